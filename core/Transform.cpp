/*
 * Builds, combines, inverts and applies affine transforms held in a fixed 4 x 4 array, of which a
 * plan transform uses the upper left 3 x 3. The virtual nGetSize gives the order, and m_nRows must
 * agree with it before most operations will run; a failed check leaves the target unchanged or
 * returns an identity. The Make functions start from an identity and set elements or chain
 * products with *=, each factor on the right acting before those on its left. All angles are in
 * degrees.
 */
#include "core/Transform.h"

#include <cmath>
#include <utility>

#include "core/GPointArray.h"
#include "roof/TanDeg.h"
#include "runtime/Guard.h"
#include "views/DegMath.h"

// CRTransform ----------------------------------------------------------------

CRTransform::CRTransform(const CRTransform& other) : m_nRows(other.m_nRows)
{
    // All sixteen elements are copied, because nGetSize is still pure virtual while the base part
    // is being constructed and cannot be asked for the order.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m_adElem[i][j] = other.m_adElem[i][j];
}

// Sets m_nRows, without which bIsValid fails. It is called from the constructors of the derived
// classes, where nGetSize already answers with their own order.
void CRTransform::vAllocate()
{
    for (auto& row : m_adElem)
        for (double& d : row)
            d = 0.0;
    m_nRows = nGetSize();
}

// Both sides must have the same order, so m_nRows needs no copying. On a mismatch the target keeps
// its old values. The assignments of the derived classes also come through here.
CRTransform& CRTransform::operator=(const CRTransform& other)
{
    const int n = nGetSize();
    if (this == &other || bCheckFailed(bIsValid(n) && other.bIsValid(n)))
        return *this;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            m_adElem[i][j] = other.m_adElem[i][j];
    return *this;
}

void CRTransform::vSetIdentity()
{
    const int n = nGetSize();
    if (bCheckFailed(bIsValid(n)))
        return;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            m_adElem[i][j] = i == j ? 1.0 : 0.0;
}

void CRTransform::vSetZero()
{
    const int n = nGetSize();
    if (bCheckFailed(bIsValid(n)))
        return;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            m_adElem[i][j] = 0.0;
}

// Replaces this by this * other. The orders are not checked here; callers do that first. Summing
// into a separate array keeps the factors intact until the end, so other may be this very object.
void CRTransform::vMultiply(const CRTransform& other)
{
    const int n = nGetSize();
    double adSum[4][4] = {};
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            for (int k = 0; k < n; ++k)
                adSum[i][j] += m_adElem[i][k] * other.m_adElem[k][j];
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            m_adElem[i][j] = adSum[i][j];
}

CRTransform& CRTransform::operator*=(const CRTransform& other)
{
    const int n = nGetSize();
    if (bCheckFailed(bIsValid(n) && other.bIsValid(n)))
        return *this;
    vMultiply(other);
    return *this;
}

// For space transforms only: any other order gives back an identity.
CRTransform3D CRTransform::operator*(const CRTransform& other) const
{
    CRTransform3D result;
    if (bCheckFailed(bIsValid(4) && other.bIsValid(4)))
        return result;
    // The left factor is known only as the base type, so it is assigned through the base part of
    // the result.
    static_cast<CRTransform&>(result) = *this;
    result.vMultiply(other);
    return result;
}

CRTransform2D CRTransform::GetProduct2D(const CRTransform& other) const
{
    CRTransform2D result;
    if (bCheckFailed(bIsValid(3) && other.bIsValid(3)))
        return result;
    static_cast<CRTransform&>(result) = *this;
    result.vMultiply(other);
    return result;
}

