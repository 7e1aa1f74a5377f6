/*
 * Measures between the point where the mouse button goes down and the point where it comes up, and
 * writes the result to the status bar. Both commands run in a cycle: step 0 sets the pick input,
 * step 1 waits for the press, step 2 for the release, and then a new pick input leads back to step
 * 1. The plan command also changes the document's pick mode during a drag, so each way out of a
 * drag has to pass through vRestorePickMode. The 3D command works on its view's own input and
 * changes no pick mode.
 */
#include "commands/RCmdDistance.h"

#include <cmath>

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdSel.h"
#include "commands/RCmdSteps.h"
#include "core/GeomFunc.h"
#include "core/RPointBuffer.h"
#include "drawing/RPickMode.h"
#include "mainframe/MainFrame.h"
#include "mainframe/StatusBar.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxWin.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RInput.h"
#include "views/RInputSteps.h"
#include "view3d/R3DView.h"

IMPLEMENT_DYNAMIC(CRCmdDistance, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdDistance3D, CRCommand)

namespace kvcmddistance
{
constexpr UINT ID_PROMPT_FROM = 62320;
constexpr UINT ID_PROMPT_DROP = 62321;
constexpr UINT ID_TEXT_PLAN = 62948;
constexpr UINT ID_TEXT_POINT = 62949;
constexpr UINT ID_TEXT_SPATIAL = 62950;
constexpr UINT ID_TEXT_3D = 2345;
constexpr int MARK_SIZE = 10;
// Heights closer than this are one level.
constexpr double dLevelTolerance = 0.1;

CString strLoad(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}
} // namespace kvcmddistance

CRCmdDistance::CRCmdDistance(UINT nID)
{
    nCmdID = nID;
    bSnapAids = 0;
    vShowCommandText(nID, 0);
    nStep = 0;
    vDo();
}

// The point comes back unchanged when there is no view or nothing to snap to; ptResult is set
// again in that case because the failed call had it as its output.
CGPoint CRCmdDistance::ptSnapped(const CGPoint& pt)
{
    CKapView* pView = pGetActiveKapView();
    CGPoint ptResult = pt;
    if (pView != nullptr && !pView->pointBuffer.nSnapPnt(pt, ptResult))
        ptResult = pt;
    return ptResult;
}

// The flag makes repeated calls harmless: the end of a measurement, Escape and vTerminate all call
// this, and just the first call after a press puts the saved values back.
void CRCmdDistance::vRestorePickMode()
{
    if (!bPickModeChanged)
        return;
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->pGetPickMode()->vSet(nSavedPickSetting, nSavedRangePercent, nSavedPickMode);
    bPickModeChanged = 0;
}

// For a point at pixel (200,150) the circle fills the box from (190,140) to (210,160), whatever
// the zoom. The hollow brush keeps the drawing inside the circle visible, and the caller's brush
// is put back afterwards.
void CRCmdDistance::vDrawMarker(CDC* pDC, const CGPoint& pt)
{
    CKapView* pView = pGetActiveKapView();
    if (pDC == nullptr || pView == nullptr)
        return;
    const POINT p = pView->ptToDevice(pt);
    const int r = kvcmddistance::MARK_SIZE;
    CGdiObject* pOldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
    pDC->Ellipse(p.x - r, p.y - r, p.x + r, p.y + r);
    if (pOldBrush != nullptr)
        pDC->SelectObject(pOldBrush->GetSafeHandle());
    pDC->MoveTo(p.x - r, p.y);
    pDC->LineTo(p.x + r, p.y);
    pDC->MoveTo(p.x, p.y - r);
    pDC->LineTo(p.x, p.y + r);
}

void CRCmdDistance::vDrawLine(CDC* pDC)
{
    CKapView* pView = pGetActiveKapView();
    if (pDC == nullptr || pView == nullptr)
        return;
    const POINT a = pView->ptToDevice(ptFirst);
    const POINT b = pView->ptToDevice(ptSecond);
    pDC->MoveTo(a.x, a.y);
    pDC->LineTo(b.x, b.y);
}

