// The gable house in the 3D window, looked at the way a person looks at it:
// the walls, the roof and the trusses drawn as solid bodies in their own
// colours where the model has them, the roof hiding the trusses under it
// until it is switched off, and a click on a truss selecting it.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "commands/RCmdDistance.h"
#include "commands/RBookmark.h"
#include "mainframe/3DPopupFrame.h"
#include "mainframe/MainFrame.h"
#include "mainframe/RToolBar.h"
#include "core/RSelAr.h"
#include "drawing/RShowMode.h"
#include "platform/afx/ui/AfxClipboard.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxView.h"
#include "platform/win32/WinProfile.h"
#include "project/RCommon.h"
#include "project/RLightSettings.h"
#include "platform/win32/ui/WinCtrl.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "platform/gl/GL.h"
#include "view3d/OpenGLView.h"
#include "view3d/R3DView.h"
#include "view3d/RRenderer.h"
#include "view3d/RThreeDFrame.h"
#include "views/KapView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <thread>
#include <vector>

namespace view3dscenario
{
// The numbers name dialogs, controls and toolbar or menu commands alike. A DLG_ value goes to
// WaitForDialog, a control's number to ClickControl or TypeInto together with its dialog's handle,
// and an ID_ value to ClickToolbarButton or to the helpers that read a button's state.
enum : UINT
{
    // The drawing-preferences sheet is known by its first page in the 3D
    // window: the 3D page.
    DLG_DRAWING_SHEET_3D = 345,
    CHECK_WALL_PLATE_ONLY = 1388,
    CHECK_ROOF = 1052,
    CHECK_ROOF_SOLID = 1304,
    CHECK_ROOF_TRANSPARENT = 1977,
    CHECK_TRUSS = 1049,
    ID_SHOW_ROOF_SURFACES = 32806,
    ID_SHOW_TRUSSES = 32805,
    ID_SEPARATE_WINDOW = 32974,
    ID_SOLID_ROOF = 32964,
    ID_ALL_LEVELS = 33043,
    ID_ELEVATION = 32971,
    ID_DIRECTION_0 = 32957,
    ID_SPECIFY_ANGLE = 32973,
    DLG_ELEVATION_ANGLE = 347,
    ELEVATION_ANGLE = 1309,
    LIGHT_FROM_THE_LEFT = 1026,
    LIGHT_BACKGROUND = 1687,
    DLG_PICTURE_SIZE = 517,
    PICTURE_SIZE_TEXT = 1519,
    DLG_BOOKMARKS = 538,
    BOOKMARKS_DELETE = 1013,
    BOOKMARKS_LIST = 1004,
    BOOKMARKS_RENAME = 1361,
    DLG_PRINT = 1538,
    ID_REPLAY = 33154,
    ID_LIGHT_DIALOG = 33156,
    DLG_LIGHT = 588,
    LIGHT_DIALOG_BACKGROUND = 1686,
    TEXTURE_ROOF = 1313,
    ID_OBJECT_INFORMATION = 33051,
    // The three selection commands must stay consecutive and in this order: the selection step
    // loops from ID_SELECTION_MIXED to ID_SELECTION_TRUSS, 2349 to 2351, to see that just one of
    // the three buttons is pressed.
    ID_SELECTION_MIXED = 2349,
    ID_SELECTION_ISOLATED = 2350,
    ID_SELECTION_TRUSS = 2351,
};

// The house as the sample script builds it: the front wall's outer face,
// the front roof slope lying on the trusses, and the trusses standing on
// the wall plates at 600 centres.
constexpr double dFrontWallFace = 0.0;
// Height of the roof's surface straight above the wall's outer face, at y = 0. The surface rises
// from here by dRoofSlope for each unit of y.
constexpr double dRoofAtWallLine = 2512.0;
// The tangent of 30 degrees: the roof rises 577.35 over a run of 1000.
constexpr double dRoofSlope = 0.57735;
constexpr double dWallPlate = 2400.0;
// The middle of the left top chord at a quarter of the span.
constexpr double dTopChordY = 1500.0;
// Worked out: 2400 + 866.025 + 56 = 3322.025. The roof's surface at the same y is 2512 + 866.025 =
// 3378.025, so the chord point lies 56 below it. The tolerances that tell roof from truss by depth
// have to be read against that gap.
constexpr double dTopChordZ = dWallPlate + 1500.0 * dRoofSlope + 56.0;

// Height of the front slope's surface at depth y. For y = 1000 it is 2512 + 577.35 = 3089.35. It
// holds for the front slope alone, as the slope has one sign here.
double dRoofZ(double y) { return dRoofAtWallLine + y * dRoofSlope; }

// The active project's 3D view, in the main window or in a separate one.
CR3DView* pActive3DView()
{
    // Walks the document's views and takes the first that is a 3D view; GetNextView moves pos on,
    // so the loop has no step of its own. Without a document pos starts as null and the result is
    // null. The views belong to the program's thread, so callers run this inside OnUi or a
    // WaitUntil condition.
    CKapDoc* pDoc = pGetActiveDoc();
    for (POSITION pos = pDoc != nullptr ? pDoc->GetFirstViewPosition() : nullptr; pos != nullptr;)
        if (auto* pView = DYNAMIC_DOWNCAST(CR3DView, pDoc->GetNextView(pos)))
            return pView;
    return nullptr;
}

// Whether the separate window's toolbar shows the command's button pressed.
bool bToolChecked(UINT nId);
// The same for the 3D toolbar of the window the active 3D view is in.
bool bPressedIn3D(UINT nId);
bool bDisabledIn3D(UINT nId);
// A value of section "3D" of the program's own INI file.
CString strProgramIniValue(LPCTSTR lpszKey);

// Counts the plan views of the document, 0 for a null document. The F3 step takes the count before
// the key and again after it, to tell a window brought to the front from a second one opened.
int nPlanViewsOf(CKapDoc* pDoc)
{
    int n = 0;
    for (POSITION pos = pDoc != nullptr ? pDoc->GetFirstViewPosition() : nullptr; pos != nullptr;)
        n += DYNAMIC_DOWNCAST(CKapView, pDoc->GetNextView(pos)) != nullptr ? 1 : 0;
    return n;
}

// The separate 3D window of the active project, none while its 3D view is
// in the main window.
CFrameWnd* pSeparate3DWindow()
{
    // The kind of the view's parent frame decides: a C3DPopupFrame means the separate window,
    // while any other frame, or no 3D view at all, gives null.
    CR3DView* pView = pActive3DView();
    CFrameWnd* pFrame = pView != nullptr ? pView->GetParentFrame() : nullptr;
    return pFrame != nullptr && dynamic_cast<C3DPopupFrame*>(pFrame) != nullptr ? pFrame : nullptr;
}

// Where a model point lies in the 3D window's last drawn frame.
POINT ptProject(const CR3DView& view, const CGPoint& p)
{
    // Does by hand what OpenGL does to a vertex, with the matrices and viewport stored in the view
    // state. It can therefore be no newer than those stored values, and a caller who has just
    // changed the camera must wait for a frame before trusting the point.
    const CRGLViewState& v = view.m_viewState;
    const double* m = v.m_adModelView;
    const double* q = v.m_adProjection;
    // Eye and clip coordinates. The matrices are stored column by column, as OpenGL keeps them, so
    // row r of column k is at index 4 * k + r and the translation sits at 12 to 14.
    double e[4], c[4];
    for (int r = 0; r < 4; ++r)
        e[r] = m[r] * p.x + m[4 + r] * p.y + m[8 + r] * p.z + m[12 + r];
    for (int r = 0; r < 4; ++r)
        c[r] = q[r] * e[0] + q[4 + r] * e[1] + q[8 + r] * e[2] + q[12 + r] * e[3];
    // The perspective division needs a w that is not zero; a point in the plane of the eye would
    // give 0, and 1 is taken instead so that the result stays finite.
    const double w = c[3] != 0.0 ? c[3] : 1.0;
    // From -1..1 to pixels: with a viewport starting at 0 and 800 wide, 0.5 becomes (0.5 + 1) *
    // 800 / 2 = 600.
    const double x = v.m_anViewport[0] + (c[0] / w + 1.0) * v.m_anViewport[2] / 2.0;
    const double y = v.m_anViewport[1] + (c[1] / w + 1.0) * v.m_anViewport[3] / 2.0;
    // OpenGL counts y upwards from the bottom and the window counts it downwards from the top, so
    // y is taken off the rectangle's bottom edge: with a bottom of 600, a height of 150 becomes
    // row 450.
    return POINT{LONG(std::lround(x)) + v.m_rect.left, v.m_rect.bottom - LONG(std::lround(y))};
}

// What the window shows at a model point: the colour of its pixel and the
// model point whose depth the picture holds there.
struct Seen
{
    POINT pt{};
    COLORREF cr = 0;
    // Tells whether ptDepth means anything. It stays false when there is no 3D view or no depth at
    // the pixel, and ptDepth is then not to be compared.
    bool bDepth = false;
    CGPoint ptDepth;
};

// On the program's thread; the pixel may lie a few pixels beside the
// point, where a member's outline does not cover the face.
Seen seenNow(const CGPoint& p, POINT ptOffset = POINT{0, 0})
{
    // Starts as a reading without depth. Returning it when there is no view lets a waiting
    // condition fail quietly and be asked again, instead of stopping the scenario.
    Seen seen;
    CR3DView* pView = pActive3DView();
    if (pView == nullptr)
        return seen;
    // A separate window draws on a thread of its own: its frame first.
    CGOpenGLView::vJoinRenderThread();
    // The projection comes after the join, since it reads the view state that belongs to the last
    // drawn frame. Colour and depth are then taken at the same pixel, so the two describe one spot
    // of the picture.
    seen.pt = ptProject(*pView, p);
    seen.pt.x += ptOffset.x;
    seen.pt.y += ptOffset.y;
    CClientDC dc(pView);
    // Outside the visible part of the window GetPixel gives CLR_INVALID, whose three colour bytes
    // are all 255. That passes for white and is neither red-brown nor timber, so such a reading
    // fails the colour tests.
    seen.cr = dc.GetPixel(seen.pt.x, seen.pt.y);
    seen.bDepth = pView->bGetCursorPoint(seen.pt.x, seen.pt.y, seen.ptDepth);
    return seen;
}

// The form for the scenario's own steps, which do not run on the program's thread: it sends the
// reading over through OnUi. Conditions given to WaitUntil call seenNow directly.
Seen seenAt(CKvScenario& s, const CGPoint& p)
{
    Seen seen;
    s.OnUi([&] { seen = seenNow(p); });
    return seen;
}

// Brick and tiles are red-brown; timber is a light yellow-brown.
bool bRedBrown(COLORREF cr) { return GetRValue(cr) > GetGValue(cr) + 30 && GetRValue(cr) > GetBValue(cr) + 30; }
// Green has to be at least near red, which parts timber from brick. For 200,160,110 the tests are
// 200 > 140, 160 > 125 and 16000 > 11000, so it is timber; for 150,70,60 the second one, 70 > 75,
// fails.
bool bTimber(COLORREF cr)
{
    const int r = GetRValue(cr), g = GetGValue(cr), b = GetBValue(cr);
    return r > b + 30 && g > b + 15 && g * 100 > r * 55;
}

// Puts one reading into words for the failure messages. The coordinates after "none" are just the
// untouched default point.
CString strDescribe(const Seen& seen)
{
    CString str;
    str.Format("pixel (%ld, %ld) colour %d,%d,%d; depth %s (%.0f, %.0f, %.0f)", seen.pt.x, seen.pt.y,
               GetRValue(seen.cr), GetGValue(seen.cr), GetBValue(seen.cr), seen.bDepth ? "at" : "none",
               seen.ptDepth.x, seen.ptDepth.y, seen.ptDepth.z);
    return str;
}

// Where the 3D export of the sample package goes and where the replay
// reads it.
std::filesystem::path pathSceneExport()
{
    // Swaps the package's extension, so gable.kqv gives gable.kqe in the same folder. The
    // scenarios that replay or clear the export share this one path.
    return std::filesystem::path(pathSamplePackage("gable.kqv")).replace_extension(".kqe");
}

// A viewport width above 0 shows that a frame has set the view state. It does not tell whether
// that frame is up to date or has a house in it, which is why steps that change the picture also
// look at depths, colours or bHouseShown.
bool bFrameDrawn()
{
    CR3DView* pView = pActive3DView();
    return pView != nullptr && pView->m_viewState.m_anViewport[2] > 0;
}

// The package's textures are its own; a missing one would be named in a box
// once, and is answered so the picture can come.
void vWaitAnsweringTextureBoxes(CKvScenario& s, const std::function<bool()>& fnDone, LPCTSTR lpszWhat)
{
    for (;;) {
        // A disabled main window is taken as the sign of a message box. The flag leaves the
        // condition by reference, so after the wait it tells which of the two endings came.
        bool bModal = false;
        s.WaitUntil(
            [&] {
                // The window is tested first, and fnDone is not asked while it is disabled. A box
                // that is up is thus answered before the picture is judged.
                bModal = !AfxGetMainWnd()->IsWindowEnabled();
                return bModal || fnDone();
            },
            lpszWhat, 30000);
        // Not modal means that the wait ended because fnDone held, so the work is done. Otherwise
        // the box is answered and the loop waits afresh, with the full limit again for the next
        // picture or box.
        if (!bModal)
            return;
        const CString strText = s.WaitForMessageBox();
        // Find giving 0 means that the text starts with these words. A different text is recorded
        // as a failure, but the box is answered all the same, since an open box would block the
        // steps that follow.
        EXPECT_EQ(strText.Find("Unable to open"), 0) << strText;
        s.AnswerMessageBox(IDOK);
    }
}

// A check box of the sheet's pages set as asked, clicked only when it is
// not so already.
// Every tool scenario starts where a user does: the package opened from the
// command line, the start dialogs passed, and View > 3D on the plan.
void vOpenTheHouseIn3D(CKvScenario& s)
{
    // The start dialogs have to go first, because the menu can be used only once they are closed
    // and the project is there. On return the 3D window has its first frame and no message box is
    // open.
    vPassStartDialogs(s);
    s.Step("The gable house opens with its plan; View > 3D opens the 3D window");
    s.WaitUntil([] { return pGetActiveDoc() != nullptr; }, "a plan window");
    s.ChooseMenu("View>3D");
    vWaitAnsweringTextureBoxes(s, [] { return bFrameDrawn(); }, "the house drawn in the 3D window");
}

// Reads the box's state on the program's thread and clicks only when it differs from bOn, so
// calling it twice with the same value does not switch the box back. A box that is not found
// counts as unchecked: asking for false then does nothing, and asking for true goes on to
// ClickControl.
void vSetCheck(CKvScenario& s, HWND hSheet, int nID, bool bOn)
{
    bool bChecked = false;
    s.OnUi([&] {
        // Carries the wanted number into the callback and the found window out of it. The callback
        // must be a plain function, so the lambda can capture nothing and gets this through the
        // LPARAM.
        struct Search
        {
            int nId;
            HWND hFound;
        } search{nID, nullptr};
        // The check boxes sit on the sheet's pages, not on the sheet itself. EnumChildWindows goes
        // down through all levels, whereas a look at the direct children would miss them.
        EnumChildWindows(
            hSheet,
            [](HWND h, LPARAM l) -> BOOL {
                auto* p = reinterpret_cast<Search*>(l);
                if (::GetDlgCtrlID(h) != p->nId)
                    return TRUE;
                // The first match is kept and FALSE ends the search; TRUE above asks for the next
                // window.
                p->hFound = h;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        bChecked = search.hFound != nullptr && ::SendMessage(search.hFound, BM_GETCHECK, 0, 0) == BST_CHECKED;
    });
    if (bChecked != bOn)
        s.ClickControl(hSheet, nID);
}

// The first truss of the project that is selected, -1 for none.
INT_PTR nSelectedTruss()
{
    // Gives the lowest index in the project's truss array whose object is also in the selection,
    // compared by pointer. No project, no selection and a selection of other things all give -1,
    // so "below 0" is how the scenarios ask for nothing selected.
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return -1;
    CRSelAr* pSelection = pDoc->pGetSelection();
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
        for (INT_PTR k = 0; pSelection != nullptr && k < pSelection->GetSize(); ++k)
            if (pSelection->GetAt(k) == pTrusses->GetAt(i))
                return i;
    return -1;
}


// The information pane of the status bar.
CString strInfoPane()
{
    // Pane 1 is the information pane and pane 0 the prompt that strStatusPrompt reads. A main
    // window of another kind gives an empty text, which matches none of the expected ones.
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return pFrame != nullptr ? pFrame->m_wndStatusBar.GetPaneText(1) : CString();
}

// Whether the status bar gives the information pane room.
bool bInfoPaneShown()
{
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (pFrame == nullptr)
        return false;
    // Both signs are needed for the pane to count as shown: a width above 0 and no disabled style.
    // For example, a pane 200 wide with SBPS_DISABLED set counts as hidden.
    UINT nId = 0, nStyle = 0;
    int cxWidth = 0;
    pFrame->m_wndStatusBar.GetPaneInfo(1, nId, nStyle, cxWidth);
    return cxWidth > 0 && (nStyle & SBPS_DISABLED) == 0;
}

// The names of the project's 3D bookmarks, one blank between two.
CString strBookmarks()
{
    // Names may hold blanks themselves, so two fresh bookmarks read "Bookmark 1 Bookmark 2". The
    // scenarios compare the whole text, which checks number, order and names at once. No project
    // and no bookmarks both give an empty text.
    CString str;
    CKapDoc* pDoc = pGetActiveDoc();
    CRBookmarkAr* pArray = pDoc != nullptr ? pDoc->pGetBookmarkAr() : nullptr;
    for (INT_PTR i = 0; pArray != nullptr && i < pArray->GetSize(); ++i)
        str += (i > 0 ? " " : "") + pArray->pGetBookmark(i)->m_strName;
    return str;
}

// A 16-bit bitmap file: its size, and the share of its pixels that are not
// the white background.
struct Picture
{
    int nWidth = 0, nHeight = 0;
    // Runs from 0 for a blank picture to 1 for one without any white pixel. It also stays 0 when
    // the file could not be read as a 16-bit bitmap.
    double dInk = 0.0;
};

// Reads the whole file into memory and then its header. A file that is missing, shorter than the
// headers, not a bitmap or not 16 bits deep comes back with width 0, which the waiting step takes
// as "not written yet".
Picture pictureOf(const std::filesystem::path& path)
{
    Picture pic;
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> a((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Puts four bytes together, lowest first, as bitmap files store them. It does not check its
    // index: it may be used only after the size test below, which covers the offsets 10, 18 and 22
    // that are read.
    auto n32 = [&](size_t i) { return int(a[i] | a[i + 1] << 8 | a[i + 2] << 16 | a[i + 3] << 24); };
    if (a.size() < 54 || a[0] != 'B' || a[1] != 'M' || (a[28] | a[29] << 8) != 16)
        return pic;
    pic.nWidth = n32(18);
    // A bitmap may store a negative height to say that its rows run from the top down, so the sign
    // is dropped. The order of the rows does not matter for counting.
    pic.nHeight = std::abs(n32(22));
    // Rows are padded to a multiple of four bytes. A width of 5 takes 10 bytes, and (10 + 3) / 4 *
    // 4 gives 12; without the padding the later rows would be read shifted.
    const size_t nOffset = size_t(n32(10)), nRow = size_t((pic.nWidth * 2 + 3) / 4 * 4);
    long nInk = 0;
    for (int y = 0; y < pic.nHeight; ++y)
        for (int x = 0; x < pic.nWidth; ++x) {
            const size_t i = nOffset + size_t(y) * nRow + size_t(x) * 2;
            // 0x7FFF is white with five bits for each colour. Pixels past the end of a file still
            // being written are skipped but stay in the divisor, so a half-written picture shows a
            // smaller share and causes no read beyond the buffer.
            if (i + 1 < a.size() && (a[i] | a[i + 1] << 8) != 0x7FFF)
                ++nInk;
        }
    pic.dInk = pic.nWidth > 0 && pic.nHeight > 0 ? double(nInk) / (double(pic.nWidth) * pic.nHeight) : 0.0;
    return pic;
}

// A print of the 3D window as a reader sees it: one sound A4 page with the
// sheet's texts, and the picture of the house in colour on it.
void vExpectTheHouseOnTheSheet(const std::filesystem::path& pdf)
{
    // Looks at the PDF with outside tools: qpdf for its structure and page count, a text reading
    // for the words and pdftoppm for the colours. An ASSERT that fails here leaves this function
    // alone, so the scenario that called it goes on with its next step.
    int nStatus = 0;
    const std::string strCheck = strRunCommand("qpdf --check '" + pdf.string() + "'", nStatus);
    EXPECT_EQ(nStatus, 0) << strCheck;
    // The tool's output is compared as it comes, line end included, so "1\n" stands for exactly
    // one page.
    EXPECT_EQ(strRunCommand("qpdf --show-npages '" + pdf.string() + "'", nStatus), "1\n") << pdf;
    const std::string strText = strPdfText(pdf);
    for (const char* pszWord : {"Job", "gable", "Page", "1/1"})
        EXPECT_NE(strText.find(pszWord), std::string::npos) << pszWord << " missing from " << strText;
    // The walls' brick red, which nothing else on the sheet has.
    const std::filesystem::path stem = pdf.parent_path() / (pdf.stem().string() + "-colours");
    // At 20 dots to the inch an A4 page is only about 165 by 234 pixels, enough to count colours.
    // With -singlefile the output is named by the stem plus .ppm, without a page number, which is
    // the name read next.
    strRunCommand("pdftoppm -r 20 -f 1 -l 1 -singlefile '" + pdf.string() + "' '" + stem.string() + "'", nStatus);
    const std::string strPpm = strFileBytes(stem.string() + ".ppm");
    int nWidth = 0, nHeight = 0, nMax = 0, nHeader = 0;
    // The %n stores how many characters the header took and is not counted in sscanf's result, so
    // three fields read give 3. An empty or broken file fails here, before any pixel is touched.
    ASSERT_EQ(std::sscanf(strPpm.c_str(), "P6 %d %d %d%n", &nWidth, &nHeight, &nMax, &nHeader), 3) << pdf;
    // One blank character separates the header from the pixels, hence the + 1.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(strPpm.data()) + nHeader + 1;
    // Makes sure that all the pixels are there, three bytes for each, because the loop below
    // indexes the buffer without a check.
    ASSERT_GE(strPpm.size(), size_t(nHeader + 1) + size_t(nWidth) * nHeight * 3);
    long nRed = 0;
    for (long i = 0; i < long(nWidth) * nHeight; ++i)
        nRed += p[3 * i] > 120 && p[3 * i + 1] < 100 && p[3 * i + 2] < 100 ? 1 : 0;
    // Of the roughly 38600 pixels of an A4 page, 2 percent is about 770.
    EXPECT_GT(double(nRed) / (double(nWidth) * nHeight), 0.02) << "no house on the printed sheet";
}

// One run of the program in which each step builds on the state the steps before it left: the
// drawing preferences make the roof solid, the toolbar then hides it, and with the roof away the
// truss can be read, clicked and kept selected for the selection modes. Moving a step means
// checking what the later ones rely on.
void vLookAtTheHouseIn3D()
{
    // The replay step reads the export beside the package; one left by an
    // earlier run would be drawn where none must be.
    std::filesystem::remove(pathSceneExport());
    vRunScenario("View3D", {strProgramPath(pathSamplePackage("gable.kqv"))}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.Step("The gable house opens with its plan");
        s.WaitUntil([] { return pGetActiveDoc() != nullptr; }, "a plan window");

        s.Step("View > 3D opens the 3D window");
        s.ChooseMenu("View>3D");
        vWaitAnsweringTextureBoxes(s, [] { return bFrameDrawn(); }, "the house drawn in the 3D window");

        s.Step("The 3D window shows what the plan shows: the walls solid and the trusses on them");
        {
            // A point of the wall's outer face at half the height of the wall plate, 1200 of 2400,
            // well away from its edges.
            const CGPoint ptFace(5000.0, dFrontWallFace, 1200.0);
            // The trusses stand 600 apart, so a tolerance of 60 in x is enough to tell the first
            // truss from its neighbours.
            const CGPoint ptFirstTruss(600.0 + 22.5, dTopChordY, dTopChordZ);
            Seen face, first;
            s.WaitUntil(
                [&] {
                    // The readings are taken inside the condition and stay in face and first. The
                    // expectations after the wait therefore judge the very readings that ended it.
                    if (!bFrameDrawn())
                        return false;
                    face = seenNow(ptFace);
                    first = seenNow(ptFirstTruss);
                    return face.bDepth && std::fabs(face.ptDepth.y - dFrontWallFace) < 60.0 && first.bDepth &&
                           std::fabs(first.ptDepth.x - ptFirstTruss.x) < 60.0;
                },
                "the front wall's face and the first truss drawn", 20000);
            s.Screenshot("opened");
            EXPECT_TRUE(bRedBrown(face.cr)) << strDescribe(face);
            EXPECT_NEAR(first.ptDepth.z, ptFirstTruss.z, 120.0) << strDescribe(first);
        }

        s.Step("View > Drawing preferences...: solid walls, a solid roof and the trusses");
        s.ChooseMenu("View>Drawing preferences...");
        HWND hSheet = s.WaitForDialog(DLG_DRAWING_SHEET_3D);
        // The five boxes are set to known states, whatever the program started with. The checks
        // below rest on them: walls drawn as plates would leave no face at ptWall, and a
        // see-through roof would let the truss's colour through.
        vSetCheck(s, hSheet, CHECK_WALL_PLATE_ONLY, false);
        vSetCheck(s, hSheet, CHECK_ROOF, true);
        vSetCheck(s, hSheet, CHECK_ROOF_SOLID, true);
        vSetCheck(s, hSheet, CHECK_ROOF_TRANSPARENT, false);
        vSetCheck(s, hSheet, CHECK_TRUSS, true);
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(DLG_DRAWING_SHEET_3D);

        const CGPoint ptWall(5000.0, dFrontWallFace, 1200.0);
        // The height is worked out from y: 2512 + 1000 * 0.57735 = 3089.35, a point on the surface
        // itself.
        const CGPoint ptRoof(5000.0, 1000.0, dRoofZ(1000.0));
        // The first truss from the left end shows the side of its members.
        const CGPoint ptTruss(600.0 + 22.5, dTopChordY, dTopChordZ);
        Seen wall, roof, trussUnderRoof;
        s.WaitUntil(
            [&] {
                if (!bFrameDrawn())
                    return false;
                CR3DView* pView = pActive3DView();
                CGPoint p;
                // Projected anew on each try, as the view state may change with every frame drawn.
                // The wait ends when the depth at that pixel is within 150 of the roof's height.
                const POINT pt = ptProject(*pView, ptRoof);
                return pView->bGetCursorPoint(pt.x, pt.y, p) && std::fabs(p.z - ptRoof.z) < 150.0;
            },
            "the solid roof drawn");
        s.Screenshot("solid");
        // The three readings are taken after the screenshot and before any other input, so they
        // all show the house with its solid roof.
        wall = seenAt(s, ptWall);
        roof = seenAt(s, ptRoof);
        trussUnderRoof = seenAt(s, ptTruss);

        s.Step("The front wall is a solid brick face where the model has it");
        EXPECT_TRUE(wall.bDepth) << strDescribe(wall);
        EXPECT_NEAR(wall.ptDepth.y, dFrontWallFace, 60.0) << strDescribe(wall);
        EXPECT_NEAR(wall.ptDepth.z, ptWall.z, 100.0) << strDescribe(wall);
        EXPECT_TRUE(bRedBrown(wall.cr)) << strDescribe(wall);

        s.Step("The front roof slope is a solid tiled surface where the model has it");
        EXPECT_TRUE(roof.bDepth) << strDescribe(roof);
        // The height is compared with the slope at the depth point's own y, not with ptRoof's. The
        // pixel is rounded to whole numbers, and a point that slips 30 along y is 17 higher on the
        // slope while still lying on the roof.
        EXPECT_NEAR(roof.ptDepth.z, dRoofZ(roof.ptDepth.y), 80.0) << strDescribe(roof);
        EXPECT_NEAR(roof.ptDepth.x, ptRoof.x, 150.0) << strDescribe(roof);
        EXPECT_TRUE(bRedBrown(roof.cr)) << strDescribe(roof);

        s.Step("The roof hides the truss under it");
        EXPECT_TRUE(trussUnderRoof.bDepth) << strDescribe(trussUnderRoof);
        EXPECT_NEAR(trussUnderRoof.ptDepth.z, dRoofZ(trussUnderRoof.ptDepth.y), 80.0)
            << "the truss shows through the roof: " << strDescribe(trussUnderRoof);
        EXPECT_TRUE(bRedBrown(trussUnderRoof.cr)) << strDescribe(trussUnderRoof);

        s.Step("The toolbar's roof button hides the roof: the truss's top chord shows in timber");
        s.ClickToolbarButton(ID_SHOW_ROOF_SURFACES);
        Seen truss;
        s.WaitUntil(
            [&] {
                CR3DView* pView = pActive3DView();
                if (pView == nullptr)
                    return false;
                const POINT pt = ptProject(*pView, ptTruss);
                CGPoint p;
                // With the roof away the depth drops to the chord. At y = 1500 it is 3322 against
                // 3378 for the roof, a gap of 56, which is more than 40; a point on the roof
                // itself gives about 0 and keeps the wait going.
                return pView->bGetCursorPoint(pt.x, pt.y, p) && std::fabs(p.z - dRoofZ(p.y)) > 40.0;
            },
            "the roof gone from over the truss");
        s.Screenshot("trusses");
        truss = seenAt(s, ptTruss);
        EXPECT_TRUE(truss.bDepth) << strDescribe(truss);
        // The x test names the truss and the z test its chord; together they make sure that the
        // click below hits the first truss and not one behind it.
        EXPECT_NEAR(truss.ptDepth.x, ptTruss.x, 60.0) << "not on the first truss: " << strDescribe(truss);
        EXPECT_NEAR(truss.ptDepth.z, ptTruss.z, 120.0) << "not on its top chord: " << strDescribe(truss);
        EXPECT_TRUE(bTimber(truss.cr)) << strDescribe(truss);

        s.Step("A click on the truss selects it");
        // Clicks the very pixel that was read. Nothing may move the camera between the reading and
        // the click, or the pixel would show something else.
        s.Click(s.ActiveView(), truss.pt);
        s.WaitUntil([] { return nSelectedTruss() == 0; }, "the first truss selected");

        s.Step("Resting the pointer on the truss names it in the information pane");
        // The pointer is already on this pixel after the click. It goes one pixel aside and back,
        // so that there is a real movement for the window to react to.
        s.MoveMouse(s.ActiveView(), POINT{truss.pt.x + 1, truss.pt.y});
        s.MoveMouse(s.ActiveView(), truss.pt);
        s.WaitUntil([] { return strInfoPane().Find("T1") == 0; }, "the pane names truss T1");

        s.Step("The 3D toolbar's Object information hides the information pane; again shows it");
        // Two rounds, each taking the state it finds and expecting the opposite, so the step works
        // whichever state comes first and leaves the pane as it was.
        for (int i = 0; i < 2; ++i) {
            bool bShown = false;
            s.OnUi([&] { bShown = bInfoPaneShown(); });
            s.ClickToolbarButton(ID_OBJECT_INFORMATION);
            // Pane and button have to agree: pressed goes with shown, not pressed with hidden.
            s.WaitUntil([&] { return bInfoPaneShown() == !bShown && bPressedIn3D(ID_OBJECT_INFORMATION) == !bShown; },
                        bShown ? "the information pane hidden" : "the information pane shown again");
        }

        // With the first truss selected, each selection mode draws the house
        // its own way: the wall in front and the second truss tell them apart.
        const CGPoint ptSecondTruss(1200.0 + 22.5, dTopChordY, dTopChordZ);
        // A condition without a view or without depth gives false here. In Isolated mode that is
        // the expected answer, so the caller also asks for bFrameDrawn.
        auto bAtWall = [&] {
            const Seen seen = seenNow(ptWall);
            return seen.bDepth && std::fabs(seen.ptDepth.y - dFrontWallFace) < 60.0;
        };
        // The second truss is 600 further along x than the first, so the tolerance of 60 cannot
        // take the selected truss for it.
        auto bAtSecondTruss = [&] {
            const Seen seen = seenNow(ptSecondTruss);
            return seen.bDepth && std::fabs(seen.ptDepth.x - ptSecondTruss.x) < 60.0 &&
                   std::fabs(seen.ptDepth.z - ptSecondTruss.z) < 120.0;
        };
        // One row for each mode: the button, the value expected in the program's settings, and
        // whether the wall and the second truss are to be seen. No two rows have the same pair of
        // answers, so the picture alone tells the modes apart.
        const struct
        {
            UINT nId;
            LPCTSTR lpszStored;
            bool bWall;
            bool bSecondTruss;
            LPCTSTR lpszStep;
        } aSelectionModes[] = {
            {ID_SELECTION_MIXED, "Normal", true, true,
             "The 3D toolbar's Mixed selection draws the whole house, the selected truss among the others"},
            {ID_SELECTION_ISOLATED, "Isolated", false, false,
             "Isolated selection draws the selected truss alone: no wall, no other truss"},
            {ID_SELECTION_TRUSS, "Truss", true, false,
             "Truss selection draws the walls and of the trusses only the selected one"},
        };
        // The last row leaves the walls drawn, and the steps that follow need them: the saved
        // picture must not be empty and the printed sheet is searched for brick red.
        for (const auto& mode : aSelectionModes) {
            s.Step(mode.lpszStep);
            s.ClickToolbarButton(mode.nId);
            s.WaitUntil(
                [&] {
                    // Setting, buttons and picture have to agree at the same moment. Any one that
                    // lags behind makes the condition false, and it is asked again.
                    if (strProgramIniValue("Selection") != mode.lpszStored)
                        return false;
                    for (UINT nId = ID_SELECTION_MIXED; nId <= ID_SELECTION_TRUSS; ++nId)
                        if (bPressedIn3D(nId) != (nId == mode.nId))
                            return false;
                    return bFrameDrawn() && bAtWall() == mode.bWall && bAtSecondTruss() == mode.bSecondTruss;
                },
                mode.lpszStep);
            s.Screenshot(CString("selection-") + mode.lpszStored);
        }

        // A point of the window the house leaves empty, for the context menu.
        const POINT ptEmpty{20, 20};
        s.Step("The context menu's Save as...: the picture at the size chosen, as a bitmap file");
        const std::filesystem::path bmp = pathScenarioOutputFolder("view3d") / "gable-3d.bmp";
        s.Click(s.ActiveView(), ptEmpty, KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Save as...");
        HWND hSize = s.WaitForDialog(DLG_PICTURE_SIZE);
        const CString strSize = s.GetControlText(hSize, PICTURE_SIZE_TEXT);
        int nWidth = 0, nHeight = 0;
        // The size is taken from the dialog's own text. A text such as "800 x 600" gives 800 and
        // 600, and the bitmap written later must have exactly these measures.
        EXPECT_EQ(std::sscanf(strSize, "%d x %d", &nWidth, &nHeight), 2) << strSize;
        s.ClickControl(hSize, IDOK);
        s.WaitForDialogGone(DLG_PICTURE_SIZE);
        HWND hFile = s.WaitForDialog(SCENARIO_FILE_DIALOG);
        s.TypeInto(hFile, SCENARIO_FILE_DIALOG_NAME, strProgramPath(bmp));
        s.ClickControl(hFile, IDOK);
        s.WaitForDialogGone(SCENARIO_FILE_DIALOG);
        // That the file exists is not enough, as it may still be empty. A width above 0 means that
        // its headers can be read.
        s.WaitUntil([&] { return std::filesystem::exists(bmp) && pictureOf(bmp).nWidth > 0; }, "the bitmap written",
                    20000);
        const Picture pic = pictureOf(bmp);
        EXPECT_EQ(pic.nWidth, nWidth);
        EXPECT_EQ(pic.nHeight, nHeight);
        EXPECT_GT(pic.dInk, 0.1) << "the saved picture shows no house";

        s.Step("File > Print... of the 3D window prints the picture: OK, the PDF's name, the file written");
        const std::filesystem::path pdf = pathScenarioOutputFolder("view3d") / "gable-3d.pdf";
        // The wait below ends when the file finishes with its end mark. A PDF left by an earlier
        // run would satisfy that at once and be judged in place of the new one.
        std::filesystem::remove(pdf);
        s.ChooseMenu("File>Print...");
        HWND hPrint = s.WaitForDialog(DLG_PRINT);
        s.ClickControl(hPrint, IDOK);
        s.WaitForDialogGone(DLG_PRINT);
        hFile = s.WaitForDialog(SCENARIO_FILE_DIALOG, 30000);
        s.TypeInto(hFile, SCENARIO_FILE_DIALOG_NAME, strProgramPath(pdf));
        s.ClickControl(hFile, IDOK);
        s.WaitForDialogGone(SCENARIO_FILE_DIALOG);
        s.WaitUntil([&] { return bFileEndsWith(pdf, "%%EOF"); }, "the PDF written", 30000);
        vExpectTheHouseOnTheSheet(pdf);

        s.Step("Ctrl+P, the key the File menu names, prints it the same way");
        const std::filesystem::path pdfKey = pathScenarioOutputFolder("view3d") / "gable-3d-key.pdf";
        s.PressKey('P', KV_MOD_CTRL);
        vPrintDialogToPdf(s, pdfKey, "the PDF of Ctrl+P written");
        vExpectTheHouseOnTheSheet(pdfKey);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pGetActiveDoc()->GetTitle().Find("gable") == 0; },
                    "the window named after its project again, not after the print job");

        s.Step("New bookmark, then Edit Bookmarks... renames it by typing, then deletes it");
        s.Click(s.ActiveView(), ptEmpty, KV_BUTTON_RIGHT);
        s.ChoosePopupItem("New bookmark");
        s.WaitUntil([] { return strBookmarks() == "Bookmark 1"; }, "the bookmark made");
        s.Click(s.ActiveView(), ptEmpty, KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Edit Bookmarks...");
        HWND hBookmarks = s.WaitForDialog(DLG_BOOKMARKS);
        s.ClickControl(hBookmarks, BOOKMARKS_RENAME);
        // Marks the whole old name, so that the typed one replaces it. The check below wants the
        // name to be exactly "Ridge", with nothing of "Bookmark 1" left over.
        s.PressKey('A', KV_MOD_CTRL);
        s.TypeText("Ridge");
        s.PressKey(VK_RETURN);
        s.ClickControl(hBookmarks, IDOK);
        s.WaitForDialogGone(DLG_BOOKMARKS);
        s.WaitUntil([] { return strBookmarks() == "Ridge"; }, "the bookmark renamed");
        s.Click(s.ActiveView(), ptEmpty, KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Edit Bookmarks...");
        hBookmarks = s.WaitForDialog(DLG_BOOKMARKS);
        // There is one bookmark in the project at this point, and no row is chosen before Delete
        // or, earlier, before Rename.
        s.ClickControl(hBookmarks, BOOKMARKS_DELETE);
        s.ClickControl(hBookmarks, IDOK);
        s.WaitForDialogGone(DLG_BOOKMARKS);
        s.WaitUntil([] { return strBookmarks().IsEmpty(); }, "the bookmark gone");

        s.Step("File > Exit, the changed display not kept");
        vExitDiscardingChanges(s);
    });
}
// Looks at the separate window alone and gives false while the view is in the main window;
// bPressedIn3D serves both. A missing toolbar leaves the index at -1, which keeps the last line
// from using a null pointer.
bool bToolChecked(UINT nId)
{
    auto* pPopup = dynamic_cast<C3DPopupFrame*>(pSeparate3DWindow());
    CRToolBar* pBar = pPopup != nullptr ? pPopup->pGetToolBar() : nullptr;
    const int n = pBar != nullptr ? pBar->CommandToIndex(nId) : -1;
    return n >= 0 && (pBar->GetButtonStyle(n) & TBBS_CHECKED) != 0;
}

// Takes the view out of the main window, works the separate window's toolbar and brings the view
// back. The frame is new after each move, so the wait for a drawn house is done again both times.
void vLookAtTheHouseInASeparateWindow()
{
    vRunScenario("View3DSeparate", {strProgramPath(pathSamplePackage("gable.kqv"))}, [](CKvScenario& s) {
        vOpenTheHouseIn3D(s);

        s.Step("The 3D toolbar's Separate 3D window takes the view out of the main window");
        s.ClickToolbarButton(ID_SEPARATE_WINDOW);
        s.WaitUntil(
            [] {
                CFrameWnd* pPopup = pSeparate3DWindow();
                return pPopup != nullptr && pPopup->IsWindowVisible() && pPopup->GetMenuBarState() == AFX_MBS_HIDDEN;
            },
            "a separate 3D window without a menu bar");
        s.WaitUntil(
            [] {
                // The view must have moved and not been doubled: no child window of the main frame
                // may still be a 3D frame.
                auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
                for (CMDIChildWnd* pChild : pMain->GetChildFrames())
                    if (dynamic_cast<CRThreeDFrame*>(pChild) != nullptr)
                        return false;
                return true;
            },
            "no 3D window left inside the main window");
        vWaitAnsweringTextureBoxes(s, [] { return bFrameDrawn(); }, "the house drawn in the separate window");
        s.Screenshot("separate");

        const CGPoint ptTruss(600.0 + 22.5, dTopChordY, dTopChordZ);
        // Asked on the program's thread.
        const POINT aNear[] = {{0, 0}, {3, 0}, {-3, 0}, {0, 3}, {0, -3}};
        // Tries the point itself and four pixels 3 away from it, and one hit is enough. It wants
        // the right place and the colour of timber, so it becomes true only with the roof out of
        // the way.
        auto bTrussSeen = [&] {
            for (const POINT& d : aNear) {
                const Seen truss = seenNow(ptTruss, d);
                if (truss.bDepth && std::fabs(truss.ptDepth.x - ptTruss.x) < 60.0 &&
                    std::fabs(truss.ptDepth.z - ptTruss.z) < 120.0 && bTimber(truss.cr))
                    return true;
            }
            return false;
        };
        // The same probes without the colour, since a see-through roof over the truss mixes its
        // own colour in. The place alone has to do here.
        auto bTrussUnderTheRoof = [&] {
            for (const POINT& d : aNear) {
                const Seen truss = seenNow(ptTruss, d);
                if (truss.bDepth && std::fabs(truss.ptDepth.x - ptTruss.x) < 60.0 &&
                    std::fabs(truss.ptDepth.z - ptTruss.z) < 120.0)
                    return true;
            }
            return false;
        };
        s.Step("The trusses show as the plan shows them, under the see-through roof, their button pressed");
        s.WaitUntil(bTrussUnderTheRoof, "the first truss's top chord in the separate window");
        s.WaitUntil([] { return bToolChecked(ID_SHOW_TRUSSES); }, "the Show trusses button pressed");

        s.Step("Its roof button takes the roof away: the trusses in timber");
        s.ClickToolbarButton(ID_SHOW_ROOF_SURFACES);
        s.WaitUntil(bTrussSeen, "the first truss's top chord in timber in the separate window");

        s.Step("Its Show trusses button hides them; its All levels button shows them again");
        s.ClickToolbarButton(ID_SHOW_TRUSSES);
        // Hidden means that none of the five probes finds the chord in timber any more. Bringing
        // the trusses back through All levels is then checked with the same condition turned
        // round.
        s.WaitUntil([&] { return !bTrussSeen(); }, "the trusses hidden");
        s.ClickToolbarButton(ID_ALL_LEVELS);
        s.WaitUntil(bTrussSeen, "the first truss's top chord in timber in the separate window");
        s.WaitUntil([] { return bToolChecked(ID_ALL_LEVELS); }, "the All levels button pressed");

        s.Step("Its Solid roof button puts the tiled roof over the truss");
        s.ClickToolbarButton(ID_SOLID_ROOF);
        s.WaitUntil(
            [&] {
                for (const POINT& d : aNear) {
                    const Seen roof = seenNow(ptTruss, d);
                    // The three tests go together: there is a depth, it lies within 80 of the
                    // slope, and the pixel is red-brown. The chord is just 56 below the slope, so
                    // depth alone would not tell roof from truss here; the colour does.
                    if (roof.bDepth && std::fabs(roof.ptDepth.z - dRoofZ(roof.ptDepth.y)) < 80.0 && bRedBrown(roof.cr))
                        return true;
                }
                return false;
            },
            "the roof drawn solid over the truss");
        s.Screenshot("separate-solid");

        s.Step("Separate 3D window again: the window closes and the 3D view is back in the main window");
        s.ClickToolbarButton(ID_SEPARATE_WINDOW);
        s.WaitUntil(
            [] {
                CR3DView* pView = pActive3DView();
                // The window gone is not enough: the view must also exist again and sit in a 3D
                // frame of the main window, because the steps that follow use it there.
                return pSeparate3DWindow() == nullptr && pView != nullptr &&
                       dynamic_cast<CRThreeDFrame*>(pView->GetParentFrame()) != nullptr;
            },
            "the 3D view back in the main window");
        vWaitAnsweringTextureBoxes(s, [] { return bFrameDrawn(); }, "the house drawn in the main window again");

        s.Step("File > Exit, the changed display not kept");
        vExitDiscardingChanges(s);
    });
}
// The gable house's package without its texture pictures, as a package
// made where the pictures are missing comes.
std::filesystem::path pathPackageWithoutTextures()
{
    // The last argument is a piece of Python text handed to the helper that rewrites the package.
    // Its indentation is part of it, as Python reads its structure from the blanks.
    return pathGableHouseRewritten("view3d-bare", "gable-bare.kqv",
                                   "    if name.endswith(('.bmp', '.png')):\n"
                                   "        data = None\n");
}

// The camera of the active 3D view, read on the program's thread.
struct Camera
{
    // Angles in degrees and the point the camera looks at. It is a copy, so a reading taken before
    // an action stays as it was while the view moves on.
    double dAzimuth = 0.0, dTilt = 0.0;
    double adTarget[3] = {0.0, 0.0, 0.0};
};

// Must run on the program's thread. It waits for the drawing thread first, so that the values are
// not read while a frame is being drawn. Without a 3D view all values are 0.
Camera cameraNow()
{
    Camera c;
    if (CR3DView* pView = pActive3DView()) {
        CGOpenGLView::vJoinRenderThread();
        const CRRenderer& r = pView->m_renderer;
        c.dAzimuth = r.dAzimuth;
        c.dTilt = r.dTilt;
        for (int i = 0; i < 3; ++i)
            c.adTarget[i] = r.m_adTarget[i];
    }
    return c;
}

// How far the camera's target went between two readings, summed over the axes.
double dTargetMoved(const Camera& before, const Camera& after)
{
    // The sum of the three distances, not the straight line: a move of 3, -4 and 0 gives 7. It is
    // enough to tell whether the camera moved at all.
    double d = 0.0;
    for (int i = 0; i < 3; ++i)
        d += std::fabs(after.adTarget[i] - before.adTarget[i]);
    return d;
}

// Stricter than bFrameDrawn: more than 100 pixels must differ from the background, so an empty
// window does not pass. The frame test stands first and is false without a view, which keeps the
// null pointer from being used.
bool bHouseShown()
{
    CR3DView* pView = pActive3DView();
    return bFrameDrawn() && nPixelsOffBackground(pView->m_hWnd) > 100;
}

// The package is made before the program starts. The run then goes through the messages, the
// turning and moving, the wheel and the framing; each measurement compares with values taken just
// before the action, so no fixed camera is assumed.
void vTurnMoveAndZoomAHouseWithoutTextures()
{
    const std::filesystem::path package = pathPackageWithoutTextures();
    vRunScenario("View3DWithoutTextures", {strProgramPath(package)}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.Step("The gable house without its texture pictures opens with its plan");
        s.WaitUntil([] { return pGetActiveDoc() != nullptr; }, "a plan window");

        s.Step("View > 3D: each missing picture is named once, then the house is drawn in plain colours");
        s.ChooseMenu("View>3D");
        std::set<CString> named;
        // The main window is shut while a message is up, and for a moment
        // after it was answered: only a shown message is answered.
        const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Each round ends in one of three ways: the house is drawn and the loop is left, the main
        // window is shut without a message and the loop tries again shortly, or a message is up
        // and is read and answered.
        for (;;) {
            bool bDone = false;
            s.WaitUntil(
                [&] {
                    const bool bEnabled = AfxGetMainWnd()->IsWindowEnabled() != FALSE;
                    bDone = bEnabled && bHouseShown();
                    return bDone || !bEnabled;
                },
                "a message or the house in the 3D window", 30000);
            if (bDone)
                break;
            if (!s.MessageBoxShown()) {
                // This way round the loop has no wait of its own, so the time limit ends it if the
                // main window stays shut. The pause keeps it from spinning.
                ASSERT_LT(std::chrono::steady_clock::now(), tEnd) << "the main window stays shut without a message";
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                continue;
            }
            const CString strText = s.WaitForMessageBox();
            EXPECT_EQ(strText.Find("Unable to open file "), 0) << strText;
            // "Unable to open file " is 20 characters long, so the name starts at index 20 and
            // runs up to " for reading". From "Unable to open file wall01.bmp for reading" this
            // leaves "wall01.bmp".
            CString strFile = strText.Mid(20);
            strFile = strFile.Left(strFile.Find(" for reading"));
            // The insert reports whether the name was new. A second message for the same picture
            // gives false and is recorded as a failure.
            EXPECT_TRUE(named.insert(strFile).second) << strFile << " named a second time";
            ASSERT_LT(named.size(), 40u) << "the messages do not end";
            s.AnswerMessageBox(IDOK);
        }
        // Compares the last ten characters, the length of "wall01.bmp", so a folder in front of
        // the name and the case of the letters do not matter.
        EXPECT_TRUE(std::any_of(named.begin(), named.end(), [](const CString& str) {
            return str.Right(10).CompareNoCase("wall01.bmp") == 0;
        })) << "the wall picture was not missed";
        s.Screenshot("without-textures");

        HWND hView = nullptr;
        CRect rc;
        s.OnUi([&] {
            hView = pActive3DView()->m_hWnd;
            ::GetClientRect(hView, &rc);
        });
        const POINT ptCentre{rc.Width() / 2, rc.Height() / 2};
        Camera before, after;

        s.Step("Dragging with the left button turns the house, and no message comes again");
        s.OnUi([&] { before = cameraNow(); });
        // 120 pixels to the right and 60 down. The wait asks for more than 10 and more than 5
        // degrees, which leaves room for the exact rate of turning but fixes both directions.
        s.Drag(hView, ptCentre, POINT{ptCentre.x + 120, ptCentre.y + 60});
        s.WaitUntil(
            [&] {
                after = cameraNow();
                return after.dAzimuth > before.dAzimuth + 10.0 && after.dTilt > before.dTilt + 5.0;
            },
            "the house turned to the right and tilted");
        s.WaitUntil([] { return AfxGetMainWnd()->IsWindowEnabled() && bHouseShown(); }, "the turned house drawn");

        s.Step("Dragging with the right button and Shift moves the house");
        s.OnUi([&] { before = cameraNow(); });
        s.Drag(hView, ptCentre, POINT{ptCentre.x + 80, ptCentre.y}, KV_BUTTON_RIGHT, KV_MOD_SHIFT);
        s.WaitUntil(
            [&] {
                after = cameraNow();
                // Dragging to the right has to raise the target's first value by more than 100.
                // The angles are not looked at in this step.
                return after.adTarget[0] > before.adTarget[0] + 100.0;
            },
            "the house moved to the right");
        s.WaitUntil([] { return bHouseShown(); }, "the moved house drawn");

        // A point of the turned house off the middle of the window, and the
        // model point drawn there (as the depth gives it, not snapped to an
        // edge nearby).
        POINT ptOff{};
        CGPoint ptOnHouse;
        s.OnUi([&] {
            CGOpenGLView::vJoinRenderThread();
            // Looks for a point on the house from a quarter of the width left of the middle
            // inwards, at three heights for each column. In a window 800 wide it starts at column
            // 200. A ptOff.x of 0 means nothing found yet; no column tried can be 0, as it lies at
            // least a quarter of the width in.
            for (int dx = rc.Width() / 4; dx > 20 && ptOff.x == 0; dx -= 10)
                for (int dy : {0, -rc.Height() / 8, rc.Height() / 8})
                    if (ptOff.x == 0 &&
                        pActive3DView()->bGetDepthPoint(ptCentre.x - dx, ptCentre.y + dy, ptOnHouse))
                        ptOff = POINT{ptCentre.x - dx, ptCentre.y + dy};
        });
        ASSERT_NE(ptOff.x, 0) << "no part of the house left of the middle";
        // Where the house point and the window's middle point of the house
        // are drawn after each turn of the wheel.
        const auto vWheelAndMeasure = [&](short nDelta, POINT& ptSeen, double& dSpan) {
            // One turn of the wheel at ptOff, then three waits in order: the camera has moved, the
            // house is drawn again, and the drawing thread is done. Measuring before the last of
            // them could use the view state of the old frame.
            s.OnUi([&] { before = cameraNow(); });
            s.Wheel(hView, ptOff, nDelta);
            s.WaitUntil(
                [&] {
                    after = cameraNow();
                    return dTargetMoved(before, after) > 1.0;
                },
                "the camera moved by the wheel");
            s.WaitUntil([] { return AfxGetMainWnd()->IsWindowEnabled() && bHouseShown(); }, "the zoomed house drawn");
            s.OnUi([&] {
                CGOpenGLView::vJoinRenderThread();
                CR3DView* pView = pActive3DView();
                ptSeen = ptProject(*pView, ptOnHouse);
                // The scale is measured as the length in pixels between the house point and one
                // 1000 further along x. It grows when zooming in and shrinks when zooming out.
                const POINT ptOther = ptProject(*pView, CGPoint(ptOnHouse.x + 1000.0, ptOnHouse.y, ptOnHouse.z));
                dSpan = std::hypot(double(ptOther.x - ptSeen.x), double(ptOther.y - ptSeen.y));
            });
        };
        double dSpanBefore = 0.0;
        // The length before the first turn, measured in the same way, so that the first round of
        // the loop has something to compare with.
        s.OnUi([&] {
            CGOpenGLView::vJoinRenderThread();
            const POINT a = ptProject(*pActive3DView(), ptOnHouse);
            const POINT b = ptProject(*pActive3DView(), CGPoint(ptOnHouse.x + 1000.0, ptOnHouse.y, ptOnHouse.z));
            dSpanBefore = std::hypot(double(b.x - a.x), double(b.y - a.y));
        });

        s.Step("Three turns of the wheel away from the user over the left of the house zoom in there: the point "
               "under the pointer stays under it and the house grows");
        POINT ptSeen{};
        double dSpan = dSpanBefore;
        for (int i = 0; i < 3; ++i) {
            const double dSpanLast = dSpan;
            vWheelAndMeasure(120, ptSeen, dSpan);
            // Compared with the place where the pointer has been all along, not with the turn
            // before, so small shifts that add up over the turns are caught. Four pixels are
            // allowed for rounding.
            EXPECT_LE(std::abs(ptSeen.x - ptOff.x), 4) << "turn " << i << ": drawn at " << ptSeen.x << "," << ptSeen.y;
            EXPECT_LE(std::abs(ptSeen.y - ptOff.y), 4) << "turn " << i << ": drawn at " << ptSeen.x << "," << ptSeen.y;
            EXPECT_GT(dSpan, dSpanLast * 1.02) << "turn " << i << ": the house did not grow";
        }
        s.Screenshot("without-textures-wheel-in");

        s.Step("Two turns towards the user zoom out about the same point");
        // One turn fewer than before, so the house stays a little nearer than at the start when
        // the framing step begins.
        for (int i = 0; i < 2; ++i) {
            const double dSpanLast = dSpan;
            vWheelAndMeasure(-120, ptSeen, dSpan);
            EXPECT_LE(std::abs(ptSeen.x - ptOff.x), 4) << "turn " << i << ": drawn at " << ptSeen.x << "," << ptSeen.y;
            EXPECT_LE(std::abs(ptSeen.y - ptOff.y), 4) << "turn " << i << ": drawn at " << ptSeen.x << "," << ptSeen.y;
            EXPECT_LT(dSpan, dSpanLast / 1.02) << "turn " << i << ": the house did not shrink";
        }
        s.Screenshot("without-textures-turned");

        s.Step("A right-button drag without Shift frames a part of the trusses: the camera moves so that the part "
               "fills the window, its middle comes towards the window's middle and the house grows");
        // The zoom goes to the nearest truss member inside the frame, so the
        // frame is drawn around a top chord of the fifth truss.
        const CGPoint ptFramed(5 * 600.0 + 22.5, dTopChordY, dTopChordZ);
        POINT ptFramedSeen{};
        double dSpanBand = 0.0;
        double dOffCentre = 0.0;
        s.OnUi([&] {
            CGOpenGLView::vJoinRenderThread();
            CR3DView* pView = pActive3DView();
            const POINT a = ptProject(*pView, ptFramed);
            const POINT b = ptProject(*pView, CGPoint(ptFramed.x + 1000.0, ptFramed.y, ptFramed.z));
            ptFramedSeen = a;
            // The scale before the drag and, next, the chord point's distance from the window's
            // middle. Both are compared with the same measures after the camera has moved.
            dSpanBand = std::hypot(double(b.x - a.x), double(b.y - a.y));
            dOffCentre = std::hypot(double(a.x - ptCentre.x), double(a.y - ptCentre.y));
            before = cameraNow();
        });
        // The frame reaches 40 pixels to either side of the chord point and 30 above and below it.
        // It has to lie wholly inside the window, or the drag would start or end outside.
        ASSERT_TRUE(ptFramedSeen.x > 40 && ptFramedSeen.x < rc.Width() - 40 && ptFramedSeen.y > 30 &&
                    ptFramedSeen.y < rc.Height() - 30)
            << "the truss is drawn at " << ptFramedSeen.x << "," << ptFramedSeen.y;
        const POINT ptBandFrom{ptFramedSeen.x - 40, ptFramedSeen.y - 30};
        const POINT ptBandTo{ptFramedSeen.x + 40, ptFramedSeen.y + 30};
        s.Drag(hView, ptBandFrom, ptBandTo, KV_BUTTON_RIGHT);
        s.WaitUntil(
            [&] {
                after = cameraNow();
                return dTargetMoved(before, after) > 1.0;
            },
            "the camera moved to the framed part");
        s.WaitUntil([] { return AfxGetMainWnd()->IsWindowEnabled() && bHouseShown(); }, "the framed part drawn");
        s.OnUi([&] {
            CGOpenGLView::vJoinRenderThread();
            CR3DView* pView = pActive3DView();
            const POINT a = ptProject(*pView, ptFramed);
            const POINT b = ptProject(*pView, CGPoint(ptFramed.x + 1000.0, ptFramed.y, ptFramed.z));
            EXPECT_GT(std::hypot(double(b.x - a.x), double(b.y - a.y)), dSpanBand * 1.5) << "the house did not grow";
            // The camera goes to the nearest geometry in the frame, which
            // comes nearer the window's middle.
            EXPECT_LT(std::hypot(double(a.x - ptCentre.x), double(a.y - ptCentre.y)), dOffCentre * 0.8)
                << "the framed part's middle is drawn at " << a.x << "," << a.y;
            // The same enlargement could come from stretching the picture; this value at 0 shows
            // that the camera itself went there.
            EXPECT_EQ(pView->m_nZoomed, 0) << "the camera moved, not the picture";
        });
        s.Screenshot("without-textures-band");

        s.Step("File > Exit, the changed display not kept");
        vExitDiscardingChanges(s);
    });
}

// The picture the clipboard holds: its share of pixels that are not the
// background of its top-left corner; -1 without a picture.
double dClipboardInk()
{
    // Stays -1 when the clipboard cannot be opened or holds no bitmap. The caller asks for more
    // than 0.05, so both cases just make it wait and ask again.
    double dInk = -1.0;
    if (!OpenClipboard(AfxGetMainWnd()->GetSafeHwnd()))
        return dInk;
    if (auto hBitmap = (HBITMAP)GetClipboardData(CF_BITMAP)) {
        BITMAP bm{};
        GetObject(hBitmap, sizeof(bm), &bm);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        // The bitmap belongs to the clipboard: it is selected to be read and not deleted here. The
        // old object has to go back into the device context before that is deleted.
        HGDIOBJ hOld = SelectObject(dc, hBitmap);
        const COLORREF crBackground = dc.GetPixel(1, 1);
        int nInk = 0, nAll = 0;
        // Every fourth pixel in both directions is enough for a share and keeps the slow GetPixel
        // calls down: a picture of 800 by 600 takes 200 * 150 = 30000 of them.
        for (int y = 0; y < bm.bmHeight; y += 4)
            for (int x = 0; x < bm.bmWidth; x += 4, ++nAll)
                nInk += dc.GetPixel(x, y) != crBackground ? 1 : 0;
        SelectObject(dc, hOld);
        dc.DeleteDC();
        dInk = nAll > 0 ? double(nInk) / nAll : 0.0;
    }
    // Reached with and without a bitmap once the clipboard was opened. Left open, it would shut
    // out every other program and the next reading here.
    CloseClipboard();
    return dInk;
}

// The 3D window's distance measuring while it runs.
CRCmdDistance3D* pMeasuring()
{
    // Works for the 3D frame inside the main window; a view in a separate window gives null. So
    // does a running command of another kind, as the last cast tests for the measuring.
    CR3DView* pView = pActive3DView();
    auto* pFrame = pView != nullptr ? dynamic_cast<CRThreeDFrame*>(pView->GetParentFrame()) : nullptr;
    return pFrame != nullptr ? dynamic_cast<CRCmdDistance3D*>(pFrame->pGetActive3DCommand()) : nullptr;
}

CString strStatusPrompt()
{
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return pFrame != nullptr ? pFrame->m_wndStatusBar.GetPaneText(0) : CString();
}

// Reads the INI file on each call, so a waiting condition sees a value as soon as it is written
// there. A missing key gives an empty text. Values of 64 characters or more would be cut short by
// the buffer.
CString strProgramIniValue(LPCTSTR lpszKey)
{
    char sz[64] = "";
    GetPrivateProfileString("3D", lpszKey, "", sz, sizeof(sz), CKapApp::strGetIniPath(TRUE));
    return sz;
}

// One run through the camera tools, measuring, the clipboard, the light, bookmarks, keys,
// selection and replay. Some readings serve several steps: opened is the camera that Zoom full and
// Home return to, moved the one that the way back leads to, and lit the wall's colour before it is
// darkened.
void vWorkTheCameraToolsMeasureCopyAndLight()
{
    vRunScenario("View3DTools", {strProgramPath(pathSamplePackage("gable.kqv"))}, [](CKvScenario& s) {
        vOpenTheHouseIn3D(s);
        HWND hView = nullptr;
        CRect rc;
        s.OnUi([&] {
            hView = pActive3DView()->m_hWnd;
            ::GetClientRect(hView, &rc);
        });
        const POINT ptCentre{rc.Width() / 2, rc.Height() / 2};
        Camera opened, before, after;
        // Taken before any camera tool is used.
        s.OnUi([&] { opened = cameraNow(); });

        s.Step("The toolbar's Elevation button shows the house without perspective");
        s.ClickToolbarButton(ID_ELEVATION);
        s.WaitUntil([] { return pActive3DView()->m_renderer.bIsOrthographic(); }, "an elevation");
        s.WaitUntil([] { return bHouseShown(); }, "the elevation drawn");
        s.Screenshot("elevation");

        s.Step("Its 0 degree button looks at the house from that side; a second click gives the perspective back");
        s.ClickToolbarButton(ID_DIRECTION_0);
        s.WaitUntil(
            [] {
                CR3DView* pView = pActive3DView();
                // Both are asked for: the direction is recorded and the perspective is off. The
                // second click has to turn the perspective on again.
                return pView->nGetDirectionCommand() == ID_DIRECTION_0 && pView->m_renderer.bIsOrthographic();
            },
            "the view from 0 degrees");
        s.WaitUntil([] { return bHouseShown(); }, "the house seen from 0 degrees");
        s.Screenshot("direction-0");
        s.ClickToolbarButton(ID_DIRECTION_0);
        s.WaitUntil([] { return !pActive3DView()->m_renderer.bIsOrthographic(); }, "the perspective again");

        s.Step("Its Specify angle button asks for the angle and looks at the house from 45 degrees");
        s.ClickToolbarButton(ID_SPECIFY_ANGLE);
        HWND hAngle = s.WaitForDialog(DLG_ELEVATION_ANGLE);
        s.TypeInto(hAngle, ELEVATION_ANGLE, "45");
        s.ClickControl(hAngle, IDOK);
        s.WaitForDialogGone(DLG_ELEVATION_ANGLE);
        s.WaitUntil(
            [] {
                CR3DView* pView = pActive3DView();
                // 45 degrees in the dialog makes an azimuth of 360 - 45 = 315.
                return pView->m_renderer.bIsOrthographic() && std::fabs(pView->m_renderer.dAzimuth - 315.0) < 0.01;
            },
            "the elevation from 45 degrees");
        s.WaitUntil([] { return bHouseShown(); }, "the house seen from 45 degrees");
        s.Screenshot("angle-45");
        s.ClickToolbarButton(ID_ELEVATION);
        s.WaitUntil([] { return !pActive3DView()->m_renderer.bIsOrthographic(); }, "the perspective again");

        s.Step("Moved with Shift and the right button, View > Zoom full centres the house again, Zoom previous "
               "goes back");
        s.OnUi([&] { before = cameraNow(); });
        s.Drag(hView, ptCentre, POINT{ptCentre.x + 120, ptCentre.y}, KV_BUTTON_RIGHT, KV_MOD_SHIFT);
        s.WaitUntil(
            [&] {
                after = cameraNow();
                return after.adTarget[0] > before.adTarget[0] + 100.0;
            },
            "the house moved to the right");
        // Kept as the goal of Zoom previous and, further on, of Ctrl+Home.
        const Camera moved = after;
        s.ChooseMenu("View>Zoom full");
        s.WaitUntil(
            [&] {
                after = cameraNow();
                // Both axes of the window's plane are compared with the opening camera. The way
                // back below looks at the first axis alone, the one the sideways drag was checked
                // on.
                return std::fabs(after.adTarget[0] - opened.adTarget[0]) < 1.0 &&
                       std::fabs(after.adTarget[1] - opened.adTarget[1]) < 1.0;
            },
            "the house centred as it opened");
        s.ChooseMenu("View>Zoom previous");
        s.WaitUntil(
            [&] {
                after = cameraNow();
                return std::fabs(after.adTarget[0] - moved.adTarget[0]) < 1.0;
            },
            "the house where it was moved to");
        s.WaitUntil([] { return bHouseShown(); }, "the house drawn");

        s.Step("Home and Ctrl+Home, the keys the View menu names, do the same");
        s.PressKey(VK_HOME);
        s.WaitUntil(
            [&] {
                after = cameraNow();
                return std::fabs(after.adTarget[0] - opened.adTarget[0]) < 1.0 &&
                       std::fabs(after.adTarget[1] - opened.adTarget[1]) < 1.0;
            },
            "Home: the house centred as it opened");
        s.PressKey(VK_HOME, KV_MOD_CTRL);
        s.WaitUntil(
            [&] {
                after = cameraNow();
                return std::fabs(after.adTarget[0] - moved.adTarget[0]) < 1.0;
            },
            "Ctrl+Home: the house where it was moved to");
        s.WaitUntil([] { return bHouseShown(); }, "the house drawn");

        s.Step("Measure distance (F8): a drag from one point of the house to another gives the distance");
        // Switches the roof surfaces over before measuring. The step does not look at the display
        // it leads to, and the wall checks further down do not depend on it.
        s.ClickToolbarButton(ID_SHOW_ROOF_SURFACES);
        s.PressKey(VK_F8);
        s.WaitUntil([] { return pMeasuring() != nullptr; }, "the measuring runs");
        const POINT ptFrom{ptCentre.x - 60, ptCentre.y + 40}, ptTo{ptCentre.x + 60, ptCentre.y + 40};
        s.MoveMouse(hView, ptFrom);
        s.Drag(hView, ptFrom, ptTo);
        CString strMeasured;
        s.WaitUntil(
            [&] {
                CRCmdDistance3D* pCommand = pMeasuring();
                strMeasured = strStatusPrompt();
                // The status bar must show the command's own text, and that text must not be
                // empty. Otherwise a prompt shown before the drag, or two empty texts, could pass
                // for a measurement.
                return pCommand != nullptr && !pCommand->strMeasurement().IsEmpty() &&
                       strMeasured == pCommand->strMeasurement();
            },
            "the measured distance in the status bar");
        s.Screenshot("measured");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return pMeasuring() == nullptr; }, "the measuring ended");

        s.Step("The context menu's Copy puts the picture of the house on the clipboard");
        const POINT ptEmpty{20, 20};
        s.Click(hView, ptEmpty, KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Copy");
        s.WaitUntil([] { return dClipboardInk() > 0.05; }, "a picture of the house on the clipboard");

        s.Step("The context menu's Animated day turns the light round the house; a key stops it");
        float fAngleBefore = 0.0f;
        // The angle before the start. A running animation counts only once the angle has really
        // changed, not when the view merely says that it is animating.
        s.OnUi([&] { fAngleBefore = pGetLightSettings()->m_fCompassAngle; });
        s.Click(hView, ptEmpty, KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Animated day");
        s.WaitUntil(
            [&] { return pActive3DView()->bAnimating() && pGetLightSettings()->m_fCompassAngle != fAngleBefore; },
            "the light turning");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return !pActive3DView()->bAnimating(); }, "the animation stopped");

        s.Step("View > Drawing preferences..., its Lighting page: light from the left, OK");
        s.ChooseMenu("View>Drawing preferences...");
        HWND hSheet = s.WaitForDialog(DLG_DRAWING_SHEET_3D);
        s.ClickTab(hSheet, "Lighting");
        s.ClickControl(hSheet, LIGHT_FROM_THE_LEFT);
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(DLG_DRAWING_SHEET_3D);
        // The settings are compared as text, so the two decimals matter: "210" would not do.
        s.WaitUntil(
            [] { return strProgramIniValue("CompassAngle") == "210.00" && strProgramIniValue("LightHeight") == "45.00"; },
            "the light from the left kept in the program's settings");
        s.WaitUntil([] { return bHouseShown(); }, "the house drawn in its new light");
        s.Screenshot("light-from-the-left");
        const CGPoint ptFace(5000.0, dFrontWallFace, 1200.0);
        Seen lit;
        // Keeps the wall's colour in the new light as the measure for the next step, and waits
        // until the pixel really belongs to the wall.
        s.WaitUntil(
            [&] {
                lit = seenNow(ptFace);
                return lit.bDepth && std::fabs(lit.ptDepth.y - dFrontWallFace) < 60.0;
            },
            "the front wall in the light from the left");

        s.Step("The Lighting page's Background slider moved to its left end (Home), OK: the front wall darkens");
        s.ChooseMenu("View>Drawing preferences...");
        hSheet = s.WaitForDialog(DLG_DRAWING_SHEET_3D);
        s.ClickTab(hSheet, "Lighting");
        s.ClickControl(hSheet, LIGHT_BACKGROUND);
        s.PressKey(VK_HOME);
        // Waited for before OK is clicked: the slider's value reaches the settings while the sheet
        // is still open.
        s.WaitUntil([] { return strProgramIniValue("Background") == "0.00"; }, "no background light kept");
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(DLG_DRAWING_SHEET_3D);
        Seen dark;
        s.WaitUntil(
            [&] {
                dark = seenNow(ptFace);
                // At least a tenth darker in red: for a lit value of 150 the new one has to be
                // below 135. Whole numbers are multiplied so that nothing is lost by dividing.
                return dark.bDepth && GetRValue(dark.cr) * 100 < GetRValue(lit.cr) * 90;
            },
            "the front wall drawn darker without background light");
        s.Screenshot("no-background-light");

        s.Step("Its Texture page: the roof's (none) is taken at once; Cancel puts the roof's picture back");
        constexpr int nCommonRoofTexture = 7;
        CString strRoofTexture;
        // The name to compare with after Cancel. It must not be empty, or both the change to
        // (none) and the return from it would show nothing.
        s.OnUi([&] { strRoofTexture = pGetActiveDoc()->pGetCommon()->strGetText(nCommonRoofTexture); });
        ASSERT_FALSE(strRoofTexture.IsEmpty()) << "the sample's roof has a picture";
        s.ChooseMenu("View>Drawing preferences...");
        hSheet = s.WaitForDialog(DLG_DRAWING_SHEET_3D);
        s.ClickTab(hSheet, "Texture");
        s.SelectComboItem(hSheet, TEXTURE_ROOF, "(none)");
        s.WaitUntil([] { return pGetActiveDoc()->pGetCommon()->strGetText(nCommonRoofTexture).IsEmpty(); },
                    "the roof without a picture while the page is open");
        s.Screenshot("roof-without-texture");
        s.ClickControl(hSheet, IDCANCEL);
        s.WaitForDialogGone(DLG_DRAWING_SHEET_3D);
        s.OnUi([&] {
            EXPECT_EQ(pGetActiveDoc()->pGetCommon()->strGetText(nCommonRoofTexture).CompareNoCase(strRoofTexture), 0);
        });

        s.Step("Two bookmarks, the view turned between them; the context menu's Animate flies between them; a key stops it");
        Camera atFirst, atSecond;
        // The camera at the moment the bookmark is made, kept to check later that each way to the
        // bookmark ends there. atSecond does the same after the turn.
        s.OnUi([&] { atFirst = cameraNow(); });
        s.Click(hView, ptEmpty, KV_BUTTON_RIGHT);
        s.ChoosePopupItem("New bookmark");
        s.Drag(hView, ptCentre, POINT{ptCentre.x + 150, ptCentre.y});
        s.WaitUntil([] { return AfxGetMainWnd()->IsWindowEnabled() && bHouseShown(); }, "the turned house drawn");
        s.OnUi([&] { atSecond = cameraNow(); });
        s.Click(hView, ptEmpty, KV_BUTTON_RIGHT);
        s.ChoosePopupItem("New bookmark");
        s.WaitUntil([] { return strBookmarks() == "Bookmark 1 Bookmark 2"; }, "two bookmarks");
        s.OnUi([&] { before = cameraNow(); });
        s.Click(hView, ptEmpty, KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Animate");
        s.WaitUntil(
            [&] {
                after = cameraNow();
                // The flight is proved by movement as well: the azimuth has to change by more than
                // half a degree while the view says that it is animating.
                return pActive3DView()->bAnimating() && std::fabs(after.dAzimuth - before.dAzimuth) > 0.5;
            },
            "the camera flying to the other bookmark");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return !pActive3DView()->bAnimating(); }, "the flight stopped");

        // Each way to a bookmark must end on the camera it was made with.
        auto waitAtBookmark = [&](int nIndex, const Camera& at, LPCTSTR lpszWhat) {
            // Bookmarks count from 0, so the key 1 leads to index 0. The flight must be over too,
            // since a camera passing by could have the right angles for a moment. The target is
            // not compared.
            s.WaitUntil(
                [&] {
                    const Camera now = cameraNow();
                    return pActive3DView()->m_nBookmark == nIndex && !pActive3DView()->bAnimating() &&
                           std::fabs(now.dAzimuth - at.dAzimuth) < 0.01 && std::fabs(now.dTilt - at.dTilt) < 0.01;
                },
                lpszWhat);
        };
        s.Step("The keys 1 and 2 go to the first and the second bookmark");
        s.PressKey('1');
        waitAtBookmark(0, atFirst, "the camera of the first bookmark");
        s.PressKey('2');
        waitAtBookmark(1, atSecond, "the camera of the second bookmark");

        s.Step("Tab goes on to the next bookmark, round to the first; Shift+Tab back to the last");
        // The view is on the last of two bookmarks, so going on wraps round to index 0, and
        // Shift+Tab from there wraps back to index 1.
        s.PressKey(VK_TAB);
        waitAtBookmark(0, atFirst, "the first bookmark after the last");
        s.PressKey(VK_TAB, KV_MOD_SHIFT);
        waitAtBookmark(1, atSecond, "the last bookmark before the first");

        s.Step("The context menu's Go to lists the bookmarks by name and goes to the one chosen");
        s.Click(hView, ptEmpty, KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Go to>Bookmark 1");
        waitAtBookmark(0, atFirst, "the camera of Bookmark 1");

        s.Step("The arrow keys move the camera sideways, with Shift turn it; numeric-pad + and - move it along the "
               "look; Home brings the home camera back");
        struct KeyMove
        {
            LPCTSTR lpszName;
            UINT nKey, nModifiers;
            bool (*bMoved)(const Camera& before, const Camera& after);
        };
        // Each row has a key and the change it must make. Shift+Down lowers the tilt by 5: from 20
        // to 15 the test reads 15 - 20 + 5 = 0. The turning keys are checked for their exact step,
        // the others for a move of more than 100, and the numeric-pad rows accept either
        // direction.
        const KeyMove aKeyMoves[] = {
            {"Left", VK_LEFT, 0, [](const Camera& b, const Camera& a) { return a.adTarget[0] > b.adTarget[0] + 100.0; }},
            {"Up", VK_UP, 0, [](const Camera& b, const Camera& a) { return a.adTarget[1] < b.adTarget[1] - 100.0; }},
            {"Shift+Left", VK_LEFT, KV_MOD_SHIFT,
             [](const Camera& b, const Camera& a) { return std::fabs(a.dAzimuth - b.dAzimuth - 5.0) < 0.01; }},
            {"Shift+Down", VK_DOWN, KV_MOD_SHIFT,
             [](const Camera& b, const Camera& a) { return std::fabs(a.dTilt - b.dTilt + 5.0) < 0.01; }},
            {"numeric-pad +", VK_ADD, 0,
             [](const Camera& b, const Camera& a) { return std::fabs(a.adTarget[2] - b.adTarget[2]) > 100.0; }},
            {"numeric-pad -", VK_SUBTRACT, 0,
             [](const Camera& b, const Camera& a) { return std::fabs(a.adTarget[2] - b.adTarget[2]) > 100.0; }},
        };
        for (const KeyMove& move : aKeyMoves) {
            // Read again for every key, so each row is judged by its own change and not by what
            // the rows before it did.
            s.OnUi([&] { before = cameraNow(); });
            s.PressKey(move.nKey, move.nModifiers);
            s.WaitUntil([&] { return move.bMoved(before, cameraNow()); }, move.lpszName);
        }
        s.PressKey(VK_HOME);
        s.WaitUntil(
            [] {
                const CRRenderer& r = pActive3DView()->m_renderer;
                const Camera now = cameraNow();
                // The home angles and target are copied over as they are, so an exact comparison
                // is right. In the home angles index 2 is the azimuth and index 0 the tilt.
                return now.dAzimuth == r.m_adHomeAngles[2] && now.dTilt == r.m_adHomeAngles[0] &&
                       now.adTarget[2] == r.m_adHomeTarget[2];
            },
            "the home camera");
        s.WaitUntil([] { return bHouseShown(); }, "the house drawn from the home camera");

        s.Step("File > Settings roof... of the 3D window opens the roof settings; OK closes them, the project changed");
        s.ChooseMenu("File>Settings roof...");
        HWND hSettings = nullptr;
        CString strCaption;
        s.WaitUntil(
            [&] {
                // GetActiveWindow knows the windows of the calling thread alone, so this has to
                // run on the program's thread. Any visible active window other than the main one
                // is taken as the settings window, and its caption is checked afterwards.
                HWND hActive = ::GetActiveWindow();
                hSettings = hActive != AfxGetMainWnd()->GetSafeHwnd() && ::IsWindowVisible(hActive) ? hActive : nullptr;
                char sz[64] = {};
                if (hSettings != nullptr)
                    ::GetWindowText(hSettings, sz, sizeof sz);
                strCaption = sz;
                return hSettings != nullptr;
            },
            "the roof settings");
        EXPECT_EQ(strCaption.Find("Settings roof"), 0) << (LPCTSTR)strCaption;
        s.ClickControl(hSettings, IDOK);
        // Closed can mean destroyed or merely hidden. The handle is tested first, as a destroyed
        // window has no visibility to ask for.
        s.WaitUntil([&] { return !::IsWindow(hSettings) || !::IsWindowVisible(hSettings); }, "the settings closed");
        s.WaitUntil([] { return pGetActiveDoc()->IsModified() != FALSE; }, "the project marked changed");

        s.Step("Ctrl+A in the 3D window selects every truss of the project");
        // A click on an empty spot clears the selection, so that the count after Ctrl+A is due to
        // the key.
        s.Click(hView, ptEmpty);
        s.WaitUntil([] { return nSelectedTruss() < 0; }, "nothing selected");
        s.PressKey('A', KV_MOD_CTRL);
        s.WaitUntil(
            [] {
                CKapDoc* pDoc = pGetActiveDoc();
                // Without the first test a project with no trusses would pass, as 0 equals 0. The
                // counts are compared, not the objects.
                return pDoc->pGetTrussAr()->GetSize() > 0 &&
                       pDoc->pGetSelection()->GetSize() == pDoc->pGetTrussAr()->GetSize();
            },
            "every truss selected");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nSelectedTruss() < 0; }, "nothing selected again after Escape");

        s.Step("The toolbar's Light... button: Background 1, OK: the front wall brightens at once");
        Seen before3;
        s.WaitUntil(
            [&] {
                // The wall as it stands after the background light was taken away, which leaves
                // room for it to become brighter.
                before3 = seenNow(ptFace);
                return before3.bDepth && bHouseShown();
            },
            "the front wall drawn");
        s.ClickToolbarButton(ID_LIGHT_DIALOG);
        HWND hLight = s.WaitForDialog(DLG_LIGHT);
        s.TypeInto(hLight, LIGHT_DIALOG_BACKGROUND, "1");
        s.ClickControl(hLight, IDOK);
        s.WaitForDialogGone(DLG_LIGHT);
        s.WaitUntil([] { return std::fabs(pGetLightSettings()->m_fBackground - 1.0f) < 1e-6f; }, "the background 1");
        s.WaitUntil(
            [&] {
                const Seen bright = seenNow(ptFace);
                // The counterpart of the darkening test: from a red of 90 the new value has to be
                // above 100.
                return bright.bDepth && GetRValue(bright.cr) * 90 > GetRValue(before3.cr) * 100;
            },
            "the front wall drawn brighter");
        s.Screenshot("light-dialog-background-1");

        s.Step("The toolbar's Replay 3D export button, pressed, shows the project's 3D export file, which this "
               "project has not: the window is empty; pressed again, the house is back");
        s.ClickToolbarButton(ID_REPLAY);
        // The frame is drawn and the button is pressed, yet no more than 100 pixels differ from
        // the background. This needs the export file to be absent, which the removal at the end of
        // the scenario keeps true for the next run.
        s.WaitUntil([] { return bPressedIn3D(ID_REPLAY) && bFrameDrawn() && !bHouseShown(); }, "an empty window");
        s.Screenshot("replay-without-export-file");
        s.ClickToolbarButton(ID_REPLAY);
        s.WaitUntil([] { return !bPressedIn3D(ID_REPLAY) && bHouseShown(); }, "the house drawn again");

        s.Step("F3 in the 3D window brings the plan window to the front, no second plan window opens");
        int nPlanViews = 0;
        s.OnUi([&] { nPlanViews = nPlanViewsOf(pGetActiveDoc()); });
        s.PressKey(VK_F3);
        s.WaitUntil(
            [&] {
                auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
                CMDIChildWnd* pChild = pMain != nullptr ? pMain->MDIGetActive() : nullptr;
                // The active child window must hold a plan view, and the number of plan views must
                // be the one counted before the key.
                return pChild != nullptr && DYNAMIC_DOWNCAST(CKapView, pChild->GetActiveView()) != nullptr &&
                       nPlanViewsOf(pGetActiveDoc()) == nPlanViews;
            },
            "the plan window active");
        s.Screenshot("plan-after-f3");

        s.Step("File > Export... as a 3D export beside the project, View > 3D, the Replay 3D export button: "
               "the window shows the written file; pressed again, the house itself");
        s.ChooseMenu("File>Export...");
        HWND hExport = s.WaitForDialog(SCENARIO_FILE_DIALOG);
        s.SelectComboItem(hExport, SCENARIO_FILE_DIALOG_TYPES, "3D export (*.kqe)");
        s.TypeInto(hExport, SCENARIO_FILE_DIALOG_NAME, strProgramPath(pathSceneExport()));
        s.ClickControl(hExport, IDOK);
        s.WaitForDialogGone(SCENARIO_FILE_DIALOG);
        s.WaitUntil(
            [] {
                std::error_code ec;
                // Until the file exists file_size sets the error code and gives the largest
                // possible number, which is above 0. The second test is therefore needed, and it
                // has to come after the call that sets ec.
                return std::filesystem::file_size(pathSceneExport(), ec) > 0 && !ec;
            },
            "the 3D export written", 30000);
        // The F3 step left the plan window in front, and the export was started from there. The
        // replay button belongs to the 3D window, which has to come back first.
        s.ChooseMenu("View>3D");
        s.WaitUntil([] { return bHouseShown(); }, "the 3D window in front");
        s.ClickToolbarButton(ID_REPLAY);
        s.WaitUntil([] { return bPressedIn3D(ID_REPLAY) && bHouseShown(); }, "the replayed export drawn");
        s.Screenshot("replay-of-written-export");
        s.ClickToolbarButton(ID_REPLAY);
        s.WaitUntil([] { return !bPressedIn3D(ID_REPLAY) && bHouseShown(); }, "the house drawn again");
        std::filesystem::remove(pathSceneExport());

        s.Step("File > Exit, the changed display not kept");
        vExitDiscardingChanges(s);
    });
}

