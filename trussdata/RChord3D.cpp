// The 3D drawing of one designed member: timber as an extrusion, a detailed
// solid or a profile swept along it, metal webs as textured faces with their
// folded flanges. The same code writes the member's records into the 3D
// scene text while the scene is exported.
#include "trussdata/RChord.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "platform/gl/GLCalls.h"
#include "runtime/KeyTables.h"
#include "truss/MemberTextureCode.h"
#include "truss/Truss.h"
#include "view3d/RChordFaces.h"
#include "view3d/RFaceDraw.h"
#include "view3d/RMemberProfile.h"
#include "view3d/RMemberSolid.h"
#include "view3d/RRenderer.h"
#include "view3d/RSceneExport.h"
#include "view3d/RSolid.h"

#include <cmath>
#include <optional>

namespace kvchord3d
{
// These numbers are handed to nGetCommonInt through bDocSetting, where nonzero means on. This one
// reaches GetDrawnPolygons as bSiteCut and so picks the outlines that are drawn.
constexpr int kSiteCutOff = 192;
// While this setting is off, vDraw3D skips members whose m_bDesigned is not set.
constexpr int kSiteAdditions = 194;
// Chooses CRMemberSolid over the plain CRExtrusion in vDrawSolid. A member with a profile does not
// get as far as this choice.
constexpr int kDetailedMembers = 277;

// The renderer's own document wins, and the active one is the fallback for a null renderer or one
// without a document. The result can still be null, so callers must test it.
CKapDoc* pDrawDoc(CRRenderer* pRenderer)
{
    CKapDoc* pDoc = pRenderer != nullptr ? pRenderer->pGetDocument() : nullptr;
    return pDoc != nullptr ? pDoc : pGetActiveDoc();
}

// Without a document each setting reads as off.
bool bDocSetting(CRRenderer* pRenderer, int nSetting)
{
    CKapDoc* pDoc = pDrawDoc(pRenderer);
    return pDoc != nullptr && pDoc->nGetCommonInt(nSetting) != 0;
}

bool bHighlighting(CRRenderer* pRenderer) { return pRenderer != nullptr && pRenderer->bHighlightPass(); }

// The side a web's flanges fold to: its design outline lies behind the
// reference plane.
bool bWebOnNegativeSide(const CRChord& chord)
{
    // Only the first outline point is tested, and y = 0 counts as the positive side. The answer
    // sets the fold direction in vDrawWebFlanges and the flag given to vSceneWriteJoist.
    return chord.m_DesignOutline.GetSize() > 0 && chord.m_DesignOutline.GetPnt(0).y < 0.0;
}

// One 20-point ring per round hole, as the hole cuts the member's face.
void vAddHoleRings(const CGCArray<CRHole>& aHoles, CGCArray<CGPointArray>& aRings)
{
    for (INT_PTR h = 0; h < aHoles.GetSize(); ++h)
        if (const CRHole* pHole = aHoles.GetAt(h))
            aRings.Add(pNewHoleRing(pHole->m_dX, pHole->m_dZ, pHole->m_dRadius));
}

// The flange runs of a web type and piece size. The 3D window draws on its
// own thread, so the look-up only reads the start-up table: a size the
// table does not list has no runs and adds no entry.
const CRPointRangeList& GetFlangeRuns(int nWebType, int nPointCount)
{
    // Static because the function returns a reference, which must outlive the call.
    static const CRPointRangeList s_aNone;
    const CRChordFaceRangeMap& map = g_mapChordFaceRanges;
    const auto itType = map.find(nWebType);
    if (itType == map.end())
        return s_aNone;
    const auto itRuns = itType->second.find(nPointCount);
    return itRuns == itType->second.end() ? s_aNone : itRuns->second;
}

// Keeps the snap registration off while flanges are drawn, so that their
// folded edges do not become snap edges of the view.
class CSnapRegistrationOff
{
public:
    // The earlier state is remembered rather than assumed to be on, so a nested guard leaves
    // registration off until the outer one ends.
    CSnapRegistrationOff() : m_bWas(bGetSnapRegistration()) { vSetSnapRegistration(false); }
    ~CSnapRegistrationOff() { vSetSnapRegistration(m_bWas); }
    // A copy would restore the state a second time, at the wrong moment, so copying is ruled out.
    CSnapRegistrationOff(const CSnapRegistrationOff&) = delete;
    CSnapRegistrationOff& operator=(const CSnapRegistrationOff&) = delete;

private:
    bool m_bWas;
};

// Lighting and texturing are switched off so that the lines come out in plain black. Both are on
// when the function returns, whatever they were before.
void vLineOutline(const CGPointArray& aPoints, bool bClosed)
{
    CGLSink& gl = glSink();
    vGLColor(RGB(0, 0, 0));
    gl.vDisable(GL_TEXTURE_2D);
    gl.vDisable(GL_LIGHTING);
    vDrawOutlineLines(aPoints, bClosed);
    gl.vEnable(GL_LIGHTING);
    gl.vEnable(GL_TEXTURE_2D);
}

// The flange faces are textured along their length, one repeat per 15.
void vFlangeUVs(double dLength, CRUVPolygon& aUVs)
{
    aUVs.RemoveAll();
    // A flange edge 30 long gives u = 2, so the texture repeats twice along it and once across the
    // fold. The pairs follow the corner order of vQuad, with the first two corners along the edge.
    const double u = dLength / 15.0;
    aUVs.Add(CRUVPair{0.0, 0.0});
    aUVs.Add(CRUVPair{u, 0.0});
    aUVs.Add(CRUVPair{u, 1.0});
    aUVs.Add(CRUVPair{0.0, 1.0});
}

// Corners must come in ring order. The array is emptied first, so one array can serve a whole
// loop.
void vQuad(CGPointArray& aQuad, const CGPoint& a, const CGPoint& b, const CGPoint& c, const CGPoint& d)
{
    aQuad.RemoveAll();
    aQuad.Add(a);
    aQuad.Add(b);
    aQuad.Add(c);
    aQuad.Add(d);
}

} // namespace kvchord3d

