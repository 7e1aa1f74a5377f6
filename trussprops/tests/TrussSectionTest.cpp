// The Section page: stepping the preview through the members, common end
// levels with the adjustment, linked ends, columns, and the preview's fit.
#include <gtest/gtest.h>

#include "platform/afx/ui/AfxCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "trussprops/RDrawWnd.h"
#include "trussprops/tests/TrussPagesTestSupport.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

namespace
{
constexpr int nSectionTab = 1;

class TrussSectionTest : public TrussPagesTest
{
protected:
    void vRun(std::vector<CRTruss*> aTrusses, std::function<void(CKvDialogScript&)> fn)
    {
        nRunSheet(nSectionTab, aTrusses, fn);
    }
    // The page is found as the parent of edit box 1179, and the preview is looked up there. Its id
    // 1 equals IDOK, so a search from the sheet could meet the OK button instead. The cast gives
    // null for any other window class, which the tests check first.
    static CRDrawWnd* pPreview(CKvDialogScript& s)
    {
        CWnd* pPage = s.GetDialog()->GetDescendantWindow(1179)->GetParent();
        return dynamic_cast<CRDrawWnd*>(pPage->GetDlgItem(1));
    }
};
} // namespace

TEST_F(TrussSectionTest, TheSpinStepsThroughTheMembersBothWays)
{
    CRTruss* a = pPlaced("A");
    CRTruss* b = pPlaced("B");
    CRTruss* c = pPlaced("C");
    vRun({a, b, c}, [](CKvDialogScript& s) {
        CRDrawWnd* pWnd = pPreview(s);
        ASSERT_NE(pWnd, nullptr);
        const HWND hSpin = s.GetDialog()->GetDescendantWindow(1244)->m_hWnd;
        EXPECT_EQ(pWnd->m_strCaption, "A");
        // The third step up wraps from "C" to "A"; in the loop below the first step down wraps
        // from "A" to "C".
        for (const char* psz : {"B", "C", "A"}) {
            CKvTestDriver::ClickSpin(hSpin, true);
            EXPECT_EQ(pWnd->m_strCaption, psz);
        }
        for (const char* psz : {"C", "B", "A"}) {
            CKvTestDriver::ClickSpin(hSpin, false);
            EXPECT_EQ(pWnd->m_strCaption, psz);
        }
        s.Cancel();
    });
    // With a single member there is nothing to step through, so the spin is hidden.
    vRun({a}, [](CKvDialogScript& s) {
        EXPECT_FALSE(s.IsVisible(1244));
        s.Cancel();
    });
}

TEST_F(TrussSectionTest, DifferingLevelsStayEmptyAndTheAdjustmentAddsToTheTypedLevel)
{
    CRTruss* a = pPlaced("A");
    CRTruss* b = pPlaced("B");
    a->m_dEndHeight[0] = 2300.0;
    b->m_dEndHeight[0] = 2350.0;
    a->m_dEndHeight[1] = b->m_dEndHeight[1] = 2600.0;
    // Both ends are unlinked, because a linked end disables its level box and keeps its level.
    for (CRTruss* t : {a, b})
        t->m_bEndFollowsLine[0] = t->m_bEndFollowsLine[1] = 0;
    vRun({a, b}, [](CKvDialogScript& s) {
        // 2300 and 2350 differ, so the box is empty; the other end agrees at 2600 and shows it.
        EXPECT_EQ(s.GetText(1179), "");
        EXPECT_EQ(std::atof(s.GetText(1130)), 2600.0);
        s.SetText(1179, "2400");
        // The adjustment is added to both ends on OK: 2400 + 50 = 2450 for the typed level, and
        // 2600 + 50 = 2650 for the one left as shown.
        s.SetText(1214, "50");
        s.Ok();
    });
    for (CRTruss* t : {a, b}) {
        EXPECT_EQ(t->m_dEndHeight[0], 2450.0);
        EXPECT_EQ(t->m_dEndHeight[1], 2650.0);
    }

    // The adjustment alone changes nothing.
    vRun({a, b}, [](CKvDialogScript& s) {
        // With both level boxes empty there is no level to add the 50 to, so the stored 2450 must
        // not become 2500.
        s.SetText(1179, "");
        s.SetText(1130, "");
        s.SetText(1214, "50");
        s.Ok();
    });
    EXPECT_EQ(a->m_dEndHeight[0], 2450.0);
}

