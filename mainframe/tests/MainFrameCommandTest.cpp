#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/KapDoc.h"
#include "drawing/RLine.h"
#include "app/KapMDIChildFrame.h"
#include "commands/RCmdSel.h"
#include "commands/RCommand.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "views/KapView.h"
#include "views/tests/ViewTestSupport.h"
#include "views/RInput.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "runtime/DebugTrace.h"
#include "platform/afx/AfxException.h"

namespace framecommandtest
{
// What happened to the test commands, in order, across their deletion.
using Log = std::vector<std::string>;

// Asks for two inputs and ends after the second; every call is logged
// under the command's name.
class CTwoStepCommand : public CRCommand
{
public:
    CTwoStepCommand(Log* pLog, const char* pszName, UINT nID = 40001) : m_pLog(pLog), m_strName(pszName)
    {
        nCmdID = nID;
    }
    ~CTwoStepCommand() override { vNote("deleted"); }
    void vDo() override
    {
        vNote("do" + std::to_string(nStep));
        if (nStep == 0)
            nStep = 1;
        else if (nStep == 1)
            nStep = 2;
        else if (CWnd* pMain = AfxGetMainWnd())
            pMain->PostMessage(WM_COMMAND, ID_COMMAND_END, 0);
    }
    void vTerminate() override
    {
        vNote("terminate");
        vStopRubberBand();
    }
    void vDrawRubberBand() override
    {
        if (bRubberBand && bRubberVisible)
            vNote("band on " + std::string(pGetActiveKapView() == pView ? "its plan" : "another plan"));
    }
    void vOnExecute() override { vNote("execute"); }
    void vOnStepBack() override { vNote("back"); }
    void vOnCoordMode(int nMode) override { vNote("mode" + std::to_string(nMode)); }
    void vOnInputSelChange() override { vNote("choice"); }
    // The frame runs a command id only while its item is enabled.
    bool bInUse(UINT nID) override { return nID != m_nNotInUse; }
    void vNote(const std::string& str) { m_pLog->push_back(m_strName + ":" + str); }

    Log* m_pLog;
    std::string m_strName;
    UINT m_nNotInUse = 32801;
};

class CPlainObject : public CRObject
{
};

// A main frame with one project window holding a plan view.
class ActiveCommand : public ::testing::Test
{
protected:
    CMainFrame* m_pMain = nullptr;
    CKapDoc* m_pDoc = nullptr;
    CKapView* m_pView = nullptr;
    Log m_log;

