// The standard controls over Qt widgets: static, button (push, check box,
// three-state, radio, group box), edit, combo box and list box. Each keeps
// the control's own model (texts, item data, selection) with the system's
// rules and mirrors it into the widget; user actions come back as the
// system's notifications to the parent.
#include "platform/win32/ui/WinControls_p.h"

#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinImage_p.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTextEdit>

#include <algorithm>
#include <cstring>

namespace kvui {

// Both strings are turned into QString first, so case is folded on characters rather than on
// bytes. The sign of the result puts a before or after b: ItemList::insert sorts by it, and
// ItemList::find takes zero as an exact match.
int compareNoCase1252(const std::string& a, const std::string& b)
{
    QString qa = toQt(a), qb = toQt(b);
    return qa.compare(qb, Qt::CaseInsensitive);
}

// An empty prefix matches whatever s is, so a prefix search for an empty text in ItemList::find
// stops at the first item it looks at.
bool startsWithNoCase(const std::string& s, const std::string& prefix)
{
    return toQt(s).startsWith(toQt(prefix), Qt::CaseInsensitive);
}

// Copies text into a caller's buffer by the system's rules. A null destination turns the call into
// a question for the length, without the terminator. nMax counts the terminator; zero means no
// limit, and the buffer must then hold s.size() + 1 bytes, as it must when ItemList::itemText
// calls this.
LRESULT copyText(const std::string& s, LPARAM lParam, size_t nMax)
{
    if (!lParam)
        return LRESULT(s.size());
    // With "Hello" and nMax 4, n becomes 3: the buffer gets "Hel" and its terminator, and 3 is
    // returned. With nMax 1 just the terminator is written and the result is 0.
    size_t n = nMax ? std::min(s.size(), nMax - 1) : s.size();
    memcpy((char*)lParam, s.data(), n);
    ((char*)lParam)[n] = 0;
    return LRESULT(n);
}

// ---- static ------------------------------------------------------------------

namespace {

// Lets the parent draw an owner-drawn control through WM_DRAWITEM; false
// when no drawing layer is installed to give it a DC.
bool drawItemByParent(WindowRec* p, QWidget* w, UINT nCtlType, UINT nState)
{
    // The painter is local, so it has ended by the time the function returns. Callers that get
    // false go on to the toolkit's own paint handler, which opens another painter on the same
    // widget, and a widget takes one painter at a time.
    QPainter painter(w);
    HDC hDC = makePainterDC(&painter);
    if (!hDC)
        return false;
    DRAWITEMSTRUCT dis{};
    dis.CtlType = nCtlType;
    dis.CtlID = UINT(p->nId);
    dis.itemAction = ODA_DRAWENTIRE;
    // The caller gives the states that depend on the kind of control, such as pressed or focused;
    // the disabled state is the same for each and is added here from the widget.
    dis.itemState = nState | (w->isEnabled() ? 0 : ODS_DISABLED);
    dis.hwndItem = toHandle(p);
    dis.hDC = hDC;
    dis.rcItem = {0, 0, w->width(), w->height()};
    // The message is synchronous, so the structure on the stack and the DC need to live just until
    // the parent returns. The DC is given back before the painter behind it ends.
    SendMessage(p->hParent, WM_DRAWITEM, p->nId, (LPARAM)&dis);
    releasePainterDC(hDC);
    return true;
}

// A static paints itself until the program takes its painting over: an
// owner-drawn one is drawn by the parent, and one whose window procedure
// was replaced paints through its WM_PAINT.
class KvStaticLabel : public QLabel
{
public:
    explicit KvStaticLabel(HWND h) : m_hWnd(h) {}

    // A label's "&x" underlines x and makes Alt+x a key of its window, "&&"
    // shows one "&"; SS_NOPREFIX shows the text as it is. The toolkit
    // renders mnemonics only for labels with a buddy: the label is its own,
    // and the key goes where the desktop sends it (event below).
    void showText(const QString& text, bool bPrefix)
    {
        setBuddy(bPrefix ? this : nullptr);
        // The text is kept as it was given, because the label itself may hold a copy with word
        // joiners. setBreakAtSpaces starts again from this copy when wrapping is switched.
        m_text = text;
        setText(m_bBreakAtSpaces ? breakableAtSpacesOnly(text) : text);
    }

    // The system wraps a static's text between words only: a path such as
    // "c:\kap\job\name" stays whole on its line where the toolkit's own
    // rules would break it after the colon or a backslash. A word joiner
    // between every two characters that are not spaces takes those other
    // breaks away; it has no width, and none goes after a "&", which must
    // stay next to the letter it marks.
    void setBreakAtSpaces(bool bOn)
    {
        // The flag is stored as well as applied, so that a later showText treats a new text in the
        // same way. The shown text is rebuilt from m_text, which keeps joiners from piling up when
        // this is called twice.
        m_bBreakAtSpaces = bOn;
        setWordWrap(bOn);
        setText(bOn ? breakableAtSpacesOnly(m_text) : m_text);
    }

    // For "c:\kap" a joiner goes after c, the colon, the backslash, k and a, but not after the
    // final p. "a b" comes out unchanged, since each pair there includes a space. In "&Project"
    // the first joiner comes after the P.
    static QString breakableAtSpacesOnly(const QString& text)
    {
        static const QChar wordJoiner(0x2060);
        QString out;
        // Each character brings at most one joiner with it, so twice the length is enough and the
        // string does not grow again in the loop.
        out.reserve(text.size() * 2);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            out += c;
            if (i + 1 < text.size() && !c.isSpace() && c != QLatin1Char('&') && !text[i + 1].isSpace())
                out += wordJoiner;
        }
        return out;
    }

    // The toolkit measures a wrapping text in whole pixels but breaks it
    // while drawing at its fractional width, so a label given just the
    // width it asked for wrapped its last word away ("&Project name:"
    // showed "Project"); a label asks for the pixels its drawing needs.
    QSize sizeHint() const override { return withDrawingSlack(QLabel::sizeHint()); }
    QSize minimumSizeHint() const override { return withDrawingSlack(QLabel::minimumSizeHint()); }

protected:
    // The toolkit delivers the label's mnemonic as a Shortcut event. QLabel would act on the
    // buddy, which is the label itself, so the event is taken here and reported as done before the
    // base class sees it.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::Shortcut) {
            focusControlAfterLabel();
            return true;
        }
        return QLabel::event(e);
    }

    // A label's mnemonic moves the focus to the control after it: the next
    // shown, enabled sibling that is neither a label nor a frame; an edit
    // gets its text selected, as when tabbing into it.
    void focusControlAfterLabel()
    {
        WindowRec* p = rec(m_hWnd);
        WindowRec* pParent = p ? rec(p->hParent) : nullptr;
        if (!pParent)
            return;
        // The search begins just after the label in the parent's child order and does not wrap
        // round. With the children label, disabled edit, group box, combo box, the focus goes to
        // the combo box; if nothing suitable follows, the focus stays where it is.
        auto it = std::find(pParent->children.begin(), pParent->children.end(), m_hWnd);
        if (it == pParent->children.end())
            return;
        for (++it; it != pParent->children.end(); ++it) {
            WindowRec* c = rec(*it);
            // Visibility and the disabled state are read from the window's style bits, the
            // system's view of the control, and not from the widget.
            if (!c || c->strClass == WC_STATIC || !(c->dwStyle & WS_VISIBLE) || (c->dwStyle & WS_DISABLED))
                continue;
            if (c->strClass == WC_BUTTON && (c->dwStyle & BS_TYPEMASK) == BS_GROUPBOX)
                continue;
            // The handle is copied out of the list because SetFocus runs message handlers that may
            // add or remove children, after which the iterator could no longer be read.
            HWND h = *it;
            SetFocus(h);
            // The control is asked whether it takes EM_SETSEL instead of being judged by its
            // class; edits answer so through editCommonMessage. The range 0 to -1 selects the
            // whole text.
            if (SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
                SendMessage(h, EM_SETSEL, 0, -1);
            return;
        }
    }

    // Tries the painters in order: the parent for an owner-drawn static, then the program's own
    // window procedure, then the label's look. An owner-drawn static that gets no DC falls through
    // to the later two.
    void paintEvent(QPaintEvent* e) override
    {
        WindowRec* p = rec(m_hWnd);
        if (p && (p->dwStyle & SS_TYPEMASK) == SS_OWNERDRAW && drawItemByParent(p, this, ODT_STATIC, 0))
            return;
        // This is also the way taken by a paint that arrives while the program's paint of the same
        // window is still running, which keeps the two from calling each other without end.
        if (!ProgramPaint::wanted(m_hWnd)) {
            paintOwnLook(p, e);
            return;
        }
        ProgramPaint paint;
        // A false result means the window went away while handling WM_PAINT, and this label may
        // have gone with it, so nothing of it is touched after that.
        if (!paint.run(m_hWnd, size()))
            return;
        // The own look goes down first when the program passed WM_PAINT on to the control's
        // procedure. The program's image, transparent where nothing was drawn, is then laid over
        // it, so its additions stay on top.
        if (paint.ownLook())
            paintOwnLook(p, e);
        QPainter painter(this);
        painter.drawImage(0, 0, paint.image());
    }

private:
    QSize withDrawingSlack(QSize size) const
    {
        // Text that does not wrap keeps the toolkit's size, and so does an invalid size, since
        // adding to one would turn "no size" into a number that looks real.
        if (wordWrap() && size.isValid())
            size.rwidth() += 2;
        return size;
    }

    // The parent chooses the static's colours before it paints: the brush
    // it answers WM_CTLCOLORSTATIC with fills the background, and the DC's
    // text colour, background mode and background colour draw the text. The
    // DC starts with the static's own colours, so a parent that changes
    // nothing leaves its look alone.
    void paintOwnLook(WindowRec* p, QPaintEvent* e)
    {
        // m_bAskingColours is set while the parent is answering the colour message. A paint that
        // comes in during that time draws plainly instead of sending the question again. A static
        // without a living parent has nobody to ask and is drawn the same way.
        if (!p || !rec(p->hParent) || m_bAskingColours) {
            QLabel::paintEvent(e);
            return;
        }
        // The own colours are taken once, before the palette change further down can alter them.
        // Read afresh at each paint, a colour the parent chose last time would pass for the
        // static's own, and the static would not return to its look when the parent stops setting
        // it.
        if (!m_bHaveOwnColours) {
            m_ownText = palette().color(QPalette::Active, QPalette::WindowText);
            m_ownBack = palette().color(QPalette::Active, QPalette::Window);
            m_bHaveOwnColours = true;
        }
        const COLORREF crOwnText = RGB(m_ownText.red(), m_ownText.green(), m_ownText.blue());
        const COLORREF crOwnBack = RGB(m_ownBack.red(), m_ownBack.green(), m_ownBack.blue());
        QColor text = m_ownText;
        QColor textBack;
        COLORREF crBrush = 0;
        bool bBrush = false;
        {
            // The inner block ends this painter before QLabel::paintEvent opens its own on the
            // same widget.
            QPainter painter(this);
            HDC hDC = makePainterDC(&painter);
            if (hDC) {
                SetTextColor(hDC, crOwnText);
                SetBkColor(hDC, crOwnBack);
                SetBkMode(hDC, OPAQUE);
                m_bAskingColours = true;
                auto hbr = (HBRUSH)SendMessage(p->hParent, WM_CTLCOLORSTATIC, (WPARAM)hDC, (LPARAM)m_hWnd);
                m_bAskingColours = false;
                // What the parent changed is read back from the DC after the message returns.
                // CLR_INVALID means that the DC had no colour to give, and the static's own text
                // colour is then kept.
                const COLORREF crText = GetTextColor(hDC);
                if (crText != CLR_INVALID)
                    text = QColor(GetRValue(crText), GetGValue(crText), GetBValue(crText));
                const COLORREF crBack = GetBkColor(hDC);
                // A background counts as chosen when the mode is still OPAQUE and the colour
                // differs from the one put in before the message. A parent that sets TRANSPARENT,
                // or leaves the colour alone, gets no band behind the text.
                if (GetBkMode(hDC) == OPAQUE && crBack != crOwnBack && crBack != CLR_INVALID)
                    textBack = QColor(GetRValue(crBack), GetGValue(crBack), GetBValue(crBack));
                bBrush = hbr && brushColour(hbr, crBrush);
                releasePainterDC(hDC);
            }
            // The parent's handler may have destroyed the static, in which case there is nothing
            // left to draw.
            if (!rec(m_hWnd))
                return;
            if (bBrush)
                painter.fillRect(rect(), QColor(GetRValue(crBrush), GetGValue(crBrush), GetBValue(crBrush)));
            // The brush above covers the whole label, while the text background covers just the
            // rectangle the text takes up, so it is painted second. An empty text has no such
            // rectangle.
            if (textBack.isValid() && !this->text().isEmpty()) {
                QRect rcText = style()->itemTextRect(fontMetrics(), contentsRect(), int(alignment()), isEnabled(),
                                                     this->text().remove('&'));
                painter.fillRect(rcText, textBack);
            }
        }
        // Only a change of colour touches the palette: setting it schedules
        // another paint.
        if (palette().color(QPalette::Active, QPalette::WindowText) != text) {
            // Both the active and the inactive group get the colour, or the text would change
            // colour whenever its window gained or lost activation. The disabled group keeps the
            // toolkit's own shade.
            QPalette pal = palette();
            pal.setColor(QPalette::Active, QPalette::WindowText, text);
            pal.setColor(QPalette::Inactive, QPalette::WindowText, text);
            setPalette(pal);
        }
        QLabel::paintEvent(e);
    }

    HWND m_hWnd;
    // The text as last given to showText, without word joiners.
    QString m_text;
    bool m_bBreakAtSpaces = false;
    QColor m_ownText;
    QColor m_ownBack;
    bool m_bHaveOwnColours = false;
    // True only while WM_CTLCOLORSTATIC is being answered by the parent.
    bool m_bAskingColours = false;
};

