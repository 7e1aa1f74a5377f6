// The frame's drawing and editing tools: a running tool chosen again keeps
// running, another tool replaces it, and the shared rules enable and check
// the items by document kind, floor mode, model content and the command.
#include "runtime/tests/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/KapApp.h"
#include "app/KapAppStartup.h"
#include "app/KapDoc.h"
#include "commands/RCmdArc.h"
#include "construction/RCmdLoadArea.h"
#include "construction/RCmdRoofSection.h"
#include "commands/RCmdHelpLine.h"
#include "commands/RCmdLayoutGrid.h"
#include "commands/RCmdLine.h"
#include "commands/RCmdMLine.h"
#include "commands/RCmdSel.h"
#include "commands/RCommand.h"
#include "core/RObject.h"
#include "construction/RCmdDormer.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "truss/Truss.h"
#include "views/KapView.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "views/tests/ViewTestSupport.h"

namespace frametoolstest
{
// Records its own end in a log that the test holds. vTerminate writes "terminate" and the
// destructor writes "deleted", so a test can see both that the frame ended the command and in
// which order. The override does not call the base class, so ending it has no further effect.
class CLoggedCommand : public CRCommand
{
public:
    // The id 40010 is none of the ids the tests send, so a tool chosen while this command runs
    // counts as another tool, not as the same one chosen again.
    explicit CLoggedCommand(std::vector<std::string>* pLog) : m_pLog(pLog) { nCmdID = 40010; }
    ~CLoggedCommand() override { m_pLog->push_back("deleted"); }
    void vTerminate() override { m_pLog->push_back("terminate"); }
    // Not owned. The log must outlive the command, because the destructor still writes to it.
    std::vector<std::string>* m_pLog;
};

// Adds nothing to its base. It fills document arrays in tests where the rule depends on whether
// the array holds something, not on what it holds.
class CPlainObject : public CRObject
{
};

// Gives each test a real frame window, a viewer project and a plan view on it. Commands go in as
// window messages and item states come back through the update routing, so the tests cover the
// message map as well as the handlers.
class ToolTable : public RuntimeDrivesTest
{
protected:
    CMainFrame* m_pMain = nullptr;
    CKapDoc* m_pDoc = nullptr;
    CKapView* m_pView = nullptr;

    // Taken in SetUp before the frame exists and put back in TearDown, so a test that switches the
    // resource library does not pass it on to the next test.
    HINSTANCE m_hOldResources = nullptr;
    // A logged command still running when the test ends is deleted, and
    // logs it, as the window goes.
    std::vector<std::string> m_log;

    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        // Static, so the library is loaded once per process and stays loaded for the later tests.
        static HMODULE s_hLibrary = LoadLibrary("KapViewer_Brel.dll");
        ASSERT_NE(s_hLibrary, nullptr);
        m_hOldResources = AfxGetResourceHandle();
        // No test deletes the frame. TearDown calls DestroyWindow and relies on the MFC rule that
        // a frame window deletes itself when its window goes.
        m_pMain = new CMainFrame;
        ASSERT_TRUE(m_pMain->Create(nullptr, "KapViewer"));
        m_pMain->MoveWindow(0, 0, 700, 500);
        AfxGetApp()->m_pMainWnd = m_pMain;
        m_pDoc = new CKapDoc;
        // Several tool rules ask for a viewer project, so this is the starting state. A test for
        // the other document kind clears the flag itself.
        m_pDoc->bViewerFile = 1;
        m_pView = pOpenPlanWindow(m_pMain, m_pDoc);
        ASSERT_NE(m_pView, nullptr);
    }
    void TearDown() override
    {
        // Messages still queued are delivered while the frame and its command exist. Only then are
        // the commands dropped and the window destroyed.
        AfxPumpPendingMessages();
        vDropCommands(*m_pMain);
        // Cleared before DestroyWindow, so that code asking the application for its main window
        // while the frame goes does not get a dying one.
        AfxGetApp()->m_pMainWnd = nullptr;
        m_pMain->DestroyWindow();
        AfxPumpPendingMessages();
        AfxSetResourceHandle(m_hOldResources);
        RuntimeDrivesTest::TearDown();
    }
    CTestCmdUI Update(UINT nID)
    {
        CTestCmdUI ui;
        ui.m_nID = nID;
        // -1 is neither TRUE nor FALSE, so an update handler that never calls Enable leaves a
        // trace. A comparison with TRUE or FALSE then fails, while EXPECT_TRUE still accepts the
        // item, which in a menu would stay enabled.
        ui.m_bEnabled = -1;
        // The TRUE asks for an item without a command handler to be disabled, so an unhandled id
        // reads as disabled and not as -1.
        ui.DoUpdate(m_pMain, TRUE);
        return ui;
    }
    // SendMessage returns after the handler has run, so the tests can look at m_pCommand on the
    // next line without pumping messages.
    void vSend(UINT nID) { m_pMain->SendMessage(WM_COMMAND, nID, 0); }
    // The shared rule alone, for tools whose command class is not there yet
    // (their items are disabled whatever the rule says).
    CTestCmdUI UpdateByRule(UINT nID, int nRule)
    {
        // Calls the rule directly, past the routing and its check for a handler. nRule is the
        // number written after the U in the case names and comments: 6 is U6, 7 is U7.
        CTestCmdUI ui;
        ui.m_nID = nID;
        ui.m_bEnabled = -1;
        m_pMain->vUpdateByToolRule(&ui, nRule);
        return ui;
    }
};

