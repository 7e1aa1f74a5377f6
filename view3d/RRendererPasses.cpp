// The renderer's passes over the model: which objects of the project each
// pass takes, in what GL state, and how it hands them to their own drawing.
#include "view3d/RRenderer.h"
#include "view3d/RTranslucentState.h"

#include "app/KapDoc.h"
#include "roof/RPlane.h"
#include "truss/MemberTextureCode.h"
#include "truss/Truss.h"
#include "truss/TrussDraw.h"
#include "walls/RWall.h"
#include "bracing/RBrace.h"
#include "core/R3DDrawingObject.h"
#include "floor/RCassette.h"
#include "floor/RDeckingComponent.h"
#include "loads/RLoadArea.h"
#include "platform/gl/GLCalls.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roofgen/RAutoSurfaces.h"
#include "trussdata/RChord.h"
#include "trussedit/CollectSurfaces.h"
#include "view3d/OpenGLView.h"
#include "view3d/RChordFaces.h"
#include "view3d/RFaceDraw.h"
#include "view3d/RRoofSurfaceDraw.h"

#include <map>
#include <optional>
#include <unordered_map>

namespace kvrendererpasses
{
// The texture slot of timber members.
constexpr int nTrussTextureSlot = 3;


// Faces seen from behind are drawn too while the pass runs.
class CNoCulling
{
public:
    // The destructor turns culling on without asking whether it was on before. Two of these must
    // not be nested, since the end of the inner one would bring culling back for the rest of the
    // outer pass.
    CNoCulling() { glSink().vDisable(GL_CULL_FACE); }
    ~CNoCulling() { glSink().vEnable(GL_CULL_FACE); }
    CNoCulling(const CNoCulling&) = delete;
    CNoCulling& operator=(const CNoCulling&) = delete;
};

// Lighting and texturing on before the pass and again after it.
class CLitTextured
{
public:
    // Turning the states on again at the end matters because the objects drawn in between may
    // switch them off, and the next pass would inherit that.
    CLitTextured() { vOn(); }
    ~CLitTextured() { vOn(); }
    CLitTextured(const CLitTextured&) = delete;
    CLitTextured& operator=(const CLitTextured&) = delete;

private:
    static void vOn()
    {
        glSink().vEnable(GL_LIGHTING);
        glSink().vEnable(GL_TEXTURE_2D);
    }
};
} // namespace kvrendererpasses

// The order of the tests is the rule: reduced mode draws lines whatever the flags say, and flag 58
// wins over flag 20. With 58 and 20 both on, a normal pass gets the transparent style; with
// neither, the solid one.
int CRRenderer::nGetSurfaceStyle(int nMode) const
{
    if (nMode == nModeReduced)
        return nSurfaceLines;
    if (bShow(58))
        return nSurfaceTransparent;
    if (bShow(20))
        return nSurfaceLines;
    return nSurfaceSolid;
}

void CRRenderer::vDrawWalls(int nMode, bool)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || !(bShow(25) || bShow(30)))
        return;
    // Walls are seen from inside and out, so no face is culled.
    kvrendererpasses::CNoCulling noCulling;
    if (!bShow(25))
        return;
    // The pass before may have left texturing off (the selection colour of
    // the previous frame's highlight does), which would draw the walls bare.
    kvrendererpasses::CLitTextured lit;
    CRWallAr* pWalls = pDoc->pGetWallAr();
    for (INT_PTR i = 0; i < pWalls->GetSize(); ++i) {
        auto* pWall = DYNAMIC_DOWNCAST(CRWall, pWalls->GetAt(i));
        // A null entry or one of another class fails the cast and is skipped, as in the other
        // passes. The layer and selection filters are asked per wall, so hiding one wall leaves
        // the rest of the pass unchanged.
        if (pWall == nullptr || !bPassesLayer(pWall) || !bPassesSelection(pWall))
            continue;
        pWall->vDraw3D(this, bShow(22), bShow(19), nMode);
    }
}

