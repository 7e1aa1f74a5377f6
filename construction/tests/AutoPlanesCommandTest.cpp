// The automatic roof surfaces command: overhang and angle asked first, then
// each run of outer walls gets its planes and is lifted to the height given
// at a reference; Escape removes what it built or asks for the reference again.
#include "commands/tests/CommandTestSupport.h"

#include "app/KapMDIChildFrame.h"
#include "commands/RCmdSteps.h"
#include "construction/RCmdAutoPlanes.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/RoofQueries.h"
#include "roofgen/RAutoPlanes.h"
#include "views/RInputSteps.h"
#include "views/RInputSurfHeight.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallType.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{

class CmdAutoPlanes : public CommandViewTest
{
protected:
    std::vector<std::unique_ptr<CRWallType>> m_aTypes;

    // A closed rectangle of outer walls, each linked end to end to the next.
    void vRectangle(double x0, double dTop, int nLayer = 0)
    {
        const std::vector<CGPoint> aCorners = {{x0, 0}, {x0 + 10000, 0}, {x0 + 10000, 8000}, {x0, 8000}};
        std::vector<CRWall*> w;
        for (size_t i = 0; i < 4; ++i)
        {
            auto pType = std::make_unique<CRWallType>();
            CArray<double, double> aLayers;
            aLayers.Add(0.0);
            aLayers.Add(200.0);
            pType->vSetGeometry(200.0, aLayers, CRWallType::KIND_OUTER);
            auto* p = new CRWall;
            p->vSetDefaults();
            p->pWallType = pType.get();
            p->nRef = 1;
            p->nDir = 2;
            p->PntStart = aCorners[i];
            p->PntEnd = aCorners[(i + 1) % 4];
            p->vSetLayer(nLayer);
            for (short n = 0; n < 2; ++n)
            {
                p->vSetZ(n, CRWall::LEVEL_LOWER, 0.0);
                p->vSetZ(n, CRWall::LEVEL_UPPER, dTop);
            }
            m_pDoc->pGetWallAr()->Add(p);
            m_aTypes.push_back(std::move(pType));
            w.push_back(p);
        }
        for (size_t i = 0; i < 4; ++i)
        {
            w[i]->vSetLink(1, CRWall::LINK_END, w[(i + 1) % 4]);
            w[(i + 1) % 4]->vSetLink(0, CRWall::LINK_END, w[i]);
        }
    }
    CRCmdAutoPlanes* pStart(int nAnswer = IDOK)
    {
        CKvTestDriver::AnswerDialog(490, [nAnswer](CKvDialogScript& s) {
            EXPECT_EQ(s.GetCaption(), CString("Automatic roof surfaces"));
            s.SetText(1143, "500");
            s.SetText(1090, "30");
            s.End(nAnswer);
        });
        m_pDoc->bViewerFile = 1;
        m_pMain->SendMessage(WM_COMMAND, 33039, 0);
        for (const std::string& s : CKvTestDriver::Unexpected())
            ADD_FAILURE() << s;
        AfxPumpPendingMessages();
        return dynamic_cast<CRCmdAutoPlanes*>(pGetActiveCommand());
    }
    int nPlanes() { return int(m_pDoc->pGetRoofPlaneAr()->GetSize()); }
};

TEST_F(CmdAutoPlanes, EachRunIsLiftedToTheTypedOrClickedHeightAndThePlanesStay)
{
    vRectangle(0, 2400);
    vRectangle(20000, 3000);
    CRCmdAutoPlanes* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    EXPECT_EQ(pCmd->m_pAutoPlanes->nGetRunCount(), 2);
    EXPECT_EQ(nPlanes(), 1) << "only the first run is placed";
    EXPECT_STREQ(strPrompt(), "Specify ref.point for height");
    EXPECT_EQ(pCmd->nStep, 1);
    vExecuteTyped("2600");
    ASSERT_EQ(nPlanes(), 2);
    const CRRoofPlane* pFirst = m_pDoc->pGetRoofPlaneAr()->pGetPlane(0);
    for (int i = 0; i < pFirst->nGetSurfaceCount(); ++i)
        EXPECT_NEAR(pFirst->pGetSurface(i)->dGetBaseHeight(0), 2600, 1e-6) << i;
    EXPECT_TRUE(bSurfacesConsistent(*m_pDoc->pGetRoofPlaneAr()));

    // The second run: a point inside its roof, then a z-level there.
    vEnter(25000, 4000);
    ASSERT_EQ(pCmd->nStep, 2);
    EXPECT_NE(dynamic_cast<CRInpSurfHeight*>(pCurrentStep()), nullptr);
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(pCmd->nStep, 1) << "Escape at the z-level asks for the reference again";
    EXPECT_EQ(nPlanes(), 2) << "the run's planes stay";
    vEnter(25000, 4000);
    vExecuteTyped("5000");
    EXPECT_EQ(dynamic_cast<CRCmdAutoPlanes*>(pGetActiveCommand()), nullptr) << "every run is placed";
    ASSERT_EQ(nPlanes(), 2);
    const CRRoofPlane* pSecond = m_pDoc->pGetRoofPlaneAr()->pGetPlane(1);
    double dZ = 0.0;
    ASSERT_TRUE(pSecond->bGetHeightAt(CGPoint(25000, 4000), dZ));
    EXPECT_NEAR(dZ, 5000, 0.01);
}

