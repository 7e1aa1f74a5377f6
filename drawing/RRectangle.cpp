/*
 * Stores a rectangle as a corner, a diagonal not yet turned and an angle, and works out the four
 * corners afresh whenever it draws, measures its extent or looks for a point. Moving therefore
 * changes the corner alone, rotating the corner and the angle, and mirroring all three. Serialize
 * reads and writes the fields in a fixed order, with the document's format version deciding on the
 * later ones. Properties are edited through a dialog that takes all rectangles of a selection
 * together.
 */
#include "drawing/RRectangle.h"

#include <cmath>

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RDrawingObject.h"
#include "core/RSelAr.h"
#include "drawing/RRectangleDlg.h"
#include "drawing/RScaling.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/ui/AfxDC.h"
#include "runtime/DrawHelpers.h"
#include "views/DegMath.h"
#include "views/RDrawContext.h"

IMPLEMENT_SERIAL(CRRectangle, CRMeasObj, 1)

namespace kvrectangle
{
// Lowest format versions whose records are read with the layer, the border colour and the view
// mask.
constexpr short nFormatLayer = 249;
constexpr short nFormatColour = 313;
constexpr short nFormatViewMask = 468;
constexpr int nBorderColourIndex = 21;
constexpr short nCacheType = 25;
constexpr int nModeSelected = 1;
constexpr int nModeErased = 3;
constexpr double dOnSide = 0.05;
// The diagonal of a square of 10,000,000 a side.
constexpr double dLargestDiagonal = 14142.0;
} // namespace kvrectangle

CRRectangle::CRRectangle(const CRRectangle& src)
    : CRMeasObj(src), CRRectangleBase(src), m_ptCorner(src.m_ptCorner), m_vDiagonal(src.m_vDiagonal),
      m_dAngle(src.m_dAngle), m_nLineType(src.m_nLineType), m_nThickness(src.m_nThickness),
      m_bFilled(src.m_bFilled), m_crFill(src.m_crFill), m_BorderColor(src.m_BorderColor)
{
    // An inherited member, which the initialiser list cannot set.
    m_nViewMask = src.m_nViewMask;
}

// The angle keeps its default of 0, so the difference of the points is already in the rectangle's
// own frame.
CRRectangle::CRRectangle(const CGPoint& p, const CGPoint& q) : m_ptCorner(p), m_vDiagonal(q - p) {}

// Finds the corner half a width back and half a height up from the centre, in the turned frame;
// the diagonal then runs forward and down, hence the minus. Centre (0, 0), width 4, height 2 and
// angle 0 give the corner (-2, 1) and the diagonal (4, -2), which ends at (2, -1).
CRRectangle::CRRectangle(const CGPoint& ptCentre, double dWidth, double dHeight, double dAngle)
    : m_vDiagonal(dWidth, -dHeight, 0.0), m_dAngle(dAngle)
{
    m_ptCorner = ptPolarPnt(ptPolarPnt(ptCentre, dWidth / 2.0, dAngle + 180.0), dHeight / 2.0, dAngle + 90.0);
}

// The difference is stored without regard to m_dAngle, so p becomes corner 2 when the angle is 0.
void CRRectangle::vSetSecondCorner(const CGPoint& p) { m_vDiagonal = p - m_ptCorner; }

// Lays the corners out parallel to the axes and turns each about the first, all at that corner's
// height. Corner (0, 0), diagonal (4, 2) and angle 90 give (0, 0), (0, 4), (-2, 4) and (-2, 0).
void CRRectangle::vGetCorners(CGPoint aCorners[4]) const
{
    const CGPoint& c = m_ptCorner;
    aCorners[0] = c;
    aCorners[1] = ptRotatedAbout(c, CGPoint(c.x + m_vDiagonal.x, c.y, c.z), m_dAngle);
    aCorners[2] = ptRotatedAbout(c, CGPoint(c.x + m_vDiagonal.x, c.y + m_vDiagonal.y, c.z), m_dAngle);
    aCorners[3] = ptRotatedAbout(c, CGPoint(c.x, c.y + m_vDiagonal.y, c.z), m_dAngle);
}

CGPoint CRRectangle::GetCorner(int nCorner) const
{
    CGPoint aCorners[4];
    vGetCorners(aCorners);
    // The mask wraps any index into 0 to 3: 4 gives corner 0 and -1 corner 3.
    return aCorners[nCorner & 3];
}

