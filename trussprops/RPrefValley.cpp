/*
 * Edits the project defaults for two kinds of roof detail on two property pages, CRPrefOnTop and
 * CRPrefStub, which share the helpers and constants at the top. Each page loads the common data of
 * the active document into its controls, runs its own change handlers once to set the dependent
 * states, and writes the values back on OK before calling the base class. Some lists store a
 * shifted position or an item number instead of the plain position, so loading and saving must
 * convert the same way. The timber widths on the first page come from a file chosen on another
 * page of the same sheet and are read again when a sibling query reports a change.
 */
#include "trussprops/RPrefValley.h"
#include "trussprops/TimberList.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/win32/ui/WinUser.h"
#include "project/DesignCodeTests.h"
#include "project/RCommon.h"
#include "runtime/DlgHelpers.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace kvprefvalley
{
constexpr UINT nValleyTemplateCt = 277, nStubTemplateCt = 424;
constexpr WORD nLengthKindCt = 161;
// Either of these sibling queries makes the width list reload.
constexpr UINT nTimberOptionsQueryCt = 32774, nTimberListQueryCt = 32781;

// Valley page.
constexpr int nReferenceIdCt = 1132, nReferenceIntCt = 28, nReferenceBaseCt = 952;
constexpr UINT nReferenceListCt = 64842;
// Positions in the reference combo, not stored values, which are two lower.
constexpr int nHalfChamferCt = 0, nChamferCt = 1;
constexpr int nTypeIdCt = 1111, nTypeIntCt = 29, nTypeBaseCt = 3020;
constexpr UINT nTypeListCt = 62981;
constexpr int nDimensionIdCt = 1198, nDimensionLabelIdCt = 1274, nDimensionRealCt = 22;
constexpr int nChamferIdCt = 1383, nChamferIntCt = 64, nChamferPictureIdCt = 1207, nChamferBitmapCt = 195;
constexpr int nWidthIdCt = 1123, nWidthRealCt = 153;
constexpr UINT nFollowTrussCt = 65201;
constexpr int nSupportIdCt = 1428, nSupportIntCt = 104, nWebSupportIdCt = 1435, nWebSupportIntCt = 106;
constexpr int nMovementIdCt = 1429, nMovementRealCt = 50;
constexpr int nValleyWebIdCt = 1022, nValleyWebIntCt = 110, nValleyWebPictureIdCt = 1209;
constexpr UINT nWebListCt = 64381;
// Indexed by the position in the valley web list; position 0 has no picture.
constexpr int anValleyWebBitmapsCt[4] = {0, 431, 429, 430};
constexpr int nValleyDimIdCt = 1000, nValleyDimRealCt = 53;
constexpr double dUKValleyDimMaxCt = 1200.0;
constexpr int nSpandrelWebIdCt = 1094, nSpandrelWebIntCt = 232, nSpandrelPictureIdCt = 1211;
constexpr int nSpandrelDimIdCt = 1001, nSpandrelDimRealCt = 77;
constexpr int nHiddenLabelIdCt = 1273;
// The order fixes the picture slots: 0 reference, 1 type, 2 chamfer, 3 valley web, 4 spandrel web.
constexpr int anValleyPicturesCt[5] = {1205, 1206, 1207, 1209, 1211};

// Stub page.
constexpr int anStubPicturesCt[5] = {1205, 1206, 1207, 1209, 1211};
constexpr int nStubBitmapCt = 425;
// This array and the two below run in parallel: edit i shows real anStubRealsCt[i] with
// anStubDecimalsCt[i] decimals.
constexpr int anStubEditsCt[4] = {1000, 1001, 1837, 1839};
constexpr int anStubRealsCt[4] = {46, 47, 80, 81};
constexpr int anStubDecimalsCt[4] = {3, 3, 1, 1};
constexpr int nPerpendicularIdCt = 1022, nAngledIdCt = 1094, nCutIdCt = 1095, nSupportTypeIdCt = 1483;
constexpr int nPerpendicularIntCt = 98, nAngledIntCt = 99, nCutIntCt = 97, nSupportTypeIntCt = 126;
constexpr UINT nSupportsListCt = 64372, nCutListCt = 63007, nSupportTypeListCt = 64507;
// Stored cut for each list position: the first entry stands for 3, and the next three for 0, 1 and
// 2.
constexpr DWORD adwCutDataCt[4] = {3, 0, 1, 2};
constexpr int nSupportsBaseCt = 426, nCutBaseCt = 315, nSupportTypeBaseCt = 479;
constexpr int nReductionIdCt = 1836, nReductionIntCt = 234, nToleranceIdCt = 1837;
constexpr int nRaisedTieIdCt = 1838, nRaisedTieIntCt = 235, nWedgeLengthIdCt = 1839;
constexpr UINT nRaisedTieListCt = 65205;
// The long wedge number is compared both with a position in the raised tie list and with the wedge
// type of a truss end, so the two numberings must agree.
constexpr int nLongWedgeCt = 2, nUpdateStageCt = 8;

// Null without an active document; the pages then leave their controls unfilled and store nothing.
CRCommon* pCommon()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->pGetCommon() : nullptr;
}

