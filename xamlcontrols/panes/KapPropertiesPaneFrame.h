// The frame the properties panes are shown in, the selector that opens,
// switches and collapses it, and the channel of edited properties back.
#pragma once

#include "platform/winrt/WinRtEvent.h"
#include "platform/winrt/WinRtXaml.h"
#include "xamlcontrols/QelBrelXamlControls.h"
#include "xamlcontrols/XamlPage.h"

#include <map>

namespace QelBrelXamlControls {

class KapPropertiesPaneFrame : public CKvFrame, public CModuleObject, public IKapPropertiesPaneFrame
{
public:
    KapPropertiesPaneFrame();
    KvEventToken AddPropertiesChanged(PropertiesChangedHandler fnHandler) override { return m_propertiesChanged.Add(std::move(fnHandler)); }
    void RemovePropertiesChanged(KvEventToken token) override { m_propertiesChanged.Remove(token); }
    void RaisePropertiesChanged(IKvXamlElement* pSender, const std::wstring& strProperties) override
    {
        m_propertiesChanged.Raise(pSender, strProperties);
    }
    void ReleaseFocus() override;

private:
    KvEvent<IKvXamlElement*, const std::wstring&> m_propertiesChanged;
};

class KapPropertiesPageSelector : public CXamlControl, public IKapPropertiesPageSelector
{
public:
    KapPropertiesPageSelector();
    ~KapPropertiesPageSelector() override;
    void ClearPages() override;
    HRESULT AddPage(const std::wstring& strCaption, const std::wstring& strPaneType, const std::wstring& strProperties) override;
    HRESULT SetFrame(IKvXamlElement* pFrame) override;
    KvEventToken AddPaneVisibilityChanged(PaneVisibilityChangedHandler fnHandler) override
    {
        return m_paneVisibilityChanged.Add(std::move(fnHandler));
    }
    void RemovePaneVisibilityChanged(KvEventToken token) override { m_paneVisibilityChanged.Remove(token); }
    int32_t CurrentTypeId() override;
    void ShowPage(int32_t nTypeId) override;

    IKvXamlElement* pPagesGrid() const { return m_pagesGrid.get(); }
    void SetPaneVisibility(KvVisibility visibility);

private:
    void vOnTabClick(const std::wstring& strPaneType, int nTypeId, IKvXamlElement* pButton);
    void vMarkCurrent(IKvXamlElement* pButton);
    KapPropertiesPaneFrame* pFrame() const;

    CElementRef m_pagesGrid;
    CElementRef m_frame;
    CElementRef CurrentButton;
    std::map<int, std::wstring> PaneTypes;
    std::map<int, std::wstring> PaneProperties;
    std::map<int, CElementRef> PaneButtons;
    KvEvent<IKvXamlElement*, bool> m_paneVisibilityChanged;
    int m_nRows = 0;
    KvEventToken m_propertiesToken = 0;
    bool m_bListening = false;
};

// The type id a properties text names; 0 when it names none. Raises the
// platform's JSON error for text that is no JSON object.
int nPropertiesTypeId(const std::wstring& strProperties);

} // namespace QelBrelXamlControls
