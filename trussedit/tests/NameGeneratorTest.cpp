// Proposed names of objects named through a name format.
#include "app/KapDoc.h"
#include "project/RCommon.h"
#include "trussdata/RFormats.h"
#include "trussedit/RNameGenerator.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Checks the names CRNameGenerator proposes from a format and a list of existing names, and the
// functions beneath it that find a placeholder and match a name to a format. In a format, % stands
// for a number and & for letters.
void vFill(CStringArray& aNames, const std::vector<const char*>& a)
{
    for (const char* p : a)
        aNames.Add(p);
}

TEST(NameGenerator, ProposesTheFirstFreeNumberOrLetters)
{
    CKapDoc doc;
    doc.pGetCommon()->vSetInt(69, 1);
    // The letter case is taken from setting 69 when a generator is made. The setting changes
    // before the second one is built, and upper must go on proposing capitals.
    CRNameGenerator upper(&doc);
    doc.pGetCommon()->vSetInt(69, 0);
    CRNameGenerator lower(&doc);
    // Existing names match without letter case, so Area b takes B from the upper generator too.
    // The lowest gap is used: with 1, 2 and 4 taken the next is 3.
    struct Case
    {
        const CRNameGenerator* pGenerator;
        const char* pszFormat;
        std::vector<const char*> aExisting;
        const char* pszExpected;
    } aCases[] = {
        {&lower, "HL%", {"HL1", "HL2", "HL4"}, "HL3"},
        {&lower, "HL%", {}, "HL1"},
        {&upper, "Area &", {"Area A", "Area b"}, "Area C"},
        {&lower, "Area &", {"Area a", "Area B"}, "Area c"},
        // Another text before the placeholder takes no number.
        {&lower, "HL%", {"XL1", "HL2"}, "HL1"},
        {&lower, "Beam", {"Beam"}, "Beam"},
        {&lower, "T#%", {"T1", "t2"}, "T#3"},
        // The first placeholder decides; the other stays as text.
        {&lower, "&%", {"1"}, "a%"},
    };
    for (const Case& c : aCases) {
        CStringArray aExisting;
        vFill(aExisting, c.aExisting);
        EXPECT_EQ(c.pGenerator->strNextName(c.pszFormat, aExisting), CString(c.pszExpected)) << c.pszFormat;
    }

    CStringArray aAll;
    // With 1 to 101 all taken the search gives up and proposes number 0, not 102.
    for (int n = 1; n <= 101; ++n) {
        CString str;
        str.Format("HL%d", n);
        aAll.Add(str);
    }
    EXPECT_EQ(lower.strNextName("HL%", aAll), CString("HL0"));
}

TEST(NameGenerator, LetterSequencesAndFormatFitting)
{
    CKapDoc doc;
    CRNameGenerator gen(&doc);
    EXPECT_EQ(gen.strNextLetters(""), CString("a"));
    EXPECT_EQ(gen.strNextLetters("a"), CString("b"));
    EXPECT_EQ(gen.strNextLetters("z"), CString("aa"));
    EXPECT_EQ(gen.strNextLetters("Az"), CString("Ba"));

    CString strPart;
    // The result tells the kind of placeholder matched: 1 for a number, 2 for letters, 0 for no
    // match. Fixed text may differ in letter case, but nothing may be left over after it, and the
    // placeholder needs at least one character.
    EXPECT_EQ(CRFormats::nMatchNameFormat("hl12x", "HL%X", strPart), 1);
    EXPECT_EQ(strPart, CString("12"));
    EXPECT_EQ(CRFormats::nMatchNameFormat("HL1a", "HL%", strPart), 0);
    EXPECT_EQ(CRFormats::nMatchNameFormat("HL", "HL%", strPart), 0);
    EXPECT_EQ(CRFormats::nMatchNameFormat("Area Bc", "Area &", strPart), 2);
    EXPECT_EQ(strPart, CString("Bc"));
    int nPos = 0;
    // The same codes are used here, and the position is that of the first placeholder, counted
    // from 0.
    EXPECT_EQ(nGetFormatPlaceholder("A&%", nPos), 2);
    EXPECT_EQ(nPos, 1);
    EXPECT_EQ(nGetFormatPlaceholder("plain", nPos), 0);
}
} // namespace
