#include "view3d/RGLViewState.h"

#include "platform/gl/GL.h"

void CRGLViewState::vCapture(const RECT& rect)
{
    m_rect = rect;
    glGetIntegerv(GL_VIEWPORT, m_anViewport);
    glGetDoublev(GL_MODELVIEW_MATRIX, m_adModelView);
    glGetDoublev(GL_PROJECTION_MATRIX, m_adProjection);
}

void CRGLViewState::vClear()
{
    m_rect = RECT{0, 0, 0, 0};
    for (int& n : m_anViewport)
        n = 0;
}

float CRGLViewState::fReadDepth(const POINT& pt) const
{
    float fDepth = 1.0f;
    glReadPixels(pt.x - m_rect.left, m_rect.bottom - pt.y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &fDepth);
    return fDepth;
}

bool CRGLViewState::bUnproject(const POINT& pt, double dDepth, CGPoint& ptOut) const
{
    double x = 0, y = 0, z = 0;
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
