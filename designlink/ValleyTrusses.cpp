/*
 * Two corrections to trusses in the model are made here. The height correction compares a valley's
 * bottom chord with the ledges of the trusses crossing it, both brought into plan, and slides the
 * valley's ends by the difference. The trimming run gathers the existing trusses, tests the new
 * ones against each and keeps the user's one answer in a run state. Marks follow after all
 * trimming, since twins are matched by their final lengths, and design files are rewritten last,
 * under the new marks.
 */
#include "designlink/ValleyTrusses.h"

#include "app/KapDoc.h"
#include "app/ProjectFolders.h"
#include "core/GeomFunc.h"
#include "core/GPoint.h"
#include "designlink/MarkFiles.h"
#include "designlink/TrussMarks.h"
#include "designlink/TrussMeasures.h"
#include "loads/RTrussAuxData.h"
#include "mainframe/AdjustTrussDlg.h"
#include "project/DesignCodeDefaults.h"
#include "platform/afx/ui/AfxWin.h"
#include "roof/TanDeg.h"
#include "runtime/TypeSelect.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RChord.h"
#include "trussdata/RFormats.h"

#include <cfloat>
#include <cmath>

namespace kvvalley
{
constexpr double dAngleTol = 0.005;
constexpr double dSegmentTol = 0.05;
constexpr double dLedgeReach = 10.0;
constexpr double dHeightTol = 0.1;
constexpr int nKindBottom = 4;

// Compares the raw numbers without bringing angles into one turn, which is why bLevel lists 0, 180
// and 360 separately: 359.997 is level, while -90 is not upright.
bool bNearAngle(double a, std::initializer_list<double> aTargets)
{
    for (double t : aTargets)
        if (std::fabs(a - t) <= dAngleTol)
            return true;
    return false;
}
bool bLevel(double a) { return bNearAngle(a, {0.0, 180.0, 360.0}); }
bool bUpright(double a) { return bNearAngle(a, {90.0, 270.0}); }

bool bIsTopChordKind(int nKind) { return nKind >= 1 && nKind <= 3; }

CRChord* pChordAt(CRTruss* pTruss, INT_PTR i) { return dynamic_cast<CRChord*>(pTruss->m_aChords.GetAt(i)); }

CGLine GetTrussLine(CRTruss* pTruss) { return CGLine(pTruss->m_Pnt[0], pTruss->m_Pnt[1]); }

// The next free mark of the truss's type, when the project has a catalogue.
bool bGiveNextMark(CKapDoc* pDoc, CRTruss* pTruss)
{
    CRFormats* pFormats = pDoc->pGetFormats();
    if (pFormats == nullptr)
        return false;
    pTruss->vSetMark(pFormats->GetNextMark(pTruss->nGetTypeIndex(pDoc)));
    return true;
}
} // namespace kvvalley

bool bIsValleyKind(const CRTruss* pTruss) { return pTruss->m_Type.bIsValleyMember(); }

bool bIsSplittableKind(const CRTruss* pTruss) { return pTruss->m_Type.bIsStdTrussOrSpandrel(); }

// Both tests run for each point because nGetBottomChordLedges starts from an inverted range: with
// DBL_MAX and -DBL_MAX, a first x of 5 becomes both minimum and maximum and gives 3. A null chord
// changes nothing and gives 0.
int nExtendChordRange(const CRChord* pChord, int nCoord, double& dMin, double& dMax)
{
    int nResult = 0;
    if (pChord == nullptr)
        return nResult;
    const CGPointArray& aPnts = pChord->m_SiteCutOutline.m_aPnts;
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
    {
        const double v = nCoord == 0 ? aPnts[i].x : (nCoord == 1 ? aPnts[i].y : aPnts[i].z);
        if (v < dMin)
        {
            dMin = v;
            nResult |= 1;
        }
        if (v > dMax)
        {
            dMax = v;
            nResult |= 2;
        }
    }
    return nResult;
}

