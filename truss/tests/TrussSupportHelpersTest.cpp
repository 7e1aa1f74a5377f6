// Where other members bear on a truss's design line.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "loads/RTrussAuxData.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

#include <memory>
#include <vector>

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

// What rests on a girder from its reference side: its linked members with a
// design (loose timber apart), the members cut against it, and the hip monos
// crossing it whose start lies on that side within their hip rafter of it;
// each once, in that order.
TEST(TrussSupportHelpers, CarriedTrussesComeFromLinksCutEndsAndNearHipMonos)
{
    CKapDoc doc;
    vSetForcedDoc(&doc);
    doc.eDesignCode = 15; // end cuts belong to the codes that know them
    std::vector<std::unique_ptr<CRTruss>> owned;
    CRTrussAr all;
    auto pAdd = [&](short nFamily, short nVariant, CGPoint a, CGPoint b, short nDesignState) {
        owned.push_back(std::make_unique<CRTruss>());
        CRTruss* p = owned.back().get();
        p->m_Type = CRTrussType(nFamily, nVariant);
        p->m_Pnt[0] = a;
        p->m_Pnt[1] = b;
        p->m_nDesignState = nDesignState;
        all.Add(p);
        return p;
    };
    CRTruss* pGirder = pAdd(0, 0, CGPoint(0, 0), CGPoint(6000, 0), 1);
    pGirder->m_nRefLine = 0;
    CRTruss* pLinked = pAdd(0, 0, CGPoint(1000, 0), CGPoint(1000, 3000), 1);
    CRTruss* pUndesigned = pAdd(0, 0, CGPoint(2000, 0), CGPoint(2000, 3000), 0);
    CRTruss* pLoose = pAdd(5, 0, CGPoint(3000, 0), CGPoint(3000, 3000), 1);
    CRTruss* pOtherSide = pAdd(0, 0, CGPoint(4000, 0), CGPoint(4000, -3000), 1);
    for (CRTruss* p : {pLinked, pUndesigned, pLoose, pOtherSide, pLinked})
        pGirder->m_aLinkedTrusses.Add(p);
    CRTruss* pCut = pAdd(0, 0, CGPoint(5000, 3000), CGPoint(5000, 0), 1);
    pCut->m_bAllowCutOff = 1;
    pCut->vSetEndCutFlag(1, 1);
    pCut->pGetAuxData()->m_pCutPartner.vSet(1, pGirder);
    CRTruss* pNearHip = pAdd(0, 3, CGPoint(5500, 100), CGPoint(5500, -2000), 1);
    pAdd(0, 3, CGPoint(500, -100), CGPoint(500, 2000), 1); // starts on the other side

    CObArray aOut, aLoose;
    pGirder->vGetCarriedTrusses(&all, &aOut, &aLoose);
    ASSERT_EQ(aOut.GetSize(), 3);
    EXPECT_EQ(aOut[0], pLinked);
    EXPECT_EQ(aOut[1], pCut);
    EXPECT_EQ(aOut[2], pNearHip);
    ASSERT_EQ(aLoose.GetSize(), 1);
    EXPECT_EQ(aLoose[0], pLoose);

    CObArray aCut;
    EXPECT_EQ(pGirder->vAddEndCutPartners(&all, &aCut), all.GetSize());
    ASSERT_EQ(aCut.GetSize(), 1);
    EXPECT_EQ(aCut[0], pCut);
    // On a member that reads no cut ends the cut is not there.
    doc.eDesignCode = 0;
    aCut.RemoveAll();
    pGirder->vAddEndCutPartners(&all, &aCut);
    EXPECT_EQ(aCut.GetSize(), 0);
    all.RemoveAll();
    vSetForcedDoc(nullptr);
}
