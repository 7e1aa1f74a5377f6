// The print wizard: the outputs of a project in a grid, each to paper, PDF
// or both, with copies, paper and (for the layout) a scale, in print order.
#pragma once

#include "dialogs/GDlgHelp.h"
#include "dialogs/GPicture.h"
#include "dialogs/GSpread.h"

class CRPrintingTypeAr;

class CRPrintWizardDlg : public CRDialog
{
public:
    explicit CRPrintWizardDlg(CRPrintingTypeAr* pTypes, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    // Bit 0: open the PDF folder when the run ends.
    int nGetRunFlags() const { return bOpenPdfFolder ? 1 : 0; }
    // What a row may edit: 0 nothing, 1 size and orientation, 2 size only.
    int nSetupRowCells(int nRow, int nType);

    CGSpread m_grid;
    CGPicture m_btnUp;
    CGPicture m_btnDown;
    CRPrintingTypeAr* m_pTypes;
    bool bOpenPdfFolder = true;
    // Cleared by Close: the rows are kept but nothing prints.
    bool bRun = true;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnClose1422();
    afx_msg void OnMoveUp();
    afx_msg void OnMoveDown();
    afx_msg void OnSettingsLink();
    afx_msg void OnActiveView();
    DECLARE_MESSAGE_MAP()

private:
    int nRowType(int nRow);
    int nFindRow(int nType);
    void vAddRow(int nRow, int nType, bool bPaper, bool bPdf, int nCopies, int nPaperSize, int nOrientation,
                 double dScale);
    void vSetLocked(int nCol, int nRow, bool bLocked);
    void vMoveRow(int nFrom, int nTo);
    void vUpdate3DControls();
    void vUpdateOpenPdfFolder();
    void vOnCellChanged(int nCol, int nRow);
};