// One flag of each group has to be on: 7, 51 or 41 for what is shown, and 23, 20 or 58 for how.
// Flag 7 alone draws nothing. With only 58 from the second group the planes are still visited, but
// are told to draw neither of their two parts.
void CRRenderer::vDrawPlanes(int nMode)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || !(bShow(7) || bShow(51) || bShow(41)) || !(bShow(23) || bShow(20) || bShow(58)))
        return;
    kvrendererpasses::CLitTextured lit;
    CRObAr* pPlanes = pDoc->pGetPlaneAr();
    for (INT_PTR i = 0; i < pPlanes->GetSize(); ++i) {
        auto* pPlane = DYNAMIC_DOWNCAST(CRPlane, pPlanes->GetAt(i));
        if (pPlane == nullptr || !bPassesLayer(pPlane) || !bPassesSelection(pPlane))
            continue;
        pPlane->vDraw3D(this, bShow(23), bShow(20), nMode);
    }
}

// False without show settings, so a pass that has tested this may dereference m_pShow.
bool CRRenderer::bTrussesShown() const { return m_pShow != nullptr && bTrussOrPanelShown(*m_pShow); }

// Draws the pass's trusses and lets each add its metal webs to the map passed in, for vDrawWebTabs
// and vDrawSortedWebs to draw later. The map is not emptied here; a caller reusing one of the
// static maps has to do that first, or old webs stay in it.
void CRRenderer::vDrawTrusses(int nMode, bool bPicking, CRMetalWebMap& webs)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || !bTrussesShown() || !(bShow(24) || bShow(21)) || m_pShow == nullptr)
        return;
    // Undoes the pass's state on every exit below this point, exceptions included. Culling is put
    // back only if picking turned it off, while the chord face key is cleared in either case.
    struct CCullingAfterPicking
    {
        bool bPicking;
        ~CCullingAfterPicking()
        {
            if (bPicking)
                glSink().vEnable(GL_CULL_FACE);
            vChordFacesSetKey(nullptr);
        }
    } restore{bPicking};
    // In OpenGL's selection mode a culled face yields no hit, so with culling on a truss could not
    // be picked through a face turned away from the viewer.
    if (bPicking)
        glSink().vDisable(GL_CULL_FACE);
    CObArray aTrusses;
    vCollectPassTrusses(aTrusses);
    CRTrussAr* pAll = pDoc->pGetTrussAr();
    const int nCount = int(pAll->GetSize());
    // Each truss's place in the document's list, found once for the pass:
    // a search per truss made the pass quadratic in the house.
    std::unordered_map<const CObject*, int> mapIndex;
    mapIndex.reserve(size_t(nCount));
    // Runs backwards so that the first place wins when a truss is listed twice: at places 2 and 5,
    // 5 is stored first and then overwritten by 2. That matches the forward search in
    // vDrawPanelTrusses.
    for (int k = nCount - 1; k >= 0; --k)
        mapIndex[pAll->GetAt(k)] = k;
    // Ended before the culling is put back.
    std::optional<CRGLBatch> batch;
    // The batch exists only for modes that allow it. Otherwise the optional stays empty, and the
    // loop below skips its breaks.
    if (bBatchesTrussPass(nMode))
        batch.emplace(true);
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i) {
        auto* pTruss = DYNAMIC_DOWNCAST(CRTruss, aTrusses.GetAt(i));
        if (pTruss == nullptr || !bPassesLayer(pTruss) || !pTruss->bIsShownIn(*m_pShow))
            continue;
        // Line-only and reduced drawing leave the bound texture alone.
        if (bShow(24) && nMode != nModeReduced)
            vBindTexture(kvrendererpasses::nTrussTextureSlot);
        CRTrussDrawInfo info;
        // The count and index refer to the document's whole list, not to the trusses of this pass,
        // so a truss keeps its number when others are hidden. One missing from the list gets -1.
        const auto itIndex = mapIndex.find(pTruss);
        const int nIndex = itIndex == mapIndex.end() ? -1 : itIndex->second;
        info.vInit(nCount, nIndex);
        // A truss loads its design geometry on its first draw, and cutting
        // its members' holes there calls OpenGL past the sink.
        if (batch)
            batch->vBreakRun();
        pTruss->vDraw3D(this, bShow(24), bShow(21), nMode, info, &webs);
    }
}

