#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/TestFlags.h"
#include "kapdxf/ProfileExports.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/win32/WinSync.h"
#include "runtime/FixedText.h"
#include "runtime/Profile.h"
#include "runtime/StopWatch.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinMisc.h"
#include "platform/win32/tests/KvHostLooks.h"
#include "runtime/tests/RuntimeTestSupport.h"

namespace
{
// A run of reads, read plainly and then again under a recall of the file
// (and its common file, where one is named): the two answers, plain first.
// Every recalled read must answer as its plain read does.
template <class Run, class... RecallOf>
auto PlainAndRecalled(Run run, const RecallOf&... recallOf)
{
    auto aPlain = run();
    decltype(aPlain) aRecalled;
    {
        CProfileReadRecall recall(recallOf...);
        aRecalled = run();
    }
    return std::pair(aPlain, aRecalled);
}

// The application, its main window and the main frame's test flags, as the
// running program has them; flag 43 decides whether the cache is used.
class ProfileAccessTest : public RuntimeDrivesTest
{
protected:
    std::unique_ptr<CMTSingletonManager> m_pManager;
    std::unique_ptr<CWinApp> m_pApp;
    CWnd m_mainWnd;
    CRTestFlags m_flags;
    CString m_strFile = "C:\\kap\\exe\\test.ini";

    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        m_pManager = std::make_unique<CMTSingletonManager>();
        vProfileInitCalling(82);
        bSetProfileFlag(2, 1);
        m_pApp = std::make_unique<CWinApp>("RuntimeTest");
        m_pApp->m_nThreadID = GetCurrentThreadId();
        m_pApp->m_pMainWnd = &m_mainWnd;
        m_flags.vSetOwner(&m_mainWnd);
        WriteHostFile(HostFile(), "[Roof]\r\nWidth=12\r\nName=\"quoted\"\r\nEmpty=\r\n");
    }

    // Twin files of the same start, single.ini and the other, held in scope
    // or not (cache flag 43 set to match), for writes that must leave both
    // the same.
    void vStartTwins(bool bHeld, const std::string& strStart, const char* pszOther, CGOpenProfiles& scope)
    {
        m_flags.vSet(43, short(bHeld ? 1 : 0));
        WriteHostFile(DrivePath("c/kap/exe/single.ini"), strStart);
        WriteHostFile(DrivePath(std::string("c/kap/exe/") + pszOther), strStart);
        if (bHeld) {
            scope.vAdd("C:\\kap\\exe\\single.ini", 2);
            scope.vAdd(CString("C:\\kap\\exe\\") + pszOther, 2);
        }
    }

    void TearDown() override
    {
        vCloseAllProfiles();
        m_flags.vSetOwner(nullptr);
        m_pApp->m_pMainWnd = nullptr;
        m_pApp.reset();
        m_pManager.reset();
        RuntimeDrivesTest::TearDown();
    }

    std::filesystem::path HostFile() const { return DrivePath("c/kap/exe/test.ini"); }
};

