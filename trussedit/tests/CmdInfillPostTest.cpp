// The infill posts of the draw-infill command: supported trusses confirmed
// with Enter, then their supports, and a post wherever the two meet.
#include "commands/tests/CommandTestSupport.h"

#include "core/RSelAr.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"
#include "trussedit/RCmdInfillPost.h"
#include "trussedit/RCmdTruss.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

namespace
{
// Drives the infill post command through the main window and the plan view. The tests follow its
// nStep: in step 1 the supported trusses are chosen, in step 2 their supports, and Enter in step 2
// leads back to step 1.
class CmdInfillPost : public CommandViewTest
{
protected:
    // Starts the general truss command and turns it into the post command by choosing type (5, 10)
    // in the tool bar's list. Null when the truss command did not become the active one, so the
    // tests assert on the result before using it.
    CRCmdInfillPost* pStartPosts()
    {
        m_pDoc->bViewerFile = 1;
        m_pDoc->SetPathName("C:\\Jobs\\Posts.kqp", FALSE);
        m_pMain->SendMessage(WM_COMMAND, 33028, 0);
        AfxPumpPendingMessages();
        m_pCmd = dynamic_cast<CRCmdTruss*>(pGetActiveCommand());
        if (m_pCmd == nullptr)
            return nullptr;
        CRToolEntry* pBar = pGetToolEntry();
        // List entries carry the flat type index as item data, so the type is found by that value
        // and not by its position in the list.
        const int nPost = m_pDoc->pGetFormats()->nGetFlatIndex(5, 10);
        for (int i = 0; i < pBar->nGetComboCount(); ++i)
            if ((int)pBar->dwGetComboItemData(i) == nPost)
            {
                pBar->vSetComboSel(i);
                // The command is told of the new choice here, and must be before its sub-command
                // is asked for below.
                m_pCmd->vOnInputSelChange();
            }
        AfxPumpPendingMessages();
        return m_pCmd->pGetSubCommand();
    }
    // Every truss made here has the mark T1, so a different mark on a later truss shows that the
    // command made it.
    CRTruss* pAddTruss(const CGPoint& a, const CGPoint& b)
    {
        auto* pTruss = new CRTruss(m_pDoc, m_pDoc->pGetFormats()->nGetFlatIndex(0, 0));
        pTruss->m_Pnt[0] = a;
        pTruss->m_Pnt[1] = b;
        pTruss->vSetMark("T1");
        pTruss->vAdd(m_pDoc);
        return pTruss;
    }
    // Puts the objects straight into the document's selection, past the clicks and whatever the
    // command would filter out of them.
    void vSelect(std::initializer_list<CRObject*> objects)
    {
        for (CRObject* p : objects)
            m_pDoc->pGetSelection()->Add(p);
    }
    // The plan around the members, so that a click lands where it is meant.
    void vShowPlan()
    {
        // The upper edge has the larger y. The area holds every member of these tests, which reach
        // from 0 to 5000 in x and from -2000 to 2000 in y.
        m_pDoc->m_rcArea = CGRect(-1000.0, 3000.0, 6000.0, -3000.0);
        m_pView->vZoomFull(false);
    }
    // Press and release at one point make a click; the window tests send the two halves themselves
    // with different points.
    void vClick(const CGPoint& p)
    {
        vSelectionButton(p, true);
        vSelectionButton(p, false);
    }
    void vEscape()
    {
        m_pMain->SendMessage(WM_COMMAND, ID_COMMAND_ESCAPE, 0);
        AfxPumpPendingMessages();
    }
    CRCmdTruss* m_pCmd = nullptr;
};
} // namespace

// The supported truss runs along x = 1000 and the support along y = 0, so they cross once, at
// (1000, 0), and exactly one post is due.
TEST_F(CmdInfillPost, SupportedThenSupportingTrussesGiveAPostWhereTheyCross)
{
    CRTruss* pSupported = pAddTruss(CGPoint(1000, -2000), CGPoint(1000, 2000));
    CRTruss* pSupport = pAddTruss(CGPoint(0, 0), CGPoint(5000, 0));
    CRCmdInfillPost* pPosts = pStartPosts();
    ASSERT_NE(pPosts, nullptr);
    EXPECT_EQ(pPosts->nStep, 1);
    vExecuteTyped("");
    EXPECT_EQ(pPosts->nStep, 1) << "Enter with nothing selected does nothing";

    vSelect({pSupported});
    vExecuteTyped("");
    ASSERT_EQ(pPosts->nStep, 2);
    // Enter moves the trusses from the selection into the command's own list; the selection is
    // then empty for the supports.
    EXPECT_EQ(pPosts->m_aSupported.GetSize(), 1);
    EXPECT_EQ(m_pDoc->pGetSelection()->GetSize(), 0);

    // The mark has to be in the field before the Enter that makes the post.
    pGetToolEntry()->vSetNumberText("P4");
    vSelect({pSupport});
    vExecuteTyped("");
    EXPECT_EQ(pPosts->nStep, 1) << "ready for the next posts";
    // Two trusses and the new post; the post was added last and so has index 2.
    ASSERT_EQ(m_pDoc->pGetTrussAr()->GetSize(), 3);
    CRTruss* pPost = m_pDoc->pGetTrussAr()->pGetTruss(2);
    EXPECT_EQ(pPost->m_Type, CRTrussType(5, 10));
    EXPECT_EQ(pPost->m_strMark, "P4");
    // The used mark must not be offered again for the next post.
    EXPECT_NE(pGetToolEntry()->strGetNumberText(), "P4");
    EXPECT_EQ(pPosts->m_aSupported.GetSize(), 0);
    EXPECT_EQ(pPosts->m_aSupporting.GetSize(), 0);
}

