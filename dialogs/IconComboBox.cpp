#include "dialogs/IconComboBox.h"

#include "app/DpiScale.h"
#include "drawing/ImageObject.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/brelutils/ui/DevilImage.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/ui/WinResource.h"

#include <algorithm>

namespace iconcombo {

constexpr COLORREF kDisabledGrey = RGB(192, 192, 192);

bool bValidIndex(int nIndex) { return nIndex != CB_ERR && nIndex != CB_ERRSPACE; }

} // namespace iconcombo

CIconComboBox::CIconComboBox()
    : m_nIconWidth(nGetSystemMetricsDpi(SM_CXICON)), m_nIconHeight(nGetSystemMetricsDpi(SM_CXICON))
{
}

CIconComboBox::~CIconComboBox()
{
    for (HICON hIcon : m_aIcons)
        DestroyIcon(hIcon);
}

int CIconComboBox::nStoreIcon(int nIndex, HICON hIcon)
{
    if (iconcombo::bValidIndex(nIndex))
    {
        SetItemData(nIndex, DWORD_PTR(hIcon));
        m_aIcons.push_back(hIcon);
    }
    else
        DestroyIcon(hIcon);
    return nIndex;
}

void CIconComboBox::vFreeIcon(HICON hIcon)
{
    const auto it = std::find(m_aIcons.begin(), m_aIcons.end(), hIcon);
    if (it == m_aIcons.end())
        return;
    m_aIcons.erase(it);
    DestroyIcon(hIcon);
}

int CIconComboBox::nAddFile(const CString& strPath)
{
    HICON hIcon = ExtractIcon(AfxGetInstanceHandle(), strPath, 0);
    if (!hIcon || hIcon == HICON(1))
        return -1;
    return nStoreIcon(int(SendMessage(CB_ADDSTRING, 0, LPARAM(LPCTSTR(strPath)))), hIcon);
}

int CIconComboBox::nInsertFile(int nIndex, const CString& strPath)
{
    HICON hIcon = ExtractIcon(AfxGetInstanceHandle(), strPath, 0);
    if (!hIcon || hIcon == HICON(1))
        return -1;
    return nStoreIcon(int(SendMessage(CB_INSERTSTRING, WPARAM(nIndex), LPARAM(LPCTSTR(strPath)))), hIcon);
}

int CIconComboBox::nSetCurSel(int nIndex) { return int(SendMessage(CB_SETCURSEL, WPARAM(nIndex))); }

int CIconComboBox::nSelectFile(const CString& strText)
{
    int nIndex = int(SendMessage(CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(LPCTSTR(strText))));
    if (nIndex == CB_ERR && GetCount() > 0)
        nIndex = 0;
    return int(SendMessage(CB_SETCURSEL, WPARAM(nIndex)));
}

int CIconComboBox::nDeleteItem(int nIndex)
{
    const auto hIcon = HICON(SendMessage(CB_GETITEMDATA, WPARAM(nIndex)));
    const int nLeft = int(SendMessage(CB_DELETESTRING, WPARAM(nIndex)));
    if (nLeft != CB_ERR)
        vFreeIcon(hIcon);
    return nLeft;
}

int CIconComboBox::nDeleteFile(const CString& strText)
{
    const int nIndex = int(SendMessage(CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(LPCTSTR(strText))));
    return CIconComboBox::nDeleteItem(nIndex);
}

int CIconComboBox::nReservedPair(int, int) { return -1; }

int CIconComboBox::nReservedFirst(int) { return -1; }

int CIconComboBox::nReservedSecond(int) { return -1; }

void CIconComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMis) { lpMis->itemHeight = UINT(m_nIconHeight + 2); }

void CIconComboBox::vFillItem(LPDRAWITEMSTRUCT lpDis, int nBackColor, int nTextColor, bool bSelected)
{
    CDC* pDC = CDC::FromHandle(lpDis->hDC);
    CBrush brush(GetSysColor(nBackColor));
    CPen pen(PS_SOLID, 1, GetSysColor(nBackColor));
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Rectangle(&lpDis->rcItem);
    pDC->SetBkColor(GetSysColor(nBackColor));
    pDC->SetTextColor(GetSysColor(nTextColor));
    vDrawSelectedIcon(lpDis, bSelected);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

void CIconComboBox::DrawItem(LPDRAWITEMSTRUCT lpDis)
{
    CDC* pDC = CDC::FromHandle(lpDis->hDC);
    if (!pDC)
        return;
    if (m_hWnd && !IsWindowEnabled()) {
        CBrush brush(iconcombo::kDisabledGrey);
        CPen pen(PS_SOLID, 1, iconcombo::kDisabledGrey);
        CBrush* pOldBrush = pDC->SelectObject(&brush);
        CPen* pOldPen = pDC->SelectObject(&pen);
        vDrawSelectedIcon(lpDis, false);
        pDC->SelectObject(pOldBrush);
        pDC->SelectObject(pOldPen);
        return;
    }
    const bool bDraw = lpDis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT);
    if (bDraw && (lpDis->itemState & ODS_SELECTED))
        vFillItem(lpDis, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT, true);
    else if (bDraw)
        vFillItem(lpDis, COLOR_WINDOW, COLOR_WINDOWTEXT, false);
    if (lpDis->itemAction & ODA_FOCUS)
        pDC->DrawFocusRect(&lpDis->rcItem);
}

