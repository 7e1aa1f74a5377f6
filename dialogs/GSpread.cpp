/*
 * Wraps the spreadsheet control's calls so that dialogs can lay out columns, exchange typed cell
 * values and work with combo and check-box cells. Layout tables give each column a share of the
 * width, which is multiplied by the room left beside the row numbers. Values travel as text:
 * numbers are formatted on the way in and parsed on the way out. Combo entries can carry a key
 * after their last '|', and selecting by key searches the entries for it. The bitmaps and the cell
 * font belong to the wrapper, so it must live as long as the grid uses them.
 */
#include "dialogs/GSpread.h"

#include "platform/afx/AfxColl.h"
#include "platform/spread/SS32D25.h"
#include "platform/win32/ui/WinCtrl.h"
#include "runtime/ScaledFont.h"
#include "runtime/SplitText.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

IMPLEMENT_DYNAMIC(TSpread, CWnd)
IMPLEMENT_DYNAMIC(CGSpread, TSpread)

namespace gspread {

// Buffer sizes of the typed reads: what a cell read as a number, as text,
// and a combo entry can hold.
constexpr int kNumberBuffer = 40;
constexpr int kTextBuffer = 4096;
constexpr int kEntryBuffer = 1024;

constexpr COLORREF kEnabledBack = 0xFFFFFF;
constexpr COLORREF kEnabledText = 0x000000;
constexpr COLORREF kDisabledText = 0xFF0000;

} // namespace gspread

CGSpread::~CGSpread()
{
    m_bmpCheckOff.DeleteObject();
    m_bmpCheckOn.DeleteObject();
    m_bmpCheckGrey.DeleteObject();
    m_bmpRadioOff.DeleteObject();
    m_bmpRadioOn.DeleteObject();
    m_fontCells.DeleteObject();
}

double CGSpread::dClientWidthUnits()
{
    RECT rc {};
    SpreadGetClientRect(m_hWnd, &rc);
    double dTotal = 0;
    SpreadLogUnitsToColWidth(m_hWnd, short(rc.right - rc.left), &dTotal);
    return dTotal;
}

// Sets the type for all rows of the column. The number types differ from the edit types in one
// argument, 3 instead of 0. A code without a case, such as 0, becomes static text with that code
// as its style.
void CGSpread::vAssignColumnType(int nCol, const GSpreadColumn& def)
{
    SPREAD_CELLTYPE t;
    switch (def.nType) {
    case GSPREAD_COMBO:
        SpreadSetTypeComboBox(&t, 0, nullptr);
        break;
    case GSPREAD_BUTTON:
        SpreadSetTypeButton(&t, def.lParam, "", "", 0, "", 0, 0, 1, 0);
        break;
    case GSPREAD_EDIT_RIGHT:
        SpreadSetTypeEdit(&t, ES_AUTOHSCROLL | ES_RIGHT, def.lParam, 0, 1);
        break;
    case GSPREAD_EDIT_LEFT:
        SpreadSetTypeEdit(&t, ES_AUTOHSCROLL, def.lParam, 0, 1);
        break;
    case GSPREAD_NUMBER_RIGHT:
        SpreadSetTypeEdit(&t, ES_AUTOHSCROLL | ES_RIGHT, def.lParam, 3, 1);
        break;
    case GSPREAD_NUMBER_LEFT:
        SpreadSetTypeEdit(&t, ES_AUTOHSCROLL, def.lParam, 3, 1);
        break;
    default:
        SpreadSetTypeStaticText(&t, def.nType);
        break;
    }
    SpreadSetCellType(m_hWnd, nCol, SP_ALL, &t);
}

void CGSpread::vSetGridFont()
{
    HFONT hFont = CreateScaledFont(GetParent(), 400);
    SpreadSetFont(m_hWnd, SP_ALL, SP_ALL, hFont, TRUE);
    // The grid now shows the new font: the one it showed before can go.
    m_fontCells.DeleteObject();
    if (hFont)
        m_fontCells.Attach(hFont);
}

double CGSpread::dShareableWidthUnits()
{
    // The row numbers take their own column: shares of the whole width would
    // push the last column out of sight by that much.
    double dRowHeader = 0;
    SpreadGetColWidth(m_hWnd, 0, &dRowHeader);
    // A grid narrower than its row numbers gives 0, so no share turns into a negative width.
    return std::max(0.0, dClientWidthUnits() - dRowHeader);
}

// Each width is the share times the shareable width: with 80 units, a share of 0.25 gives 20.
// Columns are not tested for being hidden here, as they are in vFitColumns.
void CGSpread::vDefineColumns(const GSpreadColumn* pDefs, int nCount, LPCTSTR lpszHeaders, BOOL bSetFont)
{
    double dTotal = dShareableWidthUnits();
    for (int i = 0; i < nCount; ++i) {
        SpreadSetColWidth(m_hWnd, i + 1, pDefs[i].fWidth * dTotal);
        vAssignColumnType(i + 1, pDefs[i]);
    }
    vSetHeaders(lpszHeaders);
    if (bSetFont)
        vSetGridFont();
}

