// Combo, exchange, item and menu helpers on a dialog of the test's own
// templates, with the string table texts the program's lists use.
#include "RuntimeTestSupport.h"

#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxMenu.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinSync.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinResource.h"
#include "app/DpiScale.h"
#include "app/KapDoc.h"
#include "project/RCommon.h"
#include "runtime/DlgHelpers.h"
#include "runtime/ScaledFont.h"
#include "runtime/MenuHelpers.h"
#include "runtime/PrintHelpers.h"
#include "platform/afx/ui/AfxPrintDlg.h"

#include <string>
#include <vector>

namespace {

// The strings show both list forms. Text 63156 holds a whole list with separators, while 9600,
// 9620 and 65252 hold a count whose entries are the strings numbered right after it: 65252 says
// 11, so 65253 to 65263 belong to it. The count of 0 is followed by an entry that must stay
// unread. Combo 9512 sorts itself and the drop lists do not, which matters where order is
// compared.
const char* kHelpersScript = R"(
dialog 9501 "Helpers"
  droplist 1861
  droplist 1863
  droplist 9511
  combo 9512 sort
  check 9513 "&Flag"
  check 9514 "&Three" 3state
  edit 9515
  button 9516 "&Go" disabled
  droplist 1862
end

strings
  63156 "Bottom chord|Top chord|Both"
  9600 "0"
  9601 "never shown"
  9610 "My documents|5|x||Smart link|-1|Plain"
  9620 "2"
  9621 "My documents|5"
  9622 "Smart link|-1"
  62627 "Left"
  63107 "Centre"
  62629 "Right"
  63103 "Above"
  63104 "Middle"
  63105 "Below"
  65252 "11"
  65253 "T/c sup"
  65254 "B/c sup"
  65255 "Wall"
  65256 "Beam"
  65257 "Hanger"
  65258 "Post"
  65259 "Bearer"
  65260 "Ledger"
  65261 "Cleat"
  65262 "TF5 Floor Edge"
  65263 "TF6 Floor Edge"
end

menu 129
  popup "&File"
    item 57600 "&New...\tCtrl+N"
    item 57601 "&Open...\tCtrl+O"
  end
  popup "&Edit"
    item 32900 "&Paste\tCtrl+V"
    popup "&More"
      item 32901 "&Deep && far"
    end
  end
end

menu 9700
  item 9701 "A"
  separator
  separator
  separator
  item 9702 "B"
end

menu 9710
  separator
  item 9711 "A"
  separator
end
)";

// The string 65252 as another test program's resources give it: a list of
// another length, which the support-type mapping must not touch.
const char* kShortListScript = R"(
dialog 9501 "Helpers"
  droplist 1861
end
strings
  65252 "10"
end
)";

// A script that fails to load marks the test as failed with the parser's message, but the null
// handle is still returned, so the caller goes on until its dialog cannot be created.
HINSTANCE hLoad(const char* pszName, const char* pszScript)
{
    char err[512] = {};
    HINSTANCE h = KvLoadResourceScript(pszName, pszScript, err, sizeof(err));
    EXPECT_NE(h, nullptr) << err;
    return h;
}

