// The OpenGL view base: a frame drawn into the window, picking through the
// selection buffer, the parse of an overflowed buffer, an off-screen render
// into a DIB, and both ways of putting the view on paper, read back from
// the PDF file the printer wrote.
#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "app/KapMDIChildFrame.h"
#include "mainframe/3DPopupFrame.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxClipboard.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxPrint.h"
#include "platform/afx/ui/AfxPrintDlg.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinPath.h"
#include "platform/gl/GL.h"
#include "platform/gl/WGL.h"
#include "view3d/OpenGLView.h"
#include "view3d/RRenderer.h"

#include "view3d/tests/ViewFrameSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace kv_openglviewtest {


// Two overlapping squares in front of the eye: a red one (name 1) and a
// nearer blue one (name 2) covering the middle of the picture.
class CTwoSquaresView : public CGOpenGLView
{
    DECLARE_DYNCREATE(CTwoSquaresView)
public:
    BOOL bRenderScene(CGOpenGLContext*) override
    {
        const int nDrawing = ++m_nDrawing;
        m_nMostAtOnce = std::max(m_nMostAtOnce.load(), nDrawing);
        if (m_nSceneMilliseconds > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(m_nSceneMilliseconds));
        vGetFrameClientRect(&m_rcDrawn);
        --m_nDrawing;
        ++m_nScenes;
        ++m_nFinished;
        m_pSceneDoc = pGetActiveDoc();
        glInitNames();
        glPushName(0);
        vSquare(1, 0.0, 1.0, 0.0, 0.0);
        vSquare(2, 0.5, 0.0, 0.0, 1.0);
        glPopName();
        return TRUE;
    }
    BOOL bConfirmMemory(int nMegabytes) override
    {
        m_nAskedMegabytes = nMegabytes;
        return !m_bRefuseMemory;
    }
    int m_nScenes = 0;
    // Scenes drawn to their end, read while a render thread may draw.
    std::atomic<int> m_nFinished {0};
    CKapDoc* m_pSceneDoc = nullptr;
    // How long a scene takes, and how many were drawn at the same time.
    int m_nSceneMilliseconds = 0;
    std::atomic<int> m_nDrawing {0};
    std::atomic<int> m_nMostAtOnce {0};
    bool m_bRefuseMemory = false;
    int m_nAskedMegabytes = -1;
    // The area the last scene was drawn into, as the scene's end saw it.
    RECT m_rcDrawn {0, 0, 0, 0};

private:
    static void vSquare(GLuint nName, double z, double r, double g, double b)
    {
        glLoadName(nName);
        glColor3d(r, g, b);
        glBegin(GL_QUADS);
        glVertex3d(-0.5, -0.5, z);
        glVertex3d(0.5, -0.5, z);
        glVertex3d(0.5, 0.5, z);
        glVertex3d(-0.5, 0.5, z);
        glEnd();
    }
};
IMPLEMENT_DYNCREATE(CTwoSquaresView, CGOpenGLView)

// The separate 3D window around the two squares instead of the project,
// without its toolbar.
class CTwoSquaresWindow : public C3DPopupFrame
{
public:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override
    {
        return CFrameWnd::OnCreateClient(lpcs, pContext);
    }
    afx_msg int OnCreate(LPCREATESTRUCT lpcs) { return CFrameWnd::OnCreate(lpcs); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTwoSquaresWindow, C3DPopupFrame)
    ON_WM_CREATE()
END_MESSAGE_MAP()

class OpenGLView : public ::testing::Test
{
protected:
    CMainFrame* m_pMain = nullptr;
    CKapDoc* m_pDoc = nullptr;
    CTwoSquaresView* m_pView = nullptr;

