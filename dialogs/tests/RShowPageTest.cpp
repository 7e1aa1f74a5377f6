// The display page of the drawing options: flags bound to the plan view's
// record reach it on OK only where they changed, Cancel leaves it alone, and
// the named option sets survive in their file beside the program.
#include "DialogsTestSupport.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "dialogs/RShowPage.h"
#include "dialogs/RShowVarPage.h"
#include "drawing/RShowMode.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinEnv.h"
#include "platform/win32/WinProfile.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ShowPageTest : public DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        vUseResourceLibrary();
        m_mode.vSetDefaults();
        m_doc.m_nFormatVersion = 600;  // a project of the current format keeps all 80 flags
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        DialogsTest::TearDown();
    }
    std::filesystem::path OptionsFile() const { return DrivePath("c/settings/ShowOptions.dat"); }
    int Run(CRShowPage& page, std::function<void(CKvDialogScript&)> fn)
    {
        CPropertySheet sheet("Drawing preferences");
        sheet.AddPage(&page);
        CKvTestDriver::AnswerDialog(241, std::move(fn));
        return (int)sheet.DoModal();
    }
    CKapDoc m_doc;
    CRShowMode m_mode;
};

TEST_F(ShowPageTest, BoundMembersAreWrittenOnlyWhereTheyChangedAndTruncatedToSixteenBits)
{
    CRShowVarPage page(241, &m_mode);
    int nWall = 0, nWide = 0;
    page.vAddVar(1, &nWall);
    page.vAddVar(7, &nWide);
    m_mode.vSetFlag(1, 1);
    m_mode.vSetFlag(7, 0);
    page.vLoadVars();
    EXPECT_EQ(nWall, 1);
    page.vStoreVars();
    EXPECT_FALSE(page.m_bChanged);
    nWide = 0x10005;
    page.vStoreVars();
    EXPECT_TRUE(page.m_bChanged);
    EXPECT_EQ(m_mode.uGetFlag(7), 5u);
    EXPECT_EQ(m_mode.uGetFlag(1), 1u);
}

TEST_F(ShowPageTest, OkWritesTheToggledFlagsAndCancelLeavesTheRecord)
{
    for (int nResult : {IDOK, IDCANCEL})
    {
        SCOPED_TRACE(nResult);
        std::filesystem::remove(OptionsFile());
        m_mode.vSetDefaults();
        m_mode.vSetFlag(1, 0);
        m_mode.vSetFlag(6, 1);   // trusses and their marks shown: "Centre on grouped" can be used
        m_mode.vSetFlag(10, 1);
        m_mode.vSetFlag(37, 3);
        const CRShowMode before(m_mode);
        CRShowPage page(&m_mode);
        page.m_nLevel = 3;
        EXPECT_EQ(Run(page, [&](CKvDialogScript& s) {
                      EXPECT_EQ(page.IsDlgButtonChecked(1471), (UINT)BST_CHECKED);  // collar
                      EXPECT_FALSE(s.IsEnabled(1528));
                      EXPECT_TRUE(s.IsEnabled(2065));
                      s.Click(1043);
                      s.Click(2065);  // centre on grouped, a project setting
                      if (nResult == IDOK)
                          s.Ok();
                      else
                          s.Cancel();
                  }),
                  nResult);
        if (nResult == IDOK)
        {
            EXPECT_EQ(m_mode.uGetFlag(1), 1u);
            EXPECT_TRUE(page.m_bChanged);
            EXPECT_EQ(page.m_nLevel, 4);  // the collar is stored as 4
            EXPECT_EQ(m_doc.pGetCommon()->bGetFlag(19), 1);
            CRShowMode expected(before);
            expected.vSetFlag(1, 1);
            EXPECT_TRUE(m_mode.bIdentical(expected));
            EXPECT_TRUE(std::filesystem::exists(OptionsFile()));
            m_doc.pGetCommon()->vSetFlag(19, 0);
        }
        else
        {
            EXPECT_TRUE(m_mode.bIdentical(before));
            EXPECT_EQ(m_doc.pGetCommon()->bGetFlag(19), 0);
            EXPECT_FALSE(std::filesystem::exists(OptionsFile()));
        }
    }
}