// Each test gets a fresh application object and a fresh dialog from template 9501, while the
// loaded resources are shared. Helpers that take a settings object are given m_common, so most
// tests need no document.
class DlgHelpersTest : public RuntimeDrivesTest
{
protected:
    std::unique_ptr<CWinApp> m_pApp;
    CDialog m_dlg;
    CRCommon m_common;

    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        m_pApp = std::make_unique<CWinApp>("RuntimeTest");
        // The application object is made by hand, so the number of the thread that runs the test
        // and creates the dialog is filled in here.
        m_pApp->m_nThreadID = GetCurrentThreadId();
        // The script is loaded once and its handle is kept for later tests. The resource handle is
        // set again in each set-up because a test may switch it, as the one with the short list
        // does; it must be in place before the dialog template is looked up.
        static HINSTANCE s_h = hLoad("dlghelperstest", kHelpersScript);
        AfxSetResourceHandle(s_h);
        ASSERT_TRUE(m_dlg.Create(9501));
    }
    void TearDown() override
    {
        // The window goes first, while the application object still exists. Resetting the pointer
        // is harmless when a test has already released the application.
        m_dlg.DestroyWindow();
        m_pApp.reset();
        RuntimeDrivesTest::TearDown();
    }
    // The cast is unchecked, so the number must belong to a combo or drop list of the template.
    CComboBox* Combo(int nID) { return static_cast<CComboBox*>(m_dlg.GetDlgItem(nID)); }

    // One row of a list as the tests compare it: the text and the item data together. The
    // defaulted comparison lets whole vectors be checked at once, including their order and
    // length.
    struct Item
    {
        std::string strText;
        long lData;
        bool operator==(const Item&) const = default;
    };
    std::vector<Item> Items(int nID)
    {
        std::vector<Item> items;
        CComboBox* pCombo = Combo(nID);
        for (int i = 0; i < pCombo->GetCount(); ++i)
        {
            CString str;
            pCombo->GetLBText(i, str);
            items.push_back({std::string(str), long(pCombo->GetItemData(i))});
        }
        return items;
    }
    // Runs one exchange between the dialog and m_common: TRUE moves from the controls to the
    // settings, FALSE the other way. The callback is a plain function pointer, so a lambda passed
    // here can capture nothing and gets the settings as an argument.
    void Exchange(BOOL bSave, void (*fn)(CDataExchange*, CRCommon*))
    {
        CDataExchange dx(&m_dlg, bSave);
        fn(&dx, &m_common);
    }
};

TEST_F(DlgHelpersTest, FillsFromStringTableInBothForms)
{
    vFillComboText(63156, Combo(9511), "|", TRUE, FALSE, TRUE);
    EXPECT_EQ(Items(9511), (std::vector<Item>{{"Bottom chord", 1}, {"Top chord", 2}, {"Both", 3}}));

    // A count of 0 leaves the box as it was, even with the clear flag.
    vFillCombo(9600, Combo(9511), TRUE, FALSE, FALSE);
    EXPECT_EQ(Items(9511).size(), 3u);

    // Count form in pair mode: the data from the text, or the position
    // counted from 1 when index data is asked for as well.
    vFillCombo(9620, Combo(9511), TRUE, TRUE, FALSE);
    // The number after the bar becomes the item data, so "My documents|5" gives 5. With both flags
    // set the position wins in this function, and the same two entries get 1 and 2.
    EXPECT_EQ(Items(9511), (std::vector<Item>{{"My documents", 5}, {"Smart link", -1}}));
    vFillCombo(9620, Combo(9511), TRUE, TRUE, TRUE);
    EXPECT_EQ(Items(9511), (std::vector<Item>{{"My documents", 1}, {"Smart link", 2}}));

    // Separator form keeps empty pieces; a separator of two characters.
    Combo(9511)->ResetContent();
    // Splitting at the double bar leaves the single bars alone, so the seven-part text yields two
    // entries. With pair mode off, the bars and numbers stay in the text and the data is 0.
    vFillComboFromStrings(9610, Combo(9511), TRUE, FALSE, FALSE, "||");
    EXPECT_EQ(Items(9511), (std::vector<Item>{{"My documents|5|x", 0}, {"Smart link|-1|Plain", 0}}));
}

TEST_F(DlgHelpersTest, FillsFromTextWithPairDataOverIndexData)
{
    // Here the pair data wins over the index data, the reverse of the count form. An entry without
    // a bar gets 0 and not its position: b is second but has data 0.
    vFillComboFromText("a|7,b,c|-3", Combo(9511), ",", TRUE, TRUE, TRUE);
    EXPECT_EQ(Items(9511), (std::vector<Item>{{"a", 7}, {"b", 0}, {"c", -3}}));
    vFillComboFromText("a,b", Combo(9511), ",", TRUE, FALSE, TRUE);
    EXPECT_EQ(Items(9511), (std::vector<Item>{{"a", 1}, {"b", 2}}));
    // An empty separator splits nothing, so the whole text becomes one entry.
    vFillComboFromText("a,b", Combo(9511), "", TRUE, FALSE, FALSE);
    EXPECT_EQ(Items(9511), (std::vector<Item>{{"a,b", 0}}));
}

