#include "trussedit/RListForm.h"

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "core/RObject.h"
#include "designlink/TrussMarks.h"
#include "platform/win32/ui/WinCtrl.h"
#include "project/RLayers.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CRListForm, CFormView)

BEGIN_MESSAGE_MAP(CRListForm, CFormView)
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace kvlistform
{
enum
{
    IDS_TRUSSES = 64169,
    IDS_CASSETTES = 62119,
    SHOW_ALL_LAYERS = 26,
};

CString strLoad(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

// An object passes when the frame shows it: with "all layers" every object
// off the background layers, else what the layer table shows with the
// frame's current layer.
void vFilterByFrameLayers(CKapChildFrame* pFrame, CKapDoc* pDoc, const CObArray& aObjects, CObArray& aOut)
{
    CRLayers* pLayers = pDoc->pGetLayers();
    const int nCurrent = pFrame != nullptr ? pFrame->m_nCurLayer : 0;
    const bool bAll = pFrame != nullptr && pFrame->bShowFlag(SHOW_ALL_LAYERS);
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
    {
        auto* pObject = static_cast<CRObject*>(aObjects.GetAt(i));
        if (pObject == nullptr)
            continue;
        const int nLayer = pObject->nGetLayer();
        const bool bShown = pLayers->bIsLayerShown(nLayer, nCurrent);
        if (bShown || (bAll && !pLayers->bIsBackgroundLayer(nLayer)))
            aOut.Add(pObject);
    }
}
} // namespace kvlistform

CString strCutLabel(const CString& strLabel)
{
    const int nAt = strLabel.Find(" (");
    return nAt >= 0 ? strLabel.Left(nAt) : strLabel;
}

CRTruss* CRListForm::CRItemData::pFirstTruss() const
{
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aObjects.GetAt(i)))
            return pTruss;
    return nullptr;
}

CRListForm::CRListForm() : CFormView(UINT(IDD)) {}
CRListForm::~CRListForm() = default;

CKapDoc* CRListForm::pGetData() const { return dynamic_cast<CKapDoc*>(m_pDocument); }

CKapChildFrame* CRListForm::pGetFrame() const
{
    return dynamic_cast<CKapChildFrame*>(CWnd::FromHandlePermanent(m_hFrameWnd));
}

void CRListForm::OnInitialUpdate()
{
    if (m_tree.m_hWnd == nullptr && GetDlgItem(IDC_TREE) != nullptr)
        m_tree.SubclassDlgItem(IDC_TREE, this);
    vLayoutTree();
    CFormView::OnInitialUpdate();
}

void CRListForm::OnUpdate(CView*, LPARAM, CObject*)
{
    CKapDoc* pDoc = pGetData();
    if (pDoc == nullptr)
        return;
    vFillTree(pDoc);
    vSetSelection(*pDoc->pGetSelection());
}

void CRListForm::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    vLayoutTree();
    if (CKapChildFrame* pFrame = pGetFrame())
        pFrame->vStoreSplitterLayout();
}

void CRListForm::vLayoutTree()
{
    if (m_tree.m_hWnd == nullptr)
        return;
    CRect rc;
    GetClientRect(&rc);
    m_tree.MoveWindow(0, 0, rc.Width(), rc.Height());
}

void CRListForm::vRefresh(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    vFillTree(pDoc);
}

HTREEITEM CRListForm::hAddItem(HTREEITEM hParent, const CString& strLabel, const CObArray* pObjects)
{
    HTREEITEM hItem = m_tree.InsertItem(strLabel, hParent);
    if (hItem != nullptr && pObjects != nullptr)
    {
        auto pData = std::make_unique<CRItemData>();
        pData->aObjects.Append(*pObjects);
        m_tree.SetItemData(hItem, DWORD_PTR(pData.get()));
        m_aItemData.push_back(std::move(pData));
    }
    return hItem;
}

CRListForm::CRItemData* CRListForm::pGetItemData(HTREEITEM hItem) const
{
    return hItem != nullptr ? reinterpret_cast<CRItemData*>(m_tree.GetItemData(hItem)) : nullptr;
}

