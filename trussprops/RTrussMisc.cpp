/*
 * Shows the settings of several trusses on one page and writes them back. OnInitDialog compares
 * the first truss with the others and fills a control where they agree; where they differ, a box
 * turns indeterminate or a field stays empty, which OnOK generally takes as leave alone. The click
 * handlers form chains in which one box enables the next, and they run once after the boxes are
 * set because they read them. The attic state sits in m_nAttic and can change through vOnPageEvent
 * before the page has a window. OnOK writes some values to the edited trusses alone, others also
 * to the same-mark list.
 */
#include "trussprops/RTrussMisc.h"

#include "app/KapDoc.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "loads/RTrussAuxData.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "project/DesignCodeFile.h"
#include "project/DesignCodeTests.h"
#include "project/RCommon.h"
#include "roofgen/RPolicy.h"
#include "runtime/DlgHelpers.h"
#include "runtime/Guard.h"
#include "runtime/SplitText.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussprops/RTrussPlan.h"
#include "trussprops/RTrussSheet.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <utility>

namespace kvtrussmisc
{
constexpr UINT nMiscPageTemplateCt = 423;
enum : int {
    nMiscRoomWidthIdCt = 1523,
    nMiscRoomDepthIdCt = 1524,
    nMiscRoomHeightIdCt = 1788,
    nMiscRoomWidthLabelIdCt = 1790,
    nMiscRoomHeightLabelIdCt = 1789,
    nMiscRoomTransferIdCt = 1525,
    nMiscRoomVerticalIdCt = 1787,
    nMiscCutOffGroupIdCt = 1193,
    nMiscCutOffTransferIdCt = 1151,
    nMiscAllowCutOffIdCt = 1426,
    nMiscCutLeftIdCt = 1503,
    nMiscCutRightIdCt = 1504,
    nMiscLinkGroupIdCt = 1195,
    nMiscLinkAutoIdCt = 1720,
    nMiscDesignCaseLabelIdCt = 1194,
    nMiscDesignCaseIdCt = 1427,
    nMiscExternalLabelIdCt = 1246,
    nMiscExternalIdCt = 1539,
    nMiscHipTypeIdCt = 1337,
    nMiscSarkingIdCt = 1615,
    nMiscDormerLeftIdCt = 1849,
    nMiscDormerRightIdCt = 1850,
    nMiscPrintIdCt = 2069,
    nMiscHorWebsLabelIdCt = 1783,
    nMiscHorWebsIdCt = 1759,
    nMiscSpliceMethodIdCt = 1666,
    nMiscSpliceTypeLabelIdCt = 1786,
    nMiscSpliceTypeIdCt = 1785,
    nMiscPartsIdCt = 1405,
    nMiscTopHatIdCt = 1022,
};
constexpr WORD nMiscNumberKindCt = 33;
// Position of the lapped type in the top-hat list and at the same time the value kept in
// m_nAtticHat. The list comes from a text split at '|', so reordering that text would shift the
// meaning of stored values.
constexpr int nMiscTopHatLappedCt = 2;

enum : int {
    nMiscSetExternalSupportCt = 151,
    nMiscSetLinkMatchingCt = 100,
    nMiscSetProductionSetsOnCt = 254,
    nMiscSetProductionSetCountCt = 255,
};

// String resources. Some ids start a run: the dormer and splice method lists hold their entry
// count in the first string and the entries after it, the external support texts are three in a
// row, and a splice pin name is found at the base id plus the pin type.
enum : UINT {
    nMiscDefaultTextCt = 64292,
    nMiscDesignCaseTextCt = 64893,
    nMiscNewDesignCaseCt = 64892,
    nMiscExternalAutoCt = 64635,
    nMiscDormerListCt = 65219,
    nMiscSpliceMethodListCt = 64804,
    nMiscSplicePinNamesCt = 65117,
    nMiscTopHatTypesCt = 63155,
    nMiscLappedPliesCt = 61959,
    nMiscAppTitleCt = 57344,
};

CString strLoad(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

CString strFormatted(const char* pszFormat, double d)
{
    CString str;
    str.Format(pszFormat, d);
    return str;
}

CString strInt(int n)
{
    CString str;
    str.Format("%d", n);
    return str;
}

// An indeterminate box means the trusses differ and the user made no choice, so OnOK stores a box
// just when this holds.
bool bIsDefinite(int nState) { return nState == BST_CHECKED || nState == BST_UNCHECKED; }

// The string at nFirst holds the number of entries as text and the entries follow it. With "3"
// there, nFirst + 1 to nFirst + 3 are added; a text that is missing or not a number counts as 0
// and adds nothing.
void vFillFromStrings(CComboBox* pCombo, UINT nFirst)
{
    const int nCount = std::atoi(strLoad(nFirst));
    for (int i = 1; i <= nCount; ++i)
        pCombo->AddString(strLoad(nFirst + UINT(i)));
}

// Selects by item data, because a list position need not equal the stored value. The first match
// wins; without a match the selection stays as it was and CB_ERR is returned.
int nSelectData(CComboBox* pCombo, DWORD_PTR nData)
{
    for (int i = 0; i < pCombo->GetCount(); ++i)
        if (pCombo->GetItemData(i) == nData)
            return pCombo->SetCurSel(i);
    return CB_ERR;
}

bool bIsHipMember(const CRTruss& t) { return t.m_Type.bIsHipEnd(); }
} // namespace kvtrussmisc

bool bAnyBasicTruss(const CRTrussAr& aTrusses)
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* p = aTrusses.pGetTruss(i); p != nullptr && p->bIsBasicTruss())
            return true;
    return false;
}

