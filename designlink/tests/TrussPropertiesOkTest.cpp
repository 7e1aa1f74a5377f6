// What OK of the truss property sheet does beyond the sheet itself: the
// warning about the wall height under a raised tie, the design button
// handing the truss to the design program, and the girder chosen reaching
// the truss's design file, there through Undo and Redo and the project's
// next opening, and the plies and width set reaching the design file too.
#include "app/KapApp.h"
#include "app/RUndoManager.h"
#include "commands/tests/CommandTestSupport.h"
#include "core/RSelAr.h"
#include "designlink/tests/DesignLinkTrusses.h"
#include "loads/RSupportRecord.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinProfile.h"
#include "trussdata/RBasicTruss.h"
#include "truss/Truss.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr UINT nGeneralPage = 256;
constexpr UINT nWallHeightWarning = 2362;
constexpr int nDesignButton = 1387;

class TrussPropertiesOkTest : public CommandViewTest
{
protected:
    void SetUp() override
    {
        CommandViewTest::SetUp();
        m_pDoc->SetPathName("D:\\jobs\\props\\props.kqp", FALSE);
        std::filesystem::create_directories(DrivePath("d/jobs/props"));
    }
    void TearDown() override
    {
        m_pDoc->pGetBasicTrussAr()->RemoveAll();
        m_basic.reset();
        CommandViewTest::TearDown();
    }
    static size_t nBoxesOf(UINT nID)
    {
        CString strText;
        strText.LoadString(nID);
        size_t n = 0;
        for (const KvShownMessageBox& box : CKvTestDriver::MessageBoxes())
            n += box.strText == strText ? 1 : 0;
        return n;
    }
    std::unique_ptr<CRBasicTruss> m_basic;
};
} // namespace

// The warning comes once a run, so the rows run in this order.
TEST_F(TrussPropertiesOkTest, ARaisedTieUnderTheFOCodeWarnsOfTheWallHeightOnceARun)
{
    CRTruss* pTruss = pAddTestTruss(m_pDoc, "T1", 0, 0, CGPoint(), CGPoint(6000, 0));
    struct Case
    {
        const char* pszName;
        short nCode;
        double dCeilingLevel;
        size_t nWarnings;
    };
    const Case aCases[] = {
        {"a tie at level 0 is no raised tie", 102, 0.0, 0},
        {"another design code asks nothing", 15, 2400.0, 0},
        {"a raised tie under the FO code warns", 102, 2400.0, 1},
        {"the second time in the run it stays quiet", 111, 2400.0, 1},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_pDoc->eDesignCode = c.nCode;
        pTruss->m_dSupportLevel = c.dCeilingLevel;
        CKvTestDriver::AnswerDialog(nGeneralPage, [](CKvDialogScript& s) { s.Ok(); });
        if (c.nWarnings > nBoxesOf(nWallHeightWarning))
            CKvTestDriver::AnswerMessageBox(nWallHeightWarning, IDOK);
        EXPECT_TRUE(pTruss->bEditProperties(nullptr));
        EXPECT_EQ(nBoxesOf(nWallHeightWarning), c.nWarnings);
    }
    const KvShownMessageBox& box = CKvTestDriver::MessageBoxes().back();
    CString strCaption;
    strCaption.LoadString(62417);
    EXPECT_EQ(box.strCaption, strCaption);
    EXPECT_EQ(box.nType & MB_ICONMASK, UINT(MB_ICONWARNING));
}

// Without a design program running nothing is sent, but the design file it
// would read is written first, for a new design as for a redesign.
TEST_F(TrussPropertiesOkTest, TheDesignButtonWritesTheDesignFileForTheDesignProgram)
{
    m_basic = std::make_unique<CRBasicTruss>();
    m_basic->m_strMark = m_basic->m_strDesignName = "L1";
    m_pDoc->pGetBasicTrussAr()->Add(m_basic.get());
    const std::filesystem::path file = DrivePath("d/jobs/props/L1.zqi");
    struct Case
    {
        const char* pszName;
        bool bDesigned;
    };
    const Case aCases[] = {{"a new design", false}, {"a redesign", true}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        std::filesystem::remove(file);
        if (c.bDesigned)
            WriteHostFile(file, "[Stale]\r\nKey=1\r\n");
        CKvTestDriver::AnswerDialog(nGeneralPage, [](CKvDialogScript& s) {
            s.Click(nDesignButton);
            s.Pump();
        });
        EXPECT_TRUE(m_basic->bEditProperties(nullptr));
        ASSERT_TRUE(std::filesystem::exists(file));
        EXPECT_GT(std::filesystem::file_size(file), 20u) << "the truss's own sections were written";
    }
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
}

