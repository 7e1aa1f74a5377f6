// Deleting the design files of the selected trusses, and the design-file
// clipboard that paste takes its source from.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "floor/RInfillSection.h"
#include "loads/RTimeCase.h"
#include "loads/RTimeCaseAr.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/tests/DriverTestSupport.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "trussdata/RChord.h"
#include "walls/RWall.h"

#include <cctype>
#include <filesystem>
#include <memory>

// Drives the main frame's design-file commands (delete, copy, paste, find, read) straight through
// their handlers, on a frame that is never created as a window. A shared document with a path on
// the test drive is registered as the forced document, and the frame's commands act on its trusses
// and selection. A test adds trusses, with or without a design file on disc, selects some, scripts
// the answer to an expected message box and then calls the command. Results are read from the
// files, the trusses' design states, the selection and the count of boxes shown.
class MainFrameDesignFilesTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        m_doc.SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        m_doc.pGetSelection()->RemoveAll();
        // The document is a member and is destroyed only after TearDown, so the forced pointer is
        // cleared first and never outlives it.
        vSetForcedDoc(nullptr);
        RuntimeDriverTest::TearDown();
    }
    // Maps a file name to its place on the host, in the folder the project path names; an empty
    // name gives the folder itself, which the paste test lists.
    std::filesystem::path Host(const std::string& strName) const { return DrivePath("d/jobs/house/" + strName); }
    // A truss of the mark; with a design file it is designed.
    CRTruss* pAdd(const char* pszMark, bool bDesigned)
    {
        auto* p = new CRTruss;
        p->m_strMark = p->m_strDesignName = pszMark;
        // The file has to be there before the state is read below: with State=1 in it the truss
        // comes out at 2, without a file at 0. Trusses added with the same mark share one file.
        if (bDesigned)
            WriteHostFile(Host(std::string(pszMark) + ".zqi"), "[Dim]\r\nState=1\r\n");
        p->vReadDesignState(&m_doc);
        m_doc.pGetTrussAr()->Add(p);
        return p;
    }
    void vSelect(std::initializer_list<CRTruss*> trusses)
    {
        for (CRTruss* p : trusses)
            m_doc.pGetSelection()->Add(p);
    }
    bool bPasteEnabled(CMainFrame& frame)
    {
        CTestCmdUI ui;
        ui.m_nID = CMainFrame::ID_PASTE_DESIGN_FILES;
        frame.OnUpdatePasteDesignFiles(&ui);
        return ui.m_bEnabled;
    }

    CKapDoc m_doc;
};

TEST_F(MainFrameDesignFilesTest, DeleteAsksOnceForAMarkAndResetsTheTrussesAndTheirNeighbours)
{
    CRTruss* pFirst = pAdd("T1", true);
    CRTruss* pSecond = pAdd("T1", true);
    CRTruss* pNeighbour = pAdd("T2", true);
    CRTruss* pUndesigned = pAdd("T3", false);
    // The link runs from the first truss to its neighbour, which is itself never selected; it can
    // change only through this link.
    pFirst->m_aLinkedTrusses.Add(pNeighbour);
    // A state its file would not give: finding 2 afterwards proves that the file was read again.
    pNeighbour->m_nDesignState = 3;
    CMainFrame frame;

    vSelect({pFirst, pSecond, pUndesigned});
    // The answer is set before the call, because the question comes up inside it.
    CKvTestDriver::AnswerMessageBox(62834, IDNO);
    frame.vDeleteDesignFiles(false);
    EXPECT_TRUE(std::filesystem::exists(Host("T1.zqi"))) << "declined";
    EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 0) << "declining deselects";

    vSelect({pFirst, pSecond, pUndesigned});
    CKvTestDriver::AnswerMessageBox(62834, IDYES);
    frame.vDeleteDesignFiles(false);
    // The count runs over the whole test: one box from the declined run and one from this, though
    // two selected trusses carry T1.
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 2u) << "one question per run";
    EXPECT_FALSE(std::filesystem::exists(Host("T1.zqi")));
    EXPECT_EQ(pFirst->m_nDesignState, 0);
    EXPECT_EQ(pNeighbour->m_nDesignState, 2) << "the linked truss reads its own file again";
    EXPECT_TRUE(std::filesystem::exists(Host("T2.zqi")));
    EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 0);
    EXPECT_TRUE(m_doc.IsModified());

    // Nothing designed in the selection: no question, only deselecting.
    vSelect({pUndesigned});
    frame.vDeleteDesignFiles(false);
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 2u);
    EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 0);
}

