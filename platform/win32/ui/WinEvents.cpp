// The edge between Qt and the window messages: widget events become
// WM_* messages here, and showing, moving, focus, capture and painting are
// carried out on the widgets.
#include "platform/win32/ui/WinWindow_p.h"
#include "platform/win32/ui/WinControls_p.h"

#include <QAbstractScrollArea>

#include <strings.h>
#include "platform/win32/ui/WinImage_p.h"

#include "platform/win32/ui/WinCtrl.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>

namespace kvui {

// Delivers the messages posted so far before an input message goes to its
// window: the system's queue hands out posted messages ahead of input, so
// a press's posted follow-up runs before the release that came with it
// (WinMessage.cpp).
void dispatchPostedBeforeInput();

namespace {

HWND g_hFocus = nullptr;
HWND g_hCapture = nullptr;
HWND g_hActive = nullptr;
bool g_bPassToToolkit = false;
// The toolkit asks for a context menu when the right button goes down; the
// system asks when the release reaches the default handling. The toolkit's
// request waits for the release.
HWND g_hContextPending = nullptr;
LPARAM g_lContextPending = 0;
QPoint g_ptContextLocal, g_ptContextGlobal;
bool g_bRButtonUpDefault = false;
bool g_bDeliveringContext = false;
PreTranslateHook g_pfnPreTranslate = nullptr;
BOOL (*g_pfnBrushColor)(HBRUSH, COLORREF*) = nullptr;
bool g_bFocusTracking = false;
std::map<int, bool> g_keyOverride;
BYTE g_keyDown[256] = {};
HWND g_hPaintWindow = nullptr;
QPainter* g_pErasePainter = nullptr; // the painter of the erase under way
QRegion g_rgnPaint;

void notePainted(HWND hWnd);

} // namespace

void forgetDrawnOutsidePaint(HWND hWnd);

UINT vkOfQtKey(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return UINT('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return UINT('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return UINT(VK_F1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    case Qt::Key_Plus: return VK_OEM_PLUS;
    case Qt::Key_Comma: return VK_OEM_COMMA;
    case Qt::Key_Minus: return VK_OEM_MINUS;
    case Qt::Key_Period: return VK_OEM_PERIOD;
    case Qt::Key_Asterisk: return VK_MULTIPLY;
    case Qt::Key_Slash: return VK_OEM_2;
    case Qt::Key_Semicolon: return VK_OEM_1;
    }
    return 0;
}

namespace {

WPARAM mouseKeyState(Qt::MouseButtons b, Qt::KeyboardModifiers m)
{
    WPARAM w = 0;
    if (b & Qt::LeftButton) w |= MK_LBUTTON;
    if (b & Qt::RightButton) w |= MK_RBUTTON;
    if (b & Qt::MiddleButton) w |= MK_MBUTTON;
    if (m & Qt::ShiftModifier) w |= MK_SHIFT;
    if (m & Qt::ControlModifier) w |= MK_CONTROL;
    return w;
}

} // namespace

// Runs one input message the way the system's message loop does: the
// get-message hooks and the framework's pre-translation first, then the
// window procedure. Returns true when the toolkit must not handle the event
// itself.
bool runInput(MSG& msg)
{
    noteNonIdleMessage();
    // A drag's own message loop reads the mouse and the keys from the queue,
    // as on the desktop, where input waits there for whoever takes it.
    if (dragLoopTakesInput() && ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
                                 (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST))) {
        PostMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
        return true;
    }
    callGetMessageHooks(&msg, PM_REMOVE);
    if (preTranslate(&msg))
        return true;
    g_bPassToToolkit = false;
    DispatchMessage(&msg);
    return !g_bPassToToolkit;
}

namespace {

// Where the program sees the pointer. The desktop's pointer is read live;
// but a mouse event that reached the program after the pointer was last
// read, while the pointer itself stayed put, says where the input the
// program is handling happened: events the toolkit's own input delivery
// hands over (a test driving the program, input from afar) do not move the
// desktop's pointer. Where the pointer makes the events, both agree; once
// the desktop's pointer moves again, it is the newer.
struct PointerSeen
{
    QPoint ptRead;            // the desktop's pointer when last read
    bool bRead = false;
    QPoint ptDelivered;       // the last mouse event's, on the screen
    bool bDeliveredNewer = false;
};
PointerSeen g_pointer;

void vNoteDeliveredPointer(const QPoint& ptGlobal)
{
    g_pointer.ptDelivered = ptGlobal;
    g_pointer.bDeliveredNewer = true;
}

QPoint ptPointerNow()
{
    const QPoint ptDesktop = QCursor::pos();
    if (g_pointer.bRead && ptDesktop != g_pointer.ptRead)
        g_pointer.bDeliveredNewer = false;
    g_pointer.ptRead = ptDesktop;
    g_pointer.bRead = true;
    return g_pointer.bDeliveredNewer ? g_pointer.ptDelivered : ptDesktop;
}

// Where a window the program maximised goes back to when it is restored.
// A window manager gives back the size the window had when the manager
// maximised it, which for a window first given the work area (see
// vSizeToWorkAreaBeforeWindowManager) is the whole work area; where no
// manager runs nobody gives back anything. So the program keeps the
// window's normal place itself, as the desktop it was made for does.
const char* const pszNormalPlace = "kvNormalPlace";

void vRememberNormalPlace(QWidget* w)
{
    if (w->windowState() & Qt::WindowMaximized)
        return;
    if ((w->windowState() & Qt::WindowMinimized) && w->property(pszNormalPlace).isValid())
        return;
    w->setProperty(pszNormalPlace, w->geometry());
}

// On the way from maximised back to normal, whoever restored it.
void vGiveBackNormalPlace(QWidget* w)
{
    const QVariant place = w->property(pszNormalPlace);
    if (!place.isValid() || (w->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
        return;
    w->setProperty(pszNormalPlace, QVariant());
    w->setGeometry(place.toRect());
}

MSG makeMsg(HWND h, UINT m, WPARAM w, LPARAM l)
{
    MSG msg{};
    msg.hwnd = h;
    msg.message = m;
    msg.wParam = w;
    msg.lParam = l;
    msg.time = GetMessageTime();
    QPoint g = ptPointerNow();
    msg.pt = {g.x(), g.y()};
    return msg;
}

void trackSize(HWND hWnd)
{
    WindowRec* p = rec(hWnd);
    if (!p || !p->widget || !p->bCreated)
        return;
    QSize s = clientArea(p).size();
    QVariant last = p->widget->property("kvLastSize");
    if (last.isValid() && last.toSize() == s)
        return;
    p->widget->setProperty("kvLastSize", s);
    WPARAM type = (p->dwStyle & WS_MINIMIZE) ? SIZE_MINIMIZED : (p->dwStyle & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    SendMessage(hWnd, WM_SIZE, type, MAKELPARAM(s.width(), s.height()));
}

void trackMove(HWND hWnd)
{
    WindowRec* p = rec(hWnd);
    if (!p || !p->widget || !p->bCreated)
        return;
    QPoint pos = p->widget->isWindow() ? p->widget->pos() : p->widget->geometry().topLeft();
    QVariant last = p->widget->property("kvLastPos");
    if (last.isValid() && last.toPoint() == pos)
        return;
    p->widget->setProperty("kvLastPos", pos);
    // A top-level window hears of its move through WM_MOVING too, so that
    // whatever it keeps beside itself can follow; the desktop has moved it
    // already, so the rectangle is where it is now.
    if (p->widget->isWindow() && last.isValid()) {
        RECT rc{};
        GetWindowRect(hWnd, &rc);
        SendMessage(hWnd, WM_MOVING, 0, (LPARAM)&rc);
    }
    SendMessage(hWnd, WM_MOVE, 0, MAKELPARAM(pos.x(), pos.y()));
}

void changeFocus(HWND hNew)
{
    HWND hOld = g_hFocus;
    if (hOld == hNew)
        return;
    g_hFocus = hNew;
    if (rec(hOld))
        SendMessage(hOld, WM_KILLFOCUS, (WPARAM)hNew, 0);
    if (rec(hNew) && g_hFocus == hNew)
        SendMessage(hNew, WM_SETFOCUS, (WPARAM)hOld, 0);
}

class EventBridge : public QObject
{
public:
    bool eventFilter(QObject* pObj, QEvent* e) override;
};

EventBridge* bridge()
{
    static EventBridge* s = nullptr;
    if (!s) {
        s = new EventBridge;
        if (!g_bFocusTracking) {
            g_bFocusTracking = true;
            QObject::connect(qApp, &QApplication::focusChanged, s, [](QWidget*, QWidget* now) {
                HWND h = windowOfWidget(now);
                if (h && h != g_hFocus)
                    changeFocus(h);
            });
        }
    }
    return s;
}

LPARAM clientPos(HWND h, const QPointF& global)
{
    POINT pt{LONG(global.x()), LONG(global.y())};
    ScreenToClient(h, &pt);
    return MAKELPARAM(wordOf((pt.x)), wordOf((pt.y)));
}

// The list or tree view whose rows a scroll area's viewport shows: the
// view takes the mouse in its viewport, yet the program answers the
// control's mouse messages, as on Windows (tree grids tick their check
// boxes there, the truss list picks several trusses by Ctrl+click).
HWND controlOfViewport(const QWidget* pViewport)
{
    auto* pArea = pViewport != nullptr ? qobject_cast<QAbstractScrollArea*>(pViewport->parentWidget()) : nullptr;
    if (pArea == nullptr || pArea->viewport() != pViewport)
        return nullptr;
    HWND h = handleOfWidget(pArea);
    WindowRec* p = rec(h);
    if (p == nullptr)
        return nullptr;
    const char* pszClass = p->strClass.c_str();
    return strcasecmp(pszClass, WC_LISTVIEW) == 0 || strcasecmp(pszClass, WC_TREEVIEW) == 0 ? h : nullptr;
}

bool isMouseButtonEvent(const QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: return true;
    default: return false;
    }
}

bool isInputEvent(const QEvent* e)
{
    switch (e->type()) {
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return true;
    default: return isMouseButtonEvent(e);
    }
}

bool EventBridge::eventFilter(QObject* pObj, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(pObj);
    HWND h = handleOfWidget(w);
    if (!h && isMouseButtonEvent(e))
        h = controlOfViewport(w);
    WindowRec* p = rec(h);
    if (!p)
        return false;
    // Under a modal dialog the owner and its children take no clicks, wheel
    // turns or keys, as on the desktop; a drag holding the capture goes on.
    if (isInputEvent(e) && e->type() != QEvent::MouseMove && w != nullptr && !w->isEnabled() && !rec(g_hCapture))
        return true;
    if (isInputEvent(e)) {
        // The toolkit hands over queued presses and releases back to back;
        // what the program posted in between goes first, as on the desktop.
        dispatchPostedBeforeInput();
        if (!(p = rec(h)))
            return true;
    }
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(e);
        vNoteDeliveredPointer(me->globalPosition().toPoint());
        if (!rec(g_hCapture) && nonClientMouse(h, me))
            return true;
        HWND hTarget = rec(g_hCapture) ? g_hCapture : h;
        UINT m = WM_MOUSEMOVE;
        Qt::MouseButton b = me->button();
        int base = b == Qt::RightButton ? WM_RBUTTONDOWN : b == Qt::MiddleButton ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
        if (e->type() == QEvent::MouseButtonPress) {
            m = UINT(base);
            if (b == Qt::LeftButton) g_keyDown[VK_LBUTTON] = 1;
            if (b == Qt::RightButton) g_keyDown[VK_RBUTTON] = 1;
            if (b == Qt::MiddleButton) g_keyDown[VK_MBUTTON] = 1;
        } else if (e->type() == QEvent::MouseButtonRelease) {
            m = UINT(base + 1);
            if (b == Qt::LeftButton) g_keyDown[VK_LBUTTON] = 0;
            if (b == Qt::RightButton) g_keyDown[VK_RBUTTON] = 0;
            if (b == Qt::MiddleButton) g_keyDown[VK_MBUTTON] = 0;
        } else if (e->type() == QEvent::MouseButtonDblClick) {
            m = UINT(base + 2);
        }
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
            // The window may answer that the press only activates.
            if (mouseActivate(hTarget, HTCLIENT, m) || !rec(hTarget))
                return true;
        }
        LPARAM lp = clientPos(hTarget, me->globalPosition());
        if (m == WM_MOUSEMOVE) {
            MSG sc = makeMsg(hTarget, WM_SETCURSOR, (WPARAM)hTarget, MAKELPARAM(1, WM_MOUSEMOVE));
            SendMessage(hTarget, WM_SETCURSOR, sc.wParam, sc.lParam);
        }
        // The key state is the buttons held once the event is over: a press
        // holds its button, a release no longer does (WM_LBUTTONUP never
        // carries MK_LBUTTON).
        const Qt::MouseButtons held =
            e->type() == QEvent::MouseButtonRelease ? me->buttons() & ~Qt::MouseButtons(b) : me->buttons() | b;
        MSG msg = makeMsg(hTarget, m, mouseKeyState(held, me->modifiers()), lp);
        if (m != WM_RBUTTONUP)
            return runInput(msg);
        g_bRButtonUpDefault = false;
        const bool bConsumed = runInput(msg);
        const HWND hPending = g_hContextPending;
        g_hContextPending = nullptr;
        if (hPending == nullptr || !g_bRButtonUpDefault || !rec(hPending))
            return bConsumed;
        MSG menu = makeMsg(hPending, WM_CONTEXTMENU, (WPARAM)hPending, g_lContextPending);
        if (!runInput(menu) && rec(hPending)) {
            // Nobody in the program answered: the control's own menu.
            if (QWidget* pWidget = widgetOf(hPending)) {
                QContextMenuEvent ev(QContextMenuEvent::Mouse, g_ptContextLocal, g_ptContextGlobal);
                g_bDeliveringContext = true;
                QCoreApplication::sendEvent(pWidget, &ev);
                g_bDeliveringContext = false;
            }
        }
        return bConsumed;
    }
    case QEvent::Wheel: {
        auto* we = static_cast<QWheelEvent*>(e);
        int delta = we->angleDelta().y();
        UINT m = WM_MOUSEWHEEL;
        if (delta == 0) {
            delta = we->angleDelta().x();
            m = WM_MOUSEHWHEEL;
        }
        QPointF g = we->globalPosition();
        vNoteDeliveredPointer(g.toPoint());
        MSG msg = makeMsg(h, m, MAKEWPARAM(mouseKeyState(we->buttons(), we->modifiers()), wordOf((delta))),
                          MAKELPARAM(wordOf((g.x())), wordOf((g.y()))));
        return runInput(msg);
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* ke = static_cast<QKeyEvent*>(e);
        UINT vk = vkOfQtKey(ke->key());
        // The numeric pad's plus and minus are keys of their own, which the
        // program's views and accelerators tell apart from the main
        // keyboard's.
        if (ke->modifiers() & Qt::KeypadModifier) {
            if (ke->key() == Qt::Key_Plus)
                vk = VK_ADD;
            else if (ke->key() == Qt::Key_Minus)
                vk = VK_SUBTRACT;
        }
        bool bDown = e->type() == QEvent::KeyPress;
        if (vk < 256)
            g_keyDown[vk] = bDown ? 1 : 0;
        bool bAlt = ke->modifiers() & Qt::AltModifier;
        UINT m = bDown ? (bAlt || vk == VK_F10 ? WM_SYSKEYDOWN : WM_KEYDOWN) : (bAlt ? WM_SYSKEYUP : WM_KEYUP);
        LPARAM lp = 1 | (bAlt ? (1 << 29) : 0) | (bDown ? 0 : (3u << 30)) | (ke->isAutoRepeat() ? (1 << 30) : 0);
        bool bConsumed = false;
        if (vk) {
            MSG msg = makeMsg(h, m, vk, lp);
            bConsumed = runInput(msg);

            if (bConsumed || !bDown)
                return bConsumed;
        }
        // The character a key press gives, as TranslateMessage would post it.
        std::string text = fromQt(ke->text());
        // An edit whose procedure the program replaced (a number field that
        // filters what is typed) hears Ctrl with a letter as its control
        // character, as the system translates it (Ctrl+A is 1), and Ctrl with
        // another key as no character: its filter passes them on, and the
        // edit selects all, copies and pastes as any edit does.
        const WindowRec* pKeyRec = rec(h);
        const bool bProgramEdit = pKeyRec && pKeyRec->pClass && pKeyRec->strClass == WC_EDIT &&
                                  pKeyRec->pfnProc != pKeyRec->pClass->pfnProc;
        if (bProgramEdit && (ke->modifiers() & Qt::ControlModifier) && !bAlt && !text.empty()) {
            if (vk >= 'A' && vk <= 'Z')
                text = std::string(1, char(vk - 'A' + 1));
            else if (BYTE(text[0]) >= 32)
                text.clear();
        }
        if (!bDown || text.empty())
            return bConsumed;
        bool bAllPassed = true;
        for (char c : text) {
            MSG msg = makeMsg(h, bAlt ? WM_SYSCHAR : WM_CHAR, (WPARAM)(BYTE)c, lp);
            if (!rec(h))
                return true;
            if (runInput(msg))
                bAllPassed = false;

        }
        return !bAllPassed;
    }
    case QEvent::ContextMenu: {
        if (g_bDeliveringContext)
            return false;
        auto* ce = static_cast<QContextMenuEvent*>(e);
        QPoint g = ce->globalPos();
        if (ce->reason() == QContextMenuEvent::Mouse && (QGuiApplication::mouseButtons() & Qt::RightButton)) {
            g_hContextPending = h;
            g_lContextPending = MAKELPARAM(wordOf((g.x())), wordOf((g.y())));
            g_ptContextLocal = ce->pos();
            g_ptContextGlobal = g;
            return true;
        }
        LPARAM lp = ce->reason() == QContextMenuEvent::Keyboard ? LPARAM(-1) : MAKELPARAM(wordOf((g.x())), wordOf((g.y())));
        MSG msg = makeMsg(h, WM_CONTEXTMENU, (WPARAM)h, lp);
        return runInput(msg);
    }
    case QEvent::Resize:
        trackSize(h);
        return false;
    case QEvent::Move:
        trackMove(h);
        return false;
    case QEvent::Close:
        if (w->isWindow()) {
            e->ignore();
            SendMessage(h, WM_SYSCOMMAND, SC_CLOSE, 0);
            return true;
        }
        return false;
    case QEvent::WindowActivate:
        // The toolkit hands the activation on to every child widget; the
        // active window is the top-level one only.
        if (!w->isWindow())
            return false;
        if (g_hActive != h) {
            HWND hOld = g_hActive;
            g_hActive = h;
            if (rec(hOld))
                SendMessage(hOld, WM_ACTIVATE, WA_INACTIVE, (LPARAM)h);
            SendMessage(h, WM_ACTIVATE, WA_ACTIVE, (LPARAM)hOld);
        }
        return false;
    case QEvent::WindowStateChange: {
        Qt::WindowStates s = w->windowState();
        DWORD dwOld = p->dwStyle;
        p->dwStyle &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        if (s & Qt::WindowMinimized) p->dwStyle |= WS_MINIMIZE;
        if (s & Qt::WindowMaximized) p->dwStyle |= WS_MAXIMIZE;
        if (dwOld != p->dwStyle) {
            if (w->isWindow())
                vGiveBackNormalPlace(w);
            w->setProperty("kvLastSize", QVariant());
            trackSize(h);
        }
        return false;
    }
    default:
        return false;
    }
}

COLORREF fromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// Whether a window manager of the X display takes maximise requests: one
// that follows the desktop conventions names its check window on the root.
// Without one (a bare X server) a maximise request changes nothing.
bool bWindowManagerMaximises()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return true;
    static const char szCheck[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* pAtom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(sizeof(szCheck) - 1), szCheck), nullptr);
    const xcb_atom_t atom = pAtom ? pAtom->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(pAtom);
    if (atom == XCB_ATOM_NONE)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_get_property_reply_t* pProp =
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    bool bManaged = pProp && pProp->type == XCB_ATOM_WINDOW && xcb_get_property_value_length(pProp) >= 4 &&
                    *static_cast<const xcb_window_t*>(xcb_get_property_value(pProp)) != XCB_WINDOW_NONE;
    free(pProp);
    return bManaged;
}

