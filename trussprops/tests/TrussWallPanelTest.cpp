// The "Wall panel" page of the truss sheet: values shown where the chosen
// panels agree, gable panels with their lower edge instead of a height, and
// a link type that brings the project's gap and corner with it.
#include <gtest/gtest.h>

#include "project/RCommon.h"
#include "trussdata/TrussType.h"
#include "trussprops/RTrussWallPanel.h"
#include "trussprops/tests/TrussPagesTestSupport.h"

namespace
{
// General, Section, Text box, Code, Pricing, Standard load, Material,
// Misc., Gable ladder, Wall panel.
constexpr int nWallPanelTab = 9;
using P = CRTrussWallPanel;

// Adds wall panels to the shared page fixture. Their variant decides what the page shows: 0 is a
// plain panel with a height, 1 a gable panel with a lower edge.
class TrussWallPanelTest : public TrussPagesTest
{
protected:
    // Places a truss and makes it a panel of family 9, with the same height and a single wall
    // plate each time, so that chosen panels differ only where a test wants them to.
    CRTruss* pPanel(const char* pszMark, int nVariant, int nStuds)
    {
        CRTruss* p = pPlaced(pszMark);
        p->m_Type = CRTrussType(9, nVariant);
        p->m_dPanelHeight = 2400.0;
        p->vSetStudLayout(nStuds);
        p->vSetWallPlates(1, false);
        return p;
    }
};
} // namespace

// A list without a selection means "differs", and OK leaves that value alone in each panel, while
// values that were filled in go to the chosen panels and to the panel sharing the mark W1.
TEST_F(TrussWallPanelTest, DifferingStudLayoutsStayAndTheOtherValuesReachEverySameMarkPanel)
{
    CRTruss* pA = pPanel("W1", 0, 1);
    CRTruss* pB = pPanel("W2", 0, 3);
    CRTruss* pTwin = pPanel("W1", 0, 1);
    nRunSheet(nWallPanelTab, {pA, pB}, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(P::IDC_HEIGHT), CString("2400"));
        EXPECT_EQ(s.GetSelection(P::IDC_STUDS), CB_ERR);
        EXPECT_EQ(s.GetItemText(P::IDC_STUDS, 0), CString("Automatic"));
        EXPECT_EQ(s.GetItemText(P::IDC_STUDS, 5), CString("Follow trusses"));
        EXPECT_FALSE(s.IsVisible(P::IDC_GLOBAL));
        EXPECT_FALSE(s.IsVisible(P::IDC_ZLEVEL));
        // Noggins off: their values cannot be typed.
        EXPECT_FALSE(s.IsEnabled(P::IDC_NOGGIN_FIRST));
        s.Click(P::IDC_NOGGINS);
        EXPECT_TRUE(s.IsEnabled(P::IDC_NOGGIN_FIRST));
        s.SetText(P::IDC_NOGGIN_SPACING, "600");
        // One list item sets two values of the panel: the number of plates, 2, and the overlapping
        // corner.
        ASSERT_TRUE(s.Select(P::IDC_WALL_PLATES, "2 - overlapping corner"));
        // The comma is taken as a decimal sign, so the stored height is 2500.5.
        s.SetText(P::IDC_HEIGHT, "2500,5");
        s.Ok();
    });
    for (CRTruss* p : {pA, pB, pTwin}) {
        EXPECT_DOUBLE_EQ(p->m_dPanelHeight, 2500.5);
        EXPECT_EQ(p->nGetWallPlates(), 2);
        EXPECT_TRUE(p->bGetOverlappingCorner());
        EXPECT_TRUE(p->bGetNogginsActive());
        EXPECT_DOUBLE_EQ(p->dGetNogginSpacing(), 600.0);
    }
    // Nothing was chosen in the stud list, so layouts 1 and 3 both survive the OK.
    EXPECT_EQ(pA->nGetStudLayout(), 1);
    EXPECT_EQ(pB->nGetStudLayout(), 3);
}

