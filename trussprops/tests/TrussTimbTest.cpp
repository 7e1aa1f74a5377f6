// The Material page: common brace and size values of several members, the
// codes a brace kind offers, the transfer switches of the size grid, the
// attic rows of the defaults and the small-span dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "app/KapDoc.h"
#include "dialogs/RPropSheet.h"
#include "trussprops/tests/TrussPagesTestSupport.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinUser.h"
#include "platform/spread/SS32D25.h"
#include "project/RCommon.h"
#include "truss/Truss.h"
#include "trussdata/RBracing.h"
#include "trussdata/RDimensions.h"
#include "trussprops/RPageObserver.h"
#include "trussprops/RTrussSheet.h"
#include "trussdata/RFormats.h"
#include "trussprops/RTrussTimb.h"

namespace
{
constexpr UINT nTimbPage = 270;
constexpr int nTimbTab = 6;
constexpr int nBraceGrid = 1174, nDimGrid = 1175;

class TrussTimbTest : public TrussPagesTest
{
protected:
    // The script runs while the sheet is open with the Material tab in front. Checks on what
    // reached the trusses belong after this call, once the script has closed the sheet with Ok or
    // Cancel.
    void vRun(std::vector<CRTruss*> aTrusses, std::function<void(CKvDialogScript&)> fn)
    {
        nRunSheet(nTimbTab, aTrusses, fn);
    }
    // Looks the control up afresh on every call and uses the result at once, so the id must name a
    // control of the dialog that is open at that moment.
    static HWND hGrid(CKvDialogScript& s, int nID) { return s.GetDialog()->GetDescendantWindow(nID)->m_hWnd; }
    static CString strCell(CKvDialogScript& s, int nID, int nCol, int nRow)
    {
        // The zeroed buffer makes a cell that yields no text read as an empty string, which the
        // tests compare with "".
        char sz[256] = {};
        SpreadGetData(hGrid(s, nID), nCol, nRow, sz);
        return sz;
    }
    // The grid row that shows the id in column 1.
    static int nRowOf(CKvDialogScript& s, int nID, int nId)
    {
        // Spread rows count from 1. Row 1 of the size grid is the transfer row and not a size, so
        // it is passed over whatever its first column holds; row 1 of the brace grid is an
        // ordinary item and is searched.
        for (int nRow = 1; nRow <= SpreadGetMaxRows(hGrid(s, nID)); ++nRow)
            if (strCell(s, nID, 1, nRow) == CString(std::to_string(nId).c_str()) &&
                !(nID == nDimGrid && nRow == 1))
                return nRow;
        // No valid row is negative, so callers test the result with ASSERT_GT(nRow, 0) before
        // reading cells. Hidden rows are still found, because the search looks at cell text and
        // not at visibility.
        return -1;
    }
    static CString strComboItem(HWND h, int nCol, int nRow, int nIndex)
    {
        // CB_GETLBTEXT copies the entry without being told the buffer's size, so entries must fit
        // in 63 characters and the terminator.
        char sz[64] = {};
        SpreadComboBoxSendMessage(h, nCol, nRow, CB_GETLBTEXT, nIndex, (LPARAM)sz);
        return sz;
    }
};
} // namespace

