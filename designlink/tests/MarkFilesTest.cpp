// The files of a trussmark: which are asked about before they go, which
// count as unused, and how shared design files become a mark's own.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "designlink/MarkFiles.h"
#include "platform/afx/AfxColl.h"
#include "runtime/tests/DriverTestSupport.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/TrussType.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace
{
// Runs the mark file functions against real files in a project folder and then looks at what is
// left on disk. The document is a member of the fixture and is set as the forced document, so
// functions that take no document can work on it. Trusses stand either in the project, where they
// keep a mark in use, or outside it, like trusses already taken out. Tests write a mark's files
// first, script the dialog answers next and only then call the function.
class MarkFiles : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        m_doc.SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
        vSetForcedDoc(&m_doc);
        std::filesystem::create_directories(Host("tmp"));
    }
    void TearDown() override
    {
        // The forced document is cleared while m_doc still exists; otherwise the pointer would
        // outlive the fixture.
        vSetForcedDoc(nullptr);
        RuntimeDriverTest::TearDown();
    }
    std::filesystem::path Host(const std::string& strRel) const { return DrivePath("d/jobs/house/" + strRel); }
    bool bHas(const std::string& strRel) const { return std::filesystem::exists(Host(strRel)); }
    // Without a design name of its own the truss uses its mark, and giving another one makes two
    // trusses share design files. A truss kept out of the project goes to m_owned, since no
    // document array holds it.
    CRTruss* pAdd(const char* pszMark, const char* pszZqpName = nullptr, bool bInDoc = true)
    {
        auto* p = new CRTruss(&m_doc, nGetFlatTypeIndex(0, 0));
        p->m_strMark = pszMark;
        p->m_strDesignName = pszZqpName != nullptr ? pszZqpName : pszMark;
        if (bInDoc)
            m_doc.pGetTrussAr()->Add(p);
        else
            m_owned.Add(p);
        return p;
    }
    // A designed mark: its result and design files are on disk.
    void vDesign(const std::string& strName)
    {
        WriteHostFile(Host(strName + ".zqi"), "[Dim]\r\nState=1\r\n");
        // The text names the mark, so a test can tell after a copy whose design file it is
        // reading.
        WriteHostFile(Host(strName + ".ZQP"), "design " + strName);
    }
    ~MarkFiles() override
    {
        // CObArray does not delete what it points to. This body runs before the members are
        // destroyed, so m_doc is still there while the trusses made with it go.
        for (INT_PTR i = 0; i < m_owned.GetSize(); ++i)
            delete static_cast<CRTruss*>(m_owned[i]);
    }
    CKapDoc m_doc;
    CObArray m_owned;
};
} // namespace

TEST_F(MarkFiles, AllAndNoneAnswerForEveryLaterMarkAndMarksStillInUseAreNeverOffered)
{
    for (const char* psz : {"A", "B", "C", "D"})
        vDesign(psz);
    CObArray aGiven;
    for (const char* psz : {"A", "B", "C"})
        aGiven.Add(pAdd(psz, nullptr, false));
    aGiven.Add(pAdd("D", nullptr, false));
    pAdd("D"); // another truss of the project still carries D
    pAdd("U", nullptr, false);

    int nAsked = 0;
    CKvTestDriver::AnswerDialog(329, [&](CKvDialogScript& s) {
        ++nAsked;
        EXPECT_GE(CString(s.GetText(1180)).Find("trussmark: A."), 0);
        EXPECT_EQ(s.GetText(IDCANCEL), "&None");
        // Button 1268 answers for all: A is asked about, B and C lose their files without another
        // question, and D is passed over.
        s.End(1268);
    });
    vAskRemoveMarkFiles(aGiven);
    EXPECT_EQ(nAsked, 1) << "All answers for the marks that follow";
    for (const char* psz : {"A", "B", "C"})
        EXPECT_FALSE(bHas(std::string(psz) + ".zqi") || bHas(std::string(psz) + ".ZQP")) << psz;
    EXPECT_TRUE(bHas("D.zqi") && bHas("D.ZQP")) << "D is still in use";

    // Only A and B get files again. C's are gone since the first round, so it has nothing to ask
    // about.
    for (const char* psz : {"A", "B"})
        vDesign(psz);
    nAsked = 0;
    CKvTestDriver::AnswerDialog(329, [&](CKvDialogScript& s) {
        ++nAsked;
        s.End(IDCANCEL);
    });
    vAskRemoveMarkFiles(aGiven);
    EXPECT_EQ(nAsked, 1);
    EXPECT_TRUE(bHas("A.zqi") && bHas("B.ZQP")) << "None keeps every mark's files";
}

