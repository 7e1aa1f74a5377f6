/*
 * Keeps a solid as a reference line between two end points plus profile settings, and derives the
 * plan outline in m_aPnts from them. The plan edits change the end points and then rebuild the
 * outline, so the outline is a result and not something to edit directly. Setters that only change
 * sizes or the reference leave it stale until vUpdateFootprint runs. Objects upright in plan take
 * a separate path in nearly all geometry, because their reference line has no usable plan
 * direction. The mark helpers at the end return an anchor, shifts and an alignment that belong
 * together.
 */
#include "core/R3DDrawingObject.h"

#include "app/KapDoc.h"
#include "core/GRect.h"
#include "core/GeomFunc.h"
#include "core/RSelAr.h"
#include "platform/afx/AfxArchive.h"
#include "views/DegMath.h"

#include <cmath>

IMPLEMENT_SERIAL(CR3DDrawingObject, CRPolygon, 1)

namespace
{
constexpr short n3DObjectFontFormat = 457;
constexpr short n3DObjectColourFixFormat = 459;
constexpr COLORREF cr3DObjectGrey = RGB(128, 128, 128);
// Tied to the 18.0 degree step in both circle loops: 20 steps of 18 degrees close the full turn,
// so the two must change together.
constexpr int n3DObjectCirclePnts = 20;
constexpr double d3DObjectMarkGap = 60.0;

// Shifts in plan only and keeps z; the angle is in degrees, so 90 moves a point along positive y.
CGPoint pt3DOffset(const CGPoint& p, double dDist, double dAngle)
{
    return CGPoint(p.x + dDist * dCosDeg(dAngle), p.y + dDist * dSinDeg(dAngle), p.z);
}
}

CR3DDrawingObject::CR3DDrawingObject() { vSetDefaults(); }

CR3DDrawingObject::CR3DDrawingObject(const CR3DDrawingObject& src)
    : CRPolygon(src), m_StartPnt(src.m_StartPnt), m_EndPnt(src.m_EndPnt)
{
    // The clash points are not copied, so a duplicate starts with none until they are worked out
    // again.
    vCopy3DSettings(src);
    vUpdateFootprint();
}

CR3DDrawingObject::CR3DDrawingObject(CKapDoc* pDoc, const CGPoint& ptStart, const CGPoint& ptEnd)
{
    CR3DDrawingObject* pTemplate = pDoc != nullptr ? pDoc->pGet3DObjectTemplate() : nullptr;
    if (pTemplate != nullptr)
        vCopyFrom(*pTemplate);
    // The order matters: the defaults overwrite the fill and border colour that vCopyFrom may have
    // brought, and they also reset the end points and 3D settings, which therefore have to be set
    // afterwards. Without a document or template the defaults stand.
    vSetDefaults();
    m_StartPnt = ptStart;
    m_EndPnt = ptEnd;
    if (pTemplate != nullptr)
        vCopy3DSettings(*pTemplate);
    vUpdateFootprint();
}

void CR3DDrawingObject::vSetDefaults()
{
    m_StartPnt = CGPoint();
    m_EndPnt = CGPoint();
    m_strMark = "A%";
    m_nMarkPos = 1;
    m_nMarkSide = 0;
    m_dTextHeight = 3.0;
    m_strFont = "Arial";
    m_nProfile = 0;
    m_dRadius = 50.0;
    m_dWidth = 100.0;
    m_dHeight = 100.0;
    m_nRefHoriz = 1;
    m_nRefVert = 0;
    m_crColor3D = cr3DObjectGrey;
    m_nTransparency = 80;
    m_nFillType = 9;
    m_crFill = cr3DObjectGrey;
    vSetFillSpacing(100.0);
    pGetColor2()->vSet(cr3DObjectGrey);
}

// Leaves the end points, outline and clash points alone. Sizes and reference may differ
// afterwards, so the caller has to rebuild the footprint.
void CR3DDrawingObject::vCopy3DSettings(const CR3DDrawingObject& src)
{
    m_strMark = src.m_strMark;
    m_nMarkPos = src.m_nMarkPos;
    m_nMarkSide = src.m_nMarkSide;
    m_strFont = src.m_strFont;
    m_dTextHeight = src.m_dTextHeight;
    m_dRadius = src.m_dRadius;
    m_dWidth = src.m_dWidth;
    m_dHeight = src.m_dHeight;
    m_nRefHoriz = src.m_nRefHoriz;
    m_nRefVert = src.m_nRefVert;
    m_nProfile = src.m_nProfile;
    m_crColor3D = src.m_crColor3D;
    m_nTransparency = src.m_nTransparency;
}

double CR3DDrawingObject::dGetDirection() const { return bIsVertical() ? 0.0 : ::dGetAngle(m_StartPnt, m_EndPnt); }