// The main window's flags are kept per thread between asks: a change of
// their owner is seen at the next ask.
// A missing key reads as its default would after "%f", on disk and in the
// cache alike: six places, the sign of a zero kept, and whole numbers of
// every size as they are.
TEST_F(ProfileAccessTest, AMissingDecimalReadsAsItsDefaultsSixPlaceText)
{
    const double aDefaults[] = {0.0, -0.0, 5.0, -7.0, 2.5, 0.1234567, -0.0000004, 123456789012345.0,
                                999999999999999.0, 1e15, -1e15, 1e20, 3e300, 4503599627370497.0,
                                std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (int nCache : {0, 1}) {
        m_flags.vSet(43, nCache);
        CGOpenProfiles scope(m_strFile, 2);
        EXPECT_EQ(bIsProfileOpenInCache(m_strFile) != 0, nCache == 1);
        for (double dDefault : aDefaults) {
            CString strText;
            strText.Format("%f", dDefault);
            const double dExpected = atof(strText);
            const double dRead = dGetProfileDouble("Roof", "Nothing", dDefault, m_strFile);
            EXPECT_EQ(std::memcmp(&dRead, &dExpected, sizeof dRead), 0)
                << strText << " read as " << dRead << (nCache ? " from the cache" : " on disk");
        }
        const double dNan = dGetProfileDouble("Roof", "Nothing", std::nan(""), m_strFile);
        EXPECT_TRUE(std::isnan(dNan));
        EXPECT_DOUBLE_EQ(dGetProfileDouble("Roof", "Width", 3.0, m_strFile), 12.0);
    }
}

// A truss's read-back as the exchange asks it: numbers, texts with and
// without a default, a text its buffer cuts, a missing key, a read that
// follows from what an earlier one found and, for a truss of another kind,
// one key more midway. What each read gave, its length too.
std::vector<std::string> aReadBack(const CString& strFile, bool bOtherKind)
{
    std::vector<std::string> a;
    char sz[64];
    a.push_back(std::to_string(iGetProfileInt("Roof", "Width", -1, strFile)));
    a.push_back(std::to_string(nGetProfileString("Roof", "Name", "none", sz, int(sizeof sz), strFile)) + sz);
    a.push_back(std::to_string(nGetProfileString("Roof", "Name", nullptr, sz, 4, strFile)) + sz);
    if (bOtherKind)
        a.push_back(std::to_string(iGetProfileInt("Wall", "Width", 5, strFile)));
    a.push_back(std::to_string(iGetProfileInt("Roof", "Missing", 7, strFile)));
    if (iGetProfileInt("Roof", "Width", 0, strFile) > 12)
        a.push_back((LPCTSTR)strGetProfileString("Roof", "Wide", "narrow", strFile));
    a.push_back(std::to_string(dGetProfileDouble("Roof", "Pitch", 2.5, strFile)));
    a.push_back(std::to_string(nGetProfileString("Roof", "Empty", "x ", sz, int(sizeof sz), strFile)) + sz);
    return a;
}

// Read-backs one after another, of one file and of another between them,
// with the file changed between two of them in the cache and on disk: each
// read-back in a recall reads what the same reads give outside any.
TEST_F(ProfileAccessTest, ARecalledReadBackReadsWhatTheFileSaysNow)
{
    m_flags.vSet(43, 1);
    const CString strOther = "C:\\kap\\exe\\other.ini";
    WriteHostFile(DrivePath("c/kap/exe/other.ini"), "[Roof]\r\nWidth=30\r\nWide=yes\r\nName=other\r\n");
    enum EChange { eNone, eHeld, eOnDisk };
    struct Step
    {
        const char* pszName;
        const CString& strFile;
        EChange eChange;
        const char* pszWidth;
        bool bOtherKind;
    };
    const Step aSteps[] = {
        {"the first read-back of the file", m_strFile, eNone, nullptr, false},
        {"the same file again", m_strFile, eNone, nullptr, false},
        {"a truss of another kind asks one key more", m_strFile, eNone, nullptr, true},
        {"the first kind again", m_strFile, eNone, nullptr, false},
        {"another file", strOther, eNone, nullptr, false},
        {"the first file after the other", m_strFile, eNone, nullptr, false},
        {"a value changed in the cache", m_strFile, eHeld, "14", false},
        {"again after it", m_strFile, eNone, nullptr, false},
        {"the value it has written again", m_strFile, eHeld, "14", false},
        {"a value changed on disk between two holds", m_strFile, eOnDisk, "9", false},
        {"again after that", m_strFile, eNone, nullptr, false},
    };
    std::optional<CGOpenProfiles> hold;
    auto vHold = [&] {
        hold.emplace();
        hold->vAdd(m_strFile, 2);
        hold->vAdd(strOther, 2);
    };
    vHold();
    for (const Step& s : aSteps) {
        SCOPED_TRACE(s.pszName);
        if (s.eChange == eHeld)
            ASSERT_TRUE(bWriteProfileString("Roof", "Width", s.pszWidth, s.strFile));
        if (s.eChange == eOnDisk) {
            hold.reset();
            ASSERT_TRUE(WritePrivateProfileString("Roof", "Width", s.pszWidth, s.strFile));
            vHold();
        }
        ASSERT_TRUE(bIsProfileOpenInCache(s.strFile));
        const auto [aPlain, aRecalled] =
            PlainAndRecalled([&] { return aReadBack(s.strFile, s.bOtherKind); }, s.strFile);
        EXPECT_EQ(aRecalled, aPlain);
    }
    EXPECT_EQ(aReadBack(m_strFile, false).front(), "9");
}

// Read-backs one after another, each differing from the first only in a
// text the program was built with, at the same place: another key,
// another section, another default, no default; or only in a number:
// another default of a number, a shorter buffer. Each recalled read-back
// reads what it asks, not what the read kept at its place asked.
TEST_F(ProfileAccessTest, ARecalledReadNamingAnotherBuiltTextAtItsPlaceReadsWhatItAsks)
{
    m_flags.vSet(43, 1);
    WriteHostFile(HostFile(), "[Roof]\r\nWidth=12\r\nDepth=30\r\n[Wall]\r\nWidth=7\r\n");
    CGOpenProfiles hold(m_strFile, 2);
    ASSERT_TRUE(bIsProfileOpenInCache(m_strFile));
    const struct
    {
        const char* pszName;
        const char* pszSection;
        const char* pszKey;
        const char* pszDefault;
        int nDefault = 5;
        int nSize = 16;
    } aSteps[] = {
        {"the first read-back", "Roof", "Width", "none"},
        {"another key", "Roof", "Depth", "none"},
        {"another section", "Wall", "Width", "none"},
        {"another default", "Roof", "Width", "deep"},
        {"no default", "Roof", "Width", nullptr},
        {"another default of a number", "Roof", "Width", "none", 6},
        {"a shorter buffer", "Roof", "Width", "none", 5, 3},
    };
    for (const auto& s : aSteps) {
        SCOPED_TRACE(s.pszName);
        const auto aRun = [&] {
            char sz[16];
            std::vector<std::string> a;
            a.push_back(std::to_string(iGetProfileInt(s.pszSection, s.pszKey, -1, m_strFile)));
            a.push_back(std::to_string(iGetProfileInt("Roof", "Missing", s.nDefault, m_strFile)));
            const int nLength = nGetProfileString("Roof", "Missing", s.pszDefault, sz, s.nSize, m_strFile);
            a.push_back(std::to_string(nLength) + sz);
            return a;
        };
        const auto [aPlain, aRecalled] = PlainAndRecalled(aRun, m_strFile);
        EXPECT_EQ(aRecalled, aPlain);
    }
}

// A read-back that asks one key more than the one kept before it, after an
// earlier read-back had kept that key with the value it had then: the key is
// read from the file as it is now.
TEST_F(ProfileAccessTest, ARecalledReadBackAskingPastItsKeptReadsReadsTheFile)
{
    m_flags.vSet(43, 1);
    WriteHostFile(HostFile(), "[Roof]\r\nWidth=12\r\nDepth=30\r\n");
    CGOpenProfiles hold(m_strFile, 2);
    ASSERT_TRUE(bIsProfileOpenInCache(m_strFile));
    const auto aRun = [&](bool bDepth) {
        std::vector<int> a {iGetProfileInt("Roof", "Width", -1, m_strFile)};
        if (bDepth)
            a.push_back(iGetProfileInt("Roof", "Depth", -1, m_strFile));
        return a;
    };
    const auto aRecalled = [&](bool bDepth) {
        CProfileReadRecall recall(m_strFile);
        return aRun(bDepth);
    };
    aRecalled(true);
    ASSERT_TRUE(bWriteProfileString("Roof", "Depth", "31", m_strFile));
    aRecalled(false);
    EXPECT_EQ(aRecalled(true), aRun(true));
    EXPECT_EQ(aRun(true), (std::vector<int> {12, 31}));
}

// A value read as a string by a read-back the recall answers is the string
// a plain read gives: a value, an empty one, a missing key's default with
// and without its trailing blanks, no default, a value cut to the buffer.
TEST_F(ProfileAccessTest, ARecalledValueReadAsAStringIsThePlainReadsString)
{
    m_flags.vSet(43, 1);
    const std::string strLong(5000, 'w');
    WriteHostFile(HostFile(), "[Roof]\r\nWidth=12,5\r\nEmpty=\r\nLong=" + strLong + "\r\n");
    CGOpenProfiles hold(m_strFile, 2);
    ASSERT_TRUE(bIsProfileOpenInCache(m_strFile));
    const struct
    {
        const char* pszKey;
        const char* pszDefault;
    } aReads[] = {
        {"Width", "none"}, {"Empty", "none"}, {"Missing", "deep  "}, {"Missing", nullptr}, {"Long", ""},
    };
    const auto aRun = [&] {
        std::vector<std::string> a;
        for (const auto& c : aReads)
            a.emplace_back(LPCTSTR(strGetProfileString("Roof", c.pszKey, c.pszDefault, m_strFile)));
        return a;
    };
    const std::vector<std::string> aPlain = aRun();
    ASSERT_EQ(aPlain, (std::vector<std::string> {"12,5", "", "deep", "", strLong.substr(0, 4095)}));
    for (const char* pszRecall : {"kept", "answered"}) {
        CProfileReadRecall recall(m_strFile);
        EXPECT_EQ(aRun(), aPlain) << pszRecall;
    }
}

// Read-backs of a missing key whose default each read makes anew, as a
// truss's own value is made: a number's six places on the stack, a text
// in a string of its own. Each recalled read-back reads its own default,
// not the one the read kept at its place had, however alike the two.
TEST_F(ProfileAccessTest, ARecalledReadOfAMissingKeyReadsTheDefaultItMadeItself)
{
    m_flags.vSet(43, 1);
    WriteHostFile(HostFile(), "[Roof]\r\nWidth=12\r\n");
    CGOpenProfiles hold(m_strFile, 2);
    ASSERT_TRUE(bIsProfileOpenInCache(m_strFile));
    const struct
    {
        const char* pszName;
        double dDefault;
        const char* pszDefault;
    } aSteps[] = {
        {"the first read-back", 2.5, "C24"},
        {"the same defaults again", 2.5, "C24"},
        {"another number", 3.5, "C24"},
        {"another text", 3.5, "C16"},
        {"a text one letter longer", 3.5, "C160"},
        {"a text one letter shorter", 3.5, "C1"},
    };
    for (const auto& s : aSteps) {
        SCOPED_TRACE(s.pszName);
        const auto aRun = [&] {
            const CString strDefault(s.pszDefault);
            std::vector<std::string> a;
            a.push_back(std::to_string(dGetProfileDouble("Roof", "Pitch", s.dDefault, m_strFile)));
            a.emplace_back(LPCTSTR(strGetProfileString("Roof", "Grade", strDefault, m_strFile)));
            char sz[16];
            a.push_back(std::to_string(nGetProfileString("Roof", "Grade", strDefault, sz, int(sizeof sz), m_strFile)) +
                        sz);
            return a;
        };
        const auto [aPlain, aRecalled] = PlainAndRecalled(aRun, m_strFile);
        EXPECT_EQ(aRecalled, aPlain);
    }
}

// The texts of a string table that a test changes, as a change of the
// resource modules changes what the table gives.
std::string& rKeyTableText()
{
    static std::string str;
    return str;
}

BOOL KeyTable(UINT, CString& rString)
{
    rString = rKeyTableText().c_str();
    return TRUE;
}

// Read-backs naming a key by a text of the string table, the table changed
// between them and the change told: the text asked anew (its entry renewed,
// as likely as not where its text lay), or held from before the change and
// asked anew only at the next read-back. Each recalled read-back reads the
// key its text names now.
TEST_F(ProfileAccessTest, ARecalledReadNamingATableTextReadsTheKeyItNamesNow)
{
    m_flags.vSet(43, 1);
    WriteHostFile(HostFile(), "[Roof]\r\nWidth=12\r\nDepth=30\r\nSpan=45\r\n");
    CGOpenProfiles hold(m_strFile, 2);
    ASSERT_TRUE(bIsProfileOpenInCache(m_strFile));
    struct STable
    {
        KvLoadStringHookFn pfnOld = KvSetLoadStringHook(KeyTable);
        ~STable() { KvSetLoadStringHook(pfnOld); }
    } table;
    constexpr UINT nKeyId = 64001;
    rKeyTableText() = "Width";
    const struct
    {
        const char* pszName;
        const char* pszTold;  // the table's new text, told before the read-back
        bool bHeld;           // the read-back names the text held from before
        int nValue;
    } aSteps[] = {
        {"the first read-back", nullptr, false, 12},
        {"the same again", nullptr, false, 12},
        {"another text told and asked anew", "Depth", false, 30},
        {"the same again after it", nullptr, false, 30},
        {"another text told, the one before held", "Span", true, 30},
        {"the text asked anew", nullptr, false, 45},
        {"the same again at last", nullptr, false, 45},
    };
    for (const auto& s : aSteps) {
        SCOPED_TRACE(s.pszName);
        const CString& strHeld = KvTableString(nKeyId);
        if (s.pszTold != nullptr) {
            rKeyTableText() = s.pszTold;
            KvTableStringsChanged();
        }
        const auto aRun = [&] {
            LPCTSTR pszKey = s.bHeld ? strHeld : KvTableString(nKeyId);
            char sz[16];
            std::vector<std::string> a;
            a.push_back(std::to_string(iGetProfileInt("Roof", pszKey, -1, m_strFile)));
            nGetProfileString("Roof", pszKey, "", sz, int(sizeof sz), m_strFile);
            a.push_back(sz);
            return a;
        };
        const auto [aPlain, aRecalled] = PlainAndRecalled(aRun, m_strFile);
        ASSERT_EQ(aPlain, (std::vector<std::string> {std::to_string(s.nValue), std::to_string(s.nValue)}));
        EXPECT_EQ(aRecalled, aPlain);
    }
}

// A change of the table told within a recalled read-back, the text asked
// anew after it (its entry renewed where it lay): the read or the write
// that names it from there on reads or writes the key it names now, not
// the one the recall kept at that place.
TEST_F(ProfileAccessTest, ATableChangeToldWithinARecalledReadBackReadsTheKeyTheTextNamesFromThere)
{
    m_flags.vSet(43, 1);
    WriteHostFile(HostFile(), "[Roof]\r\nWidth=12\r\nDepth=30\r\n");
    CGOpenProfiles hold(m_strFile, 2);
    ASSERT_TRUE(bIsProfileOpenInCache(m_strFile));
    struct STable
    {
        KvLoadStringHookFn pfnOld = KvSetLoadStringHook(KeyTable);
        ~STable() { KvSetLoadStringHook(pfnOld); }
    } table;
    constexpr UINT nKeyId = 64002;
    for (const bool bWrite : {false, true}) {
        SCOPED_TRACE(bWrite ? "a write after the change" : "a read after the change");
        rKeyTableText() = "Width";
        KvTableStringsChanged();
        // A read, the change told where asked, then a write of 12 or a read.
        const auto aRun = [&](const char* pszToldBetween) {
            std::vector<int> a {iGetProfileInt("Roof", KvTableString(nKeyId), -1, m_strFile)};
            if (pszToldBetween != nullptr) {
                rKeyTableText() = pszToldBetween;
                KvTableStringsChanged();
            }
            if (bWrite)
                EXPECT_TRUE(bWriteProfileString("Roof", KvTableString(nKeyId), "12", m_strFile));
            a.push_back(iGetProfileInt("Roof", KvTableString(nKeyId), -1, m_strFile));
            return a;
        };
        {
            CProfileReadRecall recall(m_strFile);
            ASSERT_EQ(aRun(nullptr), (std::vector<int> {12, 12}));
        }
        CProfileReadRecall recall(m_strFile);
        EXPECT_EQ(aRun("Depth"), (std::vector<int> {12, bWrite ? 12 : 30}));
    }
}

// Read-backs that each write a key of the held file between their reads,
// as a truss's read-back writes what it worked out, mostly the value the
// file holds already: each write leaves the key with the value it wrote,
// whether it differs from the value there or not, and the reads after it
// read it.
TEST_F(ProfileAccessTest, AWriteInRecalledReadBacksLeavesTheValueItWrites)
{
    m_flags.vSet(43, 1);
    WriteHostFile(HostFile(), "[Roof]\r\nWidth=12\r\n[Tralvek]\r\nLMTrimmer=1\r\n");
    const struct
    {
        const char* pszName;
        const char* pszValue;
    } aSteps[] = {
        {"the first read-back, the value there", "1"}, {"the same again", "1"},
        {"the same once more", "1"},                   {"another value", "0"},
        {"the other value again", "0"},                {"again after it", "0"},
        {"the first value back", "1"},                 {"the first value again", "1"},
    };
    std::optional<CGOpenProfiles> hold(std::in_place, m_strFile, 2);
    for (const auto& s : aSteps) {
        SCOPED_TRACE(s.pszName);
        std::vector<int> a;
        {
            CProfileReadRecall recall(m_strFile);
            a.push_back(iGetProfileInt("Roof", "Width", -1, m_strFile));
            EXPECT_TRUE(bWriteProfileString("Tralvek", "LMTrimmer", s.pszValue, m_strFile));
            a.push_back(iGetProfileInt("Tralvek", "LMTrimmer", -1, m_strFile));
        }
        EXPECT_EQ(a, (std::vector<int> {12, std::atoi(s.pszValue)}));
        char sz[8];
        nGetProfileString("Tralvek", "LMTrimmer", "", sz, int(sizeof sz), m_strFile);
        EXPECT_STREQ(sz, s.pszValue);
    }
    hold.reset();
    EXPECT_EQ(ReadHostFile(HostFile()), "[Roof]\r\nWidth=12\r\n[Tralvek]\r\nLMTrimmer=1\r\n");
}

// Read-backs whose write at the same place of their reads names another key
// or another section with the value the kept write wrote: each is written.
TEST_F(ProfileAccessTest, AWriteInRecalledReadBacksOfAnotherKeyOrSectionIsWritten)
{
    m_flags.vSet(43, 1);
    WriteHostFile(HostFile(), "[Roof]\r\nWidth=12\r\n[Tralvek]\r\nLMTrimmer=1\r\n");
    const std::pair<const char*, const char*> aWrites[] = {
        {"Tralvek", "LMTrimmer"}, {"Tralvek", "LMTrimmer"}, {"Tralvek", "Other"},
        {"Tralvek", "LMTrimmer"}, {"Roof", "LMTrimmer"},
    };
    std::optional<CGOpenProfiles> hold(std::in_place, m_strFile, 2);
    for (const auto& [pszSection, pszKey] : aWrites) {
        SCOPED_TRACE(std::string(pszSection) + "/" + pszKey);
        std::vector<int> a;
        {
            CProfileReadRecall recall(m_strFile);
            a.push_back(iGetProfileInt("Roof", "Width", -1, m_strFile));
            EXPECT_TRUE(bWriteProfileString(pszSection, pszKey, "1", m_strFile));
            a.push_back(iGetProfileInt(pszSection, pszKey, -1, m_strFile));
        }
        EXPECT_EQ(a, (std::vector<int> {12, 1}));
    }
    hold.reset();
    EXPECT_EQ(ReadHostFile(HostFile()), "[Roof]\r\nWidth=12\r\nLMTrimmer=1\r\n[Tralvek]\r\nLMTrimmer=1\r\nOther=1\r\n");
}

// A recall told the common file's name, whose first read-back asks another
// held file where the next asks the common one: the read kept of the other
// file answers no read of the common file.
TEST_F(ProfileAccessTest, ARecallToldTheCommonFileKeepsAnotherFilesReadsAsThatFiles)
{
    m_flags.vSet(43, 1);
    const CString strCommon = "C:\\kap\\exe\\common.ini";
    const CString strOther = "C:\\kap\\exe\\other.ini";
    WriteHostFile(DrivePath("c/kap/exe/common.ini"), "[Roof]\r\nWidth=40\r\n");
    WriteHostFile(DrivePath("c/kap/exe/other.ini"), "[Roof]\r\nWidth=30\r\n");
    CGOpenProfiles hold(m_strFile, 2);
    hold.vAdd(strCommon, 2);
    hold.vAdd(strOther, 2);
    for (const CString* pAsked : {&strOther, &strCommon}) {
        SCOPED_TRACE((LPCTSTR)*pAsked);
        const auto aRun = [&] {
            return std::vector<int> {iGetProfileInt("Roof", "Width", -1, m_strFile),
                                     iGetProfileInt("Roof", "Width", -1, *pAsked)};
        };
        const auto [aPlain, aRecalled] = PlainAndRecalled(aRun, m_strFile, strCommon);
        EXPECT_EQ(aRecalled, aPlain);
    }
}

// Read-backs of random keys, their names put together in one buffer as the
// exchange's loops do, mostly asking what the one before asked (a mark's
// trusses), at times one key or all of them other, with a held common
// file's keys and listings of the file among them and writes to both
// between, and reads of a file not held: each recalled read-back gives what
// the same reads give outside a recall, whether the recall was told the
// common file's name or not, and whichever text names it.
TEST_F(ProfileAccessTest, RecalledReadBacksOfRandomKeysReadWhatPlainReadsGive)
{
    m_flags.vSet(43, 1);
    std::string strIni;
    for (int nSection = 0; nSection < 3; ++nSection) {
        strIni += "[S" + std::to_string(nSection) + "]\r\n";
        for (int nKey = 0; nKey < 6; ++nKey)
            strIni += "K" + std::to_string(nKey) + "=" + std::to_string(nSection * 10 + nKey) + "\r\n";
    }
    WriteHostFile(HostFile(), strIni);
    const CString strCommon = "C:\\kap\\exe\\common.ini";
    WriteHostFile(DrivePath("c/kap/exe/common.ini"), "[S1]\r\nK2=common\r\n");
    // The same name in a text of its own, and a file the reads find unheld.
    const CString strCommonCopy((LPCTSTR)strCommon, strCommon.GetLength());
    const CString strLoose = "C:\\kap\\exe\\loose.ini";
    std::string strLooseIni;
    for (int nSection = 0; nSection < 4; ++nSection) {
        strLooseIni += "[S" + std::to_string(nSection) + "]\r\n";
        for (int nKey = 0; nKey < 7; ++nKey)
            strLooseIni += "K" + std::to_string(nKey) + "=" + std::to_string(500 + nSection * 10 + nKey) + "\r\n";
    }
    WriteHostFile(DrivePath("c/kap/exe/loose.ini"), strLooseIni);
    CGOpenProfiles hold(m_strFile, 2);
    hold.vAdd(strCommon, 2);
    ASSERT_TRUE(bIsProfileOpenInCache(m_strFile));
    // Section 3 and key 6 are missing; the default follows the key asked.
    // Among the keys: a common file's key, and a listing of the sections.
    // The names in a buffer on the stack, or in one of the program's own
    // writable data, as an old routine's static buffer: a buffer that names
    // another key at the same place is compared by its letters.
    static char s_szSection[8], s_szKey[8];
    // bLoose: the same keys asked of the file not held where the common
    // file's were asked.
    const auto aRun = [&](const std::vector<int>& aKeys, bool bStatic, bool bLoose) {
        std::vector<std::string> a;
        char szStackSection[8], szStackKey[8], sz[16];
        char* const szSection = bStatic ? s_szSection : szStackSection;
        char* const szKey = bStatic ? s_szKey : szStackKey;
        for (const int n : aKeys) {
            std::snprintf(szSection, sizeof szStackSection, "S%d", n / 10 % 4);
            std::snprintf(szKey, sizeof szStackKey, "K%d", n % 7);
            if (n % 17 == 0)
                a.push_back(std::to_string(nGetProfileString(szSection, szKey, "-", sz, int(sizeof sz),
                                                             n % 2 ? strCommonCopy : strCommon)) + sz);
            else if (n % 19 == 0)
                a.push_back(std::to_string(iGetProfileInt(szSection, szKey, 7, bLoose ? strLoose : strCommon)));
            else if (n % 23 == 0)
                a.push_back(std::to_string(nGetProfileString(nullptr, nullptr, "", sz, int(sizeof sz), m_strFile)));
            else if (n >= 50)
                a.push_back(std::to_string(nGetProfileString(szSection, szKey, n % 2 ? "d" : nullptr, sz,
                                                             int(sizeof sz), m_strFile)) + sz);
            else
                a.push_back(std::to_string(iGetProfileInt(szSection, szKey, n % 3, m_strFile)));
        }
        return a;
    };
    std::mt19937 rng(69);
    std::vector<int> aKeys(12);
    for (int nRound = 0; nRound < 300; ++nRound) {
        if (nRound == 0 || rng() % 5 == 0)
            for (int& n : aKeys)
                n = int(rng() % 100);
        else if (rng() % 3 == 0)
            aKeys[rng() % aKeys.size()] = int(rng() % 100);
        if (rng() % 8 == 0)
            ASSERT_TRUE(bWriteProfileString("S1", "K2", std::to_string(nRound).c_str(),
                                            rng() % 2 ? m_strFile : strCommon));
        const bool bStatic = nRound % 2 != 0;
        const bool bLoose = rng() % 4 == 0;
        const std::vector<std::string> aPlain = aRun(aKeys, bStatic, bLoose);
        std::vector<std::string> aRecalled;
        {
            std::optional<CProfileReadRecall> recall;
            if (nRound % 3 == 0)
                recall.emplace(m_strFile);
            else
                recall.emplace(m_strFile, strCommon);
            aRecalled = aRun(aKeys, bStatic, bLoose);
        }
        ASSERT_EQ(aRecalled, aPlain) << "round " << nRound;
    }
}

// A read-back that asks a held common file's keys between its own, one
// read-back after another: each reads what the common file says now, after
// a change of it in the cache, written between two of its reads within the
// read-back, changed on disk between two holds, held as missing and then
// made, changed while it is let go, once it is held again.
TEST_F(ProfileAccessTest, ACommonFilesKeysInARecalledReadBackAreWhatItSaysNow)
{
    m_flags.vSet(43, 1);
    WriteHostFile(HostFile(), "[Roof]\r\nWidth=12\r\nName=own\r\n[General]\r\nTol=9\r\n");
    const CString strCommon = "C:\\kap\\exe\\common.ini";
    WriteHostFile(DrivePath("c/kap/exe/common.ini"), "[General]\r\nTol=2\r\nLang=en\r\n");
    enum EChange { eNone, eHeld, eOnDisk, eLetGo, eHeldAgain, eMissing, eMade };
    const struct
    {
        const char* pszName;
        EChange eChange;
        const char* pszLang;   // written before the read-back
        const char* pszTol;    // written within it
        bool bOwnFirst;        // the first of the two Tol reads asks the own file
        std::vector<std::string> aRead;
    } steps[] = {
        {"the first read-back", eNone, nullptr, nullptr, false, {"12", "en", "2", "2", "own"}},
        {"the same again", eNone, nullptr, nullptr, false, {"12", "en", "2", "2", "own"}},
        {"changed in the cache", eHeld, "fr", nullptr, false, {"12", "fr", "2", "2", "own"}},
        {"after that", eNone, nullptr, nullptr, false, {"12", "fr", "2", "2", "own"}},
        {"the own file's key of that name", eNone, nullptr, nullptr, true, {"12", "fr", "9", "2", "own"}},
        {"the common file's again", eNone, nullptr, nullptr, false, {"12", "fr", "2", "2", "own"}},
        {"written within", eNone, nullptr, "5", false, {"12", "fr", "2", "5", "own"}},
        {"written within again", eNone, nullptr, "6", false, {"12", "fr", "5", "6", "own"}},
        {"after the writes", eNone, nullptr, nullptr, false, {"12", "fr", "6", "6", "own"}},
        {"changed on disk between two holds", eOnDisk, "de", nullptr, false, {"12", "de", "6", "6", "own"}},
        {"held as missing", eMissing, nullptr, nullptr, false, {"12", "", "-1", "-1", "own"}},
        {"missing still", eNone, nullptr, nullptr, false, {"12", "", "-1", "-1", "own"}},
        {"made on disk and looked for again", eMade, "nl", nullptr, false, {"12", "nl", "-1", "-1", "own"}},
        {"changed while let go", eLetGo, "it", nullptr, false, {"12", "it", "-1", "-1", "own"}},
        {"let go still", eNone, nullptr, nullptr, false, {"12", "it", "-1", "-1", "own"}},
        {"held again", eHeldAgain, nullptr, nullptr, false, {"12", "it", "-1", "-1", "own"}},
    };
    CGOpenProfiles hold(m_strFile, 2);
    std::optional<CGOpenProfiles> holdCommon(std::in_place, strCommon, 2);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.pszName);
        if (s.eChange == eHeld)
            ASSERT_TRUE(bWriteProfileString("General", "Lang", s.pszLang, strCommon));
        if (s.eChange == eOnDisk || s.eChange == eLetGo) {
            holdCommon.reset();
            ASSERT_TRUE(WritePrivateProfileString("General", "Lang", s.pszLang, strCommon));
            if (s.eChange == eOnDisk)
                holdCommon.emplace(strCommon, 2);
        }
        if (s.eChange == eMade) {
            ASSERT_TRUE(WritePrivateProfileString("General", "Lang", s.pszLang, strCommon));
            ASSERT_TRUE(bRecheckMissingInCache(strCommon));
        }
        if (s.eChange == eMissing) {
            holdCommon.reset();
            ASSERT_TRUE(DeleteFile(strCommon));
        }
        // A read mode holds a missing file as missing, a write mode makes it.
        if (s.eChange == eHeldAgain || s.eChange == eMissing)
            holdCommon.emplace(strCommon, s.eChange == eMissing ? 1 : 2);
        ASSERT_EQ(bIsProfileOpenInCache(strCommon) != 0, holdCommon.has_value());
        std::vector<std::string> a;
        {
            CProfileReadRecall recall(m_strFile);
            char sz[32];
            a.push_back(std::to_string(iGetProfileInt("Roof", "Width", -1, m_strFile)));
            nGetProfileString("General", "Lang", "", sz, int(sizeof sz), strCommon);
            a.push_back(sz);
            a.push_back(std::to_string(iGetProfileInt("General", "Tol", -1, s.bOwnFirst ? m_strFile : strCommon)));
            if (s.pszTol != nullptr)
                EXPECT_TRUE(bWriteProfileString("General", "Tol", s.pszTol, strCommon));
            a.push_back(std::to_string(iGetProfileInt("General", "Tol", -1, strCommon)));
            nGetProfileString("Roof", "Name", "", sz, int(sizeof sz), m_strFile);
            a.push_back(sz);
        }
        EXPECT_EQ(a, s.aRead);
    }
}

