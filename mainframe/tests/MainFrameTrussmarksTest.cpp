// The frame's trussmark commands and per-truss edits: renumbering marks up
// and down, finding identical trusses with its group questions, unlinking a
// truss from its mark, locking the load transfer and the per-truss toggles.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "loads/RTrussAuxData.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "roof/tests/ClosedPlane.h"
#include "roofgen/tests/TestSurfaces.h"
#include "mainframe/MainFrame.h"
#include "runtime/tests/DriverTestSupport.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "truss/TrussPair.h"
#include "trussdata/TrussType.h"
#include "views/RMsgBox.h"
#include "views/KapMenu.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <filesystem>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace kv_frametrussmarkstest
{
// Works without a window or view. The forced document is what leads the frame's commands to m_doc,
// so the tests can call the handlers directly and then look at the trusses.
class FrameTrussmarks : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        // The path matters, because the commands look for design files and drawings in the
        // project's folder. Host() gives the host path of that same folder. FALSE keeps the name
        // out of the recent file list.
        m_doc.SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        // The selection holds plain pointers to trusses, and the forced document points to a
        // member of this fixture. Both are cleared here, before the members are destroyed.
        m_doc.pGetSelection()->RemoveAll();
        vSetForcedDoc(nullptr);
        RuntimeDriverTest::TearDown();
    }
    std::filesystem::path Host(const std::string& strName) const { return DrivePath("d/jobs/house/" + strName); }
    // Adds a truss along x from 0 to dLength at the given y, with mark and design name alike.
    // Trusses added with the default length differ only in mark and place, which is what makes
    // them identical for the matching tests.
    CRTruss* pAdd(const char* pszMark, double y = 0.0, double dLength = 6000.0)
    {
        auto* p = new CRTruss(&m_doc, nGetFlatTypeIndex(0, 0));
        p->m_strMark = p->m_strDesignName = pszMark;
        p->vSetPnt(0, CGPoint(0.0, y, 0.0));
        p->vSetPnt(1, CGPoint(dLength, y, 0.0));
        m_doc.pGetTrussAr()->Add(p);
        return p;
    }
    void vSelect(CRObject* p) { m_doc.pGetSelection()->Add(p); }
    // Returns the marks in array order, not sorted, so the expected lists follow the order in
    // which the trusses were added.
    std::vector<std::string> Marks()
    {
        std::vector<std::string> a;
        for (INT_PTR i = 0; i < m_doc.pGetTrussAr()->GetSize(); ++i)
            a.emplace_back((LPCTSTR)m_doc.pGetTrussAr()->pGetTruss(i)->m_strMark);
        return a;
    }

    // Declared before the frame, so it is made first and destroyed last.
    CKapDoc m_doc;
    CMainFrame m_frame;
};

TEST_F(FrameTrussmarks, IncreaseAndDecreaseShiftTheSelectedMarkAndTheHigherMarksOfItsPrefix)
{
    struct Case
    {
        const char* pszName;
        std::vector<const char*> aMarks;
        int iSelected;
        UINT nCommand;
        std::vector<std::string> aAfter;
    };
    // Increasing from T12 moves T12, T13 and T15 up by one and keeps the gap between them; T3 is
    // lower and U12 has another prefix, so both stay. Decreasing from T13 gives T12 and T14. With
    // T12 already taken, the same step would join two different trusses under one mark, so it is
    // refused.
    const Case aCases[] = {
        {"increase from T12", {"T12", "T13", "T15", "T3", "U12"}, 0, 33050, {"T13", "T14", "T16", "T3", "U12"}},
        {"decrease from T13", {"T11", "T13", "T15", "T3"}, 1, 33049, {"T11", "T12", "T14", "T3"}},
        {"decrease onto a mark in use is refused", {"T12", "T13"}, 1, 33049, {"T12", "T13"}},
        {"a mark without digits steps its last character", {"AB", "X1"}, 0, 33050, {"AC", "X1"}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // RemoveAll drops the pointers without deleting the trusses, so those of the previous case
        // are deleted first.
        for (INT_PTR i = 0; i < m_doc.pGetTrussAr()->GetSize(); ++i)
            delete m_doc.pGetTrussAr()->pGetTruss(i);
        m_doc.pGetTrussAr()->RemoveAll();
        std::vector<CRTruss*> aTrusses;
        for (const char* psz : c.aMarks)
            aTrusses.push_back(pAdd(psz, double(aTrusses.size()) * 600.0));
        // The expectation hangs on the case name: a row counts as refused when its name contains
        // that word. Renaming a row can therefore change what is checked.
        const bool bRefused = std::string(c.pszName).find("refused") != std::string::npos;
        if (bRefused)
            CKvTestDriver::AnswerMessageBox(64542, IDOK);
        // Cleared right before the command, so the flag read afterwards tells whether this command
        // changed the project.
        m_doc.SetModifiedFlag(FALSE);
        vSelect(aTrusses[size_t(c.iSelected)]);
        m_frame.OnShiftTrussmark(c.nCommand);
        EXPECT_EQ(Marks(), c.aAfter);
        // The selection is emptied after a refusal too, not just after a change.
        EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 0);
        EXPECT_EQ(m_doc.IsModified(), !bRefused);
    }

    // Without a selected truss the marks stay.
    const std::vector<std::string> aBefore = Marks();
    // The trusses of the last case are still in the document, and its command has emptied the
    // selection, so this call finds marks but nothing selected.
    m_frame.OnShiftTrussmark(33050);
    EXPECT_EQ(Marks(), aBefore);
}

