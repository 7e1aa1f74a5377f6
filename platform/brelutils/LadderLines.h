// The utility library's description of one gable-ladder segment for the
// truss design program: shape, chord timber, noggings, quantities and
// lengths, written as one self-contained text line.
#pragma once

#include "platform/afx/AfxString.h"

#include <vector>

class CLadderSpecification
{
public:
    CLadderSpecification() = default;
    CLadderSpecification(const CLadderSpecification&) = default;
    CLadderSpecification& operator=(const CLadderSpecification&) = default;
    ~CLadderSpecification() = default;

    void SetShape(double dPitch, double dWidth, bool bSingleRafter);
    void SetChord(double dX, double dY, int nTimberWidth, int nTimberDepth, const CString& strGrade);
    void SetNoggin(int nDepth, double dCentres, double dReserved, double dClearWidth);
    void SetInterNoggin(bool bActive, const std::vector<double>& adOffsets, double dStagger, double dSpacing);
    void SetQuantity(int nPlies, int nNoggins, int nInterNoggins);
    void SetCL(double dLength) { m_dCL = dLength; }
    void SetOA(double dLength) { m_dOA = dLength; }
    void SetPitch(double dPitch) { m_dSegmentPitch = dPitch; }
    void SetEndNogginDist(double dDist) { m_dEndNogginDist = dDist; }
    void SetInterNogginsOffsetFromInside(const std::vector<double>& adOffsets) { m_adInsideOffsets = adOffsets; }
    void SetPitchRatio(int nIndex, double dRatio)
    {
        m_nPitchIndex = nIndex;
        m_dPitchRatio = dRatio;
    }
    // "Key=value" items separated by semicolons; lists joined by "|".
    CString EncodeText() const;

    int GetTimberWidth() const { return m_nTimberWidth; }
    double GetNogginCentres() const { return m_dNogginCentres; }
    bool IsInterNogginActive() const { return m_bInterActive; }

    // The key stem of a segment's line and the section that holds the lines.
    static CString LadderSetupString() { return "LadderSetup"; }
    static CString GLDString() { return "GableLadderDetail"; }

private:
    double m_dPitch = 0.0, m_dWidth = 0.0;
    bool m_bSingleRafter = true;
    double m_dChordX = 0.0, m_dChordY = 0.0;
    int m_nTimberWidth = 0, m_nTimberDepth = 0;
    CString m_strGrade;
    int m_nNogginDepth = 0;
    double m_dNogginCentres = 0.0, m_dNogginReserved = 0.0, m_dClearWidth = 0.0;
    bool m_bInterActive = false;
    std::vector<double> m_adInterOffsets;
    double m_dStagger = 0.0, m_dInterSpacing = 0.0;
    int m_nPlies = 0, m_nNoggins = 0, m_nInterNoggins = 0;
    double m_dCL = 0.0, m_dOA = 0.0, m_dSegmentPitch = 0.0, m_dEndNogginDist = 0.0;
    std::vector<double> m_adInsideOffsets;
    int m_nPitchIndex = -1;
    double m_dPitchRatio = 0.0;
};