// Numbers written as numbers are the texts the C library's "%i", "%li" and
// "%f" give them, in the cache and on disk: ties of the seventh place, signed
// zeros, the largest magnitudes, what is no number.
TEST_F(ProfileAccessTest, TypedWritesAreTheCLibrarysTexts)
{
    const int anInts[] = {0, -1, 7, -2147483647 - 1, 2147483647};
    const long anLongs[] = {0L, -123456789L, std::numeric_limits<long>::min(), std::numeric_limits<long>::max()};
    const double adDoubles[] = {0.0, -0.0, 2.5, 0.0000005, 0.0000015, 0.0000025, -0.0000005, 1.0000005,
                                0.1234565, 1e-320, -1e-7, 123456789.123456789, 4503599627370497.5, 1e22,
                                -1.7976931348623157e308, std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(), std::nan(""), -std::nan("")};
    for (int nCache : {0, 1}) {
        m_flags.vSet(43, nCache);
        CGOpenProfiles scope(m_strFile, 2);
        char szExpected[400];
        const auto check = [&](const char* pszKey) {
            char szRead[400];
            nGetProfileString("Typed", pszKey, "", szRead, int(sizeof szRead), m_strFile);
            EXPECT_STREQ(szRead, szExpected) << pszKey << (nCache ? " in the cache" : " on disk");
        };
        for (int n : anInts) {
            ASSERT_TRUE(bWriteProfileInt("Typed", "Int", n, m_strFile));
            std::snprintf(szExpected, sizeof szExpected, "%i", n);
            check("Int");
        }
        for (long n : anLongs) {
            ASSERT_TRUE(bWriteProfileLong("Typed", "Long", n, m_strFile));
            std::snprintf(szExpected, sizeof szExpected, "%li", n);
            check("Long");
        }
        for (double d : adDoubles) {
            ASSERT_TRUE(bWriteProfileDouble("Typed", "Double", d, m_strFile));
            std::snprintf(szExpected, sizeof szExpected, "%f", d);
            check("Double");
        }
    }
}

