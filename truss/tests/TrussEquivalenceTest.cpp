// Whether two trusses of one mark can share one design: the quick tests on
// the design case and load spacing, the support comparisons with their
// filters, the stored opening distances and the symmetry of support places.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "loads/RSupportRecord.h"
#include "loads/RTrussAuxData.h"
#include "walls/ROpening.h"
#include "project/RCommon.h"
#include "floor/RInfillSection.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace
{
// Keeps the points in the order given. The support filters below work by position in the list, so
// the tests write their points from one end of the truss to the other.
CGPointArray aPoints(std::initializer_list<CGPoint> pts)
{
    CGPointArray a;
    for (const CGPoint& p : pts)
        a.Add(p);
    return a;
}

// A truss whose bearings on walls are given.
class SupportedTruss : public CRTruss
{
public:
    // Stands in for the search for walls, so that the comparisons see exactly the bearings a test
    // has set. The optional arrays for further results are left as they came.
    void vGetWallSupportsEx(CKapDoc*, CGPointArray& aPnts, CArray<double, double>*, CUIntArray*, bool,
                            CObArray*) override
    {
        aPnts.Append(m_aSupports);
    }
    CGPointArray m_aSupports;
};

// Holds two main trusses that agree in all that is set here, so bSameDesignAs starts out true and
// a test changes one thing at a time. Both lie on the same line in plan. Tests in which the place
// matters move m_b away first.
class TrussEquivalenceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vSetForcedDoc(&m_doc);
        for (SupportedTruss* p : {&m_a, &m_b})
        {
            p->m_Type = CRTrussType(0, 0);
            p->m_Pnt[1] = CGPoint(10000, 0, 0);
            p->m_bDesignCaseAuto = 1;
            p->m_dLoadCC = 600.0;
        }
    }
    void TearDown() override { vSetForcedDoc(nullptr); }
    CKapDoc m_doc;
    SupportedTruss m_a, m_b;
};

TEST_F(TrussEquivalenceTest, DesignCaseAndLoadSpacing)
{
    // The starting point: without this, a difference found later could come from the fixture
    // itself.
    EXPECT_TRUE(m_a.bSameDesignAs(&m_doc, m_b));
    struct Case
    {
        double dLoadCC;
        bool bSame;
    };
    // Both trusses start at 600. A difference of 1.8 passes upwards and downwards, and one of 2.0
    // does not, so the limit itself already parts the designs.
    for (const Case& c : {Case{601.8, true}, Case{602.0, false}, Case{598.2, true}})
    {
        m_b.m_dLoadCC = c.dLoadCC;
        EXPECT_EQ(m_a.bSameDesignAs(&m_doc, m_b), c.bSame) << c.dLoadCC;
    }
    // A design case chosen by hand decides alone.
    m_a.m_bDesignCaseAuto = 0;
    m_b.m_nPlies = 3;
    // The plies now differ and are not looked at, because m_a no longer has an automatic case. It
    // is enough that the truss being asked has the flag off.
    EXPECT_TRUE(m_a.bSameDesignAs(&m_doc, m_b));
    m_b.m_nDesignCase = m_a.m_nDesignCase + 1;
    EXPECT_FALSE(m_a.bSameDesignAs(&m_doc, m_b));
}

TEST_F(TrussEquivalenceTest, AnAtticTrussesJoistLoadSplitsTheMarkOnlyWhereTheProjectLaysJoists)
{
    // The joist load is compared when the trusses have a dormer and either the spacing is not 600
    // or the joist layout is on. The rows leave out one of these conditions at a time. The load of
    // m_a is 1.0, so 1.04 is 0.04 off and still the same, while 1.5 is not.
    struct Row { const char* pszName; double dSpacing; int nJoistLayout; short nDormer; double dOther; bool bSame; } rows[] = {
        {"spacing 600 without joist layout: the load is not looked at", 600.0, 0, 1, 1.5, true},
        {"spacing 601", 601.0, 0, 1, 1.5, false},
        {"joist layout on", 600.0, 1, 1, 1.5, false},
        {"a difference below 0.05 is the same load", 601.0, 0, 1, 1.04, true},
        {"no dormer", 601.0, 1, 0, 1.5, true},
    };
    for (const Row& r : rows)
    {
        m_doc.pGetCommon()->vSetReal(9, r.dSpacing);
        m_doc.pGetCommon()->vSetInt(196, r.nJoistLayout);
        // Both trusses get the same value, so the dormer itself is no difference and only opens or
        // closes the look at the load.
        m_a.m_nDormer = m_b.m_nDormer = r.nDormer;
        m_a.m_dIntJoist = 1.0;
        m_b.m_dIntJoist = r.dOther;
        EXPECT_EQ(m_a.bSameDesignAs(&m_doc, m_b), r.bSame) << r.pszName;
    }
}