// MFC's default would archive the elements as raw bytes, which cannot work for a record that holds
// arrays of its own. Storing or loading a list of these records throws instead.
template <>
void AFXAPI SerializeElements<CRMetalWebRecord>(CArchive&, CRMetalWebRecord*, INT_PTR)
{
    AfxThrowNotSupportedException();
}

// The two arrays are paired by index: the truss at i owns the list at i. A truss asked for the
// first time gets a new empty list. Lists live on the heap, so a returned reference stays good
// while the arrays grow, but not past vRemoveAll.
CRMetalWebList& CRMetalWebMap::GetList(CRTruss* pTruss)
{
    for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
        if (m_aTrusses.GetAt(i) == static_cast<void*>(pTruss))
            return *m_aLists.GetAt(i);
    auto* pList = new CRMetalWebList;
    m_aTrusses.Add(static_cast<void*>(pTruss));
    m_aLists.Add(pList);
    return *pList;
}

// The lists belong to the map and are deleted here. The truss pointers serve only as keys and are
// merely forgotten.
void CRMetalWebMap::vRemoveAll()
{
    for (INT_PTR i = 0; i < m_aLists.GetSize(); ++i)
        delete m_aLists.GetAt(i);
    m_aLists.RemoveAll();
    m_aTrusses.RemoveAll();
}

// The angle runs from the first outline point to the last. vDrawPieces and vDrawPolygonExtruded
// measure from last to first, and on the site cut outline, so the two angles are not
// interchangeable.
double CRChord::dGetTextureAngle() const
{
    const INT_PTR n = m_DesignOutline.GetSize();
    if (n == 0)
        return 0.0;
    return dGetAngleXZ(m_DesignOutline.GetPnt(0), m_DesignOutline.GetPnt(n - 1));
}

