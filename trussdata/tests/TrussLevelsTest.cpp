// A post's foot and head: the wall or the valley ceiling it stands on, the
// stored levels while they are not linked, and where the 3D view puts it.
#include "project/RCommon.h"
#include "trussdata/RChord.h"
#include "trussdata/tests/DesignFileTestSupport.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

class TrussLevels : public DesignFileTest
{
protected:
    void SetUp() override
    {
        DesignFileTest::SetUp();
        m_post.m_Type = CRTrussType(5, 10);
        m_post.m_strMark = m_post.m_strDesignName = "P1";
        // Its section across the wall line.
        m_post.m_Pnt[0] = CGPoint(3000, -60, 0);
        m_post.m_Pnt[1] = CGPoint(3000, 40, 0);
        m_post.m_dWidth = 45.0;
        m_post.m_dEndHeight[0] = 100.0;
        m_post.m_dEndHeight[1] = 900.0;
        m_doc.pGetTrussAr()->Add(&m_post);
    }
    void TearDown() override
    {
        m_doc.pGetTrussAr()->RemoveAll();
        m_doc.pGetWallAr()->RemoveAll();
        DesignFileTest::TearDown();
    }
    // A wall along x whose inside face runs under the post's foot.
    void vAddWall()
    {
        CArray<double, double> aLayers;
        aLayers.Add(0.0);
        aLayers.Add(150.0);
        m_type.vSetGeometry(150.0, aLayers, CRWallType::KIND_OUTER);
        m_wall.vSetDefaults();
        m_wall.pWallType = &m_type;
        m_wall.nRef = 1;
        m_wall.nDir = 2;
        m_wall.PntStart = CGPoint(0, 0, 0);
        m_wall.PntEnd = CGPoint(10000, 0, 0);
        m_wall.bSupporting = 1;
        for (short n = 0; n < 2; ++n)
        {
            m_wall.vSetZ(n, CRWall::LEVEL_LOWER, 0.0);
            m_wall.vSetZ(n, CRWall::LEVEL_UPPER, 2400.0);
        }
        m_doc.pGetWallAr()->Add(&m_wall);
    }
    // Designed loose timber across the wall line at x, at the level.
    static void vMakeTimber(CRTruss& t, const CRTrussType& type, const char* pszMark, double x, double dLevel)
    {
        t.m_Type = type;
        t.m_strMark = t.m_strDesignName = pszMark;
        t.m_Pnt[0] = CGPoint(x, -3000, dLevel);
        t.m_Pnt[1] = CGPoint(x, 3000, dLevel);
        t.m_dWidth = 45.0;
        t.m_nRefLine = 1;
        t.m_dEndHeight[0] = t.m_dEndHeight[1] = dLevel;
        if (t.m_aChords.GetSize() == 0)
        {
            auto* pChord = new CRChord;
            pChord->m_strDesignLine = "45,4,0,0,6000,0,6000,97,0,97,0,4";
            pChord->bParseLine(0);
            t.m_aChords.Add(pChord);
        }
    }
    // A designed valley ceiling across the wall beside the post, at 2600.
    void vAddValleyCeiling()
    {
        vMakeTimber(m_ceiling, CRTrussType(5, 12), "V1", 3020, 2600);
        m_doc.pGetTrussAr()->Add(&m_ceiling);
    }
    CRTruss m_post, m_ceiling;
    CRWallType m_type;
    CRWall m_wall;
};

