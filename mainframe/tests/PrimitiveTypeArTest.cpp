// The array of doubles: its stored form (a 16-bit count and the values),
// growing on a set past the end, the near-value search and the all-equal
// check the overhang commands use.
#include "core/tests/DocArchiveSupport.h"
#include "mainframe/PObBaseAr.h"
#include "mainframe/PrimitiveTypeAr.h"
#include "core/GCArray.h"
#include "truss/TrussAr.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(PrimitiveTypeArTest, StoresCountAndValuesAndReadsThemBackOverOldContent)
{
    CKapDoc doc;
    CRPrimitiveTypeAr<double> aValues;
    aValues.Add(1.5);
    aValues.Add(-2.0);
    std::vector<BYTE> aBytes = aStoreInDoc(doc, 600, [&](CArchive& ar) { aValues.Serialize(ar); });
    // Two bytes of count and two doubles of 8 bytes make 18. The count is stored low byte first,
    // so 2 appears as 2, 0.
    ASSERT_EQ(aBytes.size(), 2u + 2 * 8);
    EXPECT_EQ(aBytes[0], 2);
    EXPECT_EQ(aBytes[1], 0);
    double d = 0;
    // The second value starts at byte 10, after the count (2) and the first value (8). Copying
    // avoids reading a double from an unaligned address.
    std::memcpy(&d, &aBytes[10], 8);
    EXPECT_EQ(d, -2.0);

    CRPrimitiveTypeAr<double> aRead;
    // Loading must replace this value, not append to it: the size afterwards is 2, not 3.
    aRead.Add(99.0);
    EXPECT_TRUE(bLoadFromDoc(doc, 600, aBytes, [&](CArchive& ar) { aRead.Serialize(ar); }));
    ASSERT_EQ(aRead.GetSize(), 2);
    EXPECT_EQ(aRead[0], 1.5);
    EXPECT_EQ(aRead[1], -2.0);
}

namespace
{
// Code written for the program's typed value arrays.
double dSumOf(const CPBaseAr<double>& aValues)
{
    double d = 0.0;
    for (INT_PTR i = 0; i < aValues.GetSize(); ++i)
        d += aValues[i];
    return d;
}
} // namespace

TEST(PrimitiveTypeArTest, IsOneOfTheProgramsTypedValueArrays)
{
    CRPrimitiveTypeAr<double> aValues;
    // Setting index 1 first grows the empty array to two, and index 0 then fills the gap: 1.0 +
    // 2.5 = 3.5.
    aValues.SetAtGrow(1, 2.5);
    aValues.SetAtGrow(0, 1.0);
    EXPECT_DOUBLE_EQ(dSumOf(aValues), 3.5);
}

TEST(PrimitiveTypeArTest, SettingPastTheEndGrowsWithZeros)
{
    CRPrimitiveTypeAr<double> aValues;
    aValues.SetAtGrow(2, 7.0);
    ASSERT_EQ(aValues.GetSize(), 3);
    EXPECT_EQ(aValues[0], 0.0);
    EXPECT_EQ(aValues[2], 7.0);
    bool bThrown = false;
    try
    {
        // A negative index throws and leaves the size at 3. MFC exceptions are thrown as pointers
        // and released with Delete.
        aValues.SetAtGrow(-1, 1.0);
    }
    catch (CException* e)
    {
        e->Delete();
        bThrown = true;
    }
    EXPECT_TRUE(bThrown);
    EXPECT_EQ(aValues.GetSize(), 3);
}

