// Chamfers of member ends by member type: what a member alone gets, planks
// and hips against the roof surfaces beside and under them, K braces
// against wind braces, valley trusses of one mark, and the check that the
// members of a mark are chamfered alike with its warnings.
#include <gtest/gtest.h>

#include "../../roof/tests/ClosedPlane.h"
#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinResource.h"
#include "project/RChamferWarningDlg.h"
#include "project/RCommon.h"
#include "roof/RRoofSurface.h"
#include "loads/RTrussAuxData.h"
#include "truss/EdgeAngles.h"
#include "truss/Truss.h"
#include "views/DegMath.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace
{
// Fixture holding one document, a roof plane made on demand and the members a test creates. The
// document's truss list has plain pointers while m_aOwned owns the objects, so taking a member out
// of the list does not free it. Googletest builds a new fixture for each test, so settings changed
// through common() do not carry over into the next one.
class ChamferFixture : public ::testing::Test
{
protected:
    void SetUp() override { vSetForcedDoc(&m_doc); }
    void TearDown() override
    {
        // m_aOwned is declared after m_doc and so is destroyed first. Emptying the list here keeps
        // the document from holding pointers to freed members when its own destructor runs.
        m_doc.pGetTrussAr()->RemoveAll();
        // The forced document is a member of this fixture, so the pointer must be withdrawn before
        // the fixture goes.
        vSetForcedDoc(nullptr);
    }
    CRCommon& common() { return *m_doc.pGetCommon(); }
    // Two wall panels of mark P1, two plies each, their chamfers transferred.
    std::pair<CRTruss*, CRTruss*> TwoPanelsOfMarkP1()
    {
        // The panels are parallel, equally long and run the same way, so a difference between
        // their chamfers can come only from the outlines a test gives them.
        CRTruss* a = pMember(9, 0, CGPoint(0, 0), CGPoint(4000, 0));
        CRTruss* b = pMember(9, 0, CGPoint(0, 1000), CGPoint(4000, 1000));
        for (CRTruss* p : {a, b})
        {
            p->m_strMark = "P1";
            p->m_bTransferChamfer = 1;
            p->m_nPlies = 2;
        }
        return {a, b};
    }

    // Makes a 45 wide, single-ply member of the given family and variant, running from a to b, and
    // appends it to the document's list. With bInList false the fixture still owns it but the list
    // does not show it. The direction from a to b matters: several tests expect front and back to
    // swap when it is reversed.
    CRTruss* pMember(int nFamily, int nVariant, const CGPoint& a, const CGPoint& b, bool bInList = true)
    {
        m_aOwned.emplace_back(new CRTruss(&m_doc, nGetFlatTypeIndex(nFamily, nVariant)));
        CRTruss* p = m_aOwned.back().get();
        p->m_Pnt[0] = a;
        p->m_Pnt[1] = b;
        p->m_dWidth = 45.0;
        p->m_nPlies = 1;
        p->m_nRefLine = 1;
        // No plan outline counts until vSetOutline supplies one and raises this flag.
        p->m_bPlanOutlineValid = 0;
        if (bInList)
            m_doc.pGetTrussAr()->Add(p);
        return p;
    }
    // The member's plan outline as the cut geometry left it.
    static void vSetOutline(CRTruss* p, const std::vector<CGPoint>& aPnts)
    {
        // Old points are dropped first, so a test may reshape a member it has already used.
        p->m_aPlanOutline.RemoveAll();
        for (const CGPoint& q : aPnts)
            p->m_aPlanOutline.Add(q);
        p->m_bPlanOutlineValid = 1;
    }
    // Adds a roof surface with the given outline and a pitch in degrees. The first two outline
    // points also become the base line, so their order sets which way the base runs, and with it
    // what "with" and "against the base line" mean for a member. The outline therefore needs at
    // least two points.
    CRRoofSurface* pSurface(const std::vector<CGPoint>& aOutline, double dPitch)
    {
        // One plane, 40000 square and centred on the origin, is made at the first call and shared
        // by later surfaces, so a hip can have two faces of the same roof beside it.
        if (m_pPlane == nullptr)
            m_pPlane = pAddClosedPlane(m_doc, {{-20000, -20000}, {20000, -20000}, {20000, 20000}, {-20000, 20000}}, 0);
        auto* s = new CRRoofSurface(m_pPlane, &m_doc);
        m_pPlane->vTakeSurface(s);
        s->m_Base1Pnt = aOutline[0];
        s->m_Base2Pnt = aOutline[1];
        s->m_dPlaneAngle = dPitch;
        for (const CGPoint& q : aOutline)
            s->pGetPolygon().Add(q);
        // Comes after the loop because the lines are to follow the finished polygon.
        s->vSyncLinesToPolygon();
        return s;
    }

    CKapDoc m_doc;
    CRRoofPlane* m_pPlane = nullptr;
    std::vector<std::unique_ptr<CRTruss>> m_aOwned;
};

// Flags and records share an index: a nonzero flag means the record at that index holds a chamfer.
// The tests read 0 and 1 as the member's two ends and expect a hip's roof line chamfer at 3.
void vCompute(CRTruss* p, CKapDoc* pDoc, BYTE abFlags[4], CREdgeAngles aRecords[4])
{
    p->vComputeChamfers(pDoc, abFlags, aRecords);
}
}

