// What the Material page asks of the bracing and timber-size records.
#include "app/KapDoc.h"
#include "trussdata/RBracing.h"
#include "trussdata/RDimensions.h"
#include "trussdata/TrussType.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace {

// The same id comes twice where the member type or the dormer flag turns the answer: id 43 applies
// on family 4 variant 2 and not on variant 1, id 31 with a dormer and not without one.
TEST(TimberRecords, KindsThatApplyToAMemberType)
{
    struct Case
    {
        const char* pszName;
        int nId;
        short nFamily, nVariant;
        int nGirder;
        bool bDormer;
        bool bApplies;
    } cases[] = {
        {"hip diagonal top chord never", 25, 0, 0, 0, false, false},
        {"beam bottom chord", 2, 2, 0, 0, false, true},
        {"beam top chord", 0, 2, 0, 0, false, false},
        {"K chord on K bracing", 43, 4, 2, 0, false, true},
        {"K chord on L bracing", 43, 4, 1, 0, false, false},
        {"rafter size on a rafter", 5, 5, 0, 0, false, true},
        {"rafter size on a ceiling", 5, 5, 1, 0, false, false},
        {"infill purlin on a trimmer", 14, 5, 15, 0, false, true},
        {"plank top chord", 0, 3, 0, 0, false, true},
        {"valley web", 11, 0, 4, 0, false, true},
        {"girder bottom chord only with girders", 4, 0, 0, 0, false, false},
        {"all girders lose the plain bottom chord", 2, 0, 0, 1, false, false},
        {"web of a main truss", 30, 0, 0, 0, false, true},
        {"no web with a dormer", 30, 0, 0, 0, true, false},
        {"joist sizes reserved to joists", 26, 0, 0, 0, false, false},
        {"joist end vertical on a joist", 41, 8, 0, 0, false, true},
        {"top chord not on a joist", 0, 8, 0, 0, false, false},
        {"collar with a dormer", 31, 0, 1, 0, true, true},
        {"collar without", 31, 0, 1, 0, false, false},
    };
    // bDimApplies takes a flat type index, so each family and variant pair is converted first.
    // EXPECT lets the remaining rows run after a failure, and the streamed name tells which row
    // failed.
    for (const Case& c : cases)
        EXPECT_EQ(bDimApplies(c.nId, nGetFlatTypeIndex(c.nFamily, c.nVariant), c.nGirder, c.bDormer), c.bApplies)
            << c.pszName;
    EXPECT_EQ(nTimberVariantOfDim(38), 18);
    EXPECT_EQ(nTimberVariantOfDim(11), -1);
    CKapDoc doc;
    EXPECT_FALSE(bDefaultDimShown(44, &doc, true));
    EXPECT_TRUE(bDefaultDimShown(31, &doc, true));
    EXPECT_FALSE(bDefaultDimShown(32, &doc, false));
}

TEST(TimberRecords, GroupsCopiesAndDisplayOrder)
{
    CRDimensions dims;
    CArray<int, int> aDepths;
    // The 9 is a leftover for the call to clear: with no id in group 99 it must return 0 and also
    // leave the array empty.
    aDepths.Add(9);
    EXPECT_EQ(dims.nGetIdsOfGroup(99, aDepths, true), 0);
    EXPECT_EQ(aDepths.GetSize(), 0);
    // The depth of id 2 is carried over to the new id 60, and group 61, one above that id, is then
    // expected to hold a single id.
    dims.vAddCopyOf(2, 60);
    EXPECT_EQ(dims.nGetDim(60), dims.nGetDim(2));
    EXPECT_EQ(dims.nGetIdsOfGroup(61, aDepths, false), 1);
    CKapDoc doc;
    doc.eDesignCode = 4;
    CArray<int, int> aIds;
    dims.vGetDisplayIds(&doc, aIds);
    // Positions 2 and 14 are read next, so a shorter list has to end the test here.
    ASSERT_GT(aIds.GetSize(), 14);
    EXPECT_EQ(aIds[2], 25);
    EXPECT_EQ(aIds[14], 13);
    doc.eDesignCode = 3;
    aIds.RemoveAll();
    dims.vGetDisplayIds(&doc, aIds);
    // Position 14 held id 13 under code 4 and holds id 12 under code 3: the order depends on the
    // document's design code.
    EXPECT_EQ(aIds[14], 12);
    dims.m_bOwnValues = 0;
    aIds.RemoveAll();
    dims.vGetDisplayIds(&doc, aIds);
    EXPECT_EQ(aIds[aIds.GetSize() - 1], 60);
}

