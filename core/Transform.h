// Homogeneous transforms of plan (3 x 3) and space (4 x 4). Points are column
// vectors: in a product A * B the transform B acts first. The coefficients
// live in the object itself, so a transform on the stack allocates nothing.
#pragma once

#include "core/GPoint.h"

class CGPointArray;

class CRTransform
{
public:
    virtual ~CRTransform() = default;

    virtual CRTransform* pClone() const = 0;
    virtual int nGetSize() const = 0;
    // N rows of N zeros, replacing what was there.
    virtual void vAllocate();

    CRTransform& operator=(const CRTransform& other);

    void vSetIdentity();
    void vSetZero();
    CRTransform& operator*=(const CRTransform& other);
    class CRTransform3D operator*(const CRTransform& other) const;
    class CRTransform2D GetProduct2D(const CRTransform& other) const;
    // Inverse of a rigid transform (orthonormal rotation part).
    void vInvert();
    void GetInverse(CRTransform& out) const;

    void vTransform(CGPoint& p) const;
    void vTransformPoints(CGPointArray& aPoints) const;

    void vSetRotation2D(double dAngle);
    void vSetTranslation2D(const CGPoint& p);
    void vSetTranslation(const CGPoint& p);
    void vSetRotationZ(double dAngle, const CGPoint* pPivot = nullptr);
    void vSetRotationX(double dAngle, const CGPoint* pPivot = nullptr);

    void vSetElement(int i, int j, double d) { m_adElem[i][j] = d; }

protected:
    CRTransform() = default;
    CRTransform(const CRTransform& other);

    // Whether this transform (and the other one) holds N rows of N values of
    // the expected order.
    bool bIsValid(int nOrder) const { return m_nRows == nOrder && nGetSize() == nOrder; }
    void vMultiply(const CRTransform& other);

    double m_adElem[4][4] = {};
    int m_nRows = 0;
};

class CRTransform2D : public CRTransform
{
public:
    CRTransform2D();
    CRTransform2D(const CRTransform2D& other) = default;
    CRTransform2D& operator=(const CRTransform2D& other) = default;

    CRTransform* pClone() const override { return new CRTransform2D(*this); }
    int nGetSize() const override { return 3; }

    static CRTransform2D MakeRotation(double dAngle);
    static CRTransform2D MakeTranslation(const CGPoint& p);
    static CRTransform2D MakeRotationAbout(const CGPoint& ptPivot, double dAngle);
};

class CRTransform3D : public CRTransform
{
public:
    CRTransform3D();
    CRTransform3D(const CRTransform3D& other) = default;
    CRTransform3D& operator=(const CRTransform3D& other) = default;

    CRTransform* pClone() const override { return new CRTransform3D(*this); }
    int nGetSize() const override { return 4; }

    static CRTransform3D MakeTranslation(const CGPoint& p);
    static CRTransform3D MakeRotationZ(double dAngle, const CGPoint* pPivot = nullptr);
    static CRTransform3D MakeRotationX(double dAngle, const CGPoint* pPivot = nullptr);
    static CRTransform3D MakeTiltAboutAxis(const CGPoint& p, double dPlanAngle, double dAngle);
    static CRTransform3D MakeShear(double a, double b, double c, double d, double e, double f);
    static CRTransform3D MakeFrameFromAxes(const CGPoint& ptOrigin, const CGPoint& vX, const CGPoint& vY,
                                           const CGPoint& vZ);
    static CRTransform3D MakeFrameFrom3Pnts(const CGPoint& ptO, const CGPoint& p1, const CGPoint& p2);
    // Raises the outline (changed in place) into the plane pitched by the
    // angle about its first edge.
    static CRTransform3D MakePitchAboutFirstEdge(CGPointArray& aOutline, double dAngle);
};
