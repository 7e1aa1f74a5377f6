// The designed member between two points of a truss: found by the member
// that holds their middle, with its centre-line points and its width.
#include <gtest/gtest.h>

#include "truss/Truss.h"
#include "trussdata/RChord.h"

namespace
{
TEST(TrussMemberAtTest, TheMemberHoldingBothPointsGivesItsCentreLineAndWidth)
{
    CRTruss truss;
    truss.m_Pnt[0] = CGPoint(0, 1000, 0);
    truss.m_Pnt[1] = CGPoint(6000, 1000, 0);
    truss.m_dWidth = 45.0;
    truss.m_nRefLine = 1;
    CGPoint o;
    truss.GetDesignOrigin(o, short(nGetPlacementRef(truss)), 0);
    // A bottom chord 0..100 high and a web standing on it from 1000 to 1100.
    auto addChord = [&](double x0, double x1, double z0, double z1) {
        auto* p = new CRChord;
        for (const CGPoint& v : {CGPoint(x0, 0, z0), CGPoint(x1, 0, z0), CGPoint(x1, 0, z1), CGPoint(x0, 0, z1)})
            p->m_SiteCutOutline.m_aPnts.Add(v);
        truss.m_aChords.Add(p);
    };
    addChord(1000, 1100, 100, 1500);
    addChord(0, 6000, 0, 100);
    CGPoint q1, q2;
    double w = 0.0;
    ASSERT_TRUE(truss.bFindMemberAt(CGPoint(o.x + 1500, 1000, o.z + 20), CGPoint(o.x + 2500, 1000, o.z + 30), q1, q2, w));
    EXPECT_NEAR(w, 100.0, 1e-6);
    EXPECT_NEAR(q1.x, o.x + 1500, 1e-6);
    EXPECT_NEAR(q1.z, o.z + 50, 1e-6) << "on the member's centre line";
    EXPECT_NEAR(q2.x, o.x + 2500, 1e-6);
    EXPECT_FALSE(truss.bFindMemberAt(CGPoint(o.x + 1500, 1000, o.z + 3000), CGPoint(o.x + 2500, 1000, o.z + 3000), q1,
                                     q2, w))
        << "no member there";
}
} // namespace
