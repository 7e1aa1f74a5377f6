#include "trussedit/RListForm.h"
#include "views/KapMenu.h"

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "app/ProjectFolders.h"
#include "bracing/BraceTypes.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "designlink/MarkFiles.h"
#include "designlink/RZqpOrder.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "floor/RCassette.h"
#include "floor/RDeckingComponent.h"
#include "loads/RSupportRecord.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/ui/WinCtrl.h"
#include "project/RCommon.h"
#include "project/RConfirmDlg.h"
#include "project/RLayers.h"
#include "roofgen/RRunSet.h"
#include "runtime/ClassNames.h"
#include "runtime/TypeSelect.h"
#include "truss/JobFolderNames.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"
#include "trussedit/MarkRename.h"
#include "trussedit/RListTreeData.h"
#include "commands/RCommand.h"
#include "views/KapView.h"
#include "platform/win32/ui/WinUser.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/afx/ui/AfxDCImage.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

IMPLEMENT_DYNCREATE(CRListForm, CFormView)


namespace kvlistform
{
enum
{
    IDS_TRUSSES = 64169,
    IDS_CASSETTES = 62119,
    IDS_LOOSE_ITEMS = 62141,
    IDS_INFILL = 64480,
    IDS_BRACE_TYPE = 65422,
    IDS_BRACING = 65465,
    IDS_DECKING = 65466,
    IDS_EXISTING_MARK = 65233,
    IDS_REMOVE_EXISTING = 64492,
    IDS_INFO_SECTION = 64173,
    IDS_INFO_RENAME_KEY = 65235,
    IDS_INFO_DONT_SHOW = 64171,
    IDS_INFO_RENAME = 65234,
    SHOW_ALL_LAYERS = 26,
    TYPE_BRACE = 11,
    ID_REFRESH_SELECTION = 32987,
    SM_SWAP_BUTTONS = 23,
    TYPE_DECKING = 94,
    ID_RENAME = 33220,
    ID_PRINT = 57607,
    ID_PRINT_PREVIEW = 57609,
    ID_CANCEL = 32799,
    ID_EXECUTE = 32802,
    nGirderPrefix = 9,
    nUpdateTrusses = 8,
    nUpdateDesignState = 128,
    nBraceTypeCount = 27,
    // The decking kinds the list groups its sheets by.
    nDeckingKindCount = 2,
};

// The state pictures, 13 pixels square at 96 DPI, one per state image index.
constexpr UINT IDB_STATE_IMAGES = 2522;
constexpr int nStateImageSide = 13;

// Posted to the form after trusses were shown one by one.
constexpr UINT nRefillMessage = WM_APP + 0x41;

CString strListText(UINT nId)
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
    CRLayerFilter filter;
    filter.nCurrentLayer = pFrame != nullptr ? pFrame->m_nCurLayer : 0;
    filter.bNormalAlways = pFrame != nullptr && pFrame->bShowFlag(SHOW_ALL_LAYERS) ? 1 : 0;
    filter.pLayers = pDoc->pGetLayers();
    vFilterByLayer(filter, aObjects, aOut);
}
} // namespace kvlistform

CString strCutLabel(const CString& strLabel)
{
    const int nAt = strLabel.Find(" (");
    return nAt >= 0 ? strLabel.Left(nAt) : strLabel;
}


namespace kvlistform
{
CRTruss* pListTruss(const CObArray& a, INT_PTR i) { return dynamic_cast<CRTruss*>(a.GetAt(i)); }

// Whether the truss list shows quantities: the main frame's switch.
bool bShowQuantities()
{
    auto* pFrame = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
    return pFrame != nullptr && pFrame->m_nQtyInTrussList != 0;
}

// A design-name leaf's label: a girder's name follows the girder prefix.
CString strLeafLabel(CKapDoc* pDoc, const CRTruss* pTruss, const CString& strName)
{
    return pDoc != nullptr && pTruss->bHasReturn() ? pDoc->pGetCommon()->strGetText(nGirderPrefix) + strName : strName;
}

CString strDesignName(const CRTruss* pTruss)
{
    return pTruss->m_strDesignName.IsEmpty() ? pTruss->m_strMark : pTruss->m_strDesignName;
}

void vRemoveAll(CObArray& a, const CObArray& aGone)
{
    for (INT_PTR i = a.GetSize() - 1; i >= 0; --i)
        for (INT_PTR k = 0; k < aGone.GetSize(); ++k)
            if (a[i] == aGone[k])
            {
                a.RemoveAt(i);
                break;
            }
}

// The variants of a family in the list's order: in family 0 the hip corner
// follows the hip.
std::vector<int> aVariantOrder(int nFamily, int nCount)
{
    std::vector<int> a;
    for (int v = 0; v < nCount; ++v)
        a.push_back(v);
    if (nFamily == 0 && nCount > 5)
    {
        a.erase(a.begin() + 5);
        a.insert(a.begin() + 2, 5);
    }
    return a;
}
} // namespace kvlistform


// A pass over the state images of many leaves (a refill, the states shown
// again) asks each leaf's truss for its PDF drawing, which is missing for
// most: the job folder's names, taken once as the pass starts, tell those
// without a look on disk each. A pass within another keeps the outer's.
struct CRListForm::SPdfPass
{
    SPdfPass(CRListForm& form, CKapDoc* pDoc) : m_form(form), m_pOuter(form.m_pPdfPass)
    {
        if (m_pOuter == nullptr && pDoc != nullptr)
        {
            m_names.emplace(pDoc);
            m_form.m_pPdfPass = this;
        }
    }
    ~SPdfPass() { m_form.m_pPdfPass = m_pOuter; }
    SPdfPass(const SPdfPass&) = delete;
    SPdfPass& operator=(const SPdfPass&) = delete;
    const CRJobFolderNames* pNames() const { return m_names ? &*m_names : nullptr; }

private:
    CRListForm& m_form;
    SPdfPass* m_pOuter;
    std::optional<CRJobFolderNames> m_names;
};

struct CRListForm::STrussItems
{
    struct SItem
    {
        HTREEITEM hItem = nullptr; // null once deleted
        HTREEITEM hParent = nullptr;
        CRListTreeData* pData = nullptr;
        int nChildren = 0;
        // A design-name leaf's name, folded as CompareNoCase folds; empty
        // for every other item.
        std::string strName;
    };
    // A parent before its children, as the tree was filled and added to.
    std::vector<SItem> aItems;
    std::unordered_map<HTREEITEM, size_t> mapAt;
    // The design-name leaves by their parent and name. The name is the
    // leaf's own, not its label: a girder's label has the prefix before it,
    // quantities follow it, and a name may hold " (" itself. Names that
    // differ in case alone are leaves of their own after a refill.
    std::map<std::pair<HTREEITEM, std::string>, std::vector<HTREEITEM>> mapLeaves;
    // The item the depth-first search over the tree would find for a type.
    std::unordered_map<short, HTREEITEM> mapTypes;
    bool bTypesKnown = false;
    // Trusses were shown one by one since the last refill.
    bool bRefillDue = false;
    // The items that hold each object, once for each time they hold it,
    // known since the last removal that looked at every item. Any item made
    // or given objects since makes the next removal look at every item again.
    std::unordered_map<const CObject*, std::vector<size_t>> mapHolders;
    bool bHoldersKnown = false;

