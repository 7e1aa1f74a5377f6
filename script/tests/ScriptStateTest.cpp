/*
 * Checks the script reader from its smallest parts up: first the functions that split lines and
 * read numbers, called directly, then whole scripts run on a project. Two tests use random text
 * and compare two ways to one result: block values against a plain map, and numbers read in place
 * against numbers of split items. Their generators start from a fixed seed, so a failing case
 * comes back on the next run. The script tests look at what a run leaves behind in the target
 * array, the message boxes and the display flags.
 */
#include "script/tests/ScriptTestSupport.h"

#include "core/RArc.h"
#include "core/RCircle.h"
#include "drawing/REllipse.h"
#include "drawing/RGroupObject.h"
#include "drawing/RLine.h"
#include "drawing/RRichText.h"
#include "drawing/RShowMode.h"
#include "drawing/RUserLineType.h"
#include "project/RCommon.h"
#include "project/RLayers.h"
#include "runtime/ClassNames.h"
#include "runtime/SplitText.h"
#include "walls/RWall.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <random>
#include <string>
#include <vector>

// Only a space ends the word: with a tab after LINE the whole line is the word and the rest is
// empty. Once a space has ended it, further blanks are skipped, tabs too. A line that starts with
// a space has an empty word and so names no command.
TEST(ScriptLexTest, CommandWordEndsAtTheFirstSpaceOnly)
{
    struct Case
    {
        const char* pszLine;
        const char* pszWord;
        const char* pszRest;
    } cases[] = {
        {"LINE 0,0,1,1", "LINE", "0,0,1,1"},
        {"LINE    \t 5", "LINE", "5"},
        {"LINE\t0,0", "LINE\t0,0", ""},
        {" LINE 1", "", "LINE 1"},
        {"ENDPOLYLINE", "ENDPOLYLINE", ""},
    };
    for (const Case& c : cases)
    {
        CString strWord, strRest;
        vSplitCommandWord(c.pszLine, strWord, strRest);
        EXPECT_EQ(strWord, CString(c.pszWord)) << c.pszLine;
        EXPECT_EQ(strRest, CString(c.pszRest)) << c.pszLine;
    }
}

TEST(ScriptLexTest, KeysValuesPairsAndNumbers)
{
    CString strKey, strValue;
    // The split is at the first ":=", so a second one stays in the value.
    vSplitKeyValue("Span:=8000:=1", strKey, strValue);
    EXPECT_EQ(strKey, CString("Span"));
    EXPECT_EQ(strValue, CString("8000:=1"));
    // Without ":=" there is no key. strKey still holds Span from the call before, so the function
    // has to clear it.
    vSplitKeyValue("Span=8000", strKey, strValue);
    EXPECT_TRUE(strKey.IsEmpty());
    EXPECT_EQ(strValueAfterAssign("TCDepth:=45"), CString("45"));
    EXPECT_TRUE(strValueAfterAssign("TCDepth").IsEmpty());
    CString strBlanks = " a \tb ";
    vRemoveBlanks(strBlanks);
    EXPECT_EQ(strBlanks, CString("ab"));

    double a = 0, b = 0;
    vParsePair("22,35", a, b);
    EXPECT_DOUBLE_EQ(a, 22.0);
    EXPECT_DOUBLE_EQ(b, 35.0);
    // A single number counts for both halves.
    vParsePair("22", a, b);
    EXPECT_DOUBLE_EQ(b, 22.0);
    // An empty first half makes both numbers 0; the 35 is not used. Both variables hold 22 before
    // the call, so the zeros must have been written.
    vParsePair(",35", a, b);
    EXPECT_DOUBLE_EQ(a, 0.0);
    EXPECT_DOUBLE_EQ(b, 0.0);

    // The longest number at the start counts and the rest is ignored; an exponent without digits
    // is left off. Unlike strtod, the reader takes neither inf nor hexadecimal, so 0x10 gives 0
    // and not 16.
    EXPECT_DOUBLE_EQ(dScriptReal("  -12.5e2xyz"), -1250.0);
    EXPECT_DOUBLE_EQ(dScriptReal("3e"), 3.0);
    EXPECT_DOUBLE_EQ(dScriptReal(".5"), 0.5);
    EXPECT_DOUBLE_EQ(dScriptReal("abc"), 0.0);
    EXPECT_DOUBLE_EQ(dScriptReal("inf"), 0.0);
    EXPECT_DOUBLE_EQ(dScriptReal("0x10"), 0.0);
    // Decimals are cut off, not rounded.
    EXPECT_EQ(nScriptInt("2400.7"), 2400);
    EXPECT_EQ(nScriptInt(" -3"), -3);
    EXPECT_EQ(nScriptInt("x1"), 0);

    CStringArray aItems;
    // Blanks around an item go and an empty item in the middle stays, but nothing is added after a
    // comma at the end: three items, not four.
    vSplitScriptArgs(" 1 , ,3,", aItems);
    ASSERT_EQ(aItems.GetSize(), 3);
    EXPECT_EQ(aItems[0], CString("1"));
    EXPECT_TRUE(aItems[1].IsEmpty());
    EXPECT_EQ(aItems[2], CString("3"));
}

