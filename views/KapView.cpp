#include "views/KapView.h"

#include "core/GeomFunc.h"
#include "views/RDetail.h"
#include "views/RInput.h"

#include "app/KapApp.h"
#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "commands/RCommand.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "designlink/ViewDrawing.h"
#include "mainframe/MainFrame.h"
#include "mainframe/StatusBar.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxToolTip.h"
#include "platform/breldraw2d/BrelDraw2D.h"
#include "platform/win32/WinMisc.h"
#include "project/AppFlags.h"
#include "runtime/Profile.h"
#include "runtime/RecentActions.h"
#include "view3d/R3DView.h"
#include "views/2DDisplayCache.h"
#include "views/KapViewBackBuffer.h"
#include "views/RDrawContext.h"

#include <cmath>
#include <cstdlib>

#include <optional>
#include <set>

IMPLEMENT_DYNCREATE(CKapView, CScrollView)

BEGIN_MESSAGE_MAP(CKapView, CScrollView)
    ON_WM_CREATE()
    ON_WM_CHAR()
    ON_WM_KEYUP()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MBUTTONDOWN()
    ON_WM_MBUTTONUP()
    ON_WM_MBUTTONDBLCLK()
    ON_WM_CONTEXTMENU()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEWHEEL()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_NOTIFY_EX(TTN_GETDISPINFO, 0, OnToolTipText)
    ON_COMMAND(CKapView::ID_ZOOM_FULL, OnZoomFull)
    ON_COMMAND(CKapView::ID_SCROLL_BARS, OnScrollBars)
    ON_UPDATE_COMMAND_UI(CKapView::ID_SCROLL_BARS, OnUpdateScrollBars)
    ON_COMMAND(CKapView::ID_DRAWING_PREFERENCES, OnDrawingPreferences)
    ON_COMMAND(CKapView::ID_FILE_PRINT_CMD, OnFilePrint)
    ON_COMMAND(CKapView::ID_FILE_PRINT_DIRECT_CMD, OnFilePrint)
    ON_COMMAND(CKapView::ID_FILE_PRINT_PREVIEW_CMD, OnFilePrintPreview)
END_MESSAGE_MAP()

namespace kapview
{
// The plan view's logical area: 1.5 m by 1.5 m in tenths of a millimetre.
constexpr int AREA_SIZE = 15000;
// Index of "Cache2D" in the program's flag table.
constexpr int FLAG_CACHE_2D = 24;
// A long pass sequence shows through the back buffer in steps of this.
constexpr DWORD PROGRESS_COPY_MS = 250;

void vMarkSelection(CRSelAr* pSelection, BYTE bMark)
{
    if (pSelection == nullptr)
        return;
    for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
        if (CRObject* pObject = pSelection->pGetObject(i))
            pObject->m_bDrawSuppressed = bMark;
}

CMainFrame* pMainFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

// A replay is no new recording.
void vReplay(CKapView& view, C2DDisplayCache& cache, CRDrawContext& context)
{
    const BYTE bWasSuspended = view.bRecordSuspended;
    view.bRecordSuspended = 1;
    cache.vPlay(&context);
    view.bRecordSuspended = bWasSuspended;
}
} // namespace kapview

namespace kvview
{
// The plan views that exist: a command may outlive the plan it was started
// in, and is asked about it by address, never through it.
std::set<const CKapView*>& rOpenViews()
{
    static std::set<const CKapView*> s_views;
    return s_views;
}
} // namespace kvview

bool CKapView::bIsOpen(const CKapView* pView) { return pView != nullptr && kvview::rOpenViews().count(pView) > 0; }

CKapView::CKapView() : pSceneObject(new CBrelDraw2D)
{
    kvview::rOpenViews().insert(this);
    // Each cache its own OpenGL lists in the view's scene.
    caches[0] = new C2DDisplayCache(0);
    caches[1] = new C2DDisplayCache(3);
    selCache = new C2DDisplayCache(6);
    panCache = new C2DDisplayCache(9);
    bCache2D = CRAppFlags::pInstance()->bGet(kapview::FLAG_CACHE_2D) ? 1 : 0;
}

CKapDoc* CKapView::GetDocument() const { return DYNAMIC_DOWNCAST(CKapDoc, (CObject*)m_pDocument); }

CKapView::~CKapView()
{
    kvview::rOpenViews().erase(this);
    delete pInput;
    delete caches[0];
    delete caches[1];
    delete selCache;
    delete panCache;
    delete pSceneObject;
    for (CRViewPortWithDetail*& pPanel : apCassettePanels)
    {
        delete pPanel;
        pPanel = nullptr;
    }
}