// A dormer counts here just on members of family 0; one on a member of another family does not
// enable the dormer lists.
bool bAnyDormerTruss(const CRTrussAr& aTrusses)
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* p = aTrusses.pGetTruss(i); p != nullptr && p->m_Type.m_nFamily == 0 && p->bHasDormer())
            return true;
    return false;
}

int nGetDormerFlagOfSheet(CRTrussSheet* pSheet)
{
    // Called from the constructor's initialiser list, so it has to work from the sheet's trusses
    // alone, before the page has a window.
    if (pSheet == nullptr || pSheet->m_aTrusses.GetSize() == 0)
        return -1;
    CRTruss* pFirst = pSheet->m_aTrusses.pGetTruss(0);
    return pFirst->bIdentical(61, &pSheet->m_aTrusses) ? pFirst->m_nDormer : -1;
}

// Appends to aHips without emptying it and keeps the order of aFrom. Null entries are dropped, so
// callers can use the result without testing its members.
void vGetHipMembers(const CRTrussAr& aFrom, CRTrussAr& aHips)
{
    for (INT_PTR i = 0; i < aFrom.GetSize(); ++i)
        if (aFrom.pGetTruss(i) != nullptr && kvtrussmisc::bIsHipMember(*aFrom.pGetTruss(i)))
            aHips.Add(aFrom.pGetTruss(i));
}

void vShowRoomHeightFields(CWnd* pPage)
{
    using namespace kvtrussmisc;
    if (pPage == nullptr)
        return;
    // An indeterminate box counts as not vertical, so trusses that differ show the width field.
    const bool bVertical = pPage->IsDlgButtonChecked(nMiscRoomVerticalIdCt) == BST_CHECKED;
    auto show = [pPage](int nID, bool bShow) {
        if (CWnd* p = pPage->GetDlgItem(nID))
            p->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    };
    show(nMiscRoomWidthLabelIdCt, !bVertical);
    show(nMiscRoomWidthIdCt, !bVertical);
    show(nMiscRoomHeightLabelIdCt, bVertical);
    show(nMiscRoomHeightIdCt, bVertical);
}

BEGIN_MESSAGE_MAP(CRTrussMisc, CRPropPage)
    ON_BN_CLICKED(kvtrussmisc::nMiscCutOffTransferIdCt, OnOverhangTransfer)
    ON_BN_CLICKED(kvtrussmisc::nMiscAllowCutOffIdCt, OnAllowCutOff)
    ON_BN_CLICKED(kvtrussmisc::nMiscRoomTransferIdCt, OnRoomTransfer)
    ON_BN_CLICKED(kvtrussmisc::nMiscRoomVerticalIdCt, OnRoomHeight)
END_MESSAGE_MAP()

CRTrussMisc::CRTrussMisc(CRTrussSheet* pSheet)
    : CRPropPage(kvtrussmisc::nMiscPageTemplateCt), m_nAttic(nGetDormerFlagOfSheet(pSheet)), m_pTrussSheet(pSheet)
{
}

// Takes over a new attic state from outside the page. The value is kept even when the page was not
// opened yet; OnInitDialog then builds the controls from it.
void CRTrussMisc::vOnPageEvent(int nCode, int nValue)
{
    using namespace kvtrussmisc;
    if (nCode == nPageEventAttic)
        m_nAttic = nValue;
    if (m_hWnd == nullptr)
        return;
    // Has to follow the assignment above, since the handler reads m_nAttic to decide which room
    // controls are enabled.
    OnRoomTransfer();
    if (CWnd* pTopHat = GetDlgItem(nMiscTopHatIdCt))
        pTopHat->EnableWindow(m_nAttic != 0);
}

