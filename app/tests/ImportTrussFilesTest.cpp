// Truss design files brought into a project as list-only trusses: under
// their own mark when it is free, under the next free mark (with a copy of
// the file) when the user agrees, not at all when the user declines, and
// never when they were made under another design code.
#include "app/KapDoc.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinPath.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Imports real files from a test drive through CKapDoc::bImportTrussFiles and checks the marks in
// the basic truss array, the copies in the job folder and the questions asked. These numbers index
// the document's common settings; the fixture sets them so that no settings dialog comes up, and
// one test turns it back on. Answers to dialogs and message boxes are queued before the import
// that asks for them, and a question nobody expected fails the test in TearDown.
constexpr int nKeepMark = 273, nKeepSettings = 274, nDontShow = 275;

class ImportTrussFilesTest : public RuntimeDrivesTest
{
protected:
    // Both folders are made here because File() opens its output directly and an ofstream creates
    // no folders.
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        std::filesystem::create_directories(DrivePath("d/jobs/house"));
        std::filesystem::create_directories(DrivePath("d/incoming"));
        m_pDoc = new CKapDoc;
        m_pDoc->SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
        vSetForcedDoc(m_pDoc);
        m_pDoc->vSetCommonInt(nKeepMark, 1);
        m_pDoc->vSetCommonInt(nKeepSettings, 0);
        m_pDoc->vSetCommonInt(nDontShow, 1);
    }
    void TearDown() override
    {
        // The unexpected questions are fetched before Reset. The text after the check is evaluated
        // only when the check fails, so front() is not called on an empty list.
        std::vector<std::string> unexpected = CKvTestDriver::Unexpected();
        EXPECT_TRUE(unexpected.empty()) << unexpected.front();
        CKvTestDriver::Reset();
        vSetForcedDoc(nullptr);
        delete m_pDoc;
        RuntimeDrivesTest::TearDown();
    }
    // A design file as the design program writes it: a format number and
    // the country text whose last two letters name the design code.
    std::string File(const std::string& strRel, const char* pszCountry = nullptr)
    {
        std::ofstream out(DrivePath(strRel), std::ios::binary);
        if (pszCountry != nullptr)
        {
            const unsigned short nFormat = 300;
            out.write(reinterpret_cast<const char*>(&nFormat), sizeof nFormat);
            // The text always fills 45 bytes: "SwedenSE" takes 8 of them and 37 zero bytes follow.
            std::string strText(45, '\0');
            strText.replace(0, std::strlen(pszCountry), pszCountry);
            out.write(strText.data(), 45);
        }
        else
            out << "[General]\r\nType=0,0\r\n";
        // The program's form of the path: drive letter, backslashes.
        std::string strPath = std::string(1, char(std::toupper(strRel[0]))) + ":" + strRel.substr(1);
        // Turns "d/incoming/T12.zqp" into "D:\incoming\T12.zqp"; the drive letter and colon were
        // put in front above.
        for (char& c : strPath)
            if (c == '/')
                c = '\\';
        return strPath;
    }
    // In these tests false comes back only after a Cancel. Files that were declined, refused or
    // could not be copied still give true.
    bool Import(std::initializer_list<std::string> aPaths)
    {
        CStringArray a;
        for (const std::string& s : aPaths)
            a.Add(s.c_str());
        return m_pDoc->bImportTrussFiles(a);
    }
    // Lists the basic trusses only, separated by spaces and in array order. Marks taken through
    // PlanTruss lie in the other array and do not show up here.
    CString Marks()
    {
        CString str;
        CRObAr& aBasic = *m_pDoc->pGetBasicTrussAr();
        for (INT_PTR i = 0; i < aBasic.GetSize(); ++i)
            if (auto* pTruss = dynamic_cast<CRTruss*>(aBasic.GetAt(i)))
                str += (str.IsEmpty() ? "" : " ") + pTruss->m_strMark;
        return str;
    }
    // Occupies a mark in the plan, so that a file of the same name finds it taken.
    CRTruss* PlanTruss(const char* pszMark)
    {
        auto* pTruss = new CRTruss(m_pDoc, 0);
        pTruss->m_strMark = pTruss->m_strDesignName = pszMark;
        m_pDoc->pGetTrussAr()->Add(pTruss);
        return pTruss;
    }
    CKapDoc* m_pDoc = nullptr;
};

