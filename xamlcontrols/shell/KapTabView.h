// The document tab strip of the main frame; the host does all tab handling
// through the tab view it hands out.
#pragma once

#include "xamlcontrols/QelBrelXamlControls.h"
#include "xamlcontrols/XamlPage.h"

namespace QelBrelXamlControls {

class KapTabView : public CXamlControl, public IKapTabView
{
public:
    KapTabView();
    IKvXamlElement* GetFileTabView() override { return m_fileTabView.get(); }
    void PutFileTabView(IKvXamlElement* pTabView) override { m_fileTabView.Reset(pTabView); }

private:
    CElementRef m_fileTabView;
};

} // namespace QelBrelXamlControls
