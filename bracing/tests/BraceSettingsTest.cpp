// The project's bracing settings: the defaults of a new project, the stored
// form by format with the conversions of older files, the rules the design
// code and the line types impose, and the strongback and size-table services.
#include <gtest/gtest.h>

#include "core/tests/DocArchiveSupport.h"

#include "app/KapDoc.h"
#include "bracing/BraceTypes.h"
#include "bracing/RBraceSettings.h"
#include "project/DesignCodeTests.h"
#include "drawing/RUserLineType.h"
#include "platform/brelutils/LMWebTypes.h"
#include "runtime/tests/RuntimeTestSupport.h"

namespace
{
// Stores the settings at one format and reads them into fresh defaults.
CRBraceSettings roundTrip(CKapDoc& doc, const CRBraceSettings& settings, short nFormat, bool* pbAllRead = nullptr)
{
    // The same Serialize both stores and loads, so it runs on a copy and the caller's const
    // settings stay as they were.
    CRBraceSettings copy = settings;
    std::vector<BYTE> aBytes = aStoreInDoc(doc, nFormat, [&](CArchive& ar) { copy.Serialize(ar); });
    // Starting from the constructor's defaults is what makes a loss visible: a value the format
    // leaves out comes back as its default, not as the value that was set.
    CRBraceSettings back(&doc);
    const bool bAllRead = bLoadFromDoc(doc, nFormat, aBytes, [&](CArchive& ar) { back.Serialize(ar); });
    if (pbAllRead != nullptr)
        *pbAllRead = bAllRead;
    return back;
}
} // namespace

TEST(BraceSettings, ANewProjectAutomatesOnlyGableStrapsAndShowsEveryType)
{
    CRBraceSettings settings;
    // The loop reads m_abAuto directly, because bIsAuto also depends on the mode of the document
    // and would not show the bare default.
    for (int nType = 0; nType < nBraceTypes; ++nType)
    {
        EXPECT_EQ(settings.m_abAuto[nType], nType == BRACE_GABLE_STRAP) << nType;
        EXPECT_TRUE(settings.bIsVisible(nType)) << nType;
        const int nThickness = nType == BRACE_CASSETTE_BRIDGING || nType == BRACE_UPLIFT_STRAP ? 4 : 1;
        EXPECT_EQ(settings.nGetThickness(nType), nThickness) << nType;
    }
    EXPECT_EQ(settings.strGetLabel(BRACE_LONGITUDINAL_RAFTER), "R/L");
    EXPECT_EQ(settings.strGetLabel(BRACE_T_BRACE), "T-Brace");
    EXPECT_EQ(settings.nGetLineType(BRACE_RAKING), 8);
    EXPECT_EQ(settings.nGetLineType(BRACE_STRONGBACK), 2);
    EXPECT_FALSE(settings.strGetLabel(BRACE_UPLIFT_STRAP).IsEmpty()) << "the ceiling strap's code";
    double dDepth = 0, dWidth = 0;
    settings.vGetPlywoodSize(dDepth, dWidth);
    EXPECT_EQ(dDepth, 9.0);
    EXPECT_EQ(dWidth, 100.0);
}

// The setters for row 0 carry the value on to rows 19 and 20, while colour and visibility set on
// those rows themselves are dropped. Colour 255 on row 0 reads as 255 from row 19, and a later 7
// on row 19 still leaves 255.
TEST(BraceSettings, RowsNineteenAndTwentyFollowRowZeroForColourVisibleAndAuto)
{
    CRBraceSettings settings;
    settings.vSetColour(BRACE_LONGITUDINAL, 255);
    settings.vSetVisible(BRACE_LONGITUDINAL, false);
    settings.vSetAuto(BRACE_LONGITUDINAL, true);
    for (int nType : {19, 20})
    {
        EXPECT_EQ(settings.crGetColour(nType), 255u);
        EXPECT_FALSE(settings.bIsVisible(nType));
        // The array itself holds the value here, so vSetAuto has written all three rows; code that
        // reads m_abAuto without a getter depends on that.
        EXPECT_TRUE(settings.m_abAuto[nType]);
    }
    settings.vSetColour(19, 7);
    settings.vSetVisible(20, true);
    EXPECT_EQ(settings.crGetColour(19), 255u) << "set directly, a following row stays";
    EXPECT_FALSE(settings.bIsVisible(20));
    settings.vSetLabel(19, "X");
    EXPECT_EQ(settings.strGetLabel(19), "X") << "labels are their own";
    EXPECT_EQ(settings.strGetLabel(0), "LG");
}

