/*
 * Fills floors with joists through a truss macro, either in one call for a cassette or step by
 * step in an interactive command. The command is a state machine on nStep: vDo handles the input
 * of the current step, asks for the next one and moves nStep on, while step back and Escape reset
 * it. The edge, reference point and start point gathered on the way meet in vGenerateFloorJoists.
 * Both routes configure the macro before nGenerate, collect its trusses before committing them,
 * and count only a result of 1 as success. The undo step has to be stored before generation so
 * that a failed run can drop it.
 */
#include "construction/RCmdFloorMacro.h"

#include "construction/RWallEnds.h"

#include "app/KapAppStartup.h"
#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdDecking.h"
#include "commands/RCmdSteps.h"
#include "core/GeomFunc.h"
#include "designlink/MarkFiles.h"
#include "designlink/RZqpOrder.h"
#include "designlink/TrussTypeValue.h"
#include "floor/RCassette.h"
#include "mainframe/MainFrame.h"
#include "mainframe/StatusBar.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxWin.h"
#include "roof/RWallMacroBas.h"
#include "runtime/AppUtils.h"
#include "runtime/MenuHelpers.h"
#include "roofgen/RTralvekMacro.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussedit/RFindMatching.h"
#include "trussedit/RTrussMacroDlg.h"
#include "views/KapView.h"
#include "views/RInput.h"
#include "views/RInputCoord.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallType.h"

#include <cmath>

#include <memory>

namespace kvfloormacro
{
constexpr UINT nDrawCassetteId = 33348;
constexpr int nJoistReal = 76;
constexpr int nMatchingSetting = 152;
constexpr int nModelStage = 8;
// Indices 2 to 7 of the macro's value array are written below, so an array with fewer than eight
// entries can't be used.
constexpr int nMacroValues = 8;
constexpr UINT ID_FLOOR_MACRO = 33221;
constexpr UINT ID_DECKING_AREA = 33331;
constexpr UINT ID_STEP_BACK = 32801;
constexpr UINT ID_CANCEL = 32799;
constexpr UINT IDS_SPECIFY_POINT = 62224;
constexpr UINT IDS_SPECIFY_POINT_1 = 62448;
constexpr UINT IDS_SPECIFY_POINT_2 = 62449;
constexpr UINT IDS_SPECIFY_WALL = 65238;
constexpr UINT IDS_SPECIFY_SOP = 33364;
constexpr UINT IDS_CALCULATOR_HELP = 64546;
constexpr UINT IDS_FLOOR_WIZARD = 65420;
constexpr int nModeFloor = 3;
constexpr int nResultFinish = 1100;
constexpr int nResultBack = 1101;
constexpr int nResultCancel = 2;
constexpr short nWallPickKind = 2;
constexpr short nPointKind = 7;
constexpr int nTrussesFlag = 6;
// Indexed by edge end: 243 is read for the start, 244 for the end.
constexpr int nEndSettings[2] = {243, 244};
constexpr int nSOPValues = 57;
// In degrees, as it is compared with differences of dGetAngle.
constexpr double dParallelTolerance = 0.005;

// Null when the main window is missing or of another class, so each use tests the result.
CMainFrame* pFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

// Hides the status bar's info pane and shows the wait cursor while the
// macro runs; both come back as they were.
class CRGenerationScope
{
public:
    CRGenerationScope()
    {
        if (CMainFrame* p = pFrame())
        {
            m_bInfoWasVisible = p->m_wndStatusBar.bInfoVisible();
            p->m_wndStatusBar.vSetInfoVisible(FALSE);
        }
    }
    ~CRGenerationScope()
    {
        // This body runs before m_wait is destroyed, so the status bar is restored first and the
        // wait cursor ends last.
        if (CMainFrame* p = pFrame())
        {
            p->m_wndStatusBar.vSetInfoVisible(m_bInfoWasVisible);
            p->vSetIdle(0);
        }
    }
    // A copy would restore the pane a second time from its own destructor, hence no copying.
    CRGenerationScope(const CRGenerationScope&) = delete;
    CRGenerationScope& operator=(const CRGenerationScope&) = delete;

private:
    CWaitCursor m_wait;
    BOOL m_bInfoWasVisible = TRUE;
};
} // namespace kvfloormacro

