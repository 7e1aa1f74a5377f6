// Command texts out of the resource library's menus, and small walks over
// menus.
#pragma once

#include "platform/afx/AfxString.h"

class CMenu;

// The text of the command in the menu (0 for the main menu), without its
// first "&" and anything from a "..." on; bQuestion 1 appends " ?".
CString strGetCommandText(UINT nCommand, int bQuestion, UINT nMenuId);
// The same text under the name the command callers know it by.
inline CString strMenuLumarisJoists(UINT nCommand, int bQuestion, UINT nMenuId)
{
    return strGetCommandText(nCommand, bQuestion, nMenuId);
}
// The main menu's text of the command, as the commands show it when they
// start.
inline CString strGetCommandMenuText(UINT nCommand, int bQuestion) { return strGetCommandText(nCommand, bQuestion, 0); }
// Without "&", without "..." and without the accelerator after a tab.
CString strCleanMenuText(const CString& strText);
bool bMenuHasCommand(CMenu* pMenu, UINT nCommand);
// The first popup of the menu whose own items hold the command.
CMenu* pFindSubMenu(CMenu* pMenu, UINT nCommand);
void vRemoveDoubleSeparators(CMenu* pMenu);
