// The trussmarks and design files of trusses about to be pasted: one
// decision per mark, fresh marks from the project's type catalogue, and the
// design files copied under the mark the trusses end up with.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/RClipboard.h"
#include "drawing/RLine.h"
#include "runtime/tests/DriverTestSupport.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/TrussType.h"

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Sets up a paste between two projects: m_board holds trusses copied from D:\jobs\other, and m_doc
// is the target project in D:\jobs\house. Tests fill the board, the layout and the design files
// through the helpers, then run one of the prepare calls and check the marks, the two result
// arrays and the files in the house folder.
class PasteTrussMarks : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        m_doc.SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
        m_board.m_strSourcePath = "D:\\jobs\\other\\other.kqp";
        // The prepare calls take no document argument; the target project reaches them through
        // this setting.
        vSetForcedDoc(&m_doc);
        std::filesystem::create_directories(Host("house"));
    }
    void TearDown() override
    {
        // The document's list holds plain pointers to trusses owned by m_aLayout, and m_aLayout is
        // destroyed before m_doc. Emptying the list first means the document no longer refers to
        // them by then.
        m_doc.pGetTrussAr()->RemoveAll();
        vSetForcedDoc(nullptr);
        RuntimeDriverTest::TearDown();
    }
    std::filesystem::path Host(const std::string& strRel) const { return DrivePath("d/jobs/" + strRel); }
    // The board keeps the truss and the test only gets a pointer to look at afterwards; do not use
    // it past a vDeleteAll.
    CRTruss* pCopied(const char* pszMark)
    {
        auto* p = new CRTruss(&m_doc, nGetFlatTypeIndex(0, 0));
        p->m_strMark = p->m_strDesignName = pszMark;
        m_board.Add(p);
        return p;
    }
    // m_aLayout owns the truss and the document gets the bare pointer. The pointer stays good when
    // the vector grows, since only the unique_ptr moves.
    void vOnLayout(const char* pszMark)
    {
        m_aLayout.push_back(std::make_unique<CRTruss>(&m_doc, nGetFlatTypeIndex(0, 0)));
        m_aLayout.back()->m_strMark = m_aLayout.back()->m_strDesignName = pszMark;
        m_doc.pGetTrussAr()->Add(m_aLayout.back().get());
    }
    // Writes the pair of files a designed truss has. The text goes into the .zqp, so a test can
    // tell from a copy which source it came from; the .zqi is the same for each mark.
    void vDesigned(const std::string& strFolder, const std::string& strMark, const std::string& strText)
    {
        WriteHostFile(Host(strFolder + "/" + strMark + ".zqp"), strText);
        WriteHostFile(Host(strFolder + "/" + strMark + ".zqi"), "[Dim]\r\nState=1\r\n");
    }
    CKapDoc m_doc;
    CRClipboard m_board;
    std::vector<std::unique_ptr<CRTruss>> m_aLayout;
    // Receives the marks the design files were copied under, one for each group of equal marks.
    CStringArray m_aCopied;
    // Receives the trusses that are to be left out of the paste.
    CObArray m_aRefused;
};
} // namespace

TEST_F(PasteTrussMarks, RenewedMarksDifferPerGroupAndTakeTheGroupsDesignFilesAlong)
{
    vOnLayout("A1");
    vDesigned("other", "A1", "design A1");
    vDesigned("other", "B1", "design B1");
    CRTruss* pA = pCopied("A1");
    CRTruss* pLowerA = pCopied("a1");
    CRTruss* pB = pCopied("B1");

    // The last argument tells whether marks are to be kept; false renews them. The result is 1
    // when the paste can go on, 2 when the board has no truss with a mark, and 0 when the user
    // cancels.
    ASSERT_EQ(m_board.nPrepareTrussPaste(m_aCopied, m_aRefused, false), 1);

    EXPECT_EQ(pA->m_strMark, pLowerA->m_strMark);
    EXPECT_NE(pA->m_strMark.CompareNoCase("A1"), 0);
    EXPECT_NE(pB->m_strMark.CompareNoCase(pA->m_strMark), 0);
    EXPECT_EQ(pA->m_strDesignName, pA->m_strMark);
    // Three trusses make two groups, because A1 and a1 differ only in case. The entries follow the
    // order of the groups on the board.
    ASSERT_EQ(m_aCopied.GetSize(), 2);
    EXPECT_EQ(m_aCopied[0], pA->m_strMark);
    EXPECT_EQ(m_aCopied[1], pB->m_strMark);
    EXPECT_EQ(ReadHostFile(Host("house/" + std::string(pA->m_strMark) + ".zqp")), "design A1");
    EXPECT_EQ(ReadHostFile(Host("house/" + std::string(pB->m_strMark) + ".zqp")), "design B1");
    EXPECT_TRUE(std::filesystem::exists(Host("house/" + std::string(pB->m_strMark) + ".zqi")));
    EXPECT_EQ(m_aRefused.GetSize(), 0);
}

