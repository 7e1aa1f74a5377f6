/*
 * Checks the rules by which trusses are classified, compared, listed, grouped and counted, and
 * which of them a window keeps out of sight. The plain tests build trusses in a TrussSet and pass
 * its pointer list straight to the function under test; where a function needs the project, the
 * same pointers also go into a document's list. That list is emptied before the trusses are
 * destroyed, because they belong to the test. The later fixtures add what plain lists cannot give:
 * design files with top chords for the design order, and a framed plan window whose layer settings
 * decide what counts as hidden.
 */
#include <gtest/gtest.h>

#include "commands/tests/CommandTestSupport.h"

#include "app/KapDoc.h"
#include "designlink/DesignOrder.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "designlink/TrussPredicates.h"
#include "designlink/TrussSelection.h"
#include "designlink/TypeSubTypes.h"
#include "printing/RCutBillRun.h"
#include "project/RCommon.h"
#include "project/RLayers.h"
#include "truss/Truss.h"
#include "trussdata/RBasicTruss.h"
#include "trussdata/tests/DesignFileTestSupport.h"

#include <memory>
#include <vector>

namespace
{
// Owns its trusses through owned, while a holds plain pointers to them in the order they were
// added. Functions may therefore reorder or shorten a without freeing a truss.
struct TrussSet
{
    std::vector<std::unique_ptr<CRTruss>> owned;
    CObArray a;
    CRTruss* pAdd(const char* pszMark, short nFamily = 0, short nVariant = 0)
    {
        owned.push_back(std::make_unique<CRTruss>());
        CRTruss* p = owned.back().get();
        p->m_strMark = pszMark;
        p->m_strDesignName = pszMark;
        p->m_Type = CRTrussType(nFamily, nVariant);
        a.Add(p);
        return p;
    }
};

CString strJoin(const CStringArray& a)
{
    CString s;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        s += (i ? "," : "") + a[i];
    return s;
}
} // namespace

TEST(TrussPredicates, TypeTests)
{
    // In family 5 the variants 15 to 20 have a sub type, shown by the edges: 14 and 21 fail, 15
    // and 20 pass.
    struct Row
    {
        int nFamily, nVariant;
        bool bSubType;
    } rows[] = {{5, 14, false}, {5, 15, true}, {5, 20, true}, {5, 21, false}, {8, 0, true},
                {6, 0, false},  {13, 0, false}, {12, 3, true}, {4, 0, false}};
    for (const Row& r : rows)
        EXPECT_EQ(bIsTypeWithSubType(r.nFamily, r.nVariant), r.bSubType) << r.nFamily << "," << r.nVariant;
    // The family as a whole answers true even though some of its variants, such as 14, do not.
    EXPECT_TRUE(bFamilyHasSubTypes(5));
    EXPECT_FALSE(bFamilyHasSubTypes(6));

    TrussSet set;
    CRTruss* pBrace = set.pAdd("W1", 4, 0);
    // Ends 10 apart still count as level and 11 apart as sloped. With variant 1 the same heights
    // no longer make a sloped wind brace, and a null truss answers false.
    pBrace->m_dEndHeight[0] = 2400;
    pBrace->m_dEndHeight[1] = 2410;
    EXPECT_FALSE(bIsSlopedWindBrace(pBrace));
    pBrace->m_dEndHeight[1] = 2411;
    EXPECT_TRUE(bIsSlopedWindBrace(pBrace));
    pBrace->m_Type = CRTrussType(4, 1);
    EXPECT_FALSE(bIsSlopedWindBrace(pBrace));
    EXPECT_FALSE(bIsSlopedWindBrace(nullptr));

    EXPECT_TRUE(bIsLooseTimber1or14(set.pAdd("C", 5, 14)));
    EXPECT_TRUE(bIsLooseTimber0or13(set.pAdd("R", 5, 13)));
    // Variant 13 alone is not enough; the family has to be 5 as well.
    EXPECT_FALSE(bIsLooseTimber0or13(set.pAdd("X", 0, 13)));
    EXPECT_TRUE(bIsLooseTimberTrimmer(set.pAdd("T", 5, 15)));
    EXPECT_TRUE(bIsHipOrHipCornerTruss(set.pAdd("H", 0, 5)));
    EXPECT_FALSE(bIsHipOrHipCornerTruss(set.pAdd("M", 0, 2)));
}