TEST_F(ShowPageTest, WithoutADocumentNoFlagIsBoundOrWritten)
{
    vSetForcedDoc(nullptr);
    m_mode.vSetFlag(1, 1);
    const CRShowMode before(m_mode);
    CRShowPage page(&m_mode);
    EXPECT_TRUE(page.m_arVars.empty());
    EXPECT_EQ(Run(page, [&](CKvDialogScript& s) {
                  EXPECT_EQ(page.IsDlgButtonChecked(1043), (UINT)BST_UNCHECKED);
                  s.Click(1043);
                  s.Ok();
              }),
              IDOK);
    EXPECT_TRUE(m_mode.bIdentical(before));
    EXPECT_FALSE(std::filesystem::exists(OptionsFile()));
}

TEST_F(ShowPageTest, NewSetsTakeUniqueNamesAndTheFileReadsBackInItsLayout)
{
    {
        CRShowPage page(&m_mode);
        EXPECT_EQ(Run(page, [&](CKvDialogScript& s) {
                      for (const char* psz : {"A", "a_1", "a", ""})
                      {
                          s.SetText(3158, psz);
                          s.Click(3160);
                      }
                      s.Ok();
                  }),
                  IDOK);
        ASSERT_EQ(page.nGetOptionSetCount(), 3);
        EXPECT_EQ(page.pGetOptionSet(2)->m_strName, CString("a_1_1"));
        EXPECT_EQ(page.m_nSelectedSet, -1);  // a new set is not selected
    }
    const std::string bytes = ReadHostFile(OptionsFile());
    const std::string head("\x03\x00\xFF\xFF\x01\x00\x0F\x00" "CRShowModeGroup" "\x4F\x00", 25);
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_EQ(bytes.substr(0, head.size()), head);
    // The second set refers to the class by its index.
    const size_t nSecond = head.size() + 80 * 2 + 2;
    ASSERT_GT(bytes.size(), nSecond + 2);
    EXPECT_EQ(bytes.substr(nSecond, 2), std::string("\x01\x80", 2));

    m_mode.vSetFlag(1, m_mode.uGetFlag(1) ? 0 : 1);
    CRShowPage again(&m_mode);
    EXPECT_EQ(Run(again, [&](CKvDialogScript& s) {
                  ASSERT_EQ(s.GetCount(3158), 3);
                  EXPECT_EQ(s.GetItemText(3158, 1), CString("a_1"));
                  s.Select(3158, 0);  // copies the set into the record at once
                  s.Click(3161);      // and deletes it
                  s.Cancel();
              }),
              IDCANCEL);
    EXPECT_TRUE(again.m_bChanged);
    EXPECT_TRUE(m_mode.bIdentical(*again.pGetOptionSet(0)));
    EXPECT_EQ(again.nGetOptionSetCount(), 2);
}

TEST_F(ShowPageTest, TheOptionFileLivesInTheProgramFolderOrElseWithTheSettings)
{
    const CString strSettings = CKapApp::strGetSettingsIni();
    const CString strFolder = strSettings.Left(strSettings.ReverseFind('\\'));
    EXPECT_EQ(strGetShowOptionsPath(), strFolder + "\\ShowOptions.dat");
    // The program folder as written, its variables expanded and one
    // closing backslash dropped.
    SetEnvironmentVariable("KV_SHOW_PROGRAM", "D:\\Tools");
    const struct
    {
        const char* pszExe;
        const char* pszPath;
    } aCases[] = {
        {"C:\\Prog", "C:\\Prog\\ShowOptions.dat"},
        {"C:\\Prog\\\\", "C:\\Prog\\\\ShowOptions.dat"},
        {"%KV_SHOW_PROGRAM%\\Kap\\", "D:\\Tools\\Kap\\ShowOptions.dat"},
        {"C:\\Prog\\", "C:\\Prog\\ShowOptions.dat"},
    };
    for (const auto& c : aCases)
    {
        WritePrivateProfileString("Directories", "Exe", c.pszExe, strSettings);
        EXPECT_EQ(strGetShowOptionsPath(), CString(c.pszPath)) << c.pszExe;
    }
    SetEnvironmentVariable("KV_SHOW_PROGRAM", nullptr);

    // C:\Prog does not exist: the sets cannot be kept, and the user is told.
    CKvTestDriver::AnswerMessageBox("ShowOptions.dat contains an incorrect path", IDOK);
    CKvTestDriver::AnswerMessageBox("ShowOptions.dat contains an incorrect path", IDOK);
    CRShowPage page(&m_mode);
    EXPECT_EQ(Run(page, [&](CKvDialogScript& s) {
                  s.SetText(3158, "kept");
                  s.Click(3160);
                  s.Ok();
              }),
              IDOK);
    EXPECT_FALSE(page.bSaveOptionSets());
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 2u);
}

} // namespace

