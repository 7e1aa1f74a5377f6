// The spreadsheet grid control: window class "va32Spread25". Dialog
// templates place it like any control ("custom <id> "va32Spread25""); the
// program drives it with the functions below, each taking the grid window
// first, and hears it through the notification messages to its parent.
//
// Addressing: columns and rows count from 1; column 0 is the row-header
// column, row SP_HEADER the header row, and -1 as row (or as column and row)
// stands for every row of a column (every cell).
//
// Units: a column width unit is SP_PIXELS_PER_WIDTH_UNIT pixels; a row height
// is in points (4/3 pixel each).
#pragma once

#include "platform/win32/WinTypes.h"

#include <string>

#define SPREAD_CLASS "va32Spread25"

#define SP_HEADER (-32767)
#define SP_ALL (-1)
#define SP_PIXELS_PER_WIDTH_UNIT 8

// Notifications, sent to the parent. wParam is the control id.
// lParam points to a SPREAD_CELL (the cell clicked or changed).
#define SPM_CLICK (0x0400 + 258)
// A double click on a cell; lParam points to a SPREAD_CELL.
#define SPM_DBLCLK (0x0400 + 259)
// A cell's value changed by the user (typed, picked, toggled).
#define SPM_DATACHANGE (0x0400 + 264)
// The active cell moves; lParam points to a SPREAD_LEAVECELL. Setting bCancel
// keeps the active cell where it is.
#define SPM_LEAVECELL (0x0400 + 265)
// A key while the grid has the focus: the virtual key in the low word of
// lParam. A non-zero answer means the parent handled it.
#define SPM_KEYDOWN (0x0400 + 267)
// A button cell was pressed; lParam points to a SPREAD_CELL.
#define SPM_BUTTONCLICKED (0x0400 + 270)
// A combo cell's selection was changed by the user; lParam a SPREAD_CELL.
#define SPM_COMBOSELCHANGE (0x0400 + 271)
// A key while a cell's editor is open (same layout as SPM_KEYDOWN).
#define SPM_EDITKEYDOWN (0x0400 + 278)

struct SPREAD_CELL
{
    int Col;
    int Row;
};

struct SPREAD_LEAVECELL
{
    int ColOld;
    int RowOld;
    int ColNew;
    int RowNew;
    BOOL bCancel;
};

// Cell kinds of a cell-type record.
enum SPREAD_KIND { SPK_EDIT = 1, SPK_STATIC, SPK_BUTTON, SPK_COMBO, SPK_CHECK };

// Edit cells: the character set (0 any text, 3 a number: digits, one
// decimal point, a leading sign) and the case (0 lower, 1 as typed, 2 upper).
#define SP_CHRSET_ANY 0
#define SP_CHRSET_NUMBER 3
#define SP_CASE_LOWER 0
#define SP_CASE_NOCASE 1
#define SP_CASE_UPPER 2

// Check cells: the low four bits of the style are the button style (6 cycles
// through the third state), 0x300 centres the picture.
#define SP_CHECK_AUTO3STATE 0x0006
#define SP_CHECK_CENTER 0x0300
// Picture kind of a bitmap handle in the check type's picture pairs.
#define SP_PICTURE_BITMAP 6

// A cell type, filled by the SpreadSetType... functions and assigned with
// SpreadSetCellType. Opaque to callers; big enough for every kind.
struct SPREAD_CELLTYPE
{
    int nKind;
    long lStyle;
    int nMaxLength;
    int nCharSet;
    int nCaseCode;
    HBITMAP hPictures[3]; // check cells: unchecked, checked, third state
    char szText[64];      // check cells' label, button cells' first caption
    std::string strItems; // combo cells' initial entries, of any length
};

// Cell types.
SPREAD_CELLTYPE* SpreadSetTypeEdit(SPREAD_CELLTYPE* pType, long lStyle, int nMaxLength, int nCharSet, int nCaseCode);
SPREAD_CELLTYPE* SpreadSetTypeStaticText(SPREAD_CELLTYPE* pType, long lTextStyle);
SPREAD_CELLTYPE* SpreadSetTypeButton(SPREAD_CELLTYPE* pType, long lStyle, LPCSTR lpszText, LPCSTR lpszPicture, int nPictureType,
                             LPCSTR lpszPictureDown, int nPictureDownType, int nButtonType, int nShadowSize,
                             int nReserved);
