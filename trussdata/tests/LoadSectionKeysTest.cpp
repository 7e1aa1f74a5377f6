// The load section's keys that only some design codes, project settings or
// the 2021 hoist design bring: written and read back through the member's
// own exchange.
#include "DesignFileTestSupport.h"

#include "project/AppFlags.h"
#include "trussedit/RDesignLinks.h"

#include <gtest/gtest.h>

namespace
{
// Sends a member's load section through vExchangeLoadSection in both directions and checks keys
// that appear only under certain conditions. vWrite and vRead are the same exchange with 1 and 0,
// working on m_truss and its design file. The tests change the design code, a common setting, the
// project's code file or this application flag, then look at the file or at the member. Where a
// key must be absent after an earlier write, the file is removed first.
constexpr int nHoistDesignFlag = 22;

class LoadSectionKeysTest : public DesignFileTest
{
protected:
    void SetUp() override
    {
        DesignFileTest::SetUp();
        m_doc.pGetTrussAr()->Add(&m_truss);
        m_truss.m_DeadLoad.m_bOwnValues = 0;
        m_truss.m_LiveLoad.m_bOwnValues = 0;
    }
    void TearDown() override
    {
        // The flag sits in one instance shared by the whole program, so it is cleared here even
        // when a test stops early.
        CRAppFlags::pInstance()->vSet(nHoistDesignFlag, false);
        m_doc.pGetTrussAr()->RemoveAll();
        DesignFileTest::TearDown();
    }
    // The project's design-code file, made of the given lines.
    void vWriteCodeFile(const std::string& strText)
    {
        CString strFile = m_doc.strGetCodeFile();
        // The drive prefix is checked because the code below cuts off three characters: "C:\a\b"
        // becomes "c/a/b" under the test's drive folder. A failed ASSERT leaves only this helper,
        // not the calling test.
        ASSERT_EQ(strFile.Left(2).MakeUpper(), "C:");
        strFile.Replace('\\', '/');
        WriteHostFile(DrivePath("c/" + std::string(strFile.Mid(3))), strText);
    }
    void vWrite() { m_truss.vExchangeLoadSection(&m_doc, 1, File()); }
    void vRead() { m_truss.vExchangeLoadSection(&m_doc, 0, File()); }
};
} // namespace

TEST_F(LoadSectionKeysTest, TheTankLoadLivesInTheUkSectionUnderAUkCodeOnly)
{
    m_truss.m_dTankLoad = 2.5;
    m_doc.eDesignCode = 1;
    vWrite();
    EXPECT_EQ(Key("UK", "TankLoad"), CString("<none>")) << "another code writes no tank load";
    // The 7 in the file differs from the member's 2.5, so an unwanted read would show.
    WriteDesignFile("[UK]\r\nTankLoad=7\r\n");
    vRead();
    EXPECT_DOUBLE_EQ(m_truss.m_dTankLoad, 2.5) << "nor reads one";

    m_doc.eDesignCode = 3;
    std::filesystem::remove(Host("T1.zqi"));
    vWrite();
    EXPECT_EQ(Key("UK", "TankLoad"), CString("2.500000"));
    EXPECT_EQ(Key("Load", "TankLoad"), CString("<none>"));
    bWriteProfileString("UK", "TankLoad", "3.25", File());
    vRead();
    EXPECT_DOUBLE_EQ(m_truss.m_dTankLoad, 3.25);
    // The member holds 3.25 at this point; the missing key replaces it with -1 instead of leaving
    // it alone.
    WriteDesignFile("[Load]\r\nCC=600\r\n");
    vRead();
    EXPECT_DOUBLE_EQ(m_truss.m_dTankLoad, -1.0) << "a file without the key gives -1";
}

TEST_F(LoadSectionKeysTest, DeadUpliftFollowsTheCodeAndOnlyARealChangeResetsTheDesign)
{
    m_truss.m_bDeadUplift = 1;
    m_truss.m_dDeadUplift[0] = 120.0;
    m_truss.m_dDeadUplift[1] = 80.0;
    // The member's own switch is already on, so the missing keys come from the code alone. Both
    // have to agree before the two values are written.
    vWrite();
    EXPECT_EQ(Key("Load", "Uplift"), CString("<none>")) << "a code without dead uplift";
    EXPECT_EQ(Key("Load", "DeadUL_TC"), CString("<none>"));

    vWriteCodeFile("[Code]\r\nDeadUplift=1\r\n");
    vWrite();
    EXPECT_EQ(Key("Load", "Uplift"), CString("1"));
    EXPECT_EQ(Key("Load", "DeadUL_TC"), CString("120.000000"));
    EXPECT_EQ(Key("Load", "DeadUL_BC"), CString("80.000000"));
    m_truss.m_bDeadUplift = 0;
    std::filesystem::remove(Host("T1.zqi"));
    vWrite();
    EXPECT_EQ(Key("Load", "Uplift"), CString("0"));
    EXPECT_EQ(Key("Load", "DeadUL_TC"), CString("<none>")) << "the values go with the switch";

    struct Case
    {
        const char* pszName;
        const char* pszTopChord;
        double dExpected;
        short nStateAfter;
    };
    const Case aCases[] = {
        {"no key keeps the value", nullptr, 120.0, 2},
        {"0.05 off is no change", "120.05", 120.05, 2},
        {"0.2 off starts the design again", "120.2", 120.2, 1},
    };
    for (const Case& c : aCases)
    {
        // Each read changes the member, so values and state are set anew for every case. The
        // bottom chord stays at 80 in the file, which leaves the top chord to decide: 120.05 is
        // stored and the state stays 2, while 120.2 is stored and the state drops to 1.
        m_truss.m_dDeadUplift[0] = 120.0;
        m_truss.m_dDeadUplift[1] = 80.0;
        m_truss.m_nDesignState = 2;
        std::string strFile = "[Load]\r\nUplift=1\r\nDeadUL_BC=80\r\n";
        if (c.pszTopChord != nullptr)
            strFile += std::string("DeadUL_TC=") + c.pszTopChord + "\r\n";
        WriteDesignFile(strFile);
        vRead();
        EXPECT_EQ(m_truss.m_bDeadUplift, 1) << c.pszName;
        EXPECT_NEAR(m_truss.m_dDeadUplift[0], c.dExpected, 1e-9) << c.pszName;
        EXPECT_EQ(m_truss.m_nDesignState, c.nStateAfter) << c.pszName;
    }
}

