// Drawing load areas and excluding trusses from one: each closed outline
// makes an area with the next free mark, a cancelled dialog makes none, and
// only the trusses the area loads can be picked for exclusion.
#include "commands/tests/CommandTestSupport.h"

#include "app/RUndoManager.h"
#include "construction/RCmdLoadArea.h"
#include "core/RSelAr.h"
#include "loads/RLoadArea.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"

#include <vector>

namespace
{
// Fixture that drives the load area commands through the plan view. Tests put trusses in the
// document, draw outlines as typed points, then feed press and release states straight into the
// active selection step. The pick buffer finds only registered trusses, so m_aTrusses remembers
// what has to be registered.
class LoadAreaCommandTest : public CommandViewTest
{
protected:
    void SetUp() override
    {
        CommandViewTest::SetUp();
        m_bShowProps = CRCmdLoadArea::s_bShowProps;
        // With this flag on, closing an outline opens the properties dialog, so most tests run
        // with it off. It is static and outlives the test, hence the saved value that TearDown
        // puts back.
        CRCmdLoadArea::s_bShowProps = FALSE;
        m_pDoc->bViewerFile = 1;
        // Windows take what the view's pick filter offers.
        m_pView->pointBuffer.vAddType(1);
    }
    void TearDown() override
    {
        // The selection refers to trusses and areas by pointer, so it is emptied while the
        // document is still there.
        m_pDoc->pGetSelection()->RemoveAll();
        CRCmdLoadArea::s_bShowProps = m_bShowProps;
        CommandViewTest::TearDown();
    }
    // A main truss across the plan at x, from y 0 to 4000.
    CRTruss* pAddTruss(double x)
    {
        auto* pTruss = new CRTruss(m_pDoc, m_pDoc->pGetFormats()->nGetFlatIndex(0, 0));
        pTruss->m_Pnt[0] = CGPoint(x, 0);
        pTruss->m_Pnt[1] = CGPoint(x, 4000);
        pTruss->m_strMark = "T";
        m_pDoc->pGetTrussAr()->Add(pTruss);
        // A second plain pointer beside the document's own. Nothing here refreshes it after an
        // undo reloads the project, so register and click trusses before an undo, not after.
        m_aTrusses.push_back(pTruss);
        return pTruss;
    }
    void vRegister()
    {
        // Kind 1 must match the kind SetUp adds to the view's filter, or the trusses could not be
        // picked.
        for (CRTruss* pTruss : m_aTrusses)
            m_pView->pointBuffer.vAddSegment(1, pTruss, pTruss->m_Pnt[0], pTruss->m_Pnt[1]);
    }
    // A rectangle from x0 to x1 over the trusses, closed on its first corner.
    void vDrawArea(double x0, double x1)
    {
        for (const CGPoint& p : {CGPoint(x0, 1000), CGPoint(x1, 1000), CGPoint(x1, 3000), CGPoint(x0, 3000),
                                 CGPoint(x0, 1000)})
            vEnter(p.x, p.y);
    }
    std::vector<CRLoadArea*> Areas()
    {
        std::vector<CRLoadArea*> a;
        CRObAr* pAreas = m_pDoc->pGetLoadAreaAr();
        for (INT_PTR i = 0; i < pAreas->GetSize(); ++i)
            a.push_back(dynamic_cast<CRLoadArea*>(pAreas->GetAt(i)));
        return a;
    }
    CRCommand* pCommand() const { return m_pMain->m_pCommand; }
    // Sets the selection step's button state and cursor, then runs the command once, with no mouse
    // message involved. A command must be active and waiting in a selection step. The assertion
    // leaves only this helper, so the calling test runs on after a failure.
    void vButton(const CGPoint& pt, bool bDown)
    {
        vRegister();
        auto* pSelStep = dynamic_cast<CRInpSel*>(m_pView->pInput != nullptr ? m_pView->pInput->pGetInput() : nullptr);
        ASSERT_NE(pSelStep, nullptr);
        pSelStep->bPressed = bDown ? 1 : 0;
        pSelStep->ptCur = pt;
        pCommand()->vDo();
    }
    void vClick(CRTruss* pTruss)
    {
        // Every test truss runs from y 0 to 4000, so y 2000 is its middle. Press and release at
        // one point make a click; at two different points they make a window.
        vButton(CGPoint(pTruss->m_Pnt[0].x, 2000), true);
        vButton(CGPoint(pTruss->m_Pnt[0].x, 2000), false);
    }
    bool bSelected(CRTruss* pTruss) const { return iFindInArray(*m_pDoc->pGetSelection(), pTruss) >= 0; }
    // The exclude command on the area, started as its object menu item does.
    CRCmdLoadAreaExclude* pStartExclude(CRLoadArea* pArea)
    {
        CObArray aChanged;
        m_pDoc->pGetSelection()->vSelectWithParents(pArea, aChanged);
        vSend(33269);
        // Null when the command did not start, so callers check the result before using it.
        return dynamic_cast<CRCmdLoadAreaExclude*>(pCommand());
    }
    CString strBarPrompt() const
    {
        CString str = pGetToolEntry()->strGetPromptText();
        str.TrimLeft();
        return str;
    }

