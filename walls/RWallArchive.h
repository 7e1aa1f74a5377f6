// The wall archive: named groups of wall types kept in "wall.ini" in the
// program's system folder, so that a designer's usual walls can be read into
// any project. The archive dialog picks (or deletes) a group, the save dialog
// names one.
#pragma once

#include "dialogs/GDlgHelp.h"
#include "platform/afx/ui/AfxCtrl.h"

class CRWallTypeAr;

// The archive file: the system folder with the file name appended as it is.
CString strGetWallArchiveFile();
// The archive names in file order.
void vGetWallArchiveNames(CStringArray& aNames);
// Appends the wall types of the archive; lines that do not read are dropped.
void vReadWallArchive(const CString& strArchive, CRWallTypeAr& aTypes);

class CRArchiveDlg : public CRDialog
{
public:
    enum { IDD = 246, IDC_ARCHIVES = 1073, IDC_DELETE = 1013 };

    explicit CRArchiveDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDelete();

    // After OK: the archive chosen.
    CString m_strArchive;

    DECLARE_MESSAGE_MAP()

private:
    void vEnableButtons();
    CListBox m_list;
};

class CRSaveDlg : public CRDialog
{
public:
    enum { IDD = 247, IDC_NAME = 1000 };

    explicit CRSaveDlg(CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    // Stores the wall types under the typed name; a name already in the
    // list (in any letter case) is replaced only when the user agrees.
    void vWriteWallArchive(const CRWallTypeAr* pTypes);

    CString m_strName;
};
