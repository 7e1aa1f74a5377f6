// Where restraint straps go: the strap length for the truss spacing, the
// stations along a chain of chord lines, the count over the rafter lines,
// collinear chord pieces joined, and the wall-plate straps of walls no
// truss runs along.
#include "bracing/RRestraintStraps.h"

#include "bracing/RBrace.h"
#include "project/RCommon.h"
#include "truss/Truss.h"
#include "trussdata/RChord.h"
#include "trussdata/TrussType.h"
#include "walls/tests/RWallTestSupport.h"


#include <memory>
#include <stdexcept>

namespace
{
// Lines end to end along x.
void vLines(std::initializer_list<double> aLengths, CRStrapLineAr& a)
{
    // x carries the running end, so each line starts exactly where the previous one stops. The
    // lines are appended to a, which keeps what it already holds; a caller that reuses an array
    // has to empty it first.
    double x = 0.0;
    for (double d : aLengths)
    {
        a.Add(CGLine(CGPoint(x, 0, 0), CGPoint(x + d, 0, 0)));
        x += d;
    }
}

TEST(WallStrapHelperTest, TheStrapLengthFollowsTheTrussSpacing)
{
    CWallStrapHelper helper;
    // The lengths come from steps, not from a fixed ratio: going from 300 to 600 adds 600 to the
    // strap, going from 450 to 900 adds 800. The comparison below is exact, so a computed length
    // that is off by a rounding error would fail.
    for (auto [dSpacing, dLength] : {std::pair{600.0, 1500.0}, {900.0, 1900.0}, {300.0, 900.0}, {450.0, 1100.0}})
    {
        helper.dTrussSpacing = dSpacing;
        EXPECT_EQ(helper.dGetStrapLength(), dLength) << dSpacing;
    }
}

TEST(WallStrapHelperTest, StationsAreEvenOrSpacedFromBothEnds)
{
    CWallStrapHelper helper;
    CRLineStationAr a;
    CRStrapLineAr aOne, aTwo;
    vLines({6000}, aOne);
    vLines({2500, 2500}, aTwo);
    // With true the stations divide the line evenly: three of them cut 6000 into four parts of
    // 1500, which gives 1500, 3000 and 4500.
    helper.vGetStations(true, 3, aOne, a);
    ASSERT_EQ(a.GetSize(), 3);
    for (INT_PTR i = 0; i < 3; ++i)
        EXPECT_NEAR(a[i].dDist, 1500.0 * double(i + 1), 1e-9);

    a.RemoveAll();
    // With false the stations keep 2000 from either end of the whole chain, here 5000 long. The
    // second one lies at 5000 - 2000 = 3000, which is 500 into the second line, because dDist
    // counts from the start of the line named by nLine and not from the start of the chain.
    helper.vGetStations(false, 2, aTwo, a);
    ASSERT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a[0].nLine, 0);
    EXPECT_NEAR(a[0].dDist, 2000.0, 1e-9);
    EXPECT_EQ(a[1].nLine, 1);
    EXPECT_NEAR(a[1].dDist, 500.0, 1e-9) << "2000 from the far end";

    // A single line splits evenly whatever the spacing.
    helper.lnWallSide = CGLine(CGPoint(0, -100, 0), CGPoint(5000, -100, 0));
    // The wall side at y -100 and the reference at y 500 give the strap its direction: it starts
    // on the wall side and runs towards growing y.
    helper.lnReference = CGLine(CGPoint(0, 500, 0), CGPoint(5000, 500, 0));
    helper.lnWallOther = CGLine(CGPoint(0, -200, 0), CGPoint(5000, -200, 0));
    CRBraceRun aList;
    CRNogginTable noggins;
    // The arguments after the line are the number of straps and the kind, which is handed on to
    // nKind. Two straps divide 5000 into three parts, so they stand at 1666.67 and 3333.33. The
    // return value is the number placed, and the noggin table gains one entry for each of these
    // straps.
    EXPECT_EQ(helper.nPlaceAlongLine(CGLine(CGPoint(0, 0, 0), CGPoint(5000, 0, 0)), 2, 2, aList, noggins), 2);
    ASSERT_EQ(aList.GetSize(), 2);
    EXPECT_NEAR(aList[0].ptStart.x, 5000.0 / 3.0, 1e-6);
    EXPECT_NEAR(aList[1].ptStart.x, 10000.0 / 3.0, 1e-6);
    EXPECT_NEAR(aList[0].ptStart.y, -100.0, 1e-6) << "on the wall side line";
    EXPECT_NEAR(aList[0].ptEnd.y, 1500.0, 1e-6) << "towards the reference line";
    EXPECT_EQ(aList[0].nKind, 2);
    EXPECT_EQ(aList[0].dFixWidth, 35.0);
    EXPECT_EQ(noggins.GetCount(), 2);
    EXPECT_EQ(helper.nPlaceAlongLine(CGLine(CGPoint(0, 0, 0), CGPoint(100, 0, 0)), 2, 2, aList, noggins), 0)
        << "a line of 100 is too short";
}

