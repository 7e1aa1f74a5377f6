// Documents through the framework's sequence (new, open, save, reopen,
// close), templates, the recent-file list, scroll views, printing and the
// print preview, with a small note document in a temporary folder.
#include "TestApp.h"

#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxClipboard.h"
#include "platform/afx/ui/AfxCmdLine.h"
#include "platform/afx/ui/AfxCommDlg.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxDoc.h"
#include "platform/afx/ui/AfxDocTemplate.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxMenu.h"
#include "platform/afx/ui/AfxPreview.h"
#include "platform/afx/ui/AfxPrintDlg.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/ui/WinResource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace docviewtest {

// Names the string resource 7600 in kScript, which spells the number out literally, so the two
// must be changed together. The template takes its document name, file filter and .kvn extension
// from that string, and tests rely on them through titles such as "Note1" and the filter text
// "Note Files (*.kvn)".
constexpr UINT kIdTemplate = 7600;

// What the document and view hooks below saw, for the tests to compare. SetUp replaces it with a
// fresh Log, and a test may do so again to leave its preparation out of the counts, but only while
// no view is alive: otherwise the later view destructors would take nViewsAlive below zero.
struct Log
{
    int nDeleteContents = 0;
    int nLoads = 0;
    int nStores = 0;
    // Starts true and is only ever cleared by Serialize, so one archive without its document stays
    // visible until the next reset.
    bool bArchiveHadDocument = true;
    int nViewsAlive = 0;
    std::vector<std::string> printed; // "begin", "page 2 printer", "page 1 preview", "end"
    std::vector<int> events;          // CDocument::DocumentEvent
};
Log g_log;
// Makes CNoteDoc::Serialize throw after it has stored the text but before the number, so a save
// breaks off with half its data written.
bool g_bFailStore = false;
// The page count that CNoteView::OnPreparePrinting announces. Tests set 0xFFFF for a view that
// does not know its length. It is read when a print or preview starts, so it must be set before
// the command is sent.
UINT g_nPages = 3;

// A document of one string and one number whose overrides report to g_log, so a test can tell
// which steps the framework ran and how often.
class CNoteDoc : public CDocument
{
    // Gives the class the run-time information that lets a template create it from
    // RUNTIME_CLASS(CNoteDoc).
    DECLARE_DYNCREATE(CNoteDoc)
public:
    CString m_strText;
    int m_nCount = 0;
    void OnDocumentEvent(DocumentEvent deEvent) override { g_log.events.push_back(int(deEvent)); }
    // Puts the document back to its empty state. The framework calls it before a load and again
    // after a load that failed, which is how a text that was read before the failure disappears.
    void DeleteContents() override
    {
        ++g_log.nDeleteContents;
        m_strText.Empty();
        m_nCount = 0;
    }
    // Stores and loads in the same order, text then number; the order is the file format. The
    // number comes last so that a file cut short, or a store that throws, fails with the text
    // already handled.
    void Serialize(CArchive& ar) override
    {
        if (ar.m_pDocument != this)
            g_log.bArchiveHadDocument = false;
        if (ar.IsStoring()) {
            ++g_log.nStores;
            ar << m_strText;
            // The exception leaves Serialize in the middle of the file. The caller has to keep the
            // old file and remove what it had begun, which AFailedSaveKeepsTheOldFile checks.
            if (g_bFailStore)
                AfxThrowFileException(CFileException::diskFull, -1, "note");
            ar << m_nCount;
        } else {
            ++g_log.nLoads;
            ar >> m_strText;
            ar >> m_nCount;
        }
    }
};
IMPLEMENT_DYNCREATE(CNoteDoc, CDocument)

class CNoteView : public CView
{
    DECLARE_DYNCREATE(CNoteView)
public:
    // Construction and destruction keep nViewsAlive in balance, so a value of 0 after a close
    // shows that the view objects were deleted and not just their windows destroyed.
    CNoteView() { ++g_log.nViewsAlive; }
    ~CNoteView() override { --g_log.nViewsAlive; }
    int m_nInitialUpdates = 0;
    int m_nUpdates = 0;
    LPARAM m_lastHint = 0;
    // Counts before calling the base class, whose initial update leads to OnUpdate as well. A test
    // that counts updates therefore takes the value of m_nUpdates first and compares with it.
    void OnInitialUpdate() override
    {
        ++m_nInitialUpdates;
        CView::OnInitialUpdate();
    }
    // Keeps the last hint, so a test can see that the value given to UpdateAllViews arrived, and
    // not only that some update did.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override
    {
        ++m_nUpdates;
        m_lastHint = lHint;
        CView::OnUpdate(pSender, lHint, pHint);
    }
    void OnDraw(CDC* pDC) override
    {
        // A black square of 10 mm at the page's top left.
        pDC->SetMapMode(MM_LOMETRIC);
        // MM_LOMETRIC counts tenths of a millimetre with y upwards: 100 units are 10 mm, and the
        // bottom edge must be -100 to lie below the origin. With +100 the square would leave the
        // page at the top.
        pDC->FillSolidRect(CRect(0, 0, 100, -100), RGB(0, 0, 0));
    }
    // The page count must be set before DoPreparePrinting, because that call offers the range in
    // the print dialog and sets the job up from it.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        pInfo->SetMaxPage(g_nPages);
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC*, CPrintInfo*) override { g_log.printed.push_back("begin"); }
    void OnEndPrinting(CDC*, CPrintInfo*) override { g_log.printed.push_back("end"); }
    // Logs the page before the base class draws it through OnDraw. The entry names the kind of DC,
    // and gets " screen" added if the DC does not report that it is printing. A test that expects
    // exactly "page 1 printer" thus checks IsPrinting too.
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        g_log.printed.push_back("page " + std::to_string(pInfo->m_nCurPage) +
                                (pDC->IsKindOf(RUNTIME_CLASS(CPreviewDC)) ? " preview" : " printer") +
                                (pDC->IsPrinting() ? "" : " screen"));
        CView::OnPrint(pDC, pInfo);
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CNoteView, CView)

BEGIN_MESSAGE_MAP(CNoteView, CView)
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

const char* kScript = R"(
string 7600 "\nNote\nNote\nNote Files (*.kvn)\n.kvn\nKapViewer.Note\nNote"

dialog 7601 "Form" child
  label 7603 "&Name:"
  edit 7602
end
)";

// Loads kScript on the first call and returns the same handle afterwards, so the tests share one
// set of resources. A failed load leaves h null: the running test fails with the loader's message,
// and the next call tries again.
HINSTANCE Resources()
{
    static HINSTANCE h = nullptr;
    if (!h) {
        char err[256] = {};
        h = KvLoadResourceScript("docview", kScript, err, sizeof(err));
        EXPECT_NE(h, nullptr) << err;
    }
    return h;
}

