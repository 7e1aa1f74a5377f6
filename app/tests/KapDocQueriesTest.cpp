// The document's small questions: common settings read through it, the
// macros' value arrays, the automatic print scale and the state of the
// model and the selection.
#include "app/KapApp.h"
#include "app/KapAppStartup.h"
#include "app/KapDoc.h"
#include "app/KapDocQueries.h"
#include "app/RAutoScale.h"
#include "app/RProjectData.h"
#include "core/GRect.h"
#include "core/RSelAr.h"
#include "mainframe/PrimitiveTypeAr.h"
#include "platform/afx/ui/AfxBars.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxGeom.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "views/RDetail.h"
#include "walls/RWallDefDlg.h"
#include "walls/RWallType.h"

#include <functional>

namespace {

// Puts documents into known states and checks what they answer about settings, value lists, print
// scales, time cases, archiving, layers and wall types. Where a test needs a document it builds
// its own and changes it through the accessors, and several tests then run a table of cases whose
// names appear in the failure text. If an answer also depends on an ini file, a design file, the
// application object or a dialog, the test prepares that before it asks. Pointers to objects the
// test itself holds are taken out of the document's containers before those objects die.
class KapDocQueriesTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
    }
};

// Stands in for the real fit test during a scale search: a function gives the verdict, and the
// scales are noted in the order they were asked, so a test can check the path of the search as
// well as its result.
class CFitsFrom : public CRScaleChecker
{
public:
    explicit CFitsFrom(std::function<bool(int)> fn) : m_fn(std::move(fn)) {}
    bool bAccepts(int nScale) const override
    {
        // Noted before the verdict, so the accepted scale is the last entry and rejected ones are
        // kept too.
        m_aTried.push_back(nScale);
        return m_fn(nScale);
    }
    // Mutable because bAccepts is const in the base class and still has to record.
    mutable std::vector<int> m_aTried;

private:
    std::function<bool(int)> m_fn;
};

TEST_F(KapDocQueriesTest, CommonSettingsAreReadThroughTheDocument)
{
    CKapDoc doc;
    CRCommon* pCommon = doc.pGetCommon();
    pCommon->vSetFlag(3, 1);
    pCommon->vSetReal(7, 2.5);
    pCommon->vSetText(2, "roof");
    EXPECT_EQ(doc.bGetCommonFlag(3), 1);
    EXPECT_EQ(doc.dGetCommonReal(7), 2.5);
    EXPECT_EQ(doc.strGetCommonText(2), CString("roof"));
    // Only the exact value 1 in setting 245 restricts; 2 and -1 are nonzero and still do not, so a
    // plain truth test would be wrong here.
    for (const auto& [nValue, bRestricted] : {std::pair{0, false}, {1, true}, {2, false}, {-1, false}})
    {
        pCommon->vSetInt(245, nValue);
        EXPECT_EQ(doc.bIsRestricted(), bRestricted) << nValue;
    }
}

TEST_F(KapDocQueriesTest, ValueArraysGrowUpToTheIndexAsked)
{
    CKapDoc doc;
    // The three getters share one signature, so a member pointer runs the same checks on each of
    // them.
    for (auto pfn : {&CKapDoc::pGetWallMacroValues, &CKapDoc::pGetPlaneMacroValues, &CKapDoc::pGetRealArray})
    {
        // A negative index yields null and must not grow the list.
        EXPECT_EQ((doc.*pfn)(-1), nullptr);
        CRPrimitiveTypeAr<double>* pFifth = (doc.*pfn)(5);
        ASSERT_NE(pFifth, nullptr);
        EXPECT_EQ(pFifth->GetSize(), 0);
        // A value in array 5 makes it distinguishable: array 0 must still be empty afterwards.
        pFifth->Add(1.5);
        // The arrays below were made on the way and stay apart.
        CRPrimitiveTypeAr<double>* pFirst = (doc.*pfn)(0);
        EXPECT_NE(pFirst, pFifth);
        EXPECT_EQ(pFirst->GetSize(), 0);
        // Asking for the same index again hands back the same object, so a caller's pointer stays
        // good after other indexes were asked.
        EXPECT_EQ((doc.*pfn)(5), pFifth);
    }
    // The three lists are separate.
    EXPECT_NE(doc.pGetWallMacroValues(5), doc.pGetRealArray(5));
}

