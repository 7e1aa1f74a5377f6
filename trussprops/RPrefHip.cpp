/*
 * Runs three pages of hip settings in the truss design settings sheet, plus a small child window
 * that paints a framed white panel. Each page loads its controls in OnInitDialog from the active
 * project's CRCommon, addressed by numeric index, and writes them back in OnOK; plain check boxes
 * go through DDX_CommonCheck in DoDataExchange instead. The change handlers only show, enable or
 * redraw controls, and OnInitDialog also calls them directly once the values are in place. The
 * pages share state through the parent sheet: the hip page leaves m_bUseTemplate there for the hip
 * 2 page, and the hip mono page raises m_bUpdateViews. One setting, the separate dimension,
 * reaches the project before OK and is put back by OnCancel.
 */
#include "trussprops/RPrefHip.h"

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "app/TestFlags.h"
#include "designlink/ZolConfigFiles.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "project/DesignCodeTests.h"
#include "project/RCommon.h"
#include "runtime/AppUtils.h"
#include "runtime/DebugTrace.h"
#include "runtime/DlgHelpers.h"
#include "runtime/Profile.h"
#include "runtime/SettingsFiles.h"

#include <memory>

namespace kvprefhip
{
constexpr UINT nHipTemplateCt = 276, nHip2TemplateCt = 417, nHipRaftTemplateCt = 278;
constexpr UINT nQueryNewCodeCt = 32769, nQuerySeparateDimensionCt = 32772;
constexpr WORD nLengthKindCt = 161;
constexpr int nTraceFlagCt = 30, nTraceLevelCt = 4;

// Hip page.
constexpr int nReferenceIdCt = 1132, nReferencePictureIdCt = 1196, nPerpendicularIdCt = 1858;
// nChamferReferenceCt is a position in the reference list, not a resource id. It fits the last
// entry only while the string list supplies three texts ahead of the two that OnInitDialog
// appends.
constexpr int nReferenceIntCt = 24, nReferenceBaseCt = 185, nPerpendicularBaseCt = 959, nChamferReferenceCt = 4;
constexpr UINT nReferenceListCt = 64579, nDifferentCt = 64583, nChamferTextCt = 64584;
constexpr int nHipDimensionIdCt = 1198, nHipDimensionRealCt = 18;
constexpr int nTypeIdCt = 1111, nTypePictureIdCt = 1197, nTypeIntCt = 25, nTypeBaseCt = 371;
constexpr UINT nTypeListCt = 62952;
constexpr int nFlyingIdCt = 1335, nFlyingRealCt = 32, nFlyingTypeCt = 3;
constexpr int nCutIdCt = 1137, nCutPictureIdCt = 1243, nCutIntCt = 36, nCutBaseCt = 574;
constexpr UINT nCutListCt = 64764;
// Stored cut code for each list position: position 0 stores 4, position 1 stores 3, position 2
// stores 0. Reordering the strings of the list means reordering this table too.
constexpr DWORD adwCutDataCt[5] = {4, 3, 0, 1, 2};
constexpr int nShortTwoPlyIdCt = 1381, nTemplateIdCt = 1505;
constexpr int nTankGroupIdCt = 1272, nTankIdCt = 1389, nTankIntCt = 65;
constexpr int nHipMatchIdCt = 1412, nHipMatchIntCt = 86;

// Hip 2 page.
constexpr int nAutoIdCt = 1332, nAutoIntCt = 54;
constexpr int nJointsIdCt = 1660, nSplicesIdCt = 1810;
constexpr int nSerieIdCt = 1135, nSerieTextCt = 1;
constexpr UINT nNoneTextCt = 62239, nSpanTextCt = 62988, nTypeKeyCt = 62989, nVarKeyCt = 62990;
constexpr int nFixIdCt = 1212, nFixRealCt = 23, nSpinIdCt = 1244, nPanelIdCt = 1231, nSpanIdCt = 1210;
constexpr int nBayIdCt = 1334, nBayRealCt = 33, nBayLabelIdCt = 1195;
// The controls that give way when automatic webs are on. The ids repeat constants defined above,
// so a renumbered control has to be changed in both places.
constexpr int anSerieControlsCt[] = {1135, 1193, 1194, 1212, 1244, 1231, 1210};
constexpr int nMinimumIdCt = 1414, nMinimumIntCt = 90, nMinimumPictureIdCt = 1415, nMinimumBitmapCt = 421;
// These three are entries 2 to 4 of anHip2EditsCt. Field 1601, entry 5, is not among them and so
// is not governed by the minimum box.
constexpr int anMinimumEditsCt[3] = {1217, 1416, 1417};
constexpr int anHip2EditsCt[6] = {1212, 1334, 1217, 1416, 1417, 1601};
// Runs parallel to anHip2EditsCt: field i holds real i, so field 1217 at position 2 goes with real
// 43. Positions 0 and 1 are handled by name in the code, positions 2 to 5 in loops.
constexpr int anHip2RealsCt[6] = {23, 33, 43, 44, 45, 67};
constexpr int nCollarCloseIntCt = 166, nCollarUnderIntCt = 167;
constexpr int nVisibleWebsCt = 4;

// Hip mono page.
constexpr int nLimitIdCt = 1217, nLimitRealCt = 24, nRaftDimensionIdCt = 1198, nRaftDimensionRealCt = 25;
constexpr int anRaftPicturesCt[6] = {1205, 1206, 1207, 1209, 1211, 1461};
constexpr int nCutTypeIdCt = 1252;
constexpr UINT nCutTypeListCt = 63126;
constexpr int nSingleIdCt = 1215, nDoubleIdCt = 1216;
constexpr UINT nSingleListCt = 63007, nDoubleListCt = 64759;
// Same scheme as adwCutDataCt: the first single cut in the list stores 3, the last one 1.
constexpr DWORD adwSingleDataCt[4] = {3, 2, 0, 1};
constexpr DWORD adwDoubleDataCt[3] = {2, 0, 1};
// One row per cut type, with the single cut first and the double cut second. The double cut of
// type 1 is therefore kept in int 40. The two base tables below use the same row order.
constexpr int anCutIntsCt[3][2] = {{31, 32}, {39, 40}, {153, 154}};
constexpr int anSingleBasesCt[3] = {305, 315, 529};
constexpr int anDoubleBasesCt[3] = {310, 310, 571};
constexpr int nFlyingRafterIdCt = 1350, nFlyingRafterIntCt = 55, nSquareCutIdCt = 1911, nSquareCutIntCt = 251;
constexpr int nSeparateChamferIdCt = 1950, nSeparateChamferIntCt = 354;
constexpr int nRaftAutoIdCt = 1332, nRaftAutoIntCt = 56;
constexpr int nSeparateDimensionIdCt = 1692, nSeparateDimensionIntCt = 182;
constexpr int nCutHeightIdCt = 1219, nCutHeightIntCt = 37, nCutHeightBaseCt = 592;
constexpr UINT nCutHeightListCt = 64836;
constexpr int nWebIdCt = 1826, nWebIntCt = 230, nWebBaseCt = 934;
constexpr UINT nWebListCt = 65174;
constexpr int nRaftMatchIdCt = 1412, nRaftMatchIntCt = 87, nSupportIdCt = 1445, nSupportIntCt = 119;
constexpr int nAlwaysTransferIdCt = 1036, nAlwaysTransferIntCt = 170, nTransferSwitchIntCt = 72;
constexpr int nShowFlagCt = 31, nUpdateStageCt = 8;

CString strText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

// Null when no project is active. The pages fetch it again in every handler that needs it rather
// than keeping the pointer, and test it before use.
CRCommon* pCommon()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->pGetCommon() : nullptr;
}

