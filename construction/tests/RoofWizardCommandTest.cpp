// The roof wizard in a project that already holds walls: it starts at the
// wall macro page, takes a gable roof from the roof surface macro page, and
// builds walls and roof from an insertion point, an angle and a height;
// Escape at the height input takes everything built away again.
#include "construction/tests/ConstructionTestSupport.h"

#include "construction/RCmdGuide.h"
#include "floor/DeckingBoundaryDlg.h"
#include "floor/RDeckingBoundary.h"
#include "mainframe/PrimitiveTypeAr.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/spread/SS32D25.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roofgen/RPlaneMacroBas.h"
#include "roofgen/RPlaneMacroDlg.h"
#include "truss/Truss.h"
#include "trussedit/RTrussMacroBas.h"
#include "truss/TrussAr.h"
#include "trussdata/RDimensions.h"
#include "trussedit/WallGeometry.h"
#include "views/RInputSteps.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallMacroDlg.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
class RoofWizard : public PlanFrameCommandTest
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
        // A shed far away makes the project one that is no longer empty.
        auto* pShed = new CRWall;
        pShed->vSetDefaults();
        pShed->PntStart = CGPoint(90000, 90000);
        pShed->PntEnd = CGPoint(93000, 90000);
        m_pDoc->pGetWallAr()->Add(pShed);
    }
    void TearDown() override
    {
        for (const std::string& s : CKvTestDriver::Unexpected())
            ADD_FAILURE() << s;
        CKvTestDriver::Reset();
        PlanFrameCommandTest::TearDown();
    }
    static HWND hGrid(CKvDialogScript& s) { return s.GetDialog()->GetDlgItem(1037)->m_hWnd; }
    // The rectangle of walls with its two sides, Next.
    static void vAnswerWallMacro(double dLength, double dWidth)
    {
        CKvTestDriver::AnswerDialog(245, [dLength, dWidth](CKvDialogScript& s) {
            auto& dlg = *static_cast<CRWallMacroDlg*>(s.GetDialog());
            while (dlg.m_nMacroNr != 0)
                CKvTestDriver::ClickSpin(s.GetDialog()->GetDlgItem(1071)->m_hWnd, true);
            CString str;
            str.Format("%.0f", dLength);
            ASSERT_TRUE(SpreadUserEnterText(hGrid(s), 1, 1, str));
            str.Format("%.0f", dWidth);
            ASSERT_TRUE(SpreadUserEnterText(hGrid(s), 1, 2, str));
            s.Click(1099);
        });
    }
    // The gable roof over a rectangle, without overhangs, at the pitch; Next.
    static void vAnswerGable(double dPitch)
    {
        CKvTestDriver::AnswerDialog(223, [dPitch](CKvDialogScript& s) {
            auto& dlg = *static_cast<CRPlaneMacroDlg*>(s.GetDialog());
            for (int i = 0; i < dlg.nGetMacroCount(); ++i)
            {
                if (CString(dlg.pGetMacro(dlg.nGetCurrentIndex())->GetRuntimeClass()->m_lpszClassName) == "CRPlaneMacro1A")
                    break;
                CKvTestDriver::ClickSpin(s.GetDialog()->GetDlgItem(1071)->m_hWnd, true);
            }
            ASSERT_STREQ(dlg.pGetMacro(dlg.nGetCurrentIndex())->GetRuntimeClass()->m_lpszClassName, "CRPlaneMacro1A");
            if (s.GetCheck(1103) == BST_CHECKED)
                s.Click(1103);
            CString str;
            str.Format("%.0f", dPitch);
            ASSERT_TRUE(SpreadUserEnterText(hGrid(s), 2, 1, "0"));
            ASSERT_TRUE(SpreadUserEnterText(hGrid(s), 2, 2, "0"));
            ASSERT_TRUE(SpreadUserEnterText(hGrid(s), 2, 3, str));
            s.Click(1099);
        });
    }
    CRCmdGuide* pWizard() { return dynamic_cast<CRCmdGuide*>(pGetActiveCommand()); }
    CRCmdGuide* pStartToHeight()
    {
        vAnswerWallMacro(10000, 6000);
        vAnswerGable(30);
        vSend(32836);
        CRCmdGuide* pCmd = pWizard();
        EXPECT_NE(pCmd, nullptr);
        if (pCmd == nullptr)
            return nullptr;
        EXPECT_STREQ(strPrompt(), "Specify point");
        vEnter(0, 0);
        EXPECT_EQ(pCmd->nStep, 8) << "the angle is asked for";
        vExecuteTyped("0");
        EXPECT_STREQ(strPrompt(), "Specify ref.point for height");
        return pCmd;
    }
    // Highest and lowest point of the roof surfaces' corners.
    void vRoofExtent(double& dLow, double& dHigh)
    {
        dLow = 1e9;
        dHigh = -1e9;
        CRRoofPlaneAr* pPlanes = m_pDoc->pGetRoofPlaneAr();
        for (INT_PTR i = 0; i < pPlanes->GetSize(); ++i)
        {
            CRRoofPlane* pPlane = pPlanes->pGetPlane(i);
            for (int j = 0; j < pPlane->nGetSurfaceCount(); ++j)
            {
                const CRRoofSurface* pSurface = pPlane->pGetSurface(j);
                for (INT_PTR k = 0; k < pSurface->pGetPolygon().GetSize(); ++k)
                {
                    CGPoint p = pSurface->pGetPolygon()[k];
                    pSurface->GetSurfacePnt(p);
                    dLow = std::min(dLow, p.z);
                    dHigh = std::max(dHigh, p.z);
                }
            }
        }
    }
};

