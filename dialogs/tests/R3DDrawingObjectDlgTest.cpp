// The 3D drawing object's property sheet on its real templates: common
// values shown, differing ones empty, OK writing only what holds a value,
// Cancel writing nothing, and the template pages of the preferences.
#include "ControlTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/KapDoc.h"
#include "core/R3DDrawingObject.h"
#include "core/R3DDrawingObjectDlg.h"
#include "core/RSelAr.h"
#include "drawing/RUserLineType.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinCtrl.h"
#include "truss/Truss.h"
#include "trussdata/RChord.h"

namespace
{
// Reads the sheet's templates from the source tree. A file that cannot be opened leaves the stream
// empty, so the result is an empty string, which SetUp rejects before any dialog is built from it.
std::string str3DObjectTemplates()
{
    // Without KV_SOURCE_DIR the path starts at the current directory, so the tests then have to
    // run from the source root.
    const char* pszRoot = std::getenv("KV_SOURCE_DIR");
    std::ifstream in(std::string(pszRoot ? pszRoot : ".") + "/resources/dialogs/obj3d.kvr");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Holds two objects that start out alike except for their marks. A test adds its own differences
// first and then opens the sheet on both through nEdit.
class Obj3DSheetTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        // Being static, the text is read once, by the first test that runs, and shared by the
        // later ones.
        static const std::string s_strScript = str3DObjectTemplates();
        ASSERT_FALSE(s_strScript.empty());
        UseScript("obj3d", s_strScript.c_str());
        m_doc.pGetLineTypeAr()->vAddStandardTypes();
        // The forced document is a member of this fixture, so TearDown has to take it back before
        // the fixture is destroyed.
        vSetForcedDoc(&m_doc);
        for (auto* p : {&a, &b})
        {
            p->m_StartPnt = CGPoint(0, 0, 1000.0);
            p->m_EndPnt = CGPoint(2000, 0, 1000.0);
            // The footprint takes no arguments and works from the object itself, so it is updated
            // after both end points are set.
            p->vUpdateFootprint();
        }
        a.m_strMark = "A1";
        b.m_strMark = "B7";
    }
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        ControlScriptTest::TearDown();
    }
    // The answer is registered before the sheet opens, because bEditProperties returns only once
    // the script has closed it. The result is true after OK and false after Cancel. Object a is
    // added first, which makes its values the ones b is compared with.
    int nEdit(std::function<void(CKvDialogScript&)> fn)
    {
        CKvTestDriver::AnswerDialog(3113, std::move(fn));
        CRSelAr sel;
        sel.Add(&a);
        sel.Add(&b);
        return a.bEditProperties(&sel);
    }
    // Looks on the active page alone, so a test must bring up the right page before it asks for an
    // item there.
    static CWnd* pActiveItem(CKvDialogScript& s, int nId)
    {
        auto* pSheet = static_cast<CPropertySheet*>(s.GetDialog());
        return pSheet->GetActivePage()->GetDlgItem(nId);
    }
    // The script reads check states of the sheet's own items; the pages hold them.
    static UINT nCheck(CKvDialogScript& s, int nId)
    {
        CWnd* pItem = pActiveItem(s, nId);
        // 99 is no button state, so a missing item fails the comparison instead of passing for an
        // unticked box.
        return pItem != nullptr ? (UINT)pItem->SendMessage(BM_GETCHECK) : 99u;
    }
    CKapDoc m_doc;
    CR3DDrawingObject a, b;
};
} // namespace