// Gives null when the page's parent is not a CRTrussPref, so callers must test the result before
// touching the shared flags.
CRTrussPref* pSheetOf(CWnd* pPage) { return dynamic_cast<CRTrussPref*>(pPage->GetParent()); }

// Developer flag 30 has these pages trace every step of their opening.
class CStepTrace
{
public:
    // The level scope lives as long as this object. A handler that declares one at its top
    // therefore keeps the scope until it returns, by whichever path.
    CStepTrace()
    {
        const CRTestFlags* pFlags = CRTestFlags::pOfWindow(AfxGetMainWnd());
        if (pFlags != nullptr && pFlags->nGet(nTraceFlagCt) != 0)
            m_pScope = std::make_unique<CRTraceLevelScope>(nTraceLevelCt);
    }
    // Does nothing when the flag was off at construction, so callers need no test of their own.
    void operator()(LPCTSTR lpszStep) const
    {
        if (m_pScope)
            vTrace(nTraceLevelCt, lpszStep);
    }

private:
    std::unique_ptr<CRTraceLevelScope> m_pScope;
};

// Assigns stored codes by position, so the list must already be filled and in string table order.
// It stops at the shorter of list and table.
void vSetItemData(CComboBox* pCombo, const DWORD* pdwData, int nCount)
{
    for (int i = 0; i < nCount && i < pCombo->GetCount(); ++i)
        pCombo->SetItemData(i, pdwData[i]);
}

// A control that the dialog template lacks is skipped, which lets the callers pass ids without
// checking. vEnable works the same way.
void vShow(CWnd* pPage, int nID, bool bShow)
{
    if (CWnd* p = pPage->GetDlgItem(nID))
        p->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void vEnable(CWnd* pPage, int nID, bool bEnable)
{
    if (CWnd* p = pPage->GetDlgItem(nID))
        p->EnableWindow(bEnable ? TRUE : FALSE);
}

bool bChecked(CWnd* pPage, int nID) { return pPage->IsDlgButtonChecked(nID) == BST_CHECKED; }

// Any nonzero value shows as a tick. Boxes saved as "checked ? 1 : 0" therefore turn a stored 2
// into 1 on OK.
void vCheck(CWnd* pPage, int nID, int nValue) { pPage->CheckDlgButton(nID, nValue != 0 ? BST_CHECKED : BST_UNCHECKED); }

void vSetLength(CParsedEdit& edit, double dValue, int nDecimals = 2)
{
    edit.vSetValue(dValue, nDecimals);
}

// Empty fields leave the setting alone.
void vReadLength(CParsedEdit& edit, CRCommon* pC, int nReal)
{
    double d = 0;
    edit.vNormalize(1);
    if (edit.bGetValue(d))
        pC->vSetReal(nReal, d);
}
} // namespace kvprefhip

// ---- Hip ---------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRPrefHip, CRPrefNoApply)
    ON_CBN_SELCHANGE(kvprefhip::nReferenceIdCt, OnReferenceChange)
    ON_BN_CLICKED(kvprefhip::nPerpendicularIdCt, OnReferenceChange)
    ON_CBN_SELCHANGE(kvprefhip::nTypeIdCt, OnTypeChange)
    ON_CBN_SELCHANGE(kvprefhip::nCutIdCt, OnCutlengthChange)
    ON_MESSAGE(PSM_QUERYSIBLINGS, OnQuerySiblings)
END_MESSAGE_MAP()

CRPrefHip::CRPrefHip() : CRPrefNoApply(kvprefhip::nHipTemplateCt) {}

// Two of these boxes are also read by the page's own code: 1858 by OnReferenceChange and 1505 by
// OnKillActive.
void CRPrefHip::DoDataExchange(CDataExchange* pDX)
{
    CRPrefNoApply::DoDataExchange(pDX);
    DDX_CommonCheck(pDX, 1858, 240);
    DDX_CommonCheck(pDX, 1381, 62);
    DDX_CommonCheck(pDX, 1505, 142);
    DDX_CommonCheck(pDX, 1380, 60);
    DDX_CommonCheck(pDX, 1413, 89);
    DDX_CommonCheck(pDX, 1535, 150);
}

