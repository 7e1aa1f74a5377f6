// The colour-choosing control: the platform's colour picker and sixteen
// preset swatches; a swatch click sets the picker's colour.
#pragma once

#include "xamlcontrols/QelBrelXamlControls.h"
#include "xamlcontrols/XamlPage.h"

namespace QelBrelXamlControls {

class QelColourPicker : public CXamlControl, public IQelColourPicker
{
public:
    QelColourPicker();
    IKvXamlElement* GetColourPickerCtrl() override { return m_picker.get(); }
    void PutColourPickerCtrl(IKvXamlElement* pPicker) override { m_picker.Reset(pPicker); }
    KvEventToken AddColourChanged(IKvXamlElement::EventHandler fnHandler) override;
    void RemoveColourChanged(KvEventToken token) override;

    void OnSwatchLoading(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnSwatchClick(IKvXamlElement* pSender, KvXamlEventArgs& args);

private:
    CElementRef m_picker;
};

} // namespace QelBrelXamlControls
