// The cassette drawing command on a real plan view and the cassette sheet:
// the rectangle's joist direction decides which edge comes first, trusses
// inside the outline become members, and the sheet's pages show and write
// the values common to the cassettes they edit.
#include "commands/tests/CommandTestSupport.h"

#include "app/KapMDIChildFrame.h"
#include "app/RUndoManager.h"
#include "bracing/RBrace.h"
#include "construction/RCmdFloorMacro.h"
#include "floor/CassettePropertyDlg.h"
#include "floor/RCassette.h"
#include "floor/RCmdDrawIndividualCassette.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "truss/Truss.h"
#include "trussdata/TrussType.h"
#include "views/DegMath.h"

#include <cmath>
#include <memory>

namespace cassettecommandtest
{
// Runs the real drawing command in a plan view, with points entered one by one and dialogs
// answered by queued scripts. The property sheet stays closed unless a test switches it on.
class CassetteCommandTest : public CommandViewTest
{
protected:
    void SetUp() override
    {
        CommandViewTest::SetUp();
        // The switch is static and outlives the test, so TearDown has to set it to 1 again; left
        // at 0, later tests in the same process would get no sheet.
        CRCmdDrawIndividualCassette::s_bShowProps = 0;
    }
    void TearDown() override
    {
        CRCmdDrawIndividualCassette::s_bShowProps = 1;
        CommandViewTest::TearDown();
    }
    // nId picks the way of drawing: 33369 asks for two corners and a joist direction, 33348 takes
    // a polygon point by point. The main frame gets the command and the tests never delete it; the
    // pending messages are pumped so that the first prompt stands when this returns.
    CRCmdDrawIndividualCassette* pStart(UINT nId, bool bWizard)
    {
        auto* pCommand = new CRCmdDrawIndividualCassette(nId);
        pCommand->m_bWizard = bWizard;
        m_pMain->vSetCommand(pCommand);
        AfxPumpPendingMessages();
        return pCommand;
    }
    INT_PTR nCassettes() { return m_pDoc->pGetCassetteAr()->GetSize(); }
    CRCassette* pCassette(INT_PTR i) { return static_cast<CRCassette*>(m_pDoc->pGetCassetteAr()->GetAt(i)); }
    // Goes straight into the truss array, not through vAdd, so a truss becomes a member only by
    // what the command under test does.
    CRTruss* pAddTruss(const CGPoint& a, const CGPoint& b)
    {
        auto* p = new CRTruss(m_pDoc, nGetFlatTypeIndex(8, 0));
        *p->pGetPnt(0) = a;
        *p->pGetPnt(1) = b;
        m_pDoc->pGetTrussAr()->Add(p);
        return p;
    }
};

// A joist direction in degrees, seen from the first corner at (0, 0), and whether the outline's
// first edge must then run along y instead of x.
struct JoistDirectionCase
{
    const char* pszName;
    double dAngle;
    bool bFirstEdgeAlongY;
};

class JoistDirectionTest : public CassetteCommandTest, public ::testing::WithParamInterface<JoistDirectionCase>
{
};

TEST_P(JoistDirectionTest, TheFirstEdgeRunsAlongTheJoists)
{
    const JoistDirectionCase& c = GetParam();
    auto* pCommand = pStart(33369, false);
    EXPECT_EQ(strPrompt(), "Select first corner");
    vEnter(0, 0);
    EXPECT_EQ(strPrompt(), "Select diagonally opposite corner");
    vEnter(4000, 600);
    EXPECT_EQ(strPrompt(), "Select joist direction");
    const double dRad = c.dAngle * M_PI / 180.0;
    // A point 1000 away is far enough from the first corner not to be taken for it. At 44 degrees
    // it is about (719, 695), nearer the x axis; at 46 about (695, 719), nearer the y axis.
    vEnter(1000.0 * std::cos(dRad), 1000.0 * std::sin(dRad));
    ASSERT_EQ(nCassettes(), 1);
    const CGPointArray& a = pCassette(0)->m_aPnts;
    ASSERT_EQ(a.GetSize(), 4);
    // The first corner stays in front in both orders. Only its neighbour changes: (4000, 0) as
    // entered, or (0, 600) when the corners are taken the other way round.
    EXPECT_DOUBLE_EQ(a[0].x, 0.0);
    if (c.bFirstEdgeAlongY)
        EXPECT_DOUBLE_EQ(a[1].y, 600.0) << "order 0, 3, 2, 1";
    else
        EXPECT_DOUBLE_EQ(a[1].x, 4000.0) << "order as entered";
    EXPECT_EQ(pCommand->nStep, 1) << "the next cassette starts";
}

// The angles stand one degree either side of 45, where the choice flips. 136 degrees points to
// about (-719, 695), so it is 44 degrees off the x axis and counts as along x: a direction means
// the same both ways.
INSTANTIATE_TEST_SUITE_P(Angles, JoistDirectionTest,
                         ::testing::Values(JoistDirectionCase{"At44", 44.0, false},
                                           JoistDirectionCase{"At46", 46.0, true},
                                           JoistDirectionCase{"At136", 136.0, false}),
                         [](const ::testing::TestParamInfo<JoistDirectionCase>& info) {
                             // GoogleTest builds the test's name from this, so the names must be
                             // unique and plain letters and digits.
                             return std::string(info.param.pszName);
                         });

TEST_F(CassetteCommandTest, PickingTheFirstCornerAsJoistDirectionStartsAgain)
{
    auto* pCommand = pStart(33369, false);
    vEnter(0, 0);
    vEnter(3000, 600);
    // About 0.36 from the first corner, which still counts as picking that corner. It gives no
    // direction to go by, so the command drops both corners and returns to step 1.
    vEnter(0.2, 0.3);
    EXPECT_EQ(nCassettes(), 0);
    EXPECT_EQ(pCommand->nStep, 1);
    EXPECT_EQ(strPrompt(), "Select first corner");
}

TEST_F(CassetteCommandTest, TheGeneratedCornersLieAtZeroAndTheEnteredKeepTheirHeight)
{
    pStart(33369, false);
    vEnter(0, 0);
    // vEnter takes x and y only. To give the corner a height of 250, the point is written into the
    // input itself and vComplete then finishes the entry.
    ASSERT_NE(m_pView->pInput, nullptr);
    *m_pView->pInput->pGetPoint() = CGPoint(2000, 600, 250);
    vComplete();
    vEnter(1000, 0);
    ASSERT_EQ(nCassettes(), 1);
    const CGPointArray& a = pCassette(0)->m_aPnts;
    ASSERT_EQ(a.GetSize(), 4);
    // With the direction along x the order is as entered, so index 2 is the corner picked at
    // height 250, while 1 and 3 are made from the two picked corners and lie at 0.
    EXPECT_DOUBLE_EQ(a[1].z, 0.0);
    EXPECT_DOUBLE_EQ(a[2].z, 250.0);
    EXPECT_DOUBLE_EQ(a[3].z, 0.0);
}

// While the first corner of a rectangle cassette is given the band shows
// the rectangle to the pointer with its diagonal; drawn again it is gone,
// the drawing under it as before.
TEST_F(CassetteCommandTest, TheRectanglesBandShowsItsSidesAndDiagonalAndGoesWhenDrawnAgain)
{
    CRCmdDrawIndividualCassette* pCommand = pStart(33369, false);
    CClientDC dc(m_pView);
    m_pView->OnPrepareDC(&dc, nullptr);
    // The rectangle's corners in the view's logical units.
    POINT aCorners[2] = {{100, 200}, {300, 100}};
    // GetPixel and the drawing work in logical units, so the two device points are converted once
    // and used for both the world points and the pixel probes.
    dc.DPtoLP(aCorners, 2);
    const CGPoint ptFirst = m_pView->ptToWorld(aCorners[0]);
    vEnter(ptFirst.x, ptFirst.y);
    ASSERT_EQ(pCommand->nStep, 2) << "the opposite corner is asked";
    // The pixels of the top side (its ends left out) and the middle of the
    // diagonal.
    const auto aPixels = [&]() {
        // Left and right are sorted first, because the first corner need not have the smaller x. A
        // twentieth of the width is left out at either end, where the other sides and the diagonal
        // meet the top side.
        std::vector<COLORREF> a;
        const LONG nLeft = std::min(aCorners[0].x, aCorners[1].x);
        const LONG nRight = std::max(aCorners[0].x, aCorners[1].x);
        for (LONG x = nLeft + (nRight - nLeft) / 20; x < nRight - (nRight - nLeft) / 20; ++x)
            a.push_back(dc.GetPixel(int(x), int(aCorners[1].y)));
        a.push_back(dc.GetPixel(int((aCorners[0].x + aCorners[1].x) / 2), int((aCorners[0].y + aCorners[1].y) / 2)));
        return a;
    };
    const std::vector<COLORREF> aBefore = aPixels();
    // The pointer's place and both flags are set by hand, as no mouse message arrives here that
    // would do it.
    pCommand->vSetCurPos(m_pView->ptToWorld(aCorners[1]));
    pCommand->bRubberBand = 1;
    pCommand->bRubberVisible = 1;
    pCommand->vDrawRubberBand();
    const std::vector<COLORREF> aDrawn = aPixels();
    // Counts the probed pixels that kept their colour. Comparing with the state before drawing
    // spares the test from knowing the background or the pen.
    size_t nKept = 0;
    for (size_t i = 0; i < aDrawn.size(); ++i)
        nKept += aDrawn[i] == aBefore[i];
    EXPECT_EQ(nKept, 0u) << "the side and the diagonal invert what lies under them";
    // Inverting the same pixels twice gives back the first colours, provided the pointer has not
    // moved in between; a changed position would leave the old band standing.
    pCommand->vDrawRubberBand();
    EXPECT_EQ(aPixels(), aBefore);
}

TEST_F(CassetteCommandTest, APolygonTakesTheTrussesThatLieInside)
{
    CRTruss* pInside = pAddTruss(CGPoint(500, 100), CGPoint(500, 500));
    // The outline ends at y = 600. The first truss runs from 100 to 500 and lies wholly inside,
    // this one goes on to 900.
    CRTruss* pHalfOut = pAddTruss(CGPoint(1500, 100), CGPoint(1500, 900));
    pStart(33348, false);
    EXPECT_EQ(strPrompt(), "Specify point");
    vEnter(0, 0);
    vEnter(2000, 0);
    vEnter(2000, 600);
    vEnter(0, 600);
    vEnter(0, 0);
    EXPECT_TRUE(CKvTestDriver::DialogsShown().empty()) << "without the properties switch nothing is asked";
    ASSERT_EQ(nCassettes(), 1);
    CRCassette* pNew = pCassette(0);
    ASSERT_EQ(pNew->m_aPnts.GetSize(), 4) << "closing on the first point adds no point of its own";
    EXPECT_TRUE(pNew->m_aPnts[3].bNear2D(CGPoint(0, 600)));
    EXPECT_TRUE(pNew->bHasMember(pInside));
    EXPECT_FALSE(pNew->bHasMember(pHalfOut)) << "a truss with one end outside is no member";
    EXPECT_TRUE(m_pDoc->IsModified());
}

// A cassette drawn on the upper floor, over joists of the floor below in
// the same plan: while storeys are kept apart (164 = 0) only the joists and
// braces of the frame's current layer become its own.
TEST_F(CassetteCommandTest, WithStoreysKeptApartACassetteTakesTheMembersOfItsOwnStorey)
{
    auto* pFrame = dynamic_cast<CKapMDIChildFrame*>(m_pMain->MDIGetActive());
    ASSERT_NE(pFrame, nullptr);
    // The new cassette takes its layer from the active child frame, so this has to be set before
    // the command starts.
    pFrame->m_nCurLayer = 2;
    CRTruss* pUpstairs = pAddTruss(CGPoint(500, 100), CGPoint(500, 500));
    pUpstairs->vSetLayer(2);
    CRTruss* pBelow = pAddTruss(CGPoint(1000, 100), CGPoint(1000, 500));
    pBelow->vSetLayer(1);
    // Lies wholly inside the outline, as the lower joist does, so that nothing but its layer can
    // keep it out of the cassette.
    auto* pBraceBelow = new CRBrace(0, CGPoint(700, 200), CGPoint(1500, 200));
    pBraceBelow->vSetLayer(1);
    m_pDoc->pGetBraceAr()->Add(pBraceBelow);
    struct Case
    {
        short nStoreysTogether;
        bool bTakesBelow;
    };
    // The same drawing is made twice with only the setting changed. The upstairs joist is taken in
    // both rounds, the joist and brace below only in the second.
    for (const Case& c : {Case{0, false}, Case{1, true}})
    {
        SCOPED_TRACE(c.nStoreysTogether);
        m_pDoc->pGetCommon()->vSetInt(164, c.nStoreysTogether);
        pStart(33348, false);
        for (const CGPoint& p : {CGPoint(0, 0), CGPoint(2000, 0), CGPoint(2000, 600), CGPoint(0, 600), CGPoint(0, 0)})
            vEnter(p.x, p.y);
        ASSERT_EQ(nCassettes(), 1);
        CRCassette* pNew = pCassette(0);
        EXPECT_EQ(pNew->nGetLayer(), 2);
        EXPECT_TRUE(pNew->bHasMember(pUpstairs));
        EXPECT_EQ(pNew->bHasMember(pBelow), c.bTakesBelow);
        EXPECT_EQ(iFindInArray(pNew->m_arBraces, pBraceBelow) >= 0, c.bTakesBelow);
        // The command goes straight on to a next cassette, so it is left by Escape before this one
        // is removed. The next round counts on finding a single cassette again.
        m_pMain->SendMessage(WM_COMMAND, ID_COMMAND_ESCAPE, 0);
        m_pMain->SendMessage(WM_COMMAND, ID_COMMAND_ESCAPE, 0);
        AfxPumpPendingMessages();
        // Taking the cassette out of the project does not free it, so it is deleted here; its
        // members stay for the next round.
        pNew->vRemove(m_pDoc);
        delete pNew;
    }
}

TEST_F(CassetteCommandTest, CancellingTheWizardLeavesNoCassette)
{
    // Queued before the drawing starts, because the modal wizard opens inside the last vEnter,
    // which returns only after it is closed.
    CKvTestDriver::AnswerDialog(CRCassetteMacroDetailDlg::IDD, [](CKvDialogScript& s) { s.Cancel(); });
    pStart(33369, true);
    vEnter(0, 0);
    vEnter(3000, 600);
    vEnter(1000, 0);
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 1u);
    EXPECT_EQ(nCassettes(), 0);
}

