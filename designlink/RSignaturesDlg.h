// "Digital signatures": the project's designer and supervisor, and per
// trussmark who designed and who supervised its trusses.
#pragma once

#include "dialogs/GDlgHelp.h"
#include "dialogs/GSpread.h"
#include "dialogs/Separator.h"

class CKapDoc;

// Meant to run modally, since opening a row closes it through EndDialog.
class CRSignaturesDlg : public CRDialog
{
public:
    enum {
        IDD = 987,
        IDC_SEP_PROJECT = 1916,
        IDC_SEP_TRUSSES = 1917,
        IDC_DESIGNED = 1927,
        IDC_SUPERVISED = 1831,
        IDC_GRID = 1033,
        IDC_ALL = 1223,
        IDC_SELECTED = 2064,
    };
    explicit CRSignaturesDlg(CKapDoc* pDoc, CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    // Rebuilds all rows for the chosen scope; the grid must be attached before.
    void vFill();

    CGSpread m_grid;
    CSeparator m_sepProject, m_sepTrusses;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnScope();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void vSetupGrid();
    bool bProductionSets() const;
    void vSortBy(int nCol);
    void vOpenRow(int nRow);

    // Not owned, and null is allowed: the dialog then stays empty.
    CKapDoc* m_pDoc;
    // Indexed by column number 1 to 5, with 0 unused. True means the next header click sorts
    // descending.
    bool m_bSorted[6] = {};
};