    SItem* pItem(HTREEITEM h)
    {
        const auto it = mapAt.find(h);
        return it != mapAt.end() ? &aItems[it->second] : nullptr;
    }
    HTREEITEM hLeaf(HTREEITEM hParent, const CString& strName) const
    {
        const auto it = mapLeaves.find({hParent, kvmarks::strMarkKey(strName)});
        return it != mapLeaves.end() && !it->second.empty() ? it->second.front() : nullptr;
    }
    void vClear()
    {
        aItems.clear();
        mapAt.clear();
        mapLeaves.clear();
        mapTypes.clear();
        bTypesKnown = false;
        bRefillDue = false;
        mapHolders.clear();
        bHoldersKnown = false;
    }
    void vAdd(HTREEITEM h, HTREEITEM hParent, CRListTreeData* pData)
    {
        bHoldersKnown = false;
        if (SItem* pParent = pItem(hParent))
            ++pParent->nChildren;
        mapAt[h] = aItems.size();
        aItems.push_back({h, hParent, pData, 0, {}});
    }
    void vNameLeaf(HTREEITEM h, const CString& strName)
    {
        SItem* pLeaf = pItem(h);
        if (pLeaf == nullptr)
            return;
        pLeaf->strName = kvmarks::strMarkKey(strName);
        mapLeaves[{pLeaf->hParent, pLeaf->strName}].push_back(h);
    }
    void vFindHolders()
    {
        mapHolders.clear();
        for (size_t i = 0; i < aItems.size(); ++i)
            if (aItems[i].hItem != nullptr && aItems[i].pData != nullptr)
            {
                CObArray aHeld, aFirst;
                aItems[i].pData->vAppendObjects(aHeld, aFirst);
                for (INT_PTR k = 0; k < aHeld.GetSize(); ++k)
                    mapHolders[aHeld.GetAt(k)].push_back(i);
            }
        bHoldersKnown = true;
    }
    // The tree control has deleted the item.
    void vForget(size_t nAt)
    {
        SItem& item = aItems[nAt];
        if (item.nChildren > 0)
            bTypesKnown = false;
        if (SItem* pParent = pItem(item.hParent); pParent != nullptr && --pParent->nChildren == 0)
            bTypesKnown = false;
        if (const auto it = mapLeaves.find({item.hParent, item.strName}); it != mapLeaves.end())
        {
            std::erase(it->second, item.hItem);
            if (it->second.empty())
                mapLeaves.erase(it);
        }
        mapAt.erase(item.hItem);
        item.hItem = nullptr;
    }
};

BEGIN_MESSAGE_MAP(CRListForm, CFormView)
    ON_WM_SIZE()
    ON_MESSAGE(kvlistform::nRefillMessage, lOnPostedRefill)
    ON_NOTIFY(TVN_BEGINLABELEDIT, CRListForm::IDC_TREE, OnBeginLabelEdit)
    ON_NOTIFY(TVN_ENDLABELEDIT, CRListForm::IDC_TREE, OnEndLabelEdit)
    ON_NOTIFY((UINT)CRListTree::NM_TREE_DBLCLK, CRListForm::IDC_TREE, OnTreeDblClk)
    ON_NOTIFY(TVN_SELCHANGED, CRListForm::IDC_TREE, OnSelChanged)
    ON_WM_CONTEXTMENU()
    ON_COMMAND(kvlistform::ID_RENAME, OnRename)
    ON_COMMAND_RANGE(IDOK, IDCANCEL, OnEndEditKey)
    ON_COMMAND_RANGE(kvlistform::ID_PRINT, kvlistform::ID_PRINT_PREVIEW, OnPrintCommand)
END_MESSAGE_MAP()

CRListForm::CRListForm() : CFormView(UINT(IDD)), m_pTrussItems(std::make_unique<STrussItems>())
{
    EnableActiveAccessibility();
}

HRESULT CRListForm::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    return CFormView::accHitTest(xLeft, yTop, pvarChild);
}

HRESULT CRListForm::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    return CFormView::accLocation(pxLeft, pyTop, pcxWidth, pcyHeight, varChild);
}

HRESULT CRListForm::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    return CFormView::get_accChild(varChild, ppdispChild);
}

HRESULT CRListForm::get_accChildCount(long* pcountChildren) { return CFormView::get_accChildCount(pcountChildren); }

HRESULT CRListForm::get_accName(VARIANT varChild, BSTR* pszName) { return CFormView::get_accName(varChild, pszName); }
CRListForm::~CRListForm()
{
    if (m_hStateImages != nullptr)
        ImageList_Destroy(m_hStateImages);
}

CKapDoc* CRListForm::pGetData() const { return dynamic_cast<CKapDoc*>(m_pDocument); }

CKapChildFrame* CRListForm::pGetFrame() const
{
    return dynamic_cast<CKapChildFrame*>(CWnd::FromHandlePermanent(m_hFrameWnd));
}

void CRListForm::OnInitialUpdate()
{
    if (m_tree.m_hWnd == nullptr && GetDlgItem(IDC_TREE) != nullptr)
        m_tree.SubclassDlgItem(IDC_TREE, this);
    CRect rc;
    GetClientRect(&rc);
    // The preview at the bottom, two thirds as high as the list is wide.
    const int nPreview = rc.Width() * 2 / 3;
    if (m_wndPreview.m_hWnd == nullptr)
        m_wndPreview.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, rc.Height() - nPreview, rc.Width(), rc.Height()),
                            this, CRListDrawWnd::IDC_PREVIEW);
    if (m_tree.m_hWnd != nullptr) {
        const CRect rcTree = rcChild(m_tree);
        m_tree.MoveWindow(0, 0, rc.Width(), rcTree.bottom);
    }
    if (m_wndSplitBar.m_hWnd == nullptr && m_wndSplitBar.bAttach(this, IDC_SPLIT_BAR)) {
        m_wndSplitBar.bAddAbove(IDC_TREE);
        m_wndSplitBar.bAddBelow(CRListDrawWnd::IDC_PREVIEW);
        m_wndSplitBar.vSetMinHeights(100, 0);
        const int nBar = rcChild(m_wndSplitBar).Height();
        const int nTop = std::max(100, rcChild(m_wndPreview).top - nBar - 1);
        m_wndSplitBar.MoveWindow(0, nTop, rc.Width(), nBar, FALSE);
        m_wndSplitBar.vLayoutNeighbours();
    }
    CFormView::OnInitialUpdate();
}

void CRListForm::OnUpdate(CView*, LPARAM, CObject*)
{
    CKapDoc* pDoc = pGetData();
    // The after-open's own update fills the list from what it brought up
    // to date; a fill before it, of a large house's hundreds of rows, would
    // be thrown away unseen.
    if (pDoc == nullptr || pDoc->bAfterOpenPending())
        return;
    vFillTree(pDoc);
    vSetSelection(*pDoc->pGetSelection(), TRUE);
}

BOOL CRListForm::PreTranslateMessage(MSG* pMsg)
{
    // Enter and Escape in the list drive the active command as they do on
    // the plan; while a label is edited they end the edit instead.
    if (!m_bEditingLabel && pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->PostMessage(WM_COMMAND, pMsg->wParam == VK_RETURN ? kvlistform::ID_EXECUTE : kvlistform::ID_CANCEL, 0);
    return CFormView::PreTranslateMessage(pMsg);
}

void CRListForm::vBuildStateImages()
{
    using namespace kvlistform;
    if (m_tree.m_hWnd == nullptr)
        return;
    const UINT nDpi = ::GetDpiForWindow(m_hWnd);
    if (nDpi == 0 || nDpi == m_nStateImageDpi)
        return;
    const int nSide = int(nDpi * nStateImageSide / 96);
    HBITMAP hStrip = LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(IDB_STATE_IMAGES));
    int cx = 0, cy = 0;
    if (hStrip == nullptr || !KvGetImageSize(hStrip, &cx, &cy) || cy <= 0 || nSide <= 0)
    {
        if (hStrip != nullptr)
            DeleteObject(hStrip);
        return;
    }
    // The strip at the window's DPI: as many pictures, each nSide square.
    if (cy != nSide)
        hStrip = (HBITMAP)CopyImage(hStrip, IMAGE_BITMAP, cx * nSide / cy, nSide, LR_COPYDELETEORG);
    HIMAGELIST hImages = ImageList_Create(nSide, nSide, ILC_COLOR32 | ILC_MASK, cx / cy, 0);
    if (hImages != nullptr)
        ImageList_AddMasked(hImages, hStrip, RGB(0, 0, 0));
    DeleteObject(hStrip);
    if (hImages == nullptr)
        return;
    m_tree.SetImageList(hImages, TVSIL_STATE);
    if (m_hStateImages != nullptr)
        ImageList_Destroy(m_hStateImages);
    m_hStateImages = hImages;
    const UINT nOldDpi = m_nStateImageDpi != 0 ? m_nStateImageDpi : 96;
    m_tree.SetIndent(m_tree.GetIndent() * nDpi / nOldDpi);
    m_nStateImageDpi = nDpi;
}

