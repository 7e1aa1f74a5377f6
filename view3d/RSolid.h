// Closed prismatic bodies of the 3D view made from one or two point outlines:
// two end faces and the side faces between them. Extruded drawing objects,
// member profiles, timber members and nail plates all draw through these.
// A solid does not own its outlines; its user builds it on the stack around
// one draw call, with the model-view transform already in the member's frame.
#pragma once

#include "core/GCArray.h"
#include "core/GPoint.h"
#include "core/GPointArray.h"

class CRRenderer;

// Texture scales: model units per texture repeat.
constexpr double dSolidTextureScale = 300.0;
constexpr double dExtrusionTextureScale = 800.0;

// A plane record of the end-face search: a point of the plane and its unit
// normal.
struct CRMathPlane
{
    CGPoint m_ptPoint;
    CGPoint m_vNormal;
};

// A new offset of the texture frames of end faces for every draw, so that
// members side by side do not show the same grain: u moves by up to one
// repeat, v by up to a tenth of one.
CGPoint GetRandomTextureOffset(double dScale, double dAngle);

class CRSolid
{
public:
    // Point i of A matches point i of B; B has at least as many points.
    CRSolid(CGPointArray* pA, CGPointArray* pB) : m_pA(pA), m_pB(pB) {}
    virtual ~CRSolid() = default;

    // nMode 9 fills the faces with texture coordinates, 1 draws outlines;
    // any other mode draws nothing.
    virtual void vDraw(int nMode, double dTextureScale, double dTextureAngle);
    // Faces, then edges in the outline colour over them.
    void vDrawFilledAndOutlined(bool bFill, bool bOutline);
    void vRender(bool bFill, bool bOutline) { vDrawFilledAndOutlined(bFill, bOutline); }

    CGPointArray* m_pA;
    CGPointArray* m_pB;
};

// The planes an end face is folded over, in the order found; planes whose
// normal lies near the local y axis are left out.
void vFindFacePlanes(const CGPointArray& aOutline, CGCArray<CRMathPlane>& aPlanes);
// The end face piece by piece, one textured face per plane.
void vDrawPlanarPieces(const CGPointArray& aOutline, int nMode, double dScale, double dAngle,
                       const CGPoint& ptOffset);
// The quads between A and B; bOutward turns their normals out of the body.
void vDrawSideFaces(CRSolid& solid, int nMode, double dScale, bool bOutward);

// A solid whose texture runs round its mantle without a seam. Needs A and B
// of equal length above 2.
class CRCylinderSolid : public CRSolid
{
public:
    CRCylinderSolid(CGPointArray* pA, CGPointArray* pB) : CRSolid(pA, pB) {}

    void vDraw(int nMode, double dTextureScale, double dTextureAngle) override;
    void vDrawMantle(int nMode, double dTextureScale);
};

// A tube: each end face is a ring with a hole; the inside is seen through an
// inward-facing copy of the side faces.
class CRHollowSolid : public CRSolid
{
public:
    CRHollowSolid(CGPointArray* pA, CGPointArray* pB, CGPointArray* pInnerA, CGPointArray* pInnerB)
        : CRSolid(pA, pB), m_pInnerA(pInnerA), m_pInnerB(pInnerB)
    {
    }

    void vDraw(int nMode, double dTextureScale, double dTextureAngle) override;

    CGPointArray* m_pInnerA;
    CGPointArray* m_pInnerB;
};

// A member extruded from its side outline (with holes) by its thickness.
class CRExtrusion
{
public:
    CRExtrusion(CGPointArray* pOutline, CGCArray<CGPointArray>* pHoles) : m_pOutline(pOutline), m_pHoles(pHoles) {}

    // Translucent and untextured while the renderer draws the selection.
    void vDraw(CRRenderer* pRenderer, double dThickness, double dTextureAngle, bool bFill, bool bOutline);
    void vDrawPass(int nMode, double dThickness, double dTextureScale, double dDirection, double dTextureAngle);

    CGPointArray* m_pOutline;
    CGCArray<CGPointArray>* m_pHoles;
};

// The side quads joining each hole outline to its far copy.
void vDrawHoleSidesBetween(const CGCArray<CGPointArray>* pHoles, const CGCArray<CGPointArray>& aFarHoles, int nMode,
                           double dScale);

// Each point moved by the distance in the plan direction, heights kept.
void vOffsetOutline(const CGPointArray& aOutline, double dDist, double dAngle, CGPointArray& aResult);
void vOffsetOutlines(const CGCArray<CGPointArray>* pOutlines, double dDist, double dAngle,
                     CGCArray<CGPointArray>& aResult);

// Nail plates: an outline with holes extruded toward (dAngle - 90).
void vDrawExtrudedPolygon(int nMode, CGPointArray* pOutline, CGCArray<CGPointArray>* pHoles, double dThickness,
                          double dTextureScale, double dAngle);
