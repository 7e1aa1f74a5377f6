// One manual cut of a member end drawn by the user: where along the member
// it lies and at what angle it crosses it.
#pragma once

#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxTempl.h"

class CArchive;

class CRCutData : public CObject
{
    DECLARE_SERIAL(CRCutData)
public:
    CRCutData() = default;
    CRCutData(double dDist, double dAngle, short nEnd) : m_dDist(dDist), m_dAngle(dAngle), m_nEnd(nEnd) {}
    // Kept by value in the truss's list of manual cuts.
    CRCutData(const CRCutData& other) : CObject(), m_dDist(other.m_dDist), m_dAngle(other.m_dAngle), m_nEnd(other.m_nEnd) {}
    CRCutData& operator=(const CRCutData& other)
    {
        m_dDist = other.m_dDist;
        m_dAngle = other.m_dAngle;
        m_nEnd = other.m_nEnd;
        return *this;
    }
    // Distance, angle and end, in that order.
    void Serialize(CArchive& ar) override;

    // Signed, measured from the end in the member's direction.
    double m_dDist = 0.0;
    // Of the cut line, relative to the member's direction.
    double m_dAngle = 0.0;
    short m_nEnd = 0;
};

// The records of a list of manual cuts one after another in their own form.
template <>
void AFXAPI SerializeElements<CRCutData>(CArchive& ar, CRCutData* pElements, INT_PTR nCount);
