/*
 * Checks that the family and variant numbers of a truss type map one to one onto a flat index from
 * 0 to 49, and that the yes/no questions asked of a type answer as listed. Relations that must
 * hold for all types are swept over a grid of number pairs, out-of-range ones included, while
 * single answers come from tables and direct checks. Whether a type can be designed also depends
 * on the project settings or the design code passed in. Each test builds its own objects, so the
 * order of the tests does not matter.
 */
#include <gtest/gtest.h>

#include "project/RCommon.h"
#include "trussdata/TrussType.h"

namespace
{
// Every pair of numbers the predicates must answer, the undefined one and
// numbers past the last family included.
template <class F>
void vForAllPairs(F f)
{
    // That makes 15 families by 23 variants, 345 pairs.
    for (short nFamily = -1; nFamily <= 13; ++nFamily)
        for (short nVariant = -1; nVariant <= 21; ++nVariant)
            f(CRTrussType(nFamily, nVariant));
}
}

TEST(TrussType, CountsAndFlatIndexRoundTrip)
{
    int nTotal = 0;
    for (int f = 0; f <= 12; ++f)
        nTotal += nGetFamilyVariantCount(f);
    EXPECT_EQ(nTotal, 50);
    EXPECT_EQ(nGetFamilyVariantCount(13), 0);
    EXPECT_EQ(nGetFamilyVariantCount(-1), 0);
    // The index counts the variants of the earlier families first: 9, 1 and 3 for families 0 to 2
    // put the first variant of family 3 at 13.
    EXPECT_EQ(nGetFlatTypeIndex(3, 0), 9 + 1 + 3);
    EXPECT_EQ(nGetFlatTypeIndex(12, 2), 49);
    // Family 0 ends at variant 8. Variant 9 must give -1 and not run on into index 9, which
    // belongs to family 1.
    EXPECT_EQ(nGetFlatTypeIndex(0, 9), -1);
    for (int i = 0; i < 50; ++i)
    {
        short f, v;
        ASSERT_TRUE(bGetTypeOfFlatIndex(i, f, v));
        EXPECT_EQ(nGetFlatTypeIndex(f, v), i);
    }
    short f, v;
    // Index 50 is one past the end. The call must also write -1 to both outputs, which hold no
    // value before it.
    EXPECT_FALSE(bGetTypeOfFlatIndex(50, f, v));
    EXPECT_EQ(f, -1);
    EXPECT_EQ(v, -1);
}

TEST(TrussType, EqualityComparesBothNumbers)
{
    EXPECT_FALSE(CRTrussType(0, 1) == CRTrussType(0, 2));
    EXPECT_FALSE(CRTrussType(1, 0) == CRTrussType(0, 0));
    EXPECT_TRUE(CRTrussType(5, 7) == CRTrussType(5, 7));
    vForAllPairs([](const CRTrussType& t)
                 { EXPECT_NE(t == CRTrussType(5, 2), t != CRTrussType(5, 2)); });
}

TEST(TrussType, UndefinedTypeSatisfiesOnlyExclusions)
{
    const CRTrussType t;
    EXPECT_FALSE(t.bIsBinder() || t.bIsHipGroup() || t.bIsLevelTimber() || t.bIsTrussRafterOrCeiling() ||
                 t.bIsValleyDormerBeamOrNonTruss() || t.bIsBeamOrNonRafterTimber() || t.bNeverPassesLoads());
    // A type with no numbers set must answer no to the questions above and yes to these, among
    // them bCanPassLoads, the negation of bNeverPassesLoads.
    EXPECT_TRUE(t.bIsLoadAreaMember() && t.bCanPassLoads() && t.bIsNotHipOrHipCorner() && t.bIsNotValleyOrPlank() &&
                t.bIsNotValleyPlankOrWallPanel() && t.bIsNotColumnBracingOrPost());
    EXPECT_TRUE(t.bIsDesignedUnderCode(4));
    CRCommon common;
    EXPECT_FALSE(t.bIsDesignable(common, false));
}

TEST(TrussType, PassLoadsIsExactNegation)
{
    vForAllPairs([](const CRTrussType& t) { EXPECT_NE(t.bCanPassLoads(), t.bNeverPassesLoads()); });
}