TEST_F(RoofWizard, AGableOverTenByTenSixRisesByHalfTheSpanTimesItsSlope)
{
    CRCmdGuide* pCmd = pStartToHeight();
    ASSERT_NE(pCmd, nullptr);
    EXPECT_EQ(m_pDoc->pGetWallAr()->GetSize(), 5) << "the four walls of the rectangle join the shed";
    ASSERT_GT(m_pDoc->pGetRoofPlaneAr()->GetSize(), 0);
    vExecuteTyped("2400");
    EXPECT_EQ(pWizard(), nullptr) << "the wizard is done";
    double dLow = 0.0, dHigh = 0.0;
    vRoofExtent(dLow, dHigh);
    EXPECT_NEAR(dLow, 2400.0, 0.5) << "the eaves stand at the typed height";
    EXPECT_NEAR(dHigh - dLow, 3000.0 * std::tan(30.0 * M_PI / 180.0), 0.5) << "ridge height over the 6000 span";
    EXPECT_TRUE(m_pDoc->m_bUndoEnabled);
}

// A clicked reference point proposes the height: the project's fixed
// height when setting 114 is on, else the heel dimension over the cosine of
// the roof's angle there (the default pitch off the roof), plus the wall top;
// an angle whose cosine is below 0.001 adds the dimension as it stands.
TEST_F(RoofWizard, AClickedReferencePointProposesTheHeightFromTheSettingsOrTheAngle)
{
    struct SCase
    {
        const char* pszName;
        short nFixed;
        double dDefaultPitch;
        CGPoint ptClick;
        double dDivisor;
    };
    const SCase aCases[] = {
        {"fixed height", 1, 45.0, CGPoint(5000, 1000), 0.0},
        {"on the roof: its own 30 degrees", 0, 45.0, CGPoint(5000, 1000), std::cos(30.0 * M_PI / 180.0)},
        {"off the roof: the default pitch", 0, 45.0, CGPoint(30000, 30000), std::cos(45.0 * M_PI / 180.0)},
        {"off the roof at 90 degrees", 0, 90.0, CGPoint(30000, 30000), 1.0},
    };
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRCmdGuide* pCmd = pStartToHeight();
        ASSERT_NE(pCmd, nullptr);
        m_pDoc->vSetCommonInt(114, c.nFixed);
        m_pDoc->vSetCommonReal(8, 2750.0);
        m_pDoc->vSetCommonReal(7, c.dDefaultPitch);
        m_pDoc->pGetDimensions()->vSetDim(0, 350);
        vEnter(c.ptClick.x, c.ptClick.y);
        ASSERT_EQ(pCmd->nStep, 11);
        auto* pHeight = dynamic_cast<CRInpFloat*>(m_pView->pInput != nullptr ? m_pView->pInput->pGetInput() : nullptr);
        ASSERT_NE(pHeight, nullptr);
        const double dExpected = c.nFixed != 0 ? 2750.0 : 350.0 / c.dDivisor + dGetWallTopAt(c.ptClick);
        EXPECT_NEAR(pHeight->dValue, dExpected, 1e-6);
        CKvTestDriver::AnswerDialog(223, [](CKvDialogScript& s) { s.Cancel(); });
        vSend(ID_COMMAND_ESCAPE);
        ASSERT_EQ(pWizard(), nullptr);
    }
}

