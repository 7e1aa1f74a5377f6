/*
 * Lets the user pick a picture width on a slider and shows the resulting size and memory.
 * vSetClientSize has to run before the dialog opens, because OnInitDialog places the slider from
 * m_nWidth; height and megabytes are derived from the width on demand.
 */
#include "view3d/RSetResolutionDlg.h"

#include "platform/afx/ui/AfxCtrl.h"
#include "runtime/PrintHelpers.h"

#include <algorithm>

namespace kvresolution
{
// The slider moves in steps of four pixels.
constexpr int nStep = 4;
constexpr int nBitsPerPixel = 16;
} // namespace kvresolution

BEGIN_MESSAGE_MAP(CRSetResolutionDlg, CRDialog)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CRSetResolutionDlg::CRSetResolutionDlg(CWnd* pParent) : CRDialog(IDD, pParent) {}

void CRSetResolutionDlg::vSetClientSize(int cx, int cy)
{
    m_dAspect = cx > 0 ? double(cy) / double(cx) : 1.0;
    // A width of 1283 becomes 320 steps, or 1280. Both limits are multiples of 4, so the cut
    // cannot leave the range.
    m_nWidth = std::clamp(cx, int(nMinWidth), int(nMaxWidth)) / kvresolution::nStep * kvresolution::nStep;
}

int CRSetResolutionDlg::nGetMegabytes() const
{
    // The doubling is done in 64 bits. Megabytes are rounded down, so small pictures show 0.
    const long long nBytes = 2LL * nDIBImageSize(m_nWidth, nGetHeight(), kvresolution::nBitsPerPixel);
    return int(nBytes / 1048576);
}

BOOL CRSetResolutionDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    if (auto* pSlider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_WIDTH))) {
        pSlider->SetRange(nMinWidth / kvresolution::nStep, nMaxWidth / kvresolution::nStep);
        pSlider->SetPos(m_nWidth / kvresolution::nStep);
    }
    vShowSize();
    return TRUE;
}

void CRSetResolutionDlg::OnHScroll(UINT, UINT, CScrollBar*)
{
    // The position is read from the slider itself, so the message's arguments are not needed.
    if (auto* pSlider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_WIDTH)))
        m_nWidth = pSlider->GetPos() * kvresolution::nStep;
    vShowSize();
}

void CRSetResolutionDlg::vShowSize()
{
    CString str;
    str.Format("%d x %d", m_nWidth, nGetHeight());
    SetDlgItemText(IDC_SIZE_TEXT, str);
    str.Format("%d MB", nGetMegabytes());
    SetDlgItemText(IDC_MEMORY_TEXT, str);
}
