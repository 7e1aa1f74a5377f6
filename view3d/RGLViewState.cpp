/*
 * Keeps the matrices, viewport and window rectangle of a drawn frame and converts window points to
 * model points, and back, from those copies. vCapture must run first, with the frame's context
 * current; bUnproject then works from the copies alone, while fReadDepth still needs the context
 * and its depth buffer. Window y runs down and OpenGL's runs up, so m_rect supplies the flip.
 * After vClear the rectangle is empty and fReadDepth answers 1 for any point.
 */
#include "view3d/RGLViewState.h"

#include "platform/gl/GL.h"

#include <algorithm>
#include <cmath>
#include <iterator>

void CRGLViewState::vCapture(const RECT& rect)
{
    // The matrices read are those in force at the call, so it has to come after the camera is set
    // up.
    m_rect = rect;
    glGetIntegerv(GL_VIEWPORT, m_anViewport);
    glGetDoublev(GL_MODELVIEW_MATRIX, m_adModelView);
    glGetDoublev(GL_PROJECTION_MATRIX, m_adProjection);
}

void CRGLViewState::vClear()
{
    // The matrices keep their old values; GetPickRay and bUnprojectOrFar look at the zeroed
    // viewport to tell that there is no frame.
    m_rect = RECT{0, 0, 0, 0};
    for (int& n : m_anViewport)
        n = 0;
}

float CRGLViewState::fReadDepth(const POINT& pt) const
{
    // Window row y covers the buffer's row bottom - 1 - y (rows count up
    // from the bottom); a point off the picture has no depth to read, and
    // reading there would leave the value undefined.
    float fDepth = 1.0f;
    if (pt.x < m_rect.left || pt.x >= m_rect.right || pt.y < m_rect.top || pt.y >= m_rect.bottom)
        return fDepth;
    glReadPixels(pt.x - m_rect.left, m_rect.bottom - 1 - pt.y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &fDepth);
    return fDepth;
}

bool CRGLViewState::bUnproject(const POINT& pt, double dDepth, CGPoint& ptOut) const
{
    double x = 0, y = 0, z = 0;
    // Here y flips to bottom - y, the upper edge of the pixel row that fReadDepth reads: with
    // m_rect.bottom 600 and y 10 that is 590, while the depth comes from row 589. ptOut is left
    // alone on failure.
    if (gluUnProject((double)(pt.x - m_rect.left), (double)(m_rect.bottom - pt.y), dDepth, m_adModelView,
                     m_adProjection, m_anViewport, &x, &y, &z) != GL_TRUE)
        return false;
    ptOut = CGPoint(x, y, z);
    return true;
}

bool CRGLViewState::bUnprojectPixel(const POINT& pt, CGPoint& ptOut) const
{
    const float fDepth = fReadDepth(pt);
    if (!(fDepth > 0.0f && fDepth < 1.0f))
        return false;
    return bUnproject(pt, fDepth, ptOut);
}

CGPoint CRGLViewState::UnprojectPixel(const POINT& pt) const
{
    CGPoint p;
    bUnproject(pt, fReadDepth(pt), p);
    return p;
}

CGLine CRGLViewState::GetPickRay(const POINT& pt) const
{
    const bool bViewport = m_anViewport[0] != 0 || m_anViewport[1] != 0 || m_anViewport[2] != 0 || m_anViewport[3] != 0;
    if (!bViewport)
        return CGLine(CGPoint(0, 0, 0), CGPoint(1, 0, 0));
    CGPoint pNear, pFar;
    bUnproject(pt, 0.0, pNear);
    bUnproject(pt, 1.0, pFar);
    return CGLine(pNear, pFar);
}

double CRGLViewState::dProjectDepth(const CGPoint& p) const
{
    double x = 0, y = 0, z = 0;
    gluProject(p.x, p.y, p.z, m_adModelView, m_adProjection, m_anViewport, &x, &y, &z);
    return z;
}

CGPoint CRGLViewState::ptCentreAtDepth(const RECT& rc, double dDepth) const
{
    const POINT aCorners[4] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}};
    CGPoint ptSum(0.0, 0.0, 0.0);
    for (const POINT& pt : aCorners) {
        CGPoint p;
        bUnproject(pt, dDepth, p);
        ptSum = CGPoint(ptSum.x + p.x / 4.0, ptSum.y + p.y / 4.0, ptSum.z + p.z / 4.0);
    }
    return ptSum;
}

double CRGLViewState::dWidthAtDepth(const RECT& rc, double dDepth) const
{
    CGPoint a, b;
    bUnproject(POINT{rc.left, rc.top}, dDepth, a);
    bUnproject(POINT{rc.right, rc.top}, dDepth, b);
    return a.dDist3D(b);
}

double CRGLViewState::dHeightAtDepth(const RECT& rc, double dDepth) const
{
    CGPoint a, b;
    bUnproject(POINT{rc.left, rc.top}, dDepth, a);
    bUnproject(POINT{rc.left, rc.bottom}, dDepth, b);
    return a.dDist3D(b);
}

CRGLViewState CRGLViewState::EyeFrame() const
{
    CRGLViewState eye = *this;
    std::fill(std::begin(eye.m_adModelView), std::end(eye.m_adModelView), 0.0);
    eye.m_adModelView[0] = eye.m_adModelView[5] = eye.m_adModelView[10] = eye.m_adModelView[15] = 1.0;
    // OpenGL stores matrices by columns, so element 14 is the shift in z: the origin lands 3 units
    // in front of the eye, which looks along -z.
    eye.m_adModelView[14] = -3.0;
    return eye;
}

bool CRGLViewState::bUnprojectOrFar(const POINT& pt, CGPoint& ptOut) const
{
    if (m_anViewport[2] <= 0 || m_anViewport[3] <= 0)
        return false;
    const float fDepth = fReadDepth(pt);
    return bUnproject(pt, fDepth > 0.0f && fDepth < 1.0f ? double(fDepth) : 1.0, ptOut);
}

CGPoint CRGLViewState::ptEyeOfWindow(const RECT& rc) const
{
    const POINT aCorners[4] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.left, rc.bottom}, {rc.right, rc.bottom}};
    CGPoint p[4];
    CGPoint ptCentre(0.0, 0.0, 0.0);
    for (int i = 0; i < 4; ++i) {
        bUnproject(aCorners[i], 0.0, p[i]);
        ptCentre = CGPoint(ptCentre.x + p[i].x / 4.0, ptCentre.y + p[i].y / 4.0, ptCentre.z + p[i].z / 4.0);
    }
    const CGPoint a(p[1].x - p[0].x, p[1].y - p[0].y, p[1].z - p[0].z);
    // p[3] is the corner diagonal to p[0]. In this order a x b points away from the viewer in an
    // unmirrored view, so the eye is found by subtracting n below.
    const CGPoint b(p[3].x - p[0].x, p[3].y - p[0].y, p[3].z - p[0].z);
    CGPoint n(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    const double dLength = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (dLength <= 0.0)
        return ptCentre;
    n = CGPoint(n.x / dLength, n.y / dLength, n.z / dLength);
    // Half the mean height of the rectangle over the tangent of half the field of view: two sides
    // of length 2 give 1 / 0.364, about 2.75.
    const double dDistance = (p[1].dDist3D(p[3]) + p[0].dDist3D(p[2])) * 0.25 / std::tan(20.0 * M_PI / 180.0);
    return CGPoint(ptCentre.x - n.x * dDistance, ptCentre.y - n.y * dDistance, ptCentre.z - n.z * dDistance);
}
