// The document's check for the automatic print scale: a denominator fits
// when the world rectangle, drawn at that scale with a 10-unit margin
// factor, stays strictly inside the device rectangle both ways.
#pragma once

#include "app/RAutoScale.h"

class MyScaleChecker : public CRScaleChecker
{
public:
    MyScaleChecker(double dWorldWidth, double dWorldHeight, double dDeviceWidth, double dDeviceHeight,
                   double dUnitFactor)
        : m_dWorldWidth(dWorldWidth), m_dWorldHeight(dWorldHeight), m_dDeviceWidth(dDeviceWidth),
          m_dDeviceHeight(dDeviceHeight), m_dUnitFactor(dUnitFactor)
    {
    }
    bool bAccepts(int nScale) const override;

private:
    double m_dWorldWidth, m_dWorldHeight, m_dDeviceWidth, m_dDeviceHeight, m_dUnitFactor;
};
