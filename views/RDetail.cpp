/*
 * Places a part of the world on a printed page at a scale, with display settings and layers of its
 * own. vDraw lends the view a temporary transform and lets it draw through that, clipped to the
 * frame that rcGetFrame computes. Drawing and editing reach the settings through getters that the
 * derived kinds replace: CRDocAsDetail refreshes its copies from the active window until the user
 * edits them, and CRViewPortWithDetail hands out its viewport's show mode. For a print preview the
 * detail's place in the window is recorded as well.
 */
#include "views/RDetail.h"

#include "core/GeomFunc.h"

#include "app/KapDoc.h"
#include "app/KapDocSerializeSupport.h"
#include "app/KapMDIChildFrame.h"
#include "app/ProjectFileHead.h"
#include "dialogs/RPropSheet.h"
#include "dialogs/RShowPage.h"
#include "drawing/RShowMode.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxGeom.h"
#include "platform/afx/ui/AfxMenu.h"
#include "platform/afx/ui/AfxPreview.h"
#include "platform/afx/ui/AfxPrintDlg.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "project/RLayerDlg.h"
#include "project/RLayers.h"
#include "project/SettingsResolver.h"
#include "runtime/AppUtils.h"
#include "runtime/MenuHelpers.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RViewPort.h"
#include "views/RViewTransform.h"

IMPLEMENT_SERIAL(CRDetail, CObject, 1)
IMPLEMENT_SERIAL(CRDocAsDetail, CRDetail, 1)
IMPLEMENT_SERIAL(CRViewPortWithDetail, CRDetail, 1)

namespace kvdetail {
// Older projects keep the scale as a whole number, and before this format
// a detail had no display flags or layers of its own.
constexpr short nFormatRealScale = 326;
constexpr short nFormatOwnSettings = 263;
constexpr int nFlagShowAllLayers = 26;
constexpr int nFlagModelUpdate = 29;
constexpr int nFlagLevel = 37;
constexpr int nPrintUpdateStage = 128;
constexpr short nSectionPrinter = 1;
constexpr short nKeyEnlarge = 11;
// The area drawn around the detail's world rectangle, so that objects
// reaching into it are not cut short before the frame clips them.
constexpr double dClipMargin = 1000.0;

CKapDoc* pDocOf(CArchive& ar)
{
    return dynamic_cast<CKapDoc*>(ar.m_pDocument);
}

// The page rectangle counts from the sheet's corner, the device from the
// corner of its printable area: the distance between them in logical units.
SIZE sizePhysicalOffset(CDC* pDC)
{
    // The capabilities are in device pixels. Converting a SIZE rather than a point keeps the
    // mapping's origin out of the result.
    SIZE size = {pDC->GetDeviceCaps(PHYSICALOFFSETX), pDC->GetDeviceCaps(PHYSICALOFFSETY)};
    pDC->DPtoLP(&size);
    return size;
}

// The drawing-options sheet's caption: the detail menu's command text.
CString strPreferencesCaption()
{
    return strGetCommandText(CRDetail::ID_DRAWING_PREFERENCES, 0, CRDetail::ID_CONTEXT_MENU);
}
} // namespace kvdetail

CRDetail::CRDetail() : m_pShowMode(new CRShowMode), m_pLayers(new CRLayers) {}

CRDetail::CRDetail(const RECT& rcPage, const CGRect& rcWorld, const CRShowMode* pShowMode, const CRLayers* pLayers)
    : m_rcPage(rcPage), m_rcWorld(rcWorld),
      m_pShowMode(pShowMode != nullptr ? new CRShowMode(*pShowMode) : new CRShowMode),
      m_pLayers(pLayers != nullptr ? new CRLayers(*pLayers) : new CRLayers)
{
    // rcGetFrame subtracts left from right and bottom from top, so the world rectangle has to be
    // in order.
    m_rcWorld.vNormalize();
    m_nCurrentLayer = nGetActiveFrameLayer();
}

