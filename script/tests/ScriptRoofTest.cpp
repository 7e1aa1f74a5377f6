// Roofs and framed members of the design script: manual roofs take their
// pitch from the third point and are turned and rotated onto their eave,
// the roof type reaches every surface, combined roofs get a surface on each
// sloped edge and their height at the given point, and layout blocks place
// members that get free marks.
#include "script/tests/ScriptTestSupport.h"

#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinProfile.h"

#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "truss/Truss.h"
#include "trussdata/RBasicTruss.h"
#include "trussdata/RDimensions.h"
#include "trussdata/RFormats.h"
#include "views/RMsgBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

class ScriptRoofTest : public ScriptTestBase
{
protected:
    CRRoofSurface* pSurface(int nPlane, int nSurface)
    {
        CRRoofPlane* pPlane = pNth<CRRoofPlane>(nPlane);
        return pPlane != nullptr ? pPlane->pGetSurface(nSurface) : nullptr;
    }
};

TEST_F(ScriptRoofTest, AManualRoofTakesItsPitchFromTheThirdPointInEitherTurn)
{
    const char* const apszRoofs[] = {
        "StartManRoof 0,0,0\nNextManPnt 10000,0,0\nNextManPnt 10000,5000,2500\nNextManPnt 0,5000,2500\nEndManRoof\n",
        // Clockwise, and the ridge given first: reversed and rotated onto the eave.
        "StartManRoof 0,5000,2500\nNextManPnt 10000,5000,2500\nNextManPnt 10000,0,0\nNextManPnt 0,0,0\nEndManRoof\n",
    };
    for (const char* pszRoof : apszRoofs)
    {
        SCOPED_TRACE(pszRoof);
        vDeleteTarget();
        vRun(pszRoof);
        ASSERT_EQ(nCount<CRRoofPlane>(), 1);
        CRRoofSurface* p = pSurface(0, 0);
        ASSERT_NE(p, nullptr);
        EXPECT_NEAR(p->m_dPlaneAngle, std::atan2(2500.0, 5000.0) * 180.0 / 3.14159265358979, 0.01);
        EXPECT_NEAR(p->dGetBaseHeight(0), 0.0, 1e-9);
        EXPECT_NEAR(p->dGetBaseHeight(1), 0.0, 1e-9);
    }
}

TEST_F(ScriptRoofTest, TheRoofTypeReachesEverySurfaceAndTypeTwoIsVirtual)
{
    struct SCase
    {
        int nType;
        short nKind;
        bool bVirtual;
    } aCases[] = {{1, 1, false}, {2, 0, true}, {3, 0, false}, {-1, 0, false}};
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(c.nType);
        vDeleteTarget();
        vRun("SetRoofType " + std::to_string(c.nType)
             + "\nStartCombinedRoof 0,0\nNextCombinedPnt 8000,0,30\nNextCombinedPnt 8000,6000,90\n"
               "NextCombinedPnt 0,6000,30\nNextCombinedPnt 0,0,90\nEndCombinedRoofZ 4000,0,0\n");
        ASSERT_EQ(nCount<CRRoofPlane>(), 1);
        CRRoofPlane* pPlane = pNth<CRRoofPlane>(0);
        ASSERT_EQ(pPlane->nGetSurfaceCount(), 2) << "the two eaves slope, the gables do not";
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_EQ(pPlane->pGetSurface(i)->nGetSurfaceKind(), c.nKind);
            EXPECT_EQ(pPlane->pGetSurface(i)->bIsVirtual(), c.bVirtual);
        }
    }
}

TEST_F(ScriptRoofTest, ACombinedRoofNeedsAClosedOutlineAndABuilder)
{
    // Open outline, end without a start, start without items.
    vRun("StartCombinedRoof 0,0\nNextCombinedPnt 8000,0,30\nNextCombinedPnt 8000,6000,30\nEndCombinedRoofZ 1,1,0\n"
         "EndCombinedRoofZ 1,1,0\nStartCombinedRoof 5\nNextCombinedPnt 1,1,30\nEndCombinedRoofCant 1,1,0\n");
    EXPECT_EQ(nCount<CRRoofPlane>(), 0);
}