    void SetUp() override
    {
        m_pView = DYNAMIC_DOWNCAST(CTwoSquaresView, pOpenViewFrame(RUNTIME_CLASS(CTwoSquaresView), m_pMain, m_pDoc));
        ASSERT_NE(m_pView, nullptr);
        ASSERT_NE(m_pView->pGetContext()->m_hRC, nullptr);
    }
    void TearDown() override
    {
        AfxGetApp()->m_pMainWnd = nullptr;
        m_pMain->DestroyWindow();
        AfxPumpPendingMessages();
    }
    CPoint ptCentre() const
    {
        CRect rc;
        m_pView->GetClientRect(&rc);
        return rc.CenterPoint();
    }
};

TEST_F(OpenGLView, AFrameDrawsTheSceneIntoTheWindow)
{
    m_pView->OnUpdate(nullptr, 0, nullptr);
    EXPECT_GT(m_pView->m_nScenes, 0);
    CClientDC dc(m_pView);
    const CPoint pt = ptCentre();
    // The base clears to black and tests depth: the nearer blue square wins.
    EXPECT_EQ(dc.GetPixel(pt.x, pt.y), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(2, 2), RGB(0, 0, 0));
}

TEST_F(OpenGLView, AFrameDrawnOnAWorkerThreadSeesItsDocument)
{
    auto* pOptions = dynamic_cast<CKapChildFrame*>(m_pView->GetParentFrame());
    ASSERT_NE(pOptions, nullptr);
    wglMakeCurrent(nullptr, nullptr);
    CKapDoc other;
    const int nBefore = m_pView->m_nScenes;
    std::thread worker([&] { CGOpenGLView::vDrawFrame(m_pView, m_pView->pGetContext(), pOptions, &other, true); });
    worker.join();
    EXPECT_EQ(m_pView->m_nScenes, nBefore + 1);
    EXPECT_EQ(m_pView->m_pSceneDoc, &other);
    // The worker gave the context back: the UI thread can take it again.
    EXPECT_TRUE(m_pView->bMakeCurrent());
    // Nothing is drawn without options.
    CGOpenGLView::vDrawFrame(m_pView, m_pView->pGetContext(), nullptr, m_pDoc, false);
    EXPECT_EQ(m_pView->m_nScenes, nBefore + 1);
    EXPECT_EQ(pCurrent3DView(), nullptr);
}

TEST_F(OpenGLView, APickReturnsEveryObjectUnderTheCursorInBufferOrder)
{
    CGOpenGLHitAr aHits;
    const CPoint pt = ptCentre();
    ASSERT_TRUE(m_pView->bSelect(pt.x, pt.y, pt.x + 1, pt.y + 1, aHits));
    ASSERT_EQ((INT_PTR)aHits.size(), 2);
    EXPECT_EQ(aHits[0].m_aNames, std::vector<UINT>{1});
    EXPECT_EQ(aHits[1].m_aNames, std::vector<UINT>{2});
    EXPECT_LT(aHits[1].m_dMinDepth, aHits[0].m_dMinDepth);
    EXPECT_EQ(m_pView->m_nSelecting, 0);

    EXPECT_FALSE(m_pView->bSelect(1, 1, 2, 2, aHits));
    EXPECT_EQ((INT_PTR)aHits.size(), 0);
}

TEST_F(OpenGLView, AWindowWithoutSizeKeepsItsViewportAndProjection)
{
    ASSERT_TRUE(m_pView->bMakeCurrent());
    GLint aBefore[4] = {}, aAfter[4] = {};
    glGetIntegerv(GL_VIEWPORT, aBefore);
    m_pView->OnSize(SIZE_RESTORED, 0, 120);
    glGetIntegerv(GL_VIEWPORT, aAfter);
    EXPECT_EQ(std::vector<GLint>(aBefore, aBefore + 4), std::vector<GLint>(aAfter, aAfter + 4));
}

TEST_F(OpenGLView, TheSceneRendersOffScreenIntoADibSection)
{
    CBitmap bitmap;
    ASSERT_TRUE(m_pView->bCreateDIB(bitmap, 40, 30, 24, nullptr));
    DIBSECTION ds {};
    ASSERT_NE(bitmap.GetObject(sizeof(ds), &ds), 0);
    EXPECT_EQ(ds.dsBmih.biSizeImage, 30u * 120u);
    ASSERT_TRUE(m_pView->bRenderToBitmap(bitmap, nullptr));
    const BYTE* pCentre = static_cast<const BYTE*>(ds.dsBm.bmBits) + 15 * ds.dsBm.bmWidthBytes + 20 * 3;
    EXPECT_EQ(pCentre[0], 255); // blue, in BGR order
    EXPECT_EQ(pCentre[2], 0);
    // The window's context is current again afterwards.
    EXPECT_EQ(wglGetCurrentContext(), m_pView->pGetContext()->m_hRC);
}

TEST_F(OpenGLView, AStandardViewFitsTheModelIntoTheWindow)
{
    CRRenderer renderer;
    renderer.m_extent.vConsider(CGPoint(0, 0, 0));
    renderer.m_extent.vConsider(CGPoint(2000, 500, 0));
    renderer.m_dModelSize = 2000.0;
    CRect rc;
    m_pView->GetClientRect(&rc);
    double w = 0, h = 0;
    CRRenderer::vGetViewHalfSize((double)rc.Width() / rc.Height(), w, h);
    double adTarget[3], adAngles[3], dZoom = 0;
    // Flat in z: the front view fits by its width alone.
    renderer.vGetStandardView(m_pView, 32957, adTarget, adAngles, dZoom);
    EXPECT_DOUBLE_EQ(dZoom, 0.9 * w);
    EXPECT_EQ(adAngles[0], -90.0);
    renderer.vGetStandardView(m_pView, 32972, adTarget, adAngles, dZoom);
    EXPECT_DOUBLE_EQ(dZoom, 0.9 * std::min(w / 1.0, h / 0.25));
}

TEST_F(OpenGLView, ACameraAnimationPaintsEveryStep)
{
    CRRenderer renderer;
    const double adTarget[3] = {0, 0, 0}, adAngles[3] = {290, 0, 180};
    const int nBefore = m_pView->m_nScenes;
    renderer.vAnimateCamera(m_pView, 0, adTarget, adAngles, 0, 0, 1);
    EXPECT_EQ(m_pView->m_nScenes - nBefore, 5);
    EXPECT_EQ(renderer.dAzimuth, 180.0);
}

// A page of a printed file as poppler draws it, in colour.
struct CPagePicture
{
    int nWidth = 0, nHeight = 0;
    std::vector<unsigned char> aRGB;
    bool bBlank() const
    {
        return std::all_of(aRGB.begin(), aRGB.end(), [](unsigned char c) { return c > 235; });
    }
    // The smallest rectangle holding every pixel of a colour; empty when
    // there is none.
    template <class Pick> CRect rcOf(Pick pick) const
    {
        CRect rc(nWidth, nHeight, 0, 0);
        for (int y = 0; y < nHeight; ++y)
            for (int x = 0; x < nWidth; ++x) {
                const unsigned char* p = &aRGB[(size_t(y) * nWidth + x) * 3];
                if (pick(p[0], p[1], p[2])) {
                    rc.left = std::min<LONG>(rc.left, x);
                    rc.top = std::min<LONG>(rc.top, y);
                    rc.right = std::max<LONG>(rc.right, x + 1);
                    rc.bottom = std::max<LONG>(rc.bottom, y + 1);
                }
            }
        return rc.IsRectEmpty() ? CRect() : rc;
    }
};

bool bDark(int r, int g, int b) { return r < 60 && g < 60 && b < 60; }
bool bBlue(int r, int g, int b) { return b > 180 && r < 80 && g < 80; }
bool bInked(int r, int g, int b) { return r < 200 || g < 200 || b < 200; }

// The printer's resolution in the tests and the one the pages are read
// back at.
constexpr int nPrinterDpi = 150;
constexpr int nPictureDpi = 30;

class OpenGLViewPrint : public OpenGLView
{
protected:
    std::filesystem::path m_dir;
    int m_nPageW = 0, m_nPageH = 0, m_nOffX = 0, m_nOffY = 0;

