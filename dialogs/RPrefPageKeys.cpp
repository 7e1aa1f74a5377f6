/*
 * Copies a table of dialog edits from one section of the application INI to a page and back, so
 * the pages that share this code differ only in section and table.
 */
#include "dialogs/RPrefPageKeys.h"

#include "app/KapApp.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/Profile.h"

void vLoadPrefEdits(CWnd* pPage, const char* pszSection, const SPrefEditKey* pEdits, int nCount)
{
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    for (int i = 0; i < nCount; ++i)
    {
        char szValue[256] = {};
        nGetProfileString(pszSection, pEdits[i].pszKey, pEdits[i].pszDefault, szValue, sizeof szValue, strIni);
        pPage->SetDlgItemText(pEdits[i].nID, szValue);
    }
}

void vStorePrefEdits(CWnd* pPage, const char* pszSection, const SPrefEditKey* pEdits, int nCount)
{
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    for (int i = 0; i < nCount; ++i)
    {
        CString strValue;
        pPage->GetDlgItemText(pEdits[i].nID, strValue);
        // An emptied edit is written as an empty value rather than skipped, so the key stays
        // present.
        bWriteProfileString(pszSection, pEdits[i].pszKey, strValue, strIni);
    }
}
