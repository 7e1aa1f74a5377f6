// The settings sheets the main frame opens: the drawing-object defaults, the
// plan view's drawing support and the roof and program settings; and the
// small commands of the settings and window menus that switch a display
// option, refresh what the design program knows of the trusses, reset the
// toolbar layout or open the maker's web site.
#include "mainframe/MainFrame.h"
#include "runtime/QuoteLists.h"
#include "mainframe/DesignNameLists.h"
#include "mainframe/ProgramPreferences.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "core/RSelAr.h"
#include "designlink/TrussMarks.h"
#include "dialogs/RDrawAlt.h"
#include "dialogs/RDrawPref.h"
#include "dialogs/RPrefBracing.h"
#include "dialogs/RPrefSheet.h"
#include "drawing/RPolygon.h"
#include "floor/CassettePropertyDlg.h"
#include "floor/DeckingBoundaryDlg.h"
#include "floor/RCassette.h"
#include "floor/RDeckingBoundary.h"
#include "platform/afx/ui/AfxBars.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/ui/WinUser.h"
#include "project/RLayoutGrid.h"
#include "project/SettingsResolver.h"
#include "runtime/AppUtils.h"
#include "runtime/CrashLog.h"
#include "runtime/Guard.h"
#include "runtime/WebAddress.h"
#include "runtime/MenuHelpers.h"
#include "runtime/Profile.h"
#include "runtime/WindowHelpers.h"
#include "truss/TrussAr.h"
#include "views/KapView.h"

#include <vector>

namespace mainframesheets {
// The snap and grid page of the drawing-options sheet.
constexpr short nSnapPage = 1;
// The wall-type page of the roof settings.
constexpr short nWallTypePage = 1;
// The page of the wall types, admitted alone when one type is to be edited.
constexpr UINT nWallTypePagesMask = 0x400;
constexpr int nAllUpdateStages = 2047;
constexpr int nDefaultsUpdateStages = 8;
constexpr UINT nDeckingPagesMask = 0x8000 | 0x10000 | 0x20000;
constexpr UINT nCassettePagesMask = 0x40000;
constexpr int nCommonFloorMode = 245;
} // namespace mainframesheets

void CMainFrame::OnSettingsDrawingObjects()
{
    CRDrawPref sheet(strGetCommandText(ID_SETTINGS_DRAWING_OBJECTS, 0, 0));
    if (sheet.nDoModalEx(-1) != IDOK)
        return;
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->UpdateAllViews(nullptr);
}

void CMainFrame::OnPropertiesGrid()
{
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return;
    // The grid may change: the view draws afresh rather than from its recordings.
    pView->vResetCaches();
    CRDrawAlt sheet(CKapView::strGetDrawingPreferencesCaption(), &pView->showMode);
    sheet.vSetStartPage(mainframesheets::nSnapPage);
    pView->vEditDrawingPreferences(sheet);
}

void CMainFrame::OnPaperSpaceProperties()
{
    if (CKapView* pView = pGetActiveKapView())
        pView->vEditPaperSpaceProperties();
}

void CMainFrame::OnSettingsRoof()
{
    CRPrefSheet sheet(strGetCommandText(ID_SETTINGS_ROOF, 0, 0), CRPrefSheet::MODE_SETTINGS);
    sheet.m_pageProg.vLoad();
    if (sheet.nDoModalEx() != IDOK)
        return;
    sheet.m_pageProg.vStore();
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->vUpdateModel(mainframesheets::nAllUpdateStages);
}

// The floor defaults' pages are the caller's: the sheet itself adds only
// its printing pages, which these masks leave out.
static int nRunFloorDefaultsSheet(CKapDoc* pDoc, UINT nID)
{
    using namespace mainframesheets;
    CRPrefSheet sheet(strGetCommandText(CMainFrame::ID_SETTINGS_ROOF, 0, 0), CRPrefSheet::MODE_SETTINGS);
    CRDeckingComponentProp pageComponent;
    CRDeckingBoundaryGeneralProp pageArea;
    CRDeckingAncillariesProp pageAncillaries;
    CRCassetteMacroDetailDlg pageCassette;
    if (nID == CMainFrame::ID_PROPERTIES_DECKING)
    {
        sheet.m_nPageMask = nDeckingPagesMask;
        if (CRDeckingBoundary* pDefault = pDoc->pGetDefaultDeckingBoundary())
            for (CRDeckingPropBase* pPage : {static_cast<CRDeckingPropBase*>(&pageComponent),
                                             static_cast<CRDeckingPropBase*>(&pageArea),
                                             static_cast<CRDeckingPropBase*>(&pageAncillaries)})
            {
                pPage->m_aBoundaries.push_back(pDefault);
                sheet.vAddPageIfAllowed(pPage, -1);
            }
    }
    else
    {
        sheet.m_nPageMask = nCassettePagesMask;
        // The template every new cassette takes its macro details from.
        if (CRCassette* pDefault = pDoc->pGetDefaultCassette())
        {
            pageCassette.vAddCassette(pDefault);
            sheet.vAddPageIfAllowed(&pageCassette, -1);
        }
    }
    return sheet.nDoModalEx(-1);
}

