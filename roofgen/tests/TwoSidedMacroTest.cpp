// The two-sided truss macros: the surfaces they take, their label lists and
// layouts, the marks they hand out after a run, and the four-corner probe.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxWin.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "roof/SurfaceLineRay.h"
#include "roof/tests/ClosedPlane.h"
#include "roofgen/RTrussMacro2.h"
#include "roofgen/tests/TestSurfaces.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "trussdata/TrussType.h"

#include <vector>

namespace
{

struct TwoSidedMacro : public RuntimeDrivesTest
{
    CKapDoc doc;
    CRRoofPlane* pPlane = nullptr;

    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        vSetForcedDoc(&doc);
        pPlane = pAddClosedPlane(doc, {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}, 1);
    }
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    CRRoofSurface* pSurface(const std::vector<CGPoint>& aOutline, double dPitch)
    {
        return pAddTestSurface(doc, pPlane, aOutline, dPitch);
    }
    CRTruss* pTruss(const CGPoint& a, const CGPoint& b)
    {
        auto* p = new CRTruss(&doc, nGetFlatTypeIndex(0, 0));
        p->vSetPnt(0, a);
        p->vSetPnt(1, b);
        doc.pGetTrussAr()->Add(p);
        return p;
    }
};

TEST_F(TwoSidedMacro, TakesOnlyFourSidedSurfaces)
{
    CRGableGableMacro macro(&doc, 12);
    EXPECT_FALSE(macro.bAcceptsSurface(pSurface({{0, 0}, {4000, 0}, {2000, 2000, 2000}}, 45)));
    EXPECT_TRUE(macro.bAcceptsSurface(pSurface({{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}, 0)));
    EXPECT_FALSE(macro.bAcceptsSurface(pSurface({{0, 0}, {4000, 0}, {4000, 3000}, {2000, 4000}, {0, 3000}}, 0)));
    EXPECT_FALSE(macro.bAcceptsSurface(nullptr));
    EXPECT_TRUE(bHasMoreThanThreeLines(pSurface({{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}, 0)));
    EXPECT_FALSE(bHasMoreThanThreeLines(pSurface({{0, 0}, {4000, 0}, {2000, 2000, 2000}}, 45)));
    // A refused surface is described by three points instead, picture 509.
    EXPECT_EQ(macro.nGetInputPntCount(), 3);
    EXPECT_EQ(macro.nGetInputBitmapID(), 509);
}

TEST_F(TwoSidedMacro, LabelsLayoutsAndPicturesOfTheGableToGableMacro)
{
    CRGableGableMacro macro(&doc, 12);
    int nCompact = 0, nFull = 0;
    macro.vGetDimCounts(false, nCompact, nFull);
    EXPECT_EQ(nCompact, 1);
    EXPECT_EQ(nFull, 4);
    struct Case
    {
        bool bFull, bGable;
        const char* pszLabels;
        bool bCompact;
    } aCases[] = {
        {false, false, "A", true},
        {true, false, "A", true},
        {false, true, "A|B", true},
        {true, true, "A1|A2|B1|B2", false},
    };
    for (const Case& c : aCases)
    {
        CString str;
        macro.GetMacroName(str, c.bFull, c.bGable);
        EXPECT_EQ(str, c.pszLabels) << c.bFull << c.bGable;
        EXPECT_EQ(macro.bUsesCompactLayout(c.bFull, c.bGable), c.bCompact) << c.bFull << c.bGable;
    }
    EXPECT_EQ(macro.nGetPictureID(false, false, false, nullptr), 196);
    EXPECT_EQ(macro.nGetPictureID(false, true, false, nullptr), 183);
    EXPECT_EQ(macro.nGetPictureID(true, true, false, nullptr), 299);
    EXPECT_TRUE(macro.bOptionsCompatible());
    macro.m_bSecondMirror = 1;
    EXPECT_FALSE(macro.bOptionsCompatible()) << "the general option is on";

    // The spacing of a one-value list is no second value.
    CRPrimitiveTypeAr<double> aValues;
    aValues.Add(600);
    macro.vSetDimensions(aValues);
    EXPECT_EQ(macro.dGetSecondDim(), 0.0);
    aValues.Add(450);
    macro.vSetDimensions(aValues);
    EXPECT_EQ(macro.dGetSecondDim(), 450.0);
    // Both spacing rows are checked against a fitting spacing.
    EXPECT_TRUE(macro.bFitsDimensions(600, 0));
    EXPECT_FALSE(macro.bFitsDimensions(500, 0));
}

TEST_F(TwoSidedMacro, MarksRunOutwardsFromTheFirstTrussAndForgetDeletedOnes)
{
    CRGableGableMacro macro(&doc, 12);
    CRTruss* pMiddle = pTruss({0, 3000}, {5000, 3000});
    CRTruss* pFar = pTruss({0, 9000}, {5000, 9000});
    CRTruss* pNear = pTruss({0, 4000}, {5000, 4000});
    auto* pDeleted = new CRTruss(&doc, nGetFlatTypeIndex(0, 0));
    pMiddle->m_strMark = "T7";
    macro.GetGeneratedTrusses().Add(pMiddle);
    macro.GetGeneratedTrusses().Add(pDeleted);
    macro.GetGeneratedTrusses().Add(pFar);
    macro.GetGeneratedTrusses().Add(pNear);

    macro.vAssignTrussMarks();
    ASSERT_EQ(macro.GetGeneratedTrusses().GetSize(), 3) << "the deleted truss leaves the list";
    EXPECT_EQ(pMiddle->m_strMark, "T1");
    EXPECT_EQ(pNear->m_strMark, "T2");
    EXPECT_EQ(pFar->m_strMark, "T3");
    delete pDeleted;

    // Nothing left: nothing to mark.
    CRGableGableMacro empty(&doc, 12);
    empty.GetGeneratedTrusses().Add(pDeleted);
    doc.pGetTrussAr()->RemoveAll();
    empty.vAssignTrussMarks();
    EXPECT_EQ(empty.GetGeneratedTrusses().GetSize(), 0);
    delete pMiddle;
    delete pFar;
    delete pNear;
}

TEST_F(TwoSidedMacro, FourCornerProbe)
{
    CObArray aSurfaces;
    CRFourCornerProbe probe(&aSurfaces);
    EXPECT_FALSE(probe.bProbe(nullptr));

    CRRoofSurface* pTriangle = pSurface({{0, 0}, {4000, 0}, {2000, 2000, 2000}}, 45);
    aSurfaces.Add(pTriangle);
    EXPECT_FALSE(probe.bProbe(pTriangle));

    CRRoofSurface* pFive = pSurface({{20000, 0}, {24000, 0}, {24000, 3000}, {22000, 4000}, {20000, 3000}}, 0);
    aSurfaces.Add(pFive);
    EXPECT_FALSE(probe.bProbe(pFive)) << "three steps from the base end do not come back to its start";

    // A gable side rises from the eaves to the ridge.
    CRRoofSurface* pGable =
        pSurface({{30000, 0, 0}, {40000, 0, 0}, {40000, 3000, 1500}, {30000, 3000, 1500}}, 26.57);
    aSurfaces.Add(pGable);
    EXPECT_FALSE(probe.bProbe(pGable));
    EXPECT_NE(probe.m_pLine1, nullptr) << "the ridge across the top is level";

    CRRoofSurface* pFlat = pSurface({{0, 10000}, {10000, 10000}, {10000, 16000}, {0, 16000}}, 0);
    aSurfaces.Add(pFlat);
    ASSERT_TRUE(probe.bProbe(pFlat));
    CGPoint a, b, c, d;
    probe.vGetCorners(a, b, c, d);
    EXPECT_TRUE(a.bNear2D(CGPoint(0, 10000)));
    EXPECT_TRUE(b.bNear2D(CGPoint(10000, 10000)));
    EXPECT_TRUE(c.bNear2D(CGPoint(10000, 16000)));
    EXPECT_TRUE(d.bNear2D(CGPoint(0, 16000)));
    EXPECT_NEAR(probe.m_dBaseAngle, 0.0, 1e-9);
    CGPoint e1, e2;
    probe.m_pLine1->vGetPnts(e1, e2);
    EXPECT_TRUE(e1.bNear2D(CGPoint(10000, 16000)) && e2.bNear2D(CGPoint(0, 16000))) << "the line across the top";
    probe.m_pLine2->vGetPnts(e1, e2);
    EXPECT_TRUE(e1.bNear2D(CGPoint(0, 16000)) && e2.bNear2D(CGPoint(0, 10000))) << "the side before the base";
    probe.m_pLine3->vGetPnts(e1, e2);
    EXPECT_TRUE(e1.bNear2D(CGPoint(0, 10000)) && e2.bNear2D(CGPoint(10000, 10000))) << "the base itself";

    // Over the document's whole roof the same lines are found.
    EXPECT_EQ(pGetSurfaceLineByRay(CGPoint(5000, 10010), -90.0), probe.m_pLine3);
    EXPECT_EQ(pGetSurfaceLineByRay(CGPoint(5000, 20000), 90.0), nullptr);
}

} // namespace
