#include "platform/win32/WinError.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/WinWriteGuard.h"

#include "KvHostLooks.h"
#include "KvProcessIo.h"
#include "KvTempDrives.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <thread>
#include <vector>

namespace kv_profiletest {

// Mixed line ends, comments, text before the first section, blanks around
// names and values, quotes, duplicates and a shadowing second section.
const char g_szSample[] =
    "; settings of the roof program\r\n"
    "stray=before any section\r\n"
    "[General]\r\n"
    "Name = Roof Builder  \r\n"
    "Quoted=\"  spaced value  \"\n"
    "Single='x'\r\n"
    "Unbalanced=\"abc\r\n"
    "  ;Commented=1\r\n"
    "Empty=\r\n"
    "Number=42\r\n"
    "Hex=0x1F\n"
    "Neg=-17\r\n"
    "Trail=12abc\r\n"
    "no equals sign here\r\n"
    "dup=first\r\n"
    "DUP=second\r\n"
    "\r\n"
    "  [ Spaced Section ]  \r\n"
    "key=v\r\n"
    "[\xC4rger]\r\n"
    "\xE4=umlaut\r\n"
    "[general]\r\n"
    "Name=shadow\r\n"
    "Extra=only here\r\n";

class Profiles : public KvTempDrivesTest
{
public:
    const char* m_pszIni = "C:\\cfg\\kap.ini";

    void SetUp() override
    {
        KvTempDrivesTest::SetUp();
        WriteHostFile(IniHost(), g_szSample);
    }
    std::string IniHost() const { return DrivePath("c", "cfg/kap.ini"); }

    std::string Get(const char* pszSection, const char* pszKey, const char* pszDefault = "dflt", DWORD nSize = 256)
    {
        std::vector<char> buf(nSize + 1, '#');
        DWORD n = GetPrivateProfileString(pszSection, pszKey, pszDefault, buf.data(), nSize, m_pszIni);
        EXPECT_EQ(buf[n], 0);
        return std::string(buf.data(), n);
    }