// For a rotation R and a shift t the inverse is the transpose of R with the shift -(transpose of
// R) * t, which is why R is transposed first. Example in plan: a quarter turn followed by a shift
// of (5, 0) gets the inverse shift (0, 5), and the point (5, 0) goes back to the origin. A shear
// or a scaling does not invert this way.
void CRTransform::vInvert()
{
    const int n = nGetSize();
    if (bCheckFailed(bIsValid(n)))
        return;
    const int r = n - 1;
    for (int i = 0; i < r; ++i)
        for (int j = i + 1; j < r; ++j)
            std::swap(m_adElem[i][j], m_adElem[j][i]);
    // The old shift is copied out because each new component needs all the old ones.
    double adT[3];
    for (int i = 0; i < r; ++i)
        adT[i] = m_adElem[i][r];
    for (int i = 0; i < r; ++i)
    {
        double dSum = 0.0;
        for (int j = 0; j < r; ++j)
            dSum += m_adElem[i][j] * adT[j];
        m_adElem[i][r] = -dSum;
    }
}

// Works on a clone, which is deleted here, so this transform stays unchanged. The receiver must
// already have the same order, otherwise it is left as it was.
void CRTransform::GetInverse(CRTransform& out) const
{
    const int n = nGetSize();
    if (bCheckFailed(bIsValid(n) && out.bIsValid(n)))
        return;
    CRTransform* pInverse = pClone();
    pInverse->vInvert();
    out = *pInverse;
    delete pInverse;
}

// The bottom row is taken as 0 ... 0 1 and is not read, so there is no division by a fourth
// coordinate. A plan transform leaves z alone. New coordinates are worked out before any is
// stored, since each depends on the old ones.
void CRTransform::vTransform(CGPoint& p) const
{
    const int n = nGetSize();
    if (bCheckFailed(bIsValid(n)))
        return;
    if (n == 3)
    {
        const double x = m_adElem[0][0] * p.x + m_adElem[0][1] * p.y + m_adElem[0][2];
        const double y = m_adElem[1][0] * p.x + m_adElem[1][1] * p.y + m_adElem[1][2];
        p.x = x;
        p.y = y;
        return;
    }
    const double x = m_adElem[0][0] * p.x + m_adElem[0][1] * p.y + m_adElem[0][2] * p.z + m_adElem[0][3];
    const double y = m_adElem[1][0] * p.x + m_adElem[1][1] * p.y + m_adElem[1][2] * p.z + m_adElem[1][3];
    const double z = m_adElem[2][0] * p.x + m_adElem[2][1] * p.y + m_adElem[2][2] * p.z + m_adElem[2][3];
    p.x = x;
    p.y = y;
    p.z = z;
}

void CRTransform::vTransformPoints(CGPointArray& aPoints) const
{
    for (INT_PTR i = 0; i < aPoints.GetSize(); ++i)
        vTransform(aPoints.ElementAt(i));
}

namespace kvtransform
{
// The results carry normal rounding: a quarter turn gives a cosine of about 6e-17, not exactly 0.
inline void vRotationTerms(double dAngle, double& c, double& s)
{
    // No reduction by whole turns here: the angle goes straight to radians.
    c = std::cos(dAngle * kvdeg::kRadPerDeg);
    s = std::sin(dAngle * kvdeg::kRadPerDeg);
}

// T(pivot) * R * T(-pivot), for a rotation already set in r.
void vAboutPivot(CRTransform3D& r, const CGPoint& ptPivot)
{
    // The pivot moves to the origin, the turn acts, and the pivot moves back, so the pivot itself
    // stays put. A quarter turn about Z with the pivot (10, 0) takes (12, 0) to (2, 0), then (0,
    // 2), then (10, 2).
    CRTransform3D result = CRTransform3D::MakeTranslation(ptPivot);
    result *= r;
    result *= CRTransform3D::MakeTranslation(ptPivot.Negate());
    r = result;
}
} // namespace kvtransform

