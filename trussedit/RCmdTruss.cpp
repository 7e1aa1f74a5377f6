/*
 * Draws new members from two picked points, with type and mark taken from the input bar. vDo runs
 * the steps: 0 and 1 collect the points, vStep2 decides by type whether a level (step 4) or a
 * height (step 6) is needed first, and vCreate builds one or more members and passes each to
 * bFinishPiece. A member made straight from step 2 that crosses other trusses goes on to step 5,
 * where those can be trimmed or split. While m_pSubCommand is set, for the post type, drawing,
 * mouse, escape and step calls go to it instead.
 */
#include "trussedit/RCmdTruss.h"

#include "app/KapApp.h"
#include "app/KapChildFrame.h"
#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "app/RUndoManager.h"
#include "commands/RCmdSteps.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "core/RPointBuffer.h"
#include "designlink/MarkFiles.h"
#include "designlink/RZqpOrder.h"
#include "designlink/TrussCrossings.h"
#include "designlink/TrussGeometryQueries.h"
#include "designlink/TrussMeasures.h"
#include "designlink/TrussSplit.h"
#include "designlink/TypeSubTypes.h"
#include "designlink/VariantCombo.h"
#include "mainframe/CassetteChoiceRecords.h"
#include "mainframe/MainFrame.h"
#include "mainframe/RLayoutUpdateGuard.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "project/RCommon.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roofgen/RRoofInputText.h"
#include "runtime/AppUtils.h"
#include "runtime/DrawHelpers.h"
#include "runtime/MenuHelpers.h"
#include "runtime/TypeSelect.h"
#include "truss/Truss.h"
#include "trussdata/RDimensions.h"
#include "trussdata/RFormats.h"
#include "trussedit/RCmdInfillPost.h"
#include "trussedit/RoofSurfaceAt.h"
#include "trussprops/RTrussSheet.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RInput.h"
#include "views/RInputCoord.h"
#include "walls/RWall.h"

#include <cmath>
#include <cstdlib>

namespace kvcmdtruss
{
enum : UINT
{
    IDS_POINT_1 = 62448,
    IDS_POINT_2 = 62449,
    IDS_LEVEL_UPPER = 63005,
    IDS_LEVEL_LOWER = 63006,
    IDS_NO_ADJUSTMENT = 64361,
    IDS_ADJUST = 64362,
    IDS_SPLIT = 64363,
    IDS_SIDE_TO_RETAIN = 64366,
    IDS_GIVE_HEIGHT = 64520,
};
enum : UINT
{
    ID_CANCEL = 32799,
    ID_PROPERTIES = 32800,
    ID_STEP_BACK = 32801,
    ID_EXECUTE = 32802,
    ID_END = 32814,
    ID_DRAW_WALL_PANEL = 33248,
    ID_DRAW_INFILL = 33028,
    ID_DRAW_FLOOR_COMPONENT = 33226,
};
constexpr short nInputFlags = 7;
constexpr int nShowTrusses = 6;
constexpr int nShowWallPanels = 55;
constexpr int nLastWallPanelLevel = 90;
constexpr int nLastFloorTrussLevel = 99;
constexpr int nUpdateAllViewsSetting = 70;
constexpr double dParallelTol = 0.005;
constexpr double dOnLineTol = 0.05;
constexpr double dSameLength = 0.1;
// The undesigned-member question's steel-beam form, with its emit box.
constexpr int nSteelBeamWarning = 3;

// Family 5 variant 10 is not drawn by the steps of this command; choosing it makes a
// CRCmdInfillPost that takes over.
bool bIsPost(int nFamily, int nVariant) { return nFamily == 5 && nVariant == 10; }

void vTypeOf(CKapDoc* pDoc, int nType, int& nFamily, int& nVariant)
{
    // Both stay -1 without a document, formats or a valid type, so the family tests of the callers
    // match nothing.
    nFamily = nVariant = -1;
    if (pDoc != nullptr && pDoc->pGetFormats() != nullptr && nType >= 0)
        pDoc->pGetFormats()->vGetTypePos(nType, nFamily, nVariant);
}

bool bParallel(double a, double b)
{
    // Opposite directions count as parallel, and the second test catches the wrap: 179.999 against
    // 0 leaves d = 179.999, but 180 - d is 0.001 and within the tolerance.
    double d = std::fmod(std::fabs(a - b), 180.0);
    return d < dParallelTol || 180.0 - d < dParallelTol;
}

// 1 when the line lies on the wall's first side line, 2 on its second, 0 off both.
int nWallSide(const CRWall& wall, const CGPoint& a, const CGPoint& b)
{
    if (!bParallel(wall.GetLine().dGetAngle(), dGetAngle(a, b)))
        return 0;
    const short anSides[2] = {CRWall::SIDE_INSIDE, CRWall::SIDE_OUTSIDE};
    for (int i = 0; i < 2; ++i)
    {
        const CGPoint p = wall.vGetSidePnt(0, anSides[i], -1), q = wall.vGetSidePnt(1, anSides[i], -1);
        // A side line shorter than 0.0001 has no usable direction and is passed over. Both ends
        // must lie within 0.05 of the side line, so a parallel line in the middle of a thick wall
        // gives 0.
        if (p.dDist(q) > 0.0001 && dDistPntLine(p, q, a) <= dOnLineTol && dDistPntLine(p, q, b) <= dOnLineTol)
            return i + 1;
    }
    return 0;
}

// The line lies along the wall: on its reference line or on one of its sides.
bool bWallContains(const CRWall& wall, const CGPoint& a, const CGPoint& b)
{
    if (nWallSide(wall, a, b) != 0)
        return true;
    const CGLine line = wall.GetLine();
    return bParallel(line.dGetAngle(), dGetAngle(a, b)) &&
           dDistPntLine(line.m_ptStart, line.m_ptEnd, a) <= dOnLineTol &&
           dDistPntLine(line.m_ptStart, line.m_ptEnd, b) <= dOnLineTol;
}

void vUpdateViews(CKapDoc* pDoc, bool bWithActive)
{
    if (pDoc == nullptr)
        return;
    CKapView* pActive = pGetActiveKapView();
    // UpdateAllViews skips the view it is given as sender, so nullptr refreshes them all and the
    // active view as argument leaves that one out.
    pDoc->UpdateAllViews(bWithActive ? nullptr : pActive);
}
} // namespace kvcmdtruss


BOOL CRCmdTruss::s_bShowProps = 1;
int CRCmdTruss::s_nLastHeight4 = 0;
int CRCmdTruss::s_nLastHeight6 = 0;

// ---- CRInpCombo2 ------------------------------------------------------------------

