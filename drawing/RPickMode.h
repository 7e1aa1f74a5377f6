// The document's pick box: a search window around the cursor, as a share of
// the visible view's height, or unlimited.
#pragma once

class CRPickMode
{
public:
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

private:
    bool m_bInfinite = false;
    int m_nSizePercent = 5;
    int m_nRangeX = 0;
    int m_nRangeY = 0;
};
