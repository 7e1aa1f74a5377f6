// Report lists the program paints: a list whose class maps WM_PAINT paints
// through its OnPaint with a paint DC on the list, the list's rows only when
// the handler passes the message on, and a list without a handler (plain or
// owner-drawn) looks as the list draws it.
#include "TestApp.h"
#include "WidgetPixels.h"

#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace kv_listpainttest {

using kv_widgetpixels::picture;
using kv_widgetpixels::pixel;

const COLORREF kRed = RGB(200, 10, 10);
const COLORREF kGreen = RGB(10, 180, 20);

// Without bRowsFirst it paints the whole client area red through a paint DC;
// with it the list draws its rows first and a client DC then marks only the
// first row's cell, as the colour list marks its swatches.
class PaintedList : public CListCtrl
{
public:
    bool m_bRowsFirst = false;
    int m_nPaints = 0;
    CRect m_rcMark;
    afx_msg void OnPaint()
    {
        ++m_nPaints;
        if (m_bRowsFirst) {
            Default();
            CClientDC dc(this);
            GetItemRect(0, &m_rcMark, LVIR_BOUNDS);
            m_rcMark.right = m_rcMark.left + 12;
            dc.FillSolidRect(&m_rcMark, kRed);
            return;
        }
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        dc.FillSolidRect(&rc, kRed);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PaintedList, CListCtrl)
    ON_WM_PAINT()
END_MESSAGE_MAP()

// Draws its rows itself, as the owner-drawn lists of the dialogs do, and
// maps no paint handler.
class OwnerList : public CListCtrl
{
public:
    int m_nDrawn = 0;
    void DrawItem(LPDRAWITEMSTRUCT lpDis) override
    {
        ++m_nDrawn;
        CDC::FromHandle(lpDis->hDC)->FillSolidRect(&lpDis->rcItem, kGreen);
    }
};

class ListPaintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
    }
    void TearDown() override { m_host.DestroyWindow(); }
    static void vFill(CListCtrl& list)
    {
        list.InsertColumn(0, "Mark", LVCFMT_LEFT, 80);
        list.InsertColumn(1, "Span", LVCFMT_LEFT, 60);
        for (const char* psz : {"WWWW", "T2", "T3"})
            list.InsertItem(list.GetItemCount(), psz);
    }
    static constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | LVS_REPORT;
    CWnd m_host;
};

TEST_F(ListPaintTest, AListWithAPaintHandlerPaintsThroughIt)
{
    // Made by the framework object and attached to a bare list later.
    PaintedList made, attached;
    ASSERT_TRUE(made.Create(kStyle, CRect(0, 0, 160, 90), &m_host, 101));
    HWND hBare = ::CreateWindowEx(0, WC_LISTVIEW, "", kStyle, 0, 100, 160, 90, m_host.m_hWnd, (HMENU)102, nullptr, nullptr);
    ASSERT_TRUE(attached.SubclassWindow(hBare));
    for (PaintedList* p : {&made, &attached}) {
        vFill(*p);
        CRect rcRow;
        ASSERT_TRUE(p->GetItemRect(0, &rcRow, LVIR_BOUNDS));
        QImage img = picture(p->m_hWnd);
        ASSERT_EQ(img.size(), QSize(160, 90));
        EXPECT_GE(p->m_nPaints, 1);
        // No row text drawn over the program's painting.
        for (int x = rcRow.left + 2; x < rcRow.left + 40; x += 3)
            EXPECT_EQ(pixel(img, x, rcRow.CenterPoint().y), kRed) << x;
        EXPECT_EQ(pixel(img, 100, 80), kRed);
    }
}

TEST_F(ListPaintTest, TheRowsAppearUnderTheProgramsMarkOnlyWhenTheHandlerPassesThePaintOn)
{
    CListCtrl plain;
    PaintedList marked;
    ASSERT_TRUE(plain.Create(kStyle, CRect(0, 0, 160, 90), &m_host, 101));
    ASSERT_TRUE(marked.Create(kStyle, CRect(0, 100, 160, 190), &m_host, 102));
    marked.m_bRowsFirst = true;
    vFill(plain);
    vFill(marked);
    QImage a = picture(plain.m_hWnd), b = picture(marked.m_hWnd);
    ASSERT_EQ(a.size(), b.size());
    const CRect rc = marked.m_rcMark;
    ASSERT_FALSE(rc.IsRectEmpty());
    EXPECT_EQ(pixel(b, rc.left + 1, rc.top + 1), kRed);
    EXPECT_EQ(pixel(b, rc.right - 1, rc.bottom - 1), kRed);
    int nDiffer = 0, nInk = 0;
    const QRgb back = a.pixel(a.width() / 2, a.height() - 4);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!rc.PtInRect(CPoint(x, y)))
                nDiffer += a.pixel(x, y) != b.pixel(x, y);
            nInk += y >= rc.top && y < rc.bottom && x >= rc.right && a.pixel(x, y) != back;
        }
    EXPECT_GT(nInk, 0);    // the first row's text is drawn at all
    EXPECT_EQ(nDiffer, 0); // and the same beside the program's mark
}

TEST_F(ListPaintTest, AnOwnerDrawnListWithoutAPaintHandlerStillDrawsItsRows)
{
    OwnerList owner;
    ASSERT_TRUE(owner.Create(kStyle | LVS_OWNERDRAWFIXED, CRect(0, 0, 160, 90), &m_host, 103));
    vFill(owner);
    CRect rcRow;
    ASSERT_TRUE(owner.GetItemRect(1, &rcRow, LVIR_BOUNDS));
    QImage img = picture(owner.m_hWnd);
    EXPECT_GE(owner.m_nDrawn, 3);
    EXPECT_EQ(pixel(img, rcRow.left + 2, rcRow.CenterPoint().y), kGreen);
    EXPECT_EQ(pixel(img, rcRow.left + 100, rcRow.CenterPoint().y), kGreen);
}

} // namespace kv_listpainttest
