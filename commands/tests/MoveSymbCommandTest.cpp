// The drag commands that pick their own items: a truss mark dragged far
// enough moves by the drag, a short drag puts it back at its automatic
// place, and every drag is one undo step; a press beside everything picks
// nothing and records nothing.
#include "commands/tests/CommandTestSupport.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/KapDC.h"
#include "app/RInputBar.h"
#include "app/RUndoManager.h"
#include "commands/RCmdMove.h"
#include "commands/RCmdMoveMan.h"
#include "commands/RCmdMoveSymb.h"
#include "core/RPointBuffer.h"
#include "core/RSelAr.h"
#include "loads/RMetalWork.h"
#include "project/RCommon.h"
#include "runtime/Profile.h"
#include "views/GMoveObject.h"
#include "views/RMoveMetalWork.h"
#include "drawing/RLine.h"
#include "drawing/RMPoint.h"
#include "drawing/RMLine.h"
#include "drawing/RSnapMode.h"
#include "drawing/RText.h"
#include "views/RViewPort.h"
#include "roof/RRoofSurface.h"
#include "roof/tests/ClosedPlane.h"
#include "truss/Truss.h"
#include "views/RInputSteps.h"

namespace movesymbcommandtest
{
constexpr WORD DRAW_TRUSSMARK = 19;

class MoveSymbCommandTest : public CommandViewTest
{
protected:
    std::unique_ptr<CRTruss> m_pTruss;

