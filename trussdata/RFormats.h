// The project's catalogue of member types: per family and variant the name
// the user sees, the mark format new members are marked from, where their
// marks start, how the type is shown, and whether it is offered at all.
// Loose timber also keeps a thickness and a size rule per type.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"

#include <memory>
#include <utility>
#include <vector>

class CArchive;
class CKapDoc;
class CRTruss;
class CRTrussAr;

constexpr int nFormatFamilyCount = 13;

// The variant a type list shows at a position of the family.
int nGetDisplayVariant(int nFamily, int nPosition);
// Whether a type is offered by default under a design code.
bool bIsTypeAvailable(int nDesignCode, int nFamily, int nVariant);
CString GetDefaultTypeName(int nFamily, int nVariant);
CString GetDefaultMarkFormat(int nDesignCode, int nFamily, int nVariant);
CString GetSpandrelMarkFormat(int nDesignCode);
CString GetWallPanelMarkFormat(int nDesignCode, bool bGable);

// What a mark holds where its format has the placeholder: 0 no match,
// 1 a number, 2 letters.
int nFindMarkPlaceholder(const CString& strTemplate, int& nPos);
bool bMarkPartMatches(const CString& strText, int nKind);
int nParseMarkNumber(const CString& strMark, const CString& strFormat, CString& strText);
CString strNextLetters(const CString& strLetters);

class CRFormats : public CObject
{
    DECLARE_DYNAMIC(CRFormats)
public:
    CRFormats();
    CRFormats(const CRFormats&) = delete;
    CRFormats& operator=(const CRFormats&) = delete;

    void vSetDefaults(int nDesignCode);
    // The archive's document gives the project format and the design code.
    void Serialize(CArchive& ar) override;
    // Completes the loose-timber sizes of an older project and takes the
    // active flags of the settings file; nothing when storing.
    void vAfterLoad(CArchive& ar);
    void vReadActiveFlags(LPCTSTR pszIniFile);
    void vWriteActiveFlags(LPCTSTR pszIniFile) const;

    static int nGetWidthSettingIndex(int nFamily);
    // Fits a name to a name format ("#" ignored): the text before the
    // placeholder and after it, without regard to case, around a number for
    // "%" or letters for "&". The placeholder kind (1 "%", 2 "&") with the
    // part between, or 0 when the name does not fit.
    static int nMatchNameFormat(const CString& strName, const CString& strFormat, CString& strPart);
    int nGetVariantCount(int nFamily) const;
    int nGetFlatIndex(int nFamily, int nVariant) const;
    void vGetTypePos(int nFlatIndex, int& nFamily, int& nVariant) const;
    int nGetTypeCount() const;
    static bool bKeepsStoredNames(int nFamily) { return nFamily == 8; }

    CString GetTypeName(int nFamily, int nVariant) const;
    void vSetTypeName(int nFamily, int nVariant, const CString& strName);
    void vLoadTypeNames(bool bKeepStoredNames);
    CString GetMarkFormat(int nFamily, int nVariant) const;
    void vSetMarkFormat(int nFamily, int nVariant, const CString& strFormat);
    CString GetStartText(int nFamily, int nVariant) const;
    void vSetStartText(int nFamily, int nVariant, const CString& strStart);
    bool bGetShowFlag(int nFamily, int nVariant) const;
    void vSetShowFlag(int nFamily, int nVariant, bool bShow);
    bool bGetPanelShowFlag(int nVariant) const { return bGetShowFlag(12, nVariant); }

    void vSetActive(int nFamily, int nVariant, bool bActive);
    bool bIsActive(int nFamily, int nVariant, CRTrussAr* pTrusses = nullptr) const;
    bool bIsSelectable(int nFamily, int nVariant, CRTrussAr* pTrusses = nullptr) const;
    bool bIsUnavailable(int nFamily, int nVariant) const;

    bool bGetTypeFlag(int nFamily, int nVariant) const;
    void vSetTypeFlag(int nFamily, int nVariant, bool bFlag);
    COLORREF crGetColor(int nFamily, int nVariant) const;
    void vSetColor(int nFamily, int nVariant, COLORREF cr);
    // 0.0 outside the table.
    double dGetTypeValue(int nFamily, int nVariant) const;
    void vSetTextSize(int nFamily, int nVariant, double dSize);
    bool bGetShowLength(int nFamily, int nVariant) const;
    void vSetShowLength(int nFamily, int nVariant, bool bShow);

