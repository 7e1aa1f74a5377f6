// The imported DXF drawing and the outside converter: the settings it reads
// and writes, the placements of the converted files, and a converter that
// is not there.
#include "app/KapAppHooks.h"
#include "script/ImportedObject.h"
#include "script/tests/TestRunnerTestSupport.h"

#include "runtime/Profile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Fixture for drawings that read the converter's two settings files. It points the program folder
// at E:\kap\exe on the test's own drive, so each test decides what those files hold before it
// makes a drawing.
class ImportedDxfTest : public TestRunnerTestBase
{
protected:
    void SetUp() override
    {
        TestRunnerTestBase::SetUp();
        // The program's links, as its start-up makes them.
        vInstallProgramHooks();
        // This entry has to be in place before a drawing is made, because the constructor already
        // looks for its settings and its batch in the folder named here.
        WritePrivateProfileString("Directories", "Exe", "E:\\kap\\exe", CKapApp::strGetSettingsIni());
    }
    // Writes to the host folder that stands behind E:\kap\exe, so the program finds the file under
    // its Windows path.
    void WriteProgramFile(const std::string& strName, const std::string& strBytes)
    {
        WriteHostFile(DrivePath("e/kap/exe/" + strName), strBytes);
    }
    std::string ReadProgramFile(const std::string& strName) const
    {
        return ReadHostFile(DrivePath("e/kap/exe/" + strName));
    }
};

TEST_F(ImportedDxfTest, SettingsComeFromTheConverterFilesInTheProgramFolder)
{
    EXPECT_EQ(CImportedObject::strGetSettingsFile(), CString("E:\\kap\\exe\\dfx_conv.ini"));
    EXPECT_EQ(CImportedObject::strGetBatchFile(), CString("E:\\kap\\exe\\kap_conv.ini"));
    // Scale=0 is there on purpose: it must read as 1. The line type is given under the longer of
    // its two key names, which the drawing has to remember for writing.
    WriteProgramFile("dfx_conv.ini", "[Truss]\r\nLayerOption=1\r\nLayerName=Plan\r\nLayerPrefix=P_\r\nScale=0\r\n"
                                     "IncludeBGLineType=1\r\nIncludeLineThick=1\r\nGrouping=3\r\n"
                                     "[SelectedLayers]\r\nWalls=1\r\nAxes=0\r\n");
    WriteProgramFile("kap_conv.ini", "[Batch]\r\nFiles=2\r\nFile0=C:\\dxf\\a.dxf\r\nFile1=C:\\dxf\\b.dxf\r\n"
                                     "[General]\r\nMacroFile=C:\\dxf\\out.kqi\r\n");
    // With an empty file name the drawing takes its files from the [Batch] section and its result
    // file from MacroFile.
    CImportedObject batch(nullptr, "");
    EXPECT_EQ(batch.m_strLayerText, CString("Plan"));
    EXPECT_DOUBLE_EQ(batch.m_dScale, 1.0);
    EXPECT_EQ(batch.m_strLineTypeKey, CString("IncludeBGLineType"));
    EXPECT_EQ(batch.m_bIncludeLineType, 1);
    EXPECT_EQ(batch.m_strLineThickKey, CString("IncludeLineThick"));
    EXPECT_EQ(batch.m_bIncludeLineThick, 1);
    ASSERT_EQ(batch.m_arFiles.GetSize(), 2);
    EXPECT_EQ(batch.m_strResultFile, CString("C:\\dxf\\out.kqi"));
    // A layer set to 0 is kept as an entry as well, so Walls=1 and Axes=0 count as two. The size
    // is checked before the lookup below, since subscripting the map would itself insert a missing
    // layer with the value 0.
    EXPECT_EQ(batch.m_mapSelectedLayers.size(), 2u);
    EXPECT_EQ(batch.m_mapSelectedLayers[CString("Axes")], 0);
    // Without live update a batch's files start frozen.
    EXPECT_TRUE(batch.bIsFrozen("C:\\dxf\\a.dxf"));
    EXPECT_TRUE(batch.bIsFrozen("not converted"));

    // A named file takes the place of the batch: kap_conv.ini still lists two files, yet the
    // drawing has one, and its result file is the same path with the extension changed, House.dxf
    // giving House.kqi.
    CImportedObject single(nullptr, "C:\\dxf\\House.dxf");
    ASSERT_EQ(single.m_arFiles.GetSize(), 1);
    EXPECT_EQ(single.m_strResultFile, CString("C:\\dxf\\House.kqi"));
    EXPECT_FALSE(single.bIsFrozen("C:\\dxf\\House.dxf"));
    // A refresh is needed as long as a file is live. This drawing has a single file, so freezing
    // it turns the answer to no.
    EXPECT_TRUE(single.bNeedsRefresh());
    single.vFreeze("C:\\dxf\\House.dxf");
    EXPECT_FALSE(single.bNeedsRefresh());
}

