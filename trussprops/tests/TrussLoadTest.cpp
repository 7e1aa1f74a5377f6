// The Standard load page: common loads of several members, which members
// take what OK writes, the live-load grid's transfer column, the building
// type's live loads and the project defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/KapDoc.h"
#include "dialogs/RPropSheet.h"
#include "loads/RUnit.h"
#include "loads/tests/LoadsTestSupport.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/spread/SS32D25.h"
#include "project/RCommon.h"
#include "truss/Truss.h"
#include "trussdata/RDeadLoad.h"
#include "trussdata/RLiveLoad.h"
#include "trussprops/RTrussLoad.h"
#include "trussprops/RTrussSheet.h"

namespace
{
// A project-defaults page is run alone in a plain sheet and answered under this page id. The truss
// sheet is answered under 256 instead and then switched to the tab below.
constexpr UINT nLoadPage = 268;
constexpr int nLoadTab = 5;
constexpr int nDeadGrid = 1155, nLiveGrid = 1035;

// The fixture owns its trusses through m_trusses, while the document and the sheets work with
// plain pointers to them. Tests write any code or design file first, then run a sheet with a
// script and compare the stored values.
class TrussLoadTest : public LoadsPageTest
{
protected:
    void SetUp() override
    {
        LoadsPageTest::SetUp();
        // Gives the project a folder, which is where the design files written below are looked up
        // by mark.
        m_doc->SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
        std::filesystem::create_directories(DrivePath("d/jobs/house"));
    }
    void TearDown() override
    {
        // The order matters: the document lets go of its pointers first and the trusses are
        // destroyed last, so the base class never tears down a document that still points at
        // deleted trusses.
        m_doc->pGetTrussAr()->RemoveAll();
        LoadsPageTest::TearDown();
        m_trusses.clear();
    }
    // Places a truss whose design name equals its mark, so its design file is the mark plus .zqi.
    // The pointer stays valid until TearDown, even after a test empties the document's array,
    // because m_trusses keeps the object.
    CRTruss* pPlaced(const char* pszMark, double dRoofLoad = 750.0)
    {
        m_trusses.push_back(std::make_unique<CRTruss>());
        CRTruss* p = m_trusses.back().get();
        p->m_strMark = p->m_strDesignName = pszMark;
        p->m_Pnt[1] = CGPoint(1000.0, 0.0);
        // The default record: roof 0, ceiling 1, wall 2, louvred hip tile 3.
        p->m_DeadLoad.vSetLoad(0, dRoofLoad);
        m_doc->pGetTrussAr()->Add(p);
        return p;
    }
    // Its mere presence makes a truss count as having a design file, which several rules of the
    // page depend on. A truss already in memory does not take up the state until vReadDesignState
    // is called.
    void vWriteDesignFile(const char* pszName)
    {
        WriteHostFile(DrivePath(std::string("d/jobs/house/") + pszName + ".zqi"), "[Dim]\r\nState=1\r\n");
    }
    // Puts the text where the document looks for its code settings. Mid(3) cuts the drive, as in
    // "C:/", and the rest is placed under the test's own c drive. Each call replaces the whole
    // file, so a test has to pass every section it needs.
    void vWriteCodeFile(const std::string& strText)
    {
        CString strFile = m_doc->strGetCodeFile();
        strFile.Replace('\\', '/');
        WriteHostFile(m_root / "drives" / "c" / std::string(strFile.Mid(3)), strText);
    }
    // Runs the truss sheet on its Standard load page.
    int nRunTrusses(CRTrussSheet& sheet, std::function<void(CKvDialogScript&)> fn)
    {
        // Registered before DoModal, which blocks until the script has closed the sheet. The
        // function is captured by value, so the stored script has its own copy.
        CKvTestDriver::AnswerDialog(256, [fn](CKvDialogScript& s) {
            ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nLoadTab));
            fn(s);
        });
        const int nResult = (int)sheet.DoModal();
        // The sheet remembers its last page for the whole program run.
        *sheet.m_pnStartPage = 0;
        return nResult;
    }
    static HWND hGrid(CKvDialogScript& s, int nID) { return s.GetDialog()->GetDescendantWindow(nID)->m_hWnd; }
    // Takes the column before the row, both counted from 1 for data cells. The zeroed buffer makes
    // a cell without data read as an empty string.
    static CString strCell(CKvDialogScript& s, int nID, int nCol, int nRow)
    {
        char sz[256] = {};
        SpreadGetData(hGrid(s, nID), nCol, nRow, sz);
        return sz;
    }
    // Grids show loads in the unit chosen in the document while trusses keep the stored unit.
    // Expected and typed numbers go through here, so the tests do not depend on which unit is set.
    double dShown(double dValue) { return m_doc->pGetUnit()->dConvert(CRUnit::QUANTITY_DEAD_LOAD, dValue, true); }
    std::vector<std::unique_ptr<CRTruss>> m_trusses;
};
} // namespace

