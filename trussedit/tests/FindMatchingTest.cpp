// Identical-truss matching: the tolerances of the comparators, the order in
// which marks are offered, the whole-truss filters and the applying of the
// result to the marks.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "designlink/EndRise.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/TrussType.h"
#include "trussedit/RComparator.h"
#include "trussedit/RFindMatching.h"
#include "trussedit/tests/TrussEditTestSupport.h"

#include <initializer_list>
#include <map>

namespace
{

// Segments given as x1, z1, x2, z2 quadruples.
CGPointArray Segs(std::initializer_list<double> values)
{
    // Each segment becomes two neighbouring points with y at 0, so an array's size is twice its
    // segment count and points 2k and 2k+1 belong together.
    CGPointArray a;
    auto it = values.begin();
    while (it != values.end())
    {
        // The declarators are evaluated from left to right, so the four values land in x1, z1, x2,
        // z2 order. The loop looks for the end only between segments, hence a list must hold a
        // multiple of four values.
        const double x1 = *it++, z1 = *it++, x2 = *it++, z2 = *it++;
        a.Add(CGPoint(x1, 0.0, z1));
        a.Add(CGPoint(x2, 0.0, z2));
    }
    return a;
}

// Fixture whose trusses all live in the truss array of m_doc. Comparators, finders and settings
// work on that one document, so whatever a test leaves in it also affects its later steps.
class Matching : public ForcedDocTest
{
protected:
    Matching() : ForcedDocTest("D:\\jobs\\match\\match.kqp") {}
    // The truss runs along x from 0 to dLength at the plan position y, so different y values place
    // trusses side by side. The type defaults to family 0, variant 0. The truss is allocated here
    // and appended to the document's array, which keeps the order of the calls.
    CRTruss* pAdd(const char* pszMark, int nFamily = 0, int nVariant = 0, double y = 0.0, double dLength = 6000.0)
    {
        auto* p = new CRTruss(&m_doc, nGetFlatTypeIndex(nFamily, nVariant));
        p->m_strMark = p->m_strDesignName = pszMark;
        p->vSetPnt(0, CGPoint(0.0, y, 0.0));
        p->vSetPnt(1, CGPoint(dLength, y, 0.0));
        m_doc.pGetTrussAr()->Add(p);
        return p;
    }
    // The pool holds the trusses that may be given another mark, while candidates come from the
    // whole document. Every call builds a new finder and returns the number of entries in the
    // list; the marks are not applied here.
    INT_PTR nFind(const CObArray& aPool, CRMatchAr& aMatches)
    {
        CRFindMatching finder(&m_doc);
        finder.vFindMatches(aPool, *m_doc.pGetTrussAr(), aMatches);
        return aMatches.GetSize();
    }
    INT_PTR nFind(const CObArray& aPool)
    {
        CRMatchAr aMatches;
        return nFind(aPool, aMatches);
    }
    INT_PTR nFindAll(CRMatchAr& aMatches) { return nFind(*m_doc.pGetTrussAr(), aMatches); }
    INT_PTR nFindAll() { return nFind(*m_doc.pGetTrussAr()); }
    // Removing pointers from the array does not destroy the objects, so they are deleted first.
    // Pointers a test got from pAdd dangle after this call.
    void vClearTrusses()
    {
        CRTrussAr& a = *m_doc.pGetTrussAr();
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
            delete a.pGetTruss(i);
        a.RemoveAll();
    }
    // Settings belong to the document, not to a finder, so a value stays in force until it is
    // written again. Table-driven tests therefore write it in every round.
    void vSetting(int n, short v) { m_doc.pGetCommon()->vSetInt(n, v); }
};

// Pairs of rows bracket a limit: a width difference of 0.99 passes and 1.01 fails. Position counts
// apart from width: two supports 100 wide fail when both ends have moved by 1.5. Heights are taken
// from the lowest support, so 200 and 300 become 0 and 100 and equal a truss whose supports lie at
// 0 and 100.
TEST(MatchComparators, WallSupportsAgreeWithinTheirTolerances)
{
    struct Case
    {
        const char* pszName;
        CGPointArray A, B;
        bool bSame;
    };
    const Case aCases[] = {
        {"both empty", Segs({}), Segs({}), true},
        {"one empty", Segs({0, 0, 100, 0}), Segs({}), false},
        {"width 1.01 apart", Segs({0, 0, 100, 0}), Segs({0, 0, 101.01, 0}), false},
        {"width 0.99 apart", Segs({0, 0, 100, 0}), Segs({0, 0, 100.99, 0}), true},
        {"narrow supports ignore width", Segs({0, 0, 0.5, 0}), Segs({0, 0, 0.9, 0}), true},
        {"both ends moved", Segs({0, 0, 100, 0}), Segs({1.5, 0, 101.5, 0}), false},
        {"one end kept", Segs({0, 0, 100, 0}), Segs({0, 0, 100.5, 0}), true},
        {"same height above the lowest", Segs({0, 200, 100, 200, 5000, 300, 5100, 300}),
         Segs({0, 0, 100, 0, 5000, 100, 5100, 100}), true},
        {"height above the lowest differs", Segs({0, 0, 100, 0, 5000, 100, 5100, 100}),
         Segs({0, 0, 100, 0, 5000, 101.5, 5100, 101.5}), false},
        {"segments in another order", Segs({0, 0, 100, 0, 5000, 0, 5100, 0}),
         Segs({5000, 0, 5100, 0, 0, 0, 100, 0}), true},
    };
    // The support check works on the two point arrays alone here, so the comparator gets by
    // without a document.
    CRStdComparator comparator(nullptr);
    for (const Case& c : aCases)
    {
        EXPECT_EQ(comparator.bSameSupports(c.A, c.B), c.bSame) << c.pszName;
        // Two points are one segment. For those rows the answer must not depend on which truss is
        // the reference.
        if (c.A.GetSize() == c.B.GetSize() && c.A.GetSize() == 2)
            EXPECT_EQ(comparator.bSameSupports(c.B, c.A), c.bSame) << c.pszName << " reversed";
    }
}

// The turned row isolates the angle: 0.52 over 3000 is about 0.01 degrees, while the length grows
// by less than 0.0001. The later start isolates the position, as length and direction stay equal.
// A segment drawn from its other end still counts as the same.
TEST(MatchComparators, OutlineSegmentsAgreeWithinTheirTolerances)
{
    struct Case
    {
        const char* pszName;
        CGPointArray A, B;
        bool bSame;
    };
    const Case aCases[] = {
        {"identical", Segs({0, 0, 3000, 1000}), Segs({0, 0, 3000, 1000}), true},
        {"reversed segment", Segs({0, 0, 3000, 1000}), Segs({3000, 1000, 0, 0}), true},
        {"turned 0.01 degrees", Segs({0, 0, 3000, 0}), Segs({0, 0, 3000, 0.52}), false},
        {"length 1 longer", Segs({0, 0, 3000, 0}), Segs({0, 0, 3001, 0}), true},
        {"length 1.2 longer", Segs({0, 0, 3000, 0}), Segs({0, 0, 3001.2, 0}), false},
        {"start 0.6 later", Segs({0, 0, 3000, 0}), Segs({0.6, 0, 3000.6, 0}), false},
        {"different count", Segs({0, 0, 3000, 0}), Segs({0, 0, 3000, 0, 0, 0, 10, 0}), false},
    };
    CRStdComparator comparator(nullptr);
    for (const Case& c : aCases)
        EXPECT_EQ(comparator.bSameOutline(c.A, c.B), c.bSame) << c.pszName;
}

TEST(MatchComparators, MainOutlineDropsTheCeilingTieAndStretchesTheChordsToIt)
{
    // A king-post truss: two rafters from the tie's ends to the apex, a
    // tie across the whole width carrying two webs.
    const CGPointArray aList = Segs({0, 0, 6000, 0,        // tie
                                     500, 0, 3000, 1000,   // left rafter, its foot on the tie
                                     6000, 0, 3000, 1000,  // right rafter
                                     2000, 0, 3000, 1000,  // webs standing on the tie
                                     4000, 0, 3000, 1000});
    // Five segments go in as ten points and eight come out, so just the tie is gone and the
    // rafters keep their places at points 0 and 2.
    CGPointArray aStripped;
    CRComparator::vStripLevelLines(aList, aStripped);
    ASSERT_EQ(aStripped.GetSize(), 8);
    // The left rafter's foot runs on along its slope to the truss's start.
    EXPECT_DOUBLE_EQ(aStripped[0].x, 0.0);
    // The left rafter climbs 1000 over 2500, a slope of 0.4. Carrying its foot from x 500 back to
    // 0 lowers it by 500 * 0.4 = 200.
    EXPECT_NEAR(aStripped[0].z, -200.0, 1e-9);
    EXPECT_DOUBLE_EQ(aStripped[2].x, 6000.0);

    // Without webs on it the tie stays.
    CGPointArray aBare;
    // Three segments go in and six points come out. A lone horizontal member is thus not enough
    // for stripping; it must also carry webs.
    CRComparator::vStripLevelLines(Segs({0, 0, 6000, 0, 0, 0, 3000, 1000, 6000, 0, 3000, 1000}), aBare);
    EXPECT_EQ(aBare.GetSize(), 6);

    // Webs whose ends lie inside another segment are pieces hanging off the
    // outline and go; a piece joined to nothing goes too.
    const CGPointArray aOwn = Segs({0, 0, 3000, 1000, 6000, 0, 3000, 1000, 1500, 500, 1500, 0, 9000, 0, 9500, 0});
    CGPointArray aOutline;
    // The web starts at (1500, 500), halfway up the left rafter, and the last piece from 9000 to
    // 9500 touches nothing. Only the two rafters remain, which makes four points.
    CRComparator::vBuildMainOutline(aOwn, aOutline);
    EXPECT_EQ(aOutline.GetSize(), 4);
}

TEST(MatchComparators, CornerOutlineFoldsTheLevelTopIntoTheRafter)
{
    // A hip corner's level top from 2000 to 3000 joins the rafter at 2000.
    const CGPointArray aList = Segs({0, 0, 2000, 1000, 2000, 1000, 3000, 1000.5});
    CGPointArray aOutline;
    CRMainHipcornerComparator::vBuildCornerOutline(aList, aOutline);
    ASSERT_EQ(aOutline.GetSize(), 2);
    // The rafter runs on to the vertical through the top's free end.
    EXPECT_NEAR(aOutline[0].x, 3000.0, 1e-6);
    // The rafter's slope is 1000 / 2000 = 0.5, which gives 1500 at x 3000. The extended end comes
    // first in the result and the foot second, the reverse of the input order.
    EXPECT_NEAR(aOutline[0].z, 1500.0, 1e-6);
    EXPECT_DOUBLE_EQ(aOutline[1].x, 0.0);

    // With no level top to fold in, the single rafter must come through as one segment.
    CGPointArray aSloped = Segs({0, 0, 2000, 1000});
    CGPointArray aUnchanged;
    CRMainHipcornerComparator::vBuildCornerOutline(aSloped, aUnchanged);
    EXPECT_EQ(aUnchanged.GetSize(), 2);
}

TEST(MatchComparators, EndRiseIsTheStageHeightOverTheBearing)
{
    // A rafter from the bearing up to the level stage top at 2000.
    EXPECT_NEAR(dGetEndRise(Segs({0, 0, 2000, 1000, 2000, 1000, 4000, 1000})), 1000.0, 1e-9);
    // A level outline has no rise, and an empty one gives 0 as well, so callers need no check of
    // their own for a truss without end supports.
    EXPECT_DOUBLE_EQ(dGetEndRise(Segs({0, 0, 4000, 0})), 0.0);
    EXPECT_DOUBLE_EQ(dGetEndRise(Segs({})), 0.0);
}

// Natural order compares the numbers within the marks: T2, T5, T10. Plain text order would put T10
// first and turn the expected result around.
TEST_F(Matching, TrussIsGivenTheFirstMarkInNaturalOrder)
{
    pAdd("T5");
    pAdd("T2");
    CRTruss* p10 = pAdd("T10");
    CRMatchAr aMatches;
    // Three trusses give two matches, because the earliest mark has nothing before it to move to
    // and gets no entry.
    ASSERT_EQ(nFindAll(aMatches), 2);
    // T5 goes to T2, and T10 to T2 as well: never to a mark after its own.
    for (INT_PTR i = 0; i < aMatches.GetSize(); ++i)
        EXPECT_EQ(aMatches[i].strMark, CString("T2"));
    // The order of the entries is left open, so T10's truss may be in either one.
    EXPECT_TRUE(aMatches[0].pTruss == p10 || aMatches[1].pTruss == p10);

    CObArray aPool;
    // Index 1 is T2, as pAdd appends in call order. T5 and T10 are still candidates in the
    // document, but both come after T2.
    aPool.Add(m_doc.pGetTrussAr()->pGetTruss(1));
    EXPECT_EQ(nFind(aPool), 0) << "T2 is not moved to a later mark";
}

// T1 and T2 have the same geometry in every row, so the outcome hangs on the one filter the row
// changes. The rows with one ply also rely on a new truss having a ply count that agrees with 1.
TEST_F(Matching, WholeTrussFiltersComeFirst)
{
    struct Case
    {
        const char* pszName;
        short nLinkMatching, nDesignCode;
        short nPlies;
        int nGroup;
        BYTE bGirder;
        bool bMatch;
    };
    const Case aCases[] = {
        {"plies differ, no link matching", 0, 4, 2, 0, 0, false},
        {"plies differ, link matching", 1, 4, 2, 0, 0, true},
        {"another match group", 0, 4, 1, 7, 0, false},
        {"girder under SA", 0, 15, 1, 0, 1, false},
        {"girder under DN", 0, 4, 1, 0, 1, true},
    };
    for (const Case& c : aCases)
    {
        // Trusses of the row before would otherwise remain as further candidates and change the
        // count.
        vClearTrusses();
        vSetting(100, c.nLinkMatching);
        m_doc.eDesignCode = c.nDesignCode;
        pAdd("T1");
        CRTruss* p = pAdd("T2");
        p->m_nPlies = c.nPlies;
        p->vSetMatchGroup(c.nGroup);
        // The return flag is what makes a truss a girder for the matching, here and in the tests
        // below.
        p->vSetHasReturn(c.bGirder);
        CObArray aPool;
        // Only T2 is in the pool, so the result can be just 1 or 0.
        aPool.Add(p);
        EXPECT_EQ(nFind(aPool), c.bMatch ? 1 : 0) << c.pszName;
    }
}

// The two T1 trusses carry groups 3 and 4, which contradict each other, so both are reset to 0.
// Then they agree with T2's group 0 and T2 matches T1. Searching for matches can therefore change
// the trusses themselves, even before any mark is applied.
TEST_F(Matching, MixedMatchGroupsOfAMarkAreCleared)
{
    CRTruss* a = pAdd("T1");
    CRTruss* b = pAdd("T1");
    CRTruss* c = pAdd("T2");
    a->vSetMatchGroup(3);
    b->vSetMatchGroup(4);
    EXPECT_EQ(nFindAll(), 1);
    EXPECT_EQ(a->nGetMatchGroup(), 0);
    EXPECT_EQ(b->nGetMatchGroup(), 0);
    EXPECT_EQ(c->nGetMatchGroup(), 0);
}

// Family 2 is compared by length: B2 is 0.05 longer than B1 and matches, B3 is 0.2 longer and does
// not. The different y positions must play no part.
TEST_F(Matching, MembersMeasuredByLengthMatchByLengthAlone)
{
    pAdd("B1", 2, 0, 0.0, 4000.0);
    pAdd("B2", 2, 0, 500.0, 4000.05);
    pAdd("B3", 2, 0, 1000.0, 4000.2);
    CRMatchAr aMatches;
    ASSERT_EQ(nFindAll(aMatches), 1);
    EXPECT_EQ(aMatches[0].pTruss->m_strMark, CString("B2"));
}

TEST_F(Matching, StagedHipBehindAMainTrussHasNoStageReference)
{
    CRTruss* pHip = pAdd("H1", 0, 1, 0.0);
    pHip->vSetHipMethod(1);
    CRTruss* pGirder = pAdd("G1", 0, 1, 1200.0);
    pGirder->vSetHasReturn(1);
    CRStagedHipComparator comparator(&m_doc);
    EXPECT_TRUE(bIsStagedHip(pHip));
    // The hip at y 0 finds the girder at 1200 as its reference, and a girder is its own reference.
    EXPECT_EQ(comparator.pGetStageReference(pHip), pGirder);
    EXPECT_EQ(comparator.pGetStageReference(pGirder), pGirder);
    // The main truss at 600 stands between the hip at 0 and the girder at 1200 and cuts the hip
    // off from it. Without a reference the pair is refused, although nothing about the two trusses
    // themselves has changed.
    pAdd("M1", 0, 0, 600.0);
    EXPECT_EQ(comparator.pGetStageReference(pHip), nullptr);
    EXPECT_FALSE(comparator.bCheckPair(pHip, pGirder));
}

// Two storeys: a hip girder of the floor below (layer 1) lies nearer to a
// staged hip (layer 0) in plan than the hip's own girder; it is the hip's
// stage reference only while storeys work together (setting 164 at 1).
TEST_F(Matching, AStagedHipsReferenceIsAGirderOfItsStorey)
{
    // The hip's own girder is 1200 away and the one on layer 1 only 600. Distance alone would
    // choose the lower storey's girder, so the layer has to be looked at first when storeys are
    // apart.
    CRTruss* pHip = pAdd("H1", 0, 1, 0.0);
    pHip->vSetHipMethod(1);
    CRTruss* pOwn = pAdd("G1", 0, 1, 1200.0);
    pOwn->vSetHasReturn(1);
    CRTruss* pBelow = pAdd("G2", 0, 1, 600.0);
    pBelow->vSetHasReturn(1);
    pBelow->vSetLayer(1);
    const struct
    {
        const char* pszName;
        short nStoreysTogether;
        CRTruss* pReference;
    } aCases[] = {
        {"storeys apart", 0, pOwn},
        {"storeys together", 1, pBelow},
    };
    // One comparator serves both rows, so the setting must be read at each query and not kept from
    // construction.
    CRStagedHipComparator comparator(&m_doc);
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        vSetting(164, c.nStoreysTogether);
        EXPECT_EQ(comparator.pGetStageReference(pHip), c.pReference);
    }
}