void CRListForm::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    vBuildStateImages();
    if (m_tree.m_hWnd == nullptr || m_wndPreview.m_hWnd == nullptr || m_wndSplitBar.m_hWnd == nullptr)
        return;
    const CRect rcBar = rcChild(m_wndSplitBar);
    const CRect rcTree = rcChild(m_tree);
    const int nPreview = rcChild(m_wndPreview).Height();
    // A change of height leaves the preview as high as the user made it;
    // a change of width only widens the bar.
    int nTop = rcBar.top;
    if (rcBar.Width() == cx)
        nTop = std::max(100, cy - nPreview - rcBar.Height() - 1);
    m_wndSplitBar.MoveWindow(rcBar.left, nTop, cx, rcBar.Height(), FALSE);
    m_tree.MoveWindow(rcTree.left, rcTree.top, cx, rcTree.Height(), FALSE);
    m_wndPreview.MoveWindow(0, cy - nPreview, cx, nPreview, FALSE);
    m_wndSplitBar.vLayoutNeighbours();
    if (CKapChildFrame* pFrame = pGetFrame())
        pFrame->vStoreSplitterLayout();
}

CRect CRListForm::rcChild(CWnd& wnd) const
{
    CRect rc;
    wnd.GetWindowRect(&rc);
    ScreenToClient(&rc);
    return rc;
}

void CRListForm::vUpdatePreview(const CObArray& aTrusses)
{
    CRTruss* pLast = aTrusses.GetSize() > 0 ? dynamic_cast<CRTruss*>(aTrusses.GetAt(aTrusses.GetSize() - 1)) : nullptr;
    m_wndPreview.vShowTruss(pLast);
}

void CRListForm::vRefresh(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    vFillTree(pDoc);
}

HTREEITEM CRListForm::hAddItem(HTREEITEM hParent, const CString& strLabel, std::unique_ptr<CRListTreeData> pData)
{
    HTREEITEM hItem = m_tree.InsertItem(strLabel, hParent);
    if (hItem == nullptr)
        return nullptr;
    if (m_hTrusses != nullptr && (hParent == m_hTrusses || m_pTrussItems->pItem(hParent) != nullptr))
        m_pTrussItems->vAdd(hItem, hParent, nullptr);
    vAttachData(hItem, std::move(pData));
    return hItem;
}

void CRListForm::vAttachData(HTREEITEM hItem, std::unique_ptr<CRListTreeData> pData)
{
    if (hItem == nullptr || pData == nullptr)
        return;
    m_tree.SetItemData(hItem, DWORD_PTR(pData.get()));
    if (STrussItems::SItem* pItem = m_pTrussItems->pItem(hItem))
    {
        pItem->pData = pData.get();
        m_pTrussItems->bHoldersKnown = false;
    }
    m_aItemData.push_back(std::move(pData));
}

CRListTreeData* CRListForm::pGetItemData(HTREEITEM hItem) const
{
    return hItem != nullptr ? reinterpret_cast<CRListTreeData*>(m_tree.GetItemData(hItem)) : nullptr;
}

void CRListForm::vSetStateImage(HTREEITEM hItem, CRTruss* pTruss, int nState)
{
    int nImage = nState + 1;
    if (pTruss != nullptr && nState == 3)
    {
        // Failed checks the design program calls light show their own
        // pictures: with or without its second flag.
        bool bFail0 = false, bFail1 = false, bFail2 = false;
        pTruss->vGetFailFlags(pGetData(), &bFail0, &bFail1, &bFail2);
        if (bFail2 && !bFail0)
            nImage = bFail1 ? 4 : 5;
    }
    if (pTruss != nullptr && pTruss->bHasPdf(pGetData(), m_pPdfPass != nullptr ? m_pPdfPass->pNames() : nullptr))
        nImage = 7;
    m_tree.SetItemState(hItem, INDEXTOSTATEIMAGEMASK(nImage), TVIS_STATEIMAGEMASK);
}

void CRListForm::vFillTree(CKapDoc* pDoc)
{
    if (pDoc == nullptr || m_tree.m_hWnd == nullptr)
        return;
    using namespace kvlistform;
    const BYTE bSync = m_bSelectionSync;
    m_bSelectionSync = 0;
    m_tree.vResetClickState();
    m_tree.DeleteAllItems();
    m_pTrussItems->vClear();
    m_aItemData.clear();
    m_hCassettes = m_hLooseItems = m_hBracing = m_hDecking = m_hTrusses = nullptr;
    const CRFirstTrussPerZqpBase firsts(pDoc);
    SPdfPass pdfPass(*this, pGetData());
    // The snapshot lives on this frame only: a fill that throws must not
    // leave later insertions asking it after it is gone.
    struct SSnapshotOfFill
    {
        const CRFirstTrussPerZqpBase*& p;
        ~SSnapshotOfFill() { p = nullptr; }
    } snapshot{m_pFirstsOfFill};
    m_pFirstsOfFill = &firsts;
    HTREEITEM hParent = TVI_ROOT;
    if (pDoc->pGetCassetteAr()->GetSize() > 0)
    {
        m_hCassettes = hAddItem(TVI_ROOT, strListText(IDS_CASSETTES), nullptr);
        m_hLooseItems = hAddItem(TVI_ROOT, strListText(IDS_LOOSE_ITEMS), nullptr);
        hParent = m_hLooseItems;
    }
    vInsertTrussesAndCassettes(pDoc, hParent);
    m_pFirstsOfFill = nullptr;
    vInsertLooseItems(pDoc, hParent);
    for (HTREEITEM h : {m_hLooseItems, m_hCassettes, m_hTrusses, m_hBracing, m_hDecking})
        vExpandAll(m_tree, h, TVE_EXPAND);
    if (m_hLooseItems != nullptr)
        nUpdateCounts(m_hLooseItems);
    m_bSelectionSync = bSync;
}

void CRListForm::vInsertTrussesAndCassettes(CKapDoc* pDoc, HTREEITEM hParent)
{
    using namespace kvlistform;
    m_aCassetteBraces.RemoveAll();
    CObArray aCassetteTrusses;
    CRObAr* pCassettes = pDoc->pGetCassetteAr();
    for (INT_PTR i = 0; i < pCassettes->GetSize(); ++i)
    {
        auto* pCassette = dynamic_cast<CRCassette*>(pCassettes->GetAt(i));
        if (pCassette == nullptr)
            continue;
        CObArray aOne;
        aOne.Add(pCassette);
        HTREEITEM hItem = hAddItem(m_hCassettes, pCassette->strGetName(), std::make_unique<CRCassetteTreeData>(aOne));
        vInsertTrussTypes(pDoc, pCassette->m_arMembers, hItem);
        pInsertObjectGroup(pDoc, hItem, pCassette->m_arBraces, TYPE_BRACE);
        m_aCassetteBraces.Append(pCassette->m_arBraces);
        aCassetteTrusses.Append(pCassette->m_arMembers);
    }
    m_hTrusses = hAddItem(hParent, strListText(IDS_TRUSSES), nullptr);
    CObArray aAll, aShown;
    aAll.Append(*pDoc->pGetAllTrussAr());
    vFilterByFrameLayers(pGetFrame(), pDoc, aAll, aShown);
    vRemoveAll(aShown, aCassetteTrusses);
    vInsertTrussTypes(pDoc, aShown, m_hTrusses);
    if (bShowQuantities())
    {
        if (m_hCassettes != nullptr)
            nUpdateCounts(m_hCassettes);
        nUpdateCounts(m_hTrusses);
    }
    vSortLeaves(m_hTrusses);
}

void CRListForm::vInsertLooseItems(CKapDoc* pDoc, HTREEITEM hParent)
{
    using namespace kvlistform;
    CObArray aBraces;
    aBraces.Append(*pDoc->pGetBraceAr());
    vRemoveAll(aBraces, m_aCassetteBraces);
    m_hBracing = pInsertObjectGroup(pDoc, hParent, aBraces, TYPE_BRACE);
    CObArray aDecking;
    aDecking.Append(*pDoc->pGetDeckingComponentAr());
    m_hDecking = pInsertObjectGroup(pDoc, hParent, aDecking, TYPE_DECKING);
}