TEST_F(Obj3DSheetTest, GeometryShowsWhatAllShareAndOkWritesOnlyFilledFields)
{
    // The start heights are 0.05 apart, inside the tolerance of 0.1, so they count as common and
    // the first object's 1000.04 is shown.
    a.m_StartPnt.z = 1000.04;
    b.m_StartPnt.z = 1000.09;
    // The end heights are now 1000 and 1300, too far apart to be shown as one value.
    b.m_EndPnt.z = 1300.0;
    b.m_dWidth = 250.0;
    EXPECT_TRUE(nEdit([&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(1126), "") << "marks differ";
        EXPECT_EQ(s.GetSelection(1167), 1);
        EXPECT_EQ(s.GetSelection(1169), 0);
        EXPECT_EQ(s.GetText(1179), "1000.040000") << "within 0.1 of the first";
        EXPECT_EQ(s.GetText(1130), "") << "end heights differ";
        // The horizontal box compares the two height fields as shown: "1000.040000" against an
        // empty field is not equal, so it starts unticked.
        EXPECT_EQ(nCheck(s, 1036), (UINT)BST_UNCHECKED);
        EXPECT_EQ(s.GetText(2155), "") << "widths differ";
        EXPECT_EQ(nCheck(s, 2153), (UINT)BST_CHECKED);
        EXPECT_FALSE(s.IsEnabled(1406)) << "radius of a rectangle";
        EXPECT_EQ(nCheck(s, 2158), (UINT)BST_CHECKED) << "reference 1";
        EXPECT_TRUE(s.IsEnabled(2157));
        s.SetText(2156, "0.5");
        s.SetText(1091, "4.5");
        s.Ok();
    }));
    // The mark field was left empty, and an empty field is not written, so both objects keep their
    // own marks. The widths below hold for the same reason.
    EXPECT_EQ(a.m_strMark, "A1");
    EXPECT_EQ(b.m_strMark, "B7");
    EXPECT_DOUBLE_EQ(a.m_dWidth, 100.0);
    EXPECT_DOUBLE_EQ(b.m_dWidth, 250.0);
    EXPECT_DOUBLE_EQ(a.m_dHeight, 1.0) << "sizes below 1 are written as 1";
    EXPECT_DOUBLE_EQ(b.m_dHeight, 1.0);
    EXPECT_DOUBLE_EQ(a.m_dTextHeight, 4.5);
    EXPECT_DOUBLE_EQ(b.m_dTextHeight, 4.5);
    EXPECT_DOUBLE_EQ(b.m_EndPnt.z, 1300.0);
    // b had 1000.09 and takes 1000.04 although nobody typed in the field: a filled field is
    // written to both objects, even if it only shows the first one's value.
    EXPECT_NEAR(b.m_StartPnt.z, 1000.04, 1e-9) << "the shown common height is written to all";
}

TEST_F(Obj3DSheetTest, HeightsShownAlikeTickHorizontalAndUprightObjectsLockTheReference)
{
    // Here the start heights are 0.2 apart, beyond the 0.1 that still counts as equal, so the
    // field stays empty.
    a.m_StartPnt.z = 1000.0;
    b.m_StartPnt.z = 1000.2;
    for (auto* p : {&a, &b})
    {
        // Each end point gets the x and y of its start, so the objects stand upright, the case in
        // which the reference choices are disabled.
        p->m_EndPnt = CGPoint(p->m_StartPnt.x, p->m_StartPnt.y, p->m_StartPnt.z + 2500.0);
        // Both end heights are measured from a's start: 3500 for a and 3600 for b. They differ
        // too, so both height fields are empty.
        p->m_EndPnt.z = a.m_StartPnt.z + (p == &a ? 2500.0 : 2600.0);
    }
    EXPECT_TRUE(nEdit([&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(1179), "");
        EXPECT_EQ(s.GetText(1130), "");
        EXPECT_EQ(nCheck(s, 1036), (UINT)BST_CHECKED) << "both empty count as equal";
        EXPECT_FALSE(s.IsEnabled(1130));
        for (int nId = 2157; nId <= 2165; ++nId)
            EXPECT_FALSE(s.IsEnabled(nId)) << nId;
        // Unticking frees the end height. Ticking again ties it to the start height, which the
        // next entry relies on.
        s.Click(1036);
        EXPECT_TRUE(s.IsEnabled(1130));
        s.Click(1036);
        s.SetText(1179, "500");
        EXPECT_EQ(s.GetText(1130), "500") << "the end height follows while horizontal";
        // Choosing the other profile swaps the fields in use: the radius opens and the width
        // closes. It is stored as profile 1.
        s.Click(2154);
        EXPECT_TRUE(s.IsEnabled(1406));
        EXPECT_FALSE(s.IsEnabled(2155));
        s.Ok();
    }));
    for (auto* p : {&a, &b})
    {
        EXPECT_DOUBLE_EQ(p->m_StartPnt.z, 500.0);
        // The end height was never typed, yet it is written as 500, because the field followed the
        // start height.
        EXPECT_DOUBLE_EQ(p->m_EndPnt.z, 500.0);
        EXPECT_EQ(p->m_nProfile, 1);
    }
}