CString strText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

// A control that the dialog does not contain is passed over.
void vEnable(CWnd* pPage, int nID, bool bEnable)
{
    if (CWnd* p = pPage->GetDlgItem(nID))
        p->EnableWindow(bEnable ? TRUE : FALSE);
}

bool bChecked(CWnd* pPage, int nID) { return pPage->IsDlgButtonChecked(nID) == BST_CHECKED; }

void vCheck(CWnd* pPage, int nID, int nValue) { pPage->CheckDlgButton(nID, nValue != 0 ? BST_CHECKED : BST_UNCHECKED); }

// Normalises the text, then stores it only if it reads as a number; otherwise the earlier value
// stays in the common data.
void vReadLength(CParsedEdit& edit, CRCommon* pC, int nReal)
{
    double d = 0;
    edit.vNormalize(1);
    if (edit.bGetValue(d))
        pC->vSetReal(nReal, d);
}

// The distinct widths of the timber list, ascending.
std::set<int> setReadTimberWidths(const CString& strFile)
{
    std::set<int> widths;
    // Width 0 is left out because a stored 0 already means that the width follows the truss. The
    // set drops repeats and sorts: 70, 0, 45, 70 gives 45 and 70.
    for (const CRTimberListEntry& entry : aReadTimberList(strFile))
        if (entry.nWidth != 0)
            widths.insert(entry.nWidth);
    return widths;
}
} // namespace kvprefvalley

// ---- Valley ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRPrefOnTop, CRPrefNoApply)
    ON_CBN_SELCHANGE(kvprefvalley::nTypeIdCt, OnTypeChange)
    ON_CBN_SELCHANGE(kvprefvalley::nReferenceIdCt, OnReferenceChange)
    ON_BN_CLICKED(kvprefvalley::nSupportIdCt, OnSupportChange)
    ON_BN_CLICKED(kvprefvalley::nWebSupportIdCt, OnSupportChange)
    ON_CBN_SELCHANGE(kvprefvalley::nValleyWebIdCt, OnValleyWebChange)
    ON_CBN_SELCHANGE(kvprefvalley::nSpandrelWebIdCt, OnSpandrelWebChange)
    ON_EN_KILLFOCUS(kvprefvalley::nValleyDimIdCt, OnValleyDimensionLeft)
    ON_MESSAGE(PSM_QUERYSIBLINGS, OnQuerySiblings)
END_MESSAGE_MAP()

CRPrefOnTop::CRPrefOnTop() : CRPrefNoApply(kvprefvalley::nValleyTemplateCt) {}

