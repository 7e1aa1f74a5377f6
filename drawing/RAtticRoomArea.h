// The part of the roof space that is an attic room, marked in the plan as a
// light-grey polygon. It is stored like a polygon under its own class name.
#pragma once

#include "drawing/RPolygon.h"

class CRAtticRoomArea : public CRPolygon
{
    DECLARE_SERIAL(CRAtticRoomArea)
public:
    CRAtticRoomArea();
    // The style polygon's filling never reaches an attic room area.
    CRAtticRoomArea(const CGPointArray& aOutline, const CRPolygon& style);
    ~CRAtticRoomArea() override = default;

    void vSetDefaults();
};
