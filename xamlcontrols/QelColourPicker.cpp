/*
 * Swatch colours are read from the buttons' own background brushes, both when a swatch loads and
 * takes its button looks and when a click passes its colour on. The click goes to the picker in
 * m_picker, found by name after the markup is loaded and replaceable by the host, and the host's
 * handlers are registered on that same picker.
 */
#include "xamlcontrols/QelColourPicker.h"

#include "platform/winrt/WinRtXaml.h"
#include "xamlcontrols/ButtonColours.h"

namespace QelBrelXamlControls {

namespace {
// False leaves colour unset, so callers test the result first; a brush that is not solid counts as
// no colour. Alpha comes from the brush's own field because a COLORREF holds only red, green and
// blue.
bool bSolidColour(IKvXamlElement* pSender, KvColor& colour)
{
    if (!pSender || !pSender->IsKindOf(KvXamlKind::Button))
        return false;
    const std::shared_ptr<const KvXamlBrush>& pBrush = pSender->GetBackground();
    if (!pBrush || pBrush->kind != KvXamlBrush::Kind::Solid)
        return false;
    colour = KvColor {pBrush->nAlpha, GetRValue(pBrush->crColor), GetGValue(pBrush->crColor), GetBValue(pBrush->crColor)};
    return true;
}
} // namespace

QelColourPicker::QelColourPicker() : CXamlControl(KvXamlKind::UserControl)
{
    vLoadMarkup(L"QelColourPicker", {{L"OnSwatchLoading", handler(&QelColourPicker::OnSwatchLoading)},
                                     {L"OnSwatchClick", handler(&QelColourPicker::OnSwatchClick)}});
    m_picker.Reset(pNamed(L"ColourPickerCtrl", KvXamlKind::ColorPicker));
}

// A handler stays with the picker it was registered on; PutColourPickerCtrl moves none over. With
// no picker set the call raises E_POINTER.
KvEventToken QelColourPicker::AddColourChanged(IKvXamlElement::EventHandler fnHandler)
{
    if (!m_picker)
        throw CKvHResultError(E_POINTER);
    return m_picker->AddHandler(L"ColorChanged", std::move(fnHandler));
}

void QelColourPicker::RemoveColourChanged(KvEventToken token)
{
    if (!m_picker)
        throw CKvHResultError(E_POINTER);
    m_picker->RemoveHandler(L"ColorChanged", token);
}

void QelColourPicker::OnSwatchLoading(IKvXamlElement* pSender, KvXamlEventArgs&)
{
    KvColor colour;
    if (bSolidColour(pSender, colour))
        ApplyButtonColours(pSender, colour);
}

void QelColourPicker::OnSwatchClick(IKvXamlElement* pSender, KvXamlEventArgs&)
{
    KvColor colour;
    if (bSolidColour(pSender, colour) && m_picker)
        m_picker->SetColor(colour);
}

} // namespace QelBrelXamlControls