// The static's messages. It remembers the image handle it was given and shows either that image or
// the window text. The label is held by a pointer that turns null when the widget is destroyed,
// which is why its uses are guarded.
class StaticImpl : public ControlImpl
{
public:
    explicit StaticImpl(WindowRec* p) : m_label(qobject_cast<QLabel*>(p->widget.data())) {}
    LRESULT proc(WindowRec* p, UINT msg, WPARAM wParam, LPARAM lParam, bool& bHandled) override
    {
        // The answer is assumed to be handled and the flag is taken back at the end for messages
        // without a case. controlProc passes those on to DefWindowProc. The other controls here
        // follow the same pattern.
        bHandled = true;
        switch (msg) {
        case STM_SETIMAGE:
        case STM_SETICON: {
            // The previous handle goes back to the caller and nothing is freed here, so ownership
            // stays with the program. STM_SETICON carries its handle in wParam and STM_SETIMAGE in
            // lParam.
            HANDLE hOld = m_hImage;
            m_hImage = (HANDLE)(msg == STM_SETICON ? wParam : lParam);
            showImage(p);
            return (LRESULT)hOld;
        }
        case STM_GETIMAGE:
        case STM_GETICON:
            return (LRESULT)m_hImage;
        case WM_LBUTTONUP:
            // The parent hears of the click if the static has SS_NOTIFY. The message counts as
            // handled either way, so the toolkit has to be given the mouse event explicitly.
            if (p->dwStyle & SS_NOTIFY)
                commandParent(p, STN_CLICKED);
            passToToolkit();
            return 0;
        case WM_LBUTTONDBLCLK:
            if (p->dwStyle & SS_NOTIFY)
                commandParent(p, STN_DBLCLK);
            passToToolkit();
            return 0;
        }
        bHandled = false;
        return 0;
    }
    void textChanged(WindowRec* p) override
    {
        // While an image is shown the new text just stays in the record; showImage brings it up
        // when the image is taken away. The text is read from p->strText, so the record must be up
        // to date before this is called.
        if (m_label && !m_hImage && !isFrame(p->dwStyle))
            showLabelText(p);
    }
    static bool isFrame(DWORD dwStyle)
    {
        DWORD t = dwStyle & SS_TYPEMASK;
        // The range test relies on the rectangle and frame styles having consecutive values from
        // SS_BLACKRECT to SS_WHITEFRAME; the etched styles lie outside that run and are named one
        // by one.
        return (t >= SS_BLACKRECT && t <= SS_WHITEFRAME) || t == SS_ETCHEDHORZ || t == SS_ETCHEDVERT || t == SS_ETCHEDFRAME;
    }

private:
    void showImage(WindowRec* p)
    {
        if (!m_label)
            return;
        QImage* img = imageOfHandle(m_hImage);
        // A handle without an image, a null one included, clears the picture and puts the window
        // text back, so a static can go from text to image and back again.
        if (!img) {
            m_label->setPixmap(QPixmap());
            showLabelText(p);
            return;
        }
        m_label->setPixmap(QPixmap::fromImage(*img));
        if (p->dwStyle & SS_CENTERIMAGE)
            m_label->setAlignment(Qt::AlignCenter);
    }
    void showLabelText(WindowRec* p)
    {
        // The text goes through showText where the label is of this file's own class, so mnemonics
        // and line breaking follow the static's style; another QLabel gets the plain text.
        if (auto* l = dynamic_cast<KvStaticLabel*>(m_label.data()))
            l->showText(toQt(p->strText), !(p->dwStyle & SS_NOPREFIX));
        else if (m_label)
            m_label->setText(toQt(p->strText));
    }
    QPointer<QLabel> m_label;
    HANDLE m_hImage = nullptr;
};

QWidget* makeStatic(WindowRec* p, const CREATESTRUCT&)
{
    auto* l = new KvStaticLabel(toHandle(p));
    DWORD t = p->dwStyle & SS_TYPEMASK;
    if (StaticImpl::isFrame(p->dwStyle)) {
        if (t == SS_ETCHEDHORZ)
            l->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        else if (t == SS_ETCHEDVERT)
            l->setFrameStyle(QFrame::VLine | QFrame::Sunken);
        else if (t == SS_BLACKRECT || t == SS_GRAYRECT || t == SS_WHITERECT) {
            // A label does not paint its Window colour by itself. With auto fill on, that colour
            // covers the widget, and the filled rectangle needs no drawing code of its own.
            l->setAutoFillBackground(true);
            QPalette pal = l->palette();
            pal.setColor(QPalette::Window, t == SS_BLACKRECT ? Qt::black : t == SS_GRAYRECT ? Qt::gray : Qt::white);
            l->setPalette(pal);
        } else
            l->setFrameStyle(QFrame::Box | (t == SS_ETCHEDFRAME ? QFrame::Sunken : QFrame::Plain));
    } else {
        l->setTextFormat(Qt::PlainText);
        l->showText(toQt(p->strText), !(p->dwStyle & SS_NOPREFIX));
        // A text centred vertically is one line, as the system draws it.
        l->setBreakAtSpaces((t == SS_LEFT || t == SS_CENTER || t == SS_RIGHT) && !(p->dwStyle & SS_CENTERIMAGE));
        Qt::Alignment a = Qt::AlignTop;
        a |= t == SS_CENTER ? Qt::AlignHCenter : t == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
        // The top flag is removed before the centre flag is added, since the two are rival
        // vertical positions and must not be set together.
        if (p->dwStyle & SS_CENTERIMAGE)
            a = (a & ~Qt::AlignTop) | Qt::AlignVCenter;
        l->setAlignment(a);
    }
    // This comes last and replaces a frame style set above: a static with both SS_ETCHEDHORZ and
    // SS_SUNKEN ends up with the sunken panel.
    if (p->dwStyle & SS_SUNKEN)
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return l;
}

// ---- buttons -----------------------------------------------------------------

DWORD buttonType(DWORD dwStyle) { return dwStyle & BS_TYPEMASK; }
// The masked style bits hold one number for the type, not a set of flags, so types are compared
// for equality. Testing them as bits would mix up types whose values share bits.
bool isCheckType(DWORD t) { return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE; }
bool isRadioType(DWORD t) { return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON; }

// A check box whose click follows the system's rules: automatic boxes go
// unchecked, checked, indeterminate (three-state) in that order; the others
// leave the state to the program.
class KvCheckBox : public QCheckBox
{
public:
    explicit KvCheckBox(DWORD dwType) : m_dwType(dwType) {}
    DWORD m_dwType;

protected:
    // The toolkit calls this for a user's click before it sends clicked, so the parent already
    // reads the new state when BN_CLICKED arrives. For the types without a case here nothing
    // changes, and the box stays as it is until the program sends BM_SETCHECK.
    void nextCheckState() override
    {
        if (m_dwType == BS_AUTOCHECKBOX)
            setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        else if (m_dwType == BS_AUTO3STATE)
            setCheckState(checkState() == Qt::Unchecked ? Qt::Checked
                          : checkState() == Qt::Checked ? Qt::PartiallyChecked : Qt::Unchecked);
    }
};

// A click leaves the state of this button alone. The state changes through BM_SETCHECK, which
// checkInGroup sends to the members of the group when an automatic radio button is clicked.
class KvRadioButton : public QRadioButton
{
protected:
    // Radio groups are the system's (from one WS_GROUP control to the
    // next), not the toolkit's sibling groups: the control procedure does it.
    void nextCheckState() override {}
};

// The messages of the button family. For a group box m_button is null, because a QGroupBox is not
// a QAbstractButton: state questions are then answered as unchecked, while text changes go to the
// group box through the record's widget.
class ButtonImpl : public ControlImpl
{
public:
    explicit ButtonImpl(WindowRec* p) : m_button(qobject_cast<QAbstractButton*>(p->widget.data())) {}

    LRESULT proc(WindowRec* p, UINT msg, WPARAM wParam, LPARAM lParam, bool& bHandled) override
    {
        bHandled = true;
        DWORD t = buttonType(p->dwStyle);
        switch (msg) {
        case BM_GETCHECK:
            return getCheck(p);
        case BM_SETCHECK:
            setCheck(p, UINT(wParam));
            return 0;
        case BM_GETSTATE:
            // The check state and the flags share one number: a checked button that is held down
            // and has the focus gives 1 + 4 + 8 = 13.
            return getCheck(p) | (m_button && m_button->isDown() ? BST_PUSHED : 0) |
                   (GetFocus() == toHandle(p) ? BST_FOCUS : 0);
        case BM_SETSTATE:
            if (m_button)
                m_button->setDown(wParam != 0);
            return 0;
        case BM_SETSTYLE: {
            DWORD dwOld = p->dwStyle;
            // The low 16 bits hold the button's own styles and the high 16 bits the general window
            // styles, which this message must not touch. 0x50010000 with wParam 1 becomes
            // 0x50010001. The widget then follows through styleChanged.
            p->dwStyle = (p->dwStyle & ~0xFFFFu) | (DWORD(wParam) & 0xFFFF);
            styleChanged(p, dwOld);
            return 0;
        }
        case BM_CLICK:
            click(p);
            return 0;
        case BM_SETIMAGE: {
            // The handle is remembered for each kind of button so that BM_GETIMAGE can return it,
            // but just push buttons show it. As with the static, the old handle goes back to the
            // caller and is not freed.
            HANDLE hOld = m_hImage;
            m_hImage = (HANDLE)lParam;
            if (auto* pb = qobject_cast<QPushButton*>(m_button.data())) {
                QImage* img = imageOfHandle(m_hImage);
                pb->setIcon(img ? QIcon(QPixmap::fromImage(*img)) : QIcon());
                // Without its own size the icon would be scaled down to the toolkit's default icon
                // size.
                if (img)
                    pb->setIconSize(img->size());
            }
            return (LRESULT)hOld;
        }
        case BM_GETIMAGE:
            return (LRESULT)m_hImage;
        // Dialog code steers the keyboard by this answer: which button can take over as the
        // default, which belong to a radio group, and that a group box is mere decoration to be
        // passed over.
        case WM_GETDLGCODE:
            if (isRadioType(t))
                return DLGC_BUTTON | DLGC_RADIOBUTTON;
            if (t == BS_DEFPUSHBUTTON)
                return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
            if (t == BS_PUSHBUTTON || t == BS_OWNERDRAW)
                return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
            if (t == BS_GROUPBOX)
                return DLGC_STATIC;
            return DLGC_BUTTON;
        case WM_SETFOCUS:
            // The parent is told first, and then the message is reported as not handled so that
            // the ordinary focus processing still takes place.
            if (p->dwStyle & BS_NOTIFY)
                commandParent(p, BN_SETFOCUS);
            bHandled = false;
            return 0;
        case WM_KILLFOCUS:
            if (p->dwStyle & BS_NOTIFY)
                commandParent(p, BN_KILLFOCUS);
            bHandled = false;
            return 0;
        }
        bHandled = false;
        return 0;
    }

