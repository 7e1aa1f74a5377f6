// The approved-report table, the kit identifier of the command line,
// multi-part texts, registry strings and the extent collectors.
#include "RuntimeTestSupport.h"

#include "app/KapMDIChildFrame.h"
#include "core/RObject.h"
#include "platform/spread/SS32D25.h"
#include "platform/win32/WinSync.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/AppUtils.h"

#include <string>
#include <vector>

namespace {

const char* kAppUtilsScript = R"(
strings
  32879 "Batched cutting bill."
  32934 "Print batched production drawings."
  902 "Batched production drawing - valley sets."
  33061 "Print trusses."
  9800 "first\nsecond\n\nfourth"
  9810 "Layer test\n\nPlan"
end
menu 9810
  popup "&Window"
    item 0xE132 "&Cascade"
  end
end
)";

class AppUtilsTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        static HINSTANCE s_h = [] {
            char err[256] = {};
            HINSTANCE h = KvLoadResourceScript("apputilstest", kAppUtilsScript, err, sizeof(err));
            EXPECT_NE(h, nullptr) << err;
            return h;
        }();
        AfxSetResourceHandle(s_h);
    }
};

TEST_F(AppUtilsTest, ApprovedReportTableHoldsFiveUnapprovedReports)
{
    // 32994 has no text here: its name falls back to the index form.
    CRApprovedReportTable& table = GetApprovedReports();
    table.vFill();
    EXPECT_EQ(&table, &GetApprovedReports());
    const std::vector<std::pair<int, std::string>> expected = {{32879, "Batched cutting bill."},
                                                               {32934, "Print batched production drawings."},
                                                               {902, "Batched production drawing - valley sets."},
                                                               {32994, "ApprovedReport3"},
                                                               {33061, "Print trusses."}};
    for (int i = 0; i < CRApprovedReportTable::nReports; ++i)
    {
        EXPECT_EQ(table.GetAt(i).m_nId, expected[size_t(i)].first);
        EXPECT_EQ(std::string(table.GetAt(i).m_strName), expected[size_t(i)].second);
        EXPECT_FALSE(table.GetAt(i).m_bApproved);
    }
    CRApprovedReport report;
    ASSERT_TRUE(table.bFindByName("PRINT TRUSSES.", report));
    EXPECT_EQ(report.m_nId, 33061);
    EXPECT_TRUE(table.bIsUnapproved("print trusses."));
    EXPECT_TRUE(table.bIsUnapproved(902));
    EXPECT_FALSE(table.bIsUnapproved(57600));
    EXPECT_FALSE(table.bIsUnapproved("Print trusses"));
    EXPECT_FALSE(table.bFindById(1, report));
}

TEST_F(AppUtilsTest, KitIdOnlyFromTheExactPrefixWithAnId)
{
    struct Case
    {
        const char* pszName;
        std::vector<const char*> words;
        bool bFound;
        const char* pszKit;
        std::vector<const char*> left;
    };
    const Case cases[] = {
        {"prefix alone stays", {"a.kqp", "kitID="}, false, "", {"a.kqp", "kitID="}},
        {"other case stays", {"KITID=12"}, false, "", {"KITID=12"}},
        {"exact prefix taken", {"t.kqt", "kitID=12", "n.kqp"}, true, "12", {"t.kqt", "n.kqp"}},
        {"first one only", {"kitID=1", "kitID=2"}, true, "1", {"kitID=2"}},
    };
    for (const Case& c : cases)
    {
        CStringArray arWords;
        for (const char* psz : c.words)
            arWords.Add(psz);
        CString strKit = "old";
        EXPECT_EQ(bExtractKitId(arWords, strKit), c.bFound) << c.pszName;
        EXPECT_EQ(strKit, c.pszKit) << c.pszName;
        std::vector<std::string> left;
        for (INT_PTR i = 0; i < arWords.GetSize(); ++i)
            left.push_back(std::string(arWords[i]));
        EXPECT_EQ(left, std::vector<std::string>(c.left.begin(), c.left.end())) << c.pszName;
    }
}

TEST_F(AppUtilsTest, StringPartsByLineFeed)
{
    EXPECT_EQ(strLoadStringPart(9800, 0), "first");
    EXPECT_EQ(strLoadStringPart(9800, 1), "second");
    EXPECT_EQ(strLoadStringPart(9800, 2), "");
    EXPECT_EQ(strLoadStringPart(9800, 3), "fourth");
    EXPECT_EQ(strLoadStringPart(9800, 4), "");
    EXPECT_EQ(strLoadStringPart(9801, 0), "");
}

