// The framework's rules for closing windows and documents, as a table: who
// is asked "Save changes to …?", what a Yes saves, what Cancel keeps, and
// what closes, for the main window of document windows with none, one or
// several documents in one or several windows, a document window, a frame
// of its own beside them, closing everything at once and the end of the
// session. Every row says what the framework does, so that closing the
// program the way a user does can never again drop changed work unasked.
#include "FrameFixture.h"

#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxDocTemplate.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <QApplication>
#include <QCloseEvent>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kvframetest {

namespace {

// What reached the documents, in order: "ask:A=yes" (the question and its
// answer), "save:A", "close:A"; "save-failed:A" when the save could not
// write, "save-cancelled:A" when its dialog was cancelled.
std::vector<std::string> g_closeTrail;
// The titles of the documents whose save fails with a message, and of
// those whose save runs a modal dialog (as Save As does) first.
std::string g_strFailingSaves;
std::string g_strSavesWithDialog;
// The dialog of such a save: a template of the test resources.
constexpr UINT kSaveDialog = 7001;

bool bListed(const std::string& strTitles, const CString& strTitle)
{
    return !strTitle.IsEmpty() && strTitles.find(LPCTSTR(strTitle)) != std::string::npos;
}

// The desktop's close request for a top-level window, as the window
// manager's close box or Alt+F4 delivers it.
void vDesktopClose(HWND hWnd)
{
    QWidget* w = kvui::widgetOf(hWnd);
    ASSERT_NE(w, nullptr);
    QCloseEvent e;
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::instance()->notify(w->window(), &e);
}

const char* answerName(int nResult)
{
    switch (nResult) {
    case IDYES: return "yes";
    case IDNO: return "no";
    case IDCANCEL: return "cancel";
    }
    return "?";
}

} // namespace

class CRuleDoc : public CDocument
{
    DECLARE_DYNCREATE(CRuleDoc)
public:
    BOOL SaveModified() override
    {
        // The question comes before what its answer does.
        const size_t nBefore = CKvTestDriver::MessageBoxes().size();
        const size_t nTrail = g_closeTrail.size();
        const BOOL bResult = CDocument::SaveModified();
        const auto& boxes = CKvTestDriver::MessageBoxes();
        if (boxes.size() > nBefore)
            g_closeTrail.insert(g_closeTrail.begin() + std::ptrdiff_t(nTrail),
                                "ask:" + std::string(GetTitle()) + "=" + answerName(boxes[nBefore].nResult));
        return bResult;
    }
    BOOL DoFileSave() override
    {
        const std::string strTitle(GetTitle());
        if (bListed(g_strFailingSaves, GetTitle())) {
            AfxMessageBox(("Could not save " + strTitle + ".").c_str(), MB_OK | MB_ICONEXCLAMATION);
            g_closeTrail.push_back("save-failed:" + strTitle);
            return FALSE;
        }
        if (bListed(g_strSavesWithDialog, GetTitle())) {
            // The frames' resources hold no dialog; the test templates do.
            const HINSTANCE hFrames = AfxGetResourceHandle();
            AfxSetResourceHandle(TestResources());
            CDialog dlg(kSaveDialog);
            const INT_PTR nResult = dlg.DoModal();
            AfxSetResourceHandle(hFrames);
            if (nResult != IDOK) {
                g_closeTrail.push_back("save-cancelled:" + strTitle);
                return FALSE;
            }
        }
        g_closeTrail.push_back("save:" + strTitle);
        SetModifiedFlag(FALSE);
        return TRUE;
    }
    void OnCloseDocument() override
    {
        g_closeTrail.push_back("close:" + std::string(GetTitle()));
        CDocument::OnCloseDocument();
    }
};
IMPLEMENT_DYNCREATE(CRuleDoc, CDocument)

namespace {

BOOL CALLBACK endPreviewOnly(CFrameWnd*) { return FALSE; }

} // namespace