// The supported truss starts at y = 1000 and the support lies on y = 0, so they never touch. Enter
// still completes the round: no truss is added and the command is back at step 1.
TEST_F(CmdInfillPost, SupportsThatMeetNothingMakeNoPostAndEscapeGoesBackAStep)
{
    CRTruss* pSupported = pAddTruss(CGPoint(1000, 1000), CGPoint(1000, 2000));
    CRTruss* pSupport = pAddTruss(CGPoint(0, 0), CGPoint(5000, 0));
    CRCmdInfillPost* pPosts = pStartPosts();
    ASSERT_NE(pPosts, nullptr);
    vSelect({pSupported});
    vExecuteTyped("");
    ASSERT_EQ(pPosts->nStep, 2);
    vSelect({pSupport});
    // Escape works in stages: it empties a selection first, then goes from step 2 to step 1, and
    // from step 1 it ends the command. Each press here takes one of these stages.
    vEscape();
    EXPECT_EQ(pPosts->nStep, 2) << "a selection is dropped first";
    EXPECT_EQ(m_pDoc->pGetSelection()->GetSize(), 0);
    vSelect({pSupport});
    vExecuteTyped("");
    EXPECT_EQ(m_pDoc->pGetTrussAr()->GetSize(), 2);
    EXPECT_EQ(pPosts->nStep, 1);

    vSelect({pSupported});
    vExecuteTyped("");
    ASSERT_EQ(pPosts->nStep, 2);
    vEscape();
    EXPECT_EQ(pPosts->nStep, 1) << "nothing selected: the supported trusses are chosen again";
    EXPECT_EQ(pPosts->m_aSupported.GetSize(), 0);
    vEscape();
    EXPECT_EQ(dynamic_cast<CRCmdTruss*>(pGetActiveCommand()), nullptr) << "Escape with nothing selected ends the command";
}

// Clicks and windows are given in plan coordinates, so the plan is zoomed before the command
// starts.
TEST_F(CmdInfillPost, AClickTogglesATrussAndAWindowTakesWhatItEnclosesOrCrossesButNotTheSupported)
{
    CRTruss* pSupported = pAddTruss(CGPoint(1000, -2000), CGPoint(1000, 2000));
    CRTruss* pLong = pAddTruss(CGPoint(0, 0), CGPoint(5000, 0));
    CRTruss* pShort = pAddTruss(CGPoint(2000, 1000), CGPoint(3000, 1000));
    vShowPlan();
    CRCmdInfillPost* pPosts = pStartPosts();
    ASSERT_NE(pPosts, nullptr);
    CRSelAr& selection = *m_pDoc->pGetSelection();
    // The trusses' centre lines as the plan's drawing leaves them to be picked.
    for (CRTruss* p : {pSupported, pLong, pShort})
        m_pView->pointBuffer.vAddSegment(10, p, p->m_Pnt[0], p->m_Pnt[1]);
    // Only the supported truss passes through this point: the long one lies on y = 0 and the short
    // one begins at x = 2000.
    vClick(CGPoint(1000, 1500));
    ASSERT_EQ(selection.GetSize(), 1);
    EXPECT_EQ(selection.GetAt(0), pSupported);
    vClick(CGPoint(1000, 1500));
    EXPECT_EQ(selection.GetSize(), 0) << "a second click lets it go";
    vClick(CGPoint(1000, 1500));
    vExecuteTyped("");
    ASSERT_EQ(pPosts->nStep, 2);

    // From left to right only what lies wholly inside; from right to left
    // also what the window crosses, never the supported truss.
    const struct
    {
        const char* pszName;
        CGPoint a, b;
        std::vector<CRObject*> aTaken;
    } cases[] = {
        {"enclosing", CGPoint(500, 1500), CGPoint(3500, 500), {pShort}},
        {"crossing", CGPoint(3500, 1500), CGPoint(500, -500), {pShort, pLong}},
    };
    // The enclosing window spans x 500 to 3500 and y 500 to 1500: the short truss is inside, the
    // supported one is only crossed. The crossing window reaches down to y = -500 and so also cuts
    // the long truss at y = 0.
    for (const auto& c : cases)
    {
        selection.RemoveAll();
        vSelectionButton(c.a, true);
        vSelectionButton(c.b, false);
        // The count and the membership checks together prove that exactly the expected objects
        // were taken.
        EXPECT_EQ(selection.GetSize(), INT_PTR(c.aTaken.size())) << c.pszName;
        for (CRObject* p : c.aTaken)
            EXPECT_GE(iFindInArray(selection, p), 0) << c.pszName;
        EXPECT_LT(iFindInArray(selection, pSupported), 0) << c.pszName;
    }
    selection.RemoveAll();
}