TEST_F(Obj3DSheetTest, StyleLeavesWhatDiffersUntilTouched)
{
    // Transparency, fill and border colour differ between the two, while the 3D colour set below
    // is shared, so one pass covers both cases.
    a.m_nTransparency = 20;
    b.m_nTransparency = 60;
    a.m_crFill = RGB(1, 2, 3);
    b.m_crFill = RGB(4, 5, 6);
    a.m_BorderColor.vSet(RGB(10, 0, 0));
    b.m_BorderColor.vSet(RGB(0, 10, 0));
    a.m_crColor3D = b.m_crColor3D = RGB(7, 8, 9);
    EXPECT_TRUE(nEdit([&](CKvDialogScript& s) {
        // The style items sit on the second page, and pActiveItem finds them only while that page
        // is active.
        static_cast<CPropertySheet*>(s.GetDialog())->SetActivePage(1);
        EXPECT_EQ(s.GetSelection(2087), 9);
        EXPECT_TRUE(s.IsEnabled(2091)) << "a line filling";
        auto* pSlider = pActiveItem(s, 1977);
        ASSERT_NE(pSlider, nullptr);
        // A slider always has some position, so the missing thumb is what stands for "no common
        // value" here. OK then leaves 20 and 60 alone.
        EXPECT_NE(GetWindowLong(pSlider->GetSafeHwnd(), GWL_STYLE) & TBS_NOTHUMB, 0) << "no common transparency";
        EXPECT_EQ(nCheck(s, 1796), (UINT)BST_UNCHECKED);
        s.Click(1796);
        EXPECT_EQ(nCheck(s, 1796), (UINT)BST_CHECKED);
        s.SetText(1321, "250");
        s.Ok();
    }));
    EXPECT_EQ(a.m_nTransparency, 20);
    EXPECT_EQ(b.m_nTransparency, 60);
    EXPECT_EQ(a.m_crFill, RGB(1, 2, 3));
    EXPECT_EQ(b.m_crFill, RGB(4, 5, 6));
    EXPECT_TRUE(a.m_BorderColor.bUse);
    EXPECT_TRUE(b.m_BorderColor.bUse);
    EXPECT_EQ(a.m_BorderColor.crColor, RGB(10, 0, 0)) << "ticked without a colour keeps each colour";
    EXPECT_EQ(b.m_BorderColor.crColor, RGB(0, 10, 0));
    EXPECT_EQ(a.m_crColor3D, RGB(7, 8, 9));
    EXPECT_DOUBLE_EQ(a.dGetFillSpacing(), 250.0);
    EXPECT_DOUBLE_EQ(b.dGetFillSpacing(), 250.0);
}

// The script fills a mark, a width and a start x, one of them negative, and then cancels. None of
// them may reach the objects.
TEST_F(Obj3DSheetTest, CancelChangesNothing)
{
    EXPECT_FALSE(nEdit([&](CKvDialogScript& s) {
        s.SetText(1126, "Z9");
        s.SetText(2155, "777");
        s.SetText(1128, "-50");
        s.Cancel();
    }));
    EXPECT_EQ(a.m_strMark, "A1");
    EXPECT_DOUBLE_EQ(a.m_dWidth, 100.0);
    EXPECT_DOUBLE_EQ(b.m_StartPnt.x, 0.0);
}