// The order matters: controls are subclassed first, then lists are filled, then stored values
// selected, and the change handlers run last. Selecting an entry from code sends no CBN_SELCHANGE,
// so without the direct calls the dependent controls would not match the loaded values.
BOOL CRPrefHip::OnInitDialog()
{
    using namespace kvprefhip;
    CStepTrace trace;
    trace("CRPrefHip::OnInitDialog");
    CRPrefNoApply::OnInitDialog();
    CRCommon* pC = pCommon();
    trace("pGetCommon");
    // Without a project the page opens with its controls neither subclassed nor filled; OnOK has
    // the same test and then writes nothing.
    if (pC == nullptr)
        return TRUE;
    trace("innan subclass");
    m_editDimension.bSubclassEdit(nHipDimensionIdCt, this, nLengthKindCt);
    m_editFlying.bSubclassEdit(nFlyingIdCt, this, nLengthKindCt);
    m_cbReference.SubclassDlgItem(nReferenceIdCt, this);
    m_picReference.SubclassDlgItem(nReferencePictureIdCt, this);
    m_cbType.SubclassDlgItem(nTypeIdCt, this);
    m_picType.SubclassDlgItem(nTypePictureIdCt, this);
    m_cbCut.SubclassDlgItem(nCutIdCt, this);
    m_picCut.SubclassDlgItem(nCutPictureIdCt, this);
    trace("efter subclass");

    vFillComboFromStrings(nReferenceListCt, &m_cbReference, TRUE, FALSE, FALSE, "");
    m_cbReference.AddString(strText(nDifferentCt));
    m_cbReference.AddString(strText(nChamferTextCt));
    // Comes after both AddString calls so that the two appended entries are covered as well.
    vSetComboIndexData(&m_cbReference);
    m_cbReference.vAttach(&m_picReference, nReferenceBaseCt, pC->nGetInt(nReferenceIntCt));
    trace("referens");
    vFillComboFromStrings(nCutListCt, &m_cbCut, TRUE, FALSE, FALSE, "");
    // The codes have to be in place before vSelectByData looks for the stored one. A stored 0
    // belongs to position 2, not to the first entry.
    vSetItemData(&m_cbCut, adwCutDataCt, 5);
    m_cbCut.m_pPicture = &m_picCut;
    m_cbCut.vSelectByData(pC->nGetInt(nCutIntCt), nCutBaseCt);
    trace("kapl\xe4ngd");
    vFillComboFromStrings(nTypeListCt, &m_cbType, TRUE, FALSE, FALSE, "");
    m_cbType.vAttach(&m_picType, nTypeBaseCt, pC->nGetInt(nTypeIntCt));
    trace("typ");
    vSetLength(m_editDimension, pC->dGetReal(nHipDimensionRealCt));
    vSetLength(m_editFlying, pC->dGetReal(nFlyingRealCt));
    trace("m\xe5tt");
    OnTypeChange();
    trace("OnTypeChange");
    OnCutlengthChange();
    trace("OnCutlengthChange");
    CKapDoc* pDoc = pGetActiveDoc();
    vShowTankLoad(pDoc != nullptr ? pDoc->eDesignCode : 0);
    vCheck(this, nTankIdCt, pC->nGetInt(nTankIntCt));
    vCheck(this, nHipMatchIdCt, pC->nGetInt(nHipMatchIntCt));
    trace("ChkDecimals2");
    // Has to follow vAttach, which sets up the list with the normal bitmap base; this call
    // replaces the base when the perpendicular box is ticked.
    OnReferenceChange();
    trace("exit");
    return TRUE;
}

// Called at opening with the project's code and again from OnQuerySiblings with the new one, so
// the two controls follow a code change while the sheet is open.
void CRPrefHip::vShowTankLoad(int nDesignCode)
{
    const bool bShow = bIsUKCode(nDesignCode);
    kvprefhip::vShow(this, kvprefhip::nTankGroupIdCt, bShow);
    kvprefhip::vShow(this, kvprefhip::nTankIdCt, bShow);
}

// Chooses the picture series, base 959 for perpendicular and 185 otherwise. At position 4 the box
// is disabled and its tick ignored but not cleared, so it counts again when another reference is
// chosen.
void CRPrefHip::OnReferenceChange()
{
    using namespace kvprefhip;
    const int nSel = m_cbReference.GetCurSel();
    vEnable(this, nPerpendicularIdCt, nSel != nChamferReferenceCt);
    const bool bPerpendicular = bChecked(this, nPerpendicularIdCt) && nSel != nChamferReferenceCt;
    m_cbReference.m_nBitmapBase = bPerpendicular ? nPerpendicularBaseCt : nReferenceBaseCt;
    // Selecting the same entry again makes the list use the new bitmap base. With no selection
    // GetCurSel gives -1 and there is nothing to reselect.
    if (nSel >= 0)
        m_cbReference.nSetCurSel(nSel);
}

// The flying length shows only for type 3, and the cut list is enabled only for types 0 and 2.
// Hiding or disabling does not discard a value: OnOK still reads both controls.
void CRPrefHip::OnTypeChange()
{
    using namespace kvprefhip;
    const int nType = m_cbType.GetCurSel();
    vShow(this, nFlyingIdCt, nType == nFlyingTypeCt);
    vEnable(this, nCutIdCt, nType == 0 || nType == 2);
}

