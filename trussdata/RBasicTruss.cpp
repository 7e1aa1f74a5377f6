// Basic trusses: list-only trusses with a quantity of their own or one per
// production set, stored with the project after the truss part.
#include "trussdata/RBasicTruss.h"

#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "designlink/TrussMarks.h"
#include "platform/afx/AfxArchive.h"
#include "truss/EdgeAngles.h"
#include "truss/TrussRemovalBurst.h"
#include "trussdata/RecordFormat.h"

IMPLEMENT_SERIAL(CRBasicTruss, CRTruss, 1)

namespace kvbasictruss
{
constexpr int nFixedCountFormat = 273;
constexpr int nSetQuantityFormat = 355;
constexpr int nQuantityFromRecordFormat = 250;
constexpr UINT nRaiseToTop = 33078;
constexpr UINT nLowerToBottom = 33079;
} // namespace kvbasictruss

CRBasicTruss::CRBasicTruss() { m_bTypeNoActive = 0; }

CRBasicTruss::CRBasicTruss(CKapDoc* pDoc, int nTypeIndex) : CRTruss(pDoc, nTypeIndex)
{
    m_nOwnCount = 1;
    m_nQuantity = 1;
    m_bTypeNoActive = 0;
    m_bAutoLadderCount = 0;
}

CRBasicTruss::~CRBasicTruss() { m_mapSetQuantity.RemoveAll(); }

void CRBasicTruss::Serialize(CArchive& ar)
{
    using namespace kvbasictruss;
    CRTruss::Serialize(ar);
    const int v = nGetRecordFormat(ar);
    if (ar.IsStoring())
    {
        ar << m_nOwnCount;
        if (v >= nFixedCountFormat)
            ar << m_nFixedCount;
        if (v >= nSetQuantityFormat)
        {
            ar << int(m_mapSetQuantity.GetCount());
            POSITION pos = m_mapSetQuantity.GetStartPosition();
            while (pos != nullptr)
            {
                int nSet = 0, nQuantity = 0;
                m_mapSetQuantity.GetNextAssoc(pos, nSet, nQuantity);
                ar << nSet << nQuantity;
            }
        }
        return;
    }
    ar >> m_nOwnCount;
    if (v >= nFixedCountFormat)
        ar >> m_nFixedCount;
    if (v >= nSetQuantityFormat)
    {
        m_mapSetQuantity.RemoveAll();
        int nCount = 0;
        ar >> nCount;
        for (int i = 0; i < nCount; ++i)
        {
            int nSet = 0, nQuantity = 0;
            ar >> nSet >> nQuantity;
            m_mapSetQuantity.SetAt(nSet, nQuantity);
        }
    }
}

void CRBasicTruss::vRemove(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    CRObAr* pList = pDoc->pGetBasicTrussAr();
    for (INT_PTR i = 0; i < pList->GetSize(); ++i)
        if (pList->GetAt(i) == this)
        {
            pList->RemoveAt(i);
            return;
        }
}

void CRBasicTruss::vAdd(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    pDoc->pGetBasicTrussAr()->Add(this);
    if (CRTrussRemovalBurst* pBurst = CRTrussRemovalBurst::pFor(pDoc))
        pBurst->vTrussAdded(this);
}

CRObject* CRBasicTruss::pDuplicate(CKapDoc&, CRObAr&, CRObAr&)
{
    auto* pCopy = new CRBasicTruss;
    vCopyBasicValuesTo(*pCopy);
    return pCopy;
}

bool CRBasicTruss::bCommandEnabled(UINT nCommandId)
{
    // A truss without a place has no drawing order to change.
    if (nCommandId == kvbasictruss::nRaiseToTop || nCommandId == kvbasictruss::nLowerToBottom)
        return false;
    return CRTruss::bCommandEnabled(nCommandId);
}

int CRBasicTruss::nGetPieceCount(bool bPlies)
{
    const int nQuantity = nGetQuantity(false, 0);
    return bPlies ? nQuantity * m_nPlies : nQuantity;
}

