#include "dialogs/Hyperlink.h"

#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinUser.h"

#include <map>
#include <string>

namespace kvHyperlink {

const char* const kOriginalProc = "_Hyperlink_Original_Proc_";
const char* const kOriginalFont = "_Hyperlink_Original_Font_";
const char* const kUnderlineFont = "_Hyperlink_Underline_Font_";
const char* const kFromStatic = "_Hyperlink_From_Static_";

// The window properties of the links and their parents.
std::map<HWND, std::map<std::string, HANDLE>>& rProps()
{
    static std::map<HWND, std::map<std::string, HANDLE>> s_props;
    return s_props;
}

void vSetProp(HWND hWnd, const char* pszName, HANDLE h) { rProps()[hWnd][pszName] = h; }

HANDLE hGetProp(HWND hWnd, const char* pszName)
{
    auto it = rProps().find(hWnd);
    if (it == rProps().end())
        return nullptr;
    auto itName = it->second.find(pszName);
    return itName == it->second.end() ? nullptr : itName->second;
}

void vRemoveProp(HWND hWnd, const char* pszName)
{
    auto it = rProps().find(hWnd);
    if (it == rProps().end())
        return;
    it->second.erase(pszName);
    if (it->second.empty())
        rProps().erase(it);
}

WNDPROC pfnOriginal(HWND hWnd) { return reinterpret_cast<WNDPROC>(hGetProp(hWnd, kOriginalProc)); }

LRESULT CALLBACK lParentProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC pfnPrevious = pfnOriginal(hWnd);
    switch (message) {
    case WM_CTLCOLORSTATIC: {
        const LRESULT lResult = CallWindowProc(pfnPrevious, hWnd, message, wParam, lParam);
        if (hGetProp(reinterpret_cast<HWND>(lParam), kFromStatic))
            if (CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam)))
                pDC->SetTextColor(HYPERLINK_COLOUR);
        return lResult;
    }
    case WM_DESTROY:
        SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnPrevious));
        vRemoveProp(hWnd, kOriginalProc);
        break;
    }
    return CallWindowProc(pfnPrevious, hWnd, message, wParam, lParam);
}

HCURSOR hLinkCursor()
{
    HCURSOR hCursor = LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(32513));
    return hCursor ? hCursor : LoadCursor(nullptr, IDC_ARROW);
}

LRESULT CALLBACK lLinkProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC pfnPrevious = pfnOriginal(hWnd);
    switch (message) {
    case WM_SETCURSOR:
        SetCursor(hLinkCursor());
        return TRUE;
    case WM_MOUSEMOVE:
        if (GetCapture() != hWnd && GetFocus() == hWnd) {
            SendMessage(hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(hGetProp(hWnd, kUnderlineFont)), FALSE);
            InvalidateRect(hWnd, nullptr, FALSE);
            SetCapture(hWnd);
        } else {
            RECT rc;
            GetWindowRect(hWnd, &rc);
            POINT pt {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ClientToScreen(hWnd, &pt);
            if (!PtInRect(&rc, pt)) {
                SendMessage(hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(hGetProp(hWnd, kOriginalFont)), FALSE);
                InvalidateRect(hWnd, nullptr, FALSE);
                ReleaseCapture();
            }
        }
        break;
    case WM_DESTROY: {
        SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnPrevious));
        SendMessage(hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(hGetProp(hWnd, kOriginalFont)), FALSE);
        if (HANDLE hUnderline = hGetProp(hWnd, kUnderlineFont))
            DeleteObject(hUnderline);
        for (const char* pszName : {kOriginalProc, kOriginalFont, kUnderlineFont, kFromStatic})
            vRemoveProp(hWnd, pszName);
        break;
    }
    }
    return CallWindowProc(pfnPrevious, hWnd, message, wParam, lParam);
}

} // namespace kvHyperlink

HANDLE GetHyperlinkProp(HWND hWnd, LPCTSTR lpszName) { return kvHyperlink::hGetProp(hWnd, lpszName); }

BOOL bConvertStaticToHyperlink(HWND hCtrl)
{
    using namespace kvHyperlink;
    HWND hParent = GetParent(hCtrl);
    if (hParent) {
        WNDPROC pfnParent = reinterpret_cast<WNDPROC>(GetWindowLongPtr(hParent, GWLP_WNDPROC));
        if (pfnParent != &lParentProc) {
            vSetProp(hParent, kOriginalProc, reinterpret_cast<HANDLE>(pfnParent));
            SetWindowLongPtr(hParent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&lParentProc));
        }
    }
    SetWindowLong(hCtrl, GWL_STYLE, GetWindowLong(hCtrl, GWL_STYLE) | SS_NOTIFY);

    vSetProp(hCtrl, kOriginalProc, reinterpret_cast<HANDLE>(GetWindowLongPtr(hCtrl, GWLP_WNDPROC)));
    SetWindowLongPtr(hCtrl, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&lLinkProc));

    HFONT hOriginal = reinterpret_cast<HFONT>(SendMessage(hCtrl, WM_GETFONT, 0, 0));
    vSetProp(hCtrl, kOriginalFont, hOriginal);
    LOGFONT lf {};
    if (!hOriginal || !GetObject(hOriginal, sizeof lf, &lf))
        GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    lf.lfUnderline = TRUE;
    vSetProp(hCtrl, kUnderlineFont, CreateFontIndirect(&lf));
    vSetProp(hCtrl, kFromStatic, reinterpret_cast<HANDLE>(1));
    return TRUE;
}

BOOL bConvertDlgItemToHyperlink(HWND hDlg, int nID) { return bConvertStaticToHyperlink(GetDlgItem(hDlg, nID)); }
