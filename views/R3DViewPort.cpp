/*
 * Renders the 3D model into a bitmap as large as the frame on the device and keeps it in m_picture
 * while m_bPictureValid is set. vDraw and vDrawForPanel test the layer, go through vRenderWith and
 * then let the base class draw over the picture. vRenderWith renders only when the kept picture is
 * invalid and otherwise just places it. Any new setting that alters the picture therefore has to
 * clear the flag. Two scope helpers put back the selection and the panel count after a rendering.
 */
#include "views/R3DViewPort.h"

#include "app/KapDoc.h"
#include "commands/RBookmark.h"
#include "core/R3dDetail.h"
#include "core/RSelAr.h"
#include "dialogs/RDrawAlt.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/ui/AfxDC.h"
#include "project/RLayers.h"
#include "runtime/MenuHelpers.h"
#include "view3d/R3DView.h"
#include "view3d/RRenderer.h"
#include "views/GBmpRenderer.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"

IMPLEMENT_SERIAL(CR3DViewPort, CRViewPort, 1)

int CR3DViewPort::s_nPanelRenderings = 0;

namespace kv3dviewport
{
constexpr int nOutputDrag = 3;
constexpr int nOutputPrinter = 2;
constexpr UINT nCaptionCommand = 33105;
constexpr UINT nCaptionMenu = 332;

// Answers null for -1, for an index past the end and without a document, so callers need no range
// check and take null as the default view.
CRBookmark* pBookmarkAt(CKapDoc* pDoc, int nIndex)
{
    CRBookmarkAr* pBookmarks = pDoc != nullptr ? pDoc->pGetBookmarkAr() : nullptr;
    if (pBookmarks == nullptr || nIndex < 0 || nIndex >= pBookmarks->GetSize())
        return nullptr;
    return pBookmarks->pGetBookmark(nIndex);
}

// The document's selection, given back however the rendering ends: the
// bookmark shows the objects it stored as selected.
class CSelectionKeeper
{
public:
    // Copies the entries of the selection, not the objects behind them, so it must be made before
    // anything empties the selection.
    explicit CSelectionKeeper(CKapDoc* pDoc) : m_pSelection(pDoc->pGetSelection())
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
    CSelectionKeeper(const CSelectionKeeper&) = delete;
    CSelectionKeeper& operator=(const CSelectionKeeper&) = delete;

private:
    CRSelAr* m_pSelection;
    CObArray m_saved;
};

// A count rather than a flag, so a rendering that ends inside another does not report both as
// over. With bOn false neither end touches it, which lets the caller declare it unconditionally.
class CPanelRenderingCount
{
public:
    explicit CPanelRenderingCount(bool bOn) : m_bOn(bOn)
    {
        if (m_bOn)
            ++CR3DViewPort::s_nPanelRenderings;
    }
    ~CPanelRenderingCount()
    {
        if (m_bOn)
            --CR3DViewPort::s_nPanelRenderings;
    }
    CPanelRenderingCount(const CPanelRenderingCount&) = delete;
    CPanelRenderingCount& operator=(const CPanelRenderingCount&) = delete;

private:
    bool m_bOn;
};
} // namespace kv3dviewport

CR3DViewPort::CR3DViewPort() = default;

CR3DViewPort::CR3DViewPort(const CGRect& rcFrame, const CRShowMode* pShowMode) : CRViewPort(rcFrame, pShowMode)
{
    vReadDefaults();
}

CR3DViewPort::~CR3DViewPort() = default;

// The copy gets the frame, show mode and settings, but m_picture is not handed over here; its own
// flag starts at 0, so it renders at its first draw.
CRObject* CR3DViewPort::pDuplicate(CKapDoc&, CRObAr&, CRObAr&)
{
    auto* pCopy = new CR3DViewPort(m_rcFrame, &m_showMode);
    vCopySettings(pCopy);
    return pCopy;
}

void CR3DViewPort::Serialize(CArchive& ar)
{
    CRViewPort::Serialize(ar);
    if (ar.IsStoring())
        ar << m_nBookmark;
    else
    {
        ar >> m_nBookmark;
        m_bPictureValid = 0;
    }
}

