// The transforms and viewport of the last drawn 3D frame, kept so that
// window points can be turned into model points and pick rays after the
// drawing is done.
#pragma once

#include "core/GPoint.h"
#include "platform/win32/WinTypes.h"

class CRGLViewState
{
public:
    CRGLViewState() = default;
    explicit CRGLViewState(const RECT& rect) { vCapture(rect); }

    // Reads the current viewport and transforms of the OpenGL context.
    void vCapture(const RECT& rect);
    void vClear();

    // False over the background (depth 0 or 1) or when the point cannot be
    // unprojected.
    bool bUnprojectPixel(const POINT& pt, CGPoint& ptOut) const;
    CGPoint UnprojectPixel(const POINT& pt) const;
    CGLine GetPickRay(const POINT& pt) const;
    double dProjectDepth(const CGPoint& p) const;
    // The mean of a window rectangle's corners unprojected at a depth.
    CGPoint ptCentreAtDepth(const RECT& rc, double dDepth) const;
    // The distance between its top-left and top-right corners there.
    double dWidthAtDepth(const RECT& rc, double dDepth) const;
    // The same between its top-left and bottom-left corners.
    double dHeightAtDepth(const RECT& rc, double dDepth) const;
    // The same projection seen from the camera's own frame, the one its
    // target point moves in (scaled, before the model's turn and shift):
    // the camera's moves must be measured there, not in model units.
    CRGLViewState EyeFrame() const;
    // The point under a window point at its drawn depth; over the
    // background the far end of the line of sight through it.
    bool bUnprojectOrFar(const POINT& pt, CGPoint& ptOut) const;
    // The eye from which a window rectangle's corners, unprojected at depth
    // 0, fill the 40 degree field of view.
    CGPoint ptEyeOfWindow(const RECT& rc) const;

    double m_adModelView[16] = {};
    double m_adProjection[16] = {};
    int m_anViewport[4] = {0, 0, 0, 0};
    RECT m_rect = {0, 0, 0, 0};

private:
    float fReadDepth(const POINT& pt) const;
    bool bUnproject(const POINT& pt, double dDepth, CGPoint& ptOut) const;
};