TEST_F(ToolTable, ARunningToolChosenAgainKeepsRunningAndAnotherToolReplacesIt)
{
    std::vector<std::string>& log = m_log;
    // Starting from a logged command shows how the frame gets rid of the old command when the
    // first tool starts.
    m_pMain->vSetCommand(new CLoggedCommand(&log));
    vSend(32784);
    CRCommand* pMLine = m_pMain->m_pCommand;
    ASSERT_NE(pMLine, nullptr);
    EXPECT_TRUE(pMLine->IsKindOf(RUNTIME_CLASS(CRCmdMLine)));
    EXPECT_EQ(pMLine->nCmdID, 32784u);
    EXPECT_EQ(pMLine->pView, m_pView);
    // The whole log is compared, so the old command must be ended exactly once and before it is
    // deleted. A delete without vTerminate, or a second vTerminate, fails here.
    EXPECT_EQ(log, (std::vector<std::string>{"terminate", "deleted"}));
    vSend(32784);
    // The same pointer means that the second choice neither ended nor replaced the running
    // command.
    EXPECT_EQ(m_pMain->m_pCommand, pMLine);

    // "Draw line" chosen again keeps running; a construction line at a
    // point chosen again starts afresh.
    vSend(32869);
    CRCommand* pLine = m_pMain->m_pCommand;
    ASSERT_TRUE(pLine->IsKindOf(RUNTIME_CLASS(CRCmdLine)));
    vSend(32869);
    EXPECT_EQ(m_pMain->m_pCommand, pLine);
    vSend(32781);
    CRCommand* pHelpLine = m_pMain->m_pCommand;
    ASSERT_TRUE(pHelpLine->IsKindOf(RUNTIME_CLASS(CRHlPnt)));
    vSend(32781);
    // Here the class and id are checked instead of the pointer: a fresh command may be allocated
    // at the address of the one just deleted, so comparing addresses would prove nothing.
    ASSERT_NE(m_pMain->m_pCommand, nullptr);
    EXPECT_TRUE(m_pMain->m_pCommand->IsKindOf(RUNTIME_CLASS(CRHlPnt)));
    EXPECT_EQ(m_pMain->m_pCommand->nCmdID, 32781u);
    EXPECT_EQ(Update(32781).m_nCheck, 1);

    // "Select area" restarts and sets the area selection mode each time.
    vSend(32840);
    ASSERT_TRUE(m_pMain->m_pCommand->IsKindOf(RUNTIME_CLASS(CRCmdSelArea)));
    // Clearing the mode between the two starts makes sure that the 2 found afterwards was set by
    // the second one.
    m_pMain->m_nSelectMode = 0;
    vSend(32840);
    EXPECT_EQ(m_pMain->m_nSelectMode, 2);
    EXPECT_EQ(m_pMain->m_pCommand->nCmdID, 32840u);

    // Each tool starts its own command class with its id.
    const struct
    {
        UINT nID;
        const CRuntimeClass* pClass;
    } aStarts[] = {
        {32936, RUNTIME_CLASS(CRCmdHelpCircle)},  {32937, RUNTIME_CLASS(CRCmdHelpCircle2Pnt)},
        {32938, RUNTIME_CLASS(CRCmdHelpCircle3Pnt)}, {32991, RUNTIME_CLASS(CRCmdCircle)},
        {33080, RUNTIME_CLASS(CRCmdArc)},         {33111, RUNTIME_CLASS(CRCmdLayoutGrid)},
        {33114, RUNTIME_CLASS(CRCmdModuleLine)},  {32866, RUNTIME_CLASS(CRCmdLine)},
        {33119, RUNTIME_CLASS(CRCmdLoadArea)},    {33116, RUNTIME_CLASS(CRCmdRoofSection)},
    };
    // No command is dropped between the rows, so each start also has to replace the tool of the
    // row before.
    for (const auto& start : aStarts)
    {
        vSend(start.nID);
        ASSERT_NE(m_pMain->m_pCommand, nullptr) << start.nID;
        // Compares the exact class. IsKindOf would also accept a class derived from the expected
        // one, such as a special form of the same tool.
        EXPECT_EQ(m_pMain->m_pCommand->GetRuntimeClass(), start.pClass) << start.nID;
        EXPECT_EQ(m_pMain->m_pCommand->nCmdID, start.nID);
    }

    // The ids of the drawing range without a tool wait with a plain command.
    for (UINT nID : {33109u, 33123u, 33124u})
    {
        vSend(nID);
        ASSERT_NE(m_pMain->m_pCommand, nullptr);
        EXPECT_EQ(m_pMain->m_pCommand->nCmdID, nID);
        // Again the exact class, because IsKindOf(CRCommand) would be true for any tool and would
        // not show that a plain command is waiting.
        EXPECT_EQ(m_pMain->m_pCommand->GetRuntimeClass(), RUNTIME_CLASS(CRCommand));
        EXPECT_EQ(Update(nID).m_nCheck, 1);
    }
}