// The macro's trusses take the marks of identical project trusses when the
// project and the macro ask for it, and their design files follow.
void vFinishMacroTrusses(CKapDoc* pDoc, CRTrussMacroBas& macro, CRTrussAr& aTrusses)
{
    // Matching may change the marks, so it comes before the design files are rewritten.
    if (pDoc->nGetCommonInt(kvfloormacro::nMatchingSetting) != 0)
        macro.vMatchNewTrusses(aTrusses, *pDoc->pGetTrussAr());
    vAskRemoveMarkFiles(aTrusses);
    pDoc->vRewriteDesignFilesOf(aTrusses);
}

// Builds a temporary joist macro from the cassette's details and runs it once; the macro is freed
// on return. With bStoreUndo zero no undo step is stored or discarded here, which leaves a step
// held by the caller alone.
void vGenerateCassetteJoists(CRCassette* pCassette, int bStoreUndo)
{
    using namespace kvfloormacro;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pDoc->pGetCommon() == nullptr || pCassette == nullptr)
        return;
    auto pJoists = std::make_unique<CRTralvekMacro>(pDoc);
    CRGenerationScope scope;
    if (bStoreUndo)
        pDoc->vStoreUndoStep(nDrawCassetteId);

    // The bay: the outline's first edge as it runs, so that the cassette's
    // first end detail stays at its first corner, and the outline's point
    // farthest from it.
    CRJoistRun run;
    if (pCassette->bGetOutlineFrame(run.m_Line[0], run.m_Line[1], run.m_FarPnt))
        pJoists->vSetRunRecord(run);
    // vSetRunRecord is called on the concrete class, so the pointer is narrowed to the base only
    // afterwards. pJoists is null from here on.
    const std::unique_ptr<CRTrussMacroBas> pMacro = std::move(pJoists);
    pMacro->vSetEndSupport(0, pCassette->m_nEndDetail1);
    pMacro->vSetEndSupport(1, pCassette->m_nEndDetail2);
    pMacro->vSetEndEdge(0, pCassette->m_nSideDetail3);
    pMacro->vSetEndEdge(1, pCassette->m_nSideDetail4);

    CRPrimitiveTypeAr<double> aValues;
    pMacro->vGetDimensions(aValues);
    if (aValues.GetSize() < nMacroValues)
    {
        // A project that never ran the joist macro has no values of it yet.
        pMacro->vSetDefaultDimensions(pDoc);
        // The defaults are read back from the document under the macro's index, since aValues
        // still holds the earlier, too short copy.
        if (const CRPrimitiveTypeAr<double>* pDefaults = pDoc->pGetRealArray(pMacro->nGetMacroIndex()))
            aValues.Copy(*pDefaults);
    }
    if (aValues.GetSize() < nMacroValues)
        return;
    // Half of the project value is added to the cassette's own distances. With 45 for the project
    // value, 10 for m_dDimB and 5 for m_dSideInset3, aValues[2] becomes 22.5 + 10 + 5 = 37.5.
    const double dHalfJoist = pDoc->dGetCommonReal(nJoistReal) / 2.0;
    const double dMember = dGetRimBoardWidth();
    aValues[2] = dHalfJoist + pCassette->m_dDimB + pCassette->m_dSideInset3;
    aValues[3] = dHalfJoist + pCassette->m_dDimB + pCassette->m_dSideInset4;
    // End details 1 and 2 give a negative offset of one rim board width, others give zero: with a
    // width of 45, detail 2 yields -45 and detail 3 yields 0.
    aValues[4] = pCassette->m_nEndDetail1 == 1 || pCassette->m_nEndDetail1 == 2 ? -dMember : 0.0;
    aValues[5] = pCassette->m_nEndDetail2 == 1 || pCassette->m_nEndDetail2 == 2 ? -dMember : 0.0;
    aValues[6] = pCassette->m_dDimZ;
    aValues[7] = pCassette->m_dDimBO;
    // aValues is a local array; entries 0 and 1 go back as they were read.
    pMacro->vSetDimensions(aValues);
    // The members at the support walls and the rim boards keep to the
    // cassette's outline, so the first and last joists follow it.
    pMacro->vSetFloorOptions(1, 1);
    pMacro->vSetStartPoint(0, run.m_Line[0]);
    pMacro->vSetCassette(pCassette);
    pMacro->vStoreEndSupports();

    const int nResult = pMacro->nGenerate(nullptr);
    // This and the calls down to vFinishMacroTrusses run whatever nResult is; the result is judged
    // only after them.
    pCassette->vUpdateDeckingOutline();
    pMacro->vTrimOtherTrusses();
    pMacro->vAssignTrussMarks();
    CRTrussAr aTrusses;
    pMacro->vGetTrusses(aTrusses);
    pMacro->vCommitTrusses();
    vFinishMacroTrusses(pDoc, *pMacro, aTrusses);
    if (nResult != 1)
    {
        // Only a step stored by this call may be discarded, otherwise an earlier one would be
        // lost.
        if (bStoreUndo)
            pDoc->vDiscardUndoStep();
        return;
    }
    pDoc->vUpdateModel(nModelStage);
    pDoc->vSetModified(true);
    pDoc->UpdateAllViews(nullptr);
    if (CRZqpOrder* pOrder = pDoc->pGetZqpOrder())
        pOrder->vUpdate(pDoc);
}