// What the 3D window's display tools act on: the view's show-mode flags, the
// project's Z tolerance, the pressed state of the tools themselves and the
// direction the house is looked at from.
struct DisplayState
{
    std::vector<UINT> aFlags;
    double dZTolerance = 0.0;
    std::vector<bool> aPressed;
    int nDirection = 0;
    bool bElevation = false;
    // Compares all five parts exactly. A tool need not touch the same part as another, so a
    // difference in any of them counts as a change of the display.
    bool operator==(const DisplayState& o) const
    {
        return aFlags == o.aFlags && dZTolerance == o.dZTolerance && aPressed == o.aPressed &&
               nDirection == o.nDirection && bElevation == o.bElevation;
    }
};

// A button and the name used in the step's title. The table may list a number twice in a row,
// which then checks switching over and switching back.
struct DisplayTool
{
    UINT nId;
    LPCTSTR lpszName;
};

// In an order in which each click changes what is shown: a level after
// another level, a drawing style of a kind while that kind is shown.
const DisplayTool aDisplayTools[] = {
    {32807, "Show wall"},
    {32807, "Show wall again"},
    {32961, "Line diagram wall"},
    {32962, "Solid wall"},
    {32806, "Show roof surfaces"},
    {32963, "Line diagram roof"},
    {32964, "Solid roof"},
    {33254, "Transparent roof"},
    {33041, "Increase Z-tolerance"},
    {33042, "Decrease Z-tolerance"},
    {32965, "Line diagram truss"},
    {32965, "Line diagram truss again"},
    {32966, "Solid truss"},
    {32966, "Solid truss again"},
    {33044, "Ceiling level"},
    {33045, "Rafter level"},
    {33307, "Collar level"},
    {33043, "All levels"},
    {32805, "Show trusses"},
    {32805, "Show trusses again"},
    {33033, "Show bracing"},
    {33346, "Attic Room"},
    {32959, "90 degree view"},
    {32958, "180 degree view"},
    {32960, "270 degree view"},
    {32972, "Bird's eye view"},
    {32972, "Bird's eye view again, back to the perspective"},
    {2305, "Line diagram decking component"},
    {2304, "Transparent decking component"},
    {2303, "Solid decking component"},
    {33260, "Show all contour lines"},
    {33260, "Show all contour lines again"},
};

