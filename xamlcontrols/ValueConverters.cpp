/*
 * Negates Boolean binding values in one direction only, and keeps a combo box entry's image as a
 * bitmap image or null.
 */
#include "xamlcontrols/ValueConverters.h"

namespace QelBrelXamlControls {

KvXamlValue InvBoolConverter::Convert(const KvXamlValue& value, const std::wstring&, const KvXamlValue&, const std::wstring&)
{
    if (const bool* pb = std::get_if<bool>(&value))
        return KvXamlValue(!*pb);
    // A value that is no Boolean passes through unchanged.
    return value;
}

HRESULT InvBoolConverter::ConvertBack(const KvXamlValue&, const std::wstring&, const KvXamlValue&, const std::wstring&,
                                      KvXamlValue* pResult)
{
    if (pResult)
        *pResult = KvXamlValue();
    return E_NOTIMPL;
}

ImageComboBoxItem::ImageComboBoxItem() : IKvXamlElement(KvXamlKind::Object)
{
    IKvXamlElement* pBitmap = new IKvXamlElement(KvXamlKind::BitmapImage);
    m_image.Reset(pBitmap);
    // Reset took its own reference, so the one from new is dropped here; otherwise the bitmap
    // would never be freed.
    pBitmap->Release();
}

void ImageComboBoxItem::PutItemImage(IKvXamlElement* pImage)
{
    m_image.Reset(pImage && pImage->IsKindOf(KvXamlKind::BitmapImage) ? pImage : nullptr);
}

} // namespace QelBrelXamlControls
