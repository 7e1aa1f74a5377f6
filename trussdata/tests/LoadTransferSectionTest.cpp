// The load-transfer and pricing sections of a member's design file, the
// check that the stored transfer entries are still current, and the roof
// surface and plank that lie on a member.
#include "DesignFileTestSupport.h"

#include "../../roof/tests/ClosedPlane.h"
#include "designlink/TrussMarks.h"
#include "loads/RTrussAuxData.h"
#include "runtime/Profile.h"
#include "trussdata/RDesignFileText.h"
#include "trussprops/RPricing.h"
#include "roof/RRoofSurface.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

// Runs load transfer, pricing, roof lookups and link matching on the member T1, which lies along x
// from 0 to 6000. SetUp turns load transfer on through common setting 72. Member adds further
// trusses to the document, and Source also enters them in T1's incoming transfers, from which
// vExchangeLoadTransfer writes the Load_Trans section and bLoadTransferMatches judges a stored
// one. The roof tests derive from this fixture and the link-matching tests use it under another
// name. The document's list holds addresses into m_aMembers, so it is emptied before those trusses
// end.
class LoadTransferSectionTest : public DesignFileTest
{
protected:
    void SetUp() override
    {
        DesignFileTest::SetUp();
        PlaceStraightMember();
        m_doc.vSetCommonInt(72, 1);
    }
    void TearDown() override
    {
        m_doc.pGetTrussAr()->RemoveAll();
        DesignFileTest::TearDown();
    }
    CRTruss& Member(const char* pszName, const CGPoint& a, const CGPoint& b, int nFamily = 0, int nVariant = 0)
    {
        // A deque keeps its elements in place when it grows at the end. The returned reference,
        // the document's list and the transfer entries all rely on that; a vector could move the
        // trusses.
        CRTruss& t = m_aMembers.emplace_back();
        t.m_strMark = t.m_strDesignName = pszName;
        t.m_Type = CRTrussType(short(nFamily), short(nVariant));
        t.m_Pnt[0] = a;
        t.m_Pnt[1] = b;
        t.m_dWidth = 45.0;
        t.m_nRefLine = 1;
        m_doc.pGetTrussAr()->Add(&t);
        return t;
    }
    // A member passing load onto T1 at the point through T1's automatic transfer.
    CRTruss& Source(const char* pszName, double x, int nIndex = 0)
    {
        CRTruss& t = Member(pszName, CGPoint(x, 0, 0), CGPoint(x, 4000, 0));
        CRTransferData entry;
        entry.m_pObject = &t;
        entry.m_Pnt = CGPoint(x, 0, 0);
        entry.m_nIndex = nIndex;
        m_truss.pGetAuxData()->m_aIncoming.Add(entry);
        return t;
    }
    void Write() { m_truss.vExchangeLoadTransfer(&m_doc, 1, File()); }
    std::deque<CRTruss> m_aMembers;
};

TEST_F(LoadTransferSectionTest, WithLoadTransferOffOnlyActiveIsWritten)
{
    // The counts Truss_No and FlyCut_No are still expected, as 0, while ActiveRead and the entries
    // stay out.
    m_doc.vSetCommonInt(72, 0);
    Write();
    EXPECT_EQ(Key("Load_Trans", "Active"), "0");
    EXPECT_EQ(Key("Load_Trans", "ActiveRead"), "<none>");
    EXPECT_EQ(Key("Load_Trans", "Truss_No"), "0");
    EXPECT_EQ(Key("Load_Trans", "Truss_1"), "<none>");
    EXPECT_EQ(Key("Load_Trans", "FlyCut_No"), "0");

    m_doc.vSetCommonInt(72, 1);
    // Active follows the project setting and ActiveRead the member's own switch, so the two can
    // differ, as here with 1 and 0.
    m_truss.m_bActLTReceiver = 0;
    Write();
    EXPECT_EQ(Key("Load_Trans", "Active"), "1");
    EXPECT_EQ(Key("Load_Trans", "ActiveRead"), "0");
}