// The reference input offers the run's proposed point, the one an empty
// entry takes, not the point the user last clicked before the command.
TEST_F(CmdAutoPlanes, TheReferenceInputOffersTheRunsProposedPoint)
{
    vRectangle(0, 2400);
    m_pView->lastPoint.vSet(CGPoint(12345, 6789));
    CRCmdAutoPlanes* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    const CGPoint ptProposed = pCmd->m_pAutoPlanes->GetRunRefPnt(0);
    EXPECT_TRUE(m_pView->lastPoint.m_pt.bNear2D(ptProposed));
    CString strPair;
    strPair.Format("(%.0f,%.0f)", ptProposed.x, ptProposed.y);
    const CString strShown = pGetToolEntry()->strGetPromptText();
    EXPECT_GE(strShown.Find(strPair), 0) << (LPCTSTR)strShown;
    EXPECT_LT(strShown.Find("12345"), 0) << (LPCTSTR)strShown;
    vSend(ID_COMMAND_ESCAPE);
}

TEST_F(CmdAutoPlanes, EscapeAtTheReferenceRemovesEveryPlaneBuiltAndCancelStartsNothing)
{
    vRectangle(0, 2400);
    vRectangle(20000, 3000);
    EXPECT_EQ(pStart(IDCANCEL), nullptr);
    EXPECT_EQ(nPlanes(), 0);
    CRCmdAutoPlanes* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    vExecuteTyped("2600");
    ASSERT_EQ(nPlanes(), 2);
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(nPlanes(), 0) << "the planes of both runs go";
}
TEST_F(CmdAutoPlanes, OnlyTheSelectedWallsAreRoofedAndStepBackAsksForTheReferenceAgain)
{
    vRectangle(0, 2400);
    vRectangle(20000, 3000);
    for (INT_PTR i = 4; i < 8; ++i)
        m_pDoc->pGetSelection()->Add(m_pDoc->pGetWallAr()->GetAt(i));
    CRCmdAutoPlanes* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    EXPECT_EQ(pCmd->m_pAutoPlanes->nGetRunCount(), 1);
    EXPECT_FALSE(pCmd->bInUse(32801));
    vEnter(25000, 4000);
    ASSERT_EQ(pCmd->nStep, 2);
    EXPECT_TRUE(pCmd->bInUse(32801));
    EXPECT_FALSE(pCmd->bInUse(32800));
    vSend(32801);
    EXPECT_EQ(pCmd->nStep, 1);
    EXPECT_EQ(nPlanes(), 1);
    vExecuteTyped("3100");
    ASSERT_EQ(nPlanes(), 1);
    const CRRoofPlane* pPlane = m_pDoc->pGetRoofPlaneAr()->pGetPlane(0);
    EXPECT_NEAR(pPlane->pGetSurface(0)->dGetBaseHeight(0), 3100, 1e-6);
    CGPoint ptBase;
    pPlane->pGetSurface(0)->vGetBase1Pnt(ptBase);
    EXPECT_GT(ptBase.x, 15000) << "the roof stands on the selected walls";
}