TEST_F(AppUtilsTest, RegistryStringsUnderTheProgramsKey)
{
    EXPECT_EQ(strReadRegistryString("Roof\\", "Identity"), "");
    ASSERT_TRUE(bWriteRegistryString("Roof\\", "Identity", "abc-123"));
    EXPECT_EQ(strReadRegistryString("Roof\\", "Identity"), "abc-123");
    ASSERT_TRUE(bWriteRegistryString("Quote", "Export", "C:\\quotes"));
    EXPECT_EQ(strReadRegistryString("Quote", "Export"), "C:\\quotes");
    // A value that does not fit the 100-byte buffer reads as empty.
    ASSERT_TRUE(bWriteRegistryString("Quote", "Long", std::string(120, 'x').c_str()));
    EXPECT_EQ(strReadRegistryString("Quote", "Long"), "");
    ASSERT_TRUE(bWriteRegistryString("Quote", "Fits", std::string(99, 'y').c_str()));
    EXPECT_EQ(strReadRegistryString("Quote", "Fits").GetLength(), 99);
    EXPECT_EQ(nProjectFileHook("C:\\jobs\\a.kqp", 1, 2, 3), 0);
}

std::vector<double> Xyz(const CGPoint& p) { return {p.x, p.y, p.z}; }

TEST_F(AppUtilsTest, CurrentLayerOfTheActiveProjectWindow)
{
    EXPECT_EQ(nGetActiveFrameLayer(), 0);
    CWinApp app("RuntimeTest");
    app.m_nThreadID = GetCurrentThreadId();
    auto* pMain = new CMDIFrameWnd;
    ASSERT_TRUE(pMain->LoadFrame(9810));
    app.m_pMainWnd = pMain;
    EXPECT_EQ(nGetActiveFrameLayer(), 0);

    // Another kind of child frame has no layer of its own.
    auto* pOther = new CMDIChildWnd;
    ASSERT_TRUE(pOther->Create(nullptr, "Other", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                               pMain));
    pMain->MDIActivate(pOther);
    EXPECT_EQ(nGetActiveFrameLayer(), 0);

    auto* pPlan = new CKapMDIChildFrame;
    ASSERT_TRUE(pPlan->Create(nullptr, "Plan", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                              pMain));
    pPlan->m_nCurLayer = 7;
    pMain->MDIActivate(pPlan);
    EXPECT_EQ(nGetActiveFrameLayer(), 7);
    pMain->MDIActivate(pOther);
    EXPECT_EQ(nGetActiveFrameLayer(), 0);
    pMain->DestroyWindow();
    app.m_pMainWnd = nullptr;
}

// An object whose extent is a box given by two corners, or none.
class CBoxObject : public CRObject
{
public:
    CBoxObject() = default;
    CBoxObject(CGPoint a, CGPoint b) : m_bHasExtent(true), m_a(a), m_b(b) {}
    void vUpdateExtents(CRExtent& extent) override
    {
        if (!m_bHasExtent)
            return;
        extent.vConsider(m_a);
        extent.vConsider(m_b);
    }
    bool m_bHasExtent = false;
    CGPoint m_a, m_b;
};

