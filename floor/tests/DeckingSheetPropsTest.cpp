// The decking sheet's own property sheet: the general page only for free
// sheets, a new sheet type's sizes, and the drawing style of several sheets.
#include "runtime/tests/DriverTestSupport.h"

#include "app/KapDoc.h"
#include "floor/DeckingComponentDlg.h"
#include "floor/RDeckingBoundary.h"
#include "floor/RDeckingComponent.h"
#include "floor/RDeckingInventory.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxPropSheet.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

namespace
{
// Drives the decking sheet property dialog through scripted answers and checks what OK writes back
// to the sheets. A script is registered under the id of the sheet's first page before the dialog
// opens, runs while DoModal is active, and ends it with Ok; the assertions after DoModal then look
// at the components. The fixture supplies a forced document and an inventory with a single board,
// so row 0 of the sheet type list is that board. Sheets are passed to the dialog by address and
// must outlive it.
const char* const pszBoardSheet = "{11111111-1111-1111-1111-111111111111}";

class DeckingSheetPropsTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        m_doc = std::make_unique<CKapDoc>();
        vSetForcedDoc(m_doc.get());
        pGetDeckingInventory()->vClear();
        pGetDeckingInventory()->bAddRecord(pszBoardSheet, "Board", 2400.0, 1200.0, 22.0, true, eInvSheet);
    }
    void TearDown() override
    {
        // Undone in reverse order: the forced document is unset before m_doc is destroyed, so the
        // global setting doesn't point at a deleted document.
        pGetDeckingInventory()->vClear();
        vSetForcedDoc(nullptr);
        m_doc.reset();
        RuntimeDriverTest::TearDown();
    }
    std::unique_ptr<CKapDoc> m_doc;
};

TEST_F(DeckingSheetPropsTest, AGeneratedSheetShowsOnlyItsDrawingOptions)
{
    CRDeckingBoundary area;
    CRDeckingComponent sheet;
    // An owner makes this a generated sheet, so the general page is left out and the drawing page
    // comes first. That is why the script is registered under the drawing page's IDD here.
    sheet.vSetOwner(&area);
    CRDeckingComponentDlg dlg;
    dlg.vAddComponent(&sheet);
    CKvTestDriver::AnswerDialog(CRDeckingComponentDrawingProp::IDD, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), CString("Decking Component"));
        EXPECT_FALSE(s.SelectTab(AFX_IDC_TAB_CONTROL, 1)) << "one page only";
        EXPECT_FALSE(s.Exists(CRDeckingGeneralComponentProp::IDC_SHEET_TYPE));
        s.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The link is cut while both objects still exist; the locals are destroyed in reverse order,
    // the sheet before its area.
    sheet.vSetOwner(nullptr);
}