TEST_F(DlgHelpersTest, SelectsAndReadsByItemData)
{
    CComboBox* pCombo = Combo(9511);
    // The value 20 occurs twice to show that the first match is selected, position 1 and not 2. A
    // value that is not found clears the selection instead of leaving the old one.
    vFillComboFromText("x|10,y|20,z|20", pCombo, ",", TRUE, TRUE, FALSE);
    EXPECT_EQ(iGetComboSelData(pCombo), -1);
    EXPECT_EQ(iSelectComboByData(pCombo, 20), 1);
    EXPECT_EQ(iGetComboSelData(pCombo), 20);
    EXPECT_EQ(iSelectComboByData(pCombo, 99), -1);
    EXPECT_EQ(pCombo->GetCurSel(), -1);

    DWORD dwValue = 0;
    {
        CDataExchange dx(&m_dlg, TRUE);
        DDX_ComboItemData(&dx, 9511, dwValue);
    }
    // With no selection the data is -1, which becomes FFFFFFFF in the unsigned variable. Code that
    // reads it must treat that value as no choice.
    EXPECT_EQ(dwValue, 0xFFFFFFFFu);
    dwValue = 10;
    {
        CDataExchange dx(&m_dlg, FALSE);
        DDX_ComboItemData(&dx, 9511, dwValue);
        // A dialog without the control is left alone.
        DDX_ComboItemData(&dx, 4242, dwValue);
    }
    EXPECT_EQ(pCombo->GetCurSel(), 0);

    // Only as many entries as the array has are changed: two values for three rows leave z with
    // its 20. The index form then numbers all rows from 0, unlike the fill functions, which count
    // from 1.
    const DWORD adwData[] = {3, 4};
    vSetComboItemData(pCombo, adwData, 2);
    EXPECT_EQ(Items(9511), (std::vector<Item>{{"x", 3}, {"y", 4}, {"z", 20}}));
    vSetComboIndexData(pCombo);
    EXPECT_EQ(Items(9511), (std::vector<Item>{{"x", 0}, {"y", 1}, {"z", 2}}));
}

TEST_F(DlgHelpersTest, SupportTypeListSkipsTypeNine)
{
    // Both boxes get the same eleven entries, so that any difference in the exchange comes from
    // the control number and not from the list.
    vFillCombo(65252, Combo(1861), TRUE, FALSE, FALSE);
    vFillCombo(65252, Combo(1862), TRUE, FALSE, FALSE);
    ASSERT_EQ(Combo(1861)->GetCount(), 11);
    struct Case
    {
        int nPos;
        int nStored;
    };
    // Stored type numbers leave out 9. Positions up to 8 are stored as they are and later ones are
    // raised by one, so position 9 is stored as 10 and position 10 as 11.
    for (const Case& c : {Case {8, 8}, Case {9, 10}, Case {10, 11}})
    {
        Combo(1861)->SetCurSel(c.nPos);
        Exchange(TRUE, [](CDataExchange* pDX, CRCommon* p) { DDX_CommonComboIndex(pDX, 1861, 243, p); });
        EXPECT_EQ(m_common.nGetInt(243), c.nStored) << c.nPos;
    }
    struct LoadCase
    {
        int nStored;
        int nPos;
    };
    // Loading turns this round: 11 selects position 10 and 10 selects position 9. A stored 9 is
    // not lowered and also selects position 9, so two stored values lead to the same row.
    for (const LoadCase& c : {LoadCase {11, 10}, LoadCase {10, 9}, LoadCase {9, 9}, LoadCase {3, 3}})
    {
        m_common.vSetInt(243, c.nStored);
        Exchange(FALSE, [](CDataExchange* pDX, CRCommon* p) { DDX_CommonComboIndex(pDX, 1861, 243, p); });
        EXPECT_EQ(Combo(1861)->GetCurSel(), c.nPos) << c.nStored;
    }
    // Another control bound to the same setting is exchanged unchanged.
    Combo(1862)->SetCurSel(10);
    Exchange(TRUE, [](CDataExchange* pDX, CRCommon* p) { DDX_CommonComboIndex(pDX, 1862, 243, p); });
    EXPECT_EQ(m_common.nGetInt(243), 10);
}

