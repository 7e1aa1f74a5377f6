// The bookmark editor of the 3D view: the document's bookmarks listed with
// their keys, made, deleted, renamed, reordered by dragging, and gone to.
#pragma once

#include "commands/RBookmark.h"
#include "dialogs/GDlgHelp.h"
#include "dialogs/RDragListCtrl.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDCImage.h"

class CKapDoc;
class CR3DView;

// The list of the editor: a bookmark dragged to another row moves there,
// one dragged out of the list is taken away.
class CRBookmarkDragListCtrl : public CRDragListCtrl
{
public:
    // Told before a row changes: the parent keeps its own list in step.
    class COwner
    {
    public:
        virtual ~COwner() = default;
        virtual void vMoveRow(int nFrom, int nTo) = 0;
        virtual void vRemoveRow(int nRow) = 0;
    };
    COwner* m_pOwner = nullptr;

protected:
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

class CREditBookmarkDlg : public CRDialog, public CRBookmarkDragListCtrl::COwner
{
public:
    enum
    {
        IDD = 538,
        IDC_LIST = 1004,
        IDC_NEW = 1007,
        IDC_DELETE = 1013,
        IDC_RENAME = 1361,
        IDC_GOTO = 1352,
        IDS_COLUMN_NAME = 64657,
        IDS_COLUMN_KEY = 64662,
        IDB_ROWS = 381,
    };
    enum { COL_NAME = 0, COL_KEY = 1 };

    CREditBookmarkDlg(CKapDoc* pDoc, CR3DView* pView, CWnd* pParent = nullptr);
    ~CREditBookmarkDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // The keys that go to a bookmark: 1 to 9, then 0, then none.
    static CString strKeyOf(int nRow);

    void vMoveRow(int nFrom, int nTo) override;
    void vRemoveRow(int nRow) override;

    // The editor's own list until OK hands it to the document.
    CObArray m_aWorking;
    CObArray m_aRemoved;
    CObArray m_aMade;
    CRBookmarkDragListCtrl m_list;
    CImageList m_images;

protected:
    afx_msg void OnNew();
    afx_msg void OnDelete();
    afx_msg void OnRename();
    afx_msg void OnGoTo();
    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnClickList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDblClickList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CRBookmark* pAt(int nRow) const;
    int nSelected() const;
    void vSelect(int nRow);
    void vRenumberKeys();
    void vUpdateButtons();
    void vSizeColumns();

    CKapDoc* m_pDoc;
    CR3DView* m_pView;
    bool m_bColumns = false;
};
