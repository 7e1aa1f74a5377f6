// The project's drawing defaults and the plan's drawing aids set on their
// pages as a user sets them: typed, picked from lists and ticked, then
// confirmed or dropped.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "core/RCircle.h"
#include "drawing/RImageRect.h"
#include "drawing/RPolygon.h"
#include "drawing/RUserLineType.h"
#include "loads/RUnit.h"
#include "platform/afx/ui/AfxClipboard.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "project/RCommon.h"
#include "project/RLayoutGrid.h"
#include "views/KapView.h"
#include "truss/TrussAr.h"
#include "truss/Truss.h"
#include "platform/win32/WinPath.h"
#include "core/RSelAr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>
#include <filesystem>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

namespace preferencepagesscenario
{
// Two kinds of number stand side by side here: DLG_ values are waited for as dialogs, the rest
// name controls inside one. The same value can therefore serve twice, as 3156 does for the PDF
// preview and for its page field.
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
    // The roof settings open on their print page.
    DLG_ROOF_SETTINGS = 264,
    UNIFORM_LOAD = 1316,
    // The project's messages a user can silence, on the same page.
    MESSAGE_IMPORT_SETTINGS = 1317,
    MESSAGE_UNSUPPORTED_SUPPORTS = 1319,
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
    DLG_CIRCLE = 540,
    DLG_YES_NO_AGAIN = 2498,
    DONT_SHOW_AGAIN = 1036,
    DLG_PDF_PREVIEW = 3156,
    PDF_PAGE = 3156,
    PDF_PAGE_COUNT = 3157,
    OPEN_PREVIEW = 1522,
    // hShownControl compares this with GetDlgCtrlID as an int, so the control has to report 65535
    // and not -1 to be found.
    OPEN_PREVIEW_INFO = 0xFFFF,
    OPEN_FILE_LIST = 1121,
};
// Positions in the project's common values. Each goes with its own getter: 16 is read as a real,
// 22 as an integer and 31 as a flag, so a position means nothing without its type.
constexpr int nCommonTextHeight = 16;
constexpr int nCommonLineThickness = 22;
constexpr int nCommonLineColourFlag = 31;

// Asks for the active document on each call instead of keeping a pointer, and does not test it for
// null. A project must be open, which the scenario waits for before its first use.
const CRCommon* pCommon() { return pGetActiveDoc()->pGetCommon(); }

