/*
 * Moves the stored parts of a truss's auxiliary data between memory and the project file. Each
 * routine serves both directions, so its storing and reading branches must handle the same fields
 * in the same order. The format number of the archive's document decides whether extra or
 * relocated fields take part. Manual cuts and manual transfers go out as a count followed by the
 * entries, and reading empties the list before filling it.
 */
#include "app/KapDoc.h"
#include "loads/RTrussAuxData.h"

#include "core/GCArray.h"
#include "loads/RLoadData.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "truss/Truss.h"
#include "trussprops/RPricing.h"

#include <algorithm>

namespace
{
short nDocFormat(CArchive& ar)
{
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    // Without a CKapDoc behind the archive the answer is 0, so the format-341 branches are not
    // taken.
    return pDoc != nullptr ? pDoc->m_nFormatVersion : 0;
}

constexpr int nPricingTypes = 9;
} // namespace

CRTrussAuxData::CRTrussAuxData(CRTruss* pOwner) : m_RimJoist(pOwner)
{
    // The new entries all start as type 0, so the loop has to number them: entry 4 gets type 4.
    m_aPricing.SetSize(nPricingTypes);
    for (int i = 0; i < nPricingTypes; ++i)
        m_aPricing[i].m_nType = i;
}

void CRDormerData::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << (int32_t)(m_bCheek ? 1 : 0) << m_dOverhang << m_dSetback << m_dSpacing << (int32_t)m_nSize[0]
           << (int32_t)m_nSize[1];
        // The extra 0.0 keeps the length of a format-341 record. The reader consumes and drops it;
        // left unread, it would shift every later field by eight bytes.
        if (nDocFormat(ar) == 341)
            ar << 0.0;
    }
    else
    {
        int32_t nCheek = 0, nSize0 = 0, nSize1 = 0;
        ar >> nCheek >> m_dOverhang >> m_dSetback >> m_dSpacing >> nSize0 >> nSize1;
        m_bCheek = nCheek != 0;
        m_nSize[0] = nSize0;
        m_nSize[1] = nSize1;
        if (nDocFormat(ar) == 341)
        {
            double dDropped = 0.0;
            ar >> dDropped;
        }
    }
}

void CRRimJoistData::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_dDepth << m_dSpacing << (int32_t)m_nLinkType[0] << (int32_t)m_nLinkType[1];
    else
    {
        int32_t n0 = 0, n1 = 0;
        ar >> m_dDepth >> m_dSpacing >> n0 >> n1;
        m_nLinkType[0] = n0;
        m_nLinkType[1] = n1;
    }
}

void CRTrussAuxData::vSerializePricing(CArchive& ar)
{
    // A truss's block is stored as the project's is: one reader keeps the
    // legacy layout of format 380, where the floor-truss values stood behind
    // the types, and the Column/Beam entry older projects did not have.
    CRPricingDefaults block;
    CRPricingLegacyRecord floor;
    const bool bFloorInPricing = nDocFormat(ar) == CRPricingDefaults::nLegacyFormat;
    if (bFloorInPricing)
    {
        // Done in both directions: storing writes these values, reading overwrites them. The block
        // keeps only the address of floor, so floor must outlive block.Serialize.
        vFloorTrussToLegacy(m_FloorTruss, floor);
        block.m_pLegacy = &floor;
    }
    if (ar.IsStoring())
    {
        for (INT_PTR i = 0; i < nPricingTypes && i < m_aPricing.GetSize(); ++i)
        {
            CRPricing& entry = *block.pGetAt(int(i));
            entry.m_bActive = m_aPricing[i].m_bActive != 0;
            entry.m_dValue = m_aPricing[i].m_dValue;
            entry.m_nType = m_aPricing[i].m_nType;
        }
        block.Serialize(ar);
        return;
    }
    block.Serialize(ar);
    m_aPricing.SetSize(nPricingTypes);
    for (int i = 0; i < nPricingTypes; ++i)
    {
        const CRPricing& entry = *block.pGetAt(i);
        m_aPricing[i] = CRTrussPricingEntry{BYTE(entry.m_bActive ? 1 : 0), entry.m_dValue, entry.m_nType};
    }
    // Must follow block.Serialize, which fills floor; in other formats m_FloorTruss keeps what it
    // had.
    if (bFloorInPricing)
        vFloorTrussFromLegacy(floor, m_FloorTruss);
}

void CRTrussAuxData::vSerializeManualCuts(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteCount((DWORD_PTR)m_aManualCuts.GetSize());
        for (INT_PTR i = 0; i < m_aManualCuts.GetSize(); ++i)
            m_aManualCuts[i].Serialize(ar);
        return;
    }
    const DWORD_PTR nCount = ar.ReadCount();
    m_aManualCuts.RemoveAll();
    for (DWORD_PTR i = 0; i < nCount; ++i)
    {
        CRCutData cut;
        cut.Serialize(ar);
        m_aManualCuts.Add(cut);
    }
}

IMPLEMENT_SERIAL(CRTransferData, CObject, 1)

CRTransferData::CRTransferData(const CRTransferData& other)
    : CObject(), m_nIndex(other.m_nIndex), m_Pnt(other.m_Pnt), m_pObject(other.m_pObject)
{
}

// The work pointers of the target stay as they are, whereas the copy constructor leaves them null.
CRTransferData& CRTransferData::operator=(const CRTransferData& other)
{
    m_nIndex = other.m_nIndex;
    m_Pnt = other.m_Pnt;
    m_pObject = other.m_pObject;
    return *this;
}

void CRTransferData::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << (int32_t)m_nIndex;
        ar << static_cast<const CObject*>(m_pObject);
        m_Pnt.Serialize(ar);
        return;
    }
    int32_t nIndex = 0;
    ar >> nIndex;
    m_nIndex = nIndex;
    CObject* pObject = nullptr;
    ar >> pObject;
    // An object that is not a truss would leave a dangling carrier; one the
    // record itself brought along has no other owner.
    if (pObject != nullptr && !pObject->IsKindOf(RUNTIME_CLASS(CRTruss)))
    {
        ar.KvDeleteUnheld(pObject);
        AfxThrowArchiveException(CArchiveException::badClass);
    }
    m_pObject = static_cast<CRTruss*>(pObject);
    m_Pnt.Serialize(ar);
}

template <>
void AFXAPI SerializeElements<CRTransferData>(CArchive& ar, CRTransferData* pElements, INT_PTR nCount)
{
    for (INT_PTR i = 0; i < nCount; ++i)
        pElements[i].Serialize(ar);
}

void CRTrussAuxData::vSerializeManualTransfers(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteCount((DWORD_PTR)m_aManual.GetSize());
        // The list hands out its entries as const and Serialize is not const, so storing goes
        // through vChangeEach. Storing leaves m_pObject alone, so no new name is noted.
        m_aManual.vChangeEach([&](CRTransferData& t) { t.Serialize(ar); });
        return;
    }
    const DWORD_PTR nCount = ar.ReadCount();
    m_aManual.RemoveAll();
    for (DWORD_PTR i = 0; i < nCount; ++i)
    {
        CRTransferData data;
        data.Serialize(ar);
        // Add notes a non-null carrier, so the trusses that name each other are found again after
        // reading.
        m_aManual.Add(data);
    }
}
