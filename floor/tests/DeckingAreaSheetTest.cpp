// The decking boundary sheet on one or several decking areas: common values,
// the sheet type's sizes, the stagger, the size question, the ancillary
// units and pages that were never opened.
#include "runtime/tests/DriverTestSupport.h"

#include "app/KapDoc.h"
#include "floor/DeckingBoundaryDlg.h"
#include "floor/RDeckingBoundary.h"
#include "floor/RDeckingComponent.h"
#include "floor/RDeckingInventory.h"
#include "platform/afx/ui/AfxPropSheet.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace
{
// The tests rely on the order of these keys: the type list puts its items in key order, so the
// board is item 0 and the plank item 1.
const char* const pszBoard = "{11111111-1111-1111-1111-111111111111}";
const char* const pszPlank = "{22222222-2222-2222-2222-222222222222}";
const char* const pszGlue = "{33333333-3333-3333-3333-333333333333}";

// The sheet under test works on raw area pointers and on a document found through a global
// setting, so the fixture owns both and keeps them alive for as long as a dialog can run.
class DeckingAreaSheetTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes up first, then the document is made and announced. The inventory
        // is reached through a free function and not held here, so it is emptied before the three
        // known records go in.
        RuntimeDriverTest::SetUp();
        m_doc = std::make_unique<CKapDoc>();
        vSetForcedDoc(m_doc.get());
        CRDeckingInventory* pInventory = pGetDeckingInventory();
        pInventory->vClear();
        // The tests read the numbers back as width, length and depth: the board shows a width of
        // 2400 and a depth of 22, the plank a width of 1800 and a length of 600.
        pInventory->bAddRecord(pszBoard, "Board", 2400.0, 1200.0, 22.0, true, eInvSheet);
        pInventory->bAddRecord(pszPlank, "Plank", 1800.0, 600.0, 18.0, true, eInvSheet);
        pInventory->bAddRecord(pszGlue, "Glue", 0.0, 0.0, 0.0, true, eInvGlue);
    }
    void TearDown() override
    {
        // This undoes SetUp from the end. The forced document pointer is set to null before m_doc
        // is reset, otherwise it would point at a deleted document for a moment.
        pGetDeckingInventory()->vClear();
        vSetForcedDoc(nullptr);
        m_doc.reset();
        RuntimeDriverTest::TearDown();
    }
    // Makes an area that m_areas owns and returns a plain pointer to it. The pointer survives
    // later calls, because the vector moves its unique_ptrs and not the areas, but it dangles
    // after m_areas.clear(). With no type given, the area keeps the type its constructor set.
    CRDeckingBoundary* pArea(const char* pszType = nullptr)
    {
        m_areas.push_back(std::make_unique<CRDeckingBoundary>());
        CRDeckingBoundary* p = m_areas.back().get();
        if (pszType != nullptr)
            bStringToGuid(pszType, p->m_guidSheetType);
        return p;
    }
    // Runs one dialog over the areas in the order they were made, so m_areas[0] is the first one
    // added. A new sheet object is built for each run; what carries over from one run to the next
    // is what OK wrote into the areas.
    INT_PTR nRun(std::function<void(CKvDialogScript&)> fn)
    {
        CRDeckingBoundaryDlg sheet("Decking");
        for (auto& p : m_areas)
            sheet.vAddBoundary(p.get());
        // The script is registered before DoModal, because that call does not return until the
        // dialog has ended. It is keyed by the component page's id, the page shown first.
        CKvTestDriver::AnswerDialog(CRDeckingComponentProp::IDD, fn);
        return sheet.DoModal();
    }
    // atof gives 0.0 for an empty edit, so a test that must tell an empty edit from a zero checks
    // the text itself.
    static double dNumber(CKvDialogScript& s, int nId) { return std::atof(s.GetText(nId)); }

    std::unique_ptr<CKapDoc> m_doc;
    std::vector<std::unique_ptr<CRDeckingBoundary>> m_areas;
};