TEST_F(TrussTimbTest, BraceValuesAgreeWithinOneAndDifferingValuesAreLeftAlone)
{
    struct Case
    {
        double dSecond;
        const char* pszShown;
    };
    // Id 2, "Wall", is a quantity item.
    for (const Case& c : {Case{3.8, "3"}, Case{5.0, ""}})
    {
        // Both cases place trusses with the same marks, so the list is emptied first.
        m_doc->pGetTrussAr()->RemoveAll();
        CRTruss* a = pPlaced("T1");
        CRTruss* b = pPlaced("T2");
        a->m_Bracing.vSetItemDouble(2, 3.0);
        // The first truss holds 3.0. A second value of 3.8 is 0.8 away and counts as common, shown
        // as "3"; 5.0 is 2.0 away and leaves the cell blank.
        b->m_Bracing.vSetItemDouble(2, c.dSecond);
        vRun({a, b}, [&](CKvDialogScript& s) {
            const int nRow = nRowOf(s, nBraceGrid, 2);
            ASSERT_GT(nRow, 0);
            EXPECT_EQ(strCell(s, nBraceGrid, 2, nRow), "Wall");
            EXPECT_EQ(strCell(s, nBraceGrid, 5, nRow), c.pszShown) << c.dSecond;
            // A quantity item fills column 5 only; the size in column 4 stays empty for it in both
            // cases.
            EXPECT_EQ(strCell(s, nBraceGrid, 4, nRow), "");
            s.Ok();
        });
        EXPECT_EQ(a->m_Bracing.dGetItemDouble(2), 3.0);
        // OK writes the shown common value to every edited truss, so 3.8 is levelled to 3.0 even
        // though nobody typed in the grid. A blank cell writes nothing, so 5.0 survives.
        EXPECT_EQ(b->m_Bracing.dGetItemDouble(2), c.dSecond == 3.8 ? 3.0 : c.dSecond) << c.dSecond;
    }
}

TEST_F(TrussTimbTest, ADimensionItemOffersItsCodesAndOnlySpecifyUnlocksTheValue)
{
    CRTruss* a = pPlaced("T1");
    // Starts at 2 so that the drop checked after OK can be seen: changing a brace lowers the
    // design state.
    a->m_nDesignState = 2;
    // Id 1, "Ceiling", is a dimension item coded "Full".
    vRun({a}, [&](CKvDialogScript& s) {
        const HWND h = hGrid(s, nBraceGrid);
        const int nRow = nRowOf(s, nBraceGrid, 1);
        ASSERT_GT(nRow, 0);
        ASSERT_EQ(SpreadComboBoxSendMessage(h, 3, nRow, CB_GETCOUNT, 0, 0), 3);
        EXPECT_EQ(strComboItem(h, 3, nRow, 0), "Full");
        EXPECT_EQ(strComboItem(h, 3, nRow, 1), "Specify");
        EXPECT_EQ(strComboItem(h, 3, nRow, 2), "Calculate");
        EXPECT_EQ(SpreadComboBoxSendMessage(h, 3, nRow, CB_GETCURSEL, 0, 0), 0);
        EXPECT_TRUE(SpreadGetLock(h, 4, nRow));
        EXPECT_TRUE(SpreadGetLock(h, 5, nRow));
        // Picking by index, 1 is "Specify" and 2 is "Calculate". Only the first opens the size in
        // column 4, and leaving it locks the cell again.
        SpreadUserPickCombo(h, 3, nRow, 1);
        EXPECT_FALSE(SpreadGetLock(h, 4, nRow));
        SpreadUserPickCombo(h, 3, nRow, 2);
        EXPECT_TRUE(SpreadGetLock(h, 4, nRow));
        // "Calculate" has just locked the size cell, so "Specify" is picked once more before a
        // size is typed.
        SpreadUserPickCombo(h, 3, nRow, 1);
        SpreadUserEnterText(h, 4, nRow, "600");
        s.Ok();
    });
    // The stored code is not the list index: "Specify" stands at index 1 of the list but is kept
    // as 2.
    EXPECT_EQ(a->m_Bracing.nGetItemValue(1), 2);
    EXPECT_EQ(a->m_Bracing.dGetItemDouble(1), 600.0);
    EXPECT_LT(a->m_nDesignState, 2);
}

