// Command targets, message maps, CWnd and the application loop.
#include "platform/afx/ui/AfxWin.h"

#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxCmdLine.h"
#include "platform/win32/WinProfile.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxDoc.h"
#include "platform/afx/ui/AfxDragDrop.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxToolTip.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinResource_p.h"
#include "platform/win32/ui/WinWindow_p.h"
#include "platform/win32/ui/WinDialog_p.h"

#include <QApplication>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Ties CWnd objects to window records and carries messages from the window procedure to message
// map handlers, with command routing, command states, profile settings and the application's
// start, loop and end around it. Hooks installed once bind a window being created to the object
// waiting in t_pWndInit and put AfxWndProc in front of the window's own procedure. From there a
// message runs through WindowProc and OnWndMsg to a map entry, and to the saved procedure when
// nothing takes it. g_msgStack holds the messages in progress, which is how Default() knows what
// to pass on. The CWinApp constructor registers the one application object, so that object must
// exist before AfxWinMain runs.
void kvInstallLoadStringHook();

namespace {

// The object whose window is about to be created. It is set just before the system call and taken
// by the first window the create hook sees.
thread_local CWnd* t_pWndInit = nullptr;
// One entry for each nested AfxWndProc call that found an object; the last entry is the message
// being handled now. A message sent from inside a handler adds another on top.
std::vector<MSG> g_msgStack;
CWinApp* g_pApp = nullptr;
// Null stands for the program's own module; AfxSetResourceHandle keeps it that way.
HINSTANCE g_hResource = nullptr;
// Null until KvSetDCFromHandleHook is called; KvDCFromHandle answers null up to then.
KvDCFromHandleFn g_pfnDCFromHandle = nullptr;

// Attaches the framework object being created to its new window before the
// window's first message.
} // namespace

namespace kvui {
// Fills the same slot as CWnd::CreateEx, for code that creates the window by another call. The
// next window created on this thread is then bound to pWnd.
void setPendingFrameworkWindow(CWnd* pWnd) { t_pWndInit = pWnd; }
} // namespace kvui

namespace kvaccessible {
void vTakeOver(CWnd* pWnd);
}

namespace {

// Runs for each new window, and does nothing when no object is waiting, so plain system controls
// stay without a framework object.
void afxCreateHook(HWND hWnd, const CREATESTRUCT&)
{
    CWnd* pWnd = t_pWndInit;
    if (!pWnd)
        return;
    // Emptied before anything else happens: a child window created while this one is still being
    // set up would otherwise claim the same object.
    t_pWndInit = nullptr;
    kvui::WindowRec* p = kvui::rec(hWnd);
    pWnd->m_hWnd = hWnd;
    p->pFrameworkObject = pWnd;
    // The class's own procedure is kept, so that DefWindowProc can hand unhandled messages back to
    // it. Without it a subclassed edit or button would lose its built-in behaviour.
    pWnd->m_pfnSuper = p->pfnProc;
    p->pfnProc = AfxWndProc;
    // Comes last, when the object already has its handle and its procedure is in place.
    kvaccessible::vTakeOver(pWnd);
}

// Cuts both kinds of object loose from a dying window. The temporary one was made by FromHandle
// and belongs to the record, so it is deleted here; the permanent one belongs to its creator and
// is merely detached.
void afxDestroyHook(kvui::WindowRec* p)
{
    if (auto* pWnd = static_cast<CWnd*>(p->pTemporaryObject)) {
        // With the handle cleared, the destructor on the next line does not look the window up
        // again.
        pWnd->m_hWnd = nullptr;
        delete pWnd;
        p->pTemporaryObject = nullptr;
    }
    if (auto* pWnd = static_cast<CWnd*>(p->pFrameworkObject)) {
        pWnd->m_hWnd = nullptr;
        p->pFrameworkObject = nullptr;
    }
}

// With an application object its virtual PreTranslateMessage decides; without one the walk goes
// from the message's window up to the first window that is not a child. True means the message is
// used up.
bool afxPreTranslate(MSG* pMsg)
{
    if (CWinThread* t = AfxGetThread())
        return t->PreTranslateMessage(pMsg) != FALSE;
    return CWnd::WalkPreTranslateTree(nullptr, pMsg) != FALSE;
}

// True asks for another idle pass. Without an application object there is no idle work.
bool afxIdle(LONG nCount)
{
    CWinThread* t = AfxGetThread();
    return t && t->OnIdle(nCount);
}

// Called from the CWnd constructor, CreateEx, the class registrations and AfxWinMain, so the first
// of them to run sets everything up, even for a CWnd that is a global object.
void installHooks()
{
    static bool s_bDone = false;
    if (s_bDone)
        return;
    // Set before the work starts, so that a call coming back in during the setup returns at once.
    s_bDone = true;
    kvui::ensureToolkit();
    kvui::ensureDefaultClasses();
    kvui::setCreateHook(afxCreateHook);
    kvui::setDestroyHook(afxDestroyHook);
    kvui::setPreTranslateHook(afxPreTranslate);
    kvui::setIdleHook(afxIdle);
    kvInstallLoadStringHook();
    // The framework's exceptions report themselves in a message box.
    KvSetReportErrorHook([](LPCTSTR lpszText, UINT nType) { return AfxMessageBox(lpszText, nType); });
}

// Both ends belong to the range, so one entry can serve a block of ids, as the one from
// ID_FILE_MRU_FILE1 to ID_FILE_MRU_FILE16 does.
bool entryMatchesId(const AFX_MSGMAP_ENTRY& e, UINT nID)
{
    return nID >= e.nID && nID <= e.nLastID;
}

} // namespace

void KvSetDCFromHandleHook(KvDCFromHandleFn pfn) { g_pfnDCFromHandle = pfn; }
CDC* KvDCFromHandle(HDC hDC) { return g_pfnDCFromHandle && hDC ? g_pfnDCFromHandle(hDC) : nullptr; }
CWnd* KvWndFromHandle(HWND hWnd) { return CWnd::FromHandle(hWnd); }

KvScrollSender::KvScrollSender(HWND hWnd)
{
    if (hWnd == nullptr)
        return;
    m_pBar = dynamic_cast<CScrollBar*>(CWnd::FromHandlePermanent(hWnd));
    if (m_pBar == nullptr)
    {
        m_pStandIn = new CScrollBar;
        // The handle is set directly and not through Attach: the window's record keeps the object
        // it has, and its messages go on reaching that one.
        m_pStandIn->m_hWnd = hWnd;
        m_pBar = m_pStandIn;
    }
}

KvScrollSender::~KvScrollSender()
{
    if (m_pStandIn != nullptr)
    {
        // The window is not the stand-in's: it must stay when the stand-in goes.
        m_pStandIn->m_hWnd = nullptr;
        delete m_pStandIn;
    }
}