// The general page gives the mark to the design name on OK as well, so only
// a cancelled sheet shows the name left alone.
TEST_F(TrussPropertiesOkTest, AskedToTheDesignNameTakesTheMarkAfterOk)
{
    CRTruss* pTruss = pAddTestTruss(m_pDoc, "T1", 0, 0, CGPoint(), CGPoint(6000, 0));
    struct Case
    {
        const char* pszName;
        bool bNameFromMark;
        bool bOk;
        const char* pszDesignName;
    };
    const Case aCases[] = {
        {"asked but cancelled, it stays", true, false, "OLD"},
        {"asked, the mark becomes the design name", true, true, "T1"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        pTruss->m_strDesignName = "OLD";
        const bool bOk = c.bOk;
        CKvTestDriver::AnswerDialog(nGeneralPage, [bOk](CKvDialogScript& s) { bOk ? s.Ok() : s.Cancel(); });
        EXPECT_EQ(pTruss->bEditProperties(nullptr, c.bNameFromMark) != 0, c.bOk);
        EXPECT_EQ(pTruss->m_strDesignName, c.pszDesignName);
    }
}

// Saving writes no design file and every read-back of one takes its girder
// flag: the girder chosen on the general page goes into the truss's design
// file with OK, so the read-back an opening makes keeps it; a flag left as it
// was writes nothing, so what the design program says still counts.
TEST_F(TrussPropertiesOkTest, TheGirderChosenOnTheGeneralPageIsInTheDesignFileTheReadBackTakes)
{
    constexpr int nGirderCombo = 1319;
    CRTruss* pTruss = pAddTestTruss(m_pDoc, "T1", 0, 0, CGPoint(), CGPoint(6000, 0));
    const CString strFile = pTruss->GetDesignFileName(m_pDoc);
    struct Case
    {
        const char* pszName;
        const char* pszFileGirder; // nullptr: no design file
        BYTE bBefore;
        int nChoice; // combo index: 0 "Yes", 1 "No"
        const char* pszAfter;      // the file's key after OK; nullptr: still no file
        bool bGirderAfterReadBack;
    };
    const Case aCases[] = {
        {"a plain truss made a girder", "0", 0, 0, "1", true},
        {"a girder made plain", "1", 1, 1, "0", false},
        {"left as it was, the design program's girder counts", "1", 0, 1, "1", true},
        {"a truss without a design file gets none", nullptr, 0, 0, nullptr, true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        std::filesystem::remove(DrivePath("d/jobs/props/T1.zqi"));
        if (c.pszFileGirder != nullptr)
            WriteHostFile(DrivePath("d/jobs/props/T1.zqi"),
                          std::string("[General]\r\nName=T1\r\n[UK]\r\nGirder=") + c.pszFileGirder + "\r\n");
        pTruss->vSetHasReturn(c.bBefore);
        const int nChoice = c.nChoice;
        CKvTestDriver::AnswerDialog(nGeneralPage, [nChoice](CKvDialogScript& s) {
            ASSERT_TRUE(s.Select(nGirderCombo, nChoice));
            s.Ok();
        });
        ASSERT_TRUE(pTruss->bEditProperties(nullptr));
        if (c.pszAfter == nullptr)
            EXPECT_FALSE(std::filesystem::exists(DrivePath("d/jobs/props/T1.zqi")));
        else
        {
            char szValue[16] = {};
            GetPrivateProfileString("UK", "Girder", "", szValue, sizeof szValue, strFile);
            EXPECT_STREQ(szValue, c.pszAfter);
        }
        // What an opening does with every truss whose design file exists.
        pTruss->vRewriteDesignFile(m_pDoc, 1, 1);
        EXPECT_EQ(pTruss->bHasReturn(), c.bGirderAfterReadBack);
        EXPECT_EQ(pTruss->bIsGirder(), c.bGirderAfterReadBack);
    }
}

// Plies and width set on the general page reach the design file with the OK:
// a read-back that does not keep the plies (a brace generator's, a copy's)
// otherwise gave the truss the design program's older ones.
TEST_F(TrussPropertiesOkTest, ThePliesSetOnTheGeneralPageAreInTheDesignFileTheReadBackTakes)
{
    constexpr int nPliesEdit = 1127, nWidthEdit = 1123;
    CRTruss* pTruss = pAddTestTruss(m_pDoc, "T1", 0, 0, CGPoint(), CGPoint(6000, 0));
    CRTruss* pSameMark = pAddTestTruss(m_pDoc, "T1", 0, 0, CGPoint(0, 600), CGPoint(6000, 600));
    const CString strFile = pTruss->GetDesignFileName(m_pDoc);
    struct Case
    {
        const char* pszName;
        const char* pszInFile; // the file's "Depth" before; nullptr: no design file
        const char* pszPlies;  // typed on the page; "" leaves the field empty
        const char* pszWidth;
        const char* pszAfter; // the file's "Depth" after OK
        int nPliesAfterReadBack;
        int nWidthAfterReadBack;
    };
    const Case aCases[] = {
        {"two plies made three", "2,45", "3", "", "3,45", 3, 45},
        {"a wider member", "2,45", "", "70", "2,70", 2, 70},
        {"left as it was, the design program's plies count", "4,45", "", "", "4,45", 4, 45},
        {"a truss without a design file gets none", nullptr, "3", "", nullptr, 3, 45},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        std::filesystem::remove(DrivePath("d/jobs/props/T1.zqi"));
        if (c.pszInFile != nullptr)
            WriteHostFile(DrivePath("d/jobs/props/T1.zqi"),
                          std::string("[General]\r\nName=T1\r\nDepth=") + c.pszInFile + "\r\n");
        for (CRTruss* p : {pTruss, pSameMark})
        {
            p->vSetPlies(2, false);
            p->vSetWidth(45.0, false);
        }
        const std::string strPlies = c.pszPlies, strWidth = c.pszWidth;
        CKvTestDriver::AnswerDialog(nGeneralPage, [strPlies, strWidth](CKvDialogScript& s) {
            if (!strPlies.empty())
                s.SetText(nPliesEdit, strPlies.c_str());
            if (!strWidth.empty())
                s.SetText(nWidthEdit, strWidth.c_str());
            s.Ok();
        });
        ASSERT_TRUE(pTruss->bEditProperties(nullptr));
        if (c.pszAfter == nullptr)
            EXPECT_FALSE(std::filesystem::exists(DrivePath("d/jobs/props/T1.zqi")));
        else
        {
            char szValue[16] = {};
            GetPrivateProfileString("General", "Depth", "", szValue, sizeof szValue, strFile);
            EXPECT_STREQ(szValue, c.pszAfter);
        }
        // A read-back that takes the file's plies.
        pTruss->vRewriteDesignFile(m_pDoc, 1, 0);
        EXPECT_EQ(pTruss->m_nPlies, c.nPliesAfterReadBack);
        EXPECT_EQ(int(pTruss->m_dWidth), c.nWidthAfterReadBack);
    }
}

// Undo of plies set on the general page takes them back out of the design
// file too, and Redo puts them in again: otherwise the next read-back that
// takes the file's plies gave the truss the undone ones.
TEST_F(TrussPropertiesOkTest, UndoAndRedoOfPliesLeaveTheDesignFileAgreeing)
{
    constexpr int nPliesEdit = 1127;
    m_pDoc->pGetUndoManager()->m_bEnabled = 1;
    pAddTestTruss(m_pDoc, "T1", 0, 0, CGPoint(), CGPoint(6000, 0));
    pAddTestTruss(m_pDoc, "T1", 0, 0, CGPoint(0, 600), CGPoint(6000, 600));
    auto pTruss = [this] { return m_pDoc->pGetTrussAr()->pGetTruss(0); };
    auto strFileSays = [&] {
        char szValue[16] = {};
        GetPrivateProfileString("General", "Depth", "", szValue, sizeof szValue, pTruss()->GetDesignFileName(m_pDoc));
        return std::string(szValue);
    };
    WriteHostFile(DrivePath("d/jobs/props/T1.zqi"), "[General]\r\nName=T1\r\nDepth=2,45\r\n");
    for (INT_PTR i = 0; i < m_pDoc->pGetTrussAr()->GetSize(); ++i)
    {
        m_pDoc->pGetTrussAr()->pGetTruss(i)->vSetPlies(2, false);
        m_pDoc->pGetTrussAr()->pGetTruss(i)->vSetWidth(45.0, false);
    }
    m_pDoc->vStoreUndoStep(0);
    CKvTestDriver::AnswerDialog(nGeneralPage, [](CKvDialogScript& s) {
        s.SetText(nPliesEdit, "3");
        s.Ok();
    });
    ASSERT_TRUE(pTruss()->bEditProperties(nullptr));
    ASSERT_EQ(strFileSays(), "3,45");

    m_pDoc->OnEditUndo();
    EXPECT_EQ(pTruss()->m_nPlies, 2);
    EXPECT_EQ(strFileSays(), "2,45") << "after Undo";
    m_pDoc->OnEditRedo();
    EXPECT_EQ(pTruss()->m_nPlies, 3);
    EXPECT_EQ(strFileSays(), "3,45") << "after Redo";
    m_pDoc->OnEditUndo();
    EXPECT_EQ(strFileSays(), "2,45") << "after the second Undo";
    // A read-back that takes the file's plies keeps the undone step undone.
    pTruss()->vRewriteDesignFile(m_pDoc, 1, 0);
    EXPECT_EQ(pTruss()->m_nPlies, 2);
}

// A truss given another mark reads that mark's design back, girder and all,
// unless the same OK chose its girder: then the choice goes into that design
// first.
TEST_F(TrussPropertiesOkTest, ANewMarksDesignKeepsTheGirderChosenInTheSameOk)
{
    constexpr int nMarkEdit = 1126, nGirderCombo = 1319;
    struct Case
    {
        const char* pszName;
        int nChoice; // -1: the girder left as it was
        const char* pszFileBefore;
        bool bGirder;
    };
    const Case aCases[] = {
        {"the girder chosen with the mark", 0, "0", true},
        {"the mark alone: the design's girder", -1, "1", true},
        {"the mark alone: the design's plain truss", -1, "0", false},
    };
    CRTruss* pTruss = pAddTestTruss(m_pDoc, "T1", 0, 0, CGPoint(), CGPoint(6000, 0));
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        pTruss->m_strMark = pTruss->m_strDesignName = "T1";
        pTruss->vSetHasReturn(0);
        WriteHostFile(DrivePath("d/jobs/props/T2.zqi"),
                      std::string("[General]\r\nName=T2\r\n[UK]\r\nGirder=") + c.pszFileBefore + "\r\n");
        const int nChoice = c.nChoice;
        CKvTestDriver::AnswerDialog(nGeneralPage, [nChoice](CKvDialogScript& s) {
            s.SetText(nMarkEdit, "T2");
            if (nChoice >= 0)
                ASSERT_TRUE(s.Select(nGirderCombo, nChoice));
            s.Ok();
        });
        ASSERT_TRUE(pTruss->bEditProperties(nullptr));
        ASSERT_EQ(pTruss->m_strMark, CString("T2"));
        EXPECT_EQ(pTruss->bIsGirder(), c.bGirder);
        pTruss->vRewriteDesignFile(m_pDoc, 1, 1);
        EXPECT_EQ(pTruss->bIsGirder(), c.bGirder) << "the design file says the same";
    }
}

// A truss given a mark with no design yet keeps the loads the user gave it
// while it was undesigned; moved to a designed mark it takes that design's
// loads, not the ones it had.
TEST_F(TrussPropertiesOkTest, ANewMarkKeepsTheOwnLoadsOfAnUndesignedTrussOnly)
{
    constexpr int nMarkEdit = 1126;
    struct Case
    {
        const char* pszName;
        bool bNewMarkDesigned;
        bool bKeepsOwnLoad;
    };
    const Case aCases[] = {
        {"to a mark without a design", false, true},
        {"to a designed mark", true, false},
    };
    CRTruss* pTruss = pAddTestTruss(m_pDoc, "T1", 0, 0, CGPoint(), CGPoint(6000, 0));
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        if (c.bNewMarkDesigned)
            WriteHostFile(DrivePath("d/jobs/props/T3.zqi"), "[General]\r\nName=T3\r\n");
        pTruss->m_strMark = pTruss->m_strDesignName = "T1";
        pTruss->m_nDesignState = 0;
        pTruss->m_DeadLoad.vRemoveAll();
        pTruss->m_DeadLoad.vAddItem(0, 1, 777.0, 1.0);
        CKvTestDriver::AnswerDialog(nGeneralPage, [](CKvDialogScript& s) {
            s.SetText(nMarkEdit, "T3");
            s.Ok();
        });
        ASSERT_TRUE(pTruss->bEditProperties(nullptr));
        ASSERT_EQ(pTruss->m_strMark, CString("T3"));
        EXPECT_EQ(pTruss->m_DeadLoad.dGetLoad(0) == 777.0, c.bKeepsOwnLoad) << pTruss->m_DeadLoad.dGetLoad(0);
    }
}