TEST_F(TrussLevels, APostStandsOnTheWallOrTheValleyCeilingUnderItsFoot)
{
    struct Case
    {
        const char* pszName;
        bool bLinked, bWall, bCeiling;
        bool bFound;
        double dLevel;
    };
    const Case aCases[] = {
        {"not linked: its own foot level", false, true, true, true, 100.0},
        {"on the wall plate", true, true, false, true, 2400.0},
        {"beside a valley ceiling", true, false, true, true, 2600.0},
        {"nothing under it", true, false, false, false, 0.0},
    };
    for (const Case& c : aCases)
    {
        m_doc.pGetTrussAr()->RemoveAll();
        m_doc.pGetWallAr()->RemoveAll();
        m_doc.pGetTrussAr()->Add(&m_post);
        if (c.bWall)
            vAddWall();
        if (c.bCeiling)
            vAddValleyCeiling();
        m_post.m_bEndFollowsLine[0] = c.bLinked ? 1 : 0;
        double d = 0.0;
        EXPECT_EQ(m_post.bGetBearingLevel(&m_doc, d), c.bFound) << c.pszName;
        if (c.bFound)
            EXPECT_DOUBLE_EQ(d, c.dLevel) << c.pszName;
        m_doc.pGetTrussAr()->RemoveAll();
    }
}

// Two storeys over one another: the ground floor's beam (layer 0, level 300)
// and the upper floor's joist (layer 1, level 5000) both cross a ground-floor
// post in plan, and an upper-floor stud runs beside it. While storeys are
// kept apart the post stands on its own storey's beam, or on nothing.
TEST_F(TrussLevels, APostStandsOnAMemberOfItsOwnStoreyUnlessStoreysCarryOneAnother)
{
    auto vDesigned = [](CRTruss& t, const char* pszMark, const CGPoint& a, const CGPoint& b, double dLevel, int nLayer)
    {
        t.m_Type = CRTrussType(5, 1);
        t.m_strMark = t.m_strDesignName = pszMark;
        t.m_Pnt[0] = a;
        t.m_Pnt[1] = b;
        t.m_dWidth = 45.0;
        t.m_nRefLine = 1;
        t.m_dEndHeight[0] = t.m_dEndHeight[1] = dLevel;
        t.m_nDesignState = 1;
        t.vSetLayer(nLayer);
        if (t.m_aChords.GetSize() == 0)
        {
            auto* pChord = new CRChord;
            pChord->m_strDesignLine = "45,4,0,0,6000,0,6000,97,0,97,0,4";
            pChord->bParseLine(0);
            t.m_aChords.Add(pChord);
        }
    };
    CRTruss beam, joist, stud;
    vDesigned(beam, "B1", CGPoint(0, 0, 300), CGPoint(6000, 0, 300), 300.0, 0);
    vDesigned(joist, "J1", CGPoint(0, -20, 5000), CGPoint(6000, -20, 5000), 5000.0, 1);
    vDesigned(stud, "S1", CGPoint(3020, -3000, 5000), CGPoint(3020, 3000, 5000), 5000.0, 1);
    double dBeamTop = 0.0, dJoistTop = 0.0, dStudTop = 0.0;
    const CGPoint M(3000, -10, 0);
    ASSERT_TRUE(beam.bGetTopHeightAt(&m_doc, M, dBeamTop));
    ASSERT_TRUE(joist.bGetTopHeightAt(&m_doc, M, dJoistTop));
    ASSERT_TRUE(stud.bGetTopHeightAt(&m_doc, M, dStudTop));
    ASSERT_LT(dBeamTop, 1000.0);
    ASSERT_GT(dJoistTop, 5000.0);

    struct Case
    {
        const char* pszName;
        int nAllStoreys;
        bool bBeam, bJoist, bStud;
        bool bFound;
        double dLevel;
    };
    const Case aCases[] = {
        {"apart: the beam of its storey, not the joist above", 0, true, true, false, true, dBeamTop},
        {"together: the highest member crossing it", 1, true, true, false, true, dJoistTop},
        {"apart: a joist of the storey above only is nothing to stand on", 0, false, true, false, false, 0.0},
        {"apart: a member of the storey above beside it is not its foot", 0, false, false, true, false, 0.0},
        {"together: the member beside it", 1, false, false, true, true, dStudTop},
    };
    m_post.m_bEndFollowsLine[0] = 1;
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.pGetCommon()->vSetInt(164, c.nAllStoreys);
        m_doc.pGetTrussAr()->RemoveAll();
        m_doc.pGetTrussAr()->Add(&m_post);
        for (auto [bIn, pMember] : {std::pair{c.bBeam, &beam}, std::pair{c.bJoist, &joist}, std::pair{c.bStud, &stud}})
            if (bIn)
                m_doc.pGetTrussAr()->Add(pMember);
        double d = 0.0;
        EXPECT_EQ(m_post.bGetBearingLevel(&m_doc, d), c.bFound);
        if (c.bFound)
            EXPECT_DOUBLE_EQ(d, c.dLevel);
    }
    m_doc.pGetTrussAr()->RemoveAll();
    m_doc.pGetCommon()->vSetInt(164, 1);
}