    void SetUp() override
    {
        m_pMain = new CMainFrame;
        ASSERT_TRUE(m_pMain->Create(nullptr, "KapViewer"));
        m_pMain->MoveWindow(0, 0, 700, 500);
        AfxGetApp()->m_pMainWnd = m_pMain;
        m_pDoc = new CKapDoc;
        // Selecting, like every drawing tool, is offered for viewer projects.
        m_pDoc->bViewerFile = 1;
        m_pView = pOpenPlanWindow(m_pMain, m_pDoc);
        ASSERT_NE(m_pView, nullptr);
        ASSERT_EQ(pGetActiveKapView(), m_pView);
    }
    void TearDown() override
    {
        AfxPumpPendingMessages();
        vDropCommands(*m_pMain);
        AfxGetApp()->m_pMainWnd = nullptr;
        m_pMain->DestroyWindow();
        AfxPumpPendingMessages();
    }
    CTwoStepCommand* pStart(const char* pszName)
    {
        auto* pCommand = new CTwoStepCommand(&m_log, pszName);
        m_pMain->vSetCommand(pCommand);
        return pCommand;
    }
    void vSend(UINT nID) { m_pMain->SendMessage(WM_COMMAND, nID, 0); }
    // A completed input: the frame runs the active command's next step.
    void vComplete()
    {
        m_pMain->PostMessage(WM_COMMAND, ID_INPUT_COMPLETE, 0);
        AfxPumpPendingMessages();
    }
    bool bIdleSelecting() const
    {
        return m_pMain->m_pCommand != nullptr && m_pMain->m_pCommand->IsKindOf(RUNTIME_CLASS(CRCmdSel)) &&
               m_pMain->m_pCommand->nCmdID == 32771;
    }
};

TEST_F(ActiveCommand, PostedCompletionsDriveTheStepsAndTheEndHandsOverToSelecting)
{
    CTwoStepCommand* pCommand = pStart("a");
    EXPECT_EQ(m_pMain->m_pCommand, pCommand);
    EXPECT_EQ(pCommand->pView, m_pView);
    vComplete();
    EXPECT_EQ(pCommand->nStep, 1);
    vComplete();
    EXPECT_EQ(pCommand->nStep, 2);
    // The last step posts the end; the frame terminates and deletes it.
    vComplete();
    EXPECT_EQ(m_log, (Log{"a:do0", "a:do1", "a:do2", "a:terminate", "a:deleted"}));
    EXPECT_TRUE(bIdleSelecting());
    EXPECT_EQ(m_pMain->m_nSelectMode, 0);
}

// Selecting the background starts the move on what it selected, whatever
// type was chosen for the selection before.
TEST_F(ActiveCommand, SelectingTheBackgroundStartsTheMoveOnItWhateverTypeWasChosenBefore)
{
    auto* pLine = new CRLine(CGPoint(0, 0), CGPoint(1000, 0));
    m_pDoc->pGetBackgroundList()->AddTail(pLine);
    m_pMain->m_nTypeFilter = 4;
    m_pDoc->OnSelectBackground();
    AfxPumpPendingMessages();
    ASSERT_NE(m_pMain->m_pCommand, nullptr);
    EXPECT_EQ(m_pMain->m_pCommand->nCmdID, 32774u);
    EXPECT_EQ(m_pMain->m_nTypeFilter, 0);
}

TEST_F(ActiveCommand, AnotherPlanComingToTheFrontEndsTheCommandRunningInTheFirst)
{
    CTwoStepCommand* pCommand = pStart("a");
    vComplete();
    ASSERT_EQ(pCommand->nStep, 1);
    // Its band is on the screen, over its plan.
    pCommand->bRubberBand = 1;
    pCommand->bRubberVisible = 1;
    auto* pOtherDoc = new CKapDoc;
    pOtherDoc->bViewerFile = 1;
    CKapView* pOther = pOpenPlanWindow(m_pMain, pOtherDoc);
    ASSERT_NE(pOther, nullptr);
    AfxPumpPendingMessages();
    ASSERT_EQ(pGetActiveKapView(), pOther);
    EXPECT_EQ(m_log, (Log{"a:do0", "a:terminate", "a:deleted"}));
    EXPECT_TRUE(bIdleSelecting());
    EXPECT_EQ(m_pMain->m_pCommand->pView, pOther) << "selecting goes on in the plan in front";
    ASSERT_NE(m_pView->pInput, nullptr);
    EXPECT_EQ(typeid(*m_pView->pInput->pGetInput()), typeid(CRInput)) << "the first plan waits with a plain step";

    // A command started in the plan in front keeps running when that plan
    // is brought to the front again.
    CTwoStepCommand* pSecond = pStart("b");
    vComplete();
    m_pMain->MDIActivate(pOther->GetParentFrame());
    AfxPumpPendingMessages();
    EXPECT_EQ(m_pMain->m_pCommand, pSecond);
}

// A step that fails as soon as anybody asks it anything.
class CFailingInput : public CRInput
{
public:
    bool bIsPointInput() override { AfxThrowMemoryException(); }
};

TEST_F(ActiveCommand, ACommandEndsWhenAnotherPlanComesToTheFrontEvenIfItsOldPlanCannotTakeAPlainStep)
{
    // A failure that escaped would end in the program's error box.
    CKvTestDriver::Install();
    CTwoStepCommand* pCommand = pStart("a");
    vComplete();
    ASSERT_EQ(pCommand->nStep, 1);
    delete m_pView->pInput;
    m_pView->pInput = new CFailingInput;
    m_pMain->m_traceSettings.m_nUnit = CRTraceSettings::UNIT_FILE;
    rGetTraceBuffer().RemoveAll();
    vSetTraceBuffering(true);
    auto* pOtherDoc = new CKapDoc;
    pOtherDoc->bViewerFile = 1;
    CKapView* pOther = pOpenPlanWindow(m_pMain, pOtherDoc);
    ASSERT_NE(pOther, nullptr);
    AfxPumpPendingMessages();
    vSetTraceBuffering(false);
    m_pMain->m_traceSettings.m_nUnit = CRTraceSettings::UNIT_NONE;
    EXPECT_EQ(m_log, (Log{"a:do0", "a:terminate", "a:deleted"}));
    EXPECT_TRUE(bIdleSelecting());
    // Each activation the framework reports traces the failure once.
    int nTraced = 0;
    for (INT_PTR i = 0; i < rGetTraceBuffer().GetSize(); ++i)
        nTraced += rGetTraceBuffer()[i] == CString("OnActivateView\n") ? 1 : 0;
    EXPECT_GE(nTraced, 1);
    rGetTraceBuffer().RemoveAll();
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
    CKvTestDriver::Uninstall();
    // The plan keeps the step it had; it goes with the plan.
    delete m_pView->pInput;
    m_pView->pInput = new CRInput;
}

TEST_F(ActiveCommand, AnewActiveCommandDeletesThePreviousWithoutEndingIt)
{
    pStart("a");
    pStart("b");
    EXPECT_EQ(m_log, (Log{"a:deleted"}));
    // A command given without a plan view is refused; the frame owned it.
    m_pMain->MDIGetActive()->DestroyWindow();
    AfxPumpPendingMessages();
    ASSERT_EQ(pGetActiveKapView(), nullptr);
    CRCommand* pActive = m_pMain->m_pCommand;
    m_pMain->vSetCommand(new CTwoStepCommand(&m_log, "c"));
    EXPECT_EQ(m_pMain->m_pCommand, pActive);
    EXPECT_EQ(m_log, (Log{"a:deleted", "c:deleted"}));
}

TEST_F(ActiveCommand, QueueingWhileSelectingIdleStartsAtOnceWithOneCompletion)
{
    vSend(32771);
    ASSERT_TRUE(bIdleSelecting());
    EXPECT_EQ(m_pMain->m_nSelectMode, 1);
    auto* pCommand = new CTwoStepCommand(&m_log, "q");
    m_pMain->vQueueCommand(pCommand);
    EXPECT_EQ(m_pMain->m_pCommand, pCommand);
    EXPECT_EQ(m_pMain->m_aCommandQueue.GetSize(), 0);
    AfxPumpPendingMessages();
    EXPECT_EQ(m_log, (Log{"q:do0"}));
}

// Without a plan in front a command handed over has nowhere to run: the
// frame deletes it at once and leaves what runs alone; nothing waits for a
// plan that may never come.
TEST_F(ActiveCommand, QueueingWithoutAPlanInFrontDoesNothingButDeleteTheCommand)
{
    pStart("run");
    CRCommand* pActive = m_pMain->m_pCommand;
    m_pMain->MDIGetActive()->DestroyWindow();
    AfxPumpPendingMessages();
    ASSERT_EQ(pGetActiveKapView(), nullptr);
    m_log.clear();
    m_pMain->vQueueCommand(new CTwoStepCommand(&m_log, "q"));
    AfxPumpPendingMessages();
    EXPECT_EQ(m_log, (Log{"q:deleted"}));
    EXPECT_EQ(m_pMain->m_pCommand, pActive);
    EXPECT_EQ(m_pMain->m_aCommandQueue.GetSize(), 0);
}

TEST_F(ActiveCommand, QueuedCommandsFollowOneAnotherThenSelectingTakesOver)
{
    pStart("run");
    vComplete();
    auto* pFirst = new CTwoStepCommand(&m_log, "q1");
    pFirst->nStep = 5;
    m_pMain->vQueueCommand(pFirst);
    m_pMain->vQueueCommand(new CTwoStepCommand(&m_log, "q2"));
    EXPECT_EQ(pFirst->nStep, 0);
    ASSERT_EQ(m_pMain->m_aCommandQueue.GetSize(), 2);

    CRObject* pObject = new CPlainObject;
    m_pDoc->pGetSelection()->Add(pObject);
    vSend(ID_COMMAND_END);
    // The selection stays for the queued command, which starts at its first step.
    EXPECT_EQ(m_pDoc->pGetSelection()->GetSize(), 1);
    EXPECT_EQ(m_pMain->m_pCommand, pFirst);
    AfxPumpPendingMessages();
    vComplete();
    vComplete();
    vComplete();
    vComplete();
    EXPECT_EQ(m_log, (Log{"run:do0", "run:terminate", "run:deleted", "q1:do0", "q1:do1", "q1:do2",
                          "q1:terminate", "q1:deleted", "q2:do0", "q2:do1", "q2:do2", "q2:terminate",
                          "q2:deleted"}));
    // With nothing queued the end empties the selection.
    EXPECT_EQ(m_pDoc->pGetSelection()->GetSize(), 0);
    EXPECT_TRUE(bIdleSelecting());
    EXPECT_EQ(m_pMain->m_nSelectMode, 0);
    delete pObject;
}

TEST_F(ActiveCommand, ReplacingDropsTheQueueAndKeepsThePreviousCommandAlive)
{
    CTwoStepCommand* pRunning = pStart("run");
    m_pMain->vQueueCommand(new CTwoStepCommand(&m_log, "q1"));
    m_pMain->vQueueCommand(new CTwoStepCommand(&m_log, "q2"));
    auto* pOver = new CTwoStepCommand(&m_log, "over");
    m_pMain->vReplaceCommand(pOver);
    EXPECT_EQ(m_log, (Log{"q1:deleted", "q2:deleted"}));
    EXPECT_EQ(m_pMain->m_aCommandQueue.GetSize(), 0);
    EXPECT_EQ(m_pMain->m_pCommand, pOver);
    // Parked, the running command hears nothing; it comes back at its step.
    m_pMain->vReplaceCommand(pRunning);
    delete pOver;
    EXPECT_EQ(m_pMain->m_pCommand, pRunning);
    EXPECT_EQ(pRunning->nStep, 0);
    vComplete();
    EXPECT_EQ(pRunning->nStep, 1);
}

TEST_F(ActiveCommand, FrameCommandIdsReachTheActiveCommand)
{
    pStart("a")->m_nNotInUse = 0;
    struct Case
    {
        UINT nID;
        const char* pszLogged;
    } aCases[] = {
        {32802, "a:execute"}, {32801, "a:back"}, {32778, "a:mode0"}, {32780, "a:mode1"}, {32779, "a:mode2"},
    };
    for (const Case& c : aCases)
    {
        m_log.clear();
        m_pMain->m_bMenuBusy = 1;
        vSend(c.nID);
        EXPECT_EQ(m_log, (Log{c.pszLogged})) << c.nID;
        // A command chosen from a popup menu ends the menu's hold.
        EXPECT_EQ(m_pMain->m_bMenuBusy, 0) << c.nID;
    }
    // The document keeps the coordinate mode.
    EXPECT_EQ(m_pDoc->nCoordMode, 2);
}

// The same with the bars the resource library gives the frame.
class ActiveCommandWithBars : public ActiveCommand
{
protected:
    void SetUp() override
    {
        vUseResourceLibrary();
        ActiveCommand::SetUp();
    }
};

TEST_F(ActiveCommandWithBars, AChoiceInTheInputBarReachesTheCommandAndTheTypingGoesOnInTheEntryField)
{
    pStart("a");
    CRToolEntry& bar = m_pMain->m_wndToolEntry;
    // A step that asks for a choice also takes typed values.
    bar.vEnableEdit(TRUE);
    ASSERT_TRUE(bar.vLayoutField(2, 120, 200));
    bar.nAddComboString("first");
    bar.nAddComboString("second");
    bar.vSetComboFocus();
    ASSERT_TRUE(bar.bComboHasFocus());
    m_log.clear();
    // The list tells its bar, which hands its controls' news to the frame.
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(10, CBN_SELCHANGE), LPARAM(bar.pGetCombo()->GetSafeHwnd()));
    EXPECT_EQ(m_log, (Log{"a:choice"}));
    EXPECT_TRUE(bar.bEditHasFocus());
    bar.bRecalcLayout();
}

