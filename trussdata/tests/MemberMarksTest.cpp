// Marks of new members, decking sheets and cassettes, and marks moved up
// or down, over the members of an active project.
#include "app/KapDoc.h"
#include "floor/RCassette.h"
#include "floor/RDeckingComponent.h"
#include "project/RCommon.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"
#include "trussdata/TrussType.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class MemberMarks : public ::testing::Test
{
protected:
    void SetUp() override { vSetForcedDoc(&m_doc); }
    void TearDown() override { vSetForcedDoc(nullptr); }

    // A member of the project; the project owns it.
    CRTruss* pAdd(int nFamily, int nVariant, const char* pszMark)
    {
        auto* pTruss = new CRTruss(&m_doc, nGetFlatTypeIndex(nFamily, nVariant));
        pTruss->m_strMark = pszMark;
        m_doc.pGetTrussAr()->Add(pTruss);
        return pTruss;
    }
    void vAddAll(int nFamily, int nVariant, std::initializer_list<const char*> marks)
    {
        for (const char* psz : marks)
            pAdd(nFamily, nVariant, psz);
    }
    CString strNext(int nFamily, int nVariant) { return formats().GetNextMark(formats().nGetFlatIndex(nFamily, nVariant)); }
    CRFormats& formats() { return *m_doc.pGetFormats(); }

    CKapDoc m_doc;
};

TEST_F(MemberMarks, NumbersFillTheFirstGapFromTheStart)
{
    formats().vSetMarkFormat(0, 0, "T#%");
    vAddAll(0, 0, {"T01", "T02", "T4"});
    EXPECT_EQ(strNext(0, 0), "T03");
    // Numbers below the start are never used.
    formats().vSetStartText(0, 0, "5");
    EXPECT_EQ(strNext(0, 0), "T05");
    formats().vSetMarkFormat(0, 0, "T%");
    EXPECT_EQ(strNext(0, 0), "T5");
    formats().vSetStartText(0, 0, "");
    EXPECT_EQ(strNext(0, 0), "T3");
    formats().vSetMarkFormat(0, 0, "T##%-A");
    formats().vSetStartText(0, 0, "1");
    pAdd(0, 0, "T001-A");
    EXPECT_EQ(strNext(0, 0), "T002-A");
}

TEST_F(MemberMarks, AMarkCountsWhenItsPrefixMatchesInAnyCaseAndTheRestIsANumber)
{
    vAddAll(0, 0, {"T1", "t2", "T3x", "TT4", "T"});
    EXPECT_EQ(strNext(0, 0), "T3");
    // Main, hip corner, dormer, flat and plated frame share "T%" and so one sequence.
    vAddAll(0, 5, {"T3"});
    vAddAll(0, 6, {"T4"});
    EXPECT_EQ(strNext(0, 7), "T5");
    EXPECT_EQ(strNext(0, 8), "T5");
    // Other formats keep their own.
    EXPECT_EQ(strNext(0, 1), "V1");
    EXPECT_EQ(strNext(1, 0), "P1");
}

TEST_F(MemberMarks, FormatsWithoutPlaceholderOrWithLetters)
{
    formats().vSetMarkFormat(3, 0, "#PLANK");
    pAdd(3, 0, "PLANK");
    EXPECT_EQ(strNext(3, 0), "PLANK");

    formats().vSetMarkFormat(2, 0, "R&");
    formats().vSetStartText(2, 0, "");
    EXPECT_EQ(strNext(2, 0), "Ra");
    pAdd(2, 0, "RA");
    EXPECT_EQ(strNext(2, 0), "Rb");
    m_doc.pGetCommon()->vSetInt(69, 1);
    EXPECT_EQ(strNext(2, 0), "RB");
    m_doc.pGetCommon()->vSetInt(69, 0);
    formats().vSetStartText(2, 0, "z");
    pAdd(2, 0, "Rz");
    EXPECT_EQ(strNext(2, 0), "Raa");
    // The first placeholder counts; the other stays as it is.
    formats().vSetMarkFormat(2, 1, "%&");
    EXPECT_EQ(strNext(2, 1), "1&");
    formats().vSetMarkFormat(2, 1, "&-%");
    formats().vSetStartText(2, 1, "c");
    EXPECT_EQ(strNext(2, 1), "c-%");
}

