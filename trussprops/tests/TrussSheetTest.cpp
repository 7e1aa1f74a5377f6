// The truss property sheet and its General page: common values of several
// members, what OK writes back, the checks while editing, the design button
// of a list-only truss and the warning before an undesigned member type.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "app/KapDoc.h"
#include "dialogs/ColorBtn.h"
#include "dialogs/GPicture.h"
#include "floor/RCassette.h"
#include "views/CassettePaperSpace.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "loads/RTrussAuxData.h"
#include "loads/tests/LoadsTestSupport.h"
#include "truss/Truss.h"
#include "trussdata/RBasicTruss.h"
#include "trussdata/RFormats.h"
#include "trussprops/RPageObserver.h"
#include "trussprops/RTrussFit.h"
#include "trussprops/RTrussSheet.h"
#include "trussedit/WallGeometry.h"
#include "view3d/RColorTable.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"
#include "platform/spread/SS32D25.h"
#include "roofgen/tests/TestSurfaces.h"
#include "truss/tests/BeamProfilesTestSupport.h"

namespace
{
// Dialog id that nRun registers its script under. The sheet in infill section mode comes up under
// 457 instead, so that test registers its own answer and does not use nRun.
constexpr UINT nGeneralPage = 256;
// Id of the warning shown when a member gets a type that is not designed. A test that picks such a
// type has to register an answer for this id before the sheet runs, because the warning opens
// while the sheet's own script is still busy.
constexpr UINT nWarning = 2283;
// General, Section, Text box, Code, Pricing, Standard load, Material, Autofit for placed
// members.
constexpr int nTextBoxTab = 2;
// Tab positions hold for placed members only. A listed member has a different set of pages, so the
// test about listed trusses looks for the Autofit page by its class. Control ids are unique per
// page, not per sheet: 1022 is the member type on General and the left heel joint here, and 1096
// is likewise used on both.
constexpr int nAutofitTab = 7;

// The load pages' fixture gives fresh settings, the resources, the test
// driver and an active document.
class TrussSheetTest : public LoadsPageTest
{
protected:
    // The document's arrays hold bare pointers to members that m_trusses owns. They are emptied
    // first, while the members still exist, and the members are destroyed last, after the base
    // class has finished with the document.
    void TearDown() override
    {
        m_doc->pGetTrussAr()->RemoveAll();
        m_doc->pGetBasicTrussAr()->RemoveAll();
        LoadsPageTest::TearDown();
        m_trusses.clear();
    }
    // Makes a member on plan that runs from the origin to (1000,0) and enters it in the document.
    // The pointer stays owned by m_trusses. A test that needs another position or size sets it
    // after this call, so nothing is linked at this point.
    CRTruss* pPlaced(const char* pszMark, int nFamily = 0, int nVariant = 0)
    {
        m_trusses.push_back(std::make_unique<CRTruss>());
        CRTruss* p = m_trusses.back().get();
        p->m_strMark = pszMark;
        p->m_Type = CRTrussType((short)nFamily, (short)nVariant);
        p->m_Pnt[1] = CGPoint(1000.0, 0.0);
        m_doc->pGetTrussAr()->Add(p);
        return p;
    }
    // Makes a member that stands only in the document's list, not on plan. It is returned as a
    // CRTruss, the type a sheet takes; a test that needs the quantities of a listed truss casts it
    // back to CRBasicTruss.
    CRTruss* pBasic(const char* pszMark)
    {
        m_trusses.push_back(std::make_unique<CRBasicTruss>());
        CRTruss* p = m_trusses.back().get();
        p->m_strMark = pszMark;
        m_doc->pGetBasicTrussAr()->Add(p);
        return p;
    }
    // The script has to be registered before DoModal, which does not return until the script has
    // closed the sheet. The result is the id that closed it, IDOK or IDCANCEL. A failing ASSERT
    // inside a script leaves only the script function; the test body goes on after nRun.
    int nRun(CRTrussSheet& sheet, std::function<void(CKvDialogScript&)> fn)
    {
        CKvTestDriver::AnswerDialog(nGeneralPage, std::move(fn));
        return (int)sheet.DoModal();
    }
    // Sends the notification an edit field gives when the focus leaves it, without moving any
    // focus. It goes to the field's direct parent, the page, since the handlers sit there and not
    // on the sheet. As for a real WM_COMMAND, the low word holds the control id, the high word the
    // code, and lParam the control's window.
    static void vLoseFocus(CKvDialogScript& s, int nID)
    {
        CWnd* pItem = s.GetDialog()->GetDescendantWindow(nID);
        pItem->GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(nID, EN_KILLFOCUS), (LPARAM)pItem->m_hWnd);
    }
    // Owner of each member the helpers make. Held by unique_ptr, the members keep their addresses
    // when the vector grows, which the document arrays, the sheets and the tests' own pointers
    // depend on.
    std::vector<std::unique_ptr<CRTruss>> m_trusses;
};
}

TEST_F(TrussSheetTest, WithoutADocumentNothingIsShown)
{
    // Takes away the active document while m_doc itself lives on. The helper below can therefore
    // still place a member, and the sheet is refused for want of a document and not for want of
    // members.
    vSetForcedDoc(nullptr);
    CRTrussSheet sheet;
    sheet.m_aTrusses.Add(pPlaced("T1"));
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(CKvTestDriver::DialogsShown().empty());
    // Restores the active document before the fixture is torn down.
    vSetForcedDoc(m_doc.get());
}

TEST_F(TrussSheetTest, DifferingValuesStayEmptyAndOkLeavesThemAlone)
{
    CRTruss* a = pPlaced("T1");
    CRTruss* b = pPlaced("T2");
    // Plies are equal and so appear as "2"; the widths below differ by 0.5 and so appear empty.
    // With one end option set on one member only, the three ways a common value can show are all
    // covered: value, blank and indeterminate box.
    a->m_nPlies = b->m_nPlies = 2;
    a->m_dWidth = 45.0;
    b->m_dWidth = 45.5;
    a->m_bEndOption[0] = 1;
    CRTrussSheet sheet;
    sheet.m_aTrusses.Add(a);
    sheet.m_aTrusses.Add(b);
    EXPECT_EQ(nRun(sheet, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), "Truss");
        EXPECT_EQ(s.GetText(1126), "");
        EXPECT_EQ(s.GetText(1127), "2");
        EXPECT_EQ(s.GetText(1123), "");
        EXPECT_EQ(nCheck(s, 1402), (UINT)BST_INDETERMINATE);
        EXPECT_EQ(nCheck(s, 1403), (UINT)BST_UNCHECKED);
        EXPECT_EQ(s.GetSelection(1022), 0);  // both are "Main"
        EXPECT_TRUE(s.IsVisible(1319));      // all are trusses: the girder row
        s.Ok();
    }), IDOK);
    // The page was closed with OK while mark, width and the first end option showed no common
    // value. Each member must still have its own, which proves that an empty or indeterminate
    // control is not written back.
    EXPECT_EQ(a->m_strMark, "T1");
    EXPECT_EQ(b->m_strMark, "T2");
    EXPECT_EQ(a->m_dWidth, 45.0);
    EXPECT_EQ(b->m_dWidth, 45.5);
    EXPECT_EQ(a->m_bEndOption[0], 1);
    EXPECT_EQ(b->m_bEndOption[0], 0);
}

// The user's mirrored-chamfer choice is marked as the user's, so the equal
// chamfer numbers of the design file do not take it back.
TEST_F(TrussSheetTest, AMirroredChamferChosenOnThePageIsKeptAsEdited)
{
    CRTruss* a = pPlaced("T1");
    // Both the transfer switch and the stored choice start at 0, so the tick can come from nowhere
    // but the click below.
    a->m_bTransferChamfer = 0;
    a->m_nStoredChamfer = 0;
    CRTrussSheet sheet;
    sheet.m_aTrusses.Add(a);
    nRun(sheet, [&](CKvDialogScript& s) {
        EXPECT_EQ(nCheck(s, 1982), (UINT)BST_UNCHECKED);
        s.Click(1982);
        s.Ok();
    });
    EXPECT_EQ(a->m_nStoredChamfer, 1);
    EXPECT_TRUE(a->bChamferEdited());
}

// Planks show whether their end cuts follow the roof; other members do not.
TEST_F(TrussSheetTest, PlanksShowAndSetWhetherTheirEndCutAnglesAreAdjusted)
{
    // Family 3, variant 0 is the plank type. The two planks start with opposite settings to make
    // the box open indeterminate.
    CRTruss* a = pPlaced("P1", 3, 0);
    CRTruss* b = pPlaced("P2", 3, 0);
    a->m_bStored319 = 1;
    b->m_bStored319 = 0;
    CRTrussSheet sheet;
    sheet.m_aTrusses.Add(a);
    sheet.m_aTrusses.Add(b);
    nRun(sheet, [&](CKvDialogScript& s) {
        EXPECT_TRUE(s.IsVisible(1808));
        EXPECT_EQ(nCheck(s, 1808), (UINT)BST_INDETERMINATE) << "they differ";
        // One click takes a three-state box from indeterminate to unchecked, not to checked. That
        // is why both planks end with 0 here and a second sheet is needed to set the 1.
        s.Click(1808);
        EXPECT_EQ(nCheck(s, 1808), (UINT)BST_UNCHECKED);
        s.Ok();
    });
    EXPECT_EQ(a->m_bStored319, 0);
    EXPECT_EQ(b->m_bStored319, 0);

    // A fresh sheet on one plank reads back what the first sheet wrote, and a click from a
    // definite state then ticks the box.
    CRTrussSheet again;
    again.m_aTrusses.Add(a);
    nRun(again, [&](CKvDialogScript& s) {
        EXPECT_EQ(nCheck(s, 1808), (UINT)BST_UNCHECKED);
        s.Click(1808);
        s.Ok();
    });
    EXPECT_EQ(a->m_bStored319, 1);

    CRTrussSheet truss;
    truss.m_aTrusses.Add(pPlaced("T1"));
    nRun(truss, [&](CKvDialogScript& s) {
        EXPECT_FALSE(s.IsVisible(1808)) << "no plank";
        // The box follows the type selected on the page, not the type the member still has: it
        // appears as soon as "Plank" is chosen, before OK. Cancel then leaves the member a truss.
        ASSERT_TRUE(s.Select(1022, "Plank"));
        EXPECT_TRUE(s.IsVisible(1808)) << "about to become one";
        s.Cancel();
    });
}