// ---------------------------------------------------------------------------
// The command

CRCmdFloorMacro::CRCmdFloorMacro(UINT nID) : CRCmdGuide(nID, CROwnFirstStep{})
{
    using namespace kvfloormacro;
    if (CKapChildFrame* pFrame = pGetActiveKapFrame())
        pFrame->vSetShowFlag(nTrussesFlag, 1);
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->UpdateAllViews(nullptr);
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandMenuText(nID, 0));
    // A virtual call in a constructor reaches this class's version, so a class derived from this
    // one would not get its own vDo called here.
    vDo();
}

CRCmdFloorMacro::~CRCmdFloorMacro() { vDeleteMacro(); }

// The command owns m_pJoistMacro. Setting it to null lets vTerminate and the destructor both call
// this without deleting twice.
void CRCmdFloorMacro::vDeleteMacro()
{
    delete m_pJoistMacro;
    m_pJoistMacro = nullptr;
}

void CRCmdFloorMacro::vRunMacroPage()
{
    using namespace kvfloormacro;
    // Finish jumps past the decking step, so a flag left from an earlier round would still queue
    // the decking command after generation.
    m_bDeckingPage = 0;
    // The dialog offers the floor family's macros itself.
    CRTrussMacroDlg dlg;
    dlg.vSetMode(nModeFloor);
    dlg.vSetStep(1, nGetPageCount());
    dlg.DoModal();
    CRTrussMacroBas* pChosen = dlg.pGetSelectedMacro();
    // The chosen macro belongs to the caller once the dialog closes, so it is deleted here on Back
    // and Cancel; deleting null does nothing.
    if (dlg.m_nResult == nResultBack || dlg.m_nResult == nResultCancel)
    {
        delete pChosen;
        vPostToMain(ID_COMMAND_END);
        return;
    }
    // After Escape or a step back this page runs again with the previous macro still held, which
    // is freed before the new one replaces it.
    vDeleteMacro();
    m_pJoistMacro = pChosen;
    // Finish goes straight to asking for the wall; any other accepted result goes through the
    // decking step first. The step is set before the message is posted, so its handler finds it in
    // place.
    nStep = dlg.m_nResult == nResultFinish ? 2 : 1;
    vPostToMain(ID_INPUT_COMPLETE);
}

// Replaces the view's input and sets step 3, so the next vDo reads the input as a wall pick.
// vOnCalculator swaps this with vAskFirstPoint.
void CRCmdFloorMacro::vAskWall()
{
    using namespace kvfloormacro;
    if (CKapView* pView = pGetActiveKapView())
        CKapView::vSetInput(pView, new CRInpFunctionDecorator(new CRInpPnt(IDS_SPECIFY_WALL, nWallPickKind)), true);
    nStep = 3;
}

