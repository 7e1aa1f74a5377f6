// The 3D view's bookmarks and animations: making, updating and recalling
// bookmarks, and the fly-through and day animations built on them.

#include "view3d/R3DView.h"

#include "commands/REditBookmarkDlg.h"

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "commands/RBookmark.h"
#include "core/RSelAr.h"
#include "drawing/RShowMode.h"
#include "mainframe/MainFrame.h"
#include "project/RLayers.h"
#include "project/RLightSettings.h"
#include "view3d/RAnimator.h"

#include <algorithm>
#include <memory>

namespace kv3dbookmarks {

// The two periods are in milliseconds. Bookmark number n, counted from 0, has command
// ID_GOTO_FIRST + n, so 33064 recalls the first.
enum
{
    IDS_BOOKMARK_STATUS = 64661,
    ID_GOTO_FIRST = 33064,
    TIMER_BOOKMARK_STEP_MS = 10,
    TIMER_DAY_STEP_MS = 300,
};

// Gives null when the view's document is no CKapDoc, so callers test the result before using it.
CKapDoc* pDocOf(const CR3DView* pView) { return DYNAMIC_DOWNCAST(CKapDoc, pView->GetDocument()); }

CKapChildFrame* pFrameOf(CR3DView* pView) { return dynamic_cast<CKapChildFrame*>(pView->GetParentFrame()); }

} // namespace kv3dbookmarks

using namespace kv3dbookmarks;

// The caller owns the result: OnNewBookmark hands it to the array, while vUpdateBookmark frees its
// copy on return. With a null pArray no name is made up.
CRBookmark* CR3DView::pNewBookmark(CRBookmarkAr* pArray)
{
    auto* pBookmark = new CRBookmark;
    m_renderer.vStoreCamera(pBookmark);
    pBookmark->m_showMode = *m_pShowMode;
    CKapDoc* pDoc = pDocOf(this);
    if (pDoc != nullptr && pDoc->pGetLayers() != nullptr)
        pBookmark->m_layers = *pDoc->pGetLayers();
    if (CKapChildFrame* pFrame = pFrameOf(this))
        pBookmark->m_nCurrentLayer = pFrame->m_nCurLayer;
    if (pDoc != nullptr && pDoc->pGetSelection() != nullptr)
        pBookmark->vStoreSelection(*pDoc->pGetSelection());
    if (pArray != nullptr)
        pBookmark->m_strName = strNewBookmarkName(*pArray);
    return pBookmark;
}

// Takes a fresh bookmark of the present view and copies it field by field into the stored object,
// whose address therefore stays valid. A field newly added to CRBookmark has to be copied here
// too, or updating will leave its old value.
void CR3DView::vUpdateBookmark(int nIndex)
{
    m_nBookmark = (short)nIndex;
    CKapDoc* pDoc = pDocOf(this);
    CRBookmarkAr* pArray = pDoc != nullptr ? pDoc->pGetBookmarkAr() : nullptr;
    if (pArray == nullptr || nIndex < 0 || nIndex >= pArray->GetSize())
        return;
    // The bookmark keeps its place and its name: viewports and the edit
    // dialog may hold it.
    CRBookmark* pBookmark = pArray->pGetBookmark(nIndex);
    std::unique_ptr<CRBookmark> pNew(pNewBookmark(nullptr));
    pNew->m_strName = pBookmark->m_strName;
    std::copy(pNew->m_adViewPoint, pNew->m_adViewPoint + 3, pBookmark->m_adViewPoint);
    std::copy(pNew->m_adShift, pNew->m_adShift + 3, pBookmark->m_adShift);
    pBookmark->m_dTilt = pNew->m_dTilt;
    pBookmark->m_dTurn = pNew->m_dTurn;
    pBookmark->m_dZoom = pNew->m_dZoom;
    pBookmark->m_bOrthographic = pNew->m_bOrthographic;
    pBookmark->m_showMode = pNew->m_showMode;
    pBookmark->m_layers = pNew->m_layers;
    pBookmark->m_nCurrentLayer = pNew->m_nCurrentLayer;
    pBookmark->m_aTrussNumbers.Copy(pNew->m_aTrussNumbers);
    // Show mode and layers have just been copied in, so the bookmark is marked as holding both
    // even if it held neither before.
    pBookmark->m_bHasShowMode = true;
    pBookmark->m_bHasLayers = true;
}