TEST_F(TrussLoadTest, DeadLoadsAgreeWithinOneAndDifferingLoadsAreLeftAlone)
{
    struct Case
    {
        double dSecond;
        bool bShown;
    };
    // The limit itself still agrees: 750 and 751.0 differ by exactly 1 and are shown as one load,
    // while 751.5 is 1.5 away and leaves the cell empty.
    for (const Case& c : {Case{750.8, true}, Case{751.0, true}, Case{751.5, false}})
    {
        // Only the document's list is emptied; the trusses of the last case live on in m_trusses
        // but no longer take part.
        m_doc->pGetTrussAr()->RemoveAll();
        CRTruss* a = pPlaced("T1", 750.0);
        CRTruss* b = pPlaced("T2", c.dSecond);
        CRTrussSheet sheet;
        sheet.m_aTrusses.Add(a);
        sheet.m_aTrusses.Add(b);
        nRunTrusses(sheet, [&](CKvDialogScript& s) {
            // The records keep their own values: roof and ceiling by name.
            EXPECT_EQ(strCell(s, nDeadGrid, 2, 1), "Roof");
            EXPECT_EQ(strCell(s, nDeadGrid, 2, 2), "Ceiling");
            const CString strRoof = strCell(s, nDeadGrid, 3, 1);
            EXPECT_EQ(!strRoof.IsEmpty(), c.bShown) << c.dSecond;
            if (c.bShown)
                EXPECT_NEAR(std::atof(strRoof), dShown(750.0), 1e-9);
            s.Ok();
        });
        EXPECT_EQ(a->m_DeadLoad.dGetLoad(0), 750.0);
        // A load on display is written to both, so T2's 750.8 or 751.0 becomes 750. An empty cell
        // writes nothing and T2 keeps its 751.5.
        EXPECT_EQ(b->m_DeadLoad.dGetLoad(0), c.bShown ? 750.0 : c.dSecond) << c.dSecond;
    }
}

TEST_F(TrussLoadTest, LoadsGoOnlyToMembersWithDesignFilesWhenTheSelectionMixesThem)
{
    CRTruss* a = pPlaced("T1");
    CRTruss* b = pPlaced("T2", 900.0);
    // Only T1 gets a file, which makes the selection mixed and narrows both reading and writing to
    // T1.
    vWriteDesignFile("T1");
    CRTrussSheet sheet;
    sheet.m_aTrusses.Add(a);
    sheet.m_aTrusses.Add(b);
    nRunTrusses(sheet, [&](CKvDialogScript& s) {
        // Only T1 is a load source, so its value shows although T2 differs.
        EXPECT_NEAR(std::atof(strCell(s, nDeadGrid, 3, 1)), dShown(750.0), 1e-9);
        CString str;
        // The number is typed as a user would see it, so 1000 is converted to the shown unit first
        // and the page converts it back on OK.
        str.Format("%g", dShown(1000.0));
        SpreadUserEnterText(hGrid(s, nDeadGrid), 3, 1, str);
        s.Ok();
    });
    EXPECT_NEAR(a->m_DeadLoad.dGetLoad(0), 1000.0, 1e-9);
    // T2 was selected too, yet keeps 900 because it has no design file.
    EXPECT_EQ(b->m_DeadLoad.dGetLoad(0), 900.0);
}

TEST_F(TrussLoadTest, PlasterboardShowsTheReferenceMemberAndOkWritesItToAll)
{
    m_doc->eDesignCode = 3;  // UK
    CRTruss* a = pPlaced("T1");
    CRTruss* b = pPlaced("T2");
    // The two disagree on purpose. The box shows T2's 1 although T1 was added to the sheet first,
    // and OK then overwrites T1's 0.
    a->m_bPlasterBoard = 0;
    b->m_bPlasterBoard = 1;
    CRTrussSheet sheet;
    sheet.m_aTrusses.Add(a);
    sheet.m_aTrusses.Add(b);
    nRunTrusses(sheet, [&](CKvDialogScript& s) {
        EXPECT_TRUE(s.IsVisible(1617));
        EXPECT_EQ(nCheck(s, 1617), (UINT)BST_CHECKED);
        EXPECT_TRUE(s.IsEnabled(1618));
        s.Ok();
    });
    EXPECT_EQ(a->m_bPlasterBoard, 1);
    EXPECT_EQ(b->m_bPlasterBoard, 1);
}

TEST_F(TrussLoadTest, SpacingReachesSameMarkMembersUnlessOnlySelectedOnesAreEdited)
{
    // With 1 in project setting 100 an edit stays with the selected trusses; with 0 it also
    // reaches unselected ones of the same mark.
    for (int nSelectedOnly : {1, 0})
    {
        m_doc->pGetTrussAr()->RemoveAll();
        m_doc->pGetCommon()->vSetInt(100, nSelectedOnly);
        CRTruss* a = pPlaced("T1");
        CRTruss* b = pPlaced("T1");
        a->m_dLoadCC = b->m_dLoadCC = 600.0;
        CRTrussSheet sheet;
        // Only one of the two T1 trusses is selected, so any change to the other can only come
        // through the shared mark.
        sheet.m_aTrusses.Add(a);
        nRunTrusses(sheet, [&](CKvDialogScript& s) {
            EXPECT_EQ(s.GetText(1152), "600");
            s.SetText(1152, "1200");
            s.Ok();
        });
        EXPECT_EQ(a->m_dLoadCC, 1200.0);
        EXPECT_EQ(b->m_dLoadCC, nSelectedOnly ? 600.0 : 1200.0) << nSelectedOnly;
    }
}

