/*
 * Implements the tooltip control as a QLabel driven by TTM_ messages, along with the CToolTipCtrl
 * and CWnd calls that use it. Pointer messages arrive through PointerWatcher for tools that asked
 * for TTF_SUBCLASS, or through CWnd::FilterToolTipMessage for windows that enabled tooltips.
 * Either way relay finds the tool under the pointer and starts a wait, after which show fetches
 * the text and puts the label up, and pop takes it down. A tool is identified by its window and id
 * together. FilterToolTipMessage does nothing until EnableToolTips has made a tip for the window.
 */
#include "platform/afx/ui/AfxToolTip.h"

#include "platform/win32/ui/WinControls_p.h"
#include "platform/win32/ui/WinResource.h"

#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kvtooltip {

using namespace kvui;

// A registered tool. With TTF_IDISHWND the id is the handle of the window it covers and rect plays
// no part in hit testing; otherwise rect is in client coordinates of hwnd. With bCallback set
// strText stays empty and the text is asked for at each showing.
struct Tool
{
    UINT uFlags = 0;
    HWND hwnd = nullptr;
    UINT_PTR uId = 0;
    RECT rect {};
    HINSTANCE hinst = nullptr;
    bool bCallback = false;
    std::string strText;
    LPARAM lParam = 0;
};

class TipImpl;

// Watches a tool window that asked for TTF_SUBCLASS and hands its pointer
// movements to the tip as relayed messages.
class PointerWatcher : public QObject
{
public:
    // Handles are kept, not pointers, so the filter can look the tip up at each event and do
    // nothing once it is gone.
    PointerWatcher(HWND hTip, HWND hTool) : m_hTip(hTip), m_hTool(hTool) {}
    bool eventFilter(QObject* pObj, QEvent* e) override;

private:
    HWND m_hTip;
    HWND m_hTool;
};

// State and behaviour of one tip window. A tool is first pending, while m_initial runs, and then
// shown, while m_autoPop runs.
class TipImpl : public ControlImpl
{
public:
    explicit TipImpl(WindowRec* p) : m_hTip(toHandle(p)), m_label(qobject_cast<QLabel*>(p->widget.data()))
    {
        // Both timers fire once per start. They are members, so their callbacks cannot outlive the
        // object captured as this.
        m_initial.setSingleShot(true);
        m_autoPop.setSingleShot(true);
        QObject::connect(&m_initial, &QTimer::timeout, [this] { show(); });
        QObject::connect(&m_autoPop, &QTimer::timeout, [this] { pop(); });
        setAutomatic(-1);
    }
    // The watchers are owned here. Deleting a QObject also removes it as an event filter from the
    // widget it watched.
    ~TipImpl() override
    {
        for (auto& [hwnd, pWatcher] : m_watchers)
            delete pWatcher;
    }

