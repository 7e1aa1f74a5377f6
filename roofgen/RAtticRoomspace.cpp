// The attic room: floor, flat ceiling, sides and slopes between the attic
// members of neighbouring trusses.
#include "app/KapDoc.h"
#include "core/PolyGeom.h"
#include "platform/gl/GLCalls.h"
#include "roofgen/RAutoSurfaces.h"
#include "truss/Truss.h"
#include "trussdata/RChord.h"
#include "view3d/RFaceDraw.h"
#include "view3d/RRenderer.h"

// Builds the faces of a room between trusses once, at construction, and draws them from memory
// afterwards. vAddTrussNodes turns a suitable truss into two ring nodes, one for either side of
// the room, and vBuildSurfaces turns the rings into floors, ceilings and the faces between
// neighbouring trusses. The faces are kept in m_aFaces, which vDrawGL only reads. The link
// distance is set first, so that it is in place when the rings are collected.
CRAtticRoomspace::CRAtticRoomspace(CKapDoc* pDoc) : CRObject(), CAutomaticSurfaces(pDoc)
{
    m_dLinkDistance = 3500.0;
    CRSurfaceRings rings;
    vCollectRings(rings);
    vBuildSurfaces(rings);
}

CRAtticRoomspace::~CRAtticRoomspace() = default;

// A truss adds both its nodes or none: the four member kinds must be present and the four lookups
// must succeed before the first push.
void CRAtticRoomspace::vAddTrussNodes(CRTruss* pTruss, CRSurfaceRing& ring)
{
    if (m_pDoc == nullptr || pTruss == nullptr || !pTruss->bHasDormer() || !pTruss->bHasGeometry(m_pDoc))
        return;
    // Indexed directly by member kind, so the filter below must let nothing above 9 through. A
    // later chord of the same kind replaces an earlier one.
    const CRChord* apLast[10] = {};
    for (INT_PTR i = 0; i < pTruss->m_aChords.GetSize(); ++i)
    {
        const auto* pChord = dynamic_cast<const CRChord*>(pTruss->m_aChords[i]);
        if (pChord == nullptr)
            continue;
        const int nKind = pChord->m_nMemberKind;
        if (nKind == 4 || nKind == 7 || nKind == 8 || nKind == 9)
            apLast[nKind] = pChord;
    }
    if (apLast[4] == nullptr || apLast[7] == nullptr || apLast[8] == nullptr || apLast[9] == nullptr)
        return;
    CGPoint R, S, T, U, V, W;
    if (!bGetMemberLowHigh(true, apLast[9], pTruss, R, &S) || !bGetMemberLowHigh(false, apLast[8], pTruss, T, &U) ||
        !bGetMemberLowHigh(false, apLast[7], pTruss, V, nullptr) ||
        !bGetMemberLowHigh(true, apLast[7], pTruss, W, nullptr))
        return;
    ring.push_back(MakeNode(pTruss, R, S, &V));
    ring.push_back(MakeNode(pTruss, T, U, &W));
}

void CRAtticRoomspace::vSelectRingsToOrder(CRSurfaceRings& rings, std::vector<int>& aList)
{
    for (size_t r = 0; r < rings.size(); ++r)
        aList.push_back(int(r));
}

void CRAtticRoomspace::vBuildSurfaces(CRSurfaceRings& rings)
{
    for (const CRSurfaceRing& ring : rings)
    {
        const size_t n = ring.size();
        CRFace floor;
        CRFace ceiling;
        for (const CRSurfaceNode& node : ring)
        {
            floor.aOutline.Add(node.pnt);
            ceiling.aOutline.Add(GetPntAccess(node, 2));
        }
        floor.vNormal = CGPoint(0, 0, 1);
        // Reversing gives the ceiling the opposite winding to the floor, to go with its opposite
        // normal.
        ceiling.aOutline.vReverse();
        ceiling.vNormal = CGPoint(0, 0, -1);
        m_aFaces.push_back(floor);
        m_aFaces.push_back(ceiling);
        // Four nodes of two trusses in the order a1, a2, b2, b1 have two pairs that change truss,
        // so they give two sides and two slopes. The modulo pairs the last node with the first.
        for (size_t k = 0; k < n; ++k)
        {
            const CRSurfaceNode& a = ring[k];
            const CRSurfaceNode& b = ring[(k + 1) % n];
            // The two sides of one truss enclose the room; nothing stands between them.
            if (a.truss == b.truss)
                continue;
            CRFace side;
            side.aOutline.Add(a.upper);
            side.aOutline.Add(a.pnt);
            side.aOutline.Add(b.pnt);
            side.aOutline.Add(b.upper);
            const CGPoint d = (b.pnt - a.pnt);
            const CGPoint u = CGPoint(d.x, d.y, 0.0).GetUnit();
            // The plan direction turned a quarter to the left: an edge along (1, 0) gets the
            // normal (0, 1), which faces into the room when the ring runs counter-clockwise.
            side.vNormal = CGPoint(-u.y, u.x, 0.0);
            CRFace slope;
            slope.aOutline.Add(a.upper);
            slope.aOutline.Add(b.upper);
            slope.aOutline.Add(GetPntAccess(b, 2));
            slope.aOutline.Add(GetPntAccess(a, 2));
            slope.vNormal = vGetUnitNormal(slope.aOutline);
            m_aFaces.push_back(side);
            m_aFaces.push_back(slope);
        }
    }
}

void CRAtticRoomspace::vDrawGL(CRRenderer* pRenderer, int nMode)
{
    if (pRenderer == nullptr || !pRenderer->bShow(79) || bIsExportMode(nMode) || pRenderer->pGetDocument() == nullptr ||
        m_aFaces.empty())
        return;
    CRGLState state;
    state.vDisable(GL_LIGHTING);
    state.vDisable(GL_TEXTURE_2D);
    state.vDisable(GL_CULL_FACE);
    vGLBeginTransparent(state);
    vGLColorAlpha(RGB(0, 190, 0), 0.3);
    CGLSink& gl = glSink();
    for (const CRFace& face : m_aFaces)
    {
        if (face.aOutline.GetSize() < 1)
            continue;
        vGLNormal(face.vNormal);
        vGLDrawPolygon(nFaceModeFilled, face.aOutline);
        // Blending is off just for the outline, so its lines come out opaque over the translucent
        // fill, and on again for the next face.
        gl.vDisable(GL_BLEND);
        vGLDrawPolygon(nFaceModeOutline, face.aOutline);
        gl.vEnable(GL_BLEND);
    }
}
