/*
 * Rebuilds the recent-project items of a menu each time the menu is updated. UpdateMenu deletes
 * its earlier items, then walks the list from the top, drops entries whose file is gone and
 * inserts the others at the command's position. The text comes from bGetDisplayName, which
 * shortens a path against the project folder.
 */
#include "dialogs/RRecentFileList.h"

#include "app/TestFlags.h"
#include "platform/afx/ui/AfxMenu.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "printing/PathHelpers.h"
#include "project/SettingsResolver.h"
#include "runtime/FileHelpers.h"

namespace kvrecentfiles {

// Automated test runs must not see the files of earlier runs in the menu.
const short nFlagNoRecentFiles = 56;
// Limits the shown text here; the nMaxDispLen given to the constructor goes only to the base
// class.
const int nMaxDisplay = 60;

CString strWithoutTrailingSlashes(CString s)
{
    while (!s.IsEmpty() && s[s.GetLength() - 1] == '\\')
        s.Delete(s.GetLength() - 1);
    return s;
}

} // namespace kvrecentfiles

CRRecentFileList::CRRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                                   int nMaxDispLen)
    : CRecentFileList(nStart, lpszSection, lpszEntryFormat, nSize, nMaxDispLen)
{
}

CRRecentFileList::~CRRecentFileList() = default;

bool CRRecentFileList::bGetDisplayName(int nIndex, const CString& strProjectFolder, CString& strDisplay) const
{
    CString strText = (*this)[nIndex];
    if (strText.IsEmpty())
        return false;
    if (!strProjectFolder.IsEmpty() && strText.Left(strProjectFolder.GetLength()).CompareNoCase(strProjectFolder) == 0)
        strText = strText.Mid(strProjectFolder.GetLength());
    CString strFolder, strTitle, strExtension;
    vSplitPath(strText, strFolder, strTitle, strExtension);
    strFolder = kvrecentfiles::strWithoutTrailingSlashes(strFolder);
    // With the project folder cut off, "Smith\Smith.ext" shows as "Smith", while "Smith\Plan.ext"
    // keeps its file name. When no backslash is found, ReverseFind gives -1 and Mid(0) takes the
    // whole folder.
    const CString strLast = strFolder.Mid(strFolder.ReverseFind('\\') + 1);
    // A project stored in a folder of its own name shows as that folder.
    if (strLast.CompareNoCase(strTitle) != 0)
        strFolder += "\\" + strTitle + "." + strExtension;
    vShortenPath(strFolder, kvrecentfiles::nMaxDisplay);
    strDisplay = strFolder;
    return true;
}

void CRRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    CMenu* pMenu = pCmdUI->m_pMenu;
    // The placeholder's own text must be saved before the first deletion below, as the empty list
    // shows it again.
    if (m_strOriginal.IsEmpty() && pMenu)
        pMenu->GetMenuString(pCmdUI->m_nID, m_strOriginal, MF_BYCOMMAND);
    if (GetSize() == 0 || (*this)[0].IsEmpty()) {
        if (!m_strOriginal.IsEmpty())
            pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(FALSE);
        return;
    }
    if (!pMenu)
        return;
    for (int i = 0; i < GetSize(); ++i)
        pMenu->DeleteMenu(pCmdUI->m_nID + UINT(i), MF_BYCOMMAND);
    CRTestFlags* pFlags = CRTestFlags::pOfWindow(AfxGetMainWnd());
    if (pFlags && pFlags->nGet(kvrecentfiles::nFlagNoRecentFiles) != 0)
        return;
    // Exactly one backslash at the end keeps "C:\Jobs" from matching a path in "C:\JobsOld".
    const CString strProjectFolder =
        kvrecentfiles::strWithoutTrailingSlashes(strGetSetting(SETTING_SECTION_DIRECTORIES, 2)) + "\\";
    int nInserted = 0;
    for (int i = 0; i < GetSize();) {
        CString strDisplay;
        if (!bGetDisplayName(i, strProjectFolder, strDisplay))
            break;
        if (!CRFileStatus::bExists((*this)[i])) {
            // Remove moves the later entries up, so i stays and the next pass tests the entry now
            // in this place.
            Remove(i);
            continue;
        }
        // A single ampersand in a menu text would underline the next letter instead of being
        // shown.
        strDisplay.Replace("&", "&&");
        CString strText;
        // With m_nStart 0 the first item gets 1, the ninth 9 and the tenth 0.
        strText.Format("&%d %s", (int(m_nStart) + nInserted + 1) % 10, (LPCTSTR)strDisplay);
        pMenu->InsertMenu(pCmdUI->m_nIndex++, MF_STRING | MF_BYPOSITION, pCmdUI->m_nID + UINT(i), strText);
        ++nInserted;
        ++i;
    }
    // The index goes back to the last inserted item, since the menu update loop steps on from
    // there. The item count has changed too and is passed on.
    pCmdUI->m_nIndex--;
    pCmdUI->m_nIndexMax = pMenu->GetMenuItemCount();
    pCmdUI->m_bEnableChanged = TRUE;
}