// The joist value is the seventh entry, index 6, of real array 57. With the six entries 0 to 5 the
// call throws; once 240 is added as the seventh, it is returned.
TEST_F(KapDocQueriesTest, JoistValueNeedsSevenValues)
{
    CKapDoc doc;
    for (int i = 0; i < 6; ++i)
        doc.pGetRealArray(57)->Add(i);
    // MFC exceptions are thrown as pointers and have to be released with Delete. The inner handler
    // does that and throws a plain int instead, which is the type EXPECT_THROW looks for.
    EXPECT_THROW(
        {
            try
            {
                doc.dGetJoistValue();
            }
            catch (CException* e)
            {
                e->Delete();
                throw 1;
            }
        },
        int);
    doc.pGetRealArray(57)->Add(240.0);
    EXPECT_EQ(doc.dGetJoistValue(), 240.0);
}

// The search walks the list first and then goes on from the last value by the last step. With 10,
// 20, 50, 100, 150 the step is 50, so a drawing that needs 420 gets 200, 250 and so on up to 450.
// A single value is its own step, a falling list uses 50, and an empty list starts at 50.
TEST_F(KapDocQueriesTest, ScaleSearchGoesOnPastTheList)
{
    struct
    {
        const char* pszName;
        std::vector<int> aList;
        // Smallest scale the checker accepts; 0 makes it reject everything, and the search must
        // then end by itself and return 100.
        int nFitsFrom;
        int nExpected;
        // Only the beginning of the search is compared, since the row where nothing fits goes on
        // well past the three scales listed.
        std::vector<int> aFirstTried;
    } cases[] = {
        {"first that fits", {10, 20, 50, 100}, 20, 20, {10, 20}},
        {"past the list by the last step", {10, 20, 50, 100, 150}, 420, 450, {10, 20, 50, 100, 150, 200, 250}},
        {"one value steps by itself", {30}, 100, 120, {30, 60, 90, 120}},
        {"falling list steps by 50", {200, 100}, 240, 250, {200, 100, 150, 200, 250}},
        {"empty list", {}, 100, 100, {50, 100}},
        {"nothing fits", {1000000, 3000000}, 0, 100, {1000000, 3000000, 5000000}},
    };
    for (const auto& c : cases)
    {
        CRAutoScale scales;
        scales.m_anScales = c.aList;
        CFitsFrom checker([&](int n) { return c.nFitsFrom > 0 && n >= c.nFitsFrom; });
        EXPECT_EQ(scales.nFindScale(checker), c.nExpected) << c.pszName;
        // Must stop the test when too few scales were tried, because the next check builds a range
        // of that length from m_aTried.
        ASSERT_GE(checker.m_aTried.size(), c.aFirstTried.size()) << c.pszName;
        EXPECT_EQ(std::vector<int>(checker.m_aTried.begin(), checker.m_aTried.begin() + c.aFirstTried.size()),
                  c.aFirstTried)
            << c.pszName;
    }
}

