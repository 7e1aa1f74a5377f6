// Scroll bars and scrolling: the bars of windows with WS_HSCROLL/WS_VSCROLL,
// the scroll-bar control, ScrollWindowEx over the back buffer and the mouse
// activation that precedes every click.
//
// The program owns a bar's range, page and position; the toolkit bar only
// shows them. What the user does with it becomes WM_HSCROLL/WM_VSCROLL, and
// the bar then shows whatever position the program set in answer, so a
// program that ignores a request sees its bar stay put.
#include "platform/win32/ui/WinWindow_p.h"
#include "platform/win32/ui/WinImage_p.h"

#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/win32/ui/WinControls_p.h"
#include "platform/win32/ui/WinCtrl.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace kvui {

namespace {

// The control's own behaviour is the generic one: mouse and keys go to the
// toolkit bar, whose actions are turned into messages to the parent.
class ScrollBarCtlImpl : public ControlImpl
{
public:
    LRESULT proc(WindowRec*, UINT, WPARAM, LPARAM, bool& bHandled) override
    {
        bHandled = false;
        return 0;
    }
};

bool isScrollBarControl(WindowRec* p) { return p && dynamic_cast<ScrollBarCtlImpl*>(p->impl.get()); }

DWORD styleOfBar(int nBar) { return nBar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL; }

// The bar a call names: a window's own bar or a scroll-bar control's.
ScrollBarState* stateOf(HWND hWnd, int nBar, WindowRec** ppRec = nullptr)
{
    WindowRec* p = rec(hWnd);
    if (!p)
        return nullptr;
    if (ppRec)
        *ppRec = p;
    if (nBar == SB_CTL)
        return isScrollBarControl(p) ? &p->scroll[SB_HORZ] : nullptr;
    if ((nBar == SB_HORZ || nBar == SB_VERT) && hasOwnScrollBars(p))
        return &p->scroll[nBar];
    return nullptr;
}

// The highest position: the thumb's top at the last page.
int maxPosOf(const ScrollBarState& s) { return std::max(s.nMin, s.nMax - std::max(int(s.nPage) - 1, 0)); }

// A page as large as the range leaves nothing to scroll.
bool rangeFits(const ScrollBarState& s) { return s.nMin >= s.nMax || int64_t(s.nPage) > int64_t(s.nMax) - s.nMin; }

QScrollBar* toolkitBar(WindowRec* p, int nBar)
{
    if (nBar == SB_CTL)
        return qobject_cast<QScrollBar*>(p->widget.data());
    return qobject_cast<QScrollBar*>(p->scroll[nBar].bar.data());
}

void showState(QScrollBar* sb, const ScrollBarState& s)
{
    if (!sb)
        return;
    const QSignalBlocker block(sb);
    sb->setRange(s.nMin, maxPosOf(s));
    sb->setPageStep(int(std::max<UINT>(s.nPage, 1)));
    sb->setSingleStep(1);
    if (!s.bTracking) {
        sb->setSliderPosition(s.nPos);
        sb->setValue(s.nPos);
    }
    sb->setEnabled(!rangeFits(s) && s.nDisabledArrows != ESB_DISABLE_BOTH);
}

// WM_HSCROLL / WM_VSCROLL for a request on a bar: a window's own bar tells
// the window, a control tells its parent with its handle in lParam.
void sendScroll(HWND hWnd, int nBar, UINT nCode, int nPos)
{
    WindowRec* p = rec(hWnd);
    if (!p)
        return;
    if (nBar == SB_CTL) {
        UINT msg = (p->dwStyle & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
        if (rec(p->hParent))
            SendMessage(p->hParent, msg, MAKEWPARAM(nCode, WORD(nPos)), (LPARAM)hWnd);
        return;
    }
    SendMessage(hWnd, nBar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(nCode, WORD(nPos)), 0);
}

void onBarAction(HWND hWnd, int nBar, QScrollBar* sb, int nAction)
{
    WindowRec* p = nullptr;
    ScrollBarState* s = stateOf(hWnd, nBar, &p);
    if (!s)
        return;
    UINT nCode = 0;
    switch (nAction) {
    case QAbstractSlider::SliderSingleStepSub:
        if (s->nDisabledArrows & ESB_DISABLE_LTUP)
            return showState(sb, *s);
        nCode = SB_LINEUP;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        if (s->nDisabledArrows & ESB_DISABLE_RTDN)
            return showState(sb, *s);
        nCode = SB_LINEDOWN;
        break;
    case QAbstractSlider::SliderPageStepSub: nCode = SB_PAGEUP; break;
    case QAbstractSlider::SliderPageStepAdd: nCode = SB_PAGEDOWN; break;
    case QAbstractSlider::SliderToMinimum: nCode = SB_TOP; break;
    case QAbstractSlider::SliderToMaximum: nCode = SB_BOTTOM; break;
    default:
        return; // thumb moves arrive as sliderMoved
    }
    sendScroll(hWnd, nBar, nCode, 0);
    if (!(s = stateOf(hWnd, nBar)))
        return;
    // A held button repeats the step; SB_ENDSCROLL follows its release.
    // A step without a button (keys, wheel) ends at once.
    if (sb->property("kvPressed").toBool())
        s->bStepped = true;
    else
        sendScroll(hWnd, nBar, SB_ENDSCROLL, 0);
    if ((s = stateOf(hWnd, nBar)))
        showState(sb, *s);
}

void onThumbMoved(HWND hWnd, int nBar, int nPos)
{
    ScrollBarState* s = stateOf(hWnd, nBar);
    if (!s)
        return;
    s->bTracking = true;
    s->nTrackPos = nPos;
    sendScroll(hWnd, nBar, SB_THUMBTRACK, nPos);
}

void onThumbReleased(HWND hWnd, int nBar, QScrollBar* sb)
{
    ScrollBarState* s = stateOf(hWnd, nBar);
    if (!s || !s->bTracking)
        return;
    int nPos = s->nTrackPos;
    sendScroll(hWnd, nBar, SB_THUMBPOSITION, nPos);
    if ((s = stateOf(hWnd, nBar))) {
        s->bTracking = false;
        s->nTrackPos = s->nPos;
    }
    sendScroll(hWnd, nBar, SB_ENDSCROLL, 0);
    if ((s = stateOf(hWnd, nBar)))
        showState(sb, *s);
}

HWND barOwner(QObject* pBar) { return reinterpret_cast<HWND>(pBar->property("kvScrollOwner").value<quintptr>()); }
int barSide(QObject* pBar) { return pBar->property("kvScrollSide").toInt(); }

// Presses on a window's own bar activate as presses on its frame do, and a
// released button ends a run of line or page steps.
class ScrollBarInput : public QObject
{
public:
    bool eventFilter(QObject* pObj, QEvent* e) override
    {
        HWND hWnd = barOwner(pObj);
        int nBar = barSide(pObj);
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
            if (rec(hWnd) && nBar != SB_CTL &&
                mouseActivate(hWnd, nBar == SB_HORZ ? HTHSCROLL : HTVSCROLL, WM_NCLBUTTONDOWN))
                return true;
            pObj->setProperty("kvPressed", true);
        } else if (e->type() == QEvent::MouseButtonRelease) {
            pObj->setProperty("kvPressed", false);
            ScrollBarState* s = stateOf(hWnd, nBar);
            if (s && s->bStepped) {
                s->bStepped = false;
                sendScroll(hWnd, nBar, SB_ENDSCROLL, 0);
            }
        }
        return false;
    }
};

ScrollBarInput* scrollBarInput()
{
    static ScrollBarInput* s = new ScrollBarInput;
    return s;
}

void connectBar(QScrollBar* sb, HWND hWnd, int nBar)
{
    sb->setProperty("kvScrollOwner", QVariant::fromValue<quintptr>((quintptr)hWnd));
    sb->setProperty("kvScrollSide", nBar);
    sb->installEventFilter(scrollBarInput());
    QObject::connect(sb, &QAbstractSlider::actionTriggered, sb,
                     [hWnd, nBar, sb](int nAction) { onBarAction(hWnd, nBar, sb, nAction); });
    QObject::connect(sb, &QAbstractSlider::sliderMoved, sb, [hWnd, nBar](int nPos) { onThumbMoved(hWnd, nBar, nPos); });
    QObject::connect(sb, &QAbstractSlider::sliderReleased, sb, [hWnd, nBar, sb] { onThumbReleased(hWnd, nBar, sb); });
}

// The bar's style bit follows whether it is shown; the client area, and so
// WM_SIZE, follow the bits.
void setBarShown(WindowRec* p, int nBar, bool bShow, bool& bChanged)
{
    DWORD dw = styleOfBar(nBar);
    if (bool(p->dwStyle & dw) == bShow)
        return;
    p->dwStyle = bShow ? (p->dwStyle | dw) : (p->dwStyle & ~dw);
    bChanged = true;
}

void barsChanged(WindowRec* p, bool bShownChanged)
{
    HWND hWnd = toHandle(p);
    layoutScrollBars(p);
    if (!bShownChanged)
        return;
    noteGeometry(hWnd);
    if (rec(hWnd))
        InvalidateRect(hWnd, nullptr, TRUE);
}

QRect toQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

} // namespace

