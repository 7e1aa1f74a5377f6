// What every properties pane shares: the properties text it is navigated
// with, the fill on its Loaded event, and reporting its edits through the
// frame it is shown in.
#pragma once

#include "platform/winrt/Json.h"
#include "platform/winrt/WinRtXaml.h"
#include "xamlcontrols/QelBrelXamlControls.h"
#include "xamlcontrols/XamlPage.h"

namespace QelBrelXamlControls {

class CPropertiesPane : public CXamlControl, public IKvNavigationPage
{
public:
    void OnNavigatedTo(const KvNavigationParameter& parameter) override;
    const JsonObject& Properties() const { return m_properties; }
    bool bLoaded() const { return m_bLoaded; }
    int nTypeId() const { return m_nTypeId; }

protected:
    CPropertiesPane() : CXamlControl(KvXamlKind::Page) {}
    // Loads the markup and runs FillControls on the page's Loaded event.
    void vLoadPaneMarkup(const std::wstring& strShortName, std::map<std::wstring, Handler> handlers);
    virtual void FillControls() = 0;
    // Writes the controls into the properties and returns their text.
    virtual std::wstring BuildResultJson() = 0;
    void ReportChanges();
    IKapPropertiesPaneFrame* pPaneFrame() const;
    void vReleaseFocus();

    JsonObject m_properties;
    bool m_bLoaded = false;
    int m_nTypeId = 0;
};

class KapWallPropertiesPane : public CPropertiesPane
{
public:
    KapWallPropertiesPane();
    void OnNumberValueChanged(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnWallTypeSelectionChanged(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnCheckToggled(IKvXamlElement* pSender, KvXamlEventArgs& args);

protected:
    void FillControls() override;
    std::wstring BuildResultJson() override;

private:
    IKvXamlElement* el(const wchar_t* pszName) const;
    std::map<std::wstring, CElementRef> m_elements;
};

} // namespace QelBrelXamlControls
