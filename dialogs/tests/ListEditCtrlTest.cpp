// The in-place cell editors: the end-of-edit notification on losing the
// focus, Escape giving a null text, the grid's character filter, Up and
// Down handing the key to the list; and the design-location combo helpers.
#include "ControlTestSupport.h"

#include "app/KapDoc.h"
#include "dialogs/ComboHelpers.h"
#include "dialogs/ListEditCtrl.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxTestDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kv_listeditctrltest {

const char* kListEditScript = R"(
dialog 7701 "Cells"
  listctrl 1801
  combo 1802
  edit 1803
  buttons
    button 1 "OK" default
  end
end
)";

// A grid whose cells take digits, the point and backspace.
class NumberList : public CListCtrl, public CListCharFilter
{
public:
    bool bAcceptChar(UINT nChar) override
    {
        m_asked.push_back(nChar);
        return (nChar >= '0' && nChar <= '9') || nChar == '.' || nChar == VK_BACK;
    }
    std::vector<UINT> m_keys;
    std::vector<UINT> m_asked;

protected:
    afx_msg void OnKeyDown(UINT nChar, UINT, UINT) { m_keys.push_back(nChar); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(NumberList, CListCtrl)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

struct EndEdit
{
    UINT_PTR nListId;
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT nMask;
    int nItem, nSubItem;
    bool bNullText;
    CString strText;
    int nLength;
    LPARAM lParam;
};

class CellDialog : public CDialog
{
public:
    CellDialog() : CDialog(7701) {}
    NumberList m_list;
    std::vector<EndEdit> m_ends;
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_list.SubclassDlgItem(1801, this);
        return TRUE;
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        auto* pDi = reinterpret_cast<NMLVDISPINFO*>(lParam);
        if (pDi->hdr.code == LVN_ENDLABELEDIT) {
            m_ends.push_back({wParam, pDi->hdr.hwndFrom, pDi->hdr.idFrom, pDi->item.mask, pDi->item.iItem,
                              pDi->item.iSubItem, pDi->item.pszText == nullptr,
                              pDi->item.pszText ? CString(pDi->item.pszText) : CString(), pDi->item.cchTextMax,
                              pDi->item.lParam});
            return TRUE;
        }
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
};

class ListEditCtrlTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        UseScript("listedittest", kListEditScript);
    }
    // Runs fn inside the dialog, then ends it.
    void vRun(const std::function<void(CellDialog&, CKvDialogScript&)>& fn)
    {
        CKvTestDriver::AnswerDialog(7701, [&](CKvDialogScript& s) {
            fn(m_dlg, s);
            s.Pump();
            s.Ok();
        });
        EXPECT_EQ(m_dlg.DoModal(), IDOK);
    }
    CListEditCtrl* pEdit(CellDialog& dlg, const char* pszText)
    {
        auto* p = new CListEditCtrl(3, 2, pszText);
        EXPECT_TRUE(p->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(5, 5, 80, 25), &dlg.m_list, 4660));
        return p;
    }
    static void vType(CWnd* p, const char* psz)
    {
        for (; *psz; ++psz)
            p->SendMessage(WM_CHAR, WPARAM(BYTE(*psz)));
    }
    CellDialog m_dlg;
};