TEST_F(RoofWizard, TheHouseIsBroughtUpToDateWithTheLayoutUpdateOffAndTheSwitchStaysOff)
{
    m_pMain->m_bLayoutAutoUpdate = 0;
    // Neither 0 nor 1: only a model update that runs its stages sets it.
    m_pDoc->m_bCachedGableWind = 2;
    CRCmdGuide* pCmd = pStartToHeight();
    ASSERT_NE(pCmd, nullptr);
    EXPECT_NE(m_pDoc->m_bCachedGableWind, 2) << "placing the macros updated the model";
    EXPECT_EQ(m_pMain->m_bLayoutAutoUpdate, 0) << "the user's choice is back";
    m_pMain->m_bLayoutAutoUpdate = 1;
}

TEST_F(RoofWizard, EscapeAtTheHeightTakesTheWallsAndTheRoofAwayAndShowsThePagesAgain)
{
    CRCmdGuide* pCmd = pStartToHeight();
    ASSERT_NE(pCmd, nullptr);
    vEnter(5000, 3000);
    EXPECT_EQ(pCmd->nStep, 11) << "the z-level is asked for";
    // Escape goes back to the roof surface macro page; its Cancel ends all.
    CKvTestDriver::AnswerDialog(223, [](CKvDialogScript& s) { s.Cancel(); });
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(m_pDoc->pGetWallAr()->GetSize(), 1) << "only the shed is left";
    EXPECT_EQ(m_pDoc->pGetRoofPlaneAr()->GetSize(), 0);
    EXPECT_EQ(pWizard(), nullptr);
}

TEST_F(RoofWizard, AFloorProjectGetsItsWallsAndTheJoistsOfTheJoistMacro)
{
    CKvProgramDataScope programData;
    m_pDoc->vSetCommonInt(245, 1);
    ASSERT_TRUE(m_pDoc->bIsFloorMode());
    vAnswerWallMacro(6000, 4000);
    int nOffered = 0;
    CKvTestDriver::AnswerDialog(257, [&nOffered](CKvDialogScript& s) {
        nOffered = s.GetCount(1325);
        s.Click(1100);
    });
    vSend(32836);
    EXPECT_EQ(nOffered, 1) << "the floor page offers the joist macro";
    CRCmdGuide* pCmd = pWizard();
    ASSERT_NE(pCmd, nullptr);
    EXPECT_STREQ(strPrompt(), "Specify point");
    vEnter(0, 0);
    vExecuteTyped("0");
    EXPECT_EQ(pWizard(), nullptr) << "without a roof the wizard ends after the joists";
    EXPECT_EQ(m_pDoc->pGetWallAr()->GetSize(), 5);
    CRTrussAr* pTrusses = m_pDoc->pGetTrussAr();
    int nJoists = 0;
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        const CRTruss* pTruss = pTrusses->pGetTruss(i);
        if (pTruss->m_Type.m_nFamily != 8)
            continue;
        ++nJoists;
        EXPECT_FALSE(pTruss->m_strMark.IsEmpty()) << "every joist carries a mark";
    }
    EXPECT_GE(nJoists, 5) << "joists at 600 over the bay";
}

