// The dormer wizards on a gable house the roof wizard built: the standard
// wizard's front points, its roof surface page, the height and the way back
// (Escape, Go back) that takes the dormer away again; the wall macros that
// give a dormer roof its outline.
#include "construction/tests/ConstructionTestSupport.h"

#include "construction/RCmdDormer.h"
#include "construction/RCmdGuide.h"
#include "construction/RDormerWallMacro.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/spread/SS32D25.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roofgen/RPlaneMacroBas.h"
#include "roofgen/RPlaneMacroDlg.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RDimensions.h"
#include "trussdata/TrussType.h"
#include "views/RInputSurfHeight.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/ROpening.h"
#include "walls/ROpeningDlg.h"
#include "walls/RWallMacroDlg.h"

#include <string>

namespace
{
class DormerWizard : public PlanFrameCommandTest
{
protected:
    void SetUp() override
    {
        PlanFrameCommandTest::SetUp();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        pAddCurrentWallType(m_pDoc, "Outer", CRWallType::KIND_OUTER);
        CRWallMacroDlg::vResetDefaults(m_pDoc);
        CRPlaneMacroDlg::vResetAllDimensions(m_pDoc);
        m_pDoc->vSetCommonReal(2, 2400.0);
        vBuildHouse();
    }
    void TearDown() override
    {
        for (const std::string& s : CKvTestDriver::Unexpected())
            ADD_FAILURE() << s;
        CKvTestDriver::Reset();
        PlanFrameCommandTest::TearDown();
    }
    static HWND hGrid(CKvDialogScript& s) { return s.GetDialog()->GetDlgItem(1037)->m_hWnd; }
    // A 10000 x 6000 gable house at the origin, eaves at 2400, 30 degrees.
    void vBuildHouse()
    {
        CKvTestDriver::AnswerDialog(245, [](CKvDialogScript& s) {
            auto& dlg = *static_cast<CRWallMacroDlg*>(s.GetDialog());
            while (dlg.m_nMacroNr != 0)
                CKvTestDriver::ClickSpin(s.GetDialog()->GetDlgItem(1071)->m_hWnd, true);
            ASSERT_TRUE(SpreadUserEnterText(hGrid(s), 1, 1, "10000"));
            ASSERT_TRUE(SpreadUserEnterText(hGrid(s), 1, 2, "6000"));
            s.Click(1099);
        });
        vAnswerSurfaceMacro("CRPlaneMacro1A", 1099);
        auto* pShed = new CRWall;
        pShed->vSetDefaults();
        pShed->PntStart = CGPoint(90000, 90000);
        pShed->PntEnd = CGPoint(93000, 90000);
        m_pDoc->pGetWallAr()->Add(pShed);
        vSend(32836);
        vEnter(0, 0);
        vExecuteTyped("0");
        vExecuteTyped("2400");
        ASSERT_EQ(dynamic_cast<CRCmdGuide*>(pGetActiveCommand()), nullptr) << "the house stands";
        m_nHousePlanes = m_pDoc->pGetRoofPlaneAr()->GetSize();
        ASSERT_GT(m_nHousePlanes, 0);
    }
    // The roof surface page with the named macro shown, closed by the button.
    static void vAnswerSurfaceMacro(const char* pszClass, int nButton)
    {
        CKvTestDriver::AnswerDialog(223, [pszClass, nButton](CKvDialogScript& s) {
            auto& dlg = *static_cast<CRPlaneMacroDlg*>(s.GetDialog());
            for (int i = 0; i < dlg.nGetMacroCount(); ++i)
            {
                if (CString(dlg.pGetMacro(dlg.nGetCurrentIndex())->GetRuntimeClass()->m_lpszClassName) == pszClass)
                    break;
                CKvTestDriver::ClickSpin(s.GetDialog()->GetDlgItem(1071)->m_hWnd, true);
            }
            ASSERT_STREQ(dlg.pGetMacro(dlg.nGetCurrentIndex())->GetRuntimeClass()->m_lpszClassName, pszClass);
            s.Click(nButton);
        });
    }
    CRCmdStdDormerWizard* pWizard() { return dynamic_cast<CRCmdStdDormerWizard*>(pGetActiveCommand()); }
    // Front points on the slope above the eaves at y = 0, entered right to
    // left; the roof surface page answered with Finish (no truss pages).
    CRCmdStdDormerWizard* pStartToHeight()
    {
        vAnswerSurfaceMacro("CRPlaneMacro6A", 1100);
        vSend(33112);
        CRCmdStdDormerWizard* pCmd = pWizard();
        EXPECT_NE(pCmd, nullptr) << "not a UK project: the standard wizard";
        if (pCmd == nullptr)
            return nullptr;
        EXPECT_EQ(m_pDoc->nGetCommonInt(208), 0) << "dormers are built on the roof level";
        EXPECT_STREQ(strPrompt(), "Specify point 1");
        vEnter(6000, 1500);
        EXPECT_STREQ(strPrompt(), "Specify point 2");
        vEnter(4000, 1500);
        EXPECT_STREQ(strPrompt(), "Specify ref.point for height");
        return pCmd;
    }
    INT_PTR m_nHousePlanes = 0;
};

TEST_F(DormerWizard, TheFrontRunsAlongTheMainRoofAndTheDormerStaysAtItsHeight)
{
    CRCmdStdDormerWizard* pCmd = pStartToHeight();
    ASSERT_NE(pCmd, nullptr);
    // Given right to left, the front was turned to run along the eaves.
    EXPECT_DOUBLE_EQ(pCmd->GetPnt1().x, 4000.0);
    EXPECT_DOUBLE_EQ(pCmd->GetPnt2().x, 6000.0);
    EXPECT_NEAR(pCmd->pGetWallMacro()->dGetAngle(), 0.0, 1e-9);
    EXPECT_GT(m_pDoc->pGetRoofPlaneAr()->GetSize(), m_nHousePlanes) << "the dormer's planes are drawn";
    vEnter(4000, 1500);
    EXPECT_EQ(pCmd->nStep, 4) << "the z-level is asked for";
    vExecuteTyped("3000");
    EXPECT_EQ(pWizard(), nullptr) << "Finish on the surface page skips the truss pages and ends the wizard";
    EXPECT_GT(m_pDoc->pGetRoofPlaneAr()->GetSize(), m_nHousePlanes) << "the dormer stays";
}

// Giving the height starts the long rebuild of the roof: what the pointer
// last rested on is no longer news, and nothing is shown until idle again.
TEST_F(DormerWizard, GivingTheHeightEmptiesTheObjectInformation)
{
    CRCmdStdDormerWizard* pCmd = pStartToHeight();
    ASSERT_NE(pCmd, nullptr);
    vEnter(4000, 1500);
    m_pMain->m_bIdle = 1;
    m_pMain->m_wndStatusBar.SetPaneText(1, "Wall W1");
    vExecuteTyped("3000");
    EXPECT_EQ(m_pMain->m_bIdle, 0);
    EXPECT_STREQ(m_pMain->m_wndStatusBar.GetPaneText(1), "");
}

// A ridged dormer asks for the angle of its front instead of a second point:
// the front then runs 400 from point 1 that way, and is turned to run along
// the eaves like a clicked one.
TEST_F(DormerWizard, AnAngleInsteadOfPointTwoPutsItFourHundredAlongFromPointOne)
{
    vAnswerSurfaceMacro("CRPlaneMacro6C", 1100);
    vSend(33112);
    CRCmdStdDormerWizard* pCmd = pWizard();
    ASSERT_NE(pCmd, nullptr);
    EXPECT_STREQ(strPrompt(), "Specify point 1");
    vEnter(6000, 1500);
    ASSERT_EQ(pWizard(), pCmd);
    EXPECT_GE(pGetToolEntry()->strGetPromptText().Find("Specify angle"), 0);
    vExecuteTyped("180");
    EXPECT_STREQ(strPrompt(), "Specify ref.point for height");
    EXPECT_NEAR(pCmd->GetPnt1().x, 5600.0, 1e-6);
    EXPECT_NEAR(pCmd->GetPnt1().y, 1500.0, 1e-6);
    EXPECT_NEAR(pCmd->GetPnt2().x, 6000.0, 1e-6);
    EXPECT_NEAR(pCmd->GetPnt2().y, 1500.0, 1e-6);
    vSend(ID_COMMAND_END);
    EXPECT_EQ(m_pDoc->pGetRoofPlaneAr()->GetSize(), m_nHousePlanes);
}

// While the first point is asked for, "Go back" belongs to the standard
// wizard (it goes back to the surface page) but not to the UK one, which has
// nothing before its corner.
TEST_F(DormerWizard, GoBackAtTheFirstPointIsTheStandardWizardsOnly)
{
    const int nOwnCode = m_pDoc->eDesignCode;
    const struct
    {
        int nCode;
        bool bGoBack;
    } aCases[] = {{nOwnCode, true}, {3, false}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.nCode);
        m_pDoc->eDesignCode = c.nCode;
        vAnswerSurfaceMacro("CRPlaneMacro6A", 1100);
        vSend(33112);
        auto* pCmd = dynamic_cast<CRCmdDormerBase*>(pGetActiveCommand());
        ASSERT_NE(pCmd, nullptr);
        EXPECT_STREQ(strPrompt(), c.nCode == 3 ? "Specify point" : "Specify point 1");
        EXPECT_EQ(pCmd->bInUse(32801), c.bGoBack);
        EXPECT_TRUE(pCmd->bInUse(32800));
        vSend(ID_COMMAND_END);
        CKvTestDriver::Reset();
    }
}

