// The truss list on the left of every project window: the project's
// trusses as a tree with one leaf per design name, kept in step with the
// selection of the drawing.
#pragma once

#include "trussedit/RListDrawWnd.h"

#include "core/RBaseView.h"
#include "dialogs/YSplitterWnd.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxView.h"
#include "trussedit/RListTree.h"

#include <memory>
#include <vector>

class CKapChildFrame;
class CKapDoc;
class CRObject;
class CRTruss;

class CRListTreeData;
class CRFirstTrussPerZqpBase;

class CRListForm : public CFormView, public CRBaseView
{
    DECLARE_DYNCREATE(CRListForm)
public:
    enum { IDD = 336, IDC_TREE = 1271, IDC_SPLIT_BAR = 1354 };
    CRListForm();
    ~CRListForm() override;

    CKapDoc* pGetData() const;

    CRListForm* pGetListForm() override { return this; }
    void vShowStatusFields() override {}
    void vCopySettingsFrom(CRBaseView*) override {}

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // What assistive tools ask of the list: the window's own answers, its
    // tree among its children.
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;

    // Refills the tree for the document; nothing for none.
    void vRefresh(CKapDoc* pDoc);
    // Cassettes, trusses by member type and design name, braces and
    // decking, as the frame's layers show them.
    void vFillTree(CKapDoc* pDoc);
    // Selects the leaves that hold one of the objects; bFreshLeaves: the
    // tree was filled just before, so that no leaf is chosen yet.
    void vSetSelection(const CObArray& aObjects, BOOL bFreshLeaves = FALSE);
    // A new truss joins the leaf of its design name below the item of its
    // type, each made when missing; a refill follows once the window's
    // events are handled, so that the tree is soon as a refill makes it.
    void vShowTruss(CRTruss* pTruss);
    // Out of every item; items that become empty go.
    void vRemoveObject(CRObject* pObject);
    // old[i] becomes new[i] in every item of the trusses and cassettes.
    void vReplaceObjects(const CObArray& aOld, const CObArray& aNew);
    // The state image of every leaf whose first truss has the design name.
    void vUpdateDesignState(const CString& strDesignName, int nState);
    // The state image of every leaf holding a truss of the mark (compared
    // without case): a leaf stands for a design name, which several marks
    // may share or a mark may not carry.
    void vRefreshTrussState(const CString& strMark, int nState);
    // The same for many marks at once, each with its state.
    void vRefreshTrussStates(const CStringArray& aMarks, const std::vector<int>& aStates);
    // The state images of every leaf, and the quantities when shown.
    void vRefreshStates();
    // The labels (cut at " (") of the leaves below the node, below the
    // trusses node when none, depth first in tree order.
    void vGetLeafNames(HTREEITEM hNode, CStringArray& aNames) const;
    // The labels of every leaf of the tree, cut the same way, depth first.
    void vGetLeafTexts(CStringArray& aTexts) const;
    // The mark of the first truss of every leaf below the node (the trusses
    // node when none), depth first in tree order, repeats kept.
    void vGetMarksUnder(HTREEITEM hNode, CStringArray& aMarks) const;
    // The design names of the leaves' first trusses in natural order, each
    // once; with bMainOnly only those whose design file exists.
    void vGetDesignNamesSorted(CKapDoc* pDoc, CStringArray& aNames, bool bMainOnly) const;
    bool bIsEditingLabel() const { return m_bEditingLabel != 0; }
    // Developer test 20 collapses the list column of the frame.
    void vOnNotify(int nNumber);
    // The trusses of the old mark take the new one with their files.
    void vRenameMark(CKapDoc* pDoc, CRTruss* pTruss, const CString& strText);
    // The quantity of the item and everything below it, written into the labels.
    int nUpdateCounts(HTREEITEM hItem);
    void vSortLeaves(HTREEITEM hNode);
    // This tree selects what the other tree has selected, item by item.
    void vCopyTreeSelection(CTreeCtrl& source);
    // The object menu for the document's selection at the screen point;
    // with nothing selected and the first root item chosen, for every truss.
    void vShowContextMenu(CPoint ptScreen);
    // The preview shows the last truss of the list that has a design.
    void vUpdatePreview(const CObArray& aTrusses);

