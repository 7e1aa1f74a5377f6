// The infill section command on a real plan view: a picked profile truss
// with the truss across from it, or with two points, makes a section; the
// command starts again after each one, and Escape at its first step ends it.
#include "construction/tests/ConstructionTestSupport.h"

#include "construction/RCmdInfillSection.h"
#include "core/GeomFunc.h"
#include "floor/RInfillSection.h"
#include "mainframe/ChildFrame.h"
#include "mainframe/PObBaseAr.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/TrussType.h"

#include <vector>

namespace infillsectioncommandtest
{
class InfillSectionCommandTest : public PlanFrameCommandTest
{
protected:
    CRTruss* pLow = nullptr;
    CRTruss* pHigh = nullptr;

    void SetUp() override
    {
        PlanFrameCommandTest::SetUp();
        CRCmdInfillSection::s_bShowProps = 0;
        pLow = pTruss(0);
        pHigh = pTruss(1200);
    }
    void TearDown() override
    {
        CObArray aAll;
        aAll.Add(pLow);
        aAll.Add(pHigh);
        CPBaseAr<CRInfillSection*> aSections;
        vGetInfillSectionsOfTrusses(aAll, aSections);
        for (INT_PTR i = 0; i < aSections.GetSize(); ++i)
            delete aSections[i];
        CRCmdInfillSection::s_bShowProps = 1;
        CommandViewTest::TearDown();
    }
    CRTruss* pTruss(double y)
    {
        auto* p = new CRTruss(m_pDoc, nGetFlatTypeIndex(0, 0));
        p->vSetPnt(0, CGPoint(0, y));
        p->vSetPnt(1, CGPoint(6000, y));
        m_pDoc->pGetTrussAr()->Add(p);
        return p;
    }
    // The plan view's pick buffer knows the trusses as it does once they are drawn.
    void vRegisterTrusses()
    {
        for (CRTruss* p : {pLow, pHigh})
            m_pView->pointBuffer.vAddSegment(10, p, *p->pGetPnt(0), *p->pGetPnt(1));
    }
    CRCmdInfillSection* pStart()
    {
        auto* pCommand = new CRCmdInfillSection(33017);
        m_pMain->vSetCommand(pCommand);
        AfxPumpPendingMessages();
        vRegisterTrusses();
        return pCommand;
    }
    std::vector<CRInfillSection*> sections()
    {
        CObArray aAll;
        aAll.Add(pLow);
        CPBaseAr<CRInfillSection*> a;
        vGetInfillSectionsOfTrusses(aAll, a);
        return std::vector<CRInfillSection*>(a.GetData(), a.GetData() + a.GetSize());
    }
};

TEST_F(InfillSectionCommandTest, TheTrussAcrossIsProposedAndEnterTakesIt)
{
    CRCmdInfillSection* pCommand = pStart();
    EXPECT_EQ(pCommand->nStep, 1);
    vEnter(3000, 5);
    ASSERT_EQ(pCommand->m_pProfileTruss, pLow);
    EXPECT_EQ(pCommand->m_pSecondTruss, pHigh) << "the truss across, on the side picked";
    EXPECT_EQ(pCommand->nStep, 2);
    EXPECT_FALSE(m_pDoc->m_bStepStored) << "no undo while the truss is held";
    EXPECT_EQ(pGetToolEntry()->nGetComboSel(), 0) << "OK is proposed";
    vExecuteTyped("");
    const std::vector<CRInfillSection*> a = sections();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0]->m_pSecondTruss, pHigh);
    EXPECT_EQ(pCommand->nStep, 1) << "the next section starts";
    EXPECT_TRUE(m_pDoc->m_bStepStored);
}

TEST_F(InfillSectionCommandTest, TwoPointsMakeASectionAndStepBackReturnsToThePick)
{
    CRCmdInfillSection* pCommand = pStart();
    // Picked below the low truss: nothing lies across, so "2 points" is proposed.
    vEnter(3000, -5);
    ASSERT_EQ(pCommand->m_pProfileTruss, pLow);
    EXPECT_EQ(pCommand->m_pSecondTruss, nullptr);
    EXPECT_EQ(pGetToolEntry()->nGetComboSel(), 1);
    vExecuteTyped("");
    EXPECT_EQ(pCommand->nStep, 4);
    EXPECT_TRUE(pCommand->bInUse(32801));
    pCommand->vOnStepBack();
    EXPECT_EQ(pCommand->nStep, 2) << "back to the truss pick";
    pGetToolEntry()->vSetComboSel(1);
    vExecuteTyped("");
    ASSERT_EQ(pCommand->nStep, 4);
    vEnter(1000, -800);
    vEnter(4000, -800);
    const std::vector<CRInfillSection*> a = sections();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0]->m_pSecondTruss, nullptr);
    EXPECT_NEAR(a[0]->m_pntLineStart.x, 1000.0, 1e-6);
    EXPECT_NEAR(a[0]->m_pntLineEnd.x, 4000.0, 1e-6);
}