TEST_F(DormerWizard, TheHeightStartsFromWhereTheNearestTrussBearsOnTheWallsUnderItsEnds)
{
    // A truss across the house through x 5000, over its eaves walls (top
    // 2400); its top chord is 170 deep.
    struct Case
    {
        const char* pszName;
        BYTE bGlobal;
        double dLevel;
        double dInnerWallTop; // a wall under its middle, when not 0
        CGPoint a, b;
        double dBase;
    };
    const Case aCases[] = {
        {"its own fixed level", 1, 2700.0, 0.0, CGPoint(5000, -500), CGPoint(5000, 6500), 2700.0},
        {"on the walls under its ends, raised by its Z-level", 0, 150.0, 0.0, CGPoint(5000, -500),
         CGPoint(5000, 6500), 2550.0},
        {"a lower wall under its middle is not what it bears on", 0, 0.0, 2000.0, CGPoint(5000, -500),
         CGPoint(5000, 6500), 2400.0},
        {"on no wall: the project's wall top", 0, 150.0, 0.0, CGPoint(5000, 1000), CGPoint(5000, 2000), 2350.0},
    };
    m_pDoc->vSetCommonReal(2, 2350.0);
    CRObAr& aWalls = *m_pDoc->pGetWallAr();
    const INT_PTR nHouseWalls = aWalls.GetSize();
    for (const Case& c : aCases)
    {
        if (c.dInnerWallTop != 0.0)
        {
            auto* pInner = new CRWall;
            pInner->vSetDefaults();
            pInner->pWallType = static_cast<CRWall*>(aWalls.GetAt(0))->pWallType;
            pInner->PntStart = CGPoint(0, 3000);
            pInner->PntEnd = CGPoint(10000, 3000);
            for (short n = 0; n < 2; ++n)
                pInner->vSetZ(n, CRWall::LEVEL_UPPER, c.dInnerWallTop);
            aWalls.Add(pInner);
        }
        auto* pTruss = new CRTruss(m_pDoc, nGetFlatTypeIndex(0, 0));
        pTruss->m_Pnt[0] = c.a;
        pTruss->m_Pnt[1] = c.b;
        pTruss->m_dEndHeight[0] = pTruss->m_dEndHeight[1] = 2400.0;
        pTruss->m_dSupportLevel = c.dLevel;
        pTruss->m_bSupportLevelRelative = c.bGlobal;
        pTruss->m_nDesignState = 0;
        pTruss->m_Dimensions.vRemoveAll();
        pTruss->m_Dimensions.vAddEntry(2, 2, 170, "C24", 0, 0, "");
        m_pDoc->pGetTrussAr()->Add(pTruss);
        // The reference the height is offered over: the base, the top chord
        // and the attic room the truss keeps.
        const double dExpected = c.dBase + 170.0 + pTruss->dGetAtticRoomDim();
        if (pStartToHeight() != nullptr)
        {
            vEnter(4000, 1500);
            auto* pHeight = dynamic_cast<CRInpSurfHeight*>(pCurrentStep());
            EXPECT_NE(pHeight, nullptr) << c.pszName;
            if (pHeight != nullptr)
                EXPECT_DOUBLE_EQ(pHeight->dArg2, dExpected) << c.pszName;
            CKvTestDriver::AnswerDialog(223, [](CKvDialogScript& s) { s.Cancel(); });
            vSend(ID_COMMAND_ESCAPE);
        }
        EXPECT_EQ(pWizard(), nullptr) << c.pszName;
        // Taking the dormer back may have put copies in place of both.
        CRTrussAr& aTrusses = *m_pDoc->pGetTrussAr();
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
            delete aTrusses.GetAt(i);
        aTrusses.RemoveAll();
        while (aWalls.GetSize() > nHouseWalls)
        {
            delete aWalls.GetAt(aWalls.GetSize() - 1);
            aWalls.RemoveAt(aWalls.GetSize() - 1);
        }
    }
}

