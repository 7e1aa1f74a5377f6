// The framework's window layer: command targets with message maps, command
// routing and update handlers (CCmdTarget, CCmdUI), windows (CWnd), the
// application and its message loop (CWinThread, CWinApp) and the globals
// around them. No toolkit type appears here.
//
// Command routing: a command (menu, accelerator, button) reaches
// CCmdTarget::OnCmdMsg of the window that received it. A target first hands
// the command to the target GetRoutingTargetBefore names (a frame: its
// active view), then looks in its own message map, then hands it to
// GetRoutingTargetAfter (a view: its document; a frame: the application).
// Views, documents and frames override those two, so the order is view,
// document, frame, application; update handlers (ON_UPDATE_COMMAND_UI) go
// the same way.
#pragma once

#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxGeom.h"
#include "platform/win32/ui/WinAccessible.h"
#include "platform/win32/ui/WinUser.h"

#define afx_msg

class CCmdTarget;
class CCmdUI;
class CWnd;
class CDC;
class CMenu;
class CScrollBar;
class CDataExchange;
class CException;
class CWinApp;
struct KvPositionTag;
struct TOOLINFO;
typedef KvPositionTag* POSITION;

// ---- message maps -----------------------------------------------------------

// The arguments of one message while its handler runs.
struct KvMsgCall
{
    UINT nMsg;
    WPARAM wParam;
    LPARAM lParam;
    UINT nID;
    int nCode;
    void* pExtra;
    BOOL bHandled;
};

typedef LRESULT (*KvMsgThunk)(CCmdTarget* pTarget, KvMsgCall& call);

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;      // WM_*, WM_COMMAND for commands, WM_NOTIFY for notifications
    UINT nCode;         // control notification, CN_UPDATE_COMMAND_UI, WM_NOTIFY code
    UINT nID;           // control or command id
    UINT nLastID;       // last id of a range
    UINT_PTR nSig;      // kind of entry (KvSig), or the address of a registered message id
    KvMsgThunk pfn;
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

enum KvSig : UINT_PTR
{
    KvSig_End = 0,
    KvSig_Message,       // a window message
    KvSig_Command,       // WM_COMMAND by id (range), control notification by code
    KvSig_CommandEx,     // as command, the handler answers whether it handled it
    KvSig_Update,        // CN_UPDATE_COMMAND_UI
    KvSig_Notify,        // WM_NOTIFY by code and id (range)
    KvSig_NotifyEx,
    KvSig_Reflect,       // a control's own reflected WM_COMMAND notification
    KvSig_NotifyReflect, // a control's own reflected WM_NOTIFY notification
    KvSig_ThreadMessage, // a posted thread message
    KvSig_Registered,    // a registered message: nSig holds the id's address
};

#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
#define CN_NOTIFY_CODE(code) ((int)MAKELONG((code), WM_NOTIFY))