CRInpCombo2::CRInpCombo2(UINT nPromptId, const std::vector<UINT>& aStringIds, int nSelected, int nWidth, int nHeight)
    : CRInpCombo(nPromptId, aStringIds, nSelected, nWidth, nHeight)
{
}

bool CRInpCombo2::bOnLButtonUp(UINT nKeyFlags, CPoint pt)
{
    // The world point is kept before the base class handles the release, so that vFinishAdjust can
    // tell a click on a side from a choice made in the list.
    if (bToWorld(pt, ptClicked))
        bClicked = 1;
    return CRInpCombo::bOnLButtonUp(nKeyFlags, pt);
}

// ---- construction and the input bar ------------------------------------------------

CRCmdTruss::CRCmdTruss(UINT nID)
{
    nCmdID = nID;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    const int nFlag = nID == kvcmdtruss::ID_DRAW_WALL_PANEL ? kvcmdtruss::nShowWallPanels : kvcmdtruss::nShowTrusses;
    vSwitchOnShowFlag(nFlag, &CKapDoc::vDrawTrusses);
    if (CRToolEntry* pBar = pGetToolEntry())
        pBar->vSetText(strGetCommandText(nID, 0, 0));
    vSetupInputBar();
    pShowProps = &s_bShowProps;
    nStep = 0;
    // The input bar has to be filled first: if the remembered type is the post, filling it makes
    // the sub command, and this vDo then goes to that one. Called from a constructor, vDo is the
    // version of this class, not one of a derived class.
    vDo();
}

CRCmdTruss::~CRCmdTruss() { delete m_pSubCommand; }

int CRCmdTruss::nGetInputFamily(UINT nCmdID)
{
    switch (nCmdID)
    {
    case kvcmdtruss::ID_DRAW_INFILL: return 5;
    case kvcmdtruss::ID_DRAW_WALL_PANEL: return 9;
    default: return -1;
    }
}

void CRCmdTruss::vSetupInputBar()
{
    CRToolEntry* pBar = pGetToolEntry();
    if (pBar == nullptr)
        return;
    pBar->vLayoutField(1, 140, 1000);
    pBar->vCreateNumberField(1, 50);
    vRefreshAfterUndo();
}

int iGetSelectedTypeIndex()
{
    CRToolEntry* pBar = pGetToolEntry();
    if (pBar == nullptr)
        return -1;
    // The item data of a list entry holds the flat type index; the position in the list depends on
    // what was filled in and says nothing about the type.
    const int nSel = pBar->nGetComboSel();
    return nSel >= 0 ? (int)pBar->dwGetComboItemData(nSel) : -1;
}

int CRCmdTruss::nGetSelectedType() const { return iGetSelectedTypeIndex(); }

void CRCmdTruss::vShowNextMark(int nType)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRToolEntry* pBar = pGetToolEntry();
    if (pDoc == nullptr || pBar == nullptr || pDoc->pGetFormats() == nullptr || nType < 0)
        return;
    pBar->vSetNumberText(pDoc->pGetFormats()->GetNextMark(nType));
}

// Refills the type list from the formats, picks the type last used with this command and shows its
// next mark. vSetupInputBar uses it too, so it must work on a list that has just been created as
// well as on a filled one.
void CRCmdTruss::vRefreshAfterUndo()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRToolEntry* pBar = pGetToolEntry();
    CRFormats* pFormats = pDoc != nullptr ? pDoc->pGetFormats() : nullptr;
    if (pBar == nullptr || pFormats == nullptr)
        return;
    CComboBox* pCombo = pBar->pGetCombo();
    if (pCombo->GetSafeHwnd() != nullptr)
        pCombo->ResetContent();
    const bool bFloor = nCmdID == kvcmdtruss::ID_DRAW_FLOOR_COMPONENT;
    switch (nGetInputFamily(nCmdID))
    {
    case 5:
        vFillVariantCombo(pFormats, pCombo, 5, nullptr, false);
        break;
    case 9:
        // The type-offer test admits no wall panel, yet this command is for
        // nothing else: it offers the panels the catalogue shows.
        for (int i = 0; i < pFormats->nGetVariantCount(9); ++i)
        {
            const int v = nGetDisplayVariant(9, i);
            if (!pFormats->bGetShowFlag(9, v) || pFormats->bIsUnavailable(9, v))
                continue;
            const int nItem = pBar->nAddComboString(pFormats->GetTypeName(9, v));
            if (nItem >= 0)
                pBar->vSetComboItemData(nItem, (DWORD_PTR)pFormats->nGetFlatIndex(9, v));
        }
        break;
    default:
        // Family 8 heads the list and the loop leaves it out so that it is not offered twice. For
        // the floor component family 2 is held back as well and added at the end.
        vFillVariantCombo(pFormats, pCombo, 8, nullptr, bFloor);
        for (int f = 0; f <= 12; ++f)
            if (f != 8 && !(bFloor && f == 2))
                vFillVariantCombo(pFormats, pCombo, f, nullptr, bFloor);
        if (bFloor)
            vFillVariantCombo(pFormats, pCombo, 2, nullptr, true);
        break;
    }
    const int nCount = pBar->nGetComboCount();
    if (nCount <= 0)
        return;
    const int nLast = pFormats->nGetLastType(nCmdID);
    // Entry 0 stands in when the last type is not on offer in the list.
    int nSel = 0;
    for (int i = 0; i < nCount; ++i)
        if ((int)pBar->dwGetComboItemData(i) == nLast)
            nSel = i;
    pBar->vSetComboSel(nSel);
    const int nType = (int)pBar->dwGetComboItemData(nSel);
    vShowNextMark(nType);
    int f = 0, v = 0;
    kvcmdtruss::vTypeOf(pDoc, nType, f, v);
    if (kvcmdtruss::bIsPost(f, v))
        vMakeSubCommand();
}

bool CRCmdTruss::bRefreshAfterUndo()
{
    if (m_pSubCommand != nullptr)
        return m_pSubCommand->bRefreshAfterUndo();
    // In step 5 the list holds the three side choices, and a refill with types would replace them.
    return nStep != 5;
}

void CRCmdTruss::vMakeSubCommand()
{
    delete m_pSubCommand;
    m_pSubCommand = new CRCmdInfillPost;
}

// Unlike the plain delete in vMakeSubCommand, this lets the sub command terminate first, so that
// it can end its own state before it goes.
void CRCmdTruss::vDeleteSubCommand()
{
    if (m_pSubCommand == nullptr)
        return;
    m_pSubCommand->vTerminate();
    delete m_pSubCommand;
    m_pSubCommand = nullptr;
}

