// Statics whose painting the program takes over: one whose procedure a
// CWnd replaced paints through its OnPaint (its own look only when the
// message goes on to the static), and an owner-drawn one through its
// parent's WM_DRAWITEM.
#include "TestApp.h"
#include "WidgetPixels.h"

#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <QFontMetrics>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace kv_staticpainttest {

using kv_widgetpixels::picture;
using kv_widgetpixels::pixel;

const COLORREF kRed = RGB(200, 10, 10);
const COLORREF kGreen = RGB(10, 180, 20);

// Paints itself red all over; bOwnLookFirst lets the static draw its text
// first and then marks only the top-left corner.
class PaintedStatic : public CStatic
{
public:
    bool m_bOwnLookFirst = false;
    int m_nPaints = 0;
    afx_msg void OnPaint()
    {
        // Counted before either branch, so the tests see that the paint came through this handler
        // whichever way it is drawn.
        ++m_nPaints;
        if (m_bOwnLookFirst) {
            // Hands the current paint message to the static's own procedure, which draws the
            // caption and uses up the update region. The mark is therefore drawn with a client DC;
            // a paint DC opened now would be clipped to nothing.
            Default();
            CClientDC dc(this);
            dc.FillSolidRect(0, 0, 3, 3, kRed);
            return;
        }
        // Here the message never reaches the static, so its caption is not drawn. The paint DC
        // also validates the window, without which WM_PAINT would keep coming.
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        dc.FillSolidRect(&rc, kRed);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PaintedStatic, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

class Host : public CWnd
{
public:
    UINT m_nCtlType = 0;
    int m_nCtlId = 0;
    CRect m_rcItem;
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDis)
    {
        m_nCtlId = nIDCtl;
        m_nCtlType = lpDis->CtlType;
        m_rcItem = lpDis->rcItem;
        // The DC belongs to the sender of the message. FromHandle only wraps it, so nothing is
        // released here.
        CDC::FromHandle(lpDis->hDC)->FillSolidRect(&lpDis->rcItem, kGreen);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Host, CWnd)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

class StaticPaintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    }
    void TearDown() override { m_host.DestroyWindow(); }
    Host m_host;
};

TEST_F(StaticPaintTest, AStaticTakenOverByACWndPaintsThroughItsOnPaint)
{
    // Made by the framework object and attached to a bare static later.
    PaintedStatic made, attached;
    ASSERT_TRUE(made.Create("Caption", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(0, 0, 60, 20), &m_host, 101));
    HWND hBare = ::CreateWindowEx(0, WC_STATIC, "Caption", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 30, 60, 20, m_host.m_hWnd,
                                  (HMENU)102, nullptr, nullptr);
    // Replaces the procedure of a window that already exists. From here on its messages go through
    // PaintedStatic's map, just as for the one made by Create.
    ASSERT_TRUE(attached.SubclassWindow(hBare));
    for (PaintedStatic* p : {&made, &attached}) {
        QImage img = picture(p->m_hWnd);
        ASSERT_EQ(img.size(), QSize(60, 20));
        EXPECT_GE(p->m_nPaints, 1);
        EXPECT_EQ(pixel(img, 0, 0), kRed);
        // (59, 19) is the last pixel of a 60 by 20 picture, so the two corners show that the fill
        // covers the whole client area.
        EXPECT_EQ(pixel(img, 59, 19), kRed);
        EXPECT_EQ(pixel(img, 30, 10), kRed); // no caption drawn over it
    }
}

TEST_F(StaticPaintTest, TheStaticsOwnLookAppearsOnlyWhenItsProcedureGetsThePaint)
{
    CStatic plain;
    PaintedStatic marked;
    ASSERT_TRUE(plain.Create("WWWW", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(0, 0, 80, 20), &m_host, 101));
    // Set before Create, so that even the first paint takes the branch that draws the caption.
    marked.m_bOwnLookFirst = true;
    ASSERT_TRUE(marked.Create("WWWW", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(0, 40, 80, 60), &m_host, 102));
    QImage a = picture(plain.m_hWnd), b = picture(marked.m_hWnd);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(pixel(b, 1, 1), kRed);
    int nDiffer = 0, nInk = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            // Leaves out the 3 by 3 corner that OnPaint marks; everywhere else the two pictures
            // must match pixel for pixel.
            if (x >= 3 || y >= 3)
                nDiffer += a.pixel(x, y) != b.pixel(x, y);
            nInk += a.pixel(x, y) != a.pixel(a.width() - 1, a.height() - 1);
        }
    // Guards the comparison that follows: two blank pictures would be equal as well.
    EXPECT_GT(nInk, 0);    // the caption is drawn at all
    EXPECT_EQ(nDiffer, 0); // and the same under the program's mark
}