TEST_F(LoadTransferSectionTest, ReadingBackAZeroActiveReadSwitchesTheReceiverOff)
{
    WriteDesignFile("[Load_Trans]\nActiveRead=1\n");
    m_truss.vExchangeLoadTransfer(&m_doc, 0, File());
    EXPECT_EQ(m_truss.m_bActLTReceiver, 1);
    WriteDesignFile("[Load_Trans]\nActiveRead=0\n");
    m_truss.vExchangeLoadTransfer(&m_doc, 0, File());
    EXPECT_EQ(m_truss.m_bActLTReceiver, 0);
}

TEST_F(LoadTransferSectionTest, EachPartnerGetsItsStationDistanceLevelNameRecordAndAngle)
{
    Source("S1", 1234.56, 2);
    // M1 is entered the other way round: the manual entry sits with M1 and names T1 as its object,
    // whereas S1 is listed in T1's own incoming entries. Truss_No has to count both.
    CRTruss& manual = Member("M1", CGPoint(3000, -2000, 0), CGPoint(3000, 0, 0));
    CRTransferData entry;
    entry.m_pObject = &m_truss;
    entry.m_Pnt = CGPoint(3000, 0, 0);
    manual.pGetAuxData()->m_aManual.Add(entry);
    Write();
    EXPECT_EQ(Key("Load_Trans", "Truss_No"), "2");
    const CGPoint ptTransfer = m_truss.GetTransferPnt(&manual, 3000, 0);
    EXPECT_DOUBLE_EQ(ptTransfer.x, 3000.0);
    EXPECT_DOUBLE_EQ(ptTransfer.y, 0.0);
    EXPECT_DOUBLE_EQ(ptTransfer.z, 0.0);
    CString strAngle;
    strAngle.Format("%.2f", m_truss.dGetRelativeAngle(&manual));
    // The distance field is measured from this outline point of M1 to the transfer point. It is
    // computed here, not typed in, so the expected text follows the outline and the angle.
    CGPoint ptM;
    manual.GetOutlinePnt(ptM, 0, -1);
    CString strExpected;
    strExpected.Format("3000.0,%.1f,0.0,M1,1,0,%s", ptM.dDist(CGPoint(3000, 0, 0)), (LPCTSTR)strAngle);
    EXPECT_EQ(Key("Load_Trans", "Truss_2"), strExpected);
    // The station is rounded to one decimal; the record index counts from 1.
    EXPECT_EQ(Key("Load_Trans", "Truss_1").Left(7), "1234.6,");
    EXPECT_NE(Key("Load_Trans", "Truss_1").Find(",S1,3,0,"), -1);
}

