// A small elevation of one member: its supports, the roof lines above and
// below it, and its designed parts once it has a design, scaled to fit the
// window. Pages fill the lists and repaint.
#pragma once

#include "core/GCArray.h"
#include "core/GPointArray.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"
#include "platform/afx/ui/AfxWin.h"

class CDC;

class CRDrawWnd : public CWnd
{
public:
    // Moves every design point by the design origin before it is drawn.
    void vSetOrigin(double dX, double dZ);
    // The scale and device origin that fit the world extent into the
    // client size with 10 pixels of margin.
    void vFitToRect(double dMinX, double dMinZ, double dMaxX, double dMaxZ, int nWidth, int nHeight);
    CPoint ptToDevice(const CGPoint& pt) const;

    // 1 after creation, 2 while design polygons are loaded.
    int m_nMode = 0;
    double m_dScale = 1.0;
    int m_nOriginX = 0;
    int m_nOriginY = 0;
    CGPointArray m_aSupports;
    CGPointArray m_aOuterRoof;
    CGPointArray m_aInnerRoof;
    CGPointArray m_aLines;
    CGPointArray m_aDimensions;
    CGPointArray m_aDimensions2;
    CGPointArray m_aDesignPnts;
    CArray<WORD, WORD> m_aPolygonEnds;
    CGCArray<CGPointArray> m_aExtraPolygons;
    CString m_strCaption;
    int m_nPolygons = 0;
    double m_dOriginX = 0.0;
    double m_dOriginZ = 0.0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    const CGPointArray* pFirstDrawable() const;
    void vDrawPolygon(CDC* pDC, const CGPointArray& aPnts, int nFirst, int nLast, bool bShift);
    enum class Pair { Line, Support, Dimension };
    void vDrawPairs(CDC* pDC, const CGPointArray& aPnts, Pair eKind);
    void vDrawLine(CDC* pDC, const CGPoint& a, const CGPoint& b);
    void vDrawSupport(CDC* pDC, const CGPoint& a, const CGPoint& b);
    void vDrawDimension(CDC* pDC, const CGPoint& a, const CGPoint& b);
};