void CRListForm::vInsertTrussTypes(CKapDoc* pDoc, const CObArray& aTrusses, HTREEITEM hParent)
{
    using namespace kvlistform;
    CRFormats* pFormats = pDoc->pGetFormats();
    if (pFormats == nullptr)
        return;
    // The trusses of each type in one walk over them, each type's in their
    // order: a walk per type of the catalogue made a large house's fill
    // ask every truss a hundred times over.
    std::map<std::pair<int, int>, CObArray> mapByType;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* pTruss = pListTruss(aTrusses, i))
            mapByType[{pTruss->m_Type.m_nFamily, pTruss->m_Type.m_nVariant}].Add(pTruss);
    HTREEITEM hInfill = nullptr;
    for (int f = 0; f <= 12; ++f)
        for (int v : aVariantOrder(f, pFormats->nGetVariantCount(f)))
        {
            const auto itType = mapByType.find({f, v});
            if (itType == mapByType.end())
                continue;
            const CObArray& aOfType = itType->second;
            HTREEITEM hTypeParent = hParent;
            if (f == 5)
            {
                if (hInfill == nullptr)
                {
                    CObArray aInfill;
                    vGetTrussesByType(aTrusses, 5, -1, aInfill);
                    hInfill = hAddItem(hParent, strListText(IDS_INFILL), std::make_unique<CRTrussTreeData>(aInfill));
                }
                hTypeParent = hInfill;
            }
            HTREEITEM hType =
                hAddItem(hTypeParent, pFormats->GetTypeName(f, v), std::make_unique<CRTrussTreeData>(aOfType));
            if (f == 0 && v == 4)
            {
                CRTrussAr aValleys;
                for (INT_PTR i = 0; i < aOfType.GetSize(); ++i)
                    aValleys.Add(pListTruss(aOfType, i));
                CGCArray<CRValleySet> aSets;
                vBuildValleySets(pDoc, aValleys, aSets);
                for (INT_PTR k = 0; k < aSets.GetSize(); ++k)
                {
                    HTREEITEM hSet = hAddItem(hType, aSets[k]->m_strName, nullptr);
                    vInsertDesignNames(pDoc, aSets[k]->m_aTrusses, hSet);
                }
            }
            else
                vInsertDesignNames(pDoc, aOfType, hType);
        }
}

void CRListForm::vInsertDesignNames(CKapDoc* pDoc, const CObArray& aTrusses, HTREEITEM hParent)
{
    using namespace kvlistform;
    // The parent stands for all of them, also a valley set's item.
    if (pGetItemData(hParent) == nullptr)
        vAttachData(hParent, std::make_unique<CRTrussTreeData>(aTrusses));
    CStringArray aNames;
    vGetZqpNames(aTrusses, &aNames);
    const CRTrussesByZqpName byName(aTrusses);
    for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
    {
        CRTruss* pTruss = m_pFirstsOfFill != nullptr ? m_pFirstsOfFill->pFind(aNames[i]) : pFindTrussByZqpPath(aNames[i], pDoc);
        if (pTruss == nullptr)
            continue;
        CObArray aLeaf;
        byName.vGet(aNames[i], aLeaf);
        const CString strLabel = strLeafLabel(pDoc, pTruss, aNames[i]);
        if (HTREEITEM hLeaf = hAddItem(hParent, strLabel, std::make_unique<CRTrussTreeData>(aLeaf)))
        {
            m_pTrussItems->vNameLeaf(hLeaf, aNames[i]);
            vSetStateImage(hLeaf, pTruss, pTruss->m_nDesignState);
        }
    }
}

HTREEITEM CRListForm::pInsertObjectGroup(CKapDoc* pDoc, HTREEITEM hParent, const CObArray& aObjects, int nType)
{
    using namespace kvlistform;
    if (aObjects.GetSize() == 0)
        return nullptr;
    HTREEITEM hGroup = hAddItem(hParent, strListText(nType == TYPE_BRACE ? IDS_BRACING : IDS_DECKING),
                                std::make_unique<CRObjectTreeData>(aObjects, nType));
    CObArray aShown;
    vFilterByFrameLayers(pGetFrame(), pDoc, aObjects, aShown);
    std::vector<int> aCodes;
    if (nType == TYPE_BRACE)
        for (int nRow = 0; nRow < nBraceTypeCount; ++nRow)
            aCodes.push_back(nGetBraceTypeAtRow(nRow));
    else
        for (int i = 0; i < nDeckingKindCount; ++i)
            aCodes.push_back(nGetDeckingSubTypeAt(i));
    for (int nCode : aCodes)
    {
        CObArray aOfCode;
        for (INT_PTR i = 0; i < aShown.GetSize(); ++i)
            if (nGetObjectCode(aShown[i]) == nCode)
                aOfCode.Add(aShown[i]);
        if (aOfCode.GetSize() == 0)
            continue;
        CString strLabel;
        if (nType == TYPE_BRACE)
            strLabel = strListText(IDS_BRACE_TYPE + nCode);
        else
            strLabel = GetDefaultTypeName(12, nCode);
        HTREEITEM hCode = hAddItem(hGroup, strLabel, std::make_unique<CRObjectTreeData>(aOfCode, nType));
        CStringArray aNames;
        for (INT_PTR i = 0; i < aOfCode.GetSize(); ++i)
        {
            const CString strName = strGetObjectName(aOfCode[i]);
            bool bSeen = false;
            for (INT_PTR k = 0; k < aNames.GetSize() && !bSeen; ++k)
                bSeen = aNames[k] == strName;
            if (!bSeen)
                aNames.Add(strName);
        }
        for (INT_PTR k = 0; k < aNames.GetSize(); ++k)
        {
            CObArray aNamed;
            for (INT_PTR i = 0; i < aOfCode.GetSize(); ++i)
                if (strGetObjectName(aOfCode[i]).CompareNoCase(aNames[k]) == 0)
                    aNamed.Add(aOfCode[i]);
            hAddItem(hCode, aNames[k], std::make_unique<CRObjectTreeData>(aNamed, nType));
        }
    }
    if (bShowQuantities())
        nUpdateCounts(hGroup);
    vSortLeaves(hGroup);
    return hGroup;
}

int CRListForm::nUpdateCounts(HTREEITEM hItem)
{
    if (hItem == nullptr)
        return 0;
    int nCount = 0;
    CString strMark;
    if (m_tree.ItemHasChildren(hItem))
    {
        for (HTREEITEM h = m_tree.GetChildItem(hItem); h != nullptr; h = m_tree.GetNextSiblingItem(h))
            nCount += nUpdateCounts(h);
    }
    else if (CRListTreeData* pData = pGetItemData(hItem))
    {
        nCount = pData->nGetCount(pGetData());
        if (pData->bCountDiffers(pGetData()))
            strMark = "*";
    }
    CString strLabel;
    strLabel.Format("%s (%d%s)", (LPCTSTR)strCutLabel(m_tree.GetItemText(hItem)), nCount, (LPCTSTR)strMark);
    m_tree.SetItemText(hItem, strLabel);
    return nCount;
}

void CRListForm::vSortLeaves(HTREEITEM hNode)
{
    if (hNode == nullptr)
        return;
    bool bLeavesOnly = m_tree.ItemHasChildren(hNode);
    for (HTREEITEM h = m_tree.GetChildItem(hNode); h != nullptr; h = m_tree.GetNextSiblingItem(h))
        if (m_tree.ItemHasChildren(h))
        {
            bLeavesOnly = false;
            vSortLeaves(h);
        }
    if (!bLeavesOnly)
        return;
    CRListSortKeys keys;
    TVSORTCB sort{};
    sort.hParent = hNode;
    sort.lpfnCompare = &nCompareTreeItems;
    sort.lParam = reinterpret_cast<LPARAM>(&keys);
    m_tree.SortChildrenCB(&sort);
}

