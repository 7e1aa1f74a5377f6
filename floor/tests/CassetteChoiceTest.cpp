// Strongbacks bridged where they enter a cassette, the cassette choice
// dialog with its "Auto Assign" memory, and cassettes that find changed
// trusses again.
#include "runtime/tests/DriverTestSupport.h"

#include "app/KapDoc.h"
#include "bracing/BraceTypes.h"
#include "bracing/RBrace.h"
#include "floor/CassetteUpdateScope.h"
#include "floor/RCassette.h"
#include "floor/RCassetteBridging.h"
#include "floor/SelectCassetteDlg.h"
#include "mainframe/CassetteChoiceRecords.h"
#include "truss/Truss.h"
#include "trussdata/TrussType.h"

#include <memory>
#include <vector>

namespace
{
class CassetteChoiceTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        m_doc = std::make_unique<CKapDoc>();
        vSetForcedDoc(m_doc.get());
    }
    void TearDown() override
    {
        CKapDoc::vDeleteAll(*m_doc->pGetCassetteAr());
        CKapDoc::vDeleteAll(*m_doc->pGetBraceAr());
        CKapDoc::vDeleteAll(*m_doc->pGetTrussAr());
        vSetForcedDoc(nullptr);
        m_doc.reset();
        RuntimeDriverTest::TearDown();
    }
    // A joist across the x axis at x.
    CRTruss* pJoist(double x, double y0 = -500.0, double y1 = 2300.0)
    {
        auto* p = new CRTruss(m_doc.get(), nGetFlatTypeIndex(8, 0));
        *p->pGetPnt(0) = CGPoint(x, y0);
        *p->pGetPnt(1) = CGPoint(x, y1);
        m_doc->pGetTrussAr()->Add(p);
        return p;
    }
    CRCassette* pCassette(double x0, double x1)
    {
        CGPointArray a;
        for (const CGPoint& p : {CGPoint(x0, 0), CGPoint(x1, 0), CGPoint(x1, 1800), CGPoint(x0, 1800)})
            a.Add(p);
        auto* pCassette = new CRCassette(a, CObArray(), CObArray());
        pCassette->vAdd(m_doc.get());
        return pCassette;
    }
    CRBrace* pStrongback(double x0, double x1)
    {
        auto* p = new CRBrace(BRACE_STRONGBACK, CGPoint(x0, 900), CGPoint(x1, 900));
        m_doc->pGetBraceAr()->Add(p);
        return p;
    }
    std::vector<CRBrace*> aBridging() const
    {
        std::vector<CRBrace*> a;
        for (INT_PTR i = 0; i < m_doc->pGetBraceAr()->GetSize(); ++i)
            if (auto* p = static_cast<CRBrace*>(m_doc->pGetBraceAr()->GetAt(i)); p->nGetType() == BRACE_CASSETTE_BRIDGING)
                a.push_back(p);
        return a;
    }
    // The outer face of a joist on the side away from the gap.
    static double dFace(CRTruss* pTruss, bool bLeft)
    {
        CGLine a, b;
        pTruss->GetSideLine(a, 0);
        pTruss->GetSideLine(b, 2);
        return bLeft ? std::min(a.m_ptStart.x, b.m_ptStart.x) : std::max(a.m_ptStart.x, b.m_ptStart.x);
    }
    void vAnswerNone(int nTimes)
    {
        for (int i = 0; i < nTimes; ++i)
            CKvTestDriver::AnswerDialog(CSelectCassetteDlg::IDD, [](CKvDialogScript& s) { s.Ok(); });
    }
    // A strongback from -2000 to 3000, 45 wide, added to a new cassette from
    // 0 to 4000 over the joists laid so far; the piece split off outside
    // fits no cassette, and the user is asked once.
    CRBrace* pAddStrongbackAcrossTheEdge(CRCassette** ppPanel = nullptr)
    {
        CRCassette* pPanel = pCassette(0, 4000);
        CRBrace* pBrace = pStrongback(-2000, 3000);
        pBrace->m_dWidth = 45.0;
        vAnswerNone(1);
        CObArray aBraces;
        aBraces.Add(pBrace);
        pPanel->vAddBraces(m_doc.get(), aBraces);
        if (ppPanel != nullptr)
            *ppPanel = pPanel;
        return pBrace;
    }
    // Where that strongback starts afterwards and where the piece left
    // outside ends; the model is cleared.
    void vExpectCutBetween(double dStart, double dOutsideEnd)
    {
        EXPECT_NEAR(pAddStrongbackAcrossTheEdge()->m_ptStart.x, dStart, 1e-9);
        EXPECT_GE(m_doc->pGetBraceAr()->GetSize(), 2);
        if (m_doc->pGetBraceAr()->GetSize() >= 2)
            EXPECT_NEAR(static_cast<CRBrace*>(m_doc->pGetBraceAr()->GetAt(1))->m_ptEnd.x, dOutsideEnd, 1e-9);
        CKapDoc::vDeleteAll(*m_doc->pGetCassetteAr());
        CKapDoc::vDeleteAll(*m_doc->pGetBraceAr());
        CKapDoc::vDeleteAll(*m_doc->pGetTrussAr());
    }
    std::unique_ptr<CKapDoc> m_doc;
};
} // namespace