// Pages not on show keep their controls' own visibility: the window and
// every parent up to the sheet must be shown.
bool bShownUpTo(HWND h, HWND hSheet)
{
    // The test covers the control and its parents below the sheet; the sheet's own visibility is
    // not asked.
    for (; h != nullptr && h != hSheet; h = ::GetParent(h))
        if (!::IsWindowVisible(h))
            return false;
    // A window that is not inside the sheet runs out of parents, leaves the loop as null and so
    // counts as not shown.
    return h == hSheet;
}
// A control of the sheet's shown page (asked on the program's thread).
HWND hShownControl(HWND hSheet, int nID)
{
    // The enumeration callback is a plain function pointer and cannot capture, so the wanted id,
    // the sheet and the result travel through the LPARAM. The struct may live on the stack because
    // EnumChildWindows returns before it goes.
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
            // EnumChildWindows visits descendants at every depth, which reaches the controls on
            // the sheet's pages. A control with the right id on a hidden page is passed over and
            // the search goes on.
            if (::GetDlgCtrlID(h) == p->nID && bShownUpTo(h, p->hSheet))
            {
                p->hFound = h;
                // FALSE ends the enumeration, so the first shown match wins.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}
// False means disabled or not on show. A check for false therefore needs the right page in front
// to say something about the control itself.
bool bEnabled(HWND hSheet, int nID)
{
    HWND h = hShownControl(hSheet, nID);
    return h != nullptr && ::IsWindowEnabled(h);
}
bool bChecked(HWND hSheet, int nID)
{
    HWND h = hShownControl(hSheet, nID);
    // IsDlgButtonChecked looks among the direct children of the window it is given, so the
    // button's own parent is passed and not the sheet. A third, undetermined state counts as not
    // ticked.
    return h != nullptr && ::IsDlgButtonChecked(::GetParent(h), nID) == BST_CHECKED;
}
// Reads the settings file itself, so a caller sees a value once the program has written it; that
// is why the steps wait on it. A missing key gives an empty string, and a value is cut at 255
// characters.
CString strProgramIniValue(LPCTSTR lpszSection, LPCTSTR lpszKey)
{
    char sz[256] = {};
    GetPrivateProfileString(lpszSection, lpszKey, "", sz, sizeof(sz), CKapApp::strGetIniPath(TRUE));
    return sz;
}
CString strProgramsValue(LPCTSTR lpszKey) { return strProgramIniValue("ExtProgs", lpszKey); }
// What another program copied.
void vPutTextOnClipboard(const char* pszText)
{
    // When the clipboard cannot be opened the old content stays, and the caller's wait for the
    // pasted text is what notices.
    if (!OpenClipboard(nullptr))
        return;
    // The old content has to go first, so that no other format of it remains beside the new text.
    EmptyClipboard();
    // CF_TEXT ends at a null character, which is copied too: "2,5" takes 4 bytes.
    const size_t nSize = std::strlen(pszText) + 1;
    // The clipboard takes movable memory, which has to be locked to be written and unlocked before
    // it is handed over.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, nSize);
    std::memcpy(GlobalLock(h), pszText, nSize);
    GlobalUnlock(h);
    // Once this succeeds the system owns the memory, so it is not freed here.
    SetClipboardData(CF_TEXT, h);
    CloseClipboard();
}
// Counts over both drawing lists, 0 and 1, so a circle is found whichever of them holds it. The
// scenario compares the result with the count taken before it drew anything.
int nCircles()
{
    int n = 0;
    for (int nList = 0; nList < 2; ++nList)
    {
        CRDrawingObList* pList = pGetActiveDoc()->pGetDrawingList(nList);
        // GetNext hands out the element and moves the position on, which is why the loop has no
        // step of its own. The cast gives null for other kinds of drawing object, and these add 0.
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
            n += dynamic_cast<CRCircle*>(pList->GetNext(pos)) != nullptr ? 1 : 0;
    }
    return n;
}
// Draw > Draw circle at a centre with a radius, OK in its dialog.
void vDrawCircle(CKvScenario& s, LPCTSTR lpszRadius)
{
    s.ChooseMenu("Draw>Draw circle");
    // The centre is typed only after 32991 has become the active command, because the toolbar's
    // input goes to whatever command is running. Centre first, then radius, is the order the
    // command takes them in.
    s.WaitUntil([] { return nActiveCommand() == 32991; }, "the circle command runs");
    vTypeIntoCommandToolbar(s, "2000,8000");
    vTypeIntoCommandToolbar(s, lpszRadius);
    // Returns without waiting for the dialog to close. The callers wait for what follows: the
    // question after the first circle, the unchanged count after the second.
    s.ClickControl(s.WaitForDialog(DLG_CIRCLE), IDOK);
}
// A PDF file of two pages, the first landscape, the second portrait.
std::filesystem::path pathTwoPagePdf(const std::filesystem::path& folder)
{
    // An object's number is its place in this array plus one, and the references rely on it: the
    // catalog is 1, the page tree 2, the pages 3 and 4. Reordering the entries means renumbering
    // the "n 0 R" references. The page boxes have width to height ratios of 2 and 0.5, which lets
    // the scenario tell which page was placed.
    const char* const apszObjects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 200] >>",
    };
    std::string str = "%PDF-1.4\n";
    std::vector<size_t> aOffsets;
    for (size_t i = 0; i < std::size(apszObjects); ++i)
    {
        // The offset is taken before the object is appended, so it points at the object's first
        // byte. The first one is 9, the length of the header line with its newline.
        aOffsets.push_back(str.size());
        str += std::to_string(i + 1) + " 0 obj " + apszObjects[i] + " endobj\n";
    }
    const size_t nXref = str.size();
    // The table has five entries: the free entry 0 written here and the four objects that follow.
    str += "xref\n0 5\n0000000000 65535 f \n";
    for (size_t nOffset : aOffsets)
    {
        char sz[32];
        // A cross-reference entry is exactly 20 bytes long, so the zero padding and the blank
        // before the newline both count. Offset 9 becomes "0000000009 00000 n " and a newline.
        std::snprintf(sz, sizeof sz, "%010zu 00000 n \n", nOffset);
        str += sz;
    }
    // /Size is the highest object number plus one, and startxref gives the byte position of the
    // word xref, noted before the table was appended.
    str += "trailer << /Size 5 /Root 1 0 R >>\nstartxref\n" + std::to_string(nXref) + "\n%%EOF\n";
    const std::filesystem::path path = folder / "two pages.pdf";
    // Binary mode keeps newlines as single bytes, without which the offsets could be wrong. The
    // temporary stream closes at the end of the statement, so the file is complete when the path
    // is returned.
    std::ofstream(path, std::ios::binary) << str;
    return path;
}
// Gives an empty string both for an empty field and for a control that is not on show. Text beyond
// 63 characters is cut off.
CString strText(HWND hSheet, int nID)
{
    char sz[64] = {};
    if (HWND h = hShownControl(hSheet, nID))
        ::GetWindowText(h, sz, int(sizeof(sz)));
    return sz;
}
} // namespace preferencepagesscenario