TEST(TrussPredicates, TwoHipMacroTrussesShareEndOneOnlyThroughAnObject)
{
    TrussSet set;
    CRTruss* pA = set.pAdd("H1");
    CRTruss* pB = set.pAdd("H2");
    CRTruss* pWallA = set.pAdd("W1", 5, 0);
    CRTruss* pWallB = set.pAdd("W2", 5, 0);
    // Both trusses need code 161 and the same object at end 1. The last row matters most: two null
    // ends are equal pointers, but they must not pass as a shared object.
    struct Row { const char* pszName; int nCodeB; CRTruss* pEndA; CRTruss* pEndB; bool bShared; } rows[] = {
        {"both made by the macro, one object", 161, pWallA, pWallA, true},
        {"another macro", 160, pWallA, pWallA, false},
        {"two objects", 161, pWallA, pWallB, false},
        {"both ends free", 161, nullptr, nullptr, false},
    };
    for (const Row& r : rows)
    {
        pA->m_nMacroCode = 161;
        pB->m_nMacroCode = r.nCodeB;
        pA->m_pEndObject[1] = r.pEndA;
        pB->m_pEndObject[1] = r.pEndB;
        EXPECT_EQ(bShareEnd1Shape161(pA, pB), r.bShared) << r.pszName;
        // Asked both ways round, because the answer must not depend on which truss comes first.
        EXPECT_EQ(bShareEnd1Shape161(pB, pA), r.bShared) << r.pszName;
    }
    EXPECT_FALSE(bShareEnd1Shape161(pA, nullptr));
}

TEST(TrussPredicates, DimensionsForKind)
{
    CRTruss t;
    t.m_dEndHeight[0] = 1000;
    t.m_dEndHeight[1] = 1199;
    // Emptied first, so that the one entry added next is all the truss has.
    t.m_Dimensions.vRemoveAll();
    t.m_Dimensions.vAddEntry(1, 1, 100, "C24", 0, 100, "");
    // Nearly level: both dimension kinds are needed.
    EXPECT_FALSE(bHasDimensionsForKind(t, 1));
    // At 1199 the ends were 199 apart and the single entry was not enough; at 1300 they are 300
    // apart and it satisfies each of the four kinds asked for.
    t.m_dEndHeight[1] = 1300;
    EXPECT_TRUE(bHasDimensionsForKind(t, 1));
    EXPECT_TRUE(bHasDimensionsForKind(t, 5));
    EXPECT_TRUE(bHasDimensionsForKind(t, 2));
    EXPECT_TRUE(bHasDimensionsForKind(t, 4));
}

TEST(TrussPredicates, MarkSortPairOrder)
{
    // The comparison goes by pitch, then family, then mark. 30.05 against 30.0 differs by 0.05 and
    // counts as equal, so family 0 against 1 keeps the first in front.
    CRMarkSortPair pair;
    pair.m_dPitch[0] = 30.05;
    pair.m_dPitch[1] = 30.0;
    pair.m_nFamily[0] = 0;
    pair.m_nFamily[1] = 1;
    // Pitches within 0.1 fall through to the family.
    EXPECT_FALSE(pair.bFirstGoesAfter());
    pair.m_nFamily[0] = 1;
    // Pitch, family and mark now all tie, and the answer is true: a full tie puts the first after,
    // so this is not a strict "less than" that a standard sort could use.
    pair.m_strMark[0] = pair.m_strMark[1] = "T1";
    EXPECT_TRUE(pair.bFirstGoesAfter());
    pair.m_strMark[1] = "T2";
    EXPECT_FALSE(pair.bFirstGoesAfter());
    // 30.05 against 45 is a real difference, so the pitch decides before the marks are looked at:
    // the steeper one goes first.
    pair.m_dPitch[1] = 45.0;
    EXPECT_TRUE(pair.bFirstGoesAfter());
}

