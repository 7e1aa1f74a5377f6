// The new-project dialog: the subdirectory following the name, the length
// limits, an existing project file, the template choice and where it is
// remembered, and the save-as and change-code modes.
#include "runtime/tests/DriverTestSupport.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "platform/afx/ui/AfxCommDlg.h"
#include "project/RNewProjectDlg.h"
#include "runtime/Profile.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Takes CRNewDlg through its modes with scripted input and checks the folder, template and
// settings that result. A new project needs two queued answers, one for the dialog itself and one
// for the "Open template" file dialog that follows an accepted OK; the save-as modes need just the
// first. Both must be queued before DoModal. SetUp provides a jobs folder, two template folders
// and a template setting in the application's INI, which the tests then read back.
class RNewProjectDlgTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        // The working folder exists for the ordinary tests; those about missing or blocked parents
        // set another base.
        fs::create_directories(DrivePath("c/jobs"));
        WriteHostFile(DrivePath("c/templates/std.kqt"), "template");
        WriteHostFile(DrivePath("c/other/odd.kqt"), "template");
        App("Directories", "Template", "C:\\templates\\");
        // The capital J is deliberate input: the paths that come back are expected in lower case,
        // as in c:\jobs\short.
        m_dlg.m_strBase = "C:\\Jobs\\";
    }
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        RuntimeDriverTest::TearDown();
    }
    static void App(const char* pszSection, const char* pszKey, const char* pszValue)
    {
        bWriteProfileString(pszSection, pszKey, pszValue, CKapApp::strGetIniPath(TRUE));
    }
    static CString AppValue(const char* pszSection, const char* pszKey)
    {
        return strGetProfileString(pszSection, pszKey, "<none>", CKapApp::strGetIniPath(TRUE));
    }
    // Queues the answer for one file dialog. With pProposed set, it also hands back the name the
    // dialog opened with. The script runs later, inside DoModal, so it captures both pointers by
    // value, and what they point to must live until then.
    static void ChooseTemplate(const char* pszPath, CString* pProposed = nullptr)
    {
        CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [pszPath, pProposed](CKvDialogScript& s) {
            EXPECT_EQ(s.GetCaption(), CString("Open template"));
            if (pProposed != nullptr)
                *pProposed = s.GetText(1152);
            // Overwrites the proposed name, which is why that name is read first.
            s.SetText(1152, pszPath);
            s.Ok();
        });
    }
    CRNewDlg m_dlg;
};

TEST_F(RNewProjectDlgTest, TheSubdirectoryFollowsTheNameInLowerCaseUntilTheUserTypesOne)
{
    CKvTestDriver::AnswerDialog(CRNewDlg::IDD, [](CKvDialogScript& s) {
        // Without a name there is no subdirectory either, and OK stays disabled.
        EXPECT_FALSE(s.IsEnabled(IDOK));
        s.SetText(1053, "House");
        EXPECT_EQ(s.GetText(1055), CString("house"));
        EXPECT_EQ(s.GetText(1054), CString("c:\\jobs\\house"));
        EXPECT_TRUE(s.IsEnabled(IDOK));
        // The box keeps the user's spelling, while the full path shown in 1054 is put in lower
        // case.
        s.SetText(1055, "Plots\\A7");
        EXPECT_EQ(s.GetText(1054), CString("c:\\jobs\\plots\\a7"));
        // From the user's own entry on, the subdirectory no longer follows: the new name "Barn"
        // leaves "Plots\A7" as it is.
        s.SetText(1053, "Barn");
        EXPECT_EQ(s.GetText(1055), CString("Plots\\A7"));
        // A name alone is not enough; emptying the subdirectory disables OK again.
        s.SetText(1055, "");
        EXPECT_FALSE(s.IsEnabled(IDOK));
        s.Cancel();
    });
    EXPECT_EQ(m_dlg.DoModal(), IDCANCEL);
}

TEST_F(RNewProjectDlgTest, ANameOfEightyCharactersIsAcceptedAndEightyOneAreRefused)
{
    const std::string str81(81, 'a');
    const std::string str80(80, 'b');
    CKvTestDriver::AnswerMessageBox("Project name may contain up to 80 characters", IDOK);
    CKvTestDriver::AnswerDialog(CRNewDlg::IDD, [&](CKvDialogScript& s) {
        // Typing the subdirectory first cuts it loose from the name, so the long names below do
        // not become folder names.
        s.SetText(1055, "short");
        s.SetText(1053, str81.c_str());
        // The 81 characters use up the one queued message box and the dialog stays open. The 80
        // characters then pass without another.
        s.Ok();
        EXPECT_FALSE(s.IsEnded());
        s.SetText(1053, str80.c_str());
        s.Ok();
    });
    ChooseTemplate("C:\\templates\\std.kqt");
    ASSERT_EQ(m_dlg.DoModal(), IDOK);
    EXPECT_EQ(m_dlg.m_strProjectName, CString(str80.c_str()));
    EXPECT_EQ(m_dlg.m_strProjectFolder, CString("c:\\jobs\\short"));
    EXPECT_TRUE(fs::is_directory(DrivePath("c/jobs/short")));
    EXPECT_EQ(m_dlg.m_strTemplatePath, CString("c:\\templates\\std.kqt"));
}

