#include "views/2DDisplayCache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "core/GeomFunc.h"
#include "drawing/ImageObject.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/brelutils/ui/DevilImage.h"
#include "platform/gl/GLCalls.h"
#include "platform/gl/GLForward.h"
#include "runtime/DrawHelpers.h"
#include "view3d/RColorTable.h"
#include "view3d/RFaceDraw.h"
#include "view3d/Tesselator.h"
#include "views/KapView.h"
#include "views/RModelViewPort.h"
#include "views/RDC.h"
#include "views/RDrawContext.h"

namespace kv2dcache
{
// The device handles pens of this width as no pen at all.
constexpr int INVISIBLE_WIDTH = INVISIBLE_PEN_WIDTH;
constexpr UINT STYLE_NONE = 5;
constexpr int DISPLAY_LIST_ZOOMED_OUT = 1;
constexpr int DISPLAY_LIST_ZOOMED_IN = 2;

// The list a replay through this context calls.
int nReplayedList(CRDrawContext* pContext)
{
    const bool bZoomedIn = pContext->pGetTransform() != nullptr && pContext->pGetTransform()->dScaleX > 0.2;
    return bZoomedIn ? DISPLAY_LIST_ZOOMED_IN : DISPLAY_LIST_ZOOMED_OUT;
}
constexpr int DISPLAY_LIST_SINGLE = 3;

bool bInvisible(const LOGPEN& pen) { return pen.lopnWidth.x == INVISIBLE_WIDTH || pen.lopnStyle == STYLE_NONE; }

void vGLColour(COLORREF cr)
{
    // Divided by 256: the colours the OpenGL plan has always shown.
    glSink().vColor(GetRValue(cr) / 256.0, GetGValue(cr) / 256.0, GetBValue(cr) / 256.0);
}

void vGLWidth(int nWidth)
{
    if (nWidth <= 0)
        return;
    double d = 1.0;
    if (nWidth == 3 || nWidth == 4)
        d = 2.0;
    else if (nWidth >= 5 && nWidth <= 7)
        d = 3.0;
    else if (nWidth == 8)
        d = 4.0;
    glSink().vLineWidth(d);
}

// The 32 x 32 stipple of a hatch, rows of 4 bytes from the lowest up, the
// leftmost bit most significant; every hatch repeats in cells of 8 x 8.
// False for a hatch that has none (the previous pattern stays).
bool bHatchStipple(ULONG_PTR nHatch, unsigned char aMask[128])
{
    if (nHatch > 5)
        return false;
    for (int r = 0; r < 32; ++r)
    {
        unsigned char cell = 0;
        switch (nHatch)
        {
        case 0: cell = r % 8 == 0 ? 0xFF : 0x00; break;
        case 1: cell = 0x80; break;
        case 2: cell = (unsigned char)(0x80 >> (7 - r % 8)); break;
        case 3: cell = (unsigned char)(0x80 >> (r % 8)); break;
        default: cell = (unsigned char)((0x80 >> (r % 8)) | (0x80 >> (7 - r % 8))); break;
        }
        for (int b = 0; b < 4; ++b)
            aMask[r * 4 + b] = cell;
    }
    return true;
}

// Triangles of one polygon, drawn as the tessellator reports them.
class CGLPolygonFill : public CGTesselator
{
public:
    CGLPolygonFill()
    {
        vSetCallback(GLU_TESS_BEGIN, (_GLUfuncptr)&CGLPolygonFill::vOnBegin);
        vSetCallback(GLU_TESS_VERTEX, (_GLUfuncptr)&CGLPolygonFill::vOnVertex);
        vSetCallback(GLU_TESS_END, (_GLUfuncptr)&CGLPolygonFill::vOnEnd);
        vSetCallback(GLU_TESS_COMBINE_DATA, (_GLUfuncptr)&CGLPolygonFill::vOnCombine);
    }
    ~CGLPolygonFill() override
    {
        for (CGPoint* p : m_aCombined)
            delete p;
    }

    void vFill(const CGPoint* pPnts, int nCount)
    {
        vBeginPolygon(this);
        vBeginContour();
        for (int i = 0; i < nCount; ++i)
            vVertex(pPnts[i]);
        vEndContour();
        vEndPolygon();
    }

private:
    static void vOnBegin(GLenum nType) { glSink().vBegin(nType); }
    static void vOnVertex(void* pData)
    {
        const CGPoint* p = static_cast<const CGPoint*>(pData);
        glSink().vVertex(p->x, p->y, 0.0);
    }
    static void vOnEnd() { glSink().vEnd(); }
    static void vOnCombine(GLdouble aCoords[3], void*[4], GLfloat[4], void** ppOut, void* pPolygon)
    {
        auto* pSelf = static_cast<CGLPolygonFill*>(pPolygon);
        auto* p = new CGPoint(aCoords[0], aCoords[1], aCoords[2]);
        pSelf->m_aCombined.push_back(p);
        *ppOut = p;
    }

    std::vector<CGPoint*> m_aCombined;
};

void vOffsetPoints(CGPoint* pPnts, int nCount, double dx, double dy)
{
    for (int i = 0; i < nCount; ++i)
    {
        pPnts[i].x += dx;
        pPnts[i].y += dy;
    }
}

CGPoint ptRotated(const CGPoint& ptCentre, const CGPoint& p, double dAngle)
{
    return ptRotatedAbout(ptCentre, p, dAngle);
}

// The square around the rotated middle keeps its half sizes.
void vTransformSquare(CGPoint* pCorners, const CGPoint& ptCentre, double dAngle)
{
    const CGPoint mid((pCorners[0].x + pCorners[1].x) / 2.0, (pCorners[0].y + pCorners[1].y) / 2.0,
                      (pCorners[0].z + pCorners[1].z) / 2.0);
    const double hx = (pCorners[1].x - pCorners[0].x) / 2.0;
    const double hy = (pCorners[1].y - pCorners[0].y) / 2.0;
    const CGPoint m = ptRotated(ptCentre, mid, dAngle);
    pCorners[0] = CGPoint(m.x - hx, m.y - hy, pCorners[0].z);
    pCorners[1] = CGPoint(m.x + hx, m.y + hy, pCorners[1].z);
}

POINT ptDevice(CRDrawContext* pContext, const CGPoint& p) { return pContext->pGetTransform()->ptToDevice(p); }

bool bScreen(CRDrawContext* pContext)
{
    return pContext->pGetView() == nullptr || pContext->pGetView()->bScreenOutput != 0;
}

bool bSamePen(const LOGPEN& a, const LOGPEN& b)
{
    return a.lopnStyle == b.lopnStyle && a.lopnWidth.x == b.lopnWidth.x && a.lopnColor == b.lopnColor;
}

bool bSameBrush(const LOGBRUSH& a, const LOGBRUSH& b)
{
    return a.lbStyle == b.lbStyle && a.lbColor == b.lbColor && a.lbHatch == b.lbHatch;
}

} // namespace kv2dcache

// --- Elements -------------------------------------------------------------