TEST_F(FrameTrussmarks, FindMatchingAsksPerGroupAndAllAppliesTheRestWithoutAsking)
{
    // T2 and T3 are built like T1 and would take its mark; T9 has two plies.
    pAdd("T1", 0.0);
    pAdd("T2", 600.0);
    pAdd("T3", 1200.0);
    // The different number of plies keeps this truss out of the group, although its geometry is
    // the same.
    pAdd("T9", 1800.0)->m_nPlies = 2;
    std::vector<CString> aCaptions;
    CKvTestDriver::AnswerDialog(329, [&](CKvDialogScript& s) {
        aCaptions.push_back(s.GetCaption());
        s.Click(CRMsgBox::IDC_ALL);
    });
    m_frame.OnFindMatchingTrusses();
    // One question is enough here. When the same three trusses are answered one by one, as in the
    // next test, there are two.
    ASSERT_EQ(aCaptions.size(), 1u) << "All answers the later groups";
    EXPECT_EQ(aCaptions[0], CString("Find matching trusses 1 (2)"));
    // The gaps left by T2 and T3 close: T9 moves down to T7.
    EXPECT_EQ(Marks(), (std::vector<std::string>{"T1", "T1", "T1", "T7"}));
    // The trusses highlighted for the question must not be left behind as a selection.
    EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 0);
    EXPECT_TRUE(m_doc.IsModified());

    // Nothing left to group: the message, and no question.
    CKvTestDriver::Reset();
    CKvTestDriver::AnswerMessageBox(64623, IDOK);
    m_frame.OnFindMatchingTrusses();
    // The driver was reset before this run, so the counts cover the second run alone.
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 0u);
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
}

TEST_F(FrameTrussmarks, FindMatchingNoKeepsAGroupAndCancelChangesNothing)
{
    pAdd("T1", 0.0);
    pAdd("T2", 600.0);
    pAdd("T3", 1200.0);
    // Cancel in the first question.
    CKvTestDriver::AnswerDialog(329, [](CKvDialogScript& s) { s.Cancel(); });
    m_frame.OnFindMatchingTrusses();
    EXPECT_EQ(Marks(), (std::vector<std::string>{"T1", "T2", "T3"}));
    // Cancel also has to take back the highlighting of the open group, not just leave the marks
    // alone.
    EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 0);
    EXPECT_FALSE(m_doc.IsModified());

    // No for the first group, Yes for the second.
    CKvTestDriver::Reset();
    int nAsked = 0;
    // A prepared answer serves one dialog, so there are two. They share the counter, so the first
    // question gets No and the second Yes whichever script is used first.
    CKvTestDriver::AnswerDialog(329, [&](CKvDialogScript& s) { s.Click(++nAsked == 1 ? IDNO : IDYES); });
    CKvTestDriver::AnswerDialog(329, [&](CKvDialogScript& s) { s.Click(++nAsked == 1 ? IDNO : IDYES); });
    m_frame.OnFindMatchingTrusses();
    EXPECT_EQ(nAsked, 2);
    const std::vector<std::string> aMarks = Marks();
    // One of the two keeps its own mark, the other joins T1.
    EXPECT_EQ(std::count(aMarks.begin(), aMarks.end(), std::string("T1")), 2);
}