TEST_F(ImportedDxfTest, WrittenSettingsReadBackAndKeepTheLineTypeKeyTheyCameWith)
{
    // Here the settings use the shorter key, IncludeLineType. Writing must reuse it and must not
    // add IncludeBGLineType next to it.
    WriteProgramFile("dfx_conv.ini", "[Truss]\r\nLayerPrefix=P_\r\nIncludeLineType=1\r\nScale=2.5\r\n");
    CImportedObject drawing(nullptr, "C:\\dxf\\House.dxf");
    drawing.m_mapSelectedLayers[CString("Roof")] = 1;
    drawing.vWriteSettings();
    const CString strSettings = CImportedObject::strGetSettingsFile();
    // The scale is written with six decimals, so 2.5 comes back as the text 2.500000.
    EXPECT_EQ(strGetProfileString("Truss", "Scale", "", strSettings), CString("2.500000"));
    EXPECT_EQ(strGetProfileString("Truss", "IncludeLineType", "", strSettings), CString("1"));
    EXPECT_FALSE(bProfileKeyExists("Truss", "IncludeBGLineType", strSettings));
    EXPECT_EQ(strGetProfileString("SelectedLayers", "Roof", "", strSettings), CString("1"));
    const CString strBatch = CImportedObject::strGetBatchFile();
    // Writing the settings also writes the batch file, which tells the converter what to convert
    // and where to leave the result.
    EXPECT_EQ(strGetProfileString("Batch", "Files", "", strBatch), CString("1"));
    EXPECT_EQ(strGetProfileString("Batch", "File0", "", strBatch), CString("C:\\dxf\\House.dxf"));
    EXPECT_EQ(strGetProfileString("General", "MacroFile", "", strBatch), CString("C:\\dxf\\House.kqi"));
}

TEST_F(ImportedDxfTest, MovesAndScalingsAreRecordedPerFile)
{
    WriteProgramFile("dfx_conv.ini", "[Truss]\r\nGrouping=3\r\n");
    CImportedObject drawing(nullptr, "C:\\dxf\\House.dxf");
    // The scaling is recorded before the shift, and that order matters: a later shift carries the
    // reference points of earlier scalings along.
    const CRScaling scaling(CGPoint(10, 20), 2.0);
    drawing.vAddScaling("C:\\dxf\\House.dxf", scaling);
    drawing.vAddShift("C:\\dxf\\House.dxf", 100, 50);
    // A shift for a file the drawing does not have is dropped and must not create a placement.
    drawing.vAddShift("elsewhere.dxf", 1, 1);
    const CRImportPlacement* pPlacement = drawing.pGetPlacement("C:\\dxf\\House.dxf");
    ASSERT_NE(pPlacement, nullptr);
    EXPECT_DOUBLE_EQ(pPlacement->ptShift.x, 100.0);
    EXPECT_DOUBLE_EQ(pPlacement->ptShift.y, 50.0);
    ASSERT_EQ(pPlacement->aScalings.size(), 1u);
    // The reference point (10, 20) moved by (100, 50) gives (110, 70).
    EXPECT_DOUBLE_EQ(pPlacement->aScalings[0].m_ptRef.x, 110.0);
    EXPECT_DOUBLE_EQ(pPlacement->aScalings[0].m_ptRef.y, 70.0);
    EXPECT_EQ(drawing.pGetPlacement("elsewhere.dxf"), nullptr);
    // Unfreezing an unknown file creates no placement either, and a file without a placement
    // counts as frozen.
    drawing.vUnfreeze("elsewhere.dxf");
    EXPECT_TRUE(drawing.bIsFrozen("elsewhere.dxf"));
}

TEST_F(ImportedDxfTest, AMissingConverterIsReportedAndAnEmptyListStartsNothing)
{
    // This program folder holds no batch file, so the drawing has no files. The run then fails
    // quietly, before there is a converter to report as missing.
    CImportedObject empty;
    EXPECT_FALSE(empty.bRunConverter());
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());

    CImportedObject drawing(nullptr, "C:\\dxf\\House.dxf");
    // The expected message and its answer are registered before the run, because the box comes up
    // inside the call.
    CKvTestDriver::AnswerMessageBox("The DXF converter DEV_EZEZ.EXE could not be started.", IDOK);
    EXPECT_FALSE(drawing.bRunConverter());
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
}

} // namespace

#include "core/tests/DocArchiveSupport.h"

