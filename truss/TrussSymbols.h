// Drawing pieces the member symbols share with the bracing, ladder and
// mark drawing.
#pragma once

class CGPoint;
class CRDrawContext;
class CRTruss;

// Filled as a polygon (three points and more) or as a closed run of lines.
void vDrawFigure(CRDrawContext* pContext, const CGPoint* pPnts, int nCount, bool bFilled);
// The look of the truss-mark commands: white inside and a white edge under
// a black dashed one.
void vDrawHighlighted(CRDrawContext* pContext, const CGPoint* pPnts, int nCount, double dDash, double dGap);
void vDrawScabs(CRTruss& truss, CRDrawContext* pContext, int nMode, int nLevel);
// The line cut where it meets the member's plan outline.
void vClipToOutline(CRTruss& truss, CGPoint& p0, CGPoint& p1);