// A maximised window covers the screen's work area even where nobody
// manages the windows; the toolkit keeps it marked maximised.
void vFillScreenWithoutWindowManager(QWidget* w)
{
    if (bWindowManagerMaximises())
        return;
    QScreen* pScreen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!pScreen)
        return;
    const QRect rcWork = pScreen->availableGeometry();
    w->setGeometry(rcWork);
}

// A window manager maximises a window some time after it is asked to, while
// the program, as on the desktop it was made for, lays out and zooms its
// windows to the size they have when the call returns: a main window shown
// maximised for the first time (at start, after the project given on the
// command line opened) would have its plan zoomed to its small first size.
// Given the work area beforehand, it has nearly its maximised size at once,
// and the manager's own change is the last few pixels of its frame.
void vSizeToWorkAreaBeforeWindowManager(QWidget* w)
{
    if (w->isVisible() || (w->windowState() & Qt::WindowMaximized) || !bWindowManagerMaximises())
        return;
    QScreen* pScreen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (pScreen)
        w->setGeometry(pScreen->availableGeometry());
}


} // namespace

void passToToolkit() { g_bPassToToolkit = true; }

namespace {
// Stops the toolkit's input to every widget of a disabled top-level window:
// its menu bar, its controls and their scroll bars alike, as the desktop
// gives a disabled window no input at all. A press there brings the window
// that disabled it (the box or dialog it owns) to the front.
//
// Keys are the exception: a key that reaches a disabled window while its
// dialog or box is shown was typed at the dialog. The desktop gives a new window the
// keyboard a moment after it appears (a window manager only once it has
// framed it), and what is typed in that moment still comes to the window
// below; the dialog gets it, as it would on a desktop that activates a
// window the moment it is shown.
class DisabledWindowGuard : public QObject
{
public:
    bool eventFilter(QObject* pObj, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::Close:
            break;
        default:
            return false;
        }
        // The program's own closing goes on; the user's close box does not.
        if (e->type() == QEvent::Close && !e->spontaneous())
            return false;
        auto* w = qobject_cast<QWidget*>(pObj);
        if (!w || (w->windowType() & Qt::Popup) == Qt::Popup)
            return false;
        HWND hTop = handleOfWidget(w->window());
        WindowRec* p = rec(hTop);
        if (!p || !(p->dwStyle & WS_DISABLED))
            return false;
        QWidget* pEnabled = enabledWindowOver(hTop);
        if (e->type() == QEvent::MouseButtonPress && pEnabled) {
            pEnabled->raise();
            pEnabled->activateWindow();
        }
        if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && e->spontaneous())
            vHandKeyOn(static_cast<QKeyEvent*>(e), pEnabled);
        if (e->type() == QEvent::Close)
            e->ignore();
        return true;
    }

