/*
 * Follows a record of design-code settings through its ways in and out: filled from the project's
 * common settings, stored in an archive in older and newer formats, and exchanged with the [Code]
 * section of a design file. In an exchange the code file tells which groups are shown, the first
 * argument is true to write and false to read, and a read returns whether it found a change that
 * counts. The usual course is to write both files, store record(), alter single keys behind its
 * back and read again. The document in force supplies the design code, and the common settings
 * fill what old formats lack.
 */
#include "runtime/tests/RuntimeTestSupport.h"

#include "app/KapDoc.h"
#include "app/tests/ProfileCacheOnHere.h"
#include "core/tests/DocArchiveSupport.h"
#include "platform/afx/AfxArchive.h"
#include "platform/win32/WinProfile.h"
#include "project/RCodeSettings.h"
#include "project/RCommon.h"

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace
{
// The document and the record both live only for one test. The file names below are the program's
// view of the drive, while the two writing helpers use the host paths of the same files, so each
// pair must be kept in step.
class CodeSettingsTest : public RuntimeDrivesTest
{
protected:
    CKapDoc m_doc;
    const CString m_strDesignFile = "c:\\job\\T1.zqp";
    const CString m_strCodeFile = "c:\\kap\\sys\\code_SA.int";

    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        // Code 15 is the one under which a raised snow load may pass as no change; tests that need
        // another code set it themselves.
        m_doc.eDesignCode = 15;
        // The code under test finds its document through this setting and is not handed one.
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        // The forced document is a member of this fixture, so it is withdrawn before the fixture
        // goes.
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }

    void vWriteCodeFile(const std::string& strText) { WriteHostFile(DrivePath("c/kap/sys/code_SA.int"), strText); }
    void vWriteDesignFile(const std::string& strText) { WriteHostFile(DrivePath("c/job/T1.zqp"), strText); }
    CString strDesignValue(const char* pszKey) const
    {
        char sz[256] = {};
        // The default text stands for a missing key, which tells it apart from a key that is there
        // with an empty value.
        GetPrivateProfileString("Code", pszKey, "<absent>", sz, sizeof sz, m_strDesignFile);
        return sz;
    }

    // A record with a value of its own in every field.
    static CRCodeSettings record()
    {
        // The numbers all differ from each other, so a value that lands in the wrong field shows
        // up. The flags are all true, and tests clear the one they watch.
        CRCodeSettings r;
        r.vSetSnow(1100);
        // The fraction matters: the archive keeps it, while the design file gets a whole 700.
        r.vSetWind(700.5);
        r.vSetDNIncrease(1.5);
        r.vSetMoistureDiff(4);
        r.vSetSecurityClass(3);
        r.vSetClimateClass(1);
        r.vSetRegion(5);
        r.vSetExposure(6);
        r.vSetActive(true);
        r.vSetTopChordLive(true);
        r.vSetLastSystem(7);
        r.vSetSnowLine1(8);
        r.vSetSnowLine2(9);
        r.vSetAltitude(250);
        r.vSetSpare(0, 11);
        r.vSetSpare(1, 12);
        r.vSetSnowZone(13);
        r.vSetBuildingHeight(4000);
        r.vSetBuildingWidth(9000);
        r.vSetBuildingLength(20000);
        r.vSetHeightOutsideSupport(true);
        r.vSetDimensionsSet(true);
        r.vSetLoadPart(14);
        r.vSetInsideWind(15);
        r.vSetWindOnOverhang(16);
        r.vSetManLoad(17);
        r.vSetPlateModel(18);
        r.vSetSnowDuration(19);
        r.vSetWindDuration(20);
        r.vSetClassification("CC2");
        return r;
    }
};
} // namespace