// Runs the same start, 32867, twice: once over a running selection command and once over another
// command. The first must leave the selection as it is, the second must end the running command in
// the usual way.
TEST_F(ToolTable, EnterTextFromTheObjectSelectionKeepsWhatIsSelected)
{
    auto* pWall = new CRWall;
    m_pDoc->pGetWallAr()->Add(pWall);
    for (const bool bFromSelection : {true, false})
    {
        m_log.clear();
        if (bFromSelection)
        {
            auto* pSelect = new CRCmdSel(32771);
            pSelect->pView = m_pView;
            m_pMain->vSetCommand(pSelect);
        }
        else
            m_pMain->vSetCommand(new CLoggedCommand(&m_log));
        // Filled after vSetCommand, so whatever starting this command or ending the previous one
        // does to the selection cannot change the count checked below.
        m_pDoc->pGetSelection()->RemoveAll();
        m_pDoc->pGetSelection()->Add(pWall);
        vSend(32867);
        ASSERT_NE(m_pMain->m_pCommand, nullptr);
        EXPECT_EQ(m_pMain->m_pCommand->nCmdID, 32867u) << bFromSelection;
        if (bFromSelection)
            EXPECT_EQ(m_pDoc->pGetSelection()->GetSize(), 1) << "the selection command is not ended";
        else
            EXPECT_EQ(m_log, (std::vector<std::string>{"terminate", "deleted"}));
    }
    // Drops just the reference in the selection. The wall stays in the document's wall array.
    m_pDoc->pGetSelection()->RemoveAll();
}

