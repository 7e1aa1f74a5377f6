/*
 * Keeps a document's bracing settings: one row for each brace type with line type, thickness,
 * label, colour, visibility and an automatic flag, besides the sizes of timber, straps,
 * strongbacks and plywood. The constructor fills the rows from default tables, Serialize then
 * reads or writes them by the document's format number, and vValidate fits what was loaded to the
 * document's line types and design code. Accessors check the type before they index a row. The
 * rafter and ceiling longitudinal rows share colour, visibility and automatic flag with the
 * longitudinal row. Strongback sizes can also be derived from the joist depth and the grade.
 */
#include "bracing/RBraceSettings.h"

#include "bracing/BraceArchive.h"

#include "app/KapDoc.h"
#include "bracing/RBrace.h"
#include "dialogs/REditLineTypesDlg.h"
#include "designlink/LMWebTypeSize.h"
#include "drawing/RUserLineType.h"
#include "platform/afx/AfxArchive.h"
#include "project/DesignCodeTests.h"
#include "runtime/Presets.h"
#include "runtime/Profile.h"

#include <cctype>
#include <cstdlib>

namespace kvbracesettings
{
// Each number is a document format at which the layout of the file or the meaning of its values
// changes. Reading and writing test the same numbers, so altering one makes existing files read
// out of step.
constexpr int nFormatStrapSizes = 354;
constexpr int nFormatStrongback = 350;
constexpr int nFormatAdaptive = 493;
constexpr int nFormatSteel = 282;
constexpr int nFormatSpaces = 227;
constexpr int nFormatSarking = 251;
constexpr int nFormatLineTypeShift = 240;
constexpr int nFormatThickness = 379;
constexpr int nFormatAuto = 201;
constexpr int nFormatPlywood = 467;
constexpr int nFormatOwnLongitudinalRows = 482;
constexpr int nFormatCrossStraps = 491;
constexpr int nFormatAutoForAll = 215;
// Files before this format counted their line types from the first user type.
constexpr int nOldLineTypeShift = 5;

// Both tables are indexed by brace type, so their entries must stay in the order of the type
// values. Two types may share a label.
const char* const apszLabels[nBraceTypes] = {"LG",  "CH",  "RK",  "CL",      "RD",  "DN",  "WBR", "WBR", "SB",
                                             "RS",  "RSN", "BA",  "RU",      "SH",  "HF",  "Z",   "CB",  "PLY",
                                             "PLY", "R/L", "C/L", "PST",     "PFS", "T-Brace", "GR", "WPS", ""};
const int anLineTypes[nBraceTypes] = {7, 7, 8, 6, 6, 6, 3, 3, 2, 0, 4, 5, 5, 6, 5, 6, 2, 7, 7, 7, 7, 0, 0, 7, 0, 0, 0};

// Colour, visibility and the automatic flag of these two rows are copies of the longitudinal row.
// Line type, thickness and label can be set on their own.
bool bFollowsRowZero(int nType)
{
    return nType == BRACE_LONGITUDINAL_RAFTER || nType == BRACE_LONGITUDINAL_CEILING;
}

} // namespace kvbracesettings

CString strGetDefaultBraceLabel(int nType)
{
    // The uplift strap is labelled with the code of the current ceiling strap preset instead of a
    // table entry, or left empty when there is no preset.
    if (nType == BRACE_UPLIFT_STRAP)
    {
        const CRFixingPreset* pPreset = pGetCeilingStrapPreset();
        return pPreset != nullptr ? pPreset->strCode : CString();
    }
    return bIsValidBraceType(nType) ? CString(kvbracesettings::apszLabels[nType]) : CString();
}

int nGetDefaultBraceLineType(int nType)
{
    return bIsValidBraceType(nType) ? kvbracesettings::anLineTypes[nType] : 0;
}