// Escape before the build goes back as far as nothing was built: at the
// insertion point the wizard ends; at the angle it shows the page before the
// point again (the roof surface macro page when no truss macro was chosen).
TEST_F(RoofWizard, EscapeBeforeTheBuildEndsAtThePointAndGoesBackAPageAtTheAngle)
{
    bool bBackEnabled = true;
    CKvTestDriver::AnswerDialog(245, [&bBackEnabled](CKvDialogScript& s) {
        bBackEnabled = s.IsEnabled(1101);
        s.Click(1099);
    });
    vAnswerGable(30);
    vSend(32836);
    EXPECT_FALSE(bBackEnabled) << "a project with walls has no settings pages to go back to";
    ASSERT_NE(pWizard(), nullptr);
    EXPECT_STREQ(strPrompt(), "Specify point");
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(pWizard(), nullptr) << "Escape at the point ends the wizard";
    EXPECT_EQ(m_pDoc->pGetWallAr()->GetSize(), 1);

    int nRoofPages = 0;
    vAnswerWallMacro(10000, 6000);
    CKvTestDriver::AnswerDialog(223, [&nRoofPages](CKvDialogScript& s) {
        ++nRoofPages;
        s.Click(1100);
    });
    vSend(32836);
    ASSERT_NE(pWizard(), nullptr);
    vEnter(0, 0);
    ASSERT_EQ(pWizard()->nStep, 8);
    CKvTestDriver::AnswerDialog(223, [&nRoofPages](CKvDialogScript& s) {
        ++nRoofPages;
        s.Cancel();
    });
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(nRoofPages, 2) << "Escape at the angle shows the roof surface macro page again";
    EXPECT_EQ(pWizard(), nullptr) << "its Cancel ends the wizard";
    EXPECT_EQ(m_pDoc->pGetWallAr()->GetSize(), 1) << "nothing was built";
    EXPECT_EQ(m_pDoc->pGetRoofPlaneAr()->GetSize(), 0);
}

// In a floor project Escape at the angle shows the truss macro page again
// without the macro chosen there before: the joists laid afterwards are one
// set, not two on top of each other.
TEST_F(RoofWizard, InAFloorProjectEscapeAtTheAngleShowsTheJoistPageAgainWithoutItsFirstChoice)
{
    CKvProgramDataScope programData;
    m_pDoc->vSetCommonInt(245, 1);
    vAnswerWallMacro(6000, 4000);
    int nJoistPages = 0;
    auto finish = [&nJoistPages](CKvDialogScript& s) {
        ++nJoistPages;
        s.Click(1100);
    };
    CKvTestDriver::AnswerDialog(257, finish);
    vSend(32836);
    ASSERT_NE(pWizard(), nullptr);
    vEnter(0, 0);
    ASSERT_EQ(pWizard()->nStep, 8);
    CKvTestDriver::AnswerDialog(257, finish);
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(nJoistPages, 2);
    ASSERT_NE(pWizard(), nullptr);
    EXPECT_STREQ(strPrompt(), "Specify point") << "Finish on the page goes on to the point";
    EXPECT_EQ(m_pDoc->pGetTrussAr()->GetSize(), 0) << "nothing built yet";
    vEnter(0, 0);
    vExecuteTyped("0");
    EXPECT_EQ(pWizard(), nullptr);
    CRTrussAr* pTrusses = m_pDoc->pGetTrussAr();
    ASSERT_GT(pTrusses->GetSize(), 0);
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
        for (INT_PTR k = i + 1; k < pTrusses->GetSize(); ++k)
            EXPECT_FALSE(pTrusses->pGetTruss(i)->pGetPnt(0)->bNear2D(*pTrusses->pGetTruss(k)->pGetPnt(0)) &&
                         pTrusses->pGetTruss(i)->pGetPnt(1)->bNear2D(*pTrusses->pGetTruss(k)->pGetPnt(1)))
                << "trusses " << i << " and " << k << " lie on one another";
}

// The wizard at a step, with truss macros chosen on the given pages, without
// running a page.
class GuideAtStep : public CRCmdGuide
{
public:
    GuideAtStep(CKapDoc* pDoc, short nAtStep, short nPage, std::initializer_list<WORD> aPages)
        : CRCmdGuide(32836, CROwnFirstStep{})
    {
        nStep = nAtStep;
        m_nPlanePage = nPage;
        for (WORD nMacroPage : aPages)
        {
            m_aTrussMacros.Add(new CRTrussMacroBas(pDoc, 12));
            m_aTrussMacroPages.Add(nMacroPage);
        }
    }
    short nGetPage() const { return m_nPlanePage; }
    INT_PTR nGetMacroCount() const { return m_aTrussMacros.GetSize(); }
};