TEST_F(TrussTimbTest, ADeeperDepthRaisesTheMaximumDepth)
{
    CRTruss* a = pPlaced("T1");
    a->m_Dimensions.vSetDim(2, 195);
    // Depth 195 lies below the maximum of 220, which leaves room to try one new depth under the
    // maximum and one over it.
    a->m_Dimensions.vSetItemValue(2, 220);
    a->m_Dimensions.m_bMaxDimActive = 1;
    vRun({a}, [&](CKvDialogScript& s) {
        const HWND h = hGrid(s, nDimGrid);
        const int nRow = nRowOf(s, nDimGrid, 2);
        ASSERT_GT(nRow, 0);
        EXPECT_EQ(strCell(s, nDimGrid, 2, nRow), "Bottom chord");
        EXPECT_EQ(strCell(s, nDimGrid, 6, nRow), "220");
        // 200 is still within 220, so column 6 must not move; the maximum follows the depth only
        // when the depth passes it. 250 does, and takes the maximum up to 250 at once, before OK.
        SpreadUserEnterText(h, 3, nRow, "200");
        EXPECT_EQ(strCell(s, nDimGrid, 6, nRow), "220");
        SpreadUserEnterText(h, 3, nRow, "250");
        EXPECT_EQ(strCell(s, nDimGrid, 6, nRow), "250");
        s.Ok();
    });
    EXPECT_EQ(a->m_Dimensions.nGetDim(2), 250);
    EXPECT_EQ(a->m_Dimensions.nGetItemValue(2), 250);
}

TEST_F(TrussTimbTest, AMemberWhoseSizeRuleGivesItsDepthHasItLockedForATruss)
{
    CRFormats* pFormats = m_doc->pGetFormats();
    // Each new entry is numbered with the current count, so the numbers run on without gaps until
    // members 0 and 1 both exist.
    while (pFormats->nGetTimberEntryCount() < 2)
        pFormats->vAddTimberEntry(pFormats->nGetTimberEntryCount());
    // Dimension 5 is member 0, which takes "One size bigger"; dimension 6 is
    // member 1, sized on this page. Both have a thickness.
    pFormats->vSetThickness(0, 45.0);
    pFormats->vSetThickness(1, 45.0);
    pFormats->vSetAlternative(0, 2);
    pFormats->vSetAlternative(1, 0);
    CRTruss* a = pPlaced("T1");
    a->m_Dimensions.m_bActive = 1;
    vRun({a}, [&](CKvDialogScript& s) {
        const HWND h = hGrid(s, nDimGrid);
        // Row 2 is the first size row, just below the transfer row, and its id of 0 confirms the
        // form of record on which the numbering of dimensions 5 and 6 relies.
        ASSERT_EQ(strCell(s, nDimGrid, 1, 2), "0") << "a catalogue-form record";
        const int nRule = nRowOf(s, nDimGrid, 5), nFree = nRowOf(s, nDimGrid, 6);
        ASSERT_GT(nRule, 0);
        ASSERT_GT(nFree, 0);
        EXPECT_TRUE(SpreadGetLock(h, 3, nRule));
        // The open cell of dimension 6 is the counter-check: it shows that the lock on dimension 5
        // comes from its own size rule and not from the whole depth column being closed.
        EXPECT_FALSE(SpreadGetLock(h, 3, nFree));
        s.Cancel();
    });
}

// Bracing not handed to the design program shows its code, size and
// quantity in blue and locked; handed over, in black and open.
TEST_F(TrussTimbTest, TheBracingTransferBoxColoursAndLocksTheBraceGrid)
{
    CRTruss* a = pPlaced("T1");
    vRun({a}, [](CKvDialogScript& s) {
        const HWND h = hGrid(s, nBraceGrid);
        // Three rounds see the box in both states and back again, whichever state it starts in.
        for (int nClick = 0; nClick < 3; ++nClick)
        {
            // The state is read before the click, and colour and protection are checked against
            // it, so the test does not depend on the initial setting.
            const bool bChecked = s.GetCheck(1178) == BST_CHECKED;
            for (int nCol : {3, 4, 5})
            {
                COLORREF crBack = 0, crFore = 0;
                ASSERT_TRUE(SpreadGetColor(h, nCol, 1, &crBack, &crFore));
                EXPECT_EQ(crFore, bChecked ? RGB(0, 0, 0) : RGB(0, 0, 255)) << "column " << nCol << ", click " << nClick;
            }
            // Spread enforces cell locks only while the sheet is protected, so the protect flag
            // decides whether the grid can be edited at all.
            EXPECT_EQ(SpreadGetProtect(h) != 0, !bChecked) << "click " << nClick;
            s.Click(1178);
            EXPECT_NE(s.GetCheck(1178) == BST_CHECKED, bChecked) << "one member: two states";
        }
        s.Cancel();
    });
}