TEST(TrussPointListsTest, PointsMatchWithin10InX)
{
    struct Case
    {
        CGPointArray a, b;
        bool bMatch;
    };
    // A difference of exactly 10 matches and 11 does not, and the 500 in y of the second case is
    // ignored. Lists of different length fail at once, even where the points they share are equal.
    // Two empty lists match.
    const Case cases[] = {
        {CGPointArray(), CGPointArray(), true},
        {aPoints({CGPoint(1000, 0, 0)}), aPoints({CGPoint(1010, 0, 500)}), true},
        {aPoints({CGPoint(1000, 0, 0)}), aPoints({CGPoint(1011, 0, 0)}), false},
        {aPoints({CGPoint(1000, 0, 0)}), aPoints({CGPoint(1000, 0, 0), CGPoint(2000, 0, 0)}), false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(bPointListsMatch(cases[i].a, cases[i].b), cases[i].bMatch) << i;
}

TEST(TrussSupportFilterTest, EndSupportsKeepTheOuterPoints)
{
    struct Case
    {
        short nFamily, nVariant;
        int nPoints;
        int nKept;
    };
    // The type decides how many points stay. A main truss has two points per bearing, so four give
    // its two outer ones, and three are too few and leave nothing. Variants 2 and 3 keep a single
    // point, and one point alone leaves nothing for variant 8.
    const Case cases[] = {
        {0, 0, 4, 2}, {0, 0, 3, 0}, {0, 2, 2, 1}, {0, 3, 4, 1}, {0, 8, 1, 0}, {5, 0, 6, 2},
    };
    for (const Case& c : cases)
    {
        CRTruss t;
        t.m_Type = CRTrussType(c.nFamily, c.nVariant);
        CGPointArray a;
        for (int i = 0; i < c.nPoints; ++i)
            a.Add(CGPoint(100.0 * i, 0, 0));
        t.vFilterEndSupports(a);
        // Must stop the test on failure, because a[1] is read below.
        ASSERT_EQ(a.GetSize(), c.nKept) << c.nFamily << "," << c.nVariant << " " << c.nPoints;
        if (c.nKept == 2)
            EXPECT_EQ(a[1].x, 100.0 * (c.nPoints - 1));
    }
}

TEST(TrussSupportFilterTest, InnerSupportsAreThoseAtTheSupportLevel)
{
    CRTruss t;
    t.m_Type = CRTrussType(0, 0);
    t.m_dSupportLevel = 2400.0;
    // Outer bearings at 0 and 50, an inner wall at 2400 and one at 2550.
    CGPointArray a = aPoints({CGPoint(0, 0, 50), CGPoint(100, 0, 50), CGPoint(4000, 0, 2400), CGPoint(4100, 0, 2400),
                              CGPoint(6000, 0, 2550), CGPoint(6100, 0, 2550), CGPoint(9900, 0, 0),
                              CGPoint(10000, 0, 0)});
    // The list is read in pairs, two points per bearing. The first and last pair go as outer
    // bearings, and of the inner ones the pair at 2550 is 150 off the level and goes too. The pair
    // at 4000 and 4100 remains.
    t.vFilterInnerSupports(a);
    ASSERT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a[0].x, 4000.0);

    CGPointArray aFew = aPoints({CGPoint(0, 0, 0), CGPoint(100, 0, 0), CGPoint(9900, 0, 0), CGPoint(10000, 0, 0)});
    // With four points there are just the two outer bearings, so nothing inner is left.
    t.vFilterInnerSupports(aFew);
    EXPECT_EQ(aFew.GetSize(), 0);
}

TEST_F(TrussEquivalenceTest, InnerSupportsCountOnlyWhenTheProjectComparesThem)
{
    // Two fixed outer bearings and an inner one that moves with x, so the inner bearing is the
    // only possible difference.
    const auto aBearings = [](double x) {
        return aPoints({CGPoint(0, 0, 0), CGPoint(100, 0, 0), CGPoint(x, 0, 0), CGPoint(x + 100, 0, 0),
                        CGPoint(9900, 0, 0), CGPoint(10000, 0, 0)});
    };
    m_a.m_aSupports = aBearings(4000);
    // The inner bearing is 11 away from that of m_a, just past the 10 within which points match.
    m_b.m_aSupports = aBearings(4011);
    // Setting 103 switches the comparison on. At 0 the same difference is not reported, and the
    // two trusses share their design.
    m_doc.pGetCommon()->vSetInt(103, 0);
    EXPECT_FALSE(m_a.bSupportsDiffer(&m_doc, m_b));
    EXPECT_TRUE(m_a.bSameDesignAs(&m_doc, m_b));
    m_doc.pGetCommon()->vSetInt(103, 1);
    EXPECT_TRUE(m_a.bSupportsDiffer(&m_doc, m_b));
    EXPECT_FALSE(m_a.bSameDesignAs(&m_doc, m_b));
    m_b.m_aSupports = aBearings(4010);
    EXPECT_FALSE(m_a.bSupportsDiffer(&m_doc, m_b));
    // A plank is never compared this way.
    m_b.m_aSupports = aBearings(4011);
    m_a.m_Type = CRTrussType(3, 0);
    // Setting 103 is still 1 and the bearings are 11 apart again, so the type of m_a is what stops
    // the comparison.
    EXPECT_FALSE(m_a.bSupportsDiffer(&m_doc, m_b));
}

TEST_F(TrussEquivalenceTest, OuterSupportsCountWhenTheMarkLinksMatchingTrusses)
{
    m_a.m_aSupports = aPoints({CGPoint(0, 0, 0), CGPoint(100, 0, 0), CGPoint(9900, 0, 0), CGPoint(10000, 0, 0)});
    // The last bearing sits 900 further in than that of m_a. There are no inner bearings, so the
    // comparison under setting 103 has nothing to find.
    m_b.m_aSupports = aPoints({CGPoint(0, 0, 0), CGPoint(100, 0, 0), CGPoint(9000, 0, 0), CGPoint(9100, 0, 0)});
    m_doc.pGetCommon()->vSetInt(151, 1);
    // Called directly, the comparison reports the difference whatever the support mode is. The
    // mode is looked at in bSameDesignAs, where 1 passes over the outer supports and 2 asks for
    // them.
    EXPECT_TRUE(m_a.bEndSupportsDiffer(&m_doc, m_b));
    // Only a mark whose differing outer supports are linked asks.
    m_a.vSetSupportMode(1);
    EXPECT_TRUE(m_a.bSameDesignAs(&m_doc, m_b));
    m_a.vSetSupportMode(2);
    EXPECT_FALSE(m_a.bSameDesignAs(&m_doc, m_b));
    // The mode is still 2, so setting 151 alone is enough to leave the outer supports out.
    m_doc.pGetCommon()->vSetInt(151, 0);
    EXPECT_TRUE(m_a.bSameDesignAs(&m_doc, m_b));
}

TEST_F(TrussEquivalenceTest, StoredOpeningDistancesWithin5)
{
    m_a.m_aStoredOpeningDist.Add(1000.0);
    // 4 apart is within the limit of 5. The 1006 set below is 6 apart and parts the designs.
    m_b.m_aStoredOpeningDist.Add(1004.0);
    EXPECT_FALSE(m_a.bOpeningDistancesDiffer(&m_doc, m_b));
    m_b.m_aStoredOpeningDist.SetAt(0, 1006.0);
    EXPECT_TRUE(m_a.bOpeningDistancesDiffer(&m_doc, m_b));
    EXPECT_FALSE(m_a.bSameDesignAs(&m_doc, m_b));
    // Clearing the infill data drops the stored opening distances as well. The comparison then
    // measures the openings of the document, and as there are none the trusses match.
    m_a.vClearStoredInfillData();
    m_b.vClearStoredInfillData();
    EXPECT_FALSE(m_a.bOpeningDistancesDiffer(&m_doc, m_b));
}

// Without stored distances the openings cutting the trusses on site are
// measured where they stand now.
TEST_F(TrussEquivalenceTest, SiteCutOpeningsCrossingTheTrussesNow)
{
    // m_b is moved to y = 2000, so that an opening can cross m_a alone or both, depending on how
    // far up it reaches.
    m_b.m_Pnt[0] = CGPoint(0, 2000, 0);
    m_b.m_Pnt[1] = CGPoint(10000, 2000, 0);
    struct Case
    {
        const char* pszName;
        // The upper edge of the opening, which starts at y = -500. At 500 it reaches across m_a
        // only, and at 2500 it crosses both trusses at the same distances.
        double dTop;
        int nMode;
        bool bDiffer;
    };
    const Case aCases[] = {
        {"a site-cut opening across one truss only", 500.0, CROpening::INTERSECT_SITE_CUT, true},
        {"a site-cut opening across both at the same place", 2500.0, CROpening::INTERSECT_SITE_CUT, false},
        {"an opening that makes infill across one truss", 500.0, CROpening::INTERSECT_INFILL, false},
    };
    for (const Case& c : aCases)
    {
        CROpening opening;
        for (const CGPoint& p : {CGPoint(3000, -500), CGPoint(4000, -500), CGPoint(4000, c.dTop), CGPoint(3000, c.dTop)})
            opening.m_Outline.Add(p);
        opening.m_nIntersectMode = c.nMode;
        m_doc.pGetOpeningAr()->Add(&opening);
        EXPECT_EQ(m_a.bOpeningDistancesDiffer(&m_doc, m_b), c.bDiffer) << c.pszName;
        // Asked from the other side too: an opening that only the second truss has must count just
        // like one that only the first has.
        EXPECT_EQ(m_b.bOpeningDistancesDiffer(&m_doc, m_a), c.bDiffer) << c.pszName;
        CArray<double, double> aDistances;
        m_a.vGetOpeningDistances(&m_doc, aDistances);
        // The distances are where the truss line enters and leaves the outline, measured from
        // point 0. An outline from x = 3000 to 4000 gives two values per opening.
        if (c.nMode == CROpening::INTERSECT_SITE_CUT)
        {
            ASSERT_EQ(aDistances.GetSize(), 2) << c.pszName;
            EXPECT_NEAR(aDistances[0], 3000.0, 1e-6) << c.pszName;
            EXPECT_NEAR(aDistances[1], 4000.0, 1e-6) << c.pszName;
        }
        // The opening is local to this pass of the loop, so the array must let go of it before the
        // next one.
        m_doc.pGetOpeningAr()->RemoveAll();
    }
}

// Two storeys: a site-cut opening of the floor above across one of two trusses
// makes no other design of it while storeys are kept apart (setting 164 at 0).
TEST_F(TrussEquivalenceTest, OnlyASiteCutOpeningOfTheTrussesStoreyTellsTheirDesignsApart)
{
    m_b.m_Pnt[0] = CGPoint(0, 2000, 0);
    m_b.m_Pnt[1] = CGPoint(10000, 2000, 0);
    // The trusses stay on layer 0 throughout, and the opening is the one that changes storey.
    m_a.vSetLayer(0);
    m_b.vSetLayer(0);
    CROpening opening;
    for (const CGPoint& p : {CGPoint(3000, -500), CGPoint(4000, -500), CGPoint(4000, 500), CGPoint(3000, 500)})
        opening.m_Outline.Add(p);
    opening.m_nIntersectMode = CROpening::INTERSECT_SITE_CUT;
    m_doc.pGetOpeningAr()->Add(&opening);
    // The outline crosses m_a alone in all three cases, so a difference is found exactly where the
    // opening counts. It counts when its layer is that of the truss or when setting 164 takes the
    // storeys together.
    const struct
    {
        const char* pszName;
        int nOpeningLayer;
        int nStoreysTogether;
        bool bDiffer;
    } aCases[] = {
        {"the floor above's opening, storeys apart", 1, 0, false},
        {"the floor above's opening, storeys together", 1, 1, true},
        {"the trusses' own storey, storeys apart", 0, 0, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        opening.vSetLayer(c.nOpeningLayer);
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        EXPECT_EQ(m_a.bOpeningDistancesDiffer(&m_doc, m_b), c.bDiffer);
        CArray<double, double> aDistances;
        m_a.vGetOpeningDistances(&m_doc, aDistances);
        // The storey is already checked while the distances are gathered: an opening of another
        // storey adds no values, and there is nothing left to compare.
        EXPECT_EQ(aDistances.GetSize(), c.bDiffer ? 2 : 0);
    }
    m_doc.pGetOpeningAr()->RemoveAll();
}

TEST(TrussPlaceSymmetryTest, PlacesThatTurnEndForEnd)
{
    struct Case
    {
        std::initializer_list<double> places;
        bool bSymmetric;
    };
    const double L = 10000.0;
    // Places are paired from the outside in, and a pair is symmetric when its sum is near the
    // length of 10000. 3000 + 7100 is 100 off and passes, 3000 + 7400 is 400 off and fails. A
    // middle place is held against 5000: 5200 passes and 5400 does not. No place or a single one
    // gives false, while the five close together give true.
    const Case cases[] = {
        {{}, false},
        {{5000}, false},
        {{100, 9900}, true},
        {{100, 9500}, false},
        {{100, 5200, 9900}, true},
        {{100, 5400, 9900}, false},
        {{100, 3000, 7100, 9900}, true},
        {{100, 3000, 7400, 9900}, false},
        {{0, 1, 2, 3, 4}, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        CArray<double, double> a;
        for (double d : cases[i].places)
            a.Add(d);
        EXPECT_EQ(CRTruss::bIsSymmetricPlaceList(a, L), cases[i].bSymmetric) << i;
    }
}
} // namespace

namespace
{
TEST_F(TrussEquivalenceTest, LiveInfillSectionsDecideAndAreStoredByTheirPlaces)
{
    CRTruss third;
    third.m_Type = CRTrussType(0, 0);
    // The order in the array is a, b, third. The local truss is taken out again at the end of the
    // test.
    for (CRTruss* p : {static_cast<CRTruss*>(&m_a), static_cast<CRTruss*>(&m_b), &third})
        m_doc.pGetTrussAr()->Add(p);
    // One section between a and b: both bound it alike.
    auto* pAB = new CRInfillSection(&m_a, &m_b, false);
    // The section was only constructed. That is enough to make it known to both trusses, since
    // neither was given it by hand.
    EXPECT_FALSE(m_a.bInfillDiffers(m_b));
    // A second one between b and the third: b bounds more sections than a,
    // and a's section is not bounded by the third.
    auto* pBC = new CRInfillSection(&m_b, &third, false);
    EXPECT_TRUE(m_a.bInfillDiffers(m_b));
    // Both bound exactly one section, but not the same one. Equal counts do not settle the
    // question.
    EXPECT_TRUE(m_a.bInfillDiffers(third));

    // Saved: the count, then each section's place among all sections.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // The archive needs the document because a section is written as its place among the
        // document's sections and not by its content.
        ar.m_pDocument = &m_doc;
        m_b.vSerializeInfillData(ar);
        // Closing writes out what the archive still buffers. It has to happen before the file is
        // rewound and read.
        ar.Close();
    }
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = &m_doc;
        // Read into another truss than the one that was saved, so the values can only have come
        // from the file. m_b bounds both sections, hence the places 0 and 1.
        third.vSerializeInfillData(ar);
    }
    ASSERT_EQ(third.m_aStoredInfill.GetSize(), 2);
    EXPECT_EQ(third.m_aStoredInfill[0], 0);
    EXPECT_EQ(third.m_aStoredInfill[1], 1);
    // The sections refer to the trusses, one of them local, so they are deleted while all three
    // still exist.
    delete pAB;
    delete pBC;
    m_doc.pGetTrussAr()->RemoveAll();
}
} // namespace