namespace {

// Fixture that stores a drawing with two differing placements and reads it back at a chosen
// format, so a test can see which values each format keeps.
class ImportedDxfStoreTest : public ImportedDxfTest
{
protected:
    void SetUp() override
    {
        ImportedDxfTest::SetUp();
        // The drawing reads its batch when it is made: made only now that the
        // program folder is this test's own, it takes the batch written here
        // and nothing a stray file elsewhere on the machine holds.
        WriteProgramFile("kap_conv.ini", "[Batch]\r\nFiles=2\r\nFile0=C:\\dxf\\a.dxf\r\nFile1=C:\\dxf\\b.dxf\r\n");
        m_pDrawing = std::make_unique<CImportedObject>();
        CImportedObject& drawing = *m_pDrawing;
        ASSERT_EQ(drawing.m_arFiles.GetSize(), 2) << "the batch of the test's own program folder";
        m_doc.pGetTextAr()->Add(m_pText = new CRObject);
        // This object belongs to the document but not to the drawing. It puts the dimension second
        // in its array, so a reference wrongly read back as the first element would show up as
        // another pointer.
        m_doc.pGetMLineAr()->Add(new CRObject);
        m_doc.pGetMLineAr()->Add(m_pDimension = new CRObject);
        drawing.m_aObjects.Add(m_pText);
        // The loose object is in none of the document's arrays. Storing leaves it out, which is
        // why the three objects added here come back as two.
        drawing.m_aObjects.Add(&m_loose);
        drawing.m_aObjects.Add(m_pDimension);
        drawing.m_strLayerText = "P_";
        drawing.m_nGrouping = 3;
        drawing.m_mapSelectedLayers[CString("Walls")] = 1;
        // The first placement is live and has a shift, an anchor and a scaling. The second differs
        // in its anchor, (30, 40) against (10, 20), which tells a format that keeps one anchor per
        // file from one that keeps a single anchor.
        CRImportPlacement a;
        a.bFrozen = 0;
        a.ptShift = CGPoint(100, 50);
        a.ptAnchor = CGPoint(10, 20);
        a.aScalings.push_back(CRScaling(CGPoint(1, 2), 2.0));
        CRImportPlacement b;
        b.ptAnchor = CGPoint(30, 40);
        drawing.m_mapPlacements[CString("C:\\dxf\\a.dxf")] = a;
        drawing.m_mapPlacements[CString("C:\\dxf\\b.dxf")] = b;
    }
    // The drawing stored and read back into a new one at the format.
    std::unique_ptr<CImportedObject> pRoundTrip(short nFormat)
    {
        // Storing and loading use the same document, so object references resolve to the very same
        // objects and the tests can compare pointers.
        std::vector<BYTE> aBytes = aStoreInDoc(m_doc, nFormat, [&](CArchive& ar) { m_pDrawing->Serialize(ar); });
        auto pLoaded = std::make_unique<CImportedObject>();
        EXPECT_TRUE(bLoadFromDoc(m_doc, nFormat, aBytes, [&](CArchive& ar) { pLoaded->Serialize(ar); })) << nFormat;
        return pLoaded;
    }
    CKapDoc m_doc;
    CRObject* m_pText = nullptr;
    CRObject* m_pDimension = nullptr;
    CRObject m_loose;
    // Declared last and therefore destroyed first, while the document and the loose object it
    // points to still exist.
    std::unique_ptr<CImportedObject> m_pDrawing;
};

TEST_F(ImportedDxfStoreTest, TheCurrentFormatKeepsEveryPlacementAndTheObjectsInTheDocument)
{
    auto pLoaded = pRoundTrip(536);
    ASSERT_EQ(pLoaded->m_aObjects.GetSize(), 2);
    EXPECT_EQ(pLoaded->m_aObjects[0], m_pText);
    EXPECT_EQ(pLoaded->m_aObjects[1], m_pDimension);
    EXPECT_EQ(pLoaded->m_strLayerText, CString("P_"));
    EXPECT_EQ(pLoaded->m_nGrouping, 3);
    EXPECT_EQ(pLoaded->m_arFiles.GetSize(), 2);
    EXPECT_EQ(pLoaded->m_mapSelectedLayers.size(), 1u);
    EXPECT_EQ(pLoaded->m_bAbsoluteAnchors, 1);
    const CRImportPlacement* pA = pLoaded->pGetPlacement("C:\\dxf\\a.dxf");
    ASSERT_NE(pA, nullptr);
    EXPECT_EQ(pA->bFrozen, 0);
    EXPECT_DOUBLE_EQ(pA->ptShift.x, 100.0);
    EXPECT_DOUBLE_EQ(pA->ptAnchor.y, 20.0);
    ASSERT_EQ(pA->aScalings.size(), 1u);
    EXPECT_DOUBLE_EQ(pA->aScalings[0].m_dFactor, 2.0);
    // The second file keeps its own anchor at this format; at 535 the same store gives it x = 10.
    EXPECT_DOUBLE_EQ(pLoaded->pGetPlacement("C:\\dxf\\b.dxf")->ptAnchor.x, 30.0);
}

TEST_F(ImportedDxfStoreTest, OlderFormatsGiveEveryPlacementTheOneLegacyAnchor)
{
    // At 535 the shift and the scalings are still kept per file, but the anchor is not: the first
    // file's (10, 20) is handed to both, and the second file's (30, 40) is lost.
    auto p535 = pRoundTrip(535);
    EXPECT_EQ(p535->m_bAbsoluteAnchors, 0);
    for (const char* pszFile : {"C:\\dxf\\a.dxf", "C:\\dxf\\b.dxf"})
    {
        const CRImportPlacement* pPlacement = p535->pGetPlacement(pszFile);
        ASSERT_NE(pPlacement, nullptr) << pszFile;
        EXPECT_DOUBLE_EQ(pPlacement->ptAnchor.x, 10.0) << pszFile;
        EXPECT_DOUBLE_EQ(pPlacement->ptAnchor.y, 20.0) << pszFile;
    }
    EXPECT_DOUBLE_EQ(p535->pGetPlacement("C:\\dxf\\a.dxf")->ptShift.x, 100.0);
    EXPECT_EQ(p535->pGetPlacement("C:\\dxf\\a.dxf")->aScalings.size(), 1u);

    // One placement for the whole drawing, from the first one stored.
    auto p533 = pRoundTrip(533);
    // The whole drawing's placement is found under the empty file name. Live state, shift and
    // anchor all match what the first file was given.
    const CRImportPlacement* pWhole = p533->pGetPlacement(CString());
    ASSERT_NE(pWhole, nullptr);
    EXPECT_EQ(pWhole->bFrozen, 0);
    EXPECT_DOUBLE_EQ(pWhole->ptShift.y, 50.0);
    EXPECT_DOUBLE_EQ(pWhole->ptAnchor.x, 10.0);

    auto p530 = pRoundTrip(530);
    ASSERT_NE(p530->pGetPlacement(CString()), nullptr);
    EXPECT_DOUBLE_EQ(p530->pGetPlacement(CString())->ptAnchor.y, 20.0);
    EXPECT_EQ(p530->m_aObjects.GetSize(), 2);
}

TEST_F(ImportedDxfStoreTest, AStoredZeroScaleReadsAsOne)
{
    m_pDrawing->m_dScale = 0.0;
    // The archive follows the same rule as the settings file: a zero scale becomes 1. The second
    // round trip, with 2.5, shows that other values pass through unchanged.
    EXPECT_DOUBLE_EQ(pRoundTrip(536)->m_dScale, 1.0);
    m_pDrawing->m_dScale = 2.5;
    EXPECT_DOUBLE_EQ(pRoundTrip(536)->m_dScale, 2.5);
}

} // namespace

