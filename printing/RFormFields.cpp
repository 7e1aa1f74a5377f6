// The placeholders of form texts: a field number between "<" and ">"
// becomes the project's text, date, page number, address or design value.
#include "printing/RForm.h"

#include "app/KapDoc.h"
#include "bracing/BraceTypes.h"
#include "bracing/RBraceSettings.h"
#include "designlink/RSignIn.h"
#include "designlink/RSignatures.h"
#include "designlink/TrussMarks.h"
#include "dialogs/RDragListCtrl.h"
#include "drawing/RNotes.h"
#include "loads/RMetalWorkSchedule.h"
#include "loads/RUnit.h"
#include "loads/RWindInput.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxTime.h"
#include "platform/win32/WinProfile.h"
#include "printing/CassetteLists.h"
#include "printing/ListMarkup.h"
#include "printing/MaterialLists.h"
#include "printing/NumberText.h"
#include "printing/RFormText.h"
#include "printing/RPrint.h"
#include "project/DesignCodeNames.h"
#include "project/DesignCodeTests.h"
#include "project/RLayers.h"
#include "project/SettingsResolver.h"
#include "runtime/AppUtils.h"
#include "runtime/DateFormat.h"
#include "runtime/QuoteLists.h"
#include "runtime/SettingsFiles.h"
#include "trussdata/RBracing.h"
#include "trussdata/RDeadLoad.h"
#include "trussdata/RDimensions.h"
#include "trussdata/RLiveLoad.h"
#include "truss/Truss.h"
#include "views/KapView.h"
#include "views/RDetail.h"

#include <cstdlib>