TEST_F(Obj3DSheetTest, TemplatePagesHideTheEndPointsAndTakeTheirOwnCaptions)
{
    // The pages take this single object instead of a list, which makes them template pages. Both
    // edit the same object, so it has to outlive the sheet.
    CR3DDrawingObject templ;
    CR3DDrawingObjectGeomPage geom(&templ);
    CR3DDrawingObjectStylePage style(&templ);
    CPropertySheet sheet("Drawing preferences");
    sheet.AddPage(&geom);
    sheet.AddPage(&style);
    CKvTestDriver::AnswerDialog(3113, [&](CKvDialogScript& s) {
        // A template has no place in the drawing, so the coordinate fields and the horizontal box
        // that goes with them are hidden.
        for (int nId : {1128, 1129, 1179, 1006, 1009, 1130, 1036})
            EXPECT_FALSE(s.IsVisible(nId)) << nId;
        EXPECT_EQ(s.GetText(1126), "A%");
        s.SetText(1126, "K%");
        s.Ok();
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(geom.m_bTemplate);
    EXPECT_EQ(templ.m_strMark, "K%");
}

TEST_F(Obj3DSheetTest, AMissingEntryInTheListIsPassedOver)
{
    CString strFace;
    EXPECT_TRUE(nEdit([&](CKvDialogScript& s) {
        static_cast<CPropertySheet*>(s.GetDialog())->SetActivePage(0);
        auto* pFonts = static_cast<CComboBox*>(pActiveItem(s, 1566));
        ASSERT_NE(pFonts, nullptr);
        ASSERT_GT(pFonts->GetCount(), 0);
        // The face name is taken from the list itself, since the installed fonts vary from machine
        // to machine.
        pFonts->GetLBText(0, strFace);
        // SetCurSel sends no selection notice, so OK has to pick the font up from the list's
        // current row.
        pFonts->SetCurSel(0);
        s.Ok();
    }));
    // Both objects must share this font before the second sheet opens, or that sheet would have no
    // common font to select.
    ASSERT_EQ(a.m_strFont, strFace);
    ASSERT_EQ(b.m_strFont, strFace);

    CR3DObjectList aObjects;
    aObjects.Add(&a);
    // The empty entry lies between the two objects, so a loop that stopped at it would miss b. The
    // checks at the end cover both objects for that reason.
    aObjects.Add(nullptr);
    aObjects.Add(&b);
    CR3DDrawingObjectGeomPage geom(aObjects);
    CR3DDrawingObjectStylePage style(aObjects);
    CPropertySheet sheet("3D drawing object");
    sheet.AddPage(&geom);
    sheet.AddPage(&style);
    CKvTestDriver::AnswerDialog(3113, [&](CKvDialogScript& s) {
        EXPECT_EQ(static_cast<CComboBox*>(pActiveItem(s, 1566))->GetCurSel(), 0)
            << "the shared font, the missing entry not counted";
        s.SetText(1126, "Q1");
        static_cast<CPropertySheet*>(s.GetDialog())->SetActivePage(1);
        s.SetText(1321, "150");
        s.Ok();
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    for (auto* p : {&a, &b})
    {
        EXPECT_EQ(p->m_strMark, "Q1");
        EXPECT_DOUBLE_EQ(p->dGetFillSpacing(), 150.0);
    }
}

// Lowering an object onto a truss through its sheet marks the clash at once,
// and Cancel leaves the clashes as they were.
TEST_F(Obj3DSheetTest, OkTestsTheMovedObjectsAgainstTheTrussesAgain)
{
    // The truss runs along the x axis from 0 to 4000 at height 0.
    CRTruss truss;
    truss.m_Pnt[0] = CGPoint(0, 0, 0);
    truss.m_Pnt[1] = CGPoint(4000, 0, 0);
    truss.m_dWidth = 45;
    truss.m_nRefLine = 1;
    truss.m_nDesignState = 2;
    auto* pChord = new CRChord;
    pChord->m_strDesignLine = "45,4,0,0,4000,0,4000,100,0,100,0,4,0";
    ASSERT_TRUE(pChord->bParseLine(0));
    truss.m_aChords.Add(pChord);
    m_doc.pGetTrussAr()->Add(&truss);
    for (auto* p : {&a, &b})
    {
        // Both objects cross the truss at right angles at x 2000, from y -1000 to 1000. At height
        // 900 they pass over it, and at 50 they run into it.
        p->m_StartPnt = CGPoint(2000, -1000, 900.0);
        p->m_EndPnt = CGPoint(2000, 1000, 900.0);
        p->vUpdateFootprint();
        m_doc.pGet3DObjectAr()->Add(p);
    }
    auto lower = [](CKvDialogScript& s) {
        s.SetText(1179, "50");
        s.SetText(1130, "50");
    };
    EXPECT_FALSE(nEdit([&](CKvDialogScript& s) {
        lower(s);
        s.Cancel();
    }));
    // Cancel comes first, while no clash has been found yet, so a point here could only come from
    // the cancelled edit.
    EXPECT_EQ(a.m_aClashPnts.GetSize(), 0);
    EXPECT_TRUE(nEdit([&](CKvDialogScript& s) {
        lower(s);
        s.Ok();
    }));
    EXPECT_DOUBLE_EQ(a.m_StartPnt.z, 50.0);
    for (auto* p : {&a, &b})
    {
        // Stops the test if the count is wrong, because the next line reads the first point.
        ASSERT_EQ(p->m_aClashPnts.GetSize(), 1);
        // The truss lies on y 0, halfway along the object, so that is where the clash must be.
        EXPECT_NEAR(p->m_aClashPnts[0].y, 0.0, 1e-6);
    }
    // The arrays hold pointers to the local truss and to the fixture's objects. They are emptied
    // here because the document lives longer than the truss.
    m_doc.pGet3DObjectAr()->RemoveAll();
    m_doc.pGetTrussAr()->RemoveAll();
}
