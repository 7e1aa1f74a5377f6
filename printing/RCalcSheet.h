// The quotation sheet: the Truss and Roof pages that price a project, with
// the summary row of totals under their grids, copy to the clipboard and
// the printed quotation. The sheet is itself the print job.
#pragma once

#include "core/RObAr.h"
#include "dialogs/GPicture.h"
#include "dialogs/GSpread.h"
#include "dialogs/RPropPage.h"
#include "dialogs/RPropSheet.h"
#include "project/RBrowseBtn.h"
#include "views/RPrintJob.h"

class CRCalcSheet;
class CRQuoRoof;

class CRCalcPage : public CRPropPage
{
public:
    explicit CRCalcPage(UINT nIDTemplate) : CRPropPage(nIDTemplate) {}

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    // The first and last grid row printed on a page.
    virtual void vGetPageRows(int nPage, int& nFirst, int& nLast);
    virtual int nGetRowsPerPage();
    // The column widths and kinds of the page's grids; the summary grid's
    // come after the page's own.
    virtual void vLayoutColumns();

    CRCalcSheet* pGetCalcSheet() const;

    CGSpread m_gridSummary;
    CGPicture m_btnCopy;
    CGPicture m_btnPrint;
    BYTE m_bLaidOut = 0;

protected:
    afx_msg void OnCopyQuote();
    afx_msg void OnPrintQuote();
    DECLARE_MESSAGE_MAP()
};

class CRCalcTruss : public CRCalcPage
{
public:
    CRCalcTruss() : CRCalcPage(281) {}

    BOOL OnInitDialog() override;
    void OnOK() override;
    void vLayoutColumns() override;
    void vRecalculate();
    void vFillTrussRow(int nRow, const CString& strMark, int nQuantity, bool bLadder, bool bWallPanel);
    // A metalwork line: its description and count, and the unit price the
    // design project file gives the item.
    void vFillMetalworkRow(int nRow, const CString& strKey, const CString& strDescription, int nCount);
    // The design values of the group's trusses, which leave the array;
    // values indexed as the stored row's 1 to 10.
    static void vSumGroups(CObArray& aTrusses, const CString& strGroup, double adSums[11], bool& bWallPanel);
    int nCountPrintRows(bool bVisibleOnly);
    // Blocks of twice the rows that fit between the table's top and bottom.
    int nGetRowsPerPage() override;
    void vGetPageRows(int nPage, int& nFirst, int& nLast) override;
    int nGetPageCount();
    void vPrintRows(CDC* pDC, int nPage);
    CString strGetGridText();
    CString strGetSummaryText();

    CGSpread m_grid;
    BYTE m_bInitialised = 0;

protected:
    afx_msg void OnShowOptions();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    void OnGridChange(int nCol, int nRow);
    void vWriteCosts(int nRow, const double adCosts[10], bool bWallPanel);
    void vSubtotalRow(int nRow, const CString& strName, long lTag);
    // The grid grows with the rows the filling writes: a mark can take a
    // ladder row beside its own, so the rows are not known beforehand.
    void vGrowTo(int nRow);
    CFont m_fontUnderlined;
    // The metalwork lines follow every truss and group row; 0 while there are none.
    int m_nFirstMetalworkRow = 0;
};

class CRCalcRoof : public CRCalcPage
{
public:
    CRCalcRoof() : CRCalcPage(282) {}
    ~CRCalcRoof() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void vLayoutColumns() override;
    void vRecalculate();
    // Replaces the array's lines by the grid's lines of a kind above 0.
    void vCollectLines(CRObAr& aLines);
    int nCountLines();
    int nGetRowsPerPage() override;
    void vGetPageRows(int nPage, int& nFirst, int& nLast) override;
    int nGetPageCount();
    void vPrintRows(CDC* pDC, int nPage);
    // The lines as the clipboard takes a block of cells; none when empty.
    HGLOBAL hGetGridBlock();

    CGSpread m_grid;
    CRObAr m_aLines;
    CGPicture m_picture;
    BYTE m_bInitialised = 0;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    bool OnGridChange(int nCol, int nRow);
    void OnGridLeaveCell(int nOldCol, int nOldRow, int nNewCol, int nNewRow);
    void vShowKindPicture(int nRow);
    int nGetRowKind(int nRow);
};

// The Export page: the quotation of the chosen trusses handed over at
// Start, and the settings by which every save exports the quotation and
// runs a program.
class CRCalcExe : public CRPropPage
{
public:
    CRCalcExe() : CRPropPage(230) {}

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void vUpdateAutoControls();

    CRBrowseBtn m_btnWorksheet;
    CRBrowseBtn m_btnProgram;
    int m_bCloseAfterStart = 1;
    int m_bUploadAfterStart = 0;
    bool m_bExportOnSave = false;

protected:
    afx_msg void OnStart();
    afx_msg void OnAutoControls();
    DECLARE_MESSAGE_MAP()
};

class CRCalcSheet : public CRPropertySheet, public CGPrinterJob
{
public:
    CRCalcSheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr);

    INT_PTR DoModal() override;
    void vUpdateSummary(CGSpread& grid);

    // The printed quotation: the form "quote.sqe" with the tables and, on
    // the first page, the totals, on the quotation's own paper.
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo, BOOL bSkip) override;
    void vPrint() override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void vPrintSummary(CDC* pDC, int nBottom);
    // Creates a page that has no window yet; a page that has one stays.
    void vActivatePage(CPropertyPage* pPage);

    CRCalcTruss m_pageTruss;
    CRCalcRoof m_pageRoof;
    CRCalcExe m_pageExe;
    double m_dRoofTotal = 0.0, m_dTrussTotal = 0.0, m_dMetalworkTotal = 0.0, m_dPlate = 0.0, m_dTreatment = 0.0,
           m_dPressSetup = 0.0, m_dPressing = 0.0, m_dCutSetup = 0.0, m_dCutting = 0.0, m_dArea = 0.0,
           m_dOpeningArea = 0.0, m_dTimber = 0.0;
    int m_bShowTreatment = 1, m_bShowPressing = 0, m_bShowCutting = 0, m_bShowArea = 0;
    // The width a hidden summary column gets back when it shows again.
    double m_dRestoreWidth = 0.0;

private:
    void vInitTotals();
};

// "." replaced by the system's decimal separator, as a spreadsheet of the
// user's locale reads numbers.
CString strUseSystemDecimal(const CString& strText);
// Add the number to the quantity, or multiply by it when the text holds "*".
void vScaleAdjustment(int nMultiplier, CString& strText);
void vUnscaleAdjustment(int nMultiplier, CString& strText);
// The quotation form "quote.sqe" in the program's system folder.
CString strGetQuoteFormFile();