// Lists a folder by its host path, outside the framework, so that a leftover file shows up in the
// comparison. Names that begin with a dot are skipped, which covers "." and "..". A folder that
// can't be opened gives an empty list.
std::vector<std::string> HostFiles(const std::string& strFolder)
{
    std::vector<std::string> v;
    if (DIR* d = opendir(strFolder.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.')
                v.push_back(e->d_name);
        closedir(d);
    }
    // readdir returns names in no fixed order, and the tests compare the whole vector.
    std::sort(v.begin(), v.end());
    return v;
}

// Reads the bytes as they are on disk, without newline conversion, so two results can be compared
// to show that a file did not change. A file that can't be opened gives an empty string, in which
// PdfPages counts 0 pages.
std::string HostRead(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Counts page objects by searching for the text "/Type /Page" and leaving out "/Type /Pages", the
// page tree node, which starts with the same 11 characters. A file with one tree node and three
// pages has four matches and gives 3. It relies on the objects being written as plain text with
// exactly one space.
size_t PdfPages(const std::string& strPdf)
{
    size_t n = 0;
    // The search goes on one character after the last match, so a skipped "/Type /Pages" does not
    // stop the count.
    for (size_t pos = strPdf.find("/Type /Page"); pos != std::string::npos; pos = strPdf.find("/Type /Page", pos + 1))
        if (strPdf.compare(pos, 12, "/Type /Pages") != 0)
            ++n;
    return n;
}

// Gives each test a temporary folder, a profile file in it and a template registered with the
// shared application object, and puts the global state back afterwards. The same folder is known
// by two names: m_folder in the program's form for calls into the framework, m_host in the host's
// form for checks made behind its back.
class DocViewTest : public DriverTest
{
protected:
    void SetUp() override
    {
        DriverTest::SetUp();
        // The file dialog makes the chosen folder the current one, as the
        // system's does; the test puts it back.
        char szCwd[4096];
        m_strCwd = getcwd(szCwd, sizeof(szCwd)) ? szCwd : "/";
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/kvdocviewXXXXXX";
        m_host = mkdtemp(tmpl);
        const char* pszDrives = getenv("KAPVIEWER_DRIVES");
        // Remembers whether the variable was set at all, since an empty variable and an unset one
        // are restored in different ways.
        m_bHadDrives = pszDrives != nullptr;
        m_strOldDrives = pszDrives ? pszDrives : "";
        setenv("KAPVIEWER_DRIVES", (m_host + "/drives").c_str(), 1);
        m_folder = KvToProgramPath(m_host.c_str()).c_str();
        AfxSetResourceHandle(Resources());
        // A null profile name is kept as an empty string, and TearDown turns the empty string back
        // into null.
        m_strOldProfile = theTestApp.m_pszProfileName ? theTestApp.m_pszProfileName : "";
        // The profile must point into the temporary folder before LoadStdProfileSettings below
        // reads the recent files; otherwise the list would start with entries from another
        // profile. This is also why docview.ini appears in the folder listings that the tests
        // expect.
        theTestApp.SetProfileName(m_folder + "\\docview.ini");
        // Handed to the application by AddDocTemplate. The fixture keeps the pointer for its
        // helpers but does not delete the template itself.
        m_pTemplate = new CMultiDocTemplate(kIdTemplate, RUNTIME_CLASS(CNoteDoc), RUNTIME_CLASS(CFrameWnd),
                                            RUNTIME_CLASS(CNoteView));
        theTestApp.AddDocTemplate(m_pTemplate);
        // Four entries: the recent-file test depends on this size when it adds a fifth file and
        // expects the oldest to go.
        theTestApp.LoadStdProfileSettings(4);
        // The log and the two switches are reset last, so that nothing done during the set-up
        // counts and no setting from the test before carries over.
        g_log = Log();
        g_bFailStore = false;
        g_nPages = 3;
    }
    // Undoes SetUp in an order that matters: documents are closed while their resources, profile
    // and folder still exist, then the globals are restored, and the folder goes last.
    void TearDown() override
    {
        theTestApp.CloseAllDocuments(TRUE);
        // Runs after each test in this fixture, so a view that outlives its document fails the
        // test that leaked it.
        EXPECT_EQ(g_log.nViewsAlive, 0);
        theTestApp.KvDeleteDocuments();
        theTestApp.SetProfileName(m_strOldProfile.empty() ? nullptr : m_strOldProfile.c_str());
        AfxSetResourceHandle(TestResources());
        if (m_bHadDrives)
            setenv("KAPVIEWER_DRIVES", m_strOldDrives.c_str(), 1);
        else
            unsetenv("KAPVIEWER_DRIVES");
        // The file dialog may have made the temporary folder the current one, so the process has
        // to leave it before it is removed. Later tests would otherwise start in a folder that no
        // longer exists.
        EXPECT_EQ(chdir(m_strCwd.c_str()), 0);
        std::string cmd = "rm -rf '" + m_host + "'";
        EXPECT_EQ(system(cmd.c_str()), 0);
        DriverTest::TearDown();
    }
    // The name as the framework sees it, with a backslash; HostPath gives the same file for direct
    // access. Passing one where the other belongs would name a different file.
    CString Path(const char* pszName) const { return m_folder + "\\" + pszName; }
    std::string HostPath(const char* pszName) const { return m_host + "/" + pszName; }
    // Counts the documents of m_pTemplate only. A document made by NewDocumentWithView belongs to
    // a template of its own and is not included.
    int OpenDocuments() const
    {
        int n = 0;
        POSITION pos = m_pTemplate->GetFirstDocPosition();
        while (m_pTemplate->GetNextDoc(pos))
            ++n;
        return n;
    }
    // A new document holding the text, saved at the path and closed.
    void MakeFile(const char* pszName, const char* pszText, int nCount)
    {
        // A null path asks the template for a new, untitled document. The fatal assertions in this
        // helper leave only the helper, not the test, so the tests check the document they open
        // afterwards for themselves.
        auto* pDoc = static_cast<CNoteDoc*>(m_pTemplate->OpenDocumentFile(nullptr));
        ASSERT_NE(pDoc, nullptr);
        pDoc->m_strText = pszText;
        pDoc->m_nCount = nCount;
        pDoc->SetModifiedFlag();
        ASSERT_TRUE(pDoc->DoSave(Path(pszName)));
        // Closing destroys the frame and the view too, so nViewsAlive is back at 0 and the caller
        // may reset g_log.
        pDoc->OnCloseDocument();
    }
    // A new document shown by a view of another class, through a template of its own.
    CView* NewDocumentWithView(CRuntimeClass* pViewClass)
    {
        // Uses the same string resource, document and frame classes as m_pTemplate and differs
        // only in the view. It is added to the application, so CloseAllDocuments in TearDown
        // reaches its documents if a test stops early.
        auto* pTemplate = new CMultiDocTemplate(kIdTemplate, RUNTIME_CLASS(CNoteDoc), RUNTIME_CLASS(CFrameWnd),
                                                pViewClass);
        theTestApp.AddDocTemplate(pTemplate);
        CDocument* pDoc = pTemplate->OpenDocumentFile(nullptr);
        if (!pDoc)
            return nullptr;
        POSITION pos = pDoc->GetFirstViewPosition();
        return pDoc->GetNextView(pos);
    }
    // A new document's view, its frame at 800 by 600 pixels, in print preview.
    CPreviewView* StartPreview(CNoteView*& rpView, CFrameWnd*& rpFrame)
    {
        CDocument* pDoc = m_pTemplate->OpenDocumentFile(nullptr);
        if (!pDoc)
            return nullptr;
        // Both references are filled only once the document exists. After a null result they still
        // hold what the caller put there.
        rpView = FirstView(pDoc);
        rpFrame = rpView->GetParentFrame();
        rpFrame->MoveWindow(0, 0, 800, 600);
        // SendMessage returns after the command has run, so the preview is already the frame's
        // active view on the next line. If it did not start, the active view is still the
        // CNoteView and the cast gives null.
        rpView->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
        return dynamic_cast<CPreviewView*>(rpFrame->GetActiveView());
    }
    // The static cast is right only for documents whose first view is a CNoteView, such as those
    // from m_pTemplate. Documents from NewDocumentWithView need the caller's own dynamic_cast.
    CNoteView* FirstView(CDocument* pDoc) const
    {
        POSITION pos = pDoc->GetFirstViewPosition();
        return static_cast<CNoteView*>(pDoc->GetNextView(pos));
    }

    std::string m_host;
    std::string m_strCwd;
    CString m_folder;
    std::string m_strOldProfile;
    std::string m_strOldDrives;
    bool m_bHadDrives = false;
    CMultiDocTemplate* m_pTemplate = nullptr;
};

TEST_F(DocViewTest, OpenedModifiedSavedAndReopenedThroughTheFrameworkSequence)
{
    MakeFile("plan.kvn", "first", 1);
    // Drops the counts and events from making the file, so the exact numbers and the event list
    // below describe one open, one save and one close.
    g_log = Log();

    auto* pDoc = static_cast<CNoteDoc*>(theTestApp.OpenDocumentFile(Path("plan.kvn")));
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->m_strText, "first");
    EXPECT_EQ(pDoc->m_nCount, 1);
    // The contents were cleared before the file was read, through an archive that knew the document.
    EXPECT_GE(g_log.nDeleteContents, 1);
    EXPECT_EQ(g_log.nLoads, 1);
    EXPECT_TRUE(g_log.bArchiveHadDocument);
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_EQ(pDoc->GetPathName(), Path("plan.kvn"));
    EXPECT_EQ(pDoc->GetTitle(), "plan");
    CNoteView* pView = FirstView(pDoc);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->m_nInitialUpdates, 1);
    CFrameWnd* pFrame = pView->GetParentFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->GetActiveView(), pView);
    EXPECT_EQ(pFrame->GetActiveDocument(), pDoc);
    // The opened file heads the recent-file list, in the profile too.
    ASSERT_NE(theTestApp.m_pRecentFileList, nullptr);
    EXPECT_EQ((*theTestApp.m_pRecentFileList)[0], Path("plan.kvn"));
    // Entries are numbered from 1 in the profile and from 0 in the list, so File1 is list[0].
    EXPECT_EQ(theTestApp.GetProfileString("Recent File List", "File1"), Path("plan.kvn"));

    pDoc->m_strText = "second";
    pDoc->m_nCount = 2;
    pDoc->SetModifiedFlag();
    // Save runs as the document's command, from its frame.
    pFrame->SendMessage(WM_COMMAND, ID_FILE_SAVE);
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_EQ(g_log.nStores, 1);
    EXPECT_TRUE(g_log.bArchiveHadDocument);
    // No temporary file is left beside it.
    EXPECT_EQ(HostFiles(m_host), (std::vector<std::string> {"docview.ini", "plan.kvn"}));
    pDoc->OnCloseDocument();
    EXPECT_EQ(OpenDocuments(), 0);
    EXPECT_EQ(g_log.nViewsAlive, 0);
    EXPECT_EQ(g_log.events, (std::vector<int> {CDocument::onAfterOpenDocument, CDocument::onAfterSaveDocument,
                                               CDocument::onAfterCloseDocument}));

    // The file on disk is plan.kvn. Opening it as PLAN.KVN shows that the path lookup ignores case
    // even where the host's file system does not.
    auto* pAgain = static_cast<CNoteDoc*>(theTestApp.OpenDocumentFile(Path("PLAN.KVN")));
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(pAgain->m_strText, "second");
    EXPECT_EQ(pAgain->m_nCount, 2);
    // The same file asked for again (any case) brings its document, not a second one.
    EXPECT_EQ(theTestApp.OpenDocumentFile(Path("plan.kvn")), pAgain);
    EXPECT_EQ(OpenDocuments(), 1);
}