TEST_F(CodeSettingsTest, StartsFromTheCommonSettings)
{
    CRCommon& common = *m_doc.pGetCommon();
    // The numbers pick entries of the common settings. Of those checked below, real 13 becomes the
    // snow load, integer 276 the second snow line, integer 321 the wind duration and text 26 the
    // classification.
    common.vSetReal(13, 1234);
    common.vSetInt(17, 5);
    common.vSetInt(276, 42);
    common.vSetInt(321, 3);
    common.vSetText(26, "CC1");
    CRCodeSettings r;
    r.vInitFromCommon(common);
    EXPECT_EQ(r.dGetSnow(), 1234);
    // This 1.25, like the climate class 2, the altitude 600 and the length 12000 below, comes
    // without the test having set it.
    EXPECT_EQ(r.dGetDNIncrease(), 1.25);
    EXPECT_TRUE(r.bGetActive());
    EXPECT_EQ(r.nGetClimateClass(), 2);
    EXPECT_EQ(r.nGetAltitude(), 600);
    EXPECT_EQ(r.nGetSnowLine2(), 42);
    EXPECT_EQ(r.nGetSpare(1), 0);
    EXPECT_TRUE(r.bGetDimensionsSet());
    EXPECT_EQ(r.dGetBuildingLength(), 12000);
    EXPECT_EQ(r.nGetWindDuration(), 3);
    EXPECT_EQ(r.strGetClassification(), CString("CC1"));
}

