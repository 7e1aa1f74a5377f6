/*
 * Checks two global lookup tables: the chord point ranges, found by kind and then by size, and the
 * pages that belong to plane macro classes. Reading the ranges with brackets adds an entry when
 * the size is not listed, and the tests share the table, so a look that must not change it has to
 * use count.
 */
#include "runtime/KeyTables.h"

#include <gtest/gtest.h>

#include "platform/afx/AfxObject.h"

TEST(ChordFaceRanges, ListedKindsAndSizes)
{
    EXPECT_EQ(g_mapChordFaceRanges[7][17], (CRPointRangeList{{1, 4}, {11, 13}}));
    EXPECT_EQ(g_mapChordFaceRanges[4][108], (CRPointRangeList{{1, 11}, {37, 49}, {66, 78}, {80, 92}}));
    // Kinds 2 and 3, and 5 and 6, share their ranges.
    for (int n : {41, 81})
        EXPECT_EQ(g_mapChordFaceRanges[2][n], g_mapChordFaceRanges[3][n]) << n;
    for (int n : {17, 32})
        EXPECT_EQ(g_mapChordFaceRanges[5][n], g_mapChordFaceRanges[6][n]) << n;
}

TEST(ChordFaceRanges, UnlistedSizeGainsAnEmptyEntry)
{
    // Count comes first because it does not insert. The bracket read below leaves an empty list
    // behind, which is the third entry of kind 0.
    ASSERT_EQ(g_mapChordFaceRanges[0].count(40), 0u);
    EXPECT_TRUE(g_mapChordFaceRanges[0][40].empty());
    EXPECT_EQ(g_mapChordFaceRanges[0].count(40), 1u);
    EXPECT_EQ(g_mapChordFaceRanges[0].size(), 3u);
}

TEST(PlaneMacroPages, OnlyTheThreeWizardClassesHavePages)
{
    CRuntimeClass base {"CRPlaneMacroBas", 0, 0, nullptr, nullptr, nullptr};
    CRuntimeClass m1b {"CRPlaneMacro1B", 0, 0, nullptr, &base, nullptr};
    CRuntimeClass m2a {"CRPlaneMacro2A", 0, 0, nullptr, &base, nullptr};
    CRuntimeClass derived {"CRPlaneMacro1BSpecial", 0, 0, nullptr, &m1b, nullptr};
    // m1b is a local object the table has never seen, so a hit means the class is found by its
    // name and not by its address. The match is exact: derived has m1b as its base and still gets
    // no page.
    const CRXamlTypeName* pPage = pGetPlaneMacroPage(&m1b);
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->strName, CString("QelBrelXamlControls.PlaneMacro1B"));
    EXPECT_EQ(pPage->eKind, CRXamlTypeName::KIND_METADATA);
    for (const CRuntimeClass* pClass : {&base, &m2a, &derived})
        EXPECT_EQ(pGetPlaneMacroPage(pClass), nullptr) << pClass->m_lpszClassName;
    EXPECT_EQ(g_mapPlaneMacroPages.size(), 3u);
}
