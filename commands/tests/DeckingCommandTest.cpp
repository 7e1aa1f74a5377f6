// The decking area and decking sheet commands on a real plan view: areas
// drawn as rectangles or point by point are laid out with sheets, with or
// without their property sheet; single sheets take their size from clicks
// measured along x and y, whatever angle follows.
#include "commands/tests/CommandTestSupport.h"

#include <functional>

#include "commands/RCmdDecking.h"
#include "floor/DeckingBoundaryDlg.h"
#include "floor/DeckingComponentDlg.h"
#include "floor/RDeckingBoundary.h"
#include "floor/RDeckingComponent.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "views/RInputSteps.h"

namespace deckingcommandtest
{
// Runs the decking area and sheet commands through the view's input steps and checks what they
// leave in the document. A test starts a command with pStartArea or pStartSheet, feeds it points,
// clicks and typed entries, then reads the command's step and the document's area and sheet
// arrays. Each entry acts on the step that is waiting, so the order of the calls is the order of
// the command's questions. The sheet command's property switch is static and shared between tests.
class DeckingCommandTest : public CommandViewTest
{
protected:
    // The switch outlives a test, and several tests turn it off. It goes back to 1 here so that
    // the next test starts with the property sheet on.
    void TearDown() override
    {
        CRCmdDrawDeckingComponent::s_bShowProps = 1;
        CommandViewTest::TearDown();
    }
    // In these tests 33366 draws a rectangle from two corners and 33331 an outline point by point.
    // A nonzero bByCommand stands for a start by another command: no property sheet, and the
    // command ends after one area. The pumping handles posted messages before the test makes its
    // first entry.
    CRCmdDeckingBoundary* pStartArea(UINT nId, BYTE bByCommand)
    {
        auto* pCommand = new CRCmdDeckingBoundary(nId, bByCommand);
        m_pMain->vSetCommand(pCommand);
        AfxPumpPendingMessages();
        return pCommand;
    }
    CRCmdDrawDeckingComponent* pStartSheet()
    {
        auto* pCommand = new CRCmdDrawDeckingComponent(33333);
        m_pMain->vSetCommand(pCommand);
        AfxPumpPendingMessages();
        return pCommand;
    }
    // The prompt of a number step, which the input bar shows with its default.
    CString strNumberPrompt()
    {
        // Without a tool entry the result is an empty string, so a comparison fails instead of the
        // test crashing.
        CString str = pGetToolEntry() != nullptr ? pGetToolEntry()->strGetPromptText() : CString();
        str.Trim();
        return str;
    }
    INT_PTR nAreas() { return m_pDoc->pGetDeckingBoundaryAr()->GetSize(); }
    CRDeckingBoundary* pArea(INT_PTR i)
    {
        // The cast is unchecked and the index must be below nAreas(), so the tests assert the
        // count before they read an area.
        return static_cast<CRDeckingBoundary*>(m_pDoc->pGetDeckingBoundaryAr()->GetAt(i));
    }
    INT_PTR nSheets() { return m_pDoc->pGetDeckingComponentAr()->GetSize(); }
    CRDeckingComponent* pSheet(INT_PTR i)
    {
        return static_cast<CRDeckingComponent*>(m_pDoc->pGetDeckingComponentAr()->GetAt(i));
    }
    // A click in the view at the world point, for the steps a click completes.
    void vClick(double x, double y)
    {
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_NE(m_pView->pInput, nullptr);
        CRInput* pStep = m_pView->pInput->pGetInput();
        pStep->ptCur = CGPoint(x, y);
        // The flag marks the value as coming from the point. Number steps differ on this: the
        // length step takes a click but refuses a typed number.
        if (auto* pClick = dynamic_cast<CRInpClick*>(pStep))
            pClick->bClicked = 1;
        vSend(ID_COMMAND_EXECUTE);
    }
};

TEST_F(DeckingCommandTest, ARectangularAreaIsLaidOutFromItsSettingOutPoint)
{
    // The answer has to be registered before the last entry, because the property sheet opens
    // while that entry is being handled.
    CKvTestDriver::AnswerDialog(CRDeckingComponentProp::IDD, [](CKvDialogScript& s) { s.Ok(); });
    auto* pCommand = pStartArea(33366, 0);
    EXPECT_EQ(strPrompt(), "Specify point");
    EXPECT_TRUE(pCommand->bSuppressOrtho()) << "the corners are not held orthogonal";
    vEnter(0, 0);
    vEnter(1000, 500);
    ASSERT_EQ(pCommand->nStep, 3);
    EXPECT_EQ(strPrompt(), "Specify Setting out point");
    EXPECT_DOUBLE_EQ(m_pView->pInput->pGetInput()->ptCur.x, 0.0) << "the setting-out step starts at the first corner";
    // The two clicks are opposite corners, and the outline runs counter-clockwise from the first.
    // The second vertex takes its x from the second click and its y from the first: (1000, 0).
    const CGPoint aExpected[] = {{0, 0, 0}, {1000, 0, 0}, {1000, 500, 0}, {0, 500, 0}};
    ASSERT_EQ(pCommand->aVertices.GetSize(), 4);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_DOUBLE_EQ(pCommand->aVertices[i].x, aExpected[i].x) << i;
        EXPECT_DOUBLE_EQ(pCommand->aVertices[i].y, aExpected[i].y) << i;
    }
    vEnter(100, 100);
    EXPECT_EQ(strNumberPrompt(), "Specify rotation (0):");
    // The angle is measured from the setting-out point: (100, 100) to (100, 200) points straight
    // up, which gives 90 degrees. \xB0 is the degree sign as a single byte.
    EXPECT_EQ(pCommand->csGetPosText(CGPoint(100, 200), false), "  90.0\xB0");
    // An empty entry takes the default shown in the prompt, here a rotation of 0.
    vExecuteTyped("");
    ASSERT_EQ(nAreas(), 1);
    CRDeckingBoundary* pNew = pArea(0);
    EXPECT_DOUBLE_EQ(pNew->m_ptSettingOut.x, 100.0);
    EXPECT_FALSE(pNew->m_arComponents.IsEmpty()) << "the area was laid out with sheets";
    EXPECT_EQ(nSheets(), pNew->m_arComponents.GetSize()) << "its sheets are the project's";
    EXPECT_FALSE(pSheet(0)->m_strName.IsEmpty()) << "each sheet got its mark";
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 1u) << "the property sheet opened once";
    EXPECT_EQ(pCommand->nStep, 1) << "the next area starts";
    EXPECT_EQ(m_pMain->m_pCommand, pCommand);
    EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(DeckingCommandTest, StartedByAnotherCommandItAsksNothingAndEndsAfterOneArea)
{
    pStartArea(33331, 1);
    vEnter(0, 0);
    vEnter(3000, 0);
    vEnter(3000, 2000);
    vEnter(0, 2000);
    // This click is about 0.22 from the first corner, near enough to close the outline. The next
    // entry is therefore the setting-out point and the empty one the rotation.
    vEnter(0.2, 0.1);
    vEnter(0, 0);
    vExecuteTyped("");
    EXPECT_TRUE(CKvTestDriver::DialogsShown().empty());
    ASSERT_EQ(nAreas(), 1);
    EXPECT_EQ(pArea(0)->m_aPnts.GetSize(), 4) << "the closing click is no vertex";
    EXPECT_FALSE(pArea(0)->m_arComponents.IsEmpty());
    // The cast gives null both when the frame has no command and when it has a different one, so
    // either outcome counts as ended.
    EXPECT_EQ(dynamic_cast<CRCmdDeckingBoundary*>(m_pMain->m_pCommand), nullptr) << "the command ended";
}