// Distance from the reference line to the centre of the solid, positive to the left. With width
// 100 and m_nRefHoriz 0 it is -50, so the solid spans 0 to -100 and the line runs along its left
// edge.
double CR3DDrawingObject::dGetSideOffset() const
{
    if (bIsVertical())
        return 0.0;
    return m_nRefHoriz == 0 ? -dGetHalfWidth() : m_nRefHoriz == 2 ? dGetHalfWidth() : 0.0;
}

// Measured like the side offset, but positive upwards and square to the axis: with height 100,
// m_nRefVert 0 gives -50, which puts the reference line on the top face, and 2 puts it on the
// bottom face.
double CR3DDrawingObject::dGetHeightOffset() const
{
    if (bIsVertical())
        return 0.0;
    return m_nRefVert == 0 ? -dGetHalfHeight() : m_nRefVert == 2 ? dGetHalfHeight() : 0.0;
}

double CR3DDrawingObject::dGetTilt() const
{
    const CGLine axis = GetAxis();
    // A nearly upright axis has no reliable slope: its height difference
    // says whether it stands up or hangs down.
    if (axis.dLength2D() < 0.1)
        return m_EndPnt.z < m_StartPnt.z ? -90.0 : 90.0;
    return axis.dGetSlope();
}

// Inverse of nGetReference for indices 0 to 8: 5 gives horizontal 2 and vertical 1, and 3 * 1 + 2
// is 5 again. The outline is not rebuilt here.
void CR3DDrawingObject::vSetReference(int nIndex)
{
    m_nRefHoriz = (short)(nIndex % 3);
    m_nRefVert = (short)(nIndex / 3);
}

void CR3DDrawingObject::vBuildFootprint(CGPointArray& aResult) const
{
    if (bIsVertical())
    {
        // An upright solid shows its cross-section, centred on the start point; the reference
        // offsets do not apply. A rectangle stays parallel to the x and y axes, with the height
        // laid along y. Other profile values add no points.
        if (m_nProfile == 1)
        {
            for (int i = 0; i < n3DObjectCirclePnts; ++i)
                aResult.Add(CGPoint(m_StartPnt.x + m_dRadius * dCosDeg(18.0 * i),
                                    m_StartPnt.y + m_dRadius * dSinDeg(18.0 * i), m_StartPnt.z));
        }
        else if (m_nProfile == 0)
        {
            const double w = dGetHalfWidth(), h = dGetHalfHeight();
            aResult.Add(m_StartPnt + CGPoint(-w, -h));
            aResult.Add(m_StartPnt + CGPoint(-w, h));
            aResult.Add(m_StartPnt + CGPoint(w, h));
            aResult.Add(m_StartPnt + CGPoint(w, -h));
        }
        return;
    }
    const double dNormal = dGetNormalAngle();
    // Left and right edge as distances from the reference line. With width 100 and m_nRefHoriz 2
    // they are 50 + 50 = 100 and 50 - 50 = 0.
    const double m = dGetSideOffset() + dGetHalfWidth();
    const double b = dGetSideOffset() - dGetHalfWidth();
    // vSelectNearestPnt relies on this order: corners 0 and 3 belong to the start, 1 and 2 to the
    // end.
    aResult.Add(pt3DOffset(m_StartPnt, m, dNormal));
    aResult.Add(pt3DOffset(m_EndPnt, m, dNormal));
    aResult.Add(pt3DOffset(m_EndPnt, b, dNormal));
    aResult.Add(pt3DOffset(m_StartPnt, b, dNormal));
}

void CR3DDrawingObject::vUpdateFootprint()
{
    // vBuildFootprint only appends, so the old outline has to go first.
    m_aPnts.RemoveAll();
    vBuildFootprint(m_aPnts);
}

CGLine& CR3DDrawingObject::GetCentreLine(CGLine& result) const
{
    if (bIsVertical())
    {
        // There is no line to follow in plan, so a line parallel to x across the full section
        // stands in, twice the radius or the full width long.
        const double r = m_nProfile == 1 ? m_dRadius : m_dWidth / 2.0;
        result.vSet(m_StartPnt - CGPoint(r, 0.0), m_StartPnt + CGPoint(r, 0.0));
        return result;
    }
    const double dNormal = dGetNormalAngle();
    CGPoint a = pt3DOffset(m_StartPnt, dGetSideOffset(), dNormal);
    CGPoint b = pt3DOffset(m_EndPnt, dGetSideOffset(), dNormal);
    // The half height is square to the axis but the shift is vertical, hence the division by the
    // cosine: height 100 at a slope of 60 degrees gives 50 / 0.5 = 100. Upright axes have already
    // returned, which keeps the cosine away from zero.
    const double d = dGetHalfHeight() / dCosDeg(GetAxis().dGetSlope());
    const double dShift = m_nRefVert == 0 ? -d : m_nRefVert == 2 ? d : 0.0;
    a.z += dShift;
    b.z += dShift;
    result.vSet(a, b);
    return result;
}