TEST_F(ScriptRoofTest, AManualRoofInACatchBlockIsSkippedOnceARoofComplexWasAccepted)
{
    const std::string strCatch = "StartCatchManRoof\nStartManRoof 0,0,0\nNextManPnt 10000,0,0\n"
                                 "NextManPnt 10000,5000,2500\nNextManPnt 0,5000,2500\nEndManRoof\nEndCatchManRoof\n";
    vRun(strCatch);
    EXPECT_EQ(nCount<CRRoofPlane>(), 1) << "nothing was caught: the catch block's roof is made";

    vDeleteTarget();
    vRun("StartRoofComplex\nAddRoofToComplex 0,0,0,8000,0,0,30\nAddRoofToComplex 8000,0,0,8000,6000,0,90\n"
         "AddRoofToComplex 8000,6000,0,0,6000,0,30\nAddRoofToComplex 0,6000,0,0,0,0,90\nEndRoofComplex\n"
         + strCatch);
    ASSERT_EQ(nCount<CRRoofPlane>(), 1) << "the complex alone";
    EXPECT_EQ(pNth<CRRoofPlane>(0)->nGetSurfaceCount(), 2);
}

// A round roof as an import tool writes one: the eaves of a regular polygon
// of radius 100 m to the thousandth, each at 30 degrees, all surfaces meeting
// in one top. From 149 eaves on, the tips meeting there once made the roof
// look as if its surfaces overlapped, and the import dropped it.
TEST_F(ScriptRoofTest, ARoofComplexOfManyEavesRoundOneTopIsKept)
{
    for (int nEaves : {148, 149, 163, 250})
    {
        SCOPED_TRACE(nEaves);
        vDeleteTarget();
        std::string strScript = "StartRoofComplex\n";
        const auto ptCorner = [&](int i) {
            const double a = 2.0 * M_PI * (i % nEaves) / nEaves;
            return CGPoint(100000.0 * std::cos(a), 100000.0 * std::sin(a));
        };
        for (int i = 0; i < nEaves; ++i)
        {
            CString strLine;
            strLine.Format("AddRoofToComplex %.3f,%.3f,0,%.3f,%.3f,0,30\n", ptCorner(i).x, ptCorner(i).y,
                           ptCorner(i + 1).x, ptCorner(i + 1).y);
            strScript += (LPCTSTR)strLine;
        }
        vRun(strScript + "EndRoofComplex\n");
        ASSERT_EQ(nCount<CRRoofPlane>(), 1);
        EXPECT_EQ(pNth<CRRoofPlane>(0)->nGetSurfaceCount(), nEaves);
    }
}

TEST_F(ScriptRoofTest, LayoutBlocksPlaceMembersWithFreeMarks)
{
    vRun("TrussLayoutStart\nPosleft := 1000 , 200\nPosRight:=1000,6200\nMainType:=0\nSubType:=0\nPly:=2\n"
         "TrussLayoutEnd\nTrussLayoutStart\nMainType:=0\nSubType:=0\nTrussLayoutEnd\n"
         "TrussLayoutStart\nPosLeft:=0,0\nTrussLayoutEnd\nTrussLayoutStart\nMainType:=0\nSubType:=0\n");
    ASSERT_EQ(nCount<CRTruss>(), 2) << "one block lacks its type, the last its end word";
    CRTruss* pFirst = pNth<CRTruss>(0);
    EXPECT_DOUBLE_EQ(pFirst->m_Pnt[0].x, 1000.0);
    EXPECT_DOUBLE_EQ(pFirst->m_Pnt[0].y, 200.0);
    EXPECT_DOUBLE_EQ(pFirst->m_Pnt[1].y, 6200.0);
    EXPECT_EQ(pFirst->m_nPlies, 2);
    CRTruss* pSecond = pNth<CRTruss>(1);
    EXPECT_EQ(pSecond->m_nPlies, 1);
    EXPECT_EQ(pSecond->m_nRefLine, 1);
    EXPECT_FALSE(pFirst->m_strMark.IsEmpty());
    EXPECT_NE(pFirst->m_strMark, pSecond->m_strMark);
}

