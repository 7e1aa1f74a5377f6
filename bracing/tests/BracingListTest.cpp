// The bracing page and its type list: which rows each mode and design code
// shows, the switches a click may change, editing a row (row 0 carries the
// two longitudinal rows along), and what OK writes into the settings.
#include "runtime/tests/DriverTestSupport.h"

#include "app/KapDoc.h"
#include "bracing/BraceTypes.h"
#include "bracing/RBraceSettings.h"
#include "bracing/RBracingList.h"
#include "dialogs/RPrefBracing.h"
#include "drawing/RUserLineType.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "project/DesignCodeTests.h"
#include "project/RCommon.h"

#include <functional>
#include <memory>
#include <vector>

namespace
{

// Each test gets its own document, forced as the current one while the test runs. Pages are built
// on m_doc and settings() reads the same object, so what OK stores can be checked once the sheet
// has closed.
class BracingPageTest : public RuntimeDriverTest
{
protected:
    CKapDoc m_doc;
    // Held by pointer so that TearDown can end the scope at a chosen moment, before the base class
    // tears down.
    std::unique_ptr<CForcedDocScope> m_pForced;

    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        m_pForced = std::make_unique<CForcedDocScope>(&m_doc);
        // Ten line types give the line type boxes something to choose from; the tests rely on
        // indexes up to 7.
        for (int i = 0; i < 10; ++i)
            m_doc.pGetLineTypeAr()->Add(new CRUserLineType(i % 4, 20 + i, 10, 5));
        // Code 3 is the UK case of the tests below. A test that needs another code sets it before
        // it builds its page.
        m_doc.eDesignCode = 3;
    }
    void TearDown() override
    {
        // The contents go first, while m_doc is still the forced document; only then is the scope
        // released.
        m_doc.DeleteContents();
        m_pForced.reset();
        RuntimeDriverTest::TearDown();
    }
    CRBraceSettings& settings() { return *m_doc.pGetBraceSettings(); }