TEST_F(DormerWizard, EscapeAtTheHeightTakesTheDormerAwayAndShowsTheSurfacePageAgain)
{
    CRCmdStdDormerWizard* pCmd = pStartToHeight();
    ASSERT_NE(pCmd, nullptr);
    vEnter(4000, 1500);
    CKvTestDriver::AnswerDialog(223, [](CKvDialogScript& s) { s.Cancel(); });
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(m_pDoc->pGetRoofPlaneAr()->GetSize(), m_nHousePlanes) << "only the house's roof is left";
    EXPECT_EQ(pWizard(), nullptr) << "Cancel on the surface page ends the wizard";
}

TEST_F(DormerWizard, GoBackAtTheReferencePointAsksForPointTwoAgainWithoutTheDormer)
{
    CRCmdStdDormerWizard* pCmd = pStartToHeight();
    ASSERT_NE(pCmd, nullptr);
    vSend(32801);
    EXPECT_EQ(m_pDoc->pGetRoofPlaneAr()->GetSize(), m_nHousePlanes);
    EXPECT_STREQ(strPrompt(), "Specify point 2");
    // The dormer is built again from the same surface macro.
    vEnter(7000, 1500);
    EXPECT_GT(m_pDoc->pGetRoofPlaneAr()->GetSize(), m_nHousePlanes);
    EXPECT_STREQ(strPrompt(), "Specify ref.point for height");
    // Ending the command by another one takes the unfinished dormer away.
    vSend(ID_COMMAND_END);
    EXPECT_EQ(m_pDoc->pGetRoofPlaneAr()->GetSize(), m_nHousePlanes);
}

