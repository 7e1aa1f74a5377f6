// The bracing, attic-board, dormer and floor-truss sections of a member's
// design file.
#include "DesignFileTestSupport.h"

#include "bracing/RBrace.h"
#include "loads/RTrussAuxData.h"
#include "trussdata/RChord.h"
#include "trussprops/RTrussAttic.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>

namespace {

class BracingSectionsTest : public DesignFileTest
{
protected:
    void SetUp() override
    {
        DesignFileTest::SetUp();
        PlaceStraightMember();
        m_truss.m_nOriginMode = 0;
        WriteDesignFile("");
    }
    // AddBrace allocates the braces with new, so they are deleted here before their array is
    // emptied. The trusses that tests add are locals, so that list is only emptied.
    void TearDown() override
    {
        CRObAr& aBraces = *m_doc.pGetBraceAr();
        for (INT_PTR i = 0; i < aBraces.GetSize(); ++i)
            delete aBraces.GetAt(i);
        aBraces.RemoveAll();
        m_doc.pGetTrussAr()->RemoveAll();
        DesignFileTest::TearDown();
    }
    // A brace across the member at x.
    void AddBrace(int nType, double x) { m_doc.pGetBraceAr()->Add(new CRBrace(nType, CGPoint(x, -500, 0), CGPoint(x, 500, 0))); }
    // The 1 asks for writing; the reading test passes 0 to the same method.
    void Write() { m_truss.vExchangeBracingSection(&m_doc, 1, File()); }
    // atof stops at the comma, so "1000.25,2" yields the station 1000.25 without the side.
    static double Station(const char* pszKey) { return std::atof(Key("Bracing", pszKey)); }
};

TEST_F(BracingSectionsTest, AMemberWithoutStrongbacksWritesOnlySarking)
{
    m_truss.vSetSarking(1);
    // This brace crosses the member too, so its type alone keeps it out of the strongback keys.
    AddBrace(BRACE_LONGITUDINAL, 1000);
    Write();
    EXPECT_EQ(Key("Bracing", "Sark"), "1");
    EXPECT_EQ(Key("Bracing", "StrBracing_0"), "<none>");
    EXPECT_EQ(Key("Bracing", "StrBraceNo"), "<none>");
    EXPECT_EQ(Key("UK", "CeilingDiagBracing"), "<none>");
}

TEST_F(BracingSectionsTest, EachCrossingStrongbackGetsItsStationAndTheCount)
{
    // The ceiling brace takes no index, so the strongback at 2500 becomes number 1. The one at
    // 9000 misses the member and is not counted, which leaves 2.
    AddBrace(BRACE_STRONGBACK, 1000);
    AddBrace(BRACE_CEILING, 2000);
    AddBrace(BRACE_STRONGBACK, 2500);
    AddBrace(BRACE_STRONGBACK, 9000);
    Write();
    EXPECT_EQ(Key("Bracing", "StrBraceNo"), "2");
    EXPECT_EQ(Key("Bracing", "StrBracing_2"), "<none>");
    // The plan distance from the outline's first corner, 22.5 off the
    // extent line; no designed bridging puts it on side 2.
    EXPECT_EQ(Key("Bracing", "StrBracing_0"), "1000.25,2");
    // The root of 2500 squared plus 22.5 squared is 2500.101, written with two decimals; for the
    // brace at 1000 it is 1000.253.
    EXPECT_EQ(Key("Bracing", "StrBracing_1"), "2500.10,2");
    const double dFirst = Station("StrBracing_0");

    // The design frame's offset counts only while the member has an origin code.
    WriteDesignFile("[Geo_ZOL]\nOrigin=4,120.5\n");
    Write();
    EXPECT_NEAR(Station("StrBracing_0"), dFirst, 0.001);
    // With a code set, the second value of Origin is added: 1000.25 + 120.5 = 1120.75.
    m_truss.m_nOriginMode = 4;
    Write();
    EXPECT_NEAR(Station("StrBracing_0"), dFirst + 120.5, 0.001);
}

TEST_F(BracingSectionsTest, TheWrittenSideIsTheSideOfTheNearestBridgingPiece)
{
    // A designed bridging piece 40 square in plan around world (x, y).
    auto addBridging = [](CRTruss& truss, double x, double y) {
        // The outline is stored relative to the design origin, so the origin is taken off the
        // world position.
        CGPoint o;
        truss.GetDesignOrigin(o, 1, -1);
        auto* pChord = new CRChord;
        pChord->m_nMemberKind = 10;
        for (double dx : {-20.0, 20.0})
            for (double dy : {-20.0, 20.0})
                pChord->m_SiteCutOutline.m_aPnts.Add(CGPoint(x + dx - o.x, y + dy - o.y, 0));
        truss.m_aChords.Add(pChord);
    };
    AddBrace(BRACE_STRONGBACK, 1000);
    // A web beside the line is no bridging.
    auto* pWeb = new CRChord;
    // Kind 7 is passed over while kind 10 counts as bridging. Both pieces stand at the same place,
    // x 940 to 980, so the kind alone makes the difference.
    pWeb->m_nMemberKind = 7;
    CGPoint o;
    m_truss.GetDesignOrigin(o, 1, -1);
    for (double dx : {-20.0, 20.0})
        for (double dy : {-20.0, 20.0})
            pWeb->m_SiteCutOutline.m_aPnts.Add(CGPoint(960 + dx - o.x, dy - o.y, 0));
    m_truss.m_aChords.Add(pWeb);
    Write();
    EXPECT_EQ(Key("Bracing", "StrBracing_0"), "1000.25,2");
    // The member's first placement point (0, 0) lies left of the line going
    // +y, so bridging at lower x stands on side 1.
    addBridging(m_truss, 960, 0);
    Write();
    EXPECT_EQ(Key("Bracing", "StrBracing_0"), "1000.25,1");
}

TEST_F(BracingSectionsTest, AnEarlierCountStaysWhenNoStrongbackCrossesAnyMore)
{
    // No brace is added, so there is nothing to number. The writer then leaves both keys alone
    // instead of writing a count of 0.
    WriteDesignFile("[Bracing]\nStrBracing_0=100.00,1\nStrBraceNo=1\n");
    Write();
    EXPECT_EQ(Key("Bracing", "StrBraceNo"), "1");
    EXPECT_EQ(Key("Bracing", "StrBracing_0"), "100.00,1");
}

TEST_F(BracingSectionsTest, UkCeilingBracingGoesOnlyToMembersWithoutADesign)
{
    m_doc.eDesignCode = 3;
    m_doc.vSetCommonInt(173, 1);
    Write();
    EXPECT_EQ(Key("UK", "CeilingDiagBracing"), "1");
    // The file is not reset in between, so the second write has to remove the key that the first
    // one left.
    m_truss.m_nDesignState = 2;
    Write();
    EXPECT_EQ(Key("UK", "CeilingDiagBracing"), "<none>");
}

TEST_F(BracingSectionsTest, ReadingTakesBackOnlyTheSarkingFlag)
{
    WriteDesignFile("[Bracing]\nSark=5\nStrBraceNo=3\n");
    m_truss.vExchangeBracingSection(&m_doc, 0, File());
    EXPECT_TRUE(m_truss.bGetSarking());
    WriteDesignFile("[Bracing]\nSark=0\n");
    m_truss.vExchangeBracingSection(&m_doc, 0, File());
    EXPECT_FALSE(m_truss.bGetSarking());
    // A missing key keeps the flag.
    m_truss.vSetSarking(1);
    // The read before this left the flag off. It is on again here, so that a missing key read as 0
    // would show.
    WriteDesignFile("");
    m_truss.vExchangeBracingSection(&m_doc, 0, File());
    EXPECT_TRUE(m_truss.bGetSarking());
}

TEST(TrussAtticTest, BoardValuesHaveTheirRangesAndDefaults)
{
    struct Row { int nSetting; short nLow, nHigh; int nDefault; };
    // Both ends of a range are valid and one step outside is not: for setting 146, 2 and 100 pass,
    // 1 and 101 fail. Settings 146 to 148 are the chipboard values and 149 to 151 the plasterboard
    // ones, each in the order of the member's array.
    for (const Row& r : {Row{146, 2, 100, 22}, Row{147, 2, 10000, 2150}, Row{148, 2, 20000, 740},
                         Row{149, 2, 100, 15}, Row{150, 2, 10000, 2000}, Row{151, 2, 20000, 650}})
    {
        SCOPED_TRACE(r.nSetting);
        EXPECT_TRUE(CRTrussAttic::bIsValidAtticValue(r.nLow, r.nSetting));
        EXPECT_TRUE(CRTrussAttic::bIsValidAtticValue(r.nHigh, r.nSetting));
        EXPECT_FALSE(CRTrussAttic::bIsValidAtticValue(short(r.nLow - 1), r.nSetting));
        EXPECT_FALSE(CRTrussAttic::bIsValidAtticValue(short(r.nHigh + 1), r.nSetting));
        EXPECT_EQ(CRTrussAttic::nGetDefault(r.nSetting), r.nDefault);
    }
    // 10 lies in all six ranges above, so it is the setting that is refused, not the value.
    EXPECT_FALSE(CRTrussAttic::bIsValidAtticValue(10, 152));
}

TEST_F(BracingSectionsTest, AtticBoardsAreWrittenAndReadBackWithTheirRules)
{
    m_truss.m_nPlasterBoardLimits[0] = 13;
    m_truss.m_nPlasterBoardLimits[1] = 2100;
    m_truss.m_nPlasterBoardLimits[2] = 700;
    // The flag is written third, between the second and third limits, and a 2 comes out as 0.
    m_truss.m_bPlasterBoard = 2;
    m_truss.m_nChipBoard[0] = 25;
    m_truss.m_nChipBoard[1] = 2200;
    m_truss.m_nChipBoard[2] = 750;
    m_truss.vExchangeAtticBoards(1, File());
    EXPECT_EQ(Key("Attic_EC5", "PlasterBoard"), "13,2100,0,700");
    EXPECT_EQ(Key("Attic_EC5", "ChipBoard"), "25,2200,750");

    // 150 is over the limit of 100 and gives way to the default 22. The 2150 after the empty field
    // does not reach the third value, which keeps the 750 set above. A flag of 7 reads as 0.
    WriteDesignFile("[Attic_EC5]\nPlasterBoard=12,2000,7,650\nChipBoard=150,,2150\n");
    m_truss.m_bPlasterBoard = 1;
    m_truss.vExchangeAtticBoards(0, File());
    EXPECT_EQ(m_truss.m_nPlasterBoardLimits[0], 12);
    EXPECT_EQ(m_truss.m_nPlasterBoardLimits[1], 2000);
    EXPECT_EQ(m_truss.m_nPlasterBoardLimits[2], 650);
    EXPECT_EQ(m_truss.m_bPlasterBoard, 0);
    EXPECT_EQ(m_truss.m_nChipBoard[0], 22);
    EXPECT_EQ(m_truss.m_nChipBoard[1], 2150);
    EXPECT_EQ(m_truss.m_nChipBoard[2], 750);

    // A missing key does not keep the old values as a short list does: the boards go back to 15
    // and 740, and the flag, 0 after the last read, becomes 1.
    WriteDesignFile("");
    m_truss.vExchangeAtticBoards(0, File());
    EXPECT_EQ(m_truss.m_nPlasterBoardLimits[0], 15);
    EXPECT_EQ(m_truss.m_bPlasterBoard, 1);
    EXPECT_EQ(m_truss.m_nChipBoard[2], 740);

    // Without an active document the member keeps its values.
    vSetForcedDoc(nullptr);
    // All three values are in range, so a 22 afterwards means that the file was not taken over.
    WriteDesignFile("[Attic_EC5]\nChipBoard=30,2000,600\n");
    m_truss.vExchangeAtticBoards(0, File());
    EXPECT_EQ(m_truss.m_nChipBoard[0], 22);
    vSetForcedDoc(&m_doc);
}

TEST_F(BracingSectionsTest, ANewMemberWritesTheProjectsBoardsAndDefaultsInTheirOrder)
{
    // A fresh project's board settings, then one with every value its own.
    {
        CRTruss fresh;
        fresh.vExchangeAtticBoards(1, File());
        EXPECT_EQ(Key("Attic_EC5", "ChipBoard"), "22,2150,740");
        EXPECT_EQ(Key("Attic_EC5", "PlasterBoard").Left(8), "15,2000,");
    }
    CRCommon& c = *m_doc.pGetCommon();
    // Settings 146 to 151, the chipboard's three before the plasterboard's. They are written as
    // whole numbers, rounded to the nearest: 24.4 gives 24, 760.6 gives 761 and 12.5 goes up to
    // 13.
    const double adSettings[6] = {24.4, 2300.0, 760.6, 12.5, 2050.0, 680.0};
    for (int i = 0; i < 6; ++i)
        c.vSetReal(146 + i, adSettings[i]);
    CRTruss truss;
    truss.m_bPlasterBoard = 1;
    truss.vExchangeAtticBoards(1, File());
    EXPECT_EQ(Key("Attic_EC5", "ChipBoard"), "24,2300,761");
    EXPECT_EQ(Key("Attic_EC5", "PlasterBoard"), "13,2050,1,680");

    // Reading its own file back gives the member it wrote.
    CRTruss back;
    back.vExchangeAtticBoards(0, File());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back.m_nChipBoard[i], truss.m_nChipBoard[i]);
        EXPECT_EQ(back.m_nPlasterBoardLimits[i], truss.m_nPlasterBoardLimits[i]);
    }
}

