// Menus as data (items, states, submenus) loaded from the resource library,
// and accelerator tables with their translation of key messages.
#include "platform/win32/ui/WinResource.h"

#include "platform/win32/WinError.h"
#include "platform/win32/ui/WinResource_p.h"
#include "platform/win32/ui/WinUser.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace kvui {

namespace {

// Keeps menus and accelerator tables as heap records whose addresses serve as the HMENU and HACCEL
// handles. Two sets list the live records, and a handle is looked up there before it is
// dereferenced. Menus are built item by item through the API functions or as a whole tree from a
// module's parsed script; most item functions then go through locate, which turns a position or
// command id into an owning menu and an index. A menu owns the submenus its items point to, so
// destroying it destroys them too. Accelerator tables are flat copies that TranslateAccelerator
// compares with key messages, sending WM_COMMAND on a match.
struct MenuRec;

// One entry of a menu. An entry with a submenu carries UINT(-1) as its id when built from flags or
// from the script, so popups are told apart by pSub and not by nId.
struct MenuItemRec
{
    std::string strText;
    UINT nId = 0;
    UINT nType = 0;  // MF_SEPARATOR, MF_OWNERDRAW, MF_BITMAP, MFT_RADIOCHECK, breaks, MF_HELP
    UINT nState = 0; // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_DEFAULT
    MenuRec* pSub = nullptr;
    ULONG_PTR dwData = 0;
    // The image shown beside the text; the menu does not own it.
    HBITMAP hbmpItem = nullptr;
};

struct MenuRec
{
    uint32_t nMagic = 0x4B564D4E;
    bool bPopup = false;
    std::vector<MenuItemRec> items;
};

// Never destroyed: the application object's document templates destroy
// their menus from its destructor, after the function statics made later
// than the application object are gone.
std::set<MenuRec*>& liveMenus()
{
    static auto* s = new std::set<MenuRec*>;
    return *s;
}

// Compares only the address with the live set, so a null or already destroyed handle gives null
// without its memory being read.
MenuRec* menu(HMENU h)
{
    auto* p = reinterpret_cast<MenuRec*>(h);
    return (h && liveMenus().count(p)) ? p : nullptr;
}

HMENU handle(MenuRec* p) { return reinterpret_cast<HMENU>(p); }

// The record must enter the live set here, as menu() and destroyMenu() ignore pointers that are
// not listed.
MenuRec* newMenu(bool bPopup)
{
    auto* p = new MenuRec;
    p->bPopup = bPopup;
    liveMenus().insert(p);
    return p;
}

// Frees a menu with its whole tree of submenus. Null and unlisted pointers are ignored, so callers
// may pass an item's pSub unchecked, and a submenu that was destroyed earlier on its own is not
// freed twice.
void destroyMenu(MenuRec* p)
{
    if (!p || !liveMenus().count(p))
        return;
    for (auto& it : p->items)
        destroyMenu(it.pSub);
    liveMenus().erase(p);
    delete p;
}

// Finds an item by position or by command id (searching submenus too).
bool locate(MenuRec* m, UINT uItem, UINT uFlags, MenuRec*& owner, size_t& index)
{
    // Accepting null lets callers pass the result of menu(hMenu) directly; a bad handle then
    // simply counts as not found.
    if (!m)
        return false;
    // A position counts only within this menu; submenus are never entered.
    if (uFlags & MF_BYPOSITION) {
        if (uItem >= m->items.size())
            return false;
        owner = m;
        index = uItem;
        return true;
    }
    // Command ids are tried on this level first, then depth first in the submenus. Separators are
    // skipped, so looking for id 0 does not hit one. The outputs are written only on success.
    for (size_t i = 0; i < m->items.size(); ++i) {
        auto& it = m->items[i];
        if (!it.pSub && !(it.nType & MF_SEPARATOR) && it.nId == uItem) {
            owner = m;
            index = i;
            return true;
        }
    }
    for (auto& it : m->items)
        if (it.pSub && locate(it.pSub, uItem, uFlags, owner, index))
            return true;
    // A popup is also found by the handle it has as its id.
    for (size_t i = 0; i < m->items.size(); ++i)
        if (m->items[i].pSub && (UINT)(UINT_PTR)handle(m->items[i].pSub) == uItem) {
            owner = m;
            index = i;
            return true;
        }
    return false;
}

// Splits the combined MF_ flags into type and state: MF_POPUP | MF_GRAYED gives type 0 and state
// MF_GRAYED, the popup itself being recorded by pSub. With MF_POPUP the id argument is really a
// submenu handle. Fields not assigned here keep their value, so an existing item passed by
// ModifyMenu keeps its hbmpItem.
void fillItem(MenuItemRec& it, UINT uFlags, UINT_PTR uId, LPCSTR psz)
{
    it.nType = uFlags & (MF_SEPARATOR | MF_OWNERDRAW | MF_BITMAP | MF_MENUBARBREAK | MF_MENUBREAK | MF_HELP);
    it.nState = uFlags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT);
    if (uFlags & MF_POPUP) {
        it.pSub = menu((HMENU)uId);
        it.nId = UINT(-1);
    } else {
        it.pSub = nullptr;
        it.nId = UINT(uId);
    }
    // The last argument changes meaning with the type: an opaque value for owner-drawn items,
    // ignored for separators and bitmaps, otherwise text that is copied, with null read as empty.
    if (uFlags & MF_OWNERDRAW)
        it.dwData = (ULONG_PTR)psz;
    else if (!(uFlags & (MF_SEPARATOR | MF_BITMAP)))
        it.strText = psz ? psz : "";
}

