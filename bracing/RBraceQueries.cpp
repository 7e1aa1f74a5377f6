// What a brace asks of the trusses around it: the ones it crosses, the
// strongback crossings the layout fixed, the side its bridging stands on,
// and the cassette that holds it.
#include "bracing/RBrace.h"

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "core/RObAr.h"
#include "floor/RCassette.h"
#include "loads/RStrongbackData.h"
#include "trussdata/RChord.h"
#include "trussdata/RDimensions.h"
#include "truss/Truss.h"

#include <algorithm>
#include <cfloat>

// Appends to aResult without emptying it, and the answer tells whether the list holds anything at
// all. Pass an empty list if the result is to speak for this brace alone.
bool CRBrace::bGetCrossedTrusses(const CObArray& aTrusses, CObArray& aResult) const
{
    CGLine line;
    GetLine(line);
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i));
        CGPoint ptCross;
        if (pTruss != nullptr && pTruss->bCrossesLine(line, ptCross))
            aResult.Add(pTruss);
    }
    return aResult.GetSize() > 0;
}

// The same walk for strongbacks only; other types return false and add nothing. With bFixedOnly a
// truss also needs strongback data at the very point where the brace crosses it, in the state
// STATE_LAYOUT_ONLY.
bool CRBrace::bGetFixedStrongbackTrusses(const CObArray& aTrusses, bool bFixedOnly, CObArray& aResult) const
{
    if (m_nType != BRACE_STRONGBACK)
        return false;
    CGLine line;
    GetLine(line);
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i));
        CGPoint ptCross;
        if (pTruss == nullptr || !pTruss->bCrossesLine(line, ptCross))
            continue;
        if (bFixedOnly)
        {
            CRStrongbackData data;
            if (!pTruss->bGetStrongbackDataAt(ptCross, data) || data.m_nState != CRStrongbackData::STATE_LAYOUT_ONLY)
                continue;
        }
        aResult.Add(pTruss);
    }
    return aResult.GetSize() > 0;
}

namespace
{
// The vertex average of the designed bridging member nearest the line, when
// one lies within its own size (and half the brace width) of it.
bool bNearestBridgingCentre(CRTruss& truss, const CGLine& line, double dHalfWidth, CGPoint& ptCentre)
{
    // ptCentre is written only when a member qualifies, so it means nothing after a false result.
    bool bFound = false;
    double dBest = DBL_MAX;
    for (INT_PTR i = 0; i < truss.m_aChords.GetSize(); ++i)
    {
        const auto* pChord = dynamic_cast<const CRChord*>(truss.m_aChords[i]);
        if (pChord == nullptr || pChord->m_nMemberKind != 10 || pChord->m_nTypeCode != 0)
            continue;
        CGPointArray aPnts;
        // Member outlines are turned into world points first, because the brace line they are
        // measured against is in world coordinates.
        vTrussToWorldPnts(pChord, &truss, &aPnts);
        if (aPnts.GetSize() == 0)
            continue;
        double dMinX = DBL_MAX, dMaxX = -DBL_MAX, dMinY = DBL_MAX, dMaxY = -DBL_MAX;
        CGPoint c;
        for (INT_PTR k = 0; k < aPnts.GetSize(); ++k)
        {
            dMinX = std::min(dMinX, aPnts[k].x);
            dMaxX = std::max(dMaxX, aPnts[k].x);
            dMinY = std::min(dMinY, aPnts[k].y);
            dMaxY = std::max(dMaxY, aPnts[k].y);
            c = c + aPnts[k];
        }
        // The reach grows with the member: half a width of 17.5 and an outline 100 by 40 in plan
        // give 117.5. A member further from the line than that is not taken as this brace's
        // bridging.
        const double dTol = dHalfWidth + std::max(dMaxX - dMinX, dMaxY - dMinY);
        bool bCounts = false;
        for (INT_PTR k = 0; k < aPnts.GetSize(); ++k)
        {
            const double d = line.dDistToSegment(aPnts[k]);
            // dBest runs on across all members, so a later one replaces the centre only if one of
            // its corners is strictly nearer; on a tie the earlier member stays.
            if (d <= dTol && d < dBest)
            {
                dBest = d;
                bCounts = true;
            }
        }
        if (bCounts)
        {
            // c holds the sum of the corners, which is divided by their number only here.
            ptCentre = c * (1.0 / double(aPnts.GetSize()));
            bFound = true;
        }
    }
    return bFound;
}
} // namespace

