/*
 * Looks up command captions in menu resources and searches or tidies menus already loaded. A
 * caption is read from a menu loaded for that one call, so changes made to a menu on screen do not
 * show in it. The walks accept a null or unattached menu and then find or do nothing.
 */
#include "runtime/MenuHelpers.h"

#include "platform/afx/ui/AfxMenu.h"
#include "platform/win32/ui/WinResource.h"

namespace kvmenuhelpers {

const UINT nMainMenu = 129;
// A command that no menu names still has a caption for the dialog it opens.
const UINT nLumarisCommand = 33390;

bool bIsSeparator(CMenu* pMenu, UINT nPos)
{
    UINT nState = pMenu->GetMenuState(nPos, MF_BYPOSITION);
    // The failure value has all bits set and must be ruled out first. For a popup the high byte
    // holds its item count, so one with 8 items would show the separator bit.
    return nState != UINT(-1) && (nState & MF_SEPARATOR) && !(nState & MF_POPUP);
}

} // namespace kvmenuhelpers

using namespace kvmenuhelpers;

CString strGetCommandText(UINT nCommand, int bQuestion, UINT nMenuId)
{
    CMenu menu;
    CString strText;
    bool bFound = false;
    if (menu.LoadMenu(nMenuId ? nMenuId : nMainMenu) && menu.GetMenuState(nCommand, MF_BYCOMMAND) != UINT(-1))
    {
        menu.GetMenuString(nCommand, strText, MF_BYCOMMAND);
        bFound = true;
    }
    if (!bFound)
        return nCommand == nLumarisCommand ? CString("Lumaris") : CString();
    int nAmp = strText.Find('&');
    if (nAmp >= 0)
        strText.Delete(nAmp);
    int nDots = strText.Find("...");
    if (nDots >= 0)
        strText = strText.Left(nDots);
    if (bQuestion == 1)
        strText += " ?";
    return strText;
}

CString strCleanMenuText(const CString& strText)
{
    CString strClean = strText;
    int nTab = strClean.Find('\t');
    if (nTab >= 0)
        strClean = strClean.Left(nTab);
    strClean.Remove('&');
    strClean.Replace("...", "");
    return strClean;
}

bool bMenuHasCommand(CMenu* pMenu, UINT nCommand)
{
    if (!pMenu || !pMenu->GetSafeHmenu())
        return false;
    // Looks at this level only: a popup has no command id of its own and is not entered.
    for (UINT i = 0, n = pMenu->GetMenuItemCount(); i < n; ++i)
    {
        if (pMenu->GetMenuItemID(int(i)) == nCommand)
            return true;
    }
    return false;
}

CMenu* pFindSubMenu(CMenu* pMenu, UINT nCommand)
{
    if (!pMenu || !pMenu->GetSafeHmenu())
        return nullptr;
    for (UINT i = 0, n = pMenu->GetMenuItemCount(); i < n; ++i)
    {
        CMenu* pSub = pMenu->GetSubMenu(int(i));
        if (pSub && bMenuHasCommand(pSub, nCommand))
            return pSub;
    }
    return nullptr;
}

void vRemoveDoubleSeparators(CMenu* pMenu)
{
    if (!pMenu || !pMenu->GetSafeHmenu())
        return;
    // Going from the end keeps the positions still to visit valid after a removal. Of three
    // separators in a row, the first stays.
    for (int i = int(pMenu->GetMenuItemCount()) - 1; i >= 1; --i)
    {
        if (bIsSeparator(pMenu, UINT(i)) && bIsSeparator(pMenu, UINT(i - 1)))
            pMenu->RemoveMenu(UINT(i), MF_BYPOSITION);
    }
}
