// Dimension lines: their stored form per file format, where they lie
// against their measure points, the upkeep of those points when the
// measured objects go, the properties pane and the texts they draw.
#include "app/KapDoc.h"
#include "core/GRect.h"
#include "core/RObArTypes.h"
#include "core/RSelAr.h"
#include "core/tests/DocArchiveSupport.h"
#include "drawing/RLine.h"
#include "drawing/RMLine.h"
#include "drawing/RMPoint.h"
#include "project/RLayers.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/winrt/Json.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "views/KapView.h"
#include "views/RDC.h"
#include "views/RDrawContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kv_mlinetest
{
class MLineTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        static HMODULE s_hLibrary = LoadLibrary("KapViewer_Brel.dll");
        ASSERT_NE(s_hLibrary, nullptr);
        AfxSetResourceHandle(s_hLibrary);
        m_doc = std::make_unique<CKapDoc>();
        m_doc->pGetCommon()->vSetReal(5, 2.5);
        m_doc->pGetCommon()->vSetReal(6, 4.0);
        vSetForcedDoc(m_doc.get());
    }
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        m_aLines.clear();
        m_doc.reset();
        RuntimeDrivesTest::TearDown();
    }

    // A short line whose start is the measured point.
    CRLine* pObjectAt(double x, double y, double z = 0.0)
    {
        auto p = std::make_unique<CRLine>();
        p->vSetPnts(CGPoint(x, y, z), CGPoint(x + 1.0, y - 500.0, z));
        m_aLines.push_back(std::move(p));
        return m_aLines.back().get();
    }
    static CRMPointEnd* pEnd(CRLine* pObject) { return new CRMPointEnd(new CRIDLine(1, pObject)); }

    // A horizontal chain line over points at the given x, placed 300 above.
    CRMLine* pChain(std::initializer_list<double> ax, CRMLine& line)
    {
        for (double x : ax)
            line.vAddMPoint(pEnd(pObjectAt(x, 0.0)));
        line.m_nDirection = MLINE_HORIZONTAL;
        line.vSetPnts(CGPoint(0.0, 300.0));
        return &line;
    }

    std::unique_ptr<CKapDoc> m_doc;
    std::vector<std::unique_ptr<CRLine>> m_aLines;
};

TEST_F(MLineTest, NewLinesTakeTheProjectSizes)
{
    CRMLine line;
    EXPECT_EQ(line.m_dTextHeight, 2.5);
    EXPECT_EQ(line.m_dStrutLength, 4.0);
    EXPECT_EQ(line.m_nType, MLINE_CHAIN);
    EXPECT_EQ(line.m_Scaling, CRScaleRatio(1, 1));
}

TEST_F(MLineTest, StoredFieldsPerFormat)
{
    struct Case
    {
        const char* pszCase;
        short nFormat;
        bool bLayer, bScaling, bLabel, bViewMask, bViewport;
    };
    const Case aCases[] = {
        {"current", 589, true, true, true, true, true},
        {"no viewport flag", 547, true, true, true, true, false},
        {"no view mask", 467, true, true, true, false, false},
        {"no label", 442, true, true, false, false, false},
        {"no scaling", 266, true, false, false, false, false},
        {"no layer", 157, false, false, false, false, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszCase);
        CRMLine written;
        // The measured lines of so old a file had no layer either; their
        // own stored form is theirs, so that row stores the line alone.
        const bool bPoints = c.nFormat > 157;
        if (bPoints)
            pChain({0.0, 600.0, 1200.0}, written);
        else
        {
            written.m_nDirection = MLINE_HORIZONTAL;
            written.m_PntAlignAbs = CGPoint(0.0, 300.0);
        }
        written.m_nType = MLINE_PROGRESSIVE_DESC;
        written.vSetLayer(3);
        written.m_Scaling = CRScaleRatio(1, 50);
        written.m_strText = "L=#";
        written.m_nTextPos = MLINE_LABEL_AFTER_LINE;
        written.m_nViewMask = 1;
        written.m_bInViewport = 1;
        written.m_dTextHeight = 3.5;
        // Measured objects travel in the same archive.
        std::vector<BYTE> aBytes = aStoreInDoc(*m_doc, c.nFormat, [&](CArchive& ar) { written.Serialize(ar); });
        CRMLine read;
        ASSERT_TRUE(bLoadFromDoc(*m_doc, c.nFormat, aBytes, [&](CArchive& ar) { read.Serialize(ar); }));
        ASSERT_EQ(read.m_MPointAr.GetSize(), bPoints ? 3 : 0);
        EXPECT_EQ(read.m_nType, MLINE_PROGRESSIVE_DESC);
        EXPECT_EQ(read.m_nDirection, MLINE_HORIZONTAL);
        EXPECT_EQ(read.m_dTextHeight, 3.5);
        EXPECT_NEAR(read.m_PntAlignAbs.y, 300.0, 1e-9);
        EXPECT_EQ(read.m_nAlignIndex, written.m_nAlignIndex);
        EXPECT_EQ(read.nGetLayer(), c.bLayer ? 3 : 0);
        EXPECT_EQ(read.m_Scaling, c.bScaling ? CRScaleRatio(1, 50) : CRScaleRatio(1, 1));
        EXPECT_EQ(read.m_strText, CString(c.bLabel ? "L=#" : ""));
        EXPECT_EQ(read.m_nTextPos, c.bLabel ? MLINE_LABEL_AFTER_LINE : 0);
        EXPECT_EQ(read.m_nViewMask, c.bViewMask ? 1 : 3);
        EXPECT_EQ(read.m_bInViewport, c.bViewport ? 1 : 0);
        // The measured objects came back with the points and are theirs now.
        for (INT_PTR i = 0; i < read.m_MPointAr.GetSize(); ++i)
        {
            auto* pPoint = static_cast<CRMPoint*>(read.m_MPointAr.GetAt(i));
            EXPECT_TRUE(pPoint->bIsValid());
            delete pPoint->pGetRef(1)->pGetObject();
        }
    }
}

