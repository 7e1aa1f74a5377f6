// The layer pieces that work on the main window: the layer toolbar with its
// combo box, the layer chooser, the display-level chooser and the layout
// grid drawn into the active plan view.
#include "runtime/tests/DriverTestSupport.h"

#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "core/RPointBuffer.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxBars.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "project/RChooseLayerDlg.h"
#include "project/RDisplayLevelDlg.h"
#include "project/RLayerToolbar.h"
#include "project/RLayers.h"
#include "project/RLayoutGrid.h"
#include "views/KapView.h"

#include <vector>

namespace
{
// A child frame that notes the commands it is sent.
class CRecordingChild : public CMDIChildWnd
{
public:
    // wParam values in the order they arrive. The tests clear the list just before the step they
    // check, so that commands from creating the window do not count.
    std::vector<WPARAM> m_aCommands;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Noted before the base class handles the command, so the entry is there whatever the base
        // class does with it.
        m_aCommands.push_back(wParam);
        return CMDIChildWnd::OnCommand(wParam, lParam);
    }
};

class LayerViewsTest : public RuntimeDriverTest
{
protected:
    // Made with new but never deleted here: an MFC frame window deletes itself once DestroyWindow
    // has run.
    CMainFrame* m_pMain = nullptr;
    CKapDoc* m_pDoc = nullptr;
    // Stays null until pNewPlanView runs. TearDown reads it to decide who frees the document: the
    // closing window, or the fixture itself.
    CRecordingChild* m_pChild = nullptr;

    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        m_pMain = new CMainFrame;
        ASSERT_TRUE(m_pMain->Create(nullptr, "KapViewer"));
        m_pMain->MoveWindow(0, 0, 700, 500);
        AfxGetApp()->m_pMainWnd = m_pMain;
        m_pDoc = new CKapDoc;
    }
    void TearDown() override
    {
        // Cleared before the frame goes, so that nothing running during its destruction reaches it
        // through the application object.
        AfxGetApp()->m_pMainWnd = nullptr;
        m_pMain->DestroyWindow();
        // Lets messages left over from the destruction run while the fixture still stands, before
        // the base class tears down the rest.
        AfxPumpPendingMessages();
        // A document no window showed does not close with the windows.
        if (m_pChild == nullptr)
            delete m_pDoc;
        RuntimeDriverTest::TearDown();
    }
    // Builds the child frame as a document template would: the create context names the view class
    // and the document, and the frame makes the view from them. Returns null when the frame cannot
    // be created or its active view is no CKapView, so callers assert on the result.
    CKapView* pNewPlanView()
    {
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CKapView);
        context.m_pCurrentDoc = m_pDoc;
        m_pChild = new CRecordingChild;
        if (!m_pChild->Create(nullptr, "Plan", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300),
                              m_pMain, &context))
            return nullptr;
        m_pChild->InitialUpdateFrame(m_pDoc, TRUE);
        return DYNAMIC_DOWNCAST(CKapView, m_pChild->GetActiveView());
    }
    // Empties the table first, so the layer 0 that a fresh table holds is gone unless it is
    // listed. The layers given become visible normal ones; a test adds a background layer itself
    // through vSetLayer.
    void vSetLayers(std::initializer_list<std::pair<int, const char*>> aLayers)
    {
        CRLayers& layers = *m_pDoc->pGetLayers();
        layers.vRemoveAll();
        for (const auto& [nId, pszName] : aLayers)
            layers.vSetLayer(nId, pszName, true, false);
    }
};