TEST(TrussPredicates, SupportInfoWithoutSupports)
{
    CKapDoc doc;
    // The function is given no document, so this one is made the active document for the length of
    // the test.
    CForcedDocScope scope(&doc);
    CRTruss t;
    // The three results start with values other than the expected ones, to show that they are
    // reset even when there is no support.
    double dZ = 5.0;
    int nCount = 7;
    bool bPeak = true;
    EXPECT_EQ(nGetSupportInfo(&t, dZ, nCount, bPeak), 0);
    EXPECT_EQ(dZ, 0.0);
    EXPECT_EQ(nCount, 0);
    EXPECT_FALSE(bPeak);
}

TEST(TrussPredicates, MarkQueries)
{
    CKapDoc doc;
    TrussSet set;
    CRTruss* a = set.pAdd("A");
    CRTruss* b = set.pAdd("a");
    set.pAdd("B");
    // A and a are one mark in two spellings, so their two groups make it a mark with several
    // groups.
    a->m_strGroup = "G1";
    b->m_strGroup = "G2";
    for (INT_PTR i = 0; i < set.a.GetSize(); ++i)
        doc.pGetTrussAr()->Add(set.a[i]);
    EXPECT_TRUE(bMarkHasSeveralGroups(&doc, "A"));
    EXPECT_FALSE(bMarkHasSeveralGroups(&doc, "B"));
    EXPECT_TRUE(bIsOnlyTrussWithMark(set.owned[2].get(), set.a));
    EXPECT_FALSE(bIsOnlyTrussWithMark(a, set.a));
    EXPECT_TRUE(bContainsMark(set.a, "b"));
    EXPECT_FALSE(bContainsZqpName(set.a, "C"));
    // A single truss that stands for no others counts nothing.
    EXPECT_EQ(nCountSameMark(set.owned[2].get(), &doc), 0);
    // Now both trusses of the mark stand for several, and the count of 2 includes the one that
    // asks.
    a->vSetMultiple(1);
    b->vSetMultiple(1);
    EXPECT_EQ(nCountSameMark(a, &doc), 2);
    // The set was declared after the document and is destroyed first, so the document must let go
    // of its trusses here.
    doc.pGetTrussAr()->RemoveAll();
}

TEST(TrussLists, PickingAndDropping)
{
    TrussSet set;
    set.pAdd("t1", 0, 0);
    set.pAdd("T1", 5, 3);
    CRTruss* pJoist = set.pAdd("T2", 0, 2);
    // Its type stays 0,2, but the flag makes it count as family 8 too. It is therefore found under
    // family 0 and under family 8, yet not under 8 with variant 1, which asks for the type itself.
    pJoist->vSetJoistFlag(1);
    set.pAdd("J1", 8, 1);

    CStringArray aMarks;
    // A mark is listed in the spelling met first, so T1 disappears behind t1.
    vGetTrussMarks(set.a, aMarks);
    EXPECT_EQ(strJoin(aMarks), CString("t1,T2,J1"));

    CObArray aType;
    vGetTrussesByType(set.a, 0, -1, aType);
    EXPECT_EQ(aType.GetSize(), 2);
    aType.RemoveAll();
    vGetTrussesByType(set.a, 8, -1, aType);
    ASSERT_EQ(aType.GetSize(), 2);
    EXPECT_EQ(aType[0], pJoist);
    aType.RemoveAll();
    vGetTrussesByType(set.a, 8, 1, aType);
    ASSERT_EQ(aType.GetSize(), 1);
    EXPECT_EQ(aType[0], set.a[3]);

    CObArray aCopy;
    aCopy.Append(set.a);
    // Leaves t1, T2 and J1. Removing family 0 with any variant (-1) then takes t1 and also T2,
    // joist flag or not.
    vRemoveDuplicateMarks(aCopy);
    EXPECT_EQ(aCopy.GetSize(), 3);
    vRemoveTrussesOfType(aCopy, 0, -1);
    ASSERT_EQ(aCopy.GetSize(), 1);
    EXPECT_EQ(aCopy[0], set.a[3]);
    // The copy now holds J1, t1, T1, T2 and J1. Dropping T1 takes both spellings and leaves three,
    // with J1 still in there twice.
    aCopy.Append(set.a);
    vRemoveTrussesWithMark(aCopy, "T1");
    EXPECT_EQ(aCopy.GetSize(), 3);
}