private:
    static void vHandKeyOn(const QKeyEvent* e, QWidget* pDialog)
    {
        if (!pDialog || !pDialog->windowHandle())
            return;
        if (e->type() == QEvent::KeyPress)
            pDialog->activateWindow();
        QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                       e->nativeModifiers(), e->text(), e->isAutoRepeat(), e->count());
        QCoreApplication::sendEvent(pDialog->windowHandle(), &copy);
    }

    // The shown, enabled window that a disabled window waits for: the last
    // of its boxes and dialogs stacked over it.
    static QWidget* enabledWindowOver(HWND hTop)
    {
        QWidget* pTop = widgetOf(hTop);
        QWindow* pTopWindow = pTop ? pTop->windowHandle() : nullptr;
        if (!pTopWindow)
            return nullptr;
        QWidget* pFound = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == pTop || !w->isVisible() || !w->windowHandle() || (w->windowType() & Qt::Popup) == Qt::Popup)
                continue;
            WindowRec* q = rec(handleOfWidget(w));
            if (q && (q->dwStyle & WS_DISABLED))
                continue;
            for (QWindow* pParent = w->windowHandle()->transientParent(); pParent; pParent = pParent->transientParent())
                if (pParent == pTopWindow) {
                    // A window over one found before stands over it too.
                    if (!pFound || w->windowHandle()->transientParent() == pFound->windowHandle())
                        pFound = w;
                    break;
                }
        }
        return pFound;
    }
};
} // namespace

