// Where trusses meet 3D drawing objects: the shrunk solid's faces for the
// clash test and the sections the truss planes cut for the design files.
#include "core/R3DDrawingObject.h"

#include "core/GeomFunc.h"
#include "platform/afx/AfxString.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "views/DegMath.h"

#include <algorithm>
#include <cmath>

namespace
{
using CRSectionEdgeAr = CArray<CGLine, const CGLine&>;

// dAngle turns the offset in plan and dDown lowers it: 100 at 90 degrees with dDown 50 moves
// (0,0,0) to (0,100,-50).
CGPoint ptSectionOffset(const CGPoint& p, double dDist, double dAngle, double dDown)
{
    return CGPoint(p.x + dDist * dCosDeg(dAngle), p.y + dDist * dSinDeg(dAngle), p.z - dDown);
}

CGLine lnSectionOffset(const CGPoint& a, const CGPoint& b, double dDist, double dAngle, double dDown)
{
    return CGLine(ptSectionOffset(a, dDist, dAngle, dDown), ptSectionOffset(b, dDist, dAngle, dDown));
}

// Station along the truss line and height above its start.
CGPoint ptElevation(const CGLine& trussLine, const CGPoint& p)
{
    // The result is flat, with the height in y: a cut at z 2700 on a truss starting at z 2500 gets
    // y 200.
    return CGPoint(trussLine.dGetStation(p), p.z - trussLine.m_ptStart.z);
}

bool bSectionAngleAxisAligned(double a)
{
    return std::fabs(a) < 0.1 || std::fabs(a - 180.0) < 0.1 || std::fabs(a - 360.0) < 0.1;
}

// The profile sizes shrink for the clash faces and come back whatever happens.
class CRShrunkProfile
{
public:
    // The initializers save the sizes before the body changes them. A radius of 50 and a width of
    // 100 both end up 99 across, since the radius loses only half as much.
    explicit CRShrunkProfile(CR3DDrawingObject& obj)
        : m_obj(obj), m_dRadius(obj.m_dRadius), m_dWidth(obj.m_dWidth), m_dHeight(obj.m_dHeight)
    {
        obj.m_dRadius -= 0.5;
        obj.m_dWidth -= 1.0;
        obj.m_dHeight -= 1.0;
    }
    ~CRShrunkProfile()
    {
        m_obj.m_dRadius = m_dRadius;
        m_obj.m_dWidth = m_dWidth;
        m_obj.m_dHeight = m_dHeight;
    }
    CRShrunkProfile(const CRShrunkProfile&) = delete;
    CRShrunkProfile& operator=(const CRShrunkProfile&) = delete;

private:
    CR3DDrawingObject& m_obj;
    double m_dRadius, m_dWidth, m_dHeight;
};
}

// Positive angles turn x towards z: (10,0,0) at 90 degrees becomes (0,0,10). The new point is
// complete before it is assigned, so ptResult may be p itself.
CGPoint& ptRotateAboutY(CGPoint& ptResult, const CGPoint& p, double dAngle)
{
    const double c = dCosDeg(dAngle), s = dSinDeg(dAngle);
    ptResult = CGPoint(p.x * c - p.z * s, p.y, p.x * s + p.z * c);
    return ptResult;
}

CGPoint& ptRotateAboutZ(CGPoint& ptResult, const CGPoint& p, double dAngle)
{
    const double c = dCosDeg(dAngle), s = dSinDeg(dAngle);
    ptResult = CGPoint(p.x * c - p.y * s, p.x * s + p.y * c, p.z);
    return ptResult;
}

CGPoint& ptCutTrussPlane(CGPoint& ptResult, const CGLine& trussLine, const CGLine& line)
{
    // The plan view fixes x and y, then z follows the line's slope. With z 100 at the start, 200
    // at the end, length 1000 and station 250, z is 125.
    ptResult = line.GetRayCut(trussLine.m_ptStart, trussLine.dGetAngle());
    const double s = dGetStationAlongDir(line.m_ptStart, line.dGetAngle(), ptResult);
    ptResult.z = dInterpolateY(0.0, line.m_ptStart.z, line.dLength2D(), line.m_ptEnd.z, s);
    return ptResult;
}

