// Moving and turning the selection: the floor openings the moved trusses
// frame are told before the trusses go, and a truss moved out of its
// cassette leaves it.
#include "commands/tests/CommandTestSupport.h"

#include <cmath>

#include "core/RObAr.h"
#include "core/RSelAr.h"
#include "floor/RCassette.h"
#include "floor/SelectCassetteDlg.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/TrussType.h"
#include "walls/ROpening.h"

namespace selectionmovecommandstest
{
// vRun branches on the first three ids because each of these commands asks for its input
// differently; nSelectArea is sent before a move to get a selection made of truss ends.
constexpr UINT nMove = 32774, nRotate = 32775, nMoveAtRightAngles = 32898, nSelectArea = 32840;

class SelectionMoveCommandsTest : public CommandViewTest
{
protected:
    void TearDown() override
    {
        vClear();
        CommandViewTest::TearDown();
    }
    void vClear()
    {
        // The selection goes first because it may still point at trusses that are deleted below.
        m_pDoc->pGetSelection()->RemoveAll();
        CKapDoc::vDeleteAll(*m_pDoc->pGetCassetteAr());
        CRObAr* pOpenings = m_pDoc->pGetOpeningAr();
        // The openings are deleted one by one and the array emptied afterwards, so no dangling
        // pointers stay in the document when the next case starts.
        for (INT_PTR i = 0; i < pOpenings->GetSize(); ++i)
            delete pOpenings->GetAt(i);
        pOpenings->RemoveAll();
        CKapDoc::vDeleteAll(*m_pDoc->pGetTrussAr());
    }
    // A floor joist from y 4000 down to y 0 at x.
    CRTruss* pAddJoist(double x)
    {
        auto* p = new CRTruss(m_pDoc, nGetFlatTypeIndex(8, 0));
        p->m_Type = CRTrussType(8, 0);
        p->vSetPnt(0, CGPoint(x, 4000, 0));
        p->vSetPnt(1, CGPoint(x, 0, 0));
        p->m_dWidth = 47.0;
        p->m_nPlies = 1;
        p->m_nRefLine = 1;
        p->m_dEndHeight[0] = p->m_dEndHeight[1] = 2400.0;
        p->m_strMark = "J1";
        p->vSetLoadCC(600.0);
        m_pDoc->pGetTrussAr()->Add(p);
        return p;
    }
    // Finds a joist by where it lies: family 8 and both ends within 0.5 of x. The first match in
    // array order is returned, or null when none lies there.
    CRTruss* pJoistAt(double x)
    {
        CRTrussAr* pTrusses = m_pDoc->pGetTrussAr();
        for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
            if (CRTruss* p = pTrusses->pGetTruss(i);
                p->m_Type.m_nFamily == 8 && std::fabs(p->m_Pnt[0].x - x) < 0.5 && std::fabs(p->m_Pnt[1].x - x) < 0.5)
                return p;
        return nullptr;
    }
    // The selected truss moved or turned by the command as the user does it.
    void vRun(UINT nCommand, CRTruss* pTruss, double dDistance)
    {
        // The selection is replaced, so the command works on this one truss whatever an earlier
        // step had selected.
        m_pDoc->pGetSelection()->RemoveAll();
        m_pDoc->pGetSelection()->Add(pTruss);
        vSend(nCommand);
        ASSERT_NE(m_pMain->m_pCommand, nullptr);
        if (nCommand == nMove)
        {
            // Two points give the displacement: from (0, 0) to (100, 0) moves the truss 100 along
            // x.
            vEnter(0, 0);
            vEnter(dDistance, 0);
        }
        else if (nCommand == nRotate)
        {
            // The turn is about the joist's lower end, at y 0, and the value is typed; dDistance
            // plays no part in this branch.
            vEnter(pTruss->m_Pnt[1].x, 0);
            vExecuteTyped("10");
        }
        else
        {
            CString strDistance;
            strDistance.Format("%.0f", dDistance);
            vExecuteTyped(strDistance);
        }
    }
};

TEST_F(SelectionMoveCommandsTest, AFloorOpeningFramedByAMovedOrTurnedTrussTurnsManual)
{
    const struct
    {
        const char* pszCase;
        UINT nCommand;
    } aCases[] = {
        {"move", nMove},
        {"rotate", nRotate},
        {"move at right angles", nMoveAtRightAngles},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszCase);
        vClear();
        // Nine joists, at 0, 600 and so on up to 4800.
        for (int x = 0; x <= 4800; x += 600)
            pAddJoist(x);
        auto* pOpening = new CRFloorOpening;
        pOpening->m_PntOrigin = CGPoint(1500, 2000, 0);
        pOpening->m_dWidth = 1200;
        pOpening->m_dHeight = 1000;
        pOpening->m_nPlacement = CROpening::PLACEMENT_MULTIPLE;
        pOpening->vMakeOutline();
        m_pDoc->pGetOpeningAr()->Add(pOpening);
        pOpening->vApply(m_pDoc);
        // Without this precondition the last check would also pass for an opening that was manual
        // from the start.
        ASSERT_TRUE(pOpening->bIsAutomatic());
        // No joist was added at 1500, as the grid has 1200 and 1800 around it, so one found here
        // was put there by applying the opening.
        CRTruss* pTrimming = pJoistAt(1500);
        ASSERT_NE(pTrimming, nullptr);
        vRun(c.nCommand, pTrimming, 100.0);
        EXPECT_FALSE(pOpening->bIsAutomatic()) << "the user's edit of its framing makes the opening manual";
    }
}