void CRListForm::vSetStateImage(HTREEITEM hItem, int nState)
{
    m_tree.SetItemState(hItem, INDEXTOSTATEIMAGEMASK(nState + 1), TVIS_STATEIMAGEMASK);
}

void CRListForm::vAddDesignLeaves(HTREEITEM hParent, const CObArray& aTrusses)
{
    CStringArray aNames;
    vGetZqpNames(aTrusses, &aNames);
    for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
    {
        CObArray aLeaf;
        for (INT_PTR j = 0; j < aTrusses.GetSize(); ++j)
        {
            auto* pTruss = static_cast<CRTruss*>(aTrusses.GetAt(j));
            if (pTruss->m_strDesignName == aNames[i])
                aLeaf.Add(pTruss);
        }
        HTREEITEM hLeaf = hAddItem(hParent, aNames[i], &aLeaf);
        if (hLeaf != nullptr)
            vSetStateImage(hLeaf, static_cast<CRTruss*>(aLeaf[0])->m_nDesignState);
    }
}

void CRListForm::vFillTree(CKapDoc* pDoc)
{
    if (pDoc == nullptr || m_tree.m_hWnd == nullptr)
        return;
    const BYTE bSync = m_bSelectionSync;
    m_bSelectionSync = 0;
    m_tree.DeleteAllItems();
    m_aItemData.clear();
    m_hCassettes = nullptr;

    CObArray aTrusses;
    CObArray aAll;
    aAll.Append(*pDoc->pGetAllTrussAr());
    kvlistform::vFilterByFrameLayers(pGetFrame(), pDoc, aAll, aTrusses);
    m_hTrusses = hAddItem(TVI_ROOT, kvlistform::strLoad(kvlistform::IDS_TRUSSES), nullptr);
    vAddDesignLeaves(m_hTrusses, aTrusses);
    m_tree.Expand(m_hTrusses, TVE_EXPAND);
    m_bSelectionSync = bSync;
}

void CRListForm::vCollectLeaves(HTREEITEM hNode, std::vector<HTREEITEM>& aLeaves) const
{
    for (HTREEITEM h = m_tree.GetChildItem(hNode); h != nullptr; h = m_tree.GetNextSiblingItem(h))
    {
        if (m_tree.ItemHasChildren(h))
            vCollectLeaves(h, aLeaves);
        else
            aLeaves.push_back(h);
    }
}

void CRListForm::vGetLeafNames(HTREEITEM hNode, CStringArray& aNames) const
{
    if (m_tree.m_hWnd == nullptr)
        return;
    std::vector<HTREEITEM> aLeaves;
    vCollectLeaves(hNode != nullptr ? hNode : m_hTrusses, aLeaves);
    for (HTREEITEM h : aLeaves)
        aNames.Add(strCutLabel(m_tree.GetItemText(h)));
}

void CRListForm::vGetMarksUnder(HTREEITEM hNode, CStringArray& aMarks) const
{
    if (m_tree.m_hWnd == nullptr)
        return;
    std::vector<HTREEITEM> aLeaves;
    vCollectLeaves(hNode != nullptr ? hNode : m_hTrusses, aLeaves);
    for (HTREEITEM h : aLeaves)
        if (CRItemData* pData = pGetItemData(h))
            if (CRTruss* pTruss = pData->pFirstTruss())
                aMarks.Add(pTruss->m_strMark);
}

void CRListForm::vGetLeafTexts(CStringArray& aTexts) const
{
    if (m_tree.m_hWnd == nullptr)
        return;
    for (HTREEITEM h = m_tree.GetRootItem(); h != nullptr; h = m_tree.GetNextSiblingItem(h))
    {
        if (m_tree.ItemHasChildren(h))
            vGetLeafNames(h, aTexts);
        else
            aTexts.Add(strCutLabel(m_tree.GetItemText(h)));
    }
}