TEST(WallStrapHelperTest, TheStrapCountOverTheRafterLines)
{
    CWallStrapHelper helper;
    // The expected counts fit the inner stations that keep the gaps at 2000 or less. 6000 makes
    // three gaps and so two straps; 6100 needs a fourth gap and so a third strap; 1999 is a single
    // gap with none. The excess of 0.00005 is taken as rounding noise and must not cost an extra
    // strap.
    for (auto [dLength, nCount] : {std::pair{6000.0, 2}, {6000.00005, 2}, {6100.0, 3}, {1999.0, 0}})
    {
        // vLines appends, so the lines of the previous case have to go first. Each length is split
        // into two halves to show that the chain is counted as a whole: two lines of 3050 counted
        // separately would give one strap each, not the three expected for 6100.
        helper.aRafterLines.RemoveAll();
        vLines({dLength / 2, dLength / 2}, helper.aRafterLines);
        EXPECT_EQ(helper.nGetStrapCount(2000.0), nCount) << dLength;
    }
}

TEST(WallStrapHelperTest, ChordPiecesThatRunStraightOnBecomeOneLine)
{
    CRStrapLineAr a;
    a.Add(CGLine(CGPoint(0, 0, 0), CGPoint(1000, 0, 500)));
    // The second piece starts 0.05 away from the end of the first in both x and z. Such a gap
    // still counts as touching, and the merged line takes its end from the second piece.
    a.Add(CGLine(CGPoint(1000.05, 0, 500.05), CGPoint(2000, 0, 1000)));
    vMergeCollinearLines(a);
    ASSERT_EQ(a.GetSize(), 1);
    EXPECT_NEAR(a[0].m_ptEnd.x, 2000.0, 1e-9);

    CRStrapLineAr kinked;
    kinked.Add(CGLine(CGPoint(0, 0, 0), CGPoint(1000, 0, 500)));
    // The pieces share an end point exactly, but the first climbs 500 over 1000 while the second
    // is level. Touching alone is not enough to merge them; the direction has to carry on as well.
    kinked.Add(CGLine(CGPoint(1000, 0, 500), CGPoint(2000, 0, 500)));
    vMergeCollinearLines(kinked);
    EXPECT_EQ(kinked.GetSize(), 2);

    CGLine joined;
    // The second line is drawn backwards and meets the first with its end point. The join does not
    // depend on the drawing direction: the far point, 20, becomes the end of the joined line.
    EXPECT_TRUE(bJoinCollinear3D(CGLine(CGPoint(0, 0, 0), CGPoint(10, 10, 10)),
                                 CGLine(CGPoint(20, 20, 20), CGPoint(10, 10, 10)), joined));
    EXPECT_NEAR(joined.m_ptEnd.x, 20.0, 1e-9);
    // Here the lines meet at 10, but the second climbs 15 in z over the same 10 in x and y, so
    // they are not collinear.
    EXPECT_FALSE(bCollinear3D(CGLine(CGPoint(0, 0, 0), CGPoint(10, 10, 10)),
                              CGLine(CGPoint(10, 10, 10), CGPoint(20, 20, 25))));

    // Lines are cut to the wall's extent and sorted along x.
    CRStrapLineAr cut;
    // Three cases against an extent of 0 to 4000: a line inside it but drawn from high to low x,
    // one that crosses the start, and one wholly outside, which is dropped. They are added out of
    // order so that the sorting is tested too.
    cut.Add(CGLine(CGPoint(3000, 0, 0), CGPoint(2000, 0, 0)));
    cut.Add(CGLine(CGPoint(-500, 0, 0), CGPoint(500, 0, 1000)));
    cut.Add(CGLine(CGPoint(5000, 0, 0), CGPoint(6000, 0, 0)));
    bCutLinesToExtent(CGLine(CGPoint(0, 0, 0), CGPoint(4000, 0, 0)), cut);
    ASSERT_EQ(cut.GetSize(), 2);
    // The crossing line climbs from 0 to 1000 between x -500 and 500. Cut at x 0 it is halfway
    // along, so its new start takes the interpolated height 500 instead of keeping the old one.
    EXPECT_NEAR(cut[0].m_ptStart.x, 0.0, 1e-9);
    EXPECT_NEAR(cut[0].m_ptStart.z, 500.0, 1e-9);
    EXPECT_NEAR(cut[1].m_ptStart.x, 2000.0, 1e-9) << "turned to run along x";
}