// A new cassette takes the braces in its outline from the cassettes that
// held them as it is made; when its wizard or sheet is cancelled the project
// is as before, those cassettes holding their braces again.
TEST_F(CassetteCommandTest, CancellingTheNewCassetteGivesItsBracesBackToTheirCassette)
{
    for (bool bWizard : {true, false})
    {
        SCOPED_TRACE(bWizard ? "wizard" : "sheet");
        auto* pBrace = new CRBrace(0, CGPoint(500, 100), CGPoint(500, 500));
        m_pDoc->pGetBraceAr()->Add(pBrace);
        CGPointArray aOutline;
        for (const CGPoint& p : {CGPoint(0, 0), CGPoint(2000, 0), CGPoint(2000, 600), CGPoint(0, 600)})
            aOutline.Add(p);
        CObArray aBraces;
        aBraces.Add(pBrace);
        // The holder's outline is 2000 wide and the one drawn below 1000. The brace at x = 500
        // lies in both, so the new cassette does take it away before the cancel.
        auto* pHolder = new CRCassette(aOutline, CObArray(), aBraces);
        pHolder->vAdd(m_pDoc);
        ASSERT_EQ(nCassettes(), 1);
        ASSERT_EQ(pHolder->m_arBraces.GetSize(), 1);

        // Just one of the two dialogs may open in a round: the wizard comes from the command's own
        // flag, the sheet from this switch.
        CRCmdDrawIndividualCassette::s_bShowProps = bWizard ? 0 : 1;
        if (bWizard)
            CKvTestDriver::AnswerDialog(CRCassetteMacroDetailDlg::IDD, [](CKvDialogScript& s) { s.Cancel(); });
        else
            CKvTestDriver::AnswerDialog(CRCassetteDrawingProp::IDD, [](CKvDialogScript& s) { s.Cancel(); });
        pStart(33369, bWizard);
        vEnter(0, 0);
        vEnter(1000, 600);
        vEnter(1000, 0);
        EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 1u);
        ASSERT_EQ(nCassettes(), 1) << "no new cassette";
        // The project holds one cassette before and after, so the count alone would not show a
        // brace lost on the way. The holder's own list has to be looked at.
        EXPECT_EQ(pCassette(0)->m_arBraces.GetSize(), 1) << "the brace is its cassette's again";
        EXPECT_EQ(m_pDoc->pGetBraceAr()->GetSize(), 1);
        m_pMain->SendMessage(WM_COMMAND, ID_COMMAND_ESCAPE, 0);
        m_pMain->SendMessage(WM_COMMAND, ID_COMMAND_ESCAPE, 0);
        AfxPumpPendingMessages();
        // Clears the list of shown dialogs; otherwise the second round would count 2 where it
        // expects 1.
        CKvTestDriver::Reset();
        // The cassette goes before the brace it lists, and both go so that the next round starts
        // from an empty project.
        CKapDoc::vDeleteAll(*m_pDoc->pGetCassetteAr());
        CKapDoc::vDeleteAll(*m_pDoc->pGetBraceAr());
    }
    CRCmdDrawIndividualCassette::s_bShowProps = 0;
}

