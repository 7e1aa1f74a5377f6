// The plan view's drawing options: what the view hands to the sheet, and
// what it takes back and redraws after OK.
#include "views/KapView.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "dialogs/RDrawAlt.h"
#include "drawing/RPickMode.h"
#include "drawing/RShowMode.h"
#include "drawing/RSnapMode.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/RLayoutGrid.h"
#include "runtime/MenuHelpers.h"

namespace kapviewprefs {
constexpr int nLevelFlag = 37;
// With load transfer shown, what the display shows follows the trusses'
// design state: a display change brings that stage up to date.
constexpr int nLoadTransferFlag = 29;
constexpr int nDesignStateStage = 128;
// The package dialogs' sheet is named after the detail view's command in
// its own menu.
constexpr UINT nPackageSheetCommand = 33105;
constexpr UINT nPackageSheetMenu = 332;
} // namespace kapviewprefs

CString CKapView::strGetDrawingPreferencesCaption()
{
    return strGetCommandText(ID_DRAWING_PREFERENCES, 0, 0);
}

void CKapView::OnDrawingPreferences()
{
    CRDrawAlt sheet(strGetDrawingPreferencesCaption(), &showMode, nullptr);
    vEditDrawingPreferences(sheet);
}

bool CKapView::vEditDrawingPreferences(CRDrawAlt& sheet)
{
    using namespace kapviewprefs;
    CKapDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return false;
    CKapApp* pApp = pGetKapApp();
    CRSnapPage& snap = sheet.m_pageSnap;

    const short nLevel = showMode.nGetFlag(nLevelFlag);
    sheet.m_pageShow.m_nLevel = nLevel;
    short nPickSetting = 0, nRangePercent = 0;
    int nPickMode = 0;
    pDoc->pGetPickMode()->vGet(nPickSetting, nRangePercent, nPickMode);
    snap.m_nPickKind = nPickSetting;
    snap.m_lPickSize = nRangePercent;
    snap.m_bPickInfinite = nPickMode;
    const int nSnapFlags = pDoc->pGetSnapMode()->nGetFlags();
    snap.vSetSnapFlags(nSnapFlags);
    if (pApp != nullptr)
    {
        snap.m_bSnapPreview = pApp->m_nSnapCross;
        snap.m_bBufferedOutput = pApp->m_bBufferedOutput;
        snap.m_bOpenGLLayout = pApp->m_bUseOpenGL2D;
    }
    pDoc->pGetLayoutGrid()->vExchange(true, snap);

    if (sheet.DoModal() != IDOK)
        return false;

    const short nNewLevel = sheet.m_pageShow.m_nLevel;
    showMode.vSetFlag(nLevelFlag, nNewLevel);
    const bool bDisplayChanged = nNewLevel != nLevel || sheet.m_pageShow.m_bChanged;
    if (bDisplayChanged && showMode.uGetFlag(nLoadTransferFlag) != 0)
        pDoc->vUpdateModel(nDesignStateStage);
    const bool bColoursChanged = sheet.m_pageColor.m_bChanged != 0;
    if (bColoursChanged)
        if (auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
            pFrame->vRepaintToolbars();
    if (pApp != nullptr)
        pApp->m_bUseOpenGL2D = snap.m_bOpenGLLayout != 0 ? 1 : 0;

    const bool bCassetteChanged = sheet.m_pageTralvek.m_bChanged || sheet.m_pageTralvek.m_bTralvekChanged;
    const bool bGridChanged = snap.bGridChanged();
    pDoc->pGetLayoutGrid()->vExchange(false, snap);
    if (bDisplayChanged || bColoursChanged || bGridChanged || bCassetteChanged)
    {
        // The extents are measured anew: a display change can show or hide
        // objects that reach beyond the area shown before.
        pDoc->vUpdateView(this);
        pDoc->vSetModified(false);
        Invalidate(TRUE);
        UpdateWindow();
    }

    if (snap.m_nPickKind != nPickSetting || snap.m_lPickSize != nRangePercent || snap.m_bPickInfinite != nPickMode)
        pDoc->pGetPickMode()->vSet(snap.m_nPickKind, (short)snap.m_lPickSize, snap.m_bPickInfinite);
    if (snap.nGetSnapFlags() != nSnapFlags)
    {
        pDoc->pGetSnapMode()->vSetFlags(snap.nGetSnapFlags());
        pDoc->vSetModified(false);
    }
    if (pApp != nullptr)
    {
        pApp->m_nSnapCross = snap.m_bSnapPreview;
        pApp->m_bBufferedOutput = snap.m_bBufferedOutput != 0 ? 1 : 0;
    }
    return true;
}

bool CKapView::bEditPackageDisplayFlags(CWnd* pParent)
{
    using namespace kapviewprefs;
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return false;
    CRShowMode& mode = pView->showMode;
    CRPropertySheet sheet(strGetCommandText(nPackageSheetCommand, 0, nPackageSheetMenu), pParent);
    CRShowPage pageShow(&mode);
    CRShow3DPage page3D(&mode);
    pageShow.m_nLevel = mode.nGetFlag(nLevelFlag);
    sheet.AddPage(&pageShow);
    sheet.AddPage(&page3D);
    if (sheet.DoModal() != IDOK)
        return false;
    mode.vSetFlag(nLevelFlag, pageShow.m_nLevel);
    if (CKapDoc* pDoc = pView->GetDocument())
        pDoc->SetModifiedFlag(TRUE);
    pView->Invalidate(TRUE);
    return true;
}
