/*
 * Draws polygons as outlines or filled faces with normals and texture coordinates, and merges the
 * resulting OpenGL calls. The scene functions send vertices either to the current GL sink or,
 * during an export, to the scene writer; faces with holes go through a GLU tessellator whose
 * callbacks work out the texture coordinates. CRGLBatch is a sink in front of another one: it
 * gathers primitives into long runs of triangles or lines and, when it holds state, delays state
 * changes until a primitive needs them. The lift, the texture coordinate provider and the
 * tessellator belong to the drawing thread.
 */
#include "view3d/RFaceDraw.h"

#include <cmath>

#include "core/GeomFunc.h"
#include "core/PolyGeom.h"
#include "platform/gl/GLCalls.h"
#include "roof/RRoofSurface.h"
#include "view3d/RPolygonCollector.h"
#include "view3d/R3DView.h"
#include "view3d/RSceneExport.h"

namespace kvfacedraw
{
// The state a drawing pass sets around its faces belongs to the thread that
// draws it: the separate window's render thread draws its frame while the
// interface thread may draw the main window's 3D frame or a viewport's
// picture, and neither may lift, colour, texture or register the other's
// faces, nor find its own reset by the other's end.
thread_local double g_dEndFaceLift = 0.0;
thread_local COLORREF g_crOutline = RGB(109, 56, 31);
// While set, it decides the texture coordinates of tessellated faces ahead of any plane or angle
// in the frame. It is not owned and must outlive the face being drawn.
thread_local CRFaceApplier* g_pUVProvider = nullptr;
thread_local bool g_bSnapRegistration = true;
// The kind 3D face edges have in the snap buffer.
constexpr short nSnapKindFace = 14;

// Below this a texture scale maps every point to (0, 0).
constexpr double dMinTextureScale = 0.1;

// A COLORREF keeps red in its lowest byte, so shifts of 0, 8 and 16 pick red, green and blue. For
// RGB(109, 56, 31) a shift of 8 gives 56 / 255, about 0.22.
double dChannel(COLORREF cr, int nShift) { return (double)((cr >> nShift) & 0xFF) / 255.0; }

void CALLBACK vFaceTessBegin(GLenum nType) { glSink().vBegin(nType); }

void CALLBACK vFaceTessEnd() { glSink().vEnd(); }

// Each vertex pointer must be a CGPoint, and the polygon data the frame handed to vBeginPolygon.
// The coordinates come from the provider if one is set, then from the frame's plane, then from its
// angle and scale. They go out before the vertex, since OpenGL gives a vertex the values current
// when it arrives.
void CALLBACK vFaceTessVertex(void* pVertex, void* pData)
{
    const CGPoint& p = *static_cast<const CGPoint*>(pVertex);
    const auto* pFrame = static_cast<const CRTextureFrame*>(pData);
    if (CRFaceApplier* pApplier = g_pUVProvider)
        pApplier->vApply(p);
    else if (pFrame != nullptr && pFrame->m_pPlane != nullptr) {
        double u = 0.0;
        double v = 0.0;
        vPlaneUV(p, pFrame, u, v);
        glSink().vTexCoord(u, v);
    } else if (pFrame != nullptr)
        vPlanarTexCoord(pFrame->m_ptOrigin, p + pFrame->m_ptOffset, pFrame->m_dAngle, pFrame->m_dScale);
    // Tessellated faces are not lifted: the lift belongs to the vertex stream.
    glSink().vVertex(p.x, p.y, p.z);
}

void CALLBACK vFaceTessCombine(GLdouble pCoords[3], void* /*pVertices*/[4], GLfloat /*pWeights*/[4], void** ppOut,
                               void* /*pData*/)
{
    // GLU asks for a new point where contours cross and hands it to the vertex callback later, so
    // it must live until the polygon has ended; vFinish deletes it. The weights are not needed,
    // because texture coordinates are worked out from the position.
    auto* pPoint = new CGPoint(pCoords[0], pCoords[1], pCoords[2]);
    GetFaceTesselator().m_aCombined.Add(pPoint);
    *ppOut = pPoint;
}

void CALLBACK vFaceTessError(GLenum nError)
{
    // A face GLU cannot split is simply not drawn.
    (void)gluErrorString(nError);
}

// The outline needs at least two points, which the callers check: the slope is taken from the
// first to the second.
CRTextureFrame FrameOf(const CGPointArray& aOutline, const CGPoint& ptOffset, double dAngle, double dScale)
{
    CRTextureFrame frame;
    frame.m_ptOrigin = aOutline.GetAt(0);
    frame.m_ptOffset = ptOffset;
    frame.m_dAngle = dAngle;
    frame.m_dScale = dScale;
    frame.m_dSlope = aOutline.GetAt(0).dGetSlope(aOutline.GetAt(1));
    return frame;
}

void vDrawClosedOutlines(const CGPointArray& aOutline, const CGCArray<CGPointArray>* pHoles)
{
    vDrawOutlineLines(aOutline, true);
    if (pHoles == nullptr)
        return;
    for (INT_PTR i = 0; i < pHoles->GetSize(); ++i)
        if (const CGPointArray* pHole = pHoles->GetAt(i))
            vDrawOutlineLines(*pHole, true);
}

// The common start of polygon drawing: too few points draw nothing, the
// outline mode draws the outline; true when the caller fills the polygon.
bool bFillsPolygon(const CGPointArray& aPoints, int nMode, bool bClosed)
{
    // A mode that is neither outline nor filled draws nothing and gives false.
    if (aPoints.GetSize() < 2)
        return false;
    if (nMode == nFaceModeOutline)
        vDrawOutlineLines(aPoints, bClosed);
    return nMode == nFaceModeFilled;
}

// Keeps the UV provider set for one face only.
class CUVProviderScope
{
public:
    // The previous provider is put back rather than null, so a face drawn within another one's
    // scope leaves the outer provider in force.
    explicit CUVProviderScope(CRFaceApplier* pApplier) : m_pPrevious(g_pUVProvider) { g_pUVProvider = pApplier; }
    ~CUVProviderScope() { g_pUVProvider = m_pPrevious; }
    CUVProviderScope(const CUVProviderScope&) = delete;
    CUVProviderScope& operator=(const CUVProviderScope&) = delete;

private:
    CRFaceApplier* m_pPrevious;
};
} // namespace kvfacedraw

// The lift stays on this thread until it is set again, so a pass that sets it has to put it back
// to 0.
void vSetEndFaceLift(double dLift) { kvfacedraw::g_dEndFaceLift = dLift; }
double dGetEndFaceLift() { return kvfacedraw::g_dEndFaceLift; }
void vSetOutlineColor(COLORREF cr) { kvfacedraw::g_crOutline = cr; }
COLORREF crGetOutlineColor() { return kvfacedraw::g_crOutline; }
CRFaceApplier* pGetUVProvider() { return kvfacedraw::g_pUVProvider; }

void vGLColor(COLORREF cr)
{
    glSink().vColor(kvfacedraw::dChannel(cr, 0), kvfacedraw::dChannel(cr, 8), kvfacedraw::dChannel(cr, 16));
}

void vGLColorAlpha(COLORREF cr, double dAlpha)
{
    glSink().vColorAlpha(kvfacedraw::dChannel(cr, 0), kvfacedraw::dChannel(cr, 8), kvfacedraw::dChannel(cr, 16),
                         dAlpha);
}

