/*
 * Connects the library to the activation system. DllGetActivationFactory looks a class name up in
 * one table and makes its factory, whose ActivateInstance creates the objects; hrGuard turns
 * exceptions into HRESULTs on both steps. In the other direction, pGetPlatformFactory fetches and
 * caches factories the component itself uses. Unloading depends on both sides: DllCanUnloadNow
 * agrees only when no counted object is alive, and then gives the cached factories back.
 */
#include "xamlcontrols/XamlModule.h"

#include "platform/winrt/WinRtXaml.h"
#include "xamlcontrols/App.h"
#include "xamlcontrols/QelColourPicker.h"
#include "xamlcontrols/panes/KapPropertiesPaneFrame.h"
#include "xamlcontrols/panes/PropertiesPane.h"
#include "xamlcontrols/paperview/KapPaperViewSettings.h"
#include "xamlcontrols/planemacro/PlaneMacroDialog.h"
#include "xamlcontrols/planemacro/PlaneMacroPages.h"
#include "xamlcontrols/roofsettings/KapRoofSettings.h"
#include "xamlcontrols/roofsettings/KapRoofSettingsWallPage.h"
#include "xamlcontrols/ValueConverters.h"
#include "xamlcontrols/shell/KapTabView.h"
#include "xamlcontrols/shell/KapXamlToolbar.h"
#include "xamlcontrols/shell/ZOLMenus.h"

#include <mutex>
#include <new>
#include <stdexcept>

