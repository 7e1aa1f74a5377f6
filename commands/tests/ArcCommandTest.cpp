// The arc and circle commands on a real plan view: the radius a click
// gives, the quarter circle offered first, the typed radius whose sign
// swaps the ends, construction circles about a centre and through two or
// three points, and the division of a construction circle.
#include "commands/tests/CommandTestSupport.h"

#include <cmath>
#include <vector>

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "app/RUndoManager.h"
#include "commands/RCmdArc.h"
#include "core/RArc.h"
#include "core/RCircle.h"
#include "core/RObAr.h"
#include "core/RPointBuffer.h"
#include "core/RSelAr.h"
#include "drawing/RHelpLine.h"
#include "mainframe/MainFrame.h"
#include "project/RCommon.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/tests/DriverTestSupport.h"
#include "views/KapView.h"
#include "views/RInput.h"
#include "views/RInputSteps.h"
#include "views/tests/ViewTestSupport.h"

namespace arccommandtest
{
TEST(ArcRadius, AClickGivesTheArcThroughItsFootOnTheBisector)
{
    const CGPoint A(0, 0), B(100, 0);
    const struct
    {
        CGPoint P;
        bool bToggle;
        double dRadius;
        bool bSwap;
    } cases[] = {
        {CGPoint(50, 1000), false, 50.0, false},   // beyond the bulge: a half circle
        {CGPoint(70, 20), false, 72.5, false},     // through (50, 20)
        {CGPoint(50, -20), false, 72.5, true},     // below the chord: the ends swap
        {CGPoint(50, 20), true, -50.0, false},     // the larger arc asked for
        {CGPoint(50, 1000), true, -501.25, false},
    };
    for (const auto& c : cases)
    {
        bool bSwap = !c.bSwap;
        EXPECT_NEAR(dRadiusFromClick(A, B, c.P, c.bToggle, bSwap), c.dRadius, 1e-6) << c.P.x << "," << c.P.y;
        EXPECT_EQ(bSwap, c.bSwap) << c.P.x << "," << c.P.y;
    }
}

class ArcCommandTest : public CommandViewTest
{
protected:
    void SetUp() override
    {
        CommandViewTest::SetUp();
        CRCmdArc::s_bShowProps = 0;
    }
    void TearDown() override
    {
        CRCmdArc::s_bShowProps = 1;
        CommandViewTest::TearDown();
    }
    // Enter on the radius step with the text typed (empty: the default).
    void vTypeRadius(const char* pszText)
    {
        auto* pStep = dynamic_cast<CRInp2pRadius*>(m_pView->pInput);
        ASSERT_NE(pStep, nullptr);
        pStep->bClicked = 0;
        CRInput::vSetInputText(pszText);
        vComplete();
        CRInput::vSetInputText("");
    }
    CRArc* pLastArc()
    {
        CRDrawingObList* pList = m_pDoc->pGetDrawingList(1);
        return pList->IsEmpty() ? nullptr : dynamic_cast<CRArc*>(pList->GetTail());
    }
    CRHelpCircle* pCircle(INT_PTR i) { return static_cast<CRHelpCircle*>(m_pDoc->pGetHelpCircleAr()->GetAt(i)); }
};

TEST_F(ArcCommandTest, TheFirstRadiusOfferedIsAQuarterCircleAndATypedSignSwapsTheEnds)
{
    auto* pCommand = new CRCmdArc(33080);
    m_pMain->vSetCommand(pCommand);
    EXPECT_FALSE(pCommand->bInUse(32801));
    vEnter(0, 0);
    vEnter(100, 0);
    auto* pStep = dynamic_cast<CRInp2pRadius*>(m_pView->pInput);
    ASSERT_NE(pStep, nullptr);
    EXPECT_NEAR(pStep->dDefault, 100.0 / std::sqrt(2.0), 1e-9);
    vTypeRadius("");
    CRArc* pArc = pLastArc();
    ASSERT_NE(pArc, nullptr);
    EXPECT_NEAR(pArc->m_dSignedRadius, 100.0 / std::sqrt(2.0), 1e-9);
    EXPECT_DOUBLE_EQ(pArc->m_ptStart.x, 0.0);
    EXPECT_EQ(pCommand->nStep, 1) << "the command goes on with the next arc";

    vEnter(0, 0);
    vEnter(100, 0);
    vTypeRadius("-60");
    pArc = pLastArc();
    ASSERT_NE(pArc, nullptr);
    EXPECT_DOUBLE_EQ(pArc->m_dSignedRadius, 60.0);
    EXPECT_DOUBLE_EQ(pArc->m_ptStart.x, 100.0) << "a negative radius puts the arc on the other side";
    EXPECT_DOUBLE_EQ(pArc->m_ptEnd.x, 0.0);
    EXPECT_EQ(m_pDoc->pGetDrawingList(1)->GetCount(), 2);

    // Escape at the second point gives the last point back (the end of the
    // last arc, not the point just clicked) and asks afresh.
    vEnter(300, 300);
    EXPECT_DOUBLE_EQ(m_pView->lastPoint.m_pt.x, 300.0);
    pCommand->vOnEscape();
    EXPECT_EQ(pCommand->nStep, 1);
    EXPECT_DOUBLE_EQ(m_pView->lastPoint.m_pt.x, pArc->m_ptEnd.x);
    EXPECT_DOUBLE_EQ(m_pView->lastPoint.m_pt.y, pArc->m_ptEnd.y);
}

TEST_F(ArcCommandTest, ConstructionCirclesAboutACentreAndThroughPoints)
{
    auto* pCentre = new CRCmdHelpCircle(32936);
    m_pMain->vSetCommand(pCentre);
    vEnter(10, 10);
    vExecuteTyped("250");
    ASSERT_EQ(m_pDoc->pGetHelpCircleAr()->GetSize(), 1) << "typed radius, no dialog";
    EXPECT_DOUBLE_EQ(pCircle(0)->m_dRadius, 250.0);
    EXPECT_DOUBLE_EQ(pCircle(0)->m_pntCentre.x, 10.0);

    m_pMain->vSetCommand(new CRCmdHelpCircle3Pnt(32938));
    vEnter(0, 0);
    vEnter(100, 0);
    vEnter(200, 0);
    EXPECT_EQ(m_pDoc->pGetHelpCircleAr()->GetSize(), 1) << "three points on a line make no circle";
    vEnter(-100, 0);
    vEnter(0, 100);
    vEnter(100, 0);
    ASSERT_EQ(m_pDoc->pGetHelpCircleAr()->GetSize(), 2);
    EXPECT_NEAR(pCircle(1)->m_dRadius, 100.0, 1e-6);
    EXPECT_NEAR(pCircle(1)->m_pntCentre.y, 0.0, 1e-6);

    m_pMain->vSetCommand(new CRCmdHelpCircle2Pnt(32937));
    vEnter(0, 0);
    vEnter(100, 0);
    vTypeRadius("20");
    ASSERT_EQ(m_pDoc->pGetHelpCircleAr()->GetSize(), 3);
    EXPECT_DOUBLE_EQ(pCircle(2)->m_pntCentre.x, 50.0) << "too small a radius: the chord's middle";
    EXPECT_DOUBLE_EQ(pCircle(2)->m_pntCentre.y, 0.0);
}

TEST_F(ArcCommandTest, TheSplitCommandDividesTheSelectedCircleAndEnds)
{
    auto* pHelp = new CRHelpCircle(CGPoint(0, 0), 100.0);
    pHelp->vAdd(m_pDoc);
    CRSelAr selection;
    selection.Add(pHelp);
    auto* pSplit = new CRCmdSplitCircle(32939, &selection);
    m_pMain->vSetCommand(pSplit);
    EXPECT_EQ(pSplit->pCircle, pHelp);
    vEnter(100, 0);
    vEnter(0, 100);
    CRInput::vSetInputText("3");
    vComplete();
    CRInput::vSetInputText("");
    EXPECT_EQ(pHelp->m_adDivisions.GetSize(), 4);
    EXPECT_NE(m_pMain->m_pCommand, pSplit) << "the split ends the command";
    EXPECT_EQ(CRCmdSplitCircle::s_nCount, 3);

    auto* pAgain = new CRCmdSplitCircle(32939, &selection);
    m_pMain->vSetCommand(pAgain);
    vEnter(100, 0);
    vEnter(0, 100);
    CRInput::vSetInputText("0");
    vComplete();
    CRInput::vSetInputText("");
    EXPECT_EQ(pHelp->m_adDivisions.GetSize(), 0) << "a count of 0 removes the marks";
}

// Once both ends are given, the tops of the two quarter circles over them
// are snap points for the radius click.
TEST_F(ArcCommandTest, TheTopsOfBothQuarterCirclesOverTheEndsAreSnapPoints)
{
    constexpr short nQuarterTop = 26;
    const double h = 100.0 / std::sqrt(2.0) - 50.0; // a top's distance from the chord
    struct Case
    {
        const char* pszName;
        CGPoint ptSecond;
        CGPoint aTops[2];
    } const cases[] = {
        {"chord along x", CGPoint(100, 0), {CGPoint(50, h), CGPoint(50, -h)}},
        {"chord along y", CGPoint(0, 100), {CGPoint(-h, 50), CGPoint(h, 50)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        m_pMain->vSetCommand(new CRCmdArc(33080));
        m_pView->pointBuffer.vReset();
        vEnter(0, 0);
        vEnter(c.ptSecond.x, c.ptSecond.y);
        std::vector<CGPoint> aFound;
        for (int i = 0; i < m_pView->pointBuffer.nGetCount(); ++i)
            if (const CRPointRecord* p = m_pView->pointBuffer.pGetRecord(i); p->m_nDrawType == nQuarterTop)
                aFound.push_back(p->m_pnt1);
        ASSERT_EQ(aFound.size(), 2u);
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_NEAR(aFound[size_t(i)].x, c.aTops[i].x, 1e-9) << i;
            EXPECT_NEAR(aFound[size_t(i)].y, c.aTops[i].y, 1e-9) << i;
        }
        vSend(ID_COMMAND_ESCAPE);
        vSend(ID_COMMAND_ESCAPE);
    }
}

// The toggle (the calculator key) asks for the larger arc: a typed radius
// is then taken negative whatever its sign, and a minus still swaps the ends.
TEST_F(ArcCommandTest, WithTheToggleATypedRadiusGivesTheLargerArc)
{
    struct Case
    {
        const char* pszTyped;
        double dRadius;
        double dStartX;
    } const cases[] = {{"60", -60.0, 0.0}, {"-60", -60.0, 100.0}};
    m_pMain->vSetCommand(new CRCmdArc(33080));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszTyped);
        vEnter(0, 0);
        vEnter(100, 0);
        vSend(ID_INPUT_CALCULATOR);
        auto* pStep = dynamic_cast<CRInp2pRadius*>(m_pView->pInput);
        ASSERT_NE(pStep, nullptr);
        ASSERT_EQ(pStep->bToggle, 1) << "the key switched the toggle";
        vTypeRadius(c.pszTyped);
        CRArc* pArc = pLastArc();
        ASSERT_NE(pArc, nullptr);
        EXPECT_DOUBLE_EQ(pArc->m_dSignedRadius, c.dRadius);
        EXPECT_DOUBLE_EQ(pArc->m_ptStart.x, c.dStartX);
    }
}