TEST(TrussType, PredicateTable)
{
    struct Case
    {
        const char* pszName;
        // Each row names a const predicate by member pointer, so rows for different questions
        // share one loop; the braces after it give family and variant.
        bool (CRTrussType::*pfn)() const;
        CRTrussType type;
        bool bExpected;
    };
    const Case aCases[] = {
        {"hip corner is hip-end", &CRTrussType::bIsHipEnd, {0, 5}, true},
        {"diagonal hip is not hip-end", &CRTrussType::bIsHipEnd, {0, 2}, false},
        {"hipboard in diagonal group", &CRTrussType::bIsHipDiagonalGroup, {5, 2}, true},
        {"spandrel supporting is load area", &CRTrussType::bIsLoadAreaMember, {7, 1}, true},
        {"spandrel is not load area", &CRTrussType::bIsLoadAreaMember, {7, 0}, false},
        {"detail B level timber", &CRTrussType::bIsLevelTimber, {5, 17}, true},
        {"rafter is not level timber", &CRTrussType::bIsLevelTimber, {5, 0}, false},
        {"rim board roof plane timber", &CRTrussType::bIsRoofPlaneTimber, {5, 18}, true},
        {"lumaris non-rafter", &CRTrussType::bIsBeamOrNonRafterTimber, {8, 0}, true},
        {"dastrelo not non-rafter", &CRTrussType::bIsBeamOrNonRafterTimber, {8, 1}, false},
        {"rafter excluded from non-rafter", &CRTrussType::bIsBeamOrNonRafterTimber, {5, 0}, false},
        {"K bracing", &CRTrussType::bIsTrussPlankKBraceHipboardOrPanel, {4, 2}, true},
        {"L bracing", &CRTrussType::bIsTrussPlankKBraceHipboardOrPanel, {4, 1}, false},
        {"rim joist floor member", &CRTrussType::bIsStdTrussHipEndOrFloorMember, {11, 0}, true},
        {"valley is not std-or-floor", &CRTrussType::bIsStdTrussHipEndOrFloorMember, {0, 4}, false},
        {"valley never passes", &CRTrussType::bNeverPassesLoads, {0, 4}, true},
        {"blocking never passes", &CRTrussType::bNeverPassesLoads, {5, 20}, true},
        {"spandrel undesigned carrier", &CRTrussType::bIsSteelBeamRidgeBoardOrSpandrel, {7, 1}, true},
        {"ridge board undesigned carrier", &CRTrussType::bIsSteelBeamRidgeBoardOrSpandrel, {5, 4}, true},
        {"steel beam undesigned carrier", &CRTrussType::bIsSteelBeamRidgeBoardOrSpandrel, {2, 1}, true},
        {"timber beam needs a design", &CRTrussType::bIsSteelBeamRidgeBoardOrSpandrel, {2, 0}, false},
        {"post is excluded", &CRTrussType::bIsNotColumnBracingOrPost, {5, 10}, false},
        {"flat not in loose/valley-flat list", &CRTrussType::bIsTrussOrLooseTimberNotValleyFlat, {0, 7}, false},
        {"steel beam in non-truss list", &CRTrussType::bIsValleyDormerBeamOrNonTruss, {2, 1}, true},
        {"floor joist beam not in non-truss", &CRTrussType::bIsValleyDormerBeamOrNonTruss, {2, 2}, false},
        {"family 13 lists nothing", &CRTrussType::bIsBeamOrNonRafterTimber, {13, 0}, false},
    };
    // The parentheses around the member access are needed because a call binds tighter than .*
    // does.
    for (const Case& c : aCases)
        EXPECT_EQ((c.type.*c.pfn)(), c.bExpected) << c.pszName;
}

TEST(TrussType, SendToDesignRestriction)
{
    CRCommon common;
    for (short v = 0; v < 9; ++v)
        EXPECT_TRUE(CRTrussType(0, v).bIsDesignable(common, false)) << v;
    // With the second argument true, variants 1 and 3 drop out of the nine that pass without it.
    EXPECT_FALSE(CRTrussType(0, 1).bIsDesignable(common, true));
    EXPECT_FALSE(CRTrussType(0, 3).bIsDesignable(common, true));
    EXPECT_TRUE(CRTrussType(0, 4).bIsDesignable(common, true));
    // Setting 142 lets variant 1 through again under the restriction, while variant 8 and family 2
    // variant 2 stay out.
    common.vSetInt(142, 1);
    EXPECT_TRUE(CRTrussType(0, 1).bIsDesignable(common, true));
    EXPECT_FALSE(CRTrussType(0, 8).bIsDesignable(common, true));
    EXPECT_FALSE(CRTrussType(2, 2).bIsDesignable(common, true));
    EXPECT_TRUE(CRTrussType(2, 2).bIsDesignable(common, false));
    EXPECT_FALSE(CRTrussType(9, 0).bIsDesignable(common, false));
}

TEST(TrussType, DesignedUnderCodeAndOverlap)
{
    EXPECT_FALSE(CRTrussType(3, 0).bIsDesignedUnderCode(4));
    EXPECT_FALSE(CRTrussType(5, 18).bIsDesignedUnderCode(4));
    EXPECT_TRUE(CRTrussType(0, 4).bIsDesignedUnderCode(4));
    // The same type is designed under code 4 and not under code 3, so the answer needs the code as
    // well as the type.
    EXPECT_FALSE(CRTrussType(0, 4).bIsDesignedUnderCode(3));
    EXPECT_FALSE(CRTrussType(7, 1).bIsDesignedUnderCode(111));
    EXPECT_TRUE(CRTrussType(0, 0).bIsDesignedUnderCode(102));
    EXPECT_DOUBLE_EQ(CRTrussType(5, 1).dGetOverlapThreshold(), 0.75);
    EXPECT_DOUBLE_EQ(CRTrussType(5, 0).dGetOverlapThreshold(), 0.25);
    EXPECT_DOUBLE_EQ(CRTrussType(5, 13).dGetOverlapThreshold(), 0.25);
}
