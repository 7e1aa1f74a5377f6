// Module-line labels: the letter sequence past Z and ZZ, start texts, and
// the next label that is still free.
#include <gtest/gtest.h>

#include <string>

#include "drawing/RModuleLineLabels.h"

namespace
{
// Steps the generator n times and returns the last label. The generator keeps its place, so a
// second call goes on from there; with n = 0 the result is empty.
std::string NthLabel(CRStringGenerator& generator, int n)
{
    CString strLabel;
    for (int i = 0; i < n; ++i)
        strLabel = generator.strNext();
    return (LPCTSTR)strLabel;
}
}

TEST(ModuleLineLabels, LettersRunLikeSpreadsheetColumns)
{
    // The first label is the start text itself, and an empty one counts as "A". One letter gives
    // 26 labels and two give 26 * 26 = 676 more, so "ZZ" is number 702.
    const struct
    {
        const char* pszStart;
        int n;
        const char* pszLabel;
    } cases[] = {{"A", 1, "A"},    {"A", 26, "Z"},    {"A", 27, "AA"},  {"A", 52, "AZ"}, {"A", 53, "BA"},
                 {"A", 702, "ZZ"}, {"A", 703, "AAA"}, {"", 1, "A"},     {"C", 1, "C"},   {"Z", 2, "AA"},
                 {"AZ", 2, "BA"},  {"ZZ", 2, "AAA"}};
    for (const auto& c : cases)
    {
        CRGenSpreadCols letters(c.pszStart);
        EXPECT_EQ(NthLabel(letters, c.n), c.pszLabel) << c.pszStart << " #" << c.n;
    }
}

TEST(ModuleLineLabels, NumbersFromTheirStartText)
{
    // A start text that is no number counts from 0, so the second label after an empty text is
    // "1".
    const struct
    {
        const char* pszStart;
        int n;
        const char* pszLabel;
    } cases[] = {{"1", 1, "1"}, {"1", 3, "3"}, {"10", 1, "10"}, {"x", 1, "0"}, {"", 2, "1"}};
    for (const auto& c : cases)
    {
        CRGenNumbers numbers(c.pszStart);
        EXPECT_EQ(NthLabel(numbers, c.n), c.pszLabel) << c.pszStart << " #" << c.n;
    }
}

TEST(ModuleLineLabels, TheNextFreeLabelSkipsUsedOnesUpToAHundredTries)
{
    CStringArray aUsed;
    aUsed.Add("B");
    CRGenSpreadCols letters("A");
    EXPECT_EQ(std::string(strNextFreeLabel(letters, aUsed)), "A");
    // The generator goes on from "A", meets the used "B" and passes to "C".
    EXPECT_EQ(std::string(strNextFreeLabel(letters, aUsed)), "C");
    // Exact comparison: a lower-case label does not reserve its letter.
    aUsed.Add("d");
    EXPECT_EQ(std::string(strNextFreeLabel(letters, aUsed)), "D");

    CStringArray aAll;
    for (int i = 1; i <= 150; ++i)
    {
        CString s;
        s.Format("%d", i);
        aAll.Add(s);
    }
    // All of 1 to 150 are taken, so the search stops at its hundredth try and returns "100"
    // although it is in use.
    CRGenNumbers numbers("1");
    EXPECT_EQ(std::string(strNextFreeLabel(numbers, aAll)), "100");
}

TEST(ModuleLineLabels, AStartTextTooLongForTheCounterCountsByItsLeadingLetters)
{
    const std::string strZs(40, 'Z');
    CRGenSpreadCols letters(strZs.c_str());
    EXPECT_EQ(NthLabel(letters, 1), std::string(11, 'Z'));
    // The same generator goes on: eleven Z carry over into twelve A.
    EXPECT_EQ(NthLabel(letters, 1), std::string(12, 'A'));
    // Characters below "A" are digits below zero: no letters, and no
    // counter running over either.
    CRGenSpreadCols below(std::string(40, '!').c_str());
    EXPECT_EQ(NthLabel(below, 3), "");
}