// The section is centred on the profile axis without the reference offsets. Both ends list their
// points in the same order, so equal indices join up along the solid.
void CR3DDrawingObject::vGetProfile(bool bStart, CGPointArray& aResult) const
{
    const double x = bStart ? 0.0 : GetAxis().dLength();
    if (m_nProfile == 0)
    {
        const double w = m_dWidth / 2.0, h = m_dHeight / 2.0;
        aResult.Add(CGPoint(x, -w, -h));
        aResult.Add(CGPoint(x, -w, h));
        aResult.Add(CGPoint(x, w, h));
        aResult.Add(CGPoint(x, w, -h));
    }
    else if (m_nProfile == 1)
    {
        for (int i = 0; i < n3DObjectCirclePnts; ++i)
            aResult.Add(CGPoint(x, m_dRadius * dCosDeg(18.0 * i), m_dRadius * dSinDeg(18.0 * i)));
    }
}

void CR3DDrawingObject::Serialize(CArchive& ar)
{
    CRPolygon::Serialize(ar);
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    // Without a CKapDoc the format counts as 0, so the font, text height and clash points are
    // neither written nor read.
    const short nFormat = pDoc != nullptr ? pDoc->m_nFormatVersion : 0;
    m_StartPnt.Serialize(ar);
    m_EndPnt.Serialize(ar);
    if (ar.IsStoring())
    {
        ar << m_strMark << m_nMarkPos << m_nMarkSide << m_nProfile << m_dRadius << m_dWidth << m_dHeight
           << m_nRefHoriz << m_nRefVert << (DWORD)m_crColor3D << m_nTransparency;
        if (nFormat >= n3DObjectFontFormat)
        {
            ar << m_strFont << m_dTextHeight;
            m_aClashPnts.Serialize(ar);
        }
        return;
    }
    DWORD nColour = 0;
    // Must read the fields in exactly the order and types in which they are stored above, the
    // colour as a DWORD.
    ar >> m_strMark >> m_nMarkPos >> m_nMarkSide >> m_nProfile >> m_dRadius >> m_dWidth >> m_dHeight >>
        m_nRefHoriz >> m_nRefVert >> nColour >> m_nTransparency;
    m_crColor3D = (COLORREF)nColour;
    // Files below the font format hold no clash points, so earlier ones must not survive loading.
    m_aClashPnts.RemoveAll();
    if (nFormat >= n3DObjectFontFormat)
    {
        ar >> m_strFont >> m_dTextHeight;
        m_aClashPnts.Serialize(ar);
    }
    // Older programs gave upright objects their colours from an unset record.
    if (nFormat < n3DObjectColourFixFormat && bNearlyEqual(GetAxis().dLength2D(), 0.0, 0.0005))
    {
        m_crColor3D = cr3DObjectGrey;
        m_crFill = cr3DObjectGrey;
        pGetColor2()->vSet(cr3DObjectGrey);
    }
}

void CR3DDrawingObject::vMovePnt(int nPnt, double dx, double dy)
{
    if (nPnt == 0)
        m_StartPnt += CGPoint(dx, dy);
    else if (nPnt == 1)
        m_EndPnt += CGPoint(dx, dy);
    // Uprightness is decided afresh here: dragging one end over the other in plan turns the
    // outline into the cross-section.
    vUpdateFootprint();
}

void CR3DDrawingObject::vMove(double dx, double dy)
{
    m_StartPnt += CGPoint(dx, dy);
    m_EndPnt += CGPoint(dx, dy);
    vUpdateFootprint();
}

void CR3DDrawingObject::vMovePolar(double dAngle, double dDist)
{
    m_StartPnt = pt3DOffset(m_StartPnt, dDist, dAngle);
    m_EndPnt = pt3DOffset(m_EndPnt, dDist, dAngle);
    vUpdateFootprint();
}

void CR3DDrawingObject::vRotate(const CGPoint& ptCentre, double dAngle)
{
    // The point goes in as a temporary copy because the result is written to the same member.
    vRotateCGPoint(ptCentre, CGPoint(m_StartPnt), dAngle, m_StartPnt);
    vRotateCGPoint(ptCentre, CGPoint(m_EndPnt), dAngle, m_EndPnt);
    vUpdateFootprint();
}

void CR3DDrawingObject::vRotatePnt(int nPnt, const CGPoint& ptCentre, double dAngle)
{
    if (nPnt == 0)
        vRotateCGPoint(ptCentre, CGPoint(m_StartPnt), dAngle, m_StartPnt);
    else if (nPnt == 1)
        vRotateCGPoint(ptCentre, CGPoint(m_EndPnt), dAngle, m_EndPnt);
    vUpdateFootprint();
}

