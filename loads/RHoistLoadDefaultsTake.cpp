#include "loads/RHoistLoadDefaults.h"

#include "loads/RHoistLoadLine.h"

void CRHoistLoadDefaults::vTakeFrom(const CRHoistLoadLine& line)
{
    m_nLineType = line.m_nLineType;
    m_nThickness = line.m_nThickness;
    // The third value holds the defaults' own stationary line load.
    m_Load.m_dDead = line.m_Load.m_dDead;
    m_Load.m_dLive = line.m_Load.m_dLive;
}
