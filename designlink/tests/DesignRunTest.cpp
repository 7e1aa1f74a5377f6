// The design request: the plain text of names, the batches of a design
// program that designs in several threads, and what is sent.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "app/TestFlags.h"
#include "commands/tests/CommandTestSupport.h"
#include "designlink/RZolDesignRun.h"
#include "platform/afx/AfxColl.h"
#include "platform/brelutils/ZolDesignBatch.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/TrussType.h"

#include <initializer_list>
#include <string>

namespace
{
// Checks how truss names become a design request: as plain text, as the command for one batch, and
// through a CRZolDesignRun that builds, offers or sends it. The names to design and the names only
// to analyse travel in two separate lists. This helper fills either one by emptying the array,
// adding the items and returning the same array, so it can stand inside a call. The array keeps
// its names afterwards, and later lines pass it again without refilling it.
CStringArray& List(CStringArray& a, std::initializer_list<const char*> items)
{
    a.RemoveAll();
    for (const char* psz : items)
        a.Add(psz);
    return a;
}

// Gives each test a project with a path. The base SetUp has to run first, because m_pDoc is used
// straight after it.
class DesignRun : public CommandViewTest
{
protected:
    // The project lies in a folder of its own, where its design files go.
    void SetUp() override
    {
        CommandViewTest::SetUp();
        m_pDoc->SetPathName("D:\\jobs\\design\\design.kqp", FALSE);
    }
    // Mark and design name are set alike, so a test can name a truss by one string. The truss goes
    // into the project's array, and the tests never delete it themselves.
    CRTruss* pAdd(const char* pszMark, short nState = 1)
    {
        auto* p = new CRTruss(m_pDoc, nGetFlatTypeIndex(0, 0));
        p->m_strMark = p->m_strDesignName = pszMark;
        p->m_nDesignState = nState;
        m_pDoc->pGetTrussAr()->Add(p);
        return p;
    }
};
} // namespace

TEST(DesignRequest, PlainTextPutsTheAnalysedNamesFirst)
{
    CStringArray aOrder, aAnalysis;
    EXPECT_EQ(std::string(strBuildPlainRequest(List(aOrder, {"T1", "T2"}), List(aAnalysis, {"G1"}))), "G1?T1|T2");
    // aOrder still holds T1 and T2 from the call above. Each analysed name is followed by a
    // question mark, while the names to design are joined by bars.
    EXPECT_EQ(std::string(strBuildPlainRequest(aOrder, List(aAnalysis, {"G1", "G2"}))), "G1?G2?T1|T2");
    EXPECT_EQ(std::string(strBuildPlainRequest(aOrder, List(aAnalysis, {}))), "T1|T2");
}

TEST_F(DesignRun, ABatchOfOneOrOfAnUnequalPairCarriesNoIndependentFlag)
{
    CObArray aTrusses;
    for (const char* psz : {"A", "B", "C", "G"})
        aTrusses.Add(pAdd(psz));
    struct SCase
    {
        std::initializer_list<const char*> order;
        std::initializer_list<int> independent;
        std::vector<int> expected;
    };
    // Every truss is in batch 0 here, so only the order and the flags decide. A alone loses its
    // flag 1, and A and B with flags 1 and 0 both end at 0. Three names keep their own flags: 1,
    // 0, 1 stays 1, 0, 1.
    const SCase aCases[] = {
        {{"A"}, {1, 1, 1, 1}, {0}},
        {{"A", "B"}, {1, 0, 1, 1}, {0, 0}},
        {{"A", "B"}, {1, 1, 1, 1}, {1, 1}},
        {{"A", "B", "C"}, {1, 0, 1, 1}, {1, 0, 1}},
    };
    for (const SCase& c : aCases)
    {
        CArray<int, int> aBatch, aIndependent;
        for (int n : c.independent)
        {
            aBatch.Add(0);
            aIndependent.Add(n);
        }
        CStringArray aOrder, aAnalysis;
        CZolDesignCommand command;
        ASSERT_TRUE(bBuildBatchCommand(0, aBatch, aIndependent, aTrusses, aAnalysis, List(aOrder, c.order), command, m_pDoc));
        std::vector<int> flags;
        for (int i = 0; i < command.GetCount(); ++i)
            flags.push_back(command.GetTagDesign(i).GetIndependent());
        EXPECT_EQ(flags, c.expected) << c.order.size();
    }
    // The analysed names come first and are marked so; another batch's
    // trusses are not taken.
    CArray<int, int> aBatch, aIndependent;
    // One of the four entries belongs to batch 1, so batch 0 yields three designs: G first as the
    // analysed one, C last.
    for (int n : {0, 1, 0, 0})
    {
        aBatch.Add(n);
        aIndependent.Add(0);
    }
    CStringArray aOrder, aAnalysis;
    CZolDesignCommand command;
    ASSERT_TRUE(bBuildBatchCommand(0, aBatch, aIndependent, aTrusses, List(aAnalysis, {"G"}), List(aOrder, {"A", "B", "C"}),
                                   command, m_pDoc));
    ASSERT_EQ(command.GetCount(), 3);
    EXPECT_EQ(std::string(command.GetTagDesign(0).GetName()), "G");
    EXPECT_TRUE(command.GetTagDesign(0).IsAnalyseOnly());
    EXPECT_EQ(std::string(command.GetTagDesign(2).GetName()), "C");
    EXPECT_FALSE(command.GetTagDesign(2).IsAnalyseOnly());
    // No entry carries batch number 2, and a batch without trusses makes the function return
    // false.
    EXPECT_FALSE(bBuildBatchCommand(2, aBatch, aIndependent, aTrusses, aAnalysis, aOrder, command, m_pDoc));
}

