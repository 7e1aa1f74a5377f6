// The profile cache: INI files held in memory, written back byte for byte.

#include "ProfileTestSupport.h"

#include "kapdxf/ProfileEx.h"
#include "kapdxf/ProfileExports.h"
#include "kapdxf/ProfileHandler.h"
#include "platform/afx/AfxException.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinMisc.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/WinRegistry.h"
#include "platform/win32/tests/KvHostLooks.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <cstdio>
#include <cstring>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <vector>

namespace kvproftest {

class ProfileCacheTest : public CProfileTest
{
protected:
    CString strIni(const std::string& strText, const char* pszName = "t.ini")
    {
        m_folder.vWrite(pszName, strText);
        return m_folder.strPath(pszName);
    }
    std::string strRead(const CString& strPath, LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault = "#")
    {
        char sz[256];
        const DWORD n = GetPrivateProfileString_Cache(lpszSection, lpszKey, lpszDefault, sz, sizeof(sz), strPath);
        EXPECT_EQ(n, strlen(sz));
        return sz;
    }
};

TEST_F(ProfileCacheTest, WriteBackKeepsEveryUntouchedByte)
{
    const SIniWriteCase cases[] = {
        { "new entry goes after the blank line that ends its section",
          "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", { { "A", "z", "3" } }, "[A]\r\nx=1\r\n\r\nz=3\r\n[B]\r\ny=2\r\n" },
        { "text before the first section, comments and odd lines stay",
          "top=1\r\n; note\r\n[S]\r\n   ; indented\r\nno equals here\r\nk=v\r\n  [bad name]\r\n",
          { { "S", "k", "w" } },
          "top=1\r\n; note\r\n[S]\r\n   ; indented\r\nno equals here\r\nk=w\r\n  [bad name]\r\n" },
        { "a header with a blank in its name belongs to the section before",
          "[A]\r\na=1\r\n[two words]\r\nb=2\r\n", { { "A", "b", "3" } }, "[A]\r\na=1\r\n[two words]\r\nb=3\r\n" },
        { "the last of duplicate sections and keys is the one changed",
          "[S]\r\nk=1\r\n[s]\r\nk=2\r\nK=3\r\n", { { "S", "k", "9" } }, "[S]\r\nk=1\r\n[s]\r\nk=2\r\nk=9\r\n" },
        { "values with outer blanks, quotes or semicolons are quoted",
          "[S]\r\n", { { "S", "a", " padded " }, { "S", "b", "x;y" }, { "S", "c", "say \"hi\"" }, { "S", "d", "" } },
          "[S]\r\na=\" padded \"\r\nb=\"x;y\"\r\nc=\"say \"hi\"\"\r\nd=\r\n" },
        { "deleting the last entry keeps the header",
          "[S]\r\nk=1\r\n[T]\r\nx=2\r\n", { { "S", "k", nullptr } }, "[S]\r\n[T]\r\nx=2\r\n" },
        { "deleting a section takes its run of lines but not what follows its last entry",
          "[S]\r\nk=1\r\n;inside\r\nm=2\r\n\r\n;after\r\n[T]\r\nx=1\r\n", { { "S", nullptr, nullptr } },
          "\r\n;after\r\n[T]\r\nx=1\r\n" },
        { "a new section goes at the end, also after a last line without line break",
          "[S]\r\nk=1", { { "T", "a", "b" } }, "[S]\r\nk=1\r\n[T]\r\na=b\r\n" },
        { "a rewritten line loses the blanks around its key",
          "[S]\r\n  key  =  old  \r\n", { { "S", "KEY", "new" } }, "[S]\r\nKEY=new\r\n" },
        { "a file with bare line feeds is written with CR LF",
          "[S]\nk=1\n", { { "S", "k", "2" } }, "[S]\r\nk=2\r\n" },
        { "a section added and deleted again leaves the file as it was plus line ends",
          "[S]\r\nk=1\r\n", { { "N", "a", "1" }, { "N", nullptr, nullptr } }, "[S]\r\nk=1\r\n" },
        { "a carriage return not before a line feed stays in its line",
          "[S]\r\nc=1\r\r\nk=1\r\nlast\r", { { "S", "k", "2" } }, "[S]\r\nc=1\r\r\nk=2\r\nlast\r\r\n" },
    };
    for (const SIniWriteCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        const CString strPath = strIni(c.pszBefore);
        ASSERT_TRUE(bOpenProfile(strPath, 2, FALSE));
        for (const SIniWrite& w : c.writes)
            EXPECT_TRUE(WritePrivateProfileString_Cache(w.pszSection, w.pszKey, w.pszValue, strPath));
        ASSERT_TRUE(bCloseProfile(strPath));
        EXPECT_EQ(m_folder.strRead("t.ini"), c.pszAfter);
    }
}

// A value is written between quotes when a quote or a semicolon stands
// anywhere in it, whatever its length.
TEST_F(ProfileCacheTest, AValueIsQuotedForAQuoteOrASemicolonAtAnyPlace)
{
    const CString strPath = strIni("[S]\r\n");
    ASSERT_TRUE(bOpenProfile(strPath, 2, FALSE));
    std::string strExpected = "[S]\r\n";
    for (int n = 1; n <= 20; ++n)
        for (int i = 0; i < n; ++i)
            for (const char c : {';', '"', 'x'}) {
                std::string strValue(size_t(n), 'v');
                strValue[size_t(i)] = c;
                const std::string strKey = "k" + std::to_string(n) + "_" + std::to_string(i) + c;
                ASSERT_TRUE(WritePrivateProfileString_Cache("S", strKey.c_str(), strValue.c_str(), strPath));
                strExpected += strKey + "=" + (c == 'x' ? strValue : "\"" + strValue + "\"") + "\r\n";
            }
    ASSERT_TRUE(bCloseProfile(strPath));
    EXPECT_EQ(m_folder.strRead("t.ini"), strExpected);
}

TEST_F(ProfileCacheTest, ReadsFollowTheFileRules)
{
    const CString strPath = strIni("lead=0\r\n[Gr\xF6\xDF" "e]\r\n  k1 = \" two words \" \r\nk2=\"\r\n; k3=no\r\n"
                                   "k4\r\n[Other words]\r\nk5=five\r\n[E]\r\nempty=\r\nk6=\"open\r\nk7=shut\"\r\n");
    ASSERT_TRUE(bOpenProfile(strPath, 1, FALSE));
    struct SRead { const char* pszSection; const char* pszKey; const char* pszExpected; };
    const SRead reads[] = {
        { "GR\xD6\xDF" "E", "K1", " two words " },  // Windows-1252 letters fold; quotes go, inner blanks stay
        { "Gr\xF6\xDF" "e", "k2", "\"" },            // a lone quote is no pair
        { "Gr\xF6\xDF" "e", "; k3", "#" },           // comments are no entries
        { "Gr\xF6\xDF" "e", "k4", "#" },             // nor lines without "="
        { "Gr\xF6\xDF" "e", "k5", "five" },          // below a header with a blank: still this section
        { "E", "empty", "" },
        { "E", "k6", "\"open" },                 // a quote at one end only stays
        { "E", "k7", "shut\"" },
        { "", "lead", "#" },                // lines before the first section are no entries
        { "Missing", "k1", "#" },
    };
    for (const SRead& r : reads)
        EXPECT_EQ(strRead(strPath, r.pszSection, r.pszKey), r.pszExpected) << r.pszSection << "/" << r.pszKey;
}

// A carriage return ends a line only before a line feed; anywhere else it is
// part of the text, whatever runs of them a file has.
TEST_F(ProfileCacheTest, CarriageReturnsEndALineOnlyBeforeALineFeed)
{
    std::mt19937 random(68);
    const char* const apszPieces[] = { "a", "b", " ", "\t", "\r", "\r\r", "\n", "\r\n" };
    for (int nFile = 0; nFile < 60; ++nFile) {
        std::string strFile = "[S]" + std::string(nFile % 2 ? "\r\n" : "\n");
        const int nKeys = 1 + int(random() % 30);
        for (int i = 0; i < nKeys; ++i) {
            strFile += "k" + std::to_string(i) + "=";
            for (int n = int(random() % 6); n > 0; --n) {
                const char* psz = apszPieces[random() % 6];
                strFile += psz;
            }
            strFile += apszPieces[6 + random() % 2];
        }
        if (nFile % 3 == 0)
            strFile.pop_back();
        // The lines as read: each CR before a LF gone, split at each LF.
        std::string strText;
        for (size_t i = 0; i < strFile.size(); ++i)
            if (!(strFile[i] == '\r' && i + 1 < strFile.size() && strFile[i + 1] == '\n'))
                strText += strFile[i];
        std::map<std::string, std::string> values;
        for (size_t nAt = 0; nAt < strText.size();) {
            const size_t nEnd = std::min(strText.find('\n', nAt), strText.size());
            const std::string strLine = strText.substr(nAt, nEnd - nAt);
            nAt = nEnd + 1;
            const size_t nEq = strLine.find('=');
            if (strLine[0] != 'k' || nEq == std::string::npos)
                continue;
            size_t i = nEq + 1, j = strLine.size();
            while (i < j && (strLine[i] == ' ' || strLine[i] == '\t'))
                ++i;
            while (j > i && (strLine[j - 1] == ' ' || strLine[j - 1] == '\t'))
                --j;
            values.emplace(strLine.substr(0, nEq), strLine.substr(i, j - i));
        }
        const CString strPath = strIni(strFile);
        ASSERT_TRUE(bOpenProfile(strPath, 1, FALSE));
        for (int i = 0; i < nKeys; ++i) {
            const std::string strKey = "k" + std::to_string(i);
            EXPECT_EQ(strRead(strPath, "S", strKey.c_str()), values[strKey]) << nFile << ": " << strKey;
        }
        ASSERT_TRUE(bCloseProfile(strPath));
        if (HasFailure())
            break;
    }
}

TEST_F(ProfileCacheTest, LookupsFollowEveryChange)
{
    const CString strPath = strIni("[S]\r\nk=first\r\nK=second\r\n[x]\r\na[=bracket\r\n\xD7=times\r\n[s]\r\nk=third\r\n");
    ASSERT_TRUE(bOpenProfile(strPath, 2, FALSE));
    struct SStep
    {
        const char* pszName;
        const char* pszSection;
        const char* pszKey;
        const char* pszValue;  // written unless null
        bool bWrite;
        const char* pszExpected;  // what the key reads afterwards
    };
    const SStep steps[] = {
        { "the last section of a name wins", "S", "k", nullptr, false, "third" },
        { "only letters fold: [ and { differ", "X", "a{", nullptr, false, "#" },
        { "the multiplication sign is no letter", "x", "\xF7", nullptr, false, "#" },
        { "the bracket key itself", "x", "a[", nullptr, false, "bracket" },
        { "a new key in an earlier section", "x", "new", "1", true, "1" },
        { "keys after the insert still found", "s", "K", nullptr, false, "third" },
        { "a section deleted uncovers the one before of that name, its last duplicate key wins", "s", nullptr,
          nullptr, true, "second" },
        { "a deleted duplicate uncovers the earlier one", "S", "K", nullptr, true, "first" },
        { "a rewrite in another case keeps the entry", "S", "K", "again", true, "again" },
        { "a new section", "N\xC9", "\xC9t\xC9", "summer", true, "summer" },
        { "found in any case", "n\xE9", "\xE9T\xE9", nullptr, false, "summer" },
        { "keys of the section before stay", "x", "NEW", nullptr, false, "1" },
    };
    for (const SStep& step : steps) {
        SCOPED_TRACE(step.pszName);
        if (step.bWrite)
            EXPECT_TRUE(WritePrivateProfileString_Cache(step.pszSection, step.pszKey, step.pszValue, strPath));
        EXPECT_EQ(strRead(strPath, step.pszSection, step.pszKey ? step.pszKey : "k"), step.pszExpected);
    }
    ASSERT_TRUE(bCloseProfile(strPath));
    EXPECT_EQ(m_folder.strRead("t.ini"),
              "[S]\r\nK=again\r\n[x]\r\na[=bracket\r\n\xD7=times\r\nnew=1\r\n[N\xC9]\r\n\xC9t\xC9=summer\r\n");
}

// A design file's exchange asks its design file, the code file and the
// common file in turn: each answer a thread keeps for a path holds only
// while no profile opens or closes.
TEST_F(ProfileCacheTest, PathsAskedInTurnFollowEveryOpenAndClose)
{
    std::vector<CString> aPaths;
    for (int i = 0; i < 6; ++i)
        aPaths.push_back(strIni("[S]\r\nk=" + std::to_string(i) + "\r\n", ("turn" + std::to_string(i) + ".ini").c_str()));
    std::vector<bool> abOpen(aPaths.size(), false);
    const auto vAskAll = [&](const char* pszStep) {
        for (int nRound = 0; nRound < 3; ++nRound)
            for (size_t i = 0; i < aPaths.size(); ++i) {
                EXPECT_EQ(bIsProfileOpen(aPaths[i]), bool(abOpen[i])) << pszStep << ": turn" << i;
                if (abOpen[i])
                    EXPECT_EQ(strRead(aPaths[i], "S", "k"), std::to_string(i)) << pszStep << ": turn" << i;
            }
    };
    struct SStep
    {
        const char* pszName;
        int iFile;
        bool bOpen;
    };
    const SStep steps[] = {
        {"the first opened, the others asked as missing", 0, true}, {"a second", 3, true}, {"a third", 1, true},
        {"the first closed", 0, false}, {"a fourth", 5, true}, {"the first opened again", 0, true},
        {"the third closed", 1, false}, {"the second closed", 3, false},
    };
    vAskAll("none open");
    for (const SStep& step : steps) {
        if (step.bOpen)
            ASSERT_TRUE(bOpenProfile(aPaths[size_t(step.iFile)], 1, FALSE)) << step.pszName;
        else
            ASSERT_TRUE(bCloseProfile(aPaths[size_t(step.iFile)])) << step.pszName;
        abOpen[size_t(step.iFile)] = step.bOpen;
        vAskAll(step.pszName);
    }
    vCloseAllProfiles();
    std::fill(abOpen.begin(), abOpen.end(), false);
    vAskAll("all closed");
}

// The design files of a house's folders share their names: held at once,
// each path read by turns reads its own file, though its last characters
// are every other's.
TEST_F(ProfileCacheTest, FilesOfOneNameInFoldersOfOneLengthAreEachReadByTheirPath)
{
    std::vector<CString> aPaths;
    for (int i = 0; i < 6; ++i) {
        const std::string strFolder = "folder" + std::to_string(i);
        std::filesystem::create_directories(m_folder.strHostPath(strFolder.c_str()));
        aPaths.push_back(strIni("[S]\r\nk=" + std::to_string(i) + "\r\n", (strFolder + "/design.ini").c_str()));
        ASSERT_TRUE(bOpenProfile(aPaths.back(), 2, FALSE));
    }
    for (int nRound = 0; nRound < 3; ++nRound)
        for (size_t i = 0; i < aPaths.size(); ++i) {
            EXPECT_EQ(strRead(aPaths[i], "S", "k"), std::to_string(i)) << "folder" << i;
            EXPECT_EQ(strRead(aPaths[i], "S", "k"), std::to_string(i)) << "folder" << i << " again";
        }
    vCloseAllProfiles();
}

// Names are compared eight characters at a time; every character must still
// count exactly as the letter rule says, wherever it stands in the word.
TEST_F(ProfileCacheTest, EveryOpenProfileIsFoundByItsPathAfterOthersClose)
{
    // A closed profile's slot goes to the last one opened: each path must
    // still lead to its own file, in any spelling of its case.
    std::vector<CString> aPaths;
    for (int i = 0; i < 40; ++i)
        aPaths.push_back(strIni("[S]\r\nk=" + std::to_string(i) + "\r\n", ("p" + std::to_string(i) + ".ini").c_str()));
    for (const CString& strPath : aPaths)
        ASSERT_TRUE(bOpenProfile(strPath, 1, FALSE));
    struct SStep
    {
        const char* pszName;
        int iClose;
    };
    const SStep steps[] = {
        {"one in the middle", 17}, {"the first", 0}, {"the last", 39}, {"the one that took a slot", 38}, {"another", 5},
    };
    std::vector<bool> abOpen(aPaths.size(), true);
    for (const SStep& step : steps) {
        EXPECT_TRUE(bCloseProfile(aPaths[size_t(step.iClose)])) << step.pszName;
        abOpen[size_t(step.iClose)] = false;
        for (size_t i = 0; i < aPaths.size(); ++i) {
            CString strOther = aPaths[i];
            strOther.MakeUpper();
            EXPECT_EQ(bIsProfileOpen(strOther), bool(abOpen[i])) << step.pszName << ": p" << i;
            if (abOpen[i])
                EXPECT_EQ(strRead(aPaths[i], "S", "k"), std::to_string(i)) << step.pszName << ": p" << i;
        }
    }
    EXPECT_EQ(iGetNoOpenProfiles(), 35);
    ASSERT_TRUE(bOpenProfile(aPaths[17], 1, FALSE)) << "opened again";
    EXPECT_EQ(strRead(aPaths[17], "S", "k"), "17");
    vCloseAllProfiles();
    for (const CString& strPath : aPaths)
        EXPECT_FALSE(bIsProfileOpen(strPath));
    ASSERT_TRUE(bOpenProfile(aPaths[3], 1, FALSE)) << "the first after all closed";
    EXPECT_EQ(strRead(aPaths[3], "S", "k"), "3");
    vCloseAllProfiles();
}

TEST(ProfileNames, CompareWithoutCaseByTheLetterRule)
{
    struct SCase
    {
        const char* pszName;
        const char* a;
        const char* b;
        bool bEqual;
    };
    const SCase cases[] = {
        {"ASCII letters in any case", "SettingKey12", "settingKEY12", true},
        {"the letters next to the alphabet stay apart", "@[`{", "`{@[", false},
        {"a difference in the last character of a long name", "SectionNameLongerThanEight1", "sectionnamelongerthaneight2", false},
        {"a difference past the first word", "abcdefghIjk", "ABCDEFGHIJX", false},
        {"Windows-1252 letters fold", "Gr\xD6\xDF" "e \xC0\xDE", "gr\xF6\xDF" "E \xE0\xFE", true},
        {"the multiplication and division signs are no letters", "\xD7", "\xF7", false},
        {"sharp s and y with diaeresis are no pair", "\xDF", "\xFF", false},
        {"a plain letter beside a code-page letter in one word", "abc\xC9" "defgh", "ABC\xE9" "DEFGH", true},
        {"digits and signs compare as they are", "Key_1-2.3", "key_1-2.3", true},
        {"digits are not letters", "Key1", "Key\x11", false},
    };
    for (const SCase& c : cases) {
        const int n = int(strlen(c.a));
        ASSERT_EQ(size_t(n), strlen(c.b)) << c.pszName;
        EXPECT_EQ(bTextEqualNoCase(c.a, c.b, n), c.bEqual) << c.pszName;
        EXPECT_EQ(bTextEqualNoCase(c.b, c.a, n), c.bEqual) << c.pszName;
        // The open profiles are found by their folded paths.
        std::string strA, strB;
        vFoldText(c.a, n, strA);
        vFoldText(c.b, n, strB);
        EXPECT_EQ(strA == strB, c.bEqual) << c.pszName << " folded";
    }
    // Against the rule itself, one character at a time, for every pair.
    auto bRule = [](unsigned char x, unsigned char y) {
        auto bUpper = [](unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 192 && c <= 214) || (c >= 216 && c <= 222); };
        return x == y || (bUpper(x) && x + 32 == y) || (bUpper(y) && y + 32 == x);
    };
    for (int x = 1; x < 256; ++x)
        for (int y = 1; y < 256; ++y) {
            char a[10] = "abcdefgh", b[10] = "ABCDEFGH";
            a[x % 8] = char(x);
            b[x % 8] = char(y);
            ASSERT_EQ(bTextEqualNoCase(a, b, 9), bRule((unsigned char)x, (unsigned char)y)) << x << " " << y;
        }
    // The folded text of every length, each character where it stands,
    // whether the name is taken word by word or its end in a piece.
    std::string strAll;
    for (int c = 1; c < 256; ++c)
        strAll += char(c);
    for (int n = 1; n <= 40; ++n)
        for (size_t iStart = 0; iStart + size_t(n) <= strAll.size(); iStart += 7) {
            const std::string strName = strAll.substr(iStart, size_t(n));
            std::string strFolded;
            vFoldText(strName.data(), n, strFolded);
            ASSERT_EQ(strFolded.size(), size_t(n));
            for (int i = 0; i < n; ++i) {
                const unsigned char c = (unsigned char)strName[size_t(i)];
                const bool bUpper = (c >= 'A' && c <= 'Z') || (c >= 192 && c <= 214) || (c >= 216 && c <= 222);
                ASSERT_EQ((unsigned char)strFolded[size_t(i)], bUpper ? c + 32 : c) << n << " at " << i << " from " << iStart;
            }
        }
}

