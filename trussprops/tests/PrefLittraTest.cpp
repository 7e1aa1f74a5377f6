// The truss mark page: the catalogue's types per family in the grid, start
// texts that fit their mark formats, family widths and heights, the
// loose-timber width, grouping and link matching.
#include <gtest/gtest.h>

#include "platform/spread/SS32D25.h"
#include "project/RCommon.h"
#include "trussdata/RFormats.h"
#include "designlink/TypeSubTypes.h"
#include "trussprops/RPrefLittra.h"
#include "trussprops/RTrussPref.h"
#include "trussprops/tests/TrussPagesTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace
{
// Text box, Code, Pricing, Trussmarks.
constexpr int nMarksTab = 3;

// Fixture whose scripts start on the Trussmarks tab. Tests fill the catalogue or the settings
// first, work the grid and the family list in the script, and check the catalogue or the settings
// after nRun.
class PrefLittraTest : public TrussPagesTest
{
protected:
    int nRun(CRTrussPref& sheet, std::function<void(CKvDialogScript&)> fn)
    {
        CKvTestDriver::AnswerDialog(266, [fn](CKvDialogScript& s) {
            // A failed ASSERT leaves only the function it stands in. Here that skips fn, but it
            // does not skip the checks a test makes after nRun.
            ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nMarksTab));
            fn(s);
        });
        const int nResult = sheet.nDoModalEx(-1);
        *sheet.m_pnStartPage = 0;
        return nResult;
    }
    static HWND hGrid(CKvDialogScript& s) { return s.GetDialog()->GetDescendantWindow(1033)->m_hWnd; }
    // The column comes before the row. Rows count from 1 and the catalogue's types from 0, so row
    // 1 shows type 0. The buffer starts zeroed and reads as empty text if nothing is put into it.
    static std::string strCell(HWND h, int nCol, int nRow)
    {
        char sz[256] = {};
        SpreadGetData(h, nCol, nRow, sz);
        return sz;
    }
    // Finds the first row whose text matches exactly, or gives -1. Tests look families up by text
    // because the rows on offer depend on the project, and use -1 as the sign that a family is
    // absent.
    static int nItemOf(CKvDialogScript& s, int nID, const char* pszText)
    {
        for (int i = 0; i < s.GetCount(nID); ++i)
            if (s.GetItemText(nID, i) == pszText)
                return i;
        return -1;
    }
    CRCommon& common() { return *m_doc->pGetCommon(); }
};
} // namespace

TEST(PrefLittraStart, StartTextsFollowTheCounterOfTheFormat)
{
    struct SCase
    {
        const char* pszFormat;
        const char* pszStart;
        const char* pszResult;
    };
    // With & the counter is a letter, so 3 becomes c, the third letter, and 99, which has no
    // letter, falls back to a. With % it is a number, so c becomes 3 and xy falls back to 1. Empty
    // text stays empty, ab already suits a letter counter, and X has no counter to fit. In the
    // last case the format holds both signs and 7 is kept.
    const SCase aCases[] = {
        {"T&", "3", "c"}, {"T#%", "c", "3"}, {"T#%", "xy", "1"}, {"T#%", "", ""},
        {"T&", "99", "a"}, {"T&", "ab", "ab"}, {"X", "zz", "zz"}, {"%&", "7", "7"},
    };
    for (const SCase& c : aCases)
        EXPECT_EQ(std::string(CRPrefLittra::strNormaliseStart(c.pszFormat, c.pszStart)), c.pszResult)
            << c.pszFormat << " " << c.pszStart;
}

