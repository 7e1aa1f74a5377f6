/*
 * Paints the preview in one pass: white background, the surfaces that pass the layer filter, then
 * the outline of the current truss area on top. The mapping is refitted to the extents of the
 * active view at each paint, so the preview follows that view and not its own measurement of the
 * surfaces. Without a document, a device context or an active view nothing is drawn.
 */
#include "core/RAreaView.h"

#include "app/KapDoc.h"
#include "app/KapMDIChildFrame.h"
#include "core/GPointArray.h"
#include "platform/afx/ui/AfxDC.h"
#include "roof/RRoofSurface.h"
#include "roofgen/RTrussArea.h"
#include "runtime/TypeSelect.h"
#include "trussedit/CollectSurfaces.h"
#include "view3d/RColorTable.h"
#include "views/KapView.h"

#include <vector>

namespace kvareaview
{
constexpr int nShowAllLayersFlag = 26;
constexpr short nCeilingColour = 27;
constexpr short nRoofColour = 3;

// Starting at the last point makes the loop close the outline by itself: for a triangle the pen
// moves to point 2 and draws to 0, 1 and 2, which gives all three edges.
void vDrawClosed(CDC* pDC, const CGViewFit& map, const CGPointArray& aPoints)
{
    if (aPoints.GetSize() == 0)
        return;
    pDC->MoveTo(map.GetDevicePoint(aPoints[aPoints.GetSize() - 1]));
    for (INT_PTR i = 0; i < aPoints.GetSize(); ++i)
        pDC->LineTo(map.GetDevicePoint(aPoints[i]));
}
}

CRAreaView::CRAreaView() : m_pDoc(pGetActiveDoc()) {}

void CRAreaView::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    using namespace kvareaview;
    CDC* pDC = lpDrawItemStruct != nullptr ? CDC::FromHandle(lpDrawItemStruct->hDC) : nullptr;
    CKapView* pView = pGetActiveKapView();
    if (m_pDoc == nullptr || pDC == nullptr || pView == nullptr)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    // An extent without width or height keeps the last mapping.
    m_map.bFitRect(pView->rcExtents, rcClient);

    CPen penWhite(PS_SOLID, 1, RGB(255, 255, 255));
    CBrush brushWhite(RGB(255, 255, 255));
    CPen* pOldPen = pDC->SelectObject(&penWhite);
    CBrush* pOldBrush = pDC->SelectObject(&brushWhite);
    pDC->Rectangle(&rcClient);

    CObArray aSurfaces, aShown;
    vCollectSurfaces(m_pDoc, true, aSurfaces);
    CRLayerFilter filter;
    auto* pFrame = dynamic_cast<CKapMDIChildFrame*>(pView->GetParentFrame());
    // The current layer comes from the frame window around the view; a view in another kind of
    // frame falls back to layer 0.
    filter.nCurrentLayer = pFrame != nullptr ? pFrame->m_nCurLayer : 0;
    filter.bNormalAlways = pView->showMode.nGetFlag(nShowAllLayersFlag) != 0 ? 1 : 0;
    filter.pLayers = m_pDoc->pGetLayers();
    vFilterByLayer(filter, aSurfaces, aShown);

    CPen penCeiling(PS_SOLID, 1, crGetShadedColor(nCeilingColour, false, -1));
    CPen penRoof(PS_SOLID, 1, crGetShadedColor(nRoofColour, false, -1));
    for (INT_PTR i = 0; i < aShown.GetSize(); ++i)
    {
        auto* pSurface = static_cast<CRRoofSurface*>(aShown.GetAt(i));
        pDC->SelectObject(pSurface->bIsCeiling() ? &penCeiling : &penRoof);
        vDrawClosed(pDC, m_map, pSurface->pGetPolygon());
        // The coloured pen is taken out of the device after each surface, as both pens are locals
        // that must not be selected when they are destroyed.
        pDC->SelectObject(&penWhite);
    }

    if (CRTrussArea* pArea = CRTrussArea::pGetCurrent())
    {
        // Filled with the brush in the device, so the area stands out white.
        const CGPointArray& aOutline = pArea->aGetOutline();
        if (aOutline.GetSize() > 0)
        {
            // Polygon needs the device points in one contiguous array, and unlike vDrawClosed it
            // closes the outline itself.
            std::vector<POINT> aPoints;
            for (INT_PTR i = 0; i < aOutline.GetSize(); ++i)
                aPoints.push_back(m_map.GetDevicePoint(aOutline[i]));
            CPen penArea(PS_SOLID, 1, RGB(128, 128, 128));
            pDC->SelectObject(&penArea);
            pDC->Polygon(aPoints.data(), (int)aPoints.size());
            pDC->SelectObject(&penWhite);
        }
    }
    // The old brush and pen go back before the local ones are destroyed, since GDI cannot delete
    // an object that is still selected.
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}