TEST_F(DeckingAreaSheetTest, SizesWithinATenthShowAsOneValueAndEmptyEditsWriteNothing)
{
    // The second width differs from 1200 by 0.05 in one case and by 0.2 in the other, one on each
    // side of the tenth.
    const struct
    {
        double dSecond;
        bool bShown;
    } aCases[] = {{1200.05, true}, {1200.2, false}};
    for (const auto& c : aCases)
    {
        m_areas.clear();
        pArea()->m_dSheetWidth = 1200.0;
        pArea()->m_dSheetWidth = c.dSecond;
        ASSERT_EQ(nRun([&](CKvDialogScript& s) {
                      EXPECT_EQ(s.GetSelection(CRDeckingComponentProp::IDC_SHEET_TYPE), -1);
                      EXPECT_EQ(s.GetText(CRDeckingComponentProp::IDC_WIDTH).IsEmpty(), !c.bShown) << c.dSecond;
                      // The edit shows the first area's 1200.0 and not the second's 1200.05. An
                      // empty edit would read as 0.0 here, hence the condition.
                      if (c.bShown)
                          EXPECT_DOUBLE_EQ(dNumber(s, CRDeckingComponentProp::IDC_WIDTH), 1200.0);
                      s.Ok();
                  }),
                  IDOK);
        // With 1200.05 the shown 1200 is written to both areas on OK, so the second one loses its
        // 0.05. With 1200.2 the edit is empty and the second area keeps its own width.
        EXPECT_DOUBLE_EQ(m_areas[1]->m_dSheetWidth, c.bShown ? 1200.0 : 1200.2)
            << "a shown value is written back, an empty edit leaves the widths";
        EXPECT_DOUBLE_EQ(m_areas[0]->m_dSheetWidth, 1200.0);
    }
}

TEST_F(DeckingAreaSheetTest, TheSheetTypesSizesWinAndDifferentTypesMustBeChosenFirst)
{
    CRDeckingBoundary* p = pArea(pszBoard);
    // The area's own width is made to disagree with its board type, 1800 against 2400, so the
    // dialog has to pick one. It shows the type's 2400, and OK stores that in the area.
    p->m_dSheetWidth = 1800.0;
    ASSERT_EQ(nRun([&](CKvDialogScript& s) {
                  EXPECT_DOUBLE_EQ(dNumber(s, CRDeckingComponentProp::IDC_WIDTH), 2400.0);
                  EXPECT_DOUBLE_EQ(dNumber(s, CRDeckingComponentProp::IDC_DEPTH), 22.0);
                  EXPECT_FALSE(s.IsEnabled(CRDeckingComponentProp::IDC_DEPTH));
                  s.Ok();
              }),
              IDOK);
    EXPECT_DOUBLE_EQ(p->m_dSheetWidth, 2400.0);

    // The first area is still a board from the run above. With a plank beside it the two types
    // differ, so no type is selected and the size edits stay disabled until one is chosen.
    pArea(pszPlank);
    ASSERT_EQ(nRun([&](CKvDialogScript& s) {
                  EXPECT_EQ(s.GetSelection(CRDeckingComponentProp::IDC_SHEET_TYPE), -1);
                  EXPECT_FALSE(s.IsEnabled(CRDeckingComponentProp::IDC_WIDTH));
                  EXPECT_FALSE(s.IsEnabled(CRDeckingComponentProp::IDC_LENGTH));
                  // Item 1 is the plank. Choosing it enables the edits and fills in its sizes
                  // within the same script, so they can be read before OK.
                  ASSERT_TRUE(s.Select(CRDeckingComponentProp::IDC_SHEET_TYPE, 1)) << "the items in key order";
                  EXPECT_TRUE(s.IsEnabled(CRDeckingComponentProp::IDC_WIDTH));
                  EXPECT_DOUBLE_EQ(dNumber(s, CRDeckingComponentProp::IDC_LENGTH), 600.0);
                  s.Ok();
              }),
              IDOK);
    GUID plank{};
    bStringToGuid(pszPlank, plank);
    // Both areas must end as planks 1800 wide, including the first, which went in as a board 2400
    // wide.
    for (auto& pEdited : m_areas)
    {
        EXPECT_TRUE(IsEqualGUID(pEdited->m_guidSheetType, plank));
        EXPECT_DOUBLE_EQ(pEdited->m_dSheetWidth, 1800.0);
    }
}

