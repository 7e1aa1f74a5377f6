/*
 * Edits pricing either as the project's defaults or for the selected trusses. Both modes are
 * reduced to records that point straight at an active flag and a value, grouped by category, and
 * the grid shows one row per category present. Where the grouped trusses differ, the row shows a
 * third check state or an empty cell, and OK leaves such fields untouched. The grid is filled from
 * the selected trusses, but OK gathers the records anew and writes to every truss that shares a
 * mark with them. The initial texts and states are kept so that OK can tell whether anything
 * changed and offer to update the 3D information.
 */
#include "trussprops/RTrussPricingDlg.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "designlink/TrussMarks.h"
#include "loads/RTrussAuxData.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/spread/SS32D25.h"
#include "platform/win32/ui/WinUser.h"
#include "printing/NumberText.h"
#include "project/DesignCodeNames.h"
#include "project/RCommon.h"
#include "runtime/Profile.h"
#include "runtime/SettingsFiles.h"
#include "truss/Truss.h"
#include "trussprops/RPricing.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

namespace kvtrusspricing {

// Grid columns count from 1, as do the rows; row 0 is the header.
enum { COL_ACTIVE = 1, COL_NAME = 2, COL_VALUE = 3, COL_SORT = 4 };
// Valid category numbers run from 0 to 8. They index m_aCategories, so each number read from a
// truss or a grid row is range-checked first.
constexpr int nCategories = 9;
// Stands beside 0 and 1 as the state of a check box whose trusses disagree; it is never written to
// a truss.
constexpr int STATE_MIXED = 2;
// Values closer than this to the first one count as equal: 12.000 and 12.005 show as one value,
// 12.00 and 12.02 give an empty cell.
constexpr double dSameValue = 0.01;
constexpr UINT IDS_HEADERS = 64749;
constexpr UINT IDS_UPDATE_QUESTION = 64750;
constexpr UINT IDS_DEFAULT_QUESTION = 64751;
constexpr UINT IDS_DEFAULT = 64292;
constexpr UINT IDS_NONE = 64382;
constexpr UINT ID_UPDATE_3D_INFO = 32968;
constexpr UINT nQueryConfiguration = 32774;
// Settings of the project: transport for the whole roof, its cost, the
// treatment, the client configuration and the job's own quote data file.
constexpr int nWholeRoofSetting = 140;
constexpr int nTransportCostSetting = 61;
constexpr int nTreatmentSetting = 174;
constexpr int nConfigurationSetting = 79;
constexpr int nLocalQuoteFileSetting = 227;
// The identity properties of the truss values the page edits.
constexpr int nPropTreatment = 78;
constexpr int nPropReducedPress = 107;
constexpr int nPropPressing = 108;
// The group, label and button of the transport cost and of the pressing.
constexpr int anTransportIds[] = {1500, 1501, 1195, 1246, 1627};
constexpr int anPressingIds[] = {1782, 1783, 1857, 1856};

CString strLoad(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

// Null when the element is not a CRTruss; the index must be within the array.
CRTruss* pTrussAt(const CObArray& a, INT_PTR i) { return dynamic_cast<CRTruss*>(a.GetAt(i)); }

// Whether every truss gives the same value of the property.
bool bAllAgree(CObArray& aTrusses, int nProperty)
{
    // An empty list has no common value and gives false, so callers may read the first truss once
    // this has returned true.
    CRTruss* pFirst = aTrusses.GetSize() > 0 ? pTrussAt(aTrusses, 0) : nullptr;
    return pFirst != nullptr && pFirst->bIdentical(nProperty, &aTrusses);
}

void vShow(CWnd* pPage, const int* pIds, size_t nIds, bool bShow)
{
    // Ids that the dialog does not contain are passed over.
    for (size_t i = 0; i < nIds; ++i)
        if (CWnd* p = pPage->GetDlgItem(pIds[i]))
            p->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

} // namespace kvtrusspricing

BEGIN_MESSAGE_MAP(CRTrussPricingDlg, CRPrefNoApply)
    ON_BN_CLICKED(CRTrussPricingDlg::IDC_WHOLE_ROOF, OnWholeRoof)
    ON_BN_CLICKED(CRTrussPricingDlg::IDC_PRESSING, OnPressing)
    ON_BN_CLICKED(CRTrussPricingDlg::IDC_SET_DEFAULT, OnSetDefault)
    ON_MESSAGE(SPM_LEAVECELL, OnGridLeaveCell)
    ON_MESSAGE(PSM_QUERYSIBLINGS, OnQuerySiblings)
END_MESSAGE_MAP()

void CRTrussPricingDlg::Record::vSetActive(int n) const
{
    // Just one of the two flag pointers is set: the defaults keep a flag of another type than the
    // truss entries do. The method is const because it changes the pricing data pointed at, not
    // the record.
    if (pbActive != nullptr)
        *pbActive = n != 0;
    else
        *pnActive = BYTE(n != 0 ? 1 : 0);
}

// Settings mode: the page works on the defaults object it is given and does not own it, so that
// object must outlive the page.
CRTrussPricingDlg::CRTrussPricingDlg(CRPricingDefaults* pDefaults)
    : CRPrefNoApply(IDD), m_bSettingsMode(1), m_pDefaults(pDefaults)
{
}

// Truss mode: the arrays are copied but the trusses in them are not, so these must stay alive
// while the page is open.
CRTrussPricingDlg::CRTrussPricingDlg(const CObArray& aSelected, const CObArray& aAll) : CRPrefNoApply(IDD)
{
    m_aSelected.Append(aSelected);
    m_aAll.Append(aAll);
}

// Gathers every truss of the document whose mark occurs in the selection, in document order. Only
// real CRTruss objects are added, which lets OnOK use the elements without a null test.
void CRTrussPricingDlg::vCollectMarkTrusses(CObArray& aTrusses) const
{
    CStringArray aMarks;
    vGetTrussMarks(m_aSelected, aMarks);
    for (INT_PTR i = 0; i < m_aAll.GetSize(); ++i) {
        CRTruss* p = kvtrusspricing::pTrussAt(m_aAll, i);
        for (INT_PTR m = 0; p != nullptr && m < aMarks.GetSize(); ++m)
            if (p->m_strMark == aMarks[m]) {
                aTrusses.Add(p);
                // Stops at the first matching mark, so that a truss is added once even if the mark
                // list repeats a mark.
                break;
            }
    }
    // A selected truss missing from the document's list still counts.
    for (INT_PTR i = 0; i < m_aSelected.GetSize(); ++i) {
        bool bIn = false;
        for (INT_PTR k = 0; k < aTrusses.GetSize() && !bIn; ++k)
            bIn = aTrusses[k] == m_aSelected[i];
        if (!bIn && kvtrusspricing::pTrussAt(m_aSelected, i) != nullptr)
            aTrusses.Add(m_aSelected[i]);
    }
}

// Rebuilds the category lists from scratch. The records hold bare pointers into the defaults or
// the trusses' pricing entries, so they are valid only while those entries exist.
void CRTrussPricingDlg::vCollectRecords(const CObArray& aTrusses)
{
    for (auto& list : m_aCategories)
        list.clear();
    // A category outside the table is dropped here; without the test it would index past the
    // array.
    auto vAdd = [this](const Record& r) {
        if (r.nCategory >= 0 && r.nCategory < kvtrusspricing::nCategories)
            m_aCategories[r.nCategory].push_back(r);
    };
    if (m_bSettingsMode) {
        for (int i = 0; m_pDefaults != nullptr && i < kvtrusspricing::nCategories; ++i) {
            CRPricing* p = m_pDefaults->pGetAt(i);
            vAdd(Record {&p->m_bActive, nullptr, &p->m_dValue, p->m_nType});
        }
        return;
    }
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i) {
        CRTruss* pTruss = kvtrusspricing::pTrussAt(aTrusses, i);
        if (pTruss == nullptr)
            continue;
        CArray<CRTrussPricingEntry*, CRTrussPricingEntry*> aRecords;
        pTruss->vGetPricingItems(aRecords);
        for (INT_PTR k = 0; k < aRecords.GetSize(); ++k)
            if (CRTrussPricingEntry* p = aRecords[k])
                vAdd(Record {nullptr, &p->m_bActive, &p->m_dValue, p->m_nType});
    }
}

// The cell's text in the same three-decimal form that OnInitDialog uses for the initial values, so
// that equal numbers compare equal as text. An empty cell stays empty and does not become zero,
// because empty means that the value is left alone.
CString CRTrussPricingDlg::strValueText(int nRow)
{
    CString str = m_grid.strGetCellText(kvtrusspricing::COL_VALUE, nRow);
    str.Trim();
    return str.IsEmpty() ? str : strFormatDouble(std::atof(str), 3);
}

BOOL CRTrussPricingDlg::OnInitDialog()
{
    CRPrefNoApply::OnInitDialog();
    CKapDoc* pDoc = pGetActiveDoc();
    CRCommon* pCommon = pDoc != nullptr ? pDoc->pGetCommon() : nullptr;
    m_grid.SubclassDlgItem(IDC_GRID, this);
    const HWND h = m_grid.m_hWnd;
    const GSpreadColumn aColumns[4] = {
        {0.2f, 0, 0}, {0.51f, 1, 40}, {0.23f, GSPREAD_NUMBER_RIGHT, 12}, {0.2f, 1, 8}};
    SpreadSetMaxCols(h, 4);
    m_grid.vDefineColumns(aColumns, 4, kvtrusspricing::strLoad(kvtrusspricing::IDS_HEADERS), TRUE);
    m_grid.vSetColCheckBox(kvtrusspricing::COL_ACTIVE, true);
    // The sort key column carries data only and stays hidden from the user.
    m_grid.vShowColumn(kvtrusspricing::COL_SORT, 0);

    m_editTransport.bSubclassEdit(IDC_TRANSPORT_COST, this, 161);
    m_editReducedPress.bSubclassEdit(IDC_REDUCED_PRESS, this, 161);
    // Transport cost belongs to the project, so its controls are hidden when trusses are edited,
    // and also when there is no project data to read.
    if (m_bSettingsMode && pCommon != nullptr) {
        CheckDlgButton(IDC_WHOLE_ROOF, pCommon->nGetInt(kvtrusspricing::nWholeRoofSetting) != 0 ? BST_CHECKED : BST_UNCHECKED);
        SetDlgItemText(IDC_TRANSPORT_COST, strFormatDouble(pCommon->dGetReal(kvtrusspricing::nTransportCostSetting), 2));
        OnWholeRoof();
    } else {
        kvtrusspricing::vShow(this, kvtrusspricing::anTransportIds, std::size(kvtrusspricing::anTransportIds), false);
    }

    CObArray aTrusses;
    if (!m_bSettingsMode)
        aTrusses.Append(m_aSelected);
    vCollectRecords(aTrusses);
    // The rows in the order of their sort keys.
    CArray<int, int> aOrder;
    for (int nCategory = 0; nCategory < kvtrusspricing::nCategories; ++nCategory) {
        // Insertion by sort key; a bare CRPricing with just its type set is enough to ask for the
        // key. With keys 20, 5 and 10 for categories 0, 1 and 2 the order grows from 0 to 1, 0 and
        // then 1, 2, 0. Equal keys keep the order of their category numbers.
        CRPricing probe;
        probe.m_nType = nCategory;
        INT_PTR nAt = 0;
        while (nAt < aOrder.GetSize()) {
            CRPricing other;
            other.m_nType = aOrder[nAt];
            if (other.nGetSortKey() > probe.nGetSortKey())
                break;
            ++nAt;
        }
        // A category without records gets no row, so list.front() below always has an element to
        // return.
        if (!m_aCategories[nCategory].empty())
            aOrder.InsertAt(nAt, nCategory);
    }
    SpreadSetMaxRows(h, int(aOrder.GetSize()));
    m_aInitialActive.RemoveAll();
    m_aInitialValue.RemoveAll();
    for (INT_PTR r = 0; r < aOrder.GetSize(); ++r) {
        const int nRow = int(r) + 1;
        const std::vector<Record>& list = m_aCategories[aOrder[r]];
        CRPricing names;
        names.m_nType = aOrder[r];
        // The row remembers its category, because row numbers follow the sort order and say
        // nothing about which records belong to the row.
        SpreadSetRowUserData(h, nRow, aOrder[r]);
        CString strSort;
        // Padded with zeros so that text order equals number order: 7 becomes 007 and comes before
        // 012, which the plain 7 would not.
        strSort.Format("%03i", names.nGetSortKey());
        SpreadSetData(h, kvtrusspricing::COL_SORT, nRow, strSort);
        int nActive = list.front().nGetActive();
        bool bSameValue = true;
        for (const Record& rec : list) {
            // Once the state is mixed it stays so, since a record's own flag is 0 or 1 and keeps
            // differing from 2.
            if (rec.nGetActive() != nActive)
                nActive = kvtrusspricing::STATE_MIXED;
            bSameValue = bSameValue && std::fabs(*rec.pdValue - *list.front().pdValue) < kvtrusspricing::dSameValue;
        }
        m_grid.vSetCellCheck(kvtrusspricing::COL_ACTIVE, nRow, nActive);
        SpreadSetData(h, kvtrusspricing::COL_NAME, nRow, names.GetName());
        SpreadSetLock(h, kvtrusspricing::COL_NAME, nRow, TRUE);
        // Differing values leave the cell empty, which OnOK reads as no change.
        const CString strValue = bSameValue ? strFormatDouble(*list.front().pdValue, 3) : CString();
        SpreadSetData(h, kvtrusspricing::COL_VALUE, nRow, strValue);
        CString strActive;
        // A mixed state is remembered as an empty text, so any definite state the user picks later
        // differs from it and counts as a change.
        if (nActive != kvtrusspricing::STATE_MIXED)
            strActive.Format("%i", nActive);
        m_aInitialActive.Add(strActive);
        m_aInitialValue.Add(strValue);
    }
    SpreadSetProtect(h, TRUE);

    if (pDoc != nullptr) {
        // In settings mode the configuration comes from the sheet's draw page instead of the
        // stored setting, as the user may have chosen another one there that is not saved yet.
        int nConfiguration = pDoc->nGetCommonInt(kvtrusspricing::nConfigurationSetting);
        if (m_bSettingsMode)
            if (auto* pPref = dynamic_cast<CRTrussPref*>(m_pSheet))
                nConfiguration = pPref->m_pageDraw.m_nConfiguration;
        vFillTreatments(pDoc->eDesignCode, nConfiguration);
    }
    auto* pTreatment = static_cast<CComboBox*>(GetDlgItem(IDC_TREATMENT));
    CObArray aMarkTrusses;
    if (!m_bSettingsMode)
        vCollectMarkTrusses(aMarkTrusses);
    CRTruss* pFirst = aMarkTrusses.GetSize() > 0 ? kvtrusspricing::pTrussAt(m_aSelected, 0) : nullptr;
    if (pTreatment != nullptr) {
        int nSelect = -1;
        // List position and stored treatment differ by one: -1 is the default entry at position 0,
        // 0 is none at position 1, and the first named treatment, 1, is at position 2.
        if (m_bSettingsMode && pCommon != nullptr)
            nSelect = pCommon->nGetInt(kvtrusspricing::nTreatmentSetting) + 1;
        else if (pFirst != nullptr && kvtrusspricing::bAllAgree(aMarkTrusses, kvtrusspricing::nPropTreatment))
            nSelect = pFirst->m_nTreatment + 1;
        // Set only after the list has been filled. From then on vFillTreatments leaves the list
        // without a choice where it would otherwise select the default.
        m_bMixedTreatments = !m_bSettingsMode && nSelect < 0;
        // A stored treatment that the present quote file no longer lists falls back to the default
        // entry.
        if (nSelect >= 0)
            pTreatment->SetCurSel(nSelect < pTreatment->GetCount() ? nSelect : 0);
        else if (m_bMixedTreatments)
            pTreatment->SetCurSel(-1);
        m_nInitialTreatment = short(pTreatment->GetCurSel() == CB_ERR ? -1 : pTreatment->GetCurSel() - 1);
    }

    if (m_bSettingsMode) {
        kvtrusspricing::vShow(this, kvtrusspricing::anPressingIds, std::size(kvtrusspricing::anPressingIds), false);
    } else if (pFirst != nullptr) {
        // A negative number marks trusses without a common value; the field then stays empty, and
        // any value from zero up that is typed later counts as a change.
        m_dInitialReducedPress = kvtrusspricing::bAllAgree(aMarkTrusses, kvtrusspricing::nPropReducedPress) ? pFirst->m_dRedPressValue : -1.0;
        if (m_dInitialReducedPress >= 0.0)
            SetDlgItemText(IDC_REDUCED_PRESS, strFormatDouble(m_dInitialReducedPress, 2));
        m_nInitialPressing = kvtrusspricing::bAllAgree(aMarkTrusses, kvtrusspricing::nPropPressing) ? (pFirst->m_nRedPress != 0 ? 1 : 0)
                                                                     : kvtrusspricing::STATE_MIXED;
        if (CWnd* pBox = GetDlgItem(IDC_PRESSING)) {
            // Only trusses that differ offer the third state.
            if (m_nInitialPressing != kvtrusspricing::STATE_MIXED)
                pBox->SendMessage(BM_SETSTYLE, BS_AUTOCHECKBOX, FALSE);
            CheckDlgButton(IDC_PRESSING, m_nInitialPressing == kvtrusspricing::STATE_MIXED ? BST_INDETERMINATE
                                         : m_nInitialPressing != 0        ? BST_CHECKED
                                                                          : BST_UNCHECKED);
        }
        // Brings the reduced press field in line with the box just set, as setting the box from
        // code sends no click.
        OnPressing();
    }
    return TRUE;
}

// Refills the treatment list for a code and configuration. Called at start and again whenever a
// sibling page reports another configuration.
void CRTrussPricingDlg::vFillTreatments(int nDesignCode, int nConfiguration)
{
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_TREATMENT));
    CKapDoc* pDoc = pGetActiveDoc();
    if (pCombo == nullptr)
        return;
    CString strKept;
    // The choice is kept by its text, since the same position may mean another treatment in the
    // new file.
    if (pCombo->GetCurSel() != CB_ERR)
        pCombo->GetLBText(pCombo->GetCurSel(), strKept);
    pCombo->ResetContent();
    // These two must come first, in this order: the stored number is the list position minus one,
    // so they stand for -1 and 0.
    pCombo->AddString(kvtrusspricing::strLoad(kvtrusspricing::IDS_DEFAULT));
    pCombo->AddString(kvtrusspricing::strLoad(kvtrusspricing::IDS_NONE));

    CString strFile;
    // A job with its own quote data takes the treatments from its folder. Otherwise the program's
    // settings name the file, in a section for the design code and, above 0, the configuration.
    if (pDoc != nullptr && pDoc->nGetCommonInt(kvtrusspricing::nLocalQuoteFileSetting) != 0) {
        strFile.Format("%s\\QUOT.dat", LPCTSTR(pDoc->strGetJobFolder()));
    } else {
        CString strSection;
        if (nConfiguration > 0)
            strSection.Format("FILES_%s_%i", LPCTSTR(strGetCodeName(nDesignCode)), nConfiguration);
        else
            strSection.Format("FILES_%s", LPCTSTR(strGetCodeName(nDesignCode)));
        // Without an entry the general quote file is used. A number is written with at least two
        // digits, so 4 gives a file name that ends in 04.DAT.
        const int nQuote = iGetProfileInt(strSection, "QUOTE", -1, strGetZolIniPath(TRUE));
        CString strName = "QUOTE.INI";
        if (nQuote != -1)
            strName.Format("QUOT%s%02i.DAT", "Brel", nQuote);
        strFile = strGetZolBaseFolder() + strName;
    }
    const int nCount = iGetProfileInt("TREATMENT", "COUNT", 0, strFile);
    // Treat_1 to Treat_n follow the two fixed entries. A key that is missing still adds an empty
    // line, which keeps Treat_3 at position 4 and thus at the stored number 3.
    for (int i = 1; i <= nCount; ++i) {
        CString strKey;
        strKey.Format("Treat_%i", i);
        char szName[256] = {};
        nGetProfileString("TREATMENT", strKey, "", szName, int(sizeof szName), strFile);
        pCombo->AddString(szName);
    }
    // With no earlier choice the default is selected, unless the trusses differ and the list must
    // stay blank. An earlier choice is looked up by its text and replaced by the default if the
    // new file lacks it.
    if (strKept.IsEmpty() ? !m_bMixedTreatments : pCombo->SelectString(-1, strKept) == CB_ERR)
        pCombo->SetCurSel(0);
}

