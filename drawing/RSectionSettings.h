// The project's section-line settings: how section lines are drawn and
// marked, the default clipping of their section views, and the supports
// of DXF profiles. New section lines take their defaults from here.
#pragma once

#include "platform/afx/AfxString.h"

class CArchive;

class CRSectionSettings
{
public:
    // The archive's format version decides which fields an older file holds;
    // the missing ones keep their defaults.
    void Serialize(CArchive& ar, int nFormatVersion);

    int m_nLineType = 0;
    int m_nLineThickness = 1;
    double m_dTextHeight = 2.5;
    CString m_strFont = "Arial";
    int m_nSymbol = 0;
    double m_dSymbolSize = 2.5;
    double m_dUpperLimit = 0.0;
    double m_dLowerLimit = 0.0;
    int m_bUseUpperLimit = 0;
    int m_bUseLowerLimit = 0;
    CString m_strStartMark = "A";
    bool m_bShowSupport = true;
    double m_dSupportSize = 300.0;
};
