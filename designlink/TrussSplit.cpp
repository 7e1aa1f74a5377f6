/*
 * Cuts trusses in two, finds the trusses that cross a given one, and trims crossing trusses back
 * to a new one. The line, point and truss variants of splitting first collect trusses and cut
 * points in two arrays matched by index, then hand both to nSplitTrusses, which duplicates, links
 * and re-marks the halves and updates the model. With a splitter truss the cut ends come from
 * vGetWebEndPoints, without one from the collected point. Trimming asks the user first and changes
 * the trusses without duplicating them.
 */
#include "designlink/TrussSplit.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "core/GCArray.h"
#include "core/RObAr.h"
#include "designlink/TrussCounts.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "designlink/TypeSubTypes.h"
#include "designlink/ValleyTrusses.h"
#include "mainframe/AdjustTrussDlg.h"
#include "project/DesignCodeTests.h"
#include "roofgen/RChangedLittra.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

namespace kvtrusssplit
{
constexpr short nCodeWeb = 2;
constexpr short nCodePanel = 10;
constexpr int nPanelJointKind = 2;
constexpr short nFamilyPanel = 9;
constexpr int nStageTransfer = 8;
constexpr int nStageTrim = 64;
constexpr double dFaceTol = 0.05;
constexpr double dLengthTol = 1.0;

// The two face lines of a truss (side -1, modes 2 and 0).
void vGetFaces(CRTruss* p, CGPoint aFaceA[2], CGPoint aFaceB[2])
{
    for (int e = 0; e < 2; ++e)
    {
        p->GetSidePnt(aFaceA[e], -1, e, 2);
        p->GetSidePnt(aFaceB[e], -1, e, 0);
    }
}

// Either end of the splitter's centre line on a face of the truss.
bool bCentreEndOnFaces(CRTruss* pSplitter, CRTruss* p)
{
    // A splitter ending on a face butts against the truss instead of passing through it, so
    // nSplitTrussesByTruss leaves that truss whole.
    CGPoint aA[2], aB[2], aEnds[2];
    vGetFaces(p, aA, aB);
    pSplitter->GetAxisPnt(aEnds[0], 0);
    pSplitter->GetAxisPnt(aEnds[1], 1);
    for (const CGPoint& x : aEnds)
        if (bPntOnSegment(aA[0], aA[1], x, dFaceTol) || bPntOnSegment(aB[0], aB[1], x, dFaceTol))
            return true;
    return false;
}

double dPlanLength(CRTruss* p) { return p->m_Pnt[0].dDist(p->m_Pnt[1]); }

CRTruss* pTrussAt(const CObArray& a, INT_PTR i) { return dynamic_cast<CRTruss*>(a.GetAt(i)); }
} // namespace kvtrusssplit

bool bIsCrossingCandidate(const CRTruss* pTruss)
{
    return pTruss->m_Type.bIsStdTrussHipEndOrSpandrel();
}