TEST_F(DocViewTest, SaveModifiedAsksAndFollowsTheAnswer)
{
    MakeFile("roof.kvn", "kept", 5);
    auto* pDoc = static_cast<CNoteDoc*>(theTestApp.OpenDocumentFile(Path("roof.kvn")));
    ASSERT_NE(pDoc, nullptr);
    EXPECT_TRUE(pDoc->SaveModified()) << "an unchanged document closes without a question";
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());

    pDoc->m_strText = "edited";
    pDoc->SetModifiedFlag();
    // The answer has to be queued before the call that shows the box, because the box is modal and
    // the call would not return to the test to answer it.
    CKvTestDriver::AnswerMessageBox("Save changes to roof?", IDCANCEL);
    EXPECT_FALSE(pDoc->SaveModified());
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].strText, "Save changes to roof?");
    // The mask keeps only the button set, so the icon and default button flags don't matter to the
    // comparison.
    EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].nType & MB_TYPEMASK, UINT(MB_YESNOCANCEL));

    std::string strBefore = HostRead(HostPath("roof.kvn"));
    // No lets the caller go on without writing. The document stays modified, which is why the next
    // SaveModified asks again and can be answered with Yes.
    CKvTestDriver::AnswerMessageBox("Save changes to roof?", IDNO);
    EXPECT_TRUE(pDoc->SaveModified());
    EXPECT_EQ(HostRead(HostPath("roof.kvn")), strBefore);

    CKvTestDriver::AnswerMessageBox("Save changes to roof?", IDYES);
    EXPECT_TRUE(pDoc->SaveModified());
    EXPECT_FALSE(pDoc->IsModified());
    pDoc->OnCloseDocument();
    auto* pAgain = static_cast<CNoteDoc*>(theTestApp.OpenDocumentFile(Path("roof.kvn")));
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(pAgain->m_strText, "edited");

    // Closing the frame of a changed document asks the same question; Cancel keeps it open.
    pAgain->SetModifiedFlag();
    CKvTestDriver::AnswerMessageBox("Save changes to roof?", IDCANCEL);
    // SaveAllModified returns FALSE as soon as a question is cancelled, which tells the caller to
    // give up closing; the document is still open afterwards.
    EXPECT_FALSE(theTestApp.SaveAllModified());
    EXPECT_EQ(OpenDocuments(), 1);
    pAgain->SetModifiedFlag(FALSE);
}

// The broken file has six bytes: the length 3, "abc", and two of the four bytes of an int.
// Serialize gets "abc" and then runs into the end of the file. The literal is split after \x03
// because the letters a, b and c are hex digits and would be taken into the escape. The explicit
// size keeps the final zero byte in the string.
TEST_F(DocViewTest, AFileThatFailsToReadLeavesNoDocumentAndIsReported)
{
    // The text reads; the number after it is cut short.
    std::ofstream(HostPath("broken.kvn"), std::ios::binary) << std::string("\x03" "abc\x01\x00", 6);
    CKvTestDriver::AnswerMessageBox("", IDOK);
    EXPECT_EQ(theTestApp.OpenDocumentFile(Path("broken.kvn")), nullptr);
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_NE(CKvTestDriver::MessageBoxes()[0].nType & MB_ICONEXCLAMATION, 0u);
    EXPECT_EQ(OpenDocuments(), 0);
    EXPECT_EQ(g_log.nViewsAlive, 0);
    // What was read before the failure was thrown away again.
    EXPECT_EQ(g_log.nLoads, 1);
    // At least one clearing comes before the read and one after it failed.
    EXPECT_GE(g_log.nDeleteContents, 2);
    // Nothing of it reached the recent files.
    EXPECT_TRUE((*theTestApp.m_pRecentFileList)[0].IsEmpty());

    CKvTestDriver::AnswerMessageBox("", IDOK);
    EXPECT_EQ(theTestApp.OpenDocumentFile(Path("missing.kvn")), nullptr);
    // The driver keeps its list of boxes through the test: one from broken.kvn and one from
    // missing.kvn make 2.
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 2u);
    EXPECT_EQ(OpenDocuments(), 0);

    // An open document that fails to read another file keeps nothing of it.
    auto* pDoc = static_cast<CNoteDoc*>(m_pTemplate->OpenDocumentFile(nullptr));
    ASSERT_NE(pDoc, nullptr);
    // The old text does not come back either: the document is cleared before the read begins, so a
    // failed read leaves it empty and not as it was.
    pDoc->m_strText = "before";
    CKvTestDriver::AnswerMessageBox("", IDOK);
    EXPECT_FALSE(pDoc->OnOpenDocument(Path("broken.kvn")));
    EXPECT_TRUE(pDoc->m_strText.IsEmpty()) << (LPCTSTR)pDoc->m_strText;
}

TEST_F(DocViewTest, AFailedSaveKeepsTheOldFile)
{
    MakeFile("wall.kvn", "safe", 7);
    std::string strBefore = HostRead(HostPath("wall.kvn"));
    auto* pDoc = static_cast<CNoteDoc*>(theTestApp.OpenDocumentFile(Path("wall.kvn")));
    ASSERT_NE(pDoc, nullptr);
    pDoc->m_strText = "lost in the failure";
    pDoc->SetModifiedFlag();
    // From here Serialize stores the text and then throws. The old bytes, the folder listing and
    // the modified flag below show that the write went elsewhere first and that the failure was
    // cleaned up.
    g_bFailStore = true;
    CKvTestDriver::AnswerMessageBox("", IDOK);
    EXPECT_FALSE(pDoc->DoFileSave());
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_EQ(HostRead(HostPath("wall.kvn")), strBefore);
    EXPECT_EQ(HostFiles(m_host), (std::vector<std::string> {"docview.ini", "wall.kvn"}));
    EXPECT_TRUE(pDoc->IsModified());

    // A read-only file is not replaced, even when named directly.
    g_bFailStore = false;
    chmod(HostPath("wall.kvn").c_str(), 0444);
    CKvTestDriver::AnswerMessageBox("", IDOK);
    // DoSave with a path writes to that path or fails; it doesn't ask for another name. DoFileSave
    // further down looks at the document's own file first and turns to the dialog when that file
    // is read-only.
    EXPECT_FALSE(pDoc->DoSave(Path("wall.kvn")));
    EXPECT_EQ(HostRead(HostPath("wall.kvn")), strBefore);
    EXPECT_EQ(HostFiles(m_host), (std::vector<std::string> {"docview.ini", "wall.kvn"}));

    // Save of a document whose file is read-only goes to Save As: the user picks another name.
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), "Save As");
        EXPECT_EQ(s.GetText(1152), "wall.kvn");
        // A bare name ends up in the document's folder, as the path check below shows.
        s.SetText(1152, "wall2.kvn");
        s.Ok();
    });
    EXPECT_TRUE(pDoc->DoFileSave());
    EXPECT_EQ(pDoc->GetPathName(), Path("wall2.kvn"));
    EXPECT_EQ(HostRead(HostPath("wall.kvn")), strBefore);
    chmod(HostPath("wall.kvn").c_str(), 0644);
}

