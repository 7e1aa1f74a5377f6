// The bookmark editor: the keys of its rows, and what OK and Cancel leave of
// the document's bookmarks after a delete.
#include "app/KapDoc.h"
#include "commands/RBookmark.h"
#include "commands/REditBookmarkDlg.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinCtrl.h"
#include "runtime/tests/DriverTestSupport.h"

#include <gtest/gtest.h>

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
    CKapDoc m_doc;
};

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
        CKvTestDriver::AnswerDialog(CREditBookmarkDlg::IDD, [&](CKvDialogScript& dlg) {
            // The last bookmark is chosen when the editor opens.
            bDeleteEnabled = dlg.IsEnabled(CREditBookmarkDlg::IDC_DELETE);
            dlg.Click(CREditBookmarkDlg::IDC_DELETE);
            nRows = int(::SendMessage(::GetDlgItem(dlg.m_hDlg, CREditBookmarkDlg::IDC_LIST), LVM_GETITEMCOUNT, 0, 0));
            if (c.bOk)
                dlg.Ok();
            else
                dlg.Cancel();
        });
        CREditBookmarkDlg editor(&m_doc, nullptr);
        editor.DoModal();
        EXPECT_TRUE(bDeleteEnabled) << c.pszName;
        EXPECT_EQ(nRows, 2) << c.pszName;
        EXPECT_EQ(strNames(), CString(c.pszLeft)) << c.pszName;
    }
}
} // namespace kv_editbookmarkdlgtest