// A line on a panel of a cassette sheet stores the panel's place, which the
// sheet being written gives for the panel id; reading leaves the id 0 and
// keeps the place for the sheet to turn back into the id of the panel there.
// No panel, no sheet being written, or a format up to 572: nothing kept.
namespace kvmlinepanel
{
int nPlaceOf(int nPanelId) { return nPanelId == 41 ? 2 : -1; }
int nIdAt(int nIndex, void*) { return 100 + nIndex; }
} // namespace kvmlinepanel

TEST_F(MLineTest, APanelLineStoresThePlaceOfItsPanelAndIsGivenItsIdBack)
{
    const struct
    {
        const char* pszCase;
        short nFormat;
        int nPanelId;
        bool bSheetWritten;
        int nRead;
    } aCases[] = {
        {"on the third panel", 573, 41, true, 102},
        {"on a panel the sheet does not have", 573, 7, true, 0},
        {"on no panel", 573, 0, true, 0},
        {"no sheet being written", 573, 41, false, 0},
        {"a format without panels", 572, 41, true, 0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszCase);
        CRMLine written;
        written.m_nDirection = MLINE_HORIZONTAL;
        written.m_nPanelId = c.nPanelId;
        vSetPanelIndexHook(c.bSheetWritten ? &kvmlinepanel::nPlaceOf : nullptr);
        std::vector<BYTE> aBytes = aStoreInDoc(*m_doc, c.nFormat, [&](CArchive& ar) { written.Serialize(ar); });
        vSetPanelIndexHook(nullptr);
        CRMLine read;
        read.m_nPanelId = 9;
        vClearPendingPanelLines();
        ASSERT_TRUE(bLoadFromDoc(*m_doc, c.nFormat, aBytes, [&](CArchive& ar) { read.Serialize(ar); }));
        if (c.nFormat > 572)
            EXPECT_EQ(read.m_nPanelId, 0) << "until the sheet has read its panels";
        vResolvePendingPanelLines(&kvmlinepanel::nIdAt, nullptr);
        EXPECT_EQ(read.m_nPanelId, c.nFormat > 572 ? c.nRead : 9);
    }
}

TEST_F(MLineTest, OnlyStorablePointsAreWrittenAndCounted)
{
    CRMLine written;
    pChain({0.0, 600.0, 1200.0}, written);
    // The middle point loses its object.
    m_aLines[1].reset();
    std::vector<BYTE> aBytes = aStoreInDoc(*m_doc, 589, [&](CArchive& ar) { written.Serialize(ar); });
    CRMLine read;
    ASSERT_TRUE(bLoadFromDoc(*m_doc, 589, aBytes, [&](CArchive& ar) { read.Serialize(ar); }));
    EXPECT_EQ(read.m_MPointAr.GetSize(), 2);
    for (INT_PTR i = 0; i < read.m_MPointAr.GetSize(); ++i)
        delete static_cast<CRMPoint*>(read.m_MPointAr.GetAt(i))->pGetRef(1)->pGetObject();
}