#include "core/RSelAr.h"
#include "drawing/RGroupObject.h"
#include "drawing/RLine.h"
#include "floor/RCassette.h"
#include "project/SettingsResolver.h"
#include "views/CassettePaperSpace.h"
#include "app/KapChildFrame.h"
#include "project/RLayers.h"
#include "runtime/AppUtils.h"

namespace {

// Fixture with an open project, for following converted groups from paste through move and refresh
// to their final place. Groups are matched to files by position: the first group belongs to the
// first file of the batch, the second to the second.
class ImportedDxfPlacementTest : public ImportedDxfTest
{
protected:
    void SetUp() override
    {
        ImportedDxfTest::SetUp();
        WriteProgramFile("dfx_conv.ini", "[Truss]\r\nGrouping=3\r\n");
        WriteProgramFile("kap_conv.ini", "[Batch]\r\nFiles=2\r\nFile0=C:\\dxf\\a.dxf\r\nFile1=C:\\dxf\\b.dxf\r\n");
        WriteTestFile("roof.kqv", "package");
        // The cast gives null if no project was opened, and the failed assertion in the set-up
        // then keeps the test body from running.
        m_pDoc = dynamic_cast<CKapDoc*>(m_pApp->OpenDocumentFile("D:\\tests\\roof.kqv"));
        ASSERT_NE(m_pDoc, nullptr);
    }
    // A converted group of one line from (x, y) to (x + 10, y - 5): its
    // top-left corner is (x, y).
    static CRGroupObject* pGroupAt(double x, double y)
    {
        // The new group has no owner yet: a test hands it on to a document, a drawing or a sheet,
        // or deletes it itself.
        auto* pGroup = new CRGroupObject;
        pGroup->pGetMembers()->AddTail(new CRLine(CGPoint(x, y), CGPoint(x + 10, y - 5)));
        return pGroup;
    }
    // A drawing of the batch's two files whose groups were pasted at
    // (100, 200) and (300, 400); the first file stays frozen unless it is
    // to be live too.
    CImportedObject* pPasteTwoGroups(CRGroupObject*& pA, CRGroupObject*& pB, bool bFirstLive)
    {
        // Made without a target or a file name, the drawing takes the two batch files from
        // kap_conv.ini. Both start frozen, so each file a refresh is to convert has to be released
        // by name.
        auto* pDrawing = new CImportedObject;
        pDrawing->vAdd(m_pDoc);
        if (bFirstLive)
            pDrawing->vUnfreeze("C:\\dxf\\a.dxf");
        pDrawing->vUnfreeze("C:\\dxf\\b.dxf");
        pA = pGroupAt(100, 200);
        pB = pGroupAt(300, 400);
        pA->vAdd(m_pDoc);
        pB->vAdd(m_pDoc);
        // Pasting follows the order of the batch. The first group takes the name of a.dxf, the
        // second that of b.dxf, and each group's top-left corner becomes its file's anchor.
        pDrawing->vAddPastedObject(pA);
        pDrawing->vAddPastedObject(pB);
        return pDrawing;
    }
    static CGPoint ptCorner(CObject* pObject)
    {
        // The cast is unchecked, so callers may pass groups only. Y grows upwards: a line from
        // (100, 200) to (110, 195) has its top-left corner at (100, 200).
        return CImportedObject::ptTopLeftOf(static_cast<CRGroupObject*>(pObject));
    }
    CKapDoc* m_pDoc = nullptr;
};

TEST_F(ImportedDxfPlacementTest, ConvertedGroupsLandOnTheirFilesAnchorsPlusTheUsersMoves)
{
    // The first paste anchors each file where its group came in.
    CRGroupObject *pPastedA = nullptr, *pPastedB = nullptr;
    CImportedObject* pDrawing = pPasteTwoGroups(pPastedA, pPastedB, true);
    EXPECT_EQ(pPastedB->m_strName, CString("C:\\dxf\\b.dxf"));
    EXPECT_DOUBLE_EQ(pDrawing->pGetPlacement("C:\\dxf\\a.dxf")->ptAnchor.x, 100.0);

    // The user moves the first group by (100, 50) through the selection.
    CRSelAr* pSelection = m_pDoc->pGetSelection();
    pSelection->Add(pPastedA);
    // Moving through the selection also tells the drawing the group came from, which records the
    // move as the file's shift. Without that record the next refresh would put the group back at
    // its anchor.
    pSelection->vMove(100, 50);
    // The selection is emptied before the refresh, so it is not left pointing at a group that the
    // refresh removes.
    pSelection->RemoveAll();
    EXPECT_DOUBLE_EQ(pDrawing->pGetPlacement("C:\\dxf\\a.dxf")->ptShift.x, 100.0);

    // A refresh removes both groups and places the new conversion.
    pDrawing->vClearUnfrozen(m_pDoc);
    EXPECT_EQ(pDrawing->m_aObjects.GetSize(), 0);
    CObArray aResult;
    // Where the converter puts its groups must not matter, so the two new ones come in at
    // unrelated corners, (0, 0) and (-50, 7).
    aResult.Add(pGroupAt(0, 0));
    aResult.Add(pGroupAt(-50, 7));
    // A third object with no file to belong to is not taken over; the drawing ends up with two.
    aResult.Add(new CRLine(CGPoint(0, 0), CGPoint(1, 1)));
    pDrawing->vTakeConvertedObjects(m_pDoc, aResult);
    ASSERT_EQ(pDrawing->m_aObjects.GetSize(), 2);
    const CGPoint ptA = ptCorner(pDrawing->m_aObjects[0]);
    const CGPoint ptB = ptCorner(pDrawing->m_aObjects[1]);
    // Anchor (100, 200) plus the user's move (100, 50) gives (200, 250). The second group was
    // never moved and lands on its anchor, (300, 400).
    EXPECT_DOUBLE_EQ(ptA.x, 200.0);
    EXPECT_DOUBLE_EQ(ptA.y, 250.0);
    EXPECT_DOUBLE_EQ(ptB.x, 300.0);
    EXPECT_DOUBLE_EQ(ptB.y, 400.0);
    EXPECT_EQ(static_cast<CRGroupObject*>(pDrawing->m_aObjects[1])->m_strName, CString("C:\\dxf\\b.dxf"));
    EXPECT_EQ(pFindImportedObject(m_pDoc, static_cast<CRObject*>(pDrawing->m_aObjects[0])), pDrawing);
}

TEST_F(ImportedDxfPlacementTest, ARefreshBringsTheConversionIntoTheTargetAtItsPlacement)
{
    // The converter has left its result beside the drawing file.
    WriteTestFile("House.kqi", "BEGIN_GROUP\nLINE 0,0,10,-5\nLINE 2,-1,4,-3\n");
    const INT_PTR nDrawingBefore = m_pDoc->pGetDrawingList(0)->GetCount();
    CObArray aSheetGroups;
    {
        // The drawing is given a target array, and its inner scope ends before the checks: the
        // groups must outlive the drawing that placed them. The array does not delete them, so the
        // test does.
        CImportedObject drawing(&aSheetGroups, "D:\\tests\\House.dxf");
        drawing.vAddShift("D:\\tests\\House.dxf", 500, 800);
        CKvTestDriver::AnswerMessageBox("The DXF converter DEV_EZEZ.EXE could not be started.", IDOK);
        drawing.vUpdate();
        EXPECT_EQ(drawing.m_aObjects.GetSize(), 1);
    }
    ASSERT_EQ(aSheetGroups.GetSize(), 1);
    const CGPoint pt = ptCorner(aSheetGroups[0]);
    // No group was pasted for this file, so the shift alone decides the place: corner (0, 0) moved
    // by (500, 800).
    EXPECT_DOUBLE_EQ(pt.x, 500.0);
    EXPECT_DOUBLE_EQ(pt.y, 800.0);
    EXPECT_EQ(static_cast<CRGroupObject*>(aSheetGroups[0])->m_strName, CString("D:\\tests\\House.dxf"));
    EXPECT_EQ(m_pDoc->pGetDrawingList(0)->GetCount(), nDrawingBefore) << "the groups go to the target, not the project";
    EXPECT_NE(ReadProgramFile("kap_conv.ini").find("File0=D:\\tests\\House.dxf"), std::string::npos)
        << "the converter is told which file to convert";
    delete aSheetGroups[0];
}

// A drawing whose only file is frozen is left alone: its group stays, no
// setting is written and the converter is not started. Once live again the
// same drawing converts its file.
TEST_F(ImportedDxfPlacementTest, ARefreshOfADrawingWhoseOnlyFileIsFrozenDoesNothing)
{
    WriteTestFile("House.kqi", "BEGIN_GROUP\nLINE 0,0,10,-5\n");
    const CString strFile = "D:\\tests\\House.dxf";
    CObArray aSheetGroups;
    CImportedObject drawing(&aSheetGroups, strFile);
    CRGroupObject* pKept = pGroupAt(100, 200);
    pKept->m_strName = strFile;
    drawing.m_aObjects.Add(pKept);
    drawing.vFreeze(strFile);
    ASSERT_TRUE(drawing.bIsFrozen(strFile));
    // The set-up wrote both files, and the drawing has read them by now. With them gone, finding
    // either one after the update would prove that settings were written.
    std::filesystem::remove(DrivePath("e/kap/exe/dfx_conv.ini"));
    std::filesystem::remove(DrivePath("e/kap/exe/kap_conv.ini"));

    // No message box answer is registered for this call, because a frozen drawing must return
    // before it tries the converter.
    drawing.vUpdate();
    EXPECT_FALSE(std::filesystem::exists(DrivePath("e/kap/exe/dfx_conv.ini")));
    EXPECT_FALSE(std::filesystem::exists(DrivePath("e/kap/exe/kap_conv.ini")));
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty()) << "the converter was not started";
    ASSERT_EQ(drawing.m_aObjects.GetSize(), 1);
    EXPECT_EQ(drawing.m_aObjects[0], pKept);
    EXPECT_EQ(aSheetGroups.GetSize(), 0);

