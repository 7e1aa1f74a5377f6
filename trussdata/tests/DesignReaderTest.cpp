// A designed truss's members, details and plates read back from the design
// file the truss design program completed.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "loads/RTrussAuxData.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "platform/win32/WinProfile.h"
#include "runtime/Profile.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RChord.h"
#include "trussdata/RChordDetails.h"
#include "trussdata/RDesignState.h"
#include "trussedit/RPlate.h"
#include "view3d/RMemberProfile.h"
#include "view3d/RZolOpening.h"
#include "walls/ROpening.h"
#include "trussdata/TrussType.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace
{
class DesignReaderTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        m_doc.SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
        vSetForcedDoc(&m_doc);
        m_truss.m_strMark = m_truss.m_strDesignName = "T1";
    }
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    void vWrite(const std::string& strName, const std::string& strText)
    {
        WriteHostFile(DrivePath("d/jobs/house/" + strName + ".zqi"), strText);
    }
    CString strFile(const char* pszName = "T1") const { return CString("D:\\jobs\\house\\") + pszName + ".zqi"; }
    CRChord* pChord(INT_PTR i) { return static_cast<CRChord*>(m_truss.m_aChords.GetAt(i)); }
    // What a new truss of each mark and design name finds asked for its
    // members: its chord count, with "+" where it says it has some.
    std::string strChordsOf(const std::vector<std::pair<const char*, const char*>>& aNames)
    {
        std::string str;
        for (const auto& [pszMark, pszDesign] : aNames)
        {
            CRTruss truss;
            truss.m_strMark = pszMark;
            truss.m_strDesignName = pszDesign;
            const bool bHas = truss.bHasGeometry(&m_doc);
            str += std::to_string(truss.m_aChords.GetSize()) + (bHas ? "+ " : " ");
        }
        return str;
    }

    CKapDoc m_doc;
    CRTruss m_truss;
};
}

TEST_F(DesignReaderTest, RawPolygonsForPreviews)
{
    CGPointArray aPnts;
    CArray<WORD, WORD> aEnds;
    EXPECT_EQ(m_truss.nGetGeom(aPnts, aEnds, strFile()), 0);  // no file
    vWrite("T1", "[Geo_ZOL]\r\nPoly_no=4\r\n"
                 "Poly_1=45, 2, 0, 0, 1000, 500\r\n"
                 "Poly_3=45,2,0,0,1000,500,22.5,3\r\n"
                 "Poly_4=45,3,0,0,1000,500\r\n");
    EXPECT_EQ(m_truss.nGetGeom(aPnts, aEnds, strFile()), 2);
    ASSERT_EQ(aEnds.GetSize(), 2);
    EXPECT_EQ(aEnds[0], 1);
    EXPECT_EQ(aEnds[1], 3);
    ASSERT_EQ(aPnts.GetSize(), 4);
    EXPECT_TRUE(aPnts[1].bEqual(CGPoint(1000, 0, 500)));
    EXPECT_DOUBLE_EQ(aPnts[2].y, 22.5);
    EXPECT_DOUBLE_EQ(aPnts[3].y, 22.5);
    EXPECT_EQ(m_truss.m_aChords.GetSize(), 0);
}

