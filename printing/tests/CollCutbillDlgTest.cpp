// The collective cutting bill's project choice run headless: which project
// folders it lists, how it sorts them and which project files OK hands on.
#include "platform/afx/ui/AfxTestDriver.h"
#include "printing/RCollCutbillDlg.h"
#include "printing/tests/ListTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class CollCutbillDlgTest : public ListTest
{
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        // The open project lies in D:\jobs\house; the others are copies of
        // a sample, so that their previews read.
        const std::filesystem::path sample =
            std::filesystem::canonical("/proc/self/exe").parent_path() / "samples" / "gable.kqp";
        if (!std::filesystem::exists(sample))
            return;
        for (const char* pszCopy : {"house/house.kqp", "barn/barn.kqp", "shed/other.kqp", "shed/second.kqp"}) {
            const std::filesystem::path to = DrivePath(std::string("d/jobs/") + pszCopy);
            std::filesystem::create_directories(to.parent_path());
            std::filesystem::copy_file(sample, to, std::filesystem::copy_options::overwrite_existing);
        }
        WriteHostFile(DrivePath("d/jobs/empty/notes.txt"), "x");
    }
    void TearDown() override
    {
        for (const std::string& s : CKvTestDriver::Unexpected())
            ADD_FAILURE() << s;
        CKvTestDriver::Reset();
        ListTest::TearDown();
    }
    static std::vector<std::string> Rows(CRCollCutbillDlg& dlg)
    {
        auto* pList = static_cast<CListCtrl*>(dlg.GetDlgItem(1645));
        std::vector<std::string> v;
        for (int i = 0; i < pList->GetItemCount(); ++i)
            v.emplace_back(LPCTSTR(pList->GetItemText(i, 0)));
        return v;
    }
};

} // namespace

TEST_F(CollCutbillDlgTest, ListsOtherProjectFoldersAndHandsOnTheirProjectFiles)
{
    if (!std::filesystem::exists(DrivePath("d/jobs/barn/barn.kqp")))
        GTEST_SKIP() << "the build has not made the sample houses";
    CRCollCutbillDlg dlg(nullptr, "D:\\jobs");
    dlg.lstChosen.AddTail("D:\\jobs\\barn\\barn.kqp");
    CKvTestDriver::AnswerDialog(957, [&](CKvDialogScript& s) {
        std::vector<std::string> aRows = Rows(dlg);
        std::sort(aRows.begin(), aRows.end());
        EXPECT_EQ(aRows, (std::vector<std::string> {"barn", "shed"}));
        auto* pList = static_cast<CListCtrl*>(dlg.GetDlgItem(1645));
        for (int i = 0; i < pList->GetItemCount(); ++i) {
            const CString strName = pList->GetItemText(i, 0);
            EXPECT_EQ(pList->GetCheck(i) != FALSE, strName == "barn") << LPCTSTR(strName);
        }
        // Sorted by name, then ticked all.
        dlg.nSortColumn = 0;
        dlg.nSortDirection = 1;
        dlg.vSort();
        EXPECT_EQ(Rows(dlg), (std::vector<std::string> {"barn", "shed"}));
        s.Click(1659);
        s.Ok();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    std::vector<std::string> aChosen;
    for (POSITION pos = dlg.lstChosen.GetHeadPosition(); pos != nullptr;)
        aChosen.emplace_back(LPCTSTR(dlg.lstChosen.GetNext(pos)));
    ASSERT_EQ(aChosen.size(), 2u);
    EXPECT_EQ(aChosen[0], "D:\\jobs\\barn\\barn.kqp");
    // Without a file named like its folder the first project file found.
    EXPECT_TRUE(aChosen[1] == "D:\\jobs\\shed\\other.kqp" || aChosen[1] == "D:\\jobs\\shed\\second.kqp");
    EXPECT_EQ(dlg.strFolderEdit, CString("D:\\jobs"));
}