// The drawn size is the world size times 10 divided by the scale, and it must be smaller than the
// device in both directions. At 1:20 the 1000 x 500 world becomes 500 x 250, so a device 501 x 251
// takes it and one 500 wide does not.
TEST_F(KapDocQueriesTest, TheDrawingMustFitStrictlyBothWays)
{
    // World 1000 x 500 at unit factor 1: scale 10 draws it 1000 x 500.
    struct
    {
        double dDeviceWidth, dDeviceHeight;
        int nScale;
        bool bFits;
    } cases[] = {
        {1001, 501, 10, true}, {1000, 501, 10, false}, {1001, 500, 10, false}, {501, 251, 20, true},
        {500, 251, 20, false},
    };
    for (const auto& c : cases)
    {
        MyScaleChecker checker(1000, 500, c.dDeviceWidth, c.dDeviceHeight, 1.0);
        EXPECT_EQ(checker.bAccepts(c.nScale), c.bFits) << c.dDeviceWidth << "x" << c.dDeviceHeight << " 1:" << c.nScale;
    }
    // The unit factor divides the denominator.
    EXPECT_TRUE(MyScaleChecker(1000, 500, 1001, 501, 1000.0).bAccepts(10000));
    // 9000 over the factor 1000 is 9, which draws the world about 1111 wide, more than the 1001
    // available.
    EXPECT_FALSE(MyScaleChecker(1000, 500, 1001, 501, 1000.0).bAccepts(9000));
}

TEST_F(KapDocQueriesTest, PrintScaleIsFixedOrFoundAndKept)
{
    // The list of scales for the automatic search comes from this entry. Its last step, 50 - 20 =
    // 30, decides which scales follow 50.
    WriteHostFile(DrivePath("c/settings/KapViewer.ini"), "[AutoScale]\r\nString=10,20,50\r\n");
    CKapDoc doc;
    CRPrint& print = doc.pGetProjectData()->m_print;
    print.dScale = 75.0;
    const CGRect rcWorld(0.0, 0.0, 8000.0, -4000.0);
    const CRect rcDevice(0, 0, 1000, 500);

    // With the automatic scale off, the stored dScale is returned whatever the rectangles are, and
    // the automatic result is not marked valid.
    print.bAutoScale = 0;
    EXPECT_EQ(doc.dGetFixedPrintScale(), 75.0);
    EXPECT_EQ(doc.dGetPrintScale(1.0, rcWorld, rcDevice), 75.0);
    EXPECT_EQ(print.bAutoScaleValid, 0);

    // 8000 wide needs more than 80: past the list, 80 itself is not enough.
    print.bAutoScale = 1;
    // After 10, 20 and 50 the search tries 80, which draws 8000 exactly 1000 wide and so fails the
    // strict test. The next one, 110, draws about 727 x 364 and fits.
    EXPECT_EQ(doc.dGetPrintScale(1.0, rcWorld, rcDevice), 110.0);
    EXPECT_EQ(print.dAutoScale, 110.0);
    EXPECT_EQ(print.bAutoScaleValid, 1);
    // The scale kept from the call before is not reused: a smaller world is searched afresh and
    // gets 10, which draws it 900 x 400.
    EXPECT_EQ(doc.dGetPrintScale(1.0, CGRect(0.0, 0.0, 900.0, -400.0), rcDevice), 10.0);
}

TEST_F(KapDocQueriesTest, SelectedPointsCountOnlyInAPointSelection)
{
    CKapDoc doc;
    EXPECT_EQ(doc.nGetSelectedPointCount(), 0);
    auto* pPoints = new CRSelPntAr;
    pPoints->Add(new CRSelPnt(nullptr, 1));
    pPoints->Add(new CRSelPnt(nullptr, 0));
    doc.vSetSelection(pPoints);
    // Both entries count, although neither names an object and one has the number 0.
    EXPECT_EQ(doc.nGetSelectedPointCount(), 2);
    // Replaces the point selection, so its two points must no longer be counted.
    doc.vSetSelection(new CRSelAr);
    EXPECT_EQ(doc.nGetSelectedPointCount(), 0);
}

TEST_F(KapDocQueriesTest, ANewDocumentHasAnEmptyModelAndNoFrames)
{
    CKapDoc doc;
    EXPECT_TRUE(doc.bIsModelEmpty());
    EXPECT_EQ(doc.nCountFrames(), 0);
}

