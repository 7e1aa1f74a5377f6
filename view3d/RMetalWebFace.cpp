// Metal-web faces: the web's picture is stretched over the face once, so
// each face gets its texture coordinates from a box in picture space.
#include <cmath>

#include "platform/gl/GLCalls.h"
#include "view3d/RFaceDraw.h"
#include "view3d/RPolygonCollector.h"
#include "view3d/RSceneExport.h"

namespace kvmetalweb
{
// Maps the transformed point linearly onto the box, without clamping, so points outside it fall
// outside 0 to 1. A box from (10, 0) to (30, 40) puts (15, 10) at u = 0.25, v = 0.25. A box with
// no width or height gives false and leaves both at zero.
bool bBoxUV(const CGPoint& p, const CRBoxTextureFrame& frame, double& u, double& v)
{
    u = 0.0;
    v = 0.0;
    const double dx = frame.m_ptMax.x - frame.m_ptMin.x;
    const double dy = frame.m_ptMax.y - frame.m_ptMin.y;
    if (dx == 0.0 || dy == 0.0)
        return false;
    // The transform works in place, so it gets a copy and the caller's point stays as it was.
    CGPoint t = p;
    frame.m_transform.vTransform(t);
    u = (t.x - frame.m_ptMin.x) / dx;
    v = (t.y - frame.m_ptMin.y) / dy;
    return true;
}

void CALLBACK vTessBegin(GLenum nType) { glSink().vBegin(nType); }

void CALLBACK vTessEnd() { glSink().vEnd(); }

void CALLBACK vTessVertex(void* pVertex, void* pData)
{
    const CGPoint& p = *static_cast<const CGPoint*>(pVertex);
    if (const auto* pFrame = static_cast<const CRBoxTextureFrame*>(pData)) {
        double u = 0.0;
        double v = 0.0;
        // The texture coordinate has to go out before the vertex, since OpenGL attaches the
        // current one to each vertex it receives.
        vBoxUV(p, *pFrame, u, v);
    }
    glSink().vVertex(p.x, p.y, p.z);
}

// GLU asks for a new vertex where edges cross or points merge. The weights can be ignored because
// vTessVertex works out the texture coordinate from the position alone.
void CALLBACK vTessCombine(GLdouble pCoords[3], void* /*pVertices*/[4], GLfloat /*pWeights*/[4], void** ppOut,
                           void* pData)
{
    if (ppOut == nullptr || pData == nullptr)
        return;
    auto* pPoint = new CGPoint(pCoords[0], pCoords[1], pCoords[2]);
    // GLU keeps using this pointer until the polygon ends, so the list owns the point and
    // vTessellate deletes it afterwards.
    GetMetalwebTesselator().m_aCombined.Add(pPoint);
    *ppOut = pPoint;
}

void CALLBACK vTessError(GLenum nError) { (void)gluErrorString(nError); }
} // namespace kvmetalweb

bool vBoxUV(const CGPoint& p, const CRBoxTextureFrame& frame, double& u, double& v)
{
    if (!kvmetalweb::bBoxUV(p, frame, u, v))
        return false;
    glSink().vTexCoord(u, v);
    return true;
}

void vTessAddContour(CGTesselator& tesselator, const CGPointArray& aPoints)
{
    tesselator.vBeginContour();
    for (INT_PTR i = 0; i < aPoints.GetSize(); ++i)
        tesselator.vVertex(aPoints.GetAt(i));
    tesselator.vEndContour();
}

CMetalwebTesselator::CMetalwebTesselator()
{
    // The two _DATA callbacks also receive the pointer given to vBeginPolygon, which is how the
    // frame reaches them.
    vSetCallback(GLU_TESS_BEGIN, (_GLUfuncptr)kvmetalweb::vTessBegin);
    vSetCallback(GLU_TESS_END, (_GLUfuncptr)kvmetalweb::vTessEnd);
    vSetCallback(GLU_TESS_VERTEX_DATA, (_GLUfuncptr)kvmetalweb::vTessVertex);
    vSetCallback(GLU_TESS_COMBINE_DATA, (_GLUfuncptr)kvmetalweb::vTessCombine);
    vSetCallback(GLU_TESS_ERROR, (_GLUfuncptr)kvmetalweb::vTessError);
}

CMetalwebTesselator::~CMetalwebTesselator() = default;

void CMetalwebTesselator::vTessellate(const CRBoxTextureFrame& frame, const CGPointArray& aOutline)
{
    vBeginPolygon(const_cast<CRBoxTextureFrame*>(&frame));
    vTessAddContour(*this, aOutline);
    // The export gets the outline itself, not the triangles, with one pair per outline point in
    // the same order. A flat box still pushes zeros, which keeps the counts equal.
    if (bSceneExporting()) {
        vSceneWritePolygon(aOutline);
        for (INT_PTR i = 0; i < aOutline.GetSize(); ++i) {
            double u = 0.0;
            double v = 0.0;
            kvmetalweb::bBoxUV(aOutline.GetAt(i), frame, u, v);
            vCollectorPushUV(pGetPolygonCollector(), u, v);
        }
    }
    // GLU may deliver its vertices as late as this call, so the combined points can be deleted
    // only after it.
    vEndPolygon();
    vClear();
    m_aCombined.vDeleteAll();
}

CMetalwebTesselator& GetMetalwebTesselator()
{
    // One per drawing thread: the separate window's frame tessellates on
    // its own thread while the interface thread draws another 3D frame,
    // and a face's contours, combined points and vertex callback belong to
    // the pass that began it.
    thread_local CMetalwebTesselator s_tesselator;
    return s_tesselator;
}

void vDrawMetalWebFace(const CGPoint& ptMin, const CGPoint& ptMax, const CRTransform3D& transform,
                       const CGPointArray& aOutline)
{
    if (aOutline.GetSize() < 3)
        return;
    // A local frame is enough, as vTessellate ends the polygon before it returns.
    CRBoxTextureFrame frame;
    frame.m_ptMin = ptMin;
    frame.m_ptMax = ptMax;
    frame.m_transform = transform;
    GetMetalwebTesselator().vTessellate(frame, aOutline);
}