TEST_F(MLineTest, AnArrayIsACountAndTheLines)
{
    CRMLineAr lines;
    auto* pLine = new CRMLine;
    pChain({0.0, 600.0}, *pLine);
    lines.Add(pLine);
    std::vector<BYTE> aBytes = aStoreInDoc(*m_doc, 589, [&](CArchive& ar) { lines.Serialize(ar); });
    ASSERT_GE(aBytes.size(), 4u);
    EXPECT_EQ(aBytes[0] | aBytes[1] << 8, 1) << "16-bit count";
    EXPECT_EQ(aBytes[2] | aBytes[3] << 8, 0) << "the first align point record: none";
    CRMLineAr read;
    ASSERT_TRUE(bLoadFromDoc(*m_doc, 589, aBytes, [&](CArchive& ar) { read.Serialize(ar); }));
    ASSERT_EQ(read.GetSize(), 1);
    auto* pRead = static_cast<CRMLine*>(read.GetAt(0));
    EXPECT_EQ(pRead->m_MPointAr.GetSize(), 2);
    for (INT_PTR i = 0; i < pRead->m_MPointAr.GetSize(); ++i)
        delete static_cast<CRMPoint*>(pRead->m_MPointAr.GetAt(i))->pGetRef(1)->pGetObject();
    delete pRead;
    delete pLine;
}

TEST_F(MLineTest, TheLineKeepsItsDistanceFromItsReferencePoint)
{
    CRMLine line;
    pChain({0.0, 600.0}, line);
    EXPECT_EQ(line.m_nAlignIndex, 0);
    EXPECT_NEAR(line.m_dAlignDist, 300.0, 1e-9);
    // Placed below the points the distance is negative.
    line.vSetPnts(CGPoint(100.0, -200.0));
    EXPECT_NEAR(line.m_dAlignDist, -200.0, 1e-9);
    EXPECT_TRUE(line.bAllOnOneSide());

    // The measured object moves up: the line follows.
    m_aLines[0]->vSetPnts(CGPoint(0.0, 100.0), CGPoint(1.0, -400.0));
    CRExtent extent;
    line.vUpdateExtents(extent);
    EXPECT_NEAR(line.m_PntAlignAbs.y, -100.0, 1e-9);
    EXPECT_NEAR(extent.m_xMin.GetValue(), 0.0, 1e-9);
    EXPECT_NEAR(extent.m_xMax.GetValue(), 600.0, 1e-9);

    // The reference is the point nearest to the line; ties go to the first.
    CRMLine vertical;
    vertical.vAddMPoint(pEnd(pObjectAt(0.0, 0.0)));
    vertical.vAddMPoint(pEnd(pObjectAt(50.0, 1000.0)));
    vertical.m_nDirection = MLINE_VERTICAL;
    vertical.vSetPnts(CGPoint(100.0, 0.0));
    EXPECT_EQ(vertical.m_nAlignIndex, 1);
    EXPECT_NEAR(vertical.m_dAlignDist, -50.0, 1e-9) << "to the right of the upward reference line";
    EXPECT_EQ(vertical.dGetAngle(), 90.0);
}

TEST_F(MLineTest, PicksAlongTheLineAndTurningByKind)
{
    CRMLine line;
    pChain({0.0, 600.0}, line);
    EXPECT_TRUE(line.bAdjustTo(CGPoint(300.0, 5000.0)));
    EXPECT_TRUE(line.bAdjustTo(CGPoint(600.0, 0.0))) << "the ends count";
    EXPECT_FALSE(line.bAdjustTo(CGPoint(601.0, 0.0)));

    // Only an angular dimension turns; a mirrored line keeps its distance
    // on the other side.
    line.vRotate(CGPoint(), 90.0);
    EXPECT_NEAR(line.m_PntAlignAbs.y, 300.0, 1e-9);
    line.vMirror(CGPoint(0.0, 0.0), 0.0);
    EXPECT_NEAR(line.m_PntAlignAbs.y, -300.0, 1e-9);
    EXPECT_NEAR(line.m_dAlignDist, -300.0, 1e-9);
    CRMLine angular;
    angular.m_nType = MLINE_ANGULAR;
    angular.m_PntAlignAbs = CGPoint(100.0, 0.0);
    angular.vRotate(CGPoint(), 90.0);
    EXPECT_NEAR(angular.m_PntAlignAbs.y, 100.0, 1e-9);
    EXPECT_TRUE(angular.bAdjustTo(CGPoint(1e6, 1e6)));
    EXPECT_FALSE(angular.bCommandEnabled(32885));
    EXPECT_TRUE(line.bCommandEnabled(32885));

    // A level mark lies at an offset from its point.
    CRMLine level;
    level.vAddMPoint(pEnd(pObjectAt(100.0, 200.0)));
    level.vMakeLevelIfSingle();
    level.vSetPnts(CGPoint(150.0, 260.0));
    CGPoint c;
    level.GetCentrePnt(c);
    EXPECT_NEAR(c.x, 150.0, 1e-9);
    EXPECT_NEAR(level.m_PntAlignAbs.y, 60.0, 1e-9);
}

