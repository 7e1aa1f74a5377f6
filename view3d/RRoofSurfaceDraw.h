// How a roof surface looks in 3D: its transparency, colour and fill by
// display style, and the clean-up that turns its outline into polygons
// GL can fill.
#pragma once

#include "core/GCArray.h"
#include "core/GPointArray.h"
#include "platform/win32/WinTypes.h"

class CKapDoc;
class CRRoofSurface;

// Display styles of a surface.
enum { nSurfaceSolid = 0, nSurfaceTransparent = 1, nSurfaceLines = 2, nSurfaceSelected = 3 };

short nGetSurfaceTransparency(int nStyle, const CRRoofSurface* pSurface);
COLORREF crGetSurfaceColor(int nStyle, const CKapDoc* pDoc, const CRRoofSurface* pSurface, bool bFilled);
bool bSurfaceFilled(int nStyle, const CKapDoc* pDoc, const CRRoofSurface* pSurface);

// An outline that runs out to a hole along a slit and back the same way.
bool bIsDoubledEdge(const CGPointArray& aPoints, INT_PTR a, INT_PTR b);
bool bFindDoubledEdge(const CGPointArray& aPoints, INT_PTR& s, INT_PTR& t);
// Drops points that lie on the line between their neighbours, unless that
// would turn the outline inside out; the texture points follow.
void vRemoveSpikes(CGPointArray& aPoints, CGPointArray& aTexture);
// Cuts an outline with slits into its outer ring and its hole rings.
void vSplitSurfacePolygon(const CGPointArray& aPoints, const CGPointArray& aTexture,
                          CGCArray<CGPointArray>& aPieces, CGCArray<CGPointArray>& aTexturePieces);