// A list made before the user removed trusses keeps only those the project
// still holds as trusses of its plan, in their order.
TEST(TrussLists, KeepingTheDocumentsTrussesDropsTheRemovedOnes)
{
    CKapDoc doc;
    auto pNew = [&](const char* pszMark) {
        auto* p = new CRTruss;
        p->m_strMark = pszMark;
        doc.pGetTrussAr()->Add(p);
        return p;
    };
    CRTruss* pA = pNew("A");
    CRTruss* pB = pNew("B");
    // Neither of these is ever given to the document. One stands in the list twice, so a pass that
    // skipped the entry after a removal, or stopped at the first match, would show.
    CRTruss removed, other;
    CObArray aList;
    for (CObject* p : std::initializer_list<CObject*>{&removed, pA, &other, pB, &removed})
        aList.Add(p);
    vKeepDocumentTrusses(&doc, aList);
    ASSERT_EQ(aList.GetSize(), 2);
    EXPECT_EQ(aList[0], pA);
    EXPECT_EQ(aList[1], pB);
}

// Of the trusses of one mark (its case and its accented letters folded)
// the first stays, in its place; what is no truss stays where it was.
TEST(TrussLists, ADuplicateMarkLeavesTheFirstTrussOfItsMarkAndEveryOtherObjectInPlace)
{
    TrussSet set;
    // An object that is no CRTruss, so the function has to check what it holds before it reads a
    // mark.
    struct CNotATruss : CObject
    {
    } notATruss, another;
    set.a.Add(&notATruss);
    for (const char* psz : {"T1", "t1", "T\xe9", "T2", "T\xc9", "T1 ", "T2", "T1"})
        set.pAdd(psz);
    // Pushes the entries from place 5 on by one, which the expected places below take into
    // account: 6 is the upper-case accented mark, dropped as a double of 3, and 7 is "T1 ", whose
    // trailing blank makes it a mark of its own.
    set.a.InsertAt(5, &another);
    // The same object a second time; both places have to survive, since only trusses are compared
    // by mark.
    set.a.Add(&another);
    CObArray aDistinct;
    aDistinct.Append(set.a);
    vRemoveDuplicateMarks(aDistinct);
    const std::vector<CObject*> aExpected = {&notATruss, set.a[1], set.a[3], set.a[4], &another, set.a[7], &another};
    ASSERT_EQ(aDistinct.GetSize(), INT_PTR(aExpected.size()));
    for (size_t i = 0; i < aExpected.size(); ++i)
        EXPECT_EQ(aDistinct[INT_PTR(i)], aExpected[i]) << "place " << i;
}

TEST(TrussLists, MarksFromPrefix)
{
    TrussSet set;
    // A5 lacks the prefix and never appears, and the second T5 adds no second entry. The results
    // keep the order of the list, so T1 comes last.
    for (const char* p : {"T4", "T5", "T6", "T12", "T1", "A5", "T5"})
        set.pAdd(p);
    auto marks = [&](int nMode, const char* pszStart) {
        CRMarkTrussAr aMarks;
        vCollectMarksFrom(set.a, "T", aMarks, nMode, pszStart);
        CString s;
        for (const CRMarkTruss& m : aMarks)
            s += m.strMark + " ";
        return s;
    };
    // Mode 2 keeps the numbers from the start on, mode 1 those up to it, both including the start
    // itself, and mode 0 ignores it. Numbers are compared by value: 12 comes after 5, although as
    // text it would come before.
    EXPECT_EQ(marks(2, "5"), CString("T5 T6 T12 "));
    EXPECT_EQ(marks(1, "5"), CString("T4 T5 T1 "));
    EXPECT_EQ(marks(0, "5"), CString("T4 T5 T6 T12 T1 "));
    // A start that is no number compares the number texts as text: digits
    // come before letters.
    EXPECT_EQ(marks(2, "A"), CString(""));
}