void CRListForm::vCollectLeaves(HTREEITEM hNode, std::vector<HTREEITEM>& aLeaves) const
{
    if (hNode == nullptr)
        return;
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
        if (CRListTreeData* pData = pGetItemData(h))
            if (CRTruss* pTruss = pData->pGetTruss())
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

void CRListForm::vGetDesignNamesSorted(CKapDoc* pDoc, CStringArray& aNames, bool bMainOnly) const
{
    if (m_tree.m_hWnd == nullptr || pDoc == nullptr)
        return;
    std::vector<HTREEITEM> aLeaves;
    vCollectLeaves(m_hTrusses, aLeaves);
    std::vector<CRTruss*> aTrusses;
    for (HTREEITEM h : aLeaves)
        if (CRListTreeData* pData = pGetItemData(h))
            if (CRTruss* pTruss = pData->pGetTruss(); pTruss != nullptr && (!bMainOnly || pTruss->bDesignFileExists(pDoc)))
                aTrusses.push_back(pTruss);
    std::stable_sort(aTrusses.begin(), aTrusses.end(), [](CRTruss* a, CRTruss* b) {
        return strPadDigitRuns(kvlistform::strDesignName(a)).Compare(strPadDigitRuns(kvlistform::strDesignName(b))) < 0;
    });
    for (CRTruss* pTruss : aTrusses)
        aNames.Add(kvlistform::strDesignName(pTruss));
    vRemoveDuplicateStrings(aNames);
}

void CRListForm::vSetSelection(const CObArray& aObjects, BOOL bFreshLeaves)
{
    if (m_tree.m_hWnd == nullptr || m_hTrusses == nullptr)
        return;
    m_bSelectionSync = 0;
    CObArray aKept;
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
    {
        const WORD nType = nGetObjectTypeID(aObjects[i]);
        if (nType == 4 || nType == 11 || nType == 20 || nType == 94)
            aKept.Add(aObjects[i]);
    }
    // Fresh leaves are none of them chosen: only the caret the toolkit may
    // have placed meanwhile needs taking away.
    if (bFreshLeaves)
        m_tree.SelectItem(nullptr);
    else
        vResetTreeSelection(m_tree, FALSE);
    std::vector<HTREEITEM> aItems;
    vCollectLeaves(m_hBracing, aItems);
    vCollectLeaves(m_hTrusses, aItems);
    vCollectLeaves(m_hCassettes, aItems);
    if (m_hCassettes != nullptr)
        for (HTREEITEM h = m_tree.GetChildItem(m_hCassettes); h != nullptr; h = m_tree.GetNextSiblingItem(h))
            aItems.push_back(h);
    vCollectLeaves(m_hDecking, aItems);
    HTREEITEM hCaret = nullptr;
    CObArray aShown;
    for (HTREEITEM h : aItems)
    {
        bool bHit = false;
        if (CRListTreeData* pData = pGetItemData(h))
            for (INT_PTR i = 0; i < aKept.GetSize() && !bHit; ++i)
                bHit = pData->bContains(aKept[i]);
        m_tree.SetItemState(h, bHit ? TVIS_SELECTED : 0, TVIS_SELECTED);
        if (bHit)
        {
            hCaret = h;
            CObArray aIgnored;
            pGetItemData(h)->vAppendObjects(aIgnored, aShown);
        }
    }
    if (hCaret != nullptr)
        m_tree.SelectItem(hCaret);
    else
    {
        // With nothing chosen the caret waits on the top node without the
        // selection's colour: a highlighted "Trusses" reads as every truss
        // being chosen.
        HTREEITEM hNode = m_hCassettes != nullptr ? m_hCassettes : m_hTrusses;
        m_tree.SelectItem(hNode);
        m_tree.SetItemState(hNode, 0, TVIS_SELECTED);
    }
    vUpdatePreview(aShown);
    m_bSelectionSync = 1;
}

HTREEITEM CRListForm::hFindTypeItem(short nType)
{
    STrussItems& items = *m_pTrussItems;
    if (!items.bTypesKnown)
    {
        // Depth first, a node's descendants before the node itself: the
        // first item with children whose trusses are all of a type is the
        // one a search over the tree finds for that type.
        items.mapTypes.clear();
        std::unordered_map<HTREEITEM, std::vector<size_t>> mapChildren;
        for (size_t i = 0; i < items.aItems.size(); ++i)
            if (items.aItems[i].hItem != nullptr)
                mapChildren[items.aItems[i].hParent].push_back(i);
        CKapDoc* pDoc = pGetData();
        std::function<void(HTREEITEM)> vVisit = [&](HTREEITEM hNode) {
            const auto it = mapChildren.find(hNode);
            if (it == mapChildren.end())
                return;
            for (size_t i : it->second)
            {
                const STrussItems::SItem& item = items.aItems[i];
                if (item.nChildren == 0)
                    continue;
                vVisit(item.hItem);
                auto* pTrusses = dynamic_cast<CRTrussTreeData*>(item.pData);
                CRTruss* pFirst = pTrusses != nullptr ? pTrusses->pGetTruss() : nullptr;
                if (pFirst == nullptr)
                    continue;
                const short nOfFirst = (short)pFirst->nGetTypeIndex(pDoc);
                if (items.mapTypes.count(nOfFirst) == 0 && pTrusses->bAllOfType(nOfFirst, pDoc))
                    items.mapTypes.emplace(nOfFirst, item.hItem);
            }
        };
        vVisit(m_hTrusses);
        items.bTypesKnown = true;
    }
    const auto it = items.mapTypes.find(nType);
    return it != items.mapTypes.end() ? it->second : nullptr;
}

void CRListForm::vShowTruss(CRTruss* pTruss)
{
    if (pTruss == nullptr || m_tree.m_hWnd == nullptr || m_hTrusses == nullptr)
        return;
    STrussItems& items = *m_pTrussItems;
    CKapDoc* pDoc = pGetData();
    const short nType = (short)pTruss->nGetTypeIndex(pDoc);
    const CString strName = kvlistform::strDesignName(pTruss);
    CObArray aOne;
    aOne.Add(pTruss);
    // The items above its leaf stand for it as well, as after a refill: a
    // click on its type selects it, and its removal finds it there.
    auto vJoin = [&](HTREEITEM h) {
        STrussItems::SItem* pItem = items.pItem(h);
        if (auto* pTrusses = dynamic_cast<CRTrussTreeData*>(pItem != nullptr ? pItem->pData : nullptr);
            pTrusses != nullptr && !pTrusses->bContains(pTruss))
        {
            pTrusses->m_aTrusses.Add(pTruss);
            items.bHoldersKnown = false;
        }
    };
    HTREEITEM hType = hFindTypeItem(nType);
    bool bNewType = false;
    if (hType == nullptr)
    {
        CRFormats* pFormats = pDoc != nullptr ? pDoc->pGetFormats() : nullptr;
        const CString strTypeName =
            pFormats != nullptr ? pFormats->GetTypeName(pTruss->m_Type.m_nFamily, pTruss->m_Type.m_nVariant) : CString();
        // With the data of its trusses, so that the next truss of the type
        // finds it instead of making a second item of the same name.
        hType = hAddItem(m_hTrusses, strTypeName, std::make_unique<CRTrussTreeData>(aOne));
        if (hType == nullptr)
            return;
        bNewType = true;
    }
    else
        for (STrussItems::SItem* pItem = items.pItem(hType); pItem != nullptr; pItem = items.pItem(pItem->hParent))
            vJoin(pItem->hItem);
    // A truss of a design name already listed joins that name's leaf; a
    // new leaf is labelled as a refill labels it.
    if (HTREEITEM hLeaf = items.hLeaf(hType, strName))
        vJoin(hLeaf);
    else if ((hLeaf = hAddItem(hType, kvlistform::strLeafLabel(pDoc, pTruss, strName),
                               std::make_unique<CRTrussTreeData>(aOne))) != nullptr)
    {
        items.vNameLeaf(hLeaf, strName);
        vSetStateImage(hLeaf, pTruss, pTruss->m_nDesignState);
    }
    if (bNewType && items.bTypesKnown)
        items.mapTypes[nType] = hType;
    vPostRefill();
}

void CRListForm::vPostRefill()
{
    // Where the new items stand, their order, labels and layers are the
    // refill's: it comes once the window's events are handled, once for a
    // run of trusses added together.
    m_pTrussItems->bRefillDue = true;
    if (!m_bRefillPosted && m_hWnd != nullptr)
    {
        PostMessage(kvlistform::nRefillMessage, 0, 0);
        m_bRefillPosted = 1;
    }
}

LRESULT CRListForm::lOnPostedRefill(WPARAM, LPARAM)
{
    m_bRefillPosted = 0;
    // A label being edited would be taken away by the refill: its end
    // posts it again.
    if (!m_pTrussItems->bRefillDue || m_bEditingLabel)
        return 0;
    // No update of the views follows trusses added one by one: the groups
    // the user closed stay closed and the list stays where he scrolled it.
    // Items are known again by their labels, without the quantities.
    std::function<CString(HTREEITEM)> strPath = [&](HTREEITEM h) {
        const HTREEITEM hParent = m_tree.GetParentItem(h);
        const CString strOwn = strCutLabel(m_tree.GetItemText(h));
        return hParent != nullptr ? strPath(hParent) + "\n" + strOwn : strOwn;
    };
    std::function<void(HTREEITEM, const std::function<void(HTREEITEM)>&)> vEach =
        [&](HTREEITEM hFirst, const std::function<void(HTREEITEM)>& vDo) {
            for (HTREEITEM h = hFirst; h != nullptr; h = m_tree.GetNextSiblingItem(h))
                if (HTREEITEM hChild = m_tree.GetChildItem(h))
                {
                    vDo(h);
                    vEach(hChild, vDo);
                }
        };
    std::unordered_set<std::string> setClosed;
    vEach(m_tree.GetRootItem(), [&](HTREEITEM h) {
        if ((m_tree.GetItemState(h, TVIS_EXPANDED) & TVIS_EXPANDED) == 0)
            setClosed.insert((LPCTSTR)strPath(h));
    });
    const HTREEITEM hTop = m_tree.GetFirstVisibleItem();
    const CString strTop = hTop != nullptr ? strPath(hTop) : CString();
    OnUpdate(nullptr, 0, nullptr);
    const BYTE bSync = m_bSelectionSync;
    m_bSelectionSync = 0;
    if (!setClosed.empty())
        vEach(m_tree.GetRootItem(), [&](HTREEITEM h) {
            if (setClosed.count((LPCTSTR)strPath(h)) != 0)
                m_tree.Expand(h, TVE_COLLAPSE);
        });
    for (HTREEITEM h = m_tree.GetRootItem(); h != nullptr && !strTop.IsEmpty(); h = m_tree.GetNextVisibleItem(h))
        if (strPath(h) == strTop)
        {
            m_tree.SelectSetFirstVisible(h);
            break;
        }
    m_bSelectionSync = bSync;
    return 0;
}

void CRListForm::vDeleteTrussItem(size_t nAt)
{
    STrussItems& items = *m_pTrussItems;
    const HTREEITEM hItem = items.aItems[nAt].hItem;
    if (hItem == nullptr)
        return;
    const bool bHadChildren = items.aItems[nAt].nChildren > 0;
    m_tree.DeleteItem(hItem);
    items.vForget(nAt);
    if (!bHadChildren)
        return;
    // The tree control took the item's descendants with it; they come after
    // it in the list.
    std::unordered_set<HTREEITEM> setGone{hItem};
    for (size_t i = nAt + 1; i < items.aItems.size(); ++i)
        if (const HTREEITEM h = items.aItems[i].hItem; h != nullptr && setGone.count(items.aItems[i].hParent) != 0)
        {
            setGone.insert(h);
            items.vForget(i);
        }
}

void CRListForm::vRemoveObject(CRObject* pObject)
{
    if (m_tree.m_hWnd == nullptr || m_hTrusses == nullptr)
        return;
    const BYTE bSync = m_bSelectionSync;
    m_bSelectionSync = 0;
    if (m_pTrussItems->bHoldersKnown)
        vRemoveFromHolders(pObject);
    else
    {
        // Children before their parents: a type item whose leaves have all
        // gone is seen after them.
        std::vector<STrussItems::SItem>& aItems = m_pTrussItems->aItems;
        for (size_t i = aItems.size(); i-- > 0;)
        {
            if (aItems[i].hItem == nullptr)
                continue;
            if (CRListTreeData* pData = aItems[i].pData)
            {
                pData->vRemove(pObject);
                if (pData->bIsEmpty())
                {
                    vDeleteTrussItem(i);
                    continue;
                }
            }
            if (aItems[i].hParent == m_hTrusses && aItems[i].nChildren == 0)
                vDeleteTrussItem(i);
        }
        // No item is empty now, and every type item has children: until an
        // item is made or given objects, a removal changes only the items
        // that hold the object and the type items they leave without
        // children.
        m_pTrussItems->vFindHolders();
    }
    // A cassette's members are listed below the cassette too: a member
    // deleted after its removal must not be left there for a click to
    // select. The cassettes are few; their items are asked directly.
    std::function<void(HTREEITEM)> vPrune = [&](HTREEITEM hNode) {
        for (HTREEITEM h = m_tree.GetChildItem(hNode); h != nullptr;)
        {
            const HTREEITEM hNext = m_tree.GetNextSiblingItem(h);
            vPrune(h);
            if (CRListTreeData* pData = pGetItemData(h))
            {
                pData->vRemove(pObject);
                if (pData->bIsEmpty())
                    m_tree.DeleteItem(h);
            }
            h = hNext;
        }
    };
    if (m_hCassettes != nullptr)
        vPrune(m_hCassettes);
    m_bSelectionSync = bSync;
}

void CRListForm::vRemoveFromHolders(CRObject* pObject)
{
    STrussItems& items = *m_pTrussItems;
    const auto it = items.mapHolders.find(pObject);
    if (it == items.mapHolders.end())
        return;
    std::vector<size_t> aHolders = it->second;
    std::sort(aHolders.begin(), aHolders.end());
    aHolders.erase(std::unique(aHolders.begin(), aHolders.end()), aHolders.end());
    // Each holder lets go of the object once, as a look at every item does;
    // an item that held it twice still holds it.
    std::vector<size_t>& aLeft = it->second;
    for (size_t nHolder : aHolders)
        aLeft.erase(std::find(aLeft.begin(), aLeft.end(), nHolder));
    if (aLeft.empty())
        items.mapHolders.erase(it);
    // In the order of a look at every item, children before their parents;
    // a type item whose last child goes joins the items to look at.
    std::set<size_t, std::greater<size_t>> setToSee(aHolders.begin(), aHolders.end());
    const std::set<size_t> setHolders(aHolders.begin(), aHolders.end());
    auto vDelete = [&](size_t i) {
        const HTREEITEM hParent = items.aItems[i].hParent;
        vDeleteTrussItem(i);
        if (const auto itParent = items.mapAt.find(hParent); itParent != items.mapAt.end())
            if (const STrussItems::SItem& parent = items.aItems[itParent->second];
                parent.hParent == m_hTrusses && parent.nChildren == 0)
                setToSee.insert(itParent->second);
    };
    while (!setToSee.empty())
    {
        const size_t i = *setToSee.begin();
        setToSee.erase(setToSee.begin());
        STrussItems::SItem& item = items.aItems[i];
        if (item.hItem == nullptr)
            continue;
        if (CRListTreeData* pData = item.pData; pData != nullptr && setHolders.count(i) != 0)
        {
            pData->vRemove(pObject);
            if (pData->bIsEmpty())
            {
                vDelete(i);
                continue;
            }
        }
        if (item.hParent == m_hTrusses && item.nChildren == 0)
            vDelete(i);
    }
}

void CRListForm::vReplaceObjects(const CObArray& aOld, const CObArray& aNew)
{
    if (m_tree.m_hWnd == nullptr)
        return;
    m_pTrussItems->bHoldersKnown = false;
    const BYTE bSync = m_bSelectionSync;
    m_bSelectionSync = 0;
    // A deletion of many trusses replaces them all: each item looks at what
    // it holds once, not once per truss deleted.
    const CRListReplacements replacements(aOld, aNew);
    std::function<void(HTREEITEM)> vWalk = [&](HTREEITEM hNode) {
        for (HTREEITEM h = m_tree.GetChildItem(hNode); h != nullptr; h = m_tree.GetNextSiblingItem(h))
        {
            if (CRListTreeData* pData = pGetItemData(h))
                pData->vReplaceMany(replacements);
            vWalk(h);
        }
    };
    for (HTREEITEM hNode : {m_hTrusses, m_hCassettes})
        if (hNode != nullptr)
            vWalk(hNode);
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
        CRListTreeData* pData = pGetItemData(h);
        CRTruss* pFirst = pData != nullptr ? pData->pGetTruss() : nullptr;
        if (pFirst != nullptr && pFirst->m_strDesignName == strDesignName)
            vSetStateImage(h, pFirst, nState);
    }
    // The preview shows the truss of that mark, with what its design now says.
    if (CKapDoc* pDoc = pGetData())
        if (CRTruss* pTruss = pFindTrussByName(strDesignName, *pDoc->pGetAllTrussAr(), 0, false))
        {
            CObArray aOne;
            aOne.Add(pTruss);
            vUpdatePreview(aOne);
        }
}

