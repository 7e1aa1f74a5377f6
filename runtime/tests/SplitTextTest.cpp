// Items split at a separator come out trimmed; the array is kept or emptied.
#include "runtime/SplitText.h"

#include "platform/afx/AfxColl.h"

#include <gtest/gtest.h>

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
    ASSERT_EQ(ar.GetSize(), 3);
    EXPECT_EQ(ar[0], "old");
    EXPECT_EQ(ar[2], "b");
    vSplitByChar("c", ',', ar, TRUE);
    ASSERT_EQ(ar.GetSize(), 1);
    EXPECT_EQ(ar[0], "c");
}

} // namespace
