// The document's pick box: a search window around the cursor, as a share of
// the visible view's height, or unlimited.
#pragma once

class CArchive;

class CRPickMode
{
public:
    // The pick setting, the range per cent and the mode as a byte; the
    // ranges are worked out again from the view.
    void Serialize(CArchive& ar);
    // False for the unlimited pick box; else the half sizes in world units.
    bool bGetRange(int& rx, int& ry) const
    {
        if (m_bInfinite)
            return false;
        rx = m_nRangeX;
        ry = m_nRangeY;
        return true;
    }
    // From the world height the active plan view shows now; the range stays
    // as it is without a plan view.
    void vUpdateRange();
    // The size per cent of the visible world height, truncated, both ways.
    void vUpdateRange(double dVisibleHeight)
    {
        m_nRangeX = m_nRangeY = (int)(dVisibleHeight * m_nSizePercent / 100.0);
    }
    void vSetRange(int rx, int ry) { m_nRangeX = rx; m_nRangeY = ry; }
    bool bIsInfinite() const { return m_bInfinite; }
    void vSetInfinite(bool bInfinite) { m_bInfinite = bInfinite; }
    int nGetSizePercent() const { return m_nSizePercent; }
    void vSetSizePercent(int n) { m_nSizePercent = n; }
    // The pick setting the drawing options carry, the range per cent and
    // the mode (1: no range). The ranges are left as they are.
    void vGet(short& nPickSetting, short& nRangePercent, int& nMode) const
    {
        nPickSetting = m_nPickSetting;
        nRangePercent = (short)m_nSizePercent;
        nMode = m_bInfinite ? 1 : 0;
    }
    void vSet(short nPickSetting, short nRangePercent, int nMode)
    {
        m_nPickSetting = nPickSetting;
        m_nSizePercent = nRangePercent;
        m_bInfinite = nMode == 1;
    }

private:
    short m_nPickSetting = 0;
    bool m_bInfinite = false;
    int m_nSizePercent = 5;
    int m_nRangeX = 0;
    int m_nRangeY = 0;
};
