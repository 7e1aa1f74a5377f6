// The program's grid: the spreadsheet grid control of a dialog, subclassed
// by control id, with the program's conventions for column layouts, typed
// cells, combo entries with hidden keys and check-box pictures. Every
// notification of the grid goes to the owning dialog.
#pragma once

#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxWin.h"

// One column of a layout table.
struct GSpreadColumn
{
    float fWidth;  // share of the grid's client width
    short nType;   // cell type code, see below
    LONG lParam;   // maximum text length of edit types, style of buttons
};

// Cell type codes of a layout table; any other code is a static text with
// the code as its text style.
#define GSPREAD_COMBO 0x4000
#define GSPREAD_BUTTON 0x200
#define GSPREAD_EDIT_RIGHT 0x400
#define GSPREAD_EDIT_LEFT 0x800
#define GSPREAD_NUMBER_RIGHT 0x1000
#define GSPREAD_NUMBER_LEFT 0x2000

// One boolean switch of the grid: its option code and its value.
struct GSpreadSwitch
{
    int nCode;
    BOOL bOn;
};

class TSpread : public CWnd
{
    DECLARE_DYNAMIC(TSpread)
};

class CGSpread : public TSpread
{
    DECLARE_DYNAMIC(CGSpread)
public:
    CGSpread() = default;
    ~CGSpread() override;

    // Layout.
    void vDefineColumns(const GSpreadColumn* pDefs, int nCount, LPCTSTR lpszHeaders, BOOL bSetFont);
    void vFitColumns(const GSpreadColumn* pDefs, int nCount, LPCTSTR lpszHeaders, BOOL bWidthsOnly);
    void vSetHeaders(LPCTSTR lpszHeaders);
    void vScaleRowHeight(int nRow, double dFactor);
    // A column's width by a factor; the header row index scales the header
    // row's height, -1 every column's width.
    void vScaleColWidth(int nIndex, double dFactor);
    // A page's switches, code by code as its layout lists them.
    void vSetSwitches(const GSpreadSwitch* pSwitches, int nCount);
    void vShowColumn(int nCol, int nMode);
    bool bEnableColumns(bool bEnable, const int* pColumns, int nCount);

    // Typed cells.
    void vSetCellInt(int nCol, int nRow, int nValue);
    void vSetCellReal(int nCol, int nRow, double dValue, int nDecimals);
    int nGetCellInt(int nCol, int nRow);
    double dGetCellReal(int nCol, int nRow);
    CString strGetCellText(int nCol, int nRow);
    void vSetCellStatic(int nCol, int nRow, LPCTSTR lpszText, long lStyle);

    // Check and radio boxes.
    void vSetCellCheckBox(int nCol, int nRow, bool bThreeState);
    void vSetColCheckBox(int nCol, bool bThreeState);
    void vSetColRadioBox(int nCol);
    void vSetCellCheck(int nCol, int nRow, int nState);
    int nGetCellCheck(int nCol, int nRow);

    // Combo cells.
    void vFillComboFromStrings(int nCol, int nRow, UINT nFirstStringId);
    void vFillColComboFromStrings(int nCol, UINT nFirstStringId);
    void vSetComboSel(int nCol, int nRow, int nIndex);
    int nGetComboSel(int nCol, int nRow);
    bool bGetComboKey(int nCol, int nRow, int nIndex, CString& strKey);
    int nGetComboKey(int nCol, int nRow, int nIndex);
    int nGetComboSelKey(int nCol, int nRow);
    int nSelectComboText(int nCol, int nRow, LPCTSTR lpszKey);
    int nSelectComboKey(int nCol, int nRow, int nValue);

    // The names some dialogs use for the operations above.
    void vDefineColumnShares(const GSpreadColumn* pDefs, int nCount, LPCTSTR lpszHeaders, BOOL bWidthsOnly)
    {
        vFitColumns(pDefs, nCount, lpszHeaders, bWidthsOnly);
    }
    void vShowCol(int nCol, BOOL bShow) { vShowColumn(nCol, bShow ? 1 : 0); }
    int nGetComboValue(int nCol, int nRow) { return nGetComboSelKey(nCol, nRow); }
    void vSelectComboValue(int nCol, int nRow, int nValue) { nSelectComboKey(nCol, nRow, nValue); }

    // Keyboard edges.
    bool bIsFirstInRow(int nCol, int nRow);
    bool bIsLastInRow(int nCol, int nRow);

    bool bitmapsLoaded = false;
    CBitmap m_bmpCheckOff;
    CBitmap m_bmpCheckOn;
    CBitmap m_bmpCheckGrey;
    CBitmap m_bmpRadioOff;
    CBitmap m_bmpRadioOn;
    // The cells' font, made from the dialog's; kept so that it lives as
    // long as the grid shows it and is freed with the wrapper.
    CFont m_fontCells;

private:
    void vAssignColumnType(int nCol, const GSpreadColumn& def);
    void vSetGridFont();
    void vLoadCheckBitmaps();
    void vSetCheckType(int nCol, int nRow, long lStyle, CBitmap& bmpOff, CBitmap& bmpOn, CBitmap* pbmpGrey);
    double dClientWidthUnits();
    // The client width less the row numbers' column: what the shown columns share.
    double dShareableWidthUnits();
    // The cell text, at most nMax - 1 characters, as the fixed buffers of
    // the typed reads hold.
    CString strCellText(int nCol, int nRow, int nMax);
};