namespace kvformfields {

constexpr UINT IDS_DATE_KEY = 62965;
constexpr short PRINTER_SECTION = 1;
constexpr short SIGNATURE_KEY = 13;
// The layer name goes where a job text holds this character.
constexpr char LAYER_MARK = char(0xA4);

// A design value as the project's unit for loads shows it.
CString strLoadValue(CKapDoc* pDoc, double dValue)
{
    // Without a unit the raw value is shown with three decimals. Otherwise quantity 0 supplies the
    // decimals as well as the conversion, the same index whose unit name field 250 prints.
    CRUnit* pUnit = pDoc->pGetUnit();
    if (pUnit == nullptr)
        return strFormatDouble(dValue, 3);
    short nFewest = 0, nMost = 0;
    pUnit->vGetDecimals(0, nFewest, nMost);
    CString strValue;
    vFormatDouble(pUnit->dConvert(0, dValue, true), strValue, nMost, nFewest);
    return strValue;
}

// A job text without its tagged sections: the part before the first tag.
CString strShortJobText(const CString& strText)
{
    // A tag is exactly one character between "<" and ">". In "House<1>Part" the brackets are at 5
    // and 7, so the result is "House".
    const int nOpen = strText.Find('<');
    if (nOpen >= 0) {
        const int nClose = strText.Find('>', nOpen);
        if (nClose == nOpen + 2)
            return strText.Left(nOpen);
    }
    // Second attempt from the first ">" backwards, for a stray "<" before the tag: in "a<bc<1>"
    // the first pair is too far apart, but the "<" two places before the ">" gives "a<bc". The
    // test for 2 keeps the index from going negative.
    const int nClose = strText.Find('>');
    if (nClose >= 2 && strText[nClose - 2] == '<')
        return strText.Left(nClose - 2);
    return strText;
}

// Reads one address line from the section of the project's design code. A missing key gives an
// empty line, and a value longer than the buffer is cut.
CString strAddressLine(CKapDoc* pDoc, int nLine)
{
    CString strSection, strKey;
    strSection.Format("SETTINGS_%s", (LPCTSTR)strGetCodeName(pDoc->eDesignCode));
    // The key is spelled this way in the settings file, so changing the spelling here would lose
    // the stored addresses.
    strKey.Format("Adress%i", nLine);
    char szValue[1024] = {};
    GetPrivateProfileString(strSection, strKey, "", szValue, sizeof szValue, strGetZolIniPath(FALSE));
    return szValue;
}

// Shown only when the design-code file's section says so.
bool bCodeSectionShown(CKapDoc* pDoc, LPCTSTR lpszSection)
{
    // A missing section or key reads as 0, so the value stays hidden unless the file asks for it.
    return GetPrivateProfileInt(lpszSection, "Show", 0, pDoc->strGetCodeFile()) != 0;
}

CString strIntText(int n)
{
    CString str;
    str.Format("%i", n);
    return str;
}

// A sheet framing a 3D view names the layer of the 3D window it prints;
// any other sheet the layer of the project's drawing.
CString strCurrentLayerName(CKapDoc* pDoc, bool b3D)
{
    if (pDoc->pGetLayers() == nullptr)
        return CString();
    // Decided before the drawing detail is fetched, so a 3D sheet gets its layer name even when
    // the project has no such detail.
    if (b3D)
        return pDoc->pGetLayers()->strGetLayerName(nGetActiveFrameLayer());
    CRDocAsDetail* pDetail = pDoc->pGetDocAsDetail();
    if (pDetail == nullptr)
        return CString();
    return pDoc->pGetLayers()->strGetLayerName(pDetail->nGetCurrentLayer());
}

// The signer texts of the title block. While signatures are in use a role
// drawn as a picture leaves its text out; the designer's initials stand
// before the project's own signature text, which falls back on the
// program's.
CString strSignerText(CKapDoc* pDoc, int nRole)
{
    const CRProjectSignatures& record = *pDoc->pGetSignatures();
    const CRSignSettings* pSettings = pGetSignSettings();
    if (pSettings != nullptr && pSettings->m_nActive != 0) {
        const short nPicture =
            nRole == CRProjectSignatures::ROLE_DESIGNED ? pSettings->m_nDesignInitials : pSettings->m_nReviewInitials;
        if (nPicture != 0)
            return CString();
        // The supervisor's initials are final even when empty. Only the designer goes on to the
        // signature texts below when no initials are recorded.
        if (nRole == CRProjectSignatures::ROLE_SUPERVISED || !record.m_strInitials[nRole].IsEmpty())
            return record.m_strInitials[nRole];
    } else if (nRole == CRProjectSignatures::ROLE_SUPERVISED) {
        // With signatures out of use the supervisor has no text at all, while the designer still
        // gets the project's or the program's signature.
        return CString();
    }
    if (!record.m_strSignature.IsEmpty())
        return record.m_strSignature;
    return strGetSetting(PRINTER_SECTION, SIGNATURE_KEY);
}

// The revision count as the revision table numbers its rows.
CString strRevisionCount(const CKapDoc* pDoc)
{
    const int n = int(pDoc->m_aRevisionRows.GetSize());
    // Numbering 0 switches the count off. Of the others, 2 gives letters and the rest digits, so
    // three rows show as "C" or "3".
    if (n == 0 || pDoc->m_nRevisionNumbering == 0)
        return CString();
    CString str;
    if (pDoc->m_nRevisionNumbering == 2)
        str.Format("%c", char('A' + n - 1));
    else
        str.Format("%i", n);
    return str;
}

// The names the members' timber entries carry, each once, in numeric order.
CString strTimberNames(const CObArray& aTrusses)
{
    CStringArray aNames;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i) {
        // Entries of the array that are not trusses are skipped.
        const auto* pTruss = dynamic_cast<const CRTruss*>(aTrusses[i]);
        if (pTruss == nullptr)
            continue;
        const CRDimensions& dims = pTruss->m_Dimensions;
        for (int k = 0; k < dims.nGetCount(); ++k) {
            const CString strName = dims.GetName(dims.nGetIdAt(k));
            // An empty name starts out as seen, which keeps it out of the list without a separate
            // test.
            bool bSeen = strName.IsEmpty();
            for (INT_PTR j = 0; j < aNames.GetSize() && !bSeen; ++j)
                bSeen = aNames[j] == strName;
            if (!bSeen)
                aNames.Add(strName);
        }
    }
    vSortStringsNumeric(aNames);
    return strJoinStrings(aNames, ", ");
}

