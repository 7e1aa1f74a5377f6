/*
 * Copies the project's loose-timber settings into edits, combos, check boxes and a spread grid
 * when the page opens, and writes them back in OnOK. The grid has one row per loose-timber type;
 * nGetDisplayVariant turns a row into the catalogue variant, and filling, leaving and storing must
 * use the same mapping. The width is shared with the truss-mark page through the sheet:
 * OnKillActive hands it over and vTakeLooseTimberWidth fetches it. Leaving the page changes the
 * sheet but not the catalogue, which is written in OnOK.
 */
#include "trussprops/RPrefInfill.h"

#include "app/KapDoc.h"
#include "designlink/TypeSubTypes.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/spread/SS32D25.h"
#include "platform/win32/ui/WinUser.h"
#include "project/RCommon.h"
#include "runtime/DlgHelpers.h"
#include "trussdata/RFormats.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kvprefinfill
{
constexpr UINT nInfillTemplateCt = 407;
constexpr int anEditIdsCt[5] = {1000, 1001, 1002, 1217, 1803};
constexpr int anEditRealsCt[5] = {36, 37, 38, 66, 73};
constexpr WORD anEditKindsCt[5] = {161, 161, 161, 33, 33};
constexpr int anPictureIdsCt[4] = {1205, 1206, 1207, 1209};
constexpr int anCantileverBitmapsCt[3] = {408, 409, 410};
constexpr int nTypeIdCt = 1022;
constexpr int nTypeBitmapCt = 411;
constexpr int nTypeSettingCt = 66;
constexpr UINT nTypeListCt = 64313;
constexpr int nCutPictureIdCt = 1211;
constexpr int nCutIdCt = 1215;
constexpr int nCutBitmapCt = 305;
constexpr int nCutSettingCt = 145;
constexpr UINT nCutListCt = 63007;
// The setting value behind each list position: the first string stands for 3, the second for 2,
// the third for 0 and the fourth for 1. A stored 0 therefore selects the third string, and the
// order must follow the string list.
constexpr DWORD adwCutDataCt[4] = {3, 2, 0, 1};
constexpr int nGridIdCt = 1033;
constexpr UINT nGridHeaderCt = 64304;
constexpr UINT nAlternativeListCt = 64299;
constexpr int nHipboardIdCt = 2022;
constexpr int nOtherInfillIdCt = 2023;
constexpr int nHipboardFlagCt = 8;
constexpr int nOtherInfillFlagCt = 9;
constexpr int nLooseTimberFamilyCt = 5;
constexpr int nModelTrussesCt = 8;
constexpr double dSameWidthCt = 0.1;
// Hidden controls still exist, so OnInitDialog fills them and OnOK stores them unchanged.
constexpr int anHiddenWhenRestrictedCt[] = {1276, 1277, 1209, 1022, 1278, 1211, 1215, 1279, 1217, 1280, 1803};
constexpr int anDisabledWhenRestrictedCt[] = {1272, 1273, 1274, 1275, 1000, 1001, 1002, 1205, 1206, 1207};

CString strText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

CRFormats* pFormats()
{
    // Null without an open project; callers test for it.
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->pGetFormats() : nullptr;
}

// Types without a thickness entry (an incomplete catalogue) are left out.
int nTypeCount()
{
    // The lower count bounds an index into both tables: with 7 variants and 5 thickness entries
    // the grid gets 5 rows.
    CRFormats* p = pFormats();
    return p != nullptr ? std::min(p->nGetVariantCount(nLooseTimberFamilyCt), p->nGetTimberEntryCount()) : 0;
}
} // namespace kvprefinfill

CRPrefInfill::CRPrefInfill() : CRPrefNoApply(kvprefinfill::nInfillTemplateCt) {}

// Null when the page sits in another kind of sheet, so each caller checks before sharing a width.
CRTrussPref* CRPrefInfill::pGetPref() const { return dynamic_cast<CRTrussPref*>(m_pSheet); }

void CRPrefInfill::vApplyRestrictions()
{
    using namespace kvprefinfill;
    CKapDoc* pDoc = pGetActiveDoc();
    // An unrestricted project leaves the dialog as the template made it; nothing here shows or
    // enables a control again.
    if (pDoc == nullptr || !pDoc->bIsRestricted())
        return;
    for (int nID : anHiddenWhenRestrictedCt)
        if (CWnd* p = GetDlgItem(nID))
            p->ShowWindow(SW_HIDE);
    for (int nID : anDisabledWhenRestrictedCt)
        if (CWnd* p = GetDlgItem(nID))
            p->EnableWindow(FALSE);
}