    // The drawing lets go of the group before the test deletes it, so the next update does not
    // come across a dangling pointer.
    drawing.m_aObjects.RemoveAll();
    delete pKept;
    drawing.vUnfreeze(strFile);
    CKvTestDriver::AnswerMessageBox("The DXF converter DEV_EZEZ.EXE could not be started.", IDOK);
    drawing.vUpdate();
    EXPECT_NE(ReadProgramFile("kap_conv.ini").find("File0=D:\\tests\\House.dxf"), std::string::npos);
    ASSERT_EQ(aSheetGroups.GetSize(), 1);
    delete aSheetGroups[0];
}

// The converter's import-as setting is the converter's own: its result is
// read as a plain script, so the converted lines keep the layer the user
// works on and no background layer appears, whatever the setting says.
TEST_F(ImportedDxfPlacementTest, ARefreshReadsTheConversionOnTheWorkingLayerWhateverTheConvertersImportAs)
{
    // Written once for both rounds: this refresh leaves the result file where it is, so the second
    // round can read it again.
    WriteTestFile("House.kqi", "BEGIN_GROUP\nLINE 0,0,10,-5\n");
    CKapChildFrame* pFrame = pGetActiveKapFrame();
    ASSERT_NE(pFrame, nullptr);
    CString strBackground;
    // The background layer's name comes from the program's string table, so the search below uses
    // the same text as the program.
    strBackground.LoadString(62194);
    for (const char* pszImportAs : {"1", "0"})
    {
        SCOPED_TRACE(pszImportAs);
        // The setting has to be in the file before the drawing is made, since the constructor
        // reads it.
        WriteProgramFile("dfx_conv.ini", std::string("[Truss]\r\nGrouping=3\r\nImportAs=") + pszImportAs + "\r\n");
        CObArray aSheetGroups;
        {
            CImportedObject drawing(&aSheetGroups, "D:\\tests\\House.dxf");
            CKvTestDriver::AnswerMessageBox("The DXF converter DEV_EZEZ.EXE could not be started.", IDOK);
            drawing.vUpdate();
        }
        ASSERT_EQ(aSheetGroups.GetSize(), 1);
        auto* pGroup = static_cast<CRGroupObject*>(aSheetGroups[0]);
        ASSERT_EQ(pGroup->pGetMembers()->GetCount(), 1);
        EXPECT_EQ(pGroup->pGetMembers()->GetHead()->nGetLayer(), pFrame->m_nCurLayer);
        // A negative index means that no such layer was found.
        EXPECT_LT(m_pDoc->pGetLayers()->nFindLayer(strBackground, 2), 0) << "no background layer is made";
        delete pGroup;
    }
}

