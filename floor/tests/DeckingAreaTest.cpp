// Decking areas and their layout: the outline a drawing gives, the stored
// form, the sheets a layout lays, cuts and numbers, and what survives a new
// layout.
#include <gtest/gtest.h>

#include "core/RObAr.h"
#include "core/RObject.h"
#include "commands/tests/CommandTestSupport.h"
#include "core/tests/DocArchiveSupport.h"
#include "drawing/tests/StrokeRecorder.h"
#include "floor/RCassette.h"
#include "floor/RDeckingBoundary.h"
#include "floor/RDeckingComponent.h"
#include "floor/RDeckingStockSheets.h"
#include "walls/ROpening.h"
#include "walls/tests/RWallTestSupport.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
class DeckingAreaTest : public WallDocTest
{
protected:
    void TearDown() override
    {
        // A test that lays an area again without handing the new sheets to
        // the project, or takes a sheet out of it, leaves them to the area.
        CRObAr& aListed = *m_doc.pGetDeckingComponentAr();
        // A sheet the project lists is deleted with the project's list further down, so deleting
        // it here too would free it twice. This loop has to run before the areas are deleted,
        // because their lists are the last place an unlisted sheet can be found.
        CRObAr& aAreas = *m_doc.pGetDeckingBoundaryAr();
        for (INT_PTR i = 0; i < aAreas.GetSize(); ++i)
            if (auto* pArea = dynamic_cast<CRDeckingBoundary*>(aAreas.GetAt(i)))
                for (INT_PTR j = 0; j < pArea->m_arComponents.GetSize(); ++j)
                    if (CRDeckingComponent* pSheet = pArea->m_arComponents.pGetAt(j);
                        pSheet != nullptr && iFindInArray(aListed, pSheet) < 0)
                        delete pSheet;
        CKapDoc::vDeleteAll(*m_doc.pGetDeckingBoundaryAr());
        CKapDoc::vDeleteAll(*m_doc.pGetDeckingComponentAr());
        CKapDoc::vDeleteAll(*m_doc.pGetOpeningAr());
        WallDocTest::TearDown();
    }
    // A rectangle drawn counter-clockwise from its lower left corner.
    static CGPointArray aRect(double x0, double y0, double x1, double y1)
    {
        // The order of the points matters beyond the shape: the first edge lies along y = y0, and
        // a pitched area tilts about its first edge.
        CGPointArray a;
        a.Add(CGPoint(x0, y0));
        a.Add(CGPoint(x1, y0));
        a.Add(CGPoint(x1, y1));
        a.Add(CGPoint(x0, y1));
        return a;
    }
    // Gives the sheets a fixed size of 1800 by 600, whatever the default area holds, so the tests
    // can count on the grid. The layout comes before vAdd, and after that call the project lists
    // the sheets too. The area belongs to the document and is freed in TearDown.
    CRDeckingBoundary* pAddArea(const CGPointArray& aPoints, const CGPoint& ptSettingOut, double dRotation = 0.0)
    {
        auto* pArea = new CRDeckingBoundary(&m_doc, aPoints, ptSettingOut, dRotation);
        pArea->m_dSheetWidth = 1800.0;
        pArea->m_dSheetLength = 600.0;
        pArea->vLayoutComponents();
        pArea->vAdd(&m_doc);
        return pArea;
    }
    // Searches the area's sheets for a grid cell and a piece of it. Pieces count from 1, and a
    // cell that was not split has piece 1. The result is null when the cell holds no such sheet,
    // for instance because an opening covers it.
    static CRDeckingComponent* pSheetAt(CRDeckingBoundary& area, int nRow, int nColumn, int nPiece = 1)
    {
        for (INT_PTR i = 0; i < area.m_arComponents.GetSize(); ++i)
        {
            CRDeckingComponent* p = area.m_arComponents.pGetAt(i);
            int r = 0, c = 0, n = 0;
            if (p->bGetGridIndex(r, c, n) && r == nRow && c == nColumn && n == nPiece)
                return p;
        }
        return nullptr;
    }
    // Returns the width left after cutting and drops the length. The sheet is dereferenced
    // unchecked, so a test first has to know that its cell is filled.
    static double dCutWidth(const CRDeckingComponent* p)
    {
        double w = 0.0, l = 0.0;
        p->vGetCutSize(w, l);
        return w;
    }
};
} // namespace

