#include "runtime/tests/RuntimeTestSupport.h"

#include "app/KapDoc.h"
#include "core/tests/DocArchiveSupport.h"
#include "platform/afx/tests/ExpectAfxThrow.h"
#include "loads/RWindInput.h"
#include "platform/afx/AfxArchive.h"
#include "project/RCommon.h"
#include "trussdata/RDeadLoad.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
// A hand-made settings block as an older or newer program stored it.
struct CStoredCommon
{
    std::vector<BYTE> aBytes;

    template <class T>
    void vPut(T value)
    {
        const BYTE* p = reinterpret_cast<const BYTE*>(&value);
        aBytes.insert(aBytes.end(), p, p + sizeof value);
    }
    void vInts(int nCount, short nValue)
    {
        vPut(WORD(nCount));
        for (int i = 0; i < nCount; ++i)
            vPut(short(nValue + i));
    }
    void vReals(int nCount, double dValue)
    {
        vPut(WORD(nCount));
        for (int i = 0; i < nCount; ++i)
            vPut(dValue + i);
    }
    void vTexts(int nCount)
    {
        vPut(WORD(nCount));
        for (int i = 0; i < nCount; ++i)
        {
            vPut(BYTE(1));
            vPut(char('a' + i % 26));
        }
    }
    void vFlags(int nCount, BYTE b)
    {
        vPut(WORD(nCount));
        for (int i = 0; i < nCount; ++i)
            vPut(b);
    }
};

class CommonSettingsTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
    }
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }

    void vWriteCodeFile(const std::string& strName, const std::string& strText)
    {
        WriteHostFile(DrivePath("c/kap/sys/code_" + strName + ".int"), strText);
    }

    static bool bRead(CKapDoc& doc, short nFormat, std::vector<BYTE> aBytes)
    {
        return bLoadFromDoc(doc, nFormat, aBytes, [&](CArchive& ar) { doc.pGetCommon()->Serialize(ar); });
    }

    static void vUpgrade(CKapDoc& doc, short nFormat, bool bTextures = false)
    {
        std::vector<BYTE> aNone;
        bLoadFromDoc(doc, nFormat, aNone, [&](CArchive& ar) {
            doc.pGetCommon()->vUpgrade(ar);
            if (bTextures)
                doc.pGetCommon()->vUpgradeTextures(ar);
        });
    }
};
} // namespace

TEST_F(CommonSettingsTest, NewRecordHoldsTheDefaults)
{
    WritePrivateProfileString("Printer", "Signature", "J. Doe", CKapApp::strGetIniPath(TRUE));
    const CRCommon common;
    struct IntCase { int i; int n; };
    for (const IntCase& c : {IntCase{0, 0}, {1, 2}, {6, 1}, {45, 1}, {52, 1}, {53, 0}, {174, -1}, {179, 600},
                             {322, 2001}, {325, 0}, {341, 5001}, {364, 333}, {365, 333}})
        EXPECT_EQ(common.nGetInt(c.i), c.n) << "int " << c.i;
    struct RealCase { int i; double d; };
    for (const RealCase& c : {RealCase{0, 45}, {2, 0}, {3, -2400}, {12, 45}, {15, 1.25}, {113, double(1.01f)},
                              {118, -1}, {121, double(1.59f)}, {165, 12}})
        EXPECT_EQ(common.dGetReal(c.i), c.d) << "real " << c.i;
    EXPECT_NE(common.dGetReal(113), 1.01) << "kept in single precision like the design program";
    EXPECT_EQ(common.strGetText(13), common.strGetText(4));
    EXPECT_EQ(common.strGetText(4), CString("wall01.bmp"));
    EXPECT_EQ(common.strGetText(36), CString("_metalwebtrans_LM14Plus.png"));
    EXPECT_EQ(common.strGetText(18), CString("J. Doe"));
    EXPECT_EQ(common.strGetText(0), CString());
    for (int i = 0; i < CRCommon::nFlagCount; ++i)
    {
        const bool bOn = i == 1 || i == 6 || i == 8 || i == 9 || (i >= 20 && i <= 23) || (i >= 33 && i <= 35) ||
                         i >= 43;
        EXPECT_EQ(common.bGetFlag(i), bOn ? 1 : 0) << "flag " << i;
    }
    EXPECT_EQ(common.lGetRoundedReal(3), -2400);
    CRCommon copy(common);
    copy.vSetReal(7, -2.9);
    EXPECT_EQ(copy.lGetRoundedReal(7), -2) << "cut toward zero";
    EXPECT_EQ(common.dGetReal(7), 27) << "a copy is its own record";
}