// Compares each rectangle with the first. An empty list, a single rectangle and an unknown code
// all count as the same.
bool CRRectangle::bSameValue(int nCode, const CArray<CRRectangle*, CRRectangle*>& aRectangles)
{
    for (INT_PTR i = 1; i < aRectangles.GetSize(); ++i)
    {
        const CRRectangle& a = *aRectangles[0];
        const CRRectangle& b = *aRectangles[i];
        switch (nCode)
        {
        case SAME_LINE_TYPE:
            if (a.m_nLineType != b.m_nLineType)
                return false;
            break;
        case SAME_THICKNESS:
            if (a.m_nThickness != b.m_nThickness)
                return false;
            break;
        case SAME_FILLED:
            // Any value but 0 means filled, so 1 and 2 are equal here.
            if ((a.m_bFilled != 0) != (b.m_bFilled != 0))
                return false;
            break;
        case SAME_FILL_COLOUR:
            if (a.m_crFill != b.m_crFill)
                return false;
            break;
        default: break;
        }
    }
    return true;
}

void CRRectangle::Serialize(CArchive& ar)
{
    using namespace kvrectangle;
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    // Without the document there is no format version to go by, and nothing is read or written.
    if (pDoc == nullptr)
        return;
    const short nFormat = pDoc->m_nFormatVersion;
    if (ar.IsStoring())
    {
        // The casts fix the width of each field in the record; loading reads into locals of the
        // same widths. The order here must match the one there.
        ar << m_ptCorner << m_vDiagonal << m_dAngle << (int32_t)m_bFilled << (uint32_t)m_crFill << m_nLineType
           << m_nThickness << (int32_t)m_nLayer;
        if (nFormat >= nFormatColour)
            m_BorderColor.Serialize(ar);
        if (nFormat >= nFormatViewMask)
            ar << (int32_t)m_nViewMask;
    }
    else
    {
        int32_t nFilled = 0;
        uint32_t nFill = 0;
        ar >> m_ptCorner >> m_vDiagonal >> m_dAngle >> nFilled >> nFill >> m_nLineType >> m_nThickness;
        m_bFilled = nFilled;
        m_crFill = (COLORREF)nFill;
        // For an older record the layer keeps the value it had before loading.
        if (nFormat >= nFormatLayer)
        {
            int32_t nLayer = 0;
            ar >> nLayer;
            m_nLayer = nLayer;
        }
        if (nFormat >= nFormatColour)
            m_BorderColor.Serialize(ar);
        if (nFormat >= nFormatViewMask)
        {
            int32_t nMask = 0;
            ar >> nMask;
            m_nViewMask = nMask;
        }
    }
    // Reached after storing as well as loading. bHasSize is true above the size limit, so it is
    // oversized rectangles that are reported.
    if (bHasSize())
        pDoc->vAddInvalidObject(this);
}

void CRRectangle::vRemove(CKapDoc* pDoc) { vRemoveDrawingObject(this, pDoc); }
void CRRectangle::vAdd(CKapDoc* pDoc) { vAddDrawingObject(this, pDoc); }
void CRRectangle::vInsert(CObList& list) { vInsertDrawingObject(this, list); }

// Edits the selection's rectangles together and skips its other objects. Without a selection, or
// with an empty one, this rectangle alone is edited. The result is nonzero only after OK.
int CRRectangle::bEditProperties(CRSelAr* pSelection)
{
    CRRectangleDlg dlg;
    for (INT_PTR i = 0; pSelection != nullptr && i < pSelection->GetSize(); ++i)
        if (auto* pRectangle = dynamic_cast<CRRectangle*>(pSelection->GetAt(i)))
            dlg.m_aRectangles.Add(pRectangle);
    if (pSelection == nullptr || pSelection->GetSize() == 0)
        dlg.m_aRectangles.Add(this);
    return dlg.DoModal() == IDOK;
}

void CRRectangle::vMove(double dx, double dy)
{
    m_ptCorner.x += dx;
    m_ptCorner.y += dy;
}

void CRRectangle::vUpdateExtents(CRExtent& extent)
{
    CGPoint aCorners[4];
    vGetCorners(aCorners);
    for (const CGPoint& p : aCorners)
        extent.vConsider(p);
}

// The diagonal needs no change, as it belongs to the turned frame. The angle is added up without
// being brought back into one turn.
void CRRectangle::vRotate(const CGPoint& ptCentre, double dAngle)
{
    m_ptCorner = ptRotatedAbout(ptCentre, m_ptCorner, dAngle);
    m_dAngle += dAngle;
}