TEST_F(TrussTimbTest, TransferCellsCycleTwoStatesForOneMemberAndThreeForSeveral)
{
    CRTruss* a = pPlaced("T1");
    CRTruss* b = pPlaced("T2");
    for (CRTruss* p : {a, b})
        p->m_Dimensions.m_bGradeActive = 0;
    vRun({a}, [&](CKvDialogScript& s) {
        const HWND h = hGrid(s, nDimGrid);
        EXPECT_EQ(strCell(s, nDimGrid, 2, 1), "Transfer to Truss");
        const int nRow = nRowOf(s, nDimGrid, 2);
        EXPECT_TRUE(SpreadGetLock(h, 4, nRow));
        // The switch starts at 0, so clicks give on, off, on, and the grade column is locked
        // exactly while it is off. Ending on "on" lets OK write a 1 that differs from the starting
        // value.
        for (int nExpected : {1, 0, 1})
        {
            SpreadUserClickCell(h, 4, 1);
            EXPECT_EQ(SpreadGetLock(h, 4, nRow), nExpected == 0);
        }
        s.Ok();
    });
    EXPECT_EQ(a->m_Dimensions.m_bGradeActive, 1);
    // The second truss was not part of the edited set and must keep its 0.
    EXPECT_EQ(b->m_Dimensions.m_bGradeActive, 0);

    a->m_Dimensions.m_bGradeActive = 0;
    b->m_Dimensions.m_bGradeActive = 1;
    vRun({a, b}, [&](CKvDialogScript& s) {
        const HWND h = hGrid(s, nDimGrid);
        const int nRow = nRowOf(s, nDimGrid, 2);
        // Disagreeing members show the third state, which leaves the column open.
        EXPECT_FALSE(SpreadGetLock(h, 4, nRow));
        // From the third state the first click turns the switch off, which locks the column. Two
        // more clicks complete the cycle of three and bring the third state back, so OK must leave
        // the differing values 0 and 1 as they were.
        SpreadUserClickCell(h, 4, 1);
        EXPECT_TRUE(SpreadGetLock(h, 4, nRow));
        SpreadUserClickCell(h, 4, 1);
        SpreadUserClickCell(h, 4, 1);
        s.Ok();
    });
    EXPECT_EQ(a->m_Dimensions.m_bGradeActive, 0);
    EXPECT_EQ(b->m_Dimensions.m_bGradeActive, 1);
}

TEST_F(TrussTimbTest, WedgeGradeShowsTheCommonValueAndNothingIsWrittenAfterAMarkChange)
{
    CRTruss* a = pPlaced("T1");
    CRTruss* b = pPlaced("T2");
    a->m_nSetting291 = 1;
    b->m_nSetting291 = 0;
    vRun({a, b}, [&](CKvDialogScript& s) {
        EXPECT_EQ(nCheck(s, 2024), (UINT)BST_INDETERMINATE);
        // The small-span link is hidden when trusses are edited; it shows only on the settings'
        // page.
        EXPECT_FALSE(s.IsVisible(1938));
        s.Ok();
    });
    EXPECT_EQ(a->m_nSetting291, 1);
    EXPECT_EQ(b->m_nSetting291, 0);

    vRun({a, b}, [&](CKvDialogScript& s) {
        // With several trusses the box has three states, so at most three clicks reach any of
        // them. The bound keeps a box that never clears from looping for ever; the check below
        // then fails instead.
        for (int i = 0; i < 3 && nCheck(s, 2024) != BST_UNCHECKED; ++i)
            s.Click(2024);
        EXPECT_EQ(nCheck(s, 2024), (UINT)BST_UNCHECKED);
        s.Ok();
    });
    EXPECT_EQ(a->m_nSetting291, 0);
    EXPECT_EQ(b->m_nSetting291, 0);

    // A new trussmark typed on the General page: the old mark's values stay.
    vRun({a}, [&](CKvDialogScript& s) {
        // The setting is 0 by now, so this click ticks the box and would store a 1 on OK if the
        // mark stayed the same. The final check for 0 therefore proves that the page's write was
        // held back, while the mark itself is changed.
        s.Click(2024);
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 0));
        s.SetText(1126, "T9");
        s.Ok();
    });
    EXPECT_EQ(a->m_strMark, "T9");
    EXPECT_EQ(a->m_nSetting291, 0);
}