// Sections and keys of every length up to forty, of letters that fold and
// characters that do not, many one character apart, each found under any
// casing of its name as the letter rule finds it, and no other.
TEST_F(ProfileCacheTest, NamesOfEveryLengthAreFoundUnderAnyCasingAndNoOther)
{
    const std::string strChars = "aAbBzZ@[`{09_\xC0\xE0\xD6\xF6\xDE\xFE\xD7\xF7\xDF\xFF\x8A\x9A";
    auto bUpper = [](unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 192 && c <= 214) || (c >= 216 && c <= 222); };
    auto strFold = [&](std::string str) {
        for (char& c : str)
            if (bUpper((unsigned char)c))
                c = char(c + 32);
        return str;
    };
    std::mt19937 random(67);
    auto strName = [&] {
        std::string str(1 + random() % 40, 'a');
        for (char& c : str)
            c = strChars[random() % strChars.size()];
        return str;
    };
    // Each name with near ones: a character changed, one more, one fewer.
    auto strNear = [&](std::string str) {
        const size_t i = random() % str.size();
        switch (random() % 3) {
        case 0: str[i] = strChars[random() % strChars.size()]; break;
        case 1: str.insert(i, 1, strChars[random() % strChars.size()]); break;
        default: if (str.size() > 1) str.erase(i, 1); break;
        }
        return str;
    };
    auto strRecased = [&](std::string str) {
        for (char& c : str)
            if (random() % 2 != 0) {
                if (bUpper((unsigned char)c))
                    c = char(c + 32);
                else if (bUpper((unsigned char)(c - 32)))
                    c = char(c - 32);
            }
        return str;
    };
    std::map<std::string, std::map<std::string, std::string>> values;  // by folded names
    std::vector<std::string> aSections;
    std::vector<std::vector<std::string>> aKeys;
    std::string strText;
    while (aSections.size() < 60) {
        const std::string strSection = aSections.empty() || random() % 2 ? strName() : strNear(aSections.back());
        if (values.count(strFold(strSection)))
            continue;
        auto& keys = values[strFold(strSection)];
        aSections.push_back(strSection);
        aKeys.emplace_back();
        strText += "[" + strSection + "]\r\n";
        for (int k = 0; k < 12; ++k) {
            const std::string strKey = aKeys.back().empty() || random() % 2 ? strName() : strNear(aKeys.back().back());
            // A line that starts with a bracket is a section's.
            if (strKey.front() == '[' || keys.count(strFold(strKey)))
                continue;
            const std::string strValue = "v" + std::to_string(aSections.size()) + "_" + std::to_string(k);
            keys[strFold(strKey)] = strValue;
            aKeys.back().push_back(strKey);
            strText += strKey + "=" + strValue + "\r\n";
        }
    }
    const CString strPath = strIni(strText);
    ASSERT_TRUE(bOpenProfile(strPath, 1, FALSE));
    for (int i = 0; i < 20000; ++i) {
        const size_t s = random() % aSections.size();
        std::string strSection = aSections[s];
        std::string strKey = aKeys[s].empty() ? strName() : aKeys[s][random() % aKeys[s].size()];
        // Now and then a near name of the section, of the key, or a key of
        // another section.
        switch (random() % 8) {
        case 0: strSection = strNear(strSection); break;
        case 1: strKey = strNear(strKey); break;
        case 2: if (!aKeys[(s + 1) % aSections.size()].empty()) strKey = aKeys[(s + 1) % aSections.size()][0]; break;
        default: break;
        }
        strSection = strRecased(strSection);
        strKey = strRecased(strKey);
        const auto itSection = values.find(strFold(strSection));
        std::string strExpected = "#";
        if (itSection != values.end())
            if (const auto itKey = itSection->second.find(strFold(strKey)); itKey != itSection->second.end())
                strExpected = itKey->second;
        ASSERT_EQ(strRead(strPath, strSection.c_str(), strKey.c_str()), strExpected)
            << "[" << strSection << "] " << strKey << " at " << i;
    }
    ASSERT_TRUE(bCloseProfile(strPath));
}