TEST_F(ListEditCtrlTest, TheEditStartsWithTheCellTextAndReportsWhenItLosesTheFocus)
{
    vRun([](CellDialog& dlg, CKvDialogScript&) {
        auto* p = new CListEditCtrl(3, 2, "12.5");
        ASSERT_TRUE(p->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(5, 5, 80, 25), &dlg.m_list, 4660));
        HWND hEdit = p->GetSafeHwnd();
        CString s;
        p->GetWindowText(s);
        EXPECT_EQ(s, "12.5");
        EXPECT_EQ(CWnd::GetFocus(), p);
        int nStart = -1, nEnd = -1;
        p->GetSel(nStart, nEnd);
        EXPECT_EQ(nStart, 0);
        EXPECT_EQ(nEnd, 0);
        EXPECT_EQ(p->SendMessage(WM_GETDLGCODE), LRESULT(DLGC_WANTARROWS | DLGC_WANTALLKEYS | DLGC_WANTCHARS));

        // The grid decides on every typed character.
        vType(p, "7x-");
        EXPECT_EQ(dlg.m_list.m_asked, (std::vector<UINT> {'7', 'x', '-'}));
        p->SetWindowText("12.57");

        // Clicking elsewhere commits the text; the editor is gone.
        dlg.GetDlgItem(1803)->SetFocus();
        EXPECT_FALSE(IsWindow(hEdit));
        ASSERT_EQ(dlg.m_ends.size(), 1u);
        const EndEdit& e = dlg.m_ends[0];
        EXPECT_EQ(e.nListId, 1801u);
        EXPECT_EQ(e.hwndFrom, dlg.m_list.GetSafeHwnd());
        EXPECT_EQ(e.idFrom, 4660u);
        EXPECT_EQ(e.nMask, UINT(LVIF_TEXT));
        EXPECT_EQ(e.nItem, 3);
        EXPECT_EQ(e.nSubItem, 2);
        EXPECT_FALSE(e.bNullText);
        EXPECT_EQ(e.strText, "12.57");
        EXPECT_EQ(e.nLength, 5);
    });
}

TEST_F(ListEditCtrlTest, EnterCommitsEscapeCancelsAndUpOrDownGoesToTheList)
{
    struct Case { const char* pszName; UINT nKey; bool bChar; bool bNull; UINT nListKey; } cases[] = {
        {"enter", VK_RETURN, true, false, 0},
        {"escape", VK_ESCAPE, true, true, 0},
        {"down", VK_DOWN, false, false, VK_DOWN},
        {"up", VK_UP, false, false, VK_UP},
    };
    vRun([&](CellDialog& dlg, CKvDialogScript& s) {
        for (const Case& c : cases) {
            dlg.m_ends.clear();
            dlg.m_list.m_keys.clear();
            dlg.m_list.m_asked.clear();
            CListEditCtrl* p = pEdit(dlg, "4");
            p->SendMessage(c.bChar ? WM_CHAR : WM_KEYDOWN, c.nKey);
            s.Pump();
            EXPECT_EQ(CWnd::GetFocus(), &dlg.m_list) << c.pszName;
            EXPECT_TRUE(dlg.m_list.m_asked.empty()) << c.pszName;
            ASSERT_EQ(dlg.m_ends.size(), 1u) << c.pszName;
            EXPECT_EQ(dlg.m_ends[0].bNullText, c.bNull) << c.pszName;
            if (!c.bNull)
                EXPECT_EQ(dlg.m_ends[0].strText, "4") << c.pszName;
            if (c.nListKey) {
                ASSERT_EQ(dlg.m_list.m_keys.size(), 1u) << c.pszName;
                EXPECT_EQ(dlg.m_list.m_keys[0], c.nListKey) << c.pszName;
            }
        }
    });
}

TEST_F(ListEditCtrlTest, KeysTheDialogWouldTakeGoToTheEditor)
{
    vRun([&](CellDialog& dlg, CKvDialogScript&) {
        CListEditCtrl* p = pEdit(dlg, "9");
        MSG msg {};
        msg.hwnd = p->GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_RETURN;
        EXPECT_TRUE(p->PreTranslateMessage(&msg));
        msg.wParam = 'A';
        EXPECT_FALSE(p->PreTranslateMessage(&msg));
        CKvTestDriver::SetKeyDown(VK_CONTROL, true);
        EXPECT_TRUE(p->PreTranslateMessage(&msg));
        CKvTestDriver::ClearKeys();
        dlg.GetDlgItem(1803)->SetFocus();
    });
}

