/*
 * Builds menus whose commands show the images of their toolbar buttons. LoadMenu copies a menu
 * resource into a tree of BCMenu objects, LoadToolbar then ties command IDs to places in an image
 * strip, and ConvertMenu sets those images on the menu handles; UpdateMenu does so again for a
 * single popup. LoadMenu has to come first, because it clears the ties. A parent owns its popup
 * objects while the popup handles belong to the parent's handle, so popups are detached before
 * they are dropped.
 */
#include "platform/bcmenu/BCMenu.h"

#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/afx/AfxCodePage.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinImage_p.h"
#include "platform/win32/ui/WinResource.h"

#include <algorithm>
#include <iterator>

namespace kvbcmenu
{
// The button images the menus show, cut from their strips once and shared
// by every menu that shows the command. A menu handed over to a window
// keeps showing them after the kit's object that built it has gone, so they
// stay as long as any menu of the kit lives (the main window keeps its own)
// and go with the last one, none left when the program ends.
std::map<std::pair<UINT, int>, HBITMAP>& buttonImages()
{
    static std::map<std::pair<UINT, int>, HBITMAP> s_images;
    return s_images;
}
// Popups count too, being BCMenu objects themselves.
int g_nLiveMenus = 0;

void vFreeButtonImages()
{
    // An image that could not be cut is kept as null, and there is nothing to delete for it.
    for (const auto& [key, hImage] : buttonImages())
        if (hImage != nullptr)
            ::DeleteObject(hImage);
    buttonImages().clear();
}
} // namespace kvbcmenu

BCMenu::BCMenu() { ++kvbcmenu::g_nLiveMenus; }

BCMenu::~BCMenu()
{
    // Destroying this menu destroys its popups' handles with it.
    for (auto& p : m_popups)
        p->Detach();
    // The popups take themselves off the count here, while this menu is still on it, so the shared
    // images can't be freed before the decrement below. A popup still holding its handle would
    // destroy it in its own destructor.
    m_popups.clear();
    if (--kvbcmenu::g_nLiveMenus == 0)
        kvbcmenu::vFreeButtonImages();
}

BOOL BCMenu::AppendODMenu(LPCTSTR lpszText, UINT nFlags, UINT_PTR nID, int nIconNormal)
{
    if (nFlags & MF_SEPARATOR)
        return CMenu::AppendMenu(MF_SEPARATOR);
    // The toolkit draws the text and the icon; the kit keeps the icon.
    const UINT nPlain = nFlags & ~(UINT)MF_OWNERDRAW;
    if (!CMenu::AppendMenu(nPlain | MF_STRING, nID, lpszText))
        return FALSE;
    // Recorded once the menu has accepted the command, so a failed append leaves no trace.
    // Separators are not recorded.
    m_items.push_back({UINT(nID), nIconNormal});
    return TRUE;
}

BCMenu* BCMenu::AppendODPopupMenu(LPCTSTR lpszText)
{
    auto pPopup = std::make_unique<BCMenu>();
    if (!pPopup->CreatePopupMenu())
        return nullptr;
    // On failure the popup's handle has no parent yet, and the local owner destroys it together
    // with the object.
    if (!CMenu::AppendMenu(MF_POPUP | MF_STRING, (UINT_PTR)pPopup->m_hMenu, lpszText))
        return nullptr;
    // The menu object itself does not move, so the pointer returned stays good until the popup is
    // deleted or this menu is destroyed.
    m_popups.push_back(std::move(pPopup));
    return m_popups.back().get();
}

BOOL BCMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    // The handle is fetched before the deletion, after which the position would name another item
    // or none. The popup's object is then found by that handle and detached, since the handle has
    // gone with the item.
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