void CRTransform::vSetRotation2D(double dAngle)
{
    if (bCheckFailed(bIsValid(3)))
        return;
    // Clears any earlier shift or rotation; only the four rotation terms are set below.
    vSetIdentity();
    double c, s;
    kvtransform::vRotationTerms(dAngle, c, s);
    m_adElem[0][0] = c;
    m_adElem[0][1] = -s;
    m_adElem[1][0] = s;
    m_adElem[1][1] = c;
}

void CRTransform::vSetTranslation2D(const CGPoint& p)
{
    if (bCheckFailed(bIsValid(3)))
        return;
    vSetIdentity();
    m_adElem[0][2] = p.x;
    m_adElem[1][2] = p.y;
}

void CRTransform::vSetTranslation(const CGPoint& p)
{
    if (bCheckFailed(bIsValid(4)))
        return;
    vSetIdentity();
    m_adElem[0][3] = p.x;
    m_adElem[1][3] = p.y;
    m_adElem[2][3] = p.z;
}

namespace kvtransform
{
// Rotation in the plane of the axes i and j (j following i), about the origin
// or a pivot.
CRTransform3D MakeAxisRotation(int i, int j, double dAngle, const CGPoint* pPivot)
{
    // Starts as an identity, so the third axis is unaffected. A positive angle turns axis i
    // towards axis j: axes 0 and 1 turn about Z, axes 1 and 2 about X.
    CRTransform3D r;
    double c, s;
    vRotationTerms(dAngle, c, s);
    r.vSetElement(i, i, c);
    r.vSetElement(i, j, -s);
    r.vSetElement(j, i, s);
    r.vSetElement(j, j, c);
    if (pPivot)
        vAboutPivot(r, *pPivot);
    return r;
}
} // namespace kvtransform

void CRTransform::vSetRotationZ(double dAngle, const CGPoint* pPivot)
{
    if (bCheckFailed(bIsValid(4)))
        return;
    *this = kvtransform::MakeAxisRotation(0, 1, dAngle, pPivot);
}

void CRTransform::vSetRotationX(double dAngle, const CGPoint* pPivot)
{
    if (bCheckFailed(bIsValid(4)))
        return;
    *this = kvtransform::MakeAxisRotation(1, 2, dAngle, pPivot);
}

// CRTransform2D --------------------------------------------------------------

CRTransform2D::CRTransform2D()
{
    // The order matters: until vAllocate has set m_nRows, vSetIdentity fails its check and does
    // nothing.
    vAllocate();
    vSetIdentity();
}

CRTransform2D CRTransform2D::MakeRotation(double dAngle)
{
    CRTransform2D t;
    t.vSetRotation2D(dAngle);
    return t;
}

CRTransform2D CRTransform2D::MakeTranslation(const CGPoint& p)
{
    CRTransform2D t;
    t.vSetTranslation2D(p);
    return t;
}

CRTransform2D CRTransform2D::MakeRotationAbout(const CGPoint& ptPivot, double dAngle)
{
    CRTransform2D t = MakeTranslation(ptPivot);
    t *= MakeRotation(dAngle);
    t *= MakeTranslation(ptPivot.Negate());
    return t;
}

// CRTransform3D --------------------------------------------------------------

CRTransform3D::CRTransform3D()
{
    vAllocate();
    vSetIdentity();
}

CRTransform3D CRTransform3D::MakeTranslation(const CGPoint& p)
{
    CRTransform3D t;
    t.vSetTranslation(p);
    return t;
}

CRTransform3D CRTransform3D::MakeRotationZ(double dAngle, const CGPoint* pPivot)
{
    CRTransform3D t;
    t.vSetRotationZ(dAngle, pPivot);
    return t;
}

CRTransform3D CRTransform3D::MakeRotationX(double dAngle, const CGPoint* pPivot)
{
    CRTransform3D t;
    t.vSetRotationX(dAngle, pPivot);
    return t;
}