    // A zero-separated list with its length as the function returned it.
    std::string List(const char* pszSection, const char* pszKey, DWORD nSize, DWORD* pn = nullptr)
    {
        std::vector<char> buf(nSize + 1, '#');
        DWORD n = GetPrivateProfileString(pszSection, pszKey, "dflt", buf.data(), nSize, m_pszIni);
        if (pn)
            *pn = n;
        return std::string(buf.data(), std::min<size_t>(nSize, n + 1));
    }
};

TEST_F(Profiles, ValuesReadAsWindowsReadsThem)
{
    struct
    {
        const char* pszName;
        const char* pszSection;
        const char* pszKey;
        const char* pszDefault;
        const char* pszExpected;
    } cases[] = {
        {"names ignore case, blanks around the value go", "general", "NAME", "d", "Roof Builder"},
        {"double quotes go, inner blanks stay (LF-only line)", "General", "Quoted", "d", "  spaced value  "},
        {"single quotes go", "General", "single", "d", "x"},
        {"one quote alone stays", "General", "Unbalanced", "d", "\"abc"},
        {"an empty value is no default", "General", "Empty", "d", ""},
        {"the first of duplicate keys", "General", "Dup", "d", "first"},
        {"a key only in a later section of the same name", "General", "Extra", "d", "d"},
        {"a section header with blanks", "spaced section", "key", "d", "v"},
        {"blanks around the caller's names", "  General ", " Name  ", "d", "Roof Builder"},
        {"code-page letters ignore case", "\xE4RGER", "\xC4", "d", "umlaut"},
        {"comment lines are no keys", "General", ";Commented", "d", "d"},
        {"lines before any section are no keys", "", "stray", "d", "d"},
        {"a missing key gives the default without trailing blanks", "General", "none", "def  ", "def"},
        {"leading blanks of the default stay", "General", "none", "  def", "  def"},
        {"a missing section gives the default", "None", "Name", "d", "d"},
        {"a null default reads as empty", "None", "Name", nullptr, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Get(c.pszSection, c.pszKey, c.pszDefault), c.pszExpected) << c.pszName;
}

TEST_F(Profiles, FilesLongerThanOneReadAreReadWhole)
{
    // The file is read in pieces of 64 KiB: a key at or after the edge of a
    // piece is found, and one at the very end of a file of whole pieces too.
    struct
    {
        const char* pszName;
        size_t nBytes;
    } cases[] = {
        {"a file of exactly one piece", 65536},
        {"a file of one piece and a byte", 65537},
        {"a file of two pieces and some", 2 * 65536 + 100},
    };
    for (const auto& c : cases) {
        const std::string strTail = "[End]\r\nlast=found\r\n";
        std::string strText = "[Filler]\r\n";
        while (strText.size() + 12 < c.nBytes - strTail.size())
            strText += "; padding\r\n";
        strText += std::string(c.nBytes - strTail.size() - strText.size() - 2, ';') + "\r\n";
        strText += strTail;
        ASSERT_EQ(strText.size(), c.nBytes) << c.pszName;
        WriteHostFile(IniHost(), strText);
        EXPECT_EQ(Get("End", "last"), "found") << c.pszName;
        EXPECT_EQ(GetPrivateProfileInt("Filler", "none", 7, m_pszIni), 7u) << c.pszName;
    }
}

TEST_F(Profiles, IntegersReadAsWindowsReadsThem)
{
    struct
    {
        const char* pszKey;
        INT nDefault;
        int nExpected;
    } cases[] = {
        {"Number", 5, 42}, {"Hex", 5, 31},      {"Neg", 5, -17},  {"Trail", 5, 12},
        {"Name", 5, 0},    {"Empty", 7, 7},     {"none", -3, -3}, {"Single", 5, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ((int)GetPrivateProfileInt("GENERAL", c.pszKey, c.nDefault, m_pszIni), c.nExpected) << c.pszKey;
    EXPECT_EQ((int)GetPrivateProfileInt("General", "Number", 9, "C:\\cfg\\none.ini"), 9);
}

TEST_F(Profiles, ListsEndWithTwoZeros)
{
    using namespace std::string_literals;
    DWORD n = 0;
    std::string strNames = List(nullptr, nullptr, 256, &n);
    EXPECT_EQ(strNames, "General\0Spaced Section\0\xC4rger\0\0"s);
    EXPECT_EQ(n, strNames.size() - 1);
    char buf[256];
    EXPECT_EQ(GetPrivateProfileSectionNames(buf, sizeof(buf), m_pszIni), n);
    EXPECT_EQ(std::string(buf, n + 1), strNames);

    std::string strKeys = List("general", nullptr, 256, &n);
    EXPECT_EQ(strKeys, "Name\0Quoted\0Single\0Unbalanced\0Empty\0Number\0Hex\0Neg\0Trail\0dup\0\0"s);
    EXPECT_EQ(n, strKeys.size() - 1);
    char szEmpty[4] = "##";
    EXPECT_EQ(GetPrivateProfileString("none", nullptr, "d", szEmpty, sizeof(szEmpty), m_pszIni), 0u);
    EXPECT_EQ(std::string(szEmpty, 2), "\0\0"s);

    n = GetPrivateProfileSection("Spaced Section", buf, sizeof(buf), m_pszIni);
    EXPECT_EQ(std::string(buf, n + 1), "key=v\0\0"s);
    n = GetPrivateProfileSection("General", buf, sizeof(buf), m_pszIni);
    std::string strSection(buf, n + 1);
    EXPECT_EQ(strSection.substr(0, 48), "Name=Roof Builder\0Quoted=\"  spaced value  \"\0Single"s.substr(0, 48));
}

TEST_F(Profiles, LinesAndListsAsWindowsGivesThem)
{
    using namespace std::string_literals;
    // Lone CRs end lines too.
    WriteHostFile(IniHost(), "[A]\rx=1\ry=2\r[B]\r\nz=3\n");
    EXPECT_EQ(Get("A", "y"), "2");
    EXPECT_EQ(Get("B", "z"), "3");
    // A section holds its lines without a key as they stand.
    WriteHostFile(IniHost(), "[S]\r\nname1=val1\r\n name3 \r\n=val5\r\n; note\r\n\r\n");
    char buf[64];
    DWORD n = GetPrivateProfileSection("S", buf, sizeof(buf), m_pszIni);
    EXPECT_EQ(std::string(buf, n + 1), "name1=val1\0name3\0=val5\0\0"s);
    EXPECT_EQ(n, 23u);
    // The section names of a missing file are one zero; a buffer the list
    // would fill exactly is too small.
    char szNames[8] = "#######";
    EXPECT_EQ(GetPrivateProfileSectionNames(szNames, sizeof(szNames), "C:\\cfg\\missing.ini"), 0u);
    EXPECT_EQ(std::string(szNames, 2), "\0#"s);
    WriteHostFile(IniHost(), "[AB]\r\n[CD]\r\n");
    char szExact[7] = "######";
    EXPECT_EQ(GetPrivateProfileSectionNames(szExact, sizeof(szExact), m_pszIni), 5u);
    EXPECT_EQ(std::string(szExact, 7), "AB\0CD\0\0\0"s.substr(0, 7));
}

// A file of many sections, names alike but for case, code-page letters
// with and without a case partner, and headers a program wrote carelessly:
// each lookup finds the first header of its name, letter case aside as the
// code page has it, before and after writes move the lines.
TEST_F(Profiles, EachSectionIsTheFirstOfItsNameInAFileOfManySections)
{
    using namespace std::string_literals;
    std::string strFile = "[Truss]\r\nk=first\r\n";
    for (int i = 0; i < 1500; ++i)
        strFile += "[T" + std::to_string(i) + "]\r\nk=" + std::to_string(i) + "\r\n";
    strFile += "[TRUSS]\r\nk=second\r\n"
               "[\x9A" "a\xFF]\r\nk=s-caron\r\n"         // š a ÿ
               "[Stra\xDF" "e]\r\nk=sharp s\r\n"         // ß has no capital
               "[\xF7]\r\nk=division\r\n"                // ÷ is no small ×
               "[\xD7]\r\nk=multiplication\r\n"
               "[]\r\nk=unnamed\r\n"
               "[ Open \r\nk=unclosed\r\n"
               "[t7]\r\nk=late t7\r\n";
    // Long names alike at both ends, apart only in the middle.
    const std::string strLeft(100, 'a'), strRight(100, 'b');
    const std::string strLongX = strLeft + "x" + strRight, strLongY = strLeft + "y" + strRight;
    const std::string strLongZ = strLeft + "z" + strRight;
    strFile += "[" + strLongX + "]\r\nk=long x\r\n[" + strLongY + "]\r\nk=long y\r\n";
    WriteHostFile(IniHost(), strFile);
    std::string strLongYUpper = strLongY;
    strLongYUpper[100] = 'Y';
    struct
    {
        const char* pszSection;
        const char* pszExpected;
    } cases[] = {
        {"truss", "first"},
        {"TRUSS", "first"},
        {"t0", "0"},
        {"T7", "7"},
        {"t1499", "1499"},
        {"T1500", "dflt"},
        {"\x8A" "A\x9F", "s-caron"},  // Š A Ÿ
        {"\x9A" "a\xFF", "s-caron"},
        {"STRA\xDF" "E", "sharp s"},
        {"STRASSE", "dflt"},
        {"\xF7", "division"},
        {"\xD7", "multiplication"},
        {"", "unnamed"},
        {"open", "unclosed"},
        {"Trus", "dflt"},
        {"Trusss", "dflt"},
        {strLongX.c_str(), "long x"},
        {strLongYUpper.c_str(), "long y"},
        {strLongZ.c_str(), "dflt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Get(c.pszSection, "k"), c.pszExpected) << "[" << c.pszSection << "]";
    // Each name once, spelt as its first header has it, in file order.
    std::vector<char> aNames(65536);
    const DWORD nNames = GetPrivateProfileSectionNames(aNames.data(), DWORD(aNames.size()), m_pszIni);
    std::string strNames(aNames.data(), nNames);
    EXPECT_EQ(strNames.substr(0, 12), "Truss\0T0\0T1\0"s);
    EXPECT_EQ(strNames.substr(strNames.find("T1499")),
              "T1499\0\x9A" "a\xFF\0Stra\xDF" "e\0\xF7\0\xD7\0\0Open\0"s + strLongX + '\0' + strLongY + '\0');

    // A write before every header moves every line: the lookups follow.
    ASSERT_TRUE(WritePrivateProfileString("truss", "added", "new", m_pszIni));
    ASSERT_TRUE(WritePrivateProfileString("T3", nullptr, nullptr, m_pszIni));
    ASSERT_TRUE(WritePrivateProfileString("Zeta", "k", "last", m_pszIni));
    EXPECT_EQ(Get("Truss", "added"), "new");
    EXPECT_EQ(Get("t3", "k"), "dflt");
    EXPECT_EQ(Get("t4", "k"), "4");
    EXPECT_EQ(Get("ZETA", "k"), "last");
    EXPECT_EQ(Get("t7", "k"), "7");
    // Deleting a name takes every section of it: none is left to find.
    ASSERT_TRUE(WritePrivateProfileString("TRUSS", nullptr, nullptr, m_pszIni));
    EXPECT_EQ(Get("Truss", "k"), "dflt");
    EXPECT_EQ(Get("T1499", "k"), "1499");
}

// A section of many keys, one of them twice in case apart, and a later
// section of the same name: a key is its first line in the first section
// of its name, before and after writes move the lines.
TEST_F(Profiles, EachKeyIsItsFirstLineInTheFirstSectionOfItsName)
{
    std::string strFile = "top=no section\r\n[Many]\r\n";
    for (int i = 0; i < 1500; ++i)
        strFile += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    strFile += "KEY7=dup\r\n; Key8=comment\r\n Spaced  Key = spaced \r\n[Other]\r\nKey1=other\r\n"
               "[many]\r\nKey7=shadow\r\nOnly=shadow\r\n";
    WriteHostFile(IniHost(), strFile);
    struct
    {
        const char* pszSection;
        const char* pszKey;
        const char* pszExpected;
    } cases[] = {
        {"many", "key7", "7"},         {"MANY", "Key1499", "1499"}, {"Many", "Key1500", "dflt"},
        {"Many", "Only", "dflt"},      {"Other", "key1", "other"},  {"Other", "Key2", "dflt"},
        {"Many", "spaced  key", "spaced"},   {"Many", "top", "dflt"},     {"", "top", "dflt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Get(c.pszSection, c.pszKey), c.pszExpected) << "[" << c.pszSection << "] " << c.pszKey;

    ASSERT_TRUE(WritePrivateProfileString("Other", "Key0", "before", m_pszIni));
    ASSERT_TRUE(WritePrivateProfileString("many", "KEY3", "three", m_pszIni));
    ASSERT_TRUE(WritePrivateProfileString("Many", "key7", nullptr, m_pszIni));
    ASSERT_TRUE(WritePrivateProfileString("Many", "New", "added", m_pszIni));
    EXPECT_EQ(Get("Many", "Key3"), "three");
    EXPECT_EQ(Get("Many", "Key7"), "dflt") << "both lines of the key went; the later section is not asked";
    EXPECT_EQ(Get("Many", "Key6"), "6");
    EXPECT_EQ(Get("Many", "new"), "added");
    EXPECT_EQ(Get("Other", "Key1"), "other");
    EXPECT_EQ(Get("Other", "key0"), "before");
    // Only the lines the writes name changed; the key kept its spelling.
    std::string strExpected = strFile;
    const auto replace = [&strExpected](const std::string& strOld, const std::string& strNew) {
        const size_t nAt = strExpected.find(strOld);
        ASSERT_NE(nAt, std::string::npos) << strOld;
        strExpected.replace(nAt, strOld.size(), strNew);
    };
    replace("Key1=other\r\n", "Key1=other\r\nKey0=before\r\n");
    replace("\nKey3=3\r\n", "\nKey3=three\r\n");
    replace("\nKey7=7\r\n", "\n");
    replace("KEY7=dup\r\n", "");
    replace(" Spaced  Key = spaced \r\n", " Spaced  Key = spaced \r\nNew=added\r\n");
    EXPECT_EQ(ReadHostFile(IniHost()), strExpected);
}

// A parse asked for few keys looks for them line by line in their section;
// one asked for more looks them up in an index of every key. Each key reads
// the same either way, in a file of every kind of line end.
TEST_F(Profiles, AKeyReadsTheSameWhetherItsParseIsWalkedOrIndexed)
{
    std::string strFile = "top=no section\r[Many]\r\n";
    for (int i = 0; i < 300; ++i)
        strFile += "Key" + std::to_string(i) + "=" + std::to_string(i) + (i % 3 == 0 ? "\r" : i % 3 == 1 ? "\n" : "\r\n");
    strFile += "KEY7=dup\r\n; Key8=comment\r\n Spaced  Key = spaced \r\n=nameless\r\nno equals\r\n[Other]\rKey1=other\r"
               "[many]\nKey7=shadow\nOnly=shadow\n[Empty]\r\n[\xC4rger]\r\n\xE4=umlaut\r\nlast=no break";
    const struct
    {
        const char* pszSection;
        const char* pszKey;
        const char* pszExpected;
    } cases[] = {
        {"many", "key7", "7"},       {"MANY", "Key299", "299"},   {"Many", "Key300", "dflt"},
        {"Many", "Only", "dflt"},    {"Other", "key1", "other"},  {"Other", "Key2", "dflt"},
        {"Many", "spaced  key", "spaced"}, {"Many", "top", "dflt"}, {"", "top", "dflt"},
        {"Many", "Key8", "8"},       {"Many", "Key0", "0"},       {"Many", "key1", "1"},
        {"Many", "Key2", "2"},       {"Empty", "Key1", "dflt"},   {"\xE4rger", "\xC4", "umlaut"},
        {"\xC4rger", "last", "no break"}, {"None", "Key1", "dflt"}, {"Many", "no equals", "dflt"},
    };
    // Each key first of all from a parse of its own: looked for in its section.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string strName = "cfg/walk" + std::to_string(i) + ".ini";
        WriteHostFile(DrivePath("c", strName.c_str()), strFile);
        const std::string strPath = "C:\\cfg\\walk" + std::to_string(i) + ".ini";
        char szValue[64] = {};
        GetPrivateProfileString(cases[i].pszSection, cases[i].pszKey, "dflt", szValue, sizeof szValue, strPath.c_str());
        EXPECT_STREQ(szValue, cases[i].pszExpected) << "walked: [" << cases[i].pszSection << "] " << cases[i].pszKey;
    }
    // Then every key twice from one parse: the second time through its index.
    WriteHostFile(IniHost(), strFile);
    for (int nRound = 0; nRound < 2; ++nRound)
        for (const auto& c : cases)
            EXPECT_EQ(Get(c.pszSection, c.pszKey), c.pszExpected) << nRound << ": [" << c.pszSection << "] " << c.pszKey;
}

// A plain line-by-line reading of a file, as the functions must answer
// for it: lines end at LF, CR LF or a lone CR; blanks around names and
// values do not count; the first section and key of a name are the ones
// found.
struct SPlainIni
{
    struct SLine
    {
        std::string strText; // without blanks around it
        bool bSection = false, bEntry = false;
        std::string strName, strValue;
    };
    std::vector<SLine> lines;

    static std::string Trim(const std::string& str)
    {
        size_t i = 0, j = str.size();
        while (i < j && (str[i] == ' ' || str[i] == '\t'))
            ++i;
        while (j > i && (str[j - 1] == ' ' || str[j - 1] == '\t'))
            --j;
        return str.substr(i, j - i);
    }

    explicit SPlainIni(const std::string& strBytes)
    {
        size_t i = strBytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
        bool bInSection = false;
        while (i < strBytes.size()) {
            std::string strLine;
            while (i < strBytes.size() && strBytes[i] != '\r' && strBytes[i] != '\n')
                strLine += strBytes[i++];
            if (i < strBytes.size() && strBytes[i] == '\r' && i + 1 < strBytes.size() && strBytes[i + 1] == '\n')
                ++i;
            ++i;
            SLine line;
            line.strText = Trim(strLine);
            if (!line.strText.empty() && line.strText[0] == '[') {
                const size_t nClose = line.strText.find(']');
                line.bSection = bInSection = true;
                line.strName = Trim(line.strText.substr(1, nClose == std::string::npos ? nClose : nClose - 1));
            } else if (!line.strText.empty() && line.strText[0] != ';' && bInSection &&
                       line.strText.find('=') != std::string::npos) {
                const size_t nEq = line.strText.find('=');
                line.strName = Trim(line.strText.substr(0, nEq));
                line.strValue = Trim(line.strText.substr(nEq + 1));
                line.bEntry = !line.strName.empty();
            } else if (!line.strText.empty() && line.strText[0] == ';') {
                line.strText.clear();
            }
            lines.push_back(line);
        }
    }
    int FirstHeader(const std::string& strSection) const
    {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].bSection && KvNamesEqualNoCase(lines[i].strName, strSection))
                return int(i);
        return -1;
    }
    // The value read, or null for a key that is not there.
    std::unique_ptr<std::string> Value(const std::string& strSection, const std::string& strKey) const
    {
        const int iHeader = FirstHeader(strSection);
        for (size_t i = size_t(iHeader + 1); iHeader >= 0 && i < lines.size() && !lines[i].bSection; ++i)
            if (lines[i].bEntry && KvNamesEqualNoCase(lines[i].strName, strKey)) {
                const std::string& str = lines[i].strValue;
                const bool bQuoted = str.size() >= 2 && (str[0] == '"' || str[0] == '\'') && str.back() == str[0];
                return std::make_unique<std::string>(bQuoted ? str.substr(1, str.size() - 2) : str);
            }
        return nullptr;
    }
    // What a whole-section read gives, each line followed by a zero.
    std::string Section(const std::string& strSection) const
    {
        std::string str;
        const int iHeader = FirstHeader(strSection);
        for (size_t i = size_t(iHeader + 1); iHeader >= 0 && i < lines.size() && !lines[i].bSection; ++i)
            if (lines[i].bEntry)
                str += lines[i].strName + "=" + lines[i].strValue + '\0';
            else if (!lines[i].strText.empty() && lines[i].strName.empty())
                str += lines[i].strText + '\0';
        return str;
    }
    // The section names, each once, in the order of their first header.
    std::string Names() const
    {
        std::string str;
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].bSection && FirstHeader(lines[i].strName) == int(i))
                str += lines[i].strName + '\0';
        return str;
    }
};

// Files made of the pieces a parse tells lines and names by, every kind of
// line end among them, read as the plain reading above reads them: each
// key asked several times, so that both a parse's walk of its section and
// its index of keys answer.
TEST_F(Profiles, RandomFilesReadAsTheyReadLineByLine)
{
    const char* const apszPieces[] = {"a", "A", "b", "\xE9", "\xC9", "k", " ", "\t", "[", "]", "=", ";", "\"", "'",
                                      "\n", "\r\n", "\r", "\r\r\n", "\n\r", "[a]\r\n", "[A ]\n", "[b]\r", "a=1\r\n",
                                      "A = 2\n", " k=\"q\"\r", "\xC9=x\r\n", "; c\r\n"};
    std::srand(68);
    for (int nFile = 0; nFile < 300; ++nFile) {
        std::string strBytes = nFile % 7 == 0 ? "\xEF\xBB\xBF" : "";
        const int nPieces = std::rand() % 120;
        for (int i = 0; i < nPieces; ++i)
            strBytes += apszPieces[size_t(std::rand()) % std::size(apszPieces)];
        WriteHostFile(IniHost(), strBytes);
        SCOPED_TRACE(testing::Message() << "file " << nFile << ": \"" << strBytes << "\"");
        const SPlainIni plain(strBytes);
        std::vector<std::string> names = {"a", "A", "b", "\xE9", "\xC9", "k", "a b", "", "x"};
        for (const SPlainIni::SLine& line : plain.lines)
            if ((line.bSection || line.bEntry) && std::find(names.begin(), names.end(), line.strName) == names.end())
                names.push_back(line.strName);
        for (int nRound = 0; nRound < 2; ++nRound)
            for (const std::string& strSection : names)
                for (const std::string& strKey : names) {
                    const std::unique_ptr<std::string> pValue = plain.Value(strSection, strKey);
                    EXPECT_EQ(Get(strSection.c_str(), strKey.c_str(), "<none>", 4096), pValue ? *pValue : "<none>")
                        << "[" << strSection << "] " << strKey;
                }
        std::vector<char> buf(8192);
        for (const std::string& strSection : names) {
            const DWORD n = GetPrivateProfileSection(strSection.c_str(), buf.data(), DWORD(buf.size()), m_pszIni);
            EXPECT_EQ(std::string(buf.data(), n), plain.Section(strSection)) << "[" << strSection << "]";
        }
        const DWORD n = GetPrivateProfileSectionNames(buf.data(), DWORD(buf.size()), m_pszIni);
        EXPECT_EQ(std::string(buf.data(), n), plain.Names());
        if (HasFailure())
            break;
    }
}

TEST_F(Profiles, BuffersTooSmall)
{
    using namespace std::string_literals;
    struct
    {
        const char* pszName;
        const char* pszSection;
        const char* pszKey;
        DWORD nSize;
        DWORD nResult;
        std::string strBuffer;
    } cases[] = {
        {"a value is cut to nSize - 1", "General", "Name", 5, 4, "Roof\0"s},
        {"a default is cut the same way", "General", "none", 3, 2, "df\0"s},
        {"a value that just fits", "General", "Name", 13, 12, "Roof Builder\0"s},
        {"a name list is cut to nSize - 2", nullptr, nullptr, 10, 8, "General\0\0\0"s},
        {"a name list cut inside a name", nullptr, nullptr, 12, 10, "General\0Sp\0\0"s},
        {"a key list", "General", nullptr, 8, 6, "Name\0Q\0\0"s},
        {"a list of one character", nullptr, nullptr, 1, 0, "\0"s},
    };
    for (const auto& c : cases) {
        std::vector<char> buf(c.nSize + 4, '#');
        DWORD n = GetPrivateProfileString(c.pszSection, c.pszKey, "dflt", buf.data(), c.nSize, m_pszIni);
        EXPECT_EQ(n, c.nResult) << c.pszName;
        EXPECT_EQ(std::string(buf.data(), c.strBuffer.size()), c.strBuffer) << c.pszName;
        EXPECT_EQ(buf[c.nSize], '#') << c.pszName << ": written past the buffer";
    }
    char sz[4] = "###";
    EXPECT_EQ(GetPrivateProfileString("General", "Name", "d", sz, 0, m_pszIni), 0u);
    EXPECT_EQ(sz[0], '#');
    EXPECT_EQ(GetPrivateProfileSection("General", sz, 4, m_pszIni), 2u);
    EXPECT_EQ(std::string(sz, 4), "Na\0\0"s);
}

TEST_F(Profiles, WritesChangeOnlyTheirLines)
{
    std::string strBefore = ReadHostFile(IniHost());
    struct
    {
        const char* pszName;
        const char* pszSection;
        const char* pszKey;
        const char* pszValue;
        const char* pszOldLine; // replaced text, or null for an insertion
        const char* pszNewLine;
        const char* pszAfterLine; // insertion: the text the new line follows
    } cases[] = {
        {"a changed key keeps its spelling and its LF", "general", "quoted", "new", "Quoted=\"  spaced value  \"\n",
         "Quoted=new\n", nullptr},
        {"a new key goes after the section's last key, before the blank line", "General", "Added", "1", nullptr,
         "Added=1\r\n", "DUP=second\r\n"},
        {"a new key in a section with one key", "Spaced Section", "k2", "v2", nullptr, "k2=v2\r\n", "key=v\r\n"},
    };
    for (const auto& c : cases) {
        std::string strExpected = ReadHostFile(IniHost());
        if (c.pszOldLine) {
            size_t n = strExpected.find(c.pszOldLine);
            ASSERT_NE(n, std::string::npos) << c.pszName;
            strExpected.replace(n, strlen(c.pszOldLine), c.pszNewLine);
        } else {
            size_t n = strExpected.find(c.pszAfterLine);
            ASSERT_NE(n, std::string::npos) << c.pszName;
            strExpected.insert(n + strlen(c.pszAfterLine), c.pszNewLine);
        }
        ASSERT_TRUE(WritePrivateProfileString(c.pszSection, c.pszKey, c.pszValue, m_pszIni)) << c.pszName;
        EXPECT_EQ(ReadHostFile(IniHost()), strExpected) << c.pszName;
        EXPECT_EQ(Get(c.pszSection, c.pszKey), c.pszValue) << c.pszName;
    }

    // A new section goes at the end.
    std::string strExpected = ReadHostFile(IniHost()) + "[New Section]\r\nk=v\r\n";
    ASSERT_TRUE(WritePrivateProfileString("New Section", "k", "v", m_pszIni));
    EXPECT_EQ(ReadHostFile(IniHost()), strExpected);
    EXPECT_NE(strBefore, strExpected);
}

TEST_F(Profiles, NewLinesAfterAFinalLineWithoutBreak)
{
    WriteHostFile(IniHost(), "[A]\nx=1");
    ASSERT_TRUE(WritePrivateProfileString("A", "y", "2", m_pszIni));
    EXPECT_EQ(ReadHostFile(IniHost()), "[A]\nx=1\r\ny=2\r\n");
    WriteHostFile(IniHost(), "[A]");
    ASSERT_TRUE(WritePrivateProfileString("B", "y", "2", m_pszIni));
    EXPECT_EQ(ReadHostFile(IniHost()), "[A]\r\n[B]\r\ny=2\r\n");
}

TEST_F(Profiles, NullKeyDeletesSectionNullValueDeletesKey)
{
    const std::string strFile = "; head\r\n[A]\r\nx=1\r\n; about y\r\ny=2\r\n\r\n[B]\r\nz=3\nZ=4\r\nw=5\r\n[b]\r\nq=6\r\n";
    struct
    {
        const char* pszName;
        const char* pszSection;
        const char* pszKey;
        const char* pszExpected;
    } cases[] = {
        {"delete a key", "A", "X", "; head\r\n[A]\r\n; about y\r\ny=2\r\n\r\n[B]\r\nz=3\nZ=4\r\nw=5\r\n[b]\r\nq=6\r\n"},
        {"delete every line of a duplicate key", "B", "z", "; head\r\n[A]\r\nx=1\r\n; about y\r\ny=2\r\n\r\n[B]\r\nw=5\r\n[b]\r\nq=6\r\n"},
        {"delete a section with its lines", "a", nullptr, "; head\r\n[B]\r\nz=3\nZ=4\r\nw=5\r\n[b]\r\nq=6\r\n"},
        {"delete every section of the name", "B", nullptr, "; head\r\n[A]\r\nx=1\r\n; about y\r\ny=2\r\n\r\n"},
        {"a missing key changes nothing", "A", "none", nullptr},
        {"a key of a missing section changes nothing", "None", "x", nullptr},
        {"a missing section changes nothing", "None", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        WriteHostFile(IniHost(), strFile);
        EXPECT_TRUE(WritePrivateProfileString(c.pszSection, c.pszKey, nullptr, m_pszIni)) << c.pszName;
        EXPECT_EQ(ReadHostFile(IniHost()), c.pszExpected ? c.pszExpected : strFile) << c.pszName;
    }
    WriteHostFile(IniHost(), strFile);
    ASSERT_TRUE(WritePrivateProfileString("A", nullptr, nullptr, m_pszIni));
    EXPECT_EQ(Get("A", "y"), "dflt");
    EXPECT_EQ(Get("B", "w"), "5");
}

TEST_F(Profiles, CallsWithoutASectionOrBufferFailAsOnWindows)
{
    char sz[64];
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetPrivateProfileSection(nullptr, sz, sizeof(sz), m_pszIni), 0u);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetPrivateProfileSection("General", nullptr, sizeof(sz), m_pszIni), 0u);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    const std::string strBefore = ReadHostFile(IniHost());
    EXPECT_FALSE(WritePrivateProfileString(nullptr, "Name", "x", m_pszIni));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(ReadHostFile(IniHost()), strBefore);
}

TEST_F(Profiles, MissingFileIsMadeByTheFirstWrite)
{
    const char* pszNew = "C:\\cfg\\new.ini";
    char sz[16];
    EXPECT_EQ(GetPrivateProfileString("S", "k", "d", sz, sizeof(sz), pszNew), 1u);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
    // Deleting a key or a section of a missing file leaves an empty file.
    EXPECT_TRUE(WritePrivateProfileString("S", "k", nullptr, pszNew));
    EXPECT_EQ(ReadHostFile(DrivePath("c", "cfg/new.ini")), "");
    std::filesystem::remove(DrivePath("c", "cfg/new.ini"));
    EXPECT_TRUE(WritePrivateProfileString("S", nullptr, nullptr, pszNew));
    EXPECT_EQ(ReadHostFile(DrivePath("c", "cfg/new.ini")), "");
    std::filesystem::remove(DrivePath("c", "cfg/new.ini"));

    ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", pszNew));
    EXPECT_EQ(ReadHostFile(DrivePath("c", "cfg/new.ini")), "[S]\r\nk=v\r\n");
    ASSERT_TRUE(WritePrivateProfileString("s", "K", "w", pszNew));
    EXPECT_EQ(ReadHostFile(DrivePath("c", "cfg/new.ini")), "[S]\r\nk=w\r\n");

    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", "C:\\nowhere\\x.ini"));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(HostExists(DrivePath("c", "nowhere")));

    // A bare file name is a file of the Windows folder.
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", "bare.ini"));
    EXPECT_EQ(ReadHostFile(DrivePath("c", "windows/bare.ini")), "[S]\r\nk=v\r\n");
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 3, "BARE.INI"), 0u); // found, but no number
    EXPECT_EQ(GetPrivateProfileString("S", "k", "d", sz, sizeof(sz), "BARE.INI"), 1u);
    EXPECT_STREQ(sz, "v");
}

