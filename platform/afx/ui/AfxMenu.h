// The framework's menu object over a menu handle, and popup menus whose
// items the owner's command update handlers enable, check and name.
#pragma once

#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinMenuPopup.h"

#include <functional>
#include <string>
#include <vector>

class CMenu : public CObject
{
    DECLARE_DYNCREATE(CMenu)
public:
    CMenu();
    // A menu the object still holds goes with it.
    ~CMenu() override;

    HMENU m_hMenu = nullptr;

    BOOL Attach(HMENU hMenu);
    HMENU Detach();
    // The object attached to the handle, or a temporary one that lives until
    // the menu is destroyed or DeleteTempMap runs; null for no handle.
    static CMenu* FromHandle(HMENU hMenu);
    static CMenu* FromHandlePermanent(HMENU hMenu);
    static void DeleteTempMap();
    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return GetSafeHmenu(); }

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    // From the framework's resource module (the resource library once loaded).
    BOOL LoadMenu(UINT nIDResource);
    BOOL LoadMenu(LPCTSTR lpszResourceName);
    BOOL DestroyMenu();

    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    // The previous check or enable state, (UINT)-1 when there is no such item.
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags);
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    UINT GetMenuItemCount() const;
    UINT GetMenuItemID(int nPos) const;
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    CMenu* GetSubMenu(int nPos) const;

    // Shows the popup at the screen point for pWnd (the main window when
    // null); see TrackPopupMenuEx for the result.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);
};

// Brings the items of a popup about to open up to date through the
// target's update handlers; an item whose command nobody handles is
// disabled when bDisableIfNoHndler is set.
void KvUpdateMenuItems(CMenu* pPopup, CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

// Answers popup menus for tests, as the test driver answers dialogs. While
// the test driver is installed, a popup without an answer is not shown: it
// is dismissed at once and counted as unexpected.
class CKvMenuDriver
{
public:
    // The next popup chooses nId; 0 dismisses it as Escape does. An id that
    // is not an enabled item of the popup chooses nothing, as for a user.
    static void AnswerPopupMenu(UINT nId);
    // The function sees the popup with its items up to date and returns the id.
    static void AnswerPopupMenu(std::function<UINT(CMenu* pPopup)> fnAnswer);
    // Popups nobody answered, and answers left unused.
    static std::vector<std::string> Unexpected();
    static void Reset();
};
