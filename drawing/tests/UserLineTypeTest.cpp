// The project's table of user line types: its stored form, the standard set
// that projects older than the table receive instead of reading one, and
// the entries the framework and the look-up make.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/tests/DocArchiveSupport.h"
#include "drawing/RUserLineType.h"

#include <cstring>
#include <memory>

namespace
{
void vAppend32(std::vector<BYTE>& a, int n)
{
    for (int i = 0; i < 4; ++i)
        a.push_back(BYTE((unsigned(n) >> (8 * i)) & 0xFF));
}

TEST(UserLineTypeTest, TheTableIsStoredAsCountedTaggedEntriesAndReadBack)
{
    CKapDoc doc;
    CRLineTypeAr table;
    table.Add(new CRUserLineType(0, 200, 0, 0));
    table.Add(new CRUserLineType(1, 30, 90, 0));
    table.Add(new CRUserLineType(3, 100, 100, 25));
    std::vector<BYTE> aBytes = aStoreInDoc(doc, 475, [&](CArchive& ar) { table.Serialize(ar); });

    // Count 3; the first entry with its class record, the others with the
    // class's index; each entry L1, L2, L3, kind as 32-bit values.
    std::vector<BYTE> aExpected = {3, 0, 0xFF, 0xFF, 1, 0, 14, 0};
    for (const char* p = "CRUserLineType"; *p != '\0'; ++p)
        aExpected.push_back(BYTE(*p));
    const int aFields[3][4] = {{200, 0, 0, 0}, {30, 90, 0, 1}, {100, 100, 25, 3}};
    for (int i = 0; i < 3; ++i)
    {
        if (i > 0)
        {
            aExpected.push_back(0x01);
            aExpected.push_back(0x80);
        }
        for (int n : aFields[i])
            vAppend32(aExpected, n);
    }
    EXPECT_EQ(aBytes, aExpected);

    CRLineTypeAr read;
    read.nFindOrAdd(5, 1, 1, 1);
    ASSERT_TRUE(bLoadFromDoc(doc, 475, aBytes, [&](CArchive& ar) { read.Serialize(ar); }));
    ASSERT_EQ(read.GetSize(), 3) << "what the table held before is replaced";
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(read.pGetType(i)->bEquals(*table.pGetType(i))) << i;
}

TEST(UserLineTypeTest, AProjectOlderThanTheTableGetsTheStandardSetOnce)
{
    CKapDoc doc;
    CRLineTypeAr table;
    std::vector<BYTE> aNothing;
    for (int nRead = 0; nRead < 2; ++nRead)
    {
        ASSERT_TRUE(bLoadFromDoc(doc, 239, aNothing, [&](CArchive& ar) { table.Serialize(ar); }))
            << "nothing is read";
        ASSERT_EQ(table.GetSize(), 9) << "read " << nRead + 1;
    }
    const CRUserLineType first(0, 200, 0, 0), last(3, 100, 100, 25);
    EXPECT_TRUE(table.pGetType(0)->bEquals(first));
    EXPECT_TRUE(table.pGetType(8)->bEquals(last));

    // The look-up finds an equal entry, and appends one that differs in a
    // single length.
    EXPECT_EQ(table.nFindOrAdd(1, 200, 200, 0), 1);
    EXPECT_EQ(table.GetSize(), 9);
    EXPECT_EQ(table.nFindOrAdd(1, 200, 200, 1), 9);
    EXPECT_EQ(table.GetSize(), 10);
}

TEST(UserLineTypeTest, AnEntryTheFrameworkMakesIsDashedTwentyTwenty)
{
    std::unique_ptr<CObject> pMade(CRuntimeClass::CreateObject("CRUserLineType"));
    auto* pType = dynamic_cast<CRUserLineType*>(pMade.get());
    ASSERT_NE(pType, nullptr);
    EXPECT_TRUE(pType->bEquals(CRUserLineType(1, 20, 20, 0)));
}
} // namespace