CRDetail::~CRDetail()
{
    delete m_pShowMode;
    delete m_pLayers;
}

void CRDetail::Serialize(CArchive& ar)
{
    CKapDoc* pDoc = kvdetail::pDocOf(ar);
    const short nFormat = pDoc != nullptr ? pDoc->m_nFormatVersion : (short)CRProjectFileHead::nCurrentFormat;
    if (ar.IsStoring())
    {
        for (LONG* p : {&m_rcPage.left, &m_rcPage.top, &m_rcPage.right, &m_rcPage.bottom})
            kvdocfile::vSerializeInt(ar, *p);
        ar << m_rcWorld;
        // Both directions must test the same format numbers. A scale of 49.6 written in an older
        // format is rounded to 50. Settings follow from 263 up, so a format between 263 and 326
        // holds a whole scale together with settings of its own.
        if (nFormat >= kvdetail::nFormatRealScale)
            ar << m_dScale;
        else
            ar << (int32_t)(m_dScale + 0.5);
        if (nFormat < kvdetail::nFormatOwnSettings)
            return;
        m_pShowMode->Serialize(ar);
        m_pLayers->Serialize(ar);
        ar << (int32_t)m_nCurrentLayer;
        return;
    }

    int32_t anPage[4] = {};
    if (ar.Read(anPage, sizeof(anPage)) < sizeof(anPage))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    m_rcPage = {anPage[0], anPage[1], anPage[2], anPage[3]};
    ar >> m_rcWorld;
    if (nFormat >= kvdetail::nFormatRealScale)
        ar >> m_dScale;
    else
    {
        int32_t nScale = 0;
        ar >> nScale;
        m_dScale = nScale;
    }
    if (nFormat >= kvdetail::nFormatOwnSettings)
    {
        m_pShowMode->Serialize(ar);
        m_pLayers->Serialize(ar);
        int32_t nLayer = 0;
        ar >> nLayer;
        m_nCurrentLayer = nLayer;
        return;
    }
    // A detail of an older project shows what the project's window shows.
    if (pDoc == nullptr)
        return;
    *m_pLayers = *pDoc->pGetLayers();
    // The layers come from the document, the show mode and current layer from its first view;
    // without a view the constructor's values stay.
    if (CKapView* pView = kvdocfile::pFirstView(*pDoc))
    {
        *m_pShowMode = pView->showMode;
        if (auto* pFrame = dynamic_cast<CKapMDIChildFrame*>(pView->GetParentFrame()))
            m_nCurrentLayer = pFrame->m_nCurLayer;
    }
}