TEST_F(LayerViewsTest, TheToolbarComboSwitchesTheActiveWindowsLayer)
{
    CRLayerToolbar bar;
    ASSERT_TRUE(bar.CreateEx(m_pMain, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), 6));
    ASSERT_TRUE(bar.LoadToolBar(376));
    EXPECT_FALSE(bar.bPlaceCombo(33000, 100)) << "no such placeholder";
    ASSERT_TRUE(bar.bPlaceCombo(CRLayerToolbar::ID_LAYER_PLACEHOLDER, 100));
    const int nPlace = bar.CommandToIndex(CRLayerToolbar::ID_LAYER_PLACEHOLDER);
    UINT nID = 0, nStyle = 0;
    int iWidth = 0;
    // For a separator GetButtonInfo hands back the width in its last argument instead of an image
    // index, so the 100 below is the room kept for the combo.
    bar.GetButtonInfo(nPlace, nID, nStyle, iWidth);
    EXPECT_EQ(nStyle & TBBS_SEPARATOR, (UINT)TBBS_SEPARATOR);
    EXPECT_EQ(iWidth, 100);
    CRect rcItem, rcCombo;
    bar.GetItemRect(nPlace, &rcItem);
    bar.m_wndCombo.GetWindowRect(&rcCombo);
    // GetItemRect answers in client coordinates of the bar and GetWindowRect in screen
    // coordinates; only after this conversion can the two be compared.
    bar.ScreenToClient(&rcCombo);
    EXPECT_EQ(rcCombo.left, rcItem.left);
    EXPECT_EQ(rcCombo.Width(), rcItem.Width());
    CWnd* pFirst = &bar.m_wndCombo;
    EXPECT_TRUE(bar.bPlaceCombo(CRLayerToolbar::ID_LAYER_PLACEHOLDER, 120)) << "placed again on a resize";
    EXPECT_EQ(pFirst->GetSafeHwnd(), bar.m_wndCombo.GetSafeHwnd());

    vSetLayers({{0, "Standard"}});
    bar.vFillLayers(m_pDoc->pGetLayers());
    bar.vSelectLayer(0);
    EXPECT_EQ(bar.m_wndCombo.GetCount(), 1);
    EXPECT_FALSE(bar.m_wndCombo.IsWindowEnabled()) << "one layer leaves nothing to choose";

    vSetLayers({{0, "Standard"}, {3, "Attic"}, {6, "Walls"}});
    m_pDoc->pGetLayers()->vSetLayer(9, "Background", true, true);
    bar.vFillLayers(m_pDoc->pGetLayers());
    EXPECT_EQ(bar.m_wndCombo.GetCount(), 3) << "normal layers only";
    EXPECT_EQ(bar.m_wndCombo.GetCurSel(), 0);
    bar.vSelectLayer(6);
    // The rows carry the layer id as item data. A row number is not an id: id 6 sits in a list of
    // only three rows.
    EXPECT_EQ((int)bar.m_wndCombo.GetItemData(bar.m_wndCombo.GetCurSel()), 6);
    EXPECT_TRUE(bar.m_wndCombo.IsWindowEnabled());

    // Picking without a window to switch does nothing.
    bar.m_wndCombo.SetCurSel(0);
    // SetCurSel sends no CBN_SELCHANGE of its own, so the notification a user's pick would cause
    // is sent by hand.
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(CRLayerToolbar::IDC_LAYER_COMBO, CBN_SELCHANGE),
                    (LPARAM)bar.m_wndCombo.m_hWnd);
    AfxPumpPendingMessages();

    ASSERT_NE(pNewPlanView(), nullptr);
    m_pChild->m_aCommands.clear();
    // The row is looked up by its id, which keeps the test independent of the order in which the
    // combo lists the layers.
    for (int i = 0; i < bar.m_wndCombo.GetCount(); i++)
        if (bar.m_wndCombo.GetItemData(i) == 3)
            bar.m_wndCombo.SetCurSel(i);
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(CRLayerToolbar::IDC_LAYER_COMBO, CBN_SELCHANGE),
                    (LPARAM)bar.m_wndCombo.m_hWnd);
    // Gives a command that was posted rather than sent the time to arrive before the list is
    // compared.
    AfxPumpPendingMessages();
    // The layer id travels in the high word and the command in the low word: 3 * 65536 + 32950 =
    // 229558. Comparing the whole list also shows that one pick causes exactly one command.
    EXPECT_EQ(m_pChild->m_aCommands, (std::vector<WPARAM>{3 * 65536 + 32950}));

    bar.OnUpdateCmdUI(m_pMain, FALSE);
    EXPECT_TRUE(bar.m_wndCombo.IsWindowEnabled());
    ASSERT_NE(m_pDoc->pGetProjectData(), nullptr);
    // The table still lists three normal layers, so it is this flag alone that disables the combo
    // at the next update.
    m_pDoc->pGetProjectData()->m_bUseLayers = 0;
    bar.OnUpdateCmdUI(m_pMain, FALSE);
    EXPECT_FALSE(bar.m_wndCombo.IsWindowEnabled()) << "a project without layers";
    bar.DestroyWindow();
}