// The main window, with the close procedure a print preview sets.
class CRuleMain : public CMDIFrameWnd
{
public:
    void vSetCloseProc(BOOL(CALLBACK* pfn)(CFrameWnd*)) { m_lpfnCloseProc = pfn; }
};

class CloseRulesTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        g_closeTrail.clear();
        m_pMain = new CRuleMain;
        ASSERT_TRUE(m_pMain->LoadFrame(kFrameRes));
        m_pMain->ShowWindow(SW_SHOW);
        m_hMain = m_pMain->m_hWnd;
        theTestApp.m_pMainWnd = m_pMain;
        m_pTemplate = new CMultiDocTemplate(kChildRes, RUNTIME_CLASS(CRuleDoc), RUNTIME_CLASS(CTestChild),
                                            RUNTIME_CLASS(CTestView));
        theTestApp.AddDocTemplate(m_pTemplate);
    }
    void TearDown() override
    {
        for (CRuleDoc* pDoc : Documents())
            pDoc->SetModifiedFlag(FALSE);
        theTestApp.CloseAllDocuments(TRUE);
        theTestApp.KvDeleteDocuments();
        if (::IsWindow(m_hMain))
            m_pMain->DestroyWindow();
        theTestApp.m_pMainWnd = nullptr;
        AfxPumpPendingMessages();
        kvui::resetQuit();
        auto u = CKvTestDriver::Unexpected();
        EXPECT_TRUE(u.empty()) << u.front();
        CKvTestDriver::Reset();
        FrameTest::TearDown();
    }
    // A new document of that title in a document window of the main window.
    CRuleDoc* Open(const char* pszTitle, bool bModified)
    {
        auto* pDoc = static_cast<CRuleDoc*>(m_pTemplate->OpenDocumentFile(nullptr));
        if (!pDoc)
            return nullptr;
        pDoc->SetTitle(pszTitle);
        pDoc->SetModifiedFlag(bModified);
        return pDoc;
    }
    // Another document window on the document (Window > New).
    CFrameWnd* OpenSecondWindow(CDocument* pDoc)
    {
        CFrameWnd* pFrame = m_pTemplate->CreateNewFrame(pDoc, nullptr);
        if (pFrame)
            m_pTemplate->InitialUpdateFrame(pFrame, pDoc);
        return pFrame;
    }
    std::vector<CRuleDoc*> Documents() const
    {
        std::vector<CRuleDoc*> aDocs;
        if (!theTestApp.m_pDocManager)
            return aDocs;
        POSITION pos = m_pTemplate->GetFirstDocPosition();
        while (pos)
            aDocs.push_back(static_cast<CRuleDoc*>(m_pTemplate->GetNextDoc(pos)));
        return aDocs;
    }
    std::string OpenTitles() const
    {
        std::string str;
        for (CRuleDoc* pDoc : Documents())
            str += std::string(str.empty() ? "" : " ") + LPCTSTR(pDoc->GetTitle());
        return str;
    }
    // The frames showing a document, the main window's children first.
    std::vector<CFrameWnd*> FramesOf(CDocument* pDoc) const
    {
        std::vector<CFrameWnd*> aFrames;
        POSITION pos = pDoc->GetFirstViewPosition();
        while (pos)
            if (CFrameWnd* pFrame = pDoc->GetNextView(pos)->GetParentFrame())
                if (std::find(aFrames.begin(), aFrames.end(), pFrame) == aFrames.end())
                    aFrames.push_back(pFrame);
        return aFrames;
    }
    CRuleMain* m_pMain = nullptr;
    HWND m_hMain = nullptr;
    CMultiDocTemplate* m_pTemplate = nullptr;
};

// The windows and documents of a row: documents A, B, C … by the frames
// they have (2: a second document window), modified or not.
struct Desk
{
    const char* pszModified;         // titles of the changed documents ("AB")
    std::vector<int> aWindows;       // windows per document, A first
    const char* pszFailingSaves = "";  // whose save fails with a message
    const char* pszSavesWithDialog = ""; // whose save runs a modal dialog first
};

