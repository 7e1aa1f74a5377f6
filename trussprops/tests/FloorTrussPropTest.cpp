// The "Floor truss" page of the truss sheet: values shown where the floor
// trusses agree, the layout picture that the bay choice and the heights
// give, and what OK writes.
#include <gtest/gtest.h>

#include "dialogs/GPicture.h"
#include "loads/RTrussAuxData.h"
#include "trussdata/TrussType.h"
#include "trussprops/RFloorTrussProp.h"
#include "trussprops/tests/TrussPagesTestSupport.h"

namespace
{
// General, Section, Text box, Code, Pricing, Standard load, Material,
// Misc., Gable ladder, Floor truss.
constexpr int nFloorTrussTab = 9;

class FloorTrussPropTest : public TrussPagesTest
{
protected:
    CRTruss* pFloorTruss(const char* pszMark, double dDepth)
    {
        CRTruss* p = pPlaced(pszMark);
        p->m_Type = CRTrussType(10, 0);
        p->pGetFloorTrussData()->m_dDepth = dDepth;
        return p;
    }
    static int nLayoutBitmap(CKvDialogScript& s)
    {
        auto* pPicture = dynamic_cast<CGPicture*>(s.GetDialog()->GetDescendantWindow(CRFloorTrussProp::IDC_LAYOUT_PICTURE));
        return pPicture != nullptr ? pPicture->m_nBitmapId : -1;
    }
};
} // namespace

TEST_F(FloorTrussPropTest, DepthsAgreeWithinATenthAndAnEmptyDepthKeepsEachTrusssOwn)
{
    struct SCase
    {
        const char* pszName;
        double dSecond;
        const char* pszShown;
    };
    for (const SCase& c : {SCase {"0.05 apart: the first depth", 400.05, "400"}, SCase {"0.2 apart: none", 400.2, ""}}) {
        SCOPED_TRACE(c.pszName);
        CRTruss* pA = pFloorTruss("F1", 400.0);
        CRTruss* pB = pFloorTruss("F2", c.dSecond);
        nRunSheet(nFloorTrussTab, {pA, pB}, [&](CKvDialogScript& s) {
            EXPECT_EQ(s.GetText(CRFloorTrussProp::IDC_DEPTH), CString(c.pszShown));
            // The project's Z-level belongs to the settings only.
            EXPECT_FALSE(s.IsVisible(CRFloorTrussProp::IDC_ZLEVEL));
            s.Ok();
        });
        EXPECT_DOUBLE_EQ(pB->pGetFloorTrussData()->m_dDepth, c.pszShown[0] != 0 ? 400.0 : c.dSecond);
        m_doc->pGetTrussAr()->RemoveAll();
    }
}

TEST_F(FloorTrussPropTest, ThePictureShowsWhetherTheHeightsLeaveRoomForVerticals)
{
    CRTruss* pA = pFloorTruss("F1", 300.0);
    pA->pGetFloorTrussData()->m_nBayLengthMode = 0;
    nRunSheet(nFloorTrussTab, {pA}, [](CKvDialogScript& s) {
        // 300 deep with verticals of at least 320: no room.
        EXPECT_EQ(nLayoutBitmap(s), 3002);
        s.Click(CRFloorTrussProp::IDC_RIGHT_TO_LEFT);
        EXPECT_EQ(nLayoutBitmap(s), 3003);
        s.Click(CRFloorTrussProp::IDC_MAX);
        EXPECT_EQ(nLayoutBitmap(s), 3004);
        // In a truss sheet the direction goes with fixed bays only.
        EXPECT_FALSE(s.IsEnabled(CRFloorTrussProp::IDC_RIGHT_TO_LEFT));
        s.SetText(CRFloorTrussProp::IDC_DEPTH, "450");
        s.Ok();
    });
    EXPECT_DOUBLE_EQ(pA->pGetFloorTrussData()->m_dDepth, 450.0);
    EXPECT_EQ(pA->pGetFloorTrussData()->m_nBayLengthMode, 1);
}
