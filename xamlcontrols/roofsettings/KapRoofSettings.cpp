/*
 * Holds the roof settings as one JSON object and hands each page its member when the frame
 * navigates to it. Selecting a navigation entry first stores the values of a shown wall page, then
 * navigates to the page type named in the entry's tag, passing the member as a shared object.
 * GetSettingsJson stores a shown wall page once more and merges the flagged entries of m_members
 * into the text it returns.
 */
#include "xamlcontrols/roofsettings/KapRoofSettings.h"

#include "platform/winrt/WinRtXaml.h"
#include "xamlcontrols/roofsettings/KapRoofSettingsWallPage.h"

namespace QelBrelXamlControls {

namespace {

const wchar_t* const kWallPageType = L"QelBrelXamlControls.KapRoofSettingsWallPage";

class CRoofSettingsFactory : public CClassFactory, public IKapRoofSettingsFactory
{
public:
    CRoofSettingsFactory() : CClassFactory(nullptr) {}
    HRESULT CreateInstance(const std::wstring& strSettingsJson, IKvXamlElement** ppInstance) override
    {
        if (!ppInstance)
            return E_POINTER;
        *ppInstance = nullptr;
        // The pointer is assigned only after construction has succeeded, so a throwing constructor
        // leaves it null.
        return hrGuard([&] { *ppInstance = new KapRoofSettings(strSettingsJson); });
    }
};

} // namespace

IKvActivationFactory* pMakeRoofSettingsFactory() { return new CRoofSettingsFactory; }

KapRoofSettings::KapRoofSettings(const std::wstring& strSettingsJson) : CXamlControl(KvXamlKind::UserControl)
{
    // Text that does not parse as a JSON object starts the dialog with empty settings instead of
    // failing it.
    if (!JsonObject::TryParse(strSettingsJson, m_settings))
        m_settings = JsonObject();
    vLoadMarkup(L"KapRoofSettings", {{L"OnRootLoaded", handler(&KapRoofSettings::OnRootLoaded)},
                                     {L"OnNavigationSelectionChanged", handler(&KapRoofSettings::OnNavigationSelectionChanged)}});
    m_root.Reset(pNamed(L"RootGrid", KvXamlKind::FrameworkElement));
    m_cancelButton.Reset(pNamed(L"CancelButton", KvXamlKind::Button));
    m_backButton.Reset(pNamed(L"BackButton", KvXamlKind::Button));
    m_nextButton.Reset(pNamed(L"NextButton", KvXamlKind::Button));
    m_finishButton.Reset(pNamed(L"FinishButton", KvXamlKind::Button));
    m_settingsNavigation.Reset(pNamed(L"SettingsNavigation", KvXamlKind::NavigationView));
    m_defaultNavigationItem.Reset(pNamed(L"DefaultNavigationItem", KvXamlKind::NavigationViewItem));
    m_contentFrame.Reset(pNamed(L"ContentFrame", KvXamlKind::Frame));
    // Checked once here so that the static_cast in OnNavigationSelectionChanged holds.
    if (!dynamic_cast<CKvFrame*>(m_contentFrame.get()))
        throw CKvHResultError(E_NOINTERFACE);
}

// Null while the frame is empty or shows another page; there is then no edit to forward and
// nothing to store.
KapRoofSettingsWallPage* KapRoofSettings::pShownWallPage() const
{
    return dynamic_cast<KapRoofSettingsWallPage*>(m_contentFrame->GetContent());
}

// Repeated calls give the same object until vStoreMember replaces it. An entry flagged false was
// made up for a page without settings, and GetSettingsJson skips it, so merely opening such a page
// adds no empty member to the result.
std::shared_ptr<JsonObject> KapRoofSettings::pMember(const std::wstring& strType)
{
    auto it = m_members.find(strType);
    if (it != m_members.end())
        return it->second.first;
    const JsonValue v = m_settings.GetNamedValue(strType, JsonValue::CreateNullValue());
    if (v.ValueType() == JsonValueType::Object) {
        auto p = std::make_shared<JsonObject>(v.GetObject());
        m_members[strType] = {p, true};
        return p;
    }
    // A page without a member works on a new empty object of its own.
    auto p = std::make_shared<JsonObject>();
    m_members[strType] = {p, false};
    return p;
}

void KapRoofSettings::vStoreMember(const std::wstring& strType, const JsonObject& obj)
{
    m_members[strType] = {std::make_shared<JsonObject>(obj), true};
}

bool KapRoofSettings::CancelEdit()
{
    KapRoofSettingsWallPage* p = pShownWallPage();
    return p && p->CancelEdit();
}

bool KapRoofSettings::IsEditing()
{
    KapRoofSettingsWallPage* p = pShownWallPage();
    return p && p->IsEditing();
}

std::wstring KapRoofSettings::GetSettingsJson()
{
    if (KapRoofSettingsWallPage* p = pShownWallPage())
        vStoreMember(kWallPageType, JsonObject::Parse(p->GetPageJson()));
    // Members that were neither handed out nor stored are not in the map and stay in m_settings as
    // they came.
    for (const auto& [strType, member] : m_members)
        if (member.second)
            m_settings.SetNamedValue(strType, JsonValue::CreateObjectValue(*member.first));
    return m_settings.Stringify();
}

void KapRoofSettings::OnRootLoaded(IKvXamlElement*, KvXamlEventArgs&)
{
    // This first selection brings up the default page by way of OnNavigationSelectionChanged.
    m_settingsNavigation->SetSelectedItem(m_defaultNavigationItem.get());
}

void KapRoofSettings::OnNavigationSelectionChanged(IKvXamlElement*, KvXamlEventArgs& args)
{
    IKvXamlElement* pItem = args.pItem;
    if (!pItem || !pItem->IsKindOf(KvXamlKind::FrameworkElement))
        return;
    const std::wstring* pTarget = std::get_if<std::wstring>(&pItem->GetTag());
    if (!pTarget)
        return;
    const std::wstring strTarget = *pTarget;
    // Storing comes before Navigate, which replaces the page, and before pMember, so that coming
    // back to the wall page hands it the stored values.
    if (KapRoofSettingsWallPage* p = pShownWallPage())
        vStoreMember(kWallPageType, JsonObject::Parse(p->GetPageJson()));
    auto* pFrame = static_cast<CKvFrame*>(m_contentFrame.get());
    // Choosing the entry of the page already shown does not build that page again.
    if (pFrame->GetContent() && pFrame->GetSourcePageType() == strTarget)
        return;
    pFrame->Navigate(strTarget, KvNavigationParameter(pMember(strTarget)));
}

KapRoofSettingsSurfacePage::KapRoofSettingsSurfacePage() : CXamlControl(KvXamlKind::Page)
{
    vLoadMarkup(L"KapRoofSettingsSurfacePage");
}

KapRoofSettingsTextboxPage::KapRoofSettingsTextboxPage() : CXamlControl(KvXamlKind::Page)
{
    vLoadMarkup(L"KapRoofSettingsTextboxPage");
}

} // namespace QelBrelXamlControls
