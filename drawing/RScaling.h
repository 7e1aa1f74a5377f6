// Scaling about a base point: what the scale command hands to every drawing
// object's vTransform.
#pragma once

#include "core/GPoint.h"

class CRScaling
{
public:
    CRScaling() = default;
    CRScaling(const CGPoint& ptRef, double dFactor) : m_ptRef(ptRef), m_dFactor(dFactor) {}

    CGPoint Transform(const CGPoint& p) const
    {
        return CGPoint(m_ptRef.x + (p.x - m_ptRef.x) * m_dFactor, m_ptRef.y + (p.y - m_ptRef.y) * m_dFactor,
                       m_ptRef.z + (p.z - m_ptRef.z) * m_dFactor);
    }
    double dTransform(double dLength) const { return dLength * m_dFactor; }

    CGPoint m_ptRef;
    double m_dFactor = 1.0;
};
