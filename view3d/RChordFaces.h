// The faces the truss members drew in the last full frame, as triangles in
// model coordinates under the member that drew them: the 3D view measures,
// snaps and picks against them without drawing again.
#pragma once

#include "core/GCArray.h"
#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "platform/afx/AfxTempl.h"

#include "trussdata/RChord.h"

// A framework map that owns its values.
template <class KEY, class VALUE>
class CGCMap : public CMap<KEY, KEY, VALUE*, VALUE*>
{
public:
    CGCMap() : CMap<KEY, KEY, VALUE*, VALUE*>(10) { this->InitHashTable(17); }
    ~CGCMap() override { vDeleteValues(); }
    CGCMap(const CGCMap&) = delete;
    CGCMap& operator=(const CGCMap&) = delete;

    void vDeleteValues()
    {
        for (auto* pPair = this->PGetFirstAssoc(); pPair != nullptr; pPair = this->PGetNextAssoc(pPair))
            delete pPair->value;
        this->RemoveAll();
    }
};

using CRFaceList = CGCArray<CGPointArray>;

class CRChordFaceMap : public CGCMap<CRChord*, CRFaceList>
{
public:
    ~CRChordFaceMap() override { delete m_pPending; }
    // The faces of the member being drawn, not yet stored.
    CRFaceList* m_pPending = nullptr;
    CRChord* m_pCurrentKey = nullptr;
};

// A plane of a pick volume: a point and the normal pointing inside.
struct CRPickPlane
{
    CGPoint m_ptPoint;
    CGPoint m_vNormal;
};

// With a map: start recording into it; with null: store what is pending
// and stop.
void vChordFacesRecord(CRChordFaceMap* pMap);
// The faces from here on belong to this member.
void vChordFacesSetKey(CRChord* pKey);
void vChordFacesStore(CRChordFaceMap* pMap);
// While recording: the face, cut into triangles, in model coordinates.
void vSolidAddFace(const CGPointArray* pFace);
void vResetChordFaces(CRChordFaceMap* pMap);
// Deletes every owned value of a framework map of pointers and empties it.
template <class KEY, class VALUE>
void vDeleteAllFaceLists(CMap<KEY, KEY, VALUE*, VALUE*>& map)
{
    for (auto* pPair = map.PGetFirstAssoc(); pPair != nullptr; pPair = map.PGetNextAssoc(pPair))
        delete pPair->value;
    map.RemoveAll();
}

// The recorded vertex inside all five planes nearest to the first.
bool bNearestVertexInFrustum(const CRChordFaceMap& map, const CRPickPlane aPlanes[5], CGPoint& ptOut);
// The member whose face the ray meets nearest its origin in plan; null
// when none is met.
CRChord* pPickChordByRay(const CRChordFaceMap& map, const CGPoint& ptOrigin, const CGPoint& vDirection);