// Attaches the controls, loads the stored values and then calls the change handlers. The handlers
// come last because they read selections and check boxes that must already be set.
BOOL CRPrefOnTop::OnInitDialog()
{
    using namespace kvprefvalley;
    CRPrefNoApply::OnInitDialog();
    CRCommon* pC = pCommon();
    if (pC == nullptr)
        return TRUE;
    m_editDimension.bSubclassEdit(nDimensionIdCt, this, nLengthKindCt);
    m_editMovement.bSubclassEdit(nMovementIdCt, this, nLengthKindCt);
    m_editValleyWeb.bSubclassEdit(nValleyDimIdCt, this, nLengthKindCt);
    m_editSpandrelWeb.bSubclassEdit(nSpandrelDimIdCt, this, nLengthKindCt);
    for (int i = 0; i < 5; ++i)
        m_aPictures[i].SubclassDlgItem(anValleyPicturesCt[i], this);
    m_cbReference.SubclassDlgItem(nReferenceIdCt, this);
    m_cbType.SubclassDlgItem(nTypeIdCt, this);
    if (CWnd* p = GetDlgItem(nHiddenLabelIdCt))
        p->ShowWindow(SW_HIDE);

    auto* pValleyWeb = static_cast<CComboBox*>(GetDlgItem(nValleyWebIdCt));
    vFillComboFromStrings(nWebListCt, pValleyWeb, TRUE, FALSE, FALSE, "");
    pValleyWeb->SetCurSel(pC->nGetInt(nValleyWebIntCt));
    // The spandrel has only the vertical suggestions.
    auto* pSpandrelWeb = static_cast<CComboBox*>(GetDlgItem(nSpandrelWebIdCt));
    // Uses the same list as the valley web, but the choice is read through item data: once entries
    // are removed, a position no longer matches its place in the full list.
    vFillComboFromStrings(nWebListCt, pSpandrelWeb, TRUE, FALSE, TRUE, "");
    // Position 0 is deleted twice because the second entry moves up after the first deletion.
    pSpandrelWeb->DeleteString(0);
    pSpandrelWeb->DeleteString(0);
    iSelectComboByData(pSpandrelWeb, pC->nGetInt(nSpandrelWebIntCt));
    m_editValleyWeb.vSetValue(pC->dGetReal(nValleyDimRealCt), 2);
    m_editSpandrelWeb.vSetValue(pC->dGetReal(nSpandrelDimRealCt), 2);

    vFillComboFromStrings(nReferenceListCt, &m_cbReference, TRUE, FALSE, FALSE, "");
    // The stored reference is two below its list position, so -1 selects position 1. OnOK
    // subtracts the two again.
    m_cbReference.vAttach(&m_aPictures[0], nReferenceBaseCt, pC->nGetInt(nReferenceIntCt) + 2);
    m_editDimension.vSetValue(pC->dGetReal(nDimensionRealCt), 2);
    vFillComboFromStrings(nTypeListCt, &m_cbType, TRUE, FALSE, FALSE, "");
    m_cbType.vAttach(&m_aPictures[1], nTypeBaseCt, pC->nGetInt(nTypeIntCt));
    // Only the top chord extension has a dimension of its own.
    m_cbType.vSetRule(GetDlgItem(nDimensionIdCt), 1, 0);
    m_cbType.vAddIndex(2);

    // The list must exist before the stored width can be looked up in it.
    vFillWidths();
    auto* pWidths = static_cast<CComboBox*>(GetDlgItem(nWidthIdCt));
    CString strStored;
    // Written in the same two-digit form as the list entries, with any fraction cut off, so that
    // the texts can be compared.
    strStored.Format("%02i", int(pC->dGetReal(nWidthRealCt)));
    int nWidth = 0;
    // Starts at 1 because entry 0 is the "follow the truss" text, and stops at the first entry
    // that begins with the stored width. With entries 45 and 70, a stored 70 selects position 2. A
    // stored 0 becomes "00", matches neither and leaves position 0 selected.
    for (int i = 1; i < pWidths->GetCount() && nWidth == 0; ++i)
    {
        CString strItem;
        pWidths->GetLBText(i, strItem);
        if (strItem.Left(strStored.GetLength()) == strStored)
            nWidth = i;
    }
    pWidths->SetCurSel(nWidth);

    vCheck(this, nChamferIdCt, pC->nGetInt(nChamferIntCt));
    vCheck(this, nSupportIdCt, pC->nGetInt(nSupportIntCt));
    vCheck(this, nWebSupportIdCt, pC->nGetInt(nWebSupportIntCt));
    m_editMovement.vSetValue(pC->dGetReal(nMovementRealCt), 3);
    // Needs both support boxes to be set already, since it reads them to decide about the movement
    // field.
    OnSupportChange();
    // May move the reference from position 0 to 1, so both combos have to be filled by now.
    OnTypeChange();
    m_aPictures[2].vSetBitmap(nChamferBitmapCt, 0, false);
    OnValleyWebChange();
    OnSpandrelWebChange();
    return TRUE;
}

