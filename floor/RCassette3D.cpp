// A cassette in the 3D view: a translucent sheet at its members' top level,
// so that the members inside stay visible.
#include "floor/RCassette.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "printing/RPrintColor.h"
#include "view3d/RChordFaces.h"
#include "view3d/RFaceDraw.h"
#include "view3d/RPolygonCollector.h"
#include "view3d/RRenderer.h"
#include "view3d/RSceneExport.h"

namespace kvcassette3d
{
constexpr int nColorClass = 34;
constexpr double dTextureScale = 400.0;
// The divisor must stay a floating-point number: this gives an opacity of 0.25, while the integer
// division 75 / 100 would give 0 and an opaque sheet.
constexpr double dOwnAlpha = 1.0 - 75 / 100.0;
constexpr double dHighlightAlpha = 1.0 - 70 / 100.0;
constexpr int nSelectionTruss = 2;
} // namespace kvcassette3d

void CRCassette::vDraw3D(CRRenderer* pRenderer, int nMode)
{
    using namespace kvcassette3d;
    // Without an outline nothing is drawn, and no record is written to the export either.
    if (m_aPnts.GetSize() == 0)
        return;
    const bool bExport = bIsExportMode(nMode);
    if (bExport)
        vSceneWriteString("$Cassette " + m_csMark + "\n");
    CKapDoc* pDoc = pGetActiveDoc();
    const CKapApp* pApp = pGetKapApp();
    // The highlight colour comes from the document, so it needs one as well as a renderer in its
    // highlight pass. It is suppressed in truss selection mode; without an application object that
    // mode counts as off.
    const bool bHighlight = pRenderer != nullptr && pRenderer->bHighlightPass() && pDoc != nullptr &&
                            (pApp == nullptr || pApp->m_n3DSelectionMode != nSelectionTruss);
    if (bHighlight)
        vGLColorAlpha(pDoc->m_crHighlight3D, dHighlightAlpha);
    else
        vGLColorAlpha(pGetColor()->crGetEffective(nColorClass), dOwnAlpha);
    CGPointArray aOutline;
    vGetOutline3D(aOutline);
    vSceneDrawPolygon(aOutline, nFaceModeFilled, dTextureScale, true);
    CRPolygonCollector* pCollector = pGetPolygonCollector();
    vCollectorEndPolygon(pCollector);
    vSolidAddFace(&aOutline);
    // Only an export flushes the collector here, after the polygon has been closed.
    if (bExport)
        vCollectorFlush(pCollector);
}
