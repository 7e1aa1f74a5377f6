// A sink that hands every call on to another: the base of a sink that
// changes a few calls on their way and lets the rest through as they came.
#pragma once

#include "platform/gl/GLCalls.h"

// Overrides each virtual call of CGLSink. A call added there needs its override here too, or the
// base's body would run and go straight to OpenGL, past the target.
class CGLForward : public CGLSink
{
public:
    // Keeps a reference and does not own the target, which must outlive this object. When the
    // target comes from glSink(), it is the sink in use at that moment; installing another later
    // does not redirect these calls.
    explicit CGLForward(CGLSink& target) : m_target(target) {}

    void vTranslate(double x, double y, double z) override { m_target.vTranslate(x, y, z); }
    void vRotate(double dAngle, double x, double y, double z) override { m_target.vRotate(dAngle, x, y, z); }
    void vPushMatrix() override { m_target.vPushMatrix(); }
    void vPopMatrix() override { m_target.vPopMatrix(); }
    void vMatrixMode(GLenum nMode) override { m_target.vMatrixMode(nMode); }
    // Queries are answered by the target as well, so a target that keeps its own state can reply
    // without a GL context.
    GLenum nGetMatrixMode() override { return m_target.nGetMatrixMode(); }
    void vBegin(GLenum nMode) override { m_target.vBegin(nMode); }
    void vEnd() override { m_target.vEnd(); }
    void vVertex(double x, double y, double z) override { m_target.vVertex(x, y, z); }
    void vNormal(double x, double y, double z) override { m_target.vNormal(x, y, z); }
    void vTexCoord(double u, double v) override { m_target.vTexCoord(u, v); }
    // Separate from vColorAlpha: a derived sink that changes colours has to override both to catch
    // every colour set.
    void vColor(double r, double g, double b) override { m_target.vColor(r, g, b); }
    void vColorAlpha(double r, double g, double b, double a) override { m_target.vColorAlpha(r, g, b, a); }
    void vEnable(GLenum nCap) override { m_target.vEnable(nCap); }
    void vDisable(GLenum nCap) override { m_target.vDisable(nCap); }
    void vPolygonMode(GLenum nFace, GLenum nMode) override { m_target.vPolygonMode(nFace, nMode); }
    void vPolygonOffset(double dFactor, double dUnits) override { m_target.vPolygonOffset(dFactor, dUnits); }
    void vFrontFace(GLenum nMode) override { m_target.vFrontFace(nMode); }
    void vBlendFunc(GLenum nSource, GLenum nTarget) override { m_target.vBlendFunc(nSource, nTarget); }
    void vDepthMask(bool bWrite) override { m_target.vDepthMask(bWrite); }
    void vLineWidth(double dWidth) override { m_target.vLineWidth(dWidth); }
    void vLineStipple(int nFactor, unsigned short nPattern) override { m_target.vLineStipple(nFactor, nPattern); }
    void vPolygonStipple(const unsigned char* pMask) override { m_target.vPolygonStipple(pMask); }
    void vPushAttrib(GLbitfield nMask) override { m_target.vPushAttrib(nMask); }
    void vPopAttrib() override { m_target.vPopAttrib(); }
    void vGetColor(double* pColour) override { m_target.vGetColor(pColour); }
    void vLoadName(unsigned int nName) override { m_target.vLoadName(nName); }
    void vNewList(unsigned int nList, GLenum nMode) override { m_target.vNewList(nList, nMode); }
    void vEndList() override { m_target.vEndList(); }
    // With OpenGL as the target, the list is replayed there and its calls do not come back through
    // this sink. A derived sink's changes must therefore be made while the list is being recorded.
    void vCallList(unsigned int nList) override { m_target.vCallList(nList); }
    void vDeleteLists(unsigned int nList, int nRange) override { m_target.vDeleteLists(nList, nRange); }
    // Reaches the target as one call, not as vBegin, vVertex and vEnd, so a derived sink that
    // alters points in vVertex must handle these too.
    void vDrawLines(const float* pPoints, int nVertices) override { m_target.vDrawLines(pPoints, nVertices); }
    // The name belongs to the target, so later binds and deletes of it must reach that same
    // target.
    unsigned int nGenTexture() override { return m_target.nGenTexture(); }
    void vDeleteTexture(unsigned int nTexture) override { m_target.vDeleteTexture(nTexture); }
    void vBindTexture(GLenum nTarget, unsigned int nTexture) override { m_target.vBindTexture(nTarget, nTexture); }
    void vTexParameter(GLenum nTarget, GLenum nName, GLint nValue) override { m_target.vTexParameter(nTarget, nName, nValue); }
    void vTexEnv(GLenum nName, GLint nValue) override { m_target.vTexEnv(nName, nValue); }
    void vTexImage2D(GLint nInternal, int nWidth, int nHeight, GLenum nFormat, const void* pPixels) override { m_target.vTexImage2D(nInternal, nWidth, nHeight, nFormat, pPixels); }
    void vPixelStore(GLenum nName, GLint nValue) override { m_target.vPixelStore(nName, nValue); }
    void vBuild2DMipmaps(GLint nComponents, int nWidth, int nHeight, GLenum nFormat, const void* pPixels) override { m_target.vBuild2DMipmaps(nComponents, nWidth, nHeight, nFormat, pPixels); }
    bool bIsTexture(unsigned int nTexture) override { return m_target.bIsTexture(nTexture); }
    unsigned int nGetBoundTexture() override { return m_target.nGetBoundTexture(); }
    void vGetMaterial(GLenum nName, float* pValues) override { m_target.vGetMaterial(nName, pValues); }
    // The target fills all 16 values of the matrix, so the caller's array must have room for them.
    void vGetModelView(double* pMatrix) override { m_target.vGetModelView(pMatrix); }
    bool bGetDepthMask() override { return m_target.bGetDepthMask(); }

protected:
    // Open to derived sinks so that an override can send changed or extra calls directly to the
    // target, without passing through its own overrides again.
    CGLSink& m_target;
};