// What the user does in the modal dialog of a save.
enum EInDialog
{
    NO_DIALOG,
    DIALOG_OK,
    DIALOG_CANCEL,
    DESKTOP_CLOSE_THEN_OK,   // the desktop's close request to the main window, then OK
};

enum EWay
{
    CLOSE_MAIN,          // WM_CLOSE to the main window (File > Exit, its close box, Alt+F4)
    CLOSE_ACTIVE_CHILD,  // WM_CLOSE to the active document window (its close box, Ctrl+F4)
    CLOSE_FIRST_OF_A,    // WM_CLOSE to the first of A's windows
    CLOSE_ALL_QUIETLY,   // CWinApp::CloseAllDocuments(FALSE)
    SAVE_ALL_MODIFIED,   // CWinApp::SaveAllModified
    QUERY_END_SESSION,   // WM_QUERYENDSESSION to the main window
    QUERY_END_CHILD,     // WM_QUERYENDSESSION to a document window
    END_SESSION,         // WM_ENDSESSION (TRUE) to the main window
    END_SESSION_CANCELLED, // WM_ENDSESSION (FALSE) to the main window
    CLOSE_MAIN_IN_PREVIEW, // WM_CLOSE to the main window while its close procedure (print preview) says no
};

struct Row
{
    const char* pszWhat;                            // what the framework does
    Desk desk;
    EWay eWay;
    std::vector<std::pair<const char*, int>> aAnswers; // the question's text part and the answer, in order
    std::vector<std::string> aTrail;                // asks, saves and closes, in order
    const char* pszLeftOpen;                        // titles of the documents still open
    bool bMainStays;                                // the main window still there
    LRESULT nResult = -1;                           // the message's result, where it has one
    EInDialog eInDialog = NO_DIALOG;
};