// The first write of a settings file that is not there makes it after one
// look for it: nothing could have made it between the two.
TEST_F(Profiles, TheFirstWriteOfAMissingFileLooksForItOnce)
{
    struct
    {
        const char* pszName;
        const char* pszPath;
        const char* pszLastName;
        const char* pszHost;
    } cases[] = {
        {"in a folder that is there", "C:\\cfg\\fresh.ini", "fresh.ini", "cfg/fresh.ini"},
        {"a bare name, in the Windows folder", "bare.ini", "bare.ini", "windows/bare.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        {
            kvhostlooks::CHostLookCount looks(c.pszLastName);
            ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", c.pszPath));
            EXPECT_EQ(looks.nLooks(), 1);
        }
        EXPECT_EQ(ReadHostFile(DrivePath("c", c.pszHost)), "[S]\r\nk=v\r\n");
        // Written again, the file that is there now takes the change.
        ASSERT_TRUE(WritePrivateProfileString("S", "k", "w", c.pszPath));
        EXPECT_EQ(ReadHostFile(DrivePath("c", c.pszHost)), "[S]\r\nk=w\r\n");
    }
}

// A read of a settings file that is not there tells why as a handle's open
// would, after one look at the folder, which the path's conversion made.
TEST_F(Profiles, AReadOfAMissingFileTellsWhyAfterOneLookAtItsFolder)
{
    std::filesystem::create_directories(DrivePath("c", "conf"));
    std::filesystem::create_symlink(DrivePath("c", "conf/gone.ini"), DrivePath("c", "conf/dangling.ini"));
    struct
    {
        const char* pszName;
        const char* pszPath;
        DWORD dwError;
        int nFolderLooks;
    } cases[] = {
        {"a file missing in a folder", "C:\\conf\\none.ini", ERROR_FILE_NOT_FOUND, 1},
        {"a link to nothing", "C:\\conf\\dangling.ini", ERROR_FILE_NOT_FOUND, 1},
        {"a file missing in a folder of another case", "C:\\CONF\\none.ini", ERROR_FILE_NOT_FOUND, -1},
        {"a folder missing", "C:\\noconf\\none.ini", ERROR_PATH_NOT_FOUND, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        HANDLE h = CreateFile(c.pszPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                              nullptr);
        EXPECT_EQ(h, INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), c.dwError);
        kvhostlooks::CHostLookCount folder("conf");
        char sz[16];
        EXPECT_EQ(GetPrivateProfileString("S", "k", "d", sz, sizeof(sz), c.pszPath), 1u);
        EXPECT_EQ(GetLastError(), c.dwError);
        if (c.nFolderLooks >= 0)
            EXPECT_EQ(folder.nLooks(), c.nFolderLooks);
    }
}

