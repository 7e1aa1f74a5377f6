#include "printing/ImportSettingsFiles.h"

#include "dialogs/FileDialogEx.h"
#include "platform/afx/ui/AfxCommDlg.h"
#include "platform/afx/ui/AfxWin.h"

CString* strAskImportSettings(CWnd* pParent)
{
    constexpr int nBuffer = 4096;
    CFileDialogEx dlg(-1, TRUE, "kqi", nullptr, OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                      "Import settings (*.kqi)|*.kqi||", pParent);
    dlg.m_ofn.nMaxFile = nBuffer;
    if (dlg.DoModal() != IDOK)
        return nullptr;
    CString strList;
    for (void* pos = dlg.GetStartPosition(); pos != nullptr;)
        strList += (strList.IsEmpty() ? "" : "|") + dlg.GetNextPathName(pos);
    return strList.IsEmpty() ? nullptr : new CString(strList);
}
