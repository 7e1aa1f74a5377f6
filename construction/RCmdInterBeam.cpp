/*
 * Asks for a joist count and an overhang, then fills the gaps between neighbouring trusses with
 * evenly spaced joists. vDo is a step machine: a call reads the pending answer, keeps it in a
 * static and sets the next prompt, until vPlaceJoists does the work under one undo step. There the
 * trusses are split into runs and sorted across their direction, vGetGapJoistLines lays out the
 * lines of one gap, FitJoistToWalls sets their ends, and vGetSameSizeTrusses groups the new joists
 * so that equal lengths share a mark.
 */
#include "construction/RCmdInterBeam.h"
#include "commands/RCmdSteps.h"

#include <cmath>

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/KapMDIChildFrame.h"
#include "app/RInputBar.h"
#include "core/GeomFunc.h"
#include "core/RSelAr.h"
#include "designlink/RMasterFinder.h"
#include "designlink/TrussCrossings.h"
#include "designlink/TrussSpacing.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "roofgen/RRunSet.h"
#include "runtime/ClassNames.h"
#include "truss/Truss.h"
#include "trussdata/RFormats.h"
#include "trussedit/WallGeometry.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RInputSteps.h"
#include "walls/RWall.h"

IMPLEMENT_DYNAMIC(CRCmdInterBeam, CRCommand)

int CRCmdInterBeam::s_nCount = 1;
double CRCmdInterBeam::s_dOverhang = 0.0;

namespace kvcmdinterbeam
{
constexpr UINT nCountPrompt = 64928;
constexpr UINT nOverhangPrompt = 64929;
constexpr short nNumberKind = 7;
constexpr UINT nCancelId = 32799;
constexpr UINT nExecuteId = 32802;
constexpr UINT nEndCommandId = 32814;
constexpr int nTrussesFlag = 6;
constexpr int nTrussType = 4;
constexpr int nAllStages = 2047;
constexpr int nJoistFamily = 2;
constexpr int nJoistVariant = 2;
constexpr int nDefaultSpacingSetting = 9;
constexpr double dSameLength = 0.9;
// Wall cuts spread over no more than this distance count as one bearing in FitJoistToWalls.
constexpr double dOneBearing = 300.0;
constexpr double dParallel = 0.005;
constexpr double dNoGap = 0.0005;

CKapMDIChildFrame* pActiveChild()
{
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    return pMain != nullptr ? dynamic_cast<CKapMDIChildFrame*>(pMain->MDIGetActive()) : nullptr;
}

// The face of the truss on the side of the point.
CGLine FaceToward(CRTruss* pTruss, const CGPoint& p)
{
    CGLine face0, face2;
    pTruss->GetSideLine(face0, 0);
    pTruss->GetSideLine(face2, 2);
    return face0.dDistToLine(p) <= face2.dDistToLine(p) ? face0 : face2;
}

bool bCross(const CGLine& a, const CGLine& b, CGPoint& ptOut)
{
    // Only x and y are passed on to be filled in, so the result keeps the z of a's start point,
    // even when a and b meet near a's end.
    ptOut = a.m_ptStart;
    return iIntersectLines(a.m_ptStart.x, a.m_ptStart.y, a.m_ptEnd.x, a.m_ptEnd.y, b.m_ptStart.x, b.m_ptStart.y,
                           b.m_ptEnd.x, b.m_ptEnd.y, ptOut.x, ptOut.y)
           != 0;
}
} // namespace kvcmdinterbeam

CRCmdInterBeam::CRCmdInterBeam(UINT nId)
{
    nCmdID = nId;
    // Other object types are passed over. Without a document or selection the list stays empty:
    // the prompts still appear, but vPlaceJoists returns before it stores an undo step.
    if (CKapDoc* pDoc = pGetActiveDoc(); pDoc != nullptr && pDoc->pGetSelection() != nullptr)
    {
        const CRSelAr& selection = *pDoc->pGetSelection();
        for (INT_PTR i = 0; i < selection.GetSize(); ++i)
            if (nGetObjectTypeID(selection[i]) == kvcmdinterbeam::nTrussType)
                m_aTrusses.Add(selection[i]);
    }
    vStart();
}

