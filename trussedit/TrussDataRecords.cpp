// The dormer-cheek, floor-truss and rim-joist records: their design-file
// sections, the common-value tests of the property pages and the link types
// that two rim joists joined end to end agree on.
#include "app/KapDoc.h"
#include "loads/RTrussAuxData.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "trussdata/RDimensions.h"

#include <cmath>

namespace
{
// Gives every real in the design file two decimals: 2.5 is written as 2.50.
CString strReal(double d)
{
    CString str;
    str.Format("%.2f", d);
    return str;
}

void vWrite(LPCTSTR lpszSection, LPCTSTR lpszKey, const CString& strValue, const CString& strFile)
{
    bWriteProfileString(lpszSection, lpszKey, strValue, strFile);
}

bool bRealsAgree(double dFirst, double d) { return std::fabs(d - dFirst) <= 0.1; }

// Every record present agrees with the first one present.
template <class R, class F> bool bAllRecordsAgree(const CArray<R*, R*>& aRecords, F bSame)
{
    // Records are held against the first one, not against their neighbour, so small steps can't
    // add up: at a tolerance of 0.1 the values 1.00, 1.08 and 1.16 disagree, because the last is
    // 0.16 off the first. Null entries are passed over, and a list without records agrees.
    const R* pFirst = nullptr;
    for (INT_PTR i = 0; i < aRecords.GetSize(); ++i)
    {
        const R* p = aRecords[i];
        if (p == nullptr)
            continue;
        if (pFirst == nullptr)
            pFirst = p;
        else if (!bSame(*pFirst, *p))
            return false;
    }
    return true;
}
} // namespace

// Not const, because writing may fill in the cheek size. A side without a cheek writes its Cheek
// key alone.
void CRDormerData::vWriteDesignFile(CKapDoc* pDoc, CRTruss* pTruss, int nSide, const CString& strFile)
{
    const CString strSection = nSide ? "DormerLeft" : "DormerRight";
    vWrite(strSection, "Cheek", bHasCheek() ? "1" : "0", strFile);
    if (!bHasCheek())
        return;
    // A -1 in either size means it is not set yet. Both are then taken together from dimensions 1
    // and 3, replacing a size that was set beside the -1, and they stay in the record for later
    // writes.
    if (m_nSize[0] == -1 || m_nSize[1] == -1)
    {
        // A truss with a design file takes the document's dimensions, another truss its own.
        const CRDimensions* pDims = nullptr;
        if (pTruss != nullptr && pTruss->bHasDesignFile())
            pDims = pDoc != nullptr ? pDoc->pGetDimensions() : nullptr;
        else if (pTruss != nullptr)
            pDims = &pTruss->m_Dimensions;
        if (pDims != nullptr)
        {
            m_nSize[0] = pDims->nGetDim(1);
            m_nSize[1] = pDims->nGetDim(3);
        }
    }
    CString strSize;
    strSize.Format("%d,%d", m_nSize[0], m_nSize[1]);
    vWrite(strSection, "Size", strSize, strFile);
    vWrite(strSection, "Overhang", strReal(m_dOverhang), strFile);
    vWrite(strSection, "Setback", strReal(m_dSetback), strFile);
    vWrite(strSection, "Spacing", strReal(m_dSpacing), strFile);
}

void CRFloorTrussData::vWriteDesignFile(const CString& strFile) const
{
    const LPCTSTR s = "FloorTruss";
    vWrite(s, "Height", strReal(m_dDepth), strFile);
    vWrite(s, "BayLengthFix", strReal(m_dFixedBayLength), strFile);
    vWrite(s, "BayLengthMax", strReal(m_dMaxBayLength), strFile);
    // The design program counts the other way round: 0 is the maximum.
    vWrite(s, "BayLengthType", m_nBayLengthMode != 0 ? "0" : "1", strFile);
    vWrite(s, "VerticalsLim", strReal(m_dMinVerticals), strFile);
    vWrite(s, "Direction", m_bRightToLeft ? "1" : "0", strFile);
    vWrite(s, "InsideHeelVertical", m_bInsideVertical ? "1" : "0", strFile);
}

CRRimJoistData::CRRimJoistData(CRTruss* pOwner) : m_pOwner(pOwner)
{
    if (pOwner == nullptr)
        return;
    // Depth and spacing start from the document's defaults; the link types do not. The test
    // against this keeps the defaults record from copying itself while it is being built.
    if (CKapDoc* pDoc = pGetActiveDoc())
        if (const CRRimJoistData* pDefaults = pDoc->pGetRimJoistDefaults(); pDefaults != nullptr && pDefaults != this)
        {
            m_dDepth = pDefaults->m_dDepth;
            m_dSpacing = pDefaults->m_dSpacing;
        }
}