// The style of the command's button on the 3D toolbar of the window the
// active 3D view is in; 0 without one.
UINT uStyleIn3D(UINT nId)
{
    // The frame is asked for its toolbar functions and not for its own class, so the same code
    // serves a view in the main window and one in a separate window.
    CR3DView* pView = pActive3DView();
    auto* pTools = pView != nullptr ? dynamic_cast<CRThreeDToolbarFunctions*>(pView->GetParentFrame()) : nullptr;
    CRToolBar* pBar = pTools != nullptr ? pTools->pGetToolBar() : nullptr;
    const int n = pBar != nullptr ? pBar->CommandToIndex(nId) : -1;
    // A missing view, toolbar or button gives 0, which reads as neither pressed nor disabled. A
    // wait for "pressed" or "disabled" then goes on, while a test for "not pressed" is met.
    return n >= 0 ? pBar->GetButtonStyle(n) : 0u;
}

bool bPressedIn3D(UINT nId) { return (uStyleIn3D(nId) & TBBS_CHECKED) != 0; }

bool bDisabledIn3D(UINT nId) { return (uStyleIn3D(nId) & TBBS_DISABLED) != 0; }

// The show-mode flag of the active view, 0 also when there is no 3D view. Callers look at zero or
// not zero, not at the value.
UINT uShowFlag(int nFlag)
{
    CR3DView* pView = pActive3DView();
    return pView != nullptr ? pView->m_pShowMode->uGetFlag(nFlag) : 0u;
}