// A number's places made from its binary value are the C library's "%.*f"
// texts, byte for byte, at every count of places: values of every
// magnitude and bit pattern, coordinates of a few decimals, the ties of a
// last place (halves of a power of two), signed zeros, the smallest and the
// largest magnitudes the text is made for; outside them nothing is written.
TEST(FixedPlaces, AreTheCLibrarysTextsForEveryValueAndPlaces)
{
    std::mt19937_64 random(70);
    std::vector<double> adValues = {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.125, 0.375, 0.0078125, -0.0078125,
                                    1.0 / 1024, 3.0 / 2048, 5e-324, -5e-324, 2.2250738585072014e-308,
                                    4503599627370495.5, -4503599627370495.5, 0.0000005, 1.0000005, 0.1234565};
    for (int i = 0; i < 20000; ++i) {
        // Every bit pattern that is a number below 2^52, ...
        const double dBits = std::bit_cast<double>(random());
        if (std::isfinite(dBits) && std::fabs(dBits) < 4503599627370496.0)
            adValues.push_back(dBits);
        // ... coordinates of a few decimals as a house's are, ...
        adValues.push_back(double(int64_t(random() % 20000001) - 10000000) / double(1 + random() % 1000));
        // ... and halves of the last place of some count of places.
        adValues.push_back(double(int64_t(random() % 2000001) - 1000000) / double(uint64_t(1) << (1 + random() % 30)));
    }
    int nMade = 0;
    for (const double d : adValues)
        for (int nPlaces = 0; nPlaces <= 9; ++nPlaces) {
            char szMade[64], szLibrary[400];
            char* pEnd = pPutFixedPlaces(szMade, szMade + sizeof szMade - 1, d, nPlaces);
            ASSERT_NE(pEnd, nullptr) << d << " " << nPlaces;
            *pEnd = '\0';
            std::snprintf(szLibrary, sizeof szLibrary, "%.*f", nPlaces, d);
            ASSERT_STREQ(szMade, szLibrary) << std::hexfloat << d << " " << nPlaces;
            ++nMade;
        }
    EXPECT_EQ(nMade, int(adValues.size()) * 10);
    char szRoom[64] = "untouched";
    for (const double d : {4503599627370496.0, -1e300, std::numeric_limits<double>::infinity(), std::nan("")})
        EXPECT_EQ(pPutFixedPlaces(szRoom, szRoom + sizeof szRoom - 1, d, 6), nullptr) << d;
    EXPECT_EQ(pPutFixedPlaces(szRoom, szRoom + sizeof szRoom - 1, 1.5, 10), nullptr);
    EXPECT_EQ(pPutFixedPlaces(szRoom, szRoom + 20, 1.5, 6), nullptr) << "too little room";
    EXPECT_STREQ(szRoom, "untouched");
}