// Tests list positions, not stored codes: positions 0 and 1 are the codes 4 and 3 in adwCutDataCt.
void CRPrefHip::OnCutlengthChange()
{
    const int nSel = m_cbCut.GetCurSel();
    kvprefhip::vShow(this, kvprefhip::nShortTwoPlyIdCt, nSel == 0 || nSel == 1);
}

// Reacts to one query only, the one whose wParam is 32769; lParam then carries the new design
// code.
LRESULT CRPrefHip::OnQuerySiblings(WPARAM wParam, LPARAM lParam)
{
    if (wParam == kvprefhip::nQueryNewCodeCt)
        vShowTankLoad((int)lParam);
    // The sheet passes the message from page to page until one returns nonzero, so zero lets the
    // remaining pages see it too.
    return 0;
}

// A page is told it is losing activation before the next one is activated, so the flag is already
// up to date when CRPrefHip2::OnSetActive reads it.
BOOL CRPrefHip::OnKillActive()
{
    // The hip 2 page offers existing positions only without a template.
    if (CRTrussPref* pSheet = kvprefhip::pSheetOf(this))
        pSheet->m_bUseTemplate = kvprefhip::bChecked(this, kvprefhip::nTemplateIdCt);
    return CRPrefNoApply::OnKillActive();
}

// The reference and type lists store the position itself, while the cut list stores the item data
// of its entry. A list without a selection leaves its setting as it was.
void CRPrefHip::OnOK()
{
    using namespace kvprefhip;
    CRCommon* pC = pCommon();
    if (pC != nullptr && m_hWnd != nullptr)
    {
        if (m_cbReference.GetCurSel() >= 0)
            pC->vSetInt(nReferenceIntCt, m_cbReference.GetCurSel());
        if (m_cbType.GetCurSel() >= 0)
            pC->vSetInt(nTypeIntCt, m_cbType.GetCurSel());
        vReadLength(m_editFlying, pC, nFlyingRealCt);
        if (m_cbCut.GetCurSel() >= 0)
            pC->vSetInt(nCutIntCt, (int)m_cbCut.GetItemData(m_cbCut.GetCurSel()));
        vReadLength(m_editDimension, pC, nHipDimensionRealCt);
        if (CWnd* pTank = GetDlgItem(nTankIdCt); pTank != nullptr && pTank->IsWindowVisible())
            pC->vSetInt(nTankIntCt, bChecked(this, nTankIdCt) ? 1 : 0);
        pC->vSetInt(nHipMatchIntCt, bChecked(this, nHipMatchIdCt) ? 1 : 0);
    }
    CRPrefNoApply::OnOK();
}

// ---- Series panel ------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRSerieWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CRSerieWnd::OnPaint()
{
    using namespace kvprefhip;
    CStepTrace trace;
    // The paint DC must be created even if nothing were drawn: it validates the update region, and
    // without that Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    // The fill covers the whole client area, so the frame has to be drawn after it.
    dc.FillSolidRect(&rc, RGB(255, 255, 255));
    CBrush black(RGB(0, 0, 0));
    dc.FrameRect(&rc, &black);
    try
    {
        CFont font;
        font.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
        CString strFiles[2];
        for (int i = 0; i < 2; ++i)
            strFiles[i] = strGetZolSetting("ENV", "ZOL2", i == 0 ? "webdef02.dat" : "webdef01.dat");
        const CString strType = strText(nTypeKeyCt);
        for (int i = m_nFirstWeb; i < m_aWebs.GetSize() && i < m_nFirstWeb + nVisibleWebsCt; ++i)
            for (const CString& strFile : strFiles)
                if (iGetProfileInt(m_aWebs[i], strType, -1, strFile) != -1)
                    break;
    }
    catch (CResourceException* e)
    {
        // A framework exception caught by pointer belongs to the handler and must be released with
        // Delete. The white box and its frame are already drawn by then.
        e->Delete();
    }
}

// ---- Hip 2 -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRPrefHip2, CRPrefNoApply)
    ON_BN_CLICKED(kvprefhip::nAutoIdCt, OnAutoClicked)
    ON_BN_CLICKED(kvprefhip::nMinimumIdCt, OnMinimumClicked)
    ON_CBN_SELCHANGE(kvprefhip::nSerieIdCt, OnSerieChange)
    ON_EN_KILLFOCUS(kvprefhip::nFixIdCt, OnFixedChange)
    ON_NOTIFY(UDN_DELTAPOS, kvprefhip::nSpinIdCt, OnSpin)
END_MESSAGE_MAP()

CRPrefHip2::CRPrefHip2() : CRPrefNoApply(kvprefhip::nHip2TemplateCt)
{
    // Each pair ties a radio button to the value it stands for: in the first group button 1600
    // means 0 and button 1599 means 1.
    m_groupCollarClose.vAdd(1600, 0);
    m_groupCollarClose.vAdd(1599, 1);
    m_groupCollarUnder.vAdd(1603, 0);
    m_groupCollarUnder.vAdd(1602, 1);
}

void CRPrefHip2::DoDataExchange(CDataExchange* pDX)
{
    CRPrefNoApply::DoDataExchange(pDX);
    DDX_CommonCheck(pDX, kvprefhip::nJointsIdCt, 177);
    DDX_CommonCheck(pDX, kvprefhip::nSplicesIdCt, 228);
}