// One line per brace type: the project's text for it, "-" and its name.
CString strBraceTypeLines(const CRBraceSettings& settings)
{
    CString strCount;
    strCount.LoadString(nBraceTypeCountString);
    // The number of brace types comes from a string resource; when it cannot be loaded the text is
    // empty, the count 0 and the result an empty string.
    const int n = std::atoi(strCount);
    CString strLines;
    for (int u = 0; u < n; ++u) {
        CString strName;
        strName.LoadString(nBraceTypeNameFirst + UINT(u));
        // The break goes before every line but the first, so no empty line trails. vDrawTextJob
        // splits the filled text at these breaks.
        if (u > 0)
            strLines += "\r\n";
        strLines += settings.strGetLabel(u) + "-" + strName;
    }
    return strLines;
}

} // namespace kvformfields

using namespace kvformfields;

// Tries the named fields first and the numbered ones after them. Text without a complete
// placeholder is left alone; otherwise the placeholder goes even when its value is empty. "Page
// <20> of 9" on page 3 becomes "Page 3 of 9".
void CRForm::vExpandField(CString& strText)
{
    const int nOpen = strText.Find('<');
    if (nOpen < 0)
        return;
    const int nClose = strText.Find('>', nOpen);
    if (nClose < 0)
        return;
    CString strValue = strText.Mid(nOpen + 1, nClose - nOpen - 1);
    if (!bGetFieldValue(strValue)) {
        // Relies on bGetFieldValue leaving strValue unchanged when it answers false. A field that
        // does not start with a number becomes 0, which has no value and prints as nothing.
        const int nField = std::atoi(strValue);
        strValue = strNumericField(nField);
        // Fields 11 to 13 and 101 to 104 carry job texts, in which the layer mark is replaced; in
        // other values the character stays as it is.
        const bool bJobText = (nField >= 11 && nField <= 13) || (nField >= 101 && nField <= 104);
        CKapDoc* pDoc = pGetDoc();
        if (bJobText && pDoc != nullptr && strValue.Find(LAYER_MARK) >= 0)
            strValue.Replace(CString(LAYER_MARK), strCurrentLayerName(pDoc, b3D));
    }
    strText = strText.Left(nOpen) + strValue + strText.Mid(nClose + 1);
}