TEST_F(TrussLoadTest, TheTransferColumnLocksLoadsAndItsHeaderSwitchesEveryRow)
{
    // Desc is a pattern filled with the first number of a load, and Free is the word put after it,
    // which gives "Live 1 free" for the first row below.
    vWriteCodeFile("[Live]\r\nDesc=Live %d\r\nLocked=locked\r\nFree=free\r\nDiff=1\r\nShowFact=1\r\n");
    CRTruss* a = pPlaced("T1");
    // Takes away the loads a new truss starts with, so the grid has just the two rows added here.
    a->m_LiveLoad.vRemoveAll();
    a->m_LiveLoad.vAddItem(1, 2, 1500.0, 0.7, true);
    // The case number shown in column 5 comes from the first two arguments as 2 * (first - 1) +
    // second. Here that is 2 * 1 + 2 = 4, and the load above it gets 2 * 0 + 2 = 2.
    a->m_LiveLoad.vAddItem(2, 2, 1000.0, 0.5, false);
    CRTrussSheet sheet;
    sheet.m_aTrusses.Add(a);
    nRunTrusses(sheet, [&](CKvDialogScript& s) {
        const HWND h = hGrid(s, nLiveGrid);
        ASSERT_EQ(SpreadGetMaxRows(h), 2);
        EXPECT_EQ(strCell(s, nLiveGrid, 1, 1), "Live 1 free");
        EXPECT_EQ(strCell(s, nLiveGrid, 5, 2), "4");
        EXPECT_EQ(strCell(s, nLiveGrid, 3, 1), "0.70");
        EXPECT_EQ(strCell(s, nLiveGrid, 4, 1), "1");
        // The lock on the load in column 2 follows the transfer box in column 4: row 1 is checked
        // and can be edited, row 2 is not.
        EXPECT_FALSE(SpreadGetLock(h, 2, 1));
        EXPECT_TRUE(SpreadGetLock(h, 2, 2));  // not transferred
        // One row is checked: the header unchecks all, then checks all.
        SpreadUserClickCell(h, 4, SP_HEADER);
        EXPECT_EQ(strCell(s, nLiveGrid, 4, 1), "0");
        EXPECT_EQ(strCell(s, nLiveGrid, 4, 2), "0");
        // The header click has to renew the locks as well as the boxes, so row 1 is now closed
        // like row 2.
        EXPECT_TRUE(SpreadGetLock(h, 2, 1));
        SpreadUserClickCell(h, 4, SP_HEADER);
        EXPECT_EQ(strCell(s, nLiveGrid, 4, 2), "1");
        EXPECT_FALSE(SpreadGetLock(h, 2, 2));
        // A click on one cell switches that row alone, which leaves row 1 off and row 2 on for the
        // OK below.
        SpreadUserClickCell(h, 4, 1);
        EXPECT_EQ(strCell(s, nLiveGrid, 4, 1), "0");
        s.Ok();
    });
    // The argument is the case number and not the grid row: 2 is the first row and 4 the second.
    EXPECT_FALSE(a->m_LiveLoad.bIsActive(2));
    EXPECT_TRUE(a->m_LiveLoad.bIsActive(4));
}

TEST_F(TrussLoadTest, ABuildingTypeSetsTheCategoryLiveLoads)
{
    // The file offers three building types, and UpdateLiveLoad=1 lets a choice change the live
    // loads.
    vWriteCodeFile("[Live]\r\nDesc=Q%d\r\nDiff=1\r\nShowFact=1\r\n"
                   "[BuildingType]\r\nShow=1\r\nUpdateLiveLoad=1\r\nTextNr=3\r\nText_1=A\r\nText_2=B\r\n"
                   "Text_3=5,C\r\nDesc=Category\r\n");
    CRTruss* a = pPlaced("T1");
    a->m_LiveLoad.vRemoveAll();
    // Both loads belong to type 2: this one is case 3 and the next case 4. They start with equal
    // values, so the different results below come from the choice alone.
    a->m_LiveLoad.vAddItem(2, 1, 200.0, 0.5, true);
    a->m_LiveLoad.vAddItem(2, 2, 200.0, 0.5, true);
    CRTrussSheet sheet;
    sheet.m_aTrusses.Add(a);
    nRunTrusses(sheet, [&](CKvDialogScript& s) {
        EXPECT_TRUE(s.IsVisible(1751));
        EXPECT_EQ(s.GetText(1752), "Category");
        // The list counts from 0, so index 2 picks Text_3.
        s.Select(1751, 2);
        // The choice raises the free load in row 2 to 3000 with factor 1.00 and sets the locked
        // load in row 1 to 0. The grid shows this at once, before OK.
        EXPECT_NEAR(std::atof(strCell(s, nLiveGrid, 2, 2)), dShown(3000.0), 1e-9);
        EXPECT_EQ(strCell(s, nLiveGrid, 3, 2), "1.00");
        EXPECT_NEAR(std::atof(strCell(s, nLiveGrid, 2, 1)), 0.0, 1e-9);
        EXPECT_EQ(s.GetText(1758), "Psi2: 0.60");
        s.Ok();
    });
    // The truss stores the list index, 2, and not the number 3 from the key Text_3.
    EXPECT_EQ(a->m_nBuildingType, 2);
    EXPECT_NEAR(a->m_LiveLoad.dGetLoad(4), 3000.0, 1e-9);
    EXPECT_NEAR(a->m_LiveLoad.dGetFactor(4), 1.0, 1e-9);
    EXPECT_NEAR(a->m_LiveLoad.dGetLoad(3), 0.0, 1e-9);
}