void CR3DViewPort::vCopySettings(CRViewPort* pTarget)
{
    CRViewPort::vCopySettings(pTarget);
    if (auto* p3D = dynamic_cast<CR3DViewPort*>(pTarget); p3D != nullptr && p3D != this)
        p3D->m_nBookmark = m_nBookmark;
}

bool CR3DViewPort::bSelectBookmark()
{
    CR3dDetailDlg dlg;
    // The list has the default view at position 0, so positions run one ahead of bookmark indexes:
    // -1 is shown as 0, and choosing position 3 stores bookmark 2.
    dlg.m_nSel = m_nBookmark + 1;
    if (dlg.DoModal() != IDOK)
        return false;
    m_nBookmark = dlg.m_nSel - 1;
    // The chosen bookmark brings its display settings along; the default view has none and leaves
    // m_showMode as it was.
    if (CRBookmark* pBookmark = kv3dviewport::pBookmarkAt(pGetActiveDoc(), m_nBookmark))
        pBookmark->bApplyShowMode(m_showMode);
    return true;
}

int CR3DViewPort::bEditProperties(CRSelAr*)
{
    // Cleared before the dialog opens, so the next draw renders anew even after a cancel.
    m_bPictureValid = 0;
    return bSelectBookmark() ? 1 : 0;
}

bool CR3DViewPort::bEditOptions()
{
    using namespace kv3dviewport;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return false;
    CString strCaption = strGetCommandText(nCaptionCommand, 0, nCaptionMenu);
    CRDrawAlt sheet(strCaption, &m_showMode);
    sheet.m_nMode = CRDrawAlt::nMode3D;
    CRViewPortOptions options(this, true);
    sheet.AddPage(&options);
    bEditDrawingOptions3D(nullptr, sheet, &m_showMode, pDoc->pGetCommon());
    // The page's values count whatever the sheet ended with.
    pDoc->vSetModified(true);
    m_nTitleLocation = options.m_nTitleLocation;
    m_strTitleCopy = options.m_strTitle;
    m_nScaleLocation = options.m_nScaleLocation;
    m_bShowScale = options.m_bShowScale;
    m_bLinkScale = options.m_bLinkScale;
    vWriteDefaults();
    // bSelectBookmark takes the show mode from the bookmark, so the edited one is written back
    // there; otherwise choosing the same bookmark again would undo the edit.
    if (CRBookmark* pBookmark = pBookmarkAt(pDoc, m_nBookmark))
        pBookmark->m_showMode = m_showMode;
    m_bPictureValid = 0;
    return true;
}

void CR3DViewPort::vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass)
{
    if (pContext == nullptr || !pContext->bLayerVisible(nGetLayer()))
        return;
    vCheckFrameLines();
    if (nMode == kv3dviewport::nOutputDrag)
    {
        for (int i = 0; i < 4; ++i)
            m_aFrameLines.pGetLine(i)->vDraw(pDC, pContext, nMode, 0);
        return;
    }
    vRender(pDC, pContext, nMode);
    CRViewPort::vDraw(pDC, pContext, nMode, nPass);
}

void CR3DViewPort::vDrawForPanel(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass)
{
    if (pContext == nullptr || !pContext->bLayerVisible(nGetLayer()))
        return;
    vRenderForPanel(pDC, pContext, nMode);
    CRViewPort::vDraw(pDC, pContext, nMode, nPass);
}

void CR3DViewPort::vRender(CDC* pDC, CRDrawContext* pContext, int nMode) { vRenderWith(pDC, pContext, nMode, false); }

void CR3DViewPort::vRenderForPanel(CDC* pDC, CRDrawContext* pContext, int nMode)
{
    vRenderWith(pDC, pContext, nMode, true);
}