BOOL CRPrefInfill::OnInitDialog()
{
    using namespace kvprefinfill;
    vApplyRestrictions();
    CRPrefNoApply::OnInitDialog();
    CKapDoc* pDoc = pGetActiveDoc();
    CRCommon* pCommon = pDoc != nullptr ? pDoc->pGetCommon() : nullptr;
    // Without settings the grid is never subclassed. OnKillActive and vTakeLooseTimberWidth test
    // its window handle for this reason.
    if (pCommon == nullptr)
        return TRUE;
    for (int i = 0; i < 5; ++i)
    {
        m_aEdits[i].bSubclassEdit(anEditIdsCt[i], this, anEditKindsCt[i]);
        m_aEdits[i].vSetValue(pCommon->dGetReal(anEditRealsCt[i]), 0);
    }
    for (int i = 0; i < 4; ++i)
        m_aPictures[i].SubclassDlgItem(anPictureIdsCt[i], this);
    for (int i = 0; i < 3; ++i)
        m_aPictures[i].vSetBitmap(anCantileverBitmapsCt[i], 0, false);
    m_picCutLength.SubclassDlgItem(nCutPictureIdCt, this);

    m_cbType.SubclassDlgItem(nTypeIdCt, this);
    vFillComboFromStrings(nTypeListCt, &m_cbType, TRUE, FALSE, TRUE, "");
    // The setting counts from 1 and the list from 0: a stored 1 selects the first entry. OnOK adds
    // the 1 back.
    m_cbType.vAttach(&m_aPictures[3], nTypeBitmapCt, pCommon->nGetInt(nTypeSettingCt) - 1);

    m_cbCutLength.SubclassDlgItem(nCutIdCt, this);
    vFillComboFromStrings(nCutListCt, &m_cbCutLength, TRUE, FALSE, FALSE, "");
    // The values must be attached before vSelectByData can look one up. The limit of 4 keeps a
    // longer string list from reading past the table.
    for (int i = 0; i < m_cbCutLength.GetCount() && i < 4; ++i)
        m_cbCutLength.SetItemData(i, adwCutDataCt[i]);
    m_cbCutLength.m_pPicture = &m_picCutLength;
    m_cbCutLength.vSelectByData(pCommon->nGetInt(nCutSettingCt), nCutBitmapCt);

    vFillGrid();
    CheckDlgButton(nHipboardIdCt, pCommon->bGetFlag(nHipboardFlagCt) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(nOtherInfillIdCt, pCommon->bGetFlag(nOtherInfillFlagCt) ? BST_CHECKED : BST_UNCHECKED);
    // A width typed on the truss-mark page before this page first opened is
    // the grid's, or leaving this page would hand the old widths back.
    vTakeLooseTimberWidth();
    return TRUE;
}

void CRPrefInfill::vFillGrid()
{
    using namespace kvprefinfill;
    CRFormats* pCat = pFormats();
    CKapDoc* pDoc = pGetActiveDoc();
    m_grid.SubclassDlgItem(nGridIdCt, this);
    const HWND h = m_grid.m_hWnd;
    const GSpreadColumn aColumns[3] = {{0.35f, 1, 40}, {0.2f, GSPREAD_NUMBER_LEFT, 20}, {0.45f, GSPREAD_COMBO, 4}};
    SpreadSetMaxCols(h, 3);
    m_grid.vDefineColumns(aColumns, 3, strText(nGridHeaderCt), TRUE);
    const int nRows = nTypeCount();
    // Set before the cells are written, and also without a catalogue, when the count is 0 and the
    // grid ends up empty.
    SpreadSetMaxRows(h, nRows);
    if (pCat == nullptr)
        return;
    const bool bRestricted = pDoc != nullptr && pDoc->bIsRestricted();
    for (int r = 0; r < nRows; ++r)
    {
        const int nRow = r + 1;
        // Row order is display order, which need not be variant order, so names, widths and
        // alternatives are fetched by variant and not by r.
        const int nVariant = nGetDisplayVariant(nLooseTimberFamilyCt, r);
        SpreadSetData(h, 1, nRow, pCat->GetTypeName(nLooseTimberFamilyCt, nVariant));
        m_grid.vSetCellReal(2, nRow, pCat->dGetDouble(nVariant), 2);
        m_grid.vFillComboFromStrings(3, nRow, nAlternativeListCt);
        m_grid.vSetComboSel(3, nRow, pCat->nGetAlternative(nVariant));
        // The row is hidden, not removed: its values are still read when the page is left or
        // stored, and the row numbers of the other types do not shift.
        if (bRestricted && !bIsTypeWithSubType(nLooseTimberFamilyCt, nVariant))
            SpreadShowRow(h, nRow, FALSE);
    }
    // These two types always take their size from the material settings.
    for (int nRow : {5, 6})
        if (nRow <= nRows)
            SpreadSetLock(h, 3, nRow, TRUE);
    // Locked cells refuse input only while the sheet is protected.
    SpreadSetProtect(h, TRUE);
}

void CRPrefInfill::vTakeLooseTimberWidth()
{
    CRTrussPref* pPref = pGetPref();
    bool bSingle = false;
    double dWidth = 0.0;
    // Nothing is overwritten when the sheet has no width yet or reports differing widths, since a
    // single number could not stand for them.
    if (pPref == nullptr || m_grid.m_hWnd == nullptr || !pPref->bGetLooseTimberWidth(bSingle, dWidth) || !bSingle)
        return;
    for (int r = 1; r <= kvprefinfill::nTypeCount(); ++r)
        m_grid.vSetCellReal(2, r, dWidth, 2);
}

BOOL CRPrefInfill::OnKillActive()
{
    using namespace kvprefinfill;
    if (CRTrussPref* pPref = pGetPref(); pPref != nullptr && m_grid.m_hWnd != nullptr)
    {
        // Each width is compared with the first row, not with its neighbour, so small steps cannot
        // add up: 45.00, 45.08 and 45.16 count as different, because the last is 0.16 from the
        // first.
        const int nRows = nTypeCount();
        bool bSingle = true;
        double dFirst = 0.0;
        for (int r = 0; r < nRows; ++r)
        {
            const double d = m_grid.dGetCellReal(2, r + 1);
            if (r == 0)
                dFirst = d;
            else if (std::fabs(d - dFirst) > dSameWidthCt)
                bSingle = false;
        }
        pPref->vSetInfillWidth(bSingle, bSingle ? dFirst : 0.0);
        // Kept by variant, as the sheet filled them and the material page
        // reads them; in place before the other pages are told.
        pPref->m_aLooseTimberAlternatives.SetSize(nRows);
        for (int r = 0; r < nRows; ++r)
        {
            const int nVariant = nGetDisplayVariant(nLooseTimberFamilyCt, r);
            // The display order may name a variant beyond the rows shown; the test keeps the write
            // inside the array. A combo without a selection gives a negative index, which is
            // raised to 0 before it becomes unsigned.
            if (nVariant >= 0 && nVariant < nRows)
                pPref->m_aLooseTimberAlternatives[nVariant] = (UINT)std::max(0, m_grid.nGetComboSel(3, r + 1));
        }
        pPref->vSyncLooseTimberWidth(this);
    }
    return CRPrefNoApply::OnKillActive();
}

BOOL CRPrefInfill::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Enter in the grid or a posted IDOK applies the page at once; the
    // sheet stays open.
    if (LOWORD(wParam) == IDOK)
    {
        // Returning TRUE afterwards keeps the base class from handling the same command again.
        OnOK();
        return TRUE;
    }
    return CRPrefNoApply::OnCommand(wParam, lParam);
}

