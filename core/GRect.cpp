#include "core/GRect.h"

#include <algorithm>
#include <cmath>

#include "core/GPointArray.h"
#include "platform/afx/AfxArchive.h"

IMPLEMENT_SERIAL(CGRect, CObject, 1)

bool CGRect::operator==(const CGRect& r) const
{
    constexpr double kEps = 0.000001;
    return std::fabs(left - r.left) < kEps && std::fabs(right - r.right) < kEps &&
           std::fabs(top - r.top) < kEps && std::fabs(bottom - r.bottom) < kEps;
}

void CGRect::vSet(const CGPoint& p1, const CGPoint& p2)
{
    left = std::min(p1.x, p2.x);
    right = std::max(p1.x, p2.x);
    top = std::max(p1.y, p2.y);
    bottom = std::min(p1.y, p2.y);
}

void CGRect::vNormalize()
{
    if (bottom > top)
        std::swap(bottom, top);
    if (left > right)
        std::swap(left, right);
}

void CGRect::vAddPnt(const CGPoint& p)
{
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::max(top, p.y);
    bottom = std::min(bottom, p.y);
}

void CGRect::vUnion(const CGRect& r)
{
    left = std::min(left, r.left);
    right = std::max(right, r.right);
    top = std::max(top, r.top);
    bottom = std::min(bottom, r.bottom);
}

void CGRect::vMoveBy(const CGPoint& v)
{
    CGPoint p1, p2;
    vGetCorners(p1, p2);
    vSet(p1 + v, p2 + v);
}

void CGRect::vCentreAt(const CGPoint& p)
{
    vMoveBy(p - GetCentre());
}

void CGRect::vScale(double dFactor)
{
    const CGPoint c = GetCentre();
    const double dHalfW = (right - left) * dFactor * 0.5;
    const double dHalfH = (top - bottom) * dFactor * 0.5;
    left = c.x - dHalfW;
    right = c.x + dHalfW;
    top = c.y + dHalfH;
    bottom = c.y - dHalfH;
}

CGPoint CGRect::GetCentre() const
{
    return CGPoint(left + std::fabs(right - left) / 2.0, bottom + std::fabs(top - bottom) / 2.0, 0.0);
}

void CGRect::vGetCorners(CGPoint& ptLowerLeft, CGPoint& ptUpperRight) const
{
    ptLowerLeft.x = left;
    ptLowerLeft.y = bottom;
    ptUpperRight.x = right;
    ptUpperRight.y = top;
}

void CGRect::vGetOtherCorners(CGPoint& ptTopLeft, CGPoint& ptBottomRight) const
{
    CGPoint ll, ur;
    vGetCorners(ll, ur);
    const double dHeight = top - bottom;
    ptTopLeft.x = ll.x;
    ptTopLeft.y = ll.y + dHeight;
    ptBottomRight.x = ur.x;
    ptBottomRight.y = ur.y - dHeight;
}

void CGRect::vGetFourCorners(CGPoint& ptTopLeft, CGPoint& ptBottomLeft, CGPoint& ptBottomRight,
                             CGPoint& ptTopRight) const
{
    vGetCorners(ptBottomLeft, ptTopRight);
    vGetOtherCorners(ptTopLeft, ptBottomRight);
}

void CGRect::vGetOutlinePnts(CGPointArray& aPoints) const
{
    const double xMid = (left + right) * 0.5, yMid = (top + bottom) * 0.5;
    aPoints.RemoveAll();
    aPoints.Add(CGPoint(left, top));
    aPoints.Add(CGPoint(xMid, top));
    aPoints.Add(CGPoint(right, top));
    aPoints.Add(CGPoint(right, yMid));
    aPoints.Add(CGPoint(right, bottom));
    aPoints.Add(CGPoint(xMid, bottom));
    aPoints.Add(CGPoint(left, bottom));
    aPoints.Add(CGPoint(left, yMid));
}

bool CGRect::bIsValid() const
{
    for (double d : {left, right, top, bottom})
        if (d == DBL_MAX || d == -DBL_MAX)
            return false;
    return true;
}

// Four doubles in the order left, right, top, bottom; never scrambled.
void CGRect::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << left << right << top << bottom;
    else
        ar >> left >> right >> top >> bottom;
}

CArchive& operator<<(CArchive& ar, const CGRect& rc)
{
    const_cast<CGRect&>(rc).Serialize(ar);
    return ar;
}

CArchive& operator>>(CArchive& ar, CGRect& rc)
{
    rc.Serialize(ar);
    return ar;
}