CRCmdInterBeam::CRCmdInterBeam(UINT nId, const CRTrussAr& aTrusses)
{
    nCmdID = nId;
    m_aTrusses.Append(aTrusses);
    vStart();
}

void CRCmdInterBeam::vStart()
{
    using namespace kvcmdinterbeam;
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText("");
    vSwitchOnShowFlag(nTrussesFlag, &CKapDoc::vDrawTrusses);
    nStep = 0;
    // vDo is virtual, but as vStart runs inside the constructors it is this class's version that
    // is called, not an override in a derived class.
    vDo();
}

bool CRCmdInterBeam::bInUse(UINT nID) { return nID == kvcmdinterbeam::nCancelId || nID == kvcmdinterbeam::nExecuteId; }

void CRCmdInterBeam::vDo()
{
    using namespace kvcmdinterbeam;
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return;
    switch (nStep)
    {
    case 0:
        CKapView::vSetInput(pActive, new CRInpNum(nCountPrompt, nNumberKind, s_nCount), true);
        nStep = 1;
        break;
    case 1:
    {
        double dValue = 0.0;
        // A failed read leaves nStep as it is, so the next call reads the count again.
        if (!bReadStepNumber(dynamic_cast<CRInpNum*>(pActive->pInput), dValue))
            return;
        // The fraction is cut off and negatives become zero: 2.7 gives 2 and -1 gives 0. This
        // keeps the later divisor, count + 1, at 1 or more.
        s_nCount = dValue < 0.0 ? 0 : (int)dValue;
        CKapView::vSetInput(pActive, new CRInpFloat(nOverhangPrompt, nNumberKind, s_dOverhang, 0), true);
        nStep = 2;
        break;
    }
    case 2:
    {
        double dValue = 0.0;
        if (!bReadStepNumber(dynamic_cast<CRInpNum*>(pActive->pInput), dValue))
            return;
        s_dOverhang = dValue;
        vPlaceJoists(pGetActiveDoc());
        // Posted rather than sent, so the end command is handled only after vDo has returned. It
        // is posted even when no joist was placed.
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->PostMessage(WM_COMMAND, nEndCommandId);
        break;
    }
    default:
        break;
    }
}

CGLine FitJoistToWalls(const CObArray& aWalls, const CGPoint& P, const CGPoint& Q, double dOverhang)
{
    using namespace kvcmdinterbeam;
    bool bCut = false;
    double dMin = 0.0, dMax = 0.0;
    // Keeps the nearest and farthest bearing as distances from P. bCut marks the first value,
    // which must replace the initial zeros instead of being compared with them.
    auto vTake = [&](double d) {
        dMin = bCut ? std::min(dMin, d) : d;
        dMax = bCut ? std::max(dMax, d) : d;
        bCut = true;
    };
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(aWalls[i]);
        if (pWall == nullptr)
            continue;
        CGPointArray aCuts;
        pWall->nIntersect(P, Q, aCuts, false, false);
        for (INT_PTR k = 0; k < aCuts.GetSize(); ++k)
            vTake(P.dDist(aCuts[k]));
    }
    // With no wall crossed the line is returned as it came, without any overhang.
    if (!bCut)
        return CGLine(P, Q);
    // The overhang is taken off the added end because the return line adds it again, so that end
    // lands exactly on P or Q. With a length of 4000, an overhang of 50 and cuts at 0 and 100, the
    // value 3950 is added and the joist runs from -50 to 4000.
    const double dLength = P.dDist(Q);
    // Resting on one wall only, the joist reaches the far end of the gap.
    if (dMax - dMin <= dOneBearing)
        vTake(dMin < dLength / 2.0 ? dLength - dOverhang : dOverhang);
    const double a = dGetAngle(P, Q);
    return CGLine(ptPolarPnt(P, dMin - dOverhang, a), ptPolarPnt(P, dMax + dOverhang, a));
}