TEST_F(DeckingAreaSheetTest, HalfSheetStaggerFollowsTheWidth)
{
    // The half-sheet stagger starts off, so the stagger size can be edited at first and the click
    // below turns the option on.
    pArea(pszBoard)->m_bHalfSheetStagger = 0;
    ASSERT_EQ(nRun([&](CKvDialogScript& s) {
                  EXPECT_TRUE(s.IsEnabled(CRDeckingComponentProp::IDC_STAGGER_SIZE));
                  s.Click(CRDeckingComponentProp::IDC_STAGGER);
                  // The width is typed after the click, so the stagger has to follow a later
                  // change: half of 2000 is 1000. Half of the board's own 2400 would be 1200,
                  // which tells the two apart.
                  s.SetText(CRDeckingComponentProp::IDC_WIDTH, "2000");
                  EXPECT_FALSE(s.IsEnabled(CRDeckingComponentProp::IDC_STAGGER_SIZE));
                  EXPECT_DOUBLE_EQ(dNumber(s, CRDeckingComponentProp::IDC_STAGGER_SIZE), 1000.0);
                  s.Ok();
              }),
              IDOK);
    EXPECT_EQ(m_areas[0]->m_bHalfSheetStagger, 1);
    EXPECT_DOUBLE_EQ(m_areas[0]->m_dStaggerSize, 1000.0);
}

// A width above the sheet type's, or none at all, is questioned; No keeps
// the sheet open, Yes puts the type's width in.
TEST_F(DeckingAreaSheetTest, ASheetLargerThanItsTypeIsQuestioned)
{
    // 3000 lies above the board's 2400 and the empty text stands for no width. Both rounds must
    // end with 2400 stored.
    for (const char* pszTyped : {"3000", ""})
    {
        SCOPED_TRACE(pszTyped);
        m_areas.clear();
        pArea(pszBoard);
        ASSERT_EQ(nRun([&](CKvDialogScript& s) {
                      s.SetText(CRDeckingComponentProp::IDC_WIDTH, pszTyped);
                      // The answer is queued before Ok, because the question comes up inside that
                      // call. The same holds for the second answer below.
                      CKvTestDriver::AnswerMessageBox("Sheet width must be less or equal to 2400.0mm", IDNO);
                      s.Ok();
                      // The refused OK leaves the dialog running, so the same script can go on and
                      // press OK again.
                      EXPECT_FALSE(s.IsEnded()) << "No keeps the sheet open";
                      CKvTestDriver::AnswerMessageBox("Reset width?", IDYES);
                      s.Ok();
                  }),
                  IDOK);
        EXPECT_DOUBLE_EQ(m_areas[0]->m_dSheetWidth, 2400.0);
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        // SetUp runs once per test and not once per round, so the driver is reset here before the
        // next typed value.
        CKvTestDriver::Reset();
    }
}

TEST_F(DeckingAreaSheetTest, GlueShowsSheetsPerTubeAndStoresTubesPerSheet)
{
    const struct
    {
        // The edit shows the reciprocal of what is stored: 4 sheets to a tube is 1 / 4 = 0.25
        // tubes to a sheet. A typed 0 has no reciprocal and is stored as 0.
        const char* pszTyped;
        double dStored;
    } aCases[] = {{"4", 0.25}, {"0", 0.0}};
    for (const auto& c : aCases)
    {
        m_areas.clear();
        // A stored 0.2 tubes per sheet must appear as 1 / 0.2 = 5 sheets per tube.
        pArea()->m_Ancillaries.vSetQuantity(1, 0.2);
        ASSERT_EQ(nRun([&](CKvDialogScript& s) {
                      // The ancillaries page is chosen before its controls are read or typed into;
                      // the script starts on the component page.
                      ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 2));
                      EXPECT_EQ(s.GetText(1001), CString("5"));
                      EXPECT_EQ(s.GetText(1194), CString("sheets / tube"));
                      EXPECT_EQ(s.GetText(1193), CString("no / sheet"));
                      EXPECT_FALSE(s.IsVisible(2168));
                      s.SetText(1001, c.pszTyped);
                      s.Ok();
                  }),
                  IDOK);
        EXPECT_DOUBLE_EQ(m_areas[0]->m_Ancillaries.dGetQuantity(1), c.dStored) << c.pszTyped;
    }
}

