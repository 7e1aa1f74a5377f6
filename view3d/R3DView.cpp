#include "view3d/R3DView.h"
#include "view3d/R3DMenu.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/KapApp.h"
#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "app/TestFlags.h"
#include "commands/RCmdDistance.h"
#include "core/RSelAr.h"
#include "dialogs/RElevationDlg.h"
#include "dialogs/RDrawAlt.h"
#include "dialogs/RPrefSheet.h"
#include "drawing/RShowMode.h"
#include "truss/Truss.h"
#include "mainframe/MainFrame.h"
#include "mainframe/StatusBar.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/gl/GL.h"
#include "platform/win32/WinPath.h"
#include "project/RConfirmDlg.h"
#include "project/RLightSettings.h"
#include "runtime/MenuHelpers.h"
#include "runtime/Profile.h"
#include "view3d/RAnimator.h"
#include "views/KapView.h"
#include "views/RInput.h"

IMPLEMENT_DYNCREATE(CR3DView, CGOpenGLView)

BEGIN_MESSAGE_MAP(CR3DView, CGOpenGLView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_TIMER()
    ON_WM_CONTEXTMENU()
    ON_COMMAND(32969, OnSaveImage)
    ON_COMMAND(32970, OnCopyImage)
    ON_COMMAND(57607, OnFilePrint3D)
    ON_COMMAND(57608, OnFilePrint3D)
    ON_COMMAND(32787, OnZoomFull)
    ON_COMMAND(32788, OnZoomPrevious)
    ON_COMMAND(32971, OnElevation)
    ON_COMMAND(32973, OnElevationAngle)
    ON_COMMAND(33156, OnLightSettings)
    ON_COMMAND(32987, OnSyncLayers)
    ON_COMMAND(32996, OnReloadWallTextures)
    ON_COMMAND(33159, OnReloadTextures)
    ON_COMMAND(32956, OnColourAdvice)
    ON_COMMAND(32979, OnNewBookmark)
    ON_COMMAND(33063, OnEditBookmarks)
    ON_COMMAND(32872, OnRoofSettings)
    ON_COMMAND(32874, OnDrawingOptions)
    ON_COMMAND(32875, OnDrawingOptions)
    ON_COMMAND(33073, OnAnimate)
    ON_COMMAND_RANGE(33064, 33072, OnGoToBookmark)
    ON_COMMAND(CR3DMenu::ID_TENTH_BOOKMARK, OnGoToTenthBookmark)
    ON_COMMAND(3086, OnNextBookmark)
    ON_COMMAND(3087, OnPreviousBookmark)
    ON_COMMAND(33157, OnAnimatedDay)
    ON_COMMAND(33155, OnBookmarkStep)
    ON_COMMAND(33158, OnDayStep)
    ON_COMMAND(33154, OnToggleReplay)
    ON_UPDATE_COMMAND_UI(33154, OnUpdateToggleReplay)
END_MESSAGE_MAP()

int CR3DView::s_nAnimatePause = 50;

namespace {

CRLayers* pLayersOfCurrentDoc()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->pGetLayers() : nullptr;
}

CString strIni() { return CKapApp::strGetIniPath(TRUE); }

constexpr UINT ID_COLOUR_ADVICE = 32956;
constexpr UINT IDS_DONT_SHOW_AGAIN = 64171;
// The developers' way to see the colour advice on a display with colours
// enough.
constexpr short nTestFlagColourAdvice = 10;

bool bFewColours(CWnd* pWnd)
{
    CClientDC dc(pWnd);
    return dc.GetDeviceCaps(PLANES) * dc.GetDeviceCaps(BITSPIXEL) <= 8;
}

bool bAdviceFlagSet()
{
    const CRTestFlags* pFlags = CRTestFlags::pOfWindow(AfxGetMainWnd());
    return pFlags != nullptr && pFlags->nGet(nTestFlagColourAdvice) != 0;
}

} // namespace