TEST_F(BracingSectionsTest, OnlyDormersFloorJoistsAndBindersGetTheInstantaneousLimit)
{
    // A 3 is written as 1 here, whereas the plasterboard flag turns a 2 into 0.
    m_truss.m_bApplyInstantaneousLimit = 3;
    m_truss.m_nInstantaneousLimit[0] = 12;
    m_truss.m_nInstantaneousLimit[1] = 300;
    // The type that writes nothing goes first, while the file has no such section yet.
    m_truss.m_Type = CRTrussType(0, 0);
    m_truss.vExchangeAtticBoards(1, File());
    EXPECT_EQ(Key("InstDeflect", "InstantaneousLimit"), "<none>");
    m_truss.m_Type = CRTrussType(5, 8);
    m_truss.vExchangeAtticBoards(1, File());
    EXPECT_EQ(Key("InstDeflect", "ApplyInstantaneousLimit"), "1");
    EXPECT_EQ(Key("InstDeflect", "InstantaneousLimit"), "12,300");
}

TEST_F(BracingSectionsTest, ADormerWritesItsCheeksAndADormerTrussItsNotch)
{
    m_truss.m_Type = CRTrussType(0, 0);
    // The cheek sections depend on m_nDormer and the notch on the type (0, 6). The second half
    // swaps the two, so each is seen without the other.
    m_truss.m_nDormer = 1;
    // A cheek across the member near its end 1: the right-hand cheek.
    CRTruss cheek;
    cheek.m_Pnt[0] = CGPoint(5000, -1000, 0);
    cheek.m_Pnt[1] = CGPoint(5000, 1000, 0);
    CRDormerData& data = cheek.pGetAuxData()->m_Dormer;
    data.m_bCheek = 1;
    data.m_nSize[0] = 45;
    data.m_nSize[1] = 145;
    data.m_dOverhang = 300;
    data.m_dSetback = 150.5;
    data.m_dSpacing = 600;
    // The list keeps a pointer to a local, so the test takes it off again before it ends.
    m_doc.pGetTrussAr()->Add(&cheek);

    m_truss.vWriteDormerSections(&m_doc, 0, File());
    EXPECT_EQ(Key("DormerLeft", "Cheek"), "<none>");

    m_truss.vWriteDormerSections(&m_doc, 1, File());
    EXPECT_EQ(Key("DormerLeft", "Cheek"), "0");
    EXPECT_EQ(Key("DormerLeft", "Size"), "<none>");
    EXPECT_EQ(Key("DormerRight", "Cheek"), "1");
    EXPECT_EQ(Key("DormerRight", "Size"), "45,145");
    EXPECT_EQ(Key("DormerRight", "Setback"), "150.50");
    EXPECT_EQ(Key("Dormer", "Notch"), "<none>");

    m_truss.m_Type = CRTrussType(0, 6);
    m_truss.m_nDormer = 0;
    m_truss.m_dDormerNotch = 85.25;
    WriteDesignFile("");
    m_truss.vWriteDormerSections(&m_doc, 1, File());
    EXPECT_EQ(Key("Dormer", "Notch"), "85.25");
    EXPECT_EQ(Key("DormerLeft", "Cheek"), "<none>");
    m_doc.pGetTrussAr()->RemoveAll();
}

