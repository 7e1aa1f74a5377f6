/*
 * Reads string resources from .resw XML into a map and serves them by key. FromUri resolves the
 * address with KvAppxFilePath and parses the file, GetForCurrentView keeps one loader for the
 * whole process, and the factory at the end offers that loader through IKvResourceLoaderStatics.
 */
#include "platform/winrt/WinRtResources.h"

#include "platform/win32/WinOle.h"
#include "platform/winrt/WinRtActivation.h"
#include "platform/winrt/WinRtMarkup.h"

#include <QFile>
#include <QXmlStreamReader>

#include <atomic>
#include <mutex>

namespace kvResources {
const wchar_t* const kViewResources = L"ms-appx:///Resources.resw";
}

std::shared_ptr<KvResourceLoader> KvResourceLoader::FromUri(const std::wstring& strUri)
{
    auto pLoader = std::shared_ptr<KvResourceLoader>(new KvResourceLoader);
    QFile file(QString::fromStdString(KvAppxFilePath(strUri)));
    // A file that cannot be opened gives an empty loader, not an error or a null pointer;
    // GetString then returns an empty string for every key.
    if (!file.open(QIODevice::ReadOnly))
        return pLoader;
    // <data name="Key"><value>Text</value></data>, as a .resw file holds them.
    QXmlStreamReader xml(&file);
    std::wstring strKey;
    bool bInData = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        if (t == QXmlStreamReader::StartElement && xml.name() == QStringLiteral("data")) {
            strKey = xml.attributes().value(QStringLiteral("name")).toString().toStdWString();
            bInData = true;
        } else if (t == QXmlStreamReader::StartElement && bInData && xml.name() == QStringLiteral("value")) {
            // Only a value inside a data element counts, because the resheader elements of a .resw
            // file hold value elements too. When a key occurs twice, the later text replaces the
            // earlier one.
            pLoader->m_strings[strKey] = xml.readElementText().toStdWString();
        } else if (t == QXmlStreamReader::EndElement && xml.name() == QStringLiteral("data")) {
            bInData = false;
        }
    }
    return pLoader;
}

std::shared_ptr<KvResourceLoader> KvResourceLoader::GetForCurrentView()
{
    static std::mutex s_mutex;
    static std::shared_ptr<KvResourceLoader> s_pLoader;
    // The lock is held while the file is read, so threads that arrive during the first call wait
    // and then get the same loader. An empty loader is kept as well, and the file is not tried
    // again.
    std::lock_guard<std::mutex> lock(s_mutex);
    if (!s_pLoader)
        s_pLoader = FromUri(kvResources::kViewResources);
    return s_pLoader;
}

std::wstring KvResourceLoader::GetString(const std::wstring& strKey) const
{
    auto it = m_strings.find(strKey);
    return it == m_strings.end() ? std::wstring() : it->second;
}

namespace kvResources {
// The one factory of the resource loader; it counts its references as any
// factory does but, being agile and shared, is never freed.
class CLoaderFactory : public IKvActivationFactory, public IKvResourceLoaderStatics
{
public:
    ULONG AddRef() override { return ++m_nRefs; }
    // The count may reach zero without consequence, since the object is a static and nothing is
    // deleted here.
    ULONG Release() override { return --m_nRefs; }
    // The loader is reached through its statics only.
    HRESULT ActivateInstance(IKvXamlElement** ppInstance) override
    {
        if (ppInstance)
            *ppInstance = nullptr;
        return E_NOTIMPL;
    }
    std::shared_ptr<KvResourceLoader> GetForCurrentView() override { return KvResourceLoader::GetForCurrentView(); }

private:
    std::atomic<ULONG> m_nRefs {1};
};
} // namespace kvResources

IKvActivationFactory* KvGetResourceLoaderFactory()
{
    static kvResources::CLoaderFactory s_factory;
    // Counts the reference handed to the caller, who may release it as with other factories.
    s_factory.AddRef();
    return &s_factory;
}