TEST_F(CassetteChoiceTest, AStrongbackEnteringACassetteIsCutAndBridgedAtItsEntryOnly)
{
    CRTruss* pFarLeft = pJoist(-1200);
    pJoist(-600);
    pJoist(600);
    CRTruss* pFarRight = pJoist(1200);
    CRCassette* pPanel = nullptr;
    CRBrace* pBrace = pAddStrongbackAcrossTheEdge(&pPanel);
    CObArray aBraces;
    aBraces.Add(pBrace);
    ASSERT_EQ(pPanel->m_arBraces.GetSize(), 1);
    EXPECT_DOUBLE_EQ(pBrace->m_ptStart.x, 600.0);
    EXPECT_DOUBLE_EQ(pBrace->m_ptEnd.x, 3000.0);
    ASSERT_EQ(m_doc->pGetBraceAr()->GetSize(), 3);
    auto* pOutside = static_cast<CRBrace*>(m_doc->pGetBraceAr()->GetAt(1));
    EXPECT_DOUBLE_EQ(pOutside->m_ptStart.x, -2000.0);
    EXPECT_DOUBLE_EQ(pOutside->m_ptEnd.x, -600.0);
    std::vector<CRBrace*> aBridges = aBridging();
    ASSERT_EQ(aBridges.size(), 1u);
    // From the outer face of the joist before the gap to that after it, on
    // the brace's right-hand side.
    EXPECT_NEAR(aBridges[0]->m_ptStart.x, dFace(pFarLeft, true), 1e-6);
    EXPECT_NEAR(aBridges[0]->m_ptEnd.x, dFace(pFarRight, false), 1e-6);
    EXPECT_NEAR(aBridges[0]->m_ptStart.y, 855.0, 1e-6);
    // Added again: nothing changes.
    pPanel->vAddBraces(m_doc.get(), aBraces);
    EXPECT_EQ(m_doc->pGetBraceAr()->GetSize(), 3);
}

// A two-storey project: joists of the floor below lie under the strongback
// in plan, nearer the cassette's edge. With storeys kept apart (setting 164
// at 0) the strongback is cut and bridged between the joists of its own
// storey only.
// With joists on both sides of the gap the bridging runs from the outer face
// of the joist before it to that of the joist after it, beside the
// strongback; with joists on one side only it lies on the gap itself.
TEST_F(CassetteChoiceTest, TheBridgingSpansAJoistBayEachWayOnlyWithJoistsOnBothSides)
{
    CRBrace* pBrace = pStrongback(-2000, 3000);
    pBrace->m_dWidth = 45.0;
    const CGLine gap(CGPoint(0, 900), CGPoint(600, 900));
    for (double x : {0.0, 600.0, 1200.0})
        pJoist(x);
    CGLine line;
    GetBridgingLine(pBrace, m_doc.get(), gap, line);
    EXPECT_TRUE(line.m_ptStart.bNear2D(gap.m_ptStart) && line.m_ptEnd.bNear2D(gap.m_ptEnd))
        << "only a joist after the gap: " << line.m_ptStart.x << " to " << line.m_ptEnd.x;
    pJoist(-600.0);
    GetBridgingLine(pBrace, m_doc.get(), gap, line);
    EXPECT_LT(line.m_ptStart.x, -500.0) << "from the joist before the gap";
    EXPECT_GT(line.m_ptEnd.x, 1100.0) << "to the joist after it";
    EXPECT_NEAR(line.m_ptStart.y, 900.0 - 45.0, 1e-6) << "beside the strongback, on its right";
    EXPECT_NEAR(line.m_ptEnd.y, 900.0 - 45.0, 1e-6);
}

