/*
 * Builds and runs the sheet of project-wide truss settings. nDoModalEx picks the pages from the
 * document's restriction, design code and active formats, stores an undo step, shows the sheet and
 * takes the pages out again, since several of them live only for that one showing. While the sheet
 * is open it carries data between pages: a width published by the infill or marks page stays in
 * its members until vSyncLooseTimberWidth hands it over. Apply is either a direct call on the
 * active page or a command forwarded to it. Two free helpers locate system files and fill a web
 * type list.
 */
#include "trussprops/RTrussPref.h"
#include "trussprops/RTrussLadder.h"

#include "app/DpiScale.h"
#include "app/KapDoc.h"
#include "loads/RSupportRecord.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/brelutils/LMWebTypes.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/ui/WinUser.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"
#include "trussprops/RPageObserver.h"
#include "trussprops/RPrefCode.h"
#include "trussprops/RPrefLittra.h"
#include "trussprops/RPrefHip.h"
#include "trussprops/RPrefValley.h"
#include "trussprops/RPrefInfill.h"
#include "trussprops/RPrefMain.h"
#include "trussprops/RTrussPricingDlg.h"
#include "trussprops/RTrussTopHat.h"
#include "trussprops/RTrussTralvek.h"
#include "trussprops/RRimJoistProp.h"
#include "trussprops/RFloorTrussProp.h"
#include "views/KapMenu.h"

namespace
{
constexpr UINT nSimplifiedTextCt = 64775;
constexpr UINT nApplyTextCt = 62941;
constexpr int nLoadPageKeyCt = 2;
constexpr int nLooseTimberFamilyCt = 5;
constexpr int nFloorTrussFamilyCt = 10;
constexpr int nRimJoistFamilyCt = 11;
constexpr int nJoistFamilyCt = 8;
constexpr int nTemplateSettingCt = 142;
constexpr int nSimplifiedLeftCt = 7;

// The sheet reopens on the page last left, for the whole program run.
short g_nTrussPrefStartPage = 0;

CString strPrefText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

// The child's rectangle in the parent's client coordinates, the form that Create and MoveWindow
// expect for a child window; GetWindowRect alone gives screen coordinates.
CRect rcChild(CWnd* pParent, CWnd* pChild)
{
    CRect rc;
    pChild->GetWindowRect(&rc);
    pParent->ScreenToClient(&rc);
    return rc;
}
} // namespace

CRPrefNoApply::CRPrefNoApply(UINT nIDTemplate) : CRPropPage(nIDTemplate) {}

BOOL CRPrefNoApply::OnSetActive()
{
    const BOOL bResult = CRPropPage::OnSetActive();
    // The button exists only after vCreateApplyButton has run, so a sheet without it is normal
    // here and nothing is switched off.
    if (m_pSheet != nullptr)
        if (CWnd* pApply = m_pSheet->GetDlgItem(CRTrussPref::nApplyId))
            pApply->EnableWindow(FALSE);
    return bResult;
}

BEGIN_MESSAGE_MAP(CRTrussPref, CRPropPrefSheet)
    ON_BN_CLICKED(CRTrussPref::nApplyId, OnApplyToAll)
    ON_BN_CLICKED(CRTrussPref::nSimplifiedId, OnSimplified)
    ON_MESSAGE(CRTrussPref::nSmallBuildingsMsg, OnSmallBuildingsAvailable)
END_MESSAGE_MAP()

CRTrussPref::CRTrussPref(LPCTSTR pszCaption, CWnd* pParentWnd)
    : CRPropPrefSheet(pszCaption, pParentWnd), m_pPageInfill(std::make_unique<CRPrefInfill>())
{
    // The base works on the global through this pointer, so the remembered page outlives this
    // sheet object.
    m_pnStartPage = &g_nTrussPrefStartPage;
    m_pageDraw.m_bDefaults = true;
    if (CKapDoc* pDoc = pGetActiveDoc())
        m_bUseTemplate = pDoc->nGetCommonInt(nTemplateSettingCt) != 0;
}

// Defined here and not in the header because the unique_ptr members need the complete page classes
// to delete them, and the header only forward-declares those.
CRTrussPref::~CRTrussPref() = default;

