// The viewer package options: which choices the project allows, the PDF
// files found for its trusses, and the flags kept in the application INI.
#include "ControlTestSupport.h"

#include "app/KapDoc.h"
#include "dialogs/RViewerSettingsDlg.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinUser.h"

namespace {

// Runs the viewer package options dialog from this small dialog script, against a document in
// D:\Jobs\Barn and project facts supplied by the fixture. A test sets the facts, trusses, PDF
// files or INI text it needs, queues the answer for dialog 3074, and then constructs the dialog
// and calls DoModal. The answer checks which controls are enabled and the count in the PDF label,
// while members and INI text are checked after the dialog has closed. String 61919 takes the
// number of files found first and the number wanted second.
const char* kViewerScript = R"kvr(
dialog 3074 "Halvaro alternatives"
  check 2054 "Include &background objects"
  check 2055 "Allow &layer editing"
  check 2103 "PDF"
  button 2071 "" ownerdraw
  edit 3081
  button 1050 "&Browse..."
  buttons
    button 1 "OK" default
    button 2 "Cancel"
  end
end

dialog 970 "" child
end

strings
  61919 "Attach truss PDF files (%i of %i)"
  65412 "&Customize..."
end
)kvr";

class RViewerSettingsTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        UseScript("rviewersettings", kViewerScript);
        // FALSE keeps the path out of the recent file list. With no job folder set, the folder of
        // this path is where the default Viewer folder is looked for.
        m_doc.SetPathName("D:\\Jobs\\Barn\\Barn.kqp", FALSE);
        vSetForcedDoc(&m_doc);
        // The facts are copied when the provider is called, so a test can change m_facts at any
        // time before that.
        vSetViewerPackageFactsProvider([this](CKapDoc* pDoc, CRViewerPackageFacts& facts) {
            EXPECT_EQ(pDoc, &m_doc);
            facts = m_facts;
        });
    }
    void TearDown() override
    {
        // The provider holds this fixture's address, so it is removed before the fixture goes
        // away.
        vSetViewerPackageFactsProvider(nullptr);
        vSetForcedDoc(nullptr);
        ControlScriptTest::TearDown();
    }
    // A main truss of the project; the document owns it.
    void vAddTruss(const char* pszMark, const char* pszDesign = nullptr, bool bDesigned = true)
    {
        auto* p = new CRTruss;
        p->m_strMark = pszMark;
        p->m_strDesignName = pszDesign != nullptr ? pszDesign : pszMark;
        // State 2 makes the truss count as designed; with 0 no PDF file is expected for it.
        p->m_nDesignState = bDesigned ? 2 : 0;
        m_doc.pGetTrussAr()->Add(p);
    }
    void vAddTrusses(std::initializer_list<const char*> aMarks)
    {
        for (const char* psz : aMarks)
            vAddTruss(psz);
    }
    CKapDoc m_doc;
    CRViewerPackageFacts m_facts;
};

TEST_F(RViewerSettingsTest, ChoicesFollowWhatTheProjectHolds)
{
    struct Case
    {
        const char* pszName;
        bool bNoBackground;
        int nBackgroundLayers, nNormalLayers;
        bool bBackgroundEnabled, bLayersEnabled, bLayersEnabledWithBackground;
    };
    // Layer editing needs at least two layers, and background layers count only while background
    // objects are included. In the second case that gives 1 at first and 1 + 1 = 2 after the
    // click, so the option becomes available.
    const Case cases[] = {
        {"no background objects", true, 0, 1, false, false, false},
        {"one layer and a background layer", false, 1, 1, true, false, true},
        {"two layers", false, 0, 2, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_facts.bNoBackground = c.bNoBackground;
        m_facts.nBackgroundLayers = c.nBackgroundLayers;
        m_facts.nNormalLayers = c.nNormalLayers;
        CKvTestDriver::AnswerDialog(3074, [&c](CKvDialogScript& s) {
            EXPECT_EQ(s.IsEnabled(2054), c.bBackgroundEnabled);
            EXPECT_EQ(s.IsEnabled(2055), c.bLayersEnabled);
            if (c.bBackgroundEnabled) {
                s.Click(2054);
                EXPECT_EQ(s.IsEnabled(2055), c.bLayersEnabledWithBackground);
            }
            s.Cancel();
        });
        CRViewerSettingsDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
}

TEST_F(RViewerSettingsTest, TheFolderShowsHowManyTrussPdfFilesItHolds)
{
    vAddTrusses({"T1", "T2", "T3", "T4", "T5"});
    // As the package takes them: a design's file is named after the design,
    // or else after its mark; a design shared by two trusses counts once, a
    // truss without a design not at all.
    vAddTruss("T6", "D6");
    vAddTruss("T7", "D6");
    vAddTruss("T8", "T8", false);
    // Six files are wanted: T1 to T5 and D6. Found are T1, T3, t5 and D6, whatever the case of
    // their names, which gives 4 of 6. The file other.pdf belongs to no truss, and T8.pdf belongs
    // to one without a design.
    for (const char* pszName : {"T1.pdf", "T3.PDF", "t5.pdf", "other.pdf", "D6.pdf", "T8.pdf"})
        WriteHostFile(m_root / "drives" / "d" / "Jobs" / "Barn" / "Viewer" / pszName, "%PDF");
    CKvTestDriver::AnswerDialog(3074, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(3081), CString("d:\\jobs\\barn\\viewer\\"));
        EXPECT_EQ(s.GetText(2103), CString("Attach truss PDF files (4 of 6)"));
        EXPECT_FALSE(s.IsEnabled(3081));
        EXPECT_FALSE(s.IsEnabled(1050));
        s.Click(2103);
        EXPECT_TRUE(s.IsEnabled(3081));
        EXPECT_TRUE(s.IsEnabled(1050));
        s.Click(2103);
        EXPECT_FALSE(s.IsEnabled(3081));
        s.Cancel();
    });
    CRViewerSettingsDlg dlg;
    dlg.DoModal();
}