TEST_F(ToolTable, AToolWhoseCommandIsNotThereLeavesTheRunningCommandAlone)
{
    std::vector<std::string>& log = m_log;
    auto* pCommand = new CLoggedCommand(&log);
    m_pMain->vSetCommand(pCommand);
    for (UINT nID : {32845u, 32846u})
        vSend(nID);
    // Pointer and empty log together show that the command was neither replaced nor ended and
    // restarted.
    EXPECT_EQ(m_pMain->m_pCommand, pCommand);
    EXPECT_TRUE(log.empty());
    // A start of 32840 sets this mode to 2, so 0 shows that the two ids did not get as far as
    // changing the selection mode.
    EXPECT_EQ(m_pMain->m_nSelectMode, 0);
}

TEST_F(ToolTable, AutoFrameEndsTheRunningCommandFirst)
{
    std::vector<std::string>& log = m_log;
    m_pMain->vSetCommand(new CLoggedCommand(&log));
    vSend(33129);
    ASSERT_FALSE(log.empty());
    // Only the first entry is fixed: the command must be ended before anything else happens to it,
    // and the test leaves open what follows.
    EXPECT_EQ(log.front(), "terminate");
    EXPECT_EQ(m_pDoc->pGetTrussAr()->GetSize(), 0) << "no macro is offered for any area";
}

TEST_F(ToolTable, RulesFollowTheDocumentKindFloorModeAndModelContent)
{
    struct Case
    {
        const char* pszName;
        UINT nID;
        bool bViewer;
        bool bFloorMode;
        bool bTruss;
        bool bEnabled;
        // Has a default and stands last, so the rows that do not care about walls can leave it
        // out.
        bool bWall = false;
    };
    const Case aCases[] = {
        {"U1 line needs a viewer project", 32869, false, false, false, false},
        {"U1 line in a viewer project", 32869, true, false, false, true},
        {"U2 distance in any project", 32785, false, true, false, true},
        {"U3 wall needs a viewer project", 32791, false, false, false, false},
        {"U3 wall in a viewer project", 32791, true, true, false, true},
        {"U4 truss not in floor mode", 32793, true, true, true, false},
        {"U4 truss in roof mode", 32793, true, false, false, true},
        {"U5 plane macro not in floor mode", 32837, false, true, false, false},
        {"automatic roof surfaces need a wall", 33039, true, false, false, false},
        {"automatic roof surfaces over a wall", 33039, true, false, false, true, true},
        {"automatic roof surfaces not in floor mode", 33039, true, true, false, false, true},
        {"automatic roof surfaces need a viewer project", 33039, false, false, false, false, true},

        {"U8 trussmarks need a truss", 32850, true, false, false, false},
        {"U8 trussmarks with a truss", 32850, true, false, true, true},
        {"U9 bracing with a truss", 33029, false, false, true, true},
        {"U14 infill section needs roof mode", 33017, true, true, true, false},
        {"U14 infill section with a truss", 33017, false, false, true, true},
        {"U16 load transfer off", 33110, true, false, true, false},
        {"U17 symbol move always", 33046, false, true, false, true},
        {"shared U3 export", 33056, true, false, false, true},
        {"floor-mode switch", 33229, false, true, false, true},
    };
    // One truss and one wall serve all rows. The arrays hold plain pointers and RemoveAll does not
    // delete them, so the test deletes both objects itself at the end.
    auto* pTruss = new CRTruss;
    auto* pWall = new CRWall;
    for (const Case& c : aCases)
    {
        // Each row sets the document kind, floor mode, trusses and walls anew, so no row depends
        // on the one before it. Common setting 245 is the floor mode.
        m_pDoc->bViewerFile = c.bViewer ? 1 : 0;
        m_pDoc->vSetCommonInt(245, c.bFloorMode ? 1 : 0);
        m_pDoc->pGetTrussAr()->RemoveAll();
        if (c.bTruss)
            m_pDoc->pGetTrussAr()->Add(pTruss);
        m_pDoc->pGetWallAr()->RemoveAll();
        if (c.bWall)
            m_pDoc->pGetWallAr()->Add(pWall);
        EXPECT_EQ(Update(c.nID).m_bEnabled, c.bEnabled ? TRUE : FALSE) << c.pszName;
    }
    // Uses what the last row leaves behind: it ran with floor mode on, so setting 245 is still 1
    // and the switch shows its check mark.
    EXPECT_EQ(Update(33229).m_nCheck, 1);
    // The array is emptied before the delete, so the document never holds a pointer to a deleted
    // truss. The wall below follows the same order.
    m_pDoc->pGetTrussAr()->RemoveAll();
    delete pTruss;
    m_pDoc->pGetWallAr()->RemoveAll();
    delete pWall;
    // U6 (the dormer wizard's rule) in roof mode.
    m_pDoc->vSetCommonInt(245, 0);
    EXPECT_TRUE(UpdateByRule(33112, 6).m_bEnabled);
}