TEST_F(DeckingAreaSheetTest, APageNeverOpenedWritesNothing)
{
    CRDeckingBoundary* a = pArea();
    CRDeckingBoundary* b = pArea();
    a->m_ptSettingOut = CGPoint(100, 200);
    b->m_ptSettingOut = CGPoint(700, 900);
    b->m_bShowSettingOut = 0;
    // The general page, which holds the setting-out point, is not opened in this run. OK therefore
    // leaves the second area at (700, 900), although the first area has a different point.
    ASSERT_EQ(nRun([](CKvDialogScript& s) { s.Ok(); }), IDOK);
    EXPECT_TRUE(b->m_ptSettingOut.bNear2D(CGPoint(700, 900)));

    ASSERT_EQ(nRun([](CKvDialogScript& s) {
                  ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 1));
                  // The second area's flag is 0 and the first keeps its default, so the two
                  // disagree and the box takes its third state.
                  EXPECT_EQ(s.GetCheck(CRDeckingBoundaryGeneralProp::IDC_SHOW_SETTING_OUT), (UINT)BST_INDETERMINATE);
                  s.Ok();
              }),
              IDOK);
    EXPECT_TRUE(b->m_ptSettingOut.bNear2D(CGPoint(100, 200))) << "the reference area's point goes to every area";
    EXPECT_EQ(b->m_bShowSettingOut, 0) << "an undecided box changes nothing";

    // The typed rotation is dropped on Cancel, so the first area stays at 0.
    ASSERT_EQ(nRun([](CKvDialogScript& s) {
                  s.SetText(CRDeckingComponentProp::IDC_ROTATION, "45");
                  s.Cancel();
              }),
              IDCANCEL);
    EXPECT_DOUBLE_EQ(a->m_dRotation, 0.0);
}
TEST_F(DeckingAreaSheetTest, LineStylesGoToTheSheetStyleAndEverySheetButAnEmptyListLeavesItsValue)
{
    CRDeckingBoundary* a = pArea();
    std::vector<std::unique_ptr<CRDeckingComponent>> aSheets;
    for (WORD nThickness : {1, 4})
    {
        // aSheets owns the components, while the area's list holds plain pointers to them.
        aSheets.push_back(std::make_unique<CRDeckingComponent>());
        aSheets.back()->m_nThickness = nThickness;
        a->m_arComponents.Add(aSheets.back().get());
    }
    // An emptied place in the sheet list is passed over.
    a->m_arComponents.Add(nullptr);
    // The style's border is 5 and the sheets have 1 and 4, so the border list has no common value
    // to select. OK with nothing selected leaves all three numbers as they are.
    a->m_SheetStyle.m_nThickness = 5;
    ASSERT_EQ(nRun([](CKvDialogScript& s) {
                  EXPECT_EQ(s.GetSelection(CRPolygonStyleControls::IDC_BORDER_THICKNESS), -1)
                      << "the sheets differ in their border thickness";
                  EXPECT_GE(s.GetSelection(CRPolygonStyleControls::IDC_FILL_THICKNESS), 0);
                  // The thickest line, stored as code 5.
                  EXPECT_TRUE(s.Select(CRPolygonStyleControls::IDC_FILL_THICKNESS, 4));
                  s.Ok();
              }),
              IDOK);
    EXPECT_EQ(a->m_SheetStyle.nGetBorderThickness(), 5);
    EXPECT_EQ(aSheets[0]->nGetBorderThickness(), 1);
    EXPECT_EQ(aSheets[1]->nGetBorderThickness(), 4);
    // The style and the sheets have different classes, and an initializer list needs one element
    // type, so each address is cast to the common base.
    for (const CRPolygon* p : {(const CRPolygon*)&a->m_SheetStyle, (const CRPolygon*)aSheets[0].get(),
                               (const CRPolygon*)aSheets[1].get()})
        EXPECT_EQ(p->nGetFillThickness(), 5) << "the chosen value reaches the style and every sheet";
    // The sheets die with this function but the area lives on in the fixture, so its pointers to
    // them are taken out first.
    a->m_arComponents.RemoveAll();
}

