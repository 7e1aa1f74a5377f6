// Gable ladders: nogging counts of a segment, joining of chord segments by
// their depths, and the design file's "Ladder" and detail sections.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "loads/RTrussAuxData.h"
#include "platform/brelutils/LadderLines.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/tests/KvHostLooks.h"
#include "runtime/Profile.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "trussdata/RChord.h"
#include "trussdata/tests/DesignFileTestSupport.h"
#include "trussedit/RDesignLinks.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallType.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace
{
// A chord in design coordinates (x along, z up) running from x0 to x1 at
// heights z0 to z1, d deep.
CRChord* pChord(int nKind, double x0, double z0, double x1, double z1, double d)
{
    auto* p = new CRChord;
    p->m_nMemberKind = nKind;
    CGPointArray& a = p->m_DesignOutline.m_aPnts;
    a.Add(CGPoint(x0, 0, z0));
    a.Add(CGPoint(x0, 0, z0 + d));
    a.Add(CGPoint(x1, 0, z1 + d));
    a.Add(CGPoint(x1, 0, z1));
    return p;
}

// In the run's own temporary folder where it has one: two runs of the tests
// at once would otherwise write and remove each other's files in /tmp.
std::string strHostTempFile(const char* pszName)
{
    return KvHostSharedTempFolder() + "/kv_gableladder_" + pszName + ".ini";
}

CString strTempFile(const char* pszName)
{
    return CString(KvToProgramPath(strHostTempFile(pszName).c_str()).c_str());
}
}

TEST(GableLadder, FlatSegmentOf1200GetsTwoNoggingsAtCentres600)
{
    CRTruss truss;
    truss.m_bLadderMatch = 0;
    truss.m_nLadderTimberWidth = 45;
    truss.m_dNoggingCentres = 600.0;
    double dStep = 0.0, dEnd = 0.0;
    EXPECT_EQ(nCountNoggins(truss, CGPoint(0, 0, 2000), CGPoint(1200, 0, 2000), dStep, dEnd), 1);
    EXPECT_DOUBLE_EQ(dStep, 600.0);
    EXPECT_DOUBLE_EQ(dEnd, 277.5);

    CLadderSpecification ladder;
    ladder.SetChord(0, 0, 45, 120, "C24");
    ladder.SetNoggin(120, 600.0, 0, 455.0);
    const CGLine segment(CGPoint(0, 0, 2000), CGPoint(1200, 0, 2000));
    int nCount = 0, nInter = -1;
    ASSERT_TRUE(bGetSegmentNoggins(ladder, segment, segment, nCount, nInter, dEnd));
    EXPECT_EQ(nCount, 2);
    EXPECT_EQ(nInter, 0);
    EXPECT_DOUBLE_EQ(dEnd, 277.5);
    // Clipped to a placement of 8 it is too short to count.
    EXPECT_FALSE(bGetSegmentNoggins(ladder, CGLine(CGPoint(0, 0), CGPoint(8, 0)), segment, nCount, nInter, dEnd));
}