// Tests the sheet's pages on cassettes made by hand. They are never added to the project; the
// pages get them by vAddCassette and write into them on OK.
class CassetteSheetTest : public CommandViewTest
{
protected:
    CRCassette* pNewCassette(const char* pszMark)
    {
        m_aCassettes.push_back(std::make_unique<CRCassette>());
        CRCassette* p = m_aCassettes.back().get();
        for (const CGPoint& pt : {CGPoint(0, 0), CGPoint(4000, 0), CGPoint(4000, 600), CGPoint(0, 600)})
            p->m_aPnts.Add(pt);
        p->vResetOversail();
        p->m_csMark = pszMark;
        return p;
    }
    // Owns the cassettes until the test ends. Each is a heap object of its own, so the plain
    // pointers handed out stay valid when the vector grows.
    std::vector<std::unique_ptr<CRCassette>> m_aCassettes;
};

TEST_F(CassetteSheetTest, MarksDifferingInCaseShowNothingAndOnlyANewMarkIsWritten)
{
    CRCassette* a = pNewCassette("K1");
    CRCassette* b = pNewCassette("k1");
    // Starts with a text the page would not show, so the empty string expected later proves that
    // the script ran and read the box.
    CString strShown = "unset";
    CKvTestDriver::AnswerDialog(CRCassetteDrawingProp::IDD, [&](CKvDialogScript& s) {
        strShown = s.GetText(CRCassetteDrawingProp::IDC_MARK);
        // Typed into a box that opened empty. For the second cassette "K1" equals its "k1" when
        // case is ignored, so its spelling is left alone.
        s.SetText(CRCassetteDrawingProp::IDC_MARK, "K1");
        s.Ok();
    });
    CRCassetteDrawingProp page(false);
    page.vAddCassette(a);
    page.vAddCassette(b);
    EXPECT_EQ(page.DoModal(), IDOK);
    EXPECT_EQ(strShown, "");
    EXPECT_EQ(a->m_csMark, "K1");
    EXPECT_EQ(b->m_csMark, "k1") << "the same mark in other letters is no change";

    // "K7" differs from both marks in more than case, so this time both cassettes are written.
    CKvTestDriver::AnswerDialog(CRCassetteDrawingProp::IDD, [](CKvDialogScript& s) {
        s.SetText(CRCassetteDrawingProp::IDC_MARK, "K7");
        s.Ok();
    });
    CRCassetteDrawingProp again(false);
    again.vAddCassette(a);
    again.vAddCassette(b);
    again.DoModal();
    EXPECT_EQ(a->m_csMark, "K7");
    EXPECT_EQ(b->m_csMark, "K7");
}

