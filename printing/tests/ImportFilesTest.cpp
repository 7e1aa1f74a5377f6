// Choosing the files other programs of the family hand over: design files
// for Import trusses and import files for the start-up import, each from
// the folder last used, which the choice then remembers.
#include "app/KapApp.h"
#include "platform/afx/AfxColl.h"
#include "platform/win32/WinProfile.h"
#include "printing/ImportSettingsFiles.h"
#include "runtime/SettingsFiles.h"
#include "runtime/tests/DriverTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr UINT nFileDialog = 32513;
constexpr int nNameEdit = 1152;

class ImportFilesTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        for (const char* pszName : {"a.zqp", "b.zqp", "one.kqi", "two.kqi"})
            WriteHostFile(DrivePath(std::string("d/zol/jobs/") + pszName), "x");
        WriteHostFile(DrivePath("d/other/c.zqp"), "x");
        // The design program's own folder is where the first choice starts.
        WritePrivateProfileString("ENV", "ZOL3", "D:\\zol\\jobs", strGetZolIniPath(TRUE));
    }
    // Answers the next file dialog with the typed names (relative names
    // are found in the folder it opened in), or cancels it.
    static void vAnswer(const char* pszTyped, CString* pTitle = nullptr)
    {
        const std::string strTyped = pszTyped != nullptr ? pszTyped : "";
        const bool bCancel = pszTyped == nullptr;
        CKvTestDriver::AnswerDialog(nFileDialog, [strTyped, bCancel, pTitle](CKvDialogScript& s) {
            if (pTitle != nullptr)
                s.GetDialog()->GetWindowText(*pTitle);
            if (bCancel)
            {
                s.Cancel();
                return;
            }
            s.SetText(nNameEdit, strTyped.c_str());
            s.Ok();
        });
    }
    static std::vector<CString> aPaths(const CStringArray& a)
    {
        std::vector<CString> v;
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
        {
            CString str = a[i];
            str.MakeLower();
            v.push_back(str);
        }
        return v;
    }
};
} // namespace

TEST_F(ImportFilesTest, ImportTrussesStartsInTheDesignProgramsFolderAndRemembersTheChosenOne)
{
    CStringArray aFiles;
    CString strTitle;
    vAnswer("a.zqp", &strTitle);
    ASSERT_TRUE(bChooseZqpImportFiles(aFiles));
    EXPECT_EQ(strTitle, CString("Import trusses"));
    EXPECT_EQ(aPaths(aFiles), (std::vector<CString>{"d:\\zol\\jobs\\a.zqp"}));
    // One file: its folder, with the backslash.
    CString strFolder = AppIniValue("Directories", "ImportZQP");
    strFolder.MakeLower();
    EXPECT_EQ(strFolder, CString("d:\\zol\\jobs\\"));

    // The next choice starts there; several files are all handed over.
    WritePrivateProfileString("Directories", "ImportZQP", "D:\\other\\", CKapApp::strGetIniPath(TRUE));
    vAnswer("c.zqp");
    ASSERT_TRUE(bChooseZqpImportFiles(aFiles));
    EXPECT_EQ(aPaths(aFiles), (std::vector<CString>{"d:\\other\\c.zqp"}));
    WritePrivateProfileString("Directories", "ImportZQP", "D:\\zol\\jobs\\", CKapApp::strGetIniPath(TRUE));
    vAnswer("\"a.zqp\" \"b.zqp\"");
    ASSERT_TRUE(bChooseZqpImportFiles(aFiles));
    EXPECT_EQ(aPaths(aFiles), (std::vector<CString>{"d:\\zol\\jobs\\a.zqp", "d:\\zol\\jobs\\b.zqp"}));

    // Cancel hands over nothing and keeps the folder.
    const CString strBefore = AppIniValue("Directories", "ImportZQP");
    vAnswer(nullptr);
    EXPECT_FALSE(bChooseZqpImportFiles(aFiles));
    EXPECT_EQ(aFiles.GetSize(), 0);
    EXPECT_EQ(AppIniValue("Directories", "ImportZQP"), strBefore);
}

TEST_F(ImportFilesTest, TheStartUpImportJoinsTheChosenFilesAndRemembersTheirFolder)
{
    WritePrivateProfileString("Directories", "Import", "D:\\zol\\jobs\\", CKapApp::strGetIniPath(TRUE));
    CString strTitle;
    vAnswer("\"one.kqi\" \"two.kqi\"", &strTitle);
    std::unique_ptr<CString> pList(pChooseKqiImportFiles());
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(strTitle, CString("Import settings"));
    CString strList = *pList;
    strList.MakeLower();
    EXPECT_EQ(strList, CString("d:\\zol\\jobs\\one.kqi|d:\\zol\\jobs\\two.kqi"));

    // A single file typed with its folder: that folder is remembered.
    WritePrivateProfileString("Directories", "Import", "D:\\other\\", CKapApp::strGetIniPath(TRUE));
    vAnswer("D:\\zol\\jobs\\one.kqi");
    pList.reset(pChooseKqiImportFiles());
    ASSERT_NE(pList, nullptr);
    CString strFolder = AppIniValue("Directories", "Import");
    strFolder.MakeLower();
    EXPECT_EQ(strFolder, CString("d:\\zol\\jobs\\"));

    vAnswer(nullptr);
    EXPECT_EQ(pChooseKqiImportFiles(), nullptr);
}