TEST_F(TrussSheetTest, ATypedMarkTakesTheStoredLetterCaseAndReachesEveryEditedMember)
{
    // Not part of the sheet. It is in the document only so that the typed "a1" finds a mark "A1"
    // that differs in letter case alone.
    pPlaced("A1");
    CRTruss* a = pPlaced("T1");
    CRTruss* b = pPlaced("T2");
    CRTrussSheet sheet;
    sheet.m_aTrusses.Add(a);
    sheet.m_aTrusses.Add(b);
    nRun(sheet, [&](CKvDialogScript& s) {
        s.SetText(1126, "a1");
        s.SetText(1127, "3");
        s.SetText(1091, "250");
        s.Ok();
    });
    // The spelling already in the project wins over the typed one, and typing one value into a box
    // that opened empty gives it to both members.
    for (CRTruss* t : {a, b})
    {
        EXPECT_EQ(t->m_strMark, "A1");
        EXPECT_EQ(t->m_nPlies, 3);
        EXPECT_EQ(t->m_dMarkHeight, 250.0);
    }
}

// The drawing sheets of a cassette show its members as they were: OK on a
// member of the cassette has them drawn again; a cassette holding no edited
// member keeps its sheets.
TEST_F(TrussSheetTest, OkHasTheSheetsOfTheCassettesOfTheEditedMembersDrawnAgain)
{
    // Both T1 members are edited and sit in the first cassette, while T2 is not edited and sits
    // alone in the second. The sheet changes no value, so OK by itself must be enough to ask for
    // the redraw.
    CRTruss* a = pPlaced("T1");
    CRTruss* b = pPlaced("T1");
    CRTruss* c = pPlaced("T2");
    auto* pHolder = new CRCassette;
    pHolder->m_arMembers.Add(a);
    pHolder->m_arMembers.Add(b);
    auto* pOther = new CRCassette;
    pOther->m_arMembers.Add(c);
    m_doc->pGetCassetteAr()->Add(pHolder);
    m_doc->pGetCassetteAr()->Add(pOther);
    CRTrussSheet sheet;
    sheet.m_aTrusses.Add(a);
    sheet.m_aTrusses.Add(b);
    nRun(sheet, [&](CKvDialogScript& s) { s.Ok(); });
    EXPECT_TRUE(pHolder->m_arPaperSpaces.front()->bRebuildPending());
    EXPECT_FALSE(pOther->m_arPaperSpaces.front()->bRebuildPending());
    // The cassettes are the test's own. The document lets go of them before they are deleted, so
    // that teardown does not meet freed objects, and their member lists are emptied because the
    // members belong to m_trusses.
    m_doc->pGetCassetteAr()->RemoveAll();
    pHolder->m_arMembers.RemoveAll();
    pOther->m_arMembers.RemoveAll();
    delete pHolder;
    delete pOther;
}

