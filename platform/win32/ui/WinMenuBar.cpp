// The frame's menu bar over QMenuBar. Each popup is rebuilt from the menu
// data whenever it opens, after the owner heard WM_INITMENUPOPUP for it, so
// that what update handlers changed is what the user sees.
#include "platform/win32/ui/WinMenuBar.h"

#include "platform/win32/ui/WinMenuQt_p.h"
#include "platform/win32/ui/WinImage_p.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <QAction>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QStyle>
#include <QToolButton>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>

#include <cstring>
#include <string>

namespace {

using namespace kvui;

// Mirrors a menu handle's top-level items as actions of a QMenuBar and reports to the owning
// frame, the parent of m_hBar, by window messages. The Kv functions find the widget through
// barWidget and do nothing useful without one. KvSetMenuBarMenu stores the handle and calls
// rebuild, which makes an empty QMenu for each submenu; opening one enters the menu loop, lets the
// owner update the data and then fills the popup. Choices go out through choose as posted
// WM_COMMAND messages. KvMenuBarChoose walks the same path without showing anything.
class MenuBarWidget : public QMenuBar
{
public:
    explicit MenuBarWidget(HWND hBar) : m_hBar(hBar) { setNativeMenuBar(false); }
    HMENU m_hMenu = nullptr;
    std::string m_strShown;  // the top-level items the bar was built from
    // True between WM_ENTERMENULOOP and WM_EXITMENULOOP, so that the owner hears them in pairs
    // however many popups open in between.
    bool m_bInLoop = false;

    HWND owner() const { return GetParent(m_hBar); }

    // Condenses what the bar depends on into one string that KvMenuBarChanged can compare: per
    // item the text, the submenu handle and the disabled bits. An enabled "File" whose submenu
    // handle is 4096 gives "File", \1, "4096:0", \2. Separators are included, and a null menu
    // gives an empty string.
    static std::string signature(HMENU hMenu)
    {
        std::string s;
        int n = hMenu ? GetMenuItemCount(hMenu) : 0;
        for (int i = 0; i < n; ++i) {
            kvmenu::Item item = kvmenu::itemAt(hMenu, i);
            s += item.strText + '\1' + std::to_string((uintptr_t)item.hSub) + ':' +
                 std::to_string(item.nState & (MF_GRAYED | MF_DISABLED)) + '\2';
        }
        return s;
    }

    // The callbacks capture this and are copied into the connections fill makes, so they serve
    // every submenu level below the bar.
    kvmenu::FillHooks hooks()
    {
        kvmenu::FillHooks h;
        h.onOpen = [this](HMENU hSub, UINT nIndex) { prepare(hSub, nIndex); };
        h.onChoose = [this](UINT nId) { choose(nId); };
        h.onHover = [this](HMENU hMenu, UINT nItem, UINT nFlags) {
            SendMessage(owner(), WM_MENUSELECT, MAKEWPARAM(nItem, nFlags), (LPARAM)hMenu);
        };
        return h;
    }

    void rebuild()
    {
        clear();
        // Taken before the items are read, so that KvMenuBarChanged measures later changes against
        // the state this build started from.
        m_strShown = signature(m_hMenu);
        int n = m_hMenu ? GetMenuItemCount(m_hMenu) : 0;
        for (int i = 0; i < n; ++i) {
            kvmenu::Item item = kvmenu::itemAt(m_hMenu, i);
            // Separators get no action, so a position on the bar can be smaller than the position
            // in the menu. KvMenuBarChoose has to skip them in the same way.
            if (item.nType & MF_SEPARATOR)
                continue;
            QString strLabel = toQt(item.strText);
            if (item.hSub) {
                QMenu* pMenu = addMenu(strLabel);
                pMenu->menuAction()->setEnabled(kvmenu::itemEnabled(item));
                HMENU hSub = item.hSub;
                // The position in the menu, separators counted, since that is what
                // WM_INITMENUPOPUP reports.
                UINT nIndex = UINT(i);
                QObject::connect(pMenu, &QMenu::aboutToShow, pMenu, [this, pMenu, hSub, nIndex] {
                    // The order matters: the owner hears that the loop began, then updates this
                    // popup's items, and only then are they read into the QMenu. Filling earlier
                    // would show the state from before the update.
                    enterLoop();
                    prepare(hSub, nIndex);
                    kvmenu::fill(pMenu, hSub, hooks());
                });
                // The loop ends once no popup of the bar is open any more.
                QObject::connect(pMenu, &QMenu::aboutToHide, pMenu, [this] {
                    // Queued because moving from one popup to the next hides the first before the
                    // second is up. By the time the call runs, activeAction tells whether the bar
                    // is still in use.
                    QMetaObject::invokeMethod(this, [this] { exitLoopUnlessOpen(); }, Qt::QueuedConnection);
                });
            } else {
                // A command right on the bar.
                QAction* pAction = addAction(strLabel);
                pAction->setEnabled(kvmenu::itemEnabled(item));
                UINT nId = item.nId;
                QObject::connect(pAction, &QAction::triggered, this, [this, nId] { choose(nId); });
            }
        }
        updateGeometry();
    }