// A damaged count of billions: only the numbered entries the file has are
// read, the last one as well, and at once.
TEST_F(DesignReaderTest, ACountOfBillionsReadsOnlyTheEntriesTheFileHas)
{
    vWrite("T1", "[General]\r\nID=0\r\n"
                 "[Geo_ZOL]\r\nPoly_no=2000000000\r\nOrigin=0\r\n"
                 "Poly_1=45,4,0,0,1000,0,1000,200,0,200\r\n"
                 "Poly_01=45,2,0,0,1,1\r\n"
                 "Poly_1999999999=45,4,0,0,10,0,10,20,0,20\r\n"
                 "Hole_no=2147483647\r\nHole_1=1,500,5,10\r\n"
                 "Open_no=2147483647\r\nOpen_2147483647=600,0,700,400\r\n");
    const auto start = std::chrono::steady_clock::now();
    CGPointArray aPnts;
    CArray<WORD, WORD> aEnds;
    EXPECT_EQ(m_truss.nGetGeom(aPnts, aEnds, strFile()), 2);
    EXPECT_EQ(aPnts.GetSize(), 8) << "Poly_01 is not the key of polygon 1";
    m_truss.nReadDesign(&m_doc, strFile());
    ASSERT_EQ(m_truss.m_aChords.GetSize(), 2);
    EXPECT_EQ(pChord(0)->m_aHoles.GetSize() + pChord(0)->m_aEdgeHoles.GetSize(), 1);
    CRZolOpeningArray aOpenings;
    vReadDesignOpenings(strFile(), aOpenings);
    EXPECT_EQ(aOpenings.GetSize(), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST_F(DesignReaderTest, ChordsWithTheirDetails)
{
    vWrite("T1", "[General]\r\nID=0\r\n"
                 "[Geo_ZOL]\r\nPoly_no=3\r\nOrigin=0\r\n"
                 "Poly_1=45,4,0,0,1000,0,1000,200,0,200,0,2004\r\n"
                 "Poly_2=45,3,0,0,1000\r\n"
                 "Poly_3=38,3,0,0,500,0,500,300,-10,7,6,32\r\n"
                 "Camb_No=1\r\nCamb_1=1,4,0,0,1000,10,1000,210,0,200\r\n"
                 "Prof_No=1\r\nProf_1=1,4,100,50,5\r\n"
                 "Chamf_no=3\r\nChamf_1=1,2,10\r\nChamf_2=1,2,10,20\r\nChamf_3=3,1,5,6,-7\r\n"
                 "Housing_no=3\r\nHousing_1=3,1,12.5,2,0,0,10,10\r\nHousing_2=9,0,1,1,0,0\r\n"
                 "Housing_3=3,0,4,3,0,0,10,10\r\n"
                 "Hole_no=3\r\nHole_1=1,500,5,10\r\nHole_2=4,1,1,1\r\nHole_3=2,400,100,10\r\n"
                 "Open_no=1\r\nOpen_1=600,0,700,400\r\nOpenPoly_1=x,1\r\n");
    m_truss.nReadDesign(&m_doc, strFile());
    ASSERT_EQ(m_truss.m_aChords.GetSize(), 2);
    EXPECT_EQ(m_truss.m_nOriginMode, 0);
    CRChord* p1 = pChord(0);
    CRChord* p3 = pChord(1);
    EXPECT_EQ(p1->m_nPolygon, 1);
    EXPECT_EQ(p3->m_nPolygon, 3);
    EXPECT_EQ(p1->m_nMemberKind, 4);
    // Camber drawing is off: the design line is parsed, the camber kept.
    EXPECT_DOUBLE_EQ(p3->m_SiteCutOutline.GetPnt(2).z, 300.0);
    EXPECT_EQ(p1->m_strParseLine, CString("45,4,0,0,1000,10,1000,210,0,200,0,2004"));
    ASSERT_NE(p1->m_pProfile, nullptr);
    EXPECT_EQ(p1->m_pProfile->m_nKind, CRMemberProfile::KIND_BOX);
    ASSERT_NE(p3->m_pProfile, nullptr);
    EXPECT_EQ(p3->m_pProfile->m_nKind, CRMemberProfile::KIND_ROUND);
    // Chamfers: a three-item entry is ignored, the four-item one lands on vertex 1.
    // The edge hole reshaped the lower edge; the chamfered right edge kept its record.
    const CRAvfInfo* pRight = nullptr;
    for (INT_PTR i = 0; i < p1->m_DesignOutline.GetSize(); ++i)
        if (p1->m_DesignOutline.GetPnt(i).bEqual(CGPoint(1000, 0, 0)))
            pRight = p1->m_DesignOutline.pGetChamfer(i);
    ASSERT_NE(pRight, nullptr);
    EXPECT_EQ(pRight->m_bHasApexDist, 0);
    EXPECT_DOUBLE_EQ(pRight->m_dBack, 20.0);
    EXPECT_DOUBLE_EQ(p3->m_DesignOutline.pGetChamfer(0)->m_dApexDist, -7.0);
    // Housings: the chord's own, the stray one deleted; one that announces
    // more outline points than it holds is not a housing at all.
    ASSERT_EQ(p3->m_aHousings.GetSize(), 1);
    EXPECT_DOUBLE_EQ(p3->m_aHousings[0]->m_dDepth, 12.5);
    EXPECT_TRUE(p3->m_aHousings[0]->m_bFromBack);
    EXPECT_EQ(p3->m_aHousings[0]->m_aOutline.GetSize(), 2);
    EXPECT_EQ(p1->m_aHousings.GetSize(), 0);
    // The design opening names polygon 1 only and splits it.
    EXPECT_EQ(p1->m_aSplitPieces.GetSize(), 1);
    EXPECT_EQ(p3->m_aSplitPieces.GetSize(), 0);
    // Holes by chord-list position: chord 4 does not exist.
    EXPECT_EQ(p1->m_aEdgeHoles.GetSize(), 1);
    ASSERT_EQ(p3->m_aHoles.GetSize(), 1);
    EXPECT_DOUBLE_EQ(p3->m_aHoles[0]->m_dX, 400.0);

    // With camber drawing on, the cambered form is parsed.
    m_doc.pGetCommon()->vSetInt(193, 1);
    m_truss.nReadDesign(&m_doc, strFile());
    EXPECT_DOUBLE_EQ(pChord(1)->m_SiteCutOutline.GetPnt(2).z, 300.0);
    const CGPointArray& aOutline = pChord(0)->m_DesignOutline.m_aPnts;
    bool bRaised = false;
    for (INT_PTR i = 0; i < aOutline.GetSize(); ++i)
        bRaised = bRaised || aOutline[i].bEqual(CGPoint(1000, 0, 210));
    EXPECT_TRUE(bRaised);

    // A file without geometry empties the list.
    vWrite("T1", "[Geo_ZOL]\r\nPoly_no=0\r\nPoly_1=45,3,0,0,1000,0,1000,200\r\n");
    m_truss.nReadDesign(&m_doc, strFile());
    EXPECT_EQ(m_truss.m_aChords.GetSize(), 0);
}

TEST_F(DesignReaderTest, MirroredDesignsSwapTheirChamfers)
{
    vWrite("T1", "[General]\r\nID=0\r\n[Geo_ZOL]\r\nPoly_no=1\r\n"
                 "Poly_1=45,4,0,0,1000,0,1000,200,0,200\r\nChamf_no=1\r\nChamf_1=1,1,10,20,4\r\n");
    m_truss.m_bTransferChamfer = 0;
    m_truss.m_nStoredChamfer = 1;
    m_truss.nReadDesign(&m_doc, strFile());
    const CRAvfInfo* p = pChord(0)->m_SiteCutOutline.pGetChamfer(0);
    ASSERT_NE(p, nullptr);
    EXPECT_DOUBLE_EQ(p->m_dFront, 20.0);
    EXPECT_DOUBLE_EQ(p->m_dBack, 10.0);
    EXPECT_DOUBLE_EQ(p->m_dApexDist, -4.0);

    CRChamfer3DArray aChamfers;
    vReadChamfers("Geo_ZOL", strFile(), aChamfers);
    ASSERT_EQ(aChamfers.GetSize(), 1);
    vMirrorChamfers(aChamfers);
    vMirrorChamfers(aChamfers);
    EXPECT_DOUBLE_EQ(aChamfers[0].m_dFront, 10.0);
    EXPECT_DOUBLE_EQ(aChamfers[0].m_dThird, 4.0);
    EXPECT_TRUE(aChamfers[0].m_bThird);
}

TEST_F(DesignReaderTest, ChordsOnDemandFallBackToTheMarkFile)
{
    m_truss.m_strDesignName = "D7";
    EXPECT_FALSE(m_truss.bHasGeometry(&m_doc));
    vWrite("T1", "[Geo_ZOL]\r\nPoly_no=1\r\nPoly_1=45,3,0,0,1000,0,1000,200\r\n");
    EXPECT_EQ(m_truss.GetMarkDesignFileName(&m_doc).CompareNoCase(strFile()), 0);
    EXPECT_TRUE(m_truss.bHasGeometry(&m_doc));
    EXPECT_EQ(m_truss.m_aChords.GetSize(), 1);
}

// The chords come from the design name's file, else from the mark's; a
// truss designed under its own mark has one file for both.
TEST_F(DesignReaderTest, ChordsOnDemandComeFromTheDesignFileOrElseTheMarksWhicheverHoldsThem)
{
    const std::string strPoly1 = "Poly_1=45,3,0,0,1000,0,1000,200\r\n";
    const std::string strOne = "[Geo_ZOL]\r\nPoly_no=1\r\n" + strPoly1;
    const std::string strTwo = "[Geo_ZOL]\r\nPoly_no=2\r\n" + strPoly1 + "Poly_2=45,3,0,200,1000,200,1000,400\r\n";
    const std::string strNone = "[Geo_ZOL]\r\nPoly_no=0\r\n";
    struct SCase
    {
        bool bOwnMark; // designed under its own mark
        const std::string* pDesignFile; // the design name's file, none when null
        const std::string* pMarkFile;   // the mark's file when it is another
        INT_PTR nChords;
    } aCases[] = {
        {true, nullptr, nullptr, 0},
        {true, &strNone, nullptr, 0},
        {true, &strOne, nullptr, 1},
        {false, &strNone, &strTwo, 2},
        {false, nullptr, &strTwo, 2},
        {false, &strOne, &strTwo, 1},
        {false, nullptr, &strNone, 0},
    };
    int nCase = 0;
    for (const SCase& c : aCases)
    {
        // Each case has files of its own names.
        const std::string strMark = "M" + std::to_string(++nCase), strDesign = c.bOwnMark ? strMark : "D" + strMark;
        SCOPED_TRACE(strDesign + " of mark " + strMark);
        if (c.pDesignFile != nullptr)
            vWrite(strDesign, *c.pDesignFile);
        if (c.pMarkFile != nullptr)
            vWrite(strMark, *c.pMarkFile);
        CRTruss truss;
        truss.m_strMark = strMark.c_str();
        truss.m_strDesignName = strDesign.c_str();
        EXPECT_EQ(truss.bHasGeometry(&m_doc), c.nChords > 0);
        EXPECT_EQ(truss.m_aChords.GetSize(), c.nChords);
    }
}

// Inside a burst of reads the trusses of a mark ask their shared file for
// members once: each truss finds what its own read would find, whether its
// file holds members, none, or is missing, whether it has a file of its own
// or falls back to its mark's; the program's own write is found by the next
// truss that asks, another program's once the burst ends.
TEST_F(DesignReaderTest, TheTrussesOfAMarkFindTheMembersOfTheirSharedFileInABurstAsEachAloneWould)
{
    const std::string strOne = "[Geo_ZOL]\r\nPoly_no=1\r\nPoly_1=45,3,0,0,1000,0,1000,200\r\n";
    vWrite("B1", strOne);
    vWrite("B2", "[Geo_ZOL]\r\nPoly_no=0\r\n");
    vWrite("B4", "[Dim]\r\nState=1\r\n");
    vWrite("B5", strOne);
    // Mark and design name; B3 has no file, D5 falls back to its mark B5.
    const auto strChords = [&] {
        return strChordsOf({{"B1", "B1"}, {"B2", "B2"}, {"B3", "B3"}, {"B2", "B2"}, {"B4", "B4"}, {"B5", "D5"},
                            {"B1", "B1"}, {"B4", "B4"}, {"B3", "B3"}, {"B5", "D5"}, {"B2", "B2"}});
    };
    const std::string strAlone = strChords();
    EXPECT_EQ(strAlone, "1+ 0 0 0 0 1+ 1+ 0 0 1+ 0 ");
    {
        KvProfileReadBurst reads;
        CRDesignStateBurst states;
        CProfilesAsSeen update;
        EXPECT_EQ(strChords(), strAlone);
        EXPECT_EQ(strChords(), strAlone) << "asked again";
        for (const char* pszName : {"B2", "B3", "B4"})
        {
            EXPECT_TRUE(bWriteProfileString("Geo_ZOL", "Poly_no", "1", strFile(pszName)));
            EXPECT_TRUE(bWriteProfileString("Geo_ZOL", "Poly_1", "45,3,0,0,1000,0,1000,200", strFile(pszName)));
        }
        EXPECT_EQ(strChords(), "1+ 1+ 1+ 1+ 1+ 1+ 1+ 1+ 1+ 1+ 1+ ") << "the program's own writes";
        EXPECT_TRUE(bWriteProfileString("Geo_ZOL", "Poly_no", "0", strFile("B2")));
        EXPECT_EQ(strChords(), "1+ 0 1+ 0 1+ 1+ 1+ 1+ 1+ 1+ 0 ") << "and back";
        WriteHostFile(DrivePath("d/jobs/house/B2.zqi"), strOne);
        EXPECT_EQ(strChords(), "1+ 0 1+ 0 1+ 1+ 1+ 1+ 1+ 1+ 0 ") << "as the read burst took the file";
    }
    EXPECT_EQ(strChords(), "1+ 1+ 1+ 1+ 1+ 1+ 1+ 1+ 1+ 1+ 1+ ") << "another program's write, after the burst";
}

// The ceiling pass asks every truss of a house for its members: a truss
// whose names a truss before it had in the same document is told what that
// one found, until the program writes a file; one whose read found no chord
// but set its origin reads for itself.
TEST_F(DesignReaderTest, TheTrussesOfAMarkFoundWithoutMembersInAPassAreFoundSoUntilTheProgramWritesAFile)
{
    vWrite("F1", "[Geo_ZOL]\r\nPoly_no=0\r\n");
    vWrite("H1", "[Geo_ZOL]\r\nPoly_no=1\r\nPoly_1=damaged\r\nOrigin=1\r\n");
    const std::string strOne = "[Geo_ZOL]\r\nPoly_no=1\r\nPoly_1=45,3,0,0,1000,0,1000,200\r\n";
    vWrite("K1", strOne);
    WriteHostFile(DrivePath("d/jobs/other/F1.zqi"), strOne);
    CKapDoc other;
    other.SetPathName("D:\\jobs\\other\\other.kqp", FALSE);
    // Mark and design name; F2 and F3 have no file, G3 falls back to its mark
    // F1, and for the last to its mark K1, which has members.
    const auto strChords = [&] {
        return strChordsOf({{"F1", "F1"}, {"F2", "F2"}, {"F3", "F3"}, {"F1", "G3"}, {"F1", "F1"}, {"F2", "F2"},
                            {"F1", "G3"}, {"K1", "G3"}});
    };
    const auto vDesign = [&](const char* pszName) {
        EXPECT_TRUE(bWriteProfileString("Geo_ZOL", "Poly_no", "1", strFile(pszName)));
        EXPECT_TRUE(bWriteProfileString("Geo_ZOL", "Poly_1", "45,3,0,0,1000,0,1000,200", strFile(pszName)));
    };
    ASSERT_EQ(strChords(), "0 0 0 0 0 0 0 1+ ");
    KvProfileReadBurst reads;
    CRDesignStateBurst states;
    CRMemberlessPass pass;
    EXPECT_EQ(strChords(), "0 0 0 0 0 0 0 1+ ");
    EXPECT_EQ(strChords(), "0 0 0 0 0 0 0 1+ ") << "asked again";
    vDesign("F2");
    EXPECT_EQ(strChords(), "0 1+ 0 0 0 1+ 0 1+ ") << "the program's own write";
    CRTruss elsewhere;
    elsewhere.m_strMark = elsewhere.m_strDesignName = "F1";
    EXPECT_TRUE(elsewhere.bHasGeometry(&other)) << "the same names in another document's folder";
    for (int i = 0; i < 2; ++i) {
        CRTruss truss;
        truss.m_strMark = truss.m_strDesignName = "H1";
        EXPECT_FALSE(truss.bHasGeometry(&m_doc));
        EXPECT_EQ(truss.m_nOriginMode, 1) << "truss " << i;
    }
    vDesign("F1");
    EXPECT_EQ(strChords(), "1+ 1+ 0 1+ 1+ 1+ 1+ 1+ ") << "and the mark's";
}

// The trusses of a mark ask one after another whether their shared design
// file is there: inside a burst each ask finds the program's own making or
// removal of the file at once, another program's once the burst ends.
TEST_F(DesignReaderTest, ADesignFileAskedForAgainAndAgainInABurstIsFoundAsTheProgramMakesOrRemovesIt)
{
    std::filesystem::create_directories(DrivePath("d/jobs/house"));
    const CString strE1 = strFile("E1");
    {
        KvProfileReadBurst reads;
        CRDesignStateBurst states;
        EXPECT_FALSE(bDesignFileOnDiskAsSeen(strE1));
        EXPECT_FALSE(bDesignFileOnDiskAsSeen(strE1)) << "asked again";
        EXPECT_TRUE(bWriteProfileString("Dim", "State", "1", strE1));
        EXPECT_TRUE(bDesignFileOnDiskAsSeen(strE1)) << "made by the program";
        EXPECT_TRUE(bDesignFileOnDiskAsSeen(strE1)) << "asked again";
        EXPECT_TRUE(DeleteFile(strE1));
        EXPECT_FALSE(bDesignFileOnDiskAsSeen(strE1)) << "removed by the program";
        vWrite("E1", "[Dim]\r\nState=1\r\n");
        EXPECT_FALSE(bDesignFileOnDiskAsSeen(strE1)) << "made by another program, as the burst found it";
    }
    EXPECT_TRUE(bDesignFileOnDiskAsSeen(strE1)) << "after the burst";
    {
        KvProfileReadBurst reads;
        CRDesignStateBurst states;
        EXPECT_TRUE(bDesignFileOnDiskAsSeen(strE1)) << "in the next burst";
    }
}

// A model update's burst opened after the update found design files missing:
// each truss that asks in the burst finds what its own read would, the
// file the program then makes at once, another program's once the burst
// ends.
TEST_F(DesignReaderTest, TheTrussesOfAMarkFindTheirFileMissingInABurstAsTheUpdateFoundItUntilTheProgramMakesIt)
{
    const std::string strOne = "[Geo_ZOL]\r\nPoly_no=1\r\nPoly_1=45,3,0,0,1000,0,1000,200\r\n";
    vWrite("C1", strOne);
    // Mark and design name; C2 and C3 have no file, D4 has none and falls back to its mark C1.
    const auto strChords = [&] {
        return strChordsOf({{"C1", "C1"}, {"C2", "C2"}, {"C3", "C3"}, {"C2", "C2"}, {"C1", "D4"}, {"C3", "C3"},
                            {"C2", "C2"}});
    };
    CProfilesAsSeen update;
    const std::string strAlone = strChords();
    ASSERT_EQ(strAlone, "1+ 0 0 0 1+ 0 0 ");
    {
        KvProfileReadBurst reads;
        CRDesignStateBurst states;
        EXPECT_EQ(strChords(), strAlone);
        EXPECT_EQ(strChords(), strAlone) << "asked again";
        EXPECT_TRUE(bWriteProfileString("Geo_ZOL", "Poly_no", "1", strFile("C2")));
        EXPECT_TRUE(bWriteProfileString("Geo_ZOL", "Poly_1", "45,3,0,0,1000,0,1000,200", strFile("C2")));
        EXPECT_EQ(strChords(), "1+ 1+ 0 1+ 1+ 0 1+ ") << "the program's own write";
        WriteHostFile(DrivePath("d/jobs/house/C3.zqi"), strOne);
        EXPECT_EQ(strChords(), "1+ 1+ 0 1+ 1+ 0 1+ ") << "as the burst found the file";
    }
    EXPECT_EQ(strChords(), "1+ 1+ 1+ 1+ 1+ 1+ 1+ ") << "another program's write, after the burst";
}

// What the model update holds of a missing design file from one update to
// the next says what reading it again would: a file that appears, written by
// the program or by another program, in any case of its name, gives its chords
// at the next update; one the program writes during an update at once.
TEST_F(DesignReaderTest, AMissingDesignFileHeldAcrossUpdatesIsReadOnceItAppears)
{
    const std::string strText = "[Geo_ZOL]\r\nPoly_no=1\r\nPoly_1=45,3,0,0,1000,0,1000,200\r\n";
    enum class EWriter { eProgram, eOther, eOtherOtherCase };
    struct SCase
    {
        const char* pszName;
        EWriter eWriter;
        bool bSameUpdate; // written while the update that found it missing runs
    } aCases[] = {
        {"A1", EWriter::eProgram, false},
        {"A2", EWriter::eOther, false},
        {"A3", EWriter::eOtherOtherCase, false},
        {"A4", EWriter::eProgram, true},
    };
    // The job folder is there before its first design file.
    std::filesystem::create_directories(DrivePath("d/jobs/house"));
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRTruss truss;
        truss.m_strMark = truss.m_strDesignName = c.pszName;
        const auto vAppear = [&] {
            if (c.eWriter == EWriter::eProgram)
            {
                bWriteProfileString("Geo_ZOL", "Poly_no", "1", strFile(c.pszName));
                bWriteProfileString("Geo_ZOL", "Poly_1", "45,3,0,0,1000,0,1000,200", strFile(c.pszName));
            }
            else
            {
                std::string strName = c.pszName;
                if (c.eWriter == EWriter::eOtherOtherCase)
                    strName[0] = char(std::tolower((unsigned char)strName[0]));
                WriteHostFile(DrivePath("d/jobs/house/" + strName + (c.eWriter == EWriter::eOther ? ".zqi" : ".ZQI")),
                              strText);
            }
        };
        {
            CProfilesAsSeen update;
            EXPECT_FALSE(truss.bHasGeometry(&m_doc));
            // Asked again in the same update, as every stage asks.
            EXPECT_FALSE(truss.bHasGeometry(&m_doc));
            if (c.bSameUpdate)
            {
                vAppear();
                EXPECT_TRUE(truss.bHasGeometry(&m_doc));
            }
        }
        {
            // The next update finds it as the one before left it.
            CProfilesAsSeen update;
            EXPECT_EQ(truss.bHasGeometry(&m_doc), c.bSameUpdate);
        }
        if (!c.bSameUpdate)
            vAppear();
        CProfilesAsSeen update;
        EXPECT_TRUE(truss.bHasGeometry(&m_doc));
        EXPECT_EQ(truss.m_aChords.GetSize(), 1);
    }
}

// What a read burst took of a file may be older than its folder's stamp: a
// file another program made in between is not held missing after the burst.
TEST_F(DesignReaderTest, AFileMadeByAnotherProgramDuringAReadBurstIsNotHeldMissingAfterIt)
{
    const CString strE = strFile("E1");
    CProfilesAsSeen update;
    {
        KvProfileReadBurst reads;
        EXPECT_EQ(GetFileAttributes(strE), INVALID_FILE_ATTRIBUTES);
        WriteHostFile(DrivePath("d/jobs/house/E1.zqi"), "[Geo_ZOL]\r\nPoly_no=0\r\n");
        vNoteProfileAsSeen(strE);
    }
    EXPECT_FALSE(bProfileMissingAsSeen(strE));
}

TEST_F(DesignReaderTest, HeightOffsetFromTheReferenceHeight)
{
    vWrite("T1", "[Geo_ZOL]\r\nPoly_no=1\r\nOrigin=1\r\nZref=250.5\r\nPoly_1=45,3,0,0,1000,0,1000,200\r\n");
    m_truss.nReadDesign(&m_doc, strFile());
    EXPECT_EQ(m_truss.m_nOriginMode, 1);
    EXPECT_DOUBLE_EQ(m_truss.m_dOriginHeight, -250.5);
    vWrite("T1", "[Geo_ZOL]\r\nPoly_no=1\r\nOrigin=2\r\nZref=250.5\r\nPoly_1=45,3,0,0,1000,0,1000,200\r\n");
    m_truss.nReadDesign(&m_doc, strFile());
    EXPECT_DOUBLE_EQ(m_truss.m_dOriginHeight, 0.0);
}

// A member whose wall supports stand at the given heights.
class SupportedTruss : public CRTruss
{
public:
    void vGetWallSupportsEx(CKapDoc*, CGPointArray& aPnts, CArray<double, double>*, CUIntArray*, bool,
                            CObArray*) override
    {
        for (size_t i = 0; i < m_aHeights.size(); ++i)
            aPnts.Add(CGPoint(1000.0 * double(i), 0.0, m_aHeights[i]));
    }
    std::vector<double> m_aHeights;
};

TEST_F(DesignReaderTest, TheDesignHeightOffsetStandsOnTheLowestWallSupportLessTheDesignsReference)
{
    vWrite("T1", "[Geo_ZOL]\r\nOrigin=1\r\nZref=50\r\n");
    const struct
    {
        std::vector<double> aHeights;
        double dOffset;
    } aCases[] = {
        {{500.0, 200.0}, 150.0},  // the nearer to the member's level wins
        {{200.0, 195.0}, 145.0},
        {{200.0, -205.0}, -255.0}, // about as near: the lower one
        {{200.0, -215.0}, 150.0},  // further below stays out
        {{}, -50.0},               // no wall and no girder under it
    };
    for (const auto& c : aCases)
    {
        SupportedTruss truss;
        truss.m_aHeights = c.aHeights;
        truss.m_nOriginMode = 1;
        EXPECT_DOUBLE_EQ(truss.dGetDesignHeightOffset(&m_doc, strFile()), c.dOffset) << c.aHeights.size();
    }
}

// With no wall under it a member bears on a girder: the one an end is cut
// against first, else one an end is linked to end-on (codes 2 and 3). The
// girder carries at its own level plus the height of its supports.
TEST_F(DesignReaderTest, WithoutWallSupportsTheDesignHeightOffsetStandsOnTheCarryingGirder)
{
    vWrite("T1", "[Geo_ZOL]\r\nOrigin=1\r\nZref=50\r\n");
    m_doc.eDesignCode = 15; // end cuts are a South African and British option
    SupportedTruss cutGirder, linkGirder, plain, gone;
    for (auto [pGirder, dHeight] : {std::pair{&cutGirder, 700.0}, {&linkGirder, 300.0}, {&plain, 500.0}, {&gone, 900.0}})
    {
        pGirder->m_aHeights = {dHeight, dHeight};
        pGirder->m_dEndHeight[0] = 2000.0;
        pGirder->m_Pnt[1] = CGPoint(4000, 0, 0);
        pGirder->vSetHasReturn(pGirder == &plain ? 0 : 1);
    }
    for (CRTruss* p : {&cutGirder, &linkGirder, &plain})
        m_doc.pGetTrussAr()->Add(p);
    struct Case
    {
        const char* pszName;
        CRTruss* pCut;   // the object end 0 is cut against
        CRTruss* pLink;  // the truss end 1 is linked to
        short nCode;
        double dOffset;
    };
    const Case aCases[] = {
        {"linked end-on to a girder", nullptr, &linkGirder, 3, 2000 + 300 - 2400 - 50},
        {"linked with code 2", nullptr, &linkGirder, 2, 2000 + 300 - 2400 - 50},
        {"linked along its side is no bearing", nullptr, &linkGirder, 1, -50},
        {"a truss that is no girder carries nothing", nullptr, &plain, 3, -50},
        {"the girder it is cut against comes first", &cutGirder, &linkGirder, 3, 2000 + 700 - 2400 - 50},
        {"a cut partner no longer in the project is passed over", &gone, &linkGirder, 3, 2000 + 300 - 2400 - 50},
    };
    for (const Case& c : aCases)
    {
        SupportedTruss truss;
        truss.m_nOriginMode = 1;
        truss.m_dEndHeight[0] = 2400.0;
        truss.m_Pnt[0] = CGPoint(2000, -3000, 0);
        truss.m_Pnt[1] = CGPoint(2000, 0, 0);
        if (c.pCut != nullptr)
        {
            truss.pGetAuxData()->m_bCutOff[0] = 1;
            truss.pGetAuxData()->m_pCutPartner.vSet(0, c.pCut);
        }
        truss.m_nEndState[1] = 1;
        truss.m_pEndObject[1] = c.pLink;
        truss.m_nEndCode[1] = c.nCode;
        EXPECT_DOUBLE_EQ(truss.dGetDesignHeightOffset(&m_doc, strFile()), c.dOffset) << c.pszName;
        truss.m_pEndObject[1] = nullptr;
    }
    m_doc.pGetTrussAr()->RemoveAll();
}

// The origin is known as soon as the project or the mark's design results
// are read, before any member is drawn: the 3D view and the sections place
// the design by it.
TEST_F(DesignReaderTest, TheOriginComesWithTheProjectAndWithTheMarksResults)
{
    vWrite("T1", "[Geo_ZOL]\r\nOrigin=1\r\nZref=2400\r\n");
    m_doc.m_nFormatVersion = 590;
    m_doc.pGetTrussAr()->Add(&m_truss);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &m_doc;
        m_doc.pGetTrussAr()->Serialize(ar);
        ar.Close();
    }
    m_doc.vReadZqiData("T1");
    EXPECT_EQ(m_truss.m_nOriginMode, 1) << "the mark's results";
    EXPECT_DOUBLE_EQ(m_truss.m_dOriginHeight, -2400.0);
    m_doc.pGetTrussAr()->RemoveAll();

    CKapDoc opened;
    opened.SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
    opened.m_nFormatVersion = 590;
    vSetForcedDoc(&opened);
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = &opened;
        opened.pGetTrussAr()->Serialize(ar);
    }
    vSetForcedDoc(&m_doc);
    CRTrussAr& list = *opened.pGetTrussAr();
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list.pGetTruss(0)->m_nOriginMode, 1) << "the opened project";
    EXPECT_DOUBLE_EQ(list.pGetTruss(0)->m_dOriginHeight, -2400.0);
    delete list.pGetTruss(0);
    list.RemoveAll();
}