void CRCmdFloorMacro::vAskFirstPoint()
{
    using namespace kvfloormacro;
    if (CKapView* pView = pGetActiveKapView())
        CKapView::vSetInput(pView, new CRInpFunctionDecorator(new CRInpPnt(IDS_SPECIFY_POINT_1, nPointKind)), true);
    nStep = 4;
}

// Steps 0 to 2 need no input: macro page, decking page, request for the wall. Steps 3 to 7 read
// the current input and return without moving on when there is none. A wall pick goes from 3 to 6,
// two points go through 4 and 5 to 6.
void CRCmdFloorMacro::vDo()
{
    using namespace kvfloormacro;
    CKapView* pView = pGetActiveKapView();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pView == nullptr || pDoc == nullptr || AfxGetMainWnd() == nullptr)
        return;
    CRInput* pStep = pCurrentStep();
    switch (nStep)
    {
    case 0: vRunMacroPage(); return;
    case 1: m_bDeckingPage = bRunDeckingStep() ? 1 : 0; return;
    case 2:
        pDoc->vSetModified(true);
        vAskWall();
        return;
    case 3:
    {
        if (pStep == nullptr)
            return;
        CRWall* pWall = CRWall::pPickWallAt(*pStep->pGetPoint());
        // A miss leaves step 3 and its input in place, so the user can simply pick again.
        if (pWall == nullptr)
            return;
        m_pWall = pWall;
        vAskPoint(IDS_SPECIFY_POINT, nPointKind);
        nStep = 6;
        return;
    }
    case 4:
        if (pStep == nullptr)
            return;
        m_ptEdge1 = ptTakePoint();
        CKapView::vSetInput(pView, new CRInpPnt(IDS_SPECIFY_POINT_2, nPointKind), true);
        vStartRubberBand(m_ptEdge1);
        nStep = 5;
        return;
    case 5:
        if (pStep == nullptr)
            return;
        m_ptEdge2 = ptTakePoint();
        vStopRubberBand();
        vAskPoint(IDS_SPECIFY_POINT, nPointKind);
        nStep = 6;
        return;
    case 6:
    {
        if (pStep == nullptr)
            return;
        // The reference point tells on which side of the edge the floor lies; GetEdgeLine uses it
        // to choose the wall's side line and the end walls.
        m_ptRef = *pStep->pGetPoint();
        const CRFloorArea area(GetEdgeLine(m_ptRef), m_ptRef, nullptr);
        const CRPrimitiveTypeAr<double>* pValues = pDoc->pGetRealArray(nSOPValues);
        if (pValues == nullptr || pValues->GetSize() < 1)
            return;
        // Proposes a start point at right angles to the edge. If area.m_line starts at (1000, 0)
        // with angle 0 and the stored value is 300, the direction is 90 degrees and the default is
        // (1000, 300).
        const CGPoint ptDefault =
            ptPolarPnt(area.m_line.m_ptStart, pValues->GetAt(0), area.m_line.dGetAngle() + 90.0);
        CKapView::vSetInput(pView, new CRInpPnt(IDS_SPECIFY_SOP, nPointKind, ptDefault), true);
        nStep = 7;
        return;
    }
    case 7:
        if (pStep == nullptr)
            return;
        m_ptStart = *pStep->pGetPoint();
        vGenerateFloorJoists(m_ptRef, m_bStartMarker, m_ptStart);
        vPostToMain(ID_COMMAND_END);
        return;
    default: return;
    }
}

void CRCmdFloorMacro::vOnCalculator()
{
    // The calculator button switches between picking a wall and giving the
    // edge by two points.
    if (nStep == 3)
        vAskFirstPoint();
    else if (nStep == 4)
        vAskWall();
}

// Steps 3 and 4 return to the macro page, 5 to the first point and 6 to the wall pick; in other
// steps the call has no effect.
void CRCmdFloorMacro::vOnStepBack()
{
    switch (nStep)
    {
    case 3:
    case 4:
        nStep = 0;
        vDo();
        return;
    case 5:
        vStopRubberBand();
        vAskFirstPoint();
        return;
    case 6:
        // GetEdgeLine prefers m_pWall to the two points, so a wall kept here would override an
        // edge given by points next.
        m_pWall = nullptr;
        vAskWall();
        return;
    default: return;
    }
}

