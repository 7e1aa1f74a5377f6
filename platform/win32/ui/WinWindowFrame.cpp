// The frame that a document window inside an MDI client draws around its
// client area, as the system draws it on the desktop: a caption with the
// window's text and its minimise, maximise and close buttons, and a sizing
// border. Pressing the caption moves the window, the border sizes it, the
// buttons send the system commands.
#include "platform/win32/ui/WinWindow_p.h"
#include "platform/win32/ui/WinImage_p.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include <strings.h>

namespace kvui {

namespace {

// PART_NONE is the idle value in g_drag; partAt does not return it. PART_CLIENT makes
// nonClientMouse decline the event, so that it goes on as ordinary client input.
enum FramePart { PART_NONE, PART_CLIENT, PART_CAPTION, PART_CLOSE, PART_MAXIMIZE, PART_MINIMIZE, PART_BORDER };

// A press on the frame: what was pressed, where, and the window's rectangle
// (in its parent's client) at the time.
struct FrameDrag
{
    HWND hWnd = nullptr;
    FramePart part = PART_NONE;
    int nEdges = 0;  // 1 left, 2 right, 4 top, 8 bottom
    QPoint ptStart;
    QRect rcStart;
};
// One drag for the whole process, since there is one pointer. It is filled by a left press on a
// frame and cleared by a release or a double click; events for another window do not count as part
// of it.
FrameDrag g_drag;

int captionHeight(WindowRec* p) { return GetSystemMetricsForDpi(SM_CYCAPTION, dpiOfWidget(p->widget)); }
int borderWidth(WindowRec* p) { return GetSystemMetricsForDpi(SM_CXFRAME, dpiOfWidget(p->widget)); }

// The buttons from the right: close, maximise or restore, minimise.
QRect buttonRect(WindowRec* p, int nFromRight)
{
    // The index names a fixed slot, not the nth visible button. With a caption height of 24, a
    // right margin of 4 and a widget 300 wide, nSize is 20 and the slots start at x 272, 250 and
    // 228.
    const QMargins m = nonClientMargins(p);
    const int nSize = captionHeight(p) - 4;
    const int x = p->widget->width() - m.right() - 2 - (nFromRight + 1) * (nSize + 2);
    return QRect(x, m.top() - captionHeight(p) + 2, nSize, nSize);
}

// Takes pt in widget coordinates. The order of the tests matters: client and buttons are ruled out
// first, then the border, and what is left counts as caption. nEdges is nonzero only together with
// PART_BORDER.
FramePart partAt(WindowRec* p, QPoint pt, int& nEdges)
{
    nEdges = 0;
    const QMargins m = nonClientMargins(p);
    const QRect rc = p->widget->rect();
    if (rc.marginsRemoved(m).contains(pt))
        return PART_CLIENT;
    if (buttonRect(p, 0).contains(pt))
        return PART_CLOSE;
    if ((p->dwStyle & WS_MAXIMIZEBOX) && buttonRect(p, 1).contains(pt))
        return PART_MAXIMIZE;
    if ((p->dwStyle & WS_MINIMIZEBOX) && buttonRect(p, 2).contains(pt))
        return PART_MINIMIZE;
    // A minimised window has b 0 and so no edges to size. With b 4 in a 300 by 200 widget, the
    // point (298, 199) gives 2 | 8 = 10, the lower right corner.
    const int b = m.left();
    if (b > 0) {
        nEdges = (pt.x() < b ? 1 : 0) | (pt.x() >= rc.width() - b ? 2 : 0) | (pt.y() < b ? 4 : 0) |
                 (pt.y() >= rc.height() - b ? 8 : 0);
        if (nEdges)
            return PART_BORDER;
    }
    return PART_CAPTION;
}

QRect rectInParent(WindowRec* p) { return p->widget->geometry(); }

// SendMessage returns only after the command has run, and SC_CLOSE may have destroyed the window
// by then. Callers must not use a WindowRec pointer from before the call.
void sysCommand(HWND hWnd, UINT nCommand) { SendMessage(hWnd, WM_SYSCOMMAND, nCommand, 0); }

Qt::CursorShape cursorForEdges(int nEdges)
{
    // Opposite corners share a cursor: 5 is left and top, 10 is right and bottom; 6 is right and
    // top, 9 is left and bottom.
    switch (nEdges) {
    case 1: case 2: return Qt::SizeHorCursor;
    case 4: case 8: return Qt::SizeVerCursor;
    case 5: case 10: return Qt::SizeFDiagCursor;
    case 6: case 9: return Qt::SizeBDiagCursor;
    default: return Qt::ArrowCursor;
    }
}

} // namespace

HICON captionIcon(WindowRec* p)
{
    // The small icon belongs in a caption; a window given only a large one,
    // or none, shows that or its class's.
    if (p->hIconSmall)
        return p->hIconSmall;
    if (p->hIconBig)
        return p->hIconBig;
    if (!p->pClass)
        return nullptr;
    return p->pClass->hIconSm ? p->pClass->hIconSm : p->pClass->hIcon;
}

bool isMdiChild(WindowRec* p)
{
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared; a plain
    // bordered child would pass a simple nonzero test. The widget check lets callers that got true
    // use p->widget at once.
    if (!p || !(p->dwStyle & WS_CHILD) || (p->dwStyle & WS_CAPTION) != WS_CAPTION || !p->widget)
        return false;
    WindowRec* pParent = rec(p->hParent);
    return pParent && strcasecmp(pParent->strClass.c_str(), "MDICLIENT") == 0;
}

QMargins nonClientMargins(WindowRec* p)
{
    // Maximised, the window has no caption: its buttons are the menu bar's.
    if (!isMdiChild(p) || (p->dwStyle & WS_MAXIMIZE))
        return QMargins();
    // Document windows always size: the framework's title flag shares its
    // bit with the sizing-frame style, so the style cannot tell.
    const bool bSizing = !(p->dwStyle & (WS_MAXIMIZE | WS_MINIMIZE));
    // The top margin holds border and caption together. With a border of 4 and a caption of 24 the
    // margins are 4, 28, 4, 4; minimised they are 0, 24, 0, 0. Null margins are how the painting
    // and mouse code recognise a window without a frame.
    const int b = bSizing ? borderWidth(p) : 0;
    return QMargins(b, b + captionHeight(p), b, b);
}

void paintNonClient(QPainter& painter, WindowRec* p, bool bActive)
{
    const QMargins m = nonClientMargins(p);
    if (m.isNull())
        return;
    QWidget* w = p->widget;
    const QPalette& pal = w->palette();
    const QRect rc = w->rect();
    painter.save();
    // The frame lies outside the client area, so a clip the caller had set to that area would cut
    // it off. The save and restore around the painting give the caller its clip back.
    painter.setClipping(false);
    // The border, and the caption in the active or inactive colours.
    const QColor crFrame = pal.color(QPalette::Window);
    painter.fillRect(QRect(0, 0, rc.width(), m.top()), crFrame);
    painter.fillRect(QRect(0, 0, m.left(), rc.height()), crFrame);
    painter.fillRect(QRect(rc.width() - m.right(), 0, m.right(), rc.height()), crFrame);
    painter.fillRect(QRect(0, rc.height() - m.bottom(), rc.width(), m.bottom()), crFrame);
    const QRect rcCaption(m.left(), m.top() - captionHeight(p), rc.width() - m.left() - m.right(), captionHeight(p));
    const QColor crCaption = bActive ? pal.color(QPalette::Active, QPalette::Highlight) : pal.color(QPalette::Mid);
    const QColor crText = bActive ? pal.color(QPalette::Active, QPalette::HighlightedText) : pal.color(QPalette::Window);
    painter.fillRect(rcCaption, crCaption);
    painter.setPen(pal.color(QPalette::Dark));
    // A one-pixel outline extends one pixel past the width and height of its rectangle, so it is
    // shrunk by one to keep the right and bottom lines inside the widget.
    painter.drawRect(rc.adjusted(0, 0, -1, -1));
    QFont font = w->font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(crText);
    const int nButtons = 1 + ((p->dwStyle & WS_MAXIMIZEBOX) ? 1 : 0) + ((p->dwStyle & WS_MINIMIZEBOX) ? 1 : 0);
    int nIconWidth = 0;
    if (QImage* pIcon = imageOfHandle((HANDLE)captionIcon(p))) {
        const int nSize = captionHeight(p) - 4;
        painter.drawImage(QRect(rcCaption.left() + 2, rcCaption.top() + 2, nSize, nSize), *pIcon);
        nIconWidth = nSize + 2;
    }
    // Each button takes its size plus a gap of 2, which is the caption height less 2. With a
    // caption of 24 and three buttons, 3 * 22 + 4 = 70 pixels stay free on the right, and an icon
    // moves the text from 6 to 28 on the left.
    QRect rcTitle = rcCaption.adjusted(6 + nIconWidth, 0, -(nButtons * (captionHeight(p) - 2) + 4), 0);
    painter.drawText(rcTitle, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(toQt(p->strText), Qt::ElideRight, rcTitle.width()));
    // The buttons with their symbols.
    for (int i = 0; i < 3; ++i) {
        if ((i == 1 && !(p->dwStyle & WS_MAXIMIZEBOX)) || (i == 2 && !(p->dwStyle & WS_MINIMIZEBOX)))
            continue;
        const QRect rb = buttonRect(p, i);
        painter.fillRect(rb, pal.color(QPalette::Button));
        painter.setPen(pal.color(QPalette::Dark));
        painter.drawRect(rb.adjusted(0, 0, -1, -1));
        painter.setPen(QPen(pal.color(QPalette::ButtonText), 1.5));
        const QRect s = rb.adjusted(rb.width() / 4, rb.height() / 4, -rb.width() / 4, -rb.height() / 4);
        if (i == 0) {
            painter.drawLine(s.topLeft(), s.bottomRight());
            painter.drawLine(s.topRight(), s.bottomLeft());
        } else if (i == 1) {
            // The two overlapping windows stand for restore, which is what nonClientMouse sends
            // for this button in the same states. A maximised window draws no frame, so the symbol
            // appears on a minimised one.
            if (p->dwStyle & (WS_MAXIMIZE | WS_MINIMIZE)) {
                painter.drawRect(s.adjusted(0, 3, -3, 0));
                painter.drawLine(s.left() + 3, s.top(), s.right(), s.top());
                painter.drawLine(s.right(), s.top(), s.right(), s.bottom() - 3);
            } else
                painter.drawRect(s);
        } else
            painter.drawLine(s.left(), s.bottom(), s.right(), s.bottom());
    }
    painter.restore();
}

bool nonClientMouse(HWND hWnd, QMouseEvent* e)
{
    WindowRec* p = rec(hWnd);
    // During a drag the pressed part is kept whatever lies under the pointer, so the drag goes on
    // when the pointer leaves the frame. It also lets the release through to clear g_drag if the
    // window loses its frame meanwhile.
    const bool bDragging = g_drag.hWnd == hWnd && g_drag.part != PART_NONE;
    if (!p || (!bDragging && nonClientMargins(p).isNull()))
        return false;
    const QPoint pt = e->position().toPoint();
    int nEdges = 0;
    const FramePart part = bDragging ? g_drag.part : partAt(p, pt, nEdges);
    if (part == PART_CLIENT)
        return false;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        if (e->button() != Qt::LeftButton)
            return true;
        // A press on the frame brings the window forward first.
        mouseActivate(hWnd, HTCAPTION, WM_NCLBUTTONDOWN);
        // Activation sends messages whose handlers can destroy the window, so the record is looked
        // up again before it is used.
        if (!(p = rec(hWnd)))
            return true;
        g_drag.hWnd = hWnd;
        g_drag.part = part;
        g_drag.nEdges = nEdges;
        // Global coordinates are needed because the widget moves under the pointer during the
        // drag; a local position would shift with it.
        g_drag.ptStart = e->globalPosition().toPoint();
        g_drag.rcStart = rectInParent(p);
        return true;
    // Qt delivers the second press of a double click as this event, so no drag starts from it, and
    // the release that follows sends no command.
    case QEvent::MouseButtonDblClick:
        if (e->button() == Qt::LeftButton && part == PART_CAPTION)
            sysCommand(hWnd, (p->dwStyle & (WS_MAXIMIZE | WS_MINIMIZE)) ? SC_RESTORE : SC_MAXIMIZE);
        g_drag = FrameDrag();
        return true;
    case QEvent::MouseMove: {
        if (!bDragging) {
            p->widget->setCursor(part == PART_BORDER ? cursorForEdges(nEdges) : Qt::ArrowCursor);
            return true;
        }
        // The offset is measured from the press and applied to the starting rectangle, not to the
        // current one, so successive moves do not add up and a clamped edge follows the pointer
        // again when it comes back.
        const QPoint d = e->globalPosition().toPoint() - g_drag.ptStart;
        QRect rc = g_drag.rcStart;
        if (g_drag.part == PART_CAPTION) {
            if (p->dwStyle & WS_MAXIMIZE)
                return true;
            rc.translate(d);
        } else if (g_drag.part == PART_BORDER) {
            // Only the dragged edge is clamped; the opposite one stays put. With a caption of 24,
            // nMin is 72: a window from x 100 to 299 whose left edge is pulled 250 to the right
            // stops at 227.
            const int nMin = captionHeight(p) * 3;
            if (g_drag.nEdges & 1) rc.setLeft(std::min(rc.left() + d.x(), rc.right() - nMin));
            if (g_drag.nEdges & 2) rc.setRight(std::max(rc.right() + d.x(), rc.left() + nMin));
            if (g_drag.nEdges & 4) rc.setTop(std::min(rc.top() + d.y(), rc.bottom() - nMin));
            if (g_drag.nEdges & 8) rc.setBottom(std::max(rc.bottom() + d.y(), rc.top() + nMin));
        } else
            return true;
        SetWindowPos(hWnd, nullptr, rc.left(), rc.top(), rc.width(), rc.height(), SWP_NOZORDER | SWP_NOACTIVATE);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        // The drag is cleared before any command is sent, because the command can destroy the
        // window or run further event handling that must not find an old drag.
        const FramePart pressed = g_drag.part;
        g_drag = FrameDrag();
        if (e->button() != Qt::LeftButton || !bDragging)
            return true;
        int nUnused = 0;
        // A button acts when the press and the release are both on it.
        if (pressed != partAt(p, pt, nUnused))
            return true;
        // Caption and border match no branch, as the moves have already placed the window. On a
        // minimised window both the maximise and the minimise button restore it.
        if (pressed == PART_CLOSE)
            sysCommand(hWnd, SC_CLOSE);
        else if (pressed == PART_MAXIMIZE)
            sysCommand(hWnd, (p->dwStyle & (WS_MAXIMIZE | WS_MINIMIZE)) ? SC_RESTORE : SC_MAXIMIZE);
        else if (pressed == PART_MINIMIZE)
            sysCommand(hWnd, (p->dwStyle & WS_MINIMIZE) ? SC_RESTORE : SC_MINIMIZE);
        return true;
    }
    default:
        return false;
    }
}

} // namespace kvui

