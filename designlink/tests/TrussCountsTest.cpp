// The pieces of a mark stored into its trusses, for the whole mark or per
// production set, and only for trusses that count by type number.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "designlink/TrussCounts.h"
#include "designlink/TrussDesignQueries.h"
#include "designlink/TrussMarks.h"
#include "designlink/TrussPredicates.h"
#include "loads/RTrussAuxData.h"
#include "project/RCommon.h"
#include "runtime/tests/DriverTestSupport.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"
#include "trussdata/TrussType.h"
#include "views/KapMenu.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// Fixture for trusses that m_owned keeps alive and that reach the document's own list only when a
// test puts them there. Members are destroyed in reverse order, so m_owned goes before m_doc; a
// test that lists an owned truss in the document has to take it out again, or the list would hold
// a dangling pointer.
class TrussCounts : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        // Functions that take no document argument, such as nCountTrussesInState, work on the
        // active document, which is this one from here on.
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        // Unset before the base class winds down and before m_doc is destroyed, so no query can
        // reach a dead document.
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    // Leaves m_nQuantity as the constructor set it; the table below relies on that value being -1
    // to show that nothing was stored.
    CRTruss* pAdd(const char* pszMark, short nSet, bool bTypeNo)
    {
        m_owned.push_back(std::make_unique<CRTruss>());
        CRTruss* p = m_owned.back().get();
        p->m_strMark = pszMark;
        p->m_nProductionSet = nSet;
        p->m_nPlies = 1;
        p->vSetTypeNoActive(bTypeNo ? 1 : 0);
        m_aTrusses.Add(p);
        return p;
    }
    CKapDoc m_doc;
    std::vector<std::unique_ptr<CRTruss>> m_owned;
    CRTrussAr m_aTrusses;
};
} // namespace