void CKapView::vShowStatusFields()
{
    CMainFrame* pFrame = kapview::pMainFrame();
    if (pFrame == nullptr)
        return;
    if (auto* pBar = dynamic_cast<CRStatusBar*>(pFrame->GetMessageBar()))
        pBar->vApplyInfoVisible();
}

void CKapView::vCopySettingsFrom(CRBaseView* pOther)
{
    CKapView* pView = dynamic_cast<CKapView*>(pOther);
    if (pView == this || pOther == nullptr)
        return;
    // A 3D view hands over its display flags only.
    if (pView == nullptr)
    {
        if (auto* p3D = dynamic_cast<CR3DView*>(pOther); p3D != nullptr && p3D->m_pShowMode)
            showMode = *p3D->m_pShowMode;
        return;
    }
    bRecentre = pView->bRecentre;
    ptTrackOrigin = pView->ptTrackOrigin;
    bScrollRepaint = pView->bScrollRepaint;
    showMode = pView->showMode;
    transform = pView->transform;
    printTransform = pView->printTransform;
    rcExtents = pView->rcExtents;
}

void CKapView::vSetScaleY(double dScaleY)
{
    pCurTransform->dScaleY = dScaleY;
    bRecentre = 1;
}

CGRect CKapView::rcDeviceToWorld(const RECT& rc) { return transform.rcToWorld(rc); }

void CKapView::OnInitialUpdate()
{
    bRecentre = 1;
    SetScrollSizes(MM_LOMETRIC, CSize(kapview::AREA_SIZE, kapview::AREA_SIZE));
    CScrollView::OnInitialUpdate();
    vInitObjectTip();
}

void CKapView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    vResetPointBufferAndCaches();
    CScrollView::OnUpdate(pSender, lHint, pHint);
    if (transform.bScrollBars)
    {
        SetScrollSizes(MM_LOMETRIC, CSize(kapview::AREA_SIZE, kapview::AREA_SIZE),
                       CSize(kapview::AREA_SIZE / 10, kapview::AREA_SIZE / 10),
                       CSize(kapview::AREA_SIZE / 100, kapview::AREA_SIZE / 100));
        transform.vSetOffset(CPoint(kapview::AREA_SIZE / 2, kapview::AREA_SIZE / 2));
        if (bRecentre)
        {
            vResetScrollArea();
            bRecentre = 0;
        }
        return;
    }
    vFitToClient();
}

namespace kapview
{
// The client area in 0.1 mm. Only the mapping is asked, so a DC of the
// screen serves, which has the window's resolution: a DC of the window
// makes the window's picture buffer anew at each size a frame's layout
// passes through, and fills it.
CRect rcMetricClient(CWnd* pWnd)
{
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return CRect();
    dc.SetMapMode(MM_LOMETRIC);
    CRect rc;
    pWnd->GetClientRect(&rc);
    dc.DPtoLP(&rc);
    return rc;
}
} // namespace kapview

void CKapView::vFitToClient()
{
    // Without scroll bars the window shows exactly its own size, and the
    // mapping's origin sits in its middle.
    const CRect rc = kapview::rcMetricClient(this);
    if (rc.Width() == 0 || rc.Height() == 0)
        return;
    SetScaleToFitSize(CSize(rc.Width(), rc.Height()));
    // Hiding the scroll bars grows the window; its resize has fitted the
    // mapping to the larger area by now, and that fit stands.
    if (kapview::rcMetricClient(this).Size() == rc.Size())
        transform.vCentreOn(rc);
}

void CKapView::OnSize(UINT nType, int cx, int cy)
{
    CScrollView::OnSize(nType, cx, cy);
    // The fitted size is the window's own: kept from before a resize (the
    // main window maximised after a project given on the command line
    // opened) it would stretch the plan to the new window's proportions.
    if (!transform.bScrollBars && m_hWnd != nullptr && cx > 0 && cy > 0)
        vFitToClient();
    pSceneObject->ResetContext();
    vResetCaches();
}

BOOL CKapView::PreTranslateMessage(MSG* pMsg)
{
    if (dataTip.m_hWnd != nullptr && pMsg != nullptr && pMsg->hwnd == m_hWnd && pMsg->message >= WM_MOUSEFIRST &&
        pMsg->message <= WM_MBUTTONUP && pMsg->message != WM_LBUTTONDBLCLK && pMsg->message != WM_RBUTTONDBLCLK)
        dataTip.RelayEvent(pMsg);
    return CScrollView::PreTranslateMessage(pMsg);
}

BOOL CKapView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    vAddRecentCommand("v", wParam, lParam);
    return CScrollView::OnCommand(wParam, lParam);
}

BOOL CKapView::OnEraseBkgnd(CDC*)
{
    // The drawing pass paints the whole client area itself.
    return TRUE;
}

