// The bounding-box device: draws nothing and gathers the device extent of
// everything the context sends it, for object extents and measure passes.
#pragma once

#include "core/GRect.h"
#include "views/RDC.h"

class CRBaseView;

class CRBBDC : public CRDC
{
public:
    CRBBDC(CDC* pDC, CRBaseView* pView);

    int Polygon(const POINT* pPoints, int nCount) override;
    CPoint MoveTo(int x, int y) override;
    int LineTo(int x, int y) override;
    int Ellipse(int nLeft, int nTop, int nRight, int nBottom) override;
    int Rectangle(int nLeft, int nTop, int nRight, int nBottom) override;
    int TextOut(int x, int y, const CString& str) override;
    int Arc(int nLeft, int nTop, int nRight, int nBottom, int xStart, int yStart, int xEnd, int yEnd) override;
    int ArcInRect(const RECT* pRect, int xStart, int yStart, int xEnd, int yEnd) override;

    // The extent in world units through the view; empty without a view or
    // while nothing was drawn.
    CGRect rcGetWorldExtent() const;

private:
    void vGrow(double x, double y);

    CGRect m_rcExtent;
    CRBaseView* m_pView;
};