// Takes a snapshot on the program's thread. The flags are read by index from 0 to 127 in a fixed
// order, so two snapshots can be compared element by element. Without a view the state is empty.
DisplayState displayNow()
{
    DisplayState state;
    CR3DView* pView = pActive3DView();
    if (pView == nullptr)
        return state;
    for (int n = 0; n < 128; ++n)
        state.aFlags.push_back(pView->m_pShowMode->uGetFlag(n));
    // The tolerance is kept with the project and not among the view's flags, so the two
    // Z-tolerance tools need it read separately.
    state.dZTolerance = pGetActiveDoc()->dGetCommonReal(29);
    for (const DisplayTool& tool : aDisplayTools)
        state.aPressed.push_back(bPressedIn3D(tool.nId));
    state.nDirection = pView->nGetDirectionCommand();
    state.bElevation = pView->m_renderer.bIsOrthographic();
    return state;
}

// One frame of the 3D window drawn anew, its pixels, and the picks on a grid
// of points over it and over the whole window.
struct FrameSeen
{
    std::vector<unsigned char> aPixels;
    std::vector<CGOpenGLHitAr> aPicks;
};

// Draws one frame with the truss pass in the way asked for, reads it back and collects the picks.
// The flag stays on the renderer afterwards, so the last of several calls decides how the view
// goes on drawing. An empty result means no view or no usable context.
FrameSeen frameSeenNow(bool bBatchTrussPass)
{
    FrameSeen seen;
    CR3DView* pView = pActive3DView();
    if (pView == nullptr)
        return seen;
    CGOpenGLView::vJoinRenderThread();
    pView->m_renderer.m_bBatchTrussPass = bBatchTrussPass;
    // Without this the frame could be replayed from lists built by the other pass, and the two
    // would be compared with themselves.
    pView->m_renderer.vInvalidateLists();
    // The calls to OpenGL below act on the current context, so nothing may be drawn or read until
    // this view's is the current one.
    if (!pView->bMakeCurrent())
        return seen;
    pView->vFulRender(pView->pGetContext());
    GLint anViewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, anViewport);
    // Four bytes for each pixel, so a row's length is a multiple of four and OpenGL's default row
    // alignment adds no padding. The buffer fits exactly.
    seen.aPixels.resize(size_t(anViewport[2]) * size_t(anViewport[3]) * 4);
    glReadPixels(anViewport[0], anViewport[1], anViewport[2], anViewport[3], GL_RGBA, GL_UNSIGNED_BYTE,
                 seen.aPixels.data());
    CRect rect;
    pView->GetClientRect(&rect);
    // In a window of 800 by 600 both steps are 50, which makes 12 rows of 16 points, 192 picks.
    // The lower limit of 8 keeps the step from becoming 0 in a tiny window, where the loop would
    // not end.
    for (int y = rect.top + 4; y < rect.bottom; y += std::max(8, rect.Height() / 12))
        for (int x = rect.left + 4; x < rect.right; x += std::max(8, rect.Width() / 16)) {
            CGOpenGLHitAr aHits;
            pView->bSelect(x - 3, y - 3, x + 3, y + 3, aHits);
            seen.aPicks.push_back(aHits);
        }
    CGOpenGLHitAr aAll;
    pView->bSelect(rect.left, rect.top, rect.right, rect.bottom, aAll);
    // The pick over the whole window is put last; the scenario finds it with back() and looks for
    // the trusses in it.
    seen.aPicks.push_back(aAll);
    return seen;
}