// Sorts the collected surfaces by transparency so that the opaque ones can be drawn before the
// transparent ones. Both lists are only appended to. Layer and selection are not checked here;
// vDrawRoofSurfaces does that when it draws a list.
void CRRenderer::vSplitSurfaces(int nMode, CObArray& aOpaque, CObArray& aTransparent)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || !(bShow(7) || bShow(51) || bShow(41)) || !(bShow(23) || bShow(20) || bShow(58)))
        return;
    CObArray aSurfaces;
    vCollectSurfaces(pDoc, true, aSurfaces);
    // vDrawRoofSurfaces works out the style again from its own nMode, so both calls need the same
    // mode. Otherwise a surface sorted as opaque could be drawn as transparent.
    const int nStyle = nGetSurfaceStyle(nMode);
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i) {
        auto* pSurface = DYNAMIC_DOWNCAST(CRRoofSurface, aSurfaces.GetAt(i));
        if (pSurface == nullptr)
            continue;
        if (nGetSurfaceTransparency(nStyle, pSurface) != 0)
            aTransparent.Add(pSurface);
        else
            aOpaque.Add(pSurface);
    }
}

// Draws one of the lists made by vSplitSurfaces. An empty list returns before any GL state is
// touched.
void CRRenderer::vDrawRoofSurfaces(int nMode, const CObArray& aSurfaces)
{
    if (aSurfaces.GetSize() == 0 || !(bShow(23) || bShow(20) || bShow(58)))
        return;
    kvrendererpasses::CLitTextured lit;
    const int nStyle = nGetSurfaceStyle(nMode);
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i) {
        auto* pSurface = DYNAMIC_DOWNCAST(CRRoofSurface, aSurfaces.GetAt(i));
        if (pSurface == nullptr || !bPassesLayer(pSurface) || !bPassesSelection(pSurface))
            continue;
        vDrawRoofPlane(pSurface, this, nStyle, nMode);
    }
}

// Unlike the roof surfaces, decking is not judged piece by piece: flag 69 sends every component to
// the transparent list, and without it all go to the opaque one. Null entries are dropped here.
void CRRenderer::vSplitDecking(CObArray& aOpaque, CObArray& aTransparent)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || !bShow(66))
        return;
    CObArray& aTarget = bShow(69) ? aTransparent : aOpaque;
    CRObAr* pComponents = pDoc->pGetDeckingComponentAr();
    for (INT_PTR i = 0; i < pComponents->GetSize(); ++i)
        if (pComponents->GetAt(i) != nullptr)
            aTarget.Add(pComponents->GetAt(i));
}

void CRRenderer::vDrawDecking(int nMode, const CObArray& aComponents)
{
    // Flag 66 shows decking at all, and 67 to 69 say how. With 66 alone there is nothing to draw.
    if (!bShow(66) || !(bShow(67) || bShow(68) || bShow(69)))
        return;
    kvrendererpasses::CNoCulling noCulling;
    const bool bNamed = bShow(67) || bShow(69);
    for (INT_PTR i = 0; i < aComponents.GetSize(); ++i) {
        auto* pComponent = DYNAMIC_DOWNCAST(CRDeckingComponent, aComponents.GetAt(i));
        if (pComponent == nullptr || !bPassesLayer(pComponent) || !bPassesSelection(pComponent))
            continue;
        // Loading a name replaces the top of OpenGL's name stack, so it must come before the
        // component's own drawing for a hit to lead back to it. With only flag 68 on, the name
        // loaded earlier stays.
        if (bNamed)
            glSink().vLoadName(nGLNameOf(pComponent));
        pComponent->bWrite3D(this, bShow(67), bShow(68), bShow(69), nMode);
    }
}

