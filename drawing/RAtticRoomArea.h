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

class CKapDoc;
class CRTruss;
class CObArray;

// Gives the truss the attic room heights at its two sides from the attic room
// areas among the objects; false, and the truss unchanged, when its extent
// line crosses none of them or no roof lies over a crossing.
bool bSetTrussAtticRoom(CKapDoc* pDoc, CRTruss* pTruss, const CObArray& aObjects);