// Mirrors two opposite corners and rebuilds the rectangle from them. With corner (1, 0), diagonal
// (2, 1), angle 0 and an upright axis through the origin, the corners go to (-1, 0) and (-3, 1),
// the angle becomes 180 and the diagonal (2, -1).
void CRRectangle::vMirror(const CGPoint& ptAxis, double dAxisAngle)
{
    auto ptMirrored = [&](const CGPoint& p) {
        // Turning by twice the angle to the axis is a reflection: for an axis at 90, a point at 30
        // turns by 120 and arrives at 150.
        return ptRotatedAbout(ptAxis, p, 2.0 * (dAxisAngle - ::dGetAngle(ptAxis, p)));
    };
    const CGPoint P = ptMirrored(m_ptCorner);
    // Must be taken before the angle and the corner change, since GetCorner derives its result
    // from them.
    const CGPoint K = ptMirrored(GetCorner(2));
    m_dAngle = 2.0 * dAxisAngle - m_dAngle;
    m_ptCorner = P;
    m_vDiagonal = ptRotatedAbout(P, K, -m_dAngle) - P;
}

CRObject* CRRectangle::pDuplicate(CKapDoc&, CRObAr&, CRObAr&) { return new CRRectangle(*this); }

// The corner goes through the whole transformation, the diagonal's x and y only through its scale;
// the angle stays.
void CRRectangle::vTransform(const CRScaling& scaling)
{
    m_ptCorner = scaling.Transform(m_ptCorner);
    m_vDiagonal.x = scaling.dScale(m_vDiagonal.x);
    m_vDiagonal.y = scaling.dScale(m_vDiagonal.y);
}

void CRRectangle::vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int)
{
    using namespace kvrectangle;
    if (pContext == nullptr)
        return;
    const int nWidth = iGetLineWidth(m_nThickness, (short)nMode);
    const COLORREF crBorder =
        nMode == nModeErased ? RGB(255, 255, 255)
                             : m_BorderColor.crGetEffective(nTypeForOutput(nBorderColourIndex, nMode));
    CPen pen(PS_SOLID, nWidth, crBorder);
    CPen white(PS_SOLID, nWidth, RGB(255, 255, 255));
    if (!pContext->bLayerVisible(nGetLayer()) || !bVisibleInDC(pContext))
        return;
    pContext->bSetCollectSnap(true);
    pContext->nSetType(nCacheType);
    pContext->pSetObject(this, nMode);

    CBrush fill;
    CBrush* pOldBrush = nullptr;
    // The null brush leaves the interior open, both for an unfilled rectangle and when no solid
    // brush could be created.
    if (m_bFilled != 0 && fill.CreateSolidBrush(m_crFill))
        pOldBrush = pContext->pSelectBrush(&fill);
    else
        pOldBrush = pContext->pSelectStockBrush(NULL_BRUSH);
    if (nMode == nModeSelected)
    {
        // The white pass is not to be collected for snapping; collection resumes before the
        // outline itself is drawn.
        pContext->bSetCollectSnap(false);
        pContext->pSelectPen(&white);
        pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
        pContext->vRectangle(m_ptCorner, m_ptCorner + m_vDiagonal, false);
        pContext->bSetCollectSnap(true);
        pContext->iSetLineType(1, 100.0, 100.0, 0.0, false);
        pContext->pSelectPen(&pen);
    }
    else
    {
        pContext->vUseLineType(m_nLineType);
        pContext->pSelectPen(&pen);
        if (nMode == nModeErased)
            pContext->bSetCollectSnap(false);
    }
    CGPoint aCorners[4];
    vGetCorners(aCorners);
    pContext->vPolyline(aCorners, 4);
    // The local brush must be out of the context before it is destroyed at the end of this method.
    if (pOldBrush != nullptr)
        pContext->pSelectBrush(pOldBrush);
    (void)pDC;
}

// Returns a new object for the first corner near p, or null. Nothing here keeps it, so it passes
// to the caller.
CRID* CRRectangle::pGetID(const CGPoint& p)
{
    CGPoint aCorners[4];
    vGetCorners(aCorners);
    for (int i = 0; i < 4; ++i)
        if (aCorners[i].bNear2D(p))
            return new CRIDRectangle(this, i);
    return nullptr;
}

// Takes the first side within 0.05 of p. Near a corner two sides can qualify, and the one tried
// earlier wins. On false the result is left untouched.
bool CRRectangle::bGetSegmentAt(const CGPoint& p, CGLine& result)
{
    CGPoint aCorners[4];
    vGetCorners(aCorners);
    for (int i = 0; i < 4; ++i)
    {
        const CGLine side(aCorners[i], aCorners[(i + 1) % 4]);
        if (side.dDistToSegment(p) <= kvrectangle::dOnSide)
        {
            result = side;
            return true;
        }
    }
    return false;
}

// True for a rectangle over the size limit, not for any that merely has an extent. A square of
// 10000 units has a diagonal of about 14142.1 and just exceeds it.
bool CRRectangle::bHasSize()
{
    return std::hypot(m_vDiagonal.x, m_vDiagonal.y) > kvrectangle::dLargestDiagonal * g_dObjectSizeUnit;
}