// ---- CCmdTarget --------------------------------------------------------------

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The root of the map chains. The missing base map getter ends the outer loops of the
    // searches, and the KvSig_End entry ends the inner ones.
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {{0, 0, 0, 0, KvSig_End, nullptr}};
    static const AFX_MSGMAP messageMap = {nullptr, &_messageEntries[0]};
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// Searches this target's own maps for a command, a control notification, a WM_NOTIFY code or a
// command update. TRUE ends the routing. OnCmdMsg calls it between the targets before and after
// this one.
BOOL CCmdTarget::DispatchOwnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    UINT nMsg = WM_COMMAND;
    UINT nEntryCode = UINT(nCode);
    // A WM_NOTIFY code travels packed: the message number in the high word, the notification code
    // in the low word. Anything else is compared as it came, against WM_COMMAND entries.
    if (HIWORD(UINT(nCode)) == WM_NOTIFY && nCode != int(CN_UPDATE_COMMAND_UI)) {
        nMsg = WM_NOTIFY;
        nEntryCode = LOWORD(UINT(nCode));
        // Notification codes are negative 16-bit numbers widened to UINT.
        nEntryCode = UINT(int(short(nEntryCode)));
    }
    // From the most derived class to the base, and in each map from top to bottom. The first entry
    // that handles the command wins, which is how a derived class overrides its base.
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->nSig != KvSig_End; ++e) {
            // Reflected entries are for notifications a control gets about itself through
            // ReflectChildNotify. They must not answer commands routed from elsewhere.
            if (e->nMessage != nMsg || e->nSig == KvSig_Reflect || e->nSig == KvSig_NotifyReflect)
                continue;
            UINT code = e->nCode;
            if (nMsg == WM_NOTIFY)
                code = UINT(int(short(LOWORD(code))));
            if (code != nEntryCode || !entryMatchesId(*e, nID))
                continue;
            // With pHandlerInfo the call is a question: the target is reported and the handler is
            // not run. CCmdUI::DoUpdate relies on this to look for a command handler without
            // carrying out the command.
            if (pHandlerInfo) {
                pHandlerInfo->pTarget = this;
                return TRUE;
            }
            KvMsgCall call{nMsg, 0, 0, nID, nCode, pExtra, TRUE};
            if (e->nSig == KvSig_Update) {
                auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
                // Cleared for each handler, which sets it again when it wants later targets to be
                // asked as well. The search then leaves this target's remaining maps and goes on
                // along the route.
                pCmdUI->m_bContinueRouting = FALSE;
                e->pfn(this, call);
                if (pCmdUI->m_bContinueRouting)
                    return FALSE;
                return TRUE;
            }
            if (nCode == int(CN_UPDATE_COMMAND_UI)) {
                // A command handler exists: the item stays enabled.
                continue;
            }
            e->pfn(this, call);
            // The call starts out marked as handled. A handler that clears the mark lets the
            // search go on to later entries, base maps and targets.
            if (call.bHandled)
                return TRUE;
        }
    }
    // A command handler without an update handler is not an update: the
    // search goes on along the route, so that a later target's update
    // handler decides, and CCmdUI::DoUpdate enables the item for the
    // handler only when nobody did.
    return FALSE;
}

// The route has a fixed order: the target before, this object's own maps, the target after. The
// tests against this keep a target that names itself as its neighbour from recursing without end.
BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CCmdTarget* pBefore = GetRoutingTargetBefore())
        if (pBefore != this && pBefore->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    if (DispatchOwnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CCmdTarget* pAfter = GetRoutingTargetAfter())
        if (pAfter != this && pAfter->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    return FALSE;
}

// Finds the handler entry for a window message, derived class first, or null. WM_COMMAND and
// WM_NOTIFY are left out because OnCommand and OnNotify route them by id and code.
const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMsg) const
{
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->nSig != KvSig_End; ++e) {
            if (e->nSig == KvSig_Message && e->nMessage == nMsg && e->nMessage != WM_COMMAND && e->nMessage != WM_NOTIFY)
                return e;
            // A registered message gets its number at run time, so its entry carries the marker
            // 0xC000 and, in nSig, the address of the variable with the number. Values above
            // KvSig_Registered are such addresses. The last test keeps a variable that is still 0
            // from matching message 0.
            if (e->nMessage == 0xC000 && e->nSig > KvSig_Registered && *(const UINT*)e->nSig == nMsg && nMsg)
                return e;
        }
    return nullptr;
}

void CCmdTarget::BeginWaitCursor() { SetCursor(LoadCursor(nullptr, IDC_WAIT)); }
// Begins are not counted: one call brings the arrow back, however many BeginWaitCursor calls came
// before.
void CCmdTarget::EndWaitCursor() { SetCursor(LoadCursor(nullptr, IDC_ARROW)); }
void CCmdTarget::RestoreWaitCursor() { BeginWaitCursor(); }

// ---- CCmdUI ------------------------------------------------------------------------

void CCmdUI::Enable(BOOL bOn)
{
    // Tells DoUpdate that somebody decided on the state, even if the decision was to leave the
    // item enabled. Without the mark DoUpdate would put its own answer over it.
    m_bEnableChanged = TRUE;
    if (m_hMenu) {
        // m_nIndex is the item's position in the menu, not its command id, hence MF_BYPOSITION
        // here and in the other menu calls.
        EnableMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    } else if (m_pOther) {
        // A control losing the focus as it is disabled passes it on.
        if (!bOn && ::GetFocus() == m_pOther->m_hWnd)
            if (CWnd* p = m_pOther->GetParent())
                ::SetFocus(GetNextDlgTabItem(p->m_hWnd, m_pOther->m_hWnd, FALSE));
        m_pOther->EnableWindow(bOn);
    }
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_hMenu) {
        CheckMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther) {
        // The control is asked what it is first: BM_SETCHECK goes to controls that say they are
        // buttons, and others are left alone.
        if (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON)
            m_pOther->SendMessage(BM_SETCHECK, WPARAM(nCheck));
    }
}

void CCmdUI::SetRadio(BOOL bOn)
{
    if (m_hMenu) {
        UINT id = GetMenuItemID(m_hMenu, int(m_nIndex));
        // The radio range is this one item, so its neighbours keep their marks. Each item of a
        // group gets its mark removed by its own update with bOn FALSE.
        if (bOn)
            CheckMenuRadioItem(m_hMenu, m_nIndex, m_nIndex, m_nIndex, MF_BYPOSITION);
        else
            CheckMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | MF_UNCHECKED);
        (void)id;
    } else {
        SetCheck(bOn ? 1 : 0);
    }
}

void CCmdUI::SetText(LPCTSTR lpszText)
{
    if (m_hMenu) {
        // ModifyMenu replaces the item's flags and id along with its text. Both are read first and
        // given back, or a new text would drop the check mark, the greying and the command.
        UINT state = GetMenuState(m_hMenu, m_nIndex, MF_BYPOSITION);
        UINT id = GetMenuItemID(m_hMenu, int(m_nIndex));
        ModifyMenu(m_hMenu, m_nIndex, MF_BYPOSITION | MF_STRING | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)), id,
                   lpszText);
    } else if (m_pOther) {
        m_pOther->SetWindowText(lpszText);
    }
}

// Brings one item or control up to date: the route's update handlers are asked first, and the
// existence of a command handler decides when they leave the enabled state open. Set m_nID and the
// menu or control before the call.
BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    // Separators have id 0, and static controls usually IDC_STATIC, which is -1 with the low word
    // 0xFFFF. Neither stands for a command, so they count as done.
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF)
        return TRUE;
    m_bEnableChanged = FALSE;
    BOOL bResult = pTarget->OnCmdMsg(m_nID, int(CN_UPDATE_COMMAND_UI), this, nullptr);
    // An item with just an ON_COMMAND handler shows the path: the update pass finds nothing, the
    // flag stays FALSE, the second pass finds the handler and Enable(TRUE) follows. The same
    // happens when an update handler set a check mark or text but did not call Enable. With no
    // handler on the route the item is greyed.
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info{nullptr};
        BOOL bHandler = pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
        Enable(bHandler);
    }
    return bResult;
}

// ---- CWnd ----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::CWnd() { installHooks(); }

// What happens depends on the bond with the window. A window that has this as its permanent object
// is destroyed with it, a temporary object is simply forgotten by the record, and a window bound
// to another object is left alone.
CWnd::~CWnd()
{
    if (m_hWnd && kvui::rec(m_hWnd)) {
        kvui::WindowRec* p = kvui::rec(m_hWnd);
        if (p->pFrameworkObject == this) {
            // An object that goes before its window leaves a bare window.
            p->pFrameworkObject = nullptr;
            // The derived parts of the object are already gone here, so the destruction messages
            // must not come back to it. Handlers such as OnDestroy and PostNcDestroy therefore do
            // not run on this path; call DestroyWindow beforehand when they have to.
            p->pfnProc = m_pfnSuper ? m_pfnSuper : ::DefWindowProc;
            ::DestroyWindow(m_hWnd);
        } else if (p->pTemporaryObject == this) {
            p->pTemporaryObject = nullptr;
        }
    }
}

// Null for a window that has no object of its own, and nothing is created. Use it where handlers
// of a real object matter, as in message dispatch and reflection; FromHandle would answer with a
// bare wrapper.
CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    kvui::WindowRec* p = kvui::rec(hWnd);
    return p ? static_cast<CWnd*>(p->pFrameworkObject) : nullptr;
}