// Leaves m_pOwner alone, so the record stays with its own truss. The link types are copied
// directly, without passing them on to a linked joist.
CRRimJoistData& CRRimJoistData::operator=(const CRRimJoistData& src)
{
    m_dDepth = src.m_dDepth;
    m_dSpacing = src.m_dSpacing;
    m_nLinkType[0] = src.m_nLinkType[0];
    m_nLinkType[1] = src.m_nLinkType[1];
    return *this;
}

void CRRimJoistData::vWriteDesignFile(const CString& strFile) const
{
    vWrite("RimJoist", "Height", strReal(m_dDepth), strFile);
    vWrite("RimJoist", "Spacing", strReal(m_dSpacing), strFile);
}

int nGetOppositeLinkType(int nType) { return nMirrorEndType(nType); }

// Sets the type at one end and, with bPassOn, gives the truss linked there the opposite type, so
// that both sides of the joint agree. An end other than 0 or 1 changes nothing.
void CRRimJoistData::vSetLinkType(int nEnd, int nType, bool bPassOn)
{
    if (nEnd != 0 && nEnd != 1)
        return;
    m_nLinkType[nEnd] = nType;
    // The own type is already stored here, so it holds even when there is no linked truss to tell.
    if (!bPassOn || m_pOwner == nullptr || m_pOwner->nGetEndCode(short(nEnd)) != 10)
        return;
    auto* pLinked = dynamic_cast<CRTruss*>(m_pOwner->pGetEndObject(short(nEnd)));
    if (pLinked == nullptr)
        return;
    // The two trusses number their ends independently: end 1 here may meet end 0 or end 1 there,
    // so the joint's position decides.
    const int nOtherEnd = m_pOwner->pGetPnt(short(nEnd))->bNear2D(*pLinked->pGetPnt(0)) ? 0 : 1;
    // Passing on is switched off for the partner; otherwise the two records would call each other
    // without end.
    pLinked->pGetRimJoistData()->vSetLinkType(nOtherEnd, nGetOppositeLinkType(nType), false);
}

bool bAllSameFloorTrussValue(const CArray<CRFloorTrussData*, CRFloorTrussData*>& aRecords, int nField)
{
    // An unknown field has nothing to compare, so only a list of at most one entry agrees. Null
    // entries count here, unlike in the comparison below.
    if (nField < 0 || nField > 6)
        return aRecords.GetSize() <= 1;
    return bAllRecordsAgree(aRecords, [nField](const CRFloorTrussData& a, const CRFloorTrussData& b) {
        switch (nField)
        {
        case 0: return bRealsAgree(a.m_dDepth, b.m_dDepth);
        case 1: return bRealsAgree(a.m_dMinVerticals, b.m_dMinVerticals);
        case 2: return a.m_bRightToLeft == b.m_bRightToLeft;
        case 3: return bRealsAgree(a.m_dFixedBayLength, b.m_dFixedBayLength);
        case 4: return bRealsAgree(a.m_dMaxBayLength, b.m_dMaxBayLength);
        // The mode is compared by its low byte alone.
        case 5: return BYTE(a.m_nBayLengthMode) == BYTE(b.m_nBayLengthMode);
        default: return a.m_bInsideVertical == b.m_bInsideVertical;
        }
    });
}

bool bAllSameRimJoistValue(const CArray<CRRimJoistData*, CRRimJoistData*>& aRecords, int nField)
{
    if (nField < 0 || nField > 3)
        return aRecords.GetSize() <= 1;
    return bAllRecordsAgree(aRecords, [nField](const CRRimJoistData& a, const CRRimJoistData& b) {
        switch (nField)
        {
        case 0: return bRealsAgree(a.m_dDepth, b.m_dDepth);
        case 1: return bRealsAgree(a.m_dSpacing, b.m_dSpacing);
        // Link types are codes, so they must match exactly; no tolerance applies.
        case 2: return a.m_nLinkType[0] == b.m_nLinkType[0];
        default: return a.m_nLinkType[1] == b.m_nLinkType[1];
        }
    });
}

// The record is a part of the auxiliary data, so callers must not delete it.
CRRimJoistData* CRTruss::pGetRimJoistData() { return &pGetAuxData()->m_RimJoist; }

// Reads the joint type from where the family keeps it: family 9 in the end details, family 11 in
// the rim-joist record that vSetLinkType fills. Other families and invalid ends give 1.
int CRTruss::nGetEndJoint(short iEnd)
{
    if (iEnd != 0 && iEnd != 1)
        return 1;
    if (m_Type.m_nFamily == 9)
        return m_nEndDetail[iEnd];
    if (m_Type.m_nFamily == 11)
        return pGetRimJoistData()->m_nLinkType[iEnd];
    return 1;
}
