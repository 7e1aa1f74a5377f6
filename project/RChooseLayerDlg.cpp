#include "project/RChooseLayerDlg.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/RLayers.h"
#include "runtime/DlgHelpers.h"

namespace chooselayer
{
constexpr UINT IDD_CHOOSE_LAYER = 380;
constexpr int IDC_LAYERS = 1338;
constexpr int IDC_NEW = 1007;
// The child frame's layer command.
constexpr UINT ID_LAYER_DIALOG = 32983;
} // namespace chooselayer

void vFillLayerCombo(CComboBox* pCombo, const CRLayers& layers)
{
    if (pCombo == nullptr)
        return;
    pCombo->ResetContent();
    CStringArray aNames;
    CUIntArray aIds;
    layers.vGetLayerNames(aNames);
    layers.vGetLayerIds(aIds);
    for (INT_PTR i = 0; i < aNames.GetSize() && i < aIds.GetSize(); i++)
    {
        const int nIndex = pCombo->AddString(aNames[i]);
        if (nIndex >= 0)
            pCombo->SetItemData(nIndex, (DWORD_PTR)aIds[i]);
    }
}

CWnd* pGetActiveLayerFrame()
{
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    return pMain != nullptr ? pMain->MDIGetActive() : nullptr;
}

BEGIN_MESSAGE_MAP(CRChooseLayerDlg, CRDialog)
    ON_BN_CLICKED(chooselayer::IDC_NEW, OnNewLayer)
END_MESSAGE_MAP()

CRChooseLayerDlg::CRChooseLayerDlg(CKapDoc* pDoc, CWnd* pParentWnd)
    : CRDialog(chooselayer::IDD_CHOOSE_LAYER, pParentWnd), m_pDoc(pDoc)
{
}

BOOL CRChooseLayerDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    vFillLayers();
    return TRUE;
}

void CRChooseLayerDlg::vFillLayers()
{
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(chooselayer::IDC_LAYERS));
    if (pCombo == nullptr || m_pDoc == nullptr)
        return;
    vFillLayerCombo(pCombo, *m_pDoc->pGetLayers());
    iSelectComboByData(pCombo, m_nLayerId);
}

void CRChooseLayerDlg::OnNewLayer()
{
    if (CWnd* pFrame = pGetActiveLayerFrame())
        pFrame->SendMessage(WM_COMMAND, chooselayer::ID_LAYER_DIALOG, 0);
    vFillLayers();
}

void CRChooseLayerDlg::OnOK()
{
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(chooselayer::IDC_LAYERS));
    const int nSel = pCombo != nullptr ? pCombo->GetCurSel() : CB_ERR;
    m_nLayerId = nSel != CB_ERR ? (int)pCombo->GetItemData(nSel) : -1;
    CRDialog::OnOK();
}
