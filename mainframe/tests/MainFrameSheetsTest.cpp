// The settings sheets the frame and the plan view open: each on its own
// first page and start page, what OK hands back to the document, the view,
// the application and the program settings, and Cancel leaving all of it;
// the colour command of the object menu.
#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/RUndoManager.h"
#include "core/RArc.h"
#include "core/RChooseColorDlg.h"
#include "core/RSelAr.h"
#include "designlink/RSignIn.h"
#include "drawing/RGroupmark.h"
#include "dialogs/RDrawAlt.h"
#include "dialogs/RPrefPrn.h"
#include "dialogs/RPrefSheet.h"
#include "floor/CassettePropertyDlg.h"
#include "floor/RCassette.h"
#include "floor/DeckingBoundaryDlg.h"
#include "floor/RDeckingBoundary.h"
#include "floor/RDeckingInventory.h"
#include "drawing/RPickMode.h"
#include "drawing/RSnapMode.h"
#include "mainframe/ChildFrame.h"
#include "mainframe/MainFrame.h"
#include "mainframe/ProgramPreferences.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxMenu.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinProfile.h"
#include "project/AppFlags.h"
#include "project/DesignCodeNames.h"
#include "project/RCommon.h"
#include "project/RLayoutGrid.h"
#include "runtime/MenuHelpers.h"
#include "runtime/Profile.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "view3d/RColorTable.h"
#include "views/KapView.h"
#include "walls/RWallType.h"
#include "views/tests/CassetteWithGroupmark.h"
#include "views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace kv_mainframesheetstest {

// Tests here send commands to a live frame or its plan view, let a queued script answer the sheet
// that opens, and then read the document, the application object or the ini file. Answer() queues
// the script and copies what the sheet shows into this record while the sheet exists, so it can be
// checked once SendMessage has returned. The script has to be queued first, because the command
// returns only after the sheet is closed. TearDown fails a test in which the driver noted
// something unexpected. Further tests use the same fixture for menu states, mode switches and
// messages.
struct SheetSeen
{
    UINT nFirstTemplate = 0;
    // No page has index -1, so a sheet that did not open cannot be mistaken for one that opened on
    // page 0.
    int nActive = -1;
    UINT nActiveTemplate = 0;
};

class MainFrameSheets : public RuntimeDrivesTest
{
protected:
    CMainFrame* m_pMain = nullptr;
    CKapDoc* m_pDoc = nullptr;
    CKapView* m_pView = nullptr;

    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        CRAppFlags::pInstance()->vLoad();
        vFreeColorTable();
        // The start pages are static and carry over from one test to the next. Setting them to the
        // first page keeps a result from depending on which test ran before.
        CRDrawAlt::s_nStartPage = 0;
        CRPrefSheet::s_nStartPage = 0;

        m_pMain = new CMainFrame;
        ASSERT_TRUE(m_pMain->Create(nullptr, "KapViewer"));
        m_pMain->MoveWindow(0, 0, 700, 500);
        // Code that looks for the application's main window finds this frame. TearDown clears the
        // pointer before the window is destroyed.
        AfxGetApp()->m_pMainWnd = m_pMain;
        m_pDoc = new CKapDoc;
        m_pDoc->m_nFormatVersion = 600;
        m_pView = DYNAMIC_DOWNCAST(CKapView, pOpenChildView(m_pMain, m_pDoc, RUNTIME_CLASS(CKapView)));
        ASSERT_NE(m_pView, nullptr);
        // Done last, so that a modified flag seen in a test comes from its command and not from
        // opening the view.
        m_pDoc->SetModifiedFlag(FALSE);
    }
    void TearDown() override
    {
        // Read before Uninstall, while the driver still has its record. Tests that call Reset
        // between rows look at the list themselves first.
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        CKvTestDriver::Uninstall();
        AfxGetApp()->m_pMainWnd = nullptr;
        m_pMain->DestroyWindow();
        AfxPumpPendingMessages();
        // The table is freed on both sides of a test, so none works with colours another one
        // loaded.
        vFreeColorTable();
        RuntimeDrivesTest::TearDown();
    }
    // The next sheet whose first page has the template: what it shows, then
    // the script's answer.
    static void Answer(UINT nFirstTemplate, SheetSeen& seen, std::function<void(CKvDialogScript&)> fn)
    {
        // seen is captured by reference and must live until the command has returned. fn is
        // copied, because the parameter is gone by the time the sheet opens.
        CKvTestDriver::AnswerDialog(nFirstTemplate, [&seen, fn](CKvDialogScript& s) {
            // Gives null for a plain dialog. The record then keeps its starting values, but the
            // script still runs and closes the dialog.
            auto* pSheet = dynamic_cast<CPropertySheet*>(s.GetDialog());
            if (pSheet != nullptr)
            {
                seen.nFirstTemplate = pSheet->GetPage(0)->m_psp.nTemplateId;
                seen.nActive = pSheet->GetActiveIndex();
                if (CPropertyPage* pActive = pSheet->GetActivePage())
                    seen.nActiveTemplate = pActive->m_psp.nTemplateId;
            }
            // Runs after the record is taken, because a script may turn to another page and ends
            // by closing the sheet.
            fn(s);
        });
    }
};

