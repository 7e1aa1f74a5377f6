/*
 * Turns XAML text into a tree of elements under a root that the caller supplies. KvLoadComponent
 * takes the text from the registered map or, failing that, from a file beside the executable,
 * applies the root tag's attributes to the caller's element and lets vReadChildren recurse through
 * the rest. A child is created, given its attributes, filled with its own children and only then
 * placed in its parent. Errors leave as CKvHResultError, and children placed before the error stay
 * under the root. The registered texts are the one piece of changing shared state and are guarded
 * by a mutex.
 */
#include "platform/winrt/WinRtMarkup.h"

#include "platform/win32/WinOle.h"
#include "platform/winrt/NumberFormatting.h"
#include "platform/winrt/WinRtActivation.h"
#include "platform/winrt/WinRtXaml.h"

#include <QFile>
#include <QString>
#include <QXmlStreamReader>

#include <unistd.h>

#include <map>
#include <mutex>
#include <set>

namespace kvMarkup {

std::mutex g_mutex;
// Call with g_mutex held. The map is a local static, so it exists at the first call, even when
// that call comes from another file's static initialiser.
std::map<std::wstring, std::wstring>& rEmbedded()
{
    static std::map<std::wstring, std::wstring> s_markup;
    return s_markup;
}

// Tag names pCreate accepts outside the "using:" class lookup. The match is exact, and a name
// missing here makes the load fail.
const std::map<std::wstring, KvXamlKind>& rKinds()
{
    using K = KvXamlKind;
    static const std::map<std::wstring, KvXamlKind> s_kinds = {
        {L"StackPanel", K::StackPanel}, {L"Grid", K::Grid}, {L"TextBlock", K::TextBlock},
        {L"TextBox", K::TextBox}, {L"UserControl", K::UserControl}, {L"ContentControl", K::ContentControl},
        {L"ScrollViewer", K::ScrollViewer}, {L"Button", K::Button}, {L"ToggleButton", K::ToggleButton},
        {L"CheckBox", K::CheckBox}, {L"RadioButton", K::RadioButton}, {L"SplitButton", K::SplitButton},
        {L"ContentDialog", K::ContentDialog}, {L"ItemsControl", K::ItemsControl}, {L"ComboBox", K::ComboBox},
        {L"ListView", K::ListView}, {L"GridView", K::GridView}, {L"MenuBar", K::MenuBar},
        {L"MenuBarItem", K::MenuBarItem}, {L"MenuFlyoutItem", K::MenuFlyoutItem},
        {L"ToggleMenuFlyoutItem", K::ToggleMenuFlyoutItem}, {L"MenuFlyoutSubItem", K::MenuFlyoutSubItem},
        {L"MenuFlyoutSeparator", K::MenuFlyoutSeparator}, {L"Flyout", K::Flyout}, {L"MenuFlyout", K::MenuFlyout},
        {L"Page", K::Page}, {L"Frame", K::Frame}, {L"Pivot", K::Pivot}, {L"PivotItem", K::PivotItem},
        {L"ToggleSwitch", K::ToggleSwitch}, {L"TabView", K::TabView}, {L"TabViewItem", K::TabViewItem},
        {L"NumberBox", K::NumberBox}, {L"NavigationView", K::NavigationView},
        {L"NavigationViewItem", K::NavigationViewItem}, {L"TeachingTip", K::TeachingTip}, {L"Image", K::Image},
        {L"Border", K::Border}, {L"AppBarButton", K::AppBarButton}, {L"AppBarToggleButton", K::AppBarToggleButton},
        {L"ListViewItem", K::ListViewItem}, {L"ComboBoxItem", K::ComboBoxItem}, {L"Slider", K::Slider},
        {L"RelativePanel", K::RelativePanel}, {L"Canvas", K::Canvas}, {L"Rectangle", K::Rectangle},
        {L"ColorPicker", K::ColorPicker}, {L"BitmapImage", K::BitmapImage}, {L"FontIcon", K::FontIcon},
        {L"Viewbox", K::Viewbox}, {L"SymbolIcon", K::SymbolIcon}, {L"Line", K::Line},
    };
    return s_kinds;
}

// The events the elements of this platform raise; an attribute of one of
// these names connects a handler instead of setting a property.
const std::set<std::wstring>& rEvents()
{
    // A name missing here is taken for a property: its handler name is stored as a plain value and
    // the connector is not called.
    static const std::set<std::wstring> s_events = {
        L"Click", L"Tapped", L"DoubleTapped", L"KeyUp", L"KeyDown", L"LostFocus", L"GotFocus", L"Loaded",
        L"Loading", L"Unloaded", L"Toggled", L"Checked", L"Unchecked", L"Indeterminate", L"ValueChanged",
        L"TextChanged", L"SelectionChanged", L"PointerEntered", L"PointerExited", L"ItemInvoked",
        L"ItemClick", L"TabCloseRequested", L"AddTabButtonClick", L"DropDownOpened", L"DropDownClosed",
        L"SizeChanged", L"Navigated", L"ColorChanged", L"ActionButtonClick", L"CloseButtonClick",
        L"PaneOpening", L"PaneClosing", L"PaneOpened", L"PaneClosed", L"Opened", L"Closed", L"Opening",
    };
    return s_events;
}

std::wstring wstr(const QStringView s) { return s.toString().toStdWString(); }

[[noreturn]] void vFail() { throw CKvHResultError(E_XAMLPARSEFAILED); }

// "#RRGGBB", "#AARRGGBB" or one of the named colours the markup uses.
bool bParseColor(const std::wstring& s, KvColor& c)
{
    // The numbers stand in the order alpha, red, green, blue, so Transparent is white with alpha
    // 0.
    static const std::map<std::wstring, KvColor> s_named = {
        {L"Black", {255, 0, 0, 0}}, {L"White", {255, 255, 255, 255}}, {L"Gray", {255, 128, 128, 128}},
        {L"Red", {255, 255, 0, 0}}, {L"Green", {255, 0, 128, 0}}, {L"Blue", {255, 0, 0, 255}},
        {L"Yellow", {255, 255, 255, 0}}, {L"Transparent", {0, 255, 255, 255}},
    };
    if (auto it = s_named.find(s); it != s_named.end()) {
        c = it->second;
        return true;
    }
    // The lengths count the '#': six digits make 7 characters, eight make 9. The colour c is
    // written on success only, so a refused text leaves it as it was.
    if (s.size() != 7 && s.size() != 9)
        return false;
    if (s[0] != L'#')
        return false;
    unsigned long n = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        const wchar_t ch = s[i];
        const int d = ch >= L'0' && ch <= L'9' ? ch - L'0' : ch >= L'a' && ch <= L'f' ? ch - L'a' + 10 : ch >= L'A' && ch <= L'F' ? ch - L'A' + 10 : -1;
        if (d < 0)
            return false;
        n = n * 16 + unsigned(d);
    }
    // Six digits carry no alpha, so the colour is made opaque. "#FF8000" reads as 0xFF8000,
    // becomes 0xFFFF8000 here and splits into alpha 255, red 255, green 128, blue 0.
    if (s.size() == 7)
        n |= 0xFF000000UL;
    c = KvColor {BYTE(n >> 24), BYTE(n >> 16), BYTE(n >> 8), BYTE(n)};
    return true;
}

