// A truss taking over another truss's values, as duplicates do: what the
// truss is and how it is designed, never where it lies or what it is linked to.
#include "truss/Truss.h"

void CRTruss::vCopyValuesTo(CRTruss& other) const
{
    other.m_Type = m_Type;
    other.m_strMark = m_strMark;
    other.m_strDesignName = m_strDesignName;
    other.m_strGroup = m_strGroup;
    other.m_dWidth = m_dWidth;
    other.m_nPlies = m_nPlies;
    other.m_nRefLine = m_nRefLine;
    other.m_nMarkAlign = m_nMarkAlign;
    other.m_nMarkSide = m_nMarkSide;
    other.m_dMarkHeight = m_dMarkHeight;
    other.m_dSideOffset = m_dSideOffset;
    other.m_nQuantity = m_nQuantity;
    other.m_nProductionSet = m_nProductionSet;
    other.m_dSpacing = m_dSpacing;
    for (int i = 0; i < 2; ++i)
    {
        other.m_nEndType[i] = m_nEndType[i];
        other.m_nEndCut[i] = m_nEndCut[i];
    }
    for (int i = 0; i < 7; ++i)
        other.m_strJobText[i] = m_strJobText[i];
    other.m_DeadLoad = m_DeadLoad;
    other.m_LiveLoad = m_LiveLoad;
    other.m_Bracing = m_Bracing;
    other.m_Dimensions = m_Dimensions;
    other.m_CodeSettings = m_CodeSettings;
}