TEST_F(RViewerSettingsTest, ABrowsedFolderIsCountedAgain)
{
    vAddTrusses({"T1", "T2"});
    WriteHostFile(m_root / "drives" / "d" / "Jobs" / "Barn" / "Pdfs" / "T2.pdf", "%PDF");
    CKvTestDriver::AnswerDialog(3074, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(2103), CString("Attach truss PDF files (0 of 2)"));
        // The browse button stays disabled until attaching is switched on, so this click has to
        // come before the one on 1050.
        s.Click(2103);
        // Queued from inside the running script, because the click on 1050 opens the folder dialog
        // and waits for its answer.
        CKvTestDriver::AnswerDialog(32513, [](CKvDialogScript& f) {
            f.SetText(1152, "D:\\Jobs\\Barn\\Pdfs");
            f.Ok();
        });
        s.Click(1050);
        // The chosen folder is shown in lower case and without a closing backslash, unlike the
        // default folder, and its files are still found.
        EXPECT_EQ(s.GetText(3081), CString("d:\\jobs\\barn\\pdfs"));
        EXPECT_EQ(s.GetText(2103), CString("Attach truss PDF files (1 of 2)"));
        s.Ok();
    });
    CRViewerSettingsDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strPdfFolder, CString("d:\\jobs\\barn\\pdfs"));
}

TEST_F(RViewerSettingsTest, TheFolderIsTakenFromTheJobFolderTheTrussPdfFilesAreWrittenTo)
{
    // A package opened from an unpacked copy: its files, and the PDF files
    // printed for it, lie in the job folder, not beside the package.
    m_doc.SetPathName("D:\\Mail\\Barn.kqv", FALSE);
    // The job folder takes precedence over the folder of the document path; otherwise
    // d:\mail\barn.kqv would lead to a Viewer folder under d:\mail.
    m_doc.m_strJobFolder = "D:\\Unpacked\\Barn\\";
    vAddTrusses({"T1", "T2"});
    WriteHostFile(m_root / "drives" / "d" / "Unpacked" / "Barn" / "Viewer" / "T1.pdf", "%PDF");
    CKvTestDriver::AnswerDialog(3074, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(3081), CString("d:\\unpacked\\barn\\viewer\\"));
        EXPECT_EQ(s.GetText(2103), CString("Attach truss PDF files (1 of 2)"));
        s.Cancel();
    });
    CRViewerSettingsDlg dlg;
    dlg.DoModal();
}

TEST_F(RViewerSettingsTest, FlagsAreKeptAtOkAndCancelWritesNothing)
{
    // The %f in the output path stands for the document's name, so the folder shown becomes
    // c:\out\barn\.
    WriteAppIni("[Mail]\nLayer=1\n[PDF]\nViewerOutputPath=C:\\Out\\%f\n");
    m_facts.bNoBackground = false;
    m_facts.nNormalLayers = 3;
    CKvTestDriver::AnswerDialog(3074, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCheck(2055), 1u);
        EXPECT_EQ(s.GetText(3081), CString("c:\\out\\barn\\"));
        s.Click(2054);
        s.Cancel();
    });
    {
        CRViewerSettingsDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(AppIniText().find("Background"), std::string::npos);

    CKvTestDriver::AnswerDialog(3074, [](CKvDialogScript& s) {
        // The cancelled click was not stored, so the box starts unchecked again and one click
        // switches it on.
        s.Click(2054);
        s.Click(2103);
        s.Ok();
    });
    CRViewerSettingsDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_bIncludeBackground, 1);
    EXPECT_EQ(dlg.m_bAttachPdf, 1);
    const std::string strIni = AppIniText();
    EXPECT_NE(strIni.find("Background=1"), std::string::npos);
    EXPECT_NE(strIni.find("Layer=1"), std::string::npos);
    EXPECT_NE(strIni.find("AttachPDF=1"), std::string::npos);
    // The lower-case c: would appear only if the expanded folder had been written back; the entry
    // with its %f must survive OK.
    EXPECT_EQ(strIni.find("ViewerOutputPath=c:"), std::string::npos);
}

} // namespace