// Members that must not appear are filtered out first, then the reduced mode is served and left
// early. Webs of type 7 become a record or are drawn as faces, and other members go through
// vDrawSolid, once for faces and once for edges.
void CRChord::vDraw3D(CRRenderer* pRenderer, CRTruss* pTruss, bool bFilled, bool bOutlined, int nMode, int nPly,
                      CRMetalWebMap* pWebs)
{
    using namespace kvchord3d;
    if (pTruss == nullptr || m_nTypeCode == 11)
        return;
    if (!m_bDesigned && !bDocSetting(pRenderer, kSiteAdditions))
        return;
    // Members off the reference plane and bottom-chord members are drawn with
    // the first ply only.
    if (m_DesignOutline.GetSize() < 2 || (nPly != 0 && (m_nMemberKind == 15 || bIsOffsetMember(0.0))))
        return;

    CGLSink& gl = glSink();
    // The reduced mode returns before a texture is bound or a web record is built, so it has only
    // lighting and texturing to put back.
    if (nMode == CRRenderer::nModeReduced)
    {
        vGLColor(RGB(128, 0, 0));
        gl.vDisable(GL_TEXTURE_2D);
        gl.vDisable(GL_LIGHTING);
        vDrawFlat(pRenderer);
        gl.vEnable(GL_LIGHTING);
        gl.vEnable(GL_TEXTURE_2D);
        return;
    }

    const double dTextureAngle = dGetTextureAngle();
    const bool bTextured = bFilled && pRenderer != nullptr &&
                           (m_nTypeCode == 4 || m_nTypeCode == 7 || m_nTypeCode == 8 || m_nTypeCode == 9 ||
                            m_nTypeCode == 10);
    if (bTextured)
        pRenderer->vBindMemberTexture(nGetMemberTextureCode(m_nTypeCode, pTruss->nGetJoistWebType()));
    // Read once and passed on, so that the web record and the faces drawn from it use the same set
    // of polygons.
    const bool bSiteCut = bDocSetting(pRenderer, kSiteCutOff);

    if (m_nTypeCode == 7)
    {
        CRMetalWebRecord record;
        // Plies are counted from the other end here: with three plies, nPly 0 asks for index 2 and
        // nPly 2 for index 0.
        pTruss->GetDesignOrigin(record.m_Origin, (short)nGetPlacementRef(*pTruss), pTruss->m_nPlies - nPly - 1);
        record.m_dAngle = pTruss->dGetAngle();
        CGPoint ptCentre;
        GetWebCentre(ptCentre);
        // The centre is turned by the truss angle first and shifted by the origin afterwards. The
        // other order would turn the origin's offset as well.
        record.m_Centre = ptRotatedAbout(CGPoint(), ptCentre, record.m_dAngle) + record.m_Origin;
        vBuildWebRecord(bSiteCut, pTruss->nGetJoistWebType(), record);
        const bool bDefer = pRenderer != nullptr && pRenderer->m_bExportMaterials;
        // Given a list, the record is collected for normal drawing and for an export with
        // materials. Any other export writes the faces at once. Without a list, normal drawing
        // adds nothing for the web here.
        if (pWebs != nullptr && (!bIsExportMode(nMode) || bDefer))
            pWebs->GetList(pTruss).Add(record);
        else if (bIsExportMode(nMode))
            vDrawWebFaces(pRenderer, bFilled, bOutlined, bSiteCut, nMode, record.m_aLowCorners,
                          record.m_aHighCorners, record.m_Frame);
    }
    else
    {
        if (bFilled)
        {
            // Faces a little behind their edges, so the edges stay visible.
            gl.vEnable(GL_POLYGON_OFFSET_FILL);
            gl.vPolygonOffset(1.0, 1.0);
            vDrawSolid(pRenderer, pTruss, m_dThickness, dTextureAngle, nMode, nPly, true, false, bSiteCut);
            gl.vDisable(GL_POLYGON_OFFSET_FILL);
        }
        // Edges are drawn after the faces and outside the polygon offset. Exports skip this pass.
        if (bOutlined && !bIsExportMode(nMode))
            vDrawSolid(pRenderer, pTruss, m_dThickness, dTextureAngle, nMode, nPly, false, true, bSiteCut);
    }
    // Tested with the same flag as the binding above, so the next member does not inherit this
    // one's texture.
    if (bTextured)
        pRenderer->vBindMemberTexture(0);
}