// Makes the element for the start tag the reader stands on. The namespace decides first: number
// formatting, then other "using:" namespaces, then the table of kinds. The caller owes one Release
// for the result.
IKvXamlElement* pCreate(const QXmlStreamReader& xml)
{
    const std::wstring strName = wstr(xml.name());
    const QString strNs = xml.namespaceUri().toString();
    const bool bPlatformNs = strNs == QStringLiteral("using:Microsoft.UI.Xaml.Controls")
                             || strNs == QStringLiteral("using:Windows.UI.Xaml.Controls");
    if (strNs == QStringLiteral("using:Windows.Globalization.NumberFormatting")) {
        if (strName != L"DecimalFormatter")
            vFail();
        return new DecimalFormatter;
    }
    // The class name is the namespace without its "using:" (6 characters) plus the tag:
    // "using:Demo.Views" with MainPage gives "Demo.Views.MainPage". The two controls namespaces
    // are exempt and go to the table below.
    if (strNs.startsWith(QStringLiteral("using:")) && !bPlatformNs) {
        const std::wstring strClass = strNs.mid(6).toStdWString() + L"." + strName;
        // The running application's type information decides what markup
        // may create; without one the class is activated by its name.
        if (const CKvXamlApplication* pApp = CKvXamlApplication::Current())
            if (const auto pType = pApp->FindType(strClass)) {
                // A type that is known but has no activator, or whose activator yields null, fails
                // the load here. Activation by name is tried only for types that FindType does not
                // know.
                IKvXamlElement* p = pType->fnActivate ? pType->fnActivate() : nullptr;
                if (!p)
                    throw CKvHResultError(E_XAMLPARSEFAILED);
                return p;
            }
        IKvXamlElement* p = nullptr;
        const HRESULT hr = KvActivateInstance(strClass, &p);
        // A class that is not registered counts as an unknown element in the markup; other
        // failures keep their own code.
        if (FAILED(hr))
            throw CKvHResultError(hr == REGDB_E_CLASSNOTREG ? E_XAMLPARSEFAILED : hr);
        return p;
    }
    auto it = rKinds().find(strName);
    if (it == rKinds().end())
        vFail();
    // These two kinds have classes of their own. A plain IKvXamlElement of the same kind would
    // fail a cast to CKvContentDialog or CKvFrame.
    if (it->second == KvXamlKind::ContentDialog)
        return new CKvContentDialog;
    if (it->second == KvXamlKind::Frame)
        return new CKvFrame;
    return new IKvXamlElement(it->second);
}

