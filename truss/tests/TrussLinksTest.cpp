// How truss ends find and keep what they meet: codes between trusses, the
// back links the targets keep in document order, fixed ends, the choice
// among several candidates, loading and splitting.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/RSelectTrussDlg.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinUser.h"
#include "platform/win32/ui/WinCtrl.h"
#include "loads/RTrussAuxData.h"
#include "loads/tests/LoadsTestSupport.h"
#include "project/RCommon.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "roof/tests/ClosedPlane.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "truss/TrussLinkPass.h"
#include "views/DegMath.h"

#include <cmath>
#include <iterator>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace
{
// The fixture owns the trusses through m_trusses, while the document's list holds plain pointers
// to the same objects. Whatever deletes the trusses therefore has to empty the list first.
class TrussLinksTest : public LoadsPageTest
{
protected:
    void TearDown() override
    {
        // The list is emptied before the trusses are deleted and before the base class takes its
        // turn, so the document never holds pointers to deleted members.
        m_doc->pGetTrussAr()->RemoveAll();
        m_trusses.clear();
        LoadsPageTest::TearDown();
    }
    // A member of the document's truss list, centred on its placement line.
    CRTruss* Add(const CGPoint& a, const CGPoint& b, short nFamily = 0, short nVariant = 0, short nPlies = 1)
    {
        auto pTruss = std::make_unique<CRTruss>();
        pTruss->m_Type = CRTrussType(nFamily, nVariant);
        pTruss->m_Pnt[0] = a;
        pTruss->m_Pnt[1] = b;
        // The width is that of one ply. With the centred reference line a single ply has its faces
        // 22.5 either side of the axis, and three plies have theirs at 67.5; the coordinates in
        // the tests below are built on these numbers.
        pTruss->m_dWidth = 45.0;
        pTruss->m_nPlies = nPlies;
        pTruss->m_nRefLine = 1;
        pTruss->m_dSideOffset = 0.0;
        // The list gets the plain pointer before ownership moves on; after the move pTruss is
        // empty, which is why the return value is read back from the vector.
        m_doc->pGetTrussAr()->Add(pTruss.get());
        m_trusses.push_back(std::move(pTruss));
        return m_trusses.back().get();
    }
    static bool bHasBackLink(const CRTruss* pTarget, const CRTruss* pLinking)
    {
        // Position 0 is a valid find, so the test is for zero or more and not for a nonzero
        // result.
        return iFindInArray(pTarget->m_aLinkedTrusses, pLinking) >= 0;
    }
    std::vector<std::unique_ptr<CRTruss>> m_trusses;
};
}

// One girder is met in three ways, and the code tells them apart: 3 somewhere along it, 10 where
// two free ends coincide, 2 where the ends coincide but the ply counts differ. Codes 3 and 2 are
// one-sided and leave a back link on the girder; code 10 is mutual, each end pointing at the
// other.
TEST_F(TrussLinksTest, EndsMeetingOtherTrussesGetTheirJointCode)
{
    // A girder along x; the other members come in from below.
    CRTruss* pGirder = Add(CGPoint(0, 0), CGPoint(6000, 0));
    // The jack stops on the girder's axis at y = 0, which is 22.5 past the near face, and it still
    // counts as meeting the girder.
    CRTruss* pJack = Add(CGPoint(3000, -2000), CGPoint(3000, 0));
    pJack->nLinkEnd(1);
    EXPECT_EQ(pJack->nGetEndCode(1), 3) << "along the girder";
    EXPECT_EQ(pJack->pGetEndObject(1), pGirder);
    EXPECT_TRUE(bHasBackLink(pGirder, pJack));
    EXPECT_EQ(pJack->pGetPnt(1)->y, 0.0) << "the search never moves the end itself";

    // This end falls exactly on the girder's second end at (6000, 0), which nothing has taken yet,
    // so the one call fills in both members.
    CRTruss* pCorner = Add(CGPoint(6000, -2000), CGPoint(6000, 0));
    pCorner->nLinkEnd(1);
    EXPECT_EQ(pCorner->nGetEndCode(1), 10) << "free end to free end";
    EXPECT_EQ(pGirder->pGetEndObject(1), pCorner);
    EXPECT_EQ(pGirder->nGetEndCode(1), 10);
    EXPECT_FALSE(bHasBackLink(pGirder, pCorner)) << "an end-to-end joint keeps no back link";

    // Two plies come against the girder's one at its first end. That end keeps no partner of its
    // own, and the joint is recorded as a back link, as for a member landing along the girder.
    CRTruss* pDouble = Add(CGPoint(0, -2000), CGPoint(0, 0), 0, 0, 2);
    pDouble->nLinkEnd(1);
    EXPECT_EQ(pDouble->nGetEndCode(1), 2) << "different plies only butt";
    EXPECT_EQ(pGirder->pGetEndObject(0), nullptr);
    EXPECT_TRUE(bHasBackLink(pGirder, pDouble));
}

// The two members share the point (3000, 0), so distance alone would make a joint; their common
// direction is what rules it out. The first member needs no name here because the search finds it
// through the document's list.
TEST_F(TrussLinksTest, ParallelMembersNeverLink)
{
    Add(CGPoint(0, 0), CGPoint(3000, 0));
    CRTruss* pInLine = Add(CGPoint(3000, 0), CGPoint(6000, 0));
    pInLine->nLinkEnd(0);
    EXPECT_EQ(pInLine->nGetEndState(0), 0);
}

TEST_F(TrussLinksTest, WallPanelsJoinEndToEndOnlyAtTheAxisCrossing)
{
    CRTruss* pPanel = Add(CGPoint(0, 0), CGPoint(4000, 0), 9, 1);
    // The end stops at y = -22.5, on the panel's face but half a width short of its axis. Although
    // it lies at the panel's very end in x, it is treated as landing along the panel, with code 3.
    CRTruss* pOnFace = Add(CGPoint(4000, -2000), CGPoint(4000, -22.5), 9, 1);
    pOnFace->nLinkEnd(1);
    EXPECT_EQ(pOnFace->nGetEndCode(1), 3);
    // The link is taken apart on both sides, the end's own record and the panel's back link, so
    // the second joint starts from a panel without partners.
    pOnFace->vClearEndLink(1);
    pPanel->vRemoveBackLink(pOnFace);

    // Here the end goes on to (0, 0), the point where the two axes cross, and the joint becomes
    // mutual.
    CRTruss* pAtAxis = Add(CGPoint(0, -2000), CGPoint(0, 0), 9, 1);
    pAtAxis->nLinkEnd(1);
    EXPECT_EQ(pAtAxis->nGetEndCode(1), 10);
    EXPECT_EQ(pPanel->nGetEndCode(0), 10);
    EXPECT_EQ(pPanel->m_nEndDetail[0], 4) << "square panels both take the corner joint";
    EXPECT_EQ(pAtAxis->m_nEndDetail[1], 4);
}

