// Clashes of 3D drawing objects with trusses: the plan proximity test that
// picks the trusses worth testing, and the clash points the solids give.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/R3DDrawingObject.h"
#include "truss/Truss.h"
#include "trussdata/RChord.h"

#include <memory>

namespace
{
// A designed truss from (0, 0) to (4000, 0) at height h, 45 wide, centred
// on its line, with one member 100 deep along its whole length.
std::unique_ptr<CRTruss> pDesignedTruss(double h)
{
    // The end heights repeat the z of the two points and have to agree with them. The design state
    // is set to 2 so that the truss takes part in clash tests; with state 0 it gives no clash.
    auto pTruss = std::make_unique<CRTruss>();
    pTruss->m_Pnt[0] = CGPoint(0, 0, h);
    pTruss->m_Pnt[1] = CGPoint(4000, 0, h);
    pTruss->m_dEndHeight[0] = pTruss->m_dEndHeight[1] = h;
    pTruss->m_dWidth = 45;
    pTruss->m_nRefLine = 1;
    pTruss->m_nDesignState = 2;
    auto* pChord = new CRChord;
    // The coordinate pairs in this text are the member's corners: (0, 0), (4000, 0), (4000, 100)
    // and (0, 100).
    pChord->m_strDesignLine = "45,4,0,0,4000,0,4000,100,0,100,0,4,0";
    // The check also does the work: this call reads the text into the member's geometry, so it
    // must stay even if the check is dropped.
    EXPECT_TRUE(pChord->bParseLine(0));
    pTruss->m_aChords.Add(pChord);
    return pTruss;
}

// The profile keeps its default size of 100 by 100, which the reaches and heights in the tests
// below rest on.
CR3DDrawingObject objBetween(const CGPoint& a, const CGPoint& b)
{
    CR3DDrawingObject obj;
    obj.m_StartPnt = a;
    obj.m_EndPnt = b;
    obj.vUpdateFootprint();
    return obj;
}
}

TEST(DrawingObject3DClash, ProximityInPlan)
{
    struct Case
    {
        const char* pszName;
        CGPoint a, b;
        bool bNear;
        // Compared only when the object is near. An upright or crossing object is marked on the
        // truss line. A parallel one is marked on its own line, in the middle of the shared
        // stretch: from 3000 to 6000 against a truss ending at 4000 that is 3000 to 4000, so x
        // 3500.
        CGPoint ptMarker;
    };
    const Case aCases[] = {
        {"upright beside the truss", CGPoint(1000, 30, 0), CGPoint(1000, 30, 2400), true, CGPoint(1000, 0)},
        {"upright out of reach", CGPoint(1000, 150, 0), CGPoint(1000, 150, 2400), false, CGPoint()},
        {"upright past the truss end", CGPoint(4200, 0, 0), CGPoint(4200, 0, 2400), false, CGPoint()},
        {"crossing", CGPoint(2000, -1000, 50), CGPoint(2000, 1000, 50), true, CGPoint(2000, 0)},
        {"ending short of the truss", CGPoint(2000, 200, 50), CGPoint(2000, 1000, 50), false, CGPoint()},
        {"crossing the line beyond the truss", CGPoint(5000, -1000, 50), CGPoint(5000, 1000, 50), false,
         CGPoint()},
        {"parallel beside, shorter", CGPoint(1000, 80, 50), CGPoint(3000, 80, 50), true, CGPoint(2000, 80)},
        {"parallel beside, reaching past one end", CGPoint(3000, 80, 50), CGPoint(6000, 80, 50), true,
         CGPoint(3500, 80)},
        {"parallel too far", CGPoint(1000, 150, 50), CGPoint(3000, 150, 50), false, CGPoint()},
        {"parallel, no overlap", CGPoint(5000, 0, 50), CGPoint(7000, 0, 50), false, CGPoint()},
    };
    auto pTruss = pDesignedTruss(0);
    for (const Case& c : aCases)
    {
        CR3DDrawingObject obj = objBetween(c.a, c.b);
        CGPoint p;
        EXPECT_EQ(obj.bIsNearTruss(*pTruss, p), c.bNear) << c.pszName;
        if (c.bNear)
        {
            EXPECT_NEAR(p.x, c.ptMarker.x, 1e-6) << c.pszName;
            EXPECT_NEAR(p.y, c.ptMarker.y, 1e-6) << c.pszName;
        }
    }
}