// A UK project: the dormer is an opening in the main roof first.
TEST_F(DormerWizard, AUKDormerOpensTheRoofAndEscapeClosesItAgain)
{
    m_pDoc->eDesignCode = 3;
    vSend(33112);
    auto* pCmd = dynamic_cast<CRCmdUKDormerWizard*>(pGetActiveCommand());
    ASSERT_NE(pCmd, nullptr) << "a UK project takes the UK wizard";
    EXPECT_STREQ(strPrompt(), "Specify point");
    vEnter(7000, 1000);
    EXPECT_GE(pGetToolEntry()->strGetPromptText().Find("Give width"), 0);
    vExecuteTyped("-1500");
    EXPECT_GE(pGetToolEntry()->strGetPromptText().Find("Give height"), 0);
    vExecuteTyped("");
    EXPECT_GE(pGetToolEntry()->strGetPromptText().Find("Specify angle"), 0);
    bool bAsked = false;
    CKvTestDriver::AnswerDialog(CROpeningDlg::IDD, [&](CKvDialogScript& s) {
        bAsked = true;
        s.Ok();
    });
    vAnswerSurfaceMacro("CRPlaneMacro5A", 1100);
    vExecuteTyped("0");
    EXPECT_TRUE(bAsked) << "the opening's properties are shown";
    ASSERT_EQ(m_pDoc->pGetOpeningAr()->GetSize(), 1);
    auto* pOpening = dynamic_cast<CROpening*>(m_pDoc->pGetOpeningAr()->GetAt(0));
    ASSERT_NE(pOpening, nullptr);
    EXPECT_TRUE(pOpening->m_bDormer);
    EXPECT_EQ(pOpening->nGetLevel(), CROpening::LEVEL_RAFTERS);
    // A negative width puts the corner on the other side.
    EXPECT_NEAR(pCmd->GetOpeningPnt().x, 5500.0, 1e-6);
    EXPECT_NEAR(pCmd->dGetOpeningWidth(), 1500.0, 1e-6);
    EXPECT_GT(m_pDoc->pGetRoofPlaneAr()->GetSize(), m_nHousePlanes) << "the dormer's planes over the opening";
    EXPECT_STREQ(strPrompt(), "Specify ref.point for height");

    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(m_pDoc->pGetOpeningAr()->GetSize(), 0) << "the opening goes with the dormer";
    EXPECT_EQ(m_pDoc->pGetRoofPlaneAr()->GetSize(), m_nHousePlanes);
    EXPECT_STREQ(strPrompt(), "Specify point") << "a new dormer";
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(dynamic_cast<CRCmdUKDormerWizard*>(pGetActiveCommand()), nullptr);
}