// OK queues every edited truss for the rewrite of its design files, once
// and under its mark as it stands; a mark is the same entry only when it is
// written the same way, as the list's own rule has it. Cancel queues nothing.
TEST_F(TrussPropertiesOkTest, OkQueuesTheEditedTrussesForTheirDesignFilesOnce)
{
    CRTruss* pT1 = pAddTestTruss(m_pDoc, "T1", 0, 0, CGPoint(), CGPoint(6000, 0));
    CRTruss* pT2 = pAddTestTruss(m_pDoc, "T2", 0, 0, CGPoint(0, 600), CGPoint(6000, 600));
    pAddTestTruss(m_pDoc, "T3", 0, 0, CGPoint(0, 1200), CGPoint(6000, 1200));
    CRSelAr selection;
    selection.Add(pT1);
    selection.Add(pT2);
    struct Case
    {
        const char* pszName;
        bool bOk;
        std::vector<CString> aBefore, aAfter;
    };
    const Case aCases[] = {
        {"cancel", false, {"T2"}, {"T2"}},
        {"ok", true, {"T2"}, {"T2", "T1"}},
        {"a mark written otherwise is another entry", true, {"t1"}, {"t1", "T1", "T2"}},
    };
    CRPendingTrussUpdates& pending = *m_pDoc->pGetPendingTrussUpdates();
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        pending.RemoveAll();
        for (const CString& str : c.aBefore)
            pending.Add(str);
        const bool bOk = c.bOk;
        CKvTestDriver::AnswerDialog(nGeneralPage, [bOk](CKvDialogScript& s) { bOk ? s.Ok() : s.Cancel(); });
        EXPECT_EQ(pT1->bEditProperties(&selection) != 0, c.bOk);
        std::vector<CString> aQueued;
        for (INT_PTR i = 0; i < pending.GetSize(); ++i)
            aQueued.push_back(pending[i]);
        EXPECT_EQ(aQueued, c.aAfter);
    }
    pending.RemoveAll();
}