    LRESULT proc(WindowRec*, UINT msg, WPARAM wParam, LPARAM lParam, bool& bHandled) override
    {
        // Assumed handled until the default case says otherwise, so a new message needs just a
        // case of its own.
        bHandled = true;
        switch (msg) {
        case TTM_ACTIVATE:
            m_bActive = wParam != 0;
            if (!m_bActive)
                pop();
            return 0;
        case TTM_SETDELAYTIME: {
            // The signed cast matters: a low word of 65535 becomes -1, which asks for the default.
            // With an initial delay of 500 the defaults are 100 for reshowing and 5000 for the
            // automatic hiding.
            const int t = int(SHORT(LOWORD(lParam)));
            switch (wParam) {
            case TTDT_AUTOMATIC: setAutomatic(t); break;
            case TTDT_RESHOW: m_nReshow = t < 0 ? m_nInitial / 5 : t; break;
            case TTDT_AUTOPOP: m_nAutoPop = t < 0 ? m_nInitial * 10 : t; break;
            case TTDT_INITIAL: m_nInitial = t < 0 ? defaultInitial() : t; break;
            }
            return 0;
        }
        case TTM_GETDELAYTIME:
            switch (wParam) {
            case TTDT_RESHOW: return m_nReshow;
            case TTDT_AUTOPOP: return m_nAutoPop;
            // Covers TTDT_AUTOMATIC as well as TTDT_INITIAL.
            default: return m_nInitial;
            }
        case TTM_ADDTOOL: return addTool(reinterpret_cast<const TOOLINFO*>(lParam));
        case TTM_DELTOOL:
            if (auto* ti = reinterpret_cast<const TOOLINFO*>(lParam)) {
                for (size_t i = 0; i < m_tools.size(); ++i)
                    if (m_tools[i].hwnd == ti->hwnd && m_tools[i].uId == ti->uId) {
                        if (int(i) == m_nShown)
                            pop();
                        m_tools.erase(m_tools.begin() + long(i));
                        break;
                    }
            }
            return 0;
        case TTM_NEWTOOLRECT:
            if (auto* ti = reinterpret_cast<const TOOLINFO*>(lParam))
                if (Tool* t = find(ti->hwnd, ti->uId))
                    t->rect = ti->rect;
            return 0;
        case TTM_UPDATETIPTEXT:
            if (auto* ti = reinterpret_cast<const TOOLINFO*>(lParam))
                if (Tool* t = find(ti->hwnd, ti->uId))
                    setText(*t, ti->lpszText, ti->hinst);
            return 0;
        // A callback tool gives an empty text, since asking the owner is left to showing. wParam
        // is the buffer size, and 0 stands for 80.
        case TTM_GETTEXT:
            if (auto* ti = reinterpret_cast<TOOLINFO*>(lParam))
                if (Tool* t = find(ti->hwnd, ti->uId); t && ti->lpszText)
                    copyText(t->bCallback ? std::string() : t->strText, LPARAM(ti->lpszText), wParam ? wParam : 80);
            return 0;
        // The text is not among the fields filled in.
        case TTM_GETTOOLINFO:
            if (auto* ti = reinterpret_cast<TOOLINFO*>(lParam))
                if (Tool* t = find(ti->hwnd, ti->uId)) {
                    ti->uFlags = t->uFlags;
                    ti->rect = t->rect;
                    ti->hinst = t->hinst;
                    ti->lParam = t->lParam;
                    return TRUE;
                }
            return FALSE;
        case TTM_GETTOOLCOUNT: return LRESULT(m_tools.size());
        case TTM_GETCURRENTTOOL:
            // The return value alone says whether a tip is up, so a caller may pass no structure.
            if (m_nShown < 0)
                return FALSE;
            if (auto* ti = reinterpret_cast<TOOLINFO*>(lParam)) {
                ti->hwnd = m_tools[size_t(m_nShown)].hwnd;
                ti->uId = m_tools[size_t(m_nShown)].uId;
                ti->uFlags = m_tools[size_t(m_nShown)].uFlags;
            }
            return TRUE;
        case TTM_SETMAXTIPWIDTH: {
            const int nOld = m_nMaxWidth;
            m_nMaxWidth = int(lParam);
            return nOld;
        }
        case TTM_GETMAXTIPWIDTH: return m_nMaxWidth;
        case TTM_RELAYEVENT:
            if (auto* pMsg = reinterpret_cast<const MSG*>(lParam))
                relay(*pMsg);
            return 0;
        case TTM_POP: pop(); return 0;
        // Showing again fetches the text anew and restarts the hiding timer; with no tip up
        // nothing happens.
        case TTM_UPDATE:
            if (m_nShown >= 0)
                show();
            return 0;
        // The window's text is that of the tip now on screen, and empty while none is.
        case WM_GETTEXT:
            return copyText(m_strShown, lParam, wParam);
        case WM_GETTEXTLENGTH:
            return LRESULT(m_strShown.size());
        default: bHandled = false; return 0;
        }
    }