    void SetUp() override
    {
        OpenGLView::SetUp();
        char tmpl[] = "/tmp/kvglprintXXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        m_dir = tmpl;
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        m_pView->OnUpdate(nullptr, 0, nullptr);
    }
    void TearDown() override
    {
        for (const std::string& str : CKvTestDriver::Unexpected())
            ADD_FAILURE() << str;
        CKvTestDriver::Reset();
        CKvTestDriver::Uninstall();
        CGOpenGLView::s_fMarginTop = CGOpenGLView::s_fMarginBottom = CGOpenGLView::s_fMarginLeft =
            CGOpenGLView::s_fMarginRight = 0.75f;
        std::filesystem::remove_all(m_dir);
        OpenGLView::TearDown();
    }
    // One job on the PDF printer the way the framework runs it: begin, a page
    // per render-again flag, end. False when the job did not end whole.
    bool bPrint(const char* pszFile, const std::vector<BOOL>& aRenderAgain, bool bPreview = false,
                const std::function<void()>& fnAfterBegin = {})
    {
        DEVMODE dm;
        KvDefaultDevMode(&dm);
        dm.dmPrintQuality = nPrinterDpi;
        dm.dmFields |= DM_PRINTQUALITY;
        const std::string strOut = KvToProgramPath((m_dir / pszFile).c_str());
        CDC dc;
        if (!dc.Attach(CreateDC(nullptr, KV_PDF_PRINTER_NAME, strOut.c_str(), &dm)))
            return false;
        m_nPageW = dc.GetDeviceCaps(HORZRES);
        m_nPageH = dc.GetDeviceCaps(VERTRES);
        m_nOffX = dc.GetDeviceCaps(PHYSICALOFFSETX);
        m_nOffY = dc.GetDeviceCaps(PHYSICALOFFSETY);
        bool bWhole = dc.StartDoc("3D") > 0;
        CPrintInfo info;
        info.m_bPreview = bPreview;
        // The print dialog hands on the chosen printer's device mode.
        HGLOBAL hMode = GlobalAlloc(GMEM_MOVEABLE, sizeof(DEVMODE));
        std::memcpy(GlobalLock(hMode), &dm, sizeof(DEVMODE));
        GlobalUnlock(hMode);
        info.m_pPD->m_pd.hDevMode = hMode;
        m_pView->OnBeginPrinting(&dc, &info);
        if (fnAfterBegin)
            fnAfterBegin();
        for (BOOL bAgain : aRenderAgain) {
            bWhole = bWhole && dc.StartPage() > 0;
            if (!bWhole)
                break;
            info.m_rectDraw.SetRect(0, 0, m_nPageW, m_nPageH);
            m_pView->vPrintPage(&dc, &info, bAgain);
            bWhole = dc.EndPage() > 0;
        }
        m_pView->OnEndPrinting(&dc, &info);
        GlobalUnlock(hMode);
        GlobalFree(hMode);
        info.m_pPD->m_pd.hDevMode = nullptr;
        bWhole = bWhole && dc.EndDoc() > 0;
        dc.DeleteDC();
        return bWhole;
    }
    CPagePicture picture(const char* pszFile, int nPage) const
    {
        CPagePicture pic;
        const std::string strStem = (m_dir / "page").string();
        const std::string strCommand = "pdftoppm -q -r " + std::to_string(nPictureDpi) + " -f " +
            std::to_string(nPage) + " -l " + std::to_string(nPage) + " -singlefile '" +
            (m_dir / pszFile).string() + "' '" + strStem + "'";
        if (std::system(strCommand.c_str()) != 0)
            return pic;
        std::ifstream file(strStem + ".ppm", std::ios::binary);
        std::string strMagic;
        int nMax = 0;
        file >> strMagic >> pic.nWidth >> pic.nHeight >> nMax;
        file.get();
        if (strMagic != "P6" || pic.nWidth <= 0 || pic.nHeight <= 0)
            return CPagePicture();
        pic.aRGB.resize(size_t(pic.nWidth) * pic.nHeight * 3);
        file.read(reinterpret_cast<char*>(pic.aRGB.data()), std::streamsize(pic.aRGB.size()));
        std::filesystem::remove(strStem + ".ppm");
        return file ? pic : CPagePicture();
    }
    int nPages(const char* pszFile) const
    {
        const std::string strCommand = "qpdf --show-npages '" + (m_dir / pszFile).string() + "' 2>/dev/null";
        int n = -1;
        if (FILE* f = popen(strCommand.c_str(), "r")) {
            if (std::fscanf(f, "%d", &n) != 1)
                n = -1;
            pclose(f);
        }
        return n;
    }
    // A rectangle of the printable area, in printer pixels, where the page
    // read back shows it.
    CRect rcOnPicture(const CRect& rc) const
    {
        auto at = [](int n) { return (int)std::lround(n * double(nPictureDpi) / nPrinterDpi); };
        return CRect(at(rc.left + m_nOffX), at(rc.top + m_nOffY), at(rc.right + m_nOffX), at(rc.bottom + m_nOffY));
    }
    static void vExpectNear(const CRect& rc, const CRect& rcWant, const char* pszWhat)
    {
        EXPECT_NEAR(rc.left, rcWant.left, 1) << pszWhat;
        EXPECT_NEAR(rc.top, rcWant.top, 1) << pszWhat;
        EXPECT_NEAR(rc.right, rcWant.right, 1) << pszWhat;
        EXPECT_NEAR(rc.bottom, rcWant.bottom, 1) << pszWhat;
    }
    CSize szClient() const
    {
        CRect rc;
        m_pView->GetClientRect(&rc);
        return rc.Size();
    }
};

// The scene rendered again at the printer's resolution: the window's shape
// across the page, centred; a later page without a new render shows the
// same picture.
TEST_F(OpenGLViewPrint, AScenePrintedAgainKeepsTheWindowsShapeAcrossThePage)
{
    const CSize sz = szClient();
    ASSERT_GT(sz.cx, sz.cy) << "a window wider than high on an upright page";
    const int nBefore = m_pView->m_nScenes;
    ASSERT_TRUE(bPrint("scene.pdf", {TRUE, FALSE}));
    EXPECT_EQ(m_pView->m_nScenes - nBefore, 1) << "the second page takes the first page's picture";
    ASSERT_EQ(nPages("scene.pdf"), 2);
    // As wide as the page, as high as the window's shape gives, in the middle.
    const int nHeight = int(double(m_nPageW) * sz.cy / sz.cx);
    const CRect rcWant(0, (m_nPageH - nHeight) / 2, m_nPageW, (m_nPageH - nHeight) / 2 + nHeight);
    const CRect rcDest(m_pView->m_rcPrintDest);
    EXPECT_EQ(rcDest.left, 0);
    EXPECT_EQ(rcDest.right, m_nPageW);
    EXPECT_NEAR(rcDest.top, rcWant.top, 1);
    EXPECT_NEAR(rcDest.bottom, rcWant.bottom, 1);
    // The estimate for a 16-bit picture of the page's width at 150 dpi.
    const long long nRow = ((long long)m_nPageW * 16 + 31) / 32 * 4;
    EXPECT_EQ(m_pView->m_nAskedMegabytes, int(2 * nRow * nHeight / 1048576));
    for (int nPage : {1, 2}) {
        const CPagePicture pic = picture("scene.pdf", nPage);
        ASSERT_FALSE(pic.aRGB.empty()) << nPage;
        vExpectNear(pic.rcOf(bDark), rcOnPicture(rcWant), "the black of the scene");
        // The nearer blue square in the middle of the picture.
        const CRect rcBlue = pic.rcOf(bBlue);
        ASSERT_FALSE(rcBlue.IsRectEmpty()) << nPage;
        EXPECT_NEAR(rcBlue.CenterPoint().x, rcOnPicture(rcWant).CenterPoint().x, 1) << nPage;
        EXPECT_NEAR(rcBlue.CenterPoint().y, rcOnPicture(rcWant).CenterPoint().y, 1) << nPage;
    }
}

// A render the user does not allow aborts the job: no file is left.
TEST_F(OpenGLViewPrint, ARenderThatIsNotAllowedAbortsTheJob)
{
    m_pView->m_bRefuseMemory = true;
    const int nBefore = m_pView->m_nScenes;
    EXPECT_FALSE(bPrint("refused.pdf", {TRUE}));
    EXPECT_EQ(m_pView->m_nScenes, nBefore);
    EXPECT_GE(m_pView->m_nAskedMegabytes, 0);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "refused.pdf"));
}