void vGetGapJoistLines(CKapDoc* pDoc, CRTruss* pA, CRTruss* pB, int nCount, double dOverhang, CRLineArray& aLines)
{
    using namespace kvcmdinterbeam;
    if (pDoc == nullptr || pA == nullptr || pB == nullptr || nCount <= 0)
        return;
    CGLine lineA, lineB;
    pA->GetLine(lineA);
    pB->GetLine(lineB);
    // The gap is measured between the facing sides, not the centre lines; the middle of the other
    // truss tells which side faces it.
    CGLine A = FaceToward(pA, lineB.GetMidPnt());
    CGLine B = FaceToward(pB, lineA.GetMidPnt());
    // Both faces must run the same way, or the lines joining start to start and end to end would
    // cross inside the gap.
    if (!bSameAngle(A.dGetAngle(), B.dGetAngle(), dParallel))
        B = B.GetReversed();
    const CGLine E0(A.m_ptStart, B.m_ptStart), E1(A.m_ptEnd, B.m_ptEnd);
    const double D = A.dDistToLine(B.m_ptStart);
    // n joists divide the gap into n + 1 equal spaces: 3 joists in a gap of 1200 stand 300 apart.
    const double s = D / (nCount + 1);
    // The gap must be wider than the document's spacing setting divided by count + 1, otherwise it
    // gets no joists. With a setting of 600 and one joist, a gap of 300 or less stays empty.
    const double dLeast = pDoc->dGetCommonReal(nDefaultSpacingSetting) / (nCount + 1);
    if (dLeast > D || std::fabs(dLeast - D) < dNoGap)
        return;
    const double dOffset = A.dGetAngle() + (A.bIsLeft(B.m_ptStart) ? 90.0 : -90.0);
    // The joists rest on the walls of their own floor: a wall of another
    // storey crossing below or above them in plan is no bearing.
    CObArray aWalls;
    pDoc->vGetWallsForTruss(pA, aWalls);
    CGLine moved = A;
    for (int k = 1; k <= nCount; ++k)
    {
        // The line moves on from its last place before the crossing test, so a skipped joist does
        // not shift those after it.
        moved = CGLine(ptPolarPnt(moved.m_ptStart, s, dOffset), ptPolarPnt(moved.m_ptEnd, s, dOffset));
        CGPoint P, Q;
        // Crossing with the end lines makes the joists follow trusses of unequal length or offset
        // ends, growing or shrinking step by step from A to B.
        if (!bCross(moved, E0, P) || !bCross(moved, E1, Q))
            continue;
        // bCross hands back the start point's z for both crossings, so the far end needs its own.
        P.z = moved.m_ptStart.z;
        Q.z = moved.m_ptEnd.z;
        aLines.Add(FitJoistToWalls(aWalls, P, Q, dOverhang));
    }
}

void vGetSameSizeTrusses(CRTruss* pTruss, const CObArray& aTrusses, CObArray& aResult)
{
    if (pTruss == nullptr)
        return;
    CGLine line;
    const double dLength = pTruss->GetLine(line).dLength2D();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* p = dynamic_cast<CRTruss*>(aTrusses[i]);
        if (p == nullptr || p->m_Type.m_nFamily != pTruss->m_Type.m_nFamily
            || p->m_Type.m_nVariant != pTruss->m_Type.m_nVariant)
            continue;
        CGLine other;
        // A truss that is itself in the array always matches, which the marking loop of
        // vPlaceJoists relies on to come to an end.
        if (std::fabs(p->GetLine(other).dLength2D() - dLength) < kvcmdinterbeam::dSameLength)
            aResult.Add(p);
    }
}