// Rebuilds the list but selects nothing; the callers do that, each in its own way. Without a
// document or a CRTrussPref parent, only the first entry is available.
void CRPrefOnTop::vFillWidths()
{
    using namespace kvprefvalley;
    auto* pWidths = static_cast<CComboBox*>(GetDlgItem(nWidthIdCt));
    if (pWidths == nullptr)
        return;
    pWidths->ResetContent();
    pWidths->AddString(strText(nFollowTrussCt));
    CKapDoc* pDoc = pGetActiveDoc();
    auto* pPref = dynamic_cast<CRTrussPref*>(GetParent());
    if (pDoc == nullptr || pPref == nullptr)
        return;
    // The client files chosen on the Text box page decide the timber list,
    // also before OK stores them.
    for (const int nWidth : setReadTimberWidths(pPref->m_pageDraw.strGetTimberFile(pDoc)))
    {
        CString str;
        str.Format("%02i", nWidth);
        pWidths->AddString(str);
    }
}

// Reloads the widths while keeping the user's choice, and returns 0 so that the sheet goes on to
// ask the remaining pages.
LRESULT CRPrefOnTop::OnQuerySiblings(WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    if (wParam != kvprefvalley::nTimberOptionsQueryCt && wParam != kvprefvalley::nTimberListQueryCt)
        return 0;
    auto* pWidths = static_cast<CComboBox*>(GetDlgItem(kvprefvalley::nWidthIdCt));
    CString strSelected;
    // The text is remembered, not the position, because a new file can shift the entries. If 70
    // was second among the widths and 60 is added before it, it is found again one place further
    // down.
    if (pWidths != nullptr && pWidths->GetCurSel() >= 0)
        pWidths->GetLBText(pWidths->GetCurSel(), strSelected);
    vFillWidths();
    if (pWidths != nullptr)
    {
        const int nFound = pWidths->FindStringExact(-1, strSelected);
        // A width that the new list lacks falls back to following the truss.
        pWidths->SetCurSel(nFound >= 0 ? nFound : 0);
    }
    return 0;
}

// Type position 0 opens the chamfer box with its label and picture, and does not allow the half
// chamfer reference, which is replaced by the next entry.
void CRPrefOnTop::OnTypeChange()
{
    using namespace kvprefvalley;
    const bool bExtension = m_cbType.GetCurSel() == 0;
    for (int nID : {nChamferIdCt, nDimensionLabelIdCt, nChamferPictureIdCt})
        vEnable(this, nID, bExtension);
    if (bExtension && m_cbReference.GetCurSel() == nHalfChamferCt)
        m_cbReference.nSetCurSel(nChamferCt);
}

// Holds the same rule as OnTypeChange from the other side: there the type is changed under an
// existing reference, here the reference under an existing type. Both are needed, as the user can
// pick them in either order.
void CRPrefOnTop::OnReferenceChange()
{
    using namespace kvprefvalley;
    if (m_cbType.GetCurSel() == 0 && m_cbReference.GetCurSel() == nHalfChamferCt)
        m_cbReference.nSetCurSel(nChamferCt);
}

// The movement field needs both boxes, because the web support box keeps its check while disabled.
void CRPrefOnTop::OnSupportChange()
{
    using namespace kvprefvalley;
    const bool bSupport = bChecked(this, nSupportIdCt);
    vEnable(this, nWebSupportIdCt, bSupport);
    vEnable(this, nMovementIdCt, bSupport && bChecked(this, nWebSupportIdCt));
}

