// The frame's batch edits: moving trusses and braces between cassettes,
// dissolving decking boundaries, clearing load-area exclusions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/KapDoc.h"
#include "app/RUndoManager.h"
#include "bracing/RBrace.h"
#include "core/RSelAr.h"
#include "floor/RCassette.h"
#include "floor/RDeckingBoundary.h"
#include "floor/RDeckingComponent.h"
#include "loads/RLoadArea.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/tests/ClosedPlane.h"
#include "walls/ROverhangDlg.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"
#include "runtime/tests/DriverTestSupport.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

namespace kv_framegeneratetest {

// The commands are called directly as methods of a frame that is never created as a window. They
// find their project through the forced document, which is the fixture's own m_doc, so a test
// fills m_doc, selects objects, registers the dialog answers, calls the command and then looks at
// m_doc.
class FrameGenerate : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        m_doc.SetPathName("D:\\jobs\\gen\\gen.kqp", FALSE);
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        // The selection holds plain pointers, some to objects that tests own themselves, so it is
        // emptied first, while the document is still the forced one.
        m_doc.pGetSelection()->RemoveAll();
        vSetForcedDoc(nullptr);
        RuntimeDriverTest::TearDown();
    }
    // Makes a truss with nothing but its mark and puts it in the project's list. Tests that need
    // geometry set the points and the width themselves; the truss is not selected here.
    CRTruss* pTruss(const char* pszMark)
    {
        auto* p = new CRTruss;
        p->m_strMark = pszMark;
        m_doc.pGetTrussAr()->Add(p);
        return p;
    }
    // Builds a cassette with an empty outline from the given trusses and braces, which must exist
    // already, and adds it to the project. The tests that use it look at membership, so the
    // outline does not matter to them.
    CRCassette* pCassette(const char* pszMark, std::initializer_list<CObject*> members, std::initializer_list<CObject*> braces)
    {
        CObArray aMembers, aBraces;
        for (CObject* p : members)
            aMembers.Add(p);
        for (CObject* p : braces)
            aBraces.Add(p);
        CGPointArray aOutline;
        auto* p = new CRCassette(aOutline, aMembers, aBraces);
        p->m_csMark = pszMark;
        p->vAdd(&m_doc);
        return p;
    }
    // Declared before the frame, so the document is constructed first and destroyed last, and the
    // frame never outlives it.
    CKapDoc m_doc;
    CMainFrame m_frame;
};

TEST_F(FrameGenerate, AssignToCassetteMovesTheSelectedTrussesAndBracesOrFreesThemWithNone)
{
    CRTruss* pFirst = pTruss("T1");
    CRTruss* pSecond = pTruss("T2");
    auto* pBrace = new CRBrace(1, CGPoint(0, 0), CGPoint(1000, 0));
    m_doc.pGetBraceAr()->Add(pBrace);
    CRCassette* pA = pCassette("A", {pFirst}, {pBrace});
    CRCassette* pB = pCassette("B", {pSecond}, {});
    // The cases build on each other. The truss and the brace start in A, go to B, then to neither,
    // then back to A. A null expectation matches neither cassette in the loop below, so both must
    // report that they do not hold the object.
    struct Case
    {
        const char* pszName;
        const char* pszChoice;
        CRCassette* pFirstIn;
        CRCassette* pBraceIn;
    } cases[] = {{"into B", "B", pB, pB}, {"None frees them", "None", nullptr, nullptr}, {"into A", "A", pA, pA}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.SetModifiedFlag(FALSE);
        // Added again in every case, because the command empties the selection when it has done
        // its work.
        m_doc.pGetSelection()->Add(pFirst);
        m_doc.pGetSelection()->Add(pBrace);
        CKvTestDriver::AnswerDialog(3236, [&](CKvDialogScript& s) {
            // Select reports whether the list has the entry, so a cassette or the None entry
            // missing from the dialog fails here and not first in the membership checks.
            EXPECT_TRUE(s.Select(2322, c.pszChoice));
            s.Ok();
        });
        m_frame.OnAssignToCassette();
        for (CRCassette* p : {pA, pB})
        {
            EXPECT_EQ(p->bHasMember(pFirst), p == c.pFirstIn) << p->m_csMark;
            // Braces are looked up in the cassette's brace array, apart from the trusses, so a
            // command that moved just one of the two kinds would be noticed.
            EXPECT_EQ(iFindInArray(p->m_arBraces, pBrace) >= 0, p == c.pBraceIn) << p->m_csMark;
        }
        EXPECT_TRUE(pB->bHasMember(pSecond)) << "an unselected truss stays";
        EXPECT_TRUE(m_doc.IsModified());
        EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 0);
    }
}