TEST_F(ChamferFixture, MembersWithoutNeighboursGetNoChamfer)
{
    struct Case
    {
        const char* pszName;
        int nFamily, nVariant;
        double dRotation;
    };
    const Case aCases[] = {
        {"main truss with free ends", 0, 0, 0.0},
        {"hip truss without a diagonal hip", 0, 1, 0.0},
        {"plank without a roof surface", 3, 0, 0.0},
        {"K brace turned by 0.05", 4, 2, 0.05},
        {"column", 1, 0, 0.0},
    };
    common().vSetInt(36, 3);
    for (const Case& c : aCases)
    {
        CRTruss* p = pMember(c.nFamily, c.nVariant, CGPoint(0, 0), CGPoint(4000, 0));
        p->m_dRotation = c.dRotation;
        // Starting from 9 instead of 0 makes the test fail if the computation leaves a flag
        // unwritten.
        BYTE abFlags[4] = {9, 9, 9, 9};
        CREdgeAngles aRecords[4];
        vCompute(p, &m_doc, abFlags, aRecords);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(abFlags[i], 0) << c.pszName << " index " << i;
    }
}

TEST_F(ChamferFixture, MainTrussEndTakesItsOutlineOnlyWhereItButtsOnAMember)
{
    // The girder crosses at x = 4000, exactly where end 1 of the tested member lies.
    CRTruss* pGirder = pMember(0, 0, CGPoint(4000, -3000), CGPoint(4000, 3000));
    CRTruss* p = pMember(0, 0, CGPoint(0, 0), CGPoint(4000, 0));
    // End 0 is square. At end 1 the two corners are 45 apart along the member over a width of 45,
    // which is a cut of 45 degrees.
    vSetOutline(p, {{0, -22.5}, {0, 22.5}, {4000, 22.5}, {3955, -22.5}});
    BYTE abFlags[4];
    CREdgeAngles aRecords[4];
    vCompute(p, &m_doc, abFlags, aRecords);
    EXPECT_EQ(abFlags[1], 0) << "a free end is not chamfered whatever its outline";
    // The outline stays as it was; just the link to the girder, the end state and the end code
    // turn the free end into a bearing one.
    p->m_pEndObject[1] = pGirder;
    p->m_nEndState[1] = 1;
    for (short nCode : {2, 3, 10})
    {
        p->m_nEndCode[1] = nCode;
        vCompute(p, &m_doc, abFlags, aRecords);
        // Codes 2 and 3 let the outline's skew through as a chamfer, while 10 suppresses it
        // although the end is still linked to the girder.
        EXPECT_EQ(abFlags[1] != 0, nCode != 10) << "code " << nCode;
        EXPECT_EQ(abFlags[0], 0) << "square end 0, code " << nCode;
    }
    // The loop ended on code 10, which yields no chamfer, so a chamfering code is set again before
    // the record is read.
    p->m_nEndCode[1] = 2;
    vCompute(p, &m_doc, abFlags, aRecords);
    // The sum checks the size of the angle, atan(45 / 45) = 45 degrees, without fixing whether it
    // falls to the front or the back.
    EXPECT_NEAR(aRecords[1].m_dFront + aRecords[1].m_dBack, 45.0, 1e-6);
    // The query for a single end has to agree with the flags computed above: end 1 chamfered, end
    // 0 square.
    EXPECT_TRUE(p->bChamferMainEnd(1, nullptr));
    EXPECT_FALSE(p->bChamferMainEnd(0, nullptr));
}

