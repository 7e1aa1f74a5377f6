// The component library hands out its classes by exact name, counts its
// objects for unloading, starts the XAML framework through App and reads its
// strings by key.
#include "XamlTestSupport.h"

#include "xamlcontrols/QelBrelXamlControls.h"
#include "xamlcontrols/XamlModule.h"
#include "platform/winrt/WinRtResources.h"

#include <cwchar>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>

using namespace xamltest;

namespace {

class ComponentEntry : public XamlTest
{
};

// Two requests for one class give two separate factories, and each live factory keeps the library
// loaded until it is released.
TEST_F(ComponentEntry, FactoriesAreMadePerRequestForExactNamesOnly)
{
    IKvActivationFactory* p1 = nullptr;
    IKvActivationFactory* p2 = nullptr;
    ASSERT_EQ(DllGetActivationFactory(L"QelBrelXamlControls.KapTabView", &p1), S_OK);
    ASSERT_EQ(DllGetActivationFactory(L"QelBrelXamlControls.KapTabView", &p2), S_OK);
    EXPECT_NE(p1, p2);
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
    p1->Release();
    p2->Release();
    EXPECT_EQ(DllCanUnloadNow(), S_OK);

    // The first name differs from a real class only in the case of its first letter, which shows
    // that matching is case-sensitive. The null needs its cast because all entries of a braced
    // list must have one type to be deduced.
    for (const wchar_t* pszName : {L"QelBrelXamlControls.app", L"QelBrelXamlControls.Nothing", L"", static_cast<const wchar_t*>(nullptr)}) {
        // A pointer that isn't null to begin with, so the check below proves that a failing call
        // clears it. It must never be dereferenced.
        IKvActivationFactory* p = reinterpret_cast<IKvActivationFactory*>(1);
        EXPECT_EQ(DllGetActivationFactory(pszName, &p), CLASS_E_CLASSNOTAVAILABLE);
        EXPECT_EQ(p, nullptr);
        // The error message is the requested name alone. Null is turned into an empty string by
        // hand because a wstring can't be built from a null pointer.
        EXPECT_EQ(KvGetErrorMessage(), pszName ? std::wstring(pszName) : std::wstring());
    }
}

TEST_F(ComponentEntry, TheHostActivatesByNameThroughTheLoadedLibrary)
{
    {
        Instance toolbar(L"KapMinXamlToolbar");
        ASSERT_NE(toolbar.p, nullptr);
        EXPECT_TRUE(toolbar->IsKindOf(KvXamlKind::UserControl));
        // The object itself blocks unloading, just as a factory does. The inner scope ends its
        // life before the next check.
        EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
    }
    EXPECT_EQ(DllCanUnloadNow(), S_OK);
    IKvXamlElement* p = nullptr;
    // An unknown class in a known component and an unknown component give the same code. It
    // differs from the one the library's own entry point returns for an unknown name,
    // CLASS_E_CLASSNOTAVAILABLE.
    EXPECT_EQ(KvActivateInstance(L"QelBrelXamlControls.NoSuchPage", &p), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(KvActivateInstance(L"NoSuchComponent.Page", &p), REGDB_E_CLASSNOTREG);
}

TEST_F(ComponentEntry, EachClassOffersItsDefaultInterface)
{
    using namespace QelBrelXamlControls;
    struct Case
    {
        const wchar_t* pszClass;
        // The interface is a template argument and can't be stored as data, so each row carries a
        // small function that asks for its own.
        std::function<bool(const Instance&)> offers;
    };
    const Case aCases[] = {
        {L"KapXamlToolbar", [](const Instance& i) { return i.as<IKapXamlToolbar>() != nullptr; }},
        {L"KapMinXamlToolbar", [](const Instance& i) { return i.as<IKapMinXamlToolbar>() != nullptr; }},
        {L"KapTrussPropertiesPane", [](const Instance& i) { return i.as<IKapTrussPropertiesPane>() != nullptr; }},
        {L"KapWallPropertiesPane", [](const Instance& i) { return i.as<IKapWallPropertiesPane>() != nullptr; }},
        {L"KapSurfacePropertiesPane", [](const Instance& i) { return i.as<IKapSurfacePropertiesPane>() != nullptr; }},
        {L"KapOPropertiesPane", [](const Instance& i) { return i.as<IKapOPropertiesPane>() != nullptr; }},
        {L"KapLinePropertiesPane", [](const Instance& i) { return i.as<IKapLinePropertiesPane>() != nullptr; }},
        {L"KapMLinePropertiesPane", [](const Instance& i) { return i.as<IKapMLinePropertiesPane>() != nullptr; }},
        {L"KapViewportPropertiesPane", [](const Instance& i) { return i.as<IKapViewportPropertiesPane>() != nullptr; }},
        {L"KapRoofSettingsSurfacePage", [](const Instance& i) { return i.as<IKapRoofSettingsSurfacePage>() != nullptr; }},
        {L"KapRoofSettingsTextboxPage", [](const Instance& i) { return i.as<IKapRoofSettingsTextboxPage>() != nullptr; }},
        {L"ZOLMainMenu", [](const Instance& i) { return i.as<IZOLMainMenu>() != nullptr; }},
        {L"ZOLKonMenu", [](const Instance& i) { return i.as<IZOLKonMenu>() != nullptr; }},
        {L"ZOLPlrMenu", [](const Instance& i) { return i.as<IZOLPlrMenu>() != nullptr; }},
        {L"ZOLTxrMenu", [](const Instance& i) { return i.as<IZOLTxrMenu>() != nullptr; }},
        {L"InvBoolConverter", [](const Instance& i) { return i.as<IInvBoolConverter>() != nullptr; }},
    };
    for (const Case& c : aCases) {
        Instance instance(c.pszClass);
        ASSERT_NE(instance.p, nullptr);
        // Narrows the name character by character for the test log, which is enough for these
        // plain ASCII names.
        EXPECT_TRUE(c.offers(instance)) << std::string(c.pszClass, c.pszClass + wcslen(c.pszClass));
        // and not a neighbour's
        EXPECT_EQ(instance.as<IKapTrussPropertiesPane>() != nullptr, std::wstring(c.pszClass) == L"KapTrussPropertiesPane");
    }
}

TEST_F(ComponentEntry, AppStartsTheFrameworkAndReadsStringsByKey)
{
    IKvActivationFactory* pFactory = nullptr;
    ASSERT_EQ(KvGetActivationFactory(L"QelBrelXamlControls.App", &pFactory), S_OK);
    // A second view of the same factory object without a reference of its own, so it is usable
    // only until pFactory is released. The strings are read through it before any application
    // exists.
    auto* pStatics = dynamic_cast<QelBrelXamlControls::IAppStatics*>(pFactory);
    ASSERT_NE(pStatics, nullptr);
    EXPECT_EQ(pStatics->GetResourceString(L"Warning"), L"Warning");
    EXPECT_EQ(pStatics->GetResourceString(L"Yes"), L"Yes");
    EXPECT_FALSE(pStatics->GetResourceString(L"DefaultTexture").empty());
    // An unknown key gives an empty string and no error, so a caller can tell a missing text only
    // by its being empty.
    EXPECT_EQ(pStatics->GetResourceString(L"NoSuchKey"), L"");

    IKvXamlElement* pApp = nullptr;
    ASSERT_EQ(pFactory->ActivateInstance(&pApp), S_OK);
    // Activating App is what makes it the current application. The lookups below depend on that,
    // since they all go through Current().
    EXPECT_EQ(CKvXamlApplication::Current(), dynamic_cast<CKvXamlApplication*>(pApp));
    // The framework answers for the component's types and their members,
    // and for the platform's controls the markup uses.
    auto pType = CKvXamlApplication::Current()->FindType(L"QelBrelXamlControls.KapTabView");
    ASSERT_TRUE(pType);
    ASSERT_NE(pType->pFindMember(L"FileTabView"), nullptr);
    EXPECT_EQ(pType->pFindMember(L"FileTabView")->strTypeName, L"Microsoft.UI.Xaml.Controls.TabView");
    pType = CKvXamlApplication::Current()->FindType(L"QelBrelXamlControls.ImageComboBoxItem");
    ASSERT_TRUE(pType && pType->fnActivate);
    EXPECT_NE(pType->pFindMember(L"ItemImage"), nullptr);
    // The activator hands over a new object together with its reference, so the caller has to
    // release it; kept, it would spoil the unload check at the end.
    IKvXamlElement* pItem = pType->fnActivate();
    ASSERT_NE(pItem, nullptr);
    pItem->Release();
    EXPECT_TRUE(CKvXamlApplication::Current()->FindType(L"Microsoft.UI.Xaml.Controls.XamlControlsResources"));
    EXPECT_FALSE(CKvXamlApplication::Current()->FindType(L"Nobody.Knows.This"));

    // One application runs the framework at a time.
    IKvXamlElement* pSecond = nullptr;
    // The second start is refused while the first application lives, and the out pointer stays
    // null. Releasing the first one clears Current() again.
    EXPECT_EQ(pFactory->ActivateInstance(&pSecond), E_ILLEGAL_METHOD_CALL);
    EXPECT_EQ(pSecond, nullptr);
    pApp->Release();
    EXPECT_EQ(CKvXamlApplication::Current(), nullptr);
    pFactory->Release();
    EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

TEST_F(ComponentEntry, ThePlatformFactoriesTheComponentKeepsAreGivenBackWhenItMayBeUnloaded)
{
    // Comes before the counting: a call that answers S_OK also makes the component let go of the
    // platform factories it keeps, so the baseline below is free of them.
    ASSERT_EQ(DllCanUnloadNow(), S_OK);
    IKvActivationFactory* pLoader = nullptr;
    ASSERT_EQ(KvGetActivationFactory(L"Windows.ApplicationModel.Resources.ResourceLoader", &pLoader), S_OK);
    ASSERT_NE(dynamic_cast<IKvResourceLoaderStatics*>(pLoader), nullptr);
    // Release returns the count that remains, so an AddRef and Release pair reads it without
    // changing it. The figure includes the reference held by pLoader.
    const auto nRefs = [&] {
        pLoader->AddRef();
        return pLoader->Release();
    };
    const ULONG nBefore = nRefs();

    IKvActivationFactory* pApp = nullptr;
    ASSERT_EQ(KvGetActivationFactory(L"QelBrelXamlControls.App", &pApp), S_OK);
    auto* pStatics = dynamic_cast<QelBrelXamlControls::IAppStatics*>(pApp);
    ASSERT_NE(pStatics, nullptr);
    EXPECT_EQ(pStatics->GetResourceString(L"No"), L"No");
    EXPECT_EQ(pStatics->GetResourceString(L"Default"), L"Default");
    // Two strings were read, yet the count rose by one.
    EXPECT_EQ(nRefs(), nBefore + 1) << "the loader's factory is taken once and kept";
    // Asking alone gives nothing back. While the App factory lives the answer is S_FALSE and the
    // loader's factory stays; only the S_OK after its release brings the count down to nBefore.
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
    EXPECT_EQ(nRefs(), nBefore + 1) << "kept while the library is in use";
    pApp->Release();
    EXPECT_EQ(DllCanUnloadNow(), S_OK);
    EXPECT_EQ(nRefs(), nBefore);
    pLoader->Release();
}

// Type information of two test types: one that markup names, one that a
// frame navigates to by its type name.
class CTestTypes : public IKvXamlMetadataProvider
{
public:
    // The route used by markup. Each overload knows just one of the two types, so a lookup that
    // came in by the wrong route would get null and the test would fail.
    std::shared_ptr<const KvXamlTypeInfo> GetXamlType(const std::wstring& strFullName) override
    {
        return strFullName == L"KapViewer.Tests.Marked" ? pType(strFullName, KvXamlKind::TextBlock) : nullptr;
    }
    std::shared_ptr<const KvXamlTypeInfo> GetXamlType(const KvTypeName& type) override
    {
        // The kind is checked too: navigation has to describe the page as a metadata type, and the
        // same name under another kind finds nothing.
        return type.Name == L"KapViewer.Tests.Page" && type.Kind == KvTypeKind::Metadata ? pType(type.Name, KvXamlKind::Page)
                                                                                        : nullptr;
    }
    std::vector<std::wstring> GetXmlnsDefinitions() override { return {}; }

private:
    static std::shared_ptr<const KvXamlTypeInfo> pType(const std::wstring& strName, KvXamlKind kind)
    {
        auto pInfo = std::make_shared<KvXamlTypeInfo>();
        pInfo->strFullName = strName;
        // The kind is captured by value because the activator is called after this function has
        // returned. The new element's first reference goes to the caller.
        pInfo->fnActivate = [kind] { return new IKvXamlElement(kind); };
        return pInfo;
    }
};

TEST_F(ComponentEntry, MarkupAndNavigationMakeTheirTypesFromTheRunningApplicationsTypeInformation)
{
    IKvXamlElement* pApp = KvActivateInstance(L"QelBrelXamlControls.App");
    ASSERT_NE(pApp, nullptr);
    // Needs the running application, so App has to be activated first; the provider adds the test
    // types to those it already answers for.
    CKvXamlApplication::Current()->AddMetadataProvider(std::make_shared<CTestTypes>());

    const wchar_t* const pszUri = L"ms-appx:///KapViewerTestsMarked.xaml";
    // The t prefix maps to the namespace KapViewer.Tests, so the element t:Marked is looked up as
    // KapViewer.Tests.Marked.
    KvRegisterMarkup(pszUri, L"<UserControl xmlns=\"http://schemas.microsoft.com/winfx/2006/xaml/presentation\" "
                             L"xmlns:x=\"http://schemas.microsoft.com/winfx/2006/xaml\" xmlns:t=\"using:KapViewer.Tests\">"
                             L"<t:Marked x:Name=\"Inner\"/></UserControl>");
    IKvXamlElement* pRoot = new IKvXamlElement(KvXamlKind::UserControl);
    EXPECT_NO_THROW(KvLoadComponent(pRoot, pszUri));
    // Belongs to the tree and isn't released here; it must not be used once pRoot is gone. Being a
    // TextBlock shows that it came from the provider's activator.
    IKvXamlElement* pInner = pRoot->FindName(L"Inner");
    ASSERT_NE(pInner, nullptr);
    EXPECT_TRUE(pInner->IsKindOf(KvXamlKind::TextBlock));
    pRoot->Release();
    // The markup was registered under its address for the test alone and is taken out again, so
    // that nothing is left for later tests to load.
    KvUnregisterMarkup(pszUri);

    auto* pFrame = new CKvFrame;
    ASSERT_TRUE(pFrame->Navigate(L"KapViewer.Tests.Page", {}));
    ASSERT_NE(pFrame->GetContent(), nullptr);
    EXPECT_TRUE(pFrame->GetContent()->IsKindOf(KvXamlKind::Page));
    // The application answers for its own pages by type name as well.
    ASSERT_TRUE(pFrame->Navigate(L"QelBrelXamlControls.KapRoofSettingsSurfacePage", {}));
    EXPECT_EQ(pFrame->GetSourcePageType(), L"QelBrelXamlControls.KapRoofSettingsSurfacePage");
    // The frame and the page it shows go before the application whose type information made them.
    pFrame->Release();
    pApp->Release();
}

// Whatever goes wrong inside a member comes back to the host as the result
// code of its kind, never as an exception across the boundary.
TEST(ComponentBoundary, EachKindOfFailureBecomesItsResultCode)
{
    // The rows cover types that a handler could mix up: invalid_argument and out_of_range share
    // the base logic_error and still need different codes, and the thrown int derives from no
    // exception class, so only a catch-all can take it. An error that already carries a code keeps
    // it unchanged.
    struct Case
    {
        const char* pszName;
        std::function<void()> fnWork;
        HRESULT hr;
    } const cases[] = {
        {"nothing wrong", [] {}, S_OK},
        {"a failed runtime call", [] { throw CKvHResultError(E_NOTIMPL); }, E_NOTIMPL},
        {"out of memory", [] { throw std::bad_alloc(); }, E_OUTOFMEMORY},
        {"a bad argument", [] { throw std::invalid_argument("x"); }, E_INVALIDARG},
        {"out of range", [] { throw std::out_of_range("x"); }, E_BOUNDS},
        {"anything else", [] { throw 42; }, E_FAIL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hrGuard(c.fnWork), c.hr) << c.pszName;
}

} // namespace