TEST_F(AppUtilsTest, NearestCornerAndCommonExtent)
{
    CBoxObject far(CGPoint(10000, 10000, 5), CGPoint(12000, 11000, 5));
    CBoxObject nearBox(CGPoint(-3000, 4000, 0), CGPoint(-1000, 6000, 0));
    CBoxObject none;
    CObArray arObjects;
    arObjects.Add(&none);
    arObjects.Add(&far);
    arObjects.Add(&nearBox);

    CGPoint ptNearest;
    double dDist = 0, dMinX = 1, dMinY = 1, dMaxX = 1, dMaxY = 1;
    ASSERT_TRUE(bGetNearestExtentCorner(arObjects, CGPoint(0, 0, 0), ptNearest, dDist, &dMinX, &dMinY, &dMaxX,
                                        &dMaxY));
    EXPECT_EQ(Xyz(ptNearest), Xyz(CGPoint(-3000, 4000, 0)));
    EXPECT_DOUBLE_EQ(dDist, 5000);
    EXPECT_EQ(std::vector<double>({dMinX, dMinY, dMaxX, dMaxY}), std::vector<double>({-3000, 4000, 12000, 11000}));

    CGMinValue<double, CGPoint> xMin, yMin;
    CGMaxValue<double, CGPoint> xMax, yMax;
    ASSERT_TRUE(bGetObjectsExtent(arObjects, xMin, xMax, yMin, yMax));
    EXPECT_EQ(std::vector<double>({xMin.GetValue(), yMin.GetValue(), xMax.GetValue(), yMax.GetValue()}),
              std::vector<double>({-3000, 4000, 12000, 11000}));
    EXPECT_EQ(Xyz(yMax.GetItem()), Xyz(CGPoint(12000, 11000, 5)));

    // Objects without an extent leave the outputs untouched.
    CObArray arNone;
    arNone.Add(&none);
    ptNearest = CGPoint(1, 2, 3);
    dDist = 7;
    dMinX = 8;
    EXPECT_FALSE(bGetNearestExtentCorner(arNone, CGPoint(0, 0, 0), ptNearest, dDist, &dMinX));
    EXPECT_EQ(Xyz(ptNearest), Xyz(CGPoint(1, 2, 3)));
    EXPECT_EQ(dDist, 7);
    EXPECT_EQ(dMinX, 8);
    EXPECT_FALSE(bGetObjectsExtent(arNone, xMin, xMax, yMin, yMax));
    EXPECT_FALSE(bGetObjectsExtent(CObArray(), xMin, xMax, yMin, yMax));

    CGPoint p1(1, 2, 3), p2(4, 5, 6);
    vSwapPnts(p1, p2);
    EXPECT_EQ(Xyz(p1), Xyz(CGPoint(4, 5, 6)));
    EXPECT_EQ(Xyz(p2), Xyz(CGPoint(1, 2, 3)));
}

} // namespace

// The grid wheel hook: a wheel turn over a grid becomes three line scrolls;
// any other window's wheel goes on to the hooks installed before.
namespace {
std::vector<UINT> g_aSeenByEarlierHook;
HHOOK g_hEarlierHook = nullptr;
LRESULT CALLBACK EarlierHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    const MSG* pMsg = reinterpret_cast<const MSG*>(lParam);
    if (nCode == HC_ACTION && pMsg->message == WM_MOUSEWHEEL)
        g_aSeenByEarlierHook.push_back(pMsg->message);
    return CallNextHookEx(g_hEarlierHook, nCode, wParam, lParam);
}

} // namespace

TEST_F(AppUtilsTest, TheGridWheelHookMakesThreeLineScrollsOfAWheelTurnOverAGrid)
{
    HWND hGrid = CreateWindowEx(0, "va32Spread25", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    HWND hOther = CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hGrid, nullptr);
    ASSERT_NE(hOther, nullptr);
    SpreadSetMaxRows(hGrid, 50);
    SpreadSetMaxCols(hGrid, 2);
    AfxPumpPendingMessages();
    g_aSeenByEarlierHook.clear();
    g_hEarlierHook = SetWindowsHookEx(WH_GETMESSAGE, EarlierHook, nullptr, GetCurrentThreadId());
    vSetGridWheelHook(true);
    vSetGridWheelHook(true);  // once is enough

    struct Turn
    {
        int nDelta;
        int nTop;
    } turns[] = {{-120, 4}, {-120, 7}, {0, 10}, {120, 7}, {120, 4}, {120, 1}};
    for (const Turn& t : turns)
    {
        SpreadUserWheel(hGrid, t.nDelta);
        AfxPumpPendingMessages();
        EXPECT_EQ(SpreadGetTopRow(hGrid), t.nTop) << t.nDelta;
    }
    EXPECT_TRUE(g_aSeenByEarlierHook.empty()) << "the hook keeps a grid's wheel to itself";

    // Any other window: nothing is posted, the wheel goes on.
    MSG msg{};
    msg.hwnd = hOther;
    msg.message = WM_MOUSEWHEEL;
    msg.wParam = WPARAM(WORD(SHORT(-120))) << 16;
    EXPECT_EQ(GridWheelHookProc(HC_ACTION, PM_REMOVE, LPARAM(&msg)), 0);
    EXPECT_EQ(g_aSeenByEarlierHook.size(), 1u);

    vSetGridWheelHook(false);
    SpreadUserWheel(hGrid, -120);
    AfxPumpPendingMessages();
    EXPECT_EQ(SpreadGetTopRow(hGrid), 1) << "without the hook the wheel does not scroll the grid";
    UnhookWindowsHookEx(g_hEarlierHook);
    DestroyWindow(hGrid);
    DestroyWindow(hOther);
}
