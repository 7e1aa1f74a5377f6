// Where a beam row's base line ends: on the far face of a wall that crosses
// its end, never on a wall that only continues it.
#include "construction/tests/ConstructionTestSupport.h"

#include "commands/RCmdBeamMacro.h"
#include "construction/RWallEnds.h"
#include "runtime/AppUtils.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"

#include <algorithm>

namespace
{
class BeamMacroFit : public PlanFrameCommandTest
{
protected:
    void SetUp() override
    {
        PlanFrameCommandTest::SetUp();
        pAddCurrentWallType(m_pDoc, "Outer", CRWallType::KIND_OUTER);
    }
    CRWall* pWall(const CGPoint& a, const CGPoint& b)
    {
        auto* p = new CRWall;
        p->vSetDefaults();
        p->PntStart = a;
        p->PntEnd = b;
        m_pDoc->pGetWallAr()->Add(p);
        return p;
    }
};

TEST_F(BeamMacroFit, AnEndOnACrossingWallMovesToItsFarFaceAndAContinuingWallIsNotUsed)
{
    CRWall* pCrossing = pWall(CGPoint(0, 4000), CGPoint(0, 0));
    pWall(CGPoint(5000, 0), CGPoint(8000, 0));
    const CGLine base(CGPoint(0, 0), CGPoint(5000, 0));
    const CGLine fitted = CRCmdBeamMacro::FitToWalls(m_pDoc, base, CGPoint(2500, 2000));

    CGPoint aCorners[4];
    pCrossing->vGetOutline(CRWall::OUTLINE_WALL, aCorners, -1);
    double dFarFace = aCorners[0].x;
    for (const CGPoint& p : aCorners)
        dFarFace = std::min(dFarFace, p.x);
    ASSERT_LT(dFarFace, -1.0) << "the crossing wall has a thickness";
    EXPECT_NEAR(fitted.m_ptStart.x, dFarFace, 1e-6);
    EXPECT_NEAR(fitted.m_ptStart.y, 0.0, 1e-6) << "the end stays on the line";
    EXPECT_NEAR(fitted.m_ptEnd.x, 5000.0, 1e-9) << "the parallel wall at the end is not used";

    // Seen from the other side the crossing wall runs away from the members.
    const CGLine other = CRCmdBeamMacro::FitToWalls(m_pDoc, base, CGPoint(2500, -2000));
    EXPECT_NEAR(other.m_ptStart.x, 0.0, 1e-9);
}

// Two storeys: the wall crossing the base line's start stands on the floor
// below (layer 1) while the members go on the current layer (0); it moves
// their end only while storeys work together (setting 164 at 1).
TEST_F(BeamMacroFit, OnlyACrossingWallOfTheMembersStoreyMovesTheirEnd)
{
    CRWall* pBelow = pWall(CGPoint(0, 4000), CGPoint(0, 0));
    pBelow->vSetLayer(1);
    ASSERT_EQ(nGetActiveFrameLayer(), 0);
    const struct
    {
        const char* pszName;
        int nStoreysTogether;
        bool bMoved;
    } aCases[] = {
        {"storeys apart", 0, false},
        {"storeys together", 1, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_pDoc->vSetCommonInt(164, c.nStoreysTogether);
        const CGLine fitted = CRCmdBeamMacro::FitToWalls(m_pDoc, CGLine(CGPoint(0, 0), CGPoint(5000, 0)), CGPoint(2500, 2000));
        EXPECT_EQ(fitted.m_ptStart.x < -1.0, c.bMoved);
    }
}

TEST_F(BeamMacroFit, AWallTouchesItsEndsAndTheCornersOfItsOutline)
{
    CRWall* p = pWall(CGPoint(0, 0), CGPoint(4000, 0));
    CGPoint aCorners[4];
    p->vGetOutline(CRWall::OUTLINE_WALL, aCorners, -1);
    struct Case
    {
        const char* pszName;
        CGPoint pt;
        bool bTouches;
    } aCases[] = {
        {"an end", CGPoint(4000.4, -0.4), true},
        {"a corner", aCorners[2], true},
        {"half a millimetre off", CGPoint(0.5, 0), false},
        {"the middle", CGPoint(2000, 0), false},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(bWallTouchesPoint(p, c.pt), c.bTouches) << c.pszName;
}

} // namespace