// Turns by dAngle about a level axis through p that runs in the direction dPlanAngle. Read from
// the right: p goes to the origin, the axis is swung onto X, the tilt is made about X, and the
// first two steps are undone.
CRTransform3D CRTransform3D::MakeTiltAboutAxis(const CGPoint& p, double dPlanAngle, double dAngle)
{
    CRTransform3D t = MakeTranslation(p);
    t *= MakeRotationZ(dPlanAngle);
    t *= MakeRotationX(dAngle);
    t *= MakeRotationZ(-dPlanAngle);
    t *= MakeTranslation(p.Negate());
    return t;
}

// Each angle sets one element off the diagonal, so its tangent times coordinate j is added to
// coordinate i. With f = 45 the height grows by y.
CRTransform3D CRTransform3D::MakeShear(double a, double b, double c, double d, double e, double f)
{
    CRTransform3D t;
    const struct { int i, j; double dAngle; } terms[] = {
        {0, 1, a}, {0, 2, b}, {1, 0, c}, {1, 2, d}, {2, 0, e}, {2, 1, f},
    };
    for (const auto& term : terms)
        if (term.dAngle >= -89.0 && term.dAngle <= 89.0)
            t.vSetElement(term.i, term.j, dTanDeg(term.dAngle));
    return t;
}

// The unit axes become the columns, so the result takes coordinates within the frame to the
// surrounding space. Perpendicular axes are the caller's duty; vInvert relies on them.
CRTransform3D CRTransform3D::MakeFrameFromAxes(const CGPoint& ptOrigin, const CGPoint& vX, const CGPoint& vY,
                                               const CGPoint& vZ)
{
    CRTransform3D t;
    const CGPoint aAxes[3] = {vX.GetUnit(), vY.GetUnit(), vZ.GetUnit()};
    for (int j = 0; j < 3; ++j)
    {
        t.vSetElement(0, j, aAxes[j].x);
        t.vSetElement(1, j, aAxes[j].y);
        t.vSetElement(2, j, aAxes[j].z);
    }
    t.vSetElement(0, 3, ptOrigin.x);
    t.vSetElement(1, 3, ptOrigin.y);
    t.vSetElement(2, 3, ptOrigin.z);
    return t;
}

// The x axis runs from ptO to p1, z is the normal of the plane of the three points, and y lies on
// the side of p2. The points must not lie on one line, or the cross product has no direction.
CRTransform3D CRTransform3D::MakeFrameFrom3Pnts(const CGPoint& ptO, const CGPoint& p1, const CGPoint& p2)
{
    const CGPoint x = (p1 - ptO).GetUnit();
    const CGPoint z = x.Cross(p2 - ptO).GetUnit();
    const CGPoint y = x.Cross(z.Negate()).GetUnit();
    return MakeFrameFromAxes(ptO, x, y, z);
}

CRTransform3D CRTransform3D::MakePitchAboutFirstEdge(CGPointArray& aOutline, double dAngle)
{
    CRTransform3D result;
    if (aOutline.GetSize() == 0)
        return result;
    // A pitch needs a plane: without a point off the line the outline stays untouched and an
    // identity is returned.
    const int a = aOutline.iFindNonCollinearPnt();
    if (a < 0)
        return result;
    const double z0 = aOutline[0].z;
    // Flattening to the first point's height makes the frame's z axis vertical. It points up when
    // point a lies to the left of the first edge, down when it lies to the right, and the pitch
    // follows it.
    aOutline.vSetZ(z0);
    const CRTransform3D frame = MakeFrameFrom3Pnts(aOutline[0], aOutline[1], aOutline[a]);
    CRTransform3D inverse;
    frame.GetInverse(inverse);
    result = frame;
    // A shear rather than a rotation, so the points keep their plan position and only their height
    // changes. At 30 degrees a point 3000 from the edge line moves by about 1732. The result is
    // therefore not rigid and must not go to vInvert or GetInverse.
    result *= MakeShear(0, 0, 0, 0, 0, dAngle);
    result *= inverse;
    result.vTransformPoints(aOutline);
    return result;
}