TEST_F(Matching, GroupsForConfirmationAndDeclinedGroups)
{
    CRTruss* a = pAdd("T3");
    CRTruss* b = pAdd("T4");
    CRTruss* c = pAdd("T3");
    CRMatchAr aMatches;
    aMatches.Add(CRMatch{a, "T1"});
    aMatches.Add(CRMatch{b, "T1"});
    aMatches.Add(CRMatch{c, "T1"});
    // Groups are formed by the pair of old and new mark: T3 to T1 holds a and c, T4 to T1 holds b.
    // The shared target T1 does not merge them, so each old mark can be confirmed by itself.
    CRMatchGroups groups(aMatches);
    ASSERT_EQ(groups.nGetCount(), 2);
    CObArray aGroup;
    CString strMark;
    groups.vGetGroup(0, aGroup, strMark);
    ASSERT_EQ(aGroup.GetSize(), 2);
    EXPECT_EQ(aGroup[0], a);
    EXPECT_EQ(aGroup[1], c);
    EXPECT_EQ(strMark, CString("T1"));
    CObArray aNone;
    // An index beyond the last group is allowed and yields no trusses.
    groups.vGetGroup(5, aNone, strMark);
    EXPECT_EQ(aNone.GetSize(), 0);

    // Declining a group takes its entries out of the match list by truss pointer. The trusses stay
    // in the document with their old marks.
    aMatches.vRemoveTrusses(aGroup);
    ASSERT_EQ(aMatches.GetSize(), 1);
    EXPECT_EQ(aMatches[0].pTruss, b);
}