TEST_F(CassetteChoiceTest, AStrongbackIsCutBetweenTheJoistsOfItsOwnStorey)
{
    const struct
    {
        const char* pszName;
        short nStoreysCarry;
        double dStart, dOutsideEnd;
    } aCases[] = {
        {"storeys apart", 0, 600.0, -600.0},
        {"storeys carry one another", 1, 300.0, -300.0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc->vSetCommonInt(164, c.nStoreysCarry);
        for (double x : {-1200.0, -600.0, 600.0, 1200.0})
            pJoist(x);
        for (double x : {-300.0, 300.0})
            pJoist(x)->vSetLayer(1);
        vExpectCutBetween(c.dStart, c.dOutsideEnd);
    }
}

TEST_F(CassetteChoiceTest, AStrongbackPassingThroughIsBridgedAtBothEdgesOnce)
{
    for (double x : {-1200.0, -600.0, 600.0, 1200.0, 2800.0, 3400.0, 4600.0, 5200.0})
        pJoist(x);
    CRCassette* pPanel = pCassette(0, 4000);
    CRBrace* pBrace = pStrongback(-2000, 6000);
    vAnswerNone(2);
    CObArray aBraces;
    aBraces.Add(pBrace);
    pPanel->vAddBraces(m_doc.get(), aBraces);
    EXPECT_DOUBLE_EQ(pBrace->m_ptStart.x, 600.0);
    EXPECT_DOUBLE_EQ(pBrace->m_ptEnd.x, 3400.0);
    ASSERT_EQ(aBridging().size(), 2u);
    EXPECT_EQ(m_doc->pGetBraceAr()->GetSize(), 5);
    // An identical line is not bridged twice.
    CGLine line;
    aBridging()[1]->GetLine(line);
    EXPECT_TRUE(bBraceLineExists(line.GetReversed(), *m_doc->pGetBraceAr()));
    // Adding the same strongback again, or a joist the cassette holds,
    // changes nothing.
    CObArray aMember;
    aMember.Add(m_doc->pGetTrussAr()->GetAt(2));
    pPanel->vAddObjects(aMember);
    const INT_PTR nBraces = pPanel->m_arBraces.GetSize(), nMembers = pPanel->m_arMembers.GetSize();
    ASSERT_GT(nMembers, 0);
    const CGPoint ptStart = pBrace->m_ptStart, ptEnd = pBrace->m_ptEnd;
    pPanel->vAddBraces(m_doc.get(), aBraces);
    pPanel->vAddObjects(aMember);
    EXPECT_EQ(pPanel->m_arBraces.GetSize(), nBraces);
    EXPECT_EQ(pPanel->m_arMembers.GetSize(), nMembers);
    EXPECT_EQ(m_doc->pGetBraceAr()->GetSize(), 5);
    EXPECT_EQ(aBridging().size(), 2u);
    EXPECT_TRUE(pBrace->m_ptStart.bEqual(ptStart) && pBrace->m_ptEnd.bEqual(ptEnd));
}

TEST_F(CassetteChoiceTest, ABraceStartingOnTheEdgeOrMissingAJoistIsNotBridged)
{
    pJoist(600);
    CRCassette* pPanel = pCassette(0, 4000);
    // No joist outside the cassette.
    CRBrace* pBrace = pStrongback(-2000, 3000);
    CObArray aBraces;
    aBraces.Add(pBrace);
    pPanel->vAddBraces(m_doc.get(), aBraces);
    EXPECT_DOUBLE_EQ(pBrace->m_ptStart.x, -2000.0);
    // Starting on the edge.
    CRBrace* pOnEdge = pStrongback(0, 3000);
    pJoist(-600);
    aBraces.SetAt(0, pOnEdge);
    pPanel->vAddBraces(m_doc.get(), aBraces);
    EXPECT_DOUBLE_EQ(pOnEdge->m_ptStart.x, 0.0);
    EXPECT_TRUE(aBridging().empty());
    CGPoint p;
    EXPECT_FALSE(bFirstOutlineCrossing(CGLine(CGPoint(3000, 900), CGPoint(-2000, 900)),
                                       pPanel->m_aPnts, p));
}

// The joist that ends the strongback inside the cassette may stand a hair
// outside the edge: up to 0.1 past the entry it still counts as inside.
TEST_F(CassetteChoiceTest, AJoistJustOutsideTheEdgeStillCountsAsInside)
{
    const struct
    {
        const char* pszName;
        double dJoist;
        double dStart, dOutsideEnd;
    } aCases[] = {
        {"0.05 outside: inside", -0.05, -0.05, -600.0},
        {"0.2 outside: outside", -0.2, 600.0, -0.2},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        for (double x : {-1200.0, -600.0, c.dJoist, 600.0, 1200.0})
            pJoist(x);
        vExpectCutBetween(c.dStart, c.dOutsideEnd);
    }
}

// Two cassettes side by side: a strongback leaving the first is bridged
// across the shared edge; a second strongback on the same line entering the
// second cassette is cut there too, but its bridging would lie on the line
// already bridged and is not laid a second time.
TEST_F(CassetteChoiceTest, TheSecondCassettesEntryOnABridgedLineIsNotBridgedTwice)
{
    CRTruss* pBefore = pJoist(800);
    pJoist(1400);
    pJoist(2600);
    CRTruss* pAfter = pJoist(3200);
    CRCassette* pFirst = pCassette(0, 2000);
    CRCassette* pSecond = pCassette(2000, 4000);
    auto vAdd = [this](CRCassette* pCassette, CRBrace* pBrace) {
        // The piece split off is left in no cassette.
        CKvTestDriver::AnswerDialog(CSelectCassetteDlg::IDD, [](CKvDialogScript& s) { s.Click(IDCANCEL); });
        CObArray aOne;
        aOne.Add(pBrace);
        pCassette->vAddBraces(m_doc.get(), aOne);
    };
    CRBrace* pLeaving = pStrongback(1000, 3000);
    vAdd(pFirst, pLeaving);
    EXPECT_DOUBLE_EQ(pLeaving->m_ptEnd.x, 1400.0);
    ASSERT_EQ(aBridging().size(), 1u);
    CGLine bridged;
    aBridging()[0]->GetLine(bridged);
    EXPECT_NEAR(bridged.m_ptStart.x, dFace(pBefore, true), 1e-6);
    EXPECT_NEAR(bridged.m_ptEnd.x, dFace(pAfter, false), 1e-6);

    CRBrace* pEntering = pStrongback(1000, 3000);
    vAdd(pSecond, pEntering);
    EXPECT_DOUBLE_EQ(pEntering->m_ptStart.x, 2600.0) << "cut at the shared edge all the same";
    EXPECT_EQ(aBridging().size(), 1u) << "the same bridging line once";
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 2u);
}