// pTruss may be null, as in the call from vDrawPieces. The member then gets no offset shift,
// profile or detailed solid, and each polygon becomes a plain extrusion.
void CRChord::vDrawSolid(CRRenderer* pRenderer, CRTruss* pTruss, double dDepth, double dTextureAngle, int nMode,
                         int nPly, bool bFilled, bool bOutlined, bool bSiteCut)
{
    using namespace kvchord3d;
    CArray<CRChordPolygon*, CRChordPolygon*> aPolygons;
    GetDrawnPolygons(bSiteCut, aPolygons);
    CGCArray<CGPointArray> aHoles;
    const bool bExport = bIsExportMode(nMode);
    // An export without polygons leaves before the timber record is begun and before the matrix is
    // pushed, so neither is left open. Hole rings are gathered only outside exports.
    if (bExport)
    {
        if (aPolygons.GetSize() == 0)
            return;
        vSceneWriteTimber(m_nMemberKind);
    }
    else
        vAddHoleRings(m_aHoles, aHoles);

    CGLSink& gl = glSink();
    gl.vPushMatrix();
    if (pTruss != nullptr && bIsOffsetMember(0.0))
    {
        if (!pTruss->m_bChordSideFlag)
        {
            // The member is drawn on the truss face it stands off from.
            m_aFacePieces.vDeleteAll();
            for (INT_PTR i = 0; i < aPolygons.GetSize(); ++i)
            {
                // The y values are rewritten below, so the work is done on copies. m_aFacePieces
                // owns them and keeps them alive through the drawing; the next such call deletes
                // them.
                auto* pFace = new CRChordPolygon;
                pFace->vCopy(*aPolygons[i]);
                // Points change sides: with thickness 1.5 and truss width 3.5, a point at y = -1
                // moves to 1.5 and a point at y = 0 moves to -3.5.
                for (INT_PTR k = 0; k < pFace->m_aPnts.GetSize(); ++k)
                    pFace->m_aPnts[k].y = pFace->m_aPnts[k].y < 0.0 ? m_dThickness : -pTruss->m_dWidth;
                m_aFacePieces.Add(pFace);
                aPolygons[i] = pFace;
            }
        }
        if (aPolygons.GetSize() > 0 && aPolygons[0]->GetSize() > 0)
        {
            // The rings are moved to the y of the first polygon's first point, so that they lie in
            // the plane of the face they cut.
            const double e = aPolygons[0]->GetPnt(0).y;
            for (INT_PTR h = 0; h < aHoles.GetSize(); ++h)
                for (INT_PTR k = 0; k < aHoles[h]->GetSize(); ++k)
                    (*aHoles[h])[k].y = e;
            // A face on the negative side is pushed past the remaining plies: with e = -3.5 and
            // three plies the shift is -7. A single ply gives no shift.
            if (e < 0.0)
                gl.vTranslate(0.0, (pTruss->m_nPlies - 1) * e, 0.0);
        }
    }

    bool bProfiled = false;
    // The member's faces and edges in as few primitives as their state
    // allows; within a batch of the whole pass they already are.
    std::optional<CRGLBatch> batch;
    // A batch is opened only when the current sink is not one already, so batches do not nest. If
    // none was opened here, the reset after the loop does nothing.
    if (dynamic_cast<CRGLBatch*>(&glSink()) == nullptr)
        batch.emplace();
    for (INT_PTR i = 0; i < aPolygons.GetSize(); ++i)
    {
        CRChordPolygon& poly = *aPolygons[i];
        if (m_pProfile != nullptr && pTruss != nullptr)
        {
            if (bExport && bFilled)
            {
                // This text ends its own line, and bProfiled holds back the newline that otherwise
                // closes the timber record.
                vSceneWriteString("Profiled\n");
                bProfiled = true;
            }
            m_pProfile->vDraw3D(&poly.m_aPnts, pTruss->m_dWidth, bFilled, bOutlined);
        }
        else if (pTruss != nullptr && bDocSetting(pRenderer, kDetailedMembers))
        {
            const double dFront = poly.GetSize() > 0 ? poly.GetPnt(0).y : 0.0;
            CRMemberSolid solid(dFront, dDepth, poly, m_aHousings, nPly, pTruss->m_nPlies,
                                pTruss->m_bChamferPly != 0);
            CRGLState state;
            if (bHighlighting(pRenderer) && bFilled)
                vGLSetSelectionColor(&state);
            solid.vDraw(bFilled, bOutlined, m_dShade, &aHoles);
            if (bExport)
                vCollectorFlush(pGetPolygonCollector());
        }
        else
        {
            CRExtrusion extrusion(&poly.m_aPnts, &aHoles);
            extrusion.vDraw(pRenderer, dDepth, dTextureAngle, bFilled, bOutlined);
        }
    }
    // Ended before the member's transform is taken back.
    batch.reset();
    if (bExport && !bProfiled)
        vSceneWriteString("\n");
    gl.vPopMatrix();
}

