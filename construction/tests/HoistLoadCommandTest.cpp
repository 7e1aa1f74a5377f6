// Drawing load lines: the polyline's segments become load lines with one new
// mark per polyline, repeated points make none, Go back takes the last point
// back, and lines between trusses are offered noggins.
#include "commands/tests/CommandTestSupport.h"

#include "app/KapMDIChildFrame.h"
#include "construction/RCmdHoistLoad.h"
#include "project/RCommon.h"
#include "floor/NogginDlgs.h"
#include "loads/RHoistLoadLine.h"
#include "loads/RHoistLoadLineAr.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/TrussType.h"

#include <algorithm>
#include <vector>

namespace hoistloadcommandtest
{
// The tests draw as a user does: each vEnter gives one point, and a point that repeats the one
// before it ends the polyline. Results are read from the document's load line array, and dialogs
// are answered by scripts set up before the point that brings them up.
class HoistLoadCommandTest : public CommandViewTest
{
protected:
    void SetUp() override
    {
        CommandViewTest::SetUp();
        // The switch is static and outlives the test, so its value is kept here and put back in
        // TearDown. It is off by default so that a finished polyline does not stop at the
        // properties dialog.
        m_bShowProps = CRCmdHoistLoad::s_bShowProps;
        CRCmdHoistLoad::s_bShowProps = FALSE;
    }
    void TearDown() override
    {
        CRCmdHoistLoad::s_bShowProps = m_bShowProps;
        CommandViewTest::TearDown();
    }
    CRCmdHoistLoad* pStart()
    {
        auto* pCommand = new CRCmdHoistLoad(33115);
        m_pMain->vSetCommand(pCommand);
        // The pending messages are handled first, so the command is ready for its first point when
        // the test gets it.
        AfxPumpPendingMessages();
        return pCommand;
    }
    void vPolyline(std::initializer_list<CGPoint> aPoints)
    {
        for (const CGPoint& p : aPoints)
            vEnter(p.x, p.y);
    }
    // The truss runs along y from 0 to 6000 at the given x. With x = 1000, a load line from (0,
    // 1000) to (2000, 1000) crosses it, while one at x = 2000 runs beside it.
    CRTruss* pAddTruss(double x)
    {
        auto* p = new CRTruss(m_pDoc, nGetFlatTypeIndex(0, 0));
        p->vSetPnt(0, CGPoint(x, 0));
        p->vSetPnt(1, CGPoint(x, 6000));
        p->vSetMark("T1");
        m_pDoc->pGetTrussAr()->Add(p);
        return p;
    }
    // This is a snapshot of pointers the document still holds; it has to be taken again after each
    // polyline.
    std::vector<CRHoistLoadLine*> Lines()
    {
        std::vector<CRHoistLoadLine*> a;
        CRHoistLoadLineAr* pAll = m_pDoc->pGetHoistLoadLineAr();
        for (INT_PTR i = 0; i < pAll->GetSize(); ++i)
            a.push_back(pAll->pGetAt(i));
        return a;
    }
    BOOL m_bShowProps = TRUE;
};
} // namespace hoistloadcommandtest

using namespace hoistloadcommandtest;

TEST_F(HoistLoadCommandTest, EachPolylineGivesLoadLinesOfOneNewMark)
{
    pAddTruss(1000);
    auto* pCommand = pStart();
    EXPECT_EQ(pCommand->nStep, 1);
    // The second line runs beside the truss: its noggins are declined.
    CKvTestDriver::AnswerDialog(CRNogginDlg::IDD, [](CKvDialogScript& s) { s.Cancel(); });
    // Four points, but two lines: the last point is only 0.005 from the third, so it counts as a
    // repeat and ends the polyline.
    vPolyline({CGPoint(0, 1000), CGPoint(2000, 1000), CGPoint(2000, 3000), CGPoint(2000, 3000.005)});
    auto a = Lines();
    ASSERT_EQ(a.size(), 2u) << "the ending point that repeats the last makes no load line";
    EXPECT_EQ(a[0]->m_strMark, a[1]->m_strMark);
    // The end stays at exactly 3000; the ending point at 3000.005 must not move it.
    EXPECT_EQ(a[1]->m_ptEnd.y, 3000.0);
    EXPECT_EQ(pCommand->nStep, 1) << "the next polyline starts";

    // This line crosses the truss at x = 1000, so no noggins are offered and no dialog needs an
    // answer.
    vPolyline({CGPoint(0, 4000), CGPoint(3000, 4000), CGPoint(3000, 4000)});
    a = Lines();
    ASSERT_EQ(a.size(), 3u);
    EXPECT_NE(a[2]->m_strMark, a[0]->m_strMark) << "the next polyline takes the next free mark";
}

