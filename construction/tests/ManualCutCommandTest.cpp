// Manual chamfer cuts on plan: the selected trusses are cut one line after
// the other along a point and an angle, a truss parallel to the line keeps
// its shape, and an undo leaves the command on the same trusses.
#include "commands/tests/CommandTestSupport.h"

#include "construction/RCmdManCut.h"
#include "core/RSelAr.h"
#include "loads/RTrussAuxData.h"
#include "printing/RCutData.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/TrussType.h"

namespace manualcutcommandtest
{
class ManualCutCommandTest : public CommandViewTest
{
protected:
    CRTruss* pAddTruss(const CGPoint& p0, const CGPoint& p1)
    {
        auto* p = new CRTruss(m_pDoc, nGetFlatTypeIndex(0, 0));
        p->vSetPnt(0, p0);
        p->vSetPnt(1, p1);
        p->vSetMark("T1");
        m_pDoc->pGetTrussAr()->Add(p);
        return p;
    }
    CRCmdManCut* pActiveCut() { return dynamic_cast<CRCmdManCut*>(m_pMain->m_pCommand); }
    void vCut(double x, double y, const char* pszAngle)
    {
        vEnter(x, y);
        vExecuteTyped(pszAngle);
    }
    static const CArray<CRCutData, const CRCutData&>& Cuts(CRTruss* p) { return p->pGetAuxData()->m_aManualCuts; }
};
} // namespace manualcutcommandtest

using namespace manualcutcommandtest;

TEST_F(ManualCutCommandTest, WithoutSelectedTrussesNothingStarts)
{
    pAddTruss(CGPoint(0, 0), CGPoint(6000, 0));
    vSend(33106);
    EXPECT_EQ(pActiveCut(), nullptr);
}

TEST_F(ManualCutCommandTest, CutsFollowOneAnotherWithTheLastAngleAndSkipParallelTrusses)
{
    CRTruss* pAlong = pAddTruss(CGPoint(0, 0), CGPoint(6000, 0));
    CRTruss* pAcross = pAddTruss(CGPoint(3000, -3000), CGPoint(3000, 3000));
    m_pDoc->pGetSelection()->Add(pAlong);
    m_pDoc->pGetSelection()->Add(pAcross);
    vSend(33106);
    ASSERT_NE(pActiveCut(), nullptr);
    EXPECT_EQ(strPrompt().Left(13), "Specify point");
    vEnter(3000, 500);
    vExecuteTyped("90");
    ASSERT_EQ(Cuts(pAlong).GetSize(), 1);
    // Through the middle: the cut counts from end 1, 3000 back along it.
    EXPECT_EQ(Cuts(pAlong)[0].m_nEnd, 1);
    EXPECT_NEAR(Cuts(pAlong)[0].m_dDist, -3000.0, 1e-6);
    EXPECT_NEAR(Cuts(pAlong)[0].m_dAngle, 90.0, 1e-6);
    EXPECT_EQ(Cuts(pAcross).GetSize(), 0) << "parallel to the cut line";

    EXPECT_EQ(strPrompt().Left(13), "Specify point") << "the command asks for the next cut";
    vCut(1000, 0, "") /* the last angle is the default */;
    ASSERT_EQ(Cuts(pAlong).GetSize(), 2);
    EXPECT_EQ(Cuts(pAlong)[1].m_nEnd, 0);
    EXPECT_NEAR(Cuts(pAlong)[1].m_dDist, 1000.0, 1e-6);
    EXPECT_NEAR(Cuts(pAlong)[1].m_dAngle, 90.0, 1e-6);
    vCut(3000, 1000, "45");
    ASSERT_EQ(Cuts(pAcross).GetSize(), 1) << "a line at 45 cuts the truss across";
    EXPECT_NEAR(Cuts(pAcross)[0].m_dAngle, 45.0 - 90.0, 1e-6);
}

TEST_F(ManualCutCommandTest, AfterAnUndoTheCommandWorksOnTheTrussesAtTheSamePlaces)
{
    CRTruss* pOther = pAddTruss(CGPoint(0, 1000), CGPoint(6000, 1000));
    CRTruss* pCut = pAddTruss(CGPoint(0, 0), CGPoint(6000, 0));
    m_pDoc->pGetSelection()->Add(pCut);
    vSend(33106);
    CRCmdManCut* pCommand = pActiveCut();
    ASSERT_NE(pCommand, nullptr);
    pCommand->vOnDocRestored();
    // The reload puts new objects at the same places of the list.
    auto* pReloaded = new CRTruss(m_pDoc, nGetFlatTypeIndex(0, 0));
    m_pDoc->pGetTrussAr()->SetAt(1, pReloaded);
    pCommand->vAfterDocRestored();
    ASSERT_EQ(pCommand->m_aTrusses.GetSize(), 1);
    EXPECT_EQ(pCommand->m_aTrusses.GetAt(0), pReloaded);
    EXPECT_NE(pCommand->m_aTrusses.GetAt(0), pOther);
    m_pDoc->pGetTrussAr()->RemoveAt(1);
    m_pDoc->pGetTrussAr()->RemoveAt(0);
    pCommand->vAfterDocRestored();
    EXPECT_EQ(pCommand->m_aTrusses.GetSize(), 0) << "a place beyond the list is skipped";
    delete pCut;
    delete pReloaded;
    delete pOther;
}
