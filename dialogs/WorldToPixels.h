// Lengths of the plan in window pixels, for deciding what is big enough to show.
#pragma once

class CDC;
class CKapView;

// The world length in pixels of the view's window: client width in pixels
// over client width in world units, times the length; 0 for a window of no
// world width.
int iWorldToPixels(CDC* pDC, CKapView* pView, double dWorldLength);
