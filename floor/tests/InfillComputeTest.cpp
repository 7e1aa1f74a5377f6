// Laying out an infill section between two designed trusses under a roof:
// outline, supports, joint lines, openings and the members each step makes.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "designlink/RZolAutoNew.h"
#include "floor/RInfillSection.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/tests/ClosedPlane.h"
#include "trussdata/tests/DesignFileTestSupport.h"
#include "truss/Truss.h"
#include "truss/TrussPair.h"
#include "walls/ROpening.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include "project/RCommon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
// A roof rising at 30 degrees from its eaves along x at y 0 to y 6000; two
// trusses up the slope at x 1000 and x 4000 bound the section.
class InfillComputeTest : public DesignFileTest
{
protected:
    void SetUp() override
    {
        DesignFileTest::SetUp();
        CRRoofPlane* pPlane = pAddClosedPlane(m_doc, {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}, 1);
        auto* p = new CRRoofSurface(pPlane, &m_doc);
        pPlane->vTakeSurface(p);
        p->m_Base1Pnt = CGPoint(0, 0, 0);
        p->m_Base2Pnt = CGPoint(10000, 0, 0);
        p->m_dHeightBase1 = p->m_dHeightBase2 = 0.0;
        p->m_nBase1 = 0;
        p->m_nBase2 = 1;
        p->m_dPlaneAngle = 30.0;
        for (const CGPoint& pt : {CGPoint(0, 0, 0), CGPoint(10000, 0, 0), CGPoint(10000, 6000, 3464.1),
                                  CGPoint(0, 6000, 3464.1)})
            p->pGetPolygon().Add(pt);
        p->vSyncLinesToPolygon();
        m_pSurface = p;
        m_pProfile = pAdd(CGPoint(1000, 0), CGPoint(1000, 6000), 0, 0);
        m_pSecond = pAdd(CGPoint(4000, 0), CGPoint(4000, 6000), 0, 0);
        m_pProfile->m_strMark = m_pProfile->m_strDesignName = "P1";
        m_pProfile->m_nDesignState = 1;
    }
    CRTruss* pAdd(const CGPoint& a, const CGPoint& b, int nFamily, int nVariant)
    {
        auto* p = new CRTruss;
        p->m_Type = CRTrussType(nFamily, nVariant);
        p->m_Pnt[0] = a;
        p->m_Pnt[1] = b;
        m_doc.pGetTrussAr()->Add(p);
        return p;
    }
    // Joints as the design program lists them: type, first distance and
    // height, side (1 top, 2 bottom), main distance and height, flag.
    void vJoints(const std::vector<std::string>& aLines, const char* pszDesign = "P1")
    {
        std::string str = "[Geo_Zol]\nJnt_No=" + std::to_string(aLines.size()) + "\n";
        for (size_t i = 0; i < aLines.size(); ++i)
            str += "Jnt_" + std::to_string(i + 1) + "=" + aLines[i] + "\n";
        WriteDesignFile(str, pszDesign);
        m_doc.vReadZqiData(pszDesign);
    }
    // A wall type of one 300 wide outer wall, kept by the document.
    CRWallType* pWallType()
    {
        auto* pType = new CRWallType;
        pType->m_strName = "Single";
        CArray<double, double> aLayers;
        aLayers.Add(20.0);
        aLayers.Add(100.0);
        pType->vSetGeometry(300.0, aLayers, CRWallType::KIND_OUTER);
        m_doc.pGetWallTypeAr()->Add(pType);
        return pType;
    }
    // A wall along x at y across both bounding trusses, 2400 high.
    void vAddWallAcross(CRWallType* pType, double y)
    {
        auto* pWall = new CRWall;
        pWall->vSetDefaults();
        pWall->pWallType = pType;
        pWall->PntStart = CGPoint(0, y);
        pWall->PntEnd = CGPoint(10000, y);
        for (short n = 0; n < 2; ++n)
            pWall->vSetZ(n, CRWall::LEVEL_UPPER, 2400.0);
        pWall->vSetLayer(0);
        pWall->vAdd(&m_doc);
        pWall->vUpdate();
    }
    // Takes a section out of the document with the truss added last for it, if any.
    void vRemoveWithLastTruss(CRInfillSection* pSection, CRTruss* pAddedLast)
    {
        pSection->vRemove(&m_doc);
        delete pSection;
        if (pAddedLast != nullptr)
        {
            m_doc.pGetTrussAr()->RemoveAt(m_doc.pGetTrussAr()->GetSize() - 1);
            delete pAddedLast;
        }
    }
    std::map<int, int> Kinds(const CRInfillSection& s) const
    {
        std::map<int, int> m;
        for (INT_PTR i = 0; i < s.m_arMembers.GetSize(); ++i)
            ++m[s.m_arMembers.pGetTruss(i)->m_Type.m_nVariant];
        return m;
    }
    CRRoofSurface* m_pSurface = nullptr;
    CRTruss *m_pProfile = nullptr, *m_pSecond = nullptr;
};
} // namespace

const char* const aStandardJoints[] = {"1,0,0,2,1500,0,1", "1,0,0,2,4500,0,1", "1,0,0,1,3000,1700,1"};

TEST_F(InfillComputeTest, DesignedTrussesGetBindersAtJointsJoistsRaftersAndAPurlin)
{
    vJoints({aStandardJoints[0], aStandardJoints[1], aStandardJoints[2]});
    auto* pSection = new CRInfillSection(m_pProfile, m_pSecond, false);
    pSection->vCompute(&m_doc);
    EXPECT_TRUE(pSection->m_pntCorner1.bNear2D(CGPoint(1000, 0, 0)));
    EXPECT_NEAR(pSection->m_pntCorner4.x, 4000.0, 1e-6);
    ASSERT_TRUE(pSection->m_bStartJoint && pSection->m_bEndJoint);
    EXPECT_EQ(pSection->m_pntStartJoint.y, 1500.0);
    EXPECT_EQ(pSection->m_pntEndJoint.y, 4500.0);

    const std::map<int, int> expected = {{0, 2}, {1, 2}, {6, 1}, {7, 2}};
    EXPECT_EQ(Kinds(*pSection), expected) << "rafters, ceiling joists, one purlin, two binders";
    for (INT_PTR i = 0; i < pSection->m_arMembers.GetSize(); ++i)
    {
        CRTruss* p = pSection->m_arMembers.pGetTruss(i);
        EXPECT_EQ(iFindInArray(*m_doc.pGetTrussAr(), p) >= 0, true) << "members belong to the document";
        EXPECT_EQ(p->m_arInfillSections.GetSize(), 1);
        switch (p->m_Type.m_nVariant)
        {
        case 7:
            EXPECT_EQ(p->pGetEndObject(0), m_pProfile) << "binders span the section";
            EXPECT_EQ(p->pGetEndObject(1), m_pSecond);
            EXPECT_EQ(p->m_nMarkSide, 2);
            break;
        case 6:
            EXPECT_EQ(p->m_dEndHeight[0], 1700.0) << "purlins sit at their top-chord joint";
            EXPECT_EQ(p->m_Pnt[0].y, 3000.0);
            break;
        case 1:
            // The first ceiling joist runs 50 past each support.
            EXPECT_EQ(p->m_Pnt[0].y, 1450.0);
            EXPECT_EQ(p->m_Pnt[1].y, 4550.0);
            EXPECT_EQ(p->dGetLoadCC(), pSection->m_dSpacing);
            break;
        }
    }
    EXPECT_EQ(pSection->m_arMembers.pGetTruss(2)->m_strMark, pSection->m_arMembers.pGetTruss(3)->m_strMark)
        << "binders of one length share a mark";
    EXPECT_NE(pSection->m_arMembers.pGetTruss(0)->m_strMark, pSection->m_arMembers.pGetTruss(2)->m_strMark);
}

// A section of the upper floor (its profile on layer 2) bounded by a line
// along which a truss of the floor below lies (layer 0): while storeys are
// kept apart (164 = 0) the binders' far ends are tied to no truss there;
// taking every storey they are tied to it.
TEST_F(InfillComputeTest, MembersEndOnlyOnATrussOfTheProfilesStoreyAlongTheLine)
{
    vJoints({aStandardJoints[0], aStandardJoints[1], aStandardJoints[2]});
    m_pProfile->vSetLayer(2);
    struct Case
    {
        short nAllStoreys;
        bool bTied;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}})
    {
        SCOPED_TRACE(c.nAllStoreys);
        m_doc.pGetCommon()->vSetInt(164, c.nAllStoreys);
        auto* pSection = new CRInfillSection(m_pProfile, CGPoint(4000, 0), CGPoint(4000, 6000));
        pSection->vCompute(&m_doc);
        int nBinders = 0;
        for (INT_PTR i = 0; i < pSection->m_arMembers.GetSize(); ++i)
            if (CRTruss* p = pSection->m_arMembers.pGetTruss(i); p->m_Type.m_nVariant == 7)
            {
                ++nBinders;
                EXPECT_EQ(p->pGetEndObject(1) == m_pSecond, c.bTied);
            }
        EXPECT_GT(nBinders, 0);
        pSection->vDeleteMembers(&m_doc);
        pSection->vDetach();
        delete pSection;
    }
}