// A new wall panel's end that meets a panel of its row in line takes the
// through joint on both; a panel across, of another kind or storey, or one
// whose ends are elsewhere, is passed over, and the first that meets ends it.
TEST_F(TrussLinksTest, ANewPanelJoinsEndToEndOnlyAPanelInLineOfItsKindMeetingThatEnd)
{
    // Points a and b, the kind and the layer describe the second panel; the first always runs from
    // x = 0 to x = 4000 and is asked to join at its end 1. nPanelsAllLayers goes into the common
    // setting 298, which lets panels of different storeys meet.
    const struct
    {
        const char* pszName;
        CGPoint a, b;
        short nFamily, nVariant;
        int nLayer, nPanelsAllLayers;
        bool bJoined;
    } aCases[] = {
        {"in line, meeting end 1", {4000, 0}, {8000, 0}, 9, 1, 0, 0, true},
        {"in line, reversed", {8000, 0}, {4000, 0}, 9, 1, 0, 0, true},
        {"in line, meeting the other end", {-4000, 0}, {0, 0}, 9, 1, 0, 0, false},
        {"across", {4000, 0}, {4000, 3000}, 9, 1, 0, 0, false},
        {"another kind of panel", {4000, 0}, {8000, 0}, 9, 2, 0, 0, false},
        {"a joist", {4000, 0}, {8000, 0}, 10, 0, 0, 0, false},
        {"a panel of another storey", {4000, 0}, {8000, 0}, 9, 1, 1, 0, false},
        {"another storey, storeys together", {4000, 0}, {8000, 0}, 9, 1, 1, 1, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // The setting lives in the document and would carry over from one case to the next, so it
        // is written for each of them.
        m_doc->pGetCommon()->vSetInt(298, c.nPanelsAllLayers);
        CRTruss* pPanel = Add(CGPoint(0, 0), CGPoint(4000, 0), 9, 1);
        CRTruss* pOther = Add(c.a, c.b, c.nFamily, c.nVariant);
        pOther->vSetLayer(c.nLayer);
        // All four ends start at 1, so a 2 afterwards can only come from the join.
        pPanel->m_nEndDetail[0] = pPanel->m_nEndDetail[1] = 1;
        pOther->m_nEndDetail[0] = pOther->m_nEndDetail[1] = 1;
        pPanel->vJoinEndToEnd(1, m_doc->pGetTrussAr());
        // Picks the end of the other panel that lies at x = 4000, if one does. In the reversed
        // case that is end 1, because its b is (4000, 0). For the panel from -4000 to 0 the choice
        // also falls on end 1, which touches the first panel's wrong end and must stay at 1.
        const short nOtherEnd = c.a.bNear2D(CGPoint(4000, 0)) ? 0 : 1;
        EXPECT_EQ(pPanel->m_nEndDetail[1], c.bJoined ? 2 : 1);
        EXPECT_EQ(pOther->m_nEndDetail[nOtherEnd], c.bJoined ? 2 : 1);
        EXPECT_EQ(pPanel->m_nEndDetail[0], 1) << "the other end is left alone";
        EXPECT_EQ(pOther->m_nEndDetail[1 - nOtherEnd], 1);
        // Only the document's list is emptied, so the next case meets no panels of this one; the
        // objects themselves stay owned by the fixture until the test ends.
        m_doc->pGetTrussAr()->RemoveAll();
    }
    // Two panels in line at that end: only the first in the list is joined.
    CRTruss* pPanel = Add(CGPoint(0, 0), CGPoint(4000, 0), 9, 1);
    CRTruss* pFirst = Add(CGPoint(4000, 0), CGPoint(8000, 0), 9, 1);
    // Drawn the other way round, this panel also meets the point (4000, 0), but with its end 1.
    // Its place after pFirst in the list is all that keeps it from being joined.
    CRTruss* pSecond = Add(CGPoint(8000, 0), CGPoint(4000, 0), 9, 1);
    pFirst->m_nEndDetail[0] = pSecond->m_nEndDetail[1] = 1;
    pPanel->vJoinEndToEnd(1, m_doc->pGetTrussAr());
    EXPECT_EQ(pFirst->m_nEndDetail[0], 2);
    EXPECT_EQ(pSecond->m_nEndDetail[1], 1);
}

// An end along a roof surface line (not at its ends) links to it, except to
// a sloping line (ends more than 1 apart in height) that the member does not
// meet square within a degree; a valley truss links along any line.
TEST_F(TrussLinksTest, AnEndAlongASlopingRoofLineLinksOnlyWhenItMeetsItSquareOrIsAValley)
{
    CRRoofPlane* pPlane = pAddClosedPlane(*m_doc, {{-20000, -20000}, {20000, -20000}, {20000, 20000}, {-20000, 20000}}, 0);
    // The surface is handed to the plane on the next line, so nothing in the test deletes it.
    auto* pSurface = new CRRoofSurface(pPlane, m_doc.get());
    pPlane->vTakeSurface(pSurface);
    pSurface->m_Base1Pnt = CGPoint(0, 0);
    pSurface->m_Base2Pnt = CGPoint(6000, 0);
    for (const CGPoint& q : {CGPoint(0, 0), CGPoint(6000, 0), CGPoint(6000, 6000), CGPoint(0, 6000)})
        pSurface->pGetPolygon().Add(q);
    // The surface's lines are made from its polygon, so the corners have to be in place before
    // this call.
    pSurface->vSyncLinesToPolygon();
    // The edge along y = 0 is picked by its coordinates, so the test does not depend on the order
    // in which the lines were made.
    CRRoofSurfaceLine* pEdge = nullptr;
    for (int k = 0; k < pSurface->nGetLineCount(); ++k)
    {
        CRRoofSurfaceLine* pLine = pSurface->pGetLine(k);
        if (std::fabs(pLine->m_Pnt1.y) < 1e-6 && std::fabs(pLine->m_Pnt2.y) < 1e-6)
            pEdge = pLine;
    }
    ASSERT_NE(pEdge, nullptr);
    // A rise of exactly 1.0 still counts as level, since the limit is a difference of more than 1.
    // The two members just off square, by 0.8 and 1.5 degrees, lie on either side of the
    // one-degree limit.
    const struct
    {
        const char* pszName;
        double dRise;
        double dAngle;
        short nVariant;
        bool bLinked;
    } aCases[] = {
        {"level line, slanting member", 0.0, 45.0, 0, true},
        {"one up, slanting member", 1.0, 45.0, 0, true},
        {"sloping line, slanting member", 2000.0, 45.0, 0, false},
        {"sloping line, square member", 2000.0, 90.0, 0, true},
        {"sloping line, member 0.8 off square", 2000.0, 90.8, 0, true},
        {"sloping line, member 1.5 off square", 2000.0, 91.5, 0, false},
        {"sloping line, slanting valley", 2000.0, 45.0, 4, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // The slope is set on the line itself, and both heights are written anew each time because
        // all cases share this one edge.
        pEdge->m_Pnt1.z = 0.0;
        pEdge->m_Pnt2.z = c.dRise;
        const double r = c.dAngle * M_PI / 180.0;
        // x = 2500 lies well inside the edge, which runs from 0 to 6000, so the joint is one along
        // the line and not at an end of it.
        const CGPoint ptEnd(2500, 0);
        // The start is found by going back 3000 from the end against the member's direction. At 45
        // degrees that is about (379, -2121); at 90 degrees it is (2500, -3000), square to the
        // edge.
        CRTruss* pMember = Add(CGPoint(ptEnd.x - 3000 * std::cos(r), ptEnd.y - 3000 * std::sin(r)), ptEnd, 0, c.nVariant);
        pMember->nLinkEnd(1);
        EXPECT_EQ(pMember->nGetEndCode(1), c.bLinked ? 104 : 0);
        EXPECT_EQ(pMember->pGetEndObject(1), c.bLinked ? static_cast<CObject*>(pEdge) : nullptr);
        // The edge outlives the member's turn, so the member lets go of it before leaving the
        // list.
        pMember->vUnlinkEnd(1);
        pMember->vClearEndLink(1);
        m_doc->pGetTrussAr()->RemoveAll();
    }
}

// The same two joints are made for both kinds: a square corner where neither end has been set, and
// one where the target's end was given its joint beforehand. In the first both ends change from 1
// to 4; in the second only the newcomer adapts.
TEST_F(TrussLinksTest, PanelsAndRimJoistsMeetingEndToEndAgreeOnTheirJoint)
{
    // Wall panels keep the joint in their end details, rim joists in the link
    // types of their rim-joist records; both agree the same way.
    struct Case
    {
        short nFamily;
        const char* pszWhat;
    };
    for (const Case& c : {Case{9, "wall panels"}, Case{11, "rim joists"}})
    {
        SCOPED_TRACE(c.pszWhat);
        // Reads the joint from wherever the kind at hand keeps it, so the expectations below can
        // be shared.
        auto nJoint = [&c](CRTruss* p, short e) {
            return c.nFamily == 9 ? p->m_nEndDetail[e] : p->pGetRimJoistData()->m_nLinkType[e];
        };
        CRTruss* pFirst = Add(CGPoint(0, 0), CGPoint(4000, 0), c.nFamily, 1);
        CRTruss* pCorner = Add(CGPoint(0, -3000), CGPoint(0, 0), c.nFamily, 1);
        // The starting value matters: 1 is the plain end that lets both members take the corner
        // joint. An end that already held something else would go the way of the second joint
        // below.
        ASSERT_EQ(nJoint(pFirst, 0), 1);
        pCorner->nLinkEnd(1);
        ASSERT_EQ(pCorner->nGetEndCode(1), 10);
        EXPECT_EQ(nJoint(pCorner, 1), 4) << "a square corner at a plain end: both take the corner joint";
        EXPECT_EQ(nJoint(pFirst, 0), 4);

        // A target end already set as the through end: the new end butts.
        CRTruss* pOther = Add(CGPoint(4000, 3000), CGPoint(4000, 0), c.nFamily, 1);
        if (c.nFamily == 9)
            pFirst->vSetEndDetail(1, 3, false);
        else
            pFirst->pGetRimJoistData()->vSetLinkType(1, 3, false);
        // The target's end was set to 3 before this search, and that order is what the step tests:
        // the newcomer takes the matching value 2 and must not overwrite the 3.
        pOther->nLinkEnd(1);
        ASSERT_EQ(pOther->nGetEndCode(1), 10);
        EXPECT_EQ(nJoint(pOther, 1), 2) << "the target's joint seen from the other side";
        EXPECT_EQ(nJoint(pFirst, 1), 3) << "the target keeps its own";
        // The list goes before its owners, as in TearDown. The second kind uses the same
        // coordinates and would otherwise meet the members of the first.
        m_doc->pGetTrussAr()->RemoveAll();
        m_trusses.clear();
    }
}

// The brace ends at (3000, 0), where the two other trusses cross, and it is parallel to neither,
// so both are valid partners. The same end is then searched three times, with the dialog
// cancelled, answered, and switched off by the last argument.
TEST_F(TrussLinksTest, SeveralCandidatesGoToTheUserOrToTheFirstInTheList)
{
    CRTruss* pFirst = Add(CGPoint(0, 0), CGPoint(6000, 0));
    CRTruss* pSecond = Add(CGPoint(3000, -3000), CGPoint(3000, 3000));
    CRTruss* pBrace = Add(CGPoint(1000, -1000), CGPoint(3000, 0));

    BYTE bCancel = 0;
    // The answer has to be registered before the search, because the dialog opens and closes
    // inside that call.
    CKvTestDriver::AnswerDialog(CRSelectTrussDlg::IDD, [](CKvDialogScript& s) { s.Cancel(); });
    pBrace->nFindEndLink(1, &bCancel, false);
    EXPECT_EQ(bCancel, 1);
    EXPECT_EQ(pBrace->nGetEndState(1), 0) << "a cancelled choice changes nothing";

    // Row 1 is the second entry of the list, so a result of pSecond shows that the user's choice
    // is followed and not the document order.
    CKvTestDriver::AnswerDialog(CRSelectTrussDlg::IDD, [](CKvDialogScript& s) {
        s.Select(CRSelectTrussDlg::IDC_TRUSSES, 1);
        s.Ok();
    });
    // bCancel still holds 1 from the cancelled search; the call itself has to set it back to 0.
    pBrace->nFindEndLink(1, &bCancel, false);
    EXPECT_EQ(bCancel, 0);
    EXPECT_EQ(pBrace->pGetEndObject(1), pSecond);

    // With the dialog switched off there is nothing to cancel, and the cancel flag may be left
    // out. The end is already linked to pSecond at this point, so this search also has to replace
    // an existing link.
    pBrace->nFindEndLink(1, nullptr, true);
    EXPECT_EQ(pBrace->pGetEndObject(1), pFirst) << "without a dialog the earlier truss wins";
    EXPECT_FALSE(bHasBackLink(pSecond, pBrace)) << "relinking drops the old partner's record";
}

// State 2 marks an end as fixed. Setting it drops the link the end had, on both sides, and
// afterwards the search, the direct setting of a partner and the setting of a code are all turned
// away without changing the state.
TEST_F(TrussLinksTest, AFixedEndTakesNoLink)
{
    CRTruss* pGirder = Add(CGPoint(0, 0), CGPoint(6000, 0));
    CRTruss* pJack = Add(CGPoint(3000, -2000), CGPoint(3000, 0));
    pJack->nLinkEnd(1);
    ASSERT_TRUE(bHasBackLink(pGirder, pJack));
    pJack->vSetEndState(1, 2);
    EXPECT_FALSE(bHasBackLink(pGirder, pJack)) << "fixing the end makes the partner forget it";
    EXPECT_EQ(pJack->pGetEndObject(1), nullptr);
    pJack->nLinkEnd(1);
    pJack->vSetEndObject(1, pGirder);
    EXPECT_EQ(pJack->pGetEndObject(1), nullptr);
    // The returned 0 tells the caller that the code was not taken.
    EXPECT_EQ(pJack->nSetEndCode(1, 3), 0);
    EXPECT_EQ(pJack->nGetEndState(1), 2);
}

// The jacks are added in the order c, a, c, b and must come out as a, b, c, their order in the
// document's list, with the second c ignored. The back links are written directly, without a
// search, so nothing but the insertion itself is tested.
TEST_F(TrussLinksTest, BackLinksFollowTheDocumentOrderWithoutDuplicates)
{
    CRTruss* pGirder = Add(CGPoint(0, 0), CGPoint(6000, 0));
    CRTruss* a = Add(CGPoint(1000, -2000), CGPoint(1000, 0));
    CRTruss* b = Add(CGPoint(2000, -2000), CGPoint(2000, 0));
    CRTruss* c = Add(CGPoint(3000, -2000), CGPoint(3000, 0));
    pGirder->vAddLinkedTruss(c);
    pGirder->vAddLinkedTruss(a);
    pGirder->vAddLinkedTruss(c);
    pGirder->vAddLinkedTruss(b);
    ASSERT_EQ(pGirder->m_aLinkedTrusses.GetSize(), 3);
    EXPECT_EQ(pGirder->m_aLinkedTrusses.GetAt(0), a);
    EXPECT_EQ(pGirder->m_aLinkedTrusses.GetAt(1), b);
    EXPECT_EQ(pGirder->m_aLinkedTrusses.GetAt(2), c);
}

// This is the reverse of a search from the jack: the jack stands there first and the girder placed
// later picks up its end. The jack's other end, 2000 away from the girder, stays free.
TEST_F(TrussLinksTest, PlacedTrussCollectsTheFreeEndsAlreadyThere)
{
    CRTruss* pJack = Add(CGPoint(3000, -2000), CGPoint(3000, 0));
    CRTruss* pGirder = Add(CGPoint(0, 0), CGPoint(6000, 0));
    pGirder->vLinkToTrusses(m_doc->pGetTrussAr());
    EXPECT_EQ(pJack->pGetEndObject(1), pGirder);
    EXPECT_EQ(pJack->nGetEndCode(1), 3);
    EXPECT_TRUE(bHasBackLink(pGirder, pJack));
    EXPECT_EQ(pJack->nGetEndState(0), 0);
}

// A placed member takes the free ends that its own rule answers: on its
// outer ply's face, just inside and just outside the reach of a face, on
// its axis, beyond its end and far away alike.
TEST_F(TrussLinksTest, APlacedMemberTakesEveryFreeEndItsRuleAnswersAndNoOther)
{
    // Three plies of 45 centred on the axis: the outer faces lie 67.5 off it.
    struct Case
    {
        const char* pszWhat;
        CGPoint ptEnd;
    };
    const Case cases[] = {
        {"on the outer face", CGPoint(1000, -67.5)},
        {"0.4 outside the outer face", CGPoint(1500, -67.9)},
        {"0.6 outside the outer face", CGPoint(2000, -68.1)},
        {"on an inner ply's face", CGPoint(2500, -22.5)},
        {"on the axis", CGPoint(3000, 0)},
        {"on the far outer face", CGPoint(3500, 67.5)},
        {"0.4 beyond the member's end", CGPoint(-0.4, -30)},
        {"far away", CGPoint(9000, -67.5)},
    };
    std::vector<CRTruss*> aJacks;
    // The jacks all run straight up to their point from 2000 below it and are in the list before
    // the girder, so their ends are free when the girder arrives.
    for (const Case& c : cases)
        aJacks.push_back(Add(CGPoint(c.ptEnd.x, c.ptEnd.y - 2000), c.ptEnd));
    CRTruss* pGirder = Add(CGPoint(0, 0), CGPoint(6000, 0), 0, 0, 3);
    // The expected codes are asked of the girder's own rule before anything is linked. The test
    // thus compares the pass over the list with the rule, and stays valid if the reach of a face
    // is changed.
    std::vector<short> aExpected;
    for (CRTruss* pJack : aJacks)
    {
        // A copy is handed over, so the question cannot move the jack's own end.
        CGPoint p = pJack->m_Pnt[1];
        aExpected.push_back(pGirder->nFindLinkCode(p, pJack->dGetAngle()));
    }
    // These two checks keep the comparison from becoming empty: a rule that answered every end, or
    // none, would otherwise agree with a pass that did the same.
    ASSERT_NE(aExpected[0], 0) << "the rule answers an end on the outer face";
    ASSERT_EQ(aExpected.back(), 0) << "nor one far away";
    pGirder->vLinkToTrusses(m_doc->pGetTrussAr());
    for (size_t i = 0; i < aJacks.size(); ++i)
    {
        SCOPED_TRACE(cases[i].pszWhat);
        EXPECT_EQ(aJacks[i]->pGetEndObject(1), aExpected[i] != 0 ? pGirder : nullptr);
        if (aExpected[i] != 0)
            EXPECT_EQ(aJacks[i]->nGetEndCode(1), aExpected[i]);
        // The back link is checked in both directions, so an end that was refused must not have
        // left a trace on the girder either.
        EXPECT_EQ(bHasBackLink(pGirder, aJacks[i]), aExpected[i] != 0);
    }
}

// Linking every member of a list to the free ends of the others makes the
// links each member's own pass over the list makes, member after member:
// the same targets, codes and back links in the same order, on a plan of
// many kinds, plies and layers whose ends meet faces, axes and other ends
// on both sides of each member's reach.
TEST_F(TrussLinksTest, EveryMemberLinkedAtOnceTakesTheEndsEachOneTakesInTurn)
{
    struct SKind
    {
        short nFamily, nVariant;
    };
    const SKind aKinds[] = {{0, 0}, {0, 2}, {0, 6}, {2, 2}, {5, 0}, {5, 15}, {5, 18}, {8, 0}, {8, 1}, {9, 0}, {9, 1}, {10, 0}, {11, 0}, {1, 0}, {4, 0}};
    // Ends on a grid of the faces' offsets, some a little off it, and
    // members along both axes and aslant.
    const double aOffsets[] = {0.0, 22.5, 45.0, 67.5, 22.0, 23.1, 67.9, 68.1, -0.4, 0.4};
    const auto vBuild = [&](std::vector<std::unique_ptr<CRTruss>>& aOwned, CRTrussAr& list) {
        // The generator is made anew with the same seed in every build, so both lists get the same
        // 400 members. Each pick moves it on, so a draw that depended on anything outside the
        // build would make the two plans differ.
        std::mt19937 random(68);
        const auto nPick = [&](int n) { return int(random() % unsigned(n)); };
        for (int i = 0; i < 400; ++i)
        {
            auto pTruss = std::make_unique<CRTruss>();
            const SKind& kind = aKinds[nPick(int(std::size(aKinds)))];
            pTruss->m_Type = CRTrussType(kind.nFamily, kind.nVariant);
            const double x = 600.0 * nPick(8) + aOffsets[nPick(int(std::size(aOffsets)))];
            const double y = 600.0 * nPick(8) + aOffsets[nPick(int(std::size(aOffsets)))];
            // Lengths run from 600 to 2400 in steps of the grid, which makes many ends fall on
            // other members; about a third get a small offset that puts them just on or just off a
            // face.
            const double dLength = 600.0 * (1 + nPick(4)) + (nPick(3) == 0 ? aOffsets[nPick(int(std::size(aOffsets)))] : 0.0);
            const int nWay = nPick(5);
            // Four of the five ways follow the axes. The fifth goes aslant by 0.6 and 0.8 of the
            // length, which keeps the length exact since 0.36 + 0.64 = 1.
            const CGPoint ptEnd = nWay == 0 ? CGPoint(x + dLength, y)
                                : nWay == 1 ? CGPoint(x, y + dLength)
                                : nWay == 2 ? CGPoint(x - dLength, y)
                                : nWay == 3 ? CGPoint(x, y - dLength)
                                            : CGPoint(x + dLength * 0.6, y + dLength * 0.8);
            pTruss->m_Pnt[0] = CGPoint(x, y);
            pTruss->m_Pnt[1] = ptEnd;
            pTruss->m_dWidth = 45.0;
            pTruss->m_nPlies = short(1 + nPick(3));
            pTruss->m_nRefLine = short(nPick(3));
            pTruss->m_dSideOffset = 0.0;
            pTruss->vSetLayer(1 + nPick(2));
            // Roughly one member in ten has one end fixed, so both passes also have to leave such
            // ends alone.
            if (nPick(10) == 0)
                pTruss->vSetEndState(short(nPick(2)), 2);
            list.Add(pTruss.get());
            aOwned.push_back(std::move(pTruss));
        }
    };
    // Each member's ends and back links as places in the list.
    const auto aLinksOf = [](CRTrussAr& list) {
        // Places in the list are compared instead of pointers, since the two builds consist of
        // different objects. Each record begins with partner, code and state for both ends, six
        // numbers, followed by the back links in their stored order.
        std::vector<std::vector<INT_PTR>> aLinks;
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
        {
            CRTruss* p = list.pGetTruss(i);
            std::vector<INT_PTR> a;
            for (short e = 0; e < 2; ++e)
            {
                // An end without a partner gives a negative place, which cannot be confused with
                // the member at place 0.
                a.push_back(iFindInArray(list, p->pGetEndObject(e)));
                a.push_back(p->nGetEndCode(e));
                a.push_back(p->nGetEndState(e));
            }
            for (INT_PTR k = 0; k < p->m_aLinkedTrusses.GetSize(); ++k)
                a.push_back(iFindInArray(list, p->m_aLinkedTrusses.GetAt(k)));
            aLinks.push_back(a);
        }
        return aLinks;
    };
    // Both sets of owners last until the end of the test, so the members of the first build are
    // still alive while the second is made and linked.
    std::vector<std::unique_ptr<CRTruss>> aEachOwned, aAllOwned;
    CRTrussAr* pEach = m_doc->pGetTrussAr();
    vBuild(aEachOwned, *pEach);
    // The members take their turns in list order. An end taken by an earlier member is no longer
    // free for a later one, so this order shapes the result that the joint pass has to reproduce.
    for (INT_PTR i = 0; i < pEach->GetSize(); ++i)
        pEach->pGetTruss(i)->vLinkToTrusses(pEach);
    const auto aEachInTurn = aLinksOf(*pEach);
    // Both passes use the same list of the document, so it has to be empty before the second plan
    // goes in.
    pEach->RemoveAll();
    CRTrussAr* pAll = m_doc->pGetTrussAr();
    vBuild(aAllOwned, *pAll);
    // The one call replaces the whole loop above.
    CRTruss::vLinkEachToTrusses(pAll);
    const auto aAllAtOnce = aLinksOf(*pAll);
    pAll->RemoveAll();
    size_t nBackLinks = 0;
    for (const auto& a : aEachInTurn)
        nBackLinks += a.size() - 6;
    // Two plans without any links would also be equal, so a minimum is required before the
    // comparison means anything.
    ASSERT_GT(nBackLinks, 50u) << "the plan makes links";
    ASSERT_EQ(aAllAtOnce.size(), aEachInTurn.size());
    for (size_t i = 0; i < aEachInTurn.size(); ++i)
        EXPECT_EQ(aAllAtOnce[i], aEachInTurn[i]) << "member " << i;
}

// The state just after a split is set up by hand: pLeft has already been shortened to x = 3000,
// yet three members still name it as their partner. pOnLeft at 1000 stays, pOnRight at 4000 goes
// over to the new part, and pBeyond at 8000 lies past the end of both and loses its link.
TEST_F(TrussLinksTest, SplitHandsTheLinksOverToThePartTheyMeet)
{
    CRTruss* pLeft = Add(CGPoint(0, 0), CGPoint(3000, 0));
    CRTruss* pOnLeft = Add(CGPoint(1000, -2000), CGPoint(1000, 0));
    CRTruss* pOnRight = Add(CGPoint(4000, -2000), CGPoint(4000, 0));
    CRTruss* pBeyond = Add(CGPoint(8000, -2000), CGPoint(8000, 0));
    // The links are written directly because a search could not make them: at 4000 and 8000 the
    // shortened pLeft is no longer there to be found.
    for (CRTruss* p : {pOnLeft, pOnRight, pBeyond})
        p->vSetEndLink(1, pLeft, 3);
    CRTruss* pRight = Add(CGPoint(3000, 0), CGPoint(6000, 0));
    pLeft->vTransferLinksTo(pRight);
    EXPECT_EQ(pOnLeft->pGetEndObject(1), pLeft);
    EXPECT_EQ(pOnRight->pGetEndObject(1), pRight);
    EXPECT_TRUE(bHasBackLink(pRight, pOnRight));
    EXPECT_EQ(pBeyond->pGetEndObject(1), nullptr) << "meets neither part";
    // One back link remains, that of pOnLeft, so the two members that left have also been struck
    // from the old part's list.
    EXPECT_EQ(pLeft->m_aLinkedTrusses.GetSize(), 1);
}

// The fields are filled as a read leaves them, with places in the truss list in m_nEndIndex and no
// pointers yet. The list holds two trusses, so index 0 is the girder and index 7 names nothing.
// What a missing target leads to depends on the format version: at 589 the end is cleared, at 118
// the read fails.
TEST_F(TrussLinksTest, LoadedIndexesBecomePointersOrClearTheEnd)
{
    CRTruss* pGirder = Add(CGPoint(0, 0), CGPoint(6000, 0));
    CRTruss* pJack = Add(CGPoint(3000, -2000), CGPoint(3000, 0));
    pJack->m_nEndIndex[0] = 7;
    pJack->m_nEndCode[0] = 3;
    pJack->m_nEndState[0] = 1;
    pJack->m_nEndIndex[1] = 0;
    pJack->m_nEndCode[1] = 3;
    pJack->m_nEndState[1] = 1;
    m_doc->m_nFormatVersion = 589;
    pJack->vResolveLinks(m_doc.get(), nullptr);
    EXPECT_EQ(pJack->pGetEndObject(1), pGirder);
    EXPECT_TRUE(bHasBackLink(pGirder, pJack));
    EXPECT_EQ(pJack->nGetEndState(0), 0) << "a missing target clears the end";
    EXPECT_EQ(pJack->nGetEndCode(0), 0);

    m_doc->m_nFormatVersion = 118;
    // The first pass has cleared this end's code and state; the bad index alone is enough to make
    // the old version fail.
    pJack->m_nEndIndex[0] = 7;
    bool bThrown = false;
    try
    {
        pJack->vResolveLinks(m_doc.get(), nullptr);
    }
    catch (CInvalidArgException* e)
    {
        // The exception is thrown as a pointer in the MFC manner, so the handler has to release it
        // with Delete.
        bThrown = true;
        e->Delete();
    }
    EXPECT_TRUE(bThrown) << "an old file naming a missing truss is damaged";
}

// While a read's link pass lives, a truss renumbered during it counts under
// its new number only, and of several trusses or mark records the first in
// the list answers, exactly as a scan of the lists at that moment finds.
TEST_F(TrussLinksTest, TheLinkPassAnswersAsAScanOfTheListsThroughRenumbering)
{
    struct Case
    {
        const char* pszName;
        std::vector<int> aNumbers;
        // Place in the list and the number it is given, in turn.
        std::vector<std::pair<int, int>> aRenumberings;
    };
    // In the last case the first truss goes from 3 to 8 and back to 3 while two others hold 3 all
    // along. It must answer for 3 again, since the place in the list counts and not the time the
    // number was given. In the trade both trusses hold 4 for a moment and nobody holds 6, and the
    // first in the list answers for 4 until it is renumbered in its turn.
    const Case aCases[] = {
        {"the first of a number renumbered hands it to the next", {5, 5, 7}, {{0, 9}}},
        {"a truss renumbered twice keeps only its last number", {5, 5}, {{1, 8}, {1, 9}}},
        {"numbers traded between two trusses", {4, 6}, {{1, 4}, {0, 6}}},
        {"a renumbered truss given its old number back", {3, 3, 3}, {{0, 8}, {0, 3}, {1, 2}}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc->pGetTrussAr()->RemoveAll();
        m_trusses.clear();
        // The numbers are in place before the pass is made, so everything that changes later has
        // to reach its index through vRenumbered.
        for (int nNumber : c.aNumbers)
            Add(CGPoint(0, 0), CGPoint(1000, 0))->m_nUniqueId = nNumber;
        // The pass lives for one turn of the loop and ends before the next case empties the lists
        // it was made for.
        const CRTrussLinkPass pass(m_doc.get(), nullptr);
        CRTrussLinkPass::SIndex* pIndex = CRTrussLinkPass::pFor(m_doc.get(), nullptr);
        ASSERT_NE(pIndex, nullptr);
        const auto vExpectAsAScan = [&]
        {
            // The range covers every number the cases use, the highest being 9, and also some that
            // no truss has, for which both sides must find nothing.
            for (int nNumber = 0; nNumber < 12; ++nNumber)
                EXPECT_EQ(CRTrussLinkPass::pFirstOfNumber(*pIndex, nNumber),
                          pFindTrussByNo(m_doc->pGetAllTrussAr(), nNumber))
                    << "number " << nNumber;
        };
        // A first comparison before any renumbering, so a failure further down points to the
        // renumbering and not to the way the index was built.
        vExpectAsAScan();
        for (const auto& [nPlace, nNumber] : c.aRenumberings)
        {
            CRTruss* pTruss = m_trusses[size_t(nPlace)].get();
            // The truss gets its new number first and the index is told afterwards, with the old
            // number passed along because the truss no longer knows it. For the numbers 5, 5, 7
            // with the first set to 9, the index must then answer 5 with the second truss and 9
            // with the first.
            const int nOld = std::exchange(pTruss->m_nUniqueId, nNumber);
            CRTrussLinkPass::vRenumbered(*pIndex, pTruss, nOld);
            vExpectAsAScan();
        }
    }

    // The mark records are kept in an array of their own, apart from the document's trusses, and
    // are given to the pass as its second argument.
    CRTrussAr aRecords;
    std::vector<std::unique_ptr<CRTruss>> aOwned;
    for (const char* pszMark : {"B", "A", "", "B", "", "AB"})
    {
        aOwned.push_back(std::make_unique<CRTruss>());
        aOwned.back()->m_strMark = pszMark;
        aRecords.Add(aOwned.back().get());
    }
    const CRTrussLinkPass pass(m_doc.get(), &aRecords);
    // The pass is looked up by the same pair, document and records, that it was made with.
    CRTrussLinkPass::SIndex* pIndex = CRTrussLinkPass::pFor(m_doc.get(), &aRecords);
    ASSERT_NE(pIndex, nullptr);
    // B stands at places 0 and 3 and the empty mark at 2 and 4; the earlier one answers in both
    // cases, so an empty mark is looked up like any other. AB is not mistaken for A or B, and a
    // lower-case b finds nothing, since marks are compared with their case.
    const struct
    {
        const char* pszMark;
        const CRTruss* pFirst;
    } aMarks[] = {{"B", aOwned[0].get()}, {"A", aOwned[1].get()}, {"", aOwned[2].get()},
                  {"AB", aOwned[5].get()}, {"C", nullptr},         {"b", nullptr}};
    for (const auto& m : aMarks)
        EXPECT_EQ(CRTrussLinkPass::pFirstOfMark(*pIndex, m.pszMark), m.pFirst) << "mark \"" << m.pszMark << '"';
    // The owners are declared after the array and so are destroyed before it; emptying the array
    // here keeps it from outliving the records it points to.
    aRecords.RemoveAll();
}

// A metal-web joist bearing on a timber of three pieces keeps how far its
// end reaches across the timber from the face it comes from; at either face
// it keeps none.
TEST_F(TrussLinksTest, AJoistOnAThreePieceTimberKeepsHowFarItsEndReachesAcross)
{
    // 135 wide, centred on its placement line; the joists come from below.
    CRTruss* pTimber = Add(CGPoint(0, 0), CGPoint(6000, 0), 5, 15, 3);
    struct Case
    {
        const char* pszName;
        double dEndY;
        double dOffset;
    };
    // Between the faces the offset is the distance from the near face at -67.5, so an end at -22.5
    // gives 45 and one at 22.5 gives 90. At the far face the same sum would give 135, but there
    // the joist keeps 0.
    const Case aCases[] = {
        {"at the near face", -67.5, 0.0},
        {"on the first joint between pieces", -22.5, 45.0},
        {"on the timber's middle", 0.0, 67.5},
        {"on the second joint", 22.5, 90.0},
        {"at the far face", 67.5, 0.0},
    };
    // The joists land 1000 apart, from 500 to 4500, so each finds the timber at a free place
    // within its 6000.
    double x = 500.0;
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRTruss* pJoist = Add(CGPoint(x, -2000), CGPoint(x, c.dEndY), 8, 1);
        x += 1000.0;
        pJoist->nLinkEnd(1);
        // The offset belongs to a link with the timber, so the test stops here if there is none.
        ASSERT_EQ(pJoist->pGetEndObject(1), pTimber);
        EXPECT_EQ(pJoist->nGetEndCode(1), 3);
        EXPECT_NEAR(pJoist->m_dBearingOffset[1], c.dOffset, 1e-6);
    }
}

// Which kinds of member may link to which, target first: dormers keep off
// main trusses and intermediate joists, wall panels and rim joists only meet
// their own kind, floor trusses only on their own storey unless storeys work
// together, and a rim board never on a metal-web joist.
TEST_F(TrussLinksTest, MemberKindsLinkOnlyWhereTheirRulesAllow)
{
    struct Side
    {
        short nFamily, nVariant, nLayer;
    };
    struct Case
    {
        const char* pszName;
        Side target, linking;
        int nPanelsAnyLayer, nStoreysTogether;
        bool bLinks;
    };
    // The rule is not symmetric, which is why several pairs appear both ways round: with {0, 6} as
    // the target a main truss is refused, while with the main truss as the target {0, 6} may link.
    // The last two numbers are settings, the first lifting the layer rule for wall panels and the
    // second the storey rule for floor trusses.
    const Case aCases[] = {
        {"dormer to a main truss", {0, 6, 1}, {0, 0, 1}, 0, 0, false},
        {"dormer to an intermediate joist", {0, 6, 1}, {2, 2, 1}, 0, 0, false},
        {"dormer to a hip", {0, 6, 1}, {0, 1, 1}, 0, 0, true},
        {"main truss to a dormer", {0, 0, 1}, {0, 6, 1}, 0, 0, true},
        {"wall panel to a truss", {9, 0, 1}, {0, 0, 1}, 0, 0, false},
        {"truss to a wall panel", {0, 0, 1}, {9, 0, 1}, 0, 0, false},
        {"wall panels of one subtype", {9, 1, 1}, {9, 1, 1}, 0, 0, true},
        {"wall panels of two subtypes", {9, 1, 1}, {9, 2, 1}, 0, 0, false},
        {"wall panels on two layers", {9, 1, 1}, {9, 1, 2}, 0, 0, false},
        {"wall panels on two layers, any layer", {9, 1, 1}, {9, 1, 2}, 1, 0, true},
        {"rim joists", {11, 0, 1}, {11, 0, 1}, 0, 0, true},
        {"rim joist to a joist", {11, 0, 1}, {8, 0, 1}, 0, 0, false},
        {"joist to a rim joist", {8, 0, 1}, {11, 0, 1}, 0, 0, false},
        {"floor trusses of one storey", {10, 0, 1}, {10, 0, 1}, 0, 0, true},
        {"floor truss of another storey", {10, 0, 1}, {8, 0, 2}, 0, 0, false},
        {"floor truss of another storey, storeys together", {10, 0, 1}, {8, 0, 2}, 0, 1, true},
        {"rim board to a metal-web joist", {5, 18, 1}, {8, 0, 1}, 0, 0, false},
        {"metal-web joist to a rim board", {8, 0, 1}, {5, 18, 1}, 0, 0, true},
        {"trusses of two layers", {0, 0, 1}, {0, 0, 2}, 0, 0, true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // Both settings are written for every case, since a 1 left over from the one before would
        // allow links that ought to be refused.
        m_doc->vSetCommonInt(298, c.nPanelsAnyLayer);
        m_doc->vSetCommonInt(164, c.nStoreysTogether);
        CRTruss* pTarget = Add(CGPoint(0, 0), CGPoint(6000, 0), c.target.nFamily, c.target.nVariant);
        CRTruss* pLinking = Add(CGPoint(3000, 0), CGPoint(3000, 3000), c.linking.nFamily, c.linking.nVariant);
        pTarget->vSetLayer(c.target.nLayer);
        pLinking->vSetLayer(c.linking.nLayer);
        // The members are handed to the rule directly, target first, and no link is made, so the
        // pairs of earlier cases can stay in the list.
        EXPECT_EQ(CRTruss::bCanLinkTo(pTarget, pLinking), c.bLinks);
    }
}

// The end links take a member's side points from one frame per member: each
// is, to the last bit, the placement point moved across the member by the
// face's offset from the reference line, at the member's angle, for every
// kind of member, ply, face and reference line.
TEST(TrussSidePoints, APointOfTheFrameIsThePointMovedAcrossTheMember)
{
    std::mt19937 random(62);
    // Gives a value between -dSpan and +dSpan in steps of a millionth of the span: a draw of 0
    // becomes -dSpan, 1000000 becomes 0 and 2000000 becomes +dSpan.
    const auto real = [&](double dSpan) { return (double(random() % 2000001) / 1000000.0 - 1.0) * dSpan; };
    const short aFamilies[][2] = {{0, 0}, {3, 0}, {4, 0}, {4, 1}, {4, 2}, {5, 15}, {8, 0}};
    for (int nCase = 0; nCase < 300; ++nCase)
    {
        SCOPED_TRACE(nCase);
        CRTruss truss;
        const short* pType = aFamilies[random() % std::size(aFamilies)];
        truss.m_Type = CRTrussType(pType[0], pType[1]);
        truss.m_Pnt[0] = CGPoint(real(9000.0), real(9000.0), real(3000.0));
        // Every 25th case, 12 of the 300, puts both ends on the same point, so a member without
        // length, whose angle has no direction to come from, is covered too.
        truss.m_Pnt[1] = nCase % 25 == 0 ? truss.m_Pnt[0] : CGPoint(real(9000.0), real(9000.0), real(3000.0));
        truss.m_dWidth = 20.0 + double(random() % 100);
        truss.m_nPlies = short(1 + random() % 4);
        truss.m_nRefLine = short(random() % 4);
        truss.m_dSideOffset = real(60.0);
        // The rotation is drawn at random but does not appear in the expected point below, so it
        // must not shift a side point.
        truss.m_dRotation = real(180.0);
        truss.m_dLadderSpacing = double(random() % 400);
        // The frame is taken after all fields are set and serves every ply, end and face of this
        // member; it would have to be taken again if the points, the width or the offsets changed.
        const CRTruss::SSideFrame frame = truss.sideFrame();
        // Adding 90 degrees turns the member's direction into the direction across it. For a
        // member along x, an offset of 10 moves a point by 10 in y and leaves x where it was.
        const double a = dGetAngle(truss.m_Pnt[0], truss.m_Pnt[1]) + 90.0;
        // The count starts one below the first ply, because -1 is also a value the side offset
        // accepts and the frame has to agree with it there.
        for (int nPly = -1; nPly < truss.m_nPlies; ++nPly)
            for (int iEnd = 0; iEnd < 2; ++iEnd)
                for (short nMode = 0; nMode < 3; ++nMode)
                {
                    // The face's offset is measured from the reference line, so that line's own
                    // offset is taken off and the member's side offset added. Height plays no
                    // part; z is carried over from the placement point.
                    const double d =
                        truss.dGetSideOffset(nPly, nMode) - truss.dGetRefOffset(truss.m_nRefLine) + truss.m_dSideOffset;
                    const CGPoint& p = truss.m_Pnt[iEnd];
                    const CGPoint want(p.x + d * dCosDeg(a), p.y + d * dSinDeg(a), p.z);
                    CGPoint got, alone;
                    // The point is asked for twice, with the shared frame and without one, and
                    // both must give the same result.
                    truss.GetSidePnt(got, nPly, iEnd, nMode, frame);
                    truss.GetSidePnt(alone, nPly, iEnd, nMode);
                    // The comparison is exact on purpose. Even a rearranged sum in the frame could
                    // change the last bit and fail here, although the point would be the same for
                    // any practical use.
                    EXPECT_EQ(got.x, want.x) << nPly << ' ' << iEnd << ' ' << nMode;
                    EXPECT_EQ(got.y, want.y);
                    EXPECT_EQ(got.z, want.z);
                    EXPECT_EQ(alone.x, got.x);
                    EXPECT_EQ(alone.y, got.y);
                }
    }
}