// Gives an object for any known window: the permanent one if there is one, else a wrapper made on
// first use. The wrapper stays the same until the window is destroyed and is then deleted by the
// destroy hook, so callers neither delete it nor keep it longer than the window.
CWnd* CWnd::FromHandle(HWND hWnd)
{
    kvui::WindowRec* p = kvui::rec(hWnd);
    if (!p)
        return nullptr;
    if (p->pFrameworkObject)
        return static_cast<CWnd*>(p->pFrameworkObject);
    if (!p->pTemporaryObject) {
        auto* pWnd = new CWnd;
        pWnd->m_hWnd = hWnd;
        p->pTemporaryObject = pWnd;
    }
    return static_cast<CWnd*>(p->pTemporaryObject);
}

// Makes this the window's permanent object. A window takes one such object, and a second is
// refused. The window procedure is not changed: lookups and reflected notifications find the
// object, but its messages go there after SubclassWindow alone.
BOOL CWnd::Attach(HWND hWnd)
{
    kvui::WindowRec* p = kvui::rec(hWnd);
    if (!p || p->pFrameworkObject)
        return FALSE;
    m_hWnd = hWnd;
    p->pFrameworkObject = this;
    return TRUE;
}

// Separates object and window, and both live on. The procedure stays as it is; for a subclassed
// window call UnsubclassWindow, which puts the old procedure back before it comes here.
HWND CWnd::Detach()
{
    HWND h = m_hWnd;
    if (kvui::WindowRec* p = kvui::rec(h))
        if (p->pFrameworkObject == this)
            p->pFrameworkObject = nullptr;
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    // The handle is valid here but messages do not reach the object yet, so an override can
    // prepare its state before the first one.
    PreSubclassWindow();
    kvui::WindowRec* p = kvui::rec(hWnd);
    // A window that already runs on AfxWndProc keeps it. Saving AfxWndProc as the procedure to
    // fall back on would make unhandled messages call it again without end.
    if (p->pfnProc != AfxWndProc) {
        m_pfnSuper = p->pfnProc;
        p->pfnProc = AfxWndProc;
    }
    return TRUE;
}

// FALSE when the parent is null, has no control with this id, or the control already has an
// object.
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND h = pParent ? ::GetDlgItem(pParent->m_hWnd, int(nID)) : nullptr;
    return h ? SubclassWindow(h) : FALSE;
}

// The procedure goes back before Detach clears m_hWnd, since the record is found by that handle.
// Returns the window, which stays alive.
HWND CWnd::UnsubclassWindow()
{
    if (kvui::WindowRec* p = kvui::rec(m_hWnd))
        if (m_pfnSuper)
            p->pfnProc = m_pfnSuper;
    m_pfnSuper = nullptr;
    return Detach();
}

// Last chance for a derived class to change the creation values; FALSE gives up the creation. A
// missing class name is replaced by a registered class that reports double clicks.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS);
    return TRUE;
}

void CWnd::PreSubclassWindow() {}
// The last call an object gets after its window is gone. It is empty here, so the owner frees the
// object; a class that deletes itself, as views do, overrides it.
void CWnd::PostNcDestroy() {}

