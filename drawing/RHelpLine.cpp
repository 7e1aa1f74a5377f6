/*
 * Construction lines and circles in the plan: they are stored, moved, turned, mirrored and drawn
 * here, and listed in two arrays of the document. A line is held as an anchor and an angle and
 * gets end points only while it is drawn. A circle also holds division marks as absolute angles in
 * degrees, so turning or mirroring it must change them too. Drawing borrows the pens, line type
 * and snap state of the shared context and hands the old pen back at the end.
 */
#include "drawing/RHelpLine.h"

#include <cmath>

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RObAr.h"
#include "core/RPointBuffer.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxDC.h"
#include "runtime/DrawHelpers.h"
#include "view3d/RColorTable.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"

IMPLEMENT_SERIAL(CRHelpLine, CObject, 1)
IMPLEMENT_SERIAL(CRHelpCircle, CGCircle, 1)

namespace kvhelpline
{
// The first format versions that hold each field. Storing and reading test the same numbers,
// because a field written but not read would shift everything after it in the file.
constexpr short nFormatDivisions = 143;
constexpr short nFormatLayer = 158;
constexpr short nFormatViewMask = 468;
constexpr short nColourIndex = 13;
constexpr short nLineDrawType = 6;
constexpr short nCircleDrawType = 17;
constexpr int nModeSelected = 1;
constexpr int nModeNoSnap = 3;
constexpr double dFar = 10000000000.0;

// Layer and view mask close both stored forms. A field is written only into
// the formats that read it, so a project saved for an older program stays
// readable there.
void vSerializeLayerAndMask(CArchive& ar, CRObject& object, short nFormat)
{
    if (ar.IsStoring())
    {
        // The layer takes 16 bits in the file, the mask below 32.
        if (nFormat >= nFormatLayer)
            ar << (WORD)object.nGetLayer();
        if (nFormat >= nFormatViewMask)
            ar << (int32_t)object.m_nViewMask;
        return;
    }
    // From an older project nothing is read here, and the object keeps the layer and mask it
    // already has.
    if (nFormat >= nFormatLayer)
    {
        WORD nLayer = 0;
        ar >> nLayer;
        object.vSetLayer(nLayer);
    }
    if (nFormat >= nFormatViewMask)
    {
        int32_t nMask = 0;
        ar >> nMask;
        object.m_nViewMask = nMask;
    }
}

void vRemoveFrom(CRObAr* pArray, CRObject* pObject)
{
    for (INT_PTR i = 0; pArray != nullptr && i < pArray->GetSize(); ++i)
        if (pArray->GetAt(i) == pObject)
        {
            // The search ends with the first match, since RemoveAt shifts the indexes behind it.
            pArray->RemoveAt(i);
            return;
        }
}

CGPoint ptAt(const CGPoint& ptCentre, double dDist, double dAngle)
{
    CGPoint p;
    vPolarPnt(ptCentre, dDist, dAngle, p);
    // Set by hand so that the point lies at the height of the centre.
    p.z = ptCentre.z;
    return p;
}
} // namespace kvhelpline

void CRHelpLine::Serialize(CArchive& ar)
{
    // The document supplies the format version. Without it the stored fields cannot be known, so
    // reading and writing both stop with an exception.
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    if (pDoc == nullptr)
        AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
    if (ar.IsStoring())
        ar << m_ptAnchor << m_dAngle;
    else
        ar >> m_ptAnchor >> m_dAngle;
    kvhelpline::vSerializeLayerAndMask(ar, *this, pDoc->m_nFormatVersion);
}

void CRHelpLine::vRemove(CKapDoc* pDoc)
{
    if (pDoc != nullptr)
        kvhelpline::vRemoveFrom(pDoc->pGetHelpLineAr(), this);
}

void CRHelpLine::vAdd(CKapDoc* pDoc)
{
    if (pDoc != nullptr)
        pDoc->pGetHelpLineAr()->Add(this);
}

void CRHelpLine::vMove(double dx, double dy)
{
    m_ptAnchor.x += dx;
    m_ptAnchor.y += dy;
}

void CRHelpLine::vMovePolar(double dAngle, double dDist) { m_ptAnchor = kvhelpline::ptAt(m_ptAnchor, dDist, dAngle); }

void CRHelpLine::vRotate(const CGPoint& ptCentre, double dAngle)
{
    m_ptAnchor = ptRotatedAbout(ptCentre, m_ptAnchor, dAngle);
    m_dAngle += dAngle;
}

void CRHelpLine::vMirror(const CGPoint& ptAxis, double dAxisAngle)
{
    m_ptAnchor = ptMirroredInAxis(m_ptAnchor, ptAxis, dAxisAngle);
    // A line at 30 degrees mirrored in an axis at 90 becomes 150.
    m_dAngle = 2.0 * dAxisAngle - m_dAngle;
}

CRObject* CRHelpLine::pDuplicate(CKapDoc&, CRObAr&, CRObAr&) { return new CRHelpLine(m_ptAnchor, m_dAngle); }