// A cut the user drew on a free end shapes it as a bearing would: the
// design program gets its angle, and the outline's squaring treats it so.
TEST_F(ChamferFixture, AManualCutChamfersAFreeMainTrussEnd)
{
    CRTruss* p = pMember(0, 0, CGPoint(0, 0), CGPoint(4000, 0));
    // End 0 is already skewed by 45 over the width of 45, so the first computation shows that an
    // outline alone does not chamfer a free end.
    vSetOutline(p, {{0, -22.5}, {45, 22.5}, {4000, 22.5}, {4000, -22.5}});
    BYTE abFlags[4];
    CREdgeAngles aRecords[4];
    vCompute(p, &m_doc, abFlags, aRecords);
    EXPECT_EQ(abFlags[0], 0) << "without the cut a free end is square";
    // Nothing but this cut record is added between the two computations; the outline is untouched.
    p->pGetAuxData()->m_aManualCuts.Add(CRCutData(0.0, 45.0, 0));
    vCompute(p, &m_doc, abFlags, aRecords);
    EXPECT_NE(abFlags[0], 0);
    EXPECT_EQ(abFlags[1], 0) << "the other end has no cut";
    EXPECT_TRUE(p->bChamferMainEnd(0, nullptr));
    EXPECT_FALSE(p->bChamferMainEnd(1, nullptr));
}

TEST_F(ChamferFixture, PlankTakesThePitchOfTheSurfaceUnderItAtItsFirstEndOnly)
{
    // The base line runs in the direction of growing x, and both planks lie inside this rectangle.
    pSurface({{0, 0}, {10000, 0}, {10000, 5000}, {0, 5000}}, 30.0);
    struct Case
    {
        const char* pszName;
        CGPoint a, b;
        double dFront, dBack;
    };
    // Reversing the plank moves the same 30 degrees from front to back, since those sides are
    // taken relative to the member's own direction.
    const Case aCases[] = {
        {"running with the base line", {1000, 2000}, {5000, 2000}, 30.0, 0.0},
        {"running against the base line", {5000, 2500}, {1000, 2500}, 0.0, 30.0},
    };
    for (const Case& c : aCases)
    {
        CRTruss* p = pMember(3, 0, c.a, c.b);
        // Planks need this flag for the surface's pitch to reach them; the end of the loop clears
        // it on the same plank to show that.
        p->m_bTransferChamfer = 1;
        BYTE abFlags[4];
        CREdgeAngles aRecords[4];
        vCompute(p, &m_doc, abFlags, aRecords);
        ASSERT_NE(abFlags[0], 0) << c.pszName;
        EXPECT_DOUBLE_EQ(aRecords[0].m_dFront, c.dFront) << c.pszName;
        EXPECT_DOUBLE_EQ(aRecords[0].m_dBack, c.dBack) << c.pszName;
        EXPECT_EQ(abFlags[1], 0) << c.pszName;
        EXPECT_EQ(abFlags[2], 0) << c.pszName;
        p->m_bTransferChamfer = 0;
        vCompute(p, &m_doc, abFlags, aRecords);
        EXPECT_EQ(abFlags[0], 0) << c.pszName << " without chamfer transfer";
    }
}

