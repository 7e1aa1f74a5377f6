// Dialogs: the dialog window class, dialogs made from resource templates and
// laid out once with Qt layouts (labels beside their controls, group boxes,
// button rows, sizes scaled by DPI), the default dialog procedure and
// keyboard handling, modal runs that a test can answer, dialog-item
// functions and message boxes.
#include "platform/win32/ui/WinDialog_p.h"
#include "platform/spread/SS32D25.h"

#include "platform/win32/WinError.h"
#include "platform/win32/ui/WinControls_p.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinImage_p.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinResource_p.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace kvui {

namespace {

// Whether the toolkit shows its windows to anybody.
bool hasVisibleScreen()
{
    const QString strPlatform = QGuiApplication::platformName();
    return strPlatform != "offscreen" && strPlatform != "minimal";
}

ModalHook g_pfnModalHook = nullptr;
MessageBoxHook g_pfnMessageBoxHook = nullptr;

class DialogImpl : public ControlImpl
{
public:
    LRESULT proc(WindowRec* p, UINT msg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
    DLGPROC pfnDlgProc = nullptr;
    UINT nTemplateId = 0;
    INT_PTR nResult = 0;
    bool bEnded = false;
    bool bModal = false;
    int nDefId = IDOK;
    HWND hLastFocus = nullptr;
    // Where the focus was before the dialog took it: it goes back there.
    HWND hFocusBefore = nullptr;
    // A dialog taller than the screen shows part of itself and scrolls its
    // controls: how far they are scrolled and the step of one line.
    bool bScrolls = false;
    int nScrolled = 0;
    int nLine = 20;
    QEventLoop* pLoop = nullptr;
};

DialogImpl* dialogImpl(HWND h)
{
    WindowRec* p = rec(h);
    return p ? dynamic_cast<DialogImpl*>(p->impl.get()) : nullptr;
}

LRESULT DialogImpl::proc(WindowRec*, UINT, WPARAM, LPARAM, bool& bHandled)
{
    bHandled = false;
    return 0;
}

// The dialog class's procedure: the dialog procedure first, then the
// default dialog behaviour.
LRESULT CALLBACK dialogClassProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    DialogImpl* d = dialogImpl(hWnd);
    if (d && d->pfnDlgProc) {
        INT_PTR r = d->pfnDlgProc(hWnd, msg, wParam, lParam);
        if (r) {
            if (msg == WM_INITDIALOG || msg == WM_CTLCOLORDLG || msg == WM_CTLCOLORSTATIC ||
                msg == WM_CTLCOLORBTN || msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX)
                return r;
            return rec(hWnd) ? (LRESULT)GetWindowLongPtr(hWnd, DWLP_MSGRESULT) : 0;
        }
        if (!rec(hWnd))
            return 0;
    }
    return DefDlgProc(hWnd, msg, wParam, lParam);
}

QWidget* makeDialogWidget(WindowRec* p, const CREATESTRUCT&)
{
    Qt::WindowFlags f = (p->dwStyle & WS_CHILD) ? Qt::Widget : Qt::Dialog;
    if (!(p->dwStyle & WS_CHILD)) {
        if (!(p->dwStyle & WS_CAPTION))
            f |= Qt::FramelessWindowHint;
        if (p->dwExStyle & WS_EX_CONTEXTHELP)
            f |= Qt::WindowContextHelpButtonHint;
    }
    auto* w = new WindowWidget(p, nullptr, f);
    w->setAutoFillBackground(false);
    return w;
}

ControlImpl* makeDialogImpl(WindowRec*) { return new DialogImpl; }

bool isKind(const kvres::DlgNode& n, const char* k) { return n.kind == kvres::DlgNode::Control && n.strKind == k; }

// Builds the layout of one box of the template. Controls are the dialog's
// children already; the layouts only place them.
class TemplateLayout
{
public:
    TemplateLayout(HWND hDlg, UINT nDpi) : m_hDlg(hDlg), m_nDpi(nDpi) {}

    int s(int n) const { return scaleByDpi(n, m_nDpi); }

    QWidget* widgetOfId(const kvres::DlgNode& n)
    {
        auto it = m_nodeWidgets.find(&n);
        return it == m_nodeWidgets.end() ? nullptr : it->second;
    }

    void remember(const kvres::DlgNode& n, HWND h) { m_nodeWidgets[&n] = widgetOf(h); }

    // The widget of a control, sized by its hints.
    QWidget* prepared(const kvres::DlgNode& n)
    {
        QWidget* w = widgetOfId(n);
        if (!w)
            return nullptr;
        QSizePolicy sp = w->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        const std::string& k = n.strKind;
        bool bMulti = (k == "edit" && (n.dwStyle & ES_MULTILINE)) || k == "richedit" || k == "list" ||
                      k == "listctrl" || k == "tree" || k == "tab" || k == "custom";
        if (bMulti) {
            sp.setVerticalPolicy(QSizePolicy::Expanding);
            sp.setHorizontalPolicy(QSizePolicy::Expanding);
            w->setMinimumSize(s(120), s(n.nHeight ? n.nHeight : 80));
        }
        if (k == "edit" || k == "combo" || k == "droplist" || k == "combosimple")
            w->setMinimumWidth(s(80));
        if (k == "progress" || k == "slider" || k == "separator")
            sp.setHorizontalPolicy(QSizePolicy::Expanding);
        if (k == "separator")
            w->setFixedHeight(s(2));
        if (k == "picture" && !n.nImage && !n.nWidth)
            w->setMinimumSize(s(32), s(32));
        if (n.nWidth)
            w->setMinimumWidth(s(n.nWidth));
        if (n.nHeight)
            w->setMinimumHeight(s(n.nHeight));
        if (k == "button") {
            w->setMinimumWidth(std::max(w->minimumWidth(), s(75)));
            w->setMinimumHeight(std::max(w->minimumHeight(), s(23)));
        }
        w->setSizePolicy(sp);
        return w;
    }