// The wall runs along y = 0 like the support in the first test, so the post is again due near
// (1000, 0).
TEST_F(CmdInfillPost, AWallPickedAsTheSupportCarriesAPostWhereTheTrussCrossesIt)
{
    CRTruss* pSupported = pAddTruss(CGPoint(1000, -2000), CGPoint(1000, 2000));
    // The two layers of 45 add up to the wall's thickness of 90.
    CArray<double, double> aLayers;
    aLayers.Add(45.0);
    aLayers.Add(45.0);
    CRWallType bearing;
    bearing.vSetGeometry(90.0, aLayers, CRWallType::KIND_OUTER);
    CRWall wall;
    wall.vSetDefaults();
    wall.pWallType = &bearing;
    wall.PntStart = CGPoint(0, 0, 0);
    wall.PntEnd = CGPoint(5000, 0, 0);
    wall.bSupporting = 1;
    for (short n = 0; n < 2; ++n)
    {
        wall.vSetZ(n, CRWall::LEVEL_LOWER, 0.0);
        wall.vSetZ(n, CRWall::LEVEL_UPPER, 2400.0);
    }
    m_pDoc->pGetWallAr()->Add(&wall);
    // Out of the project before it goes, however the test ends.
    struct Unlisted
    {
        CKapDoc* pDoc;
        // The project's list holds a pointer to a local wall. Locals are destroyed in reverse
        // order, so this guard must stay declared after the wall to empty the list first, also
        // when an ASSERT returns early.
        ~Unlisted() { pDoc->pGetWallAr()->RemoveAll(); }
    } unlisted{m_pDoc};
    vShowPlan();
    CRCmdInfillPost* pPosts = pStartPosts();
    ASSERT_NE(pPosts, nullptr);
    m_pView->pointBuffer.vAddSegment(10, pSupported, pSupported->m_Pnt[0], pSupported->m_Pnt[1]);
    m_pView->pointBuffer.vAddSegment(1, &wall, wall.PntStart, wall.PntEnd);
    CRSelAr& selection = *m_pDoc->pGetSelection();
    // A window crossing the wall alone, from right to left.
    auto vWindowOverTheWall = [this] {
        // Covers x 2500 to 3500 and y -500 to 500, well clear of the truss at x = 1000.
        vSelectionButton(CGPoint(3500, 500), true);
        vSelectionButton(CGPoint(2500, -500), false);
    };
    vWindowOverTheWall();
    EXPECT_EQ(selection.GetSize(), 0) << "the supported members are trusses only";
    vClick(CGPoint(1000, 1500));
    vExecuteTyped("");
    ASSERT_EQ(pPosts->nStep, 2);
    // The same window that took nothing in step 1 takes the wall now: the step decides which kinds
    // of object are accepted.
    vWindowOverTheWall();
    ASSERT_EQ(selection.GetSize(), 1);
    EXPECT_EQ(selection.GetAt(0), &wall);
    vExecuteTyped("");
    // Walls are not in the truss list, so it holds the supported truss at 0 and the post at 1.
    ASSERT_EQ(m_pDoc->pGetTrussAr()->GetSize(), 2);
    CRTruss* pPost = m_pDoc->pGetTrussAr()->pGetTruss(1);
    EXPECT_EQ(pPost->m_Type, CRTrussType(5, 10));
    // The tolerance of 100 is a little more than the wall's thickness, so the exact place within
    // the wall is left open.
    EXPECT_NEAR(pPost->m_Pnt[0].x, 1000.0, 100.0);
    EXPECT_NEAR(pPost->m_Pnt[0].y, 0.0, 100.0);
}