TEST_F(MainFrameSheets, EachCommandOpensItsSheetOnItsStartPage)
{
    const struct
    {
        const char* pszName;
        bool bToView;
        UINT nCommand;
        UINT nFirstTemplate;
        // For the drawing options this depends on who asks: with 2 remembered as the last page,
        // the view's command opens sheet 241 on page 2, while the frame's grid command opens the
        // same sheet on page 1.
        int nExpectedActive;
        UINT nActiveTemplate = 0; // 0: not looked at
    } aCases[] = {
        // The view's command reopens the drawing options on the page used last.
        {"view drawing preferences", true, 32874, 241, 2},
        {"frame properties grid", false, 33131, 241, 1},
        {"frame drawing objects", false, 920, 922, 0},
        {"frame roof settings", false, 32856, 264, 0},
        // Wall > Wall type... opens on the defaults of new walls, after the
        // print and PDF pages.
        {"frame wall type settings", false, 32789, 264, 2, 238},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // Set again for each row, since a sheet of the row before may have stored another page.
        CRDrawAlt::s_nStartPage = 2;
        SheetSeen seen;
        Answer(c.nFirstTemplate, seen, [](CKvDialogScript& s) { s.Cancel(); });
        // The cast gives both branches one type; a view pointer and a frame pointer have no common
        // type by themselves.
        CWnd* pTarget = c.bToView ? static_cast<CWnd*>(m_pView) : m_pMain;
        pTarget->SendMessage(WM_COMMAND, c.nCommand);
        EXPECT_EQ(seen.nFirstTemplate, c.nFirstTemplate);
        EXPECT_EQ(seen.nActive, c.nExpectedActive);
        if (c.nActiveTemplate != 0)
            EXPECT_EQ(seen.nActiveTemplate, c.nActiveTemplate);
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        // The next row must not find an answer or a record left over from this one.
        CKvTestDriver::Reset();
    }
}

TEST_F(MainFrameSheets, DrawingSupportOkTakesBackSnapPickGridAndSwitchesCancelLeavesThem)
{
    CKapApp* pApp = pGetKapApp();
    ASSERT_NE(pApp, nullptr);
    // Both passes make the same clicks from the same starting values and differ only in the
    // closing button. What differs afterwards is therefore the work of OK.
    for (int nResult : {IDCANCEL, IDOK})
    {
        SCOPED_TRACE(nResult);
        m_pDoc->pGetSnapMode()->vSetFlags(SNAP_MIDDLE);
        // Setting 3 and percentage 5 are not touched by the script and must come back unchanged.
        // Only the third value, the mode, is turned from 0 to 1 by the pick box click.
        m_pDoc->pGetPickMode()->vSet(3, 5, 0);
        *m_pDoc->pGetLayoutGrid() = CRLayoutGrid();
        m_pDoc->SetModifiedFlag(FALSE);
        // The three switches start on different sides on purpose: OK has to turn the snap cross
        // from 1 to 0 and buffering from 0 to 1, and leave OpenGL at 1.
        pApp->m_nSnapCross = 1;
        pApp->m_bBufferedOutput = 0;
        pApp->m_bUseOpenGL2D = 1;

        SheetSeen seen;
        Answer(241, seen, [nResult](CKvDialogScript& s) {
            s.Click(1020);  // end points
            s.Click(1021);  // an unlimited pick box
            s.Click(3182);  // buffered output
            s.Click(1517);  // no snap preview
            s.SetText(1639, "900");
            nResult == IDOK ? s.Ok() : s.Cancel();
        });
        // Without recording, no paint in between can make the cache valid again.
        pGetActiveKapView()->bCache2D = 0;
        // Starts clean, so that the mark found afterwards was set while the command ran.
        pGetActiveKapView()->abCacheDirty[0] = 0;
        m_pMain->SendMessage(WM_COMMAND, 33131);
        // Recording goes back on before the assertion below, which would leave the function if it
        // failed.
        pGetActiveKapView()->bCache2D = 1;
        ASSERT_EQ(seen.nActive, 1);
        // Expected after Cancel as well as after OK.
        EXPECT_EQ(pGetActiveKapView()->abCacheDirty[0], 1) << "the view draws afresh";

        short nSetting = 0, nPercent = 0;
        int nMode = 0;
        m_pDoc->pGetPickMode()->vGet(nSetting, nPercent, nMode);
        const CRLayoutGrid& grid = *m_pDoc->pGetLayoutGrid();
        if (nResult == IDOK)
        {
            // The click adds end points to the middle points already set and does not replace
            // them.
            EXPECT_EQ(m_pDoc->pGetSnapMode()->nGetFlags(), SNAP_MIDDLE | SNAP_END);
            EXPECT_EQ(nMode, 1);
            EXPECT_EQ(pApp->m_bBufferedOutput, 1);
            EXPECT_EQ(pApp->m_nSnapCross, 0);
            // "Y follows X" was on for the equal distances.
            EXPECT_EQ(grid.m_dDistanceX, 900.0);
            EXPECT_EQ(grid.m_dDistanceY, 900.0);
            EXPECT_TRUE(m_pDoc->IsModified());
        }
        else
        {
            EXPECT_EQ(m_pDoc->pGetSnapMode()->nGetFlags(), SNAP_MIDDLE);
            EXPECT_EQ(nMode, 0);
            EXPECT_EQ(pApp->m_bBufferedOutput, 0);
            EXPECT_EQ(pApp->m_nSnapCross, 1);
            // 600 is the distance a newly made CRLayoutGrid has, as assigned before the sheet was
            // opened.
            EXPECT_EQ(grid.m_dDistanceX, 600.0);
            EXPECT_FALSE(m_pDoc->IsModified());
        }
        // The carried pick setting and the OpenGL switch survive either way.
        EXPECT_EQ(nSetting, 3);
        EXPECT_EQ(nPercent, 5);
        EXPECT_EQ(pApp->m_bUseOpenGL2D, 1);
    }
}