TEST_F(DeckingCommandTest, ATypedRotationIsRefusedAndTheStepWaits)
{
    auto* pCommand = pStartArea(33366, 1);
    vEnter(0, 0);
    vEnter(2000, 1000);
    vEnter(0, 0);
    // Digits leave the command at step 4 with no area made, whereas "-" completes the same step.
    vExecuteTyped("45");
    EXPECT_EQ(pCommand->nStep, 4);
    EXPECT_EQ(nAreas(), 0);
    vExecuteTyped("-");
    ASSERT_EQ(nAreas(), 1);
}

TEST_F(DeckingCommandTest, CancellingThePropertySheetDropsTheOutline)
{
    CKvTestDriver::AnswerDialog(CRDeckingComponentProp::IDD, [](CKvDialogScript& s) { s.Cancel(); });
    // Counted before the command starts, so that snap segments registered while the outline is
    // drawn show up as a difference at the end.
    const int nSnapBefore = m_pView->pointBuffer.nGetCount();
    auto* pCommand = pStartArea(33331, 0);
    vEnter(0, 0);
    vEnter(1000, 0);
    vEnter(1000, 1000);
    // Returning to the first corner closes a triangle; the second (0, 0) is the setting-out point.
    vEnter(0, 0);
    vEnter(0, 0);
    vExecuteTyped("");
    EXPECT_EQ(nAreas(), 0);
    EXPECT_EQ(nSheets(), 0) << "no sheet of the dropped area is left in the project";
    EXPECT_EQ(pCommand->m_pPending, nullptr);
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_EQ(pCommand->nStep, 1) << "a new outline starts";
    EXPECT_TRUE(pCommand->aVertices.IsEmpty());
    EXPECT_EQ(m_pView->pointBuffer.nGetCount(), nSnapBefore);
}