namespace QelBrelXamlControls {

namespace {

// Counts the live CModuleObject instances; the library must stay loaded while it is not zero. It
// is atomic, so objects may come and go on different threads without a lock.
std::atomic<long> g_nObjects {0};

// The platform factories the component keeps, by class name.
struct PlatformFactories
{
    std::mutex mutex;
    // Each entry owns one reference, released when DllCanUnloadNow empties the list. Hold the
    // mutex for every access.
    std::vector<std::pair<std::wstring, IKvActivationFactory*>> list;
};

PlatformFactories& rPlatformFactories()
{
    // Built on first use, and C++ guarantees that threads arriving together construct it once.
    static PlatformFactories s_factories;
    return s_factories;
}

using FactoryMaker = IKvActivationFactory* (*)();

// Serves classes that need nothing beyond parameterless creation. Every activation makes a new T,
// and the cast yields its element base, which may lie at another address within an object that has
// several bases.
template <class T>
IKvActivationFactory* pMakeDefault()
{
    return new CClassFactory([] { return static_cast<IKvXamlElement*>(new T); });
}

// One row of the lookup table. A class whose factory offers more than plain activation, such as
// KapRoofSettings with its CreateInstance, names its own maker instead of pMakeDefault.
struct ServedClass
{
    const wchar_t* pszName;
    FactoryMaker pfnMake;
};

// Every class the library serves: its full name and how its factory is made.
const ServedClass g_aClasses[] = {
    {L"QelBrelXamlControls.App", &pMakeAppFactory},
    {L"QelBrelXamlControls.ImageComboBoxItem", &pMakeDefault<ImageComboBoxItem>},
    {L"QelBrelXamlControls.InvBoolConverter", &pMakeDefault<InvBoolConverter>},
    {L"QelBrelXamlControls.KapLinePropertiesPane", &pMakeDefault<KapLinePropertiesPane>},
    {L"QelBrelXamlControls.KapMLinePropertiesPane", &pMakeDefault<KapMLinePropertiesPane>},
    {L"QelBrelXamlControls.KapMinXamlToolbar", &pMakeDefault<KapMinXamlToolbar>},
    {L"QelBrelXamlControls.KapOPropertiesPane", &pMakeDefault<KapOPropertiesPane>},
    {L"QelBrelXamlControls.KapPaperView", &pMakeDefault<KapPaperView>},
    {L"QelBrelXamlControls.KapPaperViewSettings", &pMakePaperViewSettingsFactory},
    {L"QelBrelXamlControls.KapPropertiesPageSelector", &pMakeDefault<KapPropertiesPageSelector>},
    {L"QelBrelXamlControls.KapPropertiesPaneFrame", &pMakeDefault<KapPropertiesPaneFrame>},
    {L"QelBrelXamlControls.KapRoofSettings", &pMakeRoofSettingsFactory},
    {L"QelBrelXamlControls.KapRoofSettingsSurfacePage", &pMakeDefault<KapRoofSettingsSurfacePage>},
    {L"QelBrelXamlControls.KapRoofSettingsTextboxPage", &pMakeDefault<KapRoofSettingsTextboxPage>},
    {L"QelBrelXamlControls.KapRoofSettingsWallPage", &pMakeDefault<KapRoofSettingsWallPage>},
    {L"QelBrelXamlControls.KapSurfacePropertiesPane", &pMakeDefault<KapSurfacePropertiesPane>},
    {L"QelBrelXamlControls.KapTabView", &pMakeDefault<KapTabView>},
    {L"QelBrelXamlControls.KapTrussPropertiesPane", &pMakeDefault<KapTrussPropertiesPane>},
    {L"QelBrelXamlControls.KapViewportPropertiesPane", &pMakeDefault<KapViewportPropertiesPane>},
    {L"QelBrelXamlControls.KapWallPropertiesPane", &pMakeDefault<KapWallPropertiesPane>},
    {L"QelBrelXamlControls.KapXamlToolbar", &pMakeDefault<KapXamlToolbar>},
    {L"QelBrelXamlControls.PlaneMacro1A", &pMakeDefault<PlaneMacro1A>},
    {L"QelBrelXamlControls.PlaneMacro1B", &pMakeDefault<PlaneMacro1B>},
    {L"QelBrelXamlControls.PlaneMacro1C", &pMakeDefault<PlaneMacro1C>},
    {L"QelBrelXamlControls.PlaneMacroDialog", &pMakeDefault<PlaneMacroDialog>},
    {L"QelBrelXamlControls.QelColourPicker", &pMakeDefault<QelColourPicker>},
    {L"QelBrelXamlControls.XamlMetaDataProvider", &pMakeDefault<XamlMetaDataProvider>},
    {L"QelBrelXamlControls.ZOLKonMenu", &pMakeDefault<ZOLKonMenu>},
    {L"QelBrelXamlControls.ZOLMainMenu", &pMakeDefault<ZOLMainMenu>},
    {L"QelBrelXamlControls.ZOLPlrMenu", &pMakeDefault<ZOLPlrMenu>},
    {L"QelBrelXamlControls.ZOLTxrMenu", &pMakeDefault<ZOLTxrMenu>},
};

} // namespace

CModuleObject::CModuleObject() { ++g_nObjects; }
// A copy is destroyed like any other object, so it must be counted too. Otherwise an object and
// its copy would count as 1, and destroying either would report 0 while the other still lives.
CModuleObject::CModuleObject(const CModuleObject&) { ++g_nObjects; }
CModuleObject::~CModuleObject() { --g_nObjects; }
long CModuleObject::nObjectCount() { return g_nObjects.load(); }

ULONG CClassFactory::AddRef() { return ++m_nRefs; }

ULONG CClassFactory::Release()
{
    // The count is kept in a local because m_nRefs no longer exists after the delete.
    const ULONG n = --m_nRefs;
    if (n == 0)
        delete this;
    return n;
}

// The result is cleared before anything can fail, so a caller finds null after a failure. A
// factory without a creator function answers E_NOTIMPL, which is how a class refuses parameterless
// activation.
HRESULT CClassFactory::ActivateInstance(IKvXamlElement** ppInstance)
{
    if (!ppInstance)
        return E_POINTER;
    *ppInstance = nullptr;
    if (!m_fnCreate)
        return E_NOTIMPL;
    return hrGuard([&] { *ppInstance = m_fnCreate(); });
}

// Keeps C++ exceptions from crossing into the host. A CKvHResultError keeps its own code and the
// standard exceptions get the nearest one: a std::out_of_range, for instance, becomes E_BOUNDS.
// Anything unrecognised ends as E_FAIL.
HRESULT hrGuard(const std::function<void()>& fnWork)
{
    try {
        fnWork();
        return S_OK;
    } catch (const CKvHResultError& e) {
        return e.code();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::invalid_argument&) {
        return E_INVALIDARG;
    } catch (const std::out_of_range&) {
        return E_BOUNDS;
    } catch (...) {
        return E_FAIL;
    }
}

// The returned factory is borrowed: the cache owns the reference, so callers must not release it,
// and it lasts until DllCanUnloadNow empties the cache. The lock is held during the fetch as well,
// so two threads asking for the same class cannot both add it.
IKvActivationFactory* pGetPlatformFactory(const std::wstring& strClassName)
{
    PlatformFactories& cache = rPlatformFactories();
    std::lock_guard<std::mutex> lock(cache.mutex);
    for (const auto& [strName, pFactory] : cache.list)
        if (strName == strClassName)
            return pFactory;
    IKvActivationFactory* pFactory = nullptr;
    const HRESULT hr = KvGetActivationFactory(strClassName, &pFactory);
    // A failure is not cached, so the next call for this class tries again.
    if (FAILED(hr))
        throw CKvHResultError(hr);
    cache.list.emplace_back(strClassName, pFactory);
    return pFactory;
}

std::wstring strGetAppString(const std::wstring& strKey)
{
    // Asked afresh each time: a factory of our own counts as a live object,
    // and one kept here would keep the library loaded for ever.
    IKvActivationFactory* pFactory = nullptr;
    const HRESULT hr = KvGetActivationFactory(L"QelBrelXamlControls.App", &pFactory);
    // A success always hands a factory over; saying so here spares the release
    // below a path through a null factory, which the optimiser warns of.
    if (FAILED(hr) || !pFactory)
        throw CKvHResultError(FAILED(hr) ? hr : E_FAIL);
    std::wstring str;
    // A factory without these statics yields an empty string, not an error.
    if (auto* pStatics = dynamic_cast<IAppStatics*>(pFactory))
        str = pStatics->GetResourceString(strKey);
    pFactory->Release();
    return str;
}

// The list is built once, in table order, and the returned reference stays valid while the library
// is loaded.
const std::vector<std::wstring>& aServedClassNames()
{
    static const std::vector<std::wstring> s_names = [] {
        std::vector<std::wstring> names;
        for (const ServedClass& c : g_aClasses)
            names.push_back(c.pszName);
        return names;
    }();
    return s_names;
}

} // namespace QelBrelXamlControls