// A real setting read as a whole number (a frame colour, say) is cut
// toward zero; what a damaged file holds beyond that range stops at its end.
TEST_F(CommonSettingsTest, RealSettingsCutToWholeNumbersWithinTheirRange)
{
    CRCommon common;
    const struct { double dValue; long long lWhole; } aCases[] = {
        {2.9, 2},
        {-2.9, -2},
        {16777215.0, 16777215},
        {-1.2422e192, std::numeric_limits<long long>::min()},
        {1e300, std::numeric_limits<long long>::max()},
        {9223372036854775808.0, std::numeric_limits<long long>::max()},
        {HUGE_VAL, std::numeric_limits<long long>::max()},
        {-HUGE_VAL, std::numeric_limits<long long>::min()},
        {std::nan(""), 0},
    };
    for (const auto& c : aCases)
    {
        common.vSetReal(0, c.dValue);
        EXPECT_EQ(common.lGetRoundedReal(0), c.lWhole) << c.dValue;
    }
}

TEST_F(CommonSettingsTest, MessageSwitchesFollowTheirSettings)
{
    CKapDoc doc;
    vSetForcedDoc(&doc);
    const auto& aSwitches = doc.pGetCommon()->aGetResetValues();
    ASSERT_EQ(aSwitches.size(), 4u);
    const int anSettings[] = {275, 123, 148, 308};
    for (size_t i = 0; i < aSwitches.size(); ++i)
    {
        EXPECT_EQ(aSwitches[i].nSetting, anSettings[i]);
        EXPECT_TRUE(aSwitches[i].bIsOn()) << "a silenced message is one whose setting is not 0";
    }
    EXPECT_EQ(aSwitches[0].strGetLabel(), CString("Settings when importing trusses"));
    EXPECT_EQ(aSwitches[3].strGetLabel(), CString("Circular load dependencies warning"));

    doc.pGetCommon()->vSetInt(123, 1);
    EXPECT_FALSE(aSwitches[1].bIsOn());
    aSwitches[1].vSetOn(true);
    EXPECT_EQ(doc.nGetCommonInt(123), 0);
    EXPECT_TRUE(aSwitches[1].bIsOn());

    {
        CRCommonSetting188Guard guard(&doc);
        EXPECT_EQ(doc.nGetCommonInt(188), 1);
    }
    EXPECT_EQ(doc.nGetCommonInt(188), 0);
    doc.pGetCommon()->vSetInt(188, 1);
    {
        CRCommonSetting188Guard guard(&doc);
    }
    EXPECT_EQ(doc.nGetCommonInt(188), 1) << "a setting that was already on stays on";
    CRCommonSetting188Guard noDoc(nullptr);
}

