// The project-wide settings of one project: four typed arrays addressed by
// index, the meaning of each index belonging to the code that uses it.
#pragma once

#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxString.h"

#include <vector>

class CArchive;
class CKapDoc;

// A message the user can silence, kept as an int setting of the active
// project; the preferences turn it back on.
struct CRComResetValue
{
    int nSetting = 0;
    // On while the setting is 0.
    BYTE bInverted = 0;
    UINT nLabelId = 0;

    bool bIsOn() const;
    CString strGetLabel() const;
    // Stores the value that makes bIsOn answer bOn.
    void vSetOn(bool bOn) const;
};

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

    CRCommon();
    CRCommon(const CRCommon& other);
    CRCommon& operator=(const CRCommon& other);

    short nGetInt(int i) const { return m_anInt[i]; }
    void vSetInt(int i, int nValue) { m_anInt[i] = short(nValue); }
    double dGetReal(int i) const { return m_adReal[i]; }
    void vSetReal(int i, double dValue) { m_adReal[i] = dValue; }
    // Cut toward zero. A damaged file's value beyond the 64-bit range stops
    // at its end, and one that is no number gives 0: the cast alone would be
    // undefined.
    long long lGetRoundedReal(int i) const;
    CString strGetText(int i) const { return m_astrText[i]; }
    void vSetText(int i, const CString& strValue) { m_astrText[i] = strValue; }
    BYTE bGetFlag(int i) const { return m_abFlag[i]; }
    // A flag holds 0 or 1 whatever the caller hands in.
    void vSetFlag(int i, int nValue) { m_abFlag[i] = nValue ? 1 : 0; }

    void vInitDefaults();

    // The record's part of the project file body, by the format version of
    // the archive's document.
    void Serialize(CArchive& ar) override;
    // Conversions of values that older projects and templates stored; both
    // do nothing while storing.
    void vUpgrade(CArchive& ar);
    void vUpgradeTextures(CArchive& ar);

    const std::vector<CRComResetValue>& aGetResetValues() const { return m_aResetValues; }

private:
    void vShareWithCatalogue(CKapDoc* pDoc, int nFormat) const;
    void vReadInts(CArchive& ar);
    void vReadReals(CArchive& ar, int nDesignCode);
    void vReadTexts(CArchive& ar);
    void vReadFlags(CArchive& ar);

    short m_anInt[nIntCount] = {};
    double m_adReal[nRealCount] = {};
    CString m_astrText[nTextCount];
    BYTE m_abFlag[nFlagCount] = {};
    std::vector<CRComResetValue> m_aResetValues;
};

// The decking-component drawing command, the dormer wizard and the opening
// command move or make trusses themselves: while they run, int setting 188
// is 1 and the model update does not stop to warn about overlapping
// trusses. The guard puts the setting back to 0 when it was not 1 before.
class CRCommonSetting188Guard
{
public:
    explicit CRCommonSetting188Guard(CKapDoc* pDoc);
    ~CRCommonSetting188Guard();
    CRCommonSetting188Guard(const CRCommonSetting188Guard&) = delete;
    CRCommonSetting188Guard& operator=(const CRCommonSetting188Guard&) = delete;

private:
    CKapDoc* m_pDoc;
    bool m_bWasSet = false;
};