TEST_F(StaticPaintTest, AnOwnerDrawnStaticIsDrawnByItsParent)
{
    CStatic owner;
    ASSERT_TRUE(owner.Create("", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, CRect(10, 10, 50, 34), &m_host, 103));
    QImage img = picture(owner.m_hWnd);
    EXPECT_EQ(m_host.m_nCtlType, UINT(ODT_STATIC));
    EXPECT_EQ(m_host.m_nCtlId, 103);
    // The rectangle arrives in the static's own coordinates: (10, 10) to (50, 34) in the host
    // becomes 40 by 24 starting at 0.
    EXPECT_EQ(m_host.m_rcItem, CRect(0, 0, 40, 24));
    EXPECT_EQ(pixel(img, 0, 0), kGreen);
    EXPECT_EQ(pixel(img, 39, 23), kGreen);
}

TEST_F(StaticPaintTest, ATextCentredVerticallyStaysOneLineWhereAPlainOneWraps)
{
    struct Case
    {
        DWORD dwStyle;
        bool bInkAtTop;
    };
    // The text is far wider than 90 pixels. Plain, it wraps and starts at the top; with
    // SS_CENTERIMAGE it stays one line around the middle of the 80 pixel height, so the top 20
    // rows stay empty.
    const Case aCases[] = {{SS_LEFT, true}, {SS_LEFT | SS_CENTERIMAGE, false}};
    int nID = 110;
    for (const Case& c : aCases) {
        CStatic text;
        ASSERT_TRUE(text.Create("one two three four five six seven eight", WS_CHILD | WS_VISIBLE | c.dwStyle,
                                CRect(0, 0, 90, 80), &m_host, nID++));
        QImage img = picture(text.m_hWnd);
        // The bottom right pixel stands for the background, which holds as long as the text does
        // not reach that corner.
        const QRgb back = img.pixel(img.width() - 1, img.height() - 1);
        bool bInk = false;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < img.width(); ++x)
                bInk = bInk || img.pixel(x, y) != back;
        EXPECT_EQ(bInk, c.bInkAtTop) << "style " << c.dwStyle;
        text.DestroyWindow();
    }
}

// The rows of a picture that carry ink, counted as bands of touching rows:
// one band per line of text.
int inkedLines(const QImage& img)
{
    const QRgb back = img.pixel(img.width() - 1, img.height() - 1);
    int nBands = 0;
    bool bInPrev = false;
    for (int y = 0; y < img.height(); ++y) {
        bool bInk = false;
        for (int x = 0; x < img.width() && !bInk; ++x)
            bInk = img.pixel(x, y) != back;
        // A band starts at an inked row that follows an empty one. Rows of empty, ink, ink, empty,
        // ink count as 2. Lines of text need at least one empty row between them, or they would
        // merge into one band.
        nBands += bInk && !bInPrev;
        bInPrev = bInk;
    }
    return nBands;
}

