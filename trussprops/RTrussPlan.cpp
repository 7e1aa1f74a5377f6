/*
 * Edits type, mark, quantity, plies, size and end positions of several trusses together.
 * OnInitDialog shows a value where bSame finds the trusses equal, and OnOK skips fields left blank
 * or undecided. While the page is open, a new type or girder choice goes into the sheet and on to
 * the sibling pages. Produced quantity, plies and the production set grid follow one another:
 * plies scale the quantity, and set 1 takes what the other sets leave. OnOK works in a fixed
 * order, type first and relinking of retyped trusses last, before it updates the model.
 */
#include "trussprops/RTrussPlan.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "designlink/VariantCombo.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/spread/SS32D25.h"
#include "platform/win32/ui/WinUser.h"
#include "printing/RPrintColor.h"
#include "project/DesignCodeTests.h"
#include "project/RCommon.h"
#include "project/RDisplayLevelDlg.h"
#include "runtime/SplitText.h"
#include "truss/Truss.h"
#include "trussdata/RBasicTruss.h"
#include "trussdata/RDimensions.h"
#include "trussdata/RFormats.h"
#include "trussprops/RPageObserver.h"
#include "trussprops/RTrussSheet.h"
#include "view3d/RColorTable.h"

#include <cmath>
#include <set>

namespace
{
constexpr UINT nPlanPageTemplateCt = 256;

constexpr int nMarkIdCt = 1126;
constexpr int nTypeIdCt = 1022;
constexpr int nProducedCheckIdCt = 1614;
constexpr int nProducedLabelIdCt = 1610;
constexpr int nProducedIdCt = 1609;
constexpr int nDrawnIdCt = 1611;
constexpr int nWidthIdCt = 1123;
constexpr int nPliesIdCt = 1127;
constexpr int nGroupIdCt = 1237;
constexpr int nReferenceIdCt = 1132;
constexpr int nDisplacementIdCt = 1093;
constexpr int nHeightLabelIdCt = 1180;
constexpr int nHeightIdCt = 1608;
constexpr int nTextHeightIdCt = 1091;
constexpr int nSetLabelIdCt = 1284;
constexpr int nSetIdCt = 1913;
constexpr int nGridLabelIdCt = 1285;
constexpr int nGridIdCt = 1915;
constexpr int nGirderLabelIdCt = 1320;
constexpr int nGirderIdCt = 1319;
constexpr int nTransferChamferIdCt = 1410;
constexpr int nMirroredChamferIdCt = 1982;
constexpr int nAdjustEndCutIdCt = 1808;
constexpr int nMarkVertIdCt = 1169;
constexpr int nMarkHorzIdCt = 1167;
constexpr int nColorCheckIdCt = 1796;
constexpr int nColorIdCt = 1481;
// The paired ids belong to the two ends of a truss: index 0 is the first end and index 1 the
// second, the same index that pGetPnt and the end state calls take.
constexpr int nLinkedIdCt[2] = {1131, 1038};
constexpr int nStubIdCt[2] = {1402, 1403};
constexpr int nXIdCt[2] = {1128, 1006};
constexpr int nYIdCt[2] = {1129, 1009};
constexpr int nAdjustIdCt[2] = {1124, 1125};
constexpr int nWidthLabelIdCt = 1790;
constexpr int nPliesLabelIdCt = 1204;
constexpr int nProfileLabelIdCt = 1193;
constexpr int nProfileIdCt = 1919;
constexpr int nDimTypeLabelIdCt = 1286;
constexpr int nDimTypeIdCt = 1111;
constexpr int nDisplayLevelIdCt = 1096;
constexpr UINT nDimTypeNamesCt = 63158;

constexpr WORD nNumberKindCt = 161;
constexpr int nMarkLengthCt = 8;

constexpr int nSettingDesignGroupsCt = 100;
constexpr int nSettingSetQuantitiesCt = 254;
constexpr int nSettingSetCountCt = 255;
constexpr int nSettingPanelWidthCt = 87;

// Message number for the sibling pages; OnQuerySiblings reacts to this one alone.
constexpr UINT nQueryTypeChangedCt = 32772;
constexpr UINT nMixedMarkTextCt = 64815;

CString strPageText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

CString strInt(int n)
{
    CString str;
    str.Format("%d", n);
    return str;
}

CString strReal(double d)
{
    CString str;
    str.Format("%f", d);
    return str;
}

bool bIsBritishCode(int nCode) { return bIsUKCodeValue(nCode); }

// Adds up pieces, not trusses: two trusses with piece counts of 2 and 3 give 5. Marks match
// without regard to case. A set of 0 or less means the set does not matter.
int nGetMarkCount(const CRTrussAr& aTrusses, const CString& strMark, short nSet)
{
    int nCount = 0;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = aTrusses.pGetTruss(i);
        if (pTruss != nullptr && pTruss->m_strMark.CompareNoCase(strMark) == 0 &&
            (nSet <= 0 || pTruss->m_nProductionSet == nSet))
            nCount += pTruss->nGetPieceCount(true);
    }
    return nCount;
}
}

BEGIN_MESSAGE_MAP(CRTrussPlan, CRPropPage)
    ON_CBN_SELCHANGE(nTypeIdCt, OnTypeChange)
    ON_EN_KILLFOCUS(nPliesIdCt, OnPliesOrGirderChange)
    ON_CBN_SELCHANGE(nGirderIdCt, OnPliesOrGirderChange)
    ON_EN_KILLFOCUS(nMarkIdCt, OnMarkKillFocus)
    ON_BN_CLICKED(nProducedCheckIdCt, OnEnableClicked)
    ON_BN_CLICKED(nColorCheckIdCt, OnEnableClicked)
    ON_MESSAGE(PSM_QUERYSIBLINGS, OnQuerySiblings)
    ON_EN_KILLFOCUS(nProducedIdCt, OnProducedKillFocus)
    ON_MESSAGE(SPM_DATACHANGE, OnGridChange)
    ON_CBN_SELCHANGE(nDimTypeIdCt, OnDimTypeChange)
    ON_BN_CLICKED(nDisplayLevelIdCt, OnDisplayLevel)
END_MESSAGE_MAP()

CRTrussPlan::CRTrussPlan() : CRPropPage(nPlanPageTemplateCt) {}

// Null when the page is in no sheet or in one of another kind, so callers test the result.
CRTrussSheet* CRTrussPlan::pGetSheet() const { return dynamic_cast<CRTrussSheet*>(m_pSheet); }

CRTrussAr* CRTrussPlan::pGetEdited() const
{
    CRTrussSheet* pSheet = pGetSheet();
    return pSheet != nullptr ? &pSheet->m_aTrusses : nullptr;
}

// The truss the others are compared with and whose values are shown. Null when there is no sheet
// or nothing is edited.
CRTruss* CRTrussPlan::pFirst() const
{
    CRTrussAr* pEdited = pGetEdited();
    return pEdited != nullptr && pEdited->GetSize() > 0 ? pEdited->pGetTruss(0) : nullptr;
}

// Needs at least one edited truss, because the result of pFirst is used without a test.
bool CRTrussPlan::bSame(int nCheck) const { return pFirst()->bIdentical(nCheck, pGetEdited()); }

// Whether the page shows the control, also while another page is in front.
bool CRTrussPlan::bShown(int nID) const
{
    CWnd* pItem = GetDlgItem(nID);
    // Reads the style bit of the control itself. A test of real visibility would fail as soon as
    // the page is hidden behind another one, and OnOK would then drop valid entries.
    return pItem != nullptr && (pItem->GetStyle() & WS_VISIBLE) != 0;
}

CComboBox* CRTrussPlan::pCombo(int nID) const { return static_cast<CComboBox*>(GetDlgItem(nID)); }

