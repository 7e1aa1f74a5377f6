// The layer toolbar of the main frame: a combo box of the project's normal
// layers that switches the current layer of the active window.
#pragma once

#include "mainframe/RToolBar.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDC.h"

class CRLayers;

class CRLayerToolbar : public CRToolBar
{
    DECLARE_DYNAMIC(CRLayerToolbar)
public:
    enum { IDC_LAYER_COMBO = 1338, ID_LAYER_PLACEHOLDER = 32796, ID_LAYER_CHOSEN = 32950 };

    CRLayerToolbar() = default;

    // The placeholder button becomes a separator nWidth wide with the combo
    // box over it; false when the toolbar has no such button or the combo
    // box cannot be made.
    bool bPlaceCombo(UINT nPlaceholderId, int nWidth);
    // The normal layers, the first one selected.
    void vFillLayers(const CRLayers* pLayers);
    // The combo box can be opened only when there is a choice.
    void vSelectLayer(int nLayerId);
    // The combo box follows whether the active project uses layers.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    CComboBox m_wndCombo;
    CFont m_font;

private:
    UINT m_nPlaceholderId = ID_LAYER_PLACEHOLDER;
    bool m_bPlacing = false;

protected:
    afx_msg void OnLayerChosen();
    // The combo box is placed again whenever the bar changes its size: at a
    // new DPI the buttons beside it grow and it must grow with them.
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};

// The combo box width of the layer toolbar at the DPI of the main window.
int nGetLayerComboWidth(HWND hMainWnd);