namespace {
// A text of the bytes, zero bytes and all.
std::string strBytes(const CString& str) { return std::string(str.GetString(), size_t(str.GetLength())); }

// Lines of blocks as a hostile script has them: keys asked about in any
// case, with zero bytes in and after them, cut short, doubled, with more
// ":=" in their values, and lines that are no key line at all.
CString strRandomBlockLine(std::mt19937& random, const char* const* apszKeys, int nKeys)
{
    static const char aJunk[] = {'a', 'Z', ':', '=', ',', '.', '5', '-', 'e', ' ', '\t', '\0', '\xe4', '\xc4', '\xff', '\x9f'};
    std::string str;
    // Adds from none up to nMax - 1 characters, so junk(12) gives at most 11.
    const auto junk = [&](int nMax) {
        for (int n = int(random() % unsigned(nMax)); n > 0; --n)
            str += aJunk[random() % sizeof aJunk];
    };
    // One draw in six gives mere junk and one gives junk around a ":=". The other four start from
    // a key that is asked about, so that most lines bear on the result.
    switch (random() % 6)
    {
    case 0:
        junk(12);
        break;
    case 1:
        junk(4);
        str += ":=";
        junk(6);
        break;
    default:
    {
        std::string strKey = apszKeys[random() % unsigned(nKeys)];
        for (char& c : strKey)
            if (random() % 3 == 0)
                c = char(std::tolower((unsigned char)c));
        // Cuts the key to any length from nothing to whole, so an empty key occurs too.
        if (random() % 5 == 0)
            strKey.resize(random() % (strKey.size() + 1));
        str += strKey;
        if (random() % 6 == 0)
        {
            // A zero byte or an X behind the key tests where the comparison of keys ends.
            str += random() % 2 == 0 ? '\0' : 'X';
            junk(3);
        }
        str += ":=";
        junk(8);
        if (random() % 4 == 0)
            str += ":=1";
        break;
    }
    }
    // The length is passed along because a zero byte in the text would otherwise end it.
    return CString(str.data(), int(str.size()));
}
} // namespace

// A block keeps, of every key its reader asks about, what a map of the
// split lines by key kept: the last line's value, whole, with the key in
// capitals when its case does not count. A record started again for the
// next block keeps nothing of the last.
TEST(ScriptLexTest, BlockValuesAreWhatAMapOfTheSplitLinesHeld)
{
    struct SKeyLess
    {
        // CString::Compare also settles which keys with zero bytes in them count as equal, and the
        // block values have to agree with it.
        bool operator()(const CString& a, const CString& b) const { return a.Compare(b) < 0; }
    };
    // The null ends the list for the reader, which is given no count; nKeys leaves it out. Qty is
    // also the start of QtySingle, so a match on the first letters alone would be caught.
    const char* const apszCased[] = {"Qty", "Type", "Pitch", "QtySingle", "TrussMark", "Stub", nullptr};
    const char* const apszCapitals[] = {"MAINTYPE", "SUBTYPE", "PLY", "POSLEFT", "POSRIGHT", "STUBLEFT", "DEPTH", nullptr};
    std::mt19937 random(62);
    CScriptBlockValues reused;
    for (int nBlock = 0; nBlock < 400; ++nBlock)
    {
        const bool bAnyCase = nBlock % 2 == 0;
        const char* const* apszKeys = bAnyCase ? apszCapitals : apszCased;
        const int nKeys = bAnyCase ? 7 : 6;
        CScriptBlockValues values(apszKeys, bAnyCase);
        // Blocks alternate between the two key lists, so the reused record changes from seven keys
        // to six and back, and a value left over from the last block would show.
        reused.vStart(apszKeys, bAnyCase);
        std::map<CString, CString, SKeyLess> map;
        std::string strTrace;
        for (int nLine = int(random() % 30); nLine > 0; --nLine)
        {
            const CString strLine = strRandomBlockLine(random, apszKeys, nKeys);
            strTrace += strBytes(strLine) + "|";
            values.vTakeLine(strLine);
            reused.vTakeLine(strLine);
            CString strKey, strValue;
            vSplitKeyValue(strLine, strKey, strValue);
            if (bAnyCase)
                strKey.MakeUpper();
            // Assigning lets a later line replace an earlier one with the same key. Lines without
            // a key are left out.
            if (!strKey.IsEmpty())
                map[strKey] = strValue;
        }
        SCOPED_TRACE(strTrace);
        for (int i = 0; i < nKeys; ++i)
        {
            const auto it = map.find(apszKeys[i]);
            // A missing key and a key with an empty value both read as an empty text, so presence
            // is checked on its own.
            EXPECT_EQ(values.bHas(apszKeys[i]), it != map.end()) << apszKeys[i];
            EXPECT_EQ(strBytes(values.strText(apszKeys[i])), it != map.end() ? strBytes(it->second) : std::string())
                << apszKeys[i];
            EXPECT_EQ(reused.bHas(apszKeys[i]), it != map.end()) << apszKeys[i];
            EXPECT_EQ(strBytes(reused.strText(apszKeys[i])), strBytes(values.strText(apszKeys[i]))) << apszKeys[i];
        }
    }
}