// A display change marks the project changed since it was opened; with load
// transfer shown it also brings the model's design state up to date, which
// drops what was worked out from the trusses as they stood (the attic room).
// A snap change alone marks it changed too, with no model update.
TEST_F(MainFrameSheets, DrawingOptionsDisplayChangeMarksTheProjectAndUpdatesTheModelWithLoadTransferShown)
{
    const struct
    {
        const char* pszName;
        bool bLoadTransfer;
        bool bDisplay; // otherwise: a snap box only
        bool bModelUpdated;
    } aCases[] = {
        {"display change, load transfer shown", true, true, true},
        {"display change, load transfer hidden", false, true, false},
        {"snap change only, load transfer shown", true, false, false},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // Flag 29 is the load transfer display. It decides whether a display change also updates
        // the model.
        m_pView->showMode.vSetFlag(29, c.bLoadTransfer ? 1 : 0);
        m_pView->showMode.vSetFlag(37, 0);
        // Called for its side effect: it creates the attic room that m_pAtticRoomspace points to.
        // Without one, a null pointer after the command would say nothing about an update.
        m_pDoc->pGetAtticRoomSpace();
        ASSERT_NE(m_pDoc->m_pAtticRoomspace, nullptr);
        // Both marks start at 0 and must be 1 after every row, also where only a snap box was
        // clicked. They show the change itself, the attic room pointer the model update.
        m_pDoc->m_bChangedSinceOpen = 0;
        m_pDoc->m_bChangedSinceLoad = 0;
        m_pDoc->SetModifiedFlag(FALSE);
        const bool bDisplay = c.bDisplay;
        SheetSeen seen;
        Answer(241, seen, [bDisplay](CKvDialogScript& s) {
            if (bDisplay)
            {
                // The command opens the sheet on page 1, where the snap boxes are. The display
                // choice is on page 0, so the script has to turn there before it can click.
                static_cast<CPropertySheet*>(s.GetDialog())->SetActivePage(0);
                s.Click(1469); // "Ceiling" instead of "All"
            }
            else
                s.Click(1020); // end points
            s.Ok();
        });
        m_pMain->SendMessage(WM_COMMAND, 33131);
        EXPECT_TRUE(m_pDoc->IsModified());
        EXPECT_EQ(m_pDoc->m_bChangedSinceOpen, 1);
        EXPECT_EQ(m_pDoc->m_bChangedSinceLoad, 1);
        // The room is gone exactly in the row where the display changed while load transfer was
        // shown.
        EXPECT_EQ(m_pDoc->m_pAtticRoomspace == nullptr, c.bModelUpdated);
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        CKvTestDriver::Reset();
    }
}

TEST_F(MainFrameSheets, DrawingObjectSettingsReopenOnThePageUsedLast)
{
    SheetSeen first, second;
    Answer(922, first, [](CKvDialogScript& s) {
        // The page is turned before OK, so page 1 is the one in front when the sheet closes and
        // the one the second sheet must open on.
        static_cast<CPropertySheet*>(s.GetDialog())->SetActivePage(1);
        s.Ok();
    });
    m_pMain->SendMessage(WM_COMMAND, 920);
    Answer(922, second, [](CKvDialogScript& s) { s.Cancel(); });
    m_pMain->SendMessage(WM_COMMAND, 920);
    EXPECT_EQ(second.nActive, 1);
    // Only the first sheet was closed with OK, and nothing was entered in it: OK alone marks the
    // project.
    EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(MainFrameSheets, RoofSettingsHandTheProgramPageBackAndTheViewsTakeThePrintScale)
{
    const double dScaleBefore = m_pView->transform.dScaleY;
    // Cancel goes first, because its result is compared with the scale read before the loop, which
    // OK then changes.
    for (int nResult : {IDCANCEL, IDOK})
    {
        SCOPED_TRACE(nResult);
        // Without an ini file the key is absent until the sheet writes it, so finding it shows
        // that the program page was handed back.
        CFile::Remove(CKapApp::strGetIniPath(TRUE));
        SheetSeen seen;
        Answer(264, seen, [nResult](CKvDialogScript& s) {
            s.SetText(1145, "50");
            nResult == IDOK ? s.Ok() : s.Cancel();
        });
        m_pMain->SendMessage(WM_COMMAND, 32856);
        if (nResult == IDOK)
        {
            EXPECT_NE(AppIniValue("Directories", "UseLocalCache"), CString("<absent>"));
            // A print scale of 50 gives the view 10.0 / 50 = 0.2. The cancelled case compares
            // exactly, since there the value is not worked out anew.
            EXPECT_DOUBLE_EQ(m_pView->transform.dScaleY, 10.0 / 50);
        }
        else
        {
            EXPECT_EQ(AppIniValue("Directories", "UseLocalCache"), CString("<absent>"));
            EXPECT_EQ(m_pView->transform.dScaleY, dScaleBefore);
        }
    }
}

TEST_F(MainFrameSheets, OnlyPrintersWithSheetsBeyondThreeMetresBothWaysLoseTheEnlargeChoice)
{
    const struct
    {
        // In tenths of a millimetre: 2100 by 2970 is A4 and 30000 is three metres. The limit
        // itself does not count and both sides must pass it, so 30000 by 30001 is not large, 30001
        // by 30001 is, and 32000 by 9000 fails on its height.
        LONG cx, cy;
        bool bLarge;
    } aCases[] = {
        {2100, 2970, false},
        {30000, 30001, false},
        {30001, 30001, true},
        {32000, 9000, false},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(bIsLargePrinterPaper(SIZE {c.cx, c.cy}), c.bLarge) << c.cx << " x " << c.cy;
}

TEST_F(MainFrameSheets, ObjectMenuListsItsItemsAndNamesTheColourChooser)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(CRChooseColorDlg::IDR_OBJECT_MENU));
    // The resource is a menu bar; the context menu is its first popup.
    CMenu* pPopup = menu.GetSubMenu(0);
    ASSERT_NE(pPopup, nullptr);
    std::vector<UINT> anIds;
    // Separators have the id 0 and are left out, so regrouping the items does not disturb the
    // list.
    for (int i = 0; i < (int)pPopup->GetMenuItemCount(); ++i)
        if (UINT nId = pPopup->GetMenuItemID(i); nId != 0)
            anIds.push_back(nId);
    // The row copies of one truss follow Copy; the menu offers them only
    // for a selection of one object.
    EXPECT_EQ(anIds, (std::vector<UINT> {65535, 32816, 32773, 33308, 33078, 33079, 32986, 33191, 33220, 3150, 33262, 33263,
                                         3062, 3063, 2337, 2338, 33259, 981, 3157, 33183,
                                         32878, 32898, 32885, 32939, 33013, 33001, 33006, 32997, 33291, 33297, 33160, 33047,
                                         33134, 32990, 32896, 33106, 33185, 33339, 33338,
                                         32888, 32881, 33107, 33126, 33173, 33193, 33015, 33016, 33020, 33018, 33021, 33022, 33256, 3016, 33187,
                                         33228, 33326, 33253, 33261, 33351,
                                         3151, 3152, 3162, 2490, 2491,
                                         2368, 2367, 2370, 2369, 33195, 33269, 33270, 33049, 33050, 32899, 32776,
                                         32845, 32846, 32847}));
    const struct
    {
        UINT nId;
        const char* pszText;
    } aTexts[] = {{33191, "Colour"}, {33308, "Zoom to"}, {32773, "Delete\tDel"}, {33049, "Decrease trussmark"}};
    // The text comes back as it stands in the menu, with the tab and the key name after it, as in
    // the Delete entry.
    for (const auto& t : aTexts)
        EXPECT_EQ(strGetCommandText(t.nId, 0, CRChooseColorDlg::IDR_OBJECT_MENU), CString(t.pszText)) << t.nId;
    // The empty-area menu names the drawing options as the view's command does.
    EXPECT_EQ(strGetCommandText(CKapView::ID_DRAWING_PREFERENCES, 0, 285), CString("Drawing preferences"));
}