TEST_F(ScriptRoofTest, ParameterBlocksMakeListOnlyTrussesFromWhatTheDesignProgramNeeds)
{
    struct SCase
    {
        const char* pszName;
        std::string strScript;
        int nTrusses;
        std::function<void(CRBasicTruss&)> check;
    };
    const std::string strBase = "TrussStart\nQty:=2\nType:=0\nSpan:=8000\n";
    const SCase aCases[] = {
        {"Plain", strBase + "Pitch:=22\nTrussEnd\n", 1,
         [](CRBasicTruss& t) {
             EXPECT_EQ(t.m_nQuantity, 2);
             EXPECT_DOUBLE_EQ(t.m_dSysSpan, 8000.0);
             EXPECT_DOUBLE_EQ(t.m_dSysPitchL, 22.0);
             EXPECT_DOUBLE_EQ(t.m_dSysPitchR, 22.0);
             EXPECT_EQ(t.m_Type.m_nFamily, 0);
             EXPECT_FALSE(t.m_strMark.IsEmpty());
         }},
        {"TwoPitches", strBase + "Pitch:=22,35\nTrussEnd\n", 1,
         [](CRBasicTruss& t) { EXPECT_DOUBLE_EQ(t.m_dSysPitchR, 35.0); }},
        {"NoPitch", strBase + "Pitch:=0\nTrussEnd\n", 0, nullptr},
        {"NoType", "TrussStart\nQty:=2\nPitch:=22\nTrussEnd\n", 0, nullptr},
        {"NoQuantity", "TrussStart\nType:=0\nPitch:=22\nTrussEnd\n", 0, nullptr},
        {"CutByTheEndOfTheFile", strBase + "Pitch:=22\n", 0, nullptr},
        {"Ladder", "TrussStart\nQty:=1\nType:=97\nPitch:=10\nGableLadder:=5,600\nTrussEnd\n", 1,
         [](CRBasicTruss& t) {
             EXPECT_EQ(t.m_Type.m_nFamily, 6);
             EXPECT_TRUE(t.bIsMultiple());
             EXPECT_EQ(t.nGetMultipleCount(), 5);
             EXPECT_DOUBLE_EQ(t.m_dLadderSpacing, 600.0);
         }},
        {"LadderWithoutSpacing", strBase + "Pitch:=22\nGableLadder:=5\nTrussEnd\n", 1,
         [](CRBasicTruss& t) {
             EXPECT_TRUE(t.bIsMultiple());
             EXPECT_EQ(t.nGetMultipleCount(), 5);
         }},
        {"Dormer", "TrussStart\nQty:=1\nType:=12\nPitch:=30\nTrussEnd\n", 1,
         [](CRBasicTruss& t) { EXPECT_EQ(t.nGetDormer(), 1); }},
        {"ReturnSpan", strBase + "Pitch:=22\nReturnSpan:=1200\nTrussEnd\n", 1,
         [](CRBasicTruss& t) {
             EXPECT_EQ(t.m_nPlies, 2);
             EXPECT_TRUE(t.bHasReturn());
         }},
        {"NoReturnSpan", strBase + "Pitch:=22\nReturnSpan:=0\nTrussEnd\n", 1,
         [](CRBasicTruss& t) {
             EXPECT_EQ(t.m_nPlies, 1);
             EXPECT_FALSE(t.bHasReturn());
         }},
        {"KeysCompareWithCase", strBase + "Pitch:=22\nspan:=100\nHorn:=40,50\nFrenchHeel:=1,0\nTrussEnd\n", 1,
         [](CRBasicTruss& t) {
             EXPECT_DOUBLE_EQ(t.m_dSysSpan, 8000.0);
             EXPECT_DOUBLE_EQ(t.m_dSysHornL, 40.0);
             EXPECT_DOUBLE_EQ(t.m_dSysHornR, 50.0);
             EXPECT_EQ(t.m_bSysFrenchHeelL, 1);
             EXPECT_EQ(t.m_bSysFrenchHeelR, 0);
         }},
        {"TopChordDepth", "TCDepth:=45\n" + strBase + "Pitch:=22\nTrussEnd\nTCDepth:=0\n", 1,
         [](CRBasicTruss& t) { EXPECT_EQ(t.m_Dimensions.nGetDim(0), 45); }},
        {"OwnMark", strBase + "Pitch:=22\nTrussMark:=P7\nTrussEnd\n", 1,
         [](CRBasicTruss& t) { EXPECT_EQ(t.m_strMark, CString("P7")); }},
    };
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        vDeleteTarget();
        vRun(c.strScript);
        ASSERT_EQ(nCount<CRBasicTruss>(), c.nTrusses);
        if (c.check)
            c.check(*pNth<CRBasicTruss>(0));
    }
}

