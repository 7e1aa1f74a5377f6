// Load areas: the project default's values, the load cases read from a
// design-code file, inserted corners, the stored form by format, and the
// property sheet's load and style pages on their real templates, for the
// project default, for several areas and with the load grid of one area.
#include <gtest/gtest.h>

#include "core/tests/DocArchiveSupport.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/KapDoc.h"
#include "loads/RLoadArea.h"
#include "loads/RLoadAreaDlg.h"
#include "loads/RLoadLineCases.h"
#include "loads/RUnit.h"
#include "roof/RPlaneLimitArea.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/spread/SS32D25.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "loads/tests/LoadsTestSupport.h"
#include "platform/afx/ui/AfxDC.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"

namespace
{
// Bundles six settings so that one comparison covers them all. The mark is copied into a
// std::string, so a tuple taken before an edit still holds the old values afterwards. Colours, the
// spare flag, corners and load cases are not part of it and need their own checks.
auto AreaSettings(const CRLoadArea& a)
{
    return std::make_tuple(std::string(a.m_strMark), a.m_nLevel, a.m_dResolution, a.m_dLevelHeight, a.m_bHideColumns,
                           a.m_bHideRows);
}

// Appends to the area, so it expects one without corners. The order is (0,0), (width,0),
// (width,height), (0,height), which makes index 2 the corner opposite the origin.
void vRectangle(CRLoadArea& area, double dWidth, double dHeight)
{
    area.m_aPnts.Add(CGPoint(0, 0));
    area.m_aPnts.Add(CGPoint(dWidth, 0));
    area.m_aPnts.Add(CGPoint(dWidth, dHeight));
    area.m_aPnts.Add(CGPoint(0, dHeight));
    // The flags run parallel to the points, one per corner, and corner 0 alone starts active.
    for (int i = 0; i < 4; ++i)
        area.m_abActiveCorners.Add(i == 0);
}

// The same format number is used for writing and for reading, as the bytes make sense under that
// format alone. The result of the load is dropped here, so the caller has to judge success by what
// arrived in dst.
void vRoundTrip(CKapDoc& doc, short nFormat, CRLoadArea& src, CRLoadArea& dst)
{
    std::vector<BYTE> aBytes = aStoreInDoc(doc, nFormat, [&](CArchive& ar) { src.Serialize(ar); });
    bLoadFromDoc(doc, nFormat, aBytes, [&](CArchive& ar) { dst.Serialize(ar); });
}

class LoadAreaTest : public LoadsPageTest
{
protected:
    // A design code with cases 1 "Dead load" and 3 "Snow"; case 7's name is
    // too short to count.
    CString strCodeFile()
    {
        // The host path under drives/c and the returned "C:\\" path name the same file. It is
        // written anew on each call, so a test may call this as often as it likes.
        WriteHostFile(m_root / "drives" / "c" / "code_test.int",
                      "[LoadCase]\r\nCases=1,3,7\r\nCase_1=Dead load\r\nCase_3=Snow\r\nCase_7=X\r\n");
        return "C:\\code_test.int";
    }
    // Shows one page on a sheet of its own and lets fn act as the user. The page belongs to the
    // caller and must outlive the call, which is why the tests can still read the edited area
    // after it returns.
    template <class Page>
    int RunPage(Page& page, UINT nTemplate, std::function<void(CKvDialogScript&)> fn)
    {
        CPropertySheet sheet("Load area");
        sheet.AddPage(&page);
        // The script has to be registered before DoModal, which does not return until the dialog
        // has been closed.
        CKvTestDriver::AnswerDialog(nTemplate, std::move(fn));
        return (int)sheet.DoModal();
    }
};
}

TEST_F(LoadAreaTest, TheProjectDefaultAndTheCopiedSettings)
{
    CRLoadArea* pDefault = m_doc->pGetLoadAreaTemplate();
    // Both getters hand out the same object, so a change made through one is seen through the
    // other.
    EXPECT_EQ(pDefault, m_doc->pGetDefaultLoadArea());
    EXPECT_EQ(AreaSettings(*pDefault), std::make_tuple(std::string("A%"), 1, 100.0, 0.0, false, false));
    EXPECT_EQ(std::make_tuple(pDefault->m_nLineType, pDefault->m_nThickness, pDefault->m_crFill,
                              pDefault->m_BorderColor.bUse, pDefault->m_BorderColor.crColor, pDefault->m_dFillSpacing,
                              pDefault->m_nFillType),
              std::make_tuple((short)1, (WORD)2, RGB(204, 0, 0), true, RGB(204, 0, 0), 300.0, 9));
    EXPECT_EQ(pDefault->nGetColorClass(), 36);
    EXPECT_EQ(pDefault->bIsDrawingObject(), 0);

    CRLoadArea area;
    vRectangle(area, 1000, 1000);
    area.vReadLoadCases(4, strCodeFile());
    // Moves two settings off the values a new area has, so the comparison after the copy cannot
    // succeed just because both sides were still untouched.
    pDefault->m_nLevel = 0;
    pDefault->m_bHideRows = true;
    area.vCopySettingsFrom(*pDefault);
    EXPECT_EQ(AreaSettings(area), AreaSettings(*pDefault));
    // The default has no corners and no cases: the area keeps its own.
    EXPECT_EQ(area.m_abActiveCorners.GetSize(), 4);
    ASSERT_EQ(area.m_aLoadCases.GetSize(), 2);
}