TEST(PrimitiveTypeArTest, NearValuesAndEqualValues)
{
    CRPrimitiveTypeAr<double> aValues;
    // An empty array counts as all equal, and a search in it gives -1.
    EXPECT_TRUE(bAllValuesEqual(aValues, 0.1));
    EXPECT_EQ(aValues.iFindNear(1.0, 1.0), -1);
    for (double d : {300.0, 300.1, 299.95})
        aValues.Add(d);
    // 300.1 - 300.0 is not exactly 0.1 in binary, so a small allowance keeps this borderline value
    // inside the tolerance.
    EXPECT_TRUE(bAllValuesEqual(aValues, 0.1 + 1e-9));
    aValues.Add(300.2);
    EXPECT_FALSE(bAllValuesEqual(aValues, 0.1 + 1e-9));
    // 300.0 is 0.15 away and is passed over; 300.1 at index 1 is 0.05 away and is returned, ahead
    // of 300.2 at index 3.
    EXPECT_EQ(aValues.iFindNear(300.15, 0.1), 1);
    EXPECT_EQ(aValues.iFindNear(300.0, 0.01), 0);
    EXPECT_EQ(aValues.iFindNear(301.0, 0.5), -1);
}

TEST(PrimitiveTypeArTest, EqualValuesCompareWithTheFirstOnly)
{
    struct Case
    {
        const char* pszName;
        std::vector<double> aValues;
        bool bEqual;
    };
    // In the last row 10.09 and 9.92 are 0.17 apart, but they differ from the first value by 0.09
    // and 0.08, and only that counts.
    const Case aCases[] = {
        {"within the tolerance either side", {10.00, 10.05, 9.95}, true},
        {"one beyond it", {10.0, 10.2}, false},
        {"last two further apart than the tolerance", {10.0, 10.09, 9.92}, true},
    };
    for (const Case& c : aCases)
    {
        CRPrimitiveTypeAr<double> aValues;
        for (double d : c.aValues)
            aValues.SetAtGrow(aValues.GetSize(), d);
        EXPECT_EQ(bAllValuesEqual(aValues, 0.1), c.bEqual) << c.pszName;
    }
}

TEST(PrimitiveTypeArTest, AnArrayTooLongForItsCountIsRefusedWhenStored)
{
    CKapDoc doc;
    CRPrimitiveTypeAr<double> aValues;
    // Index 0xFFFF makes 65536 elements, one more than a 16-bit count can hold; the count would
    // wrap to 0 if it were stored.
    aValues.SetAtGrow(0xFFFF, 1.0);
    bool bThrown = false;
    try
    {
        aStoreInDoc(doc, 600, [&](CArchive& ar) { aValues.Serialize(ar); });
    }
    catch (CArchiveException* e)
    {
        e->Delete();
        bThrown = true;
    }
    EXPECT_TRUE(bThrown);
    CRPrimitiveTypeAr<double> aEmpty;
    // An empty array is still stored as its two count bytes.
    EXPECT_EQ(aStoreInDoc(doc, 600, [&](CArchive& ar) { aEmpty.Serialize(ar); }).size(), 2u);
}

TEST(PrimitiveTypeArTest, FindGivesTheFirstPlaceAndNullGroupsGo)
{
    CPObBaseAr<CObject*> aObjects;
    CRObAr a, b;
    aObjects.Add(&b);
    aObjects.Add(&a);
    aObjects.Add(&a);
    // The object stands at 1 and 2, and the lower index is returned.
    EXPECT_EQ(aObjects.nFind(&a), 1);
    EXPECT_EQ(aObjects.nFind(nullptr), -1);

    CGCArray<CRTrussAr> aGroups;
    auto* pFirst = new CRTrussAr;
    auto* pLast = new CRTrussAr;
    aGroups.Add(nullptr);
    aGroups.Add(pFirst);
    aGroups.Add(nullptr);
    aGroups.Add(nullptr);
    aGroups.Add(pLast);
    // The nulls stand at 0, 2 and 3. The neighbouring pair matters, because a loop that moves on
    // after each removal would skip the second one. The remaining groups keep their order.
    vRemoveNullTrusses(aGroups);
    ASSERT_EQ(aGroups.GetSize(), 2);
    EXPECT_EQ(aGroups[0], pFirst);
    EXPECT_EQ(aGroups[1], pLast);
}

} // namespace
