// Chores the dialogs and property pages share: exchanging controls with the
// project's common settings, combo boxes filled from the string table, a
// text, a folder or an INI section, and dialog items, fonts and images.
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/win32/WinTypes.h"

#include <memory>

class CBitmap;
class CButton;
class CComboBox;
class CDC;
class CDataExchange;
class CFont;
class CRCommon;
class CWnd;

// The common settings of the active document, none without one.
CRCommon* pGetActiveCommon();

// Exchanges of one control; a dialog without the control is left alone.
void DDX_ComboItemData(CDataExchange* pDX, int nIDC, DWORD& dwValue);
void DDX_CommonFlag(CDataExchange* pDX, int nIDC, int nIndex);
void DDX_CommonCheck(CDataExchange* pDX, int nIDC, int nIndex);
void DDX_CommonComboIndex(CDataExchange* pDX, int nIDC, int nIndex);
void DDX_CommonEdit(CDataExchange* pDX, int nIDC, int nIndex);
// The same against a given record; nothing happens for none.
void DDX_CommonFlag(CDataExchange* pDX, int nIDC, int nIndex, CRCommon* pCommon);
void DDX_CommonCheck(CDataExchange* pDX, int nIDC, int nIndex, CRCommon* pCommon);
void DDX_CommonComboIndex(CDataExchange* pDX, int nIDC, int nIndex, CRCommon* pCommon);
// The truss macro dialog's name for the combo exchange with a common setting.
inline void DDX_CommonSelection(CDataExchange* pDX, int nIDC, int nIndex, CRCommon* pCommon)
{
    DDX_CommonComboIndex(pDX, nIDC, nIndex, pCommon);
}
void DDX_CommonEdit(CDataExchange* pDX, int nIDC, int nIndex, CRCommon* pCommon);

// The text of a grid cell; empty for an empty cell.
CString strGetSpreadCell(HWND hGrid, int nCol, int nRow);
int iGetComboSelData(CComboBox* pCombo);
// Clears the selection and answers -1 when no item holds the value.
int iSelectComboByData(CComboBox* pCombo, int nValue);
void vSetComboItemData(CComboBox* pCombo, const DWORD* pdwData, int nCount);
void vSetComboIndexData(CComboBox* pCombo);

// A list in the string table: one text cut at the separator, or with an
// empty separator a count text followed by that many item texts. In pair
// mode each item is "shown text|item data".
void vFillComboFromStrings(UINT nID, CComboBox* pCombo, BOOL bClear, BOOL bPairs, BOOL bIndexData,
                           const CString& strSeparator);
void vFillComboText(UINT nID, CComboBox* pCombo, const CString& strSeparator, BOOL bClear, BOOL bPairs,
                    BOOL bIndexData);
void vFillCombo(UINT nID, CComboBox* pCombo, BOOL bClear, BOOL bPairs, BOOL bIndexData);
void vFillComboFromText(const CString& strList, CComboBox* pCombo, const CString& strSeparator, BOOL bClear,
                        BOOL bPairs, BOOL bIndexData);
// Keys "TextNr" and "Text_1" ... of the section; "data,text" gives the item
// its data, a plain text gets its number.
void vFillComboFromIniTexts(LPCTSTR lpszFile, LPCTSTR lpszSection, CComboBox* pCombo);
// The files of the folder (ending with a backslash) that match each pattern
// of the "|"-separated list.
void vFillComboDir(CComboBox* pCombo, const CString& strFolder, const CString& strPatterns);
// nMode 0 lower case, 1 upper case, 2 capitalised.
void vCaseComboItems(CComboBox* pCombo, int nMode, BOOL bLettersOnly);
void vFillTextAlignCombos(CComboBox* pHorz, CComboBox* pVert);

// Non-zero when the item was disabled before; 0 without parent or item.
BOOL vEnableDlgItem(CWnd* pParent, int nID, BOOL bEnable);
void vShowChildWindows(CWnd* pWnd, int nCmdShow);
bool bIsItemEnabled(CWnd* pWnd);
// Switches an automatic check box to three states and back, for pages that
// edit several objects whose values may differ.
void vToggleButtonStyle(CButton* pButton);
// A box of several members that disagree shows the third state; a definite
// state makes it a plain two-state box again, so the user cannot click it
// back into "mixed".
void vSetCheckState(CButton* pButton, int nState);
inline BYTE bFlag(BYTE b) { return b ? 1 : 0; }

// The window's font with another weight; the caller owns it. None when the
// window has no font.
CFont* CreateWeightedFont(CWnd* pWnd, int nWeight);
// nRefSize -1 scales the height by the main window's DPI scale, a positive
// size scales it by DPI / nRefSize, 0 keeps it.
void vSetControlFont(CWnd* pWnd, int nWeight, CFont& font, int nRefSize);

BOOL bLoadString(UINT nID, CString& strOut);
// Shows the bitmap of the resource library in a picture (nSetImage
// STM_SETIMAGE) or picture button (BM_SETIMAGE) and keeps it in pKept, which
// the dialog holds for as long as the control may show it. The image the
// control hands back is freed unless it is the kept one: the first one came
// from the template and is ours once replaced. 0 or a bitmap the library
// lacks leaves the control empty.
void vShowKeptBitmap(CWnd* pControl, UINT nSetImage, std::unique_ptr<CBitmap>& pKept, UINT nBitmapId);
bool bLoadPngResource(UINT nID, CBitmap& bitmap);
bool bLoadPngResourceDpi(UINT nID, CBitmap& bitmap, CDC* pDC);