// A line through a corner meets two edges at one point, so repeats are dropped. Anything but two
// distinct cuts fails, such as a touched corner or four cuts through a concave outline, and leaves
// both outputs unchanged.
bool bCutOutline(const CGPointArray& aOutline, const CGLine& trussLine, CGPoint& ptFirst, CGPoint& ptSecond)
{
    CGPointArray aCuts;
    for (INT_PTR i = 0; i < aOutline.GetSize(); ++i)
    {
        CGPoint ptCut;
        if (CGLine(aOutline[i], aOutline.GetNextPnt(i)).bIntersect(trussLine, ptCut) && aCuts.iFindPnt(ptCut) < 0)
            aCuts.Add(ptCut);
    }
    if (aCuts.GetSize() != 2)
        return false;
    ptFirst = aCuts[0];
    ptSecond = aCuts[1];
    return true;
}

// Each side must run within 0.1 degrees of horizontal or vertical. The second test measures from
// 90, so both 270 and -90 pass as 180.
bool bIsUprightRectangle(const CGPointArray& aPnts)
{
    if (aPnts.GetSize() != 4)
        return false;
    for (INT_PTR i = 0; i < 4; ++i)
    {
        const CGPoint& p = aPnts[i];
        const CGPoint q = aPnts.GetNextPnt(i);
        const double a = kvdeg::dDirOfDelta(q.x - p.x, q.y - p.y);
        const double b = std::fabs(a - 90.0);
        if (!bSectionAngleAxisAligned(std::fabs(a)) && !(b < 0.1 || std::fabs(b - 180.0) < 0.1 ||
                                                         std::fabs(b - 360.0) < 0.1))
            return false;
    }
    return true;
}

void CR3DDrawingObject::vGetClashFaces(CRClashFaceAr& aFaces)
{
    // The offsets are read at full size. Read during the shrinking, they could follow the reduced
    // sizes and shift the solid.
    const CGPoint ptOffset(0.0, dGetSideOffset(), dGetHeightOffset());
    CGPointArray aStart, aEnd;
    {
        CRShrunkProfile shrunk(*this);
        vGetProfile(true, aStart);
        vGetProfile(false, aEnd);
    }
    const double s = dGetTilt();
    const double g = bIsVertical() ? 90.0 : dGetDirection();
    for (CGPointArray* pProfile : {&aStart, &aEnd})
        for (INT_PTR i = 0; i < pProfile->GetSize(); ++i)
        {
            // The tilt comes first, while the profile still faces along its own x axis; turned
            // first, it would tilt about the wrong axis.
            CGPoint ptTilted, ptTurned;
            ptRotateAboutZ(ptTurned, ptRotateAboutY(ptTilted, (*pProfile)[i] + ptOffset, s), g);
            (*pProfile)[i] = m_StartPnt + ptTurned;
        }
    for (INT_PTR j = 0; j < aStart.GetSize(); ++j)
    {
        // The last point pairs with the first to close the ring. Each side becomes two triangles
        // sharing the diagonal from aStart[j] to aEnd[k], so four profile points give eight faces
        // and the ends stay open.
        const INT_PTR k = j + 1 < aStart.GetSize() ? j + 1 : 0;
        const CGPoint first[3] = {aStart[j], aEnd[k], aStart[k]};
        const CGPoint second[3] = {aStart[j], aEnd[j], aEnd[k]};
        aFaces.Add(new CGPointArray(first, 3));
        aFaces.Add(new CGPointArray(second, 3));
    }
}