// What a design had given the project leaves with its files: the items
// read from it, the infill laid out from it, and time cases that no hoist
// load line stands behind.
TEST_F(MainFrameDesignFilesTest, DeletingADesignTakesWhatItGaveTheProjectWithIt)
{
    CRTruss* pProfile = pAdd("T1", true);
    CRTruss* pSecond = pAdd("T2", true);
    const CString strZqi = m_doc.strGetZqiPath("T1");
    // One row announced and one row written, so reading the file yields exactly one item for T1.
    ASSERT_TRUE(bWriteProfileString("Load_Trans", "Mtlw_No", "1", strZqi));
    ASSERT_TRUE(bWriteProfileString("Load_Trans", "Mtlw_1", "2001,1,L1,800,100", strZqi));
    m_doc.vReadAllZqiData();
    ASSERT_NE(m_doc.pFindMetalWork("T1"), nullptr);
    ASSERT_EQ(m_doc.pFindMetalWork("T1")->GetSize(), 1);
    auto* pMember = new CRTruss;
    m_doc.pGetTrussAr()->Add(pMember);
    // Owned by the test, so its member list can still be checked after the command has taken the
    // infill away.
    auto pSection = std::make_unique<CRInfillSection>(pProfile, pSecond, false);
    // The membership is recorded on both sides, in the section's list and in the member truss.
    pSection->m_arMembers.Add(pMember);
    pMember->vAddInfillSection(pSection.get());
    m_doc.pGetTimeCaseAr()->Add(new CRTimeCase);
    CMainFrame frame;

    vSelect({pProfile});
    CKvTestDriver::AnswerMessageBox(62834, IDYES);
    frame.vDeleteDesignFiles(false);
    const auto* pItems = m_doc.pFindMetalWork("T1");
    EXPECT_TRUE(pItems == nullptr || pItems->GetSize() == 0) << "the deleted design's items";
    EXPECT_EQ(pSection->m_arMembers.GetSize(), 0) << "the infill laid out from the design";
    // Only the pointer's value is compared, as the truss may be gone by now; a negative index
    // means not found.
    EXPECT_LT(iFindInArray(*m_doc.pGetTrussAr(), pMember), 0);
    EXPECT_EQ(m_doc.pGetTimeCaseAr()->GetSize(), 0) << "rebuilt from no hoist load line";
}

TEST_F(MainFrameDesignFilesTest, PasteWaitsForACopyAndForgetsASourceThatWent)
{
    CRTruss* pSource = pAdd("T1", true);
    CRTruss* pTarget = pAdd("T2", false);
    CMainFrame frame;
    EXPECT_FALSE(bPasteEnabled(frame)) << "nothing copied yet";

    // Only T1.zqi is on disc at this point, yet paste becomes enabled: that depends on the
    // remembered source, not on the file being there.
    frame.vCopyDesignFiles(pSource, &m_doc);
    EXPECT_STREQ(frame.m_strZqpSource, "D:\\jobs\\house\\T1.ZQP");
    EXPECT_TRUE(bPasteEnabled(frame));

    WriteHostFile(Host("T1.ZQP"), "[Dim]\r\nState=1\r\n");
    vSelect({pTarget});
    frame.OnPasteDesignFiles();
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 0u);
    EXPECT_TRUE(bPasteEnabled(frame)) << "the source can be pasted again";
    bool bCopied = false;
    // The folder is searched with names in lower case, since the host may tell cases apart and the
    // case of the pasted name is not what is tested.
    for (const auto& entry : std::filesystem::directory_iterator(Host("")))
    {
        std::string strName = entry.path().filename().string();
        // The cast matters because tolower is undefined for negative char values other than EOF.
        for (char& ch : strName)
            ch = char(std::tolower(static_cast<unsigned char>(ch)));
        bCopied = bCopied || strName == "t2.zqp";
    }
    EXPECT_TRUE(bCopied) << "the source's design went onto the selected mark";

    std::filesystem::remove(Host("T1.ZQP"));
    vSelect({pTarget});
    CKvTestDriver::AnswerMessageBox("Can not copy from D:\\jobs\\house\\T1.ZQP.", IDOK);
    frame.OnPasteDesignFiles();
    // The first paste showed no box, so this one is the failure message alone.
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_FALSE(bPasteEnabled(frame)) << "a failed paste empties the clipboard";
    EXPECT_EQ(frame.m_aZqpSourceFiles.GetSize(), 0);
    EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 0);
}