namespace kvui {

bool mdiChildSysCommand(HWND hWnd, UINT nCommand)
{
    WindowRec* p = rec(hWnd);
    if (!isMdiChild(p))
        return false;
    const HWND hClient = p->hParent;
    // Does nothing unless the window is minimised, so it can be called unconditionally. The style
    // bit is cleared before the resize so that nonClientMargins already counts the border again.
    // Without a saved rectangle the window keeps its present size.
    auto leaveIcon = [hWnd]() {
        WindowRec* pRec = rec(hWnd);
        if (!pRec || !(pRec->dwStyle & WS_MINIMIZE))
            return;
        pRec->dwStyle &= ~WS_MINIMIZE;
        const QRect rc = pRec->widget->property("kvIconRestore").toRect();
        if (rc.isValid())
            SetWindowPos(hWnd, nullptr, rc.x(), rc.y(), rc.width(), rc.height(), SWP_NOZORDER | SWP_NOACTIVATE);
    };
    switch (nCommand) {
    case SC_MAXIMIZE:
        // The icon state is left first, so the MDI client maximises a window that has its normal
        // rectangle and not that of the icon.
        leaveIcon();
        SendMessage(hClient, WM_MDIMAXIMIZE, (WPARAM)hWnd, 0);
        SendMessage(hClient, WM_MDIACTIVATE, (WPARAM)hWnd, 0);
        return true;
    case SC_RESTORE:
        if (p->dwStyle & WS_MINIMIZE)
            leaveIcon();
        else
            SendMessage(hClient, WM_MDIRESTORE, (WPARAM)hWnd, 0);
        SendMessage(hClient, WM_MDIACTIVATE, (WPARAM)hWnd, 0);
        return true;
    case SC_MINIMIZE: {
        // A second minimise must stop here, or it would overwrite the saved rectangle with the
        // icon's own.
        if (p->dwStyle & WS_MINIMIZE)
            return true;
        if (p->dwStyle & WS_MAXIMIZE)
            SendMessage(hClient, WM_MDIRESTORE, (WPARAM)hWnd, 0);
        WindowRec* pClient = rec(hClient);
        // The restore message may have run code that destroyed either window, so both records are
        // checked afresh.
        if (!(p = rec(hWnd)) || !pClient)
            return true;
        p->widget->setProperty("kvIconRestore", p->widget->geometry());
        // Icons line up along the bottom of the client, each in the next
        // free place.
        int nIcons = 0;
        for (HWND hSibling : pClient->children)
            if (WindowRec* ps = rec(hSibling); ps && hSibling != hWnd && (ps->dwStyle & WS_MINIMIZE))
                ++nIcons;
        // Set before the resize, so that the frame has no border when the window shrinks to the
        // bare caption height.
        p->dwStyle |= WS_MINIMIZE;
        const int cx = scaleByDpi(160, dpiOfWidget(p->widget)), cy = captionHeight(p);
        const QRect rcClient = clientArea(pClient);
        // With two siblings already minimised, a cx of 160, a cy of 24 and a client 600 high, the
        // icon goes to (320, 576).
        SetWindowPos(hWnd, nullptr, nIcons * cx, rcClient.height() - cy, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
        return true;
    }
    default:
        return false;
    }
}

} // namespace kvui
