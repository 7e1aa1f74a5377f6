// The toolkit views of XAML elements. Each element gets a slot widget that
// carries its Margin, Visibility and alignment, and inside it the control
// of its kind; panels lay their children out as XAML does (a stack panel
// in its orientation, a grid in rows and columns), sizes come from the
// declared Width, Height and their minimums and maximums. The user's edits
// go back into the element, which raises the element's own events.
#include "platform/winrt/NumberFormatting.h"
#include "platform/winrt/WinRtXamlView_p.h"

#include "platform/win32/ui/WinWindow_p.h"
#include "platform/winrt/WinRtActivation.h"
#include "platform/winrt/WinRtMarkup.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <cwchar>
#include <map>

namespace kvXamlView {

using K = KvXamlKind;

// Both pointers are QPointers because Qt's parent ownership decides when a widget goes, not this
// map. A destroyed widget turns its pointer null, so an entry may outlive its widgets; pEntry
// treats an entry without a control as an element that is not shown.
struct Entry
{
    // Stays in place while vTreeChanged swaps the control inside it, so the surrounding layout
    // keeps its position and margin. Hiding the slot takes the margin away together with the
    // control.
    QPointer<QWidget> slot;     // margin, visibility, alignment
    QPointer<QWidget> control;  // the element's own control
};

// The maps of this file are never destroyed: the frame's island hosts
// live as long as the program and let go of their elements from their
// own destructors at exit, which may run after a map's would.
std::map<const IKvXamlElement*, Entry>& rViews()
{
    static auto* s_pViews = new std::map<const IKvXamlElement*, Entry>;
    return *s_pViews;
}

// The element whose control a widget is.
std::map<const QObject*, IKvXamlElement*>& rOwners()
{
    static auto* s_pOwners = new std::map<const QObject*, IKvXamlElement*>;
    return *s_pOwners;
}

// Above zero while an element's values are written into its widgets, so
// that the widgets' change signals do not write them back.
int g_nShowing = 0;
// A count rather than a flag, so that one scope may open inside another: the outer one still holds
// after the inner has ended. Handlers of signals that fire for program changes as well as user
// input test g_nShowing before they write to the element.
struct ShowingScope
{
    ShowingScope() { ++g_nShowing; }
    ~ShowingScope() { --g_nShowing; }
};

QString qs(const std::wstring& s) { return QString::fromStdWString(s); }

// Reads a property as text whatever type it was stored with: 12.5 gives "12.5", an unsigned 7
// gives "7", a bool gives "True" or "False". Doubles go through %g, which keeps six significant
// digits. A value of another type gives an empty string, so callers cannot tell an unset property
// from an empty one.
std::wstring strValue(const IKvXamlElement* p, const wchar_t* pszName)
{
    const KvXamlValue& v = p->GetValue(pszName);
    if (const std::wstring* ps = std::get_if<std::wstring>(&v))
        return *ps;
    if (const double* pd = std::get_if<double>(&v)) {
        wchar_t sz[64];
        std::swprintf(sz, 64, L"%g", *pd);
        return sz;
    }
    if (const uint32_t* pn = std::get_if<uint32_t>(&v))
        return std::to_wstring(*pn);
    if (const bool* pb = std::get_if<bool>(&v))
        return *pb ? L"True" : L"False";
    return std::wstring();
}

// A number property; NaN when unset or not a number ("Auto").
double dValue(const IKvXamlElement* p, const wchar_t* pszName)
{
    const KvXamlValue& v = p->GetValue(pszName);
    if (const double* pd = std::get_if<double>(&v))
        return *pd;
    if (const uint32_t* pn = std::get_if<uint32_t>(&v))
        return double(*pn);
    if (const std::wstring* ps = std::get_if<std::wstring>(&v)) {
        wchar_t* pEnd = nullptr;
        // wcstod reads as far as the text is a number, so "12.5" gives 12.5 and "12px" gives 12.
        // For "Auto" it consumes nothing, pEnd stays at the start and the function falls through
        // to NaN, which callers test with isnan.
        const double d = std::wcstod(ps->c_str(), &pEnd);
        if (pEnd != ps->c_str())
            return d;
    }
    return std::nan("");
}

// Goes through strValue, so a stored bool and the markup texts "True" and "true" count alike.
// Anything else, an unset property included, gives bDefault, which therefore has to be the
// property's default in XAML.
bool bFlag(const IKvXamlElement* p, const wchar_t* pszName, bool bDefault)
{
    const std::wstring s = strValue(p, pszName);
    if (s == L"True" || s == L"true")
        return true;
    if (s == L"False" || s == L"false")
        return false;
    return bDefault;
}

// What a content control shows as its text: its string content, or the
// text of the element it holds.
std::wstring strContentText(const IKvXamlElement* p)
{
    if (!p)
        return std::wstring();
    // The first name with a non-empty value wins, so the order decides when an element has
    // several: Content "Open" with Header "File" gives "Open". Only when none has text does the
    // search go down, first into the content element and then depth first through the children.
    for (const wchar_t* pszName : {L"Content", L"Label", L"Text", L"Header", L"Title", L"Glyph", L"Symbol"})
        if (std::wstring s = strValue(p, pszName); !s.empty())
            return s;
    if (IKvXamlElement* pContent = p->GetContent())
        return strContentText(pContent);
    for (IKvXamlElement* pChild : p->GetChildren())
        if (std::wstring s = strContentText(pChild); !s.empty())
            return s;
    return std::wstring();
}

// "l,t,r,b", "h,v" or one number, as XAML writes a thickness.
QMargins marginsOf(const IKvXamlElement* p)
{
    // Reading through strValue lets a margin stored as the number 5 work like the text "5", which
    // sets the four sides to 5. "4,8" gives left 4, top 8, right 4, bottom 8. Parts are rounded to
    // whole pixels, and a list of three or more than four parts gives no margin.
    const QStringList parts = qs(strValue(p, L"Margin")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    std::vector<int> n;
    for (const QString& s : parts)
        n.push_back(int(std::lround(s.trimmed().toDouble())));
    if (n.size() == 1)
        return QMargins(n[0], n[0], n[0], n[0]);
    if (n.size() == 2)
        return QMargins(n[0], n[1], n[0], n[1]);
    if (n.size() == 4)
        return QMargins(n[0], n[1], n[2], n[3]);
    return QMargins();
}

// Where the element sits in the space its panel gives it. Controls that
// XAML's default styles align to the left and centre stay so.
Qt::Alignment alignmentOf(const IKvXamlElement* p)
{
    const std::wstring h = strValue(p, L"HorizontalAlignment");
    const std::wstring v = strValue(p, L"VerticalAlignment");
    // These kinds keep their natural size when no alignment is declared; other kinds fill the
    // space they get.
    const bool bCompact = p->IsKindOf(K::ButtonBase) || p->IsKindOf(K::ComboBox) || p->IsKindOf(K::ToggleSwitch)
                          || p->IsKindOf(K::SplitButton);
    // In a Qt layout an axis without a flag means that the widget fills its cell along that axis,
    // which is how Stretch comes out here: it matches none of the names and adds nothing. A button
    // with only VerticalAlignment "Top" gets AlignLeft from its default and AlignTop.
    Qt::Alignment a;
    if (h == L"Left" || (h.empty() && bCompact))
        a |= Qt::AlignLeft;
    else if (h == L"Right")
        a |= Qt::AlignRight;
    else if (h == L"Center" || (h.empty() && p->IsKindOf(K::Image)))
        a |= Qt::AlignHCenter;
    if (v == L"Top")
        a |= Qt::AlignTop;
    else if (v == L"Bottom")
        a |= Qt::AlignBottom;
    else if (v == L"Center" || (v.empty() && (bCompact || p->IsKindOf(K::TextBlock) || p->IsKindOf(K::Image))))
        a |= Qt::AlignVCenter;
    return a;
}

// Turns the declared sizes into Qt size limits. The order matters: setFixedWidth and
// setFixedHeight replace both the minimum and the maximum of their axis, so they come last.
// MaxWidth 300 with Width 200 gives exactly 200; without a Width the control may be anything up to
// 300.
void vApplySize(const IKvXamlElement* p, QWidget* w)
{
    const int nMaxW = std::isnan(dValue(p, L"MaxWidth")) ? QWIDGETSIZE_MAX : int(dValue(p, L"MaxWidth"));
    const int nMaxH = std::isnan(dValue(p, L"MaxHeight")) ? QWIDGETSIZE_MAX : int(dValue(p, L"MaxHeight"));
    if (!std::isnan(dValue(p, L"MinWidth")))
        w->setMinimumWidth(int(dValue(p, L"MinWidth")));
    if (!std::isnan(dValue(p, L"MinHeight")))
        w->setMinimumHeight(int(dValue(p, L"MinHeight")));
    w->setMaximumSize(nMaxW, nMaxH);
    if (!std::isnan(p->GetWidth()))
        w->setFixedWidth(int(std::lround(p->GetWidth())));
    if (!std::isnan(p->GetHeight()))
        w->setFixedHeight(int(std::lround(p->GetHeight())));
}

// Finds the element's live view, or null when it has none or its control is gone. The pointer
// leads into the map: inserting other elements leaves it valid, but vForget on this element ends
// it, and vTreeChanged writes a new Entry into the same place.
Entry* pEntry(const IKvXamlElement* p)
{
    auto it = rViews().find(p);
    if (it == rViews().end() || !it->second.control)
        return nullptr;
    return &it->second;
}

// Climbs from the widget to the nearest ancestor that is registered, since an element's control
// may contain unregistered helper widgets, such as the inner tab bar of a tab view. A null widget
// gives null, so the result of QApplication::focusWidget can be passed straight in.
IKvXamlElement* pOwnerOf(const QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        auto it = rOwners().find(w);
        if (it != rOwners().end())
            return it->second;
    }
    return nullptr;
}

void vScheduleBrushRefresh();

// Runs fn on the element while it is alive; the element cannot go away
// while its handlers run.
template <class Fn>
void vWithElement(const IKvXamlElement::WeakRef& weak, Fn fn)
{
    // Resolve hands out a counted reference, which keeps the element alive through fn even if a
    // handler drops the last other one; it is given back right after. If the element is already
    // gone fn is skipped, but the brush refresh is still scheduled.
    if (IKvXamlElement* p = weak.Resolve()) {
        fn(p);
        p->Release();
    }
    vScheduleBrushRefresh();
}

// Key, pointer and focus input of an element's control, as the element's
// routed events.
class ElementInput : public QObject
{
public:
    // One filter object serves the registered widgets and finds the element by the widget the
    // event is for. Returning true ends the event here, before the widget sees it; false lets Qt
    // go on as usual.
    bool eventFilter(QObject* pObj, QEvent* e) override
    {
        auto it = rOwners().find(pObj);
        if (it == rOwners().end())
            return false;
        IKvXamlElement* p = it->second;
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            // Keys without a virtual key code go to the widget untouched and raise no element
            // event.
            const UINT nKey = kvui::vkOfQtKey(static_cast<QKeyEvent*>(e)->key());
            if (!nKey)
                return false;
            const bool bDown = e->type() == QEvent::KeyPress;
            if (bDown) {
                // The host's message loop sees the key first, as it sees every
                // key typed into an island (its dialog keys, its Escape).
                const bool bAlt = static_cast<QKeyEvent*>(e)->modifiers() & Qt::AltModifier;
                // The key is dressed as the Win32 message a window would have received: with Alt
                // held it is WM_SYSKEYDOWN, otherwise WM_KEYDOWN. The lParam of 1 is a repeat
                // count of one.
                MSG msg {};
                msg.hwnd = kvui::windowOfWidget(static_cast<QWidget*>(pObj));
                msg.message = bAlt ? WM_SYSKEYDOWN : WM_KEYDOWN;
                msg.wParam = nKey;
                msg.lParam = 1;
                // The weak reference is taken before preTranslate because the host may react to
                // the key by closing the window or changing the page. When the element has gone by
                // then, the key counts as consumed, since p must not be used again.
                const IKvXamlElement::WeakRef weak = p->GetWeakRef();
                if (kvui::preTranslate(&msg))
                    return true;
                if (weak.expired())
                    return true;
            }
            bool bHandled = false;
            vWithElement(p->GetWeakRef(), [&](IKvXamlElement* pElement) {
                KvXamlEventArgs args;
                args.nKey = nKey;
                // Key events rise through the elements around the control
                // until one marks them handled.
                pElement->RaiseEvent(bDown ? L"KeyDown" : L"KeyUp", args);
                // Each step holds the parent weakly, because a handler further down may take that
                // part of the tree apart. The parent after it is read while q is still counted,
                // before Release. The same args object travels the whole way, so bHandled set by
                // one element ends the climb.
                for (IKvXamlElement::WeakRef up(pElement->GetParentElement()); !args.bHandled && !up.expired();) {
                    IKvXamlElement* q = up.Resolve();
                    if (!q)
                        break;
                    q->RaiseEvent(bDown ? L"KeyDown" : L"KeyUp", args);
                    up = IKvXamlElement::WeakRef(q->GetParentElement());
                    q->Release();
                }
                bHandled = args.bHandled;
                // The page's own keys (its accelerators) come after the control's.
                for (IKvXamlElement* q = pElement; bDown && !bHandled && q; q = q->GetParentElement())
                    bHandled = q->RaiseKeyDown(nKey);
            });
            // A handled key is kept from the widget, so that, for example, an Enter the page has
            // used does not also end the edit in a text box. Releases take the same way up but
            // skip the RaiseKeyDown pass.
            return bHandled;
        }
        // These kinds are shown by plain labels and frames, which have no click signal, so the tap
        // is made from the release of the left button. Returning true stops the release here;
        // otherwise Qt could pass it on to a parent widget, such as an enclosing Border, as a
        // second tap.
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && (p->IsKindOf(K::TextBlock) || p->IsKindOf(K::Image)
                                                                               || p->IsKindOf(K::FontIcon) || p->IsKindOf(K::Border))) {
                vWithElement(p->GetWeakRef(), [](IKvXamlElement* pElement) { pElement->RaiseEvent(L"Tapped"); });
                return true;
            }
            return false;
        case QEvent::Enter:
            vWithElement(p->GetWeakRef(), [](IKvXamlElement* pElement) { pElement->RaiseEvent(L"PointerEntered"); });
            return false;
        case QEvent::Leave:
            vWithElement(p->GetWeakRef(), [](IKvXamlElement* pElement) { pElement->RaiseEvent(L"PointerExited"); });
            return false;
        case QEvent::FocusIn:
            vWithElement(p->GetWeakRef(), [](IKvXamlElement* pElement) { pElement->Focus(); });
            return false;
        case QEvent::FocusOut: {
            // A window losing activation or a popup opening takes the focus only for a while and
            // gives it back to the same control, so neither counts as the element losing its
            // focus. For other reasons Qt has already set the new focus widget when FocusOut
            // arrives, which is what makes the question below meaningful.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                return false;
            // Focus that moves to another element is that element's Focus.
            if (!pOwnerOf(QApplication::focusWidget()))
                vWithElement(p->GetWeakRef(), [](IKvXamlElement* pElement) { kvActivation::vFocusLeft(pElement); });
            return false;
        }
        default:
            return false;
        }
    }
};

