/*
 * Connects a control's markup to its code: the load callback turns each handler name into a table
 * entry that later runs on the live control, and named lookups check that an element exists and
 * has the expected kind. The markup has to be loaded before its names are looked up.
 */
#include "xamlcontrols/XamlPage.h"

#include "platform/winrt/WinRtMarkup.h"
#include "platform/winrt/WinRtXaml.h"

namespace QelBrelXamlControls {

void CXamlControl::vLoadMarkup(const std::wstring& strShortName, const std::map<std::wstring, Handler>& handlers)
{
    const WeakRef weakSelf = GetWeakRef();
    KvLoadComponent(this, L"ms-appx:///" + strShortName + L".xaml",
                    [&](IKvXamlElement* pElement, const std::wstring& strEvent, const std::wstring& strHandler) {
                        auto it = handlers.find(strHandler);
                        if (it == handlers.end())
                            throw CKvHResultError(E_XAMLPARSEFAILED);
                        // Copied, because the table is the caller's and may be gone by the time
                        // the event fires.
                        const Handler fn = it->second;
                        auto fnCall = [weakSelf, fn](IKvXamlElement* pSender, KvXamlEventArgs& args) {
                            IKvXamlElement* pSelf = weakSelf.Resolve();
                            if (!pSelf)
                                return;
                            fn(*static_cast<CXamlControl*>(pSelf), pSender, args);
                            pSelf->Release();
                        };
                        if (strEvent == L"Click")
                            pElement->AddClickHandler([fnCall](IKvXamlElement* pSender) {
                                // A click brings no arguments, so an empty set is made and both
                                // routes can share fnCall.
                                KvXamlEventArgs args;
                                fnCall(pSender, args);
                            });
                        else
                            pElement->AddHandler(strEvent, fnCall);
                    });
}

IKvXamlElement* CXamlControl::pNamed(const std::wstring& strName, KvXamlKind kind, bool bRequired)
{
    IKvXamlElement* p = FindName(strName);
    if (!p) {
        if (bRequired)
            throw CKvHResultError(E_XAMLPARSEFAILED);
        return nullptr;
    }
    // The kind is checked here because callers go on to use the element as that kind.
    if (!p->IsKindOf(kind))
        throw CKvHResultError(E_NOINTERFACE);
    return p;
}

} // namespace QelBrelXamlControls