void vGLNormal(const CGPoint& n) { glSink().vNormal(n.x, n.y, n.z); }

// The normal goes both to OpenGL and to the caller.
void vGLFaceNormal(CGPoint& vOut, const CGPoint& p, const CGPoint& q, const CGPoint& r)
{
    GetPlaneNormal(vOut, p, q, r);
    vGLNormal(vOut);
}

void vSetOutlineNormal(const CGPointArray& aOutline)
{
    const INT_PTR n = aOutline.GetSize();
    if (n < 3)
        return;
    CGPoint vNormal;
    // Corners 3, 1 and 0 are used, or 2, 1 and 0 for a triangle. vSetOutlineNormalReversed takes
    // the same corners in the opposite order, which turns the normal round, so the two must change
    // together.
    vGLFaceNormal(vNormal, aOutline.GetAt(n == 3 ? 2 : 3), aOutline.GetAt(1), aOutline.GetAt(0));
}

void vSetOutlineNormalReversed(CGPoint& vOut, const CGPointArray& aOutline)
{
    const INT_PTR n = aOutline.GetSize();
    if (n < 3)
    {
        // With no face to take a normal from, the caller gets a zero vector and OpenGL keeps its
        // current normal.
        vOut = CGPoint();
        return;
    }
    vGLFaceNormal(vOut, aOutline.GetAt(0), aOutline.GetAt(1), aOutline.GetAt(n == 3 ? 2 : 3));
}

void vGLEnableCap(GLenum nCap) { glSink().vEnable(nCap); }

void vSetSnapRegistration(bool bOn) { kvfacedraw::g_bSnapRegistration = bOn; }
bool bGetSnapRegistration() { return kvfacedraw::g_bSnapRegistration; }
double dGetDefaultTextureScale() { return 800.0; }

void vRegisterSnapEdges(const CGPointArray& aPoints)
{
    // The edges belong to the view being drawn: an export, a pass that turned registration off or
    // drawing without a current view adds none.
    CR3DView* pView = pCurrent3DView();
    if (bSceneExporting() || !kvfacedraw::g_bSnapRegistration || pView == nullptr || aPoints.GetSize() == 0)
        return;
    pView->m_SnapBuffer.vAddOutline(kvfacedraw::nSnapKindFace, nullptr, aPoints);
}

// CRGLState -------------------------------------------------------------------

CRGLState::~CRGLState()
{
    // Capabilities are put back to the opposite of what was asked, the switched-off ones first.
    // One that was both disabled and enabled through the same object therefore ends disabled.
    CGLSink& gl = glSink();
    for (INT_PTR i = 0; i < m_aEnableAgain.GetSize(); ++i)
        gl.vEnable(m_aEnableAgain.GetAt(i));
    for (INT_PTR i = 0; i < m_aDisableAgain.GetSize(); ++i)
        gl.vDisable(m_aDisableAgain.GetAt(i));
    if (m_pSavedDepthMask != nullptr)
    {
        gl.vDepthMask(*m_pSavedDepthMask);
        delete m_pSavedDepthMask;
    }
}

// The capability is on after the object ends whether or not it was on before, so this is meant for
// one known to be on; vEnable is the mirror case.
void CRGLState::vDisable(UINT nCap)
{
    m_aEnableAgain.Add(nCap);
    glSink().vDisable(nCap);
}

void CRGLState::vEnable(UINT nCap)
{
    m_aDisableAgain.Add(nCap);
    glSink().vEnable(nCap);
}

void CRGLState::vSetDepthMask(bool bWrite)
{
    CGLSink& gl = glSink();
    // The mask is read from OpenGL, and a CRGLBatch flushes for that question, which ends its open
    // run.
    const bool bCurrent = gl.bGetDepthMask();
    if (bCurrent == bWrite)
        return;
    gl.vDepthMask(bWrite);
    // Only the first value found is kept. Starting from true, a change to false and back to true
    // still restores true, not the false in between.
    if (m_pSavedDepthMask == nullptr)
        m_pSavedDepthMask = new bool(bCurrent);
}