TEST_F(ScriptRoofTest, ParameterTrussesComeFirstWithMarksOfTheirOwnAndASinglePlyDuplicate)
{
    m_pDoc->vSetCommonInt(100, 1);
    vRun("TrussLayoutStart\nPosLeft:=0,0\nPosRight:=0,6000\nMainType:=0\nSubType:=0\nTrussLayoutEnd\n"
         "TrussStart\nQty:=3\nType:=0\nPitch:=22\nQtySingle:=2\nTrussEnd\n"
         "TrussStart\nQty:=1\nType:=0\nPitch:=30\nTrussEnd\n");
    ASSERT_EQ(nCount<CRBasicTruss>(), 3);
    auto* pMain = dynamic_cast<CRBasicTruss*>(m_aTarget[0]);
    auto* pSingle = dynamic_cast<CRBasicTruss*>(m_aTarget[1]);
    ASSERT_NE(pMain, nullptr) << "a parameter truss stands before the layout members";
    ASSERT_NE(pSingle, nullptr);
    EXPECT_EQ(pMain->nGetFixedCount(), 3);
    EXPECT_EQ(pMain->m_nQuantity, 5);
    EXPECT_EQ(pSingle->nGetFixedCount(), 2);
    EXPECT_EQ(pSingle->m_nPlies, 1);
    EXPECT_FALSE(pSingle->bHasReturn());
    EXPECT_NE(pNth<CRBasicTruss>(2)->m_strMark, pMain->m_strMark) << "the run's marks count as taken";
}

