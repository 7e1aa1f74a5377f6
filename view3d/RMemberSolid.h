// The solid of one ply of a timber member when the detailed member display
// is on: its chamfered edges, steps and housings worked into the body
// instead of a plain extrusion of the side outline.
#pragma once

#include "core/GCArray.h"
#include "view3d/RChordBody.h"

class CGPointArray;
class CRChordPolygon;
struct CRHousing;

class CRMemberSolid
{
public:
    // dFront is the y of the polygon's first vertex, dDepth the timber
    // thickness; a housing of the member cuts the body to its outline.
    CRMemberSolid(double dFront, double dDepth, const CRChordPolygon& polygon, const CGCArray<CRHousing>& aHousings,
                  int nPly, int nPlies, bool bPerPlyChamfer);
    CRMemberSolid(const CRMemberSolid&) = delete;
    CRMemberSolid& operator=(const CRMemberSolid&) = delete;

    // Holes are the member's hole outlines at its front face (may be null).
    void vDraw(bool bFilled, bool bOutlined, double dShade, const CGCArray<CGPointArray>* pHoles);
    void vDump() const {}

    const CRChordBody& GetBody() const { return m_body; }

private:
    CRPlyPlacement m_ply;
    CRChordBody m_body;
};