TEST(TrussLists, NumericOrder)
{
    // Each run of digits is filled up to three places, and a longer run is left as it is. Compared
    // this way T9 becomes T009 and sorts before T010, where plain text would put T10 first.
    EXPECT_EQ(strPadDigitRuns("B12C3"), CString("B012C003"));
    EXPECT_EQ(strPadDigitRuns("1234"), CString("1234"));
    TrussSet set;
    for (const char* p : {"T10", "T9", "T100", "T1a"})
        set.pAdd(p);
    vSortTrussesByZqpName(set.a);
    CString s;
    for (INT_PTR i = 0; i < set.a.GetSize(); ++i)
        s += static_cast<CRTruss*>(set.a[i])->m_strDesignName + " ";
    EXPECT_EQ(s, CString("T1a T9 T10 T100 "));

    CRDesignValueAr aValues{{"a", 1.0}, {"b", 3.0}, {"c", 2.0}};
    vSortByValueDesc(aValues);
    EXPECT_EQ(aValues[0].strText + aValues[1].strText + aValues[2].strText, CString("bca"));
    CArray<short, short> aShorts;
    aShorts.Add(4);
    aShorts.Add(7);
    // The result is the place in the array, or -1 when the value is missing.
    EXPECT_EQ(nFindShort(aShorts, 7), 1);
    EXPECT_EQ(nFindShort(aShorts, 5), -1);
}

TEST(TrussLists, CollectIntoMarkAndSets)
{
    CKapDoc doc;
    TrussSet set;
    CRTruss* a1 = set.pAdd("A");
    CRTruss* a2 = set.pAdd("A");
    CRTruss* b1 = set.pAdd("B");
    CRTruss* b2 = set.pAdd("B");
    for (CRTruss* p : {a1, a2, b1, b2})
    {
        p->vSetMultiple(1);
        doc.pGetTrussAr()->Add(p);
    }
    a1->vSetMultipleCount(2);
    a2->vSetMultipleCount(2);
    b1->vSetMultipleCount(3);
    b2->vSetMultipleCount(3);
    CObArray aGroup;
    aGroup.Add(a1);
    aGroup.Add(b1);
    // Moves a1 from A to B, while b1 is there already. A goes from 2 to 1 and B from 3 to 4, and
    // all trusses now in B receive the 4. Just three trusses here carry B, so the 4 comes from the
    // stored counts and not from counting the list.
    vCollectIntoMark(&doc, aGroup, "B");
    EXPECT_EQ(a2->nGetMultipleCount(), 1);
    EXPECT_EQ(a1->nGetMultipleCount(), 4);
    EXPECT_EQ(b1->nGetMultipleCount(), 4);
    EXPECT_EQ(b2->nGetMultipleCount(), 4);

    // With 0 sets the number is ignored and all four trusses share one list. With 2 sets a1 goes
    // to place 1, its set number less one, and the three others to place 0.
    a1->m_nProductionSet = 2;
    CGCArray<CObArray> aSets;
    vSplitTrussesByProductionSet(0, set.a, aSets);
    ASSERT_EQ(aSets.GetSize(), 1);
    EXPECT_EQ(aSets[0]->GetSize(), 4);
    CGCArray<CObArray> aBySet;
    vSplitTrussesByProductionSet(2, set.a, aBySet);
    ASSERT_EQ(aBySet.GetSize(), 2);
    EXPECT_EQ(aBySet[0]->GetSize(), 3);
    EXPECT_EQ(aBySet[1]->GetSize(), 1);

    a1->m_dLoadCC = 600;
    b1->m_dLoadCC = 1200;
    // The spacings given are 600 and 1200, and a2, which was given none, ends up with the larger.
    vSetCommonLoadSpacing(set.a);
    EXPECT_EQ(a2->dGetLoadCC(), 1200.0);
    doc.pGetTrussAr()->RemoveAll();
}