// The values set here differ from the defaults wherever a later check tells stored from default:
// steel width 41 against 40, plywood thickness 12 against 9, perpendicular strap width 7 against
// 5.
TEST(BraceSettings, StoredFormsKeepEveryValueTheFormatHolds)
{
    CKapDoc doc;
    CRBraceSettings settings(&doc);
    settings.m_dTextHeight = 2.5;
    settings.vSetTimberSizeAlt(50, 75);
    settings.vSetStrongback(100, 40, "c24");
    settings.m_bAdaptive = true;
    settings.m_dSteelWidth = 41;
    settings.vSetChordSpaces(3);
    settings.m_bSarking = true;
    settings.vSetLineType(26, 4);
    settings.vSetThickness(3, 5);
    settings.vSetLabel(25, "W");
    settings.vSetColour(24, 0x123456);
    settings.vSetVisible(2, false);
    settings.vSetAuto(5, true);
    settings.m_dPlywoodThickness = 12;
    settings.m_bPlywoodFilled = 1;
    settings.m_crPlywoodFill = 99;
    settings.vSetParallelStrapSize(31, 6);
    settings.vSetPerpendicularStrapSize(32, 7);
    // The setter has already turned "c24" into capitals, before anything is stored, so the round
    // trip below compares a grade in its final form.
    EXPECT_EQ(settings.m_strStrongbackGrade, "C24");

    bool bAllRead = false;
    // Format 589 holds all the values set above, so nothing may fall back to a default here; the
    // older formats below each lose some of them.
    const CRBraceSettings back = roundTrip(doc, settings, 589, &bAllRead);
    EXPECT_TRUE(bAllRead);
    EXPECT_EQ(back.m_dTextHeight, 2.5);
    EXPECT_EQ(back.m_dAltTimberWidth, 75);
    EXPECT_EQ(back.m_dStrongbackDepth, 100);
    EXPECT_EQ(back.m_strStrongbackGrade, "C24");
    EXPECT_TRUE(back.m_bAdaptive);
    EXPECT_EQ(back.m_dSteelWidth, 41);
    EXPECT_EQ(back.nGetChordSpaces(), 3);
    EXPECT_TRUE(back.m_bSarking);
    EXPECT_EQ(back.nGetLineType(26), 4);
    EXPECT_EQ(back.nGetThickness(3), 5);
    EXPECT_EQ(back.strGetLabel(25), "W");
    EXPECT_EQ(back.crGetColour(24), 0x123456u);
    EXPECT_FALSE(back.bIsVisible(2));
    EXPECT_TRUE(back.m_abAuto[5]);
    EXPECT_EQ(back.m_dPlywoodThickness, 12);
    EXPECT_EQ(back.m_bPlywoodFilled, 1);
    EXPECT_EQ(back.m_crPlywoodFill, 99u);
    EXPECT_EQ(back.m_dPerpStrapWidth, 7);

    // Each format a project can be saved in: what it does not hold keeps its
    // default, and the reader takes exactly what the writer put.
    struct Case { short nFormat; bool bAdaptive; double dSteelWidth; int nRow26LineType; double dPerpWidth; };
    // Read downwards, the table shows where fields drop out. Row 26 is already missing at 581,
    // which stores 26 types, rows 0 to 25. Adaptive is gone at 492, the perpendicular strap width
    // falls back to 5 at 490, and the steel width falls back to 40 at 281.
    const Case aCases[] = {
        {581, true, 41, 0, 7},  {492, false, 41, 0, 7}, {490, false, 41, 0, 5},
        {466, false, 41, 0, 5}, {281, false, 40, 0, 5}, {262, false, 40, 0, 5},
    };
    for (const Case& c : aCases)
    {
        // Each round stores the same full settings again, so what one format loses does not carry
        // over into the next case.
        const CRBraceSettings old = roundTrip(doc, settings, c.nFormat, &bAllRead);
        EXPECT_TRUE(bAllRead) << c.nFormat;
        EXPECT_EQ(old.m_bAdaptive, c.bAdaptive) << c.nFormat;
        EXPECT_EQ(old.m_dSteelWidth, c.dSteelWidth) << c.nFormat;
        EXPECT_EQ(old.nGetLineType(26), c.nRow26LineType) << c.nFormat;
        EXPECT_EQ(old.m_dPerpStrapWidth, c.dPerpWidth) << c.nFormat;
        EXPECT_EQ(old.m_dPlywoodThickness, c.nFormat >= 467 ? 12 : 9) << c.nFormat;
    }
}

