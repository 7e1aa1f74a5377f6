/*
 * Reads pick lists from INI files and string resources: treatment names, web sites, clients and
 * the rows of one further combo. Each read goes through the profile functions, with the file and
 * section chosen first, mostly from the design code's name. Nothing is kept between calls, so a
 * later call sees what the files hold by then. The web site ids link two steps: one function hands
 * them out, and another rebuilds the same list to turn an id back into its address.
 */
#include "runtime/QuoteLists.h"

#include <cstring>

#include "app/KapDoc.h"
#include "app/ProjectFolders.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "project/DesignCodeFile.h"
#include "project/DesignCodeNames.h"
#include "project/SettingsResolver.h"
#include "runtime/DlgHelpers.h"
#include "runtime/Profile.h"
#include "runtime/SettingsFiles.h"
#include "runtime/WebAddress.h"

namespace quotelists
{
constexpr UINT nDefaultText = 64292;
constexpr UINT nKKSectionText = 62937;
constexpr UINT nKKShowText = 62938;
constexpr UINT nKKDefaultText = 62930;
constexpr int nMaxWebSites = 20;
// An entry's id is its base plus its number, counted from 1, so the first list starts at 847 and
// the second at 867.
constexpr UINT nFirstListBase = 846;
constexpr UINT nSecondListBase = 866;

CString strActiveCodeName()
{
    // With no active document, the name of code 0 is used.
    const CKapDoc* pDoc = pGetActiveDoc();
    return strGetCodeName(pDoc != nullptr ? pDoc->eDesignCode : 0);
}

CString strLoaded(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

// The truss design program's own folder: the first folder of "ZOL2".
CString strZolFolder() { return strGetZolBaseFolder(); }
}

LPTSTR pszFamilyName(LPTSTR lpszBuffer, int nSize)
{
    if (lpszBuffer != nullptr && nSize > 0)
    {
        // strncpy writes no terminator when the text fills its limit, so the last byte is set by
        // hand: a size of 3 gives "Br".
        std::strncpy(lpszBuffer, "Brel", (size_t)nSize - 1);
        lpszBuffer[nSize - 1] = '\0';
    }
    return lpszBuffer;
}

// strName is emptied first, so it is empty whenever this returns false. True does not promise a
// name: a missing key also gives an empty one.
bool bReadTreatmentName(int nTreatment, CString& strName)
{
    strName.Empty();
    if (nTreatment == 0)
    {
        strName = quotelists::strLoaded(quotelists::nDefaultText);
        return true;
    }
    const CString strZolIni = strGetZolIniPath(FALSE);
    CString strSection;
    strSection.Format("FILES_%s", (LPCTSTR)quotelists::strActiveCodeName());
    const int nQuote = iGetProfileInt(strSection, "QUOTE", -1, strZolIni);
    CString strFile = "QUOTE.INI";
    if (nQuote != -1)
    {
        char szFamily[16];
        // A QUOTE of 5 gives "QUOTBrel05.DAT"; without the key, or at -1, the name stays
        // "QUOTE.INI".
        strFile.Format("QUOT%s%02i.DAT", pszFamilyName(szFamily, sizeof(szFamily)), nQuote);
    }
    strFile = quotelists::strZolFolder() + strFile;
    const int nCount = iGetProfileInt("TREATMENT", "COUNT", 0, strFile);
    // With a COUNT of 3, numbers up to 4 are looked up and 5 is refused.
    if (nCount + 1 < nTreatment)
        return false;
    CString strKey;
    strKey.Format("Treat_%i", nTreatment);
    char szName[256] = {};
    nGetProfileString("TREATMENT", strKey, "", szName, sizeof(szName), strFile);
    strName = szName;
    return true;
}

bool bReadWebSiteEntry(int nEntry, CString& strAddress, CString& strDescription, const CString& strFile)
{
    if (nEntry > quotelists::nMaxWebSites)
        return false;
    CString strKey;
    strKey.Format("Site_%i", nEntry);
    char szAddress[1024] = {};
    nGetProfileString("Sites", strKey, "", szAddress, sizeof(szAddress), strFile);
    strAddress = szAddress;
    strKey.Format("Desc_%i", nEntry);
    strDescription = strGetProfileString("Sites", strKey, "", strFile);
    // An entry counts only with both texts, so the first incomplete one ends the caller's list,
    // even if later numbers are filled.
    return !strAddress.IsEmpty() && !strDescription.IsEmpty();
}

// Appends to the three arrays without clearing them; one index must mean the same site in all
// three, so they have to come in equally long.
bool bGetWebSites(CStringArray& aAddresses, CStringArray& aDescriptions, CDWordArray& aIds, bool bSecond)
{
    const CString strFile = strGetWebsiteFile(bSecond);
    const UINT nBase = bSecond ? quotelists::nSecondListBase : quotelists::nFirstListBase;
    bool bAny = false;
    CString strAddress, strDescription;
    for (int n = 1; bReadWebSiteEntry(n, strAddress, strDescription, strFile); ++n)
    {
        aAddresses.Add(strAddress);
        aDescriptions.Add(strDescription);
        aIds.Add(nBase + (UINT)n);
        bAny = true;
    }
    return bAny;
}

// The list is read anew, so the id opens whatever the file now holds at that number; an id not
// found opens nothing.
void vOpenWebSite(UINT nCommand)
{
    CStringArray aAddresses, aDescriptions;
    CDWordArray aIds;
    bGetWebSites(aAddresses, aDescriptions, aIds, nCommand >= quotelists::nSecondListBase);
    for (INT_PTR i = 0; i < aIds.GetSize(); ++i)
        if (aIds[i] == nCommand)
        {
            // The file comes with the installation, but only a web address is
            // ever handed to the desktop: never a program or a local file.
            bOpenWebAddress(aAddresses[i]);
            return;
        }
}

void vFillClientCombo(CComboBox* pCombo, short nDesignCode)
{
    if (pCombo == nullptr)
        return;
    const int nSel = pCombo->GetCurSel();
    // Taken before ResetContent drops the rows. The client's number is remembered, not its row,
    // since rows can shift when the list is refilled.
    const int nOldData = nSel >= 0 ? (int)pCombo->GetItemData(nSel) : 0;
    pCombo->ResetContent();
    pCombo->SetItemData(pCombo->AddString(quotelists::strLoaded(quotelists::nDefaultText)), 0);

    const CString strCode = strGetCodeName(nDesignCode);
    const CString strZolIni = strGetZolIniPath(FALSE);
    CString strDesign;
    strDesign.Format("DESIGN_%s", (LPCTSTR)strCode);
    CString strFile = strZolIni;
    // Clients come from the main INI unless ClientINI is 1; then from ClientIniPath or, when that
    // is empty, CLIENT.INI in the system folder.
    if (iGetProfileInt(strDesign, "ClientINI", 0, strZolIni) == 1)
    {
        strFile = strGetProfileString(strDesign, "ClientIniPath", "", strZolIni);
        if (strFile.IsEmpty())
        {
            bGetZolSystemFolder(strFile);
            strFile += "CLIENT.INI";
        }
    }
    // Held open because the loop reads up to 99 sections by default. If opening fails, only the
    // default row is offered.
    if (bOpenProfileInCache(strFile, 1, FALSE))
    {
        const int nMax = iGetProfileInt(strDesign, "MaxRegCfg", 99, strFile);
        for (int i = 1; i <= nMax; ++i)
        {
            CString strSection;
            strSection.Format("FILES_%s_%i", (LPCTSTR)strCode, i);
            const CString strName = strGetProfileString(strSection, "Name", "", strFile);
            // Gaps in the numbering are skipped, so the item data, not the row, tells the client's
            // number.
            if (!strName.IsEmpty())
                pCombo->SetItemData(pCombo->AddString(strName), (DWORD_PTR)i);
        }
        bCloseProfileInCache(strFile);
    }
    // A client no longer listed falls back to the first row.
    if (iSelectComboByData(pCombo, nOldData) < 0)
        pCombo->SetCurSel(0);
}

bool bFillKKCombo(CComboBox* pCombo, const CString& strFile)
{
    if (pCombo == nullptr)
        return false;
    // The section and key names are themselves resource texts, so editing those strings changes
    // which settings are read.
    const CString strSection = quotelists::strLoaded(quotelists::nKKSectionText);
    if (iGetProfileInt(strSection, quotelists::strLoaded(quotelists::nKKShowText), 0, strFile) == 0)
        return false;
    vFillComboFromIniTexts(strFile, strSection, pCombo);
    const int nDefault = iGetProfileInt(strSection, quotelists::strLoaded(quotelists::nKKDefaultText), 0, strFile);
    // The stored default is matched against item data; with no match, the selection stays as the
    // fill left it.
    for (int i = 0; i < pCombo->GetCount(); ++i)
        if ((int)pCombo->GetItemData(i) == nDefault)
            pCombo->SetCurSel(i);
    return true;
}