    void addBox(QBoxLayout* lay, const kvres::DlgNode& box)
    {
        const auto& kids = box.children;
        bool bColumn = box.kind == kvres::DlgNode::Column || box.kind == kvres::DlgNode::Group;
        QGridLayout* grid = nullptr;
        for (size_t i = 0; i < kids.size(); ++i) {
            const kvres::DlgNode& n = kids[i];
            // A label with a control after it is laid out beside it.
            bool bPair = bColumn && isKind(n, "label") && !n.bLabelAbove && i + 1 < kids.size() &&
                         kids[i + 1].kind == kvres::DlgNode::Control && !isKind(kids[i + 1], "label") &&
                         !isKind(kids[i + 1], "text");
            if (bPair) {
                if (!grid) {
                    grid = new QGridLayout;
                    grid->setHorizontalSpacing(s(6));
                    grid->setVerticalSpacing(s(6));
                    grid->setColumnStretch(1, 1);
                    lay->addLayout(grid);
                }
                int row = grid->rowCount();
                if (QWidget* lw = prepared(n))
                    grid->addWidget(lw, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
                const kvres::DlgNode& c = kids[++i];
                if (QWidget* cw = prepared(c))
                    grid->addWidget(cw, row, 1);
                continue;
            }
            grid = nullptr;
            addNode(lay, n);
        }
    }

    void addNode(QBoxLayout* lay, const kvres::DlgNode& n)
    {
        switch (n.kind) {
        case kvres::DlgNode::Control: {
            // A spin with a buddy is placed on it after layout; one without
            // stands where the template puts it.
            if (n.strKind == "spin" && (n.dwStyle & UDS_AUTOBUDDY))
                return;
            if (QWidget* w = prepared(n)) {
                bool bRow = lay->direction() == QBoxLayout::LeftToRight;
                Qt::Alignment a = bRow ? Qt::AlignVCenter : Qt::Alignment();
                lay->addWidget(w, (w->sizePolicy().horizontalPolicy() == QSizePolicy::Expanding && bRow) ? 1 : 0, a);
            }
            return;
        }
        case kvres::DlgNode::Column:
        case kvres::DlgNode::Row: {
            auto* sub = new QBoxLayout(n.kind == kvres::DlgNode::Row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
            sub->setSpacing(s(6));
            addBox(sub, n);
            lay->addLayout(sub, n.kind == kvres::DlgNode::Column ? 1 : 0);
            return;
        }
        case kvres::DlgNode::Overlay: {
            // Every item in the same cell, from the top: the place is as
            // large as the largest of them.
            auto* sub = new QGridLayout;
            sub->setContentsMargins(0, 0, 0, 0);
            for (const auto& c : n.children) {
                auto* cell = new QVBoxLayout;
                cell->setSpacing(s(6));
                addNode(cell, c);
                cell->addStretch(1);
                sub->addLayout(cell, 0, 0);
            }
            lay->addLayout(sub);
            return;
        }
        case kvres::DlgNode::Group: {
            auto* sub = new QVBoxLayout;
            QWidget* gw = widgetOfId(n);
            int top = gw ? gw->fontMetrics().height() + s(6) : s(18);
            sub->setContentsMargins(s(9), top, s(9), s(9));
            sub->setSpacing(s(6));
            addBox(sub, n);
            lay->addLayout(sub);
            m_groups.push_back({gw, sub});
            return;
        }
        case kvres::DlgNode::Buttons: {
            auto* sub = new QHBoxLayout;
            sub->setSpacing(s(6));
            if (n.nAlign != 1)
                sub->addStretch(1);
            for (const auto& c : n.children)
                addNode(sub, c);
            if (n.nAlign != 0)
                sub->addStretch(1);
            lay->addLayout(sub);
            return;
        }
        case kvres::DlgNode::Stretch:
            lay->addStretch(1);
            return;
        case kvres::DlgNode::Space:
            lay->addSpacing(s(n.nSpace));
            return;
        }
    }

    struct GroupPlace
    {
        QWidget* box;
        QLayout* lay;
    };
    std::vector<GroupPlace> m_groups;
    std::map<const kvres::DlgNode*, QWidget*> m_nodeWidgets;
    HWND m_hDlg;
    UINT m_nDpi;
};

void createControls(HWND hDlg, HINSTANCE hInst, const kvres::DlgNode& box, TemplateLayout& lay)
{
    for (const auto& n : box.children) {
        if (n.kind == kvres::DlgNode::Control || n.kind == kvres::DlgNode::Group) {
            HWND h = CreateWindowEx(n.dwExStyle, n.strClass.c_str(), n.strText.c_str(), n.dwStyle, 0, 0, 0, 0, hDlg,
                                    (HMENU)(INT_PTR)n.nId, hInst, nullptr);
            if (h) {
                lay.remember(n, h);
                if (n.nImage) {
                    // A shared icon belongs to nobody; every other picture is the control's.
                    HANDLE hOwn = nullptr;
                    if ((n.dwStyle & SS_TYPEMASK) == SS_ICON && n.strClass == WC_STATIC)
                        SendMessage(h, STM_SETICON, (WPARAM)LoadIcon(hInst, MAKEINTRESOURCE(n.nImage)), 0);
                    else if (n.strClass == WC_STATIC) {
                        hOwn = LoadBitmap(hInst, MAKEINTRESOURCE(n.nImage));
                        SendMessage(h, STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)hOwn);
                    } else {
                        const UINT nType = (n.dwStyle & BS_ICON) ? IMAGE_ICON : IMAGE_BITMAP;
                        hOwn = LoadImage(hInst, MAKEINTRESOURCE(n.nImage), nType, 0, 0, 0);
                        SendMessage(h, BM_SETIMAGE, nType, (LPARAM)hOwn);
                    }
                    if (WindowRec* r = rec(h))
                        r->hTemplateImage = hOwn;
                }
            }
        }
        if (n.kind != kvres::DlgNode::Control)
            createControls(hDlg, hInst, n, lay);
    }
}

// Tab follows the controls' order in the template, as the system takes it
// from their Z order; the toolkit's own focus chain follows the order in
// which widgets entered the window, which the toolkit may have rearranged
// while the controls were made and placed.
void orderTabsAsCreated(HWND hDlg)
{
    WindowRec* p = rec(hDlg);
    if (!p)
        return;
    // The dialog itself is no tab stop: a box framed for scrolling, a page
    // of a sheet or a form sits in the toolkit's focus chain like a
    // control, and Tab landing there would hand the focus back to the
    // first control instead of going on.
    if (QWidget* pDlg = widgetOf(hDlg))
        pDlg->setFocusPolicy(Qt::ClickFocus);
    QWidget* pPrev = nullptr;
    for (HWND h : p->children) {
        QWidget* c = widgetOf(h);
        if (!c)
            continue;
        if (pPrev)
            QWidget::setTabOrder(pPrev, c);
        pPrev = c;
    }
}

// Lays the controls out with Qt layouts once; afterwards the controls sit at
// fixed positions like the system's, and the program moves them itself.
void layoutTemplate(HWND hDlg, const kvres::DialogTemplate& t, TemplateLayout& tl)
{
    QWidget* dlg = widgetOf(hDlg);
    if (!dlg)
        return;
    int m = tl.s(11);
    auto* root = new QVBoxLayout;
    root->setContentsMargins(m, m, m, m);
    root->setSpacing(tl.s(6));
    tl.addBox(root, t.body);
    auto* holder = new QWidget;
    holder->setLayout(root);
    QSize hint = root->sizeHint();
    QSize size(std::max(hint.width(), tl.s(t.nWidth)), std::max(hint.height(), tl.s(t.nHeight)));
    // A label that wraps needs more lines at the width it gets than its
    // hint tells; laid out at the hint's height its last lines were cut off.
    if (root->hasHeightForWidth())
        size.setHeight(std::max(size.height(), root->heightForWidth(size.width())));
    holder->resize(size);
    root->setGeometry(QRect(QPoint(0, 0), size));
    root->activate();
    for (auto& g : tl.m_groups)
        if (g.box)
            g.box->setGeometry(g.lay->geometry());
    // Take every control back to the dialog at the place the layout gave it.
    std::vector<std::pair<QWidget*, QRect>> places;
    for (auto& kv : tl.m_nodeWidgets) {
        QWidget* w = kv.second;
        if (!w)
            continue;
        // Controls in the layouts are the holder's children now; group
        // boxes were placed in the holder's coordinates directly.
        places.push_back({w, w->geometry()});
    }
    delete root;
    for (auto& pl : places) {
        pl.first->setParent(dlg);
        // The bounds only steered the layout: from here on a control is
        // exactly as large as the program makes it, however small.
        pl.first->setMinimumSize(0, 0);
        pl.first->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        pl.first->setGeometry(pl.second);
        WindowRec* r = rec(handleOfWidget(pl.first));
        pl.first->setVisible(r && (r->dwStyle & WS_VISIBLE));
    }
    delete holder;
    for (auto& g : tl.m_groups)
        if (g.box)
            g.box->lower();
    // Size the dialog so that its client area is the laid-out size.
    dlg->resize(size);
    for (auto& pl : places)
        noteGeometry(handleOfWidget(pl.first));
    // Spins take their place on their buddies now that those have one.
    for (auto& pl : places) {
        HWND h = handleOfWidget(pl.first);
        WindowRec* r = rec(h);
        if (r && r->strClass == UPDOWN_CLASS) {
            HWND hBuddy = (HWND)SendMessage(h, UDM_GETBUDDY, 0, 0);
            SendMessage(h, UDM_SETBUDDY, (WPARAM)hBuddy, 0);
        }
    }
}

// The first child of a dialog, in creation order, that the test accepts.
HWND firstChildWhere(HWND hDlg, bool (*pfnTest)(const WindowRec&))
{
    WindowRec* p = rec(hDlg);
    if (!p)
        return nullptr;
    for (HWND h : p->children)
        if (WindowRec* c = rec(h); c && pfnTest(*c))
            return h;
    return nullptr;
}

HWND templateDefaultButton(HWND hDlg)
{
    return firstChildWhere(hDlg, [](const WindowRec& c) {
        return c.strClass == WC_BUTTON && (c.dwStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    });
}

HWND firstTabItem(HWND hDlg)
{
    return firstChildWhere(hDlg, [](const WindowRec& c) {
        return (c.dwStyle & WS_TABSTOP) && (c.dwStyle & WS_VISIBLE) && !(c.dwStyle & WS_DISABLED);
    });
}

// The window a modal window of hOwner goes over: hOwner, or the modal
// window it shows, or the one that one shows, and so on.
HWND topModalOf(HWND hOwner)
{
    for (int nDepth = 0; nDepth < 64; ++nDepth) {
        WindowRec* p = rec(hOwner);
        if (!p || !p->hLastActivePopup || p->hLastActivePopup == hOwner || !IsWindowVisible(p->hLastActivePopup))
            break;
        hOwner = p->hLastActivePopup;
    }
    return hOwner;
}

// Stacks a top-level window above its owner without making it the owner's
// Qt child: a child would be disabled with the owner while it is modal.
void stackOverOwner(QWidget* w, HWND hOwner)
{
    QWidget* pOwner = widgetOf(hOwner);
    if (!w || !pOwner)
        return;
    pOwner = pOwner->window();
    w->winId();
    pOwner->winId();
    if (w->windowHandle() && pOwner->windowHandle())
        w->windowHandle()->setTransientParent(pOwner->windowHandle());
}

// What a modal window does to its owner while it runs, as on the desktop:
// a drag in progress ends, open popup menus close, the owner is disabled,
// and afterwards it is enabled, activated and given its focus back.
class ModalOwnerScope
{
public:
    ModalOwnerScope(HWND hOwner, HWND hFocus) : m_hOwner(hOwner), m_hFocus(hFocus)
    {
        if (GetCapture())
            ReleaseCapture();
        for (int i = 0; i < 16; ++i) {
            QWidget* pPopup = QApplication::activePopupWidget();
            if (!pPopup)
                break;
            pPopup->close();
            if (QApplication::activePopupWidget() == pPopup)
                break;
        }
        if (m_hOwner && IsWindowEnabled(m_hOwner)) {
            EnableWindow(m_hOwner, FALSE);
            m_bDisabled = true;
        }
        enterModal();
    }
    ~ModalOwnerScope()
    {
        leaveModal();
        if (m_bDisabled && rec(m_hOwner))
            EnableWindow(m_hOwner, TRUE);
        if (!rec(m_hOwner))
            return;
        SetActiveWindow(m_hOwner);
        // A dialog owner gets back the control that had the focus. Any other
        // owner takes the focus itself, as the desktop's activation gives it,
        // and passes it on: a frame to its active view, so that the plan
        // follows the pointer again even when the input bar had the focus.
        if (dialogImpl(m_hOwner) != nullptr) {
            if (rec(m_hFocus) && IsWindowEnabled(m_hFocus) && IsWindowVisible(m_hFocus) &&
                (m_hFocus == m_hOwner || IsChild(m_hOwner, m_hFocus)))
                SetFocus(m_hFocus);
            return;
        }
        const HWND hNow = GetFocus();
        if (hNow != m_hOwner && !IsChild(m_hOwner, hNow))
            SetFocus(m_hOwner);
    }
    ModalOwnerScope(const ModalOwnerScope&) = delete;
    ModalOwnerScope& operator=(const ModalOwnerScope&) = delete;

private:
    HWND m_hOwner;
    HWND m_hFocus;
    bool m_bDisabled = false;
};

// A message box: centred over its owner, the default button focused, and
// Escape and the close button live only where the box has an answer for them.
class MessageBoxWidget : public QMessageBox
{
public:
    MessageBoxWidget(HWND hOwner, bool bEscape) : QMessageBox(nullptr), m_hOwner(hOwner), m_bEscape(bEscape)
    {
        if (!bEscape)
            setWindowFlag(Qt::WindowCloseButtonHint, false);
        stackOverOwner(this, hOwner);
    }

protected:
    void showEvent(QShowEvent* e) override
    {
        QMessageBox::showEvent(e);
        RECT rc{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        if (m_hOwner && IsWindowVisible(m_hOwner))
            GetWindowRect(m_hOwner, &rc);
        QSize sz = frameGeometry().size();
        int x = rc.left + (rc.right - rc.left - sz.width()) / 2;
        int y = rc.top + (rc.bottom - rc.top - sz.height()) / 2;
        if (QScreen* scr = screen()) {
            QRect a = scr->availableGeometry();
            x = std::clamp(x, a.left(), std::max(a.left(), a.right() - sz.width()));
            y = std::clamp(y, a.top(), std::max(a.top(), a.bottom() - sz.height()));
        }
        move(x, y);
        if (QPushButton* d = defaultButton())
            d->setFocus(Qt::OtherFocusReason);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Escape && !m_bEscape) {
            e->accept();
            return;
        }
        QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override
    {
        if (!m_bEscape && !clickedButton()) {
            e->ignore();
            return;
        }
        QMessageBox::closeEvent(e);
    }

private:
    HWND m_hOwner;
    bool m_bEscape;
};

void scrollIntoView(HWND hDlg, QWidget* pFocus);

// A top-level dialog whose laid-out size does not fit the screen's work
// area (less a caption and frame) is made as tall as fits and given a
// vertical scroll bar that moves its controls, so every control, the
// buttons at the bottom too, can be reached.
void fitDialogToScreen(HWND hDlg, DialogImpl* d)
{
    QWidget* w = widgetOf(hDlg);
    if (!w)
        return;
    UINT nDpi = GetDpiForWindow(hDlg);
    int nAvail = GetSystemMetrics(SM_CYMAXIMIZED) - GetSystemMetricsForDpi(SM_CYCAPTION, nDpi) -
                 2 * GetSystemMetricsForDpi(SM_CYFRAME, nDpi);
    int nContent = w->height();
    if (nAvail <= 0 || nContent <= nAvail)
        return;
    d->bScrolls = true;
    d->nLine = std::max(1, w->fontMetrics().height());
    int cxBar = GetSystemMetricsForDpi(SM_CXVSCROLL, nDpi);
    ShowScrollBar(hDlg, SB_VERT, TRUE);
    w->resize(w->width() + cxBar, nAvail);
    noteGeometry(hDlg);
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = nContent - 1;
    si.nPage = UINT(nAvail);
    si.nPos = 0;
    SetScrollInfo(hDlg, SB_VERT, &si, TRUE);
    // Whichever way the focus reaches a control out of sight (Tab, a
    // mnemonic, the program), the controls scroll until it shows.
    QObject::connect(qApp, &QApplication::focusChanged, w, [hDlg](QWidget*, QWidget* now) {
        scrollIntoView(hDlg, now);
    });
}

// Scrolls a fitted dialog's controls to a new position of its bar.
void scrollDialogTo(HWND hDlg, DialogImpl* d, int nPos)
{
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    GetScrollInfo(hDlg, SB_VERT, &si);
    nPos = std::clamp(nPos, si.nMin, std::max(si.nMin, si.nMax - int(si.nPage) + 1));
    int dy = d->nScrolled - nPos;
    if (!dy)
        return;
    d->nScrolled = nPos;
    std::vector<HWND> kids = rec(hDlg)->children;
    for (HWND h : kids) {
        QWidget* c = widgetOf(h);
        if (!c)
            continue;
        SetWindowPos(h, nullptr, c->x(), c->y() + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetScrollPos(hDlg, SB_VERT, nPos, TRUE);
    InvalidateRect(hDlg, nullptr, TRUE);
}

void scrollIntoView(HWND hDlg, QWidget* pFocus)
{
    DialogImpl* d = dialogImpl(hDlg);
    QWidget* w = widgetOf(hDlg);
    if (!d || !d->bScrolls || !w || !pFocus || !w->isAncestorOf(pFocus))
        return;
    RECT rcClient;
    GetClientRect(hDlg, &rcClient);
    const QRect rc(pFocus->mapTo(w, QPoint(0, 0)), pFocus->size());
    const int nMargin = d->nLine / 2;
    if (rc.top() < nMargin)
        scrollDialogTo(hDlg, d, d->nScrolled + rc.top() - nMargin);
    else if (rc.bottom() >= rcClient.bottom - nMargin)
        scrollDialogTo(hDlg, d, d->nScrolled + rc.bottom() + 1 - rcClient.bottom + nMargin);
}

void scrollDialog(HWND hDlg, DialogImpl* d, UINT nCode, int nThumb)
{
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    GetScrollInfo(hDlg, SB_VERT, &si);
    int nPos = d->nScrolled;
    switch (nCode) {
    case SB_LINEUP: nPos -= d->nLine; break;
    case SB_LINEDOWN: nPos += d->nLine; break;
    case SB_PAGEUP: nPos -= int(si.nPage); break;
    case SB_PAGEDOWN: nPos += int(si.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: nPos = nThumb; break;
    case SB_TOP: nPos = si.nMin; break;
    case SB_BOTTOM: nPos = si.nMax; break;
    default: return;
    }
    scrollDialogTo(hDlg, d, nPos);
}

} // namespace

void setModalHook(ModalHook pfn) { g_pfnModalHook = pfn; }
void setMessageBoxHook(MessageBoxHook pfn) { g_pfnMessageBoxHook = pfn; }

UINT dialogTemplateId(HWND hDlg)
{
    DialogImpl* d = dialogImpl(hDlg);
    return d ? d->nTemplateId : 0;
}

void setDialogTemplateId(HWND hDlg, UINT nId)
{
    if (DialogImpl* d = dialogImpl(hDlg))
        d->nTemplateId = nId;
}

const kvres::DialogTemplate* templateOf(HINSTANCE hInst, UINT nTemplateId)
{
    return findDialogTemplate(hInst, nTemplateId, true);
}

SIZE templateClientSize(HINSTANCE hInst, UINT nTemplateId, UINT nDpi)
{
    SIZE s{0, 0};
    const kvres::DialogTemplate* t = findDialogTemplate(hInst, nTemplateId, true);
    if (!t)
        return s;
    // A throw-away window laid out like the real one.
    HWND h = CreateWindowEx(0, WC_DIALOG, "", (t->dwStyle & ~WS_VISIBLE & ~WS_CHILD) | WS_POPUP, 0, 0, 10, 10, nullptr,
                            nullptr, hInst, nullptr);
    if (!h)
        return s;
    TemplateLayout tl(h, nDpi);
    createControls(h, hInst, t->body, tl);
    layoutTemplate(h, *t, tl);
    RECT rc;
    GetClientRect(h, &rc);
    s = {rc.right, rc.bottom};
    DestroyWindow(h);
    return s;
}

bool isDialogWindow(HWND hWnd) { return dialogImpl(hWnd) != nullptr; }

bool dialogEnded(HWND hDlg)
{
    DialogImpl* d = dialogImpl(hDlg);
    return !d || d->bEnded;
}

void registerDialogClass()
{
    WindowClass wc;
    wc.strName = WC_DIALOG;
    wc.pfnProc = dialogClassProc;
    wc.makeWidget = makeDialogWidget;
    wc.makeImpl = makeDialogImpl;
    wc.hbrBackground = (HBRUSH)(ULONG_PTR)(COLOR_BTNFACE + 1);
    wc.cbWndExtra = 32;
    registerBuiltInClass(std::move(wc));
}

void ensureDefaultClasses()
{
    static bool s_bDone = false;
    if (s_bDone)
        return;
    s_bDone = true;
    registerStandardControls();
    registerCommonControls();
    registerDialogClass();
    registerScrollBarControl();
    // The grid lives in its own library; naming it here keeps its class
    // available to every dialog template even where nothing else calls it.
    SpreadRegisterClass();
}

HWND createDialog(HINSTANCE hInst, UINT nTemplateId, HWND hParent, DLGPROC pfnDlgProc, LPARAM lInit, bool bForModalRun)
{
    ensureToolkit();
    ensureDefaultClasses();
    const kvres::DialogTemplate* t = findDialogTemplate(hInst, nTemplateId, true);
    if (!t) {
        SetLastError(1814); // ERROR_RESOURCE_NAME_NOT_FOUND
        return nullptr;
    }
    DWORD dwStyle = t->dwStyle & ~WS_VISIBLE;
    if (bForModalRun && (dwStyle & WS_CHILD))
        dwStyle = (dwStyle & ~WS_CHILD) | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    HWND hFocusBefore = GetFocus();
    HWND hDlg = CreateWindowEx(t->dwExStyle, WC_DIALOG, t->strCaption.c_str(), dwStyle, 0, 0, 10, 10, hParent,
                               nullptr, hInst, nullptr);
    if (!hDlg)
        return nullptr;
    DialogImpl* d = dialogImpl(hDlg);
    d->pfnDlgProc = pfnDlgProc;
    d->nTemplateId = nTemplateId;
    d->hFocusBefore = hFocusBefore;
    TemplateLayout tl(hDlg, GetDpiForWindow(hParent ? hParent : hDlg));
    createControls(hDlg, hInst, t->body, tl);
    layoutTemplate(hDlg, *t, tl);
    if (!rec(hDlg))
        return nullptr;
    orderTabsAsCreated(hDlg);
    // Return answers the template's default push button until the program
    // names another one.
    if (HWND hDef = templateDefaultButton(hDlg))
        d->nDefId = GetDlgCtrlID(hDef);
    // A top-level dialog opens centred over its owner (or the screen); the
    // program may move it in WM_INITDIALOG.
    if (!(dwStyle & WS_CHILD)) {
        fitDialogToScreen(hDlg, d);
        QWidget* w = widgetOf(hDlg);
        RECT rcOwner{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        if (HWND hOwner = GetParent(hDlg); hOwner && IsWindowVisible(hOwner))
            GetWindowRect(hOwner, &rcOwner);
        int x = rcOwner.left + (rcOwner.right - rcOwner.left - w->width()) / 2;
        int y = rcOwner.top + (rcOwner.bottom - rcOwner.top - w->height()) / 2;
        w->move(std::max(0, x), std::max(0, y));
        noteGeometry(hDlg);
    }
    HWND hFocus = firstTabItem(hDlg);
    LRESULT bSetFocus = SendMessage(hDlg, WM_INITDIALOG, (WPARAM)hFocus, lInit);
    if (!rec(hDlg))
        return nullptr;
    if (bSetFocus) {
        if (HWND h = firstTabItem(hDlg))
            SetFocus(h);
    }
    if (t->dwStyle & WS_VISIBLE)
        ShowWindow(hDlg, SW_SHOW);
    return hDlg;
}

namespace {

// The framework tells a modal dialog when its loop has run dry
// (WM_KICKIDLE), so that what follows the user's input (a toolbar's pressed
// buttons, fields that show the selection) is brought up to date: once when
// the dialog first waits and again after each input of the user. Only input
// from the window system counts, so an idle handler that repaints or posts
// cannot keep the loop awake; a loop run above this one (a box over the
// dialog) does not speak for the dialog.
class IdleKicker : public QObject
{
public:
    explicit IdleKicker(HWND hDlg) : m_hDlg(hDlg), m_nLevel(QThread::currentThread()->loopLevel() + 1)
    {
        qApp->installEventFilter(this);
        if (QAbstractEventDispatcher* pDispatcher = QAbstractEventDispatcher::instance())
            m_connection = QObject::connect(pDispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                                            [this] { vKick(); });
    }
    ~IdleKicker() override
    {
        QObject::disconnect(m_connection);
        qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->spontaneous() && bIsUserInput(e->type()))
            m_bPending = true;
        return false;
    }

private:
    static bool bIsUserInput(QEvent::Type t)
    {
        switch (t) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::InputMethod:
            return true;
        default:
            return false;
        }
    }
    void vKick()
    {
        if (!m_bPending || QThread::currentThread()->loopLevel() != m_nLevel || !rec(m_hDlg) || dialogEnded(m_hDlg))
            return;
        m_bPending = false;
        SendMessage(m_hDlg, WM_KICKIDLE, MSGF_DIALOGBOX, 0);
    }
    HWND m_hDlg;
    int m_nLevel;
    bool m_bPending = true;
    QMetaObject::Connection m_connection;
};

} // namespace

INT_PTR runModal(HWND hDlg)
{
    DialogImpl* d = dialogImpl(hDlg);
    if (!d)
        return -1;
    d->bModal = true;
    HWND hOwner = GetParent(hDlg);
    INT_PTR r = -1;
    {
        ModalOwnerScope scope(hOwner, d->hFocusBefore);
        if (WindowRec* po = rec(hOwner))
            po->hLastActivePopup = hDlg;
        stackOverOwner(widgetOf(hDlg), hOwner);
        if (!d->bEnded) {
            ShowWindow(hDlg, SW_SHOW);
            SetActiveWindow(hDlg);
        }
        INT_PTR nHookResult = 0;
        if (!d->bEnded && g_pfnModalHook && g_pfnModalHook(hDlg, d->nTemplateId, nHookResult)) {
            // A test answered the dialog; whatever it left open ends here.
            if (rec(hDlg) && !(d = dialogImpl(hDlg))->bEnded) {
                d->bEnded = true;
                d->nResult = nHookResult;
            }
        } else if (rec(hDlg) && !d->bEnded) {
            QEventLoop loop;
            d->pLoop = &loop;
            IdleKicker kicker(hDlg);
            while (rec(hDlg) && !dialogImpl(hDlg)->bEnded && !quitRequested())
                loop.exec();
            if ((d = dialogImpl(hDlg)))
                d->pLoop = nullptr;
        }
        if ((d = dialogImpl(hDlg))) {
            r = d->nResult;
            if (!d->bEnded)
                r = IDCANCEL;
            SetWindowPos(hDlg, nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        }
        if (WindowRec* po = rec(hOwner); po && po->hLastActivePopup == hDlg)
            po->hLastActivePopup = nullptr;
    }
    return r;
}

} // namespace kvui

using namespace kvui;

HWND CreateDialogParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hParent, DLGPROC pfn, LPARAM lInit)
{
    UINT id = IS_INTRESOURCE(lpTemplateName) ? UINT((ULONG_PTR)lpTemplateName) : UINT(atoi(lpTemplateName + (lpTemplateName[0] == '#')));
    return createDialog(hInstance, id, hParent, pfn, lInit);
}

INT_PTR DialogBoxParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hParent, DLGPROC pfn, LPARAM lInit)
{
    UINT id = IS_INTRESOURCE(lpTemplateName) ? UINT((ULONG_PTR)lpTemplateName) : UINT(atoi(lpTemplateName + (lpTemplateName[0] == '#')));
    HWND hDlg = createDialog(hInstance, id, hParent, pfn, lInit, true);
    if (!hDlg)
        return -1;
    INT_PTR r = runModal(hDlg);
    DestroyWindow(hDlg);
    return r;
}

BOOL EndDialog(HWND hDlg, INT_PTR nResult)
{
    DialogImpl* d = dialogImpl(hDlg);
    if (!d)
        return FALSE;
    d->bEnded = true;
    d->nResult = nResult;
    if (d->pLoop)
        d->pLoop->quit();
    if (!d->bModal)
        ShowWindow(hDlg, SW_HIDE);
    return TRUE;
}

LRESULT DefDlgProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    DialogImpl* d = dialogImpl(hDlg);
    switch (msg) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_CLOSE:
        // Closing a dialog is its Cancel button.
        PostMessage(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)GetDlgItem(hDlg, IDCANCEL));
        return 0;
    case DM_GETDEFID:
        return d ? MAKELRESULT(d->nDefId, DC_HASDEFID) : 0;
    case DM_SETDEFID:
        if (d) {
            // The old default push button loses its look, the new one gets it.
            if (HWND hOld = GetDlgItem(hDlg, d->nDefId)) {
                LONG s = GetWindowLong(hOld, GWL_STYLE);
                if ((s & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
                    SendMessage(hOld, BM_SETSTYLE, (s & ~BS_TYPEMASK) | BS_PUSHBUTTON, TRUE);
            }
            d->nDefId = int(wParam);
            if (HWND hNew = GetDlgItem(hDlg, int(wParam))) {
                LONG s = GetWindowLong(hNew, GWL_STYLE);
                if ((s & BS_TYPEMASK) == BS_PUSHBUTTON)
                    SendMessage(hNew, BM_SETSTYLE, (s & ~BS_TYPEMASK) | BS_DEFPUSHBUTTON, TRUE);
            }
        }
        return TRUE;
    case WM_SETFOCUS:
        if (d && rec(d->hLastFocus) && IsChild(hDlg, d->hLastFocus))
            SetFocus(d->hLastFocus);
        else if (HWND h = firstTabItem(hDlg))
            SetFocus(h);
        return 0;
    case WM_ACTIVATE:
        if (d && LOWORD(wParam) == WA_INACTIVE) {
            HWND f = GetFocus();
            if (f && IsChild(hDlg, f))
                d->hLastFocus = f;
        }
        return 0;
    case WM_ERASEBKGND: {
        WindowRec* p = rec(hDlg);
        if (p && !(p->dwStyle & WS_CHILD))
            eraseBackground(hDlg);
        else if (p)
            eraseBackground(hDlg);
        return 1;
    }
    case WM_VSCROLL:
        if (d && d->bScrolls && !lParam) {
            scrollDialog(hDlg, d, LOWORD(wParam), int(HIWORD(wParam)));
            return 0;
        }
        break;
    case WM_MOUSEWHEEL:
        if (d && d->bScrolls) {
            scrollDialogTo(hDlg, d, d->nScrolled - 3 * d->nLine * short(HIWORD(wParam)) / WHEEL_DELTA);
            return 0;
        }
        break;
    case WM_COMMAND:
    case WM_NOTIFY:
        return 0;
    }
    return DefWindowProc(hDlg, msg, wParam, lParam);
}

// The dialog keys: Escape is Cancel, Enter the default button unless the
// focused control wants the key; Tab moves by the toolkit's focus chain.
BOOL IsDialogMessage(HWND hDlg, LPMSG pMsg)
{
    if (!pMsg || !rec(hDlg))
        return FALSE;
    if (pMsg->hwnd != hDlg && !IsChild(hDlg, pMsg->hwnd))
        return FALSE;
    if (pMsg->message != WM_KEYDOWN)
        return FALSE;
    HWND hCtl = pMsg->hwnd;
    LRESULT code = hCtl != hDlg ? SendMessage(hCtl, WM_GETDLGCODE, pMsg->wParam, (LPARAM)pMsg) : 0;
    if (code & DLGC_WANTALLKEYS)
        return FALSE;
    switch (pMsg->wParam) {
    case VK_ESCAPE: {
        WindowRec* c = rec(hCtl);
        // An open combo list closes first.
        if (c && c->strClass == WC_COMBOBOX && SendMessage(hCtl, CB_GETDROPPEDSTATE, 0, 0))
            return FALSE;
        HWND hCancel = GetDlgItem(hDlg, IDCANCEL);
        if (hCancel && !IsWindowEnabled(hCancel))
            return TRUE;
        SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)hCancel);
        return TRUE;
    }
    case VK_RETURN: {
        WindowRec* c = rec(hCtl);
        if (c && c->strClass == WC_COMBOBOX && SendMessage(hCtl, CB_GETDROPPEDSTATE, 0, 0))
            return FALSE;
        // A focused push button is pressed; otherwise the default button.
        if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
            clickButton(hCtl);
            return TRUE;
        }
        LRESULT def = SendMessage(hDlg, DM_GETDEFID, 0, 0);
        int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
        HWND hDef = GetDlgItem(hDlg, id);
        if (hDef && !IsWindowEnabled(hDef))
            return TRUE;
        SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)hDef);
        return TRUE;
    }
    }
    return FALSE;
}