TEST_F(DesignRun, CoveringCountsTheProjectsDesignFilesAndTheRequestShowsUnderFlag11)
{
    pAdd("A");
    pAdd("A");
    pAdd("B");
    pAdd("N", 0);
    CRZolDesignRun run(m_pMain, false, true, m_pDoc);
    CStringArray aOrder;
    EXPECT_TRUE(run.bCoversProject(List(aOrder, {"A", "B"}), *m_pDoc->pGetAllTrussAr()));
    // Four trusses give a count of 2: the two A's share one name, and N, whose design state is 0,
    // is not needed for the list to cover the project.
    EXPECT_EQ(nGetDesignNameCount(), 2);
    EXPECT_FALSE(run.bCoversProject(List(aOrder, {"A"}), *m_pDoc->pGetAllTrussAr()));

    run.vSendRequest("A|B");
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty()) << "without the design program nothing is sent or shown";
    CRTestFlags::pOfWindow(m_pMain)->vSet(11, 1);
    // The answer is registered before the request is sent, since the box opens inside
    // vSendRequest.
    CKvTestDriver::AnswerMessageBox("A|B", IDOK);
    run.vSendRequest("A|B");
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    // Flag 11 goes back to 0 so that it is not left set on the main window.
    CRTestFlags::pOfWindow(m_pMain)->vSet(11, 0);
}

TEST_F(DesignRun, OneNameIsDesignedWithoutAsking)
{
    CObArray aTrusses;
    aTrusses.Add(pAdd("A"));
    CRZolDesignRun run(m_pMain, true, true, m_pDoc);
    CStringArray aOrder;
    // The list holds a single name, so bAskDesign agrees without opening a dialog and m_bAnswer
    // stays 0.
    EXPECT_TRUE(run.bAskDesign(List(aOrder, {"A"}), aTrusses));
    EXPECT_EQ(run.m_bAnswer, 0);
    EXPECT_TRUE(CKvTestDriver::DialogsShown().empty());
}

namespace
{
// How many entries of the request name the truss.
int nEntriesOf(const CString& strRequest, const std::string& strName)
{
    const std::string str(strRequest);
    int n = 0;
    size_t at = 0;
    while (at <= str.size())
    {
        const size_t end = str.find_first_of("|\r\n", at);
        const std::string strEntry = str.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // rfind with position 0 looks at the start of the piece only, so a name further inside an
        // entry is not counted.
        if (strEntry.rfind(strName + ",", 0) == 0)
            ++n;
        // The last piece has no separator after it. Without this break, npos + 1 would wrap to 0
        // and the scan would start over without end.
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return n;
}
} // namespace

TEST_F(DesignRun, TheRequestHasAnEntryPerNameAndReplacesTheBatchBefore)
{
    CRZolDesignRun none(m_pMain, false, true, nullptr);
    CStringArray aOrder, aAnalysis;
    EXPECT_TRUE(none.strBuildRequest(List(aOrder, {"A"}), List(aAnalysis, {})).IsEmpty()) << "no document";

    pAdd("A");
    pAdd("B");
    pAdd("G");
    CRZolDesignRun run(m_pMain, false, true, m_pDoc);
    EXPECT_TRUE(run.strBuildRequest(List(aOrder, {}), List(aAnalysis, {})).IsEmpty()) << "nothing to design";

    // A name listed twice is not merged: A gets two entries, B and the analysed G one each.
    const CString strTwice = run.strBuildRequest(List(aOrder, {"A", "A", "B"}), List(aAnalysis, {"G"}));
    EXPECT_EQ(nEntriesOf(strTwice, "A"), 2) << strTwice;
    EXPECT_EQ(nEntriesOf(strTwice, "B"), 1) << strTwice;
    EXPECT_EQ(nEntriesOf(strTwice, "G"), 1) << strTwice;
    EXPECT_NE(std::string(strTwice).find("G,1,"), std::string::npos) << "the analysed truss only analysed: " << strTwice;

    // The same run object is used again on purpose, since only then could entries of the request
    // before be carried over.
    const CString strNext = run.strBuildRequest(List(aOrder, {"B"}), List(aAnalysis, {}));
    EXPECT_EQ(nEntriesOf(strNext, "A"), 0) << "a new request replaces the batch before: " << strNext;
    EXPECT_EQ(nEntriesOf(strNext, "B"), 1) << strNext;
}