TEST_F(TrussSheetTest, PliesAreClampedByTheDesignCode)
{
    struct Case
    {
        const char* pszName;
        short nCode;
        const char* pszGirder;
        const char* pszPlies;
        const char* pszExpected;
    };
    // Typed and corrected counts by design code. Under code 3 a girder typed as 1 ply becomes 2
    // while a plain truss keeps 1; under 15 a typed 6 falls to 4, and under 102 a 5 falls to 4;
    // under 2 the 6 stands.
    const Case cases[] = {
        {"UK girder needs two plies", 3, "Yes", "1", "2"},
        {"UK plain truss keeps one ply", 3, "No", "1", "1"},
        {"SA allows four plies", 15, "No", "6", "4"},
        {"UK allows four plies", 102, "No", "5", "4"},
        {"other codes keep six", 2, "No", "6", "6"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc->eDesignCode = c.nCode;
        CRTruss* t = pPlaced("T1");
        CRTrussSheet sheet;
        sheet.m_aTrusses.Add(t);
        nRun(sheet, [&](CKvDialogScript& s) {
            // The girder answer has to be in place before the plies field is left, because the
            // check made at that moment uses it. The corrected number shows in the field at once,
            // so the sheet can be cancelled.
            s.Select(1319, c.pszGirder);
            s.SetText(1127, c.pszPlies);
            vLoseFocus(s, 1127);
            EXPECT_EQ(s.GetText(1127), c.pszExpected);
            s.Cancel();
        });
    }
}

TEST_F(TrussSheetTest, MovedEndsLoseTheirLinkOnlyBeyondATolerance)
{
    struct Case
    {
        const char* pszName;
        const char* pszLeftX;
        int nExpectedState;
    };
    // The two values stand on either side of the tolerance: an end moved by 0.005 still counts as
    // linked (state 1), and one moved by 0.02 does not (state 0).
    const Case cases[] = {{"0.005 keeps the link", "0.005", 1}, {"0.02 frees the end", "0.02", 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CRTruss* t = pPlaced("T1");
        // Marks the left end as linked by hand, without a real neighbour, so only the size of the
        // move decides the state afterwards.
        t->m_nEndState[0] = 1;
        CRTrussSheet sheet;
        sheet.m_aTrusses.Add(t);
        nRun(sheet, [&](CKvDialogScript& s) {
            s.SetText(1128, c.pszLeftX);
            s.Ok();
        });
        // The link state depends on the distance, the position does not: the typed x is stored in
        // both cases, even when the move is too small to free the end.
        EXPECT_EQ(t->nGetEndState(0), c.nExpectedState);
        EXPECT_DOUBLE_EQ(t->m_Pnt[0].x, atof(c.pszLeftX));
    }
}

// A member is linked by the rules of the type it had when it was placed (a
// drawn one before its sheet opens): given another type on the sheet it
// links as that type does. R1 runs (0,0)-(4000,0), the edited member M
// from R1's end at (4000,0) up to (4000,3000).
TEST_F(TrussSheetTest, AMemberGivenAnotherTypeLinksAsThatTypeDoes)
{
    struct Case
    {
        const char* pszName;
        int nFamilyR1;    // R1's type (family, variant 0)
        bool bLinkedFirst; // M linked to R1 end to end before the sheet
        const char* pszNewType;
        bool bLinked;     // M's end 0 on R1 afterwards, end to end
        int nLinkType;    // the rim-joist joint both ends then have (0: not asked)
    };
    // Three ways a new type can act on a link: it makes one that was not there, drops one that is
    // no longer allowed, or keeps one. Family 11 for R1 is a rim joist and family 0 a main truss.
    // The link type is checked in the first row alone, where both members end up as rim joists.
    const Case aCases[] = {
        {"a main truss made a rim joist joins the rim joist it meets", 11, false, "Rim joist", true, 4},
        {"a rim joist lets go of the main truss it may not link to", 0, true, "Rim joist", false, 0},
        {"a link the new type allows stays", 0, true, "Hip", true, 0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRTruss* r = pPlaced("R1", c.nFamilyR1, 0);
        r->m_Pnt[0] = CGPoint(0.0, 0.0);
        r->m_Pnt[1] = CGPoint(4000.0, 0.0);
        CRTruss* m = pPlaced("M1");
        m->m_Pnt[0] = CGPoint(4000.0, 0.0);
        m->m_Pnt[1] = CGPoint(4000.0, 3000.0);
        // Both members get the same width of 45 before any linking is tried.
        for (CRTruss* p : {r, m})
            p->vSetWidth(45.0, false);
        if (c.bLinkedFirst)
            m->nLinkEnd(0);
        // Checks the starting point. If the link were already wrong here, the result after the
        // sheet would say nothing about the change of type.
        ASSERT_EQ(m->pGetEndObject(0) == r, c.bLinkedFirst) << "as drawn";
        CRTrussSheet sheet;
        sheet.m_aTrusses.Add(m);
        // A rim joist is not designed: the sheet says so first.
        if (CString(c.pszNewType) == "Rim joist")
            CKvTestDriver::AnswerDialog(nWarning, [](CKvDialogScript& s) { s.Click(IDYES); });
        // The type is the one thing changed on the page, so a difference in links after OK comes
        // from it.
        nRun(sheet, [&](CKvDialogScript& s) {
            ASSERT_TRUE(s.Select(1022, c.pszNewType));
            s.Ok();
        });
        EXPECT_EQ(m->pGetEndObject(0) == r, c.bLinked);
        // Such a joint is recorded twice, as R1 at end 0 of M and as M at end 1 of R1, because the
        // two meet at (4000,0). Both records have to appear or vanish together.
        EXPECT_EQ(r->pGetEndObject(1) == m, c.bLinked) << "an end-to-end joint is on both";
        if (c.bLinked)
            EXPECT_EQ(m->nGetEndCode(0), 10);
        if (c.nLinkType != 0)
        {
            EXPECT_EQ(m->pGetRimJoistData()->m_nLinkType[0], c.nLinkType) << "the corner as drawn rim joists get it";
            EXPECT_EQ(r->pGetRimJoistData()->m_nLinkType[1], c.nLinkType);
        }
        // Each round places a new pair at the same coordinates. Without this the next M would also
        // meet the R1 and M of the round before at (4000,0).
        m_doc->pGetTrussAr()->RemoveAll();
    }
}

// A member made a type nothing links to (a column) takes no neighbour's free
// end: N, which meets both M and the diagonal X, stays as the user left it.
TEST_F(TrussSheetTest, AMemberMadeAColumnLeavesTheFreeEndsOfItsNeighboursAlone)
{
    CRTruss* m = pPlaced("M1");
    m->m_Pnt[0] = CGPoint(4000.0, 0.0);
    m->m_Pnt[1] = CGPoint(4000.0, 3000.0);
    CRTruss* x = pPlaced("X1");
    // X rises at 45 degrees, so at x = 4000 it is at y = 1000, exactly where N ends. M passes
    // through the same point on its way from y = 0 to y = 3000. N therefore has two candidates to
    // link to, neither of which may be taken.
    x->m_Pnt[0] = CGPoint(3000.0, 0.0);
    x->m_Pnt[1] = CGPoint(5000.0, 2000.0);
    CRTruss* n = pPlaced("N1");
    n->m_Pnt[0] = CGPoint(0.0, 1000.0);
    n->m_Pnt[1] = CGPoint(4000.0, 1000.0);
    for (CRTruss* p : {m, x, n})
        p->vSetWidth(45.0, false);
    // N must start free although it touches both, since the helpers place members without linking
    // them.
    ASSERT_EQ(n->pGetEndObject(1), nullptr) << "as placed";
    CRTrussSheet sheet;
    sheet.m_aTrusses.Add(m);
    CKvTestDriver::AnswerDialog(nWarning, [](CKvDialogScript& s) { s.Click(IDYES); });
    nRun(sheet, [&](CKvDialogScript& s) {
        ASSERT_TRUE(s.Select(1022, "Column"));
        s.Ok();
    });
    EXPECT_EQ(n->pGetEndObject(1), nullptr);
    // The diagonal was not edited, so it must not pick up N in place of the column either.
    EXPECT_EQ(x->m_aLinkedTrusses.GetSize(), 0);
    m_doc->pGetTrussAr()->RemoveAll();
}

TEST_F(TrussSheetTest, AnAdjustValueLengthensEveryMemberAlongItsAxis)
{
    CRTruss* a = pPlaced("T1");
    CRTruss* b = pPlaced("T1");
    // Drawn from top to bottom on purpose. Its axis points to negative y, so 100 added at the far
    // end takes it from (0,0) to (0,-100), whereas the first member goes from (1000,0) to
    // (1100,0).
    b->m_Pnt[0] = CGPoint(0.0, 500.0);
    b->m_Pnt[1] = CGPoint(0.0, 0.0);
    CRTrussSheet sheet;
    sheet.m_aTrusses.Add(a);
    sheet.m_aTrusses.Add(b);
    nRun(sheet, [&](CKvDialogScript& s) {
        s.SetText(1125, "100");
        s.Ok();
    });
    EXPECT_NEAR(a->m_Pnt[1].x, 1100.0, 1e-9);
    EXPECT_NEAR(a->m_Pnt[1].y, 0.0, 1e-9);
    EXPECT_NEAR(b->m_Pnt[1].x, 0.0, 1e-9);
    EXPECT_NEAR(b->m_Pnt[1].y, -100.0, 1e-9);
    // The start point stays where it is: the whole length is added at end 1.
    EXPECT_NEAR(a->m_Pnt[0].x, 0.0, 1e-9);
}

TEST_F(TrussSheetTest, SameMarkMembersFollowStubsAndWithoutDesignGroupsThePlies)
{
    // Only the first of these is put on the sheet. The second has the same mark and must follow;
    // the third differs in letter case and must be left alone.
    CRTruss* edited = pPlaced("T1");
    CRTruss* other = pPlaced("T1");
    CRTruss* lower = pPlaced("t1");
    CRTrussSheet sheet;
    sheet.m_aTrusses.Add(edited);
    nRun(sheet, [&](CKvDialogScript& s) {
        // Ticks the second end option, which with the ply count gives two changes to look for on
        // the member that was not edited.
        s.Click(1403);
        s.SetText(1127, "2");
        s.Ok();
    });
    // Same-mark members are found by the exact mark.
    ASSERT_EQ(sheet.m_aSameMark.GetSize(), 1);
    // The list left on the sheet after OK names the followers without the edited member. Letter
    // case counts here, unlike for a typed mark, where "a1" finds "A1".
    EXPECT_EQ(sheet.m_aSameMark.GetAt(0), other);
    EXPECT_EQ(other->m_bEndOption[1], 1);
    EXPECT_EQ(other->m_nPlies, 2);
    EXPECT_EQ(lower->m_nPlies, 1);
    EXPECT_EQ(lower->m_bEndOption[1], 0);
}

TEST_F(TrussSheetTest, SameMarkAndDistinctMarkLists)
{
    CRTruss* a = pPlaced("T1");
    CRTruss* b = pPlaced("T1");
    CRTruss* c = pPlaced("T2");
    CRTruss* d = pPlaced("T1");
    CRTruss* e = pPlaced("T2");
    // All members but e are in production set 1. Since e has the same mark as c but set 2, it is
    // the one that the filtered search has to drop.
    d->m_nProductionSet = 1;
    e->m_nProductionSet = 2;
    a->m_nProductionSet = b->m_nProductionSet = c->m_nProductionSet = 1;
    CRTrussSheet sheet;
    sheet.m_aTrusses.Add(a);
    sheet.m_aTrusses.Add(b);
    sheet.m_aTrusses.Add(c);

    CRTrussAr all, filtered, distinct;
    // The flag asks for the same production set as well as the same mark. Without it the result is
    // d for a, d for b and e for c; with it, e falls out and two entries remain. Members on the
    // sheet are not listed, so a does not find b.
    sheet.vCollectSameMark(all, false);
    sheet.vCollectSameMark(filtered, true);
    sheet.vCollectDistinctMarks(distinct);
    // d matches both T1 members and is listed for each.
    ASSERT_EQ(all.GetSize(), 3);
    EXPECT_EQ(all.GetAt(0), d);
    EXPECT_EQ(all.GetAt(1), d);
    EXPECT_EQ(all.GetAt(2), e);
    ASSERT_EQ(filtered.GetSize(), 2);
    EXPECT_EQ(filtered.GetAt(1), d);
    // One entry for each mark, the first member that has it: a stands for T1, so b is passed over,
    // and c stands for T2.
    ASSERT_EQ(distinct.GetSize(), 2);
    EXPECT_EQ(distinct.GetAt(0), a);
    EXPECT_EQ(distinct.GetAt(1), c);
}

TEST_F(TrussSheetTest, AListOnlyTrussOpensInTheDesignProgramThroughItsButton)
{
    CRTruss* t = pBasic("L1");
    CRTrussSheet sheet;
    sheet.m_aTrusses.Add(t);
    EXPECT_EQ(nRun(sheet, [&](CKvDialogScript& s) {
        EXPECT_TRUE(s.Exists(1387));
        EXPECT_EQ(s.GetText(1387), "&Brel Truss");
        // No placement for a member that is only listed.
        EXPECT_FALSE(s.IsVisible(1128));
        EXPECT_FALSE(s.IsVisible(1614));
        EXPECT_TRUE(s.IsVisible(1610));
        // The button closes the sheet itself and the script gives no OK, yet the result is IDOK,
        // so values from the page count as accepted. The flag checked afterwards tells the caller
        // that the design program was asked for.
        s.Click(1387);
        s.Pump();
    }), IDOK);
    EXPECT_EQ(sheet.m_bDesignPressed, 1);

    // The counterpart: for a member on plan the button is not just hidden but does not exist.
    CRTrussSheet placed;
    placed.m_aTrusses.Add(pPlaced("T1"));
    nRun(placed, [&](CKvDialogScript& s) {
        EXPECT_FALSE(s.Exists(1387));
        s.Cancel();
    });
}

TEST_F(TrussSheetTest, AListedTrussIsFittedOnlyWhenItCameFromASystemTruss)
{
    // -1 marks a truss that came from no system. Family 0 is a real family and must bring the
    // page, so a test for "not zero" would be wrong here.
    struct Case
    {
        const char* pszName;
        int nSystemFamily;
        bool bAutofitPage;
    } aCases[] = {
        {"a listed truss of no system", -1, false},
        {"a listed truss of system family 0", 0, true},
        {"a listed truss of system family 3", 3, true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRTruss* t = pBasic("L1");
        t->m_nSystemFamily = c.nSystemFamily;
        CRTrussSheet sheet;
        sheet.m_aTrusses.Add(t);
        bool bShown = false;
        nRun(sheet, [&](CKvDialogScript& s) {
            // Searches the pages by class, since the tab number used for placed members does not
            // apply. This has to happen inside the script, while the pages of the running sheet
            // can be asked for.
            for (int i = 0; i < sheet.GetPageCount(); ++i)
                bShown = bShown || dynamic_cast<CRTrussFit*>(sheet.GetPage(i)) != nullptr;
            s.Cancel();
        });
        EXPECT_EQ(bShown, c.bAutofitPage);
        m_doc->pGetBasicTrussAr()->RemoveAll();
    }
}

TEST_F(TrussSheetTest, AMarkSharedByPlacedAndListedMembersIsRefused)
{
    // The listed L1 and the placed T1 give the two kinds of member that may not share a mark. The
    // typed "l1" matches L1 although the letter case differs, and the message repeats it as typed.
    pBasic("L1");
    CRTruss* t = pPlaced("T1");
    CRTrussSheet sheet;
    sheet.m_aTrusses.Add(t);
    // Typed text cannot be undone in the test, so leaving the field again
    // warns again.
    CKvTestDriver::AnswerMessageBox("would mix trusses", IDOK);
    CKvTestDriver::AnswerMessageBox("would mix trusses", IDOK);
    nRun(sheet, [&](CKvDialogScript& s) {
        s.SetText(1126, "l1");
        vLoseFocus(s, 1126);
        s.Ok();
    });
    // The text of the first box is compared in full, but the number of boxes is left open beyond
    // the first.
    ASSERT_GE(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].strText,
              "Setting l1 as truss mark would mix trusses on plan and trusses in the list.");
    // The refused mark never reaches the member.
    EXPECT_EQ(t->m_strMark, "T1");
}

TEST_F(TrussSheetTest, TheUndesignedWarningByMemberType)
{
    CRFormats* pFormats = m_doc->pGetFormats();
    struct Case
    {
        const char* pszName;
        int nFamily, nVariant;
        int nMode;
        const char* pszLine2Part;
        const char* pszLine3;
        const char* pszYes;
    };
    // Each row gives the type, the kind of warning expected and the texts that go with that kind.
    // Kind 2 has its question already in the second line and leaves the third empty. Kind 3 labels
    // its button "OK" instead of "&Yes". Kind 0 means no warning.
    const Case cases[] = {
        {"infill noggin", 5, 19, 4, "Z-clips to fix the Infill Noggin", "Do you want to continue?", "&Yes"},
        {"steel beam", 2, 1, 3, "hangers will be picked", "Do you want to continue?", "OK"},
        {"spandrel", 7, 0, 2, "Do you want to continue?", "", "&Yes"},
        {"main truss", 0, 0, 0, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        const int nType = pFormats->nGetFlatIndex(c.nFamily, c.nVariant);
        EXPECT_EQ(nGetUndesignedWarningKind(nType), c.nMode);
        // A main truss has no dialog to look at. The round has to end here because its expected
        // texts are null pointers, which the comparisons below would otherwise use.
        if (c.nMode == 0)
            continue;
        // The warning is run directly, without a sheet, so that its texts and result can be
        // checked for each kind.
        CRUndesignedWarningDlg dlg(nType, c.nMode);
        CKvTestDriver::AnswerDialog(nWarning, [&](CKvDialogScript& s) {
            EXPECT_NE(s.GetText(2343).Find(c.pszLine2Part), -1) << (LPCTSTR)s.GetText(2343);
            EXPECT_EQ(s.GetText(2344), c.pszLine3);
            EXPECT_EQ(s.GetText(IDYES), c.pszYes);
            EXPECT_EQ(s.IsVisible(1039), c.nMode == 3);
            // Ticks the box that turns the warning off and then answers No. The choice is kept
            // even with that answer: asked again for the same type, the kind is now 0.
            s.Click(1036);
            s.Click(IDNO);
        });
        EXPECT_EQ(dlg.DoModal(), IDNO);
        // Turned off for this type in this project.
        EXPECT_EQ(nGetUndesignedWarningKind(nType), 0);
    }
}

TEST_F(TrussSheetTest, ATypeRefusedInTheWarningIsUndoneAndNotAskedAgain)
{
    CRTruss* t = pPlaced("T1");
    CRTrussSheet sheet;
    sheet.m_aTrusses.Add(t);
    const CString strNoggin = m_doc->pGetFormats()->GetTypeName(5, 19);
    int nWarnings = 0;
    // The counter shows how often the warning really opens. The type is chosen twice below, and
    // the second time must bring no question.
    CKvTestDriver::AnswerDialog(nWarning, [&](CKvDialogScript& s) {
        ++nWarnings;
        s.Click(IDNO);
    });
    nRun(sheet, [&](CKvDialogScript& s) {
        ASSERT_TRUE(s.Select(1022, strNoggin));
        // After No the selection jumps back to entry 0, "Main", while the page is still open.
        EXPECT_EQ(s.GetSelection(1022), 0);
        s.Select(1022, strNoggin);
        s.Cancel();
    });
    EXPECT_EQ(nWarnings, 1);
}

TEST_F(TrussSheetTest, ChoosingASpandrelTypeFillsInItsNextFreeMark)
{
    CRFormats* pFormats = m_doc->pGetFormats();
    const int nSpandrel = pFormats->nGetFlatIndex(7, 0);
    // A spandrel the project already holds takes the first mark.
    CRTruss* pOld = pPlaced("", 7, 0);
    // The order matters. The old spandrel first takes the mark that is free now, and only then is
    // the next one asked for; otherwise both calls would return the same mark.
    pOld->m_strMark = pFormats->GetNextMark(nSpandrel);
    const CString strNext = pFormats->GetNextMark(nSpandrel);
    ASSERT_NE(strNext, pOld->m_strMark);
    CRTruss* t = pPlaced("T1");
    CRTrussSheet sheet;
    sheet.m_aTrusses.Add(t);
    CKvTestDriver::AnswerDialog(nWarning, [](CKvDialogScript& s) { s.Click(IDYES); });
    nRun(sheet, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(1126), "T1");
        ASSERT_TRUE(s.Select(1022, pFormats->GetTypeName(7, 0)));
        // The mark field is filled when the type is chosen, not on OK, so the user sees it and
        // could still change it.
        EXPECT_EQ(s.GetText(1126), strNext);
        s.Ok();
    });
    EXPECT_EQ(t->m_strMark, strNext);
    EXPECT_EQ(t->m_Type.m_nFamily, 7);
}

TEST_F(TrussSheetTest, WithoutOwnColoursTheColourShownIsTheTypesOrElseTheShadedDefault)
{
    CRFormats* pFormats = m_doc->pGetFormats();
    // A colour unlike the shaded default, so that the button shows clearly which of the two was
    // used.
    const COLORREF crType = RGB(10, 20, 30);
    pFormats->vSetColor(0, 0, crType);
    struct Case
    {
        const char* pszName;
        int nSecondFamily;
        bool bTypeColour;
        COLORREF crShown;
    };
    // In the first two rows both members are of family 0 and the type's colour flag decides. In
    // the third the families are 0 and 1: the flag is on, but there is no single type whose colour
    // could be shown, so the default appears.
    const Case cases[] = {
        {"one type with its colour", 0, true, crType},
        {"one type without a colour of its own", 0, false, crGetShadedColor(8, false, -1)},
        {"types that differ", 1, true, crGetShadedColor(8, false, -1)},
    };
    for (const Case& c : cases)
    {
        pFormats->vSetTypeFlag(0, 0, c.bTypeColour);
        CRTrussSheet sheet;
        sheet.m_aTrusses.Add(pPlaced("T1"));
        sheet.m_aTrusses.Add(pPlaced("T2", c.nSecondFamily, 0));
        nRun(sheet, [&](CKvDialogScript& s) {
            // This box stands for colours of the members' own and has to be clear in each case, or
            // the button would not be showing a fallback colour.
            EXPECT_EQ(nCheck(s, 1796), (UINT)BST_UNCHECKED) << c.pszName;
            auto* pButton = dynamic_cast<CColorBtn*>(s.GetDialog()->GetDescendantWindow(1481));
            ASSERT_NE(pButton, nullptr);
            EXPECT_EQ(pButton->m_clrColor, c.crShown) << c.pszName;
            s.Cancel();
        });
        m_doc->pGetTrussAr()->RemoveAll();
    }
    pFormats->vSetTypeFlag(0, 0, false);
}

// Needs no document or dialog, hence a plain TEST without the fixture.
TEST(PageObservers, MarkChangeObserversListedOnceAndCleared)
{
    CRMarkChangeObserver a, b;
    CPtrList list(10);
    vAddObserver(list, &a);
    vAddObserver(list, &a);
    vAddObserver(list, nullptr);
    vAddObserver(list, &b);
    // Four calls leave two entries: adding the same observer again and adding a null pointer both
    // change nothing.
    EXPECT_EQ(list.GetCount(), 2);
    vNotifyPageObservers(&list, nPageEventAttic, 1);
    // An event of another kind passes the mark observers by. The mark event then reaches both of
    // them, not just the first in the list.
    EXPECT_TRUE(a.bMarkUnchanged());
    vNotifyPageObservers(&list, nPageEventMarkChanged, 0);
    EXPECT_FALSE(a.bMarkUnchanged());
    EXPECT_FALSE(b.bMarkUnchanged());
}

TEST_F(TrussSheetTest, ListedMembersShareTheirQuantityOutOverProductionSets)
{
    m_doc->pGetCommon()->vSetInt(254, 1);
    m_doc->pGetCommon()->vSetInt(255, 3);
    // The cast is valid because pBasic creates a CRBasicTruss. Quantity 10 with 3 in set 2 and 2
    // in set 3 leaves 10 - 3 - 2 = 5, which the grid shows for set 1 although no quantity was
    // stored for it.
    auto* t = static_cast<CRBasicTruss*>(pBasic("L1"));
    t->m_nQuantity = 10;
    t->vSetSetQuantity(2, 3);
    t->vSetSetQuantity(3, 2);
    CRTrussSheet sheet;
    sheet.m_aTrusses.Add(t);
    nRun(sheet, [&](CKvDialogScript& s) {
        HWND hGrid = s.GetDialog()->GetDescendantWindow(1915)->m_hWnd;
        EXPECT_TRUE(s.IsVisible(1915));
        EXPECT_FALSE(s.IsVisible(1913));
        // Reads the quantity column, column 2, of one grid row. Rows 1 to 3 are production sets 1
        // to 3.
        auto cell = [&](int nRow) {
            char sz[32] = {};
            SpreadGetData(hGrid, 2, nRow, sz);
            return std::string(sz);
        };
        EXPECT_EQ(cell(1), "5");  // what sets 2 and 3 leave
        EXPECT_EQ(cell(2), "3");
        EXPECT_EQ(cell(3), "2");
        // A smaller produced quantity takes from set 2 first.
        s.SetText(1609, "4");
        // The grid is worked out anew when the field is left, not while typing. Sets 2 and 3 hold
        // 5 but only 4 are produced, so set 2 gives up one and becomes 2, set 3 keeps 2, and
        // nothing is left for set 1.
        vLoseFocus(s, 1609);
        EXPECT_EQ(cell(1), "0");
        EXPECT_EQ(cell(2), "2");
        EXPECT_EQ(cell(3), "2");
        // Typing into the grid makes the sum the produced quantity.
        SpreadUserEnterText(hGrid, 2, 1, "6");
        // 6 + 2 + 2 = 10, taken from the grid back into the quantity field. The link between the
        // two works in both directions.
        EXPECT_EQ(s.GetText(1609), "10");
        s.Ok();
    });
    // The total is back at its starting value, so this check alone would pass without any write.
    // The three set quantities below show that the grid's numbers were stored.
    EXPECT_EQ(t->m_nQuantity, 10);
    EXPECT_EQ(t->nGetSetQuantity(1), 6);
    EXPECT_EQ(t->nGetSetQuantity(2), 2);
    EXPECT_EQ(t->nGetSetQuantity(3), 2);
}

TEST_F(TrussSheetTest, TitleBoxTextsReachTheEditedAndSameMarkMembersOnlyWhenChanged)
{
    CRTruss* a = pPlaced("T1");
    CRTruss* b = pPlaced("T2");
    // Neither of the next two is on the first sheet. This one shares the mark T2 and should
    // receive what the user changes; the plank has a mark of its own and should receive nothing.
    CRTruss* sameMark = pPlaced("T2");
    CRTruss* plank = pPlaced("P1", 3, 0);
    // Text fields 15, 16 and 17 appear in controls 1000, 1001 and 1002. Field 15 differs and opens
    // empty, field 16 agrees and is shown, and field 17 is the one typed into.
    a->vSetTextField(15, "North");
    b->vSetTextField(15, "South");
    a->vSetTextField(16, "Common");
    b->vSetTextField(16, "Common");
    plank->vSetTextField(16, "Plank");
    a->m_strSetting22 = b->m_strSetting22 = "2026-12-01";
    a->m_nSetting11 = 1;
    b->m_nSetting11 = 0;
    CRTrussSheet sheet;
    sheet.m_aTrusses.Add(a);
    sheet.m_aTrusses.Add(b);
    nRun(sheet, [&](CKvDialogScript& s) {
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nTextBoxTab));
        EXPECT_EQ(s.GetText(1000), "");
        EXPECT_EQ(s.GetText(1001), "Common");
        EXPECT_EQ(s.GetText(2042), "2026-12-01");
        EXPECT_EQ(nCheck(s, 1151), (UINT)BST_INDETERMINATE);
        // Indeterminate leaves the text fields as they are.
        EXPECT_TRUE(s.IsEnabled(1000));
        s.SetText(1002, "Hall 3");
        s.SetText(2042, "2027-01-15");
        s.Ok();
    });
    for (CRTruss* t : {a, b, sameMark})
    {
        EXPECT_EQ(t->GetTextField(17), "Hall 3");
        EXPECT_EQ(t->m_strSetting22, "2027-01-15");
    }
    // Unchanged fields, empty or not, write nothing.
    EXPECT_EQ(a->GetTextField(15), "North");
    EXPECT_EQ(b->GetTextField(15), "South");
    // The page showed "Common" in this field, but the user did not touch it. It must therefore not
    // spread to the T2 member that was never on the sheet.
    EXPECT_EQ(sameMark->GetTextField(16), "");
    EXPECT_EQ(a->m_nSetting11, 1);
    EXPECT_EQ(b->m_nSetting11, 0);
    EXPECT_EQ(plank->GetTextField(17), "");

    // A plank does not speak for the others.
    CRTrussSheet mixed;
    mixed.m_aTrusses.Add(plank);
    mixed.m_aTrusses.Add(a);
    nRun(mixed, [&](CKvDialogScript& s) {
        s.SelectTab(AFX_IDC_TAB_CONTROL, nTextBoxTab);
        // "Plank" and "Common" differ, so the field is blank. The box below shows a's own setting,
        // which is still 1 because the first sheet left it alone.
        EXPECT_EQ(s.GetText(1001), "");
        EXPECT_EQ(nCheck(s, 1151), (UINT)BST_CHECKED);
        s.Cancel();
    });
}

