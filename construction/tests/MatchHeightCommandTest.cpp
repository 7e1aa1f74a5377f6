// Matching roof surfaces to a level: the shared highest corner offered as
// the point, the pitch that reaches the typed level above the point, and a
// surface whose base line passes the point left alone.
#include "commands/tests/CommandTestSupport.h"

#include "construction/RCmdMatchHeight.h"
#include "core/RSelAr.h"
#include "roof/RRoofSurface.h"
#include "views/RInputSteps.h"

#include <cmath>

namespace matchheightcommandtest
{
// A surface over the base line from a to b at the eaves level, rising to the
// left of the line, with the outline given.
CRRoofSurface* pMakeSurface(const CGPoint& a, const CGPoint& b, double dEaves, double dPitch,
                            std::initializer_list<CGPoint> outline)
{
    auto* p = new CRRoofSurface;
    p->m_Base1Pnt = a;
    p->m_Base2Pnt = b;
    p->m_dHeightBase1 = p->m_dHeightBase2 = dEaves;
    p->m_dPlaneAngle = dPitch;
    for (const CGPoint& pt : outline)
        p->pGetPolygon().Add(pt);
    return p;
}

class MatchHeightCommandTest : public CommandViewTest
{
protected:
    void TearDown() override
    {
        CommandViewTest::TearDown();
        for (CRRoofSurface* p : m_aOwned)
            delete p;
    }
    CRRoofSurface* pKeep(CRRoofSurface* p)
    {
        m_aOwned.push_back(p);
        return p;
    }
    std::vector<CRRoofSurface*> m_aOwned;
};
} // namespace matchheightcommandtest

using namespace matchheightcommandtest;

TEST_F(MatchHeightCommandTest, TheHighestSharedCornerIsOfferedAndNoneWithoutOne)
{
    CRSurfAr aSurfaces;
    aSurfaces.Add(pKeep(pMakeSurface({0, 0}, {6000, 0}, 2400, 30,
                                     {{0, 0, 2400}, {6000, 0, 2400}, {6000, 3000, 4100}, {3000, 3000, 4100}})));
    aSurfaces.Add(pKeep(pMakeSurface({6000, 6000}, {0, 6000}, 2400, 30,
                                     {{6000, 6000, 2400}, {0, 6000, 2400}, {3000, 3000, 4100}, {6000, 3000, 4100}})));
    CGPoint pt;
    ASSERT_TRUE(CRCmdMatchHeight::bGetCommonHighestPnt(aSurfaces, pt));
    EXPECT_NEAR(pt.x, 6000.0, 1e-9) << "the first of two equally high corners";
    EXPECT_NEAR(pt.z, 4100.0, 1e-9);

    aSurfaces.Add(pKeep(pMakeSurface({0, 9000}, {1, 9000}, 0, 0, {{0, 9000}, {1, 9000}, {1, 9500}})));
    EXPECT_FALSE(CRCmdMatchHeight::bGetCommonHighestPnt(aSurfaces, pt));
}

TEST_F(MatchHeightCommandTest, ThePointAndTheTypedLevelSetThePitchOfEverySurfaceAwayFromIt)
{
    CRRoofSurface* pFront = pKeep(pMakeSurface({0, 0}, {6000, 0}, 2400, 30, {{0, 0, 2400}, {6000, 0, 2400}, {3000, 3000, 4000}}));
    // Its base line runs through the clicked point: left as it is.
    CRRoofSurface* pSide = pKeep(pMakeSurface({3000, -1000}, {3000, 5000}, 2400, 30, {{3000, -1000}, {3000, 5000}, {0, 2000}}));
    m_pDoc->pGetSelection()->Add(pFront);
    m_pDoc->pGetSelection()->Add(pSide);
    vSend(32997);
    ASSERT_NE(dynamic_cast<CRCmdMatchHeight*>(m_pMain->m_pCommand), nullptr);
    EXPECT_EQ(strPrompt().Left(13), "Specify point");
    vEnter(3000, 2000);
    auto* pLevel = dynamic_cast<CRInpZHeight*>(m_pView->pInput != nullptr ? m_pView->pInput->pGetInput() : nullptr);
    ASSERT_NE(pLevel, nullptr) << "the level is asked next";
    EXPECT_EQ(pLevel->csDefault, CString("0")) << "offered: the clicked point's level";
    vExecuteTyped("4400");
    EXPECT_NEAR(pFront->m_dPlaneAngle, 45.0, 1e-9);
    EXPECT_NEAR(pSide->m_dPlaneAngle, 30.0, 1e-9);
    CGPoint pt(3000, 2000);
    pFront->GetSurfacePnt(pt);
    EXPECT_NEAR(pt.z, 4400.0, 1e-6);

    // Below the eaves the pitch turns negative.
    CRSurfAr aOne;
    aOne.Add(pFront);
    CRCmdMatchHeight::vMatchHeight(aOne, CGPoint(3000, 1000), 1400);
    EXPECT_NEAR(pFront->m_dPlaneAngle, -45.0, 1e-9);
}

// Escape while the level is typed goes back to the point; Escape at the
// point ends the command, the pitch untouched either way.
TEST_F(MatchHeightCommandTest, EscapeAtTheLevelAsksForThePointAgainAndAtThePointEndsTheCommand)
{
    CRRoofSurface* pFront = pKeep(pMakeSurface({0, 0}, {6000, 0}, 2400, 30, {{0, 0, 2400}, {6000, 0, 2400}, {3000, 3000, 4000}}));
    m_pDoc->pGetSelection()->Add(pFront);
    vSend(32997);
    auto* pCmd = dynamic_cast<CRCmdMatchHeight*>(m_pMain->m_pCommand);
    ASSERT_NE(pCmd, nullptr);
    EXPECT_NEAR(m_pView->lastPoint.m_pt.z, 4000.0, 1e-9) << "the surface's highest corner is offered";
    vEnter(3000, 2000);
    ASSERT_NE(dynamic_cast<CRInpZHeight*>(m_pView->pInput != nullptr ? m_pView->pInput->pGetInput() : nullptr), nullptr);
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(m_pMain->m_pCommand, pCmd);
    EXPECT_EQ(pCmd->nStep, 1);
    EXPECT_EQ(strPrompt().Left(13), "Specify point");
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(dynamic_cast<CRCmdMatchHeight*>(m_pMain->m_pCommand), nullptr);
    EXPECT_NEAR(pFront->m_dPlaneAngle, 30.0, 1e-9);
}