// Counts the repaints the document asks of its views.
class CRepaintCounter : public CView
{
public:
    // CView declares OnDraw as pure virtual, so an empty body is needed to create the view at all.
    void OnDraw(CDC*) override {}
    // Does not call the base class, which would invalidate a window this view does not have. It
    // counts the calls and nothing more.
    void OnUpdate(CView*, LPARAM, CObject*) override { ++nUpdates; }
    int nUpdates = 0;
};

// While a group's question is open its trusses show highlighted: drawn at
// once when nothing was selected, so the question comes without a repaint;
// over a selection the view is repainted first.
TEST_F(FrameTrussmarks, FindMatchingRepaintsForTheQuestionOnlyOverASelection)
{
    pAdd("T1", 0.0);
    CRTruss* pT2 = pAdd("T2", 600.0);
    // With two plies it matches nothing, but it can still be part of the selection in the second
    // pass.
    CRTruss* pOther = pAdd("T9", 1800.0);
    pOther->m_nPlies = 2;
    CRepaintCounter view;
    // The document is the fixture's: losing its last view must not close it.
    m_doc.m_bAutoDelete = FALSE;
    m_doc.AddView(&view);
    for (const bool bSelected : {false, true})
    {
        SCOPED_TRACE(bSelected ? "over a selection" : "nothing selected");
        m_doc.pGetSelection()->RemoveAll();
        if (bSelected)
        {
            vSelect(pT2);
            vSelect(pOther);
        }
        // Set to zero after the selection is made and before the command runs, so only repaints
        // asked for by the command are counted.
        view.nUpdates = 0;
        // Stays -1 if the question never comes, which fails against both expected values, 0 and 1.
        int nAtQuestion = -1;
        // Reads the counter while the question is open, since closing it may bring further
        // repaints. Cancel leaves the marks as they are, so the second pass starts from the same
        // trusses.
        CKvTestDriver::AnswerDialog(329, [&](CKvDialogScript& s) {
            nAtQuestion = view.nUpdates;
            s.Cancel();
        });
        m_frame.OnFindMatchingTrusses();
        EXPECT_EQ(nAtQuestion, bSelected ? 1 : 0);
        CKvTestDriver::Reset();
    }
    // The view is a local, so the document has to let go of it before it is destroyed at the end
    // of this function.
    m_doc.RemoveView(&view);
}

TEST_F(FrameTrussmarks, UnlinkGivesASharedTrussItsOwnMarkAndACopyOfTheDesignFile)
{
    // a and b share T1, and c is alone on T2. Unlinking b has to pass over the two marks in use
    // and arrives at T3; c already has a mark of its own.
    CRTruss* a = pAdd("T1", 0.0);
    CRTruss* b = pAdd("T1", 600.0);
    CRTruss* c = pAdd("T2", 1200.0);
    // Only the shared mark has a design file. Its copy must appear as T3.zqp while T1.zqp stays,
    // because a still uses it.
    WriteHostFile(Host("T1.zqp"), "[Dim]\r\nState=1\r\n");
    vSelect(b);
    vSelect(c);
    m_frame.OnUnlinkMatchingTrusses();
    EXPECT_EQ(a->m_strMark, CString("T1"));
    EXPECT_EQ(c->m_strMark, CString("T2")) << "a truss alone on its mark stays";
    EXPECT_EQ(b->m_strMark, CString("T3"));
    EXPECT_EQ(b->m_strDesignName, CString("T3"));
    EXPECT_TRUE(std::filesystem::exists(Host("T3.zqp")));
    EXPECT_TRUE(std::filesystem::exists(Host("T1.zqp")));
    EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 0);
}