TEST_F(TrussTimbTest, DefaultsShowTheAtticRowsOnlyWithAnAttic)
{
    m_doc->pGetCommon()->vSetInt(147, 0);
    m_doc->pGetCommon()->vSetInt(291, 1);
    CRPropertySheet sheet("Settings");
    // Built with true, the page edits the project's common settings instead of a list of trusses.
    // Its answer has to be registered before DoModal, which does not return until the script has
    // closed the sheet.
    CRTrussTimb page(true);
    sheet.AddPage(&page);
    CKvTestDriver::AnswerDialog(nTimbPage, [&](CKvDialogScript& s) {
        const HWND h = hGrid(s, nDimGrid);
        EXPECT_TRUE(s.IsVisible(1938));
        EXPECT_EQ(nCheck(s, 2024), (UINT)BST_CHECKED);
        const int nCollar = nRowOf(s, nDimGrid, 31), nRoom = nRowOf(s, nDimGrid, 32);
        const int nPanel = nRowOf(s, nDimGrid, 33), nTop = nRowOf(s, nDimGrid, 0);
        ASSERT_GT(nCollar, 0);
        EXPECT_EQ(strCell(s, nDimGrid, 2, nCollar), "Collar");
        EXPECT_EQ(strCell(s, nDimGrid, 2, nRoom), "Room vertical");
        // The attic rows exist in the grid from the start and are merely hidden, so their row
        // numbers, looked up before the event, remain valid after it.
        EXPECT_FALSE(SpreadIsCellShown(h, 2, nCollar, 0));
        EXPECT_FALSE(SpreadIsCellShown(h, 2, nPanel, 0));
        EXPECT_TRUE(SpreadIsCellShown(h, 2, nTop, 0));
        // Calls the page's observer method directly, standing in for the other page that would
        // announce an attic. The rows must appear at once, without reopening the sheet.
        page.vOnPageEvent(nPageEventAttic, 1);
        EXPECT_TRUE(SpreadIsCellShown(h, 2, nCollar, 0));
        EXPECT_TRUE(SpreadIsCellShown(h, 2, nRoom, 0));
        s.Click(2024);
        s.Ok();
    });
    sheet.DoModal();
    EXPECT_EQ(m_doc->pGetCommon()->nGetInt(291), 0);
}

