// One cassette on its own, as its paper-view panel and its printed sheet
// show it: its members, its braces and its decking, seen from a camera that
// frames the cassette alone.
#include "view3d/RRenderer.h"
#include "view3d/RTranslucentState.h"

#include "app/KapDoc.h"
#include "bracing/RBrace.h"
#include "floor/RCassette.h"
#include "floor/RDeckingBoundary.h"
#include "floor/RDeckingComponent.h"
#include "platform/gl/GL.h"
#include "platform/gl/GLCalls.h"
#include "project/RLightSettings.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "view3d/RChordFaces.h"
#include "view3d/RPolygonCollector.h"
#include "view3d/RSceneExport.h"

#include <algorithm>
#include <cmath>

namespace kvrendererpanel
{
constexpr int nTrussTextureSlot = 3;
// The panel is seen a little from the side, so that its depth shows.
constexpr double dPanelTurn = 30.0;

// Lighting and its first light stay on for the life of the object. The destructor switches both
// off rather than restoring what was set before, so whatever draws after the panel scene has to
// turn lighting on itself.
class CLitScene
{
public:
    CLitScene()
    {
        glSink().vEnable(GL_LIGHTING);
        glSink().vEnable(GL_LIGHT0);
    }
    ~CLitScene()
    {
        glSink().vDisable(GL_LIGHT0);
        glSink().vDisable(GL_LIGHTING);
    }
    CLitScene(const CLitScene&) = delete;
    CLitScene& operator=(const CLitScene&) = delete;
};

// The panel shows its cassette whole, for the time it draws.
class CAllObjects
{
public:
    explicit CAllObjects(bool& bAll) : m_bAll(bAll), m_bWas(bAll) { m_bAll = true; }
    ~CAllObjects() { m_bAll = m_bWas; }
    CAllObjects(const CAllObjects&) = delete;
    CAllObjects& operator=(const CAllObjects&) = delete;

private:
    bool& m_bAll;
    bool m_bWas;
};

// An axis without values has its centre at 0 and no extent.
template <class TMin, class TMax> double dCentre(const TMin& lo, const TMax& hi)
{
    // Both ends must be set, or the axis counts as flat at 0. With ends 2000 and 8000 the centre
    // is 5000 and dExtent gives 6000.
    return lo.bIsSet() && hi.bIsSet() ? (lo.GetValue() + hi.GetValue()) / 2.0 : 0.0;
}
template <class TMin, class TMax> double dExtent(const TMin& lo, const TMax& hi)
{
    return lo.bIsSet() && hi.bIsSet() ? hi.GetValue() - lo.GetValue() : 0.0;
}
constexpr double dDegree = 3.14159265358979323846 / 180.0;
} // namespace kvrendererpanel

CRMetalWebMap& CRRenderer::GetPanelWebMap()
{
    static CRMetalWebMap s_webs;
    return s_webs;
}

void CRRenderer::vRenderPanel(CRCassette* pPanel, int nMode)
{
    CGLSink& gl = glSink();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.vPushMatrix();
    vLoadTextures();
    vApplyCameraForDetail(pPanel);
    vDrawPanelScene(pPanel, nMode);
    gl.vPopMatrix();
    glFinish();
}

// Rebuilds m_extent from scratch. Layers and show flags play no part here, so hiding a member or
// the decking leaves the framing as it was.
void CRRenderer::vGetPanelExtents(CRCassette* pPanel)
{
    m_extent = CRExtent();
    if (pPanel == nullptr)
        return;
    if (CRDeckingBoundary* pBoundary = pPanel->pGetDeckingBoundary())
        for (INT_PTR i = 0; i < pBoundary->m_arComponents.GetSize(); ++i)
            if (auto* pComponent = dynamic_cast<CRDeckingComponent*>(pBoundary->m_arComponents.GetAt(i)))
                pComponent->vUpdateExtents(m_extent);
    for (INT_PTR i = 0; i < pPanel->m_arMembers.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRObject*>(pPanel->m_arMembers.GetAt(i)))
            pTruss->vUpdateExtents(m_extent);
    for (INT_PTR i = 0; i < pPanel->m_arBraces.GetSize(); ++i)
        if (auto* pBrace = dynamic_cast<CRObject*>(pPanel->m_arBraces.GetAt(i)))
            pBrace->vUpdateExtents(m_extent);
    pPanel->vUpdateExtents(m_extent);
}

// OpenGL applies the last call to a point first, so the steps read from the bottom up: the
// cassette's centre goes to the origin, the model is turned, shifted by m_adTarget, scaled, and
// last turned to the viewer. Swapping two steps moves the point the cassette turns about.
void CRRenderer::vApplyCameraForDetail(CRCassette* pPanel)
{
    using namespace kvrendererpanel;
    vGetPanelExtents(pPanel);
    const CRExtent& e = m_extent;
    const double adCentre[3] = {dCentre(e.m_xMin, e.m_xMax), dCentre(e.m_yMin, e.m_yMax),
                                dCentre(e.m_zMin, e.m_zMax)};
    const double dSize = std::max({dExtent(e.m_xMin, e.m_xMax), dExtent(e.m_yMin, e.m_yMax),
                                   dExtent(e.m_zMin, e.m_zMax)});
    // The longest side is scaled to 2 units: an extent of 8000 gives 0.00025. An empty or almost
    // flat extent takes the factor 2 instead of dividing by nearly zero.
    const double s = std::fabs(dSize) < 0.001 ? 2.0 : 2.0 / dSize;
    CGLSink& gl = glSink();
    const double dPitch = dLookPitch * dDegree;
    // The axis is the y axis already tilted by the pitch, so this turn followed by the pitch
    // equals pitching the view and then turning about plain y. At pitch 0 the axis is (0, 1, 0).
    gl.vRotate(dLookTurn, 0.0, std::cos(dPitch), std::sin(dPitch));
    gl.vRotate(dLookPitch, 1.0, 0.0, 0.0);
    // OpenGL transforms a light by the matrix current when it is set. Here that matrix has the
    // view turns but not yet the model's own rotation, so the light does not follow the cassette's
    // angle.
    if (m_pLight != nullptr)
        m_pLight->vSetLightDirection();
    glScaled(s, s, s);
    gl.vTranslate(m_adTarget[0], m_adTarget[1], m_adTarget[2]);
    const double dAngle = pPanel != nullptr ? pPanel->dGetAngle() : 0.0;
    vRotateModel(dTilt, dRoll, dAzimuth + dAngle + dPanelTurn);
    gl.vTranslate(-adCentre[0], -adCentre[1], -adCentre[2]);
    vStoreInverse();
}