// Loads the series first, then the fixed dimension, the automatic box and the minimum fields,
// since the later steps depend on the webs read by OnSerieChange.
BOOL CRPrefHip2::OnInitDialog()
{
    using namespace kvprefhip;
    CStepTrace trace;
    trace("CRPrefHip2::OnInitDialog");
    CRPrefNoApply::OnInitDialog();
    CRCommon* pC = pCommon();
    trace("pGetCommon");
    if (pC == nullptr)
        return TRUE;
    // While set, OnSerieChange and OnFixedChange update the panel's data but do not invalidate it.
    m_bInitialising = true;
    if (CWnd* pPlace = GetDlgItem(nPanelIdCt))
    {
        CRect rc;
        // The placeholder control marks where the panel goes. GetWindowRect gives screen
        // coordinates, while a child window is created in its parent's client coordinates, hence
        // the conversion. If creation fails the page still works, because the panel's window
        // handle is tested before it is shown or invalidated.
        pPlace->GetWindowRect(&rc);
        ScreenToClient(&rc);
        if (!m_wndSerie.Create(nullptr, "", WS_CHILD | WS_VISIBLE, rc, this, 1))
            trace("inget diagonalf\xf6nster");
    }
    trace("innan subclass");
    for (int i = 0; i < 6; ++i)
        m_aEdits[i].bSubclassEdit(anHip2EditsCt[i], this, nLengthKindCt);
    m_picMinimum.SubclassDlgItem(nMinimumPictureIdCt, this);
    m_picMinimum.vSetBitmap(nMinimumBitmapCt, 0, false);
    trace("efter subclass");

    CStringArray aSeries;
    vGetHipSeriesNames(aSeries);
    auto* pSeries = static_cast<CComboBox*>(GetDlgItem(nSerieIdCt));
    if (aSeries.GetSize() > 0 && pSeries != nullptr)
    {
        trace("Hittade f\xf6ljande serier:");
        // The "none" text takes position 0, so series begin at position 1 and every test for a
        // chosen series is "greater than 0". An empty list gives -1 and also counts as none.
        pSeries->AddString(strText(nNoneTextCt));
        for (INT_PTR i = 0; i < aSeries.GetSize(); ++i)
        {
            trace(aSeries[i]);
            pSeries->AddString(aSeries[i]);
        }
        // A stored series that is no longer in the list gives -1, which selects "none".
        const int nFound = pSeries->FindStringExact(0, pC->strGetText(nSerieTextCt));
        pSeries->SetCurSel(nFound > 0 ? nFound : 0);
    }
    else
        trace("Hittade inga serier");
    trace("default diagonalf\xf6rslag");
    // Must run before OnAutoClicked, which decides on the spin control from the number of webs
    // read here.
    OnSerieChange();
    trace("OnSerieChange");

    vSetLength(m_aEdits[0], pC->dGetReal(nFixRealCt));
    m_wndSerie.m_fFixDimension = float(pC->dGetReal(nFixRealCt));
    trace("fast m\xe5tt");
    OnFixedChange();
    trace("OnFixedChange");
    vCheck(this, nAutoIdCt, pC->nGetInt(nAutoIntCt));
    trace("auto. web-f\xf6rslag");
    vSetLength(m_aEdits[1], pC->dGetReal(nBayRealCt));
    trace("baylength");
    OnAutoClicked();
    trace("OnAutoClicked");
    vCheck(this, nMinimumIdCt, pC->nGetInt(nMinimumIntCt));
    for (int i = 2; i < 6; ++i)
        vSetLength(m_aEdits[i], pC->dGetReal(anHip2RealsCt[i]));
    m_groupCollarClose.vSetValue(this, pC->nGetInt(nCollarCloseIntCt));
    m_groupCollarUnder.vSetValue(this, pC->nGetInt(nCollarUnderIntCt));
    // Needed although OnAutoClicked has already applied the rule, because the minimum box received
    // its stored value only after that call.
    vApplyMinimumRule();
    m_bInitialising = false;
    trace("exit");
    return TRUE;
}

// Done at every activation rather than once at opening, since the template box on the hip page can
// change in between. Without a CRTrussPref parent the boxes stay enabled.
BOOL CRPrefHip2::OnSetActive()
{
    const BOOL bResult = CRPrefNoApply::OnSetActive();
    const CRTrussPref* pSheet = kvprefhip::pSheetOf(this);
    const bool bTemplate = pSheet != nullptr && pSheet->m_bUseTemplate;
    kvprefhip::vEnable(this, kvprefhip::nJointsIdCt, !bTemplate);
    kvprefhip::vEnable(this, kvprefhip::nSplicesIdCt, !bTemplate);
    return bResult;
}

// Swaps two sets of controls: the series, its panel and the fixed dimension without automatic
// webs, the bay length with them. The minimum box can be used only with automatic webs.
void CRPrefHip2::OnAutoClicked()
{
    using namespace kvprefhip;
    const bool bAuto = bChecked(this, nAutoIdCt);
    // This loop also shows the spin control, so the test on the number of webs has to come after
    // it.
    for (int nID : anSerieControlsCt)
        vShow(this, nID, !bAuto);
    if (m_wndSerie.m_hWnd != nullptr)
        m_wndSerie.ShowWindow(bAuto ? SW_HIDE : SW_SHOW);
    // The spin stays hidden for short series even without automatic webs.
    if (!bAuto)
        vShow(this, nSpinIdCt, m_wndSerie.m_aWebs.GetSize() >= 5);
    vShow(this, nBayLabelIdCt, bAuto);
    vShow(this, nBayIdCt, bAuto);
    vEnable(this, nMinimumIdCt, bAuto);
    vApplyMinimumRule();
}

void CRPrefHip2::OnMinimumClicked() { vApplyMinimumRule(); }

// Tests both boxes because the minimum box keeps its tick while it is disabled; looking at that
// box alone would leave the fields open with automatic webs off.
void CRPrefHip2::vApplyMinimumRule()
{
    using namespace kvprefhip;
    const bool bOn = bChecked(this, nMinimumIdCt) && bChecked(this, nAutoIdCt);
    for (int nID : anMinimumEditsCt)
        vEnable(this, nID, bOn);
}