void BCMenu::vCopyItems(const CMenu& source)
{
    const int nCount = int(source.GetMenuItemCount());
    for (int i = 0; i < nCount; ++i) {
        CString strText;
        source.GetMenuString(UINT(i), strText, MF_BYPOSITION);
        // Popups must be sorted out before the state is read: for them GetMenuState puts the
        // number of items in the high byte, so a popup of 8 items would give 0x0800, the value of
        // MF_SEPARATOR.
        if (CMenu* pSub = source.GetSubMenu(i)) {
            if (BCMenu* pPopup = AppendODPopupMenu(strText))
                pPopup->vCopyItems(*pSub);
            continue;
        }
        const UINT nState = source.GetMenuState(UINT(i), MF_BYPOSITION);
        if (nState & MF_SEPARATOR) {
            AppendODMenu(nullptr, MF_SEPARATOR);
            continue;
        }
        // Passes on just the greyed, disabled and checked bits, and -1 for no icon yet.
        AppendODMenu(strText, MF_OWNERDRAW | (nState & (MF_GRAYED | MF_DISABLED | MF_CHECKED)),
                     source.GetMenuItemID(i), -1);
    }
}

BOOL BCMenu::LoadMenu(UINT nIDResource)
{
    // Loaded on the side first, so a missing resource leaves the present menu as it was.
    CMenu source;
    if (!source.LoadMenu(nIDResource))
        return FALSE;
    DestroyMenu();
    if (!CreateMenu())
        return FALSE;
    vCopyItems(source);
    return TRUE;
}

BOOL BCMenu::LoadToolbar(UINT nToolBar, UINT nBitmap)
{
    SIZE size {};
    UINT aIds[256] = {};
    const int nButtons =
        KvLoadToolBarResource(AfxFindResourceHandle(MAKEINTRESOURCE(nToolBar), RT_TOOLBAR),
                              MAKEINTRESOURCE(nToolBar), &size, aIds, int(std::size(aIds)));
    if (nButtons < 0)
        return FALSE;
    // Separators take no image in the strip.
    int nImage = 0;
    // Bounded by the array as well as by the count the loader returns.
    for (int i = 0; i < std::min<int>(nButtons, int(std::size(aIds))); ++i) {
        if (aIds[i] == 0)
            continue;
        // The image number advances for real buttons only: IDs 101, 0, 102 get images 0 and 1.
        // Nothing shows yet; the images reach the menu through vApplyImages.
        m_mapToolbarImages[aIds[i]] = ToolbarImage{nBitmap, nImage, size};
        vSetIcon(aIds[i], nImage++, nBitmap);
    }
    return TRUE;
}

namespace kvbcmenu
{
// The image of one button, cut from its strip at its first use.
HBITMAP hButtonImage(UINT nBitmap, int nIndex, SIZE size)
{
    auto& images = buttonImages();
    const auto key = std::make_pair(nBitmap, nIndex);
    if (const auto it = images.find(key); it != images.end())
        return it->second;
    HBITMAP hImage = nullptr;
    HBITMAP hStrip = ::LoadBitmap(AfxFindResourceHandle(MAKEINTRESOURCE(nBitmap), RT_BITMAP), MAKEINTRESOURCE(nBitmap));
    if (const QImage* pStrip = hStrip != nullptr ? kvui::imageOfHandle(hStrip) : nullptr) {
        const int x = nIndex * int(size.cx);
        // The button must lie wholly inside the strip: for image 3 at 16 wide, x is 48 and the
        // strip needs 64 columns. Height is more lenient and is cut to what the strip has.
        if (size.cx > 0 && size.cy > 0 && x + int(size.cx) <= pStrip->width())
            hImage = HBITMAP(kvui::makeImageHandle(pStrip->copy(x, 0, int(size.cx), std::min(int(size.cy), pStrip->height())),
                                                   kvui::ImageKind::Bitmap));
    }
    // After the copy, because pStrip points to the image behind this handle.
    if (hStrip != nullptr)
        ::DeleteObject(hStrip);
    // A failure is stored as null too, so later menus don't load the strip again for it.
    images[key] = hImage;
    return hImage;
}
} // namespace kvbcmenu

