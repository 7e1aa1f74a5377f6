// Roof quantities the quotation needs and the drawing does not store: ridge,
// eaves, verge, against-wall, hip and valley lengths, the roof's inside and
// outside corners and wall lengths by kind. Computed afresh on every call
// from the surfaces' current outlines; lengths in millimetres.
#pragma once

#include "platform/win32/WinTypes.h"

class CGLine;
class CGPoint;
class CKapDoc;
class CRCommLine;
class CRRoofSurface;

struct CRRidgeTotals
{
    double dRidge = 0.0;
    double dValleyLike = 0.0;
    double dHipLike = 0.0;
};

struct CREdgeTotals
{
    double dEaves = 0.0;
    double dVerge = 0.0;
    double dAgainstWall = 0.0;
};

struct CRWallTotals
{
    double dSideWalls = 0.0;
    double dHeadWalls = 0.0;
    double dSupportingWalls = 0.0;
    double dInnerWalls = 0.0;
    double dOuterWalls = 0.0;
    double dFireWalls = 0.0;
};

void vGetRidgeTotals(CKapDoc* pDoc, CRRidgeTotals& totals);
void vGetHipValleyTotals(CKapDoc* pDoc, double& dHip, double& dValley);
void vGetEdgeTotals(CKapDoc* pDoc, CREdgeTotals& totals);
void vCountCorners(CKapDoc* pDoc, int& nInside, int& nOutside);
void vGetWallTotals(CKapDoc* pDoc, CRWallTotals& totals);

// 1 ridge, 2 valley-like, 3 hip-like, 0 neither.
int nClassifySharedEdge(const CRCommLine& line);
// 1 eaves, 2 verge, 3 against a wall, 0 against another surface.
int nClassifyFreeEdge(CKapDoc* pDoc, const CRCommLine& line);
// The walls tested are those of the edge's surface's storey when one is
// given (every storey's while storeys work together), else all.
bool bEdgeAlongWall(CKapDoc* pDoc, const CGLine& line, CRRoofSurface* pEdgeOf = nullptr);
// A drawing line in the colour; drawn thick where a coloured line already
// runs between the same points.
void vAddDebugLine(CKapDoc* pDoc, const CGPoint& ptFrom, const CGPoint& ptTo, COLORREF crColour);