void CRPrefOnTop::OnValleyWebChange()
{
    using namespace kvprefvalley;
    auto* pWeb = static_cast<CComboBox*>(GetDlgItem(nValleyWebIdCt));
    const int nSel = pWeb != nullptr ? pWeb->GetCurSel() : -1;
    // Position 0 and no selection hide the picture. Position 1 shows bitmap 431, but only 2 and 3
    // also open the dimension field below.
    const bool bPicture = nSel >= 1 && nSel <= 3;
    m_aPictures[3].ShowWindow(bPicture ? SW_SHOW : SW_HIDE);
    if (bPicture)
        m_aPictures[3].vSetBitmap(anValleyWebBitmapsCt[nSel], 0, false);
    vEnable(this, nValleyDimIdCt, nSel == 2 || nSel == 3);
}

void CRPrefOnTop::OnSpandrelWebChange()
{
    using namespace kvprefvalley;
    auto* pWeb = static_cast<CComboBox*>(GetDlgItem(nSpandrelWebIdCt));
    // Without a selection there is no item data to read, so the current picture is left alone.
    if (pWeb == nullptr || pWeb->GetCurSel() < 0)
        return;
    const int nData = (int)pWeb->GetItemData(pWeb->GetCurSel());
    // Item data 3 gives bitmap 430 and other values give 429, the same pictures the valley web
    // uses for its positions 3 and 2.
    m_aPictures[4].vSetBitmap(nData == 3 ? 430 : 429, 0, false);
}

// British codes limit the valley web dimension.
void CRPrefOnTop::OnValleyDimensionLeft()
{
    using namespace kvprefvalley;
    CKapDoc* pDoc = pGetActiveDoc();
    double d = 0;
    // Checked when the field loses focus, not at each keystroke, so a longer number can be typed
    // first. An entry of 1500 becomes 1200, while 1200 itself is left as typed.
    if (pDoc != nullptr && bIsUKCode(pDoc->eDesignCode) && m_editValleyWeb.bGetValue(d) && d > dUKValleyDimMaxCt)
        m_editValleyWeb.SetWindowText("1200");
}

// Writes the controls back before the base class call, so the common data is already up to date
// when that runs. A page without a window leaves the settings untouched.
void CRPrefOnTop::OnOK()
{
    using namespace kvprefvalley;
    CRCommon* pC = pCommon();
    if (pC != nullptr && m_hWnd != nullptr)
    {
        // Position 0 is stored as -2, position 1 as -1 and position 2 as 0.
        if (m_cbReference.GetCurSel() >= 0)
            pC->vSetInt(nReferenceIntCt, m_cbReference.GetCurSel() - 2);
        if (m_cbType.GetCurSel() >= 0)
            pC->vSetInt(nTypeIntCt, m_cbType.GetCurSel());
        auto* pWidths = static_cast<CComboBox*>(GetDlgItem(nWidthIdCt));
        if (pWidths != nullptr && pWidths->GetCurSel() >= 0)
        {
            CString str;
            pWidths->GetLBText(pWidths->GetCurSel(), str);
            // The first entry is text, not a number, so it is stored as 0; other entries are
            // converted from what the list shows, "45" to 45.0.
            pC->vSetReal(nWidthRealCt, pWidths->GetCurSel() == 0 ? 0.0 : std::atof(str));
        }
        auto* pValleyWeb = static_cast<CComboBox*>(GetDlgItem(nValleyWebIdCt));
        pC->vSetInt(nValleyWebIntCt, pValleyWeb->GetCurSel());
        auto* pSpandrelWeb = static_cast<CComboBox*>(GetDlgItem(nSpandrelWebIdCt));
        // Stores the item data and not the position, matching how OnInitDialog selects the entry.
        if (pSpandrelWeb->GetCurSel() >= 0)
            pC->vSetInt(nSpandrelWebIntCt, (int)pSpandrelWeb->GetItemData(pSpandrelWeb->GetCurSel()));
        vReadLength(m_editValleyWeb, pC, nValleyDimRealCt);
        vReadLength(m_editSpandrelWeb, pC, nSpandrelDimRealCt);
        vReadLength(m_editDimension, pC, nDimensionRealCt);
        pC->vSetInt(nChamferIntCt, bChecked(this, nChamferIdCt) ? 1 : 0);
        pC->vSetInt(nSupportIntCt, bChecked(this, nSupportIdCt) ? 1 : 0);
        pC->vSetInt(nWebSupportIntCt, bChecked(this, nWebSupportIdCt) ? 1 : 0);
        vReadLength(m_editMovement, pC, nMovementRealCt);
    }
    CRPrefNoApply::OnOK();
}