// Design files the user keeps under a script member's mark are read back
// (at once for a parameter block, when the member joins the project for a
// layout block): the girder the script gives goes into them first, and a
// member it gives none follows its design file.
TEST_F(ScriptRoofTest, TheGirderAScriptGivesIsInTheDesignFilesKeptUnderItsMark)
{
    const std::string strParam = "TrussStart\nQty:=1\nType:=0\nSpan:=8000\nPitch:=22\nTrussMark:=G1\n";
    const std::string strLayout = "TrussLayoutStart\nTrussMark:=L1\nMainType:=0\nSubType:=0\n";
    struct Case
    {
        const char* pszName;
        std::string strScript;
        const char* pszMark;
        const char* pszFileBefore;
        const char* pszFileAfter;
        bool bGirder;
    };
    const Case aCases[] = {
        {"a return span makes a girder", strParam + "ReturnSpan:=1200\nTrussEnd\n", "G1", "0", "1", true},
        {"without a return span the design file's girder counts", strParam + "TrussEnd\n", "G1", "1", "1", true},
        {"a layout girder", strLayout + "Girder:=1\nTrussLayoutEnd\n", "L1", "0", "1", true},
        {"a layout member given no girder", strLayout + "TrussLayoutEnd\n", "L1", "1", "0", false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        vDeleteTarget();
        const std::string strFile = std::string("d/jobs/s/") + c.pszMark + ".zqi";
        std::filesystem::remove(DrivePath("d/jobs/s/G1.zqi"));
        std::filesystem::remove(DrivePath("d/jobs/s/L1.zqi"));
        WriteHostFile(DrivePath(strFile.c_str()),
                      std::string("[General]\r\nName=") + c.pszMark + "\r\n[UK]\r\nGirder=" + c.pszFileBefore + "\r\n");
        // Keep the files of the mark when asked.
        if (c.strScript.rfind("TrussStart", 0) == 0)
            CKvTestDriver::AnswerDialog(CRMsgBox::IDD, [](CKvDialogScript& s) { s.End(IDNO); });
        vRun(c.strScript);
        ASSERT_EQ(m_aTarget.GetSize(), 1);
        auto* pTruss = static_cast<CRTruss*>(m_aTarget[0]);
        ASSERT_EQ(pTruss->m_strMark, CString(c.pszMark));
        char szValue[16] = {};
        GetPrivateProfileString("UK", "Girder", "", szValue, sizeof szValue, pTruss->GetDesignFileName(m_pDoc));
        EXPECT_STREQ(szValue, c.pszFileAfter);
        pTruss->vRewriteDesignFile(m_pDoc, 1, 0);
        EXPECT_EQ(pTruss->bHasReturn(), c.bGirder);
    }
}

TEST_F(ScriptRoofTest, LayoutMembersOfAMarkTheProjectUsesShareOneNewMark)
{
    auto* pExisting = new CRTruss(m_pDoc, m_pDoc->pGetFormats()->nGetFlatIndex(0, 0));
    pExisting->vSetMark("A1");
    m_pDoc->pGetTrussAr()->Add(pExisting);
    vRun("TrussLayoutStart\nTrussMark:=A1\nMainType:=0\nSubType:=0\nTrussLayoutEnd\n"
         "TrussLayoutStart\nTrussMark:=a1\nMainType:=0\nSubType:=0\nTrussLayoutEnd\n"
         "TrussLayoutStart\nTrussMark:=B7\nMainType:=0\nSubType:=0\nTrussLayoutEnd\n");
    ASSERT_EQ(nCount<CRTruss>(), 3);
    const CString strNew = pNth<CRTruss>(0)->m_strMark;
    EXPECT_NE(strNew.CompareNoCase("A1"), 0);
    EXPECT_FALSE(strNew.IsEmpty());
    EXPECT_EQ(pNth<CRTruss>(1)->m_strMark, strNew) << "marks of a group differ only in case";
    EXPECT_EQ(pNth<CRTruss>(2)->m_strMark, CString("B7")) << "a mark the project does not use stays";
}

TEST_F(ScriptRoofTest, HipsAndJacksPointingLeftCarryTheirMarkBelow)
{
    struct SCase
    {
        int nVariant;
        const char* pszFrom;
        const char* pszTo;
        short nMarkSide;
    } cases[] = {
        {2, "5000,0", "0,0", 2},    // 180 degrees
        {2, "0,0", "5000,0", 0},    // 0 degrees
        {3, "0,0", "0,-5000", 2},   // 270 degrees
        {8, "0,0", "-100,5000", 2}, // just above 90 degrees
        {8, "0,0", "0,5000", 0},    // 90 degrees
        {0, "5000,0", "0,0", 0},    // a common truss keeps its side
    };
    for (const SCase& c : cases)
    {
        vDeleteTarget();
        vRun("TrussLayoutStart\nPosLeft:=" + std::string(c.pszFrom) + "\nPosRight:=" + c.pszTo +
             "\nMainType:=0\nSubType:=" + std::to_string(c.nVariant) + "\nTrussLayoutEnd\n");
        ASSERT_EQ(nCount<CRTruss>(), 1) << c.nVariant;
        EXPECT_EQ(pNth<CRTruss>(0)->m_nMarkSide, c.nMarkSide) << c.nVariant << " " << c.pszFrom << " " << c.pszTo;
    }
}

// The single-ply duplicate shares the girder's design name while the run
// lasts: the kept design file goes on saying what the girder is, and once
// both join the project, link matching gives each a design of its own in
// which each keeps its flag.
TEST_F(ScriptRoofTest, TheSinglePlyDuplicateLeavesTheKeptDesignFileToTheGirder)
{
    const std::string strBlock = "TrussStart\nQty:=3\nType:=0\nSpan:=8000\nPitch:=22\nTrussMark:=G1\nQtySingle:=2\n";
    struct Case
    {
        const char* pszName;
        std::string strScript;
        const char* pszFileBefore;
        bool bGirder;
    };
    const Case aCases[] = {
        {"a return span makes the girder", strBlock + "ReturnSpan:=1200\nTrussEnd\n", "0", true},
        {"the design program's girder", strBlock + "TrussEnd\n", "1", true},
        {"no girder anywhere", strBlock + "TrussEnd\n", "0", false},
    };
    m_pDoc->vSetCommonInt(100, 1);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        vDeleteTarget();
        for (const char* pszName : {"G1", "G1a", "G1b"})
            std::filesystem::remove(DrivePath((std::string("d/jobs/s/") + pszName + ".zqi").c_str()));
        WriteHostFile(DrivePath("d/jobs/s/G1.zqi"),
                      std::string("[General]\r\nName=G1\r\n[UK]\r\nGirder=") + c.pszFileBefore + "\r\n");
        // Keep the files of the mark, for the truss and for its duplicate.
        for (int i = 0; i < 2; ++i)
            CKvTestDriver::AnswerDialog(CRMsgBox::IDD, [](CKvDialogScript& s) { s.End(IDNO); });
        vRun(c.strScript);
        ASSERT_EQ(m_aTarget.GetSize(), 2);
        auto* pGirder = static_cast<CRTruss*>(m_aTarget[0]);
        auto* pSingle = static_cast<CRTruss*>(m_aTarget[1]);
        ASSERT_EQ(pSingle->m_nPlies, 1);
        ASSERT_EQ(pGirder->GetDesignFileName(m_pDoc), pSingle->GetDesignFileName(m_pDoc));
        EXPECT_FALSE(pSingle->bHasReturn());
        char szValue[16] = {};
        GetPrivateProfileString("UK", "Girder", "", szValue, sizeof szValue, pGirder->GetDesignFileName(m_pDoc));
        EXPECT_STREQ(szValue, c.bGirder ? "1" : "0");
        pGirder->vRewriteDesignFile(m_pDoc, 1, 0);
        EXPECT_EQ(pGirder->bHasReturn(), c.bGirder) << "the girder read back during the run";

        // Joined to the project: link matching parts them, and the opening
        // reads each design back.
        for (CRTruss* p : {pGirder, pSingle})
            m_pDoc->pGetBasicTrussAr()->Add(p);
        m_pDoc->vUpdateModel(8);
        for (CRTruss* p : {pGirder, pSingle})
            p->vRewriteDesignFile(m_pDoc, 1, 1);
        EXPECT_EQ(pGirder->bHasReturn(), c.bGirder) << (LPCTSTR)pGirder->m_strDesignName;
        EXPECT_FALSE(pSingle->bHasReturn()) << (LPCTSTR)pSingle->m_strDesignName;
        m_pDoc->pGetBasicTrussAr()->RemoveAll();
        m_pDoc->vUpdateModel(8);
    }
}
