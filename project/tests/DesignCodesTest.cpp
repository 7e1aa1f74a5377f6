/*
 * Checks the design code helpers: names and countries, the yes or no questions about a code, the
 * tables of defaults, the code found in a truss file, and the list of installed codes. Most
 * helpers take a code number, and some accept -2 for the code of the active document, which the
 * tests set with vSetForcedDoc and clear again. The tables run each helper over chosen codes, and
 * the tests based on files write small ones to the test drive first.
 */
#include "project/tests/SystemFolderTest.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxColl.h"
#include "platform/win32/WinPath.h"
#include "project/DesignCodeDefaults.h"
#include "project/DesignCodeDepths.h"
#include "project/DesignCodeList.h"
#include "project/DesignCodeNames.h"
#include "project/DesignCodeTests.h"

#include <string>

namespace
{
class DesignCodesTest : public SystemFolderTest
{
};
} // namespace

TEST(DesignCodes, NamesAndCountries)
{
    struct Case { int nCode; const char* pszName; };
    // Numbers without a code, such as 16 and 110, give an empty name, and so does -2 here.
    for (const Case& c : {Case{2, "NS"}, {3, "UK"}, {7, "BK"}, {15, "SA"}, {17, "RU"}, {101, "ECSE"},
                          {109, "ECIS"}, {111, "ECGB2026"}, {112, "ECIS2026"}, {1, ""}, {16, ""}, {110, ""}, {-2, ""}})
        EXPECT_EQ(strGetCodeName(c.nCode), CString(c.pszName)) << c.nCode;
    EXPECT_EQ(strGetCodeSuffix(102), CString(" [ECGB]"));
    EXPECT_EQ(strGetCodeSuffix(16), CString(" []"));
    EXPECT_EQ(strNotSetText(true), CString("NotSet"));
    EXPECT_EQ(strNotSetText(false), CString("Unspecified"));

    struct Country { const char* pszText; int nCode; };
    // The text must match exactly: lower case gb and the longer GBR are both refused with -1. NR
    // and BK lead to the same code 7.
    for (const Country& c : {Country{"NS", 2}, {"D6", 14}, {"NR", 7}, {"BK", 7}, {"SE", 101}, {"GB", 102},
                             {"IT", 108}, {"gb", -1}, {"XX", -1}, {"", -1}, {"GBR", -1}})
        EXPECT_EQ(nCodeFromCountry(c.pszText), c.nCode) << c.pszText;
}

TEST(DesignCodes, Predicates)
{
    struct Case { int nCode; bool bUK, bFO, bMP, bEuro, bDeflection; };
    // UK codes split three ways: 102 and 111 are FO, 109 and 112 are MP, and 3 is neither. Codes
    // 110 and 4 have deflection limits without being Euro codes, so one answer cannot be derived
    // from the other.
    const Case aCases[] = {
        {3, true, false, false, false, false},  {102, true, true, false, true, true},
        {111, true, true, false, true, true},   {109, true, false, true, true, true},
        {112, true, false, true, true, true},   {101, false, false, false, true, true},
        {110, false, false, false, false, true}, {8, false, false, false, false, false},
        {10, false, false, false, false, false}, {4, false, false, false, false, true},
    };
    for (const Case& c : aCases)
    {
        EXPECT_EQ(bIsUKCode(c.nCode), c.bUK) << c.nCode;
        // Both functions agree on real code numbers and part ways only at -2, which is checked
        // below.
        EXPECT_EQ(bIsUKCodeValue(c.nCode), c.bUK) << c.nCode;
        EXPECT_EQ(bIsCodeFO(c.nCode), c.bFO) << c.nCode;
        EXPECT_EQ(bIsCodeMP(c.nCode), c.bMP) << c.nCode;
        EXPECT_EQ(bIsEuroCode(c.nCode), c.bEuro) << c.nCode;
        EXPECT_EQ(bCodeHasDeflectionLimits(c.nCode), c.bDeflection) << c.nCode;
    }
    EXPECT_TRUE(bIsCode3(3));
    EXPECT_FALSE(bIsNotCode4(4));
    EXPECT_TRUE(bIsNotCode4(-2));

    CKapDoc doc;
    doc.eDesignCode = 111;
    EXPECT_FALSE(bIsCodeFO(-2)) << "no active document";
    EXPECT_FALSE(bIsUKOrSACode(nullptr));
    // From here on -2 has a document to refer to. bIsCodeFO and bIsUKCode look up its code 111,
    // whereas bIsUKCodeValue and bIsEuroCode treat -2 as an ordinary number and answer false.
    vSetForcedDoc(&doc);
    EXPECT_TRUE(bIsCodeFO(-2));
    EXPECT_TRUE(bIsUKCode(-2));
    EXPECT_FALSE(bIsUKCodeValue(-2));
    EXPECT_FALSE(bIsEuroCode(-2)) << "takes the code as it is";
    EXPECT_TRUE(bIsUKOrSACode(&doc));
    vSetForcedDoc(nullptr);

    CKapDoc sa, uk, other;
    sa.eDesignCode = 15;
    uk.eDesignCode = 3;
    other.eDesignCode = 4;
    EXPECT_TRUE(bIsUKOrSACode(&sa));
    EXPECT_FALSE(bIsUKOrSACode(&other));
    // Types 5 and 11 are allowed for all three documents and 23 only for code 15. The range starts
    // at 0 and runs past the highest type named, so the answer for unlisted types is pinned down
    // as well.
    for (int nType = 0; nType <= 25; ++nType)
    {
        const bool bSA = nType == 2 || nType == 4 || nType == 5 || nType == 11 || nType == 23;
        const bool bUK = nType != 9 && nType != 10 && nType != 21 && nType != 22 && nType != 23;
        EXPECT_EQ(bIsBracingTypeAllowed(&sa, nType), bSA) << nType;
        EXPECT_EQ(bIsBracingTypeAllowed(&uk, nType), bUK) << nType;
        EXPECT_EQ(bIsBracingTypeAllowed(&other, nType), nType == 5 || nType == 11) << nType;
    }
}

