// Picking one normal layer of the project, for moving the selected objects
// to a layer.
#pragma once

#include "dialogs/GDlgHelp.h"

class CComboBox;
class CKapDoc;
class CRLayers;

class CRChooseLayerDlg : public CRDialog
{
public:
    explicit CRChooseLayerDlg(CKapDoc* pDoc, CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The layer preselected on entry; the chosen one, or -1, after OK.
    int m_nLayerId = -1;

protected:
    void vFillLayers();
    afx_msg void OnNewLayer();
    DECLARE_MESSAGE_MAP()

private:
    CKapDoc* m_pDoc;
};

// The names of the normal layers with their ids as item data, after the
// combo box is emptied.
void vFillLayerCombo(CComboBox* pCombo, const CRLayers& layers);
// The active child frame of the main window, or none.
CWnd* pGetActiveLayerFrame();