// -1 in the project data means no override, and the common setting shows through (7 and 9). Zero
// is a real override and must win, so the check has to be against -1 and not for a nonzero value.
TEST_F(KapDocQueriesTest, OverridesOfSettings21And22WinUnlessMinusOne)
{
    CKapDoc doc;
    doc.pGetCommon()->vSetInt(21, 7);
    doc.pGetCommon()->vSetInt(22, 9);
    CRProjectData* pData = doc.pGetProjectData();
    for (short nOverride : {short(-1), short(0), short(4)})
    {
        pData->m_nCommonOverride21 = nOverride;
        pData->m_nCommonOverride22 = nOverride;
        EXPECT_EQ(doc.nGetCommonInt21(), nOverride == -1 ? 7 : nOverride) << nOverride;
        EXPECT_EQ(doc.nGetCommonInt22(), nOverride == -1 ? 9 : nOverride) << nOverride;
    }
}

// The counter in the project data holds the next free number: a call returns it and then raises
// it. After 1 and 2 have been given out it stands at 3.
TEST_F(KapDocQueriesTest, TrussIdentifiersFollowEachOther)
{
    CKapDoc doc;
    EXPECT_EQ(doc.nNextTrussId(), 1);
    EXPECT_EQ(doc.nNextTrussId(), 2);
    EXPECT_EQ(doc.pGetProjectData()->m_nNextTrussId, 3);
}

// A design file counts as having its depth only when [General] "Depth" holds
// something.
TEST_F(KapDocQueriesTest, TheDepthIsSetOnlyWhenTheGeneralEntryHoldsText)
{
    struct Case { const char* pszName; const char* pszBytes; bool bSet; };
    const Case aCases[] = {
        {"depth given", "[General]\r\nDepth=300\r\n", true},
        {"depth empty", "[General]\r\nDepth=\r\n", false},
        {"in another section", "[Dim]\r\nDepth=300\r\n", false},
        {"no such file", nullptr, false},
    };
    // One document serves all rows while the file under the same path changes, so the answer has
    // to come from the file on each call.
    CKapDoc doc;
    for (const Case& c : aCases)
    {
        // The earlier rows leave a file behind, so the row for a missing file has to remove it
        // first.
        if (c.pszBytes != nullptr)
            WriteHostFile(DrivePath("d/jobs/T1.zqp"), c.pszBytes);
        else
            std::filesystem::remove(DrivePath("d/jobs/T1.zqp"));
        EXPECT_EQ(doc.bDepthSet("D:\\jobs\\T1.zqp"), c.bSet) << c.pszName;
    }
}

// A detail with a frame of its own choosing.
class CFramedDetail : public CRDetail
{
public:
    explicit CFramedDetail(const RECT& rc) : m_rc(rc) {}
    RECT rcGetFrame() override { return m_rc; }

private:
    RECT m_rc;
};