// With link matching on the general page gives the girder to the edited
// trusses only. A girder that differs gives them a design file of their own,
// so each truss keeps its flag when the kept project opens again; where a
// design case set by hand keeps them in one design, the trusses of that
// design take the girder with the same OK, as the one file holds one flag.
TEST_F(TrussPropertiesOkTest, WithLinkMatchingEachTrussOpensAgainWithTheGirderItWasGiven)
{
    constexpr int nGirderCombo = 1319;
    struct Case
    {
        const char* pszName;
        bool bDesignCaseByHand;
        BYTE bBefore;
        int nChoice; // combo index: 0 "Yes", 1 "No"
        bool bEditedAfter, bOtherAfter;
        bool bSameDesignAfter;
    };
    const Case aCases[] = {
        {"a plain truss made a girder gets a design of its own", false, 0, 0, true, false, false},
        {"a girder made plain gets a design of its own", false, 1, 1, false, true, false},
        {"one design by hand: the other truss of it becomes a girder too", true, 0, 0, true, true, true},
        {"one design by hand: the other truss of it becomes plain too", true, 1, 1, false, false, true},
    };
    m_pDoc->vSetCommonInt(100, 1);
    const CString strProject = "D:\\jobs\\props\\props.kqp";
    CRTruss* pEdited = pAddTestTruss(m_pDoc, "T1", 0, 0, CGPoint(), CGPoint(6000, 0));
    CRTruss* pOther = pAddTestTruss(m_pDoc, "T1", 0, 0, CGPoint(0, 600), CGPoint(6000, 600));
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        for (const auto& entry : std::filesystem::directory_iterator(DrivePath("d/jobs/props")))
            std::filesystem::remove(entry.path());
        for (CRTruss* p : {pEdited, pOther})
        {
            p->m_strMark = p->m_strDesignName = "T1";
            p->vSetHasReturn(c.bBefore);
            p->m_bDesignCaseAuto = c.bDesignCaseByHand ? 0 : 1;
        }
        WriteHostFile(DrivePath("d/jobs/props/T1.zqi"), std::string("[General]\r\nName=T1\r\n[UK]\r\nGirder=") +
                                                            (c.bBefore ? "1" : "0") + "\r\n");
        m_pDoc->vUpdateModel(8);
        ASSERT_EQ(pEdited->m_strDesignName, pOther->m_strDesignName) << "one design before the change";
        const int nChoice = c.nChoice;
        CKvTestDriver::AnswerDialog(nGeneralPage, [nChoice](CKvDialogScript& s) {
            ASSERT_TRUE(s.Select(nGirderCombo, nChoice));
            s.Ok();
        });
        ASSERT_TRUE(pEdited->bEditProperties(nullptr));
        EXPECT_EQ(pEdited->bIsGirder(), c.bEditedAfter);
        EXPECT_EQ(pOther->bIsGirder(), c.bOtherAfter) << "the model as OK leaves it";
        EXPECT_EQ(pEdited->m_strDesignName == pOther->m_strDesignName, c.bSameDesignAfter)
            << (LPCTSTR)pEdited->m_strDesignName << " " << (LPCTSTR)pOther->m_strDesignName;

        // Saved and opened again: the opening reads every design file back.
        ASSERT_TRUE(m_pDoc->CDocument::OnSaveDocument(strProject));
        CKapDoc back;
        ASSERT_TRUE(back.CDocument::OnOpenDocument(strProject));
        back.SetPathName(strProject, FALSE);
        back.vAfterOpen();
        ASSERT_EQ(back.pGetTrussAr()->GetSize(), 2);
        for (INT_PTR i = 0; i < 2; ++i)
        {
            const CRTruss* p = back.pGetTrussAr()->pGetTruss(i);
            const bool bEdited = std::lround(p->m_Pnt[0].y) == 0;
            EXPECT_EQ(p->bIsGirder(), bEdited ? c.bEditedAfter : c.bOtherAfter)
                << (bEdited ? "the edited truss" : "the other truss") << " after the opening, design "
                << (LPCTSTR)p->m_strDesignName;
        }
    }
}