void CRDetail::vDraw(CDC* pDC, CPrintInfo* /*pInfo*/, CRDrawContext* pCallerContext)
{
    CKapView* pView = pCallerContext != nullptr ? pCallerContext->pGetView() : nullptr;
    if (pDC == nullptr || pView == nullptr)
        return;

    const SIZE sizePhysical = kvdetail::sizePhysicalOffset(pDC);

    double dScale = m_dScale;
    if (nGetSetting(kvdetail::nSectionPrinter, kvdetail::nKeyEnlarge) != 0)
        dScale *= 1.4142;
    CRViewTransform transform;
    // The centre of the world rectangle is pinned to the centre of the page rectangle, less the
    // unprintable corner that the device does not count.
    transform.ptOffset.x = (m_rcPage.left + m_rcPage.right) / 2 - sizePhysical.cx;
    transform.ptOffset.y = (m_rcPage.top + m_rcPage.bottom) / 2 - sizePhysical.cy;
    transform.ptOrigin = CGPoint((m_rcWorld.left + m_rcWorld.right) / 2.0, (m_rcWorld.top + m_rcWorld.bottom) / 2.0);
    // A scale of 100 gives 10 / 100 = 0.1 logical units per world unit, so 10000 world units cover
    // 1000 on the page. With the setting above on, 100 becomes 141.42 and the factor about 0.0707.
    transform.dScaleX = 10.0 / dScale;
    transform.dScaleY = 10.0 / dScale;

    // The view's passes draw through the view's current mapping.
    CRViewTransform* pViewTransform = pView->pCurTransform;
    // The transform is a local of this call, so the view must get its old pointer back before the
    // return. The inner block ends first, so the context is gone while the transform is still in
    // place.
    pView->pCurTransform = &transform;
    {
        CRDrawSetup setup(pGetShowMode(), pGetLayers(), nGetCurrentLayer());
        CRDrawContext context(pDC, pView, CRDrawContext::OUTPUT_PRINTER, false, &setup);
        CGRect rcClip = m_rcWorld;
        rcClip.vInflate(kvdetail::dClipMargin, kvdetail::dClipMargin);
        context.vSetClipRect(rcClip);

        // Saved before the clip is narrowed; RestoreDC lifts the clip again, so whatever is drawn
        // next on the page is not cut by this frame.
        const int nSaved = pDC->SaveDC();
        vUpdateScreenRect(pDC);
        CRect rcClipFrame(rcFrameOnDevice(pDC));
        // rcGetFrame puts the world's top at the larger number, so the rectangle arrives inverted
        // for some mappings and is ordered before clipping.
        rcClipFrame.NormalizeRect();
        pDC->IntersectClipRect(&rcClipFrame);
        pView->vDrawForOutput(pDC, &context, CRDrawContext::OUTPUT_PRINTER);
        pDC->RestoreDC(nSaved);
    }
    pView->pCurTransform = pViewTransform;
}

void CRDetail::vCentreAt(POINT pt)
{
    const int nWidth = m_rcPage.right - m_rcPage.left;
    const int nHeight = m_rcPage.bottom - m_rcPage.top;
    // Only left and top are moved by the offset; right and bottom are rebuilt from the size, which
    // therefore stays exact. A page from 0 to 100 centred at 80 gets dx = 30 and runs from 30 to
    // 130.
    const int dx = pt.x - (m_rcPage.left + m_rcPage.right) / 2;
    const int dy = pt.y - (m_rcPage.top + m_rcPage.bottom) / 2;
    m_rcPage.left += dx;
    m_rcPage.top += dy;
    m_rcPage.right = m_rcPage.left + nWidth;
    m_rcPage.bottom = m_rcPage.top + nHeight;
}

void CRDetail::vMoveBy(SIZE sizeOffset)
{
    m_rcPage.left += sizeOffset.cx;
    m_rcPage.right += sizeOffset.cx;
    m_rcPage.top += sizeOffset.cy;
    m_rcPage.bottom += sizeOffset.cy;
}

RECT CRDetail::rcGetFrame()
{
    // A damaged file's page and world rectangles may hold any numbers: the
    // sums are made wide and the frame lands at the edge of the device.
    const double dCentreX = double((LONGLONG(m_rcPage.left) + m_rcPage.right) / 2);
    const double dCentreY = double((LONGLONG(m_rcPage.top) + m_rcPage.bottom) / 2);
    // Half of the drawn size: 10000 world units at a scale of 100 give 10000 * 5 / 100 = 500
    // either side of the centre, the same 1000 that a factor of 10 / 100 yields.
    const int nHalfWidth = nDeviceCoordinate((m_rcWorld.right - m_rcWorld.left) * 5.0 / m_dScale);
    const int nHalfHeight = nDeviceCoordinate((m_rcWorld.top - m_rcWorld.bottom) * 5.0 / m_dScale);
    return {nDeviceCoordinate(dCentreX - nHalfWidth), nDeviceCoordinate(dCentreY + nHalfHeight),
            nDeviceCoordinate(dCentreX + nHalfWidth), nDeviceCoordinate(dCentreY - nHalfHeight)};
}