TEST_F(CassetteSheetTest, OversailShowsTheValuesAllCassettesShare)
{
    CRCassette* a = pNewCassette("K1");
    CRCassette* b = pNewCassette("K2");
    a->m_arOversail.RemoveAll();
    b->m_arOversail.RemoveAll();
    for (double d : {300.0, 0.0, 300.0, 0.0})
        a->m_arOversail.Add(d);
    // Only the third value differs from the first cassette's, 250 against 300, so the third box
    // alone must open empty.
    for (double d : {300.0, 0.0, 250.0, 0.0})
        b->m_arOversail.Add(d);
    CString astrShown[4];
    CKvTestDriver::AnswerDialog(CRCassetteDrawingProp::IDD, [&](CKvDialogScript& s) {
        // The boxes of the four edges have consecutive ids, 1000 to 1003, in the order of the
        // oversail array.
        for (int k = 0; k < 4; ++k)
            astrShown[k] = s.GetText(1000 + k);
        s.Ok();
    });
    CRCassetteDrawingProp page(false);
    page.vAddCassette(a);
    page.vAddCassette(b);
    page.DoModal();
    EXPECT_EQ(astrShown[0], "300");
    EXPECT_EQ(astrShown[1], "0");
    EXPECT_EQ(astrShown[2], "");
    EXPECT_EQ(astrShown[3], "0");
    // An empty box left alone means "differs", not 0: OK must neither report a change nor level
    // the 250 with the other cassette's 300.
    EXPECT_FALSE(page.m_bOversailChanged);
    EXPECT_DOUBLE_EQ(b->m_arOversail[2], 250.0);
}