// ---- Stub --------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRPrefStub, CRPrefNoApply)
    ON_BN_CLICKED(kvprefvalley::nReductionIdCt, OnRaisedTieChange)
    ON_CBN_SELCHANGE(kvprefvalley::nRaisedTieIdCt, OnRaisedTieChange)
END_MESSAGE_MAP()

CRPrefStub::CRPrefStub() : CRPrefNoApply(kvprefvalley::nStubTemplateCt) {}

// The base OnInitDialog runs this exchange when the page opens, so the reduction box is set by the
// time OnRaisedTieChange reads it.
void CRPrefStub::DoDataExchange(CDataExchange* pDX)
{
    CRPrefNoApply::DoDataExchange(pDX);
    DDX_CommonCheck(pDX, kvprefvalley::nReductionIdCt, kvprefvalley::nReductionIntCt);
}

// Loads the stub defaults. Picture slot 0 has a fixed drawing, while slots 1 to 4 follow the four
// combos, so combo i uses slot i + 1.
BOOL CRPrefStub::OnInitDialog()
{
    using namespace kvprefvalley;
    CRPrefNoApply::OnInitDialog();
    CRCommon* pC = pCommon();
    if (pC == nullptr)
        return TRUE;
    for (int i = 0; i < 5; ++i)
        m_aPictures[i].SubclassDlgItem(anStubPicturesCt[i], this);
    m_aPictures[0].vSetBitmap(nStubBitmapCt, 0, false);
    for (int i = 0; i < 4; ++i)
    {
        m_aEdits[i].bSubclassEdit(anStubEditsCt[i], this, nLengthKindCt);
        m_aEdits[i].vSetValue(pC->dGetReal(anStubRealsCt[i]), anStubDecimalsCt[i]);
    }
    // The four arrays run in parallel with m_aCombos, and OnOK relies on this order when it reads
    // the combos by number. The first two share one text list and one bitmap base.
    const int anIds[4] = {nPerpendicularIdCt, nAngledIdCt, nCutIdCt, nSupportTypeIdCt};
    const UINT anLists[4] = {nSupportsListCt, nSupportsListCt, nCutListCt, nSupportTypeListCt};
    const int anBases[4] = {nSupportsBaseCt, nSupportsBaseCt, nCutBaseCt, nSupportTypeBaseCt};
    const int anInts[4] = {nPerpendicularIntCt, nAngledIntCt, nCutIntCt, nSupportTypeIntCt};
    for (int i = 0; i < 4; ++i)
    {
        m_aCombos[i].SubclassDlgItem(anIds[i], this);
        vFillComboFromStrings(anLists[i], &m_aCombos[i], TRUE, FALSE, FALSE, "");
        if (anIds[i] == nCutIdCt)
        {
            // The cut list is not in the order of its stored values, so each entry gets its value
            // as item data. The count is also tested, in case the list has fewer than four
            // entries.
            for (int j = 0; j < 4 && j < m_aCombos[i].GetCount(); ++j)
                m_aCombos[i].SetItemData(j, adwCutDataCt[j]);
            // The picture is assigned by hand because vSelectByData, unlike vAttach, is not given
            // one.
            m_aCombos[i].m_pPicture = &m_aPictures[i + 1];
            // A stored cut of 0 selects position 1, and a stored 3 selects position 0.
            m_aCombos[i].vSelectByData(pC->nGetInt(anInts[i]), anBases[i]);
        }
        else
            m_aCombos[i].vAttach(&m_aPictures[i + 1], anBases[i], pC->nGetInt(anInts[i]));
    }
    auto* pRaised = static_cast<CComboBox*>(GetDlgItem(nRaisedTieIdCt));
    vFillComboFromStrings(nRaisedTieListCt, pRaised, TRUE, FALSE, FALSE, "");
    pRaised->SetCurSel(pC->nGetInt(nRaisedTieIntCt));
    // Runs after the raised tie selection is set, as the wedge length field depends on it.
    OnRaisedTieChange();
    return TRUE;
}

