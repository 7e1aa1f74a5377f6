/*
 * Loads the markup first, because the FileTabView lookup needs the elements it creates.
 */
#include "xamlcontrols/shell/KapTabView.h"

namespace QelBrelXamlControls {

KapTabView::KapTabView() : CXamlControl(KvXamlKind::UserControl)
{
    vLoadMarkup(L"KapTabView");
    m_fileTabView.Reset(pNamed(L"FileTabView", KvXamlKind::TabView));
}

} // namespace QelBrelXamlControls