CR3DView::CR3DView()
    : m_pShowMode(std::make_unique<CRShowMode>()),
      m_renderer(this, nullptr, pLayersOfCurrentDoc(), nullptr)
{
    m_renderer.m_pShow = m_pShowMode.get();
    m_SnapBuffer.vReset();
    m_nHoverHighlight = iGetProfileInt("InfoSettings", "HoverHighlight2", 1, strIni());
    delete m_pContext;
    m_pContext = NewContext();
    s_nAnimatePause = iGetProfileInt("InfoSettings", "AnimatePause", 50, strIni());
}

CR3DView::~CR3DView() = default;

void CR3DView::vForwardChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_p3DInput != nullptr)
        m_p3DInput->vOnChar(nChar, nRepCnt, nFlags);
}

void CR3DView::vSet3DInput(CRInput* pInput)
{
    m_p3DInput.reset(pInput);
    m_bMeasureEnd = false;
}

CR3DView* CR3DView::pGetActive()
{
    auto* pMain = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
    auto* pFrame = pMain != nullptr ? dynamic_cast<CKapChildFrame*>(pMain->MDIGetActive()) : nullptr;
    return pFrame != nullptr ? dynamic_cast<CR3DView*>(pFrame->pGetView()) : nullptr;
}

bool CR3DView::bGetVisibleHeight(double& dHeight) const
{
    const RECT& rc = m_viewState.m_rect;
    if (rc.bottom <= rc.top || rc.right <= rc.left)
        return false;
    const double* c = m_renderer.m_adCentre;
    dHeight = m_viewState.dHeightAtDepth(rc, m_viewState.dProjectDepth(CGPoint(c[0], c[1], c[2])));
    return dHeight > 0.0;
}

void CR3DView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) { vForwardChar(nChar, nRepCnt, nFlags); }

int CR3DView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CGOpenGLView::OnCreate(lpcs) == -1)
        return -1;
    // The framework joins the document to the view only as its window is
    // made, so the layers and the frame's layer are taken here.
    if (auto* pDoc = DYNAMIC_DOWNCAST(CKapDoc, GetDocument()))
        m_renderer.m_pLayers = pDoc->pGetLayers();
    if (auto* pFrame = dynamic_cast<CKapChildFrame*>(GetParentFrame()))
        m_renderer.m_pLayerContext = reinterpret_cast<void*>((intptr_t)pFrame->m_nCurLayer);
    m_renderer.vStoreHome();
    vSaveCamera();
    if (bFewColours(this) || bAdviceFlagSet())
        PostMessage(WM_COMMAND, ID_COLOUR_ADVICE);
    return 0;
}

void CR3DView::OnColourAdvice()
{
    CRInfoDialog dlg("InfoDlg", "Colors", this);
    dlg.vSetMessage(CString("The 3D-picture demands at least 65000 colours (16-bits) to look good.\n\n"
                            "Go to the properties for the screen and increase the number of colours."));
    dlg.vSetCaptions(IDS_DONT_SHOW_AGAIN, 0);
    dlg.DoModal();
}

void CR3DView::vDropCachedLists()
{
    if (bMakeCurrent())
        m_renderer.vInvalidateLists();
    else
        m_renderer.vForgetLists();
}

void CR3DView::OnDestroy()
{
    // The lists and the context go now: the separate window's last frame
    // ends before.
    vJoinRenderThread();
    if (m_nTimer != 0)
        KillTimer(m_nTimer);
    m_nTimer = 0;
    vDropCachedLists();
    CGOpenGLView::OnDestroy();
}

// The bitmap's lists went with its context: the window's next frame records
// its own again, and with them the edges it snaps to, also where the model
// changed before the print while the window drew nothing.
void CR3DView::vAfterBitmapRender() { m_renderer.vForgetLists(); }

