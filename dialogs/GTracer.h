// Rubber-band feedback of mouse drags in device coordinates, drawn by
// inverting pixels so that drawing a figure twice removes it. The caller
// passes its device context to every call and keeps the tracer between
// mouse messages: draw once after making it, vMoveTo on every move, draw
// once more when the drag ends.
#pragma once

#include "platform/afx/ui/AfxGeom.h"

class CDC;

class CGTracer
{
public:
    virtual ~CGTracer() = default;
    // Erases the figure, moves it to the point and draws it again.
    virtual void vMoveTo(CDC* pDC, CPoint pt) = 0;
    virtual void vDraw(CDC* pDC) = 0;
    // The movement since the start.
    virtual CSize GetOffset() = 0;
};

// A figure spanned from a fixed anchor to the current point.
class CGStationaryTracer : public CGTracer
{
public:
    explicit CGStationaryTracer(CPoint pt) : m_ptAnchor(pt), m_ptCurrent(pt) {}
    void vMoveTo(CDC* pDC, CPoint pt) override;
    CSize GetOffset() override;

    POINT m_ptAnchor;
    POINT m_ptCurrent;
};

class CGRectTracer : public CGStationaryTracer
{
public:
    explicit CGRectTracer(CPoint pt) : CGStationaryTracer(pt) {}
    void vDraw(CDC* pDC) override;
};

// A rectangle of fixed size that follows the mouse.
class CGMovingRectTracer : public CGTracer
{
public:
    CGMovingRectTracer(const RECT& rc, CPoint pt) : m_rc(rc), m_ptStart(pt), m_ptCurrent(pt) {}
    void vMoveTo(CDC* pDC, CPoint pt) override;
    void vDraw(CDC* pDC) override;
    CSize GetOffset() override;

    RECT m_rc;
    POINT m_ptStart;
    POINT m_ptCurrent;
};
