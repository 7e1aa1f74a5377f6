// The project's defaults for new load lines (hoist loads) and for the load
// lines that trusses with a roving load create, with their stored forms.
#pragma once

#include "platform/afx/AfxString.h"
#include "printing/RPrintColor.h"

class CArchive;
class CRHoistLoadLine;

// A moving point load: dead and live parts and a third value (the hoist
// defaults keep their stationary line load there).
class CRMovingLoad
{
public:
    // The third value is stored from format 344; older files keep it.
    void Serialize(CArchive& ar, int nFormatVersion);

    double m_dDead = 400.0;
    double m_dLive = 500.0;
    double m_dThird = 400.0;
};

class CRHoistLoadDefaults
{
public:
    CRHoistLoadDefaults() { vSetDefaults(); }

    void vSetDefaults();
    // The next load lines start with this line's look and moving load.
    void vTakeFrom(const CRHoistLoadLine& line);
    // Mark template and mark positions are not stored. A file before 366
    // leaves the whole record at its built-in values.
    void Serialize(CArchive& ar, int nFormatVersion);

    int m_nLineType;
    int m_nThickness;
    // "%" numbers, "&&" letters, "#" fills with zeros: "T#%" gives T01.
    CString m_strMark;
    CRMovingLoad m_Load;
    // Horizontal: 0 left, 1 centre, 2 right; vertical: 0 above, 1 middle,
    // 2 below.
    short m_nMarkHorz;
    short m_nMarkVert;
    short m_nReserved;
    // 0 stationary, 1 moving, 2 stationary + moving.
    short m_nType;
    double m_dTextHeight;
    CString m_strFont;
    double m_dShareFactor;
    double m_dParallelSpacing;
    CRPrintColor m_Color;
};

class CRRovingLoadDefaults
{
public:
    void Serialize(CArchive& ar, int nFormatVersion);

    CString m_strMark = "H";
    CRMovingLoad m_Load;
    double m_dMaxSpacing = 600.0;
};