// Two storeys: the valley ceiling and the valley rafter beside a post of the
// ground floor (layer 0) belong to the floor above (layer 1). While storeys
// are kept apart (setting 164 at 0) the post stands on neither and its head
// is not put up to that rafter.
TEST_F(TrussLevels, APostsValleyCeilingAndValleyRafterAreOfItsStorey)
{
    vAddValleyCeiling();
    m_ceiling.vSetLayer(1);
    CRTruss rafter;
    vMakeTimber(rafter, CRTrussType(5, 11), "R1", 2980, 4000);
    rafter.vSetLayer(1);
    m_doc.pGetTrussAr()->Add(&rafter);
    double dRafterTop = 0.0;
    ASSERT_TRUE(rafter.bGetTopHeightAt(&m_doc, CGPoint(3000, -10, 0), dRafterTop));
    m_post.m_bEndFollowsLine[0] = m_post.m_bEndFollowsLine[1] = 1;
    const struct
    {
        const char* pszName;
        int nAllStoreys;
        bool bFound;
        double dFoot, dHead;
    } aCases[] = {
        {"storeys apart", 0, false, 0.0, 0.0},
        {"storeys together", 1, true, 2600.0, dRafterTop},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.pGetCommon()->vSetInt(164, c.nAllStoreys);
        double dFoot = 0.0, dHead = 0.0;
        EXPECT_EQ(m_post.bGetBearingLevel(&m_doc, dFoot), c.bFound);
        EXPECT_EQ(m_post.bGetTopLevel(&m_doc, 100.0, dHead), c.bFound);
        if (c.bFound)
        {
            EXPECT_DOUBLE_EQ(dFoot, c.dFoot);
            EXPECT_DOUBLE_EQ(dHead, c.dHead);
        }
    }
    m_doc.pGetTrussAr()->RemoveAll();
    m_doc.pGetCommon()->vSetInt(164, 1);
}

TEST_F(TrussLevels, AnUnlinkedHeadKeepsItsLevelAndNoRoofGivesNone)
{
    double d = 0.0;
    m_post.m_bEndFollowsLine[1] = 0;
    EXPECT_TRUE(m_post.bGetTopLevel(&m_doc, 100.0, d));
    EXPECT_DOUBLE_EQ(d, 900.0);
    m_post.m_bEndFollowsLine[1] = 1;
    EXPECT_FALSE(m_post.bGetTopLevel(&m_doc, 100.0, d));
    EXPECT_DOUBLE_EQ(d, 0.0);
}

TEST_F(TrussLevels, InThe3DViewAPostStandsAtItsFootHalfwayAlongItsSection)
{
    vAddWall();
    m_post.m_bEndFollowsLine[0] = 1;
    CGPoint ptOrigin = m_post.m_Pnt[0];
    ASSERT_TRUE(m_post.bPlacePost3D(&m_doc, ptOrigin));
    EXPECT_NEAR(ptOrigin.x, 3000.0, 1e-6);
    EXPECT_NEAR(ptOrigin.y, -10.0, 1e-6);
    EXPECT_DOUBLE_EQ(ptOrigin.z, 2400.0);

    // Neither a foot nor a head: the post is not placed.
    m_doc.pGetWallAr()->RemoveAll();
    m_post.m_bEndFollowsLine[1] = 1;
    CGPoint ptNone = m_post.m_Pnt[0];
    EXPECT_FALSE(m_post.bPlacePost3D(&m_doc, ptNone));
}

} // namespace
