// The four menu pages of the truss design program: markup only; the pages
// keep a reference to each named element and react to nothing.
#pragma once

#include "xamlcontrols/QelBrelXamlControls.h"
#include "xamlcontrols/XamlPage.h"

#include <vector>

namespace QelBrelXamlControls {

class CZOLMenuPage : public CXamlControl
{
public:
    const std::vector<CElementRef>& NamedElements() const { return m_named; }

protected:
    explicit CZOLMenuPage(const wchar_t* pszShortName);

private:
    std::vector<CElementRef> m_named;
};

class ZOLMainMenu : public CZOLMenuPage, public IZOLMainMenu
{
public:
    ZOLMainMenu() : CZOLMenuPage(L"ZOLMainMenu") {}
};

class ZOLKonMenu : public CZOLMenuPage, public IZOLKonMenu
{
public:
    ZOLKonMenu() : CZOLMenuPage(L"ZOLKonMenu") {}
};

class ZOLPlrMenu : public CZOLMenuPage, public IZOLPlrMenu
{
public:
    ZOLPlrMenu() : CZOLMenuPage(L"ZOLPlrMenu") {}
};

class ZOLTxrMenu : public CZOLMenuPage, public IZOLTxrMenu
{
public:
    ZOLTxrMenu() : CZOLMenuPage(L"ZOLTxrMenu") {}
};

} // namespace QelBrelXamlControls