TEST_F(ChamferFixture, HipIsBackedByTheTwoSurfacesBesideIt)
{
    // Two faces meeting on the line y = 0: the left one steeper.
    pSurface({{0, 4000}, {10000, 4000}, {10000, 0}, {0, 0}}, 45.0);
    // The hip runs towards growing x, so the 45 degree face at positive y is on its left and gives
    // the back angle, and this 30 degree face on its right gives the front angle.
    pSurface({{0, -4000}, {10000, -4000}, {10000, 0}, {0, 0}}, 30.0);
    CRTruss* pHip = pMember(0, 2, CGPoint(1000, 0), CGPoint(6000, 0));
    // The offset comes back with its sign turned, as an apex distance of -12.
    pHip->m_dSideOffset = 12.0;
    CREdgeAngles record;
    EXPECT_FALSE(pHip->bChamferToRoofLine(&m_doc, record)) << "cut height not set to chamfer";
    // The value -1 in setting 37 is what switches this chamfer on; the refusal just before ran
    // with the same geometry.
    common().vSetInt(37, -1);
    ASSERT_TRUE(pHip->bChamferToRoofLine(&m_doc, record));
    EXPECT_NEAR(record.m_dBack, 45.0, 1e-9);
    EXPECT_NEAR(record.m_dFront, 30.0, 1e-9);
    EXPECT_EQ(record.m_bHasApexDist, 1);
    EXPECT_DOUBLE_EQ(record.m_dApexDist, -12.0);
    BYTE abFlags[4];
    CREdgeAngles aRecords[4];
    vCompute(pHip, &m_doc, abFlags, aRecords);
    EXPECT_NE(abFlags[3], 0);
    // A rising hip sees the faces flatter.
    pHip->m_dEndHeight[1] = 5000.0;
    ASSERT_TRUE(pHip->bChamferToRoofLine(&m_doc, record));
    // The hip now climbs 5000 over a plan length of 5000, so its own slope is 45 degrees. Across
    // it the face of 45 degrees shrinks to atan(tan 45 * cos 45) = atan(0.7071), about 35.26
    // degrees. The tangent is 1 and so does not appear in the expression.
    EXPECT_NEAR(record.m_dBack, std::atan(dCosDeg(45.0)) * kvdeg::kDegPerRad, 1e-9);
}

// A diagonal hip ending where the hip and a hip mono meet it has its bottom
// chord cut by the faces of both: the corner between the two faces is the
// point of the cut, the faces give its two angles.
TEST_F(ChamferFixture, ADiagonalHipBetweenTwoCarriersIsCutByTheFacesOfBoth)
{
    // The hip lies along y = 3000 and the hip mono along x = 3000, and the diagonal reaches their
    // meeting point at 45 degrees to both. That is why both angles of the cut are expected to be
    // 45.
    CRTruss* pHip = pMember(0, 1, CGPoint(-1000, 3000), CGPoint(9000, 3000));
    CRTruss* pMono = pMember(0, 3, CGPoint(3000, 0), CGPoint(3000, 3000));
    CRTruss* pDiagonal = pMember(0, 2, CGPoint(0, 0), CGPoint(3000, 3000));
    // The two carriers are checked first, because the angles and apex distance below mean nothing
    // if other members were found. The second search is given the first result.
    ASSERT_EQ(pDiagonal->pFindHipCarrier(), pHip);
    ASSERT_EQ(pDiagonal->pFindSecondHipCarrier(pHip), pMono);
    CREdgeAngles record;
    common().vSetInt(40, 1);
    EXPECT_FALSE(pDiagonal->bChamferEdges(&m_doc, record)) << "double cut off";
    common().vSetInt(40, 2);
    ASSERT_TRUE(pDiagonal->bChamferEdges(&m_doc, record));
    EXPECT_NEAR(record.m_dBack, 45.0, 1e-6);
    EXPECT_NEAR(record.m_dFront, 45.0, 1e-6);
    CGPoint rHip[4], rMono[4];
    pHip->GetBaseRect(rHip);
    pMono->GetBaseRect(rMono);
    // The diagonal comes from smaller x and y, so the faces it meets are the hip's lowest y and
    // the mono's lowest x. Searching the four corners avoids relying on their order in the
    // rectangle.
    double dFaceY = rHip[0].y, dFaceX = rMono[0].x;
    for (int i = 1; i < 4; ++i)
    {
        dFaceY = std::min(dFaceY, rHip[i].y);
        dFaceX = std::min(dFaceX, rMono[i].x);
    }
    CGLine extent;
    pDiagonal->GetExtentLine(extent);
    EXPECT_EQ(record.m_bHasApexDist, 1);
    // Compared without its sign, so this fixes how far the corner lies from the extent line but
    // not on which side.
    EXPECT_NEAR(std::fabs(record.m_dApexDist), dDistPntLine(extent.m_ptStart, extent.m_ptEnd, CGPoint(dFaceX, dFaceY)), 1e-6)
        << "the point of the cut is where the two near faces meet";
}

