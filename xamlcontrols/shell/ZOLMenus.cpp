/*
 * Builds a menu page by loading the markup under its short name, then walking the resulting tree
 * depth first, each element before its descendants, to gather the named ones.
 */
#include "xamlcontrols/shell/ZOLMenus.h"

namespace QelBrelXamlControls {

namespace {
void vCollectNamed(IKvXamlElement* p, std::vector<CElementRef>& named)
{
    // Ends the descent: content and flyout are handed on unchecked and may be null.
    if (!p)
        return;
    if (!p->GetName().empty())
        named.emplace_back(p);
    for (IKvXamlElement* pChild : p->GetChildren())
        vCollectNamed(pChild, named);
    for (IKvXamlElement* pItem : p->GetItems())
        vCollectNamed(pItem, named);
    vCollectNamed(p->GetContent(), named);
    vCollectNamed(p->GetFlyout(), named);
}
} // namespace

CZOLMenuPage::CZOLMenuPage(const wchar_t* pszShortName) : CXamlControl(KvXamlKind::UserControl)
{
    vLoadMarkup(pszShortName);
    vCollectNamed(GetContent(), m_named);
}

} // namespace QelBrelXamlControls