// Hundreds of keys written into the first of two sections that share their
// key names: the index grows and renumbers while every key stays with its own
// section.
TEST_F(ProfileCacheTest, KeysOfALargeSectionStayWithTheirSection)
{
    const CString strPath = strIni("[A]\r\n[B]\r\nKey7=b7\r\nkey300=b300\r\n");
    ASSERT_TRUE(bOpenProfile(strPath, 2, FALSE));
    const int nKeys = 400;
    for (int i = 0; i < nKeys; ++i) {
        const std::string strKey = "Key" + std::to_string(i);
        ASSERT_TRUE(WritePrivateProfileString_Cache("A", strKey.c_str(), ("a" + std::to_string(i)).c_str(), strPath));
    }
    for (int i = 0; i < nKeys; ++i)
        EXPECT_EQ(strRead(strPath, "a", ("KEY" + std::to_string(i)).c_str()), "a" + std::to_string(i)) << i;
    EXPECT_EQ(strRead(strPath, "b", "KEY7"), "b7");
    EXPECT_EQ(strRead(strPath, "B", "Key300"), "b300");
    EXPECT_EQ(strRead(strPath, "B", "Key8"), "#");
    EXPECT_EQ(strRead(strPath, "A", "Key400"), "#");
    ASSERT_TRUE(bCloseProfile(strPath));
}

// A file read with as many keys as fill half of its index's slots takes as
// many new keys again and more while held: every key is found, old and new.
TEST_F(ProfileCacheTest, AFileReadWithItsIndexHalfFullTakesAsManyKeysAgainAndMore)
{
    for (const int nOld : {8, 32}) {
        SCOPED_TRACE(std::to_string(nOld) + " keys read");
        std::string strStart = "[S]\r\n";
        for (int k = 0; k < nOld; ++k)
            strStart += "Old" + std::to_string(k) + "=o" + std::to_string(k) + "\r\n";
        const CString strPath = strIni(strStart);
        ASSERT_TRUE(bOpenProfile(strPath, 2, FALSE));
        for (int k = 0; k < 2 * nOld; ++k)
            ASSERT_TRUE(WritePrivateProfileString_Cache("S", ("New" + std::to_string(k)).c_str(),
                                                        ("n" + std::to_string(k)).c_str(), strPath));
        for (int k = 0; k < nOld; ++k)
            EXPECT_EQ(strRead(strPath, "S", ("old" + std::to_string(k)).c_str()), "o" + std::to_string(k));
        for (int k = 0; k < 2 * nOld; ++k)
            EXPECT_EQ(strRead(strPath, "S", ("NEW" + std::to_string(k)).c_str()), "n" + std::to_string(k));
        ASSERT_TRUE(bCloseProfile(strPath));
    }
}

// Writes, rewrites and deletions at random over sections, empty ones too,
// keys asked in either case and written with blanks around them, read back from the held file as the file the
// system's own profile calls write reads, and written back as it.
TEST_F(ProfileCacheTest, KeysWrittenAtRandomAcrossSectionsReadAsTheFileItself)
{
    const std::string strStart = "[A]\r\nk1=a1\r\n[B]\r\n[C]\r\nk1=c1\r\nk2=c2\r\n[F]\r\nk3=f3\r\n[D]\r\n";
    const CString strHeld = strIni(strStart, "held.ini");
    const CString strPlain = strIni(strStart, "plain.ini");
    ASSERT_TRUE(bOpenProfile(strHeld, 2, FALSE));
    const char* apszSections[] = {"A", "b", "C", "D", "E", "f"};
    std::mt19937 random(66);
    const auto nPick = [&](int n) { return int(random() % unsigned(n)); };
    for (int nStep = 0; nStep < 3000; ++nStep) {
        const char* pszSection = apszSections[nPick(6)];
        // Some keys are written with blanks around them.
        const char* apszPads[] = {"", "", " ", "\t", "  "};
        const std::string strKey = apszPads[nPick(5)] + ("k" + std::to_string(nPick(12))) + apszPads[nPick(5)];
        const std::string strValue = "v" + std::to_string(nStep);
        const int nKind = nPick(20);
        // Mostly writes, now and then a key or a whole section deleted.
        const char* pszKey = nKind == 0 ? nullptr : strKey.c_str();
        const char* pszValue = nKind <= 2 ? nullptr : strValue.c_str();
        SCOPED_TRACE("step " + std::to_string(nStep));
        WritePrivateProfileString_Cache(pszSection, pszKey, pszValue, strHeld);
        WritePrivateProfileString(pszSection, pszKey, pszValue, strPlain);
        if (nStep % 50 != 0)
            continue;
        for (const char* pszAsked : apszSections)
            for (int k = 0; k < 12; ++k) {
                const std::string strAsked = (k % 2 != 0 ? "k" : "K") + std::to_string(k);
                char szPlain[256];
                GetPrivateProfileString(pszAsked, strAsked.c_str(), "#", szPlain, sizeof(szPlain), strPlain);
                ASSERT_EQ(strRead(strHeld, pszAsked, strAsked.c_str()), szPlain) << pszAsked << " " << strAsked;
            }
    }
    ASSERT_TRUE(bCloseProfile(strHeld));
    EXPECT_EQ(m_folder.strRead("held.ini"), m_folder.strRead("plain.ini"));
}

// A file made key by key while held, across the sizes where its index
// grows (its first slots, their first growth, the doublings after it) and
// its text outgrows any first guess: every key is found while held, and the
// file left holds every line in its place.
TEST_F(ProfileCacheTest, FilesMadeKeyByKeyWhileHeldHoldEveryKeyAtEverySize)
{
    struct SCase
    {
        const char* pszName;
        bool bStart; // the file holds lines of its own before
        int nSections;
        int nKeys; // per section
    };
    const SCase aCases[] = {
        {"seven keys", false, 1, 7},
        {"eight keys", false, 1, 8},
        {"nine keys", false, 1, 9},
        {"255 keys", false, 1, 255},
        {"256 keys", false, 1, 256},
        {"257 keys", false, 1, 257},
        {"twenty sections", false, 20, 40},
        {"after a file's own lines", true, 3, 300},
    };
    const std::string strOwnFirst = "[S0]\r\nk3=old\r\n", strOwnLast = "[Z]\r\nz=1\r\n";
    const auto strKey = [](int k) { return "Key" + std::to_string(k); };
    const auto strSection = [](int n) { return "S" + std::to_string(n); };
    const auto strValue = [](int k, int n) { return "v" + std::to_string(k * 31 + n); };
    for (const SCase& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const CString strHeld = m_folder.strPath("made.ini");
        DeleteFile(strHeld);
        if (c.bStart)
            m_folder.vWrite("made.ini", strOwnFirst + strOwnLast);
        ASSERT_TRUE(bOpenProfile(strHeld, 2, FALSE));
        // The sections take their keys in turns, as a design file's writers do.
        for (int k = 0; k < c.nKeys; ++k)
            for (int n = 0; n < c.nSections; ++n)
                WritePrivateProfileString_Cache(strSection(n).c_str(), strKey(k).c_str(), strValue(k, n).c_str(),
                                                strHeld);
        for (int n = 0; n < c.nSections; ++n)
            for (int k = 0; k < c.nKeys; ++k)
                ASSERT_EQ(strRead(strHeld, strSection(n).c_str(), ("kEY" + std::to_string(k)).c_str()), strValue(k, n))
                    << strSection(n) << " " << k;
        ASSERT_TRUE(bCloseProfile(strHeld));
        std::string strExpected;
        for (int n = 0; n < c.nSections; ++n) {
            strExpected += c.bStart && n == 0 ? strOwnFirst : "[" + strSection(n) + "]\r\n";
            for (int k = 0; k < c.nKeys; ++k)
                strExpected += strKey(k) + "=" + strValue(k, n) + "\r\n";
            if (c.bStart && n == 0)
                strExpected += strOwnLast;
        }
        EXPECT_EQ(m_folder.strRead("made.ini"), strExpected);
    }
}

// A run of keys written in one call into a held file leaves the bytes and
// the answers its single writes leave, for runs short and long: keys new,
// changed, unchanged, deleted and blank (no key, not written).
TEST_F(ProfileCacheTest, KeysWrittenInOneHeldCallAreTheSingleWritesAtEveryLength)
{
    const std::string strStart = "[S]\r\nk1=old\r\nk2=same\r\nk3=gone\r\n[T]\r\nt=1\r\n";
    for (const int nKeys : {1, 3, 64, 65, 200}) {
        SCOPED_TRACE(nKeys);
        const CString strRun = strIni(strStart, "run.ini"), strSingle = strIni(strStart, "single.ini");
        ASSERT_TRUE(bOpenProfile(strRun, 2, FALSE));
        ASSERT_TRUE(bOpenProfile(strSingle, 2, FALSE));
        std::vector<std::string> aKeys, aValues;
        for (int k = 0; k < nKeys; ++k) {
            const int nKind = k % 5;
            aKeys.push_back(nKind == 4 ? " " : "k" + std::to_string(k % 7 == 0 ? 1 + k % 3 : k));
            aValues.push_back(nKind == 1 ? "same" : "v" + std::to_string(k));
        }
        std::vector<std::pair<LPCTSTR, LPCTSTR>> aRun;
        for (int k = 0; k < nKeys; ++k)
            aRun.push_back({aKeys[size_t(k)].c_str(), k % 11 == 3 ? nullptr : aValues[size_t(k)].c_str()});
        std::vector<BOOL> abRun(size_t(nKeys), 2);
        ASSERT_TRUE(KvWriteHeldProfileKeys("S", aRun.data(), nKeys, strRun, abRun.data()));
        for (int k = 0; k < nKeys; ++k) {
            BOOL bSingle = 2;
            ASSERT_TRUE(KvWriteHeldProfileString("S", aRun[size_t(k)].first, aRun[size_t(k)].second, strSingle,
                                                 bSingle));
            EXPECT_EQ(abRun[size_t(k)], bSingle) << k;
        }
        ASSERT_TRUE(bCloseProfile(strRun));
        ASSERT_TRUE(bCloseProfile(strSingle));
        EXPECT_EQ(m_folder.strRead("run.ini"), m_folder.strRead("single.ini"));
    }
}