TEST_F(MarkFiles, AnswersOneMarkAtATimeAndATrussWithoutFilesAsksNothing)
{
    vDesign("A");
    vDesign("B");
    CObArray aGiven;
    aGiven.Add(pAdd("A", nullptr, false));
    aGiven.Add(pAdd("N", nullptr, false));
    aGiven.Add(pAdd("B", nullptr, false));
    // The answers are used in turn: No for A, Yes for B. N has no files and must not ask, or it
    // would use up the Yes meant for B.
    for (int nAnswer : {IDNO, IDYES})
        CKvTestDriver::AnswerDialog(329, [nAnswer](CKvDialogScript& s) { s.End(nAnswer); });
    vAskRemoveMarkFiles(aGiven);
    EXPECT_TRUE(bHas("A.zqi"));
    EXPECT_FALSE(bHas("B.zqi") || bHas("B.ZQP"));

    vAskRemoveMarkFilesOfTruss(static_cast<CRTruss*>(aGiven[1]));
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
}

TEST_F(MarkFiles, UnusedDesignNamesTakeTheNamesTheyBegin)
{
    for (const char* psz : {"T1", "T12", "T2"})
    {
        vDesign(psz);
        WriteHostFile(Host(std::string("tmp/") + psz + ".dat"), "data");
    }
    WriteHostFile(Host("T1.zqp"), "design T1");
    // The name works as a beginning: T1 takes T1 and T12 with their data in tmp, but not T2.
    vDeleteUnusedDesignFiles(&m_doc, "T1");
    EXPECT_FALSE(bHas("T1.zqi") || bHas("T12.zqi") || bHas("tmp/T1.dat") || bHas("tmp/T12.dat"));
    EXPECT_TRUE(bHas("T2.zqi") && bHas("tmp/T2.dat"));

    vDesign("T12");
    WriteHostFile(Host("tmp/T12.dat"), "data");
    // T12 still begins with T1, but now a truss of the project uses it, and that alone keeps its
    // files.
    pAdd("T12");
    vDeleteUnusedDesignFiles(&m_doc, "T1");
    EXPECT_TRUE(bHas("T12.zqi") && bHas("tmp/T12.dat")) << "a name a truss uses stays";
}

TEST_F(MarkFiles, ListingCopyingAndDataFolders)
{
    vDesign("A");
    WriteHostFile(Host("GENERAL.ZQI"), "[General]\r\n");
    CStringArray aFiles;
    vListDesignFiles("D:\\jobs\\house", aFiles);
    // Three files lie in the folder, but GENERAL.ZQI is not listed, which leaves A's two.
    ASSERT_EQ(aFiles.GetSize(), 2);
    EXPECT_EQ(CString(aFiles[0]).CompareNoCase("D:\\jobs\\house\\A.ZQP"), 0);
    EXPECT_EQ(CString(aFiles[1]).CompareNoCase("D:\\jobs\\house\\A.zqi"), 0);

    // B gets files of its own first, so the copy has something to replace.
    vDesign("B");
    WriteHostFile(Host("tmp/A.dat"), "A data");
    vCopyDesignFiles("A", "B");
    EXPECT_EQ(ReadHostFile(Host("B.ZQP")), "design A") << "targets are replaced";
    EXPECT_EQ(ReadHostFile(Host("tmp/B.dat")), "A data");
    vCopyDesignFiles("Missing", "B");
    EXPECT_EQ(ReadHostFile(Host("B.ZQP")), "design A") << "a missing source leaves the target";

    std::filesystem::create_directories(DrivePath("d/jobs/house/old/Tmp"));
    WriteHostFile(DrivePath("d/jobs/house/old/Tmp/x.DAT"), "x");
    std::filesystem::create_directories(DrivePath("d/jobs/house/empty/tmp"));
    // Links are not followed: one back up the tree would never end, and one
    // out of it finds another place's data.
    std::filesystem::create_directories(DrivePath("d/elsewhere/tmp"));
    WriteHostFile(DrivePath("d/elsewhere/tmp/y.DAT"), "y");
    std::filesystem::create_directory_symlink(DrivePath("d/elsewhere"), DrivePath("d/jobs/house/through"));
    CStringArray aFolders;
    vFindTmpFolders("D:\\jobs\\house", aFolders);
    std::vector<std::string> found;
    for (INT_PTR i = 0; i < aFolders.GetSize(); ++i)
        found.emplace_back(aFolders[i].GetString());
    // Sorted so that the check does not depend on the order in which the folders are found. Only
    // tmp and old\tmp remain: empty\tmp holds no file, and the folder behind the link is not
    // entered. The paths come back in lower case, though one folder was made as Tmp.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"d:\\jobs\\house\\old\\tmp", "d:\\jobs\\house\\tmp"}));
}