BOOL CR3DView::SetupContext(CGOpenGLContext* pContext)
{
    CGOpenGLView::SetupContext(pContext);
    // Display lists belong to the context that compiled them: a bitmap's
    // new context has none of the window's, so the scene is built afresh.
    if (pContext != nullptr && pContext->m_bBitmap)
        m_renderer.vInvalidateLists();
    // The context is current here (the window's or a bitmap's), so the
    // textures are made in it without switching to the window's own.
    m_renderer.vLoadTextures();
    m_renderer.vReloadWallTextures();
    if (auto* pFrame = dynamic_cast<CKapChildFrame*>(GetParentFrame()))
        m_renderer.m_pLayerContext = reinterpret_cast<void*>((intptr_t)pFrame->m_nCurLayer);
    m_renderer.vSetupGLState(pContext != nullptr && pContext->m_bBitmap);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    return TRUE;
}

void CR3DView::vInitFrameState() { m_renderer.vSetDefaultMaterial(); }

BOOL CR3DView::vSetPerspective(double dAspect)
{
    if (!m_renderer.bIsOrthographic() && m_nZoomed != 0) {
        // Anchored at the top-left corner of the picture.
        glTranslated(-1.0, 1.0, 0.0);
        glScaled(m_zoom.m_dScale, m_zoom.m_dScale, 1.0);
        glTranslated(1.0, -1.0, 0.0);
        glTranslated(-2.0 * m_zoom.m_dOffsetX, 2.0 * m_zoom.m_dOffsetY, 0.0);
    }
    m_renderer.vApplyProjection(dAspect);
    return TRUE;
}

BOOL CR3DView::vSetModelView()
{
    m_renderer.vApplyModelOffset();
    return TRUE;
}

void CR3DView::vSetFrameOptions(CKapChildFrame* pOptions) { m_renderer.m_pFrameOptions = pOptions; }

void CR3DView::vRenderInto(CRRenderer* pRenderer, int nScene) const
{
    if (pRenderer == nullptr)
        return;
    pRenderer->m_pFrameOptions = m_renderer.m_pFrameOptions;
    pRenderer->vRender(nScene);
}

void CR3DView::vCopySettingsFrom(CRBaseView* pOther)
{
    // Only a plan view hands its display flags over.
    if (auto* pPlan = dynamic_cast<CKapView*>(pOther))
        *m_pShowMode = pPlan->showMode;
}

void CR3DView::vShowStatusFields()
{
    CMainFrame* pFrame = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
    if (pFrame == nullptr)
        return;
    if (auto* pBar = dynamic_cast<CRStatusBar*>(pFrame->GetMessageBar()))
        pBar->vApplyInfoVisible3D();
}

void CR3DView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // The lists, the hover list and the extents change under a running frame
    // of the separate window otherwise.
    vJoinRenderThread();
    vDropCachedLists();
    vDeleteHoverList();
    m_renderer.vComputeExtents(DYNAMIC_DOWNCAST(CKapDoc, GetDocument()));
    CGOpenGLView::OnUpdate(pSender, lHint, pHint);
}

BOOL CR3DView::bRenderScene(CGOpenGLContext* pContext)
{
    const bool bFullAnimation = iGetProfileInt("InfoSettings", "FullAnimation", 1, strIni()) != 0;
    m_bFastDraw = m_nMode != nModeIdle && m_nMode != nModeBand && !bFullAnimation;
    if (!m_renderer.bCanDraw())
        return FALSE;
    m_renderer.vApplyCamera();
    if (m_bReplay) {
        vReplaySceneFile();
        return TRUE;
    }
    CRect rcClient;
    vGetFrameClientRect(&rcClient);
    m_viewState.vCapture(rcClient);
    const int nMode = m_bFastDraw ? CRRenderer::nModeReduced : CRRenderer::nModeFull;
    // Faces are only drawn, and so only recorded, when the lists are rebuilt.
    const bool bRecording = !m_renderer.bHasCachedList(nMode);
    if (bRecording) {
        vResetChordFaces(&m_ChordFaces);
        // The edges of the old faces would snap to where nothing is now. A
        // print or a saved picture draws off screen, where no edge is
        // registered: the window's snap points stay for its next frame,
        // which replays its lists and registers nothing either.
        if (pContext == nullptr || !pContext->m_bBitmap)
            m_SnapBuffer.vReset();
        vChordFacesRecord(&m_ChordFaces);
    }
    glPushName(0xFFFFFFFFu);
    m_renderer.vDrawModel(nMode, m_nSelecting != 0);
    m_renderer.vDrawSelection(nMode, m_nSelecting != 0);
    glPopName();
    if (bRecording)
        vChordFacesRecord(nullptr);
    vDrawSnapCross();
    vDrawMeasuringLine();
    if (m_nSelecting == 0) {
        vDrawHover();
        // Last, so that the frame being dragged shows over the model and
        // not only where the background is.
        vDrawBand();
    }
    return TRUE;
}