// The window's picture on paper: fitted between the margins with its own
// shape and centred there, through whichever stretch the printer has; a
// printer with none gets a white page, and a preview prints the capture
// it took when it started (none here).
TEST_F(OpenGLViewPrint, TheWindowsPictureLiesBetweenTheMarginsThroughThePrintersStretch)
{
    const struct
    {
        const char* pszName;
        bool bStretchDIB, bStretchBlt;
        float fLeft;
        bool bPreview;
        bool bPicture;
    } aCases[] = {
        {"stretched as a DIB", true, true, 0.75f, false, true},
        {"through a memory DC", false, true, 0.75f, false, true},
        {"a wider left margin moves it right", true, true, 2.0f, false, true},
        {"a printer with neither", false, false, 0.75f, false, false},
        {"a preview without its capture", true, true, 0.75f, true, false},
    };
    const CSize sz = szClient();
    for (const auto& c : aCases) {
        m_pView->m_nPrintMode = 1;
        CGOpenGLView::s_fMarginLeft = c.fLeft;
        ASSERT_TRUE(bPrint("capture.pdf", {TRUE}, c.bPreview, [&] {
            m_pView->m_bPrinterStretchDIB = c.bStretchDIB;
            m_pView->m_bPrinterStretchBlt = c.bStretchBlt;
        })) << c.pszName;
        EXPECT_EQ(m_pView->m_pCaptureHeader, nullptr) << c.pszName << ": the capture ends with the job";
        const CPagePicture pic = picture("capture.pdf", 1);
        ASSERT_FALSE(pic.aRGB.empty()) << c.pszName;
        if (!c.bPicture) {
            EXPECT_TRUE(pic.bBlank()) << c.pszName;
            continue;
        }
        // Between the insets the margins leave on the printable area.
        const int nLeft = int(nPrinterDpi * c.fLeft) - m_nOffX, nTop = int(nPrinterDpi * 0.75f) - m_nOffY;
        const int nRight = int(nPrinterDpi * 0.75f) - m_nOffX;
        const int nBottom = int(nPrinterDpi * 0.75f) - m_nOffY;
        const int nAreaW = m_nPageW - nLeft - nRight, nAreaH = m_nPageH - nTop - nBottom;
        const double dScale = std::min(double(nAreaW) / sz.cx, double(nAreaH) / sz.cy);
        const int cx = int(sz.cx * dScale), cy = int(sz.cy * dScale);
        const int x = nLeft + (nAreaW - cx) / 2, y = nTop + (nAreaH - cy) / 2;
        vExpectNear(pic.rcOf(bInked), rcOnPicture(CRect(x, y, x + cx, y + cy)), c.pszName);
        EXPECT_FALSE(pic.rcOf(bBlue).IsRectEmpty()) << c.pszName;
    }
}