// Where the trusses agree, the box has two states, so the user cannot bring it back to undecided.
// Where they differ it gets three, and the third lets the user leave the differing values alone.
void CRTrussPlan::vShowCheck(int nID, bool bAgree, bool bChecked)
{
    CButton* pBox = static_cast<CButton*>(GetDlgItem(nID));
    if (pBox == nullptr)
        return;
    pBox->SetButtonStyle(bAgree ? BS_AUTOCHECKBOX : BS_AUTO3STATE);
    pBox->SetCheck(bAgree ? (bChecked ? BST_CHECKED : BST_UNCHECKED) : BST_INDETERMINATE);
}

bool CRTrussPlan::bAnyPlank()
{
    // A type chosen on the page is the type every member gets at OK.
    if (int nFamily = -1; bGetChosenFamily(nFamily))
        return nFamily == 3;
    CRTrussAr* pEdited = pGetEdited();
    // With no type chosen, one member of family 3 is enough.
    for (INT_PTR i = 0; pEdited != nullptr && i < pEdited->GetSize(); ++i)
        if (pEdited->pGetTruss(i)->m_Type.m_nFamily == 3)
            return true;
    return false;
}

bool CRTrussPlan::bNonePlaced()
{
    CRTrussSheet* pSheet = pGetSheet();
    return pSheet != nullptr && !pSheet->m_bAnyPlaced;
}

bool CRTrussPlan::bPlacedMixed()
{
    CRTrussSheet* pSheet = pGetSheet();
    return pSheet != nullptr && pSheet->m_bAnyPlaced && pSheet->m_bAnyBasic;
}

// Chamfers are handed to the design program only by placed trusses.
bool CRTrussPlan::bShowTransferChamfer()
{
    CRTrussSheet* pSheet = pGetSheet();
    if (pSheet == nullptr || pSheet->m_bAnyBasic)
        return false;
    // A type chosen on the page counts before the stored types, since the trusses take it at OK.
    if (int nFamily = -1; bGetChosenFamily(nFamily))
        return nFamily == 0;
    return pSheet->m_bAllTrusses != 0;
}

// Turns the chosen list entry into its family. Returns false with nFamily unchanged when nothing
// is selected, as with trusses of different types; callers then go by the stored types.
bool CRTrussPlan::bGetChosenFamily(int& nFamily)
{
    CComboBox* pType = pCombo(nTypeIdCt);
    CKapDoc* pDoc = pGetActiveDoc();
    if (pType == nullptr || pType->GetCurSel() < 0 || pDoc == nullptr || pDoc->pGetFormats() == nullptr)
        return false;
    int nVariant = -1;
    pDoc->pGetFormats()->vGetTypePos((int)pType->GetItemData(pType->GetCurSel()), nFamily, nVariant);
    return true;
}

// The number of pieces in the document that the edited marks have in common, or -1 when the counts
// differ. Counts of 4 and 4 show 4; 4 and 6 leave the field blank.
int CRTrussPlan::nGetDrawnQuantity()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRTrussAr* pEdited = pGetEdited();
    if (pDoc == nullptr || pEdited == nullptr)
        return -1;
    CStringArray aMarks;
    vGetTrussMarks(*pEdited, aMarks);
    // The sets to count in, without repetition. When quantities are not kept by set, the single
    // entry 0 makes nGetMarkCount ignore the set.
    std::set<short> sets;
    if (pDoc->nGetCommonInt(nSettingSetQuantitiesCt) != 0)
        for (INT_PTR i = 0; i < pEdited->GetSize(); ++i)
            sets.insert(pEdited->pGetTruss(i)->m_nProductionSet);
    else
        sets.insert(0);
    int nCommon = -1;
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
        for (short nSet : sets)
        {
            // Counts over the whole document, so trusses of the same mark that are not on the
            // sheet are included.
            const int nCount = nGetMarkCount(*pDoc->pGetAllTrussAr(), aMarks[i], nSet);
            if (nCommon == -1)
                nCommon = nCount;
            else if (nCommon != nCount)
                return -1;
        }
    return nCommon;
}

// Fills the link choices for one end. The linked entry is offered when every edited truss has an
// object at that end. Entries are told apart by item data: without the linked entry, state 0 moves
// from position 1 to position 0.
void CRTrussPlan::vFillLinkedCombo(int nID, int nEnd)
{
    CComboBox* pBox = pCombo(nID);
    CRTrussAr* pEdited = pGetEdited();
    bool bAllLinked = true;
    for (INT_PTR i = 0; i < pEdited->GetSize() && bAllLinked; ++i)
        bAllLinked = pEdited->pGetTruss(i)->pGetEndObject((short)nEnd) != nullptr;
    auto add = [&](const CString& strText, int nState) { pBox->SetItemData(pBox->AddString(strText), nState); };
    if (bAllLinked)
        add(strPageText(62209), 1);
    add(strPageText(62210), 0);
    add(strPageText(64941), 2);
}

void CRTrussPlan::vHidePlacementControls()
{
    static const int anIDs[] = {1132, 1093, 1091, 1169, 1167, 1131, 1128, 1129, 1124, 1038, 1006, 1009, 1125,
                                1272, 1273, 1274, 1275, 1276, 1277, 1278, 1279, 1280, 1281, 1282, 1283,
                                1402, 1403, 1410, 1982, 1808, 1612, 1611, 1194, 1195};
    for (int nID : anIDs)
        if (CWnd* pItem = GetDlgItem(nID))
        {
            pItem->ShowWindow(SW_HIDE);
            // Disabled as well as hidden, because a hidden control can still react to its shortcut
            // key.
            pItem->EnableWindow(FALSE);
        }
}