TEST_F(TrussSectionTest, LinkedEndsKeepTheirLevels)
{
    CRTruss* a = pPlaced("A");
    a->m_dEndHeight[0] = 2300.0;
    a->m_bEndFollowsLine[0] = 1;
    a->m_bEndFollowsLine[1] = 0;
    vRun({a}, [](CKvDialogScript& s) {
        EXPECT_EQ(nCheck(s, 1131), (UINT)BST_CHECKED);
        EXPECT_FALSE(s.IsEnabled(1179));
        // One end is still free, so the adjustment box stays enabled along with that end's level.
        EXPECT_TRUE(s.IsEnabled(1130));
        EXPECT_TRUE(s.IsEnabled(1214));
        // Links the second end too. With no free end left, the adjustment has nothing to act on
        // and is disabled as well.
        s.Click(1038);
        EXPECT_FALSE(s.IsEnabled(1130));
        EXPECT_FALSE(s.IsEnabled(1214));
        // Puts text into the disabled box on purpose: OK must ignore it and keep 2300.
        s.SetText(1179, "9999");
        s.Ok();
    });
    EXPECT_EQ(a->m_dEndHeight[0], 2300.0);
    EXPECT_EQ(a->m_bEndFollowsLine[1], 1);
}

TEST_F(TrussSectionTest, ColumnsOnlyHaveAnUpperEdge)
{
    CRTruss* a = pPlaced("P1");
    a->m_Type = CRTrussType(1, 0);
    vRun({a}, [](CKvDialogScript& s) {
        // The controls of the other end and the adjustment disappear; box 1179 remains for the one
        // level and gets a new label.
        for (int nID : {1038, 1130, 1194, 1195, 1246, 1521, 1214})
            EXPECT_FALSE(s.IsVisible(nID)) << nID;
        EXPECT_EQ(s.GetText(1193), "&Upper edge");
        EXPECT_TRUE(s.IsVisible(1179));
        s.Cancel();
    });
}

TEST_F(TrussSectionTest, ThePreviewDrawsTheWallsTheMemberStandsOnAsSupports)
{
    CArray<double, double> aLayers;
    aLayers.Add(45.0);
    aLayers.Add(45.0);
    // Declared before the walls, which keep a plain pointer to it, so it is destroyed after them.
    // Its two layers of 45 add up to the 90 of the geometry.
    CRWallType bearing;
    bearing.vSetGeometry(90.0, aLayers, CRWallType::KIND_OUTER);
    std::vector<std::unique_ptr<CRWall>> aWalls;
    for (double x : {500.0, 5500.0})
    {
        // The vector owns the walls; the document's array gets bare pointers. The reference w
        // stays valid within its round, as the vector grows only at the start of the next one.
        auto& w = aWalls.emplace_back(std::make_unique<CRWall>());
        w->vSetDefaults();
        w->pWallType = &bearing;
        w->nRef = 1;
        w->nDir = 2;
        // The wall runs from y = -1000 to 1000 and so crosses the member's line at y = 0.
        w->PntStart = CGPoint(x, -1000, 0);
        w->PntEnd = CGPoint(x, 1000, 0);
        w->bSupporting = 1;
        for (short n = 0; n < 2; ++n)
        {
            w->vSetZ(n, CRWall::LEVEL_LOWER, 0.0);
            w->vSetZ(n, CRWall::LEVEL_UPPER, 2400.0);
        }
        m_doc->pGetWallAr()->Add(w.get());
    }
    CRTruss* a = pPlaced("A");
    // Lengthened to x = 6000 so that the walls at 500 and 5500 both lie under the member.
    a->m_Pnt[1] = CGPoint(6000.0, 0.0);
    vRun({a}, [](CKvDialogScript& s) {
        CRDrawWnd* pWnd = pPreview(s);
        ASSERT_NE(pWnd, nullptr);
        // One pair per wall, in order along the member, each across its wall.
        ASSERT_EQ(pWnd->m_aSupports.GetSize(), 4);
        EXPECT_LT(pWnd->m_aSupports[0].x, pWnd->m_aSupports[1].x);
        EXPECT_LT(pWnd->m_aSupports[1].x, pWnd->m_aSupports[2].x);
        // Points 0 and 2 are the same side of the two walls, so they are as far apart as the
        // walls: 5500 - 500 = 5000.
        EXPECT_NEAR(pWnd->m_aSupports[2].x - pWnd->m_aSupports[0].x, 5000.0, 1e-6);
        // Both walls have the same type, so both pairs must be equally wide.
        EXPECT_NEAR(pWnd->m_aSupports[1].x - pWnd->m_aSupports[0].x,
                    pWnd->m_aSupports[3].x - pWnd->m_aSupports[2].x, 1e-6);
        s.Cancel();
    });
    // Takes the pointers out of the document before aWalls destroys the walls. A failed assertion
    // in the script leaves only the lambda, so this still runs.
    m_doc->pGetWallAr()->RemoveAll();
}

