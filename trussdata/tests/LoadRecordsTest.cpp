// The dead-load and bracing records: defaults, lookups by load number, kind
// and id, copies, and indexes outside the lists.
#include "platform/afx/AfxException.h"
#include "trussdata/RBracing.h"
#include "trussdata/RDeadLoad.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds dead-load and bracing records with their defaults, four and five entries, and checks
// lookups, copies and bad indexes on them. A lookup for a number or id that is absent gives 0,
// while a list position outside the record raises an exception.
TEST(DeadLoad, DefaultsAndLookups)
{
    CRDeadLoad loads;
    ASSERT_EQ(loads.nGetCount(), 4);
    EXPECT_EQ(loads.dGetLoad(0), 750.0);
    EXPECT_EQ(loads.dGetLoad(3), 900.0);
    EXPECT_EQ(loads.dGetFactor(1), 1.2000000476837158);
    EXPECT_EQ(loads.dGetLoad(7), 0.0);
    // Both new items carry the number 5 and differ in kind, so positions 4 and 5 are told apart by
    // kind 4 and kind 1.
    loads.vAddItem(5, 4, 120.0, 1.0);
    loads.vAddItem(5, 1, 80.0, 1.0);
    EXPECT_EQ(loads.dGetLoadByKind(4), 120.0);
    EXPECT_EQ(loads.dGetLoadOfKind(1), 80.0);
    loads.vSetLoad(5, 60.0);
    EXPECT_EQ(loads.dGetLoadByKind(1), 60.0);
    EXPECT_EQ(loads.nGetItemKind(5), 1);
    EXPECT_EQ(loads.nGetItemNo(4), 5);
}

TEST(DeadLoad, CopiesTakeEntriesAndActiveFlagButNotOwnValues)
{
    CRDeadLoad src;
    src.vSetLoad(0, 500.0);
    src.m_bActive = 0;
    // The source differs from the default here, so a copy that took this flag would show 0.
    src.m_bOwnValues = 0;
    CRDeadLoad copy;
    copy = src;
    EXPECT_EQ(copy.dGetLoad(0), 500.0);
    EXPECT_EQ(copy.m_bActive, 0);
    EXPECT_EQ(copy.m_bOwnValues, 1);
    EXPECT_EQ(copy.nGetCount(), 4);
}

TEST(LoadRecords, IndexesOutsideTheListsRaiseInvalidArgument)
{
    CRDeadLoad loads;
    CRBracing bracing;
    // Positions 4 and 5 are one past the last default entry of their lists.
    for (auto fn : std::initializer_list<std::function<void()>> {
             [&] { loads.nGetItemNo(4); }, [&] { loads.nGetItemKind(-1); }, [&] { bracing.nGetIdAt(5); }}) {
        bool bThrown = false;
        try {
            fn();
        } catch (CInvalidArgException* pError) {
            // The exception arrives as a pointer, so the handler has to release it with Delete.
            bThrown = true;
            pError->Delete();
        }
        EXPECT_TRUE(bThrown);
    }
}

TEST(Bracing, KindsFollowTheItemsOrder)
{
    CRBracing own;
    ASSERT_EQ(own.nGetCount(), 5);
    // The record's own items begin with id 0: every id stands for itself.
    EXPECT_EQ(own.nGetKindOf(4), 4);
    EXPECT_EQ(own.nGetItemValue(0), 2);
    EXPECT_EQ(own.nGetItemValue(9), 0);

    CRBracing file;
    // The defaults go first; otherwise id 0 would still be found in the copy below.
    file.vRemoveAll();
    file.vAddItem(7, 1, 1, 3, 600.0, 1);
    file.vAddItem(8, 4, 1, 5, 600.0, 0);
    EXPECT_EQ(file.nGetKindOf(file.nGetIdAt(0)), 1);
    EXPECT_EQ(file.nGetKindOf(file.nGetIdAt(1)), 4);
    EXPECT_EQ(file.nGetKindOf(9), 0);
    EXPECT_EQ(file.nGetItemValue(8), 5);
    file.vSetItemValue(8, 3);
    EXPECT_EQ(file.nGetItemValue(8), 3);

    CRBracing copy(file);
    EXPECT_EQ(copy.nGetCount(), 2);
    EXPECT_TRUE(copy.bHasItem(7));
    EXPECT_FALSE(copy.bHasItem(0));
}

} // namespace