// Combo cells: lpszItems holds the entries separated by '\t', or is null.
// With SP_COMBO_EDITABLE in the style the cell also takes typed text that
// is none of its entries.
#define SP_COMBO_EDITABLE 0x0001
SPREAD_CELLTYPE* SpreadSetTypeComboBox(SPREAD_CELLTYPE* pType, long lStyle, LPCSTR lpszItems);
// Check cells: six (picture, kind) pairs: unchecked, checked, third state,
// then their pressed forms (kept as the first three). A picture is a
// pointer to a bitmap handle when its kind is SP_PICTURE_BITMAP.
SPREAD_CELLTYPE* SpreadSetTypeCheckBox(SPREAD_CELLTYPE* pType, long lStyle, LPCSTR lpszText, const void* p1, int k1, const void* p2,
                               int k2, const void* p3, int k3, const void* p4, int k4, const void* p5, int k5,
                               const void* p6, int k6);
BOOL SpreadSetCellType(HWND hWnd, int nCol, int nRow, const SPREAD_CELLTYPE* pType);

// Cell text.
BOOL SpreadSetData(HWND hWnd, int nCol, int nRow, LPCSTR lpszText);
// Copies the text into the buffer (which must be large enough); the result
// is its length, 0 when the cell is empty.
int SpreadGetData(HWND hWnd, int nCol, int nRow, LPSTR lpszBuffer);
int SpreadGetDataLen(HWND hWnd, int nCol, int nRow);
// Empties the cells of a block (-1 for every column or row).
void SpreadClearData(HWND hWnd, int nCol, int nRow);

// Combo messages to a cell (CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING,
// CB_RESETCONTENT, CB_GETCOUNT, CB_GETCURSEL, CB_SETCURSEL, CB_GETLBTEXT,
// CB_GETLBTEXTLEN, CB_FINDSTRINGEXACT); row -1 addresses the column's type.
LRESULT SpreadComboBoxSendMessage(HWND hWnd, int nCol, int nRow, UINT nMsg, WPARAM wParam, LPARAM lParam);

// Geometry.
BOOL SpreadSetColWidth(HWND hWnd, int nCol, double dWidth);
BOOL SpreadGetColWidth(HWND hWnd, int nCol, double* pdWidth);
BOOL SpreadSetRowHeight(HWND hWnd, int nRow, double dHeight);
BOOL SpreadGetRowHeight(HWND hWnd, int nRow, double* pdHeight);
BOOL SpreadGetClientRect(HWND hWnd, RECT* pRect);
BOOL SpreadColWidthToLogUnits(HWND hWnd, double dWidth, int* pnPixels);
BOOL SpreadLogUnitsToColWidth(HWND hWnd, short nPixels, double* pdWidth);
// The width (in column units) that the column's widest text needs.
BOOL SpreadGetMaxTextColWidth(HWND hWnd, int nCol, double* pdWidth);
BOOL SpreadShowCol(HWND hWnd, int nCol, BOOL bShow);
BOOL SpreadShowRow(HWND hWnd, int nRow, BOOL bShow);
// Non-zero for a cell of a shown column and row.
BOOL SpreadIsCellShown(HWND hWnd, int nCol, int nRow, int nReserved);

// Counts.
void SpreadSetMaxCols(HWND hWnd, int nCols);
int SpreadGetMaxCols(HWND hWnd);
void SpreadSetMaxRows(HWND hWnd, int nRows);
int SpreadGetMaxRows(HWND hWnd);
// The last column and row that hold a non-empty cell (0 when none).
BOOL SpreadGetDataCnt(HWND hWnd, int* pnCols, int* pnRows);

// User values of columns and rows (0 when nothing was stored).
BOOL SpreadSetColUserData(HWND hWnd, int nCol, LONG lValue);
BOOL SpreadGetColUserData(HWND hWnd, int nCol, LONG* plValue);
BOOL SpreadSetRowUserData(HWND hWnd, int nRow, LONG lValue);
BOOL SpreadGetRowUserData(HWND hWnd, int nRow, LONG* plValue);

