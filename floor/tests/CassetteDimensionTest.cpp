// The automatic dimension lines of cassettes: which lines the switches and
// panels ask for, where they lie, what they measure between, the decking
// joints, the drawing extents and the command over a project.
#include "runtime/tests/RuntimeTestSupport.h"

#include "commands/tests/CommandTestSupport.h"

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "core/tests/DocArchiveSupport.h"
#include "drawing/RIDPolygon.h"
#include "drawing/RMLine.h"
#include "drawing/RMPoint.h"
#include "floor/CassetteDimensions.h"
#include "floor/RCassette.h"
#include "floor/RDeckingBoundary.h"
#include "floor/RDeckingComponent.h"
#include "floor/RIDCassette.h"
#include "platform/brelutils/CassetteSheetSettings.h"
#include "project/AppFlags.h"
#include "truss/Truss.h"
#include "trussdata/TrussType.h"
#include "views/CassettePaperSpace.h"
#include "views/CassettePaperSpaceSettings.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Dimension lines are made from small cassettes with known sizes, then checked by number, order,
// type, measure points and alignment point. Most tests use one fixture, which forces its own
// document, builds a cassette in it, sets the four global switches and collects the lines in a
// list it deletes at the end. The panel tests pass a paper space, whose own settings then decide.
// The command is run over a whole project, and once more in a real plan window, where layers
// decide which cassettes count.
enum { FLAG_CENTRE = 15, FLAG_SIDES = 16, FLAG_SIZE = 17, FLAG_DIAGONAL = 18 };

class CassetteDimensionTest : public RuntimeDrivesTest
{
protected:
    // The document is forced before a test runs because the command is called with a null first
    // argument, yet its results are looked for in m_doc. Setting 51 is the base of the expected
    // distances: 600 gives 600 for sides, 450 for content and 300 for centre lines.
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        m_doc = std::make_unique<CKapDoc>();
        vSetForcedDoc(m_doc.get());
        m_doc->vSetCommonReal(51, 600.0);
        vFlags({});
    }
    void TearDown() override
    {
        // A line has one owner: m_lines holds those a test collected, the document's list those
        // the command added. A line held in both would be deleted twice.
        for (CRMLine* p : m_lines)
            delete p;
        CKapDoc::vDeleteAll(*m_doc->pGetMLineAr());
        CKapDoc::vDeleteAll(*m_doc->pGetCassetteAr());
        CKapDoc::vDeleteAll(*m_doc->pGetDeckingBoundaryAr());
        CKapDoc::vDeleteAll(*m_doc->pGetTrussAr());
        vFlags({});
        // The forced pointer is the raw one from m_doc.get(), so it is withdrawn before the
        // document is destroyed and cannot dangle.
        vSetForcedDoc(nullptr);
        m_doc.reset();
        RuntimeDrivesTest::TearDown();
    }
    // Sets all four switches on each call, those listed to on and the rest to off. Calls therefore
    // do not add up: FLAG_SIDES alone after all four leaves just the sides on. The switches live
    // in a process-wide object, which is why SetUp and TearDown both clear them.
    void vFlags(std::initializer_list<int> aOn)
    {
        for (int n : {FLAG_CENTRE, FLAG_SIDES, FLAG_SIZE, FLAG_DIAGONAL})
            CRAppFlags::pInstance()->vSet(n, std::find(aOn.begin(), aOn.end(), n) != aOn.end());
    }
    // The cassette and its joists are put in the document's lists, so the caller only borrows the
    // returned pointer. The outline corners are taken in the order given, and that order decides
    // which side is side 1.
    CRCassette* pCassette(std::initializer_list<CGPoint> aOutline, bool bJoists)
    {
        CGPointArray a;
        for (const CGPoint& p : aOutline)
            a.Add(p);
        CObArray aMembers;
        // Three joists run the full 1800 at x 500, 1500 and 2500. With a width of 45 each reaches
        // 22.5 to either side, so the outer faces lie at 477.5 and 2522.5.
        if (bJoists)
            for (double x : {500.0, 1500.0, 2500.0})
            {
                auto* p = new CRTruss(m_doc.get(), nGetFlatTypeIndex(8, 0));
                p->m_Type = CRTrussType(8, 0);
                p->vSetPnt(0, CGPoint(x, 0));
                p->vSetPnt(1, CGPoint(x, 1800));
                p->m_dWidth = 45.0;
                m_doc->pGetTrussAr()->Add(p);
                aMembers.Add(p);
            }
        auto* pCassette = new CRCassette(a, aMembers, CObArray());
        m_doc->pGetCassetteAr()->Add(pCassette);
        return pCassette;
    }
    CRCassette* pRectangle(bool bJoists)
    {
        return pCassette({CGPoint(0, 0), CGPoint(3000, 0), CGPoint(3000, 1800), CGPoint(0, 1800)}, bJoists);
    }
    // The lines made, owned by the test.
    const std::vector<CRMLine*>& Lines(CRCassette* p, int nKind = 0, CCassettePaperSpace* pSpace = nullptr)
    {
        // The result is the whole of m_lines, not just the lines of this call. A second call
        // appends, so a test that indexes from 0 again must clear the list first, and a reference
        // kept from an earlier call changes with it.
        CObArray a;
        p->vAddDimensions(a, nKind, GUID{}, pSpace);
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
            m_lines.push_back(static_cast<CRMLine*>(a[i]));
        return m_lines;
    }
    // Keeps the order of the line's measure points, since tests compare the first and the last
    // point by index.
    static std::vector<CGPoint> Points(CRMLine* p)
    {
        std::vector<CGPoint> a;
        for (INT_PTR i = 0; i < p->m_MPointAr.GetSize(); ++i)
        {
            CGPoint q;
            static_cast<CRMPoint*>(p->m_MPointAr[i])->vGetPnt(q);
            a.push_back(q);
        }
        return a;
    }

    std::unique_ptr<CKapDoc> m_doc;
    std::vector<CRMLine*> m_lines;
};