    // Shows the page in a modal sheet and returns the sheet's result. DoModal does not return
    // until the dialog ends, so the script is registered beforehand and has to finish with Ok or
    // Cancel. Checks on the list belong inside the script, checks on the stored settings after
    // Run.
    int Run(CRPrefBracing& page, std::function<void(CKvDialogScript&)> fn)
    {
        CPropertySheet sheet("Settings");
        sheet.AddPage(&page);
        CKvTestDriver::AnswerDialog(CRPrefBracing::IDD, std::move(fn));
        return int(sheet.DoModal());
    }
    // Takes the types from the item data instead of the texts, in row order, and drops the two
    // switches.
    static std::vector<int> aTypesOf(const CRBracingList& list)
    {
        std::vector<int> a;
        for (int i = 0; i < list.GetItemCount(); ++i)
        {
            int nType = 0;
            bool bVisible = false, bAuto = false;
            list.vGetItemData(i, nType, bVisible, bAuto);
            a.push_back(nType);
        }
        return a;
    }
    // Sends a full press and release 5 pixels inside the cell's left edge at mid height. A failed
    // ASSERT_TRUE leaves only this helper, so the calling test carries on without the click.
    static void vClickCell(CRBracingList& list, int nRow, int nCol)
    {
        CRect rc;
        ASSERT_TRUE(list.GetSubItemRect(nRow, nCol, LVIR_BOUNDS, rc));
        const CPoint pt(rc.left + 5, (rc.top + rc.bottom) / 2);
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
    static void vSelect(CRBracingList& list, int nRow)
    {
        list.SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
};

TEST_F(BracingPageTest, RowsFollowTheListOrderAndLeaveOutWhatTheModeAndCodeDoNotOffer)
{
    struct SCase
    {
        const char* pszName;
        short nCode;
        bool bRestricted;
        bool bForAuto;
        std::vector<int> aTypes;
    };
    // The types stand in display order, not number order. Code 15 appends 23 at the end, automatic
    // bracing drops 0 and 1, and floor mode keeps only 10 and 26 of the standard rows behind its
    // five special types.
    const SCase aCases[] = {
        { "UK standard mode", 3, false, false, { 0, 19, 20, 1, 2, 3, 4, 5, 11, 12, 13, 14, 15, 17, 18, 24, 25, 6, 7, 10, 26 } },
        { "code 15 adds the T-brace", 15, false, false, { 0, 19, 20, 1, 2, 3, 4, 5, 11, 12, 13, 14, 15, 17, 18, 24, 25, 6, 7, 10, 26, 23 } },
        { "floor mode shows the special types", 3, true, false, { 8, 16, 9, 21, 22, 10, 26 } },
        { "automatic bracing under code 15", 15, false, true, { 19, 20, 2, 3, 4, 5, 11, 12, 13, 14, 15, 17, 18, 24, 25, 6, 7, 10, 26, 23 } },
    };
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.eDesignCode = c.nCode;
        // Written in both directions because the cases share one document: the 1 of the floor case
        // must be back at 0 for the case after it.
        m_doc.pGetCommon()->vSetInt(245, c.bRestricted ? 1 : 0);
        CRPrefBracing page(&m_doc);
        // Has to be set before the sheet runs, since the rows are compared as soon as the script
        // starts.
        page.m_bForAutoBracing = c.bForAuto;
        EXPECT_EQ(Run(page, [&](CKvDialogScript& s) {
                      EXPECT_EQ(aTypesOf(page.m_list), c.aTypes);
                      s.Cancel();
                  }),
                  IDCANCEL);
    }
}

TEST_F(BracingPageTest, TheRowsShowTheSettingsAndOnlyGeneratableTypesSwitchAuto)
{
    // The colour column prints the number itself: 1 + 2 * 256 + 3 * 65536 = 197121.
    settings().vSetColour(BRACE_RAFTER, RGB(1, 2, 3));
    settings().vSetThickness(BRACE_RAFTER, 3);
    CRPrefBracing page(&m_doc);
    EXPECT_EQ(Run(page, [&](CKvDialogScript& s) {
                  CRBracingList& list = page.m_list;
                  const int nRafter = list.nFindType(BRACE_RAFTER);
                  ASSERT_GE(nRafter, 0);
                  EXPECT_EQ(list.GetItemText(nRafter, 0), "Rafter");
                  EXPECT_EQ(list.GetItemText(nRafter, 1), "RD");
                  // The part after the comma is the thickness of 3 set above.
                  EXPECT_EQ(list.GetItemText(nRafter, 2), "6,3");
                  EXPECT_EQ(list.GetItemText(nRafter, 3), "197121");
                  EXPECT_EQ(list.GetItemText(nRafter, 4), "Yes");
                  EXPECT_EQ(list.GetItemText(nRafter, 5), "No");
                  // nFindType gives -1 for a type without a row; the strongback belongs to floor
                  // mode, which is off here.
                  EXPECT_EQ(list.nFindType(BRACE_STRONGBACK), -1);

                  // Under a UK code the strap noggin cannot be generated.
                  const int nNoggin = list.nFindType(BRACE_STRAP_NOGGIN);
                  vClickCell(list, nNoggin, CRBracingList::COL_AUTO);
                  EXPECT_EQ(list.GetItemText(nNoggin, 5), "No");
                  // The same row still lets its Visible switch change, so the refusal concerns
                  // Auto alone.
                  vClickCell(list, nNoggin, CRBracingList::COL_VISIBLE);
                  EXPECT_EQ(list.GetItemText(nNoggin, 4), "No");
                  vClickCell(list, nRafter, CRBracingList::COL_AUTO);
                  EXPECT_EQ(list.GetItemText(nRafter, 5), "Yes");
                  // A click outside the two switch columns must leave both as they were.
                  vClickCell(list, nRafter, CRBracingList::COL_LABEL);
                  EXPECT_EQ(list.GetItemText(nRafter, 5), "Yes");
                  s.Ok();
              }),
              IDOK);
    // Read after the sheet has closed, so these values come from the settings and not from the
    // list.
    EXPECT_TRUE(settings().bIsAuto(BRACE_RAFTER));
    EXPECT_FALSE(settings().bIsVisible(BRACE_STRAP_NOGGIN));
    EXPECT_FALSE(settings().bIsAuto(BRACE_STRAP_NOGGIN));
}

TEST_F(BracingPageTest, EveryColumnIsAtLeastItsOwnWidthAndShowsItsWholeTitle)
{
    struct SColumn
    {
        int nCol;
        const char* pszTitle;
        int nWidth;
    };
    // The widths are lower limits. A column may be wider when its title needs more room, hence the
    // second check in the loop.
    const SColumn aColumns[] = {
        { 0, "Type", 115 }, { 1, "Label", 70 }, { 2, "Line type", 85 },
        { 3, "Colour", 40 }, { 4, "Visible", 45 }, { 5, "Auto.", 45 },
    };
    CRPrefBracing page(&m_doc);
    EXPECT_EQ(Run(page, [&](CKvDialogScript& s) {
                  CRBracingList& list = page.m_list;
                  CClientDC dc(&list);
                  for (const SColumn& c : aColumns)
                  {
                      SCOPED_TRACE(c.pszTitle);
                      EXPECT_GE(list.GetColumnWidth(c.nCol), c.nWidth);
                      // Strictly greater: a column exactly as wide as its title text would fail.
                      EXPECT_GT(list.GetColumnWidth(c.nCol), dc.GetTextExtent(CString(c.pszTitle)).cx);
                  }
                  s.Cancel();
              }),
              IDCANCEL);
}

TEST_F(BracingPageTest, ItemDataSwitchesReadOnOnlyWhenTheirByteIsOne)
{
    CRPrefBracing page(&m_doc);
    Run(page, [&](CKvDialogScript& s) {
        CRBracingList& list = page.m_list;
        list.vSetItemData(0, BRACE_UPLIFT_STRAP, true, false);
        // The type sits above the low 16 bits, Auto in the second byte and Visible in the lowest:
        // 26 is 0x1A, so a visible row without Auto gives 0x1A0001.
        EXPECT_EQ(list.GetItemData(0), DWORD_PTR(0x1A0001));
        // Visible's byte is 3 and Auto's is 2. Both are non-zero but not 1, so both must read as
        // off.
        list.SetItemData(0, 0x1A0203);
        int nType = 0;
        // Both start as true, so the checks fail if the call leaves them untouched.
        bool bVisible = true, bAuto = true;
        list.vGetItemData(0, nType, bVisible, bAuto);
        EXPECT_EQ(nType, BRACE_UPLIFT_STRAP);
        EXPECT_FALSE(bVisible);
        EXPECT_FALSE(bAuto);
        s.Cancel();
    });
}

TEST_F(BracingPageTest, EditingRowZeroCarriesTheLongitudinalRowsAlongAndNoSelectionEditsNothing)
{
    CRPrefBracing page(&m_doc);
    EXPECT_EQ(Run(page, [&](CKvDialogScript& s) {
                  CRBracingList& list = page.m_list;
                  s.Click(CRPrefBracing::IDC_EDIT);
                  // The one dialog counted is the settings page itself.
                  EXPECT_TRUE(CKvTestDriver::DialogsShown().size() == 1) << "no row selected: no dialog";

                  const int nRow19 = list.nFindType(BRACE_LONGITUDINAL_RAFTER);
                  vSelect(list, nRow19);
                  // The answer is registered before the click because the row's dialog is modal
                  // and runs inside it.
                  CKvTestDriver::AnswerDialog(CRBracingProp::IDD, [](CKvDialogScript& d) {
                      EXPECT_EQ(d.GetText(CRBracingProp::IDC_LABEL), "R/L");
                      // A longitudinal row's colour and switches cannot be edited on their own;
                      // for the switches, the edit of row 0 below shows them being carried along.
                      EXPECT_FALSE(d.IsEnabled(CRBracingProp::IDC_COLOUR));
                      EXPECT_FALSE(d.IsEnabled(CRBracingProp::IDC_VISIBLE));
                      EXPECT_FALSE(d.IsEnabled(CRBracingProp::IDC_AUTO));
                      d.Cancel();
                  });
                  s.Click(CRPrefBracing::IDC_EDIT);
                  // Row 0 holds type 0, the first row of the standard mode list.
                  vSelect(list, 0);
                  CKvTestDriver::AnswerDialog(CRBracingProp::IDD, [](CKvDialogScript& d) {
                      EXPECT_EQ(d.GetText(CRBracingProp::IDC_LABEL), "LG");
                      EXPECT_TRUE(d.IsEnabled(CRBracingProp::IDC_COLOUR));
                      EXPECT_TRUE(d.IsEnabled(CRBracingProp::IDC_AUTO));
                      EXPECT_EQ(d.GetSelection(CRBracingProp::IDC_LINE_TYPE), 7);
                      d.SetText(CRBracingProp::IDC_LABEL, "XL");
                      d.Select(CRBracingProp::IDC_LINE_TYPE, 2);
                      // This selects by index, and index 4 stands for thickness 5; with line type
                      // 2 the cell then reads "2,5".
                      d.Select(CRBracingProp::IDC_THICKNESS, 4);
                      // Each click flips a switch from its present state: Visible goes from Yes to
                      // No, Auto from No to Yes.
                      d.Click(CRBracingProp::IDC_VISIBLE);
                      d.Click(CRBracingProp::IDC_AUTO);
                      d.Ok();
                  });
                  s.Click(CRPrefBracing::IDC_EDIT);
                  for (int nType : { 0, 19, 20 })
                  {
                      const int nRow = list.nFindType(nType);
                      EXPECT_EQ(list.GetItemText(nRow, 1), "XL") << nType;
                      EXPECT_EQ(list.GetItemText(nRow, 2), "2,5") << nType;
                      EXPECT_EQ(list.GetItemText(nRow, 4), "No") << nType;
                      EXPECT_EQ(list.GetItemText(nRow, 5), "Yes") << nType;
                  }
                  EXPECT_TRUE(list.m_bPaint);
                  s.Ok();
              }),
              IDOK);
    // The checks are spread over the three types, so a value stored for row 0 alone would not
    // pass.
    EXPECT_EQ(settings().strGetLabel(BRACE_LONGITUDINAL_CEILING), "XL");
    EXPECT_EQ(settings().nGetThickness(BRACE_LONGITUDINAL_RAFTER), 5);
    EXPECT_FALSE(settings().bIsVisible(BRACE_LONGITUDINAL_CEILING));
    EXPECT_TRUE(settings().bIsAuto(BRACE_LONGITUDINAL));
}

TEST_F(BracingPageTest, OkWritesTheSizesAndCancelKeepsThem)
{
    // Cancel runs first because both passes share one document: its checks need the starting
    // values, and so does the "25" that the OK pass expects to find.
    for (int nResult : { IDCANCEL, IDOK })
    {
        SCOPED_TRACE(nResult);
        CRPrefBracing page(&m_doc);
        EXPECT_EQ(Run(page, [&](CKvDialogScript& s) {
                      EXPECT_TRUE(s.IsVisible(1615));
                      EXPECT_FALSE(s.IsVisible(1002));
                      EXPECT_FALSE(s.IsVisible(2293));
                      EXPECT_EQ(s.GetText(1477), "25");
                      s.SetText(1477, "38");
                      s.SetText(1123, "89");
                      s.SetText(1478, "15");
                      s.SetText(1536, "2");
                      // One click turns the sarking switch on; the last check of the loop reads it
                      // back as m_bSarking.
                      s.Click(1615);
                      nResult == IDOK ? s.Ok() : s.Cancel();
                  }),
                  nResult);
        double dDepth = 0, dWidth = 0;
        settings().vGetTimberSize(dDepth, dWidth);
        EXPECT_EQ(dDepth, nResult == IDOK ? 38.0 : 25.0);
        EXPECT_EQ(dWidth, nResult == IDOK ? 89.0 : 100.0);
        EXPECT_EQ(settings().m_dWastage, nResult == IDOK ? 15.0 : 20.0);
        EXPECT_EQ(settings().nGetChordSpaces(), nResult == IDOK ? 2 : 1);
        EXPECT_EQ(settings().m_bSarking, nResult == IDOK);
    }
}

TEST_F(BracingPageTest, ABadNumberKeepsThePageOpen)
{
    CRPrefBracing page(&m_doc);
    EXPECT_EQ(Run(page, [&](CKvDialogScript& s) {
                  s.SetText(1536, "7");
                  // Registered before OK, as the message box is modal and would otherwise open
                  // without an answer.
                  CKvTestDriver::AnswerMessageBox("", IDOK);
                  s.Ok();
                  EXPECT_FALSE(s.IsEnded());
                  // The first field is made valid again, so the second refusal can only come from
                  // the text in 1474.
                  s.SetText(1536, "1");
                  s.SetText(1474, "long");
                  CKvTestDriver::AnswerMessageBox("", IDOK);
                  s.Ok();
                  EXPECT_FALSE(s.IsEnded());
                  s.Cancel();
              }),
              IDCANCEL);
    // The rejected text must not have reached the stored maximum length.
    EXPECT_EQ(settings().dGetMaxLength(), 4800.0);
}

TEST_F(BracingPageTest, FloorModeEditsTheAlternativeTimberAndAdaptsTheStrongback)
{
    // Floor mode must be on before the page is built and shown.
    m_doc.pGetCommon()->vSetInt(245, 1);
    m_doc.pGetCommon()->vSetInt(231, 0);
    CRPrefBracing page(&m_doc);
    EXPECT_EQ(Run(page, [&](CKvDialogScript& s) {
                  EXPECT_EQ(s.GetText(1272), "Restraint strap noggin");
                  EXPECT_FALSE(s.IsEnabled(1478));
                  EXPECT_FALSE(s.IsEnabled(1474));
                  EXPECT_TRUE(s.IsVisible(2293));
                  EXPECT_FALSE(s.IsVisible(1615));
                  // The same control showed 25 in standard mode; here it holds the alternative
                  // timber's depth.
                  EXPECT_EQ(s.GetText(1477), "47");
                  s.SetText(1477, "50");
                  // Typed in lower case on purpose: the stored grade is expected as "C16".
                  s.SetText(1321, "c16");
                  s.Click(2293);
                  s.Ok();
              }),
              IDOK);
    double dDepth = 0, dWidth = 0;
    settings().vGetTimberSizeAlt(dDepth, dWidth);
    EXPECT_EQ(dDepth, 50.0);
    // The ordinary timber size keeps its 25, so the edit went to the alternative size only.
    settings().vGetTimberSize(dDepth, dWidth);
    EXPECT_EQ(dDepth, 25.0);
    CString strGrade;
    // Overwrites both sizes, so the width checked below is the strongback's and not the timber's.
    settings().vGetStrongback(dDepth, dWidth, strGrade);
    EXPECT_EQ(strGrade, "C16");
    EXPECT_EQ(dWidth, 44.0) << "the adaptive size takes the grade's width";
    EXPECT_TRUE(settings().m_bAdaptive);
}

} // namespace