BOOL CMainFrame::OnPropertiesDefaults(UINT nID)
{
    if (nID != ID_PROPERTIES_BRACING && nID != ID_PROPERTIES_DECKING && nID != ID_PROPERTIES_CASSETTE)
        return FALSE;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return TRUE;
    const int nResult = nID == ID_PROPERTIES_BRACING
                            ? nRunBracingPrefSheet(pDoc, ID_SETTINGS_ROOF, CRPrefSheet::MODE_SETTINGS, false)
                            : nRunFloorDefaultsSheet(pDoc, nID);
    if (nResult != IDOK)
        return TRUE;
    pDoc->SetModifiedFlag(TRUE);
    pDoc->vUpdateModel(mainframesheets::nDefaultsUpdateStages);
    pDoc->UpdateAllViews(nullptr);
    return TRUE;
}

void CMainFrame::OnProjectMode(UINT nID)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    const short nMode = nGetModeCommandValue(nID);
    if (pDoc->nGetCommonInt(mainframesheets::nCommonFloorMode) == nMode)
        return;
    pDoc->vSetCommonInt(mainframesheets::nCommonFloorMode, nMode);
    // The mode is kept with the project: a change left unmarked would be
    // lost on closing without the question to save it.
    pDoc->SetModifiedFlag(TRUE);
}

void CMainFrame::OnUpdateProjectMode(CCmdUI* pCmdUI)
{
    CKapDoc* pDoc = pGetActiveDoc();
    pCmdUI->Enable(pDoc != nullptr);
    pCmdUI->SetCheck(pDoc != nullptr &&
                     pDoc->nGetCommonInt(mainframesheets::nCommonFloorMode) == nGetModeCommandValue(pCmdUI->m_nID));
}

void CMainFrame::OnSwitchFloorMode()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    constexpr UINT nTrussMode = 33223, nFloorMode = 33224;
    OnProjectMode(pDoc->nGetCommonInt(mainframesheets::nCommonFloorMode) == 1 ? nTrussMode : nFloorMode);
}

void vEditSettingsSheet(CMainFrame* pFrame, CObject* pEditObject)
{
    if (bCheckFailed(pFrame != nullptr))
        return;
    CRPrefSheet sheet(strGetCommandText(CMainFrame::ID_SETTINGS_ROOF, 0, 0), CRPrefSheet::MODE_SETTINGS);
    if (pEditObject != nullptr)
    {
        sheet.m_pEditObject = pEditObject;
        sheet.m_nPageMask |= mainframesheets::nWallTypePagesMask;
    }
    sheet.vSetStartPage(mainframesheets::nWallTypePage);
    // Wall > Wall type... is about the walls: without a wall type to edit
    // the sheet offers the defaults of new walls, the current wall type
    // among them, and opens on them.
    sheet.m_bWithWallTypePage = pEditObject == nullptr;
    sheet.m_pageProg.vLoad();
    if (sheet.nDoModalEx(sheet.m_bWithWallTypePage ? short(CRPrefSheet::WALL_TYPE_PAGE_KEY) : short(-1)) != IDOK)
        return;
    // Stores the program settings and both local-cache keys, changed or not.
    sheet.m_pageProg.vStore();
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->vUpdateModel(mainframesheets::nAllUpdateStages);
}

void vEditSettingsSheet(CMainFrame* pFrame) { vEditSettingsSheet(pFrame, nullptr); }

void vOpenProgramPreferences(CWnd* pMainWnd, CRWallType* pType)
{
    vEditSettingsSheet(dynamic_cast<CMainFrame*>(pMainWnd), pType);
}

void CMainFrame::OnWallTypeSettings() { vEditSettingsSheet(this); }

namespace kvstatecommands
{
constexpr short nSectionStatus = 3;
constexpr short nKeyQtyInTrussList = 30;
constexpr int nAllStages = 2047;
constexpr int nCodeQuoteInfo = 32;
constexpr int nCodeUpdate3D = 19;
constexpr int nCodePreviousVersion = 35;
constexpr int nCodeStopDesign = 63;
constexpr DWORD nSectionNamesSize = 1024;

int nLinkCode(UINT nID)
{
    switch (nID) {
    case CMainFrame::ID_UPDATE_QUOTE_INFO: return nCodeQuoteInfo;
    case CMainFrame::ID_UPDATE_3D_INFO: return nCodeUpdate3D;
    default: return nCodePreviousVersion;
    }
}

// The maker's site is a setting of the application INI file: "WebSite" of
// section "Internet".
const char* const pszWebSection = "Internet";
const char* const pszWebKey = "WebSite";
} // namespace kvstatecommands

