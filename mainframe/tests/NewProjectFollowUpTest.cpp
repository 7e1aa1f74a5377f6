// What the main frame does once a new project is set up, and the command
// that writes the selected trusses' design files.
#include <gtest/gtest.h>

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "mainframe/MainFrame.h"
#include "project/SettingsResolver.h"
#include "runtime/tests/DriverTestSupport.h"
#include "truss/Truss.h"

#include <filesystem>
#include <string>

// Checks what the main frame does when told that a new project is ready, and how the command that
// writes design files treats the selection. OnNewFromTemplateDone receives 0 in wParam for the
// project made at start-up and 1 for one the user set up; it combines this with the settings and
// the application's m_bNoGuide switch. The tests therefore set these inputs before each call and
// then look at the document, the switch or the posted commands. The forced document and the
// selection are released in TearDown.
class NewProjectFollowUpTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        m_doc.SetPathName("D:\\jobs\\fresh\\fresh.kqp", FALSE);
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        m_doc.pGetSelection()->RemoveAll();
        vSetForcedDoc(nullptr);
        RuntimeDriverTest::TearDown();
    }
    CKapDoc m_doc;
};

TEST_F(NewProjectFollowUpTest, ANewProjectIsMarkedForArchivingWhenTheSettingsSaySo)
{
    CMainFrame frame;
    auto* pApp = dynamic_cast<CKapApp*>(AfxGetApp());
    ASSERT_NE(pApp, nullptr);
    // Without an entry in the ini file the project is not marked. Only the last row passes 0, so
    // only there is m_bNoGuide expected to be cleared.
    struct Case
    {
        const char* pszIni;
        WPARAM wParam;
        BYTE bArchive;
    } cases[] = {
        {"", 1, 0},
        {"[OpenArchive]\r\nAutoArchiveNewProjects=1\r\n", 1, 1},
        {"[OpenArchive]\r\nAutoArchiveNewProjects=0\r\n", 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszIni);
        // The call under test changes this flag and the switch below, so both are set again for
        // each row.
        m_doc.bAutoArchiveNew = 0;
        WriteHostFile(AppIni(), c.pszIni);
        pApp->m_bNoGuide = 1;
        EXPECT_EQ(frame.OnNewFromTemplateDone(c.wParam, 0), 0);
        EXPECT_EQ(m_doc.bAutoArchiveNew, c.bArchive);
        EXPECT_EQ(pApp->m_bNoGuide, c.wParam == 0 ? 0 : 1) << "the start-up's project uses up the switch";
    }
    // The application object outlives this test, so the switch is put back.
    pApp->m_bNoGuide = 0;
    EXPECT_TRUE(CKvTestDriver::DialogsShown().empty());
}

// The roof wizard follows a project the user set up only when the setting
// asks for it, whatever its capitals; the start-up's own project always gets
// it unless the start said "noguide".
TEST_F(NewProjectFollowUpTest, TheRoofWizardFollowsANewProjectAsTheSettingSays)
{
    // Allocated with new because a frame window deletes itself when its window is destroyed.
    auto* pFrame = new CMainFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, "KapViewer"));
    auto* pApp = dynamic_cast<CKapApp*>(AfxGetApp());
    ASSERT_NE(pApp, nullptr);
    struct Case
    {
        const char* pszSetting;
        WPARAM wParam;
        bool bWizard;
    } cases[] = {
        {"true", 1, true}, {"TRUE", 1, true}, {"False", 1, false}, {"yes", 1, false}, {"False", 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.pszSetting) + (c.wParam ? " set up by the user" : " at start-up"));
        vSetSettingString(0, 8, c.pszSetting);
        pApp->m_bNoGuide = 0;
        EXPECT_EQ(pFrame->OnNewFromTemplateDone(c.wParam, 0), 0);
        MSG msg = {};
        bool bWizard = false;
        // The wizard is requested by a posted command, 32836. Removing the messages keeps it from
        // opening and leaves an empty queue for the next row.
        while (PeekMessage(&msg, pFrame->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            bWizard = bWizard || msg.wParam == 32836;
        EXPECT_EQ(bWizard, c.bWizard);
    }
    pFrame->DestroyWindow();
    AfxPumpPendingMessages();
}

TEST_F(NewProjectFollowUpTest, WritingTheDesignFilesOfSeveralTrussesOpensNone)
{
    for (const char* psz : {"T1", "T2"})
    {
        auto* p = new CRTruss;
        p->m_strMark = p->m_strDesignName = psz;
        m_doc.pGetTrussAr()->Add(p);
        m_doc.pGetSelection()->Add(p);
    }
    CMainFrame frame;
    // Both trusses are selected; the command must end with an empty selection and without a
    // message box.
    frame.OnWriteDesignFilesOfSelection();
    EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 0);
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
}