TEST_F(LoadTransferSectionTest, OnlyTheStationsDecideWhetherTheStoredEntriesAreCurrent)
{
    Source("S1", 1234.56);
    Source("S2", 2000);
    // T1's stations count as 1234.6 and 2000.0 after rounding. Truss_No=3 without a Truss_2 still
    // yields these two and matches, whereas 1234.5 differs in the compared decimal and a single
    // stored entry leaves 2000.0 without a partner.
    struct Case
    {
        const char* pszName;
        const char* pszFile;
        bool bCurrent;
    } aCases[] = {
        {"an empty entry between is skipped", "Truss_No=3\nTruss_1=1234.6,x\nTruss_3=2000.0,y,z\n", true},
        {"fields after the first may differ", "Truss_No=2\nTruss_1=1234.6,9,9,Q,7\nTruss_2=2000.0\n", true},
        {"a station one tenth off", "Truss_No=2\nTruss_1=1234.5\nTruss_2=2000.0\n", false},
        {"one stored entry fewer", "Truss_No=1\nTruss_1=1234.6\n", false},
        {"no section at all", "", false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        WriteDesignFile(std::string("[Load_Trans]\n") + c.pszFile);
        EXPECT_EQ(m_truss.bLoadTransferMatches(&m_doc), c.bCurrent);
    }
    // What the section writes is current by definition.
    Write();
    EXPECT_TRUE(m_truss.bLoadTransferMatches(&m_doc));
}

TEST_F(LoadTransferSectionTest, AMemberWithoutPartnersIsCurrentWithoutEntries)
{
    // No source was added, so a stored count of 0 agrees with what T1 has now.
    WriteDesignFile("[Load_Trans]\nTruss_No=0\n");
    EXPECT_TRUE(m_truss.bLoadTransferMatches(&m_doc));
}

TEST_F(LoadTransferSectionTest, AHipListsTheFlyCutsOfItsDesignWithTheOtherSideWhereItDiffers)
{
    // The first setback argument goes to index 0 and the second to index 1. Both are marked valid,
    // and the type is set to family 0, variant 1.
    auto hip = [](CRTruss& t, double dSide1, double dSide0) {
        t.m_Type = CRTrussType(0, 1);
        CRTrussAuxData* pAux = t.pGetAuxData();
        pAux->m_dHipSetback[0] = dSide1;
        pAux->m_bHipSetbackValid[0] = 1;
        pAux->m_dHipSetback[1] = dSide0;
        pAux->m_bHipSetbackValid[1] = 1;
    };
    hip(m_truss, 2400, 800);
    CRTruss& other = Member("T1", CGPoint(0, 2000, 0), CGPoint(6000, 2000, 0));
    hip(other, 1200, 2000.05);
    // The first side gives 2400 - 1200 = 1200. The other gives 2000.05 - 800 = 1200.05, too close
    // to the first to be listed, so the entry holds one number.
    Write();
    EXPECT_EQ(Key("Load_Trans", "FlyCut_No"), "1");
    EXPECT_EQ(Key("Load_Trans", "FlyCut_1"), "1200.0");

    // Now the other side gives 2050 - 800 = 1250, which differs enough from 1200 to be added after
    // it.
    other.pGetAuxData()->m_dHipSetback[1] = 2050;
    Write();
    EXPECT_EQ(Key("Load_Trans", "FlyCut_1"), "1200.0, 1250.0");
}

TEST_F(LoadTransferSectionTest, ProfitCarriesThePricingOfTheTypeAndTheReducedPressure)
{
    CRTrussAuxData* pAux = m_truss.pGetAuxData();
    // The list starts empty so that positions 0 to 2 are known when the values are read back
    // below. An entry holds the active flag, the value and the type, in that order.
    pAux->m_aPricing.RemoveAll();
    pAux->m_aPricing.Add(CRTrussPricingEntry{1, 12.5, 0});
    // Type 1 does not apply to this plain member, so the active entry must not bring a Ladder key.
    pAux->m_aPricing.Add(CRTrussPricingEntry{1, 3.0, 1});
    pAux->m_aPricing.Add(CRTrussPricingEntry{0, 4.25, 4});
    m_truss.m_nRedPress = 1;
    m_truss.m_dRedPressValue = 2.5;
    m_truss.vExchangeProfit(1, File());
    EXPECT_EQ(Key("Profit", "General"), "1,12.500");
    EXPECT_EQ(Key("Profit", "Ladder"), "<none>");
    EXPECT_EQ(Key("Profit", "Treat"), "0,4.250");
    EXPECT_EQ(Key("Profit", "RedPress"), "1,2.500000");

    // Incomplete text is treated in two ways. Treat=1 lacks its value and leaves the pricing entry
    // untouched, but RedPress=5, lacking one too, sets both the switch and the value to 0.
    WriteDesignFile("[Profit]\nGeneral=0,7\nTreat=1\nRedPress=5\n");
    m_truss.vExchangeProfit(0, File());
    EXPECT_EQ(pAux->m_aPricing[0].m_bActive, 0);
    EXPECT_DOUBLE_EQ(pAux->m_aPricing[0].m_dValue, 7.0);
    // A single item leaves the entry as it was.
    EXPECT_EQ(pAux->m_aPricing[2].m_bActive, 0);
    EXPECT_DOUBLE_EQ(pAux->m_aPricing[2].m_dValue, 4.25);
    EXPECT_EQ(m_truss.m_nRedPress, 0);
    EXPECT_DOUBLE_EQ(m_truss.m_dRedPressValue, 0.0);

    WriteDesignFile("[Profit]\nRedPress=1,3.5\n");
    m_truss.vExchangeProfit(0, File());
    EXPECT_EQ(m_truss.m_nRedPress, 1);
    EXPECT_DOUBLE_EQ(m_truss.m_dRedPressValue, 3.5);
}

// The section written in one go leaves the bytes its entries written one
// by one leave: over a file with the keys already, a type listed twice
// (the later counts), an active flag other than 1, held or not.
TEST_F(LoadTransferSectionTest, ProfitInOneWriteIsTheEntryByEntryBytes)
{
    struct SCase
    {
        const char* pszName;
        std::vector<CRTrussPricingEntry> aEntries;
        const char* pszBefore;
    };
    const SCase aCases[] = {
        {"no entries", {}, ""},
        {"every applying type", {{1, 12.5, 0}, {0, 4.25, 4}, {1, 0.5, 6}, {0, 1.0, 7}}, ""},
        {"a type twice, the later counts", {{1, 12.5, 0}, {0, 7.0, 0}, {1, 2.0, 4}}, ""},
        {"a flag of 2, a type that does not apply", {{2, 3.125, 4}, {1, 9.0, 3}}, ""},
        {"over keys already there",
         {{1, 12.5, 0}, {0, 4.25, 4}},
         "[Profit]\r\nTreat=0,4.250\r\nGeneral=0,1.000\r\nRedPress=0,0.000000\r\n[Other]\r\nA=1\r\n"},
    };
    for (const SCase& c : aCases)
        for (const bool bHeld : {false, true}) {
            SCOPED_TRACE(std::string(c.pszName) + (bHeld ? ", held" : ""));
            // T1 and T2 begin with the same text, because the order of keys already present and
            // the foreign section must survive alike in both.
            WriteDesignFile(c.pszBefore, "T1");
            WriteDesignFile(c.pszBefore, "T2");
            CRTrussAuxData* pAux = m_truss.pGetAuxData();
            pAux->m_aPricing.RemoveAll();
            for (const CRTrussPricingEntry& entry : c.aEntries)
                pAux->m_aPricing.Add(entry);
            m_truss.m_nRedPress = 1;
            m_truss.m_dRedPressValue = 2.5;
            {
                // The block ends the holding of both files before their bytes are compared, so the
                // held cases are also read in their finished state.
                CGOpenProfiles held;
                if (bHeld) {
                    held.vAdd(File("T1"), 2);
                    held.vAdd(File("T2"), 2);
                }
                m_truss.vExchangeProfit(1, File("T1"));
                CArray<CRTrussPricingEntry*, CRTrussPricingEntry*> aRecords;
                // The entry-by-entry side takes the same filtered list, so a type that does not
                // apply is left out here too. A type listed twice is written twice, and the second
                // write replaces the first.
                m_truss.vGetPricingItems(aRecords);
                for (INT_PTR i = 0; i < aRecords.GetSize(); ++i) {
                    CRPricing pricing;
                    // A flag of 2 becomes 1 here, so the single write must also treat any value
                    // other than 0 as on.
                    pricing.m_bActive = aRecords[i]->m_bActive != 0;
                    pricing.m_dValue = aRecords[i]->m_dValue;
                    pricing.m_nType = aRecords[i]->m_nType;
                    pricing.vExchangeProfit(true, File("T2"));
                }
                // The reduced pressure belongs to the member and not to a pricing entry, so it is
                // written separately, after the entries.
                bWriteDesignFormat("Profit", "RedPress", File("T2"), "%i,%f", m_truss.m_nRedPress,
                                   m_truss.m_dRedPressValue);
            }
            EXPECT_EQ(ReadHostFile(Host("T1.zqi")), ReadHostFile(Host("T2.zqi")));
        }
}

TEST_F(LoadTransferSectionTest, PricingAppliesByFamilyAndVariant)
{
    // A multiple count of 3 adds type 1 to the list of a plain member. Variant 4 of family 0 has
    // type 2 in place of type 0, and family 2 has type 8 with variant 0 but not with variant 2.
    struct Case
    {
        int nFamily, nVariant, nMultiple;
        std::vector<int> aTypes;
    } aCases[] = {
        {0, 0, 0, {0, 4, 6, 7}}, {0, 4, 0, {2, 4, 6, 7}}, {6, 0, 0, {1, 4, 6, 7}}, {0, 0, 3, {0, 1, 4, 6, 7}},
        {5, 1, 0, {3, 4, 7}},    {2, 2, 0, {4, 6, 7}},    {2, 0, 0, {4, 6, 7, 8}}, {1, 0, 0, {4, 6, 7, 8}},
    };
    CRTrussAuxData* pAux = m_truss.pGetAuxData();
    pAux->m_aPricing.RemoveAll();
    // One entry for each type from 0 to 8 is present, so a type missing from the result was
    // filtered out and not merely absent.
    for (int i = 0; i < 9; ++i)
        pAux->m_aPricing.Add(CRTrussPricingEntry{0, 0.0, i});
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << c.nFamily << ":" << c.nVariant << " x" << c.nMultiple);
        m_truss.m_Type = CRTrussType(short(c.nFamily), short(c.nVariant));
        m_truss.m_nMultipleCount = c.nMultiple;
        CArray<CRTrussPricingEntry*, CRTrussPricingEntry*> aRecords;
        m_truss.vGetPricingItems(aRecords);
        std::vector<int> aTypes;
        for (INT_PTR i = 0; i < aRecords.GetSize(); ++i)
            aTypes.push_back(aRecords[i]->m_nType);
        EXPECT_EQ(aTypes, c.aTypes);
    }
}