// A printer that can stretch no bitmap is named in a warning, and the job
// still goes out.
TEST_F(OpenGLViewPrint, APrinterWithoutStretchingIsNamedInAWarningAndStillPrints)
{
    CKvTestDriver::SetPrinterRasterCaps(RC_BITBLT);
    CKvTestDriver::AnswerMessageBox("does not support required functions", IDOK);
    ASSERT_TRUE(bPrint("plain.pdf", {TRUE}));
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_STREQ((const char*)CKvTestDriver::MessageBoxes()[0].strText,
                 "Printer '" KV_PDF_PRINTER_NAME "' does not support required functions!");
    EXPECT_FALSE(m_pView->m_bPrinterStretchBlt);
    EXPECT_FALSE(m_pView->m_bPrinterStretchDIB);
    EXPECT_EQ(nPages("plain.pdf"), 1);
    EXPECT_FALSE(picture("plain.pdf", 1).rcOf(bBlue).IsRectEmpty()) << "the render again is stretched all the same";
}

// The separate 3D window around the two squares, 300 by 200, with its view.
CTwoSquaresView* pOpenTwoSquaresWindow(CKapDoc* pDoc, CTwoSquaresWindow*& pWindow)
{
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CTwoSquaresView);
    context.m_pCurrentDoc = pDoc;
    pWindow = new CTwoSquaresWindow;
    if (!pWindow->Create(nullptr, "3D", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, nullptr, 0,
                         &context))
        return nullptr;
    auto* pView = DYNAMIC_DOWNCAST(CTwoSquaresView, pWindow->GetDescendantWindow(AFX_IDW_PANE_FIRST));
    if (pView == nullptr || pView->pGetContext()->m_hRC == nullptr)
        return nullptr;
    return pView;
}