// The DXF files of the selected cassettes show each member's own mark; the
// plan's group mark the user moved and turned is there again afterwards, as
// it was, with its trusses.
TEST_F(MainFrameSheets, ExportingCassettesToDxfKeepsThePlansGroupMarksAsTheUserPlacedThem)
{
    // The drawing is made through a plan window of the project's own kind.
    auto* pFrame = new CChildFrame;
    ASSERT_NE(pOpenViewIn(pFrame, m_pMain, m_pDoc, RUNTIME_CLASS(CKapView), CRect(0, 0, 600, 400)), nullptr);
    pFrame->ActivateFrame();
    // This host folder stands behind C:\job, which is set as the job folder next and receives the
    // export.
    std::filesystem::create_directories(m_root / "drives" / "c" / "job");
    m_pDoc->m_strJobFolder = "C:\\job";
    SCassetteWithGroupmark cassette;
    vMakeCassetteWithGroupmark(m_pDoc, cassette);
    // A fatal failure inside a helper only leaves the helper. This check stops the test before it
    // uses a cassette that was not fully made.
    if (HasFatalFailure())
        return;
    CObArray aChanged;
    m_pDoc->pGetSelection()->vSelectWithParents(cassette.pCassette, aChanged);
    ASSERT_EQ(m_pDoc->pGetSelection()->GetSize(), 1);

    m_pMain->SendMessage(WM_COMMAND, 33263);

    // The file is named after the cassette's mark, K1.
    EXPECT_TRUE(std::filesystem::exists(m_root / "drives" / "c" / "job" / "K1.dxf"));
    // Compares the group mark with what was noted in the struct when it was made, so it has to
    // come before the clean-up that follows.
    vExpectGroupmarkAsPlaced(m_pDoc, cassette);
    vDeleteCassetteWithGroupmark(m_pDoc);
}

TEST_F(MainFrameSheets, ColourCommandEditsTheSelectedColoursAsOneStep)
{
    auto* pArc = new CRArc(CGPoint(0, 0), CGPoint(100, 0), 60);
    m_pDoc->vAddObject(pArc, 0);
    // A step the user made before must survive a cancelled edit.
    m_pDoc->pGetUndoManager()->vAddStep(new CMemFile, 32773);
    for (int nResult : {IDCANCEL, IDOK})
    {
        SCOPED_TRACE(nResult);
        // Turned off in each pass, so that the click on 1796 turns it on and the result depends
        // only on OK or Cancel.
        pArc->pGetColor()->vSetUse(false);
        m_pDoc->SetModifiedFlag(FALSE);
        CObArray aChanged;
        m_pDoc->pGetSelection()->vSelectWithParents(pArc, aChanged);
        CString strCaption;
        CKvTestDriver::AnswerDialog(CRChooseColorDlg::IDD, [&](CKvDialogScript& s) {
            // The caption is copied while the dialog is open; afterwards there is no window to
            // ask.
            strCaption = s.GetCaption();
            s.Click(1796);
            nResult == IDOK ? s.Ok() : s.Cancel();
        });
        m_pMain->SendMessage(WM_COMMAND, CRChooseColorDlg::ID_COMMAND);
        EXPECT_EQ(strCaption, CString("Colour"));
        EXPECT_EQ(pArc->pGetColor()->bUse, nResult == IDOK);
        EXPECT_EQ(m_pDoc->IsModified() != FALSE, nResult == IDOK);
        // The selection is emptied after Cancel too, and the last command of this test relies on
        // it.
        EXPECT_EQ(m_pDoc->pGetSelection()->GetSize(), 0);
        // The accepted colour is one step on top of the user's.
        EXPECT_EQ(m_pDoc->pGetUndoManager()->nGetStepCount(), nResult == IDOK ? 2 : 1);
    }
    // Nothing selected: no dialog at all.
    m_pMain->SendMessage(WM_COMMAND, CRChooseColorDlg::ID_COMMAND);
    // One dialog for each pass of the loop. The third command found nothing selected and added
    // none.
    EXPECT_TRUE(CKvTestDriver::DialogsShown().size() == 2);
}