TEST_F(DeckingAreaTest, AnAreaDrawnClockwiseIsStoredCounterClockwiseFromItsSecondPoint)
{
    // Five points are drawn but the second and third share their plan position and differ only in
    // height, so four remain.
    CGPointArray aDrawn;
    for (const CGPoint& p : {CGPoint(0, 0, 50), CGPoint(0, 1000, 50), CGPoint(0, 1000), CGPoint(2000, 1000),
                             CGPoint(2000, 0)})
        aDrawn.Add(p);
    // The default area supplies what the drawing does not give. Its height of 120 also replaces
    // the 7 in the setting-out point passed below, while x = 5 comes from that point.
    m_doc.pGetDefaultDeckingBoundary()->m_dStaggerSize = 450.0;
    m_doc.pGetDefaultDeckingBoundary()->m_ptSettingOut.z = 120.0;
    CRDeckingBoundary area(&m_doc, aDrawn, CGPoint(5, 6, 7), 30.0);
    ASSERT_EQ(area.m_aPnts.GetSize(), 4);
    EXPECT_FALSE(area.m_aPnts.bIsClockwise());
    // Reversing the outline alone would move its start. Beginning at the second drawn point gives
    // (0, 1000), (0, 0), (2000, 0), (2000, 1000), so the first stored edge is still the first
    // drawn one, only walked the other way.
    ExpectNear2D(area.m_aPnts[0], 0, 1000, "second drawn point first");
    ExpectNear2D(area.m_aPnts[1], 0, 0, "then the first");
    ExpectNear2D(area.m_aPnts[2], 2000, 0);
    EXPECT_DOUBLE_EQ(area.m_aPnts[0].z, 0.0);
    EXPECT_DOUBLE_EQ(area.m_dStaggerSize, 450.0);
    EXPECT_DOUBLE_EQ(area.m_ptSettingOut.z, 120.0);
    EXPECT_DOUBLE_EQ(area.m_ptSettingOut.x, 5.0);
    EXPECT_DOUBLE_EQ(area.m_dRotation, 30.0);
    // Without a project it is the default area.
    CRDeckingBoundary none(nullptr, aDrawn, CGPoint(5, 6, 7), 30.0);
    EXPECT_EQ(none.m_aPnts.GetSize(), 0);
}