HWND GetDlgItem(HWND hDlg, int nID)
{
    WindowRec* p = rec(hDlg);
    if (!p)
        return nullptr;
    for (HWND h : p->children)
        if (WindowRec* c = rec(h); c && int(c->nId) == nID)
            return h;
    return nullptr;
}

int GetDlgCtrlID(HWND hWnd)
{
    WindowRec* p = rec(hWnd);
    return p && (p->dwStyle & WS_CHILD) ? int(p->nId) : 0;
}

LRESULT SendDlgItemMessage(HWND hDlg, int nID, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND h = GetDlgItem(hDlg, nID);
    return h ? SendMessage(h, msg, wParam, lParam) : 0;
}

BOOL SetDlgItemText(HWND hDlg, int nID, LPCSTR psz)
{
    HWND h = GetDlgItem(hDlg, nID);
    return h ? SetWindowText(h, psz) : FALSE;
}

UINT GetDlgItemText(HWND hDlg, int nID, LPSTR psz, int cchMax)
{
    HWND h = GetDlgItem(hDlg, nID);
    if (!h) {
        if (psz && cchMax > 0)
            psz[0] = 0;
        return 0;
    }
    return UINT(GetWindowText(h, psz, cchMax));
}

BOOL SetDlgItemInt(HWND hDlg, int nID, UINT uValue, BOOL bSigned)
{
    char buf[32];
    if (bSigned)
        snprintf(buf, sizeof(buf), "%d", int(uValue));
    else
        snprintf(buf, sizeof(buf), "%u", uValue);
    return SetDlgItemText(hDlg, nID, buf);
}

