/*
 * Runs wall commands through the script reader and checks the walls in the target array, the
 * project's wall types and its common settings. StartWall and EndWall make one wall between them,
 * which takes its type, reference side and heights from what was set before, or from the project
 * where nothing was. Walls already in the project matter too, since they keep their types from
 * being deleted. The program's hooks are installed for each test once the base class has opened
 * the window.
 */
#include "app/KapAppHooks.h"
#include "script/tests/ScriptTestSupport.h"

#include "project/RCommon.h"
#include "walls/RWall.h"
#include "walls/RWallImport.h"
#include "walls/RWallType.h"

#include <gtest/gtest.h>

class ScriptWallsTest : public ScriptTestBase
{
protected:
    void SetUp() override
    {
        ScriptTestBase::SetUp();
        // The program's links, as its start-up makes them.
        vInstallProgramHooks();
    }
    CRWallTypeAr* pTypes() { return m_pDoc->pGetWallTypeAr(); }
};

TEST_F(ScriptWallsTest, ShortWallsAreDroppedAndHeightsRead)
{
    // A wall of length 0.5 is dropped and one of length 1 is kept. The second StartWall gives one
    // height only, which is not enough: the lower level comes from common value 3 and the upper
    // from 2, not from the 100.
    vRun("StartWall 0,0\nEndWall 0.5,0\nStartWall 0,0,100\nEndWall 1,0\n");
    ASSERT_EQ(nCount<CRWall>(), 1);
    const CRCommon* pCommon = m_pDoc->pGetCommon();
    CRWall* pWall = pNth<CRWall>(0);
    EXPECT_DOUBLE_EQ(pWall->dGetRawZ(0, CRWall::LEVEL_LOWER), pCommon->dGetReal(3));
    EXPECT_DOUBLE_EQ(pWall->dGetRawZ(0, CRWall::LEVEL_UPPER), pCommon->dGetReal(2));

    // A run adds to the target, so without this pNth would find the wall of the first run.
    vDeleteTarget();
    // StartWall gives the lower and upper level at the start, EndWallEx those at the end. Its
    // other values are, in order, supporting, height from roof, tolerance, open and truss cutting.
    vRun("StartWall 0,0,100,2500\nEndWallEx 4000,0,200,2600,0,1,35,1,1\n");
    pWall = pNth<CRWall>(0);
    ASSERT_NE(pWall, nullptr);
    EXPECT_DOUBLE_EQ(pWall->dGetRawZ(0, CRWall::LEVEL_LOWER), 100.0);
    EXPECT_DOUBLE_EQ(pWall->dGetRawZ(0, CRWall::LEVEL_UPPER), 2500.0);
    EXPECT_DOUBLE_EQ(pWall->dGetRawZ(1, CRWall::LEVEL_UPPER), 2600.0);
    EXPECT_FALSE(pWall->bIsSupporting());
    EXPECT_EQ(pWall->nHeightFromRoof, 1);
    EXPECT_DOUBLE_EQ(pWall->dTolerance, 35.0);
    EXPECT_EQ(pWall->bOpen, 1);
    EXPECT_EQ(pWall->bCutTruss, 1);
}