// One run of the program carries all the steps, and later ones start from what earlier ones left:
// the page last shown, the stored height, the modified mark. Moving a step can upset the starting
// values that the ones after it count on.
TEST(PreferencePages, TheDrawingDefaultsAndTheLayoutGridAreSetOnTheirPages)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("PreferencePages", {strProgramPath(sample)}, [](CKvScenario& s) {
        using namespace preferencepagesscenario;
        vPassStartDialogs(s);
        // Both are needed before going on, since the checks below use the active document without
        // testing it for null.
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");

        s.Step("Settings > Settings drawing objects...: a text height of 2.5 typed, Cancel: nothing is kept");
        double dHeightBefore = 0.0;
        s.OnUi([&] {
            dHeightBefore = pCommon()->dGetReal(nCommonTextHeight);
            // Cleared so that a modified mark found after Cancel can come only from what happened
            // in between.
            pGetActiveDoc()->SetModifiedFlag(FALSE);
        });
        // With 2.5 already stored, neither the dropped edit here nor the confirmed one in the next
        // step would prove anything.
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
        // The handle is fetched again after each opening, because the earlier one belonged to a
        // window that has closed.
        hSheet = s.WaitForDialog(DLG_DRAWING_DEFAULTS);
        s.TypeInto(hSheet, TEXT_HEIGHT, "2.5");
        s.ClickTab(hSheet, "Line");
        s.SelectComboItem(hSheet, LINE_THICKNESS, "4");
        bool bColourWas = false;
        // A click turns the box over, whichever way it stood, so its state is noted first and the
        // project is expected to hold the opposite.
        s.OnUi([&] { bColourWas = bChecked(hSheet, LINE_COLOUR); });
        s.ClickControl(hSheet, LINE_COLOUR);
        s.Screenshot("line-page");
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(DLG_DRAWING_DEFAULTS);
        s.OnUi([&] {
            EXPECT_DOUBLE_EQ(pCommon()->dGetReal(nCommonTextHeight), 2.5);
            EXPECT_EQ(pCommon()->nGetInt(nCommonLineThickness), 2) << "the fourth thickness is stored as code 2";
            // The comparison with 0 turns the flag into a plain bool, so that a stored value other
            // than 1 would still match a ticked box.
            EXPECT_EQ(pCommon()->bGetFlag(nCommonLineColourFlag) != 0, !bColourWas);
            EXPECT_TRUE(pGetActiveDoc()->IsModified());
        });

        s.Step("The text height typed as 2,5 shows 25, its comma refused; 2,5 pasted, OK: the height is 2.5");
        s.ChooseMenu("Settings>Settings drawing objects...");
        hSheet = s.WaitForDialog(DLG_DRAWING_DEFAULTS);
        // The sheet was confirmed on its Line page the last time, so the Text page is brought
        // forward before its field is used.
        s.ClickTab(hSheet, "Text");
        // The click puts the caret in the field. The key presses and the typed text that follow
        // name no control and go wherever the keyboard is.
        s.ClickControl(hSheet, TEXT_HEIGHT);
        s.PressKey('A', KV_MOD_CTRL);
        s.TypeText("2,5");
        EXPECT_EQ(s.GetControlText(hSheet, TEXT_HEIGHT), "25") << "the field shows what it will keep";
        s.OnUi([] { vPutTextOnClipboard("2,5"); });
        // Selects the "25" left by the typing, so that the paste replaces it instead of adding to
        // it.
        s.PressKey('A', KV_MOD_CTRL);
        s.PressKey('V', KV_MOD_CTRL);
        // Pasted text keeps the comma that typing refuses, so it is the reading of the field on OK
        // that has to cope with it.
        s.WaitUntil([&] { return strText(hSheet, TEXT_HEIGHT) == "2,5"; }, "the pasted height shown as it came");
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(DLG_DRAWING_DEFAULTS);
        // Each way of getting the comma wrong gives another number: 25 if it were dropped, 2 if
        // the reading stopped at it.
        s.OnUi([&] { EXPECT_DOUBLE_EQ(pCommon()->dGetReal(nCommonTextHeight), 2.5); });

        s.Step("The Line page's style button opens the line-type editor; Cancel brings the page back");
        s.ChooseMenu("Settings>Settings drawing objects...");
        hSheet = s.WaitForDialog(DLG_DRAWING_DEFAULTS);
        s.ClickTab(hSheet, "Line");
        s.ClickControl(hSheet, LINE_TYPE_EDITOR);
        HWND hEditor = s.WaitForDialog(DLG_LINE_TYPES);
        s.ClickControl(hEditor, IDCANCEL);
        // The sheet stayed open beneath the editor, so hSheet is still good and the next step uses
        // it without opening the sheet again.
        s.WaitForDialogGone(DLG_LINE_TYPES);

        s.Step("Again the editor: New, family Dash Dot offers L3, L1 of 150; OK: the project has the style");
        INT_PTR nStylesBefore = 0;
        s.OnUi([&] { nStylesBefore = pGetActiveDoc()->pGetLineTypeAr()->GetSize(); });
        s.ClickControl(hSheet, LINE_TYPE_EDITOR);
        hEditor = s.WaitForDialog(DLG_LINE_TYPES);
        s.ClickControl(hEditor, LINE_TYPE_NEW);
        // New adds the style to the project's own list while the editor is still open, so the
        // document can be asked before OK is pressed.
        s.WaitUntil([&] { return pGetActiveDoc()->pGetLineTypeAr()->GetSize() == nStylesBefore + 1; },
                    "a new style in the list");
        s.SelectComboItem(hEditor, LINE_TYPE_FAMILY, "Dash Dot");
        // L3 is waited for because it becomes available only as the family changes; the enabled
        // state shows that the editor has taken in the choice.
        s.WaitUntil([&] { return ::IsWindowEnabled(::GetDlgItem(hEditor, LINE_TYPE_L3)) != FALSE; },
                    "L3 offered for dash dot");
        s.TypeInto(hEditor, LINE_TYPE_L1, "150");
        s.Screenshot("line-styles");
        s.ClickControl(hEditor, IDOK);
        s.WaitForDialogGone(DLG_LINE_TYPES);
        s.OnUi([&] {
            CRLineTypeAr* pStyles = pGetActiveDoc()->pGetLineTypeAr();
            // A failed ASSERT leaves just this lambda. It stands before the last element is
            // fetched, so that a list of the wrong length is not read as if it ended in the new
            // style.
            ASSERT_EQ(pStyles->GetSize(), nStylesBefore + 1);
            // New styles are added at the end, which makes the last one the new one. The
            // static_cast checks nothing and relies on the list holding CRUserLineType objects.
            const auto* pNew = static_cast<const CRUserLineType*>(pStyles->GetAt(pStyles->GetSize() - 1));
            EXPECT_EQ(pNew->m_nKind, 2) << "Dash Dot is family 2";
            EXPECT_EQ(pNew->m_nL1, 150);
        });

        s.Step("The Polygon page: the next filling type picked with the keyboard enables the filling colour; OK");
        s.ClickTab(hSheet, "Polygon");
        int nFillBefore = 0;
        s.OnUi([&] { nFillBefore = pGetActiveDoc()->pGetPolygonTemplate()->m_nFillType; });
        // The keyboard step below moves one entry down, so the start has to be 0 for the stored
        // type to come out as 1.
        ASSERT_EQ(nFillBefore, 0) << "the sample's polygons are not filled";
        s.OnUi([&] { EXPECT_FALSE(bEnabled(hSheet, POLYGON_FILL_COLOUR)); });
        // The click gives the list the keyboard; Down moves from type 0 to type 1 and Return takes
        // it.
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
        // The single click below turns the grid on only if it was off before.
        ASSERT_FALSE(bActiveWas) << "the sample's grid is off";
        s.ClickControl(hOptions, GRID_ACTIVE);
        bool bFollowing = false;
        s.OnUi([&] { bFollowing = bChecked(hOptions, GRID_Y_FOLLOWS_X); });
        // Clicked only when unticked, since a click on a ticked box would switch the following
        // off.
        if (!bFollowing)
            s.ClickControl(hOptions, GRID_Y_FOLLOWS_X);
        s.TypeInto(hOptions, GRID_DISTANCE_X, "1200");
        // Distance Y is filled in when the X field loses the keyboard, not while typing, so the
        // field has to be left before Y is read.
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
        // The first click only shows that the size follows the box. From unticked it ends ticked
        // and the size is offered; from ticked it ends unticked, and the second click below ticks
        // it again. Both ways the symbol is on when 350 is typed.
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
        // The centre line's box stands for the dimension kinds here. The automatic dimensions are
        // turned over once, so it must end up the opposite of how they stood.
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
        // The click gives the list the keyboard, and Home then picks the first row wherever the
        // click landed.
        s.ClickControl(hOptions, COLOUR_LIST);
        s.PressKey(VK_HOME);
        s.WaitUntil([&] { return bEnabled(hOptions, COLOUR_EDIT); }, "Edit offered for the picked row");
        // Edit being enabled has already shown that the page is up and a row picked, so a disabled
        // Reset speaks for the colour being at its default.
        s.OnUi([&] { EXPECT_FALSE(bEnabled(hOptions, COLOUR_RESET)); });

        s.Step("Disable filling when zoomed out ticked; OK: the program keeps it");
        bool bNoFillingWas = false;
        s.OnUi([&] { bNoFillingWas = bChecked(hOptions, COLOUR_NO_FILLING_ZOOMED_OUT); });
        s.ClickControl(hOptions, COLOUR_NO_FILLING_ZOOMED_OUT);
        s.Screenshot("colours-page");
        s.ClickControl(hOptions, IDOK);
        s.WaitForDialogGone(DLG_DRAWING_OPTIONS);
        // This switch belongs to the program and not to the project, so it is looked for in the
        // settings file: "1" if the box was unticked before the click, "0" if it was ticked.
        s.WaitUntil([&] { return strProgramIniValue("Status", "DisableFilling") == (bNoFillingWas ? "0" : "1"); },
                    "the filling switch kept in the program's settings");

        s.Step("File > External program > Settings program...: five slots; the first given a label and a command");
        s.ChooseMenu("File>External program>Settings program...");
        HWND hPrograms = s.WaitForDialog(DLG_PROGRAMS);
        s.OnUi([&] { EXPECT_EQ(::SendMessage(::GetDlgItem(hPrograms, PROGRAM_LIST), LB_GETCOUNT, 0, 0), 5); });
        // No slot is picked first: the dialog opens on the first one, and what is typed here ends
        // up as Prog_1.
        s.TypeInto(hPrograms, PROGRAM_LABEL, "Notes");
        s.TypeInto(hPrograms, PROGRAM_COMMAND, "xdg-open %p");

        s.Step("Another slot picked in the list and the first again: it still holds what was typed; OK");
        s.ClickControl(hPrograms, PROGRAM_LIST);
        s.PressKey(VK_DOWN);
        // The emptied label shows that the dialog has changed slots. Without this wait, the check
        // for "Notes" after Home could pass on the text still standing from before.
        s.WaitUntil([&] { return strText(hPrograms, PROGRAM_LABEL).IsEmpty(); }, "an empty slot shown");
        s.PressKey(VK_HOME);
        s.WaitUntil([&] { return strText(hPrograms, PROGRAM_LABEL) == "Notes"; }, "the first slot's label again");
        s.ClickControl(hPrograms, IDOK);
        s.WaitForDialogGone(DLG_PROGRAMS);
        // Label and command are kept as one value with a bar between them, under a key that ends
        // in the slot's number.
        s.WaitUntil([] { return strProgramsValue("Prog_1") == "Notes|xdg-open %p"; }, "the program kept in the settings");
        s.OnUi([] { EXPECT_EQ(strProgramsValue("Prog_No"), "5"); });
        // A filled slot appears in the menu under its label, while the second one, left empty,
        // keeps its stock name and cannot be chosen.
        EXPECT_TRUE(s.MenuItemEnabled("File>External program>Notes"));
        EXPECT_EQ(s.MenuItemState("File>External program>Program 2"), CKvScenario::ITEM_GREYED);

        // \xB2 is the superscript two in single-byte text. A hex escape runs on for as long as hex
        // digits follow, so the character after it must not be one; here it is a comma.
        s.Step("Settings > Settings roof..., its Miscellaneous page: uniform loads in N/m\xB2, OK: the project keeps it");
        s.OnUi([] { EXPECT_EQ(pGetActiveDoc()->pGetUnit()->nGetUnit(0), 0) << "the sample shows kilonewtons"; });
        s.ChooseMenu("Settings>Settings roof...");
        HWND hRoof = s.WaitForDialog(DLG_ROOF_SETTINGS);
        s.ClickTab(hRoof, "Miscellaneous");
        // The combo box can be found only while its page is on show, so the page is waited for
        // before messages are sent to it.
        s.WaitUntil([&] { return hShownControl(hRoof, UNIFORM_LOAD) != nullptr; }, "the Miscellaneous page shown");
        s.OnUi([&] {
            const HWND hList = hShownControl(hRoof, UNIFORM_LOAD);
            EXPECT_EQ(::SendMessage(hList, CB_GETCOUNT, 0, 0), 2);
            EXPECT_EQ(::SendMessage(hList, CB_GETCURSEL, 0, 0), 0) << "kN/m\xB2 first and chosen";
        });
        s.SelectComboItem(hRoof, UNIFORM_LOAD, "N/m\xB2");
        s.Screenshot("misc-page");
        s.ClickControl(hRoof, IDOK);
        s.WaitForDialogGone(DLG_ROOF_SETTINGS);
        s.OnUi([] {
            CRUnit* pUnit = pGetActiveDoc()->pGetUnit();
            EXPECT_EQ(pUnit->nGetUnit(0), 1);
            EXPECT_EQ(pUnit->dConvert(0, 1500.0, true), 1500.0) << "a stored 1500 N/m\xB2 shows as it is";
            EXPECT_TRUE(pGetActiveDoc()->IsModified());
        });

        s.Step("The unsupported-supports warning silenced for the project; Settings roof..., Miscellaneous: "
               "its box ticked and the import settings' unticked, OK: the one comes again, the other stays away");
        // The stored number and the box run opposite ways: 1 means silenced and shows as unticked,
        // 0 means the message comes and shows as ticked. Value 148 belongs to the unsupported
        // supports and 275 to the import settings.
        s.OnUi([] { pGetActiveDoc()->vSetCommonInt(148, 1); });
        s.ChooseMenu("Settings>Settings roof...");
        hRoof = s.WaitForDialog(DLG_ROOF_SETTINGS);
        s.ClickTab(hRoof, "Miscellaneous");
        s.WaitUntil([&] { return hShownControl(hRoof, MESSAGE_UNSUPPORTED_SUPPORTS) != nullptr; },
                    "the message boxes shown");
        s.OnUi([&] {
            char sz[128] = {};
            ::GetWindowText(hShownControl(hRoof, MESSAGE_UNSUPPORTED_SUPPORTS), sz, sizeof sz);
            EXPECT_STREQ(sz, "Supports that are unsupported on layout warning");
            EXPECT_FALSE(bChecked(hRoof, MESSAGE_UNSUPPORTED_SUPPORTS)) << "silenced";
            EXPECT_TRUE(bChecked(hRoof, MESSAGE_IMPORT_SETTINGS)) << "a new project asks on import";
        });
        s.ClickControl(hRoof, MESSAGE_UNSUPPORTED_SUPPORTS);
        s.ClickControl(hRoof, MESSAGE_IMPORT_SETTINGS);
        // Both boxes are waited for together before OK, so the sheet is not confirmed with one of
        // the clicks still to take effect.
        s.WaitUntil([&] { return bChecked(hRoof, MESSAGE_UNSUPPORTED_SUPPORTS) && !bChecked(hRoof, MESSAGE_IMPORT_SETTINGS); },
                    "the two boxes turned");
        s.Screenshot("misc-page-messages");
        s.ClickControl(hRoof, IDOK);
        s.WaitForDialogGone(DLG_ROOF_SETTINGS);
        s.OnUi([] {
            EXPECT_EQ(pGetActiveDoc()->nGetCommonInt(148), 0) << "the warning is on again";
            EXPECT_EQ(pGetActiveDoc()->nGetCommonInt(275), 1) << "the import settings are not asked any more";
        });
        // The project is still marked modified by the steps above, and leaving this way drops
        // those changes.
        vExitDiscardingChanges(s);
    });
}