// Chord segments join when their lines are collinear within the line
// tools' tolerance and touch end to end, whichever way the second runs.
TEST(GableLadder, ChordSegmentsThatTouchEndToEndAlongOneLineJoin)
{
    const double dPi = 3.14159265358979323846;
    auto dRise = [&](double dDegrees) { return 1000.0 * std::tan(dDegrees * dPi / 180.0); };
    const double dSlope = std::atan(0.5) * 180.0 / dPi;
    struct Case
    {
        const char* pszWhat;
        CGPoint ptFrom, ptTo;
        bool bJoin;
        CGPoint ptFarEnd;
    };
    const Case aCases[] = {
        {"a second chord a fifth of a degree steeper", CGPoint(1000, 0, 500), CGPoint(2000, 0, 500 + dRise(dSlope + 0.2)),
         true, CGPoint(2000, 0, 500 + dRise(dSlope + 0.2))},
        {"a second chord running back to the first", CGPoint(2000, 0, 1000), CGPoint(1000, 0, 500), true,
         CGPoint(2000, 0, 1000)},
        {"a second chord five degrees steeper", CGPoint(1000, 0, 500), CGPoint(2000, 0, 500 + dRise(dSlope + 5.0)),
         false, CGPoint()},
        {"a second chord a gap of a millimetre on", CGPoint(1001, 0, 500.5), CGPoint(2000, 0, 1000), false, CGPoint()},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        std::unique_ptr<CRChord> a(pChord(1, 0, 0, 1000, 500, 97.0));
        std::unique_ptr<CRChord> b(pChord(1, c.ptFrom.x, c.ptFrom.z, c.ptTo.x, c.ptTo.z, 97.0));
        CRLadderSegmentAr aSegments;
        aSegments.Add({CGLine(CGPoint(0, 0, 0), CGPoint(1000, 0, 500)), a.get(), a.get()});
        aSegments.Add({CGLine(c.ptFrom, c.ptTo), b.get(), b.get()});
        EXPECT_EQ(bJoinLadderSegments(aSegments), c.bJoin);
        ASSERT_EQ(aSegments.GetSize(), c.bJoin ? 1 : 2);
        if (!c.bJoin)
            continue;
        EXPECT_NEAR(aSegments[0].m_Line.m_ptStart.dDist3D(CGPoint(0, 0, 0)), 0.0, 1e-9);
        EXPECT_NEAR(aSegments[0].m_Line.m_ptEnd.dDist3D(c.ptFarEnd), 0.0, 1e-9);
        EXPECT_EQ(aSegments[0].m_pFirst, a.get());
        EXPECT_EQ(aSegments[0].m_pLast, b.get());
    }
}

TEST(GableLadder, CollinearChordsJoinOnlyWhereTheirDepthsAgree)
{
    for (double dDepth2 : {97.3, 97.8})
    {
        std::unique_ptr<CRChord> a(pChord(1, 0, 0, 1000, 500, 97.0)), b(pChord(1, 1000.03, 500.015, 2000, 1000, dDepth2));
        CRLadderSegmentAr aSegments;
        aSegments.Add({CGLine(CGPoint(0, 0, 0), CGPoint(1000, 0, 500)), a.get(), a.get()});
        aSegments.Add({CGLine(CGPoint(1000.03, 0, 500.015), CGPoint(2000, 0, 1000)), b.get(), b.get()});
        const bool bJoin = dDepth2 < 97.5;
        EXPECT_EQ(bJoinLadderSegments(aSegments), bJoin) << dDepth2;
        ASSERT_EQ(aSegments.GetSize(), bJoin ? 1 : 2) << dDepth2;
        if (bJoin)
        {
            EXPECT_DOUBLE_EQ(aSegments[0].m_Line.m_ptEnd.x, 2000.0);
            EXPECT_EQ(aSegments[0].m_pLast, b.get());
        }
        CArray<CGLine, const CGLine&> aLines;
        ASSERT_TRUE(bMergeSegmentLines(aSegments, aLines));
        EXPECT_EQ(aLines.GetSize(), 1) << "merged lines ignore the depths";
    }
}