ElementInput* pInput()
{
    static ElementInput* s_pInput = new ElementInput;
    return s_pInput;
}

// Ties a widget to its element: events reach the element through the filter, and pOwnerOf finds
// it. The name goes on only while the widget has none, so a name given earlier stays.
void vOwn(QWidget* w, IKvXamlElement* p)
{
    // The element's name names its control, so that a user's script can find it.
    if (!p->GetName().empty() && w->objectName().isEmpty())
        w->setObjectName(qs(p->GetName()));
    rOwners()[w] = p;
    w->installEventFilter(pInput());
    // The entry has to go with the widget, because the key is a bare address: a later widget
    // allocated at the same address would otherwise be taken for the old element's control.
    QObject::connect(w, &QObject::destroyed, [w] { rOwners().erase(w); });
}

// Building is recursive: pBuild calls pMakeControl, which calls makers such as pPanel and
// pContentHolder, and these call pBuild again for each child element.
QWidget* pBuild(IKvXamlElement* p, QWidget* pParent);
QWidget* pMakeControl(IKvXamlElement* p, QWidget* pSlot);
void vShowValues(IKvXamlElement* p);

// A widget holding the element's one piece of content.
QWidget* pContentHolder(IKvXamlElement* pContent, QWidget* pParent)
{
    auto* w = new QWidget(pParent);
    auto* lay = new QVBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    if (pContent)
        lay->addWidget(pBuild(pContent, w));
    return w;
}