TEST_F(DocViewTest, AnUntitledDocumentSavesThroughTheSaveDialog)
{
    // A run without a document manager gives null here and stops at the assertion, before the
    // template is used.
    auto* pDoc = static_cast<CNoteDoc*>(theTestApp.m_pDocManager ? m_pTemplate->OpenDocumentFile(nullptr) : nullptr);
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->GetTitle(), "Note1");
    EXPECT_TRUE(pDoc->GetPathName().IsEmpty());
    pDoc->m_strText = "fresh";
    pDoc->SetModifiedFlag();
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(1152), "Note1.kvn");
        s.SetText(1152, m_folder + "\\fresh");
        s.Ok();
    });
    EXPECT_TRUE(pDoc->DoFileSave());
    // The template's extension is added to a name typed without one.
    EXPECT_EQ(pDoc->GetPathName(), Path("fresh.kvn"));
    EXPECT_EQ(pDoc->GetTitle(), "fresh");
    EXPECT_FALSE(pDoc->IsModified());

    // Cancel in the dialog saves nothing.
    auto* pSecond = static_cast<CNoteDoc*>(m_pTemplate->OpenDocumentFile(nullptr));
    ASSERT_NE(pSecond, nullptr);
    // The template counts the untitled documents it has made, so the second is Note2 although the
    // first has been saved under another name. SetUp makes a new template for each test, and the
    // count starts at 1 again.
    EXPECT_EQ(pSecond->GetTitle(), "Note2");
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [](CKvDialogScript& s) { s.Cancel(); });
    // A null path means that the name has to be asked for, even if the document had one.
    EXPECT_FALSE(pSecond->DoSave(nullptr));
    EXPECT_TRUE(pSecond->GetPathName().IsEmpty());
}

TEST_F(DocViewTest, UpdateAllViewsSkipsTheSenderAndClosingTakesEveryFrame)
{
    auto* pDoc = static_cast<CNoteDoc*>(m_pTemplate->OpenDocumentFile(nullptr));
    ASSERT_NE(pDoc, nullptr);
    // CreateNewFrame only builds the frame and its view. InitialUpdateFrame then sends the initial
    // update, without which the second view's m_nInitialUpdates would remain 0.
    CFrameWnd* pSecondFrame = m_pTemplate->CreateNewFrame(pDoc, nullptr);
    ASSERT_NE(pSecondFrame, nullptr);
    m_pTemplate->InitialUpdateFrame(pSecondFrame, pDoc);
    POSITION pos = pDoc->GetFirstViewPosition();
    auto* pFirst = static_cast<CNoteView*>(pDoc->GetNextView(pos));
    auto* pSecond = static_cast<CNoteView*>(pDoc->GetNextView(pos));
    ASSERT_NE(pSecond, nullptr);
    // GetNextView moves pos on and sets it to null after the last view, so this shows that there
    // are exactly two.
    EXPECT_EQ(pos, nullptr);
    EXPECT_EQ(pSecond->m_nInitialUpdates, 1);
    // The initial updates have already been counted, so the test compares with these values and
    // not with 0.
    int nFirstBefore = pFirst->m_nUpdates, nSecondBefore = pSecond->m_nUpdates;
    pDoc->UpdateAllViews(pFirst, 42);
    EXPECT_EQ(pFirst->m_nUpdates, nFirstBefore);
    EXPECT_EQ(pSecond->m_nUpdates, nSecondBefore + 1);
    EXPECT_EQ(pSecond->m_lastHint, 42);
    // Two frames show the document: their windows are numbered.
    EXPECT_EQ(pSecondFrame->m_nWindow, 2);
    EXPECT_EQ(g_log.nViewsAlive, 2);

    // A click into a second view of one frame makes it the frame's active view.
    CCreateContext context;
    // CreateView makes a view of m_pNewViewClass and attaches it to m_pCurrentDoc. It needs a
    // child id of its own, since the frame's first view holds AFX_IDW_PANE_FIRST.
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = RUNTIME_CLASS(CNoteView);
    CFrameWnd* pFirstFrame = pFirst->GetParentFrame();
    auto* pThird = static_cast<CNoteView*>(pFirstFrame->CreateView(&context, AFX_IDW_PANE_FIRST + 1));
    ASSERT_NE(pThird, nullptr);
    EXPECT_EQ(pThird->GetDocument(), pDoc);
    EXPECT_EQ(pFirstFrame->GetActiveView(), pFirst);
    // The parameters are those Windows sends: the top-level window, then the hit-test code in the
    // low word and the mouse message in the high word. Activation happens through this message, so
    // no real click is needed.
    pThird->SendMessage(WM_MOUSEACTIVATE, (WPARAM)pFirstFrame->m_hWnd, MAKELPARAM(1 /* in the client area */, WM_LBUTTONDOWN));
    EXPECT_EQ(pFirstFrame->GetActiveView(), pThird);
    pThird->DestroyWindow();
    EXPECT_EQ(pFirstFrame->GetActiveView(), nullptr) << "a destroyed view is no longer active";

    // Closing one frame leaves the document with the other.
    pSecondFrame->DestroyWindow();
    EXPECT_EQ(OpenDocuments(), 1);
    EXPECT_EQ(g_log.nViewsAlive, 1);
    pDoc->OnCloseDocument();
    EXPECT_EQ(OpenDocuments(), 0);
    EXPECT_EQ(g_log.nViewsAlive, 0);
}