TEST(GableLadder, LadderSectionIsWrittenAndReadBack)
{
    vSetForcedDoc(nullptr);
    const CString strFile = strTempFile("exchange");
    std::remove(strHostTempFile("exchange").c_str());
    CRTruss truss;
    truss.m_Type = CRTrussType(0, 0);
    truss.m_nMultipleCount = 2;
    truss.m_bAutoLadderCount = 0;
    truss.m_dSpacing = 500.0;
    truss.m_bInterNoggin = 1;
    truss.m_dInterNogginWidth = 600.0;
    truss.m_nLadderTimberWidth = 45;
    truss.m_nLadderRafters = 2;
    truss.m_dNoggingCentres = 400.0;
    EXPECT_FALSE(truss.bInterNogginsActive()) << "a ladder narrower than the intermediate width";
    truss.vExchangeLadder(true, strFile);
    EXPECT_EQ(strGetProfileString("Ladder", "No", "", strFile), CString("2"));
    EXPECT_EQ(strGetProfileString("Input", "No", "", strFile), CString("1"));
    EXPECT_EQ(strGetProfileString("Ladder", "Width", "", strFile), CString("500.00"));
    EXPECT_EQ(strGetProfileString("Ladder", "Dim", "", strFile), CString("2,45,400.0,1"));
    EXPECT_EQ(strGetProfileString("Ladder", "HorTC", "", strFile), CString("1"));

    CRTruss back;
    back.vExchangeLadder(false, strFile);
    EXPECT_EQ(back.m_nMultipleCount, 2);
    EXPECT_DOUBLE_EQ(back.m_dSpacing, 500.0);
    EXPECT_EQ(back.m_nLadderRafters, 2);
    EXPECT_EQ(back.m_nLadderTimberWidth, 45);
    EXPECT_DOUBLE_EQ(back.m_dNoggingCentres, 400.0);
    EXPECT_EQ(back.m_bInterNoggin, 1);

    bWriteProfileString("Ladder", "InterNoggin", "", strFile);
    back.m_dInterNogginWidth = 900.0;
    back.vExchangeLadder(false, strFile);
    EXPECT_EQ(back.m_bInterNoggin, 0);
    EXPECT_DOUBLE_EQ(back.m_dInterNogginWidth, 600.0);

    // A file without sizes takes them from the design program's defaults,
    // and still its own nogging switch.
    for (const char* pszCreate : {"0", "1"})
    {
        std::remove(strHostTempFile("exchange").c_str());
        bWriteProfileString("Ladder", "No", "1", strFile);
        bWriteProfileString("Ladder", "CreateNogg", pszCreate, strFile);
        CRTruss sized;
        sized.m_dNoggingCentres = 600.0;
        sized.m_bCreateNogging = 1 - atoi(pszCreate);
        sized.vExchangeLadder(false, strFile);
        EXPECT_EQ(sized.m_bCreateNogging, atoi(pszCreate)) << pszCreate;
    }
    std::remove(strHostTempFile("exchange").c_str());
    bWriteProfileString("Ladder", "No", "1", strFile);
    CRTruss unset;
    unset.m_dNoggingCentres = 600.0;
    unset.m_bCreateNogging = 0;
    unset.vExchangeLadder(false, strFile);
    EXPECT_EQ(unset.m_bCreateNogging, 1) << "no switch: noggings when there are centres";

    truss.vWriteGableLadderDetail(nullptr, strFile, 0);
    EXPECT_EQ(strGetProfileString("GableLadderDetail", "JointCount", "", strFile), CString("0"));
    std::remove(strHostTempFile("exchange").c_str());
}

TEST(GableLadder, DetailCountsMultiplyByLaddersExceptIntermediates)
{
    vSetForcedDoc(nullptr);
    const CString strFile = strTempFile("detail");
    CRTruss truss;
    truss.m_Pnt[0] = CGPoint(0, 0);
    truss.m_Pnt[1] = CGPoint(2400, 0);
    truss.m_bLadderMatch = 0;
    truss.m_nLadderTimberWidth = 45;
    truss.m_dNoggingCentres = 600.0;
    truss.m_dSpacing = 800.0;
    truss.m_bInterNoggin = 1;
    truss.m_nLadderRafters = 1;
    truss.m_aChords.Add(pChord(1, 0, 0, 1200, 0, 97));
    truss.vWriteGableLadderDetail(nullptr, strFile, 3);
    // One segment of 1200: 1 space, 2 noggings, 1 intermediate.
    EXPECT_EQ(strGetProfileString("GableLadderDetail", "InterNogginCount", "", strFile), CString("1"));
    EXPECT_EQ(strGetProfileString("GableLadderDetail", "TotalNogginCount", "", strFile), CString("9"));
    EXPECT_EQ(strGetProfileString("GableLadderDetail", "JointCount", "", strFile), CString("12"));
    truss.vWriteLadderOverallLength(strFile);
    EXPECT_EQ(strGetProfileString("GableLadderDetail", "OverallLength ", "", strFile), CString("1200"));
    std::remove("/tmp/kv_gableladder_detail.ini");
}

