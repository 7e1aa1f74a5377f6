// The layout grid and the drawing-support page of the drawing options: the
// page edits copies of the grid's values, which come back only after OK.
#include "project/RLayoutGrid.h"

#include "dialogs/RSnapPage.h"

void CRLayoutGrid::vExchange(bool bToPage, CRSnapPage& page)
{
    if (bToPage)
    {
        page.m_bGridActive = m_bActive != 0 ? 1 : 0;
        page.m_bGridLines = m_bLines != 0 ? 1 : 0;
        page.m_dGridRotation = m_dRotation;
        page.m_dGridOriginX = m_dOriginX;
        page.m_dGridOriginY = m_dOriginY;
        page.m_dGridDistanceX = m_dDistanceX;
        page.m_dGridDistanceY = m_dDistanceY;
        page.m_nGridIntervalX = m_nIntervalX;
        page.m_nGridIntervalY = m_nIntervalY;
        return;
    }
    m_bActive = page.m_bGridActive != 0 ? 1 : 0;
    m_bLines = page.m_bGridLines != 0 ? 1 : 0;
    m_dRotation = page.m_dGridRotation;
    m_dOriginX = page.m_dGridOriginX;
    m_dOriginY = page.m_dGridOriginY;
    m_dDistanceX = page.m_dGridDistanceX;
    m_dDistanceY = page.m_dGridDistanceY;
    m_nIntervalX = page.m_nGridIntervalX;
    m_nIntervalY = page.m_nGridIntervalY;
    vCheckIntervals();
}