TEST_F(FrameGenerate, CassetteFromSelectionShowsTheNewCassetteAndKeepsItOnlyOnOk)
{
    // The cassette's page opens inside the program's window.
    auto* pHost = new CFrameWnd;
    ASSERT_TRUE(pHost->Create(nullptr, "Host"));
    // The old main window is kept and put back at the end, before the host is destroyed, so the
    // application never points to a destroyed window.
    CWnd* pOldMain = AfxGetApp()->m_pMainWnd;
    AfxGetApp()->m_pMainWnd = pHost;
    struct Case
    {
        const char* pszName;
        bool bOk;
    } cases[] = {{"OK keeps the mark typed", true}, {"Cancel takes the cassette away", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // The first case leaves a cassette and its joists in the project. Each case starts from an
        // empty document, so the count of cassettes below is that of this case alone.
        m_doc.DeleteContents();
        CObArray aJoists;
        // Two parallel joists, 4000 long and 600 apart, are what the cassette is to be made of.
        // They are also kept in aJoists, since the selection is empty after OK.
        for (double y : {0.0, 600.0})
        {
            CRTruss* p = pTruss("J1");
            p->m_Type.m_nFamily = 8;
            p->vSetPnt(0, CGPoint(0, y, 0));
            p->vSetPnt(1, CGPoint(4000, y, 0));
            p->m_dWidth = 45.0;
            m_doc.pGetSelection()->Add(p);
            aJoists.Add(p);
        }
        CString strShown = "(not shown)";
        CKvTestDriver::AnswerDialog(3017, [&](CKvDialogScript& s) {
            strShown = s.GetText(1180);
            s.SetText(1180, "K9");
            // The mark K9 is typed in both cases, so the cancelled one shows that the cassette is
            // taken away again even when its page has been edited.
            c.bOk ? s.Ok() : s.Cancel();
        });
        m_frame.OnCassetteFromSelectionDialog();
        CRObAr* pCassettes = m_doc.pGetCassetteAr();
        ASSERT_EQ(pCassettes->GetSize(), c.bOk ? 1 : 0);
        EXPECT_FALSE(strShown.IsEmpty()) << "the page shows the new cassette's mark";
        if (!c.bOk)
            continue;
        auto* pNew = static_cast<CRCassette*>(pCassettes->GetAt(0));
        EXPECT_EQ(pNew->m_csMark, CString("K9"));
        EXPECT_TRUE(pNew->bHasMember(static_cast<CRTruss*>(aJoists[0])));
        EXPECT_TRUE(pNew->bHasMember(static_cast<CRTruss*>(aJoists[1])));
        EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 0);
    }
    // The contents go while the host window still exists. After that the main window pointer is
    // restored, and the host is destroyed last.
    m_doc.DeleteContents();
    AfxGetApp()->m_pMainWnd = pOldMain;
    pHost->DestroyWindow();
}