TEST_F(LoadSectionKeysTest, TheIntermediateJoistLoadIsWrittenUnderSetting196AndAlwaysRead)
{
    m_truss.m_dIntJoist = 1.256;
    m_doc.vSetCommonInt(196, 0);
    vWrite();
    EXPECT_EQ(Key("Load", "IntJoist"), CString("<none>"));
    // The value is written with two decimals, so 1.256 comes out as 1.26.
    m_doc.vSetCommonInt(196, 1);
    vWrite();
    EXPECT_EQ(Key("Load", "IntJoist"), CString("1.26"));

    m_doc.vSetCommonInt(196, 0);
    bWriteProfileString("Load", "IntJoist", "0.75", File());
    vRead();
    EXPECT_DOUBLE_EQ(m_truss.m_dIntJoist, 0.75) << "read whatever the setting";
    WriteDesignFile("[Load]\r\nCC=600\r\n");
    vRead();
    EXPECT_DOUBLE_EQ(m_truss.m_dIntJoist, 0.0) << "a missing key reads as 0";
}

TEST_F(LoadSectionKeysTest, TheGableWindKeyBelongsToCodesThatAskForIt)
{
    m_truss.m_nGableWind = 3;
    vWrite();
    EXPECT_EQ(Key("Load", "GableWind"), CString("<none>"));
    WriteDesignFile("[Load]\r\nGableWind=5\r\n");
    vRead();
    EXPECT_EQ(m_truss.m_nGableWind, 3) << "nor read without the code's switch";

    // Unlike dead uplift, this switch is looked up in the WindLoad section of the code file, and
    // it governs reading as well as writing.
    vWriteCodeFile("[WindLoad]\r\nGableWind=1\r\n");
    std::filesystem::remove(Host("T1.zqi"));
    vWrite();
    EXPECT_EQ(Key("Load", "GableWind"), CString("3"));
    bWriteProfileString("Load", "GableWind", "5", File());
    vRead();
    EXPECT_EQ(m_truss.m_nGableWind, 5);
    WriteDesignFile("[Load]\r\nCC=600\r\n");
    vRead();
    EXPECT_EQ(m_truss.m_nGableWind, 0);
}

TEST_F(LoadSectionKeysTest, UnderTheHoistDesignOf2021TheRovingLoadFollowsTheDesignName)
{
    // Same design, another mark, with the roving load.
    CRTruss sameDesign;
    sameDesign.m_strMark = "T7";
    sameDesign.m_strDesignName = "T1";
    sameDesign.m_bRovingLoad = 1;
    // Same mark, another design, without it.
    CRTruss sameMark;
    sameMark.m_strMark = "t1";
    sameMark.m_strDesignName = "T9";
    m_doc.pGetTrussAr()->Add(&sameDesign);
    m_doc.pGetTrussAr()->Add(&sameMark);

    vWrite();
    EXPECT_EQ(Key("Load", "Roving"), CString("0")) << "by mark: no member of the mark has it";

    CRAppFlags::pInstance()->vSet(nHoistDesignFlag, true);
    m_doc.vSetTrussListFlag(true);
    vWrite();
    EXPECT_EQ(Key("Load", "Roving"), CString("1")) << "by design name";
    // The roving load moves from the truss sharing the design name to the one sharing the mark. A
    // search by mark would now give 1.
    sameDesign.m_bRovingLoad = 0;
    sameMark.m_bRovingLoad = 1;
    vWrite();
    EXPECT_EQ(Key("Load", "Roving"), CString("0")) << "the mark no longer counts";

    // With the roving load back on the matching design, only the design index can be the reason
    // for the missing key.
    sameDesign.m_bRovingLoad = 1;
    std::filesystem::remove(Host("T1.zqi"));
    m_doc.pGetDesignLinks()->m_nDesignIndex = 0;
    vWrite();
    EXPECT_EQ(Key("Load", "Roving"), CString("<none>")) << "a design index set: the key is not written";
    m_doc.pGetDesignLinks()->m_nDesignIndex = -1;
    m_doc.vSetTrussListFlag(false);
    // Both extra trusses are locals of this test and end before TearDown runs, so the list has to
    // let go of them here.
    m_doc.pGetTrussAr()->RemoveAll();
}