TEST_F(ChamferFixture, KBraceIsChamferedByItsRotationAgainstTheWindBrace)
{
    CRTruss* pWind = pMember(4, 0, CGPoint(1000, -2000), CGPoint(1000, 2000));
    pWind->m_dEndHeight[0] = 0.0;
    // Over the plan length of 4000 the end rises by about 1456, which gives the wind brace a pitch
    // of 20 degrees.
    pWind->m_dEndHeight[1] = 4000.0 * std::tan(20.0 * kvdeg::kRadPerDeg);
    struct Case
    {
        const char* pszName;
        CGPoint a, b;
        double dRotation;
        bool bChamfer;
        double dFront, dBack;
    };
    // The expected angle is what remains between the brace's rotation and the wind brace's 20
    // degrees: 45 - 20 = 25 when turned with it, and 20 when upright. At 20.05 the remaining 0.05
    // is too small to count as a chamfer.
    const Case aCases[] = {
        {"turned with the wind brace", CGPoint(-500, 0), CGPoint(2500, 0), 45.0, true, 25.0, 0.0},
        {"turned against it", CGPoint(-500, 0), CGPoint(2500, 0), -45.0, true, 0.0, 25.0},
        {"turned by the wind brace's pitch", CGPoint(-500, 0), CGPoint(2500, 0), 20.05, false, 0.0, 0.0},
        // Square in plan, but its middle is 500 off the wind brace.
        {"crossing far from its middle", CGPoint(0, 0), CGPoint(3000, 0), 45.0, false, 0.0, 0.0},
        // Near the high end the turned section climbs past the wind brace's
        // end before it reaches its plane.
        {"meeting the plane beyond the end", CGPoint(-500, 1900), CGPoint(2500, 1900), 45.0, false, 0.0, 0.0},
        {"upright near the high end", CGPoint(-500, 1900), CGPoint(2500, 1900), 0.0, true, 20.0, 0.0},
        {"square, nowhere near", CGPoint(-500, 3000), CGPoint(2500, 3000), 45.0, false, 0.0, 0.0},
        {"not square", CGPoint(-500, -500), CGPoint(2500, 500), 45.0, false, 0.0, 0.0},
    };
    for (const Case& c : aCases)
    {
        CRTruss* pBrace = pMember(4, 2, c.a, c.b);
        pBrace->m_dEndHeight[0] = pBrace->m_dEndHeight[1] = 0.0;
        pBrace->m_dRotation = c.dRotation;
        CREdgeAngles record;
        ASSERT_EQ(pBrace->bChamferDiagonalHip(&m_doc, record), c.bChamfer) << c.pszName;
        // Checked for refused cases too: a new record must still read zero on both sides when the
        // call returns false.
        EXPECT_NEAR(record.m_dFront, c.dFront, 1e-9) << c.pszName;
        EXPECT_NEAR(record.m_dBack, c.dBack, 1e-9) << c.pszName;
        // pMember appends, so the last entry is this case's brace. Taking it out leaves the wind
        // brace alone in the list for the next case; m_aOwned keeps the object alive.
        m_doc.pGetTrussAr()->RemoveAt(m_doc.pGetTrussAr()->GetSize() - 1);
    }
}