// Collects the x range of the level bottom chords and that of the top chords, then compares their
// ends. With a bottom from 0 to 5000 and tops from 300 to 4700, ledge0 runs from 0 to 300, ledge1
// from 4700 to 5000, and the result is 3.
int nGetBottomChordLedges(CRTruss* pTruss, CGLine& ledge0, CGLine& ledge1)
{
    using namespace kvvalley;
    ledge0 = CGLine();
    ledge1 = CGLine();
    if (pTruss == nullptr || pTruss->m_aChords.GetSize() == 0)
        return 0;
    double xb0 = DBL_MAX, xb1 = -DBL_MAX, xt0 = DBL_MAX, xt1 = -DBL_MAX, z = 0.0;
    for (INT_PTR i = 0; i < pTruss->m_aChords.GetSize(); ++i)
    {
        CRChord* pChord = pChordAt(pTruss, i);
        double dAngle = 0.0;
        if (pChord == nullptr || !pChord->bGetLongestEdgeAngle(dAngle))
            continue;
        if (pChord->m_nMemberKind == nKindBottom && bLevel(dAngle))
        {
            nExtendChordRange(pChord, 0, xb0, xb1);
            CGPoint s, e;
            // With several level bottom chords, the last one with end points sets z for both
            // ledges.
            if (pChord->bGetEndPnts(&s, &e))
                z = (s.z + e.z) / 2.0;
        }
        else if (bIsTopChordKind(pChord->m_nMemberKind))
            nExtendChordRange(pChord, 0, xt0, xt1);
    }
    // A range still inverted means that no such chord was found, and both kinds are needed for a
    // comparison.
    if (xb0 > xb1 || xt0 > xt1)
        return 0;
    int nFlags = 0;
    if (xb0 < xt0 - dLedgeReach)
    {
        ledge0 = CGLine(CGPoint(xb0, 0.0, z), CGPoint(xt0, 0.0, z));
        nFlags |= 1;
    }
    if (xb1 > xt1 + dLedgeReach)
    {
        ledge1 = CGLine(CGPoint(xt1, 0.0, z), CGPoint(xb1, 0.0, z));
        nFlags |= 2;
    }
    return nFlags;
}

bool bLocalLineToPlan(CRTruss* pTruss, CGLine& line)
{
    if (pTruss == nullptr)
        return false;
    CGPoint o;
    pTruss->GetDesignOrigin(o, short(nGetPlacementRef(*pTruss)), 0);
    const double dAngle = pTruss->dGetAngle();
    for (int i = 0; i < 2; ++i)
    {
        const CGPoint& p = line.GetPnt(i);
        // The shift has to come before the turn, because the turn is about the origin's place in
        // plan.
        CGPoint q(p.x + o.x, p.y + o.y, p.z);
        CGPoint turned = q;
        vRotateCGPoint(o, q, dAngle, turned);
        line.vSetPnt(i, turned);
    }
    return true;
}

// The angles are written only when a chord of kind 1 or 2 turns up, so the caller has to preset
// them. They may have been written even when the result is false.
bool bGetBottomChordLine(CRTruss* pTruss, CGLine& line, double& dAngle0, double& dAngle1)
{
    using namespace kvvalley;
    if (pTruss == nullptr)
        return false;
    bool bFound = false;
    CGPoint ptMin, ptMax;
    for (INT_PTR i = 0; i < pTruss->m_aChords.GetSize(); ++i)
    {
        CRChord* pChord = pChordAt(pTruss, i);
        double dAngle = 0.0;
        if (pChord == nullptr || !pChord->bGetLongestEdgeAngle(dAngle))
            continue;
        if (pChord->m_nMemberKind == 1)
            dAngle0 = dAngle;
        else if (pChord->m_nMemberKind == 2)
            dAngle1 = dAngle;
        else if (pChord->m_nMemberKind == nKindBottom && bLevel(dAngle))
        {
            CGPoint s, e;
            if (!pChord->bGetEndPnts(&s, &e))
                continue;
            if (e.x < s.x)
                std::swap(s, e);
            if (!bFound || s.x < ptMin.x)
                ptMin = s;
            if (!bFound || e.x > ptMax.x)
                ptMax = e;
            bFound = true;
        }
    }
    if (!bFound)
        return false;
    line = CGLine(ptMin, ptMax);
    bLocalLineToPlan(pTruss, line);
    // The truss's own x direction need not be its direction in plan, so the ends are ordered by
    // their stations along the truss line.
    const CGLine trussLine = GetTrussLine(pTruss);
    if (trussLine.dGetStation(line.m_ptStart) > trussLine.dGetStation(line.m_ptEnd))
        line = CGLine(line.m_ptEnd, line.m_ptStart);
    return true;
}

// Tries the start ledge before the end ledge and takes the first that the line meets; dHeight
// stays untouched when neither does.
bool bGetLedgeHeightOver(const CGLine& line, CRTruss* pTruss, double& dHeight)
{
    CGLine aLedges[2];
    const int nFlags = nGetBottomChordLedges(pTruss, aLedges[0], aLedges[1]);
    for (int i = 0; i < 2; ++i)
    {
        if ((nFlags & (1 << i)) == 0)
            continue;
        CGLine ledge = aLedges[i];
        bLocalLineToPlan(pTruss, ledge);
        CGPoint x;
        if (ledge.bIntersect(line, x))
        {
            dHeight = ledge.GetMidPnt().z;
            return true;
        }
    }
    return false;
}