TEST_F(CassetteChoiceTest, ABraceSplitInsideACassetteOffersItsNewPieceToThatCassette)
{
    CRCassette* pPanel = pCassette(0, 4000);
    CRBrace* pBrace = pStrongback(-2000, 3000);
    CKvTestDriver::AnswerDialog(CSelectCassetteDlg::IDD, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetSelection(CSelectCassetteDlg::IDC_CASSETTES), 1) << "the cassette the piece lies in";
        s.Ok();
    });
    CRBrace* pPiece = pBrace->pSplitAt(m_doc.get(), CGPoint(1000, 900), true);
    ASSERT_NE(pPiece, nullptr);
    EXPECT_DOUBLE_EQ(pPiece->m_ptStart.x, 1000.0);
    EXPECT_DOUBLE_EQ(pPiece->m_ptEnd.x, 3000.0);
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 1u);
    EXPECT_GE(iFindInArray(pPanel->m_arBraces, pPiece), 0) << "the new piece joined the cassette";
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
}

TEST_F(CassetteChoiceTest, TheDialogProposesACassetteAndNoneMeansNoCassette)
{
    for (const char* pszMark : {"TKC1", "TKC2", "TKC3"})
        pCassette(0, 1000)->m_csMark = pszMark;
    CKvTestDriver::AnswerDialog(CSelectCassetteDlg::IDD, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCount(CSelectCassetteDlg::IDC_CASSETTES), 4);
        EXPECT_EQ(s.GetItemText(CSelectCassetteDlg::IDC_CASSETTES, 0), CString("None"));
        EXPECT_EQ(s.GetSelection(CSelectCassetteDlg::IDC_CASSETTES), 3);
        s.Select(CSelectCassetteDlg::IDC_CASSETTES, 0);
        s.Ok();
    });
    CKvTestDriver::AnswerDialog(CSelectCassetteDlg::IDD, [](CKvDialogScript& s) { s.Click(IDCANCEL); });
    for (int i = 0; i < 2; ++i)
    {
        CSelectCassetteDlg dlg;
        dlg.m_nChoice = 2;
        EXPECT_EQ(dlg.DoModal(), IDOK) << i;
        EXPECT_EQ(dlg.m_nChoice, -1) << i;
    }
}

