// Trusses of one mark on different outer supports: how they are grouped,
// when the user is asked, the question dialog's rules, and what each answer
// does to the marks and support modes; and the overhang dialog's texts.
#include "runtime/tests/DriverTestSupport.h"

#include <map>
#include <memory>
#include <vector>

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "project/RCommon.h"
#include "truss/Truss.h"
#include "walls/ROuterSupport.h"
#include "walls/ROuterSupportDlg.h"
#include "walls/ROverhangDlg.h"

namespace {

// Support distances along each truss, as the truss subsystem would give them.
std::map<const CRTruss*, std::vector<double>> g_supports;

// Replaces the real support calculation through the hook. Only x carries a value, the distance
// along the truss. A truss without an entry gets an empty list and so adds no points.
void vTestSupports(CKapDoc*, CRTruss* pTruss, CGPointArray& aResult)
{
    for (double d : g_supports[pTruss])
        aResult.Add(CGPoint(d, 0.0, 0.0));
}

// Gives each test its own document and resets the state that outlives one: the forced document,
// the support hook, the distance table and the choice for all.
class SupportOuterTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        m_doc = std::make_unique<CKapDoc>();
        vSetForcedDoc(m_doc.get());
        m_doc->pGetCommon()->vSetInt(100, 1);
        // The keys are addresses of trusses from earlier tests, which no longer exist.
        g_supports.clear();
        vSetTrussSupportPntsHook(vTestSupports);
        // The choice for all is kept outside the collected object. Left set, it would answer the
        // next test's questions without a dialog.
        vClearSupportChoiceForAll();
    }
    void TearDown() override
    {
        vSetTrussSupportPntsHook(nullptr);
        vClearSupportChoiceForAll();
        // Only empties the array: the trusses belong to m_owned and must not be deleted here. The
        // forced document is then cleared before the document itself is destroyed, so that it
        // never points to a dead object.
        m_doc->pGetTrussAr()->RemoveAll();
        vSetForcedDoc(nullptr);
        m_doc.reset();
        RuntimeDriverTest::TearDown();
    }
    // Creates a truss, records its distances and lists it in the document. The pointer stays valid
    // for the whole test, even after the document's array is emptied, because m_owned keeps the
    // object.
    CRTruss* pTruss(const char* pszMark, std::vector<double> aSupports, short nFamily = 0)
    {
        m_owned.push_back(std::make_unique<CRTruss>());
        CRTruss* p = m_owned.back().get();
        p->m_strMark = pszMark;
        p->m_Type.m_nFamily = nFamily;
        g_supports[p] = aSupports;
        m_doc->pGetTrussAr()->Add(p);
        return p;
    }
    // Collects over the document's trusses for the marks.
    std::unique_ptr<CROuterSupport> Collect(std::initializer_list<const char*> aMarks)
    {
        auto p = std::make_unique<CROuterSupport>();
        CStringArray marks;
        for (const char* psz : aMarks)
            marks.Add(psz);
        // The order of the marks decides the order in which the sets are asked about.
        p->vCollect(m_doc.get(), *m_doc->pGetTrussAr(), marks);
        return p;
    }
    std::unique_ptr<CKapDoc> m_doc;
    std::vector<std::unique_ptr<CRTruss>> m_owned;
};

TEST_F(SupportOuterTest, SupportsWithinTenFormOneGroupAndUniqueMarksSplitTheSmallerGroup)
{
    // The ends 6000 and 6005 are 5 apart and agree; the inner support at 3000 plays no part. 5000
    // is too far off, so the one set for T1 holds two groups.
    CRTruss* a = pTruss("T1", {0.0, 3000.0, 6000.0});
    CRTruss* b = pTruss("T1", {0.0, 6005.0});
    CRTruss* c = pTruss("T1", {0.0, 5000.0});
    auto pSupport = Collect({"T1"});
    ASSERT_EQ(pSupport->m_SupportSets.GetSize(), 1);
    ASSERT_EQ(pSupport->m_SupportSets[0]->GetSize(), 2);

    // The answer has to be registered before vAskUser, which runs the modal dialog and returns
    // only after it closes. With a single set the caption carries no counter.
    CKvTestDriver::AnswerDialog(CRSupportDlg::IDD, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), CString("Different external support T1"));
        EXPECT_EQ(s.GetCheck(CRSupportDlg::IDC_UNIQUE), (UINT)BST_CHECKED);
        s.Ok();
    });
    pSupport->vAskUser(m_doc.get());
    // The group of two keeps its mark, and the lone truss gives up its own.
    EXPECT_EQ(a->m_strMark, CString("T1"));
    EXPECT_EQ(b->m_strMark, CString("T1"));
    // The split-off truss takes the next free mark of its type.
    EXPECT_EQ(c->m_strMark, CString("T2"));
}

