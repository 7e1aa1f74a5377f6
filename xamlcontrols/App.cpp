/*
 * Tells the XAML framework about the component's types and serves its string resources. Creating
 * an App starts the framework and registers a small link object with it. A type question then runs
 * from the link through App to the one XamlMetaDataProvider, which tries its own table, then the
 * served class names, and last the WinUI controls' provider. String look-ups take a separate path:
 * the class factory calls a static method, so they need no App object.
 */
#include "xamlcontrols/App.h"

#include "platform/winrt/WinRtResources.h"

#include <algorithm>

namespace QelBrelXamlControls {

namespace {

// Both pointers are kept without a copy, so they must point to text that outlives the table, as
// the literals below do.
struct OwnMember
{
    const wchar_t* pszName;
    const wchar_t* pszType;
};

// bConstructible alone does not make a type creatable: GetXamlType also wants the name among the
// served classes before it sets an activator.
struct OwnType
{
    const wchar_t* pszName;
    const wchar_t* pszBase;
    bool bConstructible;
    std::vector<OwnMember> members;
};

// Built on the first call and kept until the process ends, so references into it stay valid. Names
// are compared exactly, and the first match wins.
const std::vector<OwnType>& rOwnTypes()
{
    static const std::vector<OwnType> s_types = {
        {L"QelBrelXamlControls.KapTabView", L"Windows.UI.Xaml.Controls.UserControl", true,
         {{L"FileTabView", L"Microsoft.UI.Xaml.Controls.TabView"}}},
        {L"QelBrelXamlControls.QelColourPicker", L"Windows.UI.Xaml.Controls.UserControl", true,
         {{L"ColourPickerCtrl", L"Windows.UI.Xaml.Controls.ColorPicker"}}},
        {L"QelBrelXamlControls.ImageComboBoxItem", L"Object", true,
         {{L"ItemText", L"String"}, {L"ItemImage", L"Windows.UI.Xaml.Media.ImageSource"}, {L"Tag", L"String"}}},
        {L"QelBrelXamlControls.KapRoofSettingsWallPage", L"Windows.UI.Xaml.Controls.Page", true,
         {{L"HasTypeChanged", L"Boolean"}}},
        {L"QelBrelXamlControls.InvBoolConverter", L"Object", true, {}},
        {L"QelBrelXamlControls.ZOLMainMenu", L"Windows.UI.Xaml.Controls.UserControl", true, {}},
        {L"QelBrelXamlControls.ZOLKonMenu", L"Windows.UI.Xaml.Controls.UserControl", true, {}},
        {L"QelBrelXamlControls.ZOLPlrMenu", L"Windows.UI.Xaml.Controls.UserControl", true, {}},
        {L"QelBrelXamlControls.ZOLTxrMenu", L"Windows.UI.Xaml.Controls.UserControl", true, {}},
    };
    return s_types;
}

class CAppFactory : public CClassFactory, public IAppStatics
{
public:
    // App has several base classes, so the cast picks the IKvXamlElement part of the new object.
    CAppFactory() : CClassFactory([] { return static_cast<IKvXamlElement*>(new App); }) {}
    std::wstring GetResourceString(const std::wstring& strKey) override
    {
        std::wstring str;
        hrGuard([&] { str = App::strGetResourceString(strKey); });
        return str;
    }
};

} // namespace

IKvActivationFactory* pMakeAppFactory() { return new CAppFactory; }

// An entry in the own table wins over the served list, because only the table knows a base type
// and members. A table type that is not served is still described, but without an activator.
std::shared_ptr<const KvXamlTypeInfo> XamlMetaDataProvider::GetXamlType(const std::wstring& strFullName)
{
    const std::vector<std::wstring>& served = aServedClassNames();
    const bool bServed = std::find(served.begin(), served.end(), strFullName) != served.end();
    for (const OwnType& t : rOwnTypes())
        if (strFullName == t.pszName) {
            auto pInfo = std::make_shared<KvXamlTypeInfo>();
            pInfo->strFullName = t.pszName;
            pInfo->strBaseTypeName = t.pszBase;
            for (const OwnMember& m : t.members)
                pInfo->members.push_back(KvXamlMemberInfo {m.pszName, m.pszType, false});
            // The name is captured by value, since the activator lives on in the returned info
            // after this call's argument is gone.
            if (t.bConstructible && bServed)
                pInfo->fnActivate = [strFullName] { return KvActivateInstance(strFullName); };
            return pInfo;
        }
    // Every other class the library serves can be created by markup, but
    // the roof settings dialog only through its factory.
    if (bServed && strFullName != L"QelBrelXamlControls.App") {
        auto pInfo = std::make_shared<KvXamlTypeInfo>();
        pInfo->strFullName = strFullName;
        if (strFullName != L"QelBrelXamlControls.KapRoofSettings")
            pInfo->fnActivate = [strFullName] { return KvActivateInstance(strFullName); };
        return pInfo;
    }
    // Reached by names that are neither in the table nor served, and by the App class itself,
    // which is served but excluded above.
    return m_controlsProvider.GetXamlType(strFullName);
}

std::shared_ptr<const KvXamlTypeInfo> XamlMetaDataProvider::GetXamlType(const KvTypeName& type)
{
    // Primitive, platform and own types are all known by their full names.
    return GetXamlType(type.Name);
}

std::vector<std::wstring> XamlMetaDataProvider::GetXmlnsDefinitions()
{
    // The component's own namespace goes in front, and the controls' definitions follow in their
    // own order.
    std::vector<std::wstring> defs = m_controlsProvider.GetXmlnsDefinitions();
    defs.insert(defs.begin(), L"using:QelBrelXamlControls");
    return defs;
}

namespace {
// The framework keeps the provider it is given; the application stays the
// owner of its one shared provider.
class CAppProviderLink : public IKvXamlMetadataProvider
{
public:
    explicit CAppProviderLink(App* pApp) : m_pApp(pApp) {}
    std::shared_ptr<const KvXamlTypeInfo> GetXamlType(const std::wstring& s) override { return m_pApp->GetXamlType(s); }
    std::shared_ptr<const KvXamlTypeInfo> GetXamlType(const KvTypeName& t) override { return m_pApp->GetXamlType(t); }
    std::vector<std::wstring> GetXmlnsDefinitions() override { return m_pApp->GetXmlnsDefinitions(); }

private:
    // A plain pointer that owns nothing: the application must still exist whenever the framework
    // asks through this link.
    App* m_pApp;
};
} // namespace

App::App()
{
    Initialize();
    // The framework wants a shared_ptr. One made from this directly would delete the application
    // when its last copy went, so a separate link object is handed over.
    AddMetadataProvider(std::make_shared<CAppProviderLink>(this));
}

App::~App()
{
    // Close comes first, while the provider still exists: m_pProvider is not reset on release, so
    // a type question arriving afterwards would reach a released object.
    Close();
    if (m_pProvider)
        m_pProvider->Release();
}

XamlMetaDataProvider* App::pProvider()
{
    // Made at the first question and then reused, so all questions are answered by the same object
    // until the destructor releases it.
    if (!m_pProvider)
        m_pProvider = new XamlMetaDataProvider;
    return m_pProvider;
}

std::shared_ptr<const KvXamlTypeInfo> App::GetXamlType(const std::wstring& strFullName)
{
    return pProvider()->GetXamlType(strFullName);
}

std::shared_ptr<const KvXamlTypeInfo> App::GetXamlType(const KvTypeName& type)
{
    return pProvider()->GetXamlType(type);
}

std::vector<std::wstring> App::GetXmlnsDefinitions() { return pProvider()->GetXmlnsDefinitions(); }

std::wstring App::strGetResourceString(const std::wstring& strKey)
{
    // The cast gives null both when there is no factory and when it lacks the interface, so one
    // check covers both.
    auto* pLoader = dynamic_cast<IKvResourceLoaderStatics*>(pGetPlatformFactory(L"Windows.ApplicationModel.Resources.ResourceLoader"));
    if (!pLoader)
        throw CKvHResultError(E_NOINTERFACE);
    return pLoader->GetForCurrentView()->GetString(strKey);
}

} // namespace QelBrelXamlControls