TEST_F(RNewProjectDlgTest, AnExistingProjectFileIsOverwrittenOnlyWhenTheUserSaysYes)
{
    // The file holds five bytes, the size that the second queued message text looks for.
    WriteHostFile(DrivePath("c/jobs/house/House.kqv"), "12345");
    // The No belongs to the first OK and keeps the dialog open; the Yes belongs to the second and
    // lets it end. The name is not changed in between.
    CKvTestDriver::AnswerMessageBox("A project with name \"House\" already exists in this directory", IDNO);
    CKvTestDriver::AnswerMessageBox("The existing project file 5 bytes and was last changed", IDYES);
    CKvTestDriver::AnswerDialog(CRNewDlg::IDD, [](CKvDialogScript& s) {
        s.SetText(1053, "House");
        s.Ok();
        EXPECT_FALSE(s.IsEnded());
        s.Ok();
    });
    ChooseTemplate("C:\\templates\\std.kqt");
    EXPECT_EQ(m_dlg.DoModal(), IDOK);
}

// A new machine has no working folder yet; a subdirectory may name levels.
TEST_F(RNewProjectDlgTest, AProjectFolderWhoseParentsAreMissingIsMadeWithThem)
{
    // SetUp makes no folder for this base, so both the working folder and the two levels of the
    // subdirectory have to come from the dialog.
    m_dlg.m_strBase = "C:\\kap\\job\\";
    CKvTestDriver::AnswerDialog(CRNewDlg::IDD, [](CKvDialogScript& s) {
        s.SetText(1053, "House");
        s.SetText(1055, "Plots\\A7");
        s.Ok();
    });
    ChooseTemplate("C:\\templates\\std.kqt");
    ASSERT_EQ(m_dlg.DoModal(), IDOK);
    EXPECT_TRUE(fs::is_directory(DrivePath("c/kap/job/plots/a7")));
}

TEST_F(RNewProjectDlgTest, AProjectFolderThatCannotBeMadeIsReportedAndTheDialogStays)
{
    // A file stands where the working folder should be.
    WriteHostFile(DrivePath("c/blocked"), "not a folder");
    // The base now names a file, so no folder can be made below it.
    m_dlg.m_strBase = "C:\\blocked\\";
    CKvTestDriver::AnswerMessageBox("The project folder c:\\blocked\\house cannot be made:", IDOK);
    CKvTestDriver::AnswerDialog(CRNewDlg::IDD, [](CKvDialogScript& s) {
        s.SetText(1053, "House");
        s.Ok();
        EXPECT_FALSE(s.IsEnded());
        s.Cancel();
    });
    EXPECT_EQ(m_dlg.DoModal(), IDCANCEL);
    // One box and one dialog: the failure is reported once, and the file dialog for the template
    // is not reached.
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_TRUE(CKvTestDriver::DialogsShown().size() == 1u) << "no template is asked for";
}

TEST_F(RNewProjectDlgTest, TheLastTemplateIsProposedOnlyFromTheTemplateFolder)
{
    // A last template inside the template folder is proposed by its bare file name; one from
    // another folder gives an empty proposal.
    const struct
    {
        const char* pszLast;
        const char* pszProposed;
    } aCases[] = {{"C:\\templates\\std.kqt", "std.kqt"}, {"C:\\other\\odd.kqt", ""}};
    int n = 0;
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszLast);
        App("Directories", "LastTemplate", c.pszLast);
        // Set again in each pass, because accepting a template can change or remove this key.
        App("Directories", "Template", "C:\\templates\\");
        // Gives Job1 and Job2, so that each pass makes a folder of its own.
        const std::string strName = "Job" + std::to_string(++n);
        CKvTestDriver::AnswerDialog(CRNewDlg::IDD, [&](CKvDialogScript& s) {
            s.SetText(1053, strName.c_str());
            s.Ok();
        });
        // Declared before DoModal and outside the script, since the file dialog's script writes to
        // it through the pointer.
        CString strProposed;
        ChooseTemplate("C:\\templates\\std.kqt", &strProposed);
        CRNewDlg dlg;
        dlg.m_strBase = "C:\\jobs\\";
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(strProposed, CString(c.pszProposed));
    }
}

