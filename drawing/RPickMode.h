// The document's pick box: a search window around the cursor, as a share of
// the visible view's height, or unlimited.
#pragma once

#include "platform/afx/AfxObject.h"

class CArchive;

class CRPickMode : public CObject
{
    DECLARE_SERIAL(CRPickMode)
public:
    CRPickMode() = default;

    // The pick setting, the range per cent and the mode as one byte; the
    // ranges are worked out again from the view.
    void Serialize(CArchive& ar) override;
    // False with no pick range (mode 1); else the two ranges in world units.
    bool bGetRange(int& rx, int& ry) const
    {
        if (bIsInfinite())
            return false;
        rx = nRangeX;
        ry = nRangeY;
        return true;
    }
    // From the world height the active plan view shows now, or without one
    // the active 3D window; the range stays as it is without either.
    void vComputeRange();
    void vUpdateRange() { vComputeRange(); }
    // The range per cent of the visible world height, truncated, both ways.
    void vUpdateRange(double dVisibleHeight) { nRangeX = nRangeY = (int)(nRangePercent / 100.0 * dVisibleHeight); }
    void vSetRange(int rx, int ry)
    {
        nRangeX = rx;
        nRangeY = ry;
    }
    bool bIsInfinite() const { return nMode == 1; }
    void vSetInfinite(bool bInfinite) { nMode = bInfinite ? 1 : 0; }
    // The pick setting the drawing options carry, the range per cent and
    // the mode (1: no range). The ranges are left as they are.
    void vGet(short& nPickSettingOut, short& nRangePercentOut, int& nModeOut) const
    {
        nPickSettingOut = nPickSetting;
        nRangePercentOut = nRangePercent;
        nModeOut = nMode;
    }
    void vSet(short nPickSettingIn, short nRangePercentIn, int nModeIn)
    {
        nPickSetting = nPickSettingIn;
        nRangePercent = nRangePercentIn;
        nMode = nModeIn;
    }

    short nPickSetting = 0;
    short nRangePercent = 5;
    int nMode = 0;
    int nRangeX = 0;
    int nRangeY = 0;
};