namespace {
// Blue lines seen through whatever lies in front: the snapped point's cross
// and the distance command's measuring line.
void vDrawMarkLines(const CGPoint* aPoints, int nPoints)
{
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glColor3ub(0, 0, 255);
    glBegin(GL_LINES);
    for (int i = 0; i < nPoints; ++i)
        glVertex3d(aPoints[i].x, aPoints[i].y, aPoints[i].z);
    glEnd();
    glPopAttrib();
}
} // namespace

void CR3DView::vDrawSnapCross()
{
    if (!m_bSnapped)
        return;
    const CGPoint& p = m_ptSnapped;
    const CGPoint aCross[4] = {CGPoint(p.x - 100.0, p.y, p.z), CGPoint(p.x + 100.0, p.y, p.z),
                               CGPoint(p.x, p.y, p.z - 100.0), CGPoint(p.x, p.y, p.z + 100.0)};
    vDrawMarkLines(aCross, 4);
}

void CR3DView::vDrawMeasuringLine()
{
    auto* pDistance = dynamic_cast<CRCmdDistance3D*>(pCurrent3DCommand());
    if (pDistance == nullptr || pDistance->nStep != 2 || !m_bMeasureEnd)
        return;
    const CGPoint aLine[2] = {pDistance->ptFirst, m_ptMeasureEnd};
    vDrawMarkLines(aLine, 2);
}

void CR3DView::vDrawBand()
{
    if (m_pBand == nullptr)
        return;
    CRect rc;
    vGetFrameClientRect(&rc);
    if (rc.Width() <= 0 || rc.Height() <= 0)
        return;
    // In window pixels, over everything.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0.0, rc.Width(), rc.Height(), 0.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor3d(0.0, 0.0, 0.0);
    glBegin(GL_LINE_LOOP);
    glVertex2i(m_pBand->left, m_pBand->top);
    glVertex2i(m_pBand->right, m_pBand->top);
    glVertex2i(m_pBand->right, m_pBand->bottom);
    glVertex2i(m_pBand->left, m_pBand->bottom);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

CObject* CR3DView::pPickObject(int x, int y)
{
    CGOpenGLHitAr aHits;
    if (!bSelect(x, y, x + 1, y + 1, aHits))
        return nullptr;
    const CGOpenGLHit* pBest = nullptr;
    for (const CGOpenGLHit& hit : aHits)
        if (hit.m_aNames.size() == 1 && (pBest == nullptr || hit.m_dMinDepth < pBest->m_dMinDepth))
            pBest = &hit;
    return pBest != nullptr ? static_cast<CObject*>(pGLObjectOfName(pBest->m_aNames[0])) : nullptr;
}

void CR3DView::vClickSelect(int x, int y)
{
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, GetDocument());
    const CKapApp* pApp = pGetKapApp();
    if (pDoc == nullptr || pDoc->pGetSelection() == nullptr)
        return;
    CRChord* pPart = nullptr;
    CObject* pObject = pPickTruss(x, y, pPart);
    if (pObject == nullptr && (pApp == nullptr || pApp->m_n3DSelectionMode != 2))
        pObject = pPickObject(x, y);
    if (pObject == nullptr)
        return;
    CRSelAr* pSelection = pDoc->pGetSelection();
    INT_PTR nAt = -1;
    for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
        if (pSelection->GetAt(i) == pObject)
            nAt = i;
    if (nAt >= 0)
        pSelection->RemoveAt(nAt);
    else
        pSelection->Add(pObject);
    vDropCachedLists();
    Invalidate();
    pDoc->vRefresh3DViewPorts();
    pDoc->UpdateAllViews(this);
}