TEST_F(PrefLittraTest, TheGridShowsAFamilysTypesWithItsLocksAndEditsGoBackToTheCatalogue)
{
    CRFormats* pCat = m_doc->pGetFormats();
    CRTrussPref sheet("Settings truss");
    nRun(sheet, [&](CKvDialogScript& s) {
        const HWND h = hGrid(s);
        EXPECT_EQ(SpreadGetMaxRows(h), pCat->nGetVariantCount(0));
        // The order matters: under T% the start text 3 is valid as it stands, and the later change
        // of the format to T& is what has to turn it into c.
        ASSERT_TRUE(SpreadUserEnterText(h, 2, 1, "T%"));
        ASSERT_TRUE(SpreadUserEnterText(h, 3, 1, "3"));
        ASSERT_TRUE(SpreadUserEnterText(h, 2, 1, "T&"));
        EXPECT_EQ(strCell(h, 3, 1), "c") << "a letter counter starts at a letter";
        ASSERT_TRUE(s.Select(1022, nItemOf(s, 1022, "Wind brace")));
        EXPECT_FALSE(SpreadIsCellShown(h, 1, 2, 0));
        EXPECT_FALSE(SpreadIsCellShown(h, 1, 3, 0));
        ASSERT_TRUE(s.Select(1022, nItemOf(s, 1022, "Column")));
        EXPECT_TRUE(SpreadGetLock(h, 9, 1)) << "columns never show their length";
        ASSERT_TRUE(s.Select(1022, nItemOf(s, 1022, "Floor truss")));
        EXPECT_TRUE(s.IsVisible(1203));
        s.SetText(1203, "350");
        s.Ok();
    });
    // The family was changed three times between these edits and Ok, so the edits to the first
    // family have to survive its leaving the grid.
    EXPECT_EQ(std::string(pCat->GetMarkFormat(0, 0)), "T&");
    EXPECT_EQ(std::string(pCat->GetStartText(0, 0)), "c");
    EXPECT_DOUBLE_EQ(common().dGetReal(98), 350.0);
}

TEST_F(PrefLittraTest, LooseTimberWidthsShowOnlyWhenTheyAgree)
{
    CRFormats* pCat = m_doc->pGetFormats();
    ASSERT_GE(pCat->nGetTimberEntryCount(), 2);
    for (int i = 0; i < pCat->nGetTimberEntryCount(); ++i)
        pCat->vSetThickness(i, 45.0);
    // 45.05 is 0.05 from the other widths, inside the 0.1 that counts as equal. The 70 set later
    // is 25 away, so the box has to stay empty.
    pCat->vSetThickness(1, 45.05);
    {
        CRTrussPref sheet("Settings truss");
        nRun(sheet, [this](CKvDialogScript& s) {
            ASSERT_TRUE(s.Select(1022, nItemOf(s, 1022, "Infill")));
            EXPECT_EQ(s.GetText(1123), "45") << "within 0.1 they count as one width";
            s.Cancel();
        });
    }
    pCat->vSetThickness(1, 70.0);
    CRTrussPref sheet("Settings truss");
    nRun(sheet, [this](CKvDialogScript& s) {
        ASSERT_TRUE(s.Select(1022, nItemOf(s, 1022, "Infill")));
        EXPECT_EQ(s.GetText(1123), "");
        // Ok with the box empty must not be taken as a width of 0 or as one width for the whole
        // family.
        s.Ok();
    });
    EXPECT_DOUBLE_EQ(pCat->dGetDouble(0), 45.0);
    EXPECT_DOUBLE_EQ(pCat->dGetDouble(1), 70.0) << "each type keeps its own width";
}

// A loose-timber width typed on this page reaches the infill page's grid the
// first time that page opens, so leaving the infill page or OK there gives
// the width back unchanged and every loose-timber type takes it.
TEST_F(PrefLittraTest, AWidthTypedHereIsInTheInfillGridWhenThatPageFirstOpens)
{
    // Text box, Code, Pricing, Trussmarks, Standard load, Material, Main, Hip,
    // Hip 2, Hip mono, Valley, Gable ladder, Infill.
    constexpr int nInfillTab = 12;
    CRFormats* pCat = m_doc->pGetFormats();
    // The family's types and the timber entries are counted apart; the smaller count keeps the
    // index valid in both.
    const int nTypes = std::min(pCat->nGetVariantCount(5), pCat->nGetTimberEntryCount());
    ASSERT_GE(nTypes, 2);
    for (int i = 0; i < pCat->nGetTimberEntryCount(); ++i)
        pCat->vSetThickness(i, 45.0);
    CRTrussPref sheet("Settings truss");
    nRun(sheet, [&](CKvDialogScript& s) {
        ASSERT_TRUE(s.Select(1022, nItemOf(s, 1022, "Infill")));
        s.SetText(1123, "50");
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nInfillTab));
        // The grid is looked up again after the change of tab because both pages use id 1033, and
        // a handle taken earlier would still mean the mark page's grid.
        const HWND h = s.GetDialog()->GetDescendantWindow(1033)->m_hWnd;
        for (int r = 1; r <= nTypes; ++r)
            EXPECT_EQ(strCell(h, 2, r), "50.00") << "row " << r;
        s.Ok();
    });
    for (int i = 0; i < nTypes; ++i)
        EXPECT_DOUBLE_EQ(pCat->dGetDouble(i), 50.0) << "type " << i;
    EXPECT_DOUBLE_EQ(common().dGetReal(28), 50.0);
}