void C2DCachedElement::vPlayGDI(CRDrawContext*) {}
void C2DCachedElement::vPlayGL() {}
void C2DCachedElement::vOffset(double, double) {}
void C2DCachedElement::vTransform(const CGPoint&, double) {}

void C2DCachedLine::vPlayGDI(CRDrawContext* pContext)
{
    if (pContext->pGetTransform() == nullptr)
        return;
    CGPoint a = m_aPnts[0], b = m_aPnts[1];
    if (!pContext->bClipLine(a, b) || !kv2dcache::bScreen(pContext))
        return;
    const POINT p = kv2dcache::ptDevice(pContext, a);
    const POINT q = kv2dcache::ptDevice(pContext, b);
    pContext->pGetDevice()->MoveTo(p.x, p.y);
    pContext->pGetDevice()->LineTo(q.x, q.y);
}

void C2DCachedLine::vPlayGL()
{
    CGLSink& gl = glSink();
    gl.vBegin(GL_LINES);
    gl.vVertex(m_aPnts[0].x, m_aPnts[0].y, 0.0);
    gl.vVertex(m_aPnts[1].x, m_aPnts[1].y, 0.0);
    gl.vEnd();
}

void C2DCachedLine::vOffset(double dx, double dy)
{
    kv2dcache::vOffsetPoints(m_aPnts, (int)(sizeof(m_aPnts) / sizeof(m_aPnts[0])), dx, dy);
}

void C2DCachedLine::vTransform(const CGPoint& ptCentre, double dAngle)
{
    for (CGPoint& p : m_aPnts)
        p = kv2dcache::ptRotated(ptCentre, p, dAngle);
}

void C2DCachedTextLine::vPlayGDI(CRDrawContext* pContext)
{
    // The stand-in only while the text itself cannot be read.
    if (!pContext->bTextLegible(m_dTextHeight))
        C2DCachedLine::vPlayGDI(pContext);
}

C2DCachedPolygon::C2DCachedPolygon(const CGPoint* pPnts, int nCount, BYTE bOutline, const LOGPEN& pen,
                                   const LOGBRUSH& brush, BYTE bClosed)
    : m_nCount(nCount), m_pPnts(new CGPoint[(size_t)std::max(nCount, 1)]), m_bOutline(bOutline), m_pen(pen),
      m_brush(brush), m_bClosed(bClosed)
{
    std::copy(pPnts, pPnts + nCount, m_pPnts);
}

C2DCachedPolygon::~C2DCachedPolygon() { delete[] m_pPnts; }

void C2DCachedPolygon::vPlayGDI(CRDrawContext* pContext)
{
    if (pContext->pGetTransform() == nullptr || m_nCount <= 0 || !kv2dcache::bScreen(pContext))
        return;
    std::vector<POINT> aDevice((size_t)m_nCount);
    for (int i = 0; i < m_nCount; ++i)
        aDevice[(size_t)i] = kv2dcache::ptDevice(pContext, m_pPnts[i]);
    CRDC* pDevice = pContext->pGetDevice();
    CDC* pDC = pContext->pGetDC();
    if (m_bTextGround && m_bClosed && pDC != nullptr)
    {
        CBrush brush;
        brush.CreateBrushIndirect(&m_brush);
        CPen none(PS_NULL, 1, RGB(0, 0, 0));
        CBrush* pOldBrush = pDC->SelectObject(&brush);
        CPen* pOldPen = pDC->SelectObject(&none);
        pDevice->Polygon(aDevice.data(), m_nCount);
        pDC->SelectObject(pOldPen);
        pDC->SelectObject(pOldBrush);
        return;
    }
    if (m_bClosed)
    {
        pDevice->Polygon(aDevice.data(), m_nCount);
        return;
    }
    pDevice->MoveTo(aDevice[0].x, aDevice[0].y);
    for (int i = 1; i < m_nCount; ++i)
        pDevice->LineTo(aDevice[(size_t)i].x, aDevice[(size_t)i].y);
}

void C2DCachedPolygon::vPlayGL()
{
    if (m_nCount <= 0)
        return;
    CGLSink& gl = glSink();
    // The colour before the polygon is kept by OpenGL as the list runs: one
    // asked for while compiling is the colour of that moment, not of the
    // replay, and a list compiled without drawing (or drawn as it compiles)
    // gave the segments after a polygon another colour than their pen's.
    gl.vPushAttrib(GL_CURRENT_BIT);
    if (m_brush.lbStyle != BS_HOLLOW)
    {
        const bool bHatched = m_brush.lbStyle == BS_HATCHED;
        if (bHatched)
        {
            unsigned char aMask[128];
            gl.vEnable(GL_POLYGON_STIPPLE);
            if (kv2dcache::bHatchStipple(m_brush.lbHatch, aMask))
                gl.vPolygonStipple(aMask);
        }
        kv2dcache::vGLColour(m_brush.lbColor);
        kv2dcache::CGLPolygonFill fill;
        fill.vFill(m_pPnts, m_nCount);
        if (bHatched)
            gl.vDisable(GL_POLYGON_STIPPLE);
    }
    if (m_bOutline)
    {
        kv2dcache::vGLColour(m_pen.lopnColor);
        kv2dcache::vGLWidth(m_pen.lopnWidth.x);
        gl.vBegin(GL_LINES);
        const int nEdges = m_bClosed ? m_nCount : m_nCount - 1;
        for (int i = 0; i < nEdges; ++i)
        {
            const CGPoint& a = m_pPnts[i];
            const CGPoint& b = m_pPnts[(i + 1) % m_nCount];
            gl.vVertex(a.x, a.y, 0.0);
            gl.vVertex(b.x, b.y, 0.0);
        }
        gl.vEnd();
    }
    gl.vPopAttrib();
}

void C2DCachedPolygon::vOffset(double dx, double dy)
{
    kv2dcache::vOffsetPoints(m_pPnts, m_nCount, dx, dy);
}

void C2DCachedPolygon::vTransform(const CGPoint& ptCentre, double dAngle)
{
    for (int i = 0; i < m_nCount; ++i)
        m_pPnts[i] = kv2dcache::ptRotated(ptCentre, m_pPnts[i], dAngle);
}