// Same number of hits, in the same order, with the same names and exactly the same depths. No
// tolerance is given, since both passes draw the same geometry from the same camera.
bool bSameHits(const CGOpenGLHitAr& a, const CGOpenGLHitAr& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].m_aNames != b[i].m_aNames || a[i].m_dMinDepth != b[i].m_dMinDepth ||
            a[i].m_dMaxDepth != b[i].m_dMaxDepth)
            return false;
    return true;
}

// The truss pass sends the house's members through a batch that holds
// state, all faces of a truss before its edges; the same pass sent call by
// call must give the very same frame and the same picks, from two sides.
void vCompareTheTrussPassWithTheCallByCallPass()
{
    vRunScenario("View3DTrussPass", {strProgramPath(pathSamplePackage("gable.kqv"))}, [](CKvScenario& s) {
        vOpenTheHouseIn3D(s);
        int nTimber = 0;
        for (double dTurn : {0.0, 40.0}) {
            s.Step(dTurn == 0.0 ? "The house as it opens: batched and call by call"
                                : "Turned by 40 degrees: batched and call by call");
            FrameSeen batched, direct;
            int nTrussHits = 0;
            s.OnUi([&] {
                CR3DView* pView = pActive3DView();
                // A failure here leaves the inner function only. The frames then stay empty, and
                // the check for an empty picture below ends the scenario.
                ASSERT_NE(pView, nullptr);
                pView->m_renderer.dAzimuth += dTurn;
                // Call by call first and batched second, so that the renderer is left with the
                // batch switched on.
                direct = frameSeenNow(false);
                batched = frameSeenNow(true);
                CKapDoc* pDoc = pGetActiveDoc();
                std::set<UINT> aTrussNames;
                for (INT_PTR i = 0; i < pDoc->pGetTrussAr()->GetSize(); ++i)
                    aTrussNames.insert(nGLNameOf(pDoc->pGetTrussAr()->GetAt(i)));
                // Counts the hits of the whole-window pick that carry a truss's name. Two equal
                // lists without any truss would prove nothing, so this count must be above 0.
                for (const CGOpenGLHit& hit : direct.aPicks.back())
                    for (UINT nName : hit.m_aNames)
                        nTrussHits += aTrussNames.count(nName) != 0 ? 1 : 0;
                pView->RedrawWindow();
            });
            ASSERT_FALSE(direct.aPixels.empty()) << "no frame drawn";
            ASSERT_EQ(batched.aPixels.size(), direct.aPixels.size());
            int nDiffering = 0;
            for (size_t i = 0; i < direct.aPixels.size(); i += 4) {
                // Compares red, green and blue and leaves out the fourth byte, which is not seen
                // on the screen.
                nDiffering += std::memcmp(&direct.aPixels[i], &batched.aPixels[i], 3) != 0 ? 1 : 0;
                // Added up over both turns, and asked for at the end: equal pictures count only if
                // some timber was drawn in them.
                nTimber += bTimber(RGB(direct.aPixels[i], direct.aPixels[i + 1], direct.aPixels[i + 2])) ? 1 : 0;
            }
            EXPECT_EQ(nDiffering, 0) << "pixels differ, turned by " << dTurn;
            EXPECT_GT(nTrussHits, 0) << "no truss among the picks";
            ASSERT_EQ(batched.aPicks.size(), direct.aPicks.size());
            for (size_t i = 0; i < direct.aPicks.size(); ++i)
                EXPECT_TRUE(bSameHits(batched.aPicks[i], direct.aPicks[i])) << "pick " << i << ", turned by " << dTurn;
        }
        EXPECT_GT(nTimber, 0) << "no truss timber in either picture";
        s.Step("File > Exit, the changed display not kept");
        vExitDiscardingChanges(s);
    });
}

