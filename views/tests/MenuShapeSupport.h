// A popup written out for comparing: ids by number with their text in
// brackets, "[...]" round a submenu; "!" before a greyed item.
#pragma once

#include "platform/afx/ui/AfxMenu.h"

#include <string>

inline std::string strShape(CMenu* pMenu, bool bTexts)
{
    std::string s;
    for (UINT i = 0; i < pMenu->GetMenuItemCount(); ++i)
    {
        if (!s.empty())
            s += " ";
        CString strText;
        pMenu->GetMenuString(i, strText, MF_BYPOSITION);
        if (CMenu* pSub = pMenu->GetSubMenu(int(i)))
        {
            s += std::string(strText) + "[" + strShape(pSub, bTexts) + "]";
            continue;
        }
        if ((pMenu->GetMenuState(i, MF_BYPOSITION) & MF_GRAYED) != 0)
            s += "!";
        s += std::to_string(pMenu->GetMenuItemID(int(i)));
        if (bTexts)
            s += "(" + std::string(strText) + ")";
    }
    return s;
}