    void SetUp() override
    {
        CommandViewTest::SetUp();
        m_pTruss = std::make_unique<CRTruss>();
        *m_pTruss->pGetPnt(0) = CGPoint(0, 0);
        *m_pTruss->pGetPnt(1) = CGPoint(10000, 0);
        vRegisterMark();
    }
    void vRegisterMark()
    {
        AfxPumpPendingMessages();
        m_pView->pointBuffer.vAddSegment(DRAW_TRUSSMARK, m_pTruss.get(), CGPoint(4900, 0), CGPoint(5100, 0));
    }
    void TearDown() override
    {
        vDropCommands(*m_pMain);
        m_pView->pointBuffer.vReset();
        CommandViewTest::TearDown();
        m_pTruss.reset();
    }
    // A press or a release of the command's selection step at a world point.
    void vButton(const CGPoint& pt, bool bDown)
    {
        auto* pStep = dynamic_cast<CRInpSel*>(m_pView->pInput != nullptr ? m_pView->pInput->pGetInput() : nullptr);
        ASSERT_NE(pStep, nullptr);
        pStep->bPressed = bDown ? 1 : 0;
        pStep->ptCur = pt;
        m_pMain->m_pCommand->vDo();
    }
    CGPoint ptUnitsRight(const CGPoint& pt, int n) const
    {
        POINT p = m_pView->ptToDevice(pt);
        p.x += n;
        return m_pView->ptToWorld(p);
    }
    int nUndoSteps() { return m_pDoc->pGetUndoManager()->nGetRecordCount(); }
    CGPoint ptMarkOffset()
    {
        CGPoint p;
        return m_pTruss->GetMarkOffset(p);
    }
    // A horizontal dimension line over two short lines at x 0 and 2000 at
    // level y, placed the distance above them, in the document.
    std::vector<std::unique_ptr<CRLine>> m_aMeasured;
    CRMLine* pNewDimensionLine(double y, double dDistance)
    {
        auto* pLine = new CRMLine;
        for (double x : {0.0, 2000.0})
        {
            m_aMeasured.push_back(std::make_unique<CRLine>(CGPoint(x, y), CGPoint(x + 1.0, y - 500.0)));
            pLine->vAddMPoint(new CRMPointEnd(new CRIDLine(1, m_aMeasured.back().get())));
        }
        pLine->m_nDirection = MLINE_HORIZONTAL;
        pLine->vSetPnts(CGPoint(1000.0, y + dDistance));
        pLine->vAdd(m_pDoc);
        return pLine;
    }
};

TEST_F(MoveSymbCommandTest, ATrussmarkMovesByALongDragAndGoesBackOnAShortOne)
{
    m_pMain->vSetCommand(new CRCmdMoveTrussmark(33002));
    AfxPumpPendingMessages();
    ASSERT_NE(pGetToolEntry(), nullptr);
    EXPECT_GE(CString(pGetToolEntry()->strGetPromptText()).Find("Click and drag trussmark. Click to reset position."), 0);
    const CGPoint ptGrab(5000, 0);
    const CGPoint ptFar = ptUnitsRight(ptGrab, 40);
    const int nSteps = nUndoSteps();
    vButton(ptGrab, true);
    EXPECT_FALSE(m_pMain->m_pCommand->bAllowUndo()) << "no undo while the button is held";
    vButton(ptFar, false);
    EXPECT_EQ(nUndoSteps(), nSteps + 1);
    EXPECT_NEAR(ptMarkOffset().x, ptFar.x - ptGrab.x, 1e-6);
    EXPECT_TRUE(m_pMain->m_pCommand->bAllowUndo());

    // Nine device units are still a click. The redraw after the drag
    // emptied the pick buffer of the mark that belongs to no document.
    vRegisterMark();
    vButton(ptGrab, true);
    vButton(ptUnitsRight(ptGrab, 9), false);
    EXPECT_NEAR(ptMarkOffset().x, 0.0, 1e-6);
    EXPECT_NEAR(ptMarkOffset().y, 0.0, 1e-6);
    EXPECT_EQ(nUndoSteps(), nSteps + 2);
}

TEST_F(MoveSymbCommandTest, APressBesideEverythingPicksNothingAndEscapeEnds)
{
    struct Case
    {
        const char* pszName;
        CRCommand* (*pfnMake)();
    };
    const Case aCases[] = {
        {"trussmark", []() -> CRCommand* { return new CRCmdMoveTrussmark(33002); }},
        {"symbols", []() -> CRCommand* { return new CRCmdMoveSymb(33046); }},
        {"dimension lines", []() -> CRCommand* { return new CRCmdMoveMultMLine(32995); }},
        {"slope arrow", []() -> CRCommand* { return new CRCmdMoveArr(32883); }},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRCommand* pCommand = c.pfnMake();
        CRuntimeClass* pClass = pCommand->GetRuntimeClass();
        m_pMain->vSetCommand(pCommand);
        AfxPumpPendingMessages();
        const int nSteps = nUndoSteps();
        vButton(CGPoint(-50000, -50000), true);
        vButton(CGPoint(-40000, -50000), false);
        EXPECT_EQ(nUndoSteps(), nSteps);
        EXPECT_EQ(m_pMain->m_pCommand->nStep, 1);
        vSend(ID_COMMAND_ESCAPE);
        EXPECT_TRUE(m_pMain->m_pCommand == nullptr || m_pMain->m_pCommand->GetRuntimeClass() != pClass)
            << "Escape at the first step ends the command";
    }
}
TEST_F(MoveSymbCommandTest, OneMarkedObjectIsDraggedByItsMarkAndSeveralAreDraggedWhole)
{
    CRLine* pA = new CRLine(CGPoint(0, 0), CGPoint(100, 0));
    CRLine* pB = new CRLine(CGPoint(0, 50), CGPoint(100, 50));
    pA->vAdd(m_pDoc);
    pB->vAdd(m_pDoc);
    pA->m_bMarked = 1;
    pB->m_bMarked = 1;
    m_pDoc->pGetSelection()->Add(pA);
    vSend(32774);
    auto* pSymb = dynamic_cast<CRCmdMoveSymb*>(m_pMain->m_pCommand);
    ASSERT_NE(pSymb, nullptr);
    EXPECT_EQ(pSymb->nCmdID, 33046u);
    EXPECT_EQ(pSymb->pPreset, pA) << "the marked object is taken at the first pick";
    vSend(ID_COMMAND_ESCAPE);

    // Several marked objects are dragged whole, together.
    auto* pFirst = new CRViewPort(CGRect(0, 1000, 2000, 0), &m_pView->showMode);
    auto* pSecond = new CRViewPort(CGRect(3000, 1000, 5000, 0), &m_pView->showMode);
    for (CRViewPort* p : {pFirst, pSecond})
    {
        p->vAdd(m_pDoc);
        p->m_bMarked = 1;
    }
    auto vSelectBoth = [&]() {
        m_pDoc->pGetSelection()->RemoveAll();
        m_pDoc->pGetSelection()->Add(pFirst);
        m_pDoc->pGetSelection()->Add(pSecond);
        vSend(32774);
    };
    auto vDragStep = [&](const CGPoint& pt) {
        CRInput* pStep = m_pView->pInput != nullptr ? m_pView->pInput->pGetInput() : nullptr;
        ASSERT_NE(dynamic_cast<CRInpPoint*>(pStep), nullptr);
        pStep->ptCur = pt;
        m_pMain->m_pCommand->vDo();
    };
    auto ptCentre = [](CRViewPort* p) {
        CGPoint pt;
        p->GetCentrePnt(pt);
        return pt;
    };
    const CGPoint ptA = ptCentre(pFirst), ptB = ptCentre(pSecond);
    vSelectBoth();
    auto* pMan = dynamic_cast<CRCmdMoveMan*>(m_pMain->m_pCommand);
    ASSERT_NE(pMan, nullptr);
    EXPECT_EQ(pMan->pSel->GetSize(), 2);
    vDragStep(CGPoint(50, 0));
    pMan->ptCur = CGPoint(250, 100);
    pMan->vOnMouseMove(0, CPoint(-1, -1));
    EXPECT_NEAR(ptCentre(pSecond).x, ptB.x + 200, 1e-9) << "the drag follows the mouse";
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_NEAR(ptCentre(pFirst).x, ptA.x, 1e-9) << "Escape puts them back";
    EXPECT_NEAR(ptCentre(pSecond).y, ptB.y, 1e-9);

    vSelectBoth();
    pMan = dynamic_cast<CRCmdMoveMan*>(m_pMain->m_pCommand);
    ASSERT_NE(pMan, nullptr);
    vDragStep(CGPoint(50, 0));
    vDragStep(CGPoint(550, 200));
    EXPECT_NEAR(ptCentre(pFirst).x, ptA.x + 500, 1e-9);
    EXPECT_NEAR(ptCentre(pFirst).y, ptA.y + 200, 1e-9);
    EXPECT_NEAR(ptCentre(pSecond).x, ptB.x + 500, 1e-9);
    EXPECT_NEAR(ptCentre(pSecond).y, ptB.y + 200, 1e-9);
    EXPECT_TRUE(m_pDoc->IsModified());
    AfxPumpPendingMessages();
    EXPECT_NE(dynamic_cast<CRCmdMoveSymb*>(m_pMain->m_pCommand), nullptr) << "the symbol move follows";
    m_pDoc->pGetSelection()->RemoveAll();
    pA->m_bMarked = 0;
    pB->m_bMarked = 0;
}

TEST_F(MoveSymbCommandTest, ASlopeArrowMovesByALongDragAndGoesBackOnAClickOrEscape)
{
    CRRoofPlane* pPlane = pAddClosedPlane(*m_pDoc, {{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}}, 1);
    auto* pSurface = new CRRoofSurface(pPlane, m_pDoc);
    pPlane->vTakeSurface(pSurface);
    pSurface->m_Base1Pnt = CGPoint(0, 0, 0);
    pSurface->m_Base2Pnt = CGPoint(6000, 0, 0);
    pSurface->m_dPlaneAngle = 30.0;
    auto vRegister = [&]() {
        AfxPumpPendingMessages();
        m_pView->pointBuffer.vAddSegment(9, pSurface, CGPoint(2900, 1000), CGPoint(3100, 1000));
    };
    m_pMain->vSetCommand(new CRCmdMoveArr(32883));
    AfxPumpPendingMessages();
    EXPECT_GE(CString(pGetToolEntry()->strGetPromptText()).Find("Click and drag objects."), 0);
    const CGPoint ptGrab(3000, 1000);
    const CGPoint ptFar = ptUnitsRight(ptGrab, 40);
    const int nSteps = nUndoSteps();
    vRegister();
    vButton(ptGrab, true);
    ASSERT_EQ(m_pMain->m_pCommand->nStep, 2);
    EXPECT_FALSE(m_pMain->m_pCommand->bAllowUndo()) << "no undo while the button is held";
    EXPECT_FALSE(m_pMain->m_pCommand->bOfferObjectMenu(pSurface));
    vButton(ptFar, false);
    EXPECT_EQ(nUndoSteps(), nSteps + 1);
    EXPECT_NEAR(pSurface->m_Symbol1Pos.x, ptFar.x - ptGrab.x, 1e-6);

    // Escape while dragging puts the arrow back where the drag started.
    vRegister();
    vButton(ptGrab, true);
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_NEAR(pSurface->m_Symbol1Pos.x, ptFar.x - ptGrab.x, 1e-6);
    EXPECT_EQ(nUndoSteps(), nSteps + 1) << "the interrupted drag leaves no undo step";
    EXPECT_EQ(m_pMain->m_pCommand->nStep, 1);

    vRegister();
    vButton(ptGrab, true);
    vButton(ptUnitsRight(ptGrab, 9), false);
    EXPECT_NEAR(pSurface->m_Symbol1Pos.x, 0.0, 1e-6) << "a click puts the arrow at its automatic place";
    EXPECT_NEAR(pSurface->m_Symbol1Pos.y, 0.0, 1e-6);
}
// With Shift a dragged metalwork label takes along the labels of its design
// that belong with it: enabled, shown in the plan's view kind, of its kind and
// with the same label (side, and symbol or else name).
// Dimension lines keep their place by their distance from a measure point,
// which their drawing goes back to: two dragged together follow the mouse,
// stay where they were dropped and go back on Escape, also once redrawn.
TEST_F(MoveSymbCommandTest, TwoDimensionLinesDraggedTogetherStayWhereTheyWereDropped)
{
    CRMLine* aLines[2] = {pNewDimensionLine(0.0, 300.0), pNewDimensionLine(3000.0, 300.0)};
    auto dLiesAt = [](CRMLine* p) {
        // Where the line is drawn: its drawing first goes back to its
        // distance from its measure point.
        CRExtent extent;
        p->vUpdateExtents(extent);
        CGPoint pt;
        p->GetCentrePnt(pt);
        return pt.y;
    };
    auto vDragStep = [&](const CGPoint& pt) {
        CRInput* pStep = m_pView->pInput != nullptr ? m_pView->pInput->pGetInput() : nullptr;
        ASSERT_NE(pStep, nullptr);
        pStep->ptCur = pt;
        m_pMain->m_pCommand->vDo();
    };
    const struct
    {
        const char* pszName;
        bool bEscape;
        double dDistance; // from the measure points at the start
    } aCases[] = {{"dropped 500 further up", false, 300.0}, {"Escape puts them back after a drag", true, 800.0}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        for (CRMLine* pLine : aLines)
            m_pDoc->pGetSelection()->Add(pLine);
        vSend(32774);
        auto* pMan = dynamic_cast<CRCmdMoveMan*>(m_pMain->m_pCommand);
        ASSERT_NE(pMan, nullptr) << "dimension lines are marked objects: several are dragged whole";
        vDragStep(CGPoint(1000, 0));
        pMan->ptCur = CGPoint(1000, 500);
        pMan->vOnMouseMove(0, CPoint(-1, -1));
        for (int i = 0; i < 2; ++i)
            EXPECT_NEAR(dLiesAt(aLines[i]), 3000.0 * i + c.dDistance + 500.0, 1e-6) << i << ": the drag follows the mouse";
        if (c.bEscape)
            vSend(ID_COMMAND_ESCAPE);
        else
            vDragStep(CGPoint(1000, 500));
        AfxPumpPendingMessages();
        for (int i = 0; i < 2; ++i)
        {
            const double dExpected = c.bEscape ? c.dDistance : c.dDistance + 500.0;
            EXPECT_NEAR(dLiesAt(aLines[i]), 3000.0 * i + dExpected, 1e-6) << i;
            EXPECT_NEAR(aLines[i]->m_dAlignDist, dExpected, 1e-6) << i;
        }
        vSend(ID_COMMAND_ESCAPE);
        m_pDoc->pGetSelection()->RemoveAll();
    }
}

// The dimension-line move shows the line where it is being dragged: the
// drag picture does not take the line back to its measure points.
TEST_F(MoveSymbCommandTest, ADimensionLineBeingMovedIsDrawnWhereItIsDragged)
{
    constexpr WORD DRAW_MLINE = 7;
    CRMLine* pLine = pNewDimensionLine(0.0, 300.0);
    m_pMain->vSetCommand(new CRCmdMoveMultMLine(32995));
    AfxPumpPendingMessages();
    m_pView->pointBuffer.vAddSegment(DRAW_MLINE, pLine, CGPoint(0, 300), CGPoint(2000, 300));
    vButton(CGPoint(1000, 300), true);
    auto* pMove = dynamic_cast<CRCmdMoveMultMLine*>(m_pMain->m_pCommand);
    ASSERT_NE(pMove, nullptr);
    ASSERT_EQ(pMove->nStep, 2) << "the line is picked";
    pMove->ptCur = CGPoint(1000, 900);
    pMove->bRubberVisible = 1; // the mouse is over the plan
    pMove->vDrawRubberBand();
    CGPoint ptShown;
    pLine->GetCentrePnt(ptShown);
    EXPECT_NEAR(ptShown.y, 900.0, 1e-6);
    pMove->vDrawRubberBand();
    vButton(CGPoint(1000, 900), false);
    CRExtent extent;
    pLine->vUpdateExtents(extent);
    CGPoint ptPlaced;
    pLine->GetCentrePnt(ptPlaced);
    EXPECT_NEAR(ptPlaced.y, 900.0, 1e-6) << "dropped there";
}

// A dimension line dropped beside its measure points onto another dimension
// line lines up with it when the two run parallel; across one it goes where
// it was dropped.
TEST_F(MoveSymbCommandTest, ADimensionLineDroppedOntoAParallelOneLinesUpWithIt)
{
    constexpr WORD DRAW_MLINE = 7;
    const struct
    {
        const char* pszName;
        int nOtherDirection;
        double dRise; // of the other line's second measure point
        double dExpected; // distance from its measure points once dropped
    } aCases[] = {{"parallel", MLINE_HORIZONTAL, 0.0, 1500.0},
                  {"across", MLINE_VERTICAL, 0.0, 1510.0},
                  {"3 degrees off", MLINE_PARALLEL, 2000.0 * std::tan(3.0 * M_PI / 180.0), 1510.0}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRMLine* pLine = pNewDimensionLine(0.0, 300.0);
        CRMLine* pOther = pNewDimensionLine(1200.0, 300.0);
        pOther->m_nDirection = c.nOtherDirection;
        if (c.nOtherDirection == MLINE_PARALLEL)
        {
            m_aMeasured.back()->vSetPnts(CGPoint(2000.0, 1200.0 + c.dRise), CGPoint(2001.0, 700.0 + c.dRise));
            // Its direction runs from its first measure point to its last.
            pOther->m_pAlignPoint1 = static_cast<CRMPoint*>(pOther->m_MPointAr.GetAt(0));
            pOther->m_pAlignPoint2 = static_cast<CRMPoint*>(pOther->m_MPointAr.GetAt(1));
            ASSERT_NEAR(pOther->dGetAngle(), 3.0, 1e-6);
        }
        pOther->vSetPnts(CGPoint(1000.0, 1500.0));
        m_pMain->vSetCommand(new CRCmdMoveMultMLine(32995));
        AfxPumpPendingMessages();
        m_pView->pointBuffer.vAddSegment(DRAW_MLINE, pLine, CGPoint(0, 300), CGPoint(2000, 300));
        // Picked where it lies beside its measure points, the other line
        // takes the drop point.
        m_pView->pointBuffer.vAddSegment(DRAW_MLINE, pOther, CGPoint(4000, 1510), CGPoint(6000, 1510));
        vButton(CGPoint(1000, 300), true);
        auto* pMove = dynamic_cast<CRCmdMoveMultMLine*>(m_pMain->m_pCommand);
        ASSERT_NE(pMove, nullptr);
        ASSERT_EQ(pMove->nStep, 2) << "the line is picked";
        vButton(CGPoint(5000, 1510), false);
        CRExtent extent;
        pLine->vUpdateExtents(extent);
        CGPoint ptPlaced;
        pLine->GetCentrePnt(ptPlaced);
        EXPECT_NEAR(ptPlaced.y, c.dExpected, 1e-6);
        EXPECT_NEAR(pLine->m_dAlignDist, c.dExpected, 1e-6);
        vSend(ID_COMMAND_ESCAPE);
        m_pView->pointBuffer.vReset();
    }
}

// Moved with other objects, a dimension line stays where the move put it,
// whether the objects it measures moved with it or not.
TEST_F(MoveSymbCommandTest, ADimensionLineMovedWithOtherObjectsStaysWhereItWasMoved)
{
    const struct
    {
        const char* pszName;
        bool bWithMeasured;
    } aCases[] = {
        {"the measured lines stay", false},
        {"the measured lines move too", true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRMLine* pLine = pNewDimensionLine(0.0, 300.0);
        auto* pOther = new CRLine(CGPoint(5000, 0), CGPoint(6000, 0));
        pOther->vAdd(m_pDoc);
        auto* pSel = new CRSelAr;
        pSel->Add(pLine);
        pSel->Add(pOther);
        if (c.bWithMeasured)
            for (size_t i = m_aMeasured.size() - 2; i < m_aMeasured.size(); ++i)
                pSel->Add(m_aMeasured[i].get());
        auto* pMove = new CRCmdMove(32774, 0, pSel, TRUE, CRCmdMove::MODE_NORMAL);
        pMove->ptMoveVec = CGPoint(0, 500);
        pMove->vApplyMove();
        delete pMove;
        CRExtent extent;
        pLine->vUpdateExtents(extent);
        CGPoint pt;
        pLine->GetCentrePnt(pt);
        EXPECT_NEAR(pt.y, 800.0, 1e-6);
        EXPECT_NEAR(pLine->m_dAlignDist, c.bWithMeasured ? 300.0 : 800.0, 1e-6);
        AfxPumpPendingMessages();
        m_pDoc->pGetSelection()->RemoveAll();
    }
}

// From an origin to a target the drag picture of a text or a dimension line
// has taken it along already: it still ends where the move takes it, once.
TEST_F(MoveSymbCommandTest, ATextOrDimensionLineMovedFromAnOriginToATargetEndsThereOnce)
{
    const struct
    {
        const char* pszName;
        bool bText;
    } aCases[] = {{"a text", true}, {"a dimension line", false}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRObject* pMoved = nullptr;
        std::function<double()> dLevel;
        if (c.bText)
        {
            auto* pText = new CRText;
            pText->Pnt = CGPoint(1000, 300);
            pText->vAdd(m_pDoc);
            pMoved = pText;
            dLevel = [pText] { return pText->Pnt.y; };
        }
        else
        {
            CRMLine* pLine = pNewDimensionLine(0.0, 300.0);
            pMoved = pLine;
            dLevel = [pLine] {
                CRExtent extent;
                pLine->vUpdateExtents(extent);
                CGPoint pt;
                pLine->GetCentrePnt(pt);
                return pt.y;
            };
        }
        auto* pOther = new CRLine(CGPoint(5000, 0), CGPoint(6000, 0));
        pOther->vAdd(m_pDoc);
        m_pDoc->pGetSelection()->Add(pMoved);
        m_pDoc->pGetSelection()->Add(pOther);
        m_pDoc->nCoordMode = 0;
        vSend(32774);
        auto* pMove = dynamic_cast<CRCmdMove*>(m_pMain->m_pCommand);
        ASSERT_NE(pMove, nullptr) << "moved from an origin to a target";
        auto vGive = [&](const CGPoint& pt) {
            CRInput* pStep = m_pView->pInput != nullptr ? m_pView->pInput->pGetInput() : nullptr;
            ASSERT_NE(pStep, nullptr);
            *pStep->pGetPoint() = pt;
            m_pMain->SendMessage(WM_COMMAND, ID_INPUT_COMPLETE, 0);
        };
        vGive(CGPoint(1000, 300));
        // The mouse over the plan drags the picture 500 up.
        pMove->bRubberVisible = 1;
        pMove->vDrawRubberBand();
        pMove->ptCur = CGPoint(1000, 800);
        pMove->vDrawRubberBand();
        vGive(CGPoint(1000, 800));
        AfxPumpPendingMessages();
        EXPECT_NEAR(dLevel(), 800.0, 1e-6);
        EXPECT_NEAR(pOther->m_ptStart.y, 500.0, 1e-6);
        m_pDoc->pGetSelection()->RemoveAll();
    }
}

// A truss moved from an origin at its shown mark keeps the place the user
// gave its mark by hand: the mark goes along with the truss.
TEST_F(MoveSymbCommandTest, ATrussMovedFromAnOriginAtItsMarkKeepsItsMarkOffset)
{
    constexpr int nShowAllMarks = 46;
    m_pView->showMode.vSetFlag(nShowAllMarks, 1);
    const CGPoint ptHand(300, 200);
    m_pTruss->vSetMarkOffset(ptHand);
    CGPoint ptLabel;
    m_pTruss->GetMarkLabelPnt(ptLabel);
    const CGPoint ptOrigin = ptLabel + ptHand;
    m_pDoc->pGetSelection()->Add(m_pTruss.get());
    m_pDoc->nCoordMode = 0;
    vSend(32774);
    auto* pMove = dynamic_cast<CRCmdMove*>(m_pMain->m_pCommand);
    ASSERT_NE(pMove, nullptr);
    auto vGive = [&](const CGPoint& pt) {
        CRInput* pStep = m_pView->pInput != nullptr ? m_pView->pInput->pGetInput() : nullptr;
        ASSERT_NE(pStep, nullptr);
        *pStep->pGetPoint() = pt;
        m_pMain->SendMessage(WM_COMMAND, ID_INPUT_COMPLETE, 0);
    };
    vGive(ptOrigin);
    pMove->bRubberVisible = 1;
    pMove->vDrawRubberBand();
    pMove->ptCur = ptOrigin + CGPoint(0, 500);
    pMove->vDrawRubberBand();
    vGive(ptOrigin + CGPoint(0, 500));
    AfxPumpPendingMessages();
    EXPECT_NEAR(m_pTruss->m_Pnt[0].y, 500.0, 1e-6) << "the truss moved";
    EXPECT_NEAR(ptMarkOffset().x, ptHand.x, 1e-6);
    EXPECT_NEAR(ptMarkOffset().y, ptHand.y, 1e-6);
    m_pDoc->pGetSelection()->RemoveAll();
}

// With straight lines on, Shift keeps a symbol's drag level or plumb with
// where it was picked: the picture and the place it lands alike.
TEST_F(MoveSymbCommandTest, ShiftKeepsASymbolDragStraightWhileStraightLinesAreOn)
{
    constexpr int nShowAllMarks = 46;
    constexpr int nSnapStraight = 0x08;
    m_pView->showMode.vSetFlag(nShowAllMarks, 1);
    CRSnapMode* pSnap = m_pDoc->pGetSnapMode();
    pSnap->vSetFlags(pSnap->nGetFlags() | nSnapStraight);
    const struct
    {
        const char* pszName;
        bool bShift;
    } aCases[] = {{"Shift held: the drag stays level", true}, {"no Shift: the drag follows the mouse", false}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_pTruss->vSetMarkOffset(CGPoint());
        m_pMain->vSetCommand(new CRCmdMoveSymb(33046));
        AfxPumpPendingMessages();
        vRegisterMark();
        const CGPoint ptGrab(5000, 0);
        vButton(ptGrab, true);
        auto* pMove = dynamic_cast<CRCmdMoveSymb*>(m_pMain->m_pCommand);
        ASSERT_NE(pMove, nullptr);
        ASSERT_EQ(pMove->nStep, 2) << "the mark is picked";
        // The mouse reports device units; the command reads them as the
        // view's logical units do.
        CKapDC dc(FALSE);
        CPoint ptDevice(m_pView->ptToDevice(CGPoint(7000, 600)));
        dc.LPtoDP(&ptDevice);
        CPoint ptLogical = ptDevice;
        dc.DPtoLP(&ptLogical);
        const CGPoint ptTarget = m_pView->ptToWorld(ptLogical);
        CKvTestDriver::SetKeyDown(VK_SHIFT, c.bShift);
        pMove->vOnMouseMove(c.bShift ? MK_SHIFT : 0, ptDevice);
        EXPECT_NEAR(pMove->ptCur.x, ptTarget.x, 1e-6);
        EXPECT_NEAR(pMove->ptCur.y, c.bShift ? ptGrab.y : ptTarget.y, 1e-6);
        vButton(ptTarget, false);
        CKvTestDriver::SetKeyDown(VK_SHIFT, false);
        EXPECT_NEAR(ptMarkOffset().x, ptTarget.x - ptGrab.x, 1e-6);
        EXPECT_NEAR(ptMarkOffset().y, c.bShift ? 0.0 : ptTarget.y - ptGrab.y, 1e-6);
    }
    pSnap->vSetFlags(pSnap->nGetFlags() & ~nSnapStraight);
}

TEST_F(MoveSymbCommandTest, ShiftDragsTheLabelsThatBelongWithTheDraggedOne)
{
    std::filesystem::create_directories(DrivePath("d/jobs/house"));
    m_pDoc->SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
    m_pTruss->vSetDesignName("T1");
    m_pDoc->pGetTrussAr()->Add(m_pTruss.get());
    const CString strFile = m_pDoc->strGetZqiPath("T1");
    struct Item
    {
        const char* pszRow;
        int nId, nLabelSide;
        short nSymbol;
        const char* pszName;
        int nViewMask;
        bool bJoins;
    };
    const Item aItems[] = {
        {"the dragged item", 2001, 1, 0, "LD", 3, false},
        {"same name, same side", 2001, 1, 0, "LD", 3, true},
        {"same name, other side", 2001, 2, 0, "LD", 3, false},
        {"other name", 2001, 1, 0, "LX", 3, false},
        {"a symbol where the dragged one has none: the names decide", 2001, 1, 'L', "LD", 3, true},
        {"another kind", 6001, 1, 0, "LD", 3, false},
        {"a switched-off kind", 1001, 1, 0, "LD", 3, false},
        {"not shown in the plan's view kind", 2001, 1, 0, "LD", 1, false},
    };
    const int nItems = int(std::size(aItems));
    CString strCount, strKey;
    strCount.Format("%d", nItems);
    bWriteProfileString("Load_Trans", "Mtlw_No", strCount, strFile);
    for (int i = 1; i <= nItems; ++i)
    {
        strKey.Format("Mtlw_%d", i);
        bWriteProfileString("Load_Trans", strKey, "2001,0,LD,800,0", strFile);
    }
    bWriteProfileString("general", "MetalWork", "2001", "x, y, Load, 0");
    m_pDoc->vReadZqiData("T1");
    CRMetalWorkAr* pRead = m_pDoc->pFindMetalWork("T1");
    ASSERT_NE(pRead, nullptr);
    ASSERT_EQ(pRead->GetSize(), nItems);
    for (int i = 0; i < nItems; ++i)
    {
        CRMetalWork& item = *(*pRead)[i];
        item.m_nId = aItems[i].nId;
        item.m_nLabelSide = aItems[i].nLabelSide;
        item.m_nSymbol = aItems[i].nSymbol;
        item.m_strName = aItems[i].pszName;
        item.m_nViewMask = aItems[i].nViewMask;
    }
    m_pDoc->pGetCommon()->vSetInt(115, 0);
    m_pDoc->pGetCommon()->vSetInt(116, 1);
    // A plan of view kind 1 over a truss shown only there: the truss's own
    // visibility rules would let the item of view mask 1 through.
    m_pView->showMode.vSetFlag(37, 1);
    m_pTruss->CRObject::vSetViewMask(2);

    CRMoveMetalWork drag(m_pTruss.get(), (*pRead)[0], -1);
    CArray<CGMoveObject*, CGMoveObject*> aMoves;
    drag.vAddSimilar(aMoves);
    for (int i = 1; i < nItems; ++i)
    {
        bool bFound = false;
        for (INT_PTR k = 0; k < aMoves.GetSize(); ++k)
            bFound = bFound || aMoves[k]->pGetKey() == (*pRead)[i];
        EXPECT_EQ(bFound, aItems[i].bJoins) << aItems[i].pszRow;
    }
    for (INT_PTR k = 0; k < aMoves.GetSize(); ++k)
        delete aMoves[k];
    m_pDoc->pGetTrussAr()->RemoveAll();
}
} // namespace movesymbcommandtest

