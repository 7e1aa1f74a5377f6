// The designed member between two points of a truss: found by the member
// that holds their middle, with its centre-line points and its width; and
// the top and the underside of the members at a station along the truss.
#include <gtest/gtest.h>

#include "truss/Truss.h"
#include "trussdata/RChord.h"

#include <initializer_list>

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
TEST(TrussMemberAtTest, TheTopAndTheUndersideOfTheMembersAtAStation)
{
    CRTruss truss;
    truss.m_Pnt[0] = CGPoint(0, 1000, 0);
    truss.m_Pnt[1] = CGPoint(6000, 1000, 0);
    truss.m_nRefLine = 1;
    CGPoint o;
    truss.GetDesignOrigin(o, short(nGetPlacementRef(truss)), 0);
    // A bottom chord 0..100 high, a web standing on it from 1000 to 1100 and
    // a sloping top chord over the first half.
    auto addChord = [&](std::initializer_list<CGPoint> aPnts) {
        auto* p = new CRChord;
        for (const CGPoint& v : aPnts)
            p->m_SiteCutOutline.m_aPnts.Add(v);
        truss.m_aChords.Add(p);
    };
    addChord({CGPoint(1000, 0, 100), CGPoint(1100, 0, 100), CGPoint(1100, 0, 1500), CGPoint(1000, 0, 1500)});
    addChord({CGPoint(0, 0, 0), CGPoint(6000, 0, 0), CGPoint(6000, 0, 100), CGPoint(0, 0, 100)});
    addChord({CGPoint(0, 0, 100), CGPoint(3000, 0, 1600), CGPoint(3000, 0, 1700), CGPoint(0, 0, 200)});
    // The underside is the lowest chord's at the foot of the point on the
    // truss's line: beyond the end of the line it is read at the end.
    const struct
    {
        double dStation;
        bool bTopFound;
        double dTop;
        double dUnderside;
    } aCases[] = {{1050, true, 1500, 0}, {2000, true, 1200, 0}, {4500, true, 100, 0}, {6500, false, 0, 0}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.dStation);
        const CGPoint p(o.x + c.dStation, 1000, 0);
        double dTop = -1.0, dUnder = -1.0;
        EXPECT_EQ(truss.bGetTopLevelAt(nullptr, p, dTop), c.bTopFound);
        ASSERT_TRUE(truss.bGetLowestChordHeight(p, dUnder, 0.0));
        EXPECT_NEAR(dUnder, o.z + c.dUnderside, 1e-6);
        if (c.bTopFound)
            EXPECT_NEAR(dTop, o.z + c.dTop, 1e-6);
    }
}
} // namespace