struct AFX_NOTIFY
{
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

struct AFX_CMDHANDLERINFO
{
    CCmdTarget* pTarget;
};

template <class M>
struct KvClassOf;
template <class C, class R, class... A>
struct KvClassOf<R (C::*)(A...)>
{
    using type = C;
};
#define KV_TARGET(pmf, p) static_cast<typename KvClassOf<decltype(pmf)>::type*>(p)

// The pointer a handler gets for a window handle (temporary when the
// window has no object of its own).
CWnd* KvWndFromHandle(HWND hWnd);
// The drawing layer turns an HDC into its CDC; null until it is installed.
typedef CDC* (*KvDCFromHandleFn)(HDC hDC);
void KvSetDCFromHandleHook(KvDCFromHandleFn pfn);
CDC* KvDCFromHandle(HDC hDC);
// The menu object of a handle, for the handlers of menu messages.
CMenu* KvMenuFromHandle(HMENU hMenu);
// The scroll-bar argument of a scroll message for the length of its
// handler: the sender's own object when it is a scroll bar, otherwise a
// scroll bar standing in for the same window (sliders and spin buttons
// send these messages too, and the handlers ask only its handle and id).
class KvScrollSender
{
public:
    explicit KvScrollSender(HWND hWnd);
    ~KvScrollSender();
    KvScrollSender(const KvScrollSender&) = delete;
    KvScrollSender& operator=(const KvScrollSender&) = delete;
    CScrollBar* pBar() const { return m_pBar; }

private:
    CScrollBar* m_pBar = nullptr;
    CScrollBar* m_pStandIn = nullptr;
};

// Thunks: crack a message's parameters into the handler's arguments.
namespace kvthunk {
template <auto pmf> LRESULT vv(CCmdTarget* p, KvMsgCall&) { (KV_TARGET(pmf, p)->*pmf)(); return 0; }
template <auto pmf> LRESULT create(CCmdTarget* p, KvMsgCall& c) { return (KV_TARGET(pmf, p)->*pmf)((LPCREATESTRUCT)c.lParam); }
template <auto pmf> LRESULT size(CCmdTarget* p, KvMsgCall& c) { (KV_TARGET(pmf, p)->*pmf)(UINT(c.wParam), (short)LOWORD(c.lParam), (short)HIWORD(c.lParam)); return 0; }
template <auto pmf> LRESULT sizing(CCmdTarget* p, KvMsgCall& c) { (KV_TARGET(pmf, p)->*pmf)(UINT(c.wParam), (LPRECT)c.lParam); return TRUE; }
template <auto pmf> LRESULT move(CCmdTarget* p, KvMsgCall& c) { (KV_TARGET(pmf, p)->*pmf)((short)LOWORD(c.lParam), (short)HIWORD(c.lParam)); return 0; }
template <auto pmf> LRESULT erase(CCmdTarget* p, KvMsgCall& c) { return (KV_TARGET(pmf, p)->*pmf)(KvDCFromHandle((HDC)c.wParam)); }
template <auto pmf> LRESULT ctlcolor(CCmdTarget* p, KvMsgCall& c)
{
    UINT n = c.nMsg == WM_CTLCOLORMSGBOX ? 0 : c.nMsg - WM_CTLCOLORMSGBOX;
    return (LRESULT)(KV_TARGET(pmf, p)->*pmf)(KvDCFromHandle((HDC)c.wParam), KvWndFromHandle((HWND)c.lParam), n);
}
template <auto pmf> LRESULT timer(CCmdTarget* p, KvMsgCall& c) { (KV_TARGET(pmf, p)->*pmf)(UINT_PTR(c.wParam)); return 0; }
template <auto pmf> LRESULT showwindow(CCmdTarget* p, KvMsgCall& c) { (KV_TARGET(pmf, p)->*pmf)(BOOL(c.wParam), UINT(c.lParam)); return 0; }
template <auto pmf> LRESULT activate(CCmdTarget* p, KvMsgCall& c) { (KV_TARGET(pmf, p)->*pmf)(LOWORD(c.wParam), KvWndFromHandle((HWND)c.lParam), BOOL(HIWORD(c.wParam))); return 0; }
template <auto pmf> LRESULT focus(CCmdTarget* p, KvMsgCall& c) { (KV_TARGET(pmf, p)->*pmf)(KvWndFromHandle((HWND)c.wParam)); return 0; }
template <auto pmf> LRESULT mouse(CCmdTarget* p, KvMsgCall& c) { (KV_TARGET(pmf, p)->*pmf)(UINT(c.wParam), CPoint(c.lParam)); return 0; }
template <auto pmf> LRESULT wheel(CCmdTarget* p, KvMsgCall& c) { return (KV_TARGET(pmf, p)->*pmf)(LOWORD(c.wParam), (short)HIWORD(c.wParam), CPoint(c.lParam)); }
template <auto pmf> LRESULT key(CCmdTarget* p, KvMsgCall& c) { (KV_TARGET(pmf, p)->*pmf)(UINT(c.wParam), UINT(c.lParam & 0xFFFF), UINT((c.lParam >> 16) & 0xFFFF)); return 0; }
template <auto pmf> LRESULT contextmenu(CCmdTarget* p, KvMsgCall& c) { (KV_TARGET(pmf, p)->*pmf)(KvWndFromHandle((HWND)c.wParam), CPoint(c.lParam)); return 0; }
template <auto pmf> LRESULT setcursor(CCmdTarget* p, KvMsgCall& c) { return (KV_TARGET(pmf, p)->*pmf)(KvWndFromHandle((HWND)c.wParam), LOWORD(c.lParam), HIWORD(c.lParam)); }
template <auto pmf> LRESULT scroll(CCmdTarget* p, KvMsgCall& c) { KvScrollSender sender((HWND)c.lParam); (KV_TARGET(pmf, p)->*pmf)(LOWORD(c.wParam), (short)HIWORD(c.wParam), sender.pBar()); return 0; }
template <auto pmf> LRESULT minmax(CCmdTarget* p, KvMsgCall& c) { (KV_TARGET(pmf, p)->*pmf)((MINMAXINFO*)c.lParam); return 0; }
template <auto pmf> LRESULT drawitem(CCmdTarget* p, KvMsgCall& c) { (KV_TARGET(pmf, p)->*pmf)(int(c.wParam), (LPDRAWITEMSTRUCT)c.lParam); return TRUE; }
template <auto pmf> LRESULT measureitem(CCmdTarget* p, KvMsgCall& c) { (KV_TARGET(pmf, p)->*pmf)(int(c.wParam), (LPMEASUREITEMSTRUCT)c.lParam); return TRUE; }
template <auto pmf> LRESULT helpinfo(CCmdTarget* p, KvMsgCall& c) { return (KV_TARGET(pmf, p)->*pmf)((HELPINFO*)c.lParam); }
template <auto pmf> LRESULT dropfiles(CCmdTarget* p, KvMsgCall& c) { (KV_TARGET(pmf, p)->*pmf)((HDROP)c.wParam); return 0; }
template <auto pmf> LRESULT getdlgcode(CCmdTarget* p, KvMsgCall&) { return (LRESULT)(KV_TARGET(pmf, p)->*pmf)(); }
template <auto pmf> LRESULT queryendsession(CCmdTarget* p, KvMsgCall&) { return (LRESULT)(KV_TARGET(pmf, p)->*pmf)(); }
template <auto pmf> LRESULT endsession(CCmdTarget* p, KvMsgCall& c) { (KV_TARGET(pmf, p)->*pmf)(BOOL(c.wParam)); return 0; }
template <auto pmf> LRESULT enable(CCmdTarget* p, KvMsgCall& c) { (KV_TARGET(pmf, p)->*pmf)(BOOL(c.wParam)); return 0; }
template <auto pmf> LRESULT syscommand(CCmdTarget* p, KvMsgCall& c) { (KV_TARGET(pmf, p)->*pmf)(UINT(c.wParam), c.lParam); return 0; }
template <auto pmf> LRESULT capturechanged(CCmdTarget* p, KvMsgCall& c) { (KV_TARGET(pmf, p)->*pmf)(KvWndFromHandle((HWND)c.lParam)); return 0; }
template <auto pmf> LRESULT windowposchanged(CCmdTarget* p, KvMsgCall& c) { (KV_TARGET(pmf, p)->*pmf)((WINDOWPOS*)c.lParam); return 0; }
template <auto pmf> LRESULT parentnotify(CCmdTarget* p, KvMsgCall& c) { (KV_TARGET(pmf, p)->*pmf)(UINT(c.wParam), c.lParam); return 0; }
template <auto pmf> LRESULT ncmouse(CCmdTarget* p, KvMsgCall& c) { (KV_TARGET(pmf, p)->*pmf)(UINT(c.wParam), CPoint(c.lParam)); return 0; }
template <auto pmf> LRESULT message(CCmdTarget* p, KvMsgCall& c) { return (KV_TARGET(pmf, p)->*pmf)(c.wParam, c.lParam); }
template <auto pmf> LRESULT command(CCmdTarget* p, KvMsgCall&) { (KV_TARGET(pmf, p)->*pmf)(); return 0; }
template <auto pmf> LRESULT commandRange(CCmdTarget* p, KvMsgCall& c) { (KV_TARGET(pmf, p)->*pmf)(c.nID); return 0; }
template <auto pmf> LRESULT commandEx(CCmdTarget* p, KvMsgCall& c) { c.bHandled = (KV_TARGET(pmf, p)->*pmf)(c.nID); return 0; }
template <auto pmf> LRESULT update(CCmdTarget* p, KvMsgCall& c) { (KV_TARGET(pmf, p)->*pmf)((CCmdUI*)c.pExtra); return 0; }
template <auto pmf> LRESULT notify(CCmdTarget* p, KvMsgCall& c) { auto* n = (AFX_NOTIFY*)c.pExtra; (KV_TARGET(pmf, p)->*pmf)(n->pNMHDR, n->pResult); return 0; }
template <auto pmf> LRESULT notifyRange(CCmdTarget* p, KvMsgCall& c) { auto* n = (AFX_NOTIFY*)c.pExtra; (KV_TARGET(pmf, p)->*pmf)(c.nID, n->pNMHDR, n->pResult); return 0; }
template <auto pmf> LRESULT notifyEx(CCmdTarget* p, KvMsgCall& c) { auto* n = (AFX_NOTIFY*)c.pExtra; c.bHandled = (KV_TARGET(pmf, p)->*pmf)(c.nID, n->pNMHDR, n->pResult); return 0; }
template <auto pmf> LRESULT threadmsg(CCmdTarget* p, KvMsgCall& c) { (KV_TARGET(pmf, p)->*pmf)(c.wParam, c.lParam); return 0; }
template <auto pmf> LRESULT initmenupopup(CCmdTarget* p, KvMsgCall& c) { (KV_TARGET(pmf, p)->*pmf)(KvMenuFromHandle((HMENU)c.wParam), LOWORD(c.lParam), BOOL(HIWORD(c.lParam))); return 0; }
// An MDI child hears which child loses (wParam) and which gains (lParam) activation.
template <auto pmf> LRESULT mdiactivate(CCmdTarget* p, KvMsgCall& c)
{
    auto* pWnd = KV_TARGET(pmf, p);
    (pWnd->*pmf)(HWND(c.lParam) == pWnd->m_hWnd, KvWndFromHandle((HWND)c.lParam), KvWndFromHandle((HWND)c.wParam));
    return 0;
}
template <auto pmf> LRESULT moving(CCmdTarget* p, KvMsgCall& c) { (KV_TARGET(pmf, p)->*pmf)(UINT(c.wParam), (LPRECT)c.lParam); return TRUE; }
template <auto pmf> LRESULT activateapp(CCmdTarget* p, KvMsgCall& c) { (KV_TARGET(pmf, p)->*pmf)(BOOL(c.wParam), DWORD(c.lParam)); return 0; }
template <auto pmf> LRESULT menuchar(CCmdTarget* p, KvMsgCall& c) { return (KV_TARGET(pmf, p)->*pmf)(LOWORD(c.wParam), HIWORD(c.wParam), KvMenuFromHandle((HMENU)c.lParam)); }
template <auto pmf> LRESULT menuloop(CCmdTarget* p, KvMsgCall& c) { (KV_TARGET(pmf, p)->*pmf)(BOOL(c.wParam)); return 0; }
template <auto pmf> LRESULT menuselect(CCmdTarget* p, KvMsgCall& c) { (KV_TARGET(pmf, p)->*pmf)(LOWORD(c.wParam), HIWORD(c.wParam), (HMENU)c.lParam); return 0; }
template <auto pmf> LRESULT powerbroadcast(CCmdTarget* p, KvMsgCall& c) { return (LRESULT)(KV_TARGET(pmf, p)->*pmf)(UINT(c.wParam), c.lParam); }
template <auto pmf> LRESULT ncactivate(CCmdTarget* p, KvMsgCall& c) { return (KV_TARGET(pmf, p)->*pmf)(BOOL(c.wParam)); }
template <auto pmf> LRESULT mouseactivate(CCmdTarget* p, KvMsgCall& c) { return (KV_TARGET(pmf, p)->*pmf)(KvWndFromHandle((HWND)c.wParam), LOWORD(c.lParam), HIWORD(c.lParam)); }
} // namespace kvthunk

#define DECLARE_MESSAGE_MAP() \
protected: \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() \
    { \
        [[maybe_unused]] typedef theClass ThisClass; \
        typedef baseClass TheBaseClass; \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP() \
        {0, 0, 0, 0, KvSig_End, nullptr}}; \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
        return &messageMap; \
    }