TEST_F(CassetteChoiceTest, AutoAssignHoldsForTheRestOfTheUpdateScope)
{
    pCassette(0, 1000);
    pCassette(2000, 3000);
    {
        CCassetteUpdateScope scope;
        EXPECT_TRUE(CKapDoc::bCassetteUpdateOn());
        CKvTestDriver::AnswerDialog(CSelectCassetteDlg::IDD, [](CKvDialogScript& s) {
            s.Click(CSelectCassetteDlg::IDC_AUTO_ASSIGN);
        });
        CSelectCassetteDlg first;
        first.m_nChoice = 1;
        EXPECT_EQ(first.DoModal(), IDOK);
        EXPECT_EQ(first.m_nChoice, 1);
        CSelectCassetteDlg second;
        second.m_nChoice = 0;
        EXPECT_EQ(second.DoModal(), IDOK);
        EXPECT_EQ(second.m_nChoice, 0);
    }
    EXPECT_FALSE(CKapDoc::bCassetteUpdateOn());
    EXPECT_FALSE((*pGetCassetteChoiceRecords())[0].bAutoAssigns());
    EXPECT_EQ((*pGetCassetteChoiceRecords())[0].nUseCount, 0);
}

TEST_F(CassetteChoiceTest, AChangedTrussFindsItsCassetteAgain)
{
    CRCassette* pLeft = pCassette(0, 1000);
    CRCassette* pRight = pCassette(2000, 3000);
    // Fixed outlines: a single member would otherwise shrink them to a line.
    pLeft->m_bMacroDetails = true;
    pRight->m_bMacroDetails = true;
    CRTruss* pTruss = pJoist(500, 100, 1700);
    CObArray aOne;
    aOne.Add(pTruss);
    pLeft->vAddObjects(aOne);
    // Moved inside its own cassette: nobody is asked.
    m_doc->vUpdateCassettesFor(pTruss);
    EXPECT_TRUE(pLeft->bHasMember(pTruss));
    // Moved into the other cassette: the dialog proposes it.
    *pTruss->pGetPnt(0) = CGPoint(2500, 100);
    *pTruss->pGetPnt(1) = CGPoint(2500, 1700);
    CKvTestDriver::AnswerDialog(CSelectCassetteDlg::IDD, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetSelection(CSelectCassetteDlg::IDC_CASSETTES), 2);
        s.Ok();
    });
    m_doc->vUpdateCassettesFor(pTruss);
    EXPECT_FALSE(pLeft->bHasMember(pTruss));
    EXPECT_TRUE(pRight->bHasMember(pTruss));
    // "None" leaves it in no cassette.
    *pTruss->pGetPnt(0) = CGPoint(1500, 100);
    *pTruss->pGetPnt(1) = CGPoint(1500, 1700);
    CKvTestDriver::AnswerDialog(CSelectCassetteDlg::IDD, [](CKvDialogScript& s) { s.Click(IDCANCEL); });
    m_doc->vUpdateCassettesFor(pTruss);
    EXPECT_FALSE(pRight->bHasMember(pTruss));
    // Only while the update is switched on does a change ask.
    m_doc->vCassettesChangedFor(pTruss);
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 2u);
}