void CR3DDrawingObject::vGetRectEdges(CArray<CGLine, const CGLine&>& aEdges) const
{
    const double dNormal = dGetNormalAngle();
    const double m = dGetSideOffset() + dGetHalfWidth();
    const double b = m - m_dWidth;
    // The edges run round the section: top, bottom, bottom, top. strGetTrussSection relies on this
    // order when it takes q[0] to q[3] as the width and q[0] to q[1] as the height.
    aEdges.Add(lnSectionOffset(m_StartPnt, m_EndPnt, m, dNormal, 0.0));
    aEdges.Add(lnSectionOffset(m_StartPnt, m_EndPnt, m, dNormal, m_dHeight));
    aEdges.Add(lnSectionOffset(m_StartPnt, m_EndPnt, b, dNormal, m_dHeight));
    aEdges.Add(lnSectionOffset(m_StartPnt, m_EndPnt, b, dNormal, 0.0));
}

void CR3DDrawingObject::vGetRoundEdges(CArray<CGLine, const CGLine&>& aEdges) const
{
    const double dNormal = dGetNormalAngle();
    const double r = m_dRadius;
    const double o = dGetSideOffset();
    // The start line is the top of the circle: with r 50 and no side offset, the points lie at
    // side 0, 50, 0, -50 and depth 0, 50, 100, 50.
    aEdges.Add(lnSectionOffset(m_StartPnt, m_EndPnt, o, dNormal, 0.0));
    aEdges.Add(lnSectionOffset(m_StartPnt, m_EndPnt, o + r, dNormal, r));
    aEdges.Add(lnSectionOffset(m_StartPnt, m_EndPnt, o, dNormal, 2.0 * r));
    aEdges.Add(lnSectionOffset(m_StartPnt, m_EndPnt, o - r, dNormal, r));
}

CString CR3DDrawingObject::strGetTrussSection(const CGLine& trussLine) const
{
    CString strRecord;
    if (bIsVertical())
    {
        // An upright object is cut through its outline, so its section is a box. Heights count
        // from the truss start: z 0 and 3000 with the truss at 2500 give a centre of -1000.
        CGPoint a, b;
        if (bCutOutline(m_aPnts, trussLine, a, b))
            strRecord.Format("0,%.2f,%.2f,%.2f,%.2f,%d,%d,%d,%s", trussLine.dGetStation(a.GetMid(b)),
                             (m_StartPnt.z + m_EndPnt.z) / 2.0 - trussLine.m_ptStart.z, a.dDist(b),
                             std::fabs(m_StartPnt.z - m_EndPnt.z), -1, -1, -1, m_strMark);
        return strRecord;
    }
    const CGLine axis = GetAxis();
    CGPoint ptCross;
    if (!axis.bIntersect(trussLine, ptCross))
        return strRecord;
    // Nearly parallel lines give no usable cut, so they return the empty record, as does a truss
    // that misses the axis.
    const double d = std::fabs(trussLine.dGetAngle() - axis.dGetAngle());
    if (d < 0.005 || std::fabs(d - 180.0) < 0.005 || std::fabs(d - 360.0) < 0.005)
        return strRecord;
    CRSectionEdgeAr aEdges;
    if (m_nProfile != 0)
        vGetRoundEdges(aEdges);
    else
        vGetRectEdges(aEdges);
    if (aEdges.GetSize() != 4)
        return strRecord;
    CGPointArray q;
    for (INT_PTR i = 0; i < 4; ++i)
    {
        CGPoint ptCut;
        q.Add(ptElevation(trussLine, ptCutTrussPlane(ptCut, trussLine, aEdges[i])));
    }
    CGLine centreLine;
    CGPoint ptCentreCut;
    const CGPoint c = ptElevation(trussLine, ptCutTrussPlane(ptCentreCut, trussLine, GetCentreLine(centreLine)));
    if (m_nProfile == 0)
    {
        // Centre, width and height can't describe a skewed section, so its four corners are
        // written instead.
        if (bIsUprightRectangle(q))
            strRecord.Format("0,%.2f,%.2f,%.2f,%.2f,%d,%d,%d,%s", c.x, c.y, q[0].dDist(q[3]), q[0].dDist(q[1]), -1,
                             -1, -1, m_strMark);
        else
        {
            CString strPnts;
            for (INT_PTR i = 0; i < 4; ++i)
                strPnts.AppendFormat(i == 0 ? "%.2f,%.2f" : ",%.2f,%.2f", q[i].x, q[i].y);
            strRecord.Format("10,%d,%s,-1,-1,-1,%s", 4, strPnts, m_strMark);
        }
        return strRecord;
    }
    // Points 1 and 3 are the sides, 0 and 2 the top and bottom. Half axes of 70 and 50 make an
    // ellipse, 50.05 and 50 a circle.
    const double a = q[1].dDist(q[3]) / 2.0;
    const double b = q[0].dDist(q[2]) / 2.0;
    if (bNearlyEqual(a, b, 0.1))
        strRecord.Format("12,%.2f,%.2f,%.2f,-1,-1,-1,%s", c.x, c.y, a, m_strMark);
    else
        strRecord.Format("15,%.2f,%.2f,%.2f,%.2f,%.2f,-1,-1,-1,%s", c.x, c.y, ::dGetAngle(q[1], q[3]), a, b,
                         m_strMark);
    return strRecord;
}