// First the walls are checked closely by depth and colour, then each tool of the table is clicked
// for any change, and at last some show tools are checked against their own flag. The last part
// reads the state it finds, because the table leaves the display changed.
void vWorkTheDisplayTools()
{
    vRunScenario("View3DDisplay", {strProgramPath(pathSamplePackage("gable.kqv"))}, [](CKvScenario& s) {
        vOpenTheHouseIn3D(s);

        // Walls drawn as their top plates only leave the front wall's face
        // open: the picture there is no longer the wall.
        const CGPoint ptWall(5000.0, dFrontWallFace, 1200.0);
        auto bWallFaceSeen = [&](const Seen& seen) {
            return seen.bDepth && std::fabs(seen.ptDepth.y - dFrontWallFace) < 60.0 &&
                   std::fabs(seen.ptDepth.z - ptWall.z) < 100.0;
        };
        s.Step("The house is drawn with its walls solid");
        Seen solid;
        s.WaitUntil(
            [&] {
                // Kept as the reference: the wall has to give this very colour again at the end,
                // as neither camera nor light changes in between.
                solid = seenNow(ptWall);
                return bFrameDrawn() && bWallFaceSeen(solid) && bPressedIn3D(32962);
            },
            "the front wall's face seen, Solid wall pressed");
        s.Step("The 3D toolbar's Wall plates only draws the walls as their top plates alone");
        s.ClickToolbarButton(33038);
        Seen plates;
        s.WaitUntil(
            [&] {
                plates = seenNow(ptWall);
                // Flags, buttons and picture must all have followed: flag 30 on and 22 off, the
                // pressed button changed over, and another depth and colour where the wall's face
                // was.
                return uShowFlag(30) != 0 && uShowFlag(22) == 0 && bPressedIn3D(33038) && !bPressedIn3D(32962) &&
                       bFrameDrawn() && !bWallFaceSeen(plates) && plates.cr != solid.cr;
            },
            "Wall plates only pressed, the front wall's face gone from the picture");
        s.Screenshot("wall-plates-only");
        s.Step("Solid wall draws the walls whole again");
        s.ClickToolbarButton(32962);
        s.WaitUntil(
            [&] {
                const Seen seen = seenNow(ptWall);
                return uShowFlag(30) == 0 && uShowFlag(22) != 0 && !bPressedIn3D(33038) && bPressedIn3D(32962) &&
                       bFrameDrawn() && bWallFaceSeen(seen) && seen.cr == solid.cr;
            },
            "Solid wall pressed, the front wall's face seen again");

        for (const DisplayTool& tool : aDisplayTools) {
            CString strStep;
            strStep.Format("The 3D toolbar's %s changes the display, and the house is drawn again", tool.lpszName);
            s.Step(strStep);
            DisplayState before;
            // Taken afresh before each click, so every tool has to make a change of its own. Two
            // clicks on the same button are two changes.
            s.OnUi([&] { before = displayNow(); });
            s.ClickToolbarButton(tool.nId);
            s.WaitUntil([&] { return !(displayNow() == before); }, strStep);
            s.WaitUntil([] { return bFrameDrawn(); }, "the house drawn");
        }
        s.Screenshot("display-tools");

        // The show tools a house without wall panels and braces still
        // switches: each pressed exactly while its display flag is on.
        struct ShowTool
        {
            UINT nId;
            int nFlag;
            LPCTSTR lpszName;
        };
        // Switches one tool over and waits until its flag is the opposite of what it was and the
        // button agrees with it. It starts from whatever state it finds, so two calls in a row put
        // the display back.
        auto vToggle = [&](const ShowTool& tool) {
            CString strStep;
            strStep.Format("The 3D toolbar's %s switches its display flag and shows itself pressed while it is on",
                           tool.lpszName);
            s.Step(strStep);
            UINT uBefore = 0;
            s.OnUi([&] { uBefore = uShowFlag(tool.nFlag); });
            s.ClickToolbarButton(tool.nId);
            s.WaitUntil(
                [&] {
                    const UINT uNow = uShowFlag(tool.nFlag);
                    return (uNow != 0) != (uBefore != 0) && bPressedIn3D(tool.nId) == (uNow != 0) && bFrameDrawn();
                },
                strStep);
        };
        const ShowTool wallPanel{33245, 55, "Show wall panel"}, wallSides{32967, 1, "Show wall int./ext."},
            bracing{33033, 38, "Show bracing"}, allBracing{33032, 39, "Show all bracing"};
        for (const ShowTool& tool : {wallPanel, wallPanel, wallSides, wallSides})
            vToggle(tool);
        // The table above clicked Show bracing once, so its state depends on how the program
        // started. It must be on before Show all bracing can be worked, as that button is disabled
        // while the bracing is hidden.
        bool bBracing = false;
        s.OnUi([&] { bBracing = uShowFlag(38) != 0; });
        if (!bBracing)
            vToggle(bracing);
        vToggle(allBracing);
        vToggle(allBracing);
        // Leaves the bracing hidden, which the next step needs to see the dependent button
        // disabled. One more switch then enables it again.
        vToggle(bracing);
        s.Step("With the bracing hidden, Show all bracing is off");
        s.WaitUntil([] { return bDisabledIn3D(33032); }, "Show all bracing disabled");
        vToggle(bracing);
        s.WaitUntil([] { return !bDisabledIn3D(33032); }, "Show all bracing enabled again");

        s.Step("The house has one layer: the 3D toolbar's Display all layers is off");
        s.WaitUntil([] { return bDisabledIn3D(32982); }, "Display all layers disabled");

        s.Step("File > Exit, the changed display not kept");
        vExitDiscardingChanges(s);
    });
}
} // namespace view3dscenario