TEST_F(Profiles, WholeSections)
{
    using namespace std::string_literals;
    WriteHostFile(IniHost(), "[A]\r\nx=1\r\n; inside\r\ny=2\r\n\r\n; before B\r\n[B]\r\nz=3\r\n");
    ASSERT_TRUE(WritePrivateProfileSection("a", "p=\"q\"\0r=s\0"s.c_str(), m_pszIni));
    EXPECT_EQ(ReadHostFile(IniHost()), "[A]\r\np=\"q\"\r\nr=s\r\n\r\n; before B\r\n[B]\r\nz=3\r\n");
    char buf[64];
    DWORD n = GetPrivateProfileSection("A", buf, sizeof(buf), m_pszIni);
    EXPECT_EQ(std::string(buf, n + 1), "p=\"q\"\0r=s\0\0"s);
    EXPECT_EQ(Get("A", "p"), "q");

    // Reading a section and writing it back changes no byte.
    std::string strBefore = ReadHostFile(IniHost());
    ASSERT_TRUE(WritePrivateProfileSection("A", std::string(buf, n + 1).c_str(), m_pszIni));
    EXPECT_EQ(ReadHostFile(IniHost()), strBefore);

    ASSERT_TRUE(WritePrivateProfileSection("C", "k=v\0"s.c_str(), m_pszIni));
    EXPECT_EQ(Get("C", "k"), "v");
    ASSERT_TRUE(WritePrivateProfileSection("Empty", "\0"s.c_str(), m_pszIni));
    EXPECT_EQ(List(nullptr, nullptr, 64), "A\0B\0C\0Empty\0\0"s);
    ASSERT_TRUE(WritePrivateProfileSection("B", nullptr, m_pszIni));
    EXPECT_EQ(List(nullptr, nullptr, 64), "A\0C\0Empty\0\0"s);
}

TEST_F(Profiles, FailedWritesLeaveTheFile)
{
    std::string strBefore = ReadHostFile(IniHost());
    ASSERT_TRUE(SetFileAttributes(m_pszIni, FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(WritePrivateProfileString("General", "Name", "x", m_pszIni));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
    EXPECT_EQ(ReadHostFile(IniHost()), strBefore);
    EXPECT_EQ(Get("General", "Name"), "Roof Builder"); // reading a read-only file is fine
    ASSERT_TRUE(SetFileAttributes(m_pszIni, FILE_ATTRIBUTE_NORMAL));

    // A holder that shares nothing keeps readers and writers out.
    HANDLE h = CreateFile(m_pszIni, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Get("General", "Name"), "dflt");
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_SHARING_VIOLATION);
    EXPECT_FALSE(WritePrivateProfileString("General", "Name", "x", m_pszIni));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_SHARING_VIOLATION);
    CloseHandle(h);
    // A reader that denies writing keeps writers out only.
    h = CreateFile(m_pszIni, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(Get("General", "Name"), "Roof Builder");
    EXPECT_FALSE(WritePrivateProfileString("General", "Name", "x", m_pszIni));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_SHARING_VIOLATION);
    CloseHandle(h);
    EXPECT_EQ(ReadHostFile(IniHost()), strBefore);

    // No temporary file is left behind.
    size_t nFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DrivePath("c", "cfg")))
        nFiles += entry.is_regular_file();
    EXPECT_EQ(nFiles, 1u);
}