BOOL CRTrussPlan::OnInitDialog()
{
    CRPropPage::OnInitDialog();
    CRTrussSheet* pSheet = pGetSheet();
    CRTruss* F = pFirst();
    CKapDoc* pDoc = pGetActiveDoc();
    if (F == nullptr || pDoc == nullptr)
        return TRUE;
    CRTrussAr& E = pSheet->m_aTrusses;
    // This list and the ids below are paired by position, and the loops over them count to 8; an
    // added field has to go into both at the same place.
    CParsedEdit* apEdits[] = {&m_editWidth, &m_editPlies, &m_editLeftY, &m_editLeftX, &m_editRightY,
                              &m_editRightX, &m_editTextHeight, &m_editDisplacement};
    const int anEditIDs[] = {nWidthIdCt, nPliesIdCt, nYIdCt[0], nXIdCt[0], nYIdCt[1], nXIdCt[1], nTextHeightIdCt,
                             nDisplacementIdCt};
    for (int i = 0; i < 8; ++i)
        apEdits[i]->bSubclassEdit(anEditIDs[i], this, nNumberKindCt);

    CComboBox* pType = pCombo(nTypeIdCt);
    CRFormats* pFormats = pDoc->pGetFormats();
    // Each pass adds the entries of one family to the same list, so a type is found by its item
    // data and not by its position.
    for (int nFamily = 0; nFamily < nFormatFamilyCount; ++nFamily)
        vFillVariantCombo(pFormats, pType, nFamily, &E, false);
    CComboBox* pReference = pCombo(nReferenceIdCt);
    // The first string holds the number of reference lines as text, the names follow it. The
    // position in the list is the value stored in m_nRefLine.
    const int nReferences = atoi(strPageText(64579));
    for (int i = 0; i < nReferences; ++i)
        pReference->AddString(strPageText(64580 + i));
    for (UINT nText : {63103u, 63104u, 63105u})
        pCombo(nMarkVertIdCt)->AddString(strPageText(nText));
    for (UINT nText : {62627u, 63107u, 62629u})
        pCombo(nMarkHorzIdCt)->AddString(strPageText(nText));

    if (bSame(5))
        for (int i = 0; i < pType->GetCount(); ++i)
            if ((int)pType->GetItemData(i) == F->nGetTypeIndex())
                pType->SetCurSel(i);
    if (bSame(6))
        pReference->SetCurSel(F->m_nRefLine);
    // A quantity of -1 leaves the field blank even when the trusses agree on it.
    if (bSame(74) && F->nGetQuantity() != -1)
        SetDlgItemText(nProducedIdCt, strInt(F->nGetQuantity()));
    // The stored flag has the opposite sense of the box, so it is negated here and turned round
    // again in OnOK.
    vShowCheck(nProducedCheckIdCt, bSame(31), !F->bTypeNoActive());
    if (const int nDrawn = nGetDrawnQuantity(); nDrawn != -1)
        SetDlgItemText(nDrawnIdCt, strInt(nDrawn));

    if (bSame(33))
        SetDlgItemText(nGroupIdCt, F->m_strGroup);
    // Read back from the control, so differing groups give an empty start text. OnOK compares with
    // it: a group that is emptied by hand is stored as empty, while a field that started blank and
    // stayed so changes nothing.
    GetDlgItemText(nGroupIdCt, m_strStartGroup);
    // The limit holds for typing; a longer mark set by the program is still shown in full.
    static_cast<CEdit*>(GetDlgItem(nMarkIdCt))->LimitText(nMarkLengthCt);
    if (bSame(9))
        SetDlgItemText(nMarkIdCt, F->m_strMark);
    // bGetMark compares against this text to tell whether the mark was changed.
    GetDlgItemText(nMarkIdCt, m_strStartMark);
    if (bSame(12))
        pCombo(nMarkHorzIdCt)->SetCurSel(F->m_nMarkAlign);
    if (bSame(13))
        pCombo(nMarkVertIdCt)->SetCurSel(F->m_nMarkSide);

    if (bSame(8))
        SetDlgItemText(nPliesIdCt, strInt(F->m_nPlies));
    if (bSame(7))
        SetDlgItemText(nWidthIdCt, strReal(F->m_dWidth));
    if (bSame(30))
        SetDlgItemText(nDisplacementIdCt, strReal(F->m_dSideOffset));
    // Bracing is edited with its member depth, floor trusses with their height.
    m_editHeight.bSubclassEdit(nHeightIdCt, this, nNumberKindCt);
    for (int nId : {nHeightLabelIdCt, nHeightIdCt})
        if (CWnd* p = GetDlgItem(nId))
            p->ShowWindow(pSheet->m_bAllBracing || pSheet->m_bAllFloorTrusses ? SW_SHOW : SW_HIDE);
    // Bracing and floor trusses are compared by different checks, because the field shows a
    // different value for each. For other trusses the condition is false and the field stays
    // empty.
    if (pSheet->m_bAllBracing ? bSame(32) : pSheet->m_bAllFloorTrusses && bSame(112))
    {
        SetDlgItemText(nHeightIdCt, strReal(pSheet->m_bAllBracing ? F->dGetMemberDepth() : F->m_dPanelHeight));
        // This field is not in the list above, so it is attached and formatted on its own.
        m_editHeight.vFormat(0, 2);
    }

    // The list is kept in the page, because OnOK applies the chosen colour through it.
    for (INT_PTR i = 0; i < E.GetSize(); ++i)
        m_aColors.Add(E.pGetTruss(i)->pGetColor());
    m_btnColor.SubclassDlgItem(nColorIdCt, this);
    vInitPrintColorControls(static_cast<CButton*>(GetDlgItem(nColorCheckIdCt)), &m_btnColor, m_aColors);
    if (IsDlgButtonChecked(nColorCheckIdCt) == BST_UNCHECKED)
    {
        // Without a colour of their own the trusses show that of their type, provided they share
        // one and it has a colour set; otherwise a default shade appears.
        int nFamily = F->m_Type.m_nFamily, nVariant = F->m_Type.m_nVariant;
        m_btnColor.m_clrColor = bSame(5) && pFormats->bGetTypeFlag(nFamily, nVariant)
                                    ? pFormats->crGetColor(nFamily, nVariant)
                                    : crGetShadedColor(8, false, -1);
        m_btnColor.Invalidate();
    }

    // The check numbers depend on the end: the link state uses 10 and 11, x uses 1 and 3, y uses 2
    // and 4, the stub box 38 and 39.
    for (int nEnd = 0; nEnd < 2; ++nEnd)
    {
        vFillLinkedCombo(nLinkedIdCt[nEnd], nEnd);
        if (bSame(10 + nEnd))
        {
            CComboBox* pLinked = pCombo(nLinkedIdCt[nEnd]);
            // Looked up by item data. If the linked entry was not offered, a state of 1 finds
            // nothing and the list stays without a selection.
            for (int i = 0; i < pLinked->GetCount(); ++i)
                if ((int)pLinked->GetItemData(i) == F->nGetEndState((short)nEnd))
                    pLinked->SetCurSel(i);
        }
        if (bSame(1 + 2 * nEnd))
            SetDlgItemText(nXIdCt[nEnd], strReal(F->pGetPnt((short)nEnd)->x));
        if (bSame(2 + 2 * nEnd))
            SetDlgItemText(nYIdCt[nEnd], strReal(F->pGetPnt((short)nEnd)->y));
        vShowCheck(nStubIdCt[nEnd], bSame(38 + nEnd), F->bGetEndOption((short)nEnd) != 0);
    }
    if (bSame(14))
        SetDlgItemText(nTextHeightIdCt, strReal(F->m_dMarkHeight));

    // Position 0 is yes and position 1 is no, so the stored flag is the reverse of the position,
    // here and wherever the list is read.
    CComboBox* pGirder = pCombo(nGirderIdCt);
    pGirder->AddString(strPageText(62209));
    pGirder->AddString(strPageText(62210));
    if (bSame(35))
        pGirder->SetCurSel(F->bHasReturn() ? 0 : 1);
    // OnOK tests bShown for this list, so hiding it also keeps its value from being written.
    if (!pSheet->m_bAllTrusses)
    {
        GetDlgItem(nGirderLabelIdCt)->ShowWindow(SW_HIDE);
        pGirder->ShowWindow(SW_HIDE);
    }

    const CString strProduced = [&] { CString s; GetDlgItemText(nProducedIdCt, s); return s; }();
    const CString strPlies = [&] { CString s; GetDlgItemText(nPliesIdCt, s); return s; }();
    // Remembers how many pieces fall on one ply: 6 pieces at 2 plies give 3, and 3 plies later
    // give 9. The division drops a remainder, so 7 at 2 also gives 3. The value -1 means unknown
    // and stops the scaling. Both fields must be filled before this point.
    m_nQuantityPerPly = !strProduced.IsEmpty() && !strPlies.IsEmpty() && atoi(strPlies) != 0
                            ? atoi(strProduced) / atoi(strPlies)
                            : -1;

    vShowCheck(nTransferChamferIdCt, bSame(40), F->bTransferChamfer());
    GetDlgItem(nTransferChamferIdCt)->ShowWindow(bShowTransferChamfer() ? SW_SHOW : SW_HIDE);
    // Compared directly. A common value other than 0 or 1 cannot be shown by a check mark and
    // appears as undecided, which OnOK leaves alone.
    bool bMirrorAgrees = true;
    for (INT_PTR i = 1; i < E.GetSize(); ++i)
        bMirrorAgrees = bMirrorAgrees && E.pGetTruss(i)->m_nStoredChamfer == F->m_nStoredChamfer;
    vShowCheck(nMirroredChamferIdCt, bMirrorAgrees && (F->m_nStoredChamfer == 0 || F->m_nStoredChamfer == 1),
               F->m_nStoredChamfer == 1);
    vShowCheck(nAdjustEndCutIdCt, bSame(98), F->m_bStored319 != 0);
    GetDlgItem(nAdjustEndCutIdCt)->ShowWindow(bAnyPlank() ? SW_SHOW : SW_HIDE);

    // Without placed trusses there are no positions to edit, and the quantity gets a plain label
    // in place of its check box.
    if (bNonePlaced())
    {
        vHidePlacementControls();
        GetDlgItem(nProducedCheckIdCt)->ShowWindow(SW_HIDE);
        GetDlgItem(nProducedLabelIdCt)->ShowWindow(SW_SHOW);
    }
    else
    {
        GetDlgItem(nProducedLabelIdCt)->ShowWindow(SW_HIDE);
        // The mark is locked when placed and list-only members are edited together, as one mark
        // may not be used for both kinds.
        if (bPlacedMixed())
            GetDlgItem(nMarkIdCt)->EnableWindow(FALSE);
    }

    CComboBox* pSet = pCombo(nSetIdCt);
    if (pDoc->nGetCommonInt(nSettingSetQuantitiesCt) != 0 && !pSheet->m_bAnyBasic)
    {
        // The item data is the set number, which counts from 1, while positions count from 0.
        for (int nSet = 1; nSet <= pDoc->nGetCommonInt(nSettingSetCountCt); ++nSet)
            pSet->SetItemData(pSet->AddString(strInt(nSet)), nSet);
        if (bSame(111))
            for (int i = 0; i < pSet->GetCount(); ++i)
                if ((int)pSet->GetItemData(i) == F->m_nProductionSet)
                    pSet->SetCurSel(i);
    }
    else
    {
        pSet->ShowWindow(SW_HIDE);
        GetDlgItem(nSetLabelIdCt)->ShowWindow(SW_HIDE);
    }

    m_grid.SubclassDlgItem(nGridIdCt, this);
    // The grid is attached in either case but is set up just for sheets without placed trusses;
    // until then bGridInUse answers false and the grid is left alone.
    if (pDoc->nGetCommonInt(nSettingSetQuantitiesCt) != 0 && !pSheet->m_bAnyPlaced)
        vInitProductionGrid();

    // Reads the check boxes and the colour box, so these need their state first.
    vUpdateEnables();
    for (int i = 0; i < 8; ++i)
        apEdits[i]->vFormat(0, apEdits[i] == &m_editPlies ? 0 : 2);

    // The type shown needs no warning: it is already in use.
    if (pType->GetCurSel() >= 0)
        m_answered.SetFlag((int)pType->GetItemData(pType->GetCurSel()), true);
    // The entry to go back to when the user declines a warning; -1 if the trusses have different
    // types.
    m_nLastTypeItem = pType->GetCurSel();
    m_nDisplayLevel = F->nGetViewMask();
    // A value of -1 stands for differing masks, and OnOK then keeps those of the trusses.
    for (INT_PTR i = 1; i < E.GetSize() && m_nDisplayLevel != -1; ++i)
        if (E.pGetTruss(i)->nGetViewMask() != m_nDisplayLevel)
            m_nDisplayLevel = -1;
    vUpdateSizeControls();
    return TRUE;
}