// Undo of a girder chosen on the general page takes the choice back out of
// the design file too, and Redo puts it in again, so the project opens again
// with the flag the last step left. A design file the sheet did not write
// stays as it lies.
TEST_F(TrussPropertiesOkTest, UndoAndRedoOfAGirderChoiceLeaveTheDesignFileAgreeing)
{
    constexpr int nGirderCombo = 1319;
    struct Case
    {
        const char* pszName;
        const char* pszFileBefore;
        BYTE bBefore;
        int nChoice; // combo index: 0 "Yes", 1 "No"
        const char* pszFileChosen;
    };
    const Case aCases[] = {
        {"a plain truss made a girder", "0", 0, 0, "1"},
        {"a girder made plain", "1", 1, 1, "0"},
        {"left as it was, the design program's girder stays", "1", 0, 1, "1"},
    };
    const CString strProject = "D:\\jobs\\props\\props.kqp";
    m_pDoc->pGetUndoManager()->m_bEnabled = 1;
    pAddTestTruss(m_pDoc, "T1", 0, 0, CGPoint(), CGPoint(6000, 0));
    auto pTruss = [this] { return m_pDoc->pGetTrussAr()->pGetTruss(0); };
    auto strFileSays = [&] {
        char szValue[16] = {};
        GetPrivateProfileString("UK", "Girder", "", szValue, sizeof szValue, pTruss()->GetDesignFileName(m_pDoc));
        return std::string(szValue);
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        WriteHostFile(DrivePath("d/jobs/props/T1.zqi"),
                      std::string("[General]\r\nName=T1\r\n[UK]\r\nGirder=") + c.pszFileBefore + "\r\n");
        pTruss()->vSetHasReturn(c.bBefore);
        m_pDoc->vStoreUndoStep(0);
        const int nChoice = c.nChoice;
        CKvTestDriver::AnswerDialog(nGeneralPage, [nChoice](CKvDialogScript& s) {
            ASSERT_TRUE(s.Select(nGirderCombo, nChoice));
            s.Ok();
        });
        ASSERT_TRUE(pTruss()->bEditProperties(nullptr));
        const bool bChosen = pTruss()->bIsGirder();
        ASSERT_EQ(strFileSays(), c.pszFileChosen);

        m_pDoc->OnEditUndo();
        EXPECT_EQ(pTruss()->bIsGirder(), c.bBefore != 0);
        EXPECT_EQ(strFileSays(), c.pszFileBefore) << "after Undo";
        m_pDoc->OnEditRedo();
        EXPECT_EQ(pTruss()->bIsGirder(), bChosen);
        EXPECT_EQ(strFileSays(), c.pszFileChosen) << "after Redo";
        m_pDoc->OnEditUndo();
        EXPECT_EQ(strFileSays(), c.pszFileBefore) << "after the second Undo";

        // Saved and opened again: the opening reads the design file back.
        ASSERT_TRUE(m_pDoc->CDocument::OnSaveDocument(strProject));
        CKapDoc back;
        ASSERT_TRUE(back.CDocument::OnOpenDocument(strProject));
        back.SetPathName(strProject, FALSE);
        back.vAfterOpen();
        ASSERT_EQ(back.pGetTrussAr()->GetSize(), 1);
        EXPECT_EQ(back.pGetTrussAr()->pGetTruss(0)->bIsGirder(), std::string(c.pszFileBefore) == "1")
            << "opened after Undo";
    }
}