TEST_F(DocViewTest, AQuitMessageEndsTheRunWithEveryDocumentAndTheMainWindowGoneBeforeTheApplicationEnds)
{
    // The program asked to end at once (a quit message) while its main
    // window shows documents, one of them changed.
    auto* pMain = new CFrameWnd;
    ASSERT_TRUE(pMain->Create(nullptr, "Main"));
    theTestApp.m_pMainWnd = pMain;
    ASSERT_NE(m_pTemplate->OpenDocumentFile(nullptr), nullptr);
    CDocument* pChanged = m_pTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(pChanged, nullptr);
    pChanged->SetModifiedFlag();
    ASSERT_EQ(OpenDocuments(), 2);
    // The message is in the queue before Run starts, so the loop ends at once and returns the exit
    // code 3 carried by the message.
    PostQuitMessage(3);
    EXPECT_EQ(theTestApp.Run(), 3);
    // Nothing is left for the application object's end to tear down, and
    // nobody was asked: a quit ends the program as it is.
    EXPECT_EQ(OpenDocuments(), 0);
    EXPECT_EQ(g_log.nViewsAlive, 0);
    EXPECT_EQ(theTestApp.m_pMainWnd, nullptr);
    // The main window's end posted its own quit message; the next test
    // starts with an empty queue.
    MSG msg;
    while (PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    CKvTestDriver::ResetQuit();
}

TEST_F(DocViewTest, RecentFilesKeepTheNewestFirstInTheProfile)
{
    // Refers to the application's own list and stays valid to the end of the test: loading the
    // settings with 0 entries further down does not replace the list, as the last check shows.
    CRecentFileList& list = *theTestApp.m_pRecentFileList;
    ASSERT_EQ(list.GetSize(), 4);
    for (const char* psz : {"a.kvn", "b.kvn", "c.kvn", "d.kvn", "e.kvn"})
        theTestApp.AddToRecentFileList(Path(psz));
    // Full: the oldest went; the same file in another case moves to the front once.
    theTestApp.AddToRecentFileList(Path("C.KVN"));
    // Adding a to e into four places leaves e, d, c, b. C.KVN matches c.kvn, so that entry is
    // taken out and the new spelling goes to the front: C, e, d, b.
    EXPECT_EQ(list[0], Path("C.KVN"));
    EXPECT_EQ(list[1], Path("e.kvn"));
    EXPECT_EQ(list[2], Path("d.kvn"));
    EXPECT_EQ(list[3], Path("b.kvn"));

    // Read back by a new list from the profile.
    CRecentFileList again(0, "Recent File List", "File%d", 4);
    again.ReadList();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(again[i], list[i]) << i;

    // An entry that no longer opens leaves the list when it is chosen.
    CKvTestDriver::AnswerMessageBox("", IDOK);
    // None of these files was ever created, only their names added, so choosing the first entry
    // fails to open. The command still counts as handled and returns TRUE; the result shows in the
    // list, where the others move up and the fourth place is empty.
    EXPECT_TRUE(theTestApp.OnOpenRecentFile(ID_FILE_MRU_FILE1));
    EXPECT_EQ(list[0], Path("e.kvn"));
    EXPECT_EQ(theTestApp.GetProfileString("Recent File List", "File1"), Path("e.kvn"));
    EXPECT_EQ(theTestApp.GetProfileString("Recent File List", "File4"), "");

    // The menu shows the entries numbered in place of the first item.
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_FILE_MRU_FILE1, "Recent File");
    menu.AppendMenu(MF_STRING, ID_FILE_CLOSE, "Close");
    CCmdUI ui;
    ui.m_nID = ID_FILE_MRU_FILE1;
    ui.m_pMenu = &menu;
    // UpdateMenu works from this position and count, as it would when a menu is about to open. The
    // placeholder at index 0 is replaced by the three remaining entries, and with Close that makes
    // four items.
    ui.m_nIndex = 0;
    ui.m_nIndexMax = menu.GetMenuItemCount();
    list.UpdateMenu(&ui);
    ASSERT_EQ(menu.GetMenuItemCount(), 4u);
    CString strText;
    menu.GetMenuString(0, strText, MF_BYPOSITION);
    EXPECT_EQ(strText.Left(3), "&1 ");
    EXPECT_NE(strText.Find("e.kvn"), -1);
    // The entries get consecutive command ids from ID_FILE_MRU_FILE1 on, which is how a chosen
    // command leads back to its place in the list.
    EXPECT_EQ(menu.GetMenuItemID(2), UINT(ID_FILE_MRU_FILE1 + 2));
    EXPECT_EQ(menu.GetMenuItemID(3), UINT(ID_FILE_CLOSE));

    // The preview page count comes from the profile with the list.
    theTestApp.WriteProfileInt("Settings", "PreviewPages", 2);
    theTestApp.LoadStdProfileSettings(0);
    EXPECT_EQ(theTestApp.m_nNumPreviewPages, 2u);
    EXPECT_EQ(theTestApp.m_pRecentFileList, &list) << "a list of 0 entries makes none";
}

TEST_F(DocViewTest, ShellCommandsAndTheOpenCommandReachTheTemplates)
{
    MakeFile("job.kvn", "shell", 3);
    CCommandLineInfo info;
    info.m_nShellCommand = CCommandLineInfo::FileNothing;
    EXPECT_TRUE(theTestApp.ProcessShellCommand(info));
    EXPECT_EQ(OpenDocuments(), 0);

    info.m_nShellCommand = CCommandLineInfo::FileOpen;
    // The name is given in quotation marks, as a shell may pass it, and has to open all the same.
    info.m_strFileName = "\"" + Path("job.kvn") + "\"";
    EXPECT_TRUE(theTestApp.ProcessShellCommand(info));
    ASSERT_EQ(OpenDocuments(), 1);
    POSITION pos = m_pTemplate->GetFirstDocPosition();
    auto* pDoc = static_cast<CNoteDoc*>(m_pTemplate->GetNextDoc(pos));
    EXPECT_EQ(pDoc->m_strText, "shell");
    // Closed so that the counts after the print starts below can be 0.
    pDoc->OnCloseDocument();

    // A file that can't be opened ends the start.
    info.m_strFileName = Path("none.kvn");
    CKvTestDriver::AnswerMessageBox("", IDOK);
    EXPECT_FALSE(theTestApp.ProcessShellCommand(info));

    // Print from the shell: the file is printed without the print dialog, closed, and the start ends.
    info.m_nShellCommand = CCommandLineInfo::FilePrint;
    info.m_strFileName = Path("job.kvn");
    // A print start changes how the main window is to be shown. The application object is shared
    // by the tests, so the value is put back after each such start.
    int nCmdShow = theTestApp.m_nCmdShow;
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [&](CKvDialogScript& s) {
        s.SetText(1152, m_folder + "\\job.pdf");
        s.Ok();
    });
    // FALSE means only that the program should not go on running, and a print start returns it
    // after success too. ExitInstance tells whether the print went well.
    EXPECT_FALSE(theTestApp.ProcessShellCommand(info));
    theTestApp.m_nCmdShow = nCmdShow;
    EXPECT_EQ(PdfPages(HostRead(HostPath("job.pdf"))), 3u);
    EXPECT_EQ(OpenDocuments(), 0);
    // The qualified call runs the base class version itself, whatever the test application's class
    // may override.
    EXPECT_EQ(theTestApp.CWinApp::ExitInstance(), 0) << "a start that printed ends well";

    // A print start that prints nothing ends with an error: the job could
    // not start (no file to print to), or the file does not open.
    for (const char* pszFile : {"job.kvn", "none.kvn"})
    {
        SCOPED_TRACE(pszFile);
        info.m_strFileName = Path(pszFile);
        if (CString(pszFile) == "job.kvn")
        {
            CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [](CKvDialogScript& s) { s.Cancel(); });
            CKvTestDriver::AnswerMessageBox("Could not start print job.", IDOK);
        }
        else
            CKvTestDriver::AnswerMessageBox("", IDOK);
        // Both ways to fail return the same FALSE as the successful print above; the difference is
        // the exit code of 1 below.
        EXPECT_FALSE(theTestApp.ProcessShellCommand(info));
        theTestApp.m_nCmdShow = nCmdShow;
        EXPECT_EQ(OpenDocuments(), 0);
        EXPECT_EQ(theTestApp.CWinApp::ExitInstance(), 1);
    }
    info.m_nShellCommand = CCommandLineInfo::FileNothing;
    EXPECT_TRUE(theTestApp.ProcessShellCommand(info));
    // The error of the last print start does not stick: a later start of another kind ends with 0
    // again.
    EXPECT_EQ(theTestApp.CWinApp::ExitInstance(), 0) << "only a print start is judged by its print";
    info.m_nShellCommand = CCommandLineInfo::FileOpen;

    // File Open: the dialog offers the template's files first, then all files.
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), "Open");
        // This assertion leaves only the lambda. The dialog would then get neither a name nor OK
        // from the script.
        ASSERT_EQ(s.GetCount(1136), 2);
        EXPECT_EQ(s.GetItemText(1136, 0), "Note Files (*.kvn)");
        EXPECT_EQ(s.GetItemText(1136, 1), "All Files (*.*)");
        s.SetText(1152, Path("job.kvn"));
        s.Ok();
    });
    theTestApp.OnFileOpen();
    EXPECT_EQ(OpenDocuments(), 1);

    // File Close on a changed document asks first; No closes without saving.
    pos = m_pTemplate->GetFirstDocPosition();
    pDoc = static_cast<CNoteDoc*>(m_pTemplate->GetNextDoc(pos));
    pDoc->SetModifiedFlag();
    CFrameWnd* pFrame = FirstView(pDoc)->GetParentFrame();
    // Cancel stops the close and leaves the document modified, so the second close command asks
    // again and gets No.
    CKvTestDriver::AnswerMessageBox("Save changes to job?", IDCANCEL);
    pFrame->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    EXPECT_EQ(OpenDocuments(), 1);
    CKvTestDriver::AnswerMessageBox("Save changes to job?", IDNO);
    pFrame->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    EXPECT_EQ(OpenDocuments(), 0);
    EXPECT_EQ(g_log.nViewsAlive, 0);
}

