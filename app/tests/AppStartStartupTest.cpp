// The start-up of the application object in a test program: settings read
// from a temporary application INI, the plan-window template registered,
// the main frame made in the program's window class, the command names
// handed to the XAML island host; then the exit steps, the start-up
// failures and the question after an unhandled error.
#include "app/KapApp.h"
#include "app/KapAppStartup.h"
#include "app/KapDoc.h"
#include "app/KapDocDraw.h"
#include "app/KapDocObjects.h"
#include "bracing/RBrace.h"
#include "bracing/RBraceSettings.h"
#include "core/RObAr.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "dialogs/REditLineTypesDlg.h"
#include "dialogs/RQuoteTracker.h"
#include "dialogs/RViewerSettingsDlg.h"
#include "drawing/RGroupObject.h"
#include "drawing/RGroupmark.h"
#include "drawing/RLine.h"
#include "drawing/RMLine.h"
#include "drawing/RPolygon.h"
#include "kapdxf/MemoryMapHandler.h"
#include "kapdxf/ProfileHandler.h"
#include "platform/winrt/Json.h"
#include "printing/ProjectPathComplete.h"
#include "printing/RPrintColor.h"
#include "project/RLayers.h"
#include "runtime/TypeSelect.h"
#include "runtime/WindowHelpers.h"
#include "script/ImportedObject.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/TrussType.h"
#include "view3d/RColorTable.h"
#include "views/RDC.h"
#include "views/RDrawContext.h"
#include "views/KapView.h"
#include "walls/ROpening.h"
#include "walls/ROuterSupport.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallType.h"
#include "walls/WallSupports.h"
#include "app/SingleInstance.h"
#include "app/tests/NewProjectAnswer.h"
#include "app/tests/PackageFilesSupport.h"
#include "dialogs/RRecentFileList.h"
#include "mainframe/ChildFrame.h"
#include "mainframe/MainFrame.h"
#include "mainframe/RXamlIslandHost.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxDocTemplate.h"
#include "platform/afx/ui/AfxPrint.h"
#include "platform/spread/SS32D25.h"
#include "runtime/AppUtils.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinRegistry.h"
#include "runtime/CommandNames.h"
#include "runtime/Folders.h"
#include "project/SettingsResolver.h"
#include "runtime/Profile.h"
#include "runtime/RecentActions.h"
#include "runtime/tests/DriverTestSupport.h"
#include "views/KapView.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every link the start-up makes, undone, so that the start must make them.
void vClearProgramLinks()
{
    // The program's links are process-wide, so those of an earlier test would still answer and
    // hide one the start forgot. A new link needs its line here as well as a row in the table of
    // the link test.
    vSetObjectOutlineHook(nullptr);
    vSetOpeningStationHook(nullptr);
    vSetRemoveInvalidDimLinesHook(nullptr);
    vSetPlywoodBraceTest(nullptr);
    vSetTrussSupportPntsHook(nullptr);
    vSetWallTypeOfHook(nullptr);
    vSetMemberViewMaskHook(nullptr);
    vSetMetalWebJoistHook(nullptr);
    vSetMoveImportedGroupHook(nullptr);
    vSetDisplayColorHook(nullptr);
    vSetPolygonCursorHook(nullptr);
    vSetRefreshWallSupportsHook(nullptr);
    vSetViewerPackageFactsProvider(nullptr);
    vSetLinkedDesignFileWriter(nullptr);
    vSetKapDXFMessageBox(nullptr);
    vSetKapDXFWindowPoster(nullptr);
    // Sources are added to a list rather than set, so this one is taken out by the same function
    // pointer that stands for it there.
    vRemoveLineStyleRefSource(&vAddBraceLineStyleRefs);
    vSetGridWheelHook(false);
}

// A brace that notes that it was asked to draw and draws nothing, so a drawing pass can be checked
// without a device context.
class CDrawnBrace : public CRBrace
{
public:
    explicit CDrawnBrace(int nType) : CRBrace(nType, CGPoint(0, 0), CGPoint(1000, 0)) {}
    void vDraw(CDC*, CRDrawContext*, int, int) override { m_bDrawn = true; }
    bool m_bDrawn = false;
};

