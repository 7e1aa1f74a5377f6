// CMenu over the Win32 menu data, the update of a popup's items through
// the command route before it opens, and the test answers for popups.
#include "platform/afx/ui/AfxMenu.h"

#include "platform/afx/ui/AfxTestDriver.h"

#include <deque>
#include <map>
#include <memory>

namespace {

// Both maps outlive static objects: a static CMenu may go at exit after them.
std::map<HMENU, CMenu*>& permanentMenus()
{
    static auto* p = new std::map<HMENU, CMenu*>;
    return *p;
}

std::map<HMENU, std::unique_ptr<CMenu>>& temporaryMenus()
{
    static auto* p = new std::map<HMENU, std::unique_ptr<CMenu>>;
    return *p;
}

// A temporary object never owns its menu.
void dropTemporary(std::map<HMENU, std::unique_ptr<CMenu>>::iterator it)
{
    // The CMenu destructor destroys the menu it still holds, so the handle is cleared first;
    // erasing the entry then deletes just the object.
    it->second->m_hMenu = nullptr;
    temporaryMenus().erase(it);
}

// A handle whose menu was destroyed may come back for a new menu.
void purgeDeadTemporaries()
{
    auto& temps = temporaryMenus();
    for (auto it = temps.begin(); it != temps.end();) {
        // The next position is taken before the erase, which invalidates it.
        auto next = std::next(it);
        if (!::IsMenu(it->first))
            dropTemporary(it);
        it = next;
    }
}

struct MenuAnswers
{
    // Answers are used in the order they were queued, one for each popup.
    std::deque<std::function<UINT(CMenu*)>> pending;
    std::vector<std::string> unexpected;
};

MenuAnswers& menuAnswers()
{
    static MenuAnswers s;
    return s;
}

// A null pnId only asks whether the popup is to be answered here: yes with an answer queued, and
// yes under the test driver even without one. Otherwise the chosen id is written, 0 when nothing
// answers.
bool answerPopup(HMENU hMenu, HWND, UINT* pnId)
{
    MenuAnswers& a = menuAnswers();
    if (!pnId)
        return !a.pending.empty() || CKvTestDriver::IsInstalled();
    *pnId = 0;
    if (!a.pending.empty()) {
        // The function leaves the queue before it runs, so it may queue further answers or call
        // Reset without destroying itself.
        auto fn = std::move(a.pending.front());
        a.pending.pop_front();
        *pnId = fn(CMenu::FromHandle(hMenu));
    } else {
        char szFirst[256] = {};
        ::GetMenuString(hMenu, 0, szFirst, int(sizeof szFirst), MF_BYPOSITION);
        a.unexpected.push_back(std::string("popup menu nobody answered (first item \"") + szFirst + "\")");
    }
    return true;
}

// Only framework windows have update handlers; the route from the owner
// reaches its document, frame and application as a command would.
void initPopup(HWND hOwner, HMENU hPopup, UINT)
{
    if (CWnd* pOwner = CWnd::FromHandlePermanent(hOwner))
        KvUpdateMenuItems(CMenu::FromHandle(hPopup), pOwner, TRUE);
}

void installMenuHooks()
{
    KvSetInitPopupMenuHook(initPopup);
    KvSetPopupMenuAnswerHook(answerPopup);
}

// The constant exists for its side effect: the comma expression installs the hooks while this
// unit's statics are initialised. AnswerPopupMenu installs them again, so a test that queues an
// answer earlier than that is served too.
const bool g_bMenuHooksInstalled = (installMenuHooks(), true);

} // namespace

void KvUpdateMenuItems(CMenu* pPopup, CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    if (!pPopup || !pTarget || !pPopup->m_hMenu)
        return;
    // One state serves the whole popup and its m_nIndex is the loop counter, so a handler that
    // changes m_nIndex moves the walk.
    CCmdUI state;
    state.m_pMenu = pPopup;
    state.m_hMenu = pPopup->m_hMenu;
    state.m_nIndexMax = pPopup->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = pPopup->GetMenuItemID(int(state.m_nIndex));
        // Separators have no command, and a submenu's items are brought up
        // to date when it opens.
        if (state.m_nID == 0 || state.m_nID == UINT(-1))
            continue;
        state.m_pSubMenu = nullptr;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
        // A handler may have added or removed items.
        state.m_nIndexMax = pPopup->GetMenuItemCount();
    }
}

// ---- CMenu ----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CMenu, CObject)

CMenu::CMenu() { (void)g_bMenuHooksInstalled; }

CMenu::~CMenu() { DestroyMenu(); }