TEST_F(MainFrameSheets, WallTypeSettingsOkStoresTheLocalCacheKeysEvenUnchanged)
{
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    // Values put straight into the frame, so what OK writes can be told apart from anything the
    // ini file held.
    m_pMain->m_bUseLocalCache = 0;
    m_pMain->m_strLocalCacheFolder = "e:\\Jobs";
    SheetSeen seen;
    Answer(264, seen, [](CKvDialogScript& s) { s.Cancel(); });
    m_pMain->SendMessage(WM_COMMAND, CMainFrame::ID_WALL_TYPE_SETTINGS);
    char sz[64] = {};
    GetPrivateProfileString("Directories", "LocalCacheFolder", "<none>", sz, sizeof(sz), strIni);
    EXPECT_STREQ(sz, "<none>") << "Cancel stores nothing";
    // Nothing is edited before OK. Both keys are written from the frame's values all the same, the
    // switch as "0".
    Answer(264, seen, [](CKvDialogScript& s) { s.Ok(); });
    m_pMain->SendMessage(WM_COMMAND, CMainFrame::ID_WALL_TYPE_SETTINGS);
    GetPrivateProfileString("Directories", "LocalCacheFolder", "<none>", sz, sizeof(sz), strIni);
    EXPECT_STREQ(sz, "e:\\Jobs");
    GetPrivateProfileString("Directories", "UseLocalCache", "<none>", sz, sizeof(sz), strIni);
    EXPECT_STREQ(sz, "0");
}

// The wall dialogs lend the settings the type their user chose: only the
// wall types page is admitted, opened on that type; without a type it is the
// settings sheet with the defaults of new walls, opened on them.
TEST_F(MainFrameSheets, AWallTypeLentToTheSettingsOpensTheWallTypesPageOnIt)
{
    // With two types in the project the lent one can be the second, whose index 1 differs from
    // that of the first entry.
    for (const char* pszName : {"W0", "W1"})
    {
        CRWallType* pType = new CRWallType;
        pType->m_strName = pszName;
        m_pDoc->pGetWallTypeAr()->Add(pType);
    }
    CRWallType* pLent = m_pDoc->pGetWallTypeAr()->GetAt(1);
    m_pDoc->vSetCurrentWallType(pLent);
    SheetSeen seenTypes;
    int nPages = 0, nChosen = -1;
    Answer(243, seenTypes, [&](CKvDialogScript& s) {
        nPages = static_cast<CPropertySheet*>(s.GetDialog())->GetPageCount();
        // The entry chosen in the list of wall types, read while the page is still open.
        nChosen = s.GetSelection(1073);
        s.Cancel();
    });
    // Called directly, because the type to open on is an argument that a menu command could not
    // carry.
    vOpenProgramPreferences(m_pMain, pLent);
    EXPECT_EQ(seenTypes.nFirstTemplate, 243u);
    EXPECT_EQ(nPages, 1);
    EXPECT_EQ(nChosen, 1);
    EXPECT_FALSE(m_pDoc->IsModified());
    // The lent type was current before the sheet opened, and cancelling must leave it so.
    EXPECT_EQ(m_pDoc->pGetCurrentWallType(), pLent);

    SheetSeen seen;
    Answer(264, seen, [](CKvDialogScript& s) { s.Cancel(); });
    // Null stands for no lent type. The result is the same page 2 with template 238 that the wall
    // type command of the frame opens.
    vOpenProgramPreferences(m_pMain, nullptr);
    EXPECT_EQ(seen.nActive, 2) << "the wall-type settings open on their page";
    EXPECT_EQ(seen.nActiveTemplate, 238u);
}

TEST_F(MainFrameSheets, ProjectDefaultsShowOnlyTheirOwnPagesAndOkMarksTheProject)
{
    const struct
    {
        const char* pszName;
        UINT nCommand;
        // The complete list of pages in their order. The first one also serves as the key under
        // which the script is queued.
        std::vector<UINT> aPages;
    } aCases[] = {
        {"bracing", CMainFrame::ID_PROPERTIES_BRACING, {470, 3084}},
        {"decking", CMainFrame::ID_PROPERTIES_DECKING, {3230, 3231, 3237}},
        {"cassette", CMainFrame::ID_PROPERTIES_CASSETTE, {634}},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        std::vector<UINT> aSeen;
        for (int nResult : {IDCANCEL, IDOK})
        {
            m_pDoc->SetModifiedFlag(FALSE);
            // Emptied for each pass. If the sheet did not open, the list stays empty and the
            // comparison fails.
            aSeen.clear();
            CKvTestDriver::AnswerDialog(c.aPages.front(), [&aSeen, nResult](CKvDialogScript& s) {
                if (auto* pSheet = dynamic_cast<CPropertySheet*>(s.GetDialog()))
                    for (int i = 0; i < pSheet->GetPageCount(); ++i)
                        aSeen.push_back(pSheet->GetPage(i)->m_psp.nTemplateId);
                if (nResult == IDOK)
                    s.Ok();
                else
                    s.Cancel();
            });
            m_pMain->SendMessage(WM_COMMAND, c.nCommand);
            EXPECT_EQ(aSeen, c.aPages) << "no printing pages among the defaults";
            // OK marks the project even though the script changed nothing on the pages.
            EXPECT_EQ(m_pDoc->IsModified() != FALSE, nResult == IDOK);
            EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
            CKvTestDriver::Reset();
        }
    }
}