void CR3DView::vClearSelection()
{
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, GetDocument());
    if (pDoc == nullptr || pDoc->pGetSelection() == nullptr)
        return;
    CRSelAr* pSelection = pDoc->pGetSelection();
    const CKapApp* pApp = pGetKapApp();
    if (pApp != nullptr && pApp->m_n3DSelectionMode == 2) {
        for (INT_PTR i = pSelection->GetSize() - 1; i >= 0; --i)
            if (pSelection->GetAt(i) != nullptr && pSelection->GetAt(i)->IsKindOf(CRuntimeClass::FromName("CRTruss")))
                pSelection->RemoveAt(i);
    } else
        pSelection->RemoveAll();
    pDoc->vRefresh3DViewPorts();
}

CString CR3DView::strGetSceneFile() const
{
    CDocument* pDoc = GetDocument();
    CString strPath = pDoc != nullptr ? pDoc->GetPathName() : CString();
    const int nSlash = strPath.ReverseFind('\\');
    const int nDot = strPath.ReverseFind('.');
    if (nDot > nSlash)
        strPath = strPath.Left(nDot);
    return strPath + ".kqe";
}

void CR3DView::vReplaySceneFile()
{
    CStdioFile file;
    if (!file.Open(strGetSceneFile(), CFile::modeRead | CFile::typeText))
        return;
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    static const char* const s_apszSections[] = {"$WALL", "$TRUSS", "$TIMBER", "$PLANE", "$PLATE", "$SUPPORT", "$BRACE"};
    int nSection = -1;
    CString strLine;
    while (file.ReadString(strLine)) {
        std::istringstream in(std::string((LPCTSTR)strLine));
        std::string strFirst;
        in >> strFirst;
        if (strFirst.empty())
            continue;
        if (strFirst[0] == '$') {
            nSection = -1;
            for (int i = 0; i < 7; ++i)
                if (CString(strFirst.c_str()).CompareNoCase(s_apszSections[i]) == 0)
                    nSection = i;
            continue;
        }
        if (nSection < 0 || CString(strFirst.c_str()).CompareNoCase("Poly") != 0)
            continue;
        std::string strJoined, strItem;
        while (in >> strItem)
            strJoined += strItem;
        std::vector<std::string> aItems;
        std::stringstream split(strJoined);
        while (std::getline(split, strItem, ','))
            aItems.push_back(strItem);
        if (aItems.size() > 1)
            aItems.erase(aItems.begin(), aItems.begin() + 2);
        if (aItems.empty() || aItems.size() % 3 != 0)
            continue;
        // Planes and braces are read but not drawn.
        if (nSection == 3 || nSection == 6)
            continue;
        glDisable(GL_CULL_FACE);
        glBegin(GL_POLYGON);
        for (size_t i = 0; i + 2 < aItems.size(); i += 3)
            glVertex3d(atof(aItems[i].c_str()), atof(aItems[i + 1].c_str()), atof(aItems[i + 2].c_str()));
        glEnd();
        glEnable(GL_CULL_FACE);
    }
    glDisable(GL_LIGHT0);
    glDisable(GL_LIGHTING);
}

void CR3DView::OnToggleReplay()
{
    m_bReplay = !m_bReplay;
    OnUpdate(nullptr, 0, nullptr);
}

void CR3DView::OnUpdateToggleReplay(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bReplay ? 1 : 0); }

void CR3DView::OnRoofSettings()
{
    // The item is the 3D window's own: the main menu has no text for it.
    CRPrefSheet sheet(strGetCommandText(32872, 0, 339), CRPrefSheet::MODE_3D_VIEW);
    if (sheet.nDoModalEx() != IDOK)
        return;
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->vSetModified(false);
}

void CR3DView::OnDrawingOptions()
{
    CRDrawAlt sheet(strGetCommandText(32874, 0, 0), m_pShowMode.get());
    sheet.m_nMode = CRDrawAlt::nMode3D;
    bEditDrawingOptions(sheet);
}

