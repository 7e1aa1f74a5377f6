/*
 * Keeps the truss list, the plan view and the current layer of a project window in step with its
 * document. The list sits in column 0 of a splitter and the view in column 1; both are looked up
 * from the splitter on each use, so calls that come before it exists mostly do nothing.
 * bCreateSplitter must succeed before the list width can be read or changed. A new layer, from the
 * sheet or the toolbar, is stored in m_nCurLayer first, then the model, the view and the list are
 * refreshed in that order.
 */
#include "app/KapChildFrame.h"

#include "app/DpiScale.h"
#include "app/KapDoc.h"
#include "core/RBaseView.h"
#include "core/RSelAr.h"
#include "drawing/RShowMode.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxView.h"
#include "project/RLayerDlg.h"
#include "project/RLayerToolbar.h"
#include "project/SettingsResolver.h"
#include "trussedit/RListForm.h"
#include "truss/Truss.h"
#include "views/KapView.h"
#include "views/RInput.h"

namespace kvchildframe
{
enum : short
{
    SECTION_STATUS = 3,
    KEY_SPLITTER = 37,
};
// ID_VIEW_REFRESH_CACHES is sent to the view as a command, while ID_LAYER_DIALOG only labels the
// undo step of the layer sheet.
enum
{
    ID_VIEW_REFRESH_CACHES = 32987,
    ID_LAYER_DIALOG = 32983,
    SHOW_ALL_LAYERS = 26,
    STAGE_LAYERS = 64,
    DEFAULT_LIST_WIDTH = 100,
};

// The view hears the refresh command and shows its new state at once.
void vRefreshView(CWnd* pView)
{
    if (pView == nullptr || pView->m_hWnd == nullptr)
        return;
    // SendMessage returns only when the view has handled the command, so the repaint forced below
    // already uses the refreshed state.
    pView->SendMessage(WM_COMMAND, ID_VIEW_REFRESH_CACHES);
    pView->Invalidate();
    pView->UpdateWindow();
}
} // namespace kvchildframe

// Searches the main window's control bars by runtime type. The result is null when the main window
// is no frame or has no such bar, so callers must test it.
CRLayerToolbar* CKapChildFrame::pFindLayerToolbar()
{
    auto* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (pMain == nullptr)
        return nullptr;
    for (CControlBar* pBar : pMain->m_listControlBars)
        if (auto* pToolbar = dynamic_cast<CRLayerToolbar*>(pBar))
            return pToolbar;
    return nullptr;
}

CKapChildFrame::CKapChildFrame() = default;

CKapChildFrame::~CKapChildFrame() = default;

CRListForm* CKapChildFrame::pGetListForm()
{
    return m_wndSplitter.m_hWnd != nullptr ? dynamic_cast<CRListForm*>(m_wndSplitter.GetPane(0, 0)) : nullptr;
}

bool CKapChildFrame::bShowFlag(int n)
{
    CRShowMode* pMode = pGetShowMode();
    return pMode != nullptr && pMode->uGetFlag(n) != 0;
}

short CKapChildFrame::nGetShowFlag(int n)
{
    CRShowMode* pMode = pGetShowMode();
    return pMode != nullptr ? pMode->nGetFlag(n) : 0;
}

void CKapChildFrame::vSetShowFlag(int n, short nValue)
{
    if (CRShowMode* pMode = pGetShowMode())
        pMode->vSetFlag(n, nValue);
}

CWnd* CKapChildFrame::pGetView()
{
    return m_wndSplitter.m_hWnd != nullptr ? m_wndSplitter.GetPane(0, 1) : nullptr;
}

void CKapChildFrame::vUpdateList(const CObArray& aObjects)
{
    if (CRListForm* pList = pGetListForm())
        pList->vSetSelection(aObjects);
}

// Objects other than trusses, and null, fail the cast and are ignored.
void CKapChildFrame::vShowInList(CRObject* pObject)
{
    CRListForm* pList = pGetListForm();
    if (auto* pTruss = dynamic_cast<CRTruss*>(pObject); pList != nullptr && pTruss != nullptr)
        pList->vShowTruss(pTruss);
}

void CKapChildFrame::vSetListState(const CString& strMark, int nState)
{
    if (CRListForm* pList = pGetListForm())
        pList->vRefreshTrussState(strMark, nState);
}

// Ownership of pInput passes to this call: a step that is not accepted is deleted here, so the
// caller must not use the pointer afterwards.
void CKapChildFrame::vSetInput(CRInput* pInput)
{
    // A frame without a plan view has no step to hand it to.
    if (!CKapView::vSetInput(DYNAMIC_DOWNCAST(CKapView, pGetActiveView()), pInput, true))
        delete pInput;
}

int CKapChildFrame::nListColumnWidth() const
{
    if (m_wndSplitter.m_hWnd == nullptr)
        return 0;
    int cxCur = 0, cxMin = 0;
    m_wndSplitter.GetColumnInfo(0, cxCur, cxMin);
    return cxCur;
}