// Turns the parsed items into live records, recursing for each popup. Each call makes a new tree,
// so menus loaded from the same resource can be changed independently.
MenuRec* build(const std::vector<kvres::MenuItem>& items, bool bPopup)
{
    MenuRec* m = newMenu(bPopup);
    for (const auto& src : items) {
        MenuItemRec it;
        it.strText = src.strText;
        it.nState = src.nFlags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
        it.nType = src.nFlags & (MF_SEPARATOR | MF_MENUBARBREAK | MF_MENUBREAK | MF_HELP);
        if (src.nFlags & MF_POPUP) {
            it.pSub = build(src.items, true);
            it.nId = UINT(-1);
        } else {
            it.nId = src.nId;
        }
        m->items.push_back(it);
    }
    return m;
}

// The fields of a MENUITEMINFO that its mask names.
void applyItemInfo(MenuItemRec& it, const MENUITEMINFO* p)
{
    // The type has to be stored before the text is handled, because the test at the end reads
    // it.nType. MIIM_TYPE covers both type and text, while MIIM_FTYPE and MIIM_STRING name them
    // separately.
    if (p->fMask & (MIIM_TYPE | MIIM_FTYPE))
        it.nType = p->fType;
    if (p->fMask & MIIM_STATE)
        it.nState = p->fState;
    if (p->fMask & MIIM_ID)
        it.nId = p->wID;
    if (p->fMask & MIIM_SUBMENU)
        it.pSub = menu(p->hSubMenu);
    if (p->fMask & MIIM_DATA)
        it.dwData = p->dwItemData;
    if (p->fMask & MIIM_BITMAP)
        it.hbmpItem = p->hbmpItem;
    // For separators and owner-drawn items dwTypeData is not taken as a string, so it must not be
    // read as one.
    if ((p->fMask & (MIIM_STRING | MIIM_TYPE)) && p->dwTypeData && !(it.nType & (MF_SEPARATOR | MF_OWNERDRAW)))
        it.strText = p->dwTypeData;
}

// MAKEINTRESOURCE(n) or "#n".
UINT resourceId(LPCSTR psz)
{
    // This test must come first: a value made by MAKEINTRESOURCE is a small number, not an address
    // to read. "#129" gives 129, and a name without '#' gives 0.
    if (IS_INTRESOURCE(psz))
        return UINT((ULONG_PTR)psz);
    return psz[0] == '#' ? UINT(atoi(psz + 1)) : 0;
}

// Entry order matters, as TranslateAccelerator stops at the first match.
struct AccelRec
{
    uint32_t nMagic = 0x4B564143;
    std::vector<ACCEL> entries;
};

// Never destroyed, for the reason the menus' set is not: frames free their
// accelerator tables from the application object's destructor.
std::set<AccelRec*>& liveAccels()
{
    static auto* s = new std::set<AccelRec*>;
    return *s;
}

} // namespace

} // namespace kvui

