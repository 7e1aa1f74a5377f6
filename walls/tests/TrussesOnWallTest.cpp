// What a wall change does to the trusses on the wall: another construction
// under them sends the trusses resting on the wall back to the design, and a
// truss-cutting wall extended across trusses splits them and marks the new
// pieces.
#include "walls/tests/RWallTestSupport.h"

#include "app/RUndoManager.h"
#include "core/RObAr.h"
#include "project/RCommon.h"
#include "trussdata/TrussType.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

#include <memory>

namespace {

class TrussesOnWall : public WallDocTest
{
protected:
    void SetUp() override
    {
        WallDocTest::SetUp();
        m_doc.pGetUndoManager()->m_bEnabled = 0;
    }
    void TearDown() override
    {
        CRTrussAr& aTrusses = *m_doc.pGetTrussAr();
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
            delete aTrusses.GetAt(i);
        aTrusses.RemoveAll();
        WallDocTest::TearDown();
    }
    CRTruss* pAddTruss(const CGPoint& a, const CGPoint& b, const char* pszMark)
    {
        auto* pTruss = new CRTruss(&m_doc, nGetFlatTypeIndex(0, 0));
        pTruss->vSetPnt(0, a);
        pTruss->vSetPnt(1, b);
        pTruss->m_dWidth = 45.0;
        pTruss->m_nPlies = 1;
        pTruss->m_nRefLine = 1;
        pTruss->m_dEndHeight[0] = pTruss->m_dEndHeight[1] = 2400.0;
        pTruss->m_strMark = pszMark;
        // Designed: a truss that was never designed has nothing to lose.
        pTruss->m_nDesignState = 2;
        m_doc.pGetTrussAr()->Add(pTruss);
        return pTruss;
    }
    CRWallType* pTypeLike(const CRWallType* pType, short nConstruction)
    {
        CRWallType* pCopy = CRWallType::pDuplicate(pType);
        pCopy->m_nConstruction = nConstruction;
        m_doc.pGetWallTypeAr()->Add(pCopy);
        return pCopy;
    }
};

TEST_F(TrussesOnWall, AnotherConstructionUnderAWallSendsOnlyTheTrussesRestingOnItBackToDesign)
{
    CRWall* pFront = pAddWall(0, 0, 10000, 0);
    CRWall* pBack = pAddWall(10000, 6000, 0, 6000);
    CRTruss* pSpanning = pAddTruss(CGPoint(2000, -300), CGPoint(2000, 6300), "T1");
    CRTruss* pOnBackOnly = pAddTruss(CGPoint(6000, 3000), CGPoint(6000, 6300), "T2");
    CRTruss* pAway = pAddTruss(CGPoint(20000, -300), CGPoint(20000, 6300), "T3");

    CObArray aBearing;
    pSpanning->vGetBearingWalls(&m_doc, *m_doc.pGetWallAr(), aBearing);
    ASSERT_EQ(aBearing.GetSize(), 2);
    EXPECT_GE(iFindInArray(aBearing, pFront), 0);
    EXPECT_GE(iFindInArray(aBearing, pBack), 0);

    pFront->vSetType(pTypeLike(pFront->pGetType(), pFront->pGetType()->m_nConstruction));
    EXPECT_EQ(pSpanning->m_nDesignState, 2) << "the same construction changes nothing";

    pFront->vSetType(pTypeLike(pFront->pGetType(), short(pFront->pGetType()->m_nConstruction + 1)));
    EXPECT_EQ(pSpanning->m_nDesignState, 1);
    EXPECT_EQ(pOnBackOnly->m_nDesignState, 2);
    EXPECT_EQ(pAway->m_nDesignState, 2);
}

// Another construction under a wall of the floor below (layer 1) leaves an
// upstairs truss (layer 2) over it in plan designed while storeys are kept
// apart (164 = 0); taking every storey it goes back to the design.
TEST_F(TrussesOnWall, OnlyTrussesOfTheWallsStoreyGoBackToDesign)
{
    CRWall* pFront = pAddWall(0, 0, 10000, 0);
    pAddWall(10000, 6000, 0, 6000);
    for (INT_PTR i = 0; i < m_doc.pGetWallAr()->GetSize(); ++i)
        static_cast<CRWall*>(m_doc.pGetWallAr()->GetAt(i))->vSetLayer(1);
    CRTruss* pUpstairs = pAddTruss(CGPoint(2000, -300), CGPoint(2000, 6300), "T1");
    pUpstairs->vSetLayer(2);
    struct Case
    {
        short nAllStoreys;
        int nDesignState;
    };
    short nConstruction = pFront->pGetType()->m_nConstruction;
    for (const Case& c : {Case{0, 2}, Case{1, 1}})
    {
        SCOPED_TRACE(c.nAllStoreys);
        m_doc.pGetCommon()->vSetInt(164, c.nAllStoreys);
        pUpstairs->m_nDesignState = 2;
        pFront->vSetType(pTypeLike(pFront->pGetType(), ++nConstruction));
        EXPECT_EQ(pUpstairs->m_nDesignState, c.nDesignState);
    }
}

TEST_F(TrussesOnWall, ExtendingATrussCuttingWallSplitsTheTrussesItCrossesAndMarksThePieces)
{
    pAddWall(0, 0, 10000, 0);
    CRWall* pCutting = pAddWall(5000, 4000, 5000, 400);
    pCutting->bCutTruss = 1;
    CRTruss* pCrossed = pAddTruss(CGPoint(2000, 2000), CGPoint(8000, 2000), "T1");
    CRTruss* pBeside = pAddTruss(CGPoint(6000, 5000), CGPoint(9000, 5000), "T2");

    pCutting->vExtendToWall();

    ASSERT_EQ(m_doc.pGetTrussAr()->GetSize(), 3);
    CRTruss* pPiece = m_doc.pGetTrussAr()->pGetTruss(2);
    EXPECT_NEAR(pCrossed->pGetPnt(0)->x, 2000, 1e-6);
    EXPECT_LT(pCrossed->pGetPnt(1)->x, 5000 + 300);
    EXPECT_GT(pPiece->pGetPnt(1)->x, 5000 - 300);
    EXPECT_EQ(pCrossed->m_strMark, "T1");
    EXPECT_FALSE(pPiece->m_strMark.IsEmpty());
    EXPECT_NE(pPiece->m_strMark, "T1");
    EXPECT_EQ(pBeside->m_strMark, "T2");
}

} // namespace