TEST_F(DeckingCommandTest, EscapeAfterARectangleLeavesOtherSnapSegments)
{
    auto* pCommand = pStartArea(33366, 1);
    // This segment belongs to no outline. If Escape removed one segment per rectangle edge without
    // having registered any, this one would go and the count would drop.
    m_pView->pointBuffer.vAddSegment(14, nullptr, CGPoint(-500, -500), CGPoint(-100, -500));
    const int nSnapBefore = m_pView->pointBuffer.nGetCount();
    vEnter(0, 0);
    vEnter(1000, 500);
    pCommand->vOnEscape();
    AfxPumpPendingMessages();
    EXPECT_EQ(m_pView->pointBuffer.nGetCount(), nSnapBefore) << "a rectangle's corners registered no edges";
    EXPECT_EQ(pCommand->nStep, 1);
}

TEST_F(DeckingCommandTest, ASheetTakesItsWidthAndLengthFromClicksAlongXAndY)
{
    // With the property sheet off, the sheet is finished without a dialog, so no answer is
    // registered.
    CRCmdDrawDeckingComponent::s_bShowProps = 0;
    auto* pCommand = pStartSheet();
    EXPECT_EQ(strPrompt(), "Specify point");
    vEnter(1000, 1000);
    EXPECT_EQ(strNumberPrompt().Left(10), "Give width");
    // The width is the x distance from the base point alone: 400 - 1000 = -600. The y of 5000
    // plays no part.
    vClick(400, 5000);
    EXPECT_DOUBLE_EQ(pCommand->m_dWidth, -600.0) << "a click left of the base gives a negative width";
    EXPECT_EQ(strNumberPrompt().Left(11), "Give length");
    // The length is the y distance alone: 1800 - 1000 = 800, whatever the x.
    vClick(-3000, 1800);
    EXPECT_DOUBLE_EQ(pCommand->m_dLength, 800.0);
    EXPECT_EQ(strNumberPrompt().Left(13), "Specify angle");
    vExecuteTyped("");
    ASSERT_EQ(nSheets(), 1);
    CRDeckingComponent* pNew = pSheet(0);
    EXPECT_DOUBLE_EQ(pNew->m_dWidth, -600.0);
    EXPECT_DOUBLE_EQ(pNew->m_dLength, 800.0);
    // Vertex 1 lies one width from the base along x: 1000 - 600 = 400. The sign of the width is
    // kept, not made positive.
    EXPECT_DOUBLE_EQ(pNew->m_aPnts[1].x, 400.0) << "the sheet extends to the left";
    EXPECT_FALSE(pNew->m_strName.IsEmpty());
    EXPECT_EQ(m_pDoc->nGetCommonInt(188), 0) << "the chamfer-warning switch is back";
    EXPECT_EQ(pCommand->nStep, 1) << "the next sheet starts";
}