using namespace kvui;

HMENU CreateMenu() { return handle(newMenu(false)); }
HMENU CreatePopupMenu() { return handle(newMenu(true)); }

BOOL DestroyMenu(HMENU hMenu)
{
    MenuRec* m = menu(hMenu);
    if (!m) {
        SetLastError(1401); // ERROR_INVALID_MENU_HANDLE
        return FALSE;
    }
    destroyMenu(m);
    return TRUE;
}

BOOL IsMenu(HMENU hMenu) { return menu(hMenu) != nullptr; }

// An appended popup belongs to hMenu from then on and is destroyed with it.
BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uId, LPCSTR psz)
{
    MenuRec* m = menu(hMenu);
    if (!m)
        return FALSE;
    MenuItemRec it;
    fillItem(it, uFlags, uId, psz);
    m->items.push_back(it);
    return TRUE;
}

BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uId, LPCSTR psz)
{
    MenuRec* m = menu(hMenu);
    if (!m)
        return FALSE;
    MenuItemRec it;
    fillItem(it, uFlags & ~MF_BYPOSITION, uId, psz);
    MenuRec* owner = m;
    size_t index = m->items.size();
    if (uFlags & MF_BYPOSITION) {
        // Positions past the end are clamped, so UINT(-1) appends.
        index = std::min<size_t>(uPosition, m->items.size());
    } else if (!locate(m, uPosition, MF_BYCOMMAND, owner, index)) {
        // An unknown command id is no error: the item goes to the end of hMenu itself.
        owner = m;
        index = m->items.size();
    }
    // By command the new item goes in front of the one found, which may lie in a submenu; hence
    // owner and not m.
    owner->items.insert(owner->items.begin() + long(index), it);
    return TRUE;
}

BOOL ModifyMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uId, LPCSTR psz)
{
    MenuRec* owner = nullptr;
    size_t index = 0;
    if (!locate(menu(hMenu), uPosition, uFlags & MF_BYPOSITION, owner, index))
        return FALSE;
    MenuItemRec& it = owner->items[index];
    MenuRec* pOldSub = it.pSub;
    fillItem(it, uFlags & ~MF_BYPOSITION, uId, psz);
    // fillItem has overwritten pSub by now, so the old submenu was saved first. Passing the same
    // submenu handle again, for instance to change only the text, must not destroy it.
    if (pOldSub && pOldSub != it.pSub)
        destroyMenu(pOldSub);
    return TRUE;
}

// Only detaches the item. A submenu stays alive and is then the caller's to destroy, unlike with
// DeleteMenu.
BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags)
{
    MenuRec* owner = nullptr;
    size_t index = 0;
    if (!locate(menu(hMenu), uPosition, uFlags, owner, index))
        return FALSE;
    owner->items.erase(owner->items.begin() + long(index));
    return TRUE;
}

BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags)
{
    MenuRec* owner = nullptr;
    size_t index = 0;
    if (!locate(menu(hMenu), uPosition, uFlags, owner, index))
        return FALSE;
    // Read before the erase, which removes the item holding the pointer.
    MenuRec* pSub = owner->items[index].pSub;
    owner->items.erase(owner->items.begin() + long(index));
    destroyMenu(pSub);
    return TRUE;
}

int GetMenuItemCount(HMENU hMenu)
{
    MenuRec* m = menu(hMenu);
    return m ? int(m->items.size()) : -1;
}

// Popups and bad positions both give UINT(-1), and separators give 0 whatever id they store.
UINT GetMenuItemID(HMENU hMenu, int nPos)
{
    MenuRec* m = menu(hMenu);
    if (!m || nPos < 0 || size_t(nPos) >= m->items.size())
        return UINT(-1);
    const auto& it = m->items[size_t(nPos)];
    if (it.pSub)
        return UINT(-1);
    if (it.nType & MF_SEPARATOR)
        return 0;
    return it.nId;
}

HMENU GetSubMenu(HMENU hMenu, int nPos)
{
    MenuRec* m = menu(hMenu);
    if (!m || nPos < 0 || size_t(nPos) >= m->items.size())
        return nullptr;
    return handle(m->items[size_t(nPos)].pSub);
}