TEST_F(LoadAreaTest, LoadCasesFromTheDesignCodeAndInsertedCorners)
{
    CRLoadArea area;
    // An empty file name gives an empty list rather than a failure.
    area.vReadLoadCases(3, "");
    EXPECT_EQ(area.m_aLoadCases.GetSize(), 0);
    vRectangle(area, 2000, 1000);
    // The corners are in place before the cases are read: each case then holds one value per
    // corner, here four. All of them start at zero, which is why the case counts as inactive
    // below.
    area.vReadLoadCases(4, strCodeFile());
    ASSERT_EQ(area.m_aLoadCases.GetSize(), 2);
    EXPECT_EQ(std::string(area.m_aLoadCases[0]->m_strName), "Dead load");
    EXPECT_EQ(area.m_aLoadCases[1]->m_nNumber, 3);
    EXPECT_EQ(area.m_aLoadCases[1]->m_adValues.GetSize(), 4);
    EXPECT_FALSE(area.m_aLoadCases[0]->bIsActive());

    // Gives corner 2 a load and an active flag, to see that both travel with the corner when
    // another is inserted before it.
    area.m_aLoadCases[0]->m_adValues[2] = 5.0;
    area.m_abActiveCorners[2] = true;
    // The new point takes index 2 and pushes the old corner 2 to index 3. The flag and the 5.0
    // move along, while the new corner starts inactive with a load of 0. Flags and values must
    // shift together, or loads would end up on the wrong corner.
    area.vInsertPnt(2, CGPoint(2000, 500));
    EXPECT_EQ(area.nGetCornerCount(), 5);
    EXPECT_EQ(area.m_abActiveCorners[2], false);
    EXPECT_EQ(area.m_abActiveCorners[3], true);
    EXPECT_EQ(area.m_aLoadCases[0]->m_adValues[2], 0.0);
    EXPECT_EQ(area.m_aLoadCases[0]->m_adValues[3], 5.0);
    EXPECT_TRUE(area.m_aLoadCases[0]->bIsActive());
    // (2000, 500) lies on the edge from (2000, 0) to (2000, 1000), so the outline and its area of
    // 2,000,000 stay the same.
    EXPECT_DOUBLE_EQ(area.dGetArea(), 2000.0 * 1000.0);
}

TEST_F(LoadAreaTest, TheLoadLinesCaseListReadsTheSameKeys)
{
    // The case list belongs to free functions, not to the document or the fixture, so it is
    // emptied here and again at the end to keep tests independent of their order.
    vClearLoadCases();
    CString strName = "kept";
    int nNumber = -1;
    EXPECT_FALSE(bGetFirstLoadCase(strName, nNumber));
    // A failed lookup leaves the caller's name as it was.
    EXPECT_EQ(std::string(strName), "kept");
    EXPECT_EQ(nReadCodeLoadCases(""), 0);
    EXPECT_EQ(nReadCodeLoadCases(strCodeFile()), 2);
    ASSERT_TRUE(bGetFirstLoadCase(strName, nNumber));
    EXPECT_EQ(std::make_pair(std::string(strName), nNumber), std::make_pair(std::string("Dead load"), 1));
    // The argument is a position counted from 0, not the number of the case: position 1 holds the
    // second usable entry, whose number is 3.
    ASSERT_TRUE(bGetLoadCase(1, strName, nNumber));
    EXPECT_EQ(nNumber, 3);
    // Case 7 was dropped on reading, so position 2 is already past the end.
    EXPECT_FALSE(bGetLoadCase(2, strName, nNumber));
    EXPECT_FALSE(bGetLoadCase(-1, strName, nNumber));
    // A case numbered 0 is listed but not usable.
    WriteHostFile(m_root / "drives" / "c" / "code_zero.int", "[LoadCase]\r\nCases=0\r\nCase_0=Zero\r\n");
    // Emptied before the second file is read, so that the one entry counted next can come from
    // that file alone.
    vClearLoadCases();
    EXPECT_EQ(nReadCodeLoadCases("C:\\code_zero.int"), 1);
    EXPECT_FALSE(bGetFirstLoadCase(strName, nNumber));
    vClearLoadCases();
}

