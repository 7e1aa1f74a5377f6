#include "platform/afx/AfxXmlText.h"

#include <gtest/gtest.h>

TEST(XmlText, MarkupCharactersBecomeEntitiesAndTheCodePageBecomesUtf8)
{
    struct SCase
    {
        const char* pszText;
        const char* pszXml;
    };
    const SCase aCases[] = {
        {"plain", "plain"},
        {"a & b", "a &amp; b"},
        {"x<1>", "x&lt;1&gt;"},
        {"\"q\" 'a'", "\"q\" 'a'"},
        {"M\xE4rz \x80", "M\xC3\xA4rz \xE2\x82\xAC"},
        {"", ""},
    };
    for (const SCase& c : aCases)
        EXPECT_EQ(KvXmlEscapedUtf8(c.pszText), c.pszXml) << c.pszText;
    EXPECT_EQ(KvXmlEscapedUtf8(nullptr), "");
}