void CRTrussMisc::vFillHipTypes()
{
    using namespace kvtrussmisc;
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(nMiscHipTypeIdCt));
    if (bCheckFailed(pCombo != nullptr))
        return;
    CKapDoc* pDoc = pGetActiveDoc();
    // Policy numbers that yield no policy are skipped, so a list position can differ from the
    // type. If type 1 gave none, type 2 would stand at position 1; the item data keeps the real
    // number for OnOK.
    for (int nType = 0; nType < nHipPolicyCount; ++nType) {
        std::unique_ptr<CRPolicy> pPolicy(pCreatePolicy(pDoc, nType));
        if (pPolicy == nullptr)
            continue;
        const int nItem = pCombo->AddString(pPolicy->GetName());
        pCombo->SetItemData(nItem, DWORD_PTR(nType));
    }
    CRTrussAr aHips;
    // The comparison runs over the hip members alone, so other trusses on the sheet do not make
    // the method look mixed. Without a hip member the list is disabled; with differing ones
    // nothing is selected.
    vGetHipMembers(m_pTrussSheet->m_aTrusses, aHips);
    if (aHips.GetSize() == 0)
        pCombo->EnableWindow(FALSE);
    else if (aHips.pGetTruss(0)->bIdentical(36, &aHips))
        nSelectData(pCombo, DWORD_PTR(aHips.pGetTruss(0)->m_nHipPolicy));
}

// Builds the list so that a position is the case number: 0 for the default, then the cases in use,
// then a new one. With 3 as the highest case the positions run from 0 to 4, and choosing the last
// stores 4. OnInitDialog and OnOK rely on this order.
void CRTrussMisc::vFillDesignCases()
{
    using namespace kvtrussmisc;
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(nMiscDesignCaseIdCt));
    CKapDoc* pDoc = pGetActiveDoc();
    if (bCheckFailed(pCombo != nullptr && pDoc != nullptr))
        return;
    // Searched over the whole document, not just the edited trusses, so that the last entry is a
    // number no truss holds yet.
    int nHighest = 0;
    CRTrussAr* pAll = pDoc->pGetAllTrussAr();
    for (INT_PTR i = 0; pAll != nullptr && i < pAll->GetSize(); ++i)
        if (pAll->pGetTruss(i) != nullptr && pAll->pGetTruss(i)->m_nDesignCase > nHighest)
            nHighest = pAll->pGetTruss(i)->m_nDesignCase;
    pCombo->AddString(strLoad(nMiscDefaultTextCt));
    const CString strFormat = strLoad(nMiscDesignCaseTextCt);
    for (int n = 1; n <= nHighest; ++n) {
        CString str;
        str.Format(strFormat, n);
        pCombo->AddString(str);
    }
    pCombo->AddString(strLoad(nMiscNewDesignCaseCt));
}

void CRTrussMisc::vFillSpliceTypes()
{
    using namespace kvtrussmisc;
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(nMiscSpliceTypeIdCt));
    if (bCheckFailed(pCombo != nullptr))
        return;
    CArray<int, int> aTypes;
    vGetCodeSplicePinTypes(aTypes);
    pCombo->SetItemData(pCombo->AddString(strLoad(nMiscDefaultTextCt)), 0);
    // The pin type is stored as item data and also picks the name, so type 3 reads the string at
    // the base id plus 3. The design code decides which types appear, hence positions say nothing
    // about the type.
    for (INT_PTR i = 0; i < aTypes.GetSize(); ++i)
        pCombo->SetItemData(pCombo->AddString(strLoad(nMiscSplicePinNamesCt + UINT(aTypes[i]))), DWORD_PTR(aTypes[i]));
    // With no pin type to offer, the label and the list are hidden together; the default entry
    // stays in the hidden list.
    if (aTypes.GetSize() == 0)
        for (int nID : {nMiscSpliceTypeLabelIdCt, nMiscSpliceTypeIdCt})
            GetDlgItem(nID)->ShowWindow(SW_HIDE);
}