TEST_F(ScriptWallsTest, DefaultsActBeforeTheFirstWallOnly)
{
    CRCommon* pCommon = m_pDoc->pGetCommon();
    // Set to 1 beforehand to show that neither SetWallDir line changes it.
    pCommon->vSetInt(2, 1);
    vRun("SetWallHeight 2400.7,2700.9\nSetWallCavityZdif 12\nSetWallRef 5\nSetWallDir 3\nStartWall 0,0\n"
         "EndWall 3000,0\nSetWallDir 2\nSetWallRef 3\nSetWallHeight 1,2\nSetWallCavityZdif 50\nStartWall 3000,0\n"
         "EndWall 3000,3000\n");
    // The heights and the cavity value given after the first wall are ignored. 2400.7 and 2700.9
    // are cut, not rounded.
    EXPECT_DOUBLE_EQ(pCommon->dGetReal(3), 2400.0);
    EXPECT_DOUBLE_EQ(pCommon->dGetReal(2), 2700.0);
    EXPECT_DOUBLE_EQ(pCommon->dGetReal(31), 12.0);
    EXPECT_EQ(pCommon->nGetInt(2), 1);
    // The reference side is the exception: the SetWallRef after the first wall still counts, and
    // the second wall gets it.
    EXPECT_EQ(pCommon->nGetInt(1), 3);
    ASSERT_EQ(nCount<CRWall>(), 2);
    EXPECT_EQ(pNth<CRWall>(1)->nRef, 3);
    EXPECT_EQ(pNth<CRWall>(1)->nDir, 1);
    // The two walls meet end to start.
    EXPECT_TRUE(pNth<CRWall>(0)->bIsLinked(1));
    EXPECT_EQ(pNth<CRWall>(0)->pGetLink(1), pNth<CRWall>(1));
}

TEST_F(ScriptWallsTest, WallImportGivesReferenceSideThreeAndDirectionOne)
{
    CRCommon* pCommon = m_pDoc->pGetCommon();
    const short nRef = pCommon->nGetInt(1);
    vSetWallImportRunning(true);
    vRun("SetWallRef 4\nStartWall 0,0\nEndWall 3000,0\n");
    // The switch outlives the run and is turned off before the checks, because a failing ASSERT
    // leaves the test at once and would leave it on for later tests.
    vSetWallImportRunning(false);
    EXPECT_EQ(pCommon->nGetInt(1), nRef);
    ASSERT_EQ(nCount<CRWall>(), 1);
    EXPECT_EQ(pNth<CRWall>(0)->nRef, 3);
    EXPECT_EQ(pNth<CRWall>(0)->nDir, 1);
}

TEST_F(ScriptWallsTest, WallTypes)
{
    ASSERT_NE(pTypes(), nullptr);
    const INT_PTR nBefore = pTypes()->GetSize();
    // Four types are added: Brick with and without quotes is one name, brick in small letters is
    // another, and the line with ab adds none.
    vRun("NewWallType 300,100,20,\"Brick\"\nNewWallType 300,100,20,Brick\nNewWallType 300,100,20,brick\n"
         "NewWallType 1,1,1,ab\nNewWallTypeEx 1,250,100,10,\"Two\",1,30,90,1\nNewWallTypeEx 2,250,100,10,\"One\",0,30,90,1\n"
         "SetWallType \"Two\"\nStartWall 0,0\nEndWall 2000,0\n");
    ASSERT_EQ(pTypes()->GetSize(), nBefore + 4);
    CRWallType* pBrick = pTypes()->pFind("Brick");
    ASSERT_NE(pBrick, nullptr);
    EXPECT_DOUBLE_EQ(pBrick->m_dWidth, 300.0);
    ASSERT_EQ(pBrick->m_arLayers.GetSize(), 2);
    // The last number before the name is the first layer: 20, then 100.
    EXPECT_DOUBLE_EQ(pBrick->m_arLayers[0], 20.0);
    EXPECT_DOUBLE_EQ(pBrick->m_arLayers[1], 100.0);
    EXPECT_NE(pTypes()->pFind("brick"), nullptr);
    CRWallType* pTwo = pTypes()->pFind("Two");
    ASSERT_NE(pTwo, nullptr);
    EXPECT_EQ(pTwo->m_nKind, 1);
    // The number after the name switches the values behind it on. Two has a 1 there and gets the
    // layers 30 and 90 and the support flag; One has a 0, keeps two layers and the support flag of
    // a new type.
    ASSERT_EQ(pTwo->m_arLayers.GetSize(), 4);
    EXPECT_DOUBLE_EQ(pTwo->m_arLayers[2], 30.0);
    EXPECT_DOUBLE_EQ(pTwo->m_arLayers[3], 90.0);
    EXPECT_TRUE(pTwo->m_bSupport);
    CRWallType* pOne = pTypes()->pFind("One");
    ASSERT_EQ(pOne->m_arLayers.GetSize(), 2);
    EXPECT_EQ(pOne->m_bSupport, CRWallType().m_bSupport);
    EXPECT_EQ(m_pDoc->pGetCurrentWallType(), pTwo);
    EXPECT_EQ(pNth<CRWall>(0)->pGetType(), pTwo);
}