TEST_F(TrussLoadTest, ATankLoadOfMinusOneShowsEmpty)
{
    m_doc->eDesignCode = 3;
    m_doc->pGetUnit()->vSetUnit(CRUnit::QUANTITY_DEAD_LOAD, 1);
    CRTruss* a = pPlaced("T1");
    // A stored -1 means that no tank load is given. The field shows it as empty, and OK turns the
    // empty field back into -1 rather than 0, so opening and closing the page changes nothing.
    a->m_dTankLoad = -1.0;
    CRTrussSheet sheet;
    sheet.m_aTrusses.Add(a);
    nRunTrusses(sheet, [&](CKvDialogScript& s) {
        EXPECT_TRUE(s.IsVisible(1923));
        EXPECT_EQ(s.GetText(1923), "");
        s.Ok();
    });
    EXPECT_EQ(a->m_dTankLoad, -1.0);
}

TEST_F(TrussLoadTest, FloorJoistsAreOfferedForAtticTrussesWhereTheProjectLaysJoists)
{
    // The box needs an attic, nDormer 1 here, and besides that either a project spacing above 600
    // or the joist layout. The last row has both 601 and the layout but no attic, so nothing is
    // offered.
    struct Row { const char* pszName; short nVariant, nDormer; double dSpacing; int nJoistLayout; bool bShown; } rows[] = {
        {"an attic main truss at spacing 601", 0, 1, 601.0, 0, true},
        {"an attic hip with the joist layout on", 1, 1, 600.0, 1, true},
        {"spacing 600 without joist layout", 0, 1, 600.0, 0, false},
        {"no attic", 0, 0, 601.0, 1, false},
    };
    for (const Row& r : rows)
    {
        m_doc->pGetTrussAr()->RemoveAll();
        // Spacing and joist layout are project settings 9 and 196, so they are set on the document
        // and not on the truss.
        m_doc->pGetCommon()->vSetReal(9, r.dSpacing);
        m_doc->pGetCommon()->vSetInt(196, r.nJoistLayout);
        CRTruss* a = pPlaced("T1");
        a->m_Type = CRTrussType(0, r.nVariant);
        a->m_nDormer = r.nDormer;
        CRTrussSheet sheet;
        sheet.m_aTrusses.Add(a);
        nRunTrusses(sheet, [&](CKvDialogScript& s) {
            EXPECT_EQ(s.IsVisible(1711), r.bShown) << r.pszName;
            // Shown does not mean usable: at spacing 601 without the joist layout the box is
            // visible but disabled, and it opens only with the layout on.
            if (r.bShown)
                EXPECT_EQ(s.IsEnabled(1711), r.nJoistLayout != 0) << r.pszName;
            s.Cancel();
        });
    }
}

TEST_F(TrussLoadTest, SwitchingProjectLoadTransferOffResetsEveryTrussAndGivesTrussesOfASharedDesignAMarkOfTheirOwn)
{
    // Project setting 72 is the automatic load transfer behind box 1398. It has to be on first,
    // since the reset belongs to switching it off.
    m_doc->pGetCommon()->vSetInt(72, 1);
    CRTruss* a = pPlaced("T1");
    CRTruss* b = pPlaced("T2");
    CRTruss* c = pPlaced("T3");
    c->m_strDesignName = "T1";  // designed through T1's file
    for (const char* psz : {"T1", "T2"})
        WriteHostFile(DrivePath(std::string("d/jobs/house/") + psz + ".zqi"), "[Dim]\r\nState=2\r\n");
    for (CRTruss* t : {a, b, c})
        t->vReadDesignState(m_doc.get());
    // Makes sure the trusses count as designed, or the check for a state below 2 at the end would
    // pass without any reset.
    ASSERT_GE(a->m_nDesignState, 2);
    CRPropertySheet sheet("Settings");
    // The argument true makes the page edit the project defaults, with no selected trusses behind
    // it. The sheet keeps only a pointer to the page, so the page has to live until DoModal
    // returns.
    CRTrussLoad page(true);
    sheet.AddPage(&page);
    // The warning is recognised by its opening words and has to be answered in advance, because it
    // appears in the middle of the Click below.
    CKvTestDriver::AnswerMessageBox("Deactivating automatic load transfer", IDOK);
    CKvTestDriver::AnswerDialog(nLoadPage, [&](CKvDialogScript& s) {
        EXPECT_FALSE(s.IsVisible(2058));
        EXPECT_EQ(nCheck(s, 1398), (UINT)BST_CHECKED);
        s.Click(1398);
        s.Ok();
    });
    sheet.DoModal();
    EXPECT_TRUE(page.m_bLoadTransferChanged);
    EXPECT_EQ(m_doc->pGetCommon()->nGetInt(72), 0);
    // The reset covers all trusses of the document, though none was selected.
    for (CRTruss* t : {a, b, c})
        EXPECT_LT(t->m_nDesignState, 2) << t->m_strMark.GetString();
    // T3 was designed under T1's name. It must end up with a design name equal to its own mark and
    // different from both existing files; the test leaves open which mark that is.
    EXPECT_EQ(c->m_strDesignName, c->m_strMark);
    EXPECT_NE(c->m_strMark, "T1");
    EXPECT_NE(c->m_strMark, "T2");
    EXPECT_EQ(a->m_strMark, "T1") << "T1 keeps its own design";
    // The new mark needs a design file on disk too, not just a new name in memory.
    EXPECT_NE(GetFileAttributes(m_doc->strGetZqiPath(c->m_strMark)), INVALID_FILE_ATTRIBUTES) << c->m_strMark.GetString();
    // One switch gives one warning, however many trusses are reset.
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
}