void CRCmdTruss::vOnInputSelChange()
{
    CKapDoc* pDoc = pGetActiveDoc();
    // From step 5 on a change in the list is not a change of type: step 5 shows the side choices
    // there, whose item data must not be stored as the last type.
    if (nStep < 5 && pDoc != nullptr && pDoc->pGetFormats() != nullptr)
    {
        const int nType = nGetSelectedType();
        if (nType >= 0)
        {
            pDoc->pGetFormats()->vSetLastType(nCmdID, nType);
            vShowNextMark(nType);
        }
        int f = 0, v = 0;
        kvcmdtruss::vTypeOf(pDoc, nType, f, v);
        if (m_pSubCommand != nullptr)
        {
            // The sub command must be gone before vDo or vOnEscape is called below, for both would
            // pass the call to it. Before a first point is taken, the command simply starts again
            // at step 0; later the escape path also ends the rubber band and restores the last
            // point.
            vDeleteSubCommand();
            if (nStep <= 1)
            {
                nStep = 0;
                vDo();
            }
            else
                vOnEscape();
        }
        else if (kvcmdtruss::bIsPost(f, v))
        {
            // The rubber band of this command is stopped before the sub command exists, and the
            // vDo that follows starts the first step of the new one.
            vStopRubberBand();
            vMakeSubCommand();
            vDo();
        }
    }
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SetFocus();
}

// ---- the operations the main frame forwards ----------------------------------------

bool CRCmdTruss::bInUse(UINT nID) { return nID == kvcmdtruss::ID_CANCEL || nID == kvcmdtruss::ID_PROPERTIES || nID == kvcmdtruss::ID_EXECUTE; }

void CRCmdTruss::vOnExecute()
{
    if (m_pSubCommand != nullptr)
        m_pSubCommand->vOnExecute();
    else
        vDo();
}

// Tab goes round from the main window to the bar's edit field, then to the number field and back
// to the main window; with Shift held the round runs the other way. GetKeyState returns a negative
// value while the key is down.
void vTabThroughInputBar()
{
    CRToolEntry* pBar = pGetToolEntry();
    CWnd* pMain = AfxGetMainWnd();
    if (pBar == nullptr)
        return;
    const bool bBack = GetKeyState(VK_SHIFT) < 0;
    if (pBar->bEditHasFocus())
    {
        if (bBack && pMain != nullptr)
            pMain->SetFocus();
        else if (!bBack)
            pBar->vSetNumberFocus();
    }
    else if (pBar->bNumberHasFocus())
    {
        if (bBack)
            pBar->vSetFocus();
        else if (pMain != nullptr)
            pMain->SetFocus();
    }
    else if (bBack)
        pBar->vSetNumberFocus();
    else
        pBar->vSetFocus();
}

void CRCmdTruss::vOnTab() { vTabThroughInputBar(); }

void CRCmdTruss::vDraw(CDC* pDC, CRDrawContext* pContext)
{
    if (m_pSubCommand != nullptr)
    {
        m_pSubCommand->vDraw(pDC, pContext);
        return;
    }
    if (nStep == 5)
        vDrawSideArrow();
    else
        CRCommand::vDraw(pDC, pContext);
}

void CRCmdTruss::vDrawRubberBand()
{
    if (m_pSubCommand != nullptr)
        m_pSubCommand->vDrawRubberBand();
    else
        CRCommand::vDrawRubberBand();
}

void CRCmdTruss::vOnMouseMove(UINT nKeyFlags, CPoint pt)
{
    if (m_pSubCommand != nullptr)
        m_pSubCommand->vOnMouseMove(nKeyFlags, pt);
    else
        CRCommand::vOnMouseMove(nKeyFlags, pt);
}

void CRCmdTruss::vTerminate()
{
    if (m_pSubCommand != nullptr)
        m_pSubCommand->vTerminate();
    vStopRubberBand();
    // vEnterAdjust switched undo off for step 5. When the command ends there without
    // vFinishAdjust, it has to be switched on again here.
    if (nStep == 5)
        vSetActiveUndo(true);
    if (CRToolEntry* pBar = pGetToolEntry())
    {
        pBar->bRecalcLayout();
        pBar->vRemoveNumberField();
    }
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SetFocus();
}

void CRCmdTruss::vStartOver()
{
    nStep = 0;
    vDo();
}

void CRCmdTruss::vEscapeToStart()
{
    vStopRubberBand();
    // Taking the first point overwrote the view's last point. m_LastPnt holds the value from
    // before, so a broken-off member leaves no trace in relative input.
    if (CKapView* pActive = pGetActiveKapView())
        pActive->lastPoint.vSet(m_LastPnt);
    vStartOver();
}

void CRCmdTruss::vOnEscape()
{
    if (m_pSubCommand != nullptr)
    {
        m_pSubCommand->vOnEscape();
        return;
    }
    // Before the first point escape ends the command. In step 5 the member is already made and
    // stays, and just the adjustment is dropped; in the other steps the points are given up and
    // the command begins again.
    switch (nStep)
    {
    case 1:
        vStopRubberBand();
        vPostToMain(kvcmdtruss::ID_END);
        return;
    case 5:
        vFinishAdjust(false);
        return;
    default:
        vEscapeToStart();
        return;
    }
}

// ---- the steps ---------------------------------------------------------------------

void CRCmdTruss::vDo()
{
    if (m_pSubCommand != nullptr)
    {
        m_pSubCommand->vDo();
        return;
    }
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return;
    switch (nStep)
    {
    case 0:
        // Cleared at each start, so a pointer found in vStep2 after vCreate belongs to the member
        // just drawn and not to an earlier one.
        m_pCreated = nullptr;
        vAskPoint(kvcmdtruss::IDS_POINT_1, kvcmdtruss::nInputFlags);
        nStep = 1;
        return;
    case 1:
        m_Pnt1 = pActive->pInput != nullptr ? *pActive->pInput->pGetPoint() : pActive->lastPoint.m_pt;
        // Must be read before lastPoint is set to the new point on the next line, since
        // vEscapeToStart puts this value back.
        m_LastPnt = pActive->lastPoint.m_pt;
        pActive->lastPoint.vSet(m_Pnt1);
        vStartRubberBand(m_Pnt1);
        vAskPoint(kvcmdtruss::IDS_POINT_2, kvcmdtruss::nInputFlags);
        nStep = 2;
        return;
    case 2:
        vStep2();
        return;
    case 4:
    {
        auto* pNum = dynamic_cast<CRInpNum*>(pCurrentStep());
        double dValue = 0.0;
        // An unreadable number leaves nStep at 4 and the prompt in place.
        if (pNum == nullptr || !bReadStepNumber(pNum, dValue))
            return;
        m_dLevel = dValue;
        vStopRubberBand();
        vCreate(-1.0);
        vStartOver();
        return;
    }
    case 5:
        vFinishAdjust(true);
        return;
    case 6:
        vStepHeight();
        return;
    default:
        return;
    }
}

