#include "platform/bcmenu/BCMenu.h"

#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/AfxCodePage.h"

#include <algorithm>

BCMenu::BCMenu() = default;

BCMenu::~BCMenu()
{
    // Destroying this menu destroys its popups' handles with it.
    for (auto& p : m_popups)
        p->Detach();
}

BOOL BCMenu::AppendODMenu(LPCTSTR lpszText, UINT nFlags, UINT_PTR nID, int nIconNormal)
{
    if (nFlags & MF_SEPARATOR)
        return CMenu::AppendMenu(MF_SEPARATOR);
    // The toolkit draws the text and the icon; the kit keeps the icon.
    const UINT nPlain = nFlags & ~(UINT)MF_OWNERDRAW;
    if (!CMenu::AppendMenu(nPlain | MF_STRING, nID, lpszText))
        return FALSE;
    m_items.push_back({UINT(nID), nIconNormal});
    return TRUE;
}

BCMenu* BCMenu::AppendODPopupMenu(LPCTSTR lpszText)
{
    auto pPopup = std::make_unique<BCMenu>();
    if (!pPopup->CreatePopupMenu())
        return nullptr;
    if (!CMenu::AppendMenu(MF_POPUP | MF_STRING, (UINT_PTR)pPopup->m_hMenu, lpszText))
        return nullptr;
    m_popups.push_back(std::move(pPopup));
    return m_popups.back().get();
}

BOOL BCMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    HMENU hSub = nullptr;
    if (nFlags & MF_BYPOSITION)
        if (CMenu* pSub = GetSubMenu(int(nPosition)))
            hSub = pSub->m_hMenu;
    if (!CMenu::DeleteMenu(nPosition, nFlags))
        return FALSE;
    if (hSub) {
        auto it = std::find_if(m_popups.begin(), m_popups.end(), [&](const auto& p) { return p->m_hMenu == hSub; });
        if (it != m_popups.end()) {
            (*it)->Detach();
            m_popups.erase(it);
        }
    }
    return TRUE;
}

BOOL BCMenu::DestroyMenu()
{
    for (auto& p : m_popups)
        p->Detach();
    m_popups.clear();
    m_items.clear();
    m_bOwnerDrawn = false;
    return CMenu::DestroyMenu();
}

void BCMenu::ConvertMenu()
{
    m_bOwnerDrawn = true;
    for (auto& p : m_popups)
        p->ConvertMenu();
}

int BCMenu::nGetIcon(UINT nID) const
{
    for (const Item& item : m_items)
        if (item.nID == nID)
            return item.nIcon;
    for (const auto& p : m_popups)
        if (int n = p->nGetIcon(nID); n != -1)
            return n;
    return -1;
}

void BCMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    if (!lpMIS)
        return;
    CString strText;
    GetMenuString(lpMIS->itemID, strText, MF_BYCOMMAND);
    strText.Remove('&');
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // Menus are drawn in the toolkit's interface font.
    CGdiObject* pOld = dc.SelectStockObject(DEFAULT_GUI_FONT);
    const CSize size = dc.GetTextExtent(strText);
    if (pOld)
        dc.SelectObject(pOld);
    const int nIcon = ::GetSystemMetrics(SM_CXSMICON);
    lpMIS->itemWidth = UINT(size.cx + 2 * nIcon);
    lpMIS->itemHeight = UINT(std::max<int>(size.cy, nIcon) + 4);
}

LRESULT BCMenu::FindKeyboardShortcut(UINT nChar, UINT, CMenu* pMenu)
{
    CMenu* pIn = pMenu ? pMenu : this;
    const int nWanted = KvCp1252ToLower((unsigned char)nChar);
    const int nCount = int(pIn->GetMenuItemCount());
    for (int i = 0; i < nCount; ++i) {
        CString strText;
        pIn->GetMenuString(UINT(i), strText, MF_BYPOSITION);
        for (int k = 0; k + 1 < strText.GetLength(); ++k) {
            if (strText[k] != '&')
                continue;
            if (strText[k + 1] == '&') {
                ++k;
                continue;
            }
            if (KvCp1252ToLower((unsigned char)strText[k + 1]) == nWanted)
                return MAKELRESULT(i, MNC_EXECUTE);
            break;
        }
    }
    return 0;
}
