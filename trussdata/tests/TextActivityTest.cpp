// The title texts, the wedge grade and the activity keys of a member's
// design file.
#include "DesignFileTestSupport.h"

#include <gtest/gtest.h>

namespace kv_textactivitytest
{

class TextActivityTest : public DesignFileTest
{
};

TEST_F(TextActivityTest, TitleTextsTravelBothWays)
{
    const char* apszTexts[] = {"Row one", "Row two", "Row three", "Row four", "Order 7", "Type B", "D-12"};
    for (int i = 0; i < 7; ++i)
        m_truss.m_strJobText[i] = apszTexts[i];
    // 0 is chosen because a missing key reads as 1, so only a value that really went through the
    // file can come back as 0.
    m_truss.m_nSetting11 = 0;
    m_truss.m_strSetting22 = "2026-12-16";
    // The first argument gives the direction: 1 writes the member's values to the file, 0 reads
    // them from it.
    m_truss.vExchangeTextSection(1, File());
    const char* apszKeys[] = {"Row1", "Row2", "Row3", "Row4", "Ord", "Typ", "DNo"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Key("Text", apszKeys[i]), apszTexts[i]) << apszKeys[i];
    EXPECT_EQ(Key("Text", "Active"), "0");
    EXPECT_EQ(Key("Text", "ProdDate"), "2026-12-16");

    // A fresh member is read into, so the texts it ends up with come from the file.
    CRTruss other;
    other.vExchangeTextSection(0, File());
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(other.m_strJobText[i], apszTexts[i]);
    EXPECT_EQ(other.m_nSetting11, 0);
    EXPECT_EQ(other.m_strSetting22, "2026-12-16");

    // A file without "Active" turns the transfer on; long rows are cut to 79.
    WriteDesignFile("[Text]\nRow1=" + std::string(100, 'x') + "\n", "T2");
    // The same member is read into again. Keys missing from the file do not leave the old values
    // standing: the flag goes from 0 to 1 and the date is emptied.
    other.vExchangeTextSection(0, File("T2"));
    EXPECT_EQ(other.m_nSetting11, 1);
    EXPECT_EQ(other.m_strJobText[0].GetLength(), 79);
    EXPECT_TRUE(other.m_strSetting22.IsEmpty());
}

TEST_F(TextActivityTest, WedgeGradeAndActiveFlags)
{
    // Both values differ from what a file without the keys gives, -1 for the grade and 1 for the
    // bracing flag, which the second read below checks.
    m_truss.m_nSetting291 = 3;
    m_truss.m_Bracing.m_bActive = 0;
    m_truss.vExchangeTimberActivity(&m_doc, 1, File(), 0);
    EXPECT_EQ(Key("General", "WedgeGrade"), "3");
    EXPECT_EQ(Key("Timb", "BracActive"), "0");
    EXPECT_EQ(Key("Timb", "DimActive"), "1");
    EXPECT_EQ(Key("Timb", "DimActiveTC"), "0");
    EXPECT_EQ(Key("Timb", "DimActiveBC"), "0");

    CRTruss other;
    other.vExchangeTimberActivity(&m_doc, 0, File(), 0);
    EXPECT_EQ(other.m_nSetting291, 3);
    EXPECT_EQ(other.m_Bracing.m_bActive, 0);
    WriteDesignFile("[General]\nX=1\n", "T2");
    other.vExchangeTimberActivity(&m_doc, 0, File("T2"), 0);
    EXPECT_EQ(other.m_nSetting291, -1);
    EXPECT_EQ(other.m_Bracing.m_bActive, 1);
}

TEST_F(TextActivityTest, DepthActiveByHipType)
{
    // With option 2 set, a hip's depth flag follows the settings: 60 for variant 1, 182 for
    // variant 2, 61 for variant 3. Setting 182 also turns on the top key, 60 and 61 the bottom
    // key. Without the option the hip stays active with both other keys at 0, as the main truss
    // does.
    struct Case
    {
        const char* pszName;
        int nVariant;
        UINT nOptions;
        short n60, n61, n182;
        const char *pszActive, *pszTop, *pszBottom;
    } aCases[] = {
        {"main truss keeps its flag", 0, 2, 0, 0, 0, "1", "0", "0"},
        {"hip with setting 60", 1, 2, 1, 0, 0, "1", "0", "1"},
        {"hip without setting 60", 1, 2, 0, 0, 0, "0", "0", "0"},
        {"hip without option 2", 1, 0, 0, 0, 0, "1", "0", "0"},
        {"diagonal hip without 61 and 182", 2, 2, 0, 0, 0, "0", "0", "0"},
        {"diagonal hip with 182", 2, 2, 0, 0, 1, "1", "1", "0"},
        {"hip mono with 61", 3, 2, 0, 1, 0, "1", "0", "1"},
    };
    for (const Case& c : aCases)
    {
        m_truss.m_Type = CRTrussType(0, (short)c.nVariant);
        // The document and the member are shared by all cases, so each case sets its type and all
        // three settings, zeros included; otherwise a 1 from an earlier case would carry over.
        m_doc.pGetCommon()->vSetInt(60, c.n60);
        m_doc.pGetCommon()->vSetInt(61, c.n61);
        m_doc.pGetCommon()->vSetInt(182, c.n182);
        m_truss.vExchangeTimberActivity(&m_doc, 1, File(), c.nOptions);
        EXPECT_EQ(Key("Timb", "DimActive"), c.pszActive) << c.pszName;
        EXPECT_EQ(Key("Timb", "DimActiveTC"), c.pszTop) << c.pszName;
        EXPECT_EQ(Key("Timb", "DimActiveBC"), c.pszBottom) << c.pszName;
    }
}

} // namespace kv_textactivitytest