TEST_F(SelectionMoveCommandsTest, ATrussMovedOutOfItsCassetteLeavesItAfterOneQuestion)
{
    const struct
    {
        const char* pszCase;
        UINT nCommand;
        bool bBothEnds;
    } aCases[] = {
        {"move", nMove, false},
        {"move at right angles", nMoveAtRightAngles, false},
        {"move of both ends picked in area mode", nMove, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszCase);
        vClear();
        CRTruss* pJoist = pAddJoist(1000);
        CObArray aMembers;
        aMembers.Add(pJoist);
        CGPointArray aOutline;
        // The outline reaches 100 past both joist ends, which lie at y 0 and 4000, so the joist at
        // x 1000 starts well inside.
        for (const CGPoint& p : {CGPoint(0, -100), CGPoint(4000, -100), CGPoint(4000, 4100), CGPoint(0, 4100)})
            aOutline.Add(p);
        auto* pCassette = new CRCassette(aOutline, aMembers, CObArray());
        pCassette->vAdd(m_pDoc);
        ASSERT_TRUE(pCassette->bHasMember(pJoist));
        CKvTestDriver::Reset();
        // No cassette takes the truss where it lies now.
        CKvTestDriver::AnswerDialog(CSelectCassetteDlg::IDD, [](CKvDialogScript& s) { s.Ok(); });
        if (c.bBothEnds)
        {
            // The selecting tools are offered for viewer projects.
            m_pDoc->bViewerFile = 1;
            // This case doesn't use vRun, which would replace the two picked ends with the whole
            // truss.
            vSend(nSelectArea);
            auto* pPoints = dynamic_cast<CRSelPntAr*>(m_pDoc->pGetSelection());
            ASSERT_NE(pPoints, nullptr);
            // One truss stands in the selection twice, once for each end, and must still raise
            // only one question.
            pPoints->Add(new CRSelPnt(pJoist, 0));
            pPoints->Add(new CRSelPnt(pJoist, 1));
            vSend(nMove);
            vEnter(0, 0);
            vEnter(10000.0, 0);
        }
        else
            vRun(c.nCommand, pJoist, 10000.0);
        // A move of 10000 takes the joist far beyond the 4000 wide outline; the absolute value
        // accepts a move to either side.
        EXPECT_GT(std::fabs(pJoist->m_Pnt[0].x - 1000.0), 9999.0);
        EXPECT_FALSE(pCassette->bHasMember(pJoist));
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty()) << "the cassette question comes once";
        CKvTestDriver::Reset();
    }
}
} // namespace selectionmovecommandstest
