// One manual cut of a member end drawn by the user: where along the member
// it lies and at what angle it crosses it.
#pragma once

class CRCutData
{
public:
    CRCutData() = default;
    CRCutData(double dDist, double dAngle, short nEnd) : m_dDist(dDist), m_dAngle(dAngle), m_nEnd(nEnd) {}

    // Signed, measured from the end in the member's direction.
    double m_dDist = 0.0;
    // Of the cut line, relative to the member's direction.
    double m_dAngle = 0.0;
    short m_nEnd = 0;
};
