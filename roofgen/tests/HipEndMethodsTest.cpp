// The hip-end methods: the factory, the descriptor texts by code, the stage
// method's hip set with its base height and step count, the thickness
// correction of the stepped height and the Norwegian extra code.
#include "roofgen/RPolicy.h"

#include "designlink/HipQueries.h"
#include "roof/RRoofPlane.h"
#include "roofgen/tests/LookerFixture.h"
#include "truss/TrussAr.h"

#include <memory>

namespace
{

struct HipEndMethods : public LookerDocTest
{
    // Falls towards +y: 4000 high at y = -1000, 0 at y = 3000.
    CRRoofSurface* pEnd = nullptr;
    void SetUp() override
    {
        LookerDocTest::SetUp();
        pEnd = pSurface({{5000, 3000, 0}, {-1000, 3000, 0}, {-1000, -1000, 4000}, {5000, -1000, 4000}}, 45.0);
        doc.pGetCommon()->vSetReal(18, 150.0);
        doc.pGetCommon()->vSetInt(24, 1);
    }
    CRTruss* pHip(double y, bool bReturn, short nVariant = 1)
    {
        CRTruss* p = pTruss(CGPoint(0, y), CGPoint(4000, y), 0, nVariant);
        p->m_dWidth = 45.0;
        p->m_nPlies = 1;
        p->m_bHasReturn = bReturn ? 1 : 0;
        p->m_strMark = "H1";
        return p;
    }
};

TEST_F(HipEndMethods, TheFactoryMakesTheFiveMethodsAndNothingElse)
{
    const UINT aNames[] = {64223, 64224, 64758, 64933, 65414};
    for (int n = 0; n < nHipPolicyCount; ++n)
    {
        std::unique_ptr<CRPolicy> p(pCreatePolicy(&doc, n));
        ASSERT_NE(p, nullptr) << n;
        EXPECT_EQ(p->nGetType(), n);
        EXPECT_EQ(p->nGetNameID(), aNames[n]);
    }
    for (int n : {5, -1})
        EXPECT_EQ(pCreatePolicy(&doc, n), nullptr) << n;
    EXPECT_TRUE(bIsStagePolicy(1));
    EXPECT_TRUE(bIsNorwegianPolicy(2) && bIsNorwegianPolicy(3) && !bIsNorwegianPolicy(1));
}

TEST_F(HipEndMethods, DescriptorTextsFollowTheProjectCodeAndTheTrussKind)
{
    CRTruss* pFirst = pHip(0, false);
    pHip(1000, false);
    CRStandardPolicy standard(&doc);
    struct Case { int nSetting; const char* pszText; };
    const Case aCases[] = {
        {0, "0"},
        {1, "1"},
        {2, "2;0.000000;0.000000;45"},
        {3, "2;0.000000;0.000000;45"},  // every truss of the mark bears alike
        {5, ""},
    };
    for (const Case& c : aCases)
    {
        doc.pGetCommon()->vSetInt(25, c.nSetting);
        EXPECT_EQ(standard.GetTrussCode(pFirst), CString(c.pszText)) << c.nSetting;
    }
    EXPECT_EQ(CRPolicy::nAdjustCode(3, pFirst), 3);
    CRTruss* pCorner = pTruss(CGPoint(-1000, -1000), CGPoint(5000, -1000), 0, 5);
    EXPECT_EQ(CRPolicy::nAdjustCode(3, pCorner), 2);
    doc.pGetCommon()->vSetInt(25, 1);
    EXPECT_EQ(standard.GetTrussCode(pCorner), CString("4;45")) << "a hip corner along the roof edge";
    EXPECT_EQ(CRFullHeightPolicy(&doc).GetTrussCode(pFirst), CString("5;45.00"));
    EXPECT_EQ(CRFullHeightPolicy(&doc).dGetTrussHeight(pFirst), 150.0);
}

TEST_F(HipEndMethods, TheStageMethodCountsTheReturnSpansBeforeTheTruss)
{
    CRTruss* pTop = pHip(0, false);
    CRTruss* pMiddle = pHip(1000, true);
    CRTruss* pLow = pHip(2000, true);
    CRTrussAr aSet;
    vCollectHipSet(&doc, *doc.pGetTrussAr(), pTop, aSet);
    ASSERT_EQ(aSet.GetSize(), 3);
    EXPECT_EQ(aSet.pGetTruss(0), pLow) << "lowest first";
    EXPECT_EQ(aSet.pGetTruss(1), pMiddle);
    EXPECT_EQ(aSet.pGetTruss(2), pTop);

    // The roof falls 1000 from one hip truss to the next.
    CRStdCenterPolicy stage(&doc);
    EXPECT_NEAR(stage.dGetTrussHeight(pTop), 1020.0, 1e-9);
    EXPECT_DOUBLE_EQ(stage.dGetTrussHeight(pLow), 150.0) << "the first of them";
    EXPECT_EQ(stage.nGetStepCount(pTop), 2);
    pMiddle->m_bHasReturn = pLow->m_bHasReturn = 0;
    EXPECT_EQ(stage.nGetStepCount(pTop), 1) << "never 0 for a hip truss";
    EXPECT_EQ(stage.nGetStepCount(pTruss(CGPoint(0, 0), CGPoint(10, 0), 0, 0)), 0);
}

TEST_F(HipEndMethods, TheThicknessCorrectionFollowsTheReferenceCode)
{
    CRTruss* pOwn = pHip(0, false);
    CRTruss* pReference = pHip(1000, true);
    pReference->m_dWidth = 90.0;
    struct Case { int nRefCode; double dHeight; };
    // The roof over the reference stands 1000 lower.
    for (const Case& c : {Case{1, 1150.0}, Case{0, 1172.5}, Case{2, 1127.5}})
    {
        doc.pGetCommon()->vSetInt(24, c.nRefCode);
        EXPECT_NEAR(CRNorHip2Policy(&doc).dGetTrussHeight(pOwn), c.dHeight, 1e-9) << c.nRefCode;
    }
}

TEST_F(HipEndMethods, TheNorwegianExtraCodeCarriesTheHipMonoLength)
{
    CRTruss* pMono = pHip(0, false, 3);
    CRTruss* pHipTruss = pHip(1000, false, 1);
    CString strLength;
    strLength.Format(",%.2f", pMono->dGetLength());
    EXPECT_EQ(CRNorHip2Policy(&doc).GetExtraCode(pMono, *doc.pGetTrussAr()), "1" + strLength);
    EXPECT_EQ(CRNorHip2bPolicy(&doc).GetExtraCode(pMono, *doc.pGetTrussAr()), "2" + strLength);
    EXPECT_EQ(CRNorHip2Policy(&doc).GetExtraCode(pHipTruss, *doc.pGetTrussAr()), CString("1"));
    EXPECT_EQ(CRStandardPolicy(&doc).GetExtraCode(pHipTruss, *doc.pGetTrussAr()), CString("0"));
    EXPECT_EQ(CRNorHip2Policy(&doc).nGetStepCount(pHipTruss), 3);
}

// Two storeys: a roof of the floor above (layer 1) lies higher over the top
// hip truss only (layer 0). While roof planes of other layers are kept
// apart (setting 161 at 0) the top truss's hip surface is still its own end
// surface and its set holds the three hips; counted, the roof above holds it
// alone.
TEST_F(HipEndMethods, AHipsSurfaceAndSetAreThoseOfItsStorey)
{
    CRTruss* pTop = pHip(0, false);
    pHip(1000, true);
    pHip(2000, true);
    CRRoofPlane above;
    pAddTestSurface(doc, &above, {{5000, 500, 9000}, {-1000, 500, 9000}, {-1000, -500, 10000}, {5000, -500, 10000}}, 45.0);
    above.vSetLayer(1);
    doc.pGetRoofPlaneAr()->Add(&above);
    const struct
    {
        const char* pszName;
        int nPlanesTogether;
        CRRoofSurface* pSurface;
        INT_PTR nSet;
    } aCases[] = {
        {"planes apart", 0, pEnd, 3},
        {"planes together", 1, above.pGetSurface(0), 1},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        doc.pGetCommon()->vSetInt(161, c.nPlanesTogether);
        EXPECT_EQ(pGetHipSurface(&doc, pTop), c.pSurface);
        CRTrussAr aSet;
        vCollectHipSet(&doc, *doc.pGetTrussAr(), pTop, aSet);
        EXPECT_EQ(aSet.GetSize(), c.nSet);
    }
    doc.pGetRoofPlaneAr()->RemoveAt(doc.pGetRoofPlaneAr()->GetSize() - 1);
}
// Two storeys: a roof of the floor above (layer 1), pitched 60, has an edge
// right over a hip corner of the floor below (layer 0) that runs along its
// own roof's edge, and another over a second hip corner along no edge of its
// own roof. While roof planes of other layers are kept apart (setting 161
// at 0) only the corner's own roof gives the along-the-edge code and pitch.
TEST_F(HipEndMethods, AHipCornerAlongARoofEdgeTakesItsPitchFromTheRoofOfItsStorey)
{
    CRTruss* pCorner = pTruss(CGPoint(-1000, -1000), CGPoint(5000, -1000), 0, 5);
    CRTruss* pUnderAbove = pTruss(CGPoint(-1000, -6000), CGPoint(5000, -6000), 0, 5);
    CRRoofPlane above;
    pAddTestSurface(doc, &above, {{5000, -1000, 9000}, {-1000, -1000, 9000}, {-1000, -6000, 12000}, {5000, -6000, 12000}},
                    60.0);
    above.vSetLayer(1);
    doc.pGetRoofPlaneAr()->Add(&above);
    doc.pGetCommon()->vSetInt(25, 1);
    CRStandardPolicy standard(&doc);
    const struct
    {
        const char* pszName;
        int nPlanesTogether;
        const char* pszCorner;
        bool bUnderAboveAlongAnEdge;
    } aCases[] = {
        {"planes apart", 0, "4;45", false},
        {"planes together", 1, "4;60", true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        doc.pGetCommon()->vSetInt(161, c.nPlanesTogether);
        EXPECT_EQ(standard.GetTrussCode(pCorner), CString(c.pszCorner));
        EXPECT_EQ(standard.GetTrussCode(pUnderAbove).Left(2) == "4;", c.bUnderAboveAlongAnEdge)
            << (LPCTSTR)standard.GetTrussCode(pUnderAbove);
    }
    doc.pGetRoofPlaneAr()->RemoveAt(doc.pGetRoofPlaneAr()->GetSize() - 1);
}
} // namespace