TEST_F(CloseRulesTest, EachWayOfClosingAsksSavesAndClosesAsTheFrameworkDoes)
{
    const Row rows[] = {
        {"closing the main window with no document ends the program without a question",
         {"", {}}, CLOSE_MAIN, {}, {}, "", false},
        {"closing the main window closes an unchanged document without a question",
         {"", {1}}, CLOSE_MAIN, {}, {"close:A"}, "", false},
        {"closing the main window asks the one changed document; Yes saves it, then it closes",
         {"A", {1}}, CLOSE_MAIN, {{"A?", IDYES}}, {"ask:A=yes", "save:A", "close:A"}, "", false},
        {"closing the main window asks the one changed document; No closes it unsaved",
         {"A", {1}}, CLOSE_MAIN, {{"A?", IDNO}}, {"ask:A=no", "close:A"}, "", false},
        {"closing the main window asks the one changed document; Cancel keeps it and the program",
         {"A", {1}}, CLOSE_MAIN, {{"A?", IDCANCEL}}, {"ask:A=cancel"}, "A", true},
        {"closing the main window asks every changed document, not only the active one, in their order",
         {"AB", {1, 1}}, CLOSE_MAIN, {{"A?", IDYES}, {"B?", IDNO}},
         {"ask:A=yes", "save:A", "ask:B=no", "close:A", "close:B"}, "", false},
        {"closing the main window asks the changed document behind the active unchanged one",
         {"A", {1, 1}}, CLOSE_MAIN, {{"A?", IDNO}}, {"ask:A=no", "close:A", "close:B"}, "", false},
        {"closing the main window asks a changed document shown in two windows once",
         {"A", {2, 1}}, CLOSE_MAIN, {{"A?", IDYES}}, {"ask:A=yes", "save:A", "close:A", "close:B"}, "", false},
        {"Cancel to the first changed document asks no further one and closes none",
         {"AB", {1, 1}}, CLOSE_MAIN, {{"A?", IDCANCEL}}, {"ask:A=cancel"}, "A B", true},
        {"Cancel to a later document keeps all open, the earlier one saved",
         {"ABC", {1, 1, 1}}, CLOSE_MAIN, {{"A?", IDYES}, {"B?", IDCANCEL}},
         {"ask:A=yes", "save:A", "ask:B=cancel"}, "A B C", true},
        {"while the close procedure (print preview) says no, nothing is asked or closed",
         {"A", {1}}, CLOSE_MAIN_IN_PREVIEW, {}, {}, "A", true},
        {"closing the last window of a changed document asks; Yes saves and closes the document",
         {"AB", {1, 1}}, CLOSE_ACTIVE_CHILD, {{"B?", IDYES}}, {"ask:B=yes", "save:B", "close:B"}, "A", true},
        {"closing the last window of a changed document asks; Cancel keeps window and document",
         {"B", {1, 1}}, CLOSE_ACTIVE_CHILD, {{"B?", IDCANCEL}}, {"ask:B=cancel"}, "A B", true},
        {"closing the last window of an unchanged document closes it without a question",
         {"A", {1, 1}}, CLOSE_ACTIVE_CHILD, {}, {"close:B"}, "A", true},
        {"closing one of two windows of a changed document neither asks nor closes it",
         {"A", {2}}, CLOSE_FIRST_OF_A, {}, {}, "A", true},
        {"closing all documents quietly asks nothing and closes every one",
         {"AB", {1, 2}}, CLOSE_ALL_QUIETLY, {}, {"close:A", "close:B"}, "", true},
        {"saving all modified asks each changed document and closes none",
         {"AC", {1, 1, 1}}, SAVE_ALL_MODIFIED, {{"A?", IDNO}, {"C?", IDYES}},
         {"ask:A=no", "ask:C=yes", "save:C"}, "A B C", true, TRUE},
        {"saving all modified stops at Cancel and says no",
         {"AB", {1, 1}}, SAVE_ALL_MODIFIED, {{"A?", IDCANCEL}}, {"ask:A=cancel"}, "A B", true, FALSE},
        {"the end of the session asks every changed document and closes nothing yet",
         {"AB", {1, 1}}, QUERY_END_SESSION, {{"A?", IDYES}, {"B?", IDNO}},
         {"ask:A=yes", "save:A", "ask:B=no"}, "A B", true, TRUE},
        {"Cancel refuses the end of the session and keeps everything",
         {"AB", {1, 1}}, QUERY_END_SESSION, {{"A?", IDCANCEL}}, {"ask:A=cancel"}, "A B", true, FALSE},
        {"the end of the session asks the main window only, not a document window",
         {"A", {1}}, QUERY_END_CHILD, {}, {}, "A", true, TRUE},
        {"the session's end closes every document without a question and the main window goes",
         {"AB", {1, 1}}, END_SESSION, {}, {"close:A", "close:B"}, "", false},
        {"a session's end that was cancelled changes nothing",
         {"AB", {1, 1}}, END_SESSION_CANCELLED, {}, {}, "A B", true},
        {"a Yes whose save fails shows why and keeps every document and the program",
         {"AB", {1, 1}, "A"}, CLOSE_MAIN, {{"A?", IDYES}, {"Could not save A.", IDOK}},
         {"ask:A=yes", "save-failed:A"}, "A B", true},
        {"a failed save of the last window's document keeps window and document",
         {"B", {1, 1}, "B"}, CLOSE_ACTIVE_CHILD, {{"B?", IDYES}, {"Could not save B.", IDOK}},
         {"ask:B=yes", "save-failed:B"}, "A B", true},
        {"the end of the session is refused when a Yes cannot save",
         {"AB", {1, 1}, "B"}, QUERY_END_SESSION, {{"A?", IDNO}, {"B?", IDYES}, {"Could not save B.", IDOK}},
         {"ask:A=no", "ask:B=yes", "save-failed:B"}, "A B", true, FALSE},
        {"a save whose dialog is taken with OK saves, and the closing goes on",
         {"AB", {1, 1}, "", "A"}, CLOSE_MAIN, {{"A?", IDYES}, {"B?", IDNO}},
         {"ask:A=yes", "save:A", "ask:B=no", "close:A", "close:B"}, "", false, -1, DIALOG_OK},
        {"a save whose dialog is cancelled keeps every document and the program",
         {"AB", {1, 1}, "", "A"}, CLOSE_MAIN, {{"A?", IDYES}},
         {"ask:A=yes", "save-cancelled:A"}, "A B", true, -1, DIALOG_CANCEL},
        {"the desktop's close request while a save's dialog runs neither asks again nor closes anything",
         {"AB", {1, 1}, "", "A"}, CLOSE_MAIN, {{"A?", IDYES}, {"B?", IDNO}},
         {"ask:A=yes", "save:A", "ask:B=no", "close:A", "close:B"}, "", false, -1, DESKTOP_CLOSE_THEN_OK},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszWhat);
        TearDown();
        SetUp();
        std::vector<CRuleDoc*> aDocs;
        for (size_t i = 0; i < r.desk.aWindows.size(); ++i) {
            const std::string strTitle(1, char('A' + i));
            CRuleDoc* pDoc = Open(strTitle.c_str(), strchr(r.desk.pszModified, strTitle[0]) != nullptr);
            ASSERT_NE(pDoc, nullptr);
            for (int n = 1; n < r.desk.aWindows[i]; ++n)
                ASSERT_NE(OpenSecondWindow(pDoc), nullptr);
            aDocs.push_back(pDoc);
        }
        for (const auto& [pszText, nAnswer] : r.aAnswers)
            CKvTestDriver::AnswerMessageBox(pszText, nAnswer);
        g_strFailingSaves = r.desk.pszFailingSaves;
        g_strSavesWithDialog = r.desk.pszSavesWithDialog;
        std::vector<std::string> aTrailInDialog;
        if (r.eInDialog != NO_DIALOG) {
            const EInDialog eInDialog = r.eInDialog;
            const HWND hMain = m_hMain;
            CKvTestDriver::AnswerDialog(kSaveDialog, [eInDialog, hMain, &aTrailInDialog](CKvDialogScript& d) {
                if (eInDialog == DESKTOP_CLOSE_THEN_OK) {
                    vDesktopClose(hMain);
                    AfxPumpPendingMessages();
                    aTrailInDialog = g_closeTrail;
                }
                if (eInDialog == DIALOG_CANCEL)
                    d.Cancel();
                else
                    d.Ok();
            });
        }
        g_closeTrail.clear();
        LRESULT nResult = -1;
        switch (r.eWay) {
        case CLOSE_MAIN:
            m_pMain->SendMessage(WM_CLOSE);
            break;
        case CLOSE_MAIN_IN_PREVIEW:
            m_pMain->vSetCloseProc(&endPreviewOnly);
            m_pMain->SendMessage(WM_CLOSE);
            m_pMain->vSetCloseProc(nullptr);
            break;
        case CLOSE_ACTIVE_CHILD:
            ASSERT_NE(m_pMain->MDIGetActive(), nullptr);
            m_pMain->MDIGetActive()->SendMessage(WM_CLOSE);
            break;
        case CLOSE_FIRST_OF_A:
            FramesOf(aDocs[0]).front()->SendMessage(WM_CLOSE);
            break;
        case CLOSE_ALL_QUIETLY:
            theTestApp.CloseAllDocuments(FALSE);
            break;
        case SAVE_ALL_MODIFIED:
            nResult = theTestApp.SaveAllModified();
            break;
        case QUERY_END_SESSION:
            nResult = m_pMain->SendMessage(WM_QUERYENDSESSION, 0, LPARAM(ENDSESSION_LOGOFF));
            break;
        case QUERY_END_CHILD:
            nResult = FramesOf(aDocs[0]).front()->SendMessage(WM_QUERYENDSESSION, 0, LPARAM(ENDSESSION_LOGOFF));
            break;
        case END_SESSION:
            m_pMain->SendMessage(WM_ENDSESSION, TRUE, LPARAM(ENDSESSION_LOGOFF));
            break;
        case END_SESSION_CANCELLED:
            m_pMain->SendMessage(WM_ENDSESSION, FALSE, LPARAM(ENDSESSION_LOGOFF));
            break;
        }
        AfxPumpPendingMessages();
        g_strFailingSaves.clear();
        g_strSavesWithDialog.clear();
        if (r.eInDialog == DESKTOP_CLOSE_THEN_OK)
            EXPECT_EQ(aTrailInDialog, std::vector<std::string>{}) << "the close request under the dialog started nothing";
        EXPECT_EQ(g_closeTrail, r.aTrail);
        EXPECT_EQ(OpenTitles(), r.pszLeftOpen);
        EXPECT_EQ(::IsWindow(m_hMain) != FALSE, r.bMainStays);
        // The main window that goes ends the program's loop.
        EXPECT_EQ(kvui::quitRequested(), !r.bMainStays);
        if (r.nResult != -1)
            EXPECT_EQ(nResult, r.nResult);
        // What stays open is whole: each document still has its windows.
        for (CRuleDoc* pDoc : Documents())
            EXPECT_FALSE(FramesOf(pDoc).empty()) << LPCTSTR(pDoc->GetTitle());
        auto u = CKvTestDriver::Unexpected();
        EXPECT_TRUE(u.empty()) << (u.empty() ? "" : u.front());
    }
}