#define KV_ON_WM(msg, thunk, fn) {msg, 0, 0, 0, KvSig_Message, &kvthunk::thunk<&ThisClass::fn>},
#define ON_WM_CREATE() KV_ON_WM(WM_CREATE, create, OnCreate)
#define ON_WM_DESTROY() KV_ON_WM(WM_DESTROY, vv, OnDestroy)
#define ON_WM_NCDESTROY() KV_ON_WM(WM_NCDESTROY, vv, OnNcDestroy)
#define ON_WM_SIZE() KV_ON_WM(WM_SIZE, size, OnSize)
#define ON_WM_SIZING() KV_ON_WM(WM_SIZING, sizing, OnSizing)
#define ON_WM_MOVE() KV_ON_WM(WM_MOVE, move, OnMove)
#define ON_WM_PAINT() KV_ON_WM(WM_PAINT, vv, OnPaint)
#define ON_WM_ERASEBKGND() KV_ON_WM(WM_ERASEBKGND, erase, OnEraseBkgnd)
#define ON_WM_CTLCOLOR() KV_ON_WM(WM_CTLCOLORMSGBOX, ctlcolor, OnCtlColor) KV_ON_WM(WM_CTLCOLOREDIT, ctlcolor, OnCtlColor) \
    KV_ON_WM(WM_CTLCOLORLISTBOX, ctlcolor, OnCtlColor) KV_ON_WM(WM_CTLCOLORBTN, ctlcolor, OnCtlColor) \
    KV_ON_WM(WM_CTLCOLORDLG, ctlcolor, OnCtlColor) KV_ON_WM(WM_CTLCOLORSCROLLBAR, ctlcolor, OnCtlColor) \
    KV_ON_WM(WM_CTLCOLORSTATIC, ctlcolor, OnCtlColor)
