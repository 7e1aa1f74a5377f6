// The shared text, number, sort and path helpers of the lists and prints.
#include <gtest/gtest.h>

#include "printing/PathHelpers.h"
#include "printing/TextHelpers.h"

#include <vector>

namespace
{
TEST(TextHelpers, ReplacingSearchingAndQuoting)
{
    // Both spellings of the placeholder match and the inserted text keeps its own case. The
    // replacement contains the placeholder itself, so a search that started over would find it
    // again without end.
    EXPECT_EQ(strReplaceNoCase("<JOB>-<job>", "<job>", "my<job>"), CString("my<job>-my<job>"))
        << "each placeholder once; the search goes on after the replacement";
    EXPECT_EQ(strReplaceAll("aXbXc", "X", "--"), CString("a--b--c"));
    // Matches are taken from the left without overlapping: the first two letters become "b" and
    // the single "a" left over stays.
    EXPECT_EQ(strReplaceAll("aaa", "aa", "b"), CString("ba"));
    EXPECT_EQ(strReplaceFirst("aXbXc", "X", "-"), CString("a-bXc"));
    EXPECT_EQ(nFindNoCase("Hello World", "WORLD"), 6);
    EXPECT_EQ(nFindNoCase("Hello", "x"), -1);
    EXPECT_TRUE(bEndsWithNoCase("file.KQP", ".kqp"));
    // The text is shorter than the ending, so the answer must be false without comparing from
    // before its start.
    EXPECT_FALSE(bEndsWithNoCase("qp", ".kqp"));
    EXPECT_EQ(strQuoteIfBlank("a b"), CString("\"a b\""));
    // Text already in quotes comes back unchanged, so quoting twice adds no second pair.
    EXPECT_EQ(strQuoteIfBlank("\"a b\""), CString("\"a b\""));
    EXPECT_EQ(strQuoteIfBlank(" "), CString("\" \"")) << "one character is always enclosed";
    EXPECT_EQ(strQuoteIfBlank("ab"), CString("ab"));
    // The third argument goes in after the opening tag only; the line break before the closing tag
    // is the content's own.
    EXPECT_EQ(strWrapInTag("FIXEDFONT", "x\r\n", "\r\n"), CString("<FIXEDFONT>\r\nx\r\n</FIXEDFONT>"));
}

TEST(TextHelpers, JoiningAndTheDigitsATextEndsIn)
{
    struct Case
    {
        std::vector<const char*> aItems;
        const char* pszSeparator;
        const char* pszJoined;
    };
    // An empty list gives empty text and a single item no separator. An empty item still counts,
    // so "a", "", "c" keeps both separators.
    const Case aCases[] = {
        {{}, "|", ""},
        {{"T1"}, "|", "T1"},
        {{"G1", "G2"}, "?", "G1?G2"},
        {{"a", "", "c"}, ", ", "a, , c"},
    };
    for (const Case& c : aCases)
    {
        CStringArray ar;
        for (const char* psz : c.aItems)
            ar.Add(psz);
        EXPECT_EQ(strJoin(ar, c.pszSeparator), CString(c.pszJoined)) << c.pszJoined;
    }
    EXPECT_EQ(strTrailingDigits("Hall42"), CString("42"));
    // Only digits at the very end count, so one letter after them gives an empty result.
    EXPECT_EQ(strTrailingDigits("Hall42b"), CString(""));
    EXPECT_EQ(strTrailingDigits("2024"), CString("2024"));
    EXPECT_EQ(strTrailingDigits(""), CString(""));
}

TEST(TextHelpers, NumbersWidthsAndPadding)
{
    // Each run of digits is padded by itself: 10 becomes 010 and 5 becomes 005.
    EXPECT_EQ(strPadNumbers("T10a5", 3, '0'), CString("T010a005"));
    EXPECT_EQ(strPadNumbers("A2", 3, '0'), CString("A002"));
    // The width is a minimum, so a longer number is not cut.
    EXPECT_EQ(strPadNumbers("B12345", 3, '0'), CString("B12345"));
    // The minus sign takes a place too: three digits and the sign make 4.
    EXPECT_EQ(nIntTextWidth(-120), 4);
    // The second argument is the width reached so far and the larger one wins, which lets a caller
    // carry the result through a column.
    EXPECT_EQ(nMaxIntWidth(7, 3), 3);
    EXPECT_EQ(nMaxFixedWidth(12345.6, 3), 5);
    EXPECT_EQ(nMaxTextWidth("abcd", 2), 4);
    // Empty text holds no character that fails the test, so a caller that needs a number must
    // check for empty text as well.
    EXPECT_TRUE(bIsAllDigits(""));
    EXPECT_TRUE(bIsAllDigits("0129"));
    EXPECT_FALSE(bIsAllDigits("12a"));
    CString str = "1.500";
    vTrimRightChar(str, '0');
    EXPECT_EQ(str, CString("1.5"));
    CStringArray a;
    // Each entry ends in a zero character and an empty entry ends the list.
    vMultiSzToArray("one\0two\0\0", a);
    ASSERT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a[1], CString("two"));
    // A null list leaves the array as it was; the two entries from before are still there.
    vMultiSzToArray(nullptr, a);
    EXPECT_EQ(a.GetSize(), 2);
}

