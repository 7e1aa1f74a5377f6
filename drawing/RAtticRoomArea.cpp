#include "drawing/RAtticRoomArea.h"

IMPLEMENT_SERIAL(CRAtticRoomArea, CRPolygon, 1)

namespace atticroom
{
constexpr int nSolidFilling = 1;
constexpr COLORREF crLightGrey = RGB(192, 192, 192);
} // namespace atticroom

CRAtticRoomArea::CRAtticRoomArea() { vSetDefaults(); }

CRAtticRoomArea::CRAtticRoomArea(const CGPointArray& aOutline, const CRPolygon& style) : CRPolygon(aOutline, style)
{
    vSetDefaults();
}

void CRAtticRoomArea::vSetDefaults()
{
    m_nFillType = atticroom::nSolidFilling;
    m_crFill = atticroom::crLightGrey;
}