void CRListForm::vRefreshTrussState(const CString& strMark, int nState)
{
    CStringArray aMarks;
    aMarks.Add(strMark);
    vRefreshTrussStates(aMarks, {nState});
}

void CRListForm::vRefreshTrussStates(const CStringArray& aMarks, const std::vector<int>& aStates)
{
    if (m_tree.m_hWnd == nullptr || m_hTrusses == nullptr)
        return;
    // A changed design code shows every mark's state again: one pass over
    // the leaves, read from the list's own record of them, for all marks,
    // not a pass per mark. A leaf holding trusses of several of the marks
    // shows the state of the last of them, as mark by mark it would.
    std::unordered_map<std::string, size_t> mapMarks;
    for (INT_PTR i = 0; i < aMarks.GetSize() && size_t(i) < aStates.size(); ++i)
        mapMarks[kvmarks::strMarkKey(aMarks[i])] = size_t(i);
    if (mapMarks.empty())
        return;
    const auto nLastMarkOf = [&](CRListTreeData* pData) {
        long long nLast = -1;
        const auto vTake = [&](CObject* pObject) {
            if (auto* pTruss = dynamic_cast<CRTruss*>(pObject))
                if (const auto it = mapMarks.find(kvmarks::strMarkKey(pTruss->m_strMark)); it != mapMarks.end())
                    nLast = std::max(nLast, (long long)it->second);
        };
        if (auto* pTrusses = dynamic_cast<CRTrussTreeData*>(pData))
        {
            for (INT_PTR i = 0; i < pTrusses->m_aTrusses.GetSize(); ++i)
                vTake(pTrusses->m_aTrusses[i]);
            return nLast;
        }
        CObArray aObjects, aFirst;
        pData->vAppendObjects(aObjects, aFirst);
        for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
            vTake(aObjects[i]);
        return nLast;
    };
    // A mark's own leaf is looked at as it is; the folder's names are for
    // the marks of a house.
    std::optional<SPdfPass> pdfPass;
    if (mapMarks.size() > 1)
        pdfPass.emplace(*this, pGetData());
    for (const STrussItems::SItem& item : m_pTrussItems->aItems)
        if (item.hItem != nullptr && item.nChildren == 0 && item.pData != nullptr)
            if (const long long nAt = nLastMarkOf(item.pData); nAt >= 0)
                vSetStateImage(item.hItem, item.pData->pGetTruss(), aStates[size_t(nAt)]);
}