// Runs the strap generators on a document with walls. The generators leave their braces in the
// document's array, and the fixture deletes whatever is still there at the end of a test. A test
// that generates more than once has to empty the array itself between the runs, or its counts add
// up.
class WallPlateStrapTest : public WallDocTest
{
protected:
    void SetUp() override
    {
        WallDocTest::SetUp();
        m_doc.pGetCommon()->vSetInt(239, 1);
        m_doc.pGetCommon()->vSetReal(79, 600.0);
    }
    void TearDown() override
    {
        // The array holds plain pointers and RemoveAll only forgets them, so the braces are
        // deleted first. This happens before the base class takes the document down.
        for (INT_PTR i = 0; i < m_doc.pGetBraceAr()->GetSize(); ++i)
            delete m_doc.pGetBraceAr()->GetAt(i);
        m_doc.pGetBraceAr()->RemoveAll();
        WallDocTest::TearDown();
    }
    // The cast is unchecked and so is the meaning of the index; tests assert the size of the array
    // before they use it.
    CRBrace* Brace(INT_PTR i) { return static_cast<CRBrace*>(m_doc.pGetBraceAr()->GetAt(i)); }
};

TEST_F(WallPlateStrapTest, TwoStrapsSitAtTheEndsOfThePlateInsetByTheFirstLayer)
{
    CRWall* w = pAddWall(0, 0, 1000, 0);
    w->vSetPlateStrapSet(true);
    w->vSetPlateStraps(2);
    CObArray aTrusses, aUnbraced;
    // An empty wall list means no restriction, so every wall of the document is considered. The
    // truss list is empty as well, so no truss can run along the wall and take its straps.
    CRWallPlateStrap generator(&m_doc, CObArray());
    generator.vGenerate(aTrusses, aUnbraced);
    ASSERT_EQ(m_doc.pGetBraceAr()->GetSize(), 2);
    // The inset at either end is the width of the first layer plus 100, and the second strap
    // mirrors the first from the far end at 1000.
    const double dInset = m_pSingle->dGetLayerWidth(0) + 100.0;
    // The order in which the two straps are generated is not part of the rule, so they are sorted
    // by x before comparing.
    double x0 = Brace(0)->m_ptStart.x, x1 = Brace(1)->m_ptStart.x;
    if (x0 > x1)
        std::swap(x0, x1);
    EXPECT_NEAR(x0, dInset, 1e-6);
    EXPECT_NEAR(x1, 1000.0 - dInset, 1e-6);
    EXPECT_EQ(Brace(0)->nGetType(), BRACE_WALL_PLATE_STRAP);
    EXPECT_EQ(Brace(0)->m_pWall, w);
    EXPECT_EQ(Brace(0)->nGetViewMask(), 2);
    // The first two outline points of layer 0 lie across the plate from one another. Their
    // distance is the length a strap needs to reach from face to face.
    CGPoint p[4];
    w->vGetOutline(CRWall::OUTLINE_LAYER, p, 0);
    EXPECT_NEAR(Brace(0)->dGetLength(), p[0].dDist(p[1]), 1e-6) << "across the plate";
    EXPECT_FALSE(Brace(0)->bIsManual());
}