// Intermediate noggings come only with the switch on and a ladder wider than
// the width the project gives for them.
TEST(GableLadder, IntermediateNoggingsOnlyInALadderWiderThanTheirWidth)
{
    vSetForcedDoc(nullptr);
    const CString strFile = strTempFile("inter");
    struct Case
    {
        double dSpacing;
        BYTE bSwitch;
        const char* pszCount;
    };
    const Case aCases[] = {{800.0, 1, "1"}, {500.0, 1, "0"}, {600.0, 1, "0"}, {800.0, 0, "0"}};
    for (const Case& c : aCases)
    {
        CRTruss truss;
        truss.m_Pnt[0] = CGPoint(0, 0);
        truss.m_Pnt[1] = CGPoint(2400, 0);
        truss.m_bLadderMatch = 0;
        truss.m_nLadderTimberWidth = 45;
        truss.m_dNoggingCentres = 600.0;
        truss.m_dSpacing = c.dSpacing;
        truss.m_bInterNoggin = c.bSwitch;
        truss.m_dInterNogginWidth = 600.0;
        truss.m_nLadderRafters = 1;
        truss.m_aChords.Add(pChord(1, 0, 0, 1200, 0, 97));
        truss.vWriteGableLadderDetail(nullptr, strFile, 1);
        EXPECT_EQ(strGetProfileString("GableLadderDetail", "InterNogginCount", "", strFile), CString(c.pszCount))
            << c.dSpacing << " " << int(c.bSwitch);
        // The intermediate one is among the noggings of the ladder.
        EXPECT_EQ(strGetProfileString("GableLadderDetail", "TotalNogginCount", "", strFile),
                  CString(c.pszCount[0] == '1' ? "3" : "2"));
    }
    std::remove("/tmp/kv_gableladder_inter.ini");
}

namespace
{
// A project whose mark T1 has a design file with one flat top chord 1200
// long and three joints: a special top-side one (type 12), a special
// bottom-side one (type 13) and a plain top-side one.
class GableLadderDesignTest : public DesignFileTest
{
protected:
    void SetUp() override
    {
        DesignFileTest::SetUp();
        WriteDesignFile("[Geo_ZOL]\r\nPoly_no=1\r\nPoly_1=45,4,0,0,0,97,1200,97,1200,0,0,1\r\n"
                        "Jnt_No=3\r\nJnt_1=12,0,0,1,300,0,0\r\nJnt_2=13,0,0,2,600,0,0\r\nJnt_3=4,0,0,1,900,0,0\r\n");
        m_truss.m_Pnt[0] = CGPoint(0, 0);
        m_truss.m_Pnt[1] = CGPoint(1200, 0);
        m_truss.m_bLadderMatch = 0;
        m_truss.m_nLadderTimberWidth = 45;
        m_truss.m_dNoggingCentres = 600.0;
        m_truss.m_dSpacing = 800.0;
        m_truss.m_bInterNoggin = 1;
        m_truss.m_nLadderRafters = 1;
    }
};
}

TEST_F(GableLadderDesignTest, SegmentsFollowTheDesignWhileThePlacedTrussKeepsItsOwnChords)
{
    CRLadderSegmentAr aSegments;
    ASSERT_EQ(m_truss.nGetLadderSegments(&m_doc, aSegments), 1);
    EXPECT_EQ(m_truss.m_aChords.GetSize(), 0) << "the design was read into a copy";
    ASSERT_NE(aSegments[0].m_pFirst, nullptr);
    EXPECT_EQ(aSegments[0].m_pFirst->m_nMemberKind, 1);
    EXPECT_NEAR(aSegments[0].m_Line.dLength(), 1200.0, 0.01);
    // The chords stay while the segments do: joining reads their depths.
    EXPECT_FALSE(bJoinLadderSegments(aSegments));
}

TEST_F(GableLadderDesignTest, TheCopyThatReadsTheDesignLeavesNoLoadLinksToUndo)
{
    CRTruss partner;
    m_truss.pGetAuxData()->m_pCutPartner.vSet(0, &partner);
    m_doc.vDiscardPendingLoadLinks();
    {
        CRLadderSegmentAr aSegments;
        ASSERT_EQ(m_truss.nGetLadderSegments(&m_doc, aSegments), 1);
    }
    EXPECT_EQ(m_doc.nGetPendingLoadLinkRemovals(), 0) << "the copy told the cut partner it went";
    m_truss.pGetAuxData()->m_pCutPartner.vSet(0, nullptr);
}

namespace
{
// The segments as a copy of the truss made from the document's defaults
// gives them, the copy reading the design itself.
int nSegmentsOfCopy(CRTruss& truss, CKapDoc& doc)
{
    CRTruss copy(&doc, truss.nGetTypeIndex());
    truss.vCopyPropertiesTo(&copy);
    copy.bHasGeometry(&doc);
    CRLadderSegmentAr aSegments;
    return nGetChordSegments(copy, aSegments);
}
}