TEST_F(FrameGenerate, TheDeveloperCassetteTakesTheSelectedTrussesAndBracesWithoutADialog)
{
    struct Case
    {
        const char* pszName;
        bool bWithTrusses;
        bool bMade;
    } cases[] = {{"trusses and a brace make a cassette", true, true}, {"a brace alone makes none", false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.DeleteContents();
        m_doc.SetModifiedFlag(FALSE);
        CObArray aTrusses;
        for (double y : {0.0, 600.0})
        {
            CRTruss* p = pTruss("T1");
            p->vSetPnt(0, CGPoint(0, y, 0));
            p->vSetPnt(1, CGPoint(4000, y, 0));
            p->m_dWidth = 45.0;
            // Without bWithTrusses the two trusses are still in the project, just not selected.
            // That no cassette is made then shows that the command goes by the selection and not
            // by what the project holds.
            if (c.bWithTrusses)
                m_doc.pGetSelection()->Add(p);
            aTrusses.Add(p);
        }
        auto* pBrace = new CRBrace(1, CGPoint(0, 0), CGPoint(4000, 600));
        m_doc.pGetBraceAr()->Add(pBrace);
        m_doc.pGetSelection()->Add(pBrace);
        // Counted after the set-up, so the difference below is what the command adds: one step
        // when a cassette is made, none when it declines.
        const int nSteps = m_doc.pGetUndoManager()->nGetStepCount();
        // No dialog is answered: one that opened would fail the case.
        m_frame.OnCassetteFromSelection();
        CRObAr* pCassettes = m_doc.pGetCassetteAr();
        ASSERT_EQ(pCassettes->GetSize(), c.bMade ? 1 : 0);
        EXPECT_EQ(m_doc.pGetUndoManager()->nGetStepCount(), nSteps + (c.bMade ? 1 : 0));
        EXPECT_EQ(bool(m_doc.IsModified()), c.bMade);
        if (!c.bMade)
        {
            EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 1) << "the brace stays selected";
            continue;
        }
        auto* pNew = static_cast<CRCassette*>(pCassettes->GetAt(0));
        const CGPointArray aNoOutline;
        const CObArray aNone;
        // A cassette made here from nothing carries the mark the constructor gives. Comparing with
        // it avoids writing that mark into the test, and a command that set one of its own would
        // differ.
        const CRCassette unnamed(aNoOutline, aNone, aNone);
        EXPECT_EQ(pNew->m_csMark, unnamed.m_csMark) << "the developer cassette keeps the mark it is made with";
        EXPECT_TRUE(pNew->bHasMember(static_cast<CRTruss*>(aTrusses[0])));
        EXPECT_TRUE(pNew->bHasMember(static_cast<CRTruss*>(aTrusses[1])));
        EXPECT_GE(iFindInArray(pNew->m_arBraces, pBrace), 0);
        CGPointArray aOutline;
        pNew->vGetOutline(aOutline);
        // Two equal trusses lying side by side, from x 0 to 4000 at y 0 and y 600, are enclosed by
        // a rectangle, hence four points.
        EXPECT_EQ(aOutline.GetSize(), 4) << "the outline goes round the trusses";
        EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 0);
    }
    m_doc.DeleteContents();
}