// Tells whether any web of the chosen series is marked variable, which decides if the fixed
// dimension can be edited. Each web name is a section in the web files, and the key names come
// from string resources.
bool CRPrefHip2::bSerieHasVariableWeb() const
{
    using namespace kvprefhip;
    const CStringArray& aWebs = m_wndSerie.m_aWebs;
    if (aWebs.GetSize() == 0)
        return false;
    const CString strType = strText(nTypeKeyCt), strVar = strText(nVarKeyCt);
    for (const char* pszFile : {"webdef02.dat", "webdef01.dat"})
    {
        const CString strFile = strGetZolSetting("ENV", "ZOL2", pszFile);
        // The first web stands for the whole series: if its type is missing or 0 in this file, the
        // file is skipped. When webdef02.dat knows the series but marks no web variable,
        // webdef01.dat is still tried.
        if (iGetProfileInt(aWebs[0], strType, 0, strFile) == 0)
            continue;
        for (INT_PTR i = 0; i < aWebs.GetSize(); ++i)
            if (iGetProfileInt(aWebs[i], strVar, 0, strFile) == 1)
                return true;
    }
    return false;
}

// Clears the old webs, span and scroll position first, so choosing "none" leaves an empty series
// and a blank span text instead of the previous series' data.
void CRPrefHip2::OnSerieChange()
{
    using namespace kvprefhip;
    auto* pSeries = static_cast<CComboBox*>(GetDlgItem(nSerieIdCt));
    const int nSel = pSeries != nullptr ? pSeries->GetCurSel() : -1;
    m_wndSerie.m_aWebs.RemoveAll();
    m_wndSerie.m_fMiddleSpan = 0.0f;
    m_wndSerie.m_nFirstWeb = 0;
    CString strSpans;
    if (nSel > 0)
    {
        CString strName;
        pSeries->GetLBText(nSel, strName);
        double dMin = 0, dMax = 0;
        vReadHipSeries(strName, dMin, dMax, m_wndSerie.m_aWebs);
        // The midpoint of the span range: limits of 6 and 10 give 8.
        m_wndSerie.m_fMiddleSpan = float((dMin + dMax) / 2.0);
        strSpans.Format(strText(nSpanTextCt), dMin, dMax);
        auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(nSpinIdCt));
        if (pSpin != nullptr)
        {
            pSpin->SetPos(0);
            // The position is the first web in view and four are visible, so seven webs give a
            // range of 0 to 3, the last view starting at web index 3.
            pSpin->SetRange(0, short(m_wndSerie.m_aWebs.GetSize() - nVisibleWebsCt));
        }
    }
    SetDlgItemText(nSpanIdCt, strSpans);
    // Skipped with automatic webs, where the spin must stay hidden whatever the series length.
    // Five webs is the first count that does not fit in the four places.
    if (!bChecked(this, nAutoIdCt))
        vShow(this, nSpinIdCt, m_wndSerie.m_aWebs.GetSize() >= 5);
    vEnable(this, nFixIdCt, bSerieHasVariableWeb());
    if (!m_bInitialising && m_wndSerie.m_hWnd != nullptr)
        m_wndSerie.Invalidate();
}

// Runs when the field loses focus. If it holds no readable number, the panel keeps its previous
// dimension.
void CRPrefHip2::OnFixedChange()
{
    double d = 0;
    if (m_aEdits[0].m_hWnd != nullptr && m_aEdits[0].bGetValue(d))
        m_wndSerie.m_fFixDimension = float(d);
    if (!m_bInitialising && m_wndSerie.m_hWnd != nullptr)
        m_wndSerie.Invalidate();
}

// The notification arrives before the control moves, so the wanted position is the current one
// plus the delta.
void CRPrefHip2::OnSpin(NMHDR* pNotify, LRESULT* pResult)
{
    auto* pUpDown = reinterpret_cast<NMUPDOWN*>(pNotify);
    const int nPos = pUpDown->iPos + pUpDown->iDelta;
    // With six webs the last position is 2, so a step from 2 to 3 is ignored and the view stays
    // put. With fewer than four webs this is negative and no position passes the test.
    const int nLast = int(m_wndSerie.m_aWebs.GetSize()) - kvprefhip::nVisibleWebsCt;
    if (nPos != m_wndSerie.m_nFirstWeb && nPos >= 0 && nPos <= nLast)
    {
        m_wndSerie.m_nFirstWeb = nPos;
        if (m_wndSerie.m_hWnd != nullptr)
            m_wndSerie.Invalidate();
    }
    *pResult = 0;
}

void CRPrefHip2::OnOK()
{
    using namespace kvprefhip;
    CRCommon* pC = pCommon();
    if (pC != nullptr && m_hWnd != nullptr)
    {
        CString strName;
        auto* pSeries = static_cast<CComboBox*>(GetDlgItem(nSerieIdCt));
        if (pSeries != nullptr && pSeries->GetCurSel() > 0)
            pSeries->GetLBText(pSeries->GetCurSel(), strName);
        // With "none" selected strName is still empty here, and storing it clears the earlier
        // series.
        pC->vSetText(nSerieTextCt, strName);
        pC->vSetInt(nAutoIntCt, bChecked(this, nAutoIdCt) ? 1 : 0);
        vReadLength(m_aEdits[0], pC, nFixRealCt);
        vReadLength(m_aEdits[1], pC, nBayRealCt);
        pC->vSetInt(nMinimumIntCt, bChecked(this, nMinimumIdCt) ? 1 : 0);
        for (int i = 2; i < 6; ++i)
            vReadLength(m_aEdits[i], pC, anHip2RealsCt[i]);
        int nValue = 0;
        // The stored value is kept when the group reports no value.
        if (m_groupCollarClose.bGetValue(this, nValue))
            pC->vSetInt(nCollarCloseIntCt, nValue);
        if (m_groupCollarUnder.bGetValue(this, nValue))
            pC->vSetInt(nCollarUnderIntCt, nValue);
    }
    CRPrefNoApply::OnOK();
}

