// String resources read by key, in the vocabulary of the Windows runtime's
// ResourceLoader: the strings of the current view live in the ".resw" file
// "ms-appx:///Resources.resw" beside the component.
#pragma once

#include <map>
#include <memory>
#include <string>

class KvResourceLoader
{
public:
    // The loader of the current view, read once.
    static std::shared_ptr<KvResourceLoader> GetForCurrentView();
    // The loader of one resource file.
    static std::shared_ptr<KvResourceLoader> FromUri(const std::wstring& strUri);
    // The string under the key; empty for a key the resources lack.
    std::wstring GetString(const std::wstring& strKey) const;
    size_t nCount() const { return m_strings.size(); }

private:
    std::map<std::wstring, std::wstring> m_strings;
};

// Statics of the platform class "Windows.ApplicationModel.Resources.ResourceLoader",
// offered by its factory (KvGetActivationFactory hands it out; reached with
// dynamic_cast). The factory is agile: one factory serves every thread and
// lives as long as the process.
class IKvResourceLoaderStatics
{
public:
    virtual std::shared_ptr<KvResourceLoader> GetForCurrentView() = 0;

protected:
    ~IKvResourceLoaderStatics() = default;
};