bool hasOwnScrollBars(WindowRec* p) { return p && dynamic_cast<WindowWidget*>(p->widget.data()) != nullptr; }

QRect clientAreaWithoutBars(WindowRec* p)
{
    if (!p->widget)
        return QRect();
    QRect r = p->widget->rect().marginsRemoved(nonClientMargins(p));
    // Asked for every text a plan draws: the screen's resolution only
    // where a bar takes its width.
    if (!hasOwnScrollBars(p) || (p->dwStyle & (WS_VSCROLL | WS_HSCROLL)) == 0)
        return r;
    UINT nDpi = dpiOfWidget(p->widget);
    if (p->dwStyle & WS_VSCROLL)
        r.setWidth(std::max(0, r.width() - GetSystemMetricsForDpi(SM_CXVSCROLL, nDpi)));
    if (p->dwStyle & WS_HSCROLL)
        r.setHeight(std::max(0, r.height() - GetSystemMetricsForDpi(SM_CYHSCROLL, nDpi)));
    return r;
}

void layoutScrollBars(WindowRec* p)
{
    if (!hasOwnScrollBars(p))
        return;
    QWidget* w = p->widget;
    QRect rcClient = clientAreaWithoutBars(p);
    for (int nBar : {SB_HORZ, SB_VERT}) {
        ScrollBarState& s = p->scroll[nBar];
        bool bShown = (p->dwStyle & styleOfBar(nBar)) != 0;
        auto* sb = qobject_cast<QScrollBar*>(s.bar.data());
        if (!bShown) {
            if (sb)
                sb->hide();
            continue;
        }
        if (!sb) {
            sb = new QScrollBar(nBar == SB_HORZ ? Qt::Horizontal : Qt::Vertical, w);
            sb->setFocusPolicy(Qt::NoFocus);
            connectBar(sb, toHandle(p), nBar);
            s.bar = sb;
        }
        if (nBar == SB_VERT)
            sb->setGeometry(rcClient.right() + 1, 0, w->width() - rcClient.width(), rcClient.height());
        else
            sb->setGeometry(0, rcClient.bottom() + 1, rcClient.width(), w->height() - rcClient.height());
        showState(sb, s);
        sb->show();
        sb->raise();
    }
}