void guardDisabledWindows()
{
    static DisabledWindowGuard* s_pGuard = nullptr;
    if (s_pGuard || !qApp)
        return;
    s_pGuard = new DisabledWindowGuard;
    qApp->installEventFilter(s_pGuard);
}
void noteRightButtonUpDefault() { g_bRButtonUpDefault = true; }

void noteGeometry(HWND hWnd)
{
    trackMove(hWnd);
    trackSize(hWnd);
}

void setPreTranslateHook(PreTranslateHook pfn) { g_pfnPreTranslate = pfn; }

bool preTranslate(MSG* pMsg)
{
    if (g_pfnPreTranslate)
        return g_pfnPreTranslate(pMsg);
    return false;
}

void installEventBridge(QWidget* pWidget)
{
    if (!pWidget)
        return;
    pWidget->installEventFilter(bridge());
    if (auto* pArea = qobject_cast<QAbstractScrollArea*>(pWidget))
        if (QWidget* pViewport = pArea->viewport())
            pViewport->installEventFilter(bridge());
}

void releaseCaptureOf(HWND hWnd)
{
    if (g_hCapture == hWnd)
        g_hCapture = nullptr;
    if (g_hFocus == hWnd)
        g_hFocus = nullptr;
    if (g_hActive == hWnd)
        g_hActive = nullptr;
    if (g_hPaintWindow == hWnd)
        g_hPaintWindow = nullptr;
    forgetDrawnOutsidePaint(hWnd);
}

QRect clientArea(WindowRec* pRec) { return clientAreaWithoutBars(pRec); }

int shownHeight(const WindowRec* pRec, int cy)
{
    if (pRec == nullptr || pRec->widget == nullptr || pRec->strClass != WC_COMBOBOX || (pRec->dwStyle & 3) == CBS_SIMPLE)
        return cy;
    return pRec->widget->sizeHint().height();
}

void applyFrameStyle(WindowRec* p)
{
    QWidget* w = p->widget;
    if (!w || !w->isWindow())
        return;
    // A sizing frame is the only frame property the toolkit honours here:
    // without it the window keeps its size.
    if (p->dwStyle & WS_THICKFRAME) {
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

WindowWidget::WindowWidget(WindowRec* pRec, QWidget* pParent, Qt::WindowFlags f)
    : QWidget(pParent, f), m_hWnd(toHandle(pRec))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

namespace {
std::atomic<unsigned> g_nWindowWidgetsDestroyed {0};
}

WindowWidget::~WindowWidget() { g_nWindowWidgetsDestroyed.fetch_add(1, std::memory_order_acq_rel); }

unsigned WindowWidget::nDestroyed() { return g_nWindowWidgetsDestroyed.load(std::memory_order_acquire); }

QImage& WindowWidget::backBuffer()
{
    QSize s = size().expandedTo(QSize(1, 1));
    if (m_image.size() != s) {
        // A device context may still hold a figure back for its painter on
        // the old picture: it goes in before the picture is copied.
        releaseKeptPainter(&m_image);
        QImage n(s, QImage::Format_RGB32);
        n.fill(Qt::white);
        if (!m_image.isNull()) {
            QPainter p(&n);
            p.drawImage(0, 0, m_image);
        }
        m_image = n;
    }
    return m_image;
}

void WindowWidget::runPaintMessages()
{
    WindowRec* p = rec(m_hWnd);
    if (!p || p->bDestroying || p->rgnInvalid.isEmpty())
        return;
    backBuffer();
    QRegion rgn = p->rgnInvalid & QRegion(rect());
    bool bErase = p->bErasePending;
    p->rgnInvalid = QRegion();
    p->bErasePending = false;
    HWND hOldPaint = g_hPaintWindow;
    QRegion rgnOld = g_rgnPaint;
    g_hPaintWindow = m_hWnd;
    g_rgnPaint = rgn;
    if (bErase) {
        releaseKeptPainter(&m_image);
        QPainter painter(&m_image);
        painter.setClipRegion(rgn);
        QPainter* pOld = g_pErasePainter;
        g_pErasePainter = &painter;
        HDC hDC = makePainterDC(&painter);
        SendMessage(m_hWnd, WM_ERASEBKGND, (WPARAM)hDC, 0);
        releasePainterDC(hDC);
        g_pErasePainter = pOld;
    }
    if (rec(m_hWnd))
        SendMessage(m_hWnd, WM_PAINT, 0, 0);
    g_hPaintWindow = hOldPaint;
    g_rgnPaint = rgnOld;
    notePainted(m_hWnd);
}

void WindowWidget::paintNow()
{
    runPaintMessages();
    update();
}

void WindowWidget::paintEvent(QPaintEvent* e)
{
    runPaintMessages();
    QPainter p(this);
    p.setClipRegion(e->region());
    WindowRec* pRec = rec(m_hWnd);
    if (!pRec || !(pRec->dwLayerFlags & LWA_COLORKEY)) {
        p.drawImage(0, 0, backBuffer());
        if (pRec)
            paintNonClient(p, pRec, property("kvNcActive").toBool());
        return;
    }
    // The key colour becomes see-through; the rest stays opaque.
    QImage keyed = backBuffer().convertToFormat(QImage::Format_ARGB32);
    const QRgb key = qRgb(GetRValue(pRec->crLayerKey), GetGValue(pRec->crLayerKey), GetBValue(pRec->crLayerKey));
    for (int y = 0; y < keyed.height(); ++y) {
        auto* pLine = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            pLine[x] = (pLine[x] & 0x00FFFFFFu) == (key & 0x00FFFFFFu) ? 0u : (pLine[x] | 0xFF000000u);
    }
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, keyed);
}

void WindowWidget::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (WindowRec* p = rec(m_hWnd)) {
        p->rgnInvalid += QRegion(rect());
        p->bErasePending = true;
        layoutScrollBars(p);
    }
}