// A split with no construction circle in the selection has nothing to
// divide: its points are taken, nothing is stored and the command ends.
TEST_F(ArcCommandTest, ASplitWithoutACircleStoresNothingAndEnds)
{
    auto* pOther = new CRHelpCircle(CGPoint(0, 0), 100.0);
    pOther->vAdd(m_pDoc);
    CRSelAr selection;
    auto* pSplit = new CRCmdSplitCircle(32939, &selection);
    m_pMain->vSetCommand(pSplit);
    ASSERT_EQ(pSplit->pCircle, nullptr);
    const int nStepsBefore = m_pDoc->pGetUndoManager()->nGetStepCount();
    vEnter(100, 0);
    vEnter(0, 100);
    CRInput::vSetInputText("3");
    vComplete();
    CRInput::vSetInputText("");
    EXPECT_NE(m_pMain->m_pCommand, pSplit) << "the command ended";
    EXPECT_EQ(pOther->m_adDivisions.GetSize(), 0);
    EXPECT_EQ(m_pDoc->pGetUndoManager()->nGetStepCount(), nStepsBefore);
    EXPECT_FALSE(m_pDoc->IsModified());
}

// The marks of a split run from point 1's angle over the shorter sweep to
// point 2's; points at one angle split the whole circle, points half a
// turn apart split it into twice the count.
TEST(SplitCircle, TheSweepBetweenThePointsOrTheWholeCircleIsDivided)
{
    struct Case
    {
        const char* pszName;
        CGPoint q;
        int nCount;
        std::vector<double> adMarks;
    } aCases[] = {
        {"a quarter turn", CGPoint(0, 100), 3, {0, 30, 60, 90}},
        {"backwards the shorter way", CGPoint(0, -100), 3, {0, -30, -60, -90}},
        {"the same angle", CGPoint(200, 0.01), 4, {0, 90, 180, 270, 360}},
        {"half a turn", CGPoint(-100, 0.01), 2, {0, 90, 180, 270, 360}},
        {"none", CGPoint(0, 100), 0, {}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRHelpCircle circle(CGPoint(0, 0), 100.0);
        circle.m_adDivisions.Add(45.0);
        circle.vDivide(CGPoint(100, 0), c.q, c.nCount);
        ASSERT_EQ(circle.m_adDivisions.GetSize(), INT_PTR(c.adMarks.size()));
        for (size_t i = 0; i < c.adMarks.size(); ++i)
            EXPECT_NEAR(circle.m_adDivisions[INT_PTR(i)], c.adMarks[i], 0.03) << i;
    }
}

// The drawing's extent, which Zoom all and the exports use, takes in a new
// arc or circle as soon as the command stores it.
TEST_F(ArcCommandTest, ANewArcOrCircleWidensTheDrawingsExtentAtOnce)
{
    CRCmdCircle::s_bShowProps = 0;
    // Drawing objects shown, as the commands switch them on in a project window.
    m_pView->showMode.vSetFlag(44, 1);
    m_pMain->vSetCommand(new CRCmdArc(33080));
    vEnter(0, 0);
    vEnter(70000, 0);
    vTypeRadius("");
    ASSERT_NE(pLastArc(), nullptr);
    EXPECT_GE(m_pDoc->m_rcArea.right, 70000.0);

    m_pMain->vSetCommand(new CRCmdCircle(32991));
    vEnter(150000, 0);
    vExecuteTyped("1000");
    EXPECT_GE(m_pDoc->m_rcArea.right, 151000.0);
    CRCmdCircle::s_bShowProps = 1;
}
// The arc and the circle each take the project's line page until their
// dialog is confirmed, and then what was confirmed, whatever the project
// says later; a cancelled dialog stores nothing.
TEST_F(ArcCommandTest, AConfirmedArcOrCircleHandsItsStyleOnAndACancelledOneIsDropped)
{
    struct Case
    {
        UINT nId;
        UINT nDialog;
    };
    m_pDoc->bViewerFile = 1;
    for (const Case& c : {Case{33080, 227}, Case{32991, 540}})
    {
        SCOPED_TRACE(c.nId);
        CRCmdArc::s_style = CRRememberedStyle();
        CRCmdCircle::s_style = CRRememberedStyle();
        CRCmdArc::s_bShowProps = 1;
        CRCmdCircle::s_bShowProps = 1;
        m_pDoc->pGetCommon()->vSetInt(21, 2);
        vSend(32814);
        vSend(c.nId);
        ASSERT_NE(m_pMain->m_pCommand, nullptr);
        ASSERT_EQ(m_pMain->m_pCommand->nCmdID, c.nId);
        CRDrawingObList* pList = m_pDoc->pGetDrawingList(1);
        auto vDrawOne = [&] {
            if (c.nId == 33080)
            {
                vEnter(0, 0);
                vEnter(100, 0);
                vTypeRadius("");
            }
            else
            {
                vEnter(500, 500);
                vExecuteTyped("50");
            }
        };
        auto nLineType = [&] {
            CObject* p = pList->IsEmpty() ? nullptr : pList->GetTail();
            if (auto* pArc = dynamic_cast<CRArc*>(p))
                return (int)pArc->m_nLineType;
            if (auto* pCircle = dynamic_cast<CRCircle*>(p))
                return (int)pCircle->m_nLineType;
            return -1;
        };

        CKvTestDriver::AnswerDialog(c.nDialog, [](CKvDialogScript& dlg) { dlg.Ok(); });
        vDrawOne();
        EXPECT_EQ(nLineType(), 2) << "the project's line type";

        m_pDoc->pGetCommon()->vSetInt(21, 5);
        const INT_PTR nObjects = pList->GetCount();
        const int nRecords = m_pDoc->pGetUndoManager()->nGetRecordCount();
        CKvTestDriver::AnswerDialog(c.nDialog, [](CKvDialogScript& dlg) { dlg.Cancel(); });
        vDrawOne();
        EXPECT_EQ(pList->GetCount(), nObjects) << "a cancelled object is not stored";
        EXPECT_EQ(m_pDoc->pGetUndoManager()->nGetRecordCount(), nRecords) << "no undo record";
        EXPECT_EQ(m_pMain->m_pCommand->nStep, 1) << "the command goes on";

        CKvTestDriver::AnswerDialog(c.nDialog, [](CKvDialogScript& dlg) { dlg.Ok(); });
        vDrawOne();
        EXPECT_GT(pList->GetCount(), nObjects);
        EXPECT_EQ(nLineType(), 2) << "the confirmed line type, not the project's new one";
    }
    vSend(32814);
    CRCmdArc::s_style = CRRememberedStyle();
    CRCmdCircle::s_style = CRRememberedStyle();
    CRCmdArc::s_bShowProps = 0;
    CRCmdCircle::s_bShowProps = 1;
}
// While the radius is asked for, the arc and the two-point construction
// circle show in the status bar the radius a click at the cursor would give,
// signed as the user would type it: negative when the ends would swap, and
// the sign turned once more while the radius step's toggle is on. Before
// that the cursor's coordinates show.
TEST_F(ArcCommandTest, WhileTheRadiusIsAskedTheStatusBarShowsTheRadiusAClickWouldGive)
{
    struct Case
    {
        CGPoint pt;
        BOOL bToggle;
        const char* pszText;
    };
    const Case aCases[] = {
        {CGPoint(50, 20), FALSE, "72.50"},   // the circle through the foot on the bisector
        {CGPoint(50, -20), FALSE, "-72.50"}, // below the chord: the ends would swap
        {CGPoint(50, 1000), FALSE, "50.00"}, // beyond the bulge: a half circle
        {CGPoint(50, 20), TRUE, "50.00"},    // the larger arc, its sign turned back
        {CGPoint(50, -20), TRUE, "-50.00"},
    };
    CRCommand* aCommands[] = {new CRCmdArc(33080), new CRCmdHelpCircle2Pnt(32937)};
    for (CRCommand* pCommand : aCommands)
    {
        SCOPED_TRACE(pCommand->nCmdID);
        m_pMain->vSetCommand(pCommand);
        AfxPumpPendingMessages();
        vEnter(0, 0);
        EXPECT_EQ(pCommand->csGetPosText(CGPoint(12, 34), false), CString("     12,     34"))
            << "the coordinates before the radius is asked for";
        vEnter(100, 0);
        auto* pStep = dynamic_cast<CRInp2pRadius*>(m_pView->pInput);
        ASSERT_NE(pStep, nullptr);
        for (const Case& c : aCases)
        {
            pStep->bToggle = c.bToggle;
            EXPECT_EQ(pCommand->csGetPosText(c.pt, false), CString(c.pszText)) << c.pt.x << "," << c.pt.y << " toggle " << c.bToggle;
        }
        pStep->bToggle = FALSE;
    }
}
// A circle filled in its dialog makes the next circle filled too.
TEST_F(ArcCommandTest, TheNextCircleIsFilledAsTheLastConfirmedOne)
{
    constexpr int IDC_FILL = 1577;
    m_pDoc->bViewerFile = 1;
    CRCmdCircle::s_bFill = 0;
    CRCmdCircle::s_bShowProps = 1;
    vSend(32991);
    ASSERT_NE(dynamic_cast<CRCmdCircle*>(m_pMain->m_pCommand), nullptr);
    CRDrawingObList* pList = m_pDoc->pGetDrawingList(1);
    auto pLastCircle = [pList] { return pList->IsEmpty() ? nullptr : dynamic_cast<CRCircle*>(pList->GetTail()); };

    CKvTestDriver::AnswerDialog(540, [](CKvDialogScript& dlg) {
        dlg.Click(IDC_FILL);
        dlg.Ok();
    });
    vEnter(0, 0);
    vExecuteTyped("50");
    ASSERT_NE(pLastCircle(), nullptr);
    EXPECT_EQ(pLastCircle()->m_bFill, 1) << "filled in its dialog";
    const CRCircle* pFirst = pLastCircle();

    CKvTestDriver::AnswerDialog(540, [](CKvDialogScript& dlg) { dlg.Ok(); });
    vEnter(500, 0);
    vExecuteTyped("50");
    ASSERT_NE(pLastCircle(), pFirst);
    EXPECT_EQ(pLastCircle()->m_bFill, 1) << "the next circle starts filled";
    vSend(32814);
    CRCmdCircle::s_bFill = 0;
    CRCmdCircle::s_style = CRRememberedStyle();
}
} // namespace arccommandtest