// The command toolbar's calculator button tells what the running command
// does with it: its tool tip follows the command's text, as the status bar
// does; without a text of the command's own the button keeps its tip.
TEST_F(ActiveCommandWithBars, TheCalculatorButtonsTipIsTheRunningCommandsOwn)
{
    struct CQueryCommand : public CTwoStepCommand
    {
        using CTwoStepCommand::CTwoStepCommand;
        UINT nMapMessageId(UINT nID) override { return nID == ID_INPUT_CALCULATOR ? m_nText : nID; }
        UINT m_nText = 0;
    };
    CRToolEntry& bar = m_pMain->m_wndToolEntry;
    const int nButton = bar.CommandToIndex(ID_INPUT_CALCULATOR);
    ASSERT_GE(nButton, 0);
    const struct
    {
        const char* pszCase;
        UINT nText;
        const char* pszTip;
        const char* pszPrompt;
    } aCases[] = {
        {"a text of its own", 64353, "Query", "Select the objects that meet specified conditions."},
        {"the button's own text", ID_INPUT_CALCULATOR, "Calculator support", "Calculator support"},
    };
    for (const auto& c : aCases)
    {
        auto* pCommand = new CQueryCommand(&m_log, "q");
        pCommand->m_nText = c.nText;
        m_pMain->vSetCommand(pCommand);
        EXPECT_EQ(bar.AskToolTipText(nButton), CString(c.pszTip)) << c.pszCase;
        CString strPrompt;
        m_pMain->GetMessageString(ID_INPUT_CALCULATOR, strPrompt);
        EXPECT_EQ(strPrompt, CString(c.pszPrompt)) << c.pszCase;
    }
}