TEST(TrussLists, ScaleFixedCount)
{
    CKapDoc doc;
    CRBasicTruss t;
    t.m_strMark = "B1";
    t.m_nPlies = 2;
    t.vSetFixedCount(6);
    // 6 pieces on 2 plies are 3 for each ply, so 3 plies make 9. The plain truss has no fixed
    // count, and its -1 must stay -1 and not be scaled.
    vScaleFixedCount(&doc, &t, 3);
    EXPECT_EQ(t.nGetFixedCount(), 9);
    CRTruss plain;
    vScaleFixedCount(&doc, &plain, 3);
    EXPECT_EQ(plain.nGetFixedCount(), -1);
}

namespace
{
class MarksForDesign : public DesignFileTest
{
protected:
    void TearDown() override
    {
        // The document is a member of the base class and outlives m_owned, so its list is emptied
        // before the trusses go.
        m_doc.pGetTrussAr()->RemoveAll();
        DesignFileTest::TearDown();
    }
    // A placed truss of the type whose design file, when given, holds one top
    // chord rising over the run from 0 to the rise.
    void vPlace(const char* pszMark, short nFamily, double dRun, double dRise)
    {
        m_owned.push_back(std::make_unique<CRTruss>());
        CRTruss* p = m_owned.back().get();
        p->m_strMark = p->m_strDesignName = pszMark;
        p->m_Type = CRTrussType(nFamily, 0);
        m_doc.pGetTrussAr()->Add(p);
        // A run of 0 places the truss without writing a design file, which is how a mark without
        // top chords is made.
        if (dRun <= 0.0)
            return;
        // The four corners are (0,0), (run, rise), (run, rise + 50) and (0,50): a strip 50 high
        // whose long edges both have the pitch under test.
        char sz[200];
        std::snprintf(sz, sizeof sz, "[Geo_ZOL]\nPoly_no=1\nPoly_1=1,4,0,0,%g,%g,%g,%g,0,50,0,1\n", dRun, dRise, dRun,
                      dRise + 50.0);
        WriteDesignFile(sz, pszMark);
    }
    std::vector<std::unique_ptr<CRTruss>> m_owned;
};
} // namespace

TEST_F(MarksForDesign, GoSteepestFirstThenByFamilyAndAMarkWithoutTopChordsDrops)
{
    // 1732.05 over 3000 is a pitch of 30 degrees and 2000 over 2000 one of 45, so A and D tie on
    // pitch and differ in family.
    vPlace("A", 0, 3000, 1732.05);
    vPlace("C", 0, 0, 0);
    vPlace("D", 5, 3000, 1732.05);
    vPlace("B", 0, 2000, 2000);
    CStringArray aMarks;
    for (const char* psz : {"A", "C", "D", "B"})
        aMarks.Add(psz);
    // Works on the array itself: it reorders the marks and also shortens it, since C is taken out
    // and not put last.
    vSortMarksForDesign(aMarks);
    EXPECT_EQ(strJoin(aMarks), CString("B,A,D")) << "45 degrees first; at 30 the lower family first; C has no chords";
}

// The question about trusses of a mark on layers out of sight asks what the
// active window draws: with all layers shown only a hidden background layer
// keeps a truss out of sight.
class MarkOutOfSight : public CommandViewTest
{
};