TEST_F(LoadAreaTest, StoredFormByFormat)
{
    CRLoadArea src;
    vRectangle(src, 1000, 1000);
    src.vReadLoadCases(4, strCodeFile());
    // The values from here on differ from those of a new area, so a field lost on the way shows up
    // as a difference.
    src.m_strMark = "A7";
    src.m_nLevel = 2;
    src.m_bHideColumns = true;
    src.m_bHideRows = true;
    src.m_bSpare = true;
    src.m_dResolution = 150.0;
    src.m_dLevelHeight = 2700.0;
    src.m_abActiveCorners[3] = true;
    src.m_aLoadCases[1]->m_adValues[2] = 1200.0;
    // These two matter for the old form: they are what the 445 round trip below returns as the
    // loads of corners 0 and 1.
    src.m_aLoadCases[1]->m_dLegacy1 = 300.0;
    src.m_aLoadCases[1]->m_dLegacy2 = 400.0;

    CRLoadArea back;
    // At 600 the settings, the spare flag, the corner flags and the loads of the separate corners
    // all come back.
    vRoundTrip(*m_doc, 600, src, back);
    EXPECT_EQ(AreaSettings(back), AreaSettings(src));
    EXPECT_TRUE(back.m_bSpare);
    ASSERT_EQ(back.m_abActiveCorners.GetSize(), 4);
    EXPECT_EQ(back.m_abActiveCorners[3], true);
    ASSERT_EQ(back.m_aLoadCases.GetSize(), 2);
    EXPECT_EQ(std::string(back.m_aLoadCases[1]->m_strName), "Snow");
    EXPECT_EQ(back.m_aLoadCases[1]->m_adValues[2], 1200.0);

    // Before 446 the two legacy values become the first two corners and
    // only the first corner is active; before 451 the height is computed.
    CRLoadArea old;
    vRoundTrip(*m_doc, 445, src, old);
    ASSERT_EQ(old.m_abActiveCorners.GetSize(), 4);
    // Corner 3 was active in the source, yet comes back inactive.
    EXPECT_EQ(std::vector<bool>({old.m_abActiveCorners[0], old.m_abActiveCorners[1], old.m_abActiveCorners[2],
                                 old.m_abActiveCorners[3]}),
              std::vector<bool>({true, false, false, false}));
    const CArray<double, double>& aValues = old.m_aLoadCases[1]->m_adValues;
    ASSERT_EQ(aValues.GetSize(), 4);
    // 300 and 400 are the legacy values. The 1200 entered at corner 2 does not survive this format
    // and reads as 0.
    EXPECT_EQ(std::vector<double>({aValues[0], aValues[1], aValues[2], aValues[3]}),
              std::vector<double>({300.0, 400.0, 0.0, 0.0}));
    // The source had 150, 2700 and hidden rows. The old form brings none of them back: the
    // resolution is 100 again, the height is worked out as 2500 and the rows are shown.
    EXPECT_EQ(old.m_dResolution, 100.0);
    EXPECT_EQ(old.m_dLevelHeight, 2500.0);
    EXPECT_FALSE(old.m_bHideRows);
}

TEST_F(LoadAreaTest, FormattedLoadsFollowTheUnit)
{
    CRUnit* pUnit = m_doc->pGetUnit();
    // Unit 0 shows a thousandth of the stored value with up to three decimals: 1234.5 becomes
    // 1.2345 and is rounded to "1.235". Unit 1 shows the stored value itself with one decimal at
    // most, so 12.34 gives "12.3". Trailing zeros are dropped in both.
    const struct
    {
        int nUnit;
        double dStored;
        const char* pszShown;
    } cases[] = {{0, 1500.0, "1.5"}, {0, 1234.5, "1.235"}, {0, 0.0, "0"}, {1, 1500.0, "1500"}, {1, 12.34, "12.3"}};
    for (const auto& c : cases)
    {
        // This changes the document's own unit object, so each row sets the unit it needs instead
        // of relying on the row before.
        pUnit->vSetUnit(0, c.nUnit);
        EXPECT_EQ(std::string(strFormatLoad(c.dStored, pUnit)), c.pszShown) << c.dStored;
    }
}

TEST_F(LoadAreaTest, DefaultPagesHideGridAndPreviewAndWriteOnlyOnOk)
{
    CRLoadArea* pDefault = m_doc->pGetLoadAreaTemplate();
    // Cancel has to come first. The OK pass changes the project default, and the starting texts
    // expected below, such as "A%" and "100", would no longer match in a second pass.
    for (int nResult : {IDCANCEL, IDOK})
    {
        SCOPED_TRACE(nResult);
        const auto before = AreaSettings(*pDefault);
        CRLoadAreaLoadPage page(pDefault);
        EXPECT_EQ(std::string(page.m_strCaption), "Load area - load");
        RunPage(page, 3096, [&](CKvDialogScript& s) {
            EXPECT_FALSE(s.IsVisible(1033));
            EXPECT_FALSE(s.IsVisible(1047));
            EXPECT_EQ(s.GetText(1126), "A%");
            EXPECT_EQ(s.GetText(1180), "100");
            EXPECT_EQ(s.GetText(1091), "0");
            // The list offers two levels here. The position of an entry is also the level stored:
            // the default's level 1 shows as "Rafter", and choosing entry 0 stores level 0.
            EXPECT_EQ(s.GetCount(1456), 2);
            EXPECT_EQ(s.GetItemText(1456, s.GetSelection(1456)), "Rafter");
            EXPECT_EQ(nCheck(s, 1036), (UINT)BST_UNCHECKED);
            // The field already shows "0", so another number is typed first to make it visible
            // that choosing a level replaces it.
            s.SetText(1091, "900");
            s.Select(1456, 0);
            // An area covering no trusses suggests height 0 for the ceiling.
            EXPECT_EQ(s.GetText(1091), "0");
            s.SetText(1126, "L%");
            s.SetText(1180, "50");
            // Typed after the level was chosen, since choosing a level overwrites the height.
            s.SetText(1091, "1200");
            s.Click(1036);
            if (nResult == IDOK)
                s.Ok();
            else
                s.Cancel();
        });
        // The same edits were made in both passes, so the difference comes from the closing button
        // alone: OK writes them to the default, Cancel leaves all six settings as they were.
        if (nResult == IDOK)
            EXPECT_EQ(AreaSettings(*pDefault), std::make_tuple(std::string("L%"), 0, 50.0, 1200.0, true, false));
        else
            EXPECT_EQ(AreaSettings(*pDefault), before);
    }
    CRLoadAreaStylePage style(pDefault);
    EXPECT_EQ(std::string(style.m_strCaption), "Load area - style");
}

