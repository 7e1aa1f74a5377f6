// The roof settings dialog, first step of the roof wizard: a navigation view
// with one entry per settings page, a frame showing the selected page, and
// one settings object with one member per page that goes in and comes out
// as JSON text.
#pragma once

#include "platform/winrt/Json.h"
#include "xamlcontrols/QelBrelXamlControls.h"
#include "xamlcontrols/XamlPage.h"

#include <map>
#include <memory>

namespace QelBrelXamlControls {

class KapRoofSettingsWallPage;

class KapRoofSettings : public CXamlControl, public IKapRoofSettings
{
public:
    explicit KapRoofSettings(const std::wstring& strSettingsJson);
    bool CancelEdit() override;
    bool IsEditing() override;
    std::wstring GetSettingsJson() override;
    IKvXamlElement* CancelButton() override { return m_cancelButton.get(); }
    IKvXamlElement* BackButton() override { return m_backButton.get(); }
    IKvXamlElement* NextButton() override { return m_nextButton.get(); }
    IKvXamlElement* FinishButton() override { return m_finishButton.get(); }

    void OnRootLoaded(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnNavigationSelectionChanged(IKvXamlElement* pSender, KvXamlEventArgs& args);

    IKvXamlElement* pContentFrame() const { return m_contentFrame.get(); }

private:
    KapRoofSettingsWallPage* pShownWallPage() const;
    // The member object of a page, shared with the page it is handed to.
    std::shared_ptr<JsonObject> pMember(const std::wstring& strType);
    void vStoreMember(const std::wstring& strType, const JsonObject& obj);

    JsonObject m_settings;
    // Members handed to pages; those from the settings text or stored back
    // are written into the result.
    std::map<std::wstring, std::pair<std::shared_ptr<JsonObject>, bool>> m_members;
    CElementRef m_root, m_cancelButton, m_backButton, m_nextButton, m_finishButton;
    CElementRef m_settingsNavigation, m_defaultNavigationItem, m_contentFrame;
};

// The factory of "QelBrelXamlControls.KapRoofSettings": CreateInstance only.
IKvActivationFactory* pMakeRoofSettingsFactory();

// The two pages without behaviour of their own.
class KapRoofSettingsSurfacePage : public CXamlControl, public IKapRoofSettingsSurfacePage
{
public:
    KapRoofSettingsSurfacePage();
};

class KapRoofSettingsTextboxPage : public CXamlControl, public IKapRoofSettingsTextboxPage
{
public:
    KapRoofSettingsTextboxPage();
};

} // namespace QelBrelXamlControls