void CRCmdTruss::vStep2()
{
    CKapView* pActive = pGetActiveKapView();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pActive == nullptr || pDoc == nullptr)
        return;
    const CGPoint ptIn = pActive->pInput != nullptr ? *pActive->pInput->pGetPoint() : pActive->lastPoint.m_pt;
    // With ortho in force the second point is moved relative to the first, so m_Pnt2 can differ
    // from the point that was clicked; the last point follows the moved one.
    pActive->pointBuffer.vApplyOrtho(m_Pnt1, ptIn, m_Pnt2);
    pActive->lastPoint.vSet(m_Pnt2);
    const int nType = nGetSelectedType();
    if (nType < 0)
    {
        // Nothing to draw for this command in this project.
        vEscapeToStart();
        return;
    }
    // Worked out here, ahead of the branches, because vCreate needs it on the paths through steps
    // 4 and 6 too.
    m_nWarningKind = nGetUndesignedWarningKind(nType);
    int f = 0, v = 0;
    kvcmdtruss::vTypeOf(pDoc, nType, f, v);
    auto vAskNumber = [&](CRInput* pInput, short nNext) {
        vStopRubberBand();
        vStartRubberBand(m_Pnt2);
        vGiveStep(pInput);
        nStep = nNext;
    };
    // The type decides the way on: families 1 and 2 (but for variant 2) and family 0 variant 7 ask
    // for a level in step 4, families 4 and 6 ask for a height in step 6, and the rest are created
    // at once.
    if (f == 1 || (f == 2 && v != 2))
    {
        vAskNumber(new CRInpFloat(kvcmdtruss::IDS_LEVEL_UPPER, kvcmdtruss::nInputFlags, 0.0, 1), 4);
        return;
    }
    if (f == 0 && v == 7)
    {
        vAskNumber(new CRInpFloat(kvcmdtruss::IDS_LEVEL_LOWER, kvcmdtruss::nInputFlags, 0.0, 1), 4);
        return;
    }
    if (f == 4 || f == 6)
    {
        vAskNumber(new CRInpClick(kvcmdtruss::IDS_GIVE_HEIGHT, kvcmdtruss::nInputFlags, f == 4 ? s_nLastHeight4 : s_nLastHeight6), 6);
        return;
    }
    // These two take a level without asking: variant 2 of family 2 from a truss under its middle,
    // family 9 from the last panel that was drawn.
    if (f == 2 && v == 2)
        m_dLevel = dGetDefaultLevel();
    else if (f == 9)
        m_dLevel = pDoc->dGetCommonReal(kvcmdtruss::nLastWallPanelLevel);
    vStopRubberBand();
    vCreate(-1.0);
    if (nStep != 2)
        return; // the warning was answered No: the command started again
    // The pointer is still null when the member was abandoned in bFinishPiece, and the command
    // then just starts over.
    if (m_pCreated != nullptr)
    {
        m_aCrossed.RemoveAll();
        if (nGetCrossingTrusses(m_pCreated, m_aCrossed) > 0)
        {
            vEnterAdjust();
            return;
        }
        // With nothing crossed there is no step 5, so the marks are regrouped here; otherwise
        // vFinishAdjust does it once the crossed trusses have their final shape.
        CRTrussAr aNew;
        aNew.Add(m_pCreated);
        if (bRegroupTrussMarks(pDoc, aNew))
            kvcmdtruss::vUpdateViews(pDoc, true);
    }
    vStartOver();
}

void CRCmdTruss::vStepHeight()
{
    CKapView* pActive = pGetActiveKapView();
    CKapDoc* pDoc = pGetActiveDoc();
    auto* pClick = dynamic_cast<CRInpClick*>(pCurrentStep());
    if (pActive == nullptr || pDoc == nullptr || pClick == nullptr)
        return;
    double dHeight = 0.0;
    if (pClick->bTakeClick())
    {
        vStopRubberBand();
        CGPoint pt = ptCur;
        CGPoint ptSnapped;
        if (pActive->pointBuffer.nSnapPnt(pt, ptSnapped))
            pt = ptSnapped;
        // The height is measured to the left of the line from point 1 to point 2. A click on the
        // right swaps the points, so the clicked side becomes the left one and the height stays
        // positive.
        if (!bIsLeftOfLine(m_Pnt1, dGetAngle(m_Pnt1, m_Pnt2), pt))
            std::swap(m_Pnt1, m_Pnt2);
        dHeight = dDistPntLine(m_Pnt1, m_Pnt2, pt);
    }
    else
    {
        if (!bReadStepNumber(pClick, dHeight))
            return;
        vStopRubberBand();
        // A typed minus sign means the other side: -2400 swaps the points and gives a height of
        // 2400.
        if (dHeight < 0.0)
        {
            std::swap(m_Pnt1, m_Pnt2);
            dHeight = -dHeight;
        }
    }
    int f = 0, v = 0;
    kvcmdtruss::vTypeOf(pDoc, nGetSelectedType(), f, v);
    (f == 4 ? s_nLastHeight4 : s_nLastHeight6) = (int)dHeight;
    // The member gets the full value, while the height remembered for the next prompt was cut to a
    // whole number: 2400.7 is drawn as such and offered as 2400.
    vCreate(dHeight);
    vStartOver();
}

// ---- the adjust step ---------------------------------------------------------------

double CRCmdTruss::dGetSideArrowAngle()
{
    // Adds up how much of the crossed trusses lies left of the new member and points the arrow to
    // the side with the greater share. Two trusses of 6000 with 4000 and 4500 on the left give
    // 8500 against half the total, 6000, so the arrow points left, at plus 90 degrees. Equal
    // shares point right.
    if (m_pCreated == nullptr)
        return 0.0;
    const CGPoint a = m_pCreated->m_Pnt[0], b = m_pCreated->m_Pnt[1];
    const double dAngle = dGetAngle(a, b);
    double dLeft = 0.0, dTotal = 0.0;
    for (INT_PTR i = 0; i < m_aCrossed.GetSize(); ++i)
    {
        CRTruss* pTruss = m_aCrossed.pGetTruss(i);
        if (pTruss == nullptr)
            continue;
        dTotal += pTruss->dGetPlanLength();
        CGPoint x = a;
        if (iIntersectDirsPnt(a, dAngle, pTruss->m_Pnt[0], pTruss->dGetAngle(), x) == 0)
            continue;
        // Picks the end that lies on the left, so the distance from the crossing to it is the left
        // part of this truss.
        const CGPoint& e = bIsLeftOfLine(a, dAngle, pTruss->m_Pnt[0]) ? pTruss->m_Pnt[0] : pTruss->m_Pnt[1];
        dLeft += x.dDist(e);
    }
    return dLeft > dTotal / 2.0 ? dAngle + 90.0 : dAngle - 90.0;
}