// The join of side 3 as stored before, as the page shows it and as stored after OK. Places in the
// page's list start at 0 and details at 1, so choosing index 3 stores detail 4.
struct JoinCase
{
    const char* pszName;
    int nDetail;
    double dInset;
    int nChosen;            // index to choose on the page, -1 to keep
    int nShownIndex;        // the index the page opens with
    bool bCentresTicked;
    int nStoredDetail;
    double dStoredInset;
};

class JoinDetailTest : public CassetteSheetTest, public ::testing::WithParamInterface<JoinCase>
{
};

TEST_P(JoinDetailTest, TheJoinShownAndStored)
{
    const JoinCase& c = GetParam();
    // The two project values the cases lean on: an inset equal to the first, 600, ticks the
    // centres box, and half of the second, 72 / 2 = 36, is the inset stored with detail 4.
    m_pDoc->vSetCommonReal(9, 600.0);
    m_pDoc->vSetCommonReal(76, 72.0);
    CRCassette* p = pNewCassette("K1");
    p->m_bMacroDetails = true;
    p->m_nSideDetail3 = c.nDetail;
    p->m_dSideInset3 = c.dInset;
    // No case expects an index of -2, so the test fails if the page never opened.
    int nShown = -2;
    bool bTicked = false;
    bool bEditEnabled = true;
    CKvTestDriver::AnswerDialog(CRCassetteMacroDetailDlg::IDD, [&](CKvDialogScript& s) {
        // Read before the new choice is made, so these are the values the page opened with and not
        // those that follow from choosing.
        nShown = s.GetSelection(CRCassetteMacroDetailDlg::IDC_SIDE3);
        bTicked = s.GetCheck(CRCassetteMacroDetailDlg::IDC_CENTRES3) == BST_CHECKED;
        bEditEnabled = s.IsEnabled(CRCassetteMacroDetailDlg::IDC_INSET3);
        if (c.nChosen >= 0)
            s.Select(CRCassetteMacroDetailDlg::IDC_SIDE3, c.nChosen);
        s.Ok();
    });
    CRCassettePropertyDlg sheet("Cassette");
    sheet.vAddCassette(p);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(nShown, c.nShownIndex);
    EXPECT_EQ(bTicked, c.bCentresTicked);
    // While the centres box is ticked the inset is given by the spacing, so its edit box must be
    // locked.
    EXPECT_EQ(bEditEnabled, !c.bCentresTicked);
    EXPECT_EQ(p->m_nSideDetail3, c.nStoredDetail);
    EXPECT_DOUBLE_EQ(p->m_dSideInset3, c.dStoredInset);
}