TEST_F(DocViewTest, PrintSetupChoosesThePrinterThePagesUse)
{
    // Landscape in the print setup becomes the application's printer.
    CKvTestDriver::AnswerDialog(KV_IDD_PRINTSETUPDIALOG, [](CKvDialogScript& s) {
        // Selects the option that the DEVMODE check below reads back as landscape.
        s.Click(1060);
        s.Ok();
    });
    theTestApp.OnFilePrintSetup();
    PRINTDLG pd {};
    ASSERT_TRUE(theTestApp.GetPrinterDeviceDefaults(&pd));
    // The handle has to be locked to get at the structure, and each lock is paired with
    // GlobalUnlock. pMode must not be used after that.
    auto* pMode = static_cast<DEVMODE*>(GlobalLock(pd.hDevMode));
    ASSERT_NE(pMode, nullptr);
    EXPECT_EQ(pMode->dmOrientation, DMORIENT_LANDSCAPE);
    GlobalUnlock(pd.hDevMode);

    CNoteView* pView = nullptr;
    CFrameWnd* pFrame = nullptr;
    CPreviewView* pPreview = StartPreview(pView, pFrame);
    ASSERT_NE(pPreview, nullptr);
    // The preview takes its page shape from the printer chosen above. Both the rectangle on the
    // screen and the size in printer units must be wider than high, so the two can't disagree
    // about the orientation.
    const CPreviewView::PAGE_INFO& pi = pPreview->m_pPageInfo[0];
    EXPECT_GT(pi.rectScreen.Width(), pi.rectScreen.Height());
    EXPECT_GT(pi.sizeUnscaled.cx, pi.sizeUnscaled.cy);
    pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    EXPECT_EQ(pFrame->GetActiveView(), pView);
}

TEST(RecentFileListTest, LongPathsShowTheNameAndTheNearestFolders)
{
    // Holds two entries and shortens displayed paths to 30 characters. The test does not use the
    // fixture, as the list is never read from or written to a profile here.
    CRecentFileList list(0, "Recent File List", "File%d", 2, 30);
    list.Add("C:\\projects\\customers\\north\\barn\\barn.kqv");
    list.Add("C:\\a\\b.kqv");
    CString str;
    ASSERT_TRUE(list.GetDisplayName(str, 1, nullptr, 0));
    // Folders are kept from the right as long as the result fits. This text has 26 characters;
    // with "\\customers" it would have 36, more than the 30 allowed. The drive and the file name
    // stay.
    EXPECT_EQ(str, "C:\\...\\north\\barn\\barn.kqv");
    EXPECT_LE(str.GetLength(), 30);
    ASSERT_TRUE(list.GetDisplayName(str, 0, nullptr, 0));
    EXPECT_EQ(str, "C:\\a\\b.kqv");
    // The folder given here is the current one, with its length of 5 characters. A file directly
    // in it is shown by its name alone.
    ASSERT_TRUE(list.GetDisplayName(str, 0, "C:\\a\\", 5));
    EXPECT_EQ(str, "b.kqv");
    list.Remove(0);
    EXPECT_EQ(list[0], "C:\\projects\\customers\\north\\barn\\barn.kqv");
    // One entry is left after the removal, so index 1 is within the list's size but empty, and an
    // empty entry has nothing to display.
    EXPECT_FALSE(list.GetDisplayName(str, 1, nullptr, 0));
}

// ---- scroll views ---------------------------------------------------------------------

class CSheetView : public CScrollView
{
    DECLARE_DYNCREATE(CSheetView)
public:
    // CView requires this override; the scroll tests look at positions and mapping, not at
    // drawing.
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CSheetView, CScrollView)

TEST_F(DocViewTest, ScrollViewKeepsItsPositionInsideTheArea)
{
    auto* pView = dynamic_cast<CSheetView*>(NewDocumentWithView(RUNTIME_CLASS(CSheetView)));
    ASSERT_NE(pView, nullptr);
    CDocument* pDoc = pView->GetDocument();
    pView->MoveWindow(0, 0, 400, 300);

    // 1500 mm by 1500 mm at the window's resolution.
    pView->SetScrollSizes(MM_LOMETRIC, CSize(15000, 15000));
    CClientDC dc(pView);
    int nDpi = dc.GetDeviceCaps(LOGPIXELSX);
    // 15000 units of 0.1 mm are 1500 mm. At 96 dots per inch, for example, that is 1500 / 25.4 *
    // 96, about 5669 pixels. One pixel of difference is allowed for rounding.
    LONG nExpected = LONG(std::lround(1500 / 25.4 * nDpi));
    int nMode = 0;
    SIZE total, page, line;
    pView->GetDeviceScrollSizes(nMode, total, page, line);
    EXPECT_EQ(nMode, MM_LOMETRIC);
    EXPECT_NEAR(total.cx, nExpected, 1);
    EXPECT_NEAR(total.cy, nExpected, 1);
    // No page or line size was given, so they follow from the total: a tenth for a page and a
    // tenth of that for a line. A total of 5669 pixels gives 566 and 56.
    EXPECT_EQ(page.cx, total.cx / 10);
    EXPECT_EQ(line.cy, page.cy / 10);

    // The metric modes count y upwards: a position further down is more negative.
    pView->ScrollToPosition(CPoint(7500 - 2000, -2000 - 7500));
    CPoint pt = pView->GetScrollPosition();
    // Positions are held in whole pixels, and at 96 dots per inch a pixel is about 2.6 units, so
    // the value read back may differ from the one asked for by a few units.
    EXPECT_NEAR(pt.x, 5500, 3);
    EXPECT_NEAR(pt.y, -9500, 3);
    EXPECT_GT(pView->GetDeviceScrollPosition().y, 0);

    // Past the end it stops at the limit; before the start at 0.
    pView->ScrollToPosition(CPoint(100000, -100000));
    CRect rcView; // the window less its scroll bars
    pView->GetClientRect(&rcView);
    // The furthest position shows the last pixel at the edge of the client area: the total less
    // the visible size. The size is read while the scroll bars are shown, because they take part
    // of the 400 by 300 window.
    EXPECT_EQ(pView->GetDeviceScrollPosition(), CPoint(total.cx - rcView.Width(), total.cy - rcView.Height()));
    pView->ScrollToPosition(CPoint(-50, 50));
    EXPECT_EQ(pView->GetDeviceScrollPosition(), CPoint(0, 0));

    // A line down by the scroll bar moves by the line size; the DC follows.
    pView->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(pView->GetDeviceScrollPosition(), CPoint(0, line.cy));
    CClientDC dc2(pView);
    pView->OnPrepareDC(&dc2);
    EXPECT_EQ(dc2.GetMapMode(), MM_LOMETRIC);
    // Scrolling is done by moving the viewport origin the opposite way, so OnDraw can use the same
    // logical coordinates at every position.
    EXPECT_EQ(dc2.GetViewportOrg(), CPoint(0, -line.cy));

    // A window larger than a small area has nothing to scroll.
    pView->SetScrollSizes(MM_TEXT, CSize(100, 100));
    EXPECT_EQ(pView->GetDeviceScrollPosition(), CPoint(0, 0));
    EXPECT_FALSE(pView->KvHasScrollBar(SB_VERT));
    // The low byte is the horizontal code and the high byte the vertical one; 0xFF asks for no
    // horizontal movement. FALSE means that the position did not change.
    EXPECT_FALSE(pView->OnScroll(MAKEWORD(0xFF, SB_LINEDOWN), 0));

    // Scale to fit: the whole area in the window.
    pView->SetScaleToFitSize(CSize(800, 600));
    CClientDC dc3(pView);
    pView->OnPrepareDC(&dc3);
    POINT corner {800, 600};
    dc3.LPtoDP(&corner);
    // The area of 800 by 600 is drawn at half size in the window of 400 by 300, and its far corner
    // falls exactly on the window's corner. No scroll bars reduce the client area in this mode.
    EXPECT_EQ(corner.x, 400);
    EXPECT_EQ(corner.y, 300);
    pDoc->OnCloseDocument();
}