    // Loose timber (family 5) by variant.
    double dGetDouble(int nVariant) const;
    void vSetThickness(int nVariant, double dThickness);
    short nGetAlternative(int nVariant) const;
    int nGetAlternativeCount() const { return (int)m_anAlternative.GetSize(); }
    void vSetAlternative(int nVariant, short nAlternative);
    void vAddTimberEntry(int nVariant);
    int nGetTimberEntryCount() const { return (int)m_adThickness.GetSize(); }

    void vInsertType(int nDesignCode, int nFamily, int nVariant);

    static int nGetCommandSlot(UINT nCommand);
    void vSetLastType(UINT nCommand, int nFlatIndex) { m_anLastType[nGetCommandSlot(nCommand)] = nFlatIndex; }
    int nGetLastType(UINT nCommand) const { return m_anLastType[nGetCommandSlot(nCommand)]; }

    // Marks of new members: the next free one of a type among the active
    // document's members or a given list, decking and cassettes, and marks
    // moved up or down by a step.
    CString GetNextMark(int nFlatIndex) const;
    CString GetNextMarkIn(int nFlatIndex, CRTrussAr& aTrusses) const;
    CString GetNextPanelMark(int nVariant) const;
    // The next free mark of a decking sheet of the sub-type (0 or 2).
    CString GetNextComponentMark(int nSubType) const { return GetNextPanelMark(nSubType); }
    CString GetFreeMark(const CString& strFormat, int nFamily, int nVariant, const CStringArray& aTexts,
                        const CArray<int, int>& aKinds) const;
    CString GetShiftedMark(const CString& strMark, CRTruss* pTruss, int nStep) const;
    void vShiftMarks(const std::vector<std::pair<CString, CRTruss*>>& aMarks, int nStep, CStringArray& aResult) const;

private:
    void vClear();
    void vAddFamilyDefaults(int nDesignCode, int nFamily);
    void vSetTimberDefaults();
    void vResetVisible();
    void vResetActive(int nDesignCode);
    void vResetColours();
    void vResetShowLength();
    void vPadColours(int nFamily);
    void vPadTimberDefaults(CKapDoc* pDoc);
    void vReadFamily(CArchive& ar, int nFamily, int nFormat, int nDesignCode, CKapDoc* pDoc);
    void vWriteFamily(CArchive& ar, int nFamily, int nFormat) const;
    void vUpgradeTypes(int nFormat, int nDesignCode);
    void vRemoveTimberAbove(int nVariant);
    CString GetFreeNumber(const CString& strPrefix, const CString& strSuffix, int nPad, int nFamily, int nVariant,
                          const CStringArray& aTexts, const CArray<int, int>& aKinds) const;
    CString GetFreeLetters(const CString& strPrefix, const CString& strSuffix, int nFamily, int nVariant,
                           const CStringArray& aTexts) const;

    CStringArray m_aNames[nFormatFamilyCount];
    CStringArray m_aMarkFormats[nFormatFamilyCount];
    CStringArray m_aStartTexts[nFormatFamilyCount];
    CArray<bool, bool> m_abVisible[nFormatFamilyCount];
    CArray<bool, bool> m_abActive[nFormatFamilyCount];
    CArray<bool, bool> m_abTypeFlag[nFormatFamilyCount];
    CArray<COLORREF, COLORREF> m_acrColor[nFormatFamilyCount];
    CArray<double, double> m_adTextSize[nFormatFamilyCount];
    CArray<bool, bool> m_abShowLength[nFormatFamilyCount];
    CArray<bool, bool> m_abUnavailable[nFormatFamilyCount];
    CArray<double, double> m_adThickness;
    CArray<short, short> m_anAlternative;
    int m_anLastType[3] = {};
};

// The next free marks of many new members in a row, as a design script marks
// its trusses: each format's taken marks are gathered from the members once,
// not again for every new member, and each mark handed out counts as taken
// for the ones after it. The marks are those GetNextMarkIn gives one by one.
class CRMarkRun
{
public:
    CRMarkRun(const CRFormats& formats, CRTrussAr& aTrusses);
    ~CRMarkRun();
    CRMarkRun(const CRMarkRun&) = delete;
    CRMarkRun& operator=(const CRMarkRun&) = delete;

    CString strTake(int nFlatIndex);

private:
    struct CTaken;
    CTaken& rTakenOf(const CString& strFormat);

    const CRFormats& m_formats;
    CRTrussAr& m_aTrusses;
    CStringArray m_aHanded;
    std::vector<std::unique_ptr<CTaken>> m_aTaken;
};

// 0 without a placeholder, 1 when "%" comes first (or alone, or both at one
// place), 2 when "&" does; the placeholder's position goes out.
int nGetFormatPlaceholder(const CString& strFormat, int& nPos);