// Works on the polygons of GetPieces, not GetDrawnPolygons, so the site cut setting has no effect
// here. Colour, lighting and texturing are set by vDraw3D around the call.
void CRChord::vDrawFlat(CRRenderer*)
{
    CArray<CRChordPolygon*, CRChordPolygon*> aPieces;
    GetPieces(aPieces);
    for (INT_PTR i = 0; i < aPieces.GetSize(); ++i)
    {
        vSceneDrawPolygon(aPieces[i]->m_aPnts, nFaceModeOutline, 0.0, true);
        vSolidAddFace(&aPieces[i]->m_aPnts);
    }
}

// The corner arrays are matched to the drawn polygons by index. They must therefore come from a
// record built with the same bSiteCut as is passed here.
void CRChord::vDrawWebFaces(CRRenderer* pRenderer, bool bFilled, bool bOutlined, bool bSiteCut, int nMode,
                            const CGPointArray& aLowCorners, const CGPointArray& aHighCorners,
                            const CRTransform3D& frame)
{
    using namespace kvchord3d;
    const bool bExport = bIsExportMode(nMode);
    if (bExport)
        vSceneWriteJoist(bWebOnNegativeSide(*this));
    CGLSink& gl = glSink();
    CArray<CRChordPolygon*, CRChordPolygon*> aPolygons;
    GetDrawnPolygons(bSiteCut, aPolygons);
    CRGLState blend;
    for (INT_PTR i = 0; i < aPolygons.GetSize(); ++i)
    {
        const CGPointArray& aPnts = aPolygons[i]->m_aPnts;
        // An empty polygon is passed over, but its index still counts, which keeps the later
        // pieces paired with their corners.
        if (aPnts.GetSize() == 0)
            continue;
        blend.vEnable(GL_BLEND);
        gl.vBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        if (bFilled)
        {
            // A web is a thin sheet seen from both sides, so back faces must not be culled while
            // it is drawn.
            gl.vDisable(GL_CULL_FACE);
            CRGLState state;
            if (bHighlighting(pRenderer))
                vGLSetSelectionColor(&state);
            vSolidAddFace(&aPnts);
            // A piece the record has no corners for is stretched over nothing.
            const CGPoint ptLow = i < aLowCorners.GetSize() ? aLowCorners.GetAt(i) : CGPoint();
            const CGPoint ptHigh = i < aHighCorners.GetSize() ? aHighCorners.GetAt(i) : CGPoint();
            vDrawMetalWebFace(ptLow, ptHigh, frame, aPnts);
            vCollectorEndPolygon(pGetPolygonCollector());
            gl.vEnable(GL_CULL_FACE);
        }
        if (bOutlined)
            vLineOutline(aPnts, true);
    }
    if (bExport)
    {
        vCollectorFlush(pGetPolygonCollector());
        vSceneWriteString("\n");
    }
}