void vGetWebEndPoints(CRTruss* s, CRTruss* t, CGPoint& p1, CGPoint& p2)
{
    CGPoint c0, c1;
    t->GetSidePnt(c0, -1, 0, 1);
    t->GetSidePnt(c1, -1, 1, 1);
    const double l = CGLine(c0, c1).dGetAngle();
    const double h = t->dGetThickness() / 2.0;
    CGPoint fl, fr;
    vPolarPnt(c0, h, l + 90.0, fl);
    vPolarPnt(c0, h, l - 90.0, fr);
    CGPoint g0, g2;
    s->GetSidePnt(g0, -1, 0, 0);
    s->GetSidePnt(g2, -1, 0, 2);
    const double a = s->dGetAngle();
    CGPoint x0l, x0r, x2l, x2r;
    iIntersectDirsPnt(g0, a, fl, l, x0l);
    iIntersectDirsPnt(g0, a, fr, l, x0r);
    iIntersectDirsPnt(g2, a, fl, l, x2l);
    iIntersectDirsPnt(g2, a, fr, l, x2r);
    const double dL0 = fl.dDist(x0l), dR0 = fr.dDist(x0r), dL2 = fl.dDist(x2l), dR2 = fr.dDist(x2r);
    // Which face of s comes first along t is decided on t's left face alone and then used for both
    // faces of t.
    const bool bNearIsG0 = dL2 > dL0;
    const CGPoint& nearL = bNearIsG0 ? x0l : x2l;
    const CGPoint& nearR = bNearIsG0 ? x0r : x2r;
    const double dNearL = bNearIsG0 ? dL0 : dL2, dNearR = bNearIsG0 ? dR0 : dR2;
    const CGPoint& farL = bNearIsG0 ? x2l : x0l;
    const CGPoint& farR = bNearIsG0 ? x2r : x0r;
    const double dFarL = bNearIsG0 ? dL2 : dL0, dFarR = bNearIsG0 ? dR2 : dR0;
    // Each crossing is brought from its face onto the line through C0 and C1.
    CGPoint first, second;
    // On a skew crossing the two faces of t give different distances. The near side takes the
    // larger and the far side the smaller, so the two points close in on each other.
    if (dNearR > dNearL)
        vPolarPnt(nearR, h, l + 90.0, first);
    else
        vPolarPnt(nearL, h, l - 90.0, first);
    if (dFarR > dFarL)
        vPolarPnt(farL, h, l - 90.0, second);
    else
        vPolarPnt(farR, h, l + 90.0, second);
    // Moves the points from the centre line to t's reference line, where 0 is the right face and 2
    // the left. A value outside 0 to 2 leaves p1 and p2 as passed in; nSplitTrusses passes the cut
    // point.
    switch (t->m_nRefLine)
    {
    case 1:
        p1 = first;
        p2 = second;
        break;
    case 0:
        vPolarPnt(first, h, l - 90.0, p1);
        vPolarPnt(second, h, l - 90.0, p2);
        break;
    case 2:
        vPolarPnt(first, h, l + 90.0, p1);
        vPolarPnt(second, h, l + 90.0, p2);
        break;
    default:
        break;
    }
}

// The original keeps its end 0, and the duplicate runs from the cut to the old end 1. Entries that
// are null or cannot be duplicated are passed over, so the returned number of new trusses can be
// smaller than the input.
int nSplitTrusses(CKapDoc* pDoc, CRTruss* pSplitter, const CObArray& aTrusses, const CGPointArray& aPoints)
{
    using namespace kvtrusssplit;
    if (pDoc == nullptr)
        return 0;
    CObArray aSplit, aNewTrusses;
    CGCArray<CRTrussAr> aGroups;
    for (INT_PTR i = 0; i < aTrusses.GetSize() && i < aPoints.GetSize(); ++i)
    {
        CRTruss* p = pTrussAt(aTrusses, i);
        if (p == nullptr)
            continue;
        const CGPoint& q = aPoints[i];
        CRObAr aOld, aNew;
        auto* pNew = dynamic_cast<CRTruss*>(p->pDuplicate(*pDoc, aOld, aNew));
        if (pNew == nullptr)
            continue;
        // Must come before end 1 of p is linked or cleared below, or the new half could not take
        // over the link the old end had.
        p->vHandOverEndLink(1, pNew);
        if (pSplitter != nullptr)
        {
            CGPoint p1 = q, p2 = q;
            vGetWebEndPoints(p, pSplitter, p1, p2);
            pNew->vSetPnt(0, p2);
            pNew->vSetEndLink(0, pSplitter, nCodeWeb);
            pNew->vSetEndState(0, 1);
            p->vSetPnt(1, p1);
            p->vSetEndLink(1, pSplitter, nCodeWeb);
            p->vSetEndState(1, 1);
        }
        else
        {
            pNew->vSetPnt(0, q);
            p->vSetPnt(1, q);
            pNew->vClearEndLink(0);
            p->vClearEndLink(1);
            pNew->vSetEndState(0, 0);
            p->vSetEndState(1, 0);
        }
        p->vTransferLinksTo(pNew);
        // Halves of this family are linked to each other, which replaces any splitter links set
        // above. Other halves may be reversed only at this point, because the calls above address
        // the cut as end 0 of the new half.
        if (p->m_Type.m_nFamily == nFamilyPanel)
        {
            p->vSetEndLink(1, pNew, nCodePanel);
            p->vSetEndState(1, 1);
            pNew->vSetEndLink(0, p, nCodePanel);
            pNew->vSetEndState(0, 1);
            p->vSetEndDetail(1, nPanelJointKind, false);
            pNew->vSetEndDetail(0, nPanelJointKind, false);
        }
        else if (!bIsTypeWithSubType(p->m_Type.m_nFamily, p->m_Type.m_nVariant))
            pNew->vReverse();
        aSplit.Add(p);
        aNewTrusses.Add(pNew);
        // One single-truss group is made per cut, so index i means the same cut in aSplit,
        // aNewTrusses and aGroups.
        auto* pGroup = new CRTrussAr;
        pGroup->Add(pNew);
        aGroups.Add(pGroup);
    }
    if (pSplitter != nullptr)
        for (INT_PTR i = 0; i < aSplit.GetSize(); ++i)
            pTrussAt(aSplit, i)->vUpdateGeometry(pDoc);
    CRChangedLittra(pDoc).vRemarkAfterSplit(aSplit, aNewTrusses, aGroups);
    for (INT_PTR i = 0; i < aNewTrusses.GetSize(); ++i)
        pTrussAt(aNewTrusses, i)->vAdd(pDoc);
    if (aNewTrusses.GetSize() > 0)
        pDoc->vUpdateModel(nStageTransfer);
    return int(aNewTrusses.GetSize());
}

