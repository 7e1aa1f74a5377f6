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
double g_dEndFaceLift = 0.0;
COLORREF g_crOutline = RGB(109, 56, 31);
CRFaceApplier* g_pUVProvider = nullptr;
bool g_bSnapRegistration = true;
// The kind 3D face edges have in the snap buffer.
constexpr short nSnapKindFace = 14;

// Below this a texture scale maps every point to (0, 0).
constexpr double dMinTextureScale = 0.1;

double dChannel(COLORREF cr, int nShift) { return (double)((cr >> nShift) & 0xFF) / 255.0; }

void CALLBACK vFaceTessBegin(GLenum nType) { glSink().vBegin(nType); }

void CALLBACK vFaceTessEnd() { glSink().vEnd(); }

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
    auto* pPoint = new CGPoint(pCoords[0], pCoords[1], pCoords[2]);
    GetFaceTesselator().m_aCombined.Add(pPoint);
    *ppOut = pPoint;
}

void CALLBACK vFaceTessError(GLenum nError)
{
    // A face GLU cannot split is simply not drawn.
    (void)gluErrorString(nError);
}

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
    explicit CUVProviderScope(CRFaceApplier* pApplier) : m_pPrevious(g_pUVProvider) { g_pUVProvider = pApplier; }
    ~CUVProviderScope() { g_pUVProvider = m_pPrevious; }
    CUVProviderScope(const CUVProviderScope&) = delete;
    CUVProviderScope& operator=(const CUVProviderScope&) = delete;

private:
    CRFaceApplier* m_pPrevious;
};
} // namespace kvfacedraw

void vSetEndFaceLift(double dLift) { kvfacedraw::g_dEndFaceLift = dLift; }
double dGetEndFaceLift() { return kvfacedraw::g_dEndFaceLift; }
void vSetOutlineColor(COLORREF cr) { kvfacedraw::g_crOutline = cr; }
COLORREF crGetOutlineColor() { return kvfacedraw::g_crOutline; }
void vSetUVProvider(CRFaceApplier* pApplier) { kvfacedraw::g_pUVProvider = pApplier; }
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
    vGLFaceNormal(vNormal, aOutline.GetAt(n == 3 ? 2 : 3), aOutline.GetAt(1), aOutline.GetAt(0));
}

void vSetOutlineNormalReversed(CGPoint& vOut, const CGPointArray& aOutline)
{
    const INT_PTR n = aOutline.GetSize();
    if (n < 3)
    {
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
    CR3DView* pView = pCurrent3DView();
    if (bSceneExporting() || !kvfacedraw::g_bSnapRegistration || pView == nullptr || aPoints.GetSize() == 0)
        return;
    pView->m_SnapBuffer.vAddOutline(kvfacedraw::nSnapKindFace, nullptr, aPoints);
}

// CRGLState -------------------------------------------------------------------

CRGLState::~CRGLState()
{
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
    const bool bCurrent = gl.bGetDepthMask();
    if (bCurrent == bWrite)
        return;
    gl.vDepthMask(bWrite);
    if (m_pSavedDepthMask == nullptr)
        m_pSavedDepthMask = new bool(bCurrent);
}

void vGLBeginTransparent(CRGLState& state)
{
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
    m_MaxV.vConsider(v, 0);
    glSink().vTexCoord(u, v);
}

// Texture coordinates -----------------------------------------------------------

void vPlanarUV(const CGPoint& ptOrigin, const CGPoint& p, double dAngle, double dScale, double& u, double& v)
{
    u = 0.0;
    v = 0.0;
    if (std::fabs(dScale) <= kvfacedraw::dMinTextureScale)
        return;
    const CGPoint d = p - ptOrigin;
    CGPoint turned = d;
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
    const CGPoint q = pFrame->m_pPlane->GetPlanePnt(p);
    u = (q.x - pFrame->m_ptOrigin.x) / pFrame->m_dScale;
    v = (q.y - pFrame->m_ptOrigin.y) / pFrame->m_dScale;
}

// Vertex stream and polygons ------------------------------------------------------

void vSceneBegin(GLenum nMode)
{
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
    if (aPoints.GetSize() >= 2)
        vRegisterSnapEdges(aPoints);
    if (!kvfacedraw::bFillsPolygon(aPoints, nMode, bClosed))
        return;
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
    GetFaceTesselator().vTessellate(kvfacedraw::FrameOf(aOutline, CGPoint(), 0.0, 0.0), aOutline, nullptr);
}

void vDrawPlaneFace(int nMode, const CGPointArray& aOutline, const CGPointArray& /*aTextureOutline*/,
                    const CRRoofSurface* pPlane)
{
    if (!kvfacedraw::bFillsPolygon(aOutline, nMode, true))
        return;
    CRTextureFrame frame;
    frame.m_ptOrigin = aOutline.GetAt(0);
    frame.m_dScale = 500.0;
    frame.m_pPlane = pPlane;
    GetFaceTesselator().vTessellate(frame, aOutline, nullptr);
}

// CRTesselator --------------------------------------------------------------------

CRTesselator::CRTesselator()
{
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
    m_aCombined.vDeleteAll();
}

void CRTesselator::vTessellate(const CRTextureFrame& frame, const CGPointArray& aOutline,
                               const CGCArray<CGPointArray>* pHoles)
{
    vBeginPolygon(const_cast<CRTextureFrame*>(&frame));
    vAddContour(aOutline);
    if (bSceneExporting()) {
        vSceneWritePolygon(aOutline);
        CRPolygonCollector* pCollector = pGetPolygonCollector();
        for (INT_PTR i = 0; i < aOutline.GetSize(); ++i) {
            const CGPoint& p = aOutline.GetAt(i);
            double u = 0.0;
            double v = 0.0;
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
    vBeginPolygon(const_cast<CRTextureFrame*>(&frame));
    vAddContour(aOutline);
    vAddContour(aHole);
    vEndPolygon();
    vFinish();
}

CRTesselator& GetFaceTesselator()
{
    static CRTesselator s_tesselator;
    return s_tesselator;
}