TEST_F(MainFrameDesignFilesTest, CopyNeedsTheSelectionToCarryOneMark)
{
    CRTruss* pFirst = pAdd("T1", true);
    CRTruss* pSecond = pAdd("T2", true);
    CMainFrame frame;
    // Two different marks leave no single source, so the copy only deselects and paste stays
    // disabled.
    vSelect({pFirst, pSecond});
    frame.OnCopyDesignFiles();
    EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 0);
    EXPECT_FALSE(bPasteEnabled(frame));
}

TEST_F(MainFrameDesignFilesTest, FindingNewTrussesReadsTheStateOfFilesAddedOnDisc)
{
    CRTruss* pAdded = pAdd("T1", false);
    CRTruss* pNone = pAdd("T2", false);
    ASSERT_EQ(pAdded->m_nDesignState, 0);
    // Written after pAdd has read the state, so the truss still stands at 0 until the command
    // looks again.
    WriteHostFile(Host("T1.zqi"), "[Dim]\r\nState=1\r\n");
    // Cleared so that the flag checked at the end can only come from the command.
    m_doc.SetModifiedFlag(FALSE);
    CMainFrame frame;
    frame.OnFindNewTrusses();
    EXPECT_EQ(pAdded->m_nDesignState, 2) << "the file added on disc is found";
    EXPECT_EQ(pNone->m_nDesignState, 0);
    EXPECT_TRUE(m_doc.IsModified());
}

// The developer's "read" of the selected trusses: each writes its design
// file, drops the parts drawn from the last design and takes the tables of
// its mark; trusses not selected and objects that are no trusses keep what
// they have.
TEST_F(MainFrameDesignFilesTest, ReadingTheTablesTakesThemForTheSelectedTrussesOnly)
{
    CRTruss* pRead = pAdd("T1", true);
    CRTruss* pKept = pAdd("T2", true);
    // Both marks get the same table, so a difference afterwards comes from the selection and not
    // from the files.
    for (const char* pszMark : {"T1", "T2"})
    {
        const CString strZqi = m_doc.strGetZqiPath(pszMark);
        ASSERT_TRUE(bWriteProfileString("Load_Trans", "Mtlw_No", "1", strZqi));
        ASSERT_TRUE(bWriteProfileString("Load_Trans", "Mtlw_1", "2001,1,L1,800,100", strZqi));
    }
    for (CRTruss* p : {pRead, pKept})
        p->m_aChords.Add(new CRChord);
    auto pWall = std::make_unique<CRWall>();
    vSelect({pRead});
    // The selection holds a bare pointer to the wall, which dies at the end of the test; the
    // command has emptied the selection by then.
    m_doc.pGetSelection()->Add(pWall.get());
    CMainFrame frame;
    frame.OnReadDesignTables();
    const auto* pItems = m_doc.pFindMetalWork("T1");
    ASSERT_NE(pItems, nullptr);
    EXPECT_EQ(pItems->GetSize(), 1) << "the selected truss's mark has its table";
    const auto* pOther = m_doc.pFindMetalWork("T2");
    EXPECT_TRUE(pOther == nullptr || pOther->GetSize() == 0) << "a truss not selected is not read";
    EXPECT_EQ(pRead->m_aChords.GetSize(), 0) << "the parts of the last design go";
    EXPECT_EQ(pKept->m_aChords.GetSize(), 1);
    EXPECT_TRUE(std::filesystem::exists(Host("T1.zqi")));
    EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 0) << "the selection is let go";
}