    // The pointer at pt (client coordinates of hWnd), or a button press.
    void relay(const MSG& m)
    {
        if (!m_bActive)
            return;
        const bool bButton = m.message == WM_LBUTTONDOWN || m.message == WM_RBUTTONDOWN || m.message == WM_MBUTTONDOWN ||
                             m.message == WM_LBUTTONUP || m.message == WM_RBUTTONUP || m.message == WM_MBUTTONUP;
        if (bButton) {
            pop();
            return;
        }
        // Leaving the window also cancels a tip that is still waiting to appear.
        if (m.message == WM_MOUSELEAVE) {
            m_initial.stop();
            pop();
            return;
        }
        if (m.message != WM_MOUSEMOVE)
            return;
        // The signed casts keep coordinates left of or above the client area negative.
        const POINT pt {SHORT(LOWORD(m.lParam)), SHORT(HIWORD(m.lParam))};
        const int n = hit(m.hwnd, pt);
        // Moving within the shown tool changes nothing, so the hiding timer keeps running from
        // when the tip appeared.
        if (n >= 0 && n == m_nShown)
            return;
        // Must be read before pop, which resets m_nShown.
        const bool bWasShown = m_nShown >= 0;
        pop();
        m_nPending = n;
        if (n < 0) {
            m_initial.stop();
            return;
        }
        // A move over a tool that is not yet shown restarts the wait, so the tip appears once the
        // pointer rests. Coming straight from another tip uses the shorter reshow delay, by
        // default 100 ms and not 500.
        m_initial.start(bWasShown ? m_nReshow : m_nInitial);
    }

    // One watcher serves all tools of a window; a second would relay each movement twice. Qt
    // reports moves without a pressed button only when mouse tracking is on.
    void watch(HWND hTool)
    {
        if (m_watchers.count(hTool))
            return;
        QWidget* w = widgetOf(hTool);
        if (!w)
            return;
        auto* pWatcher = new PointerWatcher(m_hTip, hTool);
        w->setMouseTracking(true);
        w->installEventFilter(pWatcher);
        m_watchers[hTool] = pWatcher;
    }

private:
    static int defaultInitial() { return 500; }
    // Derives all three delays from one: 500 gives 5000 for hiding and 100 for reshowing, and a
    // negative value means the default initial delay.
    void setAutomatic(int t)
    {
        m_nInitial = t < 0 ? defaultInitial() : t;
        m_nAutoPop = m_nInitial * 10;
        m_nReshow = m_nInitial / 5;
    }

    // The pointer leads into m_tools and is good only until a tool is added or removed.
    Tool* find(HWND hwnd, UINT_PTR uId)
    {
        for (Tool& t : m_tools)
            if (t.hwnd == hwnd && t.uId == uId)
                return &t;
        return nullptr;
    }

    void setText(Tool& t, LPCSTR psz, HINSTANCE hinst)
    {
        // The callback marker is compared as a pointer value and must not be read as a string.
        t.bCallback = psz == LPSTR_TEXTCALLBACK;
        t.hinst = hinst;
        t.strText.clear();
        // Null has to be sorted out before the resource test, because it would pass as resource id
        // 0.
        if (t.bCallback || !psz)
            return;
        if (IS_INTRESOURCE(psz)) {
            // Zeroed, so a string that fails to load leaves the tool with an empty text, and an
            // empty text is not shown.
            char buf[1024] = {};
            LoadString(hinst ? hinst : AfxGetResourceHandle(), UINT(ULONG_PTR(psz)), buf, sizeof(buf));
            t.strText = buf;
        } else {
            t.strText = psz;
        }
    }

    // Copies what it needs, so the caller's structure and text may go afterwards. Duplicates are
    // not refused; searches by window and id then find the one added first.
    LRESULT addTool(const TOOLINFO* ti)
    {
        if (!ti || !ti->hwnd)
            return FALSE;
        Tool t;
        t.uFlags = ti->uFlags;
        t.hwnd = ti->hwnd;
        t.uId = ti->uId;
        t.rect = ti->rect;
        t.lParam = ti->lParam;
        setText(t, ti->lpszText, ti->hinst);
        m_tools.push_back(t);
        // The window to watch is the one the pointer is over: the id itself for a whole-window
        // tool, the owner for a rectangle.
        if (t.uFlags & TTF_SUBCLASS)
            watch((t.uFlags & TTF_IDISHWND) ? HWND(t.uId) : t.hwnd);
        return TRUE;
    }