TEST_F(LoadAreaTest, SeveralAreasShowOnlyWhatTheyShareAndKeepTheRest)
{
    CRLoadArea a, b;
    vRectangle(a, 1000, 1000);
    vRectangle(b, 2000, 1000);
    a.m_strMark = "A1";
    b.m_strMark = "A2";
    b.m_nLevel = 0;
    // Close enough to the other area's 100 to be shown as a shared "100". As the field is not
    // blank, OK writes the shown number back and this area ends up with exactly 100.
    b.m_dResolution = 100.05;
    b.m_dLevelHeight = 300.0;
    b.m_bHideRows = true;
    a.m_crFill = RGB(1, 1, 1);
    b.m_crFill = RGB(2, 2, 2);
    CArray<CRLoadArea*, CRLoadArea*> aAreas;
    aAreas.Add(&a);
    aAreas.Add(&b);
    CRLoadAreaDlg sheet;
    // The sheet gets its areas before it is run. The array holds pointers, so OK changes a and b
    // themselves.
    sheet.m_aAreas.Copy(aAreas);
    CKvTestDriver::AnswerDialog(3096, [&](CKvDialogScript& s) {
        EXPECT_EQ(std::string(s.GetCaption()), "Load area");
        EXPECT_FALSE(s.IsVisible(1033));
        EXPECT_TRUE(s.IsVisible(1047));
        // An empty text, a selection of -1 and an indeterminate box stand for values that differ.
        // Left like that, they are not written, so each area keeps its own mark, level, height and
        // row setting.
        EXPECT_EQ(s.GetText(1126), "");
        EXPECT_EQ(s.GetSelection(1456), -1);
        EXPECT_EQ(s.GetText(1180), "100");
        EXPECT_EQ(s.GetText(1091), "");
        EXPECT_EQ(nCheck(s, 1036), (UINT)BST_UNCHECKED);
        EXPECT_EQ(nCheck(s, 1039), (UINT)BST_INDETERMINATE);
        // A property page is not created until it is first activated, and one that was never
        // created takes no part in OK. The fill colour check after the dialog needs the second
        // page to have been opened.
        sheet.SetActivePage(1);
        s.Ok();
    });
    EXPECT_EQ(sheet.nDoModalEx(), IDOK);
    EXPECT_EQ(AreaSettings(a), std::make_tuple(std::string("A1"), 1, 100.0, 0.0, false, false));
    EXPECT_EQ(AreaSettings(b), std::make_tuple(std::string("A2"), 0, 100.0, 300.0, false, true));
    // The filling colour shown is always written, to every area.
    EXPECT_EQ(a.m_crFill, b.m_crFill);
}