TEST(DrawingObject3DClash, ProximityReachFollowsTheProfileAndTheTruss)
{
    auto pTruss = pDesignedTruss(0);
    CR3DDrawingObject post = objBetween(CGPoint(1000, 120, 0), CGPoint(1000, 120, 2400));
    CGPoint p;
    EXPECT_FALSE(post.bIsNearTruss(*pTruss, p));
    post.m_dHeight = 150;  // an upright rectangle reaches by its larger size
    EXPECT_TRUE(post.bIsNearTruss(*pTruss, p));
    post.m_nProfile = 1;  // a round one by its radius
    // The height is still 150, which was enough a moment ago. The answer turns back to false
    // because a round profile no longer looks at it.
    post.m_dRadius = 100;
    EXPECT_FALSE(post.bIsNearTruss(*pTruss, p));

    // Reach across a beam: the truss thickness, half the beam width and 5.
    CR3DDrawingObject beam = objBetween(CGPoint(1000, 99, 50), CGPoint(3000, 99, 50));
    // The reach is 45 + 50 + 5 = 100, just over the distance of 99. With a truss 40 thick it is
    // 95, and the same beam is out of reach.
    EXPECT_TRUE(beam.bIsNearTruss(*pTruss, p));
    pTruss->m_dWidth = 40;
    // The truss keeps its plan outline once computed; clearing the flag makes the new width count.
    pTruss->m_bPlanOutlineValid = 0;
    EXPECT_FALSE(beam.bIsNearTruss(*pTruss, p));
}

TEST(DrawingObject3DClash, ClashPointsWhereTheSolidsMeet)
{
    struct Case
    {
        const char* pszName;
        double dTrussHeight;
        double dRotation;
        short nDesignState;
        CGPoint a, b;
        int nClashes;
    };
    // The truss fills z 0 to 100 above its height. A level beam hangs below its line, so one at 50
    // fills -50 to 50 and meets it, while one at 800 fills 700 to 800 and passes above. Raised to
    // 2400, the truss is met by a beam at 2450. Any turn about the axis, here 5 degrees, takes the
    // truss out of the test.
    const Case aCases[] = {
        {"beam through the truss", 0, 0, 2, CGPoint(2000, -1000, 50), CGPoint(2000, 1000, 50), 1},
        {"beam under a raised truss", 2400, 0, 2, CGPoint(2000, -1000, 50), CGPoint(2000, 1000, 50), 0},
        {"beam through a raised truss", 2400, 0, 1, CGPoint(2000, -1000, 2450), CGPoint(2000, 1000, 2450), 1},
        {"beam above the truss", 0, 0, 2, CGPoint(2000, -1000, 800), CGPoint(2000, 1000, 800), 0},
        {"beam away in plan", 0, 0, 2, CGPoint(6000, -1000, 50), CGPoint(6000, 1000, 50), 0},
        {"truss turned about its axis", 0, 5, 2, CGPoint(2000, -1000, 50), CGPoint(2000, 1000, 50), 0},
        {"truss without design", 0, 0, 0, CGPoint(2000, -1000, 50), CGPoint(2000, 1000, 50), 0},
        {"post through the truss", 0, 0, 2, CGPoint(1000, 0, -500), CGPoint(1000, 0, 500), 1},
    };
    for (const Case& c : aCases)
    {
        auto pTruss = pDesignedTruss(c.dTrussHeight);
        pTruss->m_dRotation = c.dRotation;
        pTruss->m_nDesignState = c.nDesignState;
        CRTrussAr aTrusses;
        // An empty entry in the list has to be passed over.
        aTrusses.Add(nullptr);
        aTrusses.Add(pTruss.get());
        CR3DDrawingObject obj = objBetween(c.a, c.b);
        obj.m_aClashPnts.Add(CGPoint(1, 2, 3));  // left from an earlier update
        obj.vUpdateClashes(&aTrusses);
        // The old point must be gone as well: if it stayed, the cases without a clash would count
        // 1 and the others 2.
        ASSERT_EQ(obj.m_aClashPnts.GetSize(), c.nClashes) << c.pszName;
        if (c.nClashes == 1)
            EXPECT_NEAR(obj.m_aClashPnts[0].y, 0.0, 1e-6) << c.pszName;
    }
}

TEST(DrawingObject3DClash, TheDocumentUpdatesEveryObject)
{
    CKapDoc doc;
    auto pTruss = pDesignedTruss(0);
    auto pHit = std::make_unique<CR3DDrawingObject>(objBetween(CGPoint(2000, -1000, 50), CGPoint(2000, 1000, 50)));
    auto pMiss = std::make_unique<CR3DDrawingObject>(objBetween(CGPoint(2000, -1000, 900), CGPoint(2000, 1000, 900)));
    pMiss->m_aClashPnts.Add(CGPoint(5, 5));
    doc.pGetTrussAr()->Add(pTruss.get());
    doc.pGetTrussAr()->Add(pTruss.get());  // one point for every truss that clashes
    doc.pGet3DObjectAr()->Add(pHit.get());
    doc.pGet3DObjectAr()->Add(pMiss.get());
    doc.vUpdate3DObjectClashes();
    EXPECT_EQ(pHit->m_aClashPnts.GetSize(), 2);
    EXPECT_EQ(pMiss->m_aClashPnts.GetSize(), 0);
    // The truss and the objects belong to the unique pointers here, which are destroyed before the
    // document. Emptying the lists first keeps the document from holding pointers to them by then.
    doc.pGetTrussAr()->RemoveAll();
    doc.pGet3DObjectAr()->RemoveAll();
}