void CGSpread::vFitColumns(const GSpreadColumn* pDefs, int nCount, LPCTSTR lpszHeaders, BOOL bWidthsOnly)
{
    double dTotal = dShareableWidthUnits();
    double dSpare = 0;
    int nShown = 0;
    // The old widths are all read before one is set, because the extra share is known only when
    // every hidden column has been counted.
    std::vector<double> widths(std::max(nCount, 0));
    for (int i = 0; i < nCount; ++i) {
        SpreadGetColWidth(m_hWnd, i + 1, &widths[i]);
        if (widths[i] == 0)
            dSpare += pDefs[i].fWidth + 0.0016;
        else
            ++nShown;
    }
    // With every column hidden there is nobody to share the spare width.
    double dExtra = nShown > 0 ? dSpare / nShown : 0;
    for (int i = 0; i < nCount; ++i)
        if (widths[i] > 0)
            SpreadSetColWidth(m_hWnd, i + 1, (pDefs[i].fWidth + dExtra) * dTotal);
    if (bWidthsOnly)
        return;
    for (int i = 0; i < nCount; ++i)
        vAssignColumnType(i + 1, pDefs[i]);
    if (lpszHeaders)
        vSetHeaders(lpszHeaders);
    vSetGridFont();
}

// Fields go to the columns from 1 upwards, and the terminating zero closes the last one: "A||B"
// gives column 1 A, column 2 an empty header and column 3 B. A null pointer leaves the headers as
// they are.
void CGSpread::vSetHeaders(LPCTSTR lpszHeaders)
{
    if (!lpszHeaders)
        return;
    CString strField;
    int nCol = 1;
    for (const char* p = lpszHeaders;; ++p) {
        if (*p == '|' || *p == 0) {
            SpreadSetData(m_hWnd, nCol++, SP_HEADER, strField);
            strField.Empty();
            if (*p == 0)
                break;
        } else {
            strField += *p;
        }
    }
}

void CGSpread::vScaleRowHeight(int nRow, double dFactor)
{
    double dHeight = 0;
    SpreadGetRowHeight(m_hWnd, nRow, &dHeight);
    SpreadSetRowHeight(m_hWnd, nRow, dHeight * dFactor);
}

void CGSpread::vSetSwitches(const GSpreadSwitch* pSwitches, int nCount)
{
    for (int i = 0; i < nCount; ++i)
        SpreadSetBool(m_hWnd, pSwitches[i].nCode, pSwitches[i].bOn);
}

void CGSpread::vScaleColWidth(int nIndex, double dFactor)
{
    if (nIndex == SP_HEADER) {
        vScaleRowHeight(SP_HEADER, dFactor);
        return;
    }
    // Column 0, the row numbers, is scaled too when all columns are meant.
    int nFirst = nIndex == SP_ALL ? 0 : nIndex;
    int nLast = nIndex == SP_ALL ? SpreadGetMaxCols(m_hWnd) : nIndex;
    for (int c = nFirst; c <= nLast; ++c) {
        double dWidth = 0;
        if (SpreadGetColWidth(m_hWnd, c, &dWidth) && dWidth > 0)
            SpreadSetColWidth(m_hWnd, c, dWidth * dFactor);
    }
}

// Mode 0 hides, mode 1 shows, and other values do nothing. The width is remembered in the column's
// user data as whole tenths: 8.25 is stored as 82 and comes back as 8.2.
void CGSpread::vShowColumn(int nCol, int nMode)
{
    LONG lRemembered = 0;
    if (nMode == 0) {
        double dWidth = 0;
        // Only an empty slot is filled, so hiding a column that is already hidden does not replace
        // its remembered width with 0.
        if (SpreadGetColWidth(m_hWnd, nCol, &dWidth) && SpreadGetColUserData(m_hWnd, nCol, &lRemembered) &&
            lRemembered == 0)
            SpreadSetColUserData(m_hWnd, nCol, LONG(dWidth * 10));
        SpreadShowCol(m_hWnd, nCol, FALSE);
    } else if (nMode == 1) {
        SpreadShowCol(m_hWnd, nCol, TRUE);
        if (SpreadGetColUserData(m_hWnd, nCol, &lRemembered) && lRemembered > 0)
            SpreadSetColWidth(m_hWnd, nCol, lRemembered / 10.0);
    }
}