// Asks the separate window for a frame and waits until its render thread
// draws it (true) or five seconds have gone.
bool bStartTheFrame(CTwoSquaresView* pView)
{
    pView->OnDraw(nullptr);
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (pView->m_nDrawing.load() == 0 && std::chrono::steady_clock::now() < tEnd)
        std::this_thread::yield();
    return pView->m_nDrawing.load() == 1;
}

// The separate window's frame draws into the size the window had when the
// frame was asked for: the interface thread may resize the window meanwhile,
// and the render thread never reads the window itself.
TEST_F(OpenGLView, TheSeparateWindowsFrameKeepsTheSizeItWasAskedForWhileTheWindowIsResized)
{
    CTwoSquaresWindow* pWindow = nullptr;
    CTwoSquaresView* pView = pOpenTwoSquaresWindow(m_pDoc, pWindow);
    ASSERT_NE(pView, nullptr);
    pView->m_nSceneMilliseconds = 400;
    CRect rcAsked;
    pView->GetClientRect(&rcAsked);
    ASSERT_GT(rcAsked.Width(), 120);
    // The frame holds the context once it draws.
    ASSERT_TRUE(bStartTheFrame(pView)) << "the frame did not begin";
    ::MoveWindow(pView->GetSafeHwnd(), 0, 0, 120, 90, FALSE);
    CGOpenGLView::vJoinRenderThread();
    ASSERT_EQ(pView->m_nFinished.load(), 1);
    const CRect rcDrawn(pView->m_rcDrawn);
    EXPECT_EQ(std::make_pair(rcDrawn.Width(), rcDrawn.Height()), std::make_pair(rcAsked.Width(), rcAsked.Height()))
        << "the frame read the window while it was being resized";
    pWindow->DestroyWindow();
    AfxPumpPendingMessages();
}

