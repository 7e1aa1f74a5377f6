// Job-text variables in drawing texts and the measuring of text lines.
#include "DialogsTestSupport.h"

#include "app/KapDoc.h"
#include "dialogs/TextVariables.h"
#include "drawing/RText.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxDC.h"

namespace {

// Feeds texts with $$ variables to the replacing and listing functions, and texts with line breaks
// to the measuring ones. A document with the job texts "a" to "e" is the source of values; its
// variable set and its map of pairs switch overrides on and off. The measuring test takes its
// expected values from the same device context, so no font size is assumed.
class TextVariablesTest : public DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        for (int i = 0; i < 5; ++i)
            m_doc.m_asString[i] = CString(char('a' + i));
    }
    CKapDoc m_doc;
};

TEST_F(TextVariablesTest, JobTextsAndVariableSetValuesReplaceTheirVariables)
{
    struct Case
    {
        const char* pszName;
        const char* pszSet;
        const char* pszText;
        const char* pszResult;
    };
    // In the last row the cassette variable is in the text and there is no view: call-off then
    // stays as well, although the set has a value for it.
    const Case cases[] = {
        {"every occurrence", "", "$$TEXT2$$-$$TEXT2$$", "b-b"},
        {"all five job texts", "", "$$TEXT1$$$$TEXT2$$$$TEXT3$$$$TEXT4$$$$JOBNUMBER$$", "abcde"},
        {"case counts", "", "$$text1$$", "$$text1$$"},
        {"no set: overrides ignored", "", "$$TEXT1$$ $$TEXT3$$", "a c"},
        {"set overrides text 1 and 3 only", "S", "$$TEXT1$$ $$TEXT2$$ $$TEXT3$$", "one b c"},
        {"call-off needs a set", "", "$$CALLOFF$$", "$$CALLOFF$$"},
        {"call-off from the set", "S", "x$$CALLOFF$$", "xoff"},
        {"no view: cassette and call-off stay", "S", "$$TEXT2$$ $$CASSETTENUMBER$$ $$CALLOFF$$",
         "b $$CASSETTENUMBER$$ $$CALLOFF$$"},
    };
    // The map is filled for all rows, so the rows without a set show that it is then ignored. The
    // entry for text 2 shows that it is not taken, and text 3, which has none, falls back to the
    // job text.
    m_doc.m_mapTextPairs[CString("$$TEXT1$$")] = "one";
    m_doc.m_mapTextPairs[CString("$$TEXT2$$")] = "two";
    m_doc.m_mapTextPairs[CString("$$CALLOFF$$")] = "off";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_doc.m_strVariableSet = c.pszSet;
        EXPECT_EQ(strReplaceTextVariables(&m_doc, c.pszText), CString(c.pszResult));
    }
    // With a set that lacks the call-off value the variable becomes empty; it does not stay in the
    // text.
    m_doc.m_mapTextPairs.erase(CString("$$CALLOFF$$"));
    m_doc.m_strVariableSet = "S";
    EXPECT_EQ(strReplaceTextVariables(&m_doc, "[$$CALLOFF$$]"), CString("[]"));
    EXPECT_EQ(strReplaceTextVariables(nullptr, "$$TEXT1$$ plain"), CString());
    // Three entries leave out indexes 3 and 4, which text 4 and the job number read, so both
    // become empty.
    m_doc.m_asString.SetSize(3);
    EXPECT_EQ(strReplaceTextVariables(&m_doc, "$$TEXT4$$|$$JOBNUMBER$$"), CString("|"));
    EXPECT_EQ(m_doc.strGetJobText(15), CString());
}

TEST_F(TextVariablesTest, VariablesFoundAndTheOverridableOnesListedInOrder)
{
    EXPECT_FALSE(bHasTextVariables("$TEXT1$ $$TEXT5$$"));
    for (const char* psz : {"$$TEXT4$$", "x$$JOBNUMBER$$", "$$CASSETTENUMBER$$", "$$CALLOFF$$"})
        EXPECT_TRUE(bHasTextVariables(psz)) << psz;
    CStringArray ar;
    ar.Add("stale");
    // The list has a fixed order whatever the order in the text, names text 1 once although it
    // occurs twice, leaves out text 2 and drops what the array held before.
    vGetOverridableVariables("$$CALLOFF$$ $$TEXT2$$ $$TEXT3$$ $$TEXT1$$ $$TEXT1$$", ar);
    ASSERT_EQ(ar.GetSize(), 3);
    EXPECT_EQ(ar[0], CString("$$TEXT1$$"));
    EXPECT_EQ(ar[1], CString("$$TEXT3$$"));
    EXPECT_EQ(ar[2], CString("$$CALLOFF$$"));
    vGetOverridableVariables("$$TEXT2$$", ar);
    EXPECT_EQ(ar.GetSize(), 0);
}

TEST_F(TextVariablesTest, ScriptAlignmentCodesBecomeTheTextsAlignmentFlags)
{
    struct Case
    {
        int nCode, nHorz, nVert;
    };
    // Codes outside 0 to 2 give the same flags as code 1.
    for (const Case& c : {Case{0, 6, 0}, Case{1, 0, 8}, Case{2, 2, 24}, Case{3, 0, 8}, Case{-1, 0, 8}})
    {
        CRText text;
        vSetTextHAlign(&text, c.nCode);
        vSetTextVAlign(&text, c.nCode);
        EXPECT_EQ(text.nHorzAlign, c.nHorz) << c.nCode;
        EXPECT_EQ(text.nVertAlign, c.nVert) << c.nCode;
    }
}

TEST_F(TextVariablesTest, LinesAreMeasuredInTheDeviceContext)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    const CSize one = dc.GetTextExtent(CString("WWW"));
    ASSERT_GT(one.cy, 0);
    std::vector<double> ar;
    double dRatio = -1;
    vMeasureTextLines("WWW\r\n\r\nWWWWWW", &dc, ar, dRatio);
    ASSERT_EQ(ar.size(), 3u);
    EXPECT_DOUBLE_EQ(ar[0], double(one.cx) / one.cy);
    const CSize two = dc.GetTextExtent(CString("WWWWWW"));
    EXPECT_DOUBLE_EQ(ar[2], double(two.cx) / two.cy);
    const double dHeights = one.cy + dc.GetTextExtent(CString()).cy + two.cy;
    EXPECT_DOUBLE_EQ(dRatio, two.cx / dHeights);

    vMeasureTextLines("", &dc, ar, dRatio);
    ASSERT_EQ(ar.size(), 1u);
    EXPECT_EQ(ar[0], 0.0);
    EXPECT_EQ(dRatio, 0.0);

    std::vector<std::vector<CSize>> arSizes;
    // The pieces of a line stand side by side, so their widths add up before the widest line is
    // taken.
    vMeasureRichTextLines({{"WWW", "WWW"}, {"WWW"}}, &dc, arSizes, dRatio);
    ASSERT_EQ(arSizes.size(), 2u);
    ASSERT_EQ(arSizes[0].size(), 2u);
    EXPECT_EQ(arSizes[1][0], one);
    EXPECT_DOUBLE_EQ(dRatio, 2.0 * one.cx / (2.0 * one.cy));
    vMeasureRichTextLines({}, &dc, arSizes, dRatio);
    EXPECT_TRUE(arSizes.empty());
    EXPECT_EQ(dRatio, 0.0);
}

} // namespace
