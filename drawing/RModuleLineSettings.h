// The project's module-line settings: how new module lines are styled and
// how the automatic labels of all module lines run.
#pragma once

#include "platform/afx/AfxString.h"

class CArchive;

class CRModuleLineSettings
{
public:
    // Projects before format 306 hold no record; they keep these defaults.
    void Serialize(CArchive& ar);

    // Sides of a mark group: 0 none, 1 left (or upper) end, 2 right (or
    // lower) end, 3 both.
    bool m_bAutomatic = true;
    double m_dTextHeight = 2.5;
    CString m_strFont = "Arial";
    int m_nHorzSides = 1;
    int m_nVertSides = 1;
    // True: horizontal lines get letters and vertical lines numbers.
    bool m_bLettersHorizontal = true;
    double m_dHorzAngle = 0.0;
    int m_nLineType = 0;
    int m_nThickness = 1;
    bool m_bHorzUpwards = true;
    bool m_bVertLeftToRight = true;
    CString m_strStartLetters = "A";
    CString m_strStartNumber = "1";
};