bool CGSpread::bEnableColumns(bool bEnable, const int* pColumns, int nCount)
{
    for (int i = 0; i < nCount; ++i)
        SpreadSetColor(m_hWnd, pColumns[i], SP_ALL, gspread::kEnabledBack,
                       bEnable ? gspread::kEnabledText : gspread::kDisabledText);
    SpreadSetProtect(m_hWnd, !bEnable);
    return bEnable;
}

void CGSpread::vSetCellInt(int nCol, int nRow, int nValue)
{
    CString s;
    s.Format("%i", nValue);
    SpreadSetData(m_hWnd, nCol, nRow, s);
}

void CGSpread::vSetCellReal(int nCol, int nRow, double dValue, int nDecimals)
{
    CString strFormat, s;
    // The format is built first: 2 decimals give "%.2f", and 3.14159 is then stored as "3.14".
    strFormat.Format("%%.%if", nDecimals);
    s.Format(strFormat, dValue);
    SpreadSetData(m_hWnd, nCol, nRow, s);
}

CString CGSpread::strCellText(int nCol, int nRow, int nMax)
{
    // The control copies a whole cell; longer texts than the fixed buffers
    // of the typed reads are cut instead of overrunning them.
    int nLen = SpreadGetDataLen(m_hWnd, nCol, nRow);
    // The buffer follows the real length plus a terminator, because the read takes no size limit.
    // The cut comes afterwards: a cell of 50 characters read as a number keeps 39.
    std::vector<char> buf(size_t(nLen) + 1, 0);
    SpreadGetData(m_hWnd, nCol, nRow, buf.data());
    if (nLen > nMax - 1)
        buf[size_t(nMax - 1)] = 0;
    return CString(buf.data());
}

int CGSpread::nGetCellInt(int nCol, int nRow)
{
    return std::atoi(strCellText(nCol, nRow, gspread::kNumberBuffer));
}

double CGSpread::dGetCellReal(int nCol, int nRow)
{
    return std::atof(strCellText(nCol, nRow, gspread::kNumberBuffer));
}

CString CGSpread::strGetCellText(int nCol, int nRow)
{
    return strCellText(nCol, nRow, gspread::kTextBuffer);
}

void CGSpread::vSetCellStatic(int nCol, int nRow, LPCTSTR lpszText, long lStyle)
{
    SPREAD_CELLTYPE t;
    SpreadSetCellType(m_hWnd, nCol, nRow, SpreadSetTypeStaticText(&t, lStyle));
    SpreadSetData(m_hWnd, nCol, nRow, lpszText);
}

void CGSpread::vLoadCheckBitmaps()
{
    if (bitmapsLoaded)
        return;
    m_bmpCheckOff.LoadBitmap(355);
    m_bmpCheckOn.LoadBitmap(356);
    m_bmpCheckGrey.LoadBitmap(413);
    bitmapsLoaded = true;
}

// The control takes the addresses of bitmap handles, hence the local copies. Without a grey
// picture both its pointer and its kind stay empty.
void CGSpread::vSetCheckType(int nCol, int nRow, long lStyle, CBitmap& bmpOff, CBitmap& bmpOn, CBitmap* pbmpGrey)
{
    HBITMAP hOff = bmpOff, hOn = bmpOn, hGrey = pbmpGrey ? (HBITMAP)*pbmpGrey : nullptr;
    const void* pGrey = pbmpGrey ? &hGrey : nullptr;
    int nGreyKind = pbmpGrey ? SP_PICTURE_BITMAP : 0;
    SPREAD_CELLTYPE t;
    SpreadSetTypeCheckBox(&t, lStyle, "", &hOff, SP_PICTURE_BITMAP, &hOn, SP_PICTURE_BITMAP, pGrey, nGreyKind, &hOff,
                          SP_PICTURE_BITMAP, &hOn, SP_PICTURE_BITMAP, pGrey, nGreyKind);
    SpreadSetCellType(m_hWnd, nCol, nRow, &t);
}

void CGSpread::vSetCellCheckBox(int nCol, int nRow, bool bThreeState)
{
    vLoadCheckBitmaps();
    vSetCheckType(nCol, nRow, bThreeState ? 0x306 : 0x300, m_bmpCheckOff, m_bmpCheckOn,
                  bThreeState ? &m_bmpCheckGrey : nullptr);
}

void CGSpread::vSetColCheckBox(int nCol, bool bThreeState)
{
    vSetCellCheckBox(nCol, SP_ALL, bThreeState);
}

void CGSpread::vSetColRadioBox(int nCol)
{
    if (!m_bmpRadioOff.GetSafeHandle())
        m_bmpRadioOff.LoadBitmap(353);
    if (!m_bmpRadioOn.GetSafeHandle())
        m_bmpRadioOn.LoadBitmap(354);
    vSetCheckType(nCol, SP_ALL, 0x300, m_bmpRadioOff, m_bmpRadioOn, nullptr);
}

