// Gable ladders: nogging counts of a segment, joining of chord segments by
// their depths, and the design file's "Ladder" and detail sections.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "platform/brelutils/LadderLines.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "trussdata/RChord.h"

#include <cstdio>
#include <memory>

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

CString strTempFile(const char* pszName)
{
    CString s;
    s.Format("Z:\\tmp\\kv_gableladder_%s.ini", pszName);
    return s;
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
    std::remove("/tmp/kv_gableladder_exchange.ini");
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

    truss.vWriteGableLadderDetail(nullptr, strFile, 0);
    EXPECT_EQ(strGetProfileString("GableLadderDetail", "JointCount", "", strFile), CString("0"));
    std::remove("/tmp/kv_gableladder_exchange.ini");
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