bool CR3DDrawingObject::bIsNearTruss(CRTruss& truss, CGPoint& ptResult)
{
    CGLine k, t;
    GetCentreLine(k);
    truss.GetExtentLine(t);
    if (bIsVertical())
    {
        const double dReach = m_nProfile == 1 ? m_dRadius : std::max(m_dWidth, m_dHeight);
        // An upright object stands on its start point; its centre line only
        // spans the profile.
        if (!(dReach > t.dDistToSegment(m_StartPnt)))
            return false;
        ptResult = t.GetFootPnt(m_StartPnt);
        return true;
    }
    // The crossing may lie past either line's end if it is nearer than the reach: thickness 45 and
    // half width 100 give 150, so 120 past the end counts and 150 does not.
    const double dReach = truss.dGetThickness() + dGetHalfWidth() + 5.0;
    if (iIntersectDirsPnt(k.m_ptStart, k.dGetAngle(), t.m_ptStart, t.dGetAngle(), ptResult) != 0)
        return dReach > k.dDistToSegment(ptResult) && dReach > t.dDistToSegment(ptResult);
    // The overlap is found from either line's side: a truss that reaches past
    // both ends of a shorter object beside it still overlaps it.
    CGLine overlap;
    if (k.bOverlap(t, overlap))
        ptResult = overlap.GetMidPnt();
    else if (t.bOverlap(k, overlap))
    {
        const CGPoint ptMid = overlap.GetMidPnt();
        iGetFootPnt(k.m_ptStart.x, k.m_ptStart.y, k.m_ptEnd.x, k.m_ptEnd.y, ptMid.x, ptMid.y, ptResult.x,
                    ptResult.y);
    }
    else
        return false;
    return dReach > t.dDistToSegment(ptResult);
}

void CR3DDrawingObject::vUpdateClashes(CRTrussAr* pTrusses)
{
    vUpdateFootprint();
    // The old points go before the null check, so a call without trusses clears the clashes.
    m_aClashPnts.RemoveAll();
    CRClashFaceAr aFaces;
    vGetClashFaces(aFaces);
    if (pTrusses == nullptr)
        return;
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        CRTruss* pTruss = pTrusses->pGetTruss(i);
        if (pTruss == nullptr || !pTruss->bHasDesignFile())
            continue;
        CGPoint p;
        // The near test comes first because it also supplies p and spares distant trusses the face
        // test.
        if (bIsNearTruss(*pTruss, p) && pTruss->bClashesWithFaces(aFaces))
            m_aClashPnts.Add(p);
    }
}