TEST_F(MainFrameSheets, TheDeckingDefaultsQuestionASheetLargerThanItsType)
{
    // The id only has to be the same in the inventory record and in the default's sheet type; that
    // is how the type's measures are found.
    const char* const pszBoard = "{11111111-1111-1111-1111-111111111111}";
    CRDeckingInventory* pInventory = pGetDeckingInventory();
    // The inventory is reached through a global function and not through this document, so it is
    // emptied before the test and again after it.
    pInventory->vClear();
    pInventory->bAddRecord(pszBoard, "Board", 2400.0, 1200.0, 22.0, true, eInvSheet);
    CRDeckingBoundary* pDefault = m_pDoc->pGetDefaultDeckingBoundary();
    ASSERT_NE(pDefault, nullptr);
    ASSERT_TRUE(bStringToGuid(pszBoard, pDefault->m_guidSheetType));
    bool bKeptOpen = false;
    CKvTestDriver::AnswerDialog(CRDeckingComponentProp::IDD, [&](CKvDialogScript& s) {
        // 3000 is more than the 2400 the board allows, so OK must ask before it takes the width.
        s.SetText(CRDeckingComponentProp::IDC_WIDTH, "3000");
        // Queued just before the OK that raises it. No sends the user back to the sheet; the
        // second OK asks again, and the Yes queued for it lowers the width to 2400.
        CKvTestDriver::AnswerMessageBox("Sheet width must be less or equal to 2400.0mm", IDNO);
        s.Ok();
        // Noted between the two OKs, because after the second one the sheet is closed and this can
        // no longer be seen.
        bKeptOpen = !s.IsEnded();
        CKvTestDriver::AnswerMessageBox("Reset width?", IDYES);
        s.Ok();
    });
    m_pMain->SendMessage(WM_COMMAND, CMainFrame::ID_PROPERTIES_DECKING);
    pInventory->vClear();
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
    EXPECT_TRUE(bKeptOpen) << "No keeps the sheet open";
    EXPECT_DOUBLE_EQ(pDefault->m_dSheetWidth, 2400.0) << "Yes puts the type's width in";
}

