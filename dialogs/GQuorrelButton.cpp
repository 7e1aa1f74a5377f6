#include "dialogs/GQuorrelButton.h"

#include "dialogs/RPropSheet.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxWin.h"

namespace quorrel {
// The tool's COM identity: {7A41C2D9-3E58-4B0F-9C16-52D8E0A4B1F3}, asked
// for {C93E7F20-81B4-4D6A-A5E2-0F7B3C9D4E61}.
const UINT nIdImportCommand = 32905;
const int nBitmapNormal = 3238;
const int nBitmapPressed = 3239;
} // namespace quorrel

bool bIsQuorrelAvailable()
{
    // No COM server can be registered with this program's platform, so the
    // tool's creation always fails and, as for any COM failure, the tool
    // counts as missing without a message.
    return false;
}

BEGIN_MESSAGE_MAP(CGQuorrelButton, CGPicture)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

BOOL CGQuorrelButton::bAttach(UINT nID, CPropertyPage* pPage)
{
    const BOOL bAttached = SubclassDlgItem(nID, pPage);
    if (pPage == nullptr)
        return bAttached;
    vSetBitmap(quorrel::nBitmapNormal, quorrel::nBitmapPressed, true);
    m_pSheet = dynamic_cast<CRPropPrefSheet*>(pPage->GetParent());
    const bool bShow = m_pSheet != nullptr && m_pSheet->m_bWizard && bIsQuorrelAvailable();
    ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    return bAttached;
}

void CGQuorrelButton::OnClicked()
{
    CWnd* pMain = AfxGetMainWnd();
    if (m_pSheet == nullptr || pMain == nullptr)
        return;
    m_pSheet->SendMessage(WM_COMMAND, CRPropPrefSheet::nPressedFinish);
    pMain->PostMessage(WM_COMMAND, quorrel::nIdImportCommand);
}