TEST_F(HoistLoadCommandTest, ThePointTwiceAtOnceMakesNoLoadLineAndAShortLastOneStays)
{
    pAddTruss(1000);
    pStart();
    vPolyline({CGPoint(500, 500), CGPoint(500, 500)});
    EXPECT_TRUE(Lines().empty());
    // The short last line crosses no truss: the noggins it is offered are
    // declined.
    CKvTestDriver::AnswerDialog(CRNogginDlg::IDD, [](CKvDialogScript& s) { s.Cancel(); });
    // The last point is 0.3 away in x and in y, about 0.42 in all. That is near enough to end the
    // polyline but, unlike the 0.005 above, too far to be dropped as a repeat.
    vPolyline({CGPoint(0, 500), CGPoint(2000, 500), CGPoint(2000.3, 500.3)});
    const auto a = Lines();
    ASSERT_EQ(a.size(), 2u) << "the ending point still makes a short last load line";
    EXPECT_NEAR(a[1]->m_ptEnd.x, 2000.3, 1e-9);
}

TEST_F(HoistLoadCommandTest, GoBackTakesTheLastPointBack)
{
    pAddTruss(1000);
    auto* pCommand = pStart();
    // No point is repeated, so the polyline is still open and its points can be taken back one by
    // one: 3 to 2, then to 1 and 0.
    vPolyline({CGPoint(0, 1000), CGPoint(2000, 1000), CGPoint(2000, 3000)});
    ASSERT_EQ(pCommand->m_aPolyline.GetSize(), 3);
    vSend(32801);
    EXPECT_EQ(pCommand->m_aPolyline.GetSize(), 2);
    vSend(32801);
    vSend(32801);
    EXPECT_EQ(pCommand->m_aPolyline.GetSize(), 0) << "from the first point the polyline starts again";
    EXPECT_EQ(pCommand->nStep, 1);
}

TEST_F(HoistLoadCommandTest, OnlyALineCrossingNoTrussIsOfferedNoggins)
{
    pAddTruss(0);
    pAddTruss(1200);
    pStart();
    // From x = -500 to 1700 the line passes both trusses, at x = 0 and x = 1200.
    vPolyline({CGPoint(-500, 1000), CGPoint(1700, 1000), CGPoint(1700, 1000)});
    EXPECT_TRUE(CKvTestDriver::DialogsShown().empty()) << "the line crosses the trusses";
    int nOffers = 0;
    CKvTestDriver::AnswerDialog(CRNogginDlg::IDD,
                                [&](CKvDialogScript& s)
                                {
                                    ++nOffers;
                                    s.Cancel();
                                });
    // At x = 600 the line runs midway between the trusses and meets neither. The repeated ending
    // point must not bring a second offer.
    vPolyline({CGPoint(600, 2000), CGPoint(600, 4000), CGPoint(600, 4000)});
    EXPECT_EQ(nOffers, 1);
    EXPECT_EQ(Lines().size(), 2u) << "Cancel keeps the load line";
    EXPECT_EQ(m_pDoc->pGetTrussAr()->GetSize(), 2) << "and makes no noggins";
}