// Unlike nFind, this call also applies the result. T2 takes mark T1, which frees T2, and the
// following T3 moves down into it. T3 is of variant 3, so it does not match the other two and is
// only renumbered.
TEST_F(Matching, MatchingTrussesTakeTheMarkAndTheGapCloses)
{
    CRTruss* p1 = pAdd("T1");
    CRTruss* p2 = pAdd("T2");
    CRTruss* p3 = pAdd("T3", 0, 3);
    // Only p1 gets this text, so finding it on p2 later proves that more than the mark was carried
    // over.
    p1->vSetTextField(15, "client text");
    vFindMatchingTrusses(&m_doc, *m_doc.pGetTrussAr(), *m_doc.pGetTrussAr());
    EXPECT_EQ(p2->m_strMark, CString("T1"));
    EXPECT_EQ(p2->GetTextField(15), CString("client text")) << "the design data of the mark is taken over";
    EXPECT_EQ(p3->m_strMark, CString("T2")) << "the released T2 leaves no gap";

    CStringArray aMarks;
    aMarks.Add("T9");
    aMarks.Add("T1");
    // After the renumbering T1 and T2 are in use. T1 is therefore dropped from the list and the
    // unused T9 stays.
    vRemoveMarksInUse(&m_doc, aMarks);
    ASSERT_EQ(aMarks.GetSize(), 1);
    EXPECT_EQ(aMarks[0], CString("T9"));
}

} // namespace

