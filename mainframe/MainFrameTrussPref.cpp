// The truss design settings sheet as the main window opens it.
#include "mainframe/MainFrame.h"

#include "app/IniSwitches.h"
#include "app/KapDoc.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinShow.h"
#include "platform/win32/ui/WinUser.h"
#include "project/DesignCodeNames.h"
#include "runtime/CrashLog.h"
#include "runtime/MenuHelpers.h"
#include "trussprops/RTrussPref.h"

namespace
{
constexpr UINT nSimplifiedInputCt = 33097;

// Returns the button that ended the sheet.
int nRunTrussPref(bool bSimplified, int nFlags)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return CRPropPrefSheet::nPressedCancel;
    CRTrussPref sheet(strGetCommandText(CMainFrame::ID_SETTINGS_TRUSS, 0, 0));
    sheet.m_bShowSimplified = bSimplified;
    sheet.nDoModalEx(nFlags);
    if (sheet.m_nPressed != CRPropPrefSheet::nPressedCancel)
        pDoc->vSetModified(true);
    // Pages applied before a Cancel may still have changed the drawing.
    if (sheet.m_bUpdateViews)
        pDoc->UpdateAllViews(nullptr);
    return sheet.m_nPressed;
}
} // namespace

void CMainFrame::vShowTrussSettings(bool bSimplified)
{
    if (nRunTrussPref(bSimplified, -1) == CRTrussPref::nSimplifiedId)
        PostMessage(WM_COMMAND, nSimplifiedInputCt);
}

void CMainFrame::OnSimplifiedTrussInput()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CString strLine;
    strLine.Format("vaduv.exe /c %s %s", (LPCTSTR)strGetCodeName(pDoc->eDesignCode), (LPCTSTR)strGetIniSwitches());
    // The input program is not part of this one: when it cannot be started
    // the user is told why rather than left waiting for it.
    if (WinExec(strLine, SW_SHOW) <= 31)
        CGLastError().nShowMessage(strLine, nullptr, MB_OK | MB_ICONWARNING);
}

void CMainFrame::OnSettingsTruss() { vShowTrussSettings(false); }

void CMainFrame::OnSettingsTrussSimplified() { vShowTrussSettings(true); }

void CMainFrame::OnSettingsTrussKeyed() { nRunTrussPref(false, 1); }
