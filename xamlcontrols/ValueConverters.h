// Two small classes the pages use from markup and code: a converter that
// negates Booleans in one-way bindings, and the data item of image combo
// boxes.
#pragma once

#include "platform/winrt/WinRtXaml.h"
#include "xamlcontrols/QelBrelXamlControls.h"
#include "xamlcontrols/XamlPage.h"

namespace QelBrelXamlControls {

class InvBoolConverter : public IKvXamlElement, public IKvValueConverter, public CModuleObject, public IInvBoolConverter
{
public:
    InvBoolConverter() : IKvXamlElement(KvXamlKind::Object) {}
    KvXamlValue Convert(const KvXamlValue& value, const std::wstring& strTargetType, const KvXamlValue& parameter,
                        const std::wstring& strLanguage) override;
    // A two-way binding through the converter never writes back.
    HRESULT ConvertBack(const KvXamlValue& value, const std::wstring& strTargetType, const KvXamlValue& parameter,
                        const std::wstring& strLanguage, KvXamlValue* pResult) override;
};

// A plain object: it raises no change notifications, so a shown item does
// not follow later changes.
class ImageComboBoxItem : public IKvXamlElement, public IImageComboBoxItem, public CModuleObject
{
public:
    ImageComboBoxItem();
    std::wstring GetItemText() override { return m_strItemText; }
    void PutItemText(const std::wstring& strText) override { m_strItemText = strText; }
    IKvXamlElement* GetItemImage() override { return m_image.get(); }
    void PutItemImage(IKvXamlElement* pImage) override;
    std::wstring GetTag() override { return m_strTag; }
    void PutTag(const std::wstring& strTag) override { m_strTag = strTag; }

private:
    std::wstring m_strItemText;
    CElementRef m_image;
    std::wstring m_strTag;
};

} // namespace QelBrelXamlControls
