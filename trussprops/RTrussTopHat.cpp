/*
 * Loads a fixing and five lengths into the dialog and stores them again, with m_nMode choosing
 * between project settings and truss pairs as source and target. One table ties each edit control
 * to its setting number, and its row order is also the order of m_aEdits. Pairs are first compared
 * with each other, and a value they do not share stays blank; on OK a blank means leave each pair
 * as it is. m_nMode and m_aPairs must therefore be set before the dialog opens. The picture and
 * the visible length field are derived from the buttons each time these change.
 */
#include "trussprops/RTrussTopHat.h"

#include "app/KapDoc.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "project/RCommon.h"
#include "truss/TrussPair.h"

#include <cmath>
#include <cstdlib>

namespace kvtophat {

// The edits by their settings: rise 54, height reduction 55, lap 56, scab
// 57 and maximum height 58; the overhang flag and the fixing.
struct SEdit
{
    int nId;
    int nSetting;
};
// Row i belongs to m_aEdits[i], so a new row also needs a larger array and the loop bounds of 5 in
// OnInitDialog.
constexpr SEdit aEdits[5] = {{CRTrussTopHat::IDC_MAX_HEIGHT, 58}, {CRTrussTopHat::IDC_LAP, 56},
                             {CRTrussTopHat::IDC_SCAB, 57},       {CRTrussTopHat::IDC_REDUCTION, 55},
                             {CRTrussTopHat::IDC_RISE, 54}};
constexpr int nOverhangFlag = 42;
constexpr int nFixingSetting = 113;
// Pictures of the fixings: lapped, scabbed, none; each with the overhang.
constexpr int aPictures[3] = {433, 434, 435};
// Both picture tables are indexed by nKind of vOnFixingChange: 0 lapped, 1 scabbed, 2 neither.
constexpr int aOverhangPictures[3] = {2401, 2402, 2403};
// What CRTrussPair::bAllEqual compares.
enum { CHECK_FIXING = 1, CHECK_RISE = 2, CHECK_REDUCTION = 3, CHECK_LAP = 4, CHECK_SCAB = 5, CHECK_HEIGHT = 6 };

// Gives null for an element that is not a CRTrussPair, so callers test the result before using it.
CRTrussPair* pPairAt(const CObArray& a, INT_PTR i) { return dynamic_cast<CRTrussPair*>(a.GetAt(i)); }

// A pair's value of an edit.
double* pPairValue(CRTrussPair& pair, int nId)
{
    // Returns the address of the member, so the same lookup serves reading on opening and writing
    // on OK. An id outside the five gives null, and the callers dereference without a test.
    switch (nId) {
    case CRTrussTopHat::IDC_MAX_HEIGHT: return &pair.m_dTopHatHeight;
    case CRTrussTopHat::IDC_LAP: return &pair.m_dLapLength;
    case CRTrussTopHat::IDC_SCAB: return &pair.m_dScabLength;
    case CRTrussTopHat::IDC_REDUCTION: return &pair.m_dHeightReduction;
    case CRTrussTopHat::IDC_RISE: return &pair.m_dBearingRise;
    default: return nullptr;
    }
}

// Whether all pairs agree on the fixing (id 0) or on an edit's value: the
// pairs' own common-value test, asked by the edit's check number.
bool bAllTopHatRecordsAgree(const CObArray& aPairs, int nId)
{
    // Id 0 matches no case and keeps the fixing check.
    int nCheck = CHECK_FIXING;
    switch (nId) {
    case CRTrussTopHat::IDC_MAX_HEIGHT: nCheck = CHECK_HEIGHT; break;
    case CRTrussTopHat::IDC_LAP: nCheck = CHECK_LAP; break;
    case CRTrussTopHat::IDC_SCAB: nCheck = CHECK_SCAB; break;
    case CRTrussTopHat::IDC_REDUCTION: nCheck = CHECK_REDUCTION; break;
    case CRTrussTopHat::IDC_RISE: nCheck = CHECK_RISE; break;
    default: break;
    }
    return CRTrussPair::bAllEqual(nCheck, aPairs);
}

} // namespace kvtophat

BEGIN_MESSAGE_MAP(CRTrussTopHat, CRPropPage)
    ON_BN_CLICKED(CRTrussTopHat::IDC_LAPPED, OnFixing)
    ON_BN_CLICKED(CRTrussTopHat::IDC_SCABBED, OnFixing)
    ON_BN_CLICKED(CRTrussTopHat::IDC_OVERHANG, OnFixing)
END_MESSAGE_MAP()

CRTrussTopHat::CRTrussTopHat() : CRPropPage(IDD) {}