void CRCmdTruss::vDrawSideArrow()
{
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr || m_pCreated == nullptr)
        return;
    const CGPoint a = m_pCreated->m_Pnt[0], b = m_pCreated->m_Pnt[1];
    const CGPoint ptMid((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0);
    CREraseDC dc(FALSE);
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    CPen* pOld = dc.SelectObject(&pen);
    vDrawArrow(&dc, pActive->transform, ptMid, m_dArrowAngle);
    dc.SelectObject(pOld);
    // Each call flips the flag. vFinishAdjust relies on it and calls this method again when the
    // arrow is still shown and no update of the views will follow.
    m_bArrowShown = !m_bArrowShown;
}

void CRCmdTruss::vEnterAdjust()
{
    m_dArrowAngle = dGetSideArrowAngle();
    m_bArrowShown = false;
    vDrawSideArrow();
    CRToolEntry* pBar = pGetToolEntry();
    if (pBar != nullptr)
        pBar->bRecalcLayout();
    // Step 5 keeps plain pointers to the new member and the crossed trusses. An undo in the
    // meantime could take those trusses away, so it stays off until vFinishAdjust or vTerminate.
    vSetActiveUndo(false);
    // Set first: filling the side choice must not count as choosing a type.
    nStep = 5;
    // The order of the strings fixes the values read back in vFinishAdjust: 0 leaves the trusses
    // alone, 1 trims them and 2 splits them. Entry 1 is selected at the start.
    vGiveStep(new CRInpCombo2(kvcmdtruss::IDS_SIDE_TO_RETAIN, {kvcmdtruss::IDS_NO_ADJUSTMENT, kvcmdtruss::IDS_ADJUST, kvcmdtruss::IDS_SPLIT}, 1, 100, 120));
}

void CRCmdTruss::vSplitCrossedTrusses()
{
    if (CKapDoc* pDoc = pGetActiveDoc())
        nSplitTrussesByTruss(m_pCreated, *pDoc->pGetTrussAr(), pDoc);
}

void CRCmdTruss::vFinishAdjust(bool bApply)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRToolEntry* pBar = pGetToolEntry();
    if (pDoc == nullptr)
        return;
    // Escape arrives with bApply false and counts as choice 0. The list has to be read before
    // vSetupInputBar below fills it with types again.
    const int nChoice = bApply && pBar != nullptr ? pBar->nGetComboSel() : 0;
    auto* pSide = dynamic_cast<CRInpCombo2*>(pCurrentStep());
    if (nChoice == 1 && m_pCreated != nullptr)
    {
        const CGPoint a = m_pCreated->m_Pnt[0];
        // A click in the view names the side to keep. Without one a point 100 from the member's
        // first end in the direction of the arrow stands for it, so Enter accepts the side that is
        // shown.
        const CGPoint ptSide = pSide != nullptr && pSide->bClicked ? pSide->ptClicked : ptPolarPnt(a, 100.0, m_dArrowAngle);
        const bool bLeft = bIsLeftOfLine(a, m_pCreated->dGetAngle(), ptSide);
        vTrimCrossingTrusses(m_aCrossed, m_pCreated, bLeft ? 1 : 0);
    }
    else if (nChoice == 2)
        vSplitCrossedTrusses();
    if (pBar != nullptr)
        pBar->bRecalcLayout();
    CRTrussAr aChanged;
    if (m_pCreated != nullptr)
        aChanged.Add(m_pCreated);
    // The crossed trusses take part in the regrouping only when they were trimmed or split; left
    // alone, their marks still fit.
    if (nChoice != 0)
        aChanged.Append(m_aCrossed);
    const bool bRegrouped = bRegroupTrussMarks(pDoc, aChanged);
    if (nChoice != 0 || bRegrouped)
    {
        pDoc->vUpdateModel(64);
        pDoc->vSetModified(true);
        kvcmdtruss::vUpdateViews(pDoc, true);
    }
    else if (m_bArrowShown)
        vDrawSideArrow();
    m_bArrowShown = false;
    m_pCreated = nullptr;
    m_aCrossed.RemoveAll();
    vSetupInputBar();
    vSetActiveUndo(true);
    vStartOver();
}

// ---- making the member ---------------------------------------------------------------

double CRCmdTruss::dGetDefaultLevel()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return 0.0;
    // The truss under the middle of the line that runs the same way, of the
    // storey the member goes on: the floor below's truss right under the
    // line in plan gives no level to a joist drawn above it.
    const CGPoint ptMid((m_Pnt1.x + m_Pnt2.x) / 2.0, (m_Pnt1.y + m_Pnt2.y) / 2.0);
    const double dAngle = dGetAngle(m_Pnt1, m_Pnt2);
    CRTruss* pFound = nullptr;
    double dBest = 0.0;
    CObArray aStorey;
    pDoc->vGetTrussesOnLayer(nGetActiveFrameLayer(), aStorey);
    for (INT_PTR i = 0; i < aStorey.GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(aStorey.GetAt(i));
        if (pTruss == nullptr || !kvcmdtruss::bParallel(pTruss->dGetAngle(), dAngle))
            continue;
        // The truss must run under the middle point within half its thickness plus 0.05, so 22.55
        // to either side for a thickness of 45. Among several the nearest one wins.
        const double d = dDistPntSegment(ptMid, pTruss->m_Pnt[0], pTruss->m_Pnt[1]);
        if (d > pTruss->dGetThickness() / 2.0 + kvcmdtruss::dOnLineTol)
            continue;
        if (pFound == nullptr || d < dBest)
        {
            pFound = pTruss;
            dBest = d;
        }
    }
    return dGetJoistLevel(pDoc, pFound);
}