int CRDetail::iContextMenu(POINT ptScreen, CWnd* pWnd)
{
    // Loaded anew for each call, so the items vUpdateMenu removes are back the next time. Without
    // TPM_RETURNCMD the chosen command goes to pWnd as a message.
    CMenu menu;
    if (!menu.LoadMenu(m_nContextMenu))
        return 0;
    CMenu* pPopup = menu.GetSubMenu(m_nContextSubMenu);
    if (pPopup == nullptr)
        return 0;
    vUpdateMenu(pPopup);
    return pPopup->TrackPopupMenu(TPM_CENTERALIGN | TPM_LEFTBUTTON, ptScreen.x, ptScreen.y, pWnd);
}

bool CRDetail::bEditScale(CWnd* pParent)
{
    CRScaleDlg dlg(pParent);
    dlg.m_dScale = m_dScale;
    if (dlg.DoModal() != IDOK)
        return false;
    m_dScale = dlg.m_dScale;
    return true;
}

bool CRDetail::bRunDrawingPreferences()
{
    CRShowMode* pShowMode = pGetShowMode();
    if (pShowMode == nullptr)
        return false;
    CRPropertySheet sheet(kvdetail::strPreferencesCaption());
    CRShowPage page(pShowMode);
    const short nLevel = pShowMode->nGetFlag(kvdetail::nFlagLevel);
    page.m_nLevel = nLevel;
    sheet.AddPage(&page);
    if (sheet.DoModal() != IDOK)
        return false;
    pShowMode->vSetFlag(kvdetail::nFlagLevel, page.m_nLevel);
    const bool bChanged = page.m_nLevel != nLevel || page.m_bChanged;
    if (pShowMode->uGetFlag(kvdetail::nFlagModelUpdate) != 0 && bChanged)
        if (CKapDoc* pDoc = pGetActiveDoc())
            pDoc->vUpdateModel(kvdetail::nPrintUpdateStage);
    return true;
}

bool CRDetail::bEditProperties()
{
    return bRunDrawingPreferences();
}

bool CRDetail::bEditLayers()
{
    CRShowMode* pShowMode = pGetShowMode();
    CRLayers* pLayers = pGetLayers();
    if (pShowMode == nullptr || pLayers == nullptr)
        return false;
    // The sheet is given the layer object itself, while the current layer and the show-all flag
    // are copied back only on OK.
    CRLayerDlg sheet(pGetActiveDoc(), pLayers);
    sheet.m_nCurrentLayer = nGetCurrentLayer();
    sheet.m_bShowAll = pShowMode->uGetFlag(kvdetail::nFlagShowAllLayers) != 0 ? TRUE : FALSE;
    if (sheet.DoModal() != IDOK)
        return false;
    m_nCurrentLayer = sheet.m_nCurrentLayer;
    pShowMode->vSetFlag(kvdetail::nFlagShowAllLayers, sheet.m_bShowAll ? 1 : 0);
    return true;
}

CRShowMode* CRDetail::pGetShowMode() { return m_pShowMode; }

CRLayers* CRDetail::pGetLayers() { return m_pLayers; }

int CRDetail::nGetCurrentLayer() { return m_nCurrentLayer; }

void CRDetail::vUpdateMenu(CMenu* pPopup)
{
    if (pPopup == nullptr)
        return;
    CKapDoc* pDoc = pGetActiveDoc();
    // A document without layers loses the command altogether, where m_bNoLayers below only greys
    // it. Without an active document it stays.
    if (pDoc != nullptr && !pDoc->bUseLayers())
        pPopup->RemoveMenu(ID_LAYER, MF_BYCOMMAND);
    pPopup->RemoveMenu(ID_DELETE, MF_BYCOMMAND);
    if (m_bNoProperties)
        pPopup->EnableMenuItem(ID_PROPERTIES, MF_BYCOMMAND | MF_GRAYED);
    if (m_bNoLayers)
        pPopup->EnableMenuItem(ID_LAYER, MF_BYCOMMAND | MF_GRAYED);
}

RECT rcPageToLogical(const RECT& rcPage, bool bYUp)
{
    if (!bYUp)
        return rcPage;
    return {rcPage.left, -rcPage.top, rcPage.right, -rcPage.bottom};
}