// Two walls 6000 apart and a truss across them, in the document for as long
// as the object lives; the project's own trusses and walls step aside
// meanwhile and come back after.
struct CTrussOnWalls
{
    // Copies the pointers first and empties the lists after; the other way round the project's own
    // objects would be lost from it. The objects themselves stay alive meanwhile.
    explicit CTrussOnWalls(CKapDoc* pDoc) : m_pDoc(pDoc)
    {
        m_aOtherTrusses.Append(*pDoc->pGetTrussAr());
        m_aOtherWalls.Append(*pDoc->pGetWallAr());
        pDoc->pGetTrussAr()->RemoveAll();
        pDoc->pGetWallAr()->RemoveAll();
        // 300 wide, the bearing layer 100 thick 20 in from the inside face.
        CArray<double, double> aLayers;
        aLayers.Add(20.0);
        aLayers.Add(100.0);
        // The type joins the document's wall types and the destructor leaves it there, so each
        // house adds one more "Outer" to the project.
        pType = new CRWallType;
        pType->m_strName = "Outer";
        pType->vSetGeometry(300.0, aLayers, CRWallType::KIND_OUTER);
        pDoc->pGetWallTypeAr()->Add(pType);
        // The walls run in opposite directions, left to right at y = 0 and right to left at y =
        // 6000, so the same side of both faces the space between them.
        pFront = pAddWall(CGPoint(0, 0), CGPoint(10000, 0));
        pBack = pAddWall(CGPoint(10000, 6000), CGPoint(0, 6000));
        // The truss crosses both walls at x = 2000, from y = -300 to 6300: it is 6600 long and
        // passes each wall's line by 300, the width of the wall type.
        pTruss = new CRTruss(pDoc, nGetFlatTypeIndex(0, 0));
        pTruss->vSetPnt(0, CGPoint(2000, -300));
        pTruss->vSetPnt(1, CGPoint(2000, 6300));
        pTruss->m_dWidth = 45.0;
        pTruss->m_nPlies = 1;
        pTruss->m_dEndHeight[0] = pTruss->m_dEndHeight[1] = 2400.0;
        pTruss->m_strMark = "T1";
        pDoc->pGetTrussAr()->Add(pTruss);
    }
    // The order matters: the lists let go of the house's objects, the project's own come back, and
    // only then are the truss and walls deleted, so no list holds a freed pointer.
    ~CTrussOnWalls()
    {
        for (CRObAr* pList : {static_cast<CRObAr*>(m_pDoc->pGetTrussAr()), static_cast<CRObAr*>(m_pDoc->pGetWallAr())})
            pList->RemoveAll();
        m_pDoc->pGetTrussAr()->Append(m_aOtherTrusses);
        m_pDoc->pGetWallAr()->Append(m_aOtherWalls);
        delete pTruss;
        delete pFront;
        delete pBack;
    }
    // Needs pType, so it is called after the type has been made and given its layers.
    CRWall* pAddWall(const CGPoint& a, const CGPoint& b)
    {
        auto* pWall = new CRWall;
        pWall->pWallType = pType;
        pWall->nRef = 1;
        pWall->nDir = 2;
        pWall->PntStart = a;
        pWall->PntEnd = b;
        // Both ends get the same heights, 0 below and 2400 above, which makes a level wall whose
        // top matches the truss's end height.
        for (short n = 0; n < 2; ++n)
        {
            pWall->vSetZ(n, CRWall::LEVEL_LOWER, 0.0);
            pWall->vSetZ(n, CRWall::LEVEL_UPPER, 2400.0);
        }
        pWall->vAdd(m_pDoc);
        return pWall;
    }
    CKapDoc* m_pDoc;
    // Holding places for the project's pointers; they own nothing.
    CObArray m_aOtherTrusses, m_aOtherWalls;
    CRWallType* pType = nullptr;
    CRWall* pFront = nullptr;
    CRWall* pBack = nullptr;
    CRTruss* pTruss = nullptr;
};

// Starts the real application object inside the test process. A test writes the INI it needs
// first, then calls bStart, since InitInstance reads the settings; TearDown ends the application
// whether or not the test did.
class AppStartStartupTest : public PackageDriverTest
{
protected:
    // A start finds an empty installation; the tests that make a project
    // install what its package takes along.
    void SetUp() override { RuntimeDriverTest::SetUp(); }
    // Call it before anything makes a project: the package files, the project folder and the
    // template must be there by then.
    void vPrepareNewProject()
    {
        InstallPackageFiles();
        // The folder is asked from the settings, so it is the one the program itself will use. The
        // path is a program path and has to be turned into a host path for std::filesystem.
        std::filesystem::create_directories(
            KvToHostPath(strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_PROJECT)));
        vWriteTestTemplate("C:\\templates\\std.kqt", "");
    }
    void TearDown() override
    {
        vEndApp();
        PackageDriverTest::TearDown();
    }

    // A start with the arguments (after the program name); the end-user
    // agreement is accepted unless bAgree is off.
    BOOL bStart(const std::vector<const char*>& aArgs, bool bAgree = true)
    {
        // make_unique builds the new object before the old one is freed. A test with several
        // starts calls vEndApp in between, so that two applications never overlap.
        m_pApp = std::make_unique<CKapApp>();
        // A member, not a local: the application keeps a pointer into this array after the call
        // returns.
        m_aArgv = {const_cast<char*>("KapViewer"), const_cast<char*>("-nologo")};
        for (const char* psz : aArgs)
            m_aArgv.push_back(const_cast<char*>(psz));
        // Set after the last push_back, because a growing vector may move its array and leave
        // m_argv dangling.
        m_pApp->m_argc = int(m_aArgv.size());
        m_pApp->m_argv = m_aArgv.data();
        // The answer has to be waiting before InitInstance, which shows the dialog modally and
        // returns only after it is closed.
        if (bAgree)
            CKvTestDriver::AnswerDialog(104, [](CKvDialogScript& s) { s.Click(6); });
        // The quick reference at the end of start-up has tests of its own.
        bWriteProfileInt("General", "ShowQuickRef", 0, "KapViewer.ini");
        // After a failed start m_pApp still exists, so a test can look at how far the start came.
        return m_pApp->InitInstance();
    }

    // The application goes while the test's settings folder still exists.
    void vEndApp()
    {
        // Makes a second call do nothing: some tests end the application themselves and TearDown
        // comes here again.
        if (!m_pApp)
            return;
        // A start that stopped early has no frame.
        if (m_pApp->m_pMainWnd)
        {
            m_pApp->m_pMainWnd->DestroyWindow();
            m_pApp->m_pMainWnd = nullptr;
        }
        // Messages left over from the closing window are delivered while the application object is
        // still there to handle them.
        AfxPumpPendingMessages();
        m_pApp.reset();
    }

    std::unique_ptr<CKapApp> m_pApp;
    std::vector<char*> m_aArgv;
};