    CRListTreeData* pGetItemData(HTREEITEM hItem) const;

    CRTrussListTree m_tree;
    CRListDrawWnd m_wndPreview;
    // Between the tree and the preview: the user shares the height.
    CySplitterWnd m_wndSplitBar;
    HTREEITEM m_hTrusses = nullptr;
    HTREEITEM m_hCassettes = nullptr;
    HTREEITEM m_hLooseItems = nullptr;
    HTREEITEM m_hBracing = nullptr;
    HTREEITEM m_hDecking = nullptr;
    CObArray m_aCassetteBraces;
    BYTE m_bSelectionSync = 1;
    BYTE m_bEditingLabel = 0;
    CString m_strEditedLabel;
    // The frame this pane belongs to; set when the frame builds its panes.
    HWND m_hFrameWnd = nullptr;

protected:
    void vInsertTrussesAndCassettes(CKapDoc* pDoc, HTREEITEM hParent);
    void vInsertLooseItems(CKapDoc* pDoc, HTREEITEM hParent);
    void vInsertTrussTypes(CKapDoc* pDoc, const CObArray& aTrusses, HTREEITEM hParent);
    HTREEITEM pInsertObjectGroup(CKapDoc* pDoc, HTREEITEM hParent, const CObArray& aObjects, int nType);
    void vInsertDesignNames(CKapDoc* pDoc, const CObArray& aTrusses, HTREEITEM hParent);
    HTREEITEM hAddItem(HTREEITEM hParent, const CString& strLabel, std::unique_ptr<CRListTreeData> pData);
    void vSetStateImage(HTREEITEM hItem, CRTruss* pTruss, int nState);
    void vCollectLeaves(HTREEITEM hNode, std::vector<HTREEITEM>& aLeaves) const;
    // A child window's rectangle in this form's client coordinates.
    CRect rcChild(CWnd& wnd) const;
    CKapChildFrame* pGetFrame() const;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTreeDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    // A right click in the tree: the truss list's object menu.
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    // Rename: the first selected leaf's mark is edited in place.
    afx_msg void OnRename();
    // The dialog keys end a running label edit, keeping (1) or dropping (2) the text.
    afx_msg void OnEndEditKey(UINT nID);
    // Printing from the list prints what the project window's drawing shows.
    afx_msg void OnPrintCommand(UINT nID);
    std::vector<std::unique_ptr<CRListTreeData>> m_aItemData;
    // The items below the trusses node, known without asking the tree
    // control: an add or a removal finds its items here, in time that does
    // not grow with the tree.
    struct STrussItems;
    std::unique_ptr<STrussItems> m_pTrussItems;
    BYTE m_bRefillPosted = 0;
    // While a refill runs: the first truss of each design name of the
    // document, found in one pass, so that a house's leaves do not each walk
    // every truss of it.
    const CRFirstTrussPerZqpBase* m_pFirstsOfFill = nullptr;
    // While a pass sets the state images of many leaves: the job folder's
    // names as the pass found them at its start.
    struct SPdfPass;
    SPdfPass* m_pPdfPass = nullptr;
    // The pictures of the leaves' state image indices, at the DPI they were
    // made for (0 before the first size event).
    HIMAGELIST m_hStateImages = nullptr;
    UINT m_nStateImageDpi = 0;
    void vBuildStateImages();
    void vAttachData(HTREEITEM hItem, std::unique_ptr<CRListTreeData> pData);
    HTREEITEM hFindTypeItem(short nType);
    void vDeleteTrussItem(size_t nAt);
    // The removal of an object from the items known to hold it.
    void vRemoveFromHolders(CRObject* pObject);
    void vPostRefill();
    afx_msg LRESULT lOnPostedRefill(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

// The label of a leaf without its quantity.
CString strCutLabel(const CString& strLabel);