void CR3DDrawingObject::vMirror(const CGPoint& ptAxis, double dAxisAngle)
{
    for (CGPoint* p : {&m_StartPnt, &m_EndPnt})
        *p = ptMirroredInAxis(*p, ptAxis, dAxisAngle);
    vUpdateFootprint();
}

CRObject* CR3DDrawingObject::pDuplicate(CKapDoc&, CRObAr&, CRObAr&) { return new CR3DDrawingObject(*this); }

void CR3DDrawingObject::vMoveZ(double dz, CRObAr*, int)
{
    // The document's clash update rebuilds the footprint afterwards.
    m_StartPnt.z += dz;
    m_EndPnt.z += dz;
}

// Only the ends of the reference line count, not the outline corners; the numbers 0 and 1 match
// vMovePnt.
void CR3DDrawingObject::vSelectPntsInRect(const CGRect& rc)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    if (rc.bIsInside(m_StartPnt))
        vAddSelPnt(*pDoc->pGetSelPntAr(), this, 0);
    if (rc.bIsInside(m_EndPnt))
        vAddSelPnt(*pDoc->pGetSelPntAr(), this, 1);
}

void CR3DDrawingObject::vSelectNearestPnt(const CGPoint& p)
{
    CKapDoc* pDoc = pGetActiveDoc();
    // The corner tests below need four points, which rules out the upright circle with its 20 and
    // an empty outline.
    if (pDoc == nullptr || m_aPnts.GetSize() != 4)
        return;
    if (p.bNear2D(m_StartPnt) || p.bNear2D(m_aPnts[0]) || p.bNear2D(m_aPnts[3]))
        vAddSelPnt(*pDoc->pGetSelPntAr(), this, 0);
    if (p.bNear2D(m_EndPnt) || p.bNear2D(m_aPnts[1]) || p.bNear2D(m_aPnts[2]))
        vAddSelPnt(*pDoc->pGetSelPntAr(), this, 1);
}

void CR3DDrawingObject::vGetPntAt(int nPnt, CGPoint& ptResult) { ptResult = nPnt != 0 ? m_EndPnt : m_StartPnt; }

double CR3DDrawingObject::dGetAngle() { return dGetDirection(); }

double CR3DDrawingObject::dGetTextAngle() { return bIsVertical() ? 0.0 : CRPolygon::dGetTextAngle(); }

// Side 0 lies half a width to the left of the reading direction, side 2 to the right, and others
// stay on the line. Positions other than 1 and 2 use the first point.
CGPoint CR3DDrawingObject::GetMarkAnchor(const CGPoint& a, const CGPoint& b, double dTextAngle) const
{
    const CGPoint ptBase = m_nMarkPos == 1 ? a.GetMid(b) : m_nMarkPos == 2 ? b : a;
    if (m_nMarkSide == 0)
        return pt3DOffset(ptBase, dGetHalfWidth(), dTextAngle + 90.0);
    if (m_nMarkSide == 2)
        return pt3DOffset(ptBase, dGetHalfWidth(), dTextAngle - 90.0);
    return ptBase;
}

// Marks on the line go beyond the solid's ends, marks beside it stay within them. For a width of
// 200 at position 0, that is -200 - 60 = -260 on the line, ending 60 before the start, and +60
// beside it.
double CR3DDrawingObject::dGetMarkShiftAlong(double dWidth, int nMode) const
{
    // The DXF export aligns the text at its anchor, so only the gap remains.
    const bool bDxf = nMode == 4;
    const bool bOnLine = m_nMarkSide == 1;
    switch (m_nMarkPos)
    {
    case 0:
        return bOnLine ? (bDxf ? -d3DObjectMarkGap : -dWidth - d3DObjectMarkGap) : d3DObjectMarkGap;
    case 1:
        return bDxf ? 0.0 : -dWidth / 2.0;
    case 2:
        return bOnLine ? d3DObjectMarkGap : (bDxf ? -d3DObjectMarkGap : -dWidth - d3DObjectMarkGap);
    default:
        return 0.0;
    }
}

// A mark 30 high shifts by 30, 15 or 0 for sides 0, 1 and 2; the half height centres it on the
// line.
double CR3DDrawingObject::dGetMarkShiftAcross(double dHeight) const
{
    return m_nMarkSide == 0 ? dHeight : m_nMarkSide == 1 ? dHeight / 2.0 : 0.0;
}

int CR3DDrawingObject::nGetMarkAlign(int nMode) const
{
    // Other modes need no alignment, since dGetMarkShiftAlong already allows for the text width
    // there.
    if (nMode != 4)
        return 0;
    return m_nMarkPos == 0 ? 2 : m_nMarkPos == 1 ? 6 : 0;
}