TEST_F(DlgHelpersTest, SupportTypeListOfAnotherLengthIsNotExchanged)
{
    // The short resources replace the shared ones for the rest of this test, and a second dialog
    // is created from them. The next set-up puts the shared handle back.
    static HINSTANCE s_h = hLoad("dlghelpersshort", kShortListScript);
    AfxSetResourceHandle(s_h);
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(9501));
    auto* pCombo = static_cast<CComboBox*>(dlg.GetDlgItem(1861));
    vFillComboFromText("a,b,c", pCombo, ",", TRUE, FALSE, FALSE);
    pCombo->SetCurSel(2);
    // The selected position 2 differs from the stored 7, so an exchange that did take place would
    // show.
    m_common.vSetInt(243, 7);
    {
        CDataExchange dx(&dlg, TRUE);
        DDX_CommonComboIndex(&dx, 1861, 243, &m_common);
    }
    EXPECT_EQ(m_common.nGetInt(243), 7);
    dlg.DestroyWindow();
}

TEST_F(DlgHelpersTest, CommonFlagCheckAndEditRoundTrip)
{
    m_dlg.CheckDlgButton(9513, BST_CHECKED);
    m_dlg.CheckDlgButton(9514, BST_INDETERMINATE);
    // The number is chosen to be too large for 16 bits: 70000 - 65536 leaves 4464 in the setting.
    // The three-state box is stored as 2 for its undetermined state.
    m_dlg.SetDlgItemText(9515, "70000");
    Exchange(TRUE, [](CDataExchange* pDX, CRCommon* p) {
        DDX_CommonFlag(pDX, 9513, 5, p);
        DDX_CommonCheck(pDX, 9514, 6, p);
        DDX_CommonEdit(pDX, 9515, 7, p);
    });
    EXPECT_EQ(m_common.bGetFlag(5), 1);
    EXPECT_EQ(m_common.nGetInt(6), 2);
    // Kept to 16 bits, as the setting is.
    EXPECT_EQ(m_common.nGetInt(7), short(70000));

    // The way back uses values unlike those just read, so controls that were not updated would be
    // noticed. The negative number must keep its sign in the edit field.
    m_common.vSetFlag(5, 0);
    m_common.vSetInt(6, 1);
    m_common.vSetInt(7, -12);
    Exchange(FALSE, [](CDataExchange* pDX, CRCommon* p) {
        DDX_CommonFlag(pDX, 9513, 5, p);
        DDX_CommonCheck(pDX, 9514, 6, p);
        DDX_CommonEdit(pDX, 9515, 7, p);
    });
    EXPECT_EQ(m_dlg.IsDlgButtonChecked(9513), 0u);
    EXPECT_EQ(m_dlg.IsDlgButtonChecked(9514), 1u);
    CString strText;
    m_dlg.GetDlgItemText(9515, strText);
    EXPECT_EQ(strText, "-12");
}

TEST_F(DlgHelpersTest, ExchangesReachTheActiveDocumentsSettings)
{
    // The exchanges called without a settings object go to the active document. The first call has
    // none and must simply return; the second finds the forced document and replaces its 5 with
    // 42.
    m_dlg.SetDlgItemText(9515, "42");
    {
        // Without a document nothing is exchanged.
        CDataExchange dx(&m_dlg, TRUE);
        DDX_CommonEdit(&dx, 9515, 7);
    }
    CKapDoc doc;
    doc.pGetCommon()->vSetInt(7, 5);
    vSetForcedDoc(&doc);
    {
        CDataExchange dx(&m_dlg, TRUE);
        DDX_CommonEdit(&dx, 9515, 7);
    }
    EXPECT_EQ(doc.pGetCommon()->nGetInt(7), 42);
    doc.pGetCommon()->vSetFlag(3, 1);
    {
        CDataExchange dx(&m_dlg, FALSE);
        DDX_CommonFlag(&dx, 9513, 3);
    }
    EXPECT_EQ(m_dlg.IsDlgButtonChecked(9513), 1u);
    // The forced pointer has to be cleared before doc goes out of scope, or later code would reach
    // a destroyed document.
    vSetForcedDoc(nullptr);
}