BOOL CRTrussMisc::OnInitDialog()
{
    using namespace kvtrussmisc;
    CRPropPage::OnInitDialog();
    CKapDoc* pDoc = pGetActiveDoc();
    // The code below keeps a reference to truss 0 and reads it throughout, so an empty sheet has
    // to leave here.
    if (bCheckFailed(pDoc != nullptr && m_pTrussSheet != nullptr && m_pTrussSheet->m_aTrusses.GetSize() > 0))
        return TRUE;
    CRTrussAr& E = m_pTrussSheet->m_aTrusses;
    CRTruss& F = *E.pGetTruss(0);
    // Compares the first truss with the whole list for one numbered property. The number passed
    // must belong to the field shown next to it, or a mixed value would appear as common.
    auto same = [&](int nCheck) { return F.bIdentical(nCheck, &E); };

    // 1.
    m_editWidth.bSubclassEdit(nMiscRoomWidthIdCt, this, nMiscNumberKindCt);
    m_editDepth.bSubclassEdit(nMiscRoomDepthIdCt, this, nMiscNumberKindCt);
    m_editHeight.bSubclassEdit(nMiscRoomHeightIdCt, this, nMiscNumberKindCt);
    // 2.
    vFillHipTypes();
    // 3. Boxes.
    auto setBox = [this](int nID, bool bCommon, bool bValue) {
        auto* pBox = static_cast<CButton*>(GetDlgItem(nID));
        if (bCheckFailed(pBox != nullptr))
            return;
        vSetCheckState(pBox, bCommon ? (bValue ? BST_CHECKED : BST_UNCHECKED) : BST_INDETERMINATE);
    };
    setBox(nMiscCutOffTransferIdCt, same(44), F.m_bOverhangActive != 0);
    setBox(nMiscAllowCutOffIdCt, same(43), F.bAllowsOverhangCutOff());
    // A truss without auxiliary data is shown as having no cut at that end.
    setBox(nMiscCutLeftIdCt, same(56), F.m_pAux != nullptr && F.m_pAux->m_bCutOff[0] != 0);
    setBox(nMiscCutRightIdCt, same(57), F.m_pAux != nullptr && F.m_pAux->m_bCutOff[1] != 0);
    setBox(nMiscRoomTransferIdCt, same(60), F.m_nAtticRoom == 1);
    setBox(nMiscRoomVerticalIdCt, same(95), F.m_bAtticRoomVertical != 0);
    setBox(nMiscSarkingIdCt, same(75), F.bGetSarking());
    setBox(nMiscLinkAutoIdCt, same(88), F.m_bDesignCaseAuto != 0);
    // 4. Numbers.
    if (same(58))
        SetDlgItemText(nMiscRoomWidthIdCt, strFormatted("%f", F.m_dAtticRoomWidth));
    if (same(59))
        SetDlgItemText(nMiscRoomDepthIdCt, strFormatted("%f", F.dGetAtticRoomDim()));
    if (same(96))
        SetDlgItemText(nMiscRoomHeightIdCt, strFormatted("%f", F.m_dAtticRoomVertical));
    if (same(67))
        SetDlgItemText(nMiscPartsIdCt, strInt(F.m_nParts));
    // Compared directly, member by member. With a single truss the loop does not run and its own
    // value is shown.
    bool bSameWebs = true;
    for (INT_PTR i = 1; i < E.GetSize(); ++i)
        bSameWebs = bSameWebs && E.pGetTruss(i)->m_nHorWeb == F.m_nHorWeb;
    if (bSameWebs)
        SetDlgItemText(nMiscHorWebsIdCt, strInt(F.m_nHorWeb));
    // 5. External support.
    if (auto* pCombo = static_cast<CComboBox*>(GetDlgItem(nMiscExternalIdCt))) {
        // The item data 0 to 2 is the value stored in the truss, and the texts follow one another
        // from the base id.
        for (int i = 0; i < 3; ++i)
            pCombo->SetItemData(pCombo->AddString(strLoad(nMiscExternalAutoCt + UINT(i))), DWORD_PTR(i));
        if (same(62))
            nSelectData(pCombo, DWORD_PTR(F.m_nExternalSupport));
        pCombo->EnableWindow(pDoc->nGetCommonInt(nMiscSetExternalSupportCt) != 0);
    }
    // 6. Splices.
    if (auto* pCombo = static_cast<CComboBox*>(GetDlgItem(nMiscSpliceMethodIdCt))) {
        pCombo->AddString(strLoad(nMiscDefaultTextCt));
        vFillFromStrings(pCombo, nMiscSpliceMethodListCt);
        // The default method is stored as -1 and stands at position 0, so method 2 is at position
        // 3. OnOK subtracts the 1 again.
        if (same(83))
            pCombo->SetCurSel(F.m_nSplice + 1);
    }
    vFillSpliceTypes();
    // A negative pin type has no entry in the list and leaves it without a selection.
    if (same(94) && F.m_nSplicePin >= 0)
        nSelectData(static_cast<CComboBox*>(GetDlgItem(nMiscSpliceTypeIdCt)), DWORD_PTR(F.m_nSplicePin));
    // 7. Design case.
    vFillDesignCases();
    if (same(85))
        static_cast<CComboBox*>(GetDlgItem(nMiscDesignCaseIdCt))->SetCurSel(F.m_nDesignCase);
    // 8. Print flag.
    {
        bool bSamePrint = true;
        for (INT_PTR i = 1; i < E.GetSize(); ++i)
            bSamePrint = bSamePrint && E.pGetTruss(i)->m_bInProductionSetIndex == F.m_bInProductionSetIndex;
        setBox(nMiscPrintIdCt, bSamePrint, F.m_bInProductionSetIndex != 0);
        // One member of a mark within a set carries the print flag. If the edited trusses hold the
        // same mark twice in a set, setting the flag on them together would break that, so the box
        // is disabled.
        GetDlgItem(nMiscPrintIdCt)->EnableWindow(bMarksUniquePerSet());
    }
    // 9. Dormer ends.
    for (int i = 0; i < 2; ++i)
        if (auto* pCombo = static_cast<CComboBox*>(GetDlgItem(i == 0 ? nMiscDormerLeftIdCt : nMiscDormerRightIdCt))) {
            vFillFromStrings(pCombo, nMiscDormerListCt);
            // The check number follows the end: 105 for the left one, 106 for the right one.
            if (same(105 + i))
                pCombo->SetCurSel(F.m_nDormerType[i]);
        }
    // 10.
    OnOverhangTransfer();
    OnRoomTransfer();
    // The texts were written with a plain %f above; the edit controls bring them into their
    // display form now that they are filled.
    m_editWidth.vFormat(0, 1);
    m_editDepth.vFormat(0, 1);
    m_editHeight.vFormat(0, 1);
    vUpdateVisibility();
    vShowRoomHeightFields(this);
    // 11. Top hat.
    if (auto* pCombo = static_cast<CComboBox*>(GetDlgItem(nMiscTopHatIdCt))) {
        CStringArray aTypes;
        vSplitByChar(strLoad(nMiscTopHatTypesCt), '|', aTypes, TRUE);
        for (INT_PTR i = 0; i < aTypes.GetSize(); ++i)
            pCombo->AddString(aTypes[i]);
        if (F.m_nAtticHat >= 0 && F.m_nAtticHat < pCombo->GetCount())
            pCombo->SetCurSel(F.m_nAtticHat);
        // Same rule as in vOnPageEvent, which repeats it when the attic state changes later.
        pCombo->EnableWindow(m_nAttic != 0);
    }
    return TRUE;
}

