// The "Rim joist" page of the truss sheet: depth and spacing shown where
// the rim joists agree, and a link type chosen at one end reaching every
// chosen rim joist.
#include <gtest/gtest.h>

#include "loads/RTrussAuxData.h"
#include "trussdata/TrussType.h"
#include "trussprops/RRimJoistProp.h"
#include "trussprops/tests/TrussPagesTestSupport.h"

namespace
{
// General, Section, Text box, Code, Pricing, Standard load, Material,
// Misc., Gable ladder, Rim joist.
constexpr int nRimJoistTab = 9;

class RimJoistPropTest : public TrussPagesTest
{
protected:
    CRTruss* pRimJoist(const char* pszMark, double dDepth, int nLeft)
    {
        CRTruss* p = pPlaced(pszMark);
        p->m_Type = CRTrussType(11, 0);
        p->pGetRimJoistData()->m_dDepth = dDepth;
        p->pGetRimJoistData()->m_nLinkType[0] = nLeft;
        return p;
    }
};
} // namespace

TEST_F(RimJoistPropTest, DepthsWithinATenthShowAndALinkTypeChosenGoesToEveryRimJoist)
{
    CRTruss* pA = pRimJoist("R1", 219.0, 1);
    CRTruss* pB = pRimJoist("R2", 219.05, 2);
    nRunSheet(nRimJoistTab, {pA, pB}, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(CRRimJoistProp::IDC_DEPTH), CString("219"));
        // The left ends differ: nothing is chosen there.
        EXPECT_EQ(s.GetSelection(CRRimJoistProp::IDC_LEFT), CB_ERR);
        EXPECT_EQ(s.GetItemText(CRRimJoistProp::IDC_LEFT, 2), CString("Long"));
        ASSERT_TRUE(s.Select(CRRimJoistProp::IDC_LEFT, 2));
        s.SetText(CRRimJoistProp::IDC_SPACING, "400");
        s.Ok();
    });
    for (CRTruss* p : {pA, pB}) {
        EXPECT_EQ(p->pGetRimJoistData()->m_nLinkType[0], 3);
        EXPECT_DOUBLE_EQ(p->pGetRimJoistData()->m_dSpacing, 400.0);
    }
    EXPECT_DOUBLE_EQ(pB->pGetRimJoistData()->m_dDepth, 219.0);
}