void WindowWidget::moveEvent(QMoveEvent* e) { QWidget::moveEvent(e); }
void WindowWidget::closeEvent(QCloseEvent* e) { e->ignore(); }
void WindowWidget::changeEvent(QEvent* e) { QWidget::changeEvent(e); }

void WindowWidget::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (WindowRec* p = rec(m_hWnd)) {
        p->rgnInvalid += QRegion(rect());
        p->bErasePending = true;
    }
}

void WindowWidget::hideEvent(QHideEvent* e) { QWidget::hideEvent(e); }

namespace {

// What a window without WS_CLIPCHILDREN shows over its child windows. On the
// desktop such a window's device context is not clipped by its children: an
// inverted rectangle drawn outside WM_PAINT (a splitter bar's drag
// rectangle, a focus frame) shows over them, inverting what they show, and
// goes when it is inverted again. Here each window has its own widget, so
// what the parent inverts under a child lies in its back buffer, hidden: a
// see-through widget above the children inverts those pixels on screen.
// Only full inversions cross over; what the program paints over a child in
// its own colours stays under it, as the child repaints itself there.
class InvertedOverChildren : public QWidget
{
public:
    explicit InvertedOverChildren(QWidget* pParent) : QWidget(pParent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }
    void setInverted(const QRegion& rgn)
    {
        const QRegion changed = rgn.xored(m_rgn);
        m_rgn = rgn;
        setGeometry(parentWidget()->rect());
        if (m_rgn.isEmpty()) {
            hide();
            return;
        }
        raise();
        show();
        update(changed);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter painter(this);
        painter.setClipRegion(e->region() & m_rgn);
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        for (const QRect& r : m_rgn)
            painter.fillRect(r, Qt::black);
    }

private:
    QRegion m_rgn;
};

struct DrawnOutsidePaint
{
    QImage baseline; // the back buffer as the last paint left it
    QPointer<InvertedOverChildren> pOverlay;
    bool bFlushQueued = false;
};

std::map<HWND, DrawnOutsidePaint> g_drawnOutsidePaint;

bool drawsOverChildren(HWND hWnd)
{
    WindowRec* p = rec(hWnd);
    return p && !(p->dwStyle & WS_CLIPCHILDREN) && !p->children.empty() && dynamic_cast<WindowWidget*>(p->widget.data());
}

// The parts of the child windows' areas where the back buffer holds the
// inverse of what the last paint left there.
QRegion invertedUnderChildren(HWND hWnd, const QImage& now, const QImage& baseline)
{
    WindowRec* p = rec(hWnd);
    if (!p || now.size() != baseline.size() || now.format() != baseline.format())
        return QRegion();
    QRegion rgnChildren;
    for (HWND hChild : p->children)
        if (WindowRec* c = rec(hChild); c && c->widget && c->widget->isVisible())
            rgnChildren += c->widget->geometry();
    rgnChildren &= QRegion(now.rect());
    QRegion rgn;
    for (const QRect& r : rgnChildren) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* pNow = reinterpret_cast<const QRgb*>(now.constScanLine(y));
            auto* pWas = reinterpret_cast<const QRgb*>(baseline.constScanLine(y));
            int nRun = -1;
            for (int x = r.left(); x <= r.right() + 1; ++x) {
                const bool bInverted = x <= r.right() && ((pNow[x] ^ pWas[x]) & 0x00FFFFFFu) == 0x00FFFFFFu;
                if (bInverted && nRun < 0)
                    nRun = x;
                else if (!bInverted && nRun >= 0) {
                    rgn += QRect(nRun, y, x - nRun, 1);
                    nRun = -1;
                }
            }
        }
    }
    return rgn;
}

void flushDrawnOutsidePaint(HWND hWnd)
{
    auto it = g_drawnOutsidePaint.find(hWnd);
    if (it == g_drawnOutsidePaint.end())
        return;
    it->second.bFlushQueued = false;
    auto* w = dynamic_cast<WindowWidget*>(widgetOf(hWnd));
    if (!w) {
        g_drawnOutsidePaint.erase(it);
        return;
    }
    const QRegion rgn = it->second.baseline.isNull() || !drawsOverChildren(hWnd)
                            ? QRegion()
                            : invertedUnderChildren(hWnd, w->backBuffer(), it->second.baseline);
    if (!it->second.pOverlay && !rgn.isEmpty())
        it->second.pOverlay = new InvertedOverChildren(w);
    if (it->second.pOverlay)
        it->second.pOverlay->setInverted(rgn);
    w->update();
}

// A program that draws through its own device context in a loop of its own
// (a drag) releases it only at the end; the screen follows each pass of
// that loop, as the desktop shows drawing at once.
void noteDrawnOutsidePaint(HWND hWnd)
{
    if (hWnd == g_hPaintWindow)
        return;
    DrawnOutsidePaint& d = g_drawnOutsidePaint[hWnd];
    if (d.baseline.isNull() && drawsOverChildren(hWnd))
        if (auto* w = dynamic_cast<WindowWidget*>(widgetOf(hWnd)))
            d.baseline = w->backBuffer().copy();
    if (d.bFlushQueued)
        return;
    d.bFlushQueued = true;
    QTimer::singleShot(0, qApp, [hWnd] { flushDrawnOutsidePaint(hWnd); });
}

// A paint starts the window's picture afresh: what was inverted over the
// children before it no longer pairs with what the program inverts next.
void notePainted(HWND hWnd)
{
    auto it = g_drawnOutsidePaint.find(hWnd);
    if (it == g_drawnOutsidePaint.end())
        return;
    if (it->second.pOverlay)
        it->second.pOverlay->setInverted(QRegion());
    it->second.baseline = QImage();
}

} // namespace

void forgetDrawnOutsidePaint(HWND hWnd)
{
    auto it = g_drawnOutsidePaint.find(hWnd);
    if (it == g_drawnOutsidePaint.end())
        return;
    if (it->second.pOverlay)
        it->second.pOverlay->deleteLater();
    g_drawnOutsidePaint.erase(it);
}

QImage* backBuffer(HWND hWnd)
{
    // Asked for at every primitive a window's DC draws: the kind of the last
    // widget asked about is remembered while that widget lives and no
    // widget of the kind has gone (a widget being destroyed is no longer of
    // its kind while its base's destructor runs).
    thread_local QPointer<QWidget> t_pLastWidget;
    thread_local WindowWidget* t_pLastWindow = nullptr;
    thread_local unsigned t_nDestroyedThen = 0;
    QWidget* pWidget = widgetOf(hWnd);
    const unsigned nDestroyed = WindowWidget::nDestroyed();
    WindowWidget* w = nullptr;
    if (pWidget != nullptr && t_pLastWidget.data() == pWidget && t_nDestroyedThen == nDestroyed)
        w = t_pLastWindow;
    else {
        w = dynamic_cast<WindowWidget*>(pWidget);
        t_pLastWidget = pWidget;
        t_pLastWindow = w;
        t_nDestroyedThen = nDestroyed;
    }
    if (!w)
        return controlPaintBuffer(hWnd);
    noteDrawnOutsidePaint(hWnd);
    return &w->backBuffer();
}