void C2DCachedCircle::vPlayGDI(CRDrawContext* pContext)
{
    if (pContext->pGetTransform() == nullptr || !kv2dcache::bScreen(pContext))
        return;
    const POINT a = kv2dcache::ptDevice(pContext, m_aPnts[0]);
    const POINT b = kv2dcache::ptDevice(pContext, m_aPnts[1]);
    pContext->pGetDevice()->Ellipse(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

void C2DCachedCircle::vOffset(double dx, double dy)
{
    kv2dcache::vOffsetPoints(m_aPnts, (int)(sizeof(m_aPnts) / sizeof(m_aPnts[0])), dx, dy);
}

void C2DCachedCircle::vTransform(const CGPoint& ptCentre, double dAngle)
{
    kv2dcache::vTransformSquare(m_aPnts, ptCentre, dAngle);
}

void C2DCachedArc::vPlayGDI(CRDrawContext* pContext)
{
    if (pContext->pGetTransform() == nullptr || !kv2dcache::bScreen(pContext))
        return;
    // The square as the pass drew it: its centre and its radius each brought
    // to whole pixels, not its corners, so that the replay inks the very
    // pixels the pass inked.
    const CRViewTransform* pTransform = pContext->pGetTransform();
    const POINT c = pTransform->ptToDevice(m_aPnts[0].GetMid(m_aPnts[1]));
    const int r = pTransform->iLenToDevice((m_aPnts[1].x - m_aPnts[0].x) / 2.0);
    const POINT s = kv2dcache::ptDevice(pContext, m_aPnts[2]);
    const POINT e = kv2dcache::ptDevice(pContext, m_aPnts[3]);
    pContext->pGetDevice()->Arc(c.x - r, c.y - r, c.x + r, c.y + r, s.x, s.y, e.x, e.y);
}

void C2DCachedArc::vOffset(double dx, double dy)
{
    kv2dcache::vOffsetPoints(m_aPnts, (int)(sizeof(m_aPnts) / sizeof(m_aPnts[0])), dx, dy);
}

void C2DCachedArc::vTransform(const CGPoint& ptCentre, double dAngle)
{
    kv2dcache::vTransformSquare(m_aPnts, ptCentre, dAngle);
    m_aPnts[2] = kv2dcache::ptRotated(ptCentre, m_aPnts[2], dAngle);
    m_aPnts[3] = kv2dcache::ptRotated(ptCentre, m_aPnts[3], dAngle);
}

void C2DCachedHelpLine::vPlayGDI(CRDrawContext* pContext)
{
    if (pContext->pGetTransform() == nullptr)
        return;
    const CGPoint far(m_pt.x + 1e10, m_pt.y, m_pt.z);
    CGPoint a = kv2dcache::ptRotated(m_pt, far, m_dAngle);
    CGPoint b = kv2dcache::ptRotated(m_pt, far, m_dAngle + 180.0);
    if (!pContext->bClipLine(a, b))
        return;
    const bool bDashed = m_nType == 1 || m_nType == 3;
    int nType = 0;
    double d1 = 0.0, d2 = 0.0, d3 = 0.0;
    pContext->vGetLineType(nType, d1, d2, d3);
    if (bDashed)
        pContext->iSetLineType(1, 200.0, 200.0, d3, false);
    // Its dashes are the replay's, not a new recording.
    CKapView* pView = pContext->pGetView();
    const BYTE bWasSuspended = pView != nullptr ? pView->bRecordSuspended : 0;
    if (pView != nullptr)
        pView->bRecordSuspended = 1;
    pContext->vLineOut(a, b);
    if (pView != nullptr)
        pView->bRecordSuspended = bWasSuspended;
    if (bDashed)
        pContext->iSetLineType(nType, d1, d2, d3, false);
}

void C2DCachedHelpLine::vPlayGL()
{
    CGPoint a, b;
    vPolarPnt(m_pt, 100000.0, m_dAngle, a);
    vPolarPnt(m_pt, 100000.0, m_dAngle + 180.0, b);
    CGLSink& gl = glSink();
    const bool bDashed = m_nType == 1;
    if (bDashed)
    {
        gl.vPushAttrib(GL_ENABLE_BIT);
        gl.vLineStipple(1, 0x00FF);
        gl.vEnable(GL_LINE_STIPPLE);
    }
    gl.vBegin(GL_LINES);
    gl.vVertex(a.x, a.y, 0.0);
    gl.vVertex(b.x, b.y, 0.0);
    gl.vEnd();
    if (bDashed)
        gl.vPopAttrib();
}

C2DCachedImage::~C2DCachedImage()
{
    if (m_nTexture != 0)
        glSink().vDeleteTexture(m_nTexture);
}

void C2DCachedImage::vPlayGDI(CRDrawContext* pContext)
{
    CDC* pDC = pContext->pGetDC();
    if (m_pImage == nullptr || pDC == nullptr || pContext->pGetTransform() == nullptr)
        return;
    const POINT a = kv2dcache::ptDevice(pContext, m_ptOrigin);
    const POINT b = kv2dcache::ptDevice(pContext, CGPoint(m_ptOrigin.x + m_ptSize.x, m_ptOrigin.y + m_ptSize.y));
    // Replayed as the picture drew itself: fitted and cut to the view.
    m_pImage->vSetRect(a.x, a.y, b.x, b.y);
    m_pImage->vDraw(pDC, 0);
}

// Made outside any list: specified while a list only compiles, the
// picture would wait for that list to run, and the other list, which only
// binds the texture, would draw a blank white quad.
void C2DCachedImage::vMakeTexture()
{
    if (m_nTexture != 0 || m_pImage == nullptr || !m_pImage->bIsLoaded())
        return;
    CGLSink& gl = glSink();
    m_pImage->vBind();
    const int nWidth = DevIL::ilGetInteger(DevIL::kImageWidth);
    const int nHeight = DevIL::ilGetInteger(DevIL::kImageHeight);
    HBITMAP hBitmap = DevIL::ilutConvertToHBitmap(nullptr);
    if (hBitmap == nullptr || nWidth <= 0 || nHeight <= 0)
    {
        if (hBitmap != nullptr)
            DeleteObject(hBitmap);
        return;
    }
    BITMAPINFO bmi = {};
    std::vector<unsigned char> aPixels;
    const bool bRead = CImageObject::bReadPixels32(hBitmap, bmi, aPixels);
    DeleteObject(hBitmap);
    if (!bRead)
        return;
    // Device bitmaps carry no alpha; the scene is laid over the window by
    // its alpha, so a picture read back as transparent would vanish.
    for (size_t i = 3; i < aPixels.size(); i += 4)
        aPixels[i] = 0xFF;
    m_nTexture = gl.nGenTexture();
    gl.vBindTexture(GL_TEXTURE_2D, m_nTexture);
    gl.vTexParameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl.vTexParameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gl.vTexParameter(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.vTexParameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.vTexImage2D(GL_RGBA8, nWidth, nHeight, GL_BGRA, aPixels.data());
}

void C2DCachedImage::vPlayGL()
{
    vMakeTexture();
    if (m_nTexture == 0)
        return;
    CGLSink& gl = glSink();
    gl.vTexEnv(GL_TEXTURE_ENV_MODE, GL_MODULATE);
    const double x = m_ptOrigin.x, y = m_ptOrigin.y, w = m_ptSize.x, h = m_ptSize.y;
    gl.vEnable(GL_TEXTURE_2D);
    gl.vBindTexture(GL_TEXTURE_2D, m_nTexture);
    // The white the picture is drawn in stays the picture's: the segments
    // after it in their pen's colour (a viewport's frame came out white).
    gl.vPushAttrib(GL_CURRENT_BIT);
    gl.vColor(1.0, 1.0, 1.0);
    gl.vBegin(GL_POLYGON);
    gl.vTexCoord(0.0, 0.0);
    gl.vVertex(x, y + h, -10.0);
    gl.vTexCoord(0.0, 1.0);
    gl.vVertex(x, y, -10.0);
    gl.vTexCoord(1.0, 1.0);
    gl.vVertex(x + w, y, 10.0);
    gl.vTexCoord(1.0, 0.0);
    gl.vVertex(x + w, y + h, 10.0);
    gl.vEnd();
    gl.vPopAttrib();
    gl.vDisable(GL_TEXTURE_2D);
}

void C2DCachedPen::vPlayGDI(CRDrawContext* pContext)
{
    int nWidth = m_pen.lopnWidth.x;
    if (m_bWorldWidth && nWidth != kv2dcache::INVISIBLE_WIDTH && pContext->pGetTransform() != nullptr)
        nWidth = pContext->pGetTransform()->iLenToDevice(nWidth);
    CPen pen((int)m_pen.lopnStyle, nWidth, m_pen.lopnColor);
    pContext->pSelectPen(&pen);
}

void C2DCachedPen::vPlayGL()
{
    if (kv2dcache::bInvisible(m_pen))
        return;
    kv2dcache::vGLColour(m_pen.lopnColor);
    kv2dcache::vGLWidth(m_pen.lopnWidth.x);
}

bool C2DCachedPen::bSameAs(const C2DCachedPen& other) const
{
    return kv2dcache::bSamePen(m_pen, other.m_pen) && m_bWorldWidth == other.m_bWorldWidth;
}

void C2DCachedBrush::vPlayGDI(CRDrawContext* pContext)
{
    CBrush brush;
    if (brush.CreateBrushIndirect(&m_brush))
        pContext->pSelectBrush(&brush);
}

void C2DCachedFontParameters::vPlayGDI(CRDrawContext* pContext)
{
    CDC* pDC = pContext->pGetDC();
    if (pDC == nullptr || pContext->pGetTransform() == nullptr)
        return;
    auto pFont = std::make_shared<CFont>();
    vCreateDrawFont(pDC, *pContext->pGetTransform(), m_dTextHeight, m_dAngle, m_bUnderline, m_nWeight, m_bItalic,
                    m_strFace, *pFont);
    pDC->SelectObject(pFont.get());
    // The device keeps the font selected until the next one comes.
    m_pFont = pFont;
}

bool C2DCachedFontParameters::bSameAs(const C2DCachedFontParameters& other) const
{
    return m_strFace == other.m_strFace && std::fabs(m_dTextHeight - other.m_dTextHeight) <= 0.001 &&
           std::fabs(m_dAngle - other.m_dAngle) <= 0.001;
}

void C2DCachedTextAlignment::vPlayGDI(CRDrawContext* pContext) { pContext->pGetDevice()->vSetTextAlign(m_nAlign); }

void C2DCachedTextColour::vPlayGDI(CRDrawContext* pContext) { pContext->pGetDevice()->vSetTextColour(m_cr); }

void C2DCachedBKMode::vPlayGDI(CRDrawContext* pContext) { pContext->pGetDevice()->vSetBkMode(m_nMode); }

void C2DCachedText::vPlayGDI(CRDrawContext* pContext)
{
    if (pContext->bTextLegible(m_dLegibleHeight))
        pContext->vText(m_pt, m_dHeight, m_dAngle, m_strText, m_nAlignCode);
}

void C2DCachedText::vOffset(double dx, double dy) { kv2dcache::vOffsetPoints(&m_pt, 1, dx, dy); }

void C2DCachedText::vTransform(const CGPoint& ptCentre, double dAngle)
{
    m_pt = kv2dcache::ptRotated(ptCentre, m_pt, dAngle);
    m_dAngle += dAngle;
}

void C2DCachedHelpLine::vOffset(double dx, double dy) { kv2dcache::vOffsetPoints(&m_pt, 1, dx, dy); }

void C2DCachedHelpLine::vTransform(const CGPoint& ptCentre, double dAngle)
{
    m_pt = kv2dcache::ptRotated(ptCentre, m_pt, dAngle);
    m_dAngle += dAngle;
}

void C2DCachedFontParameters::vTransform(const CGPoint&, double dAngle)
{
    m_dAngle += dAngle;
    m_pFont.reset();
}

void C2DCachedVPBegin::vPlayGDI(CRDrawContext* pContext)
{
    pContext->vSaveTransform();
    pContext->vSaveClipRect();
    if (CDC* pDC = pContext->pGetDC())
    {
        pDC->SaveDC();
        if (m_pViewPort != nullptr)
            m_pViewPort->vApplyMapping(pDC, pContext);
    }
}

void C2DCachedVPEnd::vPlayGDI(CRDrawContext* pContext)
{
    pContext->vRestoreDC();
    pContext->vRestoreTransform();
    pContext->vRestoreClipRect();
}

void C2DCacheLODSectionStartMark::vPlayGDI(CRDrawContext*)
{
    if (m_pCache != nullptr)
        m_pCache->vBeginLOD(m_bDetail);
}

void C2DCacheLODSectionStartMark::vPlayGL()
{
    if (m_pCache != nullptr)
        m_pCache->vBeginLOD(m_bDetail);
}

void C2DCacheLODSectionEndMark::vPlayGDI(CRDrawContext*)
{
    if (m_pCache != nullptr)
        m_pCache->vEndLOD();
}

void C2DCacheLODSectionEndMark::vPlayGL()
{
    if (m_pCache != nullptr)
        m_pCache->vEndLOD();
}

// --- The cache --------------------------------------------------------------

C2DDisplayCache::C2DDisplayCache(unsigned int nListOffset) : m_brush{BS_SOLID, 0, 0}, m_nListOffset(nListOffset) {}

C2DDisplayCache::~C2DDisplayCache() { vClear(); }

namespace kv2dcache
{
constexpr size_t BLOCK_BYTES = 64 * 1024;
constexpr size_t ELEMENT_ALIGN = alignof(std::max_align_t);
} // namespace kv2dcache

void* C2DDisplayCache::pTakeRoom(size_t nBytes)
{
    nBytes = (nBytes + kv2dcache::ELEMENT_ALIGN - 1) & ~(kv2dcache::ELEMENT_ALIGN - 1);
    if (nBytes > kv2dcache::BLOCK_BYTES)
        return nullptr;
    if (m_nBlock < m_aBlocks.size() && m_nBlockUsed + nBytes > kv2dcache::BLOCK_BYTES)
    {
        ++m_nBlock;
        m_nBlockUsed = 0;
    }
    if (m_nBlock == m_aBlocks.size())
    {
        // Operator new[] of unsigned char gives memory aligned for any
        // element; a failed block leaves the cache as it was.
        std::unique_ptr<unsigned char[]> pBlock(new (std::nothrow) unsigned char[kv2dcache::BLOCK_BYTES]);
        if (!pBlock)
            return nullptr;
        try
        {
            m_aBlocks.push_back(std::move(pBlock));
        }
        catch (const std::bad_alloc&)
        {
            return nullptr;
        }
        m_nBlockUsed = 0;
    }
    void* p = m_aBlocks[m_nBlock].get() + m_nBlockUsed;
    m_nBlockUsed += nBytes;
    return p;
}

template <class T, class... Args> T* C2DDisplayCache::pMake(Args&&... args)
{
    static_assert(alignof(T) <= kv2dcache::ELEMENT_ALIGN);
    void* p = pTakeRoom(sizeof(T));
    return p != nullptr ? new (p) T(std::forward<Args>(args)...) : nullptr;
}

bool C2DDisplayCache::bAppend(C2DCachedElement* pElement)
{
    if (pElement == nullptr)
        return false;
    try
    {
        m_aElements.push_back(pElement);
    }
    catch (const std::bad_alloc&)
    {
        vDestroy(pElement);
        return false;
    }
    return true;
}

void C2DDisplayCache::vNoteDrawing(bool bFills)
{
    const INT_PTR n = nGetSize() - 1;
    m_penMarks.nLastDrawing = n;
    if (bFills)
        m_brushMarks.nLastDrawing = n;
}

void C2DDisplayCache::vDropUnused(SStateMarks& marks, SStateMarks& other)
{
    const INT_PTR n = marks.nLast;
    if (n <= 0 || marks.nLastDrawing > n)
        return;
    vDestroy(m_aElements[(size_t)n]);
    m_aElements.erase(m_aElements.begin() + n);
    // The one before drew something after it (or opens the record), so it
    // is never dropped in turn and needs no predecessor of its own.
    marks.nLast = marks.nPrevious;
    marks.nPrevious = -1;
    for (INT_PTR* p : {&other.nLast, &other.nPrevious, &other.nLastDrawing})
        if (*p > n)
            --*p;
}

void C2DDisplayCache::vAddLine(const CGPoint& a, const CGPoint& b, const LOGPEN& pen, BYTE bWorldWidth,
                               CKapView* pView)
{
    if (kv2dcache::bInvisible(pen))
        return;
    vAddPen(pen, bWorldWidth, pView);
    if (bAppend(pMake<C2DCachedLine>(a, b)))
        vNoteDrawing(false);
}

void C2DDisplayCache::vAddTextLine(const CGPoint& a, const CGPoint& b, double dTextHeight, const LOGPEN& pen,
                                   CKapView* pView)
{
    vAddPen(pen, 0, pView);
    if (bAppend(pMake<C2DCachedTextLine>(a, b, dTextHeight)))
        vNoteDrawing(false);
}

void C2DDisplayCache::vAddPen(const LOGPEN& penIn, BYTE bWorldWidth, CKapView* pView)
{
    LOGPEN pen = penIn;
    if (bWorldWidth && pView != nullptr && pView->pCurTransform != nullptr)
    {
        // Truncated there and truncated back, a width drew thinner in every
        // replay at the very scale it was recorded at than in the paint that
        // recorded it: the whole world width kept is the one that comes
        // back nearest, the truncated one when two come back as near.
        const CRViewTransform& t = *pView->pCurTransform;
        const LONG nDevice = pen.lopnWidth.x;
        const int nWorld = nDeviceCoordinate(t.dLenToWorld(nDevice));
        const bool bNextNearer =
            std::abs(t.iLenToDevice(nWorld + 1) - nDevice) < std::abs(t.iLenToDevice(nWorld) - nDevice);
        pen.lopnWidth.x = bNextNearer ? nWorld + 1 : nWorld;
    }
    const C2DCachedPen wanted(pen, bWorldWidth ? 1 : 0);
    if (m_bPenValid && m_pen.bSameAs(wanted))
        return;
    // A pen that drew nothing before this change is dropped, except the
    // very first element, which sets the replay's starting pen.
    vDropUnused(m_penMarks, m_brushMarks);
    const INT_PTR nLast = m_penMarks.nLast;
    if (nLast >= 0 && static_cast<C2DCachedPen*>(m_aElements[(size_t)nLast])->bSameAs(wanted))
    {
        m_pen = *static_cast<C2DCachedPen*>(m_aElements[(size_t)nLast]);
        m_bPenValid = 1;
        return;
    }
    if (bAppend(pMake<C2DCachedPen>(wanted)))
    {
        m_penMarks.nPrevious = m_penMarks.nLast;
        m_penMarks.nLast = nGetSize() - 1;
    }
    m_pen = wanted;
    m_bPenValid = 1;
}

void C2DDisplayCache::vAddBrush(const LOGBRUSH& brush)
{
    if (m_bBrushValid && kv2dcache::bSameBrush(m_brush, brush))
        return;
    vDropUnused(m_brushMarks, m_penMarks);
    const INT_PTR nLast = m_brushMarks.nLast;
    m_brush = brush;
    m_bBrushValid = 1;
    if (nLast >= 0 && kv2dcache::bSameBrush(static_cast<C2DCachedBrush*>(m_aElements[(size_t)nLast])->m_brush, brush))
        return;
    if (bAppend(pMake<C2DCachedBrush>(brush)))
    {
        m_brushMarks.nPrevious = m_brushMarks.nLast;
        m_brushMarks.nLast = nGetSize() - 1;
    }
}

void C2DDisplayCache::vAddPolygon(const CGPoint* pPnts, int nCount, BYTE bOutline, BYTE bClosed, BYTE bTextGround)
{
    if (pPnts == nullptr || nCount <= 0)
        return;
    C2DCachedPolygon* p = nullptr;
    try
    {
        p = pMake<C2DCachedPolygon>(pPnts, nCount, bOutline, m_pen.m_pen, m_brush, bClosed);
    }
    catch (const std::bad_alloc&)
    {
        return;
    }
    p->m_bTextGround = bTextGround;
    if (bAppend(p))
        vNoteDrawing(true);
}

void C2DDisplayCache::vAddCircle(const CGPoint& a, const CGPoint& b)
{
    if (bAppend(pMake<C2DCachedCircle>(a, b)))
        vNoteDrawing(true);
}

void C2DDisplayCache::vAddArc(const CGPoint& a, const CGPoint& b, const CGPoint& ptStart, const CGPoint& ptEnd)
{
    if (bAppend(pMake<C2DCachedArc>(a, b, ptStart, ptEnd)))
        vNoteDrawing(true);
}

void C2DDisplayCache::vAddImage(CImageObject* pImage, const CGPoint& ptOrigin, const CGPoint& ptSize)
{
    bAppend(pMake<C2DCachedImage>(pImage, ptOrigin, ptSize));
}

void C2DDisplayCache::vAddHelpLine(const CGPoint& pt, double dAngle, int nType, CKapView* pView)
{
    if (nType == 1)
    {
        // A solid white line under the dashes, so they show on any fill.
        vAddPen(LOGPEN{PS_SOLID, {1, 0}, RGB(255, 255, 255)}, 0, pView);
        if (bAppend(pMake<C2DCachedHelpLine>(pt, dAngle, 0)))
            vNoteDrawing(false);
    }
    vAddPen(LOGPEN{PS_SOLID, {1, 0}, crGetShadedColor(13, false, -1)}, 0, pView);
    if (bAppend(pMake<C2DCachedHelpLine>(pt, dAngle, nType)))
        vNoteDrawing(false);
}

void C2DDisplayCache::vAddText(const CGPoint& pt, const C2DCachedFontParameters& font, double dHeight, double dAngle,
                               const CString& strText, double dLegibleHeight, UINT nTextAlign, COLORREF crText,
                               int nAlignCode)
{
    if (!m_bFontValid || !m_font.bSameAs(font))
    {
        auto* p = pMake<C2DCachedFontParameters>(font);
        if (p != nullptr)
        {
            p->m_pFont.reset();
            bAppend(p);
            m_font = font;
            m_bFontValid = 1;
        }
    }
    if (!m_bAlignValid || m_nAlign != nTextAlign)
    {
        bAppend(pMake<C2DCachedTextAlignment>(nTextAlign));
        m_nAlign = nTextAlign;
        m_bAlignValid = 1;
    }
    if (!m_bTextColourValid || m_crText != crText)
    {
        bAppend(pMake<C2DCachedTextColour>(crText));
        m_crText = crText;
        m_bTextColourValid = 1;
    }
    bAppend(pMake<C2DCachedText>(pt, dHeight, dAngle, strText, dLegibleHeight, nAlignCode));
}

void C2DDisplayCache::vAddBkMode(int nMode)
{
    if (m_bBkModeValid && m_nBkMode == nMode)
        return;
    bAppend(pMake<C2DCachedBKMode>(nMode));
    m_nBkMode = nMode;
    m_bBkModeValid = 1;
}

void C2DDisplayCache::vAddLODStart(BYTE bDetail)
{
    auto* p = pMake<C2DCacheLODSectionStartMark>(bDetail ? 1 : 0);
    if (p != nullptr)
        p->m_pCache = this;
    bAppend(p);
}

void C2DDisplayCache::vAddLODEnd()
{
    auto* p = pMake<C2DCacheLODSectionEndMark>();
    if (p != nullptr)
        p->m_pCache = this;
    bAppend(p);
}

// A viewport's content replays on its own through the scene (after the
// sheet's lists, before its texts): it starts in the pen and brush it was
// recorded in, not in whatever the replay selected last. After it the sheet
// goes on in the pen and brush the device had before it (the content's
// replay, as its paint, gives the device's state back at its end), and the
// cache says so again, so that the next figure's pen is recorded anew.
void C2DDisplayCache::vAddVPBegin(CRModelViewPort* pViewPort)
{
    m_aViewPortState.push_back({m_bPenValid, m_pen, m_bBrushValid, m_brush});
    bAppend(pMake<C2DCachedVPBegin>(pViewPort));
    vRecordStateAgain();
}

void C2DDisplayCache::vAddVPEnd()
{
    bAppend(pMake<C2DCachedVPEnd>());
    if (m_aViewPortState.empty())
        return;
    const SViewPortState before = m_aViewPortState.back();
    m_aViewPortState.pop_back();
    m_bPenValid = before.bPenValid;
    m_pen = before.pen;
    m_bBrushValid = before.bBrushValid;
    m_brush = before.brush;
    vRecordStateAgain();
}

void C2DDisplayCache::vRecordStateAgain()
{
    const BYTE bPen = m_bPenValid, bBrush = m_bBrushValid;
    const C2DCachedPen pen = m_pen;
    const LOGBRUSH brush = m_brush;
    m_penMarks = SStateMarks();
    m_brushMarks = SStateMarks();
    m_bPenValid = m_bBrushValid = 0;
    // The pen's width is already the world width where it is one.
    if (bPen)
        vAddPen(pen.m_pen, pen.m_bWorldWidth, nullptr);
    if (bBrush)
        vAddBrush(brush);
}

bool C2DDisplayCache::bPolygonSkipped(C2DCachedElement* pElement, bool bOpen, BYTE bFlag, int nList) const
{
    if (!bOpen || (pElement->nRoles() & C2DCachedElement::ROLE_POLYGON) == 0)
        return false;
    return bFlag ? nList != kv2dcache::DISPLAY_LIST_ZOOMED_IN : nList != kv2dcache::DISPLAY_LIST_ZOOMED_OUT;
}

void C2DDisplayCache::vPlay(CRDrawContext* pContext)
{
    if (pContext == nullptr)
        return;
    if (m_pScene != nullptr)
    {
        if (m_aLists.empty())
            return;
        vPlaySteps(m_bSingleList ? kv2dcache::DISPLAY_LIST_SINGLE : kv2dcache::nReplayedList(pContext));
        return;
    }
    m_bLODOpen = 0;
    for (C2DCachedElement* p : m_aElements)
    {
        if (m_bLODOpen && (p->nRoles() & C2DCachedElement::ROLE_POLYGON) != 0 &&
            !pContext->bDetailLevel(m_bLODDetail != 0))
            continue;
        p->vPlayGDI(pContext);
    }
    m_bLODOpen = 0;
}

namespace kv2dcache
{
// Tracks the viewport sections while a list is walked: a viewport's content
// holds its own world coordinates and reaches the sheet only through the
// viewport's mapping, which the GDI replay of the sections applies
// (vPlayViewports); compiled into the scene's lists it would stand over the
// sheet at the content's own places.
struct SViewPortSections
{
    bool bInside = false;
    bool bSkipped(const C2DCachedElement* p)
    {
        const int nRoles = p->nRoles();
        if (nRoles & C2DCachedElement::ROLE_VIEWPORT_BEGIN)
            bInside = true;
        else if (nRoles & C2DCachedElement::ROLE_VIEWPORT_END)
            bInside = false;
        return bInside && (nRoles & C2DCachedElement::ROLE_GEOMETRY) != 0;
    }
};

// The elements as the scene's lists take them, without a viewport's content,
// each with its roles, whether it is a polygon inside an open detail section
// and that section's flag, until f returns false.
template <class F> void vWalkForLists(const std::vector<C2DCachedElement*>& aElements, F f)
{
    bool bOpen = false;
    BYTE bFlag = 0;
    SViewPortSections sections;
    for (C2DCachedElement* p : aElements)
    {
        if (sections.bSkipped(p))
            continue;
        const int nRoles = p->nRoles();
        if (nRoles & C2DCachedElement::ROLE_LOD_START)
        {
            if (!bOpen)
            {
                bOpen = true;
                bFlag = static_cast<C2DCacheLODSectionStartMark*>(p)->m_bDetail;
            }
        }
        else if (nRoles & C2DCachedElement::ROLE_LOD_END)
            bOpen = false;
        if (!f(p, nRoles, bOpen && (nRoles & C2DCachedElement::ROLE_POLYGON) != 0, bFlag))
            return;
    }
}
} // namespace kv2dcache

namespace kv2dcache
{
// An element into the scene's list; plain segments go to the batch as
// segments, the way their own replay would send them.
void vCompileElement(CRGLBatch& batch, C2DCachedElement* p, int nRoles)
{
    if (nRoles & C2DCachedElement::ROLE_LINE_SEGMENT)
    {
        const CGPoint* a = static_cast<C2DCachedLine*>(p)->m_aPnts;
        batch.vLine(a[0].x, a[0].y, 0.0, a[1].x, a[1].y, 0.0);
    }
    else
        p->vPlayGL();
}
} // namespace kv2dcache

namespace kv2dcache
{
// Runs of fewer segments stay in their list: a step of its own costs a
// list call and a draw at every replay.
constexpr int MIN_RUN_VERTICES = 64;
// The lists of a list's later steps, far above the caches' lists 1 to 12.
constexpr unsigned int STEP_LISTS = 0x10000000u;
constexpr unsigned int STEPS_PER_LIST = 0x10000u;
unsigned int nFirstStepList(unsigned int nList) { return STEP_LISTS + nList * STEPS_PER_LIST; }

// Takes the long runs of segments out of a list being compiled and keeps
// them as points, ending the list there and going on in a list of its own,
// so that each run is drawn from its points between the lists of what came
// before and after it. OpenGL compiles a list's vertices through a search
// for repeated vertices with a heap block for each (Mesa): for a plan of
// arcs that cost more than the rest of the recording pass together.
class CRunSplitter : public CGLForward
{
public:
    CRunSplitter(CGLSink& target, std::vector<float>& aPoints) : CGLForward(target), m_aPoints(aPoints) {}

    // The next list compiled is kept as these steps.
    void vSplitNext(std::vector<C2DDisplayCache::SListStep>* pSteps, unsigned int nList)
    {
        m_pSteps = pSteps;
        m_nNextList = nFirstStepList(nList);
        m_nLastList = m_nNextList + STEPS_PER_LIST;
    }

    void vNewList(unsigned int nList, GLenum nMode) override
    {
        m_target.vNewList(nList, nMode);
        if (m_pSteps != nullptr)
            m_pSteps->push_back({nList, 0, 0});
    }
    void vEndList() override
    {
        m_target.vEndList();
        m_pSteps = nullptr;
    }
    void vBegin(GLenum nMode) override
    {
        m_bHolding = m_pSteps != nullptr && nMode == GL_LINES;
        m_aHeld.clear();
        if (!m_bHolding)
            m_target.vBegin(nMode);
    }
    void vVertex(double x, double y, double z) override
    {
        if (!m_bHolding)
        {
            m_target.vVertex(x, y, z);
            return;
        }
        m_aHeld.push_back(x);
        m_aHeld.push_back(y);
        m_aHeld.push_back(z);
    }
    // Vertices with attributes of their own stay in the list, as they came.
    void vNormal(double x, double y, double z) override
    {
        vLetGo();
        m_target.vNormal(x, y, z);
    }
    void vTexCoord(double u, double v) override
    {
        vLetGo();
        m_target.vTexCoord(u, v);
    }
    void vColor(double r, double g, double b) override
    {
        vLetGo();
        m_target.vColor(r, g, b);
    }
    void vColorAlpha(double r, double g, double b, double a) override
    {
        vLetGo();
        m_target.vColorAlpha(r, g, b, a);
    }
    void vEnd() override
    {
        const int nVertices = (int)(m_aHeld.size() / 3);
        if (!m_bHolding || nVertices < MIN_RUN_VERTICES || m_nNextList == m_nLastList)
        {
            vLetGo();
            m_target.vEnd();
            return;
        }
        m_bHolding = false;
        C2DDisplayCache::SListStep& step = m_pSteps->back();
        step.nFirst = m_aPoints.size();
        step.nCount = nVertices;
        // The single precision OpenGL keeps a vertex in.
        for (double d : m_aHeld)
            m_aPoints.push_back((float)d);
        m_aHeld.clear();
        m_target.vEndList();
        m_target.vNewList(m_nNextList, GL_COMPILE);
        m_pSteps->push_back({m_nNextList++, 0, 0});
    }

private:
    // What is held goes into the list as the primitive it began.
    void vLetGo()
    {
        if (!m_bHolding)
            return;
        m_bHolding = false;
        m_target.vBegin(GL_LINES);
        for (size_t i = 0; i + 2 < m_aHeld.size(); i += 3)
            m_target.vVertex(m_aHeld[i], m_aHeld[i + 1], m_aHeld[i + 2]);
        m_aHeld.clear();
    }

    std::vector<float>& m_aPoints;
    std::vector<C2DDisplayCache::SListStep>* m_pSteps = nullptr;
    unsigned int m_nNextList = 0;
    unsigned int m_nLastList = 0;
    bool m_bHolding = false;
    std::vector<double> m_aHeld;
};
} // namespace kv2dcache

void C2DDisplayCache::vCompileGL(CRDrawContext* pContext)
{
    if (m_pScene == nullptr)
        return;
    for (C2DCachedElement* p : m_aElements)
        if (p->nRoles() & C2DCachedElement::ROLE_TEXTURE)
            static_cast<C2DCachedImage*>(p)->vMakeTexture();
    vForgetSteps();
    // A plan's arcs come as tens of thousands of segments, each an element
    // of its own: one primitive each, compiled and executed, cost the
    // recording pass three times a redraw. The batch sends each run of
    // segments as one primitive of the same segments.
    // A list that draws is compiled and then played, not compiled and
    // executed: Mesa executes a list as it compiles by sending every vertex
    // of it once more through its immediate mode, where a call draws the
    // stored vertices at once; the picture is the one a replay draws. It is
    // played once the batch is done, which leaves nothing held behind the
    // lists.
    kv2dcache::CRunSplitter splitter(glSink(), m_aRunPoints);
    std::vector<int> aDrawn;
    {
        CGLSinkScope scope(&splitter);
        CRGLBatch batch;
        CGLSink& gl = glSink();
        if (m_bSingleList)
        {
            m_aLists.assign(3, 0);
            m_aLists[2] = m_nListOffset + kv2dcache::DISPLAY_LIST_SINGLE;
            splitter.vSplitNext(&m_aSteps[kv2dcache::DISPLAY_LIST_SINGLE - 1], m_aLists[2]);
            gl.vNewList(m_aLists[2], GL_COMPILE);
            kv2dcache::SViewPortSections sections;
            for (C2DCachedElement* p : m_aElements)
                if (!sections.bSkipped(p))
                    kv2dcache::vCompileElement(batch, p, p->nRoles());
            gl.vEndList();
            vNoteStepLists(kv2dcache::DISPLAY_LIST_SINGLE);
            aDrawn.push_back(kv2dcache::DISPLAY_LIST_SINGLE);
        }
        else
        {
            vDeleteLists();
            m_aLists = {m_nListOffset + kv2dcache::DISPLAY_LIST_ZOOMED_OUT,
                        m_nListOffset + kv2dcache::DISPLAY_LIST_ZOOMED_IN};
            // The lists differ only by polygons inside detail sections.
            bool bListsDiffer = false;
            kv2dcache::vWalkForLists(m_aElements, [&](C2DCachedElement*, int, bool bSectionPolygon, BYTE) {
                bListsDiffer = bSectionPolygon;
                return !bListsDiffer;
            });
            for (int nList = kv2dcache::DISPLAY_LIST_ZOOMED_OUT; nList <= kv2dcache::DISPLAY_LIST_ZOOMED_IN; ++nList)
            {
                const unsigned int nName = m_nListOffset + (unsigned int)nList;
                if (nList == kv2dcache::DISPLAY_LIST_ZOOMED_IN && !bListsDiffer)
                {
                    // Without such polygons the zoomed-in list would hold
                    // what the first holds: it calls the first instead of
                    // compiling it all again, and plays the first's other
                    // steps after it. The first has just drawn all of it,
                    // and drawing the same opaque geometry over itself
                    // changes no pixel, so the call is only kept, not
                    // executed.
                    gl.vNewList(nName, GL_COMPILE);
                    gl.vCallList(m_nListOffset + kv2dcache::DISPLAY_LIST_ZOOMED_OUT);
                    gl.vEndList();
                    m_aSteps[nList - 1] = m_aSteps[kv2dcache::DISPLAY_LIST_ZOOMED_OUT - 1];
                    m_aSteps[nList - 1][0].nList = nName;
                    break;
                }
                // Of lists that differ, the one a replay at this zoom calls
                // is drawn, and only that one: both drawn, the picture would
                // hold the detail of both zooms until the next paint.
                const bool bDrawn =
                    !bListsDiffer || pContext == nullptr || nList == kv2dcache::nReplayedList(pContext);
                splitter.vSplitNext(&m_aSteps[nList - 1], nName);
                gl.vNewList(nName, GL_COMPILE);
                kv2dcache::vWalkForLists(m_aElements,
                                         [&](C2DCachedElement* p, int nRoles, bool bSectionPolygon, BYTE bFlag) {
                                             if (!bPolygonSkipped(p, bSectionPolygon, bFlag, nList))
                                                 kv2dcache::vCompileElement(batch, p, nRoles);
                                             return true;
                                         });
                gl.vEndList();
                vNoteStepLists(nList);
                if (bDrawn)
                    aDrawn.push_back(nList);
            }
        }
    }
    // Compiling changed nothing a list draws with: the lists drawn go in the
    // order they compiled.
    for (int nList : aDrawn)
        vPlaySteps(nList);
    m_bLODOpen = 0;
}

void C2DDisplayCache::vPlaySteps(int nList)
{
    CGLSink& gl = glSink();
    for (const SListStep& step : m_aSteps[nList - 1])
    {
        gl.vCallList(step.nList);
        if (step.nCount > 0)
            gl.vDrawLines(&m_aRunPoints[step.nFirst], step.nCount);
    }
}

void C2DDisplayCache::vNoteStepLists(int nList)
{
    int& n = m_anStepLists[nList - 1];
    n = std::max(n, (int)m_aSteps[nList - 1].size() - 1);
}

void C2DDisplayCache::vForgetSteps()
{
    for (int i = 0; i < 3; ++i)
    {
        // Forgotten while no scene is drawing (a cache cleared between
        // paints), its lists wait in the context for the next compile, which
        // draws over as many as it makes and deletes the rest once a scene
        // is there.
        if (m_pScene != nullptr && m_anStepLists[i] > 0)
        {
            glSink().vDeleteLists(kv2dcache::nFirstStepList(m_nListOffset + (unsigned int)i + 1), m_anStepLists[i]);
            m_anStepLists[i] = 0;
        }
        m_aSteps[i].clear();
    }
    m_aRunPoints.clear();
}

void C2DDisplayCache::vPlayTexts(CRDrawContext* pContext)
{
    if (m_pScene == nullptr || pContext == nullptr)
        return;
    // A viewport's texts play with the rest of its content (vPlayViewports);
    // the state they leave behind still counts for the texts after them.
    kv2dcache::SViewPortSections sections;
    for (C2DCachedElement* p : m_aElements)
        if (!sections.bSkipped(p) && (p->nRoles() & C2DCachedElement::ROLE_TEXT_PASS) != 0)
            p->vPlayGDI(pContext);
}

void C2DDisplayCache::vPlayViewports(CRDrawContext* pContext)
{
    if (m_pScene == nullptr || pContext == nullptr)
        return;
    bool bInside = false;
    for (C2DCachedElement* p : m_aElements)
    {
        const int nRoles = p->nRoles();
        if (nRoles & C2DCachedElement::ROLE_VIEWPORT_BEGIN)
            bInside = true;
        if (bInside)
            p->vPlayGDI(pContext);
        if (nRoles & C2DCachedElement::ROLE_VIEWPORT_END)
            bInside = false;
    }
}

void C2DDisplayCache::vOffset(double dx, double dy)
{
    for (C2DCachedElement* p : m_aElements)
        p->vOffset(dx, dy);
}

void C2DDisplayCache::vTransform(const CGPoint& ptCentre, double dAngle)
{
    for (C2DCachedElement* p : m_aElements)
        p->vTransform(ptCentre, dAngle);
}

void C2DDisplayCache::vClear()
{
    // The blocks the recording filled stay for the next one; more than
    // that goes back, so a cache shrinks with a smaller plan. Clearing an
    // empty cache keeps them all: the view clears twice before it records.
    if (!m_aElements.empty() && m_nBlock + 1 < m_aBlocks.size())
        m_aBlocks.resize(m_nBlock + 1);
    for (C2DCachedElement* p : m_aElements)
        vDestroy(p);
    m_aElements.clear();
    m_nBlock = 0;
    m_nBlockUsed = 0;
    m_bPenValid = m_bBrushValid = m_bFontValid = m_bAlignValid = m_bTextColourValid = m_bBkModeValid = 0;
    m_bLODOpen = m_bLODDetail = 0;
    m_penMarks = SStateMarks();
    m_brushMarks = SStateMarks();
    m_aViewPortState.clear();
    vDeleteLists();
}

void C2DDisplayCache::vDeleteLists()
{
    if (m_aLists.empty())
        return;
    // Display lists belong to the scene's context; without one there is
    // nothing on the GL side to free.
    if (m_pScene != nullptr)
    {
        if (m_aLists.size() >= 3)
            glSink().vDeleteLists(m_nListOffset + kv2dcache::DISPLAY_LIST_SINGLE, 1);
        else
            glSink().vDeleteLists(m_nListOffset + kv2dcache::DISPLAY_LIST_ZOOMED_OUT, 2);
    }
    vForgetSteps();
    m_aLists.clear();
}

void C2DDisplayCache::vBeginLOD(BYTE bDetail)
{
    if (m_bLODOpen)
        return;
    m_bLODOpen = 1;
    m_bLODDetail = bDetail ? 1 : 0;
}

void C2DDisplayCache::vEndLOD() { m_bLODOpen = 0; }