void CIconComboBox::vDrawSelectedIcon(LPDRAWITEMSTRUCT lpDis, bool)
{
    if (GetCurSel() == CB_ERR || GetCount() <= 0)
        return;
    const RECT& rc = lpDis->rcItem;
    const int x = rc.left + (rc.right - rc.left) / 2 - m_nIconWidth / 2;
    const int y = rc.top + (rc.bottom - rc.top) / 2 - m_nIconHeight / 2;
    DrawIcon(lpDis->hDC, x, y, HICON(lpDis->itemData));
}

CSize CRImageCombo::szThumbnail(int nWidth, int nHeight)
{
    const float fFactor = 64.0f / float(std::min(nWidth, nHeight));
    return CSize(int(float(nWidth) * fFactor), int(float(nHeight) * fFactor));
}

short CRImageCombo::nFillFromFolder(const CString& strPattern, const CString& strExtensions)
{
    m_imageList.Create(64, 32, ILC_COLORDDB, 0, 1);
    const int nSlash = strPattern.ReverseFind('\\');
    const CString strFolder = nSlash >= 0 ? strPattern.Left(nSlash + 1) : strPattern;
    short nCount = 0;
    int nStart = 0;
    while (nStart <= strExtensions.GetLength()) {
        int nComma = strExtensions.Find(',', nStart);
        if (nComma < 0)
            nComma = strExtensions.GetLength();
        CString strExt = strExtensions.Mid(nStart, nComma - nStart);
        strExt.Trim();
        nStart = nComma + 1;
        WIN32_FIND_DATA fd {};
        HANDLE hFind = FindFirstFile(strPattern + strExt, &fd);
        if (hFind == INVALID_HANDLE_VALUE)
            continue;
        do {
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && nAddImageFile(strFolder + fd.cFileName) != -1)
                ++nCount;
        } while (FindNextFile(hFind, &fd));
        FindClose(hFind);
    }
    return nCount;
}

int CRImageCombo::nAddImageFile(const CString& strPath)
{
    CImageObject image(strPath);
    if (!image.bIsLoaded())
        return -1;
    image.vBind();
    const int nBytes = DevIL::ilGetInteger(DevIL::kImageBytesPerPixel);
    if (nBytes != 3 && nBytes != 4)
        return -1;
    const CSize sz = szThumbnail(DevIL::ilGetInteger(DevIL::kImageWidth), DevIL::ilGetInteger(DevIL::kImageHeight));
    DevIL::iluScale(DevIL::ILuint(sz.cx), DevIL::ILuint(sz.cy), DevIL::ILuint(DevIL::ilGetInteger(DevIL::kImageDepth)));
    HDC hDC = m_hWnd ? ::GetDC(m_hWnd) : nullptr;
    HBITMAP hBitmap = DevIL::ilutConvertToHBitmap(hDC);
    if (hDC)
        ::ReleaseDC(m_hWnd, hDC);
    if (!hBitmap)
        return -1;
    CString strName = strPath.Mid(strPath.ReverseFind('\\') + 1);
    strName.MakeUpper();
    const int nIndex = int(SendMessage(CB_ADDSTRING, 0, LPARAM(LPCTSTR(strName))));
    if (iconcombo::bValidIndex(nIndex))
        SetItemData(nIndex, DWORD_PTR(INT_PTR(ImageList_AddMasked(m_imageList, hBitmap, RGB(0, 0, 0)))));
    DeleteObject(hBitmap);
    return nIndex;
}

int CRImageCombo::nAddTextItem(const CString& strText)
{
    const int nIndex = AddString(strText);
    if (iconcombo::bValidIndex(nIndex))
        SetItemData(nIndex, DWORD_PTR(INT_PTR(-1)));
    return nIndex;
}

void CRImageCombo::vDrawSelectedIcon(LPDRAWITEMSTRUCT lpDis, bool)
{
    if (GetCount() <= 0)
        return;
    const int nImage = int(INT_PTR(lpDis->itemData));
    if (nImage >= 0) {
        if (HICON hIcon = m_imageList.ExtractIcon(nImage)) {
            DrawIcon(lpDis->hDC, lpDis->rcItem.left, lpDis->rcItem.top, hIcon);
            DestroyIcon(hIcon);
        }
    }
    CRect rcText(lpDis->rcItem);
    rcText.left += m_nIconWidth + 4;
    if (int(lpDis->itemID) == -1)
        return;
    CString strText;
    GetLBText(int(lpDis->itemID), strText);
    const int nDot = strText.ReverseFind('.');
    if (nDot >= 0)
        strText = strText.Left(nDot);
    CDC::FromHandle(lpDis->hDC)->DrawText(strText, &rcText, DT_SINGLELINE | DT_VCENTER);
}