TEST_F(TrussCounts, AMarksPiecesBecomeTheStoredQuantityOfItsTypeNumberedTrusses)
{
    struct Case
    {
        const char* pszName;
        short nBySets, nSets;
        bool bFirstCounts;
        int anExpected[4]; // T1 in sets 1, 1, 2 and one T2 in set 1
    };
    // T1 stands in sets 1, 1 and 2, so the whole mark counts 3 pieces, while per set it counts 2,
    // 2 and 1. In the second case the first truss of the mark decides for all three T1, although
    // the other two do count by type number; T2 is judged by itself and still gets its 1.
    const Case aCases[] = {
        {"one quantity for the whole mark", 0, 0, true, {3, 3, 3, 1}},
        {"the first truss does not count by type number: the mark is left alone", 0, 0, false, {-1, -1, -1, 1}},
        {"per production set, for the trusses that count by type number", 1, 2, true, {2, 2, 1, 1}},
        {"per production set, no sets: nothing stored", 1, 0, true, {-1, -1, -1, -1}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.pGetCommon()->vSetInt(254, c.nBySets);
        m_doc.pGetCommon()->vSetInt(255, c.nSets);
        // The list holds plain pointers into m_owned, so it is emptied before the trusses are
        // freed.
        m_aTrusses.RemoveAll();
        m_owned.clear();
        // A braced list is evaluated left to right, so the index in aT is also the order in
        // m_aTrusses, which makes aT[0] the first truss of the mark. The lower-case t1 has to fall
        // under the same mark as T1.
        CRTruss* aT[4] = {pAdd("T1", 1, c.bFirstCounts), pAdd("t1", 1, true), pAdd("T1", 2, true), pAdd("T2", 1, true)};
        vStoreMarkQuantities(m_aTrusses);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(aT[i]->m_nQuantity, c.anExpected[i]) << "truss " << i;
    }
}

namespace
{
// Trusses placed in the document, as the menus and dialogs count them.
class DocTrussCounts : public TrussCounts
{
protected:
    // The truss is built on the document and goes into its list, not into m_owned, so the tests
    // using this leave the list filled at their end.
    CRTruss* pPlace(const char* pszMark, const char* pszDesign, short nState, short nSet = 1, short nPlies = 1)
    {
        auto* p = new CRTruss(&m_doc, nGetFlatTypeIndex(0, 0));
        p->m_strMark = pszMark;
        p->m_strDesignName = pszDesign;
        p->m_nDesignState = nState;
        p->m_nProductionSet = nSet;
        p->m_nPlies = nPlies;
        m_doc.pGetTrussAr()->Add(p);
        return p;
    }
};
} // namespace

TEST_F(DocTrussCounts, DesignStatesMarksAndShownPiecesOfTheActiveDocument)
{
    pPlace("T1", "T1", 1, 1, 2);
    pPlace("t1", "T1", 2, 2);
    pPlace("T2", "T2", 3, 1);
    pPlace("T3", "T3", 0, 1);
    struct Case
    {
        const char* pszName;
        int nGot, nExpected;
    };
    // The counters run while this array is initialised, so the trusses have to be placed before
    // it. For T1 the pieces are plies: 2 for the truss in set 1 plus 1 for the one in set 2 make
    // 3, and set 1 alone gives 2.
    const Case aCases[] = {
        {"state 1", nCountTrussesInState(1), 1},
        {"state 2", nCountTrussesInState(2), 1},
        {"state 3", nCountTrussesInState(3), 1},
        {"no design file", nCountTrussesInState(0), 1},
        {"marks ignore case", nCountDocTrussMarks(), 3},
        {"every layer: both pieces of T1's two-ply truss and the other", nCountMarkShown("T1", true, false), 3},
        {"the main frame's set only (set 1 without a frame)", nCountMarkShown("t1", true, true), 2},
        {"a mark nobody has", nCountMarkShown("T9", true, false), 0},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(c.nGot, c.nExpected) << c.pszName;
    // T3, in state 0, is left out on both sides, so each side comes to 3 of the 4 trusses.
    EXPECT_EQ(nCountTrussesInState(1) + nCountTrussesInState(2) + nCountTrussesInState(3),
              nCountFlaggedTrusses(*m_doc.pGetTrussAr()));
}

TEST_F(DocTrussCounts, AMarksQuantityIsSharedByPliesOverItsDesignFiles)
{
    CRTruss* a = pPlace("T1", "T1", 1, 1, 2);
    CRTruss* b = pPlace("T1", "T1a", 1, 2, 1);
    // Differs from b's design name only in letter case, so the two share one design file: twice 2
    // pieces make its 4. It stands in set 1 and b in set 2, so per production set b is left with
    // its own 2.
    pPlace("T1", "t1A", 1, 1, 1);
    a->m_nQuantity = 6;
    b->m_nQuantity = 6;
    struct Case
    {
        const char* pszName;
        CRTruss* pTruss;
        bool bShownOnly, bPerSet;
        int nExpected;
    };
    // The mark's six pieces go out whole plies at a time, the trusses with
    // most plies first: two, one and one, then one more to each single ply.
    const Case aCases[] = {
        {"the two-ply truss's one round of two", a, false, false, 2},
        {"the design file's two single plies, twice each", b, false, false, 4},
        {"per production set only the truss's own set", b, false, true, 2},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(nGetQuantityShare(&m_doc, c.pTruss, c.bShownOnly, c.bPerSet), c.nExpected) << c.pszName;
    // Without an active frame no layer hides a truss from the share.
    b->vSetLayer(7);
    EXPECT_EQ(nGetQuantityShare(&m_doc, b, true, false), 4) << "shown only, no frame";
    // A negative quantity comes back as it is instead of being shared out, whereas a missing
    // document gives 0.
    a->m_nQuantity = -1;
    EXPECT_EQ(nGetQuantityShare(&m_doc, a, false, false), -1) << "a negative quantity";
    EXPECT_EQ(nGetQuantityShare(nullptr, a, false, false), 0) << "no document";
}

// The list totals share a mark's quantity as the quantity bookkeeping does:
// five pieces over a two-ply and a single-ply truss fall two and three.
TEST_F(DocTrussCounts, ASetsPiecesAreSharedAsTheMarksQuantityIs)
{
    CRTruss* a = pPlace("T1", "T1", 1, 1, 2);
    CRTruss* b = pPlace("T1", "T1b", 1, 1, 1);
    a->m_nQuantity = b->m_nQuantity = 5;
    m_doc.pGetCommon()->vSetInt(155, 1);
    // Each list holds one truss, yet the answers 2 and 3 add up to the mark's five pieces: the
    // share depends on the mark's other truss in the document, not just on the list handed in.
    CObArray aOfA, aOfB;
    aOfA.Add(a);
    aOfB.Add(b);
    EXPECT_EQ(nGetSetQuantity(&m_doc, aOfA), 2);
    EXPECT_EQ(nGetSetQuantity(&m_doc, aOfB), 3);
    EXPECT_EQ(nGetQuantityShare(&m_doc, b, false, false), 3);
}

TEST_F(DocTrussCounts, TheTrussesOfADesignFileTakeTheNextFreeMarkTogether)
{
    // The first two trusses name the same design file in different letter case and have to move
    // together; the third has the same mark but a file of its own.
    CRTruss* a = pPlace("T1", "SHARED", 1);
    CRTruss* b = pPlace("T1", "shared", 1);
    CRTruss* c = pPlace("T1", "T1", 1);
    EXPECT_TRUE(strGiveNextMark(*m_doc.pGetTrussAr(), "NONE", &m_doc).IsEmpty()) << "no truss has the name";
    EXPECT_EQ(a->m_strMark, "T1");
    const CString strMark = strGiveNextMark(*m_doc.pGetTrussAr(), "SHARED", &m_doc);
    // The checks above hold without a catalogue; those below are made only where the project has
    // one, and the skip leaves the test here.
    if (m_doc.pGetFormats() == nullptr)
        GTEST_SKIP() << "the project has no member-type catalogue";
    EXPECT_FALSE(strMark.IsEmpty());
    EXPECT_NE(strMark, "T1");
    EXPECT_EQ(a->m_strMark, strMark);
    EXPECT_EQ(b->m_strMark, strMark);
    EXPECT_EQ(c->m_strMark, "T1") << "another design file keeps its mark";
}

TEST_F(DocTrussCounts, AFloorTypeIsKnownByItsPlaceInTheProjectsCatalogue)
{
    CRFormats* pFormats = m_doc.pGetFormats();
    if (pFormats == nullptr)
        GTEST_SKIP() << "the project has no member-type catalogue";
    // Within family 5 the variant decides: 15 counts as a floor type and its neighbour 14 does
    // not.
    struct Row { const char* pszName; int nFamily, nVariant; bool bFloor; } rows[] = {
        {"a metal-web joist", 8, 0, true},
        {"a trimmer", 5, 15, true},
        {"an alternative ceiling", 5, 14, false},
        {"a main truss", 0, 0, false},
    };
    // The function under test takes a single place number, so the catalogue first turns each
    // family and variant into one.
    for (const Row& r : rows)
        EXPECT_EQ(bIsCatalogueTypeWithSubType(pFormats->nGetFlatIndex(r.nFamily, r.nVariant)), r.bFloor) << r.pszName;
    // A negative number is no place in the catalogue and answers false.
    EXPECT_FALSE(bIsCatalogueTypeWithSubType(-1));
}

TEST_F(DocTrussCounts, ASettingIsZeroAndAMarkIsFoundOnTheShownLayersOfTheActiveProject)
{
    m_doc.pGetCommon()->vSetInt(196, 0);
    EXPECT_TRUE(bIsCommonIntZero(196));
    m_doc.pGetCommon()->vSetInt(196, 1);
    EXPECT_FALSE(bIsCommonIntZero(196));
    // Two trusses carry the mark; the one placed first has to be returned.
    CRTruss* pFirst = pPlace("T1", "T1", 0);
    pPlace("T1", "T1", 0);
    EXPECT_EQ(pFindVisibleTrussByMark("T1"), pFirst) << "without a window every layer is shown";
    EXPECT_EQ(pFindVisibleTrussByMark("T9"), nullptr);
}

namespace
{
// No document is forced active here, since the warning is handed its document, and the trusses are
// not put into that document's list: the loops are found through the carriers alone.
class CircularLoads : public RuntimeDriverTest
{
protected:
    // The reference stays valid while m_owned grows, because the vector moves the pointers and not
    // the trusses.
    CRTruss& Add(const char* pszName)
    {
        m_owned.push_back(std::make_unique<CRTruss>());
        m_owned.back()->m_strDesignName = pszName;
        return *m_owned.back();
    }
    // The link is stored at the truss that gives its load away, so an arrow A -> B in the message
    // reads "A is carried by B".
    static void vCarry(CRTruss& source, CRTruss& carrier) { source.pGetAuxData()->m_aCarriers.Add({&carrier, 0}); }
    CKapDoc m_doc;
    std::vector<std::unique_ptr<CRTruss>> m_owned;
};
} // namespace

TEST_F(CircularLoads, EachLoopGetsALineOfItsOwnBelowAnEmptyLineOrNothingIsShown)
{
    constexpr UINT nWarningDlg = 458;
    constexpr int nMessage = 1180, nSetting = 308;
    CRTruss& a = Add("A-1");
    CRTruss& b = Add("B-1");
    CRTruss& c = Add("C-1");
    CRTruss& loose = Add("D-1");
    // Two loops lead through A-1, one by B-1 alone and one by B-1 and C-1. D-1 rests on A-1 but
    // carries nothing, so it leads into the loops without being part of one.
    vCarry(a, b);
    vCarry(b, a);
    vCarry(b, c);
    vCarry(c, a);
    vCarry(loose, a);

    CString strShown;
    // The answer is set up before the warning is raised, and the text is copied out before Ok
    // closes the dialog.
    CKvTestDriver::AnswerDialog(nWarningDlg, [&](CKvDialogScript& s) {
        strShown = s.GetText(nMessage);
        s.Ok();
    });
    vWarnCircularLoads(a, &m_doc);
    EXPECT_EQ(strShown, CString("This truss has circular load dependencies:\n\nA-1 -> B-1 -> A-1\nA-1 -> B-1 -> C-1 -> A-1"));

    // Neither of the next two calls may open a dialog: D-1 is on no loop, and setting 308 at 1
    // silences the warning even for A-1. The count of 1 is the dialog already answered above.
    vWarnCircularLoads(loose, &m_doc);
    m_doc.vSetCommonInt(nSetting, 1);
    vWarnCircularLoads(a, &m_doc);
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 1u) << "no loop through the truss, or the warning ticked away";
}

// The count a mark's gable-ladder detail is written with: the members of the
// main list with the mark (in any letter case) that are ladders of the same
// type, or, for other members, that stand for several equal trusses; the
// member counts itself when it qualifies, also when the main list does not
// hold it.
TEST_F(TrussCounts, TheLaddersOfAMarkAreItsLaddersOfOneTypeOrItsMultipleTrussesAndTheMemberItself)
{
    // Every truss is owned by m_owned, listed or not; bListed decides only whether the document's
    // list knows it.
    auto add = [&](const char* pszMark, short nFamily, short nVariant, bool bMultiple, bool bListed) {
        CRTruss* p = pAdd(pszMark, 0, false);
        p->m_Type = CRTrussType(nFamily, nVariant);
        p->vSetMultiple(bMultiple ? 1 : 0);
        if (bListed)
            m_doc.pGetTrussAr()->Add(p);
        return p;
    };
    // The listed ladders of type 6,0 are L1 and l1, so the count is 2. The ladder of variant 1 is
    // another type, and the multiple truss with mark L1 is no ladder. The unlisted ladder finds
    // those 2 and adds itself, making 3.
    CRTruss* pLadder = add("L1", 6, 0, false, true);
    add("l1", 6, 0, false, true);
    add("L1", 6, 1, false, true);
    add("L1", 0, 0, true, true);
    CRTruss* pOutside = add("L1", 6, 0, false, false);
    CRTruss* pMultiple = add("M1", 0, 0, true, true);
    add("M1", 0, 0, true, true);
    // Stands for one truss, so it does not qualify itself and gets the 2 multiple trusses of M1.
    CRTruss* pSingle = add("M1", 0, 0, false, true);
    struct Case
    {
        const char* pszName;
        CRTruss* pTruss;
        int nLadders;
    };
    const Case aCases[] = {
        {"a ladder: the ladders of its type, in any letter case", pLadder, 2},
        {"a ladder the main list does not hold counts itself too", pOutside, 3},
        {"a multiple truss: the multiple members of its mark", pMultiple, 2},
        {"a truss standing for one counts only the others", pSingle, 2},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(nCountLadderTrusses(*c.pTruss, &m_doc), c.nLadders);
        EXPECT_EQ(nCountSameMark(c.pTruss, &m_doc), c.nLadders);
    }
    // The same in a house large enough for a write burst to index its marks,
    // each asked more than once as the files of a mark ask.
    for (int i = 0; i < 60; ++i)
        add(i % 2 == 0 ? "P1" : "P2", 6, 0, true, true);
    {
        // The filler trusses carry P1 and P2, marks no case asks for, so the expected counts stay
        // the same with the burst active. The unlisted ladder still has to count itself here. The
        // burst ends with this block, before the list is emptied.
        CRDesignWriteBurst burst;
        for (int nAsk = 0; nAsk < 3; ++nAsk)
            for (const Case& c : aCases)
            {
                SCOPED_TRACE(std::string(c.pszName) + " in a burst, ask " + std::to_string(nAsk));
                EXPECT_EQ(nCountLadderTrusses(*c.pTruss, &m_doc), c.nLadders);
            }
    }
    m_doc.pGetTrussAr()->RemoveAll();
}

// Dormers count only in projects that know them (setting 9 at 601 or more,
// or 196 at 1): there every truss given must be a main or hip truss with
// its dormer switch on. The chamfer rules read the roof-line settings.
TEST_F(TrussCounts, DormersCountWhereTheProjectKnowsThemAndTheChamferRulesReadTheRoofLine)
{
    CRTruss* pDormer = pAdd("D1", 0, false);
    CRTruss* pPlain = pAdd("T1", 0, false);
    pDormer->m_nDormer = 1;
    CObArray aDormer, aBoth, aNone;
    aDormer.Add(pDormer);
    aBoth.Add(pDormer);
    aBoth.Add(pPlain);
    const struct
    {
        const char* pszName;
        double dSetting9;
        int nSetting196;
        bool bKnown;
    } aProjects[] = {{"setting 9 at 601", 601.0, 0, true},
                     {"setting 9 at 600", 600.0, 0, false},
                     {"setting 196 at 1", 0.0, 1, true}};
    for (const auto& c : aProjects)
    {
        SCOPED_TRACE(c.pszName);
        // Both settings are written in each round, so a value from the previous project cannot
        // decide the next one.
        m_doc.pGetCommon()->vSetReal(9, c.dSetting9);
        m_doc.vSetCommonInt(196, c.nSetting196);
        EXPECT_EQ(bTrussHasDormer(&m_doc, pDormer), c.bKnown);
        EXPECT_FALSE(bTrussHasDormer(&m_doc, pPlain));
        EXPECT_EQ(bAllHaveDormer(&m_doc, aDormer), c.bKnown);
        EXPECT_FALSE(bAllHaveDormer(&m_doc, aBoth)) << "one truss without a dormer";
        // An empty list answers false, although no truss in it lacks a dormer.
        EXPECT_FALSE(bAllHaveDormer(&m_doc, aNone)) << "no trusses";
    }
    // The last round left setting 196 at 1 and the dormer switch is still on, so the type alone
    // turns the answer to false.
    pDormer->m_Type = CRTrussType(5, 0);
    EXPECT_FALSE(bTrussHasDormer(&m_doc, pDormer)) << "loose timber has no dormer";

    const struct
    {
        const char* pszName;
        int n29, n64, n28;
        bool bLine0, bLine1;
    } aRules[] = {{"roof line 0 with 64 set", 0, 1, 0, true, false},
                  {"roof line 0 without 64", 0, 0, 0, false, false},
                  {"roof line 1 with 28 at -1", 1, 0, -1, false, true},
                  {"roof line 1 with 28 at -2", 1, 0, -2, false, true},
                  {"roof line 1 with 28 at 0", 1, 1, 0, false, false}};
    for (const auto& c : aRules)
    {
        SCOPED_TRACE(c.pszName);
        // The rules read nothing but the settings object, so a fresh one for each row replaces the
        // document.
        CRCommon common;
        common.vSetInt(29, c.n29);
        common.vSetInt(64, c.n64);
        common.vSetInt(28, c.n28);
        EXPECT_EQ(bChamferRuleRoofLine0(common), c.bLine0);
        EXPECT_EQ(bChamferRuleRoofLine1(common), c.bLine1);
        EXPECT_EQ(bChamferRuleAny(common), c.bLine0 || c.bLine1);
    }
}

TEST_F(TrussCounts, TheTrussesOnALayerAreThoseOfTheActiveProjectOnIt)
{
    CRTruss* pGround = pAdd("T1", 0, false);
    CRTruss* pUpper = pAdd("T2", 0, false);
    pGround->vSetLayer(0);
    pUpper->vSetLayer(2);
    m_doc.pGetTrussAr()->Add(pGround);
    m_doc.pGetTrussAr()->Add(pUpper);
    CObArray aFound;
    // Put in beforehand to show that old content is dropped, both when trusses are found and,
    // further down, when none are.
    aFound.Add(pGround);
    EXPECT_TRUE(bGetTrussesOnLayer(2, aFound));
    ASSERT_EQ(aFound.GetSize(), 1) << "the list is emptied first";
    EXPECT_EQ(aFound[0], pUpper);
    EXPECT_FALSE(bGetTrussesOnLayer(1, aFound));
    EXPECT_EQ(aFound.GetSize(), 0);
    // Both trusses belong to m_owned, which is destroyed before the document.
    m_doc.pGetTrussAr()->RemoveAll();
}