// Returns the value of a numbered field. An unknown number gives an empty string, so its
// placeholder disappears from the sheet.
CString CRForm::strNumericField(int nField)
{
    CKapDoc* pDoc = pGetDoc();
    // The page numbers need no project and are therefore answered before the test for one.
    switch (nField) {
    case 20: return strIntText(nPage);
    case 21: return strIntText(nPageCount);
    default: break;
    }
    if (pDoc == nullptr)
        return CString();
    switch (nField) {
    case 10: {
        // The format is preset before the language file is asked, and the answer of that lookup is
        // not tested.
        CString strKey, strFormat = "YYYYMMDD";
        strKey.LoadString(IDS_DATE_KEY);
        bGetFrameTextFrom(strKey, pDoc->strGetLanguageFile(), strFormat);
        return strFormatDate(strFormat, CTime::GetCurrentTime());
    }
    case 11: {
        CString strValue = pDoc->strGetJobText(4);
        auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        // A production set adds its number and the total from the project to the job text, for
        // example " 2(5)". This needs the application's main window to be a CMainFrame.
        if (bProductionSet && pMain != nullptr) {
            CString strSet;
            strSet.Format(" %i(%i)", int(pMain->m_nProductionSet), int(pDoc->nGetCommonInt(255)));
            strValue += strSet;
        }
        return strValue;
    }
    case 12: return pDoc->strGetJobText(5);
    case 13: return pDoc->strGetJobText(6);
    case 14: return pDoc->pGetSignatures()->m_strHome;
    case 15: return pDoc->strGetJobFolder();
    case 160: {
        const CKapView* pView = pGetActiveKapView();
        return pView != nullptr ? pView->strPrintViewPortName : CString();
    }
    case 101:
    case 102:
    case 103:
    case 104: return strShortJobText(pDoc->strGetJobText(nField - 101));
    // Fields 101 to 104 show job texts 0 to 3, cut before their first tag. Fields 11 to 13 use
    // texts 4 to 6 uncut.
    case 105: return pPrint != nullptr ? strFormatDouble(pPrint->dGetScale(), 2) : CString();
    case 115: return strSignerText(pDoc, CRProjectSignatures::ROLE_DESIGNED);
    case 116: return strSignerText(pDoc, CRProjectSignatures::ROLE_SUPERVISED);
    case 120: return pDoc->pGetNotesAr() != nullptr ? strNotesExport(*pDoc->pGetNotesAr()) : CString();
    case 121:
    case 122:
    case 123:
    case 124:
    case 125: return strAddressLine(pDoc, nField - 120);
    case 126:
    case 127:
    case 128: {
        CString astrColumns[3];
        // All three columns are built for each of the fields 126 to 128, and the field number
        // picks one of them.
        bBuildRevisionColumns(astrColumns[0], astrColumns[1], astrColumns[2]);
        return astrColumns[nField - 126];
    }
    case 129: return strRevisionCount(pDoc);
    default: break;
    }
    // Fields 400 to 409 map to sections 0 to 9.
    if (nField >= 400 && nField <= 409)
        return strGetJobTextSection(nField - 400);
    return CString();
}