TEST_F(PrefLittraTest, GroupingAndLinkMatching)
{
    common().vSetInt(100, 1);
    common().vSetInt(70, 1);
    common().vSetInt(71, 2);
    common().vSetReal(39, 600.0);
    CRTruss* a = pPlaced("A1");
    CRTruss* b = pPlaced("A1");
    a->m_nPlies = 2;
    b->m_nPlies = 3;
    {
        CRTrussPref sheet("Settings truss");
        nRun(sheet, [](CKvDialogScript& s) {
            s.SetText(1396, "600.5");
            s.Ok();
        });
        EXPECT_EQ(sheet.m_bUpdateViews, 0) << "half a millimetre does not regroup";
        EXPECT_EQ(b->m_nPlies, 3);
    }
    CRTrussPref sheet("Settings truss");
    nRun(sheet, [](CKvDialogScript& s) {
        // Three things change in this run: the length goes to 602, the -5 is stored as 5, and the
        // click turns link matching off. The update flag alone therefore does not tell which of
        // them asked for it.
        s.SetText(1396, "602");
        s.SetText(1395, "-5");
        s.Click(1427);
        s.Ok();
    });
    EXPECT_EQ(sheet.m_bUpdateViews, 1);
    EXPECT_EQ(common().nGetInt(71), 5);
    EXPECT_EQ(common().nGetInt(100), 0);
    EXPECT_EQ(a->m_nPlies, 2);
    EXPECT_EQ(b->m_nPlies, 2) << "one mark, one ply count once links no longer match";
}

// Without link matching the trusses of a mark agree: a girder among plain
// trusses becomes plain, and so does what its design file says, or the
// next read of the file would make it a girder again.
TEST_F(PrefLittraTest, TrussesOfAMarkThatNoLongerMatchLinksAgreeOnNoGirderInTheirDesignFileToo)
{
    std::filesystem::create_directories(DrivePath("c/Jobs"));
    // The document needs a path because the design file is looked for in its folder. FALSE keeps
    // the path out of the recent file list.
    m_doc->SetPathName("C:\\Jobs\\House.kqp", FALSE);
    common().vSetInt(100, 1);
    CRTruss* pGirder = pPlaced("A1");
    CRTruss* pPlain = pPlaced("A1");
    pGirder->vSetHasReturn(1);
    const CString strFile = pGirder->GetDesignFileName(m_doc.get());
    WriteHostFile(DrivePath("c/Jobs/A1.zqi"), "[General]\r\nName=A1\r\n[UK]\r\nGirder=1\r\n");
    // This ties the file written by the test to the one the truss uses. With another name, the
    // read at the end would say nothing about Girder=1.
    ASSERT_EQ(strFile.CompareNoCase("C:\\Jobs\\A1.zqi"), 0) << (LPCTSTR)strFile;
    CRTrussPref sheet("Settings truss");
    nRun(sheet, [](CKvDialogScript& s) {
        s.Click(1427);
        s.Ok();
    });
    ASSERT_EQ(common().nGetInt(100), 0);
    for (CRTruss* p : {pGirder, pPlain})
    {
        EXPECT_FALSE(p->bHasReturn());
        p->vRewriteDesignFile(m_doc.get(), 1, 1);
        EXPECT_FALSE(p->bHasReturn()) << "after its design file is read back";
    }
}

// Apply all copies the current row's colour on output and colour to every
// type of the family; it is offered only from those two columns.
TEST_F(PrefLittraTest, ApplyAllGivesEveryTypeTheColourOfTheCurrentRow)
{
    CRFormats* pCat = m_doc->pGetFormats();
    const int nTypes = pCat->nGetVariantCount(0);
    ASSERT_GE(nTypes, 2);
    for (int i = 0; i < nTypes; ++i)
    {
        // No type has the flag before the run and each has it afterwards, so it has to be gained
        // inside the dialog. The colour differs from the start: only type 0, shown in row 1, gets
        // the one to be copied.
        pCat->vSetTypeFlag(0, i, false);
        pCat->vSetColor(0, i, RGB(0, 0, 255));
    }
    pCat->vSetColor(0, 0, RGB(10, 20, 30));
    CRTrussPref sheet("Settings truss");
    nRun(sheet, [&](CKvDialogScript& s) {
        const HWND h = hGrid(s);
        ASSERT_TRUE(SpreadUserClickCell(h, 1, 1));
        EXPECT_FALSE(s.IsEnabled(2051)) << "not from the type name";
        ASSERT_TRUE(SpreadUserClickCell(h, 6, 1));
        EXPECT_TRUE(s.IsEnabled(2051));
        s.Click(2051);
        s.Ok();
    });
    for (int i = 0; i < nTypes; ++i)
    {
        EXPECT_TRUE(pCat->bGetTypeFlag(0, i)) << "type " << i;
        EXPECT_EQ(pCat->crGetColor(0, i), RGB(10, 20, 30)) << "type " << i;
    }
}