// A section of the upper floor (its trusses on layer 2) with a ridge joint
// half-way up its profile truss; a main truss of the floor below (layer 0)
// runs under the ridge line in plan. While storeys are kept apart (164 = 0)
// the section still gets its ridge beam; taking every storey the truss below
// stands in for it.
TEST_F(InfillComputeTest, OnlyATrussOfTheProfilesStoreyAlongTheRidgeLineStandsInForTheRidgeBeam)
{
    vJoints({aStandardJoints[0], aStandardJoints[1], "4,3000,1700,1,3000,1700,1"});
    m_pProfile->vSetLayer(2);
    m_pSecond->vSetLayer(2);
    CRTruss* pBelow = pAdd(CGPoint(500, 3000), CGPoint(4500, 3000), 0, 0);
    struct Case
    {
        short nAllStoreys;
        int nRidgeBeams;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 0}})
    {
        SCOPED_TRACE(c.nAllStoreys);
        m_doc.pGetCommon()->vSetInt(164, c.nAllStoreys);
        auto* pSection = new CRInfillSection(m_pProfile, m_pSecond, false);
        pSection->vCompute(&m_doc);
        int nRidgeBeams = 0;
        for (INT_PTR i = 0; i < pSection->m_arMembers.GetSize(); ++i)
            if (CRTruss* p = pSection->m_arMembers.pGetTruss(i); p->m_Type == CRTrussType(5, 5))
            {
                ++nRidgeBeams;
                EXPECT_NEAR(p->m_Pnt[0].y, 3000.0, 1e-6) << "along the ridge joint's line";
                EXPECT_NEAR(std::fabs(p->m_Pnt[1].x - p->m_Pnt[0].x), 3000.0, 1e-6) << "from truss to truss";
            }
        EXPECT_EQ(nRidgeBeams, c.nRidgeBeams);
        pSection->vDeleteMembers(&m_doc);
        pSection->vDetach();
        delete pSection;
    }
    m_doc.pGetTrussAr()->RemoveAt(iFindInArray(*m_doc.pGetTrussAr(), pBelow));
    delete pBelow;
}

// A ridge beam runs through each ridge joint across the section; a hip
// profile with exactly two ridge joints (the two ends of its ridge) gets
// none, with one it gets its beam.
TEST_F(InfillComputeTest, AHipProfileWithTwoRidgeJointsGetsNoRidgeBeam)
{
    struct Case
    {
        const char* pszName;
        short nVariant;
        std::vector<std::string> aRidgeJoints;
        int nRidgeBeams;
    } aCases[] = {
        {"a main truss, two ridge joints", 0, {"4,2500,1700,1,2500,1700,1", "4,3500,1700,1,3500,1700,1"}, 2},
        {"a hip, two ridge joints", 1, {"4,2500,1700,1,2500,1700,1", "4,3500,1700,1,3500,1700,1"}, 0},
        {"a hip, one ridge joint", 1, {"4,3000,1700,1,3000,1700,1"}, 1},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_pProfile->m_Type = CRTrussType(0, c.nVariant);
        std::vector<std::string> aLines = {aStandardJoints[0], aStandardJoints[1]};
        aLines.insert(aLines.end(), c.aRidgeJoints.begin(), c.aRidgeJoints.end());
        vJoints(aLines);
        auto* pSection = new CRInfillSection(m_pProfile, m_pSecond, false);
        pSection->vCompute(&m_doc);
        EXPECT_EQ(Kinds(*pSection)[5], c.nRidgeBeams);
        pSection->vDeleteMembers(&m_doc);
        pSection->vDetach();
        delete pSection;
    }
}

// Two storeys: a section let go hands the openings lying wholly in it to the
// user (they become manual); an opening of the floor above over it in plan is
// not one of them while storeys are kept apart (setting 164 at 0).
TEST_F(InfillComputeTest, ASectionLetGoMakesManualOnlyTheOpeningsOfItsStorey)
{
    vJoints({aStandardJoints[0], aStandardJoints[1], aStandardJoints[2]});
    auto* pOpening = new CROpening;
    pOpening->m_PntOrigin = CGPoint(2000, 2000, 0);
    pOpening->m_dWidth = pOpening->m_dHeight = 1000.0;
    pOpening->vMakeOutline();
    m_doc.pGetOpeningAr()->Add(pOpening);
    const struct
    {
        const char* pszName;
        int nOpeningLayer;
        int nStoreysTogether;
        bool bManual;
    } aCases[] = {
        {"the floor above's opening, storeys apart", 2, 0, false},
        {"the floor above's opening, storeys together", 2, 1, true},
        {"the section's own storey, storeys apart", 0, 0, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        pOpening->vSetLayer(c.nOpeningLayer);
        pOpening->m_bManual = false;
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        auto* pSection = new CRInfillSection(m_pProfile, m_pSecond, false);
        pSection->vCompute(&m_doc);
        pSection->vDeleteMembers(&m_doc);
        pSection->vDetach();
        delete pSection;
        EXPECT_EQ(pOpening->m_bManual, c.bManual);
    }
}

TEST_F(InfillComputeTest, MembersStandUntilSomethingChangesAndGoWithTheProfileDesign)
{
    vJoints({aStandardJoints[0], aStandardJoints[1], aStandardJoints[2]});
    auto* pSection = new CRInfillSection(m_pProfile, m_pSecond, false);
    pSection->vCompute(&m_doc);
    const INT_PTR nMembers = pSection->m_arMembers.GetSize();
    ASSERT_GT(nMembers, 0);
    CObject* pFirst = pSection->m_arMembers.GetAt(0);

    pSection->vSetSpacing(pSection->dGetSpacing() + 1.0);
    m_doc.vUpdateModel(4);
    EXPECT_EQ(pSection->m_arMembers.GetAt(0), pFirst) << "a spacing 1 mm off keeps the members";

    // A new member may take the old one's freed address: the old one is
    // told apart by a value no layout gives.
    static_cast<CRTruss*>(pFirst)->m_dMarkHeight = -4242.0;
    pSection->vSetSpacing(pSection->dGetSpacing() + 1.5);
    m_doc.vUpdateModel(8);
    EXPECT_NE(static_cast<CRTruss*>(pSection->m_arMembers.GetAt(0))->m_dMarkHeight, -4242.0)
        << "the model update lays the section out again";
    EXPECT_EQ(pSection->m_arMembers.GetSize(), nMembers);

    m_pProfile->m_nDesignState = 0;
    CGPointArray aStart, aEnd;
    pSection->vGetPreviewLines(&m_doc, aStart, aEnd);
    EXPECT_EQ(aStart.GetSize(), 2 + 2 + 4) << "joists, parallel lines and four fifths";
    EXPECT_NEAR(aStart[aStart.GetSize() - 4].y, 1200.0, 1e-6) << "the first fifth across the profile direction";
    pSection->vCompute(&m_doc);
    EXPECT_EQ(pSection->m_arMembers.GetSize(), 0) << "an undesigned profile truss keeps no members";
    EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), 2);

    m_pProfile->m_nDesignState = 1;
    pSection->vCompute(&m_doc);
    EXPECT_EQ(pSection->m_arMembers.GetSize(), nMembers) << "designed again, the members come back";
}

TEST_F(InfillComputeTest, MembersLaidOutAgainLeaveTheRunningDesignJob)
{
    vJoints({aStandardJoints[0], aStandardJoints[1], aStandardJoints[2]});
    auto* pSection = new CRInfillSection(m_pProfile, m_pSecond, false);
    pSection->vCompute(&m_doc);
    ASSERT_GT(pSection->m_arMembers.GetSize(), 1);
    CObject* pMember = pSection->m_arMembers.GetAt(1);
    CMainFrame main;
    CWnd* pOldMain = AfxGetApp()->m_pMainWnd;
    AfxGetApp()->m_pMainWnd = &main;
    auto* pJob = new CRZolAutoNew(&main, true, true);
    main.m_pAutoNew = pJob;
    pJob->m_aToDo.Add(pMember);
    pJob->m_aJobTrusses.Add(pMember);
    pJob->m_aJobTrusses.Add(m_pSecond);

    m_pProfile->m_nDesignState = 0;
    pSection->vCompute(&m_doc);
    EXPECT_EQ(pSection->m_arMembers.GetSize(), 0);
    EXPECT_EQ(pJob->m_aToDo.GetSize(), 0) << "the deleted member is no longer to be done";
    ASSERT_EQ(pJob->m_aJobTrusses.GetSize(), 1);
    EXPECT_EQ(pJob->m_aJobTrusses.GetAt(0), m_pSecond) << "trusses outside the section stay in the job";
    main.m_pAutoNew = nullptr;
    delete pJob;
    AfxGetApp()->m_pMainWnd = pOldMain;
}