TEST_F(Profiles, RewritesKeepPermissionsAndLinks)
{
    chmod(IniHost().c_str(), 0640);
    std::filesystem::create_symlink(IniHost(), DrivePath("c", "cfg/link.ini"));
    ASSERT_TRUE(WritePrivateProfileString("General", "Name", "x", "C:\\cfg\\link.ini"));
    EXPECT_TRUE(std::filesystem::is_symlink(DrivePath("c", "cfg/link.ini")));
    EXPECT_EQ(Get("General", "Name"), "x");
    struct stat st;
    ASSERT_EQ(stat(IniHost().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(Profiles, WritesFromManyThreadsAreNotLost)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([this, t] {
            for (int i = 0; i < 15; ++i) {
                std::string strKey = "T" + std::to_string(t) + "_" + std::to_string(i);
                WritePrivateProfileString("Threads", strKey.c_str(), std::to_string(i).c_str(), m_pszIni);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < 6; ++t)
        for (int i = 0; i < 15; ++i) {
            std::string strKey = "T" + std::to_string(t) + "_" + std::to_string(i);
            EXPECT_EQ((int)GetPrivateProfileInt("Threads", strKey.c_str(), -1, m_pszIni), i) << strKey;
        }
    EXPECT_EQ(Get("General", "Name"), "Roof Builder");
}

// Calls gathered by a write batch leave the very bytes the same calls leave
// one by one, in one rewrite of the file for each run of calls that nothing
// between (a read, another file, a section write, the flush call) cut.
TEST_F(Profiles, ABatchOfWritesLeavesTheBytesOfTheWritesOneByOneInOneRewrite)
{
    const char* pszOther = "C:\\cfg\\other.ini";
    struct
    {
        const char* pszName;
        bool bMissing; // the file is not there before the calls
        void (*pCalls)(Profiles&, const char* pszOther);
        long nRewrites; // in a batch
    } cases[] = {
        {"a state of many keys into a missing file", true,
         [](Profiles& t, const char*) {
             for (int nBar = 0; nBar < 4; ++nBar) {
                 const std::string strSection = "Bars-Bar" + std::to_string(nBar);
                 for (const char* pszKey : {"BarID", "Visible", "Horz", "XPos", "YPos"})
                     WritePrivateProfileString(strSection.c_str(), pszKey, std::to_string(nBar).c_str(), t.m_pszIni);
             }
         },
         1},
        {"keys changed, added, set to what they hold and deleted in a file of many sections", false,
         [](Profiles& t, const char*) {
             WritePrivateProfileString("General", "Name", "changed", t.m_pszIni);
             WritePrivateProfileString("general", "NEW", "added", t.m_pszIni);
             WritePrivateProfileString("General", "Number", "42", t.m_pszIni);
             WritePrivateProfileString(" Spaced Section ", "key", nullptr, t.m_pszIni);
             WritePrivateProfileString("\xC4rger", nullptr, nullptr, t.m_pszIni);
             WritePrivateProfileString("Added", "k", "  v  ", t.m_pszIni);
             WritePrivateProfileString("General", "Name", "again", t.m_pszIni);
         },
         1},
        {"what is set and then deleted again", false,
         [](Profiles& t, const char*) {
             WritePrivateProfileString("Passing", "k", "v", t.m_pszIni);
             WritePrivateProfileString("Passing", nullptr, nullptr, t.m_pszIni);
         },
         0},
        {"only a deletion in a missing file (which leaves it empty)", true,
         [](Profiles& t, const char*) { WritePrivateProfileString("S", "k", nullptr, t.m_pszIni); }, 1},
        {"a read between finds the writes before it", false,
         [](Profiles& t, const char*) {
             WritePrivateProfileString("General", "Name", "first", t.m_pszIni);
             EXPECT_EQ(t.Get("General", "Name"), "first");
             EXPECT_EQ(GetPrivateProfileInt("New", "n", -1, t.m_pszIni), UINT(-1));
             WritePrivateProfileString("New", "n", "7", t.m_pszIni);
             EXPECT_EQ(GetPrivateProfileInt("New", "n", -1, t.m_pszIni), 7u);
             WritePrivateProfileString("New", "m", "8", t.m_pszIni);
         },
         3},
        {"a section write between comes after the writes before it", false,
         [](Profiles& t, const char*) {
             WritePrivateProfileString("Whole", "old", "1", t.m_pszIni);
             WritePrivateProfileSection("Whole", "a=1\0b=2\0", t.m_pszIni);
             WritePrivateProfileString("Whole", "c", "3", t.m_pszIni);
         },
         3},
        {"another file between", false,
         [](Profiles& t, const char* pszOther) {
             WritePrivateProfileString("A", "k", "1", t.m_pszIni);
             WritePrivateProfileString("A", "k", "2", pszOther);
             WritePrivateProfileString("A", "l", "3", t.m_pszIni);
             WritePrivateProfileString("A", "l", "4", pszOther);
         },
         4},
        {"the flush call between", false,
         [](Profiles& t, const char*) {
             WritePrivateProfileString("F", "k", "1", t.m_pszIni);
             EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, t.m_pszIni));
             EXPECT_EQ(t.ReadHostFile(t.IniHost()).find("[F]\r\nk=1\r\n") != std::string::npos, true);
             WritePrivateProfileString("F", "l", "2", t.m_pszIni);
         },
         2},
        {"an inner batch goes with the outer one", true,
         [](Profiles& t, const char*) {
             WritePrivateProfileString("I", "a", "1", t.m_pszIni);
             {
                 KvProfileWriteBatch inner;
                 WritePrivateProfileString("I", "b", "2", t.m_pszIni);
                 EXPECT_TRUE(inner.bEnd());
             }
             WritePrivateProfileString("I", "c", "3", t.m_pszIni);
         },
         1},
    };
    const std::string strOtherHost = DrivePath("c", "cfg/other.ini");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        std::string strAlone[2];
        bool bAlone[2] = {};
        for (bool bBatch : {false, true}) {
            std::error_code ec;
            std::filesystem::remove(strOtherHost, ec);
            if (c.bMissing)
                std::filesystem::remove(IniHost(), ec);
            else
                WriteHostFile(IniHost(), g_szSample);
            WriteHostFile(strOtherHost, "[A]\r\n");
            const long nBefore = KvWritesCounted();
            if (bBatch) {
                KvProfileWriteBatch batch;
                c.pCalls(*this, pszOther);
                EXPECT_TRUE(batch.bEnd());
                EXPECT_EQ(KvWritesCounted() - nBefore, c.nRewrites);
            } else {
                c.pCalls(*this, pszOther);
            }
            const int i = bBatch ? 1 : 0;
            bAlone[i] = HostExists(IniHost());
            strAlone[i] = bAlone[i] ? ReadHostFile(IniHost()) : std::string();
            strAlone[i] += "\n--- other ---\n" + ReadHostFile(strOtherHost);
        }
        EXPECT_EQ(bAlone[1], bAlone[0]);
        EXPECT_EQ(strAlone[1], strAlone[0]);
    }
}

// A batch changes its file's parse key by key: each write must find the
// lines where the writes before it left them, whatever the file's line
// ends, headers and odd lines, and whatever a value brings in.
TEST_F(Profiles, ABatchIntoAFileOfOddLinesLeavesTheBytesOfTheWritesOneByOne)
{
    struct SCall
    {
        const char* pszSection;
        const char* pszKey;
        const char* pszValue;
    };
    const std::string strLong(300, 'x');
    const struct
    {
        const char* pszName;
        std::string strFile;
        std::vector<SCall> calls;
    } cases[] = {
        {"lone CRs as line ends", "[s]\ra=1\rb=2\r[t]\rc=3\r",
         {{"s", "a", "10"}, {"s", "\nlf", "6"}, {"t", "c", "30"}, {"s", "b", "20"}, {"t", "d", "5"}, {"s", "new", "4"},
          {"s", "a", "100"}, {"s", "b", nullptr}}},
        {"a last line without its break", "[s]\r\na=1\r\n[t]\r\nc=3",
         {{"t", "c", "33"}, {"t", "d", "4"}, {"s", "a", "11"}, {"t", "c", "333"}, {"s", "b", "2"}}},
        {"a byte-order mark, text before the first header, comments and blank lines ending a section",
         "\xEF\xBB\xBFstray=1\r\n[s]\r\na=1\r\n; note\r\n\r\n[t]\r\n[S]\r\na=9\r\n",
         {{"s", "a", "2"}, {"s", "b", "3"}, {"t", "k", "4"}, {"T", "l", "5"}, {"s", "A", "6"}, {"s", "b", "7"}}},
        {"values that bring line breaks and headers in", "[s]\r\na=1\r\n[t]\r\nc=3\r\n",
         {{"s", "a", "1\r\n[t]\r\nc=shadow"}, {"t", "c", "4"}, {"s", "b", "x\n[u]\ny=2"}, {"u", "y", "5"},
          {"s", "c", "\n"}, {"s", "d", "lf"}, {"s", "e", "\r"}, {"s", "f", "cr"}}},
        {"keys deleted and sections made among the edits", "[s]\r\na=1\r\nb=2\r\n[t]\r\nc=3\r\n",
         {{"s", "a", nullptr}, {"s", "b", "22"}, {"new", "k", "1"}, {"t", nullptr, nullptr}, {"new", "l", "2"},
          {"s", "a", "111"}, {"s", "b", nullptr}, {"s", "a", nullptr}, {"s", "c", "4"}, {"s", "b", "5"}}},
        {"a file that outgrows its room", "[s]\r\na=1\r\n[t]\r\n",
         {{"s", "a", strLong.c_str()}, {"t", "b", strLong.c_str()}, {"s", "c", strLong.c_str()}, {"s", "a", "1"},
          {"t", "d", strLong.c_str()}, {"s", "e", strLong.c_str()}, {"t", "b", "2"}}},
        {"a key put after a last line without its break, then that line deleted", "[s]\r\na=1\r\n[t]\r\nc=3",
         {{"t", "d", "4"}, {"t", "c", nullptr}, {"t", "e", "5"}}},
        // Deletions of missing keys walk the sections until the parse is
        // indexed; the lines put in then move [t] to where [u] stood.
        {"keys looked for until the parse is indexed, lines put in, looked for again",
         "[s]\r\na=1\r\n[t]\r\nb=2\r\nc=3\r\n[u]\r\nc=4\r\n",
         {{"u", "x", nullptr}, {"t", "x", nullptr}, {"s", "x", nullptr}, {"s", "y", nullptr}, {"s", "d", "1"},
          {"s", "e", "1"}, {"s", "f", "1"}, {"u", "x", nullptr}, {"t", "x", nullptr}, {"s", "x", nullptr},
          {"t", "c", "X"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        std::string strAfter[2];
        for (bool bBatch : {false, true}) {
            WriteHostFile(IniHost(), c.strFile);
            std::optional<KvProfileWriteBatch> batch;
            if (bBatch)
                batch.emplace();
            for (const SCall& call : c.calls)
                EXPECT_TRUE(WritePrivateProfileString(call.pszSection, call.pszKey, call.pszValue, m_pszIni));
            if (batch)
                EXPECT_TRUE(batch->bEnd());
            strAfter[bBatch ? 1 : 0] = ReadHostFile(IniHost());
        }
        EXPECT_EQ(strAfter[1], strAfter[0]);
    }
}

// Batches of random writes, deletions and section deletions into random files
// of odd lines leave the bytes the same writes leave one by one.
TEST_F(Profiles, RandomBatchesLeaveTheBytesOfTheWritesOneByOne)
{
    std::mt19937 random(7171);
    const char* aLines[] = {"[s]", "[t]", "[S]", "[u]", "a=1", "b=2", "c = 3", "A=4", "d=", "; note", "", "stray", "=x", "e=[t]"};
    const char* aEnds[] = {"\r\n", "\n", "\r"};
    const char* aSections[] = {"s", "t", "S", "u", "v"};
    const char* aKeys[] = {"a", "b", "c", "d", "A", "e", "f"};
    const char* aValues[] = {"1", "22", "333", "", "x\r\n[u]\r\ny=1", "7\n", "lf\rcr", nullptr, nullptr};
    for (int nCase = 0; nCase < 400; ++nCase) {
        std::string strFile = random() % 4 == 0 ? "\xEF\xBB\xBF" : "";
        const int nLines = 1 + int(random() % 14);
        const char* pszEnd = aEnds[random() % 3];
        for (int i = 0; i < nLines; ++i) {
            strFile += aLines[random() % std::size(aLines)];
            if (i + 1 < nLines || random() % 3 != 0)
                strFile += random() % 8 == 0 ? aEnds[random() % 3] : pszEnd;
        }
        struct SCall { std::string strSection, strKey, strValue; bool bKey, bValue; };
        std::vector<SCall> calls;
        const int nCalls = 1 + int(random() % 30);
        for (int i = 0; i < nCalls; ++i) {
            SCall call {aSections[random() % std::size(aSections)], aKeys[random() % std::size(aKeys)], "", true, true};
            const char* pszValue = aValues[random() % std::size(aValues)];
            call.bValue = pszValue != nullptr;
            if (pszValue)
                call.strValue = pszValue;
            call.bKey = random() % 25 != 0;
            calls.push_back(call);
        }
        std::string strAfter[2];
        for (bool bBatch : {false, true}) {
            WriteHostFile(IniHost(), strFile);
            std::optional<KvProfileWriteBatch> batch;
            if (bBatch)
                batch.emplace();
            for (const SCall& call : calls)
                WritePrivateProfileString(call.strSection.c_str(), call.bKey ? call.strKey.c_str() : nullptr,
                                          call.bKey && call.bValue ? call.strValue.c_str() : nullptr, m_pszIni);
            if (batch)
                batch->bEnd();
            strAfter[bBatch ? 1 : 0] = ReadHostFile(IniHost());
        }
        ASSERT_EQ(strAfter[1], strAfter[0]) << "case " << nCase;
    }
}

// A write that would leave the bytes the file has (a key set to what it
// holds, a key or section deleted that is not there) rewrites nothing: the
// file keeps its inode and its modification time, and nothing is synced.
TEST_F(Profiles, AWriteOfWhatTheFileHoldsLeavesTheFileUntouched)
{
    struct stat stBefore;
    ASSERT_EQ(stat(IniHost().c_str(), &stBefore), 0);
    const long nBefore = KvWritesCounted();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(WritePrivateProfileString("General", "Number", "42", m_pszIni));
    EXPECT_TRUE(WritePrivateProfileString("general", "NUMBER", "42", m_pszIni));
    EXPECT_TRUE(WritePrivateProfileString("General", "NoSuchKey", nullptr, m_pszIni));
    EXPECT_TRUE(WritePrivateProfileString("No Such Section", nullptr, nullptr, m_pszIni));
    EXPECT_EQ(KvWritesCounted(), nBefore);
    struct stat stAfter;
    ASSERT_EQ(stat(IniHost().c_str(), &stAfter), 0);
    EXPECT_EQ(stAfter.st_ino, stBefore.st_ino);
    EXPECT_EQ(stAfter.st_mtim.tv_sec, stBefore.st_mtim.tv_sec);
    EXPECT_EQ(stAfter.st_mtim.tv_nsec, stBefore.st_mtim.tv_nsec);
    EXPECT_EQ(ReadHostFile(IniHost()), g_szSample);
}

// A batch gathers its own thread's writes only: the 3D window's thread,
// reading the file meanwhile, neither puts them in nor finds them.
TEST_F(Profiles, ABatchIsItsThreadsOwn)
{
    const std::string strBefore = ReadHostFile(IniHost());
    KvProfileWriteBatch batch;
    EXPECT_TRUE(WritePrivateProfileString("General", "Name", "x", m_pszIni));
    std::string strOther;
    std::thread([&] { strOther = Get("General", "Name"); }).join();
    EXPECT_NE(strOther, "x");
    EXPECT_EQ(ReadHostFile(IniHost()), strBefore);
    EXPECT_TRUE(batch.bEnd());
    EXPECT_EQ(Get("General", "Name"), "x");
}

// A batch whose rewrite fails says so at its end and leaves the file as it
// was; the next batch starts anew.
TEST_F(Profiles, ABatchWhoseRewriteFailsSaysSoAndLeavesTheFile)
{
    const std::string strBefore = ReadHostFile(IniHost());
    ASSERT_TRUE(SetFileAttributes(m_pszIni, FILE_ATTRIBUTE_READONLY));
    {
        KvProfileWriteBatch batch;
        EXPECT_TRUE(WritePrivateProfileString("General", "Name", "x", m_pszIni));
        EXPECT_TRUE(WritePrivateProfileString("General", "Other", "y", m_pszIni));
        EXPECT_FALSE(batch.bEnd());
        EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
        // Asked again, the batch says the same and writes nothing more.
        EXPECT_FALSE(batch.bEnd());
    }
    EXPECT_EQ(ReadHostFile(IniHost()), strBefore);
    ASSERT_TRUE(SetFileAttributes(m_pszIni, FILE_ATTRIBUTE_NORMAL));
    KvSetWriteFault(1, ENOSPC);
    {
        KvProfileWriteBatch batch;
        WritePrivateProfileString("General", "Name", "x", m_pszIni);
        EXPECT_FALSE(batch.bEnd());
        EXPECT_EQ(GetLastError(), (DWORD)ERROR_DISK_FULL);
    }
    KvSetWriteFault(0, 0);
    EXPECT_EQ(ReadHostFile(IniHost()), strBefore);
    {
        KvProfileWriteBatch batch;
        WritePrivateProfileString("General", "Name", "x", m_pszIni);
        EXPECT_TRUE(batch.bEnd());
    }
    EXPECT_EQ(Get("General", "Name"), "x");
}

// Reads of a file that has stood unchanged for a moment are served from
// what was read last; these make sure a change is never missed for it.
class KeptProfiles : public KvTempDrivesTest
{
public:
    // The cases' changes reach the file through these.
    const char* m_pszIni = "C:\\cfg\\kept.ini";
    std::string IniHost() const { return DrivePath("c", m_strHostName.c_str()); }
    std::string DriveCHost(const char* pszRel) const { return DrivePath("c", pszRel); }
    // Cases that wait for their files to age do so once, each on a file of
    // its own: "C:\cfg\kept<n>.ini".
    void UseFile(int n)
    {
        m_strIni = "C:\\cfg\\kept" + std::to_string(n) + ".ini";
        m_strHostName = "cfg/kept" + std::to_string(n) + ".ini";
        m_pszIni = m_strIni.c_str();
    }
    // A writer's mapping of the file, kept between a case's steps.
    char* m_pMapped = nullptr;
    size_t m_nMapped = 0;

    std::string Get()
    {
        char sz[64] = {};
        GetPrivateProfileString("S", "K", "dflt", sz, sizeof sz, m_pszIni);
        return sz;
    }

protected:
    // Long enough for a file changed before to be trusted by its times.
    static void LetTimePass() { std::this_thread::sleep_for(std::chrono::milliseconds(2100)); }
    // Long enough for any file system's clock to have moved on, too short
    // for the file to be trusted by its times.
    static void LetTickPass() { std::this_thread::sleep_for(std::chrono::milliseconds(120)); }

    // The read system calls this process has made so far.
    static long long ReadCalls() { return kvprocessio::llCounted("syscr:"); }
private:
    std::string m_strIni = "C:\\cfg\\kept.ini";
    std::string m_strHostName = "cfg/kept.ini";
};

TEST_F(KeptProfiles, EveryChangeOfAFileIsReadWhateverItKeepsAlike)
{
    // When the first read comes after the file was written: at once, a
    // moment later (the file's clock has moved on) or once it is old enough
    // to be trusted by its times.
    enum ERead { eAtOnce, eTickLater, eAged };
    struct
    {
        const char* pszName;
        ERead eRead;
        void (*pChange)(KeptProfiles&);
        const char* pszAfter;
    } cases[] = {
        {"rewritten in place, same size", eAged,
         [](KeptProfiles& t) { WriteHostFile(t.IniHost(), "[S]\r\nK=two\r\n"); }, "two"},
        {"rewritten in place, same size, its time put back", eAged,
         [](KeptProfiles& t) {
             struct stat st;
             stat(t.IniHost().c_str(), &st);
             WriteHostFile(t.IniHost(), "[S]\r\nK=two\r\n");
             const struct timespec times[2] = {st.st_atim, st.st_mtim};
             utimensat(AT_FDCWD, t.IniHost().c_str(), times, 0);
         },
         "two"},
        {"replaced by another file of the same size", eAged,
         [](KeptProfiles& t) {
             WriteHostFile(t.IniHost() + ".new", "[S]\r\nK=two\r\n");
             std::rename((t.IniHost() + ".new").c_str(), t.IniHost().c_str());
         },
         "two"},
        {"grown", eAged, [](KeptProfiles& t) { WriteHostFile(t.IniHost(), "[S]\r\nK=three\r\n"); }, "three"},
        {"written through the profile functions", eAged,
         [](KeptProfiles& t) { WritePrivateProfileString("S", "K", "two", t.m_pszIni); }, "two"},
        {"deleted", eAged, [](KeptProfiles& t) { std::filesystem::remove(t.IniHost()); }, "dflt"},
        {"rewritten right after it was written and read", eAtOnce,
         [](KeptProfiles& t) { WriteHostFile(t.IniHost(), "[S]\r\nK=two\r\n"); }, "two"},
        {"rewritten, read and put back at once", eAtOnce,
         [](KeptProfiles& t) {
             WriteHostFile(t.IniHost(), "[S]\r\nK=two\r\n");
             EXPECT_EQ(t.Get(), "two");
             WriteHostFile(t.IniHost(), "[S]\r\nK=one\r\n");
             EXPECT_EQ(t.Get(), "one");
             WriteHostFile(t.IniHost(), "[S]\r\nK=six\r\n");
         },
         "six"},
        {"deleted, and one of the same size made under another case of its name", eAged,
         [](KeptProfiles& t) {
             std::filesystem::remove(t.IniHost());
             const std::string strHost = t.IniHost();
             WriteHostFile(strHost.substr(0, strHost.size() - 9) + "KEPT" + strHost.substr(strHost.size() - 5),
                           "[S]\r\nK=two\r\n");
         },
         "two"},
        {"changed through a mapping, same size, no time changed, a moment after it was written", eTickLater,
         [](KeptProfiles& t) {
             memcpy(t.m_pMapped + 7, "two", 3);
             munmap(t.m_pMapped, t.m_nMapped);
         },
         "two"},
        // Kept trusted first, then read again a moment after a change: from
        // there on it is trusted by its times no more.
        {"changed through a mapping, same size, no time changed, read aged and again a moment after a change", eAged,
         [](KeptProfiles& t) {
             const int fd = open(t.IniHost().c_str(), O_RDWR | O_CLOEXEC);
             t.m_nMapped = size_t(lseek(fd, 0, SEEK_END));
             t.m_pMapped = static_cast<char*>(mmap(nullptr, t.m_nMapped, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
             close(fd);
             ASSERT_NE(t.m_pMapped, MAP_FAILED);
             memcpy(t.m_pMapped + 7, "one", 3);
             LetTickPass();
             EXPECT_EQ(t.Get(), "one");
             memcpy(t.m_pMapped + 7, "two", 3);
             munmap(t.m_pMapped, t.m_nMapped);
         },
         "two"},
    };
    // The cases that read aged files wait for all of their files at once.
    for (size_t i = 0; i < std::size(cases); ++i) {
        UseFile(int(i));
        WriteHostFile(IniHost(), "[S]\r\nK=one\r\n");
    }
    LetTimePass();
    for (const ERead eRead : {eAged, eAtOnce, eTickLater})
        for (size_t i = 0; i < std::size(cases); ++i) {
            const auto& c = cases[i];
            if (c.eRead != eRead)
                continue;
            SCOPED_TRACE(c.pszName);
            UseFile(int(i));
            if (c.eRead != eAged)
                WriteHostFile(IniHost(), "[S]\r\nK=one\r\n");
            // A writer that changes the file through a mapping it has
            // written before changes none of its times.
            if (c.eRead == eTickLater) {
                const int fd = open(IniHost().c_str(), O_RDWR | O_CLOEXEC);
                m_nMapped = size_t(lseek(fd, 0, SEEK_END));
                m_pMapped = static_cast<char*>(mmap(nullptr, m_nMapped, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
                ASSERT_NE(m_pMapped, MAP_FAILED);
                memcpy(m_pMapped + 7, "one", 3);
                close(fd);
                LetTickPass();
            }
            EXPECT_EQ(Get(), "one");
            EXPECT_EQ(Get(), "one");
            c.pChange(*this);
            EXPECT_EQ(Get(), c.pszAfter);
            std::filesystem::remove(IniHost());
        }
}

TEST_F(KeptProfiles, AnUnchangedFileIsNotReadAgainButStillKeepsReadersOutWhenHeld)
{
    WriteHostFile(IniHost(), "[S]\r\nK=one\r\n");
    LetTimePass();
    ASSERT_EQ(Get(), "one");
    // What looking at the count itself costs.
    const long long nFirst = ReadCalls();
    const long long nBare = ReadCalls() - nFirst;
    const long long nBefore = ReadCalls();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Get(), "one");
    EXPECT_EQ(ReadCalls() - nBefore, nBare);

    // A holder that shares nothing keeps the kept bytes from a reader too.
    HANDLE h = CreateFile(m_pszIni, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Get(), "dflt");
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_SHARING_VIOLATION);
    CloseHandle(h);
    EXPECT_EQ(Get(), "one");
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_SUCCESS);
}

// A read of the profile functions is let in or kept out by each holder of
// the file as a reading handle is, whether it reads the file or takes the
// parse it kept of it.
TEST_F(KeptProfiles, EachHolderKeepsOutAProfileReadAsItKeepsOutAReadingHandle)
{
    const DWORD adwAccess[] = {GENERIC_READ, GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE, DELETE};
    for (const bool bKept : {false, true}) {
        WriteHostFile(IniHost(), "[S]\r\nK=one\r\n");
        if (bKept) {
            LetTimePass();
            ASSERT_EQ(Get(), "one");
        }
        for (DWORD dwAccess : adwAccess)
            for (DWORD dwShare = 0; dwShare < 8; ++dwShare) {
                SCOPED_TRACE(testing::Message() << (bKept ? "kept" : "read") << ", held with access " << std::hex
                                                << dwAccess << ", sharing " << dwShare);
                // Written anew each time, the file is always read.
                if (!bKept)
                    WriteHostFile(IniHost(), "[S]\r\nK=one\r\n");
                HANDLE h = CreateFile(m_pszIni, dwAccess, dwShare, nullptr, OPEN_EXISTING, 0, nullptr);
                ASSERT_NE(h, INVALID_HANDLE_VALUE);
                HANDLE hReader = CreateFile(m_pszIni, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                            OPEN_EXISTING, 0, nullptr);
                const DWORD dwHandle = hReader == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
                if (hReader != INVALID_HANDLE_VALUE)
                    CloseHandle(hReader);
                EXPECT_EQ(Get(), dwHandle == ERROR_SUCCESS ? "one" : "dflt");
                EXPECT_EQ(GetLastError(), dwHandle);
                CloseHandle(h);
            }
        EXPECT_EQ(Get(), "one");
        EXPECT_EQ(GetLastError(), (DWORD)ERROR_SUCCESS);
    }
}

// A read in a burst that asked first whether the file is there answers as
// one that did not ask, whatever another program did to the file between
// the look and the read, with the parse of the file kept or not.
TEST_F(KeptProfiles, AReadInABurstAnswersAlikeWhetherTheBurstLookedAtTheFileFirst)
{
    enum ESpelling { eAsWritten, eOtherCase, eNoFolder };
    struct
    {
        const char* pszName;
        ESpelling eSpelling;
        bool bThere; // before the look
        void (*pChange)(KeptProfiles&);
        const char* pszRead;
    } cases[] = {
        {"unchanged", eAsWritten, true, [](KeptProfiles&) {}, "one"},
        {"spelt in another case", eOtherCase, true, [](KeptProfiles&) {}, "one"},
        {"rewritten by another program", eAsWritten, true,
         [](KeptProfiles& t) { WriteHostFile(t.IniHost(), "[S]\r\nK=three\r\n"); }, "three"},
        {"rewritten by another program, same size, its time put back", eAsWritten, true,
         [](KeptProfiles& t) {
             struct stat st;
             stat(t.IniHost().c_str(), &st);
             WriteHostFile(t.IniHost(), "[S]\r\nK=two\r\n");
             const struct timespec times[2] = {st.st_atim, st.st_mtim};
             utimensat(AT_FDCWD, t.IniHost().c_str(), times, 0);
         },
         "two"},
        {"deleted by another program", eAsWritten, true,
         [](KeptProfiles& t) { std::filesystem::remove(t.IniHost()); }, "dflt"},
        {"made by another program", eAsWritten, false,
         [](KeptProfiles& t) { WriteHostFile(t.IniHost(), "[S]\r\nK=made\r\n"); }, "made"},
        {"its folder missing", eNoFolder, false, [](KeptProfiles&) {}, "dflt"},
    };
    const auto read = [](const char* pszPath) {
        char sz[64] = {};
        GetPrivateProfileString("S", "K", "dflt", sz, sizeof sz, pszPath);
        return std::string(sz) + " / " + std::to_string(GetLastError());
    };
    for (const bool bKept : {false, true}) {
        // Each case and look reads a file of its own, all aged by one wait.
        if (bKept) {
            for (size_t i = 0; i < 2 * std::size(cases); ++i) {
                UseFile(int(i));
                WriteHostFile(IniHost(), "[S]\r\nK=one\r\n");
            }
            LetTimePass();
        }
        for (size_t iCase = 0; iCase < std::size(cases); ++iCase) {
            const auto& c = cases[iCase];
            SCOPED_TRACE(testing::Message() << c.pszName << (bKept ? ", its parse kept" : ""));
            std::string astrRead[2];
            for (const bool bLook : {false, true}) {
                UseFile(int(2 * iCase + bLook));
                std::string strPath = c.eSpelling == eNoFolder ? "C:\\nofolder\\kept.ini" : m_pszIni;
                if (c.eSpelling == eOtherCase)
                    std::transform(strPath.begin(), strPath.end(), strPath.begin(), ::toupper);
                const char* pszPath = strPath.c_str();
                if (!bKept)
                    WriteHostFile(IniHost(), "[S]\r\nK=one\r\n");
                else
                    ASSERT_EQ(Get(), "one");
                std::error_code ec;
                if (!c.bThere)
                    std::filesystem::remove(IniHost(), ec);
                KvProfileReadBurst burst;
                if (bLook)
                    EXPECT_EQ(GetFileAttributes(pszPath) != INVALID_FILE_ATTRIBUTES, c.bThere);
                c.pChange(*this);
                astrRead[bLook] = read(pszPath);
                EXPECT_EQ(astrRead[bLook].substr(0, astrRead[bLook].find(' ')), c.pszRead);
                // A holder that keeps readers out, then none.
                HANDLE h = CreateFile(pszPath, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
                if (h != INVALID_HANDLE_VALUE) {
                    EXPECT_EQ(read(pszPath), "dflt / " + std::to_string(ERROR_SHARING_VIOLATION));
                    CloseHandle(h);
                    EXPECT_EQ(read(pszPath), astrRead[bLook]);
                }
            }
            EXPECT_EQ(astrRead[1], astrRead[0]);
        }
    }
}

// Inside a burst a file answers as the burst first found it until this
// process changes a file; another process's change is seen once the burst
// is over.
TEST_F(KeptProfiles, AReadBurstSeesThisProgramsChangesAndAnothersAfterItEnds)
{
    struct
    {
        const char* pszName;
        void (*pChange)(KeptProfiles&);
        const char* pszInside;
    } cases[] = {
        {"written through the profile functions",
         [](KeptProfiles& t) { WritePrivateProfileString("S", "K", "two", t.m_pszIni); }, "two"},
        {"written through a handle",
         [](KeptProfiles& t) {
             HANDLE h = CreateFile(t.m_pszIni, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
             ASSERT_NE(h, INVALID_HANDLE_VALUE);
             DWORD n = 0;
             WriteFile(h, "[S]\r\nK=three\r\n", 14, &n, nullptr);
             CloseHandle(h);
         },
         "three"},
        {"deleted", [](KeptProfiles& t) { DeleteFile(t.m_pszIni); }, "dflt"},
        {"replaced by a copy",
         [](KeptProfiles& t) {
             WriteHostFile(t.IniHost() + ".new", "[S]\r\nK=four\r\n");
             CopyFile("C:\\cfg\\kept.ini.new", t.m_pszIni, FALSE);
         },
         "four"},
        {"replaced by a move",
         [](KeptProfiles& t) {
             WriteHostFile(t.IniHost() + ".new", "[S]\r\nK=five\r\n");
             MoveFileEx("C:\\cfg\\kept.ini.new", t.m_pszIni, MOVEFILE_REPLACE_EXISTING);
         },
         "five"},
        {"held by this program without sharing",
         [](KeptProfiles& t) {
             HANDLE h = CreateFile(t.m_pszIni, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
             ASSERT_NE(h, INVALID_HANDLE_VALUE);
             EXPECT_EQ(t.Get(), "dflt");
             EXPECT_EQ(GetLastError(), (DWORD)ERROR_SHARING_VIOLATION);
             CloseHandle(h);
         },
         "one"},
        // What another program does: unseen until the burst ends.
        {"rewritten by another program", [](KeptProfiles& t) { WriteHostFile(t.IniHost(), "[S]\r\nK=seven\r\n"); },
         "one"},
        {"deleted by another program", [](KeptProfiles& t) { std::filesystem::remove(t.IniHost()); }, "one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        WriteHostFile(IniHost(), "[S]\r\nK=one\r\n");
        std::string strAfter;
        {
            KvProfileReadBurst burst;
            EXPECT_EQ(Get(), "one");
            c.pChange(*this);
            EXPECT_EQ(Get(), c.pszInside);
            EXPECT_EQ(Get(), c.pszInside);
        }
        // Once the burst is over every read looks at the file again.
        char sz[64] = {};
        GetPrivateProfileString("S", "K", "dflt", sz, sizeof sz, m_pszIni);
        std::error_code ec;
        const bool bThere = std::filesystem::exists(IniHost(), ec);
        strAfter = sz;
        if (bThere) {
            std::ifstream in(IniHost(), std::ios::binary);
            const std::string strBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const size_t nAt = strBytes.find("K=");
            EXPECT_EQ(strAfter, strBytes.substr(nAt + 2, strBytes.find('\r', nAt) - nAt - 2));
        } else {
            EXPECT_EQ(strAfter, "dflt");
        }
        std::filesystem::remove(IniHost(), ec);
    }
}

// A burst is its thread's own: the 3D window's thread, reading the same
// design file meanwhile, sees another program's change at once.
TEST_F(KeptProfiles, AReadBurstHoldsItsFilesForItsOwnThreadOnly)
{
    WriteHostFile(IniHost(), "[S]\r\nK=one\r\n");
    KvProfileReadBurst burst;
    EXPECT_EQ(Get(), "one");
    WriteHostFile(IniHost(), "[S]\r\nK=seven\r\n");
    std::string strOther;
    std::thread([&] { strOther = Get(); }).join();
    EXPECT_EQ(strOther, "seven");
    EXPECT_EQ(Get(), "one");
}

// A burst made to read its files again (here by a change that may have
// touched any file) reads them, but a file whose bytes are the same keeps
// the version the burst first read, for more files than are kept outside
// bursts; a file with other bytes is another version.
TEST_F(KeptProfiles, AFileReadAgainInABurstWithTheSameBytesKeepsItsVersion)
{
    constexpr int nFiles = 24;
    auto strFile = [](int i) { return "C:\\cfg\\burst" + std::to_string(i) + ".ini"; };
    for (int i = 0; i < nFiles; ++i)
        WriteHostFile(DriveCHost(("cfg/burst" + std::to_string(i) + ".ini").c_str()),
                      "[S]\r\nK=" + std::to_string(i) + "\r\n");
    auto strRead = [&](int i) {
        char sz[64] = {};
        GetPrivateProfileString("S", "K", "dflt", sz, sizeof sz, strFile(i).c_str());
        return std::string(sz);
    };
    KvProfileReadBurst burst;
    std::vector<std::shared_ptr<const void>> aFirst;
    for (int i = 0; i < nFiles; ++i)
        aFirst.push_back(KvProfileVersion(strFile(i).c_str()));
    WriteHostFile(DriveCHost("cfg/burst0.ini"), "[S]\r\nK=changed\r\n");
    KvNoteOwnChange(nullptr);
    EXPECT_EQ(strRead(0), "changed");
    EXPECT_NE(KvProfileVersion(strFile(0).c_str()), aFirst[0]);
    for (int i = 1; i < nFiles; ++i) {
        EXPECT_EQ(strRead(i), std::to_string(i));
        EXPECT_EQ(KvProfileVersion(strFile(i).c_str()), aFirst[size_t(i)]) << i;
    }
    std::error_code ec;
    for (int i = 0; i < nFiles; ++i)
        std::filesystem::remove(DriveCHost(("cfg/burst" + std::to_string(i) + ".ini").c_str()), ec);
}

// The design files of a large house, read one after the other and then
// again, are each parsed once, whether just written (kept for the same
// bytes) or old enough to be trusted by their times; and the kept parses
// hold only so many descriptors open, however many files they keep.
TEST_F(KeptProfiles, EveryFileOfALargeHouseIsParsedOnceAndFewDescriptorsStayOpen)
{
    constexpr int nFiles = 400;
    auto strFile = [](int i) { return "C:\\cfg\\house\\t" + std::to_string(i) + ".ini"; };
    auto nOpenDescriptors = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator());
    };
    auto vWriteAll = [&](const std::string& strValue) {
        for (int i = 0; i < nFiles; ++i)
            WriteHostFile(DriveCHost(("cfg/house/t" + std::to_string(i) + ".ini").c_str()),
                          "[S]\r\nK=" + strValue + std::to_string(i) + "\r\n");
    };
    for (const bool bAged : { false, true }) {
        SCOPED_TRACE(bAged ? "aged" : "just written");
        vWriteAll(bAged ? "old" : "new");
        if (bAged)
            LetTimePass();
        const auto nDescriptorsBefore = nOpenDescriptors();
        std::vector<std::shared_ptr<const void>> aFirst;
        for (int i = 0; i < nFiles; ++i)
            aFirst.push_back(KvProfileVersion(strFile(i).c_str()));
        EXPECT_LE(nOpenDescriptors() - nDescriptorsBefore, 100);
        for (int i = 0; i < nFiles; ++i) {
            char sz[64] = {};
            GetPrivateProfileString("S", "K", "dflt", sz, sizeof sz, strFile(i).c_str());
            EXPECT_EQ(std::string(sz), (bAged ? "old" : "new") + std::to_string(i));
            EXPECT_EQ(KvProfileVersion(strFile(i).c_str()), aFirst[size_t(i)]) << i;
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(DriveCHost("cfg/house"), ec);
}

// A package's design files are read in the project's folder and again as
// their copies in the job folder: a copy of the very same bytes is the same
// version, and a change of either file leaves the other as it was.
TEST_F(KeptProfiles, ACopyOfAFileWithItsVeryBytesTakesItsParseAndEachChangesAlone)
{
    const std::string strBytes = "[S]\r\nK=one\r\n";
    WriteHostFile(DriveCHost("cfg/job/t1.ini"), strBytes);
    WriteHostFile(DriveCHost("cfg/copy/t1.ini"), strBytes);
    WriteHostFile(DriveCHost("cfg/copy/t2.ini"), "[S]\r\nK=two\r\n");
    auto strRead = [](const char* pszFile) {
        char sz[64] = {};
        GetPrivateProfileString("S", "K", "dflt", sz, sizeof sz, pszFile);
        return std::string(sz);
    };
    const auto pJob = KvProfileVersion("C:\\cfg\\job\\t1.ini");
    ASSERT_NE(pJob, nullptr);
    EXPECT_EQ(KvProfileVersion("C:\\cfg\\copy\\t1.ini"), pJob);
    EXPECT_NE(KvProfileVersion("C:\\cfg\\copy\\t2.ini"), pJob);
    WriteHostFile(DriveCHost("cfg/job/t1.ini"), "[S]\r\nK=changed\r\n");
    EXPECT_EQ(strRead("C:\\cfg\\job\\t1.ini"), "changed");
    EXPECT_EQ(strRead("C:\\cfg\\copy\\t1.ini"), "one");
    EXPECT_EQ(KvProfileVersion("C:\\cfg\\copy\\t1.ini"), pJob);
    ASSERT_TRUE(WritePrivateProfileString("S", "K", "mine", "C:\\cfg\\copy\\t1.ini"));
    EXPECT_EQ(strRead("C:\\cfg\\copy\\t1.ini"), "mine");
    EXPECT_EQ(strRead("C:\\cfg\\job\\t1.ini"), "changed");
    std::error_code ec;
    std::filesystem::remove_all(DriveCHost("cfg/job"), ec);
    std::filesystem::remove_all(DriveCHost("cfg/copy"), ec);
}

// A file of a great many short lines parses into more than the whole keep
// may hold: it is not kept, and the parses kept before it stay.
TEST_F(KeptProfiles, AParseLargerThanTheWholeKeepLeavesTheOthersKept)
{
    auto strFile = [](int i) { return "C:\\cfg\\few\\t" + std::to_string(i) + ".ini"; };
    for (int i = 0; i < 3; ++i)
        WriteHostFile(DriveCHost(("cfg/few/t" + std::to_string(i) + ".ini").c_str()), "[S]\r\nK=v\r\n");
    std::vector<std::shared_ptr<const void>> aFirst;
    for (int i = 0; i < 3; ++i)
        aFirst.push_back(KvProfileVersion(strFile(i).c_str()));
    WriteHostFile(DriveCHost("cfg/few/lines.ini"), std::string((1 << 20) - 64, '\n') + "[S]\nK=last\n");
    char sz[64] = {};
    GetPrivateProfileString("S", "K", "dflt", sz, sizeof sz, "C:\\cfg\\few\\lines.ini");
    EXPECT_EQ(std::string(sz), "last");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(KvProfileVersion(strFile(i).c_str()), aFirst[size_t(i)]) << i;
    std::error_code ec;
    std::filesystem::remove_all(DriveCHost("cfg/few"), ec);
}

// A file missing when the burst first looked stays missing for it until
// this program makes a file.
TEST_F(KeptProfiles, AFileMissingInABurstIsSeenOnceThisProgramMakesIt)
{
    std::error_code ec;
    std::filesystem::remove(IniHost(), ec);
    KvProfileReadBurst burst;
    EXPECT_EQ(Get(), "dflt");
    WriteHostFile(IniHost(), "[S]\r\nK=outside\r\n");
    EXPECT_EQ(Get(), "dflt");
    WritePrivateProfileString("S", "K", "made", m_pszIni);
    EXPECT_EQ(Get(), "made");
}

// A change this program makes to another file leaves what the burst took
// of this one; a change that may have touched any file (a folder's, one
// noted without a path) has the burst look at every file again.
TEST_F(KeptProfiles, AReadBurstLooksAgainOnlyAtTheFilesThisProgramChanged)
{
    struct
    {
        const char* pszName;
        void (*pChange)(KeptProfiles&);
        const char* pszAfter;
    } cases[] = {
        {"another file written",
         [](KeptProfiles&) { WritePrivateProfileString("S", "K", "x", "C:\\cfg\\other.ini"); }, "one"},
        {"other files written key by key, many times over",
         [](KeptProfiles&) {
             for (int i = 0; i < 6000; ++i)
                 WritePrivateProfileString("S", std::to_string(i % 7).c_str(), "x",
                                           i < 3000 ? "C:\\cfg\\other.ini" : "C:\\cfg\\third.ini");
         },
         "one"},
        {"another file made and deleted",
         [](KeptProfiles&) {
             WritePrivateProfileString("S", "K", "x", "C:\\cfg\\other.ini");
             DeleteFile("C:\\cfg\\other.ini");
         },
         "one"},
        {"this file written under another case",
         [](KeptProfiles&) { WritePrivateProfileString("T", "K", "x", "C:\\CFG\\KEPT.INI"); }, "outside"},
        {"a file of its name in another folder written",
         [](KeptProfiles& t) {
             std::filesystem::create_directories(t.DriveCHost("cfg2"));
             WritePrivateProfileString("T", "K", "x", "C:\\cfg2\\kept.ini");
         },
         "outside"},
        {"a folder made", [](KeptProfiles&) { CreateDirectory("C:\\cfg\\sub", nullptr); }, "outside"},
        {"a folder moved",
         [](KeptProfiles& t) {
             std::filesystem::create_directories(t.DriveCHost("cfgsub"));
             MoveFile("C:\\cfgsub", "C:\\cfgsub2");
         },
         "outside"},
        {"a change noted without a path", [](KeptProfiles&) { KvNoteOwnChange(nullptr); }, "outside"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        WriteHostFile(IniHost(), "[S]\r\nK=one\r\n");
        {
            KvProfileReadBurst burst;
            EXPECT_EQ(Get(), "one");
            // Another program's change: unseen until a change of this
            // program's may have touched the file.
            WriteHostFile(IniHost(), "[S]\r\nK=outside\r\n");
            c.pChange(*this);
            EXPECT_EQ(Get(), c.pszAfter);
        }
        std::error_code ec;
        for (const char* pszFolder : {"cfg/sub", "cfgsub", "cfgsub2", "cfg2"})
            std::filesystem::remove_all(DrivePath("c", pszFolder), ec);
        for (const char* pszFile : {"cfg/other.ini", "cfg/third.ini"})
            std::filesystem::remove(DrivePath("c", pszFile), ec);
    }
}

// Inside a burst, whether a file is there and its attributes answer as the
// burst's first look found them, until this program changes that file or a
// folder; another program's change is seen once the burst is over.
TEST_F(KeptProfiles, ABurstAnswersWhetherAFileIsThereAsItFirstLookedUntilThisProgramChangesIt)
{
    struct
    {
        const char* pszName;
        bool bThereFirst;
        void (*pChange)(KeptProfiles&);
        DWORD dwAfter;
    } cases[] = {
        {"another file written", true,
         [](KeptProfiles&) { WritePrivateProfileString("S", "K", "x", "C:\\cfg\\other.ini"); },
         FILE_ATTRIBUTE_ARCHIVE},
        {"another file written, this one missing first", false,
         [](KeptProfiles&) { WritePrivateProfileString("S", "K", "x", "C:\\cfg\\other.ini"); },
         INVALID_FILE_ATTRIBUTES},
        {"this file written", true, [](KeptProfiles&) { WritePrivateProfileString("S", "K", "x", "C:\\cfg\\kept.ini"); },
         FILE_ATTRIBUTE_ARCHIVE},
        {"this file made", false,
         [](KeptProfiles&) { WritePrivateProfileString("S", "K", "x", "C:\\cfg\\kept.ini"); }, FILE_ATTRIBUTE_ARCHIVE},
        // Made again by the other program first, so that this one's change
        // has a file to change.
        {"this file deleted", true,
         [](KeptProfiles& t) {
             WriteHostFile(t.IniHost(), "[S]\r\nK=back\r\n");
             DeleteFile("C:\\cfg\\kept.ini");
         },
         INVALID_FILE_ATTRIBUTES},
        {"this file made read-only", true,
         [](KeptProfiles& t) {
             WriteHostFile(t.IniHost(), "[S]\r\nK=back\r\n");
             SetFileAttributes("C:\\cfg\\kept.ini", FILE_ATTRIBUTE_READONLY);
         },
         FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE},
        {"a folder made", true, [](KeptProfiles&) { CreateDirectory("C:\\cfg\\sub", nullptr); }, INVALID_FILE_ATTRIBUTES},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        std::error_code ec;
        std::filesystem::remove(IniHost(), ec);
        if (c.bThereFirst)
            WriteHostFile(IniHost(), "[S]\r\nK=one\r\n");
        {
            KvProfileReadBurst burst;
            EXPECT_EQ(GetFileAttributes(m_pszIni) != INVALID_FILE_ATTRIBUTES, c.bThereFirst);
            // Another program's change: deleted where it was, made where
            // it was not; unseen until a change of this program's may have
            // touched the file.
            if (c.bThereFirst)
                std::filesystem::remove(IniHost(), ec);
            else
                WriteHostFile(IniHost(), "[S]\r\nK=outside\r\n");
            EXPECT_EQ(GetFileAttributes(m_pszIni) != INVALID_FILE_ATTRIBUTES, c.bThereFirst);
            c.pChange(*this);
            const DWORD dw = GetFileAttributes(m_pszIni);
            EXPECT_EQ(dw, c.dwAfter);
            if (dw == INVALID_FILE_ATTRIBUTES)
                EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
        }
        // Once the burst is over the file answers as it is.
        EXPECT_EQ(GetFileAttributes(m_pszIni) != INVALID_FILE_ATTRIBUTES, std::filesystem::exists(IniHost(), ec));
        SetFileAttributes(m_pszIni, FILE_ATTRIBUTE_NORMAL);
        std::filesystem::remove_all(DrivePath("c", "cfg/sub"), ec);
        std::filesystem::remove(DrivePath("c", "cfg/other.ini"), ec);
        std::filesystem::remove(IniHost(), ec);
    }
}

} // namespace kv_profiletest