bool bGetCrossingPerpendicularTrusses(CKapDoc* pDoc, const CGLine& line, CRTrussAr& aTrusses, CRObject* pStoreyOf)
{
    // Emptied before the early return, so that bFindLedgeHeight can ignore the result and just
    // walk the array.
    aTrusses.RemoveAll();
    if (pDoc == nullptr || line.dLength2D() <= 1.0)
        return false;
    const double dAngle = line.dGetAngle();
    CRTrussAr& aAll = *pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
    {
        CRTruss* p = aAll.pGetTruss(i);
        if (p == nullptr || !bPerpAngle(p->dGetAngle(), dAngle, kvvalley::dAngleTol) ||
            (pStoreyOf != nullptr && !pDoc->bOnOneStorey(pStoreyOf, p)))
            continue;
        CGLine extent;
        CGPoint x;
        if (p->GetExtentLine(extent).bIntersect(line, x))
            aTrusses.Add(p);
    }
    return aTrusses.GetSize() > 0;
}

// The first crossing truss in array order that offers a ledge decides, not the highest one. Valley
// kinds are passed over, so a valley is not set onto another valley.
bool bFindLedgeHeight(CKapDoc* pDoc, const CGLine& line, double& dHeight, CRObject* pStoreyOf)
{
    if (line.dLength2D() <= 1.0)
        return false;
    CRTrussAr aCrossing;
    bGetCrossingPerpendicularTrusses(pDoc, line, aCrossing, pStoreyOf);
    for (INT_PTR i = 0; i < aCrossing.GetSize(); ++i)
    {
        CRTruss* p = aCrossing.pGetTruss(i);
        if (!bIsValleyKind(p) && bGetLedgeHeightOver(line, p, dHeight))
            return true;
    }
    return false;
}

bool bAdjustValleyHeight(CKapDoc* pDoc, CRTruss* pValley)
{
    using namespace kvvalley;
    if (pDoc == nullptr || pValley == nullptr || !bIsValleyKind(pValley))
        return false;
    CRRoofSurface* pSurface = nullptr;
    if ((pValley->nGetEndState(0) != 0 || pValley->nGetEndState(1) != 0) && !pValley->bIsLinkedToTruss(0) &&
        !pValley->bIsLinkedToTruss(1))
        pSurface = pValley->pGetRoofSurface(pDoc);
    double dTarget = 0.0;
    // The valley sits on the trusses of its own storey: while storeys are
    // kept apart a ceiling joist of the floor below under it in plan is no
    // ledge.
    if (!bFindLedgeHeight(pDoc, GetTrussLine(pValley), dTarget, pValley))
        return false;
    CGLine bottom;
    double adAngles[2] = {0.0, 0.0};
    if (!bGetBottomChordLine(pValley, bottom, adAngles[0], adAngles[1]))
        return false;
    double dHeight = bottom.GetMidPnt().z;
    // The extra measure counts only for a valley with some end state set and neither end linked to
    // a truss; otherwise pSurface has stayed null.
    if (pSurface != nullptr)
        dHeight += pValley->dGetValleyOnTopMeas(pDoc, pSurface);
    const double d = dTarget - dHeight;
    if (std::fabs(d) <= dHeightTol)
        return false;
    const CGPoint u = (pValley->m_Pnt[1] - pValley->m_Pnt[0]).GetUnit();
    CGPoint aPnts[2] = {pValley->m_Pnt[0], pValley->m_Pnt[1]};
    for (int i = 0; i < 2; ++i)
    {
        // The tangent of a level angle is 0 and that of an upright one has no finite value, so
        // neither gives a usable shift. Such an end keeps its point, height included, and so does
        // one whose top chord was missing and left the preset 0.
        if (bLevel(adAngles[i]) || bUpright(adAngles[i]))
            continue;
        // With d at 100, a slope of 45 degrees moves the end 100 forward along the truss; at 135
        // degrees the tangent is -1 and the end moves 100 back. A valley raised by 100 with these
        // slopes at its start and end gets 200 shorter.
        const double dShift = d / dTanDeg(adAngles[i]);
        aPnts[i].x += u.x * dShift;
        aPnts[i].y += u.y * dShift;
        aPnts[i].z = dTarget;
    }
    for (short i = 0; i < 2; ++i)
    {
        pValley->vSetPnt(i, aPnts[i]);
        pValley->vUnlinkEnd(i);
        pValley->vSetEndObject(i, nullptr);
        pValley->nSetEndCode(i, 0);
    }
    // A moved valley no longer matches the others of its mark.
    CObArray aOfMark;
    vGetTrussesByMark(*pDoc->pGetAllTrussAr(), pValley->m_strMark, aOfMark);
    if (aOfMark.GetSize() > 1)
        bGiveNextMark(pDoc, pValley);
    return true;
}

