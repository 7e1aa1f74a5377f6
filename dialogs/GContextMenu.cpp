/*
 * Shows a context menu built from a resource in owner-drawn form. nTrack rebuilds the menu on each
 * call: bBuild loads the resource, lets vPrepare change it and copies it into the object; then the
 * top-level commands are copied to m_scratch, and the menu is registered with the main frame while
 * it is on screen. The free functions at the end handle that registration and the usage counts,
 * which are read from the INI and cached in a map.
 */
#include "dialogs/GContextMenu.h"

#include "app/KapApp.h"
#include "mainframe/MainFrame.h"
#include "platform/win32/ui/WinResource.h"
#include "runtime/Profile.h"

#include <map>
#include <vector>

namespace kvctxmenu {

const char* const pszUsageSection = "IntelligentMenus";
const int nItemTextLimit = 1024;

std::map<UINT, int>& usageCounts()
{
    static std::map<UINT, int> s_counts;
    return s_counts;
}

CString strItemText(const CMenu& menu, int nPos)
{
    char sz[nItemTextLimit + 1] = {};
    menu.GetMenuString(UINT(nPos), sz, nItemTextLimit, MF_BYPOSITION);
    return sz;
}

void vCopyItems(const CMenu& source, BCMenu& target)
{
    const int nCount = int(source.GetMenuItemCount());
    for (int i = 0; i < nCount; ++i) {
        // Windows reports ID 0 for a separator and -1 for an item that opens a submenu; submenus
        // are copied by recursion.
        const UINT nID = source.GetMenuItemID(i);
        if (nID == 0) {
            target.AppendODMenu(nullptr, MF_SEPARATOR);
        } else if (nID == UINT(-1)) {
            if (BCMenu* pPopup = target.AppendODPopupMenu(strItemText(source, i)))
                if (CMenu* pSub = source.GetSubMenu(i))
                    vCopyItems(*pSub, *pPopup);
        } else {
            target.AppendODMenu(strItemText(source, i), MF_OWNERDRAW, nID, -1);
        }
    }
}

} // namespace kvctxmenu

CGMenu::~CGMenu() = default;

bool CGMenu::bIsSeparatorAt(int nPos) const
{
    return GetMenuItemID(nPos) == 0 && GetSubMenu(nPos) == nullptr;
}

void CGMenu::vRemoveDoubleSeparators()
{
    // Going backwards keeps the positions still to be checked valid after a deletion. With Cut,
    // three separators and Paste, positions 3 and 2 are deleted and one separator stays.
    for (int i = int(GetMenuItemCount()) - 1; i > 0; --i)
        if (bIsSeparatorAt(i) && bIsSeparatorAt(i - 1))
            DeleteMenu(UINT(i), MF_BYPOSITION);
}

void CGMenu::vRemoveLeadingSeparators()
{
    while (GetMenuItemCount() > 0 && bIsSeparatorAt(0))
        DeleteMenu(0, MF_BYPOSITION);
}

void CGMenu::vRemoveTrailingSeparators(int n)
{
    // The start is counted from the end: 1 begins at the last item, 2 keeps the last item and
    // removes the separators just before it, and 0 removes nothing.
    for (int i = int(GetMenuItemCount()) - n; i >= 0 && i < int(GetMenuItemCount()) && bIsSeparatorAt(i); --i)
        DeleteMenu(UINT(i), MF_BYPOSITION);
}

CGContextMenu::CGContextMenu(int nMenuId) : m_nMenuId(nMenuId) {}

CGContextMenu::~CGContextMenu()
{
    // The main frame holds a bare pointer, which would dangle once this object is gone.
    if (pGetTrackedMenu() == this)
        vSetTrackedMenu(nullptr);
}

void CGContextMenu::vSetPoint(int x, int y)
{
    m_bShowAtPoint = true;
    m_x = x;
    m_y = y;
}

