/*
 * Looks up a single truss, a truss index or a roof surface line by running through arrays, and
 * changes none of them. The plain searches stop at their first hit, so array order decides between
 * several matches. Choosing the representative of a mark is different: it compares all trusses of
 * the mark and carries the best one along with its measures. Where the caller passes no array, the
 * active document supplies one, and without a document the answer is null or false.
 */
#include "designlink/TrussLookups.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "designlink/TrussMarks.h"
#include "designlink/TrussPredicates.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "truss/Truss.h"

#include <cmath>

CRTruss* pFindTrussByMarkAndSet(const CString& strMark, short nProductionSet)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return nullptr;
    const CRTrussAr& aTrusses = *pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* p = aTrusses.pGetTruss(i);
            p != nullptr && p->m_strMark.CompareNoCase(strMark) == 0 && p->m_nProductionSet == nProductionSet)
            return p;
    return nullptr;
}

// A name is taken when it equals a truss's design file name, display mark or, if it has a design
// file, that file's path, in each case without regard to case.
bool bIsUsedTrussName(const CString& strName)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return false;
    const CRTrussAr& aTrusses = *pDoc->pGetAllTrussAr();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        const CRTruss* p = aTrusses.pGetTruss(i);
        if (p == nullptr)
            continue;
        if (p->GetDesignFileName(pDoc).CompareNoCase(strName) == 0 || p->GetDisplayMark(pDoc).CompareNoCase(strName) == 0
            || (p->bHasDesignFile() && p->GetDesignFilePath(pDoc).CompareNoCase(strName) == 0))
            return true;
    }
    return false;
}

// The index counts every entry of the array, including those that are no truss. Joist flags play
// no part here.
int nFindLastTrussOfType(const CObArray& aTrusses, short nFamily, short nVariant)
{
    for (INT_PTR i = aTrusses.GetSize() - 1; i >= 0; --i)
    {
        const CRTruss* p = dynamic_cast<const CRTruss*>(aTrusses.GetAt(i));
        if (p != nullptr && p->m_Type.m_nFamily == nFamily && ((nVariant & 0x8000) != 0 || p->m_Type.m_nVariant == nVariant))
            return int(i);
    }
    return -1;
}

CRTruss* pGetMarkRepresentative(const CObArray& aTrusses, const CString& strMark)
{
    CObArray aOfMark;
    vGetTrussesByMark(aTrusses, strMark, aOfMark);
    if (aOfMark.GetSize() == 0)
        return nullptr;
    auto* pChoice = static_cast<CRTruss*>(aOfMark[0]);
    if (aOfMark.GetSize() == 1)
        return pChoice;
    const CRTrussType& type = pChoice->m_Type;
    // Settled by the first truss of the mark and kept for the whole comparison, even when the
    // choice moves to another truss.
    const bool bHeights = type.bIsHipEndOrLooseTimber();
    double dChoiceZ = 0.0;
    int nChoiceCount = 0;
    bool bChoicePeak = false;
    nGetSupportInfo(pChoice, dChoiceZ, nChoiceCount, bChoicePeak);
    for (INT_PTR i = 1; i < aOfMark.GetSize(); ++i)
    {
        auto* p = static_cast<CRTruss*>(aOfMark[i]);
        double dZ = 0.0;
        int nCount = 0;
        bool bPeak = false;
        nGetSupportInfo(p, dZ, nCount, bPeak);
        bool bTake = false;
        // Each test decides only when the one before is within 1: support height for the types
        // above, then length, then a peak over no peak, then fewer supports. With lengths 7200 and
        // 7200.4 and a peak on both, 2 supports win over 3. A full tie keeps the earlier truss.
        if (bHeights && std::fabs(dZ - dChoiceZ) > 1.0)
            bTake = dZ > dChoiceZ;
        else if (std::fabs(p->dGetLength() - pChoice->dGetLength()) > 1.0)
            bTake = p->dGetLength() > pChoice->dGetLength();
        else if (bPeak == bChoicePeak)
            bTake = nCount < nChoiceCount;
        else
            bTake = bPeak;
        // The measures must move together with the choice, since the next truss is compared with
        // them.
        if (bTake)
        {
            pChoice = p;
            dChoiceZ = dZ;
            nChoiceCount = nCount;
            bChoicePeak = bPeak;
        }
    }
    return pChoice;
}

// The answer comes from the first plane in array order that reports a crossed line, which need not
// be the nearest one.
CRRoofSurfaceLine* pFindSurfaceLineCrossedBy(const CGPoint& a1, const CGPoint& a2, const CGPoint& b1,
                                             const CGPoint& b2)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pDoc->pGetRoofPlaneAr() == nullptr)
        return nullptr;
    const CRRoofPlaneAr& aPlanes = *pDoc->pGetRoofPlaneAr();
    for (INT_PTR i = 0; i < aPlanes.GetSize(); ++i)
        if (const CRRoofPlane* pPlane = aPlanes.pGetPlane(i))
            if (CRRoofSurfaceLine* pLine = pPlane->pFindCrossedLine(a1, a2, b1, b2))
                return pLine;
    return nullptr;
}