TEST_F(RNewProjectDlgTest, ATemplateFromTheSetupsFolderRemovesTheUsersTemplateKey)
{
    // The setup's folder is written in capitals and without the closing backslash, and must still
    // count as the folder of c:\templates\std.kqt.
    bWriteProfileString("Directories", "Template", "C:\\TEMPLATES", CKapApp::strGetSettingsIni());
    CKvTestDriver::AnswerDialog(CRNewDlg::IDD, [](CKvDialogScript& s) {
        s.SetText(1053, "House");
        s.Click(1142);
        s.Ok();
    });
    ChooseTemplate("C:\\templates\\std.kqt");
    ASSERT_EQ(m_dlg.DoModal(), IDOK);
    EXPECT_EQ(AppValue("Directories", "Template"), CString("<none>"));
    EXPECT_EQ(AppValue("Directories", "LastTemplate"), CString("c:\\templates\\std.kqt"));
    // The script clicked box 1142 once, and the state after that click is what gets stored.
    EXPECT_EQ(AppValue("Directories", "ImportSettings"), CString("0"));
    // The wizard choice goes into the project's own general.zqi, not the application's INI. The
    // expected digit is taken from the dialog's member, so the test does not depend on which way
    // the box starts.
    EXPECT_EQ(strGetProfileString("Text_Link", "VaDuv", "", "C:\\jobs\\house\\general.zqi"),
              CString(m_dlg.m_bUseWizard ? "1" : "0"));

    // A template elsewhere makes its folder the user's template folder.
    CKvTestDriver::AnswerDialog(CRNewDlg::IDD, [](CKvDialogScript& s) {
        s.SetText(1053, "Barn");
        s.Ok();
    });
    ChooseTemplate("C:\\other\\odd.kqt");
    CRNewDlg dlg;
    dlg.m_strBase = "C:\\jobs\\";
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // Compared without regard to case: what matters is the folder of the chosen template, closing
    // backslash included.
    EXPECT_EQ(AppValue("Directories", "Template").CompareNoCase("c:\\other\\"), 0) << AppValue("Directories", "Template");
}

TEST_F(RNewProjectDlgTest, SaveAsModesAskForNoTemplateAndReportTheCopyDecision)
{
    CKapDoc doc;
    doc.SetPathName("C:\\jobs\\House\\House.kqv", FALSE);
    vSetForcedDoc(&doc);
    // m_bSaveAs goes in as 1 and comes out as the copy decision: 0 with the box left alone, 1 with
    // it ticked. Changing the code gives 1 although its box is hidden and cannot be ticked.
    const struct
    {
        bool bChangeCode;
        bool bTickCopy;
        int nExpected;
    } aCases[] = {{false, false, 0}, {false, true, 1}, {true, false, 1}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.bChangeCode ? "change code" : (c.bTickCopy ? "copy" : "no copy"));
        // A fresh dialog for each pass, because m_bSaveAs has been overwritten by the one before.
        CRNewDlg dlg;
        dlg.m_strBase = "C:\\jobs\\";
        dlg.m_bSaveAs = 1;
        dlg.m_bChangeCode = c.bChangeCode ? 1 : 0;
        CKvTestDriver::AnswerDialog(CRNewDlg::IDD, [&](CKvDialogScript& s) {
            EXPECT_EQ(s.GetCaption(), CString("Save as"));
            EXPECT_EQ(s.IsVisible(1230), !c.bChangeCode);
            EXPECT_FALSE(s.IsVisible(1142));
            EXPECT_FALSE(s.IsVisible(1928));
            EXPECT_FALSE(s.IsVisible(2137));
            // When the code changes, a name made from the document's title is already there: House
            // becomes House-EC5. Plain save-as gets its name from the script.
            if (c.bChangeCode)
                EXPECT_EQ(s.GetText(1053), CString("House-EC5"));
            else
                s.SetText(1053, c.bTickCopy ? "Copy1" : "Copy0");
            if (c.bTickCopy)
                s.Click(1230);
            s.Ok();
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_bSaveAs, c.nExpected);
    }
    // Three dialogs for three passes; a template request would appear here as a further id.
    EXPECT_EQ(CKvTestDriver::DialogsShown(), (std::vector<UINT> {CRNewDlg::IDD, CRNewDlg::IDD, CRNewDlg::IDD}));
}