// A project kept by a build that wrote the design program's own girder flag
// into the design files comes with "Girder=0" for a girder chosen on the
// general page. The opening asks before its read-back takes such girders
// away, No the default: Yes keeps them, puts them into their design files
// and sends them back for design (the design program designed them plain),
// No follows the files; either answer leaves the project changed, so it is
// kept. A design file that agrees asks nothing, and neither does an opening
// that cannot keep the write: a test run or folder batch, a project read in
// place; a viewer package takes its edits back and is asked.
TEST_F(TrussPropertiesOkTest, AnOpeningAsksBeforeADesignFileTakesAGirderAway)
{
    constexpr UINT nKeepGirders = 65203;
    struct Case
    {
        const char* pszName;
        const char* pszFile;
        bool bAutomation;
        bool bReadOnly;
        const char* pszOpenedAs;
        int nAnswer; // 0: no question
        bool bGirderAfter;
        const char* pszFileAfter;
        const char* pszStateAfter; // the design file's design state
    };
    const Case aCases[] = {
        {"kept as girders", "0", false, false, "props.kqp", IDYES, true, "1", "0"},
        {"the design file counts", "0", false, false, "props.kqp", IDNO, false, "0", "1"},
        {"a design file that agrees", "1", false, false, "props.kqp", 0, true, "1", "1"},
        {"a test run or folder batch asks nothing", "0", true, false, "props.kqp", 0, false, "0", "1"},
        {"a project read in place asks nothing", "0", false, true, "props.kqp", 0, false, "0", "1"},
        {"a viewer package keeps its edits", "0", false, true, "props.kqv", IDYES, true, "1", "0"},
    };
    const CString strProject = "D:\\jobs\\props\\props.kqp";
    CRTruss* pTruss = pAddTestTruss(m_pDoc, "T1", 0, 0, CGPoint(), CGPoint(6000, 0));
    pTruss->vSetHasReturn(1);
    ASSERT_TRUE(m_pDoc->CDocument::OnSaveDocument(strProject));
    CString strQuestion;
    strQuestion.LoadString(nKeepGirders);
    strQuestion.Replace("%s", "T1");
    CKapApp* pApp = pGetKapApp();
    ASSERT_NE(pApp, nullptr);
    const auto strKey = [](const char* pszSection, const char* pszKey) {
        char szValue[16] = {};
        GetPrivateProfileString(pszSection, pszKey, "", szValue, sizeof szValue, "D:\\jobs\\props\\T1.zqi");
        return std::string(szValue);
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        WriteHostFile(DrivePath("d/jobs/props/T1.zqi"),
                      std::string("[General]\r\nName=T1\r\n[Dim]\r\nState=1\r\n[UK]\r\nGirder=") + c.pszFile + "\r\n");
        const size_t nBoxesBefore = CKvTestDriver::MessageBoxes().size();
        CKapDoc back;
        // The application's open leaves the truss list to the after-open's
        // last update; a question before it must not show an empty list.
        bool bListLeftWhenAsked = true;
        if (c.nAnswer != 0)
            CKvTestDriver::AnswerMessageBox(strQuestion, [&] {
                bListLeftWhenAsked = back.bAfterOpenPending();
                return c.nAnswer;
            });
        ASSERT_TRUE(back.CDocument::OnOpenDocument(strProject));
        back.SetPathName(CString("D:\\jobs\\props\\") + c.pszOpenedAs, FALSE);
        back.m_bWritable = c.bReadOnly ? 0 : 1;
        back.m_bAfterOpenPending = 1;
        pApp->vSetAutomationMode(c.bAutomation);
        back.vAfterOpen();
        pApp->vSetAutomationMode(false);
        ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), nBoxesBefore + (c.nAnswer != 0 ? 1 : 0));
        if (c.nAnswer != 0)
            EXPECT_FALSE(bListLeftWhenAsked) << "the views are filled before the question";
        EXPECT_FALSE(back.bAfterOpenPending());
        if (c.nAnswer != 0)
            EXPECT_EQ(CKvTestDriver::MessageBoxes().back().nType & MB_DEFMASK, UINT(MB_DEFBUTTON2)) << "No is the default";
        ASSERT_EQ(back.pGetTrussAr()->GetSize(), 1);
        const CRTruss* pBack = back.pGetTrussAr()->pGetTruss(0);
        EXPECT_EQ(pBack->bIsGirder(), c.bGirderAfter);
        EXPECT_EQ(strKey("UK", "Girder"), c.pszFileAfter);
        EXPECT_EQ(strKey("Dim", "State"), c.pszStateAfter);
        EXPECT_EQ(pBack->m_nDesignState, std::string(c.pszStateAfter) == "1" ? 2 : 1) << "designed or to be designed";
        EXPECT_EQ(back.IsModified() != FALSE, c.nAnswer != 0) << "the answer is kept with the project";
    }
}