TEST_F(TrussSheetTest, TheTransferSwitchEnablesTheTextFields)
{
    CRTruss* t = pPlaced("T1");
    t->m_nSetting11 = 0;
    CRTrussSheet sheet;
    sheet.m_aTrusses.Add(t);
    nRun(sheet, [&](CKvDialogScript& s) {
        // With the switch off the fields open disabled. Clicking it enables them at once, while
        // the member gets the new setting on OK.
        s.SelectTab(AFX_IDC_TAB_CONTROL, nTextBoxTab);
        EXPECT_EQ(nCheck(s, 1151), (UINT)BST_UNCHECKED);
        EXPECT_FALSE(s.IsEnabled(1000));
        EXPECT_FALSE(s.IsEnabled(1149));
        s.Click(1151);
        EXPECT_TRUE(s.IsEnabled(1000));
        s.Ok();
    });
    EXPECT_EQ(t->m_nSetting11, 1);
}

TEST_F(TrussSheetTest, InfillSectionModeShowsOnlyTheSectionPage)
{
    // Both sections live on the stack. One is handed to the sheet directly, the other reaches it
    // through the member. Spacings of 600 and 600.3 count as equal and show as 600; 400 and 450 do
    // not and leave the field empty.
    CRInfillSection given, second;
    given.m_dSpacing = 600.0;
    second.m_dSpacing = 600.3;
    given.m_dAtticJoistSpacing = 400.0;
    second.m_dAtticJoistSpacing = 450.0;
    CRTruss* t = pPlaced("T1");
    t->m_arInfillSections.Add(&second);
    CRTrussSheet sheet;
    sheet.vSetInfillSection(&given);
    sheet.m_aTrusses.Add(t);
    CKvTestDriver::AnswerDialog(457, [&](CKvDialogScript& s) {
        // No General page and no tabs to pass through: the section page is the whole sheet.
        EXPECT_EQ(sheet.GetPageCount(), 1);
        EXPECT_EQ(s.GetText(1466), "600");
        EXPECT_EQ(s.GetText(1465), "");
        EXPECT_EQ(s.GetItemText(1462, 1), "Perpendicular");
        EXPECT_EQ(s.GetItemText(1463, 1), "Top of b/c");
        // Entry 1, "Perpendicular", is also the value stored as the joist direction, as the checks
        // after OK show.
        s.Select(1462, 1);
        s.SetText(1465, "500");
        s.Ok();
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    for (CRInfillSection* p : {&given, &second})
    {
        EXPECT_EQ(p->nGetCeilingJoistDir(), 1);
        EXPECT_EQ(p->dGetAtticJoistSpacing(), 500.0);
    }
    // Spacings that agreed within the tolerance take the shown value.
    EXPECT_EQ(second.dGetSpacing(), 600.0);
    // New sections start from the first one's values.
    EXPECT_EQ(m_doc->pGetInfillSectionDefaults()->nGetCeilingJoistDir(), 1);
    EXPECT_EQ(m_doc->pGetInfillSectionDefaults()->dGetAtticJoistSpacing(), 500.0);

    // Run again: still one page.
    CKvTestDriver::AnswerDialog(457, [&](CKvDialogScript& s) {
        // Running the same sheet object a second time must not add the page again.
        EXPECT_EQ(sheet.GetPageCount(), 1);
        s.Cancel();
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // The member outlives this function, since m_trusses is cleared only at teardown. It must let
    // go of the section before that goes out of scope.
    t->m_arInfillSections.RemoveAll();
}

TEST_F(TrussSheetTest, AutofitSymmetryNeedsEqualStubValues)
{
    CRTruss* a = pPlaced("T1");
    CRTruss* b = pPlaced("T2");
    for (CRTruss* t : {a, b})
        t->m_nHeel[0] = t->m_nHeel[1] = 5;  // small stub
    // Left 20 and right 30 on both members: each field has a common value, but the two ends
    // differ, so the heel symmetry box has to open clear although the heel types are equal.
    a->m_dSetting137[0] = 20.0;
    a->m_dSetting137[1] = 30.0;
    b->m_dSetting137[0] = 20.0;
    b->m_dSetting137[1] = 30.0;
    CRTrussSheet sheet;
    sheet.m_aTrusses.Add(a);
    sheet.m_aTrusses.Add(b);
    nRun(sheet, [&](CKvDialogScript& s) {
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nAutofitTab));
        EXPECT_EQ(s.GetSelection(1022), 5);
        EXPECT_EQ(nCheck(s, 1096), (UINT)BST_UNCHECKED);
        EXPECT_TRUE(s.IsVisible(2098));
        EXPECT_FALSE(s.IsVisible(2099));
        // Equal overhang types start symmetric. Plumb double frees the left
        // dimension; the right follows it.
        EXPECT_EQ(nCheck(s, 1460), (UINT)BST_CHECKED);
        EXPECT_FALSE(s.IsEnabled(1812));
        // Choosing overhang type 4 opens the left dimension for typing. With the overhang symmetry
        // box ticked, the right end copies type and value and its own field stays locked.
        s.Select(1457, 4);
        EXPECT_TRUE(s.IsEnabled(1812));
        s.SetText(1812, "150");
        EXPECT_EQ(s.GetSelection(1459), 4);
        EXPECT_EQ(s.GetText(1811), "150");
        EXPECT_FALSE(s.IsEnabled(1811));
        // This choice is for the left end alone. It has no part in the symmetry, so after OK the
        // left is 1 and the right still 0.
        s.Select(1844, 1);
        s.Ok();
    });
    for (CRTruss* t : {a, b})
    {
        EXPECT_EQ(t->m_nFitType[0], 4);
        EXPECT_EQ(t->m_nFitType[1], 4);
        EXPECT_EQ(t->m_dFitValue[1], 150.0);
        EXPECT_EQ(t->m_nRaiseSup[0], 1);
        EXPECT_EQ(t->m_nRaiseSup[1], 0);
        // The right stub keeps its 30: the overhang symmetry does not touch the heel values.
        EXPECT_EQ(t->m_dSetting137[1], 30.0);
    }
}

TEST_F(TrussSheetTest, TheGlobalBoxOfAutofitDecidesWhetherTheCeilingLevelStandsOnTheWalls)
{
    // A 2400 high wall across the member at 500.
    auto* pType = new CRWallType;
    pType->m_strName = "Single";
    CArray<double, double> aLayers;
    aLayers.Add(20.0);
    aLayers.Add(100.0);
    pType->vSetGeometry(300.0, aLayers, CRWallType::KIND_OUTER);
    m_doc->pGetWallTypeAr()->Add(pType);
    m_doc->vSetCurrentWallType(pType);
    auto* pWall = new CRWall;
    pWall->vSetDefaults();
    pWall->pWallType = pType;
    // The wall crosses the member at right angles at x = 500, halfway along its length, so the
    // member finds a wall to stand on. Both wall ends get the same heights, 0 below and 2400
    // above.
    pWall->PntStart = CGPoint(500, -1000);
    pWall->PntEnd = CGPoint(500, 1000);
    for (short n = 0; n < 2; ++n)
    {
        pWall->vSetZ(n, CRWall::LEVEL_LOWER, 0.0);
        pWall->vSetZ(n, CRWall::LEVEL_UPPER, 2400.0);
    }
    pWall->vAdd(m_doc.get());
    struct Case
    {
        const char* pszName;
        BYTE bBefore;
        UINT nBox;
        double dExpected;
    } cases[] = {
        {"Global ticked: the level alone", 0, BST_CHECKED, 300.0},
        {"Global cleared: the level over the wall top", 1, BST_UNCHECKED, 2700.0},
    };
    for (const Case& c : cases)
    {
        CRTruss* t = pPlaced("T1");
        t->m_bSupportLevelRelative = c.bBefore;
        CRTrussSheet sheet;
        sheet.m_aTrusses.Add(t);
        nRun(sheet, [&](CKvDialogScript& s) {
            ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nAutofitTab));
            s.SetText(1456, "300");
            s.Click(1492);
            EXPECT_EQ(s.GetCheck(1492), c.nBox) << c.pszName;
            s.Ok();
        });
        // The stored number is the typed 300 either way. The box changes only how dGetCeilingLevel
        // reads it.
        EXPECT_DOUBLE_EQ(t->m_dSupportLevel, 300.0) << c.pszName;
        EXPECT_DOUBLE_EQ(dGetCeilingLevel(m_doc.get(), t), c.dExpected) << c.pszName;
        m_doc->pGetTrussAr()->RemoveAll();
    }
    // The wall is taken out of the document before it is deleted, because the test created it.
    m_doc->pGetWallAr()->RemoveAll();
    delete pWall;
}

