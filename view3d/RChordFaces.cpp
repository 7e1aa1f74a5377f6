/*
 * Collects the triangles members draw in a map keyed by member, and answers two queries on it: the
 * nearest vertex inside a pick volume and the member a ray meets. vChordFacesRecord starts a
 * recording, vChordFacesSetKey names the member, vSolidAddFace fills the pending list, and
 * vChordFacesRecord with null stores the rest. Pending faces reach the map only when stored, so
 * the queries do not see them earlier.
 */
#include "view3d/RChordFaces.h"

#include <cmath>
#include <limits>

#include "view3d/RSceneExport.h"
#include "view3d/Tesselator.h"

namespace kvchordfaces
{
// The map being recorded into, not owned; while it is null, vSolidAddFace drops its faces.
CRChordFaceMap* g_pRecording = nullptr;

// Vertices this close outside a plane still count as inside.
constexpr double dInsideTol = 0.001;

void vAddTriangle(CRFaceList& aFaces, const CGPoint& a, const CGPoint& b, const CGPoint& c)
{
    auto* pTriangle = new CGPointArray;
    for (const CGPoint* p : {&a, &b, &c}) {
        CGPoint q;
        vToSceneCoordinates(*p, q);
        pTriangle->Add(q);
    }
    aFaces.Add(pTriangle);
}
} // namespace kvchordfaces

void vChordFacesStore(CRChordFaceMap* pMap)
{
    if (pMap == nullptr)
        return;
    // List and key are taken out of the map first, so a second store in a row finds nothing
    // pending and changes nothing.
    CRFaceList* pPending = pMap->m_pPending;
    pMap->m_pPending = nullptr;
    CRChord* pKey = pMap->m_pCurrentKey;
    pMap->m_pCurrentKey = nullptr;
    if (pPending == nullptr)
        return;
    CRFaceList* pStored = nullptr;
    if (pMap->Lookup(pKey, pStored) && pStored != nullptr) {
        // A member drawn in several passes keeps one entry: 4 stored and 2 pending triangles end
        // as 6. SetAt here would replace the stored pointer without deleting its list. Copies go
        // in because the pending list is deleted next.
        for (INT_PTR i = 0; i < pPending->GetSize(); ++i)
            if (const CGPointArray* pTriangle = pPending->GetAt(i)) {
                auto* pCopy = new CGPointArray;
                pCopy->Copy(*pTriangle);
                pStored->Add(pCopy);
            }
        delete pPending;
    } else
        pMap->SetAt(pKey, pPending);
}

void vChordFacesRecord(CRChordFaceMap* pMap)
{
    using namespace kvchordfaces;
    if (pMap != nullptr) {
        // A start during a running recording is ignored, even for a different map.
        if (g_pRecording != nullptr)
            return;
        delete pMap->m_pPending;
        pMap->m_pPending = new CRFaceList;
        g_pRecording = pMap;
        return;
    }
    if (g_pRecording != nullptr)
        vChordFacesStore(g_pRecording);
    g_pRecording = nullptr;
}

void vChordFacesSetKey(CRChord* pKey)
{
    CRChordFaceMap* pMap = kvchordfaces::g_pRecording;
    if (pMap == nullptr)
        return;
    // Storing comes first, as it files the pending faces under the old key; after the change they
    // would go to the new member.
    vChordFacesStore(pMap);
    pMap->m_pPending = new CRFaceList;
    pMap->m_pCurrentKey = pKey;
}