TEST_F(CassetteDimensionTest, EverySwitchOnGivesSidesCentreLinesDiagonalAndContentSize)
{
    vFlags({FLAG_CENTRE, FLAG_SIDES, FLAG_SIZE, FLAG_DIAGONAL});
    const std::vector<CRMLine*>& a = Lines(pRectangle(true));
    ASSERT_EQ(a.size(), 7u);
    const struct
    {
        const char* pszName;
        size_t nPoints;
        // Side lines are expected to keep the type of a default-constructed CRMLine, so the table
        // reads it from one. The other five are grouped chains.
        short nType;
        double x, y;
    } aExpected[] = {
        // Away from the label point in the middle, at the distance of setting 51.
        {"side 1", 2, CRMLine().m_nType, 1500, -600},
        {"side 2", 2, CRMLine().m_nType, 3600, 900},
        {"centre lines along side 1", 6, MLINE_CHAIN_GROUPED, 1500, -300},
        {"centre lines along side 2", 6, MLINE_CHAIN_GROUPED, 3300, 900},
        {"diagonal", 2, MLINE_CHAIN_GROUPED, 0, 0},
        {"content along side 1", 2, MLINE_CHAIN_GROUPED, 1500, -450},
        {"content along side 2", 2, MLINE_CHAIN_GROUPED, 3450, 900},
    };
    for (size_t i = 0; i < a.size(); ++i)
    {
        SCOPED_TRACE(aExpected[i].pszName);
        EXPECT_EQ(Points(a[i]).size(), aExpected[i].nPoints);
        EXPECT_EQ(a[i]->m_nType, aExpected[i].nType);
        // Index 4 is the diagonal. Its 0, 0 in the table is only a filler, as no alignment point
        // is checked for it.
        if (i != 4)
        {
            EXPECT_NEAR(a[i]->m_PntAlignAbs.x, aExpected[i].x, 1e-6);
            EXPECT_NEAR(a[i]->m_PntAlignAbs.y, aExpected[i].y, 1e-6);
        }
    }
    // The side lines measure the outline corners; the content lines the
    // joists' outer faces.
    EXPECT_NEAR(Points(a[0])[0].x, 0.0, 1e-6);
    EXPECT_NEAR(Points(a[0])[1].x, 3000.0, 1e-6);
    EXPECT_NEAR(Points(a[5])[0].x, 477.5, 1e-6);
    EXPECT_NEAR(Points(a[5])[1].x, 2522.5, 1e-6);
    // The square root of 3000² + 1800² is about 3498.57, the full outline and not the distance
    // between the joists' faces.
    EXPECT_NEAR(Points(a[4])[0].dDist(Points(a[4])[1]), std::hypot(3000.0, 1800.0), 1e-6)
        << "corner to corner";
}