TEST_F(TrussSheetTest, AutofitLeavesHeelAndSupportOfLooseTimberAlone)
{
    CRTruss* a = pPlaced("R1", 5, 0);
    CRTruss* b = pPlaced("R2", 5, 0);
    // A value other than 0 makes a wrong write visible. The selection opens as -1 although both
    // members hold 2, and OK must not store that in place of the 2.
    a->m_nStubSup[0] = b->m_nStubSup[0] = 2;
    CRTrussSheet sheet;
    sheet.m_aTrusses.Add(a);
    sheet.m_aTrusses.Add(b);
    nRun(sheet, [&](CKvDialogScript& s) {
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nAutofitTab));
        // These controls do not apply to family 5 and are all disabled, while the page itself is
        // still there.
        for (int nID : {1096, 1022, 1094, 1486, 1484, 1485})
            EXPECT_FALSE(s.IsEnabled(nID)) << nID;
        EXPECT_EQ(s.GetSelection(1484), -1);
        s.Ok();
    });
    EXPECT_EQ(a->m_nStubSup[0], 2);
    EXPECT_EQ(a->m_nHeel[0], 0);
}

TEST_F(TrussSheetTest, RaisedTieWallsAreReportedUnderTheBritishEurocode)
{
    struct Case
    {
        const char* pszName;
        short nCode;
        bool bInfo;
    };
    const Case cases[] = {{"ECGB", 102, true}, {"SA", 15, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc->eDesignCode = c.nCode;
        CRTruss* a = pPlaced("T1");
        CRTruss* b = pPlaced("T2");
        a->m_dSupportLevel = b->m_dSupportLevel = 2400.0;
        // Only the first truss has support heights and two different wall types, and the report
        // expected below describes that truss: left and right height, then left and right wall
        // type, 0 being timber frame and 1 masonry.
        a->m_dSupportHeight[0] = a->m_dSupportHeight[1] = 2400.0;
        a->m_nSupportType[0] = 0;
        a->m_nSupportType[1] = 1;
        CRTrussSheet sheet;
        sheet.m_aTrusses.Add(a);
        sheet.m_aTrusses.Add(b);
        CString strShown;
        int nInfos = 0;
        // The answer is registered only when the report should come. Its text has to be copied
        // inside the script, because the dialog is gone when the sheet returns.
        if (c.bInfo)
            CKvTestDriver::AnswerDialog(344, [&](CKvDialogScript& s) {
                ++nInfos;
                strShown = s.GetText(1300);
                s.Ok();
            });
        nRun(sheet, [&](CKvDialogScript& s) {
            ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nAutofitTab));
            // Each truss's two ends must agree: a's wall types do not.
            EXPECT_EQ(s.GetSelection(2353), -1);
            s.Ok();
        });
        // The count shows one report for the whole sheet, not one for each truss, and none at all
        // under code 15.
        EXPECT_EQ(nInfos, c.bInfo ? 1 : 0);
        if (c.bInfo)
            EXPECT_EQ(strShown, "Raised Tie/Scissor support heights are 2400/2400 mm above floor.\nWall type is Timber frame/Masonry.");
    }
}