// ---- Hip mono ----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRPrefHipRaft, CRPrefNoApply)
    ON_CBN_SELCHANGE(kvprefhip::nCutTypeIdCt, OnCutTypeChange)
    ON_BN_CLICKED(kvprefhip::nFlyingRafterIdCt, OnFlyingRafter)
    ON_BN_CLICKED(kvprefhip::nSeparateDimensionIdCt, OnSeparateDimension)
END_MESSAGE_MAP()

CRPrefHipRaft::CRPrefHipRaft() : CRPrefNoApply(kvprefhip::nHipRaftTemplateCt) {}

// The always-transfer box gets its state here; OnInitDialog reads the control afterwards to
// remember how it was at opening.
void CRPrefHipRaft::DoDataExchange(CDataExchange* pDX)
{
    CRPrefNoApply::DoDataExchange(pDX);
    DDX_CommonCheck(pDX, kvprefhip::nAlwaysTransferIdCt, kvprefhip::nAlwaysTransferIntCt);
    DDX_CommonCheck(pDX, 1380, 61);
    DDX_CommonCheck(pDX, 1691, 181);
    DDX_CommonCheck(pDX, 1505, 143);
    DDX_CommonCheck(pDX, 1791, 214);
}

BOOL CRPrefHipRaft::OnInitDialog()
{
    using namespace kvprefhip;
    CRPrefNoApply::OnInitDialog();
    CRCommon* pC = pCommon();
    if (pC == nullptr)
        return TRUE;
    m_editLimit.bSubclassEdit(nLimitIdCt, this, nLengthKindCt);
    m_editDimension.bSubclassEdit(nRaftDimensionIdCt, this, nLengthKindCt);
    for (int i = 0; i < 6; ++i)
        m_aPictures[i].SubclassDlgItem(anRaftPicturesCt[i], this);
    m_cbSingle.SubclassDlgItem(nSingleIdCt, this);
    m_cbDouble.SubclassDlgItem(nDoubleIdCt, this);
    m_cbCutHeight.SubclassDlgItem(nCutHeightIdCt, this);
    m_cbWeb.SubclassDlgItem(nWebIdCt, this);
    vSetLength(m_editLimit, pC->dGetReal(nLimitRealCt));
    vSetLength(m_editDimension, pC->dGetReal(nRaftDimensionRealCt));
    // Two copies are kept: m_anCuts follows the user's choices as the cut type changes, while
    // m_anOpened holds the values at opening for OnOK to compare with.
    for (int t = 0; t < 3; ++t)
        for (int k = 0; k < 2; ++k)
            m_anCuts[t][k] = m_anOpened[t][k] = pC->nGetInt(anCutIntsCt[t][k]);

    vFillComboFromStrings(nSingleListCt, &m_cbSingle, TRUE, FALSE, FALSE, "");
    vSetItemData(&m_cbSingle, adwSingleDataCt, 4);
    m_cbSingle.m_pPicture = &m_aPictures[2];
    vFillComboFromStrings(nDoubleListCt, &m_cbDouble, TRUE, FALSE, FALSE, "");
    vSetItemData(&m_cbDouble, adwDoubleDataCt, 3);
    m_cbDouble.m_pPicture = &m_aPictures[3];
    auto* pType = static_cast<CComboBox*>(GetDlgItem(nCutTypeIdCt));
    vFillComboFromStrings(nCutTypeListCt, pType, TRUE, FALSE, FALSE, "");
    pType->SetCurSel(0);
    // Comes after both lists have their item data and pictures, because it selects by data. It
    // also makes type 0 the one that vStoreCuts will save to.
    vShowCuts(0);

    vCheck(this, nFlyingRafterIdCt, pC->nGetInt(nFlyingRafterIntCt));
    vCheck(this, nSquareCutIdCt, pC->nGetInt(nSquareCutIntCt));
    vCheck(this, nSeparateChamferIdCt, pC->nGetInt(nSeparateChamferIntCt));
    vCheck(this, nRaftAutoIdCt, pC->nGetInt(nRaftAutoIntCt));
    // Kept for OnCancel, since clicking this box changes the project at once.
    m_nSeparateOpened = pC->nGetInt(nSeparateDimensionIntCt);
    vCheck(this, nSeparateDimensionIdCt, m_nSeparateOpened);
    vFillComboFromStrings(nCutHeightListCt, &m_cbCutHeight, TRUE, FALSE, FALSE, "");
    // The setting is stored one lower than the list position: a stored -1 selects the first entry
    // and 0 the second. OnOK subtracts the 1 again.
    m_cbCutHeight.vAttach(&m_aPictures[4], nCutHeightBaseCt, pC->nGetInt(nCutHeightIntCt) + 1);
    vFillComboFromStrings(nWebListCt, &m_cbWeb, TRUE, FALSE, FALSE, "");
    m_cbWeb.vAttach(&m_aPictures[5], nWebBaseCt, pC->nGetInt(nWebIntCt));
    vCheck(this, nRaftMatchIdCt, pC->nGetInt(nRaftMatchIntCt));
    vCheck(this, nSupportIdCt, pC->nGetInt(nSupportIntCt));
    m_nAlwaysTransferOpened = IsDlgButtonChecked(nAlwaysTransferIdCt);
    // A disabled box still shows its stored state; only changing it is blocked.
    vEnable(this, nAlwaysTransferIdCt, pC->nGetInt(nTransferSwitchIntCt) != 0);
    m_aPictures[0].vSetBitmap(197, 0, false);
    m_aPictures[1].vSetBitmap(198, 0, false);
    OnFlyingRafter();
    return TRUE;
}