void initScrollBars(WindowRec* p)
{
    if (!hasOwnScrollBars(p))
        return;
    for (int nBar : {SB_HORZ, SB_VERT})
        if (p->dwStyle & styleOfBar(nBar))
            p->scroll[nBar].nMax = 100;
    layoutScrollBars(p);
}

QWidget* scrollBarWidget(HWND hWnd, int nBar)
{
    WindowRec* p = nullptr;
    if (!stateOf(hWnd, nBar, &p))
        return nullptr;
    QScrollBar* sb = toolkitBar(p, nBar);
    return sb && sb->isVisible() ? sb : nullptr;
}

void registerScrollBarControl()
{
    registerControlClass(
        WC_SCROLLBAR,
        [](WindowRec* p, const CREATESTRUCT& cs) -> QWidget* {
            auto* sb = new QScrollBar((cs.style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal);
            sb->setFocusPolicy(Qt::NoFocus);
            connectBar(sb, toHandle(p), SB_CTL);
            // A new control's range is empty, as the system makes it.
            showState(sb, p->scroll[SB_HORZ]);
            return sb;
        },
        [](WindowRec*) -> ControlImpl* { return new ScrollBarCtlImpl; });
}

bool mouseActivate(HWND hWnd, UINT nHitTest, UINT nMsg)
{
    WindowRec* p = rec(hWnd);
    if (!p || rec(GetCapture()))
        return false;
    HWND hTop = GetAncestor(hWnd, GA_ROOT);
    // A child is never the active window, so each press on one asks; a
    // top-level window only asks while it is inactive.
    if (!(p->dwStyle & WS_CHILD) && hTop == GetActiveWindow())
        return false;
    LRESULT r = SendMessage(hWnd, WM_MOUSEACTIVATE, (WPARAM)hTop, MAKELPARAM(nHitTest, nMsg));
    if (!rec(hWnd))
        return true;
    if ((r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT || r == 0) && rec(hTop) && GetActiveWindow() != hTop)
        SetActiveWindow(hTop);
    return r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT;
}

} // namespace kvui