TEST_F(FrameTrussmarks, LockingTheLoadTransferMakesTheFoundCarriersManualAfterYes)
{
    m_doc.pGetCommon()->vSetInt(72, 1);
    CRTruss* pSource = pAdd("J1", 0.0, 3000.0);
    CRTruss* pCarrier = pAdd("G1", 3000.0);
    CRTruss* pOther = pAdd("J2", 1200.0, 3000.0);
    // The source rests on the carrier with two supports.
    for (int nSupport : {0, 1})
    {
        // The link is kept on both sides: the source lists the carrier with the support number,
        // and the carrier lists the source with the same number as incoming. The loop writes both
        // halves for supports 0 and 1.
        pSource->pGetAuxData()->m_aCarriers.Add(CRCarrierEntry{pCarrier, nSupport});
        CRTransferData in;
        in.m_pObject = pSource;
        in.m_nIndex = nSupport;
        pCarrier->pGetAuxData()->m_aIncoming.Add(in);
    }
    CRTransferData in;
    in.m_pObject = pOther;
    // The carrier now has three incoming entries, two from J1 and one from J2.
    pCarrier->pGetAuxData()->m_aIncoming.Add(in);
    // Turns the carriers found for J1 into manual entries and takes J1's own entries off the
    // carrier. Of the three incoming entries just the one from J2 remains.
    pSource->vReplaceTransferSources();
    ASSERT_EQ(pSource->pGetAuxData()->m_aManual.GetSize(), 2) << "one manual entry per support";
    EXPECT_EQ(pSource->pGetAuxData()->m_aManual[0].m_pObject, pCarrier);
    ASSERT_EQ(pCarrier->pGetAuxData()->m_aIncoming.GetSize(), 1);
    EXPECT_EQ(pCarrier->pGetAuxData()->m_aIncoming[0].m_pObject, pOther) << "other sources keep theirs";

    // The command asks first: No leaves the selection and the project alone.
    vSelect(pOther);
    m_doc.SetModifiedFlag(FALSE);
    CKvTestDriver::AnswerMessageBox(64774, IDNO);
    m_frame.OnLockLoadTransfer();
    EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 1);
    EXPECT_FALSE(m_doc.IsModified());
    // The selection is still there after the No, so the same call can be repeated with Yes without
    // selecting again.
    CKvTestDriver::AnswerMessageBox(64774, IDYES);
    m_frame.OnLockLoadTransfer();
    EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 0);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(FrameTrussmarks, ReverseAndToggleCommandsChangeOnlyTheSelectedTrusses)
{
    CRTruss* a = pAdd("T1", 0.0);
    CRTruss* b = pAdd("T2", 600.0);
    // Starting at -1 and 1 covers two steps of the toggle: -1 becomes 1, and 1 becomes 0.
    a->m_nStoredChamfer = -1;
    b->m_nStoredChamfer = 1;
    a->m_bTransferChamfer = b->m_bTransferChamfer = 0;
    // Both start in the same design state, so the difference found after the toggle comes from
    // their chamfer values alone.
    a->m_nDesignState = b->m_nDesignState = 2;
    // A copy, because the command moves the points of the truss and a reference would follow the
    // change.
    const CGPoint ptStart = a->m_Pnt[0];
    vSelect(a);
    m_frame.OnReverseTrusses();
    EXPECT_TRUE(a->m_Pnt[1].bNear2D(ptStart)) << "the ends changed places";
    EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 0);

    vSelect(a);
    vSelect(b);
    m_frame.OnToggleTrussSetting();
    EXPECT_EQ(a->m_nStoredChamfer, 1);
    EXPECT_EQ(b->m_nStoredChamfer, 0);
    // The design made for the other hand no longer fits; one never mirrored loses nothing.
    EXPECT_EQ(a->m_nDesignState, 2);
    EXPECT_EQ(b->m_nDesignState, 1);

    const BYTE bSide = a->m_bChordSideFlag;
    // Relies on the toggle above having emptied the selection. If b were still selected, its side
    // would change as well and the last check would fail.
    vSelect(a);
    m_frame.OnToggleChordSide();
    EXPECT_NE(a->m_bChordSideFlag, bSide);
    EXPECT_EQ(b->m_bChordSideFlag, bSide);
}