using namespace QelBrelXamlControls;

extern "C" HRESULT DllGetActivationFactory(const wchar_t* pszClassName, IKvActivationFactory** ppFactory)
{
    if (!ppFactory)
        return E_POINTER;
    *ppFactory = nullptr;
    // A std::wstring must not be built from a null pointer, so a null name is replaced first. The
    // comparison below is exact, including case.
    const std::wstring strName = pszClassName ? pszClassName : L"";
    for (const ServedClass& c : g_aClasses)
        if (strName == c.pszName)
            return hrGuard([&] { *ppFactory = c.pfnMake(); });
    // The name goes along with the error so that the host can tell which class was asked for.
    KvOriginateError(CLASS_E_CLASSNOTAVAILABLE, strName);
    return CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" HRESULT DllCanUnloadNow()
{
    // This test comes first: while objects live, the cached factories stay in place for them to
    // use.
    if (CModuleObject::nObjectCount() != 0)
        return S_FALSE;
    PlatformFactories& cache = rPlatformFactories();
    std::lock_guard<std::mutex> lock(cache.mutex);
    for (const auto& entry : cache.list)
        entry.second->Release();
    // The entries were just released, so they must leave the list; a later pGetPlatformFactory
    // then fetches afresh instead of returning a released pointer.
    cache.list.clear();
    return S_OK;
}

// Nothing is set up at load time; the factory cache and the name list are made on first use.
extern "C" BOOL DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }

extern "C" BOOL VSDesignerDllMain(HINSTANCE hInstance, DWORD nReason, LPVOID pReserved)
{
    return DllMain(hInstance, nReason, pReserved);
}