TEST_F(TrussLoadTest, SmallBuildingsOnlyUnderTheUKCode)
{
    m_doc->pGetCommon()->vSetText(26, "NotSet");
    for (int nCode : {3, 2})
    {
        m_doc->eDesignCode = (short)nCode;
        CRPropertySheet sheet("Settings");
        CRTrussLoad page(true);
        sheet.AddPage(&page);
        // Starts from 1 so that the 0 expected at the end can only come from the page writing it
        // on OK.
        m_doc->pGetCommon()->vSetInt(125, 1);
        CKvTestDriver::AnswerDialog(nLoadPage, [&](CKvDialogScript& s) {
            EXPECT_EQ(s.IsVisible(1472), nCode == 3);
            // Making the choice unavailable reports false and must not change whether the box is
            // shown, which depends on the design code alone.
            EXPECT_FALSE(page.bSetSmallBuildingsAvailable(false));
            EXPECT_EQ(s.IsVisible(1472), nCode == 3);
            if (nCode == 3)
            {
                EXPECT_FALSE(s.IsEnabled(1472));
                EXPECT_EQ(nCheck(s, 1472), (UINT)BST_UNCHECKED);
            }
            s.Ok();
        });
        sheet.DoModal();
        // The setting is cleared under both codes, also under code 2 where the box was hidden and
        // could not be unchecked by hand.
        EXPECT_EQ(m_doc->pGetCommon()->nGetInt(125), 0) << nCode;
    }
}

// Without a factor column the dead-load grid shows its description and
// load, the live grid its type, load and transfer columns: each within
// the grid, the row numbers beside them included.
TEST_F(TrussLoadTest, TheShownColumnsOfTheLoadGridsFitBesideTheirRowNumbers)
{
    vWriteCodeFile("[Live]\r\nDesc=Live %d\r\nLocked=locked\r\nFree=free\r\nShowFact=0\r\n");
    CRTruss* a = pPlaced("T1");
    CRTrussSheet sheet;
    sheet.m_aTrusses.Add(a);
    nRunTrusses(sheet, [&](CKvDialogScript& s) {
        for (int nGrid : {nDeadGrid, nLiveGrid}) {
            const HWND h = hGrid(s, nGrid);
            RECT rc {};
            SpreadGetClientRect(h, &rc);
            double dClient = 0, dShownWidth = 0;
            // The client width arrives in pixels while columns are measured in the grid's own
            // unit, so it is converted before the two are compared.
            SpreadLogUnitsToColWidth(h, short(rc.right - rc.left), &dClient);
            // Starts at column 0, which holds the row numbers. Leaving it out would accept a grid
            // whose last column is pushed out of view by just that width.
            for (int nCol = 0; nCol <= SpreadGetMaxCols(h); ++nCol) {
                double d = 0;
                SpreadGetColWidth(h, nCol, &d);
                dShownWidth += d;
            }
            // The lower bound catches columns that are far too narrow or report no width at all.
            // For a client width of 100 the sum has to be above 80 and at most 100.
            EXPECT_GT(dShownWidth, 0.8 * dClient) << nGrid;
            EXPECT_LE(dShownWidth, dClient) << nGrid << ": the last shown column is cut";
        }
        s.Cancel();
    });
}