TEST_F(StaticPaintTest, AWrappingTextBreaksOnlyAtSpaces)
{
    struct Case
    {
        const char* pszText;
        const char* pszFits; // what must fit on the first line
        // Expected bands at the width of pszFits. "Folder c:\kap\job\myhouse" has a space to break
        // at and gives 2; "Folder-name/c:x" has none, so it stays on 1 line and is cut off, with
        // no break at the hyphen or slash.
        int nLines;
    };
    const Case aCases[] = {
        {"c:\\kap\\job\\myhouse", "c:\\kap\\job", 1},
        {"Folder c:\\kap\\job\\myhouse", "Folder c:\\kap", 2},
        {"c:\\kap\\my job\\house", "c:\\kap\\my job", 2},
        {"Folder-name/c:x", "Folder-", 1},
    };
    int nID = 120;
    for (const Case& c : aCases) {
        CStatic text;
        // The size is provisional: the font can be asked only once the control exists, and the
        // real width follows from it.
        ASSERT_TRUE(text.Create(c.pszText, WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(0, 0, 10, 10), &m_host, nID++));
        QWidget* w = kvui::widgetOf(text.m_hWnd);
        ASSERT_NE(w, nullptr);
        const QFontMetrics fm = w->fontMetrics();
        // A single & marks the access key and takes no room in the drawn text, so it is left out
        // of the measurement. The 2 pixels are slack, too little for another letter.
        const int cx = fm.horizontalAdvance(QString::fromLatin1(c.pszFits).remove('&')) + 2;
        // Room for three lines, so that a second line, wanted or not, is visible and gets counted.
        text.MoveWindow(0, 0, cx, fm.lineSpacing() * 3 + 4);
        EXPECT_EQ(inkedLines(picture(text.m_hWnd)), c.nLines) << c.pszText;
        text.DestroyWindow();
    }
}

TEST_F(StaticPaintTest, AWrappingTextGivenTheWidthItAsksForStaysOnOneLine)
{
    const char* aTexts[] = {"&Project name:", "New &subdirectory:", "Project name:", "c:\\kap\\job\\", "Tile &vertically"};
    int nID = 130;
    for (const char* pszText : aTexts) {
        CStatic text;
        ASSERT_TRUE(text.Create(pszText, WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(0, 0, 10, 10), &m_host, nID++));
        QWidget* w = kvui::widgetOf(text.m_hWnd);
        ASSERT_NE(w, nullptr);
        // The width the control asks for is used as it is, without slack. If the hint came out too
        // small for the drawn text, a caption with a space would wrap and show 2 bands.
        const QSize hint = w->sizeHint();
        text.MoveWindow(0, 0, hint.width(), w->fontMetrics().lineSpacing() * 3 + 4);
        EXPECT_EQ(inkedLines(picture(text.m_hWnd)), 1) << pszText << " at " << hint.width();
        text.DestroyWindow();
    }
}

TEST_F(StaticPaintTest, TheSystemsStandardIconsShowTheirPicturesEachItsOwn)
{
    // A warning box's icon control once showed an empty square.
    const LPCSTR aIcons[] = {IDI_WARNING, IDI_ERROR, IDI_INFORMATION, IDI_QUESTION, IDI_APPLICATION};
    std::vector<QImage> aSeen;
    int nID = 140;
    for (LPCSTR pszIcon : aIcons) {
        // The null instance asks for the system's own icons and not for one from the program's
        // resources.
        HICON hIcon = ::LoadIcon(nullptr, pszIcon);
        ASSERT_NE(hIcon, nullptr);
        EXPECT_EQ(::LoadIcon(nullptr, pszIcon), hIcon); // shared, never to be destroyed
        int cx = 0, cy = 0;
        ASSERT_TRUE(KvGetImageSize(hIcon, &cx, &cy));
        EXPECT_EQ(cx, 32);
        EXPECT_EQ(cy, 32);
        CStatic icon;
        ASSERT_TRUE(icon.Create("", WS_CHILD | WS_VISIBLE | SS_ICON, CRect(0, 0, 32, 32), &m_host, nID++));
        icon.SetIcon(hIcon);
        QImage img = picture(icon.m_hWnd);
        // The top left pixel is taken as background, and pixels that differ from it count as ink.
        // A picture of a single colour would give 0 and miss the limit of 100 below.
        const QRgb back = img.pixel(0, 0);
        int nInk = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                nInk += img.pixel(x, y) != back;
        // The icon names are small numbers packed into a string pointer. They are printed as
        // numbers because streaming them as text would read from an address that holds none.
        EXPECT_GT(nInk, 100) << "icon " << (ULONG_PTR)pszIcon;
        for (const QImage& other : aSeen)
            EXPECT_NE(img, other) << "icon " << (ULONG_PTR)pszIcon;
        // Added after the comparison, so a picture is checked against the earlier ones and not
        // against itself. Over the five icons this covers each pair once.
        aSeen.push_back(img);
        icon.DestroyWindow();
    }
}

} // namespace kv_staticpainttest