// Tests the axis ends of the crossed truss against two side lines of the new one, taken with modes
// 2 and 0; one end within dSegmentTol of either is enough.
bool bTouchesSideLine(CRTruss* pCrossed, CRTruss* pNew)
{
    using namespace kvvalley;
    CGPoint aEnds[2];
    pCrossed->GetAxisPnt(aEnds[0], 0);
    pCrossed->GetAxisPnt(aEnds[1], 1);
    for (short nMode : {short(2), short(0)})
    {
        CGPoint a, b;
        pNew->GetSidePnt(a, -1, 0, nMode);
        pNew->GetSidePnt(b, -1, 1, nMode);
        for (const CGPoint& p : aEnds)
            if (bPntOnSegment(a, b, p, dSegmentTol))
                return true;
    }
    return false;
}

bool bNewTrussCrosses(CRTruss* pCrossed, CRTruss* pNew, const CGPoint& q, const CGPoint& r)
{
    if (!bIsSplittableKind(pNew))
        return false;
    CGPoint x;
    if (!bIntersectSegments(q, r, pNew->m_Pnt[0], pNew->m_Pnt[1], x))
        return false;
    // Meeting at an end point, or at a truss the new one is already attached to, is a joint and
    // not a run through, so nothing is trimmed for it.
    if (x.bNear2D(pNew->m_Pnt[0]) || x.bNear2D(pNew->m_Pnt[1]))
        return false;
    if (pNew->pGetEndObject(0) == pCrossed || pNew->pGetEndObject(1) == pCrossed)
        return false;
    return !bTouchesSideLine(pCrossed, pNew);
}

bool bAskAdjustTrusses(bool& bUnique, bool& bOnSite)
{
    CRAdjustTrussDlg dlg;
    // Only a British code starts on cutting off on site; a South African one
    // offers it too but starts on a unique mark.
    dlg.m_nChoice = nCodeDefaultChoice(-2);
    if (dlg.DoModal() == IDCANCEL)
        return false;
    // The flags are set only after the dialog is confirmed. A choice that is neither of the two
    // leaves both false, and the trusses are then trimmed but keep their marks.
    bUnique = dlg.m_nChoice == CRAdjustTrussDlg::nUniqueMark;
    bOnSite = dlg.m_nChoice == CRAdjustTrussDlg::nCutOffOnSite;
    return true;
}

// The two arrays run in step: entry i of one is the old mark of truss i of the other. With a twin
// trimmed to 4000, a truss of the same old mark takes its mark at 4000.8 but not at 4002.
bool bFindRemarkedTwin(const CStringArray& aOldMarks, const CRTrussAr& aRemarked, CRTruss* pTruss, CString& strMark)
{
    if (aOldMarks.GetSize() != aRemarked.GetSize())
        return false;
    const double dLength = pTruss->m_Pnt[0].dDist(pTruss->m_Pnt[1]);
    for (INT_PTR i = 0; i < aOldMarks.GetSize(); ++i)
    {
        CRTruss* pTwin = aRemarked.pGetTruss(i);
        if (aOldMarks[i].CompareNoCase(pTruss->m_strMark) != 0 || pTwin == nullptr)
            continue;
        if (std::fabs(pTwin->m_Pnt[0].dDist(pTwin->m_Pnt[1]) - dLength) <= 1.0)
        {
            strMark = pTwin->m_strMark;
            return true;
        }
    }
    return false;
}

CString strGetTrimmedMark(CKapDoc* pDoc, CStringArray& aOldMarks, CRTrussAr& aRemarked, CRTruss* pTruss)
{
    CString strMark;
    if (bFindRemarkedTwin(aOldMarks, aRemarked, pTruss, strMark))
        return strMark;
    // The truss is remembered before the caller gives it the returned mark; a later twin reads the
    // mark through the pointer and so finds the new one. Without a catalogue the mark stays.
    aOldMarks.Add(pTruss->m_strMark);
    aRemarked.Add(pTruss);
    if (CRFormats* pFormats = pDoc->pGetFormats())
        return pFormats->GetNextMark(pTruss->nGetTypeIndex(pDoc));
    return pTruss->m_strMark;
}