TEST_F(DeckingCommandTest, GoingBackAtTheAngleAsksTheLengthAgain)
{
    CRCmdDrawDeckingComponent::s_bShowProps = 0;
    auto* pCommand = pStartSheet();
    vEnter(0, 0);
    vExecuteTyped("");
    // The empty entry before this took the default width, so this click answers the length: 750 -
    // 0 = 750. The command then waits at step 7, the angle.
    vClick(0, 750);
    ASSERT_EQ(pCommand->nStep, 7);
    EXPECT_TRUE(pCommand->bInUse(32801));
    pCommand->vOnStepBack();
    AfxPumpPendingMessages();
    EXPECT_EQ(pCommand->nStep, 5);
    EXPECT_EQ(strNumberPrompt().Left(11), "Give length");
    // The step is read again after stepping back, because the input now waiting is the length's
    // and not the angle's.
    auto* pLength = dynamic_cast<CRInpClick*>(m_pView->pInput->pGetInput());
    ASSERT_NE(pLength, nullptr);
    EXPECT_DOUBLE_EQ(pLength->dValue, 750.0) << "the last length is the default";
    vExecuteTyped("12");
    EXPECT_EQ(pCommand->nStep, 5) << "a typed length is refused";
    pCommand->vOnEscape();
    AfxPumpPendingMessages();
    EXPECT_EQ(pCommand->nStep, 1) << "Escape asks for a new base point";
    EXPECT_EQ(nSheets(), 0);
}

TEST_F(DeckingCommandTest, CancellingTheSheetsPropertiesDeletesIt)
{
    // A single sheet opens a different property dialog from the one an area opens, so the answer
    // is registered under its own ID.
    CKvTestDriver::AnswerDialog(CRDeckingGeneralComponentProp::IDD, [](CKvDialogScript& s) { s.Cancel(); });
    auto* pCommand = pStartSheet();
    vEnter(0, 0);
    // The three empty entries take the default width, length and angle; the last one makes the
    // sheet and opens its properties.
    vExecuteTyped("");
    vExecuteTyped("");
    vExecuteTyped("");
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 1u);
    EXPECT_EQ(nSheets(), 0);
    EXPECT_EQ(pCommand->nStep, 1);
}
// "Display properties on 'Execute'" (32800) switches the area's sheet for
// the running command only, and the sheet command's choice for later runs.
TEST_F(DeckingCommandTest, DisplayPropertiesLastsForTheRunningAreaButForEveryLaterSheet)
{
    auto vToggle = [&] { m_pMain->SendMessage(WM_COMMAND, 32800); };
    // The rows run in order and share state. A row without a start function acts on the command
    // the row before it left running, so rows can't be reordered or dropped singly.
    struct Step
    {
        const char* pszName;
        std::function<CRCommand*()> start;
        bool bToggle;
        bool bShown;
    } aSteps[] = {
        {"an area", [&] { return pStartArea(33331, 0); }, false, true},
        {"the area switched off", nullptr, true, false},
        {"the next area", [&] { return pStartArea(33366, 0); }, false, true},
        {"an area another command started", [&] { return pStartArea(33331, 1); }, false, false},
        {"a sheet", [&] { return pStartSheet(); }, false, true},
        {"the sheet switched off", nullptr, true, false},
        {"the next sheet", [&] { return pStartSheet(); }, false, false},
        {"an area after it", [&] { return pStartArea(33331, 0); }, false, true},
        {"the sheet after that", [&] { return pStartSheet(); }, false, false},
        {"switched on again", nullptr, true, true},
    };
    for (const Step& step : aSteps)
    {
        if (step.start)
            step.start();
        if (step.bToggle)
            vToggle();
        ASSERT_NE(m_pMain->m_pCommand, nullptr) << step.pszName;
        // Comparing with FALSE turns the BOOL into a bool, so any nonzero value counts as shown.
        EXPECT_EQ(m_pMain->m_pCommand->bGetShowProps() != FALSE, step.bShown) << step.pszName;
    }
}
} // namespace deckingcommandtest
