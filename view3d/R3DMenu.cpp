/*
 * Builds the 3D view's context menu by copying a menu resource item by item into owner-drawn
 * entries. The resource serves as a template: its first popup is walked in order, and a nested
 * popup in it is refilled from the active document's bookmarks rather than copied. The number of
 * bookmarks, zero without a document, decides which entries appear.
 */
#include "view3d/R3DMenu.h"

#include <algorithm>

#include "app/KapDoc.h"
#include "commands/RBookmark.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinResource.h"

namespace kv3dmenu {

enum
{
    ID_MENU_ANIMATE = 33073,
    ID_MENU_NEXT = 3086,
    ID_MENU_PREVIOUS = 3087,
    ID_MENU_GOTO_FIRST = 33064,
    ID_MENU_EDIT_BOOKMARKS = 33063,
    IDS_NEXT_BOOKMARK = 62005,
    IDS_PREVIOUS_BOOKMARK = 62004,
    IDS_MORE_BOOKMARKS = 64658,
    GOTO_LISTED = 10,
};

CString strMenuText(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

void vFillGoTo(BCMenu& popup, const CRBookmarkAr& aBookmarks)
{
    const int nCount = (int)aBookmarks.GetSize();
    if (nCount >= 2) {
        popup.AppendODMenu(strMenuText(IDS_NEXT_BOOKMARK), MF_OWNERDRAW, ID_MENU_NEXT, -1);
        popup.AppendODMenu(strMenuText(IDS_PREVIOUS_BOOKMARK), MF_OWNERDRAW, ID_MENU_PREVIOUS, -1);
        popup.AppendODMenu(nullptr, MF_SEPARATOR);
    }
    for (int i = 0; i < std::min(nCount, (int)GOTO_LISTED); ++i)
    {
        // Places 0 to 8 get 33064 to 33072, the range the view maps to its go-to handler.
        const UINT nId = i == GOTO_LISTED - 1 ? (UINT)CR3DMenu::ID_TENTH_BOOKMARK : ID_MENU_GOTO_FIRST + i;
        popup.AppendODMenu(aBookmarks.pGetBookmark(i)->m_strName, MF_OWNERDRAW, nId, -1);
    }
    // Ten bookmarks are all listed without this entry; with eleven, the first ten are listed and
    // it follows them.
    if (nCount > GOTO_LISTED)
        popup.AppendODMenu(strMenuText(IDS_MORE_BOOKMARKS), MF_OWNERDRAW, ID_MENU_EDIT_BOOKMARKS, -1);
}

} // namespace kv3dmenu

using namespace kv3dmenu;

bool CR3DMenu::bBuild()
{
    LPCTSTR lpszName = MAKEINTRESOURCE(m_nMenuId);
    HINSTANCE hModule = AfxFindResourceHandle(lpszName, RT_MENU);
    HMENU hLoaded = hModule ? ::LoadMenu(hModule, lpszName) : nullptr;
    if (!hLoaded)
        return false;
    CMenu loaded;
    loaded.Attach(hLoaded);
    CKapDoc* pDoc = pGetActiveDoc();
    const CRBookmarkAr* pBookmarks = pDoc != nullptr ? pDoc->pGetBookmarkAr() : nullptr;
    const int nCount = pBookmarks != nullptr ? (int)pBookmarks->GetSize() : 0;
    // A template without a first popup adds nothing, yet the result is still true.
    if (CMenu* pFirst = loaded.GetSubMenu(0)) {
        for (UINT i = 0; i < pFirst->GetMenuItemCount(); ++i) {
            CString strText;
            pFirst->GetMenuString(i, strText, MF_BYPOSITION);
            // A separator gives 0 and a popup gives (UINT)-1, so popups are told apart by
            // GetSubMenu before the id is tested.
            const UINT nID = pFirst->GetMenuItemID((int)i);
            if (pFirst->GetSubMenu((int)i) != nullptr) {
                // This also guards the dereference below: a count above zero implies that
                // pBookmarks is not null.
                if (nCount == 0)
                    continue;
                if (BCMenu* pPopup = AppendODPopupMenu(strText))
                    vFillGoTo(*pPopup, *pBookmarks);
            } else if (nID == 0) {
                AppendODMenu(nullptr, MF_SEPARATOR);
            } else if (nID != ID_MENU_ANIMATE || nCount >= 2) {
                AppendODMenu(strText, MF_OWNERDRAW, nID, -1);
            }
        }
    }
    loaded.DestroyMenu();
    return true;
}