    // The first match in the order of adding wins where tools overlap. PtInRect leaves out the
    // right and bottom edges, so a rectangle from 0 to 10 is hit at 9 but not at 10.
    int hit(HWND hwnd, POINT pt) const
    {
        for (size_t i = 0; i < m_tools.size(); ++i) {
            const Tool& t = m_tools[i];
            if (t.uFlags & TTF_IDISHWND) {
                if (HWND(t.uId) == hwnd)
                    return int(i);
            } else if (t.hwnd == hwnd && PtInRect(&t.rect, pt)) {
                return int(i);
            }
        }
        return -1;
    }

    // The text of a tool, asked of its window when it gives none itself.
    std::string textOf(Tool& t)
    {
        if (!t.bCallback)
            return t.strText;
        // Zeroed, so an owner that does not answer leaves an empty text and show puts no tip up.
        NMTTDISPINFO di {};
        di.hdr.hwndFrom = m_hTip;
        di.hdr.idFrom = t.uId;
        di.hdr.code = TTN_GETDISPINFO;
        di.lParam = t.lParam;
        di.uFlags = t.uFlags;
        // The owner runs its own code here and may change the tool list, so t must not be used
        // after this call.
        SendMessage(t.hwnd, WM_NOTIFY, WPARAM(t.uId), LPARAM(&di));
        // An owner may answer by pointer, by resource id or by filling szText, which counts when
        // no pointer was set.
        if (!di.lpszText || di.lpszText == LPSTR_TEXTCALLBACK)
            return di.szText;
        if (IS_INTRESOURCE(di.lpszText)) {
            // The id is loaded only if the owner named a module; otherwise the text is empty.
            char buf[1024] = {};
            if (di.hinst)
                LoadString(di.hinst, UINT(ULONG_PTR(di.lpszText)), buf, sizeof(buf));
            return buf;
        }
        return di.lpszText;
    }

    void show()
    {
        // A tip already up is refreshed; otherwise the tool that was waiting is shown.
        const int n = m_nShown >= 0 ? m_nShown : m_nPending;
        // Tools may have been deleted, the tip switched off or the tool's window destroyed during
        // the wait.
        if (n < 0 || n >= int(m_tools.size()) || !m_bActive || !IsWindow(m_tools[size_t(n)].hwnd))
            return;
        const std::string strText = textOf(m_tools[size_t(n)]);
        // The owner may have switched the tip off while it answered.
        if (!m_bActive || strText.empty()) {
            pop();
            return;
        }
        // Recorded only once there is a text, so an empty answer leaves no tool marked as shown.
        m_nShown = n;
        m_strShown = strText;
        if (m_label) {
            m_label->setText(toQt(strText));
            // Text wraps for limits from 1 to 32766; the initial -1 means no limit.
            m_label->setWordWrap(m_nMaxWidth > 0 && m_nMaxWidth < 32767);
            if (m_nMaxWidth > 0)
                m_label->setMaximumWidth(m_nMaxWidth);
            // Sized before it is placed 20 pixels below the pointer, since the label was created
            // with an empty rectangle.
            m_label->adjustSize();
            m_label->move(QCursor::pos() + QPoint(0, 20));
            m_label->show();
        }
        m_autoPop.start(m_nAutoPop);
    }

    // May be called with no tip up; then it just stops the hiding timer.
    void pop()
    {
        m_autoPop.stop();
        if (m_nShown < 0)
            return;
        m_nShown = -1;
        m_strShown.clear();
        if (m_label)
            m_label->hide();
    }