// The wall macros' outlines, as the roof surface macros read them.
TEST(DormerWallMacros, TheFrontGivesItsDirectionAndItsLine)
{
    struct Case
    {
        const char* pszName;
        CGPoint a, b;
        double dAngle;
    } aCases[] = {
        {"along x", CGPoint(0, 0), CGPoint(2000, 0), 0.0},
        {"against x: 180, not -180", CGPoint(0, 0), CGPoint(-2000, 0), 180.0},
        {"down: 270", CGPoint(100, 100), CGPoint(100, -900), 270.0},
        {"coincident points: 0", CGPoint(5, 5), CGPoint(5.00005, 5), 0.0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRDormerWallMacro macro;
        macro.vSetFrontPoints(c.a, c.b);
        EXPECT_NEAR(macro.dGetAngle(), c.dAngle, 1e-9);
        CGPointArray aOutline;
        macro.vGetOutline(nullptr, aOutline);
        ASSERT_EQ(aOutline.GetSize(), 2);
        EXPECT_NEAR(aOutline[0].x, c.a.x, 1e-6);
        EXPECT_NEAR(aOutline[1].x, c.b.x, 1e-6);
        EXPECT_NEAR(aOutline[1].y, c.b.y, 1e-6);
        EXPECT_FALSE(macro.bUseWallHeights()) << "no walls stand under a dormer front";
        const CGPoint p(7, 8, 9);
        EXPECT_EQ(macro.GetRefPnt(nullptr, p, 30.0).x, p.x);
    }
}

} // namespace