    void textChanged(WindowRec* p) override
    {
        if (m_button)
            m_button->setText(qtMnemonicText(p->strText.c_str()));
        else if (auto* g = qobject_cast<QGroupBox*>(p->widget.data()))
            g->setTitle(qtMnemonicText(p->strText.c_str()));
    }

    void styleChanged(WindowRec* p, DWORD) override
    {
        // A style change can make another push button the default or turn a two-state box into a
        // three-state one. The check box keeps its own copy of the type for nextCheckState, so
        // that copy has to follow.
        if (auto* pb = qobject_cast<QPushButton*>(m_button.data()))
            pb->setDefault(buttonType(p->dwStyle) == BS_DEFPUSHBUTTON);
        if (auto* cb = dynamic_cast<KvCheckBox*>(m_button.data())) {
            cb->m_dwType = buttonType(p->dwStyle);
            cb->setTristate(cb->m_dwType == BS_3STATE || cb->m_dwType == BS_AUTO3STATE);
        }
    }

    UINT getCheck(WindowRec*)
    {
        // Check boxes are asked first and by checkState, because isChecked reports a partly
        // checked box simply as checked. Buttons that cannot be checked answer BST_UNCHECKED.
        if (auto* cb = qobject_cast<QCheckBox*>(m_button.data()))
            return cb->checkState() == Qt::Checked ? BST_CHECKED
                   : cb->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE : BST_UNCHECKED;
        if (m_button && m_button->isCheckable())
            return m_button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
        return BST_UNCHECKED;
    }

    void setCheck(WindowRec* p, UINT n)
    {
        // The indeterminate state exists for three-state types; a two-state box given
        // BST_INDETERMINATE becomes checked. Setting the state from here does not send clicked, so
        // the parent gets no BN_CLICKED for a change made by the program.
        if (auto* cb = qobject_cast<QCheckBox*>(m_button.data())) {
            DWORD t = buttonType(p->dwStyle);
            bool b3 = t == BS_3STATE || t == BS_AUTO3STATE;
            cb->setCheckState(n == BST_CHECKED ? Qt::Checked : (n == BST_INDETERMINATE && b3) ? Qt::PartiallyChecked
                              : n == BST_INDETERMINATE ? Qt::Checked : Qt::Unchecked);
        } else if (m_button && m_button->isCheckable()) {
            m_button->setChecked(n == BST_CHECKED);
        }
        if (isRadioType(buttonType(p->dwStyle)) && m_button)
            m_button->setFocusPolicy(n == BST_CHECKED ? Qt::StrongFocus : Qt::StrongFocus);
    }

    // What a user's click does: automatic check boxes and radio buttons
    // change state, then the parent hears BN_CLICKED.
    void click(WindowRec* p)
    {
        // This is the road for BM_CLICK and clickButton; a click of the mouse comes through the
        // clicked signal in makeButton. The handle is kept because the messages sent below can run
        // program code that destroys the button, and the record is used again only if rec still
        // finds it.
        HWND h = toHandle(p);
        DWORD t = buttonType(p->dwStyle);
        if (p->dwStyle & WS_DISABLED)
            return;
        if (t == BS_AUTOCHECKBOX || t == BS_AUTO3STATE) {
            UINT n = getCheck(p);
            // A two-state box swaps its state. A three-state box goes from unchecked to checked,
            // then indeterminate, then unchecked again, the same order that KvCheckBox follows for
            // a user's click.
            setCheck(p, t == BS_AUTOCHECKBOX ? (n == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED)
                        : n == BST_UNCHECKED ? BST_CHECKED : n == BST_CHECKED ? BST_INDETERMINATE : BST_UNCHECKED);
        } else if (t == BS_AUTORADIOBUTTON) {
            checkInGroup(h);
        }
        if (rec(h))
            commandParent(p, BN_CLICKED);
    }