#define ON_WM_TIMER() KV_ON_WM(WM_TIMER, timer, OnTimer)
#define ON_WM_CLOSE() KV_ON_WM(WM_CLOSE, vv, OnClose)
#define ON_WM_QUERYENDSESSION() KV_ON_WM(WM_QUERYENDSESSION, queryendsession, OnQueryEndSession)
#define ON_WM_ENDSESSION() KV_ON_WM(WM_ENDSESSION, endsession, OnEndSession)
#define ON_WM_SHOWWINDOW() KV_ON_WM(WM_SHOWWINDOW, showwindow, OnShowWindow)
#define ON_WM_ACTIVATE() KV_ON_WM(WM_ACTIVATE, activate, OnActivate)
#define ON_WM_SETFOCUS() KV_ON_WM(WM_SETFOCUS, focus, OnSetFocus)
#define ON_WM_KILLFOCUS() KV_ON_WM(WM_KILLFOCUS, focus, OnKillFocus)
#define ON_WM_MOUSEMOVE() KV_ON_WM(WM_MOUSEMOVE, mouse, OnMouseMove)
#define ON_WM_LBUTTONDOWN() KV_ON_WM(WM_LBUTTONDOWN, mouse, OnLButtonDown)
#define ON_WM_LBUTTONUP() KV_ON_WM(WM_LBUTTONUP, mouse, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() KV_ON_WM(WM_LBUTTONDBLCLK, mouse, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() KV_ON_WM(WM_RBUTTONDOWN, mouse, OnRButtonDown)
#define ON_WM_RBUTTONUP() KV_ON_WM(WM_RBUTTONUP, mouse, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() KV_ON_WM(WM_RBUTTONDBLCLK, mouse, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() KV_ON_WM(WM_MBUTTONDOWN, mouse, OnMButtonDown)
#define ON_WM_MBUTTONUP() KV_ON_WM(WM_MBUTTONUP, mouse, OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK() KV_ON_WM(WM_MBUTTONDBLCLK, mouse, OnMButtonDblClk)
#define ON_WM_MOUSEWHEEL() KV_ON_WM(WM_MOUSEWHEEL, wheel, OnMouseWheel)
#define ON_WM_KEYDOWN() KV_ON_WM(WM_KEYDOWN, key, OnKeyDown)
#define ON_WM_KEYUP() KV_ON_WM(WM_KEYUP, key, OnKeyUp)
#define ON_WM_CHAR() KV_ON_WM(WM_CHAR, key, OnChar)
#define ON_WM_SYSKEYDOWN() KV_ON_WM(WM_SYSKEYDOWN, key, OnSysKeyDown)
#define ON_WM_SYSKEYUP() KV_ON_WM(WM_SYSKEYUP, key, OnSysKeyUp)
#define ON_WM_SYSCHAR() KV_ON_WM(WM_SYSCHAR, key, OnSysChar)
#define ON_WM_CONTEXTMENU() KV_ON_WM(WM_CONTEXTMENU, contextmenu, OnContextMenu)
#define ON_WM_SETCURSOR() KV_ON_WM(WM_SETCURSOR, setcursor, OnSetCursor)
#define ON_WM_HSCROLL() KV_ON_WM(WM_HSCROLL, scroll, OnHScroll)
#define ON_WM_VSCROLL() KV_ON_WM(WM_VSCROLL, scroll, OnVScroll)
#define ON_WM_GETMINMAXINFO() KV_ON_WM(WM_GETMINMAXINFO, minmax, OnGetMinMaxInfo)
#define ON_WM_DRAWITEM() KV_ON_WM(WM_DRAWITEM, drawitem, OnDrawItem)
#define ON_WM_MEASUREITEM() KV_ON_WM(WM_MEASUREITEM, measureitem, OnMeasureItem)
#define ON_WM_HELPINFO() KV_ON_WM(WM_HELP, helpinfo, OnHelpInfo)
#define ON_WM_DROPFILES() KV_ON_WM(WM_DROPFILES, dropfiles, OnDropFiles)
#define ON_WM_GETDLGCODE() KV_ON_WM(WM_GETDLGCODE, getdlgcode, OnGetDlgCode)
#define ON_WM_ENABLE() KV_ON_WM(WM_ENABLE, enable, OnEnable)
#define ON_WM_SYSCOMMAND() KV_ON_WM(WM_SYSCOMMAND, syscommand, OnSysCommand)
#define ON_WM_CAPTURECHANGED() KV_ON_WM(WM_CAPTURECHANGED, capturechanged, OnCaptureChanged)
#define ON_WM_WINDOWPOSCHANGED() KV_ON_WM(WM_WINDOWPOSCHANGED, windowposchanged, OnWindowPosChanged)
#define ON_WM_PARENTNOTIFY() KV_ON_WM(WM_PARENTNOTIFY, parentnotify, OnParentNotify)
#define ON_WM_NCLBUTTONDOWN() KV_ON_WM(WM_NCLBUTTONDOWN, ncmouse, OnNcLButtonDown)
#define ON_WM_MOUSELEAVE() KV_ON_WM(WM_MOUSELEAVE, vv, OnMouseLeave)
#define ON_WM_INITMENUPOPUP() KV_ON_WM(WM_INITMENUPOPUP, initmenupopup, OnInitMenuPopup)
#define ON_WM_MDIACTIVATE() KV_ON_WM(WM_MDIACTIVATE, mdiactivate, OnMDIActivate)
#define ON_WM_MOUSEACTIVATE() KV_ON_WM(WM_MOUSEACTIVATE, mouseactivate, OnMouseActivate)
#define ON_WM_MOVING() KV_ON_WM(WM_MOVING, moving, OnMoving)
#define ON_WM_ACTIVATEAPP() KV_ON_WM(WM_ACTIVATEAPP, activateapp, OnActivateApp)
#define ON_WM_MENUCHAR() KV_ON_WM(WM_MENUCHAR, menuchar, OnMenuChar)
#define ON_WM_ENTERMENULOOP() KV_ON_WM(WM_ENTERMENULOOP, menuloop, OnEnterMenuLoop)
#define ON_WM_EXITMENULOOP() KV_ON_WM(WM_EXITMENULOOP, menuloop, OnExitMenuLoop)
#define ON_WM_MENUSELECT() KV_ON_WM(WM_MENUSELECT, menuselect, OnMenuSelect)
#define ON_WM_POWERBROADCAST() KV_ON_WM(WM_POWERBROADCAST, powerbroadcast, OnPowerBroadcast)
#define ON_WM_NCACTIVATE() KV_ON_WM(WM_NCACTIVATE, ncactivate, OnNcActivate)

