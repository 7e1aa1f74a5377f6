// The pick-list print settings record: its stored form per format version,
// the conversion of older lists and copying.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/tests/DocArchiveSupport.h"
#include "trussedit/RPlmSettingsData.h"

namespace
{

// Builds a record with every field set, which the tests store and load under several format
// versions and copy by assignment. Loading uses the same format number as storing, since that
// number decides which fields are in the bytes and whether the first list is converted. Further
// tests check the defaults, the exact bytes of the oldest form used here and the search for a text
// in a list.
CRPlmSettingsData Filled()
{
    CRPlmSettingsData d;
    d.m_nRows = 4;
    d.m_nColumns = 2;
    d.m_nTextRow = 3;
    d.m_nTextColumn = 2;
    d.m_nPlaneRow = 1;
    d.m_nPlaneColumn = 2;
    d.m_bTextActive = 0;
    d.m_bPlaneActive = 1;
    d.m_strText = "Site 12";
    d.m_strText2 = "second";
    d.m_aList1.Add("a, b?c");
    d.m_aList1.Add("*");
    d.m_aList2.Add("x, y");
    return d;
}

TEST(PlmSettingsData, NewRecordHasTheDefaultGrid)
{
    const CRPlmSettingsData d;
    EXPECT_EQ(d.m_nRows, 3);
    EXPECT_EQ(d.m_nColumns, 3);
    EXPECT_EQ(d.m_nTextRow, 1);
    EXPECT_EQ(d.m_nPlaneColumn, 1);
    EXPECT_EQ(d.m_bTextActive, 1);
    EXPECT_EQ(d.m_bPlaneActive, 1);
    EXPECT_TRUE(d.m_strText.IsEmpty());
    EXPECT_EQ(d.m_aList1.GetSize(), 0);
}

TEST(PlmSettingsData, StoredFormByFormatVersion)
{
    // The flags tell what a format keeps. The second list is there from 177 on but not at 176, the
    // first text by 245 and the second by 365. Conversion of the first list still happens at 365
    // and has ended at 366.
    struct Case
    {
        short nFormat;
        bool bText, bText2, bList2, bUpgraded;
    };
    const Case aCases[] = {
        {176, false, false, false, true},
        {177, false, false, true, true},
        {245, true, false, true, true},
        {365, true, true, true, true},
        {366, true, true, true, false},
        {600, true, true, true, false},
    };
    for (const Case& c : aCases)
    {
        CKapDoc doc;
        CRPlmSettingsData stored = Filled();
        std::vector<BYTE> aBytes = aStoreInDoc(doc, c.nFormat, [&](CArchive& ar) { stored.Serialize(ar); });
        CRPlmSettingsData loaded;
        ASSERT_TRUE(bLoadFromDoc(doc, c.nFormat, aBytes, [&](CArchive& ar) { loaded.Serialize(ar); }))
            << c.nFormat;
        // The rows, the text row and the text flag differ from the defaults of 3, 1 and 1, so a
        // value that was not read would show.
        EXPECT_EQ(loaded.m_nRows, 4) << c.nFormat;
        EXPECT_EQ(loaded.m_nTextRow, 3) << c.nFormat;
        EXPECT_EQ(loaded.m_bTextActive, 0) << c.nFormat;
        EXPECT_EQ(loaded.m_strText, c.bText ? CString("Site 12") : CString()) << c.nFormat;
        EXPECT_EQ(loaded.m_strText2, c.bText2 ? CString("second") : CString()) << c.nFormat;
        // The list text is stored as it stands and converted on loading. Each old ? has to become
        // the currency sign before ", " becomes ?, or the new ? would be changed as well and a,
        // b?c would lose its difference. A lone * passes unchanged.
        ASSERT_EQ(loaded.m_aList1.GetSize(), 2) << c.nFormat;
        // Older lists used ", " where newer ones use "?", and "?" where
        // newer ones use the currency sign.
        EXPECT_EQ(loaded.m_aList1[0], c.bUpgraded ? CString("a?b\xA4" "c") : CString("a, b?c")) << c.nFormat;
        EXPECT_EQ(loaded.m_aList1[1], CString("*")) << c.nFormat;
        EXPECT_EQ(loaded.m_aList2.GetSize(), c.bList2 ? 1 : 0) << c.nFormat;
    }
}

TEST(PlmSettingsData, EightNumbersComeFirstAsThirtyTwoBits)
{
    CKapDoc doc;
    CRPlmSettingsData d;
    // Format 176 has neither the texts nor the second list, so the size comes to 32 + 2 = 34
    // bytes.
    std::vector<BYTE> aBytes = aStoreInDoc(doc, 176, [&](CArchive& ar) { d.Serialize(ar); });
    // Eight 32-bit numbers and an empty list's 16-bit count.
    ASSERT_EQ(aBytes.size(), 8u * 4u + 2u);
    // Numbers are stored low byte first, so the first byte of each group of four holds its small
    // value. Offsets 0 and 4 are the rows and columns, and 28 starts the eighth number.
    EXPECT_EQ(aBytes[0], 3);
    EXPECT_EQ(aBytes[4], 3);
    EXPECT_EQ(aBytes[8], 1);
    EXPECT_EQ(aBytes[28], 1);
}

TEST(PlmSettingsData, CopyingReplacesTheListsAndSelfAssignmentKeepsThem)
{
    CRPlmSettingsData target;
    target.m_aList1.Add("old");
    target = Filled();
    // Two entries and not three: the old one is replaced, not added to.
    ASSERT_EQ(target.m_aList1.GetSize(), 2);
    EXPECT_EQ(target.m_aList1[0], CString("a, b?c"));
    EXPECT_EQ(target.m_strText2, CString("second"));
    CRPlmSettingsData& same = target;
    // Source and target are the same object here. An assignment that emptied its lists before
    // copying would leave both empty.
    target = same;
    EXPECT_EQ(target.m_aList1.GetSize(), 2);
    EXPECT_EQ(target.m_aList2.GetSize(), 1);
}

TEST(PlmSettingsData, FindTextComparesWithLetterCase)
{
    CStringArray a;
    a.Add("*");
    a.Add("Mark");
    a.Add("\xA4");
    // The currency sign is a single byte above the ASCII range and must be found like any other
    // text. The result is the index, or -1 when nothing matches, also for an empty list.
    EXPECT_EQ(nFindText(a, "*"), 0);
    EXPECT_EQ(nFindText(a, "\xA4"), 2);
    EXPECT_EQ(nFindText(a, "mark"), -1);
    EXPECT_EQ(nFindText(CStringArray(), "*"), -1);
}

} // namespace