// Draws in the order blending needs: trusses, bracing and opaque decking first, then the webs, the
// transparent decking and the cassette itself over them. The webs are not known beforehand;
// drawing the trusses collects them.
void CRRenderer::vDrawPanelScene(CRCassette* pPanel, int nMode)
{
    using namespace kvrendererpanel;
    if (pPanel == nullptr)
        return;
    vSetDefaultMaterial();
    CLitScene lit;
    CAllObjects all(m_bAllObjects);
    vSetSceneTransform(m_adInverse);
    CRMetalWebMap& webs = GetPanelWebMap();
    // The map is static and still holds the webs of the last panel drawn. Without emptying it they
    // would be drawn into this one, even when vDrawPanelTrusses returns early.
    webs.vRemoveAll();
    if (m_pLight != nullptr)
        vSetMaterial(m_pLight->m_afTruss);
    vDrawPanelTrusses(pPanel, nMode, webs);
    vDrawPanelBracing(pPanel, nMode);
    // The truss and brace drawing in between may change these states, and vDrawDecking sets
    // neither of them itself.
    glSink().vEnable(GL_LIGHTING);
    glSink().vEnable(GL_TEXTURE_2D);
    CObArray aOpaque, aTransparent;
    if (pPanel->pGetDeckingBoundary() != nullptr) {
        vSplitPanelDecking(pPanel, aOpaque, aTransparent);
        vDrawDecking(nMode, aOpaque);
    }
    vDrawSortedWebs(webs, true, true, nMode);
    if (m_pLight != nullptr)
        vSetMaterial(m_pLight->m_afRoof);
    vDrawDecking(nMode, aTransparent);
    vDrawPanelCassettes(pPanel, nMode);
}

void CRRenderer::vDrawPanelTrusses(CRCassette* pPanel, int nMode, CRMetalWebMap& webs)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pPanel == nullptr || !bTrussesShown() || m_pShow == nullptr)
        return;
    // Clears the chord face key on every way out of the loop, an exception included.
    struct CClearFaceKey
    {
        ~CClearFaceKey() { vChordFacesSetKey(nullptr); }
    } clearKey;
    CRTrussAr* pAll = pDoc->pGetTrussAr();
    const int nMembers = int(pPanel->m_arMembers.GetSize());
    for (int i = 0; i < nMembers; ++i) {
        auto* pTruss = DYNAMIC_DOWNCAST(CRTruss, pPanel->m_arMembers.GetAt(i));
        if (pTruss == nullptr || !bPassesLayer(pTruss) || !pTruss->bIsShownIn(*m_pShow))
            continue;
        vBindTexture(kvrendererpanel::nTrussTextureSlot);
        // The truss's first place in the document's list, or -1 when the document does not hold
        // it.
        int nIndex = -1;
        for (INT_PTR k = 0; k < pAll->GetSize(); ++k)
            if (pAll->GetAt(k) == pTruss) {
                nIndex = int(k);
                break;
            }
        CRTrussDrawInfo info;
        info.vInit(nMembers, nIndex);
        pTruss->vDraw3D(this, true, true, nMode, info, &webs);
    }
}

// Unlike vDrawBracing, this asks for faces and lines alike, whatever flags 24 and 21 say.
void CRRenderer::vDrawPanelBracing(CRCassette* pPanel, int nMode)
{
    if (pPanel == nullptr || !bShow(38))
        return;
    for (INT_PTR i = 0; i < pPanel->m_arBraces.GetSize(); ++i) {
        auto* pBrace = DYNAMIC_DOWNCAST(CRBrace, pPanel->m_arBraces.GetAt(i));
        if (pBrace != nullptr && bPassesLayer(pBrace))
            pBrace->vDraw3D(this, true, true, nMode);
    }
}

void CRRenderer::vSplitPanelDecking(CRCassette* pPanel, CObArray& aOpaque, CObArray& aTransparent)
{
    CRDeckingBoundary* pBoundary = pPanel != nullptr ? pPanel->pGetDeckingBoundary() : nullptr;
    if (pBoundary == nullptr || !bShow(66))
        return;
    // One flag decides for the whole deck, so one of the two arrays gets nothing from this call.
    CObArray& aTarget = bShow(69) ? aTransparent : aOpaque;
    for (INT_PTR i = 0; i < pBoundary->m_arComponents.GetSize(); ++i)
        if (auto* pComponent = dynamic_cast<CRDeckingComponent*>(pBoundary->m_arComponents.GetAt(i)))
            aTarget.Add(pComponent);
}

// Loads no selection name and skips the selection filter, both of which vDrawCassettes applies.
void CRRenderer::vDrawPanelCassettes(CRCassette* pPanel, int nMode)
{
    if (pPanel == nullptr || !bShow(57))
        return;
    CTranslucentState translucent;
    if (bPassesLayer(pPanel))
        pPanel->vDraw3D(this, nMode);
}