QRegion paintRegion(HWND hWnd)
{
    if (hWnd == g_hPaintWindow)
        return g_rgnPaint;
    QWidget* w = widgetOf(hWnd);
    return w ? QRegion(w->rect()) : QRegion();
}

void flushBackBuffer(HWND hWnd, const QRect& rc)
{
    // While a control's own paint runs, what the program draws goes into
    // the picture that paint shows: asking for another would paint forever.
    if (ProgramPaint::running(hWnd))
        return;
    if (QWidget* w = widgetOf(hWnd))
        w->update(rc.isNull() ? w->rect() : rc);
}

bool brushColour(HBRUSH hbr, COLORREF& cr)
{
    if (!hbr)
        return false;
    auto v = (ULONG_PTR)hbr;
    if (v <= 31) {
        cr = GetSysColor(int(v - 1));
        return true;
    }
    return g_pfnBrushColor && g_pfnBrushColor(hbr, &cr);
}

// The system colour of a class background: COLOR_xxx + 1 or a brush.
bool classBackground(WindowRec* p, QColor& c)
{
    COLORREF cr;
    if (!p->pClass || !brushColour(p->pClass->hbrBackground, cr))
        return false;
    c = QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr));
    return true;
}

void eraseBackground(HWND hWnd)
{
    WindowRec* p = rec(hWnd);
    QImage* img = backBuffer(hWnd);
    if (!p || !img)
        return;
    QColor c;
    if (!classBackground(p, c))
        c = p->widget ? p->widget->palette().color(QPalette::Window) : QColor(Qt::white);
    if (g_pErasePainter && g_pErasePainter->device() == img) {
        g_pErasePainter->fillRect(img->rect(), c);
        return;
    }
    releaseKeptPainter(img);
    QPainter painter(img);
    painter.setClipRegion(paintRegion(hWnd));
    painter.fillRect(img->rect(), c);
}

int keyOverride(int vk)
{
    auto it = g_keyOverride.find(vk);
    return it == g_keyOverride.end() ? -1 : (it->second ? 1 : 0);
}

void setKeyOverride(int vk, int nState)
{
    if (nState < 0)
        g_keyOverride.erase(vk);
    else
        g_keyOverride[vk] = nState != 0;
}

} // namespace kvui

using namespace kvui;

void KvSetBrushColorHook(BOOL (*pfn)(HBRUSH, COLORREF*)) { g_pfnBrushColor = pfn; }

DWORD GetSysColor(int nIndex)
{
    ensureToolkit();
    QPalette pal = QApplication::palette();
    switch (nIndex) {
    case COLOR_WINDOW: return fromQColor(pal.color(QPalette::Base));
    case COLOR_WINDOWTEXT: case COLOR_MENUTEXT: return fromQColor(pal.color(QPalette::Text));
    case COLOR_BTNFACE: case COLOR_MENU: return fromQColor(pal.color(QPalette::Button));
    case COLOR_BTNTEXT: return fromQColor(pal.color(QPalette::ButtonText));
    case COLOR_BTNSHADOW: return fromQColor(pal.color(QPalette::Mid));
    case COLOR_BTNHIGHLIGHT: return fromQColor(pal.color(QPalette::Light));
    case COLOR_3DDKSHADOW: return fromQColor(pal.color(QPalette::Shadow));
    case COLOR_3DLIGHT: return fromQColor(pal.color(QPalette::Midlight));
    case COLOR_HIGHLIGHT: return fromQColor(pal.color(QPalette::Highlight));
    case COLOR_HIGHLIGHTTEXT: return fromQColor(pal.color(QPalette::HighlightedText));
    case COLOR_GRAYTEXT: return fromQColor(pal.color(QPalette::Disabled, QPalette::Text));
    case COLOR_INFOTEXT: return fromQColor(pal.color(QPalette::ToolTipText));
    case COLOR_INFOBK: return fromQColor(pal.color(QPalette::ToolTipBase));
    case COLOR_HOTLIGHT: return fromQColor(pal.color(QPalette::Link));
    case COLOR_APPWORKSPACE: case COLOR_BACKGROUND: return fromQColor(pal.color(QPalette::Dark));
    case COLOR_WINDOWFRAME: case COLOR_ACTIVEBORDER: case COLOR_INACTIVEBORDER: return fromQColor(pal.color(QPalette::Shadow));
    case COLOR_ACTIVECAPTION: return fromQColor(pal.color(QPalette::Highlight));
    case COLOR_INACTIVECAPTION: return fromQColor(pal.color(QPalette::Inactive, QPalette::Highlight));
    case COLOR_CAPTIONTEXT: return fromQColor(pal.color(QPalette::HighlightedText));
    case COLOR_INACTIVECAPTIONTEXT: return fromQColor(pal.color(QPalette::Inactive, QPalette::HighlightedText));
    case COLOR_SCROLLBAR: return fromQColor(pal.color(QPalette::Button));
    }
    return 0;
}

BOOL ShowWindow(HWND hWnd, int nCmdShow)
{
    WindowRec* p = rec(hWnd);
    if (!p)
        return FALSE;
    if (p->bRemote)
        return remoteShow(p, nCmdShow);
    BOOL bWasVisible = (p->dwStyle & WS_VISIBLE) != 0;
    QWidget* w = p->widget;
    bool bShow = nCmdShow != SW_HIDE;
    if (bShow != bool(bWasVisible)) {
        SendMessage(hWnd, WM_SHOWWINDOW, bShow, 0);
        if (!(p = rec(hWnd)))
            return bWasVisible;
    }
    if (bShow)
        p->dwStyle |= WS_VISIBLE;
    else
        p->dwStyle &= ~WS_VISIBLE;
    if (!w)
        return bWasVisible;
    if (w->isWindow()) {
        switch (nCmdShow) {
        case SW_HIDE: w->hide(); break;
        case SW_SHOWMINIMIZED: case SW_MINIMIZE: case SW_SHOWMINNOACTIVE:
            p->dwStyle |= WS_MINIMIZE;
            p->dwStyle &= ~WS_MAXIMIZE;
            w->showMinimized();
            break;
        case SW_SHOWMAXIMIZED:
            p->dwStyle |= WS_MAXIMIZE;
            p->dwStyle &= ~WS_MINIMIZE;
            vRememberNormalPlace(w);
            vSizeToWorkAreaBeforeWindowManager(w);
            w->showMaximized();
            vFillScreenWithoutWindowManager(w);
            break;
        case SW_RESTORE: case SW_SHOWNORMAL:
            p->dwStyle &= ~(WS_MINIMIZE | WS_MAXIMIZE);
            w->showNormal();
            vGiveBackNormalPlace(w);
            break;
        default:
            w->show();
            if (nCmdShow == SW_SHOW)
                w->activateWindow();
        }
        // The toolkit reports the state change later; the program asks now.
        w->setProperty("kvLastSize", QVariant());
        trackSize(hWnd);
    } else {
        w->setVisible(bShow);
        if (bShow)
            w->raise();
    }
    if (!bShow && rec(hWnd) && (g_hFocus == hWnd || IsChild(hWnd, g_hFocus)) && !(p->dwStyle & WS_CHILD))
        changeFocus(nullptr);
    return bWasVisible;
}