TEST_F(MLineTest, ParallelLinesReadUprightWhateverTheOrderOfTheirAlignPoints)
{
    CRMLine line;
    line.vSetAlignPoint1(pEnd(pObjectAt(1000.0, 0.0)));
    line.vSetAlignPoint2(pEnd(pObjectAt(0.0, 0.0)));
    EXPECT_NEAR(line.dGetAngle(), 0.0, 1e-9);
    line.vSetAlignPoint2(nullptr);
    EXPECT_EQ(line.dGetAngle(), 0.0);
}

TEST_F(MLineTest, PointsWhoseObjectsGoAreDroppedOrReplaced)
{
    {
        SCOPED_TRACE("one point left");
        CRMLine chain;
        pChain({0.0, 600.0}, chain);
        m_aLines[1].reset();
        EXPECT_FALSE(chain.bUpdateMPoints(true));
        EXPECT_EQ(chain.m_MPointAr.GetSize(), 0);
    }
    {
        SCOPED_TRACE("a level mark keeps its one point");
        CRMLine level;
        level.vAddMPoint(pEnd(pObjectAt(0.0, 0.0)));
        level.vMakeLevelIfSingle();
        EXPECT_EQ(level.m_nType, MLINE_LEVEL);
        EXPECT_TRUE(level.bUpdateMPoints(true));
    }
    {
        SCOPED_TRACE("a parallel line needs its align points");
        CRMLine parallel;
        pChain({0.0, 600.0}, parallel);
        parallel.m_nDirection = MLINE_PARALLEL;
        EXPECT_FALSE(parallel.bUpdateMPoints(true));
        parallel.vAutoAlignPoints();
        EXPECT_TRUE(parallel.bUpdateMPoints(true));
    }
    {
        SCOPED_TRACE("a separate align point is replaced by a copy of a measure point");
        CRMLine parallel;
        pChain({0.0, 600.0, 1200.0}, parallel);
        parallel.m_nDirection = MLINE_PARALLEL;
        CRLine* pAlignObject = pObjectAt(0.0, 0.0);
        parallel.vSetAlignPoint1(pEnd(pAlignObject));
        parallel.vSetAlignPoint2(pEnd(pObjectAt(5000.0, 0.0)));
        m_aLines.pop_back();
        EXPECT_TRUE(parallel.bUpdateMPoints(true));
        ASSERT_NE(parallel.m_pAlignPoint2, nullptr);
        EXPECT_TRUE(parallel.m_pAlignPoint2->bIsValid());
        CGPoint p;
        parallel.m_pAlignPoint2->vGetPnt(p);
        EXPECT_NEAR(p.x, 1200.0, 1e-9) << "the last measure point, as point 1 is not at it";
    }
    {
        SCOPED_TRACE("a measure point that is an align point only clears it");
        CRMLine parallel;
        pChain({0.0, 600.0, 1200.0}, parallel);
        parallel.m_nDirection = MLINE_PARALLEL;
        parallel.m_pAlignPoint1 = static_cast<CRMPoint*>(parallel.m_MPointAr.GetAt(0));
        parallel.m_pAlignPoint2 = static_cast<CRMPoint*>(parallel.m_MPointAr.GetAt(2));
        m_aLines[m_aLines.size() - 1].reset();
        EXPECT_TRUE(parallel.bUpdateMPoints(true));
        EXPECT_EQ(parallel.m_pAlignPoint2, nullptr);
        EXPECT_NE(parallel.m_pAlignPoint1, nullptr);
        EXPECT_EQ(parallel.dGetAngle(), 0.0);
    }
}

TEST_F(MLineTest, TheModelUpdateDeletesLinesThatLostTheirObjects)
{
    auto* pKept = new CRMLine;
    pChain({0.0, 600.0}, *pKept);
    auto* pLost = new CRMLine;
    pChain({0.0, 900.0}, *pLost);
    m_doc->pGetMLineAr()->Add(pKept);
    m_doc->pGetMLineAr()->Add(pLost);
    m_aLines[3].reset();
    m_doc->vUpdateModel(0x01);
    EXPECT_EQ(m_doc->pGetMLineAr()->GetSize(), 2) << "walls only: dimension lines are left alone";
    m_doc->vUpdateModel(0x02);
    ASSERT_EQ(m_doc->pGetMLineAr()->GetSize(), 1);
    EXPECT_EQ(m_doc->pGetMLineAr()->GetAt(0), pKept);
}

TEST_F(MLineTest, MergingAPointTwiceSwitchesItOff)
{
    CRMLine line;
    pChain({0.0, 600.0}, line);
    CRLine* pObject = pObjectAt(1200.0, 0.0);
    CObArray aNew;
    aNew.Add(pEnd(pObject));
    aNew.Add(nullptr);
    line.vMergeMPoints(aNew);
    EXPECT_EQ(line.m_MPointAr.GetSize(), 3);
    EXPECT_EQ(aNew.GetSize(), 1) << "the null entry leaves the array, the appended point stays";
    aNew.RemoveAll();
    aNew.Add(pEnd(pObject));
    line.vMergeMPoints(aNew);
    EXPECT_EQ(line.m_MPointAr.GetSize(), 2);
    EXPECT_EQ(aNew.GetSize(), 0);
}