// The first detail whose frame, turned the right way round, holds the point.
TEST_F(KapDocQueriesTest, TheDetailAtAPointIsTheFirstWhoseFrameHoldsIt)
{
    CKapDoc doc;
    // Top 100 and bottom 0: taken as it stands this frame would hold no point, so it only matches
    // once its edges are put in order.
    auto* pUpsideDown = new CFramedDetail(RECT{0, 100, 100, 0});
    auto* pOverlapping = new CFramedDetail(RECT{50, 50, 200, 150});
    doc.pGetDetailAr()->Add(pUpsideDown);
    doc.pGetDetailAr()->Add(pOverlapping);
    struct Case { POINT pt; CRDetail* pExpected; };
    // (60, 60) lies in both frames and goes to the detail added first; (150, 120) lies only in the
    // second, and (300, 10) in neither, which gives null.
    const Case aCases[] = {
        {{10, 10}, pUpsideDown}, {{60, 60}, pUpsideDown}, {{150, 120}, pOverlapping}, {{300, 10}, nullptr},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(doc.pFindDetailAt(c.pt), c.pExpected) << c.pt.x << "," << c.pt.y;
}

// Time cases run from 0, meaning none, to the count. With 25 cases a tenth is 2, so from 3 the
// jumps lead to 1 and 5. Steps wrap at both ends: 3 - 4 is below 0 and gives 25, 3 + 23 = 26 is
// above 25 and gives 0. An unknown kind of jump changes nothing.
TEST_F(KapDocQueriesTest, TimeCasesJumpByATenthAndStepAroundTheEnds)
{
    CKapDoc doc;
    EXPECT_FALSE(doc.bHasTimeCases());
    // Null entries will do, as only the number of time cases matters to these calls.
    for (int i = 0; i < 25; ++i)
        doc.pGetTimeCaseAr()->Add(nullptr);
    EXPECT_TRUE(doc.bHasTimeCases());
    struct
    {
        const char* pszName;
        bool bJump;
        int nArgument;
        int nExpected;
    } cases[] = {
        {"back a tenth", true, 0, 1}, {"on a tenth", true, 1, 5},  {"to none", true, 2, 0},
        {"to the last", true, 3, 25}, {"unknown kind", true, 4, 3}, {"back past none", false, -4, 25},
        {"on past the last", false, 23, 0}, {"one on", false, 1, 4},
    };
    for (const auto& c : cases)
    {
        // Set directly, so that each row starts from 3 and not from the result of the row before.
        doc.m_nCurrentTimeCase = 3;
        if (c.bJump)
            doc.vJumpTimeCase(c.nArgument);
        else
            doc.vStepTimeCase(c.nArgument);
        EXPECT_EQ(doc.nGetTimeCase(), c.nExpected) << c.pszName;
    }
    doc.pGetTimeCaseAr()->RemoveAll();
}

// A change of time case tells the new number and the count on the main
// window's message pane; setting the current one again tells nothing.
TEST_F(KapDocQueriesTest, AChangedTimeCaseIsToldOnTheMessagePane)
{
    CWinApp app("TimeCaseTest");
    auto* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, "KapViewer"));
    auto* pStatus = new CStatusBar;
    // Lets the bar free itself when its window is destroyed; the test has no delete for it.
    pStatus->m_bAutoDelete = TRUE;
    ASSERT_TRUE(pStatus->Create(pFrame));
    UINT ids[] = {ID_SEPARATOR};
    ASSERT_TRUE(pStatus->SetIndicators(ids, 1));
    app.m_pMainWnd = pFrame;
    CKapDoc doc;
    for (int i = 0; i < 25; ++i)
        doc.pGetTimeCaseAr()->Add(nullptr);
    doc.m_nCurrentTimeCase = 3;
    struct Case { int nAsked; int nCurrent; const char* pszPane; };
    // The rows build on each other: the first wraps -1 to 25, so the second asks for the current
    // case and must leave the pane alone. 26 lies past the last case and wraps to 0.
    const Case aCases[] = {
        {-1, 25, "Timecase: 25 (25)"},
        {25, 25, "kept"},
        {26, 0, "Timecase: 0 (25)"},
        {7, 7, "Timecase: 7 (25)"},
    };
    for (const Case& c : aCases)
    {
        // A known text put in before each call shows whether the pane was written at all.
        pStatus->SetPaneText(0, "kept");
        doc.vSetTimeCase(c.nAsked);
        EXPECT_EQ(doc.nGetTimeCase(), c.nCurrent) << c.nAsked;
        EXPECT_EQ(pStatus->GetPaneText(0), CString(c.pszPane)) << c.nAsked;
    }
    doc.pGetTimeCaseAr()->RemoveAll();
    // Cleared before the frame goes, so that the application does not point at a destroyed window.
    // The frame was made with new and frees itself on destruction.
    app.m_pMainWnd = nullptr;
    pFrame->DestroyWindow();
    AfxPumpPendingMessages();
}