// Each heel-joint and overhang entry shows its own picture beside its
// combo, the right end's seen from the other side; the right side follows
// the left, picture and all, while the ends are symmetrical.
TEST_F(TrussSheetTest, AutofitCombosShowTheirEntrysPictureAndTheRightEndMirrored)
{
    m_doc->eDesignCode = 102; // ECGB: the raised-tie wall shows
    CRTruss* t = pPlaced("T1");
    t->m_nHeel[0] = t->m_nHeel[1] = 3;
    t->m_nFitType[0] = t->m_nFitType[1] = 1;
    CRTrussSheet sheet;
    sheet.m_aTrusses.Add(t);
    nRun(sheet, [&](CKvDialogScript& s) {
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nAutofitTab));
        // Gives null when the control is missing or is not a picture. The loop that follows checks
        // each id before the other lambda and the later lines use the result.
        auto picture = [&](int nID) { return dynamic_cast<CGPicture*>(s.GetDialog()->GetDescendantWindow(nID)); };
        for (int nID : {1205, 1206, 1207, 1209, 1211, 1461, 2354})
            ASSERT_NE(picture(nID), nullptr) << nID;
        auto expectShown = [&](int nID, int nBitmap, const char* pszWhen) {
            EXPECT_EQ(picture(nID)->m_nBitmapId, nBitmap) << nID << " " << pszWhen;
            EXPECT_TRUE(s.IsVisible(nID)) << nID << " " << pszWhen;
        };
        expectShown(1205, 439, "opened");
        expectShown(1206, 439, "opened");
        expectShown(1207, 912, "opened");
        expectShown(1209, 912, "opened");
        expectShown(1211, 466, "opened");
        expectShown(1461, 465, "opened");
        expectShown(2354, 2355, "opened");
        // The bitmap is the same at both ends. The mirror flag is what makes the right heel and
        // the right overhang look the other way.
        EXPECT_FALSE(picture(1205)->m_bMirror);
        EXPECT_TRUE(picture(1206)->m_bMirror);
        EXPECT_FALSE(picture(1207)->m_bMirror);
        EXPECT_TRUE(picture(1209)->m_bMirror);

        ASSERT_EQ(s.GetCheck(1096), (UINT)BST_CHECKED);
        // Heel entry 3 showed picture 439 and entry 5 shows 441. For overhangs, entries 1, 2 and 4
        // go with 912, 913 and 915.
        ASSERT_TRUE(s.Select(1022, 5));
        expectShown(1205, 441, "left heel chosen");
        expectShown(1206, 441, "left heel chosen, ends symmetrical");
        ASSERT_EQ(s.GetCheck(1460), (UINT)BST_CHECKED);
        ASSERT_TRUE(s.Select(1457, 4));
        expectShown(1207, 915, "left overhang chosen");
        expectShown(1209, 915, "left overhang chosen, ends symmetrical");
        // Turns the overhang symmetry off, after which a choice on the right must leave the left
        // picture as it was.
        s.Click(1460);
        ASSERT_TRUE(s.Select(1459, 2));
        expectShown(1209, 913, "right overhang chosen alone");
        expectShown(1207, 915, "right overhang chosen alone");

        // What the user sees: the right heel is the left one flipped.
        SIZE szLeft {}, szRight {};
        const std::vector<COLORREF> aLeft = CKvTestDriver::ScreenPicture(picture(1205)->m_hWnd, szLeft);
        const std::vector<COLORREF> aRight = CKvTestDriver::ScreenPicture(picture(1206)->m_hWnd, szRight);
        // Equal and non-empty sizes have to be certain before the loop, which uses one width for
        // both pixel arrays.
        ASSERT_EQ(szLeft.cx, szRight.cx);
        ASSERT_EQ(szLeft.cy, szRight.cy);
        ASSERT_GT(szLeft.cx, 0);
        int nDiffer = 0, nAsymmetric = 0;
        for (int y = 0; y < szLeft.cy; ++y)
            for (int x = 0; x < szLeft.cx; ++x)
            {
                // Pixels lie row by row. For each one, j is its mirror image in the same row: in a
                // picture 10 wide, x = 0 is paired with x = 9.
                const size_t i = size_t(y * szLeft.cx + x), j = size_t(y * szLeft.cx + (szLeft.cx - 1 - x));
                nDiffer += aLeft[i] != aRight[j];
                nAsymmetric += aLeft[i] != aLeft[j];
            }
        EXPECT_EQ(nDiffer, 0);
        // Guards the check before it. If the left picture were symmetrical, an unflipped copy on
        // the right would also give no differences and the mirroring would go untested.
        EXPECT_GT(nAsymmetric, 0) << "a heel seen from one side";
        s.Cancel();
    });
}

