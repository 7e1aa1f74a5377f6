// How the trusses of a mark fall into design groups with lettered design
// files, and what section "Link" of "general.zqi" then says.
#include "trussdata/tests/DesignFileTestSupport.h"

#include "designlink/RZolAutoNew.h"
#include "loads/RTrussAuxData.h"
#include "app/TestFlags.h"
#include "kapdxf/MemoryMapFile.h"
#include "kapdxf/MemoryMapHandler.h"
#include "kapdxf/ProfileExports.h"
#include "loads/RTimeCase.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/win32/WinSync.h"
#include "runtime/Profile.h"
#include "project/AppFlags.h"
#include "project/RCommon.h"
#include "truss/TrussAr.h"
#include "trussedit/RDesignLinks.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
// Puts trusses that share a mark into a document, lets the link object rebuild, and reads back the
// design names, link ids, group counts and the text of section "Link". Tests change plies, design
// state or names between rebuilds to make groups split, merge or swap letters. The trusses live in
// the fixture, while the document's array holds pointers to them, so the array has to be emptied
// before they go. The derived fixture repeats the section's tests with the profile cache off and
// on.
class DesignLinksTest : public DesignFileTest
{
protected:
    void SetUp() override
    {
        DesignFileTest::SetUp();
        CKvTestDriver::Install();
        // Setting 100 is link matching. Most tests need it at 1, since at 0 each truss is simply
        // named after its mark.
        m_doc.pGetCommon()->vSetInt(100, 1);
    }
    void TearDown() override
    {
        // The document still points at trusses that this fixture owns and that are destroyed
        // before the base class's members. Array and selection are therefore emptied first, so
        // that no later cleanup meets a dead pointer.
        m_doc.pGetTrussAr()->RemoveAll();
        m_doc.pGetSelection()->RemoveAll();
        CKvTestDriver::Uninstall();
        DesignFileTest::TearDown();
    }
    // Mark and design name start out equal, as for a truss not yet put in a group. Trusses of one
    // mark with different plies fall into different groups, so nPlies is how the tests force a
    // split.
    CRTruss& Add(const char* pszMark, short nPlies = 1, short nFamily = 0)
    {
        CRTruss& truss = m_trusses.emplace_back();
        truss.m_strMark = truss.m_strDesignName = pszMark;
        truss.m_nPlies = nPlies;
        truss.m_Type = CRTrussType(nFamily, 0);
        truss.m_Pnt[1] = CGPoint(4000.0, 0.0);
        m_doc.pGetTrussAr()->Add(&truss);
        return truss;
    }
    CString Link(const char* pszKey)
    {
        return strGetProfileString("Link", pszKey, "<none>", "D:\\jobs\\house\\general.zqi");
    }
    CRDesignLinks& Links() { return *m_doc.pGetDesignLinks(); }

    // A deque keeps its elements in place when it grows at the end. The document's pointers and
    // the references returned by Add depend on that; a vector could move the trusses and leave
    // both dangling.
    std::deque<CRTruss> m_trusses;
};

TEST_F(DesignLinksTest, GroupsSkipLettersThatOtherMarksUse)
{
    CRTruss& a = Add("T1", 1);
    CRTruss& b = Add("T1", 2);
    CRTruss& other = Add("T1a");
    // Mark T1 splits by plies into two groups, but T1a is already the name of another mark. The
    // letters therefore begin at b, and the entry for T1 reads T1b,T1c while T1a keeps its own
    // name.
    Links().vRebuild(&m_doc);
    EXPECT_EQ(a.m_strDesignName, CString("T1b"));
    EXPECT_EQ(b.m_strDesignName, CString("T1c"));
    EXPECT_EQ(other.m_strDesignName, CString("T1a"));
    EXPECT_EQ(Links().nGetGroupCount("T1"), 2);
    EXPECT_EQ(Link("T1"), CString("T1b,T1c"));
    EXPECT_EQ(Link("T1a"), CString("T1a"));
    EXPECT_NE(a.nGetLinkId(), 0u);
    EXPECT_NE(a.nGetLinkId(), b.nGetLinkId());

    // One group left: the bare mark again, whatever letter it stood in.
    b.m_nPlies = 1;
    Links().vRebuild(&m_doc);
    EXPECT_EQ(a.m_strDesignName, CString("T1"));
    EXPECT_EQ(b.m_strDesignName, CString("T1"));
    EXPECT_EQ(a.nGetLinkId(), b.nGetLinkId());
    EXPECT_EQ(Link("T1"), CString("T1"));
}

