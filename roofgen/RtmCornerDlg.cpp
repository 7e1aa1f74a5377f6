/*
 * Splits each three-state option box of an owning dialog into a left and a right box, and joins
 * the pair again on OK. vAttach has to run before the dialog opens, because without an owner
 * nothing is loaded or written back. OnInitDialog then fills the pairs, clicks on the infill boxes
 * regulate the dependent ones, and OnOK updates the owner's boxes and m_anSide.
 */
#include "roofgen/RtmCornerDlg.h"

#include "app/KapDoc.h"
#include "platform/win32/ui/WinCtrl.h"

namespace
{
// Per option: the macro dialog's box, the left and the right box here, and
// the project setting its side code starts from.
struct CornerOption
{
    int nOwnerBox, nLeft, nRight, nSetting;
};
// The row order is shared with m_anSide and the three index constants below, so they must change
// together.
constexpr CornerOption kOptions[CRtmCornerDlg::OPTION_COUNT] = {
    {1502, 1589, 1593, 141},
    {1324, 1590, 1594, 43},
    {1390, 1591, 1595, 67},
    {1391, 1592, 1596, 68},
};
constexpr int kInfill = 1;
constexpr int kDiagonal = 2;
constexpr int kEavesBeam = 3;
} // namespace

// These two ids repeat the kInfill row of kOptions.
BEGIN_MESSAGE_MAP(CRtmCornerDlg, CDialog)
    ON_BN_CLICKED(1590, OnLeftInfill)
    ON_BN_CLICKED(1594, OnRightInfill)
END_MESSAGE_MAP()

CRtmCornerDlg::CRtmCornerDlg() : CDialog(IDD, nullptr) {}

void CRtmCornerDlg::vAttach(CWnd* pOwner)
{
    m_pOwner = pOwner;
    CKapDoc* pDoc = pGetActiveDoc();
    // Without a document the code is 0, which matches neither side.
    for (int i = 0; i < OPTION_COUNT; ++i)
        m_anSide[i] = pDoc != nullptr ? short(pDoc->nGetCommonInt(kOptions[i].nSetting)) : 0;
}

BOOL CRtmCornerDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int i = 0; i < OPTION_COUNT; ++i)
    {
        const CornerOption& option = kOptions[i];
        // vWriteOption makes the same test, so an option the owner lacks is neither loaded nor
        // stored.
        if (m_pOwner == nullptr || m_pOwner->GetDlgItem(option.nOwnerBox) == nullptr)
            continue;
        const UINT nState = m_pOwner->IsDlgButtonChecked(option.nOwnerBox);
        bool bLeft = false, bRight = false;
        if (nState == BST_CHECKED)
            bLeft = bRight = true;
        else if (nState == BST_INDETERMINATE)
        {
            bLeft = m_anSide[i] == SIDE_LEFT;
            bRight = m_anSide[i] == SIDE_RIGHT;
        }
        CheckDlgButton(option.nLeft, bLeft ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(option.nRight, bRight ? BST_CHECKED : BST_UNCHECKED);
    }
    // Must follow the loop: it reads the infill boxes just set, and CheckDlgButton sends no click
    // that would call the handlers.
    vEnableSides();
    return TRUE;
}

void CRtmCornerDlg::OnLeftInfill() { vEnableSides(); }
void CRtmCornerDlg::OnRightInfill() { vEnableSides(); }

void CRtmCornerDlg::vEnableSides()
{
    // Diagonal trusses and eaves beams stand only in a corner with infill.
    const bool bLeft = IsDlgButtonChecked(kOptions[kInfill].nLeft) == BST_CHECKED;
    const bool bRight = IsDlgButtonChecked(kOptions[kInfill].nRight) == BST_CHECKED;
    for (int i : {kDiagonal, kEavesBeam})
    {
        if (CWnd* pLeft = GetDlgItem(kOptions[i].nLeft))
            pLeft->EnableWindow(bLeft);
        if (CWnd* pRight = GetDlgItem(kOptions[i].nRight))
            pRight->EnableWindow(bRight);
    }
}

void CRtmCornerDlg::vWriteOption(int nOption)
{
    const CornerOption& option = kOptions[nOption];
    if (m_pOwner == nullptr || m_pOwner->GetDlgItem(option.nOwnerBox) == nullptr)
        return;
    const bool bLeft = IsDlgButtonChecked(option.nLeft) == BST_CHECKED;
    const bool bRight = IsDlgButtonChecked(option.nRight) == BST_CHECKED;
    // Equal boxes need no side, so m_anSide keeps its earlier code. With only the left infill box
    // ticked, owner box 1324 becomes indeterminate and m_anSide[1] becomes 2.
    if (bLeft == bRight)
        m_pOwner->CheckDlgButton(option.nOwnerBox, bLeft ? BST_CHECKED : BST_UNCHECKED);
    else
    {
        m_pOwner->CheckDlgButton(option.nOwnerBox, BST_INDETERMINATE);
        m_anSide[nOption] = bLeft ? SIDE_LEFT : SIDE_RIGHT;
    }
}

void CRtmCornerDlg::OnOK()
{
    vWriteOption(0);
    vWriteOption(kDiagonal);
    vWriteOption(kEavesBeam);
    vWriteOption(kInfill);
    if (m_pOwner != nullptr && m_pOwner->GetDlgItem(kOptions[kInfill].nOwnerBox) != nullptr)
    {
        // The owner has one box per option, so infill at either corner is enough to enable it.
        const bool bInfill = IsDlgButtonChecked(kOptions[kInfill].nLeft) == BST_CHECKED ||
                             IsDlgButtonChecked(kOptions[kInfill].nRight) == BST_CHECKED;
        for (int i : {kDiagonal, kEavesBeam})
            if (CWnd* pBox = m_pOwner->GetDlgItem(kOptions[i].nOwnerBox))
                pBox->EnableWindow(bInfill);
    }
    CDialog::OnOK();
}
