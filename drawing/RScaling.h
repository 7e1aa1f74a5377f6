// Scaling about a base point: what the scale command, imported drawings and
// section views hand to every drawing object's vTransform; and a drawing
// scale a:b as dimension lines hold it.
#pragma once

#include "core/GPoint.h"
#include "platform/afx/AfxString.h"

class CArchive;

class CRScaling
{
public:
    CRScaling() = default;
    CRScaling(const CGPoint& ptRef, double dFactor) : m_ptRef(ptRef), m_dFactor(dFactor) {}
    // A loading archive gives the scaling at once.
    explicit CRScaling(CArchive& ar);
    virtual ~CRScaling() = default;

    virtual void Serialize(CArchive& ar);
    virtual void vMoveBy(double dx, double dy)
    {
        m_ptRef.x += dx;
        m_ptRef.y += dy;
    }

    CGPoint Transform(const CGPoint& p) const
    {
        return CGPoint(m_ptRef.x + (p.x - m_ptRef.x) * m_dFactor, m_ptRef.y + (p.y - m_ptRef.y) * m_dFactor,
                       m_ptRef.z + (p.z - m_ptRef.z) * m_dFactor);
    }
    double dScale(double dLength) const { return dLength * m_dFactor; }

    CGPoint m_ptRef;
    double m_dFactor = 1.0;
};

// A drawing scale a:b; neither value is ever 0 (a 0 gives 1:1).
class CRScaleRatio
{
public:
    explicit CRScaleRatio(int nSecond = 1) : CRScaleRatio(1, nSecond) {}
    CRScaleRatio(int nFirst, int nSecond);

    bool operator==(const CRScaleRatio& other) const { return m_nFirst == other.m_nFirst && m_nSecond == other.m_nSecond; }
    bool operator!=(const CRScaleRatio& other) const { return !(*this == other); }

    double dGetValue() const { return (double)m_nFirst / (double)m_nSecond; }
    // "a:b", or "b" for 1:b.
    static CRScaleRatio FromText(const CString& strText);
    CString strGetText() const;
    void Serialize(CArchive& ar);

    int m_nFirst = 1;
    int m_nSecond = 1;
};