// A number read from a text is the C library's own to the last bit: the
// plain decimals of files (the six places the program writes, whole
// numbers, signs, leading zeros, a bare point), the longest ones still
// worked out alone and the first ones past them, and texts the library
// reads another way (blanks before, exponents, hexadecimal numbers, words,
// a second point, signs alone, text after the digits).
TEST(ReadAtof, IsTheCLibrarysValueOfEveryText)
{
    std::vector<std::string> aTexts = {"0", "-0", "+0", "-0.0", "600.000000", "-12.5", "+3.25", "0.1", "007.50",
                                       ".5", "-.5", "5.", "123456789012345", "1234567890123456",
                                       "0.123456789012345", "0.1234567890123456", "999999999999999.9",
                                       "0.0000000000000000000001", "0.00000000000000000000001",
                                       "0000000000000000000012.5", "0.000000000000000123456789012345", "1.05",
                                       "-100.001",
                                       "1e5", "1E-3", "2.5e", "0x1A", "0X1p3", "  7.5", "\t-2", "inf", "-nan",
                                       "", "-", "+", ".", "-.", "1.2.3", "4,5", "12abc", "3.5 m", "1-2", "--1",
                                       "12345678901234567890123", "0.30000000000000004"};
    std::mt19937_64 random(71);
    for (int i = 0; i < 50000; ++i) {
        std::string str = random() % 3 == 0 ? "-" : "";
        const int nDigits = int(random() % 19), nPlaces = int(random() % 26);
        for (int j = 0; j < nDigits; ++j)
            str += char('0' + random() % 10);
        if (nPlaces > 0 || random() % 4 == 0)
            str += '.';
        for (int j = 0; j < nPlaces; ++j)
            str += char('0' + random() % 10);
        aTexts.push_back(str);
    }
    for (const std::string& str : aTexts)
        ASSERT_EQ(std::bit_cast<uint64_t>(dReadAtof(str.c_str())), std::bit_cast<uint64_t>(std::atof(str.c_str())))
            << '"' << str << '"';
}

TEST_F(ProfileAccessTest, CacheSwitchFollowsTheFlagsAsTheirOwnerChanges)
{
    CWnd other;
    EXPECT_TRUE(bIsProfileCacheOn());
    m_flags.vSetOwner(&other);
    EXPECT_FALSE(bIsProfileCacheOn()) << "the main window's flags went to another window";
    {
        CRTestFlags off;
        off.vSet(43, 0);
        off.vSetOwner(&m_mainWnd);
        EXPECT_FALSE(bIsProfileCacheOn()) << "flags with the cache off came to the main window";
        CRTestFlags on;
        on.vSetOwner(&m_mainWnd);
        off.vSetOwner(nullptr);
        EXPECT_TRUE(bIsProfileCacheOn()) << "flags with the cache on came, the others left";
        EXPECT_EQ(CRTestFlags::pOfWindow(&m_mainWnd), &on);
    }
    EXPECT_FALSE(bIsProfileCacheOn()) << "the main window's flags were destroyed";
    m_flags.vSetOwner(&m_mainWnd);
    EXPECT_TRUE(bIsProfileCacheOn()) << "the first flags came back";
    EXPECT_EQ(CRTestFlags::pOfWindow(&other), nullptr);
}

TEST_F(ProfileAccessTest, CacheSwitchFollowsFlagThreadAndMainWindow)
{
    EXPECT_TRUE(bIsProfileCacheOn());
    m_flags.vSet(43, 0);
    EXPECT_FALSE(bIsProfileCacheOn());
    EXPECT_EQ(bOpenProfileInCache(m_strFile, 2, 0), 0);
    EXPECT_EQ(iGetNoOpenProfilesInCache(), 0);
    {
        CGOpenProfiles scope(m_strFile, 2);
        EXPECT_EQ(scope.nGetCount(), 0);
    }
    m_flags.vSet(43, 1);
    bool bOnWorker = true;
    std::thread([&] { bOnWorker = bIsProfileCacheOn(); }).join();
    EXPECT_FALSE(bOnWorker);
    m_pApp->m_pMainWnd = nullptr;
    EXPECT_FALSE(bIsProfileCacheOn());
}

// A thread keeps the cache switch it last found only while the main window
// stays the one it asked: another main window with flags of its own turns
// the cache off there, though no flag was set in between.
TEST_F(ProfileAccessTest, CacheFlagFollowsTheMainWindowItself)
{
    CWnd other;
    CRTestFlags off;
    off.vSet(43, 0);
    off.vSetOwner(&other);
    EXPECT_TRUE(bIsProfileCacheOn());
    m_pApp->m_pMainWnd = &other;
    EXPECT_FALSE(bIsProfileCacheOn()) << "another main window, with the cache off";
    m_pApp->m_pMainWnd = &m_mainWnd;
    EXPECT_TRUE(bIsProfileCacheOn());
}

// The design-code file is opened in the cache at every design-file read: a
// file whose folder is not there is looked for by the first open alone while
// the folders on its way stay as they were, and held by the first open after
// it is made; one missing from a folder that is there is held as empty after
// as many looks as one look at it takes.
TEST_F(ProfileAccessTest, ACodeFileNotThereIsLookedForOnceAndHeldOnceMade)
{
    ASSERT_TRUE(bIsProfileCacheOn());
    const CString strCode = "C:\\kap\\sys\\code_BK.int";
    const auto hostCode = DrivePath("c/kap/sys/code_BK.int");
    kvhostlooks::CHostLookCount looks("code_BK.int");
    EXPECT_EQ(GetFileAttributes(strCode), INVALID_FILE_ATTRIBUTES);
    const int nOneLook = looks.nLooks();
    ASSERT_GT(nOneLook, 0);

    looks.vRestart();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(bOpenProfileInCache(strCode, 1, FALSE));
    EXPECT_EQ(looks.nLooks(), nOneLook) << "the first open looks, the others know";
    WriteHostFile(hostCode, "[BuildingType]\r\nDefault=3\r\n");
    EXPECT_TRUE(bOpenProfileInCache(strCode, 1, FALSE)) << "made by another program";
    EXPECT_EQ(iGetProfileInt("BuildingType", "Default", -1, strCode), 3);
    EXPECT_TRUE(bCloseProfileInCache(strCode));

    std::filesystem::remove(hostCode);
    looks.vRestart();
    EXPECT_TRUE(bOpenProfileInCache(strCode, 1, FALSE));
    EXPECT_EQ(looks.nLooks(), nOneLook);
    EXPECT_EQ(iGetProfileInt("BuildingType", "Default", -1, strCode), -1);
    EXPECT_TRUE(bCloseProfileInCache(strCode));
}

// A file held as not there is held so by every later open, without a look;
// a look again reads it once another program made it, the hold staying its
// first opener's to let go.
TEST_F(ProfileAccessTest, AFileHeldAsNotThereIsReadAgainOnceItIsMade)
{
    ASSERT_TRUE(bIsProfileCacheOn());
    const CString strCode = "C:\\kap\\held\\code_BK.int";
    const auto hostCode = DrivePath("c/kap/held/code_BK.int");
    std::filesystem::create_directories(hostCode.parent_path());
    EXPECT_FALSE(bRecheckMissingInCache(strCode)) << "not held";
    EXPECT_TRUE(bOpenProfileInCache(strCode, 1, FALSE));
    {
        kvhostlooks::CHostLookCount looks("code_BK.int");
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(bOpenProfileInCache(strCode, 1, FALSE));
        EXPECT_EQ(looks.nLooks(), 0);
    }
    EXPECT_FALSE(bRecheckMissingInCache(strCode));
    EXPECT_EQ(iGetProfileInt("BuildingType", "Default", -1, strCode), -1);
    WriteHostFile(hostCode, "[BuildingType]\r\nDefault=3\r\n");
    EXPECT_EQ(iGetProfileInt("BuildingType", "Default", -1, strCode), -1) << "the hold answers";
    EXPECT_TRUE(bRecheckMissingInCache(strCode));
    EXPECT_EQ(iGetProfileOpenMode(strCode), 1);
    EXPECT_EQ(iGetProfileInt("BuildingType", "Default", -1, strCode), 3);
    EXPECT_FALSE(bRecheckMissingInCache(strCode)) << "held as there";
    EXPECT_TRUE(bCloseProfileInCache(strCode));
}

