/*
 * Attaches a picture button to a page, shows it only when the page sits in a wizard sheet and a
 * COM object reports itself ready, and on a click finishes the wizard before queueing a
 * main-window command.
 */
#include "dialogs/GQuorrelButton.h"

#include "dialogs/QuorrelTool.h"
#include "dialogs/RPropSheet.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxWin.h"

namespace quorrel {
const UINT nIdImportCommand = 32905;
const int nBitmapNormal = 3238;
const int nBitmapPressed = 3239;
} // namespace quorrel

// The caller owns the returned reference and must Release it; null means that creation failed.
IQuorrelTool* pCreateQuorrelTool()
{
    IQuorrelTool* pTool = nullptr;
    if (FAILED(CoCreateInstance(CLSID_QUORREL_TOOL, nullptr, CLSCTX_ALL, IID_QUORREL_TOOL,
                                reinterpret_cast<void**>(&pTool))))
        return nullptr;
    return pTool;
}

bool bIsQuorrelAvailable()
{
    IQuorrelTool* pTool = pCreateQuorrelTool();
    if (pTool == nullptr)
        return false;
    VARIANT_BOOL bAvailable = VARIANT_FALSE;
    const HRESULT hr = pTool->get_Available(&bAvailable);
    pTool->Release();
    return SUCCEEDED(hr) && bAvailable == VARIANT_TRUE;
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
    // The tests run from left to right, so outside a wizard the tool is not created at all.
    const bool bShow = m_pSheet != nullptr && m_pSheet->m_bWizard && bIsQuorrelAvailable();
    ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    return bAttached;
}

void CGQuorrelButton::OnClicked()
{
    CWnd* pMain = AfxGetMainWnd();
    if (m_pSheet == nullptr || pMain == nullptr)
        return;
    // Sent, so the sheet has handled Finish before the import command is queued; that command is
    // posted and waits for the message loop.
    m_pSheet->SendMessage(WM_COMMAND, CRPropPrefSheet::nPressedFinish);
    pMain->PostMessage(WM_COMMAND, quorrel::nIdImportCommand);
}