    HWND m_hTip;
    // Turns null by itself if the label is deleted first, which is why each use tests it.
    QPointer<QLabel> m_label;
    std::vector<Tool> m_tools;
    std::map<HWND, PointerWatcher*> m_watchers;
    QTimer m_initial;
    QTimer m_autoPop;
    bool m_bActive = true;
    int m_nInitial = 500, m_nAutoPop = 5000, m_nReshow = 100;
    int m_nMaxWidth = -1;
    // Indices into m_tools, with -1 for none.
    int m_nShown = -1;
    int m_nPending = -1;
    std::string m_strShown;
};

// Translates Qt events of the tool window for relay. Any pressed button is passed as the left one,
// which is enough because relay treats the buttons alike.
bool PointerWatcher::eventFilter(QObject* pObj, QEvent* e)
{
    UINT msg = 0;
    switch (e->type()) {
    case QEvent::MouseMove: msg = WM_MOUSEMOVE; break;
    case QEvent::MouseButtonPress: msg = WM_LBUTTONDOWN; break;
    case QEvent::Leave: msg = WM_MOUSELEAVE; break;
    default: return QObject::eventFilter(pObj, e);
    }
    WindowRec* p = rec(m_hTip);
    auto* impl = p ? dynamic_cast<TipImpl*>(p->impl.get()) : nullptr;
    if (impl) {
        POINT pt {0, 0};
        // A leave event is not a QMouseEvent, so the cast is made for the other two kinds only.
        // Their global position is converted to the client coordinates of the tool window, which
        // hit expects.
        if (msg != WM_MOUSELEAVE) {
            const QPoint g = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
            pt = {g.x(), g.y()};
            ScreenToClient(m_hTool, &pt);
        }
        MSG m {};
        m.hwnd = m_hTool;
        m.message = msg;
        m.lParam = MAKELPARAM(wordOf(pt.x), wordOf(pt.y));
        impl->relay(m);
    }
    // The event is observed and not consumed, so the tool window still gets it.
    return QObject::eventFilter(pObj, e);
}

// Plain text keeps markup characters in a tip from being interpreted. The widget must remain a
// QLabel, since TipImpl casts it to one.
QWidget* makeTip(WindowRec*, const CREATESTRUCT&)
{
    auto* l = new QLabel;
    l->setWindowFlags(Qt::ToolTip);
    l->setMargin(2);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// Runs its body once per process; Create calls it each time before the window is made.
void registerTipClass()
{
    static bool s_bDone = false;
    if (s_bDone)
        return;
    s_bDone = true;
    ensureDefaultClasses();
    registerControlClass(TOOLTIPS_CLASS, makeTip, [](WindowRec* p) -> ControlImpl* { return new TipImpl(p); });
}

} // namespace kvtooltip

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    kvui::ensureToolkit();
    kvtooltip::registerTipClass();
    return CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, "", WS_POPUP | dwStyle, CRect(0, 0, 0, 0), pParentWnd, 0);
}

// The tool's id depends on the arguments. With neither rectangle nor id it is the window handle,
// while a rectangle with id 0 keeps 0. DelTool, UpdateTipText and GetText therefore try both when
// they are given 0.
BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return FALSE;
    TOOLINFO ti {};
    ti.cbSize = sizeof(ti);
    ti.hwnd = pWnd->GetSafeHwnd();
    ti.uId = nIDTool;
    // The cast only satisfies the structure's type; adding a tool reads the text and does not
    // write to it.
    ti.lpszText = const_cast<LPSTR>(lpszText);
    // The tip watches the tool window itself; a tool without a rectangle
    // and id is the whole window, one with an id and no rectangle its
    // client area as it is now.
    ti.uFlags = TTF_SUBCLASS;
    if (lpRectTool) {
        ti.rect = *lpRectTool;
    } else if (nIDTool == 0) {
        ti.uFlags |= TTF_IDISHWND;
        ti.uId = UINT_PTR(pWnd->GetSafeHwnd());
    } else {
        pWnd->GetClientRect(&ti.rect);
    }
    return BOOL(SendMessage(TTM_ADDTOOL, 0, LPARAM(&ti)));
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    return AddTool(pWnd, MAKEINTRESOURCE(nIDText), lpRectTool, nIDTool);
}