// Print sends each mark's drawing once, in selection order, and stops at the
// first truss without one; the host's spooler is a script that writes down
// the file of each job. A drawing the spooler refuses, or every drawing when
// there is no spooler, is named in one warning.
TEST_F(FrameTrussmarks, PrintSendsEachMarksDrawingOnceAndStopsAtATrussWithoutOne)
{
    const std::filesystem::path bin = DrivePath("c/spooler");
    const std::filesystem::path log = DrivePath("c/jobs.log");
    // The script takes the place of the host's lp. It writes the file name down before it looks
    // for the refuse file, so a refused T3.pdf still appears in the log, and it then ends with 1.
    // PATH will hold just this folder, so the script gets by with what the shell has built in.
    WriteHostFile(bin / "lp", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + log.string() +
                                  "'\ncase \"$1\" in *T3.pdf) [ -e '" + DrivePath("c/refuse").string() +
                                  "' ] && exit 1;; esac\nexit 0\n");
    // The file must be executable, or the search through PATH does not accept it as lp.
    std::filesystem::permissions(bin / "lp", std::filesystem::perms::owner_all);
    // T2 gets no drawing; this is the truss at which printing has to stop.
    for (const char* pszMark : {"T1", "T3", "T4"})
        WriteHostFile(Host(std::string(pszMark) + ".pdf"), "%PDF-1.4\n");
    // The selection order is T1, T1, T3, T2, T4. The second T1 adds no job, and T2 ends the run,
    // so T4 is not sent although its drawing exists.
    for (CRTruss* p : {pAdd("T1"), pAdd("T1", 600.0), pAdd("T3", 1200.0), pAdd("T2", 1800.0), pAdd("T4", 2400.0)})
        vSelect(p);
    const std::string strJobs = Host("T1.pdf").string() + "\n" + Host("T3.pdf").string() + "\n";
    const struct
    {
        const char* pszName;
        bool bSpooler, bRefuseT3;
        std::string strJobs, strWarning;
    } aCases[] = {
        {"every job taken", true, false, strJobs, ""},
        {"the spooler refuses one", true, true, strJobs,
         "Unable to print the following files:\nD:\\JOBS\\HOUSE\\T3.pdf"},
        {"no spooler", false, false, "",
         "Unable to print the following files:\nD:\\JOBS\\HOUSE\\T1.pdf\nD:\\JOBS\\HOUSE\\T3.pdf"},
    };
    const std::string strSavedPath = getenv("PATH") != nullptr ? getenv("PATH") : "";
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // The script appends to the log, so the jobs of the previous case would otherwise be
        // counted again. The refuse file is removed for the same reason.
        std::filesystem::remove(log);
        std::filesystem::remove(DrivePath("c/refuse"));
        if (c.bRefuseT3)
            WriteHostFile(DrivePath("c/refuse"), "");
        CKvTestDriver::Reset();
        if (!c.strWarning.empty())
            CKvTestDriver::AnswerMessageBox("Unable to print", IDOK);
        // Without a spooler PATH names a folder that holds no lp, so the program cannot be
        // started.
        setenv("PATH", c.bSpooler ? bin.c_str() : DrivePath("c/nothing").c_str(), 1);
        // Sends the id through the frame's command routing instead of calling a handler, so the
        // entry in the message map is tested too.
        m_frame.OnCmdMsg(3107, CN_COMMAND, nullptr, nullptr);
        // Put back at once, so the checks and later tests run with the normal PATH.
        setenv("PATH", strSavedPath.c_str(), 1);
        // When the spooler never ran there is no log file, which counts as no jobs.
        EXPECT_EQ(std::filesystem::exists(log) ? ReadHostFile(log) : std::string(), c.strJobs);
        std::vector<std::string> aWarnings;
        for (const KvShownMessageBox& box : CKvTestDriver::MessageBoxes())
            aWarnings.emplace_back((LPCTSTR)box.strText);
        EXPECT_EQ(aWarnings, c.strWarning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.strWarning});
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
    }
}

// A gable 2000 high over its base, as its design supports would give it.
class GableTruss : public CRTruss
{
public:
    using CRTruss::CRTruss;
    // Gives the same four points whatever the position of the truss: up from 0 to the ridge at
    // 2000 and down again, the ridge listed twice as the end of one slope and the start of the
    // other. The y is 0 for all trusses, also for those standing at 600 or 1200.
    void vGetEndSupports(CKapDoc*, CGPointArray& aPnts, int) override
    {
        aPnts.RemoveAll();
        for (const CGPoint& p : {CGPoint(0, 0, 0), CGPoint(3000, 0, 2000), CGPoint(3000, 0, 2000), CGPoint(6000, 0, 0)})
            aPnts.Add(p);
    }
};