namespace
{
// Adds two jacks as sources of load, alike but for the design name, and lets a test enter loads as
// arriving on m_a or m_b. No update runs: the incoming lists and the design results are filled by
// hand.
class TransferEquivalenceTest : public TrussEquivalenceTest
{
protected:
    void SetUp() override
    {
        TrussEquivalenceTest::SetUp();
        for (CRTruss* p : {&m_jack, &m_other})
        {
            p->m_Type = CRTrussType(0, 3);
            p->m_Pnt[0] = CGPoint(0, -3000, 0);
            p->m_Pnt[1] = CGPoint(0, 0, 0);
        }
        m_jack.m_strDesignName = "J1";
        m_other.m_strDesignName = "J2";
    }
    // The entries point at the jacks, which belong to this class and are destroyed before m_a and
    // m_b. The lists must be empty by then.
    void TearDown() override
    {
        m_a.pGetAuxData()->m_aIncoming.RemoveAll();
        m_b.pGetAuxData()->m_aIncoming.RemoveAll();
        TrussEquivalenceTest::TearDown();
    }
    // Enters one load as if the transfer had run: x is the place along the carrier and nIndex the
    // support of the source that the load comes from.
    static void vArrive(CRTruss& carrier, CRTruss* pSource, double x, int nIndex)
    {
        CRTransferData entry;
        entry.m_Pnt = CGPoint(x, 0, 0);
        entry.m_pObject = pSource;
        entry.m_nIndex = nIndex;
        carrier.pGetAuxData()->m_aIncoming.Add(entry);
    }
    // The design results of a name: supports at the places, each 100 wide.
    void vResults(const char* pszName, std::initializer_list<double> places)
    {
        // The list and its records are handed to the document's map under the design name. A test
        // that sets the same name again removes the former list first, through vRemoveSupportList.
        auto* pList = new CPtrArray;
        for (double d : places)
        {
            auto* pRecord = new CRSupportRecord;
            pRecord->m_dPosition = d;
            pRecord->m_dWidth = 100.0;
            pRecord->m_nFlags = 2;
            pList->Add(pRecord);
        }
        m_doc.pGetLoadTransferMap()->SetAt(pszName, pList);
    }
    CRTruss m_jack, m_other;
};

TEST_F(TransferEquivalenceTest, LoadsArriveAtTheSamePlacesFromDesignsOfTheSameName)
{
    struct Case
    {
        const char* pszName;
        double xOther;
        bool bOtherName;
        bool bSecond;
        bool bSame;
    };
    // A distance of 40 between the places is still the same load and 60 is not. The two last cases
    // keep the place equal, so the source's design name and the number of loads decide there.
    const Case aCases[] = {
        {"same place", 2000.0, false, false, true},
        {"40 apart", 2040.0, false, false, true},
        {"60 apart", 2060.0, false, false, false},
        {"another design", 2000.0, true, false, false},
        {"one more load", 2000.0, false, true, false},
    };
    for (const Case& c : aCases)
    {
        vArrive(m_a, &m_jack, 2000.0, 0);
        vArrive(m_b, c.bOtherName ? &m_other : &m_jack, c.xOther, 0);
        if (c.bSecond)
            vArrive(m_b, &m_jack, 6000.0, 0);
        // The transfer test and the full comparison are checked together, which shows that the
        // transfer is the one thing parting these trusses.
        EXPECT_EQ(m_a.bTransferDiffers(&m_doc, m_b), !c.bSame) << c.pszName;
        EXPECT_EQ(m_a.bSameDesignAs(&m_doc, m_b), c.bSame) << c.pszName;
        m_a.pGetAuxData()->m_aIncoming.RemoveAll();
        m_b.pGetAuxData()->m_aIncoming.RemoveAll();
    }
}

TEST_F(TransferEquivalenceTest, ASourcesOtherSupportCountsAloneWhenTheSourceTurnsEndForEnd)
{
    // J1's design rests on three supports; the loads of its first and last
    // come to the two trusses.
    struct Case
    {
        std::initializer_list<double> places;
        bool bSame;
    };
    // The loads come from supports 0 and 2 of the same design. With the middle one at 1500 the
    // jack of 3000 can be turned end for end, so its first and last support are the same thing. At
    // 1000 the turned jack would have it at 2000, and the loads differ.
    for (const Case& c : {Case{{0.0, 1500.0, 3000.0}, true}, Case{{0.0, 1000.0, 3000.0}, false}})
    {
        vResults("J1", c.places);
        vArrive(m_a, &m_jack, 2000.0, 0);
        vArrive(m_b, &m_jack, 2000.0, 2);
        EXPECT_EQ(m_a.bTransferDiffers(&m_doc, m_b), !c.bSame) << "middle support at " << *(c.places.begin() + 1);
        m_a.pGetAuxData()->m_aIncoming.RemoveAll();
        m_b.pGetAuxData()->m_aIncoming.RemoveAll();
        // The next case sets J1 afresh, so the former list is taken out of the map here.
        vRemoveSupportList(m_doc.pGetLoadTransferMap(), "J1");
    }
    // Results on one side only, or different ones, part the designs.
    vResults("J1", {0.0, 3000.0});
    vArrive(m_a, &m_jack, 2000.0, 0);
    // J1 now has two supports, 0 and 1, and index 5 names none of them. One load has a result and
    // the other has not, which is reported as a difference.
    vArrive(m_b, &m_jack, 2000.0, 5);
    EXPECT_TRUE(m_a.bTransferDiffers(&m_doc, m_b)) << "no result for the second";
}

TEST_F(TrussEquivalenceTest, JoistsUnderTheStairsOfFloorOpeningsAreComparedByTheirLoads)
{
    CRTrussAr& aTrusses = *m_doc.pGetTrussAr();
    CRFloorOpening opening;
    opening.m_PntOrigin = CGPoint(0, 0, 0);
    opening.m_dWidth = 1200.0;
    opening.m_dHeight = 1000.0;
    // Comes after the origin, width and height, from which the outline is made.
    opening.vMakeOutline();
    opening.m_nStairTop = 3;
    opening.m_bLoading = true;
    opening.m_nStairType = 1;
    opening.m_adLoadPos[0] = opening.m_adLoadPos[1] = 50.0;
    opening.m_adDeadLoad[0] = opening.m_adDeadLoad[1] = 147.6;
    opening.m_adImposedLoad[0] = opening.m_adImposedLoad[1] = 540.0;
    for (SupportedTruss* p : {&m_a, &m_b})
    {
        p->m_Type = CRTrussType(8, 0);
        p->m_dWidth = 47.0;
        p->m_nRefLine = 1;
        aTrusses.Add(p);
    }
    // m_a lies along the top of the stairs, m_b far away.
    m_a.m_Pnt[0] = CGPoint(-100, 1000, 0);
    // The joist lies along y = 1000, the far edge of an opening 1000 high, and reaches past its
    // width of 1200 by 100 on both sides.
    m_a.m_Pnt[1] = CGPoint(1300, 1000, 0);
    m_b.m_Pnt[0] = CGPoint(-100, 5000, 0);
    m_b.m_Pnt[1] = CGPoint(1300, 5000, 0);
    // The opening is not in the document's array yet, so neither joist has stairs to carry and
    // they match.
    EXPECT_FALSE(m_a.bFloorOpeningsDiffer(&m_doc, m_b)) << "no opening";
    m_doc.pGetOpeningAr()->Add(&opening);
    EXPECT_TRUE(m_a.bFloorOpeningsDiffer(&m_doc, m_b));
    EXPECT_TRUE(m_b.bFloorOpeningsDiffer(&m_doc, m_a));
    EXPECT_FALSE(m_a.bSameDesignAs(&m_doc, m_b));
    opening.m_adDeadLoad[0] = opening.m_adDeadLoad[1] = 0.0;
    opening.m_adImposedLoad[0] = opening.m_adImposedLoad[1] = 0.0;
    // The opening and the joists are where they were. With all loads at 0 the place of the stairs
    // is no longer a difference.
    EXPECT_FALSE(m_a.bFloorOpeningsDiffer(&m_doc, m_b)) << "stairs that load nothing";
    m_a.m_Type = m_b.m_Type = CRTrussType(0, 0);
    // One load is put back, so that the match below is due to the new type and not to empty
    // stairs.
    opening.m_adDeadLoad[0] = 147.6;
    EXPECT_FALSE(m_a.bFloorOpeningsDiffer(&m_doc, m_b)) << "only joists and trimmers carry stairs";
    m_doc.pGetOpeningAr()->RemoveAll();
    aTrusses.RemoveAll();
}
} // namespace