// Each case varies the second truss against a first one of 1 ply. With sizes equal, fewer plies
// come first, so 0 plies takes T2a from the first truss. A group in design state 2 that is already
// called T2a keeps that name even with 2 plies. Two trusses of 2 plies outnumber the single one of
// 1 ply and also get T2a.
TEST_F(DesignLinksTest, GroupOrderBySizeTieAndDesignedLetter)
{
    struct Case
    {
        const char* pszWhat;
        short nSecondPlies;
        short nSecondState;
        const char* pszSecondName;
        bool bSecondTwice;
        const char* pszFirst;
        const char* pszSecond;
    } aCases[] = {
        {"fewer plies first on equal sizes", 2, 0, "T2", false, "T2a", "T2b"},
        {"fewer plies first whatever the order", 0, 0, "T2", false, "T2b", "T2a"},
        {"a designed group keeps its letter", 2, 2, "T2a", false, "T2b", "T2a"},
        {"the larger group first", 2, 0, "T2", true, "T2b", "T2a"},
    };
    for (const Case& c : aCases) {
        // The array is emptied before the deque, because clearing the deque destroys the trusses
        // the array points to.
        m_doc.pGetTrussAr()->RemoveAll();
        m_trusses.clear();
        CRTruss& first = Add("T2", 1);
        CRTruss& second = Add("T2", c.nSecondPlies);
        second.m_nDesignState = c.nSecondState;
        second.m_strDesignName = c.pszSecondName;
        // The third truss has the same plies as the second and joins its group, making it two
        // against one.
        if (c.bSecondTwice)
            Add("T2", c.nSecondPlies);
        Links().vRebuild(&m_doc);
        EXPECT_EQ(first.m_strDesignName, CString(c.pszFirst)) << c.pszWhat;
        EXPECT_EQ(second.m_strDesignName, CString(c.pszSecond)) << c.pszWhat;
    }
}

TEST_F(DesignLinksTest, WithoutMatchingOrForBracingTheMarkIsTheName)
{
    // Family 4 is left out of grouping even with link matching on: plies of 1 and 2 would split
    // any mark of the other tests here, yet both keep the plain name B1.
    CRTruss& a = Add("B1", 1, 4);
    CRTruss& b = Add("B1", 2, 4);
    Links().vRebuild(&m_doc);
    EXPECT_EQ(a.m_strDesignName, CString("B1"));
    EXPECT_EQ(b.m_strDesignName, CString("B1"));

    CRTruss& c = Add("T5", 1);
    CRTruss& d = Add("T5", 2);
    m_doc.pGetCommon()->vSetInt(100, 0);
    // A letter left from an earlier grouping. With matching off, the rebuild has to take it away
    // again and write T5 as the one file of the mark.
    c.m_strDesignName = "T5a";
    Links().vRebuild(&m_doc);
    EXPECT_EQ(c.m_strDesignName, CString("T5"));
    EXPECT_EQ(d.m_strDesignName, CString("T5"));
    EXPECT_EQ(Link("T5"), CString("T5"));
    EXPECT_EQ(Link("B1"), CString("B1"));
}

TEST_F(DesignLinksTest, TheLinksOfAnOpenedPackageGoToItsUnpackedFolderNotBesideThePackage)
{
    // A package opened from a folder of its own: the project lives in the
    // folder it was unpacked into.
    std::filesystem::create_directories(DrivePath("d/downloads"));
    std::filesystem::create_directories(DrivePath("d/tmp/TorvaneViewer/house"));
    // The document's path and its job folder differ on purpose. The links have to follow
    // m_strJobFolder, so the test checks both that the entry is in the unpacked folder and that no
    // file appears beside the package.
    m_doc.SetPathName("D:\\downloads\\house.kqv", FALSE);
    m_doc.m_strJobFolder = "D:\\tmp\\TorvaneViewer\\house\\";
    Add("T1");
    Links().vRebuild(&m_doc);
    EXPECT_EQ(strGetProfileString("Link", "T1", "<none>", "D:\\tmp\\TorvaneViewer\\house\\general.zqi"), CString("T1"));
    EXPECT_FALSE(std::filesystem::exists(DrivePath("d/downloads/general.zqi")));
}

