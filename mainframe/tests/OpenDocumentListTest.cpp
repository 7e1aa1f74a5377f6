// The open documents the frame leaves for the next start: one key per
// document and the active one last, so that it is reopened on top.
#include "app/KapApp.h"
#include "app/KapAppStartup.h"
#include "app/KapDoc.h"
#include "mainframe/ChildFrame.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxDocTemplate.h"
#include "platform/afx/ui/AfxFrame.h"
#include "runtime/Profile.h"
#include "runtime/tests/DriverTestSupport.h"
#include "views/KapView.h"

// Reading the package is the document's own business; only the path counts.
class CKvListTestDoc : public CKapDoc
{
    DECLARE_DYNCREATE(CKvListTestDoc)
public:
    BOOL OnOpenDocument(LPCTSTR) override { return TRUE; }
};
IMPLEMENT_DYNCREATE(CKvListTestDoc, CKapDoc)

namespace {

class OpenDocumentListTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        // The test program's application keeps its own templates; these
        // tests bring their own for the time they run.
        m_pApp = AfxGetApp();
        m_pOldManager = m_pApp->m_pDocManager;
        m_pApp->m_pDocManager = new CDocManager;
        m_pTemplate = new CMultiDocTemplate(IDR_KAPVIEW_2D, RUNTIME_CLASS(CKvListTestDoc),
                                            RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CKapView));
        m_pApp->m_pDocManager->AddDocTemplate(m_pTemplate);
        m_pFrame = new CMainFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "KapViewer"));
        m_pApp->m_pMainWnd = m_pFrame;
        for (const char* psz : {"c/jobs/Barn/Barn.kqv", "c/jobs/Shed/Shed.kqv", "c/jobs/Loft/Loft.kqv"})
            WriteHostFile(DrivePath(psz), "package");
        m_strIni = CKapApp::strGetIniPath(TRUE);
        // A longer list from an earlier run must not leave a stale key.
        bWriteProfileString("OpenDocuments", "Doc3", "C:\\old\\Old.kqv", m_strIni);
    }
    void TearDown() override
    {
        m_pApp->m_pDocManager->CloseAllDocuments(TRUE);
        AfxPumpPendingMessages();
        m_pApp->m_pMainWnd = nullptr;
        m_pFrame->DestroyWindow();
        AfxPumpPendingMessages();
        delete m_pApp->m_pDocManager;
        m_pApp->m_pDocManager = m_pOldManager;
        RuntimeDriverTest::TearDown();
    }
    CMainFrame* pFrame() const { return m_pFrame; }
    CString Key(const char* pszKey) const { return strGetProfileString("OpenDocuments", pszKey, "-", m_strIni); }

    CWinApp* m_pApp = nullptr;
    CDocManager* m_pOldManager = nullptr;
    CMainFrame* m_pFrame = nullptr;
    CMultiDocTemplate* m_pTemplate = nullptr;
    CString m_strIni;
};

TEST_F(OpenDocumentListTest, TheActiveDocumentIsWrittenLast)
{
    CDocument* pBarn = m_pTemplate->OpenDocumentFile("C:\\jobs\\Barn\\Barn.kqv");
    ASSERT_NE(pBarn, nullptr);
    ASSERT_NE(m_pTemplate->OpenDocumentFile("C:\\jobs\\Shed\\Shed.kqv"), nullptr);
    ASSERT_NE(m_pTemplate->OpenDocumentFile("C:\\jobs\\Loft\\Loft.kqv"), nullptr);
    pFrame()->vSaveOpenDocumentList();
    EXPECT_EQ(Key("Doc1").CompareNoCase("C:\\jobs\\Barn\\Barn.kqv"), 0) << Key("Doc1");
    EXPECT_EQ(Key("Doc3").CompareNoCase("C:\\jobs\\Loft\\Loft.kqv"), 0) << Key("Doc3");

    POSITION pos = pBarn->GetFirstViewPosition();
    CFrameWnd* pBarnFrame = pBarn->GetNextView(pos)->GetParentFrame();
    pFrame()->MDIActivate(pBarnFrame);
    pFrame()->vSaveOpenDocumentList();
    EXPECT_EQ(Key("Doc1").CompareNoCase("C:\\jobs\\Shed\\Shed.kqv"), 0) << Key("Doc1");
    EXPECT_EQ(Key("Doc2").CompareNoCase("C:\\jobs\\Loft\\Loft.kqv"), 0) << Key("Doc2");
    EXPECT_EQ(Key("Doc3").CompareNoCase("C:\\jobs\\Barn\\Barn.kqv"), 0) << Key("Doc3");
}

// Going from one project window to another is no new start of document
// work: a toolbar the user put away stays away.
TEST_F(OpenDocumentListTest, SwitchingBetweenProjectWindowsLeavesTheToolbarsAsTheUserSetThem)
{
    CDocument* pBarn = m_pTemplate->OpenDocumentFile("C:\\jobs\\Barn\\Barn.kqv");
    ASSERT_NE(pBarn, nullptr);
    ASSERT_NE(m_pTemplate->OpenDocumentFile("C:\\jobs\\Shed\\Shed.kqv"), nullptr);
    AfxPumpPendingMessages();
    CControlBar* pLayerBar = &pFrame()->m_wndLayerBar;
    ASSERT_NE(pLayerBar->GetSafeHwnd(), nullptr);
    pFrame()->ShowControlBar(pLayerBar, FALSE, FALSE);
    ASSERT_EQ(pLayerBar->GetStyle() & WS_VISIBLE, 0u);
    POSITION pos = pBarn->GetFirstViewPosition();
    pFrame()->MDIActivate(pBarn->GetNextView(pos)->GetParentFrame());
    AfxPumpPendingMessages();
    EXPECT_EQ(pLayerBar->GetStyle() & WS_VISIBLE, 0u) << "the layer toolbar came back";
}

TEST_F(OpenDocumentListTest, WithoutAnActiveWindowEveryDocumentIsWrittenInTemplateOrder)
{
    for (const char* psz : {"C:\\jobs\\Shed\\Shed.kqv", "C:\\jobs\\Barn\\Barn.kqv"}) {
        CDocument* pDoc = m_pTemplate->CreateNewDocument();
        ASSERT_NE(pDoc, nullptr);
        pDoc->SetPathName(psz, FALSE);
    }
    ASSERT_EQ(pFrame()->MDIGetActive(), nullptr);
    pFrame()->vSaveOpenDocumentList();
    EXPECT_EQ(Key("Doc1").CompareNoCase("C:\\jobs\\Shed\\Shed.kqv"), 0) << Key("Doc1");
    EXPECT_EQ(Key("Doc2").CompareNoCase("C:\\jobs\\Barn\\Barn.kqv"), 0) << Key("Doc2");
    EXPECT_EQ(Key("Doc3"), CString("-")) << "the section is written anew";
}

} // namespace