TEST_F(CassetteDimensionTest, AnEmptyCassetteGetsNoCentreLinesAndNoContentSize)
{
    vFlags({FLAG_CENTRE, FLAG_SIDES, FLAG_SIZE, FLAG_DIAGONAL});
    const std::vector<CRMLine*>& a = Lines(pRectangle(false));
    // The sides, and the diagonal across the outline's own corners.
    ASSERT_EQ(a.size(), 3u);
    // Without joists the two centre lines and two content lines drop out, 7 - 4 = 3, and the
    // diagonal moves up from index 4 to index 2.
    EXPECT_EQ(Points(a[0]).size(), 2u);
    EXPECT_EQ(Points(a[1]).size(), 2u);
    EXPECT_TRUE(Points(a[2])[0].bNear2D(CGPoint(0, 0)) && Points(a[2])[1].bNear2D(CGPoint(3000, 1800)));
}

TEST_F(CassetteDimensionTest, AnIrregularCassetteIsMeasuredOnItsBoundingLeftAndBottom)
{
    vFlags({FLAG_SIDES});
    // Five corners, with the upper right one cut off by a slope. Neither the slope nor the
    // shortened right side may be measured.
    const std::vector<CRMLine*>& a = Lines(pCassette(
        {CGPoint(0, 0), CGPoint(3000, 0), CGPoint(3000, 1000), CGPoint(1500, 1800), CGPoint(0, 1800)}, false));
    ASSERT_EQ(a.size(), 2u);
    const std::vector<CGPoint> left = Points(a[0]), bottom = Points(a[1]);
    // The left side comes first and runs downwards, then the bottom runs to the right, so the two
    // lines meet at (0, 0). The order of the points matters as well as their positions.
    EXPECT_TRUE(left[0].bNear2D(CGPoint(0, 1800)) && left[1].bNear2D(CGPoint(0, 0)));
    EXPECT_TRUE(bottom[0].bNear2D(CGPoint(0, 0)) && bottom[1].bNear2D(CGPoint(3000, 0)));
    EXPECT_DOUBLE_EQ(a[0]->m_PntAlignAbs.z, 0.0);
}

TEST_F(CassetteDimensionTest, PanelsChooseTheirOwnLinesAndDistances)
{
    // The application's switches do not reach a panel.
    vFlags({FLAG_CENTRE, FLAG_SIDES, FLAG_SIZE, FLAG_DIAGONAL});
    CRCassette* p = pRectangle(true);
    // The test takes element 0 next, so it relies on a newly built cassette having at least one
    // paper space.
    ASSERT_FALSE(p->m_arPaperSpaces.empty());
    CCassettePaperSpace* pSpace = p->m_arPaperSpaces[0];
    CCassettePaperSpaceSettings& settings = pSpace->GetSettings();
    // Each panel kind is given one switch of its own. Kind 1 must then give the sides without the
    // centre lines, and kind 2 the centre lines without the sides, although both settings are on
    // at the same time.
    settings.m_DeckingView.m_bDeckingSizeDims = true;
    settings.m_CassetteView.m_bCentreLineDims = true;

    // A copy: the cases below start the test's own list afresh.
    const std::vector<CRMLine*> aDecking = Lines(p, 1, pSpace);
    // Cleared without deleting, because aDecking now owns these lines and they are deleted at the
    // end of the test.
    m_lines.clear();
    ASSERT_EQ(aDecking.size(), 2u) << "sides only";
    EXPECT_NEAR(aDecking[0]->m_PntAlignAbs.y, -200.0, 1e-6) << "a third of the distance";

    // Only the second centre line follows the two settings; the first stays a grouped chain in all
    // three cases.
    const struct
    {
        bool bGrouping, bProgressive;
        short nSecondType;
    } aCases[] = {{true, false, MLINE_CHAIN_GROUPED}, {false, false, MLINE_CHAIN}, {false, true, MLINE_PROGRESSIVE}};
    for (const auto& c : aCases)
    {
        settings.m_CassetteView.m_bCentreLineGrouping = c.bGrouping;
        settings.m_CassetteView.m_bCentreLineProgressive = c.bProgressive;
        // Drops the pointers of the round before, whose lines are already deleted. Without this
        // Lines would hand them back in front of the new ones.
        m_lines.clear();
        const std::vector<CRMLine*>& a = Lines(p, 2, pSpace);
        ASSERT_EQ(a.size(), 2u) << "centre lines, no sides";
        EXPECT_EQ(a[0]->m_nType, MLINE_CHAIN_GROUPED);
        EXPECT_EQ(a[1]->m_nType, c.nSecondType);
        // 600 halved is 300, and centre lines take half of that, 150, measured below the side at y
        // 0.
        EXPECT_NEAR(a[0]->m_PntAlignAbs.y, -150.0, 1e-6) << "half of the halved distance";
        for (CRMLine* pLine : a)
            delete pLine;
    }
    // The last round's lines are deleted but still listed, and TearDown would delete them again.
    m_lines.clear();
    for (CRMLine* pLine : aDecking)
        delete pLine;
}