// The members come in any order, a number may be taken twice, and letter
// marks of the same format never block a number.
TEST_F(MemberMarks, TheFreeNumberIsTheFirstNoMemberHasWhateverTheirOrder)
{
    struct Case
    {
        const char* pszStart;
        std::vector<std::pair<const char*, int>> taken;  // text and kind
        const char* pszExpected;
    };
    const Case cases[] = {
        {"", {}, "T1"},
        {"", {{"3", 1}, {"1", 1}, {"2", 1}}, "T4"},
        {"", {{"2", 1}, {"2", 1}, {"1", 1}, {"1", 1}, {"4", 1}}, "T3"},
        {"", {{"5", 1}, {"4", 1}, {"7", 1}}, "T1"},
        {"4", {{"5", 1}, {"4", 1}, {"7", 1}, {"6", 1}, {"1", 1}}, "T8"},
        {"4", {{"1", 1}, {"2", 1}, {"3", 1}}, "T4"},
        {"", {{"1", 2}, {"2", 1}, {"1", 2}}, "T1"},
        {"", {{"-1", 1}, {"0", 1}, {"1", 1}}, "T2"},
        {"0", {{"-1", 1}, {"0", 1}, {"1", 1}, {"3", 1}}, "T2"},
    };
    for (const Case& c : cases)
    {
        formats().vSetStartText(0, 0, c.pszStart);
        CStringArray aTexts;
        CArray<int, int> aKinds;
        for (const auto& [pszText, nKind] : c.taken)
        {
            aTexts.Add(pszText);
            aKinds.Add(nKind);
        }
        EXPECT_EQ(formats().GetFreeMark("T%", 0, 0, aTexts, aKinds), c.pszExpected) << c.pszExpected;
    }
    // Many members marked in order, each new one against all before it, as
    // a design script marks its trusses.
    formats().vSetStartText(0, 0, "");
    formats().vSetMarkFormat(0, 0, "T%");
    for (int i = 0; i < 300; ++i)
        pAdd(0, 0, "")->m_strMark = strNext(0, 0);
    EXPECT_EQ(m_doc.pGetTrussAr()->pGetTruss(299)->m_strMark, "T300");
    EXPECT_EQ(strNext(0, 0), "T301");
}

// A design script's new trusses marked in a row, each against the project's
// members and the new ones marked before it: every mark is the one the
// member would get marked alone, formats shared between types or not.
TEST_F(MemberMarks, MarksHandedOutInARowAreThoseGivenOneByOne)
{
    formats().vSetMarkFormat(0, 0, "T%");
    formats().vSetMarkFormat(0, 2, "T%");
    formats().vSetMarkFormat(2, 0, "R&");
    formats().vSetStartText(2, 0, "");
    formats().vSetMarkFormat(6, 0, "T%-A");
    formats().vSetStartText(6, 0, "2");
    vAddAll(0, 0, {"T1", "T3", ""});
    vAddAll(2, 0, {"Ra"});
    pAdd(6, 0, "T2-A");
    const std::pair<int, int> order[] = {{0, 0}, {6, 0}, {0, 2}, {2, 0}, {6, 0}, {0, 0}, {2, 0}, {0, 2}};
    const char* const expected[] = {"T2", "T3-A", "T4", "Rb", "T4-A", "T5", "Rc", "T6"};
    CRTrussAr aAll;
    aAll.Append(*m_doc.pGetTrussAr());
    std::vector<std::unique_ptr<CRTruss>> aNew;
    CRMarkRun run(formats(), aAll);
    for (const auto& [nFamily, nVariant] : order)
    {
        aNew.push_back(std::make_unique<CRTruss>(&m_doc, nGetFlatTypeIndex(nFamily, nVariant)));
        aAll.Add(aNew.back().get());
        aNew.back()->m_strMark = run.strTake(formats().nGetFlatIndex(nFamily, nVariant));
    }
    for (size_t i = 0; i < aNew.size(); ++i)
    {
        const auto& [nFamily, nVariant] = order[i];
        EXPECT_EQ(aNew[i]->m_strMark, expected[i]) << i;
        // One by one: each new member joins the project before the next one is marked.
        pAdd(nFamily, nVariant, "")->m_strMark = strNext(nFamily, nVariant);
        EXPECT_EQ(m_doc.pGetTrussAr()->pGetTruss(m_doc.pGetTrussAr()->GetSize() - 1)->m_strMark, expected[i]) << i;
    }
    // Marks the run hands out count even when no member is given them.
    CRMarkRun unused(formats(), *m_doc.pGetTrussAr());
    EXPECT_EQ(unused.strTake(formats().nGetFlatIndex(0, 0)), "T7");
    EXPECT_EQ(unused.strTake(formats().nGetFlatIndex(0, 2)), "T8");
    EXPECT_EQ(unused.strTake(formats().nGetFlatIndex(2, 0)), "Rd");
}

TEST_F(MemberMarks, NextLettersCarryToTheLeft)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "a"}, {"a", "b"}, {"az", "ba"}, {"zz", "aaa"}, {"Z", "AA"}, {"Az", "Ba"}, {"bZz", "cAa"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(strNextLetters(c.first), c.second) << c.first;
}