TEST_F(TrussLoadTest, UncheckingATransferBoxWarnsAndCheckingItAgainDoesNot)
{
    // The project's load transfer has to be on, or the two boxes of the truss would not both be
    // open to clicks.
    m_doc->pGetCommon()->vSetInt(72, 1);
    CRTruss* a = pPlaced("T1");
    a->m_bActLTReceiver = 1;
    a->m_bActLTSource = 1;
    CKvTestDriver::AnswerMessageBox(64523, IDOK);
    CKvTestDriver::AnswerMessageBox(62027, IDOK);
    CRTrussSheet sheet;
    sheet.m_aTrusses.Add(a);
    nRunTrusses(sheet, [&](CKvDialogScript& s) {
        ASSERT_EQ(nCheck(s, 2058), (UINT)BST_CHECKED);
        ASSERT_EQ(nCheck(s, 2057), (UINT)BST_CHECKED);
        ASSERT_TRUE(s.IsEnabled(2057));
        // Two clicks on each box uncheck it and check it again. That makes four clicks but only
        // two warnings, and their order follows this list: receive first, then emit.
        for (int nID : {2058, 2057})
        {
            s.Click(nID);
            s.Click(nID);
        }
        s.Cancel();
    });
    const auto& aBoxes = CKvTestDriver::MessageBoxes();
    ASSERT_EQ(aBoxes.size(), 2u);
    EXPECT_EQ(aBoxes[0].strText,
              "This truss will not receive any load transfer. Manual handling of load transfer must be performed.");
    EXPECT_EQ(aBoxes[1].strText,
              "This truss will not emit any load transfer. Manual handling of load transfer must be performed.");
    // The mask 0xF0 keeps the icon bits of the message box type and drops its buttons, so only the
    // exclamation mark is compared.
    for (const KvShownMessageBox& box : aBoxes)
        EXPECT_EQ(box.nType & 0xF0u, (UINT)MB_ICONEXCLAMATION);

    // Clears the recorded message boxes and prepared answers of the first half, so the count of 1
    // further down covers the settings page alone. The driver is then installed again for the next
    // dialog.
    CKvTestDriver::Reset();
    CKvTestDriver::Install();
    CRPropertySheet settings("Settings");
    CRTrussLoad page(true);
    settings.AddPage(&page);
    CKvTestDriver::AnswerMessageBox(64522, IDOK);
    CKvTestDriver::AnswerDialog(nLoadPage, [&](CKvDialogScript& s) {
        s.Click(1398);
        s.Click(1398);
        s.Cancel();
    });
    settings.DoModal();
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].strText,
              "Deactivating automatic load transfer generally means that no loads will be transferred at all on this "
              "roof. Manual handling of load transfer must be performed.");
}

TEST_F(TrussLoadTest, TheAllocationGivesWhatThePageShowsToTrussesWithoutADesignFileOnly)
{
    m_doc->eDesignCode = 3;
    m_doc->pGetCommon()->vSetInt(5, 0);
    CRTruss* designed = pPlaced("T1");
    CRTruss* open = pPlaced("T2");
    // This file is the only difference between the two trusses that matters here; both start with
    // the same loads.
    vWriteDesignFile("T1");
    for (CRTruss* t : {designed, open})
    {
        t->m_dLoadCC = 600.0;
        t->m_dTankLoad = 0.0;
    }
    // Remembered so the end can prove that Cancel kept the typed 820 out of the project defaults.
    const double dDefaultRoof = m_doc->pGetDeadLoad()->dGetLoad(0);
    CRPropertySheet sheet("Settings");
    CRTrussLoad page(true);
    sheet.AddPage(&page);
    // The allocation asks before it writes, and the Yes has to be waiting because the question
    // appears inside the call below.
    CKvTestDriver::AnswerMessageBox(62945, IDYES);
    CKvTestDriver::AnswerDialog(nLoadPage, [&](CKvDialogScript& s) {
        ASSERT_EQ(strCell(s, nDeadGrid, 2, 1), "Roof");
        CString strRoof, strTank;
        strRoof.Format("%g", dShown(820.0));
        strTank.Format("%g", dShown(2500.0));
        SpreadUserEnterText(hGrid(s, nDeadGrid), 3, 1, strRoof);
        s.SetText(1152, "450");
        s.SetText(1923, strTank);
        // The roving load box must start off, so that the click turns it on and the allocation has
        // something to hand over.
        ASSERT_EQ(nCheck(s, 1972), (UINT)BST_UNCHECKED);
        s.Click(1972);
        // Called while the page is still open, it takes the values straight from the controls.
        // Nothing has been stored by OK at this point.
        page.vAllocateToUndesigned();
        s.Cancel();
    });
    sheet.DoModal();
    // The truss keeps what it was given although the page was cancelled afterwards, so the
    // allocation does not wait for OK. The tolerance allows for the value having passed through
    // typed text.
    EXPECT_NEAR(open->m_DeadLoad.dGetLoad(0), 820.0, 1e-6);
    EXPECT_DOUBLE_EQ(open->m_dLoadCC, 450.0);
    EXPECT_NEAR(open->m_dTankLoad, 2500.0, 1e-6);
    EXPECT_TRUE(open->bHasRovingLoad());
    EXPECT_DOUBLE_EQ(designed->m_DeadLoad.dGetLoad(0), 750.0) << "a truss with a design file keeps its loads";
    EXPECT_DOUBLE_EQ(designed->m_dLoadCC, 600.0);
    EXPECT_DOUBLE_EQ(designed->m_dTankLoad, 0.0);
    EXPECT_FALSE(designed->bHasRovingLoad());
    EXPECT_DOUBLE_EQ(m_doc->pGetDeadLoad()->dGetLoad(0), dDefaultRoof) << "the page was cancelled: defaults stay";
    EXPECT_EQ(m_doc->pGetCommon()->nGetInt(5), 0);

    // A No to the question gives nothing.
    CKvTestDriver::AnswerMessageBox(62945, IDNO);
    // A new sheet and page are used, so no edit of the cancelled one is carried over.
    CRPropertySheet again("Settings");
    CRTrussLoad pageAgain(true);
    again.AddPage(&pageAgain);
    CKvTestDriver::AnswerDialog(nLoadPage, [&](CKvDialogScript& s) {
        s.SetText(1152, "300");
        pageAgain.vAllocateToUndesigned();
        s.Cancel();
    });
    again.DoModal();
    // Still the 450 from the first round; the 300 was on the page but was refused.
    EXPECT_DOUBLE_EQ(open->m_dLoadCC, 450.0);
}