namespace kvtrusssplit
{
// Splits the selected trusses shown in the active frame at the point the
// test finds on each truss line.
template <class FindPoint>
int nSplitSelectionWhere(const CObArray& aSelection, CKapDoc* pDoc, FindPoint bFind)
{
    // Collecting first and cutting afterwards gives one re-marking and one model update for the
    // whole selection, however many trusses are cut.
    CObArray aTrusses;
    CGPointArray aPoints;
    for (INT_PTR i = 0; i < aSelection.GetSize(); ++i)
    {
        CRTruss* p = pTrussAt(aSelection, i);
        if (p == nullptr || !bIsShownInActiveFrame(pDoc, p))
            continue;
        CGLine line;
        CGPoint x;
        if (bFind(p->GetLine(line), x))
        {
            aTrusses.Add(p);
            aPoints.Add(x);
        }
    }
    return aTrusses.GetSize() > 0 ? nSplitTrusses(pDoc, nullptr, aTrusses, aPoints) : 0;
}
} // namespace kvtrusssplit

int nSplitTrussesByLine(const CGLine& segment, const CObArray& aSelection, CKapDoc* pDoc)
{
    return kvtrusssplit::nSplitSelectionWhere(aSelection, pDoc, [&segment](const CGLine& line, CGPoint& x) {
        return line.bIntersect(segment, x);
    });
}

// The cut lies at the foot of the perpendicular from pt, so one point can cut several trusses,
// each at its own place.
int nSplitTrussesAtPoint(const CGPoint& pt, const CObArray& aSelection, CKapDoc* pDoc)
{
    return kvtrusssplit::nSplitSelectionWhere(aSelection, pDoc, [&pt](const CGLine& line, CGPoint& foot) {
        return line.bGetFootPnt(pt, foot);
    });
}

int nSplitTrussesByTruss(CRTruss* pSplitter, const CObArray& aTrusses, CKapDoc* pDoc)
{
    if (pSplitter == nullptr || !bIsSplittableKind(pSplitter))
        return 0;
    CObArray aSplit;
    CGPointArray aPoints;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* p = kvtrusssplit::pTrussAt(aTrusses, i);
        if (p == nullptr || p == pSplitter || !bIsSplittableKind(p) || !bIsShownInActiveFrame(pDoc, p))
            continue;
        if (pSplitter->pGetEndObject(0) == p || pSplitter->pGetEndObject(1) == p)
            continue;
        CGPoint x;
        if (!bIntersectSegments(p->m_Pnt[0], p->m_Pnt[1], pSplitter->m_Pnt[0], pSplitter->m_Pnt[1], x))
            continue;
        if (kvtrusssplit::bCentreEndOnFaces(pSplitter, p))
            continue;
        aSplit.Add(p);
        aPoints.Add(x);
    }
    return aSplit.GetSize() > 0 ? nSplitTrusses(pDoc, pSplitter, aSplit, aPoints) : 0;
}