TEST_F(MainFrameSheets, TheCassetteDefaultsTakeTheMacroDetailsEnteredOnTheirPage)
{
    CRCassette* pDefault = m_pDoc->pGetDefaultCassette();
    ASSERT_NE(pDefault, nullptr);
    // Starts on another detail than the one the script picks, so a page that handed nothing back
    // would be noticed.
    pDefault->m_nEndDetail1 = 1;
    CKvTestDriver::AnswerDialog(634, [](CKvDialogScript& s) {
        // The second end detail of the list.
        s.Select(CRCassetteMacroDetailDlg::IDC_END1, 1);
        s.Ok();
    });
    m_pMain->SendMessage(WM_COMMAND, CMainFrame::ID_PROPERTIES_CASSETTE);
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
    // List entries count from 0 and the stored detail from 1, so entry 1 is kept as 2.
    EXPECT_EQ(pDefault->m_nEndDetail1, 2);
    EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(MainFrameSheets, TheModeCommandsSetTheProjectModeAndCheckTheirItem)
{
    const struct
    {
        const char* pszName;
        UINT nCommand;
        int nBefore;
        // Common value 245 holds the mode, 0 for truss and 1 for floor. The switch command turns 1
        // into 0 and the other modes tried here into 1, so from mode 2 it goes to floor.
        int nAfter;
    } aCases[] = {
        {"Floor from truss mode", 33224, 0, 1},
        {"Truss from floor mode", 33223, 1, 0},
        {"the unnamed mode -1", 33222, 0, -1},
        {"switch from floor", CMainFrame::ID_SWITCH_FLOOR_MODE, 1, 0},
        {"switch from truss", CMainFrame::ID_SWITCH_FLOOR_MODE, 0, 1},
        {"switch from mode 2", CMainFrame::ID_SWITCH_FLOOR_MODE, 2, 1},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_pDoc->vSetCommonInt(245, c.nBefore);
        m_pDoc->SetModifiedFlag(FALSE);
        m_pMain->SendMessage(WM_COMMAND, c.nCommand);
        EXPECT_EQ(m_pDoc->nGetCommonInt(245), c.nAfter);
        EXPECT_TRUE(m_pDoc->IsModified()) << "the mode is kept with the project";
        for (UINT nItem : {33223u, 33224u})
        {
            CTestCmdUI ui;
            ui.m_nID = nItem;
            ui.m_bEnabled = -1;
            // TRUE disables an item that has no handler, so an enabled item shows that the frame
            // answers for it.
            ui.DoUpdate(m_pMain, TRUE);
            EXPECT_TRUE(ui.m_bEnabled);
            // After mode -1 neither item is checked, as neither command stands for that value.
            EXPECT_EQ(ui.m_nCheck, nGetModeCommandValue(nItem) == c.nAfter ? 1 : 0) << nItem;
        }
    }
}

TEST_F(MainFrameSheets, QuantitiesInTheTrussListAndTheLayoutGridToggleAndCheckTheirItems)
{
    // Enabled, and the check state.
    auto update = [&](UINT nItem) {
        CTestCmdUI ui;
        ui.m_nID = nItem;
        // -1 is neither TRUE nor FALSE. The comparison with TRUE below thus holds only if the
        // handler enabled the item.
        ui.m_bEnabled = -1;
        ui.DoUpdate(m_pMain, TRUE);
        return std::pair<bool, int>(ui.m_bEnabled == TRUE, ui.m_nCheck);
    };
    // The starting value comes from the program settings and may be either one, so the
    // expectations are worked out from it: from 0 the first command gives 1 and the second 0
    // again.
    const int nBefore = m_pMain->m_nQtyInTrussList;
    for (int nStep = 1; nStep <= 2; ++nStep) {
        m_pMain->SendMessage(WM_COMMAND, CMainFrame::ID_QTY_IN_TRUSS_LIST);
        const int nNow = nStep == 1 ? !nBefore : nBefore;
        EXPECT_EQ(m_pMain->m_nQtyInTrussList, nNow) << nStep;
        // The default -1 cannot be a stored state, so a key that was not written fails in both
        // steps.
        EXPECT_EQ(iGetProfileInt("Status", "QtyInTrussList", -1, CKapApp::strGetIniPath(TRUE)), nNow) << "kept";
        EXPECT_EQ(update(CMainFrame::ID_QTY_IN_TRUSS_LIST), std::make_pair(true, nNow));
    }

    // Switched off first, so that the first command has to switch it on.
    m_pDoc->pGetLayoutGrid()->vSetActive(false);
    m_pMain->SendMessage(WM_COMMAND, CMainFrame::ID_SHOW_GRID);
    EXPECT_TRUE(m_pDoc->pGetLayoutGrid()->bIsActive());
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(update(CMainFrame::ID_SHOW_GRID), std::make_pair(true, 1));
    m_pMain->SendMessage(WM_COMMAND, CMainFrame::ID_SHOW_GRID);
    EXPECT_FALSE(m_pDoc->pGetLayoutGrid()->bIsActive());
    EXPECT_EQ(update(CMainFrame::ID_SHOW_GRID), std::make_pair(true, 0));
}

TEST_F(MainFrameSheets, LayoutAutoUpdateChecksItsItemAndSwitchedOnBringsEveryProjectUpToDateWithNothingSelected)
{
    auto nCheck = [&] {
        CTestCmdUI ui;
        ui.m_nID = CMainFrame::ID_LAYOUT_AUTO_UPDATE;
        ui.m_bEnabled = -1;
        ui.DoUpdate(m_pMain, TRUE);
        EXPECT_TRUE(ui.m_bEnabled);
        return ui.m_nCheck;
    };
    // Starts switched on, so the first command takes the off branch and the second the on branch.
    m_pMain->m_bLayoutAutoUpdate = 1;
    CRSelAr* pSelection = m_pDoc->pGetSelection();
    m_pMain->SendMessage(WM_COMMAND, CMainFrame::ID_LAYOUT_AUTO_UPDATE);
    EXPECT_EQ(m_pMain->m_bLayoutAutoUpdate, 0);
    EXPECT_EQ(nCheck(), 0);
    // Compares the pointer and not the content: without an update the document still has the same
    // selection object.
    EXPECT_EQ(m_pDoc->pGetSelection(), pSelection) << "switching off leaves the projects alone";

    auto* pArc = new CRArc;
    // The arc is only selected and not added to the document, so the test stays its owner and
    // deletes it at the end.
    m_pDoc->pGetSelection()->Add(pArc);
    m_pMain->SendMessage(WM_COMMAND, CMainFrame::ID_LAYOUT_AUTO_UPDATE);
    EXPECT_EQ(m_pMain->m_bLayoutAutoUpdate, 1);
    EXPECT_EQ(nCheck(), 1);
    // The document is asked again and pSelection is not used, because the selection need not be
    // the same object after the update.
    ASSERT_NE(m_pDoc->pGetSelection(), nullptr);
    EXPECT_EQ(m_pDoc->pGetSelection()->GetSize(), 0) << "the update takes nothing as being edited";
    delete pArc;
}

namespace
{
// A stand-in for the simplified truss input program, found on the search
// path: it writes the words of its command line, one a line, to a file.
struct InputProgramOnPath
{
    // The random number keeps test runs that go on side by side out of each other's folder.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("kv-vaduv-" + std::to_string(std::random_device()()));
    // Built from folder and therefore declared after it, since members are initialised in the
    // order of their declaration.
    std::filesystem::path words = folder / "words.txt";
    // getenv gives null for a variable that is not set, and a std::string must not be made from
    // null.
    std::string strOldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";

    InputProgramOnPath()
    {
        std::filesystem::create_directories(folder);
        const std::filesystem::path program = folder / "vaduv.exe";
        // The program is a shell script under the expected name. The stream is a temporary, so the
        // file is closed at the end of this statement, before it is made executable.
        std::ofstream(program) << "#!/bin/sh\n" + KvShPrintsWholeTo("for w in \"$@\"; do echo \"$w\"; done", words);
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        // The folder goes in front of the old path, so this program is found ahead of another one
        // with the same name.
        setenv("PATH", (folder.string() + ":" + strOldPath).c_str(), 1);
    }
    ~InputProgramOnPath()
    {
        // The search path is put back first, so it does not name a folder that is being removed.
        setenv("PATH", strOldPath.c_str(), 1);
        std::error_code ec;
        // With an error code remove_all reports trouble without throwing, which a destructor must
        // not do.
        std::filesystem::remove_all(folder, ec);
    }
    // The started program runs on by itself, so its output is waited for: up to 200 times 25 ms,
    // five seconds in all, until the file exists, and a little longer before it is read. If it
    // does not appear, the stream cannot be opened and the result is empty.
    std::string strWords() const
    {
        for (int i = 0; i < 200 && !std::filesystem::exists(words); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream in(words);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};
} // namespace

TEST_F(MainFrameSheets, SimplifiedTrussInputStartsTheInputProgramOnTheDesignCodeOrSaysWhyItCannot)
{
    m_pDoc->eDesignCode = 3;
    {
        // Lives only in this block. Its destructor takes the program off the search path, which is
        // what makes the same command fail below.
        InputProgramOnPath program;
        m_pMain->SendMessage(WM_COMMAND, CMainFrame::ID_SIMPLIFIED_TRUSS_INPUT);
        // Two words on two lines: the switch and the name of design code 3.
        EXPECT_EQ(program.strWords(), "/c\n" + std::string((LPCTSTR)strGetCodeName(3)) + "\n");
        EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
    }
    CKvTestDriver::AnswerMessageBox("vaduv.exe /c ", IDOK);
    m_pMain->SendMessage(WM_COMMAND, CMainFrame::ID_SIMPLIFIED_TRUSS_INPUT);
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u) << "a program that is not there is reported";
    // Position 0 means the message begins with the command line that was tried, followed by a line
    // break.
    EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].strText.Find("vaduv.exe /c " + strGetCodeName(3) + " \n"), 0);

    // The input program draws roofs: a floor project does not offer it.
    for (const auto& [nMode, bEnabled] : {std::pair{0, true}, std::pair{1, false}})
    {
        m_pDoc->vSetCommonInt(245, nMode);
        CTestCmdUI ui;
        ui.m_nID = CMainFrame::ID_SIMPLIFIED_TRUSS_INPUT;
        ui.m_bEnabled = -1;
        ui.DoUpdate(m_pMain, TRUE);
        EXPECT_EQ(ui.m_bEnabled == TRUE, bEnabled) << nMode;
    }
}