TEST_F(ActiveCommand, TheCalculatorKeyReachesTheViewsStep)
{
    struct CCalculatorStep : public CRInput
    {
        void vOnCalculator() override { ++nCalls; }
        int nCalls = 0;
    };
    auto* pStep = new CCalculatorStep;
    ASSERT_NE(CKapView::vSetInput(m_pView, pStep, true), 0);
    vSend(ID_INPUT_CALCULATOR);
    EXPECT_EQ(pStep->nCalls, 1);
}

TEST_F(ActiveCommand, UpdateHandlersFollowTheCommand)
{
    struct CCmdUIProbe : public CCmdUI
    {
        void Enable(BOOL bOn) override { nEnabled = bOn ? 1 : 0; }
        void SetCheck(int nCheck) override { nChecked = nCheck; }
        int nEnabled = -1;
        int nChecked = -1;
    };
    auto probe = [this](UINT nID) {
        CCmdUIProbe ui;
        ui.m_nID = nID;
        m_pMain->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return std::pair<int, int>(ui.nEnabled, ui.nChecked);
    };
    // The plain command and idle selecting with nothing selected offer none.
    vSend(32771);
    EXPECT_EQ(probe(32799).first, 0);
    EXPECT_EQ(probe(32802).first, 0);
    EXPECT_EQ(probe(32771).second, 1);
    pStart("a");
    EXPECT_EQ(probe(32802).first, 1);
    EXPECT_EQ(probe(32801).first, 0);
    EXPECT_EQ(probe(32771).second, 0);

    // Properties on Execute: the flag of the command's class, toggled by 32800.
    BOOL bShowProps = 1;
    m_pMain->m_pCommand->pShowProps = &bShowProps;
    EXPECT_EQ(probe(32800).second, 1);
    vSend(32800);
    EXPECT_EQ(bShowProps, 0);
    EXPECT_EQ(probe(32800).second, 0);

    m_pDoc->nCoordMode = 1;
    EXPECT_EQ(probe(32778).second, 0);
    EXPECT_EQ(probe(32780).second, 1);
    // They were greyed in the Edit menu, so neither the items nor Ctrl+1 to
    // Ctrl+3 could change the mode.
    for (UINT nID : {32778u, 32780u, 32779u})
        EXPECT_EQ(probe(nID).first, 1) << "coordinate mode " << nID << " can be chosen";
}

TEST_F(ActiveCommand, TrussMacroEndAsksOnlyWithTheDeveloperFlag)
{
    CKvTestDriver::Install();
    for (int nFlag : {1, 2})
    {
        CKvTestDriver::Reset();
        m_pMain->m_TestFlags.vSet(40, nFlag);
        m_pMain->vSetCommand(new CTwoStepCommand(&m_log, "macro", 32839));
        vSend(ID_COMMAND_END);
        if (nFlag > 1)
        {
            ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
            EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].strText, CString("Avbryter kommandot"));
        }
        else
            EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
        EXPECT_TRUE(bIdleSelecting());
    }
    CKvTestDriver::Reset();
    CKvTestDriver::Uninstall();
}

TEST_F(ActiveCommand, ClosingADocumentByAnIndexOutsideTheOpenOnesDoesNothing)
{
    CRCommand* pActive = pStart("a");
    // No document of a template is open here: index 0 is already outside.
    EXPECT_TRUE(m_pMain->OnCommand(33330, 0));
    EXPECT_EQ(m_pMain->m_pCommand, pActive);
    EXPECT_EQ(pGetActiveKapView(), m_pView);
}
} // namespace framecommandtest