    // Checks an automatic radio button and clears the other automatic radio
    // buttons of its group.
    static void checkInGroup(HWND h)
    {
        HWND hParent = GetParent(h);
        if (!hParent)
            return;
        // With three automatic radio buttons A, B and C in the group and h being B, A and C are
        // cleared and B is checked. The state is set by message, so a program that replaced a
        // button's procedure sees the change too. Other controls in the group are left alone.
        for (HWND hItem : groupOf(hParent, h)) {
            WindowRec* q = rec(hItem);
            if (!q || buttonType(q->dwStyle) != BS_AUTORADIOBUTTON)
                continue;
            SendMessage(hItem, BM_SETCHECK, hItem == h ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }

    QPointer<QAbstractButton> m_button;
    HANDLE m_hImage = nullptr;
};

class OwnerDrawButton : public QPushButton
{
public:
    explicit OwnerDrawButton(HWND h) : m_hWnd(h) {}

protected:
    void paintEvent(QPaintEvent* e) override
    {
        WindowRec* p = rec(m_hWnd);
        // The toolkit's look is the fallback for a button whose record is gone or for which no DC
        // can be made.
        if (!p || !drawItemByParent(p, this, ODT_BUTTON, (isDown() ? ODS_SELECTED : 0) | (hasFocus() ? ODS_FOCUS : 0)))
            QPushButton::paintEvent(e);
    }

private:
    HWND m_hWnd;
};

QWidget* makeButton(WindowRec* p, const CREATESTRUCT&)
{
    HWND h = toHandle(p);
    DWORD t = buttonType(p->dwStyle);
    QString text = qtMnemonicText(p->strText.c_str());
    if (t == BS_GROUPBOX) {
        auto* g = new QGroupBox(text);
        // The controls inside a group box are its siblings in the system's window order, not its
        // children, so the box must let the mouse through to them and stay out of the focus order.
        g->setAttribute(Qt::WA_TransparentForMouseEvents);
        g->setFocusPolicy(Qt::NoFocus);
        return g;
    }
    QAbstractButton* b = nullptr;
    if (isCheckType(t) && !(p->dwStyle & BS_PUSHLIKE)) {
        auto* cb = new KvCheckBox(t);
        cb->setTristate(t == BS_3STATE || t == BS_AUTO3STATE);
        b = cb;
    } else if (isRadioType(t) && !(p->dwStyle & BS_PUSHLIKE)) {
        auto* rb = new KvRadioButton;
        // By default the toolkit makes sibling radio buttons exclude each other across the whole
        // parent, which would join groups that WS_GROUP keeps apart.
        rb->setAutoExclusive(false);
        b = rb;
    } else if (t == BS_OWNERDRAW) {
        b = new OwnerDrawButton(h);
    } else {
        auto* pb = new QPushButton;
        // Push buttons in a toolkit dialog would otherwise become the default button as they gain
        // the focus. Here the default comes from BS_DEFPUSHBUTTON.
        pb->setAutoDefault(false);
        pb->setDefault(t == BS_DEFPUSHBUTTON);
        // Check and radio types with BS_PUSHLIKE arrive here, because the branches above leave
        // them out. They look like push buttons but need a checked state of their own.
        if (isCheckType(t) || isRadioType(t))
            pb->setCheckable(true);
        b = pb;
    }
    b->setText(text);
    // A right-to-left layout puts the mark on the right of its text, which is what BS_LEFTTEXT
    // asks for.
    if (isRadioType(t) || isCheckType(t))
        b->setLayoutDirection((p->dwStyle & BS_LEFTTEXT) ? Qt::RightToLeft : Qt::LeftToRight);
    // A user click runs the control's click so the state rules and the
    // notification are the same as for BM_CLICK.
    QObject::connect(b, &QAbstractButton::clicked, b, [h, b](bool) {
        // The handle is captured and looked up again at each click, since the record may be gone
        // by then.
        WindowRec* q = rec(h);
        if (!q)
            return;
        auto* impl = static_cast<ButtonImpl*>(q->impl.get());
        DWORD type = buttonType(q->dwStyle);
        // Check boxes need nothing here, as nextCheckState has already moved them on. An automatic
        // radio button did not change itself and has its group set now, before the parent is told.
        if (type == BS_AUTORADIOBUTTON) {
            ButtonImpl::checkInGroup(h);
        } else if (type == BS_RADIOBUTTON && b->isCheckable() && qobject_cast<QPushButton*>(b)) {
            // A checkable push button has been toggled by the toolkit before clicked is sent.
            // Toggling it a second time restores the state it had, and the program can then change
            // it in answer to BN_CLICKED.
            b->setChecked(!b->isChecked()); // the program decides
        }
        // Setting the group sends messages that may end in the button's destruction, so the record
        // is looked up again before it is used.
        if (rec(h))
            commandParent(q, BN_CLICKED);
        (void)impl;
    });
    return b;
}

// ---- edit --------------------------------------------------------------------

// What the user may type into an edit: the text limit and, for number
// edits, digits only. The program's own WM_SETTEXT is not limited, as with
// the system's edit control.
class KvEditValidator : public QValidator
{
public:
    explicit KvEditValidator(QObject* parent) : QValidator(parent) {}
    // Counted in characters of the field's text; zero or less switches the limit off.
    int m_nLimit = 30000;
    bool m_bDigits = false;
    State validate(QString& input, int&) const override
    {
        // Invalid makes the line edit refuse the keystroke and keep the old text: with a limit of
        // 3, typing a 4 after "123" has no effect. No intermediate state is returned, so an empty
        // field is acceptable for a number edit as well.
        if (m_nLimit > 0 && input.size() > m_nLimit)
            return Invalid;
        if (m_bDigits)
            for (QChar c : input)
                if (!c.isDigit())
                    return Invalid;
        return Acceptable;
    }
};

// One message vocabulary over three possible widgets: a line edit, a plain text edit or a rich
// text edit. The casts in the constructor leave the pointer that fits the widget set and the
// others null, and the methods branch on that.
class EditImpl : public ControlImpl
{
public:
    explicit EditImpl(WindowRec* p)
        : m_line(qobject_cast<QLineEdit*>(p->widget.data())), m_text(qobject_cast<QPlainTextEdit*>(p->widget.data())),
          m_rich(qobject_cast<QTextEdit*>(p->widget.data()))
    {
        // The limit must be set before applyStyle, which may create the validator; the validator
        // takes over the value of m_nLimit at that moment.
        m_nLimit = (p->dwStyle & ES_MULTILINE) ? 0 : 30000;
        applyStyle(p);
    }

    // The multi-line widgets separate lines with "\n", while the program expects "\r\n". Text
    // leaving the control is converted here and text entering it is converted back in setText, so
    // callers deal with the system's form.
    QString text() const
    {
        if (m_line)
            return m_line->text();
        if (m_text)
            return m_text->toPlainText().replace("\n", "\r\n");
        if (m_rich)
            return m_rich->toPlainText().replace("\n", "\r\n");
        return {};
    }

    void setText(const QString& s)
    {
        QString t = s;
        if (m_line)
            m_line->setText(t);
        else if (m_text)
            m_text->setPlainText(t.replace("\r\n", "\n"));
        else if (m_rich)
            m_rich->setPlainText(t.replace("\r\n", "\n"));
    }

    void getSel(int& a, int& b) const
    {
        // Without a selection both ends are the cursor's position, so equal values mean an empty
        // selection at the caret. For the multi-line widgets the cursor gives its ends in
        // ascending order, whichever way the user dragged.
        if (m_line) {
            if (m_line->hasSelectedText()) {
                a = m_line->selectionStart();
                b = a + int(m_line->selectedText().size());
            } else {
                a = b = m_line->cursorPosition();
            }
            return;
        }
        QTextCursor c = m_text ? m_text->textCursor() : m_rich ? m_rich->textCursor() : QTextCursor();
        a = c.selectionStart();
        b = c.selectionEnd();
    }

    void setSel(int a, int b)
    {
        int len = int(text().size());
        // The new selection is empty and sits where the old one began. The end passed in is
        // ignored in this case.
        if (a == -1) {
            // -1 as the start removes the selection.
            int s, e;
            getSel(s, e);
            a = b = s;
        }
        // A negative or too large end means the end of the text. In a single-line edit holding 6
        // characters, 0 and -1 give 0 to 6, and 2 and 99 give 2 to 6.
        if (b < 0 || b > len)
            b = len;
        if (a > len)
            a = len;
        if (m_line) {
            m_line->setSelection(a, b - a);
            return;
        }
        QPlainTextEdit* pt = m_text;
        QTextCursor c = pt ? pt->textCursor() : m_rich->textCursor();
        // The first call drops the anchor at a, and the second moves just the cursor to b, which
        // leaves the stretch between them selected. The widget hands out a copy of its cursor, so
        // it has to be set back.
        c.setPosition(a);
        c.setPosition(b, QTextCursor::KeepAnchor);
        if (pt)
            pt->setTextCursor(c);
        else
            m_rich->setTextCursor(c);
    }

    // Empty lines are kept by the split, and an empty text still counts as one line, which is what
    // EM_GETLINECOUNT reports for it.
    QStringList lines() const { return text().split("\r\n"); }

    LRESULT proc(WindowRec* p, UINT msg, WPARAM wParam, LPARAM lParam, bool& bHandled) override
    {
        bHandled = true;
        switch (msg) {
        case WM_SETTEXT: {
            p->strText = lParam ? (const char*)lParam : "";
            // The flag silences the widget's change handler from makeEdit, so replacing the text
            // does not send EN_UPDATE or mark the edit as modified.
            m_bProgrammatic = true;
            setText(toQt(p->strText));
            m_bProgrammatic = false;
            // Since the handler was silenced, EN_CHANGE is sent by hand for single-line edits. A
            // multi-line edit whose text the program sets sends no notification. The modified mark
            // is cleared afterwards, so the text just set counts as unmodified.
            if (m_line || !(p->dwStyle & ES_MULTILINE))
                commandParent(p, EN_CHANGE);
            setModify(false);
            return TRUE;
        }
        case WM_GETTEXT:
            // The record's copy is refreshed from the widget before it is read. Both this message
            // and WM_GETTEXTLENGTH count bytes after conversion by fromQt, so their numbers agree
            // with what lands in the buffer.
            p->strText = fromQt(text());
            return copyText(p->strText, lParam, wParam);
        case WM_GETTEXTLENGTH:
            return LRESULT(fromQt(text()).size());
        case EM_GETSEL: {
            int a, b;
            getSel(a, b);
            if (wParam)
                *(DWORD*)wParam = DWORD(a);
            if (lParam)
                *(DWORD*)lParam = DWORD(b);
            // The packed result keeps 16 bits of each position, so a caller with longer texts has
            // to use the two pointers, either of which may be null.
            return MAKELRESULT(a, b);
        }
        case EM_SETSEL:
            setSel(int(wParam), int(lParam));
            return 0;
        // The insertion replaces the selected text. Unlike WM_SETTEXT it is not marked as
        // programmatic, so the change handler runs: the edit becomes modified and the parent gets
        // EN_UPDATE and EN_CHANGE.
        case EM_REPLACESEL: {
            QString s = toQt((const char*)lParam);
            if (m_line)
                m_line->insert(s);
            else if (m_text)
                m_text->insertPlainText(s.replace("\r\n", "\n"));
            else if (m_rich)
                m_rich->insertPlainText(s.replace("\r\n", "\n"));
            return 0;
        }
        case EM_LIMITTEXT:
        case EM_EXLIMITTEXT:
            // The extended message carries its limit in lParam, the older one in wParam. Just a
            // line edit has a validator that needs the new value.
            m_nLimit = int(msg == EM_EXLIMITTEXT ? lParam : wParam);
            if (m_line)
                validator()->m_nLimit = m_nLimit;
            return 0;
        case EM_GETLIMITTEXT:
            // A stored limit of zero or less means that none was set, and the answer is then the
            // default for the kind of edit.
            return m_nLimit > 0 ? m_nLimit : (p->dwStyle & ES_MULTILINE) ? 0x7FFFFFFE : 30000;
        case EM_SETREADONLY:
            // The style bit is changed first because applyStyle reads the read-only state from
            // there. Changing the widget alone would be undone by the next style change.
            if (wParam)
                p->dwStyle |= ES_READONLY;
            else
                p->dwStyle &= ~ES_READONLY;
            applyStyle(p);
            return TRUE;
        case EM_GETMODIFY:
            return m_bModified;
        case EM_SETMODIFY:
            setModify(wParam != 0);
            return 0;
        case EM_GETLINECOUNT:
            return m_line ? 1 : lines().size();
        case EM_LINEINDEX: {
            int n = int(wParam);
            if (n == -1) {
                int a, b;
                getSel(a, b);
                n = lineOfChar(a);
            }
            QStringList l = lines();
            if (n < 0 || n >= l.size())
                return -1;
            int idx = 0;
            for (int i = 0; i < n; ++i)
                idx += int(l[i].size()) + 2;
            return idx;
        }
        case EM_LINEFROMCHAR: {
            int c = int(wParam);
            if (c == -1) {
                int b;
                getSel(c, b);
            }
            return lineOfChar(c);
        }
        case EM_LINELENGTH: {
            // The argument is the index of a character, not of a line, so the line that holds it
            // is looked up first. The length is given in bytes, without the line break.
            int line = lineOfChar(int(wParam));
            QStringList l = lines();
            return line < l.size() ? int(fromQt(l[line]).size()) : 0;
        }
        case EM_GETLINE: {
            QStringList l = lines();
            if (int(wParam) >= l.size() || !lParam)
                return 0;
            std::string s = fromQt(l[int(wParam)]);
            // On entry the first two bytes of the buffer hold its capacity. They have to be read
            // before the copy overwrites them. No terminator is added, so the caller must use the
            // returned count.
            WORD nMax = *(WORD*)lParam;
            size_t n = std::min<size_t>(s.size(), nMax);
            memcpy((char*)lParam, s.data(), n);
            return LRESULT(n);
        }
        case EM_SETPASSWORDCHAR:
            // Whether the character is zero decides between hidden and plain text; the character
            // itself is not used, and the toolkit shows its own mark.
            if (m_line)
                m_line->setEchoMode(wParam ? QLineEdit::Password : QLineEdit::Normal);
            return 0;
        case EM_CANUNDO:
            return m_line ? m_line->isUndoAvailable() : TRUE;
        case EM_UNDO:
        case WM_UNDO:
            if (m_line)
                m_line->undo();
            else if (m_text)
                m_text->undo();
            else if (m_rich)
                m_rich->undo();
            return TRUE;
        case EM_EMPTYUNDOBUFFER:
            return 0;
        case EM_SCROLLCARET:
            if (m_text)
                m_text->ensureCursorVisible();
            return 0;
        case EM_GETFIRSTVISIBLELINE:
            // A multi-line box scrolls by whole lines, so its scroll position is the line.
            return m_text ? LRESULT(m_text->verticalScrollBar()->value()) : 0;
        case EM_LINESCROLL:
            if (!m_text)
                return FALSE;
            // The amount in lParam is relative and may be negative. The scroll bar keeps its value
            // within its range, so going too far stops at the first or last position.
            m_text->verticalScrollBar()->setValue(m_text->verticalScrollBar()->value() + int(lParam));
            return TRUE;
        case EM_SETMARGINS:
            return 0;
        case WM_CUT:
            if (m_line) m_line->cut(); else if (m_text) m_text->cut(); else if (m_rich) m_rich->cut();
            return 0;
        case WM_COPY:
            if (m_line) m_line->copy(); else if (m_text) m_text->copy(); else if (m_rich) m_rich->copy();
            return 0;
        case WM_PASTE:
            if (m_line) m_line->paste(); else if (m_text) m_text->paste(); else if (m_rich) m_rich->paste();
            return 0;
        case WM_CLEAR:
            if (m_line) m_line->del(); else if (m_text) m_text->textCursor().removeSelectedText();
            return 0;
        case EM_STREAMIN:
            return streamIn(p, wParam, (EDITSTREAM*)lParam);
        case WM_GETDLGCODE:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // Shared with the other edit control through editCommonMessage. It may clear bHandled,
            // so its result is returned directly instead of reaching the code below.
            return editCommonMessage(p, msg, bHandled);
        }
        bHandled = false;
        return 0;
    }

    int lineOfChar(int c) const
    {
        QStringList l = lines();
        int idx = 0;
        for (int i = 0; i < l.size(); ++i) {
            idx += int(l[i].size()) + 2;
            if (c < idx)
                return i;
        }
        return std::max(0, int(l.size()) - 1);
    }

    void setModify(bool b) { m_bModified = b; }

    void applyStyle(WindowRec* p)
    {
        // Brings the widget in line with the style bits. It runs at construction and after each
        // style change and may be repeated freely, because it sets each property outright instead
        // of toggling it.
        bool bRO = p->dwStyle & ES_READONLY;
        if (m_line) {
            m_line->setReadOnly(bRO);
            m_line->setEchoMode((p->dwStyle & ES_PASSWORD) ? QLineEdit::Password : QLineEdit::Normal);
            Qt::Alignment a = (p->dwStyle & ES_CENTER) ? Qt::AlignHCenter : (p->dwStyle & ES_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
            m_line->setAlignment(a | Qt::AlignVCenter);
            validator()->m_bDigits = (p->dwStyle & ES_NUMBER) != 0;
        }
        if (m_text)
            m_text->setReadOnly(bRO);
        if (m_rich)
            m_rich->setReadOnly(bRO);
    }

    void styleChanged(WindowRec* p, DWORD) override { applyStyle(p); }

    // Creates the validator on first use and returns the same one afterwards. The line edit is its
    // parent and deletes it. The cast is needed because the widget hands its validator out as
    // const. To be called only when m_line is set.
    KvEditValidator* validator()
    {
        auto* v = const_cast<KvEditValidator*>(dynamic_cast<const KvEditValidator*>(m_line->validator()));
        if (!v) {
            v = new KvEditValidator(m_line);
            v->m_nLimit = m_nLimit;
            m_line->setValidator(v);
        }
        return v;
    }

    // Text as the system's code page bytes or rich text; the rich-text
    // reader of the platform turns RTF into the document when installed.
    LRESULT streamIn(WindowRec* p, WPARAM wFormat, EDITSTREAM* es)
    {
        if (!es || !es->pfnCallback)
            return 0;
        // The whole stream is collected before it is converted, so that an RTF control word cut in
        // two by the end of a block is put together again. A source of 10000 bytes that fills each
        // block comes as 4096, 4096 and 1808, and a fourth call that gives 0 ends the loop.
        std::string bytes;
        BYTE buf[4096];
        for (;;) {
            LONG got = 0;
            // The callback's result is stored in the caller's structure, where the program looks
            // for an error. A failure stops the reading, but what came in before it is still
            // shown.
            es->dwError = es->pfnCallback(es->dwCookie, buf, sizeof(buf), &got);
            if (es->dwError || got <= 0)
                break;
            bytes.append((const char*)buf, size_t(got));
        }
        QString s;
        if (wFormat & SF_RTF)
            s = rtfToPlainText(bytes);
        else
            s = toQt(bytes);
        // Loading counts as the program's doing and sends no change notification. The record's
        // text is then read back from the widget rather than taken from the stream, so it holds
        // what the control really shows.
        m_bProgrammatic = true;
        setText(s);
        m_bProgrammatic = false;
        p->strText = fromQt(text());
        return LRESULT(bytes.size());
    }

    QPointer<QLineEdit> m_line;
    QPointer<QPlainTextEdit> m_text;
    QPointer<QTextEdit> m_rich;
    int m_nLimit = 30000;
    // Set when a change comes through the widget's change handler and cleared by WM_SETTEXT or
    // EM_SETMODIFY.
    bool m_bModified = false;
    // True while the control itself is putting text into the widget; the change handler then
    // returns at once.
    bool m_bProgrammatic = false;
};

class KvLineEdit : public QLineEdit
{
public:
    explicit KvLineEdit(DWORD dwStyle) : m_dwStyle(dwStyle) {}

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Upper- and lower-case edits convert what is typed.
        if ((m_dwStyle & (ES_UPPERCASE | ES_LOWERCASE)) && !e->text().isEmpty()) {
            // A copy of the key event with the converted text goes to the base class. Key code and
            // modifiers are kept, so editing keys and shortcuts still work. Text that the program
            // sets does not pass through here and keeps its case.
            QString t = (m_dwStyle & ES_UPPERCASE) ? e->text().toUpper() : e->text().toLower();
            QKeyEvent conv(e->type(), e->key(), e->modifiers(), t, e->isAutoRepeat(), ushort(e->count()));
            QLineEdit::keyPressEvent(&conv);
            return;
        }
        QLineEdit::keyPressEvent(e);
    }

private:
    DWORD m_dwStyle;
};

QWidget* makeEdit(WindowRec* p, const CREATESTRUCT&)
{
    HWND h = toHandle(p);
    // The two spellings are matched as prefixes, so a class name with a version suffix such as
    // "RichEdit20A" counts as rich text as well.
    bool bRich = p->strClass.size() >= 8 && (p->strClass.rfind("RichEdit", 0) == 0 || p->strClass.rfind("richedit", 0) == 0);
    QWidget* w = nullptr;
    // One handler serves the three widgets. impl is still null while the control is being created,
    // as it is built after the widget. The record gets the new text before the parent is told, and
    // the parent may destroy the edit on EN_UPDATE, so EN_CHANGE is sent after another lookup.
    auto changed = [h] {
        WindowRec* q = rec(h);
        if (!q)
            return;
        auto* impl = static_cast<EditImpl*>(q->impl.get());
        if (!impl || impl->m_bProgrammatic)
            return;
        impl->m_bModified = true;
        q->strText = fromQt(impl->text());
        commandParent(q, EN_UPDATE);
        if (rec(h))
            commandParent(q, EN_CHANGE);
    };
    if (bRich) {
        auto* t = new QTextEdit;
        t->setAcceptRichText(true);
        QObject::connect(t, &QTextEdit::textChanged, t, changed);
        w = t;
    } else if (p->dwStyle & ES_MULTILINE) {
        auto* t = new QPlainTextEdit;
        t->setTabChangesFocus(true);
        // An edit that can scroll sideways keeps long lines whole; the others wrap at the edge of
        // the widget.
        t->setLineWrapMode((p->dwStyle & (ES_AUTOHSCROLL | WS_HSCROLL)) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        t->setPlainText(toQt(p->strText).replace("\r\n", "\n"));
        QObject::connect(t, &QPlainTextEdit::textChanged, t, changed);
        w = t;
    } else {
        auto* e = new KvLineEdit(p->dwStyle);
        e->setText(toQt(p->strText));
        // The signal is connected after the first text is set, so creation sends no notification.
        // textChanged also reports changes the program makes, such as EM_REPLACESEL; those that
        // should stay silent are held back by m_bProgrammatic.
        QObject::connect(e, &QLineEdit::textChanged, e, [changed](const QString&) { changed(); });
        w = e;
    }
    return w;
}

} // namespace

// A small reader that takes the text of an RTF document: groups of the
// header (font and colour tables, pictures, ignorable destinations) are
// skipped, \par and \line break lines, \tab gives a tab, \'xx gives the
// code-page character.
QString rtfToPlainText(const std::string& rtf)
{
    // One pass over the bytes, converted to a QString at the end. "{\rtf1 A{\b B}\par C}" gives
    // "AB", a line break and "C".
    std::string out;
    std::vector<bool> skipStack;
    bool skip = false;
    size_t i = 0, n = rtf.size();
    while (i < n) {
        char c = rtf[i];
        if (c == '{') {
            // The state outside the group is saved at its opening brace and restored at its
            // closing one, so skipping ends exactly with the group that started it, and groups
            // nested in a skipped one are skipped too. A closing brace without a partner is passed
            // over.
            skipStack.push_back(skip);
            ++i;
            if (i + 1 < n && rtf[i] == '\\' && rtf[i + 1] == '*')
                skip = true;
            continue;
        }
        if (c == '}') {
            if (!skipStack.empty()) {
                skip = skipStack.back();
                skipStack.pop_back();
            }
            ++i;
            continue;
        }
        if (c == '\\') {
            ++i;
            if (i >= n)
                break;
            char d = rtf[i];
            if (d == '\\' || d == '{' || d == '}') {
                if (!skip)
                    out.push_back(d);
                ++i;
                continue;
            }
            if (d == '\'') {
                if (i + 2 < n && !skip) {
                    int v = std::stoi(rtf.substr(i + 1, 2), nullptr, 16);
                    out.push_back(char(v));
                }
                // Moves past the quote and both hex digits, in skipped groups as well, or the
                // digits would be read as text. \'e9 adds the single byte 0xE9.
                i += 3;
                continue;
            }
            if (d == '~') {
                if (!skip)
                    out.push_back(char(0xA0));
                ++i;
                continue;
            }
            std::string word;
            // A control word is a run of letters, an optional number and at most one space that
            // belongs to it. In "\fs24 Text" the word is fs, 24 is dropped and the space is eaten,
            // leaving "Text"; a second space would be text.
            while (i < n && isalpha((unsigned char)rtf[i]))
                word.push_back(rtf[i++]);
            while (i < n && (rtf[i] == '-' || isdigit((unsigned char)rtf[i])))
                ++i;
            if (i < n && rtf[i] == ' ')
                ++i;
            static const char* kDest[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "footer",
                                          "object", "listtable", "listoverridetable", "generator", "rsidtbl", "xmlnstbl",
                                          "latentstyles", "themedata", "datastore", "filetbl", "revtbl"};
            // These words open groups whose content is not body text. The flag stays set until the
            // closing brace of the group brings the outer state back.
            for (const char* k : kDest)
                if (word == k)
                    skip = true;
            if (skip)
                continue;
            if (word == "par" || word == "line")
                out += "\r\n";
            else if (word == "tab")
                out.push_back('\t');
            continue;
        }
        // Line breaks in the source merely lay out the file; breaks in the text are written as
        // \par or \line.
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (!skip)
            out.push_back(c);
        ++i;
    }
    return toQt(out).replace("\r\n", "\n");
}

// The controls of one radio group: from the control with WS_GROUP at or
// before h up to the next WS_GROUP, in the parent's child order.
std::vector<HWND> groupOf(HWND hParent, HWND h)
{
    std::vector<HWND> out;
    WindowRec* pp = rec(hParent);
    if (!pp)
        return out;
    const auto& kids = pp->children;
    auto it = std::find(kids.begin(), kids.end(), h);
    if (it == kids.end())
        return out;
    // Walks back from h to the nearest control with WS_GROUP, which may be h itself, or to the
    // first child if there is none. With the children A, B, C, D, E and WS_GROUP on A and D, the
    // group of B is A, B, C and the group of E is D, E.
    auto start = it;
    while (start != kids.begin()) {
        WindowRec* q = rec(*start);
        if (q && (q->dwStyle & WS_GROUP))
            break;
        --start;
    }
    for (auto j = start; j != kids.end(); ++j) {
        WindowRec* q = rec(*j);
        if (!q)
            continue;
        // The first control normally carries WS_GROUP itself, so the test leaves it out; otherwise
        // the group would end before it began.
        if (j != start && (q->dwStyle & WS_GROUP))
            break;
        out.push_back(*j);
    }
    return out;
}

// ---- combo box and list box share their item model -------------------------------

int ItemList::insert(int at, const std::string& text, LPARAM data, bool bSorted)
{
    // A sorted item goes behind those that compare equal, so equal texts keep the order in which
    // they were added: "Pear" put into "apple", "pear" lands at index 2. Without sorting, an index
    // outside the list, such as -1, appends. The return value is where the item really went.
    if (bSorted) {
        at = 0;
        while (at < int(items.size()) && compareNoCase1252(items[at].text, text) <= 0)
            ++at;
    } else if (at < 0 || at > int(items.size())) {
        at = int(items.size());
    }
    items.insert(items.begin() + at, Item{text, data, false});
    return at;
}

int ItemList::add(bool bAppend, WPARAM wParam, LPARAM lParam, bool bStrings, bool bSortStyle)
{
    // Without strings the argument is the item's data; only appended items
    // of a sorted control are sorted in.
    std::string text = bStrings && lParam ? (const char*)lParam : "";
    // An item inserted at a given index stays there even in a sorted control. Without strings the
    // text is empty and there is nothing to sort by, so such items are appended too.
    return insert(bAppend ? -1 : int(wParam), text, bStrings ? 0 : lParam, bAppend && bSortStyle && bStrings);
}

// Serves the text message and the length message alike: with a null lParam nothing is written and
// just the length comes back. The buffer's size is not known here, so the caller must have asked
// for the length and provided enough room.
LRESULT ItemList::itemText(int i, bool bStrings, LPARAM lParam, LRESULT nErr) const
{
    if (i < 0 || i >= int(items.size()))
        return nErr;
    // Items without strings are their data: it is what the caller reads.
    if (!bStrings) {
        if (lParam)
            *(LPARAM*)lParam = items[size_t(i)].data;
        return sizeof(LPARAM);
    }
    return copyText(items[size_t(i)].text, lParam, 0);
}

int ItemList::find(int nAfter, const std::string& text, bool bExact) const
{
    int n = int(items.size());
    if (n == 0)
        return -1;
    // The search starts behind nAfter and wraps round, so nAfter itself is looked at last: with 4
    // items and nAfter 2 the order is 3, 0, 1, 2. Both -1 and an index outside the list start at
    // the first item.
    int start = (nAfter < -1 || nAfter >= n) ? 0 : nAfter + 1;
    for (int k = 0; k < n; ++k) {
        int i = (start + k) % n;
        const std::string& s = items[i].text;
        if (bExact ? compareNoCase1252(s, text) == 0 : startsWithNoCase(s, text))
            return i;
    }
    return -1;
}

namespace {

// Owner-drawn items: the parent draws them with WM_DRAWITEM and sizes them
// with WM_MEASUREITEM.
class OwnerDrawDelegate : public QStyledItemDelegate
{
public:
    OwnerDrawDelegate(HWND h, UINT nType, QObject* parent) : QStyledItemDelegate(parent), m_hWnd(h), m_nType(nType) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        WindowRec* p = rec(m_hWnd);
        // Without a record or a DC the toolkit draws the item in its usual way, so the list still
        // shows its texts.
        HDC hDC = p ? makePainterDC(painter) : nullptr;
        if (!hDC) {
            QStyledItemDelegate::paint(painter, opt, idx);
            return;
        }
        DRAWITEMSTRUCT dis{};
        dis.CtlType = m_nType;
        dis.CtlID = UINT(p->nId);
        dis.itemID = UINT(idx.row());
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = ((opt.state & QStyle::State_Selected) ? ODS_SELECTED : 0) |
                        ((opt.state & QStyle::State_HasFocus) ? ODS_FOCUS : 0) |
                        ((opt.state & QStyle::State_Enabled) ? 0 : ODS_DISABLED);
        dis.hwndItem = m_hWnd;
        dis.hDC = hDC;
        QRect r = opt.rect;
        // QRect counts its right and bottom edges as inside, while the system's rectangle ends one
        // past them: an item from 0 with width 100 has right() 99 and is passed as 100.
        dis.rcItem = {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        // The program's value for the item, put under this role by sync or by the message that
        // sets item data. It has to be read back as the type it was stored with.
        dis.itemData = ULONG_PTR(idx.data(Qt::UserRole).value<qulonglong>());
        SendMessage(p->hParent, WM_DRAWITEM, p->nId, (LPARAM)&dis);
        releasePainterDC(hDC);
    }

    QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(opt, idx);
        WindowRec* p = rec(m_hWnd);
        if (!p)
            return s;
        MEASUREITEMSTRUCT mis{};
        mis.CtlType = m_nType;
        mis.CtlID = UINT(p->nId);
        mis.itemID = UINT(idx.row());
        mis.itemWidth = UINT(s.width());
        // Offers the height set by CB_SETITEMHEIGHT or LB_SETITEMHEIGHT, which keep it as a
        // property of the widget, or else the toolkit's own. The parent may overwrite width and
        // height; if it does nothing, the offer stands.
        mis.itemHeight = p->widget ? UINT(p->widget->property("kvItemHeight").toInt()) : 0;
        if (!mis.itemHeight)
            mis.itemHeight = UINT(s.height());
        mis.itemData = ULONG_PTR(idx.data(Qt::UserRole).value<qulonglong>());
        SendMessage(p->hParent, WM_MEASUREITEM, p->nId, (LPARAM)&mis);
        return QSize(int(mis.itemWidth), int(mis.itemHeight));
    }

private:
    HWND m_hWnd;
    UINT m_nType;
};

class KvComboBox : public QComboBox
{
public:
    explicit KvComboBox(HWND h) : m_hWnd(h) {}
    void showPopup() override
    {
        // The parent hears of the opening before the list is shown, so a program that fills the
        // list on CBN_DROPDOWN has its items in place in time.
        if (WindowRec* p = rec(m_hWnd))
            commandParent(p, CBN_DROPDOWN);
        m_bDropped = true;
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        // The toolkit may ask to hide a list that is not open. The flag lets one CBN_CLOSEUP
        // through for each opening, and it is cleared first so that a handler asking
        // CB_GETDROPPEDSTATE gets the new state.
        if (!m_bDropped)
            return;
        m_bDropped = false;
        if (WindowRec* p = rec(m_hWnd))
            commandParent(p, CBN_CLOSEUP);
    }
    bool m_bDropped = false;

protected:
    // An owner-drawn drop list shows its selection as its owner draws the
    // item, marked as the selection field; the toolkit's own label alone
    // would be the item's text only, blank for the pickers whose items are
    // samples. The label stays underneath for an owner that draws nothing.
    void paintEvent(QPaintEvent* e) override
    {
        QComboBox::paintEvent(e);
        WindowRec* p = rec(m_hWnd);
        if (!p || isEditable() || !(p->dwStyle & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)))
            return;
        QPainter painter(this);
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        HDC hDC = makePainterDC(&painter);
        if (!hDC)
            return;
        // Just the field left of or beside the arrow is given to the owner, so the frame and the
        // arrow drawn by the toolkit stay intact.
        const QRect r = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
        const int nSel = currentIndex();
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_COMBOBOX;
        dis.CtlID = UINT(p->nId);
        // With nothing selected the owner gets -1 as the item and zero as its data, and must check
        // for that before using the index.
        dis.itemID = nSel < 0 ? UINT(-1) : UINT(nSel);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = ODS_COMBOBOXEDIT | (hasFocus() ? ODS_SELECTED | ODS_FOCUS : 0) | (isEnabled() ? 0 : ODS_DISABLED);
        dis.hwndItem = m_hWnd;
        dis.hDC = hDC;
        dis.rcItem = {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        dis.itemData = nSel < 0 ? 0 : ULONG_PTR(itemData(nSel, Qt::UserRole).value<qulonglong>());
        SendMessage(p->hParent, WM_DRAWITEM, p->nId, (LPARAM)&dis);
        releasePainterDC(hDC);
    }

private:
    HWND m_hWnd;
};

// The combo box's messages. The item list and m_nSel are what questions about items and selection
// are answered from, and the widget is refreshed from them by sync and select. The text of an
// editable combo box is the exception: it lives in the widget's edit field.
class ComboImpl : public ControlImpl
{
public:
    explicit ComboImpl(WindowRec* p) : m_combo(dynamic_cast<KvComboBox*>(p->widget.data())) {}
    int m_nHorizontalExtent = 0;

    // An owner-drawn control without CBS_HASSTRINGS keeps just a value for each item. Adding,
    // searching and reading items then work on that value instead of a text.
    bool hasStrings(WindowRec* p) const
    {
        return !(p->dwStyle & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) || (p->dwStyle & CBS_HASSTRINGS);
    }
    bool isDropList(WindowRec* p) const { return (p->dwStyle & 3) == CBS_DROPDOWNLIST; }

    // Rebuilds the widget's items from the model after the list changed. Clearing would lose what
    // the user typed, so the edit text is saved and, when no item is selected, put back. The final
    // setCurrentIndex is needed with no selection too, because the toolkit selects the first item
    // added to an empty box.
    void sync()
    {
        if (!m_combo)
            return;
        m_bBusy = true;
        QString edit = m_combo->isEditable() ? m_combo->lineEdit()->text() : QString();
        int sel = m_nSel;
        m_combo->clear();
        for (const auto& it : m_list.items) {
            m_combo->addItem(toQt(it.text));
            m_combo->setItemData(m_combo->count() - 1, QVariant::fromValue<qulonglong>((qulonglong)it.data), Qt::UserRole);
        }
        m_combo->setCurrentIndex(sel);
        if (m_combo->isEditable() && sel < 0)
            m_combo->lineEdit()->setText(edit);
        m_bBusy = false;
    }

    void select(int i)
    {
        // An index outside the list means no selection, which also empties the edit field. The
        // change comes from the program, so the parent is not notified.
        m_nSel = (i >= 0 && i < int(m_list.items.size())) ? i : -1;
        if (!m_combo)
            return;
        m_bBusy = true;
        m_combo->setCurrentIndex(m_nSel);
        if (m_combo->isEditable())
            m_combo->lineEdit()->setText(m_nSel >= 0 ? toQt(m_list.items[m_nSel].text) : QString());
        m_bBusy = false;
    }

    LRESULT proc(WindowRec* p, UINT msg, WPARAM wParam, LPARAM lParam, bool& bHandled) override
    {
        bHandled = true;
        int n = int(m_list.items.size());
        switch (msg) {
        case CB_ADDSTRING:
        case CB_INSERTSTRING: {
            int at = m_list.add(msg == CB_ADDSTRING, wParam, lParam, hasStrings(p), (p->dwStyle & CBS_SORT) != 0);
            // An item placed at or before the selected one pushes it down, so the index follows:
            // with item 2 selected, an insertion at 1 makes it 3. With no selection, -1 is below
            // each possible position and stays.
            if (m_nSel >= at)
                ++m_nSel;
            sync();
            return at;
        }
        case CB_DELETESTRING: {
            int i = int(wParam);
            if (i < 0 || i >= n)
                return CB_ERR;
            // The parent must be told while the item still exists, as the message carries its
            // data. The selection is then adjusted: it is lost if the selected item goes, and
            // moves up by one if an earlier item does.
            deleteItem(p, i);
            m_list.items.erase(m_list.items.begin() + i);
            if (m_nSel == i)
                m_nSel = -1;
            else if (m_nSel > i)
                --m_nSel;
            sync();
            return LRESULT(m_list.items.size());
        }
        case CB_RESETCONTENT:
            // Each item is reported before the list is cleared, so that the parent can release
            // what the items' data refers to.
            for (int i = 0; i < n; ++i)
                deleteItem(p, i);
            m_list.items.clear();
            m_nSel = -1;
            sync();
            return CB_OKAY;
        case CB_GETCOUNT:
            return n;
        case CB_GETCURSEL:
            return m_nSel;
        case CB_SETCURSEL:
            // Asking for -1 is the usual way to clear the selection, and the answer is CB_ERR in
            // that case too, so the result alone does not tell a mistake from a successful clear.
            if (int(wParam) < 0 || int(wParam) >= n) {
                select(-1);
                return CB_ERR;
            }
            select(int(wParam));
            return m_nSel;
        case CB_GETLBTEXT:
            return m_list.itemText(int(wParam), hasStrings(p), lParam, CB_ERR);
        case CB_GETLBTEXTLEN:
            return m_list.itemText(int(wParam), hasStrings(p), 0, CB_ERR);
        case CB_FINDSTRING:
        case CB_FINDSTRINGEXACT:
        case CB_SELECTSTRING: {
            // Without strings lParam is the value to look for. The comparison runs from the first
            // item, and the starting index in wParam plays no part.
            if (!hasStrings(p)) {
                for (int i = 0; i < n; ++i)
                    if (m_list.items[i].data == lParam) {
                        if (msg == CB_SELECTSTRING)
                            select(i);
                        return i;
                    }
                return CB_ERR;
            }
            int i = m_list.find(int(wParam), lParam ? (const char*)lParam : "", msg == CB_FINDSTRINGEXACT);
            if (msg == CB_SELECTSTRING && i >= 0)
                select(i);
            return i < 0 ? CB_ERR : i;
        }
        case CB_GETITEMDATA:
            if (int(wParam) < 0 || int(wParam) >= n)
                return CB_ERR;
            return m_list.items[wParam].data;
        case CB_SETITEMDATA:
            if (int(wParam) < 0 || int(wParam) >= n)
                return CB_ERR;
            m_list.items[wParam].data = lParam;
            // The widget's copy is what the drawing code reads, so it is changed along with the
            // model. Setting the one item avoids a complete rebuild by sync.
            if (m_combo)
                m_combo->setItemData(int(wParam), QVariant::fromValue<qulonglong>((qulonglong)lParam), Qt::UserRole);
            return CB_OKAY;
        case CB_SHOWDROPDOWN:
            if (m_combo) {
                if (wParam)
                    m_combo->showPopup();
                else
                    m_combo->hidePopup();
            }
            return TRUE;
        case CB_GETDROPPEDSTATE:
            return m_combo && m_combo->m_bDropped;
        case CB_SETHORIZONTALEXTENT:
            // The drop-down list is at least this wide, so long entries show whole.
            m_nHorizontalExtent = int(wParam);
            if (m_combo && m_combo->view())
                m_combo->view()->setMinimumWidth(m_nHorizontalExtent);
            return 0;
        case CB_GETHORIZONTALEXTENT:
            return m_nHorizontalExtent;
        case CB_LIMITTEXT:
            if (m_combo && m_combo->lineEdit())
                m_combo->lineEdit()->setMaxLength(wParam ? int(wParam) : 0x7FFFFFFE);
            return TRUE;
        case CB_GETEDITSEL: {
            int a = 0, b = 0;
            if (m_combo && m_combo->lineEdit()) {
                QLineEdit* e = m_combo->lineEdit();
                a = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
                b = e->hasSelectedText() ? a + int(e->selectedText().size()) : a;
            }
            if (wParam) *(DWORD*)wParam = DWORD(a);
            if (lParam) *(DWORD*)lParam = DWORD(b);
            return MAKELRESULT(a, b);
        }
        case CB_SETEDITSEL:
            if (!m_combo || !m_combo->lineEdit())
                return CB_ERR;
            {
                // The positions are signed 16-bit halves, so 0xFFFF is read as -1. As the end it
                // means the end of the text; as the start it makes both ends equal, which leaves
                // nothing selected. 0 and -1 select the whole text.
                int a = SHORT(LOWORD(lParam)), b = SHORT(HIWORD(lParam));
                int len = int(m_combo->lineEdit()->text().size());
                if (b < 0 || b > len) b = len;
                if (a < 0) a = b;
                m_combo->lineEdit()->setSelection(a, b - a);
            }
            return TRUE;
        case CB_SETITEMHEIGHT:
            if (m_combo)
                m_combo->setProperty("kvItemHeight", int(lParam));
            return 0;
        case CB_GETITEMHEIGHT:
            // The stored height counts if it is larger than a line of text needs, so an item is
            // not reported as lower than its font.
            return m_combo ? std::max(m_combo->property("kvItemHeight").toInt(), m_combo->fontMetrics().height() + 2) : 16;
        case CB_SETDROPPEDWIDTH:
            if (m_combo)
                m_combo->view()->setMinimumWidth(int(wParam));
            return int(wParam);
        case CB_GETDROPPEDWIDTH:
            return m_combo ? std::max(m_combo->width(), m_combo->view()->minimumWidth()) : 0;
        case WM_SETTEXT:
            p->strText = lParam ? (const char*)lParam : "";
            if (m_combo && m_combo->isEditable()) {
                m_bBusy = true;
                m_combo->lineEdit()->setText(toQt(p->strText));
                m_bBusy = false;
                return TRUE;
            }
            {
                // A drop list has no field to write to, so setting its text means selecting the
                // item with exactly that text, ignoring case. If there is none, the selection
                // stays as it was and CB_ERR is returned.
                int i = m_list.find(-1, p->strText, true);
                if (i < 0)
                    return CB_ERR;
                select(i);
            }
            return TRUE;
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH: {
            std::string s = m_combo && m_combo->isEditable() ? fromQt(m_combo->lineEdit()->text())
                            : m_nSel >= 0 ? m_list.items[m_nSel].text : std::string();
            return msg == WM_GETTEXT ? copyText(s, lParam, wParam) : LRESULT(s.size());
        }
        case WM_SETFOCUS:
            commandParent(p, CBN_SETFOCUS);
            bHandled = false;
            return 0;
        case WM_KILLFOCUS:
            commandParent(p, CBN_KILLFOCUS);
            bHandled = false;
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTCHARS | DLGC_WANTARROWS;
        }
        bHandled = false;
        return 0;
    }

    void deleteItem(WindowRec* p, int i)
    {
        // WM_DELETEITEM goes to the parents of owner-drawn combo boxes; an ordinary one sends
        // nothing. The item must still be in the list when this is called.
        if (hasStrings(p) && !(p->dwStyle & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)))
            return;
        DELETEITEMSTRUCT dis{ODT_COMBOBOX, UINT(p->nId), UINT(i), toHandle(p), ULONG_PTR(m_list.items[i].data)};
        SendMessage(p->hParent, WM_DELETEITEM, p->nId, (LPARAM)&dis);
    }

    QPointer<KvComboBox> m_combo;
    ItemList m_list;
    // Index of the selected item in m_list, or -1. Changes to the list must keep it pointing at
    // the same item.
    int m_nSel = -1;
    // True while the control changes the widget itself, so that the signal handlers do not take it
    // for the user's doing.
    bool m_bBusy = false;
};

QWidget* makeCombo(WindowRec* p, const CREATESTRUCT&)
{
    HWND h = toHandle(p);
    auto* c = new KvComboBox(h);
    // The low two bits hold one of three numbers and not two flags, so they are compared as a
    // whole.
    DWORD kind = p->dwStyle & 3;
    c->setEditable(kind == CBS_DROPDOWN || kind == CBS_SIMPLE);
    // The edit field of a combo box takes the text as typed: the toolkit's
    // own completion would turn a typed "10" into a listed "100" and give a
    // typed name the letters of a listed one.
    if (c->isEditable())
        c->setCompleter(nullptr);
    // Otherwise pressing Enter in the edit field would add the typed text to the widget's list,
    // and its indexes would no longer match the model's.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(20);
    if (p->dwStyle & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))
        c->setItemDelegate(new OwnerDrawDelegate(h, ODT_COMBOBOX, c));
    QObject::connect(c, &QComboBox::activated, c, [h](int i) {
        WindowRec* q = rec(h);
        if (!q)
            return;
        auto* impl = static_cast<ComboImpl*>(q->impl.get());
        if (!impl || impl->m_bBusy)
            return;
        // The model is updated before the parent hears of it, since a handler of CBN_SELCHANGE
        // will typically ask for the current selection. The signal comes for a user's choice and
        // not for setCurrentIndex.
        impl->m_nSel = i;
        commandParent(q, CBN_SELCHANGE);
        if (rec(h))
            commandParent(q, CBN_SELENDOK);
    });
    if (c->isEditable()) {
        QObject::connect(c->lineEdit(), &QLineEdit::textEdited, c, [h](const QString&) {
            WindowRec* q = rec(h);
            if (!q)
                return;
            auto* impl = static_cast<ComboImpl*>(q->impl.get());
            if (!impl || impl->m_bBusy)
                return;
            // Typed text no longer stands for a listed item, so the selection is dropped before
            // the parent is told. textEdited does not fire when the program sets the text.
            impl->m_nSel = -1;
            commandParent(q, CBN_EDITUPDATE);
            if (rec(h))
                commandParent(q, CBN_EDITCHANGE);
        });
    }
    return c;
}