#define ON_MESSAGE(msg, fn) {(UINT)(msg), 0, 0, 0, KvSig_Message, &kvthunk::message<&ThisClass::fn>},
#define ON_REGISTERED_MESSAGE(nMsgVar, fn) {0xC000, 0, 0, 0, (UINT_PTR)&(nMsgVar), &kvthunk::message<&ThisClass::fn>},
#define ON_THREAD_MESSAGE(msg, fn) {(UINT)(msg), 0, 0, 0, KvSig_ThreadMessage, &kvthunk::threadmsg<&ThisClass::fn>},
#define ON_COMMAND(id, fn) {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), KvSig_Command, &kvthunk::command<&ThisClass::fn>},
#define ON_COMMAND_RANGE(id, idLast, fn) {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), KvSig_Command, &kvthunk::commandRange<&ThisClass::fn>},
#define ON_COMMAND_EX(id, fn) {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), KvSig_CommandEx, &kvthunk::commandEx<&ThisClass::fn>},
#define ON_COMMAND_EX_RANGE(id, idLast, fn) {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), KvSig_CommandEx, &kvthunk::commandEx<&ThisClass::fn>},
#define ON_UPDATE_COMMAND_UI(id, fn) {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(id), KvSig_Update, &kvthunk::update<&ThisClass::fn>},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, fn) {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(idLast), KvSig_Update, &kvthunk::update<&ThisClass::fn>},
#define ON_CONTROL(code, id, fn) {WM_COMMAND, (UINT)(code), (UINT)(id), (UINT)(id), KvSig_Command, &kvthunk::command<&ThisClass::fn>},
#define ON_CONTROL_RANGE(code, id, idLast, fn) {WM_COMMAND, (UINT)(code), (UINT)(id), (UINT)(idLast), KvSig_Command, &kvthunk::commandRange<&ThisClass::fn>},
#define ON_CONTROL_REFLECT(code, fn) {WM_COMMAND, (UINT)(code), 0, 0, KvSig_Reflect, &kvthunk::command<&ThisClass::fn>},
#define ON_NOTIFY(code, id, fn) {WM_NOTIFY, (UINT)(code), (UINT)(id), (UINT)(id), KvSig_Notify, &kvthunk::notify<&ThisClass::fn>},
#define ON_NOTIFY_RANGE(code, id, idLast, fn) {WM_NOTIFY, (UINT)(code), (UINT)(id), (UINT)(idLast), KvSig_Notify, &kvthunk::notifyRange<&ThisClass::fn>},
#define ON_NOTIFY_EX(code, id, fn) {WM_NOTIFY, (UINT)(code), (UINT)(id), (UINT)(id), KvSig_NotifyEx, &kvthunk::notifyEx<&ThisClass::fn>},
#define ON_NOTIFY_EX_RANGE(code, id, idLast, fn) {WM_NOTIFY, (UINT)(code), (UINT)(id), (UINT)(idLast), KvSig_NotifyEx, &kvthunk::notifyEx<&ThisClass::fn>},
#define ON_NOTIFY_REFLECT(code, fn) {WM_NOTIFY, (UINT)(code), 0, 0, KvSig_NotifyReflect, &kvthunk::notify<&ThisClass::fn>},
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_BN_SETFOCUS(id, fn) ON_CONTROL(BN_SETFOCUS, id, fn)
#define ON_BN_KILLFOCUS(id, fn) ON_CONTROL(BN_KILLFOCUS, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_EN_MAXTEXT(id, fn) ON_CONTROL(EN_MAXTEXT, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_SELENDOK(id, fn) ON_CONTROL(CBN_SELENDOK, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_EDITUPDATE(id, fn) ON_CONTROL(CBN_EDITUPDATE, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_CLOSEUP(id, fn) ON_CONTROL(CBN_CLOSEUP, id, fn)
#define ON_CBN_SETFOCUS(id, fn) ON_CONTROL(CBN_SETFOCUS, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_CBN_DBLCLK(id, fn) ON_CONTROL(CBN_DBLCLK, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_LBN_SETFOCUS(id, fn) ON_CONTROL(LBN_SETFOCUS, id, fn)
#define ON_LBN_KILLFOCUS(id, fn) ON_CONTROL(LBN_KILLFOCUS, id, fn)
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)
#define ON_STN_DBLCLK(id, fn) ON_CONTROL(STN_DBLCLK, id, fn)