TEST_F(ImportedDxfPlacementTest, FrozenFilesKeepTheirGroupAndTheirNewConversionStaysOut)
{
    CRGroupObject *pPastedA = nullptr, *pPastedB = nullptr;
    CImportedObject* pDrawing = pPasteTwoGroups(pPastedA, pPastedB, false);
    // Clearing takes away the live file's group and leaves the frozen one, so one of the two
    // objects remains.
    pDrawing->vClearUnfrozen(m_pDoc);
    ASSERT_EQ(pDrawing->m_aObjects.GetSize(), 1);
    EXPECT_EQ(pDrawing->m_aObjects[0], pPastedA);
    CObArray aResult;
    // The conversion still delivers a group for each file. The first one belongs to the frozen
    // a.dxf and is left out, yet it has to be there, or the second would be matched to the wrong
    // file.
    aResult.Add(pGroupAt(0, 0));
    aResult.Add(pGroupAt(0, 0));
    pDrawing->vTakeConvertedObjects(m_pDoc, aResult);
    ASSERT_EQ(pDrawing->m_aObjects.GetSize(), 2);
    EXPECT_EQ(pDrawing->m_aObjects[0], pPastedA);
    EXPECT_EQ(static_cast<CRGroupObject*>(pDrawing->m_aObjects[1])->m_strName, CString("C:\\dxf\\b.dxf"));
}