// Upstairs, the pitch and the wall top proposed for the z-level are those
// of the upstairs roof and walls, though the floor below has its own roof
// and walls under the same point.
TEST_F(CmdAutoPlanes, TheHeightAtAReferenceComesFromTheRunsOwnStorey)
{
    // Storeys kept apart: walls and roof planes count on their own layer.
    m_pDoc->pGetCommon()->vSetInt(161, 0);
    m_pDoc->pGetCommon()->vSetInt(164, 0);
    // The dialog proposes the project's pitch.
    vRectangle(0, 2400, 0);
    m_pDoc->pGetCommon()->vSetReal(7, 45.0);
    ASSERT_NE(pStart(), nullptr);
    vExecuteTyped("2600");
    ASSERT_EQ(nPlanes(), 1);
    auto* pFrame = dynamic_cast<CKapMDIChildFrame*>(m_pView->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);
    pFrame->m_nCurLayer = 1;
    // The floor below stays in sight under the upstairs walls.
    m_pDoc->pGetLayers()->vSetLayer(0, "Ground floor", true, false);
    m_pDoc->pGetLayers()->vSetLayer(1, "First floor", true, false);
    m_pDoc->pGetLayers()->vSetCurrentOnly(false);
    vRectangle(0, 5000, 1);
    for (INT_PTR i = 4; i < 8; ++i)
        m_pDoc->pGetSelection()->Add(m_pDoc->pGetWallAr()->GetAt(i));
    m_pDoc->pGetCommon()->vSetReal(7, 30.0);
    CRCmdAutoPlanes* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    ASSERT_EQ(nPlanes(), 2);
    // Without a roof under the point this pitch would be taken.
    m_pDoc->pGetCommon()->vSetReal(7, 20.0);
    ASSERT_EQ(m_pDoc->pGetRoofPlaneAr()->pGetPlane(1)->nGetLayer(), 1);
    m_pView->Invalidate();
    m_pView->UpdateWindow();
    vEnter(5000, 0);
    ASSERT_EQ(pCmd->nStep, 2);
    auto* pHeight = dynamic_cast<CRInpSurfHeight*>(pCurrentStep());
    ASSERT_NE(pHeight, nullptr);
    EXPECT_NEAR(pHeight->dArg1, 30, 1e-6) << "the pitch of the upstairs roof";
    EXPECT_NEAR(pHeight->dArg2, 5000, 1e-6) << "the top of the upstairs wall";
    vSend(ID_COMMAND_ESCAPE);
    vSend(ID_COMMAND_ESCAPE);
}

// A reference clicked outside every surface of the run lifts the run by
// the surface whose height there, its plane carried on, comes nearest to
// the z-level given: that surface then passes through the reference.
TEST_F(CmdAutoPlanes, AReferenceOutsideTheRoofLiftsItByTheSurfaceNearestInHeight)
{
    vRectangle(0, 2400);
    CRCmdAutoPlanes* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    ASSERT_EQ(nPlanes(), 1);
    CRRoofPlane* pPlane = m_pDoc->pGetRoofPlaneAr()->pGetPlane(0);
    ASSERT_GE(pPlane->nGetSurfaceCount(), 2);
    const CGPoint ptFar(30000, 4000);
    for (int j = 0; j < pPlane->nGetSurfaceCount(); ++j)
        ASSERT_FALSE(pPlane->pGetSurface(j)->bIsInside(ptFar));
    // The z-level lies nearest to the height of a surface other than the first.
    std::vector<double> aBefore, aAt;
    for (int j = 0; j < pPlane->nGetSurfaceCount(); ++j)
    {
        CGPoint p = ptFar;
        pPlane->pGetSurface(j)->GetSurfacePnt(p);
        aAt.push_back(p.z);
        aBefore.push_back(pPlane->pGetSurface(j)->dGetBaseHeight(0));
    }
    int nNearest = 1;
    for (int j = 0; j < int(aAt.size()); ++j)
        if (std::fabs(aAt[j] - aAt[0]) > 100.0)
            nNearest = j;
    ASSERT_GT(std::fabs(aAt[nNearest] - aAt[0]), 100.0) << "two surfaces apart in height out there";
    const double z = std::floor(aAt[nNearest]) + 10.0;
    vEnter(ptFar.x, ptFar.y);
    ASSERT_EQ(pCmd->nStep, 2);
    CString str;
    str.Format("%.0f", z);
    vExecuteTyped(str);
    EXPECT_EQ(dynamic_cast<CRCmdAutoPlanes*>(pGetActiveCommand()), nullptr);
    ASSERT_EQ(nPlanes(), 1);
    double dNearestAfter = 1e9;
    for (int j = 0; j < pPlane->nGetSurfaceCount(); ++j)
    {
        CGPoint p = ptFar;
        pPlane->pGetSurface(j)->GetSurfacePnt(p);
        dNearestAfter = std::min(dNearestAfter, std::fabs(p.z - z));
        EXPECT_NEAR(pPlane->pGetSurface(j)->dGetBaseHeight(0) - aBefore[j], z - aAt[nNearest], 1e-6) << j;
    }
    EXPECT_LT(dNearestAfter, 1e-6) << "a surface passes through the reference";
}

} // namespace