void CMainFrame::OnQtyInTrussList()
{
    using namespace kvstatecommands;
    m_nQtyInTrussList = m_nQtyInTrussList != 0 ? 0 : 1;
    vSetSetting(nSectionStatus, nKeyQtyInTrussList, m_nQtyInTrussList);
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->UpdateAllViews(nullptr);
}

void CMainFrame::OnUpdateQtyInTrussList(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_nQtyInTrussList != 0 ? 1 : 0);
}

void CMainFrame::OnShowGrid()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CRLayoutGrid* pGrid = pDoc->pGetLayoutGrid();
    pGrid->vSetActive(!pGrid->bIsActive());
    pDoc->SetModifiedFlag();
    pDoc->UpdateAllViews(nullptr);
}

void CMainFrame::OnUpdateShowGrid(CCmdUI* pCmdUI)
{
    CKapDoc* pDoc = pGetActiveDoc();
    pCmdUI->Enable(pDoc != nullptr);
    pCmdUI->SetCheck(pDoc != nullptr && pDoc->pGetLayoutGrid()->bIsActive() ? 1 : 0);
}

void CMainFrame::OnRefreshDesignData(UINT nID)
{
    using namespace kvstatecommands;
    CWaitCursor wait;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CRTrussAr aTrusses;
    pDoc->vGetCommandTrusses(aTrusses, false);
    CStringArray aNames;
    vGetTrussMarks(aTrusses, aNames);
    if (aNames.GetSize() == 0)
        return;
    pDoc->vUpdateModel(nAllStages);
    vWriteDesignNamesOfMarks(pDoc, aNames, 0, &m_wndStatusBar, true);
    CWnd* pZol = pGetZolWnd(pDoc, 1, 0, 1);
    if (pZol == nullptr)
        return;
    vSendZolCommand(pZol, nLinkCode(nID), strJoinStrings(aNames, "|"), true);
    if (nID == ID_UPDATE_QUOTE_INFO)
        vActivateFrameWindow(this, pZol);
}

void CMainFrame::OnStopDesignRun()
{
    vSendZolCommand(pGetZolWnd(nullptr, 0, 0, 1), kvstatecommands::nCodeStopDesign, "", false);
    vEndZolRun(false, pGetActiveDoc(), "", true);
}

void CMainFrame::OnCloseCachedProfiles()
{
    CString strQuestion;
    strQuestion.Format("Totalt %d filer \xf6ppna, st\xe4ng alla?", iGetNoOpenProfilesInCache());
    if (AfxMessageBox(strQuestion, MB_YESNO) == IDYES)
        vCloseAllProfilesInCache();
}

void CMainFrame::OnToggleLayoutAutoUpdate()
{
    m_bLayoutAutoUpdate = m_bLayoutAutoUpdate != 0 ? 0 : 1;
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return;
    if (m_bLayoutAutoUpdate != 0)
        // What was left undone while the switch was off is done now, for
        // every project: with nothing selected, no edit is taken as pending.
        for (CKapDoc* pDoc : CKapDoc::aGetOpenDocuments())
        {
            pDoc->vSetSelection(new CRSelAr);
            pDoc->vUpdateModel(kvstatecommands::nAllStages);
            pDoc->UpdateAllViews(nullptr);
        }
    pView->vResetCaches();
    pView->RedrawWindow();
}

void CMainFrame::OnUpdateToggleLayoutAutoUpdate(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_bLayoutAutoUpdate != 0 ? 1 : 0);
}

void CMainFrame::OnResetToolbars()
{
    using namespace kvstatecommands;
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    std::vector<char> names(nSectionNamesSize, '\0');
    const DWORD nLength = GetPrivateProfileSectionNames(names.data(), nSectionNamesSize, strIni);
    CStringArray aBarSections;
    for (DWORD i = 0; i < nLength && names[i] != '\0';) {
        const CString strSection(&names[i]);
        if (strSection.Find("BarStatus") >= 0)
            aBarSections.Add(strSection);
        i += DWORD(strSection.GetLength()) + 1;
    }
    for (INT_PTR i = 0; i < aBarSections.GetSize(); ++i)
        WritePrivateProfileString(aBarSections[i], nullptr, nullptr, strIni);
    vDockToolbars();
    vShowDockTools();
    RecalcLayout();
}

void CMainFrame::OnWebSiteEntry(UINT nID) { vOpenWebSite(nID); }

void CMainFrame::OnWebSite(UINT)
{
    using namespace kvstatecommands;
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    const CString strAddress = strGetProfileString(pszWebSection, pszWebKey, "", strIni);
    if (strAddress.IsEmpty()) {
        CString strText;
        strText.Format("No web address is set.\nEnter it as \"%s\" in section [%s] of %s.", pszWebKey, pszWebSection,
                       (LPCTSTR)strIni);
        AfxMessageBox(strText, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!bShellOpenMaximized(m_hWnd, strAddress))
        CGLastError().nShowMessage(nullptr, nullptr, MB_OK | MB_ICONWARNING);
}
