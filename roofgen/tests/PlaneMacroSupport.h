// A project to build plane macros in: the active document, the resource
// library's label texts, and helpers to place a macro by picked points.
#pragma once

#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "core/tests/DocArchiveSupport.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roofgen/RPlaneMacros.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include <vector>

struct PlaneMacroFixture : public ::testing::Test
{
    CKapDoc doc;

    void SetUp() override
    {
        vUseResourceLibrary();
        vSetForcedDoc(&doc);
    }
    void TearDown() override { vSetForcedDoc(nullptr); }

    // The macro's dimensions, stored as the document's defaults and taken.
    static void vSetDims(CRPlaneMacroBas& macro, const std::vector<double>& aValues)
    {
        CArray<double, double> a;
        for (double d : aValues)
            a.Add(d);
        macro.vSetDimensions(a);
    }
    static void vPick(CRPlaneMacroBas& macro, const std::vector<CGPoint>& aPnts)
    {
        CGPointArray a;
        for (const CGPoint& p : aPnts)
            a.Add(p);
        macro.vSetPickedPnts(a);
    }
    // Picks, builds and lets the planes cut their surfaces.
    static void vPlace(CRPlaneMacroBas& macro, const std::vector<CGPoint>& aPnts)
    {
        vPick(macro, aPnts);
        macro.vBuildOutline();
        macro.vUpdatePlanes();
    }
    static double dZAt(const CRRoofSurface* pSurface, double x, double y)
    {
        CGPoint p(x, y);
        pSurface->GetSurfacePnt(p);
        return p.z;
    }
};

// The same project with the test driver answering the dialogs; a dialog
// nobody answered fails the test.
struct PlaneMacroDialogFixture : public PlaneMacroFixture
{
    void SetUp() override
    {
        PlaneMacroFixture::SetUp();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
    }
    void TearDown() override
    {
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        CKvTestDriver::Reset();
        PlaneMacroFixture::TearDown();
    }
};