TEST_F(MLineTest, DirectionAndParallelTestsFromThePoints)
{
    struct Case
    {
        const char* pszCase;
        std::vector<CGPoint> aPoints;
        short nDirection;
        BYTE bAutoParallel;
    };
    const Case aCases[] = {
        {"in a row", {{0, 0}, {600, 0.05}, {1800, 0}}, MLINE_HORIZONTAL, 1},
        {"in a column", {{0, 0}, {0, 600}, {0.05, 1800}}, MLINE_VERTICAL, 1},
        {"on a slope", {{0, 0}, {600, 600}, {-300, -300}}, MLINE_PARALLEL, 1},
        {"scattered", {{0, 0}, {600, 100}, {1200, 900}}, MLINE_PARALLEL, 0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszCase);
        CRMLine line;
        for (const CGPoint& p : c.aPoints)
            line.vAddMPoint(pEnd(pObjectAt(p.x, p.y)));
        line.vAutoDirection();
        EXPECT_EQ(line.m_nDirection, c.nDirection);
        line.vCheckAutoParallel();
        EXPECT_EQ(line.m_bAutoParallel, c.bAutoParallel);
    }
}

TEST_F(MLineTest, LabelsAndLabelSegments)
{
    CRMLine line;
    EXPECT_EQ(line.strApplyLabel("600"), CString("600"));
    line.m_strText = "L=#";
    EXPECT_EQ(line.strApplyLabel("600"), CString("L=600"));
    line.m_strText = "Wall";
    EXPECT_EQ(line.strApplyLabel("600"), CString("Wall 600"));

    struct Case { int nPos, nSegments, nLongest, nExpected; };
    const Case aCases[] = {
        {MLINE_LABEL_LONGEST, 5, 3, 3}, {MLINE_LABEL_FIRST, 5, 3, 0}, {MLINE_LABEL_LAST, 5, 3, 4},
        {MLINE_LABEL_CENTRE, 5, 3, 2}, {MLINE_LABEL_SECOND, 1, 0, 0}, {MLINE_LABEL_SECOND_LAST, 1, 0, 0},
        {MLINE_LABEL_BEFORE_CENTRE, 5, 0, 1}, {MLINE_LABEL_AFTER_CENTRE, 2, 0, 1},
        {MLINE_LABEL_BEFORE_LINE, 5, 0, -1}, {MLINE_LABEL_AFTER_LINE, 5, 0, -1}, {MLINE_LABEL_FIRST, 0, -1, -1},
    };
    for (const Case& c : aCases)
    {
        line.m_nTextPos = c.nPos;
        EXPECT_EQ(line.nLabelSegment(c.nSegments, c.nLongest), c.nExpected) << "position " << c.nPos;
    }
}

TEST_F(MLineTest, EqualSpacingsGroupIntoOneText)
{
    CGPointArray aPoints;
    for (double x : {0.0, 600.0, 1200.0, 1800.0, 2700.0})
        aPoints.Add(CGPoint(x, 0.0));
    CRMLine line;
    for (int nKind : {1, 2})
    {
        CArray<CGPointArray*, CGPointArray*> aSegments;
        CRMLine::vBuildSegments(aPoints, nKind, aSegments);
        std::vector<std::string> aTexts;
        for (INT_PTR i = 0; i < aSegments.GetSize(); ++i)
        {
            aTexts.push_back(std::string(line.strSegmentText(*aSegments[i], nKind, aPoints[0], false)));
            delete aSegments[i];
        }
        if (nKind == 1)
            EXPECT_EQ(aTexts, (std::vector<std::string> {"600", "600", "600", "900"}));
        else
            EXPECT_EQ(aTexts, (std::vector<std::string> {"3x600", "900"}));
    }
    m_doc->m_nDisplayUnit = 1;
    CArray<CGPointArray*, CGPointArray*> aSegments;
    CRMLine::vBuildSegments(aPoints, 2, aSegments);
    EXPECT_EQ(line.strSegmentText(*aSegments[0], 2, aPoints[0], false), CString("3x0.600"));
    EXPECT_EQ(line.strSegmentText(*aSegments[1], 2, aPoints[0], false), CString("0.900"));
    for (INT_PTR i = 0; i < aSegments.GetSize(); ++i)
        delete aSegments[i];
    // Progressive texts are measured from the base point; the scale divides.
    m_doc->m_nDisplayUnit = 1000;
    line.m_Scaling = CRScaleRatio(1, 2);
    CGPointArray seg;
    seg.Add(CGPoint(600.0, 0.0));
    seg.Add(CGPoint(1200.0, 0.0));
    EXPECT_EQ(line.strSegmentText(seg, 3, CGPoint(), false), CString("2400"));
    EXPECT_EQ(line.strSegmentText(seg, 4, CGPoint(2700.0, 0.0), true), CString("4200"));
}