UINT GetDlgItemInt(HWND hDlg, int nID, BOOL* pbTranslated, BOOL bSigned)
{
    if (pbTranslated)
        *pbTranslated = FALSE;
    char buf[64];
    if (!GetDlgItem(hDlg, nID))
        return 0;
    GetDlgItemText(hDlg, nID, buf, sizeof(buf));
    const char* p = buf;
    while (*p == ' ' || *p == '\t')
        ++p;
    bool bNeg = false;
    if (bSigned && *p == '-') {
        bNeg = true;
        ++p;
    }
    if (!(*p >= '0' && *p <= '9'))
        return 0;
    unsigned long long v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + unsigned(*p - '0');
        if (v > (bSigned ? 0x80000000ull : 0xFFFFFFFFull))
            return 0;
        ++p;
    }
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p)
        return 0;
    if (bSigned && !bNeg && v > 0x7FFFFFFFull)
        return 0;
    if (pbTranslated)
        *pbTranslated = TRUE;
    return bNeg ? UINT(-(long long)v) : UINT(v);
}

BOOL CheckDlgButton(HWND hDlg, int nID, UINT uCheck)
{
    HWND h = GetDlgItem(hDlg, nID);
    if (!h)
        return FALSE;
    SendMessage(h, BM_SETCHECK, uCheck, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND hDlg, int nID)
{
    HWND h = GetDlgItem(hDlg, nID);
    return h ? UINT(SendMessage(h, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND hDlg, int nFirst, int nLast, int nCheck)
{
    bool bAny = false;
    for (int id = nFirst; id <= nLast; ++id) {
        HWND h = GetDlgItem(hDlg, id);
        if (!h)
            continue;
        bAny = true;
        SendMessage(h, BM_SETCHECK, id == nCheck ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return bAny;
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious)
{
    std::vector<HWND> g = groupOf(hDlg, hCtl);
    if (g.empty())
        return hCtl;
    auto it = std::find(g.begin(), g.end(), hCtl);
    size_t n = g.size(), i = it == g.end() ? 0 : size_t(it - g.begin());
    for (size_t k = 1; k <= n; ++k) {
        size_t j = bPrevious ? (i + n - k) % n : (i + k) % n;
        WindowRec* c = rec(g[j]);
        if (c && (c->dwStyle & WS_VISIBLE) && !(c->dwStyle & WS_DISABLED))
            return g[j];
    }
    return hCtl;
}

HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious)
{
    WindowRec* p = rec(hDlg);
    if (!p)
        return nullptr;
    std::vector<HWND> tabs;
    for (HWND h : p->children)
        if (WindowRec* c = rec(h); c && (c->dwStyle & WS_TABSTOP) && (c->dwStyle & WS_VISIBLE) && !(c->dwStyle & WS_DISABLED))
            tabs.push_back(h);
    if (tabs.empty())
        return nullptr;
    auto it = std::find(tabs.begin(), tabs.end(), hCtl);
    if (it == tabs.end())
        return bPrevious ? tabs.back() : tabs.front();
    size_t i = size_t(it - tabs.begin()), n = tabs.size();
    return tabs[bPrevious ? (i + n - 1) % n : (i + 1) % n];
}

BOOL MapDialogRect(HWND hDlg, LPRECT pRect)
{
    if (!pRect || !rec(hDlg))
        return FALSE;
    // Dialog units of the dialog's font: a quarter of the average character
    // width across, an eighth of the height down.
    QWidget* w = widgetOf(hDlg);
    QFontMetrics fm = w->fontMetrics();
    int cx = fm.averageCharWidth(), cy = fm.height();
    pRect->left = pRect->left * cx / 4;
    pRect->right = pRect->right * cx / 4;
    pRect->top = pRect->top * cy / 8;
    pRect->bottom = pRect->bottom * cy / 8;
    return TRUE;
}

int MessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType)
{
    ensureToolkit();
    // Any thread may ask, as on the desktop the system was made for; the
    // toolkit's windows live on the user-interface thread only, so the box
    // is shown there while the asking thread waits for its answer.
    static thread_local bool tl_bHandedOver = false;
    if (!isUiThread() && !tl_bHandedOver) {
        int nAnswer = 0;
        tl_bHandedOver = true;
        runOnUiThread([&] { nAnswer = MessageBox(hWnd, lpText, lpCaption, uType); });
        tl_bHandedOver = false;
        return nAnswer;
    }
    const char* pszCaption = lpCaption ? lpCaption : "Error";
    int nHook = 0;
    if (g_pfnMessageBoxHook && g_pfnMessageBoxHook(hWnd, lpText ? lpText : "", pszCaption, uType, nHook))
        return nHook;
    // The box belongs to the top-level window of hWnd, or to the modal window
    // that window is showing, since that is the one the user works in.
    HWND hOwner = hWnd ? GetAncestor(hWnd, GA_ROOT) : nullptr;
    hOwner = topModalOf(hOwner);
    struct B
    {
        const char* text;
        int id;
    };
    std::vector<B> buttons;
    switch (uType & MB_TYPEMASK) {
    case MB_OKCANCEL: buttons = {{"OK", IDOK}, {"Cancel", IDCANCEL}}; break;
    case MB_ABORTRETRYIGNORE: buttons = {{"&Abort", IDABORT}, {"&Retry", IDRETRY}, {"&Ignore", IDIGNORE}}; break;
    case MB_YESNOCANCEL: buttons = {{"&Yes", IDYES}, {"&No", IDNO}, {"Cancel", IDCANCEL}}; break;
    case MB_YESNO: buttons = {{"&Yes", IDYES}, {"&No", IDNO}}; break;
    case MB_RETRYCANCEL: buttons = {{"&Retry", IDRETRY}, {"Cancel", IDCANCEL}}; break;
    case MB_CANCELTRYCONTINUE: buttons = {{"Cancel", IDCANCEL}, {"&Try Again", IDTRYAGAIN}, {"&Continue", IDCONTINUE}}; break;
    default: buttons = {{"OK", IDOK}};
    }
    // Escape and the close button answer Cancel where the box has one, OK
    // where OK is its only button, and nothing otherwise.
    int nEscapeId = 0;
    for (const B& b : buttons)
        if (b.id == IDCANCEL)
            nEscapeId = IDCANCEL;
    if (buttons.size() == 1)
        nEscapeId = buttons[0].id;

    MessageBoxWidget box(hOwner, nEscapeId != 0);
    box.setWindowTitle(toQt(pszCaption));
    box.setText(toQt(lpText ? lpText : ""));
    switch (uType & MB_ICONMASK) {
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
    }
    std::vector<QPushButton*> pushButtons;
    for (const B& b : buttons) {
        // One role for all keeps the desktop's button order on every style.
        QPushButton* pb = box.addButton(toQt(b.text), QMessageBox::ActionRole);
        pb->setProperty("kvButtonId", b.id);
        pushButtons.push_back(pb);
        if (b.id == nEscapeId)
            box.setEscapeButton(pb);
    }
    size_t nDef = (uType & MB_DEFMASK) >> 8;
    if (nDef >= pushButtons.size())
        nDef = 0;
    // Without a screen (the program run by a build machine or a script on
    // the off-screen platform) nobody could see or answer the box: it goes
    // to the error output and takes its default answer, as a user pressing
    // Return would, instead of waiting for ever.
    if (!hasVisibleScreen()) {
        std::string strButton = buttons[nDef].text;
        strButton.erase(std::remove(strButton.begin(), strButton.end(), '&'), strButton.end());
        fprintf(stderr, "%s: %s [%s]\n", toQt(pszCaption).toLocal8Bit().constData(),
                toQt(lpText ? lpText : "").toLocal8Bit().constData(), strButton.c_str());
        fflush(stderr);
        return buttons[nDef].id;
    }
    box.setDefaultButton(pushButtons[nDef]);
    int nResult = 0;
    {
        ModalOwnerScope scope(hOwner, GetFocus());
        if (hOwner) {
            // Modal as the desktop makes a box modal, by disabling its owner,
            // not in the toolkit's sense: the toolkit drops every key that
            // comes to a window it blocks, and under a window manager the
            // keys typed as the box appears still come to the owner until the
            // manager gives the box the keyboard. The owner's guard hands
            // them on to the box.
            QEventLoop loop;
            QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
            box.setWindowModality(Qt::NonModal);
            box.show();
            box.activateWindow();
            while (box.isVisible() && !quitRequested())
                loop.exec(QEventLoop::DialogExec);
        } else {
            box.exec();
        }
        if (QAbstractButton* c = box.clickedButton())
            nResult = c->property("kvButtonId").toInt();
    }
    if (nResult)
        return nResult;
    return nEscapeId ? nEscapeId : IDCANCEL;
}
