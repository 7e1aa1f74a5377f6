// The hip-end rules a member's design file carries in its geometry section:
// what the member's hip method gives for hip and flat trusses, the web
// choice of main and hip trusses, and the limits every member gets.
#include "DesignFileTestSupport.h"

#include "project/RCommon.h"

#include <gtest/gtest.h>

namespace {

class HipKeysTest : public DesignFileTest
{
protected:
    void SetUp() override
    {
        DesignFileTest::SetUp();
        PlaceStraightMember();
        CRCommon& common = *m_doc.pGetCommon();
        common.vSetInt(24, 2);
        common.vSetInt(25, 1);
        common.vSetInt(36, 2);
        common.vSetInt(54, 7);
        common.vSetInt(57, 8);
        common.vSetInt(56, 9);
        common.vSetReal(18, 1234.5);
        common.vSetReal(24, 600.0);
        common.vSetReal(25, 1200.0);
    }
    void TearDown() override
    {
        m_doc.pGetTrussAr()->RemoveAll();
        DesignFileTest::TearDown();
    }
};

TEST_F(HipKeysTest, TheDesignFileWriterGivesAHipTrussItsMethodsValues)
{
    struct Case
    {
        const char* pszName;
        int nMethod;
        const char* pszStage;
    } aCases[] = {{"step down", 0, "0"}, {"Norwegian stage", 2, "3"}, {"full height", 4, "0"}};
    m_truss.m_Type = CRTrussType(0, 1);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_truss.vSetHipMethod(c.nMethod);
        WriteDesignFile("");
        m_truss.vExchangeGeometrySection(&m_doc, 1, File(), File());
        EXPECT_EQ(Key("Geo_KAP", "HipRef"), "2");
        EXPECT_NE(Key("Geo_KAP", "HipType"), "<none>");
        if (c.nMethod == 2)
            EXPECT_NE(Key("Geo_KAP", "HipMeas"), "<none>");
        else
            EXPECT_EQ(Key("Geo_KAP", "HipMeas"), "1234.500000") << "the project's hip height";
        EXPECT_EQ(Key("Geo_KAP", "HipStage"), c.pszStage);
        EXPECT_EQ(Key("Geo_KAP", "HipLast"), "0") << "no roof surface: no hip end";
        CString strSpan;
        strSpan.Format("%f", m_truss.dGetSpan());
        EXPECT_EQ(Key("Geo_KAP", "HipRaftTC"), strSpan);
        EXPECT_NE(Key("Geo_KAP", "HipEx"), "<none>");
        EXPECT_EQ(Key("Geo_KAP", "WebAuto"), "7");
        EXPECT_EQ(Key("Geo_KAP", "HipRaftLimit"), "600.000000");
        EXPECT_EQ(Key("Geo_KAP", "HipRaftMeas"), "1200.000000");
    }
    // The step-down method writes the project's own descriptor code.
    m_truss.vSetHipMethod(0);
    m_truss.vWriteHipKeys(&m_doc, File());
    EXPECT_EQ(Key("Geo_KAP", "HipType"), "1");
    EXPECT_EQ(Key("Geo_KAP", "HipEx"), "0");
}

TEST_F(HipKeysTest, AMainTrussGetsTheWebChoiceButNoHipMethod)
{
    m_truss.m_Type = CRTrussType(0, 0);
    WriteDesignFile("[Geo_KAP]\nHipType=old\n");
    m_truss.vWriteHipKeys(&m_doc, File());
    EXPECT_EQ(Key("Geo_KAP", "HipType"), "old") << "left as it was";
    EXPECT_EQ(Key("Geo_KAP", "HipStage"), "<none>");
    EXPECT_EQ(Key("Geo_KAP", "HipEx"), "<none>");
    EXPECT_EQ(Key("Geo_KAP", "WebAuto"), "8");
    EXPECT_EQ(Key("Geo_KAP", "HipRaftFixAng"), "");
    EXPECT_NE(Key("Geo_KAP", "HipRaftTC"), "<none>");
}

TEST_F(HipKeysTest, OtherMembersLoseTheWebKeys)
{
    WriteDesignFile("[Geo_KAP]\nWebType=W1\nWebMeas=3\n");
    struct Case
    {
        const char* pszName;
        short nFamily, nVariant;
        const char* pszWebAuto;
    } aCases[] = {{"diagonal hip", 0, 2, "9"}, {"rafter", 5, 0, "8"}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_truss.m_Type = CRTrussType(c.nFamily, c.nVariant);
        m_truss.vWriteHipKeys(&m_doc, File());
        EXPECT_EQ(Key("Geo_KAP", "WebType"), "<none>");
        EXPECT_EQ(Key("Geo_KAP", "WebMeas"), "<none>");
        EXPECT_EQ(Key("Geo_KAP", "WebAuto"), c.pszWebAuto);
    }
}

TEST_F(HipKeysTest, TheHipLengthCodeFollowsThePlies)
{
    struct Case
    {
        const char* pszName;
        int nLength, nPlySetting;
        short nPlies;
        const char* pszWritten;
    } aCases[] = {
        {"four, single ply", 4, 0, 1, "5"}, {"four, plies counted but single", 4, 1, 1, "5"},
        {"three, two plies", 3, 1, 2, "4"}, {"four, two plies", 4, 1, 2, "6"},
        {"two stays", 2, 1, 2, "2"},        {"three without the ply rule", 3, 0, 2, "3"},
    };
    m_truss.m_Type = CRTrussType(0, 5);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.vSetCommonInt(36, short(c.nLength));
        m_doc.vSetCommonInt(62, short(c.nPlySetting));
        m_truss.m_nPlies = c.nPlies;
        m_truss.vWriteHipKeys(&m_doc, File());
        EXPECT_EQ(Key("Geo_KAP", "HipLength"), c.pszWritten);
    }
}

} // namespace