TEST(BraceSettings, OlderFilesConvertLineTypesAndTheLongitudinalRows)
{
    CKapDoc doc;
    CRBraceSettings settings(&doc);
    settings.vSetLineType(0, 0);
    settings.vSetColour(0, 77);
    settings.vSetAuto(0, true);
    // These two go straight into the arrays, since vSetColour ignores a following row. They give
    // rows 19 and 20 values of their own, which must not show up after a round trip at 481.
    settings.m_acrColour[19] = 1;
    settings.m_astrLabel[20] = "own";

    // Format 481 stores 19 types, rows 0 to 18. Rows 19 and 20 are therefore filled after reading:
    // colour 77 and Auto come from row 0, the labels from the defaults, so neither 1 nor "own"
    // survives.
    const CRBraceSettings at481 = roundTrip(doc, settings, 481);
    EXPECT_EQ(at481.crGetColour(19), 77u);
    EXPECT_TRUE(at481.m_abAuto[20]);
    EXPECT_EQ(at481.strGetLabel(19), "R/L") << "not stored at 481: the default stays";
    EXPECT_EQ(at481.strGetLabel(20), "C/L");

    // A file of 239 as the program of that time wrote it: no sarking, six
    // rows with Auto, line types counted from the first user type.
    std::vector<BYTE> aOld = aStoreInDoc(doc, 239, [](CArchive& ar) {
        // An archive holds no field names or type marks, so order and width are the whole format.
        // A value cast to short takes two bytes and a plain int four; changing either shifts
        // everything read after it.
        for (double d : {1.5, 20.0, 4800.0, 25.0, 100.0})
            ar << d;
        // The closing 6 is the row count, and the loop below must write exactly that many rows.
        ar << (short)2 << (short)1 << 6;
        for (int i = 0; i < 6; ++i)
            ar << 0 << CString("X") << 0 << (short)1 << (short)0;
    });
    CRBraceSettings at239(&doc);
    EXPECT_TRUE(bLoadFromDoc(doc, 239, aOld, [&](CArchive& ar) { at239.Serialize(ar); }));
    EXPECT_EQ(at239.nGetLineType(0), 5) << "line type 0 of a file before 240 reads as 5";
    EXPECT_EQ(at239.nGetThickness(3), 1);
    EXPECT_EQ(at239.nGetChordSpaces(), 2);
    EXPECT_EQ(at239.strGetLabel(5), "X");
    // Six stored rows are rows 0 to 5, so row 6 is the first one the file says nothing about.
    EXPECT_EQ(at239.strGetLabel(6), "WBR") << "rows past the stored count keep their defaults";
    // Row 19 gets the converted value: row 0 is stored as 0, becomes 5, and only that 5 is passed
    // on.
    EXPECT_EQ(at239.nGetLineType(19), 5) << "before 482 the longitudinal rows follow row 0";
}

