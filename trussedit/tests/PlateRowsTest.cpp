// Plates in lists: their order and rows, texture indexes and the faces of
// folded plates.
#include <gtest/gtest.h>

#include "core/GPointArray.h"
#include "trussedit/RPlate.h"

namespace
{

// Holds the plate fields that decide order and list text, so that a table of cases can name plates
// briefly and vFill can copy them into a CRPlate. With them the tests check the order of plates,
// their list rows and their colour indexes. The later tests work on point arrays alone, shifting
// them and splitting a plate outline into the three faces of a folded plate.
struct PlateValues
{
    const char* pszType;
    int nKind, nWidth, nLength, nThird;
};

PlateValues Plate(const char* pszType, int nKind, int nWidth, int nLength, int nThird = 0)
{
    return {pszType, nKind, nWidth, nLength, nThird};
}

void vFill(CRPlate& p, const PlateValues& values)
{
    p.m_strType = values.pszType;
    p.m_nKind = values.nKind;
    p.m_nWidth = values.nWidth;
    p.m_nLength = values.nLength;
    p.m_nThird = values.nThird;
}

CString strRow(const PlateValues& values)
{
    CRPlate p;
    vFill(p, values);
    return p.strListRow();
}


TEST(PlateRows, OrderByKindNameWidthLengthThird)
{
    // The later fields point the other way on purpose: Z with 9 by 9 must still come before A with
    // 1 by 1, because its kind is lower. M20 comes before m20, as capitals have lower character
    // codes.
    struct Case
    {
        const char* pszName;
        PlateValues a, b;
        int nExpected;
    } cases[] = {
        {"kind first", Plate("Z", 1, 9, 9), Plate("A", 2, 1, 1), -1},
        {"then name, case counts", Plate("M20", 1, 9, 9), Plate("m20", 1, 1, 1), -1},
        {"width before length", Plate("M20", 1, 76, 50), Plate("M20", 1, 100, 40), -1},
        {"then length", Plate("M20", 1, 76, 152), Plate("M20", 1, 76, 100), 1},
        {"then third", Plate("M20", 4, 76, 152, 40), Plate("M20", 4, 76, 152, 40), 0},
    };
    for (const Case& c : cases)
    {
        CRPlate a, b;
        vFill(a, c.a);
        vFill(b, c.b);
        EXPECT_EQ(a.nCompare(b), c.nExpected) << c.pszName;
        // Swapping the two plates must turn the sign round, or a sort using nCompare would have no
        // fixed order.
        EXPECT_EQ(b.nCompare(a), -c.nExpected) << c.pszName;
    }
}

TEST(PlateRows, ListRows)
{
    // The third size is shown for kind 4 only. Kind 1 leaves it out although it holds 40.
    EXPECT_EQ(strRow(Plate("M20", 4, 76, 152, 40)), "M20         76 x 152 x  40");
    EXPECT_EQ(strRow(Plate("M20", 1, 76, 152, 40)), "M20         76 x 152");
    // Kinds 1, 2 and 4 give the kind less one. Kind 3 and numbers outside 1 to 4 give 0.
    const int aKinds[][2] = {{1, 0}, {2, 1}, {3, 0}, {4, 3}, {0, 0}, {9, 0}};
    for (const auto& k : aKinds)
        EXPECT_EQ(nPlateColorIndex(k[0]), k[1]) << k[0];
    CGPointArray a;
    a.Add(CGPoint(1, 2, 3));
    a.Add(CGPoint(4, 5, 6));
    vShiftPointsY(a, 10);
    EXPECT_DOUBLE_EQ(a[0].y, 12);
    EXPECT_DOUBLE_EQ(a[1].y, 15);
    EXPECT_DOUBLE_EQ(a[1].z, 6);
}

// The face outline of a plate 160 long and 80 wide in its own plane.
void vOutline(CGPointArray& a)
{
    a.RemoveAll();
    a.Add(CGPoint(-80, 0, 40));
    a.Add(CGPoint(80, 0, 40));
    a.Add(CGPoint(80, 0, -40));
    a.Add(CGPoint(-80, 0, -40));
}

TEST(PlateRows, FoldedPlateHasAMiddleStripSixtyLong)
{
    CGPointArray a, F1, F2, F3;
    vOutline(a);
    // The default fold offset of a 160 plate: (160 - 60) / 2.
    vBuildFoldedPlate(a, 50, F1, F2, F3);
    ASSERT_EQ(F2.GetSize(), 4);
    // The outline runs from -80 to 80. An offset of 50 ends the first face at -30, the strip of 60
    // reaches 30, and the third face takes the rest up to 80.
    EXPECT_NEAR(F1[1].x, -30, 1e-9);
    EXPECT_NEAR(F2[0].x, -30, 1e-9);
    EXPECT_NEAR(F2[1].x, 30, 1e-9);
    EXPECT_NEAR(F2[2].z, -40, 1e-9);
    EXPECT_NEAR(F3[1].x, 80, 1e-9);
    for (INT_PTR i = 0; i < 4; ++i)
        EXPECT_NEAR(F2[i].y, 0, 1e-9);

    // A zero offset folds back from the far end.
    vBuildFoldedPlate(a, 0, F1, F2, F3);
    // The faces now start at 80: the strip of 60 ends at 20 and the third face runs to -80. The
    // arrays still held the first result, so each call must replace their points.
    EXPECT_NEAR(F1[0].x, 80, 1e-9);
    EXPECT_NEAR(F2[3].x, 20, 1e-9);
    EXPECT_NEAR(F3[1].x, -80, 1e-9);

    CGPointArray three;
    three.Add(CGPoint());
    three.Add(CGPoint());
    three.Add(CGPoint());
    // Emptied first, so that a size of 0 shows that an outline of three points builds nothing.
    F1.RemoveAll();
    vBuildFoldedPlate(three, 50, F1, F2, F3);
    EXPECT_EQ(F1.GetSize(), 0);
}

} // namespace