TEST_F(MLineTest, ThePaneSeesSharedValuesAndSendsItsOwnKeys)
{
    CRMLine a, b;
    pChain({0.0, 600.0}, a);
    pChain({0.0, 600.0}, b);
    a.m_dTextHeight = 2.5;
    b.m_dTextHeight = 2.55;
    CRSelAr selection;
    selection.Add(&a);
    selection.Add(&b);
    std::unique_ptr<JsonObject> pProps(a.GetProperties(&selection));
    ASSERT_NE(pProps, nullptr);
    EXPECT_EQ(pProps->GetNamedNumber(L"$VAR_ML_TEXTHEIGHT"), 2.5);
    EXPECT_EQ(pProps->GetNamedNumber(L"$VAR_ML_DIRECTION"), MLINE_HORIZONTAL);
    EXPECT_FALSE(pProps->GetNamedValue(L"$VAR_ML_VERTICALDIRENABLED").GetBoolean());
    EXPECT_TRUE(pProps->GetNamedValue(L"$VAR_ML_HORIZONTALDIRENABLED").GetBoolean());
    EXPECT_FALSE(pProps->GetNamedValue(L"$VAR_ML_ZAXISENABLED").GetBoolean());
    b.m_dTextHeight = 2.7;
    pProps.reset(a.GetProperties(&selection));
    EXPECT_FALSE(pProps->HasKey(L"$VAR_ML_TEXTHEIGHT"));
    CRSelAr none;
    EXPECT_EQ(a.GetProperties(&none), nullptr);

    JsonObject edited;
    edited.SetNamedValue(L"$VAR_ML_TYPE", JsonValue::CreateNumberValue(7.9));
    edited.SetNamedValue(L"$VAR_DIRECTION", JsonValue::CreateBooleanValue(true));
    edited.SetNamedValue(L"$VAR_AUTOPARALLEL", JsonValue::CreateBooleanValue(true));
    edited.SetNamedValue(L"$VAR_ML_STRUTLENGTH", JsonValue::CreateNumberValue(6.0));
    a.vSetProperties(&edited);
    EXPECT_EQ(a.m_nType, 7);
    EXPECT_EQ(a.m_nDirection, MLINE_HORIZONTAL) << "a boolean direction is ignored";
    EXPECT_EQ(a.m_bAutoParallel, 1);
    EXPECT_EQ(a.m_dStrutLength, 6.0);
}

TEST_F(MLineTest, CopiesRebuildOrCloneTheirPoints)
{
    CRMLine line;
    pChain({0.0, 600.0, 1200.0}, line);
    line.m_nDirection = MLINE_PARALLEL;
    line.m_pAlignPoint1 = static_cast<CRMPoint*>(line.m_MPointAr.GetAt(0));
    line.vSetAlignPoint2(pEnd(pObjectAt(1200.0, 0.0)));
    line.vSetLayer(4);
    line.m_strText = "A";
    CRObAr aOld, aNew;
    std::unique_ptr<CRMLine> pDup(static_cast<CRMLine*>(line.pDuplicate(*m_doc, aOld, aNew)));
    ASSERT_EQ(pDup->m_MPointAr.GetSize(), 3);
    EXPECT_EQ(pDup->m_pAlignPoint1, pDup->m_MPointAr.GetAt(0)) << "an entry stays an entry";
    ASSERT_NE(pDup->m_pAlignPoint2, nullptr);
    EXPECT_LT(iFindInArray(pDup->m_MPointAr, pDup->m_pAlignPoint2), 0);
    EXPECT_EQ(pDup->nGetLayer(), 0);
    EXPECT_EQ(pDup->m_strText, CString("A"));
    CRMLine copy(line);
    EXPECT_EQ(copy.nGetLayer(), 4);
    EXPECT_EQ(copy.m_pAlignPoint1, copy.m_MPointAr.GetAt(0));
}

// Records the texts that reach the device.
class CTextRecorder : public CRDC
{
public:
    CTextRecorder(CDC* pDC, std::vector<std::string>& aTexts) : CRDC(pDC), m_aTexts(aTexts) {}
    int TextOut(int x, int y, const CString& str) override
    {
        m_aTexts.push_back(std::string(str));
        return CRDC::TextOut(x, y, str);
    }

private:
    std::vector<std::string>& m_aTexts;
};