TEST_F(DesignLinksTest, GroupCountsTravelWithTheProject)
{
    CRTruss& a = Add("T1", 1);
    Add("T1", 2);
    Add("T7", 1);
    Links().vRebuild(&m_doc);
    CMemFile file;
    {
        // The archive is closed inside its own block, so that its buffer has reached the memory
        // file before the length is read and the file is rewound.
        CArchive ar(&file, CArchive::store);
        Links().vSerialize(ar);
        ar.Close();
    }
    // A count, then a mark and its count per entry.
    EXPECT_EQ(file.GetLength(), 4u + 2 * (1 + 2 + 4));
    file.SeekToBegin();
    CRDesignLinks loaded;
    // The receiving object starts with counts of 9 for both marks, so the 2 and 1 found afterwards
    // can only come from loading, which replaces what was there.
    loaded.vSetGroup(&a, 0, 9);
    loaded.vSetGroup(&m_trusses.back(), 0, 9);
    CArchive ar(&file, CArchive::load);
    loaded.vSerialize(ar);
    EXPECT_EQ(loaded.nGetGroupCount("T1"), 2);
    EXPECT_EQ(loaded.nGetGroupCount("T7"), 1);
}

TEST_F(DesignLinksTest, RenamedGroupsKeepTheirDesignDataAndStaleVariantsGo)
{
    CRTruss& a = Add("T3", 1);
    Links().vRebuild(&m_doc);
    ASSERT_EQ(a.m_strDesignName, CString("T3"));
    // One file with three sections shows what a rename carries over. After the split, T3a has the
    // values of Load_Trans and Geo_Zol, while Other is not taken along.
    WriteDesignFile("[Load_Trans]\r\nSup_No=2\r\n[Geo_Zol]\r\nLength=4000\r\n[Other]\r\nKey=1\r\n", "T3");
    WriteDesignFile("[Dim]\r\nState=0\r\n", "T3_0");
    WriteDesignFile("[Dim]\r\nState=0\r\n", "T3_1");
    // A second truss of 2 plies splits the mark, which turns T3 into T3a and sets off the copying
    // and the removal of T3_0 and T3_1.
    Add("T3", 2);
    Links().vRebuild(&m_doc);
    ASSERT_EQ(a.m_strDesignName, CString("T3a"));
    EXPECT_EQ(Key("Load_Trans", "Sup_No", "T3a"), CString("2"));
    EXPECT_EQ(Key("Geo_Zol", "Length", "T3a"), CString("4000"));
    EXPECT_EQ(Key("Other", "Key", "T3a"), CString("<none>"));
    // The mark was split: its files are written anew and its old variants removed.
    EXPECT_EQ(Links().GetSplitMarks().GetSize(), 0);
    EXPECT_FALSE(std::filesystem::exists(Host("T3_0.zqi")));
    EXPECT_FALSE(std::filesystem::exists(Host("T3_1.zqi")));
    EXPECT_EQ(Key("Link", "Base2019Active", "T3a"), CString("0"));
}

TEST_F(DesignLinksTest, ADesignedTrussGivenAnotherLinkIdIsOfferedForUpdate)
{
    CRTruss& a = Add("T4", 1);
    CRTruss& b = Add("T4", 1);
    Links().vRebuild(&m_doc);
    ASSERT_EQ(a.nGetLinkId(), 1u);
    ASSERT_EQ(b.nGetLinkId(), 1u);
    // b has been designed with the shared file and now differs from a.
    b.m_nDesignState = 2;
    // The carrier entry gives b design data of its own, which truss a lacks. That difference
    // decides whose change of link id is reported.
    b.pGetAuxData()->m_aCarriers.Add(CRCarrierEntry());
    b.m_nPlies = 2;
    // The box is matched by part of its text and answered from within the rebuild, so the answer
    // has to be registered before the call.
    CKvTestDriver::AnswerMessageBox("have changed suffix", IDYES);
    Links().vRebuild(&m_doc);
    EXPECT_EQ(a.nGetLinkId(), 1u);
    EXPECT_EQ(b.nGetLinkId(), 2u);
    ASSERT_EQ(Links().GetChangedMarks().GetSize(), 1);
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_GE(CKvTestDriver::MessageBoxes()[0].strText.Find("trussmark T4 have changed suffix"), 0);
    // Yes selects both trusses of the mark, although just b was given a new id.
    ASSERT_EQ(m_doc.pGetSelection()->GetSize(), 2);
    EXPECT_EQ(m_doc.pGetSelection()->GetAt(0), &a);

    // Only a replaced, different id of a truss with design data counts.
    EXPECT_FALSE(b.bSetLinkId(2));
    EXPECT_TRUE(b.bSetLinkId(5));
    EXPECT_FALSE(a.bSetLinkId(3));
}

