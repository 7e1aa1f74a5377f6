/*
 * Shows the common values of several plate records and writes the user's choices back to them. The
 * constructor filters out null pointers, and the other methods rely on that. OnInitDialog fills a
 * control where the plates agree, then calls the two click handlers itself to bring the picture
 * and the enabled state into line. OnOK skips blank edits, an undecided check box and an empty
 * combo, so plates that differ keep their own values there.
 */
#include "trussprops/RSteelBeamPlatePropPage.h"

#include "loads/RTrussAuxData.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/DlgHelpers.h"

#include <cmath>
#include <cstdlib>

namespace kvsteelplate {

constexpr UINT IDS_REFERENCES = 64579;
constexpr int nFirstPictureId = 3068;
// Doubles of several plates within this count as one value.
constexpr double dSameValue = 0.1;
constexpr WORD nNumberChars = CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT | CParsedEdit::ALLOW_MINUS;

// Measures against the first plate, not between neighbours: with a tolerance of 0.1, widths 100.0,
// 100.08 and 99.95 agree although the last two lie 0.13 apart. A tolerance of 0.0 asks for
// equality, as used for the flag and the reference index. A list of one plate agrees with itself.
template <class T>
bool bAllAgree(const CPBaseAr<CRSteelBeamPlate*>& aPlates, T CRSteelBeamPlate::*pField, double dTolerance)
{
    for (INT_PTR i = 1; i < aPlates.GetSize(); ++i)
        if (std::fabs(double(aPlates[i]->*pField) - double(aPlates[0]->*pField)) > dTolerance)
            return false;
    return true;
}

} // namespace kvsteelplate

BEGIN_MESSAGE_MAP(CRSteelBeamPlatePropPage, CRPropPage)
    ON_BN_CLICKED(CRSteelBeamPlatePropPage::IDC_ACTIVE, vOnActive)
    ON_CBN_SELCHANGE(CRSteelBeamPlatePropPage::IDC_REFERENCE, vOnReference)
END_MESSAGE_MAP()

CRSteelBeamPlatePropPage::CRSteelBeamPlatePropPage(const CPBaseAr<CRSteelBeamPlate*>& aPlates) : CRPropPage(IDD)
{
    for (INT_PTR i = 0; i < aPlates.GetSize(); ++i)
        if (aPlates[i] != nullptr)
            m_aPlates.Add(aPlates[i]);
}

BOOL CRSteelBeamPlatePropPage::OnInitDialog()
{
    using namespace kvsteelplate;
    CRPropPage::OnInitDialog();
    if (m_aPlates.GetSize() == 0)
        return TRUE;
    // The edits are hooked up before vSetValue is called on them below.
    m_editAdjust.bSubclassEdit(IDC_ADJUST, this, nNumberChars);
    m_editWidth.bSubclassEdit(IDC_WIDTH, this, nNumberChars);
    m_editHeight.bSubclassEdit(IDC_HEIGHT, this, nNumberChars);
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_REFERENCE));
    if (pCombo != nullptr)
        vFillComboFromStrings(IDS_REFERENCES, pCombo, TRUE, FALSE, FALSE, "");
    // vOnReference tests the picture's window handle, so the picture must be attached before the
    // reference is selected.
    m_picture.SubclassDlgItem(IDC_PICTURE, this);

    const CRSteelBeamPlate& first = *m_aPlates[0];
    if (auto* pActive = static_cast<CButton*>(GetDlgItem(IDC_ACTIVE)))
    {
        if (bAllAgree(m_aPlates, &CRSteelBeamPlate::m_bActive, 0.0))
        {
            // The two-state style takes away the undecided state, which is needed only while the
            // plates differ.
            pActive->SetButtonStyle(BS_AUTOCHECKBOX);
            pActive->SetCheck(first.m_bActive ? BST_CHECKED : BST_UNCHECKED);
        }
        else
            // Undecided, not off: OK would otherwise take the plate off every
            // beam that has one, unasked.
            pActive->SetCheck(BST_INDETERMINATE);
    }
    if (pCombo != nullptr && bAllAgree(m_aPlates, &CRSteelBeamPlate::m_nReference, 0.0))
    {
        pCombo->SetCurSel(first.m_nReference);
        // SetCurSel sends no CBN_SELCHANGE, so the picture would not follow without this call.
        vOnReference();
    }
    if (bAllAgree(m_aPlates, &CRSteelBeamPlate::m_dWidth, dSameValue))
        m_editWidth.vSetValue(first.m_dWidth, 1);
    if (bAllAgree(m_aPlates, &CRSteelBeamPlate::m_dHeight, dSameValue))
        m_editHeight.vSetValue(first.m_dHeight, 1);
    if (bAllAgree(m_aPlates, &CRSteelBeamPlate::m_dAdjust, dSameValue))
        m_editAdjust.vSetValue(first.m_dAdjust, 1);
    // Setting the check mark by code sends no click either; this brings the other controls into
    // line with it.
    vOnActive();
    return TRUE;
}