TEST(View3D, TheGableHouseShowsSolidWallsRoofAndTrussesAndAClickSelectsATruss)
{
    // The skip leaves the test at once, so the program is not started where the sample package has
    // not been built, and the result reads as skipped and not as failed.
    if (!std::filesystem::exists(pathSamplePackage("gable.kqv")))
        GTEST_SKIP() << "the build has not made the sample houses";
    view3dscenario::vLookAtTheHouseIn3D();
}

TEST(View3D, TheSeparate3DWindowShowsTheHouseWithItsOwnToolbarAndGivesTheViewBack)
{
    if (!std::filesystem::exists(pathSamplePackage("gable.kqv")))
        GTEST_SKIP() << "the build has not made the sample houses";
    view3dscenario::vLookAtTheHouseInASeparateWindow();
}

TEST(View3D, ElevationDirectionAngleZoomFullMeasureCopyAnimatedDayAndLightWorkInThe3DWindow)
{
    if (!std::filesystem::exists(pathSamplePackage("gable.kqv")))
        GTEST_SKIP() << "the build has not made the sample houses";
    view3dscenario::vWorkTheCameraToolsMeasureCopyAndLight();
}

TEST(View3D, EachDisplayAndDirectionToolOfThe3DToolbarChangesWhatTheWindowShows)
{
    if (!std::filesystem::exists(pathSamplePackage("gable.kqv")))
        GTEST_SKIP() << "the build has not made the sample houses";
    view3dscenario::vWorkTheDisplayTools();
}

TEST(View3D, TheTrussPassDrawsAndPicksTheHouseAsTheCallByCallPassDoes)
{
    if (!std::filesystem::exists(pathSamplePackage("gable.kqv")))
        GTEST_SKIP() << "the build has not made the sample houses";
    view3dscenario::vCompareTheTrussPassWithTheCallByCallPass();
}

TEST(View3D, AHouseWithoutItsTexturePicturesNamesEachOnceAndTurnsMovesAndZooms)
{
    // Looks for the full sample package, since the one without pictures is made from it when the
    // scenario starts.
    if (!std::filesystem::exists(pathSamplePackage("gable.kqv")))
        GTEST_SKIP() << "the build has not made the sample houses";
    view3dscenario::vTurnMoveAndZoomAHouseWithoutTextures();
}