void vSolidAddFace(const CGPointArray* pFace)
{
    CRChordFaceMap* pMap = kvchordfaces::g_pRecording;
    if (pMap == nullptr || pFace == nullptr || pFace->GetSize() == 0)
        return;
    if (pMap->m_pPending == nullptr)
        pMap->m_pPending = new CRFaceList;
    if (pFace->GetSize() == 3) {
        kvchordfaces::vAddTriangle(*pMap->m_pPending, pFace->GetAt(0), pFace->GetAt(1), pFace->GetAt(2));
        return;
    }
    if (pFace->GetSize() < 3)
        return;
    CGTriangulator triangulator;
    triangulator.vTriangulate(*pFace, FALSE);
    for (INT_PTR i = 0; i < triangulator.nGetTriangleCount(); ++i) {
        const CGPointArray* pTriangle = triangulator.pGetTriangle(i);
        if (pTriangle != nullptr && pTriangle->GetSize() == 3)
            kvchordfaces::vAddTriangle(*pMap->m_pPending, pTriangle->GetAt(0), pTriangle->GetAt(1),
                                       pTriangle->GetAt(2));
    }
}

void vResetChordFaces(CRChordFaceMap* pMap)
{
    if (pMap == nullptr)
        return;
    delete pMap->m_pPending;
    pMap->m_pPending = nullptr;
    pMap->m_pCurrentKey = nullptr;
    vDeleteAllFaceLists(*pMap);
}

bool bNearestVertexInFrustum(const CRChordFaceMap& map, const CRPickPlane aPlanes[5], CGPoint& ptOut)
{
    bool bFound = false;
    double dBest = std::numeric_limits<double>::max();
    for (const auto* pPair = map.PGetFirstAssoc(); pPair != nullptr; pPair = map.PGetNextAssoc(pPair)) {
        const CRFaceList* pFaces = pPair->value;
        for (INT_PTR f = 0; pFaces != nullptr && f < pFaces->GetSize(); ++f) {
            const CGPointArray* pTriangle = pFaces->GetAt(f);
            for (INT_PTR i = 0; pTriangle != nullptr && i < pTriangle->GetSize(); ++i) {
                const CGPoint& p = pTriangle->GetAt(i);
                bool bInside = true;
                // The normals need no unit length, but the tolerance depends on it: at length 2 a
                // vertex may lie only 0.0005 outside.
                for (int k = 0; k < 5 && bInside; ++k)
                    bInside = (p - aPlanes[k].m_ptPoint).dDot(aPlanes[k].m_vNormal) > -kvchordfaces::dInsideTol;
                if (!bInside)
                    continue;
                const CGPoint& n = aPlanes[0].m_vNormal;
                const double dLength = n.dLength();
                // Dividing by the normal's length gives a true distance: a dot product of 6 with a
                // normal of length 2 means 3. At equal distances the vertex met first stays.
                const double d = std::fabs((p - aPlanes[0].m_ptPoint).dDot(n)) / (dLength > 0.0 ? dLength : 1.0);
                if (d < dBest) {
                    dBest = d;
                    ptOut = p;
                    bFound = true;
                }
            }
        }
    }
    return bFound;
}

CRChord* pPickChordByRay(const CRChordFaceMap& map, const CGPoint& ptOrigin, const CGPoint& vDirection)
{
    // A line record holding the origin and the direction, as the ray test
    // takes it.
    const CGLine ray(ptOrigin, vDirection);
    CRChord* pBest = nullptr;
    double dBest = std::numeric_limits<double>::max();
    for (const auto* pPair = map.PGetFirstAssoc(); pPair != nullptr; pPair = map.PGetNextAssoc(pPair)) {
        const CRFaceList* pFaces = pPair->value;
        for (INT_PTR f = 0; pFaces != nullptr && f < pFaces->GetSize(); ++f) {
            const CGPointArray* pTriangle = pFaces->GetAt(f);
            if (pTriangle == nullptr)
                continue;
            CGPoint ptHit;
            if (!ray.bRayHitsTriangle(*pTriangle, ptHit))
                continue;
            // Height does not count: a vertical ray has its hits at distance 0, and the first one
            // met in map order wins.
            const double dPlan = std::hypot(ptHit.x - ptOrigin.x, ptHit.y - ptOrigin.y);
            if (dPlan < dBest) {
                dBest = dPlan;
                pBest = pPair->key;
            }
        }
    }
    return pBest;
}