TEST_F(WallPlateStrapTest, AWallWithATrussAlongItGetsNoPlateStraps)
{
    CRWall* w = pAddWall(0, 0, 1000, 0);
    w->vSetPlateStrapSet(true);
    w->vSetPlateStraps(2);
    CRTruss truss;
    // The truss is parallel to the wall, 400 away from it and just as long, which is enough to
    // count as running along it.
    truss.m_Pnt[0] = CGPoint(0, 400, 0);
    truss.m_Pnt[1] = CGPoint(1000, 400, 0);
    CObArray aTrusses, aUnbraced;
    aTrusses.Add(&truss);
    CRWallPlateStrap generator(&m_doc, CObArray());
    generator.vGenerate(aTrusses, aUnbraced);
    EXPECT_EQ(m_doc.pGetBraceAr()->GetSize(), 0);

    // A generator limited to other walls leaves this one alone as well.
    CRWall* pOther = pAddWall(0, 5000, 1000, 5000);
    // Both walls now ask for two straps. The list passed to the generator is then the one thing
    // that can keep the first wall out.
    for (INT_PTR i = 0; i < m_doc.pGetWallAr()->GetSize(); ++i)
    {
        static_cast<CRWall*>(m_doc.pGetWallAr()->GetAt(i))->vSetPlateStrapSet(true);
        static_cast<CRWall*>(m_doc.pGetWallAr()->GetAt(i))->vSetPlateStraps(2);
    }
    CObArray aOnly;
    aOnly.Add(pOther);
    // The truss has to go, because it would keep the first wall bare on its own and the
    // restriction to aOnly would not be tested.
    aTrusses.RemoveAll();
    CRWallPlateStrap limited(&m_doc, aOnly);
    limited.vGenerate(aTrusses, aUnbraced);
    ASSERT_EQ(m_doc.pGetBraceAr()->GetSize(), 2);
    EXPECT_EQ(Brace(0)->m_pWall, pOther);
}
} // namespace