TEST_F(ChamferFixture, ValleyTrussesOfAMarkCountTheirEqualRoofLineChamfers)
{
    pSurface({{0, 0}, {10000, 0}, {10000, 5000}, {0, 5000}}, 35.0);
    CRTruss* a = pMember(0, 4, CGPoint(1000, 1000), CGPoint(5000, 1000));
    CRTruss* b = pMember(0, 4, CGPoint(1000, 2000), CGPoint(5000, 2000));
    CRTruss* c = pMember(0, 4, CGPoint(5000, 3000), CGPoint(1000, 3000));
    CRTruss* d = pMember(0, 4, CGPoint(1000, 4000), CGPoint(5000, 4000));
    for (CRTruss* p : {a, b, c})
        p->m_strMark = "V1";
    d->m_strMark = "v1";
    // With settings 29 and 64 both zero the count is 0, even though a and b match; setting 64
    // alone is enough to start the counting.
    common().vSetInt(29, 0);
    common().vSetInt(64, 0);
    EXPECT_EQ(a->bChamferFromFile(&m_doc), 0) << "no valley rule applies";
    common().vSetInt(64, 1);
    // b alike; c runs the other way and d has another mark (case counts).
    EXPECT_EQ(a->bChamferFromFile(&m_doc), 2);
    CREdgeAngles record;
    ASSERT_TRUE(a->bChamferAtRoofLine0(common(), a->pGetRoofSurface(&m_doc), record));
    // The valley truss runs with the base line and takes the pitch at its back, whereas a plank
    // running that way takes it at its front.
    EXPECT_DOUBLE_EQ(record.m_dBack, 35.0);
    EXPECT_EQ(record.m_bHasApexDist, 0);
    // Setting 29 now selects the second roof line variant. Together with -2 in setting 28 it
    // records an apex distance of 0, so m_bHasApexDist has to be read to tell that from no apex
    // distance.
    common().vSetInt(29, 1);
    common().vSetInt(28, -2);
    ASSERT_TRUE(a->bChamferAtRoofLine1(common(), a->pGetRoofSurface(&m_doc), record));
    EXPECT_EQ(record.m_bHasApexDist, 1) << "half chamfer";
    EXPECT_DOUBLE_EQ(record.m_dApexDist, 0.0);
    EXPECT_TRUE(a->bHasChamferRule(&m_doc, 0, 4));
}

namespace
{
// Wall panels whose two ends are cut at 45 degrees, each end leaning either way.
std::vector<CGPoint> aPanelOutline(double dLean0, double dLean1)
{
    // The panel is 45 deep, so a lean of 45 or -45 is a 45 degree cut one way or the other. Leans
    // (45, 45) give a parallelogram; (45, -45) keep end 0 and turn end 1 over.
    return {{0, 0}, {dLean0, 45}, {4000 + dLean1, 45}, {4000, 0}};
}
}