// From step 2 on, Escape reopens the macro page instead of ending the command; cancelling that
// page, or Escape at step 0 or 1, ends it.
void CRCmdFloorMacro::vOnEscape()
{
    vStopRubberBand();
    if (nStep >= 2)
    {
        nStep = 0;
        vDo();
        return;
    }
    vPostToMain(ID_COMMAND_END);
}

void CRCmdFloorMacro::vTerminate()
{
    CRCmdGuide::vTerminate();
    vDeleteMacro();
}

bool CRCmdFloorMacro::bInUse(UINT nID) { return nID == kvfloormacro::ID_STEP_BACK || nID == kvfloormacro::ID_CANCEL; }

UINT CRCmdFloorMacro::nMapMessageId(UINT nID)
{
    return nID == ID_INPUT_CALCULATOR ? kvfloormacro::IDS_CALCULATOR_HELP : nID;
}

// After a restore the next generation passes nullptr to nGenerate again, as on the first run,
// instead of the macro itself.
void CRCmdFloorMacro::vAfterDocRestored() { m_bFirstGeneration = 1; }

// ---------------------------------------------------------------------------
// The edge

CRWall* pFindEndWall(const CObArray& aWalls, const CGLine& edge, int nEnd, const CGPoint& ptRef)
{
    using namespace kvfloormacro;
    // Finds the first wall that touches the given end of the edge, is not parallel to it and
    // reaches to the side where ptRef lies. Null means the edge ends free there.
    const CGPoint& ptEnd = nEnd == 0 ? edge.m_ptStart : edge.m_ptEnd;
    const bool bRefLeft = edge.bIsLeft(ptRef);
    const double dEdgeAngle = edge.dGetAngle();
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i));
        if (pWall == nullptr)
            continue;
        // Parallel walls show up near 0, 180 or 360: an edge at 0.001 and a wall at 359.999 differ
        // by 359.998, which is within the tolerance of 360.
        double dDiff = std::fmod(std::fabs(pWall->GetLine().dGetAngle() - dEdgeAngle), 360.0);
        if (dDiff < dParallelTolerance || std::fabs(dDiff - 180.0) < dParallelTolerance ||
            std::fabs(dDiff - 360.0) < dParallelTolerance)
            continue;
        if (!bWallTouchesPoint(pWall, ptEnd))
            continue;
        const CGPoint& a = pWall->GetEndPnt(0);
        const CGPoint& b = pWall->GetEndPnt(1);
        // The end farther from the edge's end shows which way the wall runs; the nearer one may
        // lie almost on the edge, where its side says little.
        const CGPoint& ptFar = a.dDist(ptEnd) >= b.dDist(ptEnd) ? a : b;
        if (edge.bIsLeft(ptFar) == bRefLeft)
            return pWall;
    }
    return nullptr;
}

void vGetEndWallCorners(CRWall* pWall, const CGPoint& p, const CGPoint& ptMid, CGPoint& ptInner, CGPoint& ptOuter)
{
    // On each face the corner nearer to p is taken, then the one closer to the edge's middle
    // becomes the inner. For an edge from (0, 0) to (5000, 0) and corners at (100, 0) and (-100,
    // 0), the distances to the middle are 2400 and 2600, so (100, 0) is inner.
    CGPoint aCorners[4];
    pWall->vGetOutline(CRWall::OUTLINE_WALL, aCorners, 0);
    // Face 1 runs from corner 0 to 3, face 2 from corner 1 to 2.
    const CGPoint& c1 = aCorners[0].dDist(p) <= aCorners[3].dDist(p) ? aCorners[0] : aCorners[3];
    const CGPoint& c2 = aCorners[1].dDist(p) <= aCorners[2].dDist(p) ? aCorners[1] : aCorners[2];
    const bool bFirstInner = c1.dDist(ptMid) <= c2.dDist(ptMid);
    ptInner = bFirstInner ? c1 : c2;
    ptOuter = bFirstInner ? c2 : c1;
}

