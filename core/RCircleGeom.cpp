/*
 * Archives a circle's centre, radius, layer and view mask and carries out its moves, rotations and
 * mirroring. Except for the archive reading, these operations change the centre and leave the
 * radius alone. The document behind the archive supplies the format version and collects oversized
 * circles; without it nothing is read or written.
 */
#include "core/RCircleGeom.h"

#include <cmath>

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "platform/afx/AfxArchive.h"
#include "views/DegMath.h"

IMPLEMENT_SERIAL(CGCircle, CObject, 1)

namespace
{
constexpr int nCircleViewMaskFormat = 468;
}

void CGCircle::Serialize(CArchive& ar)
{
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    if (pDoc == nullptr)
        return;
    if (ar.IsStoring())
    {
        ar << m_pntCentre;
        ar << m_dRadius;
        ar << (WORD)nGetLayer();
        if (pDoc->m_nFormatVersion >= nCircleViewMaskFormat)
            ar << (int)m_nViewMask;
    }
    else
    {
        ar >> m_pntCentre;
        ar >> m_dRadius;
        WORD nLayer = 0;
        ar >> nLayer;
        vSetLayer(nLayer);
        // Older formats hold no mask, so the circle keeps the one it has.
        if (pDoc->m_nFormatVersion >= nCircleViewMaskFormat)
        {
            int nMask = 0;
            ar >> nMask;
            m_nViewMask = nMask;
        }
    }
    // Also on writing: a circle an edit made oversized after it was added
    // is listed by the save. The list holds each object once.
    if (bHasSize())
        pDoc->vAddInvalidObject(this);
}

void CGCircle::vMove(double dx, double dy)
{
    m_pntCentre.x += dx;
    m_pntCentre.y += dy;
}

void CGCircle::vMovePolar(double dAngle, double dDist)
{
    CGPoint p;
    vPolarPnt(m_pntCentre, dDist, dAngle, p);
    m_pntCentre.x = p.x;
    m_pntCentre.y = p.y;
}

// Two opposite corners of the bounding square are enough for all four limits: centre (10, 5) with
// radius 3 gives (7, 2) and (13, 8).
void CGCircle::vUpdateExtents(CRExtent& extent)
{
    for (const CGPoint& p : {CGPoint(m_pntCentre.x - m_dRadius, m_pntCentre.y - m_dRadius),
                             CGPoint(m_pntCentre.x + m_dRadius, m_pntCentre.y + m_dRadius)})
    {
        extent.m_xMin.vConsider(p.x, p);
        extent.m_xMax.vConsider(p.x, p);
        extent.m_yMin.vConsider(p.y, p);
        extent.m_yMax.vConsider(p.y, p);
    }
}

void CGCircle::vRotate(const CGPoint& ptCentre, double dAngle)
{
    CGPoint p;
    vRotateCGPoint(ptCentre, m_pntCentre, dAngle, p);
    m_pntCentre.x = p.x;
    m_pntCentre.y = p.y;
}

void CGCircle::vMirror(const CGPoint& ptAxis, double dAxisAngle)
{
    // Mirroring a centre equals turning it about the axis point by twice its angular distance from
    // the axis. With the axis at 90 degrees and the centre at 30, the turn is 120 and the centre
    // lands at 150.
    vRotate(ptAxis, 2.0 * (dAxisAngle - ::dGetAngle(ptAxis, m_pntCentre)));
}

bool CGCircle::bHasSize()
{
    return m_dRadius > 1000.0 * g_dObjectSizeUnit;
}
