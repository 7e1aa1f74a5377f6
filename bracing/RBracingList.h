// The per-type rows of the bracing preference page: name, label, line
// type, colour and the Visible and Auto switches of every brace type, held
// here while the page is open, and the dialog that edits one row.
#pragma once

#include "dialogs/ColorBtn.h"
#include "dialogs/LineTypeCombo.h"
#include "dialogs/SXButton.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDialog.h"

class CKapDoc;

class CRBracingList : public CListCtrl
{
public:
    enum { COL_TYPE = 0, COL_LABEL = 1, COL_LINE_TYPE = 2, COL_COLOUR = 3, COL_VISIBLE = 4, COL_AUTO = 5 };

    void vInsertColumns();
    // Item data: the type in bits 16-31, Auto in bits 8-15, Visible in 0-7.
    void vSetItemData(int nRow, int nType, bool bVisible, bool bAuto);
    void vGetItemData(int nRow, int& nType, bool& bVisible, bool& bAuto) const;
    // Columns "Visible" and "Auto." from the item data.
    void vShowFlags(int nRow);
    // -1 when no row shows the type.
    int nFindType(int nType) const;
    void vEditSelected();

    // The document whose design code decides what may be generated; the
    // active one when not set.
    CKapDoc* m_pDoc = nullptr;
    // Off while the row dialog is open, so the swatches stay off it.
    bool m_bPaint = true;

protected:
    CKapDoc* pGetDoc() const;
    void vPaintRow(CDC& dc, int nRow, int nLongestPattern);

    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};

// One brace type's defaults (dialog 469).
class CRBracingProp : public CDialog
{
public:
    enum
    {
        IDD = 469,
        IDC_LABEL = 1480,
        IDC_LINE_TYPE = 1188,
        IDC_EDIT_LINE_TYPES = 1579,
        IDC_THICKNESS = 1113,
        IDC_COLOUR = 1481,
        IDC_VISIBLE = 1475,
        IDC_AUTO = 1153,
    };
    explicit CRBracingProp(CWnd* pParent = nullptr, CKapDoc* pDoc = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CString m_strTitle;
    CString m_strLabel;
    COLORREF m_crColour = 0;
    bool m_bColourEnabled = true;
    int m_nLineType = 0;
    int m_nThickness = 1;
    bool m_bVisible = true;
    bool m_bVisibleEnabled = true;
    bool m_bAuto = false;
    bool m_bAutoEnabled = true;

    CRLineType m_cbLineType;
    CRLineThick m_cbThickness;
    CColorBtn m_btnColour;
    CSXButton m_btnEditLineTypes;

protected:
    CKapDoc* m_pDoc;
    afx_msg void OnEditLineTypes();
    DECLARE_MESSAGE_MAP()
};
