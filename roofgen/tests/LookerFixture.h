// A document with a closed roof plane for the area looker tests: surfaces
// and trusses added to it, and the areas a looker finds.
#pragma once

#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/GCArray.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/RCommon.h"
#include "roof/tests/ClosedPlane.h"
#include "roofgen/RLooker.h"
#include "roofgen/RTrussArea.h"
#include "roofgen/tests/TestSurfaces.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "trussdata/TrussType.h"

#include <memory>
#include <vector>

// Gives every test a fresh document that holds one closed 10000 by 6000 roof plane. pSurface adds
// surfaces to that plane and pTruss adds trusses to the document, after which Found runs a looker
// and hands back its areas for comparison. A derived fixture must call this SetUp first and this
// TearDown last.
struct LookerDocTest : public RuntimeDrivesTest
{
    CKapDoc doc;
    CRRoofPlane* pPlane = nullptr;
    // Owns the trusses while the document's list only points at them. The pointers handed out stay
    // good as the vector grows, since only the unique_ptrs move.
    std::vector<std::unique_ptr<CRTruss>> aTrusses;

    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vSetForcedDoc(&doc);
        doc.pGetCommon()->vSetReal(9, 600.0);
        pPlane = pAddClosedPlane(doc, {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}, 1);
    }
    void TearDown() override
    {
        // aTrusses is declared after doc and so destroyed before it. Emptying the list here keeps
        // the document from holding pointers to deleted trusses.
        doc.pGetTrussAr()->RemoveAll();
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    CRRoofSurface* pSurface(const std::vector<CGPoint>& aOutline, double dPitch = 45.0, short nKind = 0)
    {
        return pAddTestSurface(doc, pPlane, aOutline, dPitch, nKind);
    }
    CRTruss* pTruss(const CGPoint& a, const CGPoint& b, short nFamily = 0, short nVariant = 0)
    {
        aTrusses.push_back(std::make_unique<CRTruss>(&doc, nGetFlatTypeIndex(nFamily, nVariant)));
        aTrusses.back()->vSetPnt(0, a);
        aTrusses.back()->vSetPnt(1, b);
        doc.pGetTrussAr()->Add(aTrusses.back().get());
        return aTrusses.back().get();
    }
    // Kinds checked, surfaces and outlines handed back.
    std::vector<CRRoofSurface*> Found(CRLooker& looker, std::vector<CGPointArray>* pOutlines = nullptr)
    {
        CGCArray<CRTrussArea> aAreas;
        looker.vFindAreas(aAreas);
        std::vector<CRRoofSurface*> aFound;
        for (INT_PTR i = 0; i < aAreas.GetSize(); ++i)
        {
            EXPECT_EQ(aAreas[i]->nGetKind(), looker.nGetType());
            aFound.push_back(aAreas[i]->pGetSurface());
            // Added in step with the surfaces, so with an empty vector passed in, outline i
            // belongs to surface i.
            if (pOutlines != nullptr)
                pOutlines->push_back(aAreas[i]->aGetOutline());
        }
        return aFound;
    }
    static void ExpectOutline(const CGPointArray& aOutline, const std::vector<CGPoint>& aExpected)
    {
        // A wrong count leaves this helper before the loop could index past the end, but the
        // calling test goes on.
        ASSERT_EQ(aOutline.GetSize(), (INT_PTR)aExpected.size());
        // Points are compared in plan only and in order, so the expected outline must start at the
        // same corner; heights are not checked.
        for (size_t i = 0; i < aExpected.size(); ++i)
            EXPECT_TRUE(aOutline[i].bNear2D(aExpected[i]))
                << "point " << i << ": " << aOutline[i].x << ", " << aOutline[i].y;
    }
};