TEST(TextHelpers, SortingByKeysAndByReference)
{
    CStringArray values, keys;
    // The comma makes both calls one loop body, so a value and its key always share an index.
    for (const char* p : {"c", "a", "b"})
        values.Add(CString("v") + p), keys.Add(p);
    vSortByKeys(values, keys);
    EXPECT_EQ(values[0], CString("va"));
    EXPECT_EQ(values[2], CString("vc"));
    // Leaves three values against two keys, a pairing that can't be sorted.
    keys.RemoveAt(0);
    vSortByKeys(values, keys);
    EXPECT_EQ(values[0], CString("va")) << "counts differ: nothing happens";

    CStringArray ref, items;
    for (const char* p : {"x", "y", "z"})
        ref.Add(p);
    for (const char* p : {"q", "z", "x"})
        items.Add(p);
    // The reference gives x place 0 and z place 2, while q has none, so q, z, x becomes x, z, q.
    vSortByReference(ref, items);
    EXPECT_EQ(items[0], CString("x"));
    EXPECT_EQ(items[1], CString("z"));
    EXPECT_EQ(items[2], CString("q")) << "absent items go after every shown one";
}

TEST(PathHelpers, PathsCombinedFromAFolderAndAName)
{
    // Exactly one backslash joins the parts, whichever side brings it. A name with a drive and a
    // backslash replaces the folder, but "D:" alone is joined like any other name. An empty folder
    // still yields the leading backslash.
    struct
    {
        const char* pszFolder;
        const char* pszName;
        const char* pszCombined;
    } cases[] = {
        {"C:\\job", "T1.zqi", "C:\\job\\T1.zqi"},
        {"C:\\job\\", "T1.zqi", "C:\\job\\T1.zqi"},
        {"C:\\job", "\\T1.zqi", "C:\\job\\T1.zqi"},
        {"C:\\job\\", "\\T1.zqi", "C:\\job\\T1.zqi"},
        {"C:\\job", "D:\\other\\T1.zqi", "D:\\other\\T1.zqi"},
        {"C:\\job", "D:", "C:\\job\\D:"},
        {"", "T1.zqi", "\\T1.zqi"},
        {"C:\\job", "", "C:\\job\\"},
        {"", "", "\\"},
        {"C:\\job", "sub\\T1.zqi", "C:\\job\\sub\\T1.zqi"},
        {"C:\\job", "D:\\", "D:\\"},
        {"C:\\job", "\\", "C:\\job\\"},
    };
    for (const auto& c : cases)
    {
        // The extension is added whatever the name is: an empty name in C:\job gives C:\job\.zqi.
        EXPECT_EQ(strCombinePath(c.pszFolder, c.pszName), CString(c.pszCombined)) << c.pszFolder << " + " << c.pszName;
        // A design file's name gets its extension in the same join: the
        // extension belongs to the name, never to the folder.
        EXPECT_EQ(strCombinePath(c.pszFolder, c.pszName, ".zqi"), CString(c.pszCombined) + ".zqi")
            << c.pszFolder << " + " << c.pszName;
    }
}

TEST(PathHelpers, FolderAndFileNames)
{
    EXPECT_EQ(strGetDir("C:\\a\\b.txt"), CString("C:\\a"));
    EXPECT_EQ(strGetDir("b.txt"), CString());
    EXPECT_EQ(strGetFileName("C:\\a\\b.tar.gz"), CString("b.tar.gz"));
    // With true only the last extension goes, so "b.tar.gz" keeps its ".tar".
    EXPECT_EQ(strGetFileName("C:\\a\\b.tar.gz", true), CString("b.tar"));
    EXPECT_EQ(strGetFileName("plain"), CString("plain"));
    EXPECT_EQ(strRemoveExtension("C:\\jobs\\roof.kqp"), CString("C:\\jobs\\roof"));
    EXPECT_EQ(strRemoveExtension("C:\\old.dir\\file"), CString("C:\\old.dir\\file")) << "a dot in a folder starts none";
    EXPECT_EQ(strRemoveExtension("a.tar.gz"), CString("a.tar"));
    EXPECT_EQ(strGetLastFolderName("C:\\jobs\\House 1\\"), CString("House 1"));
    struct Extension
    {
        const char* pszPath;
        const char* pszExtension;
    };
    // The extension comes without its dot and in its own case, and the closing quote of a quoted
    // path is not part of it.
    for (const Extension& e : {Extension {"C:\\a\\b.KQV", "KQV"}, Extension {"\"C:\\my jobs\\b.kqv\"", "kqv"},
                               Extension {"C:\\old.dir\\file", ""}, Extension {"file", ""}})
        EXPECT_EQ(strGetExtension(e.pszPath), CString(e.pszExtension)) << e.pszPath;
    EXPECT_EQ(strGetLastFolderName("C:\\jobs\\House 1"), CString("House 1"));
    CString strFolder = "C:\\out\\%f";
    vExpandProjectMacros(nullptr, strFolder);
    EXPECT_EQ(strFolder, CString("C:\\out\\%f\\")) << "without a document only the backslash is added";
}
} // namespace
