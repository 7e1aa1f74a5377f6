// "Partial image": the window dragged over the plan opens the output dialog
// shaped for it, the print-or-file choice is remembered, the DXF file takes
// only what lies inside, and Escape while dragging keeps the command.
#include "commands/tests/CommandTestSupport.h"

#include "commands/RCmdCamera.h"
#include "drawing/RShowMode.h"
#include "mainframe/ChildFrame.h"
#include "views/RDrawContext.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxCommDlg.h"
#include "platform/win32/WinPath.h"
#include "runtime/Profile.h"
#include "views/RInputSteps.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace cameracommandtest
{
// A drawing object of one line, drawn as every object draws: its line type
// first, which picks the layer.
class CLineObject : public CRObject
{
public:
    CLineObject(const CGPoint& a, const CGPoint& b) : m_a(a), m_b(b) {}
    // The colour, width and other line arguments are all zero and the last two parameters are
    // ignored, so the object draws the same single line whatever it is asked for.
    void vDraw(CDC*, CRDrawContext* pContext, int, int) override
    {
        pContext->iSetLineType(0, 0, 0, 0, true);
        pContext->vLine(m_a, m_b);
    }
    CGPoint m_a, m_b;
};

class CameraCommandTest : public CommandViewTest
{
protected:
    // Points at the command the main window is running. A test that opens another plan and starts
    // the tool again must fetch it anew, since the earlier command has ended by then.
    CRCmdCamera* m_pCommand = nullptr;

    void SetUp() override
    {
        CommandViewTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the code below could use a main window or view that was never made.
        if (HasFatalFailure())
            return;
        m_pMain->SendMessage(WM_COMMAND, 32942, 0);
        AfxPumpPendingMessages();
        m_pCommand = dynamic_cast<CRCmdCamera*>(m_pMain->m_pCommand);
        ASSERT_NE(m_pCommand, nullptr) << "the menu item starts the command";
    }
    // How many lines of the DXF text name the entity kind: entity names
    // stand alone on their lines.
    static int nEntities(const std::string& strDxf, const std::string& strKind)
    {
        std::istringstream in(strDxf);
        int nCount = 0;
        for (std::string strLine; std::getline(in, strLine);)
            nCount += strLine.substr(0, strLine.find_last_not_of("\r ") + 1) == strKind ? 1 : 0;
        return nCount;
    }
    // Both reports run the command's vDo before returning, and the dialogs open within that call.
    // Answers therefore have to be registered with AnswerDialog before vDrag.
    void vDrag(const CGPoint& a, const CGPoint& b)
    {
        vSelectionButton(a, true);
        vSelectionButton(b, false);
    }
};

TEST_F(CameraCommandTest, TheDialogFollowsTheWindowsShapeAndTheRememberedOutput)
{
    struct Case
    {
        const char* pszName;
        double dWidth, dHeight;
        // 0 stands for the print and 1 for the DXF file, as stored under CameraOutput.
        int nRemembered;
        bool bLandscape, bDxf;
    };
    const Case aCases[] = {
        {"wider than high, printed last", 4000, 3000, 0, true, false},
        {"higher than wide, printed last", 3000, 4000, 0, false, false},
        {"a DXF file last time", 4000, 3000, 1, true, true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // One command serves all cases, so the stored choice has to be read each time the dialog
        // opens, not once when the command starts.
        bWriteProfileInt("Printer", "CameraOutput", c.nRemembered, CKapApp::strGetIniPath(TRUE));
        // The expectations on the dialog sit in the callback. If the dialog never opened they
        // would be skipped silently, so this flag is checked after the drag.
        bool bShown = false;
        CKvTestDriver::AnswerDialog(326, [&](CKvDialogScript& s) {
            bShown = true;
            EXPECT_EQ(s.GetCaption(), CString("Partial image"));
            // 1261 is the lying page and 1260 the standing one; 2085 chooses the file and 1455 the
            // print. In each pair exactly one is expected to be set.
            EXPECT_EQ(s.GetCheck(1261), c.bLandscape ? 1u : 0u);
            EXPECT_EQ(s.GetCheck(1260), c.bLandscape ? 0u : 1u);
            EXPECT_EQ(s.GetCheck(2085), c.bDxf ? 1u : 0u);
            EXPECT_EQ(s.GetCheck(1455), c.bDxf ? 0u : 1u);
            for (int nId : {1260, 1261, 1145, 57606})
                EXPECT_EQ(s.IsEnabled(nId), !c.bDxf) << nId;
            const int nScale = atoi(s.GetText(1145));
            EXPECT_GT(nScale, 0);
            EXPECT_EQ(nScale % 5, 0) << "a whole step of five";
            // Choosing the file switches the print settings off, and back.
            s.Click(c.bDxf ? 1455 : 2085);
            // The click above picked the output that was not remembered, so the expected state is
            // the reverse of the first loop: in the third case the file was set, and the print
            // settings now become usable.
            for (int nId : {1260, 1261, 1145, 57606})
                EXPECT_EQ(s.IsEnabled(nId), c.bDxf) << nId;
            s.Cancel();
        });
        vDrag(CGPoint(0, 0), CGPoint(c.dWidth, c.dHeight));
        EXPECT_TRUE(bShown);
        EXPECT_EQ(m_pCommand->nStep, 1) << "the command waits for the next window";
        // The other output was clicked before Cancel, so a dialog that stored its choice on the
        // click would show here. The default of -1 keeps a missing entry from passing as 0.
        EXPECT_EQ(iGetProfileInt("Printer", "CameraOutput", -1, CKapApp::strGetIniPath(TRUE)), c.nRemembered)
            << "Cancel remembers nothing";
    }
}

TEST_F(CameraCommandTest, TheOrientationChosenSetsTheScaleForIt)
{
    bWriteProfileInt("Printer", "CameraOutput", 0, CKapApp::strGetIniPath(TRUE));
    CKvTestDriver::AnswerDialog(326, [&](CKvDialogScript& s) {
        const CString strLandscape = s.GetText(1145);
        s.Click(1260);
        const CString strPortrait = s.GetText(1145);
        // A long window fits a lying page at a smaller scale.
        EXPECT_LT(atoi(strLandscape), atoi(strPortrait));
        s.Click(1261);
        // Returning to the lying page must give the very first text again, so the scale is worked
        // out from the window each time and not from the previous scale.
        EXPECT_EQ(s.GetText(1145), strLandscape);
        s.Cancel();
    });
    // Four times as wide as high, so the page's width decides the scale and the two orientations
    // differ clearly, even after rounding to steps of five.
    vDrag(CGPoint(0, 0), CGPoint(40000, 10000));
}

TEST_F(CameraCommandTest, TheDxfFileHoldsWhatLiesInsideTheWindowAndOkRemembersTheChoice)
{
    // Starts from the print, so that the 1 read back later can only come from confirming the file
    // choice.
    bWriteProfileInt("Printer", "CameraOutput", 0, CKapApp::strGetIniPath(TRUE));
    // The plan window of the program, whose display settings the file follows.
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CKapView);
    context.m_pCurrentDoc = m_pDoc;
    auto* pPlan = new CChildFrame;
    ASSERT_TRUE(pPlan->Create(nullptr, "Plan", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400),
                              m_pMain, &context));
    pPlan->InitialUpdateFrame(m_pDoc, TRUE);
    // Flag 44 shows drawing objects, which both test lines are.
    pPlan->pGetShowMode()->vSetFlag(44, 1);
    // The drag helper works through m_pView, so it has to point at the new window before the tool
    // is used there.
    m_pView = DYNAMIC_DOWNCAST(CKapView, pPlan->GetActiveView());
    ASSERT_NE(m_pView, nullptr);
    // The command running in the first plan ends as this one comes to the
    // front; the tool is then chosen here.
    AfxPumpPendingMessages();
    m_pMain->SendMessage(WM_COMMAND, 32942, 0);
    AfxPumpPendingMessages();
    m_pCommand = dynamic_cast<CRCmdCamera*>(m_pMain->m_pCommand);
    ASSERT_NE(m_pCommand, nullptr);
    CLineObject inside(CGPoint(100, 100), CGPoint(900, 100));
    CLineObject outside(CGPoint(5000, 5000), CGPoint(6000, 5000));
    // The list is given the addresses of objects on the stack, so RemoveAll at the end takes them
    // out before they go out of scope.
    m_pDoc->pGetDrawingList(0)->AddTail(&inside);
    m_pDoc->pGetDrawingList(0)->AddTail(&outside);
    // The host's path to the file that the dialog below names as C:\part.dxf.
    const std::filesystem::path file = DrivePath("c/part.dxf");
    CKvTestDriver::AnswerDialog(326, [](CKvDialogScript& s) {
        s.Click(2085);
        s.Ok();
    });
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [](CKvDialogScript& s) {
        s.SetText(1152, "C:\\part.dxf");
        s.Ok();
    });
    vDrag(CGPoint(0, 0), CGPoint(1000, 1000));
    EXPECT_EQ(iGetProfileInt("Printer", "CameraOutput", -1, CKapApp::strGetIniPath(TRUE)), 1);
    ASSERT_TRUE(std::filesystem::exists(file));
    const std::string strDxf = ReadHostFile(file);
    EXPECT_NE(strDxf.find("ENTITIES"), std::string::npos);
    EXPECT_EQ(nEntities(strDxf, "LINE"), 1) << "only the line inside the window";

    // A cancelled file dialog writes nothing, and the command goes on.
    std::filesystem::remove(file);
    // No click on the file option this time: the choice confirmed above is remembered, so OK alone
    // leads on to the file dialog.
    CKvTestDriver::AnswerDialog(326, [](CKvDialogScript& s) { s.Ok(); });
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [](CKvDialogScript& s) { s.Cancel(); });
    vDrag(CGPoint(0, 0), CGPoint(1000, 1000));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(m_pMain->m_pCommand, m_pCommand);
    m_pDoc->pGetDrawingList(0)->RemoveAll();
}