TEST_F(CodeSettingsTest, StoredFormByFormat)
{
    // Snow=4 is what the snow duration falls back to in formats that do not store it, those before
    // 469 in the table.
    vWriteCodeFile("[Durations]\nSnow=4\nWind=5\n");
    CRCommon& common = *m_doc.pGetCommon();
    // Integer 179 stands in for a missing altitude, real 71 for a missing moisture difference and
    // real 106 for a missing building height. They differ from record() so that the origin of a
    // value can be seen.
    common.vSetInt(179, 321);
    common.vSetReal(71, 2.5);
    common.vSetReal(106, 3100);
    // Bytes of each format; a field the format lacks comes from the project
    // or a fixed value, any other keeps what the truss had.
    struct Case { short nFormat; size_t nBytes; int nLastSystem, nAltitude, nSnowLine2, nLoadPart, nInsideWind, nManLoad,
                  nPlateModel, nSnowDuration; bool bDimensionsSet; double dMoisture, dHeight; const char* pszClass; };
    // Each row shows what its format adds. From 250 to 292 the size grows by 8 bytes and the last
    // system and altitude come through; from 469 to 470 it grows by 41, which is the
    // classification's length byte and its 40 characters.
    const Case aCases[] = {
        {250, 33, -1, 321, 1, -1, -1, -1, -1, 4, false, 2.5, 3100, "NotSet"},
        {292, 41, 7, 250, 1, -1, -1, -1, -1, 4, false, 2.5, 3100, "NotSet"},
        {300, 65, 7, 250, 1, -1, -1, -1, -1, 4, false, 4, 3100, "NotSet"},
        {400, 104, 7, 250, 9, -1, -1, -1, -1, 4, true, 4, 4000, "NotSet"},
        {420, 108, 7, 250, 9, 14, -1, -1, -1, 4, true, 4, 4000, "NotSet"},
        {453, 114, 7, 250, 9, 14, 15, 17, 18, 4, true, 4, 4000, "NotSet"},
        {469, 122, 7, 250, 9, 14, 15, 17, 18, 19, true, 4, 4000, "NotSet"},
        {470, 163, 7, 250, 9, 14, 15, 17, 18, 19, true, 4, 4000, "CC2"},
    };
    const CRCodeSettings source = record();
    for (const Case& c : aCases)
    {
        // The same vSerialize both stores and loads, so it is called on a copy and not on the
        // constant source.
        CRCodeSettings stored = source;
        std::vector<BYTE> aBytes = aStoreInDoc(m_doc, c.nFormat, [&](CArchive& ar) { stored.vSerialize(ar); });
        EXPECT_EQ(aBytes.size(), c.nBytes) << c.nFormat;
        CRCodeSettings back;
        // The three values set next differ from the stored ones. They tell a field that the read
        // left alone from one it filled with a fixed value.
        back.vSetTopChordLive(false);
        back.vSetWindOnOverhang(-5);
        // No format may leave this text in place: older ones replace it with "NotSet" and 470 with
        // the stored "CC2".
        back.vSetClassification("CC9");
        EXPECT_TRUE(bLoadFromDoc(m_doc, c.nFormat, aBytes, [&](CArchive& ar) { back.vSerialize(ar); })) << c.nFormat;
        EXPECT_EQ(back.dGetWind(), 700.5) << c.nFormat;
        EXPECT_EQ(back.nGetLastSystem(), c.nLastSystem) << c.nFormat;
        EXPECT_EQ(back.nGetAltitude(), c.nAltitude) << c.nFormat;
        EXPECT_EQ(back.nGetSnowLine2(), c.nSnowLine2) << c.nFormat;
        EXPECT_EQ(back.nGetLoadPart(), c.nLoadPart) << c.nFormat;
        EXPECT_EQ(back.nGetInsideWind(), c.nInsideWind) << c.nFormat;
        EXPECT_EQ(back.nGetManLoad(), c.nManLoad) << c.nFormat;
        EXPECT_EQ(back.nGetPlateModel(), c.nPlateModel) << c.nFormat;
        EXPECT_EQ(back.nGetSnowDuration(), c.nSnowDuration) << c.nFormat;
        EXPECT_EQ(back.bGetDimensionsSet(), c.bDimensionsSet) << c.nFormat;
        EXPECT_EQ(back.dGetMoistureDiff(), c.dMoisture) << c.nFormat;
        EXPECT_EQ(back.dGetBuildingHeight(), c.dHeight) << c.nFormat;
        EXPECT_EQ(back.strGetClassification(), CString(c.pszClass)) << c.nFormat;
        // Unlike most fields, this one is neither stored nor given a fixed value before format
        // 448. So the formats up to 420 keep the -5 and those from 453 on bring back 16.
        EXPECT_EQ(back.nGetWindOnOverhang(), c.nFormat >= 448 ? 16 : -5) << "kept from before the read";
        // The limit of 317 lies between the rows for 300 and 400. Below it the flag is still false
        // after the read, although the source had it true.
        EXPECT_EQ(back.bGetTopChordLive(), c.nFormat >= 317) << c.nFormat;
    }

    CRCodeSettings longText = source;
    // 50 characters, ten more than the stored form has room for.
    longText.vSetClassification(CString(std::string(50, 'k').c_str()));
    std::vector<BYTE> aBytes = aStoreInDoc(m_doc, 470, [&](CArchive& ar) { longText.vSerialize(ar); });
    ASSERT_EQ(aBytes.size(), 163u);
    // The text comes last, so the length byte is at 163 - 41 = 122, right after the 122 bytes that
    // format 469 already has.
    EXPECT_EQ(aBytes[aBytes.size() - 41], 40) << "the text is stored at 40 characters";
    EXPECT_EQ(aBytes.back(), 'k');
    CRCodeSettings shortText = source;
    aBytes = aStoreInDoc(m_doc, 470, [&](CArchive& ar) { shortText.vSerialize(ar); });
    // "CC2" takes 3 of the 40 places and the other 37 are filled up, so the record keeps its size
    // whatever the text.
    EXPECT_EQ(aBytes.back(), ' ') << "padded with spaces";
    // Read back, the text loses the pad and any white space around it.
    CRCodeSettings spaced = source;
    spaced.vSetClassification(" \tCC3 \t");
    aBytes = aStoreInDoc(m_doc, 470, [&](CArchive& ar) { spaced.vSerialize(ar); });
    CRCodeSettings back;
    EXPECT_TRUE(bLoadFromDoc(m_doc, 470, aBytes, [&](CArchive& ar) { back.vSerialize(ar); }));
    EXPECT_EQ(back.strGetClassification(), CString("CC3"));
}