TEST_F(ProfileCacheTest, DefaultsAndIntegers)
{
    const CString strPath = strIni("[S]\r\nn=12abc\r\ne=\r\nneg=-7\r\n");
    ASSERT_TRUE(bOpenProfile(strPath, 1, FALSE));
    EXPECT_EQ(strRead(strPath, "S", "missing", "abc \t "), "abc");
    EXPECT_EQ(GetPrivateProfileInt_Cache("S", "n", 5, strPath), 12u);
    EXPECT_EQ(GetPrivateProfileInt_Cache("S", "e", 5, strPath), 0u);
    EXPECT_EQ(int(GetPrivateProfileInt_Cache("S", "neg", 5, strPath)), -7);
    EXPECT_EQ(GetPrivateProfileInt_Cache("S", "missing", 5, strPath), 5u);
    EXPECT_EQ(int(GetPrivateProfileInt_Cache("S", "missing", -1, strPath)), -1);
    EXPECT_EQ(int(GetPrivateProfileInt_Cache("S", "missing", INT_MIN, strPath)), INT_MIN);
    EXPECT_EQ(int(GetPrivateProfileInt_Cache("S", "missing", INT_MAX, strPath)), INT_MAX);
    char szSmall[4];
    EXPECT_EQ(GetPrivateProfileString_Cache("S", "n", "", szSmall, sizeof(szSmall), strPath), 3u);
    EXPECT_STREQ(szSmall, "12a");
}

// The held file and the file on disk answer texts alike; numbers, and a
// default's trailing tab, differ only where the cache's own number rule
// (a 16-character text through the standard conversion) says so.
TEST_F(ProfileCacheTest, HeldAndDiskReadsAgreeButForTheCachesNumberRule)
{
    const CString strPath = strIni("[S]\r\nsp=  a b  \r\ntab=\tx\t\r\nq=\"q\"\r\nneg=-7\r\nplus=+8\r\nlz=007\r\n"
                                   "hex=0x1F\r\nlong=000000000000000123\r\nmix=12abc\r\ne=\r\n");
    struct SText { const char* pszKey; const char* pszDefault; DWORD nSize; const char* pszHeld; const char* pszDisk; };
    const SText texts[] = {
        { "sp", "d", 64, "a b", "a b" },
        { "tab", "d", 64, "x", "x" },
        { "q", "d", 64, "q", "q" },
        { "long", "d", 4, "000", "000" },            // cut into the buffer with its terminating zero
        { "e", "d", 64, "", "" },
        { "missing", "d", 64, "d", "d" },
        { "missing", nullptr, 64, "", "" },
        { "missing", "abc  ", 64, "abc", "abc" },
        { "missing", "abcdef", 4, "abc", "abc" },
        { "missing", "abc\t", 64, "abc", "abc\t" },   // only the cache trims tabs as well
    };
    struct SInt { const char* pszKey; int nDefault; int nHeld; int nDisk; };
    const SInt ints[] = {
        { "neg", 5, -7, -7 },   { "plus", 5, 8, 8 },  { "lz", 5, 7, 7 },       { "mix", 5, 12, 12 },
        { "missing", 5, 5, 5 }, { "sp", 5, 0, 0 },
        { "e", 5, 0, 5 },        // empty: the cache converts the empty text, disk gives the default
        { "hex", 5, 0, 31 },     // the cache reads decimal only
        { "long", 5, 0, 123 },   // the cache's 16-character text ends before the digits
    };
    char sz[64];
    for (const SText& t : texts) {
        EXPECT_EQ(GetPrivateProfileString("S", t.pszKey, t.pszDefault, sz, t.nSize, strPath), strlen(t.pszDisk));
        EXPECT_STREQ(sz, t.pszDisk) << "disk " << t.pszKey;
    }
    for (const SInt& t : ints)
        EXPECT_EQ(int(GetPrivateProfileInt("S", t.pszKey, t.nDefault, strPath)), t.nDisk) << "disk " << t.pszKey;
    ASSERT_TRUE(bOpenProfile(strPath, 1, FALSE));
    for (const SText& t : texts) {
        EXPECT_EQ(GetPrivateProfileString_Cache("S", t.pszKey, t.pszDefault, sz, t.nSize, strPath), strlen(t.pszHeld));
        EXPECT_STREQ(sz, t.pszHeld) << "held " << t.pszKey;
    }
    for (const SInt& t : ints)
        EXPECT_EQ(int(GetPrivateProfileInt_Cache("S", t.pszKey, t.nDefault, strPath)), t.nHeld) << "held " << t.pszKey;
    EXPECT_TRUE(bCloseProfile(strPath));
}

// A held number is the held text of it read with the standard conversion,
// a missing key's text being the default's decimal text: over every key of
// a file that has all the shapes a design file gives, and a few it should
// not, both roads of the held numbers answer as the text does.
TEST_F(ProfileCacheTest, HeldNumbersAreTheirHeldTextsAsNumbers)
{
    const std::string strLong(300, '9');
    const CString strPath = strIni("[S]\r\nn=12\r\ne=\r\nneg=-7\r\nsp=  42  \r\ntab=\t8\t\r\nmix=12abc\r\n"
                                   "dup=1\r\nDUP=2\r\nq=\"3\"\r\nlong=" + strLong + "\r\nbig=4294967295\r\n"
                                   "over=99999999999\r\nnum15=123456789012345\r\nnum16=1234567890123456\r\n"
                                   "[s]\r\nn=5\r\nonly=6\r\n[Empty]\r\n[T]\r\n=9\r\nn = 77 \r\nx;=1\r\n",
                                   "numbers.ini");
    const char* const apszSections[] = { "S", "s", "Empty", "T", "Missing", "" };
    const char* const apszKeys[] = { "n", "N", "e", "neg", "sp", "tab", "mix", "dup", "Dup", "q", "long", "big", "over",
                                     "num15", "num16", "only", " n ", "x;", "", "missing" };
    const int anDefaults[] = { 0, 5, -1, INT_MIN, INT_MAX, 1234567890 };
    ASSERT_TRUE(bOpenProfile(strPath, 2, FALSE));
    for (const char* pszSection : apszSections)
        for (const char* pszKey : apszKeys)
            for (const int nDefault : anDefaults) {
                const std::string strDefault = std::to_string(nDefault);
                char sz[16];
                GetPrivateProfileString_Cache(pszSection, pszKey, strDefault.c_str(), sz, sizeof(sz), strPath);
                const UINT nFromText = UINT(atoi(sz));
                UINT nHeld = 0;
                ASSERT_TRUE(KvReadHeldProfileInt(pszSection, pszKey, nDefault, strPath, nHeld));
                EXPECT_EQ(nHeld, nFromText) << pszSection << "/" << pszKey << " default " << nDefault;
                EXPECT_EQ(GetPrivateProfileInt_Cache(pszSection, pszKey, nDefault, strPath), nFromText)
                    << pszSection << "/" << pszKey << " default " << nDefault;
            }
    EXPECT_EQ(int(GetPrivateProfileInt_Cache("T", " n ", 0, strPath)), 77);
    EXPECT_EQ(int(GetPrivateProfileInt_Cache("Empty", "n", -3, strPath)), -3);
    EXPECT_TRUE(bCloseProfile(strPath));
}

// Random texts of signs, digits, white space and other characters, shorter
// and longer than a number's text, held and read as numbers: each is what
// the standard conversion makes of its held text.
TEST_F(ProfileCacheTest, RandomHeldTextsReadAsNumbersAsTheirTextsConvert)
{
    const std::string strChars = "0123456789000999+- \t\v\fx.e\xA0";
    std::mt19937 random(67);
    std::string strText = "[S]\r\n";
    const int nKeys = 4000;
    for (int k = 0; k < nKeys; ++k) {
        std::string strValue(random() % 22, '0');
        for (char& c : strValue)
            c = strChars[random() % strChars.size()];
        strText += "k" + std::to_string(k) + "=" + strValue + "\r\n";
    }
    const CString strPath = strIni(strText, "random.ini");
    ASSERT_TRUE(bOpenProfile(strPath, 1, FALSE));
    for (int k = 0; k < nKeys; ++k) {
        const std::string strKey = "k" + std::to_string(k);
        char sz[16];
        GetPrivateProfileString_Cache("S", strKey.c_str(), "", sz, sizeof(sz), strPath);
        UINT nHeld = 0;
        ASSERT_TRUE(KvReadHeldProfileInt("S", strKey.c_str(), 3, strPath, nHeld));
        ASSERT_EQ(nHeld, UINT(atoi(sz))) << "[" << sz << "]";
        ASSERT_EQ(GetPrivateProfileInt_Cache("S", strKey.c_str(), 3, strPath), UINT(atoi(sz))) << "[" << sz << "]";
    }
    EXPECT_TRUE(bCloseProfile(strPath));
}

TEST_F(ProfileCacheTest, UnchangedProfilesAreNotRewritten)
{
    // A rewrite would turn the bare line feeds into CR LF.
    const std::string strText = "[S]\nk=Value\n";
    const CString strPath = strIni(strText);
    ASSERT_TRUE(bOpenProfile(strPath, 2, FALSE));
    EXPECT_TRUE(WritePrivateProfileString_Cache("S", "k", "Value", strPath));
    ASSERT_TRUE(bCloseProfile(strPath));
    EXPECT_EQ(m_folder.strRead("t.ini"), strText);

    ASSERT_TRUE(bOpenProfile(strPath, 2, FALSE));
    EXPECT_TRUE(WritePrivateProfileString_Cache("S", "k", "VALUE", strPath));
    ASSERT_TRUE(bCloseProfile(strPath));
    EXPECT_EQ(m_folder.strRead("t.ini"), "[S]\r\nk=VALUE\r\n");
}

TEST_F(ProfileCacheTest, ContentWrittenAgainAsItWasKeepsTheFileInPlace)
{
    // Design files are written by deleting their sections and writing them
    // anew: the same text must not cost a replace, and any other must get one.
    struct SCase
    {
        const char* pszWhat;
        const char* pszValue; // k's value written after the section is deleted
        const char* pszExpected;
    } const cases[] = {
        { "the same text again", "1", nullptr },
        { "another value", "2", "[T]\r\nx=3\r\n[S]\r\nk=2\r\n" },
        { "a value that only adds a blank", "1 ", "[T]\r\nx=3\r\n[S]\r\nk=\"1 \"\r\n" },
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        const std::string strText = "[T]\r\nx=3\r\n[S]\r\nk=1\r\n";
        const CString strPath = strIni(strText);
        struct stat before {};
        ASSERT_EQ(stat(m_folder.strHostPath("t.ini").c_str(), &before), 0);
        ASSERT_TRUE(bOpenProfile(strPath, 2, FALSE));
        EXPECT_TRUE(WritePrivateProfileString_Cache("S", nullptr, nullptr, strPath));
        EXPECT_TRUE(WritePrivateProfileString_Cache("S", "k", c.pszValue, strPath));
        ASSERT_TRUE(bCloseProfile(strPath));
        struct stat after {};
        ASSERT_EQ(stat(m_folder.strHostPath("t.ini").c_str(), &after), 0);
        if (c.pszExpected == nullptr)
        {
            EXPECT_EQ(m_folder.strRead("t.ini"), strText);
            EXPECT_EQ(after.st_ino, before.st_ino);
        }
        else
        {
            EXPECT_EQ(m_folder.strRead("t.ini"), c.pszExpected);
            EXPECT_NE(after.st_ino, before.st_ino);
        }
    }
}

