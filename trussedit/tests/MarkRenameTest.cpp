// Renaming trussmarks with their files and [VERSION] entries, closing the
// gaps that released marks leave, and removing files no mark uses.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "app/RUndoManager.h"
#include "designlink/MarkFiles.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"
#include "trussdata/TrussType.h"
#include "trussedit/MarkRename.h"
#include "trussedit/tests/TrussEditTestSupport.h"

#include <filesystem>
#include <string>

namespace
{

// Runs the renaming, gap-closing and file-deleting functions on the document m_doc, placed at a
// job path whose files exist on the host, and checks marks, files and [VERSION] entries
// afterwards. pAdd puts a bare truss into the document, while pAddDesigned first writes the files
// a designed truss has. The difference matters, because the design files of a mark decide whether
// the user is asked. A test therefore queues its message box answers before the call that asks.
// Versions are read back from general.zqi in the job folder.
class MarkRename : public ForcedDocTest
{
protected:
    MarkRename() : ForcedDocTest("D:\\jobs\\house\\house.kqp") {}
    std::filesystem::path Host(const std::string& strRel) const { return DrivePath("d/jobs/house/" + strRel); }
    CRTruss* pAdd(const char* pszMark)
    {
        auto* pTruss = new CRTruss(&m_doc, nGetFlatTypeIndex(0, 0));
        pTruss->m_strMark = pTruss->m_strDesignName = pszMark;
        m_doc.pGetTrussAr()->Add(pTruss);
        return pTruss;
    }
    // A truss the design program has a design, a result and data for.
    CRTruss* pAddDesigned(const char* pszMark)
    {
        const std::string strMark = pszMark;
        // Who holds the mark the file was written for, so that after a renaming a test can tell
        // whose file now lies under a name. The files must exist before vReadDesignState reads the
        // state below.
        WriteHostFile(Host(strMark + ".zqi"), "[Dim]\r\nState=1\r\n[Owner]\r\nWho=" + strMark + "\r\n");
        WriteHostFile(Host(strMark + ".ZQP"), "design " + strMark);
        CRTruss* pTruss = pAdd(pszMark);
        pTruss->vReadDesignState(&m_doc);
        return pTruss;
    }
    CString Version(const char* pszMark) const
    {
        // The default text stands for an entry that is missing, which lets a test check that an
        // entry is gone and not merely changed.
        return strGetProfileString("VERSION", pszMark, "<none>", "D:\\jobs\\house\\general.zqi");
    }
    static CStringArray& List(CStringArray& a, std::initializer_list<const char*> items)
    {
        // Items are appended to the caller's array, which is returned so that a call can fill and
        // pass it in one expression. Nothing is cleared first: an array used twice keeps its
        // earlier items.
        for (const char* psz : items)
            a.Add(psz);
        return a;
    }
};

TEST_F(MarkRename, SwappingTwoMarksSwapsTheirFilesAndVersions)
{
    CRTruss* p1 = pAddDesigned("T1");
    CRTruss* p2 = pAddDesigned("T2");
    bWriteProfileString("VERSION", "T1", "v1", "D:\\jobs\\house\\general.zqi");
    bWriteProfileString("VERSION", "T2", "v2", "D:\\jobs\\house\\general.zqi");
    m_doc.pGetPendingTrussUpdates()->Add("T1");
    // Only p1 gets a recorded quantity. After the swap it must be found under T2, and T1 must have
    // none, since p2 brought nothing along.
    m_doc.pGetQuantityChanges()->vRecordTruss(p1);
    CString strRecorded;
    ASSERT_TRUE(m_doc.pGetQuantityChanges()->GetMap().Lookup("T1", strRecorded));
    // One step is put in so that the count of 0 at the end shows that the renaming emptied the
    // undo list.
    m_doc.pGetUndoManager()->vAddStep(new CMemFile, 1);
    CKvTestDriver::AnswerMessageBox(64537, IDYES);

    CStringArray aNew;
    // Each new mark is the other truss's old one, so neither file can go straight to its new name
    // without overwriting the other. The checks on _T1 and on the pending updates make sure that
    // nothing of an intermediate name stays behind.
    ASSERT_TRUE(bRenameMarks({{"T1", p1}, {"T2", p2}}, List(aNew, {"T2", "T1"})));
    EXPECT_EQ(p1->m_strMark, "T2");
    EXPECT_EQ(p2->m_strMark, "T1");
    EXPECT_EQ(strGetProfileString("Owner", "Who", "", "D:\\jobs\\house\\T1.zqi"), "T2");
    EXPECT_EQ(strGetProfileString("Owner", "Who", "", "D:\\jobs\\house\\T2.zqi"), "T1");
    EXPECT_EQ(ReadHostFile(Host("T1.ZQP")), "design T2");
    EXPECT_EQ(ReadHostFile(Host("T2.ZQP")), "design T1");
    EXPECT_EQ(Version("T1"), "v2");
    EXPECT_EQ(Version("T2"), "v1");
    EXPECT_EQ(Version("_T1"), "<none>");
    EXPECT_EQ(p1->m_nDesignState, 2);
    CString strQuantity;
    EXPECT_TRUE(m_doc.pGetQuantityChanges()->GetMap().Lookup("T2", strQuantity));
    EXPECT_EQ(strQuantity, strRecorded);
    EXPECT_FALSE(m_doc.pGetQuantityChanges()->GetMap().Lookup("T1", strQuantity));
    EXPECT_EQ(m_doc.pGetUndoManager()->nGetStepCount(), 0) << "the renaming cannot be undone";
    EXPECT_EQ(m_doc.pGetPendingTrussUpdates()->GetSize(), 0) << "no temporary name is left; the files are written";
}

// A version belongs to the design of its mark: a mark renamed onto the name
// of a design no truss carries any more takes its own version there, or none
// when it has none, never the old design's.
TEST_F(MarkRename, ARenamedMarkTakesItsOwnVersionOrNoneOverAStaleOne)
{
    struct Case
    {
        const char* pszName;
        const char* pszOwnVersion; // nullptr: none
        const char* pszExpected;
    };
    const Case aCases[] = {
        {"with a version of its own", "v1", "v1"},
        {"without one", nullptr, "<none>"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // pAdd writes no files, so the folder has to be made before general.zqi can be written
        // into it.
        std::filesystem::create_directories(Host(""));
        CRTruss* p1 = pAdd("T1");
        // A null value removes the entry, as the Windows profile functions do, so the second case
        // starts with no version for T1. T5 is set to v9 again in each round because the renaming
        // before it changed that entry.
        bWriteProfileString("VERSION", "T1", c.pszOwnVersion, "D:\\jobs\\house\\general.zqi");
        bWriteProfileString("VERSION", "T5", "v9", "D:\\jobs\\house\\general.zqi");
        CStringArray aNew;
        ASSERT_TRUE(bRenameMarks({{"T1", p1}}, List(aNew, {"T5"})));
        EXPECT_EQ(p1->m_strMark, "T5");
        EXPECT_EQ(Version("T5"), c.pszExpected);
        EXPECT_EQ(Version("T1"), "<none>");
        EXPECT_EQ(Version("_T1"), "<none>");
        // The cases share m_doc, and RemoveAll only drops the pointers. The array is emptied
        // before p1 is deleted so that the next round finds no dangling truss in it.
        m_doc.pGetTrussAr()->RemoveAll();
        delete p1;
    }
}

TEST_F(MarkRename, ANoLeavesEverythingAsItWas)
{
    CRTruss* p1 = pAddDesigned("T1");
    CKvTestDriver::AnswerMessageBox(64537, IDNO);
    CStringArray aNew;
    EXPECT_FALSE(bRenameMarks({{"T1", p1}}, List(aNew, {"T5"})));
    EXPECT_EQ(p1->m_strMark, "T1");
    EXPECT_TRUE(std::filesystem::exists(Host("T1.zqi")));

    // A file of the new name that no truss carries is only overwritten
    // when the user agrees.
    CRTruss* p3 = pAdd("T3");
    // T3 has no files of its own, so the question comes from this file alone. T6.zqp belongs to no
    // truss in the document.
    WriteHostFile(Host("T6.zqp"), "orphan");
    CKvTestDriver::AnswerMessageBox("overwritten: T6\n", IDNO);
    CStringArray aSix;
    EXPECT_FALSE(bRenameMarks({{"T3", p3}}, List(aSix, {"T6"})));
    EXPECT_EQ(p3->m_strMark, "T3");
    CKvTestDriver::AnswerMessageBox("overwritten: T6\n", IDYES);
    m_doc.pGetPendingTrussUpdates()->Add("T3");
    // aSix still holds T6 from the refused call. Passing it through List again would append a
    // second T6 and give two new marks for one pair.
    EXPECT_TRUE(bRenameMarks({{"T3", p3}}, aSix));
    EXPECT_EQ(p3->m_strMark, "T6");
    // T3 has no design files, and its pending entry stays in the list under the new name. The swap
    // test, whose trusses do have files, expects the list to end empty.
    ASSERT_EQ(m_doc.pGetPendingTrussUpdates()->GetSize(), 1);
    EXPECT_EQ(m_doc.pGetPendingTrussUpdates()->GetAt(0), "T6") << "the pending update follows the truss";
}

TEST_F(MarkRename, ARenamingIsValidWhenNoNewMarkClashes)
{
    CRTruss* p1 = pAdd("T1");
    CRTruss* p2 = pAdd("T2");
    pAdd("T3");
    struct Case
    {
        const char* pszName;
        // The pairs name the marks that move and news their new marks, in the same order. Marks
        // are compared without letter case: t1 is free in the swap because T1 moves away, while t3
        // clashes with the T3 that stays.
        CRMarkPairs pairs;
        std::initializer_list<const char*> news;
        bool bValid;
    } cases[] = {
        {"to a free mark", {{"T1", p1}}, {"T9"}, true},
        {"a swap", {{"T1", p1}, {"T2", p2}}, {"T2", "t1"}, true},
        {"onto a mark that stays", {{"T1", p1}}, {"t3"}, false},
        {"an old mark twice", {{"T1", p1}, {"t1", p1}}, {"T8", "T9"}, false},
        {"two onto one old mark", {{"T1", p1}, {"T2", p2}}, {"T2", "T2"}, false},
    };
    for (const Case& c : cases)
    {
        CStringArray aNew;
        EXPECT_EQ(bIsRenamingValid(c.pairs, List(aNew, c.news)), c.bValid) << c.pszName;
    }
}

TEST_F(MarkRename, ReleasedMarksCloseTheirGapsHighestFirst)
{
    for (const char* psz : {"T1", "T2", "T4", "T5", "T7", "A1"})
        pAdd(psz);
    CStringArray aReleased;
    // Taking T6 first turns T7 into T6. Taking T3 next turns T4, T5 and T6 into T3, T4 and T5. A1
    // has another prefix and is left alone, and the trusses keep their places in the array.
    vCloseMarkGaps(&m_doc, List(aReleased, {"T3", "T6"}));
    CStringArray aMarks;
    for (INT_PTR i = 0; i < m_doc.pGetTrussAr()->GetSize(); ++i)
        aMarks.Add(m_doc.pGetTrussAr()->pGetTruss(i)->m_strMark);
    const char* aExpected[] = {"T1", "T2", "T3", "T4", "T5", "A1"};
    ASSERT_EQ(aMarks.GetSize(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(aMarks[i], aExpected[i]) << i;
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty()) << "no truss had a design file";
}

TEST_F(MarkRename, TheCataloguesFormatKeepsThePadding)
{
    // Stepping a mark as plain text drops its zero, as strOffsetMark turns T05 into T4. Here T05
    // has to become T04, so the format set for the truss type must be what restores the padding.
    m_doc.pGetFormats()->vSetMarkFormat(0, 0, "T#%");
    CRTruss* p4 = pAdd("T04");
    CRTruss* p5 = pAdd("T05");
    CStringArray aReleased;
    vCloseMarkGaps(&m_doc, List(aReleased, {"T03"}));
    EXPECT_EQ(p4->m_strMark, "T03");
    EXPECT_EQ(p5->m_strMark, "T04");
}

TEST_F(MarkRename, UnusedMarkFilesGoOnlyWhenTheUserAgrees)
{
    WriteHostFile(Host("T8.zqp"), "old");
    WriteHostFile(Host("T8.zqi"), "[Dim]\r\n");
    WriteHostFile(Host("tmp/T8.dat"), "data");
    CStringArray aReleased;
    // T7 has no files at all, so the question and the deletion rest on T8. The list itself is used
    // unchanged for all three calls.
    List(aReleased, {"T7", "T8"});
    CKvTestDriver::AnswerMessageBox(64624, IDNO);
    vAskDeleteUnusedMarkFiles(&m_doc, aReleased);
    EXPECT_TRUE(std::filesystem::exists(Host("T8.zqp")));
    CKvTestDriver::AnswerMessageBox(64624, IDYES);
    vAskDeleteUnusedMarkFiles(&m_doc, aReleased);
    EXPECT_FALSE(std::filesystem::exists(Host("T8.zqp")));
    EXPECT_FALSE(std::filesystem::exists(Host("T8.zqi")));
    EXPECT_FALSE(std::filesystem::exists(Host("tmp/T8.dat")));
    // The count is taken after both questions. The third call gets the same marks but finds no
    // files, so it must not add a box.
    const size_t nShown = CKvTestDriver::MessageBoxes().size();
    vAskDeleteUnusedMarkFiles(&m_doc, aReleased);
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), nShown) << "nothing left to ask about";
}

} // namespace