TEST_F(DlgHelpersTest, IniTextsGiveDataAndKeepSelectionInRange)
{
    // TextNr gives the number of texts. A leading number with a comma becomes the data, and only
    // the first comma counts, so "7,Seven, and more" gives 7 and keeps the second comma. Without
    // such a number the data is the number in the key, as for Plain with 1.
    WriteHostFile(DrivePath("c/texts.ini"),
                  "[Marks]\r\nTextNr=3\r\nText_1=Plain\r\nText_2=7,Seven, and more\r\nText_3=Third\r\n");
    CComboBox* pCombo = Combo(9511);
    vFillComboFromText("p,q,r,s,t", pCombo, ",", TRUE, FALSE, FALSE);
    pCombo->SetCurSel(2);
    vFillComboFromIniTexts("C:\\texts.ini", "Marks", pCombo);
    EXPECT_EQ(Items(9511), (std::vector<Item>{{"Plain", 1}, {"Seven, and more", 7}, {"Third", 3}}));
    EXPECT_EQ(pCombo->GetCurSel(), 2);
    pCombo->SetCurSel(-1);
    vFillComboFromIniTexts("C:\\texts.ini", "Marks", pCombo);
    EXPECT_EQ(pCombo->GetCurSel(), -1);
    // The list shrinks from five entries to three. Position 4 no longer exists afterwards, so the
    // selection is dropped; position 2 above was still the last valid row and was kept.
    vFillComboFromText("p,q,r,s,t", pCombo, ",", TRUE, FALSE, FALSE);
    pCombo->SetCurSel(4);
    vFillComboFromIniTexts("C:\\texts.ini", "Marks", pCombo);
    EXPECT_EQ(pCombo->GetCurSel(), -1);
}

TEST_F(DlgHelpersTest, FolderListingTakesEachPatternWithReadOnlyFiles)
{
    // Two of the names must not appear: c.dat fits neither pattern, and d.ini fits one but is a
    // folder. The file b.txt is made read-only and must still be listed.
    WriteHostFile(DrivePath("c/list/a.ini"), "x");
    WriteHostFile(DrivePath("c/list/b.txt"), "x");
    WriteHostFile(DrivePath("c/list/c.dat"), "x");
    std::filesystem::create_directories(DrivePath("c/list/d.ini"));
    SetFileAttributes("C:\\list\\b.txt", FILE_ATTRIBUTE_READONLY);
    // The blanks around the patterns are trimmed before matching. The target sorts itself, so this
    // call does not show the order in which the names were added.
    vFillComboDir(Combo(9512), "C:\\list\\", " *.ini | *.txt ");
    EXPECT_EQ(Items(9512), (std::vector<Item>{{"a.ini", 0}, {"b.txt", 0}}));
    // Into a list that does not sort itself: each pattern's files by name,
    // whatever their case and the host's order.
    for (const char* pszName : {"y.ini", "C.ini", "x.ini", "B.txt2"})
        WriteHostFile(DrivePath("c/list") / pszName, "x");
    // The order is by pattern first and by name within it, so y.ini comes before b.txt. C.ini
    // stands between a.ini and x.ini because case is ignored.
    vFillComboDir(Combo(9511), "C:\\list\\", "*.ini|*.txt*");
    EXPECT_EQ(Items(9511), (std::vector<Item>{
                               {"a.ini", 0}, {"C.ini", 0}, {"x.ini", 0}, {"y.ini", 0}, {"b.txt", 0}, {"B.txt2", 0}}));
    SetFileAttributes("C:\\list\\b.txt", FILE_ATTRIBUTE_NORMAL);
}

TEST_F(DlgHelpersTest, CaseChangeKeepsDataAndPlace)
{
    // The entries include a digit at the start, an empty text and an accented capital, and each
    // carries different data. A change of case has to put the text back at its place with that
    // data.
    vFillComboFromText("rIDGE|4,3rd plate|5,|6,\xC9TAGE|7", Combo(9511), ",", TRUE, TRUE, FALSE);
    // Mode 2 raises the first character and lowers the rest, so rIDGE becomes Ridge and the p of
    // plate stays small. Mode 1 raises all letters and mode 0 lowers them; byte C9 becoming E9
    // shows that accented letters are included.
    vCaseComboItems(Combo(9511), 2, TRUE);
    EXPECT_EQ(Items(9511),
              (std::vector<Item>{{"Ridge", 4}, {"3rd plate", 5}, {"", 6}, {"\xC9tage", 7}}));
    vCaseComboItems(Combo(9511), 1, FALSE);
    EXPECT_EQ(Items(9511),
              (std::vector<Item>{{"RIDGE", 4}, {"3RD PLATE", 5}, {"", 6}, {"\xC9TAGE", 7}}));
    vCaseComboItems(Combo(9511), 0, FALSE);
    EXPECT_EQ(Items(9511)[3].strText, "\xE9tage");
}