namespace
{
// The two trusses of a mark side by side, 5000 apart, 45 wide.
class PlacedEquivalenceTest : public TrussEquivalenceTest
{
protected:
    void SetUp() override
    {
        TrussEquivalenceTest::SetUp();
        // The trusses are placed 5000 apart so that a member under or across one of them does not
        // touch the other by accident.
        m_b.m_Pnt[0] = CGPoint(0, 5000, 0);
        m_b.m_Pnt[1] = CGPoint(10000, 5000, 0);
        for (CRTruss* p : {static_cast<CRTruss*>(&m_a), static_cast<CRTruss*>(&m_b)})
        {
            p->m_dWidth = 45.0;
            p->m_nPlies = 1;
            p->m_nRefLine = 1;
        }
    }
    // The document's list goes first, then the members it pointed at, and the base class last.
    void TearDown() override
    {
        m_doc.pGetTrussAr()->RemoveAll();
        m_owned.clear();
        TrussEquivalenceTest::TearDown();
    }
    // The member is owned by m_owned, and the document's list gets a plain pointer. A test that
    // starts over must therefore empty the list before it clears m_owned. m_a and m_b are not
    // added to the list themselves.
    CRTruss* pAdd(short nFamily, short nVariant, const CGPoint& p0, const CGPoint& p1)
    {
        m_owned.push_back(std::make_unique<CRTruss>());
        CRTruss* p = m_owned.back().get();
        p->m_Type = CRTrussType(nFamily, nVariant);
        p->m_Pnt[0] = p0;
        p->m_Pnt[1] = p1;
        p->m_dWidth = 45.0;
        p->m_nPlies = 1;
        p->m_nRefLine = 1;
        m_doc.pGetTrussAr()->Add(p);
        return p;
    }
    // Holds pointers and not the trusses themselves, so the addresses in the document's list stay
    // valid when the vector grows.
    std::vector<std::unique_ptr<CRTruss>> m_owned;
};
} // namespace