TEST_F(TrussTimbTest, SmallSpanEditsFollowActiveAndOkWritesThemAll)
{
    CRCommon& c = *m_doc->pGetCommon();
    c.vSetInt(263, 1);
    c.vSetReal(96, 2400.0);
    c.vSetReal(97, 120.0);
    CRPropertySheet sheet("Settings");
    CRTrussTimb page(true);
    sheet.AddPage(&page);
    // This answer is for the dialog opened by the link, so it is registered before the settings
    // page runs and clicks it.
    CKvTestDriver::AnswerDialog(992, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCheck(1151), (UINT)BST_CHECKED);
        EXPECT_TRUE(s.IsEnabled(1143));
        EXPECT_EQ(std::atof(s.GetText(1143)), 2400.0);
        s.Click(1151);
        EXPECT_FALSE(s.IsEnabled(1143));
        EXPECT_FALSE(s.IsEnabled(1091));
        // Both edits are disabled here, yet their text is still written by OK: switching the
        // feature off does not discard the sizes.
        s.SetText(1143, "3000");
        s.SetText(1091, "145");
        s.Ok();
    });
    CKvTestDriver::AnswerDialog(nTimbPage, [](CKvDialogScript& s) {
        const HWND hLink = s.GetDialog()->GetDescendantWindow(1938)->m_hWnd;
        // The link gets a full click as raw mouse messages, press and release at the same point
        // inside it; the pump then lets the resulting work run before the page is closed.
        SendMessage(hLink, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        SendMessage(hLink, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
        s.Pump();
        // The page is cancelled on purpose. The new values are kept all the same, because the
        // small-span dialog's own OK has already written them to the common settings.
        s.Cancel();
    });
    sheet.DoModal();
    EXPECT_EQ(c.nGetInt(263), 0);
    EXPECT_EQ(c.dGetReal(96), 3000.0);
    EXPECT_EQ(c.dGetReal(97), 145.0);
}

TEST_F(TrussTimbTest, AllocationReachesOnlyTrussesWithoutADesignFile)
{
    m_doc->SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
    std::filesystem::create_directories(DrivePath("d/jobs/house"));
    // A design file named after the mark, in the project's folder, is what makes T1 count as
    // designed. H1 has none, so only H1 may receive the sizes.
    WriteHostFile(DrivePath("d/jobs/house/T1.zqi"), "[Dim]\r\nState=1\r\n");
    m_doc->pGetCommon()->vSetInt(182, 1);
    CRTruss* designed = pPlaced("T1");
    CRTruss* hip = pPlaced("H1");
    hip->m_Type = CRTrussType(0, 2);
    for (CRTruss* t : {designed, hip})
        t->m_Dimensions.vSetDim(2, 145);
    m_doc->pGetDimensions()->vSetDim(25, 170);
    CRPropertySheet sheet("Settings");
    CRTrussTimb page(true);
    sheet.AddPage(&page);
    // The allocation asks before it writes. The count at the end of the test makes sure that it
    // asks once and not once per truss.
    CKvTestDriver::AnswerMessageBox(62945, IDYES);
    CKvTestDriver::AnswerDialog(nTimbPage, [&](CKvDialogScript& s) {
        const int nRow = nRowOf(s, nDimGrid, 2);
        ASSERT_GT(nRow, 0);
        SpreadUserEnterText(hGrid(s, nDimGrid), 3, nRow, "220");
        // Called while the page is open, it takes the 220 just typed in the grid. The trusses are
        // changed on the spot, so the Cancel that follows does not undo it.
        page.vAllocateToUndesigned();
        s.Cancel();
    });
    sheet.DoModal();
    EXPECT_EQ(designed->m_Dimensions.nGetDim(2), 145);
    EXPECT_EQ(hip->m_Dimensions.nGetDim(2), 220);
    // A diagonal hip takes its hip diagonal size for its top chords.
    EXPECT_EQ(hip->m_Dimensions.nGetDim(25), 170);
    // Dimension 0 receives the project's 170 from dimension 25, not a top chord size of its own.
    EXPECT_EQ(hip->m_Dimensions.nGetDim(0), 170);
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
}

// The standard-hip rows (id 2, "Top chord" of an ordinary truss) and the
// girder rows (id 4) follow the hip-end mode: a hip asks its hip method; the
// girder answer of the General page, once given, counts for every truss
// proper; members that disagree show both.
TEST_F(TrussTimbTest, TheHipEndModeOfTheEditedTrussesChoosesTheirDimensionRows)
{
    struct Member
    {
        short nVariant;
        int nMethod;
        bool bOwnDesignName, bGirder;
    };
    const Member hipStdCentre {1, 1, false, false}, hipStdCentreRenamed {1, 1, true, false},
        hipStdCentreGirder {5, 1, false, true}, hipStandard {1, 0, false, false}, common {0, 0, false, false},
        commonGirder {0, 0, false, true}, commonStdCentre {0, 1, false, false};
    const struct
    {
        const char* pszName;
        std::vector<Member> aMembers;
        int nGirderChoice; // -1 none, 0 "Yes", 1 "No" on the General page
        // Expected visibility of the rows with id 2 and id 4; both are true only where the edited
        // trusses disagree.
        bool b2, b4;
    } cases[] = {
        {"a hip whose method answers 1, plain", {hipStdCentre}, -1, true, false},
        {"a hip whose method answers 1, its design name its own", {hipStdCentreRenamed}, -1, false, true},
        {"a hip corner whose method answers 1, a girder", {hipStdCentreGirder}, -1, false, true},
        {"a hip whose method answers 0, no girder answer", {hipStandard}, -1, true, false},
        {"a hip whose method answers 0, girder Yes", {hipStandard}, 0, false, true},
        {"a hip whose method answers 0, girder No", {hipStandard}, 1, true, false},
        {"a common truss, no girder answer", {common}, -1, true, false},
        {"a common girder, no girder answer", {commonGirder}, -1, false, true},
        {"a common truss asks its hip method once a girder answer is given", {commonStdCentre}, 0, true, false},
        {"two members of both modes", {hipStdCentre, hipStdCentreRenamed}, -1, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        std::vector<CRTruss*> aTrusses;
        for (const Member& m : c.aMembers)
        {
            CRTruss* p = pPlaced(("H" + std::to_string(aTrusses.size() + 1)).c_str());
            p->m_Type = CRTrussType(0, m.nVariant);
            p->vSetHipMethod(m.nMethod);
            p->vSetHasReturn(m.bGirder ? 1 : 0);
            // The design name is made to differ from the mark. For a hip whose method answers 1
            // that alone moves it from the id 2 row to the id 4 row.
            if (m.bOwnDesignName)
                p->m_strDesignName = p->m_strMark + "X";
            aTrusses.push_back(p);
        }
        // Opens on the General page, so that a girder answer is already given when the Material
        // page is first shown. The opposite order has a test of its own below.
        nRunSheet(0, aTrusses, [&](CKvDialogScript& s) {
            if (c.nGirderChoice >= 0)
            {
                ASSERT_TRUE(s.IsVisible(1319));
                ASSERT_TRUE(s.Select(1319, c.nGirderChoice));
            }
            ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nTimbTab));
            const HWND h = hGrid(s, nDimGrid);
            // Rows are found whether shown or hidden, so a missing row fails here and is not
            // mistaken for a hidden one.
            const int n2 = nRowOf(s, nDimGrid, 2), n4 = nRowOf(s, nDimGrid, 4);
            ASSERT_GT(n2, 0);
            ASSERT_GT(n4, 0);
            EXPECT_EQ(SpreadIsCellShown(h, 2, n2, 0) != 0, c.b2) << "id 2";
            EXPECT_EQ(SpreadIsCellShown(h, 2, n4, 0) != 0, c.b4) << "id 4";
            s.Cancel();
        });
        // The next case reuses the marks from H1 on. The list is emptied only after the sheet has
        // closed and the pointers in aTrusses are no longer needed.
        m_doc->pGetTrussAr()->RemoveAll();
    }
}