// Adds roof surfaces over T1 to the load-transfer fixture. The plane is created with the first
// surface and shared by the later ones of the same test.
class RoofSurfaceAboveTest : public LoadTransferSectionTest
{
protected:
    // A surface rising across y from its base along x at the height.
    CRRoofSurface* Surface(double x0, double x1, double dHeight, double dPitch = 10.0)
    {
        if (m_pPlane == nullptr)
            m_pPlane = pAddClosedPlane(m_doc, {{-20000, -20000}, {20000, -20000}, {20000, 20000}, {-20000, 20000}}, 0);
        auto* s = new CRRoofSurface(m_pPlane, &m_doc);
        // The surface is handed to the plane and is not deleted by the test.
        m_pPlane->vTakeSurface(s);
        s->m_Base1Pnt = CGPoint(x0, -1000, dHeight);
        s->m_Base2Pnt = CGPoint(x1, -1000, dHeight);
        s->m_dHeightBase1 = s->m_dHeightBase2 = dHeight;
        s->m_dPlaneAngle = dPitch;
        for (const CGPoint& q : {CGPoint(x0, -1000), CGPoint(x1, -1000), CGPoint(x1, 5000), CGPoint(x0, 5000)})
            s->pGetPolygon().Add(q);
        // The lines are derived from the polygon, so its four corners have to be in place before
        // this call.
        s->vSyncLinesToPolygon();
        return s;
    }
    CRRoofPlane* m_pPlane = nullptr;
};

