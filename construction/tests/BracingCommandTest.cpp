// The bracing command on a real plan view: the joint a point goes to, the
// chord displays a brace type switches, the types the toolbar offers, and
// the braces that two points give.
#include "construction/tests/ConstructionTestSupport.h"

#include "app/KapDC.h"
#include "app/KapMDIChildFrame.h"
#include "bracing/BraceTypes.h"
#include "bracing/RBrace.h"
#include "construction/RCmdBracing.h"
#include "designlink/RZolJoint.h"
#include "project/RCommon.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "mainframe/PrimitiveTypeAr.h"
#include "trussdata/RDimensions.h"
#include "walls/RWall.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace bracingcommandtest
{
CRZolJoint* pJoint(int nSide, double dAlong, double dHeight)
{
    auto* p = new CRZolJoint;
    p->m_nType = 1;
    p->m_nSide = nSide;
    p->m_dMainDist = dAlong;
    p->m_dMainHeight = dHeight;
    return p;
}

class BracingCommandTest : public PlanFrameCommandTest
{
protected:
    std::vector<std::unique_ptr<CRZolJoint>> m_joints;

    void SetUp() override
    {
        PlanFrameCommandTest::SetUp();
        m_pDoc->SetPathName("D:\\jobs\\brace\\brace.kqp", FALSE);
        CRCmdBracing::s_nType = BRACE_RAFTER;
        CRCmdBracing::s_nQuantity = 1;
        CRCmdBracing::s_bShowProps = 0;
    }
    void TearDown() override
    {
        AfxPumpPendingMessages();
        vDropCommands(*m_pMain);
        CRObAr& aBraces = *m_pDoc->pGetBraceAr();
        for (INT_PTR i = 0; i < aBraces.GetSize(); ++i)
            delete aBraces.GetAt(i);
        aBraces.RemoveAll();
        CRTrussAr& aTrusses = *m_pDoc->pGetTrussAr();
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
            delete aTrusses.GetAt(i);
        aTrusses.RemoveAll();
        CRCmdBracing::s_bShowProps = 1;
        CommandViewTest::TearDown();
    }
    // A truss along x at the height of y, drawn into the snap buffer with a
    // joint mark across it every 1000 along it.
    CRTruss* pTrussAt(double y)
    {
        auto* p = new CRTruss;
        p->vSetPnt(0, CGPoint(0, y));
        p->vSetPnt(1, CGPoint(6000, y));
        m_pDoc->pGetTrussAr()->Add(p);
        m_pView->pointBuffer.vAddSegment(10, p, CGPoint(0, y), CGPoint(6000, y));
        for (double x = 1000; x < 6000; x += 1000)
            m_pView->pointBuffer.vAddSegment(22, p, CGPoint(x, y - 50), CGPoint(x, y + 50));
        return p;
    }
    CRCmdBracing* pStart()
    {
        auto* pCommand = new CRCmdBracing(33029);
        m_pMain->vSetCommand(pCommand);
        AfxPumpPendingMessages();
        return pCommand;
    }
    void vChooseType(int nType)
    {
        CRToolEntry* pBar = pGetToolEntry();
        for (int i = 0; i < pBar->nGetComboCount(); ++i)
            if (int(pBar->dwGetComboItemData(i)) == nType)
                pBar->vSetComboSel(i);
    }
    std::vector<int> OfferedTypes()
    {
        std::vector<int> a;
        CRToolEntry* pBar = pGetToolEntry();
        for (int i = 0; i < pBar->nGetComboCount(); ++i)
            a.push_back(int(pBar->dwGetComboItemData(i)));
        return a;
    }
    void vClick(double x, double y)
    {
        ASSERT_NE(m_pView->pInput, nullptr);
        *m_pView->pInput->pGetInput()->pGetPoint() = CGPoint(x, y);
        vComplete();
    }
    // Click steps show their prompt in the toolbar, typed steps in the step.
    CString strAsked()
    {
        const CString str = strPrompt();
        CString strShown = str.IsEmpty() ? pGetToolEntry()->strGetPromptText() : str;
        strShown.Trim();
        return strShown;
    }
    CRBrace* pBrace(INT_PTR i) { return static_cast<CRBrace*>(m_pDoc->pGetBraceAr()->GetAt(i)); }
};

TEST_F(BracingCommandTest, NearlyCoincidentJointsGoTheWayTheBraceTypeWants)
{
    CRTruss truss;
    truss.vSetPnt(0, CGPoint(0, 0));
    truss.vSetPnt(1, CGPoint(6000, 0));
    CRJointData joints(nullptr, &truss);
    for (CRZolJoint* p : {pJoint(2, 2000, 0), pJoint(1, 2000.5, 800), pJoint(12, 1000, 0)})
    {
        m_joints.emplace_back(p);
        joints.Add(p);
    }
    struct Case { int nType; int nSide; } aCases[] = {
        {BRACE_RAFTER, 1}, {BRACE_CEILING, 2}, {BRACE_RAKING, 2}};
    for (const Case& c : aCases)
    {
        CGPoint pt;
        double d = 0.0;
        ASSERT_TRUE(joints.bNearestJoint(true, true, CGPoint(2000.2, 0), c.nType, pt, d));
        EXPECT_EQ(pt.z > 0 ? 1 : 2, c.nSide) << "type " << c.nType;
    }
    CGPoint pt;
    double d = 0.0;
    EXPECT_TRUE(joints.bNearestJoint(false, true, CGPoint(1000, 0), BRACE_CEILING, pt, d));
    EXPECT_NEAR(pt.x, 2000.5, 1e-9) << "a special joint carries no brace; only the top side is wanted";
    EXPECT_NEAR(pt.y, truss.dGetThickness() / 2.0, 1e-9) << "joints lie beside the placement line";
}

TEST_F(BracingCommandTest, TheBraceTypeSwitchesTheChordDisplaysAndTheToolbarOffersItsTypes)
{
    auto* pFrame = DYNAMIC_DOWNCAST(CKapMDIChildFrame, m_pView->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);
    pStart();
    EXPECT_TRUE(pFrame->bShowFlag(38));
    EXPECT_TRUE(pFrame->bShowFlag(6));
    EXPECT_TRUE(pFrame->bShowFlag(33)) << "rafter bracing lies on the top chords";
    EXPECT_FALSE(pFrame->bShowFlag(34));
    vChooseType(BRACE_CEILING);
    m_pMain->m_pCommand->vOnInputSelChange();
    EXPECT_FALSE(pFrame->bShowFlag(33));
    EXPECT_TRUE(pFrame->bShowFlag(34));
    EXPECT_EQ(CRCmdBracing::s_nType, BRACE_CEILING);

    const std::vector<int> aNormal = OfferedTypes();
    EXPECT_EQ(aNormal.size(), 21u) << "without 8, 9, 16, 21, 22 and the T-brace of code 15";
    EXPECT_EQ(aNormal.front(), BRACE_LONGITUDINAL);

    vDropCommands(*m_pMain);
    m_pDoc->pGetCommon()->vSetInt(245, 1);
    pStart();
    EXPECT_EQ(CRCmdBracing::s_nType, BRACE_STRONGBACK) << "floor mode starts on strongback bridging";
    EXPECT_EQ(OfferedTypes(), (std::vector<int>{BRACE_STRONGBACK, BRACE_CASSETTE_BRIDGING, BRACE_RESTRAINT_STRAP,
                                                BRACE_STRAP_NOGGIN, BRACE_UPLIFT_STRAP}));
    m_pDoc->pGetCommon()->vSetInt(245, 0);
}

TEST_F(BracingCommandTest, TwoPointsOnTrussesGiveOneBraceTiedToBothAndTheCommandStartsOver)
{
    CRTruss* p1 = pTrussAt(0);
    CRTruss* p2 = pTrussAt(1200);
    pStart();
    EXPECT_EQ(strAsked(), "Specify point 1");
    EXPECT_FALSE(m_pMain->m_pCommand->bInUse(32801)) << "no going back in this command";
    vClick(2010, 5);
    EXPECT_EQ(strAsked(), "Specify point 2");
    vClick(3010, 1195);
    ASSERT_EQ(m_pDoc->pGetBraceAr()->GetSize(), 1);
    CRBrace* pNew = pBrace(0);
    EXPECT_EQ(pNew->nGetType(), BRACE_RAFTER);
    EXPECT_NEAR(pNew->m_ptStart.x, 2000, 1e-9);
    EXPECT_NEAR(pNew->m_ptEnd.y, 1200, 1e-9) << "the middle of the joint mark";
    EXPECT_TRUE(pNew->bIsManual());
    EXPECT_EQ(strAsked(), "Specify point 1");
    (void)p1;
    (void)p2;

    vClick(9000, 9000);
    EXPECT_EQ(strAsked(), "Specify point 1") << "a point on no truss waits for another";
    EXPECT_EQ(m_pDoc->pGetBraceAr()->GetSize(), 1);
}

// The status bar shows, while point 2 is sought, the angle the brace will
// keep in its properties and design files (across the trusses, rising out of
// their plane), not the plan angle between brace and truss.
TEST_F(BracingCommandTest, WhilePoint2IsSoughtTheStatusBarShowsTheBracesOwnAngleAndItsLengthInSpace)
{
    m_pView->vZoomTo(CGRect(CGPoint(-500, -500), CGPoint(6500, 2000)));
    pTrussAt(0);
    pTrussAt(1200);
    // The cursor lands on whole pixels of about 12 mm here.
    struct Case { const char* pszName; CGPoint ptTo; double dAngle, dLength; } aCases[] = {
        {"straight across", CGPoint(2000, 1195), 0.0, 1195.0},
        {"slanting across", CGPoint(3000, 1195), 39.9, 1558.4},
    };
    for (const Case& c : aCases)
    {
        CRCommand* pCommand = pStart();
        vClick(2010, 5);
        ASSERT_EQ(strAsked(), "Specify point 2") << c.pszName;
        m_pView->SetFocus();
        // The mouse reports device pixels; the view maps world points to
        // logical ones.
        const POINT ptLogical = m_pView->ptToDevice(c.ptTo);
        CPoint pt(ptLogical.x, ptLogical.y);
        CKapDC dc(FALSE);
        dc.LPtoDP(&pt);
        pCommand->vOnMouseMove(0, pt);
        const CString strShown = m_pMain->m_wndStatusBar.GetPaneText(3);
        double dAngle = -1.0, dLength = -1.0;
        ASSERT_EQ(std::sscanf(strShown, "%lf\xb0, %lf mm", &dAngle, &dLength), 2) << c.pszName << ": " << strShown;
        EXPECT_NEAR(dAngle, c.dAngle, 1.0) << c.pszName;
        EXPECT_NEAR(dLength, c.dLength, 15.0) << c.pszName;
        vDropCommands(*m_pMain);
    }
}

TEST_F(BracingCommandTest, WithoutDesignJointsTheCalculatorLetsPlanPointsAndHeightsPlaceTheBrace)
{
    auto* pTruss = new CRTruss;
    pTruss->vSetPnt(0, CGPoint(0, 0));
    pTruss->vSetPnt(1, CGPoint(6000, 0));
    m_pDoc->pGetTrussAr()->Add(pTruss);
    m_pView->pointBuffer.vAddSegment(10, pTruss, CGPoint(0, 0), CGPoint(6000, 0));
    pStart();
    vClick(0, 0);
    EXPECT_EQ(strAsked(), "Specify point 1") << "no joint to snap to";

    m_pView->pInput->vOnCalculator();
    EXPECT_EQ(strAsked(), "Specify point 1");
    vClick(0, 0);
    EXPECT_EQ(strAsked().Left(15), "Specify z-level");
    vExecuteTyped("2400");
    EXPECT_EQ(strAsked(), "Specify point 2");
    vClick(6000, 0);
    EXPECT_EQ(strAsked().Left(15), "Specify z-level");
    vExecuteTyped("2500");
    ASSERT_EQ(m_pDoc->pGetBraceAr()->GetSize(), 1);
    EXPECT_NEAR(pBrace(0)->m_ptStart.z, 2400, 1e-9);
    EXPECT_NEAR(pBrace(0)->m_ptEnd.z, 2500, 1e-9);
    EXPECT_NEAR(pBrace(0)->m_ptEnd.x, 6000, 1e-9);
}

TEST_F(BracingCommandTest, DesignBracingAsksForTheQuantityAndPlywoodForTwoMorePoints)
{
    pTrussAt(0);
    pTrussAt(600);
    pTrussAt(1200);
    pStart();
    vChooseType(BRACE_DESIGN);
    vClick(1000, 0);
    vClick(1000, 1200);
    EXPECT_EQ(strAsked(), "Specify quantity (1):");
    vExecuteTyped("2");
    EXPECT_EQ(CRCmdBracing::s_nQuantity, 2);
    EXPECT_EQ(m_pDoc->pGetBraceAr()->GetSize(), 2);
    for (INT_PTR i = 0; i < m_pDoc->pGetBraceAr()->GetSize(); ++i)
        EXPECT_EQ(pBrace(i)->nGetType(), BRACE_DESIGN);

    vChooseType(BRACE_PLYWOOD_RAFTER);
    vClick(1000, 0);
    vClick(2000, 0);
    EXPECT_EQ(strAsked(), "To point");
    vClick(2000, 1200);
    EXPECT_EQ(m_pDoc->pGetBraceAr()->GetSize(), 2) << "three points are no sheet yet";
    vClick(1000, 1200);
    ASSERT_EQ(m_pDoc->pGetBraceAr()->GetSize(), 3);
    EXPECT_EQ(pBrace(2)->nGetType(), BRACE_PLYWOOD_RAFTER);
    EXPECT_EQ(strAsked(), "Specify point 1");
}
// A restraint strap clicked on a joist goes across the nearest wall the
// joist can stand on: while storeys are kept apart (164 = 0) a nearer wall
// of the floor below is no anchor, and with no wall of its own storey the
// click places nothing.
TEST_F(BracingCommandTest, ARestraintStrapGoesAcrossTheNearestWallOfItsJoistsStorey)
{
    m_pDoc->pGetCommon()->vSetInt(245, 1);
    auto pAddWall = [&](double y, int nLayer) {
        CRWall* pWall = pAddTestWall(m_pDoc, 0, y, 6000, y);
        pWall->vSetLayer(nLayer);
        return pWall;
    };
    // Upstairs joists across the walls, one clicked at its end per case.
    for (double x : {1000.0, 3000.0, 5000.0})
    {
        auto* pJoist = new CRTruss;
        pJoist->vSetPnt(0, CGPoint(x, 0));
        pJoist->vSetPnt(1, CGPoint(x, 4000));
        pJoist->vSetLayer(2);
        m_pDoc->pGetTrussAr()->Add(pJoist);
    }
    CRWall* pBelow = pAddWall(-400, 1);
    CRWall* pOwn = pAddWall(-1500, 2);
    struct Case
    {
        const char* pszName;
        short nAllStoreys;
        bool bOwnWall;
        CRWall* pAnchor;
        // The joist settings' level; none: no joist settings in the project.
        double dJoistLevel;
        // The joist clicked: the one at x, near its end (x, 0).
        double x;
    };
    constexpr double dNone = -1.0;
    const Case aCases[] = {
        {"storeys together: the nearest wall; joists drawn by hand", 1, true, pBelow, dNone, 1000},
        {"storeys apart: the joist's own storey", 0, true, pOwn, 2700.0, 3000},
        {"storeys apart, no wall of its own", 0, false, nullptr, 2700.0, 5000},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_pDoc->pGetCommon()->vSetInt(164, c.nAllStoreys);
        CRPrimitiveTypeAr<double>& aJoistSettings = *m_pDoc->pGetRealArray(57);
        aJoistSettings.RemoveAll();
        for (int i = 0; c.dJoistLevel != dNone && i < 7; ++i)
            aJoistSettings.Add(i == 6 ? c.dJoistLevel : 0.0);
        CRWallAr& aWalls = *m_pDoc->pGetWallAr();
        if (!c.bOwnWall)
            aWalls.RemoveAt(iFindInArray(aWalls, pOwn));
        pStart();
        vChooseType(BRACE_RESTRAINT_STRAP);
        const INT_PTR nBefore = m_pDoc->pGetBraceAr()->GetSize();
        // The joist as its drawing registers it; a strap's redraw refills the buffer.
        CRTruss* pJoist = m_pDoc->pGetTrussAr()->pGetTruss(&c - aCases);
        m_pView->pointBuffer.vAddSegment(10, pJoist, *pJoist->pGetPnt(0), *pJoist->pGetPnt(1));
        vClick(c.x + 10, 5);
        if (c.pAnchor == nullptr)
        {
            EXPECT_EQ(m_pDoc->pGetBraceAr()->GetSize(), nBefore);
            EXPECT_EQ(strAsked(), "Specify point 1") << "the click waits for another point";
        }
        else
        {
            ASSERT_EQ(m_pDoc->pGetBraceAr()->GetSize(), nBefore + 1);
            CRBrace* pStrap = pBrace(nBefore);
            CGPoint ptFoot;
            ASSERT_TRUE(c.pAnchor->bFootOnLine(CGPoint(c.x, 0), 3, ptFoot));
            EXPECT_NEAR(pStrap->m_ptStart.y, ptFoot.y, 1.0) << "from the wall's far side line";
            EXPECT_NEAR(pStrap->m_ptStart.dDist(pStrap->m_ptEnd), 1450.0, 1e-6);
            EXPECT_EQ(pStrap->nGetType(), BRACE_PARALLEL_STRAP) << "along nothing: a parallel strap";
            const double dDrop = m_pDoc->pGetDimensions()->nGetDim(26);
            EXPECT_NEAR(pStrap->m_ptStart.z, (c.dJoistLevel == dNone ? 0.0 : c.dJoistLevel) - dDrop, 1e-6)
                << "under the joists' level";
        }
        vDropCommands(*m_pMain);
    }
    m_pDoc->pGetWallAr()->Add(pOwn);
    m_pDoc->pGetCommon()->vSetInt(245, 0);
}
// An upstairs joist (layer 2) running from a wall of its own storey.
static CRTruss* pAddUpstairsJoistOverAWall(CKapDoc* pDoc)
{
    pAddTestWall(pDoc, 0, -1500, 6000, -1500)->vSetLayer(2);
    auto* pJoist = new CRTruss;
    pJoist->vSetPnt(0, CGPoint(3000, 0));
    pJoist->vSetPnt(1, CGPoint(3000, 4000));
    pJoist->vSetLayer(2);
    pDoc->pGetTrussAr()->Add(pJoist);
    return pJoist;
}

// A metal-web joist of the floor below (layer 1) stacked under the strap's
// line: while storeys are kept apart (164 = 0) the strap does not lie along
// it and takes the joists' level; taking every storey it lies along it, at
// that joist's height.
TEST_F(BracingCommandTest, ARestraintStrapLiesAlongAJoistOfItsOwnStoreyOnly)
{
    m_pDoc->pGetCommon()->vSetInt(245, 1);
    CRTruss* pJoist = pAddUpstairsJoistOverAWall(m_pDoc);
    auto* pBelow = new CRTruss;
    pBelow->m_Type.m_nFamily = 8;
    pBelow->vSetPnt(0, CGPoint(3000, -4000, 1000));
    pBelow->vSetPnt(1, CGPoint(3000, 0, 1000));
    pBelow->vSetLayer(1);
    m_pDoc->pGetTrussAr()->Add(pBelow);
    CRPrimitiveTypeAr<double>& aJoistSettings = *m_pDoc->pGetRealArray(57);
    aJoistSettings.RemoveAll();
    for (int i = 0; i < 7; ++i)
        aJoistSettings.Add(i == 6 ? 2700.0 : 0.0);
    const double dDrop = m_pDoc->pGetDimensions()->nGetDim(26);
    struct Case
    {
        short nAllStoreys;
        int nType;
        double z;
    };
    for (const Case& c : {Case{0, BRACE_PARALLEL_STRAP, 2700.0 - dDrop}, Case{1, BRACE_PARALLEL_STRAP, 1000.0}})
    {
        SCOPED_TRACE(c.nAllStoreys);
        m_pDoc->pGetCommon()->vSetInt(164, c.nAllStoreys);
        pStart();
        vChooseType(BRACE_RESTRAINT_STRAP);
        const INT_PTR nBefore = m_pDoc->pGetBraceAr()->GetSize();
        m_pView->pointBuffer.vAddSegment(10, pJoist, *pJoist->pGetPnt(0), *pJoist->pGetPnt(1));
        vClick(3010, 5);
        ASSERT_EQ(m_pDoc->pGetBraceAr()->GetSize(), nBefore + 1);
        EXPECT_EQ(pBrace(nBefore)->nGetType(), c.nType);
        EXPECT_NEAR(pBrace(nBefore)->m_ptStart.z, c.z, 1e-6);
        vDropCommands(*m_pMain);
    }
    m_pDoc->pGetCommon()->vSetInt(245, 0);
}
// A strongback of the floor below (layer 1) along the strap's line: while
// storeys are kept apart (164 = 0) the strap does not lie along it (a
// parallel strap at the joists' level); taking every storey it does (a
// perpendicular strap beside it).
TEST_F(BracingCommandTest, ARestraintStrapLiesAlongAStrongbackOfItsOwnStoreyOnly)
{
    m_pDoc->pGetCommon()->vSetInt(245, 1);
    CRTruss* pJoist = pAddUpstairsJoistOverAWall(m_pDoc);
    auto* pStrongback = new CRBrace(BRACE_STRONGBACK, CGPoint(3000, -3000, 1000), CGPoint(3000, 0, 1000));
    pStrongback->vSetLayer(1);
    m_pDoc->pGetBraceAr()->Add(pStrongback);
    struct Case
    {
        short nAllStoreys;
        int nType;
    };
    for (const Case& c : {Case{0, BRACE_PARALLEL_STRAP}, Case{1, BRACE_PERPENDICULAR_STRAP}})
    {
        SCOPED_TRACE(c.nAllStoreys);
        m_pDoc->pGetCommon()->vSetInt(164, c.nAllStoreys);
        pStart();
        vChooseType(BRACE_RESTRAINT_STRAP);
        const INT_PTR nBefore = m_pDoc->pGetBraceAr()->GetSize();
        m_pView->pointBuffer.vAddSegment(10, pJoist, *pJoist->pGetPnt(0), *pJoist->pGetPnt(1));
        vClick(3010, 5);
        ASSERT_EQ(m_pDoc->pGetBraceAr()->GetSize(), nBefore + 1);
        EXPECT_EQ(pBrace(nBefore)->nGetType(), c.nType);
        vDropCommands(*m_pMain);
    }
    m_pDoc->pGetCommon()->vSetInt(245, 0);
}
} // namespace bracingcommandtest