// A truss added while the cassettes follow the model's changes (an opening
// being framed, for one) is offered to the cassette it lies in; added at any
// other time it joins none and nobody is asked.
TEST_F(CassetteChoiceTest, ATrussAddedWhileTheCassettesFollowChangesIsOfferedToItsCassette)
{
    pCassette(0, 1000);
    CRCassette* pRight = pCassette(2000, 3000);
    pRight->m_bMacroDetails = true;
    auto pNew = [this](double x) {
        auto* p = new CRTruss(m_doc.get(), nGetFlatTypeIndex(8, 0));
        *p->pGetPnt(0) = CGPoint(x, 100);
        *p->pGetPnt(1) = CGPoint(x, 1700);
        return p;
    };
    CRTruss* pOutside = pNew(2500);
    pOutside->vAdd(m_doc.get());
    EXPECT_TRUE(CKvTestDriver::DialogsShown().empty());
    EXPECT_FALSE(pRight->bHasMember(pOutside));
    CRTruss* pInside = pNew(2600);
    {
        CCassetteUpdateScope scope;
        CKvTestDriver::AnswerDialog(CSelectCassetteDlg::IDD, [](CKvDialogScript& s) {
            EXPECT_EQ(s.GetSelection(CSelectCassetteDlg::IDC_CASSETTES), 2);
            s.Ok();
        });
        pInside->vAdd(m_doc.get());
    }
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 1u);
    EXPECT_TRUE(pRight->bHasMember(pInside));
}

// Moving a brace along a direction (the move-along command) asks about its
// cassette as moving a truss that way does: a brace carried out of its
// cassette into another must not stay listed by the one it left.
TEST_F(CassetteChoiceTest, ABraceMovedAlongADirectionFindsItsCassetteAgain)
{
    struct SCase
    {
        const char* pszName;
        double dDistance;
        bool bAsked;
        bool bInRight;
    };
    const SCase aCases[] = {
        {"within its own cassette nobody is asked", 100.0, false, false},
        {"into the other cassette it is offered to that one", 2000.0, true, true},
    };
    for (const SCase& c : aCases)
    {
        CRCassette* pLeft = pCassette(0, 1000);
        CRCassette* pRight = pCassette(2000, 3000);
        auto* pBrace = new CRBrace(BRACE_LONGITUDINAL, CGPoint(200, 900), CGPoint(700, 900));
        m_doc->pGetBraceAr()->Add(pBrace);
        CObArray aOne;
        aOne.Add(pBrace);
        pLeft->vAddBraces(m_doc.get(), aOne);
        if (c.bAsked)
            CKvTestDriver::AnswerDialog(CSelectCassetteDlg::IDD, [](CKvDialogScript& s) {
                EXPECT_EQ(s.GetSelection(CSelectCassetteDlg::IDC_CASSETTES), 2) << "the cassette it now lies in";
                s.Ok();
            });
        pBrace->vMovePolar(0.0, c.dDistance);
        EXPECT_EQ(CKvTestDriver::DialogsShown().size(), c.bAsked ? 1u : 0u) << c.pszName;
        EXPECT_EQ(iFindInArray(pLeft->m_arBraces, pBrace) >= 0, !c.bInRight) << c.pszName;
        EXPECT_EQ(iFindInArray(pRight->m_arBraces, pBrace) >= 0, c.bInRight) << c.pszName;
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty()) << c.pszName;
        CKvTestDriver::Reset();
        CKapDoc::vDeleteAll(*m_doc->pGetCassetteAr());
        CKapDoc::vDeleteAll(*m_doc->pGetBraceAr());
    }
}