// Gives a member whose two points fall together a length across the roof plane: through the
// clicked point, at right angles to the surface's direction, from edge to edge. If an edge is
// missing on either side, it returns with both points unchanged.
void CRCmdTruss::vFitToRoofSurface()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRRoofSurface* pSurface = pGetLowestRoofSurfaceAt(pDoc, m_Pnt1);
    if (pSurface == nullptr || pSurface->m_pMyParent == nullptr)
        return;
    const CGPoint p = m_Pnt1;
    const double a = pSurface->dGetAngle();
    CGPointArray aOutline;
    pSurface->m_pMyParent->vGetOutline(aOutline);
    bool abFound[2] = {false, false};
    CGPoint aSide[2];
    for (INT_PTR i = 0; i < aOutline.GetSize(); ++i)
    {
        const CGPoint& s = aOutline[i];
        const CGPoint& t = aOutline[(i + 1) % aOutline.GetSize()];
        CGPoint x;
        if (!bIntersectSegmentRay(s, t, p, a + 90.0, x) && !bIntersectSegmentRay(s, t, p, a - 90.0, x))
            continue;
        // Slot 0 collects what lies left of the surface direction and slot 1 what lies right; the
        // nearest outline crossing on each side is kept.
        const int k = bIsLeftOfLine(p, a, x) ? 0 : 1;
        if (!abFound[k] || x.dDist(p) < aSide[k].dDist(p))
        {
            aSide[k] = x;
            abFound[k] = true;
        }
    }
    if (!abFound[0] || !abFound[1])
        return;
    // The nearest edge line of the plane's surfaces beyond each side point.
    CGPoint aHit[2];
    bool abHit[2] = {false, false};
    double adBest[2] = {0.0, 0.0};
    CGPoint aLine[2][2];
    for (int n = 0; n < pSurface->m_pMyParent->nGetSurfaceCount(); ++n)
    {
        CRRoofSurface* pAny = pSurface->m_pMyParent->pGetSurface(n);
        if (pAny == nullptr)
            continue;
        const CGPointArray& poly = pAny->pGetPolygon();
        for (INT_PTR i = 0; i < poly.GetSize(); ++i)
        {
            const CGPoint& s = poly[i];
            const CGPoint& t = poly[(i + 1) % poly.GetSize()];
            for (int k = 0; k < 2; ++k)
            {
                CGPoint x;
                // The ray starts at the outline point found on side k and runs back towards the
                // clicked point, so the first surface edge on that side is the nearest hit.
                if (!bIntersectSegmentRay(s, t, aSide[k], k == 0 ? a - 90.0 : a + 90.0, x))
                    continue;
                const double d = x.dDist(aSide[k]);
                if (!abHit[k] || d < adBest[k])
                {
                    abHit[k] = true;
                    adBest[k] = d;
                    aHit[k] = x;
                    aLine[k][0] = s;
                    aLine[k][1] = t;
                }
            }
        }
    }
    if (!abHit[0] || !abHit[1])
        return;
    CGPoint q1 = p, q2 = p;
    if (iIntersectDirsPnt(aLine[0][0], dGetAngle(aLine[0][0], aLine[0][1]), p, a + 90.0, q1) == 0 ||
        iIntersectDirsPnt(aLine[1][0], dGetAngle(aLine[1][0], aLine[1][1]), p, a - 90.0, q2) == 0)
        return;
    // Both ends take the height of the clicked point, so the distances compared next are plan
    // distances. With the point 6000 from the left edge and 2000 from the right one, the right
    // edge becomes point 1.
    q1.z = q2.z = p.z;
    if (q1.dDist(p) > q2.dDist(p))
        std::swap(q1, q2);
    m_Pnt1 = q1;
    m_Pnt2 = q2;
}

void CRCmdTruss::vSplitBetweenTrusses(CGPointArray& aPnts)
{
    int f = 0, v = 0;
    kvcmdtruss::vTypeOf(pGetActiveDoc(), nGetSelectedType(), f, v);
    vSplitAcrossTrusses(pGetActiveDoc(), f, v, aPnts);
}

// Returns 0, 1 or 2 for the line of the member that the drawn points stand for, 1 being the answer
// when no wall decides. The points must be set before the call, as the walls are compared with
// them.
short CRCmdTruss::nGetRefSide(CRTruss* pTruss)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pTruss == nullptr || pDoc == nullptr)
        return 1;
    const short f = pTruss->m_Type.m_nFamily, v = pTruss->m_Type.m_nVariant;
    const CGPoint a = pTruss->m_Pnt[0], b = pTruss->m_Pnt[1];
    // The member is drawn against a wall of its own storey: while storeys
    // are kept apart the floor below's wall under the line in plan does not
    // set its reference side.
    CObArray aWalls;
    pDoc->vGetWallsForTruss(pTruss, aWalls);
    const CObArray* pWalls = &aWalls;
    if ((f == 5 && v >= 18 && v <= 20) || f == 11)
    {
        for (INT_PTR i = 0; i < pWalls->GetSize(); ++i)
        {
            auto* pWall = dynamic_cast<CRWall*>(pWalls->GetAt(i));
            if (pWall == nullptr || !kvcmdtruss::bWallContains(*pWall, a, b))
                continue;
            const double dWall = pWall->GetLine().dGetAngle();
            double d = std::fabs(dWall - dGetAngle(a, b));
            // Here direction counts, unlike in bParallel: 0 and 180 are opposite ways. The second
            // test joins angles either side of the full turn, such as 0 and 359.998.
            const bool bSameWay = d < kvcmdtruss::dParallelTol || 360.0 - d < kvcmdtruss::dParallelTol;
            // The first wall that holds the line decides. Its own reference side is taken over
            // when both run the same way, and 0 and 2 change places when the member was drawn
            // against the wall's direction.
            if (pWall->nRef == 2)
                return bSameWay ? 2 : 0;
            return bSameWay ? 0 : 2;
        }
        return 1;
    }
    if (f == 4)
        return 0;
    short r = 1;
    for (INT_PTR i = 0; i < pWalls->GetSize() && r == 1; ++i)
        if (auto* pWall = dynamic_cast<CRWall*>(pWalls->GetAt(i)))
        {
            const int nSide = kvcmdtruss::nWallSide(*pWall, a, b);
            if (nSide == 1)
                r = 2;
            else if (nSide == 2)
                r = 0;
        }
    // Families 7 and 9 count the sides the other way round: 0 and 2 change places and 1 stays 1.
    if (f == 7 || f == 9)
        r = short(2 - r);
    return r;
}

void CRCmdTruss::vSetLevels(CRTruss* pTruss)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pTruss == nullptr || pDoc == nullptr)
        return;
    const short f = pTruss->m_Type.m_nFamily, v = pTruss->m_Type.m_nVariant;
    // Family 1 has its level at end 0 alone, so end 1 is left as the constructor made it.
    if (f == 1)
    {
        pTruss->m_dEndHeight[0] = m_dLevel;
        pTruss->m_bEndFollowsLine[0] = 0;
        return;
    }
    if (f == 2 || (f == 9 && v != 1) || (f == 0 && v == 7))
        pTruss->m_dEndHeight[0] = pTruss->m_dEndHeight[1] = m_dLevel;
    else if (f == 10)
        pTruss->m_dEndHeight[0] = pTruss->m_dEndHeight[1] = pDoc->dGetCommonReal(kvcmdtruss::nLastFloorTrussLevel);
    // Reached by every family but 1, also by those that got no level above: neither end follows
    // the line.
    pTruss->m_bEndFollowsLine[0] = pTruss->m_bEndFollowsLine[1] = 0;
}