// Without a request the answer is yes, even for a project that is not linked. With one, an
// unlinked project gives no; for a linked one, setting 0 means no, 1 means yes and 2 leaves it to
// the user.
TEST_F(KapDocQueriesTest, RearchivingFollowsTheSettingAndTheArchiveLink)
{
    CKvTestDriver::Install();
    struct
    {
        const char* pszName;
        const char* pszSetting;
        bool bRequest;
        bool bLinked;
        // 0 means that no question is expected in this row; otherwise it is the button the user
        // presses.
        int nAnswer;
        bool bExpected;
    } cases[] = {
        {"no request flag, default setting", "", false, false, 0, true},
        {"request without a link", "1", true, false, 0, false},
        {"linked, setting off", "0", true, true, 0, false},
        {"linked, setting on", "1", true, true, 0, true},
        {"linked, asked, yes", "2", true, true, IDYES, true},
        {"linked, asked, no", "2", true, true, IDNO, false},
    };
    for (const auto& c : cases)
    {
        CKvTestDriver::Reset();
        // An empty setting writes the section without the entry, which is how the default gets
        // tested.
        WriteHostFile(DrivePath("c/settings/KapViewer.ini"),
                      std::string("[OpenArchive]\r\n") + (*c.pszSetting ? "AutoArchiveOnClose=" + std::string(c.pszSetting) : ""));
        // The answer has to be in place before the call, because the question comes up inside
        // bAskRearchive.
        if (c.nAnswer != 0)
            CKvTestDriver::AnswerMessageBox("Would you like to rearchive", c.nAnswer);
        CKapDoc doc;
        doc.bArchiveLinked = c.bLinked ? 1 : 0;
        EXPECT_EQ(doc.bAskRearchive(c.bRequest, "C:\\jobs\\house"), c.bExpected) << c.pszName;
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty()) << c.pszName;
        if (c.nAnswer != 0)
        {
            // Stops here if there is no box, since the next checks read entry 0.
            ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u) << c.pszName;
            EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].strText,
                      CString("Would you like to rearchive the project 'C:\\jobs\\house'?"));
            EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].nType, UINT(MB_YESNO | MB_ICONQUESTION));
        }
    }
    // A project marked for archiving as a new one counts like a linked one.
    WriteHostFile(DrivePath("c/settings/KapViewer.ini"), "[OpenArchive]\r\nAutoArchiveOnClose=1\r\n");
    CKapDoc doc;
    // bArchiveLinked is left alone on this new document, so the yes can only come from this mark.
    doc.bAutoArchiveNew = 1;
    EXPECT_TRUE(doc.bAskRearchive(true, "x"));
    CKvTestDriver::Uninstall();
}

TEST_F(KapDocQueriesTest, LayerUseCountsGroupMembersAndBackgroundApart)
{
    CKapDoc doc;
    CRLayers* pLayers = doc.pGetLayers();
    const int nBackground = pLayers->nAddLayer("Background", true);
    auto pWall = std::make_unique<CRObject>();
    pWall->m_nLayer = 5;
    auto pLine = std::make_unique<CRObject>();
    pLine->m_nLayer = 5;
    auto pBack = std::make_unique<CRObject>();
    pBack->m_nLayer = nBackground;
    doc.pGetWallAr()->Add(pWall.get());
    doc.pGetHelpLineAr()->Add(pLine.get());
    // A null entry must be skipped and not counted: layer 5 still gives 2.
    doc.pGetHelpLineAr()->Add(nullptr);
    doc.pGetBackgroundList()->AddTail(pBack.get());
    doc.pGetBackgroundMLineAr()->Add(pBack.get());
    EXPECT_EQ(doc.nCountObjectsOnLayer(5), 2);
    EXPECT_EQ(doc.nCountObjectsOnLayer(6), 0);
    // The one background object is in both the list and the array and counts once for each, hence
    // 2.
    EXPECT_EQ(doc.nCountObjectsOnLayer(nBackground), 2);
    EXPECT_TRUE(doc.bHasBackground());
    // A layer that holds only an imported object is in use.
    auto pImported = std::make_unique<CRObject>();
    pImported->m_nLayer = 7;
    doc.pGetImportedObjectAr()->Add(pImported.get());
    EXPECT_EQ(doc.nCountObjectsOnLayer(7), 1);
    EXPECT_EQ(doc.nCountObjectsOnLayer(5), 2);
    // The containers hold plain pointers to objects owned by the unique_ptrs above. Those are
    // destroyed before doc, which was declared first, so the pointers have to go now.
    doc.pGetImportedObjectAr()->RemoveAll();
    doc.pGetWallAr()->RemoveAll();
    doc.pGetHelpLineAr()->RemoveAll();
    doc.pGetBackgroundList()->RemoveAll();
    doc.pGetBackgroundMLineAr()->RemoveAll();
    EXPECT_FALSE(doc.bHasBackground());
}