TEST_F(CodeSettingsTest, DesignFileRoundTrip)
{
    // All groups are shown except the exposure, and the building dimensions are of type 2, which
    // leaves the width out. This accounts for FR_Expose and BuildingWidth being absent below.
    vWriteCodeFile("[KK]\nShow=1\n[SK]\nShow=1\n[REGION]\nSHOW=1\n[DN_Erh]\nShow=1\n"
                   "[BuildingDimensions]\nShow=1\nType=2\n[Code]\nPlateStaticModel=1\nWindOnOverhangActive=1\n"
                   "ManLoadActive=1\n[Durations]\nActive=1\n");
    vWriteDesignFile("[General]\nDepth=200\n");
    CRCodeSettings r = record();
    // Writing reports no change, whatever was put into the file.
    EXPECT_FALSE(r.bExchangeDesignFile(true, m_strDesignFile, m_strCodeFile));
    struct Key { const char* pszKey; const char* pszValue; };
    // The forms differ by key: both snow lines share one key, the wind load loses its fraction,
    // and the dimensions and DN_Erh have six decimals.
    for (const Key& k : {Key{"Active", "1"}, {"NS_SnowLine", "8,9"}, {"Snow", "1100"}, {"Wind", "700"},
                         {"Cli", "1"}, {"Sec", "3"}, {"FR_Region", "5"}, {"FR_Expose", "<absent>"},
                         {"DN_Erh", "1.500000"}, {"SA_AutoTCLive", "1"}, {"PlateModel", "18"},
                         {"BuildingHeight", "4000.000000"}, {"BuildingWidth", "<absent>"},
                         {"BuildingLength", "20000.000000"}, {"BuildingHeightOutsideSup", "1"},
                         {"LoadPartDuo", "14"}, {"InsideWind", "15"}, {"WindOvh", "16"}, {"ManLoad", "17"},
                         {"SnowDuration", "19"}, {"MoistDiff", "<absent>"}})
        EXPECT_EQ(strDesignValue(k.pszKey), CString(k.pszValue)) << k.pszKey;

    CRCodeSettings back = record();
    // The file holds the whole number 700, so the record is given the same before the two are
    // compared.
    back.vSetWind(700);
    EXPECT_FALSE(back.bExchangeDesignFile(false, m_strDesignFile, m_strCodeFile)) << "what was written reads back";
    EXPECT_EQ(back.dGetWind(), 700);

    // The design program changed some values.
    WritePrivateProfileString("Code", "Wind", "702", m_strDesignFile);
    WritePrivateProfileString("Code", "Snow", "1500", m_strDesignFile);
    // This key was left out by the write, so here it is new in the file.
    WritePrivateProfileString("Code", "BuildingWidth", "8000", m_strDesignFile);
    WritePrivateProfileString("Code", "BuildingLength", "1", m_strDesignFile);
    CRCodeSettings changed = record();
    changed.vSetWind(700);
    // The read both takes the new values and reports that there were some.
    EXPECT_TRUE(changed.bExchangeDesignFile(false, m_strDesignFile, m_strCodeFile));
    EXPECT_EQ(changed.dGetWind(), 702);
    EXPECT_EQ(changed.dGetSnow(), 1500);
    EXPECT_EQ(changed.dGetBuildingWidth(), 8000) << "read though not written";
    EXPECT_EQ(changed.dGetBuildingLength(), 20000) << "not taken while the dimensions are not full";

    // With the automatic top-chord live load a new snow load is no change.
    WritePrivateProfileString("Code", "Wind", "700", m_strDesignFile);
    CRCodeSettings snowOnly = record();
    snowOnly.vSetWind(700);
    EXPECT_FALSE(snowOnly.bExchangeDesignFile(false, m_strDesignFile, m_strCodeFile));
    EXPECT_EQ(snowOnly.dGetSnow(), 1500);
    // The flag is switched off in the record and in the file alike, so that it is not itself the
    // difference. The snow load goes back to 1100 because the read before took the 1500, and
    // without that nothing would differ.
    snowOnly.vSetTopChordLive(false);
    snowOnly.vSetSnow(1100);
    WritePrivateProfileString("Code", "SA_AutoTCLive", "0", m_strDesignFile);
    EXPECT_TRUE(snowOnly.bExchangeDesignFile(false, m_strDesignFile, m_strCodeFile));

    // A height of -1 marks the dimensions as not set. The width of 8000 in the file is then passed
    // over and the held 9000 stays.
    WritePrivateProfileString("Code", "BuildingHeight", "-1", m_strDesignFile);
    CRCodeSettings unset = record();
    unset.bExchangeDesignFile(false, m_strDesignFile, m_strCodeFile);
    EXPECT_FALSE(unset.bGetDimensionsSet());
    EXPECT_EQ(unset.dGetBuildingWidth(), 9000);
    // A record without dimensions writes the mark and not a height, so the state survives a round
    // trip.
    unset.bExchangeDesignFile(true, m_strDesignFile, m_strCodeFile);
    EXPECT_EQ(strDesignValue("BuildingHeight"), CString("-1"));
}