TEST_F(InfillComputeTest, CrossingTrussesAndAReversedProfile)
{
    vJoints({aStandardJoints[0], aStandardJoints[1], aStandardJoints[2]});
    CRTruss* pCross = pAdd(CGPoint(0, 3000), CGPoint(5000, 3000), 0, 0);
    auto* pCrossing = new CRInfillSection(m_pProfile, pCross, false);
    pCrossing->vCompute(&m_doc);
    EXPECT_EQ(pCrossing->m_arMembers.GetSize(), 0) << "crossing trusses bound no section";
    EXPECT_TRUE(pCrossing->m_pntCorner3.bNear2D(CGPoint())) << "no outline either";
    delete pCrossing;

    // Drawn from the ridge down, the section still starts at the eaves.
    std::swap(m_pProfile->m_Pnt[0], m_pProfile->m_Pnt[1]);
    auto* pSection = new CRInfillSection(m_pProfile, m_pSecond, false);
    pSection->vCompute(&m_doc);
    EXPECT_NEAR(pSection->m_pntCorner1.y, 0.0, 1e-6);
    EXPECT_NEAR(pSection->m_pntCorner3.y, 0.0, 1e-6);
    EXPECT_LT(pSection->m_pntStartJoint.y, pSection->m_pntEndJoint.y) << "the start support lies at the lower end";
}

TEST_F(InfillComputeTest, SettingsChooseTheMemberKinds)
{
    vJoints({aStandardJoints[0], aStandardJoints[1], aStandardJoints[2]});
    auto* pSection = new CRInfillSection(m_pProfile, m_pSecond, false);
    struct Case
    {
        const char* pszName;
        int nBinderLevel, nCeilingDir;
        bool bEavesBeam;
        std::map<int, int> expected;
    };
    const Case aCases[] = {
        {"binders at ceiling level first, joists cut back to them", 0, 0, false, {{0, 2}, {1, 2}, {6, 1}, {7, 2}}},
        {"perpendicular ceiling joists, no binders", 1, 1, false, {{0, 2}, {1, 4}, {6, 1}}},
        {"eaves beams at the supports", 1, 0, true, {{0, 2}, {1, 2}, {3, 2}, {6, 1}}},
    };
    for (const Case& c : aCases)
    {
        pSection->vSetBinderLevel(c.nBinderLevel);
        pSection->vSetCeilingJoistDir(c.nCeilingDir);
        pSection->vSetEavesBeam(c.bEavesBeam);
        pSection->vCompute(&m_doc);
        EXPECT_EQ(Kinds(*pSection), c.expected) << c.pszName;
        for (INT_PTR i = 0; c.nBinderLevel == 0 && i < pSection->m_arMembers.GetSize(); ++i)
            if (CRTruss* p = pSection->m_arMembers.pGetTruss(i); p->m_Type.m_nVariant == 1)
                EXPECT_NEAR(std::min(p->m_Pnt[0].y, p->m_Pnt[1].y), 1500.0, 1e-6) << "joists end at the binders";
    }
}

TEST_F(InfillComputeTest, SiteCutOpeningsLeaveOnlyBindersAndPurlinsAndWidenTheStrip)
{
    vJoints({aStandardJoints[0], aStandardJoints[1], aStandardJoints[2]});
    auto* pOpening = new CROpening;
    for (const CGPoint& p : {CGPoint(2000, 2500), CGPoint(3000, 2500), CGPoint(3000, 3500), CGPoint(2000, 3500)})
        pOpening->m_Outline.Add(p);
    pOpening->m_nLevel = CROpening::LEVEL_CEILING;
    pOpening->m_nIntersectMode = CROpening::INTERSECT_SITE_CUT;
    m_doc.pGetOpeningAr()->Add(pOpening);
    auto* pSection = new CRInfillSection(m_pProfile, m_pSecond, false);
    pSection->vCompute(&m_doc);
    EXPECT_TRUE(pSection->m_bSiteCutOpening);
    ASSERT_EQ(pSection->m_arCeilingOpenings.GetSize(), 2);
    EXPECT_LT(pSection->m_arCeilingOpenings[0].y, 2500.0) << "widened by half a binder";
    EXPECT_EQ(pSection->m_arCeilingOpenings[0].y + pSection->m_arCeilingOpenings[1].y, 6000.0);
    EXPECT_EQ(pSection->m_arRafterOpenings.GetSize(), 0) << "a ceiling opening leaves the rafters alone";
    const std::map<int, int> expected = {{6, 1}, {7, 4}};
    EXPECT_EQ(Kinds(*pSection), expected) << "joint binders and trimmers at the opening's edges, and the purlin";
    for (INT_PTR i = 0; i < pSection->m_arMembers.GetSize(); ++i)
        if (CRTruss* p = pSection->m_arMembers.pGetTruss(i); p->m_Pnt[0].y > 2000 && p->m_Pnt[0].y < 4000 &&
                                                             p->m_Type.m_nVariant == 7)
            EXPECT_EQ(p->nGetOpeningLevel(), 1) << "trimmers carry their opening level";
}

TEST_F(InfillComputeTest, WallSupportsWithoutUsableJoints)
{
    m_pProfile->m_nDesignState = -1;
    auto* pSection = new CRInfillSection(m_pProfile, m_pSecond, false);
    pSection->vCompute(&m_doc);
    EXPECT_FALSE(pSection->m_bStartJoint) << "no wall crosses the profile line";
    EXPECT_FALSE(pSection->m_bEndJoint);
}

// A section whose profile has no usable joints rests on the walls its
// profile line crosses, and only on walls of its own storey while storeys
// are kept apart (setting 164 at 0).
TEST_F(InfillComputeTest, WallSupportsComeFromTheWallsOfTheProfilesStorey)
{
    CRWallType* pType = pWallType();
    for (double y : {1000.0, 5000.0})
        vAddWallAcross(pType, y);
    struct SCase
    {
        const char* pszName;
        short nStoreysCarry;
        int nTrussLayer;
        bool bSupported;
    };
    const SCase aCases[] = {
        {"storeys apart, section of the ground floor", 0, 0, true},
        {"storeys apart, section of the floor above", 0, 1, false},
        {"storeys carry one another, section of the floor above", 1, 1, true},
    };
    m_pProfile->m_nDesignState = -1;
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.vSetCommonInt(164, c.nStoreysCarry);
        m_pProfile->vSetLayer(c.nTrussLayer);
        m_pSecond->vSetLayer(c.nTrussLayer);
        auto* pSection = new CRInfillSection(m_pProfile, m_pSecond, false);
        pSection->vCompute(&m_doc);
        EXPECT_EQ(pSection->m_bStartJoint, c.bSupported);
        EXPECT_EQ(pSection->m_bEndJoint, c.bSupported);
        if (c.bSupported)
        {
            EXPECT_NEAR(pSection->m_pntStartJoint.y, 1000.0, 300.0) << "on the wall at 1000";
            EXPECT_NEAR(pSection->m_pntEndJoint.y, 5000.0, 300.0) << "on the wall at 5000";
        }
    }
}

// One wall nearest to both ends of the profile line supports only the end
// it is nearer to; the other end has no support.
TEST_F(InfillComputeTest, AWallNearestToBothEndsSupportsOnlyTheEndItIsNearerTo)
{
    struct SCase
    {
        const char* pszName;
        std::vector<double> aWallsAt;
        bool bStart, bEnd;
    };
    const SCase aCases[] = {
        {"one wall near the low end", {1000.0}, true, false},
        {"one wall near the high end", {5000.0}, false, true},
        {"a wall near each end", {1000.0, 5000.0}, true, true},
    };
    m_pProfile->m_nDesignState = -1;
    CRWallType* pType = pWallType();
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        for (INT_PTR i = 0; i < m_doc.pGetWallAr()->GetSize(); ++i)
            delete m_doc.pGetWallAr()->GetAt(i);
        m_doc.pGetWallAr()->RemoveAll();
        for (double y : c.aWallsAt)
            vAddWallAcross(pType, y);
        auto* pSection = new CRInfillSection(m_pProfile, m_pSecond, false);
        pSection->vCompute(&m_doc);
        EXPECT_EQ(pSection->m_bStartJoint, c.bStart);
        EXPECT_EQ(pSection->m_bEndJoint, c.bEnd);
    }
}

