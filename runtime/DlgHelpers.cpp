#include "runtime/DlgHelpers.h"

#include "platform/spread/SS32D25.h"

#include "app/DpiScale.h"
#include "app/KapDoc.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/brelutils/ui/BrelUtilsBitmap.h"
#include "platform/brelutils/ui/BrelUtilsPngDpi.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinResource.h"
#include "project/RCommon.h"
#include "runtime/Profile.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace kvdlghelpers {

CWnd* pExchangeItem(CDataExchange* pDX, int nIDC)
{
    if (!pDX || !pDX->m_pDlgWnd)
        return nullptr;
    return pDX->m_pDlgWnd->GetDlgItem(nIDC);
}

// The truss macro dialog's support-type lists leave out support type 9, so
// their last two positions stand for the stored values 10 and 11.
bool bIsSupportTypeList(int nIDC, int nIndex)
{
    return (nIDC == 1861 && nIndex == 243) || (nIDC == 1863 && nIndex == 244);
}

std::vector<CString> vecSplit(const CString& strText, const CString& strSeparator)
{
    std::vector<CString> pieces;
    int nStart = 0;
    for (;;)
    {
        int nAt = strText.Find(strSeparator, nStart);
        if (nAt < 0)
        {
            pieces.push_back(strText.Mid(nStart));
            return pieces;
        }
        pieces.push_back(strText.Mid(nStart, nAt - nStart));
        nStart = nAt + strSeparator.GetLength();
    }
}

// "shown|data": the shown text and atol of the second part; a text without
// "|" is shown whole with data 0.
CString strSplitPair(const CString& strItem, long& lData)
{
    int nBar = strItem.Find('|');
    if (nBar < 0)
    {
        lData = 0;
        return strItem;
    }
    int nEnd = strItem.Find('|', nBar + 1);
    CString strData = nEnd < 0 ? strItem.Mid(nBar + 1) : strItem.Mid(nBar + 1, nEnd - nBar - 1);
    lData = std::atol(strData);
    return strItem.Left(nBar);
}

void vClearCombo(CComboBox* pCombo)
{
    while (pCombo->GetCount() > 0)
        pCombo->DeleteString(0);
}

// A letter of the code page is a character with two cases.
bool bIsLetter(char ch)
{
    CString strUpper(ch), strLower(ch);
    strUpper.MakeUpper();
    strLower.MakeLower();
    return strUpper != strLower;
}

} // namespace kvdlghelpers

using namespace kvdlghelpers;

CRCommon* pGetActiveCommon()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc ? pDoc->pGetCommon() : nullptr;
}

void DDX_ComboItemData(CDataExchange* pDX, int nIDC, DWORD& dwValue)
{
    auto* pCombo = static_cast<CComboBox*>(pExchangeItem(pDX, nIDC));
    if (!pCombo)
        return;
    if (pDX->m_bSaveAndValidate)
        dwValue = DWORD(iGetComboSelData(pCombo));
    else
        iSelectComboByData(pCombo, int(dwValue));
}

void DDX_CommonFlag(CDataExchange* pDX, int nIDC, int nIndex, CRCommon* pCommon)
{
    CWnd* pItem = pExchangeItem(pDX, nIDC);
    if (!pItem || !pCommon)
        return;
    if (pDX->m_bSaveAndValidate)
        pCommon->vSetFlag(nIndex, pItem->SendMessage(BM_GETCHECK) == BST_CHECKED);
    else
        pItem->SendMessage(BM_SETCHECK, pCommon->bGetFlag(nIndex) ? BST_CHECKED : BST_UNCHECKED);
}

void DDX_CommonCheck(CDataExchange* pDX, int nIDC, int nIndex, CRCommon* pCommon)
{
    CWnd* pItem = pExchangeItem(pDX, nIDC);
    if (!pItem || !pCommon)
        return;
    if (pDX->m_bSaveAndValidate)
        pCommon->vSetInt(nIndex, int(pItem->SendMessage(BM_GETCHECK)));
    else
        pItem->SendMessage(BM_SETCHECK, WPARAM(pCommon->nGetInt(nIndex)));
}

void DDX_CommonComboIndex(CDataExchange* pDX, int nIDC, int nIndex, CRCommon* pCommon)
{
    auto* pCombo = static_cast<CComboBox*>(pExchangeItem(pDX, nIDC));
    if (!pCombo || !pCommon)
        return;
    const bool bSupportList = bIsSupportTypeList(nIDC, nIndex);
    if (bSupportList)
    {
        // A list of another length cannot be mapped to the stored values.
        CString strCount;
        if (!strCount.LoadString(65252) || strCount != "11")
            return;
    }
    if (pDX->m_bSaveAndValidate)
    {
        int nPos = pCombo->GetCurSel();
        if (bSupportList && (nPos == 9 || nPos == 10))
            ++nPos;
        pCommon->vSetInt(nIndex, nPos);
    }
    else
    {
        int nPos = pCommon->nGetInt(nIndex);
        if (bSupportList && (nPos == 10 || nPos == 11))
            --nPos;
        pCombo->SetCurSel(nPos);
    }
}