// These defaults matter after loading too: a field that an old file does not hold keeps the value
// given here.
CRBraceSettings::CRBraceSettings(CKapDoc* pDoc) : m_pDoc(pDoc)
{
    for (int i = 0; i < nBraceTypes; ++i)
    {
        m_anLineType[i] = nGetDefaultBraceLineType(i);
        m_anThickness[i] = i == BRACE_CASSETTE_BRIDGING || i == BRACE_UPLIFT_STRAP ? 4 : 1;
        m_astrLabel[i] = strGetDefaultBraceLabel(i);
        m_acrColour[i] = 0;
        m_abVisible[i] = true;
        m_abAuto[i] = i == BRACE_GABLE_STRAP;
    }
}

void CRBraceSettings::vSetStrongback(double dDepth, double dWidth, const CString& strGrade)
{
    m_dStrongbackDepth = dDepth;
    m_dStrongbackWidth = dWidth;
    m_strStrongbackGrade = strGrade;
    m_strStrongbackGrade.MakeUpper();
}

// An unknown type gets a neutral answer, 0, an empty label or false, so callers may ask without
// checking the type first.
int CRBraceSettings::nGetLineType(int nType) const { return bIsValidBraceType(nType) ? m_anLineType[nType] : 0; }
int CRBraceSettings::nGetThickness(int nType) const { return bIsValidBraceType(nType) ? m_anThickness[nType] : 0; }
CString CRBraceSettings::strGetLabel(int nType) const
{
    return bIsValidBraceType(nType) ? m_astrLabel[nType] : CString();
}
COLORREF CRBraceSettings::crGetColour(int nType) const { return bIsValidBraceType(nType) ? m_acrColour[nType] : 0; }
bool CRBraceSettings::bIsVisible(int nType) const { return bIsValidBraceType(nType) && m_abVisible[nType]; }

// In a restricted document only the special brace types can be automatic. The stored flag is not
// changed, so it counts again once the restriction is gone.
bool CRBraceSettings::bIsAuto(int nType) const
{
    if (!bIsValidBraceType(nType))
        return false;
    CKapDoc* pDoc = m_pDoc != nullptr ? m_pDoc : pGetActiveDoc();
    if (pDoc != nullptr && pDoc->bIsRestricted() && !bIsSpecialBraceType(nType))
        return false;
    return m_abAuto[nType];
}

void CRBraceSettings::vSetLineType(int nType, int nLineType)
{
    if (bIsValidBraceType(nType))
        m_anLineType[nType] = nLineType;
}

void CRBraceSettings::vSetThickness(int nType, int nThickness)
{
    if (bIsValidBraceType(nType))
        m_anThickness[nType] = nThickness;
}

void CRBraceSettings::vSetLabel(int nType, const CString& strLabel)
{
    if (bIsValidBraceType(nType))
        m_astrLabel[nType] = strLabel;
}

void CRBraceSettings::vSetColour(int nType, COLORREF cr)
{
    // Setting a rafter or ceiling row directly is ignored; a change to the longitudinal row is
    // copied to both. This keeps the three alike here and in the two setters below.
    if (!bIsValidBraceType(nType) || kvbracesettings::bFollowsRowZero(nType))
        return;
    m_acrColour[nType] = cr;
    if (nType == BRACE_LONGITUDINAL)
        m_acrColour[BRACE_LONGITUDINAL_RAFTER] = m_acrColour[BRACE_LONGITUDINAL_CEILING] = cr;
}

void CRBraceSettings::vSetVisible(int nType, bool b)
{
    if (!bIsValidBraceType(nType) || kvbracesettings::bFollowsRowZero(nType))
        return;
    m_abVisible[nType] = b;
    if (nType == BRACE_LONGITUDINAL)
        m_abVisible[BRACE_LONGITUDINAL_RAFTER] = m_abVisible[BRACE_LONGITUDINAL_CEILING] = b;
}