TEST_F(DesignReaderTest, PlatesWithCambersAndOpenings)
{
    vWrite("T1", "[Geo_ZOL]\r\nPlate_No=4\r\n"
                 "Plate_1=100,50,0,45,0,152,76,0,1\r\n"
                 "Plate_2=650,50,0,45,0,152,76,0,1\r\n"
                 "Plate_4=900,50,0,45,0,152,76,0,1\r\n"
                 "Plate_5=900,50,0,45,0,152,76,0,1\r\n"
                 "PlCamb_No=2\r\nPlCamb_1=4,905,55\r\n"
                 "Open_no=1\r\nOpen_1=600,0,700,400\r\n");
    m_truss.iReadPlates(strFile());
    ASSERT_EQ(m_truss.m_aPlates.GetSize(), 3);
    auto* pPlate4 = static_cast<CRPlate*>(m_truss.m_aPlates[2]);
    EXPECT_EQ(pPlate4->m_strCamberText, CString("905,55,0,45,0,152,76,0,1"));
    EXPECT_DOUBLE_EQ(pPlate4->m_Pos.x, 900.0);
    EXPECT_EQ(static_cast<CRPlate*>(m_truss.m_aPlates[0])->m_strCamberText,
              static_cast<CRPlate*>(m_truss.m_aPlates[0])->m_strDesignText);

    m_doc.pGetCommon()->vSetInt(193, 1);
    m_doc.pGetCommon()->vSetInt(192, 1);
    m_truss.iReadPlates(strFile());
    ASSERT_EQ(m_truss.m_aPlates.GetSize(), 2);  // the plate in the opening is dropped
    EXPECT_DOUBLE_EQ(static_cast<CRPlate*>(m_truss.m_aPlates[1])->m_Pos.x, 905.0);
    EXPECT_TRUE(m_truss.bReadPlatesIfMissing(&m_doc));
}