// An item's number read in the text it was split from is the number of the
// item itself, whatever ends it: blanks, line ends, signs and exponents cut
// short, zero bytes.
TEST(ScriptLexTest, AnItemsNumberReadInItsTextIsTheItemsOwn)
{
    // The comma stands twice among the 16 characters, so about one in eight is a separator and
    // most texts have several items.
    static const char aChars[] = {'1', '7', '0', '.', 'e', 'E', '+', '-', ',', ',', ' ', '\t', '\r', '\n', '\0', 'x'};
    std::mt19937 random(62);
    for (int nCase = 0; nCase < 2000; ++nCase)
    {
        std::string str;
        for (int n = int(random() % 20); n > 0; --n)
            str += aChars[random() % sizeof aChars];
        const CString strText(str.data(), int(str.size()));
        CStringArray aItems;
        vSplitScriptArgs(strText, aItems);
        std::vector<double> aAt;
        // The number is read from the item's first character in the full text, with no end given,
        // so dScriptRealAt must stop at the comma by itself.
        vForEachSplitItem(strText, ',', [&](int nFirst, int) { aAt.push_back(dScriptRealAt(strText.GetString() + nFirst)); });
        SCOPED_TRACE(testing::PrintToString(str));
        // Must hold before the loop, which uses the item's index in aAt. There the numbers are
        // compared exactly, since both readings should give the very same double.
        ASSERT_EQ(aAt.size(), size_t(aItems.GetSize()));
        for (INT_PTR i = 0; i < aItems.GetSize(); ++i)
            EXPECT_EQ(aAt[size_t(i)], dScriptReal(aItems[i])) << i;
    }
}

TEST(ScriptLexTest, ChordDepthWords)
{
    // The depths are kept between calls and belong to no object, so the order of these steps
    // matters: the 45 read here is what the empty value after it has to clear.
    vReadChordDepthWord("TCDepth:=45");
    EXPECT_EQ(nGetScriptTopChordDepth(), 45);
    vReadChordDepthWord("TCDepth:=");
    EXPECT_EQ(nGetScriptTopChordDepth(), 0);
    // The names are looked for anywhere in the word, so one word with both in it sets both depths.
    vReadChordDepthWord("xTCDepthBCDepth:=30");
    EXPECT_EQ(nGetScriptTopChordDepth(), 30);
    EXPECT_EQ(nGetScriptBottomChordDepth(), 30);
    // A negative depth counts as 0.
    vReadChordDepthWord("TCDepth:=-3");
    EXPECT_EQ(nGetScriptTopChordDepth(), 0);
    // Case matters here, unlike in command words: the 40 is not taken and the top depth stays 0.
    vReadChordDepthWord("tcdepth:=40");
    EXPECT_EQ(nGetScriptTopChordDepth(), 0);
    vReadChordDepthWord("BCDepth:=0");
    EXPECT_EQ(nGetScriptBottomChordDepth(), 0);
}

class ScriptStateTest : public ScriptTestBase
{
};

