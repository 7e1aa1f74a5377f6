// The truss list on the left of every project window: the project's
// trusses as a tree with one leaf per design name, kept in step with the
// selection of the drawing.
#pragma once

#include "core/RBaseView.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxView.h"

#include <memory>
#include <vector>

class CKapChildFrame;
class CKapDoc;
class CRObject;
class CRTruss;

class CRListForm : public CFormView, public CRBaseView
{
    DECLARE_DYNCREATE(CRListForm)
public:
    enum { IDD = 336, IDC_TREE = 1271 };
    CRListForm();
    ~CRListForm() override;

    CKapDoc* pGetData() const;

    CRListForm* pGetListForm() override { return this; }
    void vUpdateStatusPane() override {}
    void vCopyViewSettings(CRBaseView*) override {}

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    // Refills the tree for the document; nothing for none.
    void vRefresh(CKapDoc* pDoc);
    void vFillTree(CKapDoc* pDoc);
    // Selects the leaves that hold one of the objects.
    void vSetSelection(const CObArray& aObjects);
    // Adds a leaf for a new truss unless its design name has one.
    void vShowTruss(CRTruss* pTruss);
    // Out of every item; items that become empty go.
    void vRemoveObject(CRObject* pObject);
    // The state image of every leaf whose first truss has the design name.
    void vUpdateDesignState(const CString& strDesignName, int nState);
    // The labels (cut at " (") of the leaves below the node, below the
    // trusses node when none, depth first in tree order.
    void vGetLeafNames(HTREEITEM hNode, CStringArray& aNames) const;
    // The labels of every leaf of the tree, cut the same way, depth first.
    void vGetLeafTexts(CStringArray& aTexts) const;
    // The mark of the first truss of every leaf below the node (the trusses
    // node when none), depth first in tree order, repeats kept.
    void vGetMarksUnder(HTREEITEM hNode, CStringArray& aMarks) const;
    bool bIsEditingLabel() const { return false; }
    // Developer test 20 collapses the list column of the frame.
    void vOnNotify(int nNumber);

    // The objects one tree item stands for.
    struct CRItemData
    {
        CObArray aObjects;
        CRTruss* pFirstTruss() const;
    };
    CRItemData* pGetItemData(HTREEITEM hItem) const;

    CTreeCtrl m_tree;
    HTREEITEM m_hTrusses = nullptr;
    HTREEITEM m_hCassettes = nullptr;
    BYTE m_bSelectionSync = 1;
    // The frame this pane belongs to; set when the frame builds its panes.
    HWND m_hFrameWnd = nullptr;

protected:
    void vAddDesignLeaves(HTREEITEM hParent, const CObArray& aTrusses);
    HTREEITEM hAddItem(HTREEITEM hParent, const CString& strLabel, const CObArray* pObjects);
    void vSetStateImage(HTREEITEM hItem, int nState);
    void vCollectLeaves(HTREEITEM hNode, std::vector<HTREEITEM>& aLeaves) const;
    void vLayoutTree();
    CKapChildFrame* pGetFrame() const;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    std::vector<std::unique_ptr<CRItemData>> m_aItemData;
    DECLARE_MESSAGE_MAP()
};

// The label of a leaf without its quantity.
CString strCutLabel(const CString& strLabel);