bool bEditDrawingOptions3D(CR3DView* pView, CRDrawAlt& sheet, CRShowMode* pShowMode, CRCommon* pCommon)
{
    if (pShowMode == nullptr || pCommon == nullptr)
        return false;
    CRShow3DPage& page = sheet.m_page3D;
    const double dTolerance = pCommon->dGetReal(29);
    const short nLevel = pShowMode->nGetFlag(37);
    page.m_dZTolerance = dTolerance;
    page.m_nLevel = nLevel;
    page.m_nAnimatePause = CR3DView::s_nAnimatePause;
    if (pView != nullptr)
        page.m_bHighlight = pView->m_nHoverHighlight;
    // The light page is the sheet's third group: it writes the light
    // straight into the program's light record.
    const CRLightSettings* pLight = pGetLightSettings();
    const CRLightSettings lightBefore = *pLight;
    if (sheet.DoModal() != IDOK)
        return false;
    pCommon->vSetReal(29, page.m_dZTolerance);
    pShowMode->vSetFlag(37, page.m_nLevel);
    CR3DView::s_nAnimatePause = page.m_nAnimatePause;
    bWriteProfileInt("InfoSettings", "AnimatePause", CR3DView::s_nAnimatePause, strIni());
    if (pView != nullptr)
        pView->m_nHoverHighlight = page.m_bHighlight;
    // The cassette page tells its clicks by a flag of its own and its
    // display flags by the page's: either is a change of the 3D view.
    const bool bCassetteChanged = sheet.m_pageTralvek.m_bChanged || sheet.m_pageTralvek.m_bTralvekChanged;
    return page.m_bChanged || sheet.m_pageTexture.m_bChanged || bCassetteChanged || !(*pLight == lightBefore) ||
           page.m_nLevel != nLevel || std::fabs(page.m_dZTolerance - dTolerance) >= 0.01;
}

bool CR3DView::bEditDrawingOptions(CRDrawAlt& sheet)
{
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, GetDocument());
    if (pDoc == nullptr)
        return false;
    if (!bEditDrawingOptions3D(this, sheet, m_pShowMode.get(), pDoc->pGetCommon()))
        return false;
    if (bMakeCurrent())
        m_renderer.vLoadTextureSet(m_renderer.strGetTextureFolder());
    pDoc->vSetModified(false);
    vDropCachedLists();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return true;
}

void CR3DView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    // The information pane has its own shown or hidden state for 3D windows.
    auto* pMain = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
    if (bActivate && pMain != nullptr && pMain->m_wndStatusBar.GetSafeHwnd() != nullptr)
        pMain->m_wndStatusBar.vApplyInfoVisible3D();
    CGOpenGLView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CR3DView::OnLightSettings()
{
    // The choice is the whole program's, so a confirmed change is kept for
    // the next start.
    if (CRLightSettings* pLight = pGetLightSettings())
    {
        const CRLightSettings before = *pLight;
        pLight->vEdit();
        if (!(*pLight == before))
            pLight->vSave();
    }
    vDropCachedLists();
    OnUpdate(nullptr, 0, nullptr);
}

void CR3DView::OnSyncLayers()
{
    // The lists belong to the context, which the separate window's drawing
    // thread may hold: its frame ends first.
    vJoinRenderThread();
    vDropCachedLists();
    if (auto* pFrame = dynamic_cast<CKapChildFrame*>(GetParentFrame()))
        m_renderer.m_pLayerContext = reinterpret_cast<void*>((intptr_t)pFrame->m_nCurLayer);
}

void CR3DView::OnReloadWallTextures()
{
    if (bMakeCurrent())
        m_renderer.vReloadWallTextures();
    OnSyncLayers();
}

void CR3DView::OnReloadTextures()
{
    if (!bMakeCurrent())
        return;
    m_renderer.vLoadTextureSet(m_renderer.strGetTextureFolder());
    m_renderer.vInvalidateLists();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}
