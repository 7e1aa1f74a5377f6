// The master truss of a hip-end truss or an intermediate joist, and the
// nearest truss of a type along a ray.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/GPoint.h"
#include "designlink/MasterTrusses.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/TrussType.h"

namespace
{
class MasterTrusses : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        m_doc.SetPathName("D:\\jobs\\master\\master.kqp", FALSE);
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    CRTruss* pAdd(short nFamily, short nVariant, CGPoint a, CGPoint b, bool bDesigned = true, bool bDormer = false)
    {
        auto* p = new CRTruss(&m_doc, nGetFlatTypeIndex(nFamily, nVariant));
        p->m_Pnt[0] = a;
        p->m_Pnt[1] = b;
        p->m_nDesignState = bDesigned ? 1 : 0;
        p->m_nDormer = bDormer ? 1 : 0;
        m_doc.pGetTrussAr()->Add(p);
        return p;
    }
    CKapDoc m_doc;
};
} // namespace

TEST_F(MasterTrusses, AParallelDormerTrussRunningTheLinesWayWinsWithinOne)
{
    const CGLine line(CGPoint(0, 0), CGPoint(6000, 0));
    CRTruss* pNear = pAdd(0, 0, CGPoint(6000, 2.0), CGPoint(0, 2.0), true, true);
    CRTruss* pSame = pAdd(0, 0, CGPoint(0, 2.5), CGPoint(6000, 2.5), true, true);
    EXPECT_EQ(pFindParallelMaster(*m_doc.pGetTrussAr(), line, true), pSame);
    pSame->m_Pnt[0].y = pSame->m_Pnt[1].y = 3.5;
    EXPECT_EQ(pFindParallelMaster(*m_doc.pGetTrussAr(), line, true), pNear);
    pNear->m_nDesignState = 0;
    EXPECT_EQ(pFindParallelMaster(*m_doc.pGetTrussAr(), line, true), pSame) << "only trusses with a design file";

    CRTruss* pJoist = pAdd(2, 2, CGPoint(0, 0), CGPoint(6000, 0));
    EXPECT_EQ(pFindMasterTruss(&m_doc, pJoist), pSame);
}

TEST_F(MasterTrusses, AHipEndTrussTakesTheNearestFreeMainTruss)
{
    CRTruss* pLinked = pAdd(0, 0, CGPoint(0, 1000), CGPoint(8000, 1000));
    CRTruss* pFree = pAdd(0, 0, CGPoint(0, 3000), CGPoint(8000, 3000));
    pAdd(0, 0, CGPoint(0, 500), CGPoint(8000, 500), false); // no design file
    pLinked->vSetEndLink(0, pFree, 1);
    pLinked->vSetEndState(0, 1);
    CRTruss* pHip = pAdd(0, 4, CGPoint(1000, 0), CGPoint(7000, 0));
    EXPECT_EQ(pFindMasterTruss(&m_doc, pHip), pFree) << "free candidates are searched first";
    pFree->m_bHasReturn = 1;
    EXPECT_EQ(pFindMasterTruss(&m_doc, pHip), pLinked) << "return spans are passed over while others remain";
}

TEST_F(MasterTrusses, RaysCountOnlyTheirTypeAndWhatLiesAhead)
{
    const int nMain = nGetFlatTypeIndex(0, 0);
    pAdd(0, 1, CGPoint(-1000, 500), CGPoint(1000, 500));
    CRTruss* pMain = pAdd(0, 0, CGPoint(-1000, 2000), CGPoint(1000, 2000));
    CRTruss* pBehind = pAdd(0, 0, CGPoint(-1000, -3000), CGPoint(1000, -3000));
    EXPECT_EQ(pFindTrussOnRay(*m_doc.pGetTrussAr(), nMain, CGPoint(0, 0), 90.0), pMain) << "the hip is nearer";
    EXPECT_EQ(pFindTrussAhead(nMain, CGPoint(0, 0), 90.0), pMain);
    EXPECT_EQ(pFindTrussAhead(nMain, CGPoint(0, 0), 270.0), pBehind);
    pMain->m_Pnt[0].y = pMain->m_Pnt[1].y = -2000;
    pBehind->m_Pnt[0].y = pBehind->m_Pnt[1].y = -300;
    EXPECT_EQ(pFindTrussOnRay(*m_doc.pGetTrussAr(), nMain, CGPoint(0, 0), 90.0), pBehind)
        << "the line of the ray counts both ways";
    EXPECT_EQ(pFindTrussAhead(nMain, CGPoint(0, 0), 90.0), nullptr);
}

TEST_F(MasterTrusses, HipChamferModeAndSideCodes)
{
    CRTruss* pDiagonal = pAdd(0, 2, CGPoint(0, 0), CGPoint(100, 100));
    CRTruss* pHip = pAdd(0, 1, CGPoint(0, 0), CGPoint(100, 0));
    m_doc.pGetCommon()->vSetInt(31, 1);
    EXPECT_EQ(nGetHipChamferMode(&m_doc, pDiagonal), 1);
    m_doc.pGetCommon()->vSetInt(31, 3);
    EXPECT_EQ(nGetHipChamferMode(&m_doc, pDiagonal), 2);
    EXPECT_EQ(nGetHipChamferMode(&m_doc, pHip), 3);
    const CGLine line(CGPoint(0, 0), CGPoint(100, 0));
    EXPECT_EQ(nSideCode(line, CGPoint(50, 10)), 2);
    EXPECT_EQ(nSideCodeRight(line, CGPoint(50, 10)), 0);
    EXPECT_EQ(nSideCode(line, CGPoint(50, -10)), 0);
}
