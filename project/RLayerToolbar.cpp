/*
 * Keeps a combo box of layers over a placeholder button of the toolbar and turns a choice in it
 * into a command for the active layer frame. bPlaceCombo creates the box on its first successful
 * call and only moves it afterwards; OnSize repeats that call with the remembered button id.
 * vFillLayers and vSelectLayer do nothing until the box exists, so placing comes first. The item
 * data of each entry is read as its layer id, both when selecting and when a choice is sent on.
 */
#include "project/RLayerToolbar.h"

#include "app/DpiScale.h"
#include "platform/brelutils/ui/BrelUtilsDpi.h"
#include "app/KapDoc.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "project/RChooseLayerDlg.h"
#include "project/RLayers.h"

namespace layertoolbar
{
// Room for the list below the combo box.
constexpr int nDropHeight = 200;
// In pixels at 96 DPI; at 144 DPI the box becomes 100 * 144 / 96 = 150 wide.
constexpr int nComboWidth = 100;
} // namespace layertoolbar

IMPLEMENT_DYNAMIC(CRLayerToolbar, CRToolBar)

BEGIN_MESSAGE_MAP(CRLayerToolbar, CRToolBar)
    ON_CBN_SELCHANGE(CRLayerToolbar::IDC_LAYER_COMBO, OnLayerChosen)
    ON_WM_SIZE()
END_MESSAGE_MAP()

int nGetLayerComboWidth(HWND hMainWnd) { return int(layertoolbar::nComboWidth * BrelUtils::GetDPI(hMainWnd) / 96.0); }

void CRLayerToolbar::OnSize(UINT nType, int cx, int cy)
{
    CRToolBar::OnSize(nType, cx, cy);
    // Turning the placeholder into a separator resizes the bar again.
    if (m_bPlacing || m_wndCombo.GetSafeHwnd() == nullptr)
        return;
    CWnd* pMain = GetTopLevelParent();
    bPlaceCombo(m_nPlaceholderId, nGetLayerComboWidth(pMain != nullptr ? pMain->GetSafeHwnd() : nullptr));
}

bool CRLayerToolbar::bPlaceCombo(UINT nPlaceholderId, int nWidth)
{
    const int nIndex = CommandToIndex(nPlaceholderId);
    if (nIndex < 0)
        return false;
    m_nPlaceholderId = nPlaceholderId;
    m_bPlacing = true;
    // The separator keeps the placeholder's id, so CommandToIndex finds it again on the next
    // resize. For a separator the last argument is its width, not an image index.
    SetButtonInfo(nIndex, nPlaceholderId, TBBS_SEPARATOR, nWidth);
    m_bPlacing = false;
    CRect rc;
    GetItemRect(nIndex, &rc);
    // A drop-down combo box takes the height of its opened list from its window rectangle, so
    // without this the list would have no room.
    rc.bottom += layertoolbar::nDropHeight;
    if (m_wndCombo.GetSafeHwnd() != nullptr)
        m_wndCombo.MoveWindow(&rc);
    else
    {
        if (!m_wndCombo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT | CBS_HASSTRINGS, rc,
                               this, IDC_LAYER_COMBO))
            return false;
        LOGFONT lf{};
        const HFONT hBarFont = (HFONT)SendMessage(WM_GETFONT);
        if (hBarFont != nullptr && GetObject(hBarFont, sizeof(lf), &lf) != 0 && m_font.CreateFontIndirect(&lf))
            m_wndCombo.SendMessage(WM_SETFONT, (WPARAM)(HFONT)m_font, TRUE);
    }
    m_wndCombo.ShowWindow(SW_SHOW);
    return true;
}

void CRLayerToolbar::vFillLayers(const CRLayers* pLayers)
{
    if (m_wndCombo.GetSafeHwnd() == nullptr)
        return;
    m_wndCombo.ResetContent();
    if (pLayers != nullptr)
        vFillLayerCombo(&m_wndCombo, *pLayers);
    // The box is sorted, so this is the first entry by name, whatever the window's current layer;
    // vSelectLayer must follow to show that one. On an empty box nothing gets selected.
    m_wndCombo.SetCurSel(0);
}

void CRLayerToolbar::vSelectLayer(int nLayerId)
{
    if (m_wndCombo.GetSafeHwnd() == nullptr)
        return;
    // An unknown id leaves the selection as it was. SetCurSel sends no CBN_SELCHANGE, so this does
    // not come back through OnLayerChosen.
    for (int i = 0; i < m_wndCombo.GetCount(); i++)
        if ((int)m_wndCombo.GetItemData(i) == nLayerId)
        {
            m_wndCombo.SetCurSel(i);
            break;
        }
    m_wndCombo.EnableWindow(m_wndCombo.GetCount() > 1);
}

void CRLayerToolbar::OnLayerChosen()
{
    CWnd* pFrame = pGetActiveLayerFrame();
    const int nSel = m_wndCombo.GetCurSel();
    if (pFrame == nullptr || nSel == CB_ERR)
        return;
    // The frame takes the layer id from the high word of the command.
    const WPARAM wParam = MAKEWPARAM(ID_LAYER_CHOSEN, (WORD)m_wndCombo.GetItemData(nSel));
    // Posted, so the frame handles it after this notification has returned. Layer 3 travels as 3
    // in the high word and ID_LAYER_CHOSEN in the low word.
    pFrame->PostMessage(WM_COMMAND, wParam, 0);
    // Takes the keyboard away from the combo box, where further keys would change the layer.
    pFrame->SetFocus();
}

void CRLayerToolbar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CRToolBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    if (m_wndCombo.GetSafeHwnd() == nullptr)
        return;
    // A single layer stays as unselectable as vSelectLayer left it.
    CKapDoc* pDoc = pGetActiveDoc();
    const bool bUseLayers = pDoc != nullptr && pDoc->bUseLayers();
    m_wndCombo.EnableWindow(bUseLayers && m_wndCombo.GetCount() > 1);
}