TEST_F(TrussSectionTest, ADesignedMemberIsPreviewedWithItsDesignPolygonsFromItsOrigin)
{
    // The design file is found in the document's folder under the member's mark, so the path has
    // to be set before the state is read. FALSE keeps it out of the recent file list.
    m_doc->SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
    CRTruss* a = pPlaced("A");
    CRTruss* b = pPlaced("B");
    WriteHostFile(DrivePath("d/jobs/house/A.zqi"),
                  "[Dim]\r\nState=1\r\n[Geo_ZOL]\r\nPoly_no=1\r\nPoly_1=45,4,0,0,0,97,1200,97,1200,0,0,4\r\n");
    // Reads the file just written, so it must follow it. Just member a is read; b serves as the
    // one without a design.
    a->vReadDesignState(m_doc.get());
    a->m_nOriginMode = 1;
    a->m_dOriginHeight = 300.0;
    vRun({a, b}, [](CKvDialogScript& s) {
        CRDrawWnd* pWnd = pPreview(s);
        ASSERT_NE(pWnd, nullptr);
        EXPECT_EQ(pWnd->m_nPolygons, 1);
        EXPECT_EQ(pWnd->m_aDesignPnts.GetSize(), 4);
        EXPECT_EQ(pWnd->m_nMode, 2);
        EXPECT_DOUBLE_EQ(pWnd->m_dOriginZ, 300.0);
        // A member without a design file shows no design polygons.
        CKvTestDriver::ClickSpin(s.GetDialog()->GetDescendantWindow(1244)->m_hWnd, true);
        // Stepping on must also empty the polygons of the member before, or b would be drawn with
        // a's design.
        EXPECT_EQ(pWnd->m_strCaption, "B");
        EXPECT_EQ(pWnd->m_nPolygons, 0);
        EXPECT_EQ(pWnd->m_aDesignPnts.GetSize(), 0);
        s.Cancel();
    });
}

TEST(DrawWndTest, TheExtentFitsWithTenPixelsOfMargin)
{
    CRDrawWnd wnd;
    // Wider than the window's shape: the width decides.
    wnd.vFitToRect(0.0, 0.0, 10000.0, 2000.0, 430, 200);
    // Ten pixels on each side leave 410 by 180. The width allows 410 / 10000 = 0.041 and the
    // height 180 / 2000 = 0.09; the smaller scale wins, so both fit.
    EXPECT_DOUBLE_EQ(wnd.m_dScale, 410.0 / 10000.0);
    EXPECT_EQ(wnd.ptToDevice(CGPoint(0.0, 0.0, 0.0)).x, 10);
    EXPECT_EQ(wnd.ptToDevice(CGPoint(10000.0, 0.0, 0.0)).x, 420);
    // Half the height lands on the middle of the 200 pixels: the direction with room to spare is
    // centred.
    EXPECT_EQ(wnd.ptToDevice(CGPoint(5000.0, 0.0, 1000.0)).y, 100);
    // Taller: the height decides.
    wnd.vFitToRect(0.0, 0.0, 1000.0, 3000.0, 430, 200);
    // Here the height allows 180 / 3000 = 0.06 and the width 0.41, so the height sets the scale.
    EXPECT_DOUBLE_EQ(wnd.m_dScale, 180.0 / 3000.0);
    // Device y grows downwards, so the top of the extent is at 10 and its bottom at 190.
    EXPECT_EQ(wnd.ptToDevice(CGPoint(0.0, 0.0, 3000.0)).y, 10);
    EXPECT_EQ(wnd.ptToDevice(CGPoint(0.0, 0.0, 0.0)).y, 190);
}
