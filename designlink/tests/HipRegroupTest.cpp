// Hips whose hip-end method makes them carry the members running through
// them: the model update cuts those members at the hip.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "app/TestFlags.h"
#include "commands/tests/CommandTestSupport.h"
#include "designlink/MarkRegroup.h"
#include "designlink/tests/DesignLinkTrusses.h"
#include "mainframe/MainFrame.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

namespace
{
// Lays a hip across a member and checks where the model update divides that member. The hip stands
// at x 1500 from y -1000 to 1000, and the member runs along y 0, so a cut can only fall at x 1500.
// A cut shortens the member in place and adds the remainder to the project's array as a new truss,
// which is why the tests follow the truss count. Most of the work goes through vUpdateModel; the
// switch test calls vRegroupTrussesAroundHips directly.
class HipRegroup : public CommandViewTest
{
protected:
    CRTruss* pAdd(const char* pszMark, short nFamily, short nVariant, const CGPoint& a, const CGPoint& b)
    {
        CRTruss* p = pAddTestTruss(m_pDoc, pszMark, nFamily, nVariant, a, b);
        p->m_dWidth = 45;
        return p;
    }
    INT_PTR nTrusses() { return m_pDoc->pGetTrussAr()->GetSize(); }
};

TEST_F(HipRegroup, TheModelUpdateCutsTheMembersAHipCarriesAtIt)
{
    // A cut needs everything to fit at once: a hip variant with method 4, a member of a kind that
    // may be cut, and an end beyond the hip. The rows without a cut each change one of these.
    struct Case
    {
        const char* pszName;
        short nHipVariant;
        int nHipMethod;
        short nFamily, nVariant;
        double dEndX; // where the member ends; 3000 runs through the hip at 1500
        bool bCut;
    } aCases[] = {
        {"a jack truss through a hip", 1, 4, 0, 2, 3000, true},
        {"loose timber through a hip corner", 5, 4, 5, 0, 3000, true},
        {"another hip-end method carries nothing", 1, 0, 0, 2, 3000, false},
        {"a main truss is never cut", 1, 4, 0, 0, 3000, false},
        {"a valley truss is never cut", 1, 4, 0, 4, 3000, false},
        {"a member ending at the hip stays", 1, 4, 0, 2, 1500, false},
        {"a member short of the hip stays", 1, 4, 0, 2, 1000, false},
        {"a main truss is no hip", 0, 4, 0, 2, 3000, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRTrussAr& aTrusses = *m_pDoc->pGetTrussAr();
        // The array holds plain pointers, so the trusses are deleted before it is emptied. This
        // also removes a piece left by the row before, which would upset the counts below.
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
            delete aTrusses.GetAt(i);
        aTrusses.RemoveAll();
        CRTruss* pHip = pAdd("H1", 0, c.nHipVariant, CGPoint(1500, -1000), CGPoint(1500, 1000));
        pHip->vSetHipMethod(c.nHipMethod);
        CRTruss* pMember = pAdd("J1", c.nFamily, c.nVariant, CGPoint(0, 0), CGPoint(c.dEndX, 0));
        m_pDoc->vUpdateModel(8);
        if (!c.bCut)
        {
            EXPECT_EQ(nTrusses(), 2);
            EXPECT_NEAR(pMember->m_Pnt[1].x, c.dEndX, 1e-6);
            continue;
        }
        // Stops the test if there is no third truss, because index 2 is read below.
        ASSERT_EQ(nTrusses(), 3);
        // The member keeps its start at 0 and now ends at 1500, tied to the hip. The new truss
        // runs from 1500 to 3000 and starts at the same hip.
        EXPECT_NEAR(pMember->m_Pnt[1].x, 1500, 1e-6);
        EXPECT_EQ(pMember->pGetEndObject(1), pHip);
        CRTruss* pRest = aTrusses.pGetTruss(2);
        EXPECT_NEAR(pRest->m_Pnt[0].x, 1500, 1e-6);
        EXPECT_NEAR(pRest->m_Pnt[1].x, 3000, 1e-6);
        EXPECT_EQ(pRest->pGetEndObject(0), pHip);
        m_pDoc->vUpdateModel(8);
        EXPECT_EQ(nTrusses(), 3) << "the pieces end at the hip and are not cut again";
    }
}

// The full-height pass comes late in the truss stage: the pieces it cuts off
// are filed in the print index that follows it.
TEST_F(HipRegroup, ThePiecesTheHipsCutOffAreFiledForPrinting)
{
    CRTruss* pHip = pAdd("H1", 0, 1, CGPoint(1500, -1000), CGPoint(1500, 1000));
    pHip->vSetHipMethod(4);
    CRTruss* pJack = pAdd("J1", 0, 2, CGPoint(0, 0), CGPoint(3000, 0));
    m_pDoc->vUpdateModel(8);
    ASSERT_EQ(nTrusses(), 3) << "the jack was cut at the hip";
    CRTruss* pPiece = m_pDoc->pGetTrussAr()->pGetTruss(2);
    // The lookup below goes by mark, so it can only tell the piece from the jack if their marks
    // differ.
    ASSERT_NE(pPiece->m_strMark, pJack->m_strMark) << "the piece is a truss of its own";
    EXPECT_EQ(m_pDoc->pFindTrussInProductionSet(pPiece->m_strMark, pPiece->m_nProductionSet), pPiece);
}

TEST_F(HipRegroup, TheDeveloperSwitchAgainstCutsLeavesHipsAlone)
{
    CRTruss* pHip = pAdd("H1", 0, 1, CGPoint(1500, -1000), CGPoint(1500, 1000));
    pHip->vSetHipMethod(4);
    CRTruss* pJack = pAdd("J1", 0, 2, CGPoint(0, 0), CGPoint(3000, 0));
    CObArray aList;
    aList.Add(pHip);
    aList.Add(pJack);
    m_pMain->m_TestFlags.vSet(25, 1);
    vRegroupTrussesAroundHips(m_pDoc, aList);
    EXPECT_EQ(nTrusses(), 2);
    m_pMain->m_TestFlags.vSet(25, 0);
    // The same list is passed with flag 25 cleared. The count rises from 2 to 3, which shows that
    // the flag alone held back the cut.
    vRegroupTrussesAroundHips(m_pDoc, aList);
    EXPECT_EQ(nTrusses(), 3);
}
} // namespace