// Classes and regional values come back only where the code file shows
// their group: a hidden group's value in the design file changes nothing.
TEST_F(CodeSettingsTest, OnlyTheGroupsTheCodeFileShowsAreReadBack)
{
    // Each row has the text that shows a group in the code file and the design file key that the
    // group governs.
    const struct
    {
        const char* pszGroup;
        const char* pszKey;
    } aGroups[] = {
        {"[KK]\nShow=1\n", "Cli"},
        {"[SK]\nShow=1\n", "Sec"},
        {"[REGION]\nSHOW=1\n", "FR_Region"},
        {"[EXPOSURE]\nSHOW=1\n", "FR_Expose"},
    };
    for (const auto& g : aGroups)
        for (bool bShown : {false, true})
        {
            SCOPED_TRACE(testing::Message() << g.pszKey << (bShown ? " shown" : " hidden"));
            // In the hidden case the code file still exists and has a section, but none that shows
            // the group.
            vWriteCodeFile(bShown ? g.pszGroup : "[Durations]\nActive=0\n");
            vWriteDesignFile("[General]\nDepth=200\n");
            CRCodeSettings r = record();
            r.bExchangeDesignFile(true, m_strDesignFile, m_strCodeFile);
            // record() holds 1, 3, 5 and 6 for these four keys, so a 4 is a change for each of
            // them if it is read at all.
            WritePrivateProfileString("Code", g.pszKey, "4", m_strDesignFile);
            CRCodeSettings back = record();
            // The hidden cases also prove that the wind load's lost fraction, 700.5 held against
            // 700 in the file, does not count as a change.
            EXPECT_EQ(back.bExchangeDesignFile(false, m_strDesignFile, m_strCodeFile), bShown);
        }
}

// A snow load the design program raised is no change only under code 15
// with the automatic top-chord live load.
TEST_F(CodeSettingsTest, ARaisedSnowLoadCountsAsAChangeButUnderCode15WithTheTopChordLiveLoad)
{
    // The first case meets both conditions, and each of the others drops one of them: the live
    // load in the second, the code in the third.
    const struct
    {
        short nCode;
        bool bTopChordLive;
        bool bChanged;
    } aCases[] = {{15, true, false}, {15, false, true}, {4, true, true}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << "code " << c.nCode << (c.bTopChordLive ? " with" : " without"));
        m_doc.eDesignCode = c.nCode;
        vWriteCodeFile("[Durations]\nActive=0\n");
        vWriteDesignFile("[General]\nDepth=200\n");
        CRCodeSettings r = record();
        // The flag is set alike in the record that writes and the one that reads, so that only the
        // snow load differs.
        r.vSetTopChordLive(c.bTopChordLive);
        r.bExchangeDesignFile(true, m_strDesignFile, m_strCodeFile);
        WritePrivateProfileString("Code", "Snow", "1500", m_strDesignFile);
        CRCodeSettings back = record();
        back.vSetTopChordLive(c.bTopChordLive);
        EXPECT_EQ(back.bExchangeDesignFile(false, m_strDesignFile, m_strCodeFile), c.bChanged);
        // The new load is taken in all three cases; the conditions decide only whether it is
        // reported.
        EXPECT_EQ(back.dGetSnow(), 1500);
    }
}

