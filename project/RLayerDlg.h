// The layer sheet: a page for the normal layers (visibility, names, the
// window's current layer and display options) and one for the background
// layers. The pages keep rows of their own and write the table only on OK.
#pragma once

#include "dialogs/RPropPage.h"
#include "dialogs/RPropSheet.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDCImage.h"

#include <memory>
#include <vector>

class CKapDoc;
class CRLayers;

class CRLayerBase : public CRPropPage
{
public:
    CRLayerBase(UINT nIDTemplate, CKapDoc* pDoc, CRLayers* pLayers, bool bBackground);

    // Every row with an id of 0 or more goes into the table as a layer of
    // this page's kind.
    virtual void vStoreLayers();

    BOOL OnInitDialog() override;

    CKapDoc* m_pDoc;
    CRLayers* m_pLayers;
    // The row shown with the current-layer picture; -1 for none.
    int m_nCurrentLayer = -1;
    CListCtrl m_list;
    CImageList m_images;
    // Parallel to the rows; the id is also the row's item data.
    std::vector<CString> m_aNames;
    std::vector<bool> m_aVisible;
    std::vector<int> m_aCounts;
    std::vector<int> m_aIds;

protected:
    void vFillList();
    void vSortRows();
    void vShowRow(int nRow);
    // The Show column folds into the Name column while the options make
    // the visible flags meaningless, and comes back at its old width.
    void vShowColumn(bool bShow);
    int nSelectedRow() const;

    afx_msg void OnClickList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnAll();
    afx_msg void OnNone();
    DECLARE_MESSAGE_MAP()

private:
    void vSetAllVisible(bool bVisible);

    bool m_bBackground;
    bool m_bColumns = false;
    bool m_bShowHidden = false;
    int m_nShowWidth = -1;
};

class CRLayerPage : public CRLayerBase
{
public:
    CRLayerPage(CKapDoc* pDoc, CRLayers* pLayers);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    // The window's show-all-layers option, in and out.
    BOOL m_bShowAll = FALSE;

protected:
    void vApplyOptions();

    afx_msg void OnCurrent();
    afx_msg void OnOptionChanged();
    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    short m_nLoadTransferOpened = 0;
};

class CRBackgroundPage : public CRLayerBase
{
public:
    CRBackgroundPage(CKapDoc* pDoc, CRLayers* pLayers);

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void OnShowAllChanged();
    DECLARE_MESSAGE_MAP()
};

class CRLayerDlg : public CRPropertySheet
{
public:
    CRLayerDlg(CKapDoc* pDoc, CRLayers* pLayers, CWnd* pParentWnd = nullptr);
    ~CRLayerDlg() override;

    // 2 at once without an active document.
    INT_PTR DoModal() override;
    // Every page gets its rows before the table is emptied and refilled
    // from all pages, so a page never shown keeps its layers.
    void vOnSheetOK() override;

    CRLayers* m_pLayers;
    int m_nCurrentLayer = -1;
    BOOL m_bShowAll = FALSE;
    // The table is not the active project's own: no background page.
    bool m_bForeignTable = false;

private:
    std::unique_ptr<CRLayerPage> m_pLayerPage;
    std::unique_ptr<CRBackgroundPage> m_pBackgroundPage;
};