// Names are compared as text, so "0200" or " 200" does not match. The answer true means the field
// is known, even if its value is empty because the project lacks the data; strField is overwritten
// only then.
bool CRForm::bGetFieldValue(CString& strField)
{
    CKapDoc* pDoc = pGetDoc();
    // Without a project every field is passed on, and strNumericField can still fill the page
    // numbers.
    if (pDoc == nullptr)
        return false;
    const CString strName = strField;
    const CRDeadLoad* pDead = pDoc->pGetDeadLoad();
    CRLiveLoad* pLive = pDoc->pGetLiveLoad();
    CString strValue;
    if (strName == "200" || strName == "201" || strName == "202") {
        // The last digit is the load's index: "201" reads load 1.
        strValue = strLoadValue(pDoc, pDead->dGetLoad(strName[2] - '0'));
    } else if (strName == "203") {
        // For a code outside the UK group the value is left empty once m_bOwnValues is set. The
        // field still counts as known.
        if (bIsUKCode(pDoc->eDesignCode) || pDead->m_bOwnValues == 0)
            strValue = strLoadValue(pDoc, pDead->dGetLoad(3));
    } else if (strName == "210" || strName == "212") {
        if (pLive != nullptr)
            strValue = strLoadValue(pDoc, pLive->dGetLoad(strName == "210" ? 2 : 4));
    } else if (strName == "211" || strName == "213") {
        const int nCase = strName == "211" ? 1 : 3;
        // Each field has two candidates: 211 takes load 1 if that case exists and load 2
        // otherwise, 213 takes 3 or else 4.
        if (pLive != nullptr)
            strValue = strLoadValue(pDoc, pLive->dGetLoad(pLive->bHasCase(nCase) ? nCase : nCase + 1));
    } else if (strName == "220" || strName == "221") {
        CRUnit* pUnit = pDoc->pGetUnit();
        const double dValue = pDoc->dGetCommonReal(strName == "220" ? 13 : 14);
        // Converted like the other loads but always formatted with 3 decimals, not with the unit's
        // own range as in strLoadValue.
        strValue = strFormatDouble(pUnit != nullptr ? pUnit->dConvert(0, dValue, true) : dValue, 3);
    } else if (strName == "230") {
        strValue = strFormatDouble(pDoc->dGetCommonReal(9), 3);
    } else if (strName == "240") {
        strValue = strTimberNames(*pDoc->pGetAllTrussAr());
    } else if (strName == "250") {
        if (pDoc->pGetUnit() != nullptr)
            strValue = pDoc->pGetUnit()->strGetUnitName(0);
    } else if (strName == "260") {
        // The stored choice counts from 0 and the lookup is asked for one more, so a stored 0 asks
        // for 1.
        bReadTreatmentName(pDoc->nGetCommonInt(174) + 1, strValue);
    } else if (strName == "270" || strName == "271") {
        if (const CRBraceSettings* pBraces = pDoc->pGetBraceSettings()) {
            // Both fields need the brace settings and stay empty without them: 271 lists the
            // types, 270 gives depth and width joined by "x".
            if (strName == "271") {
                strValue = strBraceTypeLines(*pBraces);
            } else {
                double dDepth = 0.0, dWidth = 0.0;
                pBraces->vGetTimberSize(dDepth, dWidth);
                strValue = strFormatDouble(dDepth, 3) + "x" + strFormatDouble(dWidth, 3);
            }
        }
    } else if (strName == "280") {
        const CRBracing* pBracing = pDoc->pGetBracing();
        // The first bracing item supplies a value only when its kind is 2; for any other kind the
        // field is empty.
        if (pBracing->nGetKindOf(0) == 2)
            strValue = strFormatDouble(pBracing->dGetItemDouble(0), 3);
    } else if (strName == "290" || strName == "291") {
        CStringArray aNames;
        vGetZqpNames(*pDoc->pGetAllTrussAr(), &aNames);
        // Both fields build the schedule from the same names and differ only in the last argument.
        strValue = strMetalWorkScheduleForNames(pDoc, aNames, strName == "290");
    } else if (strName == "300") {
        strValue = strIntText(pDoc->nGetCommonInt(179));
    } else if (strName == "310" || strName == "311") {
        if (bCodeSectionShown(pDoc, strName == "310" ? "KK" : "SK"))
            strValue = strIntText(pDoc->nGetCommonInt(strName == "310" ? 15 : 16));
    } else if (strName == "312") {
        if (bCodeSectionShown(pDoc, "BuildingType")) {
            CString strKey;
            // The file numbers its texts from 1 and the project its choice from 0, so a stored 0
            // reads "Text_1".
            strKey.Format("Text_%i", pDoc->nGetCommonInt(205) + 1);
            char szText[256] = {};
            GetPrivateProfileString("BuildingType", strKey, "", szText, sizeof szText, pDoc->strGetCodeFile());
            strValue = szText;
        }
    } else if (strName == "313" || strName == "314" || strName == "315" || strName == "316") {
        const int n = std::atoi(strName) - 313;
        // The offset from 313 holds two switches: 313 passes false and true, 314 false and false,
        // 315 true and true, 316 true and false.
        strValue = strBeamColumnList(*pDoc->pGetAllTrussAr(), n >= 2, n % 2 == 0, true);
    } else if (strName == "317") {
        // The codes whose wind calculator keeps the basic wind speed.
        if (!bIsCodeIn(pDoc->eDesignCode, {2, 7, 14, 101, 104, 105, 106, 107, 108}))
            return false;
        strValue = strFormatDouble(pDoc->pGetWindInput()->m_dBasicSpeedVb, 3);
    } else if (strName == "318") {
        strValue = strAllCassettesList(pDoc, true);
    } else {
        return false;
    }
    // Reached only by known fields; the paths that answer false leave the caller's text as it was,
    // which vExpandField depends on.
    strField = strValue;
    return true;
}