// Picks one of three texts: the coordinates when both points are the same, plan distances when the
// heights differ by less than 0.1, otherwise plan and spatial values together. The arguments must
// agree in order and type with the placeholders of the loaded format strings.
CString CRCmdDistance::strMeasurement() const
{
    using namespace kvcmddistance;
    CString strText;
    if (!ptSecond.bNotEqual(ptFirst))
    {
        strText.Format(strLoad(ID_TEXT_POINT), ptFirst.x, ptFirst.y, ptFirst.z);
        return strText;
    }
    double dx = 0.0;
    double dy = 0.0;
    const double dL = dDistXYAbs(ptFirst, ptSecond, dx, dy);
    const double dA = dStepDirection(ptFirst, ptSecond);
    const double dz = ptSecond.z - ptFirst.z;
    if (std::fabs(dz) < dLevelTolerance)
    {
        strText.Format(strLoad(ID_TEXT_PLAN), dx, dy, dL, dA);
        return strText;
    }
    // A plan length of 4000 and a rise of 3000 give atan(0.75), about 36.9 degrees, and a spatial
    // length of 5000. Straight up or down the division is avoided and the slope is 90 or -90. The
    // height is printed without its sign, so the slope alone tells up from down.
    const double dSlope = dL > 0.0 ? std::atan(dz / dL) * 180.0 / 3.14159265358979323846 : (dz > 0.0 ? 90.0 : -90.0);
    const double dL3d = ptFirst.dDist3D(ptSecond);
    strText.Format(strLoad(ID_TEXT_SPATIAL), dx, dy, dL, dA, std::fabs(dz), dL3d, dSlope);
    return strText;
}

// Called for the press as well as the release; bButtonDown tells which one it is, and ptSecond
// holds the cursor point until the press makes it the first point.
void CRCmdDistance::vDo()
{
    using namespace kvcmddistance;
    if (nStep == 0)
    {
        vGiveStep(new CRInpSel(ID_PROMPT_FROM));
        nStep = 1;
        return;
    }
    auto* pStep = dynamic_cast<CRInpSel*>(pCurrentStep());
    if (pStep == nullptr)
        return;
    bButtonDown = pStep->bPressed;
    ptSecond = pStep->ptCur;
    if (nStep == 1)
    {
        if (!bButtonDown)
            return;
        if (CKapDoc* pDoc = pGetActiveDoc())
        {
            CRPickMode* pPick = pDoc->pGetPickMode();
            // The user's settings are saved before the change, and two of the three are passed
            // back as they were; the pick mode alone becomes 1.
            pPick->vGet(nSavedPickSetting, nSavedRangePercent, nSavedPickMode);
            pPick->vSet(nSavedPickSetting, nSavedRangePercent, 1);
            bPickModeChanged = 1;
        }
        ptFirst = ptSnapped(ptSecond);
        vStartRubberBand(ptFirst);
        {
            CREraseDC dc(FALSE);
            vDrawMarker(&dc, ptFirst);
        }
        if (CRToolEntry* pBar = pGetToolEntry())
            pBar->vSetPrompt(strLoad(ID_PROMPT_DROP));
        nStep = 2;
        return;
    }
    if (nStep != 2)
        return;
    // The band is taken away before the lasting line is drawn in its place.
    vStopRubberBand();
    if (bButtonDown)
        return;
    ptSecond = ptSnapped(ptSecond);
    const CString strText = strMeasurement();
    if (ptSecond.bNotEqual(ptFirst) && pGetActiveKapView() != nullptr)
    {
        {
            CREraseDC dc(FALSE);
            vDrawLine(&dc);
        }
        CKapDC dc(FALSE);
        vDrawMarker(&dc, ptSecond);
    }
    vSetStatusPaneText(0, strText);
    // Has to happen before the next press: that press saves the current mode, and would otherwise
    // keep the temporary 1 as the user's own setting.
    vRestorePickMode();
    vGiveStep(new CRInpSel(ID_PROMPT_FROM));
    nStep = 1;
}