// What the interface thread does with the view's context while the
// separate window draws a frame waits for that frame: a resize then sets
// the view's viewport for the new size instead of being refused.
TEST_F(OpenGLView, AResizeDuringTheSeparateWindowsFrameSetsTheViewportOnceTheFrameEnds)
{
    CTwoSquaresWindow* pWindow = nullptr;
    CTwoSquaresView* pView = pOpenTwoSquaresWindow(m_pDoc, pWindow);
    ASSERT_NE(pView, nullptr);
    pView->m_nSceneMilliseconds = 400;
    ASSERT_TRUE(bStartTheFrame(pView)) << "the frame did not begin";
    ::MoveWindow(pView->GetSafeHwnd(), 0, 0, 120, 90, FALSE);
    EXPECT_EQ(pView->m_nFinished.load(), 1) << "the resize did not wait for the frame";
    ASSERT_TRUE(pView->bMakeCurrent());
    GLint aViewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, aViewport);
    EXPECT_EQ(std::make_pair(aViewport[2], aViewport[3]), std::make_pair(120, 90)) << "the resize's viewport was lost";
    pWindow->DestroyWindow();
    AfxPumpPendingMessages();
}

// An update of the separate window hands its context to the frame it asks
// for: the interface thread, which held the context before, does not take
// it back while the frame starts (the frame would be refused and lost).
TEST_F(OpenGLView, AnUpdateOfTheSeparateWindowLeavesTheContextToTheFrameItAsksFor)
{
    CTwoSquaresWindow* pWindow = nullptr;
    CTwoSquaresView* pView = pOpenTwoSquaresWindow(m_pDoc, pWindow);
    ASSERT_NE(pView, nullptr);
    for (int nUpdate = 1; nUpdate <= 20; ++nUpdate)
    {
        SCOPED_TRACE(testing::Message() << "update " << nUpdate);
        ASSERT_TRUE(pView->bMakeCurrent());
        pView->OnUpdate(nullptr, 0, nullptr);
        CGOpenGLView::vJoinRenderThread();
        ASSERT_EQ(pView->m_nFinished.load(), nUpdate) << "the frame was refused its context";
    }
    pWindow->DestroyWindow();
    AfxPumpPendingMessages();
}

// In the separate window a frame is drawn on the render thread and the
// call returns at once; the next frame first waits for that thread, so
// frames never overlap and none is left running.
TEST_F(OpenGLView, AFrameOfTheSeparateWindowWaitsForTheFrameBeforeIt)
{
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CTwoSquaresView);
    context.m_pCurrentDoc = m_pDoc;
    auto* pWindow = new CTwoSquaresWindow;
    ASSERT_TRUE(pWindow->Create(nullptr, "3D", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr,
                                nullptr, 0, &context));
    auto* pView = DYNAMIC_DOWNCAST(CTwoSquaresView, pWindow->GetDescendantWindow(AFX_IDW_PANE_FIRST));
    ASSERT_NE(pView, nullptr);
    ASSERT_NE(pView->pGetContext()->m_hRC, nullptr);
    pView->m_nSceneMilliseconds = 400;
    const auto tStart = std::chrono::steady_clock::now();
    pView->OnDraw(nullptr);
    const auto tFirst = std::chrono::steady_clock::now();
    EXPECT_LT(tFirst - tStart, std::chrono::milliseconds(300)) << "the window does not wait for its own frame";
    pView->OnDraw(nullptr);
    EXPECT_GE(std::chrono::steady_clock::now() - tStart, std::chrono::milliseconds(400));
    EXPECT_EQ(pView->m_nFinished.load(), 1) << "the first frame was drawn whole before the second began";
    CGOpenGLView::vJoinRenderThread();
    EXPECT_EQ(pView->m_nFinished.load(), 2);
    EXPECT_EQ(pView->m_nMostAtOnce.load(), 1);
    EXPECT_EQ(pView->m_pSceneDoc, m_pDoc) << "the thread draws the document it was given";
    EXPECT_EQ(pCurrent3DView(), nullptr);
    // The frame gave the context back: the UI thread takes it again.
    EXPECT_TRUE(pView->bMakeCurrent());
    pWindow->DestroyWindow();
    AfxPumpPendingMessages();
}