// Needs an existing splitter, which the callers here test first. The minimum is read only to be
// handed back unchanged, and the new width shows only after RecalcLayout.
void CKapChildFrame::vSetListColumn(int nWidth)
{
    int cxCur = 0, cxMin = 0;
    m_wndSplitter.GetColumnInfo(0, cxCur, cxMin);
    m_wndSplitter.SetColumnInfo(0, nWidth, cxMin);
    m_wndSplitter.RecalcLayout();
}

bool CKapChildFrame::bIsListShown() const
{
    if (m_wndSplitter.m_hWnd == nullptr)
        return false;
    int cxCur = 0, cxMin = 0;
    m_wndSplitter.GetColumnInfo(0, cxCur, cxMin);
    // A column narrower than its minimum counts as hidden. The second test covers a minimum of 0,
    // where a width of 0 would pass the first.
    return cxCur >= cxMin && cxCur > 0;
}

void CKapChildFrame::vStoreSplitterLayout()
{
    const bool bFrame = m_wndSplitter.m_hWnd != nullptr;
    double dWidth = bFrame ? nListColumnWidth() : kvchildframe::DEFAULT_LIST_WIDTH;
    const double dScale = dGetDpiScale();
    // The width is stored independent of the screen's scale: 300 pixels at a scale of 1.5 are
    // saved as 200.
    if (dScale != 0)
        dWidth /= dScale;
    vSetSetting(kvchildframe::SECTION_STATUS, kvchildframe::KEY_SPLITTER, int(dWidth));
}

void CKapChildFrame::vShowList(bool bHide)
{
    if (m_wndSplitter.m_hWnd == nullptr)
        return;
    const int nBefore = nListColumnWidth();
    int nWidth = 0;
    if (!bHide)
    {
        nWidth = nBefore;
        if (nWidth == 0)
            nWidth = m_nListWidth != 0 ? m_nListWidth : kvchildframe::DEFAULT_LIST_WIDTH;
        nWidth = nScaleByDpi(nWidth);
    }
    vSetListColumn(nWidth);
    // Only a real change is remembered; hiding a list that is already hidden would otherwise
    // overwrite the remembered width with 0.
    if (nListColumnWidth() != nBefore)
        m_nListWidth = nBefore;
}

void CKapChildFrame::vToggleList()
{
    if (m_wndSplitter.m_hWnd == nullptr)
        return;
    int cxCur = 0, cxMin = 0;
    m_wndSplitter.GetColumnInfo(0, cxCur, cxMin);
    int nWidth = 0;
    if (cxCur < cxMin || cxCur == 0)
    {
        // A width never remembered (or lost) must not leave the list stuck
        // hidden: it comes back at the default width.
        const int nRemembered = (m_nListWidth < cxCur || m_nListWidth <= 0) ? kvchildframe::DEFAULT_LIST_WIDTH
                                                                              : m_nListWidth;
        nWidth = nScaleByDpi(nRemembered);
    }
    vSetListColumn(nWidth);
    // The width before the toggle is kept: hiding a list 240 wide stores 240 for the next toggle,
    // and showing it again stores 0 until it is next hidden.
    m_nListWidth = cxCur;
}

void CKapChildFrame::vCheckDpiChange(CWnd* pFrameWnd, unsigned int nNewDpi)
{
    // A layout DPI of 0 means there is no earlier value to scale from, and it would be the divisor
    // below.
    if (m_nLayoutDpi == 0 || nNewDpi == m_nLayoutDpi || m_wndSplitter.m_hWnd == nullptr)
        return;
    (void)pFrameWnd;
    // The main window's bars are drawn for its DPI too: a project window
    // moved to another screen may be the first to hear of the change.
    if (auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        pMain->vRefreshToolbarImages();
    // Multiplying first keeps the precision, in 64 bits so the product cannot overflow: 200 pixels
    // going from 96 to 144 DPI become 300.
    const int nWidth = int((long long)nListColumnWidth() * nNewDpi / m_nLayoutDpi);
    vSetListColumn(nWidth);
    // Without this, a second notice of the same DPI would scale the column again.
    m_nLayoutDpi = nNewDpi;
}

BOOL CKapChildFrame::bCreateSplitter(CCreateContext* pContext, CRuntimeClass* pViewClass)
{
    // This class is no window itself; the cast reaches the framework frame that the concrete class
    // also derives from, and fails where there is none.
    auto* pFrame = dynamic_cast<CFrameWnd*>(this);
    if (pFrame == nullptr || pFrame->m_hWnd == nullptr)
        return FALSE;
    if (!m_wndSplitter.CreateStatic(pFrame, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return FALSE;
    CKapChildFrame* pCurrent =
        pContext != nullptr ? dynamic_cast<CKapChildFrame*>(pContext->m_pCurrentFrame) : nullptr;
    // A window opened from another project window starts on that window's layer.
    if (pCurrent != nullptr)
        m_nCurLayer = pCurrent->m_nCurLayer;

    if (!m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CRListForm), CSize(100, 100), pContext)
        || !m_wndSplitter.CreateView(0, 1, pViewClass, CSize(100, 100), pContext))
        return FALSE;
    auto* pList = dynamic_cast<CRListForm*>(m_wndSplitter.GetPane(0, 0));
    CWnd* pView = m_wndSplitter.GetPane(0, 1);
    if (pList == nullptr || pView == nullptr || !pView->IsKindOf(pViewClass))
        return FALSE;
    pList->m_hFrameWnd = pFrame->m_hWnd;

    // Display settings are copied only when the context names a new view class and both views
    // derive from CRBaseView.
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr && pCurrent != nullptr)
    {
        auto* pNewBase = dynamic_cast<CRBaseView*>(pView);
        auto* pOldBase = dynamic_cast<CRBaseView*>(pCurrent->pGetView());
        if (pNewBase != nullptr && pOldBase != nullptr)
            pNewBase->vCopySettingsFrom(pOldBase);
    }
    if (auto* pActive = dynamic_cast<CView*>(pView))
        pFrame->SetActiveView(pActive);
    return TRUE;
}