BOOL SetWindowPos(HWND hWnd, HWND hAfter, int x, int y, int cx, int cy, UINT uFlags)
{
    WindowRec* p = rec(hWnd);
    if (!p || !p->widget)
        return FALSE;
    QWidget* w = p->widget;
    if (!(uFlags & SWP_NOZORDER)) {
        std::vector<HWND>* pSiblings = nullptr;
        if (WindowRec* pp = rec(p->hParent); pp && (p->dwStyle & WS_CHILD))
            pSiblings = &pp->children;
        if (hAfter == HWND_TOP || hAfter == HWND_TOPMOST) {
            w->raise();
            if (pSiblings) {
                pSiblings->erase(std::remove(pSiblings->begin(), pSiblings->end(), hWnd), pSiblings->end());
                pSiblings->insert(pSiblings->begin(), hWnd);
            } else if ((p->dwExStyle & WS_EX_TOPMOST) || hAfter == HWND_TOPMOST) {
                // A tip raised over a window made after it must be the
                // window under the pointer; other top-level windows keep
                // the order they were made in, which lists rely on.
                raiseTopLevel(hWnd);
            }
        } else if (hAfter == HWND_BOTTOM) {
            w->lower();
            if (pSiblings) {
                pSiblings->erase(std::remove(pSiblings->begin(), pSiblings->end(), hWnd), pSiblings->end());
                pSiblings->push_back(hWnd);
            }
        } else if (WindowRec* pa = rec(hAfter); pa && pa->widget && pSiblings) {
            w->stackUnder(pa->widget);
            pSiblings->erase(std::remove(pSiblings->begin(), pSiblings->end(), hWnd), pSiblings->end());
            auto it = std::find(pSiblings->begin(), pSiblings->end(), hAfter);
            pSiblings->insert(it == pSiblings->end() ? it : it + 1, hWnd);
        }
    }
    if (w->isWindow()) {
        QRect fg = w->frameGeometry();
        int dw = fg.width() - w->width(), dh = fg.height() - w->height();
        if (!(uFlags & SWP_NOMOVE))
            w->move(x, y);
        if (!(uFlags & SWP_NOSIZE))
            w->resize(std::max(1, cx - dw), std::max(1, cy - dh));
    } else {
        QRect g = w->geometry();
        // Positions are in the parent's client area, which a document
        // window's frame moves off the widget's corner.
        QPoint ptOrigin;
        if (WindowRec* pp = rec(p->hParent); pp && pp->widget == w->parentWidget())
            ptOrigin = clientArea(pp).topLeft();
        if (!(uFlags & SWP_NOMOVE))
            g.moveTo(x + ptOrigin.x(), y + ptOrigin.y());
        if (!(uFlags & SWP_NOSIZE))
            g.setSize(QSize(std::max(0, cx), std::max(0, shownHeight(p, cy))));
        w->setGeometry(g);
    }
    trackMove(hWnd);
    trackSize(hWnd);
    if (!rec(hWnd))
        return TRUE;
    if (uFlags & SWP_SHOWWINDOW)
        ShowWindow(hWnd, (uFlags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    else if (uFlags & SWP_HIDEWINDOW)
        ShowWindow(hWnd, SW_HIDE);
    if (!(uFlags & SWP_NOREDRAW) && rec(hWnd))
        InvalidateRect(hWnd, nullptr, TRUE);
    return TRUE;
}

BOOL MoveWindow(HWND hWnd, int x, int y, int cx, int cy, BOOL bRepaint)
{
    return SetWindowPos(hWnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* pwp)
{
    WindowRec* p = rec(hWnd);
    if (!p || !pwp || !p->widget)
        return FALSE;
    QRect n = p->widget->isWindow() ? p->widget->normalGeometry() : p->widget->geometry();
    if (const QVariant place = p->widget->property(pszNormalPlace); place.isValid() && p->widget->isWindow())
        n = place.toRect();
    if (!n.isValid())
        n = p->widget->geometry();
    pwp->length = sizeof(WINDOWPLACEMENT);
    pwp->flags = 0;
    pwp->showCmd = (p->dwStyle & WS_MINIMIZE) ? SW_SHOWMINIMIZED : (p->dwStyle & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    pwp->ptMinPosition = {-1, -1};
    pwp->ptMaxPosition = {-1, -1};
    pwp->rcNormalPosition = {n.left(), n.top(), n.left() + n.width(), n.top() + n.height()};
    return TRUE;
}

BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* pwp)
{
    WindowRec* p = rec(hWnd);
    if (!p || !pwp)
        return FALSE;
    const RECT& r = pwp->rcNormalPosition;
    SetWindowPos(hWnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    if (pwp->showCmd != SW_HIDE && ((p->dwStyle & WS_VISIBLE) || pwp->showCmd != SW_SHOWNORMAL))
        ShowWindow(hWnd, int(pwp->showCmd));
    return TRUE;
}

HWND SetFocus(HWND hWnd)
{
    HWND hOld = g_hFocus;
    WindowRec* p = rec(hWnd);
    if (hWnd && (!p || (p->dwStyle & WS_DISABLED)))
        return nullptr;
    changeFocus(hWnd);
    if (p && p->widget && rec(hWnd))
        p->widget->setFocus(Qt::OtherFocusReason);
    return rec(hOld) ? hOld : nullptr;
}

HWND GetFocus() { return rec(g_hFocus) ? g_hFocus : nullptr; }

HWND GetActiveWindow()
{
    if (rec(g_hActive))
        return g_hActive;
    if (QWidget* w = QApplication::activeWindow())
        return handleOfWidget(w);
    return nullptr;
}

HWND SetActiveWindow(HWND hWnd)
{
    HWND hOld = GetActiveWindow();
    if (QWidget* w = widgetOf(hWnd)) {
        w->window()->activateWindow();
        if (g_hActive != hWnd) {
            g_hActive = hWnd;
            if (rec(hOld))
                SendMessage(hOld, WM_ACTIVATE, WA_INACTIVE, (LPARAM)hWnd);
            SendMessage(hWnd, WM_ACTIVATE, WA_ACTIVE, (LPARAM)hOld);
        }
    }
    return hOld;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }

BOOL SetForegroundWindow(HWND hWnd)
{
    WindowRec* p = rec(hWnd);
    if (!p)
        return FALSE;
    if (p->bRemote)
        return remoteForeground(p);
    if (p->widget) {
        p->widget->window()->raise();
        SetActiveWindow(hWnd);
    }
    return TRUE;
}

BOOL BringWindowToTop(HWND hWnd) { return SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

HWND SetCapture(HWND hWnd)
{
    HWND hOld = g_hCapture;
    if (!rec(hWnd))
        return nullptr;
    g_hCapture = hWnd;
    if (rec(hOld) && hOld != hWnd)
        SendMessage(hOld, WM_CAPTURECHANGED, 0, (LPARAM)hWnd);
    return rec(hOld) ? hOld : nullptr;
}

BOOL ReleaseCapture()
{
    HWND hOld = g_hCapture;
    g_hCapture = nullptr;
    if (rec(hOld))
        SendMessage(hOld, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() { return rec(g_hCapture) ? g_hCapture : nullptr; }

BOOL InvalidateRect(HWND hWnd, const RECT* pRect, BOOL bErase)
{
    // No window: every window there is, as far as the program sees the
    // desktop, is drawn again whole.
    if (hWnd == nullptr) {
        EnumWindows(
            [](HWND h, LPARAM lErase) {
                RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | (lErase ? RDW_ERASE : 0));
                return TRUE;
            },
            bErase);
        return TRUE;
    }
    WindowRec* p = rec(hWnd);
    if (!p || !p->widget)
        return FALSE;
    QRect r = pRect ? QRect(pRect->left, pRect->top, pRect->right - pRect->left, pRect->bottom - pRect->top)
                    : p->widget->rect();
    p->rgnInvalid += QRegion(r);
    if (bErase)
        p->bErasePending = true;
    p->widget->update(r);
    return TRUE;
}

BOOL ValidateRect(HWND hWnd, const RECT* pRect)
{
    WindowRec* p = rec(hWnd);
    if (!p)
        return FALSE;
    if (!pRect)
        p->rgnInvalid = QRegion();
    else
        p->rgnInvalid -= QRegion(QRect(pRect->left, pRect->top, pRect->right - pRect->left, pRect->bottom - pRect->top));
    return TRUE;
}

BOOL UpdateWindow(HWND hWnd)
{
    WindowRec* p = rec(hWnd);
    if (!p)
        return FALSE;
    if (auto* w = dynamic_cast<WindowWidget*>(p->widget.data()))
        w->paintNow();
    return TRUE;
}

BOOL RedrawWindow(HWND hWnd, const RECT* prc, HRGN, UINT flags)
{
    if (!rec(hWnd))
        return FALSE;
    if (flags & RDW_INVALIDATE)
        InvalidateRect(hWnd, prc, (flags & RDW_ERASE) != 0);
    if (flags & RDW_VALIDATE)
        ValidateRect(hWnd, prc);
    if (flags & RDW_ALLCHILDREN)
        for (HWND h : rec(hWnd)->children)
            RedrawWindow(h, nullptr, nullptr, flags);
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
        UpdateWindow(hWnd);
    return TRUE;
}

BOOL GetUpdateRect(HWND hWnd, LPRECT pRect, BOOL)
{
    WindowRec* p = rec(hWnd);
    if (!p)
        return FALSE;
    QRect b = p->rgnInvalid.boundingRect();
    if (pRect)
        *pRect = {b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
    return !b.isEmpty();
}

SHORT GetKeyState(int nVirtKey)
{
    int o = keyOverride(nVirtKey);
    if (o >= 0)
        return o ? SHORT(0x8000) : 0;
    if (nVirtKey == VK_SHIFT || nVirtKey == VK_CONTROL || nVirtKey == VK_MENU) {
        if (!QCoreApplication::instance())
            return 0;
        // The state that came with the input being handled, as the
        // system's key state follows the messages taken from the queue.
        Qt::KeyboardModifiers m = QGuiApplication::keyboardModifiers();
        bool b = (nVirtKey == VK_SHIFT && (m & Qt::ShiftModifier)) ||
                 (nVirtKey == VK_CONTROL && (m & Qt::ControlModifier)) ||
                 (nVirtKey == VK_MENU && (m & Qt::AltModifier));
        return b ? SHORT(0x8000) : 0;
    }
    if (nVirtKey >= 0 && nVirtKey < 256 && g_keyDown[nVirtKey])
        return SHORT(0x8000);
    return 0;
}

SHORT GetAsyncKeyState(int vKey)
{
    // The buttons as they are now, not as the last handled message saw
    // them: a wait for the release must see it come without taking
    // messages from the queue.
    if ((vKey == VK_LBUTTON || vKey == VK_RBUTTON || vKey == VK_MBUTTON) && keyOverride(vKey) < 0 &&
        QCoreApplication::instance() && QGuiApplication::platformName() == QLatin1String("xcb")) {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (xcb_connection_t* c = x11 ? x11->connection() : nullptr) {
            const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
            xcb_query_pointer_reply_t* pPointer = xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr);
            if (pPointer) {
                const uint16_t nMask = vKey == VK_LBUTTON   ? XCB_BUTTON_MASK_1
                                       : vKey == VK_MBUTTON ? XCB_BUTTON_MASK_2
                                                            : XCB_BUTTON_MASK_3;
                const bool bDown = (pPointer->mask & nMask) != 0;
                free(pPointer);
                return bDown ? SHORT(0x8000) : 0;
            }
        }
    }
    return GetKeyState(vKey);
}

BOOL GetCursorPos(LPPOINT p)
{
    if (!p)
        return FALSE;
    ensureToolkit();
    QPoint g = ptPointerNow();
    p->x = g.x();
    p->y = g.y();
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    ensureToolkit();
    QCursor::setPos(x, y);
    // The program put the pointer there: that is the newest place.
    g_pointer.bDeliveredNewer = false;
    g_pointer.ptRead = QCursor::pos();
    g_pointer.bRead = true;
    return TRUE;
}

UINT GetDoubleClickTime()
{
    ensureToolkit();
    return UINT(QApplication::doubleClickInterval());
}

namespace {
HCURSOR g_hCursor = nullptr;
HCURSOR (*g_pfnSetCursor)(HCURSOR) = nullptr;
int g_nCursorCount = 0;
} // namespace

// Standard cursors stay as their ids until the drawing layer gives cursors
// a shape; SetCursor hands them to it.
HCURSOR LoadCursor(HINSTANCE, LPCSTR lpCursorName) { return (HCURSOR)lpCursorName; }

HCURSOR SetCursor(HCURSOR h)
{
    HCURSOR hOld = g_hCursor;
    g_hCursor = h;
    if (g_pfnSetCursor)
        g_pfnSetCursor(h);
    return hOld;
}

HCURSOR GetCursor() { return g_hCursor; }
void KvSetCursorHook(HCURSOR (*pfn)(HCURSOR)) { g_pfnSetCursor = pfn; }
int ShowCursor(BOOL bShow) { return bShow ? ++g_nCursorCount : --g_nCursorCount; }

BOOL MessageBeep(UINT)
{
    ensureToolkit();
    QApplication::beep();
    return TRUE;
}

BOOL SetLayeredWindowAttributes(HWND hWnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags)
{
    WindowRec* p = rec(hWnd);
    if (!p || !(p->dwExStyle & WS_EX_LAYERED))
        return FALSE;
    p->crLayerKey = crKey;
    p->nLayerAlpha = bAlpha;
    p->dwLayerFlags = dwFlags & (LWA_COLORKEY | LWA_ALPHA);
    if (QWidget* w = p->widget.data()) {
        if (w->isWindow()) {
            if (p->dwLayerFlags & LWA_COLORKEY)
                w->setAttribute(Qt::WA_TranslucentBackground, true);
            w->setWindowOpacity((p->dwLayerFlags & LWA_ALPHA) ? bAlpha / 255.0 : 1.0);
        }
        w->update();
    }
    return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND hWnd, COLORREF* pcrKey, BYTE* pbAlpha, DWORD* pdwFlags)
{
    WindowRec* p = rec(hWnd);
    if (!p || !(p->dwExStyle & WS_EX_LAYERED))
        return FALSE;
    if (pcrKey)
        *pcrKey = p->crLayerKey;
    if (pbAlpha)
        *pbAlpha = p->nLayerAlpha;
    if (pdwFlags)
        *pdwFlags = p->dwLayerFlags;
    return TRUE;
}