TEST_F(AppStartStartupTest, StartUpResolvesSettingsRegistersThePlanTemplateAndMakesTheFrame)
{
    // Values that differ from a start without an INI or need converting, written before the start
    // that reads them.
    WriteHostFile(AppIni(), "[InfoSettings]\r\nSnapCross=0\r\n[Output]\r\nBufferedOutput=2\r\n"
                            "[Settings]\r\nUseOpenGL2D=0\r\nPreviewPages=2\r\n[AutoScale]\r\nString=5,25\r\n");
    ASSERT_TRUE(bStart({}));

    EXPECT_EQ(m_pApp->m_nSnapCross, 0);
    // The flag is normalised: the 2 in the INI arrives as 1.
    EXPECT_EQ(m_pApp->m_bBufferedOutput, 1);
    EXPECT_EQ(m_pApp->m_bUseOpenGL2D, 0);
    ASSERT_NE(m_pApp->m_pszProfileName, nullptr);
    EXPECT_EQ(CString(m_pApp->m_pszProfileName), CKapApp::strGetIniPath(TRUE));
    EXPECT_EQ(m_pApp->m_nNumPreviewPages, 2u);
    EXPECT_NE(dynamic_cast<CRRecentFileList*>(m_pApp->m_pRecentFileList), nullptr);
    // The entries are numbered from the list's first index, 0: "&1 " onwards.
    EXPECT_EQ(m_pApp->m_pRecentFileList->m_nStart, 0u);
    ASSERT_NE(m_pApp->pGetMacroManager(), nullptr);
    // The entry is one text with a comma in it, not a list; it must come through whole.
    EXPECT_EQ(m_pApp->pGetMacroManager()->autoScale.strGetText(), CString("5,25"));

    EXPECT_EQ(AfxGetResourceHandle(), m_pApp->m_hResourceLibrary);
    // Parsing alone leaves this name empty, as the command-line tests show; the start fills in the
    // default when no -kaplang is given.
    EXPECT_EQ(m_pApp->strGetResourceLibrary(), CString("KapViewer_Brel.dll"));

    std::vector<CDocTemplate*> aTemplates;
    // GetNextDocTemplate moves pos on and sets it to null after the last template, which ends the
    // loop.
    for (POSITION pos = m_pApp->GetFirstDocTemplatePosition(); pos;)
        aTemplates.push_back(m_pApp->GetNextDocTemplate(pos));
    ASSERT_EQ(aTemplates.size(), 1u);
    EXPECT_EQ(aTemplates[0], m_pApp->m_p2DTemplate);

    CMainFrame* pFrame = dynamic_cast<CMainFrame*>(m_pApp->m_pMainWnd);
    ASSERT_NE(pFrame, nullptr);
    // The class name is read back from the window itself, so this shows which class the frame was
    // really created with.
    char szClass[64] = {};
    GetClassName(pFrame->m_hWnd, szClass, int(sizeof(szClass)));
    EXPECT_STREQ(szClass, g_pszMainWindowClass);
    EXPECT_TRUE(m_pApp->m_bWindowClassRegistered);

    // Without this check an empty map and a host that was told nothing would agree at 0.
    EXPECT_GT(g_mapCmdNameToId.size(), 0u);
    EXPECT_EQ(CRXamlIslandHost::nCommandNameCount(), g_mapCmdNameToId.size());
    EXPECT_FALSE(m_pApp->m_bHandedOver);
    EXPECT_EQ(m_pApp->GetOpenDocumentCount(), 0);  // never an empty document at start

    // A new plan window comes through the registered template in a CChildFrame.
    vPrepareNewProject();
    // The answer is queued first, because opening with a null name means a new project and asks
    // for its name and template in a dialog.
    vAnswerNewProject("Barn", "C:\\templates\\std.kqt");
    CDocument* pDoc = m_pApp->m_p2DTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(dynamic_cast<CKapDoc*>(pDoc), nullptr);
    CObArray arFrames;
    m_pApp->vGetChildFrames(arFrames);
    ASSERT_EQ(arFrames.GetSize(), 1);
    EXPECT_NE(dynamic_cast<CChildFrame*>(arFrames[0]), nullptr);
    CObList lstDocs;
    m_pApp->vGetOpenDocuments(lstDocs);
    EXPECT_EQ(lstDocs.GetCount(), 1);
}

