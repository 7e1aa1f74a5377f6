// Carrying points between a drawing sheet and the model seen through one of
// its viewports: a dimension line drawn on a cassette sheet binds to the
// model objects shown in the viewport it was picked in.
#pragma once

#include "core/GPoint.h"

class CCassettePaperSpace;
class CRModelViewPort;
class CRViewTransform;

// The world point goes to device units through the source mapping and comes
// back to world units through the target's, the target's turn undone; z 0.
void vMapPnt(const CRViewTransform& source, CGPoint& ptOut, const CGPoint& ptWorld, const CRViewTransform& target);

// The sheet's model viewport whose frame holds the whole-number point: its
// plan views first, then its decking views, each in panel order.
CRModelViewPort* pFindViewPortAt(const CCassettePaperSpace& panel, int x, int y);