TEST_F(DesignLinksTest, GroupsMergingIntoFewerLetARunningDesignJobDesignWithoutAsking)
{
    CMainFrame frame;
    // The rebuild finds the running job through the application's main window. The frame is a
    // local object, so the pointer is reset at the end of the test, before the frame goes away.
    AfxGetApp()->m_pMainWnd = &frame;
    auto* pJob = new CRZolAutoNewDesign(&frame, false, false);
    frame.m_pAutoNew = pJob;
    Add("T6", 1);
    CRTruss& b = Add("T6", 2);
    Links().vRebuild(&m_doc);
    // The first rebuild makes two groups out of the mark and leaves the answer at 0. Giving b one
    // ply merges them into a single group, and that drop in number sets the answer to 1, so the
    // job goes on without a question.
    EXPECT_EQ(pJob->m_nRemainderAnswer, 0) << "a mark split into more groups asks as before";
    b.m_nPlies = 1;
    Links().vRebuild(&m_doc);
    EXPECT_EQ(pJob->m_nRemainderAnswer, 1);
    AfxGetApp()->m_pMainWnd = nullptr;
}

// The other design group of a mark is written from the truss its hip method
// designs the group from: a hip mono of the group that follows its setback
// is written as the main truss it meets.
TEST_F(DesignLinksTest, AnotherGroupOfTheMarkIsWrittenFromItsMasterTruss)
{
    m_doc.pGetCommon()->vSetInt(55, 1);
    CRTruss& given = Add("H1");
    given.m_Type = CRTrussType(0, 3);
    given.m_strDesignName = "H1a";
    given.m_Pnt[0] = CGPoint(0.0, -5000.0);
    given.m_Pnt[1] = CGPoint(2000.0, -5000.0);
    CRTruss& hip = Add("H1");
    hip.m_Type = CRTrussType(0, 3);
    hip.m_strDesignName = "H1b";
    hip.m_nUniqueId = 55;
    hip.m_Pnt[0] = CGPoint(0.0, 0.0);
    hip.m_Pnt[1] = CGPoint(2000.0, 0.0);
    // This truss has a mark of its own, M1, but carries the design name H1b. It lies 1000 from the
    // hip truss and 6000 from the given one, so it is the main truss that the hip of group b
    // meets.
    CRTruss& main = Add("M1");
    main.m_strDesignName = "H1b";
    main.m_nUniqueId = 77;
    main.m_Pnt[0] = CGPoint(0.0, 1000.0);
    main.m_Pnt[1] = CGPoint(3000.0, 1000.0);
    // The groups are entered by hand, as index 0 and 1 out of 2. A rebuild would name the main
    // truss after its own mark, M1, and take away the name H1b that the test relies on.
    Links().vSetGroup(&given, 0, 2);
    Links().vSetGroup(&hip, 1, 2);
    // Clears the driver's record, so that the check for no message boxes below speaks about this
    // one write.
    CKvTestDriver::Reset();
    Links().vWriteDesignFiles(&given, &m_doc, 1, 0, 0);
    // The id decides it: 77 belongs to the main truss and 55 to the hip, so group b was written
    // from its master. Truss a is passed in, but the same call writes the files of both groups.
    EXPECT_EQ(Key("General", "ID", "H1b"), CString("77"));
    EXPECT_NE(Key("General", "ID", "H1a"), CString("<none>"));
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty()) << "the master is taken without asking";
}