TEST_F(ListEditCtrlTest, TheComboReportsTheChosenEntryAndNothingWithoutAChoice)
{
    vRun([&](CellDialog& dlg, CKvDialogScript& s) {
        CStringList entries;
        for (const char* psz : {"C24", "C30", "GL28h"})
            entries.AddTail(psz);
        auto* p = new CComboInListView(1, 4, &entries);
        ASSERT_TRUE(p->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(5, 5, 80, 100), &dlg.m_list, 4661));
        HWND hCombo = p->GetSafeHwnd();
        EXPECT_EQ(p->GetCount(), 3);
        EXPECT_EQ(CWnd::GetFocus(), p);
        p->SetItemData(1, 30);
        p->SetCurSel(1);
        dlg.GetDlgItem(1803)->SetFocus();
        s.Pump();
        EXPECT_FALSE(IsWindow(hCombo));
        ASSERT_EQ(dlg.m_ends.size(), 1u);
        EXPECT_EQ(dlg.m_ends[0].nMask, UINT(LVIF_TEXT | LVIF_PARAM));
        EXPECT_EQ(dlg.m_ends[0].strText, "C30");
        EXPECT_EQ(dlg.m_ends[0].lParam, 30);
        EXPECT_EQ(dlg.m_ends[0].idFrom, 4661u);
        EXPECT_EQ(dlg.m_ends[0].nItem, 1);
        EXPECT_EQ(dlg.m_ends[0].nSubItem, 4);

        // Closed without a choice, and cancelled with Escape.
        dlg.m_ends.clear();
        p = new CComboInListView(1, 4, &entries);
        ASSERT_TRUE(p->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(5, 5, 80, 100), &dlg.m_list, 4661));
        dlg.GetDlgItem(1803)->SetFocus();
        s.Pump();
        EXPECT_TRUE(dlg.m_ends.empty());

        p = new CComboInListView(1, 4, &entries);
        ASSERT_TRUE(p->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(5, 5, 80, 100), &dlg.m_list, 4661));
        p->SetCurSel(2);
        p->SendMessage(WM_CHAR, VK_ESCAPE);
        s.Pump();
        EXPECT_EQ(CWnd::GetFocus(), &dlg.m_list);
        ASSERT_EQ(dlg.m_ends.size(), 1u);
        EXPECT_TRUE(dlg.m_ends[0].bNullText);
    });
}

TEST_F(ListEditCtrlTest, TheDesignLocationIsSelectedByItsBeginning)
{
    vRun([&](CellDialog& dlg, CKvDialogScript&) {
        auto* pCombo = static_cast<CComboBox*>(dlg.GetDlgItem(1802));
        EXPECT_EQ(nSelectComboString(pCombo, "Bergen"), 0); // an empty box: entry 0, which is no entry
        for (const char* psz : {"NotSet", "Oslo (NO)", "Bergen (NO)", "Berlin (DE)"})
            pCombo->AddString(psz);
        struct Case { const char* pszText; int nIndex; } cases[] = {
            {"Bergen", 2}, {"berl", 3}, {"Trondheim", 0}, {"", 0}};
        for (const Case& c : cases) {
            pCombo->SetCurSel(1);
            EXPECT_EQ(nSelectComboString(pCombo, c.pszText), c.nIndex) << c.pszText;
            EXPECT_EQ(pCombo->GetCurSel(), c.nIndex) << c.pszText;
        }
        EXPECT_TRUE(bIsLocationNotSet("notset"));
        EXPECT_FALSE(bIsLocationNotSet("NotSet2"));

        // Without a project nothing is chosen and the answer is yes.
        vSetForcedDoc(nullptr);
        pCombo->SetCurSel(1);
        EXPECT_TRUE(bSelectDesignLocation(pCombo, dlg.GetDlgItem(1803)));
        EXPECT_EQ(pCombo->GetCurSel(), 1);

        CKapDoc doc;
        vSetForcedDoc(&doc);
        doc.pGetCommon()->vSetText(26, "Berlin (DE)");
        EXPECT_TRUE(bSelectDesignLocation(pCombo, dlg.GetDlgItem(1803)));
        EXPECT_EQ(pCombo->GetCurSel(), 3);
        doc.pGetCommon()->vSetText(26, "NOTSET");
        EXPECT_FALSE(bSelectDesignLocation(pCombo, dlg.GetDlgItem(1803)));
        EXPECT_EQ(pCombo->GetCurSel(), 0);

        double dSnow = 2.5, dWind = 0.6;
        EXPECT_FALSE(bLookupSnowWindValues("Berlin (DE)", 1, dSnow, dWind, 0));
        EXPECT_EQ(dSnow, 2.5);
        EXPECT_EQ(dWind, 0.6);
        vSetForcedDoc(nullptr);
    });
}

} // namespace kv_listeditctrltest