// Looks at end 0 and then end 1 and returns the first linked member that can pass on a level:
// family 8 for any member, type 5/15 only when the member itself is one of these two. Links with a
// code outside 1 to 99 do not count.
CRTruss* CRCmdTruss::pFindLinkedJoist(CRTruss* pTruss)
{
    const bool bSelfJoist = pTruss->m_Type.m_nFamily == 8 || pTruss->m_Type == CRTrussType(5, 15);
    for (short e = 0; e < 2; ++e)
    {
        auto* pOther = dynamic_cast<CRTruss*>(pTruss->m_pEndObject[e]);
        const short nCode = pTruss->m_nEndCode[e];
        if (pOther == nullptr || nCode < 1 || nCode > 99)
            continue;
        if (pOther->m_Type.m_nFamily == 8 || (bSelfJoist && pOther->m_Type == CRTrussType(5, 15)))
            return pOther;
    }
    return nullptr;
}

// Replaces the level from vSetLevels by that of the member it is linked to, so it has to run after
// both end links were found.
void CRCmdTruss::vTakeEndLevels(CRTruss* pTruss)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pTruss == nullptr || pDoc == nullptr)
        return;
    const short f = pTruss->m_Type.m_nFamily, v = pTruss->m_Type.m_nVariant;
    if (bIsTypeWithSubType(f, v))
    {
        const bool bTrimmer = f == 5 && v == 15;
        double dLevel = 0.0;
        if (CRTruss* pJoist = pFindLinkedJoist(pTruss))
        {
            dLevel = pJoist->m_dEndHeight[0];
            if (pJoist->m_Type.m_nFamily == 8)
            {
                // A trimmer hangs below the joist by the joist's total: a joist at 2700 with a
                // total of 220 puts it at 2480. The branch below is the reverse, where a joist
                // linked to that trimmer adds its own total and comes back to 2700.
                if (bTrimmer)
                    dLevel -= dGetDimTotal26(pJoist);
            }
            else if (f == 8)
                dLevel += dGetDimTotal26(pTruss);
        }
        else
        {
            dLevel = pDoc->dGetJoistDefaultLevel();
            if (bTrimmer)
                dLevel -= dGetDimValue14(pTruss);
        }
        pTruss->m_dEndHeight[0] = pTruss->m_dEndHeight[1] = dLevel;
        pTruss->m_bEndFollowsLine[0] = pTruss->m_bEndFollowsLine[1] = 0;
        return;
    }
    if (f != 9)
        return;
    for (short e = 0; e < 2; ++e)
    {
        auto* pOther = dynamic_cast<CRTruss*>(pTruss->m_pEndObject[e]);
        if (pOther == nullptr)
            continue;
        // The other member's end that meets this one.
        const CGPoint& p = pTruss->m_Pnt[e];
        // Both ends take the height of the other member at its end nearer to this one, and the
        // first end with a linked truss settles it.
        const short nNear = p.dDist(pOther->m_Pnt[0]) <= p.dDist(pOther->m_Pnt[1]) ? 0 : 1;
        pTruss->m_dEndHeight[0] = pTruss->m_dEndHeight[1] = pOther->m_dEndHeight[nNear];
        return;
    }
}

// An intermediate floor joist goes to the front of the truss array, where
// the joists it carries find it first; every other member is added as usual.
void vAddDrawnTruss(CKapDoc* pDoc, CRTruss* pTruss)
{
    if (pTruss->m_Type.m_nFamily == 2 && pTruss->m_Type.m_nVariant == 2)
        pDoc->pGetTrussAr()->InsertAt(0, pTruss);
    else
        pTruss->vAdd(pDoc);
}