TEST_F(FrameGenerate, DissolvingABoundaryFreesItsComponentsAndTheCassetteThatCarriedIt)
{
    auto* pBoundary = new CRDeckingBoundary;
    m_doc.pGetDeckingBoundaryAr()->Add(pBoundary);
    auto* pComponent = new CRDeckingComponent;
    // The tie between boundary and component is set in both directions, the owner in the component
    // and the entry in the boundary's array, and the component stands in the project's own list as
    // well. Dissolving has to undo the tie but leave the project's list alone.
    pComponent->vSetOwner(pBoundary);
    pBoundary->m_arComponents.Add(pComponent);
    m_doc.pGetDeckingComponentAr()->Add(pComponent);
    CRCassette* pCarrier = pCassette("C", {}, {});
    pCarrier->vSetDecking(pBoundary);

    m_doc.pGetSelection()->Add(pBoundary);
    // The boundary leaves the project here, so pBoundary is not used again. The checks ask the
    // component and the carrier, whose pointers to it must be null by now.
    m_frame.OnDissolveDeckingBoundaries();
    EXPECT_EQ(m_doc.pGetDeckingBoundaryAr()->GetSize(), 0);
    EXPECT_EQ(pComponent->pGetOwner(), nullptr);
    EXPECT_EQ(m_doc.pGetDeckingComponentAr()->GetSize(), 1) << "the components stay in the project";
    EXPECT_EQ(pCarrier->pGetDecking(), nullptr);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(FrameGenerate, ClearingExclusionsTakesEveryTrussIntoTheSelectedLoadAreasOnly)
{
    CRTruss* pTrussOut = pTruss("T1");
    // Only in the combined list, which the project does not own (in its own
    // list the model update would judge the exclusions against the areas'
    // outlines), so the test keeps them.
    auto pSelectedOwned = std::make_unique<CRLoadArea>();
    auto pOtherOwned = std::make_unique<CRLoadArea>();
    CRLoadArea* pSelected = pSelectedOwned.get();
    CRLoadArea* pOther = pOtherOwned.get();
    m_doc.pGetLoadAreaAr()->Add(pSelected);
    m_doc.pGetLoadAreaAr()->Add(pOther);
    // Both areas exclude the same truss, so the sole difference between them is that one is
    // selected. The other must keep its exclusion.
    pSelected->vExcludeTruss(pTrussOut);
    pOther->vExcludeTruss(pTrussOut);
    m_doc.pGetSelection()->Add(pSelected);
    m_frame.OnClearLoadAreaExclusions();
    EXPECT_FALSE(pSelected->bHasExcludedTrusses());
    EXPECT_TRUE(pOther->bHasExcludedTrusses());
    EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 0);
    // The areas belong to the unique pointers of this test. They are taken out of the document's
    // list before those pointers free them, or the list would be left with dangling entries for
    // the tear-down.
    m_doc.pGetLoadAreaAr()->RemoveAll();
}
// Automatic bracing with its settings left as they were: the braces it takes
// away come back with one Undo, and Cancel in its question about manual
// braces leaves the step of the edit before it in place.
TEST_F(FrameGenerate, AutomaticBracingIsOneUndoStepAndItsCancelKeepsTheStepBeforeIt)
{
    struct Case
    {
        const char* pszName;
        bool bManual;  // a manually drawn brace asks whether it goes too
        int nAnswer;
        int nBracesAfter;
    } cases[] = {{"generated braces only", false, 0, 0}, {"manual brace, Cancel", true, IDCANCEL, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // The steps of the case before are dropped first, so the Undo further down can meet no
        // step but those of this case.
        m_doc.pGetUndoManager()->vClear();
        for (CObArray* pObjects : {static_cast<CObArray*>(m_doc.pGetTrussAr()), static_cast<CObArray*>(m_doc.pGetBraceAr())})
        {
            // The array's RemoveAll drops the pointers without freeing the objects, so they are
            // deleted one by one before the list is emptied.
            for (INT_PTR i = 0; i < pObjects->GetSize(); ++i)
                delete pObjects->GetAt(i);
            pObjects->RemoveAll();
        }
        pTruss("T1")->m_nDesignState = 1;
        auto* pGenerated = new CRBrace(1, CGPoint(0, 0), CGPoint(1000, 0));
        // A brace made by the constructor counts as manually drawn until this call. The second
        // brace below goes without it and so is the one that brings up the question.
        pGenerated->vClearManual();
        m_doc.pGetBraceAr()->Add(pGenerated);
        if (c.bManual)
            m_doc.pGetBraceAr()->Add(new CRBrace(1, CGPoint(0, 500), CGPoint(1000, 500)));
        // An edit before: a second truss, with its own step.
        m_doc.vStoreUndoStep(32773);
        // The step was stored before the truss was added, because a step holds the state an Undo
        // returns to. Undoing it therefore leaves one truss, T1.
        pTruss("T2");
        const INT_PTR nBracesBefore = m_doc.pGetBraceAr()->GetSize();
        CKvTestDriver::AnswerDialog(470, [](CKvDialogScript& s) { s.Ok(); });
        // The answer is registered just for the case with a manual brace, where the question is
        // due.
        if (c.bManual)
            CKvTestDriver::AnswerMessageBox("Do you want to remove manually drawn bracings?", c.nAnswer);
        m_frame.OnAutomaticBracing();
        ASSERT_EQ(m_doc.pGetBraceAr()->GetSize(), c.nBracesAfter);
        // In the first case the command has taken the one brace away, and this Undo brings back
        // one brace and leaves both trusses. In the second, Cancel kept both braces and stored
        // nothing on top, so the same Undo reaches the step before and the trusses go from two to
        // one.
        m_doc.pGetUndoManager()->vUndo();
        if (!c.bManual)
        {
            EXPECT_EQ(m_doc.pGetBraceAr()->GetSize(), nBracesBefore) << "one Undo brings the braces back";
            EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), 2) << "and no more";
        }
        else
            EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), 1) << "the edit before is what Undo takes back";
    }
}
// Roof > Overhang... on two selected surfaces, each over its own eaves wall:
// the dialog offers their overhang when they agree within a tenth, nothing
// otherwise; an overhang typed sets both, an empty one keeps each its own
// and the adjustment is added to it.
TEST_F(FrameGenerate, TheOverhangCommandOffersTheCommonOverhangAndAddsTheAdjustmentToEachSurfacesOwn)
{
    // The walls keep a pointer to this type. It is declared before aWalls, so it is destroyed
    // after them.
    CRWallType type;
    CArray<double, double> aLayers;
    aLayers.Add(0.0);
    aLayers.Add(200.0);
    type.vSetGeometry(200.0, aLayers, CRWallType::KIND_OUTER);
    // Owns the walls; the document's wall list just refers to them and is emptied at the end of
    // the test, before they are freed.
    std::vector<std::unique_ptr<CRWall>> aWalls;
    // Builds a roof plane 12000 long and 6600 deep with its first edge at y0, a surface rising at
    // 30 degrees from that edge, and a wall 10000 long at dWallY. The surface's base height and
    // the wall's upper level are both 2400. The distance between y0 and dWallY decides the
    // overhang.
    auto pSurfaceOver = [&](double y0, double dWallY) {
        CRRoofPlane* pPlane = pAddClosedPlane(m_doc, {{-1000, y0}, {11000, y0}, {11000, y0 + 6600}, {-1000, y0 + 6600}}, 1);
        CRRoofSurface* pSurface = pPlane->pAddSurface(pPlane->m_LimitArea.pGetLine(0), 30.0);
        pSurface->vSetBaseHeight(0, 2400);
        pSurface->vSetBaseHeight(1, 2400);
        auto pWall = std::make_unique<CRWall>();
        pWall->vSetDefaults();
        pWall->pWallType = &type;
        pWall->nRef = 1;
        pWall->nDir = 2;
        pWall->PntStart = CGPoint(0, dWallY);
        pWall->PntEnd = CGPoint(10000, dWallY);
        for (short n = 0; n < 2; ++n)
            pWall->vSetZ(n, CRWall::LEVEL_UPPER, 2400.0);
        m_doc.pGetWallAr()->Add(pWall.get());
        aWalls.push_back(std::move(pWall));
        return pSurface;
    };
    CRRoofSurface* a = pSurfaceOver(-600, 0);
    CRRoofSurface* b = pSurfaceOver(9400, 10050);
    ASSERT_GT(a->dGetOverhang(&m_doc), 0.0);
    // The first edge lies 600 outside its wall (-600 to 0), the second 650 (9400 to 10050), which
    // gives the difference of 50. It is well above a tenth, so the first step must find the
    // surfaces differing.
    ASSERT_NEAR(b->dGetOverhang(&m_doc) - a->dGetOverhang(&m_doc), 50.0, 1e-6) << "the second wall stands 50 farther in";
    // One step after the other, each on what the step before left.
    struct Step
    {
        const char* pszName;
        // Null and the empty string mean different things: null leaves the field as the dialog
        // offered it, while the empty string clears it so that each surface keeps its own
        // overhang.
        const char* pszOverhang; // null: left as offered
        const char* pszAdjust;
        bool bOffered;
    } const aSteps[] = {
        {"differing, empty overhang: each its own + 50", "", "50", false},
        {"differing, 700 typed: both 700", "700", "", false},
        {"agreeing: 700 offered and kept, -20", nullptr, "-20", true},
    };
    for (const Step& c : aSteps)
    {
        SCOPED_TRACE(c.pszName);
        // Read before the command, since the expected values of the first step are the old
        // overhang of each surface plus the adjustment. After that step they still differ by 50,
        // which is why the second is also offered nothing.
        const double dBeforeA = a->dGetOverhang(&m_doc), dBeforeB = b->dGetOverhang(&m_doc);
        m_doc.pGetSelection()->RemoveAll();
        m_doc.pGetSelection()->Add(a);
        m_doc.pGetSelection()->Add(b);
        // A start value that is neither empty nor a number. If the dialog did not open, the first
        // two steps would fail because the text is not empty, and the third because it does not
        // read as 700.
        CString strOffered = "none";
        CKvTestDriver::AnswerDialog(CROverhangDlg::IDD, [&](CKvDialogScript& s) {
            strOffered = s.GetText(CROverhangDlg::IDC_OVERHANG);
            if (c.pszOverhang != nullptr)
                s.SetText(CROverhangDlg::IDC_OVERHANG, c.pszOverhang);
            s.SetText(CROverhangDlg::IDC_ADJUST, c.pszAdjust);
            s.Ok();
        });
        m_frame.OnRoofOverhang();
        EXPECT_EQ(!strOffered.IsEmpty(), c.bOffered) << (LPCSTR)strOffered;
        if (c.bOffered)
            EXPECT_NEAR(std::atof(strOffered), 700.0, 0.01);
        const double dAdjust = std::atof(c.pszAdjust);
        // The null test comes first, because the next condition reads the first character of the
        // string. For the third step the result is 700 - 20 = 680 on both surfaces, for the second
        // 700, and for the first the old overhang plus 50.
        const double dWantA = c.pszOverhang == nullptr ? 700.0 + dAdjust : *c.pszOverhang ? 700.0 : dBeforeA + dAdjust;
        const double dWantB = c.pszOverhang == nullptr ? 700.0 + dAdjust : *c.pszOverhang ? 700.0 : dBeforeB + dAdjust;
        EXPECT_NEAR(a->dGetOverhang(&m_doc), dWantA, 0.01);
        EXPECT_NEAR(b->dGetOverhang(&m_doc), dWantB, 0.01);
    }
    m_doc.pGetSelection()->RemoveAll();
    m_doc.pGetWallAr()->RemoveAll();
}