TEST_F(PlacedEquivalenceTest, PostsAlongTheTrussesMatchWithinOne)
{
    struct Case
    {
        const char* pszName;
        std::vector<double> aPostsOfA, aPostsOfB;
        bool bSame;
    };
    // The limit of 1 is included: 1001 matches 1000 and 1002 does not. In the last case the posts
    // of B are given from the far end, and each still finds its partner 0.5 away, so the order in
    // which posts were added does not matter.
    const Case aCases[] = {
        {"no posts", {}, {}, true},
        {"1000 and 1001", {1000.0}, {1001.0}, true},
        {"1000 and 1002", {1000.0}, {1002.0}, false},
        {"a post under one only", {1000.0}, {}, false},
        {"two posts in another order", {1000.0, 4000.0}, {4000.5, 999.5}, true},
    };
    for (const Case& c : aCases)
    {
        m_doc.pGetTrussAr()->RemoveAll();
        m_owned.clear();
        // A post lies along the truss it stands under, 60 long in plan.
        for (double x : c.aPostsOfA)
            pAdd(5, 10, CGPoint(x - 30.0, 0, 0), CGPoint(x + 30.0, 0, 0));
        for (double x : c.aPostsOfB)
            pAdd(5, 10, CGPoint(x - 30.0, 5000, 0), CGPoint(x + 30.0, 5000, 0));
        EXPECT_EQ(m_a.bPostDistancesDiffer(&m_doc, m_b), !c.bSame) << c.pszName;
        EXPECT_EQ(m_a.bSameDesignAs(&m_doc, m_b), c.bSame) << c.pszName;
    }
    // A post across the truss, or beside it farther than both thicknesses, is not its post.
    m_doc.pGetTrussAr()->RemoveAll();
    m_owned.clear();
    // This post passes through the truss line at x = 1000 but runs at right angles to it. The next
    // one has the right direction but stands 200 aside, more than the 45 + 45 of both thicknesses.
    pAdd(5, 10, CGPoint(1000, -150, 0), CGPoint(1000, 150, 0));
    pAdd(5, 10, CGPoint(3000 - 30, 200, 0), CGPoint(3000 + 30, 200, 0));
    CArray<double, double> aDistances;
    m_a.vGetPostDistances(&m_doc, aDistances);
    EXPECT_EQ(aDistances.GetSize(), 0);
    // The post is the one being asked, and its own type ends the comparison before any distances
    // are looked at.
    EXPECT_FALSE(m_owned[0]->bPostDistancesDiffer(&m_doc, m_a)) << "a post itself always matches";
}