// Adds to aCrossing without emptying it; the returned number includes entries that were there
// before, even when the function leaves early.
int nGetCrossingTrusses(CRTruss* pTruss, CRTrussAr& aCrossing)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pTruss == nullptr || !bIsSplittableKind(pTruss))
        return int(aCrossing.GetSize());
    CGPoint aA[2], aB[2];
    kvtrusssplit::vGetFaces(pTruss, aA, aB);
    CRTrussAr& aAll = *pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
    {
        CRTruss* e = aAll.pGetTruss(i);
        if (e == nullptr || e == pTruss || !bIsCrossingCandidate(e) || pTruss->pGetEndObject(0) == e ||
            pTruss->pGetEndObject(1) == e || !bIsShownInActiveFrame(pDoc, e))
            continue;
        CGPoint r, s, xa, xb;
        e->GetAxisPnt(r, 0);
        e->GetAxisPnt(s, 1);
        const bool bA = bIntersectSegments(r, s, aA[0], aA[1], xa);
        const bool bB = bIntersectSegments(r, s, aB[0], aB[1], xb);
        // Crossing both faces is enough. With one face hit, the crossing must lie away from both
        // ends of e: an axis stopping inside the thickness counts, one that merely ends on the
        // face does not.
        const bool bTake = bA ? (bB || (!xa.bNear2D(r) && !xa.bNear2D(s))) : (bB && !xb.bNear2D(r) && !xb.bNear2D(s));
        if (bTake)
            aCrossing.Add(e);
    }
    return int(aCrossing.GetSize());
}

void vTrimCrossingTrusses(const CObArray& aTrusses, CRTruss* pNew, int nSide)
{
    using namespace kvtrusssplit;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pNew == nullptr)
        return;
    CGPoint n0, n1;
    pNew->GetEndPnt(n0, 0);
    pNew->GetEndPnt(n1, 1);
    CObArray aCandidates;
    CGPointArray aCrossings;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* p = pTrussAt(aTrusses, i);
        if (p == nullptr || p == pNew || !bIsShownInActiveFrame(pDoc, p))
            continue;
        CGPoint e0, e1, x;
        p->GetEndPnt(e0, 0);
        p->GetEndPnt(e1, 1);
        // A crossing at either end of p means it just meets the new truss, so there is nothing to
        // trim.
        if (bIntersectSegments(e0, e1, n0, n1, x) && !x.bNear2D(e0) && !x.bNear2D(e1))
        {
            aCandidates.Add(p);
            aCrossings.Add(x);
        }
    }
    if (aCandidates.GetSize() == 0)
        return;
    pDoc->vDrawObjectsNow(aTrusses);
    bool bUnique = true, bOnSite = false;
    if (!bAskAdjustTrusses(bUnique, bOnSite))
        return;
    CRTrussAr& aMain = *pDoc->pGetTrussAr();
    CStringArray aOldMarks;
    CRTrussAr aRemarked;
    for (INT_PTR i = 0; i < aCandidates.GetSize(); ++i)
    {
        CRTruss* p = pTrussAt(aCandidates, i);
        const CGPoint& x = aCrossings[i];
        if (bOnSite)
        {
            // The end closer to the crossing is cut, end 1 on a tie: with 1000 to end 0 and 300 to
            // end 1, it is end 1. nSide plays no part here; it serves only vTrimToLine.
            const short nEnd = x.dDist(p->m_Pnt[1]) <= x.dDist(p->m_Pnt[0]) ? 1 : 0;
            p->bCutEndAgainst(pDoc, nEnd, pNew);
            p->vDeleteParts();
        }
        else
            p->vTrimToLine(pNew->m_Pnt[0], pNew->dGetAngle(), nSide);
        if (bUnique)
        {
            CObArray aOfMark;
            vGetTrussesByMark(aMain, p->m_strMark, aOfMark);
            // The count is taken anew for each truss, so marks changed earlier in the loop are
            // seen. A truss alone with its mark keeps it.
            if (aOfMark.GetSize() > 1)
            {
                const CString strMark = strGetTrimmedMark(pDoc, aOldMarks, aRemarked, p);
                // Only the re-marked truss changes mark, so only its equal
                // trusses join the new mark's count.
                CObArray aOne;
                aOne.Add(p);
                vCollectIntoMark(pDoc, aOne, strMark);
                p->vSetMark(strMark);
            }
        }
        p->vUpdate();
    }
    pDoc->vUpdateModel(nStageTrim);
}