// A null handle is refused, which is how a failed create or load turns into FALSE. An object that
// already holds a menu is refused too. If two objects attach the same handle, lookups find the
// later one.
BOOL CMenu::Attach(HMENU hMenu)
{
    if (!hMenu || m_hMenu)
        return FALSE;
    m_hMenu = hMenu;
    permanentMenus()[hMenu] = this;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU h = m_hMenu;
    if (h) {
        auto it = permanentMenus().find(h);
        // The entry may belong to another object attached to the same handle later; that one must
        // stay findable.
        if (it != permanentMenus().end() && it->second == this)
            permanentMenus().erase(it);
    }
    m_hMenu = nullptr;
    return h;
}

CMenu* CMenu::FromHandlePermanent(HMENU hMenu)
{
    auto it = permanentMenus().find(hMenu);
    return it == permanentMenus().end() ? nullptr : it->second;
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    if (!hMenu)
        return nullptr;
    // The attached object wins, even if a temporary one was made for the handle before it was
    // attached.
    if (CMenu* p = FromHandlePermanent(hMenu))
        return p;
    // This sweep can delete temporaries returned by earlier calls once their menus are destroyed,
    // so such pointers should not be kept.
    purgeDeadTemporaries();
    auto& temps = temporaryMenus();
    auto it = temps.find(hMenu);
    if (it != temps.end())
        return it->second.get();
    auto p = std::make_unique<CMenu>();
    // The handle is set directly and not through Attach, which would enter the temporary as a
    // permanent object.
    p->m_hMenu = hMenu;
    return (temps[hMenu] = std::move(p)).get();
}

// Pointers to temporaries that FromHandle or GetSubMenu returned are dangling after this; the
// menus themselves live on.
void CMenu::DeleteTempMap()
{
    auto& temps = temporaryMenus();
    while (!temps.empty())
        dropTemporary(temps.begin());
}

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    HMENU h = ::LoadMenu(AfxGetResourceHandle(), lpszResourceName);
    // Menus the resource library lacks may be the program's own.
    if (!h && AfxGetResourceHandle() != AfxGetInstanceHandle())
        h = ::LoadMenu(AfxGetInstanceHandle(), lpszResourceName);
    return Attach(h);
}

BOOL CMenu::LoadMenu(UINT nIDResource) { return LoadMenu(MAKEINTRESOURCE(nIDResource)); }

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    // Detach runs first, so the map entry and m_hMenu are gone before the handle dies. Windows
    // destroys the submenus along with the menu.
    return ::DestroyMenu(Detach());
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::InsertMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::ModifyMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

// RemoveMenu leaves the submenu of a removed item alive for reuse, while DeleteMenu destroys it.
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }
UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) { return UINT(::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck)); }

BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
{
    return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) { return UINT(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable)); }
UINT CMenu::GetMenuItemCount() const { return UINT(::GetMenuItemCount(m_hMenu)); }
UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }

int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const
{
    return ::GetMenuString(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // The first call, without a buffer, gives the length and the second copies the text. "Open"
    // gives 4, so the buffer takes 5 with the terminator; an item without text gives 0 and leaves
    // rString empty.
    int n = ::GetMenuString(m_hMenu, nIDItem, nullptr, 0, nFlags);
    n = ::GetMenuString(m_hMenu, nIDItem, rString.GetBuffer(n + 1), n + 1, nFlags);
    rString.ReleaseBuffer(n);
    return n;
}

// Null when the item has no submenu. The result may be a temporary object, with the short life
// that FromHandle gives it.
CMenu* CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    if (!pWnd)
        pWnd = AfxGetMainWnd();
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->m_hWnd : nullptr, lpRect);
}

// ---- CKvMenuDriver -------------------------------------------------------------------

void CKvMenuDriver::AnswerPopupMenu(UINT nId)
{
    // A fixed id goes into the same queue as a function, so both kinds are used in the order of
    // the calls.
    AnswerPopupMenu([nId](CMenu*) { return nId; });
}

void CKvMenuDriver::AnswerPopupMenu(std::function<UINT(CMenu*)> fnAnswer)
{
    installMenuHooks();
    menuAnswers().pending.push_back(std::move(fnAnswer));
}

std::vector<std::string> CKvMenuDriver::Unexpected()
{
    // Works on a copy, so the lines for unused answers are not stored and a second call reports
    // the same list. Nothing is cleared until Reset.
    std::vector<std::string> v = menuAnswers().unexpected;
    for (size_t i = 0; i < menuAnswers().pending.size(); ++i)
        v.push_back("popup menu answer left unused");
    return v;
}

void CKvMenuDriver::Reset()
{
    // The hooks stay installed; only the queued answers and the recorded complaints go.
    menuAnswers().pending.clear();
    menuAnswers().unexpected.clear();
}