// ---- list box ------------------------------------------------------------------

class ListBoxImpl : public ControlImpl
{
public:
    // The list box keeps the selection as a mark on each item and, apart from it, the caret's
    // index. sync and showSelection carry the model to the widget; readSelection carries a user's
    // selection back.
    explicit ListBoxImpl(WindowRec* p) : m_view(qobject_cast<QListWidget*>(p->widget.data())) {}

    bool hasStrings(WindowRec* p) const
    {
        return !(p->dwStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) || (p->dwStyle & LBS_HASSTRINGS);
    }
    bool isMulti(WindowRec* p) const { return p->dwStyle & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL); }

    void sync()
    {
        if (!m_view)
            return;
        m_bBusy = true;
        m_view->clear();
        for (const auto& it : m_list.items) {
            auto* wi = new QListWidgetItem(toQt(it.text));
            wi->setData(Qt::UserRole, QVariant::fromValue<qulonglong>((qulonglong)it.data));
            m_view->addItem(wi);
            // The item must be in the list before it is marked, because a widget item keeps its
            // selection in the view and has none without it.
            wi->setSelected(it.bSelected);
        }
        // Moves the caret without touching the selection; the toolkit's default would select the
        // row as well.
        if (m_nCaret >= 0 && m_nCaret < m_view->count())
            m_view->setCurrentRow(m_nCaret, QItemSelectionModel::NoUpdate);
        m_bBusy = false;
    }

    void showSelection()
    {
        if (!m_view)
            return;
        m_bBusy = true;
        // Updates the marks on the existing rows without creating them anew, for messages that
        // change the selection but not the items.
        for (int i = 0; i < m_view->count() && i < int(m_list.items.size()); ++i)
            m_view->item(i)->setSelected(m_list.items[i].bSelected);
        if (m_nCaret >= 0 && m_nCaret < m_view->count())
            m_view->setCurrentRow(m_nCaret, QItemSelectionModel::NoUpdate);
        m_bBusy = false;
    }

    void readSelection()
    {
        if (!m_view)
            return;
        // Copies the widget's selection and current row into the model after a user's action, so
        // that later messages, and a rebuild by sync, work with what the user sees.
        for (int i = 0; i < m_view->count() && i < int(m_list.items.size()); ++i)
            m_list.items[i].bSelected = m_view->item(i)->isSelected();
        m_nCaret = m_view->currentRow();
    }

    int curSel() const
    {
        for (int i = 0; i < int(m_list.items.size()); ++i)
            if (m_list.items[i].bSelected)
                return i;
        return -1;
    }

    LRESULT proc(WindowRec* p, UINT msg, WPARAM wParam, LPARAM lParam, bool& bHandled) override
    {
        bHandled = true;
        int n = int(m_list.items.size());
        switch (msg) {
        case LB_ADDSTRING:
        case LB_INSERTSTRING: {
            int at = m_list.add(msg == LB_ADDSTRING, wParam, lParam, hasStrings(p), (p->dwStyle & LBS_SORT) != 0);
            sync();
            return at;
        }
        case LB_DELETESTRING: {
            int i = int(wParam);
            if (i < 0 || i >= n)
                return LB_ERR;
            m_list.items.erase(m_list.items.begin() + i);
            // A caret that was on the last of 5 items moves from 4 to 3 when an item goes; when
            // the only item goes it becomes -1, the value for none.
            if (m_nCaret >= int(m_list.items.size()))
                m_nCaret = int(m_list.items.size()) - 1;
            sync();
            return LRESULT(m_list.items.size());
        }
        case LB_RESETCONTENT:
            m_list.items.clear();
            m_nCaret = -1;
            sync();
            return 0;
        case LB_GETCOUNT:
            return n;
        case LB_GETCURSEL:
            // With multiple selection there is no single selected item, so the item with the caret
            // is given instead.
            if (isMulti(p))
                return m_nCaret;
            return curSel();
        case LB_SETCURSEL:
            if (isMulti(p))
                return LB_ERR;
            // The old selection is removed before the index is checked, so -1 clears the list and
            // returns LB_ERR, much as CB_SETCURSEL does.
            for (auto& it : m_list.items)
                it.bSelected = false;
            if (int(wParam) >= 0 && int(wParam) < n) {
                m_list.items[wParam].bSelected = true;
                m_nCaret = int(wParam);
                showSelection();
                if (m_view)
                    m_view->scrollToItem(m_view->item(int(wParam)));
                return int(wParam);
            }
            showSelection();
            return LB_ERR;
        case LB_SETSEL: {
            if (!isMulti(p))
                return LB_ERR;
            int i = int(lParam);
            // An index of -1 applies the new state to the whole list at once.
            if (i == -1) {
                for (auto& it : m_list.items)
                    it.bSelected = wParam != 0;
            } else if (i >= 0 && i < n) {
                m_list.items[i].bSelected = wParam != 0;
            } else {
                return LB_ERR;
            }
            showSelection();
            return 0;
        }
        case LB_GETSEL:
            if (int(wParam) < 0 || int(wParam) >= n)
                return LB_ERR;
            return m_list.items[wParam].bSelected ? 1 : 0;
        case LB_GETSELCOUNT: {
            if (!isMulti(p))
                return LB_ERR;
            int c = 0;
            for (const auto& it : m_list.items)
                c += it.bSelected ? 1 : 0;
            return c;
        }
        case LB_GETSELITEMS: {
            if (!isMulti(p))
                return LB_ERR;
            int c = 0;
            auto* out = (int*)lParam;
            // wParam is the number of entries the caller's array can hold, and the search stops
            // when it is full. With items 1, 3 and 4 selected and room for 2, the array gets 1 and
            // 3 and the result is 2.
            for (int i = 0; i < n && c < int(wParam); ++i)
                if (m_list.items[i].bSelected)
                    out[c++] = i;
            return c;
        }
        case LB_SELITEMRANGE: {
            if (!isMulti(p))
                return LB_ERR;
            int a = LOWORD(lParam), b = HIWORD(lParam);
            // Both ends belong to the range, and an end past the last item is cut off at the
            // list's size. Items outside the range keep their state.
            for (int i = std::max(0, a); i <= b && i < n; ++i)
                m_list.items[i].bSelected = wParam != 0;
            showSelection();
            return 0;
        }
        case LB_GETTEXT:
            return m_list.itemText(int(wParam), hasStrings(p), lParam, LB_ERR);
        case LB_GETTEXTLEN:
            return m_list.itemText(int(wParam), hasStrings(p), 0, LB_ERR);
        case LB_FINDSTRING:
        case LB_FINDSTRINGEXACT:
        case LB_SELECTSTRING: {
            int i = -1;
            if (!hasStrings(p)) {
                for (int k = 0; k < n; ++k)
                    if (m_list.items[k].data == lParam) {
                        i = k;
                        break;
                    }
            } else {
                i = m_list.find(int(wParam), lParam ? (const char*)lParam : "", msg == LB_FINDSTRINGEXACT);
            }
            // Selecting goes through the LB_SETCURSEL case, so the old selection is cleared and
            // the item scrolled into view in the same way. A multiple-selection list just returns
            // the index.
            if (msg == LB_SELECTSTRING && i >= 0 && !isMulti(p))
                proc(p, LB_SETCURSEL, WPARAM(i), 0, bHandled);
            return i < 0 ? LB_ERR : i;
        }
        case LB_GETITEMDATA:
            if (int(wParam) < 0 || int(wParam) >= n)
                return LB_ERR;
            return m_list.items[wParam].data;
        case LB_SETITEMDATA:
            if (int(wParam) < 0 || int(wParam) >= n)
                return LB_ERR;
            m_list.items[wParam].data = lParam;
            if (m_view)
                m_view->item(int(wParam))->setData(Qt::UserRole, QVariant::fromValue<qulonglong>((qulonglong)lParam));
            return 0;
        case LB_GETTOPINDEX:
            if (m_view && n) {
                // The item under a point just inside the top left corner counts as the top one;
                // with no item there the answer is 0.
                QListWidgetItem* it = m_view->itemAt(2, 2);
                return it ? m_view->row(it) : 0;
            }
            return 0;
        case LB_SETTOPINDEX:
            if (int(wParam) < 0 || int(wParam) >= n)
                return LB_ERR;
            if (m_view)
                m_view->scrollToItem(m_view->item(int(wParam)), QAbstractItemView::PositionAtTop);
            return 0;
        case LB_SETCARETINDEX:
            if (int(wParam) < 0 || int(wParam) >= n)
                return LB_ERR;
            m_nCaret = int(wParam);
            showSelection();
            return 0;
        case LB_GETCARETINDEX:
            return m_nCaret < 0 ? 0 : m_nCaret;
        case LB_SETITEMHEIGHT:
            if (m_view)
                m_view->setProperty("kvItemHeight", int(lParam));
            return 0;
        case LB_GETITEMHEIGHT:
            return m_view ? std::max(m_view->property("kvItemHeight").toInt(), m_view->fontMetrics().height() + 2) : 16;
        case LB_GETITEMRECT: {
            if (int(lParam) == 0 || !m_view || int(wParam) < 0 || int(wParam) >= n)
                return LB_ERR;
            QRect r = m_view->visualItemRect(m_view->item(int(wParam)));
            // The toolkit gives the rectangle relative to the scrolling area, which lies inside
            // the widget's frame, while the caller expects it relative to the control.
            // LB_ITEMFROMPOINT below makes the opposite shift.
            r.translate(m_view->viewport()->pos());
            *(RECT*)lParam = {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
            return 0;
        }
        case LB_ITEMFROMPOINT: {
            if (!m_view)
                return MAKELRESULT(0, 1);
            // The coordinates are signed, so a point left of or above the control stays negative.
            // The high word of the result is 1 when no item lies there, and the low word is then
            // the last index, or 0 for an empty list.
            QPoint pt(SHORT(LOWORD(lParam)), SHORT(HIWORD(lParam)));
            QListWidgetItem* it = m_view->itemAt(pt - m_view->viewport()->pos());
            return it ? MAKELRESULT(m_view->row(it), 0) : MAKELRESULT(std::max(0, n - 1), 1);
        }
        case LB_SETTABSTOPS:
            return TRUE;
        case WM_SETFOCUS:
            if (p->dwStyle & LBS_NOTIFY)
                commandParent(p, LBN_SETFOCUS);
            bHandled = false;
            return 0;
        case WM_KILLFOCUS:
            if (p->dwStyle & LBS_NOTIFY)
                commandParent(p, LBN_KILLFOCUS);
            bHandled = false;
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        }
        bHandled = false;
        return 0;
    }

    QPointer<QListWidget> m_view;
    ItemList m_list;
    // Index of the item with the caret, -1 for none. It is separate from the selection, so it can
    // rest on an item that is not selected.
    int m_nCaret = -1;
    bool m_bBusy = false;
};