TEST_F(AppStartStartupTest, StartUpLinksEveryLowerSubsystemToTheClassesThatAnswerIt)
{
    // Whatever an earlier test left, the start installs the program's own.
    vClearProgramLinks();
    // The clearing comes before the start and not after, so whatever answers below was linked by
    // InitInstance.
    ASSERT_TRUE(bStart({}));
    // The tests run in the build folder, where the sample houses lie.
    const std::string strSample = (std::filesystem::current_path() / "samples/gable.kqv").string();
    auto* pDoc = dynamic_cast<CKapDoc*>(m_pApp->OpenDocumentFile(KvToProgramPath(strSample.c_str()).c_str()));
    // The rows below capture pDoc, so the test cannot go on without it.
    ASSERT_NE(pDoc, nullptr);
    AfxPumpPendingMessages();
    ASSERT_EQ(pGetActiveDoc(), pDoc);
    ASSERT_NE(pGetActiveKapView(), nullptr);

    // Each row calls a lower subsystem and returns whether the program's class answered. The rows
    // run in this order on the one open document, so a row that lends it an object from the stack
    // has to take it out again.
    const std::vector<std::pair<const char*, std::function<bool()>>> aLinks = {
        {"a wall's outline is the four corners of the whole wall",
         [] {
             CRWall wall;
             CGPointArray aOutline;
             vGetObjectOutline(&wall, aOutline);
             return aOutline.GetSize() == 4;
         }},
        {"a dimension line without measure points leaves the list",
         [] {
             CObArray aLines;
             aLines.Add(new CRMLine);
             vPurgeDimLinesFromList(aLines);
             // Read before the loop below, which frees the line in case it was not purged and then
             // still stands in the list.
             const bool bPurged = aLines.GetSize() == 0;
             for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
                 delete aLines[i];
             return bPurged;
         }},
        {"openings sort by where their outline starts along the line",
         [] {
             CROpening far, near;
             far.m_Outline.Add(CGPoint(3000, 0));
             near.m_Outline.Add(CGPoint(1000, 0));
             CObArray aOpenings;
             // Added in the wrong order on purpose: the one at 3000 comes before the one at 1000,
             // so an unsorted list fails the check.
             aOpenings.Add(&far);
             aOpenings.Add(&near);
             vSortOpeningsAlongLine(aOpenings, CGLine(CGPoint(0, 0), CGPoint(5000, 0)));
             return aOpenings[0] == &near;
         }},
        {"plywood braces are drawn in their own pass",
         [] {
             CKapDoc doc;
             CKapView view;
             view.showMode.vSetFlag(38, 1);
             auto* pBrace = new CDrawnBrace(17);
             doc.pGetBraceAr()->Add(pBrace);
             CRDrawContext context(new CRDC(nullptr), &view, 0);
             doc.vDrawPlywoodBraces(nullptr, &context, 0, 0);
             // The flag is taken before the brace is deleted, and the brace leaves the list before
             // that, so the document's end does not meet a freed pointer.
             const bool bDrawn = pBrace->m_bDrawn;
             doc.pGetBraceAr()->RemoveAll();
             delete pBrace;
             return bDrawn;
         }},
        {"a wall answers its wall type",
         [pDoc] {
             // The house exists for this row only; its destructor brings the project's own walls
             // and trusses back.
             CTrussOnWalls house(pDoc);
             return pGetWallTypeOf(house.pFront) == house.pType;
         }},
        {"a truss on two walls finds its supports on them",
         [pDoc] {
             CTrussOnWalls house(pDoc);
             CGPointArray aSupports;
             CROuterSupport::vGetReducedSupports(pDoc, house.pTruss, aSupports);
             // One support for each wall the truss crosses.
             return aSupports.GetSize() == 2;
         }},
        {"a changed wall type sends the designed trusses on its walls back to design",
         [pDoc] {
             CTrussOnWalls house(pDoc);
             // Starts as designed (2); a refresh of the front wall alone must bring it back to 1.
             house.pTruss->m_nDesignState = 2;
             vRefreshWallSupports(house.pFront);
             return house.pTruss->m_nDesignState == 1;
         }},
        {"a group moved to the background takes its members along",
         [pDoc] {
             auto* pGroup = new CRGroupObject;
             auto* pLine = new CRLine(CGPoint(0, 0), CGPoint(1000, 0));
             pGroup->vAddMember(pLine, false);
             CObArray aMoved;
             aMoved.Add(pGroup);
             pDoc->vMoveToBackground(aMoved);
             // Just the group was passed to the move, so the line's own layer can have changed
             // only through its group.
             return pDoc->pGetLayers()->bIsBackgroundLayer(pLine->nGetLayer());
         }},
        {"a group mark that follows its trusses shows on their level",
         [] {
             CRGroupmark mark;
             CRTruss truss;
             truss.vSetViewMask(4);
             mark.m_aTrusses.Add(&truss);
             // The mark's own bit is 2 and the truss's mask is 4. Showing at the collar level and
             // not at the ceiling level means that the truss's mask decided.
             mark.vSetViewMask(VIEWMASK_FOLLOW_MEMBERS | 2);
             const bool bFollows = mark.bVisibleIn(LEVEL_COLLAR, 0) && !mark.bVisibleIn(LEVEL_CEILING, 0);
             // The truss is declared after the mark and so destroyed first; the mark must let go
             // of it before that.
             mark.m_aTrusses.RemoveAll();
             return bFollows;
         }},
        {"a metal-web joist tells the panes its own type",
         [] {
             CRTruss joist;
             joist.m_Type.m_nFamily = 8;
             CRSelAr sel;
             sel.Add(&joist);
             std::unique_ptr<JsonObject> pProperties(joist.GetProperties(&sel));
             sel.RemoveAll();
             // The pointer is tested first, so a joist that gives no properties fails the row
             // instead of crashing it.
             return pProperties && pProperties->GetNamedNumber(L"$VAR_OBJ_TYPEID") == 97;
         }},
        {"moving an imported group moves its drawing's placement",
         [pDoc] {
             auto* pDrawing = new CImportedObject;
             auto* pGroup = new CRGroupObject;
             pGroup->m_strName = "plan.dxf";
             // The key is the same text as the group's name, which ties the group to its placement
             // in the drawing.
             pDrawing->m_mapPlacements["plan.dxf"] = CRImportPlacement();
             pDrawing->vAddObject(pGroup);
             pDrawing->vAdd(pDoc);
             CRSelAr sel;
             sel.Add(pGroup);
             // Only the group is selected and moved by 250; the shift stored in the drawing must
             // follow by the same amount.
             sel.vMove(250, 0);
             sel.RemoveAll();
             const bool bMoved = pDrawing->m_mapPlacements["plan.dxf"].ptShift.x == 250;
             // The project frees its imported drawing, which does not own the
             // group it was handed here outside the plan's lists.
             delete pGroup;
             return bMoved;
         }},
        {"an object without its own colour takes the screen's colour",
         [] {
             const CRPrintColor colour;
             // The second half keeps two zeros from passing as agreement.
             return colour.crGetEffective(3) == crGetShadedColor(3, false, -1) && colour.crGetEffective(3) != 0;
         }},
        {"a polygon's text follows the edge nearest the cursor",
         [] {
             CGPoint c;
             bCursorInView(c);
             CRPolygon polygon;
             // Built around the cursor so that one edge is clearly nearest: the vertical one runs
             // 10 to its left, the slanted one is over 2000 away and the top one 5000. The
             // expected 180 degrees is at right angles to that vertical edge.
             polygon.m_aPnts.Add(CGPoint(c.x + 5000, c.y + 5000));
             polygon.m_aPnts.Add(CGPoint(c.x - 10, c.y - 5000));
             polygon.m_aPnts.Add(CGPoint(c.x - 10, c.y + 5000));
             return std::fabs(polygon.dGetTextAngle() - 180.0) < 1e-6;
         }},
        {"the package options count the marks that can have a PDF file",
         [pDoc] {
             CTrussOnWalls house(pDoc);
             // The house holds one truss with one mark. Once it counts as designed, the dialog has
             // to say "of 1)".
             house.pTruss->m_nDesignState = 2;
             CString strText;
             // The text is read while the dialog is open, and Cancel then ends DoModal.
             CKvTestDriver::AnswerDialog(3074, [&strText](CKvDialogScript& s) {
                 strText = s.GetText(2103);
                 s.Cancel();
             });
             CRViewerSettingsDlg dlg;
             dlg.DoModal();
             return strText.Find("of 1)") >= 0;
         }},
        {"a changed mark has its design files written again",
         [pDoc] {
             CTrussOnWalls house(pDoc);
             house.pTruss->m_nDesignState = 2;
             CStringArray aChanged;
             pDoc->pGetQuantityChanges()->vGetChanged(*pDoc->pGetTrussAr(), aChanged);
             // The count is checked first, then the file on disk; the design file's name is a
             // program path and needs converting.
             return aChanged.GetSize() == 1 &&
                    std::filesystem::exists(KvToHostPath(house.pTruss->GetDesignFileName(pDoc)));
         }},
        {"the line-style editor sees the styles the braces name",
         [pDoc] {
             CRBrace brace;
             pDoc->pGetBraceAr()->Add(&brace);
             bool bSeen = false;
             for (CRLineStyleRef& ref : aCollectLineStyleRefs(pDoc))
             {
                 // Recognises the brace's reference by changing the brace and reading through the
                 // reference: 7, then 0. Checking both values rules out a reference to something
                 // else that happens to hold 7.
                 brace.m_nLineType = 7;
                 const bool bThis = ref.nGet() == 7;
                 brace.m_nLineType = 0;
                 bSeen = bSeen || (bThis && ref.nGet() == 0);
             }
             // The brace was added last, so the last place is its own. It lives on this stack
             // frame and has to be out before the row returns.
             pDoc->pGetBraceAr()->RemoveAt(pDoc->pGetBraceAr()->GetSize() - 1);
             return bSeen;
         }},
        {"the INI library's messages come up in a message box",
         [] {
             CKvTestDriver::AnswerMessageBox("from the INI library", IDOK);
             nKapDXFMessageBox("from the INI library", MB_OK);
             return !CKvTestDriver::MessageBoxes().empty() &&
                    CKvTestDriver::MessageBoxes().back().strText == CString("from the INI library");
         }},
        {"the end of shared INI mappings is told to the program's windows",
         [this] {
             // Registering the same text again gives the same number, so the test learns the
             // message without sharing a constant.
             const UINT nDidoze = RegisterWindowMessage("DIDOZE");
             { CMemoryMapHandler handler; }
             MSG msg;
             // The message is posted, so it waits in the queue; the filter takes out this one
             // alone and leaves the rest for the next pump.
             return PeekMessage(&msg, m_pApp->m_pMainWnd->m_hWnd, nDidoze, nDidoze, PM_REMOVE) && msg.wParam == 139;
         }},
        {"a wheel turn over a grid scrolls it three lines",
         [this] {
             SpreadRegisterClass();
             HWND hGrid = CreateWindow(SPREAD_CLASS, "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100,
                                       m_pApp->m_pMainWnd->m_hWnd, nullptr, nullptr, nullptr);
             if (hGrid == nullptr)
                 return false;
             SpreadSetMaxRows(hGrid, 100);
             // -120 is one wheel notch towards the user in Windows. The top row starts at 1, so
             // three lines down make it 4.
             SpreadUserWheel(hGrid, -120);
             AfxPumpPendingMessages();
             const int nTop = SpreadGetTopRow(hGrid);
             DestroyWindow(hGrid);
             return nTop == 4;
         }},
    };
    // EXPECT and not ASSERT, so one missing link does not hide the others.
    for (const auto& [pszWhat, fnAnswers] : aLinks)
        EXPECT_TRUE(fnAnswers()) << pszWhat;
}

