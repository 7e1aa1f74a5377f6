// The geometric circle under drawn circles, ellipses and construction
// circles: a centre and a radius that move, rotate and mirror as a whole.
#pragma once

#include "core/RMeasObj.h"

class CGCircle : public CRMeasObj
{
    DECLARE_SERIAL(CGCircle)
public:
    CGCircle() = default;
    CGCircle(const CGPoint& ptCentre, double dRadius) : m_pntCentre(ptCentre), m_dRadius(dRadius) {}
    // Only the geometry is copied: layer, mask and flag start afresh.
    CGCircle(const CGCircle& src) : CRMeasObj(), m_pntCentre(src.m_pntCentre), m_dRadius(src.m_dRadius) {}

    void Serialize(CArchive& ar) override;
    void vMove(double dx, double dy) override;
    void vMovePolar(double dAngle, double dDist) override;
    void vUpdateExtents(CRExtent& extent) override;
    void vRotate(const CGPoint& ptCentre, double dAngle) override;
    void vMirror(const CGPoint& ptAxis, double dAxisAngle) override;
    void vSetCentrePnt(const CGPoint& p) override { m_pntCentre = p; }
    void GetCentrePnt(CGPoint& ptResult) override { ptResult = m_pntCentre; }
    bool bHasSize() override;

    CGPoint m_pntCentre;
    double m_dRadius = 0.0;
};
