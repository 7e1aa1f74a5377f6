// The dimension-line command on a real plan view: picked points become
// measure points (a second pick takes one back), Execute confirms them,
// the stored type is corrected to what the points allow, the dialog may
// discard the line, two points fix a parallel direction, and the line is
// stored where it is placed.
#include "commands/tests/CommandTestSupport.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/KapApp.h"
#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "commands/RCmdMLine.h"
#include "core/RPointBuffer.h"
#include "drawing/RLine.h"
#include "drawing/RMLine.h"
#include "drawing/RMLineDlg.h"
#include "drawing/RMPoint.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinProfile.h"
#include "truss/Truss.h"
#include "runtime/tests/DriverTestSupport.h"
#include "views/KapView.h"
#include "views/RInput.h"
#include "views/RInputSteps.h"
#include "views/RModelViewPort.h"
#include "views/tests/ViewTestSupport.h"

namespace mlinecommandtest
{
class MLineCommandTest : public CommandViewTest
{
protected:
    std::vector<std::unique_ptr<CRLine>> m_aObjects;

    void SetUp() override
    {
        CommandViewTest::SetUp();
        CRCmdMLine::s_bShowProps = 0;
    }
    void TearDown() override
    {
        CommandViewTest::TearDown();
        m_aObjects.clear();
        CRCmdMLine::s_bShowProps = 1;
    }
    CRCmdMLine* pStart()
    {
        auto* pCommand = new CRCmdMLine(32784);
        m_pMain->vSetCommand(pCommand);
        AfxPumpPendingMessages();
        return pCommand;
    }
    // A drawn line the view's snap buffer knows, starting at the point.
    void vObjectAt(double x, double y)
    {
        auto p = std::make_unique<CRLine>();
        p->vSetPnts(CGPoint(x, y), CGPoint(x + 2000.0, y - 3000.0));
        m_pView->pointBuffer.vAddSegment(14, p.get(), p->m_ptStart, p->m_ptEnd);
        m_aObjects.push_back(std::move(p));
    }
    void vComplete()
    {
        m_pMain->SendMessage(WM_COMMAND, ID_INPUT_COMPLETE, 0);
        AfxPumpPendingMessages();
    }
    // A press and a release at the point, as the selection step reports them.
    void vClick(double x, double y) { vWindow(x, y, x, y); }
    void vExecute()
    {
        auto* pExec = dynamic_cast<CRInpExecDecorator*>(m_pView->pInput);
        ASSERT_NE(pExec, nullptr);
        pExec->vOnChar(13, 1, 0);
        AfxPumpPendingMessages();
    }
    void vEnter(double x, double y)
    {
        ASSERT_NE(m_pView->pInput, nullptr);
        *m_pView->pInput->pGetPoint() = CGPoint(x, y);
        vComplete();
    }
    CRMLine* pStored(INT_PTR i) { return static_cast<CRMLine*>(m_pDoc->pGetMLineAr()->GetAt(i)); }
    // Trusses from x 0 to 4000, one at each y; equal y gives trusses that
    // share both ends.
    void vAddTrussesAlongX(std::initializer_list<double> aY)
    {
        for (double y : aY)
        {
            auto* pTruss = new CRTruss;
            pTruss->m_Pnt[0] = CGPoint(0, y);
            pTruss->m_Pnt[1] = CGPoint(4000, y);
            pTruss->m_dWidth = 45.0;
            pTruss->m_nPlies = 1;
            m_pDoc->pGetTrussAr()->Add(pTruss);
        }
    }
    // A press at one corner and a release at the other at the selection step.
    void vWindow(double x1, double y1, double x2, double y2)
    {
        auto* pSel = dynamic_cast<CRInpSel*>(m_pView->pInput->pGetInput());
        ASSERT_NE(pSel, nullptr);
        pSel->ptCur = CGPoint(x1, y1);
        vComplete();
        pSel->ptCur = CGPoint(x2, y2);
        vComplete();
    }
};

TEST_F(MLineCommandTest, PickedPointsBecomeALineStoredWhereItIsPlaced)
{
    vObjectAt(0, 0);
    vObjectAt(600, 0);
    vObjectAt(1500, 0);
    CRCmdMLine* pCommand = pStart();
    ASSERT_NE(pCommand, nullptr);
    EXPECT_EQ(pCommand->nStep, 1);
    EXPECT_NE(dynamic_cast<CRInpSel*>(m_pView->pInput->pGetInput()), nullptr);
    EXPECT_TRUE(pCommand->bOfferObjectMenu(nullptr));
    vClick(0, 0);
    vClick(600, 0);
    vClick(1500, 0);
    vClick(1500, 0);
    vClick(3000, 3000);
    ASSERT_NE(pCommand->m_pLine, nullptr);
    EXPECT_EQ(pCommand->m_pLine->m_MPointAr.GetSize(), 2) << "a second pick takes the point back; nothing there adds none";
    EXPECT_FALSE(pCommand->bOfferObjectMenu(nullptr));
    EXPECT_FALSE(pCommand->bAllowUndo());
    vExecute();
    EXPECT_EQ(pCommand->nStep, 8) << "a horizontal line needs no parallel points";
    EXPECT_NE(dynamic_cast<CRInpPoint*>(m_pView->pInput), nullptr);
    vEnter(300, 400);
    ASSERT_EQ(m_pDoc->pGetMLineAr()->GetSize(), 1);
    CRMLine* pLine = pStored(0);
    EXPECT_EQ(pLine->m_MPointAr.GetSize(), 2);
    EXPECT_EQ(pLine->m_nDirection, MLINE_HORIZONTAL);
    EXPECT_EQ(pLine->m_nType, MLINE_CHAIN);
    EXPECT_TRUE(m_pDoc->m_bStepStored);
    EXPECT_EQ(pCommand->nStep, 1) << "the next line begins";
    EXPECT_EQ(pCommand->m_aMeasurePnts.GetSize(), 0);

    // Escape with no points ends the command.
    pCommand->vOnEscape();
    AfxPumpPendingMessages();
    EXPECT_EQ(dynamic_cast<CRCmdMLine*>(m_pMain->m_pCommand), nullptr);
}

// Escape with points abandons the line and the command goes on with a new
// one; Execute while the line is being placed stores it where it is.
TEST_F(MLineCommandTest, EscapeAbandonsTheLineAndExecuteStoresItWhereItIsPlaced)
{
    vObjectAt(0, 0);
    vObjectAt(600, 0);
    CRCmdMLine* pCommand = pStart();
    vClick(0, 0);
    vClick(600, 0);
    ASSERT_EQ(pCommand->m_pLine->m_MPointAr.GetSize(), 2);
    m_pMain->SendMessage(WM_COMMAND, ID_COMMAND_ESCAPE, 0);
    AfxPumpPendingMessages();
    ASSERT_EQ(m_pMain->m_pCommand, pCommand) << "the command goes on";
    EXPECT_EQ(pCommand->nStep, 1);
    EXPECT_EQ(pCommand->m_aMeasurePnts.GetSize(), 0);
    ASSERT_NE(pCommand->m_pLine, nullptr);
    EXPECT_EQ(pCommand->m_pLine->m_MPointAr.GetSize(), 0) << "a new line";
    EXPECT_EQ(m_pDoc->pGetMLineAr()->GetSize(), 0);
    EXPECT_TRUE(m_pDoc->m_bStepStored);

    vClick(0, 0);
    vClick(600, 0);
    vExecute();
    ASSERT_EQ(pCommand->nStep, 8);
    const CGPoint ptPlaced = pCommand->m_ptPosition;
    m_pMain->SendMessage(WM_COMMAND, ID_COMMAND_EXECUTE, 0);
    AfxPumpPendingMessages();
    ASSERT_EQ(m_pDoc->pGetMLineAr()->GetSize(), 1);
    CGPoint ptCentre;
    pStored(0)->GetCentrePnt(ptCentre);
    EXPECT_NEAR(ptCentre.y, ptPlaced.y, 1e-6) << "a horizontal line lies where it was placed";
    EXPECT_EQ(pStored(0)->m_MPointAr.GetSize(), 2);
    EXPECT_EQ(m_pMain->m_pCommand, pCommand);
    EXPECT_EQ(pCommand->nStep, 1) << "the next line begins";
}

TEST_F(MLineCommandTest, APlacedLineWidensTheDrawingsExtentAtOnce)
{
    vObjectAt(0, 0);
    vObjectAt(60000, 0);
    CRCmdMLine* pCommand = pStart();
    ASSERT_NE(pCommand, nullptr);
    vClick(0, 0);
    vClick(60000, 0);
    vExecute();
    ASSERT_EQ(pCommand->nStep, 8);
    // The line is put where the pointer is when the button is pressed.
    CPoint ptLogical = m_pView->ptToDevice(CGPoint(30000, 80000));
    {
        CKapDC dc(FALSE);
        dc.LPtoDP(&ptLogical);
    }
    pCommand->vOnMouseMove(0, ptLogical);
    vEnter(30000, 80000);
    ASSERT_EQ(m_pDoc->pGetMLineAr()->GetSize(), 1);
    EXPECT_GE(m_pDoc->m_rcArea.top, 79000.0) << "Zoom full takes in the line just placed";
}

TEST_F(MLineCommandTest, TheStoredTypeFitsThePoints)
{
    struct Case { int nStored, nPoints, nExpected; };
    const Case aCases[] = {
        {5, 2, 1}, {5, 3, 5}, {6, 2, 1}, {6, 1, 6}, {4, 2, 4}, {9, 5, 9},
    };
    for (const Case& c : aCases)
    {
        CString str;
        str.Format("%d", c.nStored);
        WritePrivateProfileString("Settings", "DimLineType", str, CKapApp::strGetIniPath(TRUE));
        CRMLine line;
        for (int i = 0; i < c.nPoints; ++i)
        {
            auto p = std::make_unique<CRLine>();
            line.vAddMPoint(new CRMPointEnd(new CRIDLine(1, p.get())));
            m_aObjects.push_back(std::move(p));
        }
        EXPECT_EQ(nReadDimLineType(&line), c.nExpected) << c.nStored << " with " << c.nPoints;
        EXPECT_EQ(line.m_nType, c.nExpected);
    }
    CRMLine written;
    written.m_nType = 8;
    vWriteDimLineType(&written);
    EXPECT_EQ(AppIniValue("Settings", "DimLineType"), CString("8"));
}

TEST_F(MLineCommandTest, CancelInTheDialogStartsANewLine)
{
    vObjectAt(0, 0);
    vObjectAt(600, 0);
    CRCmdMLine* pCommand = pStart();
    ASSERT_NE(pCommand, nullptr);
    CRCmdMLine::s_bShowProps = 1;
    vClick(0, 0);
    vClick(600, 0);
    CKvTestDriver::AnswerDialog(CRMLineDlg::IDD, [](CKvDialogScript& s) {
        EXPECT_TRUE(s.IsEnabled(CRMLineDlg::IDC_SPECIFY_ANGLE)) << "the command lets the angle be given";
        s.Cancel();
    });
    vExecute();
    EXPECT_EQ(pCommand->nStep, 1);
    EXPECT_EQ(pCommand->m_aMeasurePnts.GetSize(), 0);
    ASSERT_NE(pCommand->m_pLine, nullptr);
    EXPECT_EQ(pCommand->m_pLine->m_MPointAr.GetSize(), 0);
    EXPECT_EQ(m_pDoc->pGetMLineAr()->GetSize(), 0);

    // OK keeps the line and remembers its type for the next one.
    vClick(0, 0);
    vClick(600, 0);
    CKvTestDriver::AnswerDialog(CRMLineDlg::IDD, [](CKvDialogScript& s) {
        s.Click(CRMLineDlg::IDC_PROGRESSIVE);
        s.Click(CRMLineDlg::IDC_DESCENDING);
        s.Ok();
    });
    vExecute();
    EXPECT_EQ(pCommand->nStep, 8);
    EXPECT_EQ(AppIniValue("Settings", "DimLineType"), CString("4"));
    pCommand->vOnExecute();
    AfxPumpPendingMessages();
    ASSERT_EQ(m_pDoc->pGetMLineAr()->GetSize(), 1) << "Execute stores the line where it is";
    EXPECT_EQ(pStored(0)->m_nType, MLINE_PROGRESSIVE_DESC);
}

TEST_F(MLineCommandTest, ScatteredPointsAskForTwoParallelPoints)
{
    vObjectAt(0, 0);
    vObjectAt(600, 300);
    vObjectAt(1500, 1200);
    vObjectAt(5000, 0);
    vObjectAt(5000, 5000);
    CRCmdMLine* pCommand = pStart();
    ASSERT_NE(pCommand, nullptr);
    vClick(0, 0);
    vClick(600, 300);
    vClick(1500, 1200);
    vExecute();
    EXPECT_EQ(pCommand->nStep, 5);
    EXPECT_NE(dynamic_cast<CRInpPoint*>(m_pView->pInput), nullptr);
    EXPECT_FALSE(pCommand->bInUse(32802));
    EXPECT_FALSE(pCommand->bInUse(32800));
    vEnter(9000, 9000);
    EXPECT_EQ(pCommand->nStep, 5) << "a point that snaps to nothing is not taken";
    vEnter(5000, 0);
    EXPECT_EQ(pCommand->nStep, 6);
    vEnter(5000, 5000);
    EXPECT_EQ(pCommand->nStep, 8);
    ASSERT_NE(pCommand->m_pLine->m_pAlignPoint1, nullptr);
    ASSERT_NE(pCommand->m_pLine->m_pAlignPoint2, nullptr);
    EXPECT_NEAR(pCommand->m_pLine->dGetAngle(), 90.0, 1e-9);
    // Escape abandons the line and begins the next.
    pCommand->vOnEscape();
    AfxPumpPendingMessages();
    EXPECT_EQ(pCommand->nStep, 1);
    EXPECT_EQ(pCommand->m_aParallelPnts.GetSize(), 0);
    EXPECT_EQ(m_pDoc->pGetMLineAr()->GetSize(), 0);
    EXPECT_EQ(m_pMain->m_pCommand, pCommand);
}
// A line measured through a sheet viewport takes the viewport's scale as its
// ratio: 10000 : d, d = 10000 / scale cut to a whole number, or d : 10000
// for d of 1 and less (a zero part leaving 1 : 1).
TEST_F(MLineCommandTest, ALineMeasuredInAViewportTakesItsScaleAsTheRatio)
{
    struct Case { double dScale; CRScaleRatio expected; bool bInViewport; };
    const Case aCases[] = {
        {0.02, CRScaleRatio(10000, 500000), true},
        {3.0, CRScaleRatio(10000, 3333), true},
        {10000.0, CRScaleRatio(1, 10000), true},
        {20000.0, CRScaleRatio(1, 1), true},
        {0.0, CRScaleRatio(1, 1), true},
    };
    vObjectAt(0, 0);
    vObjectAt(600, 0);
    for (const Case& c : aCases)
    {
        CRModelViewPort port;
        port.vSetScale(c.dScale);
        CRCmdMLine* pCommand = pStart();
        ASSERT_NE(pCommand, nullptr);
        vClick(0, 0);
        vClick(600, 0);
        pCommand->m_pViewPort = &port;
        vExecute();
        ASSERT_NE(pCommand->m_pLine, nullptr);
        EXPECT_EQ(pCommand->m_pLine->m_Scaling, c.expected) << "scale " << c.dScale;
        EXPECT_EQ(pCommand->m_pLine->m_bInViewport, c.bInViewport ? 1 : 0);
        pCommand->vOnEscape();
        pCommand->vOnEscape();
        AfxPumpPendingMessages();
    }
    // Outside a viewport the ratio stays the line's own.
    CRCmdMLine* pCommand = pStart();
    vClick(0, 0);
    vClick(600, 0);
    vExecute();
    ASSERT_NE(pCommand->m_pLine, nullptr);
    EXPECT_EQ(pCommand->m_pLine->m_Scaling, CRScaleRatio(1, 1));
    EXPECT_EQ(pCommand->m_pLine->m_bInViewport, 0);
}

// A pick that passes a model viewport's record hands the viewport to the
// dimension line being drawn, also where the type filter then refuses the
// record; other objects and other draw types hand nothing over.
TEST_F(MLineCommandTest, APickOverAModelViewportHandsItToTheDimensionLine)
{
    CRModelViewPort port;
    CRLine line;
    const struct
    {
        const char* pszWhat;
        CRObject* pObject;
        short nDrawType;
        WORD nFilter;
        bool bHanded;
    } aCases[] = {
        {"a viewport's record", &port, 41, 41, true},
        {"refused by the type filter afterwards", &port, 41, 14, true},
        {"another object on the viewport draw type", &line, 41, 41, false},
        {"a viewport recorded as a line", &port, 14, 14, false},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        CRCmdMLine* pCommand = pStart();
        ASSERT_NE(pCommand, nullptr);
        ASSERT_EQ(pCommand->m_pViewPort, nullptr);
        CRPointBuffer buffer;
        buffer.vAddSegment(c.nDrawType, c.pObject, CGPoint(0, 0), CGPoint(1000, 0));
        buffer.vAddType(c.nFilter);
        CRObject* pFound = nullptr;
        WORD nType = 0;
        buffer.nFindObjectAt(CGPoint(500, 0), pFound, nType);
        EXPECT_EQ(pCommand->m_pViewPort, c.bHanded ? static_cast<CRObject*>(&port) : nullptr);
        pCommand->vOnEscape();
        pCommand->vOnEscape();
        AfxPumpPendingMessages();
    }
}

TEST_F(MLineCommandTest, EditingAddsAndRemovesPointsOrDeletesTheLine)
{
    vObjectAt(0, 0);
    vObjectAt(600, 0);
    vObjectAt(1200, 0);
    auto* pLine = new CRMLine;
    for (int i : {0, 1})
        pLine->vAddMPoint(new CRMPointEnd(new CRIDLine(1, m_aObjects[i].get())));
    pLine->m_nDirection = MLINE_HORIZONTAL;
    pLine->vSetPnts(CGPoint(0, 300));
    m_pDoc->pGetMLineAr()->Add(pLine);
    EXPECT_TRUE(pLine->bCommandEnabled(32885));

    auto* pSelection = new CObArray;
    pSelection->Add(pLine);
    auto* pEdit = new CRCmdEditMeas(32885, pSelection);
    m_pMain->vSetCommand(pEdit);
    AfxPumpPendingMessages();
    EXPECT_EQ(pEdit->m_pPoints->GetSize(), 2);
    EXPECT_FALSE(pEdit->bInUse(32800));
    EXPECT_FALSE(pEdit->bAllowUndo());
    vClick(1200, 0);
    vClick(0, 0);
    EXPECT_EQ(pEdit->m_pPoints->GetSize(), 2);
    EXPECT_EQ(pEdit->m_pNewPoints->GetSize(), 1);
    vClick(1200, 0);
    EXPECT_EQ(pEdit->m_pNewPoints->GetSize(), 0) << "a new point picked again is gone again";
    vClick(1200, 0);
    vExecute();
    ASSERT_EQ(m_pDoc->pGetMLineAr()->GetSize(), 1);
    ASSERT_EQ(pLine->m_MPointAr.GetSize(), 2);
    CGPoint p;
    static_cast<CRMPoint*>(pLine->m_MPointAr.GetAt(0))->vGetPnt(p);
    EXPECT_NEAR(p.x, 600.0, 1e-9);
    EXPECT_NEAR(pLine->m_PntAlignAbs.y, 300.0, 1e-9) << "placed again where it was";
    EXPECT_EQ(dynamic_cast<CRCmdEditMeas*>(m_pMain->m_pCommand), nullptr) << "the edit ends the command";

    // Down to one point the line goes. The redraw after the edit rebuilt
    // the snap buffer from the project, which does not hold these lines.
    for (auto& pObject : m_aObjects)
        m_pView->pointBuffer.vAddSegment(14, pObject.get(), pObject->m_ptStart, pObject->m_ptEnd);
    pSelection = new CObArray;
    pSelection->Add(pLine);
    pEdit = new CRCmdEditMeas(32885, pSelection);
    m_pMain->vSetCommand(pEdit);
    AfxPumpPendingMessages();
    EXPECT_EQ(pEdit->m_pPoints->GetSize(), 2);
    EXPECT_EQ(pEdit->nStep, 1);
    vClick(600, 0);
    EXPECT_EQ(pEdit->m_pPoints->GetSize(), 1);
    vExecute();
    EXPECT_EQ(m_pDoc->pGetMLineAr()->GetSize(), 0);
}

// A window over the trusses takes their ends on the member level in use:
// the centre here, as the last picked truss point or the references on
// the centre lines give it. Ends two trusses share count once, and a
// second window takes the points back.
TEST_F(MLineCommandTest, AWindowOverTrussesTakesTheirEnds)
{
    vAddTrussesAlongX({0.0, 1200.0, 1200.0});
    CRCmdMLine* pCommand = pStart();
    ASSERT_NE(pCommand, nullptr);
    vWindow(-300, -300, 300, 1500);
    ASSERT_EQ(pCommand->m_pLine->m_MPointAr.GetSize(), 2) << "the two left ends, the shared one once";
    ASSERT_EQ(pCommand->m_aMeasurePnts.GetSize(), 2);
    for (INT_PTR i = 0; i < 2; ++i)
    {
        EXPECT_NEAR(pCommand->m_aMeasurePnts[i].x, 0.0, 1e-9);
        EXPECT_NEAR(std::fmod(pCommand->m_aMeasurePnts[i].y, 1200.0), 0.0, 1e-9) << "on the centre line";
    }
    EXPECT_FALSE(pCommand->bAllowUndo());
    vWindow(3700, -300, 4300, 300);
    EXPECT_EQ(pCommand->m_pLine->m_MPointAr.GetSize(), 3);
    vWindow(300, 1500, -300, -300);
    EXPECT_EQ(pCommand->m_pLine->m_MPointAr.GetSize(), 1) << "picked again, the left ends are off the line";
    vWindow(1000, -300, 3000, 1500);
    EXPECT_EQ(pCommand->m_pLine->m_MPointAr.GetSize(), 1) << "no end inside";
    vWindow(-300, -300, 300, 300);
    EXPECT_EQ(pCommand->m_pLine->m_MPointAr.GetSize(), 2);
    vExecute();
    EXPECT_EQ(pCommand->nStep, 8) << "both ends of one truss make a horizontal line";
}

// Editing a line by windows over trusses: Escape leaves the line as it was;
// a window takes off the ends already on the line and adds the others, an
// end two trusses share once, as a window of a new line does.
TEST_F(MLineCommandTest, AnEditWindowTogglesTheTrussEndsInsideAndEscapeKeepsTheLine)
{
    vAddTrussesAlongX({0.0, 1200.0, 1200.0});
    // The line measures both ends of the first truss.
    auto* pLine = new CRMLine;
    CObArray aEnds;
    CGRect rcFirst;
    rcFirst.vSet(CGPoint(-300, -300), CGPoint(4300, 300));
    static_cast<CRTruss*>(m_pDoc->pGetTrussAr()->GetAt(0))->vGetPlanGrips(rcFirst, 1, aEnds);
    ASSERT_EQ(aEnds.GetSize(), 2);
    pLine->vAddPnts(aEnds);
    pLine->m_nDirection = MLINE_HORIZONTAL;
    pLine->vSetPnts(CGPoint(2000, -500));
    m_pDoc->pGetMLineAr()->Add(pLine);
    auto vEdit = [&] {
        auto* pSelection = new CObArray;
        pSelection->Add(pLine);
        auto* pEdit = new CRCmdEditMeas(32885, pSelection);
        m_pMain->vSetCommand(pEdit);
        AfxPumpPendingMessages();
        return pEdit;
    };
    auto aMeasured = [&] {
        std::vector<std::pair<double, double>> a;
        for (INT_PTR i = 0; i < pLine->m_MPointAr.GetSize(); ++i)
        {
            CGPoint p;
            static_cast<CRMPoint*>(pLine->m_MPointAr.GetAt(i))->vGetPnt(p);
            a.emplace_back(p.x, p.y);
        }
        std::sort(a.begin(), a.end());
        return a;
    };
    const std::vector<std::pair<double, double>> aBefore = aMeasured();

    CRCmdEditMeas* pEdit = vEdit();
    vWindow(3700, 900, 4300, 1500);
    EXPECT_EQ(pEdit->m_pPoints->GetSize(), 3);
    m_pMain->SendMessage(WM_COMMAND, ID_COMMAND_ESCAPE, 0);
    AfxPumpPendingMessages();
    EXPECT_EQ(dynamic_cast<CRCmdEditMeas*>(m_pMain->m_pCommand), nullptr) << "Escape ends the edit";
    EXPECT_EQ(aMeasured(), aBefore) << "and leaves the line as it was";

    pEdit = vEdit();
    vWindow(-300, -300, 300, 1500);
    vExecute();
    const std::vector<std::pair<double, double>> aAfter = {{0.0, 1200.0}, {4000.0, 0.0}};
    EXPECT_EQ(aMeasured(), aAfter) << "the first truss's left end off, the shared left end on once";
}
} // namespace mlinecommandtest