QWidget* pPanel(IKvXamlElement* p, QWidget* pParent)
{
    auto* w = new QWidget(pParent);
    const double dSpacing = dValue(p, L"Spacing");
    if (p->IsKindOf(K::StackPanel)) {
        const bool bHorizontal = strValue(p, L"Orientation") == L"Horizontal";
        auto* lay = new QBoxLayout(bHorizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, w);
        lay->setContentsMargins(0, 0, 0, 0);
        // Qt's controls have no padding of their own; a few pixels keep them apart.
        lay->setSpacing(std::isnan(dSpacing) ? 4 : int(dSpacing));
        for (IKvXamlElement* pChild : p->GetChildren())
            lay->addWidget(pBuild(pChild, w));
        // The stretch takes the room left over, so the children stay together at the top, or at
        // the left in a horizontal panel, instead of being spread out.
        lay->addStretch(1);
        return w;
    }
    auto* lay = new QGridLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(std::isnan(dSpacing) ? 0 : int(dSpacing));
    for (IKvXamlElement* pChild : p->GetChildren()) {
        // Reads an attached grid property of the child. A default of 1 marks a span, which is kept
        // at 1 or more; rows and columns are kept at 0 or more, as QGridLayout refuses negative
        // cells. Row "2" gives 2, an unset row 0, a ColumnSpan of 0 gives 1. Children without a
        // row and column share cell (0, 0) and lie over each other.
        auto n = [pChild](const wchar_t* psz, int nDefault) {
            const double d = dValue(pChild, psz);
            return std::isnan(d) ? nDefault : std::max(nDefault == 1 ? 1 : 0, int(d));
        };
        lay->addWidget(pBuild(pChild, w), n(L"Grid.Row", 0), n(L"Grid.Column", 0), n(L"Grid.RowSpan", 1),
                       n(L"Grid.ColumnSpan", 1));
    }
    return w;
}

// The popups of the flyouts open now.
std::map<const IKvXamlElement*, QPointer<QFrame>>& rOpenFlyouts()
{
    static auto* s_pOpen = new std::map<const IKvXamlElement*, QPointer<QFrame>>;
    return *s_pOpen;
}

// A MenuFlyout's items (and those of its sub-items) as the menu's actions,
// each with the item's current state.
void vFillMenu(QMenu* pMenu, IKvXamlElement* pOwner)
{
    for (IKvXamlElement* pItem : pOwner->GetItems()) {
        if (pItem->IsKindOf(K::MenuFlyoutSeparator)) {
            pMenu->addSeparator();
            continue;
        }
        if (pItem->IsKindOf(K::MenuFlyoutSubItem)) {
            vFillMenu(pMenu->addMenu(qs(pItem->GetText())), pItem);
            continue;
        }
        QAction* pAction = pMenu->addAction(qs(pItem->GetText()));
        pAction->setEnabled(pItem->GetIsEnabled());
        pAction->setVisible(pItem->GetVisibility() == KvVisibility::Visible);
        if (pItem->IsKindOf(K::ToggleMenuFlyoutItem)) {
            pAction->setCheckable(true);
            pAction->setChecked(bFlag(pItem, L"IsChecked", false));
        }
        // The action holds the element weakly, since the page may drop the item while the menu is
        // open. Qt has already flipped a checkable action when triggered comes, and that new state
        // is stored before RaiseClick, so click handlers read the value the user has just chosen.
        QObject::connect(pAction, &QAction::triggered, [weak = pItem->GetWeakRef()](bool bChecked) {
            vWithElement(weak, [bChecked](IKvXamlElement* q) {
                if (q->IsKindOf(K::ToggleMenuFlyoutItem))
                    q->SetValue(L"IsChecked", bChecked);
                q->RaiseClick();
            });
        });
    }
}

// A Flyout's content or a MenuFlyout's items, shown under the button.
void vOpenFlyout(IKvXamlElement* pFlyout, QWidget* pAnchor)
{
    // Opening comes before the items or the content are read, so a handler can still fill or
    // change the flyout and have that shown.
    pFlyout->RaiseEvent(L"Opening");
    const QPoint pt = pAnchor->mapToGlobal(QPoint(0, pAnchor->height()));
    if (pFlyout->IsKindOf(K::MenuFlyout)) {
        // The menu belongs to no widget of the page: a chosen item may change
        // the page's tree, which makes its controls anew and lets the old
        // ones, the anchor among them, go while the menu still runs.
        QMenu menu;
        vFillMenu(&menu, pFlyout);
        // exec runs its own event loop and returns when the menu is gone, so Closed follows the
        // menu's end directly.
        menu.exec(pt);
        pFlyout->RaiseEvent(L"Closed");
        return;
    }
    auto* pPopup = new QFrame(pAnchor, Qt::Popup);
    rOpenFlyouts()[pFlyout] = pPopup;
    // However the popup ends, by a click outside, by vPropertyChanged or with its anchor, it ends
    // in its destruction. The destroyed handler below is therefore the one place that resets
    // IsOpen and raises Closed for a flyout of content.
    pPopup->setAttribute(Qt::WA_DeleteOnClose);
    pPopup->setFrameShape(QFrame::StyledPanel);
    auto* lay = new QVBoxLayout(pPopup);
    if (IKvXamlElement* pContent = pFlyout->GetContent())
        lay->addWidget(pBuild(pContent, pPopup));
    QObject::connect(pPopup, &QObject::destroyed, [weak = pFlyout->GetWeakRef()] {
        vWithElement(weak, [](IKvXamlElement* q) {
            // Taken out of the map before IsOpen is set to false, so that vPropertyChanged finds
            // no popup to close when it is told of that change. If the program hid the flyout the
            // entry is gone already and the erase does nothing.
            rOpenFlyouts().erase(q);
            q->SetValue(L"IsOpen", false);
            q->RaiseEvent(L"Closed");
        });
    });
    pPopup->move(pt);
    pPopup->show();
    pFlyout->SetValue(L"IsOpen", true);
    pFlyout->RaiseEvent(L"Opened");
}

QWidget* pButton(IKvXamlElement* p, QWidget* pParent)
{
    QAbstractButton* b = nullptr;
    if (p->IsKindOf(K::CheckBox) || p->IsKindOf(K::ToggleSwitch)) {
        auto* c = new QCheckBox(pParent);
        c->setTristate(bFlag(p, L"IsThreeState", false));
        b = c;
    } else if (p->IsKindOf(K::RadioButton)) {
        b = new QRadioButton(pParent);
    } else {
        b = new QPushButton(pParent);
        b->setCheckable(p->IsKindOf(K::ToggleButton));
    }
    const IKvXamlElement::WeakRef weak = p->GetWeakRef();
    if (p->IsKindOf(K::ToggleSwitch)) {
        // A switch reports through IsOn alone and returns before the click connection below, so it
        // raises no click and opens no flyout. The g_nShowing test keeps a state set by
        // vShowValues from being written back as if the user had switched it.
        QObject::connect(b, &QAbstractButton::toggled, [weak](bool bOn) {
            if (!g_nShowing)
                vWithElement(weak, [bOn](IKvXamlElement* q) { q->SetIsOn(bOn); });
        });
        return b;
    }
    if (auto* c = qobject_cast<QCheckBox*>(b))
        QObject::connect(c, &QCheckBox::stateChanged, [weak](int n) {
            // stateChanged is used for check boxes because toggled stays silent between checked
            // and partially checked, both of which Qt counts as checked.
            if (!g_nShowing)
                vWithElement(weak, [n](IKvXamlElement* q) {
                    // The three Qt states map to an optional: partially checked becomes nullopt,
                    // checked true and unchecked false.
                    q->SetIsChecked(n == Qt::PartiallyChecked ? std::nullopt : std::optional<bool>(n == Qt::Checked));
                });
        });
    else if (b->isCheckable())
        QObject::connect(b, &QAbstractButton::toggled, [weak](bool bChecked) {
            if (!g_nShowing)
                vWithElement(weak, [bChecked](IKvXamlElement* q) { q->SetIsChecked(bChecked); });
        });
    // Qt emits clicked after the check state has changed, so the element's click handlers see the
    // new IsChecked. It is not emitted by setChecked, which is why there is no g_nShowing test.
    // The flyout opens after the click handlers, so they can still change or replace it.
    QObject::connect(b, &QAbstractButton::clicked, [weak, b] {
        vWithElement(weak, [b](IKvXamlElement* q) {
            q->RaiseClick();
            if (IKvXamlElement* pFlyout = q->GetFlyout())
                vOpenFlyout(pFlyout, b);
        });
    });
    return b;
}

