/*
 * Asks for origin, spacing, interval and rotation in turn and writes them to the document's layout
 * grid together, once the last one is in. vNextInput puts up the input for nStep and then counts
 * nStep on, so case n of vDo reads the answer to the input put up for n - 1. The answers wait in
 * the command's own fields until vApply, so a round given up halfway leaves the grid as it was.
 * After vApply the command starts over with the origin.
 */
#include "commands/RCmdLayoutGrid.h"

#include <cmath>

#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/RLayoutGrid.h"
#include "runtime/MenuHelpers.h"
#include "views/KapView.h"
#include "views/RInputCoord.h"
#include "views/RInputSteps.h"

IMPLEMENT_DYNAMIC(CRCmdLayoutGrid, CRCommand)

BOOL CRCmdLayoutGrid::s_bShowProps = 1;

namespace kvcmdlayoutgrid
{
constexpr UINT nStepBackId = 32801;
constexpr UINT nShowPropsId = 32800;
constexpr UINT nEndCommandId = 32814;
constexpr UINT nOriginPrompt = 64783;
constexpr UINT nDistancePrompt = 62227;
constexpr UINT nIntervalPrompt = 64781;
constexpr UINT nRotationPrompt = 64784;
constexpr short nKind = 7;
} // namespace kvcmdlayoutgrid

CRCmdLayoutGrid::CRCmdLayoutGrid(UINT nId)
{
    // nStep has to be 0 before vDo runs, because case 0 is what puts up the origin input.
    nCmdID = nId;
    pShowProps = &s_bShowProps;
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandText(nId, 0, 0));
    nStep = 0;
    vDo();
}

void CRCmdLayoutGrid::vNextInput()
{
    using namespace kvcmdlayoutgrid;
    CKapView* pView = pGetActiveKapView();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pView == nullptr || pDoc == nullptr)
        return;
    const CRLayoutGrid& grid = *pDoc->pGetLayoutGrid();
    CRInput* pInput = nullptr;
    switch (nStep)
    {
    case 0: pInput = new CRInpPnt(nOriginPrompt, nKind); break;
    case 1: pInput = new CRInpClick(nDistancePrompt, nKind, grid.m_dDistanceX); break;
    case 2: pInput = new CRInpNumClick(nIntervalPrompt, nKind, grid.m_nIntervalX); break;
    case 3: pInput = new CRInpAngle(nRotationPrompt, nKind, grid.m_dRotation, ptOrigin); break;
    default: return;
    }
    CKapView::vSetInput(pView, pInput, true);
    ++nStep;
}

void CRCmdLayoutGrid::vDo()
{
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return;
    double dValue = 0.0;
    switch (nStep)
    {
    case 0:
        vNextInput();
        break;
    case 1:
        ptOrigin = ptTakePoint();
        vStartRubberBand(ptOrigin);
        vNextInput();
        break;
    case 2:
        if (auto* pStep = dynamic_cast<CRInpClick*>(pView->pInput))
        {
            // A number that can't be read leaves nStep at 2 and the spacing input in place, so the
            // next call reads it again.
            if (!bReadStepNumber(pStep, dValue))
                return;
            dSpacing = dValue;
        }
        vNextInput();
        break;
    case 3:
        if (auto* pStep = dynamic_cast<CRInpNumClick*>(pView->pInput))
        {
            if (!bReadStepNumber(pStep, dValue))
                return;
            // The interval is a whole number, so 4.6 becomes 5 and 4.4 becomes 4.
            nInterval = (int)std::lround(dValue);
        }
        vNextInput();
        break;
    case 4:
        if (!bReadStepNumber(dynamic_cast<CRInpAngle*>(pView->pInput), dValue))
            return;
        dRotation = dValue;
        vStopRubberBand();
        vApply();
        nStep = 0;
        vDo();
        break;
    default:
        break;
    }
}

void CRCmdLayoutGrid::vApply()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CRLayoutGrid& grid = *pDoc->pGetLayoutGrid();
    grid.vSetActive(true);
    grid.vSetOrigin(ptOrigin.x, ptOrigin.y);
    grid.vSetDistance(dSpacing, dSpacing);
    // An interval below 1 would leave the grid with no major lines to draw.
    grid.vSetIntervals(nInterval, nInterval);
    grid.vSetRotation(dRotation);
    pDoc->vSetModified(true);
    pDoc->UpdateAllViews(nullptr);
}

void CRCmdLayoutGrid::vOnStepBack()
{
    if (nStep <= 1)
        return;
    if (nStep == 2)
        vStopRubberBand();
    // nStep is one ahead of the input on show, so going back one input takes off two. With the
    // interval on show nStep is 3: it becomes 1, vNextInput asks for the spacing again and leaves
    // nStep at 2.
    nStep = (short)(nStep - 2);
    vNextInput();
}

void CRCmdLayoutGrid::vOnEscape()
{
    vStopRubberBand();
    // While the origin is asked for there is nothing to give up, so Escape ends the command; later
    // it goes back to the origin.
    if (nStep == 1)
    {
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->PostMessage(WM_COMMAND, kvcmdlayoutgrid::nEndCommandId);
        return;
    }
    nStep = 0;
    vDo();
}

void CRCmdLayoutGrid::vTerminate() { vStopRubberBand(); }

bool CRCmdLayoutGrid::bInUse(UINT nID)
{
    if (nID == kvcmdlayoutgrid::nStepBackId)
        return nStep >= 2;
    return nID != kvcmdlayoutgrid::nShowPropsId;
}