TEST(DesignCodes, DefaultTables)
{
    struct Case { int nCode; double d87, d88; int n95; double d66; int n30, n31, n32, n35; };
    // Several codes share a full row: 13 has the values of 4, 104 those of 2, and 112 those of 3.
    const Case aCases[] = {
        {1, 170, 2400, 95, 300, 0, 170, 120, 45},     {2, 148, 2400, 98, 300, 0, 98, 148, 48},
        {3, 100, 2400, 97, 600, 0, 97, 97, 47},       {4, 240, 2850, 95, 300, 80, 200, 120, 45},
        {9, 100, 2400, 95, 300, 97, 225, 147, 45},    {10, 160, 2400, 95, 300, 0, 0, 0, 45},
        {13, 240, 2850, 95, 300, 80, 200, 120, 45},   {15, 73, 2400, 95, 300, 0, 0, 0, 45},
        {17, 140, 2400, 95, 300, 0, 180, 100, 45},    {103, 150, 2400, 95, 300, 0, 98, 98, 45},
        {104, 148, 2400, 98, 300, 0, 98, 148, 48},    {112, 100, 2400, 97, 600, 0, 97, 97, 47},
    };
    for (const Case& c : aCases)
    {
        EXPECT_EQ(dDefaultCommonReal87(c.nCode), c.d87) << c.nCode;
        EXPECT_EQ(dDefaultCommonReal88(c.nCode), c.d88) << c.nCode;
        EXPECT_EQ(nDefaultCommonReal95(c.nCode), c.n95) << c.nCode;
        EXPECT_EQ(dDefaultCommonReal66(c.nCode), c.d66) << c.nCode;
        EXPECT_EQ(nCodeDefaultDim30(c.nCode), c.n30) << c.nCode;
        EXPECT_EQ(nCodeDefaultDim31(c.nCode), c.n31) << c.nCode;
        EXPECT_EQ(nCodeDefaultDim32(c.nCode), c.n32) << c.nCode;
        EXPECT_EQ(nCodeDefaultDim35(c.nCode), c.n35) << c.nCode;
        EXPECT_EQ(dCodeValue250Or50(c.nCode), bIsUKCodeValue(c.nCode) ? 250 : 50) << c.nCode;
        EXPECT_EQ(nCodeDefaultChoice(c.nCode), bIsUKCodeValue(c.nCode) ? 2 : 0) << c.nCode;
    }
    // With no active document -2 falls back to 148, the value that code 2 has in the table.
    EXPECT_EQ(dDefaultCommonReal87(-2), 148) << "without a document";

    CKapDoc doc;
    doc.eDesignCode = 7;
    doc.pGetCommon()->vSetReal(28, 44);
    // For code 7 the value comes from the project, here the 44 just stored. For code 109 further
    // down the same document gives a fixed 35 although 44 is still stored.
    EXPECT_EQ(dDefaultTypeValue(&doc), 44);
    EXPECT_EQ(nDefaultTypeMode(&doc, 0), 0);
    // This function takes no argument and sees only the active document, so it gives 0 until one
    // is set, then 5 for code 109 and 10 for code 15.
    EXPECT_EQ(dCodeDefault5Or10(), 0);
    vSetForcedDoc(&doc);
    EXPECT_EQ(dDefaultCommonReal87(-2), 170);
    doc.eDesignCode = 109;
    EXPECT_EQ(dDefaultTypeValue(&doc), 35);
    EXPECT_EQ(nDefaultTypeMode(&doc, 2), 2);
    // For code 109 a mode of 2 is kept, while 1 is turned into 0.
    EXPECT_EQ(nDefaultTypeMode(&doc, 1), 0);
    EXPECT_EQ(dCodeDefault5Or10(), 5);
    doc.eDesignCode = 15;
    EXPECT_EQ(dCodeDefault5Or10(), 10);
    vSetForcedDoc(nullptr);
}

