// The roof-area preview drawn headless into a bitmap: the project's roof
// surfaces fitted into the control, ceilings in their own colour, hidden
// layers left out, and the outline of the area whose dialog is open.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "core/RAreaView.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinUser.h"
#include "project/RLayers.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roofgen/RTrussArea.h"
#include "view3d/RColorTable.h"
#include "views/KapView.h"

namespace kvareaviewtest
{

// The control, the bitmap and the rectangle handed to DrawItem all take this size, and the pixel
// positions in the tests are worked out from it: half of it is the expected offset of 100 and 50.
constexpr int nWidth = 200;
constexpr int nHeight = 100;
// Red, while the control paints its field white, so a pixel the control never touched can be told
// from one it painted.
constexpr COLORREF crBackdrop = RGB(255, 0, 0);
constexpr COLORREF crWhite = RGB(255, 255, 255);

// Each test gets a main frame with one plan view on a new document and a memory bitmap to draw
// into. SetUp builds them in order of need and TearDown takes them apart; the tests add surfaces
// with pAddSquare, draw with vDraw and read single pixels.
class AreaView : public ::testing::Test
{
protected:
    CMainFrame* m_pMain = nullptr;
    CKapDoc* m_pDoc = nullptr;
    CKapView* m_pView = nullptr;
    HINSTANCE m_hOldResources = nullptr;
    CDC m_dc;
    CBitmap m_bmp;
    CBitmap* m_pOldBmp = nullptr;