bool CRTrussPlan::bUsesProfilePickers() const
{
    CRTrussSheet* pSheet = pGetSheet();
    CKapDoc* pDoc = pGetActiveDoc();
    // The profile lists take the place of width and plies for sheets that hold nothing but steel
    // beams, or nothing but columns.
    if (pSheet == nullptr || !(pSheet->m_bAllSteelBeams || pSheet->m_bAllColumns))
        return false;
    int nFamily = -1, nVariant = -1;
    if (pSheet->m_nTypeIndex != -1 && pDoc != nullptr && pDoc->pGetFormats() != nullptr)
        pDoc->pGetFormats()->vGetTypePos(pSheet->m_nTypeIndex, nFamily, nVariant);
    // A chosen type has to belong to one of these two families as well. Without a chosen type, -1,
    // the stored types have already decided.
    if (pSheet->m_nTypeIndex != -1 && nFamily != 1 && nFamily != 2)
        return false;
    // Without the design program's profile lists there is no profile to
    // choose: the width and plies stay editable.
    CRBeamProfileAr aProfiles;
    // One list with entries is enough, whichever it is.
    for (int nColumns : {1, 0})
    {
        vReadBeamProfiles(aProfiles, nColumns);
        if (!aProfiles.empty())
            return true;
    }
    return false;
}

// strGetCurrentProfile searches the list read here, so the kind wanted has to be read before it is
// asked.
void CRTrussPlan::vReadProfiles(bool bColumns)
{
    vReadBeamProfiles(m_aReadProfiles, bColumns ? 1 : 0);
}

// Swaps the width and ply fields for the two profile lists or back. Where the lists are in use, it
// also finds the kind and the profile that the trusses have now.
void CRTrussPlan::vUpdateSizeControls()
{
    const bool bPickers = bUsesProfilePickers();
    for (int nID : {nWidthLabelIdCt, nWidthIdCt, nPliesLabelIdCt, nPliesIdCt})
        if (CWnd* pItem = GetDlgItem(nID))
            pItem->ShowWindow(bPickers ? SW_HIDE : SW_SHOW);
    for (int nID : {nProfileLabelIdCt, nProfileIdCt, nDimTypeLabelIdCt, nDimTypeIdCt})
        if (CWnd* pItem = GetDlgItem(nID))
            pItem->ShowWindow(bPickers ? SW_SHOW : SW_HIDE);
    CComboBox* pDimType = pCombo(nDimTypeIdCt);
    if (pDimType == nullptr)
        return;
    pDimType->ResetContent();
    CStringArray aNames;
    vSplitByChar(strPageText(nDimTypeNamesCt), '|', aNames, TRUE);
    for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
        pDimType->AddString(aNames[i]);
    // The code takes position 1 for columns and 0 for the other kind, so a text that does not
    // split into exactly two names ends the work here.
    if (!bPickers || pDimType->GetCount() != 2)
        return;
    // Columns are tried first; the other list is read if the present size is not among them.
    vReadProfiles(true);
    bool bColumns = !strGetCurrentProfile().IsEmpty();
    bool bFound = bColumns;
    if (!bColumns)
    {
        vReadProfiles(false);
        bFound = !strGetCurrentProfile().IsEmpty();
    }
    pDimType->SetCurSel(bColumns ? 1 : 0);
    vFillProfileCombo(bColumns);
    // vFillProfileCombo selects its first entry when nothing matches. That is undone here, or OnOK
    // would give the trusses the size of a profile nobody chose.
    if (!bFound)
        pCombo(nProfileIdCt)->SetCurSel(-1);
}

void CRTrussPlan::vFillProfileCombo(bool bColumns)
{
    CComboBox* pProfiles = pCombo(nProfileIdCt);
    if (pProfiles == nullptr)
        return;
    // The list is emptied first, because its entries point to the profiles that the next line
    // destroys.
    pProfiles->ResetContent();
    m_aProfileItems.clear();
    vReadProfiles(bColumns);
    for (const CRBeamProfile& profile : m_aReadProfiles)
    {
        // The list keeps a pointer, so it needs an object that stays in place. A profile held by
        // its own pointer does not move when the vector grows, and it outlasts the next reading of
        // m_aReadProfiles.
        m_aProfileItems.push_back(std::make_unique<CRBeamProfile>(profile));
        pProfiles->SetItemDataPtr(pProfiles->AddString(profile.m_strName), m_aProfileItems.back().get());
    }
    // The starting point after a change of kind; a profile that matches the trusses replaces it
    // below.
    pProfiles->SetCurSel(0);
    if (const CString strCurrent = strGetCurrentProfile(); !strCurrent.IsEmpty())
        for (int i = 0; i < pProfiles->GetCount(); ++i)
        {
            // The name is read from the list and not from the vector, so the match holds whatever
            // order the list keeps its entries in.
            CString strItem;
            pProfiles->GetLBText(i, strItem);
            if (strItem == strCurrent)
            {
                pProfiles->SetCurSel(i);
                break;
            }
        }
}