CPoint CGContextMenu::ptGetTrackPoint() const
{
    if (m_bShowAtPoint)
        return CPoint(m_x, m_y);
    POINT pt {};
    ::GetCursorPos(&pt);
    return CPoint(pt.x, pt.y);
}

bool CGContextMenu::bBuild()
{
    LPCTSTR lpszName = MAKEINTRESOURCE(m_nMenuId);
    HINSTANCE hModule = AfxFindResourceHandle(lpszName, RT_MENU);
    HMENU hLoaded = hModule ? ::LoadMenu(hModule, lpszName) : nullptr;
    if (!hLoaded)
        return false;
    CMenu loaded;
    loaded.Attach(hLoaded);
    // A menu resource loads as a bar, and the items wanted here are in its first popup. Without
    // one the result is still true and the menu stays empty.
    if (CMenu* pFirst = loaded.GetSubMenu(0)) {
        vPrepare(*pFirst);
        kvctxmenu::vCopyItems(*pFirst, *this);
    }
    loaded.DestroyMenu();
    return true;
}

void CGContextMenu::vCopyCommandsToScratch()
{
    m_scratch.DestroyMenu();
    if (!m_scratch.CreatePopupMenu())
        return;
    const int nCount = int(GetMenuItemCount());
    for (int i = 0; i < nCount; ++i) {
        const UINT nID = GetMenuItemID(i);
        if (nID == 0 || nID == UINT(-1))
            continue;
        const UINT nState = GetMenuState(UINT(i), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
        m_scratch.AppendODMenu(kvctxmenu::strItemText(*this, i), nState, nID, -1);
        // The result is not needed: the call puts the count into the map before the menu is shown.
        nGetMenuUsageCount(nID);
    }
}

int CGContextMenu::nTrack(CWnd* pOwner, UINT nFlags)
{
    // Dropping the previous menu lets the same object be tracked again.
    DestroyMenu();
    if (!CreatePopupMenu())
        return 0;
    if (!bBuild()) {
        DestroyMenu();
        return 0;
    }
    const CPoint pt = ptGetTrackPoint();
    vCopyCommandsToScratch();
    vSetTrackedMenu(this);
    ConvertMenu();
    // With TPM_RETURNCMD in nFlags this is the ID of the chosen command. The 0 for nothing chosen
    // is also what a failed build returns.
    const int nResult = TrackPopupMenu(nFlags, pt.x, pt.y, pOwner, nullptr);
    vSetTrackedMenu(nullptr);
    return nResult;
}

void vSetTrackedMenu(CMenu* pMenu)
{
    if (auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        pMain->m_pTrackedMenu = pMenu;
}

CMenu* pGetTrackedMenu()
{
    auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return pMain != nullptr ? pMain->m_pTrackedMenu : nullptr;
}

int nGetMenuUsageCount(UINT nCommandId)
{
    auto& counts = kvctxmenu::usageCounts();
    auto it = counts.find(nCommandId);
    if (it != counts.end())
        return it->second;
    CString strKey;
    strKey.Format("MenuID_%d", int(nCommandId));
    const int n = iGetProfileInt(kvctxmenu::pszUsageSection, strKey, 0, CKapApp::strGetIniPath(TRUE));
    // A count of zero is cached too, so the INI is read once per command until
    // vResetContextMenuUsage empties the map.
    counts[nCommandId] = n;
    return n;
}

bool bHasIntelligentMenus()
{
    char sz[4] = {};
    return nGetProfileSection(kvctxmenu::pszUsageSection, sz, sizeof(sz), CKapApp::strGetIniPath(TRUE)) > 0;
}

void vResetContextMenuUsage()
{
    bWriteProfileString(kvctxmenu::pszUsageSection, nullptr, nullptr, CKapApp::strGetIniPath(TRUE));
    // The map is emptied along with the section; otherwise nGetMenuUsageCount would go on
    // returning the old counts.
    kvctxmenu::usageCounts().clear();
}