TEST_F(CommonSettingsTest, StoredFormByFormat)
{
    struct Case { short nFormat; bool bFlags; };
    for (const Case& c : {Case{379, false}, Case{380, true}, Case{589, true}})
    {
        CKapDoc doc;
        doc.eDesignCode = 3;
        CRCommon& common = *doc.pGetCommon();
        common.vSetInt(365, -7);
        common.vSetReal(165, 0.25);
        common.vSetText(37, "last");
        common.vSetFlag(2, 0);
        common.vSetFlag(46, 0);
        std::vector<BYTE> aBytes = aStoreInDoc(doc, c.nFormat, [&](CArchive& ar) { common.Serialize(ar); });

        size_t nTexts = 0;
        for (int i = 0; i < CRCommon::nTextCount; ++i)
            nTexts += 1 + size_t(common.strGetText(i).GetLength());
        const size_t nSize = 2 + 366 * 2 + 2 + 166 * 8 + 2 + nTexts + (c.bFlags ? 2 + 47 : 0);
        ASSERT_EQ(aBytes.size(), nSize) << c.nFormat;
        EXPECT_EQ(aBytes[0] + 256 * aBytes[1], 366);
        short nLast = 0;
        std::memcpy(&nLast, &aBytes[2 + 365 * 2], 2);
        EXPECT_EQ(nLast, -7);
        if (c.bFlags)
        {
            const size_t nFlags = nSize - 47;
            EXPECT_EQ(aBytes[nFlags - 2], 47);
            EXPECT_EQ(aBytes[nFlags + 2], 1) << "flag 2 is always stored set";
            EXPECT_EQ(aBytes[nFlags + 46], 0);
        }

        CKapDoc other;
        other.eDesignCode = 3;
        other.pGetCommon()->vSetFlag(46, 1);
        EXPECT_TRUE(bRead(other, c.nFormat, aBytes)) << c.nFormat;
        EXPECT_EQ(other.nGetCommonInt(365), -7);
        EXPECT_EQ(other.pGetCommon()->dGetReal(165), 0.25);
        EXPECT_EQ(other.pGetCommon()->strGetText(37), CString("last"));
        EXPECT_EQ(other.pGetCommon()->bGetFlag(46), c.bFlags ? 0 : 1) << "without a flag block the flags stay";
    }
}

TEST_F(CommonSettingsTest, OlderFilesFillWhatTheyLack)
{
    CStoredCommon stored;
    stored.vInts(156, 1000);  // int i is stored as 1000 + i
    stored.aBytes[2 + 130 * 2] = 2;
    stored.aBytes[2 + 130 * 2 + 1] = 0;
    stored.vReals(0, 0);
    stored.vTexts(0);
    CKapDoc doc;
    doc.eDesignCode = 4;
    ASSERT_TRUE(bRead(doc, 300, stored.aBytes));
    const CRCommon& common = *doc.pGetCommon();
    EXPECT_EQ(common.nGetInt(155), 1155);
    EXPECT_EQ(common.nGetInt(156), 1144);
    EXPECT_EQ(common.nGetInt(164), 1 /* default of 161 */);
    EXPECT_EQ(common.nGetInt(294), 1109);
    EXPECT_EQ(common.nGetInt(300), 1006);
    EXPECT_EQ(common.nGetInt(325), 0) << "int 130 was 2";
    EXPECT_EQ(common.dGetReal(39), 1000.0);
    EXPECT_EQ(common.dGetReal(69), 45.0);
    EXPECT_EQ(common.dGetReal(87), 240.0) << "design code 4";
    EXPECT_EQ(common.dGetReal(88), 2850.0);
    EXPECT_EQ(common.dGetReal(95), 95.0);
    EXPECT_EQ(common.dGetReal(99), 0.0);
    EXPECT_EQ(common.dGetReal(144), 72.0);
    EXPECT_EQ(common.dGetReal(13), 1500.0) << "values the rules do not name keep their defaults";

    CStoredCommon newer;
    newer.vInts(400, 0);
    newer.vReals(170, 0.5);
    newer.vTexts(40);
    newer.vFlags(20, 2);
    CKapDoc doc2;
    doc2.eDesignCode = 102;
    ASSERT_TRUE(bRead(doc2, 400, newer.aBytes)) << "the surplus of a newer file is stepped over";
    EXPECT_EQ(doc2.nGetCommonInt(365), 365);
    EXPECT_EQ(doc2.pGetCommon()->dGetReal(165), 165.5);
    EXPECT_EQ(doc2.pGetCommon()->strGetText(37), CString("l"));
    EXPECT_EQ(doc2.pGetCommon()->bGetFlag(1), 0) << "only a stored 1 sets a flag";
    EXPECT_EQ(doc2.pGetCommon()->bGetFlag(25), 1) << "a short flag block sets flag 25";
    EXPECT_EQ(doc2.pGetCommon()->bGetFlag(43), 1);

    CStoredCommon shortFile;
    shortFile.vInts(10, 0);
    CKapDoc doc3;
    std::vector<BYTE> aShort = shortFile.aBytes;
    EXPECT_AFX_THROW(bRead(doc3, 400, aShort), CArchiveException);
}