int GetMenuString(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags)
{
    MenuRec* owner = nullptr;
    size_t index = 0;
    if (!locate(menu(hMenu), uIDItem, flags, owner, index)) {
        if (lpString && cchMax > 0)
            lpString[0] = 0;
        return 0;
    }
    const std::string& s = owner->items[index].strText;
    // Without a buffer the full length is returned, so a caller can size one. With a buffer,
    // "Open" and cchMax 3 store "Op" plus the terminator and return 2.
    if (!lpString || cchMax <= 0)
        return int(s.size());
    int n = std::min<int>(int(s.size()), cchMax - 1);
    memcpy(lpString, s.data(), size_t(n));
    lpString[n] = 0;
    return n;
}

// A missing item returns all bits set, so callers must compare with UINT(-1) before testing single
// flags.
UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags)
{
    MenuRec* owner = nullptr;
    size_t index = 0;
    if (!locate(menu(hMenu), uId, uFlags, owner, index))
        return UINT(-1);
    const auto& it = owner->items[index];
    UINT s = it.nState | it.nType;
    // For a popup the item count is added from bit 8 upwards: three items contribute 0x300.
    if (it.pSub)
        s |= MF_POPUP | (UINT(it.pSub->items.size()) << 8);
    return s;
}

BOOL EnableMenuItem(HMENU hMenu, UINT uId, UINT uEnable)
{
    MenuRec* owner = nullptr;
    size_t index = 0;
    // uEnable carries both the lookup mode and the new state, so only its position bit goes to
    // locate. The -1 sets a missing item apart from 0, which means it was enabled before.
    if (!locate(menu(hMenu), uId, uEnable & MF_BYPOSITION, owner, index))
        return -1;
    auto& it = owner->items[index];
    UINT old = it.nState & (MF_GRAYED | MF_DISABLED);
    // Both bits are cleared first, as MF_ENABLED is 0 and could not clear them by itself.
    it.nState = (it.nState & ~(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
    return BOOL(old);
}

DWORD CheckMenuItem(HMENU hMenu, UINT uId, UINT uCheck)
{
    MenuRec* owner = nullptr;
    size_t index = 0;
    if (!locate(menu(hMenu), uId, uCheck & MF_BYPOSITION, owner, index))
        return DWORD(-1);
    auto& it = owner->items[index];
    DWORD old = it.nState & MF_CHECKED;
    it.nState = (it.nState & ~MF_CHECKED) | (uCheck & MF_CHECKED);
    return old;
}

// Walks the range from first to last inclusive, skipping ids that are not found. With 100 to 103
// and check 102, item 102 gets the check and the radio mark, while the others lose only their
// check. The result tells whether the item to check was found.
BOOL CheckMenuRadioItem(HMENU hMenu, UINT first, UINT last, UINT check, UINT flags)
{
    MenuRec* m = menu(hMenu);
    if (!m)
        return FALSE;
    bool bFound = false;
    for (UINT id = first; id <= last; ++id) {
        MenuRec* owner = nullptr;
        size_t index = 0;
        if (!locate(m, id, flags, owner, index))
            continue;
        auto& it = owner->items[index];
        if (id == check) {
            it.nState |= MF_CHECKED;
            it.nType |= MFT_RADIOCHECK;
            bFound = true;
        } else {
            it.nState &= ~MF_CHECKED;
        }
    }
    return bFound;
}

BOOL GetMenuItemInfo(HMENU hMenu, UINT item, BOOL fByPosition, LPMENUITEMINFO p)
{
    MenuRec* owner = nullptr;
    size_t index = 0;
    if (!p || !locate(menu(hMenu), item, fByPosition ? MF_BYPOSITION : 0, owner, index))
        return FALSE;
    const auto& it = owner->items[index];
    if (p->fMask & (MIIM_TYPE | MIIM_FTYPE))
        p->fType = it.nType;
    if (p->fMask & MIIM_STATE)
        p->fState = it.nState;
    if (p->fMask & MIIM_ID)
        p->wID = it.nId;
    if (p->fMask & MIIM_SUBMENU)
        p->hSubMenu = handle(it.pSub);
    if (p->fMask & MIIM_DATA)
        p->dwItemData = it.dwData;
    if (p->fMask & MIIM_BITMAP)
        p->hbmpItem = it.hbmpItem;
    if (p->fMask & (MIIM_STRING | MIIM_TYPE)) {
        // The cch > 0 test also keeps the unsigned cch - 1 from wrapping round.
        if (p->dwTypeData && p->cch > 0) {
            size_t n = std::min<size_t>(it.strText.size(), p->cch - 1);
            memcpy(p->dwTypeData, it.strText.data(), n);
            p->dwTypeData[n] = 0;
        }
        // On return cch is the full text length, even if less was copied. A caller can pass a null
        // dwTypeData first and then allocate cch + 1.
        p->cch = UINT(it.strText.size());
    }
    return TRUE;
}

BOOL SetMenuItemInfo(HMENU hMenu, UINT item, BOOL fByPosition, const MENUITEMINFO* p)
{
    MenuRec* owner = nullptr;
    size_t index = 0;
    if (!p || !locate(menu(hMenu), item, fByPosition ? MF_BYPOSITION : 0, owner, index))
        return FALSE;
    applyItemInfo(owner->items[index], p);
    return TRUE;
}

// Starts from an empty item, so fields the mask leaves out get their defaults, whereas
// SetMenuItemInfo leaves them as they were.
BOOL InsertMenuItem(HMENU hMenu, UINT item, BOOL fByPosition, const MENUITEMINFO* p)
{
    MenuRec* m = menu(hMenu);
    if (!m || !p)
        return FALSE;
    MenuItemRec it;
    applyItemInfo(it, p);
    MenuRec* owner = m;
    size_t index = m->items.size();
    if (fByPosition)
        index = std::min<size_t>(item, m->items.size());
    else if (!locate(m, item, 0, owner, index))
        owner = m, index = m->items.size();
    owner->items.insert(owner->items.begin() + long(index), it);
    return TRUE;
}

// Looks at this level only and returns the first default item, by position or by id.
UINT GetMenuDefaultItem(HMENU hMenu, UINT fByPos, UINT)
{
    MenuRec* m = menu(hMenu);
    if (!m)
        return UINT(-1);
    for (size_t i = 0; i < m->items.size(); ++i)
        if (m->items[i].nState & MF_DEFAULT)
            return fByPos ? UINT(i) : m->items[i].nId;
    return UINT(-1);
}

BOOL SetMenuDefaultItem(HMENU hMenu, UINT uItem, UINT fByPos)
{
    MenuRec* m = menu(hMenu);
    if (!m)
        return FALSE;
    bool bFound = false;
    for (size_t i = 0; i < m->items.size(); ++i) {
        // Every item on the level is visited, so setting a new default also clears the old one.
        bool b = fByPos ? i == uItem : m->items[i].nId == uItem;
        if (b)
            m->items[i].nState |= MF_DEFAULT, bFound = true;
        else
            m->items[i].nState &= ~MF_DEFAULT;
    }
    // By position, UINT(-1) matches no item: the default is cleared and the call still succeeds.
    return bFound || uItem == UINT(-1);
}

// The caller receives a new tree at each call and has to destroy it.
HMENU LoadMenu(HINSTANCE hInstance, LPCSTR lpMenuName)
{
    Module* mod = moduleOf(hInstance);
    if (!mod) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    UINT id = resourceId(lpMenuName);
    auto it = mod->script.menus.find(id);
    if (it == mod->script.menus.end()) {
        SetLastError(1814);
        return nullptr;
    }
    return handle(build(it->second.items, false));
}

HMENU GetMenu(HWND hWnd)
{
    WindowRec* p = rec(hWnd);
    // Win32 uses the menu argument of a child window as its control id, so a child reports no
    // menu.
    return p && !(p->dwStyle & WS_CHILD) ? p->hMenu : nullptr;
}

BOOL SetMenu(HWND hWnd, HMENU hMenu)
{
    WindowRec* p = rec(hWnd);
    if (!p || (p->dwStyle & WS_CHILD))
        return FALSE;
    // The previous menu is not destroyed; it remains the caller's concern.
    p->hMenu = hMenu;
    return TRUE;
}

// Draws nothing; the result only says whether the window exists.
BOOL DrawMenuBar(HWND hWnd) { return rec(hWnd) != nullptr; }

HACCEL CreateAcceleratorTable(LPACCEL paccel, int cAccel)
{
    if (!paccel || cAccel <= 0)
        return nullptr;
    auto* a = new AccelRec;
    // The entries are copied, so the caller's array may go away after the call.
    a->entries.assign(paccel, paccel + cAccel);
    liveAccels().insert(a);
    return reinterpret_cast<HACCEL>(a);
}

BOOL DestroyAcceleratorTable(HACCEL hAccel)
{
    auto* a = reinterpret_cast<AccelRec*>(hAccel);
    if (!hAccel || !liveAccels().count(a))
        return FALSE;
    liveAccels().erase(a);
    delete a;
    return TRUE;
}

int CopyAcceleratorTable(HACCEL hAccel, LPACCEL pDst, int n)
{
    auto* a = reinterpret_cast<AccelRec*>(hAccel);
    if (!hAccel || !liveAccels().count(a))
        return 0;
    // A null destination asks for the count, so that the caller can allocate before the second
    // call.
    if (!pDst)
        return int(a->entries.size());
    int c = std::min<int>(n, int(a->entries.size()));
    std::copy(a->entries.begin(), a->entries.begin() + c, pDst);
    return c;
}

HACCEL LoadAccelerators(HINSTANCE hInstance, LPCSTR lpTableName)
{
    Module* mod = moduleOf(hInstance);
    if (!mod)
        return nullptr;
    UINT id = resourceId(lpTableName);
    auto it = mod->script.accelerators.find(id);
    if (it == mod->script.accelerators.end())
        return nullptr;
    std::vector<ACCEL> v;
    for (const auto& e : it->second.entries)
        v.push_back({e.fVirt, e.key, e.cmd});
    // A table without entries ends as null here, since CreateAcceleratorTable refuses a count of
    // 0.
    return CreateAcceleratorTable(v.data(), int(v.size()));
}

int TranslateAccelerator(HWND hWnd, HACCEL hAccel, MSG* pMsg)
{
    auto* a = reinterpret_cast<AccelRec*>(hAccel);
    if (!hAccel || !liveAccels().count(a) || !pMsg || !IsWindow(hWnd))
        return 0;
    // A window that a modal dialog has disabled runs none of its keys' commands:
    // the key goes on to the dialog's control (Ctrl+A marks the text typed there).
    if (!IsWindowEnabled(hWnd))
        return 0;
    UINT m = pMsg->message;
    bool bKey = m == WM_KEYDOWN || m == WM_SYSKEYDOWN;
    bool bChar = m == WM_CHAR || m == WM_SYSCHAR;
    if (!bKey && !bChar)
        return 0;
    bool bShift = GetKeyState(VK_SHIFT) < 0, bCtrl = GetKeyState(VK_CONTROL) < 0;
    // F10 comes as a system key without Alt: the message's context bit
    // says whether Alt is down.
    bool bAlt = (pMsg->lParam & (LPARAM(1) << 29)) != 0 || GetKeyState(VK_MENU) < 0;
    for (const ACCEL& e : a->entries) {
        bool bVirt = e.fVirt & FVIRTKEY;
        // Virtual-key entries match only key-down messages and character entries only character
        // messages.
        if (bVirt != bKey)
            continue;
        if (bVirt) {
            if (e.key != pMsg->wParam)
                continue;
            // Modifiers must match exactly: an entry for Ctrl+S does not fire on Ctrl+Shift+S.
            if (bool(e.fVirt & FSHIFT) != bShift || bool(e.fVirt & FCONTROL) != bCtrl || bool(e.fVirt & FALT) != bAlt)
                continue;
        } else {
            // Shift and Ctrl are not compared, as they have already shaped the character: 'a' and
            // 'A' are different keys here.
            if (e.key != (pMsg->wParam & 0xFF) || bool(e.fVirt & FALT) != bAlt)
                continue;
        }
        // The 1 in the high word marks the command as coming from an accelerator. SendMessage
        // returns after the handler has run, and that handler may destroy this table, so neither a
        // nor e may be used afterwards.
        SendMessage(hWnd, WM_COMMAND, MAKEWPARAM(e.cmd, 1), 0);
        // Nonzero tells the message loop that the key is used up and must not be translated or
        // dispatched as well.
        return 1;
    }
    return 0;
}