TEST_F(LoadAreaTest, OneAreaGridTotalsAndCornerValues)
{
    // 1.5 square metres, one load case with values at the first corner.
    CRLoadArea area;
    vRectangle(area, 1000, 1500);
    area.vReadLoadCases(4, strCodeFile());
    area.m_aLoadCases[0]->m_adValues[0] = 2000.0;
    area.m_bHideColumns = false;
    CArray<CRLoadArea*, CRLoadArea*> aAreas;
    aAreas.Add(&area);
    CRLoadAreaLoadPage page(aAreas);
    RunPage(page, 3096, [&](CKvDialogScript& s) {
        ASSERT_TRUE(s.IsVisible(1033));
        // The grid's window exists only while the dialog is open, so its handle is taken inside
        // the script.
        const HWND h = page.m_grid.m_hWnd;
        EXPECT_EQ(s.GetText(2294), "Total area: 1.5m\xB2");
        // Cells are addressed by column, then row. Column 1 holds the names, columns 2 to 5 the
        // four corners and column 6 the total; row 1 carries the boxes and the load cases start in
        // row 2.
        EXPECT_EQ(std::string(page.m_grid.strGetCellText(1, 1)), "Specified load in corner ->");
        EXPECT_EQ(std::string(page.m_grid.strGetCellText(1, 2)), "Dead load");
        // The stored 2000 is shown in thousands. The total below is 2 times 1.5 square metres, so
        // 3.
        EXPECT_EQ(std::string(page.m_grid.strGetCellText(2, 2)), "2");
        // Only corner 1 is active: the total is its value times the area.
        EXPECT_EQ(std::string(page.m_grid.strGetCellText(6, 2)), "3");
        EXPECT_EQ(page.m_grid.nGetCellCheck(6, 1), 0);
        // While its box is clear the total is a result and refuses input.
        EXPECT_FALSE(SpreadUserEnterText(h, 6, 2, "9"));
        // Setting the total column's box lets a total be typed: the corner
        // takes it divided by the area.
        SpreadUserClickCell(h, 6, 1);
        EXPECT_EQ(page.m_grid.nGetCellCheck(6, 1), 1);
        EXPECT_TRUE(SpreadUserEnterText(h, 6, 2, "3000"));
        // 3000 divided by 1.5 is 2000 as shown, which is stored as 2,000,000, the value checked
        // after OK.
        EXPECT_EQ(std::string(page.m_grid.strGetCellText(2, 2)), "2000");
        // A locked inactive corner takes nothing.
        EXPECT_FALSE(SpreadUserEnterText(h, 3, 2, "5"));
        // Hidden columns: only the active corner and the set total remain.
        s.Click(1036);
        EXPECT_FALSE(SpreadIsCellShown(h, 3, 2, 0));
        EXPECT_TRUE(SpreadIsCellShown(h, 2, 2, 0));
        EXPECT_TRUE(SpreadIsCellShown(h, 6, 2, 0));
        // Rows whose values are all zero go with "Hide inactive rows".
        s.Click(1039);
        EXPECT_TRUE(SpreadIsCellShown(h, 2, 2, 0));
        // Row 3 is "Snow", for which nothing was entered. "Dead load" in row 2 has a value and
        // stays.
        EXPECT_FALSE(SpreadIsCellShown(h, 2, 3, 0));
        // Switching the only corner off clears every total.
        SpreadUserClickCell(h, 2, 1);
        EXPECT_EQ(std::string(page.m_grid.strGetCellText(6, 2)), "0");
        EXPECT_EQ(page.m_grid.nGetCellCheck(6, 1), 0);
        // Switching the corner on again brings it back with its load: the value checked after OK
        // is still the one derived from the typed total, so switching off does not erase it.
        SpreadUserClickCell(h, 2, 1);
        s.Ok();
    });
    EXPECT_EQ(area.m_aLoadCases[0]->m_adValues[0], 2000000.0);
    EXPECT_EQ(area.m_abActiveCorners[0], true);
    EXPECT_EQ(area.m_abActiveCorners[1], false);
    EXPECT_TRUE(area.m_bHideColumns);
    EXPECT_TRUE(area.m_bHideRows);
}

// The grid shows thirteen rows and seven columns at once: the rows under the
// header fill its height, the columns beside the row numbers its width, and
// what is more scrolls.
TEST_F(LoadAreaTest, TheGridShowsThirteenRowsAndSevenColumnsAtOnce)
{
    std::string strCases = "[LoadCase]\r\nCases=";
    // Twenty cases are more than the grid can show at once, so the rows have to scroll. The last
    // number is followed by the line end instead of a comma.
    for (int i = 1; i <= 20; ++i)
        strCases += std::to_string(i) + (i < 20 ? "," : "\r\n");
    for (int i = 1; i <= 20; ++i)
        strCases += "Case_" + std::to_string(i) + "=Case " + std::to_string(i) + "\r\n";
    WriteHostFile(m_root / "drives" / "c" / "code_many.int", strCases);
    struct Case
    {
        const char* pszName;
        int nCorners;
        int nSeenColumns;
    };
    // The columns are one for the names, one per corner and one for the total: four corners give
    // 6, which all fit, and six corners give 8, of which 7 are seen.
    const Case aCases[] = {{"four corners: every column", 4, 6}, {"six corners: seven of eight columns", 6, 7}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRLoadArea area;
        for (int i = 0; i < c.nCorners; ++i)
        {
            // Spreads the corners evenly on a circle of radius 1000, so any corner count gives a
            // proper polygon; with six they stand 60 degrees apart.
            const double d = 2.0 * M_PI * i / c.nCorners;
            area.m_aPnts.Add(CGPoint(1000.0 * std::cos(d), 1000.0 * std::sin(d)));
            area.m_abActiveCorners.Add(i == 0);
        }
        area.vReadLoadCases(4, "C:\\code_many.int");
        ASSERT_EQ(area.m_aLoadCases.GetSize(), 20);
        area.m_bHideColumns = false;
        CArray<CRLoadArea*, CRLoadArea*> aAreas;
        aAreas.Add(&area);
        CRLoadAreaLoadPage page(aAreas);
        RunPage(page, 3096, [&](CKvDialogScript& s) {
            const HWND h = page.m_grid.m_hWnd;
            RECT rc {};
            ASSERT_TRUE(SpreadGetClientRect(h, &rc));
            double dRow = 0.0, dHeader = 0.0;
            SpreadGetRowHeight(h, 2, &dRow);
            SpreadGetRowHeight(h, 0, &dHeader);
            // Row heights are in points and the client rectangle in pixels. At 96 pixels to the
            // inch a point is 4/3 of a pixel, so a row of 15 points takes 20 pixels. The tolerance
            // of 2 pixels absorbs rounding.
            EXPECT_NEAR((13.0 * dRow + dHeader) * 4.0 / 3.0, double(rc.bottom), 2.0) << "thirteen rows under the header";
            EXPECT_GE(dRow, 11.0) << "a row holds a line of text";
            double dWidth = 0.0, dColumn = 0.0;
            // Column 0, with the row numbers, takes up width as well, so the sum starts with it.
            SpreadGetColWidth(h, 0, &dWidth);
            for (int col = 1; col <= c.nSeenColumns; ++col)
            {
                SpreadGetColWidth(h, col, &dColumn);
                dWidth += dColumn;
            }
            double dClient = 0.0;
            // Converts the client width from pixels to column width units, so that it can be
            // compared with the sum of the columns.
            SpreadLogUnitsToColWidth(h, short(rc.right), &dClient);
            EXPECT_LE(dWidth, dClient + 0.01) << "the last of the columns seen is not cut";
            EXPECT_GE(dWidth, 0.98 * dClient) << "and the columns fill the width";
            s.Cancel();
        });
    }
}