class MLineDrawTest : public MLineTest
{
protected:
    void SetUp() override
    {
        MLineTest::SetUp();
        m_doc->m_bAutoDelete = FALSE;
        m_doc->AddView(&m_view);
        m_view.transform.dScaleX = 0.1;
        m_view.transform.dScaleY = 0.1;
        ASSERT_TRUE(m_mem.CreateCompatibleDC(nullptr));
    }
    void TearDown() override
    {
        m_doc->RemoveView(&m_view);
        m_mem.DeleteDC();
        MLineTest::TearDown();
    }
    std::vector<std::string> aDrawn(CRMLine& line, int nMode)
    {
        std::vector<std::string> aTexts;
        m_view.pointBuffer.vReset();
        CRDrawContext context(new CTextRecorder(&m_mem, aTexts), &m_view, CRDrawContext::OUTPUT_SCREEN);
        // The memory device has no area of its own: the whole plan counts.
        context.vSetClipRect(CGRect(-1e9, 1e9, 1e9, -1e9));
        line.vDraw(&m_mem, &context, nMode, 0);
        return aTexts;
    }
    CKapView m_view;
    CDC m_mem;
};

TEST_F(MLineDrawTest, ChainProgressiveAndBothRows)
{
    struct Case
    {
        const char* pszCase;
        short nType;
        std::vector<std::string> aTexts;
    };
    const Case aCases[] = {
        {"chain", MLINE_CHAIN, {"600", "600", "600", "900"}},
        {"grouped chain", MLINE_CHAIN_GROUPED, {"3x600", "900"}},
        {"progressive: the base point gets no text", MLINE_PROGRESSIVE, {"600", "1200", "1800", "2700"}},
        {"progressive from the last point", MLINE_PROGRESSIVE_DESC, {"2700", "2100", "1500", "900"}},
        {"both rows", MLINE_BOTH, {"600", "1200", "1800", "2700", "600", "600", "600", "900"}},
        {"both rows grouped", MLINE_BOTH_GROUPED, {"600", "2700", "3x600", "900"}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszCase);
        CRMLine line;
        pChain({0.0, 600.0, 1200.0, 1800.0, 2700.0}, line);
        line.m_nType = c.nType;
        EXPECT_EQ(aDrawn(line, 0), c.aTexts);
        EXPECT_GT(m_view.pointBuffer.nGetCount(), 0) << "the strokes are snap lines";
        EXPECT_TRUE(aDrawn(line, 3).empty()) << "the erase outline has no texts";
        EXPECT_EQ(m_view.pointBuffer.nGetCount(), 0);
    }
}

TEST_F(MLineDrawTest, LabelsJoinTheirSegmentOrStandAtAnEnd)
{
    CRMLine line;
    pChain({0.0, 600.0, 1800.0}, line);
    line.m_strText = "L=#";
    line.m_nTextPos = MLINE_LABEL_LONGEST;
    EXPECT_EQ(aDrawn(line, 0), (std::vector<std::string> {"600", "L=1200"}));
    line.m_strText = "Span";
    line.m_nTextPos = MLINE_LABEL_AFTER_LINE;
    EXPECT_EQ(aDrawn(line, 0), (std::vector<std::string> {"600", "1200", "Span"}));
}

TEST_F(MLineDrawTest, AllPointsAtOnePlaceGiveZero)
{
    CRMLine line;
    pChain({100.0, 100.2}, line);
    EXPECT_EQ(aDrawn(line, 0), (std::vector<std::string> {"0"}));
}

TEST_F(MLineDrawTest, AngularDimensionSpansTheSmallerAngle)
{
    CRMLine line;
    line.vAddMPoint(pEnd(pObjectAt(1000.0, 0.0)));
    line.vAddMPoint(pEnd(pObjectAt(0.0, 0.0)));
    line.vAddMPoint(pEnd(pObjectAt(0.0, -1000.0)));
    line.m_nType = MLINE_ANGULAR;
    EXPECT_EQ(aDrawn(line, 0), (std::vector<std::string> {"90\xB0"}));
    line.m_strText = "a=#";
    EXPECT_EQ(aDrawn(line, 0), (std::vector<std::string> {"a=90\xB0"}));
}