void BCMenu::vApplyImages(const std::map<UINT, ToolbarImage>& mapImages)
{
    const int nCount = m_hMenu != nullptr ? int(GetMenuItemCount()) : 0;
    for (int i = 0; i < nCount; ++i) {
        const auto it = mapImages.find(GetMenuItemID(i));
        if (it == mapImages.end() || GetSubMenu(i) != nullptr)
            continue;
        if (HBITMAP hImage = kvbcmenu::hButtonImage(it->second.nBitmap, it->second.nIndex, it->second.size)) {
            MENUITEMINFO mii{};
            mii.cbSize = sizeof mii;
            mii.fMask = MIIM_BITMAP;
            mii.hbmpItem = hImage;
            ::SetMenuItemInfo(m_hMenu, UINT(i), TRUE, &mii);
        }
    }
    for (auto& p : m_popups)
        p->vApplyImages(mapImages);
}

void BCMenu::UpdateMenu(CMenu* pPopup)
{
    // Looked up by handle, as the framework may pass another CMenu object for the same popup.
    // Before ConvertMenu this does nothing.
    if (BCMenu* pOwn = pPopup != nullptr ? pFindPopup(pPopup->m_hMenu) : nullptr; pOwn != nullptr && m_bOwnerDrawn)
        pOwn->vApplyImages(m_mapToolbarImages);
}

void BCMenu::vSetIcon(UINT nID, int nIcon, UINT nBitmap)
{
    // Goes on after a match, since one command may stand in several places.
    for (Item& item : m_items)
        if (item.nID == nID) {
            item.nIcon = nIcon;
            item.nBitmap = nBitmap;
        }
    for (auto& p : m_popups)
        p->vSetIcon(nID, nIcon, nBitmap);
}

bool BCMenu::bHasItem(UINT nID) const
{
    for (const Item& item : m_items)
        if (item.nID == nID)
            return true;
    for (const auto& p : m_popups)
        if (p->bHasItem(nID))
            return true;
    return false;
}

BCMenu* BCMenu::pFindPopup(HMENU hMenu)
{
    if (hMenu == nullptr)
        return nullptr;
    if (m_hMenu == hMenu)
        return this;
    for (auto& p : m_popups)
        if (BCMenu* pFound = p->pFindPopup(hMenu))
            return pFound;
    return nullptr;
}

UINT BCMenu::nGetIconBitmap(UINT nID) const
{
    // A command found here without an icon ends the search with 0, whereas a 0 from one popup lets
    // the search go on to the next.
    for (const Item& item : m_items)
        if (item.nID == nID)
            return item.nIcon >= 0 ? item.nBitmap : 0;
    for (const auto& p : m_popups)
        if (UINT n = p->nGetIconBitmap(nID); n != 0)
            return n;
    return 0;
}

BOOL BCMenu::DestroyMenu()
{
    for (auto& p : m_popups)
        p->Detach();
    m_popups.clear();
    m_items.clear();
    m_mapToolbarImages.clear();
    m_bOwnerDrawn = false;
    return CMenu::DestroyMenu();
}

void BCMenu::ConvertMenu()
{
    m_bOwnerDrawn = true;
    for (auto& p : m_popups)
        p->ConvertMenu();
    // Popups have just applied their own tables, which are empty unless a toolbar was loaded into
    // them; this pass carries the top menu's table down to them.
    vApplyImages(m_mapToolbarImages);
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
    // The mnemonic marks take no room on screen, so they must not be measured.
    strText.Remove('&');
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // Menus are drawn in the toolkit's interface font.
    CGdiObject* pOld = dc.SelectStockObject(DEFAULT_GUI_FONT);
    const CSize size = dc.GetTextExtent(strText);
    if (pOld)
        dc.SelectObject(pOld);
    const int nIcon = ::GetSystemMetrics(SM_CXSMICON);
    // With 16-pixel icons, a text of 50 by 13 gives 50 + 32 = 82 wide and 16 + 4 = 20 high.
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
            // A doubled ampersand is a literal one and is stepped over: in "Save && &Quit" the
            // letter found is Q.
            if (strText[k + 1] == '&') {
                ++k;
                continue;
            }
            if (KvCp1252ToLower((unsigned char)strText[k + 1]) == nWanted)
                return MAKELRESULT(i, MNC_EXECUTE);
            // The first mnemonic settles the item, whether or not it matches.
            break;
        }
    }
    return 0;
}