void DDX_CommonEdit(CDataExchange* pDX, int nIDC, int nIndex, CRCommon* pCommon)
{
    CWnd* pItem = pExchangeItem(pDX, nIDC);
    if (!pItem || !pCommon)
        return;
    if (pDX->m_bSaveAndValidate)
    {
        CString strText;
        pItem->GetWindowText(strText);
        pCommon->vSetInt(nIndex, short(std::atoi(strText)));
    }
    else
    {
        CString strText;
        strText.Format("%d", int(pCommon->nGetInt(nIndex)));
        pItem->SetWindowText(strText);
    }
}

void DDX_CommonFlag(CDataExchange* pDX, int nIDC, int nIndex) { DDX_CommonFlag(pDX, nIDC, nIndex, pGetActiveCommon()); }
void DDX_CommonCheck(CDataExchange* pDX, int nIDC, int nIndex) { DDX_CommonCheck(pDX, nIDC, nIndex, pGetActiveCommon()); }
void DDX_CommonComboIndex(CDataExchange* pDX, int nIDC, int nIndex)
{
    DDX_CommonComboIndex(pDX, nIDC, nIndex, pGetActiveCommon());
}
void DDX_CommonEdit(CDataExchange* pDX, int nIDC, int nIndex) { DDX_CommonEdit(pDX, nIDC, nIndex, pGetActiveCommon()); }

int iGetComboSelData(CComboBox* pCombo)
{
    if (!pCombo)
        return CB_ERR;
    int nSel = pCombo->GetCurSel();
    return nSel == CB_ERR ? CB_ERR : int(pCombo->GetItemData(nSel));
}

int iSelectComboByData(CComboBox* pCombo, int nValue)
{
    if (!pCombo)
        return CB_ERR;
    for (int i = 0, n = pCombo->GetCount(); i < n; ++i)
    {
        if (int(pCombo->GetItemData(i)) == nValue)
        {
            pCombo->SetCurSel(i);
            return i;
        }
    }
    pCombo->SetCurSel(-1);
    return CB_ERR;
}

void vSetComboItemData(CComboBox* pCombo, const DWORD* pdwData, int nCount)
{
    if (!pCombo || !pdwData)
        return;
    for (int i = 0; i < nCount; ++i)
        pCombo->SetItemData(i, pdwData[i]);
}

void vSetComboIndexData(CComboBox* pCombo)
{
    if (!pCombo)
        return;
    for (int i = 0, n = pCombo->GetCount(); i < n; ++i)
        pCombo->SetItemData(i, DWORD_PTR(i));
}

void vFillComboFromStrings(UINT nID, CComboBox* pCombo, BOOL bClear, BOOL bPairs, BOOL bIndexData,
                           const CString& strSeparator)
{
    if (!pCombo)
        return;
    CString strText;
    strText.LoadString(nID);
    std::vector<CString> items;
    if (!strSeparator.IsEmpty())
        items = vecSplit(strText, strSeparator);
    else
    {
        int nCount = std::atoi(strText);
        for (int k = 1; k <= nCount; ++k)
        {
            CString strItem;
            strItem.LoadString(nID + UINT(k));
            items.push_back(strItem);
        }
    }
    if (items.empty())
        return;
    if (bClear)
        vClearCombo(pCombo);
    for (size_t k = 1; k <= items.size(); ++k)
    {
        int nPos;
        if (bPairs)
        {
            long lData = 0;
            CString strShown = strSplitPair(items[k - 1], lData);
            nPos = pCombo->AddString(strShown);
            pCombo->SetItemData(nPos, DWORD_PTR(lData));
        }
        else
            nPos = pCombo->AddString(items[k - 1]);
        if (bIndexData)
            pCombo->SetItemData(nPos, DWORD_PTR(k));
    }
}

void vFillComboText(UINT nID, CComboBox* pCombo, const CString& strSeparator, BOOL bClear, BOOL bPairs,
                    BOOL bIndexData)
{
    vFillComboFromStrings(nID, pCombo, bClear, bPairs, bIndexData, strSeparator);
}

void vFillCombo(UINT nID, CComboBox* pCombo, BOOL bClear, BOOL bPairs, BOOL bIndexData)
{
    vFillComboFromStrings(nID, pCombo, bClear, bPairs, bIndexData, CString());
}