TEST_F(CodeSettingsTest, InactiveDesignFileGivesOnlyTheProgramValues)
{
    vWriteCodeFile("[Code]\nPlateStaticModel=1\n[KK]\nShow=1\n");
    // With Active=0 the snow line, last system and plate model are still read, while the snow
    // load, climate class and load part in the same section are ignored. The altitude is looked at
    // too, but 0 is not a value it accepts.
    vWriteDesignFile("[Code]\nActive=0\nNS_Altitude=0\nNS_LastSystem=4\nNS_SnowLine=6\nPlateModel=2\n"
                     "Snow=9999\nCli=3\nLoadPartDuo=1\n");
    CRCodeSettings r = record();
    EXPECT_FALSE(r.bExchangeDesignFile(false, m_strDesignFile, m_strCodeFile));
    EXPECT_FALSE(r.bGetActive());
    EXPECT_EQ(r.nGetAltitude(), 250) << "only an altitude above 0 is taken";
    EXPECT_EQ(r.nGetLastSystem(), 4);
    EXPECT_EQ(r.nGetSnowLine1(), 6);
    EXPECT_EQ(r.nGetSnowLine2(), 6) << "one number serves for both";
    EXPECT_EQ(r.nGetPlateModel(), 2);
    EXPECT_EQ(r.dGetSnow(), 1100);
    EXPECT_EQ(r.nGetClimateClass(), 1);
    EXPECT_EQ(r.nGetLoadPart(), 14);

    // Now the section is active but nearly empty, which shows what each absent key does to a held
    // value.
    vWriteDesignFile("[Code]\nActive=1\nNS_SnowLine=-1,3\n");
    CRCodeSettings missing = record();
    // The climate class is shown, and its absent key reads as 2 against the held 1, which is
    // enough for a change.
    EXPECT_TRUE(missing.bExchangeDesignFile(false, m_strDesignFile, m_strCodeFile)) << "Cli reads as 2";
    // The -1 in first place leaves the held 8, while the 3 after the comma replaces the 9.
    EXPECT_EQ(missing.nGetSnowLine1(), 8);
    EXPECT_EQ(missing.nGetSnowLine2(), 3);
    // The last system, plate model, load part and inside wind fall back to -1 when their keys are
    // absent; they do not keep what the record had.
    EXPECT_EQ(missing.nGetLastSystem(), -1);
    EXPECT_EQ(missing.nGetPlateModel(), -1);
    EXPECT_EQ(missing.nGetClimateClass(), 2);
    EXPECT_EQ(missing.nGetLoadPart(), -1);
    EXPECT_EQ(missing.nGetInsideWind(), -1);
    EXPECT_EQ(missing.nGetWindOnOverhang(), 16) << "wind on overhangs is not active in this code";
    EXPECT_EQ(missing.dGetWind(), 700.5) << "an absent load keeps the held one";
}

TEST_F(CodeSettingsTest, SameValueAcrossRecords)
{
    CRCodeSettings a = record(), b = record(), c = record();
    // The loads are compared with some allowance: 1100.05 still counts as equal to 1100, while
    // 1100.2 does not.
    b.vSetSnow(1100.05);
    c.vSetSnow(1100.2);
    c.vSetClimateClass(2);
    struct Case { int nId; std::vector<const CRCodeSettings*> aRecords; bool bSame; };
    // The altitude is the same in all three, as c was changed only in snow and climate. An empty
    // list and an unknown number both count as the same, even with a and c, which do differ.
    const Case aCases[] = {
        {CRCodeSettings::ID_SNOW, {&a, &b}, true},
        {CRCodeSettings::ID_SNOW, {&a, &c}, false},
        {CRCodeSettings::ID_CLIMATE, {&a, &b}, true},
        {CRCodeSettings::ID_CLIMATE, {&a, &b, &c}, false},
        {CRCodeSettings::ID_ALTITUDE, {&a, &b, &c}, true},
        {CRCodeSettings::ID_SNOW, {}, true},
        {12345, {&a, &c}, true},
    };
    for (const Case& k : aCases)
        EXPECT_EQ(bCodeSettingsAllSame(k.nId, k.aRecords), k.bSame) << k.nId << " " << k.aRecords.size();
}

