// The component's application object: it starts the XAML framework for the
// host's islands and answers the framework's questions about the
// component's types through one shared type-information provider.
#pragma once

#include "platform/winrt/WinRtXaml.h"
#include "xamlcontrols/QelBrelXamlControls.h"
#include "xamlcontrols/XamlModule.h"

#include <memory>

namespace QelBrelXamlControls {

// Type information of the component's own types and their bindable
// members; anything else is asked of the WinUI 2 controls' provider.
class XamlMetaDataProvider : public IKvXamlElement, public IKvXamlMetadataProvider, public CModuleObject
{
public:
    XamlMetaDataProvider() : IKvXamlElement(KvXamlKind::Object) {}
    std::shared_ptr<const KvXamlTypeInfo> GetXamlType(const std::wstring& strFullName) override;
    std::shared_ptr<const KvXamlTypeInfo> GetXamlType(const KvTypeName& type) override;
    std::vector<std::wstring> GetXmlnsDefinitions() override;

private:
    CKvXamlControlsMetadataProvider m_controlsProvider;
};

class App : public CKvXamlApplication, public IKvXamlMetadataProvider, public CModuleObject
{
public:
    App();
    ~App() override;
    std::shared_ptr<const KvXamlTypeInfo> GetXamlType(const std::wstring& strFullName) override;
    std::shared_ptr<const KvXamlTypeInfo> GetXamlType(const KvTypeName& type) override;
    std::vector<std::wstring> GetXmlnsDefinitions() override;

    // IAppStatics.GetResourceString.
    static std::wstring strGetResourceString(const std::wstring& strKey);

private:
    XamlMetaDataProvider* pProvider();
    XamlMetaDataProvider* m_pProvider = nullptr;
};

// The factory of "QelBrelXamlControls.App", which also offers IAppStatics.
IKvActivationFactory* pMakeAppFactory();

} // namespace QelBrelXamlControls