TEST(PreferencePages, AQuestionSilencedForTheProjectThePdfPreviewAndTheOpenPreviewDoWhatTheUserAnswered)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    const std::filesystem::path folder = pathScenarioOutputFolder("pdf-preview");
    const std::filesystem::path pdf = preferencepagesscenario::pathTwoPagePdf(folder);
    // The preview hands the file to the desktop's opener; this one notes it.
    const std::filesystem::path opened = folder / "opened.txt";
    std::filesystem::create_directories(folder / "bin");
    std::ofstream(folder / "bin" / "xdg-open") << "#!/bin/sh\nprintf '%s' \"$1\" > '" << opened.string() << "'\n";
    // The script needs its execute permission, or the search along PATH would not run it.
    std::filesystem::permissions(folder / "bin" / "xdg-open", std::filesystem::perms::owner_all);
    // A project's own folder, as the program keeps projects.
    const std::filesystem::path jobs = folder / "jobs";
    std::filesystem::create_directories(jobs / "gable");
    int nStatus = 0;
    // The sample package is a zip archive. Its project file is unpacked into jobs/gable, the
    // folder the File > Open step enters later, and the command's output is kept for the failure
    // message.
    const std::string strOut = strRunCommand("/usr/bin/python3 -c \"import sys, zipfile; "
                                             "zipfile.ZipFile(sys.argv[1]).extract('gable.kqp', sys.argv[2])\" '" +
                                                 sample.string() + "' '" + (jobs / "gable").string() + "'",
                                             nStatus);
    ASSERT_EQ(nStatus, 0) << strOut;
    vRunScenario("PreferencePagesQuestions", {strProgramPath(sample)}, [&](CKvScenario& s) {
        using namespace preferencepagesscenario;
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
        int nBefore = 0;
        s.OnUi([&] { nBefore = nCircles(); });

        s.Step("A circle too large to be valid: the project asks whether to include it; not again, No: it goes");
        vDrawCircle(s, "2000000");
        HWND hAsk = s.WaitForDialog(DLG_YES_NO_AGAIN);
        // Find gives -1 when the words are missing, so any other value means the question speaks
        // of invalid objects.
        EXPECT_NE(s.GetControlText(hAsk, 2342).Find("invalid objects"), -1);
        // Ticked before the answer is given, because No closes the dialog; the two together make
        // No the standing answer for the next circle.
        s.ClickControl(hAsk, DONT_SHOW_AGAIN);
        s.ClickControl(hAsk, IDNO);
        s.WaitForDialogGone(DLG_YES_NO_AGAIN);
        s.WaitUntil([&] { return nCircles() == nBefore; }, "the invalid circle removed");
        // Escape ends any command still running, so that the next menu choice starts from rest.
        s.PressKey(VK_ESCAPE);

        s.Step("Another such circle: no question any more, the answer No stands");
        vDrawCircle(s, "3000000");
        s.WaitUntil([&] { return nCircles() == nBefore; }, "the second invalid circle removed unasked");
        // An open modal dialog disables the main window, so an enabled one shows that no question
        // is waiting.
        s.OnUi([] { EXPECT_TRUE(AfxGetMainWnd()->IsWindowEnabled()) << "no question in the way"; });
        s.PressKey(VK_ESCAPE);

        s.Step("Draw > Insert image, a PDF file: its preview opens the file and counts two pages; page 2, OK");
        // The old search path is kept for putting back further down. An unset PATH gets a plain
        // default, since a std::string cannot be built from null.
        const std::string strPath = getenv("PATH") != nullptr ? getenv("PATH") : "/usr/bin:/bin";
        // The scenario's folder goes in front, so its own xdg-open is found before one installed
        // on the machine.
        setenv("PATH", ((folder / "bin").string() + ":" + strPath).c_str(), 1);
        s.ChooseMenu("Draw>Insert image");
        vTypeIntoCommandToolbar(s, "1000,5000");
        HWND hOpen = s.WaitForDialog(SCENARIO_FILE_DIALOG);
        s.TypeInto(hOpen, SCENARIO_FILE_DIALOG_NAME, strProgramPath(pdf));
        s.ClickControl(hOpen, IDOK);
        HWND hPdf = s.WaitForDialog(DLG_PDF_PREVIEW);
        EXPECT_EQ(s.GetControlText(hPdf, PDF_PAGE_COUNT), "2");
        EXPECT_EQ(s.GetControlText(hPdf, PDF_PAGE), "1");
        // The opener is called while the preview is still open, before a page has been chosen or
        // OK pressed.
        s.WaitUntil([&] { return std::filesystem::exists(opened); }, "the preview hands the file on to be shown");
        s.TypeInto(hPdf, PDF_PAGE, "2");
        s.Screenshot("pdf-preview");
        s.ClickControl(hPdf, IDOK);
        s.WaitForDialogGone(DLG_PDF_PREVIEW);
        // The image takes two points: the first was typed before the file dialog came, and this
        // one after the preview places the picture.
        vTypeIntoCommandToolbar(s, "3000,4000");
        s.WaitUntil(
            [] {
                // The first image in list 0 decides. Page 2 is 100 wide and 200 high, a ratio of
                // 0.5; page 1 would give 2, far outside the tolerance of 0.05. The picture must be
                // loaded before its ratio is asked.
                CRDrawingObList* pList = pGetActiveDoc()->pGetDrawingList(0);
                for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
                    if (auto* p = dynamic_cast<CRImageRect*>(pList->GetNext(pos)))
                        return p->m_Image.bIsLoaded() && std::fabs(p->m_Image.fGetAspectRatio() - 0.5f) < 0.05f;
                return false;
            },
            "the portrait second page placed as the picture");
        std::ifstream in(opened);
        // Reads the file character by character, blanks included, which the name "two pages.pdf"
        // needs. The extra parentheses keep the line from being taken for a function declaration.
        const std::string strOpened((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(std::filesystem::path(strOpened).filename(), pdf.filename()) << strOpened;
        s.PressKey(VK_ESCAPE);

        s.Step("Every truss given a PDF sheet in the job folder; Object > Select all, Truss > Open truss PDF: "
               "the first picked truss's sheet goes to the desktop's opener");
        // The note from the preview is removed, so that finding one again means the opener has
        // been called anew.
        std::filesystem::remove(opened);
        std::vector<std::string> aSheets;
        // Each truss's sheet is looked for in the job folder under the truss's mark. The path is
        // built in the program's backslash form and turned into a host path for the file calls
        // below.
        s.OnUi([&] {
            CKapDoc* pDoc = pGetActiveDoc();
            for (INT_PTR i = 0; i < pDoc->pGetTrussAr()->GetSize(); ++i)
                aSheets.push_back(KvToHostPath(pDoc->strGetJobFolder() + "\\" + pDoc->pGetTrussAr()->pGetTruss(i)->m_strMark + ".pdf"));
        });
        ASSERT_FALSE(aSheets.empty());
        // Trusses can share a mark and so a sheet, which makes the same path come up twice;
        // overwriting lets the second copy through.
        for (const std::string& strSheet : aSheets)
            std::filesystem::copy_file(pdf, strSheet, std::filesystem::copy_options::overwrite_existing);
        s.ChooseMenu("Object>Select all");
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() > 0; }, "the objects picked");
        s.ChooseMenu("Truss>Open truss PDF");
        s.WaitUntil([&] { return std::filesystem::exists(opened); }, "a truss's sheet handed on to be shown");
        std::ifstream inSheet(opened);
        const std::string strSheet((std::istreambuf_iterator<char>(inSheet)), std::istreambuf_iterator<char>());
        // Which truss comes first in the selection is left open, so any of the sheets will do. The
        // noted path is converted the same way as the list, so that both sides are spelled alike.
        EXPECT_NE(std::find(aSheets.begin(), aSheets.end(), KvToHostPath(strSheet.c_str())), aSheets.end()) << strSheet;
        s.OnUi([] { EXPECT_EQ(pGetActiveDoc()->pGetSelection()->GetSize(), 0) << "the command lets go of the pick"; });
        // Removing a path that has already gone is no error, so sheets listed twice do no harm
        // here.
        for (const std::string& strSheet2 : aSheets)
            std::filesystem::remove(strSheet2);
        // The program runs in this same process, so the changed PATH would otherwise stay in force
        // for the steps and tests that follow.
        setenv("PATH", strPath.c_str(), 1);

        s.Step("File > Open..., a project's folder, its project files listed: the one picked shows its code");
        s.ChooseMenu("File>Open...");
        HWND hPreview = s.WaitForDialog(SCENARIO_FILE_DIALOG);
        s.TypeInto(hPreview, SCENARIO_FILE_DIALOG_NAME, strProgramPath(jobs / "gable"));
        s.PressKey(VK_RETURN);
        // The dialog clears the name once it has gone into the folder. Typing the pattern sooner
        // could mix it with the path.
        s.WaitUntil([&] { return strText(hPreview, SCENARIO_FILE_DIALOG_NAME).IsEmpty(); }, "the folder entered");
        s.TypeInto(hPreview, SCENARIO_FILE_DIALOG_NAME, "*.kqp");
        s.PressKey(VK_RETURN);
        // The dialog looks at a new listing a moment after it comes, as a
        // person would before picking from it.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        // The click gives the list the keyboard, and Home picks the first project file.
        s.ClickControl(hPreview, OPEN_FILE_LIST);
        s.PressKey(VK_HOME);
        // Find has to give 0: the information must begin with "Code: ", not merely contain it.
        s.WaitUntil([&] { return strText(hPreview, OPEN_PREVIEW_INFO).Find("Code: ") == 0; },
                    "the project's design code under the pictures");
        s.Screenshot("open-preview");

        s.Step("Preview unticked: the information goes; ticked again it comes back; Cancel");
        s.ClickControl(hPreview, OPEN_PREVIEW);
        // strText is empty for a hidden control as well, so this holds whether the information is
        // cleared or taken off the page.
        s.WaitUntil([&] { return strText(hPreview, OPEN_PREVIEW_INFO).IsEmpty(); }, "no information without preview");
        s.ClickControl(hPreview, OPEN_PREVIEW);
        s.WaitUntil([&] { return !strText(hPreview, OPEN_PREVIEW_INFO).IsEmpty(); }, "the information again");
        s.ClickControl(hPreview, IDCANCEL);
        s.WaitForDialogGone(SCENARIO_FILE_DIALOG);
        vExitDiscardingChanges(s);
    });
}