TEST_F(TrussSheetTest, TheRaisedTieWallHeightShowsOnlyWhenBothEndsAgree)
{
    m_doc->eDesignCode = 102;  // ECGB
    struct Case
    {
        const char* pszName;
        double dLeft, dRight;
        const char* pszShown;
    };
    // Here the two values compared are the ends of one truss, not two members. 2400 and 2400 show
    // as "2400"; 2400 and 2600 leave the field blank.
    const Case cases[] = {{"equal ends", 2400.0, 2400.0, "2400"}, {"ends apart", 2400.0, 2600.0, ""}};
    for (const Case& c : cases)
    {
        CRTruss* t = pPlaced("T1");
        t->m_dSupportHeight[0] = c.dLeft;
        t->m_dSupportHeight[1] = c.dRight;
        CRTrussSheet sheet;
        sheet.m_aTrusses.Add(t);
        nRun(sheet, [&](CKvDialogScript& s) {
            ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nAutofitTab));
            EXPECT_EQ(s.GetText(2352), c.pszShown) << c.pszName;
            s.Ok();
        });
        // Nothing shown, nothing written: each end keeps its own height.
        EXPECT_EQ(t->m_dSupportHeight[0], c.dLeft) << c.pszName;
        EXPECT_EQ(t->m_dSupportHeight[1], c.dRight) << c.pszName;
        m_doc->pGetTrussAr()->RemoveAll();
    }
}

TEST_F(TrussSheetTest, TickingAtticForOneMemberUnderAnAtticCeilingTakesTheProjectsAtticLevel)
{
    auto* pPlane = new CRRoofPlane;
    m_doc->pGetRoofPlaneAr()->Add(pPlane);
    pAddTestSurface(*m_doc, pPlane,
                    {CGPoint(-2000, -2000, 2600), CGPoint(3000, -2000, 2600), CGPoint(3000, 2000, 2600),
                     CGPoint(-2000, 2000, 2600)},
                    0.0, CRRoofSurface::KIND_CEILING);
    // The project's attic level, 2450, is set apart from the ceiling's own height of 2600. The
    // result then shows which of them the page takes.
    m_doc->vSetCommonReal(60, 2450.0);
    struct Case
    {
        const char* pszName;
        bool bSingle;
        double y;
        short nDormerBefore;
        const char* pszLevel;
        UINT nGlobal;
    };
    // The ceiling reaches from -2000 to 2000 in y, so a member at y = 0 lies under it and one at y
    // = 5000 does not. The last row starts with the box ticked, so the click clears it. Each row
    // but the first misses one condition and has to keep level 300 and a ticked Global box.
    const Case cases[] = {
        {"one member under the attic", true, 0.0, 0, "2450", BST_UNCHECKED},
        {"several members", false, 0.0, 0, "300", BST_CHECKED},
        {"one member beside the attic", true, 5000.0, 0, "300", BST_CHECKED},
        {"the box unticked", true, 0.0, 1, "300", BST_CHECKED},
    };
    for (const Case& c : cases)
    {
        CRTrussSheet sheet;
        sheet.m_bSingle = c.bSingle ? 1 : 0;
        for (int i = 0; i < (c.bSingle ? 1 : 2); ++i)
        {
            CRTruss* t = pPlaced(i == 0 ? "T1" : "T2");
            t->m_Pnt[0] = CGPoint(0.0, c.y);
            t->m_Pnt[1] = CGPoint(1000.0, c.y);
            t->m_dSupportLevel = 300.0;
            t->m_bSupportLevelRelative = 1;
            t->m_nDormer = c.nDormerBefore;
            sheet.m_aTrusses.Add(t);
        }
        nRun(sheet, [&](CKvDialogScript& s) {
            ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nAutofitTab));
            // The Global box must start ticked, or its being cleared in the first case would prove
            // nothing.
            ASSERT_EQ(s.GetCheck(1492), (UINT)BST_CHECKED) << c.pszName;
            s.Click(1526);
            // Both controls change as soon as the attic box is clicked, so the sheet can be
            // cancelled without losing the result.
            EXPECT_EQ(s.GetText(1456), c.pszLevel) << c.pszName;
            EXPECT_EQ(s.GetCheck(1492), c.nGlobal) << c.pszName;
            s.Cancel();
        });
        m_doc->pGetTrussAr()->RemoveAll();
    }
    delete pPlane;
    m_doc->pGetRoofPlaneAr()->RemoveAll();
}

namespace
{
using namespace kvprofilefiles;

// Two universal columns and two universal beams in the design program's
// data files for the British code.
class SteelProfileSheetTest : public TrussSheetTest
{
protected:
    // The base set-up has to come first: it provides the document whose design code is set at the
    // end. The files form a chain. The viewer's settings name STELMARK.INI, its ZOL2 entry names
    // the folder zolsys, and the profile data lies there.
    void SetUp() override
    {
        TrussSheetTest::SetUp();
        WriteHostFile(DrivePath("c/settings/KapViewer.ini"),
                      "[STELMARK]\r\nINI=C:\\zol\\STELMARK.INI\r\n[Directories]\r\nSystem=C:\\sys\\\r\n");
        WriteHostFile(DrivePath("c/zol/STELMARK.INI"), "[ENV]\r\nZOL2=c:\\zolsys\r\n");
        // Each entry gives the type, the number within that type, the name and two sizes. The
        // sizes carry fractions and need not agree with the name: "254 x 146 x 31" measures 251.4
        // by 146.1.
        WriteHostFile(DrivePath("c/zolsys/Prmtrl01.DAT"), strMaterial({{0, 4, 1, "152 x 152 x 23", 152.4f, 152.2f},
                                                                       {0, 5, 1, "203 x 133 x 25", 203.2f, 133.2f},
                                                                       {0, 5, 3, "254 x 146 x 31", 251.4f, 146.1f},
                                                                       {0, 4, 2, "203 x 203 x 46", 203.2f, 203.6f}}));
        WriteHostFile(DrivePath("c/zolsys/Prmtrl02.DAT"), strMaterial({}, 0));
        WriteHostFile(DrivePath("c/zolsys/PrType.dat"), "Types\r\nNo Name\r\n5 Universal Beam\r\n4 Universal Column\r\n");
        // Picks profiles by type and number: "4 2" is 203 x 203 x 46 and "4 1" is 152 x 152 x 23.
        // The order counts, since the page lists the columns in the order given here.
        WriteHostFile(DrivePath("c/zolsys/ProfUK01.DAT"),
                      "Profiles\r\nv\r\nmarker name group id\r\n0 UB 5 1\r\n0 UB 5 3\r\n0 UC 4 2\r\n0 UC 4 1\r\n");
        m_doc->eDesignCode = 3;
    }
    // Steel beams are family 2, variant 1. The depth goes into dimension 2 and the width into the
    // member itself; the page needs both to recognise a profile.
    CRTruss* pSteelBeam(int nDepth, double dWidth)
    {
        CRTruss* p = pPlaced("B1", 2, 1);
        p->m_Dimensions.vSetDim(2, nDepth);
        p->m_dWidth = dWidth;
        return p;
    }
};
}

