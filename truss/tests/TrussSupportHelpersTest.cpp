// Where other members bear on a truss's design line.
#include <gtest/gtest.h>

#include "truss/Truss.h"

TEST(TrussSupportHelpers, BearingPointOfColumnsCrossingAndParallelMembers)
{
    CRTruss beam, column, joist, parallel;
    beam.m_DesignLine[0] = CGPoint(0, 0);
    beam.m_DesignLine[1] = CGPoint(4000, 0);
    column.m_Type = CRTrussType(1, 0);
    column.m_DesignLine[0] = CGPoint(5000, 300);
    column.m_DesignLine[1] = CGPoint(5000, 500);
    joist.m_Type = CRTrussType(0, 0);
    joist.m_DesignLine[0] = CGPoint(1500, -2000);
    joist.m_DesignLine[1] = CGPoint(1500, 2000);
    parallel.m_Type = CRTrussType(0, 0);
    parallel.m_DesignLine[0] = CGPoint(0, 600);
    parallel.m_DesignLine[1] = CGPoint(4000, 600);
    CGPoint p;
    beam.GetBearingPnt(p, nullptr, &column, 0);
    EXPECT_NEAR(p.x, 5000.0, 1e-9) << "the foot beyond the beam's end";
    EXPECT_NEAR(p.y, 0.0, 1e-9);
    beam.GetBearingPnt(p, nullptr, &joist, 0);
    EXPECT_NEAR(p.x, 1500.0, 1e-9);
    beam.GetBearingPnt(p, nullptr, &parallel, 0);
    EXPECT_TRUE(p.x == 0.0 && p.y == 0.0) << "no load-data entry";
    beam.GetBearingPnt(p, nullptr, nullptr, 0);
    EXPECT_TRUE(p.x == 0.0 && p.y == 0.0);

    CGPointArray aMarks;
    aMarks.Add(CGPoint(1200, 0, 0));
    EXPECT_TRUE(bAnyPntNearX(aMarks, 1650, 500));
    EXPECT_FALSE(bAnyPntNearX(aMarks, 1700, 500));
    beam.vClearTransferItems();
}