// Every truss asks the code file which groups it shows. What one truss was
// told serves the next only while a read would find the same: after a
// change between two trusses by this program or by another, a file gone,
// another code's file, each truss writes the groups a read of the code file
// finds at its turn, with the profile cache holding the code files and
// without.
TEST_F(CodeSettingsTest, EachTrussWritesTheGroupsTheCodeFileShowsAtItsTurn)
{
    // The section and key are the switch in the code file; the design key is what a truss writes
    // while that switch is on.
    struct Group
    {
        const char* pszSection;
        const char* pszKey;
        const char* pszDesignKey;
    };
    const Group aGroups[] = {
        {"Code", "PlateStaticModel", "PlateModel"}, {"KK", "Show", "Cli"},
        {"SK", "Show", "Sec"}, {"REGION", "SHOW", "FR_Region"},
        {"EXPOSURE", "SHOW", "FR_Expose"}, {"DN_Erh", "Show", "DN_Erh"},
        {"BuildingDimensions", "Show", "BuildingHeight"}, {"Code", "WindOnOverhangActive", "WindOvh"},
        {"Code", "ManLoadActive", "ManLoad"}, {"Durations", "Active", "SnowDuration"},
    };
    // The three arrays go together by index: iCode picks the design code, the program's name of
    // its code file and the host path of that file.
    const short aCodes[] = {15, 4};
    const CString aCodeFiles[] = {m_strCodeFile, "c:\\kap\\sys\\code_D4.int"};
    const std::string aHostFiles[] = {"c/kap/sys/code_SA.int", "c/kap/sys/code_D4.int"};
    // A fixed seed gives the same course of changes in every run, so a failure named by its hold
    // and truss number can be repeated. The generator runs on through the three passes, which
    // therefore see different changes.
    std::mt19937 random(67);
    // Not held; held to read, as a document holds it; held to write, where
    // this program's writes go into what the cache holds.
    for (const int nHold : {0, 1, 2})
    {
        const bool bCached = nHold != 0;
        // Made anew in each pass that needs it and gone at its end, so the first pass runs without
        // the cache and the later ones start with a fresh one.
        std::optional<CProfileCacheOnHere> cacheOn;
        if (bCached)
            cacheOn.emplace();
        ASSERT_EQ(bIsProfileCacheOn(), bCached);
        // Closing and opening again makes the cache read the file anew. Without the cache there is
        // nothing to renew and the call does nothing.
        const auto vHoldAgain = [&](const CString& strFile) {
            if (bCached)
            {
                bCloseProfileInCache(strFile);
                bOpenProfileInCache(strFile, nHold, FALSE);
            }
        };
        for (const CString& strFile : aCodeFiles)
            vHoldAgain(strFile);
        int iCode = 0;
        for (int nTruss = 0; nTruss < 150; ++nTruss)
        {
            // The values 0 to 3 each bring a change. With 4 nothing happens, and an answer kept
            // from the truss before may serve again.
            const unsigned nChange = random() % 5;
            SCOPED_TRACE(testing::Message() << "hold " << nHold << ", truss " << nTruss << ", change " << nChange);
            // Bound before the switch below, so a change is made to the file the previous truss
            // used.
            const CString& strCodeFile = aCodeFiles[iCode];
            if (nChange == 0)
            {
                // Another program writes the file anew; the cache reads it at
                // its next hold.
                std::string strText;
                // Each group is on with an even chance. Several share the section [Code], which
                // may then appear more than once; as the expected answer is read from the same
                // file, it does not matter which of them a read finds.
                for (const Group& g : aGroups)
                    if (random() % 2 != 0)
                        strText += std::string("[") + g.pszSection + "]\n" + g.pszKey + "=1\n";
                // Types 0 to 3 cover both sides of the rule for the building width.
                strText += "[BuildingDimensions]\nType=" + std::to_string(random() % 4) + "\n";
                WriteHostFile(DrivePath(aHostFiles[iCode]), strText);
                vHoldAgain(strCodeFile);
            }
            else if (nChange == 1)
            {
                // This program writes one key, past a read-only hold.
                const Group& g = aGroups[random() % std::size(aGroups)];
                // A hold for reading is given up for the write and taken again after it. A hold
                // for writing stays open, so there the next truss must see a value that went
                // through the cache.
                if (nHold == 1)
                    bCloseProfileInCache(strCodeFile);
                bWriteProfileString(g.pszSection, g.pszKey, random() % 2 != 0 ? "1" : "0", strCodeFile);
                if (nHold == 1)
                    bOpenProfileInCache(strCodeFile, 1, FALSE);
            }
            else if (nChange == 2)
            {
                // Removing a file that is already gone is no error, so this change may come twice
                // in a row.
                std::filesystem::remove(DrivePath(aHostFiles[iCode]));
                vHoldAgain(strCodeFile);
            }
            else if (nChange == 3)
                iCode = 1 - iCode;
            // Set on each turn, so that the document's code and the code file passed below belong
            // together.
            m_doc.eDesignCode = aCodes[iCode];

            // The design file starts without a [Code] section each time; otherwise a key written
            // by the truss before could pass for one written now.
            vWriteDesignFile("[General]\nDepth=200\n");
            CRCodeSettings r = record();
            r.bExchangeDesignFile(true, m_strDesignFile, aCodeFiles[iCode]);
            // The expected answer is read from the code file at this very moment, apart from
            // anything the record may have remembered. A missing file, section or key gives 0,
            // which means not shown.
            const auto bShown = [&](const char* pszSection, const char* pszKey) {
                return iGetProfileInt(pszSection, pszKey, 0, aCodeFiles[iCode]) != 0;
            };
            for (const Group& g : aGroups)
                EXPECT_EQ(strDesignValue(g.pszDesignKey) != "<absent>", bShown(g.pszSection, g.pszKey))
                    << g.pszDesignKey;
            const int nType = iGetProfileInt("BuildingDimensions", "Type", 0, aCodeFiles[iCode]);
            // The width needs more than its group: types 2 and 3 leave it out, so it is written
            // only for the others.
            EXPECT_EQ(strDesignValue("BuildingWidth") != "<absent>",
                      bShown("BuildingDimensions", "Show") && nType != 2 && nType != 3);
        }
    }
}