    void SetUp() override
    {
        // Static, so the library is loaded once for the whole run; later tests reuse the handle.
        // Its resources have to be current before a window or dialog template is looked up.
        static HMODULE s_hLibrary = LoadLibrary("KapViewer_Brel.dll");
        ASSERT_NE(s_hLibrary, nullptr);
        m_hOldResources = AfxGetResourceHandle();
        AfxSetResourceHandle(s_hLibrary);
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        m_pMain = new CMainFrame;
        ASSERT_TRUE(m_pMain->Create(nullptr, "KapViewer"));
        AfxGetApp()->m_pMainWnd = m_pMain;
        m_pDoc = new CKapDoc;
        CCreateContext context;
        // The child frame makes its view from this class and ties it to the document while it is
        // being created, so the context must be filled before Create.
        context.m_pNewViewClass = RUNTIME_CLASS(CKapView);
        context.m_pCurrentDoc = m_pDoc;
        auto* pChild = new CMDIChildWnd;
        ASSERT_TRUE(pChild->Create(nullptr, "Plan", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300),
                                   m_pMain, &context));
        pChild->InitialUpdateFrame(m_pDoc, TRUE);
        m_pView = DYNAMIC_DOWNCAST(CKapView, pChild->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
        // The tests hand CRAreaView no document and yet expect m_pDoc in it right after
        // construction, so this view has to be the active one before a control is made.
        ASSERT_EQ(pGetActiveKapView(), m_pView);
        ASSERT_TRUE(m_dc.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(m_bmp.CreateCompatibleBitmap(&m_dc, nWidth, nHeight));
        m_pOldBmp = m_dc.SelectObject(&m_bmp);
    }
    void TearDown() override
    {
        // A bitmap still selected in a DC cannot be deleted, so the old one goes back in before
        // the DC and, after it, the m_bmp member are destroyed.
        m_dc.SelectObject(m_pOldBmp);
        m_dc.DeleteDC();
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        CKvTestDriver::Uninstall();
        // The application lets go of the frame before the frame is destroyed. A frame window
        // deletes itself once its window is gone, so there is no delete here, and the pending
        // messages are worked off before the next test starts.
        AfxGetApp()->m_pMainWnd = nullptr;
        m_pMain->DestroyWindow();
        AfxPumpPendingMessages();
        AfxSetResourceHandle(m_hOldResources);
    }
    // A surface with a square outline in the first plane of the document.
    // With the flag the square gets a roof plane of its own: a surface's
    // layer is its plane's.
    CRRoofSurface* pAddSquare(double x0, double y0, double dSize, short nKind, bool bOwnPlane = false)
    {
        CRRoofPlaneAr* pPlanes = m_pDoc->pGetRoofPlaneAr();
        // Without the flag a square joins the last plane, so after a call with the flag later
        // squares land in that new plane too.
        if (pPlanes->GetSize() == 0 || bOwnPlane)
            (new CRRoofPlane)->vAdd(m_pDoc);
        CRRoofPlane* pPlane = pPlanes->pGetPlane(pPlanes->GetSize() - 1);
        auto* pSurface = new CRRoofSurface(pPlane, m_pDoc);
        pSurface->m_nSurfaceKind = nKind;
        pSurface->m_Polygon.Add(CGPoint(x0, y0));
        pSurface->m_Polygon.Add(CGPoint(x0 + dSize, y0));
        pSurface->m_Polygon.Add(CGPoint(x0 + dSize, y0 + dSize));
        pSurface->m_Polygon.Add(CGPoint(x0, y0 + dSize));
        pPlane->vTakeSurface(pSurface);
        return pSurface;
    }
    // Draws the control over the bitmap, which starts red.
    void vDraw(CRAreaView& view)
    {
        // A second draw of the same control reuses its window; the second test relies on this to
        // redraw after the area is closed.
        if (view.m_hWnd == nullptr)
        {
            ASSERT_TRUE(view.Create("", WS_CHILD | BS_OWNERDRAW, CRect(0, 0, nWidth, nHeight), m_pMain, 1633));
        }
        // The backdrop is laid down again for each draw, so no pixel of the picture before can
        // satisfy a check.
        m_dc.FillSolidRect(0, 0, nWidth, nHeight, crBackdrop);
        // Filled by hand as Windows would fill it for an owner-drawn button, and passed straight
        // to DrawItem, so no message or visible window is needed. The zeroed state means neither
        // pressed nor focused.
        DRAWITEMSTRUCT dis {};
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = 1633;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.hDC = m_dc.m_hDC;
        dis.rcItem = CRect(0, 0, nWidth, nHeight);
        view.DrawItem(&dis);
    }
    COLORREF Pixel(int x, int y) { return m_dc.GetPixel(x, y); }
};

TEST_F(AreaView, RoofSurfacesAndCeilingsAreOutlinedInTheFittedExtent)
{
    // The default extent of 40 m square fits at 1:400 into 200 by 100,
    // centred on (100, 50).
    pAddSquare(-10000, -10000, 20000, CRRoofSurface::KIND_ROOF);
    pAddSquare(12000, 0, 4000, CRRoofSurface::KIND_AUTO_CEILING);
    CRAreaView view;
    vDraw(view);
    // 40000 units at 0.0025 take 100 pixels, the full height; the width alone would have allowed
    // 0.005, so the smaller scale wins. A point lands at 100 + 0.0025 x and 50 - 0.0025 y: the
    // roof's left edge at -10000 gives column 75, its top at 10000 gives row 25, and the ceiling's
    // left edge at 12000 gives column 130.
    EXPECT_DOUBLE_EQ(view.m_map.m_dScale, 0.0025);
    EXPECT_EQ(view.m_map.m_nOffsetX, 100);
    EXPECT_EQ(view.m_map.m_nOffsetY, 50);

    const COLORREF crRoof = crGetShadedColor(3, false, -1);
    const COLORREF crCeiling = crGetShadedColor(27, false, -1);
    ASSERT_NE(crRoof, crCeiling);
    struct Case { const char* pszName; int x, y; COLORREF cr; } aCases[] = {
        {"field", 5, 5, crWhite},
        {"inside the roof", 100, 50, crWhite},
        {"roof, left edge", 75, 50, crRoof},
        {"roof, top edge", 100, 25, crRoof},
        {"roof, bottom edge", 100, 75, crRoof},
        {"ceiling, left edge", 130, 45, crCeiling},
        {"ceiling, top edge", 135, 40, crCeiling},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(Pixel(c.x, c.y), c.cr);
    }
}

TEST_F(AreaView, TheOpenAreaIsOutlinedGreyAndHiddenLayersStayOut)
{
    CRRoofSurface* pRoof = pAddSquare(-10000, -10000, 20000, CRRoofSurface::KIND_ROOF);
    // The second roof needs a plane of its own, or moving it to layer 5 would take the first roof
    // along. Its left edge would fall on pixel (130, 45), which is expected to stay white.
    CRRoofSurface* pOther = pAddSquare(12000, 0, 4000, CRRoofSurface::KIND_ROOF, true);
    pOther->vSetLayer(5);
    m_pDoc->pGetLayers()->m_bCurrentOnly = 1;
    CRAreaView view;

    CGPointArray aOutline;
    // Corners at 4000 either way become columns 90 to 110 and rows 40 to 60, so (90, 50) and (100,
    // 40) lie on the outline and (100, 50) inside it.
    aOutline.vAppendRectCorners(CGRect(-4000, 4000, 4000, -4000), 0.0);
    CRTrussArea area(2, pRoof, aOutline);
    {
        CRCurrentTrussArea current(&area);
        vDraw(view);
    }
    EXPECT_EQ(CRTrussArea::pGetCurrent(), nullptr);
    EXPECT_EQ(Pixel(90, 50), RGB(128, 128, 128));
    EXPECT_EQ(Pixel(100, 40), RGB(128, 128, 128));
    EXPECT_EQ(Pixel(100, 50), crWhite);
    EXPECT_EQ(Pixel(75, 50), crGetShadedColor(3, false, -1));
    EXPECT_EQ(Pixel(130, 45), crWhite);

    // Once the dialog is closed the area is gone from the picture.
    vDraw(view);
    // The area object still exists here; that it is no longer the current one is what takes it out
    // of the picture.
    EXPECT_EQ(Pixel(90, 50), crWhite);
}

TEST_F(AreaView, NothingIsDrawnWithoutADocument)
{
    // With a document this roof would colour pixel (75, 50), so a red pixel there shows that
    // nothing was drawn, not even the white field.
    pAddSquare(-10000, -10000, 20000, CRRoofSurface::KIND_ROOF);
    CRAreaView view;
    EXPECT_EQ(view.m_pDoc, m_pDoc);
    // As if the control had been made while no project was active.
    view.m_pDoc = nullptr;
    vDraw(view);
    EXPECT_EQ(Pixel(5, 5), crBackdrop);
    EXPECT_EQ(Pixel(75, 50), crBackdrop);
}

} // namespace kvareaviewtest

namespace kvareaviewtest
{

TEST_F(AreaView, TheTrussMacroTemplateCarriesThePreviewAndTheNavigation)
{
    CRAreaView view;
    CDialog dlg(257);
    // The checks sit in a script that runs while DoModal is open. If it were never called they
    // would all pass unseen, so the flag is checked at the end.
    bool bRan = false;
    CKvTestDriver::AnswerDialog(257, [&](CKvDialogScript& s) {
        bRan = true;
        CString strCaption;
        s.GetDialog()->GetWindowText(strCaption);
        EXPECT_EQ(strCaption, CString("Truss macro"));
        ASSERT_TRUE(view.SubclassDlgItem(1633, s.GetDialog()));
        // BS_OWNERDRAW is a value within the type bits and not a flag of its own, so the style is
        // masked before comparing.
        EXPECT_EQ(view.GetButtonStyle() & BS_TYPEMASK, (UINT)BS_OWNERDRAW);
        // The preview shows only for an AutoFrame area; option controls only
        // for a macro that claims them.
        EXPECT_FALSE(s.IsVisible(1633));
        EXPECT_FALSE(s.IsVisible(1437));
        EXPECT_FALSE(s.IsVisible(1634));
        EXPECT_FALSE(s.IsEnabled(IDOK));
        struct Text { int nId; const char* pszText; } aTexts[] = {
            {1103, "&More"}, {1101, "< &Back"}, {1099, "&Next >"}, {1634, "S&kip >"}, {1100, "&Finish"},
            {1102, "Cancel"}, {1324, "&Loose Corner Infill"}, {1847, "&Symmetry"},
        };
        for (const Text& t : aTexts)
        {
            SCOPED_TRACE(t.nId);
            EXPECT_EQ(s.GetText(t.nId), CString(t.pszText));
        }
        for (int nId : {1037, 1071, 1325, 1063, 1065})
            EXPECT_TRUE(s.IsVisible(nId)) << nId;
        s.Cancel();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(bRan);
}

} // namespace kvareaviewtest
