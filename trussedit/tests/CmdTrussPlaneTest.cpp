// The truss macro command: a clicked roof surface filled by the chosen
// macro, and a surface the macro refuses described by points instead.
#include "commands/tests/CommandTestSupport.h"
#include "core/GPointArray.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "roof/tests/ClosedPlane.h"
#include "roofgen/tests/TestSurfaces.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RChord.h"
#include "trussdata/TrussType.h"
#include "trussedit/RCmdTrussPlane.h"
#include "trussedit/RTrussMacroBas.h"

namespace
{
// Designed chords, so that trusses on each other are seen to overlap.
void vGiveChords(CRTruss* pTruss)
{
    // The trusses given these chords all get the same three, so two of them along one base cover
    // each other completely.
    for (const char* pszLine : {"45,4,0,0,3000,1500,3000,1400,0,-100,0,1", "45,4,3000,1500,6000,0,6000,-100,3000,1400,0,2",
                                "45,4,0,-100,6000,-100,6000,-250,0,-250,0,4"})
    {
        auto* pChord = new CRChord;
        pChord->m_strDesignLine = pszLine;
        EXPECT_TRUE(pChord->bParseLine(0));
        // The chord array takes the plain pointer; it is not freed here.
        pTruss->m_aChords.Add(pChord);
    }
}

// Fills a surface it accepts, or the plane it builds from the outline points,
// with one truss along the surface's base.
class FillingMacro : public CRTrussMacroBas
{
public:
    // The two arguments choose the command's path. An accepted surface is filled at once; a
    // refused one leads to the outline points if a number is given, and with 0 points the click
    // has no effect.
    FillingMacro(CKapDoc* pDoc, bool bAccepts, int nOutlinePoints)
        : CRTrussMacroBas(pDoc, 30), m_bAccepts(bAccepts), m_nOutlinePoints(nOutlinePoints)
    {
    }
    bool bAcceptsSurface(CRRoofSurface*) override { return m_bAccepts; }
    int nGetInputPntCount() const override { return m_nOutlinePoints; }
    int nGenerate(CRTrussMacroBas* pPrevious) override
    {
        // Kept for the tests, which check what the command passes as the previous macro from one
        // run to the next.
        m_aPrevious.push_back(pPrevious);
        // The frame's flag is noted during the run, because the command puts it back afterwards
        // and a test could no longer see it.
        if (auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
            m_nIdleWhileGenerating = pMain->m_bIdle;
        // Without a surface there is no base to place the truss on, and the return value counts
        // the trusses made.
        if (m_pRoofSurface == nullptr)
            return 0;
        auto* pTruss = new CRTruss(m_pDoc, nGetFlatTypeIndex(0, 0));
        pTruss->vSetPnt(0, m_pRoofSurface->m_Base1Pnt);
        pTruss->vSetPnt(1, m_pRoofSurface->m_Base2Pnt);
        // Needed for the overlap warning alone; the other tests count trusses or read their end
        // points and do without mark and chords.
        if (m_bDesigned)
        {
            pTruss->m_strMark = "J1";
            vGiveChords(pTruss);
        }
        m_pDoc->pGetTrussAr()->Add(pTruss);
        // Emptied first, as the same macro object runs again at the next click and should list the
        // trusses of its latest run.
        m_aGenerated.RemoveAll();
        m_aGenerated.Add(pTruss);
        return 1;
    }
    // Builds the plane from the points alone and ignores the refused surface. The plane is a new
    // object, and the command has to see that it does not stay among the project's planes.
    CRRoofPlane* pBuildRoofPlane(const CGPointArray& aPoints, CRRoofSurface*) override
    {
        auto* pPlane = new CRRoofPlane;
        pPlane->m_bAutomatic = 0;
        std::vector<CGPoint> aOutline;
        for (INT_PTR i = 0; i < aPoints.GetSize(); ++i)
            aOutline.push_back(aPoints[i]);
        pAddTestSurface(*m_pDoc, pPlane, aOutline, 30.0);
        return pPlane;
    }
    bool m_bAccepts;
    int m_nOutlinePoints;
    bool m_bDesigned = false;
    // Stays -1 until nGenerate has run, so a run that never came is not mistaken for an idle flag
    // of 0.
    int m_nIdleWhileGenerating = -1;
    std::vector<CRTrussMacroBas*> m_aPrevious;
};

class CmdTrussPlane : public CommandViewTest
{
protected:
    void SetUp() override
    {
        CommandViewTest::SetUp();
        m_pDoc->SetPathName("C:\\Jobs\\Macro\\Macro.kqp", FALSE);
        m_pPlane = pAddClosedPlane(*m_pDoc, {{0, 0}, {8000, 0}, {8000, 6000}, {0, 6000}}, 0);
        // The base runs from x = 0 to 8000 at y = 0, and the macro's truss lies along it.
        m_pSurface = pAddTestSurface(*m_pDoc, m_pPlane, {{0, 0, 2400}, {8000, 0, 2400}, {8000, 3000, 4000}, {0, 3000, 4000}}, 30.0);
    }
    CRCmdTrussPlane* pStart(FillingMacro* pMacro)
    {
        auto* pCommand = new CRCmdTrussPlane(32839, pMacro);
        m_pMain->vSetCommand(pCommand);
        // Lets messages waiting from the command's start be handled before the test looks at
        // prompts or boxes.
        AfxPumpPendingMessages();
        return pCommand;
    }
    // A click on the surface's symbol, registered as its drawing would.
    void vClickSurface(CRRoofSurface* pSurface)
    {
        // The click at 4050 hits the middle of the segment from 4000 to 4100. The surface is found
        // through this entry, so a click without one finds nothing.
        m_pView->pointBuffer.vAddSegment(9, pSurface, CGPoint(4000, 1500), CGPoint(4100, 1500));
        vEnter(4050, 1500);
    }
    INT_PTR nTrusses() { return m_pDoc->pGetTrussAr()->GetSize(); }
    CRRoofPlane* m_pPlane = nullptr;
    CRRoofSurface* m_pSurface = nullptr;
};

// The macro manager offers no truss macro for roof surfaces: the command
// says so instead of opening an empty choice, and ends.
TEST_F(CmdTrussPlane, WithNoMacroOnOfferTheCommandSaysSoAndEndsWithoutAChange)
{
    // Prepared before the command is set, because the message appears while the command starts.
    CKvTestDriver::AnswerMessageBox("No truss macro is available", IDOK);
    m_pDoc->SetModifiedFlag(FALSE);
    // Without a macro handed to it, the command has to turn to the macro manager.
    m_pMain->vSetCommand(new CRCmdTrussPlane(32839));
    AfxPumpPendingMessages();
    // The type of the active command is tested and no pointer is kept, since the command is
    // expected to be gone by now.
    EXPECT_EQ(dynamic_cast<CRCmdTrussPlane*>(pGetActiveCommand()), nullptr);
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_TRUE(CKvTestDriver::DialogsShown().empty()) << "no empty macro dialog";
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_EQ(nTrusses(), 0);
}

TEST_F(CmdTrussPlane, EveryClickOnAnAcceptedSurfaceFillsItAgain)
{
    auto* pMacro = new FillingMacro(m_pDoc, true, 0);
    CRCmdTrussPlane* pCommand = pStart(pMacro);
    EXPECT_EQ(strPrompt(), CString("Specify roof surface"));
    vEnter(20000, 20000);
    EXPECT_EQ(nTrusses(), 0) << "no surface there";
    vClickSurface(m_pSurface);
    ASSERT_EQ(nTrusses(), 1);
    EXPECT_EQ(pMacro->m_aPrevious.back(), nullptr) << "the first run has no previous macro";
    EXPECT_EQ(pCommand->m_bFirstRun, 0);
    EXPECT_EQ(strPrompt(), CString("Specify roof surface"));
    vClickSurface(m_pSurface);
    EXPECT_EQ(nTrusses(), 2);
    // The second run gets the macro of the first as its predecessor, here the very same object.
    EXPECT_EQ(pMacro->m_aPrevious.back(), pMacro);
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());