TEST_F(MarkOutOfSight, ATrussIsOutOfSightWhereTheActiveWindowDrawsNoneOfItsLayer)
{
    CChildFrame* pFrame = nullptr;
    // A failed assertion inside the helper returns from the helper alone; this wrapper ends the
    // test too, before the null frame could be used.
    ASSERT_NO_FATAL_FAILURE(vOpenActiveFramedPlan(m_pMain, m_pDoc, pFrame));
    std::vector<std::unique_ptr<CRTruss>> aOwned;
    for (const int nId : aAddLayerKinds(*m_pDoc->pGetLayers()))
    {
        aOwned.push_back(std::make_unique<CRTruss>());
        // The ids come in the order of g_aLayerKinds, so the truss just added belongs to the kind
        // with the same index. Each kind's name is its truss's mark, so every mark sits on exactly
        // one layer.
        aOwned.back()->m_strMark = g_aLayerKinds[aOwned.size() - 1].szName;
        aOwned.back()->vSetLayer(short(nId));
        m_pDoc->pGetTrussAr()->Add(aOwned.back().get());
    }
    pFrame->m_nCurLayer = aOwned[0]->nGetLayer();
    for (bool bAllLayers : {false, true})
    {
        pFrame->vSetShowFlag(26, bAllLayers ? 1 : 0);
        for (const SLayerKind& kind : g_aLayerKinds)
            EXPECT_EQ(bMarkInHiddenLayer(m_pDoc, kind.szName), !(bAllLayers ? kind.bDrawnWithAllLayers : kind.bDrawnAlone))
                << kind.szName << (bAllLayers ? ", all layers shown" : "");
    }
    m_pDoc->pGetTrussAr()->RemoveAll();
}

// A mark with one truss on the window's current layer and a designed one on
// a layer of each kind, under the three ways a window draws its layers: the
// cutting list's "current layers" keep the trusses the window draws, its
// question about a mark split by what is out of sight asks exactly when it
// dropped some of the mark's trusses, and the scope "current layers" is
// offered as soon as a designed truss is out of sight.
TEST_F(MarkOutOfSight, TheCuttingListsCurrentLayersAreTheLayersTheActiveWindowDraws)
{
    CChildFrame* pFrame = nullptr;
    ASSERT_NO_FATAL_FAILURE(vOpenActiveFramedPlan(m_pMain, m_pDoc, pFrame));
    // The design file written below lies in the project's folder under the trusses' design name,
    // M.
    m_pDoc->SetPathName("D:\\jobs\\cut\\cut.kqp", FALSE);
    m_pDoc->pGetCommon()->vSetInt(155, 1);
    WriteHostFile(DrivePath("d/jobs/cut/M.zqi"), "[Geo_ZOL]\n");
    CRLayers& layers = *m_pDoc->pGetLayers();
    const std::vector<int> aIds = aAddLayerKinds(layers);
    pFrame->m_nCurLayer = aIds[0];
    enum EDraws { TableAsItSays, CurrentLayerAlone, AllLayers };
    for (const EDraws eDraws : {TableAsItSays, CurrentLayerAlone, AllLayers})
    {
        // One switch belongs to the layer table and the other to the frame. Both are set in every
        // round, so that nothing of the previous way of drawing remains.
        layers.vSetCurrentOnly(eDraws == CurrentLayerAlone);
        pFrame->vSetShowFlag(26, eDraws == AllLayers ? 1 : 0);
        // Starts at 1 because the layer of kind 0 is the current one, which holds the mark's other
        // truss.
        for (size_t k = 1; k < aIds.size(); ++k)
        {
            const SLayerKind& kind = g_aLayerKinds[k];
            // With the current layer alone, a further layer is still drawn if it is a visible
            // background layer.
            const bool bDrawn = eDraws == AllLayers           ? kind.bDrawnWithAllLayers
                                : eDraws == CurrentLayerAlone ? kind.bBackground && kind.bVisible
                                                              : kind.bDrawnAlone;
            const CString strCase = CString(kind.szName) + (eDraws == AllLayers           ? ", all layers"
                                                            : eDraws == CurrentLayerAlone ? ", current layer alone"
                                                                                          : "");
            // Both live for one round, so the document's list has to be emptied before the round
            // ends.
            CRTruss onCurrent, onKind;
            for (CRTruss* p : {&onCurrent, &onKind})
            {
                p->m_strMark = p->m_strDesignName = "M";
                p->m_nQuantity = 1;
                m_pDoc->pGetTrussAr()->Add(p);
            }
            onCurrent.vSetLayer(short(aIds[0]));
            onKind.vSetLayer(short(aIds[k]));
            // Just the truss on the layer under test counts as designed, so the last check below
            // cannot be answered by the one on the current layer.
            onKind.m_nDesignState = 1;

            CRCutBillRun run;
            run.vStart(0, 0, 1, 0, 0, false, 1);
            // Searched by address, because both trusses have the same mark and design name.
            INT_PTR nKept = -1;
            for (INT_PTR i = 0; i < run.trusses.GetSize(); ++i)
                if (run.trusses[i] == &onKind)
                    nKept = i;
            EXPECT_EQ(nKept >= 0, bDrawn) << strCase.GetString();
            // With every layer drawn nothing of the mark is left out of the count.
            EXPECT_EQ(bMarkPartlyHidden(m_pDoc, "M"), eDraws != AllLayers && !bDrawn) << strCase.GetString();
            // Differs from the check before it when all layers are shown: a designed truss on a
            // layer that is still not drawn offers the scope, though the mark is not reported as
            // partly hidden.
            EXPECT_EQ(bAnyHiddenDesignedTruss(), !bDrawn) << strCase.GetString();
            m_pDoc->pGetTrussAr()->RemoveAll();
        }
    }
}