TEST_F(TrussLoadTest, UpliftIsOfferedByTheCodeAndOkGivesItToTheEditedMarksResettingOnlyRealChanges)
{
    CRTruss* a = pPlaced("T1");
    CRTruss* b = pPlaced("T2");
    CRTruss* sameMark = pPlaced("T1");
    CRTruss* other = pPlaced("T3");
    // All four start alike. T1 and T2 will be selected, the second T1 is reached only through its
    // mark, and T3 must stay untouched.
    for (CRTruss* t : {a, b, sameMark, other})
    {
        t->m_bDeadUplift = 1;
        t->m_dDeadUplift[0] = 120.0;
        t->m_dDeadUplift[1] = 80.0;
    }
    {
        // No code file has been written yet, so this first sheet shows the page without the uplift
        // controls. Cancel leaves the trusses as they were for the second part.
        CRTrussSheet sheet;
        sheet.m_aTrusses.Add(a);
        nRunTrusses(sheet, [&](CKvDialogScript& s) {
            EXPECT_FALSE(s.IsVisible(1556)) << "a code without dead uplift";
            EXPECT_FALSE(s.IsVisible(1557));
            s.Cancel();
        });
    }
    vWriteCodeFile("[Code]\r\nDeadUplift=1\r\n");
    for (const char* psz : {"T1", "T2", "T3"})
        vWriteDesignFile(psz);
    // The trusses were created before their files, so the state has to be read again to make them
    // count as designed.
    for (CRTruss* t : {a, b, sameMark, other})
        t->vReadDesignState(m_doc.get());
    ASSERT_EQ(a->m_nDesignState, 2) << "designed";
    // Changed only after the state was read. The selection now holds 120 and 200 for the roof,
    // which empties that cell, while the ceiling's 80 is still common and shown.
    b->m_dDeadUplift[0] = 200.0;
    CRTrussSheet sheet;
    sheet.m_aTrusses.Add(a);
    sheet.m_aTrusses.Add(b);
    nRunTrusses(sheet, [&](CKvDialogScript& s) {
        ASSERT_TRUE(s.IsVisible(1556));
        EXPECT_EQ(nCheck(s, 1556), (UINT)BST_CHECKED);
        EXPECT_EQ(strCell(s, 1557, 1, 1), "Roof");
        EXPECT_EQ(strCell(s, 1557, 1, 2), "Ceiling");
        EXPECT_EQ(strCell(s, 1557, 2, 1), "") << "the edited trusses differ on the roof uplift";
        EXPECT_NEAR(std::atof(strCell(s, 1557, 2, 2)), dShown(80.0), 1e-9);
        CString str;
        // The value is chosen to lie 0.05 from T1's 120 and 79.95 from T2's 200, so a single entry
        // tests both sides of what counts as a change.
        str.Format("%g", dShown(120.05));
        SpreadUserEnterText(hGrid(s, 1557), 2, 1, str);
        s.Ok();
    });
    // The new value is stored in each of them, even where the difference is too small to reset the
    // design.
    for (CRTruss* t : {a, b, sameMark})
    {
        EXPECT_NEAR(t->m_dDeadUplift[0], 120.05, 1e-6) << t->m_strMark.GetString();
        EXPECT_NEAR(t->m_dDeadUplift[1], 80.0, 1e-6) << t->m_strMark.GetString();
    }
    EXPECT_EQ(a->m_nDesignState, 2) << "0.05 is no change";
    EXPECT_EQ(sameMark->m_nDesignState, 2);
    EXPECT_DOUBLE_EQ(other->m_dDeadUplift[0], 120.0) << "another mark is not edited";
    // The reset is decided for each truss by its own old value, which is why T2 loses its design
    // while T1 keeps it.
    EXPECT_LT(b->m_nDesignState, 2) << "200 to 120.05 starts the design again";
}