// A load and a building dimension are taken where the design file has the
// key, whatever its text, even one that reads like a stand-in for an absent
// key; an absent key keeps the held value.
TEST_F(CodeSettingsTest, ALoadIsTakenWhereverTheDesignFileHasItsKey)
{
    // The building height is read only where its group is shown; the two loads need no group.
    vWriteCodeFile("[BuildingDimensions]\nShow=1\n");
    // The null pointer means that no key is written at all, as against the empty text, where the
    // key is there without a value.
    const char* aTexts[] = {nullptr, "", "tmp1", "tmp2", "1500", " 7.25", "tmp1x"};
    for (const char* pszText : aTexts)
        for (const char* pszKey : {"Snow", "Wind", "BuildingHeight"})
        {
            SCOPED_TRACE(testing::Message() << pszKey << " = " << (pszText != nullptr ? pszText : "<absent>"));
            // Active=1 is needed, as an inactive section gives no loads.
            vWriteDesignFile("[Code]\nActive=1\n");
            if (pszText != nullptr)
                WritePrivateProfileString("Code", pszKey, pszText, m_strDesignFile);
            CRCodeSettings r = record();
            r.bExchangeDesignFile(false, m_strDesignFile, m_strCodeFile);
            // The values record() gives these three fields, which an absent key must leave alone.
            const double dHeld = CString(pszKey) == "Snow" ? 1100 : CString(pszKey) == "Wind" ? 700.5 : 4000;
            // A text that is no number is taken as 0 and does not fall back to the held value:
            // "tmp1" and the empty text give 0, " 7.25" gives 7.25.
            const double dExpected = pszText != nullptr ? atof(pszText) : dHeld;
            const double dRead = CString(pszKey) == "Snow"   ? r.dGetSnow()
                                 : CString(pszKey) == "Wind" ? r.dGetWind()
                                                             : r.dGetBuildingHeight();
            EXPECT_EQ(dRead, dExpected);
        }
}
