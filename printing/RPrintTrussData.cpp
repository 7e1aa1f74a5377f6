/*
 * Builds the list of print configurations and stores the choices made from it. An entry is a
 * display text that carries its configuration number after a bar, so the whole text can sit in a
 * grid cell and the number is read back from it. The archive holds only mark and number; loading
 * rebuilds the list from the INI and turns each number into the entry text of today.
 */
#include "printing/RPrintTrussData.h"

#include "app/KapDoc.h"
#include "designlink/TrussMarks.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinProfile.h"
#include "project/DesignCodeNames.h"
#include "runtime/KnownMissingFile.h"
#include "runtime/SettingsFiles.h"
#include "truss/Truss.h"

#include <cstdlib>

void CRPrintTrussData::vBuildConfigList(CStringArray& aList, const CKapDoc* pDoc)
{
    aList.RemoveAll();
    aList.Add(strMakeEntry("(none)", -1));
    aList.Add(strMakeEntry("(default)", 0));
    CString strSection;
    strSection.Format("DESIGN_%s", (LPCTSTR)strGetCodeName(pDoc != nullptr ? pDoc->eDesignCode : 0));
    const CString strIni = strGetZolIniPath(FALSE);
    // Without the design program's settings every name below is empty: the
    // project reader builds this list on every open, so the forty reads of a
    // file that is not there are left out, and so is a new look at a file the
    // open already found missing.
    if (bFileKnownMissing(strIni))
        return;
    if (GetFileAttributes(strIni) == INVALID_FILE_ATTRIBUTES)
    {
        vNoteFileRead(strIni);
        return;
    }
    // The numbers stay those of the keys although unnamed keys are skipped: with only UtsCfg_1 and
    // UtsCfg_3 named, the list has four entries and number 3 stands at index 3, number 1 at index
    // 2.
    const int nMax = GetPrivateProfileInt(strSection, "MaxUtsCfg", 40, strIni);
    for (int i = 1; i <= nMax; ++i)
    {
        CString strKey;
        strKey.Format("UtsCfg_%i", i);
        char szName[256] = {};
        GetPrivateProfileString(strSection, strKey, "", szName, sizeof szName, strIni);
        if (szName[0] != '\0')
            aList.Add(strMakeEntry(szName, i));
    }
}

CString CRPrintTrussData::strMakeEntry(const CString& strName, int nNumber)
{
    CString s;
    s.Format("%s                                |%i", (LPCTSTR)strName, nNumber);
    return s;
}

int CRPrintTrussData::nGetEntryNumber(const CString& strEntry)
{
    const int nBar = strEntry.Find('|');
    if (nBar < 0)
        return 0;
    CString strNumber = strEntry.Mid(nBar + 1);
    strNumber.Trim();
    return std::atoi(strNumber);
}

void CRPrintTrussData::vSerializeMap(CArchive& ar, CMapStringToString& map, const CKapDoc* pDoc)
{
    CStringArray aTexts;
    if (ar.IsStoring())
    {
        CObArray aTrusses;
        if (pDoc != nullptr)
            aTrusses.Append(*const_cast<CKapDoc*>(pDoc)->pGetAllTrussAr());
        CStringArray aGone;
        // The marks to drop are gathered first, since removing a key during the walk would upset
        // the position that GetNextAssoc goes on from.
        for (POSITION pos = map.GetStartPosition(); pos != nullptr;)
        {
            CString strMark, strEntry;
            map.GetNextAssoc(pos, strMark, strEntry);
            if (pFindTrussByName(strMark, aTrusses, 0, false) == nullptr)
                aGone.Add(strMark);
        }
        for (INT_PTR i = 0; i < aGone.GetSize(); ++i)
            map.RemoveKey(aGone[i]);
        for (POSITION pos = map.GetStartPosition(); pos != nullptr;)
        {
            CString strMark, strEntry;
            map.GetNextAssoc(pos, strMark, strEntry);
            CString strText;
            strText.Format("%s:%i", (LPCTSTR)strMark, nGetEntryNumber(strEntry));
            aTexts.Add(strText);
        }
        aTexts.Serialize(ar);
        return;
    }
    aTexts.Serialize(ar);
    vBuildConfigList(m_aConfigs, pDoc);
    map.RemoveAll();
    for (INT_PTR i = 0; i < aTexts.GetSize(); ++i)
    {
        const int nColon = aTexts[i].Find(':');
        // A usable text has exactly one colon: "T1:3" gives mark T1 and number 3, while "T1" or
        // "A:B:3" is passed over.
        if (nColon < 0 || aTexts[i].Find(':', nColon + 1) >= 0)
            continue;
        const int nNumber = std::atoi(aTexts[i].Mid(nColon + 1));
        // The lowest number an entry can have is -1, that of "(none)"; anything below stops the
        // load with an exception.
        if (nNumber < -1)
            AfxThrowInvalidArgException();
        // The list leaves out the configurations without a name, so the
        // entry is found by its number, not by its place in the list.
        const INT_PTR n = nFindEntry(m_aConfigs, nNumber);
        // A number whose configuration has lost its name falls back to index 1, the "(default)"
        // entry.
        if (n >= 0)
            map.SetAt(aTexts[i].Left(nColon), m_aConfigs[n]);
        else if (m_aConfigs.GetSize() >= 2)
            map.SetAt(aTexts[i].Left(nColon), m_aConfigs[1]);
    }
}

INT_PTR CRPrintTrussData::nFindEntry(const CStringArray& aList, int nNumber)
{
    for (INT_PTR i = 0; i < aList.GetSize(); ++i)
        if (nGetEntryNumber(aList[i]) == nNumber)
            return i;
    return -1;
}

void CRPrintTrussData::Serialize(CArchive& ar, int nFormat, const CKapDoc* pDoc)
{
    // Storing and loading run through the same format tests, so the sequence of blocks agrees in
    // both directions; a format 300 record holds the first map and then the order. Maps the format
    // lacks are left untouched.
    vSerializeMap(ar, m_amapConfigs[0], pDoc);
    if (nFormat >= 400)
        vSerializeMap(ar, m_amapConfigs[1], pDoc);
    if (nFormat >= 450)
        vSerializeMap(ar, m_amapConfigs[2], pDoc);
    if (nFormat >= 280)
        m_aOrder.Serialize(ar);
}