TEST_F(MLineDrawTest, LevelMarksShowTheHeightOfModelPoints)
{
    struct ModelLine : public CRLine
    {
        bool bIsModelObject() override { return true; }
    };
    for (double z : {-150.0, 0.0})
    {
        ModelLine object;
        object.vSetPnts(CGPoint(0, 0, z), CGPoint(10, 0, z));
        CRMLine line;
        line.vAddMPoint(pEnd(&object));
        line.vMakeLevelIfSingle();
        line.vSetPnts(CGPoint(500.0, 500.0));
        m_doc->m_nDisplayUnit = 1000;
        const std::vector<std::string> aMm = aDrawn(line, 0);
        m_doc->m_nDisplayUnit = 1;
        const std::vector<std::string> aM = aDrawn(line, 0);
        if (z < 0.0)
        {
            EXPECT_EQ(aMm, (std::vector<std::string> {"-150"}));
            EXPECT_EQ(aM, (std::vector<std::string> {"-0.150"}));
        }
        else
            EXPECT_EQ(aMm, (std::vector<std::string> {"+0"}));
    }
    // A point on a drawing object has no level.
    CRMLine plain;
    plain.vAddMPoint(pEnd(pObjectAt(0.0, 0.0)));
    plain.vMakeLevelIfSingle();
    EXPECT_TRUE(aDrawn(plain, 0).empty());
}
TEST_F(MLineTest, ADimensionLineOnABackgroundLayerIsInsertedAmongTheBackgroundOnes)
{
    CRLayers& layers = *m_doc->pGetLayers();
    const int nBack = layers.nAddLayer("Old plan", true);
    CRMLine front, back;
    back.vSetLayer(nBack);
    front.vInsert(m_doc.get());
    back.vInsert(m_doc.get());
    EXPECT_EQ(m_doc->pGetMLineAr()->GetSize(), 1);
    ASSERT_EQ(m_doc->pGetBackgroundMLineAr()->GetSize(), 1);
    EXPECT_EQ(m_doc->pGetBackgroundMLineAr()->GetAt(0), &back);
    m_doc->pGetMLineAr()->RemoveAll();
    m_doc->pGetBackgroundMLineAr()->RemoveAll();
}
} // namespace kv_mlinetest

namespace kv_mlinetest
{

// Records the document's DXF layer at every text that reaches the device.
class CTextLayerRecorder : public CRDC
{
public:
    CTextLayerRecorder(CDC* pDC, CKapDoc* pDoc, std::vector<std::string>& aLayers)
        : CRDC(pDC), m_pDoc(pDoc), m_aLayers(aLayers)
    {
    }
    int TextOut(int x, int y, const CString& str) override
    {
        m_aLayers.push_back(std::string(m_pDoc->m_strDxfLayer));
        return CRDC::TextOut(x, y, str);
    }

private:
    CKapDoc* m_pDoc;
    std::vector<std::string>& m_aLayers;
};

// For a DXF file the texts of a dimension line go onto their own layer, and
// whatever layer was current before comes back after the line.
TEST_F(MLineDrawTest, DxfTextsGoOnTheirOwnLayerAndTheLayerBeforeComesBack)
{
    CRMLine line;
    pChain({0.0, 600.0, 1800.0}, line);
    for (const auto& [nMode, pszLayer] : {std::pair<int, const char*>{4, "MeasureTexts"}, {0, "Walls"}})
    {
        SCOPED_TRACE(nMode);
        m_doc->m_strDxfLayer = "Walls";
        std::vector<std::string> aLayers;
        CRDrawContext context(new CTextLayerRecorder(&m_mem, m_doc.get(), aLayers), &m_view, CRDrawContext::OUTPUT_SCREEN);
        context.vSetClipRect(CGRect(-1e9, 1e9, 1e9, -1e9));
        line.vDraw(&m_mem, &context, nMode, 0);
        EXPECT_EQ(aLayers, (std::vector<std::string>(2, pszLayer)));
        EXPECT_EQ(m_doc->m_strDxfLayer, CString("Walls"));
    }
}

// While a line is dragged its text side follows the measure points: all
// strictly on the right of the line through the align point give side 0,
// all elsewhere side 1, lying on the line counting as elsewhere; points on
// both sides, or a single point, leave the side as it was.
TEST_F(MLineTest, TheSideFollowsTheMeasurePointsOnlyWhenAllLieOnOneSide)
{
    const struct
    {
        const char* pszCase;
        std::initializer_list<double> ax;
        CGPoint ptAlign;
        double dAngle;
        int nSide;
    } aCases[] = {
        {"all right of the line", {0.0, 600.0, 1200.0}, CGPoint(0.0, 300.0), 0.0, 0},
        {"all left of it", {0.0, 600.0, 1200.0}, CGPoint(0.0, -300.0), 0.0, 1},
        {"on both sides", {0.0, 600.0, 1200.0}, CGPoint(600.0, 300.0), 90.0, 5},
        {"a single point", {600.0}, CGPoint(0.0, 300.0), 0.0, 5},
        {"on the line, before and beyond the align point", {0.0, 600.0, 1200.0}, CGPoint(600.0, 0.0), 0.0, 1},
        {"on the line drawn the other way", {0.0, 600.0, 1200.0}, CGPoint(600.0, 0.0), 180.0, 1},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszCase);
        CRMLine line;
        pChain(c.ax, line);
        line.m_PntAlignAbs = c.ptAlign;
        line.m_bFlipSide = 5;
        line.vUpdateFlipSide(c.dAngle);
        EXPECT_EQ(line.m_bFlipSide, c.nSide);
    }
}

} // namespace kv_mlinetest