TEST_F(PlacedEquivalenceTest, HipsCrossedByADifferentNumberOfDiagonalHipsAreDesignedApart)
{
    struct Case
    {
        const char* pszName;
        short nFamily, nVariant;
        int nMacro;
        bool bSecondCrossing;
        bool bSame;
    };
    // The number of crossings is compared for the variants 1 and 5. Main trusses do not look at
    // it, and neither do hips with macro code 163. In the first case both trusses are crossed
    // once, by the same long member.
    const Case aCases[] = {
        {"hips crossed by one diagonal hip each", 0, 1, 0, false, true},
        {"hips crossed by one and by two", 0, 1, 0, true, false},
        {"hip corners crossed by one and by two", 0, 5, 0, true, false},
        {"hips of macro 163 crossed by one and by two", 0, 1, 163, true, true},
        {"main trusses crossed by one and by two", 0, 0, 0, true, true},
    };
    for (const Case& c : aCases)
    {
        m_doc.pGetTrussAr()->RemoveAll();
        m_owned.clear();
        for (CRTruss* p : {static_cast<CRTruss*>(&m_a), static_cast<CRTruss*>(&m_b)})
        {
            p->m_Type = CRTrussType(c.nFamily, c.nVariant);
            p->m_nMacroCode = c.nMacro;
        }
        // A diagonal hip across both, and a hipboard across the first only.
        pAdd(0, 2, CGPoint(2000, -1000, 0), CGPoint(2000, 6000, 0));
        // Reaches from y = -1000 to 1000 and so crosses m_a alone, which makes it two crossings
        // against one. Its family is not that of the first member, yet it counts as a diagonal hip
        // too.
        if (c.bSecondCrossing)
            pAdd(5, 2, CGPoint(6000, -1000, 0), CGPoint(6000, 1000, 0));
        EXPECT_EQ(m_a.bSameDesignAs(&m_doc, m_b), c.bSame) << c.pszName;
        EXPECT_EQ(m_b.bSameDesignAs(&m_doc, m_a), c.bSame) << c.pszName << ", asked the other way";
    }
    for (SupportedTruss* p : {&m_a, &m_b})
        p->m_nMacroCode = 0;
}

