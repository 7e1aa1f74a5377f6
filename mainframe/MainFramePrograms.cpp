// The outside programs the user configured for the File menu: their entries
// in the "External program" submenu, their icons, and starting one for the
// active project.
#include "mainframe/MainFrame.h"

#include "app/KapDoc.h"
#include "dialogs/ExecPropDlg.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCImage.h"
#include "platform/afx/ui/AfxMenu.h"
#include "platform/afx/ui/AfxToolTip.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/MenuHelpers.h"

#include <cstring>

std::vector<CRExecProg> CMainFrame::m_aExecProgs;

namespace frameprograms
{
enum : UINT
{
    ID_EXIT = 57665,
    ID_FIRST_PROGRAM = 33176,
    // The submenu has room for five programs.
    nProgramSlots = 5,
    IDS_PROGRAM_SHORTCUT = 64920,
    IDS_PROGRAM_NAME = 64921,
    IDB_PROGRAMS = 610,
    TOOLBAR_PROGRAMS = 16,
};
constexpr int nIconStep = 16;
constexpr int nLongestIconPath = 259;

CString strLoad(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

const CRExecProg* pProgramAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= int(CMainFrame::m_aExecProgs.size()))
        return nullptr;
    return &CMainFrame::m_aExecProgs[size_t(nIndex)];
}

CString strActiveDocPath()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->GetPathName() : CString();
}

// Windows hands back 1 for a file that is of no kind that carries icons.
bool bIsIcon(HICON hIcon) { return reinterpret_cast<UINT_PTR>(hIcon) > 1; }

HICON hAssociatedIcon(const CString& strPath)
{
    if (strPath.IsEmpty() || strPath.GetLength() > nLongestIconPath)
        return nullptr;
    char szPath[nLongestIconPath + 1] = {};
    std::strncpy(szPath, strPath, nLongestIconPath);
    WORD nIcon = 0;
    return ExtractAssociatedIcon(AfxGetInstanceHandle(), szPath, &nIcon);
}

// The program file's own first icon, else the icon of its document
// argument's kind, else that of the program file's kind.
HICON hProgramIcon(const CRExecProg& prog, const CString& strDocPath)
{
    CString strProgram, strArgument;
    prog.vExpand(strDocPath, strProgram, strArgument);
    HICON hIcon = strProgram.IsEmpty() ? nullptr : ExtractIcon(AfxGetInstanceHandle(), strProgram, 0);
    if (bIsIcon(hIcon))
        return hIcon;
    if (!strArgument.IsEmpty())
        if (HICON hArgument = hAssociatedIcon(strArgument))
            return hArgument;
    return hAssociatedIcon(strProgram);
}
} // namespace frameprograms

int nGetProgramIndex(UINT nID) { return int(nID) - int(frameprograms::ID_FIRST_PROGRAM); }

CString strGetProgramShortcut(int n)
{
    CString str;
    str.Format(frameprograms::strLoad(frameprograms::IDS_PROGRAM_SHORTCUT), n);
    return str;
}

CString strGetProgramName(UINT nID)
{
    const int nIndex = nGetProgramIndex(nID);
    CString strName;
    if (const CRExecProg* pProg = frameprograms::pProgramAt(nIndex))
        strName = pProg->strGetMenuText();
    if (strName.IsEmpty())
        strName.Format(frameprograms::strLoad(frameprograms::IDS_PROGRAM_NAME), nIndex + 1);
    return strName;
}

void vDrawIcon16(CDC* pDC, HICON hIcon, int x)
{
    constexpr int nCanvas = 42, nIcon = 32, nSmall = 16;
    CWindowDC dcScreen(nullptr);
    CDC dcIcon;
    CBitmap bmCanvas;
    if (dcIcon.CreateCompatibleDC(pDC) && bmCanvas.CreateCompatibleBitmap(&dcScreen, nCanvas, nCanvas)) {
        CBitmap* pOld = dcIcon.SelectObject(&bmCanvas);
        dcIcon.FillSolidRect(0, 0, nCanvas, nCanvas, GetSysColor(COLOR_BTNFACE));
        DrawIcon(dcIcon.GetSafeHdc(), 0, 0, hIcon);
        pDC->StretchBlt(x, 0, nSmall, nSmall, &dcIcon, 0, 0, nIcon, nIcon, SRCCOPY);
        dcIcon.SelectObject(pOld);
    }
    DestroyIcon(hIcon);
}