TEST_F(ToolTable, EveryToolWithItsClassAndNoRuleOfItsOwnStaysEnabled)
{
    // A viewer project in roof mode with a truss, where every rule of these
    // rows would enable them. Every row of the table has its command class
    // now; AutoFrame runs without one.
    auto* pTruss = new CRTruss;
    m_pDoc->pGetTrussAr()->Add(pTruss);
    m_pDoc->vSetCommonInt(245, 0);
    // A drawing tool is left running, so the items are asked for their state while a command is
    // active.
    vSend(32784);
    ASSERT_NE(m_pMain->m_pCommand, nullptr);
    for (UINT nID : {32997u, 33185u, 33129u})
        EXPECT_TRUE(Update(nID).m_bEnabled) << nID;
    m_pDoc->pGetTrussAr()->RemoveAll();
    delete pTruss;
}

TEST_F(ToolTable, TheRunningToolIsCheckedWhereItsRuleSaysSo)
{
    // With no tool started yet, nothing is checked. The same item turns to 1 once its command
    // runs, while 32869 stays at 0.
    EXPECT_EQ(Update(32784).m_nCheck, 0);
    vSend(32784);
    EXPECT_EQ(Update(32784).m_nCheck, 1);
    EXPECT_EQ(Update(32869).m_nCheck, 0);
    // Rules without a check mark leave running and waiting tools unchecked.
    m_pMain->m_pCommand->nCmdID = 33112;
    EXPECT_EQ(Update(33112).m_nCheck, 0);
    // Writing the id into the running command makes 33221 the running tool as far as an update can
    // tell, without starting it. An item that followed the id alone would now be checked.
    m_pMain->m_pCommand->nCmdID = 33221;
    EXPECT_EQ(Update(33221).m_nCheck, 0);
}

TEST_F(ToolTable, RoofOrCeilingIsCheckedBySettingOfNewSurfaces)
{
    // Setting 208 says what new surfaces become: 1 is ceiling, 0 is roof. So 893 is checked at 0,
    // and 33189 and 3095 at 1.
    m_pDoc->vSetCommonInt(208, 1);
    EXPECT_EQ(Update(893).m_nCheck, 0);
    EXPECT_EQ(Update(33189).m_nCheck, 1);
    EXPECT_EQ(Update(3095).m_nCheck, 1);
    m_pDoc->vSetCommonInt(208, 0);
    EXPECT_EQ(Update(893).m_nCheck, 1);
    EXPECT_EQ(Update(33189).m_nCheck, 0);
    EXPECT_EQ(Update(3095).m_nCheck, 0);
    m_pDoc->vSetCommonInt(245, 1);
    EXPECT_FALSE(Update(893).m_bEnabled);
    // The ceiling-mode switch has no enable rule of its own.
    CTestCmdUI ui;
    ui.m_nID = 3095;
    // Calls the handler directly, because DoUpdate may disable an item by itself. m_bEnableChanged
    // stays false as long as nobody calls Enable, so it shows that the rule left the state alone.
    m_pMain->OnUpdateToolCommand(&ui);
    EXPECT_FALSE(ui.m_bEnableChanged);
}