void CRListForm::vSetSelection(const CObArray& aObjects)
{
    if (m_tree.m_hWnd == nullptr || m_hTrusses == nullptr)
        return;
    m_bSelectionSync = 0;
    std::vector<HTREEITEM> aLeaves;
    vCollectLeaves(m_hTrusses, aLeaves);
    HTREEITEM hCaret = nullptr;
    for (HTREEITEM h : aLeaves)
    {
        bool bHit = false;
        if (CRItemData* pData = pGetItemData(h))
            for (INT_PTR i = 0; i < aObjects.GetSize() && !bHit; ++i)
                for (INT_PTR j = 0; j < pData->aObjects.GetSize() && !bHit; ++j)
                    bHit = pData->aObjects[j] == aObjects[i];
        m_tree.SetItemState(h, bHit ? TVIS_SELECTED : 0, TVIS_SELECTED);
        if (bHit)
            hCaret = h;
    }
    m_tree.SelectItem(hCaret != nullptr ? hCaret : (m_hCassettes != nullptr ? m_hCassettes : m_hTrusses));
    m_bSelectionSync = 1;
}

void CRListForm::vShowTruss(CRTruss* pTruss)
{
    if (pTruss == nullptr || m_tree.m_hWnd == nullptr || m_hTrusses == nullptr)
        return;
    for (HTREEITEM h = m_tree.GetChildItem(m_hTrusses); h != nullptr; h = m_tree.GetNextSiblingItem(h))
        if (strCutLabel(m_tree.GetItemText(h)).CompareNoCase(pTruss->m_strDesignName) == 0)
            return;
    CObArray aLeaf;
    aLeaf.Add(pTruss);
    if (HTREEITEM hLeaf = hAddItem(m_hTrusses, pTruss->m_strDesignName, &aLeaf))
        vSetStateImage(hLeaf, pTruss->m_nDesignState);
}

void CRListForm::vRemoveObject(CRObject* pObject)
{
    if (m_tree.m_hWnd == nullptr || m_hTrusses == nullptr)
        return;
    const BYTE bSync = m_bSelectionSync;
    m_bSelectionSync = 0;
    std::vector<HTREEITEM> aEmptied;
    std::vector<HTREEITEM> aLeaves;
    vCollectLeaves(m_hTrusses, aLeaves);
    for (HTREEITEM h : aLeaves)
    {
        CRItemData* pData = pGetItemData(h);
        if (pData == nullptr)
            continue;
        for (INT_PTR i = pData->aObjects.GetSize() - 1; i >= 0; --i)
            if (pData->aObjects[i] == pObject)
                pData->aObjects.RemoveAt(i);
        if (pData->aObjects.GetSize() == 0)
            aEmptied.push_back(h);
    }
    for (HTREEITEM h : aEmptied)
        m_tree.DeleteItem(h);
    m_bSelectionSync = bSync;
}

void CRListForm::vUpdateDesignState(const CString& strDesignName, int nState)
{
    if (m_tree.m_hWnd == nullptr || m_hTrusses == nullptr)
        return;
    std::vector<HTREEITEM> aLeaves;
    vCollectLeaves(m_hTrusses, aLeaves);
    for (HTREEITEM h : aLeaves)
    {
        CRItemData* pData = pGetItemData(h);
        CRTruss* pFirst = pData != nullptr ? pData->pFirstTruss() : nullptr;
        if (pFirst != nullptr && pFirst->m_strDesignName == strDesignName)
            vSetStateImage(h, nState);
    }
}

void CRListForm::vOnNotify(int nNumber)
{
    if (nNumber != 20)
        return;
    CKapChildFrame* pFrame = pGetFrame();
    if (pFrame == nullptr || pFrame->m_wndSplitter.m_hWnd == nullptr)
        return;
    int cxCur = 0, cxMin = 0;
    pFrame->m_wndSplitter.GetColumnInfo(0, cxCur, cxMin);
    pFrame->m_wndSplitter.SetColumnInfo(0, 0, cxMin);
    pFrame->m_wndSplitter.RecalcLayout();
}