TEST(TimberRecords, CommonValuesOverASelection)
{
    CRDimensions a, b;
    CRBracing brac;
    CObArray aRecords;
    aRecords.Add(&a);
    aRecords.Add(&b);
    int n = 0;
    EXPECT_TRUE(bCommonDepth(0, aRecords, n));
    b.vSetDim(0, 170);
    EXPECT_FALSE(bCommonDepth(0, aRecords, n));
    b.vSetGrade(1, "C24");
    CString strGrade;
    EXPECT_FALSE(bCommonGrade(1, aRecords, strGrade));
    EXPECT_TRUE(bCommonGradeActive(aRecords));
    b.m_bLockActive = 1;
    EXPECT_FALSE(bCommonLockActive(aRecords));

    CRBracing other;
    // A new record's value is matched here by 400.9: the 0.9 does not count as a difference, and
    // the value handed back is the whole 400. At 402 the two records no longer agree.
    other.vSetItemDouble(0, 400.9);
    CObArray aBracing;
    aBracing.Add(&brac);
    aBracing.Add(&other);
    double d = 0;
    EXPECT_TRUE(bCommonBracValue(0, aBracing, d));
    EXPECT_DOUBLE_EQ(d, 400.0);
    other.vSetItemDouble(0, 402);
    EXPECT_FALSE(bCommonBracValue(0, aBracing, d));
    // This selection has bracing records and no timber sizes; the depth question still answers
    // true, with 1 as the depth.
    EXPECT_TRUE(bCommonDepth(0, aBracing, n));
    EXPECT_EQ(n, 1);
    EXPECT_DOUBLE_EQ(brac.dGetValueByKind(5), 500.0);
}

// Projects saved before the timber sizes carried chord depths of their own:
// the chord ids get the depths of the project's code, their largest depths
// stay as stored.
TEST(TimberRecords, OldChordDepthsFollowTheCode)
{
    struct Case
    {
        short nCode;
        int nDepth10, nDepth11;
    };
    // Codes 3 and 102 share one pair of depths and code 4 has its own, with 0 for id 11. The
    // stored 100 and 300 match none of these, so a value left alone can be told from one
    // rewritten.
    for (const Case& c : {Case{3, 72, 60}, Case{102, 72, 60}, Case{4, 145, 0}})
    {
        SCOPED_TRACE(c.nCode);
        CKapDoc doc;
        doc.eDesignCode = c.nCode;
        CRDimensions dims;
        for (int nId : {10, 11, 20})
        {
            dims.vSetDim(nId, 100);
            dims.vSetItemValue(nId, 300);
        }
        dims.vFixOldDepths(&doc);
        EXPECT_EQ(dims.nGetDim(10), c.nDepth10);
        EXPECT_EQ(dims.nGetDim(20), c.nDepth10);
        EXPECT_EQ(dims.nGetDim(11), c.nDepth11);
        EXPECT_EQ(dims.nGetItemValue(10), 300);
        EXPECT_EQ(dims.nGetDim(12), CRDimensions().nGetDim(12)) << "other ids keep their depth";
    }
    // A record without an entry 0 is not one of those files' records.
    CKapDoc doc;
    CRDimensions none;
    // A new record comes with entries, so it is emptied first; entry 10 alone then has a depth
    // that would change if the lack of an entry 0 did not stop the call.
    none.vRemoveAll();
    // The arguments are id, group, depth, grade, lock code, largest depth and extra text.
    none.vAddEntry(10, 11, 100, "", -1, 0, "");
    none.vFixOldDepths(&doc);
    EXPECT_EQ(none.nGetDim(10), 100);
}

} // namespace