TEST_F(MainFrameSheets, ClosingTheCachedSettingsFilesAsksInTheProgramsOwnLetters)
{
    // No leaves the files open, so the count read after the command is still the one the question
    // named.
    CKvTestDriver::AnswerMessageBox("Totalt", IDNO);
    m_pMain->SendMessage(WM_COMMAND, CMainFrame::ID_CLOSE_CACHED_PROFILES);
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    CString strExpected;
    // The escapes are single bytes of the Windows code page for Western Europe and not UTF-8. A
    // hex escape goes on as long as hex digits follow; it ends here because p and n are none.
    strExpected.Format("Totalt %d filer \xf6ppna, st\xe4ng alla?", iGetNoOpenProfilesInCache());
    EXPECT_STREQ(CKvTestDriver::MessageBoxes()[0].strText, strExpected);
}

TEST_F(MainFrameSheets, MarkingTrussesDesignedNeedsSignaturesAndMarkingThemSupervisedASupervisor)
{
    const struct
    {
        const char* pszName;
        int nSignatures;
        // 1 is a supervisor and 0 a designer. The first row has a supervisor with signatures off
        // and gets nothing, so the role counts only while signatures are on. Items 943 and 944
        // need both, 984 needs the signatures alone.
        int nRole;
        bool bSupervise;
        bool bDesign;
    } aCases[] = {
        {"signatures off", 0, 1, false, false},
        {"a supervisor signed in", 1, 1, true, true},
        {"a designer signed in", 1, 0, false, true},
    };
    // The settings and the user changed in the loop belong to these records, so they are created
    // first and destroyed after the last row.
    vCreateSignRecords();
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        pGetSignSettings()->m_nActive = c.nSignatures;
        pGetSignUser()->m_nStatus = c.nRole;
        for (const auto& [nItem, bEnabled] : {std::pair{943u, c.bSupervise}, std::pair{944u, c.bSupervise},
                                              std::pair{984u, c.bDesign}})
        {
            CTestCmdUI ui;
            ui.m_nID = nItem;
            ui.m_bEnabled = -1;
            ui.DoUpdate(m_pMain, TRUE);
            EXPECT_EQ(ui.m_bEnabled == TRUE, bEnabled) << nItem;
        }
    }
    vDestroySignRecords();
}

TEST_F(MainFrameSheets, ResettingTheToolbarsForgetsEveryStoredBarLayout)
{
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    // Two stored bar layouts and one section that has nothing to do with toolbars. The last one
    // shows that the reset does not clear the whole file.
    for (const char* pszSection : {"MainBarStatus-Bar0", "3DBarStatus-Bar1", "Directories"})
        WritePrivateProfileString(pszSection, "Probe", "1", strIni);
    m_pMain->SendMessage(WM_COMMAND, CMainFrame::ID_RESET_TOOLBARS);
    char szValue[8] = {};
    // The return value is the number of characters copied: 0 when the key is gone and the default
    // is empty, 1 for the probe that is still there.
    for (const char* pszSection : {"MainBarStatus-Bar0", "3DBarStatus-Bar1"})
        EXPECT_EQ(GetPrivateProfileString(pszSection, "Probe", "", szValue, sizeof szValue, strIni), 0u) << pszSection;
    EXPECT_EQ(GetPrivateProfileString("Directories", "Probe", "", szValue, sizeof szValue, strIni), 1u);
    // A null value deletes the key, so the probe does not stay behind in the settings.
    WritePrivateProfileString("Directories", "Probe", nullptr, strIni);
}

TEST_F(MainFrameSheets, TheWebSiteCommandsSayWhereTheAddressIsSetWhenNoneIs)
{
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    // A null value removes the key, so the commands find no address whatever the file held before.
    WritePrivateProfileString("Internet", "WebSite", nullptr, strIni);
    // The casts give the list a single element type, which the loop needs to work it out.
    for (UINT nCommand : {UINT(CMainFrame::ID_WEB_SITE), UINT(CMainFrame::ID_ONLINE_SUPPORT), UINT(CMainFrame::ID_ONLINE_FORUM)}) {
        CKvTestDriver::AnswerMessageBox("No web address is set", IDOK);
        m_pMain->SendMessage(WM_COMMAND, nCommand);
    }
    // Each command must give its own message. The assertion also guards the access to the first
    // entry below.
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 3u);
    // Find gives -1 when the text is missing, so the message has to name the section in which the
    // address is set.
    EXPECT_NE(CKvTestDriver::MessageBoxes()[0].strText.Find("[Internet]"), -1);
}

} // namespace kv_mainframesheetstest