// The return value without a document, 2, equals IDCANCEL, so a caller that tests for IDOK treats
// both cases alike. The order of the AddPage calls is the order of the tabs.
int CRTrussPref::nDoModalEx(int nFlags)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return 2;
    const bool bRestricted = pDoc->bIsRestricted();

    // Every showing starts with the widths unpublished.
    m_bTrussMarkWidthSingle = m_bInfillWidthSingle = false;
    m_dTrussMarkWidth = m_dInfillWidth = 0.0;

    AddPage(&m_pageDraw);
    m_pPageCode = std::make_unique<CRPrefCode>();
    // Set before the sheet is shown, because the page reads its mode when its window is created,
    // which happens no earlier than DoModal.
    m_pPageCode->m_bSettingsMode = true;
    AddPage(m_pPageCode.get());
    // Made for this one showing, on the document's defaults.
    CRTrussPricingDlg pagePricing(pDoc->pGetPricing());
    AddPage(&pagePricing);
    m_pPageMarks = std::make_unique<CRPrefLittra>();
    AddPage(m_pPageMarks.get());
    vAddPage(&m_pageLoad, nLoadPageKeyCt);
    // The main page receives a pointer to this list, not a copy of it, so the list is emptied of
    // the previous showing's entries and filled before that page is made.
    m_listObservers.RemoveAll();
    vAddObserver(m_listObservers, &m_pageTimb);
    m_pPageMain = std::make_unique<CRPrefMain>(&m_listObservers);
    AddPage(&m_pageTimb);
    // A restricted project has no roof members: of their pages only infill.
    if (!bRestricted)
    {
        AddPage(m_pPageMain.get());
        m_pPageHip = std::make_unique<CRPrefHip>();
        m_pPageHip2 = std::make_unique<CRPrefHip2>();
        m_pPageHipRaft = std::make_unique<CRPrefHipRaft>();
        m_pPageOnTop = std::make_unique<CRPrefOnTop>();
        m_pPageStub = std::make_unique<CRPrefStub>();
        m_pPageLadder = std::make_unique<CRTrussLadder>();
        AddPage(m_pPageHip.get());
        AddPage(m_pPageHip2.get());
        AddPage(m_pPageHipRaft.get());
        AddPage(m_pPageOnTop.get());
        AddPage(m_pPageLadder.get());
    }
    // The infill page is made in the constructor and kept between showings, unlike the other
    // unique_ptr pages, which are made here and reset after DoModal.
    AddPage(m_pPageInfill.get());
    CRTrussTopHat pageTopHat;
    pageTopHat.m_nMode = 1;
    if (!bRestricted)
    {
        AddPage(m_pPageStub.get());
        AddPage(&pageTopHat);
    }
    // The metal-web joist defaults, restricted or not.
    CRTrussTralvek pageJoist;
    pageJoist.m_bSettingsMode = 1;
    pageJoist.vUseJoistTitle();
    AddPage(&pageJoist);
    // Attic boards are designed only under these codes.
    if (const int nCode = pDoc->eDesignCode; nCode >= 101 && nCode <= 112 && nCode != 110)
    {
        AddPage(&m_pageAttic);
        m_pageAttic.m_nMode = 1;
    }

    // Floor trusses and rim joists have pages of their own in a project that
    // uses them (rim joists only in a restricted one).
    CRFloorTrussProp pageFloorTruss(pDoc);
    CRRimJoistProp pageRimJoist(pDoc);
    // Both pages are constructed whether or not they are added: they have to be alive throughout
    // DoModal, which an object declared inside the if would not be.
    if (CRFormats* pCatalogue = pDoc->pGetFormats())
    {
        if (pCatalogue->bIsActive(nFloorTrussFamilyCt, 0))
            AddPage(&pageFloorTruss);
        if (bRestricted && pCatalogue->bIsActive(nRimJoistFamilyCt, 0))
            AddPage(&pageRimJoist);
    }

    // The index is the variant number, and the shorter of the two counts ends the list. With 6
    // variants and 4 timber entries it gets 4 elements, and bFollowsMaterial answers true for
    // variants 4 and 5.
    m_aLooseTimberAlternatives.RemoveAll();
    if (CRFormats* pFormats = pDoc->pGetFormats())
        for (int i = 0; i < pFormats->nGetVariantCount(nLooseTimberFamilyCt) && i < pFormats->nGetTimberEntryCount();
             ++i)
            m_aLooseTimberAlternatives.Add((UINT)pFormats->nGetAlternative(i));

    // The wizard starts on the first page. Otherwise a clear bit 0x8000 means that the low word is
    // a page key, so 2 opens the load page, while -1 has the bit set and leaves the remembered
    // page in force.
    if (m_bWizard)
        vSetStartPage(0);
    else if ((nFlags & 0x8000) == 0)
        vSetStartPageByKey(nFlags & 0xFFFF);

    // The step has to be stored before the pages can write to the document. Cancel drops it again,
    // so that a cancelled showing leaves no empty entry in the undo list.
    pDoc->vStoreUndoStep(0, 0);
    const int nResult = (int)DoModal();
    if (nResult == IDCANCEL)
        pDoc->vDiscardUndoStep();
    m_bLoadTransferChanged = m_pageLoad.m_bLoadTransferChanged;
    // The pages made for this showing end with it; the sheet must not keep them.
    while (GetPageCount() > 0)
        RemovePage(GetPageCount() - 1);
    // Reset only after RemovePage has dropped the sheet's pointers to these pages; the local pages
    // above are destroyed on return and rely on the same loop.
    m_pPageMain.reset();
    m_pPageCode.reset();
    m_pPageMarks.reset();
    m_pPageHip.reset();
    m_pPageHip2.reset();
    m_pPageHipRaft.reset();
    m_pPageOnTop.reset();
    m_pPageLadder.reset();
    m_pPageStub.reset();
    m_listObservers.RemoveAll();
    return nResult;
}