TEST_F(AppStartStartupTest, ExitGivesBackTheResourceHandleAndTheWindowClassAndTheEndWritesTheSettings)
{
    ASSERT_TRUE(bStart({}));
    m_pApp->m_nSnapCross = 7;
    vAddRecentMessage("before the end\n");
    // The window goes before ExitInstance, since Windows does not unregister a class that still
    // has a window.
    m_pApp->m_pMainWnd->DestroyWindow();
    m_pApp->m_pMainWnd = nullptr;
    AfxPumpPendingMessages();
    m_pApp->ExitInstance();

    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
    EXPECT_EQ(m_pApp->m_hResourceLibrary, nullptr);
    EXPECT_EQ(g_lstRecentActions.GetCount(), 0);
    WNDCLASS wc;
    // GetClassInfo fails once the class is no longer registered.
    EXPECT_FALSE(GetClassInfo(AfxGetInstanceHandle(), g_pszMainWindowClass, &wc));

    // The path is fetched while the application still exists, because the next line destroys it.
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    m_pApp.reset();
    // The settings are written by the destructor, not by ExitInstance. The default is 0, so a 7
    // can only come from the file.
    EXPECT_EQ(iGetProfileInt("InfoSettings", "SnapCross", 0, strIni), 7);
}

TEST_F(AppStartStartupTest, AnApplicationObjectThatNeverStartedLeavesTheIniAlone)
{
    { CKapApp app; }
    // The counterpart of the test above: with no InitInstance the destructor must not write
    // settings that were never read.
    EXPECT_FALSE(std::filesystem::exists(AppIni()));
}