// The section's write leaves the file with the bytes it always left: the
// section deleted and each entry written in turn, on the file itself and
// through the profile cache, whatever the file held before (the section
// missing, the same, grown, shrunk, reordered, elsewhere in the file, twice,
// with a key of another program, lines ended otherwise, names in other case).
class DesignLinkSectionTest : public DesignLinksTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        DesignLinksTest::SetUp();
        m_doc.pGetCommon()->vSetInt(100, 0);
        // On the plain file none of the cache's objects are needed. They stay unset here, and
        // TearDown tests the same parameter before taking them down.
        if (!GetParam())
            return;
        // The singleton manager comes before the cache is initialised and is the last to go in
        // TearDown. In between, the profiles are closed first, so that cached changes are written
        // while everything they need still exists.
        m_pManager = std::make_unique<CMTSingletonManager>();
        vProfileInitCalling(82);
        bSetProfileFlag(2, 1);
        m_pApp = std::make_unique<CWinApp>("DesignLinkSectionTest");
        m_pApp->m_nThreadID = GetCurrentThreadId();
        m_pApp->m_pMainWnd = &m_mainWnd;
        m_flags.vSetOwner(&m_mainWnd);
    }
    void TearDown() override
    {
        if (GetParam()) {
            vCloseAllProfiles();
            m_flags.vSetOwner(nullptr);
            m_pApp->m_pMainWnd = nullptr;
            m_pApp.reset();
            m_pManager.reset();
        }
        DesignLinksTest::TearDown();
    }
    std::unique_ptr<CMTSingletonManager> m_pManager;
    std::unique_ptr<CWinApp> m_pApp;
    CWnd m_mainWnd;
    CRTestFlags m_flags;
};