TEST_F(DlgHelpersTest, TextAlignChoicesInOrder)
{
    // The item data stays 0 in both lists, so a choice is known by its position and the order of
    // the entries must not change.
    vFillTextAlignCombos(Combo(9511), Combo(1862));
    EXPECT_EQ(Items(9511), (std::vector<Item>{{"Left", 0}, {"Centre", 0}, {"Right", 0}}));
    EXPECT_EQ(Items(1862), (std::vector<Item>{{"Above", 0}, {"Middle", 0}, {"Below", 0}}));
}

TEST_F(DlgHelpersTest, ItemsEnableShowAndToggle)
{
    // The result tells whether the item was disabled before the call. The template disables 9516,
    // so the first call gives nonzero and the second gives 0. A missing control or a null dialog
    // gives 0 as well, so 0 does not prove that an item was found.
    EXPECT_NE(vEnableDlgItem(&m_dlg, 9516, TRUE), 0);
    EXPECT_TRUE(bIsItemEnabled(m_dlg.GetDlgItem(9516)));
    EXPECT_EQ(vEnableDlgItem(&m_dlg, 9516, FALSE), 0);
    EXPECT_FALSE(bIsItemEnabled(m_dlg.GetDlgItem(9516)));
    EXPECT_EQ(vEnableDlgItem(&m_dlg, 4242, TRUE), 0);
    EXPECT_EQ(vEnableDlgItem(nullptr, 9516, TRUE), 0);

    vShowChildWindows(&m_dlg, SW_HIDE);
    for (int nID : {1861, 9513, 9516})
        EXPECT_FALSE(m_dlg.GetDlgItem(nID)->GetStyle() & WS_VISIBLE) << nID;

    auto* pCheck = static_cast<CButton*>(m_dlg.GetDlgItem(9513));
    const UINT nBefore = pCheck->GetButtonStyle();
    ASSERT_EQ(nBefore & BS_TYPEMASK, UINT(BS_AUTOCHECKBOX));
    // Toggling swaps the automatic check box with its three-state form. The second toggle compares
    // the full style, not just the type bits, to show that the other bits survive both changes.
    vToggleButtonStyle(pCheck);
    EXPECT_EQ(pCheck->GetButtonStyle() & BS_TYPEMASK, UINT(BS_AUTO3STATE));
    vToggleButtonStyle(pCheck);
    EXPECT_EQ(pCheck->GetButtonStyle(), nBefore);
    // Any set bit gives exactly 1, so 0x80 is not passed on as 128.
    EXPECT_EQ(bFlag(0x80), 1);
    EXPECT_EQ(bFlag(0), 0);
}

TEST_F(DlgHelpersTest, ControlFontsTakeWeightAndScale)
{
    CWnd* pEdit = m_dlg.GetDlgItem(9515);
    // Without a font of its own the window gives no weighted font, and the
    // control font falls back to the stock variable-pitch font.
    EXPECT_EQ(CreateWeightedFont(pEdit, 700), nullptr);
    EXPECT_EQ(CreateScaledFont(pEdit, 400), nullptr);
    CFont fallback;
    vSetControlFont(pEdit, 700, fallback, 0);
    EXPECT_NE(fallback.GetSafeHandle(), nullptr);

    CFont windowFont;
    ASSERT_TRUE(windowFont.CreateFont(-26, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"));
    pEdit->SendMessage(WM_SETFONT, WPARAM(HFONT(windowFont)));
    LOGFONT lfWindow {};
    // The expected height is read back from the font the control reports, so the later checks
    // compare with what the window really uses.
    ASSERT_TRUE(GetObject(HGDIOBJ(pEdit->SendMessage(WM_GETFONT)), sizeof(lfWindow), &lfWindow));

    // The caller owns the returned font object, hence the smart pointer. CreateScaledFont further
    // down returns a bare handle instead, which is attached to a CFont so that it is released with
    // it.
    std::unique_ptr<CFont> pBold(CreateWeightedFont(pEdit, 700));
    ASSERT_TRUE(pBold);
    LOGFONT lf {};
    pBold->GetLogFont(&lf);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfHeight, lfWindow.lfHeight);
    // The grids keep the handle of a normal-weight copy of the dialog's font.
    CFont gridFont;
    ASSERT_TRUE(gridFont.Attach(CreateScaledFont(pEdit, 400)));
    LOGFONT lfGrid {};
    gridFont.GetLogFont(&lfGrid);
    EXPECT_EQ(lfGrid.lfWeight, 400);
    EXPECT_EQ(lfGrid.lfHeight, lfWindow.lfHeight);

    CFont font;
    vSetControlFont(pEdit, 400, font, 0);
    font.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, lfWindow.lfHeight);
    EXPECT_EQ(lf.lfWeight, 400);
    // A reference size of half the screen's DPI doubles the height.
    const int nDpi = int(nGetDpi());
    // The same font object is filled a second time, so the function has to cope with one that
    // already holds a font. At 96 DPI the reference is 48, and a height of -26 becomes -52.
    vSetControlFont(pEdit, 400, font, nDpi / 2);
    font.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, LONG(double(nDpi) * lfWindow.lfHeight / (nDpi / 2)));
}