TEST_F(DeckingSheetPropsTest, AnotherSheetTypeGivesAFreeSheetItsSizes)
{
    CRDeckingComponent sheet;
    // The sizes differ from the board's 2400 x 1200, so it shows whether a value comes from the
    // sheet or from the inventory.
    sheet.vSetWidth(1800.0);
    sheet.vSetLength(600.0);
    sheet.vBuildOutline();
    CRDeckingComponentDlg dlg;
    dlg.vAddComponent(&sheet);
    CKvTestDriver::AnswerDialog(CRDeckingGeneralComponentProp::IDD, [&](CKvDialogScript& s) {
        EXPECT_FALSE(s.IsEnabled(CRDeckingGeneralComponentProp::IDC_WIDTH)) << "sizes follow the type";
        EXPECT_DOUBLE_EQ(std::atof(s.GetText(CRDeckingGeneralComponentProp::IDC_WIDTH)), 1800.0);
        // A selection made before the list was opened fills nothing.
        ASSERT_TRUE(s.Select(CRDeckingGeneralComponentProp::IDC_SHEET_TYPE, 0));
        EXPECT_DOUBLE_EQ(std::atof(s.GetText(CRDeckingGeneralComponentProp::IDC_WIDTH)), 1800.0);
        auto* pCombo = static_cast<CComboBox*>(dlg.m_generalPage.GetDlgItem(CRDeckingGeneralComponentProp::IDC_SHEET_TYPE));
        // Opening and closing the list is what lets a selection count as the user's. The same row
        // 0 that left 1800 in place above now fills in 2400.
        pCombo->ShowDropDown(TRUE);
        pCombo->ShowDropDown(FALSE);
        ASSERT_TRUE(s.Select(CRDeckingGeneralComponentProp::IDC_SHEET_TYPE, 0));
        EXPECT_DOUBLE_EQ(std::atof(s.GetText(CRDeckingGeneralComponentProp::IDC_WIDTH)), 2400.0);
        s.SetText(CRDeckingGeneralComponentProp::IDC_ANGLE, "30");
        s.Ok();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // All three sizes come from the inventory record, while the angle comes from the typed text.
    EXPECT_DOUBLE_EQ(sheet.dGetWidth(), 2400.0);
    EXPECT_DOUBLE_EQ(sheet.dGetLength(), 1200.0);
    EXPECT_DOUBLE_EQ(sheet.dGetDepth(), 22.0);
    EXPECT_DOUBLE_EQ(sheet.dGetAngle(), 30.0);
    GUID board{};
    bStringToGuid(pszBoardSheet, board);
    EXPECT_TRUE(IsEqualGUID(sheet.m_guidSheetType, board));
    // Measures the longest side of the outline; the modulo joins the last point to the first so
    // the closing side counts too. Turning the sheet by 30 degrees doesn't change side lengths, so
    // a rebuilt outline gives 2400 and the old one would still give 1800.
    double dLongest = 0.0;
    for (INT_PTR i = 0; i < sheet.m_aPnts.GetSize(); ++i)
        dLongest = std::max(dLongest, sheet.m_aPnts[i].dDist(sheet.m_aPnts[(i + 1) % sheet.m_aPnts.GetSize()]));
    EXPECT_NEAR(dLongest, 2400.0, 1e-6) << "the outline was built again";
}

// The general page shows the last sheet's values; OK writes each edit that
// holds a value to every sheet and leaves a cleared edit's value as each
// sheet had it; with no sheet type chosen the types stay, and each sheet
// gets its mark anew from the project.
TEST_F(DeckingSheetPropsTest, TheGeneralPageWritesEachFilledEditToEverySheet)
{
    // The last argument is the angle. Every value the test follows differs between the sheets, so
    // it shows whose value the page displays and which sheets were written.
    CRDeckingComponent a(CGPoint(0.0, 0.0), 10.0), b(CGPoint(5000.0, 0.0), 20.0);
    a.vSetLevel(100.0);
    b.vSetLevel(200.0);
    a.vSetPitch(5.0);
    b.vSetPitch(6.0);
    a.m_strName = b.m_strName = "old";
    CRDeckingComponentDlg dlg;
    dlg.vAddComponent(&a);
    dlg.vAddComponent(&b);
    CKvTestDriver::AnswerDialog(CRDeckingGeneralComponentProp::IDD, [](CKvDialogScript& s) {
        EXPECT_DOUBLE_EQ(std::atof(s.GetText(CRDeckingGeneralComponentProp::IDC_ANGLE)), 20.0) << "the last sheet's";
        EXPECT_DOUBLE_EQ(std::atof(s.GetText(CRDeckingGeneralComponentProp::IDC_LEVEL)), 200.0);
        // Neither sheet has a type, so nothing is selected; -1 must be taken as no choice at OK,
        // or both sheets would get the board's type.
        EXPECT_EQ(s.GetSelection(CRDeckingGeneralComponentProp::IDC_SHEET_TYPE), -1) << "no type of the inventory";
        s.SetText(CRDeckingGeneralComponentProp::IDC_ANGLE, "");
        s.SetText(CRDeckingGeneralComponentProp::IDC_PITCH, "12");
        s.SetText(CRDeckingGeneralComponentProp::IDC_LEVEL, "300");
        s.Ok();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(a.dGetAngle(), 10.0) << "a cleared edit leaves each sheet's own";
    EXPECT_DOUBLE_EQ(b.dGetAngle(), 20.0);
    // Pitch was 5 and 6 and level 100 and 200, so equal values on both sheets can only come from
    // the edits.
    for (const CRDeckingComponent* p : {&a, &b})
    {
        EXPECT_DOUBLE_EQ(p->dGetPitch(), 12.0);
        EXPECT_DOUBLE_EQ(p->dGetLevel(), 300.0);
        EXPECT_TRUE(bIsNullGUID(p->m_guidSheetType));
        EXPECT_NE(p->m_strName, "old") << "the mark is made again";
        EXPECT_FALSE(p->m_strName.IsEmpty());
    }
}

TEST_F(DeckingSheetPropsTest, DifferingStylesStayEmptyAndNoFillingDisablesTheFillControls)
{
    CRDeckingComponent a, b;
    // The thickness differs and the fill type agrees, which gives one empty and one filled
    // selection on the same page.
    a.m_nThickness = 1;
    b.m_nThickness = 3;
    a.m_nFillType = b.m_nFillType = 0;
    CRDeckingComponentDlg dlg;
    dlg.vAddComponent(&a);
    dlg.vAddComponent(&b);
    CKvTestDriver::AnswerDialog(CRDeckingGeneralComponentProp::IDD, [](CKvDialogScript& s) {
        // For free sheets the drawing options are the second page, tab index 1.
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 1));
        EXPECT_EQ(s.GetSelection(CRPolygonStyleControls::IDC_BORDER_THICKNESS), -1);
        // The casts give the braced list a single element type, which the loop needs.
        for (int nId : {(int)CRPolygonStyleControls::IDC_FILL_COLOR, (int)CRPolygonStyleControls::IDC_SNAP,
                        (int)CRPolygonStyleControls::IDC_FILL_LINE_TYPE, (int)CRPolygonStyleControls::IDC_FILL_THICKNESS,
                        (int)CRDeckingComponentDrawingProp::IDC_SPACING})
            EXPECT_FALSE(s.IsEnabled(nId)) << nId;
        ASSERT_TRUE(s.Select(CRPolygonStyleControls::IDC_FILL_TYPE, 1));
        EXPECT_TRUE(s.IsEnabled(CRPolygonStyleControls::IDC_SNAP)) << "any filling enables them";
        s.Ok();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The empty thickness selection was not touched, so OK keeps 1 and 3; the chosen fill type 1
    // goes to both sheets.
    EXPECT_EQ(a.m_nThickness, 1);
    EXPECT_EQ(b.m_nThickness, 3);
    EXPECT_EQ(a.m_nFillType, 1);
    EXPECT_EQ(b.m_nFillType, 1);
}
TEST_F(DeckingSheetPropsTest, OkOnAFreeSheetUpdatesTheModelSoItsUnsupportedEdgesAreFound)
{
    // Made on the heap because the document's array holds the pointer; the test hands that array
    // to vDeleteAll at the end.
    auto* pSheet = new CRDeckingComponent(CGPoint(0.0, 0.0, 0.0), 0.0);
    m_doc->vAddDeckingComponent(pSheet);
    // Left from before the edit: with nothing in the project to rest on, the
    // model update finds no edge.
    pSheet->m_arUnsupportedEdges.Add(1);
    CKvTestDriver::AnswerDialog(CRDeckingGeneralComponentProp::IDD, [](CKvDialogScript& s) { s.Ok(); });
    // Here the sheet opens its own dialog instead of a test building one. The script changes
    // nothing, so a plain OK is enough to return 1 and trigger the update.
    EXPECT_EQ(pSheet->bEditProperties(nullptr), 1);
    EXPECT_EQ(pSheet->m_arUnsupportedEdges.GetSize(), 0);
    CKapDoc::vDeleteAll(*m_doc->pGetDeckingComponentAr());
}
} // namespace