// The question waits for the user, and the design program may write the
// design file meanwhile: what the program reads then is the file as the
// design program left it, and Yes adds the girder to that write.
TEST_F(TrussPropertiesOkTest, WhileTheGirderQuestionWaitsTheDesignFilesReadAsTheyAre)
{
    const CString strProject = "D:\\jobs\\props\\props.kqp";
    const CString strFile = "D:\\jobs\\props\\T1.zqi";
    CRTruss* pTruss = pAddTestTruss(m_pDoc, "T1", 0, 0, CGPoint(), CGPoint(6000, 0));
    pTruss->vSetHasReturn(1);
    ASSERT_TRUE(m_pDoc->CDocument::OnSaveDocument(strProject));
    WriteHostFile(DrivePath("d/jobs/props/T1.zqi"), "[General]\r\nName=T1\r\n[Dim]\r\nState=1\r\n[UK]\r\nGirder=0\r\n");
    CString strQuestion;
    strQuestion.LoadString(65203);
    strQuestion.Replace("%s", "T1");
    std::string strSeenDuringBox;
    CKvTestDriver::AnswerMessageBox(strQuestion, std::function<int()>([&] {
        // Something the program does while the box is up reads the file,
        // then the design program writes it.
        char szGirder[16] = {};
        GetPrivateProfileString("UK", "Girder", "", szGirder, sizeof szGirder, strFile);
        WriteHostFile(DrivePath("d/jobs/props/T1.zqi"),
                      "[General]\r\nName=T1\r\nRun=7\r\n[Dim]\r\nState=1\r\n[UK]\r\nGirder=0\r\n");
        char szValue[16] = {};
        GetPrivateProfileString("General", "Run", "", szValue, sizeof szValue, strFile);
        strSeenDuringBox = szValue;
        return IDYES;
    }));
    CKapDoc back;
    ASSERT_TRUE(back.CDocument::OnOpenDocument(strProject));
    back.SetPathName(strProject, FALSE);
    back.vAfterOpen();
    EXPECT_EQ(strSeenDuringBox, "7") << "read as the design program left it";
    char szRun[16] = {}, szGirder[16] = {};
    GetPrivateProfileString("General", "Run", "", szRun, sizeof szRun, strFile);
    GetPrivateProfileString("UK", "Girder", "", szGirder, sizeof szGirder, strFile);
    EXPECT_STREQ(szRun, "7") << "the design program's write stays";
    EXPECT_STREQ(szGirder, "1");
    EXPECT_TRUE(back.pGetTrussAr()->pGetTruss(0)->bIsGirder());
}