// Hides or disables what does not apply to the design code, the document settings or the edited
// trusses. Nothing is shown again here, so it suits one call after the controls were filled, and
// the conditions simply add up.
void CRTrussMisc::vUpdateVisibility()
{
    using namespace kvtrussmisc;
    CKapDoc* pDoc = pGetActiveDoc();
    CRTrussAr& E = m_pTrussSheet->m_aTrusses;
    // A hidden control keeps its content and OnOK still reads it, so it writes back what it was
    // filled with. Hiding alone does not protect a value.
    auto hide = [this](std::initializer_list<int> ids) {
        for (int nID : ids)
            if (CWnd* p = GetDlgItem(nID))
                p->ShowWindow(SW_HIDE);
    };
    if (!bIsUKOrSACode(pDoc))
        hide({nMiscCutOffGroupIdCt, nMiscCutOffTransferIdCt, nMiscAllowCutOffIdCt, nMiscCutLeftIdCt, nMiscCutRightIdCt});
    if (!bIsUKCode(pDoc->eDesignCode))
        hide({nMiscSarkingIdCt});
    if (pDoc->nGetCommonInt(nMiscSetLinkMatchingCt) == 0)
        hide({nMiscLinkAutoIdCt, nMiscDesignCaseLabelIdCt, nMiscDesignCaseIdCt});
    if (bAnyBasicTruss(E))
        hide({nMiscLinkAutoIdCt, nMiscDesignCaseLabelIdCt, nMiscDesignCaseIdCt, nMiscLinkGroupIdCt, nMiscExternalLabelIdCt, nMiscExternalIdCt});
    // The dormer lists stay visible but disabled, so a type that is stored can still be seen.
    if (!bAnyDormerTruss(E))
        for (int nID : {nMiscDormerLeftIdCt, nMiscDormerRightIdCt})
            GetDlgItem(nID)->EnableWindow(FALSE);
    // The horizontal web field stays as soon as one edited truss matches the type asked for; OnOK
    // then writes the number to the other trusses as well.
    CObArray aBracing;
    vGetTrussesByType(E, 4, 1, aBracing);
    if (aBracing.GetSize() == 0)
        hide({nMiscHorWebsLabelIdCt, nMiscHorWebsIdCt});
}

// First link of the chain: transfer enables the permission box, and both together enable the left
// and right cuts. An indeterminate box counts as off.
void CRTrussMisc::OnOverhangTransfer()
{
    using namespace kvtrussmisc;
    GetDlgItem(nMiscAllowCutOffIdCt)->EnableWindow(IsDlgButtonChecked(nMiscCutOffTransferIdCt) == BST_CHECKED);
    OnAllowCutOff();
}