TEST_F(DlgHelpersTest, CommandTextsFromTheMenus)
{
    // With the flag at 0 only the mnemonic mark goes, while the tab, the shortcut and a doubled
    // ampersand stay. With 1 the text is cleaned and gets a question mark, but an unknown command
    // stays empty. Command 33390 has a text although no menu of the script lists it.
    EXPECT_EQ(strGetCommandText(32900, 0, 0), "Paste\tCtrl+V");
    EXPECT_EQ(strGetCommandText(57600, 1, 0), "New ?");
    EXPECT_EQ(strGetCommandText(32901, 0, 129), "Deep && far");
    EXPECT_EQ(strGetCommandText(9702, 0, 9700), "B");
    EXPECT_EQ(strGetCommandText(33390, 0, 0), "Lumaris");
    EXPECT_EQ(strGetCommandText(44444, 1, 0), "");
    // Cleaning cuts the shortcut from the tab on and removes the mark and the dots, even when the
    // dots stand in the middle of the text.
    EXPECT_EQ(strCleanMenuText("&New...\tCtrl+N"), "New");
    EXPECT_EQ(strCleanMenuText("Sa&ve as... now"), "Save as now");
}

TEST_F(DlgHelpersTest, MenuWalks)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(129));
    // Only the direct items of the given menu count: 32900 sits in the Edit popup, so the menu bar
    // itself answers no.
    EXPECT_FALSE(bMenuHasCommand(&menu, 32900));
    EXPECT_FALSE(bMenuHasCommand(nullptr, 32900));
    CMenu* pEdit = pFindSubMenu(&menu, 32900);
    ASSERT_NE(pEdit, nullptr);
    EXPECT_TRUE(bMenuHasCommand(pEdit, 32900));
    // The handles are compared, not the wrapper pointers, because one menu may be reached through
    // different CMenu objects.
    EXPECT_EQ(pEdit->GetSafeHmenu(), menu.GetSubMenu(1)->GetSafeHmenu());
    // Only the menu's own popups are looked at, not deeper ones.
    EXPECT_EQ(pFindSubMenu(&menu, 32901), nullptr);

    // Writes a menu as a short string: a separator has the identifier 0 and becomes a dash, and an
    // item shows the last digit of its number, so 9701 gives 1.
    auto Layout = [](CMenu& m) {
        std::string s;
        for (UINT i = 0; i < m.GetMenuItemCount(); ++i)
            s += m.GetMenuItemID(int(i)) == 0 ? "-" : std::to_string(m.GetMenuItemID(int(i)) % 10);
        return s;
    };
    CMenu runs, ends;
    ASSERT_TRUE(runs.LoadMenu(9700));
    ASSERT_TRUE(ends.LoadMenu(9710));
    vRemoveDoubleSeparators(&runs);
    vRemoveDoubleSeparators(&ends);
    // A run of three separators shrinks to one. Single separators at the start and the end are
    // kept, as only repeats are removed.
    EXPECT_EQ(Layout(runs), "1-2");
    EXPECT_EQ(Layout(ends), "-1-");
}