// Colours and fonts; a colour of 0xFFFFFFFF leaves that colour as it is.
#define SP_COLOR_KEEP 0xFFFFFFFFu
BOOL SpreadSetColor(HWND hWnd, int nCol, int nRow, COLORREF clrBack, COLORREF clrFore);
BOOL SpreadGetColor(HWND hWnd, int nCol, int nRow, COLORREF* pclrBack, COLORREF* pclrFore);
// A cell whose background colour shows through an 8 x 8 checker of
// alternating bit rows, as a colour that is not in use.
BOOL SpreadSetCellChecker(HWND hWnd, int nCol, int nRow, BOOL bChecker);
BOOL SpreadGetCellChecker(HWND hWnd, int nCol, int nRow);
// Colours of locked cells while the lock switch is on.
void SpreadSetLockColor(HWND hWnd, COLORREF clrBack, COLORREF clrFore);
BOOL SpreadSetFont(HWND hWnd, int nCol, int nRow, HFONT hFont, BOOL bRedraw);
HFONT SpreadGetFont(HWND hWnd, int nCol, int nRow);

// Locking: a locked cell takes no input while the lock switch is on.
BOOL SpreadSetLock(HWND hWnd, int nCol, int nRow, BOOL bLock);
BOOL SpreadGetLock(HWND hWnd, int nCol, int nRow);
BOOL SpreadSetProtect(HWND hWnd, BOOL bProtect);
BOOL SpreadGetProtect(HWND hWnd);

// The active cell.
BOOL SpreadSetActiveCell(HWND hWnd, int nCol, int nRow);
BOOL SpreadGetActiveCell(HWND hWnd, int* pnCol, int* pnRow);
// The first shown row at the top.
int SpreadGetTopRow(HWND hWnd);
void SpreadSetTopRow(HWND hWnd, int nRow);

// Switches of the grid by option code. The pages set the library's codes as
// their layouts give them; of those, the grid here acts on
// SPB_ARROWSEXITEDITMODE (the arrow keys end an edit and move the active
// cell), SPB_MOVEACTIVEONENTER (Enter moves down a row) and SPB_PROCESSTAB
// (Tab moves between cells); every other library code, SPB_NOBEEP among
// them (the grid never beeps), is kept and read back only. The grid's own
// switches lie outside the library's numbering, so that no page's layout
// turns them by its codes: SPB_REDRAW (on at first) shows changes at once,
// SPB_AUTOSIZE sizes the window to its columns and rows,
// SPB_EDITMODEPERMANENT keeps the active cell in edit mode.
#define SPB_ARROWSEXITEDITMODE 1
#define SPB_MOVEACTIVEONENTER 3
#define SPB_PROCESSTAB 4
#define SPB_NOBEEP 19
#define SPB_REDRAW 1001
#define SPB_EDITMODEPERMANENT 1002
#define SPB_AUTOSIZE 1003
BOOL SpreadSetBool(HWND hWnd, int nOption, BOOL bValue);
BOOL SpreadGetBool(HWND hWnd, int nOption);

// A block as clipboard text: cells separated by tabs, rows by CR LF. With a
// null buffer the result is the length needed (without the terminator).
int SpreadGetBlockText(HWND hWnd, int nCol, int nRow, int nCol2, int nRow2, LPSTR lpszBuffer, int nBufferSize);
// Puts a block's text on the clipboard as CF_TEXT.
BOOL SpreadClipboardCopy(HWND hWnd, int nCol, int nRow, int nCol2, int nRow2);

// Registers the window class; safe to call more than once. The framework
// calls it before dialogs are made; a grid function calls it too.
BOOL SpreadRegisterClass();

// A user's actions, as the control's own input handling performs them
// (tests drive the grid through these): a click on a cell (activates it,
// toggles check cells, presses button cells), typed text committed into a
// cell (refused for locked cells and by the cell's character set), a
// combo entry picked, a key pressed, a wheel turn (delta as WM_MOUSEWHEEL).
BOOL SpreadUserClickCell(HWND hWnd, int nCol, int nRow);
BOOL SpreadUserDoubleClickCell(HWND hWnd, int nCol, int nRow);
BOOL SpreadUserEnterText(HWND hWnd, int nCol, int nRow, LPCSTR lpszText);
BOOL SpreadUserPickCombo(HWND hWnd, int nCol, int nRow, int nIndex);
BOOL SpreadUserKey(HWND hWnd, UINT nVirtKey);
void SpreadUserWheel(HWND hWnd, int nDelta);