void CRTrussMisc::OnAllowCutOff()
{
    using namespace kvtrussmisc;
    // Both boxes are tested because the permission box keeps its check mark while it is disabled.
    const BOOL bOn = IsDlgButtonChecked(nMiscCutOffTransferIdCt) == BST_CHECKED &&
                     IsDlgButtonChecked(nMiscAllowCutOffIdCt) == BST_CHECKED;
    for (int nID : {nMiscCutLeftIdCt, nMiscCutRightIdCt})
        GetDlgItem(nID)->EnableWindow(bOn);
}

// The room fields need an attic and a checked transfer box. An attic state of -1 passes the first
// test, so trusses that differ can still be edited. Disabled fields keep their text.
void CRTrussMisc::OnRoomTransfer()
{
    using namespace kvtrussmisc;
    const bool bAttic = m_nAttic != 0;
    GetDlgItem(nMiscRoomTransferIdCt)->EnableWindow(bAttic);
    const BOOL bOn = bAttic && IsDlgButtonChecked(nMiscRoomTransferIdCt) == BST_CHECKED;
    for (int nID : {nMiscRoomVerticalIdCt, nMiscRoomWidthIdCt, nMiscRoomDepthIdCt, nMiscRoomHeightIdCt})
        GetDlgItem(nID)->EnableWindow(bOn);
}

void CRTrussMisc::OnRoomHeight() { vShowRoomHeightFields(this); }

bool CRTrussMisc::bMarksUniquePerSet() const
{
    using namespace kvtrussmisc;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || m_pTrussSheet == nullptr)
        return false;
    const bool bSets = pDoc->nGetCommonInt(nMiscSetProductionSetsOnCt) != 0;
    std::set<std::pair<int, CString>> listed;
    for (INT_PTR i = 0; i < m_pTrussSheet->m_aTrusses.GetSize(); ++i) {
        const CRTruss* p = m_pTrussSheet->m_aTrusses.pGetTruss(i);
        // Stored sets count from 1 and are shifted to 0, so set 3 becomes 2. A truss without a set
        // falls into the same group as set 1, and with production sets off they are all in group
        // 0.
        const int nSet = bSets && p->m_nProductionSet > 0 ? p->m_nProductionSet - 1 : 0;
        // The insert fails when the pair of set and mark is already there, which is the first
        // repetition. An empty sheet has none and returns true.
        if (!listed.insert({nSet, p->m_strMark}).second)
            return false;
    }
    return true;
}

bool CRTrussMisc::bValidate()
{
    using namespace kvtrussmisc;
    // A page that was not opened has no choice to check, so it does not block the sheet from
    // closing.
    if (m_hWnd == nullptr || m_pTrussSheet == nullptr)
        return true;
    // P: more than one ply typed on the General page; A: Lapped chosen here.
    int nP = -1, nA = -1;
    if (bool bAbove1 = false; m_pTrussSheet->m_pagePlan.bGetPliesAbove1(bAbove1))
        nP = bAbove1 ? 1 : 0;
    if (auto* pCombo = static_cast<CComboBox*>(GetDlgItem(nMiscTopHatIdCt)))
        if (pCombo->GetCurSel() >= 0)
            nA = pCombo->GetCurSel() == nMiscTopHatLappedCt ? 1 : 0;
    bool bValid = true;
    // One clear no is enough: with a single ply or another hat type entered for the trusses, the
    // forbidden pair cannot arise.
    if (nP == 0 || nA == 0)
        bValid = true;
    else if (nP == -1 || nA == -1) {
        // The unknown half is taken from each truss. With several plies typed and no hat chosen, a
        // stored hat of 2 fails; with Lapped chosen and the plies unknown, a truss stored with 2
        // plies fails. With both unknown, the stored pair decides.
        for (INT_PTR i = 0; i < m_pTrussSheet->m_aTrusses.GetSize() && bValid; ++i) {
            const CRTruss* p = m_pTrussSheet->m_aTrusses.pGetTruss(i);
            if (p == nullptr)
                continue;
            if (nP == 1)
                bValid = p->m_nAtticHat != nMiscTopHatLappedCt;
            else if (nA == 1)
                bValid = p->m_nPlies <= 1;
            else
                bValid = !(p->m_nPlies > 1 && p->m_nAtticHat == nMiscTopHatLappedCt);
        }
    }
    else
        bValid = false;
    if (!bValid)
        MessageBox(strLoad(nMiscLappedPliesCt), strLoad(nMiscAppTitleCt), MB_OK | MB_ICONWARNING);
    return bValid;
}