TEST_F(SteelProfileSheetTest, SteelBeamsPickAProfileInsteadOfWidthAndPlies)
{
    struct Case
    {
        const char* pszName;
        int nDepth;
        double dWidth;
        int nDimType;            // selection of "Dim type:"
        const char* pszProfile;  // the "Dim:" item shown; empty without one
    };
    // Profiles are found by size and not by name: 251 by 146 finds the one called 254x146x31.
    // Fractions in the file do not stand in the way, as 203 by 203 finds 203.2 by 203.6. A size in
    // neither list falls back to the first type with no profile selected.
    const Case aCases[] = {
        {"a column profile", 203, 203.0, 1, "203x203x46"},
        {"a beam profile", 251, 146.0, 0, "254x146x31"},
        {"in neither list", 100, 100.0, 0, ""},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRTruss* pBeam = pSteelBeam(c.nDepth, c.dWidth);
        CRTrussSheet sheet;
        sheet.m_aTrusses.Add(pBeam);
        *sheet.m_pnStartPage = 0;
        EXPECT_EQ(nRun(sheet, [&](CKvDialogScript& s) {
            // The width and plies fields are among the controls that give way to the profile
            // lists.
            for (int nID : {1790, 1123, 1204, 1127})
                EXPECT_FALSE(s.IsVisible(nID)) << nID;
            for (int nID : {1193, 1919, 1286, 1111})
                EXPECT_TRUE(s.IsVisible(nID)) << nID;
            ASSERT_EQ(s.GetCount(1111), 2);
            EXPECT_EQ(s.GetItemText(1111, 0), "Universal beam");
            EXPECT_EQ(s.GetItemText(1111, 1), "Universal column");
            EXPECT_EQ(s.GetSelection(1111), c.nDimType);
            const int nShown = s.GetSelection(1919);
            // Without a selection there is no item text to ask for, so an empty string stands in
            // and matches the last row of the table.
            EXPECT_EQ(nShown < 0 ? CString() : s.GetItemText(1919, nShown), c.pszProfile);
            s.Cancel();
        }), IDCANCEL);
    }

    // Another family refills the list; the profile chosen sizes the beam.
    CRTruss* pBeam = pSteelBeam(251, 146.0);
    CRTrussSheet sheet;
    sheet.m_aTrusses.Add(pBeam);
    *sheet.m_pnStartPage = 0;
    EXPECT_EQ(nRun(sheet, [&](CKvDialogScript& s) {
        ASSERT_TRUE(s.Select(1111, 1));
        ASSERT_EQ(s.GetCount(1919), 2);
        EXPECT_EQ(s.GetItemText(1919, 0), "203x203x46");
        // Changing the type also selects the first profile of the new list, so the old beam
        // profile cannot stay selected.
        EXPECT_EQ(s.GetSelection(1919), 0);
        ASSERT_TRUE(s.Select(1919, "152x152x23"));
        s.Ok();
    }), IDOK);
    // 152.4 by 152.2 in the data file reaches the member as whole numbers, 152 and 152.0.
    EXPECT_EQ(pBeam->m_Dimensions.nGetDim(2), 152);
    EXPECT_EQ(pBeam->m_dWidth, 152.0);

    // Without the design program's lists the width stays editable.
    std::filesystem::remove(DrivePath("c/zolsys/ProfUK01.DAT"));
    // Sheets in this same test have already shown the profiles, so the lists must be read again
    // for this one for the removed file to matter.
    CRTrussSheet bare;
    bare.m_aTrusses.Add(pSteelBeam(100, 100.0));
    *bare.m_pnStartPage = 0;
    EXPECT_EQ(nRun(bare, [&](CKvDialogScript& s) {
        EXPECT_TRUE(s.IsVisible(1123));
        EXPECT_FALSE(s.IsVisible(1919));
        s.Cancel();
    }), IDCANCEL);
}

TEST_F(TrussSheetTest, TimberMembersKeepWidthAndPliesAndTheDisplayLevelReachesEveryMember)
{
    CRTruss* a = pPlaced("T1");
    CRTruss* b = pPlaced("T2");
    // Masks 1 and 3 differ, so there is no common display level to show.
    a->vSetViewMask(1);
    b->vSetViewMask(3);
    CRTrussSheet sheet;
    sheet.m_aTrusses.Add(a);
    sheet.m_aTrusses.Add(b);
    *sheet.m_pnStartPage = 0;
    EXPECT_EQ(nRun(sheet, [&](CKvDialogScript& s) {
        for (int nID : {1123, 1127})
            EXPECT_TRUE(s.IsVisible(nID)) << nID;
        for (int nID : {1919, 1111})
            EXPECT_FALSE(s.IsVisible(nID)) << nID;
        // Levels that differ open as unset: without following, every level
        // starts ticked.
        CKvTestDriver::AnswerDialog(2200, [](CKvDialogScript& d) {
            for (int nID : {2201, 2202, 2203})
                EXPECT_EQ(d.GetCheck(nID), (UINT)BST_CHECKED) << nID;
            EXPECT_FALSE(d.IsVisible(2204));
            d.Click(2201);
            d.Ok();
        });
        // The display level dialog opens from this button and holds the script up until it is
        // closed, so its answer is registered first. On this page 1096 is a button, not the
        // symmetry box of Autofit.
        s.Click(1096);
        s.Ok();
    }), IDOK);
    // All three levels ticked make 7. Clearing the first takes away 1 and leaves 6, which replaces
    // both old masks.
    EXPECT_EQ(a->nGetViewMask(), 6);
    EXPECT_EQ(b->nGetViewMask(), 6);
}

TEST_F(TrussSheetTest, FloorTrussesShowTheirHeightAndTakeATypedOne)
{
    struct Case
    {
        const char* pszName;
        int nFamily;
        bool bShown;
    };
    // Family 10 has the height field, family 0 does not. The second row also shows that a hidden
    // field writes nothing, as its height stays 300.
    const Case aCases[] = {{"floor trusses", 10, true}, {"roof trusses", 0, false}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CRTruss* a = pPlaced("F1", c.nFamily);
        CRTruss* b = pPlaced("F2", c.nFamily);
        a->m_dPanelHeight = b->m_dPanelHeight = 300.0;
        CRTrussSheet sheet;
        sheet.m_aTrusses.Add(a);
        sheet.m_aTrusses.Add(b);
        nRun(sheet, [&](CKvDialogScript& s) {
            EXPECT_EQ(s.IsVisible(1608), c.bShown);
            if (c.bShown) {
                EXPECT_EQ(s.GetText(1608), "300");
                s.SetText(1608, "350");
            }
            s.Ok();
        });
        EXPECT_DOUBLE_EQ(b->m_dPanelHeight, c.bShown ? 350.0 : 300.0);
        // The document lets go of the members before they are destroyed; the other way round it
        // would hold pointers to freed objects.
        m_doc->pGetTrussAr()->RemoveAll();
        m_trusses.clear();
    }
}

TEST_F(TrussSheetTest, BracingShowsItsCommonDepthAndTakesATypedOne)
{
    struct Case
    {
        const char* pszName;
        int nOtherDepth;
        const char* pszShown;
    };
    const Case aCases[] = {{"same depth", 95, "95"}, {"depths differ", 120, ""}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CRTruss* a = pPlaced("B1", 4);
        CRTruss* b = pPlaced("B2", 4);
        // Both start from the project's dimensions, and then depth, dimension 0, is set on each.
        // For 95 and 95 the field shows "95"; for 95 and 120 it is blank.
        a->m_Dimensions = b->m_Dimensions = *m_doc->pGetDimensions();
        a->m_Dimensions.vSetDim(0, 95);
        b->m_Dimensions.vSetDim(0, c.nOtherDepth);
        CRTrussSheet sheet;
        sheet.m_aTrusses.Add(a);
        sheet.m_aTrusses.Add(b);
        nRun(sheet, [&](CKvDialogScript& s) {
            EXPECT_TRUE(s.IsVisible(1608));
            EXPECT_EQ(s.GetText(1608), c.pszShown);
            s.SetText(1608, "145");
            s.Ok();
        });
        // The typed 145 reaches both members, also in the round where the field opened blank. It
        // is read back through the member's depth, which for bracing comes from its dimensions.
        EXPECT_DOUBLE_EQ(a->dGetMemberDepth(), 145.0);
        EXPECT_DOUBLE_EQ(b->dGetMemberDepth(), 145.0);
        m_doc->pGetTrussAr()->RemoveAll();
        m_trusses.clear();
    }
}
