#include "platform/breldraw2d/BrelDraw2D.h"

#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDC_p.h"
#include "platform/gl/GL.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <algorithm>

struct CBrelDraw2D::Impl
{
    std::unique_ptr<QOpenGLContext> context;
    std::unique_ptr<QOffscreenSurface> surface;
    std::unique_ptr<QOpenGLFramebufferObject> fbo;
    CDC* pDC = nullptr;
    RECT rcClient {0, 0, 0, 0};
    QRect rcDevice;
    // Logical to device pixels of the DC the pass draws on: device =
    // logical * scale + offset, per axis.
    double dLogScaleX = 1, dLogScaleY = 1, dLogOffsetX = 0, dLogOffsetY = 0;
    double dAngle = 0, dScale = 1;
    POINT ptOrigin {0, 0}, ptOffset {0, 0};
    bool bInScene = false;

    bool bMakeContext()
    {
        if (context)
            return true;
        if (!QGuiApplication::instance())
            return false;
        auto pSurface = std::make_unique<QOffscreenSurface>();
        pSurface->create();
        if (!pSurface->isValid())
            return false;
        auto pContext = std::make_unique<QOpenGLContext>();
        if (!pContext->create())
            return false;
        context = std::move(pContext);
        surface = std::move(pSurface);
        return true;
    }
};

CBrelDraw2D::CBrelDraw2D() : m_p(std::make_unique<Impl>()) {}

CBrelDraw2D::~CBrelDraw2D() { ResetContext(); }

BOOL CBrelDraw2D::IsReady() const { return m_p->context && m_p->fbo; }

BOOL CBrelDraw2D::InitScene(CDC* pDC, const RECT& rcClient, double dAngle, double dScale, POINT ptOrigin,
                            POINT ptOffset)
{
    Impl& s = *m_p;
    s.pDC = pDC;
    s.rcClient = rcClient;
    s.dAngle = dAngle;
    s.dScale = dScale;
    s.ptOrigin = ptOrigin;
    s.ptOffset = ptOffset;
    kvdc::DCRec* pRec = pDC != nullptr ? kvdc::dcOf(pDC->m_hDC) : nullptr;
    if (pRec == nullptr || !s.bMakeContext())
        return FALSE;
    const QPoint a = kvdc::toDevice(pRec->st, rcClient.left, rcClient.top);
    const QPoint b = kvdc::toDevice(pRec->st, rcClient.right, rcClient.bottom);
    s.rcDevice = QRect(a, b).normalized();
    const QPointF d0 = kvdc::toDeviceF(pRec->st, 0, 0);
    const QPointF d1 = kvdc::toDeviceF(pRec->st, 1, 1);
    s.dLogScaleX = d1.x() - d0.x();
    s.dLogScaleY = d1.y() - d0.y();
    s.dLogOffsetX = d0.x();
    s.dLogOffsetY = d0.y();
    if (s.rcDevice.isEmpty() || !s.context->makeCurrent(s.surface.get()))
        return FALSE;
    if (!s.fbo || s.fbo->size() != s.rcDevice.size())
        s.fbo = std::make_unique<QOpenGLFramebufferObject>(s.rcDevice.size(),
                                                            QOpenGLFramebufferObject::CombinedDepthStencil);
    s.context->doneCurrent();
    return s.fbo->isValid();
}

BOOL CBrelDraw2D::BeginScene()
{
    Impl& s = *m_p;
    if (!IsReady() || !s.context->makeCurrent(s.surface.get()))
        return FALSE;
    s.fbo->bind();
    glViewport(0, 0, s.rcDevice.width(), s.rcDevice.height());
    // Transparent, so that only the geometry covers the background the
    // window already has.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    s.bInScene = true;
    return TRUE;
}

void CBrelDraw2D::SetView()
{
    Impl& s = *m_p;
    if (!s.bInScene)
        return;
    // The frame buffer's pixels are the window's device pixels of the
    // client rectangle, top row first, as GDI counts them.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, s.rcDevice.width(), s.rcDevice.height(), 0, -1e6, 1e6);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // GDI lights the pixel whose top-left corner is the point; GL the one
    // whose centre the line passes, so the scene sits half a pixel on.
    glTranslated(0.5 - s.rcDevice.left(), 0.5 - s.rcDevice.top(), 0);
    // Logical units of the DC to its device pixels.
    glTranslated(s.dLogOffsetX, s.dLogOffsetY, 0);
    glScaled(s.dLogScaleX, s.dLogScaleY, 1);
    // The view's world to logical mapping: turned about its origin, scaled
    // and shifted by the device offset (the y offset counts downwards).
    glTranslated(s.ptOffset.x, -s.ptOffset.y, 0);
    glScaled(s.dScale, s.dScale, 1);
    glRotated(s.dAngle, 0, 0, 1);
    glTranslated(-s.ptOrigin.x, -s.ptOrigin.y, 0);
}

void CBrelDraw2D::SetBackgroundColour(COLORREF cr)
{
    Impl& s = *m_p;
    if (s.pDC != nullptr)
        s.pDC->FillSolidRect(&s.rcClient, cr);
}

void CBrelDraw2D::EndScene()
{
    Impl& s = *m_p;
    if (!s.bInScene)
        return;
    glFinish();
    s.bInScene = false;
}

void CBrelDraw2D::Finish()
{
    Impl& s = *m_p;
    if (!IsReady() || s.pDC == nullptr)
        return;
    kvdc::DCRec* pRec = kvdc::dcOf(s.pDC->m_hDC);
    if (pRec == nullptr || !s.context->makeCurrent(s.surface.get()))
        return;
    const QImage image = s.fbo->toImage();
    s.fbo->release();
    s.context->doneCurrent();
    // The geometry lies over what the window already shows.
    if (pRec->pPainter != nullptr && pRec->pPainter->isActive())
        pRec->pPainter->drawImage(s.rcDevice.topLeft(), image);
    else if (QImage* pSurface = kvdc::surfaceOf(pRec))
    {
        QPainter g(pSurface);
        g.drawImage(s.rcDevice.topLeft(), image);
    }
}

void CBrelDraw2D::ResetContext()
{
    Impl& s = *m_p;
    if (s.context && s.surface && s.fbo && s.context->makeCurrent(s.surface.get())) {
        s.fbo.reset();
        s.context->doneCurrent();
    }
    s.fbo.reset();
    s.bInScene = false;
}