TEST_F(DesignCodesTest, TrussFilesRevealTheirCode)
{
    auto strFile = [&](const std::string& strName, int nFormat, const std::string& strText) {
        std::string strBytes;
        // The file starts with its format number as two bytes, low byte first: 300 is 0x012C and
        // is written as 2C 01.
        strBytes += char(nFormat & 0xFF);
        strBytes += char(nFormat >> 8);
        strBytes += strText;
        WriteHostFile(DrivePath("c/import/" + strName), strBytes);
        return CString(("c:\\import\\" + strName).c_str());
    };
    // The eight letters are padded with zero bytes to 45 characters, the same length as the 43
    // filler characters plus two code letters used for format 300.
    const std::string strGB = std::string("Truss GB") + std::string(45 - 8, '\0');
    struct Case { const char* pszName; int nFormat; std::string strText; int nCode; };
    // The same content is refused with format 141 and accepted with 142. With only the eight
    // letters after the format number it is refused again, although GB is there to be read.
    const Case aCases[] = {
        {"old.trs", 141, strGB, -1},
        {"gb.trs", 142, strGB, 102},
        {"short.trs", 142, std::string("Truss GB"), -1},
        {"unknown.trs", 300, std::string(43, 'x') + "ZZ", -1},
        {"full.trs", 300, std::string(43, 'x') + "SA", 15},
    };
    for (const Case& c : aCases)
    {
        // Starts at 0, which is no expected result, so a -1 afterwards proves that the function
        // sets it on failure too.
        int nCode = 0;
        EXPECT_EQ(bReadTrussFileCode(strFile(c.pszName, c.nFormat, c.strText), nCode), c.nCode != -1) << c.pszName;
        EXPECT_EQ(nCode, c.nCode) << c.pszName;
    }
    int nCode = 0;
    EXPECT_FALSE(bReadTrussFileCode("c:\\import\\missing.trs", nCode));
    EXPECT_EQ(nCode, -1);
}

TEST_F(DesignCodesTest, InstalledCodes)
{
    // The files cover a full entry, the excluded code 11, an entry with neither a name nor a Code
    // key, and a file whose name does not begin with code_.
    vWriteSystemFile("code_UK.int", "[ZOL]\nCodeNr=3\nCode=UKX\n[Code]\nName=British\n");
    vWriteSystemFile("code_PL.int", "[ZOL]\nCodeNr=11\n");
    vWriteSystemFile("code_SA.int", "[ZOL]\nCodeNr=15\nSteel=1\n[Code]\nManLoadActive=2\nWindOnOverhangActive=1\n"
                                    "WindOnOverhangDefault=3\n[BuildingDimensions]\nShow=1\nType=2\n"
                                    "[SplicePin]\nTypes=4, 7,x,12\n[Durations]\nSnow=5\n");
    vWriteSystemFile("notes.int", "");

    CStringArray aNames, aTexts;
    CUIntArray aNumbers;
    // All three arrays get one entry beforehand, so that they stay in step when the function
    // appends to them.
    aNames.Add("held before");
    aNumbers.Add(0);
    aTexts.Add("");
    // The result is the size of the list and not the number of codes found: one entry from before
    // plus UK and SA makes 3.
    EXPECT_EQ(nListDesignCodes(aNames, aNumbers, &aTexts), 3) << "the list counts what it held before";
    ASSERT_EQ(aNames.GetSize(), 3);
    // Keyed by code number so that the checks do not depend on the order in which the files are
    // found. The loop starts at 1 to pass over the entry put in by the test.
    std::map<UINT, std::pair<CString, CString>> mapFound;
    for (INT_PTR i = 1; i < aNames.GetSize(); ++i)
        mapFound[aNumbers[i]] = {aNames[i], aTexts[i]};
    // Uses count because looking up 11 with the index operator would itself add an entry for it.
    EXPECT_EQ(mapFound.count(11), 0u) << "code 11 is left out";
    EXPECT_EQ(mapFound[3].first, CString("British"));
    EXPECT_EQ(mapFound[3].second, CString("UKX"));
    EXPECT_EQ(mapFound[15].first, CString("SA")) << "a file without a name shows its name part";
    EXPECT_EQ(mapFound[15].second, CString());
}