// The layer takes 32 bits in the archive. It is read even without a frame, so that whatever
// follows is read from the right position.
void CKapChildFrame::vSerializeLayer(CKapChildFrame* pFrame, CArchive& ar)
{
    if (ar.IsStoring())
    {
        const int32_t nLayer = pFrame != nullptr ? pFrame->m_nCurLayer : 0;
        ar << nLayer;
        return;
    }
    int32_t nLayer = 0;
    ar >> nLayer;
    if (pFrame != nullptr)
        pFrame->m_nCurLayer = nLayer;
}

void CKapChildFrame::vLayerDialog(int nStartPage)
{
    auto* pDoc = dynamic_cast<CKapDoc*>(pGetDocument());
    if (pDoc == nullptr)
        return;
    CRLayerDlg dlg(pDoc, pDoc->pGetLayers());
    dlg.m_nCurrentLayer = m_nCurLayer;
    dlg.m_bShowAll = bShowFlag(kvchildframe::SHOW_ALL_LAYERS) ? TRUE : FALSE;
    if (nStartPage >= 0)
        dlg.vSetStartPage(short(nStartPage));
    // The undo step is taken before the sheet opens, so it holds the state before any edit; Cancel
    // discards it.
    pDoc->vStoreUndoStep(kvchildframe::ID_LAYER_DIALOG);
    if (dlg.DoModal() != IDOK)
    {
        pDoc->vDiscardUndoStep();
        return;
    }
    m_nCurLayer = dlg.m_nCurrentLayer;
    if (CRLayerToolbar* pToolbar = pFindLayerToolbar())
    {
        // The toolbar is filled before the selection is made, since the chosen layer may be one
        // the sheet has just added.
        pToolbar->vFillLayers(pDoc->pGetLayers());
        pToolbar->vSelectLayer(m_nCurLayer);
    }
    vSetShowFlag(kvchildframe::SHOW_ALL_LAYERS, dlg.m_bShowAll ? 1 : 0);
    pDoc->vUpdateModel(kvchildframe::STAGE_LAYERS);
    kvchildframe::vRefreshView(pGetView());
    // The sheet has updated every view; the area the zoom commands and
    // exports use follows the layers now shown.
    pDoc->vUpdateView();
    pDoc->vSetModified(false);
    if (CRListForm* pList = pGetListForm())
    {
        // The selection is set again after the refresh, so that the list matches the document's
        // selection.
        pList->vRefresh(pDoc);
        pList->vSetSelection(*pDoc->pGetSelection());
    }
    // The print details and saved 3D views keep layer tables of their own:
    // a layer gone from the project leaves them too, and where it was their
    // current layer, the one this window works on takes its place.
    pDoc->vApplyLayerChoice(m_nCurLayer);
}

void CKapChildFrame::vOnLayerChosen(int nLayer)
{
    // The layer is kept even when no document is found and the rest is skipped.
    m_nCurLayer = nLayer;
    auto* pDoc = dynamic_cast<CKapDoc*>(pGetDocument());
    if (pDoc == nullptr)
        return;
    // Caches are reset before the model update and the redraw, so neither works from what was
    // cached for the previous layer.
    if (auto* pView = dynamic_cast<CKapView*>(pGetActiveView()))
        pView->vResetCaches();
    pDoc->vUpdateModel(kvchildframe::STAGE_LAYERS);
    pDoc->UpdateAllViews(nullptr);
    kvchildframe::vRefreshView(pGetView());
    if (CRListForm* pList = pGetListForm())
    {
        pList->vRefresh(pDoc);
        pList->vSetSelection(*pDoc->pGetSelection());
    }
    vInvalidate();
}