// Switching a group off in its drawing freezes its file: the refresh keeps
// the group as the user has it. Switched on, the file is converted again.
TEST_F(ImportedDxfPlacementTest, AGroupSwitchedOffIsFrozenAndOneSwitchedOnIsConvertedAgain)
{
    CRGroupObject *pPastedA = nullptr, *pPastedB = nullptr;
    CImportedObject* pDrawing = pPasteTwoGroups(pPastedA, pPastedB, true);
    ASSERT_TRUE(pDrawing->bIsGroupOn(pPastedA->m_strName));

    // On and off are tied to freezing for the drawing's files: off freezes the file, so clearing
    // passes its group over, and on releases it again.
    pDrawing->vSwitchGroupOff(pPastedA->m_strName);
    EXPECT_FALSE(pDrawing->bIsGroupOn(pPastedA->m_strName));
    EXPECT_TRUE(pDrawing->bIsFrozen(pPastedA->m_strName));
    EXPECT_FALSE(pDrawing->bIsFrozen(pPastedB->m_strName)) << "only the switched group";
    pDrawing->vClearUnfrozen(m_pDoc);
    ASSERT_EQ(pDrawing->m_aObjects.GetSize(), 1);
    EXPECT_EQ(pDrawing->m_aObjects[0], pPastedA) << "the refresh leaves a group switched off";

    pDrawing->vSwitchGroupOn(pPastedA->m_strName);
    EXPECT_FALSE(pDrawing->bIsFrozen(pPastedA->m_strName));
    pDrawing->vClearUnfrozen(m_pDoc);
    EXPECT_EQ(pDrawing->m_aObjects.GetSize(), 0) << "switched on, its file is converted again";

    // A group no file of the drawing names counts as on until it is
    // switched off.
    EXPECT_TRUE(pDrawing->bIsGroupOn("Hatch"));
    // An unknown name is frozen yet counts as on, so the on state cannot be read from the frozen
    // state alone. Switching such a group off has to be remembered under its name.
    pDrawing->vSwitchGroupOff("Hatch");
    EXPECT_FALSE(pDrawing->bIsGroupOn("Hatch"));
}