// Creates the window and binds it to this object while the system call runs: the create hook takes
// the object from t_pWndInit. The handlers for creation messages thus already run on this object,
// with m_hWnd set.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    installHooks();
    CREATESTRUCT cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = LONG(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.lpCreateParams = lpParam;
    cs.hInstance = AfxGetInstanceHandle();
    // No window means no WM_NCDESTROY, so the final call is made by hand to let a self-deleting
    // object free itself. The caller must not touch such an object after this FALSE.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    t_pWndInit = this;
    HWND h = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, DWORD(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                              cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // The hook has normally emptied the slot. When creation failed before the hook ran, the object
    // would otherwise be bound to the next unrelated window.
    t_pWndInit = nullptr;
    if (!h) {
        m_hWnd = nullptr;
        return FALSE;
    }
    return TRUE;
}

// Turns the rectangle into a position and a size: left 10, top 20, right 110, bottom 70 become a
// window of 100 by 50 at 10, 20. The id travels in the menu parameter, where the system expects it
// for child windows.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr, (HMENU)(UINT_PTR)nID, lpParam);
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext)
{
    // The context goes through as the creation parameter, so OnCreate can read it from
    // lpCreateParams.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

// FALSE without a window. If the class deletes itself in PostNcDestroy, the object is gone when
// this returns.
BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

BOOL CWnd::ShowWindow(int n) { return ::ShowWindow(m_hWnd, n); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL b) { return ::EnableWindow(m_hWnd, b); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
void CWnd::MoveWindow(int x, int y, int w, int h, BOOL b) { ::MoveWindow(m_hWnd, x, y, w, h, b); }
void CWnd::MoveWindow(LPCRECT r, BOOL b) { ::MoveWindow(m_hWnd, r->left, r->top, r->right - r->left, r->bottom - r->top, b); }
BOOL CWnd::SetWindowPos(const CWnd* pAfter, int x, int y, int cx, int cy, UINT f)
{
    // The special places are small numbers dressed up as CWnd pointers. They must be compared
    // before GetSafeHwnd is called, since HWND_BOTTOM, for one, points to no object. A null pAfter
    // equals HWND_TOP.
    HWND hAfter = pAfter == (const CWnd*)HWND_TOP ? HWND_TOP : pAfter == (const CWnd*)HWND_BOTTOM ? HWND_BOTTOM
                  : pAfter == (const CWnd*)HWND_TOPMOST ? HWND_TOPMOST : pAfter == (const CWnd*)HWND_NOTOPMOST ? HWND_NOTOPMOST
                  : pAfter->GetSafeHwnd();
    return ::SetWindowPos(m_hWnd, hAfter, x, y, cx, cy, f);
}
void CWnd::GetWindowRect(LPRECT r) const { ::GetWindowRect(m_hWnd, r); }
void CWnd::GetClientRect(LPRECT r) const { ::GetClientRect(m_hWnd, r); }
void CWnd::ClientToScreen(LPPOINT p) const { ::ClientToScreen(m_hWnd, p); }
// A RECT is laid out as two POINTs, top left and bottom right, so each corner is converted by
// itself.
void CWnd::ClientToScreen(LPRECT r) const
{
    ::ClientToScreen(m_hWnd, (LPPOINT)r);
    ::ClientToScreen(m_hWnd, ((LPPOINT)r) + 1);
}
void CWnd::ScreenToClient(LPPOINT p) const { ::ScreenToClient(m_hWnd, p); }
void CWnd::ScreenToClient(LPRECT r) const
{
    ::ScreenToClient(m_hWnd, (LPPOINT)r);
    ::ScreenToClient(m_hWnd, ((LPPOINT)r) + 1);
}
void CWnd::MapWindowPoints(CWnd* pTo, LPPOINT p, UINT n) const { ::MapWindowPoints(m_hWnd, pTo->GetSafeHwnd(), p, n); }
void CWnd::MapWindowPoints(CWnd* pTo, LPRECT r) const { ::MapWindowPoints(m_hWnd, pTo->GetSafeHwnd(), (LPPOINT)r, 2); }

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    // Over the owner (or the given window) when it is visible, else over
    // the screen.
    HWND hCenter = pAlternateOwner ? pAlternateOwner->m_hWnd : nullptr;
    if (!hCenter) {
        hCenter = (GetStyle() & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
        if (hCenter && !::IsWindowVisible(hCenter))
            hCenter = nullptr;
    }
    RECT rcArea{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT rcCenter = rcArea;
    RECT rcDlg;
    GetWindowRect(&rcDlg);
    // A child is placed in its parent's client coordinates, so the area, the centre and the
    // window's own rectangle are all brought into them. Other windows stay in screen coordinates
    // throughout.
    if (GetStyle() & WS_CHILD) {
        HWND hParent = ::GetParent(m_hWnd);
        ::GetClientRect(hParent, &rcArea);
        rcCenter = rcArea;
        if (hCenter) {
            ::GetClientRect(hCenter, &rcCenter);
            ::MapWindowPoints(hCenter, hParent, (LPPOINT)&rcCenter, 2);
        }
        ::MapWindowPoints(nullptr, hParent, (LPPOINT)&rcDlg, 2);
    } else if (hCenter) {
        ::GetWindowRect(hCenter, &rcCenter);
    }
    int w = rcDlg.right - rcDlg.left, h = rcDlg.bottom - rcDlg.top;
    int x = (rcCenter.left + rcCenter.right) / 2 - w / 2;
    int y = (rcCenter.top + rcCenter.bottom) / 2 - h / 2;
    // The right and bottom edges are corrected first, the left and top last, so the latter win
    // when the window does not fit. A window 1000 wide in an area of 800 first gets x = -200 and
    // then 0, which keeps its top left corner in sight.
    if (x + w > rcArea.right) x = rcArea.right - w;
    if (x < rcArea.left) x = rcArea.left;
    if (y + h > rcArea.bottom) y = rcArea.bottom - h;
    if (y < rcArea.top) y = rcArea.top;
    ::SetWindowPos(m_hWnd, nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* p) const { return ::GetWindowPlacement(m_hWnd, p); }
BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* p) { return ::SetWindowPlacement(m_hWnd, p); }
UINT CWnd::GetDpiForWindow() const { return ::GetDpiForWindow(m_hWnd); }
BOOL CWnd::BringWindowToTop() { return ::BringWindowToTop(m_hWnd); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
CWnd* CWnd::GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }

void CWnd::SetWindowText(LPCTSTR psz) { ::SetWindowText(m_hWnd, psz); }
int CWnd::GetWindowText(LPTSTR psz, int n) const { return ::GetWindowText(m_hWnd, psz, n); }
void CWnd::GetWindowText(CString& r) const
{
    int n = ::GetWindowTextLength(m_hWnd);
    // One byte more than the text for the terminating zero. The buffer starts zeroed, so an empty
    // string comes out when nothing is copied.
    std::vector<char> buf(size_t(n) + 1, 0);
    ::GetWindowText(m_hWnd, buf.data(), n + 1);
    r = buf.data();
}
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
int CWnd::SetDlgCtrlID(int nID) { return int(::SetWindowLongPtr(m_hWnd, GWLP_ID, nID)); }
DWORD CWnd::GetStyle() const { return DWORD(::GetWindowLong(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return DWORD(::GetWindowLong(m_hWnd, GWL_EXSTYLE)); }
// Bits are removed before others are added, so a bit named in both ends up set. FALSE means the
// style was already as asked, and nothing is touched.
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD s = GetStyle(), n = (s & ~dwRemove) | dwAdd;
    if (s == n)
        return FALSE;
    ::SetWindowLong(m_hWnd, GWL_STYLE, LONG(n));
    // The window caches its frame, so a change such as a new border shows after a SetWindowPos
    // with SWP_FRAMECHANGED in nFlags. The fixed flags keep size, place and order as they are.
    if (nFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD s = GetExStyle(), n = (s & ~dwRemove) | dwAdd;
    if (s == n)
        return FALSE;
    ::SetWindowLong(m_hWnd, GWL_EXSTYLE, LONG(n));
    if (nFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}
HICON CWnd::SetIcon(HICON h, BOOL bBig) { return (HICON)SendMessage(WM_SETICON, bBig, (LPARAM)h); }
HICON CWnd::GetIcon(BOOL bBig) const { return (HICON)SendMessage(WM_GETICON, bBig, 0); }

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::SetParent(CWnd* p) { return FromHandle(::SetParent(m_hWnd, p->GetSafeHwnd())); }
CWnd* CWnd::GetOwner() const { return FromHandle((GetStyle() & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER)); }
void CWnd::SetOwner(CWnd* p) { ::SetWindowLongPtr(m_hWnd, GWLP_HWNDPARENT, (LONG_PTR)p->GetSafeHwnd()); }
CWnd* CWnd::GetTopLevelParent() const { return FromHandle(::GetAncestor(m_hWnd, GA_ROOT)); }
CWnd* CWnd::GetWindow(UINT n) const { return FromHandle(::GetWindow(m_hWnd, n)); }
CWnd* CWnd::GetNextWindow(UINT n) const { return FromHandle(::GetWindow(m_hWnd, n)); }
// Looks through the direct children first and goes deeper afterwards, so a nearer window wins over
// one with the same id further down. bOnlyPerm limits what may be returned; the search still
// passes through windows that have no object.
CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const
{
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(h) == nID && (!bOnlyPerm || FromHandlePermanent(h)))
            return FromHandle(h);
    }
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        if (CWnd* p = FromHandle(h)->GetDescendantWindow(nID, bOnlyPerm))
            return p;
    return nullptr;
}
BOOL CWnd::IsChild(const CWnd* p) const { return ::IsChild(m_hWnd, p->GetSafeHwnd()); }
CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
void CWnd::GetDlgItem(int nID, HWND* ph) const { *ph = ::GetDlgItem(m_hWnd, nID); }
CWnd* CWnd::GetLastActivePopup() const { return FromHandle(::GetLastActivePopup(m_hWnd)); }
CWnd* CWnd::FindWindow(LPCTSTR c, LPCTSTR w) { return FromHandle(::FindWindow(c, w)); }

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    // The children are listed before any message goes out, because a handler may create, destroy
    // or reorder windows and so upset a walk from sibling to sibling.
    std::vector<HWND> kids;
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        kids.push_back(h);
    for (HWND h : kids) {
        if (!::IsWindow(h))
            continue;
        if (!bOnlyPerm || FromHandlePermanent(h))
            ::SendMessage(h, message, wParam, lParam);
        // Asked a second time: the child may have destroyed itself while it handled the message.
        if (bDeep && ::IsWindow(h))
            FromHandle(h)->SendMessageToDescendants(message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::InvalidateRect(LPCRECT r, BOOL bErase) { ::InvalidateRect(m_hWnd, r, bErase); }
void CWnd::ValidateRect(LPCRECT r) { ::ValidateRect(m_hWnd, r); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::RedrawWindow(LPCRECT r, HRGN rgn, UINT f) { return ::RedrawWindow(m_hWnd, r, rgn, f); }

LRESULT CWnd::SendMessage(UINT m, WPARAM w, LPARAM l) const { return ::SendMessage(m_hWnd, m, w, l); }
BOOL CWnd::PostMessage(UINT m, WPARAM w, LPARAM l) const { return ::PostMessage(m_hWnd, m, w, l); }
UINT_PTR CWnd::SetTimer(UINT_PTR n, UINT ms, TIMERPROC pfn) { return ::SetTimer(m_hWnd, n, ms, pfn); }
BOOL CWnd::KillTimer(UINT_PTR n) { return ::KillTimer(m_hWnd, n); }
int CWnd::MessageBox(LPCTSTR t, LPCTSTR c, UINT n)
{
    return ::MessageBox(m_hWnd, t, c ? c : AfxGetAppName(), n);
}

void CWnd::SetDlgItemText(int id, LPCTSTR s) { ::SetDlgItemText(m_hWnd, id, s); }
int CWnd::GetDlgItemText(int id, LPTSTR s, int n) const { return int(::GetDlgItemText(m_hWnd, id, s, n)); }
int CWnd::GetDlgItemText(int id, CString& r) const
{
    // Emptied first, so a missing control leaves an empty string and the length 0.
    r.Empty();
    HWND h = ::GetDlgItem(m_hWnd, id);
    if (!h)
        return 0;
    FromHandle(h)->GetWindowText(r);
    return r.GetLength();
}
void CWnd::SetDlgItemInt(int id, UINT v, BOOL bSigned) { ::SetDlgItemInt(m_hWnd, id, v, bSigned); }
UINT CWnd::GetDlgItemInt(int id, BOOL* p, BOOL bSigned) const { return ::GetDlgItemInt(m_hWnd, id, p, bSigned); }
void CWnd::CheckDlgButton(int id, UINT n) { ::CheckDlgButton(m_hWnd, id, n); }
UINT CWnd::IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
void CWnd::CheckRadioButton(int a, int b, int c) { ::CheckRadioButton(m_hWnd, a, b, c); }
// Both ids belong to the group. 0 means that no button of it is checked.
int CWnd::GetCheckedRadioButton(int a, int b)
{
    for (int id = a; id <= b; ++id)
        if (::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED)
            return id;
    return 0;
}
LRESULT CWnd::SendDlgItemMessage(int id, UINT m, WPARAM w, LPARAM l) const { return ::SendDlgItemMessage(m_hWnd, id, m, w, l); }

// Runs DoDataExchange in one direction: TRUE takes the controls' contents into the members, FALSE
// puts the members into the controls. An exchange that fails throws, which skips the ones after
// it; members read before the failure keep their new values.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (CUserException* e) {
        // The failing exchange has told the user and moved the focus.
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    // One object serves all the children. Window and id are set anew for each, and DoUpdate resets
    // the mark for a decided state.
    CCmdUI state;
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        state.m_pOther = FromHandle(h);
        state.m_nID = UINT(::GetDlgCtrlID(h));
        // Only buttons take their state from command handlers.
        if (!(::SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) || (::SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_STATIC))
            continue;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

// The message this window procedure call is about, or an empty one outside any message, so the
// result is not null. The pointer goes into a vector that a nested message may enlarge: copy what
// is needed before sending anything.
const MSG* CWnd::GetCurrentMessage()
{
    static MSG s_empty{};
    return g_msgStack.empty() ? &s_empty : &g_msgStack.back();
}

// Passes on the message as it arrived, not the values a handler was given. A handler that changes
// its cx and then calls the base OnSize still has the original size processed.
LRESULT CWnd::Default()
{
    const MSG* m = GetCurrentMessage();
    return DefWindowProc(m->message, m->wParam, m->lParam);
}

// A window created through the hook or subclassed has a saved procedure, and that one gets the
// message, so a control class keeps its own behaviour. Other windows get the system default.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper)
        return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// The point to override when a class must see its messages before the maps do. The default
// procedure runs when OnWndMsg finds nobody, and its result is returned.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

// Sorts WM_COMMAND into control notifications, which carry the control's window, and menu or
// accelerator commands, which do not. FALSE lets the default procedure have the message.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = (HWND)lParam;
    int nCode = HIWORD(wParam);
    if (hWndCtrl) {
        // The control's own object hears its notification first.
        if (CWnd* pChild = FromHandlePermanent(hWndCtrl); pChild && pChild != this)
            if (pChild->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr))
                return TRUE;
    } else {
        if (nID == 0)
            return FALSE;
        // A menu or accelerator command whose item became disabled is dropped.
        CTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, int(CN_UPDATE_COMMAND_UI), &state, nullptr);
        // TRUE although nothing ran: the command counts as dealt with and goes no further.
        if (!state.m_bEnabled)
            return TRUE;
        // The high word is 0 for a menu and 1 for an accelerator. Both become CN_COMMAND, so one
        // ON_COMMAND entry answers either.
        nCode = CN_COMMAND;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

// Offers a notification to the control's own object and then sends it along the command route
// under the control's id. The first that handles it ends the search.
BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    auto* pNMHDR = (NMHDR*)lParam;
    if (!pNMHDR)
        return FALSE;
    if (CWnd* pChild = FromHandlePermanent(pNMHDR->hwndFrom); pChild && pChild != this)
        if (pChild->OnChildNotify(WM_NOTIFY, 0, lParam, pResult))
            return TRUE;
    // Handlers get the result's address together with the header, so they can answer the control;
    // the caller starts that result at 0.
    AFX_NOTIFY notify{pResult, pNMHDR};
    UINT nId = UINT(pNMHDR->idFrom);
    // A tip over a child window names the window; handlers go by its id.
    if (pNMHDR->code == TTN_GETDISPINFO && (reinterpret_cast<NMTTDISPINFO*>(pNMHDR)->uFlags & TTF_IDISHWND))
        nId = UINT(::GetDlgCtrlID(HWND(pNMHDR->idFrom)));
    return OnCmdMsg(nId, CN_NOTIFY_CODE(pNMHDR->code), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Lets a control handle notifications about itself in its own message map. The first matching
// entry runs and ends the search, and the parent does not see the notification then.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    UINT nCode = 0;
    KvSig sig;
    if (message == WM_COMMAND) {
        nCode = HIWORD(wParam);
        sig = KvSig_Reflect;
    } else if (message == WM_NOTIFY) {
        nCode = ((NMHDR*)lParam)->code;
        sig = KvSig_NotifyReflect;
    } else {
        // Scroll, colour and owner-draw messages also come by through OnChildNotify but are not
        // reflected here. A control class that wants them overrides OnChildNotify; otherwise the
        // parent handles them.
        return FALSE;
    }
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->nSig != KvSig_End; ++e) {
            if (e->nSig != sig || e->nCode != nCode)
                continue;
            LRESULT lDummy = 0;
            // OnCommand passes no result pointer, since WM_COMMAND has no answer for the control.
            // The local value gives the handler something valid to write to.
            AFX_NOTIFY n{pResult ? pResult : &lDummy, (NMHDR*)lParam};
            KvMsgCall call{message, wParam, lParam, 0, int(nCode), &n, TRUE};
            e->pfn(this, call);
            return TRUE;
        }
    return FALSE;
}

// Decides who handles a message: the command route, then the control it concerns, then this
// window's own map. FALSE sends it on to DefWindowProc.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND) {
        if (OnCommand(wParam, lParam)) {
            *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    if (message == WM_NOTIFY) {
        LRESULT r = 0;
        if (OnNotify(wParam, lParam, &r)) {
            *pResult = r;
            return TRUE;
        }
        return FALSE;
    }
    // Owner-drawn items and scroll messages reach the control's object first.
    HWND hChild = nullptr;
    if (message == WM_DRAWITEM)
        hChild = ((LPDRAWITEMSTRUCT)lParam)->hwndItem;
    else if (message == WM_MEASUREITEM)
        hChild = ::GetDlgItem(m_hWnd, int(((LPMEASUREITEMSTRUCT)lParam)->CtlID));
    else if ((message == WM_HSCROLL || message == WM_VSCROLL) || (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC))
        hChild = (HWND)lParam;
    // The window's own scroll bars send a null handle, so their messages skip this step and go
    // straight to the map below.
    if (hChild && hChild != m_hWnd)
        if (CWnd* pChild = FromHandlePermanent(hChild))
            if (pChild->OnChildNotify(message, wParam, lParam, &lResult)) {
                *pResult = lResult;
                return TRUE;
            }
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(message);
    if (!e)
        return FALSE;
    KvMsgCall call{message, wParam, lParam, 0, 0, nullptr, TRUE};
    lResult = e->pfn(this, call);
    *pResult = lResult;
    // An entry in the map counts as handled whatever the handler did. A handler that also wants
    // the default behaviour has to call Default() or its base handler itself.
    return TRUE;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Offers a message to the objects from its window upwards before it is dispatched. Windows without
// a permanent object are passed over, and the first object that returns TRUE uses the message up.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND h = pMsg->hwnd; h; h = ::GetParent(h)) {
        if (CWnd* p = FromHandlePermanent(h)) {
            p->FilterToolTipMessage(pMsg);
            if (p->PreTranslateMessage(pMsg))
                return TRUE;
        }
        // Tested after the offer, so the stop window gets its own turn. A popup or top-level
        // window ends the walk too: its owner is not asked here.
        if (h == hWndStop || !(::GetWindowLong(h, GWL_STYLE) & WS_CHILD))
            break;
    }
    return FALSE;
}

BOOL CWnd::ContinueModal() { return !kvui::dialogEnded(m_hWnd); }

void CWnd::EndModalLoop(int nResult)
{
    // Kept in the object as well, because the window may be gone by the time the result is wanted.
    m_nModalResult = nResult;
    ::EndDialog(m_hWnd, nResult);
}

// This and the handlers below ignore their arguments and hand on the message in progress, so they
// belong inside a handler for that same message. Called from elsewhere they would pass on whatever
// message happens to be current.
int CWnd::OnCreate(LPCREATESTRUCT) { return int(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return BOOL(Default()); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return (HBRUSH)Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return BOOL(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return BOOL(Default()); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) { Default(); }
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) { Default(); }
BOOL CWnd::OnHelpInfo(HELPINFO*) { return BOOL(Default()); }
void CWnd::OnDropFiles(HDROP) { Default(); }
UINT CWnd::OnGetDlgCode() { return UINT(Default()); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnParentNotify(UINT, LPARAM) { Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMouseLeave() { Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return int(Default()); }
void CWnd::OnMoving(UINT, LPRECT) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
LRESULT CWnd::OnMenuChar(UINT, UINT, CMenu*) { return Default(); }
void CWnd::OnEnterMenuLoop(BOOL) { Default(); }
void CWnd::OnExitMenuLoop(BOOL) { Default(); }
void CWnd::OnMenuSelect(UINT, UINT, HMENU) { Default(); }
UINT CWnd::OnPowerBroadcast(UINT, LPARAM) { return UINT(Default()); }
BOOL CWnd::OnNcActivate(BOOL) { return BOOL(Default()); }
// Grows a client rectangle to the window rectangle that holds it, by the window's present styles
// and without a menu. Type 0 leaves out the sunken edge and the scroll bars; otherwise a vertical
// bar 17 pixels wide moves the right edge 17 pixels further.
void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    DWORD dwExStyle = GetExStyle();
    if (nAdjustType == 0)
        dwExStyle &= ~WS_EX_CLIENTEDGE;
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, dwExStyle);
    if (nAdjustType != 0) {
        if (GetStyle() & WS_VSCROLL)
            lpClientRect->right += ::GetSystemMetrics(SM_CXVSCROLL);
        if (GetStyle() & WS_HSCROLL)
            lpClientRect->bottom += ::GetSystemMetrics(SM_CYHSCROLL);
    }
}
void CWnd::DragAcceptFiles(BOOL bAccept) { ::DragAcceptFiles(m_hWnd, bAccept); }

// ---- scroll bars ---------------------------------------------------------------

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    // A window that keeps its bars as controls has them served instead. The control calls back
    // here with SB_CTL, gets no control of its own and so reaches the system call below; the other
    // scroll functions follow the same pattern.
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        return pBar->SetScrollInfo(lpScrollInfo, bRedraw);
    if (!m_hWnd || !lpScrollInfo)
        return FALSE;
    // Filled in here, so callers set just the mask and the values.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        return pBar->GetScrollInfo(lpScrollInfo, nMask);
    if (!lpScrollInfo)
        return FALSE;
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        return pBar->SetScrollPos(nPos, bRedraw);
    return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw);
}

int CWnd::GetScrollPos(int nBar) const
{
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        return pBar->GetScrollPos();
    return ::GetScrollPos(m_hWnd, nBar);
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        return pBar->SetScrollRange(nMinPos, nMaxPos, bRedraw);
    ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const
{
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        return pBar->GetScrollRange(lpMinPos, lpMaxPos);
    ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}

int CWnd::GetScrollLimit(int nBar)
{
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        return pBar->GetScrollLimit();
    SCROLLINFO si{};
    if (!GetScrollInfo(nBar, &si, SIF_RANGE | SIF_PAGE))
        return 0;
    // The highest position the thumb can reach, which is less than the maximum when a page size is
    // set. Range 0 to 99 with a page of 10 gives 99 - 9 = 90; with no page it is 99. A page larger
    // than the range gives the minimum, so nothing scrolls.
    return std::max(si.nMin, si.nMax - std::max(int(si.nPage) - 1, 0));
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) { ::ShowScrollBar(m_hWnd, int(nBar), bShow); }
BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags) { return ::EnableScrollBar(m_hWnd, UINT(nSBFlags), nArrowFlags); }
// The window's own bars serve unless a derived window keeps its bars as controls.
CScrollBar* CWnd::GetScrollBarCtrl(int) const { return nullptr; }

void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect)
{
    ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
}

int CWnd::ScrollWindowEx(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, HRGN hrgnUpdate,
                         LPRECT lpRectUpdate, UINT flags)
{
    return ::ScrollWindowEx(m_hWnd, dx, dy, lpRectScroll, lpRectClip, hrgnUpdate, lpRectUpdate, flags);
}

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::CreateEx(0, WC_SCROLLBAR, "", dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

int CScrollBar::GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
int CScrollBar::SetScrollPos(int nPos, BOOL bRedraw) { return ::SetScrollPos(m_hWnd, SB_CTL, nPos, bRedraw); }
void CScrollBar::GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const
{
    ::GetScrollRange(m_hWnd, SB_CTL, lpMinPos, lpMaxPos);
}
void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw)
{
    ::SetScrollRange(m_hWnd, SB_CTL, nMinPos, nMaxPos, bRedraw);
}

// The control is its own bar: the window's calls with SB_CTL serve it.
BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    return CWnd::SetScrollInfo(SB_CTL, lpScrollInfo, bRedraw);
}
BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    return CWnd::GetScrollInfo(SB_CTL, lpScrollInfo, nMask);
}
int CScrollBar::GetScrollLimit() { return CWnd::GetScrollLimit(SB_CTL); }
void CScrollBar::ShowScrollBar(BOOL bShow) { ::ShowScrollBar(m_hWnd, SB_CTL, bShow); }
BOOL CScrollBar::EnableScrollBar(UINT nArrowFlags) { return ::EnableScrollBar(m_hWnd, SB_CTL, nArrowFlags); }