// Which file the copy reads decides whether there are segments: its own
// design name's (it is in no design group), then the mark's. Each row
// against the copy made by hand, and one truss id taken as the copy takes.
TEST_F(GableLadderDesignTest, SegmentsComeFromTheFilesACopyReadsAndTakeOneTrussId)
{
    const char* pszDesigned = "[Geo_ZOL]\r\nPoly_no=1\r\nPoly_1=45,4,0,0,0,97,1200,97,1200,0,0,1\r\n";
    const char* pszNone = "[Geo_ZOL]\r\nPoly_no=0\r\n[General]\r\nID=7\r\n";
    struct SCase
    {
        const char* pszCase;
        const char* pszDesignName;
        const char* pszOwnFile;   // the design name's file, null: none
        const char* pszMarkFile;  // T1.zqi, null: none
        const char* pszGroupFile; // non-null: in group "a" of two, whose file T1a.zqi has this
        int nSegments;
    } cases[] = {
        {"designed under its mark", "T1", pszDesigned, pszDesigned, nullptr, 1},
        {"a file that counts no member", "T1", pszNone, pszNone, nullptr, 0},
        {"no file", "T1", nullptr, nullptr, nullptr, 0},
        {"own file lacking, the mark's designed", "T1B", nullptr, pszDesigned, nullptr, 1},
        {"own file without members, the mark's designed", "T1B", pszNone, pszDesigned, nullptr, 1},
        {"own file designed, the mark's without members", "T1B", pszDesigned, pszNone, nullptr, 1},
        {"both without members", "T1B", pszNone, pszNone, nullptr, 0},
        {"in a group: the copy reads its design name's file", "T1B", pszDesigned, pszNone, pszNone, 1},
        {"in a group whose file is designed: not the copy's", "T1B", nullptr, nullptr, pszDesigned, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.pszCase);
        std::filesystem::remove(Host("T1.zqi"));
        std::filesystem::remove(Host("T1B.zqi"));
        std::filesystem::remove(Host("T1a.zqi"));
        if (c.pszMarkFile != nullptr)
            WriteDesignFile(c.pszMarkFile);
        if (c.pszOwnFile != nullptr && std::string(c.pszDesignName) != "T1")
            WriteDesignFile(c.pszOwnFile, c.pszDesignName);
        if (c.pszGroupFile != nullptr)
        {
            WriteDesignFile(c.pszGroupFile, "T1a");
            m_doc.pGetDesignLinks()->vSetGroup(&m_truss, 0, 2);
        }
        m_truss.m_strDesignName = c.pszDesignName;
        const int nByHand = nSegmentsOfCopy(m_truss, m_doc);
        EXPECT_EQ(nByHand, c.nSegments);
        const int nIdBefore = m_doc.nNextTrussId();
        CRLadderSegmentAr aSegments;
        EXPECT_EQ(m_truss.nGetLadderSegments(&m_doc, aSegments), nByHand);
        EXPECT_EQ(m_doc.nNextTrussId(), nIdBefore + 2) << "the ladder takes one id";
        EXPECT_EQ(m_truss.m_aChords.GetSize(), 0);
        m_doc.pGetDesignLinks()->vRemoveTruss(&m_truss);
    }
}

// A model update's scope has seen the design file missing: the ladder of
// the undesigned truss then asks the disk nothing about it, a second time
// as the first.
TEST_F(GableLadderDesignTest, AMissingDesignFileSeenOnceIsNotLookedAtForTheLadder)
{
    std::filesystem::remove(Host("T1.zqi"));
    CProfilesAsSeen seen;
    CRLadderSegmentAr aSegments;
    EXPECT_EQ(m_truss.nGetLadderSegments(&m_doc, aSegments), 0);
    kvhostlooks::CHostLookCount looks("T1.zqi");
    EXPECT_EQ(m_truss.nGetLadderSegments(&m_doc, aSegments), 0);
    EXPECT_EQ(looks.nLooks(), 0);
}