// ---- command targets ---------------------------------------------------------

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    // Offers a command (nCode CN_COMMAND or a control notification),
    // an update request (CN_UPDATE_COMMAND_UI, pExtra the CCmdUI) or a
    // notification (CN_NOTIFY_CODE, pExtra an AFX_NOTIFY) to the route.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    // Looks in this target's own message maps only.
    BOOL DispatchOwnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // The routing order (see the top of this header).
    virtual CCmdTarget* GetRoutingTargetBefore() const { return nullptr; }
    virtual CCmdTarget* GetRoutingTargetAfter() const { return nullptr; }

    virtual const AFX_MSGMAP* GetMessageMap() const;
    static const AFX_MSGMAP* GetThisMessageMap();

    // The first entry for a window message in the map chain, or null.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMsg) const;
};

// Enables, checks and names a user-interface item of one command: a menu
// item (m_hMenu and m_nIndex) or a control (m_pOther).
class CCmdUI
{
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;
    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    CMenu* m_pParentMenu = nullptr;
    HMENU m_hMenu = nullptr;
    CWnd* m_pOther = nullptr;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
    UINT m_nIndexMax = 0;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }
    // Asks the route's update handlers; without one, an item whose command
    // nobody handles is disabled when bDisableIfNoHndler is set.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

// A CCmdUI that only records what the handlers ask for.
class CTestCmdUI : public CCmdUI
{
public:
    BOOL m_bEnabled = TRUE;
    int m_nCheck = -1;
    CString m_strText;
    BOOL m_bTextSet = FALSE;
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int nCheck) override { m_nCheck = nCheck; }
    void SetRadio(BOOL bOn) override { m_nCheck = bOn ? 1 : 0; }
    void SetText(LPCTSTR psz) override
    {
        m_strText = psz;
        m_bTextSet = TRUE;
    }
};

// ---- windows -------------------------------------------------------------------

struct CCreateContext;
class CFrameWnd;

class CWnd : public CCmdTarget
{
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd();
    ~CWnd() override;