// A frame of its own beside the main window (a separate 3D window) on a
// document that also has a document window, and on one that has no other.
TEST_F(CloseRulesTest, AFrameOfItsOwnAsksOnlyForItsDocumentsLastWindow)
{
    CRuleDoc* pDoc = Open("A", true);
    ASSERT_NE(pDoc, nullptr);
    CFrameWnd* pOwn = OpenFrame(pDoc);
    ASSERT_NE(pOwn, nullptr);
    HWND hOwn = pOwn->m_hWnd;
    pOwn->SendMessage(WM_CLOSE);
    EXPECT_TRUE(g_closeTrail.empty());
    EXPECT_FALSE(::IsWindow(hOwn)) << "the frame goes, the document stays in its document window";
    EXPECT_EQ(OpenTitles(), "A");

    // With the document window gone the frame of its own is the last one.
    pOwn = OpenFrame(pDoc);
    ASSERT_NE(pOwn, nullptr);
    hOwn = pOwn->m_hWnd;
    CFrameWnd* pChild = FramesOf(pDoc).front();
    ASSERT_NE(pChild, pOwn);
    pChild->SendMessage(WM_CLOSE);
    EXPECT_TRUE(g_closeTrail.empty()) << "the document still has a window";
    CKvTestDriver::AnswerMessageBox("A?", IDCANCEL);
    pOwn->SendMessage(WM_CLOSE);
    EXPECT_EQ(g_closeTrail, (std::vector<std::string>{"ask:A=cancel"}));
    EXPECT_TRUE(::IsWindow(hOwn));
    CKvTestDriver::AnswerMessageBox("A?", IDNO);
    pOwn->SendMessage(WM_CLOSE);
    EXPECT_EQ(g_closeTrail, (std::vector<std::string>{"ask:A=cancel", "ask:A=no", "close:A"}));
    EXPECT_FALSE(::IsWindow(hOwn));
    EXPECT_EQ(OpenTitles(), "");
    EXPECT_TRUE(::IsWindow(m_hMain));
}

// The main window's close while a document window of the program is active
// does not take that window's document for its own (which would let the
// main window close without asking anyone).
TEST_F(CloseRulesTest, TheMainWindowHasNoDocumentOfItsOwn)
{
    CRuleDoc* pDoc = Open("A", true);
    ASSERT_NE(pDoc, nullptr);
    ASSERT_EQ(m_pMain->MDIGetActive()->GetActiveDocument(), pDoc);
    EXPECT_EQ(m_pMain->KvOwnDocument(), nullptr);
    EXPECT_EQ(FramesOf(pDoc).front()->KvOwnDocument(), pDoc);
    // Commands still reach the active child's document through the main window.
    EXPECT_EQ(m_pMain->GetActiveDocument(), pDoc);
}

} // namespace kvframetest