TEST_F(RoofSurfaceAboveTest, OfTwoSurfacesOverTheMiddleTheOneNearestTheLowerEndHeightLiesOnTheMember)
{
    // The lower surface spans both ends of T1. The upper one starts at x = 2000, so it covers the
    // middle at 3000 and the end at 6000 but not the start. End 1 therefore takes its height from
    // the upper surface, and the lower end, at 0, decides for the lower one.
    CRRoofSurface* pLower = Surface(-1000, 10000, 0);
    CRRoofSurface* pUpper = Surface(2000, 10000, 3000);
    CGPoint pt;
    double dHeight = 0.0;
    m_truss.vGetRoofHeightAtEnd(&m_doc, 1, pt, dHeight);
    EXPECT_NEAR(pt.x, 6000, 1e-6);
    CGPoint q = pt;
    pUpper->GetSurfacePnt(q);
    EXPECT_NEAR(dHeight, q.z, 1e-6);
    m_truss.vGetRoofHeightAtEnd(&m_doc, 0, pt, dHeight);
    EXPECT_NEAR(pt.x, 0, 1e-6);
    EXPECT_EQ(m_truss.pGetRoofSurface(&m_doc), pLower);

    // An entered level decides in place of the roof heights.
    m_truss.m_bEndFollowsLine[0] = 0;
    m_truss.m_dEndHeight[0] = 3000;
    EXPECT_EQ(m_truss.pGetRoofSurface(&m_doc), pUpper);
}