// Without a document or its settings the page stays unfilled and the picture is never attached,
// which vOnFixingChange allows for.
BOOL CRTrussTopHat::OnInitDialog()
{
    CRPropPage::OnInitDialog();
    CKapDoc* pDoc = pGetActiveDoc();
    CRCommon* pCommon = pDoc != nullptr ? pDoc->pGetCommon() : nullptr;
    if (pCommon == nullptr)
        return TRUE;
    m_picture.SubclassDlgItem(IDC_PICTURE, this);
    for (int i = 0; i < 5; ++i)
        m_aEdits[i].bSubclassEdit(kvtophat::aEdits[i].nId, this, 161);
    if (m_nMode == 1) {
        const bool bScabbed = pCommon->nGetInt(kvtophat::nFixingSetting) != 0;
        CheckDlgButton(IDC_SCABBED, bScabbed ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_LAPPED, bScabbed ? BST_UNCHECKED : BST_CHECKED);
        CheckDlgButton(IDC_OVERHANG, pCommon->bGetFlag(kvtophat::nOverhangFlag) ? BST_CHECKED : BST_UNCHECKED);
        for (int i = 0; i < 5; ++i)
            m_aEdits[i].vSetValue(pCommon->dGetReal(kvtophat::aEdits[i].nSetting), 2);
    } else {
        // The first pair stands for the selection: its values are shown only where the others
        // agree with it.
        CRTrussPair* pFirst = m_aPairs.GetSize() > 0 ? kvtophat::pPairAt(m_aPairs, 0) : nullptr;
        // With mixed fixings neither button is checked, which OnOK reads as no choice made.
        if (pFirst != nullptr && kvtophat::bAllTopHatRecordsAgree(m_aPairs, 0)) {
            CheckDlgButton(IDC_SCABBED, pFirst->bIsScabbed() ? BST_CHECKED : BST_UNCHECKED);
            CheckDlgButton(IDC_LAPPED, pFirst->bIsScabbed() ? BST_UNCHECKED : BST_CHECKED);
        }
        // The height follows from the pair: shown, never edited here.
        if (CWnd* p = GetDlgItem(IDC_MAX_HEIGHT))
            p->EnableWindow(FALSE);
        if (CWnd* p = GetDlgItem(IDC_MAX_HEIGHT_LABEL))
            p->ShowWindow(SW_HIDE);
        for (int i = 0; i < 5 && pFirst != nullptr; ++i)
            if (kvtophat::bAllTopHatRecordsAgree(m_aPairs, kvtophat::aEdits[i].nId))
                m_aEdits[i].vSetValue(*kvtophat::pPairValue(*pFirst, kvtophat::aEdits[i].nId), 2);
    }
    // CheckDlgButton sends no click message, so the picture and the length fields must be brought
    // into line by hand.
    vOnFixingChange();
    return TRUE;
}

void CRTrussTopHat::OnFixing() { vOnFixingChange(); }

void CRTrussTopHat::vOnFixingChange()
{
    const bool bLapped = IsDlgButtonChecked(IDC_LAPPED) == BST_CHECKED;
    const bool bScabbed = IsDlgButtonChecked(IDC_SCABBED) == BST_CHECKED;
    // Lapped wins over scabbed. Scabbed with overhang, for instance, gives kind 1 and picture
    // 2402.
    const int nKind = bLapped ? 0 : bScabbed ? 1 : 2;
    const bool bOverhang = IsDlgButtonChecked(IDC_OVERHANG) == BST_CHECKED;
    if (m_picture.m_hWnd != nullptr)
        m_picture.vSetBitmap(bOverhang ? kvtophat::aOverhangPictures[nKind] : kvtophat::aPictures[nKind], 0, false);
    // Lap and scab length are alternatives: at most one is visible, and none while no fixing is
    // chosen. Hiding a field does not clear its text, so OnOK still reads it.
    if (CWnd* p = GetDlgItem(IDC_LAP))
        p->ShowWindow(bLapped ? SW_SHOW : SW_HIDE);
    if (CWnd* p = GetDlgItem(IDC_SCAB))
        p->ShowWindow(bScabbed ? SW_SHOW : SW_HIDE);
}

void CRTrussTopHat::OnOK()
{
    CRPropPage::OnOK();
    CKapDoc* pDoc = pGetActiveDoc();
    CRCommon* pCommon = pDoc != nullptr ? pDoc->pGetCommon() : nullptr;
    if (pCommon == nullptr || m_hWnd == nullptr)
        return;
    // std::atof stops at a character it cannot read, so a decimal comma is turned into a point
    // first: "12,5" becomes "12.5" and not 12.
    auto strText = [this](int nId) {
        CString str;
        GetDlgItemText(nId, str);
        str.Replace(',', '.');
        str.Trim();
        return str;
    };
    const bool bLapped = IsDlgButtonChecked(IDC_LAPPED) == BST_CHECKED;
    const bool bScabbed = IsDlgButtonChecked(IDC_SCABBED) == BST_CHECKED;
    if (m_nMode == 1) {
        // In defaults mode an empty field is stored as 0, unlike in the pairs below.
        for (const kvtophat::SEdit& e : kvtophat::aEdits)
            pCommon->vSetReal(e.nSetting, std::atof(strText(e.nId)));
        pCommon->vSetFlag(kvtophat::nOverhangFlag, IsDlgButtonChecked(IDC_OVERHANG) == BST_CHECKED);
        pCommon->vSetInt(kvtophat::nFixingSetting, bLapped ? 0 : 1);
        return;
    }
    for (INT_PTR i = 0; i < m_aPairs.GetSize(); ++i) {
        CRTrussPair* pPair = kvtophat::pPairAt(m_aPairs, i);
        if (pPair == nullptr)
            continue;
        // The maximum height is left out because the page only displays it for pairs. The test is
        // on the text and not the number, so a typed 0 is stored while an empty field leaves the
        // pair's own value.
        for (int nId : {IDC_LAP, IDC_SCAB, IDC_REDUCTION, IDC_RISE})
            if (const CString str = strText(nId); !str.IsEmpty())
                *kvtophat::pPairValue(*pPair, nId) = std::atof(str);
        if (bLapped || bScabbed)
            pPair->vSetFixing(bLapped ? 0 : 1);
    }
}