// Escape from the angle on drops the truss macro chosen last and shows the
// page it was chosen on again, also after Next on the last page had left the
// page index past every page (the building would otherwise run without it).
TEST_F(RoofWizard, EscapeAtTheAngleShowsThePageOfTheTrussMacroItDrops)
{
    struct Case
    {
        const char* pszName;
        short nPage;
        std::initializer_list<WORD> aPages;
        short nStepAfter, nPageAfter;
        INT_PTR nMacrosAfter;
    } aCases[] = {
        {"Next on the last of three pages", 3, {0, 1, 2}, 4, 2, 2},
        {"Finish on the second page", 1, {0, 1}, 4, 1, 1},
        {"the middle page offered nothing", 3, {0, 2}, 4, 2, 1},
        {"no truss macro chosen, no roof surface macro", 0, {}, 2, 0, 0},
    };
    for (const Case& c : aCases)
    {
        GuideAtStep guide(m_pDoc, 8, c.nPage, c.aPages);
        guide.vOnEscape();
        EXPECT_EQ(guide.nStep, c.nStepAfter) << c.pszName;
        EXPECT_EQ(guide.nGetPage(), c.nPageAfter) << c.pszName;
        EXPECT_EQ(guide.nGetMacroCount(), c.nMacrosAfter) << c.pszName;
    }
}

// With the developer's test flag 40 above 1 the wall macro page is announced
// and its Cancel reported in plain message boxes; they change nothing else.
TEST_F(RoofWizard, TheDevelopersTestFlagAnnouncesTheWallMacroPageAndItsCancel)
{
    m_pMain->m_TestFlags.vSet(40, 2);
    CKvTestDriver::AnswerMessageBox("DoModal", IDOK);
    CKvTestDriver::AnswerDialog(245, [](CKvDialogScript& s) { s.Cancel(); });
    CKvTestDriver::AnswerMessageBox("Escaped", IDOK);
    vSend(32836);
    EXPECT_EQ(pWizard(), nullptr);
    EXPECT_EQ(m_pDoc->pGetWallAr()->GetSize(), 1);

    // A project without wall types whose wall type definition is cancelled.
    CRWallTypeAr* pTypes = m_pDoc->pGetWallTypeAr();
    std::vector<CRWallType*> aKept;
    for (INT_PTR i = 0; i < pTypes->GetSize(); ++i)
        aKept.push_back(pTypes->GetAt(i));
    pTypes->RemoveAll();
    m_pDoc->vSetCurrentWallType(nullptr);
    CKvTestDriver::AnswerDialog(231, [](CKvDialogScript& s) { s.Cancel(); });
    CKvTestDriver::AnswerMessageBox("Har inga v\xe4ggtyper", IDOK);
    vSend(32836);
    EXPECT_EQ(pWizard(), nullptr);
    for (CRWallType* p : aKept)
        pTypes->Add(p);
    m_pDoc->vSetCurrentWallType(aKept.empty() ? nullptr : aKept.front());
    m_pMain->m_TestFlags.vSet(40, 0);
}

