// The forms of the folder, unit and kit-id helpers that work on the active
// document: what the project's title, job folder and load units give.
#include "runtime/tests/RuntimeTestSupport.h"

#include "app/KapDoc.h"
#include "loads/RUnit.h"
#include "runtime/AppUtils.h"
#include "runtime/DisplayTexts.h"
#include "runtime/Folders.h"
#include "runtime/Profile.h"
#include "runtime/SysReport.h"

namespace {

class ActiveDocFormsTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
    }
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    std::filesystem::path AppIni() const { return DrivePath("c/settings/KapViewer.ini"); }
};

TEST_F(ActiveDocFormsTest, OutputFileFollowsTheActiveProject)
{
    struct
    {
        const char* pszName;
        const char* pszPath;
        const char* pszStoredFolder;
        const char* pszTitle;
        const char* pszJobFolder;
        const char* pszOutput;
    } cases[] = {
        {"project file", "c:\\jobs\\house.kqp", "", "house", "C:\\JOBS", "C:\\JOBS\\house.kqv"},
        {"viewer file, dotted name", "d:\\a.b\\shed.v2.kqv", "", "shed.v2", "D:\\A.B", "D:\\A.B\\shed.v2.kqv"},
        {"backup copy", "c:\\jobs\\barn.$$$", "", "barn", "C:\\JOBS", "C:\\JOBS\\barn.kqv"},
        {"other file type has no job folder", "c:\\jobs\\plan.dxf", "", "plan", "", "\\plan.kqv"},
        {"unpacked package keeps its folder", "c:\\jobs\\house.kqp", "c:\\tmp\\pkg", "house", "c:\\tmp\\pkg",
         "c:\\tmp\\pkg\\house.kqv"},
    };
    WriteHostFile(AppIni(), "");
    for (const auto& c : cases)
    {
        CKapDoc doc;
        doc.SetPathName(c.pszPath, FALSE);
        doc.m_strJobFolder = c.pszStoredFolder;
        vSetForcedDoc(&doc);
        EXPECT_EQ(doc.strGetFileTitle(), CString(c.pszTitle)) << c.pszName;
        EXPECT_EQ(doc.strGetJobFolder(), CString(c.pszJobFolder)) << c.pszName;
        EXPECT_EQ(strGetOutputFile(), strGetOutputFile(c.pszTitle, c.pszJobFolder)) << c.pszName;
        EXPECT_EQ(strGetOutputFile(), CString(c.pszOutput)) << c.pszName;
        vSetForcedDoc(nullptr);
    }
    // Without a project the patterns are filled with nothing.
    EXPECT_EQ(strGetOutputFile(), CString("\\.kqv"));
}

TEST_F(ActiveDocFormsTest, ForceUnitFollowsTheActiveProjectsLoadUnits)
{
    struct
    {
        int nUnit;
        BOOL bPerMetre;
        const char* pszExpected;
    } cases[] = {{0, FALSE, "kN"}, {0, TRUE, "kN/m"}, {1, FALSE, "N"}, {1, TRUE, "N/m"}};
    for (const auto& c : cases)
    {
        CKapDoc doc;
        doc.pGetUnit()->vSetUnit(CRUnit::QUANTITY_DEAD_LOAD, c.nUnit);
        vSetForcedDoc(&doc);
        EXPECT_EQ(strGetForceUnit(c.bPerMetre), strGetForceUnit(*doc.pGetUnit(), c.bPerMetre)) << c.nUnit;
        EXPECT_EQ(strGetForceUnit(c.bPerMetre), CString(c.pszExpected)) << c.nUnit;
        vSetForcedDoc(nullptr);
    }
    // Without a project, the units a new one starts with.
    EXPECT_EQ(strGetForceUnit(TRUE), CString("kN/m"));
}

TEST_F(ActiveDocFormsTest, KitIdReachesOnlyTheActiveProject)
{
    CKapDoc docActive, docOther;
    vSetActiveDocKitId("K-17");
    EXPECT_TRUE(docActive.strGetKitId().IsEmpty());

    vSetForcedDoc(&docActive);
    CStringArray arWords;
    arWords.Add("c:\\jobs\\house.kqp");
    arWords.Add("kitID=K-42");
    CString strKitId;
    ASSERT_TRUE(bExtractKitId(arWords, strKitId));
    vSetActiveDocKitId(strKitId);
    EXPECT_EQ(docActive.strGetKitId(), CString("K-42"));
    EXPECT_TRUE(docOther.strGetKitId().IsEmpty());
}

TEST_F(ActiveDocFormsTest, SupportReportNamesTheActiveProjectsJobFolder)
{
    const CString strReport = "C:\\temp\\debug.txt";
    WriteHostFile(DrivePath("c/temp/debug.txt"), "");
    CKapDoc doc;
    doc.SetPathName("c:\\jobs\\house.kqp", FALSE);
    vSetForcedDoc(&doc);
    for (const char* pszStored : {"", "c:\\tmp\\pkg"})
    {
        doc.m_strJobFolder = pszStored;
        vWriteSystemReport(strReport);
        EXPECT_EQ(strGetProfileString("Project", "Path", "<none>", strReport), doc.strGetJobFolder()) << pszStored;
    }
    EXPECT_EQ(strGetProfileString("Project", "Path", "<none>", strReport), CString("c:\\tmp\\pkg"));
}

} // namespace