void CRBraceSettings::vSetAuto(int nType, bool b)
{
    if (!bIsValidBraceType(nType) || kvbracesettings::bFollowsRowZero(nType))
        return;
    m_abAuto[nType] = b;
    if (nType == BRACE_LONGITUDINAL)
        m_abAuto[BRACE_LONGITUDINAL_RAFTER] = m_abAuto[BRACE_LONGITUDINAL_CEILING] = b;
}

// The rows are stored with their count in front, and the fields of a row must be read in exactly
// the order they are written. Fields newer than the format are left out on both sides.
void CRBraceSettings::vSerializeRows(CArchive& ar, int nFormat)
{
    using namespace kvbracesettings;
    if (ar.IsStoring())
    {
        // The number of rows depends on the format being written, so an older format gets only as
        // many rows as it provides for. It also indexes the arrays here and must not exceed
        // nBraceTypes.
        const int nRows = nGetBraceTypeCount(nFormat);
        ar << nRows;
        for (int i = 0; i < nRows; ++i)
        {
            ar << m_anLineType[i];
            if (nFormat >= nFormatThickness)
                ar << m_anThickness[i];
            ar << m_astrLabel[i] << (int)m_acrColour[i];
            kvbracearchive::vSerializeFlag<short>(ar, m_abVisible[i]);
            if (nFormat >= nFormatAuto)
                kvbracearchive::vSerializeFlag<short>(ar, m_abAuto[i]);
        }
        return;
    }
    int nRows = 0;
    ar >> nRows;
    // Rows past the types this program knows are read and dropped.
    for (int i = 0; i < nRows; ++i)
    {
        int nLineType = 0, nThickness = 1, nColour = 0;
        CString strLabel;
        bool bVisible = true, bAuto = false;
        ar >> nLineType;
        // A line type of 2 in a file of format 239 becomes 7; from format 240 on the number is
        // taken as it stands.
        if (nFormat < nFormatLineTypeShift)
            nLineType += nOldLineTypeShift;
        if (nFormat >= nFormatThickness)
            ar >> nThickness;
        ar >> strLabel >> nColour;
        kvbracearchive::vSerializeFlag<short>(ar, bVisible);
        if (nFormat >= nFormatAuto)
            kvbracearchive::vSerializeFlag<short>(ar, bAuto);
        // The skip comes only after the whole row has been read, since the archive must stand at
        // the start of the next row.
        if (i >= nBraceTypes)
            continue;
        m_anLineType[i] = nLineType;
        // Without this test the local default of 1 would overwrite the constructor's thickness of
        // 4 for the types that have it.
        if (nFormat >= nFormatThickness)
            m_anThickness[i] = nThickness;
        m_astrLabel[i] = strLabel;
        m_acrColour[i] = (COLORREF)nColour;
        m_abVisible[i] = bVisible;
        if (nFormat >= nFormatAuto)
            m_abAuto[i] = bAuto;
    }
    // Older formats had no separate values for the rafter and ceiling rows, so they take those of
    // the longitudinal row, all but the label. This must follow the loop, which may have filled
    // the same rows.
    if (nFormat < nFormatOwnLongitudinalRows)
    {
        for (int i : {(int)BRACE_LONGITUDINAL_RAFTER, (int)BRACE_LONGITUDINAL_CEILING})
        {
            m_anLineType[i] = m_anLineType[0];
            m_anThickness[i] = m_anThickness[0];
            m_acrColour[i] = m_acrColour[0];
            m_abVisible[i] = m_abVisible[0];
            m_abAuto[i] = m_abAuto[0];
        }
    }
}