// A truss out of sight offers the scope "current layers" to a dialog that
// takes any truss, designed or not; the print dialogs, which take only
// designed trusses, offer it for a designed one alone.
TEST_F(MarkOutOfSight, AnUndesignedTrussOutOfSightOffersCurrentLayersWhereAnyTrussCounts)
{
    CChildFrame* pFrame = nullptr;
    ASSERT_NO_FATAL_FAILURE(vOpenActiveFramedPlan(m_pMain, m_pDoc, pFrame));
    const std::vector<int> aIds = aAddLayerKinds(*m_pDoc->pGetLayers());
    pFrame->m_nCurLayer = aIds[0];
    CRTruss hidden;
    hidden.m_strMark = "U1";
    hidden.vSetLayer(short(aIds[2]));
    // Makes sure of the premise: if this kind were drawn, the truss would not be out of sight and
    // the test would prove nothing.
    ASSERT_FALSE(g_aLayerKinds[2].bDrawnAlone);
    m_pDoc->pGetTrussAr()->Add(&hidden);
    ASSERT_FALSE(hidden.bHasDesignFile());
    enum : int { DLG_CUTTING_BILL = 228, ID_ALL = 1026, ID_CURRENT = 1027, ID_SELECTED = 1028 };
    for (bool bDesignedOnly : {true, false})
    {
        SCOPED_TRACE(bDesignedOnly ? "designed trusses only" : "any truss");
        CDialog dlg(DLG_CUTTING_BILL);
        CKvTestDriver::AnswerDialog(DLG_CUTTING_BILL, [&](CKvDialogScript& s) {
            // Called from inside the script, while the dialog is open and its controls exist. The
            // dialog itself is a plain CDialog on the resource, so what is enabled and checked
            // comes from this call.
            vInitScopeControls(s.GetDialog(), ID_ALL, ID_CURRENT, ID_SELECTED, 0, 0, 0, bDesignedOnly);
            EXPECT_EQ(s.IsEnabled(ID_CURRENT), !bDesignedOnly);
            EXPECT_EQ(s.GetCheck(ID_CURRENT) == BST_CHECKED, !bDesignedOnly) << "offered, it is the one checked";
            // Closes the dialog, without which DoModal would not return.
            s.Cancel();
        });
        dlg.DoModal();
    }
    m_pDoc->pGetTrussAr()->RemoveAll();
}