// The pitch tilts an area about its first edge: that is the edge the user
// drew first, whichever way round the outline was drawn.
TEST_F(DeckingAreaTest, AnAreaTiltsAboutItsFirstDrawnEdgeWhicheverWayItWasDrawn)
{
    struct Case
    {
        const char* pszName;
        std::vector<CGPoint> aDrawn;
    };
    // The same rectangle is drawn three ways, so the first drawn edge, and with it the tilt axis,
    // lies along y = 0, then x = 0, then y = 1000.
    const Case aCases[] = {
        {"counter-clockwise", {{0, 0}, {2000, 0}, {2000, 1000}, {0, 1000}}},
        {"clockwise", {{0, 0}, {0, 1000}, {2000, 1000}, {2000, 0}}},
        {"counter-clockwise from the top", {{2000, 1000}, {0, 1000}, {0, 0}, {2000, 0}}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CGPointArray aDrawn;
        for (const CGPoint& p : c.aDrawn)
            aDrawn.Add(p);
        CRDeckingBoundary area(&m_doc, aDrawn, CGPoint(0, 0), 0.0);
        ASSERT_EQ(area.m_aPnts.GetSize(), 4);
        EXPECT_FALSE(area.m_aPnts.bIsClockwise());
        // At 30 degrees a point 1000 from the axis moves by about 577 and one 2000 away by about
        // 1155. The limit of 100 below is therefore well clear of both.
        area.vSetPitch(30.0);
        for (INT_PTR i = 0; i < area.m_aPnts.GetSize(); ++i)
        {
            const CGPoint& p = area.m_aPnts[i];
            // The stored outline may start elsewhere and run the other way, so a point is
            // recognised by its plan position and not by its index. bNear2D leaves out the height,
            // which the pitch has just changed.
            const bool bOnFirstDrawnEdge = p.bNear2D(c.aDrawn[0]) || p.bNear2D(c.aDrawn[1]);
            if (bOnFirstDrawnEdge)
                EXPECT_NEAR(p.z, 0.0, 1e-6) << "point " << i << " stays on the axis";
            else
                EXPECT_GT(std::fabs(p.z), 100.0) << "point " << i << " is tilted";
        }
    }
}

TEST_F(DeckingAreaTest, TheGridStartsAtTheSettingOutPointWithHalfSheetStagger)
{
    CRDeckingBoundary* pArea = pAddArea(aRect(0, 0, 3600, 1200), CGPoint(0, 0));
    // Row 0: two whole sheets; row 1 shifted by half a sheet: 900, 1800, 900.
    ASSERT_EQ(pArea->m_arComponents.GetSize(), 5);
    CRDeckingComponent* p00 = pSheetAt(*pArea, 0, 0);
    ASSERT_NE(p00, nullptr);
    ExpectNear2D(p00->m_ptPosition, 0, 0);
    EXPECT_NEAR(dCutWidth(p00), 1800.0, 1e-3);
    ASSERT_NE(pSheetAt(*pArea, 1, 0), nullptr);
    EXPECT_NEAR(dCutWidth(pSheetAt(*pArea, 1, 0)), 900.0, 1e-3);
    // The position is the corner of the uncut sheet. Row 1 starts half a sheet to the left at
    // -900, outside the area, and the cut leaves the 900 that lie inside.
    ExpectNear2D(pSheetAt(*pArea, 1, 0)->m_ptPosition, -900, 600);
    EXPECT_NEAR(dCutWidth(pSheetAt(*pArea, 1, 1)), 1800.0, 1e-3);
    EXPECT_NEAR(dCutWidth(pSheetAt(*pArea, 1, 2)), 900.0, 1e-3);
    // Registered with the project and named, whole sheets first.
    EXPECT_EQ(m_doc.pGetDeckingComponentAr()->GetSize(), 5);
    EXPECT_EQ(p00->m_strName, "D01");
    // Three of the five sheets are whole, yet the first half sheet is already D02, so equal sheets
    // share one name.
    EXPECT_EQ(pSheetAt(*pArea, 1, 0)->m_strName, "D02");
    EXPECT_EQ(p00->pGetOwner(), pArea);

    // A setting-out point inside: row 0, column 0 starts there.
    pArea->m_ptSettingOut = CGPoint(900, 300);
    // A new layout replaces the sheet objects, so p00 and other pointers taken before it must not
    // be used from here on.
    pArea->vLayoutComponents();
    CRDeckingComponent* pOrigin = pSheetAt(*pArea, 0, 0);
    ASSERT_NE(pOrigin, nullptr);
    ExpectNear2D(pOrigin->m_ptPosition, 900, 300);
    // Columns run into the negative left of the setting-out point. Column -1 starts at 900 - 1800
    // = -900 and covers the strip from 0 to 900.
    ASSERT_NE(pSheetAt(*pArea, 0, -1), nullptr);
    EXPECT_EQ(m_doc.pGetDeckingComponentAr()->GetSize(), 0) << "the old sheets went";
    pArea->vUpdateComponentNames(&m_doc);

    // Narrower than a sheet: no stagger.
    CRDeckingBoundary* pNarrow = pAddArea(aRect(0, 2000, 1500, 3200), CGPoint(0, 2000));
    // 1500 is less than one sheet's 1800, and 1200 gives two rows of 600, so each row holds one
    // sheet. Both start at x = 0, without a shift.
    ASSERT_EQ(pNarrow->m_arComponents.GetSize(), 2);
    for (INT_PTR i = 0; i < 2; ++i)
        EXPECT_NEAR(pNarrow->m_arComponents.pGetAt(i)->m_ptPosition.x, 0.0, 1e-6);
    // The offset itself is still half a sheet, 1800 / 2 = 900. The narrow area just does not apply
    // it when it is laid out.
    EXPECT_DOUBLE_EQ(pNarrow->dGetRowOffset(), 900.0);
    pNarrow->m_bHalfSheetStagger = 0;
    pNarrow->m_dStaggerSize = 2000.0;
    // A stagger larger than the sheet wraps round by the sheet's width: 2000 - 1800 = 200.
    EXPECT_DOUBLE_EQ(pNarrow->dGetRowOffset(), 200.0);
}

TEST_F(DeckingAreaTest, OpeningsForDeckingAreCutOutAndSplitCellsNumberTheirPieces)
{
    auto* pOpening = new CROpening;
    pOpening->m_PntOrigin = CGPoint(800, 0);
    pOpening->m_dWidth = 200.0;
    pOpening->m_dHeight = 600.0;
    // The outline is made from the origin and the size, so this call follows them, and it is
    // repeated below once they have changed.
    pOpening->vMakeOutline();
    m_doc.pGetOpeningAr()->Add(pOpening);
    CRDeckingBoundary* pArea = pAddArea(aRect(0, 0, 1800, 600), CGPoint(0, 0));
    // Not marked for decking: covered.
    ASSERT_EQ(pArea->m_arComponents.GetSize(), 1);
    pOpening->m_bUseForDecking = true;
    // Setting the flag does not touch the sheets already laid; the area has to be laid out again
    // to take notice of it.
    pArea->vLayoutComponents();
    ASSERT_EQ(pArea->m_arComponents.GetSize(), 2);
    CRDeckingComponent* p1 = pSheetAt(*pArea, 0, 0, 1);
    CRDeckingComponent* p2 = pSheetAt(*pArea, 0, 0, 2);
    ASSERT_NE(p1, nullptr);
    ASSERT_NE(p2, nullptr);
    // The opening runs from 800 to 1000 over the full 600 of the row. That leaves 0 to 800 and
    // 1000 to 1800, two pieces of 800 in the same cell.
    EXPECT_NEAR(dCutWidth(p1) + dCutWidth(p2), 1600.0, 1e-3);
    EXPECT_NEAR(p1->m_aPnts.dGetArea() + p2->m_aPnts.dGetArea(), 1600.0 * 600.0, 1.0);

    // An opening over a whole cell leaves no sheet there; one corner inside
    // the area makes it count.
    pOpening->m_PntOrigin = CGPoint(-100, -100);
    pOpening->m_dWidth = 2000.0;
    pOpening->m_dHeight = 750.0;
    pOpening->vMakeOutline();
    // vSetOutline lays the area out again by itself, so no separate layout call follows.
    pArea->vSetOutline(aRect(0, 0, 3600, 1200));
    EXPECT_EQ(pSheetAt(*pArea, 0, 0, 1), nullptr);
    ASSERT_NE(pSheetAt(*pArea, 0, 1, 1), nullptr);
    EXPECT_NEAR(dCutWidth(pSheetAt(*pArea, 0, 1, 1)), 1700.0, 1e-3);
}

// In a two-storey project the stairwell of one floor is no hole in the
// other's decking under or over it while storeys are kept apart (setting 164
// at 0); while storeys work together every opening marked for decking cuts.
TEST_F(DeckingAreaTest, OnlyAnOpeningOfTheAreasStoreyIsAHoleWhileStoreysAreKeptApart)
{
    auto* pOpening = new CROpening;
    pOpening->m_PntOrigin = CGPoint(800, 0);
    pOpening->m_dWidth = 200.0;
    pOpening->m_dHeight = 600.0;
    pOpening->m_bUseForDecking = true;
    pOpening->vMakeOutline();
    m_doc.pGetOpeningAr()->Add(pOpening);
    CRDeckingBoundary* pArea = pAddArea(aRect(0, 0, 1800, 600), CGPoint(0, 0));
    // The area is put on layer 1 after its first layout. That does not matter here, because each
    // case below lays it out afresh.
    pArea->vSetLayer(1);
    const struct
    {
        const char* pszName;
        int nOpeningLayer;
        int nStoreysTogether;
        INT_PTR nSheets;
    } aCases[] = {
        {"the floor above's stairwell, storeys apart", 2, 0, 1},
        {"the floor above's stairwell, storeys together", 2, 1, 2},
        {"the area's own stairwell, storeys apart", 1, 0, 2},
        {"the area's own stairwell, storeys together", 1, 1, 2},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        pOpening->vSetLayer(c.nOpeningLayer);
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        pArea->vLayoutComponents();
        EXPECT_EQ(pArea->m_arComponents.GetSize(), c.nSheets);
        CObArray aAreas;
        // The same rule is asked from the opening's side. It must name the area exactly when the
        // layout cut a hole for it, otherwise a changed opening would leave an area stale or lay
        // one out for nothing.
        pOpening->vGetDeckingBoundaries(&m_doc, aAreas);
        EXPECT_EQ(aAreas.GetSize(), c.nSheets == 2 ? 1 : 0) << "the areas the opening lays out again";
    }
}

// Outlines of walls and trusses are cached only while a layout runs: one
// cached before may be stale, so a layout that runs leaves none behind, and
// one that cannot start touches nothing.
TEST_F(DeckingAreaTest, ALayoutThatRunsEndsWithTheOutlineCacheClosed)
{
    // The hook lambda captures nothing, and a static local can be used without a capture. Changing
    // it changes what the hook reports from then on.
    static double s_dEnd = 0.0;
    vSetObjectOutlineHook([](CRObject*, CGPointArray& a) {
        a.Add(CGPoint(0, 0));
        a.Add(CGPoint(s_dEnd, 0));
    });
    CRDeckingBoundary* pArea = pAddArea(aRect(0, 0, 1800, 600), CGPoint(0, 0));
    // A sheet length of 1 is too small for a layout to start, so the cached outline ending at 1000
    // must still be there. With 600 the layout runs and closes the cache, and the next request
    // asks the hook again and gets 2000.
    const struct
    {
        double dSheetLength;
        double dOutlineEndAfter;
    } cases[] = {{1.0, 1000.0}, {600.0, 2000.0}};
    for (const auto& c : cases)
    {
        pArea->m_dSheetLength = c.dSheetLength;
        s_dEnd = 1000.0;
        vOpenOutlineCache();
        CGPointArray a;
        // This first request fills the open cache with the outline ending at 1000. The hook's
        // value changes only afterwards, so the second request shows whether the answer came from
        // the cache.
        vGetObjectOutline(pArea, a);
        s_dEnd = 2000.0;
        pArea->vLayoutComponents();
        vGetObjectOutline(pArea, a);
        ASSERT_EQ(a.GetSize(), 2);
        EXPECT_EQ(a[1].x, c.dOutlineEndAfter) << "sheet length " << c.dSheetLength;
        // After the case that cannot start, the cache is still open, so it is closed here before
        // the next round.
        vCloseOutlineCache();
    }
    // The hook is set outside the fixture and would outlast this test, so it is taken out again.
    vSetObjectOutlineHook(nullptr);
}

// Deleting an opening gives its area the sheets back over the hole; deleting
// the area with it leaves no sheet of the area in the project.
TEST_F(DeckingAreaTest, ADeletedOpeningLetsItsAreaCloseOverTheHoleUnlessTheAreaGoesToo)
{
    for (bool bAreaToo : {false, true})
    {
        SCOPED_TRACE(bAreaToo ? "the area deleted with it" : "the opening alone");
        auto* pOpening = new CROpening;
        pOpening->m_PntOrigin = CGPoint(800, 0);
        pOpening->m_dWidth = 200.0;
        pOpening->m_dHeight = 600.0;
        pOpening->m_bUseForDecking = true;
        pOpening->vMakeOutline();
        m_doc.pGetOpeningAr()->Add(pOpening);
        CRDeckingBoundary* pArea = pAddArea(aRect(0, 0, 1800, 600), CGPoint(0, 0));
        ASSERT_EQ(pArea->m_arComponents.GetSize(), 2) << "the opening splits the sheet";
        // The list only names the objects to delete and does not own them.
        CObArray aDeleted;
        aDeleted.Add(pOpening);
        if (bAreaToo)
            aDeleted.Add(pArea);
        // After this call pOpening is gone, and so is pArea if it was in the list. The checks
        // therefore go through the document in that case and use pArea only when it was left
        // alone.
        m_doc.vDeleteObjects(aDeleted);
        EXPECT_EQ(m_doc.pGetOpeningAr()->GetSize(), 0);
        if (bAreaToo)
        {
            EXPECT_EQ(m_doc.pGetDeckingBoundaryAr()->GetSize(), 0);
            EXPECT_EQ(m_doc.pGetDeckingComponentAr()->GetSize(), 0);
        }
        else
        {
            ASSERT_EQ(pArea->m_arComponents.GetSize(), 1) << "one whole sheet again";
            EXPECT_NEAR(pArea->m_arComponents.pGetAt(0)->m_aPnts.dGetArea(), 1800.0 * 600.0, 1.0);
            // Unlike a bare vLayoutComponents, deleting the opening also enters the new sheet in
            // the project's list.
            EXPECT_EQ(m_doc.pGetDeckingComponentAr()->GetSize(), 1);
        }
        // Both rounds run in one test, so the areas and sheets of the first are removed here.
        // Otherwise they would be counted in the second.
        CKapDoc::vDeleteAll(*m_doc.pGetDeckingBoundaryAr());
        CKapDoc::vDeleteAll(*m_doc.pGetDeckingComponentAr());
    }
}

TEST_F(DeckingAreaTest, ASheetsOwnStyleStaysWithItsGridPlace)
{
    CRDeckingBoundary* pArea = pAddArea(aRect(0, 0, 3600, 1200), CGPoint(0, 0));
    // Only the sheet in row 1, column 1 gets its own style, so its neighbour can show that the
    // style does not spread.
    pSheetAt(*pArea, 1, 1)->m_crFill = RGB(10, 20, 30);
    pSheetAt(*pArea, 1, 1)->m_nFillType = 3;
    pArea->m_bHalfSheetStagger = 0;
    pArea->m_dStaggerSize = 0.0;
    // Without the stagger, cell (1, 1) moves from 900 to 1800 along the row. The style must follow
    // the cell's indices and not the place on the floor.
    pArea->vLayoutComponents();
    // The layout made new sheet objects, so the cell is looked up again instead of keeping the
    // earlier pointer.
    CRDeckingComponent* p = pSheetAt(*pArea, 1, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_crFill, RGB(10, 20, 30));
    EXPECT_EQ(p->m_nFillType, 3);
    EXPECT_EQ(pSheetAt(*pArea, 1, 0)->m_nFillType, 0);
}

TEST_F(DeckingAreaTest, APitchedAreaGivesPitchedSheetsLiftedByTheLevel)
{
    // pAddArea would lay the sheets before a pitch could be set, so the area is built by hand
    // here. Pitch and level come first, then the layout, then vAdd.
    auto* pArea = new CRDeckingBoundary(&m_doc, aRect(0, 0, 1800, 1200), CGPoint(0, 0), 0.0);
    // Drawn counter-clockwise from (0,0) the outline keeps its first drawn
    // edge along y = 0 first; the pitch tilts the area about it.
    pArea->vSetPitch(30.0);
    pArea->m_ptSettingOut.z = 100.0;
    pArea->vLayoutComponents();
    pArea->vAdd(&m_doc);
    ASSERT_GT(pArea->m_arComponents.GetSize(), 0);
    const double dSlope = std::tan(30.0 * M_PI / 180.0);
    for (INT_PTR i = 0; i < pArea->m_arComponents.GetSize(); ++i)
    {
        const CGPointArray& a = pArea->m_arComponents.pGetAt(i)->m_aPnts;
        // The height over the level of 100 grows with the distance from y = 0: about 346 at y =
        // 600 and 693 at y = 1200. The absolute values leave open which way the area tilts.
        for (INT_PTR j = 0; j < a.GetSize(); ++j)
            EXPECT_NEAR(std::fabs(a[j].z - 100.0), std::fabs(a[j].y * dSlope), 1e-3);
        EXPECT_DOUBLE_EQ(pArea->m_arComponents.pGetAt(i)->dGetPitch(), 30.0);
    }
}

TEST_F(DeckingAreaTest, StorageRestoresTheSheetsStillInTheProject)
{
    CRDeckingBoundary* pArea = pAddArea(aRect(0, 0, 3600, 1200), CGPoint(0, 0));
    // These values differ from those of a new area, so a value that was not stored shows up as a
    // default after loading.
    pArea->m_dPitch = 5.0;
    pArea->m_bShowSettingOut = 0;
    pArea->m_SheetStyle.m_crFill = RGB(1, 2, 3);
    pArea->m_Ancillaries.vSetQuantity(1, 0.5);
    // The user deleted one sheet.
    pArea->m_arComponents.pGetAt(0)->vRemove(&m_doc);
    struct Case
    {
        short nFormat;
        double dWidth;
        int nSheets;
        BYTE bShow;
        double dPitch;
        COLORREF crStyle;
        double dGlue;
    } aCases[] = {
        {589, 1800.0, 4, 0, 5.0, RGB(1, 2, 3), 0.5},
        {523, 1800.0, 4, 0, 5.0, RGB(1, 2, 3), 0.2},
        {502, 1800.0, 4, 1, 0.0, 0, 0.2},
        {499, 1800.0, 0, 1, 0.0, 0, 0.2},
    };
    // The width is changed after the layout and without a new one, so the sheets stay as they are.
    // A loaded 1200 was read from the store, while the 1800 seen with format 499 is the value a
    // new area starts with.
    pArea->m_dSheetWidth = 1200.0;
    for (const Case& c : aCases)
    {
        // The same area is stored again for each format and read into a fresh object, so no case
        // can see what another one loaded.
        std::vector<BYTE> aBytes = aStoreInDoc(m_doc, c.nFormat, [&](CArchive& ar) { pArea->Serialize(ar); });
        CRDeckingBoundary loaded;
        EXPECT_TRUE(bLoadFromDoc(m_doc, c.nFormat, aBytes, [&](CArchive& ar) { loaded.Serialize(ar); }))
            << c.nFormat;
        EXPECT_EQ(loaded.m_aPnts.GetSize(), 4) << c.nFormat;
        EXPECT_DOUBLE_EQ(loaded.m_dSheetWidth, c.nFormat == 499 ? 1800.0 : 1200.0) << c.nFormat;
        EXPECT_EQ(loaded.m_arComponents.GetSize(), c.nSheets) << c.nFormat;
        EXPECT_EQ(loaded.m_bShowSettingOut, c.bShow) << c.nFormat;
        EXPECT_DOUBLE_EQ(loaded.m_dPitch, c.dPitch) << c.nFormat;
        EXPECT_EQ(loaded.m_SheetStyle.m_crFill, c.crStyle) << c.nFormat;
        EXPECT_DOUBLE_EQ(loaded.m_Ancillaries.dGetQuantity(1), c.dGlue) << c.nFormat;
        // The loaded copy took the sheets over; they go back.
        for (INT_PTR i = 0; i < loaded.m_arComponents.GetSize(); ++i)
            loaded.m_arComponents.pGetAt(i)->vSetOwner(pArea);
        // The list is emptied before the loaded area is destroyed, because the sheets in it belong
        // to pArea again.
        loaded.m_arComponents.RemoveAll();
    }
}

TEST_F(DeckingAreaTest, RemovingAnAreaDeletesItsSheetsAndUnlinksItsCassette)
{
    CRDeckingBoundary* pArea = pAddArea(aRect(0, 0, 3600, 1200), CGPoint(0, 0));
    auto* pCassette = new CRCassette;
    m_doc.pGetCassetteAr()->Add(pCassette);
    // The cassette refers to the area by a plain pointer, so it has to be unlinked when the area
    // goes, or it would point at a deleted object.
    pCassette->m_pDecking = pArea;
    EXPECT_TRUE(pCassette->bHasDecking(pArea));
    // The cassette can also be asked about a single sheet, which it matches through the area the
    // sheet belongs to.
    EXPECT_TRUE(pCassette->bHasDeckingOf(pArea->m_arComponents.pGetAt(0)));
    // The area and its sheets are gone after this call, so the checks below go through the
    // cassette and the document's lists.
    pArea->vDelete(&m_doc);
    EXPECT_EQ(pCassette->pGetDecking(), nullptr);
    EXPECT_EQ(m_doc.pGetDeckingComponentAr()->GetSize(), 0);
    EXPECT_EQ(m_doc.pGetDeckingBoundaryAr()->GetSize(), 0);
    // RemoveAll takes the pointer out of the list without deleting the cassette, so it is deleted
    // separately.
    m_doc.pGetCassetteAr()->RemoveAll();
    delete pCassette;
}

TEST_F(DeckingAreaTest, MirroringKeepsTheRotationAndMirrorsTheSheets)
{
    CRDeckingBoundary* pArea = pAddArea(aRect(0, 0, 3600, 1200), CGPoint(0, 0), 0.0);
    // The rotation is set after the layout, so the sheets still lie straight and their bounds are
    // easy to check. The area merely has to keep the number.
    pArea->m_dRotation = 15.0;
    CRDeckingComponent* p00 = pSheetAt(*pArea, 0, 0);
    pArea->vMirror(CGPoint(0, 0), 90.0);
    EXPECT_DOUBLE_EQ(pArea->m_dRotation, 15.0);
    // The mirror line runs through the origin at 90 degrees, so x changes sign: a sheet from 0 to
    // 1800 ends up from -1800 to 0.
    EXPECT_NEAR(p00->m_aPnts.GetBoundRect().left, -1800.0, 1e-3);
    EXPECT_NEAR(p00->m_aPnts.GetBoundRect().right, 0.0, 1e-3);
    EXPECT_EQ(pSheetAt(*pArea, 0, 0), p00) << "mirrored, not laid out again";
    pArea->vMove(100.0, 50.0);
    // The setting-out point lies on the mirror line and stayed at (0, 0), so the move alone puts
    // it at (100, 50). The sheets move with it, which keeps the grid and its sheets together.
    ExpectNear2D(pArea->m_ptSettingOut, 100, 50);
    ExpectNear2D(p00->m_ptPosition, 100, 50);
    // A copy owns copies of the sheets.
    CRDeckingBoundary copy(*pArea);
    ASSERT_EQ(copy.m_arComponents.GetSize(), pArea->m_arComponents.GetSize());
    EXPECT_NE(copy.m_arComponents.pGetAt(0), pArea->m_arComponents.pGetAt(0));
    // A copied sheet must name the copy as its owner. With the old owner it would answer to an
    // area whose list does not contain it.
    EXPECT_EQ(copy.m_arComponents.pGetAt(0)->pGetOwner(), &copy);
    // The project does not list the copied sheets, so the fixture's clean-up would miss them and
    // the test deletes them itself. The list is then emptied, so that the copy is not destroyed
    // with dangling pointers in it.
    for (INT_PTR i = 0; i < copy.m_arComponents.GetSize(); ++i)
        delete copy.m_arComponents.pGetAt(i);
    copy.m_arComponents.RemoveAll();
}

TEST_F(DeckingAreaTest, CutSheetsOfOneTypePairUpOnStockSheets)
{
    // The record's width of 2400 is what the cuts have to fit into. The grouping finds it through
    // the sheet type, so the same key is parsed below for the components.
    pGetDeckingInventory()->bAddRecord("{0000ABCD-0000-0000-0000-000000000001}", "Stock", 2400.0, 600.0, 22.0, true,
                                       eInvSheet);
    GUID guid{};
    ASSERT_TRUE(bStringToGuid("{0000ABCD-0000-0000-0000-000000000001}", guid));
    CObArray aSheets;
    std::vector<std::unique_ptr<CRDeckingComponent>> aOwned;
    auto add = [&](double dWidth, const GUID& type) {
        // The component's constructor takes its width from the document's default component, so
        // the default is changed before each sheet is made.
        m_doc.pGetDefaultDeckingComponent()->m_dWidth = dWidth;
        aOwned.push_back(std::make_unique<CRDeckingComponent>(CGPoint(0, 0), 0.0));
        aOwned.back()->m_guidSheetType = type;
        aSheets.Add(aOwned.back().get());
    };
    // A group gathers its type from the end, then is taken from its last:
    // 900 opens a bin, 1500 just fits beside it, 1200 opens the next, 1200
    // joins it, the last 1200 starts a third; the unknown type is not
    // counted.
    add(900.0, guid);
    // 900 + 1500 is exactly 2400, so a cut that fills the stock sheet to the edge still counts as
    // fitting.
    add(1500.0, guid);
    add(1200.0, guid);
    add(1200.0, guid);
    add(1200.0, guid);
    // No inventory record has this key, so there is no stock width to fit the cut into, and it
    // appears in none of the groups.
    add(600.0, GUID{42, 0, 0, {}});
    std::vector<CRStockSheet> aBins;
    CArray<double, double> aUsed;
    vGroupStockSheets(aSheets, aBins, aUsed);
    ASSERT_EQ(aBins.size(), 3u);
    // aUsed runs parallel to aBins and holds the width used in each: 900 + 1500, then 1200 + 1200,
    // then 1200 alone.
    EXPECT_EQ(aBins[0].size(), 2u);
    EXPECT_DOUBLE_EQ(aUsed[0], 2400.0);
    EXPECT_EQ(aBins[1].size(), 2u);
    EXPECT_DOUBLE_EQ(aUsed[1], 2400.0);
    EXPECT_EQ(aBins[2].size(), 1u);
    EXPECT_DOUBLE_EQ(aUsed[2], 1200.0);
}

TEST_F(DeckingAreaTest, SheetsOfAnotherTypeNeverShareAStockSheet)
{
    const char* const apszTypes[2] = {"{0000ABCD-0000-0000-0000-000000000002}", "{0000ABCD-0000-0000-0000-000000000003}"};
    GUID aGuids[2]{};
    for (int i = 0; i < 2; ++i)
    {
        pGetDeckingInventory()->bAddRecord(apszTypes[i], "Stock", 2400.0, 600.0, 22.0, true, eInvSheet);
        ASSERT_TRUE(bStringToGuid(apszTypes[i], aGuids[i]));
    }
    CObArray aSheets;
    std::vector<std::unique_ptr<CRDeckingComponent>> aOwned;
    // The two 1500 cuts of the first type cannot pair; the 600 cut of the
    // second type would fit beside either, yet goes on a stock sheet of its
    // own type.
    const struct
    {
        int nType;
        double dWidth;
    } aCuts[] = {{0, 1500.0}, {1, 600.0}, {0, 1500.0}};
    for (const auto& cut : aCuts)
    {
        const GUID& type = aGuids[cut.nType];
        m_doc.pGetDefaultDeckingComponent()->m_dWidth = cut.dWidth;
        aOwned.push_back(std::make_unique<CRDeckingComponent>(CGPoint(0, 0), 0.0));
        aOwned.back()->m_guidSheetType = type;
        aSheets.Add(aOwned.back().get());
    }
    std::vector<CRStockSheet> aBins;
    CArray<double, double> aUsed;
    vGroupStockSheets(aSheets, aBins, aUsed);
    ASSERT_EQ(aBins.size(), 3u);
    for (size_t b = 0; b < 3; ++b)
    {
        ASSERT_EQ(aBins[b].size(), 1u) << b;
        // The groups come out type by type: both stock sheets of the first type, then that of the
        // second, although its cut was added in the middle.
        EXPECT_TRUE(IsEqualGUID(aBins[b][0]->GetSheetType(), aGuids[b < 2 ? 0 : 1])) << b;
    }
    EXPECT_DOUBLE_EQ(aUsed[2], 600.0);
}

namespace
{
// A decking area drawn in the plan of the active window.
class DeckingAreaMarker : public CommandViewTest
{
};
} // namespace

// The setting-out marker (a cross and a circle) shows only while the active
// window's "Setting Out Point" flag (71) and the area's own flag are both on.
TEST_F(DeckingAreaMarker, TheSettingOutMarkerNeedsTheWindowsFlagAndTheAreasOwn)
{
    CChildFrame* pFrame = nullptr;
    // A fatal failure inside a helper only leaves the helper, so without this wrapper the test
    // would go on with pFrame still null.
    ASSERT_NO_FATAL_FAILURE(vOpenActiveFramedPlan(m_pMain, m_pDoc, pFrame));
    CGPointArray aOutline;
    for (const CGPoint& p : {CGPoint(0, 0), CGPoint(300, 0), CGPoint(300, 300), CGPoint(0, 300)})
        aOutline.Add(p);
    // The area is a local object that is not added to the document. It is drawn by calling vDraw
    // directly, and no sheets were laid that could add strokes.
    CRDeckingBoundary area(m_pDoc, aOutline, CGPoint(150, 150), 0.0);
    CRecordedPlanView plan;
    ASSERT_NO_FATAL_FAILURE(plan.vOpen(*m_pDoc));
    // Sets both flags, draws the area afresh and returns the number of recorded strokes. Since
    // both flags are set on each call, the order of the calls below does not matter.
    auto nStrokes = [&](bool bWindowFlag, bool bOwnFlag) {
        pFrame->vSetShowFlag(71, bWindowFlag ? 1 : 0);
        area.m_bShowSettingOut = bOwnFlag ? 1 : 0;
        return plan
            .aDrawn(CRDrawContext::OUTPUT_SCREEN,
                    [&](CDC* pDC, CRDrawContext* pContext) { area.vDraw(pDC, pContext, 0, 0); })
            .size();
    };
    // With both flags off, what remains is the area's drawing without the marker. The other counts
    // are compared with this one, so the test does not depend on how many strokes the outline
    // takes.
    const size_t nWithout = nStrokes(false, false);
    EXPECT_GT(nStrokes(true, true), nWithout) << "both flags on: the marker is drawn";
    EXPECT_EQ(nStrokes(false, true), nWithout) << "the window's flag off hides it";
    EXPECT_EQ(nStrokes(true, false), nWithout) << "the area's own flag off hides it";
    plan.vClose();
}