// Page setup offers the margins in thousandths of an inch on the
// application's printer; OK keeps the margins and the printer it gives,
// Cancel neither.
TEST_F(OpenGLViewPrint, PageSetupKeepsTheMarginsAndPrinterOfOkOnly)
{
    PRINTDLG pd {};
    ASSERT_TRUE(AfxGetApp()->GetPrinterDeviceDefaults(&pd));
    auto orientation = [] {
        PRINTDLG pdNow {};
        AfxGetApp()->GetPrinterDeviceDefaults(&pdNow);
        auto* pMode = static_cast<DEVMODE*>(GlobalLock(pdNow.hDevMode));
        const short n = pMode != nullptr ? pMode->dmOrientation : 0;
        GlobalUnlock(pdNow.hDevMode);
        return n;
    };
    const short nOrientation = orientation();
    CGOpenGLView::s_fMarginTop = 0.5f;
    CKvTestDriver::AnswerDialog(KV_IDD_PAGESETUPDIALOG, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(1075), "Margins (inches)");
        EXPECT_EQ(s.GetText(1155), "0.75");
        EXPECT_EQ(s.GetText(1156), "0.5");
        s.SetText(1155, "1.25");
        s.SetText(1158, "2");
        s.Click(1060);
        s.Cancel();
    });
    m_pView->OnFilePageSetup();
    EXPECT_FLOAT_EQ(CGOpenGLView::s_fMarginLeft, 0.75f);
    EXPECT_FLOAT_EQ(CGOpenGLView::s_fMarginBottom, 0.75f);
    EXPECT_EQ(orientation(), nOrientation);

    CKvTestDriver::AnswerDialog(KV_IDD_PAGESETUPDIALOG, [](CKvDialogScript& s) {
        s.SetText(1155, "1.25");
        s.SetText(1158, "2");
        s.Click(1060);
        s.Ok();
    });
    m_pView->OnFilePageSetup();
    EXPECT_FLOAT_EQ(CGOpenGLView::s_fMarginLeft, 1.25f);
    EXPECT_FLOAT_EQ(CGOpenGLView::s_fMarginBottom, 2.0f);
    EXPECT_FLOAT_EQ(CGOpenGLView::s_fMarginTop, 0.5f);
    EXPECT_FLOAT_EQ(CGOpenGLView::s_fMarginRight, 0.75f);
    EXPECT_EQ(orientation(), DMORIENT_LANDSCAPE);
    // The application's printer goes back upright for the tests after this.
    CKvTestDriver::AnswerDialog(KV_IDD_PAGESETUPDIALOG, [](CKvDialogScript& s) {
        s.Click(1059);
        s.Ok();
    });
    m_pView->OnFilePageSetup();
    EXPECT_EQ(orientation(), DMORIENT_PORTRAIT);
}

TEST(OpenGLHits, ARecordReachingTheEndOfTheBufferIsNotUsable)
{
    struct Case
    {
        const char* name;
        std::vector<UINT> aBuffer;
        int nHits;
        std::vector<std::vector<UINT>> aNames;
    } aCases[] = {
        {"two records", {1, 0, 0xFFFFFFFFu, 7, 2, 5, 6, 8, 9, 0}, 2, {{7}, {8, 9}}},
        {"overflow keeps the records before the end", {1, 0, 0, 7, 1, 0, 0, 8, 3, 0}, -1, {{7}, {8}}},
        {"a last record up to the end is dropped", {1, 0, 0, 7, 2, 0, 0, 8, 9}, -1, {{7}}},
        {"a count past the buffer ends the parse", {1, 0, 0, 7, 50, 0, 0, 8, 0}, 2, {{7}}},
        {"no names", {0, 0, 0, 0}, 1, {{}}},
    };
    for (const Case& c : aCases) {
        CGOpenGLHitAr aHits;
        vParseSelectionBuffer(c.aBuffer.data(), (int)c.aBuffer.size(), c.nHits, aHits);
        ASSERT_EQ((INT_PTR)aHits.size(), (INT_PTR)c.aNames.size()) << c.name;
        for (INT_PTR i = 0; i < (INT_PTR)aHits.size(); ++i)
            EXPECT_EQ(aHits[i].m_aNames, c.aNames[i]) << c.name;
    }
    CGOpenGLHitAr aHits;
    const UINT aDepths[] = {1, 0, 0xFFFFFFFFu, 4, 0};
    vParseSelectionBuffer(aDepths, 5, 1, aHits);
    ASSERT_EQ((INT_PTR)aHits.size(), 1);
    EXPECT_DOUBLE_EQ(aHits[0].m_dMaxDepth, 1.0);
}

TEST(OpenGLHits, ObjectsGetStableThirtyTwoBitNames)
{
    int a = 0, b = 0;
    const UINT nA = nGLNameOf(&a);
    EXPECT_NE(nA, 0u);
    EXPECT_EQ(nGLNameOf(&a), nA);
    EXPECT_NE(nGLNameOf(&b), nA);
    EXPECT_EQ(pGLObjectOfName(nA), &a);
    EXPECT_EQ(pGLObjectOfName(0), nullptr);
    EXPECT_EQ(pGLObjectOfName(0xFFFFFF00u), nullptr);
}

} // namespace kv_openglviewtest