// The decking page of a floor project: it shows the default decking area at
// the joist level; Back puts its level back, drops the joist macro and shows
// the joist page again; Next goes on, and at the end the wizard hands over to
// drawing a rectangular decking area (the wall macro gives floor areas).
TEST_F(RoofWizard, TheDeckingPageOfAFloorProjectGoesBackToTheJoistsAndAtTheEndHandsOverToTheDeckingArea)
{
    CKvProgramDataScope programData;
    m_pDoc->vSetCommonInt(245, 1);
    CRDeckingBoundary* pArea = m_pDoc->pGetDefaultDeckingBoundary();
    ASSERT_NE(pArea, nullptr);
    // The joist macro's values; the decking lies value 6 above the wall top.
    CRPrimitiveTypeAr<double>& aJoistValues = *m_pDoc->pGetRealArray(57);
    aJoistValues.RemoveAll();
    for (double d : {600.0, 600.0, 0.0, 0.0, 0.0, 0.0, 245.0, 0.0})
        aJoistValues.Add(d);
    const double dLevelBefore = pArea->m_ptSettingOut.z;
    const double dJoistLevel = m_pDoc->dGetCommonReal(2) + 245.0;
    ASSERT_NE(dJoistLevel, dLevelBefore) << "the fixture must tell the two levels apart";
    vAnswerWallMacro(6000, 4000);
    int nJoistPages = 0, nDeckingPages = 0;
    double dLevelOnSecondJoistPage = -1.0;
    CKvTestDriver::AnswerDialog(257, [&](CKvDialogScript& s) {
        ++nJoistPages;
        s.Click(1099);
    });
    CKvTestDriver::AnswerDialog(CRDeckingComponentProp::IDD, [&](CKvDialogScript& s) {
        ++nDeckingPages;
        EXPECT_NEAR(pArea->m_ptSettingOut.z, dJoistLevel, 1e-9) << "the page shows the area at the joist level";
        s.Click(1101);
        s.Pump();
    });
    CKvTestDriver::AnswerDialog(257, [&](CKvDialogScript& s) {
        ++nJoistPages;
        dLevelOnSecondJoistPage = pArea->m_ptSettingOut.z;
        s.Click(1099);
    });
    CKvTestDriver::AnswerDialog(CRDeckingComponentProp::IDD, [&](CKvDialogScript& s) {
        ++nDeckingPages;
        s.Click(IDOK); // the sheet's Next
        s.Pump();
    });
    vSend(32836);
    EXPECT_EQ(nJoistPages, 2);
    EXPECT_EQ(nDeckingPages, 2);
    EXPECT_NEAR(dLevelOnSecondJoistPage, dLevelBefore, 1e-9) << "Back puts the area's level back";
    ASSERT_NE(pWizard(), nullptr);
    EXPECT_STREQ(strPrompt(), "Specify point");
    vEnter(0, 0);
    vExecuteTyped("0");
    EXPECT_EQ(pWizard(), nullptr);
    EXPECT_NEAR(pArea->m_ptSettingOut.z, dJoistLevel, 1e-9) << "Next leaves the area at the joist level";
    CRCommand* pNext = pGetActiveCommand();
    ASSERT_NE(pNext, nullptr) << "the decking area command follows";
    EXPECT_EQ(pNext->nCmdID, 33366U);
    CRTrussAr* pTrusses = m_pDoc->pGetTrussAr();
    ASSERT_GT(pTrusses->GetSize(), 0);
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
        for (INT_PTR k = i + 1; k < pTrusses->GetSize(); ++k)
            EXPECT_FALSE(pTrusses->pGetTruss(i)->pGetPnt(0)->bNear2D(*pTrusses->pGetTruss(k)->pGetPnt(0)) &&
                         pTrusses->pGetTruss(i)->pGetPnt(1)->bNear2D(*pTrusses->pGetTruss(k)->pGetPnt(1)))
                << "the joist macro dropped by Back lays nothing";
}

} // namespace