void CRTrussPricingDlg::OnWholeRoof()
{
    if (CWnd* p = GetDlgItem(IDC_TRANSPORT_COST))
        p->EnableWindow(IsDlgButtonChecked(IDC_WHOLE_ROOF) == BST_CHECKED);
}

void CRTrussPricingDlg::OnPressing()
{
    // The mixed state counts as on, because some of the trusses are pressed and their value must
    // remain editable.
    if (CWnd* p = GetDlgItem(IDC_REDUCED_PRESS))
        p->EnableWindow(IsDlgButtonChecked(IDC_PRESSING) != BST_UNCHECKED);
}

void CRTrussPricingDlg::OnSetDefault() { vSetDefault(); }

// Saves the grid as the user's own defaults in the program's settings file, after a question.
// Neither the document nor the trusses are changed by it.
void CRTrussPricingDlg::vSetDefault()
{
    if (AfxMessageBox(kvtrusspricing::IDS_DEFAULT_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    const HWND h = m_grid.m_hWnd;
    for (int nRow = 1; nRow <= SpreadGetMaxRows(h); ++nRow) {
        LONG lCategory = -1;
        SpreadGetRowUserData(h, nRow, &lCategory);
        if (lCategory < 0 || lCategory >= kvtrusspricing::nCategories)
            continue;
        const int nActive = m_grid.nGetCellCheck(kvtrusspricing::COL_ACTIVE, nRow);
        CString strKey, strValue;
        strKey.Format("%i", int(lCategory));
        // An entry is the flag and the value under the category's number, such as 1,12.500000. A
        // mixed box is written as 0, and an empty cell gives the value 0.
        strValue.Format("%i,%f", nActive == 1 ? 1 : 0, std::atof(m_grid.strGetCellText(kvtrusspricing::COL_VALUE, nRow)));
        bWriteProfileString("PricingDefaults", strKey, strValue, strIni);
    }
}

void CRTrussPricingDlg::vOnCellLeave(int nCol, int nRow)
{
    // Only the value column is reformatted, and not when the header row is left.
    if (nCol != kvtrusspricing::COL_VALUE || nRow < 1)
        return;
    SpreadSetData(m_grid.m_hWnd, kvtrusspricing::COL_VALUE, nRow, strValueText(nRow));
}

LRESULT CRTrussPricingDlg::OnGridLeaveCell(WPARAM, LPARAM lParam)
{
    if (const auto* pMove = reinterpret_cast<const SPREAD_LEAVECELL*>(lParam))
        vOnCellLeave(pMove->ColOld, pMove->RowOld);
    return 0;
}

LRESULT CRTrussPricingDlg::OnQuerySiblings(WPARAM wParam, LPARAM lParam)
{
    // Another page of the sheet announces a new configuration, with its number in lParam. Before
    // this page has a window there is no list to refill, and OnInitDialog reads the configuration
    // itself.
    if (wParam == kvtrusspricing::nQueryConfiguration && m_hWnd != nullptr)
        if (CKapDoc* pDoc = pGetActiveDoc())
            vFillTreatments(pDoc->eDesignCode, int(lParam));
    // A nonzero answer would stop the sheet from passing the query on to the remaining pages.
    return 0;
}

// Writes the page back. Fields that show no common value are skipped, so trusses that differ keep
// their own values unless the user entered something.
void CRTrussPricingDlg::OnOK()
{
    CRPrefNoApply::OnOK();
    CKapDoc* pDoc = pGetActiveDoc();
    CRCommon* pCommon = pDoc != nullptr ? pDoc->pGetCommon() : nullptr;
    if (pCommon == nullptr || m_hWnd == nullptr)
        return;
    CObArray aTrusses;
    if (m_bSettingsMode) {
        pCommon->vSetInt(kvtrusspricing::nWholeRoofSetting, IsDlgButtonChecked(IDC_WHOLE_ROOF) == BST_CHECKED ? 1 : 0);
        double dCost = 0.0;
        // A cost that cannot be read as a number leaves the stored setting as it was.
        if (m_editTransport.bGetValue(dCost))
            pCommon->vSetReal(kvtrusspricing::nTransportCostSetting, dCost);
    } else {
        vCollectMarkTrusses(aTrusses);
    }
    // The records from OnInitDialog cover only the selected trusses. They are gathered again here
    // so that the rows below reach every truss with the same mark.
    vCollectRecords(aTrusses);

    bool bChanged = false;
    const HWND h = m_grid.m_hWnd;
    for (int nRow = 1; nRow <= SpreadGetMaxRows(h); ++nRow) {
        LONG lCategory = -1;
        SpreadGetRowUserData(h, nRow, &lCategory);
        if (lCategory < 0 || lCategory >= kvtrusspricing::nCategories)
            continue;
        const int nActive = m_grid.nGetCellCheck(kvtrusspricing::COL_ACTIVE, nRow);
        const CString strValue = strValueText(nRow);
        // A row writes to all records of its category. The mixed state and an empty value are each
        // skipped on their own, so a row can set the flag and still leave differing values alone.
        for (const Record& rec : m_aCategories[lCategory]) {
            if (nActive != kvtrusspricing::STATE_MIXED)
                rec.vSetActive(nActive);
            if (!strValue.IsEmpty())
                *rec.pdValue = std::atof(strValue);
        }
        CString strActive;
        if (nActive != kvtrusspricing::STATE_MIXED)
            strActive.Format("%i", nActive);
        const INT_PTR i = nRow - 1;
        if (i < m_aInitialActive.GetSize()) {
            // Compared as text with what the row showed at the start. A row that began mixed holds
            // an empty text, so choosing 1 is a change, while leaving it mixed gives an empty
            // strActive and is none.
            bChanged = bChanged || (!strActive.IsEmpty() && strActive.CompareNoCase(m_aInitialActive[i]) != 0);
            bChanged = bChanged || (!strValue.IsEmpty() && strValue.CompareNoCase(m_aInitialValue[i]) != 0);
        }
    }

    auto* pTreatment = static_cast<CComboBox*>(GetDlgItem(IDC_TREATMENT));
    const int nTreatmentSel = pTreatment != nullptr ? pTreatment->GetCurSel() : CB_ERR;
    // No selection means that the trusses differ and the user chose nothing, so their treatments
    // stay.
    if (nTreatmentSel != CB_ERR) {
        const short nTreatment = short(nTreatmentSel - 1);
        if (m_bSettingsMode)
            pCommon->vSetInt(kvtrusspricing::nTreatmentSetting, nTreatment);
        // In settings mode the array is empty and this loop does nothing.
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
            kvtrusspricing::pTrussAt(aTrusses, i)->m_nTreatment = nTreatment;
        // The mixed flag is tested on its own because the initial number is -1 both for a blank
        // list and for the default entry; without it, choosing the default for differing trusses
        // would go unnoticed.
        bChanged = bChanged || m_bMixedTreatments || nTreatment != m_nInitialTreatment;
    }
    // The defaults are stored by now. Pressing and the question about updating concern existing
    // trusses only.
    if (m_bSettingsMode)
        return;

    CString strReduced;
    GetDlgItemText(IDC_REDUCED_PRESS, strReduced);
    strReduced.Trim();
    const int nPressing = IsDlgButtonChecked(IDC_PRESSING) == BST_INDETERMINATE ? kvtrusspricing::STATE_MIXED
                          : IsDlgButtonChecked(IDC_PRESSING) == BST_CHECKED    ? 1
                                                                               : 0;
    // An empty field or a box left in its third state keeps each truss's own value, in the same
    // way as in the grid.
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i) {
        CRTruss* pTruss = kvtrusspricing::pTrussAt(aTrusses, i);
        if (!strReduced.IsEmpty())
            pTruss->m_dRedPressValue = std::atof(strReduced);
        if (nPressing != kvtrusspricing::STATE_MIXED)
            pTruss->m_nRedPress = nPressing;
    }
    // Without a common value the initial number is -1, so even a typed 0 differs by 1 and is
    // noticed. An empty field is never a change.
    bChanged = bChanged || (!strReduced.IsEmpty() && std::fabs(std::atof(strReduced) - m_dInitialReducedPress) > 1e-9);
    bChanged = bChanged || nPressing != m_nInitialPressing;
    // Asked only after a real change. The values are already in the trusses whatever the answer;
    // Yes merely has the main window run its update command, and SendMessage waits until that is
    // done.
    if (bChanged && AfxMessageBox(kvtrusspricing::IDS_UPDATE_QUESTION, MB_YESNO | MB_ICONQUESTION) == IDYES)
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->SendMessage(WM_COMMAND, kvtrusspricing::ID_UPDATE_3D_INFO);
}