// The order of the statements is the layout of the file, and a new field needs its own format
// gate. The format comes from the document attached to the archive; with no such document nothing
// is read or written.
void CRBraceSettings::Serialize(CArchive& ar)
{
    using namespace kvbracesettings;
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    if (pDoc == nullptr)
        return;
    const int nFormat = pDoc->m_nFormatVersion;
    const bool bStoring = ar.IsStoring();
    // One list serves both directions, so the order of reading cannot drift from the order of
    // writing.
    auto vDoubles = [&](std::initializer_list<double*> apValues) {
        for (double* p : apValues)
        {
            if (bStoring)
                ar << *p;
            else
                ar >> *p;
        }
    };
    vDoubles({&m_dTextHeight, &m_dWastage, &m_dMaxLength, &m_dTimberDepth, &m_dTimberWidth});
    if (nFormat >= nFormatStrapSizes)
        vDoubles({&m_dStrapDepth, &m_dStrapWidth, &m_dAltTimberDepth, &m_dAltTimberWidth});
    if (nFormat >= nFormatStrongback)
    {
        vDoubles({&m_dStrongbackDepth, &m_dStrongbackWidth});
        if (bStoring)
            ar << m_strStrongbackGrade;
        else
            ar >> m_strStrongbackGrade;
    }
    if (nFormat >= nFormatAdaptive)
        kvbracearchive::vSerializeFlag<BYTE>(ar, m_bAdaptive);
    if (nFormat >= nFormatSteel)
        vDoubles({&m_dSteelDepth, &m_dSteelWidth});
    // Written under the same gates they are read by, so that a file saved
    // for an older format reads back in that format.
    if (nFormat >= nFormatSpaces)
    {
        if (bStoring)
            ar << m_nChordSpaces << m_nChevronSpaces;
        else
            ar >> m_nChordSpaces >> m_nChevronSpaces;
    }
    if (nFormat >= nFormatSarking)
        kvbracearchive::vSerializeFlag<BYTE>(ar, m_bSarking);
    vSerializeRows(ar, nFormat);
    // Nothing follows the rows in formats before 467. The cross strap sizes can sit behind this
    // return because their format, 491, is later still.
    if (nFormat < nFormatPlywood)
        return;
    vDoubles({&m_dPlywoodThickness});
    if (bStoring)
        ar << m_bPlywoodFilled << (int)m_crPlywoodFill;
    else
    {
        int nFill = 0;
        ar >> m_bPlywoodFilled >> nFill;
        m_crPlywoodFill = (COLORREF)nFill;
    }
    if (nFormat >= nFormatCrossStraps)
        vDoubles({&m_dParallelStrapDepth, &m_dParallelStrapWidth, &m_dPerpStrapDepth, &m_dPerpStrapWidth});
}

// Belongs after loading, when the document's line types are known. An index outside that list
// falls back to 0, and with no list at all every row does.
void CRBraceSettings::vValidate(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    m_pDoc = pDoc;
    const CRLineTypeAr* pLineTypes = pDoc->pGetLineTypeAr();
    const int nLineTypes = pLineTypes != nullptr ? (int)pLineTypes->GetSize() : 0;
    for (int& nLineType : m_anLineType)
        if (nLineType < 0 || nLineType >= nLineTypes)
            nLineType = 0;
    // Under a UK code battens are neither shown nor placed automatically. The return also skips
    // the rule for old formats below, so the other automatic flags stay as loaded.
    if (bIsUKCode(pDoc->eDesignCode))
    {
        m_abVisible[BRACE_BATTEN] = false;
        m_abAuto[BRACE_BATTEN] = false;
        return;
    }
    // A document that read no file (format 0) is of the current format.
    if (pDoc->m_nFormatVersion > 0 && pDoc->m_nFormatVersion < kvbracesettings::nFormatAutoForAll)
    {
        // Whatever the file or the constructor had set is dropped here: a file of format 210 ends
        // with BRACE_DESIGN as its only automatic type.
        for (bool& bAuto : m_abAuto)
            bAuto = false;
        m_abAuto[BRACE_DESIGN] = true;
    }
}