namespace
{
// Two openings of the level across the middle of the section, x 2000 to
// 3000, y 2000 to 2600 and 3400 to 4000.
void vAddTwoOpenings(CKapDoc& doc, int nLevel)
{
    for (double y : {2000.0, 3400.0})
    {
        auto* pOpening = new CROpening;
        for (const CGPoint& p : {CGPoint(2000, y), CGPoint(3000, y), CGPoint(3000, y + 600), CGPoint(2000, y + 600)})
            pOpening->m_Outline.Add(p);
        pOpening->m_nLevel = nLevel;
        doc.pGetOpeningAr()->Add(pOpening);
    }
}

// Lines of the members of the variant, as "x0,y0-x1,y1" to 10 mm, sorted.
std::vector<std::string> aMemberLines(const CRInfillSection& s, int nVariant)
{
    std::vector<std::string> a;
    for (INT_PTR i = 0; i < s.m_arMembers.GetSize(); ++i)
        if (CRTruss* p = s.m_arMembers.pGetTruss(i); p->m_Type.m_nVariant == nVariant)
        {
            const CGPoint a0 = p->m_Pnt[0].y <= p->m_Pnt[1].y ? p->m_Pnt[0] : p->m_Pnt[1];
            const CGPoint a1 = p->m_Pnt[0].y <= p->m_Pnt[1].y ? p->m_Pnt[1] : p->m_Pnt[0];
            char sz[80];
            auto n = [](double d) { return 10 * std::lround(d / 10.0); };
            std::snprintf(sz, sizeof sz, "%ld,%ld-%ld,%ld", n(a0.x), n(a0.y), n(a1.x), n(a1.y));
            a.push_back(sz);
        }
    std::sort(a.begin(), a.end());
    return a;
}
} // namespace

TEST_F(InfillComputeTest, TrimmerJoistsSpanBetweenTheBindersBesideCeilingOpeningsAtEitherBinderLevel)
{
    vJoints({aStandardJoints[0], aStandardJoints[1], aStandardJoints[2]});
    vAddTwoOpenings(m_doc, CROpening::LEVEL_CEILING);
    auto* pSection = new CRInfillSection(m_pProfile, m_pSecond, false);
    pSection->vSetSpacing(400);
    // Beside each opening, between the profile truss and the opening and
    // between the opening and the second truss, the strip from the trimmer
    // binder before the opening to the one after it.
    const std::vector<std::string> aTrimmerJoists = {
        "1290,1980-1290,2620", "1290,3380-1290,4020", "1580,1980-1580,2620", "1580,3380-1580,4020",
        "3420,1980-3420,2620", "3420,3380-3420,4020", "3710,1980-3710,2620", "3710,3380-3710,4020"};
    for (int nLevel : {0, 1})
    {
        SCOPED_TRACE(nLevel == 0 ? "binders at ceiling level" : "binders on top of the bottom chords");
        pSection->vSetBinderLevel(nLevel);
        pSection->vCompute(&m_doc);
        ASSERT_EQ(pSection->m_arCeilingOpenings.GetSize(), 4);
        std::vector<std::string> aFound;
        for (const std::string& str : aMemberLines(*pSection, 1))
            if (std::find(aTrimmerJoists.begin(), aTrimmerJoists.end(), str) != aTrimmerJoists.end())
                aFound.push_back(str);
        EXPECT_EQ(aFound, aTrimmerJoists);
        for (INT_PTR i = 0; i < pSection->m_arMembers.GetSize(); ++i)
            if (CRTruss* p = pSection->m_arMembers.pGetTruss(i);
                p->m_Type.m_nVariant == 1 && std::fabs(p->m_Pnt[0].x - 1291) < 5)
            {
                for (int nEnd : {0, 1})
                {
                    auto* pOn = dynamic_cast<CRTruss*>(p->pGetEndObject(nEnd));
                    EXPECT_TRUE(pOn != nullptr && pOn->bIsBinder()) << "a trimmer joist hangs on the binders";
                }
            }
    }
}

TEST_F(InfillComputeTest, RaftersFillTheSectionAroundRafterOpeningsWithoutARidgeBeam)
{
    vJoints({aStandardJoints[0], aStandardJoints[1], aStandardJoints[2]});
    vAddTwoOpenings(m_doc, CROpening::LEVEL_RAFTERS);
    auto* pSection = new CRInfillSection(m_pProfile, m_pSecond, false);
    pSection->vSetSpacing(400);
    pSection->vCompute(&m_doc);
    ASSERT_EQ(pSection->m_arRafterOpenings.GetSize(), 4);
    // One trimmer rafter on each side of the two openings, which lie one
    // behind the other; rafters at the spacing between the trusses and the
    // trimmers; those between the trimmers stop at the openings.
    const std::vector<std::string> aExpected = {
        "1290,0-1290,6000", "1580,0-1580,6000", "1980,0-1980,6000", "2380,0-2380,1980", "2380,2620-2380,3380",
        "2380,4020-2380,6000", "2700,0-2700,1980", "2700,2620-2700,3380", "2700,4020-2700,6000",
        "3020,0-3020,6000", "3420,0-3420,6000", "3710,0-3710,6000"};
    EXPECT_EQ(aMemberLines(*pSection, 0), aExpected);
}

// A section of the upper floor (its trusses on layer 2) over which three
// openings lie in plan at ceiling and rafter level, each beside the last. An
// opening of the floor below (layer 0) cuts nothing of it while storeys are
// kept apart (164 = 0): no opening strip, no trimmer rafter beside it, no
// rafter stopping at it. An opening of its own storey, or any while storeys
// carry one another, is framed round.
TEST_F(InfillComputeTest, OnlyOpeningsOfTheProfilesStoreyAreFramedRound)
{
    vJoints({aStandardJoints[0], aStandardJoints[1], aStandardJoints[2]});
    m_pProfile->vSetLayer(2);
    m_pSecond->vSetLayer(2);
    // At x 2000 to 3000 and y 2000 to 2600, at x 1400 to 2400 and y 3400 to
    // 4000, at x 3300 to 3600 and y 4400 to 4800.
    vAddTwoOpenings(m_doc, CROpening::LEVEL_BOTH);
    CGPointArray& aSecond = static_cast<CROpening*>(m_doc.pGetOpeningAr()->GetAt(1))->m_Outline;
    for (INT_PTR i = 0; i < aSecond.GetSize(); ++i)
        aSecond[i].x -= 600.0;
    auto* pThird = new CROpening;
    for (const CGPoint& p : {CGPoint(3300, 4400), CGPoint(3600, 4400), CGPoint(3600, 4800), CGPoint(3300, 4800)})
        pThird->m_Outline.Add(p);
    pThird->m_nLevel = CROpening::LEVEL_BOTH;
    m_doc.pGetOpeningAr()->Add(pThird);
    const struct
    {
        const char* pszName;
        short nAllStoreys;
        short anOpeningLayer[3];
        bool abFramed[3];
    } aCases[] = {
        {"storeys apart, every opening on the floor below", 0, {0, 0, 0}, {false, false, false}},
        {"storeys apart, the third opening on the floor below", 0, {2, 2, 0}, {true, true, false}},
        {"storeys apart, every opening on the section's floor", 0, {2, 2, 2}, {true, true, true}},
        {"storeys carry one another", 1, {0, 0, 0}, {true, true, true}},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.pGetCommon()->vSetInt(164, c.nAllStoreys);
        INT_PTR nStrips = 0;
        for (int k = 0; k < 3; ++k)
        {
            static_cast<CROpening*>(m_doc.pGetOpeningAr()->GetAt(k))->vSetLayer(c.anOpeningLayer[k]);
            nStrips += c.abFramed[k] ? 2 : 0;
        }
        auto* pSection = new CRInfillSection(m_pProfile, m_pSecond, false);
        pSection->vSetSpacing(400);
        pSection->vCompute(&m_doc);
        EXPECT_EQ(pSection->m_arCeilingOpenings.GetSize(), nStrips);
        EXPECT_EQ(pSection->m_arRafterOpenings.GetSize(), nStrips);
        const std::vector<std::string> aRafters = aMemberLines(*pSection, 0);
        auto bAny = [&](const char* pszPart) {
            return std::any_of(aRafters.begin(), aRafters.end(),
                               [&](const std::string& str) { return str.find(pszPart) != std::string::npos; });
        };
        EXPECT_EQ(bAny(",1980"), c.abFramed[0]) << "rafters stop below the first opening";
        EXPECT_EQ(bAny(",4020-"), c.abFramed[1]) << "rafters start again above the second opening";
        EXPECT_EQ(bAny("3280,0-3280,6000"), c.abFramed[2]) << "a trimmer rafter beside the third opening";
        pSection->vDeleteMembers(&m_doc);
        pSection->vDetach();
        delete pSection;
    }
}