bool bYUpwards(CDC* pDC)
{
    if (pDC == nullptr)
        return false;
    // Two points 1000 units apart stay distinct on the device even where one unit is less than a
    // pixel. If the second lands at the smaller device y, logical y runs upwards.
    POINT aPoints[2] = {{0, 0}, {0, 1000}};
    pDC->LPtoDP(aPoints, 2);
    return aPoints[1].y < aPoints[0].y;
}

RECT CRDetail::rcFrameOnDevice(CDC* pDC)
{
    // Where the detail's mapping puts the drawing: from the printable area's
    // corner, as the drawing itself.
    CRect rcFrame(rcGetFrame());
    if (pDC != nullptr)
    {
        const SIZE sizePhysical = kvdetail::sizePhysicalOffset(pDC);
        rcFrame.OffsetRect(-sizePhysical.cx, -sizePhysical.cy);
    }
    return rcPageToLogical(rcFrame, bYUpwards(pDC));
}

void CRDetail::vUpdateScreenRect(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    RECT rc = rcFrameOnDevice(pDC);
    pDC->LPtoDP(&rc);
    vSetPreviewRect(pDC, rc);
}

void CRDetail::vSetPreviewRect(CDC* pDC, const RECT& rcDevice)
{
    // On a device other than a preview the cast gives null and m_rcScreen keeps its value.
    auto* pPreview = dynamic_cast<CPreviewDC*>(pDC);
    if (pPreview == nullptr)
        return;
    // The preview device already draws at the resolution of the page as
    // shown; only the page's place in the preview window is added.
    const CPoint ptOrigin = pPreview->GetViewportOrg() + pPreview->m_ptPageOnScreen;
    m_rcScreen = {rcDevice.left + ptOrigin.x, rcDevice.top + ptOrigin.y, rcDevice.right + ptOrigin.x,
                  rcDevice.bottom + ptOrigin.y};
}

// Brings the detail's layers in line with the document's: ids the document lacks are removed, the
// rest take the document's names. With own layers 1 and 2, document layers 2 and 3, layer 1
// current and 2 as the replacement, layer 1 goes, 2 becomes current and keeps its visibility, and
// 3 arrives with the document's.
void CRDetail::vMergeLayers(const CRLayers& docLayers, int nReplaceLayer)
{
    for (const bool bBackground : {false, true})
    {
        CUIntArray aDocIds, aOwnIds;
        CStringArray aDocNames;
        if (bBackground)
        {
            docLayers.vGetBackgroundIds(aDocIds);
            docLayers.vGetBackgroundNames(aDocNames);
            m_pLayers->vGetBackgroundIds(aOwnIds);
        }
        else
        {
            docLayers.vGetLayerIds(aDocIds);
            docLayers.vGetLayerNames(aDocNames);
            m_pLayers->vGetLayerIds(aOwnIds);
        }
        auto bHolds = [](const CUIntArray& aIds, UINT nId) {
            for (INT_PTR i = 0; i < aIds.GetSize(); ++i)
                if (aIds[i] == nId)
                    return true;
            return false;
        };
        // aOwnIds was filled before any removal, so removing does not disturb the loop, and
        // further down it still tells which layers were there before.
        for (INT_PTR i = 0; i < aOwnIds.GetSize(); ++i)
        {
            const int nId = (int)aOwnIds[i];
            if (bHolds(aDocIds, aOwnIds[i]))
                continue;
            m_pLayers->bRemoveLayer(nId);
            if (!bBackground && nId == m_nCurrentLayer)
                m_nCurrentLayer = nReplaceLayer;
        }
        for (INT_PTR i = 0; i < aDocIds.GetSize(); ++i)
        {
            const int nId = (int)aDocIds[i];
            const bool bVisible = bHolds(aOwnIds, aDocIds[i]) ? m_pLayers->bIsLayerVisible(nId)
                                                              : docLayers.bIsLayerVisible(nId);
            m_pLayers->vSetLayer(nId, i < aDocNames.GetSize() ? aDocNames[i] : CString(), bVisible, bBackground);
        }
    }
}