// Works at two levels: during a drag it drops that measurement and waits for a new press,
// otherwise it ends the command. The views are updated at the end because the lines and circles
// were drawn straight to the screen and are not part of the document.
void CRCmdDistance::vOnEscape()
{
    vStopRubberBand();
    if (bButtonDown)
    {
        // Only the measurement being dragged is given up.
        if (pGetActiveKapView() != nullptr)
        {
            CREraseDC dc(FALSE);
            vDrawMarker(&dc, ptFirst);
        }
        bButtonDown = 0;
        vRestorePickMode();
        vGiveStep(new CRInpSel(kvcmddistance::ID_PROMPT_FROM));
        nStep = 1;
        return;
    }
    vRestorePickMode();
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->UpdateAllViews(nullptr);
    vPostToMain(ID_COMMAND_END);
}

// The pick mode is restored here too, for a command that ends in the middle of a drag without
// Escape.
void CRCmdDistance::vTerminate()
{
    if (bRubberBand)
        vStopRubberBand();
    vRestorePickMode();
    if (auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        pMain->m_wndStatusBar.vSetResetFlag();
    if (CRToolEntry* pBar = pGetToolEntry())
        pBar->vRestorePrompt();
}

bool CRCmdDistance::bInUse(UINT nID) { return nID == ID_COMMAND_ESCAPE; }

// ---------------------------------------------------------------------------

CRCmdDistance3D::CRCmdDistance3D(UINT nID)
{
    nCmdID = nID;
    vShowCommandText(nID, 0);
    nStep = 0;
    vDo();
}

// The differences are shown without sign: from (0,0,0) to (3000,-4000,0) the values are 3000,
// 4000, 0 and the distance 5000.
CString CRCmdDistance3D::strMeasurement() const
{
    using namespace kvcmddistance;
    const double dx = std::fabs(ptSecond.x - ptFirst.x);
    const double dy = std::fabs(ptSecond.y - ptFirst.y);
    const double dz = std::fabs(ptSecond.z - ptFirst.z);
    CString strText;
    if (ptSecond.bNotEqual(ptFirst))
        strText.Format(strLoad(ID_TEXT_3D), dx, dy, dz, ptFirst.dDist3D(ptSecond));
    return strText;
}

void CRCmdDistance3D::vDo()
{
    using namespace kvcmddistance;
    CR3DView* pView = CR3DView::pGetActive();
    if (pView == nullptr)
        return;
    if (nStep == 0)
    {
        pView->vSet3DInput(new CRInpSel3D(ID_PROMPT_FROM));
        nStep = 1;
        return;
    }
    auto* pStep = dynamic_cast<CRInpSel3D*>(pView->pGet3DInput());
    if (pStep == nullptr)
        return;
    bButtonDown = pStep->bDown;
    if (nStep == 1)
    {
        // Taken on each call, pressed or not, so the point that counts is the one current at the
        // press.
        ptFirst = pStep->ptCur;
        if (!bButtonDown)
            return;
        vSetStatusPaneText(0, strLoad(ID_PROMPT_DROP));
        nStep = 2;
        return;
    }
    if (nStep != 2)
        return;
    ptSecond = pStep->ptCur;
    if (bButtonDown)
        return;
    // A click without a drag gives an empty text, which also clears the prompt set at the press.
    vSetStatusPaneText(0, strMeasurement());
    pView->vSet3DInput(new CRInpSel3D(ID_PROMPT_FROM));
    nStep = 1;
}

void CRCmdDistance3D::vTerminate()
{
    CR3DView* pView = m_p3DView != nullptr ? m_p3DView : CR3DView::pGetActive();
    // The input is removed just when it is this kind of pick step, so an input of another kind set
    // in the meantime stays. After Escape there is none left and nothing happens.
    if (pView != nullptr && dynamic_cast<CRInpSel3D*>(pView->pGet3DInput()) != nullptr)
        pView->vSet3DInput(nullptr);
}

void CRCmdDistance3D::vOnEscape()
{
    if (CR3DView* pView = m_p3DView != nullptr ? m_p3DView : CR3DView::pGetActive())
    {
        pView->vSet3DInput(nullptr);
        pView->Invalidate();
    }
    vPostToMain(ID_COMMAND_END);
}