// A dormer section with perpendicular attic joists carries floor joists where
// its binders were, each with half the load spacing of the first attic joist
// and the attic joists' mark; with parallel attic joists the binders stay.
TEST_F(InfillComputeTest, ADormerWithPerpendicularAtticJoistsTurnsItsBindersIntoFloorJoists)
{
    vJoints({aStandardJoints[0], aStandardJoints[1], aStandardJoints[2]});
    m_pProfile->vSetDormer(1);
    struct Case
    {
        const char* pszName;
        int nAtticDir;
        std::map<int, int> expected;
    };
    const Case aCases[] = {
        {"parallel attic joists: the binders stay", 0, {{0, 2}, {6, 1}, {7, 2}, {8, 2}}},
        {"perpendicular attic joists: the binders become floor joists", 1, {{0, 2}, {6, 1}, {8, 4}}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        auto* pSection = new CRInfillSection(m_pProfile, m_pSecond, false);
        ASSERT_TRUE(pSection->m_bDormer);
        pSection->vSetBinderLevel(0);
        pSection->vSetAtticJoistDir(c.nAtticDir);
        pSection->vCompute(&m_doc);
        EXPECT_EQ(Kinds(*pSection), c.expected);
        if (c.nAtticDir == 1)
        {
            // The binders' places at the two bottom-chord joints, y 1500
            // and 4500; the attic joists laid between them.
            const CRTruss* pFirstJoist = nullptr;
            std::vector<const CRTruss*> aAtBinders;
            for (INT_PTR i = 0; i < pSection->m_arMembers.GetSize(); ++i)
            {
                const CRTruss* p = pSection->m_arMembers.pGetTruss(i);
                if (p->m_Type.m_nVariant != 8)
                    continue;
                if (p->m_Pnt[0].y == 1500.0 || p->m_Pnt[0].y == 4500.0)
                    aAtBinders.push_back(p);
                else if (pFirstJoist == nullptr)
                    pFirstJoist = p;
            }
            ASSERT_EQ(aAtBinders.size(), 2u);
            ASSERT_NE(pFirstJoist, nullptr);
            for (const CRTruss* p : aAtBinders)
            {
                EXPECT_DOUBLE_EQ(p->dGetLoadCC(), pFirstJoist->dGetLoadCC() / 2.0);
                EXPECT_EQ(p->m_strMark, pFirstJoist->m_strMark);
            }
        }
        pSection->vRemove(&m_doc);
        delete pSection;
    }
}

// A profile truss that carries a top hat: the top hat's design joints are
// carried across the section too, after the profile truss's own.
TEST_F(InfillComputeTest, AProfileWithATopHatTakesTheTopHatsJointLinesToo)
{
    vJoints({aStandardJoints[0], aStandardJoints[1], aStandardJoints[2]});
    vJoints({"1,0,0,1,2500,2000,1"}, "H1");
    auto* pSection = new CRInfillSection(m_pProfile, m_pSecond, false);
    pSection->vCompute(&m_doc);
    CGPointArray aAlone, aAloneEnd;
    pSection->vGetJointLines(&m_doc, 0.0, 1, aAlone, &aAloneEnd);
    ASSERT_EQ(aAlone.GetSize(), 1) << "the profile's one top-chord joint";

    CRTruss* pHat = pAdd(CGPoint(1000, 0), CGPoint(1000, 6000), 0, 0);
    pHat->m_strMark = pHat->m_strDesignName = "H1";
    auto* pPair = new CRTrussPair;
    pPair->m_pFirst = m_pProfile;
    pPair->m_pSecond = pHat;
    m_pProfile->vSetPair(pPair);
    pHat->vSetPair(pPair);
    CGPointArray aStart, aEnd;
    pSection->vGetJointLines(&m_doc, 0.0, 1, aStart, &aEnd);
    ASSERT_EQ(aStart.GetSize(), 2);
    ASSERT_EQ(aEnd.GetSize(), 2);
    EXPECT_TRUE(aStart[0].bNear2D(aAlone[0])) << "the profile's own line first";
    EXPECT_NEAR(aStart[1].y, 2500.0, 1e-6) << "then the top hat's";
    EXPECT_NEAR(aStart[1].x, 1000.0, 1e-6);
    EXPECT_NEAR(aEnd[1].x, 4000.0, 1e-6);
    EXPECT_NEAR(aEnd[1].y, 2500.0, 1e-6);
}

// Where the joint lines come from: the design name's joint table, else the
// mark's, else none; and never a line shorter than 200 across the section.
TEST_F(InfillComputeTest, JointLinesNeedAJointTableAndRoomAcrossTheSection)
{
    vJoints({aStandardJoints[0], aStandardJoints[1], aStandardJoints[2]});
    struct Case
    {
        const char* pszName;
        const char* pszDesign;
        const char* pszMark;
        double xSecond;
        std::vector<double> aExpected;
    };
    const Case aCases[] = {
        {"the design name's table", "P1", "P1", 4000.0, {1500, 4500}},
        {"no table of the design name: the mark's", "Q9", "P1", 4000.0, {1500, 4500}},
        {"a table under neither", "Q9", "Q8", 4000.0, {}},
        {"the far side 199 away", "P1", "P1", 1199.0, {}},
        {"the far side 201 away", "P1", "P1", 1201.0, {1500, 4500}},
    };
    struct Beam
    {
        bool bEavesBeam;
        std::vector<double> aExpected;
    };
    // Where the bottom-chord joint lines of a section laid out now start.
    auto aStations = [&](bool bEavesBeam) {
        auto* pSection = new CRInfillSection(m_pProfile, m_pSecond, false);
        pSection->vSetEavesBeam(bEavesBeam);
        pSection->vCompute(&m_doc);
        CGPointArray aStart, aEnd;
        pSection->vGetJointLines(&m_doc, 0.0, 0, aStart, &aEnd);
        std::vector<double> aFound;
        for (INT_PTR i = 0; i < aStart.GetSize(); ++i)
            aFound.push_back(std::round(aStart[i].y));
        EXPECT_EQ(aEnd.GetSize(), aStart.GetSize());
        pSection->vRemove(&m_doc);
        delete pSection;
        return aFound;
    };
    for (const Case& c : aCases)
    {
        m_pProfile->m_strDesignName = c.pszDesign;
        m_pProfile->m_strMark = c.pszMark;
        m_pSecond->m_Pnt[0].x = m_pSecond->m_Pnt[1].x = c.xSecond;
        EXPECT_EQ(aStations(false), c.aExpected) << c.pszName;
    }
    // The eaves beams stand on the supports, where the bottom-chord joints
    // are: those joint lines are not made a second time.
    m_pProfile->m_strDesignName = m_pProfile->m_strMark = "P1";
    m_pSecond->m_Pnt[0].x = m_pSecond->m_Pnt[1].x = 4000.0;
    for (const Beam& b : {Beam{false, {1500, 4500}}, Beam{true, {}}})
        EXPECT_EQ(aStations(b.bEavesBeam), b.aExpected) << (b.bEavesBeam ? "eaves beams" : "none");
}

// A top hat as the profile truss: the joints of the truss it stands on come
// after its own, those beyond the top hat's shorter side left out.
TEST_F(InfillComputeTest, ATopHatAsTheProfileTakesItsBaseTrussesJointLinesToo)
{
    vJoints({aStandardJoints[0], aStandardJoints[1], aStandardJoints[2], "1,0,0,1,5500,3200,1"});
    vJoints({"1,0,0,1,500,2000,1"}, "H1");
    CRTruss* pHat = pAdd(CGPoint(1000, 2000), CGPoint(1000, 4000), 0, 0);
    pHat->m_strMark = pHat->m_strDesignName = "H1";
    pHat->m_nDesignState = 1;
    auto* pPair = new CRTrussPair;
    pPair->m_pFirst = m_pProfile;
    pPair->m_pSecond = pHat;
    m_pProfile->vSetPair(pPair);
    pHat->vSetPair(pPair);
    auto* pSection = new CRInfillSection(pHat, m_pSecond, false);
    pSection->vCompute(&m_doc);
    CGPointArray aStart, aEnd;
    pSection->vGetJointLines(&m_doc, 0.0, 1, aStart, &aEnd);
    ASSERT_EQ(aStart.GetSize(), 2) << "the base truss's joint at 5500 lies beyond the top hat";
    ASSERT_EQ(aEnd.GetSize(), 2);
    EXPECT_NEAR(aStart[0].y, 2500.0, 1e-6) << "the top hat's own line first";
    EXPECT_NEAR(aStart[1].y, 3000.0, 1e-6) << "then the base truss's";
    EXPECT_NEAR(aEnd[1].x, 4000.0, 1e-6);
    pSection->vRemove(&m_doc);
    delete pSection;
}

// Collars of a dormer hang between its profile's two collar joints (type 14
// on the top chord), raised onto the supports and level across the section;
// a profile with one or three such joints has no collar pair and gets none.
// Laid from the section's first side they share its width evenly; from the
// centre, the middle collar stands off the centre line by half the member
// sizes and each half is shared evenly.
TEST_F(InfillComputeTest, ADormerGetsCollarsOnlyBetweenExactlyTwoCollarJoints)
{
    m_pProfile->vSetDormer(1);
    const char* const aCollarJoints[] = {"14,0,0,1,2200,1200,1", "14,0,0,1,3800,1200,1", "14,0,0,1,3000,1500,1"};
    const struct
    {
        const char* pszName;
        int nCollarJoints;
        bool bCentre;
        std::vector<double> aX;
    } aCases[] = {{"none", 0, false, {}},
                  {"one", 1, false, {}},
                  {"two", 2, false, {2000.0, 3000.0}},
                  {"two, from the centre", 2, true, {1750.0, 2535.0, 3250.0}},
                  {"three", 3, false, {}}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        std::vector<std::string> aLines(std::begin(aStandardJoints), std::end(aStandardJoints));
        for (int i = 0; i < c.nCollarJoints; ++i)
            aLines.push_back(aCollarJoints[i]);
        vJoints(aLines);
        auto* pSection = new CRInfillSection(m_pProfile, m_pSecond, false);
        ASSERT_TRUE(pSection->m_bDormer);
        pSection->vSetCentre(c.bCentre);
        pSection->vCompute(&m_doc);
        std::vector<double> aX;
        for (INT_PTR i = 0; i < pSection->m_arMembers.GetSize(); ++i)
        {
            const CRTruss* p = pSection->m_arMembers.pGetTruss(i);
            if (p->m_Type.m_nVariant != 9)
                continue;
            aX.push_back(std::round(p->m_Pnt[0].x));
            EXPECT_NEAR(p->m_Pnt[1].x, p->m_Pnt[0].x, 1e-6) << "across the trusses' run";
            EXPECT_NEAR(p->m_Pnt[0].z, p->m_Pnt[1].z, 1e-6) << "level";
            EXPECT_GT(p->m_Pnt[0].z, 1200.0) << "raised onto the supports";
            // Both ends where the joints come up the 30 degree slope.
            const double dUp = (p->m_Pnt[0].z - 1200.0) / std::tan(30.0 * M_PI / 180.0);
            EXPECT_NEAR(std::min(p->m_Pnt[0].y, p->m_Pnt[1].y), 2200.0 + dUp, 0.1);
            EXPECT_NEAR(std::max(p->m_Pnt[0].y, p->m_Pnt[1].y), 3800.0 + dUp, 0.1);
        }
        std::sort(aX.begin(), aX.end());
        EXPECT_EQ(aX, c.aX);
        pSection->vRemove(&m_doc);
        delete pSection;
    }
}

// Parallel collars under rafter openings get binders under them where an
// opening's edge meets a collar: across the section, dimension 13 below the
// collars' line. A binder level with the collars' line is raised by
// dimension 16; one lower stays.
TEST_F(InfillComputeTest, BindersUnderTheCollarsAtTheRafterOpeningsAndTheOnesAtTheCollarsRaised)
{
    m_pProfile->vSetDormer(1);
    vAddTwoOpenings(m_doc, CROpening::LEVEL_RAFTERS);
    m_doc.pGetDimensions()->vSetDim(16, 100);
    struct Case
    {
        const char* pszName;
        int nDim13;
        double dAboveCollars;
    } aCases[] = {{"level with the collars: raised", 0, 100.0}, {"200 below: stays", 200, -200.0}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.pGetDimensions()->vSetDim(13, c.nDim13);
        vJoints({aStandardJoints[0], aStandardJoints[1], aStandardJoints[2], "14,0,0,1,2200,1200,1",
                 "14,0,0,1,3800,1200,1"});
        auto* pSection = new CRInfillSection(m_pProfile, m_pSecond, false);
        pSection->vSetCollarDir(0);
        pSection->vCompute(&m_doc);
        double zCollar = 0.0;
        bool bCollar = false;
        std::vector<const CRTruss*> aUnder;
        for (INT_PTR i = 0; i < pSection->m_arMembers.GetSize(); ++i)
        {
            const CRTruss* p = pSection->m_arMembers.pGetTruss(i);
            // A collar hangs dimension 13 below its line.
            if (p->m_Type.m_nVariant == 9 && !bCollar)
            {
                zCollar = p->m_dEndHeight[0] + c.nDim13;
                bCollar = true;
            }
            if (p->m_Type.m_nVariant == 7 && p->nGetOpeningLevel() == 2)
                aUnder.push_back(p);
        }
        ASSERT_TRUE(bCollar);
        ASSERT_FALSE(aUnder.empty()) << "binders where the openings' edges meet the collars";
        for (const CRTruss* p : aUnder)
        {
            EXPECT_NEAR(p->m_Pnt[0].y, p->m_Pnt[1].y, 1e-6) << "across the section";
            EXPECT_NEAR(p->m_dEndHeight[0], zCollar + c.dAboveCollars, 1e-6);
        }
        pSection->vRemove(&m_doc);
        delete pSection;
    }
}

// From the centre of the span: parallel ceiling joists lie on a grid
// through the centre line moved by half the joist and rafter sizes (35);
// a dormer's attic joists have one on the centre line and the others that
// far beyond it on either side. Without the option both start from the
// first side, moved by those 35.
TEST_F(InfillComputeTest, TheCentreOptionLaysCeilingAndAtticJoistsFromTheMiddleOfTheSpan)
{
    vJoints({aStandardJoints[0], aStandardJoints[1], aStandardJoints[2]});
    const struct
    {
        const char* pszName;
        int nDormer, nVariant;
        bool bCentre;
        std::vector<double> aX;
    } aCases[] = {
        {"ceiling joists from the first side", 0, 1, false, {2035.0, 3035.0}},
        {"ceiling joists from the centre", 0, 1, true, {1785.0, 2535.0, 3285.0}},
        {"attic joists from the first side", 1, 8, false, {2035.0, 3035.0}},
        {"attic joists from the centre", 1, 8, true, {1715.0, 2500.0, 3285.0}},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_pProfile->vSetDormer(c.nDormer);
        auto* pSection = new CRInfillSection(m_pProfile, m_pSecond, false);
        pSection->vSetCentre(c.bCentre);
        pSection->vCompute(&m_doc);
        std::vector<double> aX;
        for (INT_PTR i = 0; i < pSection->m_arMembers.GetSize(); ++i)
            if (const CRTruss* p = pSection->m_arMembers.pGetTruss(i); p->m_Type.m_nVariant == c.nVariant)
            {
                aX.push_back(std::round(p->m_Pnt[0].x * 10.0) / 10.0);
                EXPECT_NEAR(p->m_Pnt[1].x, p->m_Pnt[0].x, 1e-6) << "up the section, across the binders";
            }
        std::sort(aX.begin(), aX.end());
        EXPECT_EQ(aX, c.aX);
        pSection->vRemove(&m_doc);
        delete pSection;
    }
}

// A dormer's ceiling joists lie outside the attic between its binders.
// Across the section they stand on the two supports, here the outermost
// bottom-chord joints, where the binders' range begins and ends, so nothing
// more fits beside them; along the section no joist finds room there. The
// section's outline comes back as it was after each part is laid.
TEST_F(InfillComputeTest, ADormersCeilingJoistsLieOutsideTheBindersRange)
{
    vJoints({"1,0,0,2,500,0,1", "1,0,0,2,2000,0,1", "1,0,0,2,4000,0,1", "1,0,0,2,5500,0,1", aStandardJoints[2]});
    m_pProfile->vSetDormer(1);
    const struct
    {
        const char* pszName;
        int nCeilingDir;
        std::vector<double> aY;
    } aCases[] = {{"across the section", 1, {500.0, 5500.0}}, {"along the section", 0, {}}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        auto* pSection = new CRInfillSection(m_pProfile, m_pSecond, false);
        ASSERT_TRUE(pSection->m_bDormer);
        pSection->vSetCeilingJoistDir(c.nCeilingDir);
        pSection->vCompute(&m_doc);
        CRInfillSection::COutline before, after;
        pSection->GetOutline(before);
        std::vector<double> aY;
        for (INT_PTR i = 0; i < pSection->m_arMembers.GetSize(); ++i)
            if (const CRTruss* p = pSection->m_arMembers.pGetTruss(i); p->m_Type.m_nVariant == 1)
            {
                aY.push_back(p->m_Pnt[0].y);
                EXPECT_NEAR(p->m_Pnt[1].y, p->m_Pnt[0].y, 1e-6);
                EXPECT_NEAR(std::fabs(p->m_Pnt[1].x - p->m_Pnt[0].x), 3000.0, 1e-6) << "from truss to truss";
            }
        std::sort(aY.begin(), aY.end());
        EXPECT_EQ(aY, c.aY);
        pSection->vCompute(&m_doc);
        pSection->GetOutline(after);
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(after.m_pnt[k].bNear2D(before.m_pnt[k])) << k;
        pSection->vRemove(&m_doc);
        delete pSection;
    }
}

// Once the rafter level holds an opening (its four points), ceiling and
// attic joists are laid from the section's last side back to its first:
// the mirror image, about the middle of the span at x 2500, of the layout
// from the first side.
TEST_F(InfillComputeTest, WithARafterOpeningTheJoistsAreLaidFromTheLastSide)
{
    vJoints({aStandardJoints[0], aStandardJoints[1], aStandardJoints[2]});
    const std::vector<double> aCeiling = {1735.0, 2435.0, 3135.0, 3585.0}, aAttic = {2035.0, 3035.0};
    auto aMirrored = [](std::vector<double> a) {
        for (double& x : a)
            x = 5000.0 - x;
        std::sort(a.begin(), a.end());
        return a;
    };
    const struct
    {
        const char* pszName;
        bool bOpening;
        int nDormer, nVariant;
        std::vector<double> aX;
    } aCases[] = {
        {"ceiling joists from the first side", false, 0, 1, aCeiling},
        {"attic joists from the first side", false, 1, 8, aAttic},
        {"ceiling joists from the last side", true, 0, 1, aMirrored(aCeiling)},
        {"attic joists from the last side", true, 1, 8, aMirrored(aAttic)},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        if (c.bOpening && m_doc.pGetOpeningAr()->GetSize() == 0)
            vAddTwoOpenings(m_doc, CROpening::LEVEL_RAFTERS);
        m_pProfile->vSetDormer(c.nDormer);
        auto* pSection = new CRInfillSection(m_pProfile, m_pSecond, false);
        pSection->vSetSpacing(700);
        pSection->vCompute(&m_doc);
        EXPECT_EQ(pSection->m_arRafterOpenings.GetSize(), c.bOpening ? 4 : 0);
        std::vector<double> aX;
        for (INT_PTR i = 0; i < pSection->m_arMembers.GetSize(); ++i)
            if (const CRTruss* p = pSection->m_arMembers.pGetTruss(i); p->m_Type.m_nVariant == c.nVariant)
                aX.push_back(p->m_Pnt[0].x);
        std::sort(aX.begin(), aX.end());
        ASSERT_EQ(aX.size(), c.aX.size());
        for (size_t i = 0; i < aX.size(); ++i)
            EXPECT_NEAR(aX[i], c.aX[i], 0.01) << i;
        pSection->vRemove(&m_doc);
        delete pSection;
    }
}

// A dormer section's hips are the diagonal hips and hipboards that cross
// its profile or far side whose lines meet the section's middle line (x 2500
// from y 0 to y 6000) nearest each end; one hip nearest both ends is no
// pair. A ridge point stays only while the line from it across to the far
// side meets every hip exactly at the hip's second point, 100 or more from
// its first.
TEST_F(InfillComputeTest, ADormerSectionsHipsAndTheRidgePointsTheyKeep)
{
    vJoints({aStandardJoints[0], aStandardJoints[1], aStandardJoints[2]});
    auto* pSection = new CRInfillSection(m_pProfile, m_pSecond, false);
    pSection->vCompute(&m_doc);
    ASSERT_TRUE(pSection->m_pntCorner1.bNear2D(CGPoint(1000, 0)));
    ASSERT_TRUE(pSection->m_pntCorner3.bNear2D(CGPoint(4000, 0)));
    auto pTruss = [](int nFamily, int nVariant, const CGPoint& a, const CGPoint& b) {
        auto p = std::make_unique<CRTruss>();
        p->m_Type = CRTrussType(nFamily, nVariant);
        p->m_Pnt[0] = a;
        p->m_Pnt[1] = b;
        return p;
    };
    // Across the profile side, meeting the middle line at y 2500 and 3500.
    const auto pNearStart = pTruss(0, 2, CGPoint(500, 500), CGPoint(2000, 2000));
    const auto pNearEnd = pTruss(5, 2, CGPoint(500, 5500), CGPoint(2000, 4000));
    // Nearer the start, but crossing no side, or no hip.
    const auto pInside = pTruss(0, 2, CGPoint(2000, 100), CGPoint(3000, 1100));
    const auto pCommon = pTruss(0, 0, CGPoint(500, 100), CGPoint(2000, 1600));
    const struct
    {
        const char* pszName;
        std::vector<CRTruss*> aTrusses, aHips;
    } aHipCases[] = {
        {"a hip nearest each end", {pInside.get(), pNearEnd.get(), pCommon.get(), pNearStart.get()},
         {pNearStart.get(), pNearEnd.get()}},
        {"one hip nearest both ends", {pNearStart.get(), pInside.get(), pCommon.get()}, {}},
    };
    for (const auto& c : aHipCases)
    {
        SCOPED_TRACE(c.pszName);
        CObArray aTrusses;
        for (CRTruss* p : c.aTrusses)
            aTrusses.Add(p);
        CRTrussAr aHips;
        pSection->vFindDormerHips(aTrusses, aHips);
        std::vector<CRTruss*> aFound;
        for (INT_PTR i = 0; i < aHips.GetSize(); ++i)
            aFound.push_back(aHips.pGetTruss(i));
        EXPECT_EQ(aFound, c.aHips);
        aHips.RemoveAll();
    }

    const auto pHip = pTruss(0, 2, CGPoint(3000, 2000), CGPoint(2000, 1000));
    const auto pUpright = pTruss(0, 2, CGPoint(2600, 3000), CGPoint(2600, 1800));
    const struct
    {
        const char* pszName;
        std::vector<CRTruss*> aHips;
        CGPoint r;
        bool bKept;
    } aRidgeCases[] = {
        {"across to the hip's second point", {pHip.get()}, CGPoint(2500, 1000), true},
        {"across to the middle of the hip", {pHip.get()}, CGPoint(2500, 1500), false},
        {"across to the hip's first point", {pHip.get()}, CGPoint(2500, 2000), false},
        {"a second hip met elsewhere", {pHip.get(), pUpright.get()}, CGPoint(2500, 1000), false},
    };
    for (const auto& c : aRidgeCases)
    {
        SCOPED_TRACE(c.pszName);
        CRTrussAr aHips;
        for (CRTruss* p : c.aHips)
            aHips.Add(p);
        CGPointArray aRidge;
        aRidge.Add(c.r);
        pSection->vDropDormerRidgePnts(aHips, aRidge);
        EXPECT_EQ(aRidge.GetSize(), c.bKept ? 1 : 0);
        aHips.RemoveAll();
    }
    pSection->vRemove(&m_doc);
    delete pSection;
}

// Parallel collars of a dormer between two collar joints end on the purlins
// at those joints. A dormer hip that crosses the upper purlin at x 2500
// leaves only its piece from the profile truss to the hip: a collar beyond
// the hip has nothing under that end and is not made.
TEST_F(InfillComputeTest, ACollarWithAnEndOnNothingIsNotMade)
{
    m_pProfile->vSetDormer(1);
    vJoints({aStandardJoints[0], aStandardJoints[1], aStandardJoints[2], "14,0,0,1,2200,1200,1",
             "14,0,0,1,3800,1200,1"});
    const struct
    {
        const char* pszName;
        bool bHips;
        std::vector<double> aX;
    } aCases[] = {{"no dormer hips: both collars", false, {2000.0, 3000.0}},
                  {"a hip across the upper purlin: only the collar before it", true, {2000.0}}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        std::vector<CRTruss*> aHips;
        if (c.bHips)
        {
            // The upper purlin lies at y 4051.1; the second hip crosses no purlin.
            aHips.push_back(pAdd(CGPoint(800, 5751.1), CGPoint(3000, 3551.1), 0, 2));
            aHips.push_back(pAdd(CGPoint(800, 200), CGPoint(1500, 900), 0, 2));
        }
        auto* pSection = new CRInfillSection(m_pProfile, m_pSecond, false);
        pSection->vSetCollarDir(0);
        pSection->vCompute(&m_doc);
        std::vector<double> aX;
        for (INT_PTR i = 0; i < pSection->m_arMembers.GetSize(); ++i)
        {
            CRTruss* p = pSection->m_arMembers.pGetTruss(i);
            if (p->m_Type.m_nVariant != 9)
                continue;
            aX.push_back(std::round(p->m_Pnt[0].x));
            EXPECT_NE(p->pGetEndObject(0), nullptr);
            EXPECT_NE(p->pGetEndObject(1), nullptr);
        }
        std::sort(aX.begin(), aX.end());
        EXPECT_EQ(aX, c.aX);
        pSection->vRemove(&m_doc);
        delete pSection;
        for (CRTruss* p : aHips)
        {
            m_doc.pGetTrussAr()->RemoveAt(m_doc.pGetTrussAr()->GetSize() - 1);
            delete p;
        }
    }
}

// A section up to a drawn line with a broad truss beside it, inside the
// line: perpendicular attic joists from the profile truss end on that truss
// and are cut back to its face. In a section 400 wide what is left is
// shorter than 200 and no attic joist is made; 500 wide they stay.
TEST_F(InfillComputeTest, AnAtticJoistShorterThan200AfterFollowingItsLinksIsNotMade)
{
    m_pProfile->vSetDormer(1);
    vJoints({aStandardJoints[0], aStandardJoints[1], aStandardJoints[2]});
    m_doc.pGetTrussAr()->RemoveAt(1);
    const struct
    {
        const char* pszName;
        double dWidth;
        bool bJoists;
    } aCases[] = {{"400 wide: none", 400.0, false}, {"500 wide: attic joists", 500.0, true}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        const double x = 1000.0 + c.dWidth;
        CRTruss* pBeside = pAdd(CGPoint(x - 110.0, 0), CGPoint(x - 110.0, 6000), 0, 0);
        pBeside->m_dWidth = 225.0;
        auto* pSection = new CRInfillSection(m_pProfile, CGPoint(x, 0), CGPoint(x, 6000));
        pSection->vSetAtticJoistDir(1);
        pSection->vSetBinderLevel(0);
        pSection->vCompute(&m_doc);
        int nJoists = 0;
        for (INT_PTR i = 0; i < pSection->m_arMembers.GetSize(); ++i)
        {
            CRTruss* p = pSection->m_arMembers.pGetTruss(i);
            if (p->m_Type.m_nVariant != 8)
                continue;
            ++nJoists;
            EXPECT_EQ(p->pGetEndObject(1), pBeside);
            EXPECT_GE(p->dGetLength(), 200.0);
        }
        EXPECT_EQ(nJoists > 0, c.bJoists);
        pSection->vRemove(&m_doc);
        delete pSection;
        m_doc.pGetTrussAr()->RemoveAt(m_doc.pGetTrussAr()->GetSize() - 1);
        delete pBeside;
    }
    m_doc.pGetTrussAr()->Add(m_pSecond);
}

// Binders share a mark with the first of their group whose length is within
// 1 of theirs; one 2 longer takes the next free mark. With the second truss
// leaning out by 4 over its 6000, binders at y 1500 and 2000 are 0.33 apart
// in length, the one at 4500 2 longer than the first.
TEST_F(InfillComputeTest, BindersWithinOneOfALengthShareItsMarkAndOneTwoLongerTakesTheNext)
{
    m_pSecond->m_Pnt[1] = CGPoint(4004, 6000);
    vJoints({"1,0,0,2,1500,0,1", "1,0,0,2,2000,0,1", "1,0,0,2,4500,0,1", aStandardJoints[2]});
    auto* pSection = new CRInfillSection(m_pProfile, m_pSecond, false);
    pSection->vCompute(&m_doc);
    std::map<long, CString> mapMarks;
    for (INT_PTR i = 0; i < pSection->m_arMembers.GetSize(); ++i)
        if (CRTruss* p = pSection->m_arMembers.pGetTruss(i); p->m_Type.m_nVariant == 7)
            mapMarks[std::lround(p->m_Pnt[0].y)] = p->m_strMark;
    ASSERT_EQ(mapMarks.size(), 3u);
    EXPECT_FALSE(mapMarks[1500].IsEmpty());
    EXPECT_EQ(mapMarks[2000], mapMarks[1500]);
    EXPECT_FALSE(mapMarks[4500].IsEmpty());
    EXPECT_NE(mapMarks[4500], mapMarks[1500]);
    pSection->vRemove(&m_doc);
    delete pSection;
}

// The trimmers at ceiling openings are as long as the binders at the
// joints. At ceiling level they share the binders' mark; on top of the
// bottom chords they are marked among themselves.
TEST_F(InfillComputeTest, OnTopOfTheBottomChordsTheOpeningTrimmersAreMarkedAmongThemselves)
{
    vJoints({aStandardJoints[0], aStandardJoints[1], aStandardJoints[2]});
    vAddTwoOpenings(m_doc, CROpening::LEVEL_CEILING);
    for (int nLevel : {0, 1})
    {
        SCOPED_TRACE(nLevel == 0 ? "binders at ceiling level" : "binders on top of the bottom chords");
        auto* pSection = new CRInfillSection(m_pProfile, m_pSecond, false);
        pSection->vSetBinderLevel(nLevel);
        pSection->vCompute(&m_doc);
        std::vector<CString> aJointMarks, aTrimmerMarks;
        for (INT_PTR i = 0; i < pSection->m_arMembers.GetSize(); ++i)
            if (CRTruss* p = pSection->m_arMembers.pGetTruss(i); p->m_Type.m_nVariant == 7)
                (p->nGetOpeningLevel() == 1 ? aTrimmerMarks : aJointMarks).push_back(p->m_strMark);
        ASSERT_EQ(aJointMarks.size(), 2u);
        ASSERT_EQ(aTrimmerMarks.size(), 4u);
        for (const CString& str : aJointMarks)
            EXPECT_EQ(str, aJointMarks[0]);
        for (const CString& str : aTrimmerMarks)
            EXPECT_EQ(str, aTrimmerMarks[0]);
        EXPECT_EQ(aTrimmerMarks[0] == aJointMarks[0], nLevel == 0);
        pSection->vRemove(&m_doc);
        delete pSection;
    }
}


// An eaves beam ends on the second truss; in a section up to a drawn line
// it ends on a truss along that line, and stays free without one.
TEST_F(InfillComputeTest, AnEavesBeamEndsOnTheSecondTrussOrOnATrussAlongTheDrawnLine)
{
    vJoints({aStandardJoints[0], aStandardJoints[1], aStandardJoints[2]});
    m_doc.pGetTrussAr()->RemoveAt(1);
    const struct
    {
        const char* pszName;
        bool bSecond, bAlongTheLine;
    } aCases[] = {{"a second truss", true, false},
                  {"a drawn line with a truss along it", false, true},
                  {"a drawn line alone", false, false}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRTruss* pAlong = c.bAlongTheLine ? pAdd(CGPoint(4000, 0), CGPoint(4000, 6000), 0, 0) : nullptr;
        auto* pSection = c.bSecond ? new CRInfillSection(m_pProfile, m_pSecond, false)
                                   : new CRInfillSection(m_pProfile, CGPoint(4000, 0), CGPoint(4000, 6000));
        pSection->vSetEavesBeam(true);
        pSection->vCompute(&m_doc);
        int nBeams = 0;
        for (INT_PTR i = 0; i < pSection->m_arMembers.GetSize(); ++i)
        {
            CRTruss* p = pSection->m_arMembers.pGetTruss(i);
            if (p->m_Type.m_nVariant != 3)
                continue;
            ++nBeams;
            EXPECT_EQ(p->pGetEndObject(0), m_pProfile);
            EXPECT_EQ(p->pGetEndObject(1), c.bSecond ? m_pSecond : pAlong);
            EXPECT_EQ(p->nGetEndState(1) == 0, !c.bSecond && !c.bAlongTheLine);
        }
        EXPECT_GT(nBeams, 0);
        vRemoveWithLastTruss(pSection, pAlong);
    }
    m_doc.pGetTrussAr()->Add(m_pSecond);
}

// Up to a drawn line an eaves beam ends on the first member laid before it
// through its end, a binder at a bottom-chord joint within 1 of the end
// joint, before any truss along that line; the other beam, with no member
// at its end, takes the truss along the line or stays free.
TEST_F(InfillComputeTest, AnEavesBeamUpToADrawnLineEndsOnTheBinderThroughItsEndBeforeATrussAlongTheLine)
{
    vJoints({aStandardJoints[0], "1,0,0,2,1500.7,0,1", aStandardJoints[1], aStandardJoints[2]});
    m_doc.pGetTrussAr()->RemoveAt(1);
    for (const bool bAlongTheLine : {false, true})
    {
        SCOPED_TRACE(bAlongTheLine ? "a truss along the line" : "the line alone");
        CRTruss* pAlong = bAlongTheLine ? pAdd(CGPoint(4000, 0), CGPoint(4000, 6000), 0, 0) : nullptr;
        auto* pSection = new CRInfillSection(m_pProfile, CGPoint(4000, 0), CGPoint(4000, 6000));
        pSection->vSetEavesBeam(true);
        pSection->vSetBinderLevel(0);
        pSection->vCompute(&m_doc);
        const CRTruss* pBinder = nullptr;
        std::vector<const CRTruss*> aBeams;
        for (INT_PTR i = 0; i < pSection->m_arMembers.GetSize(); ++i)
        {
            const CRTruss* p = pSection->m_arMembers.pGetTruss(i);
            if (p->m_Type.m_nVariant == 7 && std::fabs(p->m_Pnt[0].y - 1500.7) < 1e-6)
                pBinder = p;
            else if (p->m_Type.m_nVariant == 3)
                aBeams.push_back(p);
        }
        ASSERT_NE(pBinder, nullptr);
        ASSERT_EQ(aBeams.size(), 2u);
        for (const CRTruss* p : aBeams)
        {
            const bool bAtTheBinder = p->m_Pnt[0].y == 1500.0;
            SCOPED_TRACE(bAtTheBinder ? "at the binder" : "with nothing at its end");
            EXPECT_EQ(p->pGetEndObject(0), m_pProfile);
            EXPECT_EQ(p->pGetEndObject(1), bAtTheBinder ? pBinder : pAlong);
            EXPECT_EQ(p->nGetEndState(1) == 0, !bAtTheBinder && !bAlongTheLine);
        }
        vRemoveWithLastTruss(pSection, pAlong);
    }
    m_doc.pGetTrussAr()->Add(m_pSecond);
}