TEST_F(CassetteDimensionTest, DeckingJointsShareOneMeasurePointPerCorner)
{
    CRCassette* p = pRectangle(false);
    auto* pArea = new CRDeckingBoundary;
    m_doc->pGetDeckingBoundaryAr()->Add(pArea);
    // The sheets cover x 500 to 1000 and 1000 to 1500, both from y 500 to 900. They touch at x
    // 1000, so of their eight corners (1000, 500) and (1000, 900) occur twice and six different
    // ones remain.
    for (double x : {500.0, 1000.0})
    {
        auto* pSheet = new CRDeckingComponent;
        for (const CGPoint& q : {CGPoint(x, 500), CGPoint(x + 500, 500), CGPoint(x + 500, 900), CGPoint(x, 900)})
            pSheet->m_aPnts.Add(q);
        pArea->m_arComponents.Add(pSheet);
        // A sheet is entered both in its area and in the document before the joints are asked for.
        m_doc->vAddDeckingComponent(pSheet);
    }
    CObArray aOut;
    p->vAddDeckingJointDimensions(aOut);
    EXPECT_EQ(aOut.GetSize(), 0) << "only with the decking-size switch";

    // FLAG_SIDES is the switch that lets the joints through. The first call left aOut empty, so
    // the count below is that of the second call alone.
    vFlags({FLAG_SIDES});
    p->vAddDeckingJointDimensions(aOut);
    ASSERT_EQ(aOut.GetSize(), 2);
    for (INT_PTR i = 0; i < 2; ++i)
    {
        auto* pLine = static_cast<CRMLine*>(aOut[i]);
        // Handed to m_lines so that TearDown deletes it; the document's line list does not get it.
        m_lines.push_back(pLine);
        EXPECT_EQ(Points(pLine).size(), 8u) << "six sheet corners and the side's two ends";
        EXPECT_EQ(pLine->m_nType, MLINE_CHAIN_GROUPED);
    }
}

TEST_F(CassetteDimensionTest, TheExtentsOfAnEmptyCassetteAreItsOutlineAndAMargin)
{
    // The outline 0 to 3000 by 0 to 1800 grows by 150 on each side. Y runs upwards, so top, 1950,
    // is the larger value.
    CGRect rc;
    pRectangle(false)->GetDrawingExtents(rc);
    EXPECT_DOUBLE_EQ(rc.left, -150.0);
    EXPECT_DOUBLE_EQ(rc.right, 3150.0);
    EXPECT_DOUBLE_EQ(rc.top, 1950.0);
    EXPECT_DOUBLE_EQ(rc.bottom, -150.0);
}

TEST_F(CassetteDimensionTest, TheCommandTakesTheSelectedCassettesElseTheVisibleOnes)
{
    vFlags({FLAG_SIDES});
    CRCassette* pFirst = pRectangle(true);
    pRectangle(false);
    // A selected joist is not a cassette, even though it belongs to one, so the command must still
    // fall back to the visible cassettes. Each of the two gives two side lines, 4 in all.
    m_doc->pGetSelection()->Add(m_doc->pGetTrussAr()->GetAt(0));
    CObArray aLines;
    EXPECT_EQ(vDimensionCassettes(nullptr, aLines, true), 4) << "no cassette selected: all visible ones";
    EXPECT_EQ(m_doc->pGetMLineAr()->GetSize(), 4);
    EXPECT_EQ(m_doc->pGetSelection()->GetSize(), 0);

    m_doc->pGetSelection()->Add(pFirst);
    // With false as the last argument the lines are only handed back, so the document still has
    // its 4 and the caller must delete these two.
    EXPECT_EQ(vDimensionCassettes(nullptr, aLines, false), 2);
    EXPECT_EQ(m_doc->pGetMLineAr()->GetSize(), 4) << "not added";
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
        delete aLines[i];
}