// Runs inside the base's OnInitDialog once the wizard buttons exist, so that
// the buttons added here are anchored with the others.
void CRTrussPref::vArrangeButtons()
{
    // The base goes first: the buttons added below are positioned from OK and Cancel as it leaves
    // them.
    CRPropPrefSheet::vArrangeButtons();
    if (m_bWizard || m_bShowSimplified)
        vCreateSimplifiedButton();
    if (m_bWizard)
        return;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    // Apply needs a member to work on. With 10 members of which 4 are flagged the button is made;
    // with none at all, or with all 10 flagged, it is left out.
    CRTrussAr* pAll = pDoc->pGetAllTrussAr();
    if (pAll->GetSize() > 0 && pAll->GetSize() != nCountFlaggedTrusses(*pAll))
        vCreateApplyButton();
}

void CRTrussPref::vCreateSimplifiedButton()
{
    CWnd* pCancel = GetDlgItem(IDCANCEL);
    if (pCancel == nullptr)
        return;
    // The new button copies Cancel's width, top and bottom and sits at the left edge of the sheet,
    // at a margin scaled to the screen's DPI.
    CRect rc = rcChild(this, pCancel);
    const int nWidth = rc.Width();
    rc.left = nScaleByDpi(nSimplifiedLeftCt);
    rc.right = rc.left + nWidth;
    m_btnSimplified.Create(strPrefText(nSimplifiedTextCt), WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc, this,
                           nSimplifiedId);
    // A button made with Create starts with the system font, so it is given the sheet's font to
    // match the others.
    m_btnSimplified.SendMessage(WM_SETFONT, (WPARAM)SendMessage(WM_GETFONT), TRUE);
    // Two moves in the z-order, which is also the tab order: first the new button goes behind
    // Cancel, then Cancel behind the new button. The result is that Tab reaches the new button
    // just before Cancel.
    m_btnSimplified.SetWindowPos(pCancel, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    pCancel->SetWindowPos(&m_btnSimplified, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CRTrussPref::vCreateApplyButton()
{
    CWnd* pOk = GetDlgItem(IDOK);
    CWnd* pCancel = GetDlgItem(IDCANCEL);
    if (pOk == nullptr || pCancel == nullptr)
        return;
    // Both rectangles are taken before anything moves, since the shift and all three final
    // positions are derived from them.
    const CRect rcOk = rcChild(this, pOk);
    const CRect rcCancel = rcChild(this, pCancel);
    m_btnApply.Create(strPrefText(nApplyTextCt), WS_CHILD | WS_VISIBLE | WS_TABSTOP, rcCancel, this, nApplyId);
    m_btnApply.SendMessage(WM_SETFONT, (WPARAM)SendMessage(WM_GETFONT), TRUE);
    // The page shown first decides whether the new button is on.
    if (CPropertyPage* pActive = GetActivePage())
        pActive->OnSetActive();
    // Apply takes Cancel's place, and the other two move left by one button step. With OK at 200
    // to 275 and Cancel at 281 to 356 the shift is 81: Cancel lands on 200 to 275 and OK on 119 to
    // 194.
    const int nShift = rcCancel.right - rcOk.right;
    CRect rc = rcCancel;
    rc.OffsetRect(-nShift, 0);
    pCancel->MoveWindow(&rc);
    rc = rcOk;
    rc.OffsetRect(-nShift, 0);
    pOk->MoveWindow(&rc);
    m_btnApply.SetWindowPos(pCancel, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CRTrussPref::OnSimplified()
{
    // Closes the sheet through the normal OK path, so the pages store their values as usual;
    // m_nPressed is what tells this close from a plain OK. The command is posted, so it runs after
    // this click handler has returned.
    m_nPressed = nSimplifiedId;
    PostMessage(WM_COMMAND, IDOK);
}

void CRTrussPref::OnApplyToAll()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    // Loads of every member may change: their load transfer is refreshed.
    CRTrussAr* pAll = pDoc->pGetAllTrussAr();
    // All members are queued before the page copies its values, whichever page is active.
    for (INT_PTR i = 0; i < pAll->GetSize(); ++i)
        pDoc->pGetPendingTrussUpdates()->vAddTruss(pAll->pGetTruss(i));
    // The load and timber pages are called directly. Any other page gets the click as a posted
    // command with the sheet's button id, so it has to handle nApplyId in its own message map.
    CPropertyPage* pActive = GetActivePage();
    if (pActive == &m_pageLoad)
        m_pageLoad.vAllocateToUndesigned();
    else if (pActive == &m_pageTimb)
        m_pageTimb.vAllocateToUndesigned();
    else if (pActive != nullptr)
        pActive->PostMessage(WM_COMMAND, MAKEWPARAM(nApplyId, BN_CLICKED));
}

LRESULT CRTrussPref::OnSmallBuildingsAvailable(WPARAM wParam, LPARAM)
{
    if (m_pPageCode != nullptr && m_pPageCode->GetSafeHwnd() != nullptr)
        m_pageLoad.bSetSmallBuildingsAvailable(wParam == 0);
    return 0;
}

bool CRTrussPref::bFollowsMaterial(int i) const
{
    return i < 0 || i >= (int)m_aLooseTimberAlternatives.GetSize() || m_aLooseTimberAlternatives[i] == 0;
}

// Has to be called before vSyncLooseTimberWidth for the page being left, because that method
// passes on the values stored here.
void CRTrussPref::vSetInfillWidth(bool bSingle, double dWidth)
{
    m_bInfillWidthSingle = bSingle;
    m_dInfillWidth = dWidth;
}

bool CRTrussPref::bGetInfillWidth(bool& bSingle, double& dWidth) const
{
    // The window test tells whether the page was ever opened in this showing. On false the output
    // arguments are left as the caller had them.
    if (m_pPageInfill == nullptr || m_pPageInfill->m_hWnd == nullptr)
        return false;
    bSingle = m_bInfillWidthSingle;
    dWidth = m_dInfillWidth;
    return true;
}

void CRTrussPref::vSetLooseTimberWidth(bool bSingle, double dWidth)
{
    m_bTrussMarkWidthSingle = bSingle;
    m_dTrussMarkWidth = dWidth;
}

bool CRTrussPref::bGetLooseTimberWidth(bool& bSingle, double& dWidth) const
{
    if (m_pPageMarks == nullptr || m_pPageMarks->m_hWnd == nullptr)
        return false;
    bSingle = m_bTrussMarkWidthSingle;
    dWidth = m_dTrussMarkWidth;
    return true;
}

void CRTrussPref::vSyncLooseTimberWidth(CPropertyPage* pLeft)
{
    // Pages get their window when first opened, so a missing window means that there are no
    // controls to take the width; the transfer is then skipped.
    const bool bMarks = m_pPageMarks != nullptr && m_pPageMarks->m_hWnd != nullptr;
    const bool bInfill = m_pPageInfill != nullptr && m_pPageInfill->m_hWnd != nullptr;
    if (pLeft == m_pPageMarks.get() && bMarks && bInfill)
        m_pPageInfill->vTakeLooseTimberWidth();
    else if (pLeft == m_pPageInfill.get() && bInfill)
    {
        if (bMarks)
            m_pPageMarks->vTakeInfillWidth(m_bInfillWidthSingle, m_dInfillWidth);
        // The size rules the infill page leaves decide which depths the
        // material page still offers, whether or not the marks page was seen.
        m_pageTimb.vRefreshAlternatives();
    }
}

CString strGetSystemFolder(LPCTSTR pszFile)
{
    // Finds the setup file in the settings folder and reads the system folder from it. Environment
    // variables in the entry are expanded before the closing backslash is checked, so a variable
    // that already ends in one does not get a second.
    CString strIni = GetSettingsFolder();
    if (!strIni.IsEmpty() && strIni.Right(1) != "\\")
        strIni += "\\";
    strIni += "KapSetup.INI";
    char szFolder[1024] = {};
    // Read from the file itself: the setup may have changed it since start.
    GetPrivateProfileString("Directories", "System", "", szFolder, sizeof(szFolder), strIni);
    CString strFolder = ReplaceEnvironmentVariables(CString(szFolder));
    if (!strFolder.IsEmpty() && strFolder.Right(1) != "\\")
        strFolder += "\\";
    return strFolder + pszFile;
}

void vFillLMWebTypeCombo(CComboBox* pCombo)
{
    if (pCombo == nullptr)
        return;
    for (const auto& [nWebType, entry] : GetLMWebTypes())
    {
        // The position is the one AddString returns, so the number stays with its text even if the
        // list sorts its entries.
        const int nItem = pCombo->AddString(entry.pszText);
        pCombo->SetItemData(nItem, (DWORD_PTR)nWebType);
    }
}
