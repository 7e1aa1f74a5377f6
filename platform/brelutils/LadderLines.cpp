#include "platform/brelutils/LadderLines.h"

namespace kvladderspec
{
CString strList(const std::vector<double>& ad)
{
    CString s;
    for (size_t i = 0; i < ad.size(); ++i)
    {
        CString item;
        item.Format(i == 0 ? "%.2f" : "|%.2f", ad[i]);
        s += item;
    }
    return s;
}
}

void CLadderSpecification::SetShape(double dPitch, double dWidth, bool bSingleRafter)
{
    m_dPitch = dPitch;
    m_dWidth = dWidth;
    m_bSingleRafter = bSingleRafter;
}

void CLadderSpecification::SetChord(double dX, double dY, int nTimberWidth, int nTimberDepth, const CString& strGrade)
{
    m_dChordX = dX;
    m_dChordY = dY;
    m_nTimberWidth = nTimberWidth;
    m_nTimberDepth = nTimberDepth;
    m_strGrade = strGrade;
}

void CLadderSpecification::SetNoggin(int nDepth, double dCentres, double dReserved, double dClearWidth)
{
    m_nNogginDepth = nDepth;
    m_dNogginCentres = dCentres;
    m_dNogginReserved = dReserved;
    m_dClearWidth = dClearWidth;
}

void CLadderSpecification::SetInterNoggin(bool bActive, const std::vector<double>& adOffsets, double dStagger,
                                          double dSpacing)
{
    m_bInterActive = bActive;
    m_adInterOffsets = adOffsets;
    m_dStagger = dStagger;
    m_dInterSpacing = dSpacing;
}

void CLadderSpecification::SetQuantity(int nPlies, int nNoggins, int nInterNoggins)
{
    m_nPlies = nPlies;
    m_nNoggins = nNoggins;
    m_nInterNoggins = nInterNoggins;
}

CString CLadderSpecification::EncodeText() const
{
    // The grade is the only free text: the separators are kept out of it.
    CString strGrade = m_strGrade;
    strGrade.Replace(';', ' ');
    strGrade.Replace('=', ' ');
    CString s;
    s.Format("Pitch=%.2f;Width=%.2f;Single=%d;ChordX=%.2f;ChordY=%.2f;TimberW=%d;TimberD=%d;Grade=%s;"
             "NogD=%d;NogCC=%.2f;NogR=%.2f;Clear=%.2f;Inter=%d;InterOff=%s;Stagger=%.2f;InterCC=%.2f;"
             "Plies=%d;Nogs=%d;InterNogs=%d;CL=%.2f;OA=%.2f;SegPitch=%.4f;EndNog=%.2f;InsideOff=%s;"
             "PitchIdx=%d;PitchRatio=%.4f",
             m_dPitch, m_dWidth, m_bSingleRafter ? 1 : 0, m_dChordX, m_dChordY, m_nTimberWidth, m_nTimberDepth,
             (LPCTSTR)strGrade, m_nNogginDepth, m_dNogginCentres, m_dNogginReserved, m_dClearWidth,
             m_bInterActive ? 1 : 0, (LPCTSTR)kvladderspec::strList(m_adInterOffsets), m_dStagger, m_dInterSpacing,
             m_nPlies, m_nNoggins, m_nInterNoggins, m_dCL, m_dOA, m_dSegmentPitch, m_dEndNogginDist,
             (LPCTSTR)kvladderspec::strList(m_adInsideOffsets), m_nPitchIndex, m_dPitchRatio);
    return s;
}