TEST_F(DocViewTest, ScrollSizesAndPositionsConvertAsTheWindowsOwnDCDoes)
{
    auto* pView = dynamic_cast<CSheetView*>(NewDocumentWithView(RUNTIME_CLASS(CSheetView)));
    ASSERT_NE(pView, nullptr);
    CDocument* pDoc = pView->GetDocument();
    pView->MoveWindow(0, 0, 400, 300);
    // One row for each metric or English mode. The sizes are mostly odd values that don't fall on
    // whole pixels, so a conversion that rounds differently from the DC shows up. Each ptTo lies
    // well inside its area, where the scroll limits don't change it.
    const struct
    {
        int nMode;
        SIZE total, page, line;
        POINT ptTo;
    } aCases[] = {
        {MM_LOMETRIC, {15000, 15000}, {1500, 1500}, {150, 150}, {5503, -9497}},
        {MM_HIMETRIC, {90001, 70003}, {9001, 7003}, {901, 703}, {40007, -30011}},
        {MM_LOENGLISH, {3333, 2777}, {301, 299}, {7, 3}, {1001, -997}},
        {MM_HIENGLISH, {33331, 27771}, {3001, 2999}, {17, 13}, {10001, -9973}},
        {MM_TWIPS, {48007, 36001}, {4801, 3607}, {481, 359}, {17777, -13331}},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.nMode);
        pView->SetScrollSizes(c.nMode, c.total, c.page, c.line);
        CClientDC dc(pView);
        dc.SetMapMode(c.nMode);
        // Converts the origin along with the far corner and takes the difference, so an offset in
        // the DC cancels out. The absolute value is needed because y runs upwards in these modes
        // and the height comes out negative.
        const auto device = [&dc](SIZE size) {
            POINT a[2] = {{0, 0}, {size.cx, size.cy}};
            dc.LPtoDP(a, 2);
            return CSize(std::abs(a[1].x - a[0].x), std::abs(a[1].y - a[0].y));
        };
        int nMode = 0;
        SIZE gotTotal, gotPage, gotLine;
        pView->GetDeviceScrollSizes(nMode, gotTotal, gotPage, gotLine);
        EXPECT_EQ(CSize(gotTotal), device(c.total));
        EXPECT_EQ(CSize(gotPage), device(c.page));
        EXPECT_EQ(CSize(gotLine), device(c.line));
        pView->ScrollToPosition(c.ptTo);
        POINT ptDevice = c.ptTo;
        dc.LPtoDP(&ptDevice, 1);
        EXPECT_EQ(pView->GetDeviceScrollPosition(), CPoint(ptDevice));
        POINT ptBack = pView->GetDeviceScrollPosition();
        dc.DPtoLP(&ptBack, 1);
        // The logical position is worked out from the pixel position and is not the remembered
        // argument, so it must equal the DC's conversion back and may differ from c.ptTo.
        EXPECT_EQ(pView->GetScrollPosition(), CPoint(ptBack));
    }
    pDoc->OnCloseDocument();
}

// ---- form views ------------------------------------------------------------------------

int g_nFormsAlive = 0;

// A form view on dialog 7601 of kScript, with the edit control 7602 tied to m_strName. It counts
// its living objects apart from CNoteView, whose counter it doesn't touch.
class CNoteForm : public CFormView
{
    DECLARE_DYNCREATE(CNoteForm)
public:
    CNoteForm() : CFormView(7601u) { ++g_nFormsAlive; }
    ~CNoteForm() override { --g_nFormsAlive; }
    CString m_strName = "Barn";
    // One line serves both directions: pDX decides whether the member goes to the control or the
    // control's text to the member.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 7602, m_strName); }
};
IMPLEMENT_DYNCREATE(CNoteForm, CFormView)

TEST_F(DocViewTest, FormViewShowsItsTemplateAndExchangesData)
{
    auto* pForm = dynamic_cast<CNoteForm*>(NewDocumentWithView(RUNTIME_CLASS(CNoteForm)));
    ASSERT_NE(pForm, nullptr);
    CDocument* pDoc = pForm->GetDocument();
    ASSERT_NE(pDoc, nullptr);
    // The form sits in the frame's first pane like any other view, although its window is made
    // from a dialog template.
    EXPECT_EQ(pForm->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(pForm->GetParentFrame()->GetActiveView(), pForm);
    ASSERT_NE(pForm->GetDlgItem(7602), nullptr);
    // The initial update put the member into its control; the user's text comes back.
    CString str;
    pForm->GetDlgItemText(7602, str);
    EXPECT_EQ(str, "Barn");
    pForm->SetDlgItemText(7602, "Shed");
    // TRUE copies from the control to the member. Until this call m_strName still holds "Barn",
    // whatever the user typed.
    EXPECT_TRUE(pForm->UpdateData(TRUE));
    EXPECT_EQ(pForm->m_strName, "Shed");
    pDoc->OnCloseDocument();
    EXPECT_EQ(g_nFormsAlive, 0);
}

// ---- printing --------------------------------------------------------------------------

TEST_F(DocViewTest, PrintRunsTheViewsHooksPageByPageIntoTheChosenFile)
{
    CDocument* pDoc = m_pTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(pDoc, nullptr);
    CNoteView* pView = FirstView(pDoc);
    // The print dialog offers the view's pages; the PDF port asks where the file goes.
    CKvTestDriver::AnswerDialog(KV_IDD_PRINTDIALOG, [](CKvDialogScript& s) {
        // The choice of a page range is open only because the view announced a definite number of
        // pages.
        EXPECT_TRUE(s.IsEnabled(1058));
        s.Ok();
    });
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [&](CKvDialogScript& s) {
        s.SetText(1152, m_folder + "\\out.pdf");
        s.Ok();
    });
    // Runs the whole job before it returns, dialogs included, so both answers had to be queued
    // above. The log and the file are complete on the next line.
    pView->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    EXPECT_EQ(g_log.printed, (std::vector<std::string> {"begin", "page 1 printer", "page 2 printer",
                                                         "page 3 printer", "end"}));
    EXPECT_EQ(PdfPages(HostRead(HostPath("out.pdf"))), 3u);

    // A page range chosen in the dialog prints those pages only.
    g_log.printed.clear();
    CKvTestDriver::AnswerDialog(KV_IDD_PRINTDIALOG, [](CKvDialogScript& s) {
        s.Click(1058);
        // In the print dialog 1152 and 1153 take the first and last page. The file dialog uses
        // 1152 for the file name, so an id has a meaning only together with its dialog.
        s.SetText(1152, "2");
        s.SetText(1153, "3");
        s.Ok();
    });
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [&](CKvDialogScript& s) {
        s.SetText(1152, m_folder + "\\range.pdf");
        s.Ok();
    });
    pView->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    EXPECT_EQ(g_log.printed, (std::vector<std::string> {"begin", "page 2 printer", "page 3 printer", "end"}));
    EXPECT_EQ(PdfPages(HostRead(HostPath("range.pdf"))), 2u);

    // Cancel in the print dialog prints nothing.
    g_log.printed.clear();
    CKvTestDriver::AnswerDialog(KV_IDD_PRINTDIALOG, [](CKvDialogScript& s) { s.Cancel(); });
    pView->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    EXPECT_TRUE(g_log.printed.empty());

    // A direct print of a view that does not know its length prints one page, without the dialog.
    g_nPages = 0xFFFF;
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [&](CKvDialogScript& s) {
        s.SetText(1152, m_folder + "\\one.pdf");
        s.Ok();
    });
    pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(g_log.printed, (std::vector<std::string> {"begin", "page 1 printer", "end"}));
    EXPECT_EQ(PdfPages(HostRead(HostPath("one.pdf"))), 1u);
}