TEST_F(ToolTable, SavingStaysDisabledAndTheArchiveItemSaysWhetherItRearchives)
{
    static HMODULE s_hLibrary = LoadLibrary("KapViewer_Brel.dll");
    AfxSetResourceHandle(s_hLibrary);
    // The document handles saving; the frame's rule still decides the item.
    for (UINT nID : {0xE103u, 0xE104u, 32852u, 33311u, 3112u})
        EXPECT_FALSE(Update(nID).m_bEnabled) << nID;
    EXPECT_STREQ(Update(3112).m_strText, "Save as archive file\tCtrl+Shift+S");
    // The two flags are set one at a time. Either of them alone is enough to change the item's
    // text from saving to rearchiving.
    m_pDoc->bAutoArchiveNew = 1;
    EXPECT_STREQ(Update(3112).m_strText, "&Rearchive now");
    m_pDoc->bAutoArchiveNew = 0;
    m_pDoc->bArchiveLinked = 1;
    EXPECT_STREQ(Update(3112).m_strText, "&Rearchive now");
    // Closing an archived project would ask about archiving it.
    m_pDoc->bArchiveLinked = 0;
}

TEST_F(ToolTable, ConstructionLinesAndDimensionLinesEnableTheirTools)
{
    EXPECT_FALSE(Update(32998).m_bEnabled);
    EXPECT_FALSE(Update(32995).m_bEnabled);
    // Lives on the stack while the document outlives this test, so it must be out of both arrays
    // before the function returns.
    CPlainObject help;
    m_pDoc->pGetHelpCircleAr()->Add(&help);
    EXPECT_TRUE(Update(32998).m_bEnabled);
    m_pDoc->pGetHelpCircleAr()->RemoveAll();
    m_pDoc->pGetMLineAr()->Add(&help);
    EXPECT_TRUE(Update(32995).m_bEnabled);
    m_pDoc->pGetMLineAr()->RemoveAll();
}

TEST_F(ToolTable, TheBeamMacroNeedsABeamMacroOfTheProjectsCode)
{
    auto* pApp = dynamic_cast<CKapApp*>(AfxGetApp());
    ASSERT_NE(pApp, nullptr);
    // Without program data there are no macros to look up, so the rule disables the item. Creating
    // the data is the one change before the next check.
    EXPECT_FALSE(UpdateByRule(33122, 15).m_bEnabled);
    pApp->m_pProgramData = new CRProgramData;
    // A fresh INI has every macro on.
    EXPECT_TRUE(UpdateByRule(33122, 15).m_bEnabled);
    EXPECT_EQ(UpdateByRule(33122, 15).m_nCheck, 0);
    // The application object is shared by all tests, so the data is deleted and the pointer set
    // back to null, the state this test started from.
    delete pApp->m_pProgramData;
    pApp->m_pProgramData = nullptr;
}