// Each side's cheek is the crossing cheek truss with the highest truss
// number; a truss whose cheek record is off, or one that misses the member,
// is no cheek.
TEST_F(BracingSectionsTest, TheCheekOnEachSideIsTheCrossingCheekWithTheHighestNumber)
{
    m_truss.m_Pnt[0] = CGPoint(0, 0, 0);
    m_truss.m_Pnt[1] = CGPoint(6000, 0, 0);
    struct Cheek
    {
        double x, dFrom;
        int nNumber;
        BYTE bCheek;
    };
    // Each truss runs 2000 in y from its start, so one from -1000 crosses the member at y = 0 and
    // one from 500 does not. On the left the winner 9 comes after 4, on the right 7 comes before
    // 3, so taking simply the first or the last match would fail.
    const Cheek aCheeks[] = {
        {1000, -1000, 4, 1}, {1500, -1000, 9, 1}, {2000, -1000, 12, 0}, {2500, 500, 20, 1},
        {5000, -1000, 7, 1}, {4500, -1000, 3, 1},
    };
    CRTruss aTrusses[6];
    CObArray aList;
    for (int i = 0; i < 6; ++i) {
        aTrusses[i].m_Pnt[0] = CGPoint(aCheeks[i].x, aCheeks[i].dFrom, 0);
        aTrusses[i].m_Pnt[1] = CGPoint(aCheeks[i].x, aCheeks[i].dFrom + 2000, 0);
        aTrusses[i].m_nUniqueId = aCheeks[i].nNumber;
        aTrusses[i].pGetAuxData()->m_Dormer.m_bCheek = aCheeks[i].bCheek;
        aList.Add(&aTrusses[i]);
    }
    // The member is in the list itself and must not be taken for its own cheek.
    aList.Add(&m_truss);
    CRTruss* pLeft = nullptr;
    CRTruss* pRight = nullptr;
    m_truss.vFindDormerCheeks(aList, pLeft, pRight);
    EXPECT_EQ(pLeft, &aTrusses[1]) << "9 beats 4; 12 has no cheek record; 20 stops short of the member";
    EXPECT_EQ(pRight, &aTrusses[4]);
}