TEST_F(LoadAreaTest, ThePreviewMarksTheCornerOfTheActiveCell)
{
    CRLoadArea area;
    vRectangle(area, 1000, 1000);
    area.vReadLoadCases(4, strCodeFile());
    CArray<CRLoadArea*, CRLoadArea*> aAreas;
    aAreas.Add(&area);
    CRLoadAreaLoadPage page(aAreas);
    RunPage(page, 3096, [&](CKvDialogScript& s) {
        ASSERT_EQ(page.m_btnPolygon.m_aPolygons.GetSize(), 1);
        EXPECT_EQ(page.m_btnPolygon.m_aPolygons[0]->GetSize(), 4);
        // Corner columns start at 2, so column 4 belongs to corner index 2. The name column
        // clicked next belongs to no corner, which gives -1.
        SpreadUserClickCell(page.m_grid.m_hWnd, 4, 2);
        EXPECT_EQ(page.m_btnPolygon.m_nMarkedCorner, 2);
        SpreadUserClickCell(page.m_grid.m_hWnd, 1, 3);
        EXPECT_EQ(page.m_btnPolygon.m_nMarkedCorner, -1);
        s.Cancel();
    });
}

// Formats 449 and 450 keep the trusses an area covers: reading such a file
// gives them back before the height the file does not hold is worked out
// from them.
TEST_F(LoadAreaTest, AnAreaOfFormat450CoversItsStoredTrussesAndTakesItsHeightFromThem)
{
    // The truss runs along x = 1000 from y = -500 to 3500 and so crosses the whole depth of the
    // 3000 deep area.
    CRTruss* pTruss = pAddLoadTestTruss(m_doc.get(), "T1", CGPoint(1000, -500), CGPoint(1000, 3500));
    pTruss->m_dSupportLevel = 2400.0;
    pTruss->m_bSupportLevelRelative = 1;
    CRLoadArea src;
    vRectangle(src, 4000, 3000);
    src.m_nLevel = CRLoadArea::LEVEL_CEILING;
    std::vector<BYTE> aBytes = aStoreInDoc(*m_doc, 450, [&](CArchive& ar) {
        src.Serialize(ar);
        // The truss list is added by hand behind the area's own data: one entry with the value 0,
        // which comes back as the document's first truss. Without it the reader would find no
        // trusses to take the height from.
        ar << int32_t(1) << int32_t(0);
    });
    CRLoadArea back;
    ASSERT_TRUE(bLoadFromDoc(*m_doc, 450, aBytes, [&](CArchive& ar) { back.Serialize(ar); }));
    CRTrussAr aCovered;
    back.vGetCoveredTrusses(aCovered);
    ASSERT_EQ(aCovered.GetSize(), 1);
    EXPECT_EQ(aCovered.GetAt(0), pTruss);
    EXPECT_DOUBLE_EQ(back.m_dLevelHeight, 2400.0 + 300.0) << "the covered truss's ceiling";
    // The truss is taken out of the document's array before it is deleted, so the array is not
    // left with a pointer to freed memory.
    m_doc->pGetTrussAr()->RemoveAll();
    delete pTruss;
}