CGLine CRCmdFloorMacro::GetEdgeLine(const CGPoint& ptRef)
{
    using namespace kvfloormacro;
    CGLine edge = m_pWall != nullptr ? m_pWall->GetNearestSideLine(ptRef) : CGLine(m_ptEdge1, m_ptEdge2);
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return edge;
    // Both ends are worked out from this unchanged copy; otherwise moving the start would alter
    // the direction and middle used for the end.
    const CGLine original = edge;
    const double dAngle = original.dGetAngle();
    // The walls the floor's edge meets stand on its own storey: that of the
    // picked wall, or of the frame's current layer for two points.
    CObArray aWalls;
    if (m_pWall != nullptr)
        pDoc->vGetWallsOnLayerOf(m_pWall, aWalls);
    else
        pDoc->vGetWallsOnLayer(nGetActiveFrameLayer(), aWalls);
    for (int k = 0; k < 2; ++k)
    {
        CRWall* pEndWall = pFindEndWall(aWalls, original, k, ptRef);
        // An end without a matching wall keeps its position.
        if (pEndWall == nullptr)
            continue;
        CGPoint& ptEnd = k == 0 ? edge.m_ptStart : edge.m_ptEnd;
        CGPoint ptInner, ptOuter;
        vGetEndWallCorners(pEndWall, k == 0 ? original.m_ptStart : original.m_ptEnd, original.GetMidPnt(), ptInner,
                           ptOuter);
        const int nSetting = pDoc->nGetCommonInt(nEndSettings[k]);
        // Settings 2 and 4 stop the edge at the inner corner. Others carry it on, along its own
        // direction, until level with the outer corner: for a horizontal edge with inner (100, 0)
        // and outer (-80, 20), the end becomes (-80, 0). If the lines give no crossing, the end
        // stays.
        if (nSetting == 2 || nSetting == 4)
            ptEnd = ptInner;
        else
        {
            CGPoint ptCross;
            if (iIntersectDirsPnt(ptInner, dAngle, ptOuter, dAngle + 90.0, ptCross))
                ptEnd = ptCross;
        }
    }
    return edge;
}

// ---------------------------------------------------------------------------
// Generation

void CRCmdFloorMacro::vGenerateFloorJoists(const CGPoint& ptRef, BYTE bMarker, const CGPoint& ptStart)
{
    using namespace kvfloormacro;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || m_pJoistMacro == nullptr)
        return;
    CRGenerationScope scope;
    pDoc->vStoreUndoStep(nCmdID);
    const CRFloorArea area(GetEdgeLine(ptRef), ptRef, nullptr);
    m_pJoistMacro->vSetFloorArea(area);
    m_pJoistMacro->vSetStartPoint(bMarker, ptStart);
    // The first run passes no earlier macro; later runs pass the macro itself.
    const int nResult = m_pJoistMacro->nGenerate(m_bFirstGeneration ? nullptr : m_pJoistMacro);
    m_pJoistMacro->vTrimOtherTrusses();
    CRTrussAr aTrusses;
    m_pJoistMacro->vGetTrusses(aTrusses);
    m_pJoistMacro->vCommitTrusses();
    vFinishMacroTrusses(pDoc, *m_pJoistMacro, aTrusses);
    if (nResult != 1)
    {
        pDoc->vDiscardUndoStep();
        return;
    }
    // Cleared only on success, so a run after a failed first one still counts as the first.
    m_bFirstGeneration = 0;
    // The decking command is queued only once joists exist, and only if the decking step returned
    // true.
    if (m_bDeckingPage)
        if (CMainFrame* pMain = pFrame())
            pMain->vQueueCommand(new CRCmdDeckingBoundary(ID_DECKING_AREA, 1));
    pDoc->vUpdateModel(nModelStage);
    pDoc->vSetModified(true);
    pDoc->UpdateAllViews(nullptr);
    if (CRZqpOrder* pOrder = pDoc->pGetZqpOrder())
        pOrder->vUpdate(pDoc);
}