// A roof surface macro that stands on the roof it belongs to works its
// heights out itself: the height proposed at a clicked reference point is
// its own surface's height there, not the heel dimension over the cosine
// plus the wall top.
TEST_F(RoofWizard, AMacroThatWorksOutItsHeightsProposesItsOwnHeightAtTheClickedPoint)
{
    CKvTestDriver::AnswerDialog(245, [](CKvDialogScript& s) {
        auto& dlg = *static_cast<CRWallMacroDlg*>(s.GetDialog());
        while (dlg.m_nMacroNr != 3)
            CKvTestDriver::ClickSpin(s.GetDialog()->GetDlgItem(1071)->m_hWnd, true);
        s.Click(1099);
    });
    CString strMacro;
    CKvTestDriver::AnswerDialog(223, [&strMacro](CKvDialogScript& s) {
        auto& dlg = *static_cast<CRPlaneMacroDlg*>(s.GetDialog());
        CRPlaneMacroBas* pMacro = dlg.pGetMacro(dlg.nGetCurrentIndex());
        strMacro = pMacro->GetRuntimeClass()->m_lpszClassName;
        EXPECT_TRUE(pMacro->bOnExistingRoof());
        s.Click(1099);
    });
    vSend(32836);
    CRCmdGuide* pCmd = pWizard();
    ASSERT_NE(pCmd, nullptr);
    EXPECT_STREQ(strPrompt(), "Specify point");
    vEnter(0, 0);
    vExecuteTyped("0");
    ASSERT_STREQ(strPrompt(), "Specify ref.point for height") << strMacro;
    m_pDoc->vSetCommonInt(114, 0);
    m_pDoc->vSetCommonReal(7, 45.0);
    m_pDoc->pGetDimensions()->vSetDim(0, 350);
    // A point on the macro's first surface, a little inside its base line.
    CRRoofSurface* pFirst = nullptr;
    for (INT_PTR i = 0; i < m_pDoc->pGetRoofPlaneAr()->GetSize() && pFirst == nullptr; ++i)
        if (m_pDoc->pGetRoofPlaneAr()->pGetPlane(i)->nGetSurfaceCount() > 0)
            pFirst = m_pDoc->pGetRoofPlaneAr()->pGetPlane(i)->pGetSurface(0);
    ASSERT_NE(pFirst, nullptr);
    const CGPointArray& aPoly = pFirst->pGetPolygon();
    ASSERT_GE(aPoly.GetSize(), 3);
    CGPoint ptClick((aPoly[0].x + aPoly[1].x + aPoly[2].x) / 3.0, (aPoly[0].y + aPoly[1].y + aPoly[2].y) / 3.0, 0.0);
    CGPoint ptOnRoof = ptClick;
    pFirst->GetSurfacePnt(ptOnRoof);
    const double dByTheRule = 350.0 / std::cos(pFirst->m_dPlaneAngle * M_PI / 180.0) + dGetWallTopAt(ptClick);
    ASSERT_GT(std::fabs(ptOnRoof.z - dByTheRule), 1.0) << "the two rules must differ here";
    vEnter(ptClick.x, ptClick.y);
    ASSERT_EQ(pCmd->nStep, 11);
    auto* pHeight = dynamic_cast<CRInpFloat*>(m_pView->pInput != nullptr ? m_pView->pInput->pGetInput() : nullptr);
    ASSERT_NE(pHeight, nullptr);
    EXPECT_NEAR(pHeight->dValue, ptOnRoof.z, 1e-6) << strMacro;
    CKvTestDriver::AnswerDialog(223, [](CKvDialogScript& s) { s.Cancel(); });
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(pWizard(), nullptr);
}

