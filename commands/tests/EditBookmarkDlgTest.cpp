// The bookmark editor: the keys of its rows, and what OK and Cancel leave of
// the document's bookmarks after a delete.
#include "app/KapDoc.h"
#include "commands/RBookmark.h"
#include "commands/REditBookmarkDlg.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinCtrl.h"
#include "runtime/tests/DriverTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kv_editbookmarkdlgtest
{
class EditBookmarkDlg : public RuntimeDriverTest
{
protected:
    void TearDown() override
    {
        vEmpty();
        RuntimeDriverTest::TearDown();
    }
    void vEmpty()
    {
        CRBookmarkAr* pArray = m_doc.pGetBookmarkAr();
        for (INT_PTR i = 0; i < pArray->GetSize(); ++i)
            delete pArray->GetAt(i);
        pArray->RemoveAll();
    }
    void vFill()
    {
        vEmpty();
        for (const char* pszName : {"Front", "Side", "Top"}) {
            auto* pBookmark = new CRBookmark;
            pBookmark->m_strName = pszName;
            m_doc.pGetBookmarkAr()->Add(pBookmark);
        }
    }
    CString strNames()
    {
        CString str;
        CRBookmarkAr* pArray = m_doc.pGetBookmarkAr();
        for (INT_PTR i = 0; i < pArray->GetSize(); ++i)
            str += (i > 0 ? " " : "") + pArray->pGetBookmark(i)->m_strName;
        return str;
    }
    // Opens the editor on the document, runs the script in it and closes it
    // with OK or Cancel.
    void vEdit(const std::function<void(CKvDialogScript&)>& fnScript, bool bOk)
    {
        CKvTestDriver::AnswerDialog(CREditBookmarkDlg::IDD, [&](CKvDialogScript& dlg) {
            fnScript(dlg);
            if (bOk)
                dlg.Ok();
            else
                dlg.Cancel();
        });
        CREditBookmarkDlg editor(&m_doc, nullptr);
        editor.DoModal();
    }
    CKapDoc m_doc;
};

// The editor's list and its rows as shown, each "name:key".
CListCtrl* pListOf(CKvDialogScript& dlg)
{
    return static_cast<CListCtrl*>(dlg.GetDialog()->GetDlgItem(CREditBookmarkDlg::IDC_LIST));
}

CString strRows(CKvDialogScript& dlg)
{
    CListCtrl* pList = pListOf(dlg);
    CString str;
    for (int i = 0; i < pList->GetItemCount(); ++i)
        str += (i > 0 ? " " : "") + pList->GetItemText(i, 0) + ":" + pList->GetItemText(i, 1);
    return str;
}

// A press on the row, a move far enough to start the drag, and the release.
void vDragRow(CKvDialogScript& dlg, int nRow, CPoint ptDrop)
{
    CListCtrl* pList = pListOf(dlg);
    CRect rcRow;
    ASSERT_TRUE(pList->GetItemRect(nRow, &rcRow, 0));
    const int y = rcRow.CenterPoint().y;
    pList->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, y));
    pList->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(40, y));
    pList->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptDrop.x, ptDrop.y));
    pList->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptDrop.x, ptDrop.y));
}

// The end of a label edit as the list reports it.
LRESULT nEndEdit(CKvDialogScript& dlg, int nRow, const char* pszText)
{
    std::string str = pszText;
    NMLVDISPINFO di{};
    di.hdr.hwndFrom = pListOf(dlg)->m_hWnd;
    di.hdr.idFrom = CREditBookmarkDlg::IDC_LIST;
    di.hdr.code = LVN_ENDLABELEDIT;
    di.item.iItem = nRow;
    di.item.mask = LVIF_TEXT;
    di.item.pszText = str.data();
    return dlg.GetDialog()->SendMessage(WM_NOTIFY, CREditBookmarkDlg::IDC_LIST, (LPARAM)&di);
}

TEST(EditBookmarkKeys, NineDigitsThenZeroThenNone)
{
    const char* aKeys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "", ""};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(CREditBookmarkDlg::strKeyOf(i), CString(aKeys[i])) << "row " << i;
}