// What a command-line PDF tool reads from a file: its page count, page size
// and title lines.
std::string strPdfInfo(const std::filesystem::path& file)
{
    std::string strOut;
    // The tool's error output is dropped. If it cannot be run or cannot read the file, the result
    // is an empty string, and the searches in the caller then fail.
    if (FILE* f = popen(("pdfinfo '" + file.string() + "' 2>/dev/null").c_str(), "r"))
    {
        char szLine[512];
        while (fgets(szLine, sizeof szLine, f) != nullptr)
            strOut += szLine;
        pclose(f);
    }
    return strOut;
}

TEST_F(CameraCommandTest, PrintingTheWindowPutsItOnOnePageInTheChosenOrientationUnderItsTitle)
{
    // The diagonal ends at 2900, below the shorter side of 3000, so it lies inside both windows.
    CLineObject inside(CGPoint(100, 100), CGPoint(2900, 2900));
    m_pDoc->pGetDrawingList(0)->AddTail(&inside);
    struct Case
    {
        const char* pszName;
        double dWidth, dHeight;
        const char* pszPage;
    };
    const Case aCases[] = {
        {"wider than high: A4 lying", 4000, 3000, "Page size:       842 x 595 pts"},
        {"higher than wide: A4 standing", 3000, 4000, "Page size:       595 x 842 pts"},
    };
    const std::filesystem::path file = DrivePath("c/partial.pdf");
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // Removes the previous case's output, so that the file found after the drag was written by
        // this one.
        std::filesystem::remove(file);
        // A file last time; this time the user chooses the print.
        bWriteProfileInt("Printer", "CameraOutput", 1, CKapApp::strGetIniPath(TRUE));
        CKvTestDriver::AnswerDialog(326, [](CKvDialogScript& s) {
            s.Click(1455);
            s.Ok();
        });
        CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [](CKvDialogScript& s) {
            s.SetText(1152, "C:\\partial.pdf");
            s.Ok();
        });
        vDrag(CGPoint(0, 0), CGPoint(c.dWidth, c.dHeight));
        EXPECT_EQ(iGetProfileInt("Printer", "CameraOutput", -1, CKapApp::strGetIniPath(TRUE)), 0);
        ASSERT_TRUE(std::filesystem::exists(file));
        const std::string strInfo = strPdfInfo(file);
        // The newline straight after the 1 keeps counts such as 10 or 12 from matching.
        EXPECT_NE(strInfo.find("Pages:           1\n"), std::string::npos) << strInfo;
        EXPECT_NE(strInfo.find("Title:           Print partial image"), std::string::npos) << strInfo;
        EXPECT_NE(strInfo.find(c.pszPage), std::string::npos) << strInfo;
        EXPECT_EQ(m_pMain->m_pCommand, m_pCommand) << "the command waits for the next window";
    }
    m_pDoc->pGetDrawingList(0)->RemoveAll();
}

TEST_F(CameraCommandTest, EscapeWhileDraggingKeepsTheCommandAndEndsItOtherwise)
{
    // Only the press is reported, so Escape arrives in the middle of a drag.
    vSelectionButton(CGPoint(0, 0), true);
    vSend(ID_COMMAND_ESCAPE);
    ASSERT_EQ(m_pMain->m_pCommand, m_pCommand) << "the button is still held";
    EXPECT_EQ(m_pCommand->bRubberBand, 0);
    // Cleared by hand in place of a release, so that the next Escape finds no drag under way.
    m_pCommand->bDragging = 0;
    vSend(ID_COMMAND_ESCAPE);
    // Checks the class instead of comparing with m_pCommand, whose object may be gone and its
    // address reused. The null test comes first because IsKindOf needs an object.
    EXPECT_FALSE(m_pMain->m_pCommand != nullptr && m_pMain->m_pCommand->IsKindOf(RUNTIME_CLASS(CRCmdCamera)));
}
} // namespace cameracommandtest