TEST_F(ScriptStateTest, CommandWordsIgnoreCaseButNeedASpaceAndComments)
{
    // Three of these lines draw. The others fail on a leading space, on a tab in place of the
    // space, or are comments, with or without blanks before the semicolon. The first line ends in
    // a carriage return, which must not spoil its last number.
    vRun("LINE 0,0,10,0\r\nline 0,0,0,10\nLine 1,1,2,2\n LINE 5,5,6,6\nLINE\t0,0,1,1\n;LINE 0,0,3,3\n  ;LINE 0,0,4,4\n"
         "\nSetWallRefOffset 3.00\n");
    ASSERT_EQ(m_aTarget.GetSize(), 3);
    auto* pLine = pNth<CRLine>(0);
    EXPECT_DOUBLE_EQ(pLine->m_ptEnd.x, 10.0);
    EXPECT_DOUBLE_EQ(pNth<CRLine>(2)->m_ptStart.x, 1.0);
}

TEST_F(ScriptStateTest, MissingFileShowsTheMessageAndAppendsNothing)
{
    // The answer has to be ready before the call, because the box comes up while the script is
    // being read.
    CKvTestDriver::AnswerMessageBox(64349, IDOK);
    // Called directly, since vRun would write a script file first.
    vParseDesignScript("D:\\jobs\\none.kqi", m_pDoc, m_nLayer, m_nImportAs, m_bColourSet, m_crColour, &m_aTarget,
                       &m_aMacros);
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].strText, CString("Can not open macro file."));
    EXPECT_EQ(m_aTarget.GetSize(), 0);
}

TEST_F(ScriptStateTest, NothingHappensWithoutTargetOrMacroList)
{
    // The script itself is good and would draw a line, so an empty target comes from the null
    // arguments: first no target, then no project.
    WriteHostFile(DrivePath("d/jobs/s/s.kqi"), "LINE 0,0,1,1\n");
    vParseDesignScript("D:\\jobs\\s\\s.kqi", m_pDoc, m_nLayer, m_nImportAs, m_bColourSet, m_crColour, nullptr,
                       &m_aMacros);
    vParseDesignScript("D:\\jobs\\s\\s.kqi", nullptr, m_nLayer, m_nImportAs, m_bColourSet, m_crColour, &m_aTarget,
                       &m_aMacros);
    EXPECT_EQ(m_aTarget.GetSize(), 0);
}

TEST_F(ScriptStateTest, AssemblyOrderAndDisplayFlags)
{
    CRShowMode* pMode = m_pFrame->pGetShowMode();
    ASSERT_NE(pMode, nullptr);
    // The flags are cleared so that a 1 further down can only come from a run.
    pMode->vSetFlag(44, 0);
    pMode->vSetFlag(13, 0);
    pMode->vSetFlag(26, 0);
    // 2.9 is cut to 2. SetWallRef draws no wall, so the flags stay off.
    vRun("IMPORT_AS 2.9\nSetWallRef 1\n");
    EXPECT_EQ(m_nImportAs, 2);
    EXPECT_EQ(pMode->nGetFlag(44), 0);
    EXPECT_EQ(pMode->nGetFlag(13), 0);

    // The objects do not arrive in script order but by kind: arc, circle, line, ellipse, group,
    // text, wall. The group is never closed and still arrives; the line drawn after BEGIN_GROUP is
    // not in the target on its own, which makes seven objects and not eight.
    vRun("StartWall 0,0\nEndWall 5000,0\nTEXT 0,0,1,1,0,100,\"a\"\nELLIPSE 0,0,100,0,0.5,0,6.28\n"
         "CIRCLE 0,0,5\nLINE 0,0,1,1\nARC 0,0,10,0,8\nBEGIN_GROUP\nLINE 0,0,2,2\n");
    ASSERT_EQ(m_aTarget.GetSize(), 7);
    EXPECT_NE(dynamic_cast<CRArc*>(m_aTarget[0]), nullptr);
    EXPECT_EQ(nGetObjectTypeID(m_aTarget[1]), nGetObjectTypeID(pNth<CRCircle>(0)));
    EXPECT_NE(dynamic_cast<CRLine*>(m_aTarget[2]), nullptr);
    EXPECT_NE(dynamic_cast<CREllipse*>(m_aTarget[3]), nullptr);
    EXPECT_NE(dynamic_cast<CRGroupObject*>(m_aTarget[4]), nullptr);
    EXPECT_NE(dynamic_cast<RichText*>(m_aTarget[5]), nullptr);
    EXPECT_NE(dynamic_cast<CRWall*>(m_aTarget[6]), nullptr);
    EXPECT_EQ(pMode->nGetFlag(44), 1);
    EXPECT_EQ(pMode->nGetFlag(13), 1);
    // Flag 26 stays off, so the run does not simply switch on every flag.
    EXPECT_EQ(pMode->nGetFlag(26), 0);
}