// Height and lower edge exclude each other, and a mixed choice has neither. The shorter list of
// wall plates appears only if all chosen panels are gables; one plain panel brings back the third
// item.
TEST_F(TrussWallPanelTest, GablePanelsShowTheirLowerEdgeAndAMixedChoiceShowsNeitherItNorTheHeight)
{
    struct Case
    {
        const char* pszName;
        int nFirst, nSecond;
        bool bLowerEdge, bHeight;
        int nPlateItems;
    };
    const Case aCases[] = {
        {"gable panels only", 1, 1, true, false, 2},
        {"a gable and a plain panel", 1, 0, false, false, 3},
        {"plain panels only", 0, 0, false, true, 3},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CRTruss* pA = pPanel("G1", c.nFirst, 0);
        CRTruss* pB = pPanel("G2", c.nSecond, 0);
        // Both panels get the same level, so in the mixed case the field is hidden because of the
        // variants and not because the values differ.
        pA->m_dSupportLevel = pB->m_dSupportLevel = 300.0;
        nRunSheet(nWallPanelTab, {pA, pB}, [&c](CKvDialogScript& s) {
            EXPECT_EQ(s.IsVisible(P::IDC_GLOBAL), c.bLowerEdge);
            EXPECT_EQ(s.IsVisible(P::IDC_LOWER_LEVEL), c.bLowerEdge);
            EXPECT_EQ(s.IsVisible(P::IDC_HEIGHT), c.bHeight);
            EXPECT_EQ(s.GetCount(P::IDC_WALL_PLATES), c.nPlateItems);
            EXPECT_EQ(s.IsEnabled(P::IDC_REDUCTIONS), !c.bLowerEdge);
            if (c.bLowerEdge) {
                EXPECT_EQ(s.GetText(P::IDC_LOWER_LEVEL), CString("300"));
                s.SetText(P::IDC_LOWER_LEVEL, "450");
            }
            s.Ok();
        });
        // Only the case that typed 450 may change the level; after OK on the other two it is still
        // 300.
        EXPECT_DOUBLE_EQ(pA->m_dSupportLevel, c.bLowerEdge ? 450.0 : 300.0);
        // The document's array is emptied first, because it holds bare pointers to trusses that
        // the fixture's vector destroys on the next line.
        m_doc->pGetTrussAr()->RemoveAll();
        m_trusses.clear();
    }
}

// Choosing a link type fills in the other fields of that end: "Short" takes the project's gap and
// clears the corner, "Long" sets the gap to 0 and takes the project's corner type.
TEST_F(TrussWallPanelTest, ALinkTypeBringsTheProjectsGapOrCornerAndStaysWithTheChosenPanel)
{
    m_doc->pGetCommon()->vSetReal(94, 12.5);
    m_doc->pGetCommon()->vSetInt(292, 3);
    CRTruss* pA = pPanel("L1", 0, 0);
    CRTruss* pTwin = pPanel("L1", 0, 0);
    nRunSheet(nWallPanelTab, {pA}, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetItemText(P::IDC_LINK_LEFT, 1), CString("Short"));
        // A corner is chosen first so that the link type has something to reset; otherwise the 0
        // below would prove nothing.
        ASSERT_TRUE(s.Select(P::IDC_CORNER_LEFT, 2));
        ASSERT_TRUE(s.Select(P::IDC_LINK_LEFT, "Short"));
        EXPECT_EQ(s.GetText(P::IDC_GAP_LEFT), CString("12.5"));
        EXPECT_EQ(s.GetSelection(P::IDC_CORNER_LEFT), 0);
        EXPECT_FALSE(s.IsEnabled(P::IDC_CORNER_LEFT_DIM));
        ASSERT_TRUE(s.Select(P::IDC_LINK_RIGHT, "Long"));
        EXPECT_EQ(s.GetText(P::IDC_GAP_RIGHT), CString("0"));
        EXPECT_EQ(s.GetSelection(P::IDC_CORNER_RIGHT), 3);
        // The corner's dimension can be typed only with a corner type set: type 3 on the right
        // enables it, type 0 on the left disables it.
        EXPECT_TRUE(s.IsEnabled(P::IDC_CORNER_RIGHT_DIM));
        s.SetText(P::IDC_CORNER_RIGHT_DIM, "45");
        s.Ok();
    });
    // The stored detail is one more than the list position: "Short" stands at 1 and is stored as
    // 2, and the untouched twin still has 1.
    EXPECT_EQ(pA->nGetEndDetail(0), 2);
    EXPECT_DOUBLE_EQ(pA->dGetEndValue(0), 12.5);
    EXPECT_EQ(pA->nGetEndDetail(1), 3);
    EXPECT_EQ(pA->nGetCornerType(1), 3);
    EXPECT_DOUBLE_EQ(pA->dGetCornerDimension(1), 45.0);
    // Where a panel joins its neighbours is its own, not its mark's.
    EXPECT_EQ(pTwin->nGetEndDetail(0), 1);
    EXPECT_EQ(pTwin->nGetCornerType(1), 0);
}