void CKapView::vResetCaches()
{
    caches[0]->vClear();
    abCacheDirty[0] = 1;
    panCache->vClear();
    bPanCacheValid = 0;
    selCache->vClear();
    bSelCacheDirty = 1;
}

void CKapView::vResetSecondCache()
{
    caches[1]->vClear();
    abCacheDirty[1] = 1;
}

void CKapView::vResetPointBufferAndCaches()
{
    pointBuffer.vReset();
    vResetCaches();
}

void CKapView::vAfterPass(bool bLast)
{
    CBackBuffer* pBuffer = m_pBackBuffer;
    if (pBuffer == nullptr)
        return;
    // Unsigned difference, so the tick counter's wrap does no harm.
    if (bLast || GetTickCount() - pBuffer->dwLastCopy > kapview::PROGRESS_COPY_MS)
        pBuffer->vCopyToWindow();
}

void CKapView::OnDraw(CDC* pDC)
{
    CKapDoc* pDoc = GetDocument();
    // A design run that keeps the roof as it is while it designs has the
    // plan wait until it ends.
    if (pDoc == nullptr || pDC == nullptr || !bIsViewDrawing())
        return;
    CKapApp* pApp = pGetKapApp();
    const bool bOpenGL = pApp != nullptr && pApp->m_bUseOpenGL2D;
    const bool bBuffered = pApp != nullptr && pApp->m_bBufferedOutput;
    // The selection draws last, highlighted; the passes leave it out.
    CRSelAr* pSelection = pDoc->pGetSelection();
    kapview::vMarkSelection(pSelection, 1);
    // The snap buffer holds exactly what the last full pass drew.
    if (abCacheDirty[nCurCache])
        vResetPointBufferAndCaches();
    C2DDisplayCache& cache = *caches[nCurCache];
    CRect rcClient;
    GetClientRect(&rcClient);
    const CRect rcDevice = rcClient;
    if (bScreenOutput && abCacheDirty[nCurCache])
        cache.vClear();
    pDC->DPtoLP(&rcClient);
    CDC* pDevice = pDC;
    CBackBuffer buffer;
    if (bScreenOutput && bBuffered && buffer.bAttach(pDC, rcDevice, rcClient))
    {
        pDevice = &buffer.memDC;
        m_pBackBuffer = &buffer;
    }
    {
        CRDrawContext context(pDevice, this, CRDrawContext::OUTPUT_SCREEN);
        pScene = nullptr;
        bool bScene = false;
        if (bScreenOutput)
        {
            if (bCache2D && bOpenGL)
            {
                const CGPoint& o = transform.ptOrigin;
                bScene = pSceneObject->InitScene(pDC, rcClient, transform.dAngle, transform.dScaleX,
                                                 CPoint(nDeviceCoordinate(o.x), nDeviceCoordinate(o.y)),
                                                 CPoint(transform.ptOffset.x, transform.ptOffset.y)) &&
                         pSceneObject->BeginScene();
                if (bScene)
                {
                    pSceneObject->SetView();
                    pSceneObject->SetBackgroundColour(RGB(255, 255, 255));
                    bSceneScreen = bScreenOutput;
                    pScene = pSceneObject;
                }
            }
            // A paint straight onto the device is no scene's, even after
            // OpenGL drawing was switched off in this view's life: members
            // would otherwise still record their fill sweeps as detail
            // sections, which a replay shows by the zoom while this paint
            // shows both sweeps, and draw the supports only a scene shows.
            if (!bScene)
                bSceneScreen = 0;
            // The scene paints the window's background; a back buffer, or a
            // window without a scene, starts white here.
            if (!bScene || pDevice != pDC)
                pDevice->FillSolidRect(&rcClient, RGB(255, 255, 255));
        }
        // Without a scene to hold display lists, the recording replays
        // through the device.
        cache.m_pScene = pScene;
        selCache->m_pScene = pScene;
        if (abCacheDirty[nCurCache])
        {
            {
                // A member's two fill sweeps draw its outline twice: on a
                // window only the second reaches the pixels.
                const CFillCoverScope fillCover;
                vDrawLayerPasses(pDevice, &context, rcClient);
            }
            if (bScreenOutput && bCache2D)
            {
                if (bOpenGL)
                    cache.vCompileGL(&context);
                // With objects selected the next pass records again.
                if (pSelection == nullptr || pSelection->GetSize() == 0)
                    abCacheDirty[nCurCache] = 0;
            }
        }
        else if (bScreenOutput)
        {
            vDrawUnrecorded(pDevice, &context, rcClient, true);
            kapview::vReplay(*this, cache, context);
            vDrawUnrecorded(pDevice, &context, rcClient, false);
            if (m_pBackBuffer != nullptr)
                m_pBackBuffer->vCopyToWindow();
        }
        if (bScreenOutput)
        {
            if (bSelCacheDirty)
            {
                selCache->vClear();
                bRecordingSel = 1;
                pDoc->vDrawSelection(pDevice, &context, 1, 0);
                bRecordingSel = 0;
                if (bCache2D)
                {
                    bSelCacheDirty = 0;
                    if (bOpenGL)
                        selCache->vCompileGL(&context);
                }
            }
            else
                kapview::vReplay(*this, *selCache, context);
            if (m_pBackBuffer != nullptr)
                m_pBackBuffer->vCopyToWindow();
        }
        m_pBackBuffer = nullptr;
        if (bScene)
        {
            pSceneObject->EndScene();
            pSceneObject->Finish();
            // The scene draws geometry only: texts and viewport contents
            // come through the device on top. The scene has reached the
            // window itself, so what follows goes there too, past a back
            // buffer already shown.
            std::optional<CRDrawContext> windowContext;
            if (pDevice != pDC)
                windowContext.emplace(pDC, this, CRDrawContext::OUTPUT_SCREEN);
            CRDrawContext& over = windowContext ? *windowContext : context;
            const BYTE bWasSuspended = bRecordSuspended;
            bRecordSuspended = 1;
            // The viewports first, as their pass comes before the texts'
            // without the scene: a viewport's scale label and its ground lie
            // over its contents.
            cache.vPlayViewports(&over);
            cache.vPlayTexts(&over);
            bRecordSuspended = bWasSuspended;
            // XOR feedback last, over the finished picture, so that drawing
            // it again takes exactly it away.
            pScene = nullptr;
            vDrawCommand(pDC, &over);
            lastPoint.vDraw(pDC, this);
        }
        cache.m_pScene = nullptr;
        selCache->m_pScene = nullptr;
        pScene = nullptr;
    }
    kapview::vMarkSelection(pSelection, 0);
}