// Braces need flag 38 as well as one of the member flags 24 and 21, so they vanish together with
// the trusses' faces and lines. The selection filter is not applied here.
void CRRenderer::vDrawBracing(int nMode)
{
    if (pGetActiveDoc() == nullptr || !bShow(38) || !(bShow(24) || bShow(21)))
        return;
    CObArray aBraces;
    vCollectPassBraces(aBraces);
    for (INT_PTR i = 0; i < aBraces.GetSize(); ++i) {
        auto* pBrace = DYNAMIC_DOWNCAST(CRBrace, aBraces.GetAt(i));
        if (pBrace != nullptr && bPassesLayer(pBrace))
            pBrace->vDraw3D(this, bShow(24), bShow(21), nMode);
    }
}

void CRRenderer::vDrawCassettes(int nMode)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || !bShow(57))
        return;
    CTranslucentState translucent;
    CRObAr* pCassettes = pDoc->pGetCassetteAr();
    for (INT_PTR i = 0; i < pCassettes->GetSize(); ++i) {
        auto* pCassette = DYNAMIC_DOWNCAST(CRCassette, pCassettes->GetAt(i));
        if (pCassette == nullptr || !bPassesLayer(pCassette) || !bPassesSelection(pCassette))
            continue;
        // Names serve picking only, so an export run leaves the name stack alone. The passes for
        // 3D objects and load areas keep the same rule.
        if (nMode != nModeExport)
            glSink().vLoadName(nGLNameOf(pCassette));
        pCassette->vDraw3D(this, nMode);
    }
}

void CRRenderer::vDraw3DObjects(int nMode)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (!bShow(62) || pDoc == nullptr)
        return;
    // The translucent state is entered only after the early return and lasts until the function
    // ends, so a pass with nothing to show changes no GL state.
    CTranslucentState translucent;
    CRObAr* pObjects = pDoc->pGet3DObjectAr();
    for (INT_PTR i = 0; i < pObjects->GetSize(); ++i) {
        auto* pObject = DYNAMIC_DOWNCAST(CR3DDrawingObject, pObjects->GetAt(i));
        if (pObject == nullptr || !bPassesLayer(pObject) || !bPassesSelection(pObject))
            continue;
        if (nMode != nModeExport)
            glSink().vLoadName(nGLNameOf(pObject));
        pObject->vDrawGL(this, nMode);
    }
}

void CRRenderer::vDrawLoadAreas(int nMode)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (!bShow(60) || pDoc == nullptr)
        return;
    CTranslucentState translucent;
    CRObAr* pAreas = pDoc->pGetLoadAreaAr();
    for (INT_PTR i = 0; i < pAreas->GetSize(); ++i) {
        auto* pArea = DYNAMIC_DOWNCAST(CRLoadArea, pAreas->GetAt(i));
        if (pArea == nullptr || !bPassesLayer(pArea) || !bPassesSelection(pArea))
            continue;
        if (nMode != nModeExport)
            glSink().vLoadName(nGLNameOf(pArea));
        pArea->vDraw3D(this, nMode);
    }
}

// The attic rooms are drawn as one space, without layer or selection filters per room. Culling is
// off meanwhile, so faces turned away from the viewer are drawn too.
void CRRenderer::vDrawAtticRooms(int nMode)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (!bShow(79) || pDoc == nullptr)
        return;
    kvrendererpasses::CNoCulling noCulling;
    pDoc->pGetAtticRoomSpace()->vDrawGL(this, nMode);
}

// One map serves the whole program and keeps its records between calls. The records point to
// chords, so they may be used only while those chords exist.
CRMetalWebMap& CRRenderer::GetModelWebMap()
{
    static CRMetalWebMap s_webs;
    return s_webs;
}

// Kept apart from the model's map, so that filling one leaves the webs collected in the other
// untouched.
CRMetalWebMap& CRRenderer::GetSelectionWebMap()
{
    static CRMetalWebMap s_webs;
    return s_webs;
}

CRMetalWebMap& CRRenderer::GetHoverWebMap()
{
    static CRMetalWebMap s_webs;
    return s_webs;
}

