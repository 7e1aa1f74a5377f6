// The frame's menu bar over QMenuBar. Each popup is rebuilt from the menu
// data whenever it opens, after the owner heard WM_INITMENUPOPUP for it, so
// that what update handlers changed is what the user sees.
#include "platform/win32/ui/WinMenuBar.h"

#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <QAction>
#include <QMetaObject>
#include <QVariant>
#include <QMenu>
#include <QMenuBar>

#include <string>

namespace {

using namespace kvui;

struct BarItem
{
    UINT nType = 0;
    UINT nState = 0;
    UINT nId = 0;
    HMENU hSub = nullptr;
    std::string strText;
};

BarItem barItem(HMENU hMenu, int nPos)
{
    BarItem item;
    char sz[512] = {};
    MENUITEMINFO mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
    mii.dwTypeData = sz;
    mii.cch = sizeof sz;
    if (GetMenuItemInfo(hMenu, UINT(nPos), TRUE, &mii)) {
        item.nType = mii.fType;
        item.nState = mii.fState;
        item.nId = mii.wID;
        item.hSub = mii.hSubMenu;
        item.strText = sz;
    }
    return item;
}

bool barItemEnabled(const BarItem& item) { return !(item.nState & (MF_GRAYED | MF_DISABLED)); }

class MenuBarWidget : public QMenuBar
{
public:
    explicit MenuBarWidget(HWND hBar) : m_hBar(hBar) { setNativeMenuBar(false); }
    HMENU m_hMenu = nullptr;
    std::string m_strShown;  // the top-level labels the bar was built from

    HWND owner() const { return GetParent(m_hBar); }

    static std::string signature(HMENU hMenu)
    {
        std::string s;
        int n = hMenu ? GetMenuItemCount(hMenu) : 0;
        for (int i = 0; i < n; ++i) {
            BarItem item = barItem(hMenu, i);
            s += item.strText;
            s += char(1);
            s += std::to_string((uintptr_t)item.hSub) + ":" + std::to_string(item.nState & (MF_GRAYED | MF_DISABLED));
            s += char(2);
        }
        return s;
    }

    void rebuild()
    {
        clear();
        m_strShown = signature(m_hMenu);
        int n = m_hMenu ? GetMenuItemCount(m_hMenu) : 0;
        for (int i = 0; i < n; ++i) {
            BarItem item = barItem(m_hMenu, i);
            if (item.nType & MF_SEPARATOR)
                continue;
            QString strLabel = toQt(item.strText);
            if (item.hSub) {
                QMenu* pMenu = addMenu(strLabel);
                pMenu->menuAction()->setEnabled(barItemEnabled(item));
                HMENU hSub = item.hSub;
                UINT nIndex = UINT(i);
                QObject::connect(pMenu, &QMenu::aboutToShow, pMenu, [this, pMenu, hSub, nIndex] {
                    enterLoop();
                    prepare(hSub, nIndex);
                    fill(pMenu, hSub);
                });
                // The loop ends once no popup of the bar is open any more.
                QObject::connect(pMenu, &QMenu::aboutToHide, pMenu, [this] {
                    QMetaObject::invokeMethod(this, [this] { exitLoopUnlessOpen(); }, Qt::QueuedConnection);
                });
            } else {
                // A command right on the bar.
                QAction* pAction = addAction(strLabel);
                pAction->setEnabled(barItemEnabled(item));
                UINT nId = item.nId;
                QObject::connect(pAction, &QAction::triggered, this, [this, nId] { choose(nId); });
            }
        }
        updateGeometry();
    }

    bool m_bInLoop = false;

    void enterLoop()
    {
        if (m_bInLoop)
            return;
        m_bInLoop = true;
        SendMessage(owner(), WM_ENTERMENULOOP, FALSE, 0);
    }

    void exitLoopUnlessOpen()
    {
        if (!m_bInLoop || activeAction())
            return;
        m_bInLoop = false;
        SendMessage(owner(), WM_EXITMENULOOP, FALSE, 0);
    }

    // The owner hears which item the pointer is on, as the status line shows its prompt.
    void hover(HMENU hMenu, QAction* pAction)
    {
        QVariant v = pAction->data();
        if (!v.isValid())
            return;
        UINT nPacked = v.toUInt();
        SendMessage(owner(), WM_MENUSELECT, MAKEWPARAM(nPacked & 0xFFFF, nPacked >> 16), (LPARAM)hMenu);
    }

    void prepare(HMENU hPopup, UINT nIndex)
    {
        SendMessage(owner(), WM_INITMENUPOPUP, (WPARAM)hPopup, MAKELPARAM(nIndex, FALSE));
    }

    void choose(UINT nId) { PostMessage(owner(), WM_COMMAND, MAKEWPARAM(nId, 0), 0); }