// A split button is two buttons in one: its content is the primary part,
// whose press is the button's click, and the arrow beside it opens its
// flyout, a menu of its items filled anew each time it opens.
QWidget* pSplitButton(IKvXamlElement* p, QWidget* pParent)
{
    auto* b = new QToolButton(pParent);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setPopupMode(QToolButton::MenuButtonPopup);
    const IKvXamlElement::WeakRef weak = p->GetWeakRef();
    QObject::connect(b, &QToolButton::clicked, [weak] { vWithElement(weak, [](IKvXamlElement* q) { q->RaiseClick(); }); });
    auto* pMenu = new QMenu(b);
    b->setMenu(pMenu);
    QObject::connect(pMenu, &QMenu::aboutToShow, [weak, pMenu, b] {
        // The old actions go first; without this each opening would add the items once more.
        pMenu->clear();
        vWithElement(weak, [pMenu, b](IKvXamlElement* q) {
            IKvXamlElement* pFlyout = q->GetFlyout();
            if (!pFlyout)
                return;
            if (!pFlyout->IsKindOf(K::MenuFlyout)) {
                // A flyout of content opens under the button in place of the menu.
                QTimer::singleShot(0, pMenu, [pMenu, b, fw = pFlyout->GetWeakRef()] {
                    // aboutToShow comes before the menu is on the screen, so hiding it there would
                    // be too early; the timer runs this on the next pass of the event loop. With
                    // pMenu as its context the call is dropped if the menu is destroyed first, and
                    // the flyout is held weakly for the same wait.
                    pMenu->hide();
                    vWithElement(fw, [b](IKvXamlElement* f) { vOpenFlyout(f, b); });
                });
                return;
            }
            pFlyout->RaiseEvent(L"Opening");
            vFillMenu(pMenu, pFlyout);
        });
    });
    // Raised here for menus alone. A flyout of content raises Closed from its own popup's
    // destruction, and would otherwise raise it twice, the first time when the empty menu is
    // hidden in its favour.
    QObject::connect(pMenu, &QMenu::aboutToHide, [weak] {
        vWithElement(weak, [](IKvXamlElement* q) {
            if (IKvXamlElement* pFlyout = q->GetFlyout(); pFlyout && pFlyout->IsKindOf(K::MenuFlyout))
                pFlyout->RaiseEvent(L"Closed");
        });
    });
    return b;
}

// The texts of a selector's items.
QStringList itemTexts(const IKvXamlElement* p)
{
    // One text per item, even an empty one, so that a row or tab number in the widget is the
    // item's index, which the selection handlers pass to SetSelectedIndex.
    QStringList texts;
    for (IKvXamlElement* pItem : p->GetItems())
        texts << qs(strContentText(pItem));
    return texts;
}

