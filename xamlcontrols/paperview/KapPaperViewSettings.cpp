/*
 * Runs the settings page of a paper view, with its paper size and DXF file boxes, cassette checks,
 * orientation toggle and rows of panel toggles, and a small paper view that switches its
 * navigation pane on hover. The constructor loads the markup and keeps the named elements in
 * m_elements, where el() finds them. The boxes are filled when they load, while the setters
 * remember the wanted name, so either may come first. Panels sit in rows inside PanelList with
 * AddPanelButton behind the last one: AddPanel and RemovePanel keep that order, and ResetPanels
 * returns to the last snapshot taken.
 */
#include "xamlcontrols/paperview/KapPaperViewSettings.h"

#include "platform/win32/WinOle.h"
#include "platform/winrt/WinRtDispatcher.h"
#include "platform/winrt/WinRtStorage.h"
#include "platform/winrt/WinRtXaml.h"

namespace QelBrelXamlControls {

namespace {

// Ties a paper's enum value, shown name and printer code together. The lookups all walk the table
// of these, so a new paper needs only a new row.
struct PaperSize
{
    PrintMediaSize size;
    const wchar_t* pszName;
    int32_t nPrinterCode;
};

// Ascending by size, as every lookup and listing walks it.
const PaperSize g_aPaperSizes[] = {
    {PrintMediaSize::IsoA2, L"A2", 66},
    {PrintMediaSize::IsoA3, L"A3", 8},
    {PrintMediaSize::IsoA4, L"A4", 9},
    {PrintMediaSize::IsoA5, L"A5", 11},
};

// Elements the code looks up beyond those in KV_PAPER_VIEW_SETTINGS_ELEMENTS; the constructor
// expects each to be a StackPanel. PanelItem0 to PanelItem4 serve AddPanel as templates for its
// kinds 0 to 4.
const wchar_t* const g_aOtherElements[] = {L"PanelList", L"FirstPanelRow", L"PanelItem0", L"PanelItem1",
                                           L"PanelItem2", L"PanelItem3", L"PanelItem4"};

// Gives an empty text for a null item or content that isn't a string, so callers can compare
// without checking first.
std::wstring strItemText(const IKvXamlElement* pItem)
{
    const std::wstring* p = pItem ? std::get_if<std::wstring>(&pItem->GetValue(L"Content")) : nullptr;
    return p ? *p : std::wstring();
}

// The caller owns the returned reference and has to release it once the box has taken the item.
IKvXamlElement* pNewTextItem(const std::wstring& strText)
{
    IKvXamlElement* p = new IKvXamlElement(KvXamlKind::ComboBoxItem);
    p->SetValue(L"Content", strText);
    return p;
}

// Accepts null, so the result of GetParentElement can be tested directly.
bool bIsStackPanel(const IKvXamlElement* p) { return p && p->IsKindOf(KvXamlKind::StackPanel); }

// Creates settings pages and answers questions about paper sizes without needing a page.
class CPaperViewSettingsFactory : public CClassFactory, public IKapPaperViewSettingsStatics
{
public:
    CPaperViewSettingsFactory() : CClassFactory([] { return static_cast<IKvXamlElement*>(new KapPaperViewSettings); }) {}
    // The name must match exactly: "A4" is found, while "a4" gives Default.
    PrintMediaSize PaperSizeFromName(const std::wstring& strName) override
    {
        for (const PaperSize& p : g_aPaperSizes)
            if (strName == p.pszName)
                return p.size;
        return PrintMediaSize::Default;
    }
    int32_t ToPrinterPaperSize(PrintMediaSize size) override { return KapPaperViewSettings::nPrinterPaperCode(size); }
    std::vector<PrintMediaSize> GetPaperSizes() override
    {
        std::vector<PrintMediaSize> v;
        for (const PaperSize& p : g_aPaperSizes)
            v.push_back(p.size);
        return v;
    }
};

} // namespace

IKvActivationFactory* pMakePaperViewSettingsFactory() { return new CPaperViewSettingsFactory; }

// Null means the size isn't in the table. FillPaperSizeBox then skips it, and SetPaperSize clears
// the selection.
const wchar_t* KapPaperViewSettings::pszPaperName(PrintMediaSize size)
{
    for (const PaperSize& p : g_aPaperSizes)
        if (p.size == size)
            return p.pszName;
    return nullptr;
}

// Gives -1 for a size outside the table; A4 gives 9.
int32_t KapPaperViewSettings::nPrinterPaperCode(PrintMediaSize size)
{
    for (const PaperSize& p : g_aPaperSizes)
        if (p.size == size)
            return p.nPrinterCode;
    return -1;
}

KapPaperViewSettings::KapPaperViewSettings() : CXamlControl(KvXamlKind::UserControl)
{
    auto self = [](CXamlControl& c) -> KapPaperViewSettings& { return static_cast<KapPaperViewSettings&>(c); };
    vLoadMarkup(L"KapPaperViewSettings",
                {{L"OnPanelListLoaded", handler(&KapPaperViewSettings::OnPanelListLoaded)},
                 {L"OnPaperSizeBoxLoading", [self](CXamlControl& c, IKvXamlElement*, KvXamlEventArgs&) { self(c).FillPaperSizeBox(); }},
                 {L"OnDxfFileBoxLoading", [self](CXamlControl& c, IKvXamlElement*, KvXamlEventArgs&) { self(c).ListDxfFiles(); }},
                 {L"OnCassetteCheck5Toggled", handler(&KapPaperViewSettings::OnCassetteCheck5Toggled)},
                 {L"OnCassetteCheck6Toggled", handler(&KapPaperViewSettings::OnCassetteCheck6Toggled)},
                 {L"OnOrientationChecked", handler(&KapPaperViewSettings::OnOrientationChecked)},
                 {L"OnOrientationUnchecked", handler(&KapPaperViewSettings::OnOrientationUnchecked)},
                 {L"OnPanelItemPointerEntered",
                  [](CXamlControl&, IKvXamlElement* p, KvXamlEventArgs&) { UpdateOptionsToggleVisibility(p, KvVisibility::Visible); }},
                 {L"OnPanelItemPointerExited",
                  [](CXamlControl&, IKvXamlElement* p, KvXamlEventArgs&) { UpdateOptionsToggleVisibility(p, KvVisibility::Collapsed); }}});
    // PageFlyout is a popup, the one exposed element that is no framework element.
#define KV_PVS_STORE(name) \
    m_elements[L## #name] = CElementRef(pNamed(L## #name, std::wstring(L## #name) == L"PageFlyout" ? KvXamlKind::FlyoutBase : KvXamlKind::FrameworkElement));
    // Runs the macro once for each exposed name, which serves both as the name in the markup and
    // as the key in m_elements.
    KV_PAPER_VIEW_SETTINGS_ELEMENTS(KV_PVS_STORE)
#undef KV_PVS_STORE
    for (const wchar_t* psz : g_aOtherElements)
        m_elements[psz] = CElementRef(pNamed(psz, KvXamlKind::StackPanel));
    // Until the list first loads, a reset goes back to the markup's own
    // layout: the host may rebuild a page it has only just made, and more
    // than once, without its extra panels piling up or the standard ones
    // going.
    vTakePanelSnapshot();
}

// Records which children the list and its first row have, and in what order, replacing the earlier
// record. The held references keep the elements alive when ResetPanels clears their parents.
// Checked states aren't recorded.
void KapPaperViewSettings::vTakePanelSnapshot()
{
    m_panelListSnapshot.clear();
    for (IKvXamlElement* p : el(L"PanelList")->GetChildren())
        m_panelListSnapshot.emplace_back(p);
    m_firstRowSnapshot.clear();
    for (IKvXamlElement* p : el(L"FirstPanelRow")->GetChildren())
        m_firstRowSnapshot.emplace_back(p);
}

// Gives null for a name that wasn't stored. Most callers use the result unchecked, so a new name
// must first be added to one of the constructor's two lists.
IKvXamlElement* KapPaperViewSettings::el(const wchar_t* pszName) const
{
    auto it = m_elements.find(pszName);
    return it == m_elements.end() ? nullptr : it->second.get();
}

// Rebuilds the box from the available sizes while keeping the choice. Without a list of sizes the
// box is left alone.
void KapPaperViewSettings::FillPaperSizeBox()
{
    if (!m_pAvailableSizes)
        return;
    IKvXamlElement* pBox = el(L"PaperSizeBox");
    // A selection in the box overrules the remembered name, as the user may have changed it. It
    // must be read before ClearItems loses it.
    if (!pBox->GetItems().empty() && pBox->GetSelectedItem())
        m_strPaperSizeName = strItemText(pBox->GetSelectedItem());
    pBox->ClearItems();
    for (PrintMediaSize size : *m_pAvailableSizes) {
        const wchar_t* pszName = pszPaperName(size);
        if (!pszName)
            continue;
        IKvXamlElement* pItem = pNewTextItem(pszName);
        pBox->AddItem(pItem);
        pItem->Release();
        // The index is counted from the box because sizes without a name are skipped: for an
        // unknown size, A3 and A4, the entry A4 has index 1, not 2.
        if (m_strPaperSizeName == pszName)
            pBox->SetSelectedIndex(int(pBox->GetItems().size()) - 1);
    }
}

// An empty box is left for its loading event to fill; only one that already has entries is rebuilt
// at once.
void KapPaperViewSettings::SetAvailablePaperSizes(std::shared_ptr<const std::vector<PrintMediaSize>> pSizes)
{
    m_pAvailableSizes = std::move(pSizes);
    if (!el(L"PaperSizeBox")->GetItems().empty())
        FillPaperSizeBox();
}

// The name is remembered first, so when the box isn't filled yet, FillPaperSizeBox selects it
// later. A size outside the table leaves an empty name.
void KapPaperViewSettings::SetPaperSize(PrintMediaSize size)
{
    const wchar_t* pszName = pszPaperName(size);
    m_strPaperSizeName = pszName ? pszName : L"";
    IKvXamlElement* pBox = el(L"PaperSizeBox");
    const auto& items = pBox->GetItems();
    for (size_t i = 0; i < items.size(); ++i)
        if (strItemText(items[i]) == m_strPaperSizeName) {
            pBox->SetSelectedIndex(int(i));
            return;
        }
    pBox->SetSelectedIndex(-1);
}

// Works before the files are listed too: the name is kept, and vAddDxfFile selects the entry when
// it arrives.
void KapPaperViewSettings::SetDxfFileName(const std::wstring& strName)
{
    m_strDxfFileName = strName;
    // Selecting by text: the entry of that name, when the box holds it.
    IKvXamlElement* pBox = el(L"DxfFileBox");
    const auto& items = pBox->GetItems();
    for (size_t i = 0; i < items.size(); ++i)
        if (strItemText(items[i]) == strName) {
            pBox->SetSelectedIndex(int(i));
            return;
        }
    pBox->SetSelectedIndex(-1);
}

// Starts with one blank entry, which is all the box gets when no folder is set. The files follow
// one at a time as the listing delivers them.
void KapPaperViewSettings::ListDxfFiles()
{
    IKvXamlElement* pBox = el(L"DxfFileBox");
    pBox->ClearItems();
    IKvXamlElement* pEmpty = pNewTextItem(L"");
    pBox->AddItem(pEmpty);
    pEmpty->Release();
    if (m_strDxfFolder.empty())
        return;
    // A listing that completes after the page is gone changes nothing.
    const WeakRef weakSelf = GetWeakRef();
    KvQueryFolderFilesAsync(m_strDxfFolder, {}, [weakSelf](bool bOk, std::vector<KvStorageFile> files) {
        if (!bOk)
            return;
        for (const KvStorageFile& file : files) {
            // The last dot decides, so "plan.v2.dxf" is taken and "notes" is not. The comparison
            // is exact, in lower case.
            const size_t nDot = file.strName.rfind(L'.');
            if (nDot == std::wstring::npos || file.strName.substr(nDot) != L".dxf")
                continue;
            // Each entry is added through the dispatcher, because controls may be touched only on
            // their own thread. The page is resolved anew for each file, since it can go away
            // between two of them, and the reference Resolve returns must be released.
            KvDispatcherRunAsync([weakSelf, strName = file.strName] {
                if (IKvXamlElement* pSelf = weakSelf.Resolve()) {
                    static_cast<KapPaperViewSettings*>(pSelf)->vAddDxfFile(strName);
                    pSelf->Release();
                }
            });
        }
    });
}

void KapPaperViewSettings::vAddDxfFile(const std::wstring& strName)
{
    IKvXamlElement* pBox = el(L"DxfFileBox");
    IKvXamlElement* pItem = pNewTextItem(strName);
    pBox->AddItem(pItem);
    pItem->Release();
    // The item was just appended, so its index is the last one.
    if (strName == m_strDxfFileName)
        pBox->SetSelectedIndex(int(pBox->GetItems().size()) - 1);
}

// Check 6 is available only with 5 ticked, and 7 only with 5 ticked and 6 not. With 5 and 6 both
// ticked, 6 stays enabled and 7 is disabled. An undecided box counts as not ticked, and ticks
// themselves are never changed here.
void KapPaperViewSettings::vApplyCassetteRule()
{
    const bool b5 = el(L"CassetteViewCheck5")->GetIsChecked().value_or(false);
    const bool b6 = el(L"CassetteViewCheck6")->GetIsChecked().value_or(false);
    el(L"CassetteViewCheck6")->SetIsEnabled(b5);
    el(L"CassetteViewCheck7")->SetIsEnabled(b5 && !b6);
}

// The snapshot is taken again, so from now on ResetPanels goes back to the panels present at
// loading.
void KapPaperViewSettings::OnPanelListLoaded(IKvXamlElement*, KvXamlEventArgs&)
{
    vTakePanelSnapshot();
    vApplyCassetteRule();
}

void KapPaperViewSettings::OnCassetteCheck5Toggled(IKvXamlElement* pSender, KvXamlEventArgs&)
{
    if (pSender && pSender->IsKindOf(KvXamlKind::CheckBox))
        vApplyCassetteRule();
}

// Check 5 needn't be looked at: 6 can be clicked only while vApplyCassetteRule has it enabled,
// which means 5 is ticked.
void KapPaperViewSettings::OnCassetteCheck6Toggled(IKvXamlElement* pSender, KvXamlEventArgs&)
{
    if (pSender && pSender->IsKindOf(KvXamlKind::CheckBox))
        el(L"CassetteViewCheck7")->SetIsEnabled(!el(L"CassetteViewCheck6")->GetIsChecked().value_or(false));
}

namespace {
// The icon and the tip both tell the current orientation, so they have to be replaced together on
// each change.
void vSetOrientationLook(IKvXamlElement* pToggle, wchar_t glyph, const wchar_t* pszTip)
{
    IKvXamlElement* pIcon = new IKvXamlElement(KvXamlKind::FontIcon);
    pIcon->SetValue(L"Glyph", std::wstring(1, glyph));
    pToggle->SetContent(pIcon);
    pIcon->Release();
    pToggle->SetValue(L"ToolTip", std::wstring(pszTip));
}
} // namespace

void KapPaperViewSettings::OnOrientationChecked(IKvXamlElement* pSender, KvXamlEventArgs&)
{
    if (pSender)
        vSetOrientationLook(pSender, wchar_t(0xEF6B), L"Landscape");
}

void KapPaperViewSettings::OnOrientationUnchecked(IKvXamlElement* pSender, KvXamlEventArgs&)
{
    if (pSender)
        vSetOrientationLook(pSender, wchar_t(0xE7C3), L"Portrait");
}

// The second toggle among a panel's children is its options toggle. While it is checked its
// visibility is left alone, so it doesn't vanish when the pointer moves away. A panel with fewer
// than two toggles is left unchanged.
void KapPaperViewSettings::UpdateOptionsToggleVisibility(IKvXamlElement* pSender, KvVisibility visibility)
{
    if (!bIsStackPanel(pSender))
        return;
    int nToggles = 0;
    for (IKvXamlElement* pChild : pSender->GetChildren()) {
        if (!pChild->IsKindOf(KvXamlKind::ToggleButton))
            continue;
        if (++nToggles == 2) {
            if (!pChild->GetIsChecked().value_or(false))
                pChild->SetVisibility(visibility);
            return;
        }
    }
}

// Builds a new panel after the template of that kind and puts it where the add button stands.
// Returns the panel's main toggle, or null when the kind or the layout doesn't fit. The row holds
// the panel, so the caller gets no reference of its own and must not release the toggle.
IKvXamlElement* KapPaperViewSettings::AddPanel(int32_t nKind)
{
    // The unsigned cast catches negative kinds too: -1 becomes 4294967295, which is above 4.
    if (uint32_t(nKind) > 4)
        return nullptr;
    IKvXamlElement* pTemplate = el((L"PanelItem" + std::to_wstring(nKind)).c_str());
    IKvXamlElement* pButton = el(L"AddPanelButton");
    IKvXamlElement* pRow = pButton->GetParentElement();
    if (!bIsStackPanel(pRow) || !pTemplate)
        return nullptr;
    IKvXamlElement* pList = pRow->GetParentElement();
    const auto& templateChildren = pTemplate->GetChildren();
    // A template needs two children. The first must be a toggle; when the second isn't one, the
    // new panel simply has no options toggle.
    if (templateChildren.size() < 2)
        throw CKvHResultError(E_BOUNDS);
    IKvXamlElement* pTemplateMain = templateChildren[0]->IsKindOf(KvXamlKind::ToggleButton) ? templateChildren[0] : nullptr;
    IKvXamlElement* pTemplateOption = templateChildren[1]->IsKindOf(KvXamlKind::ToggleButton) ? templateChildren[1] : nullptr;
    if (!bIsStackPanel(pList) || !pTemplateMain)
        return nullptr;
    // Read before the button may move to a new row, because this is where the panel goes. With
    // three panels before the button the slot is 3, and the button shifts to 4.
    const int nSlot = pRow->IndexOfChild(pButton);
    if (nSlot < 0)
        return nullptr;

    // Six children are five panels and the button. The button moves to a new row right below, and
    // the sixth panel then takes its old place at slot 5, so a full row holds six panels.
    if (pRow->GetChildren().size() >= 6) {
        IKvXamlElement* pNewRow = new IKvXamlElement(KvXamlKind::StackPanel);
        pNewRow->SetValue(L"Orientation", std::wstring(L"Horizontal"));
        pNewRow->SetValue(L"Padding", std::wstring(L"0,5,0,0"));
        // Holds the button while it is between two parents.
        const CElementRef keep(pButton);
        pRow->RemoveChild(pButton);
        pNewRow->AddChild(pButton);
        pList->InsertChild(size_t(pList->IndexOfChild(pRow) + 1), pNewRow);
        pNewRow->Release();
    }

    IKvXamlElement* pItem = new IKvXamlElement(KvXamlKind::StackPanel);
    // These elements don't come from the markup, so the hover handlers that the markup's panels
    // have must be attached by hand.
    pItem->AddHandler(L"PointerEntered", [](IKvXamlElement* p, KvXamlEventArgs&) { UpdateOptionsToggleVisibility(p, KvVisibility::Visible); });
    pItem->AddHandler(L"PointerExited", [](IKvXamlElement* p, KvXamlEventArgs&) { UpdateOptionsToggleVisibility(p, KvVisibility::Collapsed); });

    IKvXamlElement* pMain = new IKvXamlElement(KvXamlKind::ToggleButton);
    pMain->SetValue(L"ToolTip", pTemplateMain->GetValue(L"ToolTip"));
    // Only the source is shared: an element can have just one parent, so the template's own image
    // can't be used again.
    if (IKvXamlElement* pImage = pTemplateMain->GetContent(); pImage && pImage->IsKindOf(KvXamlKind::Image)) {
        IKvXamlElement* pNewImage = new IKvXamlElement(KvXamlKind::Image);
        pNewImage->SetValue(L"Source", pImage->GetValue(L"Source"));
        pMain->SetContent(pNewImage);
        pNewImage->Release();
    }
    pMain->SetIsChecked(true);
    pItem->AddChild(pMain);
    pMain->Release();

    if (pTemplateOption) {
        IKvXamlElement* pOption = new IKvXamlElement(KvXamlKind::ToggleButton);
        pOption->SetValue(L"ToolTip", pTemplateOption->GetValue(L"ToolTip"));
        pOption->SetBackground(pTemplateOption->GetBackground());
        // Hidden until the pointer enters the panel, when UpdateOptionsToggleVisibility shows it.
        pOption->SetVisibility(KvVisibility::Collapsed);
        if (IKvXamlElement* pBox = pTemplateOption->GetContent(); pBox && pBox->IsKindOf(KvXamlKind::Viewbox)) {
            IKvXamlElement* pNewBox = new IKvXamlElement(KvXamlKind::Viewbox);
            pNewBox->SetValue(L"MaxHeight", pBox->GetValue(L"MaxHeight"));
            pNewBox->SetValue(L"MaxWidth", pBox->GetValue(L"MaxWidth"));
            IKvXamlElement* pSymbol = new IKvXamlElement(KvXamlKind::SymbolIcon);
            pSymbol->SetValue(L"Symbol", std::wstring(L"Setting"));
            pNewBox->SetContent(pSymbol);
            pSymbol->Release();
            pOption->SetContent(pNewBox);
            pNewBox->Release();
        }
        pItem->AddChild(pOption);
        pOption->Release();
    }
    pRow->InsertChild(size_t(nSlot), pItem);
    pItem->Release();
    return pMain;
}

// Takes a direct child of a panel, such as the toggle AddPanel returned, and removes the whole
// panel. Each later row then gives its first child to the row above, so the rows stay full up to
// the add button. An element that isn't placed like this is ignored.
void KapPaperViewSettings::RemovePanel(IKvXamlElement* pElement)
{
    IKvXamlElement* pItem = pElement ? pElement->GetParentElement() : nullptr;
    IKvXamlElement* pRow = bIsStackPanel(pItem) ? pItem->GetParentElement() : nullptr;
    if (!bIsStackPanel(pItem) || !bIsStackPanel(pRow))
        return;
    if (pRow->IndexOfChild(pItem) < 0)
        return;
    pRow->RemoveChild(pItem);
    IKvXamlElement* pButton = el(L"AddPanelButton");
    // A row ending in the button is the last one, so there is nothing to move up.
    if (!pRow->GetChildren().empty() && pRow->GetChildren().back() == pButton)
        return;
    IKvXamlElement* pList = pRow->GetParentElement();
    if (!bIsStackPanel(pList))
        return;
    const int r = pList->IndexOfChild(pRow);
    if (r < 0)
        return;
    IKvXamlElement* pPrevious = pRow;
    size_t m = size_t(r) + 1;
    while (m < pList->GetChildren().size()) {
        IKvXamlElement* pNext = pList->GetChildren()[m];
        if (!bIsStackPanel(pNext) || pNext->GetChildren().empty())
            break;
        // Must be read before the first child is taken away, since that child may be the button
        // itself. With five panels left in the first row and only the button in the second, the
        // button moves up and the second row ends up empty.
        const bool bLastIsButton = pNext->GetChildren().back() == pButton;
        const CElementRef first(pNext->GetChildren().front());
        pNext->RemoveChild(first.get());
        pPrevious->AddChild(first.get());
        if (bLastIsButton)
            break;
        pPrevious = pNext;
        ++m;
    }
    // The loop stops without advancing at the button's row, so m still points to it. It is removed
    // only when its last child has moved up.
    if (m < pList->GetChildren().size()) {
        IKvXamlElement* p = pList->GetChildren()[m];
        if (bIsStackPanel(p) && p->GetChildren().empty())
            pList->RemoveChild(p);
    }
}

// Puts back the children from the snapshot, which drops panels added since. The toggles keep
// whatever checked state they have.
void KapPaperViewSettings::ResetPanels()
{
    IKvXamlElement* pButton = el(L"AddPanelButton");
    // The button may stand in a row that AddPanel made. It is taken out first and held, because it
    // can't be added back to its old row while it still has another parent.
    const CElementRef keep(pButton);
    IKvXamlElement* pParent = pButton->GetParentElement();
    if (bIsStackPanel(pParent) && pParent->IndexOfChild(pButton) >= 0)
        pParent->RemoveChild(pButton);
    IKvXamlElement* pList = el(L"PanelList");
    IKvXamlElement* pFirstRow = el(L"FirstPanelRow");
    pList->ClearChildren();
    for (const CElementRef& p : m_panelListSnapshot)
        pList->AddChild(p.get());
    pFirstRow->ClearChildren();
    for (const CElementRef& p : m_firstRowSnapshot)
        pFirstRow->AddChild(p.get());
}

// ---- the paper view

KapPaperView::KapPaperView() : CXamlControl(KvXamlKind::UserControl)
{
    vLoadMarkup(L"KapPaperView", {{L"OnPointerEntered", handler(&KapPaperView::OnPointerEntered)},
                                  {L"OnPointerExited", handler(&KapPaperView::OnPointerExited)}});
    m_navigation.Reset(pNamed(L"PaperNavigation", KvXamlKind::NavigationView));
}

// Mode 0 isn't passed on: it turns on hover mode, in which the pointer handlers choose between 1
// and 3, and the present mode stays until the pointer next enters or leaves. Other values are set
// directly and end hover mode.
void KapPaperView::SetPaneDisplayMode(int32_t nMode)
{
    if (nMode == 0) {
        m_bHoverMode = true;
        return;
    }
    m_bHoverMode = false;
    m_navigation->SetValue(L"PaneDisplayMode", double(nMode));
}

// Reading clears the flag, so an expansion is reported once, and several before the call count as
// one.
bool KapPaperView::ConsumePaneExpanded()
{
    const bool b = m_bPaneExpanded;
    m_bPaneExpanded = false;
    return b;
}

void KapPaperView::OnPointerEntered(IKvXamlElement* pSender, KvXamlEventArgs&)
{
    if (!m_bHoverMode || !pSender)
        return;
    pSender->SetValue(L"PaneDisplayMode", 1.0);
    m_bPaneExpanded = true;
}

// m_bPaneExpanded is left set, so ConsumePaneExpanded still reports the expansion after the
// pointer has gone.
void KapPaperView::OnPointerExited(IKvXamlElement* pSender, KvXamlEventArgs&)
{
    if (m_bHoverMode && pSender)
        pSender->SetValue(L"PaneDisplayMode", 3.0);
}

} // namespace QelBrelXamlControls