void CR3DViewPort::vRenderWith(CDC* pDC, CRDrawContext* pContext, int nMode, bool bPanel)
{
    using namespace kv3dviewport;
    CKapView* pView = pContext != nullptr ? pContext->pGetView() : nullptr;
    CKapDoc* pDoc = pView != nullptr ? pView->GetDocument() : nullptr;
    if (pDC == nullptr || pDoc == nullptr || pView->pCurTransform == nullptr)
        return;
    CRect R(pView->pCurTransform->rcToDevice(m_rcFrame));
    R.NormalizeRect();
    // Upright whatever way the device's mapping runs: the picture's top goes
    // to the edge that shows uppermost.
    POINT aCorners[2] = {{R.left, R.top}, {R.right, R.bottom}};
    pDC->LPtoDP(aCorners, 2);
    // After NormalizeRect, top is the smaller logical value. With y running upwards, a frame from
    // 100 to 500 has 500 uppermost, so nUpper becomes R.bottom; with y running down it is R.top,
    // 100.
    const bool bTopIsUpper = aCorners[0].y <= aCorners[1].y;
    const LONG nUpper = bTopIsUpper ? R.top : R.bottom;
    const LONG nLower = bTopIsUpper ? R.bottom : R.top;
    if (!m_bPictureValid)
    {
        CRRenderer renderer(pView, &m_showMode, pDoc->pGetLayers(), reinterpret_cast<void*>((intptr_t)nGetLayer()));
        renderer.vComputeExtents(pDoc);
        // Declared before the bookmark's selection replaces the document's and alive to the end of
        // this block, so the rendering sees the bookmark's objects selected and the user gets the
        // former selection back.
        kv3dviewport::CSelectionKeeper keepSelection(pDoc);
        // An index that finds no bookmark becomes -1, and the renderer's camera is left as it is.
        if (CRBookmark* pBookmark = pBookmarkAt(pDoc, m_nBookmark))
        {
            renderer.vSetCamera(pBookmark);
            CRSelAr* pSelection = pDoc->pGetSelection();
            if (!bPanel || pSelection != nullptr)
            {
                if (pSelection != nullptr)
                    pSelection->RemoveAll();
                pBookmark->vRestoreSelection(pDoc);
            }
        }
        else
            m_nBookmark = -1;
        // The bitmap is as many pixels as the frame covers on the device.
        CRect rcPixels = R;
        pDC->LPtoDP(&rcPixels);
        rcPixels.NormalizeRect();
        const CPanelRenderingCount count(bPanel);
        CGBmpRenderer bitmap;
        CR3DView* p3DView = bPanel ? CR3DView::pGetActive() : nullptr;
        // The scene comes from the panel's cassette if one is set, else from the active 3D view
        // for a panel, else from the renderer alone.
        if (bPanel && m_pPanelCassette != nullptr)
        {
            if (bitmap.bBegin(pDC, pView, rcPixels, &renderer))
                renderer.vRenderPanel(m_pPanelCassette, CRRenderer::nModeFull);
        }
        else if (p3DView != nullptr)
            bitmap.vRenderView(pDC, pView, rcPixels, p3DView, CRRenderer::nModeFull, &renderer);
        else
            bitmap.vRender(pDC, CRRenderer::nModeFull, pView, rcPixels, &renderer);
        bitmap.bKeepPicture(m_picture);
        // The picture drawn below reaches the page; only a printed panel,
        // drawn also while nothing goes to the screen, gets the bitmap itself.
        const RECT rcCopy = {R.left, nLower, R.right, nUpper};
        bitmap.vEnd(pDC, rcCopy, bPanel && nMode == nOutputPrinter);
        m_bPictureValid = 1;
    }
    if (bPanel && !pView->bScreenOutput)
        return;
    // The size runs from the frame's upper left corner, so its height is negative: a frame with
    // top 3000 and bottom 1000 gives -2000.
    pView->vCacheImage(&m_picture, CGPoint(m_rcFrame.left, m_rcFrame.top, 0.0),
                       CGPoint(m_rcFrame.right - m_rcFrame.left, -(m_rcFrame.top - m_rcFrame.bottom), 0.0));
    m_picture.vSetRect(R.left, nUpper, R.right, nLower);
    // Rendered at the frame's size, the picture fills the frame; on the
    // screen the part beyond the plan window is cut off, a printed page
    // gets it whole.
    m_picture.m_bStretch = 1;
    m_picture.vDraw(pDC, nMode);
}