// A truss takes the document's sizes by assignment onto its own entries:
// whatever it had before, it ends with the source's entries in the source's
// order, each with the source's values, and no extra text.
TEST(TimberRecords, AnAssignmentLeavesTheSourcesEntriesWhateverTheTargetHeld)
{
    struct Case
    {
        const char* pszName;
        int nSource, nTarget;
        bool bSourceTexts = true;
    };
    for (const Case& c : {Case{"fewer entries than the target", 3, 6}, Case{"more entries than the target", 6, 2},
                          Case{"as many", 4, 4}, Case{"an empty source", 0, 3}, Case{"an empty target", 3, 0},
                          Case{"a source without texts over a target with them", 4, 6, false}})
    {
        SCOPED_TRACE(c.pszName);
        CRDimensions source, target;
        source.vRemoveAll();
        target.vRemoveAll();
        for (int i = 0; i < c.nSource; ++i)
        {
            if (!c.bSourceTexts)
            {
                source.vAddEntry(10 + i, 20 + i, 100 + i, "", i % 3 - 1, 200 + i, "");
                continue;
            }
            source.vAddEntry(10 + i, 20 + i, 100 + i, CString("C") + char('0' + i), i % 3 - 1, 200 + i, "source extra");
            source.vSetText(10 + i, CString("text ") + char('a' + i));
        }
        for (int i = 0; i < c.nTarget; ++i)
        {
            // Ids, groups, depths and texts of the target overlap with none of the source's, so an
            // entry or a text left over from before the assignment shows up as a wrong value.
            target.vAddEntry(i, 40 + i, 300 + i, "T", 1, 400 + i, "target extra");
            target.vSetText(i, "target text");
        }
        source.m_bGradeActive = 1;
        target = source;
        // ASSERT is used because the loop below reads by position up to the source's count.
        ASSERT_EQ(target.nGetCount(), c.nSource);
        EXPECT_EQ(target.m_bGradeActive, 1);
        for (int i = 0; i < c.nSource; ++i)
        {
            const int nId = 10 + i;
            EXPECT_EQ(target.nGetIdAt(i), nId);
            EXPECT_EQ(target.nGetGroup(nId), 20 + i);
            EXPECT_EQ(target.nGetDim(nId), 100 + i);
            EXPECT_EQ(target.GetGrade(nId), c.bSourceTexts ? CString("C") + char('0' + i) : CString());
            EXPECT_EQ(target.nGetLockCode(nId), i % 3 - 1);
            EXPECT_EQ(target.nGetItemValue(nId), 200 + i);
            EXPECT_EQ(target.GetText(nId), c.bSourceTexts ? CString("text ") + char('a' + i) : CString());
            EXPECT_EQ(target.GetExtraText(nId), "");
        }
    }
}