void vFillComboFromText(const CString& strList, CComboBox* pCombo, const CString& strSeparator, BOOL bClear,
                        BOOL bPairs, BOOL bIndexData)
{
    if (!pCombo)
        return;
    std::vector<CString> items;
    if (strSeparator.IsEmpty())
        items.push_back(strList);
    else
        items = vecSplit(strList, strSeparator);
    if (bClear)
        vClearCombo(pCombo);
    for (size_t k = 1; k <= items.size(); ++k)
    {
        long lData = 0;
        CString strShown = bPairs ? strSplitPair(items[k - 1], lData) : items[k - 1];
        if (!bPairs && bIndexData)
            lData = long(k);
        int nPos = pCombo->AddString(strShown);
        pCombo->SetItemData(nPos, DWORD_PTR(lData));
    }
}

void vFillComboFromIniTexts(LPCTSTR lpszFile, LPCTSTR lpszSection, CComboBox* pCombo)
{
    if (!pCombo)
        return;
    const int nSel = pCombo->GetCurSel();
    pCombo->ResetContent();
    const int n = iGetProfileInt(lpszSection, "TextNr", 0, lpszFile);
    for (int i = 1; i <= n; ++i)
    {
        CString strKey;
        strKey.Format("Text_%d", i);
        char szValue[80] = {};
        nGetProfileString(lpszSection, strKey, "", szValue, sizeof(szValue), lpszFile);
        CString strValue = szValue;
        int nComma = strValue.Find(',');
        if (nComma < 0)
        {
            int nPos = pCombo->AddString(strValue);
            pCombo->SetItemData(nPos, DWORD_PTR(i));
        }
        else
        {
            pCombo->AddString(strValue.Mid(nComma + 1));
            pCombo->SetItemData(i - 1, DWORD_PTR(std::atoi(strValue.Left(nComma))));
        }
    }
    pCombo->SetCurSel(nSel >= 0 && nSel < n ? nSel : -1);
}

void vFillComboDir(CComboBox* pCombo, const CString& strFolder, const CString& strPatterns)
{
    if (!pCombo)
        return;
    for (CString strPattern : vecSplit(strPatterns, "|"))
    {
        strPattern.Trim();
        if (strPattern.IsEmpty())
            continue;
        WIN32_FIND_DATA data {};
        HANDLE hFind = FindFirstFile(strFolder + strPattern, &data);
        if (hFind == INVALID_HANDLE_VALUE)
            continue;
        do
        {
            // As the framework's listing of plain and read-only files: no
            // folders, hidden or system files.
            if (data.dwFileAttributes
                & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))
                continue;
            pCombo->AddString(data.cFileName);
        } while (FindNextFile(hFind, &data));
        FindClose(hFind);
    }
}

void vCaseComboItems(CComboBox* pCombo, int nMode, BOOL bLettersOnly)
{
    if (!pCombo)
        return;
    for (int i = 0, n = pCombo->GetCount(); i < n; ++i)
    {
        CString strText;
        pCombo->GetLBText(i, strText);
        if (strText.IsEmpty() || (bLettersOnly && !bIsLetter(strText[0])))
            continue;
        if (nMode == 1)
            strText.MakeUpper();
        else
        {
            strText.MakeLower();
            if (nMode == 2 && bIsLetter(strText[0]))
            {
                CString strFirst = strText.Left(1);
                strFirst.MakeUpper();
                strText = strFirst + strText.Mid(1);
            }
        }
        DWORD_PTR dwData = pCombo->GetItemData(i);
        int nPos = pCombo->InsertString(i, strText);
        pCombo->SetItemData(nPos, dwData);
        pCombo->DeleteString(UINT(i + 1));
    }
}

void vFillTextAlignCombos(CComboBox* pHorz, CComboBox* pVert)
{
    const UINT anHorz[] = {62627, 63107, 62629};
    const UINT anVert[] = {63103, 63104, 63105};
    for (int i = 0; i < 3; ++i)
    {
        CString strText;
        if (pHorz)
        {
            strText.LoadString(anHorz[i]);
            pHorz->AddString(strText);
        }
        if (pVert)
        {
            strText.LoadString(anVert[i]);
            pVert->AddString(strText);
        }
    }
}

BOOL vEnableDlgItem(CWnd* pParent, int nID, BOOL bEnable)
{
    if (!pParent || !pParent->GetSafeHwnd())
        return 0;
    CWnd* pItem = pParent->GetDlgItem(nID);
    return pItem ? pItem->EnableWindow(bEnable) : 0;
}

void vShowChildWindows(CWnd* pWnd, int nCmdShow)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return;
    for (CWnd* pChild = pWnd->GetWindow(GW_CHILD); pChild; pChild = pChild->GetNextWindow())
        pChild->ShowWindow(nCmdShow);
}