// Two storeys: with flying rafters matched by their girder (setting 55), a
// diagonal hip crossed by a girder of the floor below (layer 1) gets the
// girder's support only while storeys work together (setting 164 at 1).
TEST_F(Matching, AHipMemberTakesASupportOnlyFromAGirderOfItsStorey)
{
    vSetting(55, 1);
    CRTruss* pHip = pAdd("D1", 0, 2, 0.0, 6000.0);
    // The hip now runs diagonally from (0, 0) to (4000, 4000) and crosses the girder's line y =
    // 2000 at (2000, 2000), well inside both members.
    pHip->vSetPnt(1, CGPoint(4000, 4000, 0));
    CRTruss* pGirder = pAdd("G1", 0, 0, 2000.0, 6000.0);
    pGirder->vSetHasReturn(1);
    pGirder->vSetLayer(1);
    CRFindMatching finder(&m_doc);
    for (int nTogether : {0, 1})
    {
        SCOPED_TRACE(nTogether);
        vSetting(164, short(nTogether));
        // The finder adds to the array it is given, so each round needs an empty one or a support
        // from another round would be counted.
        CGPointArray aSupports;
        finder.vAddCrossingGirderSupport(pHip, aSupports);
        EXPECT_EQ(aSupports.GetSize() > 0, nTogether == 1);
    }
    vClearTrusses();
}


