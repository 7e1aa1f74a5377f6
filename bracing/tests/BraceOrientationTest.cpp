// How a brace lies in space: the slope and roll the roof surface under it
// gives each kind of brace, and where its section sits off the brace line.
#include "bracing/tests/BraceTestSupport.h"

#include "bracing/BraceTypes.h"
#include "bracing/RBrace.h"
#include "roof/RRoofSurface.h"
#include "roof/tests/ClosedPlane.h"
#include "drawing/RShowMode.h"
#include "view3d/RRenderer.h"
#include "view3d/tests/GLRecorder.h"

#include <cmath>

namespace
{
// a rise of 30 degrees over the plan run at 45 degrees to the eaves
constexpr double dDiagonalRoll = 22.2076542;

// Checks the slope and roll a brace takes from the roof, the offset of its section from the brace
// line, and the 3D box drawn with that offset. SetUp puts one plane pitched at 30 degrees into the
// document, and the orientation cases lay their braces on it through ptOnRoof. The offset and
// drawing cases use braces that are never added to the document, passing it only as an argument.
// The drawing test asks vGetProfileOffset for the drop and then looks for that same drop in the
// recorded corners.
class BraceOrientationTest : public BraceDocTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the plane goes into its m_doc.
        BraceDocTest::SetUp();
        // Eaves along +x at y = 0, rising 30 degrees towards +y.
        CRRoofPlane* pPlane = pAddClosedPlane(m_doc, {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}, 1);
        m_pSurface = pPlane->pAddSurface(pPlane->m_LimitArea.pGetLine(0), 30.0);
        m_pSurface->vSetBaseHeight(0, 0.0);
        m_pSurface->vSetBaseHeight(1, 0.0);
    }
    // A point of the roof surface above (x, y).
    CGPoint ptOnRoof(double x, double y) const
    {
        CGPoint p(x, y, 0.0);
        // The call writes the height into p: y = 3000 gives z of about 1732.
        m_pSurface->GetSurfacePnt(p);
        return p;
    }
    CRRoofSurface* m_pSurface = nullptr;
};
} // namespace