// A floor project offers only the families that have floor types, and of
// those only the floor types; wall panels are never on this page.
TEST_F(PrefLittraTest, AFloorProjectListsOnlyTheFamiliesAndTypesOfFloors)
{
    struct Case
    {
        int nRestricted;
        bool bTruss, bFloorTruss;
    };
    for (const Case& c : {Case{0, true, true}, Case{1, false, true}})
    {
        SCOPED_TRACE(c.nRestricted);
        common().vSetInt(245, c.nRestricted);
        CRTrussPref sheet("Settings truss");
        nRun(sheet, [&](CKvDialogScript& s) {
            EXPECT_EQ(nItemOf(s, 1022, "Truss") >= 0, c.bTruss);
            EXPECT_EQ(nItemOf(s, 1022, "Floor truss") >= 0, c.bFloorTruss);
            EXPECT_LT(nItemOf(s, 1022, "Wall panel"), 0);
            const int nInfill = nItemOf(s, 1022, "Infill");
            if (nInfill >= 0)
            {
                ASSERT_TRUE(s.Select(1022, nInfill));
                const HWND h = hGrid(s);
                // Row r shows type r - 1. The check goes one way: in a floor project a type
                // without a floor sub type must be hidden, while nothing is claimed here about the
                // rows that remain.
                for (int r = 1; r <= SpreadGetMaxRows(h); ++r)
                    if (c.nRestricted != 0 && !bIsTypeWithSubType(5, r - 1))
                        EXPECT_FALSE(SpreadIsCellShown(h, 1, r, 0)) << "loose timber row " << r;
            }
            s.Cancel();
        });
    }
    common().vSetInt(245, 0);
}

// A loose-timber type added in the grid takes the project's loose-timber
// width, while the types there keep their own.
TEST_F(PrefLittraTest, ANewLooseTimberTypeTakesTheProjectsLooseTimberWidth)
{
    CRFormats* pCat = m_doc->pGetFormats();
    const int nTypes = pCat->nGetVariantCount(5);
    ASSERT_EQ(pCat->nGetTimberEntryCount(), nTypes);
    ASSERT_GE(nTypes, 2);
    for (int i = 0; i < nTypes; ++i)
        pCat->vSetThickness(i, 45.0);
    pCat->vSetThickness(1, 70.0);
    // 99 differs from both 45 and 70, so the width of the new type shows where it came from: the
    // project and not a neighbouring type.
    common().vSetReal(28, 99.0);
    CRTrussPref sheet("Settings truss");
    nRun(sheet, [&](CKvDialogScript& s) {
        ASSERT_TRUE(s.Select(1022, nItemOf(s, 1022, "Infill")));
        const HWND h = hGrid(s);
        ASSERT_EQ(SpreadGetMaxRows(h), nTypes);
        // A click in the last row adds an empty one. With three types, row 3 is clicked, row 4
        // appears, and the name typed there becomes type 3 of the catalogue.
        ASSERT_TRUE(SpreadUserClickCell(h, 2, nTypes));
        ASSERT_EQ(SpreadGetMaxRows(h), nTypes + 1) << "the last row makes room for one more";
        ASSERT_TRUE(SpreadUserEnterText(h, 1, nTypes + 1, "Batten"));
        s.Ok();
    });
    ASSERT_EQ(pCat->nGetVariantCount(5), nTypes + 1);
    ASSERT_EQ(pCat->nGetTimberEntryCount(), nTypes + 1);
    EXPECT_EQ(std::string(pCat->GetTypeName(5, nTypes)), "Batten");
    EXPECT_DOUBLE_EQ(pCat->dGetDouble(nTypes), 99.0);
    EXPECT_DOUBLE_EQ(pCat->dGetDouble(0), 45.0);
    EXPECT_DOUBLE_EQ(pCat->dGetDouble(1), 70.0);
}