// In the first case nothing is touched, yet OK rewrites the join: detail 1 with an inset of 0 is
// shown at index 1 and stored as detail 2. The second keeps detail 1, since its inset of 600 is
// the spacing.
INSTANTIATE_TEST_SUITE_P(
    Joins, JoinDetailTest,
    ::testing::Values(JoinCase{"CD1WithoutInsetIsCD2", 1, 0.0, -1, 1, false, 2, 0.0},
                      JoinCase{"InsetAtCentres", 1, 600.0, -1, 0, true, 1, 600.0},
                      JoinCase{"CD4IsHalfTheJoist", 2, 0.0, 3, 1, false, 4, 36.0}),
    [](const ::testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.pszName); });

TEST_F(CassetteSheetTest, TheBorderColourBoxEnablesTheColourButtonWhileItIsTicked)
{
    for (bool bUse : {false, true})
    {
        CRCassette* p = pNewCassette("K1");
        p->pGetColor2()->vSetUse(bUse);
        // Both start as the opposite of what is expected below, so a script that never ran cannot
        // pass.
        bool bEnabledFirst = !bUse, bEnabledAfterClick = bUse;
        CKvTestDriver::AnswerDialog(CRCassetteDrawingProp::IDD, [&](CKvDialogScript& s) {
            bEnabledFirst = s.IsEnabled(CRCassetteDrawingProp::IDC_BORDER_COLOUR);
            // The click flips the box, and the button must follow at once, while the page is still
            // open. OK then stores the flipped state in the cassette.
            s.Click(CRCassetteDrawingProp::IDC_BORDER_COLOUR_CHECK);
            bEnabledAfterClick = s.IsEnabled(CRCassetteDrawingProp::IDC_BORDER_COLOUR);
            s.Ok();
        });
        CRCassetteDrawingProp page(false);
        page.vAddCassette(p);
        ASSERT_EQ(page.DoModal(), IDOK);
        EXPECT_EQ(bEnabledFirst, bUse);
        EXPECT_EQ(bEnabledAfterClick, !bUse);
        EXPECT_EQ(p->pGetColor2()->bUse, !bUse);
    }
}