// Of the profiles read last.
CString CRTrussPlan::strGetCurrentProfile()
{
    CRTruss* F = pFirst();
    CRTrussAr* pEdited = pGetEdited();
    // An empty text means no profile: the widths or depths differ, or the size is in neither entry
    // of the list read.
    if (F == nullptr || !bSame(7))
        return CString();
    const int nId = nGetProfileDimId(F->m_Dimensions);
    const int nSize = F->m_Dimensions.nGetDim(nId);
    for (INT_PTR i = 1; i < pEdited->GetSize(); ++i)
        if (pEdited->pGetTruss(i)->m_Dimensions.nGetDim(nId) != nSize)
            return CString();
    // The width is cut to a whole number before the comparison, so 45.7 is looked up as 45. The
    // first profile with this width and depth gives the name.
    for (const CRBeamProfile& profile : m_aReadProfiles)
        if (profile.m_nWidth == int(F->m_dWidth) && profile.m_nDepth == nSize)
            return profile.m_strName;
    return CString();
}

void CRTrussPlan::OnDimTypeChange()
{
    if (CComboBox* pDimType = pCombo(nDimTypeIdCt); pDimType != nullptr && pDimType->GetCurSel() >= 0)
        vFillProfileCombo(pDimType->GetCurSel() == 1);
}

void CRTrussPlan::OnDisplayLevel()
{
    CRDisplayLevelDlg dlg(this, false);
    // The dialog starts from the common mask. The result waits in the page until OnOK, and -1 is
    // not taken over.
    dlg.m_nLevels = m_nDisplayLevel;
    if (dlg.DoModal() == IDOK && dlg.m_nLevels != -1)
        m_nDisplayLevel = dlg.m_nLevels;
}

// A produced quantity is typed only for members whose count is not fixed.
bool bNoFixedCount(CRTrussAr* pEdited)
{
    // One member with a fixed count is enough to lock the field; an empty list does not lock it.
    for (INT_PTR i = 0; pEdited != nullptr && i < pEdited->GetSize(); ++i)
        if (pEdited->pGetTruss(i)->bHasFixedCount())
            return false;
    return true;
}

void CRTrussPlan::vUpdateEnables()
{
    // An undecided box locks the quantity as an unchecked one does.
    if (CWnd* pProduced = GetDlgItem(nProducedIdCt))
        pProduced->EnableWindow(IsDlgButtonChecked(nProducedCheckIdCt) == BST_CHECKED && bNoFixedCount(pGetEdited()));
    m_btnColor.EnableWindow(IsDlgButtonChecked(nColorCheckIdCt) == BST_CHECKED);
}

void CRTrussPlan::OnEnableClicked() { vUpdateEnables(); }

// Tests the page's own flag and not the visibility, so the grid also counts while another page is
// in front.
bool CRTrussPlan::bGridInUse()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr && pDoc->nGetCommonInt(nSettingSetQuantitiesCt) != 0 && m_grid.m_hWnd != nullptr &&
           m_bGridShown;
}

// Row n is production set n, with the number in column 1 and the quantity in column 2. A row stays
// blank where the trusses hold different quantities.
void CRTrussPlan::vInitProductionGrid()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRTrussAr* pEdited = pGetEdited();
    if (pDoc == nullptr || pEdited == nullptr || m_grid.m_hWnd == nullptr)
        return;
    const int nRows = pDoc->nGetCommonInt(nSettingSetCountCt);
    SpreadSetMaxCols(m_grid.m_hWnd, 2);
    SpreadSetMaxRows(m_grid.m_hWnd, nRows);
    static const GSpreadColumn aColumns[] = {{0.4f, 0, 0}, {0.6f, GSPREAD_NUMBER_RIGHT, 8}};
    m_grid.vDefineColumns(aColumns, 2, strPageText(64549), TRUE);
    m_grid.ShowWindow(SW_SHOW);
    GetDlgItem(nGridLabelIdCt)->ShowWindow(SW_SHOW);
    // Has to be set before the balancing below, which does nothing while bGridInUse is false.
    m_bGridShown = true;
    for (int nRow = 1; nRow <= nRows; ++nRow)
        SpreadSetData(m_grid.m_hWnd, 1, nRow, strInt(nRow));
    CRTruss* F = pFirst();
    // Starts at row 2, because the quantity of set 1 is not read from the trusses but worked out
    // as the rest.
    for (int nRow = 2; nRow <= nRows; ++nRow)
        if (CRBasicTruss::bAllSameSetQuantity(nRow, *pEdited))
            SpreadSetData(m_grid.m_hWnd, 2, nRow, strInt(F->nGetSetQuantity(nRow)));
    vBalanceProductionGrid();
}

// Gives set 1 what the produced quantity leaves after the other sets: 10 produced with 3 and 4 in
// sets 2 and 3 puts 3 into set 1.
void CRTrussPlan::vBalanceProductionGrid()
{
    if (!bGridInUse())
        return;
    const HWND h = m_grid.m_hWnd;
    const int nRows = SpreadGetMaxRows(h);
    CString strProduced;
    GetDlgItemText(nProducedIdCt, strProduced);
    auto cell = [&](int nRow) { return m_grid.strGetCellText(2, nRow); };
    // Without a common produced quantity there is nothing to share out; the
    // sets keep what they hold.
    if (strProduced.IsEmpty())
    {
        SpreadClearData(h, 2, 1);
        return;
    }
    int nRemainder = atoi(strProduced);
    for (int nRow = 2; nRow <= nRows; ++nRow)
    {
        // One blank set leaves the rest unknown, so set 1 is blanked as well.
        if (cell(nRow).IsEmpty())
        {
            SpreadClearData(h, 2, 1);
            return;
        }
        nRemainder -= atoi(cell(nRow));
    }
    if (nRemainder < 0)
    {
        // The sets hold more than is produced, so the surplus is taken from set 2 onwards. With 5
        // produced and 3 and 4 held, 2 are too many: set 2 drops to 1, set 3 keeps 4 and set 1
        // gets 0. With 2 produced, 5 are too many: set 2 drops to 0 and set 3 to 2.
        int nDeficit = -nRemainder;
        for (int nRow = 2; nRow <= nRows && nDeficit >= 1; ++nRow)
        {
            const int nQuantity = atoi(cell(nRow));
            if (nQuantity > nDeficit)
            {
                SpreadSetData(h, 2, nRow, strInt(nQuantity - nDeficit));
                nDeficit = 0;
            }
            else
            {
                SpreadSetData(h, 2, nRow, "0");
                nDeficit -= nQuantity;
            }
        }
        // This is 0 once the surplus is used up. It stays below 0 only if the produced quantity is
        // itself negative.
        nRemainder = -nDeficit;
    }
    SpreadSetData(h, 2, 1, strInt(nRemainder));
}

void CRTrussPlan::OnProducedKillFocus() { vBalanceProductionGrid(); }

// The opposite direction of vBalanceProductionGrid: after an edit in the grid, the produced
// quantity becomes the sum of the rows. Writing the field does not take the focus from it, so no
// balancing follows and the typed rows stay.
LRESULT CRTrussPlan::OnGridChange(WPARAM, LPARAM lParam)
{
    if (lParam == 0 || m_grid.m_hWnd == nullptr)
        return 0;
    int nSum = 0;
    for (int nRow = 1; nRow <= SpreadGetMaxRows(m_grid.m_hWnd); ++nRow)
        if (const CString str = m_grid.strGetCellText(2, nRow); !str.IsEmpty())
            nSum += atoi(str);
    SetDlgItemText(nProducedIdCt, strInt(nSum));
    return 0;
}

void CRTrussPlan::vStoreProductionGrid(CRTrussAr& aTrusses)
{
    if (!bGridInUse())
        return;
    for (int nRow = 1; nRow <= SpreadGetMaxRows(m_grid.m_hWnd); ++nRow)
    {
        const CString str = m_grid.strGetCellText(2, nRow);
        // A blank row means differing quantities, and the trusses keep theirs; a typed 0 is
        // stored.
        if (str.IsEmpty())
            continue;
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
            if (auto* pBasic = dynamic_cast<CRBasicTruss*>(aTrusses.pGetTruss(i)))
                pBasic->vSetSetQuantity(nRow, atoi(str));
    }
}