TEST_F(ProfileAccessTest, ReadsAndWritesTypedValuesOnDisk)
{
    m_flags.vSet(43, 0);
    EXPECT_EQ(iGetProfileInt("roof", "width", 5, m_strFile), 12);
    EXPECT_EQ(iGetProfileInt("Roof", "Missing", 5, m_strFile), 5);
    EXPECT_EQ(strGetProfileString("Roof", "Name", "", m_strFile), CString("quoted"));
    EXPECT_TRUE(bWriteProfileDouble("Roof", "Slope", 2.5, m_strFile));
    EXPECT_TRUE(bWriteProfileLong("Roof", "Count", 123456789L, m_strFile));
    EXPECT_TRUE(bWriteProfileInt("Roof", "Neg", -7, m_strFile));
    std::string strFile = ReadHostFile(HostFile());
    EXPECT_NE(strFile.find("Slope=2.500000"), std::string::npos);
    EXPECT_NE(strFile.find("Count=123456789"), std::string::npos);
    EXPECT_EQ(iGetProfileInt("Roof", "Neg", 0, m_strFile), -7);
    EXPECT_DOUBLE_EQ(dGetProfileDouble("Roof", "Slope", 0, m_strFile), 2.5);
    // The default passes "%f" first, so it comes back rounded to six places.
    EXPECT_DOUBLE_EQ(dGetProfileDouble("Roof", "Nothing", 0.1234567, m_strFile), 0.123457);

    EXPECT_EQ(bWriteProfileString("", "Key", "x", m_strFile), 0);
    EXPECT_EQ(ReadHostFile(HostFile()), strFile);

    EXPECT_TRUE(bProfileKeyExists("Roof", "Empty", m_strFile));
    EXPECT_FALSE(bProfileKeyExists("Roof", "Absent", m_strFile));

    CString strLong(std::string(5000, 'a').c_str());
    ASSERT_TRUE(bWriteProfileString("Roof", "Long", strLong, m_strFile));
    CString strRead;
    nGetProfileCString("Roof", "Long", "", strRead, m_strFile);
    EXPECT_EQ(strRead.GetLength(), 4095);
}

TEST_F(ProfileAccessTest, MissingFileBurstLooksOnceAndSeesTheProgramsOwnWrites)
{
    m_flags.vSet(43, 0);
    const CString strCode = "C:\\kap\\sys\\code_X.int";
    const auto hostCode = DrivePath("c/kap/sys/code_X.int");
    {
        CMissingProfileBurst burst(strCode);
        EXPECT_EQ(iGetProfileInt("Code", "Dead", 5, strCode), 5);
        std::filesystem::create_directories(hostCode.parent_path());
        WriteHostFile(hostCode, "[Code]\r\nDead=1\r\n");
        // Made from outside during the burst: not looked for again, under
        // any spelling of the name; a name of the file spelt longer is
        // another name, read from the disk.
        EXPECT_EQ(iGetProfileInt("Code", "Dead", 5, strCode), 5);
        EXPECT_EQ(iGetProfileInt("Code", "Dead", 5, "c:\\KAP\\SYS\\code_x.INT"), 5);
        EXPECT_EQ(iGetProfileInt("Code", "Dead", 5, "C:\\kap\\sys\\\\code_X.int"), 1);
        // The program's own write, under any spelling of the name, is seen.
        ASSERT_TRUE(bWriteProfileString("Code", "Live", "3", "c:\\KAP\\sys\\CODE_x.int"));
        EXPECT_EQ(iGetProfileInt("Code", "Dead", 5, strCode), 1);
        EXPECT_EQ(iGetProfileInt("Code", "Live", 5, strCode), 3);
    }
    std::filesystem::remove(hostCode);
    {
        CMissingProfileBurst burst(strCode);
        EXPECT_EQ(iGetProfileInt("Code", "Dead", 5, strCode), 5);
    }
    // After the burst a file made from outside is read; one that is there
    // when a burst first reads it is read from disk every time.
    WriteHostFile(hostCode, "[Code]\r\nDead=2\r\n");
    EXPECT_EQ(iGetProfileInt("Code", "Dead", 5, strCode), 2);
    CMissingProfileBurst burst(strCode);
    EXPECT_EQ(iGetProfileInt("Code", "Dead", 5, strCode), 2);
    WriteHostFile(hostCode, "[Code]\r\nDead=4\r\n");
    EXPECT_EQ(iGetProfileInt("Code", "Dead", 5, strCode), 4);
}