// A cassette whose stored outline is no longer a rectangle is not rebuilt
// from a changed macro detail: OK names it as invalid and changes nothing.
TEST_F(CassetteSheetTest, AChangedMacroOfACassetteThatIsNoRectangleIsRefusedByName)
{
    CRCassette* p = pNewCassette("K1");
    p->m_bMacroDetails = true;
    // Moves the third corner from (4000, 600) to (3500, 600), which slants one side and leaves
    // four corners that form no rectangle.
    p->m_aPnts[2] = CGPoint(3500, 600);
    auto* pMember = new CRTruss;
    m_pDoc->pGetTrussAr()->Add(pMember);
    p->m_arMembers.Add(pMember);
    CKvTestDriver::AnswerDialog(CRCassetteMacroDetailDlg::IDD, [](CKvDialogScript& s) {
        // Without a changed choice there would be nothing to rebuild and so nothing to refuse.
        s.Select(CRCassetteMacroDetailDlg::IDC_END1, 2);
        s.Ok();
    });
    CKvTestDriver::AnswerMessageBox("Invalid cassette", IDOK);
    // The return value is 1 although the rebuild is refused; the refusal shows in the message box
    // and in the untouched member list.
    EXPECT_EQ(p->bEditProperties(nullptr), 1);
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].strText, CString("Invalid cassette: K1.\nPlease delete and create again."));
    ASSERT_EQ(p->m_arMembers.GetSize(), 1);
    EXPECT_EQ(p->m_arMembers.GetAt(0), pMember) << "its members are not built anew";
    // RemoveAll drops the pointer without deleting the truss, so the test frees it itself.
    m_pDoc->pGetTrussAr()->RemoveAll();
    delete pMember;
}

TEST_F(CassetteSheetTest, WithoutCassettesOkWritesNothing)
{
    CKvTestDriver::AnswerDialog(CRCassetteMacroDetailDlg::IDD, [](CKvDialogScript& s) { s.Ok(); });
    CRCassettePropertyDlg sheet("Cassette");
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // No cassette was added, so the page has nothing to read from or write to; OK must still close
    // it and leave the change flag down.
    EXPECT_FALSE(sheet.m_macroPage.m_bMacroChanged);
}