namespace {

TEST_F(ShowPageTest, SaveRenamesTheSetMatchingTheRecordAndStoresThePageIntoIt)
{
    // One 3D display kind, as a record read from a file has it.
    for (int nFlag : {19, 20, 30})
        m_mode.vSetFlag(nFlag, 0);
    {
        CRShowPage first(&m_mode);
        Run(first, [&](CKvDialogScript& s) {
            s.SetText(3158, "Plan");
            s.Click(3160);
            s.Ok();
        });
    }
    const UINT nWall = m_mode.uGetFlag(1);
    CRShowPage page(&m_mode);
    EXPECT_EQ(Run(page, [&](CKvDialogScript& s) {
                  EXPECT_EQ(s.GetSelection(3158), 0);  // the set equal to the record
                  s.Click(1043);
                  s.SetText(3158, "Walls");
                  s.Click(3159);
                  s.Cancel();  // the set and the record keep what Save wrote
              }),
              IDCANCEL);
    ASSERT_EQ(page.nGetOptionSetCount(), 1);
    EXPECT_EQ(page.pGetOptionSet(0)->m_strName, CString("Walls"));
    EXPECT_EQ(page.pGetOptionSet(0)->uGetFlag(1), nWall ? 0u : 1u);
    EXPECT_EQ(m_mode.uGetFlag(1), nWall ? 0u : 1u);
}

// Choosing a set shows all of it at once: the check boxes, the slider, the
// edit and the level ("&Collar" for 4); Delete takes the chosen set out of
// the list and the file, and leaves no set chosen.
TEST_F(ShowPageTest, ChoosingASetShowsItWholeAndDeleteRemovesIt)
{
    struct Set
    {
        const char* pszName;
        int nSlider, nAutoTurnOn, nLevelButton;
        UINT nWall;
    };
    const Set sets[] = {{"Low", -5, 12, 3, 1}, {"High", 7, 3, 1, 0}};
    for (const Set& set : sets) {
        m_mode.vSetFlag(59, UINT(set.nSlider));
        m_mode.vSetFlag(73, UINT(set.nAutoTurnOn));
        m_mode.vSetFlag(1, set.nWall);
        CRShowPage page(&m_mode);
        Run(page, [&](CKvDialogScript& s) {
            s.Click(1468 + set.nLevelButton);
            s.SetText(3158, set.pszName);
            s.Click(3160);
            s.Ok();
        });
    }
    // The record is "High" now; each choice shows the other set in turn.
    for (int nChoice : {0, 1}) {
        SCOPED_TRACE(sets[nChoice].pszName);
        const Set& set = sets[nChoice];
        CRShowPage page(&m_mode);
        EXPECT_EQ(Run(page, [&](CKvDialogScript& s) {
                      ASSERT_TRUE(s.Select(3158, nChoice));
                      EXPECT_EQ(page.m_slider.GetPos(), set.nSlider);
                      EXPECT_EQ(s.GetText(1727), CString(std::to_string(set.nAutoTurnOn).c_str()));
                      for (int i = 0; i < 4; ++i)
                          EXPECT_EQ(s.GetCheck(1468 + i), UINT(i == set.nLevelButton ? BST_CHECKED : BST_UNCHECKED));
                      EXPECT_EQ(s.GetCheck(1043), set.nWall);
                      s.Ok();
                  }),
                  IDOK);
        EXPECT_EQ(page.m_nSelectedSet, nChoice);
        EXPECT_EQ(short(m_mode.uGetFlag(59)), set.nSlider);
        EXPECT_EQ(m_mode.uGetFlag(37), set.nLevelButton == 3 ? 4u : UINT(set.nLevelButton));
        EXPECT_EQ(m_mode.uGetFlag(1), set.nWall);
    }

    {
        CRShowPage page(&m_mode);
        Run(page, [&](CKvDialogScript& s) {
            EXPECT_EQ(s.GetSelection(3158), 1);  // the set equal to the record
            ASSERT_TRUE(s.Select(3158, 0));
            s.Click(3161);
            EXPECT_EQ(s.GetCount(3158), 1);
            EXPECT_EQ(s.GetItemText(3158, 0), CString("High"));
            EXPECT_EQ(s.GetSelection(3158), -1);  // the record is the deleted "Low"
            s.Ok();
        });
        EXPECT_EQ(page.m_nSelectedSet, -1);
    }
    CRShowPage reread(&m_mode);
    Run(reread, [&](CKvDialogScript& s) {
        ASSERT_EQ(s.GetCount(3158), 1);
        EXPECT_EQ(s.GetItemText(3158, 0), CString("High"));
        s.Cancel();
    });
}

} // namespace