namespace
{
// Members lying across the jacks they carry: a jack of design J1 ends on
// the first member, another jack of the same design is crossed by the
// second in its middle. Both loads arrive 2000 along each member.
class CrossingCarrierTest : public PlacedEquivalenceTest
{
protected:
    void SetUp() override
    {
        PlacedEquivalenceTest::SetUp();
        // The first jack runs from y = -3000 and stops at 0, on m_a, which it meets with its last
        // support. The second runs from 3500 to 6500 and is crossed by m_b at 5000, 1500 along,
        // where its middle support is.
        m_pEnding = pAdd(0, 3, CGPoint(2000, -3000, 0), CGPoint(2000, 0, 0));
        m_pCrossed = pAdd(0, 3, CGPoint(2000, 3500, 0), CGPoint(2000, 6500, 0));
        for (CRTruss* p : {m_pEnding, m_pCrossed})
        {
            p->m_strDesignName = "J1";
            // The supports are placed along the design line, so it has to be set before a support
            // can be found from a place on the jack.
            p->m_DesignLine[0] = p->m_Pnt[0];
            p->m_DesignLine[1] = p->m_Pnt[1];
        }
        auto* pList = new CPtrArray;
        for (double d : {0.0, 1500.0, 3000.0})
        {
            auto* pRecord = new CRSupportRecord;
            pRecord->m_dPosition = d;
            pRecord->m_dWidth = 100.0;
            pRecord->m_nFlags = 2;
            pList->Add(pRecord);
        }
        m_doc.pGetLoadTransferMap()->SetAt("J1", pList);
    }
    // The incoming entries point at jacks that the base class frees, so they are removed before
    // its TearDown runs.
    void TearDown() override
    {
        vRemoveSupportList(m_doc.pGetLoadTransferMap(), "J1");
        m_a.pGetAuxData()->m_aIncoming.RemoveAll();
        m_b.pGetAuxData()->m_aIncoming.RemoveAll();
        PlacedEquivalenceTest::TearDown();
    }
    // Unlike the helper with an index, this one names no support. The support a load leaves has to
    // be found from where the source meets the carrier.
    static void vArrive(CRTruss& carrier, CRTruss* pSource, const CGPoint& pt)
    {
        CRTransferData entry;
        entry.m_Pnt = pt;
        entry.m_pObject = pSource;
        carrier.pGetAuxData()->m_aIncoming.Add(entry);
    }
    CRTruss* m_pEnding = nullptr;
    CRTruss* m_pCrossed = nullptr;
};
} // namespace