TEST_F(GableLadderDesignTest, JointCountTakesTheSpecialTopSideJointsOfTheDesign)
{
    m_doc.vReadZqiData("T1");
    const CString strFile = "D:\\jobs\\house\\T1.zqi";
    m_truss.vWriteGableLadderDetail(&m_doc, strFile, 3);
    // 2 noggings and 1 intermediate on the one segment, 1 special top joint:
    // 3 x (1 x (2 + 1) + 2 x 1).
    EXPECT_EQ(strGetProfileString("GableLadderDetail", "JointCount", "", strFile), CString("15"));
    EXPECT_EQ(strGetProfileString("GableLadderDetail", "TotalNogginCount", "", strFile), CString("9"));
    EXPECT_EQ(strGetProfileString("GableLadderDetail", "InterNogginCount", "", strFile), CString("1"));
}

// Intermediate noggings of a truss's ladder keep clear of the gable wall
// under its outer rafter, on the side away from the nearest truss beside
// it: spandrels, wall panels and trusses far above do not count as beside.
TEST_F(GableLadderDesignTest, TheGableWallIsLookedForOnTheSideAwayFromTheNearestTrussBeside)
{
    CRWallType type;
    CArray<double, double> aLayers;
    aLayers.Add(0.0);
    aLayers.Add(200.0);
    type.vSetGeometry(200.0, aLayers, CRWallType::KIND_OUTER);
    auto* pWall = new CRWall;
    pWall->vSetDefaults();
    pWall->pWallType = &type;
    pWall->nRef = 1;
    pWall->nDir = 2;
    pWall->PntStart = CGPoint(-500, 800);
    pWall->PntEnd = CGPoint(1700, 800);
    m_doc.pGetWallAr()->Add(pWall);
    auto pNeighbour = [&](short nFamily, double y) {
        auto p = std::make_unique<CRTruss>();
        p->m_Type = CRTrussType(nFamily, 0);
        p->m_Pnt[0] = CGPoint(0, y);
        p->m_Pnt[1] = CGPoint(1200, y);
        p->m_dWidth = 45.0;
        return p;
    };
    struct Case
    {
        const char* pszName;
        short nFamily;
        double y;
        bool bFound;
    };
    const Case aCases[] = {
        {"a truss on the right: the ladder and its wall on the left", 0, -600, true},
        {"a nearer truss on the left: the ladder goes right, away from the wall", 0, 400, false},
        {"a spandrel on the left is no truss beside it", 7, 300, true},
        {"nor is a wall panel", 9, 300, true},
    };
    CRLadderSegment segment;
    segment.m_Line = CGLine(CGPoint(0, 0, 2400), CGPoint(1200, 0, 2400));
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        auto pRight = pNeighbour(0, -600);
        auto pOther = pNeighbour(c.nFamily, c.y);
        CRTrussAr& aTrusses = *m_doc.pGetTrussAr();
        aTrusses.Add(&m_truss);
        aTrusses.Add(pRight.get());
        aTrusses.Add(pOther.get());
        CGPoint v;
        EXPECT_EQ(m_truss.bFindGableWallPoint(segment, v), c.bFound);
        if (c.bFound)
            EXPECT_GT(v.y, 0.0) << "towards the wall on the left";
        aTrusses.RemoveAll();
    }

    // Two storeys: the wall of the floor below (layer 1) under the ladder of
    // a truss (layer 0) is its gable wall only while storeys work together
    // (setting 164 at 1).
    auto pRight = pNeighbour(0, -600);
    CRTrussAr& aTrusses = *m_doc.pGetTrussAr();
    aTrusses.Add(&m_truss);
    aTrusses.Add(pRight.get());
    m_truss.vSetLayer(0);
    pRight->vSetLayer(0);
    const struct
    {
        const char* pszName;
        int nWallLayer;
        int nStoreysTogether;
        bool bFound;
    } aStoreys[] = {
        {"the floor below's wall, storeys apart", 1, 0, false},
        {"the floor below's wall, storeys together", 1, 1, true},
        {"the truss's own storey, storeys apart", 0, 0, true},
    };
    for (const auto& c : aStoreys)
    {
        SCOPED_TRACE(c.pszName);
        pWall->vSetLayer(c.nWallLayer);
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        CGPoint v;
        EXPECT_EQ(m_truss.bFindGableWallPoint(segment, v), c.bFound);
    }
    aTrusses.RemoveAll();
    m_doc.pGetWallAr()->RemoveAll();
    delete pWall;
}