TEST_F(CassetteDimensionTest, MeasurePointsOnPolygonsAndCassettesAreStored)
{
    CRPolygon polygon;
    for (const CGPoint& q : {CGPoint(0, 0), CGPoint(100, 0), CGPoint(100, 50)})
        polygon.m_aPnts.Add(q);
    CRCassette* pStored = pRectangle(false);
    // Each reference is made inside the loop, under its own trace. The functions capture polygon
    // and pStored by reference, so both must outlive the table.
    const struct
    {
        const char* pszName;
        std::function<CRID*()> make;
        CGPoint pt;
    } aCases[] = {
        {"polygon vertex", [&] { return polygon.pGetID(CGPoint(100, 50)); }, CGPoint(100, 50)},
        {"cassette corner", [&] { return pStored->pGetID(CGPoint(3000, 1800)); }, CGPoint(3000, 1800)},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRID* pRef = c.make();
        ASSERT_NE(pRef, nullptr);
        CRMPointEnd point(pRef);
        // Writing and reading are given the same number, 589, and the same document, so the bytes
        // are read the way they were written.
        std::vector<BYTE> aBytes = aStoreInDoc(*m_doc, 589, [&](CArchive& ar) { point.Serialize(ar); });
        CRMPointEnd read;
        ASSERT_TRUE(bLoadFromDoc(*m_doc, 589, aBytes, [&](CArchive& ar) { read.Serialize(ar); }));
        CRID* pRead = read.pGetRef(0);
        ASSERT_NE(pRead, nullptr) << "the reference kind is known when reading";
        CGPoint q;
        pRead->GetPnt(q);
        EXPECT_TRUE(q.bNear2D(c.pt));
        // The reference read back has an object of its own. It cannot be polygon, which lives on
        // the stack, so the test deletes it here.
        delete pRead->pGetObject();
    }
    EXPECT_EQ(polygon.pGetID(CGPoint(50, 50)), nullptr) << "no vertex there";
}
// With nothing selected the command dimensions the cassettes the active
// window shows: on a shown layer, or with "all layers" on any layer but a
// hidden background one.
class CassetteDimensionLayers : public CommandViewTest
{
};

TEST_F(CassetteDimensionLayers, WithNothingSelectedTheCassettesTheWindowShowsAreDimensioned)
{
    CChildFrame* pFrame = nullptr;
    // The helper fills pFrame, which is used without a check below, so a fatal failure in it must
    // end the test.
    ASSERT_NO_FATAL_FAILURE(vOpenActiveFramedPlan(m_pMain, m_pDoc, pFrame));
    m_pDoc->vSetCommonReal(51, 600.0);
    for (int n : {FLAG_CENTRE, FLAG_SIDES, FLAG_SIZE, FLAG_DIAGONAL})
        CRAppFlags::pInstance()->vSet(n, n == FLAG_SIDES);
    // The returned layer numbers run parallel to g_aLayerKinds: layer i is of kind i. The first is
    // made the window's current layer.
    const std::vector<int> aLayers = aAddLayerKinds(*m_pDoc->pGetLayers());
    pFrame->m_nCurLayer = aLayers[0];
    CGPointArray aOutline;
    for (const CGPoint& p : {CGPoint(0, 0), CGPoint(3000, 0), CGPoint(3000, 1800), CGPoint(0, 1800)})
        aOutline.Add(p);
    auto* pCassette = new CRCassette(aOutline, CObArray(), CObArray());
    m_pDoc->pGetCassetteAr()->Add(pCassette);
    // One cassette is moved from layer to layer, so its layer and the show flag are all that
    // differs between the cases.
    for (size_t i = 0; i < aLayers.size(); ++i)
    {
        const SLayerKind& kind = g_aLayerKinds[i];
        pCassette->vSetLayer(short(aLayers[i]));
        for (bool bAllLayers : {false, true})
        {
            SCOPED_TRACE(std::string(kind.szName) + (bAllLayers ? ", all layers shown" : ""));
            pFrame->vSetShowFlag(26, bAllLayers ? 1 : 0);
            CObArray aLines;
            const int nLines = vDimensionCassettes(nullptr, aLines, false);
            // Only whether lines are made is compared, not how many.
            EXPECT_EQ(nLines > 0, bAllLayers ? kind.bDrawnWithAllLayers : kind.bDrawnAlone);
            for (INT_PTR k = 0; k < aLines.GetSize(); ++k)
                delete aLines[k];
        }
    }
    // This fixture does not share the other one's TearDown, so the global switches are turned off
    // here.
    for (int n : {FLAG_CENTRE, FLAG_SIDES, FLAG_SIZE, FLAG_DIAGONAL})
        CRAppFlags::pInstance()->vSet(n, false);
}

} // namespace