TEST_F(DocViewTest, PreviewShowsThePagesInPlaceOfTheViewAndGivesItBack)
{
    CNoteView* pView = nullptr;
    CFrameWnd* pFrame = nullptr;
    CPreviewView* pPreview = StartPreview(pView, pFrame);
    ASSERT_NE(pPreview, nullptr);
    CDocument* pDoc = pView->GetDocument();
    EXPECT_EQ(pPreview->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_FALSE(pView->IsWindowVisible());
    // The original view isn't destroyed. It is hidden and moved to a spare id, so that the preview
    // can take the id AFX_IDW_PANE_FIRST, at which the frame lays out its main pane.
    EXPECT_EQ(pView->GetDlgCtrlID(), AFX_IDW_PANE_SAVE);
    EXPECT_EQ(pPreview->m_nCurrentPage, 1u);
    ASSERT_NE(pPreview->m_pToolBar, nullptr);
    // The preview holds one print sequence open for as long as it is shown: "begin" comes at its
    // start, and "end" only when it closes.
    EXPECT_EQ(g_log.printed.front(), "begin");
    // The bar's buttons follow the page range.
    HWND hBar = pPreview->m_pToolBar->m_hWnd;
    // Page 1 has no page before it, and the preview starts fully zoomed out, so those two buttons
    // are disabled.
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hBar, AFX_ID_PREVIEW_PREV)));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hBar, AFX_ID_PREVIEW_NEXT)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hBar, AFX_ID_PREVIEW_ZOOMOUT)));

    // Painting draws the shown page through the view's print hook on the preview device.
    g_log.printed.clear();
    pPreview->UpdateWindow();
    pPreview->Invalidate();
    pPreview->UpdateWindow();
    ASSERT_FALSE(g_log.printed.empty());
    EXPECT_EQ(g_log.printed.back(), "page 1 preview");
    // The page is white with the view's black square near its top left corner.
    const CPreviewView::PAGE_INFO& pi = pPreview->m_pPageInfo[0];
    CClientDC dc(pPreview);
    EXPECT_EQ(dc.GetPixel(pi.rectScreen.CenterPoint()), RGB(255, 255, 255));
    // Takes the page as 210 mm wide and goes 40 mm right and down, well beyond the 10 mm square
    // even with the printer's margin. The width serves for both directions because the scale is
    // the same. On a page 420 pixels wide the offset is 80 pixels, and for the 8 mm point below it
    // is 16.
    CPoint ptSquare(pi.rectScreen.left + pi.rectScreen.Width() * 40 / 210,
                    pi.rectScreen.top + pi.rectScreen.Width() * 40 / 210);
    EXPECT_EQ(dc.GetPixel(ptSquare), RGB(255, 255, 255)) << "outside the square";
    CPoint ptInside(pi.rectScreen.left + pi.rectScreen.Width() * 8 / 210,
                    pi.rectScreen.top + pi.rectScreen.Width() * 8 / 210);
    EXPECT_EQ(dc.GetPixel(ptInside), RGB(0, 0, 0)) << "inside the square";

    // Without its bar the pages move up to the top margin.
    int nTopWithBar = pi.rectScreen.top;
    pPreview->m_pToolBar->ShowWindow(SW_HIDE);
    pPreview->Invalidate();
    pPreview->UpdateWindow();
    // The layout is worked out again during painting, so hiding the bar shows in rectScreen only
    // after the Invalidate and UpdateWindow above.
    EXPECT_LT(pPreview->m_pPageInfo[0].rectScreen.top, nTopWithBar);
    pPreview->m_pToolBar->ShowWindow(SW_SHOW);
    pPreview->Invalidate();
    pPreview->UpdateWindow();
    EXPECT_EQ(pPreview->m_pPageInfo[0].rectScreen.top, nTopWithBar);

    // A click on the page finds it in printer units.
    CPoint pt = pi.rectScreen.CenterPoint();
    UINT nPage = 0;
    // Changes pt in place from window pixels to a position on the page in printer units, and sets
    // nPage to the page that was hit.
    ASSERT_TRUE(pPreview->FindPageRect(pt, nPage));
    EXPECT_EQ(nPage, 1u);
    // One pixel on the screen covers many printer units, so the centre is only expected to within
    // 2 percent of the page width.
    EXPECT_NEAR(pt.x, pi.sizeUnscaled.cx / 2, pi.sizeUnscaled.cx / 50);

    // Next, previous and the bounds of the page range.
    pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(pPreview->m_nCurrentPage, 2u);
    pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
    pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
    // From page 2 the first command leads to page 3, and the second has no effect.
    EXPECT_EQ(pPreview->m_nCurrentPage, 3u) << "no page after the last";
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hBar, AFX_ID_PREVIEW_NEXT)));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hBar, AFX_ID_PREVIEW_PREV)));
    pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_PREV);
    EXPECT_EQ(pPreview->m_nCurrentPage, 2u);
    // Two pages side by side, then zoomed in to one larger page.
    CSize sizeOne = pPreview->m_pPageInfo[0].rectScreen.Size();
    pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(pPreview->m_nPages, 2u);
    pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMIN);
    EXPECT_EQ(pPreview->m_nZoomState, UINT(CPreviewView::ZOOM_MIDDLE));
    // Zooming in shows a single page, so the two-page layout is given up at the same time.
    EXPECT_EQ(pPreview->m_nPages, 1u);
    EXPECT_GT(pPreview->m_pPageInfo[0].rectScreen.Width(), sizeOne.cx);
    pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMOUT);
    EXPECT_EQ(pPreview->m_nZoomState, UINT(CPreviewView::ZOOM_OUT));

    // Close gives the frame its view back.
    pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    EXPECT_EQ(pFrame->GetActiveView(), pView);
    EXPECT_TRUE(pView->IsWindowVisible());
    EXPECT_EQ(pView->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(g_log.printed.back(), "end");
    POSITION pos = pDoc->GetFirstViewPosition();
    EXPECT_EQ(pDoc->GetNextView(pos), pView);
    EXPECT_EQ(pos, nullptr) << "the preview left the document";
}

TEST_F(DocViewTest, PreviewOfAViewWithoutAPageCountEndsWhereTheViewStops)
{
    // Must be set before StartPreview, because the view announces its page count while the preview
    // is being set up.
    g_nPages = 0xFFFF;
    CNoteView* pView = nullptr;
    CFrameWnd* pFrame = nullptr;
    CPreviewView* pPreview = StartPreview(pView, pFrame);
    ASSERT_NE(pPreview, nullptr);
    pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
    // Moving on is allowed at first, since nobody knows yet that there is no page 2. The
    // correction comes only with the drawing.
    EXPECT_EQ(pPreview->m_nCurrentPage, 2u);
    // Drawing page 2 finds the view done after page 1.
    pPreview->Invalidate();
    pPreview->UpdateWindow();
    EXPECT_EQ(pPreview->m_nCurrentPage, 1u);
    // Once the end is found it becomes the known maximum, and that is what disables the Next
    // button.
    EXPECT_EQ(pPreview->m_pPreviewInfo->GetMaxPage(), 1u);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(pPreview->m_pToolBar->m_hWnd, AFX_ID_PREVIEW_NEXT)));
    pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
}

TEST_F(DocViewTest, PrintFromThePreviewClosesItAndPrints)
{
    g_nPages = 2;
    CNoteView* pView = nullptr;
    CFrameWnd* pFrame = nullptr;
    CPreviewView* pPreview = StartPreview(pView, pFrame);
    ASSERT_NE(pPreview, nullptr);
    // Drops the preview's own "begin", so the list below starts with the "end" that closes it.
    g_log.printed.clear();
    CKvTestDriver::AnswerDialog(KV_IDD_PRINTDIALOG, [](CKvDialogScript& s) { s.Ok(); });
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [&](CKvDialogScript& s) {
        s.SetText(1152, m_folder + "\\fromPreview.pdf");
        s.Ok();
    });
    // The bar's Print button.
    HWND hButton = ::GetDlgItem(pPreview->m_pToolBar->m_hWnd, AFX_ID_PREVIEW_PRINT);
    ASSERT_NE(hButton, nullptr);
    ::SendMessage(pPreview->m_pToolBar->m_hWnd, WM_COMMAND, MAKEWPARAM(AFX_ID_PREVIEW_PRINT, BN_CLICKED),
                  (LPARAM)hButton);
    EXPECT_EQ(pFrame->GetActiveView(), pView);
    // The first "end" belongs to the preview, which closes its print sequence before the real job
    // begins its own. The view's begin and end hooks therefore never overlap, and anything they
    // set up is released in between.
    EXPECT_EQ(g_log.printed, (std::vector<std::string> {"end", "begin", "page 1 printer", "page 2 printer", "end"}));
    EXPECT_EQ(PdfPages(HostRead(HostPath("fromPreview.pdf"))), 2u);
}

} // namespace docviewtest