// A girder answer given on the General page after the Material page was
// shown renews the rows at once.
TEST_F(TrussTimbTest, AGirderAnswerOnTheGeneralPageRenewsTheShownDimensionRows)
{
    CRTruss* a = pPlaced("H1");
    a->m_Type = CRTrussType(0, 1);
    nRunSheet(nTimbTab, {a}, [&](CKvDialogScript& s) {
        const HWND h = hGrid(s, nDimGrid);
        const int n2 = nRowOf(s, nDimGrid, 2), n4 = nRowOf(s, nDimGrid, 4);
        // These two must hold first, or the swapped visibility after the answer would prove
        // nothing.
        ASSERT_TRUE(SpreadIsCellShown(h, 2, n2, 0));
        ASSERT_FALSE(SpreadIsCellShown(h, 2, n4, 0));
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 0));
        ASSERT_TRUE(s.Select(1319, 0));
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nTimbTab));
        EXPECT_FALSE(SpreadIsCellShown(h, 2, n2, 0));
        EXPECT_TRUE(SpreadIsCellShown(h, 2, n4, 0));
        s.Cancel();
    });
}

// Records of both forms number their entries differently, so no row can
// stand for both: neither grid gets rows, and OK changes neither record.
TEST_F(TrussTimbTest, RecordsMixingCatalogueAndOrdinaryFormsGiveNoRows)
{
    CRTruss* a = pPlaced("T1");
    CRTruss* b = pPlaced("T2");
    // Clearing the flag switches the record to the other form, and its entries are then replaced
    // by a single one. The first truss keeps the form it was placed with, which creates the mix.
    b->m_Dimensions.m_bOwnValues = 0;
    b->m_Dimensions.vRemoveAll();
    b->m_Dimensions.vAddEntry(5, 1, 200, "C24", 0, 250, CString());
    b->m_Bracing.m_bOwnValues = 0;
    b->m_Bracing.vRemoveAll();
    b->m_Bracing.vAddItem(5, 1, 0, 2, 3.0, 0);
    vRun({a, b}, [&](CKvDialogScript& s) {
        EXPECT_EQ(SpreadGetMaxRows(hGrid(s, nDimGrid)), 1) << "only the transfer row";
        EXPECT_EQ(SpreadGetMaxRows(hGrid(s, nBraceGrid)), 0);
        s.Ok();
    });
    EXPECT_EQ(b->m_Dimensions.nGetDimAt(0), 200);
    EXPECT_EQ(b->m_Bracing.nGetCount(), 1);
    // The same two records in one form give rows.
    a->m_Dimensions.m_bOwnValues = 0;
    a->m_Dimensions.vRemoveAll();
    a->m_Dimensions.vAddEntry(5, 1, 200, "C24", 0, 250, CString());
    vRun({a, b}, [&](CKvDialogScript& s) {
        // The transfer row and the single entry that both records now share.
        EXPECT_EQ(SpreadGetMaxRows(hGrid(s, nDimGrid)), 2);
        s.Cancel();
    });
}

