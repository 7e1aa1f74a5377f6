// The project's bracing settings: default sizes of each kind of brace
// material, the values the quantities use, and one row of defaults and
// switches per brace type. New braces copy their defaults from it.
#pragma once

#include "bracing/BraceTypes.h"
#include "platform/afx/AfxString.h"
#include "platform/win32/WinTypes.h"

#include <vector>

class CArchive;
class CKapDoc;
class CRLineStyleRef;

class CRBraceSettings
{
public:
    explicit CRBraceSettings(CKapDoc* pDoc = nullptr);

    void Serialize(CArchive& ar);
    // Line types the project does not have, and the design code's rules.
    void vValidate(CKapDoc* pDoc);
    void vRefresh(CKapDoc* pDoc) { vValidate(pDoc); }

    // Size pairs come as (depth, width).
    void vGetTimberSize(double& dDepth, double& dWidth) const { dDepth = m_dTimberDepth; dWidth = m_dTimberWidth; }
    void vGetTimberSizeAlt(double& dDepth, double& dWidth) const { dDepth = m_dAltTimberDepth; dWidth = m_dAltTimberWidth; }
    void vGetSteelSize(double& dDepth, double& dWidth) const { dDepth = m_dSteelDepth; dWidth = m_dSteelWidth; }
    void vGetStrapSize(double& dDepth, double& dWidth) const { dDepth = m_dStrapDepth; dWidth = m_dStrapWidth; }
    void vGetParallelStrapSize(double& dDepth, double& dWidth) const
    {
        dDepth = m_dParallelStrapDepth;
        dWidth = m_dParallelStrapWidth;
    }
    void vGetPerpendicularStrapSize(double& dDepth, double& dWidth) const
    {
        dDepth = m_dPerpStrapDepth;
        dWidth = m_dPerpStrapWidth;
    }
    // The plywood thickness and the timber width.
    void vGetPlywoodSize(double& dThickness, double& dWidth) const
    {
        dThickness = m_dPlywoodThickness;
        dWidth = m_dTimberWidth;
    }
    void vGetStrongback(double& dDepth, double& dWidth, CString& strGrade) const
    {
        dDepth = m_dStrongbackDepth;
        dWidth = m_dStrongbackWidth;
        strGrade = m_strStrongbackGrade;
    }
    void vSetTimberSize(double dDepth, double dWidth) { m_dTimberDepth = dDepth; m_dTimberWidth = dWidth; }
    void vSetTimberSizeAlt(double dDepth, double dWidth) { m_dAltTimberDepth = dDepth; m_dAltTimberWidth = dWidth; }
    void vSetParallelStrapSize(double dDepth, double dWidth)
    {
        m_dParallelStrapDepth = dDepth;
        m_dParallelStrapWidth = dWidth;
    }
    void vSetPerpendicularStrapSize(double dDepth, double dWidth)
    {
        m_dPerpStrapDepth = dDepth;
        m_dPerpStrapWidth = dWidth;
    }
    void vSetPlywoodSize(double dThickness, double dWidth)
    {
        m_dPlywoodThickness = dThickness;
        m_dTimberWidth = dWidth;
    }
    // The grade is kept upper case.
    void vSetStrongback(double dDepth, double dWidth, const CString& strGrade);

    double dGetMaxLength() const { return m_dMaxLength; }
    void vSetMaxLength(double d) { m_dMaxLength = d; }
    short nGetChordSpaces() const { return m_nChordSpaces; }
    void vSetChordSpaces(short n) { m_nChordSpaces = n; }
    short nGetChevronSpaces() const { return m_nChevronSpaces; }
    void vSetChevronSpaces(short n) { m_nChevronSpaces = n; }

    // Per type 0..26; outside that range the getters answer the defaults of
    // nothing (0, false, empty) and the setters do nothing.
    int nGetLineType(int nType) const;
    int nGetThickness(int nType) const;
    CString strGetLabel(int nType) const;
    COLORREF crGetColour(int nType) const;
    bool bIsVisible(int nType) const;
    // In floor mode only the special types take part.
    bool bIsAuto(int nType) const;
    void vSetLineType(int nType, int nLineType);
    void vSetThickness(int nType, int nThickness);
    void vSetLabel(int nType, const CString& strLabel);
    // Rows 19 and 20 follow row 0 for colour, Visible and Auto.
    void vSetColour(int nType, COLORREF cr);
    void vSetVisible(int nType, bool b);
    void vSetAuto(int nType, bool b);

    // With Adaptive set, the strongback takes the depth of the joist depth
    // band; UK design codes only.
    void vSetStrongbackForJoistDepth(double dJoistDepth);
    void vSetStrongbackForWebType(int nWebType);
    // Section "Bracing" of the project's "general.zqi", key "<a>_<b>".
    bool bGetBracingTableValue(double a, double b, double& dValue) const;

    CKapDoc* m_pDoc = nullptr;

    double m_dTextHeight = 1.5;
    double m_dWastage = 20.0;
    double m_dMaxLength = 4800.0;
    double m_dTimberDepth = 25.0;
    double m_dTimberWidth = 100.0;
    bool m_bSarking = false;
    double m_dPlywoodThickness = 9.0;
    double m_dSteelDepth = 2.0;
    double m_dSteelWidth = 40.0;
    double m_dStrongbackDepth = 90.0;
    double m_dStrongbackWidth = 35.0;
    CString m_strStrongbackGrade = "TR26";
    bool m_bAdaptive = false;
    double m_dStrapDepth = 30.0;
    double m_dStrapWidth = 5.0;
    double m_dParallelStrapDepth = 30.0;
    double m_dParallelStrapWidth = 5.0;
    double m_dPerpStrapDepth = 30.0;
    double m_dPerpStrapWidth = 5.0;
    double m_dAltTimberDepth = 47.0;
    double m_dAltTimberWidth = 72.0;
    short m_nChordSpaces = 1;
    short m_nChevronSpaces = 1;
    int m_anLineType[nBraceTypes];
    int m_anThickness[nBraceTypes];
    CString m_astrLabel[nBraceTypes];
    COLORREF m_acrColour[nBraceTypes];
    bool m_abVisible[nBraceTypes];
    bool m_abAuto[nBraceTypes];
    COLORREF m_crPlywoodFill = 0;
    int m_bPlywoodFilled = 0;

private:
    void vSerializeRows(CArchive& ar, int nFormat);
};

// The first run of digits of a grade as a number, 0 without one.
int nGetGradeNumber(const CString& strGrade);
// Grades below 24 come 44 mm wide, the others 35 mm.
double dGetGradeWidth(const CString& strGrade);
// The default label of a type; the uplift strap's is the ceiling strap's code.
CString strGetDefaultBraceLabel(int nType);
int nGetDefaultBraceLineType(int nType);

// The line styles the project's braces and brace types name, for the
// line-style editor's check and renumbering.
void vAddBraceLineStyleRefs(CKapDoc* pDoc, std::vector<CRLineStyleRef>& aRefs);

// Under the UK codes the project's strongback follows the depth of the joist
// web type; nothing for other codes or without a document.
void vUpdateStrongbackForWebType(int nWebType);