TEST_F(EditBookmarkDlg, ADeleteIsKeptByOkAndDroppedByCancel)
{
    const struct
    {
        const char* pszName;
        bool bOk;
        const char* pszLeft;
    } aCases[] = {
        {"OK keeps the delete", true, "Front Side"},
        {"Cancel leaves every bookmark", false, "Front Side Top"},
    };
    for (const auto& c : aCases) {
        vFill();
        bool bDeleteEnabled = false;
        int nRows = -1;
        vEdit(
            [&](CKvDialogScript& dlg) {
                // The last bookmark is chosen when the editor opens.
                bDeleteEnabled = dlg.IsEnabled(CREditBookmarkDlg::IDC_DELETE);
                dlg.Click(CREditBookmarkDlg::IDC_DELETE);
                nRows = int(
                    ::SendMessage(::GetDlgItem(dlg.m_hDlg, CREditBookmarkDlg::IDC_LIST), LVM_GETITEMCOUNT, 0, 0));
            },
            c.bOk);
        EXPECT_TRUE(bDeleteEnabled) << c.pszName;
        EXPECT_EQ(nRows, 2) << c.pszName;
        EXPECT_EQ(strNames(), CString(c.pszLeft)) << c.pszName;
    }
}
// Dropping a row on another puts it there; a drop below the rows puts it
// last; a row dragged out of the list is deleted, but only OK deletes the
// bookmark. Keys follow the rows.
TEST_F(EditBookmarkDlg, DraggedRowsMoveAndARowDraggedOutIsDeletedOnlyByOk)
{
    enum { BELOW = -1, OUTSIDE = -2 };
    const struct
    {
        const char* pszName;
        int nFrom;
        int nOnto;
        bool bOk;
        const char* pszRows;
        const char* pszLeft;
    } aCases[] = {
        {"down onto a row", 0, 2, true, "Side:1 Front:2 Top:3", "Side Front Top"},
        {"up onto a row", 2, 0, true, "Top:1 Front:2 Side:3", "Top Front Side"},
        {"below the rows", 0, BELOW, true, "Side:1 Top:2 Front:3", "Side Top Front"},
        {"a move and Cancel", 0, 2, false, "Side:1 Front:2 Top:3", "Front Side Top"},
        {"out of the list and OK", 1, OUTSIDE, true, "Front:1 Top:2", "Front Top"},
        {"out of the list and Cancel", 1, OUTSIDE, false, "Front:1 Top:2", "Front Side Top"},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        vFill();
        CString strShown;
        vEdit(
            [&](CKvDialogScript& dlg) {
                CListCtrl* pList = pListOf(dlg);
                CRect rcClient, rcLast;
                pList->GetClientRect(&rcClient);
                ASSERT_TRUE(pList->GetItemRect(2, &rcLast, 0));
                CPoint ptDrop(30, rcClient.bottom + 40);
                if (c.nOnto == BELOW) {
                    ptDrop.y = rcLast.bottom + rcLast.Height();
                    ASSERT_LT(ptDrop.y, rcClient.bottom) << "the list leaves room below its rows";
                } else if (c.nOnto >= 0) {
                    CRect rcOnto;
                    ASSERT_TRUE(pList->GetItemRect(c.nOnto, &rcOnto, 0));
                    ptDrop.y = rcOnto.CenterPoint().y;
                }
                vDragRow(dlg, c.nFrom, ptDrop);
                strShown = strRows(dlg);
            },
            c.bOk);
        EXPECT_EQ(strShown, CString(c.pszRows));
        EXPECT_EQ(strNames(), CString(c.pszLeft));
    }
}

// A name another bookmark of the editor's list has is refused and the old
// one stays; a bookmark dragged out no longer holds its name, and a
// bookmark may keep its own.
TEST_F(EditBookmarkDlg, ARenameToANameTheListHoldsIsRefused)
{
    vFill();
    LRESULT nFreed = -1, nTaken = -1, nOwn = -1;
    vEdit(
        [&](CKvDialogScript& dlg) {
            CRect rcClient;
            pListOf(dlg)->GetClientRect(&rcClient);
            vDragRow(dlg, 1, CPoint(30, rcClient.bottom + 40));
            nFreed = nEndEdit(dlg, 1, "Side");
            nTaken = nEndEdit(dlg, 0, "Side");
            nOwn = nEndEdit(dlg, 0, "Front");
        },
        true);
    EXPECT_EQ(nFreed, TRUE);
    EXPECT_EQ(nTaken, FALSE);
    EXPECT_EQ(nOwn, TRUE);
    EXPECT_EQ(strNames(), CString("Front Side"));
}
} // namespace kv_editbookmarkdlgtest