// Moves the visible choices into m_anCuts under the type they belong to. A negative m_nTypeShown
// means no type has been shown yet, and a list without a selection keeps its earlier code.
void CRPrefHipRaft::vStoreCuts()
{
    if (m_nTypeShown < 0)
        return;
    if (m_cbSingle.GetCurSel() >= 0)
        m_anCuts[m_nTypeShown][0] = (int)m_cbSingle.GetItemData(m_cbSingle.GetCurSel());
    if (m_cbDouble.GetCurSel() >= 0)
        m_anCuts[m_nTypeShown][1] = (int)m_cbDouble.GetItemData(m_cbDouble.GetCurSel());
}

// A type outside 0 to 2, such as the -1 of an empty selection, changes nothing, so m_nTypeShown
// keeps matching what the lists show.
void CRPrefHipRaft::vShowCuts(int nType)
{
    using namespace kvprefhip;
    if (nType < 0 || nType > 2)
        return;
    m_nTypeShown = nType;
    m_cbSingle.vSelectByData(m_anCuts[nType][0], anSingleBasesCt[nType]);
    m_cbDouble.vSelectByData(m_anCuts[nType][1], anDoubleBasesCt[nType]);
}

void CRPrefHipRaft::OnCutTypeChange()
{
    // Must come before vShowCuts, which changes m_nTypeShown and reselects both lists; in the
    // other order the choices made for the previous type would be lost.
    vStoreCuts();
    auto* pType = static_cast<CComboBox*>(GetDlgItem(kvprefhip::nCutTypeIdCt));
    vShowCuts(pType != nullptr ? pType->GetCurSel() : -1);
}

// Only the enabling changes. The square cut box keeps its tick, and OnOK stores it even while it
// is disabled.
void CRPrefHipRaft::OnFlyingRafter()
{
    kvprefhip::vEnable(this, kvprefhip::nSquareCutIdCt, kvprefhip::bChecked(this, kvprefhip::nFlyingRafterIdCt));
}

// Other pages show the setting at once: it is the project's before OK.
void CRPrefHipRaft::OnSeparateDimension()
{
    using namespace kvprefhip;
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->vSetCommonInt(nSeparateDimensionIntCt, bChecked(this, nSeparateDimensionIdCt) ? 1 : 0);
    QuerySiblings(nQuerySeparateDimensionCt, 0);
}

// Restores the one setting that was written before OK. A page without a window never read the
// opening value, so it must not write one back.
void CRPrefHipRaft::OnCancel()
{
    if (m_hWnd != nullptr)
        if (CKapDoc* pDoc = pGetActiveDoc())
            pDoc->vSetCommonInt(kvprefhip::nSeparateDimensionIntCt, m_nSeparateOpened);
    CRPrefNoApply::OnCancel();
}

void CRPrefHipRaft::OnOK()
{
    using namespace kvprefhip;
    CKapDoc* pDoc = pGetActiveDoc();
    CRCommon* pC = pCommon();
    if (pC == nullptr || m_hWnd == nullptr)
    {
        CRPrefNoApply::OnOK();
        return;
    }
    // Without this, choices made since the last change of cut type would be missing, as they exist
    // only in the two lists until now.
    vStoreCuts();
    bool bCutChanged = false;
    for (int t = 0; t < 3; ++t)
        for (int k = 0; k < 2; ++k)
        {
            pC->vSetInt(anCutIntsCt[t][k], m_anCuts[t][k]);
            if (t == m_nTypeShown && m_anCuts[t][k] != m_anOpened[t][k])
                bCutChanged = true;
        }
    CRTrussPref* pSheet = pSheetOf(this);
    const int nFlying = bChecked(this, nFlyingRafterIdCt) ? 1 : 0;
    // The comparison needs the old stored value, so it has to stand before the vSetInt below. The
    // views are marked for update only if the active frame also has show flag 31 on.
    if (nFlying != pC->nGetInt(nFlyingRafterIntCt) && pSheet != nullptr)
        if (CKapChildFrame* pFrame = pGetActiveKapFrame(); pFrame != nullptr && pFrame->bShowFlag(nShowFlagCt))
            pSheet->m_bUpdateViews = 1;
    pC->vSetInt(nFlyingRafterIntCt, nFlying);
    pC->vSetInt(nSquareCutIntCt, bChecked(this, nSquareCutIdCt) ? 1 : 0);
    // A missing control would read as unchecked, so without this test a template that lacks the
    // box would overwrite the setting with 0.
    if (GetDlgItem(nSeparateChamferIdCt) != nullptr)
        pC->vSetInt(nSeparateChamferIntCt, bChecked(this, nSeparateChamferIdCt) ? 1 : 0);
    pC->vSetInt(nRaftAutoIntCt, bChecked(this, nRaftAutoIdCt) ? 1 : 0);
    if (m_cbCutHeight.GetCurSel() >= 0)
        pC->vSetInt(nCutHeightIntCt, m_cbCutHeight.GetCurSel() - 1);
    if (m_cbWeb.GetCurSel() >= 0)
        pC->vSetInt(nWebIntCt, m_cbWeb.GetCurSel());
    vReadLength(m_editDimension, pC, nRaftDimensionRealCt);
    vReadLength(m_editLimit, pC, nLimitRealCt);
    pC->vSetInt(nRaftMatchIntCt, bChecked(this, nRaftMatchIdCt) ? 1 : 0);
    pC->vSetInt(nSupportIntCt, bChecked(this, nSupportIdCt) ? 1 : 0);
    // Compares with the state remembered at opening. The model update comes after the writes
    // above, so it works with the new cuts and lengths.
    if (IsDlgButtonChecked(nAlwaysTransferIdCt) != m_nAlwaysTransferOpened || bCutChanged)
    {
        if (pDoc != nullptr)
            pDoc->vUpdateModel(nUpdateStageCt);
        if (pSheet != nullptr)
            pSheet->m_bUpdateViews = 1;
    }
    CRPrefNoApply::OnOK();
}