// Collects the trusses that share a storey with at least one member of aBraced. An empty aBraced
// sets no limit, so every truss of the document is added. The entries of aBraced are cast
// unchecked and must be CRObject objects.
void CRBrace::vGetTrussesOfBracedStorey(CKapDoc* pDoc, const CObArray& aBraced, CObArray& aTrusses)
{
    if (pDoc == nullptr || pDoc->pGetTrussAr() == nullptr)
        return;
    CRObAr& aAll = *pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(aAll.GetAt(i));
        if (pTruss == nullptr)
            continue;
        bool bOfStorey = aBraced.GetSize() == 0;
        for (INT_PTR k = 0; k < aBraced.GetSize() && !bOfStorey; ++k)
            bOfStorey = pDoc->bOnOneStorey(static_cast<CRObject*>(aBraced.GetAt(k)), pTruss);
        if (bOfStorey)
            aTrusses.Add(pTruss);
    }
}

// Decides the side by a vote. The crossed trusses are first narrowed to those at the strongback's
// level, then widened to all trusses of their storeys. Each of these that crosses the line and has
// bridging near it casts one vote. Without a document or truss list the side is 1.
int CRBrace::nGetStrongbackSide() const
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pDoc->pGetTrussAr() == nullptr)
        return 1;
    CGLine line;
    GetLine(line);
    // The members it braces are those it crosses at their own level; the
    // joists of the floor above or below lying across its line in plan are
    // of another storey and have no say in the side.
    CObArray aCrossed, aBraced, aTrusses;
    bGetCrossedTrusses(*pDoc->pGetTrussAr(), aCrossed);
    for (INT_PTR i = 0; i < aCrossed.GetSize(); ++i)
    {
        // The unchecked cast holds because bGetCrossedTrusses adds nothing but CRTruss objects.
        auto* pTruss = static_cast<CRTruss*>(aCrossed.GetAt(i));
        CGPoint ptOrigin;
        // If no crossed truss passes this test, aBraced stays empty and the next step takes the
        // trusses of all storeys.
        if (bStrongbackAtJoistLevel(m_ptStart.z, pTruss->GetDesignOrigin(ptOrigin, 1, -1).z))
            aBraced.Add(pTruss);
    }
    vGetTrussesOfBracedStorey(pDoc, aBraced, aTrusses);
    int nSideA = 0, nSideB = 0;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i));
        CGPoint ptCross;
        if (pTruss == nullptr || !pTruss->bCrossesLine(line, ptCross) || !pTruss->bHasGeometry(pDoc))
            continue;
        // Seen from the member's first placement point, so that every
        // member votes in its own frame.
        const CGLine working = line.bIsLeft(pTruss->m_Pnt[0]) ? line : line.GetReversed();
        CGPoint ptCentre;
        // A truss with no bridging near the line casts no vote for either side.
        if (!bNearestBridgingCentre(*pTruss, working, m_dWidth / 2.0, ptCentre))
            continue;
        if (working.bIsLeft(ptCentre))
            ++nSideA;
        else
            ++nSideB;
    }
    // A tie goes to side 2, and so does a vote with no votes cast: 3 against 3 and 0 against 0
    // both give 2.
    return nSideB >= nSideA ? 2 : 1;
}

// The largest value in the truss design comes first, if it is above zero. Next comes the project
// dimension, and 0 when there is no document or no dimensions.
double dGetTrussDimOrProject(CRTruss* pTruss, CKapDoc* pDoc)
{
    if (pTruss != nullptr && pTruss->bHasDesignFile())
    {
        const int nMax = pTruss->m_Dimensions.nGetMaxValue(4);
        if (nMax > 0)
            return nMax;
    }
    CRDimensions* pDims = pDoc != nullptr ? pDoc->pGetDimensions() : nullptr;
    return pDims != nullptr ? double(pDims->nGetDim(2)) : 0.0;
}

CRCassette* CRBrace::pGetCassette() const { return pFindCassetteOf(this); }

// Searches the active document, not one handed in, and compares pointers, so only the very object
// stored in a cassette is found. The first cassette that holds it is returned; nullptr means none
// does.
CRCassette* pFindCassetteOf(const CObject* pObject)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pObject == nullptr)
        return nullptr;
    CRObAr* pCassettes = pDoc->pGetCassetteAr();
    for (INT_PTR i = 0; i < pCassettes->GetSize(); ++i)
    {
        auto* pCassette = dynamic_cast<CRCassette*>(pCassettes->GetAt(i));
        if (pCassette != nullptr && iFindInArray(pCassette->m_arBraces, pObject) >= 0)
            return pCassette;
    }
    return nullptr;
}