TEST_F(CommonSettingsTest, UpgradeByFormatAndCode)
{
    vWriteCodeFile("SA", "[BuildingType]\nDefault=4\n[SnowZone]\nDefault=2\n"
                         "[BuildingDimensions]\nHeight=4500\nOutsideSupport=0\n[Code]\nDeadUplift=1\n");
    CKapDoc doc;
    doc.eDesignCode = 15;
    CRCommon& common = *doc.pGetCommon();
    common.vSetInt(58, 12);
    common.vSetInt(124, 2);
    common.vSetInt(231, 305);
    vUpgrade(doc, 300);
    struct Case { int i; int n; };
    for (const Case& c : {Case{221, 1}, {230, 1}, {241, 1}, {251, 1}, {147, 0}, {214, 1}, {253, 1}, {205, 4},
                          {263, 1}, {267, 2}, {283, 0}, {305, 1}, {231, 12}})
        EXPECT_EQ(common.nGetInt(c.i), c.n) << "int " << c.i;
    EXPECT_EQ(common.dGetReal(73), 500.0);
    EXPECT_EQ(common.dGetReal(106), 4500.0);
    EXPECT_EQ(common.dGetReal(107), 7000.0) << "a key the code file lacks changes nothing";
    EXPECT_EQ(common.dGetReal(125), common.dGetReal(14));
    EXPECT_EQ(common.dGetReal(118), 0.0) << "the height of an empty model";
    EXPECT_EQ(common.strGetText(26), CString("NotSet"));
    EXPECT_EQ(common.bGetFlag(19), 1);
    EXPECT_EQ(doc.pGetWindInput()->m_fHeight, 0.0f) << "the wind inputs take the settings";
    const double dDead = doc.pGetDeadLoad()->dGetLoad(1);
    EXPECT_EQ(common.dGetReal(65), std::floor(dDead * 0.9 / 10) * 10) << "uplift from nine tenths of the dead load";

    WritePrivateProfileString("InfoSettings", "DrawCamber", "1", CKapApp::strGetIniPath(TRUE));
    CKapDoc old;
    old.eDesignCode = 3;
    CRCommon& oldCommon = *old.pGetCommon();
    oldCommon.vSetInt(58, 12);
    oldCommon.vSetText(14, "prof09.bmp");
    oldCommon.vSetReal(75, 11);
    vUpgrade(old, 180);
    for (const Case& c : {Case{110, 3}, {104, 0}, {147, 1}, {190, 1}, {192, 0}, {193, 1}, {194, 1}, {239, 1},
                          {221, 0}, {253, 1}})
        EXPECT_EQ(oldCommon.nGetInt(c.i), c.n) << "int " << c.i;
    EXPECT_EQ(oldCommon.dGetReal(66), 600.0);
    EXPECT_EQ(oldCommon.dGetReal(75), 11.0) << "UK projects keep their value";
    EXPECT_EQ(oldCommon.strGetText(15), CString("prof09.bmp"));
    EXPECT_EQ(oldCommon.dGetReal(64), 500.0) << "no uplift rule without the code file's switch";

    CKapDoc current;
    current.eDesignCode = 3;
    current.pGetCommon()->vSetInt(231, 12);
    current.pGetCommon()->vSetInt(205, 5);
    current.pGetCommon()->vSetInt(305, 1);
    vUpgrade(current, 589);
    EXPECT_EQ(current.nGetCommonInt(231), 12) << "current files store the web type itself";
    EXPECT_EQ(current.nGetCommonInt(205), 5);
    EXPECT_EQ(current.pGetCommon()->dGetReal(125), 0.0);
}