// With link matching the girder chosen splits a design in two, and Undo and
// Redo join and split it again: the design files written are those the
// trusses have after the step, a file of a name the project did not have
// before the step included. Where a design case set by hand leaves one
// design's trusses disagreeing after the step, its one file is left as it
// lies rather than given the flag of whichever truss came first.
TEST_F(TrussPropertiesOkTest, UndoAndRedoWriteTheDesignFilesTheTrussesHaveAfterTheStep)
{
    constexpr int nGirderCombo = 1319;
    m_pDoc->vSetCommonInt(100, 1);
    m_pDoc->pGetUndoManager()->m_bEnabled = 1;
    pAddTestTruss(m_pDoc, "T1", 0, 0, CGPoint(), CGPoint(6000, 0));
    pAddTestTruss(m_pDoc, "T1", 0, 0, CGPoint(0, 600), CGPoint(6000, 600));
    // The trusses after a step are the step's own copies.
    auto pTruss = [this](bool bEdited) {
        for (INT_PTR i = 0; i < m_pDoc->pGetTrussAr()->GetSize(); ++i)
            if (CRTruss* p = m_pDoc->pGetTrussAr()->pGetTruss(i); (std::lround(p->m_Pnt[0].y) == 0) == bEdited)
                return p;
        return static_cast<CRTruss*>(nullptr);
    };
    auto strFileOf = [&](bool bEdited) {
        char szValue[16] = {};
        GetPrivateProfileString("UK", "Girder", "", szValue, sizeof szValue, pTruss(bEdited)->GetDesignFileName(m_pDoc));
        return std::string(szValue);
    };
    auto vMakeGirder = [&] {
        CKvTestDriver::AnswerDialog(nGeneralPage, [](CKvDialogScript& s) {
            ASSERT_TRUE(s.Select(nGirderCombo, 0));
            s.Ok();
        });
        ASSERT_TRUE(pTruss(true)->bEditProperties(nullptr));
    };
    {
        SCOPED_TRACE("a design split and joined again");
        for (bool bEdited : {true, false})
        {
            pTruss(bEdited)->vSetHasReturn(0);
            pTruss(bEdited)->m_bDesignCaseAuto = 1;
        }
        WriteHostFile(DrivePath("d/jobs/props/T1.zqi"), "[General]\r\nName=T1\r\n[UK]\r\nGirder=0\r\n");
        m_pDoc->vUpdateModel(8);
        m_pDoc->vStoreUndoStep(0);
        vMakeGirder();
        const CString strEdited = pTruss(true)->m_strDesignName, strOther = pTruss(false)->m_strDesignName;
        ASSERT_NE(strEdited, strOther) << "the girder has a design of its own";
        m_pDoc->OnEditUndo();
        ASSERT_EQ(pTruss(true)->m_strDesignName, pTruss(false)->m_strDesignName);
        EXPECT_EQ(strFileOf(true), "0") << "after Undo";
        // The file of the split's new name holds something else meanwhile.
        const CString strNew = strEdited.CompareNoCase("T1") != 0 ? strEdited : strOther;
        const bool bNewIsGirder = strNew == strEdited;
        WriteHostFile(DrivePath(("d/jobs/props/" + std::string(LPCTSTR(strNew)) + ".zqi").c_str()),
                      "[General]\r\nName=" + std::string(LPCTSTR(strNew)) + "\r\n[UK]\r\nGirder=" +
                          (bNewIsGirder ? "0" : "1") + "\r\n");
        m_pDoc->OnEditRedo();
        ASSERT_TRUE(pTruss(true)->bIsGirder());
        EXPECT_EQ(strFileOf(true), "1") << "after Redo, design " << (LPCTSTR)pTruss(true)->m_strDesignName;
        EXPECT_EQ(strFileOf(false), "0") << "after Redo, design " << (LPCTSTR)pTruss(false)->m_strDesignName;
        m_pDoc->OnEditUndo();
    }
    {
        SCOPED_TRACE("one design by hand, left disagreeing by the step");
        for (bool bEdited : {true, false})
        {
            pTruss(bEdited)->m_strMark = pTruss(bEdited)->m_strDesignName = "T1";
            pTruss(bEdited)->m_bDesignCaseAuto = 0;
        }
        pTruss(true)->vSetHasReturn(0);
        pTruss(false)->vSetHasReturn(1);
        WriteHostFile(DrivePath("d/jobs/props/T1.zqi"), "[General]\r\nName=T1\r\n[UK]\r\nGirder=1\r\n");
        m_pDoc->vUpdateModel(8);
        m_pDoc->vStoreUndoStep(0);
        vMakeGirder();
        ASSERT_TRUE(pTruss(false)->bIsGirder());
        ASSERT_EQ(strFileOf(true), "1");
        m_pDoc->OnEditUndo();
        ASSERT_NE(pTruss(true)->bIsGirder(), pTruss(false)->bIsGirder());
        EXPECT_EQ(strFileOf(true), "1") << "the file is left as it lies";
    }
}
