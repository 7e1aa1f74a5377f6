/*
 * A click on the button runs the whole exchange between the edit and the file dialog. The edit's
 * text becomes the dialog's starting folder and file names, and the chosen paths go back as text
 * in the form that the next click can read again. The name buffer serves both directions: it
 * carries the starting names in and, with multiple selection, the chosen names out. Cancelling
 * leaves the edit as it was.
 */
#include "project/RBrowseBtn.h"

#include "dialogs/FileDialogEx.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxFile.h"
#include "printing/PathHelpers.h"
#include "project/SettingsResolver.h"
#include "runtime/Profile.h"

#include <algorithm>
#include <vector>

namespace kvbrowsebtn
{
constexpr int nNameBufferSize = 4096;

bool bFileExists(const CString& strPath)
{
    CFileFind finder;
    const bool bFound = finder.FindFile(strPath) != FALSE;
    finder.Close();
    return bFound;
}

CString strFolderOf(const CString& strPath)
{
    // The backslash itself is dropped, so "C:\dir\a.txt" gives "C:\dir"; a bare name gives an
    // empty folder.
    const int nSlash = strPath.ReverseFind('\\');
    return nSlash < 0 ? CString() : strPath.Left(nSlash);
}

CString strNameOf(const CString& strPath) { return strPath.Mid(strPath.ReverseFind('\\') + 1); }
} // namespace kvbrowsebtn

void CRBrowseBtn::vSetFilter(UINT nFilterId) { m_strFilter.LoadString(nFilterId); }

BOOL CRBrowseBtn::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Returning TRUE marks the click as handled, so the parent dialog does not get it as a
    // command.
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && m_pEdit != nullptr) {
        vBrowse();
        return TRUE;
    }
    return CButton::OnChildNotify(message, wParam, lParam, pResult);
}

void CRBrowseBtn::vCollectInitialNames(const CString& strEditText, CString& strFolder, CStringArray& arNames)
{
    arNames.RemoveAll();
    if (strEditText.Find('"') < 0) {
        strFolder = kvbrowsebtn::strFolderOf(strEditText);
        arNames.Add(kvbrowsebtn::strNameOf(strEditText));
        return;
    }
    bool bFolderTaken = false;
    CStringArray arPieces;
    vSplitByString(strEditText, "\"", arPieces);
    // Quoted paths are the odd pieces between the quotation marks.
    for (int i = 1; i < arPieces.GetSize(); i += 2) {
        const CString& strPath = arPieces[i];
        if (strPath.IsEmpty() || !kvbrowsebtn::bFileExists(strPath))
            continue;
        // The first existing file decides the folder and later ones add only their names. If no
        // quoted file exists, strFolder keeps the caller's value and arNames stays empty.
        if (!bFolderTaken) {
            strFolder = kvbrowsebtn::strFolderOf(strPath);
            bFolderTaken = true;
        }
        arNames.Add(kvbrowsebtn::strNameOf(strPath));
    }
}

CString CRBrowseBtn::strJoinPaths(const CStringArray& arPaths)
{
    // A single path stays unquoted, which vCollectInitialNames recognises by the absence of any
    // quotation mark.
    if (arPaths.GetSize() == 1)
        return arPaths[0];
    CString strText;
    for (int i = 0; i < arPaths.GetSize(); ++i) {
        if (i > 0)
            strText += ", ";
        strText += "\"" + arPaths[i] + "\"";
    }
    return strText;
}

void CRBrowseBtn::vBrowse()
{
    if (m_pEdit == nullptr)
        return;
    DWORD dwFlags = OFN_HIDEREADONLY;
    if (m_bMultipleSelection)
        dwFlags |= OFN_ALLOWMULTISELECT;
    CString strText;
    m_pEdit->GetWindowText(strText);
    CFileDialogEx dlg(2, TRUE, nullptr, nullptr, dwFlags, m_strFilter.IsEmpty() ? nullptr : (LPCTSTR)m_strFilter,
                      GetParent());

    CString strInitialFolder;
    if (strText.IsEmpty())
        strInitialFolder = strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_SYSTEM);
    // The zero fill ends the copied text, so at most 4095 characters go in and longer text is cut.
    std::vector<char> buffer(kvbrowsebtn::nNameBufferSize, '\0');
    CString strInitialName;
    if (!m_bMultipleSelection)
        strInitialName = strText;
    else if (!strText.IsEmpty()) {
        CStringArray arNames;
        vCollectInitialNames(strText, strInitialFolder, arNames);
        // Two names in C:\a give "C:\a\x.txt; y.txt; ", a single one just "C:\a\x.txt".
        strInitialName = strInitialFolder + "\\";
        for (int i = 0; i < arNames.GetSize(); ++i) {
            strInitialName += arNames[i];
            if (arNames.GetSize() >= 2)
                strInitialName += "; ";
        }
    }
    const int nCopy = std::min(strInitialName.GetLength(), kvbrowsebtn::nNameBufferSize - 1);
    std::copy_n((LPCTSTR)strInitialName, nCopy, buffer.begin());
    // The dialog gets bare pointers here, so buffer, strInitialFolder and m_strTitle must stay
    // alive and unchanged until DoModal returns.
    dlg.m_ofn.lpstrFile = buffer.data();
    dlg.m_ofn.nMaxFile = DWORD(buffer.size());
    if (!strInitialFolder.IsEmpty())
        dlg.m_ofn.lpstrInitialDir = strInitialFolder;
    if (!m_strTitle.IsEmpty())
        dlg.m_ofn.lpstrTitle = m_strTitle;
    if (dlg.DoModal() != IDOK)
        return;

    if (!m_bMultipleSelection) {
        m_pEdit->SetWindowText(dlg.GetPathName());
        return;
    }
    CStringArray arPaths;
    const CString strReturned(buffer.data());
    // A semicolon means the buffer holds a list in the form built above; otherwise the dialog's
    // own iteration yields the paths.
    if (strReturned.Find(';') >= 0) {
        CStringArray arPieces;
        vSplitByString(strReturned, ";", arPieces);
        for (int i = 0; i < arPieces.GetSize(); ++i) {
            CString strEntry = arPieces[i];
            strEntry.TrimLeft();
            if (strEntry.IsEmpty())
                continue;
            // A bare name is placed in the folder the dialog started with: "y.txt" becomes
            // "C:\a\y.txt".
            arPaths.Add(strEntry.Find('\\') < 0 ? strInitialFolder + "\\" + strEntry : strEntry);
        }
    } else {
        for (void* pos = dlg.GetStartPosition(); pos != nullptr;)
            arPaths.Add(dlg.GetNextPathName(pos));
    }
    if (arPaths.GetSize() > 0)
        m_pEdit->SetWindowText(strJoinPaths(arPaths));
}