// Two storeys: a truss of the floor above running along a wall of the floor
// below in plan takes none of its plate straps while storeys are kept apart
// (setting 164 at 0).
TEST_F(WallPlateStrapTest, OnlyATrussOfTheWallsStoreyAlongItTakesItsPlateStraps)
{
    CRWall* w = pAddWall(0, 0, 1000, 0);
    w->vSetPlateStrapSet(true);
    w->vSetPlateStraps(2);
    w->vSetLayer(0);
    CRTruss truss;
    truss.m_Pnt[0] = CGPoint(0, 400, 0);
    truss.m_Pnt[1] = CGPoint(1000, 400, 0);
    CObArray aTrusses, aUnbraced;
    aTrusses.Add(&truss);
    // The truss lies along the wall in all cases, so the result turns on its layer and setting 164
    // alone. The last case shows that keeping storeys apart does not free a wall from a truss of
    // its own storey.
    const struct
    {
        const char* pszName;
        int nTrussLayer;
        int nStoreysTogether;
        INT_PTR nStraps;
    } aCases[] = {
        {"the floor above's truss, storeys apart", 1, 0, 2},
        {"the floor above's truss, storeys together", 1, 1, 0},
        {"a truss of the wall's storey, storeys apart", 0, 0, 0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        truss.vSetLayer(c.nTrussLayer);
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        CRWallPlateStrap generator(&m_doc, CObArray());
        generator.vGenerate(aTrusses, aUnbraced);
        EXPECT_EQ(m_doc.pGetBraceAr()->GetSize(), c.nStraps);
        // The generator adds to what the array holds, so it is emptied after each case and the
        // next count starts from zero. The check above is an EXPECT and not an ASSERT, so this
        // clean-up also runs after a mismatch.
        for (INT_PTR i = 0; i < m_doc.pGetBraceAr()->GetSize(); ++i)
            delete m_doc.pGetBraceAr()->GetAt(i);
        m_doc.pGetBraceAr()->RemoveAll();
    }
}

// Two storeys: a strap of a truss (layer 0) beside its wall ends its noggin
// at the next truss beyond within a truss spacing. A truss of the floor below
// (layer 1) lies nearer in plan than the next truss of the strap's storey; it
// ends the noggin only while storeys work together (setting 164 at 1).
TEST_F(WallPlateStrapTest, AStrapsNogginEndsAtTheNextTrussOfItsStorey)
{
    CRTruss own, next, below;
    own.m_Pnt[0] = CGPoint(0, 500, 0);
    own.m_Pnt[1] = CGPoint(5000, 500, 0);
    below.m_Pnt[0] = CGPoint(0, 1800, 0);
    below.m_Pnt[1] = CGPoint(5000, 1800, 0);
    below.vSetLayer(1);
    next.m_Pnt[0] = CGPoint(0, 2000, 0);
    next.m_Pnt[1] = CGPoint(5000, 2000, 0);
    // The document borrows the addresses of these locals. The order in the array is not the order
    // of the layers, and the nearer truss comes before the one that should be found with storeys
    // apart.
    for (CRTruss* p : {&own, &below, &next})
        m_doc.pGetTrussAr()->Add(p);
    m_doc.pGetCommon()->vSetReal(9, 600.0);
    CWallStrapHelper helper;
    helper.pTruss = &own;
    helper.lnWallSide = CGLine(CGPoint(0, -100, 0), CGPoint(5000, -100, 0));
    helper.lnReference = own.GetLine(helper.lnReference);
    helper.lnWallOther = CGLine(CGPoint(0, -200, 0), CGPoint(5000, -200, 0));
    const struct
    {
        const char* pszName;
        int nStoreysTogether;
        double dNogginEnd;
    } aCases[] = {
        {"storeys apart", 0, 2000.0},
        {"storeys together", 1, 1800.0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        CRBraceRun aList;
        CRNogginTable noggins;
        ASSERT_EQ(helper.nPlaceAlongLine(CGLine(CGPoint(0, 0, 0), CGPoint(5000, 0, 0)), 1, 2, aList, noggins), 1);
        // The strap stops at y 1500. From there the trusses at 1800 and 2000 are 300 and 500 away,
        // both less than the 600 put in setting 9, so either could end the noggin and the storey
        // decides between them.
        ASSERT_NEAR(aList[0].ptEnd.y, 1500.0, 1e-6) << "the strap ends short of both trusses";
        CRBracePair noggin;
        // The noggin of the first strap is stored under key 0. It spans from the other side of the
        // wall at -200 to the truss found, so it is longer than the strap at both ends.
        ASSERT_TRUE(noggins.Lookup(0, noggin));
        EXPECT_NEAR(noggin.ptEnd.y, c.dNogginEnd, 1e-6);
        EXPECT_NEAR(noggin.ptStart.y, -200.0, 1e-6) << "from the wall's other side";
    }
    // The trusses are locals, so the document has to forget them before they are destroyed.
    m_doc.pGetTrussAr()->RemoveAll();
}

namespace
{
// A wall whose storey cannot be read while the generator runs.
class CStoreyFailingWall : public CRWall
{
public:
    // Off by default, so the wall can be set up and taken down like any other; the test turns it
    // on just around the call to the generator.
    bool m_bFail = false;
    int nGetLayer() override
    {
        if (m_bFail)
            throw std::runtime_error("storey unreadable");
        return CRWall::nGetLayer();
    }
};
} // namespace

TEST_F(WallPlateStrapTest, AWallWhosePlacingFailsGetsNoStrapsAndTheNextWallStillDoes)
{
    auto* pFailing = new CStoreyFailingWall;
    pAddWall(0, 0, 1000, 0, nullptr, pFailing);
    CRWall* pSound = pAddWall(0, 5000, 1000, 5000);
    // The cast gives both entries the same type, which the braced list needs for its element type
    // to be deduced.
    for (CRWall* w : {static_cast<CRWall*>(pFailing), pSound})
    {
        w->vSetPlateStrapSet(true);
        w->vSetPlateStraps(2);
    }
    // Far from both walls: only there so each wall's storey is asked.
    CRTruss truss;
    truss.m_Pnt[0] = CGPoint(0, 20000, 0);
    truss.m_Pnt[1] = CGPoint(1000, 20000, 0);
    CObArray aTrusses, aUnbraced;
    aTrusses.Add(&truss);
    // With storeys kept apart the wall's layer has to be compared with that of the truss, and this
    // is the call that throws.
    m_doc.vSetCommonInt(164, 0);
    CRWallPlateStrap generator(&m_doc, CObArray());
    pFailing->m_bFail = true;
    // The failure has to stay inside the generator and end with the wall that caused it. Exactly
    // two braces, both on the other wall, show that nothing half finished was left behind and that
    // the loop went on. The failing wall was added first, so the sound one comes after it.
    EXPECT_NO_THROW(generator.vGenerate(aTrusses, aUnbraced));
    pFailing->m_bFail = false;
    ASSERT_EQ(m_doc.pGetBraceAr()->GetSize(), 2);
    for (INT_PTR i = 0; i < 2; ++i)
        EXPECT_EQ(Brace(i)->m_pWall, pSound);
}

namespace
{
// Adds trusses with just enough design for gable straps: chords with outlines, a width and a type.
// m_trusses owns them and m_group is the borrowed list handed to the generator, so a truss can
// leave the group without being destroyed.
class GableStrapTest : public WallPlateStrapTest
{
protected:
    // A designed truss along x at y: a bottom chord 0..100 high and a flat
    // top chord at 1000, each outline running from one end to the other.
    CRTruss* pAddTruss(double y, short nFamily = 0)
    {
        auto& p = m_trusses.emplace_back(std::make_unique<CRTruss>());
        // The plan position lies in m_Pnt alone. The chord outlines below are drawn in the truss's
        // own plane, with x along it and y at 0, whatever y the truss is placed at.
        p->m_Pnt[0] = CGPoint(0, y, 0);
        p->m_Pnt[1] = CGPoint(6000, y, 0);
        p->m_dWidth = 45.0;
        p->m_Type = CRTrussType(nFamily, 0);
        // Kind 4 is the bottom chord at 0 and kind 1 the top chord at 1000. These are the two
        // levels that the gable straps are counted on.
        for (auto [nKind, z0] : {std::pair{4, 0.0}, {1, 1000.0}})
        {
            auto* pChord = new CRChord;
            pChord->m_nMemberKind = nKind;
            for (const CGPoint& v :
                 {CGPoint(0, 0, z0), CGPoint(0, 0, z0 + 100), CGPoint(6000, 0, z0 + 100), CGPoint(6000, 0, z0)})
                pChord->m_SiteCutOutline.m_aPnts.Add(v);
            p->m_aChords.Add(pChord);
        }
        m_group.Add(p.get());
        return p.get();
    }
    // Returns the number of braces generated, with noggins counted like straps, and empties the
    // array so that it can be called again after changing a truss or the group.
    INT_PTR Generate()
    {
        CObArray aUnbraced;
        CRGableRestraintStrap generator(&m_doc);
        generator.vGenerate(m_group, aUnbraced);
        const INT_PTR n = m_doc.pGetBraceAr()->GetSize();
        for (INT_PTR i = 0; i < n; ++i)
            delete m_doc.pGetBraceAr()->GetAt(i);
        m_doc.pGetBraceAr()->RemoveAll();
        return n;
    }
    // Pointers to the trusses are held in m_group and by the tests. Owning them through unique_ptr
    // keeps their addresses fixed when the vector grows.
    std::vector<std::unique_ptr<CRTruss>> m_trusses;
    CObArray m_group;
};

TEST_F(GableStrapTest, TrussesOnBothSidesShareTheWallsQuantityUnlessOneIsALadder)
{
    m_doc.pGetCommon()->vSetReal(78, 2000.0);
    m_doc.pGetCommon()->vSetReal(9, 600.0);
    CRWall* w = pAddWall(0, 0, 6000, 0);
    // The quantity is set per level and both levels are switched on. With two straps on either
    // level and a noggin for each strap, a single truss gives 2 * 2 * 2 = 8 braces.
    for (int nKind : {1, 2})
    {
        w->vSetGableStrapSet(nKind, true);
        w->vSetGableStraps(nKind, 2);
    }
    pAddTruss(300);
    EXPECT_EQ(Generate(), 8) << "two straps per level, each with its noggin";
    pAddTruss(-300);
    EXPECT_EQ(Generate(), 4) << "halved between the two trusses";
    // The truss at -300 is turned into family 6 where it stands. The group is unchanged, so the
    // rise back to 8 comes from the type alone.
    m_trusses.back()->m_Type = CRTrussType(6, 0);
    EXPECT_EQ(Generate(), 8) << "the gable ladder takes no share";
    // Takes the ordinary truss out of the group and leaves the ladder; m_trusses still owns both.
    m_group.RemoveAt(0);
    EXPECT_EQ(Generate(), 0) << "a ladder alone carries no gable straps";
}

// The ground floor's gable wall stands straight below the upstairs one:
// the trusses of either storey are strapped to their own wall as if the
// other were not there, two straps per level each with its noggin.
TEST_F(GableStrapTest, EachStoreysTrussesAreStrappedToTheGableWallOfTheirStorey)
{
    m_doc.pGetCommon()->vSetReal(78, 2000.0);
    m_doc.pGetCommon()->vSetReal(9, 600.0);
    m_doc.pGetCommon()->vSetInt(164, 0);
    // Both walls have the same plan position and the same straps, so nothing but the layer tells
    // them apart. The 8 expected below is what a single wall gives on its own.
    for (int nLayer : {1, 2})
    {
        CRWall* w = pAddWall(0, 0, 6000, 0);
        w->vSetLayer(nLayer);
        for (int nKind : {1, 2})
        {
            w->vSetGableStrapSet(nKind, true);
            w->vSetGableStraps(nKind, 2);
        }
    }
    CRTruss* pTruss = pAddTruss(300);
    for (int nLayer : {1, 2})
    {
        pTruss->vSetLayer(nLayer);
        EXPECT_EQ(Generate(), 8) << "trusses on storey " << nLayer;
    }
}

TEST_F(GableStrapTest, ASpandrelPlacesItsOwnStrapNogginsAlongItsTopChord)
{
    m_doc.pGetCommon()->vSetReal(9, 600.0);
    CRWall* w = pAddWall(0, 0, 6000, 0);
    CRTruss* pSpandrel = pAddTruss(300, 7);
    // Without a wall the call reports false. The exact counts below then belong to the second call
    // alone.
    EXPECT_FALSE(bPlaceTrussStrapNoggins(2000.0, nullptr, pSpandrel));
    ASSERT_TRUE(bPlaceTrussStrapNoggins(2000.0, w, pSpandrel));
    EXPECT_EQ(pSpandrel->m_aBracePnts.GetSize(), 2) << "6000 of top chord at 2000";
    ASSERT_EQ(m_doc.pGetBraceAr()->GetSize(), 2);
    for (INT_PTR i = 0; i < 2; ++i)
    {
        EXPECT_EQ(Brace(i)->nGetType(), BRACE_STRAP_NOGGIN);
        EXPECT_EQ(Brace(i)->nGetViewMask(), 1);
        EXPECT_FALSE(Brace(i)->bIsManual());
    }
}
} // namespace

// A spandrel panel that places its own strap noggins keeps the gable
// straps whose ends come near it away, each with its noggin; one without
// its straps, or further off, does not.
TEST_F(GableStrapTest, GableStrapsBesideASpandrelWithRestraintStrapsAreLeftOutWithTheirNoggins)
{
    m_doc.pGetCommon()->vSetReal(78, 2000.0);
    m_doc.pGetCommon()->vSetReal(9, 600.0);
    CRWall* w = pAddWall(0, 0, 6000, 0);
    for (int nKind : {1, 2})
    {
        w->vSetGableStrapSet(nKind, true);
        w->vSetGableStraps(nKind, 2);
    }
    pAddTruss(300);
    // Where the straps go when nothing is in their way.
    std::vector<CGLine> aStraps;
    {
        CObArray aUnbraced;
        CRGableRestraintStrap generator(&m_doc);
        generator.vGenerate(m_group, aUnbraced);
        // Noggins are left out here, so the expected four are two straps on each of the two
        // levels.
        for (INT_PTR i = 0; i < m_doc.pGetBraceAr()->GetSize(); ++i)
            if (Brace(i)->nGetType() != BRACE_STRAP_NOGGIN)
                { CGPoint a, b; Brace(i)->vGetEndPnts(a, b); aStraps.push_back(CGLine(a, b)); }
        for (INT_PTR i = 0; i < m_doc.pGetBraceAr()->GetSize(); ++i)
            delete m_doc.pGetBraceAr()->GetAt(i);
        m_doc.pGetBraceAr()->RemoveAll();
    }
    ASSERT_EQ(aStraps.size(), 4u);
    // The straps run across the truss at x 2000 and 4000 on both levels,
    // out to y 1822.5; a spandrel 45 thick keeps clear what comes within 90.
    struct Case
    {
        const char* pszName;
        short nFamily;
        bool bStraps;
        double y;
        int nStraps, nNoggins;  // left, and the x of the straps left
        double xLeft;
        int nLayer = 0, nStoreysTogether = 0;  // the floor below is layer 1
    };
    // The spandrel covers x 1500 to 2500, so it can meet the straps at 2000 but not those at 4000.
    // At y 1850 it is within the 90 and removes one strap per level, leaving two; at 2000 it is
    // too far off. The remaining cases keep the near position and change one condition at a time:
    // the straps, the family, or the storey. An xLeft of 0 means the position is not checked.
    const Case cases[] = {
        {"a spandrel with straps 27.5 beyond the strap ends", 7, true, 1850.0, 2, 2, 4000.0},
        {"the same 177.5 beyond", 7, true, 2000.0, 4, 4, 0.0},
        {"a spandrel without straps", 7, false, 1850.0, 4, 4, 0.0},
        {"another truss with stations", 0, true, 1850.0, 4, 4, 0.0},
        {"the floor below's spandrel, storeys apart", 7, true, 1850.0, 4, 4, 0.0, 1, 0},
        {"the floor below's spandrel, storeys together", 7, true, 1850.0, 2, 2, 4000.0, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        CRTruss spandrel;
        spandrel.vSetLayer(c.nLayer);
        spandrel.m_Pnt[0] = CGPoint(1500, c.y, 0);
        spandrel.m_Pnt[1] = CGPoint(2500, c.y, 0);
        spandrel.m_dWidth = 45.0;
        spandrel.m_Type = CRTrussType(c.nFamily, 0);
        // A blocking station is what marks the spandrel as having its own straps. The same panel
        // without one leaves all four gable straps in place.
        if (c.bStraps)
            spandrel.m_aBlockingStations.Add(500.0);
        // The spandrel goes into the document and not into m_group: it is to be found as a
        // neighbour, not strapped itself. It lives for one round of the loop, so it is removed
        // again below.
        m_doc.pGetTrussAr()->Add(&spandrel);
        CObArray aUnbraced;
        CRGableRestraintStrap generator(&m_doc);
        generator.vGenerate(m_group, aUnbraced);
        int nStraps = 0, nNoggins = 0;
        for (INT_PTR i = 0; i < m_doc.pGetBraceAr()->GetSize(); ++i)
        {
            CGPoint a, b;
            Brace(i)->vGetEndPnts(a, b);
            if (Brace(i)->nGetType() == BRACE_STRAP_NOGGIN)
                ++nNoggins;
            else
            {
                ++nStraps;
                // The straps run along y, so the x of one end is enough to tell which of them was
                // left.
                if (c.xLeft != 0.0)
                    EXPECT_EQ(a.x, c.xLeft);
            }
            delete m_doc.pGetBraceAr()->GetAt(i);
        }
        m_doc.pGetBraceAr()->RemoveAll();
        m_doc.pGetTrussAr()->RemoveAll();
        EXPECT_EQ(nStraps, c.nStraps);
        EXPECT_EQ(nNoggins, c.nNoggins);
    }
}