TEST_F(FrameTrussmarks, RemovingPairsTakesTheTopHatsOfEveryTrussOfTheSelectedMarks)
{
    struct Case
    {
        const char* pszName;
        bool bSelectTopHatToo;
    } aCases[] = {
        {"the first truss of one pair picked", false},
        {"its top hat picked with it", true},
    };
    for (const Case& c : aCases)
    {
        // Emptied before DeleteContents, because the selection would otherwise keep pointers to
        // trusses of the deleted contents.
        m_doc.pGetSelection()->RemoveAll();
        m_doc.DeleteContents();
        // Gables levelled on themselves, each with room for a top hat.
        m_doc.vSetCommonReal(55, 500.0);
        std::vector<CRTruss*> aFirst;
        for (const char* pszMark : {"T1", "T1", "T2"})
        {
            auto* p = new GableTruss(&m_doc, nGetFlatTypeIndex(0, 0));
            p->m_strMark = p->m_strDesignName = pszMark;
            const double y = 600.0 * double(aFirst.size());
            p->vSetPnt(0, CGPoint(0.0, y, 0.0));
            p->vSetPnt(1, CGPoint(6000.0, y, 0.0));
            p->m_bSupportLevelRelative = 1;
            m_doc.pGetTrussAr()->Add(p);
            aFirst.push_back(p);
        }
        CRTruss *a = aFirst[0], *b = aFirst[1], *d = aFirst[2];
        // Each call adds a top hat to the document, so three trusses become six. a and b share the
        // mark TH1 as they share T1, while d gets TH2.
        a->vCreatePair(&m_doc, "TH1");
        b->vCreatePair(&m_doc, "TH1");
        d->vCreatePair(&m_doc, "TH2");
        ASSERT_EQ(m_doc.pGetTrussAr()->GetSize(), 6) << c.pszName;
        vSelect(a);
        // Picking both halves of a pair must not make the command handle that pair twice.
        if (c.bSelectTopHatToo)
            vSelect(a->pGetPair()->pGetSecond());
        m_frame.OnRemoveTrussPairs();
        EXPECT_EQ(a->pGetPair(), nullptr) << c.pszName;
        EXPECT_EQ(b->pGetPair(), nullptr) << c.pszName << ": the other truss of the mark";
        EXPECT_NE(d->pGetPair(), nullptr) << c.pszName << ": another mark keeps its pair";
        // Both TH1 trusses are gone, also the one belonging to b, which was not selected. Of the
        // six trusses four remain.
        EXPECT_EQ(Marks(), (std::vector<std::string> {"T1", "T1", "T2", "TH2"})) << c.pszName;
        EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 0) << c.pszName;
    }
}