CString CRBasicTruss::GetTypeCode() const { return CRTruss::GetTypeCode() + ",1"; }

int CRBasicTruss::nGetSetQuantity(int nSet)
{
    int nQuantity = 0;
    if (!m_mapSetQuantity.Lookup(nSet, nQuantity))
        m_mapSetQuantity.SetAt(nSet, 0);
    return nQuantity;
}

void CRBasicTruss::vResolveLinks(CKapDoc* pDoc, CRTrussAr* pMarkSettings)
{
    using namespace kvbasictruss;
    CRTrussAr aNone;
    CRTruss* pRecord = pFindTrussByName(m_strMark, pMarkSettings != nullptr ? *pMarkSettings : aNone, 0, false);
    int nQuantity = -1;
    if (pRecord != nullptr)
    {
        if (pDoc != nullptr && pDoc->m_nFormatVersion >= nQuantityFromRecordFormat)
            nQuantity = pRecord->nGetQuantity(false, 0);
        else if (pRecord->bTypeNoActive())
            nQuantity = m_nOwnCount;
    }
    CRTruss::vResolveLinks(pDoc, pMarkSettings);
    m_nQuantity = nQuantity;
}

void CRBasicTruss::vCopyBasicValuesTo(CRBasicTruss& other)
{
    vCopyValuesTo(other);
    other.m_mapSetQuantity.RemoveAll();
    POSITION pos = m_mapSetQuantity.GetStartPosition();
    while (pos != nullptr)
    {
        int nSet = 0, nQuantity = 0;
        m_mapSetQuantity.GetNextAssoc(pos, nSet, nQuantity);
        other.m_mapSetQuantity.SetAt(nSet, nQuantity);
    }
}

bool CRBasicTruss::bAllSameSetQuantity(int nSet, CRTrussAr& aTrusses)
{
    int nPrevious = 0;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = aTrusses.pGetTruss(i);
        const int nQuantity = pTruss != nullptr ? pTruss->nGetSetQuantity(nSet) : 0;
        if (i > 0 && nQuantity != nPrevious)
            return false;
        nPrevious = nQuantity;
    }
    return true;
}

namespace kvbasictruss
{
bool bSquareEnds(CREdgeAngles* pRecord)
{
    if (pRecord != nullptr)
        pRecord->vSetRightAngles();
    return true;
}
} // namespace kvbasictruss

bool CRBasicTruss::bChamferAtRoofLine0(const CRCommon&, CRRoofSurface*, CREdgeAngles& record)
{
    return kvbasictruss::bSquareEnds(&record);
}

bool CRBasicTruss::bChamferAtRoofLine1(const CRCommon&, CRRoofSurface*, CREdgeAngles& record)
{
    return kvbasictruss::bSquareEnds(&record);
}

bool CRBasicTruss::bChamferMainEnd(int, CREdgeAngles* pRecord) { return kvbasictruss::bSquareEnds(pRecord); }

bool CRBasicTruss::bChamferHipEnd(CKapDoc*, int, CREdgeAngles& record) { return kvbasictruss::bSquareEnds(&record); }

bool CRBasicTruss::bChamferEdges(CKapDoc*, CREdgeAngles& record) { return kvbasictruss::bSquareEnds(&record); }

bool CRBasicTruss::bChamferEdgesToPoint(CKapDoc*, CREdgeAngles& record) { return kvbasictruss::bSquareEnds(&record); }

bool CRBasicTruss::bChamferEdgesToLinked(const CRCommon&, CREdgeAngles& record)
{
    return kvbasictruss::bSquareEnds(&record);
}

bool CRBasicTruss::bChamferPlankEnd(int, CREdgeAngles& record) { return kvbasictruss::bSquareEnds(&record); }

bool CRBasicTruss::bChamferToRoofLine(CKapDoc*, CREdgeAngles& record) { return kvbasictruss::bSquareEnds(&record); }