    void fill(QMenu* pQMenu, HMENU hMenu)
    {
        pQMenu->clear();
        QObject::disconnect(pQMenu, &QMenu::hovered, this, nullptr);
        QObject::connect(pQMenu, &QMenu::hovered, this, [this, hMenu](QAction* pAction) { hover(hMenu, pAction); });
        int n = GetMenuItemCount(hMenu);
        for (int i = 0; i < n; ++i) {
            BarItem item = barItem(hMenu, i);
            if (item.nType & MF_SEPARATOR) {
                pQMenu->addSeparator();
                continue;
            }
            QString strLabel = toQt(item.strText);
            QAction* pAction = nullptr;
            if (item.hSub) {
                QMenu* pSub = pQMenu->addMenu(strLabel);
                pAction = pSub->menuAction();
                HMENU hSub = item.hSub;
                UINT nIndex = UINT(i);
                QObject::connect(pSub, &QMenu::aboutToShow, pSub, [this, pSub, hSub, nIndex] {
                    prepare(hSub, nIndex);
                    fill(pSub, hSub);
                });
                pAction->setData(QVariant(uint(i) | (uint(MF_POPUP) << 16)));
            } else {
                pAction = pQMenu->addAction(strLabel);
                UINT nId = item.nId;
                pAction->setData(QVariant(uint(nId & 0xFFFF)));
                QObject::connect(pAction, &QAction::triggered, this, [this, nId] { choose(nId); });
                if (item.nState & MF_CHECKED) {
                    pAction->setCheckable(true);
                    pAction->setChecked(true);
                }
            }
            pAction->setEnabled(barItemEnabled(item));
        }
    }

private:
    HWND m_hBar;
};

MenuBarWidget* barWidget(HWND hBar)
{
    return dynamic_cast<MenuBarWidget*>(widgetOf(hBar));
}

// Only an enabled command item, reached through enabled submenus, can be chosen.
bool barChoosable(HMENU hMenu, UINT nId)
{
    int n = GetMenuItemCount(hMenu);
    for (int i = 0; i < n; ++i) {
        BarItem item = barItem(hMenu, i);
        if (!barItemEnabled(item) || (item.nType & MF_SEPARATOR))
            continue;
        if (item.hSub ? barChoosable(item.hSub, nId) : item.nId == nId)
            return true;
    }
    return false;
}

void prepareTree(MenuBarWidget* pBar, HMENU hPopup, UINT nIndex)
{
    pBar->prepare(hPopup, nIndex);
    int n = GetMenuItemCount(hPopup);
    for (int i = 0; i < n; ++i)
        if (HMENU hSub = GetSubMenu(hPopup, i))
            prepareTree(pBar, hSub, UINT(i));
}

const char* const kMenuBarClass = "KvMenuBar";

void registerMenuBarClass()
{
    static bool s_bDone = false;
    if (s_bDone)
        return;
    s_bDone = true;
    WindowClass wc;
    wc.strName = kMenuBarClass;
    wc.pfnProc = DefWindowProc;
    wc.makeWidget = [](WindowRec* pRec, const CREATESTRUCT&) -> QWidget* { return new MenuBarWidget(toHandle(pRec)); };
    registerBuiltInClass(std::move(wc));
}

} // namespace

HWND KvCreateMenuBar(HWND hFrame, UINT nId)
{
    if (!IsWindow(hFrame))
        return nullptr;
    ensureToolkit();
    registerMenuBarClass();
    return CreateWindowEx(0, kMenuBarClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, hFrame, (HMENU)(UINT_PTR)nId,
                          nullptr, nullptr);
}

void KvSetMenuBarMenu(HWND hBar, HMENU hMenu)
{
    if (MenuBarWidget* p = barWidget(hBar)) {
        p->m_hMenu = hMenu;
        p->rebuild();
    }
}

int KvMenuBarHeight(HWND hBar, int cx)
{
    MenuBarWidget* p = barWidget(hBar);
    if (!p)
        return 0;
    return p->heightForWidth(cx) > 0 ? p->heightForWidth(cx) : p->sizeHint().height();
}

BOOL KvMenuBarChanged(HWND hBar)
{
    MenuBarWidget* p = barWidget(hBar);
    return p && MenuBarWidget::signature(p->m_hMenu) != p->m_strShown;
}

int KvMenuBarItemCount(HWND hBar)
{
    MenuBarWidget* p = barWidget(hBar);
    return p ? int(p->actions().size()) : 0;
}

int KvMenuBarItemText(HWND hBar, int nPos, LPSTR lpszText, int cch)
{
    MenuBarWidget* p = barWidget(hBar);
    if (!p || nPos < 0 || nPos >= int(p->actions().size()) || !lpszText || cch <= 0)
        return 0;
    std::string s = fromQt(p->actions()[nPos]->text().remove('&'));
    s = s.substr(0, size_t(cch - 1));
    memcpy(lpszText, s.c_str(), s.size() + 1);
    return int(s.size());
}

BOOL KvMenuBarChoose(HWND hBar, int nPos, UINT nId)
{
    MenuBarWidget* p = barWidget(hBar);
    if (!p || !p->m_hMenu)
        return FALSE;
    // The bar's popups only, skipping separators as the bar does.
    int nShown = -1, n = GetMenuItemCount(p->m_hMenu);
    for (int i = 0; i < n; ++i) {
        BarItem item = barItem(p->m_hMenu, i);
        if (item.nType & MF_SEPARATOR)
            continue;
        if (++nShown != nPos)
            continue;
        if (!barItemEnabled(item))
            return FALSE;
        if (!item.hSub) {
            if (nId != item.nId)
                return FALSE;
            p->choose(nId);
            return TRUE;
        }
        prepareTree(p, item.hSub, UINT(i));
        if (nId == 0 || !barChoosable(item.hSub, nId))
            return FALSE;
        p->choose(nId);
        return TRUE;
    }
    return FALSE;
}