// An object that notes each trace description it is asked for.
class CTraceAskedProbe : public CRObject
{
public:
    // Overrides the trace without calling the base, so the probe prints nothing and just keeps the
    // category of each request in order.
    void vDebugPrint(int nCategory) override { m_aAsked.push_back(nCategory); }
    std::vector<int> m_aAsked;
};

// Convert combined surfaces: the combined plane of a selected surface gives
// way to one manual plane per surface, and the developer trace of the model
// follows the edit.
TEST_F(FrameGenerate, ConvertingACombinedRoofGivesEachSurfaceItsOwnPlaneAndTracesTheModel)
{
    // A square of 10000 is covered by two strips, x 0 to 5000 and 5000 to 10000, with the same
    // slope and height, so one plane carries two surfaces as a combined roof does.
    CRRoofPlane* pPlane = pAddClosedPlane(m_doc, {{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}}, 1);
    for (double x0 : {0.0, 5000.0})
        pAddStripSurface(m_doc, pPlane, x0, x0 + 5000, 10000, 30.0, 2500.0);
    CTraceAskedProbe probe;
    // The probe lives on the stack and the document's list merely points to it, so it has to be
    // taken out again before the test ends.
    m_doc.pGetHelpLineAr()->Add(&probe);
    // The probe is no object a project stores: no snapshot of it.
    m_doc.pGetUndoManager()->m_bEnabled = 0;
    m_doc.SetModifiedFlag(FALSE);
    // Just the first strip is selected, yet the whole plane is converted. One plane goes and two
    // come, so the list holds 1 - 1 + 2 = 2 planes.
    m_doc.pGetSelection()->Add(pPlane->pGetSurface(0));
    m_frame.OnConvertCombinedSurfaces();
    EXPECT_EQ(probe.m_aAsked, std::vector<int>{8}) << "the model is traced once, kind 8";
    CRRoofPlaneAr* pPlanes = m_doc.pGetRoofPlaneAr();
    ASSERT_EQ(pPlanes->GetSize(), 2) << "the combined plane went, one plane per surface came";
    for (INT_PTR i = 0; i < pPlanes->GetSize(); ++i)
    {
        EXPECT_EQ(pPlanes->pGetPlane(i)->m_bAutomatic, 0);
        EXPECT_EQ(pPlanes->pGetPlane(i)->nGetSurfaceCount(), 1);
    }
    EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 0);
    EXPECT_TRUE(m_doc.IsModified());
    m_doc.pGetHelpLineAr()->RemoveAll();
    m_doc.pGetUndoManager()->m_bEnabled = 1;
}

