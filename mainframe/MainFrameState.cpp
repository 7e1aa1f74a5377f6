// Small state of the main frame that views, input steps and commands read
// and change.
#include "mainframe/MainFrame.h"
#include "project/RInfoSettingsDlg.h"
#include "views/KapView.h"

#include "app/KapDoc.h"
#include "commands/RCmd3DDrawingObject.h"
#include "core/RSelAr.h"
#include "platform/afx/ui/AfxBars.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinShow.h"
#include "truss/Truss.h"

// Zero means a long operation is running. vShowObjectInfo then returns at once, so the pane
// cleared here stays empty until a nonzero value is set again.
void CMainFrame::vSetIdle(int nIdle)
{
    m_bIdle = nIdle;
    // Information about the object under the pointer would be stale during
    // a long operation.
    if (nIdle == 0 && m_wndStatusBar.GetSafeHwnd() != nullptr)
        m_wndStatusBar.SetPaneText(1, "", TRUE);
}

void CMainFrame::vShowObjectInfo(CObject* pObject, int nType)
{
    if (m_bIdle == 0)
        return;
    // Stays empty for a null object, so the pane write at the end also clears the old text.
    CString strText;
    CKapView* pView = pGetActiveKapView();
    if (pObject != nullptr)
    {
        // The text is fetched even with tooltips off, because the status bar shows it regardless;
        // only the tip depends on m_bToolTips and a nonempty text.
        m_InfoSettings.vGetInfoText(pObject, nType, strText);
        if (m_bToolTips && pView != nullptr && !strText.IsEmpty())
            pView->vShowObjectTip(strText);
    }
    else if (pView != nullptr)
        pView->vHideObjectTip();
    if (m_wndStatusBar.GetSafeHwnd() != nullptr)
        m_wndStatusBar.SetPaneText(1, strText, TRUE);
}

void CMainFrame::vEditInfoSettings()
{
    CRInfoSettingsDlg dlg(m_InfoSettings, m_nInfoSize, this);
    if (dlg.DoModal() != IDOK || m_wndStatusBar.GetSafeHwnd() == nullptr)
        return;
    // The info size becomes the pane's width, and is set before the status bar is asked to apply
    // it.
    m_wndStatusBar.m_nInfoWidth = m_nInfoSize;
    m_wndStatusBar.vApplyInfoVisible();
}

// The sum is meant to wrap in 16 bits: 33223 + 32313 = 65536 gives 0, and 33224 gives 1. Changing
// the command ids therefore changes the mode values kept with projects.
short nGetModeCommandValue(UINT nCommand) { return static_cast<short>(nCommand + 32313); }

void CMainFrame::OnOpenTrussPdf()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pDoc->pGetSelection() == nullptr)
        return;
    CObArray aTrusses;
    vGetObjectsOfType(*pDoc->pGetSelection(), nTrussType, aTrusses);
    // The trusses must be collected before this call empties the selection. It also runs when no
    // truss was selected, so the command clears the selection either way.
    pDoc->pGetSelection()->vDeselectAll();
    if (aTrusses.GetSize() == 0)
        return;
    // Only the first selected truss is opened, however many were selected.
    const auto* pTruss = DYNAMIC_DOWNCAST(CRTruss, aTrusses[0]);
    const CString strPdf = pTruss != nullptr ? pTruss->strGetPdfPath(pDoc) : CString();
    // A sheet that cannot be shown is the shell's to report.
    if (!strPdf.IsEmpty())
        ShellExecute(nullptr, "open", strPdf, nullptr, nullptr, SW_SHOWNORMAL);
}

void CMainFrame::OnDraw3DObject() { vSetCommand(new CRCmd3DDrawingObject(ID_DRAW_ONE_3D_OBJECT)); }