TEST_F(LayerViewsTest, TheChooserOffersTheNormalLayers)
{
    vSetLayers({{0, "Standard"}, {3, "Attic"}, {6, "Walls"}});
    m_pDoc->pGetLayers()->vSetLayer(9, "Background", true, true);
    // The child frame is needed for the last part of the test, where it records the command sent
    // by the dialog's button 1007.
    ASSERT_NE(pNewPlanView(), nullptr);
    struct Case { const char* pszName; int nPreset; const char* pszChoose; int nResult; const char* pszShown; };
    // Id 9 is the background layer added above. The dialog lists normal layers only, so no row is
    // selected and OK turns the preset 9 into -1. In the second case the dialog opens on "Walls",
    // "Attic" is picked, and 3 comes back.
    const Case aCases[] = {
        {"preset kept", 6, nullptr, 6, "Walls"},
        {"another chosen", 6, "Attic", 3, "Walls"},
        {"no such layer preset", 9, nullptr, -1, ""},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRChooseLayerDlg dlg(m_pDoc);
        dlg.m_nLayerId = c.nPreset;
        // The script has to be registered before DoModal, which does not return until the dialog
        // is closed.
        CKvTestDriver::AnswerDialog(380, [&](CKvDialogScript& s) {
            EXPECT_EQ(s.GetCount(1338), 3);
            EXPECT_EQ(s.GetItemText(1338, 0), CString("Attic")) << "sorted";
            const int nSel = s.GetSelection(1338);
            EXPECT_EQ(nSel < 0 ? CString() : s.GetItemText(1338, nSel), CString(c.pszShown));
            if (c.pszChoose != nullptr)
                s.Select(1338, c.pszChoose);
            s.Ok();
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_nLayerId, c.nResult);
    }

    // "New..." runs the window's layer command and shows the table again.
    CRChooseLayerDlg dlg(m_pDoc);
    dlg.m_nLayerId = 3;
    m_pChild->m_aCommands.clear();
    CKvTestDriver::AnswerDialog(380, [&](CKvDialogScript& s) {
        // The table changes while the dialog is open. The click on 1007 must then refill the list,
        // taking it from three rows to four, and keep "Attic" selected.
        m_pDoc->pGetLayers()->vSetLayer(4, "Eaves", true, false);
        s.Click(1007);
        EXPECT_EQ(s.GetCount(1338), 4);
        EXPECT_EQ(s.GetItemText(1338, s.GetSelection(1338)), CString("Attic"));
        s.Cancel();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_nLayerId, 3);
    // Unlike the toolbar's command, this one carries nothing in the high word.
    EXPECT_EQ(m_pChild->m_aCommands, (std::vector<WPARAM>{32983}));
}

TEST_F(LayerViewsTest, DisplayLevelsStartFromTheirBitsAndFollowLocksTheOthers)
{
    struct Case
    {
        const char* pszName;
        bool bAllowFollow;
        int nStart;
        UINT anTicked[4];
        bool bFollowShown;
        // The order matters: in the third case 2204 has to be unticked first, because the level
        // boxes are locked while it is ticked.
        std::vector<int> aClicks;
        int nResult;
    };
    // Boxes 2201 to 2204 stand for the bits 1, 2, 4 and 8. Start value 9 ticks 2201 and 2204;
    // unticking 2204 and ticking 2203 gives 1 + 4 = 5. Without following, 12 loses its 8 and shows
    // only 2203, and ticking 2201 again gives 5. A start of -1 ticks nothing if following is
    // allowed, otherwise all three levels, 7.
    const Case aCases[] = {
        {"nothing chosen yet", true, -1, {0, 0, 0, 0}, true, {2202, 2203}, 6},
        {"nothing chosen, no following", false, -1, {1, 1, 1, 0}, false, {}, 7},
        {"rafter and follow", true, 9, {1, 0, 0, 1}, true, {2204, 2203}, 5},
        {"follow bit dropped", false, 12, {0, 0, 1, 0}, false, {2201}, 5},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRDisplayLevelDlg dlg(m_pMain, c.bAllowFollow);
        dlg.m_nLevels = c.nStart;
        CKvTestDriver::AnswerDialog(2200, [&](CKvDialogScript& s) {
            for (int i = 0; i < 4; i++)
                EXPECT_EQ(s.GetCheck(2201 + i), c.anTicked[i]) << 2201 + i;
            EXPECT_EQ(s.IsVisible(2204), c.bFollowShown);
            EXPECT_EQ(s.IsEnabled(2201), c.anTicked[3] == 0) << "following locks the levels";
            for (int nID : c.aClicks)
                s.Click(nID);
            s.Ok();
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_nLevels, c.nResult);
    }
}

TEST_F(LayerViewsTest, TheGridDrawsInThePlanViewAboveTenPixels)
{
    CRLayoutGrid grid;
    grid.vSetActive(true);
    grid.m_bLines = 1;
    CRViewTransform transform;
    // A power of two keeps the pixel distances exact: 640 / 64 = 10 and 704 / 64 = 11.
    transform.dScaleX = 1.0 / 64;
    CRect rcClip(0, 0, 200, 150);
    {
        // No plan view exists yet, so this draw only has to return; there is no point buffer to
        // look into.
        CClientDC dc(m_pMain);
        grid.vSetDistance(704, 704);
        grid.vDraw(&dc, rcClip, transform);
    }
    CKapView* pView = pNewPlanView();
    ASSERT_NE(pView, nullptr);
    CRPointBuffer& buffer = pView->pointBuffer;
    CClientDC dc(pView);
    struct Case { double dDistance; int nIntervals; bool bActive; bool bDrawn; };
    // The limit is strict: 10 pixels draw nothing, 11 do. With 352 the single steps are just 5.5
    // pixels apart, but every second line makes 11.
    const Case aCases[] = {
        {640, 1, true, false},  // 10 pixels
        {704, 1, true, true},   // 11 pixels
        {352, 2, true, true},   // the major spacing counts
        {704, 1, false, false},
    };
    for (const Case& c : aCases)
    {
        // Drawn lines leave records here, and without the reset those of one case would count for
        // the next.
        buffer.vReset();
        grid.vSetActive(c.bActive);
        grid.vSetDistance(c.dDistance, c.dDistance);
        grid.vSetIntervals(c.nIntervals, c.nIntervals);
        grid.vDraw(&dc, rcClip, transform);
        EXPECT_EQ(buffer.nGetCount() > 0, c.bDrawn) << c.dDistance;
    }
    // The lines cover the clip rectangle one step wider on every side.
    int iMin = 0, iMax = 0, jMin = 0, jMax = 0;
    grid.vSetActive(true);
    grid.vSetDistance(704, 704);
    grid.vSetIntervals(1, 1);
    grid.vGetIndexRange(transform.rcToWorld(rcClip), iMin, iMax, jMin, jMax);
    buffer.vReset();
    grid.vDraw(&dc, rcClip, transform);
    // One line fewer each way than there are indices from minimum to maximum: a range of -3 to 4
    // gives 7 lines, not 8.
    ASSERT_EQ(buffer.nGetCount(), (iMax - iMin) + (jMax - jMin));
    // The rows come first: record 0 is the line at jMin, running from iMin to iMax.
    const CRPointRecord* pFirst = buffer.pGetRecord(0);
    EXPECT_EQ(pFirst->m_nDrawType, 27);
    EXPECT_EQ(pFirst->m_pObject, nullptr);
    EXPECT_EQ(pFirst->m_pnt1.y, jMin * 704.0);
    EXPECT_EQ(pFirst->m_pnt1.x, iMin * 704.0);
    EXPECT_EQ(pFirst->m_pnt2.x, iMax * 704.0);
}

TEST_F(LayerViewsTest, IndexRangeAndDotsAtTheMajorNodes)
{
    CRLayoutGrid grid;
    grid.vSetDistance(100, 50);
    int iMin = 0, iMax = 0, jMin = 0, jMax = 0;
    // The rectangle is given as left, top, right, bottom with y pointing up. Each end lands on the
    // next node outside: -250 / 100 = -2.5 gives -3, 330 / 100 = 3.3 gives 4, -60 / 50 = -1.2
    // gives -2 and 120 / 50 = 2.4 gives 3.
    grid.vGetIndexRange(CGRect(-250, 120, 330, -60), iMin, iMax, jMin, jMax);
    EXPECT_EQ(iMin, -3);
    EXPECT_EQ(iMax, 4);
    EXPECT_EQ(jMin, -2);
    EXPECT_EQ(jMax, 3);
    grid.vSetRotation(90);
    // Turned by 90 degrees, i runs along y and j against x. An edge lying exactly on a node still
    // gets one more step: 100 / 100 = 1 gives 2, and -100 / 50 = -2 gives -3.
    grid.vGetIndexRange(CGRect(0, 100, 100, 0), iMin, iMax, jMin, jMax);
    EXPECT_EQ(iMin, -1);
    EXPECT_EQ(iMax, 2);
    EXPECT_EQ(jMin, -3);
    EXPECT_EQ(jMax, 1);

    CKapView* pView = pNewPlanView();
    ASSERT_NE(pView, nullptr);
    // A fresh grid drops the rotation and distances set above. Its m_bLines is off, so it draws
    // dots.
    grid = CRLayoutGrid();
    grid.vSetActive(true);
    grid.vSetDistance(400, 400);
    grid.vSetIntervals(2, 1);
    CRViewTransform transform;
    // 400 units become 50 pixels, so major columns, every second one, lie 100 pixels apart.
    transform.dScaleX = 0.125;
    const CRect rcClip(0, 0, 200, 150);
    CClientDC dc(pView);
    // The dots invert what lies beneath them, so the pixel checks need a known background.
    dc.FillSolidRect(&rcClip, RGB(255, 255, 255));
    pView->pointBuffer.vReset();
    grid.vDraw(&dc, rcClip, transform);
    EXPECT_EQ(pView->pointBuffer.nGetCount(), 0) << "dots are no snap targets";
    const POINT ptMajor = transform.ptToDevice(grid.ptNode(2, 1));
    const POINT ptMinor = transform.ptToDevice(grid.ptNode(1, 1));
    EXPECT_EQ(dc.GetPixel(ptMajor), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(ptMinor), RGB(255, 255, 255)) << "only every second column is major";
    grid.vDraw(&dc, rcClip, transform);
    EXPECT_EQ(dc.GetPixel(ptMajor), RGB(255, 255, 255)) << "drawn twice, the dot is gone";

    // Two draws have left the pixel white. A third that painted would turn it black again, so
    // white proves that nothing was drawn.
    pView->bScreenOutput = 0;
    grid.vDraw(&dc, rcClip, transform);
    EXPECT_EQ(dc.GetPixel(ptMajor), RGB(255, 255, 255)) << "a measuring pass paints nothing";
}
} // namespace