void CR3DView::vGoToBookmarkIndex(int nIndex, bool bAnimate, bool bQuiet)
{
    m_nBookmark = (short)nIndex;
    CKapDoc* pDoc = pDocOf(this);
    CRBookmarkAr* pArray = pDoc != nullptr ? pDoc->pGetBookmarkAr() : nullptr;
    if (pArray != nullptr && nIndex >= 0 && nIndex < pArray->GetSize())
        vGoToBookmark(pArray->pGetBookmark(nIndex), bAnimate, bQuiet);
}

// Restores selection, show mode and layers first and the camera last. Only the camera part differs
// with bAnimate; bQuiet merely keeps the name out of the status bar.
void CR3DView::vGoToBookmark(CRBookmark* pBookmark, bool bAnimate, bool bQuiet)
{
    if (pBookmark == nullptr)
        return;
    CKapDoc* pDoc = pDocOf(this);
    const bool bOrthoChanges = pBookmark->m_bOrthographic != m_renderer.bIsOrthographic();
    CRSelAr* pSelection = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    // Counted before the selection is cleared: going from 3 selected to none must still refresh
    // the list and the drawing, and the count afterwards alone would not show that.
    const INT_PTR nSelectedBefore = pSelection != nullptr ? pSelection->GetSize() : 0;

    vClearSelection();
    pBookmark->vRestoreSelection(pDoc);

    CKapChildFrame* pFrame = pFrameOf(this);
    // Starts as the frame's current layer, or 0 without a frame, and is written back only when
    // bApplyLayers reports a change.
    int nLayerSet = pFrame != nullptr ? pFrame->m_nCurLayer : 0;
    const bool bShowChanged = pBookmark->bApplyShowMode(*m_pShowMode);
    bool bLayersChanged = false;
    if (pDoc != nullptr && pDoc->pGetLayers() != nullptr)
        bLayersChanged = pBookmark->bApplyLayers(*pDoc->pGetLayers(), nLayerSet);
    if (bLayersChanged) {
        if (pFrame != nullptr)
            pFrame->m_nCurLayer = nLayerSet;
        // The pointer-sized field carries the layer number itself, not an address, so it must not
        // be dereferenced.
        m_renderer.m_pLayerContext = reinterpret_cast<void*>((intptr_t)nLayerSet);
    }
    if (bShowChanged || bLayersChanged)
        vDropCachedLists();
    const INT_PTR nSelectedNow = pSelection != nullptr ? pSelection->GetSize() : 0;
    if (nSelectedBefore > 0 || nSelectedNow > 0) {
        vDropCachedLists();
        if (pFrame != nullptr && pSelection != nullptr)
            pFrame->vUpdateList(*pSelection);
    }

    // A switch between orthographic and perspective is made at once, whatever bAnimate says, and
    // needs the projection rebuilt. Otherwise the present camera is saved before the move starts
    // from it.
    if (bOrthoChanges) {
        m_renderer.vSetCamera(pBookmark);
        if (bMakeCurrent())
            vUpdateProjection();
    } else {
        vSaveCamera();
        const double adTarget[3] = {pBookmark->m_adShift[0], pBookmark->m_adShift[1], pBookmark->m_adShift[2]};
        const double adAngles[3] = {pBookmark->m_adViewPoint[0], pBookmark->m_adViewPoint[1],
                                    pBookmark->m_adViewPoint[2]};
        vMoveCamera(bAnimate ? s_nAnimatePause : -1, adTarget, adAngles, pBookmark->m_dTilt, pBookmark->m_dTurn,
                    pBookmark->m_dZoom);
    }
    Invalidate();
    if (bQuiet)
        return;
    auto* pMain = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
    if (pMain != nullptr && pMain->m_wndStatusBar.GetSafeHwnd() != nullptr) {
        CString strFormat, strText;
        strFormat.LoadString(IDS_BOOKMARK_STATUS);
        strText.Format(strFormat, (LPCTSTR)pBookmark->m_strName);
        pMain->m_wndStatusBar.SetPaneText(0, strText);
    }
}