    // Changes the kind of the same surface, so that nothing else differs from the two clicks that
    // worked.
    m_pSurface->m_nSurfaceKind = 1;
    vClickSurface(m_pSurface);
    EXPECT_EQ(nTrusses(), 2) << "a ceiling surface is ignored";
}

// After a macro run the overlap warnings test every main truss against every
// other, so a truss of another mark under the new one is reported.
TEST_F(CmdTrussPlane, AMacroRunIsWarnedOfTrussesOfOtherMarksUnderItsOwn)
{
    // Lies on the same base with the same chords as the truss the macro will add, so the two cover
    // each other and differ in mark.
    auto* pOld = new CRTruss(m_pDoc, nGetFlatTypeIndex(0, 0));
    pOld->vSetPnt(0, m_pSurface->m_Base1Pnt);
    pOld->vSetPnt(1, m_pSurface->m_Base2Pnt);
    pOld->m_strMark = "K1";
    vGiveChords(pOld);
    m_pDoc->pGetTrussAr()->Add(pOld);
    // Without this flag the overlap warnings are not given.
    m_pDoc->m_bOverlapCheck = 1;
    auto* pMacro = new FillingMacro(m_pDoc, true, 0);
    pMacro->m_bDesigned = true;
    pStart(pMacro);
    CKvTestDriver::AnswerMessageBox("Trusses with trussmark", IDOK);
    vClickSurface(m_pSurface);
    // The warning comes with the update that follows the run, so waiting messages are handled
    // before the boxes are read.
    AfxPumpPendingMessages();
    ASSERT_EQ(nTrusses(), 2);
    std::vector<CString> aShown;
    for (const auto& box : CKvTestDriver::MessageBoxes())
        aShown.push_back(box.strText);
    // The full list is compared, which also shows that the pair is reported once. The position x =
    // 4000 is the middle of the 8000 long base.
    EXPECT_EQ(aShown, std::vector<CString>{"Trusses with trussmark K1 and J1 are overlapping at position: (x=4000, y=0)."});
    EXPECT_EQ(m_pDoc->m_bTrussMacroPlaced, 0) << "the update used the flag up";
}

TEST_F(CmdTrussPlane, WithoutOutlinePointsARefusedSurfaceChangesNothing)
{
    // Refused and with no points to ask for: there is nothing to offer, so not even a question
    // appears.
    pStart(new FillingMacro(m_pDoc, false, 0));
    vClickSurface(m_pSurface);
    EXPECT_EQ(nTrusses(), 0);
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
    EXPECT_EQ(strPrompt(), CString("Specify roof surface"));
}

TEST_F(CmdTrussPlane, PointsDescribeARefusedSurfaceAndStepBackAndEscapeWalkBack)
{
    CRCmdTrussPlane* pCommand = pStart(new FillingMacro(m_pDoc, false, 3));
    CKvTestDriver::AnswerMessageBox("can not be used for this macro", IDYES);
    vClickSurface(m_pSurface);
    EXPECT_EQ(strPrompt(), CString("Specify point 1"));
    vEnter(0, 0);
    vEnter(5000, 0);
    EXPECT_EQ(strPrompt(), CString("Specify point 3"));
    EXPECT_TRUE(pCommand->bInUse(32801));
    // Each step back drops the last point. With two given it returns to point 2 and keeps one,
    // then to point 1 with none, and the third leaves the outline.
    vSend(32801);
    EXPECT_EQ(strPrompt(), CString("Specify point 2"));
    EXPECT_EQ(pCommand->m_aPoints.GetSize(), 1);
    vSend(32801);
    vSend(32801);
    EXPECT_EQ(strPrompt(), CString("Specify roof surface")) << "no points: the surface again";
    EXPECT_EQ(pCommand->m_pSurface, nullptr);

    m_pView->pointBuffer.vAddSegment(9, m_pSurface, CGPoint(4000, 1500), CGPoint(4100, 1500));
    vEnter(4050, 1500);
    EXPECT_EQ(strPrompt(), CString("Specify point 1"));
    vEnter(0, 0);
    // Escape drops the whole outline at once, where the step back takes a single point.
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(strPrompt(), CString("Specify roof surface")) << "Escape keeps the command";
    EXPECT_EQ(pCommand->m_aPoints.GetSize(), 0);
    EXPECT_EQ(dynamic_cast<CRCmdTrussPlane*>(pGetActiveCommand()), pCommand);
}

TEST_F(CmdTrussPlane, AnOutlineRunFillsATemporaryPlaneAndLeavesTheProjectsPlanes)
{
    auto* pMacro = new FillingMacro(m_pDoc, false, 3);
    pStart(pMacro);
    CKvTestDriver::AnswerMessageBox("can not be used for this macro", IDYES);
    vClickSurface(m_pSurface);
    vEnter(0, 0);
    vEnter(5000, 0);
    // Set right before the third point, which completes the outline and starts the run; the old
    // value must differ from the 0 seen during the run for its return to be noticed.
    m_pMain->m_bIdle = 1;
    vEnter(2500, 3000);
    ASSERT_EQ(nTrusses(), 1);
    EXPECT_EQ(pMacro->m_nIdleWhileGenerating, 0) << "no object information while the plane is filled";
    EXPECT_EQ(m_pMain->m_bIdle, 1) << "and the frame's idle state comes back after";
    CRTruss* pTruss = m_pDoc->pGetTrussAr()->pGetTruss(0);
    // The points give a base of 5000, while the clicked surface's is 8000, so the end point tells
    // which of the two was filled.
    EXPECT_NEAR(pTruss->pGetPnt(1)->x, 5000.0, 1e-6) << "along the described surface";
    // The plane built for the run is gone again, and the project's own is left.
    ASSERT_EQ(m_pDoc->pGetRoofPlaneAr()->GetSize(), 1);
    EXPECT_EQ(m_pDoc->pGetRoofPlaneAr()->GetAt(0), m_pPlane);
    EXPECT_EQ(strPrompt(), CString("Specify roof surface"));

    // Answered No, the offer ends and the surface is forgotten.
    CKvTestDriver::AnswerMessageBox("can not be used for this macro", IDNO);
    vClickSurface(m_pSurface);
    EXPECT_EQ(strPrompt(), CString("Specify roof surface"));
    EXPECT_EQ(nTrusses(), 1);
}

TEST_F(CmdTrussPlane, TheCalculatorButtonOffersTheOutlineAtOnce)
{
    CRCmdTrussPlane* pCommand = pStart(new FillingMacro(m_pDoc, false, 3));
    EXPECT_EQ(pCommand->nMapMessageId(ID_INPUT_CALCULATOR), 60163u);
    // Called directly instead of by the button, whose id the line above shows mapped to the
    // command's own.
    pCommand->vOnCalculator();
    AfxPumpPendingMessages();
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty()) << "no question";
    EXPECT_EQ(strPrompt(), CString("Specify roof surface"));
    // Once the outline has been asked for, a click that misses is answered with this box; in the
    // ordinary state it passes without a word.
    CKvTestDriver::AnswerMessageBox("Click on a roof surface symbol.", IDOK);
    vEnter(20000, 20000);
    EXPECT_EQ(pCommand->m_nState, 11) << "asks again";
    m_pView->pointBuffer.vAddSegment(9, m_pSurface, CGPoint(4000, 1500), CGPoint(4100, 1500));
    vEnter(4050, 1500);
    // The refused surface leads straight to the first point, as the button has already answered
    // the question.
    EXPECT_EQ(strPrompt(), CString("Specify point 1"));
}
} // namespace