void CRHelpLine::vDraw(CDC*, CRDrawContext* pContext, int nMode, int)
{
    using namespace kvhelpline;
    if (pContext == nullptr || pContext->pGetView() == nullptr || !pContext->bLayerVisible(nGetLayer()) ||
        !bVisibleInDC(pContext))
        return;
    CPen penLine(PS_SOLID, 1, crGetShadedColor(nColourIndex, false, -1));
    CPen penWhite(PS_SOLID, 1, RGB(255, 255, 255));
    // The far end points are for this drawing only: the display cache keeps
    // the line as its anchor and angle, and draws it across whatever view it
    // is replayed in, so no replay handles points ten million metres away.
    CKapView* pView = pContext->pGetView();
    // The scene draws the recorded line over the window, as every replay
    // does: drawn on the device beneath as well, its pixels would show
    // wherever the two rasterisers differ. Its snap points still count.
    const BYTE bWasRecordOnly = pView->bRecordOnly;
    if (pView->bSceneDrawsRecording())
        pView->bRecordOnly = 1;
    const BYTE bWasSuspended = pView->bRecordSuspended;
    pView->bRecordSuspended = 1;
    CGPoint a, b;
    // Both ends start from the same point beside the anchor, turned by the angle and by the angle
    // plus 180, so the line runs through the anchor both ways.
    vRotateCGPoint(m_ptAnchor, CGPoint(m_ptAnchor.x + dFar, m_ptAnchor.y, m_ptAnchor.z), m_dAngle, a);
    vRotateCGPoint(m_ptAnchor, CGPoint(m_ptAnchor.x + dFar, m_ptAnchor.y, m_ptAnchor.z), m_dAngle + 180.0, b);

    pContext->nSetType(nLineDrawType);
    pContext->pSetObject(this, nMode);
    pContext->bSetCollectSnap(true);
    pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
    CPen* pOldPen = nullptr;
    if (nMode == nModeSelected)
    {
        // The white underlay is not collected; only the dashed line over it is, so the line enters
        // the snap buffer once.
        pContext->bSetCollectSnap(false);
        pOldPen = pContext->pSelectPen(&penWhite);
        pContext->vLine(a, b);
        pContext->iSetLineType(1, 200.0, 200.0, 0.0, false);
        pContext->bSetCollectSnap(true);
        pContext->pSelectPen(&penLine);
    }
    else
    {
        pOldPen = pContext->pSelectPen(&penLine);
        if (nMode == nModeNoSnap)
        {
            pContext->bSetCollectSnap(false);
            pContext->iSetLineType(1, 200.0, 200.0, 0.0, false);
        }
    }
    pContext->vLine(a, b);
    pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
    pContext->bSetCollectSnap(true);
    // Must come before the two local pens are destroyed.
    pContext->pSelectPen(pOldPen);
    pView->bRecordSuspended = bWasSuspended;
    pView->bRecordOnly = bWasRecordOnly;
    // The cache receives anchor and angle in place of the far end points, whose recording was
    // suspended above.
    pView->vCacheHelpLine(m_ptAnchor, m_dAngle, nMode);
}

// The divisions are copied element by element because CArray has no copy constructor.
CRHelpCircle::CRHelpCircle(const CRHelpCircle& src) : CGCircle(src) { m_adDivisions.Copy(src.m_adDivisions); }

void CRHelpCircle::Serialize(CArchive& ar)
{
    using namespace kvhelpline;
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    if (pDoc == nullptr)
        AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
    const short nFormat = pDoc->m_nFormatVersion;
    if (ar.IsStoring())
        ar << m_pntCentre << m_dRadius;
    else
        ar >> m_pntCentre >> m_dRadius;
    // The divisions stand between the radius and the layer, and this place must not change. A
    // circle from an older format is read without them.
    if (nFormat >= nFormatDivisions)
        m_adDivisions.Serialize(ar);
    vSerializeLayerAndMask(ar, *this, nFormat);
}

void CRHelpCircle::vRemove(CKapDoc* pDoc)
{
    if (pDoc != nullptr)
        kvhelpline::vRemoveFrom(pDoc->pGetHelpCircleAr(), this);
}

void CRHelpCircle::vAdd(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    pDoc->pGetHelpCircleAr()->Add(this);
    // A circle without size is listed but asks for no redraw.
    if (bHasSize())
        pDoc->vAddInvalidObject(this);
}

void CRHelpCircle::vRotate(const CGPoint& ptCentre, double dAngle)
{
    CGCircle::vRotate(ptCentre, dAngle);
    for (INT_PTR i = 0; i < m_adDivisions.GetSize(); ++i)
        m_adDivisions[i] += dAngle;
}

void CRHelpCircle::vMirror(const CGPoint& ptAxis, double dAxisAngle)
{
    // The circle's mirror turns its centre through the turning of its marks;
    // the marks are mirrored on their own, as the line's direction is.
    CArray<double, double> adMarks;
    // The angles as they were before the base call; the loop below overwrites whatever that call
    // leaves. A mark at 10 degrees mirrored in an axis at 45 ends at 80.
    adMarks.Copy(m_adDivisions);
    CGCircle::vMirror(ptAxis, dAxisAngle);
    for (INT_PTR i = 0; i < adMarks.GetSize(); ++i)
        m_adDivisions[i] = 2.0 * dAxisAngle - adMarks[i];
}