// The member picture collects its plates the way every plate list does:
// from the mark's file when the design file has none.
TEST_F(DesignReaderTest, CollectedPlatesFallBackToTheMarkFile)
{
    m_truss.m_strDesignName = "D7";
    vWrite("D7", "[Geo_ZOL]\r\nPlate_No=0\r\n");
    vWrite("T1", "[Geo_ZOL]\r\nPlate_No=2\r\n"
                 "Plate_1=100,50,0,45,0,152,76,0,2\r\n"
                 "Plate_2=650,50,0,45,0,152,76,0,5\r\n");
    ASSERT_NE(m_truss.GetDesignFileName(&m_doc).CompareNoCase(strFile()), 0);
    CArray<int, int> aKinds;
    aKinds.Add(2);
    CRPlateAr aPlates;
    EXPECT_TRUE(m_truss.bCollectPlates(&m_doc, &aKinds, aPlates, true));
    ASSERT_EQ(aPlates.GetSize(), 1);
    EXPECT_DOUBLE_EQ(static_cast<CRPlate*>(aPlates[0])->m_Pos.x, 100.0);
}

TEST_F(DesignReaderTest, ProfilesAndCambersByPolygonNumber)
{
    vWrite("T1", "[Geo_ZOL]\r\nCamb_No=3\r\nCamb_1=2,2,0,0,10,10\r\nCamb_3=2,2,0,0,20,20\r\nCamb_2=nocomma\r\n"
                 "Prof_No=2\r\nProf_1=5,2,10\r\nProf_2=\r\n");
    CRNumberTextMap mapCambers, mapProfiles;
    nReadCambers("Geo_ZOL", strFile(), mapCambers);
    nReadProfiles("Geo_ZOL", strFile(), mapProfiles);
    CString s;
    ASSERT_TRUE(mapCambers.Lookup(2, s));
    EXPECT_EQ(s, CString("2,0,0,20,20"));
    ASSERT_TRUE(mapCambers.Lookup(0, s));
    EXPECT_EQ(s, CString("nocomma"));
    ASSERT_TRUE(mapProfiles.Lookup(5, s));
    EXPECT_EQ(s, CString("5,2,10"));
    EXPECT_EQ(mapProfiles.GetCount(), 1);
}