// Sorts each attribute by a fixed order of tests: name, other prefixed attributes, attached
// properties, events, then ordinary properties. The name test must come first, because "x:Name"
// has a prefix and would otherwise be dropped by the test after it.
void vApplyAttributes(IKvXamlElement* p, const QXmlStreamReader& xml, const KvXamlConnector& fnConnect)
{
    KvColor color;
    for (const QXmlStreamAttribute& a : xml.attributes()) {
        const std::wstring strName = wstr(a.name());
        const std::wstring strValue = wstr(a.value());
        const QString strPrefix = a.prefix().toString();
        if (strName == L"Name" && (strPrefix.isEmpty() || strPrefix == QStringLiteral("x"))) {
            p->SetName(strValue);
            continue;
        }
        if (!strPrefix.isEmpty())
            continue;  // design-time and namespace attributes
        if (strName.find(L'.') != std::wstring::npos) {
            // Attached properties (a grid cell, a tool tip) are kept for the layout.
            p->SetValue(strName, strValue);
            continue;
        }
        if (rEvents().count(strName)) {
            // Without a connector the event attribute is dropped. With one, the call comes before
            // the element has its children or its parent, so a connector must not count on either.
            if (fnConnect)
                fnConnect(p, strName, strValue);
            continue;
        }
        // A colour that bParseColor refuses makes its condition false, so the value falls through
        // to the last branch and is stored as its text.
        if (strName == L"Tag")
            p->SetTag(strValue);
        else if (strName == L"Width")
            p->SetWidth(std::wcstod(strValue.c_str(), nullptr));
        else if (strName == L"Height")
            p->SetHeight(std::wcstod(strValue.c_str(), nullptr));
        else if (strName == L"Stroke" && bParseColor(strValue, color))
            p->SetValue(strName, KvStrokeColor(color));
        else if ((strName == L"Background" || strName == L"Foreground" || strName == L"Color") && bParseColor(strValue, color)) {
            if (strName == L"Background")
                p->SetBackground(IKvXamlElement::MakeSolidBrush(color));
            else if (strName == L"Foreground")
                p->SetForeground(IKvXamlElement::MakeSolidBrush(color));
            else
                p->SetColor(color);
        }
        else
            p->SetValue(strName, strValue);
    }
}

