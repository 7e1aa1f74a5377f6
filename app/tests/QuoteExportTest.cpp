// The quotation step of a save: the question about changed trusses and,
// for design code 15, the list of trusses whose design lacks plating.
#include "runtime/tests/DriverTestSupport.h"

#include "app/KapDoc.h"
#include "platform/win32/WinProfile.h"
#include "truss/Truss.h"
#include "trussedit/MarkRename.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace {

// The tests run the quotation step on a document with four trusses and a temporary project folder,
// and judge it by the message boxes raised and the quotation file written. The fixture makes the
// document the forced active one and gives only V7 a plating file. Answers have to be queued
// before the call that raises the question. Questions accumulate over a test, so a later count
// also shows that a call asked nothing.
class QuoteExportTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        m_doc.SetPathName("C:\\jobs\\House\\House.kqv", FALSE);
        vSetForcedDoc(&m_doc);
        Truss("GT12", "");
        Truss("G12", "");
        Truss("T5", "A");
        Truss("V7", "");
        WriteHostFile(DrivePath("c/jobs/House/tmp/V7.zqi"), "[PLATE_1]\r\nType=3\r\n");
    }
    // The unique_ptrs own the trusses and the document's array only points at them. The array is
    // therefore emptied, and the forced document cleared, while both are still alive.
    void TearDown() override
    {
        m_doc.pGetTrussAr()->RemoveAll();
        vSetForcedDoc(nullptr);
        RuntimeDriverTest::TearDown();
    }
    CRTruss* Truss(const char* pszMark, const char* pszGroup)
    {
        m_trusses.push_back(std::make_unique<CRTruss>());
        CRTruss* pTruss = m_trusses.back().get();
        pTruss->m_strMark = pszMark;
        pTruss->m_strGroup = pszGroup;
        m_doc.pGetTrussAr()->Add(pTruss);
        return pTruss;
    }
    std::vector<std::unique_ptr<CRTruss>> m_trusses;
    CKapDoc m_doc;
};

TEST_F(QuoteExportTest, OnlyCode15ListsUngroupedPlatedMarksWithoutPlatingAndNoDesignFileMeansNoQuestion)
{
    m_doc.eDesignCode = 9;
    m_doc.vAutoExportQuote();
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());

    m_doc.eDesignCode = 15;
    // Of the four marks only GT12 is expected: T5 is in group A, V7 has its plating file, and G12
    // is left out although it has neither group nor file.
    CKvTestDriver::AnswerMessageBox("Plating information is missing for the following trusses:\n", IDOK);
    m_doc.vAutoExportQuote();
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].strText,
              CString("Plating information is missing for the following trusses:\nGT12\n"));
}

TEST_F(QuoteExportTest, ANewDesignedTrussIsAskedAboutAgainUntilTheAnswerIsYes)
{
    m_doc.eDesignCode = 9;
    // Index 1 is G12, the second truss added by SetUp. It becomes the only designed one.
    m_trusses[1]->m_nDesignState = 1;
    for (int nAnswer : {IDNO, IDNO, IDYES})
        CKvTestDriver::AnswerMessageBox("Update quote information for trusses?", nAnswer);
    // Four calls meet three answers: No, No and Yes each use up one question, and the fourth call
    // must raise none.
    for (int i = 0; i < 4; ++i)
        m_doc.vAutoExportQuote();
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 3u) << "asked until Yes recorded the quantity";
}

// The save's quote question reads the project's quantity-change record, the
// one that renumbering marks keeps up to date: a renamed mark is not new.
TEST_F(QuoteExportTest, ARenamedMarkKeepsTheQuantityTakenOverUnderItsOldName)
{
    m_doc.eDesignCode = 9;
    CRTruss* pTruss = m_trusses[1].get();
    pTruss->m_nDesignState = 1;
    CKvTestDriver::AnswerMessageBox("Update quote information for trusses?", IDYES);
    m_doc.vAutoExportQuote();
    // The count has to be exactly 1 here, or the same count after the rename would not prove that
    // no second question came.
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    pTruss->m_strMark = "G13";
    CStringArray aNew;
    aNew.Add("G13");
    // The rename is passed as the old mark with its truss, plus the list of new marks. The truss
    // already carries the new mark by then.
    vRenameQuantityChanges(&m_doc, {{"G12", pTruss}}, aNew);
    m_doc.vAutoExportQuote();
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u) << "no question: G13 has the quantity G12 had";
}

TEST_F(QuoteExportTest, AnsweringNoStillWritesTheQuotationFileOfTheDesignedTrusses)
{
    m_doc.eDesignCode = 9;
    m_trusses[1]->m_nDesignState = 1;
    CKvTestDriver::AnswerMessageBox("Update quote information for trusses?", IDNO);
    m_doc.vAutoExportQuote();
    const std::filesystem::path quote = DrivePath("c/jobs/House/tmp/quote.zqi");
    ASSERT_TRUE(std::filesystem::exists(quote));
    // The default of -1 keeps a missing key apart from a real count of 0.
    EXPECT_EQ(GetPrivateProfileInt("General", "TrussCount", -1, "C:\\jobs\\House\\tmp\\quote.zqi"), 1);
    char szMark[16] = {};
    GetPrivateProfileString("General", "Truss1", "", szMark, sizeof szMark, "C:\\jobs\\House\\tmp\\quote.zqi");
    EXPECT_EQ(CString(szMark), CString("G12")) << "only the designed truss";
}

} // namespace