void CRSteelBeamPlatePropPage::vOnActive()
{
    const CWnd* pActive = GetDlgItem(IDC_ACTIVE);
    if (pActive == nullptr)
        return;
    // The undecided state counts as on, so the fields can be edited while the plates differ.
    const bool bEnable = IsDlgButtonChecked(IDC_ACTIVE) != BST_UNCHECKED;
    // Walks the direct children of the page, labels included. The check box itself is left out, as
    // it could otherwise not be used to switch the plate on again.
    for (CWnd* pChild = GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetWindow(GW_HWNDNEXT))
        if (pChild->m_hWnd != pActive->m_hWnd)
            pChild->EnableWindow(bEnable);
}

void CRSteelBeamPlatePropPage::vOnReference()
{
    const auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_REFERENCE));
    const int nSel = pCombo != nullptr ? pCombo->GetCurSel() : CB_ERR;
    if (nSel != CB_ERR && m_picture.m_hWnd != nullptr)
    {
        // The pictures are numbered in the order of the combo's entries: selection 2 shows 3068 +
        // 2 = 3070.
        m_picture.vSetBitmapResize(kvsteelplate::nFirstPictureId + nSel, 0);
        m_picture.Invalidate();
    }
}

void CRSteelBeamPlatePropPage::vApplyToAll(double dValue, void (CRSteelBeamPlate::*pfnSet)(double))
{
    for (INT_PTR i = 0; i < m_aPlates.GetSize(); ++i)
        (m_aPlates[i]->*pfnSet)(dValue);
}

void CRSteelBeamPlatePropPage::OnOK()
{
    using namespace kvsteelplate;
    CRPropPage::OnOK();
    // Without a window there are no controls to read, so the records stay untouched.
    if (m_hWnd == nullptr || m_aPlates.GetSize() == 0)
        return;
    const UINT nActive = IsDlgButtonChecked(IDC_ACTIVE);
    if (nActive != BST_INDETERMINATE)
        for (INT_PTR i = 0; i < m_aPlates.GetSize(); ++i)
            m_aPlates[i]->vSetActive(nActive == BST_CHECKED);
    // An edit left as shown keeps the first plate's full value.
    const struct { CParsedEdit* pEdit; void (CRSteelBeamPlate::*pfnSet)(double); } aEdits[] = {
        {&m_editWidth, &CRSteelBeamPlate::vSetWidth},
        {&m_editHeight, &CRSteelBeamPlate::vSetHeight},
        {&m_editAdjust, &CRSteelBeamPlate::vSetAdjust},
    };
    // One loop serves the three sizes by pairing each edit with its setter. std::atof needs a
    // point as decimal sign, which is what nNumberChars admits.
    for (const auto& edit : aEdits)
        if (const CString str = edit.pEdit->strGetText().Trim(); !str.IsEmpty())
            vApplyToAll(std::atof(str), edit.pfnSet);
    const auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_REFERENCE));
    // A missing combo is treated like one without a selection: the references stay as they are.
    if (const int nSel = pCombo != nullptr ? pCombo->GetCurSel() : CB_ERR; nSel != CB_ERR)
        for (INT_PTR i = 0; i < m_aPlates.GetSize(); ++i)
            m_aPlates[i]->vSetReference(nSel);
}