// Stepping past either end wraps round: with 5 bookmarks, 4 + 1 = 5 becomes 0, and 0 - 1 = -1
// becomes 4. A longer step is not carried over, so 4 + 3 also gives 0.
void CR3DView::vNextBookmark(int nStep)
{
    CKapDoc* pDoc = pDocOf(this);
    const int nCount = pDoc != nullptr ? (int)pDoc->pGetBookmarkAr()->GetSize() : 0;
    int nIndex = m_nBookmark + nStep;
    if (nStep > 0 && nIndex >= nCount)
        nIndex = 0;
    if (nStep < 0 && nIndex < 0)
        nIndex = nCount - 1;
    vGoToBookmarkIndex(nIndex, true, false);
}

void CR3DView::OnNewBookmark()
{
    CKapDoc* pDoc = pDocOf(this);
    if (pDoc == nullptr)
        return;
    // The name is chosen before Add runs, thus against an array that does not yet hold the new
    // bookmark.
    pDoc->pGetBookmarkAr()->Add(pNewBookmark(pDoc->pGetBookmarkAr()));
}

// 33064 + 9 = 33073, which OnGoToBookmark turns back into index 9.
void CR3DView::OnGoToTenthBookmark() { OnGoToBookmark(ID_GOTO_FIRST + 9); }

void CR3DView::OnGoToBookmark(UINT nId)
{
    vGoToBookmarkIndex((int)nId - ID_GOTO_FIRST, true, false);
    if (m_pAnimator != nullptr && m_nTimer == 0)
        vStartTimer(nTimerAnimation, TIMER_BOOKMARK_STEP_MS);
}

// Takes ownership of pAnimator and deletes the one before it; null just ends the animation. The
// first step is made here, and the step handlers start the timer for those that follow.
void CR3DView::vStartAnimation(CRAnimator* pAnimator)
{
    m_pAnimator.reset(pAnimator);
    if (m_pAnimator != nullptr)
        m_pAnimator->vStep();
}

// Leaves a running timer alone; the step handlers test m_pAnimator before they start another.
void CR3DView::vStopAnimation() { m_pAnimator.reset(); }

BOOL CR3DView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Must come before the base class dispatches the command: afterwards it would delete an
    // animator that the command itself had just started.
    vStopAnimation();
    return CGOpenGLView::OnCommand(wParam, lParam);
}

void CR3DView::OnAnimate()
{
    CKapDoc* pDoc = pDocOf(this);
    const int nCount = pDoc != nullptr ? (int)pDoc->pGetBookmarkAr()->GetSize() : 0;
    vStartAnimation(new CRAnimator(nCount, m_nBookmark));
}

void CR3DView::OnAnimatedDay() { vStartAnimation(new CRDayAnimator); }

// The handler has no parameters, so the bookmark index is taken from the wParam of the message
// being handled.
void CR3DView::OnBookmarkStep()
{
    const MSG* pMsg = GetCurrentMessage();
    vGoToBookmarkIndex(pMsg != nullptr ? nAnimationStepOf(pMsg->wParam) : 0, true, false);
    // The view keeps one timer number in m_nTimer, so the animation timer starts only when no
    // other is running.
    if (m_pAnimator != nullptr && m_nTimer == 0)
        vStartTimer(nTimerAnimation, TIMER_BOOKMARK_STEP_MS);
}

// The step number serves directly as the compass angle of the light; the camera stays where it is
// and the view is only repainted.
void CR3DView::OnDayStep()
{
    const MSG* pMsg = GetCurrentMessage();
    if (pMsg != nullptr)
        pGetLightSettings()->m_fCompassAngle = (float)nAnimationStepOf(pMsg->wParam);
    Invalidate();
    if (m_pAnimator != nullptr && m_nTimer == 0)
        vStartTimer(nTimerAnimation, TIMER_DAY_STEP_MS);
}

void CR3DView::OnEditBookmarks()
{
    CKapDoc* pDoc = pDocOf(this);
    if (pDoc == nullptr)
        return;
    CREditBookmarkDlg dlg(pDoc, this, this);
    dlg.DoModal();
}