// The state is stored as the cell's text. Values outside 0 to 2 move to the nearest end: 5 becomes
// 2 and -1 becomes 0.
void CGSpread::vSetCellCheck(int nCol, int nRow, int nState)
{
    vSetCellInt(nCol, nRow, std::clamp(nState, 0, 2));
}

int CGSpread::nGetCellCheck(int nCol, int nRow)
{
    return nGetCellInt(nCol, nRow);
}

// The first string holds the number of entries, which follow under the next ids: if string 100
// reads "3", strings 101 to 103 are added. The cell is made a combo first, since the entries are
// sent to its combo box.
void CGSpread::vFillComboFromStrings(int nCol, int nRow, UINT nFirstStringId)
{
    SPREAD_CELLTYPE t;
    SpreadSetCellType(m_hWnd, nCol, nRow, SpreadSetTypeComboBox(&t, 0, nullptr));
    CString strCount;
    strCount.LoadString(nFirstStringId);
    int nCount = std::atoi(strCount);
    for (int i = 1; i <= nCount; ++i) {
        CString strEntry;
        strEntry.LoadString(nFirstStringId + i);
        SpreadComboBoxSendMessage(m_hWnd, nCol, nRow, CB_ADDSTRING, 0, (LPARAM)(LPCTSTR)strEntry);
    }
}

void CGSpread::vFillColComboFromStrings(int nCol, UINT nFirstStringId)
{
    vFillComboFromStrings(nCol, SP_ALL, nFirstStringId);
}

void CGSpread::vSetComboSel(int nCol, int nRow, int nIndex)
{
    SpreadComboBoxSendMessage(m_hWnd, nCol, nRow, CB_SETCURSEL, nIndex, 0);
}

int CGSpread::nGetComboSel(int nCol, int nRow)
{
    return int(SpreadComboBoxSendMessage(m_hWnd, nCol, nRow, CB_GETCURSEL, 0, 0));
}

// The key is the last of the fields split at '|': "Oak|17" gives "17". An entry with fewer than
// two fields has no key; the call then returns false and leaves strKey alone.
bool CGSpread::bGetComboKey(int nCol, int nRow, int nIndex, CString& strKey)
{
    LRESULT nLen = SpreadComboBoxSendMessage(m_hWnd, nCol, nRow, CB_GETLBTEXTLEN, nIndex, 0);
    if (nLen == CB_ERR)
        return false;
    std::vector<char> buf(size_t(nLen) + 1, 0);
    SpreadComboBoxSendMessage(m_hWnd, nCol, nRow, CB_GETLBTEXT, nIndex, (LPARAM)buf.data());
    if (nLen > gspread::kEntryBuffer - 1)
        buf[gspread::kEntryBuffer - 1] = 0;
    CStringArray arFields;
    vSplitByChar(CString(buf.data()), '|', arFields, TRUE);
    if (arFields.GetSize() < 2)
        return false;
    strKey = arFields[arFields.GetSize() - 1];
    return true;
}

// A result of 0 means either a key of 0 or no key; bGetComboKey tells the two apart.
int CGSpread::nGetComboKey(int nCol, int nRow, int nIndex)
{
    CString strKey;
    return bGetComboKey(nCol, nRow, nIndex, strKey) ? std::atoi(strKey) : 0;
}

int CGSpread::nGetComboSelKey(int nCol, int nRow)
{
    return nGetComboKey(nCol, nRow, nGetComboSel(nCol, nRow));
}

// Compares the hidden key, not the visible text, and ignores case. The first match is selected;
// without one the selection stays as it was and the result is -1.
int CGSpread::nSelectComboText(int nCol, int nRow, LPCTSTR lpszKey)
{
    int nCount = int(SpreadComboBoxSendMessage(m_hWnd, nCol, nRow, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i) {
        CString strKey;
        if (bGetComboKey(nCol, nRow, i, strKey) && strKey.CompareNoCase(lpszKey) == 0) {
            vSetComboSel(nCol, nRow, i);
            return i;
        }
    }
    return -1;
}

// The number is compared as text, so 7 finds the key "7" but not "07".
int CGSpread::nSelectComboKey(int nCol, int nRow, int nValue)
{
    CString s;
    s.Format("%i", nValue);
    return nSelectComboText(nCol, nRow, s);
}

bool CGSpread::bIsFirstInRow(int nCol, int nRow)
{
    for (int c = 1; c < nCol; ++c)
        if (SpreadIsCellShown(m_hWnd, c, nRow, 0))
            return false;
    return true;
}

// Walks back from the last column: with five columns of which 4 and 5 are not shown, column 3
// counts as the last.
bool CGSpread::bIsLastInRow(int nCol, int nRow)
{
    for (int c = SpreadGetMaxCols(m_hWnd); c > nCol; --c)
        if (SpreadIsCellShown(m_hWnd, c, nRow, 0))
            return false;
    return true;
}