TEST_F(AppStartStartupTest, AMissingResourceLibraryIsNamedAndEndsStartUp)
{
    CKvTestDriver::AnswerMessageBox("Unable to find NoSuchLanguage.dll.", IDOK);
    // The name has no dot, so ".dll" is added and shows in the message. No agreement answer is
    // queued, because the start ends before that dialog.
    EXPECT_FALSE(bStart({"-kaplang=NoSuchLanguage"}, false));
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].strText, CString("Unable to find NoSuchLanguage.dll."));
    EXPECT_EQ(m_pApp->m_pMainWnd, nullptr);
}

TEST_F(AppStartStartupTest, DecliningTheAgreementEndsStartUpBeforeTheFrame)
{
    CKvTestDriver::AnswerDialog(104, [](CKvDialogScript& s) { s.Cancel(); });
    // The refusal is already queued, so bStart must not add its own acceptance.
    EXPECT_FALSE(bStart({}, false));
    EXPECT_EQ(m_pApp->m_pMainWnd, nullptr);
    EXPECT_EQ(m_pApp->m_p2DTemplate, nullptr);
}

TEST_F(AppStartStartupTest, AFolderBatchKeepsItsProjectsOffTheRecentFileList)
{
    ASSERT_TRUE(bStart({"-t:C:\\jobs"}));
    EXPECT_TRUE(m_pApp->m_bBatchMode);
    EXPECT_TRUE(m_pApp->m_bBatchFolderGiven);
    m_pApp->AddToRecentFileList("C:\\jobs\\Barn.kqp");
    EXPECT_TRUE((*m_pApp->m_pRecentFileList)[0].IsEmpty());

    // Same path, same call, with just the batch flag taken back: this shows that the flag is what
    // kept the entry out.
    m_pApp->m_bBatchMode = 0;
    m_pApp->AddToRecentFileList("C:\\jobs\\Barn.kqp");
    EXPECT_EQ((*m_pApp->m_pRecentFileList)[0], CString("C:\\jobs\\Barn.kqp"));
}

TEST_F(AppStartStartupTest, BackupsThatCannotBeOpenedLeaveTheBackupList)
{
    WriteHostFile(AppIni(), "[BackupFiles]\r\nFile1=C:\\jobs\\Gone\\Barn.$$$\r\nFile2=C:\\jobs\\Shed\\Shed.$$$\r\n");
    // Project files are no viewer packages: the open road refuses them quietly.
    ASSERT_TRUE(bStart({}));
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    // Read with an empty default, so a missing key and a key without a value both count as gone
    // from the list.
    EXPECT_TRUE(strGetProfileString("BackupFiles", "File1", "", strIni).IsEmpty());
    EXPECT_EQ(m_pApp->GetOpenDocumentCount(), 0);
}

TEST_F(AppStartStartupTest, TheMainWindowComesBackInItsStoredStateAndPlace)
{
    struct SCase
    {
        const char* pszIni;
        bool bMaximised;
        CRect rcNormal;  // empty: not checked
    };
    // The stored place is left, top, width, height: 40,30,500,400 makes the rectangle 40,30 to
    // 540,430. Without an INI the window comes up maximised, as it does with state 2.
    const SCase aCases[] = {
        {"", true, CRect()},
        {"[WindowState]\r\nKAP=1\r\n[SizeAndPosition]\r\nKAP=40,30,500,400\r\n", false, CRect(40, 30, 540, 430)},
        {"[WindowState]\r\nKAP=2\r\n[SizeAndPosition]\r\nKAP=40,30,500,400\r\n", true, CRect()},
    };
    bool bFirst = true;
    for (const SCase& c : aCases)
    {
        WriteHostFile(AppIni(), c.pszIni);
        // The agreement is asked at the first start only, so the later rows queue no answer for
        // it.
        ASSERT_TRUE(bStart({}, bFirst));
        bFirst = false;
        EXPECT_TRUE(m_pApp->m_pMainWnd->IsWindowVisible()) << c.pszIni;
        EXPECT_EQ(m_pApp->m_pMainWnd->IsZoomed() != FALSE, c.bMaximised) << c.pszIni;
        if (!c.rcNormal.IsRectEmpty())
        {
            CRect rc;
            m_pApp->m_pMainWnd->GetWindowRect(&rc);
            // The toolkit may add its frame to the size; the place is exact.
            EXPECT_EQ(rc.left, c.rcNormal.left) << c.pszIni;
            EXPECT_EQ(rc.top, c.rcNormal.top) << c.pszIni;
            EXPECT_GE(rc.Width(), c.rcNormal.Width()) << c.pszIni;
        }
        // Ends the application before the next row writes its INI; its destructor saves settings
        // and would otherwise write over that row's text.
        vEndApp();
    }
}