// ---- end of scroll bars -----------------------------------------------------------

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd)
        return ::DefWindowProc(hWnd, nMsg, wParam, lParam);
    // Pushed before the handler runs, so Default() finds the message, and popped after the catch,
    // so an exception caught there leaves the stack balanced.
    g_msgStack.push_back({hWnd, nMsg, wParam, lParam, GetMessageTime(), {0, 0}});
    LRESULT r = 0;
    try {
        r = pWnd->WindowProc(nMsg, wParam, lParam);
    } catch (CException* e) {
        // A copy, because reporting the exception may open a message box whose messages push onto
        // the same vector and move its elements.
        MSG m = g_msgStack.back();
        if (CWinThread* t = AfxGetThread())
            t->ProcessWndProcException(e, &m);
        else
            e->Delete();
    }
    g_msgStack.pop_back();
    // Done after the stack is popped and as the last use of the object, since PostNcDestroy may
    // delete it. The test below skips an object that detached itself while handling the message.
    if (nMsg == WM_NCDESTROY) {
        // The window is gone: the object lets go of it and may delete itself.
        if (kvui::WindowRec* p = kvui::rec(hWnd))
            if (p->pFrameworkObject == pWnd) {
                p->pFrameworkObject = nullptr;
                // With bond and handle cleared first, a destructor run from PostNcDestroy does not
                // try to destroy the window again.
                pWnd->m_hWnd = nullptr;
                pWnd->PostNcDestroy();
            }
    }
    return r;
}