TEST_F(MemberMarks, TheUKPairSuffixBlocksTheNumberItFollows)
{
    m_doc.eDesignCode = 3;
    vAddAll(0, 0, {"T1", "T2b", "Tb"});
    EXPECT_EQ(strNext(0, 0), "T3");
    CString strText;
    EXPECT_EQ(nParseMarkNumber("T12b", "T%", strText), 1);
    EXPECT_EQ(strText, "12");
    EXPECT_EQ(nParseMarkNumber("Tb", "T%", strText), 0);
    m_doc.eDesignCode = 7;
    EXPECT_EQ(nParseMarkNumber("T12b", "T%", strText), 0);
}

TEST_F(MemberMarks, FreeMarkRefusesUnequalListsAndLettersWithoutProject)
{
    CStringArray aTexts;
    CArray<int, int> aKinds;
    aTexts.Add("1");
    EXPECT_EQ(formats().GetFreeMark("T%", 0, 0, aTexts, aKinds), "");
    aKinds.Add(1);
    EXPECT_EQ(formats().GetFreeMark("T%", 0, 0, aTexts, aKinds), "T2");
    vSetForcedDoc(nullptr);
    EXPECT_EQ(formats().GetFreeMark("L&", 0, 0, aTexts, aKinds), "");
    EXPECT_EQ(formats().GetNextPanelMark(0), "");
    // Without a project no member blocks a number.
    EXPECT_EQ(formats().GetNextMark(0), "T1");
}

TEST_F(MemberMarks, DeckingSheetsAndCassettesCountTheirOwnMarks)
{
    EXPECT_EQ(formats().GetNextPanelMark(0), "D01");
    EXPECT_EQ(formats().GetNextPanelMark(1), "Cassette 1");
    EXPECT_EQ(formats().GetNextPanelMark(2), "CD01");
    EXPECT_EQ(formats().GetNextPanelMark(3), "");
    for (const char* psz : {"D01", "CD01", "Cassette 2"})
    {
        auto* pSheet = new CRDeckingComponent;
        pSheet->m_strName = psz;
        m_doc.pGetDeckingComponentAr()->Add(pSheet);
    }
    auto* pCassette = new CRCassette;
    pCassette->m_csMark = "Cassette 1";
    m_doc.pGetCassetteAr()->Add(pCassette);
    EXPECT_EQ(formats().GetNextPanelMark(0), "D02");
    EXPECT_EQ(formats().GetNextPanelMark(2), "CD02");
    EXPECT_EQ(formats().GetNextPanelMark(1), "Cassette 2");
    // Members do not take part in the panels' sequences.
    pAdd(12, 1, "Cassette 2");
    CRCassette next;
    next.vSetNextMark(&m_doc);
    EXPECT_EQ(next.m_csMark, "Cassette 2");
}

TEST_F(MemberMarks, ShiftedMarksKeepTheirTypesPadding)
{
    CRTruss* pMain = pAdd(0, 0, "T05");
    formats().vSetMarkFormat(0, 0, "T#%");
    struct Case
    {
        const char* pszMark;
        CRTruss* pTruss;
        int nStep;
        const char* pszResult;
    } cases[] = {
        {"T05", pMain, 1, "T06"}, {"T05", nullptr, 1, "T6"},  {"T10", pMain, -1, "T09"},
        {"A3b", nullptr, -1, "A2b"}, {"Ab", nullptr, 1, "Ac"}, {"Az", nullptr, 1, "Ba"},
        {"Ba", nullptr, -1, "Az"}, {"z", nullptr, 1, "aa"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formats().GetShiftedMark(c.pszMark, c.pTruss, c.nStep), c.pszResult) << c.pszMark;
    CStringArray aResult;
    aResult.Add("kept");
    formats().vShiftMarks({{"T05", pMain}, {"X", nullptr}}, -1, aResult);
    ASSERT_EQ(aResult.GetSize(), 3);
    EXPECT_EQ(aResult[1], "T04");
    EXPECT_EQ(aResult[2], "W");
}

TEST_F(MemberMarks, NewMembersTakeTheirTypeAndMarkHeightFromTheCatalogue)
{
    m_doc.pGetCommon()->vSetReal(4, 250.0);
    formats().vSetTextSize(1, 0, 180.0);
    CRTruss column(&m_doc, formats().nGetFlatIndex(1, 0));
    EXPECT_EQ(column.m_Type, CRTrussType(1, 0));
    EXPECT_EQ(column.m_dMarkHeight, 180.0);
    EXPECT_EQ(column.nGetTypeIndex(), 9);
    // Without a size of its own the type keeps the project's mark height.
    formats().vSetTextSize(1, 0, 0.0);
    CRTruss plain(&m_doc, formats().nGetFlatIndex(1, 0));
    EXPECT_EQ(plain.m_dMarkHeight, 250.0);
    CRTruss undefined;
    undefined.m_Type = CRTrussType();
    EXPECT_EQ(undefined.nGetTypeIndex(), -1);
}