TEST_F(ProfileCacheTest, OnlyAWriteThatChangesTheHeldFileCountsAsTheProgramsChangeOfIt)
{
    // The bursts of looks and reads keep what they took of a file until the
    // program changes it; a read-back writes what the file already says.
    struct SCase
    {
        const char* pszWhat;
        const char* pszSection;
        const char* pszKey;
        const char* pszValue;
        bool bChanges;
    } const cases[] = {
        { "the value the key has", "S", "k", "Value", false },
        { "the value the key has, the key in other letters", "s", "K", "Value", false },
        { "the value in other letters", "S", "k", "VALUE", true },
        { "a new key", "S", "n", "1", true },
        { "a key deleted", "S", "k", nullptr, true },
        { "a missing key deleted", "S", "missing", nullptr, false },
        { "a missing section deleted", "Missing", nullptr, nullptr, false },
        { "a section deleted", "S", nullptr, nullptr, true },
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        const CString strPath = strIni("[S]\r\nk=Value\r\n", "held.ini");
        ASSERT_TRUE(bOpenProfile(strPath, 2, FALSE));
        const ULONGLONG ullBefore = KvOwnFileChanges();
        WritePrivateProfileString_Cache(c.pszSection, c.pszKey, c.pszValue, strPath);
        ULONGLONG ullNow = 0;
        std::string strNames;
        ASSERT_TRUE(KvOwnChangedNamesSince(ullBefore, ullNow, strNames));
        if (c.bChanges)
            EXPECT_EQ(strNames, std::string("held.ini") + '\0');
        else
            EXPECT_EQ(ullNow, ullBefore);
        ASSERT_TRUE(bCloseProfile(strPath));
    }
}

TEST_F(ProfileCacheTest, FailedWritesChangeNothing)
{
    const CString strPath = strIni("[S]\r\nk=1\r\n");
    ASSERT_TRUE(bOpenProfile(strPath, 2, FALSE));
    EXPECT_FALSE(WritePrivateProfileString_Cache("S", "missing", nullptr, strPath));
    EXPECT_FALSE(WritePrivateProfileString_Cache("Missing", nullptr, nullptr, strPath));
    EXPECT_FALSE(WritePrivateProfileString_Cache("S", "  ", "x", strPath));
    EXPECT_FALSE(WritePrivateProfileString_Cache(nullptr, "k", "x", strPath));
    ASSERT_TRUE(bCloseProfile(strPath));
    EXPECT_EQ(m_folder.strRead("t.ini"), "[S]\r\nk=1\r\n");
}

TEST_F(ProfileCacheTest, NewLineTextRunsOutAfterItsBlocks)
{
    const CString strPath = strIni("[S]\r\n");
    ASSERT_TRUE(bOpenProfile(strPath, 2, FALSE));
    int nWritten = 0;
    const std::string strValue(100, 'v');
    while (nWritten < 2000) {
        const std::string strKey = "k" + std::to_string(nWritten);
        if (!WritePrivateProfileString_Cache("S", strKey.c_str(), strValue.c_str(), strPath))
            break;
        ++nWritten;
    }
    // Ten blocks of 8192 bytes hold about 81920 / 106 of these lines.
    EXPECT_GE(nWritten, 760);
    EXPECT_LE(nWritten, 790);
    ASSERT_TRUE(bCloseProfile(strPath));
    const std::string strFile = m_folder.strRead("t.ini");
    EXPECT_NE(strFile.find("k0=" + strValue + "\r\n"), std::string::npos);
    EXPECT_NE(strFile.find("k" + std::to_string(nWritten - 1) + "="), std::string::npos);
}

TEST_F(ProfileCacheTest, OpenRules)
{
    const CString strPath = strIni("[S]\r\nk=1\r\n");
    ASSERT_TRUE(bOpenProfile(strPath, 1, FALSE));
    EXPECT_FALSE(bOpenProfile(strPath, 2, FALSE)) << "already open";
    EXPECT_EQ(iGetProfileOpenMode(strPath), 1);
    CString strUpper = strPath;
    strUpper.MakeUpper();
    EXPECT_TRUE(bIsProfileOpen(strUpper)) << "paths compare without case";
    EXPECT_FALSE(bOpenProfile(m_folder.strPath("x.ini"), 5, FALSE));
    EXPECT_TRUE(m_messages.bSaw(std::string("Unknown mode while trying to open file\n")
                                + (LPCTSTR)m_folder.strPath("x.ini")));

    // 200 files at most; missing files open as empty profiles in mode 1.
    for (int i = 1; i < CProfileHandler::nMaxProfiles; ++i)
        ASSERT_TRUE(bOpenProfile(m_folder.strPath(("m" + std::to_string(i) + ".ini").c_str()), 1, FALSE)) << i;
    EXPECT_EQ(iGetNoOpenProfiles(), 200);
    EXPECT_FALSE(bOpenProfile(m_folder.strPath("one-too-many.ini"), 1, FALSE));
    EXPECT_EQ(strRead(m_folder.strPath("m7.ini"), "S", "k", "dflt"), "dflt");
    EXPECT_FALSE(m_folder.bExists("m7.ini"));
    vCloseAllProfiles();
    EXPECT_EQ(iGetNoOpenProfiles(), 0);
    EXPECT_EQ(iGetProfileOpenMode(strPath), -1);
    EXPECT_FALSE(bCloseProfile(strPath));
}

TEST_F(ProfileCacheTest, ModeTwoCreatesAndRemovesAnUnusedFile)
{
    const CString strPath = m_folder.strPath("new.ini");
    ASSERT_TRUE(bOpenProfile(strPath, 2, FALSE));
    EXPECT_TRUE(m_folder.bExists("new.ini"));
    ASSERT_TRUE(bCloseProfile(strPath));
    EXPECT_FALSE(m_folder.bExists("new.ini")) << "created, left empty and unchanged";

    ASSERT_TRUE(bOpenProfile(strPath, 2, FALSE));
    EXPECT_TRUE(WritePrivateProfileString_Cache("S", "k", "v", strPath));
    ASSERT_TRUE(bCloseProfile(strPath));
    EXPECT_EQ(m_folder.strRead("new.ini"), "[S]\r\nk=v\r\n");

    // Another program saves the file while the empty one is held, in place
    // or by renaming its own over it: what it saved stays.
    for (const bool bRenamed : {false, true}) {
        SCOPED_TRACE(bRenamed ? "renamed over" : "written in place");
        std::remove(m_folder.strHostPath("new.ini").c_str());
        ASSERT_TRUE(bOpenProfile(strPath, 2, FALSE));
        ASSERT_TRUE(m_folder.bExists("new.ini"));
        if (bRenamed) {
            m_folder.vWrite("other.tmp", "[Design]\r\nx=1\r\n");
            ASSERT_EQ(std::rename(m_folder.strHostPath("other.tmp").c_str(), m_folder.strHostPath("new.ini").c_str()), 0);
        } else {
            m_folder.vWrite("new.ini", "[Design]\r\nx=1\r\n");
        }
        ASSERT_TRUE(bCloseProfile(strPath));
        ASSERT_TRUE(m_folder.bExists("new.ini"));
        EXPECT_EQ(m_folder.strRead("new.ini"), "[Design]\r\nx=1\r\n");
    }
}