TEST_F(FrameTrussmarks, PairsBySizeGoToEveryTrussOfAMarkThatStandsTooHigh)
{
    // The gable rises 2000 over the wall. A limit of 1500 is passed, a limit of 2000 is only
    // reached and so gives no pair. Against 2500 the 2000 is not enough by itself, so the pair in
    // the third row must come from the overhang, and its negative sign does not stop it from
    // counting.
    struct Case
    {
        const char* pszName;
        double dLimit;
        int nWithOverhang;
        double dOverhang;
        bool bWall;
        bool bPaired;
    } aCases[] = {
        {"2000 over the wall is above 1500", 1500.0, 0, 0.0, true, true},
        {"2000 is not above 2000", 2000.0, 0, 0.0, true, false},
        {"the larger overhang counts when asked", 2500.0, 1, -600.0, true, true},
        {"the overhang does not count unasked", 2500.0, 0, 600.0, true, false},
        {"without a wall under it there is no height", 1500.0, 0, 0.0, false, false},
    };
    for (const Case& c : aCases)
    {
        m_doc.pGetSelection()->RemoveAll();
        m_doc.DeleteContents();
        if (c.bWall)
        {
            auto* pType = new CRWallType;
            pType->m_strName = "Single";
            CArray<double, double> aLayers;
            aLayers.Add(20.0);
            aLayers.Add(100.0);
            pType->vSetGeometry(300.0, aLayers, CRWallType::KIND_OUTER);
            m_doc.pGetWallTypeAr()->Add(pType);
            auto* pWall = new CRWall;
            pWall->vSetDefaults();
            pWall->pWallType = pType;
            pWall->nRef = 1;
            pWall->nDir = 2;
            // The wall runs along y at x = 1000 from -1000 to 3000, so it passes under all three
            // trusses, which stand at y = 0, 600 and 1200.
            pWall->PntStart = CGPoint(1000, -1000);
            pWall->PntEnd = CGPoint(1000, 3000);
            for (short n = 0; n < 2; ++n)
            {
                pWall->vSetZ(n, CRWall::LEVEL_LOWER, 0.0);
                pWall->vSetZ(n, CRWall::LEVEL_UPPER, 2400.0);
            }
            pWall->vAdd(&m_doc);
        }
        // Setting 58 is the height limit, and flag 42 decides whether the overhang is added to the
        // height.
        m_doc.vSetCommonReal(58, c.dLimit);
        m_doc.vSetCommonFlag(42, c.nWithOverhang);
        // The height reduction leaves the top hat room on the 2000 ridge.
        m_doc.vSetCommonReal(55, 500.0);
        std::vector<CRTruss*> aTrusses;
        for (const char* pszMark : {"T1", "T1", "T2"})
        {
            auto* p = new GableTruss(&m_doc, nGetFlatTypeIndex(0, 0));
            p->m_strMark = p->m_strDesignName = pszMark;
            const double y = 600.0 * double(aTrusses.size());
            p->vSetPnt(0, CGPoint(0.0, y, 0.0));
            p->vSetPnt(1, CGPoint(6000.0, y, 0.0));
            // The truss ends stand at 2400, the upper level of the wall, so the height over the
            // wall is that of the gable alone.
            p->m_dEndHeight[0] = p->m_dEndHeight[1] = 2400.0;
            p->m_dSysOverhangR = c.dOverhang;
            m_doc.pGetTrussAr()->Add(p);
            aTrusses.push_back(p);
        }
        // Just one of the two T1 trusses is selected. The other must get its pair through the
        // shared mark, and T2 must get none.
        vSelect(aTrusses[0]);
        CObArray aChosen;
        aChosen.Add(aTrusses[0]);
        // The menu's answer and the command's effect are checked against the same expected value,
        // so the item is offered exactly where the command would do something.
        EXPECT_EQ(bIsCommandAvailable(33015, 4, aChosen), c.bPaired) << c.pszName;
        m_frame.OnTrussPairsBySize();
        EXPECT_EQ(aTrusses[0]->pGetPair() != nullptr, c.bPaired) << c.pszName;
        EXPECT_EQ(aTrusses[1]->pGetPair() != nullptr, c.bPaired) << c.pszName << ": the other truss of the mark";
        EXPECT_EQ(aTrusses[2]->pGetPair(), nullptr) << c.pszName << ": a mark not selected";
        EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 0) << c.pszName;
        if (!c.bPaired)
        {
            EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), 3) << c.pszName;
            // Without pairs there are no top hats to compare, and the lines below would use a null
            // pair.
            continue;
        }
        CRTruss* pTop0 = aTrusses[0]->pGetPair()->pGetSecond();
        CRTruss* pTop1 = aTrusses[1]->pGetPair()->pGetSecond();
        ASSERT_NE(pTop0, nullptr) << c.pszName;
        ASSERT_NE(pTop1, nullptr) << c.pszName;
        EXPECT_EQ(pTop0->m_strMark, pTop1->m_strMark) << c.pszName << ": one new mark for the group";
        EXPECT_NE(pTop0->m_strMark, CString("T1")) << c.pszName;
        EXPECT_NE(pTop0->m_strMark, CString("T2")) << c.pszName;
        // Trusses in pairs are offered nothing more, and a second run adds none.
        vSelect(aTrusses[0]);
        EXPECT_FALSE(bIsCommandAvailable(33015, 4, aChosen)) << c.pszName;
        m_frame.OnTrussPairsBySize();
        // Three trusses and two top hats. The second run must find the existing pairs and not put
        // another top hat on them.
        EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), 5) << c.pszName;
        EXPECT_EQ(aTrusses[0]->pGetPair()->pGetSecond(), pTop0) << c.pszName;
    }
    m_doc.DeleteContents();
}