TEST_F(CassetteSheetTest, ClosedPagesLeaveNoBitmapOfTheirPicturesBehind)
{
    CRCassette* p = pNewCassette("K1");
    p->m_bMacroDetails = true;
    // Handles noted while the pages are open. After closing they are only asked about, never drawn
    // with.
    std::vector<HBITMAP> aShown;
    auto fnKeepPictures = [&](CWnd& page, std::initializer_list<int> anPictureIds) {
        for (int nId : anPictureIds)
            if (auto* pPicture = static_cast<CStatic*>(page.GetDlgItem(nId)))
                aShown.push_back(pPicture->GetBitmap());
    };
    // Declared outside the script so that the script can reach the live macro page through the
    // sheet.
    CRCassettePropertyDlg sheet("Cassette");
    sheet.vAddCassette(p);
    CKvTestDriver::AnswerDialog(CRCassetteMacroDetailDlg::IDD, [&](CKvDialogScript& s) {
        // A changed choice replaces the picture's bitmap before the page closes.
        s.Select(CRCassetteMacroDetailDlg::IDC_END1, 2);
        fnKeepPictures(sheet.m_macroPage,
                       {CRCassetteMacroDetailDlg::IDC_PICTURE, CRCassetteMacroDetailDlg::IDC_END1_PICTURE,
                        CRCassetteMacroDetailDlg::IDC_END2_PICTURE, CRCassetteMacroDetailDlg::IDC_SIDE3_PICTURE,
                        CRCassetteMacroDetailDlg::IDC_SIDE4_PICTURE});
        s.Ok();
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    CRCassetteDrawingProp page(false);
    page.vAddCassette(p);
    CKvTestDriver::AnswerDialog(CRCassetteDrawingProp::IDD, [&](CKvDialogScript& s) {
        fnKeepPictures(page, {CRCassetteDrawingProp::IDC_OVERSAIL_PICTURE});
        s.Ok();
    });
    EXPECT_EQ(page.DoModal(), IDOK);

    // Five pictures from the macro page and one from the drawing page. A control that was not
    // found adds no handle, so the count catches a wrong id.
    ASSERT_EQ(aShown.size(), 6u) << "every picture was found";
    for (HBITMAP h : aShown)
    {
        BITMAP bm {};
        EXPECT_NE(h, nullptr) << "the picture showed a bitmap";
        // GetObject returns 0 for a handle that no longer names an object, which is how a freed
        // bitmap is told from a leaked one.
        EXPECT_EQ(::GetObject(h, sizeof(bm), &bm), 0) << "the bitmap was freed with its page";
    }
}
} // namespace cassettecommandtest

namespace cassettecommandtest
{
TEST_F(CassetteCommandTest, StretchingACassetteBuildsItsJoistsAnew)
{
    CRTruss* pOld = pAddTruss(CGPoint(500, 100), CGPoint(500, 2300));
    // Known by its mark: a new joist may well be made where the old one was.
    pOld->m_strMark = "OLD";
    pStart(33348, false);
    // The second point is (0, 2400), so the first edge runs along y, the way the old joist lies.
    for (const CGPoint& p : {CGPoint(0, 0), CGPoint(0, 2400), CGPoint(4000, 2400), CGPoint(4000, 0), CGPoint(0, 0)})
        vEnter(p.x, p.y);
    ASSERT_EQ(nCassettes(), 1);
    CRCassette* pPanel = pCassette(0);
    ASSERT_TRUE(pPanel->bHasMember(pOld));
    // Details are set on the cassette directly, without the page. They are what the floor macro
    // works from when the joists are made anew.
    pPanel->m_bMacroDetails = true;
    pPanel->m_nEndDetail1 = pPanel->m_nEndDetail2 = 3;
    pPanel->m_nSideDetail3 = pPanel->m_nSideDetail4 = 5;

    // A stretch by nothing leaves the outline as it is, so the exchange of joists comes from the
    // rebuild alone. The old pointer is not used from here on.
    pPanel->vStretch(0.0, 0.0);
    CRTrussAr& aTrusses = *m_pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        EXPECT_NE(aTrusses.pGetTruss(i)->m_strMark, CString("OLD")) << "the former member left the project";
    ASSERT_GT(pPanel->m_arMembers.GetSize(), 0) << "the floor macro filled the cassette again";
    // Each member must also stand in the project's truss array; a pointer left over from before
    // the rebuild would not be found there.
    for (INT_PTR i = 0; i < pPanel->m_arMembers.GetSize(); ++i)
        EXPECT_GE(iFindInArray(aTrusses, pPanel->m_arMembers.GetAt(i)), 0);
}
} // namespace cassettecommandtest

namespace cassettecommandtest
{
// The floor macro lays the cassette's joists along its first edge, inside
// its outline, and stores one undo step when asked to; without the flag it
// stores none.
TEST_F(CassetteCommandTest, TheFloorMacroFillsACassetteAlongItsFirstEdge)
{
    pStart(33348, false);
    for (const CGPoint& p : {CGPoint(0, 0), CGPoint(0, 2400), CGPoint(4000, 2400), CGPoint(4000, 0), CGPoint(0, 0)})
        vEnter(p.x, p.y);
    ASSERT_EQ(nCassettes(), 1);
    CRCassette* pPanel = pCassette(0);
    pPanel->m_bMacroDetails = true;
    pPanel->m_nEndDetail1 = pPanel->m_nEndDetail2 = 3;
    pPanel->m_nSideDetail3 = pPanel->m_nSideDetail4 = 5;
    // Copied by value before the macro runs, so the joists are measured against the edge as it was
    // drawn.
    const CGPoint a0 = pPanel->m_aPnts[0], a1 = pPanel->m_aPnts[1];
    CRUndoManager* pUndo = m_pDoc->pGetUndoManager();
    const int nSteps = pUndo->nGetStepCount();

    vGenerateCassetteJoists(pPanel, 1);
    EXPECT_EQ(pUndo->nGetStepCount(), nSteps + 1);
    ASSERT_GT(pPanel->m_arMembers.GetSize(), 1);
    for (INT_PTR i = 0; i < pPanel->m_arMembers.GetSize(); ++i)
    {
        auto* pJoist = dynamic_cast<CRTruss*>(pPanel->m_arMembers.GetAt(i));
        ASSERT_NE(pJoist, nullptr);
        // A joist may run either way along the edge. Angles of 90 and 270 differ by 180, which
        // fmod turns into 0; 90 and 269.995 leave 179.995, hence the second bound just under 180.
        double d = std::fabs(pJoist->dGetAngle() - ::dGetAngle(a0, a1));
        d = std::fmod(d, 180.0);
        EXPECT_TRUE(d < 0.01 || d > 179.99) << "member " << i << " runs along the first edge";
        // Both ends are tested with a tolerance of 1 around the 4000 by 2400 outline, so a joist
        // lying exactly on an edge still counts as inside.
        for (short n = 0; n < 2; ++n)
        {
            const CGPoint& p = *pJoist->pGetPnt(n);
            EXPECT_TRUE(p.x > -1.0 && p.x < 4001.0 && p.y > -1.0 && p.y < 2401.0) << "member " << i;
        }
    }

    // Fills the same cassette a second time. The count must stay at the one step stored by the
    // first run.
    vGenerateCassetteJoists(pPanel, 0);
    EXPECT_EQ(pUndo->nGetStepCount(), nSteps + 1) << "no step of its own without the flag";
}
} // namespace cassettecommandtest