// Each member made copies the project's record: the copy is a record of its
// own, entry by entry the source's in the source's order (an id listed twice
// included; the first entry with an id answers for it), with no extra text,
// and neither record sees a later change of the other or outlives its need.
TEST(TimberRecords, ACopiedRecordIsTheSourcesEntriesAndARecordOfItsOwn)
{
    // The fixed seed repeats the same cases on every run of a build. Compilers may evaluate the
    // draws within one call in different orders, which changes the records but not the test, as
    // the expected values are read back from the source.
    std::mt19937 random(61);
    for (int nCase = 0; nCase < 40; ++nCase)
    {
        SCOPED_TRACE(nCase);
        auto pSource = std::make_unique<CRDimensions>();
        // Cases 0, 4, 8 and so on keep the entries of a new record; the others start empty.
        if (nCase % 4 != 0)
            pSource->vRemoveAll();
        const int nAdded = int(random() % 70);
        for (int i = 0; i < nAdded; ++i)
        {
            // Up to 69 entries draw from 60 ids, so repeated ids are common; a draw of no
            // additions leaves an emptied record empty.
            const int nId = int(random() % 60);
            pSource->vAddEntry(nId, int(random() % 30), int(random() % 400) - 50,
                               random() % 2 ? CString() : CString("G") + char('A' + random() % 26), int(random() % 3) - 1,
                               int(random() % 500), random() % 2 ? CString() : CString("extra"));
            if (random() % 3 == 0)
                pSource->vSetText(nId, CString("text ") + char('a' + random() % 26));
        }
        pSource->m_bActive = int(random() % 2);
        pSource->m_bGradeActive = int(random() % 2);
        pSource->m_bLockActive = int(random() % 2);
        pSource->m_bMaxDimActive = int(random() % 2);
        // This is the opposite of what the copies must show, so a flag carried over would be
        // caught.
        pSource->m_bOwnValues = 0;

        struct Entry
        {
            int nId, nGroup, nDepth, nLock, nMax;
            CString strGrade, strText;
        };
        std::vector<Entry> aWant;
        // Id and depth are read by position and the rest by id. If id 7 stands at positions 3 and
        // 9, the two depths are kept apart while both rows carry the group, lock code and texts of
        // position 3.
        for (int i = 0; i < pSource->nGetCount(); ++i)
        {
            const int nId = pSource->nGetIdAt(i);
            aWant.push_back({nId, pSource->nGetGroup(nId), pSource->nGetDimAt(i), pSource->nGetLockCode(nId),
                             pSource->nGetItemValue(nId), pSource->GetGrade(nId), pSource->GetText(nId)});
        }
        const int nFlags[] = {pSource->m_bActive, pSource->m_bGradeActive, pSource->m_bLockActive,
                              pSource->m_bMaxDimActive};

        // The copy constructor and the assignment are both exercised, the second from the copy and
        // over the entries a new record starts with.
        CRDimensions copy(*pSource);
        CRDimensions assigned;
        assigned = copy;
        // Changed and then gone, the source leaves the copies as they were.
        if (pSource->nGetCount() > 0)
        {
            const int nId = pSource->nGetIdAt(0);
            pSource->vSetDim(nId, 9999);
            pSource->vSetGrade(nId, "changed");
            pSource->vSetText(nId, "changed");
        }
        pSource.reset();
        // Only copy gains this entry: it ends with one more than the expected list, while
        // assigned, filled from it earlier, must not.
        copy.vAddEntry(77, 78, 1, "", -1, 0, "");
        const CRDimensions* const apCopies[] = {&copy, &assigned};
        for (const CRDimensions* pCopy : apCopies)
        {
            ASSERT_EQ(pCopy->nGetCount(), int(aWant.size()) + (pCopy == &copy ? 1 : 0));
            EXPECT_EQ(pCopy->m_bActive, nFlags[0]);
            EXPECT_EQ(pCopy->m_bGradeActive, nFlags[1]);
            EXPECT_EQ(pCopy->m_bLockActive, nFlags[2]);
            EXPECT_EQ(pCopy->m_bMaxDimActive, nFlags[3]);
            EXPECT_EQ(pCopy->m_bOwnValues, 1) << "the own-values flag is the copy's own";
            for (size_t i = 0; i < aWant.size(); ++i)
            {
                const Entry& e = aWant[i];
                EXPECT_EQ(pCopy->nGetIdAt(int(i)), e.nId);
                EXPECT_EQ(pCopy->nGetDimAt(int(i)), e.nDepth);
                EXPECT_EQ(pCopy->nGetGroup(e.nId), e.nGroup);
                EXPECT_EQ(pCopy->nGetLockCode(e.nId), e.nLock);
                EXPECT_EQ(pCopy->nGetItemValue(e.nId), e.nMax);
                EXPECT_EQ(pCopy->GetGrade(e.nId), e.strGrade);
                EXPECT_EQ(pCopy->GetText(e.nId), e.strText);
                EXPECT_EQ(pCopy->GetExtraText(e.nId), "");
            }
        }
    }
}