TEST_F(DeckingAreaSheetTest, ABoundaryIsListedOnEveryPageAndANullOneOnNone)
{
    CRDeckingBoundaryDlg sheet("Decking");
    CRDeckingBoundary* a = pArea();
    sheet.vAddBoundary(nullptr);
    EXPECT_TRUE(sheet.m_areaPage.m_aBoundaries.empty());
    EXPECT_TRUE(sheet.m_componentPage.m_aBoundaries.empty());
    EXPECT_TRUE(sheet.m_ancillariesPage.m_aBoundaries.empty());
    sheet.vAddBoundary(a);
    // Adding the same area twice lists it twice, so a caller that wants each area once has to see
    // to that itself.
    sheet.vAddBoundary(a);
    for (const auto* pList : {&sheet.m_areaPage.m_aBoundaries, &sheet.m_componentPage.m_aBoundaries,
                              &sheet.m_ancillariesPage.m_aBoundaries})
        EXPECT_EQ(*pList, (std::vector<CRDeckingBoundary*>{a, a})) << "nothing is checked against the lists";
}
} // namespace

TEST_F(DeckingAreaSheetTest, TheBorderColourBoxEnablesTheColourButtonWhileItIsTicked)
{
    // The laid sheets' border colour on the first page, the area's own on
    // the second.
    for (bool bUse : {false, true})
        for (int nTab : {0, 1})
        {
            m_areas.clear();
            CRDeckingBoundary* p = pArea();
            CRDeckingComponent sheet;
            // The sheet is a local object and the area only points at it. The RemoveAll at the end
            // of the round takes the pointer out before the sheet goes out of scope.
            p->m_arComponents.Add(&sheet);
            sheet.pGetColor2()->vSetUse(bUse);
            p->pGetColor2()->vSetUse(bUse);
            // Both flags start with the opposite of the value expected below, so the checks fail
            // if the script did not get as far as setting them.
            bool bEnabledFirst = !bUse, bEnabledAfterClick = bUse;
            ASSERT_EQ(nRun([&](CKvDialogScript& s) {
                          ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nTab));
                          bEnabledFirst = s.IsEnabled(CRDeckingBoundaryGeneralProp::IDC_BORDER_COLOUR);
                          s.Click(CRDeckingBoundaryGeneralProp::IDC_BORDER_COLOUR_CHECK);
                          bEnabledAfterClick = s.IsEnabled(CRDeckingBoundaryGeneralProp::IDC_BORDER_COLOUR);
                          s.Ok();
                      }),
                      IDOK);
            EXPECT_EQ(bEnabledFirst, bUse) << "tab " << nTab;
            EXPECT_EQ(bEnabledAfterClick, !bUse) << "tab " << nTab;
            // The click must change the one colour that belongs to the open page. Starting from
            // false, tab 0 turns the sheet's flag true and leaves the area's false; tab 1 does the
            // reverse.
            EXPECT_EQ(sheet.pGetColor2()->bUse, nTab == 0 ? !bUse : bUse) << "tab " << nTab;
            EXPECT_EQ(p->pGetColor2()->bUse, nTab == 1 ? !bUse : bUse) << "tab " << nTab;
            p->m_arComponents.RemoveAll();
        }
}