// Picks a strongback to suit the joist, but only under a UK code and with the adaptive setting on;
// otherwise the sizes stay as they are. The grade is kept and sets the width.
void CRBraceSettings::vSetStrongbackForJoistDepth(double dJoistDepth)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || !bIsUKCode(pDoc->eDesignCode))
        return;
    CString strGrade = m_strStrongbackGrade;
    strGrade.MakeUpper();
    const double dWidth = dGetGradeWidth(strGrade);
    static const double aadBands[][2] = {{195.0, 97.0}, {300.0, 122.0}, {400.0, 147.0}};
    if (!m_bAdaptive)
        return;
    double dDepth = aadBands[0][1];
    // The last band whose limit is exceeded wins, so the bands must stay in rising order. A joist
    // of 254 gives 97, 350 gives 122 and 450 gives 147. One of 195 or less keeps the first depth,
    // 97.
    for (const auto& adBand : aadBands)
        if (dJoistDepth > adBand[0])
            dDepth = adBand[1];
    vSetStrongback(dDepth, dWidth, strGrade);
}

void CRBraceSettings::vSetStrongbackForWebType(int nWebType)
{
    // The web size is converted from inches to millimetres: 10 becomes 254.
    vSetStrongbackForJoistDepth(nGetLMWebTypeSize(nWebType, pGetActiveDoc()) * 25.4);
}

void vUpdateStrongbackForWebType(int nWebType)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || !bIsUKCode(pDoc->eDesignCode) || pDoc->pGetBraceSettings() == nullptr)
        return;
    pDoc->pGetBraceSettings()->vSetStrongbackForWebType(nWebType);
}

bool CRBraceSettings::bGetBracingTableValue(double a, double b, double& dValue) const
{
    CKapDoc* pDoc = m_pDoc != nullptr ? m_pDoc : pGetActiveDoc();
    if (pDoc == nullptr)
        return false;
    CString strKey;
    // The key is made of both numbers rounded to whole ones, so 2400 and 600.4 look up "2400_600".
    strKey.Format("%.0f_%.0f", a, b);
    CString strFolder = pDoc->strGetJobFolder();
    // A job folder may come with its closing separator or without.
    while (!strFolder.IsEmpty() && strFolder.Right(1) == "\\")
        strFolder = strFolder.Left(strFolder.GetLength() - 1);
    const CString strValue = strGetProfileString("Bracing", strKey, "", strFolder + "\\general.zqi");
    // A missing entry returns false and leaves dValue alone. An entry that is not a number still
    // returns true, with 0, as atof gives 0 for it.
    if (strValue.IsEmpty())
        return false;
    dValue = atof(strValue);
    return true;
}

int nGetGradeNumber(const CString& strGrade)
{
    const char* p = strGrade;
    // isdigit is undefined for negative values, which a plain char above 127 can be, hence the
    // cast.
    while (*p != '\0' && !isdigit((unsigned char)*p))
        ++p;
    // Reads the first run of digits: C16 gives 16 and TR26 gives 26. A grade without digits gives
    // 0 and so counts as below 24, with a width of 44.
    return atoi(p);
}

double dGetGradeWidth(const CString& strGrade) { return nGetGradeNumber(strGrade) < 24 ? 44.0 : 35.0; }

// Gathers the addresses of the line type numbers held by the braces and the settings rows, not
// copies of them. The references are good only while those braces and the settings exist. pDoc and
// its brace list must not be null.
void vAddBraceLineStyleRefs(CKapDoc* pDoc, std::vector<CRLineStyleRef>& aRefs)
{
    const CObArray& aBraces = *pDoc->pGetBraceAr();
    for (INT_PTR i = 0; i < aBraces.GetSize(); ++i)
        if (auto* pBrace = dynamic_cast<CRBrace*>(aBraces.GetAt(i)))
            aRefs.emplace_back(&pBrace->m_nLineType);
    if (CRBraceSettings* pSettings = pDoc->pGetBraceSettings())
        for (int& nLineType : pSettings->m_anLineType)
            aRefs.emplace_back(&nLineType);
}