// The paper box lists each code's name in the given order with the code as
// its data and selects the current code, the last of its repeats.
TEST_F(DlgHelpersTest, PaperBoxNamesTheCodesAndSelectsTheCurrentOne)
{
    struct Case
    {
        std::vector<int> anPapers;
        int nCurrent;
        std::vector<Item> items;
        int nSelected;
    } aCases[] = {
        {{9, 8, 66}, 66, {{"A4", 9}, {"A3", 8}, {"A2", 66}}, 2},
        {{9, 66, 9}, 9, {{"A4", 9}, {"A2", 66}, {"A4", 9}}, 2},
        {{9, 8}, 11, {{"A4", 9}, {"A3", 8}}, -1},
        {{}, 9, {}, -1},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.anPapers.size());
        CComboBox* pCombo = Combo(9511);
        pCombo->ResetContent();
        vFillPaperCombo(pCombo, c.anPapers.data(), int(c.anPapers.size()), c.nCurrent);
        EXPECT_EQ(Items(9511), c.items);
        EXPECT_EQ(pCombo->GetCurSel(), c.nSelected);
    }
}

// Paper questions go to the application's default printer; the printable
// area's orientation stays in the application's printer defaults.
TEST_F(DlgHelpersTest, DefaultPrinterPapersAndPrintableArea)
{
    EXPECT_TRUE(bPrinterHasPaper(DMPAPER_A4));
    EXPECT_TRUE(bPrinterHasPaper(DMPAPER_A2));
    EXPECT_FALSE(bPrinterHasPaper(20)) << "an envelope code the printer lacks";

    // The order of these two calls matters: each leaves its orientation in the printer defaults,
    // and the check further down expects the landscape one, which is asked for last.
    const RECT rcPortrait = rcGetPrintablePaper(DMORIENT_PORTRAIT, DMPAPER_A4);
    const RECT rcLandscape = rcGetPrintablePaper(DMORIENT_LANDSCAPE, DMPAPER_A4);
    for (const RECT& rc : {rcPortrait, rcLandscape})
    {
        // Low metric: from the origin rightwards and downwards into negative y.
        EXPECT_EQ(rc.left, 0);
        EXPECT_EQ(rc.top, 0);
        EXPECT_GT(rc.right, 0);
        EXPECT_LT(rc.bottom, 0);
    }
    // The bottom is negative, so it is negated to get the height before it is compared with the
    // width.
    EXPECT_LT(rcPortrait.right, -rcPortrait.bottom) << "portrait is higher than wide";
    EXPECT_GT(rcLandscape.right, -rcLandscape.bottom) << "landscape is wider than high";
    // Turning the sheet swaps the sides, so the landscape width should equal the portrait height.
    // Two units of 0.1 mm are allowed for rounding.
    EXPECT_NEAR(rcLandscape.right, -rcPortrait.bottom, 2);

    PRINTDLG pd {};
    ASSERT_TRUE(m_pApp->GetPrinterDeviceDefaults(&pd));
    // The mode is read through the locked handle, and the pointer is not used after the unlock.
    const auto* pMode = static_cast<const DEVMODE*>(GlobalLock(pd.hDevMode));
    EXPECT_EQ(pMode->dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(pMode->dmPaperSize, DMPAPER_A4);
    GlobalUnlock(pd.hDevMode);
    // -1 keeps the paper the defaults hold.
    const RECT rcKept = rcGetPrintablePaper(DMORIENT_LANDSCAPE, -1);
    EXPECT_EQ(rcKept.right, rcLandscape.right);
    EXPECT_EQ(rcKept.bottom, rcLandscape.bottom);
    const RECT rcA3 = rcGetPrintablePaper(DMORIENT_LANDSCAPE, DMPAPER_A3);
    EXPECT_GT(rcA3.right, rcLandscape.right);

    // Without an application object there is no printer to ask.
    m_pApp.reset();
    EXPECT_FALSE(bPrinterHasPaper(DMPAPER_A4));
    const RECT rcNone = rcGetPrintablePaper(DMORIENT_LANDSCAPE, DMPAPER_A4);
    EXPECT_EQ(rcNone.right - rcNone.left, 0);
    EXPECT_EQ(rcNone.bottom - rcNone.top, 0);
}

} // namespace