    HWND m_hWnd = nullptr;
    // Safe on a null pointer, as the program's code expects.
    operator HWND() const { return GetSafeHwnd(); }
    HWND GetSafeHwnd() const { return reinterpret_cast<uintptr_t>(this) ? m_hWnd : nullptr; }
    bool operator==(const CWnd& w) const { return m_hWnd == w.m_hWnd; }

    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);
    BOOL Attach(HWND hWnd);
    HWND Detach();
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x,
                          int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();

    // Window state and geometry.
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const;
    void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const;
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl);
    UINT GetDpiForWindow() const;
    BOOL BringWindowToTop();
    BOOL SetForegroundWindow();
    CWnd* SetActiveWindow();
    static CWnd* GetActiveWindow();
    static CWnd* GetForegroundWindow();

    // Text and identity.
    void SetWindowText(LPCTSTR lpszString);
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    HICON GetIcon(BOOL bBigIcon) const;

    // Family.
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* pWndNewParent);
    CWnd* GetOwner() const;
    void SetOwner(CWnd* pOwnerWnd);
    CWnd* GetTopLevelParent() const;
    CWnd* GetWindow(UINT nCmd) const;
    CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const;
    CWnd* GetDescendantWindow(int nID, BOOL bOnlyPerm = FALSE) const;
    BOOL IsChild(const CWnd* pWnd) const;
    CWnd* GetDlgItem(int nID) const;
    void GetDlgItem(int nID, HWND* phWnd) const;
    CWnd* GetLastActivePopup() const;
    // The nearest frame among the parents (an MDI child for its views),
    // and the outermost one.
    CFrameWnd* GetParentFrame() const;
    CFrameWnd* GetTopLevelFrame() const;
    static CWnd* FindWindow(LPCTSTR lpszClassName, LPCTSTR lpszWindowName);
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE,
                                  BOOL bOnlyPerm = FALSE);

    // Focus, capture, painting.
    // Files dropped onto the window arrive as WM_DROPFILES.
    void DragAcceptFiles(BOOL bAccept = TRUE);
    // The window's menu; a frame shows the new one in its menu bar at once.
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* pMenu);
    void DrawMenuBar();

    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, HRGN hrgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);

    // Scroll bars (SB_HORZ, SB_VERT) and scrolling. A window whose bars are
    // sibling controls names them in GetScrollBarCtrl; the calls then go to
    // the control.
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    int GetScrollPos(int nBar) const;
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const;
    // The highest position the thumb reaches (the range less a page).
    int GetScrollLimit(int nBar);
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
    BOOL EnableScrollBar(int nSBFlags, UINT nArrowFlags = ESB_ENABLE_BOTH);
    virtual CScrollBar* GetScrollBarCtrl(int nBar) const;
    void ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect = nullptr, LPCRECT lpClipRect = nullptr);
    int ScrollWindowEx(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, HRGN hrgnUpdate,
                       LPRECT lpRectUpdate, UINT flags);

    // Messages and timers.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK);

    // Dialog items.
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    int GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const;
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton);
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    // Accessibility. Once a window has called EnableActiveAccessibility,
    // assistive tools asking the toolkit about it are answered by these
    // operations; by default they give the toolkit's own answers for the
    // window. Coordinates are the screen's; a child is the variant's number
    // from 1, CHILDID_SELF the window itself.
    void EnableActiveAccessibility();
    BOOL bActiveAccessibility() const { return m_bActiveAccessibility; }
    // The child at the point (VT_I4), the window itself (CHILDID_SELF), or
    // VT_EMPTY and S_FALSE when the point lies outside.
    virtual HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild);
    virtual HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild);
    // The toolkit's children are elements of the window, not objects of
    // their own: S_FALSE and no object for a child that is there.
    virtual HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild);
    virtual HRESULT get_accChildCount(long* pcountChildren);
    // S_FALSE and no text for a nameless one; the caller frees the name.
    virtual HRESULT get_accName(VARIANT varChild, BSTR* pszName);

    // Data exchange.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);
    // Runs the update handlers of the command ids of the child controls.
    void UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    // Message processing.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual void PreSubclassWindow();
    virtual void PostNcDestroy();
    // The window rectangle around a client rectangle (nAdjustType 0: the
    // window's frame; also the scroll bars otherwise).
    virtual void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = 0);
    // Lays the control bars with ids nIDFirst to nIDLast along the client's
    // sides and puts child nIDLeftOver in the rest. reposQuery only puts
    // that rest into lpRectParam; reposExtra takes lpRectParam as a border
    // kept around the rest.
    enum RepositionFlags { reposDefault = 0, reposQuery = 1, reposExtra = 2, reposNoPosLeftOver = 0x8000 };
    void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag = reposDefault,
                        LPRECT lpRectParam = nullptr, LPCRECT lpRectClient = nullptr, BOOL bStretch = TRUE);
    virtual BOOL ContinueModal();
    virtual void EndModalLoop(int nResult);
    // Passes the message being handled to the default procedure.
    LRESULT Default();
    // The message being handled.
    static const MSG* GetCurrentMessage();
    // Each window of the chain from pMsg's window up to hWndStop sees the
    // message in PreTranslateMessage.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
    // Tooltips over the window's parts: while enabled, the pointer's moves
    // over the window and its children ask OnToolHitTest which tool is
    // under it, and the tip asks the window for that tool's text
    // (TTN_NEEDTEXT). The default tools are the child windows, by handle
    // (TTF_IDISHWND); the result is the tool's id, -1 for none.
    BOOL EnableToolTips(BOOL bEnable = TRUE);
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const;
    // Hands a mouse message of the window or a child to its tip.
    void FilterToolTipMessage(MSG* pMsg);

    // Handlers whose default is the window's default procedure.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSizing(UINT nSide, LPRECT lpRect);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnClose();
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDblClk(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg void OnDropFiles(HDROP hDropInfo);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnParentNotify(UINT message, LPARAM lParam);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnMoving(UINT fwSide, LPRECT pRect);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    afx_msg LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
    afx_msg void OnEnterMenuLoop(BOOL bIsTrackPopupMenu);
    afx_msg void OnExitMenuLoop(BOOL bIsTrackPopupMenu);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    afx_msg UINT OnPowerBroadcast(UINT nPowerEvent, LPARAM nEventData);
    afx_msg BOOL OnNcActivate(BOOL bActive);

    WNDPROC m_pfnSuper = nullptr;  // the procedure a subclassed window had
    int m_nModalResult = -1;
    int m_nFlags = 0;
    BOOL m_bActiveAccessibility = FALSE;

    DECLARE_MESSAGE_MAP()
};