// An upstairs load line between two upstairs trusses, over a truss of the
// floor below: while storeys are kept apart (164 = 0) that truss neither
// carries the line nor splits its noggins, which come as where there is no
// such truss at all; taking every storey it carries the line.
TEST_F(HoistLoadCommandTest, OnlyTrussesOfTheLinesStoreyCarryItOrBoundItsNoggins)
{
    auto* pFrame = dynamic_cast<CKapMDIChildFrame*>(m_pMain->MDIGetActive());
    ASSERT_NE(pFrame, nullptr);
    // The frame's current layer is set before anything is drawn, so that the load lines belong to
    // the same storey as the two trusses on layer 2.
    pFrame->m_nCurLayer = 2;
    pAddTruss(0)->vSetLayer(2);
    pAddTruss(2400)->vSetLayer(2);
    struct Case
    {
        const char* pszName;
        bool bTrussBelow;
        short nAllStoreys;
        bool bOffered;
    };
    // The order matters: the first case sets nAlone, which the second compares its noggins with.
    const Case aCases[] = {
        {"no truss below", false, 0, true},
        {"storeys apart", true, 0, true},
        {"storeys together", true, 1, false},
    };
    INT_PTR nAlone = -1;
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_pDoc->pGetCommon()->vSetInt(164, c.nAllStoreys);
        CRTrussAr& aTrusses = *m_pDoc->pGetTrussAr();
        // The trusses of the case before leave as the program takes them out:
        // the noggins may have been cut against them.
        while (aTrusses.GetSize() > 2)
        {
            // The two upstairs trusses stay at index 0 and 1. Each removal moves the next truss
            // down to index 2, and the loop ends when only those two are left.
            CRTruss* pGone = aTrusses.pGetTruss(2);
            pGone->vRemove(m_pDoc);
            delete pGone;
        }
        if (c.bTrussBelow)
        {
            auto* pBelow = new CRTruss(m_pDoc, nGetFlatTypeIndex(0, 0));
            // This truss runs along y = 3000 from x = 1000 to 3000, so the load line at x = 1800
            // from y = 1000 to 5000 crosses it at (1800, 3000).
            pBelow->vSetPnt(0, CGPoint(1000, 3000));
            pBelow->vSetPnt(1, CGPoint(3000, 3000));
            pBelow->vSetMark("B1");
            pBelow->vSetLayer(1);
            aTrusses.Add(pBelow);
        }
        // Counted after the truss below is added, so the difference taken later is the noggins
        // alone.
        const INT_PTR nBefore = aTrusses.GetSize();
        int nOffers = 0;
        CKvTestDriver::AnswerDialog(CRNogginDlg::IDD,
                                    [&](CKvDialogScript& s)
                                    {
                                        ++nOffers;
                                        s.Ok();
                                    });
        pStart();
        vPolyline({CGPoint(1800, 1000), CGPoint(1800, 5000), CGPoint(1800, 5000)});
        EXPECT_EQ(nOffers, c.bOffered ? 1 : 0);
        const INT_PTR nNoggins = m_pDoc->pGetTrussAr()->GetSize() - nBefore;
        if (!c.bTrussBelow)
            nAlone = nNoggins;
        else if (c.bOffered)
            EXPECT_EQ(nNoggins, nAlone) << "the same noggins as without the truss below";
        else
            EXPECT_EQ(nNoggins, 0);
        // The command is ended before the next case starts its own, and Reset drops the answer
        // that stays unused when no noggins are offered.
        m_pMain->SendMessage(WM_COMMAND, ID_COMMAND_ESCAPE, 0);
        AfxPumpPendingMessages();
        CKvTestDriver::Reset();
    }
    // Without this check, no noggins in either of the first two cases would also pass as equal.
    EXPECT_GT(nAlone, 0) << "noggins between the upstairs trusses";
}

TEST_F(HoistLoadCommandTest, CancelInThePropertiesDropsTheNewLinesAndOkKeepsThemAsTheNextDefaults)
{
    pAddTruss(1000);
    CRCmdHoistLoad::s_bShowProps = TRUE;
    auto* pCommand = pStart();
    CKvTestDriver::AnswerDialog(918, [](CKvDialogScript& s) { s.Cancel(); });
    // A polyline across the middle of the window, where its pixels show; the
    // view's own mapping turns world into logical units.
    CClientDC dc(m_pView);
    m_pView->OnPrepareDC(&dc, nullptr);
    // The ends are chosen in window pixels and converted in place to logical units, which both
    // ptToWorld and GetPixel are then given.
    POINT aEnds[2] = {{100, 200}, {300, 200}};
    dc.DPtoLP(aEnds, 2);
    const CGPoint a = m_pView->ptToWorld(aEnds[0]);
    const CGPoint b = m_pView->ptToWorld(aEnds[1]);
    // Reads the line's row and one logical unit on either side of it, so a small rounding of the
    // drawn line does not hide it. The smaller x is looked up because the mapping may turn the
    // ends round.
    const auto aRow = [&]() {
        std::vector<COLORREF> aPixels;
        for (LONG x = std::min(aEnds[0].x, aEnds[1].x); x <= std::max(aEnds[0].x, aEnds[1].x); ++x)
            for (LONG y = aEnds[0].y - 1; y <= aEnds[0].y + 1; ++y)
                aPixels.push_back(dc.GetPixel(int(x), int(y)));
        return aPixels;
    };
    const std::vector<COLORREF> aBefore = aRow();
    // Two different points leave the polyline open; only the repeated b below ends it and brings
    // up the properties.
    vPolyline({a, b});
    ASSERT_NE(aRow(), aBefore) << "the segment is drawn while the polyline grows";
    vPolyline({b});
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(pCommand->nStep, 1) << "the command goes on with the next polyline";
    EXPECT_EQ(aRow(), aBefore) << "the cancelled polyline leaves the view at once";
    CKvTestDriver::AnswerDialog(918, [](CKvDialogScript& s) { s.Ok(); });
    // This line crosses the truss at x = 1000, so the properties are the only dialog. One line in
    // the document afterwards also shows that nothing of the cancelled polyline stayed.
    vPolyline({CGPoint(0, 1000), CGPoint(2000, 1000), CGPoint(2000, 1000)});
    EXPECT_EQ(Lines().size(), 1u);
}