TEST_F(TrussLoadTest, UnderTheBritishTimberCodesAChangedTypeBringsItsPlasterBoardAndEmitDefaults)
{
    struct Case
    {
        const char* pszName;
        short nCode;
        short nFamily, nVariant;
        bool bPlaster;
        bool bDefaultEmit;
        UINT nEmitShown;
    };
    // Only the steel beam takes the project's default for emitting. Loose timber keeps the truss's
    // own 1 although the default is off, and under code 3 the pending type is not applied at all.
    const Case aCases[] = {
        {"loose timber 1 under ECGB takes plaster board", 102, 5, 1, true, false, BST_CHECKED},
        {"a steel beam under ECIS shows the default emit, off", 109, 2, 1, false, false, BST_UNCHECKED},
        {"a steel beam under ECIS shows the default emit, on", 109, 2, 1, false, true, BST_CHECKED},
        {"another code leaves the type alone", 3, 5, 1, false, false, BST_CHECKED},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc->pGetTrussAr()->RemoveAll();
        m_doc->eDesignCode = c.nCode;
        m_doc->vSetDefaultEmitLT(c.bDefaultEmit);
        m_doc->pGetCommon()->vSetInt(72, 1);
        CRTruss* a = pPlaced("T1");
        a->m_bPlasterBoard = 0;
        // Emitting starts on and plaster board off, so an unchecked emit box or a checked plaster
        // board box can only come from the type change.
        a->m_bActLTSource = 1;
        CRTrussSheet sheet;
        sheet.m_aTrusses.Add(a);
        // The sheet is answered directly and not through nRunTrusses, because the pending type has
        // to be in the sheet before the load page is opened for the first time.
        CKvTestDriver::AnswerDialog(256, [&](CKvDialogScript& s) {
            // What the general page leaves when the user picks another type.
            sheet.m_nTypeIndex = m_doc->pGetFormats()->nGetFlatIndex(c.nFamily, c.nVariant);
            sheet.m_bTypeGirderPliesChanged = 1;
            ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nLoadTab));
            const bool bTimberCode = c.nCode != 3;
            // The page clears the mark once it has taken over the new type. Under code 3 it leaves
            // the mark at 1, so the change is still pending.
            EXPECT_EQ(sheet.m_bTypeGirderPliesChanged, bTimberCode ? 0 : 1);
            if (bTimberCode)
            {
                // The type is on the truss as soon as the page opens, without waiting for OK.
                EXPECT_EQ(a->m_Type.m_nFamily, c.nFamily);
                EXPECT_EQ(a->m_Type.m_nVariant, c.nVariant);
                EXPECT_TRUE(s.IsEnabled(2057));
            }
            else
                EXPECT_EQ(a->m_Type.m_nFamily, 0);
            // Under ECGB the box shows the default of the new type and not the 0 stored on the
            // truss.
            EXPECT_EQ(nCheck(s, 1617), c.bPlaster ? (UINT)BST_CHECKED : (UINT)BST_UNCHECKED);
            EXPECT_EQ(nCheck(s, 2057), c.nEmitShown);
            s.Cancel();
        });
        sheet.DoModal();
        *sheet.m_pnStartPage = 0;
    }
}

TEST_F(TrussLoadTest, TheCodesLiveSectionChoosesTheCasesAndFixesTheLockedOnes)
{
    CRTruss* a = pPlaced("T1");
    // The four loads replace the default ones and become cases 1 to 4 in this order. The odd cases
    // are the locked ones and the even cases the free ones.
    a->m_LiveLoad.vRemoveAll();
    a->m_LiveLoad.vAddItem(1, 1, 1500.0, 0.7, true);
    a->m_LiveLoad.vAddItem(1, 2, 1000.0, 0.5, true);
    a->m_LiveLoad.vAddItem(2, 1, 800.0, 0.6, true);
    a->m_LiveLoad.vAddItem(2, 2, 400.0, 0.4, true);
    struct Case
    {
        const char* pszName;
        const char* pszLive;
        std::vector<const char*> aCases;
        std::vector<const char*> aFactors;
        std::vector<bool> aFactorLocked;
    };
    // Without Diff the locked cases 1 and 3 drop out and rows 1 and 2 show cases 2 and 4. Grayed
    // brings no further rows but locks the factor of cases 1 and 3 and shows the Default text
    // there in place of 0.70 and 0.60.
    const Case aCases[] = {
        {"without Diff only the free cases", "ShowFact=1\r\n", {"2", "4"}, {"0.50", "0.40"}, {false, false}},
        {"with Diff every case", "Diff=1\r\nShowFact=1\r\n", {"1", "2", "3", "4"}, {"0.70", "0.50", "0.60", "0.40"},
         {false, false, false, false}},
        {"Grayed fixes the locked cases and shows the code's default", "Diff=1\r\nGrayed=1\r\nDefault=EN 1991\r\nShowFact=1\r\n",
         {"1", "2", "3", "4"}, {"EN 1991", "0.50", "EN 1991", "0.40"}, {true, false, true, false}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // The code file is replaced before each sheet is made, so every case sees its own section.
        // The truss itself can be reused because each run is cancelled.
        vWriteCodeFile(std::string("[Live]\r\nDesc=Live %d\r\nLocked=locked\r\nFree=free\r\n") + c.pszLive);
        CRTrussSheet sheet;
        sheet.m_aTrusses.Add(a);
        nRunTrusses(sheet, [&](CKvDialogScript& s) {
            const HWND h = hGrid(s, nLiveGrid);
            // Asserted because the loop below reads one row for each expected case.
            ASSERT_EQ(SpreadGetMaxRows(h), (int)c.aCases.size());
            for (int r = 0; r < (int)c.aCases.size(); ++r)
            {
                // Grid rows count from 1 and the expected lists from 0, so entry r is compared
                // with row r + 1.
                EXPECT_EQ(strCell(s, nLiveGrid, 5, r + 1), c.aCases[r]) << "row " << r + 1;
                EXPECT_EQ(strCell(s, nLiveGrid, 3, r + 1), c.aFactors[r]) << "row " << r + 1;
                EXPECT_EQ(SpreadGetLock(h, 3, r + 1) != 0, c.aFactorLocked[r]) << "row " << r + 1;
            }
            s.Cancel();
        });
    }
}