// An open that makes its file asks the disk about it no more than making
// the file alone does; a file there, asked for in another case, is held and
// written back under its own name, and nothing is made beside it.
TEST_F(ProfileCacheTest, AnOpenMakesItsFileWithTheLooksOfTheMakingAndKeepsTheNameOfAFileThere)
{
    int nMaking = 0;
    {
        kvhostlooks::CHostLookCount looks("alone.ini");
        HANDLE h = CreateFile(m_folder.strPath("alone.ini"), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        nMaking = looks.nLooks();
        CloseHandle(h);
    }
    const CString strMade = m_folder.strPath("made.ini");
    {
        kvhostlooks::CHostLookCount looks("made.ini");
        ASSERT_TRUE(bOpenProfile(strMade, 2, FALSE));
        EXPECT_EQ(looks.nLooks(), nMaking);
    }
    EXPECT_TRUE(WritePrivateProfileString_Cache("S", "k", "v", strMade));
    ASSERT_TRUE(bCloseProfile(strMade));
    EXPECT_EQ(m_folder.strRead("made.ini"), "[S]\r\nk=v\r\n");

    m_folder.vWrite("There.ini", "[S]\r\nk=old\r\n");
    const CString strOtherCase = m_folder.strPath("THERE.INI");
    ASSERT_TRUE(bOpenProfile(strOtherCase, 2, FALSE));
    EXPECT_TRUE(WritePrivateProfileString_Cache("S", "k", "new", strOtherCase));
    ASSERT_TRUE(bCloseProfile(strOtherCase));
    EXPECT_EQ(m_folder.strRead("There.ini"), "[S]\r\nk=new\r\n");
    EXPECT_FALSE(m_folder.bExists("THERE.INI"));

    // Another program that makes a file under the name as asked while ours
    // is held made a file of its own: the held text goes to the file the
    // open found, and theirs stays as they wrote it.
    m_folder.vWrite("Held.ini", "[S]\r\nk=old\r\n");
    const CString strAsked = m_folder.strPath("HELD.INI");
    ASSERT_TRUE(bOpenProfile(strAsked, 2, FALSE));
    EXPECT_TRUE(WritePrivateProfileString_Cache("S", "k", "new", strAsked));
    m_folder.vWrite("HELD.INI", "[S]\r\nk=theirs\r\n");
    ASSERT_TRUE(bCloseProfile(strAsked));
    EXPECT_EQ(m_folder.strRead("Held.ini"), "[S]\r\nk=new\r\n");
    EXPECT_EQ(m_folder.strRead("HELD.INI"), "[S]\r\nk=theirs\r\n");
    EXPECT_TRUE(m_messages.texts().empty());
}

// A file the open made gets its first content straight into it; the bytes
// are those a file already there gets through its replacement.
TEST_F(ProfileCacheTest, AFileMadeByTheOpenGetsTheBytesAReplacedFileGets)
{
    const std::string strA(3000, 'a'), strB(3000, 'b'), strC(3000, 'c');
    struct SCase
    {
        const char* pszWhat;
        std::vector<SIniWrite> writes;
    } const cases[] = {
        { "one key", { { "S", "k", "v" } } },
        { "sections in turn, quoted and empty values, a key rewritten",
          { { "General", "Depth", "1,45" }, { "Code", "CODE", " padded " }, { "General", "Type_No", "8" },
            { "Text", "Row1", "a;b" }, { "Code", "Empty", "" }, { "General", "Depth", "2,90" } } },
        { "a key and a section deleted again",
          { { "A", "x", "1" }, { "B", "y", "2" }, { "A", "x", nullptr }, { "B", nullptr, nullptr },
            { "C", "z", "say \"hi\"" } } },
        { "more text than a disk block",
          { { "Long", "a", strA.c_str() }, { "Long", "b", strB.c_str() }, { "Long", "c", strC.c_str() } } },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        const CString strThere = strIni("", "there.ini");
        ASSERT_TRUE(bOpenProfile(strThere, 2, FALSE));
        for (const SIniWrite& w : c.writes)
            WritePrivateProfileString_Cache(w.pszSection, w.pszKey, w.pszValue, strThere);
        ASSERT_TRUE(bCloseProfile(strThere));

        const CString strNew = m_folder.strPath("made.ini");
        std::remove(m_folder.strHostPath("made.ini").c_str());
        ASSERT_TRUE(bOpenProfile(strNew, 2, FALSE));
        struct stat made {};
        ASSERT_EQ(stat(m_folder.strHostPath("made.ini").c_str(), &made), 0);
        for (const SIniWrite& w : c.writes)
            WritePrivateProfileString_Cache(w.pszSection, w.pszKey, w.pszValue, strNew);
        ASSERT_TRUE(bCloseProfile(strNew));
        EXPECT_EQ(m_folder.strRead("made.ini"), m_folder.strRead("there.ini"));
        struct stat after {};
        ASSERT_EQ(stat(m_folder.strHostPath("made.ini").c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, made.st_ino) << "written into the file the open made";
    }
    EXPECT_TRUE(m_messages.texts().empty());
}

// A full disk halfway through the first content of a file the open made
// leaves the file as the open made it, empty, and says so; nothing else is
// left beside it.
TEST_F(ProfileCacheTest, AFileMadeByTheOpenStaysEmptyWhenItsFirstContentCannotBeWritten)
{
    const CString strNew = m_folder.strPath("made.ini");
    const std::string strLong(3000, 'x');
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        bool bOk = bOpenProfile(strNew, 2, FALSE) != FALSE;
        for (int i = 0; bOk && i < 4; ++i)
            bOk = WritePrivateProfileString_Cache("S", ("k" + std::to_string(i)).c_str(), strLong.c_str(), strNew);
        // The file-size limit stands in for the full disk: the first 4096
        // bytes are written, the rest fails.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit {4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        bOk = bOk && bCloseProfile(strNew);
        _exit(bOk && m_messages.bSaw(std::string("Profile error. Possible data loss in the file\n") + (LPCTSTR)strNew)
                  ? 0
                  : 1);
    }
    int nStatus = 0;
    waitpid(pid, &nStatus, 0);
    ASSERT_TRUE(WIFEXITED(nStatus));
    EXPECT_EQ(WEXITSTATUS(nStatus), 0) << "the failed write is told";
    EXPECT_TRUE(m_folder.bExists("made.ini"));
    EXPECT_EQ(m_folder.strRead("made.ini"), "");
    std::vector<std::string> aLeft;
    for (const auto& e : std::filesystem::directory_iterator(m_folder.strHostPath("")))
        aLeft.push_back(e.path().filename().string());
    EXPECT_EQ(aLeft, std::vector<std::string> {"made.ini"});
}

// What each open mode does to the file on disk while the profile is open,
// and what it leaves behind.
TEST_F(ProfileCacheTest, EachOpenModeHoldsAndLeavesTheFileAsItsTableSays)
{
    struct SCase
    {
        const char* pszName;
        int nMode;
        bool bExisting;
        const char* pszReads;     // the value of S/k while open
        bool bOthersMayRead;      // while open
        bool bOthersMayWrite;     // while open
        const char* pszAfter;     // the file after close, null when gone
    } cases[] = {
        { "read: others may only read", 1, true, "1", true, false, "[S]\r\nk=1\r\n" },
        { "read and write: nobody else", 2, true, "1", false, false, "[S]\r\nk=1\r\n" },
        { "create: an existing file is emptied, and goes when left empty", 3, true, "#", false, false, nullptr },
        { "create: a missing file is made, and goes when left empty", 3, false, "#", false, false, nullptr },
        { "snapshot: read, then let go at once", 4, true, "1", true, true, "[S]\r\nk=1\r\n" },
        { "snapshot of a missing file: empty, and nothing made", 4, false, "#", true, true, nullptr },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        const CString strPath = m_folder.strPath("m.ini");
        DeleteFile(strPath);
        if (c.bExisting)
            m_folder.vWrite("m.ini", "[S]\r\nk=1\r\n");
        ASSERT_TRUE(bOpenProfile(strPath, c.nMode, FALSE));
        EXPECT_EQ(iGetProfileOpenMode(strPath), c.nMode);
        EXPECT_EQ(strRead(strPath, "S", "k"), c.pszReads);
        if (c.bExisting || c.nMode == 3) {
            for (const bool bWrite : { false, true }) {
                HANDLE h = CreateFile(strPath, bWrite ? GENERIC_WRITE : GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
                EXPECT_EQ(h != INVALID_HANDLE_VALUE, bWrite ? c.bOthersMayWrite : c.bOthersMayRead)
                    << (bWrite ? "another writer" : "another reader");
                if (h != INVALID_HANDLE_VALUE)
                    CloseHandle(h);
            }
        }
        ASSERT_TRUE(bCloseProfile(strPath));
        EXPECT_EQ(m_folder.bExists("m.ini"), c.pszAfter != nullptr);
        if (c.pszAfter)
            EXPECT_EQ(m_folder.strRead("m.ini"), c.pszAfter);
    }
}

// A path whose folder is missing opens in no mode, not even as an empty
// profile to read, and tells nothing: the caller's reads and writes then go
// to the file itself.
TEST_F(ProfileCacheTest, AFileInAMissingFolderOpensInNoModeAndIsNotTold)
{
    const CString strPath = m_folder.strPath("missing\\m.ini");
    for (const int nMode : { 1, 2, 3, 4 }) {
        m_messages.vClear();
        EXPECT_FALSE(bOpenProfile(strPath, nMode, FALSE)) << "mode " << nMode;
        EXPECT_FALSE(bIsProfileOpen(strPath)) << "mode " << nMode;
        EXPECT_TRUE(m_messages.texts().empty()) << "mode " << nMode;
    }
    EXPECT_FALSE(m_folder.bExists("missing"));
}

namespace {
DWORD dwWaitStatus(const char* pszProgram)
{
    HKEY hKey = nullptr;
    DWORD dwValue = 99, dwSize = sizeof(dwValue);
    if (RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Qel\\WaitStatus\\", 0, KEY_READ, &hKey) == 0) {
        RegQueryValueEx(hKey, pszProgram, nullptr, nullptr, reinterpret_cast<BYTE*>(&dwValue), &dwSize);
        RegCloseKey(hKey);
    }
    return dwValue;
}
} // namespace

// An open that finds the file held keeps trying; from its tenth retry on it
// tells the other program that it waits, and once the file is free it opens
// and says it waits no more.
TEST_F(ProfileCacheTest, AnOpenWaitsForAHeldFileAndSaysSoMeanwhile)
{
    const CString strPath = strIni("[S]\r\nk=1\r\n");
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Qel\\WaitStatus\\", 0, nullptr, 0, KEY_WRITE, nullptr,
                             &hKey, nullptr),
              0);
    const DWORD dwIdle = 0;
    RegSetValueEx(hKey, "ZOL", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwIdle), sizeof(dwIdle));
    RegCloseKey(hKey);
    HANDLE hHeld = CreateFile(strPath, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hHeld, INVALID_HANDLE_VALUE);
    std::atomic<bool> bSawWaiting{false};
    std::thread holder([&] {
        const auto nStart = nNowMs();
        while (!bSawWaiting && nNowMs() - nStart < 20000) {
            bSawWaiting = dwWaitStatus("KAP") == 1;
            Sleep(20);
        }
        CloseHandle(hHeld);
    });
    EXPECT_TRUE(bOpenProfile(strPath, 1, FALSE));
    holder.join();
    EXPECT_TRUE(bSawWaiting) << "the wait status said so while the open waited";
    EXPECT_EQ(dwWaitStatus("KAP"), 0u) << "and is idle again once the file opened";
    EXPECT_EQ(strRead(strPath, "S", "k"), "1");
    EXPECT_TRUE(m_messages.texts().empty());
}

// A caller that asks for it gets the sharing violation at once instead of
// the 25 seconds of retries, and nothing stays open.
TEST_F(ProfileCacheTest, AHeldFileRaisesTheFileExceptionWhenTheCallerAsks)
{
    const CString strPath = strIni("[S]\r\nk=1\r\n");
    HANDLE hHeld = CreateFile(strPath, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hHeld, INVALID_HANDLE_VALUE);
    for (const int nMode : { 1, 2 }) {
        int nCause = -1;
        try {
            bOpenProfile(strPath, nMode, TRUE);
        } catch (CFileException* pException) {
            nCause = pException->m_cause;
            pException->Delete();
        }
        EXPECT_EQ(nCause, int(CFileException::sharingViolation)) << "mode " << nMode;
        EXPECT_FALSE(bIsProfileOpen(strPath)) << "mode " << nMode;
    }
    CloseHandle(hHeld);
    EXPECT_TRUE(bOpenProfile(strPath, 2, TRUE)) << "free again, it opens";
    EXPECT_TRUE(bCloseProfile(strPath));
}

// Option 0 reports every change, but never one to the general file, whose
// name is told by its last eleven characters in any case.
TEST_F(ProfileCacheTest, ChangesAreReportedInEveryFileButTheGeneralFile)
{
    ASSERT_TRUE(bSetProfileFlag(0, 1));
    const struct
    {
        const char* pszName;
        bool bReported;
    } cases[] = { { "design.zqi", true }, { "general.ini", true }, { "general.zqi", false },
                  { "GENERAL.ZQI", false }, { "old_general.zqi", false } };
    for (const auto& c : cases) {
        const CString strPath = strIni("[S]\r\nk=1\r\n", c.pszName);
        m_messages.vClear();
        ASSERT_TRUE(bOpenProfile(strPath, 2, FALSE));
        EXPECT_TRUE(WritePrivateProfileString_Cache("S", "k", "2", strPath));
        EXPECT_TRUE(WritePrivateProfileString_Cache("S", "new", "3", strPath));
        EXPECT_EQ(m_messages.bSaw(std::string("Entry [S - k] changed in file\n") + (LPCTSTR)strPath
                                  + ".\n\nPreviously:\t1\nNew entry:\t2"),
                  c.bReported)
            << c.pszName;
        EXPECT_EQ(m_messages.bSaw(std::string("Entry [S - new] did not exist in file\n") + (LPCTSTR)strPath + "."),
                  c.bReported)
            << c.pszName;
        ASSERT_TRUE(bCloseProfile(strPath));
        EXPECT_EQ(m_folder.strRead(c.pszName), "[S]\r\nk=2\r\nnew=3\r\n") << "the change is made all the same";
    }
}

// Names and values beyond the tables' 16-bit reach are told, are no sections
// or entries (a value too long leaves its entry empty), and their lines are
// written back as they were.
TEST_F(ProfileCacheTest, NamesAndValuesTooLongForTheTablesAreToldAndKept)
{
    const std::string strLong(32768, 'n');
    const std::string strSectionLine = "[" + strLong + "]";
    const std::string strKeyLine = strLong + "=1";
    const std::string strValueLine = "v=" + strLong;
    const std::string strText = "[A]\r\na=1\r\n" + strSectionLine + "\r\nb=2\r\n" + strKeyLine + "\r\n" + strValueLine
        + "\r\n";
    const CString strPath = strIni(strText);
    const std::string strFile = (LPCTSTR)strPath;
    ASSERT_TRUE(bOpenProfile(strPath, 2, FALSE));
    EXPECT_TRUE(m_messages.bSaw(strFile + ":\nProfileEx: Too long section name\n" + strSectionLine));
    EXPECT_TRUE(m_messages.bSaw(strFile + ":\nProfileEx: Too long entry name\n" + strKeyLine));
    EXPECT_TRUE(m_messages.bSaw(strFile + ":\nProfileEx: Too long key value\n" + strValueLine));
    EXPECT_EQ(strRead(strPath, "A", "b"), "2") << "below a header that is no section";
    EXPECT_EQ(strRead(strPath, strLong.c_str(), "b"), "#");
    EXPECT_EQ(strRead(strPath, "A", "v"), "") << "the entry keeps an empty value";
    EXPECT_TRUE(WritePrivateProfileString_Cache("A", "a", "changed", strPath));
    ASSERT_TRUE(bCloseProfile(strPath));
    EXPECT_EQ(m_folder.strRead("t.ini"), "[A]\r\na=changed\r\n" + strText.substr(10));
}

TEST_F(ProfileCacheTest, FileOfTooManyLinesIsRefusedAndKept)
{
    std::string strText = "[S]\r\n";
    for (int i = 0; i < 32800; ++i)
        strText += "k" + std::to_string(i) + "=1\r\n";
    const CString strPath = strIni(strText);
    EXPECT_FALSE(bOpenProfile(strPath, 2, FALSE));
    EXPECT_FALSE(bIsProfileOpen(strPath));
    EXPECT_EQ(m_folder.strRead("t.ini"), strText);
    EXPECT_FALSE(m_messages.texts().empty());
}