// Each mode hides some of the check boxes and the dialog closes up over
// them: the boxes it shows stand from the first box's place without gaps,
// the buttons follow, and the dialog is shorter by the rows left empty.
TEST_F(RNewProjectDlgTest, EachModeClosesUpOverTheBoxesItHides)
{
    CKapDoc doc;
    doc.SetPathName("C:\\jobs\\House\\House.kqv", FALSE);
    vSetForcedDoc(&doc);
    // The measured layout of one mode. The window rectangle is in screen coordinates and is used
    // for its height; the buttons and boxes are in client coordinates. The map is sorted by id,
    // which for these boxes is also their order from top to bottom.
    struct Look
    {
        CRect rcWindow, rcClient, rcOk, rcCancel;
        std::map<int, CRect> boxes;
    };
    const int aBoxIds[] = {1142, 1230, 1928, 2137};
    // Has to be called from the script, while the dialog's windows still exist.
    auto look = [&](CKvDialogScript& s) {
        CWnd* pDlg = s.GetDialog();
        Look l;
        pDlg->GetWindowRect(&l.rcWindow);
        pDlg->GetClientRect(&l.rcClient);
        auto rc = [pDlg](int nId) {
            CRect r;
            pDlg->GetDlgItem(nId)->GetWindowRect(&r);
            // Makes positions comparable between modes, wherever on the screen each dialog opens.
            pDlg->ScreenToClient(&r);
            return r;
        };
        for (int nId : aBoxIds)
            if (s.IsVisible(nId))
                l.boxes[nId] = rc(nId);
        l.rcOk = rc(IDOK);
        l.rcCancel = rc(IDCANCEL);
        return l;
    };
    // aShown lists the boxes from top to bottom, since the index in it is used as the row number
    // below.
    const struct
    {
        const char* pszMode;
        int bSaveAs, bChangeCode;
        std::vector<int> aShown;
    } aModes[] = {
        {"new project", 0, 0, {1142, 1928, 2137}},
        {"save as", 1, 0, {1230}},
        {"change code", 1, 1, {}},
    };
    std::vector<Look> aLooks;
    for (const auto& m : aModes)
    {
        CRNewDlg dlg;
        dlg.m_strBase = "C:\\jobs\\";
        dlg.m_bSaveAs = m.bSaveAs;
        dlg.m_bChangeCode = m.bChangeCode;
        CKvTestDriver::AnswerDialog(CRNewDlg::IDD, [&](CKvDialogScript& s) {
            aLooks.push_back(look(s));
            s.Cancel();
        });
        dlg.DoModal();
    }
    // An ASSERT, because the lines below index the three looks directly.
    ASSERT_EQ(aLooks.size(), 3u);
    const Look& n = aLooks[0];
    ASSERT_EQ(n.boxes.size(), 3u);
    const CRect rcFirst = n.boxes.at(1142);
    // The distance from one row to the next, taken from the first two boxes of the new-project
    // mode, which shows the most boxes and so serves as the measure for the others.
    const int nRow = n.boxes.at(1928).top - rcFirst.top;
    ASSERT_GT(nRow, rcFirst.Height()) << "the boxes stand one below the other";
    for (size_t i = 0; i < aLooks.size(); ++i)
    {
        SCOPED_TRACE(aModes[i].pszMode);
        const Look& l = aLooks[i];
        ASSERT_EQ(l.boxes.size(), aModes[i].aShown.size());
        for (size_t k = 0; k < aModes[i].aShown.size(); ++k)
        {
            const CRect& rc = l.boxes.at(aModes[i].aShown[k]);
            EXPECT_EQ(rc.left, rcFirst.left);
            // Row k begins k rows below the first box's place. In save-as mode the single box 1230
            // therefore stands where 1142 stands for a new project.
            EXPECT_EQ(rc.top, rcFirst.top + int(k) * nRow) << aModes[i].aShown[k];
        }
        // Every row a mode shows less moves the buttons and the bottom up.
        const int nLess = int(n.boxes.size() - l.boxes.size()) * nRow;
        // Save-as shows one box of three, so its buttons stand two rows higher and its window is
        // two rows shorter; change code shows none and loses three. For the new project itself the
        // difference is zero.
        EXPECT_EQ(n.rcOk.top - l.rcOk.top, nLess);
        EXPECT_EQ(n.rcWindow.Height() - l.rcWindow.Height(), nLess);
        EXPECT_EQ(l.rcOk.top, l.rcCancel.top);
        // The margin below the buttons stays the same, so the bottom edge has moved together with
        // them.
        EXPECT_EQ(l.rcClient.bottom - l.rcOk.bottom, n.rcClient.bottom - n.rcOk.bottom);
        // The last map entry is the lowest visible box, and the buttons must start below it. With
        // no box shown, the top of the client area takes its place.
        EXPECT_GT(l.rcOk.top, l.boxes.empty() ? 0 : l.boxes.rbegin()->second.bottom);
    }
    // The new project's column itself has no empty row: the next button
    // row begins one row below the last box.
    EXPECT_LE(n.rcOk.top - n.boxes.at(2137).bottom, nRow);
}

} // namespace