TEST_F(ScriptWallsTest, ChimneyWalls)
{
    vRun("Chimney 0,0,3000,1000,500,2000,0\nChimney 5000,0,0,600,600,1000,90\nEndWall 0,700\n");
    ASSERT_EQ(nCount<CRWall>(), 8);
    CRWallType* pType = pTypes()->pFind("Skorsten");
    ASSERT_NE(pType, nullptr);
    EXPECT_DOUBLE_EQ(pType->m_dWidth, 100.0);
    // The corners run round from the given point: along the width of 1000, then up the depth of
    // 500. The base is at 3000 and the height 2000, so the walls end at 5000.
    const double adX[4] = {0, 1000, 1000, 0};
    const double adY[4] = {0, 0, 500, 500};
    for (int i = 0; i < 4; ++i)
    {
        CRWall* pWall = pNth<CRWall>(i);
        EXPECT_NEAR(pWall->PntStart.x, adX[i], 1e-9);
        EXPECT_NEAR(pWall->PntStart.y, adY[i], 1e-9);
        EXPECT_EQ(pWall->nRef, 4);
        EXPECT_EQ(pWall->pGetType(), pType);
        EXPECT_DOUBLE_EQ(pWall->dGetRawZ(1, CRWall::LEVEL_LOWER), 3000.0);
        EXPECT_DOUBLE_EQ(pWall->dGetRawZ(1, CRWall::LEVEL_UPPER), 5000.0);
    }
    // Counted by name, since pFind would not show a duplicate. The second chimney has to use the
    // first one's type.
    int nSkorsten = 0;
    for (INT_PTR i = 0; i < pTypes()->GetSize(); ++i)
        nSkorsten += pTypes()->GetAt(i)->m_strName == "Skorsten" ? 1 : 0;
    EXPECT_EQ(nSkorsten, 1);
    // EndWall moved the end of the second chimney's fourth wall.
    EXPECT_NEAR(pNth<CRWall>(7)->PntEnd.y, 700.0, 1e-9);
}

TEST_F(ScriptWallsTest, DeleteAllWallTypesKeepsUsedTypes)
{
    vRun("NewWallType 300,100,20,\"Used\"\nNewWallType 300,100,20,\"Spare\"\n");
    CRWallType* pUsed = pTypes()->pFind("Used");
    ASSERT_NE(pUsed, nullptr);
    auto* pWall = new CRWall;
    pWall->vSetDefaults();
    pWall->vSetType(pUsed);
    pWall->vSetPnt(1, CGPoint(1000, 0));
    // This wall belongs to the project and not to the script, and it alone keeps Used in the list.
    // Spare has no wall and goes.
    m_pDoc->pGetWallAr()->Add(pWall);
    vRun("DeleteAllWallTypes\n");
    EXPECT_EQ(pTypes()->pFind("Used"), pUsed);
    EXPECT_EQ(pTypes()->pFind("Spare"), nullptr);
}

TEST_F(ScriptWallsTest, ChimneysAndWallsThatMeetInARingAreJoinedWithoutEnd)
{
    // Found by fuzzing: joining these walls used to walk their ring forever.
    vRun("Chimney 5000,,,60,1,,0\nChimney 5040,,,,,,)\nEndWall 3000,0\nStartWall ,0\nEndWall 3000,C");
    SUCCEED();
}