    BOOL m_bShowProps = TRUE;
    std::vector<CRTruss*> m_aTrusses;
};

TEST_F(LoadAreaCommandTest, OutlinesBecomeAreasWithConsecutiveFreeMarks)
{
    CRTruss* pInside = pAddTruss(1500);
    vSend(33119);
    ASSERT_NE(dynamic_cast<CRCmdLoadArea*>(pCommand()), nullptr);
    vDrawArea(1000, 2000);
    vDrawArea(3000, 4000);
    const auto a = Areas();
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(std::string(a[0]->m_strMark), "A1");
    EXPECT_EQ(std::string(a[1]->m_strMark), "A2");
    EXPECT_EQ(a[0]->nGetCornerCount(), 4) << "the closing click adds no corner";
    CRTrussAr aCovered;
    a[0]->vGetCoveredTrusses(aCovered);
    ASSERT_EQ(aCovered.GetSize(), 1);
    EXPECT_EQ(aCovered.GetAt(0), pInside);
    EXPECT_EQ(m_pDoc->pGetUndoManager()->nGetRecordCount(), 2) << "one undo step per area";
    EXPECT_EQ(pCommand()->nStep, 1) << "the next outline is asked for";
}

TEST_F(LoadAreaCommandTest, CancelledPropertiesMakeNoAreaAndNoUndoStep)
{
    CRCmdLoadArea::s_bShowProps = TRUE;
    bool bAsked = false;
    // The answer is set up before drawing because the dialog opens while the closing point is
    // being entered. Without bAsked, the test could not tell a cancelled dialog from one that
    // never appeared.
    CKvTestDriver::AnswerDialog(3096, [&](CKvDialogScript& s) {
        bAsked = true;
        EXPECT_EQ(s.GetText(1126), "A1");
        s.Cancel();
    });
    vSend(33119);
    vDrawArea(1000, 2000);
    EXPECT_TRUE(bAsked);
    EXPECT_TRUE(Areas().empty());
    EXPECT_EQ(m_pDoc->pGetUndoManager()->nGetRecordCount(), 0);
}

TEST_F(LoadAreaCommandTest, OnlyTheAreasTrussesArePickedAndEnterExcludesThem)
{
    CRTruss* pA = pAddTruss(1200);
    CRTruss* pB = pAddTruss(1800);
    CRTruss* pOutside = pAddTruss(3500);
    vSend(33119);
    vDrawArea(1000, 2000);
    ASSERT_EQ(Areas().size(), 1u);
    CRLoadArea* pArea = Areas()[0];
    // The draw command goes on asking for outlines after each area, so this is sent before the
    // exclude command is started.
    vSend(32814);

    auto* pCmd = pStartExclude(pArea);
    ASSERT_NE(pCmd, nullptr);
    EXPECT_EQ(strBarPrompt(), "Select trusses. Press ENTER to execute.");
    EXPECT_FALSE(pCmd->bInUse(32800));
    EXPECT_FALSE(pCmd->bInUse(32801));
    EXPECT_TRUE(pCmd->bInUse(32802));

    vClick(pOutside);
    EXPECT_FALSE(bSelected(pOutside)) << "a truss the area does not load is no candidate";
    vClick(pA);
    // The first click selects pA and the second deselects it, which leaves pA unselected for the
    // window pick below.
    vClick(pA);
    EXPECT_FALSE(bSelected(pA)) << "a second pick takes the truss back";
    // A window over all three trusses takes only the area's.
    vButton(CGPoint(-500, -500), true);
    // The window from (-500, -500) to (4500, 4500) encloses the trusses at x 1200, 1800 and 3500
    // completely, so pOutside is left out because of the area's range of 1000 to 2000, not because
    // the window missed it.
    vButton(CGPoint(4500, 4500), false);
    EXPECT_TRUE(bSelected(pA));
    EXPECT_TRUE(bSelected(pB));
    EXPECT_FALSE(bSelected(pOutside));

    vSend(ID_COMMAND_EXECUTE);
    EXPECT_TRUE(pArea->bIsExcluded(pA));
    EXPECT_TRUE(pArea->bIsExcluded(pB));
    EXPECT_FALSE(pArea->bIsExcluded(pOutside));
    EXPECT_EQ(m_pDoc->pGetSelection()->GetSize(), 0);
    EXPECT_EQ(dynamic_cast<CRCmdLoadAreaExclude*>(pCommand()), nullptr) << "the command ends";
}

TEST_F(LoadAreaCommandTest, EscapeClearsThePicksFirstAndThenEnds)
{
    CRTruss* pA = pAddTruss(1500);
    vSend(33119);
    vDrawArea(1000, 2000);
    CRLoadArea* pArea = Areas()[0];
    vSend(32814);
    auto* pCmd = pStartExclude(pArea);
    ASSERT_NE(pCmd, nullptr);
    vClick(pA);
    ASSERT_TRUE(bSelected(pA));
    // The first Escape finds a pick and only clears it; the second finds none and ends the
    // command. Enter is never sent, so no exclusion is stored.
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_FALSE(bSelected(pA));
    EXPECT_EQ(pCommand(), pCmd) << "the command stays";
    vSend(ID_COMMAND_ESCAPE);
    // Only the pointer value is compared here, since the command may no longer exist once it has
    // ended.
    EXPECT_NE(pCommand(), pCmd);
    EXPECT_FALSE(pArea->bHasExcludedTrusses());
}

TEST_F(LoadAreaCommandTest, ExcludeStartsOnlyOnOneLoadArea)
{
    pAddTruss(1500);
    vSend(33119);
    vDrawArea(1000, 2000);
    vDrawArea(3000, 4000);
    vSend(32814);
    const auto a = Areas();
    CObArray aChanged;
    m_pDoc->pGetSelection()->vSelectWithParents(a[0], aChanged);
    m_pDoc->pGetSelection()->vSelectWithParents(a[1], aChanged);
    vSend(33269);
    // The cast also gives null when no command is active, so this holds whatever follows the
    // refused start.
    EXPECT_EQ(dynamic_cast<CRCmdLoadAreaExclude*>(pCommand()), nullptr);
}
} // namespace