// Builds the class name from the parameters, so equal parameters share one class, registered on
// first use. Style 8 (CS_DBLCLKS) with no cursor, brush or icon gives "Afx:8:0:0:0".
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    installHooks();
    static std::vector<std::string> s_names;
    char name[128];
    snprintf(name, sizeof(name), "Afx:%x:%lx:%lx:%lx", nClassStyle, (unsigned long)(uintptr_t)hCursor,
             (unsigned long)(uintptr_t)hbrBackground, (unsigned long)(uintptr_t)hIcon);
    for (const auto& n : s_names)
        if (n == name)
            return n.c_str();
    WNDCLASS wc{};
    wc.style = nClassStyle;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = name;
    RegisterClass(&wc);
    s_names.emplace_back(name);
    return s_names.back().c_str();
}

// A class that already exists under this name counts as success and stays as it was; the new
// values are then not used.
BOOL AfxRegisterClass(WNDCLASS* p)
{
    installHooks();
    WNDCLASS existing;
    if (GetClassInfo(p->hInstance, p->lpszClassName, &existing))
        return TRUE;
    return RegisterClass(p) != 0;
}

// ---- the application ------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

CWinThread::CWinThread() = default;
BOOL CWinThread::InitInstance() { return FALSE; }
int CWinThread::ExitInstance() { return KvGetQuitCode(); }
CWnd* CWinThread::GetMainWnd() { return m_pMainWnd; }

