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
    virtual void vLineWidth(double dWidth) { glLineWidth((GLfloat)dWidth); }
    virtual void vLineStipple(int nFactor, unsigned short nPattern) { glLineStipple(nFactor, nPattern); }
    virtual void vPolygonStipple(const unsigned char* pMask) { glPolygonStipple(pMask); }
    virtual void vPushAttrib(GLbitfield nMask) { glPushAttrib(nMask); }
    virtual void vPopAttrib() { glPopAttrib(); }
    // The current colour, red, green, blue and alpha.
    virtual void vGetColor(double* pColour) { glGetDoublev(GL_CURRENT_COLOR, pColour); }

    // Display lists.
    virtual void vLoadName(unsigned int nName) { glLoadName(nName); }
    virtual void vNewList(unsigned int nList, GLenum nMode) { glNewList(nList, nMode); }
    virtual void vEndList() { glEndList(); }
    virtual void vCallList(unsigned int nList) { glCallList(nList); }
    virtual void vDeleteLists(unsigned int nList, int nRange) { glDeleteLists(nList, nRange); }
    // Segments from points of x, y and z, two a segment, as a GL_LINES
    // primitive of the same points draws them; the array state stays as it
    // was.
    virtual void vDrawLines(const float* pPoints, int nVertices)
    {
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, pPoints);
        glDrawArrays(GL_LINES, 0, nVertices);
        glPopClientAttrib();
    }

    // Textures.
    virtual unsigned int nGenTexture()
    {
        GLuint n = 0;
        glGenTextures(1, &n);
        return n;
    }
    virtual void vDeleteTexture(unsigned int nTexture) { glDeleteTextures(1, &nTexture); }
    virtual void vBindTexture(GLenum nTarget, unsigned int nTexture) { glBindTexture(nTarget, nTexture); }
    virtual void vTexParameter(GLenum nTarget, GLenum nName, GLint nValue) { glTexParameteri(nTarget, nName, nValue); }
    virtual void vTexEnv(GLenum nName, GLint nValue) { glTexEnvi(GL_TEXTURE_ENV, nName, nValue); }
    virtual void vTexImage2D(GLint nInternal, int nWidth, int nHeight, GLenum nFormat, const void* pPixels)
    {
        glTexImage2D(GL_TEXTURE_2D, 0, nInternal, nWidth, nHeight, 0, nFormat, GL_UNSIGNED_BYTE, pPixels);
    }

    virtual void vPixelStore(GLenum nName, GLint nValue) { glPixelStorei(nName, nValue); }
    virtual void vBuild2DMipmaps(GLint nComponents, int nWidth, int nHeight, GLenum nFormat, const void* pPixels)
    {
        gluBuild2DMipmaps(GL_TEXTURE_2D, nComponents, nWidth, nHeight, nFormat, GL_UNSIGNED_BYTE, pPixels);
    }
    virtual bool bIsTexture(unsigned int nTexture) { return glIsTexture(nTexture) != GL_FALSE; }
    // The name bound to GL_TEXTURE_2D, 0 when none.
    virtual unsigned int nGetBoundTexture()
    {
        GLint n = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &n);
        return (unsigned int)n;
    }
    // Red, green, blue and alpha of one front-material component.
    virtual void vGetMaterial(GLenum nName, float* pValues) { glGetMaterialfv(GL_FRONT, nName, pValues); }

    // The model-view transform in force, OpenGL column order.
    virtual void vGetModelView(double* pMatrix) { glGetDoublev(GL_MODELVIEW_MATRIX, pMatrix); }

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