// Hip monos match on their girder flags, the wall supports and the
// directions of their end supports; the first segment's length counts
// unless flying rafters let it follow the overhang, which only the macros
// that lay their monos out to one length do not.
TEST_F(Matching, HipMonosMatchByDirectionsAndTheirFirstSegmentsLength)
{
    CRTruss* pRef = pAdd("M1", 0, 3);
    CRTruss* pCand = pAdd("M2", 0, 3, 2000.0);
    CRMonoComparator comparator(&m_doc);
    // Both trusses get the same wall support, so only the end supports, the girder flags and the
    // flying rafter rule can decide a row.
    const CGPointArray aWall = Segs({0, 0, 100, 0});
    struct Case
    {
        const char* pszName;
        CGPointArray aRefEnd, aCandEnd;
        short nFlying;
        int nMacro;
        BYTE bCandGirder;
        bool bMatch;
    };
    // The longer first segment ends at (3001.5, 1000.5) and keeps the slope of one third, so its
    // direction agrees and only its length, about 1.58 more, can refuse it. The row ending at 1010
    // changes the direction instead.
    const Case aCases[] = {
        {"same end supports", Segs({0, 0, 3000, 1000}), Segs({0, 0, 3000, 1000}), 0, 0, 0, true},
        {"a girder and a plain mono", Segs({0, 0, 3000, 1000}), Segs({0, 0, 3000, 1000}), 0, 0, 1, false},
        {"turned first segment", Segs({0, 0, 3000, 1000}), Segs({0, 0, 3000, 1010}), 0, 0, 0, false},
        {"three points", Segs({0, 0, 3000, 1000}), [] {
             // A third point leaves half a segment, so the end supports no longer pair up point by
             // point with the reference.
             CGPointArray a = Segs({0, 0, 3000, 1000});
             a.Add(CGPoint(3100.0, 0.0, 1000.0));
             return a;
         }(), 0, 0, 0, false},
        {"first segment 1.5 longer", Segs({0, 0, 3000, 1000}), Segs({0, 0, 3001.5, 1000.5}), 0, 0, 0, false},
        {"longer with flying rafters", Segs({0, 0, 3000, 1000}), Segs({0, 0, 3001.5, 1000.5}), 1, 0, 0, true},
        {"longer from macro 150 with flying rafters", Segs({0, 0, 3000, 1000}), Segs({0, 0, 3001.5, 1000.5}), 1, 150,
         0, false},
        {"second segments' far ends 1.5 apart", Segs({0, 0, 3000, 1000, 3000, 1000, 3500, 1000}),
         Segs({0, 0, 3000, 1000, 3000, 1000, 3501.5, 1000}), 0, 0, 0, false},
        {"second segments' far ends 0.5 apart", Segs({0, 0, 3000, 1000, 3000, 1000, 3500, 1000}),
         Segs({0, 0, 3000, 1000, 3000, 1000, 3500.5, 1000}), 0, 0, 0, true},
    };
    for (const Case& c : aCases)
    {
        vSetting(55, c.nFlying);
        // Both trusses get the same macro code, so a row tests what the code does to the length
        // rule and not a difference between the two.
        pRef->m_nMacroCode = pCand->m_nMacroCode = c.nMacro;
        pCand->vSetHasReturn(c.bCandGirder);
        EXPECT_EQ(comparator.bCompare(pRef, aWall, c.aRefEnd, pCand, aWall, c.aCandEnd), c.bMatch) << c.pszName;
    }
    vSetting(55, 0);
    vClearTrusses();
}