bool bTrimNewTrussesAt(CKapDoc* pDoc, const CGPoint& ptSide, CRTrussAr& aNew, CRTruss* pCrossed, CRTrimRun& run,
                       CRTrussAr& aTrimmed)
{
    using namespace kvvalley;
    const CGPoint q = pCrossed->m_Pnt[0];
    const CGPoint r = pCrossed->m_Pnt[1];
    const double c = pCrossed->dGetAngle();
    CRTrussAr aCrossing;
    for (INT_PTR i = 0; i < aNew.GetSize(); ++i)
        if (CRTruss* p = aNew.pGetTruss(i); p != nullptr && bNewTrussCrosses(pCrossed, p, q, r))
            aCrossing.Add(p);
    if (aCrossing.GetSize() == 0)
        return true;
    // The question comes up once, at the first crossing, before the run has trimmed or cut a
    // truss, so a cancel leaves them as they were.
    if (!run.bAsked)
    {
        pDoc->vDrawObjectsNow(aCrossing);
        if (!bAskAdjustTrusses(run.bUnique, run.bOnSite))
            return false;
        run.bAsked = true;
    }
    for (INT_PTR i = 0; i < aCrossing.GetSize(); ++i)
    {
        CRTruss* pTruss = aCrossing.pGetTruss(i);
        if (run.bOnSite)
        {
            CGPoint k;
            if (iIntersectDirsPnt(q, c, pTruss->m_Pnt[0], pTruss->dGetAngle(), k) == 0)
                continue;
            const CGPoint ptMid = pTruss->m_Pnt[0].GetMid(pTruss->m_Pnt[1]);
            // The half that holds the crossing decides which end is cut: on a truss from 0 to
            // 8000, a crossing at 3000 gives end 0 and one at 5000 gives end 1.
            const short nEnd = bPntOnSegment(pTruss->m_Pnt[0], ptMid, k, dSegmentTol) ? 0 : 1;
            pTruss->bCutEndAgainst(pDoc, nEnd, pCrossed);
            continue;
        }
        aTrimmed.Add(pTruss);
        // The side of the crossed truss on which ptSide lies sets nKeep. For a truss at right
        // angles nGetTrimSide may overrule it, and a result other than 1 or 2 leaves it standing.
        int nKeep = bIsLeftOfLine(q, c, ptSide) ? 1 : 0;
        if (bPerpAngle(pTruss->dGetAngle(), c, dAngleTol))
        {
            const short nSide = nGetTrimSide(pTruss, q, r, ptSide);
            if (nSide == 1)
                nKeep = 0;
            else if (nSide == 2)
                nKeep = 1;
        }
        pTruss->vTrimToLine(q, c, nKeep);
    }
    return true;
}

bool bTrimNewTrusses(CRTrussAr& aNew, const CGPoint& ptSide)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return false;
    CRTrussAr aCandidates;
    CRTrussAr& aAll = *pDoc->pGetTrussAr();
    // Trusses with a return are tried before the others. The order matters, because a new truss
    // trimmed at one may no longer reach the next. The new trusses are left out, so they are not
    // trimmed against one another.
    for (bool bReturnSpans : {true, false})
        for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
            if (CRTruss* p = aAll.pGetTruss(i); p != nullptr && p->bHasReturn() == bReturnSpans &&
                                               bIsSplittableKind(p) && !bContains(aNew, p))
                aCandidates.Add(p);
    CRTrimRun run;
    CRTrussAr aTrimmed;
    for (INT_PTR i = 0; i < aCandidates.GetSize(); ++i)
        if (!bTrimNewTrussesAt(pDoc, ptSide, aNew, aCandidates.pGetTruss(i), run, aTrimmed))
            return false;
    CRTrussAr aChanged;
    if (run.bUnique)
    {
        CStringArray aOldMarks;
        CRTrussAr aRemarked;
        for (INT_PTR i = 0; i < aTrimmed.GetSize(); ++i)
        {
            CRTruss* pTruss = aTrimmed.pGetTruss(i);
            // A truss trimmed at two crossings stands twice in aTrimmed; without this test it
            // would use up a second mark.
            if (bContains(aChanged, pTruss))
                continue;
            pTruss->vSetMark(strGetTrimmedMark(pDoc, aOldMarks, aRemarked, pTruss));
            aChanged.Add(pTruss);
        }
    }
    if (aChanged.GetSize() > 0)
    {
        vAskRemoveMarkFiles(aChanged);
        // Every truss's rewrite asks the settings and the code file: one
        // look at them serves the whole loop, which changes neither.
        const CSystemFolderBurst systemFolder;
        for (INT_PTR i = 0; i < aChanged.GetSize(); ++i)
            aChanged.pGetTruss(i)->vRewriteDesignFile(pDoc, 1, 0);
    }
    return run.bAsked;
}