void CKapView::vRedrawNow()
{
    CClientDC dc(this);
    OnPrepareDC(&dc);
    const BYTE bWasScreen = bScreenOutput;
    bScreenOutput = 0;
    OnDraw(&dc);
    bScreenOutput = bWasScreen;
}

void CKapView::vMeasureExtents(CGRect& rcOut)
{
    // The measure is of the model as it is now: a picture recorded before
    // the last change (a viewport just put down) is dropped, so the pass
    // fills the point buffer anew and the next paint shows the change.
    vResetPointBufferAndCaches();
    vRedrawNow();
    rcExtents = rcPointBufferExtents();
    rcOut = rcExtents;
}

void CKapView::vShowObjectTip(const CString& strText)
{
    CMainFrame* pFrame = kapview::pMainFrame();
    if (pFrame == nullptr || !pFrame->m_bToolTips)
        return;
    if (dataTip.m_hWnd == nullptr)
    {
        dataTip.vActivate(false);
        return;
    }
    CString strTip = strText;
    strTip.Replace(", ", "\n");
    if (strTip != m_strObjectTip || !dataTip.bIsActive())
    {
        dataTip.Pop();
        m_strObjectTip = strTip;
        dataTip.vActivate(true);
        dataTip.Update();
    }
}

void CKapView::vHideObjectTip()
{
    if (kapview::pMainFrame() != nullptr && dataTip.m_hWnd != nullptr)
        dataTip.vActivate(false);
}

void CKapView::vInitObjectTip()
{
    CMainFrame* pFrame = kapview::pMainFrame();
    if (pFrame == nullptr || !pFrame->m_bToolTips)
        return;
    // A tooltip made now (its creation answers 0) is ready; one that was
    // there already, or one that could not be made, is hidden.
    if (dataTip.m_hWnd == nullptr && dataTip.Create(this, TTS_ALWAYSTIP) == 0)
        return;
    dataTip.vActivate(false);
}

BOOL CKapView::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    if (m_strObjectTip.IsEmpty() || pNMHDR == nullptr)
        return FALSE;
    const bool bSet = dataTip.bSetTipText(reinterpret_cast<NMTTDISPINFO*>(pNMHDR), m_strObjectTip);
    if (pResult != nullptr)
        *pResult = 0;
    return bSet ? TRUE : FALSE;
}

CKapView* pGetActiveKapView()
{
    CMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
    CMDIChildWnd* pChild = pFrame != nullptr ? pFrame->MDIGetActive() : nullptr;
    if (pChild == nullptr)
        return nullptr;
    if (auto* pView = DYNAMIC_DOWNCAST(CKapView, pChild->GetActiveView()))
        return pView;
    // With the truss list in front the plan beside it is still the window's view.
    auto* pKapFrame = dynamic_cast<CKapChildFrame*>(pChild);
    return pKapFrame != nullptr ? dynamic_cast<CKapView*>(pKapFrame->pGetView()) : nullptr;
}