void CRListForm::vRefreshStates()
{
    if (m_tree.m_hWnd == nullptr)
        return;
    std::vector<HTREEITEM> aLeaves;
    vCollectLeaves(m_hTrusses, aLeaves);
    vCollectLeaves(m_hCassettes, aLeaves);
    SPdfPass pdfPass(*this, pGetData());
    for (HTREEITEM h : aLeaves)
        if (CRListTreeData* pData = pGetItemData(h))
            if (CRTruss* pFirst = pData->pGetTruss())
                vSetStateImage(h, pFirst, pFirst->m_nDesignState);
    if (kvlistform::bShowQuantities())
    {
        nUpdateCounts(m_hTrusses);
        nUpdateCounts(m_hCassettes);
    }
}

// --- renaming a mark in place -------------------------------------------------

void CRListForm::OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* pInfo = reinterpret_cast<NMTVDISPINFO*>(pNMHDR);
    CRListTreeData* pData = pGetItemData(pInfo->item.hItem);
    CRTruss* pTruss = pData != nullptr && !m_tree.ItemHasChildren(pInfo->item.hItem) ? pData->pGetTruss() : nullptr;
    if (pTruss == nullptr)
    {
        *pResult = TRUE;
        return;
    }
    // The edit starts from the mark itself, not from the shown label.
    m_bEditingLabel = 1;
    m_strEditedLabel = m_tree.GetItemText(pInfo->item.hItem);
    m_tree.SetItemText(pInfo->item.hItem, pTruss->m_strMark);
    *pResult = FALSE;
}

void CRListForm::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    m_bEditingLabel = 0;
    if (m_pTrussItems->bRefillDue)
        vPostRefill();
    // The refill shows the new names; the edited label itself never stays.
    *pResult = FALSE;
    auto* pInfo = reinterpret_cast<NMTVDISPINFO*>(pNMHDR);
    CKapDoc* pDoc = pGetData();
    CRListTreeData* pData = pGetItemData(pInfo->item.hItem);
    CRTruss* pTruss = pData != nullptr ? pData->pGetTruss() : nullptr;
    if (pInfo->item.pszText == nullptr || pTruss == nullptr || pDoc == nullptr)
    {
        m_tree.SetItemText(pInfo->item.hItem, m_strEditedLabel);
        return;
    }
    const CString strText = pInfo->item.pszText;
    std::vector<HTREEITEM> aLeaves;
    vCollectLeaves(m_hTrusses, aLeaves);
    for (HTREEITEM h : aLeaves)
    {
        CRListTreeData* pLeaf = pGetItemData(h);
        CRTruss* pFirst = pLeaf != nullptr ? pLeaf->pGetTruss() : nullptr;
        if (pFirst != nullptr && kvlistform::strDesignName(pFirst) == strText)
        {
            if (strText.CompareNoCase(pTruss->m_strMark) != 0)
                AfxMessageBox(kvlistform::strListText(kvlistform::IDS_EXISTING_MARK), MB_OK);
            m_tree.SetItemText(pInfo->item.hItem, m_strEditedLabel);
            return;
        }
    }
    vRenameMark(pDoc, pTruss, strText);
    vFillTree(pDoc);
    HTREEITEM hOnly = nullptr;
    int nFound = 0;
    aLeaves.clear();
    vCollectLeaves(m_hTrusses, aLeaves);
    for (HTREEITEM h : aLeaves)
        if (CRListTreeData* pLeaf = pGetItemData(h))
            if (CRTruss* pFirst = pLeaf->pGetTruss(); pFirst != nullptr && pFirst->m_strDesignName == strText)
            {
                hOnly = h;
                ++nFound;
            }
    if (nFound == 1)
        m_tree.SelectItem(hOnly);
}