TEST_F(AppStartStartupTest, TheKitIdentifierLeavesTheWordsBeforeTheyAreCounted)
{
    // Template and project with an identifier: two words, so the project is
    // made from the template and neither is opened as a file.
    vPrepareNewProject();
    ASSERT_TRUE(bStart({"C:\\templates\\std.kqt", "kitID=K-7", "Barn"}));
    EXPECT_EQ(m_pApp->m_strKitIdentifier, CString("K-7"));
    CObList lstDocs;
    m_pApp->vGetOpenDocuments(lstDocs);
    // ASSERT, because the head of the list is read next.
    ASSERT_EQ(lstDocs.GetCount(), 1);
    const CString strPath = static_cast<CDocument*>(lstDocs.GetHead())->GetPathName();
    // 14 characters are "\Barn\Barn.kqv": the project gets a folder of its own name.
    EXPECT_EQ(strPath.Right(14).CompareNoCase("\\Barn\\Barn.kqv"), 0) << LPCTSTR(strPath);
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
}

TEST_F(AppStartStartupTest, AQuietCommandTextMakesTheProjectKeepsItAndClosesItAgain)
{
    vPrepareNewProject();
    ASSERT_TRUE(bStart({}));
    // The job is a bare name; the project folder and the file name are completed from it, as the
    // path below shows.
    m_pApp->vRunCommandText("/q /noguide \"C:\\templates\\std.kqt\" \"Shed\"");
    EXPECT_TRUE(m_pApp->m_bNoGuide);
    const CString strProject = strCompleteProjectPath(PATH_COMPLETE_PROJECT, "Shed");
    EXPECT_NE(GetFileAttributes(strProject), INVALID_FILE_ATTRIBUTES) << LPCTSTR(strProject);
    // The file exists on disk and yet no document is open: a quiet run saves its project and
    // closes it, while the main window stays.
    EXPECT_EQ(m_pApp->GetOpenDocumentCount(), 0);
    EXPECT_TRUE(::IsWindow(m_pApp->m_pMainWnd->GetSafeHwnd()));
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
}

TEST_F(AppStartStartupTest, AMacroRequestOfTheBuildingModelToolMakesTheNewJobItAsksFor)
{
    // The tool's own settings ask for a new job; without the request, or
    // with it switched off, the batch alone runs and no project appears.
    vPrepareNewProject();
    ASSERT_TRUE(bStart({}));
    // The batch writes its settings file: one of this test's own, never the
    // installation's beside the program.
    WritePrivateProfileString("Directories", "Exe", "E:\\kap\\exe\\", CKapApp::strGetSettingsIni());
    // ASSERT, so the batch never runs while its settings file would still land somewhere else.
    ASSERT_EQ(strGetConvIniPath(), CString("E:\\kap\\exe\\kap_conv.ini"));
    // The host folder behind E:\kap\exe\, where that file is to be written.
    std::filesystem::create_directories(DrivePath("e/kap/exe"));
    auto* pFrame = dynamic_cast<CMainFrame*>(m_pApp->m_pMainWnd);
    ASSERT_NE(pFrame, nullptr);
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Qel\\IFC ImportExport", 0, nullptr, 0, KEY_WRITE, nullptr,
                             &hKey, nullptr),
              ERROR_SUCCESS);
    const char szTemplate[] = "C:\\templates\\std.kqt";
    const char szJob[] = "Ifc Barn";
    // For REG_SZ the size includes the closing zero, which sizeof on the char arrays counts.
    RegSetValueEx(hKey, "TemplateLocation", 0, REG_SZ, reinterpret_cast<const BYTE*>(szTemplate), sizeof szTemplate);
    RegSetValueEx(hKey, "NewJobLocation", 0, REG_SZ, reinterpret_cast<const BYTE*>(szJob), sizeof szJob);
    // SendMessage returns after the frame has handled the request, so the document count can be
    // read at once. CreateNewJob does not exist yet at this point.
    pFrame->SendMessage(CMainFrame::nKapMacroMessage, 1, 0);
    EXPECT_EQ(m_pApp->GetOpenDocumentCount(), 0) << "no request";
    // The value is also the expected number of documents: 0 makes none, 1 makes one.
    for (const DWORD dwNewJob : {0u, 1u})
    {
        RegSetValueEx(hKey, "CreateNewJob", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwNewJob), sizeof dwNewJob);
        pFrame->SendMessage(CMainFrame::nKapMacroMessage, 1, 0);
        AfxPumpPendingMessages();
        ASSERT_EQ(m_pApp->GetOpenDocumentCount(), int(dwNewJob)) << dwNewJob;
    }
    RegCloseKey(hKey);
    CObList lstDocs;
    m_pApp->vGetOpenDocuments(lstDocs);
    const CString strPath = static_cast<CDocument*>(lstDocs.GetHead())->GetPathName();
    // 22 characters are "\Ifc Barn\Ifc Barn.kqv"; the space in the job's name is kept.
    EXPECT_EQ(strPath.Right(22).CompareNoCase("\\Ifc Barn\\Ifc Barn.kqv"), 0) << LPCTSTR(strPath);
    // The program keeps running with the new job open.
    EXPECT_TRUE(::IsWindow(m_pApp->m_pMainWnd->GetSafeHwnd()));
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
}