void CMainFrame::vBuildProgramMenu()
{
    using namespace frameprograms;
    CMenu* pFile = pFindSubMenu(GetMenu(), ID_EXIT);
    CMenu* pPrograms = pFindSubMenu(pFile, ID_PROGRAM_SETTINGS);
    if (pPrograms == nullptr)
        return;
    for (int i = int(pPrograms->GetMenuItemCount()) - 1; i >= 0; --i)
        if (pPrograms->GetMenuItemID(i) - UINT(ID_FIRST_PROGRAM) <= 4u)
            pPrograms->DeleteMenu(UINT(i), MF_BYPOSITION);
    for (size_t i = 0; i < m_aExecProgs.size(); ++i) {
        const UINT nID = ID_FIRST_PROGRAM + UINT(i);
        pPrograms->InsertMenu(UINT(i), MF_BYPOSITION | MF_STRING, nID,
                              strGetProgramName(nID) + strGetProgramShortcut(int(i) + 1));
    }
    vBuildProgramToolbarImages();
}

void CMainFrame::vBuildProgramToolbarImages()
{
    using namespace frameprograms;
    CBitmap bmPrograms;
    CDC dcPrograms;
    if (!bmPrograms.LoadBitmap(IDB_PROGRAMS) || !dcPrograms.CreateCompatibleDC(nullptr))
        return;
    CBitmap* pOld = dcPrograms.SelectObject(&bmPrograms);
    const CString strDocPath = strActiveDocPath();
    for (size_t i = 0; i < m_aExecProgs.size(); ++i)
        if (HICON hIcon = hProgramIcon(m_aExecProgs[i], strDocPath); bIsIcon(hIcon))
            vDrawIcon16(&dcPrograms, hIcon, nIconStep * int(i));
    dcPrograms.SelectObject(pOld);
    CRToolBar& bar = m_wndToolBars[TOOLBAR_PROGRAMS];
    bar.SetBitmap(static_cast<HBITMAP>(bmPrograms.Detach()));
    if (bar.GetSafeHwnd() != nullptr)
        bar.Invalidate();
}

void CMainFrame::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    CMDIFrameWnd::OnUpdateFrameMenu(hMenuAlt);
    vBuildProgramMenu();
}

void CMainFrame::OnProgramSettings()
{
    CRExecPropDlg dlg(&m_aExecProgs, this);
    if (dlg.DoModal() != IDOK)
        return;
    vSaveExtProgs(m_aExecProgs);
    vBuildProgramMenu();
}

void CMainFrame::OnStartProgram(UINT nID)
{
    if (const CRExecProg* pProg = frameprograms::pProgramAt(nGetProgramIndex(nID)))
        bStartExtProg(*pProg, frameprograms::strActiveDocPath());
}

void CMainFrame::OnUpdateStartProgram(CCmdUI* pCmdUI)
{
    const CRExecProg* pProg = frameprograms::pProgramAt(nGetProgramIndex(pCmdUI->m_nID));
    pCmdUI->Enable(pProg != nullptr && !pProg->m_strCommandLine.IsEmpty());
}

BOOL CMainFrame::OnProgramToolTip(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* pInfo = reinterpret_cast<NMTTDISPINFO*>(pNMHDR);
    UINT_PTR nCtrl = pNMHDR->idFrom;
    if ((pInfo->uFlags & TTF_IDISHWND) != 0)
        nCtrl = UINT_PTR(::GetDlgCtrlID(HWND(nCtrl)));
    CString strTip;
    if (nCtrl >= ID_PROGRAM_FIRST && nCtrl <= ID_PROGRAM_LAST)
    {
        strTip = strGetProgramName(UINT(nCtrl));
        // The tip window stays above the program's own windows; a request a
        // bar makes for itself names the bar, which keeps its place.
        if (pNMHDR->hwndFrom != nullptr && (::GetWindowLong(pNMHDR->hwndFrom, GWL_STYLE) & WS_CHILD) == 0)
            ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    else
    {
        // The tip follows the prompt the status bar shows for the button.
        const UINT nMapped = nCtrl != 0 ? nMapCommandMessage(UINT(nCtrl)) : 0;
        CString str;
        const int nNewLine = nMapped != UINT(nCtrl) && str.LoadString(nMapped) ? str.Find('\n') : -1;
        if (nNewLine < 0)
            return FALSE;
        strTip = str.Mid(nNewLine + 1);
    }
    std::strncpy(pInfo->szText, strTip, sizeof(pInfo->szText) - 1);
    pInfo->szText[sizeof(pInfo->szText) - 1] = '\0';
    *pResult = 0;
    return TRUE;
}