TEST_F(PasteTrussMarks, ARenumberedPasteRenewsAFreeMarkToo)
{
    // A free mark would be kept when asked to keep marks; renumbered, it is
    // renewed without a question and its design file follows the new mark.
    vDesigned("other", "C7", "design C7");
    CRTruss* pC = pCopied("C7");
    ASSERT_EQ(m_board.nPrepareTrussPasteRenumbered(), 1);
    EXPECT_NE(pC->m_strMark.CompareNoCase("C7"), 0);
    EXPECT_EQ(ReadHostFile(Host("house/" + std::string(pC->m_strMark) + ".zqp")), "design C7");
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());

    // With only a line left on the board there is no mark to renew, which gives 2 instead of 1.
    m_board.vDeleteAll();
    m_board.Add(new CRLine(CGPoint(0, 0), CGPoint(1000, 0)));
    EXPECT_EQ(m_board.nPrepareTrussPasteRenumbered(), 2);
}

TEST_F(PasteTrussMarks, AKeptMarkTakenOnTheLayoutIsRenewedOrLeftOutAsTheUserAnswers)
{
    // One answer to the question about A1 and what must follow from it. Yes renews the mark, No
    // keeps it but refuses both A1 trusses, and Cancel gives 0 with nothing renamed or refused.
    struct Case
    {
        int nAnswer;
        int nResult;
        bool bRenamed;
        int nRefused;
    };
    for (const Case& c : {Case{IDYES, 1, true, 0}, Case{IDNO, 1, false, 2}, Case{IDCANCEL, 0, false, 0}})
    {
        m_board.vDeleteAll();
        m_aRefused.RemoveAll();
        m_aCopied.RemoveAll();
        // The layout truss outlives the rounds, since only the board is emptied; a second one
        // would put A1 on the layout twice.
        if (m_aLayout.empty())
            vOnLayout("A1");
        CRTruss* pA = pCopied("A1");
        // A second truss with the same mark shows that No refuses the whole group: nRefused is 2,
        // not 1.
        pCopied("A1");
        CRTruss* pFree = pCopied("C7");
        CKvTestDriver::AnswerMessageBox("trussmark A1 on the layout", c.nAnswer);
        EXPECT_EQ(m_board.nPrepareTrussPaste(m_aCopied, m_aRefused, true), c.nResult) << c.nAnswer;
        EXPECT_EQ(pA->m_strMark.CompareNoCase("A1") != 0, c.bRenamed) << c.nAnswer;
        EXPECT_EQ(m_aRefused.GetSize(), c.nRefused) << c.nAnswer;
        // C7 is not on the layout, so its mark stays whatever is answered about A1.
        EXPECT_EQ(pFree->m_strMark, "C7") << c.nAnswer;
    }
}

TEST_F(PasteTrussMarks, AKeptFreeMarkOverwritesItsOwnDesignFileWithoutAsking)
{
    vDesigned("other", "C7", "design C7 new");
    // The house folder has a C7 file but the layout has no C7 truss, so the mark still counts as
    // free and the older file is replaced.
    vDesigned("house", "C7", "design C7 old");
    CRTruss* pC = pCopied("C7");
    ASSERT_EQ(m_board.nPrepareTrussPaste(m_aCopied, m_aRefused, true), 1);
    EXPECT_EQ(pC->m_strMark, "C7");
    EXPECT_EQ(ReadHostFile(Host("house/C7.zqp")), "design C7 new");
    ASSERT_EQ(m_aCopied.GetSize(), 1);
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
}

TEST_F(PasteTrussMarks, NoTrussWithAMarkOrNoSavedProjectCopiesNothing)
{
    m_board.Add(new CRLine(CGPoint(0, 0), CGPoint(1000, 0)));
    EXPECT_EQ(m_board.nPrepareTrussPaste(m_aCopied, m_aRefused, false), 2);

    vDesigned("other", "A1", "design A1");
    // A document without a path has no folder to copy into. The mark is renewed all the same, the
    // call still gives 1, and only the list of copied marks stays empty.
    CKapDoc unsaved;
    vSetForcedDoc(&unsaved);
    CRTruss* pA = pCopied("A1");
    ASSERT_EQ(m_board.nPrepareTrussPaste(m_aCopied, m_aRefused, false), 1);
    EXPECT_NE(pA->m_strMark, "A1");
    EXPECT_EQ(m_aCopied.GetSize(), 0);
}