TEST_F(ChamferFixture, MembersOfAMarkAreCheckedForEqualChamfers)
{
    // The dialog's resources are looked up through the AFX resource handle, so it points at this
    // library during the test and gets its old value back at the end. Being static, the library is
    // loaded once however often the test is repeated.
    static HMODULE s_hLibrary = LoadLibrary("KapViewer_Brel.dll");
    ASSERT_NE(s_hLibrary, nullptr);
    const HINSTANCE hOld = AfxGetResourceHandle();
    AfxSetResourceHandle(s_hLibrary);
    CKvTestDriver::Install();
    CKvTestDriver::Reset();
    auto [a, b] = TwoPanelsOfMarkP1();
    // Same outline: equal, the plies add up.
    vSetOutline(a, aPanelOutline(45, 45));
    vSetOutline(b, aPanelOutline(45, 45));
    // Two panels of two plies each: 2 + 2 = 4.
    EXPECT_EQ(a->nCheckEqualChamfers(&m_doc, m_doc.pGetTrussAr()), 4);
    int nEqual = 0, nMirrored = 0, nDiffering = 0;
    a->vCountChamferMatches(&m_doc, nEqual, nMirrored, nDiffering);
    EXPECT_EQ(nEqual, 2);
    EXPECT_EQ(nDiffering, 0);
    EXPECT_TRUE(CKvTestDriver::DialogsShown().empty());

    // One end alike as drawn, the other only mirrored: a warning, and the
    // box keeps it away once ticked.
    vSetOutline(b, aPanelOutline(45, -45));
    BYTE abA[4], abB[4];
    CREdgeAngles rA[4], rB[4];
    a->vComputeChamfers(&m_doc, abA, rA);
    b->vComputeChamfers(&m_doc, abB, rB);
    // Both ends of both panels must be chamfered first; otherwise the comparison below would not
    // be between one equal and one mirrored end.
    ASSERT_TRUE(abA[0] && abA[1] && abB[0] && abB[1]);
    int nState = 0;
    bCompareChamferSets(abA, abB, rA, rB, nState);
    // State 1 stands for the mixed result: end 0 agrees as drawn, end 1 only when mirrored.
    ASSERT_EQ(nState, 1);
    vSetChamferWarning(true);
    CString strShown;
    // The answer is registered beforehand because the dialog opens inside the check below. The
    // script runs during that call and fills strShown through the reference.
    CKvTestDriver::AnswerDialog(458, [&](CKvDialogScript& s) {
        strShown = s.GetText(CRChamferWarningDlg::IDC_MESSAGE);
        s.Click(CRChamferWarningDlg::IDC_DONT_SHOW);
        s.Ok();
    });
    // The mixed panel's plies are left out, so just the 2 of the panel being checked remain.
    EXPECT_EQ(a->nCheckEqualChamfers(&m_doc, m_doc.pGetTrussAr()), 2);
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 1u);
    EXPECT_NE(strShown.Find("P1 are both mirrored and not mirrored"), -1) << (LPCTSTR)strShown;
    // Ticking the box is stored in the document's setting 123, which the next check reads to stay
    // silent.
    EXPECT_EQ(common().nGetInt(123), 1);
    a->nCheckEqualChamfers(&m_doc, m_doc.pGetTrussAr());
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 1u) << "not shown again";
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
    vSetChamferWarning(false);
    CKvTestDriver::Uninstall();
    AfxSetResourceHandle(hOld);
}

// A member chamfered both as drawn and mirrored is warned about even when a
// member of the mark after it agrees with the first one.
TEST_F(ChamferFixture, AMixedMemberIsWarnedAboutWhateverComesAfterIt)
{
    static HMODULE s_hLibrary = LoadLibrary("KapViewer_Brel.dll");
    ASSERT_NE(s_hLibrary, nullptr);
    const HINSTANCE hOld = AfxGetResourceHandle();
    AfxSetResourceHandle(s_hLibrary);
    CKvTestDriver::Install();
    CKvTestDriver::Reset();
    auto [a, b] = TwoPanelsOfMarkP1();
    // The third panel follows the mixed one in the list, so its agreement is met after the
    // mismatch and must not wipe that out.
    CRTruss* c = pMember(9, 0, CGPoint(0, 2000), CGPoint(4000, 2000));
    c->m_strMark = "P1";
    c->m_bTransferChamfer = 1;
    c->m_nPlies = 2;
    vSetOutline(a, aPanelOutline(45, 45));
    vSetOutline(b, aPanelOutline(45, -45));
    vSetOutline(c, aPanelOutline(45, 45));
    vSetChamferWarning(true);
    CString strShown;
    CKvTestDriver::AnswerDialog(458, [&](CKvDialogScript& s) {
        strShown = s.GetText(CRChamferWarningDlg::IDC_MESSAGE);
        // Confirmed without ticking the box, so the warning is not switched off here.
        s.Ok();
    });
    // The first and third panels give 2 + 2 = 4; the mixed one between them adds nothing.
    EXPECT_EQ(a->nCheckEqualChamfers(&m_doc, m_doc.pGetTrussAr()), 4) << "the agreeing member adds its plies";
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 1u);
    EXPECT_NE(strShown.Find("P1 are both mirrored and not mirrored"), -1) << (LPCTSTR)strShown;
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
    vSetChamferWarning(false);
    CKvTestDriver::Uninstall();
    AfxSetResourceHandle(hOld);
}