void vGLBeginTransparent(CRGLState& state)
{
    // Depth writing goes off so that a transparent face does not hide what is drawn behind it
    // later. The state object undoes the capabilities and the mask, but the blend function stays
    // as set here.
    state.vDisable(GL_LIGHTING);
    state.vSetDepthMask(false);
    state.vEnable(GL_BLEND);
    glSink().vBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// CRFaceApplier ---------------------------------------------------------------

CRFaceApplier::CRFaceApplier(const CGPoint& ptOrigin, const CGPoint& vAxis1, const CGPoint& vAxis2, double dScale,
                             double dVOffset)
    : m_ptOrigin(ptOrigin), m_vAxis1(vAxis1), m_vAxis2(vAxis2), m_dScale(dScale), m_dVOffset(dVOffset)
{
}

void vGetFaceAxes(const CGPointArray& aFace, CGPoint& ptOrigin, CGPoint& vAxis1, CGPoint& vAxis2)
{
    if (aFace.GetSize() == 0)
        return;
    // The first axis runs from the first point to the last, the second lies in the face at right
    // angles to it. An empty face leaves all three outputs as they were.
    ptOrigin = aFace.GetAt(0);
    vAxis1 = (aFace.GetAt(aFace.GetSize() - 1) - ptOrigin).GetUnit();
    vAxis2 = vAxis1.Cross(vGetUnitNormal(aFace)).GetUnit();
}

CRFaceApplier::CRFaceApplier(const CGPointArray& aFace, double dScale, double dVOffset)
    : m_dScale(dScale), m_dVOffset(dVOffset)
{
    vGetFaceAxes(aFace, m_ptOrigin, m_vAxis1, m_vAxis2);
}

void CRFaceApplier::GetUV(const CGPoint& p, double& u, double& v) const
{
    // Dividing by the axis length makes the result independent of it: 10 units along an axis of
    // length 2 give a dot product of 20, and at scale 5 that is 20 / (2 * 5) = 2, the same as 10 /
    // 5. A zero axis or scale gives 0 instead of a division by zero; the offset is still added to
    // v.
    const CGPoint d = p - m_ptOrigin;
    const double dLen1 = m_vAxis1.dLength() * m_dScale;
    const double dLen2 = m_vAxis2.dLength() * m_dScale;
    u = dLen1 != 0.0 ? d.dDot(m_vAxis1) / dLen1 : 0.0;
    v = (dLen2 != 0.0 ? d.dDot(m_vAxis2) / dLen2 : 0.0) + m_dVOffset;
}

void CRFaceApplier::vApply(const CGPoint& p)
{
    double u = 0.0;
    double v = 0.0;
    GetUV(p, u, v);
    // Only vApply feeds m_MaxV; code that just needs the numbers calls GetUV and leaves it alone.
    m_MaxV.vConsider(v, 0);
    glSink().vTexCoord(u, v);
}

// Texture coordinates -----------------------------------------------------------

void vPlanarUV(const CGPoint& ptOrigin, const CGPoint& p, double dAngle, double dScale, double& u, double& v)
{
    u = 0.0;
    v = 0.0;
    // A scale this small, such as the 0 of a face without planar texture, gives (0, 0) rather than
    // a huge or infinite value.
    if (std::fabs(dScale) <= kvfacedraw::dMinTextureScale)
        return;
    const CGPoint d = p - ptOrigin;
    CGPoint turned = d;
    // u is measured after turning the difference back by dAngle, v is the plain height. At angle 0
    // and scale 800 a point 400 along x and 200 up gets (0.5, 0.25).
    vRotateCGPoint(CGPoint(), d, -dAngle, turned);
    u = turned.x / dScale;
    v = d.z / dScale;
}

void vPlanarTexCoord(const CGPoint& ptOrigin, const CGPoint& p, double dAngle, double dScale)
{
    double u = 0.0;
    double v = 0.0;
    vPlanarUV(ptOrigin, p, dAngle, dScale, u, v);
    glSink().vTexCoord(u, v);
}

void vDistanceUV(const CGPoint& ptOrigin, const CGPoint& p, double dScale)
{
    // u is the distance in plan and so never negative: points equally far on either side of the
    // origin get the same u. A difference of (3, 4, 10) at scale 5 gives (1, 2). The scale must
    // not be 0, which vSceneDrawPolygon checks before it calls.
    const CGPoint d = p - ptOrigin;
    const double u = std::hypot(d.x, d.y) / dScale;
    const double v = d.z / dScale;
    glSink().vTexCoord(u, v);
    vCollectorPushUV(pGetPolygonCollector(), u, v);
}

void vPlaneUV(const CGPoint& p, const CRTextureFrame* pFrame, double& u, double& v)
{
    u = 0.0;
    v = 0.0;
    if (pFrame == nullptr || pFrame->m_pPlane == nullptr || std::fabs(pFrame->m_dScale) < kvfacedraw::dMinTextureScale)
        return;
    // The texture follows the plane's own coordinates: a plane x of 750 with an origin x of 250 at
    // scale 500 gives u = 1.
    const CGPoint q = pFrame->m_pPlane->GetPlanePnt(p);
    u = (q.x - pFrame->m_ptOrigin.x) / pFrame->m_dScale;
    v = (q.y - pFrame->m_ptOrigin.y) / pFrame->m_dScale;
}

// Vertex stream and polygons ------------------------------------------------------

void vSceneBegin(GLenum nMode)
{
    // The same test decides in begin, vertex and end, so an export must not start or stop between
    // them. While exporting, nothing goes to OpenGL through these three.
    if (bSceneExporting())
        vScenePolygonBegin(nMode != GL_POLYGON);
    else
        glSink().vBegin(nMode);
}

void vSceneVertex(const CGPoint& p)
{
    if (bSceneExporting())
        vScenePolygonVertex(p);
    else
        glSink().vVertex(p.x, p.y + kvfacedraw::g_dEndFaceLift, p.z);
}

void vSceneEnd()
{
    if (bSceneExporting())
        vScenePolygonEnd();
    else
        glSink().vEnd();
}

void vDrawOutlineLines(const CGPointArray& aPoints, bool bClosed)
{
    const INT_PTR n = aPoints.GetSize();
    if (n < 2)
        return;
    // Separate segments send inner points twice: a closed outline of 4 points is 4 segments with 8
    // vertices. CRGLBatch can join them to an open run of lines, while it would pass a line strip
    // or loop on by itself.
    vSceneBegin(GL_LINES);
    for (INT_PTR i = 0; i + 1 < n; ++i)
    {
        vSceneVertex(aPoints.GetAt(i));
        vSceneVertex(aPoints.GetAt(i + 1));
    }
    if (bClosed)
    {
        vSceneVertex(aPoints.GetAt(n - 1));
        vSceneVertex(aPoints.GetAt(0));
    }
    vSceneEnd();
}

void vSceneDrawPolygon(const CGPointArray& aPoints, int nMode, double dScale, bool bClosed)
{
    // Edges are registered before the mode is looked at, so they can be snapped to in whatever
    // mode the polygon is drawn.
    if (aPoints.GetSize() >= 2)
        vRegisterSnapEdges(aPoints);
    if (!kvfacedraw::bFillsPolygon(aPoints, nMode, bClosed))
        return;
    // OpenGL draws GL_POLYGON correctly only for convex outlines; other shapes need the functions
    // that tessellate.
    vSceneBegin(GL_POLYGON);
    const CGPoint& ptFirst = aPoints.GetAt(0);
    for (INT_PTR i = 0; i < aPoints.GetSize(); ++i)
    {
        if (dScale > 0.0)
            vDistanceUV(ptFirst, aPoints.GetAt(i), dScale);
        vSceneVertex(aPoints.GetAt(i));
    }
    vSceneEnd();
}

void vDrawPolygonWithUV(const CGPointArray& aPoints, const CRUVPolygon& aUVs)
{
    vRegisterSnapEdges(aPoints);
    vSceneBegin(GL_POLYGON);
    for (INT_PTR i = 0; i < aPoints.GetSize(); ++i)
    {
        // aUVs must have at least as many entries as aPoints, in the same order.
        const CRUVPair& uv = aUVs.GetAt(i);
        glSink().vTexCoord(uv.u, uv.v);
        vCollectorPushUV(pGetPolygonCollector(), uv.u, uv.v);
        vSceneVertex(aPoints.GetAt(i));
    }
    vSceneEnd();
}

void vSceneDrawPolygonEx(const CGPointArray& aOutline, const CGCArray<CGPointArray>* pHoles, int nMode,
                         CRFaceApplier& applier)
{
    if (aOutline.GetSize() < 2)
        return;
    if (nMode == nFaceModeOutline)
        kvfacedraw::vDrawClosedOutlines(aOutline, pHoles);
    else if (nMode == nFaceModeFilled)
    {
        // The default frame is enough, as the provider supplies the coordinates. It is taken back
        // when the block ends, so the next tessellated face does not inherit it.
        kvfacedraw::CUVProviderScope provider(&applier);
        GetFaceTesselator().vTessellate(CRTextureFrame(), aOutline, pHoles);
    }
}

void vGLDrawPolygon(int nMode, const CGPointArray& aPoints)
{
    if (!kvfacedraw::bFillsPolygon(aPoints, nMode, true))
        return;
    GetFaceTesselator().vTessellate(CRTextureFrame(), aPoints, nullptr);
}

void vDrawPolygonPlanarUV(const CGPointArray& aPoints, int nMode, double dScale, double dAngle)
{
    if (!kvfacedraw::bFillsPolygon(aPoints, nMode, true))
        return;
    vSceneBegin(GL_POLYGON);
    const CGPoint& ptOrigin = aPoints.GetAt(0);
    for (INT_PTR i = 0; i < aPoints.GetSize(); ++i)
    {
        double u = 0.0;
        double v = 0.0;
        vPlanarUV(ptOrigin, aPoints.GetAt(i), dAngle, dScale, u, v);
        glSink().vTexCoord(u, v);
        vCollectorPushUV(pGetPolygonCollector(), u, v);
        vSceneVertex(aPoints.GetAt(i));
    }
    vSceneEnd();
}

void vDrawPolygonApplier(const CGPointArray& aPoints, int nMode, CRFaceApplier& applier)
{
    if (!kvfacedraw::bFillsPolygon(aPoints, nMode, true))
        return;
    vSceneBegin(GL_POLYGON);
    for (INT_PTR i = 0; i < aPoints.GetSize(); ++i)
    {
        const CGPoint& p = aPoints.GetAt(i);
        applier.vApply(p);
        double u = 0.0;
        double v = 0.0;
        // vApply sends the coordinates but does not return them, so they are worked out again for
        // the collector. GetUV is used so that m_MaxV is not fed twice.
        applier.GetUV(p, u, v);
        vCollectorPushUV(pGetPolygonCollector(), u, v);
        vSceneVertex(p);
    }
    vSceneEnd();
}

void vDrawFaceTextured(const CGPointArray& aOutline, const CGCArray<CGPointArray>* pHoles, int nMode,
                       double dScale, double dAngle, const CGPoint& ptOffset)
{
    if (aOutline.GetSize() < 2)
        return;
    // bFillsPolygon is not used here because it would outline the face without its holes.
    if (nMode == nFaceModeOutline)
        kvfacedraw::vDrawClosedOutlines(aOutline, pHoles);
    else if (nMode == nFaceModeFilled)
        GetFaceTesselator().vTessellate(kvfacedraw::FrameOf(aOutline, ptOffset, dAngle, dScale), aOutline, pHoles);
}

void vDrawCapWithApplier(const CGPointArray& aOutline, int nMode, CRFaceApplier& applier)
{
    if (!kvfacedraw::bFillsPolygon(aOutline, nMode, true))
        return;
    kvfacedraw::CUVProviderScope provider(&applier);
    // Angle and scale can be 0, because the provider is asked before the frame.
    GetFaceTesselator().vTessellate(kvfacedraw::FrameOf(aOutline, CGPoint(), 0.0, 0.0), aOutline, nullptr);
}

void vDrawPlaneFace(int nMode, const CGPointArray& aOutline, const CGPointArray& /*aTextureOutline*/,
                    const CRRoofSurface* pPlane)
{
    if (!kvfacedraw::bFillsPolygon(aOutline, nMode, true))
        return;
    CRTextureFrame frame;
    frame.m_ptOrigin = aOutline.GetAt(0);
    // One texture repeat takes 500 units. With a null plane the vertex callback falls back to
    // planar coordinates at the same scale.
    frame.m_dScale = 500.0;
    frame.m_pPlane = pPlane;
    GetFaceTesselator().vTessellate(frame, aOutline, nullptr);
}

// CRTesselator --------------------------------------------------------------------

CRTesselator::CRTesselator()
{
    // The vertex and combine callbacks are registered in their DATA forms, since only those
    // receive the polygon data, here the texture frame. The begin, end and error callbacks take no
    // data.
    vSetCallback(GLU_TESS_BEGIN, (_GLUfuncptr)kvfacedraw::vFaceTessBegin);
    vSetCallback(GLU_TESS_END, (_GLUfuncptr)kvfacedraw::vFaceTessEnd);
    vSetCallback(GLU_TESS_VERTEX_DATA, (_GLUfuncptr)kvfacedraw::vFaceTessVertex);
    vSetCallback(GLU_TESS_COMBINE_DATA, (_GLUfuncptr)kvfacedraw::vFaceTessCombine);
    vSetCallback(GLU_TESS_ERROR, (_GLUfuncptr)kvfacedraw::vFaceTessError);
}

CRTesselator::~CRTesselator() = default;

void CRTesselator::vFinish()
{
    vClear();
    // This may run only after vEndPolygon: until then GLU can still hand the combined points to
    // the vertex callback.
    m_aCombined.vDeleteAll();
}

void CRTesselator::vTessellate(const CRTextureFrame& frame, const CGPointArray& aOutline,
                               const CGCArray<CGPointArray>* pHoles)
{
    // The frame is passed as the polygon data that comes back in the vertex callback, which only
    // reads it. It has to stay alive until vEndPolygon.
    vBeginPolygon(const_cast<CRTextureFrame*>(&frame));
    vAddContour(aOutline);
    if (bSceneExporting()) {
        vSceneWritePolygon(aOutline);
        CRPolygonCollector* pCollector = pGetPolygonCollector();
        for (INT_PTR i = 0; i < aOutline.GetSize(); ++i) {
            const CGPoint& p = aOutline.GetAt(i);
            double u = 0.0;
            double v = 0.0;
            // The order of provider, plane and planar coordinates matches vFaceTessVertex. If only
            // one of them changed, an exported face would carry another texture position than the
            // drawn one.
            if (const CRFaceApplier* pApplier = pGetUVProvider())
                pApplier->GetUV(p, u, v);
            else if (frame.m_pPlane != nullptr)
                vPlaneUV(p, &frame, u, v);
            else
                vPlanarUV(frame.m_ptOrigin, p + frame.m_ptOffset, frame.m_dAngle, frame.m_dScale, u, v);
            vCollectorPushUV(pCollector, u, v);
        }
    }
    if (pHoles != nullptr)
        for (INT_PTR i = 0; i < pHoles->GetSize(); ++i)
            if (const CGPointArray* pHole = pHoles->GetAt(i))
                vAddContour(*pHole);
    vEndPolygon();
    vFinish();
}

void CRTesselator::vTessellateRing(const CRTextureFrame& frame, const CGPointArray& aOutline,
                                   const CGPointArray& aHole)
{
    // The same steps as vTessellate for exactly one hole, but with no output to a scene export.
    vBeginPolygon(const_cast<CRTextureFrame*>(&frame));
    vAddContour(aOutline);
    vAddContour(aHole);
    vEndPolygon();
    vFinish();
}

CRTesselator& GetFaceTesselator()
{
    // One per drawing thread: the separate window's frame tessellates on
    // its own thread while the interface thread draws another 3D frame,
    // and a face's contours, combined points and vertex callback belong to
    // the pass that began it.
    thread_local CRTesselator s_tesselator;
    return s_tesselator;
}

// CRGLBatch -------------------------------------------------------------------------

namespace kvfacedraw
{
// Bits of nSet that tell which attributes of a CVertex hold a value; clearing nSet drops all three
// without touching the numbers.
enum : unsigned
{
    nSetNormal = 1,
    nSetUV = 2,
    nSetColour = 4,
};

// The primitive a mode's faces or edges are sent on in; false when the mode
// is passed on as it came.
bool bBatchedAs(GLenum nMode, GLenum& nBatch)
{
    // Fans, strips and polygons become separate triangles because those of successive primitives
    // can share one begin/end pair. Strips or fans put together would join up wrongly.
    switch (nMode) {
    case GL_POLYGON:
    case GL_TRIANGLE_FAN:
    case GL_TRIANGLE_STRIP:
    case GL_TRIANGLES: nBatch = GL_TRIANGLES; return true;
    case GL_LINES: nBatch = GL_LINES; return true;
    default: return false;
    }
}

// A vertex or attribute goes straight on outside a begin/end pair, and
// inside one that is passed on as it came.
bool bPassedOn(bool bReceiving, bool bAsItCame) { return !bReceiving || bAsItCame; }
} // namespace kvfacedraw

// The target is the sink in force when the batch is made; it must outlive the batch, whose
// destructor still sends to it.
CRGLBatch::CRGLBatch(bool bHoldState) : m_target(glSink()), m_scope(this), m_bHoldState(bHoldState) {}

CRGLBatch::~CRGLBatch() { vFlush(); }

void CRGLBatch::vEndRun()
{
    // m_sentInRun lists the attributes sent since the run was opened. They are repeated straight
    // to the target, past the comparison in vSendColour and its fellows, which would drop them as
    // already known.
    if (m_bOpen) {
        m_target.vEnd();
        // A display list need not keep what was set after the last vertex
        // of a primitive as the current value behind it: sent again.
        const CVertex last = m_sentInRun;
        m_bOpen = false;
        if ((last.nSet & kvfacedraw::nSetColour) != 0)
            m_target.vColorAlpha(last.c[0], last.c[1], last.c[2], last.c[3]);
        if ((last.nSet & kvfacedraw::nSetNormal) != 0)
            m_target.vNormal(last.n[0], last.n[1], last.n[2]);
        if ((last.nSet & kvfacedraw::nSetUV) != 0)
            m_target.vTexCoord(last.uv[0], last.uv[1]);
    }
    m_bOpen = false;
    m_sentInRun.nSet = 0;
}

void CRGLBatch::CVertex::vSetNormal(double x, double y, double z)
{
    n[0] = x;
    n[1] = y;
    n[2] = z;
    nSet |= kvfacedraw::nSetNormal;
}

void CRGLBatch::CVertex::vSetUV(double u, double v)
{
    uv[0] = u;
    uv[1] = v;
    nSet |= kvfacedraw::nSetUV;
}

void CRGLBatch::CVertex::vSetColour(double r, double g, double b, double a)
{
    c[0] = r;
    c[1] = g;
    c[2] = b;
    c[3] = a;
    nSet |= kvfacedraw::nSetColour;
}

// A holding batch sends no attribute OpenGL already has as its current value.
void CRGLBatch::vSendColour(double r, double g, double b, double a)
{
    // m_known counts only while its bit is set, so after vForgetState the first value goes out
    // even if it is the same. The comparison is exact; a batch that holds no state sends every
    // time.
    if (m_bHoldState && (m_known.nSet & kvfacedraw::nSetColour) != 0 && m_known.c[0] == r && m_known.c[1] == g &&
        m_known.c[2] == b && m_known.c[3] == a)
        return;
    m_target.vColorAlpha(r, g, b, a);
    m_known.vSetColour(r, g, b, a);
    // Inside an open run the value is noted as well, for vEndRun to repeat.
    if (m_bOpen)
        m_sentInRun.vSetColour(r, g, b, a);
}

void CRGLBatch::vSendNormal(double x, double y, double z)
{
    if (m_bHoldState && (m_known.nSet & kvfacedraw::nSetNormal) != 0 && m_known.n[0] == x && m_known.n[1] == y &&
        m_known.n[2] == z)
        return;
    m_target.vNormal(x, y, z);
    m_known.vSetNormal(x, y, z);
    if (m_bOpen)
        m_sentInRun.vSetNormal(x, y, z);
}

void CRGLBatch::vSendUV(double u, double v)
{
    if (m_bHoldState && (m_known.nSet & kvfacedraw::nSetUV) != 0 && m_known.uv[0] == u && m_known.uv[1] == v)
        return;
    m_target.vTexCoord(u, v);
    m_known.vSetUV(u, v);
    if (m_bOpen)
        m_sentInRun.vSetUV(u, v);
}

// The attributes held between primitives go before the next primitive they
// can change: a colour always, a normal only for lit or textured drawing,
// texture coordinates only for textured drawing. bAll sends them whatever
// comes next.
void CRGLBatch::vSendHeldAttributes(bool bAll)
{
    if (m_held.nSet == 0)
        return;
    auto bKnownOff = [&](GLenum nCap) {
        // A capability counts as off only when a disable was the last thing sent for it. One never
        // mentioned may be on, so the attribute goes out.
        for (const auto& cap : m_aCaps)
            if (cap.first == nCap)
                return cap.second.bSent && cap.second.adSent[0] == 0.0;
        return false;
    };
    // With texturing and lighting both known to be off, a held colour is sent while a normal and
    // texture coordinates stay in m_held for a later primitive. The pending state must have been
    // sent before this, or the answer would be out of date.
    const bool bTextured = bAll || !bKnownOff(GL_TEXTURE_2D);
    const bool bLit = bAll || !bKnownOff(GL_LIGHTING);
    if ((m_held.nSet & kvfacedraw::nSetColour) != 0) {
        m_held.nSet &= ~unsigned(kvfacedraw::nSetColour);
        vSendColour(m_held.c[0], m_held.c[1], m_held.c[2], m_held.c[3]);
    }
    if ((m_held.nSet & kvfacedraw::nSetNormal) != 0 && (bLit || bTextured)) {
        m_held.nSet &= ~unsigned(kvfacedraw::nSetNormal);
        vSendNormal(m_held.n[0], m_held.n[1], m_held.n[2]);
    }
    if ((m_held.nSet & kvfacedraw::nSetUV) != 0 && bTextured) {
        m_held.nSet &= ~unsigned(kvfacedraw::nSetUV);
        vSendUV(m_held.uv[0], m_held.uv[1]);
    }
}

void CRGLBatch::vHold(int nKind, double a, double b)
{
    // A later request replaces an earlier one. With a line width of 1 sent, asking for 2 and then
    // 1 again before the next primitive sends nothing.
    CHeld& held = m_aHeld[nKind];
    held.bAsked = true;
    held.adAsked[0] = a;
    held.adAsked[1] = b;
    m_bAnyAsked = true;
}

namespace kvfacedraw
{
// The capabilities that change how polygons are drawn and nothing else.
bool bPolygonsOnly(GLenum nCap)
{
    // A run of lines need not be broken for these; everything else has to reach OpenGL before any
    // primitive that follows.
    switch (nCap) {
    case GL_POLYGON_OFFSET_FILL:
    case GL_POLYGON_OFFSET_LINE:
    case GL_POLYGON_OFFSET_POINT:
    case GL_CULL_FACE:
    case GL_POLYGON_SMOOTH:
    case GL_POLYGON_STIPPLE: return true;
    default: return false;
    }
}

// Whether what is asked for is not what OpenGL was last sent.
bool bDiffers(const bool bSent, const bool bAsked, const double* adSent, const double* adAsked)
{
    // After vForgetState nothing counts as sent, so any request differs.
    return bAsked && (!bSent || adSent[0] != adAsked[0] || adSent[1] != adAsked[1]);
}
} // namespace kvfacedraw

void CRGLBatch::vSendState(bool bPolygons)
{
    if (!m_bAnyAsked)
        return;
    // Cleared first, then raised again by each request that has to wait for a polygon.
    m_bAnyAsked = false;
    auto bSend = [&](CHeld& held, bool bPolygonsOnly = false) {
        // What only polygons are drawn with waits for the next polygon.
        if (bPolygonsOnly && !bPolygons) {
            m_bAnyAsked = m_bAnyAsked || held.bAsked;
            return false;
        }
        const bool bDiffers = kvfacedraw::bDiffers(held.bSent, held.bAsked, held.adSent, held.adAsked);
        held.bAsked = false;
        if (!bDiffers)
            return false;
        // OpenGL takes no state calls between begin and end, so a real change closes the run. A
        // request equal to what was sent does not get here and the run goes on.
        vEndRun();
        held.bSent = true;
        held.adSent[0] = held.adAsked[0];
        held.adSent[1] = held.adAsked[1];
        return true;
    };
    for (auto& cap : m_aCaps)
        if (bSend(cap.second, kvfacedraw::bPolygonsOnly(cap.first))) {
            if (cap.second.adSent[0] != 0.0)
                m_target.vEnable(cap.first);
            else
                m_target.vDisable(cap.first);
        }
    CHeld& front = m_aHeld[nHeldFront];
    CHeld& back = m_aHeld[nHeldBack];
    // Both sides asked for the same mode go in one call.
    const bool bBoth = bPolygons && front.bAsked && back.bAsked && front.adAsked[0] == back.adAsked[0] &&
                       kvfacedraw::bDiffers(front.bSent, front.bAsked, front.adSent, front.adAsked) &&
                       kvfacedraw::bDiffers(back.bSent, back.bAsked, back.adSent, back.adAsked);
    if (bBoth) {
        // These calls only mark both sides as sent. Their requests are gone afterwards, so the
        // single-side calls below do nothing. bBoth had to be worked out before, since bSend
        // clears bAsked.
        bSend(back);
        bSend(front);
        m_target.vPolygonMode(GL_FRONT_AND_BACK, GLenum(front.adSent[0]));
    }
    if (bSend(front, true))
        m_target.vPolygonMode(GL_FRONT, GLenum(front.adSent[0]));
    if (bSend(back, true))
        m_target.vPolygonMode(GL_BACK, GLenum(back.adSent[0]));
    if (CHeld& h = m_aHeld[nHeldOffset]; bSend(h, true))
        m_target.vPolygonOffset(h.adSent[0], h.adSent[1]);
    // The width also affects lines, so unlike the offset and the winding it does not wait for a
    // polygon.
    if (CHeld& h = m_aHeld[nHeldLineWidth]; bSend(h))
        m_target.vLineWidth(h.adSent[0]);
    if (CHeld& h = m_aHeld[nHeldWinding]; bSend(h, true))
        m_target.vFrontFace(GLenum(h.adSent[0]));
    if (CHeld& h = m_aHeld[nHeldDepthMask]; bSend(h))
        m_target.vDepthMask(h.adSent[0] != 0.0);
    if (CHeld& h = m_aHeld[nHeldBlend]; bSend(h))
        m_target.vBlendFunc(GLenum(h.adSent[0]), GLenum(h.adSent[1]));
    // A double holds every 32-bit texture name exactly, so the way through adSent loses nothing.
    if (CHeld& h = m_aHeld[nHeldTexture]; bSend(h))
        m_target.vBindTexture(GL_TEXTURE_2D, (unsigned int)h.adSent[0]);
}

void CRGLBatch::vSendPushes()
{
    // Held pushes have seen no matrix change since they were asked for, so sending them late saves
    // the same matrix. Primitives sent in batches leave them waiting, because the matrix on top is
    // the same either way.
    if (m_nPushes == 0)
        return;
    vEndRun();
    for (; m_nPushes > 0; --m_nPushes)
        m_target.vPushMatrix();
}

void CRGLBatch::vForgetState()
{
    // For calls that change OpenGL's state without the batch seeing how. Only the record of what
    // was sent is dropped, so the next request for any value goes out in full.
    m_known.nSet = 0;
    for (auto& cap : m_aCaps)
        cap.second.bSent = false;
    for (CHeld& held : m_aHeld)
        held.bSent = false;
}

void CRGLBatch::vFlush()
{
    // Afterwards nothing is held back and no run is open. The attributes come last, once the run
    // is closed, and all of them go, since the call that follows may depend on any of them.
    vSendState();
    vSendPushes();
    vEndRun();
    vSendHeldAttributes(true);
}

bool CRGLBatch::bHoldCap(GLenum nCap, bool bOn)
{
    // Inside a primitive, or in a batch that holds no state, the caller has to flush and send the
    // call itself.
    if (!m_bHoldState || m_bReceiving)
        return false;
    auto it = m_aCaps.begin();
    while (it != m_aCaps.end() && it->first != nCap)
        ++it;
    // An entry stays in the list after it is sent, as it remembers the last value OpenGL got.
    if (it == m_aCaps.end())
        it = m_aCaps.insert(it, {nCap, CHeld {}});
    it->second.bAsked = true;
    it->second.adAsked[0] = bOn ? 1.0 : 0.0;
    m_bAnyAsked = true;
    return true;
}

bool CRGLBatch::bHolds() const { return m_bHoldState && !m_bReceiving; }

void CRGLBatch::vBegin(GLenum nMode)
{
    // Only attributes set inside this primitive are collected in m_current; earlier ones are in
    // m_held or already sent. m_anPolygonMode follows the requests rather than what was sent, so
    // the test below sees a mode that is still held.
    m_nMode = nMode;
    m_bReceiving = true;
    m_current.nSet = 0;
    m_aVertices.clear();
    GLenum nBatch = 0;
    // Faces drawn as outlines or points keep their own edges: split into
    // triangles they would show the splits.
    m_bAsItCame = !kvfacedraw::bBatchedAs(nMode, nBatch) ||
                  (nBatch == GL_TRIANGLES && (m_anPolygonMode[0] != GL_FILL || m_anPolygonMode[1] != GL_FILL));
    if (m_bAsItCame) {
        // Passed on as it comes; what is held goes into it, before its
        // first vertex.
        vSendState();
        // State and pushes close the open run only if they have something to send, so vEndRun is
        // still needed before the new begin.
        vSendPushes();
        vEndRun();
        m_target.vBegin(nMode);
        m_nOpen = nMode;
        m_bOpen = true;
        vSendHeldAttributes(true);
    }
}

void CRGLBatch::vVertex(double x, double y, double z)
{
    if (kvfacedraw::bPassedOn(m_bReceiving, m_bAsItCame)) {
        m_target.vVertex(x, y, z);
        return;
    }
    // The vertex takes a copy of the attributes set so far, so a later change in the same
    // primitive does not reach back to it.
    CVertex v = m_current;
    v.p[0] = x;
    v.p[1] = y;
    v.p[2] = z;
    m_aVertices.push_back(v);
}

void CRGLBatch::vNormal(double x, double y, double z)
{
    // In a gathered primitive the normal is only noted for the vertices to come; in one passed on
    // it is sent as well. Between primitives a holding batch keeps it in m_held, where a newer one
    // replaces it unsent. vTexCoord and vColorAlpha work the same way.
    if (m_bReceiving)
        m_current.vSetNormal(x, y, z);
    else if (m_bHoldState) {
        m_held.vSetNormal(x, y, z);
        return;
    }
    if (kvfacedraw::bPassedOn(m_bReceiving, m_bAsItCame))
        vSendNormal(x, y, z);
}

void CRGLBatch::vTexCoord(double u, double v)
{
    if (m_bReceiving)
        m_current.vSetUV(u, v);
    else if (m_bHoldState) {
        m_held.vSetUV(u, v);
        return;
    }
    if (kvfacedraw::bPassedOn(m_bReceiving, m_bAsItCame))
        vSendUV(u, v);
}

void CRGLBatch::vColor(double r, double g, double b)
{
    // The same current colour as glColor3d leaves.
    vColorAlpha(r, g, b, 1.0);
}

void CRGLBatch::vColorAlpha(double r, double g, double b, double a)
{
    if (m_bReceiving)
        m_current.vSetColour(r, g, b, a);
    else if (m_bHoldState) {
        m_held.vSetColour(r, g, b, a);
        return;
    }
    if (kvfacedraw::bPassedOn(m_bReceiving, m_bAsItCame))
        vSendColour(r, g, b, a);
}

void CRGLBatch::vSendAttributes(const CVertex& v)
{
    if ((v.nSet & kvfacedraw::nSetColour) != 0)
        vSendColour(v.c[0], v.c[1], v.c[2], v.c[3]);
    if ((v.nSet & kvfacedraw::nSetNormal) != 0)
        vSendNormal(v.n[0], v.n[1], v.n[2]);
    if ((v.nSet & kvfacedraw::nSetUV) != 0)
        vSendUV(v.uv[0], v.uv[1]);
}

void CRGLBatch::vSendVertex(const CVertex& v)
{
    // The attributes have to go first, since the vertex call fixes them.
    vSendAttributes(v);
    m_target.vVertex(v.p[0], v.p[1], v.p[2]);
}

void CRGLBatch::vSendPrimitive()
{
    GLenum nBatch = 0;
    kvfacedraw::bBatchedAs(m_nMode, nBatch);
    const std::vector<CVertex>& a = m_aVertices;
    const size_t n = a.size();
    // A vertex sent again out of its turn needs every attribute that varies
    // over the primitive: one set inside it only after its first vertex
    // leaves the first vertex with the value from before, which only the
    // primitive as it came keeps.
    const bool bRepeatable = n == 0 || a.front().nSet == a.back().nSet;
    if (!bRepeatable) {
        vSendState();
        vEndRun();
        m_target.vBegin(m_nMode);
        vSendHeldAttributes(true);
        for (const CVertex& v : a)
            vSendVertex(v);
        // Attributes set after the last vertex are sent too, so that they are current behind the
        // primitive as they would be without the batch.
        vSendAttributes(m_current);
        m_held.nSet &= ~m_current.nSet;
        m_target.vEnd();
        return;
    }
    auto vOpen = [&] {
        // This runs only once there is a triangle or line to send: a polygon of two points neither
        // breaks the run nor sends state. For lines, the settings that concern only polygons keep
        // waiting.
        vSendState(nBatch != GL_LINES);
        if (!m_bOpen || m_nOpen != nBatch) {
            vEndRun();
            m_target.vBegin(nBatch);
            m_nOpen = nBatch;
            m_bOpen = true;
        }
        // What was held goes into the run, before the vertex it is for: a
        // display list keeps a colour, normal or texture coordinates given
        // between a state call and a begin as a current value of its own,
        // which OpenGL takes in again, and checks its state for, at every
        // replay; inside the primitive they are part of its vertices.
        vSendHeldAttributes(false);
    };
    auto vTriangle = [&](size_t i, size_t j, size_t k) {
        vOpen();
        vSendVertex(a[i]);
        vSendVertex(a[j]);
        vSendVertex(a[k]);
    };
    switch (m_nMode) {
    // A polygon of 5 points becomes 0-1-2, 0-2-3 and 0-3-4: 9 vertices, with vertex 0 sent three
    // times. This is why every vertex must carry its attributes.
    case GL_POLYGON:
    case GL_TRIANGLE_FAN:
        // The triangles the rasteriser splits a convex polygon into.
        for (size_t i = 1; i + 1 < n; ++i)
            vTriangle(0, i, i + 1);
        break;
    // A strip of 5 points becomes 0-1-2, 2-1-3 and 2-3-4.
    case GL_TRIANGLE_STRIP:
        // Every second triangle turned back, so that all keep the strip's winding.
        for (size_t i = 0; i + 2 < n; ++i)
            if (i % 2 == 0)
                vTriangle(i, i + 1, i + 2);
            else
                vTriangle(i + 1, i, i + 2);
        break;
    case GL_TRIANGLES:
        // One or two vertices left over at the end make no triangle and are dropped, as OpenGL
        // does; an odd vertex of GL_LINES goes the same way.
        for (size_t i = 0; i + 2 < n; i += 3)
            vTriangle(i, i + 1, i + 2);
        break;
    case GL_LINES:
        for (size_t i = 0; i + 1 < n; i += 2) {
            vOpen();
            vSendVertex(a[i]);
            vSendVertex(a[i + 1]);
        }
        break;
    default: break;
    }
    // The current attributes as the primitive left them; what it set itself
    // stands over what was held from before it.
    vSendAttributes(m_current);
    // Without this, a normal held back during unlit drawing would later replace the newer one this
    // primitive has just set.
    m_held.nSet &= ~m_current.nSet;
}

void CRGLBatch::vLine(double x0, double y0, double z0, double x1, double y1, double z1)
{
    // Into an open run of lines, with no state asked for and no attribute
    // held, the primitive would send its two vertices and nothing else.
    if (m_bReceiving || !m_bOpen || m_nOpen != GL_LINES || m_bAnyAsked || m_held.nSet != 0) {
        // The full way round sends the pending state and attributes and opens a run of lines, so
        // the next plain line can take the short way.
        vBegin(GL_LINES);
        vVertex(x0, y0, z0);
        vVertex(x1, y1, z1);
        vEnd();
        return;
    }
    // What vBegin and vEnd leave behind.
    m_nMode = GL_LINES;
    m_bAsItCame = false;
    m_current.nSet = 0;
    m_target.vVertex(x0, y0, z0);
    m_target.vVertex(x1, y1, z1);
}

void CRGLBatch::vEnd()
{
    // An end without a begin is ignored.
    if (!m_bReceiving)
        return;
    if (!m_bAsItCame)
        vSendPrimitive();
    else
        vEndRun();
    m_bReceiving = false;
    // The vector keeps its memory when cleared, so the next primitive seldom has to allocate.
    m_aVertices.clear();
}

// A matrix call ends the open run and sends the pushes held; the held state
// waits on, since no matrix depends on it.
void CRGLBatch::vTranslate(double x, double y, double z)
{
    // The pushes must save the matrix as it was before this change, or the matching pop would
    // bring back the changed one.
    vSendPushes();
    vEndRun();
    m_bModelViewKnown = false;
    m_target.vTranslate(x, y, z);
}
void CRGLBatch::vRotate(double dAngle, double x, double y, double z)
{
    vSendPushes();
    vEndRun();
    m_bModelViewKnown = false;
    m_target.vRotate(dAngle, x, y, z);
}
void CRGLBatch::vPushMatrix()
{
    if (bHolds()) {
        // The matrix on top stays the same, so neither the run nor the remembered model-view
        // matrix is touched. A push and pop with no matrix change between them then cost nothing.
        ++m_nPushes;
        return;
    }
    vSendPushes();
    vEndRun();
    m_target.vPushMatrix();
}
void CRGLBatch::vPopMatrix()
{
    // A push not yet sent is taken back: the matrix did not change between.
    if (bHolds() && m_nPushes > 0) {
        --m_nPushes;
        return;
    }
    vSendPushes();
    vEndRun();
    m_bModelViewKnown = false;
    m_target.vPopMatrix();
}
void CRGLBatch::vMatrixMode(GLenum nMode)
{
    // OpenGL has a stack for each matrix mode, so held pushes must go out while the mode they were
    // asked in is still set.
    vSendPushes();
    vEndRun();
    m_target.vMatrixMode(nMode);
}
GLenum CRGLBatch::nGetMatrixMode()
{
    // OpenGL answers no state query between begin and end.
    vEndRun();
    return m_target.nGetMatrixMode();
}
void CRGLBatch::vEnable(GLenum nCap)
{
    if (bHoldCap(nCap, true))
        return;
    vFlush();
    m_target.vEnable(nCap);
}
void CRGLBatch::vDisable(GLenum nCap)
{
    if (bHoldCap(nCap, false))
        return;
    vFlush();
    m_target.vDisable(nCap);
}
void CRGLBatch::vPolygonMode(GLenum nFace, GLenum nMode)
{
    // Noted when asked for, even if the call itself is held, because vBegin decides by it whether
    // polygons may be split.
    if (nFace != GL_BACK)
        m_anPolygonMode[0] = nMode;
    if (nFace != GL_FRONT)
        m_anPolygonMode[1] = nMode;
    // A request for both sides is kept as two; vSendState joins them again when both have changed
    // to the same mode.
    if (bHolds() && (nFace == GL_FRONT || nFace == GL_BACK || nFace == GL_FRONT_AND_BACK)) {
        if (nFace != GL_BACK)
            vHold(nHeldFront, double(nMode));
        if (nFace != GL_FRONT)
            vHold(nHeldBack, double(nMode));
        return;
    }
    vFlush();
    m_target.vPolygonMode(nFace, nMode);
}
void CRGLBatch::vPolygonOffset(double dFactor, double dUnits)
{
    // Outside a primitive a holding batch only notes the value; otherwise everything gathered so
    // far is flushed first, so that it is still drawn with the old one. The setters below follow
    // the same pattern.
    if (bHolds()) {
        vHold(nHeldOffset, dFactor, dUnits);
        return;
    }
    vFlush();
    m_target.vPolygonOffset(dFactor, dUnits);
}
void CRGLBatch::vFrontFace(GLenum nMode)
{
    if (bHolds()) {
        vHold(nHeldWinding, double(nMode));
        return;
    }
    vFlush();
    m_target.vFrontFace(nMode);
}
void CRGLBatch::vBlendFunc(GLenum nSource, GLenum nTarget)
{
    if (bHolds()) {
        vHold(nHeldBlend, double(nSource), double(nTarget));
        return;
    }
    vFlush();
    m_target.vBlendFunc(nSource, nTarget);
}
void CRGLBatch::vDepthMask(bool bWrite)
{
    if (bHolds()) {
        vHold(nHeldDepthMask, bWrite ? 1.0 : 0.0);
        return;
    }
    vFlush();
    m_target.vDepthMask(bWrite);
}
void CRGLBatch::vLineWidth(double dWidth)
{
    if (bHolds()) {
        vHold(nHeldLineWidth, dWidth);
        return;
    }
    vFlush();
    m_target.vLineWidth(dWidth);
}
// Calls that are not held flush first: what was gathered before them must be drawn with the old
// setting.
void CRGLBatch::vLineStipple(int nFactor, unsigned short nPattern) { vFlush(); m_target.vLineStipple(nFactor, nPattern); }
void CRGLBatch::vPolygonStipple(const unsigned char* pMask) { vFlush(); m_target.vPolygonStipple(pMask); }
// The held state must reach OpenGL before the push, or the pop would bring back values older than
// those last asked for.
void CRGLBatch::vPushAttrib(GLbitfield nMask) { vFlush(); m_target.vPushAttrib(nMask); }
void CRGLBatch::vPopAttrib()
{
    vFlush();
    m_bModelViewKnown = false;
    m_target.vPopAttrib();
    // The batch does not follow what the pop restores, so it can no longer tell which values are
    // in force.
    vForgetState();
}
void CRGLBatch::vGetColor(double* pColour) { vFlush(); m_target.vGetColor(pColour); }
// Names matter only to what is drawn under them: the held state waits on.
void CRGLBatch::vLoadName(unsigned int nName)
{
    // OpenGL takes no name change between begin and end, and what was gathered so far belongs to
    // the previous name.
    vEndRun();
    m_target.vLoadName(nName);
}
void CRGLBatch::vNewList(unsigned int nList, GLenum nMode)
{
    // What came before the list must not end up in it. Forgetting the state afterwards makes the
    // list record the settings its primitives need, instead of leaving out those that happened to
    // be current.
    vFlush();
    m_target.vNewList(nList, nMode);
    vForgetState();
}
void CRGLBatch::vEndList()
{
    // The last run still belongs to the list. A list that was only compiled has not changed
    // OpenGL's state, so what was sent into it says nothing about the state now.
    vFlush();
    m_target.vEndList();
    vForgetState();
}
void CRGLBatch::vCallList(unsigned int nList)
{
    // The list may use the current colour or texture and leave others behind, and may move the
    // matrix, so everything goes out before it and nothing is taken as known after it.
    vFlush();
    m_bModelViewKnown = false;
    m_target.vCallList(nList);
    vForgetState();
}
void CRGLBatch::vDeleteLists(unsigned int nList, int nRange) { vFlush(); m_target.vDeleteLists(nList, nRange); }
unsigned int CRGLBatch::nGenTexture() { vFlush(); return m_target.nGenTexture(); }
void CRGLBatch::vDeleteTexture(unsigned int nTexture)
{
    vFlush();
    m_target.vDeleteTexture(nTexture);
    // A bound texture deleted leaves texture 0 bound.
    m_aHeld[nHeldTexture].bSent = false;
}
void CRGLBatch::vBindTexture(GLenum nTarget, unsigned int nTexture)
{
    // Only this target is held, since vSendState binds held textures to GL_TEXTURE_2D.
    if (bHolds() && nTarget == GL_TEXTURE_2D) {
        vHold(nHeldTexture, double(nTexture));
        return;
    }
    vFlush();
    m_target.vBindTexture(nTarget, nTexture);
}
void CRGLBatch::vTexParameter(GLenum nTarget, GLenum nName, GLint nValue)
{
    // The parameter goes to the texture bound at that moment, so a held binding must be sent
    // first; the same holds for the image and mipmap calls below.
    vFlush();
    m_target.vTexParameter(nTarget, nName, nValue);
}
void CRGLBatch::vTexEnv(GLenum nName, GLint nValue) { vFlush(); m_target.vTexEnv(nName, nValue); }
void CRGLBatch::vTexImage2D(GLint nInternal, int nWidth, int nHeight, GLenum nFormat, const void* pPixels)
{
    vFlush();
    m_target.vTexImage2D(nInternal, nWidth, nHeight, nFormat, pPixels);
}
void CRGLBatch::vPixelStore(GLenum nName, GLint nValue) { vFlush(); m_target.vPixelStore(nName, nValue); }
void CRGLBatch::vBuild2DMipmaps(GLint nComponents, int nWidth, int nHeight, GLenum nFormat, const void* pPixels)
{
    vFlush();
    m_target.vBuild2DMipmaps(nComponents, nWidth, nHeight, nFormat, pPixels);
}
bool CRGLBatch::bIsTexture(unsigned int nTexture) { vFlush(); return m_target.bIsTexture(nTexture); }
// Without the flush the answer would miss a binding that is still held.
unsigned int CRGLBatch::nGetBoundTexture() { vFlush(); return m_target.nGetBoundTexture(); }
void CRGLBatch::vGetMaterial(GLenum nName, float* pValues) { vFlush(); m_target.vGetMaterial(nName, pValues); }
// The chord faces' record asks it at every vertex; it changes only through
// the matrix calls above, so a run goes on past the question (a push held
// back leaves the same matrix on top).
void CRGLBatch::vGetModelView(double* pMatrix)
{
    if (!m_bModelViewKnown) {
        // Only the first question after a matrix change reaches OpenGL and costs the open run;
        // until the next change the answer comes from the 16 kept numbers.
        vEndRun();
        m_target.vGetModelView(m_adModelView);
        m_bModelViewKnown = true;
    }
    for (int i = 0; i < 16; ++i)
        pMatrix[i] = m_adModelView[i];
}
// The flush makes a held mask count. CRGLState::vSetDepthMask relies on this, as it saves the
// answer to put it back later.
bool CRGLBatch::bGetDepthMask() { vFlush(); return m_target.bGetDepthMask(); }
