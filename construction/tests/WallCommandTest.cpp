// The wall command on a real plan view: chains of walls ending on a wall,
// rectangles turned counter-clockwise, Escape, Go back, the property sheet
// choice and the joins to the walls the chain touches; and the wall point
// input's curves, partial circles and extension to a wall.
#include "commands/tests/CommandTestSupport.h"
#include "construction/tests/ConstructionTestSupport.h"

#include "construction/RCmdWall.h"
#include "construction/RInpWallPnt.h"
#include "core/GPointArray.h"
#include "dialogs/RPropSheet.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "walls/RWall.h"
#include "walls/RWallCmdDlg.h"
#include "walls/RWallDefDlg.h"
#include "walls/RWallSheet.h"
#include "walls/RWallType.h"

namespace wallcommandtest
{
class WallCommandTest : public CommandViewTest
{
protected:
    void SetUp() override
    {
        CommandViewTest::SetUp();
        m_pType = pAddCurrentWallType(m_pDoc, "Outer", CRWallType::KIND_OUTER);
        CRCmdWall::s_bShowProps = 0;
    }
    void TearDown() override
    {
        CRCmdWall::s_bShowProps = 1;
        CommandViewTest::TearDown();
    }
    CRCmdWall* pStart(UINT nId)
    {
        auto* pCommand = new CRCmdWall(nId);
        m_pMain->vSetCommand(pCommand);
        AfxPumpPendingMessages();
        return pCommand;
    }
    CRWall* pExisting(double x0, double y0, double x1, double y1)
    {
        auto* pWall = new CRWall;
        pWall->vSetDefaults();
        pWall->vSetPnt(0, CGPoint(x0, y0));
        pWall->vSetPnt(1, CGPoint(x1, y1));
        pWall->vAdd(m_pDoc);
        m_pView->vRedrawNow();
        return pWall;
    }
    CRWall* pWall(INT_PTR i) { return static_cast<CRWall*>(m_pDoc->pGetWallAr()->GetAt(i)); }
    INT_PTR nWalls() { return m_pDoc->pGetWallAr()->GetSize(); }
    CRWallType* m_pType = nullptr;
};

TEST_F(WallCommandTest, AChainEndsWhenItsLastPointIsClickedAgain)
{
    m_pDoc->vSetCurrentWallType(nullptr);
    auto* pCommand = pStart(32791);
    EXPECT_EQ(m_pDoc->pGetCurrentWallType(), m_pType) << "the first wall type becomes current";
    EXPECT_EQ(pCommand->nStep, 1);
    EXPECT_FALSE(pCommand->bInUse(32801));
    EXPECT_TRUE(pCommand->bInUse(32800));
    vEnter(0, 0);
    EXPECT_EQ(pCommand->nStep, 3);
    EXPECT_EQ(m_pMain->m_nDrawingType, 2) << "walls are under construction";
    EXPECT_FALSE(m_pDoc->m_bStepStored) << "no undo while the chain is open";
    vEnter(4000, 0);
    vEnter(4000, 3000);
    EXPECT_EQ(pCommand->aNewWalls.GetSize(), 2);
    EXPECT_EQ(nWalls(), 0) << "the chain is the command's until it is committed";
    vEnter(4000, 3000);
    ASSERT_EQ(nWalls(), 2);
    EXPECT_TRUE(pCommand->aNewWalls.IsEmpty());
    EXPECT_EQ(pWall(0)->pGetLink(1), pWall(1));
    EXPECT_EQ(pWall(1)->pGetLink(0), pWall(0));
    EXPECT_EQ(pWall(0)->pGetType(), m_pType);
    EXPECT_EQ(m_pDoc->pGetLastUsedWallType(), m_pType);
    EXPECT_TRUE(m_pDoc->m_bStepStored);
    EXPECT_EQ(m_pMain->m_nDrawingType, 0);
    EXPECT_EQ(pCommand->nStep, 1) << "the next chain starts";
    EXPECT_EQ(m_pMain->m_pCommand, pCommand);
}

// The walls drawn next take the type chosen as the default of new walls,
// not the type the walls before them were drawn with.
TEST_F(WallCommandTest, TheDefaultWallTypeChosenAfterAChainIsTheTypeOfTheNextChain)
{
    auto* pCommand = pStart(32791);
    for (const CGPoint& p : {CGPoint(0, 0), CGPoint(4000, 0), CGPoint(4000, 0)})
        vEnter(p.x, p.y);
    ASSERT_EQ(nWalls(), 1);
    EXPECT_EQ(pWall(0)->pGetType(), m_pType);
    CRWallType* pInner = pAddCurrentWallType(m_pDoc, "Inner", CRWallType::KIND_INNER);
    m_pDoc->vSetCurrentWallType(m_pType);

    CRWallProp1 page;
    page.m_bPrefMode = true;
    CRPropertySheet sheet("Settings");
    sheet.AddPage(&page);
    CKvTestDriver::AnswerDialog(238, [](CKvDialogScript& s) {
        s.Select(1022, 1);
        s.Ok();
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(m_pDoc->pGetCurrentWallType(), pInner);

    for (const CGPoint& p : {CGPoint(0, 3000), CGPoint(4000, 3000), CGPoint(4000, 3000)})
        vEnter(p.x, p.y);
    ASSERT_EQ(nWalls(), 2);
    EXPECT_EQ(pWall(1)->pGetType(), pInner);
    EXPECT_EQ(m_pMain->m_pCommand, pCommand);
}

TEST_F(WallCommandTest, TheSamePointTwiceDropsTheFirstPoint)
{
    auto* pCommand = pStart(32791);
    vEnter(100, 100);
    vEnter(100.2, 100);
    EXPECT_EQ(pCommand->nStep, 1);
    EXPECT_TRUE(pCommand->aNewWalls.IsEmpty());
    EXPECT_EQ(nWalls(), 0);
}

TEST_F(WallCommandTest, EscapeDropsTheChainAndEndsBeforeAFirstPoint)
{
    m_pView->lastPoint.vSet(CGPoint(-10, -10));
    auto* pCommand = pStart(32791);
    const int nSnap = m_pView->pointBuffer.nGetCount();
    vEnter(0, 0);
    vEnter(1000, 0);
    vEnter(1000, 1000);
    pCommand->vOnEscape();
    AfxPumpPendingMessages();
    EXPECT_EQ(nWalls(), 0);
    EXPECT_TRUE(pCommand->aNewWalls.IsEmpty());
    EXPECT_EQ(m_pView->pointBuffer.nGetCount(), nSnap);
    EXPECT_DOUBLE_EQ(m_pView->lastPoint.m_pt.x, -10.0);
    EXPECT_TRUE(m_pDoc->m_bStepStored);
    EXPECT_EQ(pCommand->nStep, 1);
    m_pMain->SendMessage(WM_COMMAND, 32799, 0);
    AfxPumpPendingMessages();
    EXPECT_NE(dynamic_cast<CRCmdWall*>(m_pMain->m_pCommand), pCommand);
}

TEST_F(WallCommandTest, GoBackRemovesTheLastWall)
{
    auto* pCommand = pStart(32791);
    vEnter(0, 0);
    vEnter(1000, 0);
    vEnter(1000, 1000);
    pCommand->vOnStepBack();
    AfxPumpPendingMessages();
    ASSERT_EQ(pCommand->aNewWalls.GetSize(), 1);
    EXPECT_FALSE(static_cast<CRWall*>(pCommand->aNewWalls.GetAt(0))->bIsLinked(1));
    EXPECT_EQ(pCommand->nStep, 3) << "To point again, from the end of the first wall";
    EXPECT_DOUBLE_EQ(pCommand->ptAnchor.x, 1000.0);
    pCommand->vOnStepBack();
    AfxPumpPendingMessages();
    EXPECT_TRUE(pCommand->aNewWalls.IsEmpty());
    EXPECT_EQ(pCommand->nStep, 3) << "To point from the first point";
    EXPECT_DOUBLE_EQ(pCommand->ptAnchor.x, 0.0);
    pCommand->vOnStepBack();
    AfxPumpPendingMessages();
    EXPECT_EQ(pCommand->nStep, 1);
}

TEST_F(WallCommandTest, ARectangleRunsCounterClockwiseWhicheverWayItIsDrawn)
{
    struct Case
    {
        const char* pszName;
        double x, y;
    };
    for (const Case& c : {Case{"clockwise", 4000, -3000}, Case{"counter-clockwise", 4000, 3000}})
    {
        SCOPED_TRACE(c.pszName);
        const INT_PTR nBefore = nWalls();
        auto* pCommand = pStart(33301);
        EXPECT_TRUE(pCommand->bSuppressOrtho());
        vEnter(10000.0 * nBefore, 0);
        vEnter(10000.0 * nBefore + c.x, c.y);
        ASSERT_EQ(nWalls(), nBefore + 4);
        double dSum = 0.0;
        for (INT_PTR i = nBefore; i < nBefore + 4; ++i)
        {
            CRWall* p = pWall(i);
            dSum += (p->PntStart.y + p->PntEnd.y) * (p->PntEnd.x - p->PntStart.x);
            EXPECT_TRUE(p->bIsLinked(0));
            EXPECT_TRUE(p->bIsLinked(1));
            EXPECT_TRUE(p->PntEnd.bNear2D(p->pGetLink(1)->PntStart)) << "the loop is closed end to start";
        }
        EXPECT_LT(dSum, 0.0);
        EXPECT_EQ(pCommand->nStep, 1);
    }
}

TEST_F(WallCommandTest, AChainEndingOnAWallSideIsAttachedToIt)
{
    CRWall* pOld = pExisting(0, 5000, 6000, 5000);
    pStart(32791);
    vEnter(3000, 0);
    vEnter(3000, 5000);
    ASSERT_EQ(nWalls(), 2);
    CRWall* pNew = pWall(1);
    EXPECT_EQ(pNew->nGetLinkType(1), CRWall::LINK_SIDE);
    EXPECT_EQ(pNew->pGetLink(1), pOld);
    EXPECT_GE(iFindInArray(pOld->arAttached, pNew), 0);
}

TEST_F(WallCommandTest, AChainStartedAtAWallsStartFollowsThatWall)
{
    CRWall* pOld = pExisting(0, 0, 5000, 0);
    pStart(32791);
    vEnter(0, 0);
    vEnter(0, 3000);
    vEnter(0, 3000);
    ASSERT_EQ(nWalls(), 2);
    CRWall* pNew = pWall(1);
    EXPECT_EQ(pOld->pGetLink(0), pNew) << "joined end to end";
    EXPECT_EQ(pNew->pGetLink(1), pOld);
    EXPECT_TRUE(pNew->PntEnd.bNear2D(CGPoint(0, 0))) << "the new wall was turned round to lead into the old one";
}

// A chain whose last point lands on a free end of a wall is joined to it end
// to end, turned round when end meets end, and takes that wall's reference
// side and direction; a chain ending on a wall's side keeps its own.
TEST_F(WallCommandTest, AChainEndingOnAFreeWallEndJoinsItAndTakesItsReferenceSideAndDirection)
{
    CRWall fresh;
    fresh.vSetDefaults();
    const short nOtherRef = fresh.nRef == 2 ? 1 : 2;
    const short nOtherDir = fresh.nDir == 2 ? 1 : 2;
    struct Case
    {
        const char* pszName;
        double x;
        bool bTurned;   // the new wall was turned round to lead out of the old one
        bool bSide;     // a T-joint, not an end joint
    } const aCases[] = {
        {"on the old wall's start", 0, false, false},
        {"on the old wall's end", 6000, true, false},
        {"on the old wall's side", 3000, false, true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        TearDown();
        SetUp();
        CRWall* pOld = pExisting(0, 5000, 6000, 5000);
        pOld->nRef = nOtherRef;
        pOld->nDir = nOtherDir;
        pStart(32791);
        vEnter(c.x, 0);
        vEnter(c.x, 5000);
        ASSERT_EQ(nWalls(), 2);
        CRWall* pNew = pWall(1);
        EXPECT_TRUE(pOld->PntStart.bNear2D(CGPoint(0, 5000))) << "the old wall keeps its way";
        if (c.bSide)
        {
            EXPECT_EQ(pNew->nGetLinkType(1), CRWall::LINK_SIDE);
            EXPECT_EQ(pNew->nRef, fresh.nRef);
            EXPECT_EQ(pNew->nDir, fresh.nDir);
            continue;
        }
        const short nNewEnd = c.bTurned ? 0 : 1;
        EXPECT_TRUE(pNew->Pnt(nNewEnd).bNear2D(CGPoint(c.x, 5000)));
        EXPECT_EQ(pNew->pGetLink(nNewEnd), pOld);
        EXPECT_EQ(pOld->pGetLink(c.bTurned ? 1 : 0), pNew);
        // Turned round, it keeps the old wall's side in plan: its own
        // reference side is the mirror of the one it took.
        EXPECT_EQ(pNew->nRef, c.bTurned ? 5 - nOtherRef : nOtherRef);
        EXPECT_EQ(pNew->nDir, nOtherDir);
    }
}

// A chain starting where the sides of two walls cross is attached to the
// wall more nearly square to the chain, and to the later one on a tie.
TEST_F(WallCommandTest, AChainStartingOnTwoWallSidesIsAttachedToTheSquarerOneAndTheLaterOnATie)
{
    struct Case
    {
        const char* pszName;
        int aWalls[2]; // 0 = across the chain, 1 and 2 = at 45 degrees either way
        int nAttached;
    } const aCases[] = {
        {"the square wall first", {0, 1}, 0},
        {"the square wall later", {1, 0}, 0},
        {"a tie, rising wall later", {2, 1}, 1},
        {"a tie, falling wall later", {1, 2}, 2},
    };
    const CGPoint aEnds[3][2] = {{{-3000, 0}, {3000, 0}}, {{-3000, -3000}, {3000, 3000}}, {{3000, -3000}, {-3000, 3000}}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        TearDown();
        SetUp();
        CRWall* apWalls[3] = {};
        for (int n : c.aWalls)
            apWalls[n] = pExisting(aEnds[n][0].x, aEnds[n][0].y, aEnds[n][1].x, aEnds[n][1].y);
        pStart(32791);
        // Two walls, so that the chain's links are looked for again at the end.
        vEnter(0, 0);
        vEnter(1000, 2000);
        vEnter(0, 4000);
        vEnter(0, 4000);
        ASSERT_EQ(nWalls(), 4);
        CRWall* pFirst = pWall(2);
        EXPECT_EQ(pFirst->nGetLinkType(0), CRWall::LINK_SIDE);
        EXPECT_EQ(pFirst->pGetLink(0), apWalls[c.nAttached]);
    }
}

// The walls are made visible when the command starts: the wall display
// comes on, and the supporting-wall drawing when no wall drawing is on.
class WallCommandFrameTest : public PlanFrameCommandTest
{
protected:
    void SetUp() override
    {
        PlanFrameCommandTest::SetUp();
        pAddCurrentWallType(m_pDoc, "Outer", CRWallType::KIND_OUTER);
    }
};

TEST_F(WallCommandFrameTest, StartingTheCommandShowsTheWallsAndAWallDrawing)
{
    auto* pFrame = DYNAMIC_DOWNCAST(CKapMDIChildFrame, m_pView->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);
    struct Case
    {
        const char* pszName;
        bool bWalls;
        int nDrawing; // the wall drawing flag on before, 0 = none
        bool bSupportAfter;
    } const aCases[] = {
        {"nothing shown", false, 0, true},
        {"the reference line shown", false, 3, false},
        {"the inside and outside shown", true, 1, false},
        {"walls shown without a drawing", true, 0, true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        for (int nFlag : {1, 2, 3})
            pFrame->vSetShowFlag(nFlag, nFlag == c.nDrawing ? 1 : 0);
        pFrame->vSetShowFlag(25, c.bWalls ? 1 : 0);
        m_pMain->vSetCommand(new CRCmdWall(32791));
        AfxPumpPendingMessages();
        EXPECT_TRUE(pFrame->bShowFlag(25));
        EXPECT_EQ(pFrame->bShowFlag(2), c.bSupportAfter);
        if (c.nDrawing != 0)
            EXPECT_TRUE(pFrame->bShowFlag(c.nDrawing));
    }
}

// Two storeys: a chain drawn on the current layer (0) from the start of a
// wall of another floor (layer 1) joins it only while storeys work together
// (setting 164 at 1); kept apart, that floor's wall keeps its own joints.
TEST_F(WallCommandTest, AChainJoinsOnlyAWallOfItsStoreyWhileStoreysAreKeptApart)
{
    const struct
    {
        const char* pszName;
        int nStoreysTogether;
        bool bJoined;
    } aCases[] = {
        {"storeys apart", 0, false},
        {"storeys together", 1, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        TearDown();
        SetUp();
        m_pDoc->vSetCommonInt(164, c.nStoreysTogether);
        // The floor below is shown, so its wall is picked under the point.
        m_pDoc->pGetLayers()->vSetLayer(1, "Ground floor", true, false);
        m_pDoc->pGetLayers()->vSetCurrentOnly(false);
        CRWall* pOld = pExisting(0, 0, 5000, 0);
        pOld->vSetLayer(1);
        m_pView->vRedrawNow();
        // Two walls, so that the chain's ends are looked for again at the end.
        pStart(32791);
        vEnter(0, 0);
        vEnter(0, 3000);
        vEnter(-2000, 3000);
        vEnter(-2000, 3000);
        ASSERT_EQ(nWalls(), 3);
        EXPECT_EQ(pOld->bIsLinked(0), c.bJoined);
        bool bNewJoined = false;
        for (INT_PTR i = 1; i < 3; ++i)
            bNewJoined = bNewJoined || pWall(i)->pGetLink(0) == pOld || pWall(i)->pGetLink(1) == pOld;
        EXPECT_EQ(bNewJoined, c.bJoined);
    }
}

// Two storeys: a rectangle drawn with its property sheet over a closed
// outline of another floor (layer 1) merges with it only while storeys work
// together (setting 164 at 1); kept apart, that outline's joints stay.
TEST_F(WallCommandTest, ARectangleMergesOnlyWithAnOutlineOfItsStorey)
{
    const struct
    {
        const char* pszName;
        int nStoreysTogether;
        bool bMerged;
    } aCases[] = {
        {"storeys apart", 0, false},
        {"storeys together", 1, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        TearDown();
        SetUp();
        m_pDoc->vSetCommonInt(164, c.nStoreysTogether);
        pStart(33301);
        vEnter(0, 0);
        vEnter(4000, 3000);
        ASSERT_EQ(nWalls(), 4);
        std::vector<std::pair<CRWall*, CRWall*>> aLinks;
        for (INT_PTR i = 0; i < 4; ++i)
        {
            pWall(i)->vSetLayer(1);
            aLinks.emplace_back(pWall(i)->pGetLink(0), pWall(i)->pGetLink(1));
        }
        CRCmdWall::s_bShowProps = 1;
        CKvTestDriver::AnswerDialog(238, [](CKvDialogScript& s) { s.Ok(); });
        pStart(33301);
        vEnter(2000, 1000);
        vEnter(6000, 4000);
        ASSERT_GE(nWalls(), 8);
        bool bSame = true;
        for (INT_PTR i = 0; i < 4; ++i)
            bSame = bSame && aLinks[i] == std::make_pair(pWall(i)->pGetLink(0), pWall(i)->pGetLink(1));
        EXPECT_EQ(!bSame, c.bMerged);
        CRCmdWall::s_bShowProps = 0;
    }
}

// A rectangle confirmed over a closed outline it crosses becomes one outline
// with it: the walls are split where they cross and the outer walls are
// joined end to end around both.
TEST_F(WallCommandTest, ARectangleOverAnOutlineMergesIntoOneOuterLoop)
{
    pStart(33301);
    vEnter(0, 0);
    vEnter(4000, 3000);
    ASSERT_EQ(nWalls(), 4);
    CRCmdWall::s_bShowProps = 1;
    CKvTestDriver::AnswerDialog(238, [](CKvDialogScript& s) { s.Ok(); });
    pStart(33301);
    vEnter(2000, 1000);
    vEnter(6000, 4000);
    CRCmdWall::s_bShowProps = 0;
    ASSERT_EQ(nWalls(), 12) << "each rectangle split twice where they cross";
    CRWall* pCorner = nullptr;
    for (INT_PTR i = 0; i < nWalls(); ++i)
        if (pWall(i)->PntStart.bNear2D(CGPoint(0, 0)))
            pCorner = pWall(i);
    ASSERT_NE(pCorner, nullptr);
    const CGPoint aLoop[] = {{0, 0},       {4000, 0},    {4000, 1000}, {6000, 1000},
                             {6000, 4000}, {2000, 4000}, {2000, 3000}, {0, 3000}};
    CRWall* p = pCorner;
    for (const CGPoint& pt : aLoop)
    {
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->PntStart.bNear2D(pt)) << pt.x << ", " << pt.y;
        EXPECT_EQ(p->nGetLinkType(1), CRWall::LINK_END);
        CRWall* pNext = p->pGetLink(1);
        if (pNext != nullptr)
            EXPECT_EQ(pNext->pGetLink(0), p);
        p = pNext;
    }
    EXPECT_EQ(p, pCorner) << "the loop closes";
}

TEST_F(WallCommandTest, WithoutWallTypesTheDefinitionDialogDecides)
{
    m_pDoc->pGetWallTypeAr()->RemoveAll();
    delete m_pType;
    m_pDoc->vSetCurrentWallType(nullptr);
    CKvTestDriver::AnswerDialog(CRWallDefDlg::IDD, [](CKvDialogScript& dlg) { dlg.Cancel(); });
    auto* pCancelled = pStart(32791);
    EXPECT_NE(dynamic_cast<CRCmdWall*>(m_pMain->m_pCommand), pCancelled) << "no wall type: the command ends";

    CKvTestDriver::AnswerDialog(CRWallDefDlg::IDD, [](CKvDialogScript& dlg) {
        dlg.SetText(CRWallDefDlg::IDC_NAME, "Brick");
        dlg.SetText(CRWallDefDlg::IDC_WIDTH, "300");
        dlg.SetText(CRWallDefDlg::IDC_THICKNESS0, "100");
        dlg.Ok();
    });
    auto* pCommand = pStart(32791);
    ASSERT_EQ(m_pDoc->pGetWallTypeAr()->GetSize(), 1);
    CRWallType* pNew = m_pDoc->pGetWallTypeAr()->GetAt(0);
    EXPECT_EQ(m_pDoc->pGetCurrentWallType(), pNew);
    EXPECT_EQ(pNew->m_strName, "Brick");
    EXPECT_DOUBLE_EQ(pNew->m_dWidth, 300.0);
    EXPECT_EQ(pNew->nGetTextureFactor(), 400) << "scale 0 stands for the default";
    EXPECT_TRUE(pNew->strGetTexture().IsEmpty());
    EXPECT_EQ(m_pMain->m_pCommand, pCommand);
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
}

class WallPointInputTest : public WallCommandTest
{
protected:
    std::unique_ptr<CRInpWallPnt> pInput(const CGPoint& ptFrom)
    {
        return std::make_unique<CRInpWallPnt>(62231, 7, nullptr, ptFrom, 0);
    }
};

TEST_F(WallPointInputTest, ACurvedWallIsCutIntoChordsNoLongerThanTheMaximum)
{
    auto pStep = pInput(CGPoint(0, 0));
    CRWallCmdDlg& dlg = pStep->rGetDialog();
    dlg.m_nAction = CRWallCmdDlg::ACTION_CURVED;
    dlg.m_dRadius = 2000.0;
    dlg.m_dMaxLength = 600.0;
    dlg.m_nLengthMode = CRWallCmdDlg::LENGTH_MAX;
    pStep->bCurve = 1;
    CGPointArray a;
    // A quarter circle: 2 * 2000 * sin(7.5) = 522 is the first chord within 600.
    pStep->vGetArcPoints(CGPoint(0, 0), CGPoint(2000, 2000), a);
    ASSERT_EQ(a.GetSize(), 6);
    EXPECT_TRUE(a[5].bNear2D(CGPoint(2000, 2000)));
    for (INT_PTR i = 0; i + 1 < a.GetSize(); ++i)
        EXPECT_NEAR(a[i].dDist(a[i + 1]), 522.1, 0.5);
    EXPECT_NEAR(a[0].dDist(CGPoint(0, 2000)), 2000.0, 0.01) << "the positive radius puts the centre left of the way";

    dlg.m_nLengthMode = CRWallCmdDlg::LENGTH_SEGMENTS;
    dlg.m_nSegments = 3;
    a.RemoveAll();
    pStep->vGetArcPoints(CGPoint(0, 0), CGPoint(2000, 2000), a);
    EXPECT_EQ(a.GetSize(), 3);
}

TEST_F(WallPointInputTest, AHalfCircleTurnsClockwiseOnlyForANegativeRadius)
{
    auto pStep = pInput(CGPoint(0, 0));
    CRWallCmdDlg& dlg = pStep->rGetDialog();
    dlg.m_nLengthMode = CRWallCmdDlg::LENGTH_SEGMENTS;
    dlg.m_nSegments = 2;
    for (double r : {1000.0, -1000.0})
    {
        dlg.m_dRadius = r;
        CGPointArray a;
        pStep->vGetArcPoints(CGPoint(0, 0), CGPoint(2000, 0), a);
        ASSERT_EQ(a.GetSize(), 2);
        EXPECT_NEAR(a[0].x, 1000.0, 1e-6);
        EXPECT_NEAR(a[0].y, r > 0 ? -1000.0 : 1000.0, 1e-6) << r;
    }
}

TEST_F(WallPointInputTest, APartialCircleMakesSidesOfARegularPolygon)
{
    auto pStep = pInput(CGPoint(0, 0));
    CRWallCmdDlg& dlg = pStep->rGetDialog();
    dlg.m_nPartSegments = 3;
    dlg.m_nCircleSegments = 8;
    CGPointArray a;
    pStep->vGetPartialCirclePoints(CGPoint(0, 0), CGPoint(1000, 0), a);
    ASSERT_EQ(a.GetSize(), 3) << "two corners between the points, then the end";
    const double dSide = CGPoint(0, 0).dDist(a[0]);
    EXPECT_NEAR(a[0].dDist(a[1]), dSide, 1e-6);
    EXPECT_NEAR(a[1].dDist(a[2]), dSide, 1e-6);
    EXPECT_TRUE(a[2].bNear2D(CGPoint(1000, 0)));
}

TEST_F(WallPointInputTest, ExtendToWallFindsTheNearestWallAhead)
{
    pExisting(-3000, -1000, -3000, 1000);   // behind the start
    pExisting(5000, -1000, 5000, 1000);
    pExisting(8000, -1000, 8000, 1000);
    CRWall* pStartWall = pExisting(0, -1000, 0, 1000);
    auto pStep = std::make_unique<CRInpWallPnt>(62231, 7, pStartWall, CGPoint(0, 0), 0);
    CGPoint pt;
    ASSERT_TRUE(pStep->bExtendToWall(pt));
    EXPECT_TRUE(pt.bNear2D(CGPoint(5000, 0)));
    pStep->rGetDialog().m_dAngle = 90.0;
    EXPECT_FALSE(pStep->bExtendToWall(pt)) << "nothing ahead upwards";
}

// Two storeys: the nearest wall ahead of a wall drawn on the current layer (0)
// is one of its storey while storeys are kept apart (setting 164 at 0); a
// nearer wall of another floor (layer 1) stops it only while storeys work
// together.
TEST_F(WallPointInputTest, ExtendToWallStopsAtAWallOfTheStoreyWhileStoreysAreKeptApart)
{
    pExisting(5000, -1000, 5000, 1000)->vSetLayer(1);
    pExisting(8000, -1000, 8000, 1000);
    auto pStep = std::make_unique<CRInpWallPnt>(62231, 7, nullptr, CGPoint(0, 0), 0);
    const struct
    {
        const char* pszName;
        int nStoreysTogether;
        double x;
    } aCases[] = {
        {"storeys apart", 0, 8000.0},
        {"storeys together", 1, 5000.0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_pDoc->vSetCommonInt(164, c.nStoreysTogether);
        CGPoint pt;
        ASSERT_TRUE(pStep->bExtendToWall(pt));
        EXPECT_TRUE(pt.bNear2D(CGPoint(c.x, 0)));
    }
}

TEST_F(WallPointInputTest, TheDialogWritesItsChoicesAndGuardsThePartialCircle)
{
    auto pStep = pInput(CGPoint(0, 0));
    EXPECT_TRUE(CRWallCmdDlg::bValidPartialCircle(3, 8));
    EXPECT_FALSE(CRWallCmdDlg::bValidPartialCircle(0, 8));
    EXPECT_FALSE(CRWallCmdDlg::bValidPartialCircle(3, 2));
    EXPECT_FALSE(CRWallCmdDlg::bValidPartialCircle(8, 8));
    CKvTestDriver::AnswerDialog(CRWallCmdDlg::IDD, [](CKvDialogScript& dlg) {
        dlg.Click(CRWallCmdDlg::IDC_PARTIAL);
        EXPECT_FALSE(dlg.IsEnabled(CRWallCmdDlg::IDC_ANGLE));
        EXPECT_TRUE(dlg.IsEnabled(CRWallCmdDlg::IDC_PART_SEGMENTS));
        dlg.SetText(CRWallCmdDlg::IDC_PART_SEGMENTS, "8");
        dlg.SetText(CRWallCmdDlg::IDC_CIRCLE_SEGMENTS, "8");
        EXPECT_FALSE(dlg.IsEnabled(IDOK));
        dlg.SetText(CRWallCmdDlg::IDC_PART_SEGMENTS, "2");
        EXPECT_TRUE(dlg.IsEnabled(IDOK));
        dlg.Ok();
    });
    pStep->vOnCalculator();
    EXPECT_EQ(pStep->bCurve, 1);
    EXPECT_EQ(m_pDoc->pGetCommon()->nGetInt(75), 2) << "the choice is kept for the next segment";
    EXPECT_EQ(m_pDoc->pGetCommon()->nGetInt(296), 2);
    CKvTestDriver::AnswerDialog(CRWallCmdDlg::IDD, [](CKvDialogScript& dlg) { dlg.Cancel(); });
    pStep->vOnCalculator();
    EXPECT_EQ(pStep->bCurve, 0);
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
}
// The division radios switch between the maximum length and the segment
// count of a curved wall; every dialog opened afterwards in the project
// shows the values of the last OK, while "Long arc" stays its holder's own.
TEST_F(WallPointInputTest, ACurvedWallsDivisionChoosesItsFieldAndTheLastOkIsWhatEveryDialogShows)
{
    auto pStep = pInput(CGPoint(0, 0));
    CRWallCmdDlg other; // another segment's dialog, made before the OK
    CKvTestDriver::AnswerDialog(CRWallCmdDlg::IDD, [](CKvDialogScript& dlg) {
        dlg.Click(CRWallCmdDlg::IDC_PARTIAL);
        dlg.SetText(CRWallCmdDlg::IDC_PART_SEGMENTS, "4");
        dlg.SetText(CRWallCmdDlg::IDC_CIRCLE_SEGMENTS, "12");
        dlg.Click(CRWallCmdDlg::IDC_EXTEND);
        dlg.SetText(CRWallCmdDlg::IDC_ANGLE, "30");
        dlg.Click(CRWallCmdDlg::IDC_CURVED);
        dlg.SetText(CRWallCmdDlg::IDC_RADIUS, "2500");
        dlg.SetText(CRWallCmdDlg::IDC_MAX_LENGTH, "800");
        struct
        {
            int nRadio;
            bool bSegmentsOn;
        } const aDivisions[] = {{CRWallCmdDlg::IDC_SEGMENTS_MODE, true}, {CRWallCmdDlg::IDC_MAX_LENGTH_MODE, false},
                                {CRWallCmdDlg::IDC_SEGMENTS_MODE, true}};
        for (const auto& d : aDivisions)
        {
            dlg.Click(d.nRadio);
            EXPECT_EQ(dlg.IsEnabled(CRWallCmdDlg::IDC_SEGMENTS), d.bSegmentsOn);
            EXPECT_EQ(dlg.IsEnabled(CRWallCmdDlg::IDC_MAX_LENGTH), !d.bSegmentsOn);
        }
        dlg.SetText(CRWallCmdDlg::IDC_SEGMENTS, "7");
        dlg.Click(CRWallCmdDlg::IDC_LONG_ARC);
        dlg.Ok();
    });
    pStep->vOnCalculator();
    const CRCommon& common = *m_pDoc->pGetCommon();
    EXPECT_EQ(common.nGetInt(75), CRWallCmdDlg::ACTION_CURVED);
    EXPECT_EQ(common.nGetInt(76), CRWallCmdDlg::LENGTH_SEGMENTS);
    EXPECT_EQ(common.nGetInt(77), 7);
    EXPECT_EQ(common.nGetInt(296), 4);
    EXPECT_EQ(common.nGetInt(297), 12);
    EXPECT_DOUBLE_EQ(common.dGetReal(40), 30.0);
    EXPECT_DOUBLE_EQ(common.dGetReal(41), 2500.0);
    EXPECT_DOUBLE_EQ(common.dGetReal(42), 800.0);

    struct
    {
        const char* pszName;
        CRWallCmdDlg* pDlg;
        UINT nLongArc;
    } const aReopened[] = {
        {"the same segment's dialog", &pStep->rGetDialog(), 1},
        {"another segment's dialog", &other, 0},
    };
    for (const auto& r : aReopened)
    {
        SCOPED_TRACE(r.pszName);
        CKvTestDriver::AnswerDialog(CRWallCmdDlg::IDD, [&r](CKvDialogScript& dlg) {
            EXPECT_EQ(dlg.GetCheck(CRWallCmdDlg::IDC_CURVED), 1u);
            EXPECT_EQ(dlg.GetCheck(CRWallCmdDlg::IDC_SEGMENTS_MODE), 1u);
            EXPECT_EQ(dlg.GetCheck(CRWallCmdDlg::IDC_LONG_ARC), r.nLongArc);
            EXPECT_TRUE(dlg.IsEnabled(CRWallCmdDlg::IDC_SEGMENTS));
            EXPECT_FALSE(dlg.IsEnabled(CRWallCmdDlg::IDC_MAX_LENGTH));
            const struct
            {
                int nID;
                double dValue;
            } aFields[] = {{CRWallCmdDlg::IDC_ANGLE, 30.0},          {CRWallCmdDlg::IDC_RADIUS, 2500.0},
                           {CRWallCmdDlg::IDC_MAX_LENGTH, 800.0},    {CRWallCmdDlg::IDC_SEGMENTS, 7.0},
                           {CRWallCmdDlg::IDC_PART_SEGMENTS, 4.0},   {CRWallCmdDlg::IDC_CIRCLE_SEGMENTS, 12.0}};
            for (const auto& f : aFields)
                EXPECT_DOUBLE_EQ(atof(dlg.GetText(f.nID)), f.dValue) << f.nID;
            dlg.Cancel();
        });
        r.pDlg->DoModal();
    }
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
}

// The dialog opens with the focus in the field of the action last chosen,
// and its angle takes a slope as a pitch does.
TEST_F(WallPointInputTest, TheDialogOpensOnTheFieldOfItsActionAndTakesASlopeAsTheAngle)
{
    auto pStep = pInput(CGPoint(0, 0));
    struct Case
    {
        const char* pszName;
        int nAction;
        int nFocus;
    } const aCases[] = {
        {"extend to wall", CRWallCmdDlg::ACTION_EXTEND, CRWallCmdDlg::IDC_ANGLE},
        {"curved wall", CRWallCmdDlg::ACTION_CURVED, CRWallCmdDlg::IDC_RADIUS},
        {"partial circle", CRWallCmdDlg::ACTION_PARTIAL, CRWallCmdDlg::IDC_PART_SEGMENTS},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_pDoc->pGetCommon()->vSetInt(75, c.nAction);
        int nFocus = 0;
        CKvTestDriver::AnswerDialog(CRWallCmdDlg::IDD, [&nFocus](CKvDialogScript& dlg) {
            CWnd* pFocus = CWnd::GetFocus();
            nFocus = pFocus != nullptr ? pFocus->GetDlgCtrlID() : 0;
            dlg.Cancel();
        });
        CRWallCmdDlg dlg;
        dlg.DoModal();
        EXPECT_EQ(nFocus, c.nFocus);
    }
    m_pDoc->pGetCommon()->vSetInt(75, CRWallCmdDlg::ACTION_EXTEND);
    CString strAngle;
    CKvTestDriver::AnswerDialog(CRWallCmdDlg::IDD, [&strAngle](CKvDialogScript& dlg) {
        dlg.GetDialog()->GetDlgItem(CRWallCmdDlg::IDC_ANGLE)->SetFocus();
        dlg.SetText(CRWallCmdDlg::IDC_ANGLE, "100%");
        dlg.GetDialog()->GetDlgItem(CRWallCmdDlg::IDC_EXTEND)->SetFocus();
        strAngle = dlg.GetText(CRWallCmdDlg::IDC_ANGLE);
        dlg.Ok();
    });
    pStep->vOnCalculator();
    EXPECT_NEAR(atof(strAngle), 45.0, 1e-6) << "a rise of 100 % is 45 degrees";
    EXPECT_NEAR(pStep->rGetDialog().m_dAngle, 45.0, 1e-6);
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
}
} // namespace wallcommandtest

namespace wallcommandtest
{
// With "show properties" on, the property sheet decides whether a drawn
// chain is kept: OK keeps it with the sheet's values, Cancel throws it away.
TEST_F(WallCommandTest, ThePropertySheetKeepsOrDiscardsTheChain)
{
    CRCmdWall::s_bShowProps = 1;
    pStart(32791);
    CKvTestDriver::AnswerDialog(238, [](CKvDialogScript& s) {
        s.SetText(1114, "2700");
        s.Ok();
    });
    vEnter(0, 0);
    vEnter(4000, 0);
    vEnter(4000, 0);
    ASSERT_EQ(nWalls(), 1);
    EXPECT_DOUBLE_EQ(pWall(0)->dGetRawZ(1, CRWall::LEVEL_UPPER), 2700.0);

    CKvTestDriver::AnswerDialog(238, [](CKvDialogScript& s) { s.Cancel(); });
    vEnter(0, 3000);
    vEnter(4000, 3000);
    vEnter(4000, 3000);
    EXPECT_EQ(nWalls(), 1) << "the cancelled chain is not added";
}

// The wall type button hands the chosen type to the preferences, which
// admit only their wall types page for it; cancelled, the choice and the
// project's current type stay as they were.
TEST_F(WallCommandTest, TheWallTypeButtonOpensThePreferencesForTheChosenType)
{
    CRCmdWall::s_bShowProps = 0;
    pStart(32791);
    vEnter(0, 0);
    vEnter(4000, 0);
    vEnter(4000, 0);
    ASSERT_EQ(nWalls(), 1);
    CRWallType* pCurrent = m_pDoc->pGetCurrentWallType();
    int nChosenOnTheTypesPage = -1;
    CKvTestDriver::AnswerDialog(243, [&](CKvDialogScript& s) {
        nChosenOnTheTypesPage = s.GetSelection(1073);
        s.Cancel();
    });
    CKvTestDriver::AnswerDialog(238, [](CKvDialogScript& s) {
        s.Click(1571);
        EXPECT_EQ(s.GetSelection(1022), 0) << "the same type again";
        s.Cancel();
    });
    EXPECT_FALSE(pWall(0)->bEditProperties(nullptr));
    EXPECT_EQ(CKvTestDriver::DialogsShown(), (std::vector<UINT>{238, 243}));
    EXPECT_EQ(nChosenOnTheTypesPage, 0);
    EXPECT_EQ(m_pDoc->pGetCurrentWallType(), pCurrent);
}

// A committed chain is one step of Edit > Undo, whatever number of walls
// it holds.
TEST_F(WallCommandTest, ACommittedChainIsOneUndoStep)
{
    pStart(32791);
    vEnter(0, 0);
    vEnter(4000, 0);
    vEnter(4000, 3000);
    vEnter(4000, 3000);
    ASSERT_EQ(nWalls(), 2);
    vSend(32834);
    EXPECT_EQ(nWalls(), 0);
    vSend(32835);
    EXPECT_EQ(nWalls(), 2);
}

} // namespace wallcommandtest