int CWinThread::Run()
{
    kvui::runMainLoop();
    return ExitInstance();
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    // Command states are refreshed in the early passes alone; later passes, with counts above 0,
    // are left to the program's own work.
    if (lCount <= 0) {
        // The frames and their bars bring their commands' states up to date.
        if (m_pMainWnd && m_pMainWnd->m_hWnd && m_pMainWnd->IsWindowVisible()) {
            m_pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
            m_pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
        // Frames of their own beside the main window, as the framework's
        // frame list has them: their bars show their commands' states too.
        std::vector<HWND> aFrames;
        // The frames are collected first and updated afterwards, because an update handler may
        // open or close windows during the enumeration.
        EnumWindows(
            [](HWND h, LPARAM l) -> BOOL {
                if (dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(h)) != nullptr && IsWindowVisible(h))
                    reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&aFrames));
        for (HWND h : aFrames) {
            CWnd* pFrame = CWnd::FromHandlePermanent(h);
            // Looked up again by handle: a frame closed by an earlier handler gives null here. The
            // main window had its update above.
            if (pFrame == nullptr || pFrame == m_pMainWnd)
                continue;
            pFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
            pFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
    }
    return lCount < 0;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    return pMsg->message != WM_PAINT && pMsg->message != WM_TIMER;
}

// Handles messages posted to the thread rather than to a window, by fixed or registered number.
// The first matching entry ends the search.
BOOL CWinThread::DispatchThreadMessageEx(MSG* pMsg)
{
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->nSig != KvSig_End; ++e) {
            bool bMatch = (e->nSig == KvSig_ThreadMessage && e->nMessage == pMsg->message) ||
                          (e->nMessage == 0xC000 && e->nSig > KvSig_Registered && *(const UINT*)e->nSig == pMsg->message);
            if (!bMatch)
                continue;
            KvMsgCall call{pMsg->message, pMsg->wParam, pMsg->lParam, 0, 0, nullptr, TRUE};
            e->pfn(this, call);
            return TRUE;
        }
    return FALSE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    if (!pMsg->hwnd)
        return DispatchThreadMessageEx(pMsg);
    CWnd* pMain = AfxGetMainWnd();
    // The walk ends at the main window or at the first window that is not a child. A message for a
    // separate popup thus does not get to the main window this way, and is handed to it below.
    if (CWnd::WalkPreTranslateTree(pMain ? pMain->m_hWnd : nullptr, pMsg))
        return TRUE;
    // A modeless window's messages get the main window's accelerators too.
    if (pMain && pMain->m_hWnd && ::GetAncestor(pMsg->hwnd, GA_ROOT) != pMain->m_hWnd)
        return pMain->PreTranslateMessage(pMsg);
    return FALSE;
}

void CWinThread::ProcessWndProcException(CException* e, const MSG*)
{
    // User exceptions were reported already; anything else is shown.
    if (!e->IsKindOf(RUNTIME_CLASS(CUserException)))
        e->ReportError();
    // Framework exceptions are thrown as pointers and whoever catches one owns it. It is freed
    // here after any report, so the caller must not use it again.
    e->Delete();
}

// FALSE when the quit message was taken. A message that PreTranslateMessage uses up is neither
// translated nor dispatched.
BOOL CWinThread::PumpMessage()
{
    MSG msg;
    if (!::GetMessage(&msg, nullptr, 0, 0))
        return FALSE;
    m_msgCur = msg;
    if (!PreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    return TRUE;
}

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    // Registers the object as the application and as the thread that AfxGetThread returns. From
    // here on message handling and idle work go through its virtual functions.
    g_pApp = this;
    if (lpszAppName)
        m_pszAppName = strdup(lpszAppName);
}

CWinApp::~CWinApp()
{
    // The documents go first, while AfxGetApp still returns this object and its names and settings
    // are still there for them.
    KvDeleteDocuments();
    if (g_pApp == this)
        g_pApp = nullptr;
    // All of these are released with free, so whatever is stored in them must come from strdup or
    // malloc, or be null.
    free((void*)m_pszAppName);
    free((void*)m_pszExeName);
    free((void*)m_pszProfileName);
    free((void*)m_pszRegistryKey);
    free((void*)m_lpCmdLine);
}

BOOL CWinApp::InitApplication() { return TRUE; }

// Asks the main window to close instead of ending the loop, so the window can still refuse in its
// close handling.
void CWinApp::OnAppExit()
{
    if (m_pMainWnd && m_pMainWnd->m_hWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}
BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance()
{
    const int nQuit = CWinThread::ExitInstance();
    // An exit code set for the shell wins when it is not 0; otherwise the code of the quit message
    // counts.
    return KvGetShellExitCode() != 0 ? KvGetShellExitCode() : nQuit;
}
int CWinApp::Run()
{
    // Without a main window there is nothing to run for.
    if (!m_pMainWnd)
        return ExitInstance();
    kvui::runMainLoop();
    // A quit message ends the loop while the main window is still up. Its
    // documents and windows go now, as those of a closed main window do,
    // while everything they use is still there: left to the application
    // object's end after main, they would be torn down among tables that
    // are gone by then.
    if (m_pMainWnd && m_pMainWnd->m_hWnd) {
        CloseAllDocuments(FALSE);
        // Asked again, because closing the documents may already have closed the main window.
        if (m_pMainWnd && m_pMainWnd->m_hWnd)
            m_pMainWnd->DestroyWindow();
    }
    return ExitInstance();
}
// Count 0 returns TRUE and so brings a pass with count 1, which returns FALSE and ends the round.
// An override with its own work calls this first and returns TRUE while work is left.
BOOL CWinApp::OnIdle(LONG lCount)
{
    CWinThread::OnIdle(lCount);
    // After the first pass brought the commands' states up to date, one
    // more: the application's own idle work waits for a count above 0.
    return lCount < 1;
}
BOOL CWinApp::PreTranslateMessage(MSG* pMsg) { return CWinThread::PreTranslateMessage(pMsg); }
void CWinApp::ProcessWndProcException(CException* e, const MSG* pMsg) { CWinThread::ProcessWndProcException(e, pMsg); }

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT)
{
    CWnd* pMain = AfxGetMainWnd();
    HWND hOwner = pMain ? pMain->m_hWnd : nullptr;
    // The box belongs to the window the user works in: the active popup.
    if (hOwner)
        hOwner = ::GetLastActivePopup(hOwner);
    // An icon is added when the caller chose none: an exclamation mark for OK boxes, a question
    // mark for yes and no boxes. Other button sets, such as retry and cancel, stay without one.
    if ((nType & MB_ICONMASK) == 0) {
        switch (nType & MB_TYPEMASK) {
        case MB_OK: case MB_OKCANCEL: nType |= MB_ICONEXCLAMATION; break;
        case MB_YESNO: case MB_YESNOCANCEL: nType |= MB_ICONQUESTION; break;
        }
    }
    return ::MessageBox(hOwner, lpszPrompt, AfxGetAppName(), nType);
}

namespace {
// The settings file: the profile name if one is set and not empty, else the application name with
// ".ini", so an application named Demo uses Demo.ini.
CString profileFile(const CWinApp* pApp)
{
    if (pApp->m_pszProfileName && *pApp->m_pszProfileName)
        return pApp->m_pszProfileName;
    return CString(AfxGetAppName()) + ".ini";
}
} // namespace

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    std::vector<char> buf(4096, 0);
    for (;;) {
        DWORD n = GetPrivateProfileString(lpszSection, lpszEntry, lpszDefault ? lpszDefault : "", buf.data(),
                                          DWORD(buf.size()), profileFile(this));
        // A value that filled the buffer may be longer: read it again.
        if (n + 2 < buf.size() || buf.size() > (1u << 20))
            return CString(buf.data());
        // The size grows fourfold each time, from 4096 through 16384 up to 1048576 and at last
        // 4194304 bytes. At that last size the value is returned as read, so the loop ends for any
        // input.
        buf.assign(buf.size() * 4, 0);
    }
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    return GetPrivateProfileInt(lpszSection, lpszEntry, nDefault, profileFile(this));
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    return WritePrivateProfileString(lpszSection, lpszEntry, lpszValue, profileFile(this));
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    // The longest value, -2147483648, takes 11 characters and the terminating zero.
    char buf[16];
    snprintf(buf, sizeof(buf), "%d", nValue);
    return WriteProfileString(lpszSection, lpszEntry, buf);
}