// The number before the first comma files an entry; an entry with no comma
// is all number, and files under it.
TEST_F(DesignReaderTest, AnEntryWithoutACommaIsFiledUnderTheNumberItIs)
{
    vWrite("T1", "[Geo_ZOL]\r\nCamb_No=2\r\nCamb_1=7\r\nCamb_2=3,2,0,0,10,10\r\n"
                 "Prof_No=2\r\nProf_1=9\r\nProf_2=4,2,10\r\n");
    CRNumberTextMap mapCambers, mapProfiles;
    nReadCambers("Geo_ZOL", strFile(), mapCambers);
    nReadProfiles("Geo_ZOL", strFile(), mapProfiles);
    struct Case
    {
        const char* pszName;
        CRNumberTextMap& map;
        int nNumber;
        const char* pszText;
    };
    const Case aCases[] = {
        {"a camber of a number alone", mapCambers, 7, "7"},
        {"a camber with its list", mapCambers, 3, "2,0,0,10,10"},
        {"a profile of a number alone", mapProfiles, 9, "9"},
        {"a profile with its items", mapProfiles, 4, "4,2,10"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CString s;
        ASSERT_TRUE(c.map.Lookup(c.nNumber, s));
        EXPECT_EQ(s, CString(c.pszText));
    }
    CString s;
    EXPECT_FALSE(mapProfiles.Lookup(0, s)) << "nothing is filed under polygon 0";
    EXPECT_FALSE(mapCambers.Lookup(0, s));
}

// The top chords of a hip-end truss stop at its hip setback: the high-side
// member keeps what lies short of it, the low-side member what lies beyond.
TEST_F(DesignReaderTest, TopChordsOfAHipEndTrussStopAtItsHipSetback)
{
    vWrite("T1", "[General]\r\nID=0\r\n"
                 "[Geo_ZOL]\r\nPoly_no=3\r\nOrigin=0\r\n"
                 "Poly_1=45,4,0,0,4000,0,4000,200,0,200,0,1\r\n"
                 "Poly_2=45,4,2000,0,4000,0,4000,200,2000,200,0,2\r\n"
                 "Poly_3=45,4,0,0,4000,0,4000,200,0,200,0,4\r\n");
    // A hip mono that no hip line closes stands back by its whole length.
    m_truss.m_Type = CRTrussType(0, 3);
    m_truss.m_Pnt[0] = CGPoint(0, 0, 0);
    m_truss.m_Pnt[1] = CGPoint(3000, 0, 0);
    m_truss.m_dWidth = 45;
    struct Case
    {
        const char* pszName;
        short nVariant;
        int nMonoSetbacks;
        double adExtent[3][2];
    };
    const Case aCases[] = {
        {"hip mono with setbacks", 3, 1, {{0, 3000}, {3000, 4000}, {0, 4000}}},
        {"the project draws no hip mono setbacks", 3, 0, {{0, 4000}, {2000, 4000}, {0, 4000}}},
        {"a main truss has none", 0, 1, {{0, 4000}, {2000, 4000}, {0, 4000}}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_truss.m_Type = CRTrussType(0, c.nVariant);
        m_doc.vSetCommonInt(55, c.nMonoSetbacks);
        m_truss.pGetAuxData()->m_bHipSetbackValid[0] = m_truss.pGetAuxData()->m_bHipSetbackValid[1] = 0;
        m_truss.nReadDesign(&m_doc, strFile());
        ASSERT_EQ(m_truss.m_aChords.GetSize(), 3);
        for (INT_PTR i = 0; i < 3; ++i)
        {
            double adX[2] = {};
            ASSERT_TRUE(pChord(i)->bGetXExtent(adX));
            EXPECT_NEAR(adX[0], c.adExtent[i][0], 1e-6) << "chord " << i;
            EXPECT_NEAR(adX[1], c.adExtent[i][1], 1e-6) << "chord " << i;
        }
    }
}

// A member that takes its chamfers from another member of its mark gets
// them the other way round when that member is its mirror image.
TEST_F(DesignReaderTest, ChamfersDesignedOnAMirrorImageOfTheMemberArriveMirrored)
{
    // Wall panels whose two ends are cut at 45 degrees, each end leaning either way.
    auto vPanel = [](CRTruss& t, double dLean0, double dLean1) {
        t.m_Type = CRTrussType(9, 0);
        t.m_strMark = "P1";
        t.m_Pnt[0] = CGPoint(0, 0);
        t.m_Pnt[1] = CGPoint(4000, 0);
        t.m_dWidth = 45;
        t.m_nPlies = 1;
        t.m_nRefLine = 1;
        t.m_aPlanOutline.RemoveAll();
        for (const CGPoint& q : {CGPoint(0, 0), CGPoint(dLean0, 45), CGPoint(4000 + dLean1, 45), CGPoint(4000, 0)})
            t.m_aPlanOutline.Add(q);
        t.m_bPlanOutlineValid = 1;
    };
    CRTruss source;
    source.m_nUniqueId = 7;
    m_truss.m_nUniqueId = 3;
    m_truss.m_nStoredChamfer = 0;
    m_doc.pGetTrussAr()->Add(&source);
    m_doc.pGetTrussAr()->Add(&m_truss);
    struct Case
    {
        const char* pszName;
        int nId;
        BYTE bTransfer;
        double dSourceLean;
        double dFront;
    };
    const Case aCases[] = {
        {"designed on its mirror image", 7, 1, -45, 20},
        {"designed on a member alike", 7, 1, 45, 10},
        {"the member it names is gone", 9, 1, -45, 10},
        {"designed on itself", 3, 1, -45, 10},
        {"chamfers not taken over", 7, 0, -45, 10},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        vPanel(m_truss, 45, 45);
        vPanel(source, c.dSourceLean, c.dSourceLean);
        m_truss.m_bTransferChamfer = c.bTransfer;
        vWrite("T1", "[General]\r\nID=" + std::to_string(c.nId) +
                         "\r\n[Geo_ZOL]\r\nPoly_no=1\r\nPoly_1=45,4,0,0,1000,0,1000,200,0,200\r\n"
                         "Chamf_no=1\r\nChamf_1=1,1,10,20,4\r\n");
        m_truss.nReadDesign(&m_doc, strFile());
        ASSERT_EQ(m_truss.m_aChords.GetSize(), 1);
        const CRAvfInfo* p = pChord(0)->m_DesignOutline.pGetChamfer(0);
        ASSERT_NE(p, nullptr);
        EXPECT_DOUBLE_EQ(p->m_dFront, c.dFront);
        EXPECT_DOUBLE_EQ(p->m_dBack, 30 - c.dFront);
    }
    m_doc.pGetTrussAr()->RemoveAll();
}

namespace
{
// The x range of a polygon's points.
std::pair<double, double> XRange(const CGPointArray& aPnts)
{
    double dMin = 1e300, dMax = -1e300;
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i) {
        dMin = std::min(dMin, aPnts[i].x);
        dMax = std::max(dMax, aPnts[i].x);
    }
    return {dMin, dMax};
}
} // namespace

// An opening of the model that is cut on site splits the members of its
// level where the truss's line crosses it; a member that starts inside it
// keeps its part beyond it.
TEST_F(DesignReaderTest, SiteCutOpeningsSplitTheMembersOfTheirLevelWhereTheTrussCrossesThem)
{
    vWrite("T1", "[Geo_ZOL]\r\nPoly_no=4\r\nOrigin=0\r\n"
                 "Poly_1=45,4,0,0,6000,0,6000,100,0,100,0,1\r\n"
                 "Poly_2=45,4,0,0,6000,0,6000,100,0,100,0,4\r\n"
                 "Poly_3=45,4,0,0,6000,0,6000,100,0,100,0,7\r\n"
                 "Poly_4=45,4,2500,0,6000,0,6000,100,2500,100,0,3\r\n");
    m_truss.m_Pnt[0] = CGPoint(0, 0, 0);
    m_truss.m_Pnt[1] = CGPoint(6000, 0, 0);
    m_truss.m_dWidth = 45.0;
    struct Case
    {
        const char* pszName;
        int nLevel, nMode;
        short nVariant;
        double dAcrossFrom;
        bool bRafter, bCeiling, bWeb;
    };
    const Case aCases[] = {
        {"rafter level: the top chords", CROpening::LEVEL_RAFTERS, CROpening::INTERSECT_SITE_CUT, 0, -500, true, false,
         false},
        {"ceiling level: the bottom chord", CROpening::LEVEL_CEILING, CROpening::INTERSECT_SITE_CUT, 0, -500, false,
         true, false},
        {"both levels: the webs too", CROpening::LEVEL_BOTH, CROpening::INTERSECT_SITE_CUT, 0, -500, true, true, true},
        {"an opening that is filled in, not cut", CROpening::LEVEL_BOTH, CROpening::INTERSECT_INFILL, 0, -500, false,
         false, false},
        {"a valley truss is never cut", CROpening::LEVEL_BOTH, CROpening::INTERSECT_SITE_CUT, 4, -500, false, false,
         false},
        {"an opening beside the truss", CROpening::LEVEL_BOTH, CROpening::INTERSECT_SITE_CUT, 0, 1000, false, false,
         false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        auto* pOpening = new CROpening;
        for (const CGPoint& p : {CGPoint(2000, c.dAcrossFrom), CGPoint(3000, c.dAcrossFrom),
                                 CGPoint(3000, c.dAcrossFrom + 1000), CGPoint(2000, c.dAcrossFrom + 1000)})
            pOpening->m_Outline.Add(p);
        pOpening->m_nLevel = c.nLevel;
        pOpening->m_nIntersectMode = c.nMode;
        m_doc.pGetOpeningAr()->Add(pOpening);
        m_truss.m_Type = CRTrussType(0, c.nVariant);
        m_truss.nReadDesign(&m_doc, strFile());
        ASSERT_EQ(m_truss.m_aChords.GetSize(), 4);
        const bool abSplit[] = {c.bRafter, c.bCeiling, c.bWeb};
        for (INT_PTR i = 0; i < 3; ++i) {
            SCOPED_TRACE(i + 1);
            CRChord* p = pChord(i);
            EXPECT_EQ(XRange(p->m_DesignOutline.m_aPnts), std::make_pair(0.0, 6000.0)) << "the design stays whole";
            if (!abSplit[i]) {
                EXPECT_EQ(XRange(p->m_SiteCutOutline.m_aPnts), std::make_pair(0.0, 6000.0));
                EXPECT_EQ(p->m_aSplitPieces.GetSize(), 0);
                continue;
            }
            EXPECT_EQ(XRange(p->m_SiteCutOutline.m_aPnts), std::make_pair(0.0, 2000.0));
            ASSERT_EQ(p->m_aSplitPieces.GetSize(), 1);
            EXPECT_EQ(XRange(p->m_aSplitPieces[0]->m_aPnts), std::make_pair(3000.0, 6000.0));
        }
        CRChord* pInside = pChord(3);
        EXPECT_EQ(pInside->m_aSplitPieces.GetSize(), 0);
        EXPECT_EQ(XRange(pInside->m_SiteCutOutline.m_aPnts), std::make_pair(c.bRafter ? 3000.0 : 2500.0, 6000.0));
        m_doc.pGetOpeningAr()->RemoveAll();
        delete pOpening;
    }
}

// Two storeys: a site-cut opening of the floor above across the truss in plan
// cuts none of its members while storeys are kept apart (setting 164 at 0).
TEST_F(DesignReaderTest, OnlyASiteCutOpeningOfTheTrussesStoreyCutsItsMembersWhileStoreysAreKeptApart)
{
    vWrite("T1", "[Geo_ZOL]\r\nPoly_no=1\r\nOrigin=0\r\nPoly_1=45,4,0,0,6000,0,6000,100,0,100,0,1\r\n");
    m_truss.m_Pnt[0] = CGPoint(0, 0, 0);
    m_truss.m_Pnt[1] = CGPoint(6000, 0, 0);
    m_truss.m_dWidth = 45.0;
    m_truss.m_Type = CRTrussType(0, 0);
    m_truss.vSetLayer(0);
    CROpening opening;
    for (const CGPoint& p : {CGPoint(2000, -500), CGPoint(3000, -500), CGPoint(3000, 500), CGPoint(2000, 500)})
        opening.m_Outline.Add(p);
    opening.m_nLevel = CROpening::LEVEL_BOTH;
    opening.m_nIntersectMode = CROpening::INTERSECT_SITE_CUT;
    m_doc.pGetOpeningAr()->Add(&opening);
    const struct
    {
        const char* pszName;
        int nOpeningLayer;
        int nStoreysTogether;
        INT_PTR nPieces;
    } aCases[] = {
        {"the floor above's opening, storeys apart", 1, 0, 0},
        {"the floor above's opening, storeys together", 1, 1, 1},
        {"the truss's own storey, storeys apart", 0, 0, 1},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        opening.vSetLayer(c.nOpeningLayer);
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        m_truss.nReadDesign(&m_doc, strFile());
        ASSERT_EQ(m_truss.m_aChords.GetSize(), 1);
        EXPECT_EQ(pChord(0)->m_aSplitPieces.GetSize(), c.nPieces);
    }
    m_doc.pGetOpeningAr()->RemoveAll();
}

// Where the design code lets a truss's overhangs be cut off, the top chords
// of a main truss stop at each end that is linked to another truss; the
// bottom chord and the design outline keep their length.
TEST_F(DesignReaderTest, TopChordsStopAtTheLinkedEndsWhereTheOverhangsMayBeCutOff)
{
    vWrite("T1", "[Geo_ZOL]\r\nPoly_no=3\r\nOrigin=0\r\n"
                 "Poly_1=45,4,-300,0,6300,0,6300,100,-300,100,0,1\r\n"
                 "Poly_2=45,4,-300,0,6300,0,6300,100,-300,100,0,2\r\n"
                 "Poly_3=45,4,-300,0,6300,0,6300,100,-300,100,0,4\r\n");
    CRTruss aEnds[2];
    m_truss.m_Pnt[0] = CGPoint(0, 0, 0);
    m_truss.m_Pnt[1] = CGPoint(6000, 0, 0);
    m_truss.m_dWidth = 45.0;
    for (int i = 0; i < 2; ++i) {
        aEnds[i].m_Pnt[0] = CGPoint(6000.0 * i, -3000, 0);
        aEnds[i].m_Pnt[1] = CGPoint(6000.0 * i, 3000, 0);
        aEnds[i].m_dWidth = 45.0;
    }
    struct Case
    {
        const char* pszName;
        short nCode;
        BYTE bAllow;
        short nFamily;
        bool bLink0, bLink1, bTrimmed0, bTrimmed1;
    };
    const Case aCases[] = {
        {"a UK code, both ends linked", 3, 1, 0, true, true, true, true},
        {"the SA code, only end 1 linked", 15, 1, 0, false, true, false, true},
        {"a code without cut-offs", 0, 1, 0, true, true, false, false},
        {"cut-off not allowed for the truss", 3, 0, 0, true, true, false, false},
        {"a floor joist", 3, 1, 4, true, true, false, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        m_doc.eDesignCode = c.nCode;
        m_truss.vSetAllowCutOff(c.bAllow);
        m_truss.m_Type = CRTrussType(c.nFamily, 0);
        const bool abLinked[] = {c.bLink0, c.bLink1};
        for (short i = 0; i < 2; ++i) {
            m_truss.vSetEndState(i, abLinked[i] ? 1 : 0);
            m_truss.vSetEndLink(i, abLinked[i] ? &aEnds[i] : nullptr, abLinked[i] ? 104 : 0);
        }
        m_truss.nReadDesign(&m_doc, strFile());
        ASSERT_EQ(m_truss.m_aChords.GetSize(), 3);
        const double dFrom = c.bTrimmed0 ? m_truss.dGetEndTrimStation(0) : -300.0;
        const double dTo = c.bTrimmed1 ? m_truss.dGetEndTrimStation(1) : 6300.0;
        if (c.bTrimmed0)
            EXPECT_NEAR(dFrom, 0.0, 1.0);
        if (c.bTrimmed1)
            EXPECT_NEAR(dTo, 6000.0, 1.0);
        for (INT_PTR k = 0; k < 2; ++k) {
            SCOPED_TRACE(k + 1);
            const auto range = XRange(pChord(k)->m_SiteCutOutline.m_aPnts);
            EXPECT_NEAR(range.first, dFrom, 1e-6);
            EXPECT_NEAR(range.second, dTo, 1e-6);
            EXPECT_EQ(XRange(pChord(k)->m_DesignOutline.m_aPnts), std::make_pair(-300.0, 6300.0));
        }
        EXPECT_EQ(XRange(pChord(2)->m_SiteCutOutline.m_aPnts), std::make_pair(-300.0, 6300.0)) << "the bottom chord";
    }
    for (short i = 0; i < 2; ++i)
        m_truss.vSetEndLink(i, nullptr, 0);
}