TEST_F(ImportTrussFilesTest, AFileInTheJobFolderKeepsItsFreeMarkAndStaysWhereItIs)
{
    const std::string strPath = File("d/jobs/house/T12.zqp");
    EXPECT_TRUE(Import({strPath}));
    EXPECT_EQ(Marks(), "T12");
    auto* pTruss = dynamic_cast<CRTruss*>(m_pDoc->pGetBasicTrussAr()->GetAt(0));
    ASSERT_NE(pTruss, nullptr);
    EXPECT_EQ(pTruss->m_strDesignName, "T12");
    EXPECT_TRUE(std::filesystem::exists(DrivePath("d/jobs/house/T12.zqp")));
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_TRUE(CKvTestDriver::DialogsShown().empty()) << "the settings say not to ask";
}

TEST_F(ImportTrussFilesTest, ATakenMarkAsksAndYesGivesTheNextFreeMarkWithACopyOfTheFile)
{
    PlanTruss("T12");
    const std::string strPath = File("d/incoming/T12.zqp");
    CKvTestDriver::AnswerMessageBox("There already exist a truss with the trussmark T12", IDYES);
    EXPECT_TRUE(Import({strPath}));
    const CString strMark = Marks();
    ASSERT_FALSE(strMark.IsEmpty());
    // The test does not fix which mark comes next, only that it is another one and that the file
    // lies in the job folder under it.
    EXPECT_NE(strMark, "T12");
    EXPECT_TRUE(std::filesystem::exists(DrivePath("d/jobs/house/" + std::string(LPCTSTR(strMark)) + ".zqp")));
}

TEST_F(ImportTrussFilesTest, NoSkipsTheFileAndCancelStopsTheImport)
{
    PlanTruss("T12");
    const std::string strTaken = File("d/incoming/T12.zqp");
    const std::string strFree = File("d/incoming/T30.zqp");
    CKvTestDriver::AnswerMessageBox("trussmark T12", IDNO);
    EXPECT_TRUE(Import({strTaken, strFree}));
    EXPECT_EQ(Marks(), "T30");

    CKvTestDriver::AnswerMessageBox("trussmark T12", IDCANCEL);
    m_pDoc->SetModifiedFlag(FALSE);
    // The taken file comes first, so the Cancel falls before T40 is reached. T30 is still there
    // from the first import, as the document is the same.
    EXPECT_FALSE(Import({strTaken, File("d/incoming/T40.zqp")}));
    EXPECT_EQ(Marks(), "T30") << "nothing after the cancel is imported";
}

TEST_F(ImportTrussFilesTest, TheSettingsDialogComesUpUnlessToldNotToAndItsCancelStops)
{
    m_pDoc->vSetCommonInt(nDontShow, 0);
    CKvTestDriver::AnswerDialog(3026, [](CKvDialogScript& dlg) { dlg.End(IDOK); });
    EXPECT_TRUE(Import({File("d/incoming/T7.zqp")}));
    EXPECT_EQ(Marks(), "T7");
    CKvTestDriver::AnswerDialog(3026, [](CKvDialogScript& dlg) { dlg.End(IDCANCEL); });
    EXPECT_FALSE(Import({File("d/incoming/T8.zqp")}));
    EXPECT_EQ(Marks(), "T7");
    // One dialog for each import: the first was confirmed and brought in T7, the second was
    // cancelled and T8 stayed out.
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 2u);
}

TEST_F(ImportTrussFilesTest, AFileOfAnotherDesignCodeIsLeftOutAndReportedOnce)
{
    m_pDoc->eDesignCode = 101;
    CKvTestDriver::AnswerMessageBox("design code that didn't match", IDOK);
    // With the design code set to 101 the file ending in UK is refused and the one ending in SE
    // comes in as T2.
    EXPECT_TRUE(Import({File("d/incoming/T1.zqp", "United KingdomUK"), File("d/incoming/T2.zqp", "SwedenSE")}));
    EXPECT_EQ(Marks(), "T2");
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
}

// A file that cannot be copied into the job folder (it went away since it
// was chosen) is reported with its path and left out; the next one still
// comes in.
TEST_F(ImportTrussFilesTest, AFileThatCannotBeCopiedIsReportedAndLeftOut)
{
    const std::string strGood = File("d/incoming/T8.zqp");
    CKvTestDriver::AnswerMessageBox("Copy file error 'D:\\incoming\\T7.zqp'", IDOK);
    // T7 is only a path here; no such file was ever written, so copying it must fail.
    EXPECT_TRUE(Import({"D:\\incoming\\T7.zqp", strGood}));
    EXPECT_EQ(Marks(), "T8");
    EXPECT_FALSE(std::filesystem::exists(DrivePath("d/jobs/house/T7.zqp")));
    EXPECT_TRUE(std::filesystem::exists(DrivePath("d/jobs/house/T8.zqp")));
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    // The answer above was matched to the box by its text; this compares the whole message.
    EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].strText, CString("Copy file error 'D:\\incoming\\T7.zqp'"));
}

} // namespace