bool bIsItemEnabled(CWnd* pWnd) { return pWnd && pWnd->GetSafeHwnd() && pWnd->IsWindowEnabled(); }

void vToggleButtonStyle(CButton* pButton)
{
    if (!pButton || !pButton->GetSafeHwnd())
        return;
    UINT nStyle = pButton->GetButtonStyle();
    nStyle = (nStyle & ~UINT(BS_TYPEMASK)) | ((nStyle & BS_TYPEMASK) ^ 5u);
    pButton->SetButtonStyle(nStyle, TRUE);
}

void vSetCheckState(CButton* pButton, int nState)
{
    if (!pButton || !pButton->GetSafeHwnd())
        return;
    const UINT nType = pButton->GetButtonStyle() & BS_TYPEMASK;
    if ((nState == BST_INDETERMINATE) != (nType == BS_AUTO3STATE))
        vToggleButtonStyle(pButton);
    pButton->SetCheck(nState);
}

CFont* CreateWeightedFont(CWnd* pWnd, int nWeight)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return nullptr;
    HGDIOBJ hFont = HGDIOBJ(pWnd->SendMessage(WM_GETFONT));
    LOGFONT lf {};
    if (!hFont || !GetObject(hFont, sizeof(lf), &lf))
        return nullptr;
    lf.lfWeight = nWeight;
    auto* pFont = new CFont;
    if (!pFont->CreateFontIndirect(&lf))
    {
        delete pFont;
        return nullptr;
    }
    return pFont;
}

void vSetControlFont(CWnd* pWnd, int nWeight, CFont& font, int nRefSize)
{
    HGDIOBJ hFont = pWnd && pWnd->GetSafeHwnd() ? HGDIOBJ(pWnd->SendMessage(WM_GETFONT)) : nullptr;
    if (!hFont)
        hFont = GetStockObject(ANSI_VAR_FONT);
    LOGFONT lf {};
    if (!hFont || !GetObject(hFont, sizeof(lf), &lf))
        return;
    lf.lfWeight = nWeight;
    if (nRefSize == -1)
        lf.lfHeight = LONG(lf.lfHeight * dGetDpiScale());
    else if (nRefSize > 0)
        lf.lfHeight = LONG(double(nGetDpi()) * lf.lfHeight / nRefSize);
    font.DeleteObject();
    font.CreateFontIndirect(&lf);
}

BOOL bLoadString(UINT nID, CString& strOut) { return strOut.LoadString(nID); }

namespace kvdlghelpers {

HMODULE hPngModule(UINT nID)
{
    HMODULE hFound = AfxFindResourceHandle(MAKEINTRESOURCE(nID), RT_BITMAP);
    if (hFound && FindResource(hFound, MAKEINTRESOURCE(nID), RT_BITMAP))
        return hFound;
    return AfxGetResourceHandle();
}

} // namespace kvdlghelpers

void vShowKeptBitmap(CWnd* pControl, UINT nSetImage, std::unique_ptr<CBitmap>& pKept, UINT nBitmapId)
{
    if (pControl == nullptr)
        return;
    auto pBitmap = std::make_unique<CBitmap>();
    if (nBitmapId == 0 || !pBitmap->LoadBitmap(nBitmapId))
        pBitmap.reset();
    const HBITMAP hShown = pBitmap != nullptr ? HBITMAP(*pBitmap) : nullptr;
    const auto hOld = HBITMAP(pControl->SendMessage(nSetImage, IMAGE_BITMAP, LPARAM(hShown)));
    if (hOld != nullptr && (pKept == nullptr || hOld != HBITMAP(*pKept)))
        ::DeleteObject(hOld);
    pKept = std::move(pBitmap);
}

bool bLoadPngResource(UINT nID, CBitmap& bitmap)
{
    HMODULE hModule = hPngModule(nID);
    return hModule && BrelUtils::LoadPNGFromResource(hModule, nID, bitmap);
}

bool bLoadPngResourceDpi(UINT nID, CBitmap& bitmap, CDC* pDC)
{
    HMODULE hModule = hPngModule(nID);
    return hModule && BrelUtils::LoadPNGFromResourceResizeToDPI(hModule, nID, bitmap, pDC);
}

CString strGetSpreadCell(HWND hGrid, int nCol, int nRow)
{
    const int nLength = SpreadGetDataLen(hGrid, nCol, nRow);
    if (nLength <= 0)
        return CString();
    CString str;
    SpreadGetData(hGrid, nCol, nRow, str.GetBuffer(nLength + 1));
    str.ReleaseBuffer();
    return str;
}