QWidget* makeListBox(WindowRec* p, const CREATESTRUCT&)
{
    HWND h = toHandle(p);
    auto* v = new QListWidget;
    DWORD s = p->dwStyle;
    // The order of the tests settles combined styles: LBS_NOSEL wins over the others, and
    // LBS_EXTENDEDSEL wins over LBS_MULTIPLESEL.
    v->setSelectionMode((s & LBS_NOSEL) ? QAbstractItemView::NoSelection
                        : (s & LBS_EXTENDEDSEL) ? QAbstractItemView::ExtendedSelection
                        : (s & LBS_MULTIPLESEL) ? QAbstractItemView::MultiSelection
                                                : QAbstractItemView::SingleSelection);
    // Items fill a column from top to bottom and go on in the next one to the right.
    if (s & LBS_MULTICOLUMN)
        v->setFlow(QListView::TopToBottom), v->setWrapping(true);
    if (s & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))
        v->setItemDelegate(new OwnerDrawDelegate(h, ODT_LISTBOX, v));
    QObject::connect(v, &QListWidget::itemSelectionChanged, v, [h] {
        WindowRec* q = rec(h);
        if (!q)
            return;
        auto* impl = static_cast<ListBoxImpl*>(q->impl.get());
        if (!impl || impl->m_bBusy)
            return;
        // The selection is read into the model even when the parent has not asked for
        // notifications, because LB_GETCURSEL and the like answer from the model. Changes made by
        // sync and showSelection are held back by m_bBusy, or half-updated rows would be read in.
        impl->readSelection();
        if (q->dwStyle & LBS_NOTIFY)
            commandParent(q, LBN_SELCHANGE);
    });
    QObject::connect(v, &QListWidget::itemDoubleClicked, v, [h](QListWidgetItem*) {
        WindowRec* q = rec(h);
        if (q && (q->dwStyle & LBS_NOTIFY))
            commandParent(q, LBN_DBLCLK);
    });
    return v;
}

