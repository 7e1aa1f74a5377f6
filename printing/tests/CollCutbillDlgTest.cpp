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
        // The open project lies in D:\jobs\house. The project files are
        // empty: a preview of an empty file shows nothing and tells nothing.
        for (const char* pszFile : {"jobs/house/house.kqp", "jobs/barn/barn.kqp", "jobs/shed/other.kqp",
                                    "jobs/shed/second.kqp", "other/alpha/alpha.kqp", "other/beta/x.kqp"})
            WriteHostFile(DrivePath(std::string("d/") + pszFile), "");
        WriteHostFile(DrivePath("d/jobs/empty/notes.txt"), "x");
    }
    void TearDown() override
    {
        for (const std::string& s : CKvTestDriver::Unexpected())
            ADD_FAILURE() << s;
        CKvTestDriver::Reset();
        ListTest::TearDown();
    }
    static CListCtrl* pList(CRCollCutbillDlg& dlg) { return static_cast<CListCtrl*>(dlg.GetDlgItem(1645)); }
    // What the list sends its dialog when the user clicks a column header.
    static void ClickHeader(CRCollCutbillDlg& dlg, int nColumn)
    {
        NMLISTVIEW nm {};
        nm.hdr.hwndFrom = pList(dlg)->GetSafeHwnd();
        nm.hdr.idFrom = 1645;
        nm.hdr.code = LVN_COLUMNCLICK;
        nm.iItem = -1;
        nm.iSubItem = nColumn;
        ::SendMessage(dlg.GetSafeHwnd(), WM_NOTIFY, 1645, LPARAM(&nm));
    }
    // The folder edit losing the focus, as the edit tells its dialog.
    static void LeaveFolderEdit(CRCollCutbillDlg& dlg)
    {
        ::SendMessage(dlg.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(1643, EN_KILLFOCUS),
                      LPARAM(dlg.GetDlgItem(1643)->GetSafeHwnd()));
    }
    static std::vector<std::string> Chosen(CRCollCutbillDlg& dlg)
    {
        std::vector<std::string> v;
        for (POSITION pos = dlg.lstChosen.GetHeadPosition(); pos != nullptr;)
            v.emplace_back(LPCTSTR(dlg.lstChosen.GetNext(pos)));
        return v;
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

TEST_F(CollCutbillDlgTest, HeaderClicksSortByTheClickedColumnAndTurnTheDirectionOfTheSortColumn)
{
    for (const char* pszFile : {"jobs/attic/attic.kqp", "jobs/yard/yard.kqp"})
        WriteHostFile(DrivePath(std::string("d/") + pszFile), "");
    CRCollCutbillDlg dlg(nullptr, "D:\\jobs");
    CKvTestDriver::AnswerDialog(957, [&](CKvDialogScript& s) {
        // The folders were all made today; dates of their own show how the
        // texts compare, an unreadable one included.
        const std::pair<const char*, const char*> aDates[] = {
            {"barn", "2024-03-01"}, {"shed", "N/A"}, {"attic", "2023-12-31"}, {"yard", "2024-11-05"}};
        for (int i = 0; i < pList(dlg)->GetItemCount(); ++i)
            for (const auto& [pszName, pszDate] : aDates)
                if (pList(dlg)->GetItemText(i, 0) == pszName)
                    pList(dlg)->SetItemText(i, 1, pszDate);
        for (int i = 0; i < pList(dlg)->GetItemCount(); ++i)
            pList(dlg)->SetCheck(i, pList(dlg)->GetItemText(i, 0) == "yard");
        // The order a filling leaves: the newest first, an unreadable date
        // above every date.
        dlg.vSort();
        EXPECT_EQ(Rows(dlg), (std::vector<std::string> {"shed", "yard", "barn", "attic"}));
        struct Click
        {
            int nColumn;
            std::vector<std::string> aOrder;
        };
        const Click clicks[] = {
            {1, {"attic", "barn", "yard", "shed"}},  // the sort column turns: oldest first, "N/A" last
            {1, {"shed", "yard", "barn", "attic"}},
            {0, {"attic", "barn", "shed", "yard"}},  // another column: ascending
            {0, {"yard", "shed", "barn", "attic"}},
            {1, {"attic", "barn", "yard", "shed"}},
        };
        std::vector<std::string> aBefore = Rows(dlg);
        for (const Click& c : clicks) {
            ClickHeader(dlg, c.nColumn);
            EXPECT_EQ(Rows(dlg), c.aOrder) << "after a click on column " << c.nColumn;
            for (int i = 0; i < pList(dlg)->GetItemCount(); ++i) {
                const CString strName = pList(dlg)->GetItemText(i, 0);
                // Each row keeps where it stood before this sort, its date and its tick.
                const DWORD_PTR nBefore = pList(dlg)->GetItemData(i);
                ASSERT_LT(nBefore, aBefore.size());
                EXPECT_EQ(aBefore[nBefore], std::string(LPCTSTR(strName)));
                for (const auto& [pszName, pszDate] : aDates)
                    if (strName == pszName)
                        EXPECT_EQ(pList(dlg)->GetItemText(i, 1), CString(pszDate));
                EXPECT_EQ(pList(dlg)->GetCheck(i) != FALSE, strName == "yard");
            }
            aBefore = Rows(dlg);
        }
        s.Cancel();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(CollCutbillDlgTest, ATypedOrBrowsedFolderIsListedInPlaceOfTheFirst)
{
    struct Case
    {
        const char* pszName;
        bool bBrowse;
        const char* pszChosen;  // typed, or the browser's folder
    };
    const Case cases[] = {
        {"typed with a trailing backslash", false, "D:\\other\\"},
        {"typed without", false, "D:\\other"},
        {"browsed", true, "D:\\other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CKvTestDriver::Reset();
        CRCollCutbillDlg dlg(nullptr, "D:\\jobs");
        CKvTestDriver::AnswerDialog(957, [&](CKvDialogScript& s) {
            EXPECT_EQ(Rows(dlg).size(), 2u);
            if (c.bBrowse) {
                CKvTestDriver::AnswerDialog(32513, [&](CKvDialogScript& picker) {
                    picker.SetText(1152, c.pszChosen);
                    picker.Ok();
                });
                s.Click(1648);
            } else {
                s.SetText(1643, c.pszChosen);
                LeaveFolderEdit(dlg);
            }
            EXPECT_EQ(s.GetText(1643), CString("D:\\other"));
            std::vector<std::string> aRows = Rows(dlg);
            std::sort(aRows.begin(), aRows.end());
            EXPECT_EQ(aRows, (std::vector<std::string> {"alpha", "beta"}));
            // Leaving the edit with the folder on show lists nothing anew.
            pList(dlg)->SetCheck(0, TRUE);
            LeaveFolderEdit(dlg);
            EXPECT_TRUE(pList(dlg)->GetCheck(0));
            s.Click(1659);
            s.Ok();
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        std::vector<std::string> aChosen = Chosen(dlg);
        std::sort(aChosen.begin(), aChosen.end());
        EXPECT_EQ(aChosen, (std::vector<std::string> {"D:\\other\\alpha\\alpha.kqp", "D:\\other\\beta\\x.kqp"}));
        EXPECT_EQ(dlg.strFolderEdit, CString("D:\\other"));
    }
}