TEST_F(CrossingCarrierTest, PurlinsBindersAndNogginsAlsoCompareTheSupportsTheLoadsLeave)
{
    struct Case
    {
        const char* pszName;
        short nFamily, nVariant;
        bool bSame;
    };
    // The arrival place and the source's design name agree in all the cases, and what differs is
    // the support the load leaves: the last against the middle one. The first four types take that
    // as a difference, the other two do not.
    const Case aCases[] = {
        {"purlins", 5, 6, false}, {"binders", 5, 7, false}, {"loose timber 15", 5, 15, false},
        {"noggins", 5, 16, false}, {"another loose timber", 5, 0, true}, {"main trusses", 0, 0, true},
    };
    for (const Case& c : aCases)
    {
        m_a.m_Type = m_b.m_Type = CRTrussType(c.nFamily, c.nVariant);
        vArrive(m_a, m_pEnding, CGPoint(2000, 0, 0));
        vArrive(m_b, m_pCrossed, CGPoint(2000, 5000, 0));
        // Checks the set-up first: the jacks must really meet their carriers at different
        // supports, or the cases below would show nothing.
        ASSERT_EQ(m_pEnding->nFindSupportAt(3000.0, &m_a, &m_doc), 2) << "the jack's last support";
        ASSERT_EQ(m_pCrossed->nFindSupportAt(1500.0, &m_b, &m_doc), 1) << "the jack's middle support";
        EXPECT_EQ(m_a.bTransferDiffers(&m_doc, m_b), !c.bSame) << c.pszName;
        m_a.pGetAuxData()->m_aIncoming.RemoveAll();
        m_b.pGetAuxData()->m_aIncoming.RemoveAll();
    }
    // From the same support of the same design the purlins match.
    m_a.m_Type = m_b.m_Type = CRTrussType(5, 6);
    // Runs from y = 2000 to 5000 and ends on m_b, so this load leaves the last support just as the
    // one on m_a does.
    CRTruss* pEndingToo = pAdd(0, 3, CGPoint(2000, 2000, 0), CGPoint(2000, 5000, 0));
    pEndingToo->m_strDesignName = "J1";
    pEndingToo->m_DesignLine[0] = pEndingToo->m_Pnt[0];
    pEndingToo->m_DesignLine[1] = pEndingToo->m_Pnt[1];
    vArrive(m_a, m_pEnding, CGPoint(2000, 0, 0));
    vArrive(m_b, pEndingToo, CGPoint(2000, 5000, 0));
    EXPECT_FALSE(m_a.bTransferDiffers(&m_doc, m_b));

    // The supports are compared as sets: one end and one middle support
    // each, in the other order along the members.
    m_a.pGetAuxData()->m_aIncoming.RemoveAll();
    m_b.pGetAuxData()->m_aIncoming.RemoveAll();
    auto pJack = [&](const CGPoint& p0, const CGPoint& p1) {
        CRTruss* p = pAdd(0, 3, p0, p1);
        p->m_strDesignName = "J1";
        p->m_DesignLine[0] = p0;
        p->m_DesignLine[1] = p1;
        return p;
    };
    // Crosses m_a in its middle, while the next jack ends on m_b. Along m_a the loads now come
    // from an end and then a middle support, along m_b from a middle and then an end.
    CRTruss* pCrossedByA = pJack(CGPoint(6000, -1500, 0), CGPoint(6000, 1500, 0));
    CRTruss* pEndingOnB = pJack(CGPoint(6000, 2000, 0), CGPoint(6000, 5000, 0));
    vArrive(m_a, m_pEnding, CGPoint(2000, 0, 0));
    vArrive(m_a, pCrossedByA, CGPoint(6000, 0, 0));
    vArrive(m_b, m_pCrossed, CGPoint(2000, 5000, 0));
    vArrive(m_b, pEndingOnB, CGPoint(6000, 5000, 0));
    EXPECT_FALSE(m_a.bTransferDiffers(&m_doc, m_b));
}

namespace
{
// Two trusses of a mark in a project whose design code may ask for gable wind.
class GableWindEquivalenceTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        // The document gets a path on the project drive, while the code file is expected on C:, as
        // the helper below checks.
        m_doc.SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
        vSetForcedDoc(&m_doc);
        for (CRTruss* p : {&m_a, &m_b})
        {
            p->m_Type = CRTrussType(0, 0);
            p->m_Pnt[1] = CGPoint(10000, 0, 0);
            p->m_bDesignCaseAuto = 1;
            p->m_dLoadCC = 600.0;
        }
    }
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    // Puts the design code file where the program will look for it. The path it uses is turned
    // into one below the test's own folder for drive C.
    void vWriteCodeFile(const std::string& strText)
    {
        CString strFile = m_doc.strGetCodeFile();
        ASSERT_EQ(strFile.Left(2).MakeUpper(), "C:");
        strFile.Replace('\\', '/');
        // Mid(3) cuts off the drive letter, colon and backslash, so the rest can be appended to
        // the folder that stands for the drive.
        WriteHostFile(DrivePath("c/" + std::string(strFile.Mid(3))), strText);
    }
    CKapDoc m_doc;
    CRTruss m_a, m_b;
};
} // namespace

TEST_F(GableWindEquivalenceTest, GableWindPartsTheDesignsOnlyWhereTheCodeAsksForIt)
{
    m_a.m_nGableWind = 0;
    m_b.m_nGableWind = 1;
    // The two trusses already differ in gable wind, 0 against 1. As no code file asks for it yet,
    // the difference is passed over.
    EXPECT_TRUE(m_a.bSameDesignAs(&m_doc, m_b)) << "a code without gable wind";
    vWriteCodeFile("[WindLoad]\r\nGableWind=1\r\n");
    // The same trusses are now told apart. The file takes effect at the next comparison, without
    // the document being opened again.
    EXPECT_FALSE(m_a.bSameDesignAs(&m_doc, m_b));
    m_b.m_nGableWind = 0;
    // The code still asks for gable wind, but both trusses now have 0. It is the difference that
    // parts the designs and not the setting itself.
    EXPECT_TRUE(m_a.bSameDesignAs(&m_doc, m_b));
}