TEST(BraceSettings, ValidationClearsUnknownLineTypesAndAppliesTheCodeRules)
{
    CKapDoc doc;
    // With these ten entries line type 9 is known to the document and 12 is not, so validation
    // keeps the first and resets the second to 0.
    for (int i = 0; i < 10; ++i)
        doc.pGetLineTypeAr()->Add(new CRUserLineType(1, 10 + i, 5, 0));
    CRBraceSettings settings(&doc);
    settings.vSetLineType(4, 12);
    settings.vSetLineType(5, 9);
    settings.vSetAuto(11, true);

    doc.m_nFormatVersion = 214;
    doc.eDesignCode = 1;
    // vValidate changes the object it is called on, so each of the three cases starts from a new
    // copy of the unvalidated settings.
    CRBraceSettings old = settings;
    old.vValidate(&doc);
    EXPECT_EQ(old.nGetLineType(4), 0);
    EXPECT_EQ(old.nGetLineType(5), 9);
    // At format 214 the Auto flags are replaced as a whole: row 11, switched on above, and the
    // gable strap, on by default, both go off, and BRACE_DESIGN comes on.
    for (int nType = 0; nType < nBraceTypes; ++nType)
        EXPECT_EQ(old.m_abAuto[nType], nType == BRACE_DESIGN) << nType;

    doc.m_nFormatVersion = 589;
    CRBraceSettings current = settings;
    current.vValidate(&doc);
    EXPECT_TRUE(current.m_abAuto[BRACE_GABLE_STRAP]);
    EXPECT_TRUE(current.m_abAuto[BRACE_BATTEN]);

    doc.eDesignCode = 102;
    // The rule below applies to UK codes, so the test stops here if 102 is not one, rather than
    // failing later as if validation were wrong.
    ASSERT_TRUE(bIsUKCode(102));
    CRBraceSettings uk = settings;
    uk.vValidate(&doc);
    EXPECT_FALSE(uk.bIsVisible(BRACE_BATTEN));
    EXPECT_FALSE(uk.m_abAuto[BRACE_BATTEN]);
}

// bIsAuto works out its answer at each call from the stored flag and the state of the document. No
// flag is set again between the two groups of checks, yet the answer for BRACE_DESIGN changes once
// the document is restricted.
TEST(BraceSettings, FloorModeAutomatesOnlyTheSpecialTypes)
{
    CKapDoc doc;
    CRBraceSettings settings(&doc);
    settings.vSetAuto(BRACE_DESIGN, true);
    settings.vSetAuto(BRACE_STRONGBACK, true);
    EXPECT_TRUE(settings.bIsAuto(BRACE_DESIGN));
    doc.pGetCommon()->vSetInt(245, 1);
    ASSERT_TRUE(doc.bIsRestricted());
    EXPECT_FALSE(settings.bIsAuto(BRACE_DESIGN));
    EXPECT_TRUE(settings.bIsAuto(BRACE_STRONGBACK));
}

TEST(BraceSettings, GradesAndTheAdaptiveStrongback)
{
    struct Grade { const char* pszGrade; int nNumber; double dWidth; };
    // The number is the first run of digits in the text, so "a12b34" gives 12, and a text without
    // digits gives 0. The width is 35 for 24 and 26 and 44 for the other grades here, including
    // the one without a number.
    for (const Grade& g : {Grade{"C16", 16, 44}, Grade{"TR26", 26, 35}, Grade{"C24", 24, 35}, Grade{"C22", 22, 44},
                           Grade{"X", 0, 44}, Grade{"a12b34", 12, 44}})
    {
        EXPECT_EQ(nGetGradeNumber(g.pszGrade), g.nNumber) << g.pszGrade;
        EXPECT_EQ(dGetGradeWidth(g.pszGrade), g.dWidth) << g.pszGrade;
    }

    CKapDoc doc;
    CForcedDocScope forced(&doc);
    doc.eDesignCode = 102;
    CRBraceSettings settings(&doc);
    settings.vSetStrongback(90, 35, "tr26");
    EXPECT_EQ(settings.m_strStrongbackGrade, "TR26");
    settings.vSetStrongbackForJoistDepth(350);
    EXPECT_EQ(settings.m_dStrongbackDepth, 90) << "without Adaptive nothing changes";
    settings.m_bAdaptive = true;
    struct Band { double dJoist; double dDepth; };
    // The order goes up and down on purpose: 195 after 350 must bring the depth back from 122 to
    // 97, so the result comes from the joist depth and not from the last strongback. A joist of
    // 300 still belongs to the lowest band.
    for (const Band& b : {Band{350, 122}, Band{195, 97}, Band{401, 147}, Band{100, 97}, Band{300, 97}})
    {
        settings.vSetStrongbackForJoistDepth(b.dJoist);
        EXPECT_EQ(settings.m_dStrongbackDepth, b.dDepth) << b.dJoist;
        EXPECT_EQ(settings.m_dStrongbackWidth, 35);
    }
    settings.vSetStrongbackForWebType(LMWEB_14);
    EXPECT_EQ(settings.m_dStrongbackDepth, 122) << "14 inches is 355.6 mm";

    doc.eDesignCode = 1;
    // Under a UK code 195 would give 97, so the 122 left from the web type shows that the call did
    // nothing.
    settings.vSetStrongbackForJoistDepth(195);
    EXPECT_EQ(settings.m_dStrongbackDepth, 122) << "only for UK codes";
}