// Keeps a copy of the name. Null removes it, and the profile calls then use the file named after
// the application.
void CWinApp::SetProfileName(LPCTSTR p)
{
    free((void*)m_pszProfileName);
    m_pszProfileName = p ? strdup(p) : nullptr;
}

// The key is stored and nothing more: the profile calls above use the settings file whether or not
// a key is set.
void CWinApp::SetRegistryKey(LPCTSTR p)
{
    free((void*)m_pszRegistryKey);
    m_pszRegistryKey = p ? strdup(p) : nullptr;
}

CWinApp* AfxGetApp() { return g_pApp; }
// The one application object also serves as the thread object, whichever thread asks. Null before
// it is constructed and after it is destroyed.
CWinThread* AfxGetThread() { return g_pApp; }
CWnd* AfxGetMainWnd() { return g_pApp ? g_pApp->GetMainWnd() : nullptr; }
HINSTANCE AfxGetInstanceHandle() { return ::GetModuleHandle(nullptr); }
HINSTANCE AfxGetResourceHandle() { return g_hResource ? g_hResource : AfxGetInstanceHandle(); }

void AfxSetResourceHandle(HINSTANCE h)
{
    kvInstallLoadStringHook();
    // The program's own module is stored as null, so the lookups do not search the same module
    // twice.
    g_hResource = h == AfxGetInstanceHandle() ? nullptr : h;
    kvui::setResourceChainHead(g_hResource);
}

// The resource module comes first and the program's own second. The second is not searched here,
// so the caller's own lookup can still come up empty.
HINSTANCE AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType)
{
    if (g_hResource && FindResource(g_hResource, lpszName, lpszType))
        return g_hResource;
    return AfxGetInstanceHandle();
}

LPCTSTR AfxGetAppName() { return g_pApp && g_pApp->m_pszAppName ? g_pApp->m_pszAppName : "KapViewer"; }

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    if (CWinApp* a = AfxGetApp())
        return a->DoMessageBox(lpszText, nType, nIDHelp);
    return ::MessageBox(nullptr, lpszText, AfxGetAppName(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString str;
    str.LoadString(nIDPrompt);
    (void)nIDHelp;
    if (CWinApp* a = AfxGetApp())
        return a->DoMessageBox(str, nType, nIDPrompt);
    return ::MessageBox(nullptr, str, AfxGetAppName(), nType);
}

// Replaces %1 to %9 by the given strings: "%1 of %2" with "3" and "7" gives "3 of 7". A number
// without a string is dropped, and any other percent sign is copied as it stands. Inserted text is
// not searched again, so a percent sign in a file name does no harm.
void AfxFormatStrings(CString& rString, LPCTSTR lpszFormat, LPCTSTR const* rglpsz, int nString)
{
    std::string out;
    for (const char* p = lpszFormat; p && *p; ++p) {
        if (*p == '%' && p[1] >= '1' && p[1] <= '9') {
            int i = p[1] - '1';
            if (i < nString && rglpsz[i])
                out += rglpsz[i];
            ++p;
            continue;
        }
        out.push_back(*p);
    }
    // Assigned at the end, so the format and the strings may point into rString itself.
    rString = out.c_str();
}

void AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1)
{
    CString f;
    f.LoadString(nIDS);
    AfxFormatStrings(rString, f, &lpsz1, 1);
}

void AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2)
{
    CString f;
    f.LoadString(nIDS);
    LPCTSTR a[2] = {lpsz1, lpsz2};
    AfxFormatStrings(rString, f, a, 2);
}

void AfxPumpPendingMessages() { kvui::processPendingMessages(); }

namespace {
// The command line after the program name, each argument quoted by the
// system's rules when it holds blanks, tabs or quotes.
std::string commandTail(int argc, char** argv)
{
    std::string s;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i > 1)
            s.push_back(' ');
        // An empty argument gets quotes as well; without them it would vanish from the line and
        // shift the ones after it.
        if (!a.empty() && a.find_first_of(" \t\"") == std::string::npos) {
            s += a;
            continue;
        }
        s.push_back('"');
        // Backslashes are held back until the next character shows what they mean: before a quote
        // they must be doubled, elsewhere they stand for themselves.
        size_t nSlashes = 0;
        for (char c : a) {
            if (c == '\\') {
                ++nSlashes;
                continue;
            }
            // Each backslash held back is doubled and one more escapes the quote, so one backslash
            // before a quote becomes three.
            if (c == '"')
                s.append(nSlashes * 2 + 1, '\\');
            else
                s.append(nSlashes, '\\');
            nSlashes = 0;
            s.push_back(c);
        }
        s.append(nSlashes * 2, '\\');
        s.push_back('"');
    }
    return s;
}

// Set on both returns of AfxWinMain, and read by the exit handler to tell a regular end from an
// exit in the middle of the run.
std::atomic<bool> g_bWinMainEnded {false};

// The toolkit ends the process with exit(1) when its display goes away in
// the middle of the run (the X server died, the session was cut off). The
// program's own end never ran then, and what the process tears down at exit
// would start with the application object, whose teardown writes the
// settings through singletons that exit has already destroyed: a crash
// after the fact, with settings half written. Such an end leaves at once,
// with the toolkit's code.
void vLeaveAtOnceUnlessEnded()
{
    if (g_bWinMainEnded.load())
        return;
    // _Exit does not write out buffered streams, so log lines still in memory would be lost
    // without this.
    std::fflush(nullptr);
    std::_Exit(1);
}
} // namespace

// Runs the program: toolkit, exit guard, hooks, the application object's fields, then
// InitApplication, InitInstance and Run. Returns the exit code, or -1 when no application object
// was constructed.
int AfxWinMain(int argc, char** argv)
{
    kvui::ensureToolkitWithArgs(argc, argv);
    // Exit handlers run in reverse order of registration. This one comes after the global
    // application object was constructed, so it runs before that object's destructor and can leave
    // ahead of it. The static makes sure it is registered once.
    static const bool s_bGuarded = std::atexit(&vLeaveAtOnceUnlessEnded) == 0;
    (void)s_bGuarded;
    installHooks();
    CWinApp* pApp = AfxGetApp();
    if (!pApp) {
        g_bWinMainEnded = true;
        return -1;
    }
    pApp->m_argc = argc;
    pApp->m_argv = argv;
    pApp->m_hInstance = AfxGetInstanceHandle();
    pApp->m_nThreadID = kvui::uiThreadId();
    free(pApp->m_lpCmdLine);
    pApp->m_lpCmdLine = strdup(commandTail(argc, argv).c_str());
    // A name the application chose earlier is kept. Otherwise it is the program path after the
    // last slash: /opt/demo/viewer gives viewer.
    if (!pApp->m_pszExeName) {
        std::string exe = argc > 0 ? argv[0] : "KapViewer";
        size_t slash = exe.rfind('/');
        if (slash != std::string::npos)
            exe = exe.substr(slash + 1);
        pApp->m_pszExeName = strdup(exe.c_str());
    }
    if (!pApp->m_pszAppName)
        pApp->m_pszAppName = strdup(pApp->m_pszExeName);
    int nReturn = -1;
    // When either step returns FALSE the message loop is skipped. A main window already made is
    // destroyed before ExitInstance, which runs on this path too.
    if (!pApp->InitApplication() || !pApp->InitInstance()) {
        if (pApp->m_pMainWnd && pApp->m_pMainWnd->m_hWnd)
            pApp->m_pMainWnd->DestroyWindow();
        nReturn = pApp->ExitInstance();
    } else {
        nReturn = pApp->Run();
    }
    // From here on the exit handler lets the normal teardown go ahead, including the application
    // object's destructor.
    g_bWinMainEnded = true;
    return nReturn;
}