using namespace kvui;

int SetScrollInfo(HWND hWnd, int nBar, LPCSCROLLINFO lpsi, BOOL bRedraw)
{
    WindowRec* p = nullptr;
    ScrollBarState* s = stateOf(hWnd, nBar, &p);
    if (!s || !lpsi)
        return 0;
    if (lpsi->fMask & SIF_RANGE) {
        s->nMin = lpsi->nMin;
        s->nMax = std::max(lpsi->nMin, lpsi->nMax);
    }
    if (lpsi->fMask & SIF_PAGE)
        s->nPage = lpsi->nPage;
    if (lpsi->fMask & (SIF_RANGE | SIF_PAGE)) {
        // The page never exceeds the range it pages through.
        int64_t nRange = int64_t(s->nMax) - s->nMin + 1;
        if (int64_t(s->nPage) > nRange)
            s->nPage = UINT(nRange);
    }
    if (lpsi->fMask & SIF_POS)
        s->nPos = lpsi->nPos;
    s->nPos = std::clamp(s->nPos, s->nMin, maxPosOf(*s));
    if (!s->bTracking)
        s->nTrackPos = s->nPos;
    bool bShownChanged = false;
    if (nBar != SB_CTL && (lpsi->fMask & (SIF_RANGE | SIF_PAGE))) {
        s->bDisableNoScroll = (lpsi->fMask & SIF_DISABLENOSCROLL) != 0;
        setBarShown(p, nBar, !rangeFits(*s) || s->bDisableNoScroll, bShownChanged);
    }
    int nPos = s->nPos;
    if (nBar == SB_CTL)
        showState(toolkitBar(p, SB_CTL), *s);
    else
        barsChanged(p, bShownChanged);
    (void)bRedraw; // the toolkit bar repaints itself when its state changes
    return nPos;
}

BOOL GetScrollInfo(HWND hWnd, int nBar, LPSCROLLINFO lpsi)
{
    ScrollBarState* s = stateOf(hWnd, nBar);
    if (!s || !lpsi || !(lpsi->fMask & SIF_ALL))
        return FALSE;
    if (lpsi->fMask & SIF_RANGE) {
        lpsi->nMin = s->nMin;
        lpsi->nMax = s->nMax;
    }
    if (lpsi->fMask & SIF_PAGE)
        lpsi->nPage = s->nPage;
    if (lpsi->fMask & SIF_POS)
        lpsi->nPos = s->nPos;
    if (lpsi->fMask & SIF_TRACKPOS)
        lpsi->nTrackPos = s->bTracking ? s->nTrackPos : s->nPos;
    return TRUE;
}

int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw)
{
    ScrollBarState* s = stateOf(hWnd, nBar);
    if (!s)
        return 0;
    int nOld = s->nPos;
    SCROLLINFO si{sizeof(si), SIF_POS, 0, 0, 0, nPos, 0};
    SetScrollInfo(hWnd, nBar, &si, bRedraw);
    return nOld;
}

int GetScrollPos(HWND hWnd, int nBar)
{
    ScrollBarState* s = stateOf(hWnd, nBar);
    return s ? s->nPos : 0;
}

BOOL SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    if (!stateOf(hWnd, nBar))
        return FALSE;
    SCROLLINFO si{sizeof(si), SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0};
    SetScrollInfo(hWnd, nBar, &si, bRedraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hWnd, int nBar, LPINT lpMinPos, LPINT lpMaxPos)
{
    ScrollBarState* s = stateOf(hWnd, nBar);
    if (!s || !lpMinPos || !lpMaxPos)
        return FALSE;
    *lpMinPos = s->nMin;
    *lpMaxPos = s->nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND hWnd, int wBar, BOOL bShow)
{
    WindowRec* p = rec(hWnd);
    if (!p)
        return FALSE;
    if (wBar == SB_CTL) {
        if (!isScrollBarControl(p))
            return FALSE;
        ShowWindow(hWnd, bShow ? SW_SHOWNA : SW_HIDE);
        return TRUE;
    }
    if (!hasOwnScrollBars(p) || wBar < SB_HORZ || wBar > SB_BOTH)
        return FALSE;
    bool bChanged = false;
    if (wBar == SB_HORZ || wBar == SB_BOTH)
        setBarShown(p, SB_HORZ, bShow, bChanged);
    if (wBar == SB_VERT || wBar == SB_BOTH)
        setBarShown(p, SB_VERT, bShow, bChanged);
    barsChanged(p, bChanged);
    return TRUE;
}