TEST_F(AppStartStartupTest, IdlePassesAfterTheFirstMarkTheFrameIdle)
{
    ASSERT_TRUE(bStart({}));
    CMainFrame* pFrame = dynamic_cast<CMainFrame*>(m_pApp->m_pMainWnd);
    ASSERT_NE(pFrame, nullptr);
    // Cleared first, so that a mark left by the start-up cannot pass for one made by OnIdle.
    pFrame->vSetIdle(0);
    m_pApp->OnIdle(0);
    EXPECT_EQ(pFrame->m_bIdle, 0);
    m_pApp->OnIdle(1);
    EXPECT_EQ(pFrame->m_bIdle, 1);
}

TEST_F(AppStartStartupTest, ClosingDownClosesTheProjectsUnlessTheCacheCheckIsOff)
{
    // The run with the check comes first, since bCheck also tells bStart whether to accept the
    // agreement.
    for (const bool bCheck : {true, false})
    {
        WriteHostFile(AppIni(), bCheck ? "" : "[Security]\r\nCheckCacheOnClosedown=0\r\n");
        ASSERT_TRUE(bStart({}, bCheck));  // the agreement is asked only at the first start
        vPrepareNewProject();
        // A different name in each pass, so the second project does not meet the first one's.
        vAnswerNewProject(bCheck ? "Barn" : "Shed", "C:\\templates\\std.kqt");
        ASSERT_NE(m_pApp->m_p2DTemplate->OpenDocumentFile(nullptr), nullptr);
        // A project new from a template lives only in memory until it is kept.
        CKvTestDriver::AnswerMessageBox("Save changes to", IDNO);
        EXPECT_TRUE(m_pApp->SaveAllModified()) << bCheck;
        // Closing down is allowed in both passes; with the check off the project is still open and
        // goes with the frame in vEndApp.
        EXPECT_EQ(m_pApp->GetOpenDocumentCount(), bCheck ? 0 : 1) << bCheck;
        vEndApp();
    }
}

TEST_F(AppStartStartupTest, AnUnhandledErrorAsksAndTheProgramStaysOnNo)
{
    CKapApp app;
    CKvTestDriver::AnswerMessageBox("An unhandled error occured in this program.", IDNO);
    MSG msg = {};
    // The framework calls this when an exception reaches a window procedure. With No the call
    // simply returns, and the checks below run.
    app.ProcessWndProcException(new CUserException, &msg);
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    const KvShownMessageBox& box = CKvTestDriver::MessageBoxes()[0];
    EXPECT_NE(std::string(box.strText).find("type\tCUserException\naddress\tUnknown\n"), std::string::npos);
    // The box style packs several choices into one number; the masks pick out the buttons and the
    // icon, so other flags do not disturb the comparison.
    EXPECT_EQ(box.nType & MB_TYPEMASK, UINT(MB_YESNO));
    EXPECT_EQ(box.nType & MB_ICONMASK, UINT(MB_ICONWARNING));
}

} // namespace

namespace {

// For settings that work on a bare application object; nothing here goes through InitInstance.
class AppStartSettingsTest : public RuntimeDriverTest
{
};

TEST_F(AppStartSettingsTest, SelectionModeAndPrintQualityReadBackInTheirRanges)
{
    CKapApp app;
    EXPECT_EQ(app.m_n3DSelectionMode, 2);  // no INI: "Truss"
    // The names are read in any case, and an unknown one falls back to 2, the same mode as without
    // an INI.
    const std::pair<const char*, int> aModes[] = {{"normal", 0}, {"ISOLATED", 1}, {"Truss", 2}, {"Other", 2}};
    for (const auto& c : aModes)
    {
        app.vParse3DSelectionMode(c.first);
        EXPECT_EQ(app.m_n3DSelectionMode, c.second) << c.first;
    }
    app.vSet3DSelectionMode(1);
    // Made while the first object still lives, so the mode must have been stored by the setter and
    // not by a destructor.
    CKapApp appNext;
    EXPECT_EQ(appNext.str3DSelectionMode(), CString("Isolated"));

    // Values are held to 0 to 100: 250 becomes 100, -5 becomes 0 and 40 stays.
    const std::pair<int, int> aQuality[] = {{250, 100}, {-5, 0}, {40, 40}};
    for (const auto& c : aQuality)
    {
        CKapApp::vSetOpenGLQuality(c.first);
        EXPECT_EQ(CKapApp::nGetOpenGLQuality(), c.second) << c.first;
    }
    EXPECT_EQ(CKapApp::nGetOpenGLFatLines(), 1);
}

TEST_F(AppStartSettingsTest, PrinterOrientationKeepsThePaperWhenNoneIsGiven)
{
    CKapApp app;
    int nOrientation = 0, nPaper = 0;
    // ASSERT, because without printer settings to change the rest proves nothing.
    ASSERT_TRUE(app.bGetPrinterOrientation(nOrientation, nPaper));
    app.vSetPrinterOrientation(DMORIENT_LANDSCAPE, DMPAPER_A3);
    // -1 stands for no paper given: the orientation changes to portrait and the A3 set just before
    // must stay.
    app.vSetPrinterOrientation(DMORIENT_PORTRAIT, -1);
    ASSERT_TRUE(app.bGetPrinterOrientation(nOrientation, nPaper));
    EXPECT_EQ(nOrientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(nPaper, DMPAPER_A3);
}

} // namespace