TEST_P(DesignLinkSectionTest, TheFileKeepsTheBytesTheSectionsDeleteAndEachEntryGave)
{
    // Proves that the fixture really set up the road the parameter names; otherwise both runs
    // could test the same one unnoticed.
    ASSERT_EQ(bIsProfileCacheOn(), GetParam());
    const std::string strOther = "[General]\r\nName=x\r\n";
    const std::string strAB = "[Link]\r\nA1=A1\r\nB1=B1\r\n";
    struct SCase
    {
        const char* pszWhat;
        std::vector<const char*> aMarks;
        // An empty optional leaves the file absent, while an empty string creates one of zero
        // bytes. The two are separate cases.
        std::optional<std::string> strBefore; // none: no file
        // The section's entries; none: each mark names itself.
        std::vector<std::pair<const char*, const char*>> aEntries = {};
    } aCases[] = {
        {"no file", {"A1", "B1"}, std::nullopt},
        {"empty file", {"A1", "B1"}, std::string()},
        {"no section", {"A1", "B1"}, strOther},
        {"the same, last", {"B1", "A1", "B1"}, strOther + strAB},
        {"the same, alone", {"A1", "B1"}, strAB},
        {"the same, first", {"A1", "B1"}, strAB + strOther},
        {"the same after a blank line", {"A1", "B1"}, strOther + "\r\n" + strAB},
        {"grown", {"A1", "B1", "C1"}, strOther + strAB},
        {"shrunk", {"A1"}, strOther + strAB},
        {"reordered", {"A1", "B1"}, strOther + "[Link]\r\nB1=B1\r\nA1=A1\r\n"},
        {"another program's key", {"A1", "B1"}, strOther + strAB + "Base2019Active=1\r\n"},
        {"a comment after it", {"A1", "B1"}, strOther + strAB + "; kept\r\n"},
        {"twice, the last as written", {"A1", "B1"}, "[Link]\r\nA1=A1\r\n" + strOther + strAB},
        {"named in another case", {"A1", "B1"}, strOther + "[link]\r\nA1=A1\r\nB1=B1\r\n"},
        {"named again inside a line", {"A1", "B1"}, "[ Link ]\r\nA1=A1\r\n" + strOther + strAB},
        {"a key in another case", {"A1", "B1"}, strOther + "[Link]\r\na1=A1\r\nB1=B1\r\n"},
        {"blanks around a key", {"A1", "B1"}, strOther + "[Link]\r\nA1 = A1\r\nB1=B1\r\n"},
        {"lines ended by line feeds", {"A1", "B1"}, "[General]\nName=x\n[Link]\nA1=A1\nB1=B1\n"},
        {"a line ended by a line feed", {"A1", "B1"}, "[General]\nName=x\r\n" + strAB},
        {"a carriage return alone", {"A1", "B1"}, "[General]\r\nName=x\ry\r\n" + strAB},
        {"no break at the end", {"A1", "B1"}, strOther + "[Link]\r\nA1=A1\r\nB1=B1"},
        {"nothing before a break", {"A1", "B1"}, "\r\n" + strAB},
        {"a long line", {"A1", "B1"}, "[General]\r\nName=" + std::string(5000, 'x') + "\r\n" + strAB},
        {"a value the cache quotes", {"A;1", "B1"}, strOther + "[Link]\r\nA;1=\"A;1\"\r\nB1=B1\r\n"},
        {"a value as the file's own road writes it", {"A;1", "B1"}, strOther + "[Link]\r\nA;1=A;1\r\nB1=B1\r\n"},
        {"marks of one key in two cases", {"a1", "A1_TC"}, strOther + "[Link]\r\nA1_TC=A1_TC\r\na1=a1\r\n"},
        // A mark is spelt as its first truss spells it, and names the files of
        // its trusses' spellings.
        {"a mark in two spellings between others, as written", {"T2", "t1", "B1", "T1", "T2"},
         strOther + "[Link]\r\nB1=B1\r\nT2=T2\r\nt1=T1,t1\r\n", {{"B1", "B1"}, {"T2", "T2"}, {"t1", "T1,t1"}}},
        {"a mark in two spellings between others", {"T2", "t1", "B1", "T1", "T2"}, strOther + strAB,
         {{"B1", "B1"}, {"T2", "T2"}, {"t1", "T1,t1"}}},
    };
    const CString strFile = "D:\\jobs\\house\\general.zqi", strReference = "D:\\jobs\\reference\\general.zqi";
    const std::filesystem::path host = DrivePath("d/jobs/house/general.zqi");
    const std::filesystem::path reference = DrivePath("d/jobs/reference/general.zqi");
    std::filesystem::create_directories(reference.parent_path());
    for (const SCase& c : aCases) {
        SCOPED_TRACE(c.pszWhat);
        // Both files start each case with the same bytes or are both absent, since the case before
        // has rewritten them.
        for (const std::filesystem::path& path : {host, reference}) {
            std::filesystem::remove(path);
            if (c.strBefore)
                WriteHostFile(path, *c.strBefore);
        }
        m_doc.pGetTrussAr()->RemoveAll();
        m_trusses.clear();
        // The map sorts the entries and drops repeated marks, as the rebuild is expected to do:
        // B1, A1, B1 becomes A1, B1. The order is case-sensitive, so A1_TC comes before a1, just
        // as in the case with one key in two cases.
        std::map<CString, CString> entries;
        for (const char* pszMark : c.aMarks) {
            Add(pszMark);
            if (c.aEntries.empty())
                entries.emplace(pszMark, pszMark);
        }
        // Filled just for the cases where a mark is not simply its own value. With t1 and T1 among
        // the trusses, the key is the first spelling, t1, and the value names both files, T1,t1.
        for (const auto& [pszKey, pszValue] : c.aEntries)
            entries.emplace(pszKey, pszValue);
        Links().vRebuild(&m_doc);
        // What the write did before it looked at the file.
        {
            CGOpenProfiles open(strReference, 2);
            // A null key with a null value deletes the whole section. The entries are then written
            // one at a time in the map's order, and the bytes this leaves are the measure for the
            // rebuild's own write.
            bWriteProfileString("Link", nullptr, nullptr, strReference);
            for (const auto& [strKey, strValue] : entries)
                bWriteProfileString("Link", strKey, strValue, strReference);
        }
        // With the cache on, changes may still be in memory. Closing the profiles puts both files
        // on disk before their bytes are compared.
        vCloseAllProfiles();
        EXPECT_EQ(ReadHostFile(host), ReadHostFile(reference));
    }
}