TEST_F(FrameTrussmarks, DistributingRunsSpacesTheInnerTrussesEvenlyAndLeavesTheOuterOnes)
{
    m_doc.vSetCommonReal(9, 600.0);
    std::vector<CRTruss*> aRun;
    for (double y : {0.0, 400.0, 1300.0, 1800.0})
        aRun.push_back(pAdd("T1", y));
    // Across the run, not parallel: a run of its own that is too short to change.
    CRTruss* pCross = new CRTruss(&m_doc, nGetFlatTypeIndex(0, 0));
    pCross->vSetPnt(0, CGPoint(7000, 0, 0));
    pCross->vSetPnt(1, CGPoint(7000, 5000, 0));
    m_doc.pGetTrussAr()->Add(pCross);
    for (CRTruss* p : aRun)
        vSelect(p);
    vSelect(pCross);
    m_frame.OnSelectionCommand(33193);
    // The outer trusses stay at 0 and 1800. The three gaps between them become 1800 / 3 = 600, so
    // 400 moves to 600 and 1300 to 1200.
    const double aExpected[] = {0.0, 600.0, 1200.0, 1800.0};
    for (size_t i = 0; i < aRun.size(); ++i)
    {
        EXPECT_NEAR(aRun[i]->m_Pnt[0].y, aExpected[i], 1e-6) << i;
        // Both ends are checked, since moving one end alone would turn the truss instead of
        // shifting it.
        EXPECT_NEAR(aRun[i]->m_Pnt[1].y, aExpected[i], 1e-6) << i;
        EXPECT_NEAR(aRun[i]->m_Pnt[0].x, 0.0, 1e-6) << i;
    }
    EXPECT_NEAR(pCross->m_Pnt[0].x, 7000.0, 1e-6);
    EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 0) << "the trusses left the selection";
}

TEST_F(FrameTrussmarks, AHipRafterMovesSidewaysByTheRatioOfItsTwoSurfacesPitches)
{
    CRRoofPlane* pPlane = pAddClosedPlane(m_doc, {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}, 1);
    // The main roof at 30 degrees, the hip end at 45.
    CRRoofSurface* pMain = pAddTestSurface(m_doc, pPlane, {{0, 0, 0}, {10000, 0, 0}, {7000, 3000, 1732}, {3000, 3000, 1732}}, 30.0, 4);
    // Its edge from (0, 0) to (3000, 3000) is also an edge of the main surface in plan. The rafter
    // lies along this line, between the two pitches.
    CRRoofSurface* pHip = pAddTestSurface(m_doc, pPlane, {{0, 6000, 0}, {0, 0, 0}, {3000, 3000, 3000}}, 45.0, 3);
    ASSERT_GT(pMain->nGetLineCount(), 0);
    (void)pHip;
    CRTruss* pRafter = pAdd("H1");
    pRafter->vSetPnt(0, CGPoint(0, 0, 0));
    pRafter->vSetPnt(1, CGPoint(3000, 3000, 0));
    pRafter->m_dWidth = 45.0;
    pRafter->m_nPlies = 1;
    // Ties the start of the rafter to a line of the main surface by hand. pFindEndSurfaceLine has
    // to find a line from this link, otherwise the test stops there.
    pRafter->m_pEndObject[0] = pMain->pGetLine(0);
    pRafter->m_nEndCode[0] = 101;
    CRRoofSurfaceLine* pUnder = pRafter->pFindEndSurfaceLine(0);
    ASSERT_NE(pUnder, nullptr);
    vSelect(pRafter);
    m_frame.OnDisplaceHipRafter();
    // With a width of 45 the offset is 45 / 4 = 11.25, to the negative side. The message names the
    // surface the found line belongs to, which helps when just the sign is wrong.
    EXPECT_NEAR(pRafter->m_dSideOffset, -45.0 / 4.0, 1e-9) << (pUnder->m_pSurface == pHip ? "hip" : "main");
}
} // namespace kv_frametrussmarkstest