TEST_F(ImportedDxfPlacementTest, ASheetBorrowsTheGroupsOfTheFirstSheetShowingItsDrawingElseConvertsIt)
{
    // The setting belongs to the program and would reach later tests, so its old value is kept and
    // put back at the end.
    const CString strFolderBefore = strGetSetting(0, 4);
    // The sheets name their drawing without a path; this is the folder in which the name is looked
    // up.
    vSetSettingString(0, 4, "D:\\tests\\");
    const struct
    {
        const char* pszName;
        bool bFirstHasGroups;
        CGPoint ptExpected;
        bool bConverted;
    } aCases[] = {
        // The lender's group at (100, 200) on a sheet at (0, 0), moved to the
        // borrower's sheet at (1000, 500).
        {"the first such sheet lends its groups", true, CGPoint(1100, 700), false},
        // A sheet whose file was missing when it was set has nothing to lend
        // although a later one has: the file is converted, at the sheet's corner.
        {"the first such sheet has none", false, CGPoint(1000, 500), true},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Written afresh for each case, because a sheet's import removes the result file once it
        // has read it.
        WriteTestFile("Panel.kqi", "BEGIN_GROUP\nLINE 0,0,10,-5\n");
        CRObAr* pCassettes = m_pDoc->pGetCassetteAr();
        auto vAddSheet = [&](const char* pszFile, bool bWithGroup) {
            auto* pCassette = new CRCassette;
            // The array takes the cassette over, and deleting the array's contents at the end of
            // the case frees it.
            pCassettes->Add(pCassette);
            CCassettePaperSpace* pSheet = pCassette->m_arPaperSpaces.front();
            pSheet->m_Settings.m_strDrawingFile = pszFile;
            if (bWithGroup)
                pSheet->m_aGroups.Add(pGroupAt(100, 200));
            return pSheet;
        };
        vAddSheet("panel.dxf", true); // another name: the lookup is exact
        // The first sheet with the exact name decides, even if it has no groups. The sheet added
        // after it has one in both cases, to show that the search does not go on.
        vAddSheet("Panel.dxf", c.bFirstHasGroups);
        vAddSheet("Panel.dxf", true);
        CCassettePaperSpace* pSheet = vAddSheet("", false);
        // Left is 1000 and top is 500, with the bottom at 0 because y grows upwards. The corner
        // (1000, 500) is where a converted group lands, and what a borrowed one is moved by.
        pSheet->m_rcSheet = CGRect(1000, 500, 1400, 0);
        // Lending must not touch the converter, so the message is expected in the converting case
        // alone.
        if (c.bConverted)
            CKvTestDriver::AnswerMessageBox("The DXF converter DEV_EZEZ.EXE could not be started.", IDOK);
        EXPECT_TRUE(pSheet->bSetDrawingFile("Panel.dxf"));
        ASSERT_EQ(pSheet->m_aGroups.GetSize(), 1);
        const CGPoint pt = ptCorner(pSheet->m_aGroups[0]);
        EXPECT_DOUBLE_EQ(pt.x, c.ptExpected.x);
        EXPECT_DOUBLE_EQ(pt.y, c.ptExpected.y);
        EXPECT_EQ(ReadTestFile("Panel.kqi").empty(), c.bConverted) << "the converter's result goes after the import";
        // Unlike the search for a lender, the comparison with the sheet's own drawing ignores
        // case, so this call returns false and keeps the group.
        EXPECT_FALSE(pSheet->bSetDrawingFile("PANEL.DXF")) << "the same name in other letters changes nothing";
        EXPECT_EQ(pSheet->m_aGroups.GetSize(), 1);
        // The next case needs an empty array, or its search would find the sheets of this one
        // first.
        CKapDoc::vDeleteAll(*pCassettes);
    }
    vSetSettingString(0, 4, strFolderBefore);
}

} // namespace
