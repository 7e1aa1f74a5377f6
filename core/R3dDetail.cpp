/*
 * Draws a rendered picture of the 3D model into a rectangle of a sheet, and stores and edits the
 * choice of the bookmark it is seen from. Drawing finds the document, sets up a renderer with the
 * detail's own display flags and layers, takes camera and selection from the bookmark, renders
 * into a bitmap and copies that to the page. The document's selection is borrowed for this and put
 * back at the end. The bookmark is held as an index, with -1 for the default view, while the
 * dialog counts one higher because its list starts with that default.
 */
#include "core/R3dDetail.h"

#include "app/KapDoc.h"
#include "commands/RBookmark.h"
#include "core/RSelAr.h"
#include "dialogs/RDrawAlt.h"
#include "drawing/RShowMode.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxPreview.h"
#include "platform/afx/ui/AfxPrintDlg.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/RLayers.h"
#include "runtime/DrawHelpers.h"
#include "runtime/MenuHelpers.h"
#include "view3d/R3DView.h"
#include "view3d/RRenderer.h"
#include "views/GBmpRenderer.h"
#include "views/KapView.h"
#include "views/RDetail.h"
#include "views/RDrawContext.h"

#include <algorithm>

IMPLEMENT_SERIAL(CR3dDetail, CRDetail, 1)

namespace kv3ddetail
{
// The formats that stored the detail's display flags after the bookmark;
// later ones store them with the base.
constexpr short nFirstOwnShowMode = 256;
constexpr short nLastOwnShowMode = 262;

CKapDoc* pDocOf(CArchive& ar) { return dynamic_cast<CKapDoc*>(ar.m_pDocument); }

// Puts the document's selection back however the render ended.
class CSelectionKeeper
{
public:
    // Copies the list of pointers, not the selected objects, so the objects must outlive the
    // keeper. A null document or selection makes both ends do nothing.
    explicit CSelectionKeeper(CKapDoc* pDoc) : m_pSelection(pDoc != nullptr ? pDoc->pGetSelection() : nullptr)
    {
        if (m_pSelection != nullptr)
            m_saved.Append(*m_pSelection);
    }
    ~CSelectionKeeper()
    {
        if (m_pSelection == nullptr)
            return;
        m_pSelection->RemoveAll();
        m_pSelection->Append(m_saved);
    }
    // A copy would put the selection back a second time, so copying is ruled out.
    CSelectionKeeper(const CSelectionKeeper&) = delete;
    CSelectionKeeper& operator=(const CSelectionKeeper&) = delete;

private:
    CRSelAr* m_pSelection;
    CObArray m_saved;
};
} // namespace kv3ddetail

CR3dDetail::CR3dDetail() { m_nContextSubMenu = nContextPopup; }

CR3dDetail::CR3dDetail(const RECT& rcPage, const CGRect& rcWorld, const CRShowMode* pShowMode,
                       const CRLayers* pLayers)
    : CRDetail(rcPage, rcWorld, pShowMode, pLayers)
{
    m_nContextSubMenu = nContextPopup;
}

CR3dDetail::~CR3dDetail() = default;

void CR3dDetail::Serialize(CArchive& ar)
{
    CRDetail::Serialize(ar);
    CKapDoc* pDoc = kv3ddetail::pDocOf(ar);
    // An archive without a document is treated as format 263, just past the range, so the flags
    // are not handled here. Format 260 has them after the bookmark. Storing and loading share this
    // test, which keeps the two streams alike.
    const short nFormat = pDoc != nullptr ? pDoc->m_nFormatVersion : kv3ddetail::nLastOwnShowMode + 1;
    const bool bOwnShowMode = nFormat >= kv3ddetail::nFirstOwnShowMode && nFormat <= kv3ddetail::nLastOwnShowMode;
    if (ar.IsStoring())
    {
        ar << m_nBookmark;
        if (bOwnShowMode)
            m_pShowMode->Serialize(ar);
        return;
    }
    ar >> m_nBookmark;
    if (bOwnShowMode)
        m_pShowMode->Serialize(ar);
}

RECT CR3dDetail::rcGetSheetRect() { return m_rcPage; }

bool CR3dDetail::bEditScale(CWnd* pParent)
{
    CR3dDetailDlg dlg(pParent);
    // The list has the default view as entry 0, so bookmark -1 becomes 0 and bookmark 2 becomes 3;
    // the way back subtracts the 1 again.
    dlg.m_nSel = m_nBookmark + 1;
    if (dlg.DoModal() != IDOK)
        return false;
    m_nBookmark = dlg.m_nSel - 1;
    CKapDoc* pDoc = pGetActiveDoc();
    CRBookmarkAr* pBookmarks = pDoc != nullptr ? pDoc->pGetBookmarkAr() : nullptr;
    // With the default view chosen, or an index outside the list, the detail keeps its present
    // display flags and layers and the edit still counts as done.
    if (pBookmarks != nullptr && m_nBookmark >= 0 && m_nBookmark < pBookmarks->GetSize())
        if (const CRBookmark* pBookmark = pBookmarks->pGetBookmark(m_nBookmark))
        {
            pBookmark->bApplyShowMode(*m_pShowMode);
            pBookmark->bApplyLayers(*m_pLayers, m_nCurrentLayer);
        }
    return true;
}

bool CR3dDetail::bEditProperties()
{
    CString strCaption = strGetCommandText(ID_DRAWING_PREFERENCES, 0, ID_CONTEXT_MENU);
    // The menu text serves as the sheet's title, so its access key mark and trailing dots are
    // taken out: "&Options..." becomes "Options".
    strCaption.Remove('&');
    strCaption.Replace("...", "");
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return false;
    CRDrawAlt sheet(strCaption, m_pShowMode);
    sheet.m_nMode = CRDrawAlt::nMode3D;
    if (!bEditDrawingOptions3D(nullptr, sheet, m_pShowMode, pDoc->pGetCommon()))
        return false;
    pDoc->vSetModified(true);
    return true;
}