// The drawing of an item made of line shapes side by side (a line type's
// preview); null for an item without lines.
QIcon lineShapesIcon(const IKvXamlElement* pItem)
{
    std::vector<const IKvXamlElement*> lines;
    for (const IKvXamlElement* pChild : pItem->GetChildren())
        if (pChild->IsKindOf(K::Line))
            lines.push_back(pChild);
    if (lines.empty())
        return QIcon();
    auto d = [](const IKvXamlElement* q, const wchar_t* pszName) {
        const double v = dValue(q, pszName);
        return std::isnan(v) ? 0.0 : v;
    };
    double dWidth = 0;
    // Each line takes the room from its own origin to its far end, rounded up, and the next one
    // starts there. Lines ending at 10.2 and 20 take 11 and 20 pixels, so the second is drawn from
    // x = 11 and the drawing is 31 wide.
    for (const IKvXamlElement* q : lines)
        dWidth += std::ceil(std::max(d(q, L"X1"), d(q, L"X2")));
    // Limited to 200 pixels, the icon width pCombo sets, so longer drawings are cut off at the
    // right. At least one pixel is kept, because a pixmap without width is null and cannot be
    // painted on.
    QPixmap pixmap(std::max(1, int(std::ceil(std::min(dWidth, 200.0)))), 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    double x = 0;
    for (const IKvXamlElement* q : lines) {
        const uint32_t* pArgb = std::get_if<uint32_t>(&q->GetValue(L"Stroke"));
        const double dThick = std::isnan(dValue(q, L"StrokeThickness")) ? 1 : dValue(q, L"StrokeThickness");
        if (pArgb) {
            painter.setPen(QPen(QColor::fromRgba(*pArgb), dThick, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPointF(x + d(q, L"X1"), d(q, L"Y1")), QPointF(x + d(q, L"X2"), d(q, L"Y2")));
        }
        // Moves on even when the line has no stroke colour, so an undrawn line leaves a gap of its
        // length and the others keep their places.
        x += std::ceil(std::max(d(q, L"X1"), d(q, L"X2")));
    }
    return QIcon(pixmap);
}

QWidget* pCombo(IKvXamlElement* p, QWidget* pParent)
{
    auto* c = new QComboBox(pParent);
    c->addItems(itemTexts(p));
    // Items drawn as lines show their drawing beside their text.
    for (size_t i = 0; i < p->GetItems().size(); ++i)
        if (const QIcon icon = lineShapesIcon(p->GetItems()[i]); !icon.isNull()) {
            c->setItemIcon(int(i), icon);
            c->setIconSize(QSize(200, 20));
        }
    c->setPlaceholderText(qs(strValue(p, L"PlaceholderText")));
    // activated is Qt's signal for a choice made by the user, so a setCurrentIndex from the
    // program does not come through here. It is also emitted when the same entry is picked again.
    QObject::connect(c, QOverload<int>::of(&QComboBox::activated), [weak = p->GetWeakRef()](int n) {
        if (!g_nShowing)
            vWithElement(weak, [n](IKvXamlElement* q) { q->SetSelectedIndex(n); });
    });
    return c;
}

QWidget* pList(IKvXamlElement* p, QWidget* pParent)
{
    auto* l = new QListWidget(pParent);
    l->addItems(itemTexts(p));
    const IKvXamlElement::WeakRef weak = p->GetWeakRef();
    QObject::connect(l, &QListWidget::currentRowChanged, [weak](int n) {
        if (!g_nShowing)
            vWithElement(weak, [n](IKvXamlElement* q) { q->SetSelectedIndex(n); });
    });
    QObject::connect(l, &QListWidget::itemClicked, [weak, l](QListWidgetItem* pItem) {
        vWithElement(weak, [l, pItem](IKvXamlElement* q) {
            const int n = l->row(pItem);
            // The element's items may have changed since the list was filled, so the row is
            // checked against the current items before it is used as an index. Item clicks are
            // opt-in; selection is reported by the other connection regardless of that flag.
            if (n < 0 || size_t(n) >= q->GetItems().size() || !bFlag(q, L"IsItemClickEnabled", false))
                return;
            KvXamlEventArgs args;
            args.pItem = q->GetItems()[size_t(n)];
            q->RaiseEvent(L"ItemClick", args);
        });
    });
    return l;
}

// The numbers a number box takes: empty is no value; outside the range the
// nearest bound.
QWidget* pNumberBox(IKvXamlElement* p, QWidget* pParent)
{
    auto* e = new QLineEdit(pParent);
    // editingFinished comes with Enter or when the box loses the focus, so half-typed numbers do
    // not reach the element.
    QObject::connect(e, &QLineEdit::editingFinished, [weak = p->GetWeakRef(), e] {
        vWithElement(weak, [e](IKvXamlElement* q) {
            const QString s = e->text().trimmed();
            bool bOk = false;
            double d = 0;
            if (const DecimalFormatter* pFormatter = q->GetNumberFormatter()) {
                const std::optional<double> v = pFormatter->ParseDouble(s.toStdWString());
                bOk = v.has_value();
                d = v.value_or(0);
            } else {
                d = s.toDouble(&bOk);
            }
            if (s.isEmpty())
                d = std::nan("");
            else if (!bOk)
                d = q->GetNumberValue();  // what cannot be read is put back
            // With a range of 1 to 10, "25" becomes 10 and "0" becomes 1. NaN stands for an empty
            // box and passes by both bounds, and a bound that is not declared does not limit. The
            // maximum is applied last, so it wins if the two contradict each other.
            const double dMin = dValue(q, L"Minimum"), dMax = dValue(q, L"Maximum");
            if (!std::isnan(d) && !std::isnan(dMin))
                d = std::max(d, dMin);
            if (!std::isnan(d) && !std::isnan(dMax))
                d = std::min(d, dMax);
            q->SetNumberValue(d);
            // Writes the element's own form of the number back into the box. This is done even
            // when the value did not change: with 10 in the element and a maximum of 10, typing
            // "25" ends at 10 again, and the box would otherwise go on showing 25.
            vShowValues(q);
        });
    });
    return e;
}

QWidget* pNavigation(IKvXamlElement* p, QWidget* pParent)
{
    auto* w = new QWidget(pParent);
    auto* lay = new QVBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QTabBar(w);
    // vShowValues finds the bar inside the outer widget by this name, so both places have to agree
    // on it.
    bar->setObjectName(QStringLiteral("kvNavigationBar"));
    for (const QString& s : itemTexts(p))
        bar->addTab(s);
    lay->addWidget(bar, 0, Qt::AlignLeft);
    lay->addWidget(pContentHolder(p->GetContent(), w), 1);
    // Connected after the tabs are in, because a tab bar makes its first tab the current one and
    // announces it; connected earlier, that would select item 0 in the element while its view is
    // still being built.
    QObject::connect(bar, &QTabBar::currentChanged, [weak = p->GetWeakRef()](int n) {
        if (!g_nShowing)
            vWithElement(weak, [n](IKvXamlElement* q) { q->SetSelectedIndex(n); });
    });
    return w;
}

QWidget* pTabs(IKvXamlElement* p, QWidget* pParent)
{
    auto* t = new QTabWidget(pParent);
    for (IKvXamlElement* pItem : p->GetItems())
        t->addTab(pContentHolder(pItem->GetContent(), t), qs(strValue(pItem, L"Header")));
    QObject::connect(t, &QTabWidget::currentChanged, [weak = p->GetWeakRef()](int n) {
        if (!g_nShowing)
            vWithElement(weak, [n](IKvXamlElement* q) { q->SetSelectedIndex(n); });
    });
    return t;
}

// A tab strip with a close button on each tab its item lets close and, when
// the items carry content, the selected item's content below it; items
// without content (the main window's document tabs) make a strip alone.
QWidget* pTabView(IKvXamlElement* p, QWidget* pParent)
{
    auto* w = new QWidget(pParent);
    auto* lay = new QVBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QTabBar(w);
    bar->setObjectName(QStringLiteral("kvTabViewBar"));
    bar->setDocumentMode(true);
    bar->setExpanding(false);
    bar->setUsesScrollButtons(true);
    bar->setTabsClosable(true);
    const IKvXamlElement::WeakRef weak = p->GetWeakRef();
    // Stays null when no item has content, and the view is then just the strip. One item with
    // content is enough to make a stack for the whole view.
    QStackedWidget* pStack = nullptr;
    const auto& aItems = p->GetItems();
    for (IKvXamlElement* pItem : aItems)
        if (pItem->GetContent()) {
            pStack = new QStackedWidget(w);
            break;
        }
    for (size_t i = 0; i < aItems.size(); ++i) {
        const int n = bar->addTab(qs(strValue(aItems[i], L"Header")));
        if (!bFlag(aItems[i], L"IsClosable", true))
            bar->setTabButton(n, QTabBar::RightSide, nullptr);
        // An item without content still gets an empty page, so that page numbers and tab numbers
        // stay the same.
        if (pStack)
            pStack->addWidget(pContentHolder(aItems[i]->GetContent(), pStack));
    }
    row->addWidget(bar);
    auto* pAdd = new QToolButton(w);
    pAdd->setObjectName(QStringLiteral("kvTabViewAdd"));
    pAdd->setText(QStringLiteral("+"));
    pAdd->setAutoRaise(true);
    QObject::connect(pAdd, &QToolButton::clicked,
                     [weak] { vWithElement(weak, [](IKvXamlElement* q) { q->RaiseEvent(L"AddTabButtonClick"); }); });
    row->addWidget(pAdd);
    row->addStretch(1);
    lay->addLayout(row);
    if (pStack)
        lay->addWidget(pStack, 1);
    // The page follows the tab whoever changed it, so setCurrentIndex on the stack stands outside
    // the g_nShowing test; only the report to the element is held back while the program's own
    // selection is being shown.
    QObject::connect(bar, &QTabBar::currentChanged, [weak, pStack](int n) {
        if (pStack)
            pStack->setCurrentIndex(n);
        if (!g_nShowing)
            vWithElement(weak, [n](IKvXamlElement* q) { q->SetSelectedIndex(n); });
    });
    // The owner decides what a close request does: the tab stays until it
    // takes the item away.
    QObject::connect(bar, &QTabBar::tabCloseRequested, [weak](int n) {
        vWithElement(weak, [n](IKvXamlElement* q) {
            const auto& aTabs = q->GetItems();
            // The strip may lag behind the element's items, so the tab number is checked before it
            // is used to pick the item for the event.
            if (n < 0 || size_t(n) >= aTabs.size())
                return;
            KvXamlEventArgs args;
            args.pItem = aTabs[size_t(n)];
            q->RaiseEvent(L"TabCloseRequested", args);
        });
    });
    return w;
}

QWidget* pMenuBar(IKvXamlElement* p, QWidget* pParent)
{
    auto* bar = new QMenuBar(pParent);
    for (IKvXamlElement* pItem : p->GetItems()) {
        QAction* pAction = bar->addAction(qs(strContentText(pItem)));
        QObject::connect(pAction, &QAction::triggered, [weak = pItem->GetWeakRef(), bar, pAction] {
            vWithElement(weak, [bar, pAction](IKvXamlElement* q) {
                // vOpenFlyout places what it opens under a widget, but a title in a menu bar is an
                // action without one. A temporary child with the title's rectangle lends it a
                // position and a height.
                QWidget anchor(bar);
                anchor.setGeometry(bar->actionGeometry(pAction));
                vOpenFlyout(q, &anchor);
            });
        });
    }
    return bar;
}

QWidget* pImage(IKvXamlElement* p, QWidget* pParent)
{
    auto* l = new QLabel(pParent);
    // A source that cannot be loaded leaves a null pixmap and so an empty label. Width and Height
    // form a box the picture is fitted into with its proportions kept: a 200 by 100 picture with
    // Width 50 and no Height is fitted into 50 by 100 and becomes 50 by 25.
    QPixmap pixmap(QString::fromStdString(KvAppxFilePath(strValue(p, L"Source"))));
    if (!pixmap.isNull()) {
        if (!std::isnan(p->GetWidth()) || !std::isnan(p->GetHeight()))
            pixmap = pixmap.scaled(std::isnan(p->GetWidth()) ? pixmap.width() : int(p->GetWidth()),
                                   std::isnan(p->GetHeight()) ? pixmap.height() : int(p->GetHeight()), Qt::KeepAspectRatio,
                                   Qt::SmoothTransformation);
        l->setPixmap(pixmap);
    }
    return l;
}

QWidget* pColourButton(IKvXamlElement* p, QWidget* pParent)
{
    auto* b = new QPushButton(pParent);
    QObject::connect(b, &QPushButton::clicked, [weak = p->GetWeakRef(), b] {
        vWithElement(weak, [b](IKvXamlElement* q) {
            const KvColor c = q->GetColor();
            const QColor chosen = QColorDialog::getColor(QColor(c.R, c.G, c.B, c.A), b);
            // A cancelled dialog returns an invalid colour, and the element keeps its own. Note
            // the order of the parts: KvColor is filled with alpha first, while QColor above takes
            // it last.
            if (chosen.isValid())
                q->SetColor(KvColor {BYTE(chosen.alpha()), BYTE(chosen.red()), BYTE(chosen.green()), BYTE(chosen.blue())});
            vShowValues(q);
        });
    });
    return b;
}

QColor colourOf(const KvXamlBrush& brush)
{
    return QColor(GetRValue(brush.crColor), GetGValue(brush.crColor), GetBValue(brush.crColor));
}

void vApplyBrushes(const IKvXamlElement* p, QWidget* w)
{
    QPalette pal = w->palette();
    // A fully transparent background counts as none, so the parent shows through. The colour goes
    // into both the Window and the Button role, because plain widgets paint with the first and
    // push buttons with the second.
    if (const auto& pBrush = p->GetBackground(); pBrush && pBrush->kind == KvXamlBrush::Kind::Solid && pBrush->nAlpha) {
        w->setAutoFillBackground(true);
        pal.setColor(QPalette::Window, colourOf(*pBrush));
        pal.setColor(QPalette::Button, colourOf(*pBrush));
    }
    if (const auto& pBrush = p->GetForeground(); pBrush && pBrush->kind == KvXamlBrush::Kind::Solid) {
        pal.setColor(QPalette::WindowText, colourOf(*pBrush));
        pal.setColor(QPalette::ButtonText, colourOf(*pBrush));
    }
    // vScheduleBrushRefresh comes here for every shown element after each input, so an unchanged
    // palette is not set again, which spares needless palette events and repaints. It matters for
    // LineShape too, whose painting itself schedules a refresh.
    if (pal != w->palette())
        w->setPalette(pal);
}

// Pages recolour their texts by changing the brushes they hold; after every
// input the views take the brushes' colours again.
void vScheduleBrushRefresh()
{
    static bool s_bPending = false;
    // However many handlers run in one pass of the event loop, they share one refresh.
    if (s_bPending)
        return;
    s_bPending = true;
    QTimer::singleShot(0, [] {
        // Cleared before the work, so that a request made during the loop gets a pass of its own
        // instead of being lost.
        s_bPending = false;
        for (const auto& [pElement, entry] : rViews())
            if (entry.control)
                vApplyBrushes(pElement, entry.control);
    });
}

// The icon font's glyphs the pages use, as the text fonts here can show them.
QString glyphText(const std::wstring& strGlyph)
{
    static const std::map<std::wstring, const char*> s_glyphs = {
        {std::wstring(1, wchar_t(0xE72E)), "Locked"}, {std::wstring(1, wchar_t(0xE785)), "Unlocked"},
        {std::wstring(1, wchar_t(0xEF6B)), "Landscape"}, {std::wstring(1, wchar_t(0xE7C3)), "Portrait"},
        {L"Setting", "\xE2\x9A\x99"},
    };
    // The table is asked first because its single-character keys lie in the private-use range that
    // the next test blanks out. Ordinary text matches neither and comes back unchanged, so button
    // captions can go through here as well: "OK" stays "OK".
    auto it = s_glyphs.find(strGlyph);
    if (it != s_glyphs.end())
        return QString::fromUtf8(it->second);
    // Other private-use glyphs have no picture in the text fonts.
    if (strGlyph.size() == 1 && strGlyph[0] >= 0xE000 && strGlyph[0] <= 0xF8FF)
        return QString();
    return qs(strGlyph);
}

// A line shape, drawn in its stroke from (X1, Y1) to (X2, Y2); it takes the
// room from its origin to its far end, as the platform's shapes do.
class LineShape : public QWidget
{
public:
    LineShape(IKvXamlElement* p, QWidget* pParent) : QWidget(pParent), m_weak(p->GetWeakRef())
    {
        // A stroke is centred on its line, so half of it lies below the lower end and is added to
        // the height. A line from (0, 10) to (50.5, 10) with a thickness of 3 gives a width of 51
        // and a height of 12, from 11.5 rounded up. A Width or Height declared on the element
        // replaces this later, in vApplySize.
        const double dHalf = dStroke(p) / 2;
        setFixedSize(int(std::ceil(std::max({0.0, d(p, L"X1"), d(p, L"X2")}))),
                     int(std::ceil(std::max({0.0, d(p, L"Y1"), d(p, L"Y2")}) + dHalf)));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        vWithElement(m_weak, [this](IKvXamlElement* p) {
            // The stroke is read at each painting and not kept. Without a colour value nothing is
            // drawn, but the shape still takes its room.
            const uint32_t* pArgb = std::get_if<uint32_t>(&p->GetValue(L"Stroke"));
            if (!pArgb)
                return;
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(QColor::fromRgba(*pArgb), dStroke(p), Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPointF(d(p, L"X1"), d(p, L"Y1")), QPointF(d(p, L"X2"), d(p, L"Y2")));
        });
    }

private:
    // Unset coordinates count as 0, so a line given just X2 and Y2 starts at the origin.
    static double d(const IKvXamlElement* p, const wchar_t* pszName)
    {
        const double v = dValue(p, pszName);
        return std::isnan(v) ? 0 : v;
    }
    static double dStroke(const IKvXamlElement* p)
    {
        const double v = dValue(p, L"StrokeThickness");
        return std::isnan(v) ? 1 : v;
    }
    IKvXamlElement::WeakRef m_weak;
};

QWidget* pMakeControl(IKvXamlElement* p, QWidget* pSlot)
{
    // The widget class chosen for a kind is a contract with vShowValues, which casts the control
    // back by the same kind without checking: a ComboBox must get a QComboBox, a ListView a
    // QListWidget. Changing a control here means changing its branch there.
    QWidget* w = nullptr;
    if (p->IsKindOf(K::Panel))
        w = pPanel(p, pSlot);
    else if (p->IsKindOf(K::Line))
        w = new LineShape(p, pSlot);
    else if (p->IsKindOf(K::TextBlock) || p->IsKindOf(K::FontIcon) || p->IsKindOf(K::SymbolIcon)) {
        auto* l = new QLabel(pSlot);
        l->setWordWrap(strValue(p, L"TextWrapping") == L"Wrap");
        w = l;
    } else if (p->IsKindOf(K::TextBox) || p->IsKindOf(K::NumberBox)) {
        QLineEdit* e = nullptr;
        if (p->IsKindOf(K::NumberBox))
            e = static_cast<QLineEdit*>(pNumberBox(p, pSlot));
        else {
            e = new QLineEdit(pSlot);
            // textEdited reports the user's typing but not setText, so showing a value does not
            // write it back and no g_nShowing test is needed.
            QObject::connect(e, &QLineEdit::textEdited, [weak = p->GetWeakRef()](const QString& s) {
                vWithElement(weak, [&s](IKvXamlElement* q) { q->SetText(s.toStdWString()); });
            });
        }
        e->setPlaceholderText(qs(strValue(p, L"PlaceholderText")));
        e->setReadOnly(bFlag(p, L"IsReadOnly", false));
        w = e;
        if (const std::wstring strHeader = p->GetHeader(); !strHeader.empty()) {
            // The header is part of the control, above the box.
            auto* box = new QWidget(pSlot);
            auto* lay = new QVBoxLayout(box);
            lay->setContentsMargins(0, 0, 0, 0);
            lay->addWidget(new QLabel(qs(strHeader), box));
            e->setParent(box);
            lay->addWidget(e);
            // The edit, not the box around it, is registered, because keys and focus arrive at the
            // edit. The box becomes the element's control in rViews, so sizes and alignment cover
            // the header too, and vShowValues gets to the edit through pFind.
            vOwn(e, p);
            return box;
        }
    } else if (p->IsKindOf(K::ComboBox))
        w = pCombo(p, pSlot);
    else if (p->IsKindOf(K::ListView) || p->IsKindOf(K::GridView))
        w = pList(p, pSlot);
    else if (p->IsKindOf(K::SplitButton))
        w = pSplitButton(p, pSlot);
    else if (p->IsKindOf(K::ButtonBase) || p->IsKindOf(K::ToggleSwitch))
        w = pButton(p, pSlot);
    else if (p->IsKindOf(K::TabView))
        w = pTabView(p, pSlot);
    else if (p->IsKindOf(K::Pivot))
        w = pTabs(p, pSlot);
    else if (p->IsKindOf(K::NavigationView))
        w = pNavigation(p, pSlot);
    else if (p->IsKindOf(K::MenuBar))
        w = pMenuBar(p, pSlot);
    else if (p->IsKindOf(K::Image))
        w = pImage(p, pSlot);
    else if (p->IsKindOf(K::Slider)) {
        auto* s = new QSlider(strValue(p, L"Orientation") == L"Vertical" ? Qt::Vertical : Qt::Horizontal, pSlot);
        // valueChanged also fires when vShowValues sets the range or the value, hence the test.
        // QSlider works in whole numbers, so a value the user drags to is stored without a
        // fraction.
        QObject::connect(s, &QSlider::valueChanged, [weak = p->GetWeakRef()](int n) {
            if (!g_nShowing)
                vWithElement(weak, [n](IKvXamlElement* q) { q->SetNumberValue(n); });
        });
        w = s;
    } else if (p->IsKindOf(K::ColorPicker))
        w = pColourButton(p, pSlot);
    else if (p->IsKindOf(K::ScrollViewer)) {
        auto* s = new QScrollArea(pSlot);
        // Lets the content grow to the width and height of the visible area; without it the
        // content would stay at its own size.
        s->setWidgetResizable(true);
        s->setFrameShape(QFrame::NoFrame);
        s->setWidget(pContentHolder(p->GetContent(), s));
        w = s;
    } else if (p->IsKindOf(K::TeachingTip) || p->IsKindOf(K::FlyoutBase) || p->IsKindOf(K::Object))
        w = new QWidget(pSlot);  // shown only when opened
    else if (p->IsKindOf(K::Border) || p->IsKindOf(K::Rectangle)) {
        auto* f = new QFrame(pSlot);
        auto* lay = new QVBoxLayout(f);
        lay->setContentsMargins(0, 0, 0, 0);
        if (IKvXamlElement* pContent = p->GetContent())
            lay->addWidget(pBuild(pContent, f));
        for (IKvXamlElement* pChild : p->GetChildren())
            lay->addWidget(pBuild(pChild, f));
        w = f;
    } else {
        // Pages, user controls, frames and content controls show their content.
        w = pContentHolder(p->GetContent(), pSlot);
        for (IKvXamlElement* pChild : p->GetChildren())
            w->layout()->addWidget(pBuild(pChild, w));
    }
    vApplyBrushes(p, w);
    // The attached form "ToolTipService.ToolTip" is taken before a plain "ToolTip" when both are
    // set.
    if (const std::wstring strTip = strValue(p, L"ToolTipService.ToolTip").empty() ? strValue(p, L"ToolTip")
                                                                                     : strValue(p, L"ToolTipService.ToolTip");
        !strTip.empty())
        w->setToolTip(qs(strTip));
    vOwn(w, p);
    return w;
}

// The element's slot and control, with its current values shown.
QWidget* pBuild(IKvXamlElement* p, QWidget* pParent)
{
    auto* pSlot = new QWidget(pParent);
    auto* lay = new QVBoxLayout(pSlot);
    lay->setContentsMargins(marginsOf(p));
    QWidget* pControl = pMakeControl(p, pSlot);
    vApplySize(p, pControl);
    lay->addWidget(pControl, 0, alignmentOf(p));
    // Has to come before vShowValues, which looks the element up here and does nothing without an
    // entry. An element has one entry, so building it again, as a flyout's content is at every
    // opening, makes the newest widgets the ones that are updated.
    rViews()[p] = Entry {pSlot, pControl};
    vShowValues(p);
    return pSlot;
}

template <class W>
W* pFind(QWidget* w)
{
    if (auto* p = qobject_cast<W*>(w))
        return p;
    // Looks one level down and no further, which is where the edit sits when a header box
    // surrounds it, so an edit belonging to a deeper element is not picked by mistake.
    return w->findChild<W*>(QString(), Qt::FindDirectChildrenOnly);
}

void vShowValues(IKvXamlElement* p)
{
    // Property changes arrive for elements without a view as well, and end here.
    Entry* pE = pEntry(p);
    if (!pE)
        return;
    ShowingScope showing;
    QWidget* w = pE->control;
    if (pE->slot)
        pE->slot->setVisible(p->GetVisibility() == KvVisibility::Visible);
    w->setEnabled(p->GetIsEnabled());
    if (p->IsKindOf(K::TextBlock) || p->IsKindOf(K::FontIcon) || p->IsKindOf(K::SymbolIcon)) {
        static_cast<QLabel*>(w)->setText(p->IsKindOf(K::TextBlock) ? qs(p->GetText()) : glyphText(strContentText(p)));
    } else if (p->IsKindOf(K::TextBox) || p->IsKindOf(K::NumberBox)) {
        if (auto* e = pFind<QLineEdit>(w)) {
            QString s;
            if (p->IsKindOf(K::TextBox))
                s = qs(p->GetText());
            else
                s = qs(p->GetNumberText());
            // Typing writes to the element, whose change can lead back here with the same text.
            // setText would then move the cursor to the end and drop the undo history in the
            // middle of the user's typing, so it is called only for a different text.
            if (e->text() != s)
                e->setText(s);
            // A selection is carried over when it covers the whole text; a partial one leaves the
            // box's own selection as it is.
            if (p->nSelectionLength() && p->nSelectionLength() == size_t(s.size()))
                e->selectAll();
            e->setEnabled(p->GetIsEnabled());
        }
    } else if (p->IsKindOf(K::ToggleSwitch)) {
        auto* c = static_cast<QCheckBox*>(w);
        c->setChecked(p->GetIsOn());
        const std::wstring strState = strValue(p, p->GetIsOn() ? L"OnContent" : L"OffContent");
        const std::wstring strHeader = p->GetHeader();
        // Qt's check box has one caption for both texts: header "Grid" with state "On" shows
        // "Grid: On", and if either is empty the other stands alone.
        c->setText(qs(strHeader.empty() ? strState : strState.empty() ? strHeader : strHeader + L": " + strState));
    } else if (p->IsKindOf(K::ButtonBase)) {
        auto* b = static_cast<QAbstractButton*>(w);
        b->setText(glyphText(strContentText(p)));
        // A picture as the button's content is its icon.
        if (IKvXamlElement* pContent = p->GetContent(); pContent && pContent->IsKindOf(K::Image)) {
            const QPixmap pixmap(QString::fromStdString(KvAppxFilePath(strValue(pContent, L"Source"))));
            if (!pixmap.isNull()) {
                b->setIcon(QIcon(pixmap));
                b->setIconSize(pixmap.size());
            }
        }
        // The program may make a three-state box two-state once it was set.
        if (auto* c = qobject_cast<QCheckBox*>(b); c && p->IsKindOf(K::CheckBox))
            c->setTristate(bFlag(p, L"IsThreeState", false));
        if (auto* c = qobject_cast<QCheckBox*>(b); c && c->isTristate()) {
            const std::optional<bool> checked = p->GetIsChecked();
            // A null IsChecked shows as the partial state here; in a two-state button below it
            // counts as unchecked.
            c->setCheckState(!checked ? Qt::PartiallyChecked : *checked ? Qt::Checked : Qt::Unchecked);
        } else if (b->isCheckable())
            b->setChecked(p->GetIsChecked().value_or(false));
    } else if (p->IsKindOf(K::SplitButton)) {
        static_cast<QToolButton*>(w)->setText(glyphText(strContentText(p)));
    } else if (p->IsKindOf(K::ComboBox)) {
        // An index of -1 means that nothing is selected: the combo box then shows its placeholder
        // text, and the list below has no current row.
        static_cast<QComboBox*>(w)->setCurrentIndex(p->GetSelectedIndex());
    } else if (p->IsKindOf(K::ListView) || p->IsKindOf(K::GridView)) {
        static_cast<QListWidget*>(w)->setCurrentRow(p->GetSelectedIndex());
    } else if (p->IsKindOf(K::TabView)) {
        if (auto* bar = w->findChild<QTabBar*>(QStringLiteral("kvTabViewBar")); bar && p->GetSelectedIndex() >= 0)
            bar->setCurrentIndex(p->GetSelectedIndex());
        if (auto* pAdd = w->findChild<QToolButton*>(QStringLiteral("kvTabViewAdd")))
            pAdd->setVisible(bFlag(p, L"IsAddTabButtonVisible", true));
    } else if (p->IsKindOf(K::Pivot)) {
        if (p->GetSelectedIndex() >= 0)
            static_cast<QTabWidget*>(w)->setCurrentIndex(p->GetSelectedIndex());
    } else if (p->IsKindOf(K::NavigationView)) {
        if (auto* bar = w->findChild<QTabBar*>(QStringLiteral("kvNavigationBar")); bar && p->GetSelectedIndex() >= 0)
            bar->setCurrentIndex(p->GetSelectedIndex());
    } else if (p->IsKindOf(K::Slider)) {
        // The range is set before the value, because QSlider forces a value into the range it has
        // at that moment, at first 0 to 99. With a maximum of 200, a value of 150 set first would
        // end up as 99.
        auto* s = static_cast<QSlider*>(w);
        if (!std::isnan(dValue(p, L"Minimum")))
            s->setMinimum(int(dValue(p, L"Minimum")));
        if (!std::isnan(dValue(p, L"Maximum")))
            s->setMaximum(int(dValue(p, L"Maximum")));
        if (!std::isnan(p->GetNumberValue()))
            s->setValue(int(std::lround(p->GetNumberValue())));
    } else if (p->IsKindOf(K::ColorPicker)) {
        const KvColor c = p->GetColor();
        // The button itself is the colour sample. name() gives the colour as #rrggbb, so its alpha
        // is not shown.
        w->setStyleSheet(QStringLiteral("background-color: %1").arg(QColor(c.R, c.G, c.B).name()));
    }
}

} // namespace kvXamlView

HWND kvXamlView::hCreate(IKvXamlElement* pElement, HWND hParent, const RECT& rc)
{
    QWidget* pParent = kvui::widgetOf(hParent);
    if (!pParent)
        return nullptr;
    static const char* const kViewClass = "KvXamlView";
    // The window class is registered by the first view and shared by later ones.
    if (!kvui::findClass(kViewClass)) {
        WNDCLASS wc {};
        wc.lpfnWndProc = &DefWindowProc;
        wc.lpszClassName = kViewClass;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        RegisterClass(&wc);
    }
    HWND hView = CreateWindowEx(0, kViewClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN, rc.left, rc.top,
                                rc.right - rc.left, rc.bottom - rc.top, hParent, nullptr, nullptr, nullptr);
    QWidget* pView = kvui::widgetOf(hView);
    // Without a widget behind the window there is nothing to put the element in, so the handle is
    // returned as CreateWindowEx gave it, which may be null.
    if (!pView)
        return hView;
    auto* lay = new QVBoxLayout(pView);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(pBuild(pElement, pView));
    // Focus given to the view goes on to its first control, as focus
    // navigation into an island lands on its first tab stop.
    for (QWidget* w : pView->findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus) {
            // The first match in the order of the widget tree is taken, which is the order the
            // controls were built in.
            pView->setFocusProxy(w);
            break;
        }
    return hView;
}

void kvXamlView::vForget(IKvXamlElement* pElement)
{
    auto it = rViews().find(pElement);
    if (it == rViews().end())
        return;
    rViews().erase(it);
    // rOwners keeps bare element pointers, so an entry left behind would hand the event filter an
    // element that no longer exists. The search goes by value because the map is keyed by widget,
    // and an element built more than once may have several. The widgets themselves stay with their
    // Qt parents.
    std::erase_if(rOwners(), [pElement](const auto& e) { return e.second == pElement; });
}

void kvXamlView::vPropertyChanged(IKvXamlElement* pElement, const std::wstring& strProperty)
{
    // A flyout the program hides closes its popup.
    if (strProperty == L"IsOpen" && pElement->IsKindOf(K::FlyoutBase) && !bFlag(pElement, L"IsOpen", false))
        if (auto it = rOpenFlyouts().find(pElement); it != rOpenFlyouts().end()) {
            // The pointer is copied and the entry erased before close, because closing sets off
            // the popup's own cleanup, which works on the same map. The QPointer is null if the
            // popup went by itself in the meantime.
            QPointer<QFrame> pPopup = it->second;
            rOpenFlyouts().erase(it);
            if (pPopup)
                pPopup->close();
        }
    // Whatever property changed, the whole set of values is shown again, so vShowValues has to be
    // cheap and harmless to repeat.
    if (pEntry(pElement))
        vShowValues(pElement);
    // A tab shows the header of the item it stands for.
    if (IKvXamlElement* pParent = pElement->GetParentElement(); pParent && strProperty == L"Header" &&
        (pParent->IsKindOf(K::Pivot) || pParent->IsKindOf(K::TabView)))
        if (Entry* pE = pEntry(pParent))
        {
            const auto& aItems = pParent->GetItems();
            for (size_t i = 0; i < aItems.size(); ++i)
                if (aItems[i] == pElement)
                {
                    // A Pivot's control is the QTabWidget itself, while a TabView's is a plain
                    // widget with the strip inside, found by its name. Tabs were added in item
                    // order, so the item's index is the tab's.
                    if (auto* t = qobject_cast<QTabWidget*>(pE->control.data()))
                        t->setTabText(int(i), qs(strValue(pElement, L"Header")));
                    else if (auto* bar = pE->control->findChild<QTabBar*>(QStringLiteral("kvTabViewBar")))
                        bar->setTabText(int(i), qs(strValue(pElement, L"Header")));
                }
        }
    // A button shows the text or glyph of the element it holds.
    if (IKvXamlElement* pParent = pElement->GetParentElement();
        pParent && pParent->IsKindOf(K::ButtonBase) && pParent->GetContent() == pElement && pEntry(pParent))
        vShowValues(pParent);
}

void kvXamlView::vTreeChanged(IKvXamlElement* pElement)
{
    Entry* pE = pEntry(pElement);
    if (!pE || !pE->slot)
        return;
    // The control is made anew from the element's tree; the old one goes
    // once the event that changed the tree is over.
    QWidget* pOld = pE->control;
    QWidget* pSlot = pE->slot;
    // Asked before hide(), since hiding a widget makes Qt move the focus away from it. The focus
    // may be on the old control or anywhere inside it, and either way it goes to the new control
    // at the end.
    const bool bHadFocus = pOld->isAncestorOf(QApplication::focusWidget()) || pOld == QApplication::focusWidget();
    pOld->hide();
    // The old control lives on until the event loop deletes it, so it is taken out of the layout
    // now and does not hold room beside its successor.
    pSlot->layout()->removeWidget(pOld);
    rOwners().erase(pOld);
    // The change often comes from a handler of the old control's own signal, such as a button's
    // click. Deleting the widget at once would destroy it while its code is still running.
    pOld->deleteLater();
    QWidget* pControl = pMakeControl(pElement, pSlot);
    vApplySize(pElement, pControl);
    static_cast<QVBoxLayout*>(pSlot->layout())->addWidget(pControl, 0, alignmentOf(pElement));
    // Written before vShowValues, which finds the control through this map and must reach the new
    // one, not the old.
    rViews()[pElement] = Entry {pSlot, pControl};
    vShowValues(pElement);
    // A child added to a parent that is already on the screen does not appear at once, so it is
    // shown here, before the focus is handed to it.
    pControl->show();
    if (bHadFocus)
        pControl->setFocus(Qt::OtherFocusReason);
}

bool kvXamlView::bHasFocus(const IKvXamlElement* pElement)
{
    auto it = rViews().find(pElement);
    if (it == rViews().end() || !it->second.slot)
        return false;
    QWidget* pFocus = QApplication::focusWidget();
    // Measured on the slot, so it is also true when the focus is in an element nested inside this
    // one.
    return pFocus && (pFocus == it->second.slot || it->second.slot->isAncestorOf(pFocus));
}

void kvXamlView::vFocus(IKvXamlElement* pElement)
{
    Entry* pE = pEntry(pElement);
    // An element that holds the focus anywhere inside keeps it where it is. Without this, a
    // FocusIn that leads through the element's Focus back to here could pull the focus from the
    // control the user has just clicked to the first one.
    if (!pE || bHasFocus(pElement))
        return;
    QWidget* w = pE->control;
    // Panels, content holders and header boxes take no focus by Tab themselves, so the first
    // control inside that does is used. If there is none, the element's own control is asked.
    if (!(w->focusPolicy() & Qt::TabFocus))
        for (QWidget* c : w->findChildren<QWidget*>())
            if (c->focusPolicy() & Qt::TabFocus) {
                w = c;
                break;
            }
    w->setFocus(Qt::OtherFocusReason);
}
