// Scaling about a base point and drawing scales written as a:b.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/KapDoc.h"
#include "core/tests/DocArchiveSupport.h"

#include "drawing/RScaling.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"

// Checks two small value types: CRScaling, which maps points about a base point, and CRScaleRatio,
// a scale of the form a:b. Both are run on plain numbers and then read back from an archive, where
// the order and width of the stored values matter. The ratio falls back to 1:1 for unusable input,
// whether that comes from text, a constructor or a file.
TEST(Scaling, MapsAboutTheBasePointAndStoresPointThenFactor)
{
    const CRScaling unit(CGPoint(5, 5, 5), 1.0);
    const CGPoint p(12, -3, 4);
    EXPECT_DOUBLE_EQ(unit.Transform(p).x, 12.0);
    EXPECT_DOUBLE_EQ(unit.Transform(p).z, 4.0);
    const CRScaling flat(CGPoint(5, 6, 7), 0.0);
    EXPECT_DOUBLE_EQ(flat.Transform(p).y, 6.0) << "factor 0 gives the base point";
    EXPECT_DOUBLE_EQ(CRScaling(CGPoint(), 2.5).dScale(4.0), 10.0);

    // Moving shifts the base point only: (1, 2) becomes (11, 22) and the factor stays 4.
    CRScaling moved(CGPoint(1, 2, 3), 4.0);
    moved.vMoveBy(10, 20);
    CKapDoc doc;
    std::vector<BYTE> aBytes = aStoreInDoc(doc, 589, [&](CArchive& ar) { moved.Serialize(ar); });
    // Three doubles for the point and one for the factor.
    EXPECT_EQ(aBytes.size(), 24u + 8u);
    std::unique_ptr<CRScaling> pBack;
    EXPECT_TRUE(bLoadFromDoc(doc, 589, aBytes, [&](CArchive& ar) { pBack = std::make_unique<CRScaling>(ar); }));
    const CRScaling& back = *pBack;
    EXPECT_DOUBLE_EQ(back.m_ptRef.x, 11.0);
    EXPECT_DOUBLE_EQ(back.m_ptRef.y, 22.0);
    EXPECT_DOUBLE_EQ(back.m_dFactor, 4.0);
}

// A lone number is taken as the second part, so "50" means 1:50. A zero or missing part discards
// the whole ratio, so "0:50" and "3:" give 1:1, while a third part is ignored.
TEST(ScaleRatio, ReadsTextAndNeverHoldsAZero)
{
    struct Case
    {
        const char* pszText;
        int nFirst, nSecond;
    } const aCases[] = {{"1:50", 1, 50}, {"50", 1, 50}, {"0:50", 1, 1}, {"abc", 1, 1}, {"2:3:4", 2, 3}, {"3:", 1, 1}};
    for (const Case& c : aCases)
    {
        const CRScaleRatio ratio = CRScaleRatio::FromText(c.pszText);
        EXPECT_EQ(ratio, CRScaleRatio(c.nFirst, c.nSecond)) << c.pszText;
    }
    EXPECT_EQ(CRScaleRatio(50).strGetText(), CString("1:50"));
    EXPECT_EQ(CRScaleRatio(0), CRScaleRatio(1, 1));
    EXPECT_DOUBLE_EQ(CRScaleRatio(1, 4).dGetValue(), 0.25);
    EXPECT_NE(CRScaleRatio(1, 4), CRScaleRatio(4, 1));

    // A stored 0 comes back as 1:1 rather than as a ratio that divides by zero.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << (int32_t)7 << (int32_t)0;
        ar.Close();
    }
    // Writing left the position at the end, so the file must be rewound before loading.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CRScaleRatio back(9, 9);
    back.Serialize(ar);
    EXPECT_EQ(back, CRScaleRatio(1, 1));
}