// A ceiling matches by the width of its end supports, and one without a
// bearing run of its own by its length as well.
TEST_F(Matching, CeilingsMatchByTheWidthOfTheirSupportsOrTheirLength)
{
    // The variants 1 and 14 differ on purpose: ceilings of different variants can still be
    // compared with each other.
    CRTruss* pRef = pAdd("C1", 5, 1, 0.0, 4000.0);
    CRTruss* pCand = pAdd("C2", 5, 14, 2000.0, 4000.0);
    CRCeilingComparator comparator(&m_doc);
    EXPECT_TRUE(comparator.bAccepts(pCand));
    const CGPointArray aWall = Segs({0, 0, 100, 0});
    struct Case
    {
        const char* pszName;
        CGPointArray aRefEnd, aCandEnd;
        double dCandLength;
        bool bMatch;
    };
    // Supports 0.5 wide count as no bearing run, and then the truss lengths decide: 4001 against
    // 4000 passes, 4001.5 fails. With a run of 4000 the same 1.5 of extra length is ignored.
    const Case aCases[] = {
        {"widths 1 apart", Segs({0, 0, 4000, 0}), Segs({0, 0, 4001, 0}), 4000.0, true},
        {"widths 1.5 apart", Segs({0, 0, 4000, 0}), Segs({0, 0, 4001.5, 0}), 4000.0, false},
        {"no run, lengths 1 apart", Segs({0, 0, 0.5, 0}), Segs({0, 0, 0.5, 0}), 4001.0, true},
        {"no run, lengths 1.5 apart", Segs({0, 0, 0.5, 0}), Segs({0, 0, 0.5, 0}), 4001.5, false},
        {"a run, lengths 1.5 apart", Segs({0, 0, 4000, 0}), Segs({0, 0, 4000, 0}), 4001.5, true},
    };
    for (const Case& c : aCases)
    {
        pCand->vSetPnt(1, CGPoint(c.dCandLength, 2000.0, 0.0));
        pCand->vUpdate();
        // Makes sure the moved end point has reached dGetLength; otherwise the length rows would
        // compare two equal trusses.
        ASSERT_NEAR(pCand->dGetLength() - pRef->dGetLength(), c.dCandLength - 4000.0, 1e-6) << c.pszName;
        EXPECT_EQ(comparator.bCompare(pRef, aWall, c.aRefEnd, pCand, aWall, c.aCandEnd), c.bMatch) << c.pszName;
    }
    vClearTrusses();
}

namespace
{
// A hip mono whose bottom-chord run along its hip rafter is given.
class RaftTruss : public CRTruss
{
public:
    // The type is family 0, variant 3, the same as the hip monos above. The fixed return value
    // lets the pair check be tested without modelling a hip rafter.
    RaftTruss(CKapDoc* pDoc, double dRaft) : CRTruss(pDoc, nGetFlatTypeIndex(0, 3)), m_dRaft(dRaft) {}
    double dGetHipRaftBC() override { return m_dRaft; }
    double m_dRaft;
};
} // namespace

TEST_F(Matching, HipMonosPairOnlyWhenTheirHipRaftBottomChordsAgreeWithinOne)
{
    CRMonoComparator comparator(&m_doc);
    struct Case
    {
        double dCandidate;
        bool bPair;
    };
    // The limit of 1 is inclusive and applies in both directions: 2001 and 1999 pair with 2000,
    // while 2001.01 and 1998.5 do not.
    for (const Case& c : {Case{2000.0, true}, Case{2001.0, true}, Case{1999.0, true}, Case{2001.01, false},
                          Case{1998.5, false}})
    {
        // These trusses live on the stack and are not added to the document, so they must not be
        // passed to anything that would delete them.
        RaftTruss ref(&m_doc, 2000.0), cand(&m_doc, c.dCandidate);
        EXPECT_EQ(comparator.bCheckPair(&ref, &cand), c.bPair) << c.dCandidate;
        EXPECT_EQ(comparator.bCheckPair(&cand, &ref), c.bPair) << c.dCandidate << ", asked the other way";
    }
    CRStdComparator plain(&m_doc);
    RaftTruss ref(&m_doc, 2000.0), cand(&m_doc, 2500.0);
    EXPECT_TRUE(plain.bCheckPair(&ref, &cand)) << "only the mono comparator asks";
}