TEST_F(LoadAreaTest, TheLevelSuggestsAHeightFromTheCoveredTrussesAndTheRoofAbove)
{
    CRLoadArea area;
    vRectangle(area, 4000, 3000);
    area.vUpdate();
    // Nothing covered and no roof: only the attic has a height of its own.
    EXPECT_DOUBLE_EQ(area.dGetLevelHeight(m_doc.get(), CRLoadArea::LEVEL_CEILING), 0.0);
    EXPECT_DOUBLE_EQ(area.dGetLevelHeight(m_doc.get(), CRLoadArea::LEVEL_RAFTER), 0.0);
    EXPECT_DOUBLE_EQ(area.dGetLevelHeight(m_doc.get(), CRLoadArea::LEVEL_ATTIC), 2500.0);

    // Two trusses across the area with global ceiling levels.
    struct Member
    {
        double x, dCeiling, dAtticRoom;
    };
    // The truss with the lower ceiling has the higher attic: 2400 + 2300 = 4700 against 2600 +
    // 1800 = 4400. Adding the highest ceiling to the highest room would give 4900, so the test
    // also shows that both numbers come from the same truss.
    for (const Member& m : {Member{1000, 2600, 1800}, Member{3000, 2400, 2300}})
    {
        CRTruss* pTruss = pAddLoadTestTruss(m_doc.get(), "T1", CGPoint(m.x, -500), CGPoint(m.x, 3500));
        pTruss->m_dSupportLevel = m.dCeiling;
        pTruss->m_bSupportLevelRelative = 1;
        pTruss->vSetAtticRoomDim(m.dAtticRoom);
    }
    // Repeated because the trusses were added after the first update.
    area.vUpdate();
    EXPECT_DOUBLE_EQ(area.dGetLevelHeight(m_doc.get(), CRLoadArea::LEVEL_CEILING), 2400.0 + 300.0)
        << "the lowest ceiling";
    EXPECT_DOUBLE_EQ(area.dGetLevelHeight(m_doc.get(), CRLoadArea::LEVEL_ATTIC), 2400.0 + 2300.0)
        << "the highest attic ceiling";
    EXPECT_DOUBLE_EQ(area.dGetLevelHeight(m_doc.get(), CRLoadArea::LEVEL_RAFTER), 0.0) << "no roof over it";

    // A flat roof at 3000 over the area: the rafter level lies above it.
    const CGPoint aCorners[] = {{-1000, -1000}, {6000, -1000}, {6000, 5000}, {-1000, 5000}};
    auto* pPlane = new CRRoofPlane;
    CRPlaneLimitLine* aLines[4];
    for (int i = 0; i < 4; ++i)
    {
        aLines[i] = new CRPlaneLimitLine;
        aLines[i]->vSetPnt1(aCorners[i]);
        aLines[i]->vSetPnt2(aCorners[(i + 1) % 4]);
        pPlane->m_LimitArea.vAppendLine(aLines[i]);
    }
    // A second loop, because each line points to both neighbours and all four must exist first. (i
    // + 3) % 4 is the line before: for i = 0 it is 3, which closes the ring.
    for (int i = 0; i < 4; ++i)
    {
        aLines[i]->vSetNext(aLines[(i + 1) % 4]);
        aLines[i]->vSetPrev(aLines[(i + 3) % 4]);
    }
    pPlane->m_LimitArea.vUpdateLocked();
    pPlane->vAdd(m_doc.get());
    auto* pSurface = new CRRoofSurface(pPlane, m_doc.get());
    pPlane->vTakeSurface(pSurface);
    CRPlaneLimitLine* pBase = pPlane->m_LimitArea.pGetLine(0);
    // With no slope and both base heights at 3000 the surface is level, so the choice of base edge
    // does not affect the expected height.
    pSurface->vSetAngle(0.0);
    pSurface->m_dHeightBase1 = pSurface->m_dHeightBase2 = 3000.0;
    pSurface->vSetBase1(pBase->m_Pnt1, pBase);
    pSurface->vSetBase2(pBase->m_Pnt2, pBase);
    EXPECT_NEAR(area.dGetLevelHeight(m_doc.get(), CRLoadArea::LEVEL_RAFTER), 3300.0, 1e-6);
    // A number outside the three levels gives 0 even with trusses and a roof present.
    EXPECT_DOUBLE_EQ(area.dGetLevelHeight(m_doc.get(), 3), 0.0);
}