TEST_F(InfillSectionCommandTest, TabAtTheTrussPickGoesToTheChoiceListAndBack)
{
    CRCmdInfillSection* pCommand = pStart();
    vEnter(3000, 5);
    ASSERT_EQ(pCommand->nStep, 2);
    ASSERT_NE(m_pView->pInput, nullptr);
    m_pView->SetFocus();
    m_pView->pInput->vOnChar('\t', 1, 0);
    EXPECT_TRUE(pGetToolEntry()->bComboHasFocus());
    m_pView->pInput->vOnChar('\t', 1, 0);
    EXPECT_FALSE(pGetToolEntry()->bComboHasFocus());
    EXPECT_EQ(pCommand->nStep, 2) << "Tab picks nothing";
}

TEST_F(InfillSectionCommandTest, WithPropertiesTheSheetKeepsOrDropsTheSection)
{
    CRCmdInfillSection::s_bShowProps = 1;
    pStart();
    CKvTestDriver::AnswerDialog(457, [](CKvDialogScript& s) { s.Cancel(); });
    vEnter(3000, 5);
    vExecuteTyped("");
    EXPECT_TRUE(sections().empty()) << "Cancel removes the new section";
    CKvTestDriver::AnswerDialog(457, [](CKvDialogScript& s) { s.Ok(); });
    // The redraw after Cancel started the pick buffer afresh.
    vRegisterTrusses();
    vEnter(3000, 5);
    vExecuteTyped("");
    EXPECT_EQ(sections().size(), 1u);
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 2u);
}

TEST_F(InfillSectionCommandTest, AMissedPickChangesNothingAndEscapeEnds)
{
    CRCmdInfillSection* pCommand = pStart();
    // Well clear of both trusses: halfway between them, 600 mm from each,
    // is within the pick's reach at the plan's scale.
    vEnter(3000, 4000);
    EXPECT_EQ(pCommand->m_pProfileTruss, nullptr);
    EXPECT_EQ(pCommand->nStep, 1);
    EXPECT_FALSE(pCommand->bInUse(32801));
    m_pMain->SendMessage(WM_COMMAND, 32799, 0);
    AfxPumpPendingMessages();
    EXPECT_NE(m_pMain->m_pCommand, pCommand);
    EXPECT_TRUE(sections().empty());
}
// The truss lines join the buffer's kinds for the pick only: a filter the
// view had before is there again afterwards.
TEST_F(InfillSectionCommandTest, APickOfTheProfileTrussLeavesTheViewsPickFilterAsItWas)
{
    vRegisterTrusses();
    CRPointBuffer& buffer = m_pView->pointBuffer;
    buffer.vClearTypes();
    buffer.vAddType(22);
    EXPECT_EQ(pPickTrussAt(CGPoint(3000, 3)), pLow);
    ASSERT_EQ(buffer.GetTypes().GetSize(), 1);
    EXPECT_EQ(buffer.GetTypes()[0], 22);
    buffer.vClearTypes();
}

// The section drawn by points is previewed as an outline from the foot of
// point 1 on the profile truss over the two free ends to the foot of the
// cursor; wherever the two points lie along the truss, even beyond its ends
// where a foot is taken at the truss's end, the outline never crosses itself.
TEST_F(InfillSectionCommandTest, ThePreviewOfASectionByPointsNeverCrossesItself)
{
    CRCmdInfillSection* pCommand = pStart();
    pCommand->m_pProfileTruss = pLow; // from (0, 0) to (6000, 0)
    struct Case { const char* pszName; CGPoint pt1, ptCursor; } aCases[] = {
        {"point 1 before the cursor", CGPoint(1000, 800), CGPoint(4000, 800)},
        {"the cursor before point 1", CGPoint(4000, 800), CGPoint(1000, 800)},
        {"point 1 beyond the truss's end", CGPoint(7000, 800), CGPoint(3000, 800)},
        {"the cursor before the truss's start", CGPoint(3000, 800), CGPoint(-1000, 800)},
        {"on the truss's other side", CGPoint(5000, -800), CGPoint(1000, -800)},
    };
    for (const Case& c : aCases)
    {
        pCommand->m_pt1 = c.pt1;
        CGPoint a[4];
        pCommand->vGetPreviewOutline(c.ptCursor, a);
        EXPECT_NEAR(a[0].y, 0.0, 1e-9) << c.pszName << ": it starts on the profile truss";
        EXPECT_NEAR(a[3].y, 0.0, 1e-9) << c.pszName << ": it ends on the profile truss";
        const bool bFreeEnds = (a[1].bNear2D(c.pt1) && a[2].bNear2D(c.ptCursor)) ||
                               (a[1].bNear2D(c.ptCursor) && a[2].bNear2D(c.pt1));
        EXPECT_TRUE(bFreeEnds) << c.pszName << ": the two points are its free ends";
        CGPoint x;
        EXPECT_FALSE(bIntersectSegments(a[0], a[1], a[2], a[3], x)) << c.pszName;
        EXPECT_FALSE(bIntersectSegments(a[1], a[2], a[3], a[0], x)) << c.pszName;
    }
}

} // namespace infillsectioncommandtest
