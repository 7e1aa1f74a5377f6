// Turning selected roof surfaces to a new pitch about a clicked point, and
// raising or lowering the selection by a typed amount: the roof keeps its
// height at the point, what is ignored leaves the model alone, and every
// change is one undo step.
#include "construction/tests/ConstructionTestSupport.h"

#include "app/RUndoManager.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "construction/RCmdChangePitch.h"
#include "core/RSelAr.h"
#include "roof/RRoofSurface.h"
#include "roof/tests/ClosedPlane.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"

#include <cmath>
#include <memory>

namespace changepitchtest
{
constexpr UINT ID_CHANGE_PITCH = 33006;
constexpr UINT ID_CHANGE_LEVEL = 33134;

// Commands here run through the main frame as in use: a test fills the document's selection, sends
// the command id, then feeds points and typed text. Results are read back from the surfaces and
// the undo record count.
class ChangePitchCommandTest : public CommandViewTest
{
protected:
    // A surface whose base line runs along +x at y, rising towards +y.
    CRRoofSurface* pAddSurface(double y, double dPitch, double dHeight)
    {
        CRRoofPlane* pPlane = pAddClosedPlane(*m_pDoc, {{0, y}, {10000, y}, {10000, y + 6000}, {0, y + 6000}}, 1);
        CRRoofSurface* pSurface = pPlane->pAddSurface(pPlane->m_LimitArea.pGetLine(0), dPitch);
        // Both ends get the same height, which keeps the eaves level; tests can then check end 0
        // alone.
        pSurface->vSetBaseHeight(0, dHeight);
        pSurface->vSetBaseHeight(1, dHeight);
        return pSurface;
    }
    void vSelect(std::initializer_list<CRObject*> aObjects)
    {
        // Replaces whatever was selected before, so a second run in the same test acts on just the
        // objects given.
        CRSelAr* pSel = m_pDoc->pGetSelection();
        pSel->RemoveAll();
        for (CRObject* pObject : aObjects)
            pSel->Add(pObject);
    }
    static double dHeightAt(CRRoofSurface* pSurface, double x, double y)
    {
        // Only x and y matter on the way in; GetSurfacePnt puts the roof height at that spot into
        // z.
        CGPoint p(x, y, 0.0);
        pSurface->GetSurfacePnt(p);
        return p.z;
    }
    int nUndoSteps() { return m_pDoc->pGetUndoManager()->nGetRecordCount(); }
    // Null when no command runs and also when the running one is of another type, so a null result
    // proves only that T is not active.
    template <class T> T* pActive() { return dynamic_cast<T*>(m_pMain->m_pCommand); }
};

TEST_F(ChangePitchCommandTest, ANewPitchKeepsTheRoofHeightAtThePivotAndIsOneUndoStep)
{
    CRRoofSurface* pSurface = pAddSurface(0, 30.0, 2400);
    vSelect({pSurface});
    // About 3554.7 here: 2400 plus 2000 times tan 30°. At 45° the same height needs eaves near
    // 1554.7, hence the check for a lower base height further down.
    const double dBefore = dHeightAt(pSurface, 4000, 2000);
    const int nSteps = nUndoSteps();
    vSend(ID_CHANGE_PITCH);
    ASSERT_NE(pActive<CRCmdChangePitch>(), nullptr);
    EXPECT_EQ(strPrompt(), CString("Specify point"));
    vEnter(4000, 2000);
    // Sent between the point and the pitch, when the command already holds its pivot.
    vSend(32834);
    ASSERT_NE(pActive<CRCmdChangePitch>(), nullptr) << "Undo waits while the command holds the surfaces";
    vExecuteTyped("45");
    EXPECT_EQ(pActive<CRCmdChangePitch>(), nullptr) << "the command ends after the pitch";
    EXPECT_DOUBLE_EQ(pSurface->m_dPlaneAngle, 45.0);
    EXPECT_NEAR(dHeightAt(pSurface, 4000, 2000), dBefore, 0.01) << "the roof keeps its height at the pivot";
    EXPECT_LT(pSurface->dGetBaseHeight(0), 2400.0) << "a steeper roof starts lower";
    EXPECT_EQ(nUndoSteps(), nSteps + 1);
}

TEST_F(ChangePitchCommandTest, AVerticalPitchOrAnEmptyEntryEndsTheCommandWithoutChange)
{
    // 89.95 shows that the vertical limit has a tolerance; the tangent that relates pitch to
    // height grows without bound towards 90°.
    for (const char* pszEntry : {"90", "-90", "89.95", ""})
    {
        SCOPED_TRACE(pszEntry);
        CRRoofSurface* pSurface = pAddSurface(0, 30.0, 2400);
        vSelect({pSurface});
        // Counted after the surface is added, so only steps made by the command could change it.
        const int nSteps = nUndoSteps();
        vSend(ID_CHANGE_PITCH);
        vEnter(4000, 2000);
        vExecuteTyped(pszEntry);
        EXPECT_EQ(pActive<CRCmdChangePitch>(), nullptr);
        EXPECT_DOUBLE_EQ(pSurface->m_dPlaneAngle, 30.0);
        EXPECT_DOUBLE_EQ(pSurface->dGetBaseHeight(0), 2400.0);
        EXPECT_EQ(nUndoSteps(), nSteps);
    }
}

TEST_F(ChangePitchCommandTest, APivotOutsideEverySelectedSurfaceKeepsAskingForThePoint)
{
    CRRoofSurface* pSurface = pAddSurface(0, 30.0, 2400);
    vSelect({pSurface});
    vSend(ID_CHANGE_PITCH);
    // The surface covers x 0 to 10000 and y 0 to 6000, so this point misses it in both directions.
    vEnter(-5000, -5000);
    ASSERT_NE(pActive<CRCmdChangePitch>(), nullptr);
    EXPECT_EQ(pActive<CRCmdChangePitch>()->nStep, 1);
    EXPECT_EQ(strPrompt(), CString("Specify point"));
}

TEST_F(ChangePitchCommandTest, TheFirstPitchIsOfferedOnlyWhileEverySurfaceIsWithinATenthOfIt)
{
    struct Case
    {
        const char* pszName;
        std::vector<double> aPitches;
        bool bCommon;
    };
    // In the last case neighbours differ by only 0.08, but the third pitch is 0.16 from the first.
    // Comparing each with its predecessor would wrongly accept it.
    const Case aCases[] = {
        {"within a tenth", {30.0, 30.05}, true},
        {"beyond a tenth", {30.0, 30.2}, false},
        {"a drift held against the first", {30.0, 30.08, 30.16}, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        auto* pSel = new CRSelAr;
        // Surfaces 6000 deep placed 7000 apart leave a gap of 1000, so they never overlap.
        for (size_t i = 0; i < c.aPitches.size(); ++i)
            pSel->Add(pAddSurface(double(i) * 7000.0, c.aPitches[i], 2400));
        // Built directly instead of through the frame, so the pitch comparison can be called
        // without going through the prompts.
        CRCmdChangePitch command(ID_CHANGE_PITCH, pSel);
        double dPitch = 0.0;
        EXPECT_EQ(command.bCommonPitch(dPitch), c.bCommon);
        // The first surface's own pitch is returned, not an average, which would be 30.025 here.
        if (c.bCommon)
            EXPECT_DOUBLE_EQ(dPitch, 30.0);
        // Messages queued so far are handled while the command still exists; it goes out of scope
        // at the end of this round.
        AfxPumpPendingMessages();
    }
}

TEST_F(ChangePitchCommandTest, AFlatSurfaceRisesByTheHeightBetweenPivotAndEaves)
{
    CRRoofSurface* pFlat = pAddSurface(0, 0.0, 2400);
    auto* pSel = new CRSelAr;
    pSel->Add(pFlat);
    CRCmdChangePitch command(ID_CHANGE_PITCH, pSel);
    AfxPumpPendingMessages();
    // Stands in for the clicked point, as no prompt is answered in this test.
    command.ptPivot = CGPoint(4000, 2000, 0);
    command.vApplyPitch(20.0);
    // The eaves stay put, so the height at the pivot is not kept as it is for a sloping roof: it
    // goes from 2400 to about 3128, 2000 times tan 20° higher.
    EXPECT_DOUBLE_EQ(pFlat->dGetBaseHeight(0), 2400.0) << "a flat roof has no height between pivot and eaves";
    EXPECT_DOUBLE_EQ(pFlat->m_dPlaneAngle, 20.0);
}

TEST_F(ChangePitchCommandTest, TheLevelMovesByTheTypedAmountWhichTheNextRunOffers)
{
    CRRoofSurface* pSurface = pAddSurface(0, 30.0, 2400);
    vSelect({pSurface});
    const int nSteps = nUndoSteps();
    vSend(ID_CHANGE_LEVEL);
    ASSERT_NE(pActive<CRCmdChangeZLevel>(), nullptr);
    vExecuteTyped("150");
    EXPECT_EQ(pActive<CRCmdChangeZLevel>(), nullptr);
    EXPECT_DOUBLE_EQ(pSurface->dGetBaseHeight(0), 2550.0);
    EXPECT_EQ(nUndoSteps(), nSteps + 1);
    vSelect({pSurface});
    vSend(ID_CHANGE_LEVEL);
    // The amount is a static member, so it outlives the first command: 2550 plus the remembered
    // 150 gives 2700.
    vExecuteTyped("");
    EXPECT_DOUBLE_EQ(pSurface->dGetBaseHeight(0), 2700.0) << "an empty entry takes the last amount";
    EXPECT_DOUBLE_EQ(CRCmdChangeZLevel::dLastAdjustment, 150.0);
}

TEST_F(ChangePitchCommandTest, EscapeEndsTheLevelCommandWithoutChange)
{
    CRRoofSurface* pSurface = pAddSurface(0, 30.0, 2400);
    vSelect({pSurface});
    const int nSteps = nUndoSteps();
    vSend(ID_CHANGE_LEVEL);
    // An empty entry would apply the last amount, so leaving without a change takes Escape.
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(pActive<CRCmdChangeZLevel>(), nullptr);
    EXPECT_DOUBLE_EQ(pSurface->dGetBaseHeight(0), 2400.0);
    EXPECT_EQ(nUndoSteps(), nSteps);
}
// A wall raised by more than half its height may take its underside along:
// the question comes only then, and its answer decides.
TEST_F(ChangePitchCommandTest, AWallRaisedByMoreThanHalfItsHeightAsksWhetherItsUndersideGoesAlong)
{
    const CString strQuestion = "Would you like to change the underside of the wall as well?";
    struct Case
    {
        const char* pszName;
        const char* pszTyped;
        int nAnswer;  // 0: not asked
        double dLowerMoved, dUpperMoved;
    };
    // The cases fit a default wall at least 2400 and less than 3000 high: 1200 must not exceed
    // half of it, and 1500 must.
    const Case cases[] = {
        {"more than half, Yes", "1500", IDYES, 1500.0, 1500.0},
        {"more than half, No", "1500", IDNO, 0.0, 1500.0},
        {"half or less: not asked", "1200", 0, 0.0, 1200.0},
    };
    for (const Case& c : cases)
    {
        CRWall* pWall = pAddTestWall(m_pDoc, 0, 0, 4000, 0);
        // Read before the command runs, since the checks compare movement, not absolute levels.
        const double dLower = pWall->dGetZ(0, CRWall::LEVEL_LOWER, false);
        const double dUpper = pWall->dGetZ(0, CRWall::LEVEL_UPPER, false);
        vSelect({pWall});
        // The answer must be in place before the amount is typed, because the question comes up
        // while that entry is handled.
        if (c.nAnswer != 0)
            CKvTestDriver::AnswerMessageBox(strQuestion, c.nAnswer);
        vSend(ID_CHANGE_LEVEL);
        vExecuteTyped(c.pszTyped);
        for (short n = 0; n < 2; ++n)
        {
            EXPECT_DOUBLE_EQ(pWall->dGetZ(n, CRWall::LEVEL_LOWER, false), dLower + c.dLowerMoved) << c.pszName;
            EXPECT_DOUBLE_EQ(pWall->dGetZ(n, CRWall::LEVEL_UPPER, false), dUpper + c.dUpperMoved) << c.pszName;
        }
        // Reports message boxes that no prepared answer covered, which is how a question in the
        // 1200 case would show up.
        for (const std::string& str : CKvTestDriver::Unexpected())
            ADD_FAILURE() << c.pszName << ": " << str;
        // Clears the driver so that no answer or recorded message carries over into the next case.
        CKvTestDriver::Reset();
    }
}
} // namespace changepitchtest