// The settings' Material page never offers the wall-panel sizes, and in a
// floor project only the floor members' sizes.
TEST_F(TrussTimbTest, DefaultsHideTheWallPanelRowsAndInAFloorProjectAllButTheFloorRows)
{
    // Sizes expected in a floor project. Of these only 38 is hidden in a roof project; the others
    // show in both, which is why the loop below leaves it out.
    const int anFloorIds[] = {14, 26, 30, 38, 41, 42, 48, 49, 50};
    for (const int nFloor : {0, 1})
    {
        SCOPED_TRACE(nFloor ? "floor project" : "roof project");
        m_doc->pGetCommon()->vSetInt(245, nFloor);
        CRPropertySheet sheet("Settings");
        CRTrussTimb page(true);
        sheet.AddPage(&page);
        CKvTestDriver::AnswerDialog(nTimbPage, [&](CKvDialogScript& s) {
            const HWND h = hGrid(s, nDimGrid);
            // Checks that the row exists before asking whether it is shown, so an id absent from
            // the grid is reported and does not pass as hidden.
            auto shown = [&](int nId) {
                const int nRow = nRowOf(s, nDimGrid, nId);
                EXPECT_GT(nRow, 0) << nId;
                return nRow > 0 && SpreadIsCellShown(h, 2, nRow, 0) != 0;
            };
            for (int nId : {33, 34, 39, 40})
                EXPECT_FALSE(shown(nId)) << "wall panel " << nId;
            EXPECT_EQ(shown(38), nFloor == 1);
            EXPECT_EQ(shown(0), nFloor == 0) << "a truss's top chord";
            EXPECT_EQ(shown(5), nFloor == 0);
            for (int nId : anFloorIds)
                if (nId != 38)
                    EXPECT_TRUE(shown(nId)) << "floor member " << nId;
            s.Cancel();
        });
        sheet.DoModal();
    }
}