void CRPrefInfill::OnOK()
{
    using namespace kvprefinfill;
    CRPrefNoApply::OnOK();
    CKapDoc* pDoc = pGetActiveDoc();
    CRCommon* pCommon = pDoc != nullptr ? pDoc->pGetCommon() : nullptr;
    // A page that was never opened has no window and nothing to store.
    if (pCommon == nullptr || m_hWnd == nullptr)
        return;
    for (int i = 0; i < 5; ++i)
    {
        double d = 0.0;
        // A field that holds no valid number is stored as 0.
        pCommon->vSetReal(anEditRealsCt[i], m_aEdits[i].bGetValue(d) ? d : 0.0);
    }
    if (m_cbType.GetCurSel() != CB_ERR)
        pCommon->vSetInt(nTypeSettingCt, m_cbType.GetCurSel() + 1);
    // Read before the new value is stored, as the test at the end needs the old one.
    const int nOldCut = pCommon->nGetInt(nCutSettingCt);
    if (const int nCut = iGetComboSelData(&m_cbCutLength); nCut != CB_ERR)
        pCommon->vSetInt(nCutSettingCt, nCut);
    if (CRFormats* pCat = pFormats())
        for (int r = 0; r < nTypeCount(); ++r)
        {
            // The same row-to-variant mapping as in vFillGrid; using r directly would give one
            // type the width of another wherever the two orders differ.
            const int nVariant = nGetDisplayVariant(nLooseTimberFamilyCt, r);
            pCat->vSetThickness(nVariant, m_grid.dGetCellReal(2, r + 1));
            // A row without a selection keeps the alternative the catalogue already has.
            if (const int nSel = m_grid.nGetComboSel(3, r + 1); nSel >= 0)
                pCat->vSetAlternative(nVariant, (short)nSel);
        }
    pCommon->vSetFlag(nHipboardFlagCt, IsDlgButtonChecked(nHipboardIdCt) == BST_CHECKED);
    pCommon->vSetFlag(nOtherInfillFlagCt, IsDlgButtonChecked(nOtherInfillIdCt) == BST_CHECKED);
    // Of the values on this page, a changed cut length alone rebuilds the model from here. The
    // others are stored without an update.
    if (pCommon->nGetInt(nCutSettingCt) != nOldCut)
    {
        if (CRTrussPref* pPref = pGetPref())
            pPref->m_bUpdateViews = 1;
        pDoc->vUpdateModel(nModelTrussesCt);
    }
}