// The tables' limit counts a line's text and its line feed, the carriage
// return before that line feed not among them, in pieces of 4095.
TEST_F(ProfileCacheTest, LinesAtTheLimitAreCountedWithoutTheirCarriageReturns)
{
    struct SCase { const char* pszName; int nLongLine; const char* pszEnd; bool bOpens; };
    const SCase cases[] = {
        { "a long line with CR LF is one piece", 4094, "\r\n", true },
        { "a long line with a bare LF is one piece", 4094, "\n", true },
        { "a line one longer is two pieces", 4095, "\r\n", false },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The header, the short lines and the long one: the most pieces the
        // tables take.
        std::string strText = "[S]\r\n";
        for (int i = 0; i < CProfileEx::nMaxIndex - 3; ++i)
            strText += "k" + std::to_string(i) + "=1\r\n";
        strText += "long=" + std::string(size_t(c.nLongLine - 5), 'x') + c.pszEnd;
        const CString strPath = strIni(strText);
        EXPECT_EQ(bool(bOpenProfile(strPath, 1, FALSE)), c.bOpens);
        if (c.bOpens) {
            EXPECT_EQ(strRead(strPath, "S", "k0"), "1");
            EXPECT_TRUE(bCloseProfile(strPath));
        }
    }
}

// A held file takes new lines up to the tables' limit, which depends on
// the lines it was read with, as its tables grow from there in steps of a
// hundred; a write past the limit changes nothing.
TEST_F(ProfileCacheTest, WritesFillTheTablesToTheLimitTheirStepsReach)
{
    struct SCase { int nKeysRead; int nWritable; };
    const SCase cases[] = { {32000, 700}, {32650, 100}, {32690, 0} };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.nKeysRead);
        std::string strText = "[S]\r\n";
        for (int i = 0; i < c.nKeysRead; ++i)
            strText += "k" + std::to_string(i) + "=1\r\n";
        const CString strPath = strIni(strText);
        ASSERT_TRUE(bOpenProfile(strPath, 2, FALSE));
        int nWritten = 0;
        for (int i = 0; i < 1000; ++i) {
            const std::string strKey = "n" + std::to_string(i);
            if (!WritePrivateProfileString_Cache("S", strKey.c_str(), "1", strPath))
                break;
            strText += strKey + "=1\r\n";
            ++nWritten;
        }
        EXPECT_FALSE(WritePrivateProfileString_Cache("T", "k", "1", strPath));
        ASSERT_TRUE(bCloseProfile(strPath));
        EXPECT_EQ(nWritten, c.nWritable);
        EXPECT_EQ(m_folder.strRead("t.ini"), strText);
    }
}

// A damaged file is opened again by each read that needs it, and the
// program's writes keep it damaged: the user is told once for each file,
// and again only when it breaks again after loading soundly.
TEST_F(ProfileCacheTest, ADamagedFileIsToldOnceUntilItLoadsAgain)
{
    const CString strFirst = strIni(std::string("[S]\r\nk=1\r\n\0x=2\r\n", 13), "first.ini");
    const CString strSecond = strIni(std::string("[S]\r\n\0\r\n", 8), "second.ini");
    const std::string strToldFirst = std::string("Invalid data read from file ") + (LPCTSTR)strFirst;
    const std::string strToldSecond = std::string("Invalid data read from file ") + (LPCTSTR)strSecond;
    auto nTold = [&](const std::string& strText) {
        int n = 0;
        for (const std::string& s : m_messages.texts())
            n += s == strText ? 1 : 0;
        return n;
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(bOpenProfile(strFirst, 1, FALSE));
        EXPECT_FALSE(bOpenProfile(strSecond, 2, FALSE));
    }
    // Written again, still damaged.
    strIni(std::string("[S]\r\nk=12\r\n\0x=2\r\n", 14), "first.ini");
    EXPECT_FALSE(bOpenProfile(strFirst, 1, FALSE));
    EXPECT_EQ(nTold(strToldFirst), 1);
    EXPECT_EQ(nTold(strToldSecond), 1);
    EXPECT_EQ(m_messages.texts().size(), 2u);

    // Mended, it opens; damaged once more, it is told once more.
    strIni("[S]\r\nk=1\r\n", "first.ini");
    ASSERT_TRUE(bOpenProfile(strFirst, 1, FALSE));
    EXPECT_EQ(strRead(strFirst, "S", "k"), "1");
    ASSERT_TRUE(bCloseProfile(strFirst));
    strIni(std::string("[S]\r\n\0", 6), "first.ini");
    EXPECT_FALSE(bOpenProfile(strFirst, 1, FALSE));
    EXPECT_FALSE(bOpenProfile(strFirst, 1, FALSE));
    EXPECT_EQ(nTold(strToldFirst), 2);
}

TEST_F(ProfileCacheTest, MessagesAndOptions)
{
    const CString strPath = strIni("[S]\r\nk=1\r\n");
    const CString strOther = strIni("[S]\r\nk=disk\r\n", "other.ini");
    // Not open in the cache: served from the file itself, with a message.
    EXPECT_EQ(strRead(strOther, "S", "k"), "disk");
    EXPECT_TRUE(m_messages.bSaw(std::string("ProfileHandler error: The file\n") + (LPCTSTR)strOther
                                + "\nis not open. Using GetPrivateProfileString instead."));

    ASSERT_TRUE(bOpenProfile(strPath, 1, FALSE));
    EXPECT_FALSE(WritePrivateProfileString_Cache("S", "k", "2", strPath));
    EXPECT_TRUE(m_messages.bSaw(std::string("Trying to write to a file not opened for writing.\nSection = S\n"
                                            "Entry   = k\nFile    = ")
                                + (LPCTSTR)strPath));
    ASSERT_TRUE(bCloseProfile(strPath));

    EXPECT_FALSE(bSetProfileFlag(10, 1));
    EXPECT_FALSE(bSetProfileFlag(-1, 1));
    ASSERT_TRUE(bSetProfileFlag(0, 1));
    ASSERT_TRUE(bOpenProfile(strPath, 2, FALSE));
    EXPECT_TRUE(WritePrivateProfileString_Cache("S", "k", "2", strPath));
    EXPECT_TRUE(WritePrivateProfileString_Cache("S", "new", "3", strPath));
    EXPECT_TRUE(m_messages.bSaw(std::string("Entry [S - k] changed in file\n") + (LPCTSTR)strPath
                                + ".\n\nPreviously:\t1\nNew entry:\t2"));
    EXPECT_TRUE(m_messages.bSaw(std::string("Entry [S - new] did not exist in file\n") + (LPCTSTR)strPath + "."));

    ASSERT_TRUE(bSetProfileFlag(1, 1));
    m_messages.vClear();
    EXPECT_EQ(iGetNoOpenProfiles(), 1);
    EXPECT_TRUE(m_messages.bSaw((LPCTSTR)strPath)) << "option 1 names every open file";

    // Option 2 silences all of it, but not the empty-section warning.
    ASSERT_TRUE(bSetProfileFlag(2, 1));
    m_messages.vClear();
    EXPECT_TRUE(WritePrivateProfileString_Cache("S", "k", "4", strPath));
    EXPECT_EQ(strRead(strOther, "S", "k"), "disk");
    EXPECT_TRUE(m_messages.texts().empty());
    EXPECT_TRUE(WritePrivateProfileString_Cache("", "k", "5", strPath));
    EXPECT_TRUE(m_messages.bSaw("KAPDXF.DLL: Zero length section name written."));
    ASSERT_TRUE(bCloseProfile(strPath));
    EXPECT_EQ(m_folder.strRead("t.ini"), "[S]\r\nk=4\r\nnew=3\r\n[]\r\nk=5\r\n");
}

TEST_F(ProfileCacheTest, ListingsReadTheWrittenBackFile)
{
    const CString strPath = strIni("[S]\r\na=1\r\n");
    ASSERT_TRUE(bOpenProfile(strPath, 2, FALSE));
    ASSERT_TRUE(WritePrivateProfileString_Cache("S", "b", "2", strPath));
    char sz[64];
    const DWORD n = GetPrivateProfileString_Cache("S", nullptr, "", sz, sizeof(sz), strPath);
    EXPECT_EQ(std::string(sz, n), std::string("a\0b\0", 4));
    EXPECT_EQ(iGetProfileOpenMode(strPath), 2) << "open again after the listing";
    EXPECT_EQ(m_folder.strRead("t.ini"), "[S]\r\na=1\r\nb=2\r\n");
}

// Every listing of a profile open to write that holds no change of its own
// is the file's own, byte for byte and at every buffer size, as the plain
// read of the same file gives it; the profile stays the one that was opened
// (the listing is made from what it read, not by closing it and reading the
// file twice more) and the file is left as it was. A file another program
// put in the profile's place is listed as the disk has it.
TEST_F(ProfileCacheTest, ListingsOfAnUnchangedProfileAreTheFilesOwn)
{
    std::string strMany;
    for (int i = 0; i < 300; ++i)
        strMany += "[Sec" + std::to_string(i % 250) + "]\r\nk" + std::to_string(i) + "=v\r\n";
    const std::string texts[] = {
        "[S]\r\na=1\r\nb=2\r\n[T]\r\nc=3\r\n",
        "[S]\r\nk=1\r\n[s]\r\nK=2\r\nm=3\r\n[S]\r\nz=9\r\nk=4\r\n",
        "top=1\r\n; note\r\n[S]\r\n   ; indented\r\nno equals here\r\n  k  = v \r\n  [bad name]\r\n[]\r\ne=1\r\n"
        "[unclosed\r\nu=2\r\n[two words]\r\nw=3\r\n",
        "[ S ]\r\n=novalue\r\n a =1\r\n\"q\"=2\r\n;c=3\r\n",
        "[S]\nk=1\nl=2\n[T]\n[S]\nk=5",
        "",
        strMany,
    };
    const char* const sections[] = { nullptr, "S", "s", " S ", "T", "", "Missing", "two words", "Sec7", "Sec249" };
    const DWORD sizes[] = { 1, 2, 3, 5, 8, 64, 65536 };
    CProfileHandler* pHandler = pGetProfileHandler();
    for (const std::string& strText : texts) {
        SCOPED_TRACE(strText.substr(0, 40));
        const CString strPath = strIni(strText);
        std::vector<std::string> expected;
        for (const char* pszSection : sections)
            for (DWORD nSize : sizes) {
                std::vector<char> buffer(nSize, '#');
                const DWORD n = GetPrivateProfileString(pszSection, nullptr, "d", buffer.data(), nSize, strPath);
                expected.emplace_back(buffer.data(), std::min<size_t>(nSize, n + 2));
            }
        ASSERT_TRUE(bOpenProfile(strPath, 2, FALSE));
        // A profile closed and opened again would come after this one.
        ASSERT_TRUE(bOpenProfile(strIni("[O]\r\n", "o.ini"), 1, FALSE));
        const int iOpened = pHandler->iFindProfile(strPath);
        CProfileEx* const pOpened = pHandler->m_pProfiles[iOpened];
        size_t iExpected = 0;
        for (const char* pszSection : sections)
            for (DWORD nSize : sizes) {
                SCOPED_TRACE(std::string(pszSection ? pszSection : "(sections)") + " " + std::to_string(nSize));
                std::vector<char> buffer(nSize, '#');
                const DWORD n = GetPrivateProfileString_Cache(pszSection, nullptr, "d", buffer.data(), nSize, strPath);
                EXPECT_EQ(std::string(buffer.data(), std::min<size_t>(nSize, n + 2)), expected[iExpected++]);
            }
        ASSERT_EQ(iGetProfileOpenMode(strPath), 2);
        EXPECT_EQ(pHandler->iFindProfile(strPath), iOpened) << "listed without opening it again";
        EXPECT_EQ(pHandler->m_pProfiles[iOpened], pOpened);
        ASSERT_TRUE(bCloseProfile(strPath));
        ASSERT_TRUE(bCloseProfile(m_folder.strPath("o.ini")));
        EXPECT_EQ(m_folder.strRead("t.ini"), strText);
    }

    // Another file in its place, with other keys.
    const CString strPath = strIni("[S]\r\na=1\r\n");
    const CString strOther = strIni("[S]\r\nx=1\r\ny=2\r\n[N]\r\n", "u.ini");
    char szWanted[64];
    const DWORD nWanted = GetPrivateProfileString("S", nullptr, "", szWanted, sizeof(szWanted), strOther);
    ASSERT_TRUE(bOpenProfile(strPath, 2, FALSE));
    char sz[64];
    DWORD n = GetPrivateProfileString_Cache("S", nullptr, "", sz, sizeof(sz), strPath);
    EXPECT_EQ(std::string(sz, n), std::string("a\0", 2));
    m_folder.vWrite("t.ini", "[S]\r\nx=1\r\ny=2\r\n[N]\r\n");
    n = GetPrivateProfileString_Cache("S", nullptr, "", sz, sizeof(sz), strPath);
    EXPECT_EQ(std::string(sz, n), std::string(szWanted, nWanted));
    n = GetPrivateProfileString_Cache(nullptr, nullptr, "", sz, sizeof(sz), strPath);
    EXPECT_EQ(std::string(sz, n), std::string("S\0N\0", 4));
    EXPECT_EQ(strRead(strPath, "S", "y"), "2") << "the profile holds the file now on disk";
    ASSERT_TRUE(bCloseProfile(strPath));
}