// Add to cassette and clear load-area exclusions take an undo step only for
// an edit they make: a selection they cannot work on leaves the undo list as
// it was, so the user's next Undo takes back the edit before.
TEST_F(FrameGenerate, AddToCassetteAndClearExclusionsLeaveNoEmptyUndoStep)
{
    CRTruss* pFree = pTruss("T1");
    CRCassette* pA = pCassette("A", {}, {});
    CRCassette* pB = pCassette("B", {}, {});
    auto pAreaOwned = std::make_unique<CRLoadArea>();
    CRLoadArea* pArea = pAreaOwned.get();
    m_doc.pGetLoadAreaAr()->Add(pArea);
    pArea->vExcludeTruss(pFree);
    // The order matters. The three cases that must do nothing come first, while A has no member
    // and the load area still has its exclusion; the last two then make the real edits, which the
    // checks after the loop confirm.
    struct Case
    {
        const char* pszName;
        std::vector<CObject*> aSelected;
        // A pointer to the command's method, so one loop can run both commands on the same frame.
        void (CMainFrame::*pfnCommand)();
        int nNewSteps;
    } const cases[] = {
        {"add: two cassettes", {pA, pB, pFree}, &CMainFrame::OnAddToCassette, 0},
        {"add: a cassette and nothing to add", {pA}, &CMainFrame::OnAddToCassette, 0},
        {"clear: no load area", {pFree}, &CMainFrame::OnClearLoadAreaExclusions, 0},
        {"add: a cassette and a truss", {pA, pFree}, &CMainFrame::OnAddToCassette, 1},
        {"clear: a load area", {pArea}, &CMainFrame::OnClearLoadAreaExclusions, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.pGetUndoManager()->vClear();
        m_doc.pGetSelection()->RemoveAll();
        for (CObject* p : c.aSelected)
            m_doc.pGetSelection()->Add(p);
        (m_frame.*c.pfnCommand)();
        // The undo list was cleared for this case, so the count is the number of steps the command
        // itself has stored.
        EXPECT_EQ(m_doc.pGetUndoManager()->nGetStepCount(), c.nNewSteps);
    }
    EXPECT_TRUE(pA->bHasMember(pFree)) << "the edits themselves were made";
    EXPECT_FALSE(pArea->bHasExcludedTrusses());
    m_doc.pGetSelection()->RemoveAll();
    m_doc.pGetLoadAreaAr()->RemoveAll();
}

} // namespace kv_framegeneratetest