BOOL EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows)
{
    WindowRec* p = rec(hWnd);
    if (!p)
        return FALSE;
    bool bChanged = false;
    auto apply = [&](int nBar) {
        if (ScrollBarState* s = stateOf(hWnd, nBar)) {
            bChanged |= s->nDisabledArrows != (wArrows & ESB_DISABLE_BOTH);
            s->nDisabledArrows = wArrows & ESB_DISABLE_BOTH;
            showState(toolkitBar(p, nBar), *s);
        }
    };
    if (wSBflags == SB_CTL)
        apply(SB_CTL);
    else if (wSBflags == SB_BOTH) {
        apply(SB_HORZ);
        apply(SB_VERT);
    } else if (wSBflags == SB_HORZ || wSBflags == SB_VERT)
        apply(int(wSBflags));
    else
        return FALSE;
    // As the system does, FALSE tells that the arrows were already so.
    return bChanged;
}

int ScrollWindowEx(HWND hWnd, int dx, int dy, const RECT* prcScroll, const RECT* prcClip, HRGN hrgnUpdate,
                   LPRECT prcUpdate, UINT flags)
{
    WindowRec* p = rec(hWnd);
    QImage* img = backBuffer(hWnd);
    if (!p || !img)
        return ERROR;
    const QRect rcClient = clientAreaWithoutBars(p);
    const QRect rcScroll = prcScroll ? toQRect(*prcScroll) & rcClient : rcClient;
    const QRect rcClip = (prcClip ? toQRect(*prcClip) & rcClient : rcClient) & rcScroll;
    const QPoint d(dx, dy);
    // Only bits of the scrolled rectangle move, and only inside the clip.
    QRegion rgnMoved = QRegion(rcScroll.translated(d)) & rcClip;
    if (!rgnMoved.isEmpty()) {
        // What a device context still holds back for its painter moves too.
        releaseKeptPainter(img);
        const QImage part = img->copy(rcScroll);
        QPainter painter(img);
        painter.setClipRegion(rgnMoved);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(rcScroll.topLeft() + d, part);
    }
    // What was waiting to be painted moves with the pixels it belongs to.
    QRegion rgnPending = p->rgnInvalid & rcScroll;
    p->rgnInvalid -= rgnPending;
    p->rgnInvalid += (rgnPending.translated(d) & rcClip) + (rgnPending - rcClip);
    const QRegion rgnUncovered = QRegion(rcClip) - rgnMoved;

    if (flags & SW_SCROLLCHILDREN) {
        std::vector<HWND> kids = p->children;
        for (HWND h : kids) {
            WindowRec* q = rec(h);
            if (!q || !q->widget)
                continue;
            QRect g = q->widget->geometry();
            if (prcScroll && !g.intersects(rcScroll))
                continue;
            SetWindowPos(h, nullptr, g.x() + dx, g.y() + dy, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        }
        if (!rec(hWnd))
            return ERROR;
    }
    if (flags & SW_INVALIDATE) {
        p->rgnInvalid += rgnUncovered;
        if (flags & SW_ERASE)
            p->bErasePending = true;
    }
    if (QWidget* w = p->widget)
        w->update(rcClip);
    const QRect rcBound = rgnUncovered.boundingRect();
    if (prcUpdate)
        *prcUpdate = {rcBound.left(), rcBound.top(), rcBound.left() + rcBound.width(), rcBound.top() + rcBound.height()};
    if (hrgnUpdate) {
        HRGN hAll = CreateRectRgn(0, 0, 0, 0);
        for (const QRect& r : rgnUncovered) {
            HRGN hPart = CreateRectRgn(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
            CombineRgn(hAll, hAll, hPart, RGN_OR);
            DeleteObject(hPart);
        }
        CombineRgn(hrgnUpdate, hAll, nullptr, RGN_COPY);
        DeleteObject(hAll);
    }
    if (rgnUncovered.isEmpty())
        return NULLREGION;
    return rgnUncovered.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

BOOL ScrollWindow(HWND hWnd, int XAmount, int YAmount, const RECT* lpRect, const RECT* lpClipRect)
{
    // Scrolling the whole client area takes the child windows along.
    UINT flags = SW_INVALIDATE | SW_ERASE | (lpRect ? 0 : SW_SCROLLCHILDREN);
    return ScrollWindowEx(hWnd, XAmount, YAmount, lpRect, lpClipRect, nullptr, nullptr, flags) != ERROR;
}