// An id of 0 may mean the whole-window tool, stored under the window's handle, or a rectangle
// stored under 0, so both are removed.
void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFO ti {};
    ti.cbSize = sizeof(ti);
    ti.hwnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    ti.uId = nIDTool ? nIDTool : UINT_PTR(ti.hwnd);
    SendMessage(TTM_DELTOOL, 0, LPARAM(&ti));
    ti.uId = nIDTool;
    SendMessage(TTM_DELTOOL, 0, LPARAM(&ti));
}

// The id is used as given, which suits rectangle tools. A null rectangle becomes an empty one,
// which no point can hit.
void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect)
{
    TOOLINFO ti {};
    ti.cbSize = sizeof(ti);
    ti.hwnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    ti.uId = nIDTool;
    if (lpRect)
        ti.rect = *lpRect;
    SendMessage(TTM_NEWTOOLRECT, 0, LPARAM(&ti));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFO ti {};
    ti.cbSize = sizeof(ti);
    ti.hwnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    ti.uId = nIDTool ? nIDTool : UINT_PTR(ti.hwnd);
    ti.lpszText = const_cast<LPSTR>(lpszText);
    SendMessage(TTM_UPDATETIPTEXT, 0, LPARAM(&ti));
    // The rectangle tool with id 0 gets the text as well; an update for a tool that does not exist
    // is ignored.
    if (!nIDTool) {
        ti.uId = 0;
        SendMessage(TTM_UPDATETIPTEXT, 0, LPARAM(&ti));
    }
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const
{
    char buf[1024] = {};
    TOOLINFO ti {};
    ti.cbSize = sizeof(ti);
    ti.hwnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    ti.uId = nIDTool ? nIDTool : UINT_PTR(ti.hwnd);
    ti.lpszText = buf;
    // Passing the buffer's size lets texts longer than the default 80 characters through.
    SendMessage(TTM_GETTEXT, sizeof(buf), LPARAM(&ti));
    // An empty result may mean that no whole-window tool exists, so the tool with id 0 is tried
    // next.
    if (!buf[0] && !nIDTool) {
        ti.uId = 0;
        SendMessage(TTM_GETTEXT, sizeof(buf), LPARAM(&ti));
    }
    str = buf;
}

namespace kvtooltip {

// The tip of a window that enabled tooltips, and the tool it last found
// under the pointer.
struct WindowTip
{
    std::unique_ptr<CToolTipCtrl> tip;
    INT_PTR nLastHit = -1;
    // Kept so that the tool can be removed again by the same window and id once the pointer moves
    // on.
    TOOLINFO last {};
};

// The map is deliberately left allocated, so no tip is destroyed during static destruction, when
// the toolkit may be gone already.
std::map<HWND, WindowTip>& windowTips()
{
    static auto* s = new std::map<HWND, WindowTip>;
    return *s;
}

// The tip of a live window; a tip left by a destroyed window goes.
WindowTip* windowTipOf(HWND hWnd)
{
    auto& tips = windowTips();
    auto it = tips.find(hWnd);
    if (it == tips.end())
        return nullptr;
    // The entry is dropped if either window is dead, as handles are only compared by value here. A
    // tip that outlived its owner is destroyed before its object goes.
    if (!::IsWindow(hWnd) || !::IsWindow(it->second.tip->GetSafeHwnd())) {
        if (::IsWindow(it->second.tip->GetSafeHwnd()))
            it->second.tip->DestroyWindow();
        tips.erase(it);
        return nullptr;
    }
    return &it->second;
}

// The range runs from moves to the middle button's double click, so wheel messages are outside it.
bool isMouseMessage(UINT msg)
{
    return (msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONDBLCLK) || msg == WM_MOUSELEAVE;
}

} // namespace kvtooltip

// Enabling twice keeps the existing tip, and disabling succeeds even when there is none.
BOOL CWnd::EnableToolTips(BOOL bEnable)
{
    kvtooltip::WindowTip* pTip = kvtooltip::windowTipOf(m_hWnd);
    if (!bEnable) {
        if (pTip) {
            pTip->tip->DestroyWindow();
            kvtooltip::windowTips().erase(m_hWnd);
        }
        return TRUE;
    }
    if (pTip)
        return TRUE;
    if (!::IsWindow(m_hWnd))
        return FALSE;
    auto tip = std::make_unique<CToolTipCtrl>();
    if (!tip->Create(this))
        return FALSE;
    // Entered only after Create has succeeded, because windowTipOf relies on every entry having a
    // tip object.
    kvtooltip::windowTips()[m_hWnd].tip = std::move(tip);
    return TRUE;
}

// By default each visible direct child is a tool, named by its handle, whose text this window is
// asked for. A point on no child, or on a hidden one, gives -1. An override may describe tools by
// rectangle instead.
INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    HWND hChild = ::ChildWindowFromPoint(m_hWnd, point);
    if (!hChild || hChild == m_hWnd || !(::GetWindowLong(hChild, GWL_STYLE) & WS_VISIBLE))
        return -1;
    if (pTI) {
        pTI->hwnd = m_hWnd;
        pTI->uId = UINT_PTR(hChild);
        pTI->uFlags |= TTF_IDISHWND;
        pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    return ::GetDlgCtrlID(hChild);
}

void CWnd::FilterToolTipMessage(MSG* pMsg)
{
    if (!pMsg || !kvtooltip::isMouseMessage(pMsg->message))
        return;
    kvtooltip::WindowTip* pTip = kvtooltip::windowTipOf(m_hWnd);
    if (!pTip)
        return;
    // Changes are made to a copy, so the caller's message goes on unaltered.
    MSG m = *pMsg;
    if (m.message == WM_MOUSEMOVE) {
        // The message may belong to a child, while the hit test expects this window's coordinates.
        POINT pt {SHORT(LOWORD(m.lParam)), SHORT(HIWORD(m.lParam))};
        ::MapWindowPoints(m.hwnd, m_hWnd, &pt, 1);
        TOOLINFO ti {};
        ti.cbSize = sizeof(ti);
        const INT_PTR nHit = OnToolHitTest(CPoint(pt.x, pt.y), &ti);
        // The window and id are compared along with the hit code, since two tools may return the
        // same code.
        const bool bSame = nHit == pTip->nLastHit && ti.hwnd == pTip->last.hwnd && ti.uId == pTip->last.uId;
        // The tip holds at most the tool now under the pointer: the previous one is removed before
        // the new one is added.
        if (!bSame) {
            if (pTip->nLastHit != -1)
                pTip->tip->SendMessage(TTM_DELTOOL, 0, LPARAM(&pTip->last));
            pTip->nLastHit = nHit;
            pTip->last = ti;
            // The tip sees the pointer only through this filter.
            ti.uFlags &= ~UINT(TTF_SUBCLASS);
            if (nHit != -1 && ti.hwnd)
                pTip->tip->SendMessage(TTM_ADDTOOL, 0, LPARAM(&ti));
        }
        // A tool by rectangle is hit in its window's coordinates.
        if (nHit != -1 && !(ti.uFlags & TTF_IDISHWND) && ti.hwnd) {
            ::MapWindowPoints(m_hWnd, ti.hwnd, &pt, 1);
            // The message is redirected to the tool's window and coordinates, otherwise the tip's
            // own hit test would not match it.
            m.hwnd = ti.hwnd;
            m.lParam = MAKELPARAM(kvui::wordOf(pt.x), kvui::wordOf(pt.y));
        } else if (nHit != -1 && (ti.uFlags & TTF_IDISHWND)) {
            // A whole-window tool is matched by handle alone. This also covers a pointer over a
            // window nested inside the tool, whose messages carry a different handle.
            m.hwnd = HWND(ti.uId);
        }
    }
    // Moves that hit nothing are relayed too, which is what takes a shown tip down.
    pTip->tip->RelayEvent(&m);
}
