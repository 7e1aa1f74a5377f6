// The system-truss input of a member's design file.
#include "DesignFileTestSupport.h"

#include <gtest/gtest.h>

namespace {

class SystemTrussSectionTest : public DesignFileTest
{
protected:
    static CString Sys(const char* pszKey) { return Key("VaDuv", pszKey); }
};

TEST_F(SystemTrussSectionTest, AMemberWithoutInputWritesOnlyThatItIsOff)
{
    // Starting from an empty file makes sure that a key found later was written by this call.
    WriteDesignFile("");
    m_truss.m_nSystemFamily = -1;
    // A span is set on purpose: with family -1 it must still stay out of the file.
    m_truss.m_dSysSpan = 8000;
    m_truss.vWriteSystemTrussInput(File());
    EXPECT_EQ(Sys("Active"), "0");
    EXPECT_EQ(Sys("Family"), "<none>");
    EXPECT_EQ(Sys("Span"), "<none>");
}

TEST_F(SystemTrussSectionTest, TheInputIsWrittenKeyByKey)
{
    struct Row { int nFamily; const char* pszActive; const char* pszName; const char* pszNameKey; };
    // Family 100 is written as active 2 and family 3 as active 1. An empty name leaves its key out
    // altogether.
    for (const Row& r : {Row{100, "2", "", "<none>"}, Row{3, "1", "Fink 2", "Fink 2"}})
    {
        SCOPED_TRACE(r.nFamily);
        // The file is emptied for each row, so no key of an earlier row can answer for this one.
        WriteDesignFile("");
        m_truss.m_nSystemFamily = r.nFamily;
        m_truss.m_strSystemTruss = r.pszName;
        m_truss.m_dSysSpan = 8000.5;
        m_truss.m_dSysPitchR = 22.5;
        m_truss.m_dEndLength[1] = 120;
        m_truss.m_dSysReturnSpan = 1500;
        m_truss.m_bSysExtBCL = 1;
        m_truss.m_bSysOverhangSupR = 1;
        m_truss.m_dSysPitchBCR = 5;
        m_truss.vWriteSystemTrussInput(File());
        EXPECT_EQ(Sys("Active"), r.pszActive);
        EXPECT_EQ(Sys("Family"), CString(std::to_string(r.nFamily).c_str()));
        EXPECT_EQ(Sys("Span"), "8000.500000");
        // Values left unset are written as zero and not skipped.
        EXPECT_EQ(Sys("PitchL"), "0.000000");
        EXPECT_EQ(Sys("PitchR"), "22.500000");
        EXPECT_EQ(Sys("StubR"), "120.000000");
        EXPECT_EQ(Sys("ReturnSpan"), "1500.000000");
        EXPECT_EQ(Sys("ExtBCL"), "1");
        EXPECT_EQ(Sys("FrenchHeelL"), "0");
        EXPECT_EQ(Sys("OverhangSupR"), "1");
        EXPECT_EQ(Sys("PitchBCR"), "5.000000");
        EXPECT_EQ(Sys("SystemTruss"), r.pszNameKey);
    }
}

} // namespace