// Does not use the fixture, because that always opens a document. The frame here has neither
// document nor view, and the test creates and destroys it itself.
TEST(ToolTableWithoutDocument, DocumentRulesDisableAndTheOthersStayEnabled)
{
    auto* pMain = new CMainFrame;
    ASSERT_TRUE(pMain->Create(nullptr, "KapViewer"));
    AfxGetApp()->m_pMainWnd = pMain;
    auto update = [pMain](UINT nID) {
        CTestCmdUI ui;
        ui.m_nID = nID;
        ui.DoUpdate(pMain, TRUE);
        return ui.m_bEnabled;
    };
    for (UINT nID : {32869u, 32791u, 32793u, 32837u, 33029u, 32995u, 33122u, 33110u})
        EXPECT_FALSE(update(nID)) << nID;
    for (UINT nID : {32785u, 33046u, 32887u})
        EXPECT_TRUE(update(nID)) << nID;
    // U7, the floor macro's rule, needs no document.
    CTestCmdUI ui;
    ui.m_nID = 33221;
    pMain->vUpdateByToolRule(&ui, 7);
    EXPECT_TRUE(ui.m_bEnabled);
    EXPECT_TRUE(update(33221));
    AfxGetApp()->m_pMainWnd = nullptr;
    pMain->DestroyWindow();
    AfxPumpPendingMessages();
}


// With the developer's command messages above 1 the wall macro says it
// changes the command before it starts; otherwise it starts silently.
TEST_F(ToolTable, TheWallMacroAnnouncesTheCommandChangeOnlyWithCommandMessagesAboveOne)
{
    constexpr short nCommandMessages = 40;
    CKvTestDriver::Install();
    for (int nFlag : {1, 2})
    {
        SCOPED_TRACE(nFlag);
        CKvTestDriver::Reset();
        m_pMain->m_TestFlags.vSet(nCommandMessages, nFlag);
        // The answer is prepared just for the pass that should show the box, so no unused answer
        // is left over from the silent one.
        if (nFlag > 1)
            CKvTestDriver::AnswerMessageBox("Byter kommando", IDOK);
        vSend(32790);
        AfxPumpPendingMessages();
        const auto& aBoxes = CKvTestDriver::MessageBoxes();
        // Searches by text, so other message boxes shown during the start do not affect the
        // result.
        const bool bAnnounced = std::any_of(aBoxes.begin(), aBoxes.end(),
                                            [](const KvShownMessageBox& b) { return b.strText == "Byter kommando"; });
        EXPECT_EQ(bAnnounced, nFlag > 1);
        // Ends the macro before the next pass, which would otherwise choose a tool that is already
        // running.
        vDropCommands(*m_pMain);
    }
    m_pMain->m_TestFlags.vSet(nCommandMessages, 0);
    CKvTestDriver::Reset();
    CKvTestDriver::Uninstall();
}

// The dormer wizard builds on the roof level: new surfaces become roof
// surfaces before it starts, and stay so when the user then cancels it. A
// project of a UK code gets the UK wizard.
TEST_F(ToolTable, TheDormerWizardSetsNewSurfacesToRoofEvenWhenCancelledAndUKProjectsGetTheirOwn)
{
    constexpr int nNewSurfaceKind = 208;
    CKvTestDriver::Install();
    struct Case
    {
        short nDesignCode;
        bool bUK;
    } const cases[] = {{1, false}, {3, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nDesignCode);
        CKvTestDriver::Reset();
        m_pDoc->eDesignCode = c.nDesignCode;
        // Starts at 1, ceiling, so the 0 found after the start must have been written by the
        // wizard's start.
        m_pDoc->vSetCommonInt(nNewSurfaceKind, 1);
        vSend(33112);
        AfxPumpPendingMessages();
        EXPECT_EQ(m_pDoc->nGetCommonInt(nNewSurfaceKind), 0);
        // A dynamic_cast of a null pointer gives null, so the non-UK case passes with another
        // command running as well as with none.
        EXPECT_EQ(dynamic_cast<CRCmdUKDormerWizard*>(m_pMain->m_pCommand) != nullptr, c.bUK);
        // 32799 is the command that cancels the running one. The setting is read again afterwards,
        // because a cancel that restored it would bring back the 1.
        vSend(32799);
        AfxPumpPendingMessages();
        EXPECT_EQ(m_pDoc->nGetCommonInt(nNewSurfaceKind), 0) << "cancelled, the setting stays";
        vDropCommands(*m_pMain);
    }
    CKvTestDriver::Reset();
    CKvTestDriver::Uninstall();
}
} // namespace frametoolstest