// A rebuild after one that left the section as written writes it again
// wherever anything it is made of moved in between: the file's bytes, a
// mark, a name, the trusses, link matching.
TEST_P(DesignLinkSectionTest, ASecondRebuildWritesWhatMovedSinceTheFirst)
{
    const CString strReference = "D:\\jobs\\reference\\general.zqi";
    const std::filesystem::path host = DrivePath("d/jobs/house/general.zqi");
    const std::filesystem::path reference = DrivePath("d/jobs/reference/general.zqi");
    std::filesystem::create_directories(reference.parent_path());
    struct SCase
    {
        const char* pszWhat;
        // Runs between the two rebuilds. Its captures refer to the fixture and to the local path,
        // which both live until the loop is done.
        std::function<void()> change;
        std::vector<std::pair<const char*, const char*>> aEntries;
        std::vector<const char*> aNames;
    } aCases[] = {
        {"nothing", [] {},
         {{"A1", "A1"}, {"B1", "B1"}}, {"A1", "B1", "B1"}},
        {"the file, by another program",
         [&host] {
             WriteHostFile(host, "[Link]\r\nA1=X1\r\nB1=B1\r\n");
         },
         {{"A1", "A1"}, {"B1", "B1"}}, {"A1", "B1", "B1"}},
        {"a name", [this] { m_trusses[1].m_strDesignName = "B1a"; },
         {{"A1", "A1"}, {"B1", "B1"}}, {"A1", "B1", "B1"}},
        {"a mark with its name", [this] { m_trusses[0].m_strMark = m_trusses[0].m_strDesignName = "C1"; },
         {{"B1", "B1"}, {"C1", "C1"}}, {"C1", "B1", "B1"}},
        {"a truss added", [this] { Add("D1"); },
         {{"A1", "A1"}, {"B1", "B1"}, {"D1", "D1"}}, {"A1", "B1", "B1", "D1"}},
        {"link matching on", [this] {
             m_doc.pGetCommon()->vSetInt(100, 1);
             m_trusses[2].m_nPlies = 2;
         },
         // The groups' design files go into the file too: the names tell.
         {}, {"A1", "B1a", "B1b"}},
        {"the hoist design, with a lift case over A1", [this] {
             CRAppFlags::pInstance()->vSet(22, true);
             m_doc.vSetTrussListFlag(true);
             auto* pCase = new CRTimeCase;
             pCase->m_aLoaded.Add(&m_trusses[0]);
             m_doc.pGetTimeCaseAr()->Add(pCase);
         },
         {{"A1", "A1_0,A1_1"}, {"A1_TC", "A1"}, {"B1", "B1"}}, {"A1", "B1", "B1"}},
    };
    for (const SCase& c : aCases) {
        SCOPED_TRACE(c.pszWhat);
        // Each case starts without a file and with setting 100, flag 22 and the lift cases put
        // back, because the changes of earlier cases would otherwise leak in. The lift cases are
        // deleted before the trusses are cleared, since one of them can hold a pointer to the
        // first truss.
        std::filesystem::remove(host);
        m_doc.pGetCommon()->vSetInt(100, 0);
        CRAppFlags::pInstance()->vSet(22, false);
        m_doc.pGetTimeCaseAr()->vDeleteAll();
        m_doc.pGetTrussAr()->RemoveAll();
        m_trusses.clear();
        for (const char* pszMark : {"A1", "B1", "B1"})
            Add(pszMark);
        Links().vRebuild(&m_doc);
        // Closed so that the first rebuild's section is on disk. The change that plays another
        // program then overwrites the file itself and is not hidden by cached contents.
        vCloseAllProfiles();
        c.change();
        vCloseAllProfiles();
        std::filesystem::remove(reference);
        // The reference is copied after the change, so it holds for instance A1=X1 just as the
        // real file does. Both writes then start from equal bytes.
        WriteHostFile(reference, ReadHostFile(host));
        Links().vRebuild(&m_doc);
        // No entries are listed for the case with link matching, because that rebuild also writes
        // the groups' design files into the same file. Its result is judged by the names B1a and
        // B1b alone.
        if (!c.aEntries.empty()) {
            CGOpenProfiles open(strReference, 2);
            bWriteProfileString("Link", nullptr, nullptr, strReference);
            for (const auto& [pszKey, pszValue] : c.aEntries)
                bWriteProfileString("Link", pszKey, pszValue, strReference);
        }
        vCloseAllProfiles();
        if (!c.aEntries.empty())
            EXPECT_EQ(ReadHostFile(host), ReadHostFile(reference));
        ASSERT_EQ(m_trusses.size(), c.aNames.size());
        for (size_t i = 0; i < c.aNames.size(); ++i)
            EXPECT_EQ(m_trusses[i].m_strDesignName, CString(c.aNames[i])) << i;
    }
    // The flags belong to a singleton that outlives the test, and the last case leaves flag 22 on.
    // Its lift case also points at a truss that TearDown will let go, so it is deleted here first.
    CRAppFlags::pInstance()->vSet(22, false);
    m_doc.pGetTimeCaseAr()->vDeleteAll();
}