void CRCmdInterBeam::vPlaceJoists(CKapDoc* pDoc)
{
    using namespace kvcmdinterbeam;
    if (pDoc == nullptr || m_aTrusses.GetSize() == 0)
        return;
    // Stored before the first change, so that one undo takes back the joists, their marks and the
    // counts written to the trusses.
    pDoc->vStoreUndoStep(nCmdID, 0);
    CRFormats* pFormats = pDoc->pGetFormats();
    const int nJoistType = pFormats != nullptr ? pFormats->nGetFlatIndex(nJoistFamily, nJoistVariant) : 0;
    CGCArray<CRTrussAr> aRuns;
    vGetStoreyRuns(pDoc, m_aTrusses, 1, aRuns);
    CObArray aNew;
    for (INT_PTR r = 0; r < aRuns.GetSize(); ++r)
    {
        CRTrussAr& run = *aRuns[r];
        if (run.GetSize() < 2)
            continue;
        // Sorting at right angles to the first truss makes consecutive entries neighbours, as the
        // pairs k and k + 1 below require.
        vSortTrussesAlongAngle(run, run.pGetTruss(0)->dGetAngle() + 90.0);
        const CRMasterFinder finder(pDoc, false);
        for (INT_PTR k = 0; k + 1 < run.GetSize(); ++k)
        {
            CRLineArray aLines;
            vGetGapJoistLines(pDoc, run.pGetTruss(k), run.pGetTruss(k + 1), s_nCount, s_dOverhang, aLines);
            for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
            {
                auto* pJoist = new CRTruss(pDoc, nJoistType);
                // A gap's joists belong to the storey of the truss whose
                // walls they were fitted to, and bear on a master of it.
                pJoist->vSetLayer(run.pGetTruss(k)->nGetLayer());
                pJoist->vSetPnt(0, aLines[i].m_ptStart);
                pJoist->vSetPnt(1, aLines[i].m_ptEnd);
                // Each joist carries a share of the spacing it starts with: 600 with one joist per
                // gap becomes 300.
                pJoist->vSetLoadCC(pJoist->dGetLoadCC() / (s_nCount + 1));
                // The finder is given the joist itself, so its layer and both end points have to
                // be set before this.
                vSetTrussLevels(pJoist, dGetJoistLevel(pDoc, finder.pFind(*pJoist)));
                pDoc->pGetTrussAr()->InsertAt(0, pJoist);
                aNew.Add(pJoist);
            }
        }
    }
    // One mark per length: joists within 0.9 of each other share it.
    CObArray aRemaining;
    aRemaining.Append(aNew);
    // Lengths are compared with the first joist left, not with one another in a chain. Of 1000,
    // 1000.8 and 1001.6 the first two share a mark, and the third gets the next one.
    while (aRemaining.GetSize() > 0)
    {
        auto* pFirst = static_cast<CRTruss*>(aRemaining[0]);
        CObArray aGroup;
        vGetSameSizeTrusses(pFirst, aRemaining, aGroup);
        const CString strMark = pFormats != nullptr ? pFormats->GetNextMark(nJoistType) : CString();
        for (INT_PTR i = 0; i < aGroup.GetSize(); ++i)
        {
            static_cast<CRTruss*>(aGroup[i])->vSetMark(strMark);
            // Runs backwards because RemoveAt moves the later entries down.
            for (INT_PTR k = aRemaining.GetSize() - 1; k >= 0; --k)
                if (aRemaining[k] == aGroup[i])
                    aRemaining.RemoveAt(k);
        }
    }
    // All the given trusses record the count, including those alone in their run and those whose
    // gaps stayed empty.
    for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
        m_aTrusses.pGetTruss(i)->m_dIntJoist = s_nCount;
    // The model is updated before the views, so that they redraw from the new state.
    pDoc->vUpdateModel(nAllStages);
    pDoc->UpdateAllViews(nullptr);
    pDoc->vSetModified(true);
}
