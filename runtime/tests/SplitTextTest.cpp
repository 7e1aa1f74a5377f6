// Items split at a separator come out trimmed; the array is kept or emptied.
#include "runtime/SplitText.h"

#include "platform/afx/AfxColl.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

TEST(SplitTextTest, ItemsAreTrimmedAndABlankRestAddsNothing)
{
    struct Case
    {
        const char* pszText;
        char ch;
        std::vector<std::string> items;
    };
    // A blank rest adds nothing, but an empty piece between two separators is kept: "a,,b" gives
    // three items, while "a," gives one.
    const Case cases[] = {
        {"120,80,640,480", ',', {"120", "80", "640", "480"}},
        {"  a ,\tb\t, c  ", ',', {"a", "b", "c"}},
        {"a,,b", ',', {"a", "", "b"}},
        {"a, b,   ", ',', {"a", "b"}},
        {"a,", ',', {"a"}},
        {"", ',', {}},
        {"   ", ',', {}},
        {"C:\\one; D:\\two", ';', {"C:\\one", "D:\\two"}},
        {"x y  z", ' ', {"x", "y", "z"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszText);
        CStringArray ar;
        vSplitByChar(c.pszText, c.ch, ar, TRUE);
        // The count is asserted, not just expected, because the loop below indexes the array up to
        // the expected count.
        ASSERT_EQ(ar.GetSize(), (INT_PTR)c.items.size());
        for (size_t i = 0; i < c.items.size(); ++i)
            EXPECT_EQ(std::string((LPCTSTR)ar[(INT_PTR)i]), c.items[i]);
    }
}

TEST(SplitTextTest, TheArrayIsEmptiedOnlyWhenAsked)
{
    CStringArray ar;
    ar.Add("old");
    vSplitByChar("a,b", ',', ar, FALSE);
    // The kept "old" stays at index 0, and the two new items follow it at 1 and 2.
    ASSERT_EQ(ar.GetSize(), 3);
    EXPECT_EQ(ar[0], "old");
    EXPECT_EQ(ar[2], "b");
    vSplitByChar("c", ',', ar, TRUE);
    ASSERT_EQ(ar.GetSize(), 1);
    EXPECT_EQ(ar[0], "c");
}

// The script readers split nearly every line: over texts of every kind the
// items are the pieces between separators with their blanks trimmed on both
// sides, a piece of blanks only at the end adding nothing, appended to what
// the list held when it is not emptied.
TEST(SplitTextTest, ItemsAreTheTrimmedPiecesOfAnyText)
{
    // A second, plain statement of the splitting rule, against which the random texts are checked.
    // For "a, b,   " it yields "a", then "b", and then stops at the blanks.
    const auto expectedItems = [](const std::string& strText, char ch) {
        const auto bBlank = [](char c) { return c == ' ' || c == '\t'; };
        std::vector<std::string> items;
        size_t nPos = 0;
        while (nPos < strText.size()) {
            // Blanks are skipped before the separator is sought. With a blank as separator, a run
            // of them therefore counts as one: "x y  z" gives three items.
            while (nPos < strText.size() && bBlank(strText[nPos]))
                ++nPos;
            if (nPos >= strText.size())
                break;
            size_t nEnd = strText.find(ch, nPos);
            const bool bLast = nEnd == std::string::npos;
            if (bLast)
                nEnd = strText.size();
            size_t nItemEnd = nEnd;
            // The bound at nPos keeps an empty piece empty: in "a,,b" the second piece has nEnd
            // equal to nPos.
            while (nItemEnd > nPos && bBlank(strText[nItemEnd - 1]))
                --nItemEnd;
            items.push_back(strText.substr(nPos, nItemEnd - nPos));
            if (bLast)
                break;
            nPos = nEnd + 1;
        }
        return items;
    };
    // The fixed seed gives the same 300 texts on each run, so a failing case can be repeated.
    std::mt19937 random(61);
    // Comma and blank stand twice, so that empty and blank pieces turn up often.
    const char aChars[] = {',', ',', ' ', ' ', '\t', ';', 'a', 'b', '7', '.', '-'};
    for (int nCase = 0; nCase < 300; ++nCase)
    {
        std::string strText;
        // One case in ten may reach 399 characters, the others 23; a length of 0 is possible too.
        const int nLength = int(random() % (nCase % 10 == 0 ? 400 : 24));
        for (int i = 0; i < nLength; ++i)
            strText += aChars[random() % sizeof aChars];
        const char ch = nCase % 7 == 0 ? ';' : ',';
        const bool bClear = nCase % 3 != 0;
        SCOPED_TRACE(testing::Message() << '"' << strText << "\" at '" << ch << "'");
        CStringArray ar;
        // An item put in beforehand shows whether the flag emptied the array.
        ar.Add("kept");
        vSplitByChar(CString(strText.c_str()), ch, ar, bClear ? TRUE : FALSE);
        std::vector<std::string> items;
        for (INT_PTR i = 0; i < ar.GetSize(); ++i)
            items.push_back(std::string(ar[i].GetString(), size_t(ar[i].GetLength())));
        std::vector<std::string> want = expectedItems(strText, ch);
        if (!bClear)
            want.insert(want.begin(), "kept");
        EXPECT_EQ(items, want);
    }
}

} // namespace