// Link matching turned on and off again over marks of one design each
// leaves every name its mark and the section as it was, but the groups it
// counted go with it: the project saves none.
TEST_P(DesignLinkSectionTest, LinkMatchingTurnedOffAgainDropsItsGroups)
{
    for (const char* pszMark : {"A1", "B1", "B1"})
        Add(pszMark);
    Links().vRebuild(&m_doc);
    m_doc.pGetCommon()->vSetInt(100, 1);
    Links().vRebuild(&m_doc);
    // Both trusses of B1 have the same plies and form one group, so the name stays B1 with
    // matching on or off. The name cannot show whether the group is gone; the count and the index
    // can.
    ASSERT_EQ(Links().nGetGroupCount("B1"), 1);
    ASSERT_EQ(m_trusses[1].m_strDesignName, CString("B1"));
    m_doc.pGetCommon()->vSetInt(100, 0);
    Links().vRebuild(&m_doc);
    EXPECT_EQ(Links().nGetGroupCount("B1"), 0);
    // An index of -1 means that the truss is in no group, as opposed to 0 for the first one.
    EXPECT_EQ(Links().nGetGroupOf(&m_trusses[1]), -1);
}

// While the family's programs share the files through mappings, a rebuild
// goes by the mapped section, which another program may have changed since
// the disk's bytes were left as written.
TEST_P(DesignLinkSectionTest, ARebuildWhileTheMappingsServeWritesTheMappedSection)
{
    const CString strFile = "D:\\jobs\\house\\general.zqi";
    for (const char* pszMark : {"A1", "B1"})
        Add(pszMark);
    // The second finds the section as the first wrote it.
    for (int i = 0; i < 2; ++i) {
        Links().vRebuild(&m_doc);
        vCloseAllProfiles();
    }
    {
        CMemoryMapHandler handler;
        ASSERT_TRUE(CMemoryMapHandler::IsHandlerRunning());
        // Changes the mapped copy alone, after the disk was left with A1=A1. A rebuild that
        // compared just the disk's bytes would find nothing to do and leave X1 in the mapping.
        CFileMemoryMap(strFile, TRUE).WritePrivateProfileStringA("Link", "A1", "X1");
        Links().vRebuild(&m_doc);
        char szValue[32] = "";
        CFileMemoryMap(strFile, FALSE).GetPrivateProfileStringA("Link", "A1", "", szValue, sizeof szValue);
        EXPECT_STREQ(szValue, "A1");
        // The maps are closed while the handler still exists. The last check then reads the entry
        // after the handler is gone and must find A1 there.
        CMemoryMapHandler::CloseAllOpenMaps();
    }
    EXPECT_EQ(Link("A1"), CString("A1"));
}

// Each test of the fixture runs twice, with false as OnFile and true as Cached.
INSTANTIATE_TEST_SUITE_P(Roads, DesignLinkSectionTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Cached" : "OnFile"; });

// The letter is counted from zero, so b gives 1 and z gives 25. A variant suffix such as _2 or _10
// is passed over, and a name with no letter or with a capital one gives -1.
TEST(DesignLinkNames, LettersOfDesignNames)
{
    struct Case
    {
        const char* pszName;
        short nLetter;
    } aCases[] = {{"T1b", 1}, {"T1b_2", 1}, {"T1", -1}, {"T1z_10", 25}, {"T1B", -1}};
    for (const Case& c : aCases) {
        CRTruss truss;
        truss.m_strDesignName = c.pszName;
        EXPECT_EQ(truss.nGetDesignLetter(), c.nLetter) << c.pszName;
    }
}
} // namespace