void CRTrussPlan::vSendTypeQuery()
{
    CRTrussSheet* pSheet = pGetSheet();
    if (pSheet == nullptr)
        return;
    // Type and girder share one value, 16 bits each, so a type of -1 arrives as 65535.
    QuerySiblings(nQueryTypeChangedCt, MAKELPARAM(pSheet->m_nTypeIndex & 0xFFFF, pSheet->m_nGirder & 0xFFFF));
}

void CRTrussPlan::OnTypeChange()
{
    // Both boxes depend on the type chosen, not on the stored one, so they are refreshed before
    // the checks below can return.
    GetDlgItem(nTransferChamferIdCt)->ShowWindow(bShowTransferChamfer() ? SW_SHOW : SW_HIDE);
    GetDlgItem(nAdjustEndCutIdCt)->ShowWindow(bAnyPlank() ? SW_SHOW : SW_HIDE);
    CRTrussSheet* pSheet = pGetSheet();
    CKapDoc* pDoc = pGetActiveDoc();
    CComboBox* pType = pCombo(nTypeIdCt);
    if (pSheet == nullptr || pDoc == nullptr || pDoc->pGetFormats() == nullptr || pType->GetCurSel() < 0)
        return;
    const int nTypeIndex = (int)pType->GetItemData(pType->GetCurSel());
    pSheet->m_nTypeIndex = nTypeIndex;
    const int nMode = nGetUndesignedWarningKind(nTypeIndex);
    // The warning appears at most once for a type while the page is open. OnInitDialog marks the
    // type in use, so going back to it asks nothing.
    if (nMode != 0 && !m_answered.IsFlagSet(nTypeIndex))
    {
        m_answered.SetFlag(nTypeIndex, true);
        CRUndesignedWarningDlg dlg(nTypeIndex, nMode, pSheet);
        if (dlg.DoModal() == IDNO)
        {
            // Setting the selection from code sends no change message, so this handler is not
            // entered again. The sheet has to be set back with it, since it already holds the
            // declined type.
            pType->SetCurSel(m_nLastTypeItem);
            pSheet->m_nTypeIndex = m_nLastTypeItem >= 0 ? (int)pType->GetItemData(m_nLastTypeItem) : -1;
            return;
        }
        int nFamily = -1, nVariant = -1;
        pDoc->pGetFormats()->vGetTypePos(nTypeIndex, nFamily, nVariant);
        if (nMode == 3 && nFamily == 2 && nVariant == 1)
            pDoc->vSetDefaultEmitLT(dlg.m_bEmitLT);
    }
    int nFamily = -1, nVariant = -1;
    pDoc->pGetFormats()->vGetTypePos(nTypeIndex, nFamily, nVariant);
    // A member of family 7 gets the next mark of its type, unless the mark in the field is used by
    // both kinds of members.
    if (nFamily == 7 && !bMarkMixesKinds())
        SetDlgItemText(nMarkIdCt, pDoc->pGetFormats()->GetNextMark(nTypeIndex));
    // Reached for an accepted type alone, so the page falls back on this one after the next
    // refusal.
    m_nLastTypeItem = pType->GetCurSel();
    vSendTypeQuery();
}

// Keeps the plies in the range of the design code. Under a British code, "1" on a girder becomes
// "2" and "6" becomes "4"; code 15 has the upper limit alone, and other codes change nothing. A
// blank field, for differing trusses, stays blank.
void CRTrussPlan::vClampPlies()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CString strPlies;
    GetDlgItemText(nPliesIdCt, strPlies);
    if (strPlies.IsEmpty())
        return;
    const int nCode = pDoc->eDesignCode;
    const int nPlies = atoi(strPlies);
    if (nPlies < 2 && pCombo(nGirderIdCt)->GetCurSel() == 0 && bIsBritishCode(nCode))
        SetDlgItemText(nPliesIdCt, "2");
    else if (nPlies > 4 && (bIsBritishCode(nCode) || nCode == 15))
        SetDlgItemText(nPliesIdCt, "4");
}

void CRTrussPlan::OnPliesOrGirderChange()
{
    // Comes first, so the quantity below is worked out from the corrected plies.
    vClampPlies();
    CString strProduced, strPlies;
    GetDlgItemText(nProducedIdCt, strProduced);
    GetDlgItemText(nPliesIdCt, strPlies);
    // With 3 pieces per ply and 4 plies, 12 are produced. A locked quantity field is not changed,
    // nor is one without a known ratio.
    if (GetDlgItem(nProducedIdCt)->IsWindowEnabled() && !strProduced.IsEmpty() && m_nQuantityPerPly > 0)
        SetDlgItemText(nProducedIdCt, strInt(atoi(strPlies) * m_nQuantityPerPly));
    // The sheet holds the choice for the other pages before the query goes out; a list without a
    // selection counts as no girder.
    if (CRTrussSheet* pSheet = pGetSheet())
        pSheet->m_nGirder = pCombo(nGirderIdCt)->GetCurSel() == 0 ? 1 : 0;
    vSendTypeQuery();
}

LRESULT CRTrussPlan::OnQuerySiblings(WPARAM wParam, LPARAM)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRTrussSheet* pSheet = pGetSheet();
    if (wParam == nQueryTypeChangedCt && pDoc != nullptr && pSheet != nullptr &&
        (bIsCodeFO(pDoc->eDesignCode) || bIsCodeMP(pDoc->eDesignCode)))
        pSheet->m_bTypeGirderPliesChanged = 1;
    // Zero lets the query go on to the next page; another value would end it here.
    return 0;
}

// Lets the top-hat check of the other page see plies that are typed but not stored yet. Returns
// false and leaves bAbove1 alone when the page was not opened or the field is blank.
bool CRTrussPlan::bGetPliesAbove1(bool& bAbove1)
{
    if (m_hWnd == nullptr)
        return false;
    CString strPlies;
    GetDlgItemText(nPliesIdCt, strPlies);
    if (strPlies.Trim().IsEmpty())
        return false;
    bAbove1 = std::atoi(strPlies) > 1;
    return true;
}

bool CRTrussPlan::bMarkMixesKinds()
{
    if (m_hWnd == nullptr)
        return true;
    CKapDoc* pDoc = pGetActiveDoc();
    CString strMark;
    GetDlgItemText(nMarkIdCt, strMark);
    if (strMark.IsEmpty() || pDoc == nullptr)
        return false;
    CObArray aAll;
    // Collects the trusses that have the typed mark now and adds the edited ones, which are about
    // to get it. A truss found twice does no harm, as the loop below just sets flags.
    vGetTrussesByMark(*pDoc->pGetAllTrussAr(), strMark, aAll);
    if (CRTrussAr* pEdited = pGetEdited())
        aAll.Append(*pEdited);
    auto bInList = [](const CObArray& aList, CObject* p) {
        for (INT_PTR i = 0; i < aList.GetSize(); ++i)
            if (aList.GetAt(i) == p)
                return true;
        return false;
    };
    bool bPlaced = false, bBasic = false;
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
    {
        // The kind of a member is decided by the document list it stands in, not by its type.
        bPlaced = bPlaced || bInList(*pDoc->pGetTrussAr(), aAll[i]);
        bBasic = bBasic || bInList(*pDoc->pGetBasicTrussAr(), aAll[i]);
    }
    return bPlaced && bBasic;
}

void CRTrussPlan::OnMarkKillFocus()
{
    if (!bMarkMixesKinds())
        return;
    CString strMark, strText;
    GetDlgItemText(nMarkIdCt, strMark);
    strText.Format(strPageText(nMixedMarkTextCt), (LPCTSTR)strMark);
    AfxMessageBox(strText, MB_OK);
    CEdit* pMark = static_cast<CEdit*>(GetDlgItem(nMarkIdCt));
    // The focus returns to the field and the last edit is taken back, so the mark that mixes both
    // kinds does not stay.
    pMark->SetFocus();
    pMark->Undo();
}