// Two things must hold together: setting 58 is exactly 91, and at least one beam switch is on
// among those kept for the document's design code, here 15.
TEST_F(KapDocQueriesTest, AMacroProjectNeedsABeamMacroOfItsCodeAndSetting58At91)
{
    CKapApp app;
    CKapDoc doc;
    doc.eDesignCode = 15;
    EXPECT_FALSE(doc.bIsMacroProject()) << "no macro manager yet";
    app.m_pProgramData = new CRProgramData;
    struct Case
    {
        const char* pszName;
        bool bBeamSwitches;
        int nSetting58;
        bool bExpected;
    };
    const Case aCases[] = {
        {"beam macros on, 91", true, 91, true},
        {"beam macros on, another value", true, 90, false},
        {"every beam macro off", false, 91, false},
    };
    for (const Case& c : aCases)
    {
        CArray<BYTE, BYTE>* pSwitches = app.m_pProgramData->macroManager.pGetSwitches(15);
        // Both ends belong to the range, so this sets or clears all beam switches and no earlier
        // row shows through.
        for (int i = CRMacroManager::FIRST_BEAM_SWITCH; i <= CRMacroManager::LAST_BEAM_SWITCH; ++i)
            pSwitches->SetAt(i, c.bBeamSwitches ? 1 : 0);
        doc.pGetCommon()->vSetInt(58, c.nSetting58);
        EXPECT_EQ(doc.bIsMacroProject(), c.bExpected) << c.pszName;
    }
    // One beam macro is enough.
    app.m_pProgramData->macroManager.pGetSwitches(15)->SetAt(CRMacroManager::LAST_BEAM_SWITCH, 1);
    EXPECT_TRUE(doc.bIsMacroProject());
    delete app.m_pProgramData;
    // Nulled after the delete, so that the application is not left with a dangling pointer.
    app.m_pProgramData = nullptr;
}

TEST_F(KapDocQueriesTest, AWallTypeIsEnsuredFromTheListOrTheDefinitionDialog)
{
    CKvTestDriver::Install();
    CKapDoc doc;
    // Without a type the definition dialog decides; Cancel leaves the list empty.
    CKvTestDriver::AnswerDialog(CRWallDefDlg::IDD, [](CKvDialogScript& dlg) { dlg.Cancel(); });
    EXPECT_FALSE(doc.bEnsureWallType());
    EXPECT_EQ(doc.pGetWallTypeAr()->GetSize(), 0);
    EXPECT_EQ(doc.pGetCurrentWallType(), nullptr);

    // A list with types gives its first one when none is current, without the dialog.
    CKvTestDriver::Reset();
    auto* pFirst = new CRWallType;
    auto* pSecond = new CRWallType;
    doc.pGetWallTypeAr()->Add(pFirst);
    doc.pGetWallTypeAr()->Add(pSecond);
    EXPECT_TRUE(doc.bEnsureWallType());
    EXPECT_EQ(doc.pGetCurrentWallType(), pFirst);
    doc.vSetCurrentWallType(pSecond);
    EXPECT_TRUE(doc.bEnsureWallType());
    EXPECT_EQ(doc.pGetCurrentWallType(), pSecond) << "the current type stays";
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
    EXPECT_TRUE(CKvTestDriver::DialogsShown().empty());
    CKvTestDriver::Uninstall();
}

} // namespace