// Gives each control class a plain function that registerControlClass can store. The new object
// belongs to the caller.
template <class Impl>
ControlImpl* makeImpl(WindowRec* p)
{
    return new Impl(p);
}

} // namespace

// The procedure of every built-in control class: the control's own
// vocabulary first, then the generic window.
LRESULT CALLBACK controlProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRec* p = rec(hWnd);
    if (!p)
        return 0;
    // WM_PAINT gets here during a program paint when the replaced window procedure passes it on.
    // Nothing is drawn now; the mark tells the widget to paint its own look underneath the
    // program's image when the message returns.
    if (msg == WM_PAINT) {
        if (ProgramPaint* pPaint = ProgramPaint::active(hWnd)) {
            pPaint->m_bOwnLook = true;
            return 0;
        }
    }
    if (p->impl) {
        bool bHandled = false;
        // The handler may run program code that destroys the window, so p is not to be trusted
        // after this call; it is looked up again before further use.
        LRESULT r = p->impl->proc(p, msg, wParam, lParam, bHandled);
        if (bHandled) {
            // The template's picture handed back goes to the program, which frees it.
            if ((msg == STM_SETIMAGE || msg == BM_SETIMAGE) && (p = rec(hWnd)) != nullptr && p->hTemplateImage != nullptr &&
                (HANDLE)r == p->hTemplateImage)
                p->hTemplateImage = nullptr;
            return r;
        }
    }
    return DefWindowProc(hWnd, msg, wParam, lParam);
}