TEST_F(RoofSurfaceAboveTest, ASurfaceNotParallelToTheMemberDoesNotLieOnIt)
{
    Surface(-1000, 10000, 0);
    m_truss.m_Pnt[1] = CGPoint(4000, 4000, 0);
    // The end point was moved directly, so the plan outline has to be marked as out of date;
    // otherwise the old direction along x could still be used.
    m_truss.m_bPlanOutlineValid = 0;
    EXPECT_EQ(m_truss.pGetRoofSurface(&m_doc), nullptr);
}

TEST_F(RoofSurfaceAboveTest, AnEndOutsideEverySurfaceTakesTheHighestCrossingElseZero)
{
    CGPoint pt;
    // The start value of 5 shows that the call itself sets the height to 0 when there is no
    // surface at all.
    double dHeight = 5.0;
    m_truss.vGetRoofHeightAtEnd(&m_doc, 0, pt, dHeight);
    EXPECT_DOUBLE_EQ(dHeight, 0.0);
}

TEST_F(RoofSurfaceAboveTest, TheFirstPlankInTheListThatCrossesTheMemberIsFound)
{
    // P0 at x = 7000 lies beyond T1's end at 6000, and N1 crosses but has family 0 where the
    // planks have 3. P2 lies nearer to the start of T1 than P1, so finding P1 shows that list
    // order decides and not distance.
    Member("P0", CGPoint(7000, -500, 0), CGPoint(7000, 500, 0), 3);
    Member("N1", CGPoint(1000, -500, 0), CGPoint(1000, 500, 0), 0);
    CRTruss& first = Member("P1", CGPoint(2000, -500, 0), CGPoint(2000, 500, 0), 3);
    Member("P2", CGPoint(1500, -500, 0), CGPoint(1500, 500, 0), 3);
    EXPECT_EQ(m_truss.pGetCrossingPlank(&m_doc), &first);
}

// A house's design files are written in a burst, where the planks of a large
// house are listed once: the first crossing plank is the scan's, and a
// member turned into another kind between two bursts is seen.
TEST_F(RoofSurfaceAboveTest, TheFirstCrossingPlankOfALargeHouseIsTheSameInADesignWriteBurst)
{
    // The 60 extra members stand at x = 20000 and beyond, clear of T1. Every second one is a
    // plank, which makes the house large without adding a crossing.
    for (int i = 0; i < 60; ++i)
        Member("F", CGPoint(20000.0 + 100.0 * i, -500, 0), CGPoint(20000.0 + 100.0 * i, 500, 0), i % 2 == 0 ? 3 : 0);
    Member("P0", CGPoint(7000, -500, 0), CGPoint(7000, 500, 0), 3);
    Member("N1", CGPoint(1000, -500, 0), CGPoint(1000, 500, 0), 0);
    CRTruss& first = Member("P1", CGPoint(2000, -500, 0), CGPoint(2000, 500, 0), 3);
    CRTruss& second = Member("P2", CGPoint(1500, -500, 0), CGPoint(1500, 500, 0), 3);
    EXPECT_EQ(m_truss.pGetCrossingPlank(&m_doc), &first) << "outside a burst";
    {
        CRDesignWriteBurst burst;
        // Asking repeatedly checks that later answers within a burst agree with the first.
        for (int nAsk = 0; nAsk < 3; ++nAsk)
            EXPECT_EQ(m_truss.pGetCrossingPlank(&m_doc), &first) << "in a burst, ask " << nAsk;
    }
    // The type changes after the first burst has ended. A plank list carried over into the next
    // one would still name P1.
    first.m_Type = CRTrussType(0, 0);
    CRDesignWriteBurst next;
    for (int nAsk = 0; nAsk < 3; ++nAsk)
        EXPECT_EQ(m_truss.pGetCrossingPlank(&m_doc), &second)
            << "the first plank turned into another kind between bursts, ask " << nAsk;
}