void CRListForm::vRenameMark(CKapDoc* pDoc, CRTruss* pTruss, const CString& strText)
{
    using namespace kvlistform;
    if (pDoc == nullptr || pTruss == nullptr)
        return;
    CObArray aTrusses;
    vGetTrussesByMark(*pDoc->pGetAllTrussAr(), pTruss->m_strMark, aTrusses);
    pDoc->vStoreUndoStep(ID_RENAME, 0);
    pDoc->vSetModified(true);
    const CString strNew = strGetStoredMark(strText, *pDoc->pGetAllTrussAr());
    if (CRPendingTrussUpdates* pPending = pDoc->pGetPendingTrussUpdates())
        pPending->vRenameTruss(pTruss, strNew);
    if (pTruss->bHasDesignFile())
    {
        const CString strExisting = pDoc->strGetJobFolder() + "\\" + strNew + ".zqp";
        if (CRFileStatus::bExists(strExisting))
        {
            CString strAsk;
            strAsk.Format(strListText(IDS_REMOVE_EXISTING), (LPCTSTR)strNew);
            if (AfxMessageBox(strAsk, MB_OKCANCEL | MB_DEFBUTTON2) != IDOK)
                return;
            DeleteFile(strExisting);
            DeleteFile(pDoc->strGetZqiPath(strNew));
        }
        CRInfoDialog info(IDS_INFO_SECTION, IDS_INFO_RENAME_KEY);
        info.vSetMessage(IDS_INFO_RENAME);
        info.vSetCaptions(IDS_INFO_DONT_SHOW, 0);
        info.DoModal();
        const CString strOldPath = pTruss->GetDesignFilePath(pDoc);
        CStringArray aOldNames, aOldData;
        pTruss->GetDesignFileName(pDoc, &aOldNames);
        pTruss->vGetTempDataFiles(pDoc, aOldData);
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
            pListTruss(aTrusses, i)->vSetMark(strNew);
        vMoveDesignFile(pDoc, pTruss, strOldPath);
        vMoveDesignFiles(pDoc, pTruss, aOldNames, aOldData);
    }
    else
    {
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
            pListTruss(aTrusses, i)->vSetMark(strNew);
        vAskDeleteFilesOfTruss(pDoc, pTruss);
    }
    vRemoveSupportList(pDoc->pGetLoadTransferMap(), strNew);
    pDoc->vReadZqiData(strNew);
    {
        // Every truss's rewrite asks the settings and the code file: one
        // look at them serves the whole mark, whose loop changes neither.
        const CSystemFolderBurst systemFolder;
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
            if (CRTruss* p = pListTruss(aTrusses, i))
            {
                p->vReadDesignState(pDoc);
                p->vRewriteDesignFile(pDoc, 1, 0);
            }
    }
    if (CRSelAr* pSel = pDoc->pGetSelection())
        pSel->vDeselectAll();
    pDoc->vUpdateModel(nUpdateTrusses);
    pDoc->vUpdateModel(nUpdateDesignState);
    pDoc->UpdateAllViews(nullptr);
    if (CRZqpOrder* pOrder = pDoc->pGetZqpOrder())
        pOrder->vUpdate(pDoc);
}

void CRListForm::OnSelChanged(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    CKapDoc* pDoc = pGetData();
    auto* pMain = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
    if (!m_bSelectionSync || pDoc == nullptr || pDoc->pGetSelection() == nullptr)
        return;
    if (pMain != nullptr && pMain->m_pCommand != nullptr && !pMain->m_pCommand->bAllowListSelect())
        return;
    CRSelAr& sel = *pDoc->pGetSelection();
    for (INT_PTR i = sel.GetSize() - 1; i >= 0; --i)
    {
        const WORD nType = nGetObjectTypeID(sel.GetAt(i));
        if (nType == 4 || nType == 11 || nType == 20 || nType == 94)
            sel.RemoveAt(i);
    }
    // A right click on the first root item stands for every truss.
    HTREEITEM hFirst = m_tree.hGetFirstSel();
    const int nSecondary = GetSystemMetrics(kvlistform::SM_SWAP_BUTTONS) ? VK_LBUTTON : VK_RBUTTON;
    if (GetKeyState(nSecondary) < 0 && hFirst != nullptr && hFirst == m_tree.GetRootItem())
        sel.Append(*pDoc->pGetAllTrussAr());
    CObArray aTrusses;
    for (HTREEITEM h = hFirst; h != nullptr; h = m_tree.hGetNextSel(h))
        if (CRListTreeData* pData = pGetItemData(h))
            pData->vAppendObjects(sel, aTrusses);
    vRemoveDuplicateObjects(sel);
    vUpdatePreview(aTrusses);
    for (POSITION pos = pDoc->GetFirstViewPosition(); pos != nullptr;)
    {
        CView* pView = pDoc->GetNextView(pos);
        if (pView == nullptr || pView == this)
            continue;
        if (auto* pPlan = DYNAMIC_DOWNCAST(CKapView, pView))
            pPlan->vResetCaches();
        if (auto* pOther = DYNAMIC_DOWNCAST(CRListForm, pView))
        {
            pOther->vCopyTreeSelection(m_tree);
            if (CKapChildFrame* pFrame = pOther->pGetFrame(); pFrame != nullptr && pFrame->pGetView() != nullptr)
                pFrame->pGetView()->Invalidate();
            continue;
        }
        pView->SendMessage(WM_COMMAND, kvlistform::ID_REFRESH_SELECTION, 0);
        pView->Invalidate();
    }
}

void CRListForm::vCopyTreeSelection(CTreeCtrl& source)
{
    if (m_tree.m_hWnd == nullptr || source.m_hWnd == nullptr || m_tree.GetCount() != source.GetCount())
        return;
    const BYTE bSync = m_bSelectionSync;
    m_bSelectionSync = 0;
    vResetTreeSelection(m_tree, FALSE);
    m_tree.vResetClickState();
    std::function<void(HTREEITEM, HTREEITEM)> vWalk = [&](HTREEITEM hMine, HTREEITEM hTheirs) {
        for (; hMine != nullptr && hTheirs != nullptr;
             hMine = m_tree.GetNextSiblingItem(hMine), hTheirs = source.GetNextSiblingItem(hTheirs))
        {
            if (source.GetItemState(hTheirs, TVIS_SELECTED) & TVIS_SELECTED)
                m_tree.SetItemState(hMine, TVIS_SELECTED, TVIS_SELECTED);
            vWalk(m_tree.GetChildItem(hMine), source.GetChildItem(hTheirs));
        }
    };
    vWalk(m_tree.GetRootItem(), source.GetRootItem());
    m_bSelectionSync = bSync;
}

void CRListForm::OnTreeDblClk(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    auto* pNotify = reinterpret_cast<CRListTreeDblClk*>(pNMHDR);
    HTREEITEM hItem = pNotify->hit.hItem;
    if (hItem == nullptr || m_tree.ItemHasChildren(hItem))
        return;
    if (CRListTreeData* pData = pGetItemData(hItem))
        pData->vOpen(pGetData());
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

void CRListForm::OnContextMenu(CWnd* pWnd, CPoint point)
{
    if (pWnd != nullptr && pWnd->m_hWnd == m_tree.m_hWnd)
        vShowContextMenu(point);
}

void CRListForm::vShowContextMenu(CPoint ptScreen)
{
    // The menu acts on the active project's selection: in another project's
    // list it would offer commands on trusses this list does not show.
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pDoc != GetDocument() || m_tree.m_hWnd == nullptr)
        return;
    CRSelAr& sel = *pDoc->pGetSelection();
    HTREEITEM hRoot = m_tree.GetRootItem();
    if (sel.GetSize() == 0 && hRoot != nullptr && m_tree.hGetFirstSel() == hRoot)
    {
        sel.Append(*pDoc->pGetAllTrussAr());
        vRemoveDuplicateObjects(sel);
        vUpdatePreview(*pDoc->pGetAllTrussAr());
    }
    if (sel.GetSize() == 0)
        return;
    CRListMenu menu;
    menu.vSetPoint(ptScreen.x, ptScreen.y);
    menu.nTrack(AfxGetMainWnd(), TPM_CENTERALIGN | TPM_LEFTBUTTON);
}

void CRListForm::OnRename()
{
    if (m_bEditingLabel || m_tree.m_hWnd == nullptr)
        return;
    if (HTREEITEM hItem = m_tree.hGetFirstSel())
        m_tree.EditLabel(hItem);
}

void CRListForm::OnEndEditKey(UINT nID)
{
    if (m_bEditingLabel && m_tree.m_hWnd != nullptr)
        m_tree.EndEditLabelNow(nID == IDCANCEL);
}

void CRListForm::OnPrintCommand(UINT nID)
{
    CKapChildFrame* pFrame = pGetFrame();
    CWnd* pView = pFrame != nullptr ? pFrame->pGetView() : nullptr;
    if (pView != nullptr && pView->m_hWnd != nullptr)
        pView->SendMessage(WM_COMMAND, nID, 0);
}