TEST_F(SupportOuterTest, WhenNoQuestionArises)
{
    struct Case
    {
        const char* pszName;
        std::vector<std::vector<double>> aSupports;
        short nFamily;
        bool bOutsider;
        int nSets;
    };
    // Ends 6000 and 6004 agree, so they make no set by themselves. The second row is the
    // exception: a truss of the same mark with a mode already chosen leaves one set to settle. The
    // last three rows have ends 1000 apart, so it is the family alone that keeps them out.
    const Case aCases[] = {
        {"all agree, no other truss of the mark", {{0, 6000}, {0, 6004}}, 0, false, 0},
        {"all agree, another of the mark already decided", {{0, 6000}, {0, 6004}}, 0, true, 1},
        {"planks never take part", {{0, 6000}, {0, 5000}}, 3, false, 0},
        {"gable ladders are skipped", {{0, 6000}, {0, 5000}}, 6, false, 0},
        {"loose timber is linked without asking", {{0, 6000}, {0, 5000}}, 5, false, 0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // Otherwise the T2 trusses of earlier rows would be collected again.
        m_doc->pGetTrussAr()->RemoveAll();
        std::vector<CRTruss*> aMade;
        for (const auto& s : c.aSupports)
            aMade.push_back(pTruss("T2", s, c.nFamily));
        // The mode must be set before collecting, as the row depends on the decision being there
        // already.
        if (c.bOutsider)
            pTruss("T2", {0, 9000})->vSetSupportMode(1);
        auto pSupport = Collect({"T2"});
        EXPECT_EQ(pSupport->m_SupportSets.GetSize(), c.nSets);
        // Mode 2 is the linked mode. It is set by the collecting itself, since vAskUser is not
        // called here.
        if (c.nFamily == 5)
            for (CRTruss* p : aMade)
                EXPECT_EQ(p->nGetSupportMode(), 2);
    }
}

TEST_F(SupportOuterTest, ChoiceForAllAnswersWithoutADialog)
{
    CRTruss* a = pTruss("T1", {0, 6000});
    CRTruss* b = pTruss("T1", {0, 5000});
    CRTruss* c = pTruss("T3", {0, 4000});
    CRTruss* d = pTruss("T3", {0, 3000});
    auto pSupport = Collect({"T1", "T3"});
    ASSERT_EQ(pSupport->m_SupportSets.GetSize(), 2);
    // Set after collecting, as it is the asking that uses it. Both sets get mode 1, the allowed
    // mode, from this one choice.
    vSetSupportChoiceForAll(CRSupportDlg::CHOICE_ALLOW);
    pSupport->vAskUser(m_doc.get());
    for (CRTruss* p : {a, b, c, d})
        EXPECT_EQ(p->nGetSupportMode(), 1);
    EXPECT_TRUE(CKvTestDriver::DialogsShown().empty());
}

TEST_F(SupportOuterTest, AllAppliesToThisAndEveryLaterSetAndCancelSkipsOne)
{
    std::vector<CRTruss*> aTrusses;
    for (const char* pszMark : {"A", "B", "C"})
    {
        aTrusses.push_back(pTruss(pszMark, {0, 6000}));
        aTrusses.push_back(pTruss(pszMark, {0, 5000}));
    }
    auto pSupport = Collect({"A", "B", "C"});
    ASSERT_EQ(pSupport->m_SupportSets.GetSize(), 3);
    // The two answers are used in the order they are registered, the first for mark A and the
    // second for B. The captions count the position among the three sets.
    CKvTestDriver::AnswerDialog(CRSupportDlg::IDD, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), CString("Different external support A, 1 (3)"));
        s.Cancel();
    });
    CKvTestDriver::AnswerDialog(CRSupportDlg::IDD, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), CString("Different external support B, 2 (3)"));
        s.Click(CRSupportDlg::IDC_LINK);
        // No Ok follows, because the All button closes the question itself.
        s.Click(CRSupportDlg::IDC_ALL);
    });
    pSupport->vAskUser(m_doc.get());
    // Two dialogs serve three sets: C takes over the answer given for B.
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 2u);
    // Cancel leaves the trusses of A undecided at mode 0 and goes on to the next set instead of
    // ending the round.
    EXPECT_EQ(aTrusses[0]->nGetSupportMode(), 0);
    EXPECT_EQ(aTrusses[1]->nGetSupportMode(), 0);
    for (size_t i = 2; i < aTrusses.size(); ++i)
        EXPECT_EQ(aTrusses[i]->nGetSupportMode(), 2);
}