TEST_F(ProfileAccessTest, MissingFileBurstGivesTextReadsWhatAMissingFileGives)
{
    m_flags.vSet(43, 0);
    const CString strHip = "C:\\kap\\sys\\hipdef_X.dat";
    const auto hostHip = DrivePath("c/kap/sys/hipdef_X.dat");
    const struct
    {
        const char* pszSection;
        const char* pszKey;
        const char* pszDefault;
        int nSize;
    } cases[] = {
        {"Web", "Web_1", "none", 64},
        {"Web", "Web_1", "blanks  ", 64},
        {"Web", "Web_1", "longer than the buffer", 6},
        {"Web", nullptr, "keys", 64},
        {nullptr, nullptr, "sections", 64},
    };
    const auto read = [&](const auto& c) {
        char sz[64];
        std::memset(sz, '#', sizeof sz);
        const int n = nGetProfileString(c.pszSection, c.pszKey, c.pszDefault, sz, c.nSize, strHip);
        return std::to_string(n) + ":" + std::string(sz, sizeof sz);
    };
    std::vector<std::string> aMissing;
    for (const auto& c : cases)
        aMissing.push_back(read(c));
    {
        CMissingProfileBurst burst(strHip);
        EXPECT_EQ(read(cases[0]), aMissing[0]);
        std::filesystem::create_directories(hostHip.parent_path());
        WriteHostFile(hostHip, "[Web]\r\nWeb_1=W1\r\n");
        // Made from outside during the burst: each read gives what it gave
        // with the file missing.
        for (size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(read(cases[i]), aMissing[i]) << cases[i].pszDefault;
    }
    EXPECT_EQ(strGetProfileString("Web", "Web_1", "none", strHip), CString("W1"));
}

// Reads of a held file, as the cache gives them: values, defaults without
// their trailing blanks, texts cut to the buffer, numbers from their first
// fifteen characters (an empty value counts as 0 there), and listings as the
// file's own.
TEST_F(ProfileAccessTest, AHeldFileReadsAsTheCacheGivesIt)
{
    WriteHostFile(HostFile(), "[Roof]\r\nWidth=12\r\nName=\"quoted\"\r\nEmpty=\r\nLong=123456789012345678\r\n"
                              "Neg=-40 mm\r\nText=abcdefghij\r\n[Wall]\r\nA=1\r\nB=2\r\n");
    struct Case
    {
        const char* pszName;
        const char* pszSection;
        const char* pszKey;
        const char* pszDefault;
        int nSize;
        int nDefault;
        const char* pszText;
        int nNumber;
    } cases[] = {
        {"a value", "roof", "WIDTH", "x", 64, 7, "12", 12},
        {"quotes go", "Roof", "Name", "", 64, 7, "quoted", 0},
        {"an empty value is no default", "Roof", "Empty", "dflt", 64, 7, "", 0},
        {"a missing key's default loses its trailing blanks", "Roof", "None", "dflt \t ", 64, -3, "dflt", -3},
        {"a missing section", "Floor", "Width", "d", 64, 5, "d", 5},
        {"a text cut to the buffer", "Roof", "Text", "", 5, 0, "abcd", 0},
        {"a default cut to the buffer", "Roof", "None", "abcdefgh", 4, 0, "abc", 0},
        {"a number from its first fifteen characters", "Roof", "Long", "", 64, 0, "123456789012345678",
         int(123456789012345LL - 28744LL * 4294967296LL)},
        {"a number ends at its first other character", "Roof", "Neg", "", 64, 0, "-40 mm", -40},
    };
    CGOpenProfiles held(m_strFile, 2);
    ASSERT_TRUE(bIsProfileOpenInCache(m_strFile));
    for (const Case& c : cases) {
        char szText[64] = {};
        const int nLength = nGetProfileString(c.pszSection, c.pszKey, c.pszDefault, szText, c.nSize, m_strFile);
        EXPECT_EQ(nLength, int(std::strlen(szText))) << c.pszName;
        EXPECT_STREQ(szText, c.pszText) << c.pszName;
        EXPECT_EQ(iGetProfileInt(c.pszSection, c.pszKey, c.nDefault, m_strFile), c.nNumber) << c.pszName;
    }
    char szKeys[64] = {};
    EXPECT_EQ(nGetProfileString("Wall", nullptr, "", szKeys, sizeof szKeys, m_strFile), 4);
    EXPECT_EQ(std::memcmp(szKeys, "A\0B\0\0", 5), 0);
    // What the program wrote into the held file is read back from it.
    EXPECT_TRUE(bWriteProfileString("Roof", "Width", "99", m_strFile));
    EXPECT_EQ(iGetProfileInt("Roof", "Width", 0, m_strFile), 99);
    EXPECT_NE(ReadHostFile(HostFile()).find("Width=12"), std::string::npos);
}

TEST_F(ProfileAccessTest, CachedFileIsServedFromMemoryUntilItsScopeEnds)
{
    {
        CGOpenProfiles outer(m_strFile, 2);
        EXPECT_EQ(outer.nGetCount(), 1);
        EXPECT_TRUE(bIsProfileOpenInCache(m_strFile));
        {
            CGOpenProfiles inner(m_strFile, 2);
            EXPECT_EQ(inner.nGetCount(), 0);
            EXPECT_TRUE(bWriteProfileString("Roof", "Width", "99", m_strFile));
        }
        // The inner scope did not open the file, so it stays cached, and
        // the change is not on disk yet.
        EXPECT_TRUE(bIsProfileOpenInCache(m_strFile));
        EXPECT_EQ(iGetProfileInt("Roof", "Width", 0, m_strFile), 99);
        EXPECT_NE(ReadHostFile(HostFile()).find("Width=12"), std::string::npos);

        // Whole sections go to disk and the file returns to the cache.
        char szSection[256] = {};
        int n = nGetProfileSection("Roof", szSection, sizeof szSection, m_strFile);
        EXPECT_GT(n, 0);
        EXPECT_EQ(std::string(szSection), "Width=99");
        EXPECT_TRUE(bIsProfileOpenInCache(m_strFile));
        EXPECT_TRUE(bWriteProfileSection("Wall", "A=1\0B=2\0", m_strFile));
        EXPECT_EQ(iGetProfileInt("Wall", "B", 0, m_strFile), 2);
        EXPECT_EQ(iGetNoOpenProfilesInCache(), 1);
    }
    EXPECT_FALSE(bIsProfileOpenInCache(m_strFile));
    std::string strFile = ReadHostFile(HostFile());
    EXPECT_NE(strFile.find("Width=99"), std::string::npos);
    EXPECT_NE(strFile.find("B=2"), std::string::npos);
}

// A file that another program holds is waited for with every scope's files
// let go, so that a scope of ours holding something that program waits for
// cannot dead-lock it; afterwards the others are opened again, and a file
// that now blocks is the one waited for next, for at most 25 seconds.
TEST_F(ProfileAccessTest, AFileLockedElsewhereIsWaitedForWithOurOtherFilesLetGo)
{
    const CString strB = "C:\\kap\\exe\\b.ini", strC = "C:\\kap\\exe\\c.ini";
    struct Case
    {
        const char* pszName;
        DWORD dwHoldAMs; // how long the other program keeps A once it has it
        bool bClockJumps; // the first pass takes more than 25 seconds
        int nFirstCount, nSecondCount;
        bool bACached, bCCached;
    } cases[] = {
        {"A is let go at once: each scope has its files again", 0, false, 2, 1, true, true},
        // The scope that wanted B waits for A in the next pass and keeps it;
        // C, skipped after A in the first pass, is reopened.
        {"A blocks its reopening", 400, false, 1, 2, true, true},
        {"A blocks after 25 seconds: no second pass", 400, true, 0, 1, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        WriteHostFile(HostFile(), "[Roof]\r\nWidth=12\r\n");
        WriteHostFile(DrivePath("c/kap/exe/b.ini"), "[B]\r\nX=1\r\n");
        WriteHostFile(DrivePath("c/kap/exe/c.ini"), "[C]\r\nY=2\r\n");
        struct SClockBack
        {
            ~SClockBack() { CGStopWatch::pfnClock = CGStopWatch::systemNow; }
        } clockBack;
        static int s_nClockReads;
        s_nClockReads = 0;
        if (c.bClockJumps)
            CGStopWatch::pfnClock = [] {
                CGStopWatch::STime t;
                t.time = 5000 + (s_nClockReads++ == 0 ? 0 : 26);
                return t;
            };
        {
            CGOpenProfiles first;
            first.vAdd(m_strFile, 2);
            first.vAdd(strC, 1);
            ASSERT_EQ(first.nGetCount(), 2);
            EXPECT_TRUE(bWriteProfileString("Roof", "Width", "31", m_strFile));

            // The other program holds B; once our files are let go it takes
            // A, then gives B free.
            HANDLE hB = CreateFile(strB, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(hB, INVALID_HANDLE_VALUE);
            std::thread other([&] {
                HANDLE hA = INVALID_HANDLE_VALUE;
                for (int nTry = 0; nTry < 2000 && hA == INVALID_HANDLE_VALUE; ++nTry, Sleep(5))
                    hA = CreateFile(m_strFile, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
                if (hA != INVALID_HANDLE_VALUE && c.dwHoldAMs == 0)
                    CloseHandle(hA);
                CloseHandle(hB);
                if (hA != INVALID_HANDLE_VALUE && c.dwHoldAMs != 0)
                {
                    Sleep(c.dwHoldAMs);
                    CloseHandle(hA);
                }
            });
            CGOpenProfiles second(strB, 1);
            other.join();

            // A was written back before anything was waited for.
            EXPECT_NE(ReadHostFile(HostFile()).find("Width=31"), std::string::npos);
            EXPECT_EQ(first.nGetCount(), c.nFirstCount);
            EXPECT_EQ(second.nGetCount(), c.nSecondCount);
            EXPECT_TRUE(bIsProfileOpenInCache(strB));
            EXPECT_EQ(bIsProfileOpenInCache(m_strFile), c.bACached);
            EXPECT_EQ(bIsProfileOpenInCache(strC), c.bCCached);
            EXPECT_EQ(iGetProfileInt("C", "Y", 0, strC), 2);
        }
        EXPECT_EQ(iGetNoOpenProfilesInCache(), 0);
    }
}

TEST_F(ProfileAccessTest, FlagThreeOpensEveryWrittenFileInTheCache)
{
    m_flags.vSet(43, 3);
    EXPECT_TRUE(bWriteProfileString("Roof", "Width", "7", m_strFile));
    EXPECT_TRUE(bIsProfileOpenInCache(m_strFile));
    EXPECT_EQ(iGetNoOpenProfilesInCache(), 1);
    vCloseAllProfilesInCache();
    EXPECT_EQ(iGetNoOpenProfilesInCache(), 0);
    EXPECT_NE(ReadHostFile(HostFile()).find("Width=7"), std::string::npos);
}

// A section's keys written in one call leave the bytes, the answers and
// the note of a change that the same single writes leave, held or not:
// keys changed in place, new ones in their order, a key twice or in
// another case, empty values, deletions, a missing section.
TEST_F(ProfileAccessTest, KeysWrittenInOneCallAreTheSingleWritesBytes)
{
    const std::string strStart = "[Roof]\r\nWidth=12\r\nName=\"quoted\"\r\nEmpty=\r\n[Wall]\r\nA=1\r\n"
                                 "[roof]\r\nlast=1\r\n";
    const CString strSingle = "C:\\kap\\exe\\single.ini", strBatch = "C:\\kap\\exe\\batch.ini";
    const char* apszSections[] = {"Roof", "roof", "Wall", "Floor"};
    // A null key deletes the section; a blank one is no key and fails.
    const char* apszKeys[] = {"Width", "WIDTH", "Name", "Empty", "last", "A", "New", "new", "Other", nullptr, " "};
    const char* apszValues[] = {"12", "", "7", "quoted", "a b", "=x", nullptr};
    std::mt19937 random(67);
    for (int nRound = 0; nRound < 120; ++nRound) {
        const bool bHeld = nRound % 2 == 0;
        SCOPED_TRACE(testing::Message() << "round " << nRound << (bHeld ? " held" : " on disk"));
        const char* pszSection = apszSections[random() % std::size(apszSections)];
        std::vector<std::pair<LPCTSTR, LPCTSTR>> aWrites(1 + random() % 8);
        for (auto& write : aWrites)
            write = {apszKeys[random() % std::size(apszKeys)], apszValues[random() % std::size(apszValues)]};
        CGOpenProfiles scope;
        vStartTwins(bHeld, strStart, "batch.ini", scope);
        const ULONGLONG nBeforeSingle = KvOwnFileChanges();
        BOOL bSingle = TRUE;
        for (const auto& [pszKey, pszValue] : aWrites)
            bSingle = bWriteProfileString(pszSection, pszKey, pszValue, strSingle) && bSingle;
        const bool bSingleNoted = KvOwnFileChanges() != nBeforeSingle;
        const ULONGLONG nBeforeBatch = KvOwnFileChanges();
        // Every other pair of rounds gathers the writes first, with copies of their texts.
        if (nRound % 4 < 2)
            EXPECT_EQ(bWriteProfileKeys(pszSection, aWrites.data(), int(aWrites.size()), strBatch), bSingle);
        else {
            CProfileKeyWrites gathered;
            for (const auto& [pszKey, pszValue] : aWrites)
                gathered.vAdd(pszKey ? (LPCTSTR)CString(pszKey) : nullptr,
                              pszValue ? (LPCTSTR)CString(pszValue) : nullptr);
            EXPECT_EQ(gathered.bWrite(pszSection, strBatch), bSingle);
        }
        EXPECT_EQ(KvOwnFileChanges() != nBeforeBatch, bSingleNoted);
        for (const char* pszKey : apszKeys) {
            if (!pszKey)
                continue;
            char szSingle[64] = {}, szBatch[64] = {};
            nGetProfileString(pszSection, pszKey, "-", szSingle, sizeof szSingle, strSingle);
            nGetProfileString(pszSection, pszKey, "-", szBatch, sizeof szBatch, strBatch);
            EXPECT_STREQ(szBatch, szSingle) << pszKey;
        }
        char szSingle[512] = {}, szBatch[512] = {};
        const int nSingle = nGetProfileString(pszSection, nullptr, "", szSingle, sizeof szSingle, strSingle);
        ASSERT_EQ(nGetProfileString(pszSection, nullptr, "", szBatch, sizeof szBatch, strBatch), nSingle);
        EXPECT_EQ(std::memcmp(szBatch, szSingle, size_t(nSingle)), 0);
        scope.vCloseAll();
        EXPECT_EQ(ReadHostFile(DrivePath("c/kap/exe/batch.ini")), ReadHostFile(DrivePath("c/kap/exe/single.ini")));
    }
}

// Runs of a section's keys longer than the few a writer hands over at
// once leave the bytes and the answers of the same single writes, held or
// not, whether gathered or handed over as a list: every key of the run is
// written, its last too, and the run answers as its single writes did
// (a blank key fails in a held file). The runs' lengths and one value's
// length cross the room a gatherer has before it takes more.
TEST_F(ProfileAccessTest, LongRunsOfKeysAreTheSingleWritesBytes)
{
    const std::string strStart = "[Roof]\r\nk3=old\r\n[Wall]\r\nA=1\r\n";
    const CString strSingle = "C:\\kap\\exe\\single.ini", strBatch = "C:\\kap\\exe\\batch.ini";
    for (const int nKeys : {47, 48, 49, 63, 64, 65, 200})
        for (const size_t nLong : {size_t(0), size_t(1535), size_t(5000)})
            for (const bool bHeld : {true, false})
                for (const bool bGathered : {true, false}) {
                    SCOPED_TRACE(testing::Message() << nKeys << " keys" << (bHeld ? " held" : " on disk")
                                                    << (bGathered ? " gathered" : " listed") << ", a value of "
                                                    << nLong);
                    std::vector<std::string> aKeys, aValues;
                    for (int k = 0; k < nKeys; ++k) {
                        // The next to last key is blank: no key, so that write fails.
                        aKeys.push_back(k == nKeys - 2 ? " " : "k" + std::to_string(k));
                        aValues.push_back("v" + std::to_string(k * 7));
                    }
                    // A long value among the first keys: the texts gathered after it move.
                    if (nLong > 0)
                        aValues[5].assign(nLong, 'w');
                    std::vector<std::pair<LPCTSTR, LPCTSTR>> aWrites;
                    for (int k = 0; k < nKeys; ++k)
                        aWrites.push_back({aKeys[size_t(k)].c_str(), aValues[size_t(k)].c_str()});
                    CGOpenProfiles scope;
                    vStartTwins(bHeld, strStart, "batch.ini", scope);
                    BOOL bSingle = TRUE;
                    for (const auto& [pszKey, pszValue] : aWrites)
                        bSingle = bWriteProfileString("Roof", pszKey, pszValue, strSingle) && bSingle;
                    BOOL bBatch = TRUE;
                    if (bGathered) {
                        CProfileKeyWrites gathered;
                        for (const auto& [pszKey, pszValue] : aWrites)
                            gathered.vAdd(pszKey, pszValue);
                        bBatch = gathered.bWrite("Roof", strBatch);
                    } else
                        bBatch = bWriteProfileKeys("Roof", aWrites.data(), nKeys, strBatch);
                    EXPECT_EQ(bBatch, bSingle);
                    char szLast[64] = {};
                    nGetProfileString("Roof", aKeys.back().c_str(), "-", szLast, sizeof szLast, strBatch);
                    EXPECT_EQ(std::string(szLast), aValues.back());
                    scope.vCloseAll();
                    EXPECT_EQ(ReadHostFile(DrivePath("c/kap/exe/batch.ini")),
                              ReadHostFile(DrivePath("c/kap/exe/single.ini")));
                }
}

// Writes gathered by the runs of their sections leave the bytes and the
// answers the same single writes leave, held or not: sections that follow
// one another, come back, differ only in case or in a letter more or less
// at their end, or are missing, numbers, deletions of keys and of sections,
// and the file's whole write.
TEST_F(ProfileAccessTest, WritesGatheredBySectionRunsAreTheSingleWritesBytes)
{
    const std::string strStart = "[Roof]\r\nWidth=12\r\nName=\"quoted\"\r\n[Wall]\r\nA=1\r\n[roof]\r\nlast=1\r\n";
    const CString strSingle = "C:\\kap\\exe\\single.ini", strRuns = "C:\\kap\\exe\\runs.ini";
    const char* apszSections[] = {"Roof", "roof", "Roofs", "Roo", "Wall", "Floor", "Floor", nullptr};
    const char* apszKeys[] = {"Width", "WIDTH", "Name", "last", "A", "New", "Other", " ", nullptr};
    const char* apszValues[] = {"12", "", "7", "quoted", "a b", nullptr};
    std::mt19937 random(68);
    for (int nRound = 0; nRound < 300; ++nRound) {
        const bool bHeld = nRound % 2 == 0;
        SCOPED_TRACE(testing::Message() << "round " << nRound << (bHeld ? " held" : " on disk"));
        CGOpenProfiles scope;
        vStartTwins(bHeld, strStart, "runs.ini", scope);
        {
            CProfileSectionWrites runs(strRuns);
            for (int nWrite = int(random() % 12); nWrite >= 0; --nWrite) {
                // Mostly keys of the section just written.
                const char* pszSection = apszSections[random() % std::size(apszSections)];
                if (nWrite % 3 != 0 && pszSection == nullptr)
                    pszSection = "Floor";
                const char* pszKey = apszKeys[random() % std::size(apszKeys)];
                if (pszKey == nullptr && random() % 2 != 0)
                    pszKey = "New";
                if (random() % 4 == 0 && pszKey != nullptr) {
                    const int nValue = int(random() % 2001) - 1000;
                    bWriteProfileInt(pszSection, pszKey, nValue, strSingle);
                    runs.vAddInt(pszSection, pszKey, nValue);
                    continue;
                }
                const char* pszValue = apszValues[random() % std::size(apszValues)];
                bWriteProfileString(pszSection, pszKey, pszValue, strSingle);
                runs.vAdd(pszSection, pszKey, pszValue);
            }
        }
        for (const char* pszSection : {"Roof", "Roofs", "Roo", "Wall", "Floor"})
            for (const char* pszKey : apszKeys) {
                if (!pszKey)
                    continue;
                char szSingle[64] = {}, szRuns[64] = {};
                nGetProfileString(pszSection, pszKey, "-", szSingle, sizeof szSingle, strSingle);
                nGetProfileString(pszSection, pszKey, "-", szRuns, sizeof szRuns, strRuns);
                EXPECT_STREQ(szRuns, szSingle) << pszSection << " " << pszKey;
            }
        scope.vCloseAll();
        ASSERT_EQ(ReadHostFile(DrivePath("c/kap/exe/runs.ini")), ReadHostFile(DrivePath("c/kap/exe/single.ini")));
    }
}

// A run into a file held only for reading answers as its single writes
// do: one that fails fails the run.
TEST_F(ProfileAccessTest, ARunIntoAFileHeldForReadingAnswersAsItsSingleWrites)
{
    const CString strSingle = "C:\\kap\\exe\\single.ini", strBatch = "C:\\kap\\exe\\batch.ini";
    m_flags.vSet(43, 1);
    WriteHostFile(DrivePath("c/kap/exe/single.ini"), "[Roof]\r\nA=1\r\n");
    WriteHostFile(DrivePath("c/kap/exe/batch.ini"), "[Roof]\r\nA=1\r\n");
    CGOpenProfiles scope;
    scope.vAdd(strSingle, 1);
    scope.vAdd(strBatch, 1);
    // A blank key is no key: its write fails.
    const std::pair<LPCTSTR, LPCTSTR> aWrites[] = {{"B", "2"}, {" ", "3"}, {"C", "4"}};
    BOOL bSingle = TRUE;
    for (const auto& [pszKey, pszValue] : aWrites)
        bSingle = bWriteProfileString("Roof", pszKey, pszValue, strSingle) && bSingle;
    EXPECT_FALSE(bSingle);
    EXPECT_EQ(bWriteProfileKeys("Roof", aWrites, int(std::size(aWrites)), strBatch), bSingle);
    CProfileKeyWrites gathered;
    for (const auto& [pszKey, pszValue] : aWrites)
        gathered.vAdd(pszKey, pszValue);
    EXPECT_EQ(gathered.bWrite("Roof", strBatch), bSingle);
    scope.vCloseAll();
    EXPECT_EQ(ReadHostFile(DrivePath("c/kap/exe/batch.ini")), ReadHostFile(DrivePath("c/kap/exe/single.ini")));
}

TEST_F(ProfileAccessTest, StringListsThroughBothPaths)
{
    for (int nFlag : {0, 1})
    {
        SCOPED_TRACE(nFlag);
        m_flags.vSet(43, short(nFlag));
        WriteHostFile(HostFile(), "[L]\r\nPoint_No=5\r\nPoint_1=a\r\nPoint_2=\r\nPoint_3=c\r\nPoint_4=d\r\nPoint_5=e\r\n");
        CGOpenProfiles scope(m_strFile, 2);
        CStringArray ar;
        ar.Add("kept");
        vGetProfileStringArray("L", "Point", m_strFile, ar);
        ASSERT_EQ(ar.GetSize(), 5);
        EXPECT_EQ(ar[0], CString("kept"));
        EXPECT_EQ(ar[2], CString("c"));
        vGetProfileStringArray("L", "Missing", m_strFile, ar);
        EXPECT_EQ(ar.GetSize(), 5);

        CStringArray arNew;
        arNew.Add("x");
        arNew.Add("y");
        vWriteProfileStringArray("L", "Point", arNew, m_strFile);
        scope.vCloseAll();
        std::string strFile = ReadHostFile(HostFile());
        EXPECT_NE(strFile.find("Point_No=2"), std::string::npos);
        EXPECT_NE(strFile.find("Point_1=x"), std::string::npos);
        EXPECT_NE(strFile.find("Point_5=e"), std::string::npos);
        CStringArray arBack;
        vGetProfileStringArray("L", "Point", m_strFile, arBack);
        ASSERT_EQ(arBack.GetSize(), 2);
        EXPECT_EQ(arBack[1], CString("y"));

        // A damaged count of billions reads the entries the list has, at once.
        WriteHostFile(HostFile(), "[L]\r\nPoint_no=99999999999\r\nPoint_1=a\r\nPoint_07=b\r\nPoint_40000=c\r\n");
        scope.vCloseAll();
        CStringArray arDamaged;
        vGetProfileStringArray("L", "Point", m_strFile, arDamaged);
        ASSERT_EQ(arDamaged.GetSize(), 2);
        EXPECT_EQ(arDamaged[0], CString("a"));
        EXPECT_EQ(arDamaged[1], CString("c"));
    }
}
// A list whose key names need more room than most sections' do: the key
// list is asked again with room enough, and every entry is read.
TEST_F(ProfileAccessTest, AListOfThousandsOfEntriesIsReadWhole)
{
    std::string strText = "[L]\r\nPoint_No=3000\r\n";
    for (int i = 1; i <= 3000; ++i)
        strText += "Point_" + std::to_string(i) + "=v" + std::to_string(i) + "\r\n";
    for (int nFlag : {0, 1})
    {
        SCOPED_TRACE(nFlag);
        m_flags.vSet(43, short(nFlag));
        WriteHostFile(HostFile(), strText);
        CGOpenProfiles scope(m_strFile, 2);
        CStringArray ar;
        vGetProfileStringArray("L", "Point", m_strFile, ar);
        ASSERT_EQ(ar.GetSize(), 3000);
        EXPECT_EQ(ar[0], CString("v1"));
        EXPECT_EQ(ar[2999], CString("v3000"));
    }
}
}
