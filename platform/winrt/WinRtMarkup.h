// Loading a page's markup, as the runtime's Application.LoadComponent does:
// the XAML text behind an "ms-appx:///" address becomes elements under the
// page, and every event the markup names is handed to the page's connector,
// which wires it to the page's handler of that name.
#pragma once

#include <functional>
#include <string>

class IKvXamlElement;

// pElement's event strEvent is to reach the handler strHandler.
using KvXamlConnector = std::function<void(IKvXamlElement* pElement, const std::wstring& strEvent, const std::wstring& strHandler)>;

// Fills pRoot from the markup at the address ("ms-appx:///Name.xaml" is the
// file Name.xaml in the program's folder, or text registered under that
// address). The markup's root element stands for pRoot itself; elements of
// a "using:<Namespace>" namespace are activated by their full class name.
// Raises CKvHResultError: the file's error when it cannot be read,
// E_XAMLPARSEFAILED for markup that is not well formed or names an unknown
// element.
void KvLoadComponent(IKvXamlElement* pRoot, const std::wstring& strUri, const KvXamlConnector& fnConnect = {});

// Markup carried inside a component, found before any file.
void KvRegisterMarkup(const std::wstring& strUri, const std::wstring& strText);
void KvUnregisterMarkup(const std::wstring& strUri);

// The file a "ms-appx:///" address names on this host; empty for another
// kind of address.
std::string KvAppxFilePath(const std::wstring& strUri);