// A long wedge in use anywhere keeps its length editable.
void CRPrefStub::OnRaisedTieChange()
{
    using namespace kvprefvalley;
    // The tolerance has a meaning only with the reduction, so its field follows that box alone.
    vEnable(this, nToleranceIdCt, bChecked(this, nReductionIdCt));
    auto* pRaised = static_cast<CComboBox*>(GetDlgItem(nRaisedTieIdCt));
    bool bLength = pRaised != nullptr && pRaised->GetCurSel() == nLongWedgeCt;
    // The trusses are searched only if the list itself does not already ask for the long wedge.
    if (CKapDoc* pDoc = pGetActiveDoc(); pDoc != nullptr && !bLength)
    {
        CRTrussAr* pAll = pDoc->pGetAllTrussAr();
        // Stops at the first truss with a long wedge at either end; a null entry is skipped.
        for (INT_PTR i = 0; i < pAll->GetSize() && !bLength; ++i)
            if (const CRTruss* p = pAll->pGetTruss(i))
                bLength = p->nGetEndWedgeType(0) == nLongWedgeCt || p->nGetEndWedgeType(1) == nLongWedgeCt;
    }
    vEnable(this, nWedgeLengthIdCt, bLength);
}

// Stores the stub defaults and updates the model only when the cut has really changed.
void CRPrefStub::OnOK()
{
    using namespace kvprefvalley;
    CRCommon* pC = pCommon();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pC != nullptr && m_hWnd != nullptr)
    {
        vReadLength(m_aEdits[0], pC, anStubRealsCt[0]);
        vReadLength(m_aEdits[1], pC, anStubRealsCt[1]);
        pC->vSetInt(nPerpendicularIntCt, short(m_aCombos[0].GetCurSel()));
        pC->vSetInt(nAngledIntCt, short(m_aCombos[1].GetCurSel()));
        pC->vSetInt(nSupportTypeIntCt, short(m_aCombos[3].GetCurSel()));
        if (m_aCombos[2].GetCurSel() >= 0)
        {
            // Reads the item data, so the first list entry is stored as 3.
            const int nCut = (int)m_aCombos[2].GetItemData(m_aCombos[2].GetCurSel());
            // Comparing with the stored cut avoids a model update when OK is pressed without a new
            // choice.
            if (nCut != pC->nGetInt(nCutIntCt))
            {
                // Stored before vUpdateModel is called, so that an update reading the common data
                // finds the new cut.
                pC->vSetInt(nCutIntCt, nCut);
                // The stubs already placed take the new cut.
                if (pDoc != nullptr)
                    pDoc->vUpdateModel(nUpdateStageCt);
                // Marks the sheet so that the views are updated along with the model.
                if (auto* pSheet = dynamic_cast<CRTrussPref*>(GetParent()))
                    pSheet->m_bUpdateViews = 1;
            }
        }
        auto* pRaised = static_cast<CComboBox*>(GetDlgItem(nRaisedTieIdCt));
        pC->vSetInt(nRaisedTieIntCt, short(pRaised->GetCurSel()));
        vReadLength(m_aEdits[2], pC, anStubRealsCt[2]);
        vReadLength(m_aEdits[3], pC, anStubRealsCt[3]);
    }
    CRPrefNoApply::OnOK();
}