TEST_F(Matching, AFlatTrussComparesTheHeightsOfItsOutlineAndAMainTrussDoesNot)
{
    CRTruss* pRef = pAdd("F1", 0, 7);
    CRTruss* pCand = pAdd("F2", 0, 7, 2000.0);
    CRStdComparator comparator(&m_doc);
    const CGPointArray aWall = Segs({0, 0, 100, 0});
    const CGPointArray aRefEnd = Segs({0, 0, 3000, 1000, 3000, 1000, 6000, 0});
    struct Case
    {
        const char* pszName;
        short nVariant;
        double dRaise;
        bool bMatch;
    };
    const Case aCases[] = {
        {"flat trusses at the same heights", 7, 0.0, true},
        {"flat trusses 0.4 apart in height", 7, 0.4, true},
        {"flat trusses 5 apart in height", 7, 5.0, false},
        {"main trusses 5 apart in height", 0, 5.0, true},
    };
    for (const Case& c : aCases)
    {
        // The same two trusses change their type from row to row, so the variant alone explains
        // why a raise of 5 is refused for 7 and accepted for 0.
        pRef->m_Type = pCand->m_Type = CRTrussType(0, c.nVariant);
        CGPointArray aCandEnd = aRefEnd;
        // Raising every point by the same amount keeps lengths, directions and x positions, so
        // only a comparison of absolute heights can notice it.
        for (INT_PTR i = 0; i < aCandEnd.GetSize(); ++i)
            aCandEnd[i].z += c.dRaise;
        EXPECT_EQ(comparator.bCompare(pRef, aWall, aRefEnd, pCand, aWall, aCandEnd), c.bMatch) << c.pszName;
    }
    vClearTrusses();
}

TEST_F(Matching, WithAutomaticInternalSupportsOnlyTheOuterBearingsAreCompared)
{
    // The bearings are listed as middle, last, first. Keeping the first and last entries of the
    // array would give the wrong pair, so the outer ones have to be found by their x position.
    const CGPointArray aThree = Segs({5000, 0, 5100, 0, 9900, 0, 10000, 0, 0, 0, 100, 0});
    struct Case
    {
        const char* pszName;
        short nLink, nAuto;
        CGPointArray aSupports, aExpected;
    };
    const Case aCases[] = {
        {"both settings on: the first and the last by place", 1, 1, aThree,
         Segs({0, 0, 100, 0, 9900, 0, 10000, 0})},
        {"link matching off", 0, 1, aThree, aThree},
        {"automatic internal support off", 1, 0, aThree, aThree},
        {"two bearings stay", 1, 1, Segs({9900, 0, 10000, 0, 0, 0, 100, 0}), Segs({9900, 0, 10000, 0, 0, 0, 100, 0})},
    };
    for (const Case& c : aCases)
    {
        vSetting(100, c.nLink);
        vSetting(103, c.nAuto);
        CRFindMatching finder(&m_doc);
        // The reduction changes the array in place, hence the copy.
        CGPointArray a = c.aSupports;
        finder.vReduceToOuterSupports(a);
        ASSERT_EQ(a.GetSize(), c.aExpected.GetSize()) << c.pszName;
        // Points are compared by index, so the order is checked too: three bearings come back
        // sorted from left to right, while two stay in the order given, here 9900 before 0.
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
            EXPECT_DOUBLE_EQ(a[i].x, c.aExpected[i].x) << c.pszName << ", point " << i;
    }
    vSetting(100, 0);
    vSetting(103, 0);
}

TEST_F(Matching, MarksWhoseHipStationCountChangedNeedDesigningAgain)
{
    vSetting(100, 1);
    CRTruss* pHip = pAdd("H1", 0, 1);
    CRTruss* pHipToo = pAdd("H1", 0, 1, 1000.0);
    CRTruss* pSame = pAdd("H2", 0, 1, 2000.0);
    CRTruss* pNew = pAdd("H3", 0, 1, 3000.0);
    CRFindMatching finder(&m_doc);
    std::map<CString, INT_PTR> aNow;
    finder.vGetLinkCounts(*m_doc.pGetTrussAr(), aNow);
    ASSERT_EQ(aNow.size(), 3u) << "one entry per mark";
    // State 2 stands for all four at the start, so a drop to 1 shows exactly which trusses were
    // invalidated.
    for (CRTruss* p : {pHip, pHipToo, pSame, pNew})
        p->m_nDesignState = 2;
    // Before applying H1 had one station more, H2 as many, H3 was unknown.
    std::map<CString, INT_PTR> aBefore;
    // The earlier counts are derived from the present ones, so the test does not depend on how
    // many stations a hip really has. If H1 has n now, it is entered with n + 1 and differs, while
    // H2 is entered with n.
    for (const auto& [strMark, n] : aNow)
        if (strMark.CompareNoCase("H3") != 0)
            aBefore[strMark] = strMark.CompareNoCase("H1") == 0 ? n + 1 : n;
    finder.vInvalidateChangedLinks(*m_doc.pGetTrussAr(), aBefore);
    EXPECT_EQ(pHip->m_nDesignState, 1);
    EXPECT_EQ(pHipToo->m_nDesignState, 1) << "every truss of the mark";
    EXPECT_EQ(pSame->m_nDesignState, 2);
    EXPECT_EQ(pNew->m_nDesignState, 2) << "a mark missing before is skipped";

    vSetting(100, 0);
    std::map<CString, INT_PTR> aOff;
    finder.vGetLinkCounts(*m_doc.pGetTrussAr(), aOff);
    EXPECT_TRUE(aOff.empty()) << "nothing is counted without link matching";
    vClearTrusses();
}