bool CRTrussPlan::bGetMark(CString& strMark)
{
    if (m_hWnd == nullptr)
        return false;
    GetDlgItemText(nMarkIdCt, strMark);
    // Observers are told when the mark differs from the one shown at the start; a change of case
    // alone does not count.
    if (strMark.CompareNoCase(m_strStartMark) != 0)
        if (CRTrussSheet* pSheet = pGetSheet(); pSheet != nullptr)
            vNotifyPageObservers(m_pObservers, nPageEventMarkChanged, 0);
    return true;
}

int CRTrussPlan::nGetProductionSet()
{
    if (m_hWnd == nullptr)
        return -1;
    CComboBox* pSet = pCombo(nSetIdCt);
    // A hidden list means that sets do not apply, and it yields -1 just like an empty selection.
    // OnOK then keeps the stored sets.
    if (pSet == nullptr || !bShown(nSetIdCt) || pSet->GetCurSel() < 0)
        return -1;
    return (int)pSet->GetItemData(pSet->GetCurSel());
}

void CRTrussPlan::OnOK()
{
    CRTrussSheet* pSheet = pGetSheet();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pSheet == nullptr || pDoc == nullptr || pFirst() == nullptr)
        return;
    CRTrussAr& E = pSheet->m_aTrusses;
    CRTrussAr& S = pSheet->m_aSameMark;
    // Edited and same-mark trusses together, for values that go to both.
    CRTrussAr ES;
    ES.Append(E);
    ES.Append(S);
    CRTrussAr FS;
    // A separate collection for quantities kept by production set; aQuantityMembers below picks
    // between the two.
    pSheet->vCollectSameMark(FS, true);
    FS.Append(E);
    const bool bSetQuantities = pDoc->nGetCommonInt(nSettingSetQuantitiesCt) != 0;
    const bool bSharedDesigns = pDoc->nGetCommonInt(nSettingDesignGroupsCt) != 0;
    CRTrussAr& aQuantityMembers = bSetQuantities ? FS : ES;
    auto text = [&](int nID) { CString s; GetDlgItemText(nID, s); return s; };
    auto each = [](CRTrussAr& a, auto fn) {
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
            fn(a.pGetTruss(i));
    };

    // Repeated here because the Enter key can close the sheet while the ply field still has the
    // focus, without its handler having run.
    vClampPlies();
    for (CParsedEdit* pEdit : {&m_editWidth, &m_editPlies, &m_editLeftX, &m_editLeftY, &m_editRightX,
                               &m_editRightY, &m_editTextHeight, &m_editDisplacement})
        pEdit->vNormalize(1);

    // Gathers the trusses whose type really changes, edited and same-mark ones, for the relinking
    // at the end.
    CObArray aRetyped;
    if (CComboBox* pType = pCombo(nTypeIdCt); pType->GetCurSel() >= 0)
    {
        const int nTypeIndex = (int)pType->GetItemData(pType->GetCurSel());
        // Floor openings trimmed by a member whose type changes are laid out again.
        each(E, [&](CRTruss* t) {
            // Collected before a type is written, since the comparison needs the old one. The
            // floor openings are also updated while the members still have it.
            if (t->nGetTypeIndex() != nTypeIndex)
                aRetyped.Add(t);
        });
        if (aRetyped.GetSize() > 0)
            pDoc->vUpdateFloorOpenings(aRetyped);
        bool bChanged = false;
        each(E, [&](CRTruss* t) {
            bChanged = bChanged || t->nGetTypeIndex() != nTypeIndex;
            t->vSetTypeIndex(nTypeIndex);
        });
        each(S, [&](CRTruss* t) {
            if (t->nGetTypeIndex() != nTypeIndex)
                aRetyped.Add(t);
            t->vSetTypeIndex(nTypeIndex);
        });
        // The edited trusses already have their new type here, so this tests the new family. Each
        // same-mark truss asks for its own next mark.
        if (bChanged && pFirst()->m_Type.m_nFamily == 7)
            each(S, [&](CRTruss* t) { t->vSetMark(pDoc->pGetFormats()->GetNextMark(nTypeIndex)); });
    }
    // Compared with the start text and not with an empty one, so a group can be cleared.
    if (const CString strGroup = text(nGroupIdCt); strGroup != m_strStartGroup)
        each(E, [&](CRTruss* t) { t->m_strGroup = strGroup; });
    if (const int n = pCombo(nMarkHorzIdCt)->GetCurSel(); n >= 0)
        each(E, [&](CRTruss* t) { t->m_nMarkAlign = (short)n; });
    if (const int n = pCombo(nMarkVertIdCt)->GetCurSel(); n >= 0)
        each(E, [&](CRTruss* t) { t->m_nMarkSide = (short)n; });
    if (const int n = pCombo(nReferenceIdCt)->GetCurSel(); n >= 0)
        each(E, [&](CRTruss* t) { t->m_nRefLine = (short)n; });
    if (const CString str = text(nProducedIdCt); !str.IsEmpty())
        each(aQuantityMembers, [&](CRTruss* t) { t->m_nQuantity = atoi(str); });

    CRChangedTrussLists* pChanged = pDoc->pGetChangedTrussAr();
    if (const CString str = text(nPliesIdCt); !str.IsEmpty())
    {
        const short nPlies = (short)atoi(str);
        // Floor openings trimmed by a member whose plies change are laid out again.
        CObArray aReplied;
        // Same pattern as for the type: find the changed members and update the openings before
        // the plies are written.
        each(E, [&](CRTruss* t) {
            if (t->m_nPlies != nPlies)
                aReplied.Add(t);
        });
        if (aReplied.GetSize() > 0)
            pDoc->vUpdateFloorOpenings(aReplied);
        bool bChanged = false;
        each(E, [&](CRTruss* t) {
            if (t->m_nPlies != nPlies)
            {
                bChanged = true;
                pChanged->vAddReturnTruss(pDoc, t);
            }
            // Runs before vSetPlies, while the truss still holds its old number of plies.
            vScaleFixedCount(pDoc, t, nPlies);
            t->vSetPlies(nPlies, true);
        });
        // Without shared designs the same-mark trusses take the plies too. With them they keep
        // their own plies but lose their design, provided an edited truss really changed.
        if (!bSharedDesigns)
            each(S, [&](CRTruss* t) { t->vSetPlies(nPlies, true); });
        else if (bChanged)
            each(S, [&](CRTruss* t) { t->vInvalidateDesign(pDoc); });
    }
    // Stays 0 if no width was chosen or typed, and then no width is written.
    double dWidth = 0.0;
    if (pSheet->m_bAllSteelBeams || pSheet->m_bAllColumns)
    {
        CComboBox* pProfiles = pCombo(nProfileIdCt);
        if (pProfiles != nullptr && pProfiles->GetCurSel() >= 0)
        {
            const auto* pProfile = static_cast<const CRBeamProfile*>(pProfiles->GetItemDataPtr(pProfiles->GetCurSel()));
            // The depth goes to the edited trusses here; the width takes the common way below, as
            // a typed one does.
            each(E, [&](CRTruss* t) { t->m_Dimensions.vSetDim(nGetProfileDimId(t->m_Dimensions), pProfile->m_nDepth); });
            dWidth = pProfile->m_nWidth;
        }
    }
    else if (const CString str = text(nWidthIdCt); !str.IsEmpty())
        dWidth = atof(str);
    if (dWidth > 0.0)
    {
        // For wall panels the width is also kept as the setting of the document.
        if (pSheet->m_bAllWallPanels)
            pDoc->pGetCommon()->vSetReal(nSettingPanelWidthCt, dWidth);
        auto setWidth = [&](CRTruss* t) {
            // A difference of up to 1.0 is stored without listing the truss as changed: 89.0 to
            // 89.6 is not listed, 89 to 91 is. The test needs the old width, so it comes first.
            if (std::fabs(t->m_dWidth - dWidth) > 1.0)
                pChanged->vAddReturnTruss(pDoc, t);
            t->vSetWidth(dWidth, true);
        };
        each(E, setWidth);
        each(S, setWidth);
    }
    m_editHeight.vNormalize(1);
    // The member depth is a whole number and is rounded, so 120.6 becomes 121; the panel height of
    // floor trusses keeps its fraction.
    if (const CString str = text(nHeightIdCt); !str.IsEmpty() && pSheet->m_bAllBracing)
        each(E, [&](CRTruss* t) { t->vSetDimension(0, int(std::lround(atof(str)))); });
    else if (!str.IsEmpty() && pSheet->m_bAllFloorTrusses)
        each(E, [&](CRTruss* t) { t->m_dPanelHeight = atof(str); });
    if (const CString str = text(nDisplacementIdCt); !str.IsEmpty())
        each(E, [&](CRTruss* t) { t->m_dSideOffset = atof(str); });
    nApplyPrintColorControls(IsDlgButtonChecked(nColorCheckIdCt), &m_btnColor, m_aColors);

    for (int nEnd = 0; nEnd < 2; ++nEnd)
    {
        const short i = (short)nEnd;
        // The link state is written before the coordinates, so an end that is moved by hand below
        // is freed even if the list still says linked.
        if (CComboBox* pLinked = pCombo(nLinkedIdCt[nEnd]); pLinked->GetCurSel() >= 0)
        {
            const int nState = (int)pLinked->GetItemData(pLinked->GetCurSel());
            each(E, [&](CRTruss* t) { t->vSetEndState(i, nState); });
        }
    }
    // The order matters: k / 2 gives the end and k % 2 the axis, so k = 3 is the y of the second
    // end.
    const int anCoordIDs[4] = {nXIdCt[0], nYIdCt[0], nXIdCt[1], nYIdCt[1]};
    for (int k = 0; k < 4; ++k)
    {
        const CString str = text(anCoordIDs[k]);
        if (str.IsEmpty())
            continue;
        const double d = atof(str);
        const short i = (short)(k / 2);
        each(E, [&](CRTruss* t) {
            CGPoint p = *t->pGetPnt(i);
            double& dCoord = k % 2 == 0 ? p.x : p.y;
            // The field shows a rounded number, so a stored 1234.568 against a shown 1234.57 must
            // not count as a move and cut the link. A difference above 0.01 does.
            if (std::fabs(dCoord - d) > 0.01)
                t->vFreeEnd(i);
            dCoord = d;
            t->vSetPnt(i, p);
        });
    }
    for (int nEnd = 0; nEnd < 2; ++nEnd)
        if (const UINT n = IsDlgButtonChecked(nStubIdCt[nEnd]); n != BST_INDETERMINATE)
        {
            auto setStub = [&](CRTruss* t) { t->vSetEndOption((short)nEnd, n == BST_CHECKED ? 1 : 0); };
            each(E, setStub);
            each(S, setStub);
        }
    // Moves an end along the line through both ends, away from the other one for a positive
    // distance. This follows the coordinates above, so it starts from positions just typed.
    for (int nEnd = 0; nEnd < 2; ++nEnd)
    {
        const CString str = text(nAdjustIdCt[nEnd]);
        if (str.IsEmpty())
            continue;
        const double d = atof(str);
        const short i = (short)nEnd;
        each(E, [&](CRTruss* t) {
            const CGPoint& pThis = *t->pGetPnt(i);
            const CGPoint& pOther = *t->pGetPnt((short)(1 - i));
            // Points from the other end to this one. With ends at 0,0 and 1000,0 a distance of 50
            // moves the second end to 1050,0 at angle 0, and the first to -50,0 at angle 180.
            const double dx = pThis.x - pOther.x, dy = pThis.y - pOther.y;
            double dAngle = 0.0;
            // Ends that coincide give no direction; the angle then stays 0.
            if (std::fabs(dx) >= 0.0001 || std::fabs(dy) >= 0.0001)
            {
                dAngle = std::atan2(dy, dx) * 180.0 / M_PI;
                // atan2 returns angles from -180 to 180, and this brings them to 0 to 360: -90
                // becomes 270.
                if (dAngle < 0.0)
                    dAngle += 360.0;
            }
            CGPoint p = pThis;
            vPolarPnt(pThis, d, dAngle, p);
            t->vSetPnt(i, p);
            t->vFreeEnd(i);
        });
    }
    if (const CString str = text(nTextHeightIdCt); !str.IsEmpty())
        each(E, [&](CRTruss* t) { t->m_dMarkHeight = atof(str); });

    if (const int n = pCombo(nGirderIdCt)->GetCurSel(); n >= 0 && bShown(nGirderIdCt))
    {
        const BYTE bGirder = n == 0 ? 1 : 0;
        bool bChanged = false;
        each(E, [&](CRTruss* t) {
            // Compared before the flag is written, or a change could not be seen. Both sides are
            // reduced to true or false, so different non-zero values count as equal.
            bChanged = bChanged || (t->m_bHasReturn != 0) != (bGirder != 0);
            t->vSetHasReturn(bGirder);
        });
        // As with the plies, shared designs keep the same-mark trusses from taking the value. Here
        // a change drops the designs of the edited trusses as well.
        if (!bSharedDesigns)
            each(S, [&](CRTruss* t) { t->vSetHasReturn(bGirder); });
        else if (bChanged)
        {
            each(E, [&](CRTruss* t) { t->vInvalidateDesign(pDoc); });
            each(S, [&](CRTruss* t) { t->vInvalidateDesign(pDoc); });
        }
    }
    // A hidden box still has a state, so bShown keeps it from being written to trusses it does not
    // apply to.
    if (const UINT n = IsDlgButtonChecked(nTransferChamferIdCt);
        n != BST_INDETERMINATE && bShown(nTransferChamferIdCt))
    {
        each(E, [&](CRTruss* t) { t->vSetTransferChamfer(n == BST_CHECKED); });
        each(S, [&](CRTruss* t) { t->vSetTransferChamfer(n == BST_CHECKED); });
    }
    if (const UINT n = IsDlgButtonChecked(nMirroredChamferIdCt); n != BST_INDETERMINATE)
        each(E, [&](CRTruss* t) { t->vEditStoredChamfer(n == BST_CHECKED ? 1 : 0); });
    if (const UINT n = IsDlgButtonChecked(nAdjustEndCutIdCt); n != BST_INDETERMINATE)
    {
        each(E, [&](CRTruss* t) { t->m_bStored319 = n == BST_CHECKED ? 1 : 0; });
        each(S, [&](CRTruss* t) { t->m_bStored319 = n == BST_CHECKED ? 1 : 0; });
    }
    // Turned round again, as the stored flag means inactive. It goes to the same trusses as the
    // quantity, so both stay in step.
    if (const UINT n = IsDlgButtonChecked(nProducedCheckIdCt);
        n != BST_INDETERMINATE && bShown(nProducedCheckIdCt))
        each(aQuantityMembers, [&](CRTruss* t) { t->vSetTypeNoActive(n == BST_CHECKED ? 0 : 1); });
    if (const int nSet = nGetProductionSet(); nSet != -1 && !pSheet->m_bAnyBasic)
        each(E, [&](CRTruss* t) { t->m_nProductionSet = (short)nSet; });

    // Needs the same conditions under which OnInitDialog set up the grid.
    if (bSetQuantities && !pSheet->m_bAnyPlaced)
        vStoreProductionGrid(ES);
    if (m_nDisplayLevel != -1)
        each(E, [&](CRTruss* t) { t->vSetViewMask(m_nDisplayLevel); });

    // The ends were linked by the rules of the type the member had (a drawn
    // member is linked before its sheet opens): a member of another type now
    // links as that type does, where its ends stand after the edits above.
    for (INT_PTR i = 0; i < aRetyped.GetSize(); ++i)
        if (auto* t = dynamic_cast<CRTruss*>(aRetyped[i]); t != nullptr && !t->bIsBasicTruss())
            t->vRelinkAsRetyped(pDoc->pGetTrussAr());

    // Comes last, so the model is updated once, from trusses whose edits and links are complete.
    pDoc->vUpdateModel(1);
}