// The scroll-bar control (class "ScrollBar"): its requests reach the
// parent as WM_HSCROLL / WM_VSCROLL with the control in lParam.
class CScrollBar : public CWnd
{
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetScrollPos() const;
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
    void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const;
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    int GetScrollLimit();
    void ShowScrollBar(BOOL bShow = TRUE);
    BOOL EnableScrollBar(UINT nArrowFlags = ESB_ENABLE_BOTH);
};

// The window procedure of every window with a framework object.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
// Registers a window class for framework windows; returns its name.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                            HICON hIcon = nullptr);
BOOL AfxRegisterClass(WNDCLASS* lpWndClass);

// ---- the application --------------------------------------------------------------

class CWinThread : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    CWnd* m_pMainWnd = nullptr;
    CWnd* m_pActiveWnd = nullptr;
    DWORD m_nThreadID = 0;
    BOOL m_bAutoDelete = FALSE;
    MSG m_msgCur{};

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The message loop, until WM_QUIT; then ExitInstance.
    virtual int Run();
    // Idle time after the queue emptied: lCount counts the calls since the
    // last message; TRUE asks for more idle time.
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual void ProcessWndProcException(CException* e, const MSG* pMsg);
    virtual CWnd* GetMainWnd();
    BOOL PumpMessage();
    // A posted thread message through the ON_THREAD_MESSAGE map entries.
    BOOL DispatchThreadMessageEx(MSG* pMsg);
};

class CWinApp : public CWinThread
{
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszExeName = nullptr;
    LPCTSTR m_pszProfileName = nullptr;  // the INI file of the framework's profile calls
    LPCTSTR m_pszRegistryKey = nullptr;
    LPCTSTR m_pszHelpFilePath = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPTSTR m_lpCmdLine = nullptr;        // the command line after the program name
    int m_nCmdShow = SW_SHOWNORMAL;
    int m_argc = 0;
    char** m_argv = nullptr;

    virtual BOOL InitApplication();
    BOOL InitInstance() override;
    int ExitInstance() override;
    int Run() override;
    BOOL OnIdle(LONG lCount) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void ProcessWndProcException(CException* e, const MSG* pMsg) override;
    // The framework's message boxes (AfxMessageBox) go through here.
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    // The framework's profile: the INI file m_pszProfileName names (the
    // application's name with ".ini" when none is set).
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    // Sets the profile file name (owned by the application from then on).
    void SetProfileName(LPCTSTR lpszProfileName);
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    // Every argument of the program's command line through ParseParam.
    void ParseCommandLine(class CCommandLineInfo& rCmdInfo);

    // Documents (AfxDocTemplate.h): the templates, opening through them,
    // the recent-file list and the printer the views print on.
    void AddDocTemplate(class CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    class CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    int GetOpenDocumentCount() const;
    virtual class CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual class CDocument* OpenDocumentFile(LPCTSTR lpszFileName, BOOL bAddToMRU);
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    // Asks every document whether it may close; FALSE when one must stay.
    virtual BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);
    virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                  class CDocTemplate* pTemplate);
    // The recent-file list of nMaxMRU entries ("Recent File List", "File%d")
    // and the preview's page count ([Settings] "PreviewPages").
    virtual void LoadStdProfileSettings(UINT nMaxMRU = 4);
    // Carries out the shell command; FALSE ends the start.
    BOOL ProcessShellCommand(class CCommandLineInfo& rCmdInfo);
    // The application's printer (the default printer until one is chosen).
    BOOL GetPrinterDeviceDefaults(struct PRINTDLG* pPrintDlg);
    void SelectPrinter(HGLOBAL hDevNames, HGLOBAL hDevMode, BOOL bFreeOld = TRUE);
    virtual INT_PTR DoPrintDialog(class CPrintDialog* pPD);
    afx_msg void OnFileNew();
    // File > Exit: the main window is asked to close, as its close box asks.
    afx_msg void OnAppExit();
    afx_msg void OnFileOpen();
    afx_msg void OnFilePrintSetup();
    afx_msg BOOL OnOpenRecentFile(UINT nID);
    afx_msg void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    class CDocManager* m_pDocManager = nullptr;
    class CRecentFileList* m_pRecentFileList = nullptr;
    UINT m_nNumPreviewPages = 0;
    HGLOBAL m_hDevMode = nullptr;
    HGLOBAL m_hDevNames = nullptr;
    void KvUpdatePrinterSelection(BOOL bForceDefaults);
    void KvDeleteDocuments();

    DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
CWinThread* AfxGetThread();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
// The module the framework takes dialogs, menus and strings from first
// (the resource library once loaded); the program's own module after it.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
HINSTANCE AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);
LPCTSTR AfxGetAppName();
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);
// "%1" and "%2" of a string-table text replaced.
void AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1);
void AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2);
void AfxFormatStrings(CString& rString, LPCTSTR lpszFormat, LPCTSTR const* rglpsz, int nString);
// Delivers every posted message now.
void AfxPumpPendingMessages();

// The program's entry: the toolkit, then InitApplication, InitInstance and
// Run of the one application object (a static CWinApp subclass).
int AfxWinMain(int argc, char** argv);