// Two storeys: a dormer cheek of the floor below (layer 1) with the higher
// truss number crosses the member (layer 0) near its end 1, as a cheek of
// its own storey does; the floor below's is its right-hand cheek only while
// storeys work together (setting 164 at 1).
TEST_F(BracingSectionsTest, ADormersCheeksAreOfItsStorey)
{
    m_truss.m_Pnt[0] = CGPoint(0, 0, 0);
    m_truss.m_Pnt[1] = CGPoint(6000, 0, 0);
    m_truss.m_Type = CRTrussType(0, 0);
    m_truss.m_nDormer = 1;
    CRTruss own, below;
    // The setbacks differ so that the written one tells which cheek was chosen: 150 for number 3
    // of the member's own storey, 275 for number 9 below.
    for (auto [pCheek, x, nNumber, dSetback] : {std::tuple{&own, 5000.0, 3, 150.0}, std::tuple{&below, 4800.0, 9, 275.0}})
    {
        pCheek->m_Pnt[0] = CGPoint(x, -1000, 0);
        pCheek->m_Pnt[1] = CGPoint(x, 1000, 0);
        pCheek->m_nUniqueId = nNumber;
        CRDormerData& data = pCheek->pGetAuxData()->m_Dormer;
        data.m_bCheek = 1;
        data.m_dSetback = dSetback;
        m_doc.pGetTrussAr()->Add(pCheek);
    }
    below.vSetLayer(1);
    const struct
    {
        const char* pszName;
        int nStoreysTogether;
        const char* pszSetback;
    } aCases[] = {
        {"storeys apart", 0, "150.00"},
        {"storeys together", 1, "275.00"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        // Each case starts on an empty file, so the setback of the case before cannot satisfy the
        // check.
        WriteDesignFile("");
        m_truss.vWriteDormerSections(&m_doc, 1, File());
        EXPECT_EQ(Key("DormerRight", "Cheek"), "1");
        EXPECT_EQ(Key("DormerRight", "Setback"), c.pszSetback);
        EXPECT_EQ(Key("DormerLeft", "Cheek"), "0");
    }
    // own and below go out of scope at the end of the test, before TearDown would empty the list.
    m_doc.pGetTrussAr()->RemoveAll();
}

TEST_F(BracingSectionsTest, OnlyAFloorTrussWritesItsFloorTrussSection)
{
    m_truss.m_Type = CRTrussType(0, 0);
    m_truss.vWriteFloorTrussSection(&m_doc, 1, File());
    EXPECT_EQ(Key("FloorTruss", "Height"), "<none>");
    m_truss.m_Type = CRTrussType(10, 0);
    // Passing 0 writes nothing, even for the type that has the section.
    m_truss.vWriteFloorTrussSection(&m_doc, 0, File());
    EXPECT_EQ(Key("FloorTruss", "Height"), "<none>");
    m_truss.pGetFloorTrussData()->m_dDepth = 350.0;
    m_truss.vWriteFloorTrussSection(&m_doc, 1, File());
    EXPECT_EQ(Key("FloorTruss", "Height"), "350.00");
    EXPECT_EQ(Key("FloorTruss", "BayLengthType"), "0");
}

} // namespace