TEST_F(CommonSettingsTest, UpgradeOfTemplates)
{
    vWriteCodeFile("BK", "[SplicePin]\nDefault=3\n[Code]\nWindOnOverhangActive=1\n[Durations]\nWind=2\n");
    CKapDoc doc;
    doc.eDesignCode = 7;
    CRCommon& common = *doc.pGetCommon();
    common.vSetText(4, "WALL01.BMP");
    common.vSetReal(9, 602);
    vUpgrade(doc, 200, true);
    EXPECT_EQ(common.nGetInt(212), 3);
    EXPECT_EQ(common.nGetInt(151), 1);
    EXPECT_EQ(common.strGetText(4), CString("wall03.bmp"));
    EXPECT_EQ(common.strGetText(5), CString("wall04y.bmp"));
    EXPECT_EQ(common.strGetText(7), CString("roof02.bmp"));
    EXPECT_EQ(common.nGetInt(196), 1);
    EXPECT_EQ(common.nGetInt(314), 1) << "wind on overhangs is active with its default 1";
    EXPECT_EQ(common.nGetInt(295), 1);
    EXPECT_EQ(common.nGetInt(320), -1);
    EXPECT_EQ(common.nGetInt(321), 2);

    CKapDoc newer;
    newer.eDesignCode = 7;
    newer.pGetCommon()->vSetText(4, "brick.bmp");
    vUpgrade(newer, 500, true);
    EXPECT_EQ(newer.pGetCommon()->strGetText(4), CString("brick.bmp"));
    EXPECT_EQ(newer.nGetCommonInt(314), 0);
}

TEST_F(CommonSettingsTest, WindInputsTravelWithTheSettings)
{
    CKapDoc doc;
    doc.eDesignCode = 4;
    CRWindInput* pWind = doc.pGetWindInput();
    pWind->m_fBasicSpeed = 27.5f;
    pWind->m_nWindZone = 3;
    pWind->m_bUseTable = 1;
    pWind->m_dHeightSecond = 7.5;
    std::vector<BYTE> aBytes = aStoreInDoc(doc, 589, [&](CArchive& ar) { doc.pGetCommon()->Serialize(ar); });
    EXPECT_EQ(doc.pGetCommon()->dGetReal(111), 27.5) << "storing copies the wind inputs first";
    EXPECT_EQ(doc.nGetCommonInt(304), 3);
    EXPECT_EQ(doc.pGetCommon()->bGetFlag(14), 1);
    EXPECT_EQ(doc.pGetCommon()->dGetReal(126), 7.5);

    CKapDoc other;
    other.eDesignCode = 4;
    ASSERT_TRUE(bRead(other, 589, aBytes));
    vUpgrade(other, 589);
    EXPECT_EQ(other.pGetWindInput()->m_fBasicSpeed, 27.5f);
    EXPECT_EQ(other.pGetWindInput()->m_nWindZone, 3);
    EXPECT_EQ(other.pGetWindInput()->m_bUseTable, 1);

    struct Case { short nFormat; size_t nBytes; };
    for (const Case& c : {Case{158, 28}, Case{159, 46}, Case{225, 52}, Case{304, 78}, Case{405, 82}})
    {
        std::vector<BYTE> aWind = aStoreInDoc(doc, c.nFormat, [&](CArchive& ar) { pWind->Serialize(ar); });
        EXPECT_EQ(aWind.size(), c.nBytes) << c.nFormat;
        CRWindInput back;
        EXPECT_TRUE(bLoadFromDoc(other, c.nFormat, aWind, [&](CArchive& ar) { back.Serialize(ar); }));
        EXPECT_EQ(back.m_fBasicSpeed, 27.5f);
        EXPECT_EQ(back.m_nWindZone, c.nFormat >= 405 ? 3 : 0);
    }
}