namespace kvrendererpasses
{
// Asks the renderer's own document first and falls back on the active one. With neither, the
// answer is false.
bool bWebSiteCut(CRRenderer& renderer)
{
    CKapDoc* pDoc = renderer.pGetDocument();
    if (pDoc == nullptr)
        pDoc = pGetActiveDoc();
    return pDoc != nullptr && pDoc->nGetCommonInt(192) != 0;
}

// The web's place in the model: its truss's design origin, turned by the
// truss's plan angle.
class CWebPlacement
{
public:
    // The turn is given last and so reaches the points first: with origin (5000, 2000, 0) and
    // angle 90, the point (1000, 0, 0) lands on (5000, 3000, 0). The destructor pops the matrix,
    // which keeps the stack level for each web.
    explicit CWebPlacement(const CRMetalWebRecord& record)
    {
        CGLSink& gl = glSink();
        gl.vPushMatrix();
        gl.vTranslate(record.m_Origin.x, record.m_Origin.y, record.m_Origin.z);
        gl.vRotate(record.m_dAngle, 0.0, 0.0, 1.0);
    }
    ~CWebPlacement() { glSink().vPopMatrix(); }
    CWebPlacement(const CWebPlacement&) = delete;
    CWebPlacement& operator=(const CWebPlacement&) = delete;
};
} // namespace kvrendererpasses

// Draws the web flanges in the order of the map, without the distance sorting that vDrawSortedWebs
// does for the faces. Records without a chord are skipped.
void CRRenderer::vDrawWebTabs(CRMetalWebMap& webs, bool bSolid, bool bLine, int nMode)
{
    using namespace kvrendererpasses;
    const bool bSiteCut = bWebSiteCut(*this);
    for (INT_PTR t = 0; t < webs.GetCount(); ++t)
    {
        const CRMetalWebList* pList = webs.pGetList(t);
        for (INT_PTR i = 0; pList != nullptr && i < pList->GetSize(); ++i)
        {
            const CRMetalWebRecord& record = pList->GetAt(i);
            if (record.m_pChord == nullptr)
                continue;
            vPumpMessages();
            CWebPlacement placement(record);
            vBindMemberTexture(nGetMemberTextureCode(12, record.m_nWebType));
            record.m_pChord->vDrawWebFlanges(this, bSolid, bLine, bSiteCut, nMode, record.m_nWebType);
        }
    }
}

void CRRenderer::vDrawSortedWebs(CRMetalWebMap& webs, bool bSolid, bool bLine, int nMode)
{
    using namespace kvrendererpasses;
    const bool bSiteCut = bWebSiteCut(*this);
    const CGPoint ptEyePnt = ptEye();
    // The webs are translucent: the farthest is drawn first. Of two webs at
    // the same distance the later one is kept.
    std::map<double, const CRMetalWebRecord*> mapByDistance;
    for (INT_PTR t = 0; t < webs.GetCount(); ++t)
    {
        const CRMetalWebList* pList = webs.pGetList(t);
        // The distance runs from the eye to the web's centre. The map stores addresses of records
        // inside the lists, so the lists must not change before the drawing loop below is done.
        for (INT_PTR i = 0; pList != nullptr && i < pList->GetSize(); ++i)
            mapByDistance[pList->GetAt(i).m_Centre.dDist3D(ptEyePnt)] = &pList->GetAt(i);
    }
    // The map is ordered by rising distance, so walking it in reverse gives the farthest first:
    // distances 3, 8 and 5 are drawn as 8, 5, 3.
    for (auto it = mapByDistance.rbegin(); it != mapByDistance.rend(); ++it)
    {
        const CRMetalWebRecord& record = *it->second;
        if (record.m_pChord == nullptr)
            continue;
        CWebPlacement placement(record);
        vBindMemberTexture(nGetMemberTextureCode(7, record.m_nWebType));
        record.m_pChord->vDrawWebFaces(this, bSolid, bLine, bSiteCut, nMode, record.m_aLowCorners,
                                       record.m_aHighCorners, record.m_Frame);
    }
}
