// The fixed-function OpenGL calls that model objects make to place and draw
// themselves, routed through one sink. The sink normally calls OpenGL; a
// test installs one that records the calls, so drawing code can be checked
// without a GL context.
#pragma once

#include "platform/gl/GL.h"

class CGLSink
{
public:
    virtual ~CGLSink() = default;
    virtual void vTranslate(double x, double y, double z) { glTranslated(x, y, z); }
    virtual void vRotate(double dAngle, double x, double y, double z) { glRotated(dAngle, x, y, z); }
    virtual void vPushMatrix() { glPushMatrix(); }
    virtual void vPopMatrix() { glPopMatrix(); }
    virtual void vMatrixMode(GLenum nMode) { glMatrixMode(nMode); }
    virtual GLenum nGetMatrixMode()
    {
        GLint nMode = GL_MODELVIEW;
        glGetIntegerv(GL_MATRIX_MODE, &nMode);
        return (GLenum)nMode;
    }

    virtual void vBegin(GLenum nMode) { glBegin(nMode); }
    virtual void vEnd() { glEnd(); }
    virtual void vVertex(double x, double y, double z) { glVertex3d(x, y, z); }
    virtual void vNormal(double x, double y, double z) { glNormal3d(x, y, z); }
    virtual void vTexCoord(double u, double v) { glTexCoord2d(u, v); }
    virtual void vColor(double r, double g, double b) { glColor3d(r, g, b); }
    virtual void vColorAlpha(double r, double g, double b, double a) { glColor4d(r, g, b, a); }

    virtual void vEnable(GLenum nCap) { glEnable(nCap); }
    virtual void vDisable(GLenum nCap) { glDisable(nCap); }
    virtual void vPolygonMode(GLenum nFace, GLenum nMode) { glPolygonMode(nFace, nMode); }
    virtual void vPolygonOffset(double dFactor, double dUnits) { glPolygonOffset((GLfloat)dFactor, (GLfloat)dUnits); }
    virtual void vFrontFace(GLenum nMode) { glFrontFace(nMode); }
    virtual void vBlendFunc(GLenum nSource, GLenum nTarget) { glBlendFunc(nSource, nTarget); }
    virtual void vDepthMask(bool bWrite) { glDepthMask(bWrite ? GL_TRUE : GL_FALSE); }
    virtual bool bGetDepthMask()
    {
        GLboolean bWrite = GL_TRUE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &bWrite);
        return bWrite != GL_FALSE;
    }
};

namespace kvgl
{
inline CGLSink*& pInstalledSink()
{
    static CGLSink* s_pSink = nullptr;
    return s_pSink;
}
} // namespace kvgl

// The sink in use: OpenGL itself unless one is installed.
inline CGLSink& glSink()
{
    static CGLSink s_direct;
    CGLSink* p = kvgl::pInstalledSink();
    return p != nullptr ? *p : s_direct;
}

// Installs a sink for as long as the object lives.
class CGLSinkScope
{
public:
    explicit CGLSinkScope(CGLSink* pSink) : m_pPrevious(kvgl::pInstalledSink()) { kvgl::pInstalledSink() = pSink; }
    ~CGLSinkScope() { kvgl::pInstalledSink() = m_pPrevious; }
    CGLSinkScope(const CGLSinkScope&) = delete;
    CGLSinkScope& operator=(const CGLSinkScope&) = delete;

private:
    CGLSink* m_pPrevious;
};