TEST_F(SupportOuterTest, LinkingNeedsTheProjectSettingAndAllowingAsksFirst)
{
    m_doc->pGetCommon()->vSetInt(100, 0);
    pTruss("T1", {0, 6000});
    pTruss("T1", {0, 5000});
    auto pSupport = Collect({"T1"});
    CRSupportDlg dlg;
    // Starts on a choice that is not available, to show that the dialog falls back to the unique
    // mark when linking is not allowed.
    dlg.m_nChoice = CRSupportDlg::CHOICE_LINK;
    dlg.m_bLinkAllowed = false;
    dlg.m_strMark = "T1";
    CKvTestDriver::AnswerDialog(CRSupportDlg::IDD, [&](CKvDialogScript& s) {
        EXPECT_FALSE(s.IsEnabled(CRSupportDlg::IDC_LINK));
        EXPECT_EQ(s.GetCheck(CRSupportDlg::IDC_UNIQUE), (UINT)BST_CHECKED);
        s.Click(CRSupportDlg::IDC_ALLOW);
        // The message box opens inside Ok, so its answer must be waiting beforehand. Cancel
        // returns to the open dialog, and a second Ok brings the warning up again.
        CKvTestDriver::AnswerMessageBox("allow only one design case", IDCANCEL);
        s.Ok();
        EXPECT_FALSE(s.IsEnded()) << "Cancel on the warning keeps the question open";
        CKvTestDriver::AnswerMessageBox("allow only one design case", IDOK);
        s.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nChoice, CRSupportDlg::CHOICE_ALLOW);
}

// The question comes from the update of the trusses: every model update with
// the project's "Check external support" on, unless it leaves the geometry.
TEST_F(SupportOuterTest, TheTrussUpdateAsksOnlyWhenTheProjectChecksExternalSupport)
{
    struct Case
    {
        const char* pszName;
        int nCheck;
        int nMode;
        bool bAsked;
    };
    // Setting 151 switches the check, and 128 is the update mode that leaves the geometry. The
    // ends 6000 and 5000 differ in all rows, so these two values alone decide whether the question
    // comes.
    const Case aCases[] = {
        {"check on", 1, 0, true},
        {"check off", 0, 0, false},
        {"an update that leaves the geometry", 1, 128, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc->pGetTrussAr()->RemoveAll();
        pTruss("T1", {0, 6000});
        CRTruss* pShorter = pTruss("T1", {0, 5000});
        m_doc->pGetCommon()->vSetInt(151, c.nCheck);
        // The list of shown dialogs grows over the rows, so the count is taken as a difference.
        const size_t nShown = CKvTestDriver::DialogsShown().size();
        // Registered only where a dialog is expected, so that no unused answer is left for a later
        // row.
        if (c.bAsked)
            CKvTestDriver::AnswerDialog(CRSupportDlg::IDD, [&](CKvDialogScript& s) {
                EXPECT_EQ(s.GetCaption(), CString("Different external support T1"));
                s.Click(CRSupportDlg::IDC_UNIQUE);
                s.Ok();
            });
        CRTrussAr aAll;
        aAll.Append(*m_doc->pGetTrussAr());
        aAll.vUpdateAll(c.nMode, m_doc.get());
        EXPECT_EQ(CKvTestDriver::DialogsShown().size() - nShown, c.bAsked ? 1u : 0u);
        // Both groups hold one truss, so size cannot decide; it is the shorter truss, added
        // second, that gets the new mark.
        EXPECT_EQ(pShorter->m_strMark != CString("T1"), c.bAsked) << "a mark of its own";
    }
}

TEST_F(SupportOuterTest, OverhangDialogHandsBackBothTexts)
{
    CROverhangDlg dlg;
    dlg.m_strOverhang = "";
    // With the overhang left empty, the adjustment is added to whatever the truss has: 400 + 50 =
    // 450 and 700 + 50 = 750.
    CKvTestDriver::AnswerDialog(CROverhangDlg::IDD, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(CROverhangDlg::IDC_OVERHANG), CString(""));
        s.SetText(CROverhangDlg::IDC_ADJUST, "50");
        s.Ok();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(dlg.dGetNewOverhang(400.0), 450.0);
    EXPECT_DOUBLE_EQ(dlg.dGetNewOverhang(700.0), 750.0);

    CKvTestDriver::AnswerDialog(CROverhangDlg::IDD, [&](CKvDialogScript& s) {
        s.SetText(CROverhangDlg::IDC_OVERHANG, "600,5");
        // The same dialog object is used again, so the 50 from the first run has to be cleared.
        s.SetText(CROverhangDlg::IDC_ADJUST, "");
        s.Ok();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The comma is accepted as a decimal sign and handed back as a point. A given overhang
    // replaces the old one, so 400 has no effect on the 600.5.
    EXPECT_EQ(dlg.m_strOverhang, CString("600.5"));
    EXPECT_DOUBLE_EQ(dlg.dGetNewOverhang(400.0), 600.5);
}

} // namespace