// Two storeys: a plank of the floor below (layer 1), first in the list,
// crosses the member (layer 0) in plan as a plank of its own storey does; it
// is the crossing plank only while storeys work together (setting 164 at 1),
// in a large house's design-write burst as well.
TEST_F(RoofSurfaceAboveTest, TheCrossingPlankIsOfTheMembersStorey)
{
    // These fillers have family 0, so P1 and P2 are the only planks in the house.
    for (int i = 0; i < 60; ++i)
        Member("F", CGPoint(20000.0 + 100.0 * i, -500, 0), CGPoint(20000.0 + 100.0 * i, 500, 0), 0);
    CRTruss& below = Member("P1", CGPoint(2000, -500, 0), CGPoint(2000, 500, 0), 3);
    below.vSetLayer(1);
    CRTruss& own = Member("P2", CGPoint(1500, -500, 0), CGPoint(1500, 500, 0), 3);
    const struct
    {
        const char* pszName;
        int nStoreysTogether;
        CRTruss* pPlank;
    } aCases[] = {
        {"storeys apart", 0, &own},
        {"storeys together", 1, &below},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        EXPECT_EQ(m_truss.pGetCrossingPlank(&m_doc), c.pPlank) << "outside a burst";
        // The burst lasts for one case only, so each setting of 164 is tried in a burst of its
        // own.
        CRDesignWriteBurst burst;
        for (int nAsk = 0; nAsk < 3; ++nAsk)
            EXPECT_EQ(m_truss.pGetCrossingPlank(&m_doc), c.pPlank) << "in a burst, ask " << nAsk;
    }
}

} // namespace

namespace {

// Members of T1's trussmark beside it: whether load reaches them where it
// reaches T1 decides.
using LinkMatchingTest = LoadTransferSectionTest;

TEST_F(LinkMatchingTest, ATrussNeedsLinkMatchingWhenLoadReachesAnotherOfItsMarkElsewhere)
{
    struct Case
    {
        const char* pszName;
        const char* pszTwinMark;
        std::vector<double> adTwinStations;
        int nSupportMode;
        bool bNeeds;
    };
    // T1 takes its load at 1500. A twin loaded at 2500, not at all, or at 4000 besides 1500
    // therefore needs matching. The twin marked t1 shows that upper and lower case count as the
    // same mark, and support mode 2 means the matching is already set.
    const Case cases[] = {
        {"the other takes load at the same station", "T1", {1500}, 0, false},
        {"the other takes load elsewhere", "T1", {2500}, 0, true},
        {"the other takes no load", "t1", {}, 0, true},
        {"the other takes one load more", "T1", {1500, 4000}, 0, true},
        {"already set to link matching", "T1", {2500}, 2, false},
        {"the other has another mark", "T2", {2500}, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // The list holds addresses of the members that are cleared next, so it is emptied first.
        // T1's incoming entries from the previous case are dropped as well before Source adds a
        // new one.
        m_doc.pGetTrussAr()->RemoveAll();
        m_aMembers.clear();
        m_doc.pGetTrussAr()->Add(&m_truss);
        m_truss.m_strMark = "T1";
        m_truss.pGetAuxData()->m_aIncoming.RemoveAll();
        Source("S1", 1500);
        CRTruss& twin = Member(c.pszTwinMark, CGPoint(0, 3000, 0), CGPoint(6000, 3000, 0));
        for (double x : c.adTwinStations)
        {
            CRTruss& source = Member("S", CGPoint(x, 3000, 0), CGPoint(x, 7000, 0));
            // Source enters loads only for T1, so the twin's entries are built by hand, along its
            // own line at y = 3000.
            CRTransferData entry;
            entry.m_pObject = &source;
            entry.m_Pnt = CGPoint(x, 3000, 0);
            twin.pGetAuxData()->m_aIncoming.Add(entry);
        }
        m_truss.vSetSupportMode(c.nSupportMode);
        EXPECT_EQ(m_truss.bNeedsLinkMatching(&m_doc), c.bNeeds);
    }
}

} // namespace