TEST_F(LoadAreaTest, ThePlanShowsTheMarkBesideTheFirstEdgeAndCanPickIt)
{
    CKapView view;
    // An MFC document deletes itself when its last view is removed, unless this flag is off. The
    // fixture owns the document, so removing the view at the end must not destroy it.
    m_doc->m_bAutoDelete = FALSE;
    m_doc->AddView(&view);
    // At this scale the 2000 wide area takes 200 pixels and fits the 400 pixel bitmap.
    view.transform.dScaleX = view.transform.dScaleY = 0.1;
    CDC mem;
    CBitmap bmp;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&mem, 400, 400));
    CBitmap* pOld = mem.SelectObject(&bmp);
    // Draws the area once in the given mode and counts the point pairs recorded for its mark. The
    // buffer is emptied first, so picks of an earlier drawing are not counted, and the context is
    // closed before the records are read.
    auto nMarkPicks = [&](CRLoadArea& area, int nMode) {
        view.pointBuffer.vReset();
        {
            CRDrawContext context(&mem, &view, CRDrawContext::OUTPUT_SCREEN);
            area.vDraw(&mem, &context, nMode, 0);
        }
        int n = 0;
        for (int i = 0; i < view.pointBuffer.nGetCount(); ++i)
            if (const CRPointRecord* p = view.pointBuffer.pGetRecord(i);
                p->m_nDrawType == 7 && p->m_pObject == &area && p->m_nKind == CRPointRecord::PNT_PAIR)
            {
                ++n;
                // Under the text, which stands on the first edge's midpoint.
                EXPECT_NEAR((p->m_pnt1.x + p->m_pnt2.x) / 2.0, 1000.0, 1e-6);
                // The first edge lies on y = 0 and the rectangle extends towards positive y, so
                // the pair starts on the inner side of that edge.
                EXPECT_GT(p->m_pnt1.y, 0.0);
            }
        return n;
    };
    CRLoadArea area;
    vRectangle(area, 2000, 1000);
    area.m_strMark = "LA1";
    const struct
    {
        const char* pszName;
        const char* pszMark;
        int nMode;
        int nPicks;
    } aCases[] = {
        {"a marked area", "LA1", 0, 1},
        {"drawn selected", "LA1", 1, 1},
        {"erased: the polygon alone", "LA1", 3, 0},
        {"no mark, no text", "", 0, 0},
    };
    for (const auto& c : aCases)
    {
        area.m_strMark = c.pszMark;
        EXPECT_EQ(nMarkPicks(area, c.nMode), c.nPicks) << c.pszName;
    }
    // The copy is held by the unique_ptr and deleted with it.
    std::unique_ptr<CRObject> pCopy(area.pDuplicate(*m_doc, *m_doc->pGetLoadAreaAr(), *m_doc->pGetLoadAreaAr()));
    ASSERT_NE(dynamic_cast<CRLoadArea*>(pCopy.get()), nullptr) << "a copy is a load area too";
    EXPECT_EQ(static_cast<CRLoadArea*>(pCopy.get())->m_aPnts.GetSize(), 4);
    // A bitmap must not be destroyed while it is selected into a device context, so the former one
    // is put back first.
    mem.SelectObject(pOld);
    m_doc->RemoveView(&view);
}

// Load cases are numbered per design code: choosing another code gives every
// load area the cases of the new code's file, while choosing the same code
// again keeps what the user entered.
TEST_F(LoadAreaTest, AnotherDesignCodeReloadsTheLoadCasesOfEveryArea)
{
    // Turns the document's code file path into the host path: "C:\\dir\\x.int" becomes
    // drives/c/dir/x.int under the test root. The first three characters are cut off, which is why
    // the drive is checked before. The result depends on the design code set at the time of the
    // call.
    auto codeHostPath = [this] {
        CString strFile = m_doc->strGetCodeFile();
        EXPECT_EQ(strFile.Left(2).MakeUpper(), "C:");
        strFile.Replace('\\', '/');
        return m_root / "drives" / "c" / std::string(strFile.Mid(3));
    };
    // The member is set directly, not through vSetDesignCode, so the two files can be prepared
    // without triggering a reload. It is back at 4 before the areas are created.
    m_doc->eDesignCode = 4;
    WriteHostFile(codeHostPath(), "[LoadCase]\r\nCases=1,3\r\nCase_1=Dead load\r\nCase_3=Snow\r\n");
    m_doc->eDesignCode = 3;
    WriteHostFile(codeHostPath(), "[LoadCase]\r\nCases=2,5,6\r\nCase_2=Imposed\r\nCase_5=Wind\r\nCase_6=Ice\r\n");
    m_doc->eDesignCode = 4;

    std::vector<std::unique_ptr<CRLoadArea>> aAreas;
    for (double dWidth : {1000.0, 3000.0})
    {
        aAreas.push_back(std::make_unique<CRLoadArea>());
        vRectangle(*aAreas.back(), dWidth, 1000);
        aAreas.back()->vReadLoadCases(4, m_doc->strGetCodeFile());
        ASSERT_EQ(aAreas.back()->m_aLoadCases.GetSize(), 2);
        // The document's array gets plain pointers while aAreas keeps ownership. Being in that
        // array is what lets the change of code reach these areas.
        m_doc->pGetLoadAreaAr()->Add(aAreas.back().get());
    }
    aAreas[0]->m_aLoadCases[0]->m_adValues[1] = 2.5;

    m_doc->vSetDesignCode(4);
    EXPECT_EQ(aAreas[0]->m_aLoadCases[0]->m_adValues[1], 2.5) << "the same code keeps the entered load";

    m_doc->vSetDesignCode(3);
    for (const auto& pArea : aAreas)
    {
        // The new file has three cases, and none of its numbers occurs in the old one, so nothing
        // left over from the old list could pass. The values are again one per corner and all
        // zero.
        ASSERT_EQ(pArea->m_aLoadCases.GetSize(), 3);
        EXPECT_EQ(std::string(pArea->m_aLoadCases[0]->m_strName), "Imposed");
        EXPECT_EQ(pArea->m_aLoadCases[2]->m_nNumber, 6);
        EXPECT_EQ(pArea->m_aLoadCases[1]->m_adValues.GetSize(), 4);
        EXPECT_FALSE(pArea->m_aLoadCases[0]->bIsActive());
    }
    // The array is emptied before the areas are destroyed, so the document does not keep pointers
    // to deleted objects.
    m_doc->pGetLoadAreaAr()->RemoveAll();
}
