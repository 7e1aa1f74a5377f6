/*
 * Builds a strip of tab buttons that drives one pane frame. AddPage files the pane type,
 * properties text and button under the type id read from the text, and a tab click or ShowPage
 * navigates the frame with what is filed there. Edits return through the frame's
 * properties-changed event and replace the filed text, so a page opened again gets the latest
 * values. SetFrame has to come before AddPage, which fails without a frame for a text that names a
 * type.
 */
#include "xamlcontrols/panes/KapPropertiesPaneFrame.h"

#include "platform/winrt/WinRtMarkup.h"
#include "xamlcontrols/PropertiesJson.h"

namespace QelBrelXamlControls {

// An id of 0 in the text counts the same as no id: AddPage and the change handler skip both.
int nPropertiesTypeId(const std::wstring& strProperties)
{
    return optTypeId(JsonObject::Parse(strProperties)).value_or(0);
}

KapPropertiesPaneFrame::KapPropertiesPaneFrame()
{
    KvLoadComponent(this, L"ms-appx:///KapPropertiesPaneFrame.xaml");
}

// Hands the focus to the control around the frame. The frame must sit directly in a Border, and
// that directly in a user control; with any other nesting nothing happens.
void KapPropertiesPaneFrame::ReleaseFocus()
{
    IKvXamlElement* pBorder = GetParentElement();
    if (!pBorder || pBorder->GetKind() != KvXamlKind::Border)
        return;
    IKvXamlElement* pControl = pBorder->GetParentElement();
    if (!pControl || !pControl->IsKindOf(KvXamlKind::UserControl))
        return;
    pControl->Focus();
}

// ---- the selector

KapPropertiesPageSelector::KapPropertiesPageSelector() : CXamlControl(KvXamlKind::UserControl)
{
    vLoadMarkup(L"KapPropertiesPageSelector");
    m_pagesGrid.Reset(pNamed(L"PagesGrid", KvXamlKind::Grid));
}

KapPropertiesPageSelector::~KapPropertiesPageSelector()
{
    // The frame may outlive the selector, and the token means something only while m_bListening is
    // set.
    if (KapPropertiesPaneFrame* p = pFrame(); p && m_bListening)
        p->RemovePropertiesChanged(m_propertiesToken);
}

KapPropertiesPaneFrame* KapPropertiesPageSelector::pFrame() const
{
    return dynamic_cast<KapPropertiesPaneFrame*>(m_frame.get());
}

// The subscription to the frame stays, so pages added later need no second one. CurrentTypeId
// returns 0 from here on, as it searches the emptied PaneButtons.
void KapPropertiesPageSelector::ClearPages()
{
    m_pagesGrid->ClearChildren();
    m_pagesGrid->SetValue(L"RowCount", 0.0);
    m_nRows = 0;
    PaneTypes.clear();
    PaneProperties.clear();
    PaneButtons.clear();
}

HRESULT KapPropertiesPageSelector::SetFrame(IKvXamlElement* pNewFrame)
{
    if (pNewFrame && !dynamic_cast<KapPropertiesPaneFrame*>(pNewFrame))
        return E_NOINTERFACE;
    // Must run before m_frame changes, since the token belongs to the old frame. Clearing the flag
    // makes the next AddPage subscribe to the new one.
    if (KapPropertiesPaneFrame* pOld = pFrame(); pOld && m_bListening)
        pOld->RemovePropertiesChanged(m_propertiesToken);
    m_bListening = false;
    m_frame.Reset(pNewFrame);
    return S_OK;
}

HRESULT KapPropertiesPageSelector::AddPage(const std::wstring& strCaption, const std::wstring& strPaneType, const std::wstring& strProperties)
{
    return hrGuard([&] {
        // Parsed before anything is changed, so a malformed text becomes a failure code with the
        // grid and maps untouched. A text without a type id adds no page and still succeeds.
        const int nTypeId = nPropertiesTypeId(strProperties);
        if (nTypeId == 0)
            return;
        KapPropertiesPaneFrame* pPaneFrame = pFrame();
        if (!pPaneFrame)
            throw CKvHResultError(E_ILLEGAL_METHOD_CALL);  // the host sets the frame first
        ++m_nRows;
        m_pagesGrid->SetValue(L"RowCount", double(m_nRows));

        IKvXamlElement* pButton = new IKvXamlElement(KvXamlKind::Button);
        pButton->SetValue(L"HorizontalAlignment", std::wstring(L"Stretch"));
        pButton->SetValue(L"VerticalAlignment", std::wstring(L"Stretch"));
        // Rows count from 0: the third page sets RowCount to 3 and sits in row 2.
        pButton->SetValue(L"Grid.Row", double(m_nRows - 1));
        pButton->SetValue(L"ToolTip", strCaption);
        IKvXamlElement* pPanel = new IKvXamlElement(KvXamlKind::StackPanel);
        pPanel->SetValue(L"Orientation", std::wstring(L"Horizontal"));
        pPanel->SetValue(L"Spacing", 5.0);
        pPanel->SetValue(L"Margin", std::wstring(L"-50,0,-50,0"));
        pPanel->SetValue(L"RenderTransformOrigin", std::wstring(L"0.5,0.5"));
        pPanel->SetValue(L"RotateTransform", 90.0);
        IKvXamlElement* pCaption = new IKvXamlElement(KvXamlKind::TextBlock);
        pCaption->SetText(strCaption);
        pCaption->SetValue(L"FontSize", 10.0);
        pCaption->SetValue(L"HorizontalAlignment", std::wstring(L"Center"));
        pCaption->SetValue(L"VerticalAlignment", std::wstring(L"Center"));
        pPanel->AddChild(pCaption);
        pCaption->Release();
        pButton->SetContent(pPanel);
        pPanel->Release();
        m_pagesGrid->AddChild(pButton);

        // All three maps use the type id as key, so a second page with the same id takes over all
        // three entries.
        PaneTypes[nTypeId] = strPaneType;
        PaneButtons[nTypeId] = CElementRef(pButton);
        PaneProperties[nTypeId] = strProperties;
        // Applies the visibility the frame already has, to turn the new label the right way: with
        // a collapsed frame it goes from 90 to -90. It also raises the visibility event for each
        // page added.
        SetPaneVisibility(pPaneFrame->GetVisibility());

        const WeakRef weakSelf = GetWeakRef();
        // A counted reference here would form a ring, as the selector holds the grid, the grid the
        // button and the button this handler.
        pButton->AddClickHandler([weakSelf, strPaneType, nTypeId](IKvXamlElement* pSender) {
            if (IKvXamlElement* pSelf = weakSelf.Resolve()) {
                static_cast<KapPropertiesPageSelector*>(pSelf)->vOnTabClick(strPaneType, nTypeId, pSender);
                pSelf->Release();
            }
        });
        pButton->Release();

        if (!m_bListening) {
            m_propertiesToken = pPaneFrame->AddPropertiesChanged([weakSelf](IKvXamlElement*, const std::wstring& strText) {
                IKvXamlElement* pSelf = weakSelf.Resolve();
                if (!pSelf)
                    return;
                // Takes over the reference from Resolve, so it is given back even when the parse
                // below throws.
                const CElementRef hold(pSelf);
                pSelf->Release();
                // A text that is no JSON object fails this handler only.
                const int nId = nPropertiesTypeId(strText);
                if (nId != 0)
                    static_cast<KapPropertiesPageSelector*>(pSelf)->PaneProperties[nId] = strText;
            });
            m_bListening = true;
        }
    });
}

void KapPropertiesPageSelector::SetPaneVisibility(KvVisibility visibility)
{
    if (KapPropertiesPaneFrame* p = pFrame())
        p->SetVisibility(visibility);
    const double dAngle = visibility == KvVisibility::Visible ? 90.0 : -90.0;
    for (IKvXamlElement* pButton : m_pagesGrid->GetChildren())
        if (IKvXamlElement* pContent = pButton->GetContent())
            pContent->SetValue(L"RotateTransform", dAngle);
    // The event's argument is true for collapsed, not for visible.
    m_paneVisibilityChanged.Raise(this, visibility == KvVisibility::Collapsed);
}

void KapPropertiesPageSelector::vOnTabClick(const std::wstring& strPaneType, int nTypeId, IKvXamlElement* pButton)
{
    auto it = PaneProperties.find(nTypeId);
    KapPropertiesPaneFrame* pPaneFrame = pFrame();
    if (it == PaneProperties.end() || !pPaneFrame)
        return;
    // A copy, because listeners called by SetPaneVisibility may change or clear the map before
    // Navigate uses the text.
    const std::wstring strProperties = it->second;
    const bool bVisible = pPaneFrame->GetVisibility() == KvVisibility::Visible;
    // A click on the current tab closes an open pane. CurrentButton is kept, so the next click on
    // that tab opens the same page again.
    if (bVisible && pButton == CurrentButton.get()) {
        SetPaneVisibility(KvVisibility::Collapsed);
        return;
    }
    if (!bVisible)
        SetPaneVisibility(KvVisibility::Visible);
    // The transition (suppressed when the pane opens) is only a look.
    pPaneFrame->Navigate(strPaneType, KvNavigationParameter(strProperties));
    vMarkCurrent(pButton);
}

void KapPropertiesPageSelector::ShowPage(int32_t nTypeId)
{
    // PaneProperties can hold an id without a page, since the change handler files any text under
    // its own id; hence the test of all three maps. The pane's visibility is left as it is.
    if (!PaneTypes.count(nTypeId) || !PaneProperties.count(nTypeId) || !PaneButtons.count(nTypeId))
        return;
    if (KapPropertiesPaneFrame* p = pFrame())
        p->Navigate(PaneTypes[nTypeId], KvNavigationParameter(PaneProperties[nTypeId]));
    vMarkCurrent(PaneButtons[nTypeId].get());
}

void KapPropertiesPageSelector::vMarkCurrent(IKvXamlElement* pButton)
{
    CurrentButton.Reset(pButton);
    for (IKvXamlElement* pTab : m_pagesGrid->GetChildren()) {
        IKvXamlElement* pPanel = pTab->GetContent();
        if (!pPanel)
            continue;
        // The caption is the first child and the mark the second, so cutting back to one child
        // removes an old mark and keeps the caption.
        while (pPanel->GetChildren().size() > 1)
            pPanel->RemoveChild(pPanel->GetChildren().back());
        if (pTab == pButton) {
            IKvXamlElement* pIcon = new IKvXamlElement(KvXamlKind::FontIcon);
            pIcon->SetValue(L"Glyph", std::wstring(1, wchar_t(0xEDDB)));
            pIcon->SetValue(L"FontSize", 10.0);
            pPanel->AddChild(pIcon);
            pIcon->Release();
        }
    }
}

int32_t KapPropertiesPageSelector::CurrentTypeId()
{
    int32_t nId = 0;
    for (const auto& [nKey, button] : PaneButtons)
        if (button.get() == CurrentButton.get() && button)
            nId = nKey;
    return nId;
}

} // namespace QelBrelXamlControls