CRObject* CRHelpCircle::pDuplicate(CKapDoc&, CRObAr&, CRObAr&) { return new CRHelpCircle(*this); }

// Divides the arc from the direction of p to that of q into n parts. From 0 to 90 degrees with n =
// 3 the marks are 0, 30, 60 and 90. With n zero or negative the old marks are just removed.
void CRHelpCircle::vDivide(const CGPoint& p, const CGPoint& q, int n)
{
    m_adDivisions.RemoveAll();
    if (n == 0)
        return;
    const double a = ::dGetAngle(m_pntCentre, p);
    double b = ::dGetAngle(m_pntCentre, q);
    // Carries the arc across zero: from 350 to 20 degrees, b becomes 380 and the arc 30.
    while (b < a)
        b += 360.0;
    double s = b - a;
    // The shorter way round is taken: from 0 to 270 degrees the arc is -90, and the marks run
    // backwards.
    if (s > 180.0)
        s -= 360.0;
    // Two equal directions mean the full circle. The first and last marks then coincide, at 0 and
    // 360 for a start of 0.
    if (std::fabs(s) < 0.01)
        s = 360.0;
    else if (std::fabs(std::fabs(s) - 180.0) < 0.01)
    {
        // Opposite points favour neither half, so both are divided: n = 3 gives six parts of 60
        // degrees.
        n *= 2;
        s *= 2.0;
    }
    for (int i = 0; i <= n; ++i)
        m_adDivisions.Add(a + s / n * i);
}

void CRHelpCircle::vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int)
{
    using namespace kvhelpline;
    if (pContext == nullptr || !pContext->bLayerVisible(nGetLayer()) || !bVisibleInDC(pContext))
        return;
    const CRViewTransform* pTransform = pContext->pGetTransform();
    if (pTransform == nullptr)
        return;
    if (pDC == nullptr)
        pDC = pContext->pGetDC();
    CPen penLine(PS_SOLID, 1, crGetShadedColor(nColourIndex, false, -1));
    CPen penWhite(PS_SOLID, 1, RGB(255, 255, 255));
    // Sizes in pixels turned into world units, so the centre cross and the division marks look
    // equally large at every zoom.
    const double r6 = pDC != nullptr ? dPixelsToWorld(6, pDC, *pTransform) : dDeviceToWorldLength(6, *pTransform);
    const double d = pDC != nullptr ? dPixelsToWorld(10, pDC, *pTransform) : dDeviceToWorldLength(10, *pTransform);

    pContext->nSetType(nCircleDrawType);
    pContext->pSetObject(this, nMode);
    CBrush hollow;
    // A hollow brush keeps the circle from painting over the plan inside it.
    hollow.CreateStockObject(HOLLOW_BRUSH);
    CBrush* pOldBrush = pContext->pSelectBrush(&hollow);
    CPen* pOldPen = nullptr;
    if (nMode == nModeSelected)
    {
        pOldPen = pContext->pSelectPen(&penWhite);
        pContext->vCircle(m_pntCentre, m_dRadius, false);
        pContext->iSetLineType(1, 50.0, 50.0, 0.0, false);
        pContext->pSelectPen(&penLine);
    }
    else
    {
        pOldPen = pContext->pSelectPen(&penLine);
        // This affects the circle's own outline only; the division points and the centre are
        // registered directly below in each mode.
        if (nMode == nModeNoSnap)
            pContext->bSetCollectSnap(false);
    }
    pContext->vCircle(m_pntCentre, m_dRadius, false);

    // From here on the strokes are decoration and are not tied to the circle as their object.
    pContext->pSetObject(nullptr, nMode);
    pContext->nSetType(0);
    CKapView* pView = pContext->pGetView();
    pContext->bSetCollectSnap(false);
    for (INT_PTR i = 0; i < m_adDivisions.GetSize(); ++i)
    {
        const double a = m_adDivisions[i];
        pContext->vLine(ptAt(m_pntCentre, m_dRadius - d, a), ptAt(m_pntCentre, m_dRadius + d, a));
        if (pView != nullptr)
        {
            const CGPoint ptMark = ptAt(m_pntCentre, m_dRadius, a);
            // A segment of no length acts as a snap point on the rim, with no object behind it.
            pView->pointBuffer.vAddSegment(nCircleDrawType, nullptr, ptMark, ptMark);
        }
    }
    pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
    const CGPoint& c = m_pntCentre;
    pContext->vLine(CGPoint(c.x - r6, c.y + r6, c.z), CGPoint(c.x + r6, c.y - r6, c.z));
    pContext->vLine(CGPoint(c.x - r6, c.y - r6, c.z), CGPoint(c.x + r6, c.y + r6, c.z));
    pContext->bSetCollectSnap(true);
    if (pView != nullptr)
        pView->pointBuffer.vAddSegment(nCircleDrawType, nullptr, c, c);
    pContext->pSelectPen(pOldPen);
    if (pOldBrush != nullptr)
        pContext->pSelectBrush(pOldBrush);
}