CRDocAsDetail::CRDocAsDetail()
{
    m_nContextSubMenu = 1;
}

CRDocAsDetail::CRDocAsDetail(CKapDoc* pDoc) : m_pDoc(pDoc)
{
    m_nContextSubMenu = 1;
}

void CRDocAsDetail::Serialize(CArchive& ar)
{
    CRDetail::Serialize(ar);
    if (ar.IsStoring())
        ar << (BYTE)(m_bFollowView != 0 ? 1 : 0);
    else
        ar >> m_bFollowView;
}

void CRDocAsDetail::vMoveBy(SIZE sizeOffset)
{
    if (m_pDoc == nullptr)
        return;
    // The frame is measured from the view and not taken from m_rcPage, so the move goes into the
    // document's print offsets.
    m_pDoc->m_nPrintOffsetX += sizeOffset.cx;
    m_pDoc->m_nPrintOffsetY += sizeOffset.cy;
}

RECT CRDocAsDetail::rcGetFrame()
{
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return {0, 0, 0, 0};
    CGRect rcExtent;
    pView->vMeasureDetailExtents(rcExtent, this);
    return pView->rcToDevice(rcExtent);
}

bool CRDocAsDetail::bEditProperties()
{
    if (!CRDetail::bEditProperties())
        return false;
    // Following has to end with the edit, or the next pGetShowMode would copy the view's mode over
    // it. A cancel keeps following.
    m_bFollowView = 0;
    return true;
}

bool CRDocAsDetail::bEditLayers()
{
    if (!CRDetail::bEditLayers())
        return false;
    m_bFollowView = 0;
    return true;
}

CRShowMode* CRDocAsDetail::pGetShowMode()
{
    // Assigned into the detail's own object, so the pointer handed out stays the same while its
    // contents are refreshed. With no active view the last copy is used.
    if (m_bFollowView)
        if (CKapView* pView = pGetActiveKapView())
            *m_pShowMode = pView->showMode;
    return m_pShowMode;
}

CRLayers* CRDocAsDetail::pGetLayers()
{
    if (m_bFollowView)
        if (CKapDoc* pDoc = pGetActiveDoc())
            *m_pLayers = *pDoc->pGetLayers();
    return m_pLayers;
}

int CRDocAsDetail::nGetCurrentLayer()
{
    if (m_bFollowView)
        m_nCurrentLayer = nGetActiveFrameLayer();
    return m_nCurrentLayer;
}

void CRDocAsDetail::vUpdateMenu(CMenu* pPopup)
{
    if (pPopup != nullptr && m_bFollowView)
        pPopup->RemoveMenu(ID_RESET, MF_BYCOMMAND);
    CRDetail::vUpdateMenu(pPopup);
}

CRScaleDlg::CRScaleDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CRScaleDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SCALE, m_dScale);
    // The check has to follow its DDX call directly, as it refers to the control exchanged last.
    // The lower limit of 1 keeps a typed 0 out of the divisions by the scale.
    DDV_MinMaxDouble(pDX, m_dScale, 1.0, 10000.0);
}

CRViewPortWithDetail::CRViewPortWithDetail(int nPanelKind, CRViewPort* pViewPort)
    : m_nPanelKind(nPanelKind), m_pViewPort(pViewPort)
{
}

// The viewport passed to the constructor belongs to this object from then on.
CRViewPortWithDetail::~CRViewPortWithDetail() { delete m_pViewPort; }

// Edits made in the base class's dialogs thus reach the viewport's own show mode; without a
// viewport the null makes those dialogs return false.
CRShowMode* CRViewPortWithDetail::pGetShowMode() { return m_pViewPort != nullptr ? m_pViewPort->pGetShowMode() : nullptr; }