class BraceSizeTable : public RuntimeProfileTest
{
};

TEST_F(BraceSizeTable, KeysAreTheRoundedDepthAndWidth)
{
    std::filesystem::create_directories(DrivePath("d/job"));
    // The host path stands for D:\job, the job folder set below, where the lookup finds
    // general.zqi. The directory has to exist before the file is written.
    WriteHostFile(DrivePath("d/job/general.zqi"), "[Bracing]\r\n47_73=12.5\r\n");
    CKapDoc doc;
    doc.m_strJobFolder = "D:\\job\\";
    CRBraceSettings settings(&doc);
    double dValue = 0;
    // 47.4 rounds down to 47 and 72.6 up to 73, which makes the key 47_73; cutting off the
    // decimals would ask for 47_72 and find nothing.
    EXPECT_TRUE(settings.bGetBracingTableValue(47.4, 72.6, dValue));
    EXPECT_EQ(dValue, 12.5);
    EXPECT_FALSE(settings.bGetBracingTableValue(47, 75, dValue));
}

TEST(BraceTypes, CountsRowsAndNames)
{
    struct Count { int nFormat; int nTypes; };
    // The count says how many rows a file of that format holds. Neighbouring formats such as 281
    // and 282, or 581 and 582, pin the exact step at which rows were added.
    for (const Count& c : {Count{281, 6}, Count{282, 8}, Count{349, 8}, Count{355, 11}, Count{356, 12}, Count{358, 13},
                           Count{466, 16}, Count{481, 19}, Count{490, 21}, Count{493, 23}, Count{532, 24},
                           Count{579, 25}, Count{581, 26}, Count{582, 27}})
        EXPECT_EQ(nGetBraceTypeCount(c.nFormat), c.nTypes) << c.nFormat;
    // There are as many rows as types, so if every type is seen, none can appear in two rows. Row
    // order is still not type order: row 1 shows type 19.
    bool abSeen[nBraceTypes] = {};
    for (int nRow = 0; nRow < nBraceTypes; ++nRow)
        abSeen[nGetBraceTypeAtRow(nRow)] = true;
    for (bool b : abSeen)
        EXPECT_TRUE(b);
    EXPECT_EQ(nGetBraceTypeAtRow(1), 19);
    EXPECT_EQ(nGetBraceTypeAtRow(27), -1);
    // The name comes back as a number that depends on both arguments: type 2 gives 65480 with 15
    // and 65424 with 1.
    EXPECT_EQ(strGetBraceTypeName(2, 15), 65480u);
    EXPECT_EQ(strGetBraceTypeName(5, 15), 65481u);
    EXPECT_EQ(strGetBraceTypeName(23, 15), 65445u);
    EXPECT_EQ(strGetBraceTypeName(23, 1), 65427u);
    EXPECT_EQ(strGetBraceTypeName(2, 1), 65424u);
}
