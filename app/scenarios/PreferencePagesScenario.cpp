// The project's drawing defaults and the plan's drawing aids set on their
// pages as a user sets them: typed, picked from lists and ticked, then
// confirmed or dropped.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "drawing/RPolygon.h"
#include "drawing/RUserLineType.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "project/RCommon.h"
#include "project/RLayoutGrid.h"
#include "views/KapView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace preferencepagesscenario
{
enum : int
{
    // The drawing-defaults sheet opens on its text page the first time.
    DLG_DRAWING_DEFAULTS = 922,
    TEXT_HEIGHT = 1187,
    LINE_THICKNESS = 1113,
    LINE_COLOUR = 1796,
    LINE_COLOUR_BUTTON = 1481,
    LINE_TYPE_EDITOR = 1579,
    DLG_LINE_TYPES = 543,
    LINE_TYPE_NEW = 1007,
    LINE_TYPE_FAMILY = 1111,
    LINE_TYPE_L1 = 1584,
    LINE_TYPE_L3 = 1586,
    POLYGON_FILL_TYPE = 2087,
    POLYGON_FILL_COLOUR = 1798,
    // The plan's drawing options open on their display page.
    DLG_DRAWING_OPTIONS = 241,
    GRID_ACTIVE = 1151,
    GRID_DISTANCE_X = 1639,
    GRID_DISTANCE_Y = 1640,
    GRID_Y_FOLLOWS_X = 1328,
    CASSETTE_SHOW_SYMBOL = 1877,
    CASSETTE_SYMBOL_SIZE = 2210,
    CASSETTE_AUTO_DIMENSIONS = 2175,
    CASSETTE_DIM_CENTRE_LINE = 2176,
    COLOUR_LIST = 1378,
    COLOUR_EDIT = 1379,
    COLOUR_RESET = 1365,
    COLOUR_RESET_ALL = 1377,
    COLOUR_NO_FILLING_ZOOMED_OUT = 1488,
    DLG_PROGRAMS = 611,
    PROGRAM_LIST = 1073,
    PROGRAM_LABEL = 1180,
    PROGRAM_COMMAND = 1238,
};
constexpr int nCommonTextHeight = 16;
constexpr int nCommonLineThickness = 22;
constexpr int nCommonLineColourFlag = 31;

const CRCommon* pCommon() { return pGetActiveDoc()->pGetCommon(); }

// Pages not on show keep their controls' own visibility: the window and
// every parent up to the sheet must be shown.
bool bShownUpTo(HWND h, HWND hSheet)
{
    for (; h != nullptr && h != hSheet; h = ::GetParent(h))
        if (!::IsWindowVisible(h))
            return false;
    return h == hSheet;
}
// A control of the sheet's shown page (asked on the program's thread).
HWND hShownControl(HWND hSheet, int nID)
{
    struct Search
    {
        int nID;
        HWND hSheet;
        HWND hFound;
    } search{nID, hSheet, nullptr};
    ::EnumChildWindows(
        hSheet,
        [](HWND h, LPARAM l) -> BOOL {
            auto* p = reinterpret_cast<Search*>(l);
            if (::GetDlgCtrlID(h) == p->nID && bShownUpTo(h, p->hSheet))
            {
                p->hFound = h;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}
bool bEnabled(HWND hSheet, int nID)
{
    HWND h = hShownControl(hSheet, nID);
    return h != nullptr && ::IsWindowEnabled(h);
}
bool bChecked(HWND hSheet, int nID)
{
    HWND h = hShownControl(hSheet, nID);
    return h != nullptr && ::IsDlgButtonChecked(::GetParent(h), nID) == BST_CHECKED;
}
CString strProgramIniValue(LPCTSTR lpszSection, LPCTSTR lpszKey)
{
    char sz[256] = {};
    GetPrivateProfileString(lpszSection, lpszKey, "", sz, sizeof(sz), CKapApp::strGetIniPath(TRUE));
    return sz;
}
CString strProgramsValue(LPCTSTR lpszKey) { return strProgramIniValue("ExtProgs", lpszKey); }
CString strText(HWND hSheet, int nID)
{
    char sz[64] = {};
    if (HWND h = hShownControl(hSheet, nID))
        ::GetWindowText(h, sz, int(sizeof(sz)));
    return sz;
}
} // namespace preferencepagesscenario

TEST(PreferencePages, TheDrawingDefaultsAndTheLayoutGridAreSetOnTheirPages)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("PreferencePages", {strProgramPath(sample)}, [](CKvScenario& s) {
        using namespace preferencepagesscenario;
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");

        s.Step("Settings > Settings drawing objects...: a text height of 2.5 typed, Cancel: nothing is kept");
        double dHeightBefore = 0.0;
        s.OnUi([&] {
            dHeightBefore = pCommon()->dGetReal(nCommonTextHeight);
            pGetActiveDoc()->SetModifiedFlag(FALSE);
        });
        ASSERT_NE(dHeightBefore, 2.5) << "the sample already uses the height typed below";
        s.ChooseMenu("Settings>Settings drawing objects...");
        HWND hSheet = s.WaitForDialog(DLG_DRAWING_DEFAULTS);
        s.TypeInto(hSheet, TEXT_HEIGHT, "2.5");
        s.ClickControl(hSheet, IDCANCEL);
        s.WaitForDialogGone(DLG_DRAWING_DEFAULTS);
        s.OnUi([&] {
            EXPECT_EQ(pCommon()->dGetReal(nCommonTextHeight), dHeightBefore);
            EXPECT_FALSE(pGetActiveDoc()->IsModified()) << "a cancelled sheet marks nothing changed";
        });

        s.Step("Again: the height 2.5, the Line page's thickness 4 and colour ticked, OK: the project keeps them");
        s.ChooseMenu("Settings>Settings drawing objects...");
        hSheet = s.WaitForDialog(DLG_DRAWING_DEFAULTS);
        s.TypeInto(hSheet, TEXT_HEIGHT, "2.5");
        s.ClickTab(hSheet, "Line");
        s.SelectComboItem(hSheet, LINE_THICKNESS, "4");
        bool bColourWas = false;
        s.OnUi([&] { bColourWas = bChecked(hSheet, LINE_COLOUR); });
        s.ClickControl(hSheet, LINE_COLOUR);
        s.Screenshot("line-page");
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(DLG_DRAWING_DEFAULTS);
        s.OnUi([&] {
            EXPECT_DOUBLE_EQ(pCommon()->dGetReal(nCommonTextHeight), 2.5);
            EXPECT_EQ(pCommon()->nGetInt(nCommonLineThickness), 2) << "the fourth thickness is stored as code 2";
            EXPECT_EQ(pCommon()->bGetFlag(nCommonLineColourFlag) != 0, !bColourWas);
            EXPECT_TRUE(pGetActiveDoc()->IsModified());
        });

        s.Step("The Line page's style button opens the line-type editor; Cancel brings the page back");
        s.ChooseMenu("Settings>Settings drawing objects...");
        hSheet = s.WaitForDialog(DLG_DRAWING_DEFAULTS);
        s.ClickTab(hSheet, "Line");
        s.ClickControl(hSheet, LINE_TYPE_EDITOR);
        HWND hEditor = s.WaitForDialog(DLG_LINE_TYPES);
        s.ClickControl(hEditor, IDCANCEL);
        s.WaitForDialogGone(DLG_LINE_TYPES);

        s.Step("Again the editor: New, family Dash Dot offers L3, L1 of 150; OK: the project has the style");
        INT_PTR nStylesBefore = 0;
        s.OnUi([&] { nStylesBefore = pGetActiveDoc()->pGetLineTypeAr()->GetSize(); });
        s.ClickControl(hSheet, LINE_TYPE_EDITOR);
        hEditor = s.WaitForDialog(DLG_LINE_TYPES);
        s.ClickControl(hEditor, LINE_TYPE_NEW);
        s.WaitUntil([&] { return pGetActiveDoc()->pGetLineTypeAr()->GetSize() == nStylesBefore + 1; },
                    "a new style in the list");
        s.SelectComboItem(hEditor, LINE_TYPE_FAMILY, "Dash Dot");
        s.WaitUntil([&] { return ::IsWindowEnabled(::GetDlgItem(hEditor, LINE_TYPE_L3)) != FALSE; },
                    "L3 offered for dash dot");
        s.TypeInto(hEditor, LINE_TYPE_L1, "150");
        s.Screenshot("line-styles");
        s.ClickControl(hEditor, IDOK);
        s.WaitForDialogGone(DLG_LINE_TYPES);
        s.OnUi([&] {
            CRLineTypeAr* pStyles = pGetActiveDoc()->pGetLineTypeAr();
            ASSERT_EQ(pStyles->GetSize(), nStylesBefore + 1);
            const auto* pNew = static_cast<const CRUserLineType*>(pStyles->GetAt(pStyles->GetSize() - 1));
            EXPECT_EQ(pNew->m_nKind, 2) << "Dash Dot is family 2";
            EXPECT_EQ(pNew->m_nL1, 150);
        });

        s.Step("The Polygon page: the next filling type picked with the keyboard enables the filling colour; OK");
        s.ClickTab(hSheet, "Polygon");
        int nFillBefore = 0;
        s.OnUi([&] { nFillBefore = pGetActiveDoc()->pGetPolygonTemplate()->m_nFillType; });
        ASSERT_EQ(nFillBefore, 0) << "the sample's polygons are not filled";
        s.OnUi([&] { EXPECT_FALSE(bEnabled(hSheet, POLYGON_FILL_COLOUR)); });
        s.ClickControl(hSheet, POLYGON_FILL_TYPE);
        s.PressKey(VK_DOWN);
        s.PressKey(VK_RETURN);
        s.WaitUntil([&] { return bEnabled(hSheet, POLYGON_FILL_COLOUR); },
                    "the filling colour offered for a filled polygon");
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(DLG_DRAWING_DEFAULTS);
        s.OnUi([] { EXPECT_EQ(pGetActiveDoc()->pGetPolygonTemplate()->m_nFillType, 1); });

        s.Step("View > Drawing preferences..., Drawing support: grid active, distance X 1200 with Y following");
        s.ChooseMenu("View>Drawing preferences...");
        HWND hOptions = s.WaitForDialog(DLG_DRAWING_OPTIONS);
        s.ClickTab(hOptions, "Drawing support");
        bool bActiveWas = true;
        s.OnUi([&] { bActiveWas = pGetActiveDoc()->pGetLayoutGrid()->bIsActive(); });
        ASSERT_FALSE(bActiveWas) << "the sample's grid is off";
        s.ClickControl(hOptions, GRID_ACTIVE);
        bool bFollowing = false;
        s.OnUi([&] { bFollowing = bChecked(hOptions, GRID_Y_FOLLOWS_X); });
        if (!bFollowing)
            s.ClickControl(hOptions, GRID_Y_FOLLOWS_X);
        s.TypeInto(hOptions, GRID_DISTANCE_X, "1200");
        s.PressKey(VK_TAB);
        s.WaitUntil([&] { return strText(hOptions, GRID_DISTANCE_Y) == "1200"; },
                    "distance Y follows X as the field is left");
        s.Screenshot("drawing-support");

        s.Step("Its Cassette page: the symbol shown at 350, the automatic dimensions offering their kinds; OK");
        s.ClickTab(hOptions, "Cassette");
        bool bSymbolWas = false;
        s.OnUi([&] {
            bSymbolWas = bChecked(hOptions, CASSETTE_SHOW_SYMBOL);
            EXPECT_EQ(bEnabled(hOptions, CASSETTE_SYMBOL_SIZE), bSymbolWas) << "a size only with the symbol";
        });
        s.ClickControl(hOptions, CASSETTE_SHOW_SYMBOL);
        s.WaitUntil([&] { return bEnabled(hOptions, CASSETTE_SYMBOL_SIZE) == !bSymbolWas; },
                    "the size follows the symbol switch");
        if (bSymbolWas)
        {
            s.ClickControl(hOptions, CASSETTE_SHOW_SYMBOL);
            s.WaitUntil([&] { return bEnabled(hOptions, CASSETTE_SYMBOL_SIZE); }, "the size offered with the symbol");
        }
        s.TypeInto(hOptions, CASSETTE_SYMBOL_SIZE, "350");
        bool bAutoWas = true;
        s.OnUi([&] { bAutoWas = bChecked(hOptions, CASSETTE_AUTO_DIMENSIONS); });
        s.ClickControl(hOptions, CASSETTE_AUTO_DIMENSIONS);
        s.WaitUntil([&] { return bEnabled(hOptions, CASSETTE_DIM_CENTRE_LINE) == !bAutoWas; },
                    "the dimension kinds follow the automatic dimensions");
        s.Screenshot("cassette-page");
        s.ClickControl(hOptions, IDOK);
        s.WaitForDialogGone(DLG_DRAWING_OPTIONS);
        s.OnUi([] {
            const CRLayoutGrid* pGrid = pGetActiveDoc()->pGetLayoutGrid();
            EXPECT_TRUE(pGrid->bIsActive());
            EXPECT_DOUBLE_EQ(pGrid->m_dDistanceX, 1200.0);
            EXPECT_DOUBLE_EQ(pGrid->m_dDistanceY, 1200.0);
            EXPECT_EQ(pGetActiveDoc()->m_nCassetteSymbolSize, 350);
        });
        s.Screenshot("grid-on-plan");

        s.Step("View > Drawing preferences..., Colours: a row picked offers Edit, its default colour no Reset");
        s.ChooseMenu("View>Drawing preferences...");
        hOptions = s.WaitForDialog(DLG_DRAWING_OPTIONS);
        s.ClickTab(hOptions, "Colours");
        s.OnUi([&] {
            EXPECT_FALSE(bEnabled(hOptions, COLOUR_RESET_ALL)) << "every colour at its default";
            EXPECT_FALSE(bEnabled(hOptions, COLOUR_EDIT)) << "no row picked yet";
        });
        s.ClickControl(hOptions, COLOUR_LIST);
        s.PressKey(VK_HOME);
        s.WaitUntil([&] { return bEnabled(hOptions, COLOUR_EDIT); }, "Edit offered for the picked row");
        s.OnUi([&] { EXPECT_FALSE(bEnabled(hOptions, COLOUR_RESET)); });

        s.Step("Disable filling when zoomed out ticked; OK: the program keeps it");
        bool bNoFillingWas = false;
        s.OnUi([&] { bNoFillingWas = bChecked(hOptions, COLOUR_NO_FILLING_ZOOMED_OUT); });
        s.ClickControl(hOptions, COLOUR_NO_FILLING_ZOOMED_OUT);
        s.Screenshot("colours-page");
        s.ClickControl(hOptions, IDOK);
        s.WaitForDialogGone(DLG_DRAWING_OPTIONS);
        s.WaitUntil([&] { return strProgramIniValue("Status", "DisableFilling") == (bNoFillingWas ? "0" : "1"); },
                    "the filling switch kept in the program's settings");

        s.Step("File > External program > Settings program...: five slots; the first given a label and a command");
        s.ChooseMenu("File>External program>Settings program...");
        HWND hPrograms = s.WaitForDialog(DLG_PROGRAMS);
        s.OnUi([&] { EXPECT_EQ(::SendMessage(::GetDlgItem(hPrograms, PROGRAM_LIST), LB_GETCOUNT, 0, 0), 5); });
        s.TypeInto(hPrograms, PROGRAM_LABEL, "Notes");
        s.TypeInto(hPrograms, PROGRAM_COMMAND, "xdg-open %p");

        s.Step("Another slot picked in the list and the first again: it still holds what was typed; OK");
        s.ClickControl(hPrograms, PROGRAM_LIST);
        s.PressKey(VK_DOWN);
        s.WaitUntil([&] { return strText(hPrograms, PROGRAM_LABEL).IsEmpty(); }, "an empty slot shown");
        s.PressKey(VK_HOME);
        s.WaitUntil([&] { return strText(hPrograms, PROGRAM_LABEL) == "Notes"; }, "the first slot's label again");
        s.ClickControl(hPrograms, IDOK);
        s.WaitForDialogGone(DLG_PROGRAMS);
        s.WaitUntil([] { return strProgramsValue("Prog_1") == "Notes|xdg-open %p"; }, "the program kept in the settings");
        s.OnUi([] { EXPECT_EQ(strProgramsValue("Prog_No"), "5"); });
        EXPECT_TRUE(s.MenuItemEnabled("File>External program>Notes"));
        EXPECT_EQ(s.MenuItemState("File>External program>Program 2"), CKvScenario::ITEM_GREYED);
        vExitDiscardingChanges(s);
    });
}