void CR3dDetail::vDraw(CDC* pDC, CPrintInfo* pInfo, CRDrawContext* pCallerContext)
{
    CKapView* pView = pCallerContext != nullptr ? pCallerContext->pGetView() : nullptr;
    if (pDC == nullptr)
        return;
    // The sheet rectangle counts in page units; the device may count y the
    // other way.
    const RECT rcPage = rcPageToLogical(rcGetSheetRect(), bYUpwards(pDC));
    // Two rectangles are kept: this one in device units for the size of the bitmap, and rcPage in
    // logical units for the outline and the final copy.
    RECT rcDevice = rcPage;
    pDC->LPtoDP(&rcDevice);
    vSetPreviewRect(pDC, rcDevice);

    // The document of the caller's view comes first; the active one stands in when there is no
    // view or it belongs to another kind of document.
    CKapDoc* pDoc = pView != nullptr ? dynamic_cast<CKapDoc*>(pView->GetDocument()) : nullptr;
    if (pDoc == nullptr)
        pDoc = pGetActiveDoc();
    const bool bPreview = (pInfo != nullptr && pInfo->m_bPreview) || dynamic_cast<CPreviewDC*>(pDC) != nullptr;
    // A preview renders the model if the document's setting asks for it; otherwise an outline
    // marks the place.
    if (bPreview && (pDoc == nullptr || pDoc->nGetCommonInt(COMMON_SHOW_IN_PREVIEW) == 0))
    {
        vDrawRectOutline(pDC, rcPage.left, rcPage.top, rcPage.right, rcPage.bottom);
        return;
    }
    if (pDoc == nullptr)
        return;

    CRRenderer renderer(pView, m_pShowMode, m_pLayers, reinterpret_cast<void*>((intptr_t)m_nCurrentLayer));
    renderer.vComputeExtents(pDoc);
    // Must be set up before the selection is cleared below, as it copies the contents at this
    // moment. It gives them back when the method ends.
    kv3ddetail::CSelectionKeeper keepSelection(pDoc);
    CRBookmarkAr* pBookmarks = pDoc->pGetBookmarkAr();
    if (pBookmarks == nullptr || m_nBookmark < 0 || m_nBookmark >= pBookmarks->GetSize() ||
        pBookmarks->pGetBookmark(m_nBookmark) == nullptr)
        m_nBookmark = -1;
    else
    {
        CRBookmark* pBookmark = pBookmarks->pGetBookmark(m_nBookmark);
        renderer.vSetCamera(pBookmark);
        // Emptied first, so that nothing the user has selected mixes with what the bookmark brings
        // back.
        if (CRSelAr* pSelection = pDoc->pGetSelection())
            pSelection->RemoveAll();
        pBookmark->vRestoreSelection(pDoc);
    }

    const RECT rcPicture = CGBmpRenderer::rcOrdered(rcDevice);
    CGBmpRenderer bitmap;
    bitmap.vRender(pDC, CRRenderer::nModeFull, pView, rcPicture, &renderer);
    // The picture is copied in the page's own units, from the edge that
    // shows uppermost, so that it stands upright whatever way the mapping
    // runs.
    POINT aCorners[2] = {{rcPage.left, rcPage.top}, {rcPage.right, rcPage.bottom}};
    pDC->LPtoDP(aCorners, 2);
    const bool bTopIsUpper = aCorners[0].y <= aCorners[1].y;
    const bool bLeftIsLeft = aCorners[0].x <= aCorners[1].x;
    // The bottom field gets the edge that is uppermost on the device. If rcPage.top falls on
    // device y 100 and rcPage.bottom on 500, the copy has rcPage.top as its bottom and
    // rcPage.bottom as its top. The left field gets the leftmost edge in the same way.
    const RECT rcCopy = {bLeftIsLeft ? rcPage.left : rcPage.right, bTopIsUpper ? rcPage.bottom : rcPage.top,
                         bLeftIsLeft ? rcPage.right : rcPage.left, bTopIsUpper ? rcPage.top : rcPage.bottom};
    bitmap.vEnd(pDC, rcCopy, true);
}

CR3dDetailDlg::CR3dDetailDlg(CWnd* pParent) : CRDialog(IDD, pParent) {}

BOOL CR3dDetailDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    if (auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_BOOKMARK)))
    {
        CString strDefault;
        strDefault.LoadString(CR3dDetail::IDS_DEFAULT_VIEW);
        // Has to be entry 0, since bEditScale takes 1 from the chosen index to get the bookmark.
        pCombo->AddString(strDefault);
        if (CKapDoc* pDoc = pGetActiveDoc())
            if (CRBookmarkAr* pBookmarks = pDoc->pGetBookmarkAr())
                for (INT_PTR i = 0; i < pBookmarks->GetSize(); ++i)
                    if (const CRBookmark* pBookmark = pBookmarks->pGetBookmark(i))
                        pCombo->AddString(pBookmark->m_strName);
    }
    // The transfer follows the filling, because an index can't be selected in a list that has no
    // entries yet.
    UpdateData(FALSE);
    return TRUE;
}

void CR3dDetailDlg::DoDataExchange(CDataExchange* pDX)
{
    CRDialog::DoDataExchange(pDX);
    // The exchange works on an int, so the value passes through a local in both directions.
    int nSel = m_nSel;
    DDX_CBIndex(pDX, IDC_BOOKMARK, nSel);
    m_nSel = nSel;
}