namespace
{
// A stand-in for anything a hostile file names where a truss belongs; it
// counts itself so that a lost or twice-deleted object shows in any build.
class CMatchStranger : public CObject
{
    // Gives the class the runtime information by which an archive writes its name and creates an
    // object of it on loading; that needs the default constructor.
    DECLARE_SERIAL(CMatchStranger)
public:
    CMatchStranger() { ++s_nAlive; }
    ~CMatchStranger() override { --s_nAlive; }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_n;
        else
            ar >> m_n;
    }
    LONG m_n = 0;
    // Constructor and destructor keep this balanced: above 0 at the end means a leaked object,
    // below 0 one deleted twice.
    static int s_nAlive;
};
IMPLEMENT_SERIAL(CMatchStranger, CObject, 1)
int CMatchStranger::s_nAlive = 0;
} // namespace

// A match list whose entry is not a truss is refused; the object it brought
// along goes with it, unless something read before it holds it too.
TEST_F(Matching, AMatchEntryThatIsNotATrussIsRefusedAndLosesNothing)
{
    CRTruss* pTruss = pAdd("T1");
    const struct
    {
        const char* pszWhat;
        bool bHeldBefore;
    } aCases[] = {
        {"a stranger only the match list brought", false},
        {"a stranger read before the list and referred to again", true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        CMemFile file;
        {
            // The list's own layout: a count, then each entry's object and mark.
            CArchive ar(&file, CArchive::store);
            // Lives only in this block, so the count is back at 0 before loading starts and later
            // counts cover just the objects the archive creates.
            CMatchStranger stranger;
            stranger.m_n = 5;
            // The archive writes an object in full once and afterwards only refers back to it.
            // Storing the stranger here turns the entry in the list below into such a reference.
            if (c.bHeldBefore)
                ar << static_cast<CObject*>(&stranger);
            CRMatchAr aSound;
            // An entry without a truss is valid and must be read back, which separates a null
            // pointer from an object of the wrong class.
            aSound.Add(CRMatch{nullptr, "A1"});
            aSound.Serialize(ar);
            // The second list is written by hand, because a CRMatch can hold only a truss and
            // could not carry the stranger.
            ar.WriteCount(1);
            ar << static_cast<CObject*>(&stranger) << CString("A2");
            ar.Close();
        }
        ASSERT_EQ(CMatchStranger::s_nAlive, 0);
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = &m_doc;
        // Passing no class accepts any object. The caller owns the result, while the archive still
        // remembers it for later references.
        CObject* pHeld = c.bHeldBefore ? ar.ReadObject(nullptr) : nullptr;
        CRMatchAr aBack;
        aBack.Serialize(ar);
        ASSERT_EQ(aBack.GetSize(), 1);
        EXPECT_EQ(aBack[0].pTruss, nullptr);
        EXPECT_EQ(aBack[0].strMark, "A1");
        CRMatchAr aRefused;
        // No archive exception has this value, so a read that wrongly succeeds fails the check
        // below.
        int nCause = -1;
        try
        {
            aRefused.Serialize(ar);
        }
        catch (CArchiveException* e)
        {
            nCause = e->m_cause;
            // MFC exceptions are thrown by pointer, and the handler has to free them.
            e->Delete();
        }
        EXPECT_EQ(nCause, CArchiveException::badClass);
        // An object that only the refused list brought must be gone already. One read earlier
        // still belongs to pHeld, and deleting it during the refusal would make the delete below a
        // second one.
        EXPECT_EQ(CMatchStranger::s_nAlive, c.bHeldBefore ? 1 : 0);
        if (pHeld != nullptr)
        {
            EXPECT_EQ(static_cast<CMatchStranger*>(pHeld)->m_n, 5) << "still whole for its holder";
            delete pHeld;
        }
        EXPECT_EQ(CMatchStranger::s_nAlive, 0);
    }
    // The document's own trusses are untouched by the refused reads.
    ASSERT_EQ(m_doc.pGetTrussAr()->GetSize(), 1);
    EXPECT_EQ(m_doc.pGetTrussAr()->GetAt(0), pTruss);
    EXPECT_EQ(pTruss->m_strMark, "T1");
}
