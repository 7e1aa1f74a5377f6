// The project-wide settings of one project: four typed arrays addressed by
// index, the meaning of each index belonging to the code that uses it.
#pragma once

#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxString.h"

class CRCommon : public CObject
{
public:
    enum
    {
        nIntCount = 366,
        nRealCount = 166,
        nTextCount = 38,
        nFlagCount = 47
    };

    short nGetInt(int i) const { return m_anInt[i]; }
    void vSetInt(int i, int nValue) { m_anInt[i] = short(nValue); }
    double dGetReal(int i) const { return m_adReal[i]; }
    void vSetReal(int i, double dValue) { m_adReal[i] = dValue; }
    CString strGetText(int i) const { return m_astrText[i]; }
    void vSetText(int i, const CString& strValue) { m_astrText[i] = strValue; }
    BYTE bGetFlag(int i) const { return m_abFlag[i]; }
    // A flag holds 0 or 1 whatever the caller hands in.
    void vSetFlag(int i, int nValue) { m_abFlag[i] = nValue ? 1 : 0; }

private:
    short m_anInt[nIntCount] = {};
    double m_adReal[nRealCount] = {};
    CString m_astrText[nTextCount];
    BYTE m_abFlag[nFlagCount] = {};
};