void CRChord::vDrawWebFlanges(CRRenderer* pRenderer, bool bFilled, bool bOutlined, bool bSiteCut, int nMode,
                              int nWebType)
{
    using namespace kvchord3d;
    const bool bSide = bWebOnNegativeSide(*this);
    const bool bExport = bIsExportMode(nMode);
    if (bExport)
        vSceneWriteJoist(bSide);
    // The fold is 7 deep along y, towards positive y for a web on the negative side and towards
    // negative y for the others.
    const CGPoint h(0.0, bSide ? 7.0 : -7.0, 0.0);
    CGLSink& gl = glSink();
    CArray<CRChordPolygon*, CRChordPolygon*> aPolygons;
    GetDrawnPolygons(bSiteCut, aPolygons);
    {
        // The inner block ends the guard as soon as the flanges are done, before the export text
        // is finished.
        CSnapRegistrationOff snapOff;
        for (INT_PTR p = 0; p < aPolygons.GetSize(); ++p)
        {
            const CGPointArray& v = aPolygons[p]->m_aPnts;
            const int n = (int)v.GetSize();
            if (n == 0)
                continue;
            // The flanges fold along the point ranges the program's table
            // gives this web type and point count; none for any other.
            const CRPointRangeList& aRuns = GetFlangeRuns(nWebType, n);
            if (bFilled)
            {
                gl.vDisable(GL_CULL_FACE);
                CRGLState state;
                if (bHighlighting(pRenderer))
                    vGLSetSelectionColor(&state);
                CGPointArray aFace, aStrip, aBack;
                CRUVPolygon aUVs;
                // A run is a first and a last vertex, and each edge between them gets a flange.
                // The run (2, 5) folds the edges 2-3, 3-4 and 4-5.
                for (const CRPointRange& run : aRuns)
                    for (int i = run.first; i < run.second && i < n; ++i)
                    {
                        // The edge after the last vertex leads back to the first: with six points,
                        // i = 5 gives j = 0.
                        const int j = (i + 1) % n;
                        const CGPoint& vi = v.GetAt(i);
                        const CGPoint& vj = v.GetAt(j);
                        vQuad(aFace, vi, vj, vj + h, vi + h);
                        vFlangeUVs((vj - vi).dLength(), aUVs);
                        vDrawPolygonWithUV(aFace, aUVs);
                        vSolidAddFace(&aFace);
                        CGPoint vNormal;
                        // A face without a normal, such as one on an edge of no length, has no
                        // direction for its second layer, so the strip and the back are left out.
                        if (!aFace.bGetNormal(vNormal))
                            continue;
                        // The second layer lies against the normal, or along it when the face runs
                        // clockwise.
                        CGPoint nOut = vNormal * -1.0;
                        if (aFace.bIsClockwise())
                            nOut = nOut * -1.0;
                        // The strip closes the gap between the two layers along the folded edge,
                        // in plain grey.
                        vQuad(aStrip, vj + h, vi + h, vi + h + nOut, vj + h + nOut);
                        vGLColor(RGB(192, 192, 192));
                        vSceneDrawPolygon(aStrip, nFaceModeFilled, 0.0, true);
                        // The corners run the opposite way round from aFace, so the back looks the
                        // other way.
                        vQuad(aBack, vi + h + nOut, vj + h + nOut, vj + nOut, vi + nOut);
                        vDrawPolygonWithUV(aBack, aUVs);
                    }
                gl.vEnable(GL_CULL_FACE);
            }
            if (bOutlined)
                for (const CRPointRange& run : aRuns)
                {
                    const int nFirst = run.first;
                    const int nLast = run.second;
                    // Here nLast is read directly as a vertex, so it must be below n. The faces
                    // above stop at n and wrap instead.
                    if (nLast >= n)
                        continue;
                    // The line leaves the web at the first vertex, follows the folded edge and
                    // returns at the last. It stays open because its missing side is the web's own
                    // edge. The run (2, 5) gives six points.
                    CGPointArray aLine;
                    aLine.Add(v.GetAt(nFirst));
                    for (int k = nFirst; k <= nLast; ++k)
                        aLine.Add(v.GetAt(k) + h);
                    aLine.Add(v.GetAt(nLast));
                    vLineOutline(aLine, false);
                }
        }
    }
    if (bExport)
    {
        vCollectorFlush(pGetPolygonCollector());
        vSceneWriteString("\n");
    }
}

// Fewer than four site cut points mean nothing is drawn. The null truss passed on makes vDrawSolid
// use plain extrusions at the member's own position.
void CRChord::vDrawPieces(CRRenderer* pRenderer, double dDepth, int nMode, int nPly, bool bFilled, bool bOutlined)
{
    const INT_PTR n = m_SiteCutOutline.GetSize();
    if (n < 4)
        return;
    const double dAngle = dGetAngleXZ(m_SiteCutOutline.GetPnt(n - 1), m_SiteCutOutline.GetPnt(0));
    vDrawSolid(pRenderer, nullptr, dDepth, dAngle, nMode, nPly, bFilled, bOutlined, false);
}

// The shape extruded is the caller's aOutside, without holes. The site cut outline only decides
// whether to draw at all and gives the texture angle.
void CRChord::vDrawPolygonExtruded(CRRenderer* pRenderer, double dDepth, int nMode, int, bool bFilled,
                                   bool bOutlined, CGPointArray& aOutside)
{
    const INT_PTR n = m_SiteCutOutline.GetSize();
    if (n < 4)
        return;
    const bool bExport = bIsExportMode(nMode);
    if (bExport)
        vSceneWriteTimber(m_nMemberKind);
    CGLSink& gl = glSink();
    gl.vPushMatrix();
    const double dAngle = dGetAngleXZ(m_SiteCutOutline.GetPnt(n - 1), m_SiteCutOutline.GetPnt(0));
    CRExtrusion extrusion(&aOutside, nullptr);
    extrusion.vDraw(pRenderer, dDepth, dAngle, bFilled, bOutlined);
    if (bExport)
        vSceneWriteString("\n");
    gl.vPopMatrix();
}