// While a run over many members prints (the main window's batch flag), a
// mark chamfered unlike asks whether to go on instead of warning once: the
// question comes also after the warning was ticked away, and "No" stops the
// run.
TEST_F(ChamferFixture, APrintRunAsksWhetherToGoOnAndNoStopsIt)
{
    static HMODULE s_hLibrary = LoadLibrary("KapViewer_Brel.dll");
    ASSERT_NE(s_hLibrary, nullptr);
    const HINSTANCE hOld = AfxGetResourceHandle();
    AfxSetResourceHandle(s_hLibrary);
    CKvTestDriver::Install();
    CKvTestDriver::Reset();
    std::unique_ptr<CWinApp> pApp;
    // A process can have just one CWinApp, so one is made only if the test program has none. pApp
    // keeps it alive to the end of the test.
    if (AfxGetApp() == nullptr)
        pApp = std::make_unique<CWinApp>("ChamferFixture");
    auto* pFrame = new CMainFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, "KapViewer"));
    // The check finds the run's flags through the application's main window, so the frame has to
    // be installed there.
    AfxGetApp()->m_pMainWnd = pFrame;
    auto [a, b] = TwoPanelsOfMarkP1();
    vSetOutline(a, aPanelOutline(45, 45));
    vSetOutline(b, aPanelOutline(45, -45));
    // Same state as after the box was ticked. The questions below therefore show that a print run
    // ignores it.
    common().vSetInt(123, 1);
    const struct
    {
        const char* pszName;
        int nAnswer;
        BYTE bCancelled;
    } aCases[] = {{"Yes goes on", IDYES, 0}, {"No stops the run", IDNO, 1}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // Clears the message boxes recorded in the previous case, so the count of one below
        // belongs to this answer alone.
        CKvTestDriver::Reset();
        // Reset before each answer, so that a 1 afterwards can come only from the "No" of the same
        // case.
        pFrame->m_bPrintoutCancelled = 0;
        pFrame->m_bAskChamferOnPrint = 1;
        CKvTestDriver::AnswerMessageBox("Do you want to continue with your printout?", c.nAnswer);
        EXPECT_EQ(a->nCheckEqualChamfers(&m_doc, m_doc.pGetTrussAr()), 2) << "the answer leaves the total";
        ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
        EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].strText,
                  CString("Chamfer for trussmark P1 are both mirrored and not mirrored.\n"
                          "Do you want to continue with your printout?"));
        // Masking leaves other style bits, such as the icon, out of the comparison.
        EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].nType & MB_YESNO, UINT(MB_YESNO));
        EXPECT_TRUE(CKvTestDriver::DialogsShown().empty()) << "no once-only warning in a run";
        EXPECT_EQ(pFrame->m_bPrintoutCancelled, c.bCancelled);
    }
    // Outside a run the ticked-away warning stays away and nothing is asked.
    CKvTestDriver::Reset();
    // Setting 123 is still 1 and the outlines still differ, so the run flag alone decides between
    // asking and silence.
    pFrame->m_bAskChamferOnPrint = 0;
    pFrame->m_bPrintoutCancelled = 0;
    a->nCheckEqualChamfers(&m_doc, m_doc.pGetTrussAr());
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
    EXPECT_TRUE(CKvTestDriver::DialogsShown().empty());
    EXPECT_EQ(pFrame->m_bPrintoutCancelled, 0);
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
    // Detached before the window is destroyed, so the application is not left pointing at a dead
    // frame. The frame is not deleted here because an MFC frame window deletes itself once its
    // window is gone.
    AfxGetApp()->m_pMainWnd = nullptr;
    pFrame->DestroyWindow();
    // Messages posted while the window closed are handled now, with the test driver and the
    // library's resources still in place.
    AfxPumpPendingMessages();
    CKvTestDriver::Uninstall();
    AfxSetResourceHandle(hOld);
}
