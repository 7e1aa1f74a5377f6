// The batten records of a project: their defaults by covering kind and
// design code, and their stored form.
#include <gtest/gtest.h>

#include "core/tests/DocArchiveSupport.h"

#include "app/KapDoc.h"
#include "bracing/RBattenData.h"
#include "project/RCommon.h"
#include "trussdata/RDimensions.h"

namespace
{
// Checks the defaults a batten record takes from its kind, the design code and the document's
// settings, and then its passage through an archive. Expected sizes are compared as an A and a B
// section, each a width and a height, with the case name printed on failure.
struct Sections { double aw, ah, bw, bh; };
void vExpectSections(const CRBattenData& b, const Sections& s, const char* pszName)
{
    EXPECT_EQ(b.dAWidth, s.aw) << pszName;
    EXPECT_EQ(b.dAHeight, s.ah) << pszName;
    EXPECT_EQ(b.dBWidth, s.bw) << pszName;
    EXPECT_EQ(b.dBHeight, s.bh) << pszName;
}
} // namespace

TEST(BattenData, DefaultsFollowTheKindAndTheDesignCode)
{
    CKapDoc doc;
    doc.eDesignCode = 1;
    doc.pGetCommon()->vSetReal(21, 25.0);
    doc.pGetDimensions()->vAddEntry(11, 0, 0, "", 0, 0, "");
    CRBattenData b;
    b.vSetDefaults(BATTEN_METAL_SHEETS, &doc);
    vExpectSections(b, {25, 25, 25, 25}, "dimension 11 of 0 takes the height for the widths");
    EXPECT_EQ(b.dM2, -1);
    EXPECT_EQ(b.dM3, 100);

    // With dimension 11 now at 40, the rows 15/0 and 1/2 below expect widths of 40 beside a height
    // of 25. The other rows expect sizes that do not follow this dimension.
    doc.pGetDimensions()->vSetDim(11, 40);
    // In these rows dM2 and dM3 go with the kind, whatever the code: 340 and 25 for kind 1, -1 and
    // 100 for kind 2, -1 and 0 for kinds 0 and 3.
    struct Case { int nCode; int nKind; Sections s; double dM2, dM3; } aCases[] = {
        {2, 1, {30, 48, 48, 30}, 340, 25}, {104, 2, {73, 36, 73, 36}, -1, 100}, {7, 3, {70, 45, 70, 45}, -1, 0},
        {101, 1, {70, 70, 70, 45}, 340, 25}, {15, 2, {50, 76, 50, 76}, -1, 100}, {15, 0, {40, 25, 40, 25}, -1, 0},
        {1, 2, {40, 25, 40, 25}, -1, 100}};
    for (const Case& c : aCases)
    {
        doc.eDesignCode = (short)c.nCode;
        CRBattenData record;
        record.vSetDefaults(c.nKind, &doc);
        const std::string strName = std::to_string(c.nCode) + "/" + std::to_string(c.nKind);
        vExpectSections(record, c.s, strName.c_str());
        EXPECT_EQ(record.dM1, 0) << strName;
        EXPECT_EQ(record.dM2, c.dM2) << strName;
        EXPECT_EQ(record.dM3, c.dM3) << strName;
    }
}

TEST(BattenData, StoredFromFormat430)
{
    CKapDoc doc;
    CRBattenData b;
    b.dAWidth = 1;
    b.dM3 = 7;
    std::vector<BYTE> aBytes = aStoreInDoc(doc, 430, [&](CArchive& ar) { b.Serialize(ar); });
    // Four section sizes and dM1 to dM3 make the seven doubles, with no header or count around
    // them.
    EXPECT_EQ(aBytes.size(), 7 * sizeof(double));
    CRBattenData back;
    EXPECT_TRUE(bLoadFromDoc(doc, 430, aBytes, [&](CArchive& ar) { back.Serialize(ar); }));
    EXPECT_EQ(back.dAWidth, 1);
    EXPECT_EQ(back.dM3, 7);
    // Format 429 must write nothing at all, because a single extra byte would shift whatever
    // follows it in a document of that format.
    EXPECT_TRUE(aStoreInDoc(doc, 429, [&](CArchive& ar) { b.Serialize(ar); }).empty());
    ASSERT_NE(doc.pGetBattenData(3), nullptr);
    EXPECT_EQ(doc.pGetBattenData(4), nullptr);
}
