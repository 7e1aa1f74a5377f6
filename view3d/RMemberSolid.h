// The solid of one ply of a timber member when the detailed member display
// is on: its chamfered edges, steps and housings worked into the body
// instead of a plain extrusion of the side outline.
#pragma once

#include "core/GCArray.h"
#include "view3d/RChordBody.h"

#include <vector>

class CGLine;
class CGPointArray;
class CRChordPolygon;

// A piece of a section outline in (station, 0, height).
struct CRSectionSegment
{
    CGPoint m_ptA;
    CGPoint m_ptB;
};
// Links the segments end to end; a closed run does not repeat its start.
void vChainSegments(std::vector<CRSectionSegment>& aSegments, CGPointArray& aOut);

class CRMemberSolid
{
public:
    // dFront is the y of the polygon's first vertex, dDepth the timber
    // thickness; a housing of the member cuts the body to its outline.
    CRMemberSolid(double dFront, double dDepth, const CRChordPolygon& polygon, const CGCArray<CRDepthCut>& aHousings,
                  int nPly, int nPlies, bool bPerPlyChamfer);
    CRMemberSolid(const CRMemberSolid&) = delete;
    CRMemberSolid& operator=(const CRMemberSolid&) = delete;

    // Holes are the member's hole outlines at its front face (may be null).
    void vDraw(bool bFilled, bool bOutlined, double dShade, const CGCArray<CGPointArray>* pHoles);
    void vDump() const {}
    // The outline where the vertical plane through the line (in the
    // solid's own plan frame) cuts it, as (station along the line, 0,
    // height + the reference's z); false for two points or fewer.
    bool bGetSection(const CGLine& line, const CGPoint& ptRef, CGPointArray& aOut) const;

private:
    CRPlyPlacement m_ply;
    CRChordBody m_body;
};