// Takes the print flag off the trusses that share a mark with an edited one, edited trusses
// included, so that the caller can set it afresh.
void CRTrussMisc::vClearPrintFlagOfMarks()
{
    using namespace kvtrussmisc;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pDoc->pGetAllTrussAr() == nullptr)
        return;
    const bool bSets = pDoc->nGetCommonInt(nMiscSetProductionSetsOnCt) != 0;
    CRTrussAr& E = m_pTrussSheet->m_aTrusses;
    for (INT_PTR i = 0; i < E.GetSize(); ++i) {
        CObArray aSameMark;
        // The search covers the whole document, because the truss printed so far need not be on
        // the sheet.
        vGetTrussesByMark(*pDoc->pGetAllTrussAr(), E.pGetTruss(i)->m_strMark, aSameMark);
        for (INT_PTR j = 0; j < aSameMark.GetSize(); ++j) {
            auto* p = static_cast<CRTruss*>(aSameMark[j]);
            // Without production sets the mark alone decides. With them, a truss must also be in a
            // set that an edited truss is in: with edited trusses in sets 1 and 2, one of the same
            // mark in set 3 keeps its flag.
            bool bInSet = !bSets;
            for (INT_PTR k = 0; k < E.GetSize() && !bInSet; ++k)
                bInSet = E.pGetTruss(k)->m_nProductionSet == p->m_nProductionSet;
            if (bInSet)
                p->m_bInProductionSetIndex = 0;
        }
    }
}

