// The decking layout: a closed outline filled with a staggered grid of
// sheet-sized cells anchored at a setting-out point, each cell cut to the
// outline and to the openings marked for decking; every piece left becomes
// a decking sheet of the owner.
#pragma once

#include "mainframe/PObBaseAr.h"
#include "platform/win32/WinGuid.h"

class CGPoint;
class CGPointArray;
class CKapDoc;
class CObject;
class CRDeckingComponent;
class CRPolygon;

// The owner's sheets are replaced; a new sheet in the grid place of an old
// one keeps the old one's border and filling. Nothing changes when a sheet
// side is 1 mm or less, the owner or document is missing or the outline has
// no point off its first edge.
void vLayoutDecking(const CGPointArray& aOutline, const CGPoint& ptSettingOut, double dRotation, double dPitch,
                    double dRowOffset, double dSheetLength, double dSheetWidth, double dSheetDepth,
                    const GUID& guidSheetType, CObject* pOwner, CKapDoc* pDoc, const CRPolygon& sheetStyle,
                    CPObBaseAr<CRDeckingComponent*>& aSheetList);

// The openings of the area's storey (every storey's while storeys work
// together) with at least one outline point inside the area, in array order.
void vGetOpeningsInBoundary(CKapDoc* pDoc, const CRPolygon& boundary, CObArray& aOpenings);