void registerControlClass(const char* pszName, std::function<QWidget*(WindowRec*, const CREATESTRUCT&)> fnWidget,
                          std::function<ControlImpl*(WindowRec*)> fnImpl)
{
    // The built-in classes share controlProc, and what sets them apart is the pair of makers
    // stored here. ProgramPaint::wanted compares a window's procedure with the one stored in its
    // class to see whether the program replaced it.
    WindowClass wc;
    wc.strName = pszName;
    wc.pfnProc = controlProc;
    wc.makeWidget = std::move(fnWidget);
    wc.makeImpl = std::move(fnImpl);
    registerBuiltInClass(std::move(wc));
}

void registerStandardControls()
{
    auto add = registerControlClass;
    add(WC_STATIC, makeStatic, makeImpl<StaticImpl>);
    add(WC_BUTTON, makeButton, makeImpl<ButtonImpl>);
    add(WC_EDIT, makeEdit, makeImpl<EditImpl>);
    registerRichEditControls();
    add(WC_COMBOBOX, makeCombo, makeImpl<ComboImpl>);
    add(WC_LISTBOX, makeListBox, makeImpl<ListBoxImpl>);
}

// The program paints of controls under way, innermost first.
static ProgramPaint* g_pProgramPaints = nullptr;

// Paints can nest when painting one control makes another paint, so the whole chain is searched
// and not just its head.
ProgramPaint* ProgramPaint::active(HWND hWnd)
{
    for (ProgramPaint* q = g_pProgramPaints; q; q = q->m_pOuter)
        if (q->m_hWnd == hWnd)
            return q;
    return nullptr;
}

bool ProgramPaint::running(HWND hWnd) { return active(hWnd) != nullptr; }

// True when the window's procedure is no longer the one of its class and no program paint of it is
// under way. The second condition keeps a paint set off by the program's own handler from starting
// another.
bool ProgramPaint::wanted(HWND hWnd)
{
    WindowRec* p = rec(hWnd);
    return p && p->pClass && p->pfnProc != p->pClass->pfnProc && !running(hWnd);
}

bool ProgramPaint::run(HWND hWnd, QSize size)
{
    // Transparent where the program leaves it, so the control's own look
    // or the parent's background shows through.
    m_hWnd = hWnd;
    // An image without width or height cannot be painted on, so an empty control still gets one
    // pixel.
    m_image = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    m_image.fill(Qt::transparent);
    m_bOwnLook = false;
    m_pOuter = g_pProgramPaints;
    g_pProgramPaints = this;
    // Takes this paint off the chain when the function is left, by an exception too. The object
    // usually lives on the stack of a paint handler, so a link left behind would point at memory
    // that is gone.
    struct Unlink
    {
        ProgramPaint* pOuter;
        ~Unlink() { g_pProgramPaints = pOuter; }
    } unlink{m_pOuter};
    // The message goes to the program's procedure, which draws into m_image; controlPaintBuffer
    // finds that image through the chain. The result tells the caller whether the window outlived
    // its own painting.
    SendMessage(hWnd, WM_PAINT, 0, 0);
    return rec(hWnd) != nullptr;
}

// Returns null when no program paint of this window is running. The image belongs to the running
// paint, so the pointer must not be kept after WM_PAINT has returned.
QImage* controlPaintBuffer(HWND hWnd)
{
    ProgramPaint* pPaint = ProgramPaint::active(hWnd);
    return pPaint ? &pPaint->m_image : nullptr;
}

void clickButton(HWND hWnd)
{
    WindowRec* p = rec(hWnd);
    if (!p)
        return;
    // The cast picks out windows that really are buttons; for another control, or a window without
    // an implementation, the call does nothing.
    if (auto* impl = dynamic_cast<ButtonImpl*>(p->impl.get()))
        impl->click(p);
}

} // namespace kvui

namespace kvui
{
// For WM_GETDLGCODE, WM_SETFOCUS and WM_KILLFOCUS only: whatever is neither of the first two is
// reported to the parent as a lost focus, so callers must pick these messages out beforehand.
LRESULT editCommonMessage(WindowRec* p, UINT msg, bool& bHandled)
{
    if (msg == WM_GETDLGCODE)
    {
        LRESULT r = DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
        // An edit that takes Enter as a new line must claim the key, or the dialog would use it to
        // press its default button.
        if ((p->dwStyle & ES_MULTILINE) && (p->dwStyle & ES_WANTRETURN))
            r |= DLGC_WANTALLKEYS;
        return r;
    }
    commandParent(p, msg == WM_SETFOCUS ? EN_SETFOCUS : EN_KILLFOCUS);
    // After the notification the focus message is left to the default processing. For
    // WM_GETDLGCODE the flag stays as the caller set it, so the answer above counts as final.
    bHandled = false;
    return 0;
}
} // namespace kvui