// Attaches a finished child to its parent. A slot named by a property element such as
// Button.Flyout decides first; with an empty slot the parent's kind decides between child, item
// and content. A parent that fits none of the kinds tested ends the load.
void vPlace(IKvXamlElement* pParent, IKvXamlElement* pChild, const std::wstring& strSlot)
{
    using K = KvXamlKind;
    if (strSlot == L"Flyout") {
        pParent->SetFlyout(pChild);
        return;
    }
    if (strSlot == L"Content") {
        pParent->SetContent(pChild);
        return;
    }
    if (strSlot == L"NumberFormatter") {
        // This slot takes nothing but a DecimalFormatter under a NumberBox; another child or
        // parent is treated as a markup error.
        auto* pFormatter = dynamic_cast<DecimalFormatter*>(pChild);
        if (!pFormatter || !pParent->IsKindOf(K::NumberBox))
            vFail();
        pParent->SetNumberFormatter(pFormatter);
        return;
    }
    if (strSlot == L"Items" || strSlot == L"MenuItems" || strSlot == L"TabItems" || strSlot == L"FooterMenuItems") {
        pParent->AddItem(pChild);
        return;
    }
    if (pParent->IsKindOf(K::Panel))
        pParent->AddChild(pChild);
    else if (pParent->IsKindOf(K::ItemsControl) || pParent->IsKindOf(K::MenuBar) || pParent->IsKindOf(K::MenuBarItem)
             || pParent->IsKindOf(K::MenuFlyout) || pParent->IsKindOf(K::MenuFlyoutSubItem)
             || pParent->IsKindOf(K::TabView) || pParent->IsKindOf(K::NavigationView))
        pParent->AddItem(pChild);
    else if (pParent->IsKindOf(K::ContentControl) || pParent->IsKindOf(K::UserControl) || pParent->IsKindOf(K::Flyout)
             || pParent->IsKindOf(K::Border))
        pParent->SetContent(pChild);
    else
        vFail();
}

// Reads on to the end tag that matches the current start tag. Without this, the skipped element's
// children would be taken for the parent's, and its end tag would end the caller's loop too early.
void vSkipElement(QXmlStreamReader& xml)
{
    xml.skipCurrentElement();
}

// Deeper than any page the program ships; a file nested further would only
// run the reader out of stack, so it is refused as markup that does not parse.
constexpr int kMaxMarkupDepth = 256;

// Reads the children of the element p stands for, up to its end tag.
void vReadChildren(QXmlStreamReader& xml, IKvXamlElement* p, const std::wstring& strSlot, const KvXamlConnector& fnConnect,
                   int nDepth = 0)
{
    // Property elements count as levels too: the children of a Flyout inside Button.Flyout are
    // read two levels deeper than the children of the Button.
    if (nDepth > kMaxMarkupDepth)
        vFail();
    // A reader error also ends this loop, without an exception; KvLoadComponent looks for it with
    // hasError once the recursion has returned.
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        // Nested elements consume their own end tags, through recursion or vSkipElement, so the
        // first end tag seen here belongs to p or to the property element being read.
        if (t == QXmlStreamReader::EndElement)
            return;
        if (t == QXmlStreamReader::Characters && !xml.isWhitespace()) {
            // Text can arrive in several pieces, for instance on both sides of a comment, so text
            // elements append to what they already hold.
            const std::wstring strText = wstr(xml.text());
            if (p->IsKindOf(KvXamlKind::TextBlock) || p->IsKindOf(KvXamlKind::TextBox))
                p->SetText(p->GetText() + strText);
            else
                p->SetValue(L"Content", strText);
            continue;
        }
        if (t != QXmlStreamReader::StartElement)
            continue;
        const std::wstring strName = wstr(xml.name());
        // A dot marks a property element, not a child. "Button.Flyout" has its dot at 6 and yields
        // "Flyout"; the part before the dot is not compared with p. The recursion keeps the same p
        // and passes the property as the slot, so the elements inside it are placed in p.
        const size_t nDot = strName.find(L'.');
        if (nDot != std::wstring::npos) {
            const std::wstring strProperty = strName.substr(nDot + 1);
            if (strProperty == L"Items" || strProperty == L"MenuItems" || strProperty == L"TabItems"
                || strProperty == L"FooterMenuItems" || strProperty == L"Flyout" || strProperty == L"Content"
                || strProperty == L"NumberFormatter")
                vReadChildren(xml, p, strProperty, fnConnect, nDepth + 1);
            else
                vSkipElement(xml);  // resources, definitions, transitions: layout only
            continue;
        }
        IKvXamlElement* pChild = pCreate(xml);
        // The reference from pCreate is held across these steps and given back on both paths,
        // after vPlace has succeeded and when something throws. Placing comes last, so a parent
        // receives a child that is already filled.
        try {
            vApplyAttributes(pChild, xml, fnConnect);
            vReadChildren(xml, pChild, std::wstring(), fnConnect, nDepth + 1);
            vPlace(p, pChild, strSlot);
        } catch (...) {
            pChild->Release();
            throw;
        }
        pChild->Release();
    }
}