TEST_F(MarkFiles, TrussesSharingADesignFileShareTheirNewMark)
{
    vDesign("A");
    WriteHostFile(Host("B.ZQP"), "design B");
    CRTruss* pOwner = pAdd("A");
    // B and C carry their own marks but both use A's design files, which also belong to the truss
    // marked A.
    CRTruss* pB = pAdd("B", "A");
    CRTruss* pC = pAdd("C", "A");
    pB->m_dLoadCC = 600.0;
    pC->m_dLoadCC = 900.0;
    CObArray aTrusses;
    aTrusses.Add(pB);
    aTrusses.Add(pC);
    vGiveTrussesOwnMarks(&m_doc, aTrusses);
    EXPECT_FALSE(pB->m_strMark.IsEmpty());
    EXPECT_EQ(pB->m_strMark, pC->m_strMark);
    EXPECT_NE(pB->m_strMark, "A");
    EXPECT_EQ(pOwner->m_strMark, "A");
    const std::string strNew = pB->m_strMark.GetString();
    EXPECT_TRUE(bHas(strNew + ".ZQI")) << strNew;
    // The text shows the source: the file comes from B, the first truss's mark, and not from A,
    // the design name it shared.
    EXPECT_EQ(ReadHostFile(Host(strNew + ".ZQP")), "design B") << "the first truss's design file goes along";
    // The first truss had 600 and the second 900; under their common mark the first now has the
    // larger value.
    EXPECT_EQ(pB->m_dLoadCC, 900.0);
    EXPECT_TRUE(bHas("A.zqi")) << "A still serves its own truss";
}

// Once the last truss is gone the folder's truss files are offered for
// deletion: No keeps them, Yes deletes them but the project's common file;
// a folder without truss files asks nothing.
TEST_F(MarkFiles, DeletingAllTrussFilesIsAskedAndOnlyYesDeletesThem)
{
    vDesign("T1");
    WriteHostFile(Host("general.zqi"), "[General]\r\n");
    CKvTestDriver::AnswerMessageBox("delete all truss files in the current folder", IDNO);
    // The folder is given here with a closing backslash and below without one; both forms work.
    vAskDeleteTrussFiles("D:\\jobs\\house\\");
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_TRUE(bHas("T1.zqi"));
    EXPECT_TRUE(bHas("T1.ZQP"));
    CKvTestDriver::AnswerMessageBox("delete all truss files in the current folder", IDYES);
    vAskDeleteTrussFiles("D:\\jobs\\house");
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 2u);
    EXPECT_FALSE(bHas("T1.zqi"));
    EXPECT_FALSE(bHas("T1.ZQP"));
    EXPECT_TRUE(bHas("general.zqi")) << "the project's common file is no truss file";
    // No answer is scripted for this call, and the count of boxes stays at 2 because general.zqi
    // alone raises no question.
    vAskDeleteTrussFiles("D:\\jobs\\house");
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 2u) << "nothing left to ask about";
}