// A listing of a profile open to read is not served from memory: the file
// itself is read, and the profile stays open as it was.
TEST_F(ProfileCacheTest, ListingsOfAProfileOpenToReadComeFromTheFile)
{
    const CString strPath = strIni("[S]\r\na=1\r\n");
    ASSERT_TRUE(bOpenProfile(strPath, 4, FALSE));
    m_folder.vWrite("t.ini", "[S]\r\na=1\r\nb=2\r\n[T]\r\n");
    char sz[64];
    DWORD n = GetPrivateProfileString_Cache("S", nullptr, "", sz, sizeof(sz), strPath);
    EXPECT_EQ(std::string(sz, n), std::string("a\0b\0", 4));
    n = GetPrivateProfileString_Cache(nullptr, nullptr, "", sz, sizeof(sz), strPath);
    EXPECT_EQ(std::string(sz, n), std::string("S\0T\0", 4));
    EXPECT_EQ(strRead(strPath, "S", "b"), "#") << "single values still come from memory";
    EXPECT_EQ(iGetProfileOpenMode(strPath), 4);
}

// Every design file of a large house, held and let go one after the other,
// leaves its parse for the next hold of it: the next pass over the house
// takes each parse, read the same, and a file held again whose bytes
// changed reads its new bytes. Closing all gives the parses back.
TEST_F(ProfileCacheTest, EveryFileOfALargeHouseLeavesItsParseForItsNextHold)
{
    constexpr int nFiles = 700;
    CProfileHandler* pHandler = pGetProfileHandler();
    const auto pTakeKept = [pHandler](const CString& strPath) {
        std::string strKey;
        vFoldText(strPath, strPath.GetLength(), strKey);
        return pHandler->pTakeKeptParseOf(strKey);
    };
    std::vector<CString> aPaths;
    for (int i = 0; i < nFiles; ++i) {
        const std::string strName = "T" + std::to_string(i) + ".zqi";
        aPaths.push_back(strIni("[Truss]\r\nMark=T" + std::to_string(i) + "\r\nPly=" + std::to_string(i % 3 + 1) +
                                    "\r\n[Loads]\r\nSnow=0.75\r\n",
                                strName.c_str()));
    }
    for (int nPass = 0; nPass < 2; ++nPass)
        for (int i = 0; i < nFiles; ++i) {
            SCOPED_TRACE(std::to_string(nPass) + " " + std::to_string(i));
            ASSERT_TRUE(bOpenProfile(aPaths[size_t(i)], 4, FALSE));
            EXPECT_EQ(strRead(aPaths[size_t(i)], "truss", "mark"), "T" + std::to_string(i));
            EXPECT_EQ(strRead(aPaths[size_t(i)], "Truss", "Ply"), std::to_string(i % 3 + 1));
            ASSERT_TRUE(bCloseProfile(aPaths[size_t(i)]));
        }
    // Each file's parse is kept once: taken, it is no longer there.
    for (int i = 0; i < nFiles; i += 2) {
        SCOPED_TRACE(i);
        EXPECT_NE(pTakeKept(aPaths[size_t(i)]), nullptr);
        EXPECT_EQ(pTakeKept(aPaths[size_t(i)]), nullptr);
    }
    m_folder.vWrite("T1.zqi", "[Truss]\r\nMark=T1b\r\n");
    ASSERT_TRUE(bOpenProfile(aPaths[1], 4, FALSE));
    EXPECT_EQ(strRead(aPaths[1], "Truss", "Mark"), "T1b");
    EXPECT_EQ(strRead(aPaths[1], "Loads", "Snow"), "#");
    ASSERT_TRUE(bCloseProfile(aPaths[1]));
    vCloseAllProfiles();
    for (int i = 1; i < nFiles; i += 2)
        EXPECT_EQ(pTakeKept(aPaths[size_t(i)]), nullptr) << i;
}

// A file held again after a hold let it go is served as it is now, however
// it changed in between and whoever changed it: another program's bytes of
// the same size with the file's old time put back, the program's own write
// on disk or in a hold, a file gone or made anew. A file unchanged reads,
// lists and writes back as a first hold of it does.
TEST_F(ProfileCacheTest, AFileHeldAgainIsServedAsItIsNow)
{
    const std::string strFirst = "; kept\r\n[S]\r\nk=1\r\nm = two \r\n[T]\r\nx=\"q\"\r\n";
    struct SCase
    {
        const char* pszName;
        int nFirstMode, nSecondMode;
        // Between the holds; the reads of the second hold expected.
        std::function<void(const CString&)> fnBetween;
        const char* pszK;
        const char* pszX;
    };
    const auto fnNothing = [](const CString&) {};
    const auto fnOtherProgram = [this](const CString&) {
        const std::string strHost = m_folder.strHostPath("t.ini");
        const auto timeBefore = std::filesystem::last_write_time(strHost);
        m_folder.vWrite("t.ini", "; kept\r\n[S]\r\nk=7\r\nm = two \r\n[T]\r\nx=\"r\"\r\n");
        std::filesystem::last_write_time(strHost, timeBefore);
    };
    const auto fnOwnOnDisk = [](const CString& strPath) {
        EXPECT_TRUE(WritePrivateProfileStringThreadSafe("S", "k", "3", strPath));
    };
    const auto fnOwnInHold = [](const CString& strPath) {
        ASSERT_TRUE(bOpenProfile(strPath, 2, FALSE));
        EXPECT_TRUE(WritePrivateProfileString_Cache("S", "k", "5", strPath));
        ASSERT_TRUE(bCloseProfile(strPath));
    };
    const auto fnSameValueInHold = [](const CString& strPath) {
        ASSERT_TRUE(bOpenProfile(strPath, 2, FALSE));
        EXPECT_TRUE(WritePrivateProfileString_Cache("S", "k", "1", strPath));
        ASSERT_TRUE(bCloseProfile(strPath));
    };
    const auto fnGone = [this](const CString&) {
        std::filesystem::remove(m_folder.strHostPath("t.ini"));
    };
    const SCase cases[] = {
        { "unchanged, read", 4, 4, fnNothing, "1", "q" },
        { "unchanged, read then written", 4, 2, fnNothing, "1", "q" },
        { "unchanged, written then read", 2, 1, fnNothing, "1", "q" },
        { "another program's bytes of the same size and time, read", 4, 4, fnOtherProgram, "7", "r" },
        { "another program's bytes of the same size and time, written", 4, 2, fnOtherProgram, "7", "r" },
        { "the program's own write on disk", 4, 4, fnOwnOnDisk, "3", "q" },
        { "the program's own write in a hold", 4, 4, fnOwnInHold, "5", "q" },
        { "a write of the value the key has", 4, 4, fnSameValueInHold, "1", "q" },
        { "the file gone, read", 4, 4, fnGone, "#", "#" },
        { "the file gone, made by the hold", 4, 2, fnGone, "#", "#" },
        { "made anew by the hold", 4, 3, fnNothing, "#", "#" },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        const CString strPath = strIni(strFirst);
        ASSERT_TRUE(bOpenProfile(strPath, c.nFirstMode, FALSE));
        EXPECT_EQ(strRead(strPath, "S", "k"), "1");
        ASSERT_TRUE(bCloseProfile(strPath));
        c.fnBetween(strPath);
        const std::string strOnDisk = m_folder.bExists("t.ini") ? m_folder.strRead("t.ini") : std::string();
        ASSERT_TRUE(bOpenProfile(strPath, c.nSecondMode, FALSE));
        EXPECT_EQ(strRead(strPath, "S", "k"), c.pszK);
        EXPECT_EQ(strRead(strPath, "T", "x"), c.pszX);
        EXPECT_EQ(strRead(strPath, "S", "m"), c.pszK[0] == '#' ? "#" : "two");
        EXPECT_EQ(strRead(strPath, "S", "missing"), "#");
        if (c.nSecondMode != 2) {
            ASSERT_TRUE(bCloseProfile(strPath));
            continue;
        }
        // The listing and the write-back of the file as it is now.
        char sz[64];
        const DWORD n = GetPrivateProfileString_Cache(nullptr, nullptr, "", sz, sizeof(sz), strPath);
        EXPECT_EQ(std::string(sz, n), strOnDisk.empty() ? std::string() : std::string("S\0T\0", 4));
        EXPECT_TRUE(WritePrivateProfileString_Cache("S", "n", "9", strPath));
        ASSERT_TRUE(bCloseProfile(strPath));
        std::string strAfter = strOnDisk;
        if (strOnDisk.empty())
            strAfter = "[S]\r\nn=9\r\n";
        else
            strAfter.insert(strAfter.find("[T]"), "n=9\r\n");
        EXPECT_EQ(m_folder.strRead("t.ini"), strAfter);
    }
}

// What the parse of a file told (a name too long for the tables) is told
// again at every hold of the file, as a new parse of it tells it.
TEST_F(ProfileCacheTest, WhatAFileTellsIsToldAtEveryHold)
{
    const std::string strSectionLine = "[" + std::string(32768, 'n') + "]";
    const CString strPath = strIni("[A]\r\na=1\r\n" + strSectionLine + "\r\n");
    const std::string strTold = std::string((LPCTSTR)strPath) + ":\nProfileEx: Too long section name\n" + strSectionLine;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(bOpenProfile(strPath, 4, FALSE));
        EXPECT_EQ(strRead(strPath, "A", "a"), "1");
        ASSERT_TRUE(bCloseProfile(strPath));
    }
    EXPECT_EQ(std::count(m_messages.texts().begin(), m_messages.texts().end(), strTold), 2);
}

TEST_F(ProfileCacheTest, OpenBeforeInitialisationIsRefused)
{
    // A handler of its own, never initialised.
    CMTSingletonManager manager;
    EXPECT_FALSE(bOpenProfile(strIni("[S]\r\n"), 1, FALSE));
    EXPECT_TRUE(m_messages.bSaw("The ProfileHandler is not properly initialized."));

    vProfileInitCalling(CProfileHandler::cRoof);
    HKEY hKey = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Qel\\WaitStatus\\", 0, KEY_READ, &hKey), 0);
    DWORD dwValue = 99, dwType = 0, dwSize = sizeof(dwValue);
    EXPECT_EQ(RegQueryValueEx(hKey, "KAP", nullptr, &dwType, reinterpret_cast<BYTE*>(&dwValue), &dwSize), 0);
    EXPECT_EQ(dwValue, 0u);
    RegCloseKey(hKey);
}

} // namespace kvproftest