TEST_F(BraceOrientationTest, EachKindOfBraceTakesItsSlopeAndRollFromTheRoofUnderIt)
{
    // p is the expected slope and r the expected roll. For the diagonal rafter braces p is
    // positive going up the roof and r is positive going right. The roll's size is atan(tan 30 *
    // cos 45), about 22.21 degrees.
    struct Case
    {
        const char* pszName;
        int nType;
        CGPoint ptStart, ptEnd;
        double dSlope; // the brace's own slope, for braces across the trusses
        // Set for the plywood cases only. The side of the start-end line it lies on decides the
        // sign: y = 4200 is up the roof from 3000 and gives +30, y = 1800 gives -30.
        CGPoint ptCorner3;
        double p, r;
    } const aCases[] = {
        {"a ceiling brace lies flat whatever the roof", BRACE_CEILING, {2000, 1000}, {5000, 4000}, 0, {}, 0, 0},
        {"a strap noggin lies flat", BRACE_STRAP_NOGGIN, {2000, 1000}, {5000, 4000}, 0, {}, 0, 0},
        {"a gable strap stands on edge", BRACE_GABLE_STRAP, {2000, 1000}, {5000, 4000}, 0, {}, 0, 90},
        {"a shelf with the roof rising on its left", BRACE_SHELF, {2000, 3000}, {6000, 3000}, 0, {}, 0, -30},
        {"a shelf with the roof falling on its left", BRACE_SHELF, {6000, 3000}, {2000, 3000}, 0, {}, 0, 30},
        {"a longitudinal brace along the eaves takes its own slope", BRACE_LONGITUDINAL, {2000, 3000}, {6000, 3000},
         10, {}, -10, -10},
        {"a longitudinal brace up the roof does not roll", BRACE_LONGITUDINAL, {3000, 1000}, {3000, 4000}, 10, {},
         -10, 0},
        {"a steel top brace up the roof lies flat", BRACE_STEEL_TOP, {3000, 1000}, {3000, 4000}, 0, {}, 0, 0},
        {"a steel top brace along the eaves takes the pitch", BRACE_STEEL_TOP, {2000, 3000}, {6000, 3000}, 0, {}, 30,
         30},
        {"a rafter brace along the eaves lies in the roof", BRACE_RAFTER, {2000, 3000}, {6000, 3000}, 0, {}, -30,
         -30},
        {"a chevron along the eaves keeps its own slope", BRACE_WEB_CHEVRON, {2000, 3000}, {6000, 3000}, 0, {}, 0, 0},
        {"a rafter brace up and to the right", BRACE_RAFTER, {2000, 1000}, {5000, 4000}, 0, {}, 30, dDiagonalRoll},
        {"a rafter brace up and to the left", BRACE_RAFTER, {5000, 1000}, {2000, 4000}, 0, {}, 30, -dDiagonalRoll},
        {"a rafter brace down and to the right", BRACE_RAFTER, {2000, 4000}, {5000, 1000}, 0, {}, -30, dDiagonalRoll},
        {"a rafter brace down and to the left", BRACE_RAFTER, {5000, 4000}, {2000, 1000}, 0, {}, -30, -dDiagonalRoll},
        {"a plywood sheet reaching up the roof", BRACE_PLYWOOD_RAFTER, {2000, 3000}, {6000, 3000}, 0, {6000, 4200}, 30,
         30},
        {"a plywood sheet reaching down the roof", BRACE_PLYWOOD_RAFTER, {2000, 3000}, {6000, 3000}, 0, {6000, 1800},
         -30, -30},
        {"a brace beyond every roof", BRACE_RAFTER, {20000, 1000}, {23000, 4000}, 0, {}, 0, 0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRBrace brace(c.nType, ptOnRoof(c.ptStart.x, c.ptStart.y), ptOnRoof(c.ptEnd.x, c.ptEnd.y));
        // The plane ends at x = 10000. A brace past it gets its points as written, at height 0, so
        // that no height comes from the surface.
        if (c.ptStart.x >= 10000)
        {
            brace.m_ptStart = c.ptStart;
            brace.m_ptEnd = c.ptEnd;
        }
        brace.m_dSlope = c.dSlope;
        brace.m_ptCorner3 = c.ptCorner3;
        // Start values that no case expects, so an output left unwritten fails.
        double p = 99.0, r = 99.0;
        brace.vGetAutoOrientation(&m_doc, p, r);
        // A slope is a direction: 330 degrees is 30 down.
        EXPECT_NEAR(std::remainder(p - c.p, 360.0), 0.0, 1e-6) << p;
        // The roll is compared as it stands, so here 330 would not pass for -30.
        EXPECT_NEAR(r, c.r, 1e-6);
    }
}

TEST_F(BraceOrientationTest, TheSectionSitsOffTheBraceLineByKindAndSteepness)
{
    // b is the steepness in degrees, and dy and dz are the sideways and vertical offsets for a
    // depth of 100. A vertical offset is a half size divided by cos b: the raking brace has 72 / 2
    // + 100 / 2 = 86, and 86 / cos 60 = 172. At 90 degrees the cosine is 0, so steep braces move
    // sideways instead, and the upright strongback does not move at all.
    struct Case
    {
        const char* pszName;
        int nType;
        double dFixWidth;
        bool bFixOtherFace;
        bool bRising;
        double b;
        double dy, dz;
    } const aCases[] = {
        // fixing width 72 without one of its own or a truss to take it from
        {"raking brace, default fixing width", BRACE_RAKING, 0, false, false, 60, 0, 86.0 / 0.5},
        {"raking brace rising", BRACE_RAKING, 0, false, true, 60, 0, -86.0 / 0.5},
        {"chevron with its own fixing width", BRACE_WEB_CHEVRON, 50, false, false, 0, 0, 75},
        {"steep chevron", BRACE_WEB_CHEVRON, 50, false, false, 90, -75, 0},
        {"steep chevron on the other face", BRACE_WEB_CHEVRON, 50, true, false, 90, 75, 0},
        {"longitudinal brace", BRACE_LONGITUDINAL, 0, false, false, 30, 50, 0},
        {"longitudinal brace turned over", BRACE_LONGITUDINAL, 0, false, false, 120, -50, 0},
        {"steep runner", BRACE_RUNNER, 0, false, false, 90, -50, 0},
        {"batten", BRACE_BATTEN, 0, false, false, 30, 0, 0},
        {"steel top brace", BRACE_STEEL_TOP, 0, false, false, 60, 0, 100},
        {"steep shelf", BRACE_SHELF, 0, false, false, 90, 50, 0},
        {"steel bottom brace", BRACE_STEEL_BOTTOM, 0, false, false, 60, 0, -100},
        {"steel bottom brace rising", BRACE_STEEL_BOTTOM, 0, false, true, 60, 0, 100},
        {"steep steel bottom brace", BRACE_STEEL_BOTTOM, 0, false, false, 90, -50, 0},
        {"strongback", BRACE_STRONGBACK, 0, false, false, 60, 0, -100},
        {"upright strongback", BRACE_STRONGBACK, 0, false, false, 90, 0, 0},
        {"ceiling brace", BRACE_CEILING, 0, false, false, 60, 0, 100},
        {"rafter brace", BRACE_RAFTER, 0, false, false, 60, 0, -100},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // Rising means only that the end is higher than the start. It turns the sign for the
        // raking and steel bottom braces, while the steepness still comes from b.
        CRBrace brace(c.nType, CGPoint(0, 0, 0), CGPoint(1000, 0, c.bRising ? 500 : 0));
        brace.m_dFixWidth = c.dFixWidth;
        brace.m_bFixOtherFace = c.bFixOtherFace;
        double dy = 99.0, dz = 99.0;
        brace.vGetProfileOffset(&m_doc, 100.0, c.b, dy, dz);
        EXPECT_NEAR(dy, c.dy, 1e-6);
        EXPECT_NEAR(dz, c.dz, 1e-6);
    }
}

// A top-chord stiffener is drawn in 3D as one box per piece of its
// polyline, each running from one point to the next, rising pieces too.
TEST_F(BraceOrientationTest, AStiffenerIsABoxAlongEachPieceOfItsPolyline)
{
    CRBrace stiffener(BRACE_TC_STIFFENER, CGPoint(20000, 0, 0), CGPoint(21000, 1000, 500));
    stiffener.m_dDepth = 40.0;
    stiffener.m_dWidth = 100.0;
    // The first piece is level and 1000 long. The second rises 500 over 1000, so it is about 1118
    // long, and a box drawn with its plan length would stop short.
    const CGPoint aPnts[] = {{20000, 0, 0}, {21000, 0, 0}, {21000, 1000, 500}};
    for (const CGPoint& p : aPnts)
        stiffener.m_aStiffenerPnts.Add(p);
    CRShowMode show;
    CRRenderer renderer{nullptr, &show};
    CGLRecorder gl;
    {
        // Drawing calls go to the recorder only while this scope lives, so the block holds just
        // the one draw.
        CGLSinkScope scope(&gl);
        stiffener.vDraw3DStiffener(&renderer, &m_doc, true, false);
    }
    // Each piece is drawn alike, one after the other: its share of the
    // primitives, and how far along the piece and off it their corners lie.
    ASSERT_FALSE(gl.aPrims.empty());
    // The halving below gives each piece its own primitives only if the count is even.
    ASSERT_EQ(gl.aPrims.size() % 2, 0u) << "two pieces";
    const size_t nEach = gl.aPrims.size() / 2;
    double dSide = 0.0, dDrop = 0.0;
    // At steepness 0 the cosine is 1, so the drop is plainly half the depth of 40.
    stiffener.vGetProfileOffset(&m_doc, stiffener.m_dDepth, 0.0, dSide, dDrop);
    ASSERT_NEAR(dDrop, -20.0, 1e-9) << "half the depth, below";
    // A loose bound of about 148: the section's diagonal, 107.7, plus the depth. It leaves room
    // for the drop but catches a box that runs in another direction.
    const double dReach = std::hypot(stiffener.m_dDepth, stiffener.m_dWidth) + stiffener.m_dDepth;
    for (int nPiece = 0; nPiece < 2; ++nPiece)
    {
        SCOPED_TRACE(nPiece);
        const CGPoint& P = aPnts[nPiece];
        const CGPoint& Q = aPnts[nPiece + 1];
        const double dLength = P.dDist3D(Q);
        // The unit vector along the piece. Its uz is 0 for the level piece and about 0.447 for the
        // rising one.
        const double ux = (Q.x - P.x) / dLength, uy = (Q.y - P.y) / dLength, uz = (Q.z - P.z) / dLength;
        double dMin = 1e9, dMax = -1e9, dOff = 0.0;
        int nCorners = 0;
        for (size_t k = nPiece * nEach; k < (nPiece + 1) * nEach; ++k)
            for (const CGPoint& w : gl.aPrims[k].aWorld)
            {
                const double dx = w.x - P.x, dy = w.y - P.y, dz = w.z - P.z;
                // t is the distance of the corner along the piece, measured from P.
                const double t = dx * ux + dy * uy + dz * uz;
                ++nCorners;
                dMin = std::min(dMin, t);
                dMax = std::max(dMax, t);
                // By Pythagoras, what remains of the distance is the offset from the axis.
                // Rounding can take the difference just below zero, hence the inner max before the
                // root.
                dOff = std::max(dOff, std::sqrt(std::max(0.0, dx * dx + dy * dy + dz * dz - t * t)));
            }
        EXPECT_LT(dOff, dReach) << "the box lies along its piece";
        // Without corners dMin and dMax would still hold their start values and the checks below
        // would mean nothing.
        ASSERT_GT(nCorners, 0);
        // The section hangs below the points by the profile offset, straight
        // down, whatever the slope of the piece.
        EXPECT_NEAR(dMin, dDrop * uz, 1e-6);
        // A shift straight down moves the box along a sloping piece by dDrop * uz. On the second
        // piece that is -20 * 0.447, about -8.9, so its corners run from -8.9 to 1109.1; on the
        // level piece they run from 0 to 1000.
        EXPECT_NEAR(dMax, dLength + dDrop * uz, 1e-6) << "the box reaches the next point";
    }
}