namespace
{
// Each area is one undo step, so the first undo removes the area at 3000 to 4000 and the second
// the one being edited. The command has to replace its area pointer and candidates after the
// first.
TEST_F(LoadAreaCommandTest, UndoDuringExclusionKeepsToTheAreaOrEndsWithoutIt)
{
    pAddTruss(1500);
    vSend(33119);
    vDrawArea(1000, 2000);
    vDrawArea(3000, 4000);
    vSend(32814);
    auto* pCmd = pStartExclude(Areas()[0]);
    ASSERT_NE(pCmd, nullptr);
    // Undo takes the second area back; the first is found again in the
    // reloaded project.
    vSend(32834);
    CRObAr* pStored = m_pDoc->pGetLoadAreaAr2();
    ASSERT_EQ(pStored->GetSize(), 1);
    ASSERT_EQ(pCommand(), pCmd);
    // Compared with the array as it stands after the undo, because a pointer fetched earlier may
    // refer to an object the reload replaced.
    EXPECT_EQ(pCmd->m_pArea, pStored->GetAt(0));
    // The truss at x 1500 crosses the remaining area, so it is the single candidate again.
    EXPECT_EQ(pCmd->m_aCandidates.GetSize(), 1);
    // And now the first area goes too: the command has nothing left to edit.
    vSend(32834);
    EXPECT_EQ(m_pDoc->pGetLoadAreaAr2()->GetSize(), 0);
    EXPECT_NE(pCommand(), pCmd);
}
} // namespace