void CRCmdTruss::vCreate(double dHeight)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CKapView* pActive = pGetActiveKapView();
    if (pDoc == nullptr || pActive == nullptr || pDoc->pGetFormats() == nullptr)
        return;
    const int nType = nGetSelectedType();
    if (nType < 0)
        return;
    CRUndesignedWarningDlg dlg(nType, m_nWarningKind);
    // A steel beam drawn without the question (the user asked not to see it
    // again) emits as the project's last answer says, the answer the box
    // would have offered; an answer given is that memory from now on.
    bool bEmit = pDoc->bGetDefaultEmitLT();
    if (m_nWarningKind != 0)
    {
        // The question is put before the undo step is stored, so a No leaves nothing to undo. The
        // vDo that follows moves nStep on from 2, and vStep2 recognises the refusal by that.
        if (dlg.DoModal() == IDNO)
        {
            nStep = 0;
            vDo();
            return;
        }
        if (m_nWarningKind == kvcmdtruss::nSteelBeamWarning)
        {
            bEmit = dlg.m_bEmitLT;
            pDoc->vSetDefaultEmitLT(bEmit);
        }
    }
    pDoc->vStoreUndoStep(nCmdID);
    // A member placed with the layout update switched off still brings the
    // model up to date; the user's switch is back when the step ends.
    CRLayoutUpdateGuard layoutUpdate;
    CMainFrame* pFrame = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
    // The former value is kept and put back at the end instead of a plain 0, so a creation that is
    // already going on is not ended by this one.
    const BYTE bWasCreating = pFrame != nullptr ? pFrame->m_bCreating : 0;
    if (pFrame != nullptr)
        pFrame->m_bCreating = 1;
    int f = 0, v = 0;
    kvcmdtruss::vTypeOf(pDoc, nType, f, v);
    // Two clicks on one spot over a roof mean a member fitted to the roof plane. Family 1 is left
    // out because it is widened about its point further down. The points must be fitted before
    // they go into aPnts.
    if (m_Pnt1.bNear2D(m_Pnt2) && f != 1 && pGetLowestRoofSurfaceAt(pDoc, m_Pnt1) != nullptr)
        vFitToRoofSurface();
    CGPointArray aPnts;
    aPnts.Add(m_Pnt1);
    aPnts.Add(m_Pnt2);
    if (f == 5 && (v == 16 || v == 18 || v == 19 || v == 20))
        vSplitBetweenTrusses(aPnts);
    const bool bSeveral = aPnts.GetSize() > 2;

    vTakeCassetteChoice(0);
    CRToolEntry* pBar = pGetToolEntry();
    CString strPrevMark;
    double dPrevLength = 0.0;
    CRTruss* pMade = nullptr;
    bool bCancelled = false;
    // The points are taken in pairs, 0 with 1 and 2 with 3, so six points make three separate
    // members with gaps between them. An unsplit line is the single pair.
    for (INT_PTR k = 0; k + 1 < aPnts.GetSize(); k += 2)
    {
        auto* pTruss = new CRTruss(pDoc, nType);
        pTruss->vSetLayer(nGetActiveFrameLayer());
        // Callers without a height pass -1.0, and the member then keeps the panel height it was
        // constructed with.
        if (dHeight >= 0.0)
        {
            pTruss->m_dPanelHeight = dHeight;
            if (f == 6)
                pTruss->vSetSpacing(dHeight);
        }
        CRDimensions* pDims = pDoc->pGetDimensions();
        if (f == 6 && !pTruss->m_strLadderGrade.IsEmpty())
            pTruss->m_Dimensions.m_bOwnValues = 0;
        else if (pDims != nullptr && pDims->nGetCount() > 0)
        {
            const int nId = pDims->nGetIdAt(0);
            pTruss->m_nLadderTimberWidth = (int)pTruss->dGetThickness();
            pTruss->m_strLadderGrade = pDims->GetName(nId);
            pTruss->m_nLadderTimberHeight = pDims->nGetDim(nId);
            if (f == 6)
                pTruss->m_Dimensions.m_bOwnValues = 0;
        }
        pDoc->pGetFormats()->vSetLastType(nCmdID, nType);
        const double dLength = aPnts[k].dDist(aPnts[k + 1]);
        CString strMark = pBar != nullptr ? pBar->strGetNumberText() : CString();
        // The first piece takes the mark from the input bar. A later one shares the mark of the
        // piece before it when their lengths agree within 0.1: pieces of 1200, 1200 and 900 give
        // one mark for the first two and the next free mark for the third.
        if (k > 0)
            strMark = std::fabs(dLength - dPrevLength) > kvcmdtruss::dSameLength ? pDoc->pGetFormats()->GetNextMark(nType)
                                                                     : strPrevMark;
        pTruss->vSetMark(strMark);
        strPrevMark = strMark;
        dPrevLength = dLength;
        CGPoint p = aPnts[k], q = aPnts[k + 1];
        // A family 1 member drawn at one point gets its own thickness as length along x: at x =
        // 1000 with a thickness of 100 it runs from 950 to 1050.
        if (f == 1 && p.bNear2D(q))
        {
            p.x -= pTruss->dGetThickness() / 2.0;
            q.x += pTruss->dGetThickness() / 2.0;
        }
        vSetLevels(pTruss);
        pTruss->vSetPnt(0, p);
        pTruss->vSetPnt(1, q);
        // Comes after both points are set, since nGetRefSide compares them with the walls.
        pTruss->m_nRefLine = nGetRefSide(pTruss);
        if (f == 2 && v == 1)
            pTruss->vSetActLTSource(bEmit ? 1 : 0);
        if (!bFinishPiece(pDoc, pTruss, bSeveral, bEmit))
        {
            // bFinishPiece has already deleted the truss when it returns false, so pTruss must not
            // be used past this point.
            bCancelled = true;
            break;
        }
        pMade = pTruss;
    }
    if (!bCancelled)
    {
        pDoc->vUpdateView();
        kvcmdtruss::vUpdateViews(pDoc, pDoc->nGetCommonInt(kvcmdtruss::nUpdateAllViewsSetting) != 0);
        if (pMade != nullptr)
            vShowNextMark(nType);
    }
    // Runs after a cancelled piece too, because the loop is left with a break: the cassette choice
    // taken above is released and m_bCreating is put back on either way.
    vReleaseCassetteChoice(0);
    if (pFrame != nullptr)
        pFrame->m_bCreating = bWasCreating;
}

bool CRCmdTruss::bFinishPiece(CKapDoc* pDoc, CRTruss* pTruss, bool bSeveral, bool /*bSteelEmit*/)
{
    // The one way out for a refused member: it leaves the document, is deleted, and the undo
    // manager goes back a step because vCreate had already stored one.
    auto bAbandon = [&]() {
        pTruss->vRemove(pDoc);
        delete pTruss;
        if (CRUndoManager* pUndo = pDoc->pGetUndoManager())
            pUndo->vStepBack();
        return false;
    };
    BYTE bCancel = 0;
    pTruss->nFindEndLink(0, &bCancel);
    // The second end is not tried once the first was cancelled, so the user is not asked again for
    // a member that is being given up.
    if (!bCancel)
        pTruss->nFindEndLink(1, &bCancel);
    if (bCancel)
        return bAbandon();
    pTruss->vLinkToTrusses(pDoc->pGetTrussAr());
    const short f = pTruss->m_Type.m_nFamily, v = pTruss->m_Type.m_nVariant;
    if (bIsTypeWithSubType(f, v) || f == 9)
        vTakeEndLevels(pTruss);
    vAskRemoveMarkFilesOfTruss(pTruss);
    // Checked after the question about old files of this mark, so a file that the user had removed
    // is not written again.
    if (pTruss->bDesignFileExists(pDoc))
        pTruss->vRewriteDesignFile(pDoc, 1, 0);
    vFixExtendedEnds(pTruss);
    vAddDrawnTruss(pDoc, pTruss);
    pDoc->bSetLevelFromSurface(pTruss);
    // The property sheet opens for a single member; for a split line it would come up once per
    // piece. Cancelling the sheet gives up the member, although it is already in the document by
    // then.
    if (s_bShowProps && !bSeveral)
    {
        if (!pTruss->bEditProperties(nullptr))
            return bAbandon();
    }
    else
    {
        CRTrussAr aAll;
        aAll.Append(*pDoc->pGetAllTrussAr());
        aAll.vUpdateSupports(0, pDoc);
    }
    pDoc->vUpdateCassettesFor(pTruss);
    // Read after the property sheet, so a level the user corrected there is the one offered for
    // the next member: vStep2 reads it back for family 9 and vSetLevels for family 10.
    if (f == 9 && v != 1)
        pDoc->pGetCommon()->vSetReal(kvcmdtruss::nLastWallPanelLevel, pTruss->m_dEndHeight[0]);
    else if (f == 10)
        pDoc->pGetCommon()->vSetReal(kvcmdtruss::nLastFloorTrussLevel, pTruss->m_dEndHeight[0]);
    pDoc->vSetModified(true);
    if (CRZqpOrder* pOrder = pDoc->pGetZqpOrder())
        pOrder->vRemoveUnused(pDoc);
    pTruss->vUpdate();
    pDoc->vUpdateModel(64);
    if (CKapView* pActive = pGetActiveKapView())
    {
        // The new member is drawn on the active view at once, since vCreate may leave that view
        // out of its update. OnPrepareDC has to be called by hand, as MFC does not do it for a
        // client DC.
        CClientDC dc(pActive);
        pActive->OnPrepareDC(&dc);
        CRDrawContext context(&dc, pActive, CRDrawContext::OUTPUT_SCREEN);
        pTruss->vDraw(&dc, &context, 0, 0);
    }
    // Set at the very end, so that a member given up on the way does not leave a pointer to a
    // deleted truss here.
    m_pCreated = pTruss;
    return true;
}