// The folder of the running executable without a trailing slash, or "." (the current folder) when
// the link cannot be read.
std::string strExeFolder()
{
    char sz[4096];
    const ssize_t n = readlink("/proc/self/exe", sz, sizeof(sz) - 1);
    if (n <= 0)
        return ".";
    // readlink writes no terminating zero, so the string is built from the returned length.
    std::string s(sz, size_t(n));
    // "/opt/app/kv" gives "/opt/app". For "/kv" the folder is empty, and the slash added by
    // KvAppxFilePath still makes a path from the root.
    const size_t nSlash = s.rfind('/');
    return nSlash == std::string::npos ? "." : s.substr(0, nSlash);
}

} // namespace kvMarkup

// Registering an address again replaces its text; components already loaded are not touched.
void KvRegisterMarkup(const std::wstring& strUri, const std::wstring& strText)
{
    std::lock_guard<std::mutex> lock(kvMarkup::g_mutex);
    kvMarkup::rEmbedded()[strUri] = strText;
}

void KvUnregisterMarkup(const std::wstring& strUri)
{
    std::lock_guard<std::mutex> lock(kvMarkup::g_mutex);
    kvMarkup::rEmbedded().erase(strUri);
}

std::string KvAppxFilePath(const std::wstring& strUri)
{
    const std::wstring strScheme = L"ms-appx:///";
    if (strUri.compare(0, strScheme.size(), strScheme) != 0)
        return std::string();
    const std::wstring strRest = strUri.substr(strScheme.size());
    // Two dots in a row refuse the address wherever they stand, so a file name such as "a..b.xaml"
    // is refused as well.
    if (strRest.empty() || strRest.find(L"..") != std::wstring::npos)
        return std::string();
    return kvMarkup::strExeFolder() + "/" + QString::fromStdWString(strRest).toStdString();
}

void KvLoadComponent(IKvXamlElement* pRoot, const std::wstring& strUri, const KvXamlConnector& fnConnect)
{
    if (!pRoot)
        throw CKvHResultError(E_POINTER);
    QString strText;
    bool bFound = false;
    {
        // The lock covers just the copying of the text. Connectors and activated classes run
        // during the parse and may register or load markup themselves, which would deadlock if the
        // mutex were still held.
        std::lock_guard<std::mutex> lock(kvMarkup::g_mutex);
        auto it = kvMarkup::rEmbedded().find(strUri);
        if (it != kvMarkup::rEmbedded().end()) {
            strText = QString::fromStdWString(it->second);
            // A flag and not a test for empty text: an empty registered text counts as found and
            // then fails to parse, without a search for a file.
            bFound = true;
        }
    }
    if (!bFound) {
        const std::string strPath = KvAppxFilePath(strUri);
        QFile file(QString::fromStdString(strPath));
        if (strPath.empty() || !file.open(QIODevice::ReadOnly))
            throw CKvHResultError(E_FILE_NOT_FOUND_HRESULT);
        strText = QString::fromUtf8(file.readAll());
    }
    QXmlStreamReader xml(strText);
    // Moves past the XML declaration, comments and white space to the root tag. The tag's own name
    // is not checked, because pRoot already stands for that element.
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartElement) {
    }
    if (xml.tokenType() != QXmlStreamReader::StartElement)
        kvMarkup::vFail();
    kvMarkup::vApplyAttributes(pRoot, xml, fnConnect);
    kvMarkup::vReadChildren(xml, pRoot, std::wstring(), fnConnect);
    // Malformed markup shows up here, after the elements read before the error have been created
    // and connected.
    if (xml.hasError())
        kvMarkup::vFail();
}
