/*
 * Edits a set of level bits through check boxes. The caller sets m_nLevels before DoModal;
 * OnInitDialog turns the bits into ticks and OnOK builds them anew from the ticks. The follow box
 * locks the level boxes while it is ticked.
 */
#include "project/RDisplayLevelDlg.h"

#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/DlgHelpers.h"

namespace displaylevel
{
constexpr UINT IDD_DISPLAY_LEVEL = 2200;
struct SLevelCheck { int nID; int nBit; };
constexpr SLevelCheck aLevels[] = {
    {2201, CRDisplayLevelDlg::LEVEL_RAFTER},
    {2202, CRDisplayLevelDlg::LEVEL_CEILING},
    {2203, CRDisplayLevelDlg::LEVEL_COLLAR},
};
constexpr int IDC_FOLLOW = 2204;
} // namespace displaylevel

BEGIN_MESSAGE_MAP(CRDisplayLevelDlg, CRDialog)
    ON_BN_CLICKED(displaylevel::IDC_FOLLOW, OnFollow)
END_MESSAGE_MAP()

CRDisplayLevelDlg::CRDisplayLevelDlg(CWnd* pParentWnd, bool bAllowFollow)
    : CRDialog(displaylevel::IDD_DISPLAY_LEVEL, pParentWnd), m_bAllowFollow(bAllowFollow)
{
}

BOOL CRDisplayLevelDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    if (!m_bAllowFollow)
    {
        // An unset value loses only the follow bit here, so the three
        // levels start ticked.
        m_nLevels &= ~LEVEL_FOLLOW;
        if (CWnd* pFollow = GetDlgItem(displaylevel::IDC_FOLLOW))
            pFollow->ShowWindow(SW_HIDE);
    }
    CheckDlgButton(displaylevel::IDC_FOLLOW, (m_nLevels & LEVEL_FOLLOW) ? BST_CHECKED : BST_UNCHECKED);
    // With follow allowed, -1 arrives here unchanged and has just ticked the follow box, so that
    // is undone and nothing starts ticked. Without it the value is already -1 & ~8 = -9 and passes
    // by.
    if (m_nLevels == -1)
    {
        m_nLevels = 0;
        CheckDlgButton(displaylevel::IDC_FOLLOW, BST_UNCHECKED);
    }
    for (const displaylevel::SLevelCheck& level : displaylevel::aLevels)
        CheckDlgButton(level.nID, (m_nLevels & level.nBit) ? BST_CHECKED : BST_UNCHECKED);
    vEnableLevels();
    return TRUE;
}

// Locks the boxes but keeps their ticks, so OnOK still stores them: rafter with follow gives 1 + 8
// = 9.
void CRDisplayLevelDlg::vEnableLevels()
{
    const bool bFollow = IsDlgButtonChecked(displaylevel::IDC_FOLLOW) == BST_CHECKED;
    for (const displaylevel::SLevelCheck& level : displaylevel::aLevels)
        vEnableDlgItem(this, level.nID, !bFollow);
}

void CRDisplayLevelDlg::OnFollow() { vEnableLevels(); }

void CRDisplayLevelDlg::OnOK()
{
    // OnInitDialog may already have changed m_nLevels, so after a cancel it need not hold what the
    // caller passed in.
    m_nLevels = 0;
    for (const displaylevel::SLevelCheck& level : displaylevel::aLevels)
        if (IsDlgButtonChecked(level.nID) == BST_CHECKED)
            m_nLevels |= level.nBit;
    if (IsDlgButtonChecked(displaylevel::IDC_FOLLOW) == BST_CHECKED)
        m_nLevels |= LEVEL_FOLLOW;
    CRDialog::OnOK();
}