    void enterLoop()
    {
        if (m_bInLoop)
            return;
        // Set before sending, so that a popup opened from within the owner's handler does not
        // announce the loop again.
        m_bInLoop = true;
        // FALSE tells the owner that the loop belongs to a menu bar; TrackPopupMenuEx sends TRUE.
        SendMessage(owner(), WM_ENTERMENULOOP, FALSE, 0);
    }

    void exitLoopUnlessOpen()
    {
        // Several hides can queue several calls. The first that finds no active action ends the
        // loop, and the rest find m_bInLoop already false.
        if (!m_bInLoop || activeAction())
            return;
        m_bInLoop = false;
        SendMessage(owner(), WM_EXITMENULOOP, FALSE, 0);
    }

    // Sent, not posted: the owner's changes must be in the menu data when this returns, as the
    // caller reads the items next. The high word FALSE says that this is not the window menu.
    void prepare(HMENU hPopup, UINT nIndex)
    {
        SendMessage(owner(), WM_INITMENUPOPUP, (WPARAM)hPopup, MAKELPARAM(nIndex, FALSE));
    }

    // As from a popup menu, the command arrives through the queue.
    void choose(UINT nId) { PostMessage(owner(), WM_COMMAND, MAKEWPARAM(nId, 0), 0); }

private:
    HWND m_hBar;
};

// Null when the handle has no widget or one of another kind, so the public functions accept any
// handle for which widgetOf returns a widget or null.
MenuBarWidget* barWidget(HWND hBar) { return dynamic_cast<MenuBarWidget*>(widgetOf(hBar)); }

const char* const kMenuBarClass = "KvMenuBar";

void registerMenuBarClass()
{
    // The class is registered on the first bar created; later calls return at once.
    static bool s_bDone = false;
    if (s_bDone)
        return;
    s_bDone = true;
    WindowClass wc;
    wc.strName = kMenuBarClass;
    wc.pfnProc = DefWindowProc;
    // The widget keeps its own window handle, from which owner() looks up the frame at each
    // message.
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
    // For a WS_CHILD window the menu parameter carries the child id. The bar starts with no size;
    // KvMenuBarHeight gives the height to lay it out with.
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

void KvSetMenuBarChildButtons(HWND hBar, HWND hChild)
{
    MenuBarWidget* p = barWidget(hBar);
    if (!p)
        return;
    QWidget* pOld = p->cornerWidget(Qt::TopRightCorner);
    // The right corner widget remembers its child in the kvChild property. A repeated call for the
    // same child stops here and leaves the layout alone.
    if (pOld && pOld->property("kvChild").value<quintptr>() == quintptr(hChild))
        return;
    // Each corner emptied lays the bar out anew: only one that holds a widget.
    if (pOld) {
        p->setCornerWidget(nullptr, Qt::TopRightCorner);
        delete pOld;
    }
    // The icon goes together with the buttons, before the new child is looked at, so a null or
    // destroyed hChild leaves both corners empty.
    if (QWidget* pOldIcon = p->cornerWidget(Qt::TopLeftCorner)) {
        p->setCornerWidget(nullptr, Qt::TopLeftCorner);
        delete pOldIcon;
    }
    if (!IsWindow(hChild))
        return;
    // The maximised document window's icon stands at the bar's left, as its
    // caption is gone.
    if (QImage* pIcon = imageOfHandle((HANDLE)captionIcon(rec(hChild)))) {
        auto* pLabel = new QLabel(p);
        pLabel->setObjectName("kvChildIcon");
        const int nSize = p->style()->pixelMetric(QStyle::PM_SmallIconSize);
        pLabel->setPixmap(QPixmap::fromImage(pIcon->scaled(nSize, nSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        pLabel->setContentsMargins(2, 0, 2, 0);
        p->setCornerWidget(pLabel, Qt::TopLeftCorner);
        pLabel->show();
    }
    auto* pButtons = new QWidget(p);
    pButtons->setProperty("kvChild", quintptr(hChild));
    auto* pLayout = new QHBoxLayout(pButtons);
    pLayout->setContentsMargins(0, 0, 2, 0);
    pLayout->setSpacing(1);
    const struct { QStyle::StandardPixmap icon; UINT nCommand; const char* pszName; } aButtons[] = {
        {QStyle::SP_TitleBarMinButton, SC_MINIMIZE, "kvChildMinimize"},
        {QStyle::SP_TitleBarNormalButton, SC_RESTORE, "kvChildRestore"},
        {QStyle::SP_TitleBarCloseButton, SC_CLOSE, "kvChildClose"},
    };
    for (const auto& b : aButtons) {
        auto* pButton = new QToolButton(pButtons);
        pButton->setObjectName(b.pszName);
        pButton->setIcon(p->style()->standardIcon(b.icon));
        pButton->setAutoRaise(true);
        const UINT nCommand = b.nCommand;
        // The child may be gone while its buttons still stand, hence the check at click time. The
        // command is posted, so the child does not act inside the button's own click signal, where
        // a changed state could lead to the button being deleted.
        QObject::connect(pButton, &QToolButton::clicked, pButton, [hChild, nCommand]() {
            if (IsWindow(hChild))
                PostMessage(hChild, WM_SYSCOMMAND, nCommand, 0);
        });
        pLayout->addWidget(pButton);
    }
    p->setCornerWidget(pButtons, Qt::TopRightCorner);
    pButtons->show();
}

int KvMenuBarHeight(HWND hBar, int cx)
{
    MenuBarWidget* p = barWidget(hBar);
    if (!p)
        return 0;
    int cy = p->heightForWidth(cx);
    // A layout that gives no positive height for this width falls back to the size hint.
    return cy > 0 ? cy : p->sizeHint().height();
}

BOOL KvMenuBarChanged(HWND hBar)
{
    MenuBarWidget* p = barWidget(hBar);
    return p && MenuBarWidget::signature(p->m_hMenu) != p->m_strShown;
}

int KvMenuBarItemCount(HWND hBar)
{
    MenuBarWidget* p = barWidget(hBar);
    // Counts actions, which leaves out separators; these are the positions KvMenuBarItemText and
    // KvMenuBarChoose take.
    return p ? int(p->actions().size()) : 0;
}

int KvMenuBarItemText(HWND hBar, int nPos, LPSTR lpszText, int cch)
{
    MenuBarWidget* p = barWidget(hBar);
    if (!p || nPos < 0 || nPos >= int(p->actions().size()) || !lpszText || cch <= 0)
        return 0;
    std::string s = fromQt(p->actions()[nPos]->text().remove('&'));
    // Leaves room for the terminating null: with cch 4, "File" is cut to "Fil", four bytes are
    // copied and 3 is returned.
    s = s.substr(0, size_t(cch - 1));
    memcpy(lpszText, s.c_str(), s.size() + 1);
    return int(s.size());
}

BOOL KvMenuBarChoose(HWND hBar, int nPos, UINT nId)
{
    MenuBarWidget* p = barWidget(hBar);
    if (!p || !p->m_hMenu)
        return FALSE;
    // The bar's items only, skipping separators as the bar does.
    int nShown = -1, n = GetMenuItemCount(p->m_hMenu);
    for (int i = 0; i < n; ++i) {
        kvmenu::Item item = kvmenu::itemAt(p->m_hMenu, i);
        if (item.nType & MF_SEPARATOR)
            continue;
        // nPos counts shown items and i counts menu items. With File, a separator and Edit, nPos 1
        // is reached at i = 2, and 2 is the index the owner hears.
        if (++nShown != nPos)
            continue;
        if (!kvmenu::itemEnabled(item))
            return FALSE;
        // A command right on the bar has no popup to update, so nId must match its own id; 0 does
        // not merely open it.
        if (!item.hSub) {
            if (nId != item.nId)
                return FALSE;
            p->choose(nId);
            return TRUE;
        }
        // All levels are updated before choosable looks, since the owner's handlers may enable,
        // disable or add the very item asked for.
        kvmenu::openTree(item.hSub, UINT(i), [p](HMENU hSub, UINT nIndex) { p->prepare(hSub, nIndex); });
        if (nId == 0 || !kvmenu::choosable(item.hSub, nId))
            return FALSE;
        p->choose(nId);
        return TRUE;
    }
    return FALSE;
}