// The fronts that run back into a roof on the walls of wall macro 4: off
// their own surfaces the height proposed is that of the surface whose eave
// lies nearest, the project's fixed height does not count, and no
// calculator opens wherever the point lies.
TEST_F(RoofWizard, AFrontOnTheWallsProposesItsNearestEavesHeightOffItsSurfacesAndNoCalculator)
{
    m_pDoc->vSetCommonInt(208, 0);
    m_pDoc->vSetCommonInt(253, 1);
    m_pDoc->vSetCommonReal(8, 2950.0);
    m_pDoc->pGetDimensions()->vSetDim(0, 350);
    // Placed at the origin at angle 0 the new roof covers x -500 to 8500
    // and y -8500 to 1500: surface 0 the right side, 1 the left, 2 a hipped front.
    const struct
    {
        const char* pszCase;
        const char* pszMacro;
        CGPoint ptReference;
        short n114;
        int nSurface; // whose height there is proposed
    } aCases[] = {
        {"behind a gable front, the right eave nearest", "CRPlaneMacro5A", CGPoint(7000, 5000), 0, 0},
        {"before a gable front, the left eave nearest", "CRPlaneMacro5A", CGPoint(1000, -10000), 1, 1},
        {"behind a hipped front, fixed height on", "CRPlaneMacro5B", CGPoint(7000, 5000), 1, 0},
        {"before a hipped front, its hip's eave nearest", "CRPlaneMacro5B", CGPoint(4000, -10000), 0, 2},
        {"on the front of an adjustable hip", "CRPlaneMacro5C", CGPoint(4000, -8000), 0, 2},
        {"behind an adjustable hip", "CRPlaneMacro5C", CGPoint(7000, 5000), 0, 0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszCase);
        m_pDoc->vSetCommonInt(114, c.n114);
        CKvTestDriver::AnswerDialog(245, [](CKvDialogScript& s) {
            auto& dlg = *static_cast<CRWallMacroDlg*>(s.GetDialog());
            while (dlg.m_nMacroNr != 3)
                CKvTestDriver::ClickSpin(s.GetDialog()->GetDlgItem(1071)->m_hWnd, true);
            s.Click(1099);
        });
        const std::string strClass = c.pszMacro;
        CKvTestDriver::AnswerDialog(223, [strClass](CKvDialogScript& s) {
            auto& dlg = *static_cast<CRPlaneMacroDlg*>(s.GetDialog());
            for (int i = 0; i < dlg.nGetMacroCount() &&
                            strClass != dlg.pGetMacro(dlg.nGetCurrentIndex())->GetRuntimeClass()->m_lpszClassName;
                 ++i)
                CKvTestDriver::ClickSpin(s.GetDialog()->GetDlgItem(1071)->m_hWnd, true);
            EXPECT_EQ(strClass, dlg.pGetMacro(dlg.nGetCurrentIndex())->GetRuntimeClass()->m_lpszClassName);
            s.Click(1099);
        });
        vSend(32836);
        CRCmdGuide* pCmd = pWizard();
        ASSERT_NE(pCmd, nullptr);
        vEnter(0, 0);
        vExecuteTyped("0");
        ASSERT_STREQ(strPrompt(), "Specify ref.point for height");
        ASSERT_EQ(m_pDoc->pGetRoofPlaneAr()->GetSize(), 1);
        CRRoofPlane* pPlane = m_pDoc->pGetRoofPlaneAr()->pGetPlane(0);
        ASSERT_GT(pPlane->nGetSurfaceCount(), c.nSurface);
        CGPoint ptOwn = c.ptReference;
        pPlane->pGetSurface(c.nSurface)->GetSurfacePnt(ptOwn);
        const double dByTheRule = 350.0 / std::cos(27.0 * M_PI / 180.0) + dGetWallTopAt(c.ptReference);
        ASSERT_GT(std::fabs(ptOwn.z - dByTheRule), 1.0) << "the heel rule must give another height";
        ASSERT_GT(std::fabs(ptOwn.z - 2950.0), 1.0) << "so must the fixed height";
        const size_t nDialogs = CKvTestDriver::DialogsShown().size();
        vEnter(c.ptReference.x, c.ptReference.y);
        ASSERT_EQ(pCmd->nStep, 11);
        auto* pHeight = dynamic_cast<CRInpFloat*>(m_pView->pInput != nullptr ? m_pView->pInput->pGetInput() : nullptr);
        ASSERT_NE(pHeight, nullptr);
        EXPECT_NEAR(pHeight->dValue, ptOwn.z, 1e-6);
        const std::vector<UINT>& aShown = CKvTestDriver::DialogsShown();
        EXPECT_EQ(std::count(aShown.begin() + std::ptrdiff_t(nDialogs), aShown.end(), 370U), 0) << "no calculator";
        CKvTestDriver::AnswerDialog(223, [](CKvDialogScript& s) { s.Cancel(); });
        vSend(ID_COMMAND_ESCAPE);
        ASSERT_EQ(pWizard(), nullptr);
        ASSERT_EQ(m_pDoc->pGetRoofPlaneAr()->GetSize(), 0);
    }
    m_pDoc->vSetCommonInt(114, 0);
}

// A roof surface macro whose sides are all gables builds its plane without
// a surface: the wizard asks for no height and finishes with the walls and
// that plane.
TEST_F(RoofWizard, ARoofWithoutASurfaceFinishesWithoutTheHeightSteps)
{
    vAnswerWallMacro(10000, 6000);
    vAnswerGable(90);
    vSend(32836);
    CRCmdGuide* pCmd = pWizard();
    ASSERT_NE(pCmd, nullptr);
    EXPECT_STREQ(strPrompt(), "Specify point");
    vEnter(0, 0);
    ASSERT_EQ(pCmd->nStep, 8);
    vExecuteTyped("0");
    EXPECT_EQ(pWizard(), nullptr) << "no reference point is asked for";
    EXPECT_GT(m_pDoc->pGetWallAr()->GetSize(), 0);
    ASSERT_EQ(m_pDoc->pGetRoofPlaneAr()->GetSize(), 1);
    EXPECT_EQ(m_pDoc->pGetRoofPlaneAr()->pGetPlane(0)->nGetSurfaceCount(), 0);
    EXPECT_TRUE(m_pDoc->m_bUndoEnabled);
}