void CRTrussMisc::OnOK()
{
    using namespace kvtrussmisc;
    CRPropPage::OnOK();
    if (m_hWnd == nullptr || bCheckFailed(m_pTrussSheet != nullptr))
        return;
    CRTrussAr& E = m_pTrussSheet->m_aTrusses;
    CRTrussAr& S = m_pTrussSheet->m_aSameMark;
    // For values that trusses of one mark share: they go to the edited trusses and to the
    // same-mark list.
    auto both = [&](const std::function<void(CRTruss&)>& fn) {
        for (CRTrussAr* pList : {&E, &S})
            for (INT_PTR i = 0; i < pList->GetSize(); ++i)
                if (pList->pGetTruss(i) != nullptr)
                    fn(*pList->pGetTruss(i));
    };
    // For values that belong to the single truss, such as the end cuts, the design case and the
    // print flag.
    auto edited = [&](const std::function<void(CRTruss&)>& fn) {
        for (INT_PTR i = 0; i < E.GetSize(); ++i)
            if (E.pGetTruss(i) != nullptr)
                fn(*E.pGetTruss(i));
    };
    // A missing control reads as indeterminate, so its value is left alone.
    auto box = [this](int nID) { return GetDlgItem(nID) != nullptr ? (int)IsDlgButtonChecked(nID) : BST_INDETERMINATE; };
    auto combo = [this](int nID) { return static_cast<CComboBox*>(GetDlgItem(nID)); };

    // 1. Hip type.
    if (CComboBox* p = combo(nMiscHipTypeIdCt); p != nullptr && p->GetCurSel() >= 0)
        if (const int nType = (int)p->GetItemData(p->GetCurSel()); nType >= 0)
            both([nType](CRTruss& t) {
                // The list can hold other trusses beside the hip members; those keep their method.
                if (bIsHipMember(t))
                    t.vSetHipMethod(nType);
            });
    // 2. Overhang cut-off transfer: the parts follow the new cut.
    if (const int n = box(nMiscCutOffTransferIdCt); bIsDefinite(n))
        both([n](CRTruss& t) {
            t.m_bOverhangActive = n == BST_CHECKED;
            t.vDeleteParts();
        });
    // 3, 4.
    if (const int n = box(nMiscAllowCutOffIdCt); bIsDefinite(n))
        both([n](CRTruss& t) { t.vSetAllowCutOff(n == BST_CHECKED); });
    for (int i = 0; i < 2; ++i)
        if (const int n = box(i == 0 ? nMiscCutLeftIdCt : nMiscCutRightIdCt); bIsDefinite(n))
            edited([n, i](CRTruss& t) { t.vSetEndCutFlag(short(i), n == BST_CHECKED ? 1 : 0); });
    // 5, 6. Room.
    if (const int n = box(nMiscRoomTransferIdCt); bIsDefinite(n))
        both([n](CRTruss& t) { t.m_nAtticRoom = short(n == BST_CHECKED ? 1 : 0); });
    if (const int n = box(nMiscRoomVerticalIdCt); bIsDefinite(n))
        both([n](CRTruss& t) { t.m_bAtticRoomVertical = n == BST_CHECKED; });
    // 7.
    m_editWidth.vNormalize(0);
    double d = 0.0;
    // A blank field means differing trusses or no entry and changes nothing; a text that yields no
    // number is skipped as well.
    if (!m_editWidth.strGetText().Trim().IsEmpty() && m_editWidth.bGetValue(d))
        both([d](CRTruss& t) { t.vSetAtticRoomWidth(d); });
    if (!m_editDepth.strGetText().Trim().IsEmpty() && m_editDepth.bGetValue(d))
        both([d](CRTruss& t) { t.vSetAtticRoomDim(d); });
    if (!m_editHeight.strGetText().Trim().IsEmpty() && m_editHeight.bGetValue(d))
        both([d](CRTruss& t) { t.m_dAtticRoomVertical = t.m_dAtticRoomHeight2 = d; });
    // 8.
    if (CComboBox* p = combo(nMiscExternalIdCt); p != nullptr && p->GetCurSel() >= 0)
        if (const int nData = (int)p->GetItemData(p->GetCurSel()); nData != -1)
            both([nData](CRTruss& t) { t.vSetExternalSupport(nData); });
    // 9. Parts: at least one.
    {
        CString str;
        GetDlgItemText(nMiscPartsIdCt, str);
        if (!str.Trim().IsEmpty()) {
            // A text such as "0", "-2" or one without a number is stored as 1.
            const int n = std::atoi(str) > 0 ? std::atoi(str) : 1;
            both([n](CRTruss& t) { t.vSetParts(n); });
        }
    }
    // 10.
    if (const int n = box(nMiscSarkingIdCt); bIsDefinite(n))
        both([n](CRTruss& t) { t.vSetSarking(n == BST_CHECKED); });
    // 11, 12. Splices: a member designed with another splice is designed anew.
    if (CComboBox* p = combo(nMiscSpliceMethodIdCt); p != nullptr && p->GetCurSel() >= 0) {
        const short nMethod = short(p->GetCurSel() - 1);
        both([nMethod](CRTruss& t) {
            // The comparison needs the old method, so it comes before the assignment. Going back
            // to the default, -1, keeps the existing design.
            if (nMethod != -1 && t.m_nSplice != nMethod)
                t.vResetDesignState();
            t.m_nSplice = nMethod;
        });
    }
    if (CComboBox* p = combo(nMiscSpliceTypeIdCt); p != nullptr && p->GetCurSel() >= 0) {
        const short nType = short(p->GetItemData(p->GetCurSel()));
        both([nType](CRTruss& t) {
            if (nType != -1 && t.m_nSplicePin != nType)
                t.vResetDesignState();
            t.m_nSplicePin = nType;
        });
    }
    // 13, 14.
    if (CComboBox* p = combo(nMiscDesignCaseIdCt); p != nullptr && p->GetCurSel() >= 0) {
        // The position is the case number, as vFillDesignCases built the list; the last entry
        // gives the first number not in use.
        const int nCase = p->GetCurSel();
        edited([nCase](CRTruss& t) { t.vSetDesignCase(nCase); });
    }
    if (const int n = box(nMiscLinkAutoIdCt); bIsDefinite(n))
        both([n](CRTruss& t) { t.m_bDesignCaseAuto = n == BST_CHECKED; });
    // 15. One member of a mark and set is the printed one.
    if (const int n = box(nMiscPrintIdCt); bIsDefinite(n)) {
        // The flags are cleared before the new one is set. The other way round, the edited trusses
        // would lose the flag they just got, since they carry the mark too.
        if (n == BST_CHECKED)
            vClearPrintFlagOfMarks();
        edited([n](CRTruss& t) { t.m_bInProductionSetIndex = n == BST_CHECKED; });
    }
    // 16.
    for (int i = 0; i < 2; ++i)
        if (CComboBox* p = combo(i == 0 ? nMiscDormerLeftIdCt : nMiscDormerRightIdCt); p != nullptr && p->GetCurSel() >= 0) {
            const int nType = p->GetCurSel();
            both([i, nType](CRTruss& t) { t.vSetDormerType(i, nType); });
        }
    // 17.
    if (CWnd* pWebs = GetDlgItem(nMiscHorWebsIdCt); pWebs != nullptr) {
        CString str;
        GetDlgItemText(nMiscHorWebsIdCt, str);
        if (!str.Trim().IsEmpty()) {
            // A text without a number is stored as 0; a blank field leaves the trusses as they
            // are.
            const int n = std::atoi(str);
            both([n](CRTruss& t) { t.m_nHorWeb = n; });
        }
    }
    // 18.
    if (CComboBox* p = combo(nMiscTopHatIdCt)) {
        // No selection is stored as -1, which OnInitDialog shows as no selection again.
        const short nHat = short(p->GetCurSel() >= 0 ? p->GetCurSel() : -1);
        both([nHat](CRTruss& t) { t.m_nAtticHat = nHat; });
    }
}
