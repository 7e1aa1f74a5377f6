// Ceiling surfaces and the attic room are both derived from the designed
// trusses: every truss gives a few corner points, the points of all trusses
// are grouped into closed outlines, ordered around them, pushed out to the
// truss and wall faces and cleaned up before the generator turns them into
// its result. Nothing of this is stored; it is rebuilt from the model.
#pragma once

#include <vector>

#include "core/GPoint.h"
#include "core/RObject.h"
#include "core/GPointArray.h"

class CKapDoc;
class CRChord;
class CRRenderer;
class CRRoofPlane;
class CRTruss;

struct CRSurfaceNode
{
    CGPoint pnt;
    CGPoint orig;
    CGPoint upper;
    CGPoint outer;
    bool bHasOuter = false;
    // Bit 0 keeps pnt, bit 1 upper, bit 2 outer where the faces would move them.
    BYTE fixed = 0;
    CRTruss* truss = nullptr;
    CRRoofPlane* plane = nullptr;
};

using CRSurfaceRing = std::vector<CRSurfaceNode>;
using CRSurfaceRings = std::vector<CRSurfaceRing>;

class CAutomaticSurfaces
{
public:
    explicit CAutomaticSurfaces(CKapDoc* pDoc);
    virtual ~CAutomaticSurfaces() = default;
    CAutomaticSurfaces(const CAutomaticSurfaces&) = delete;
    CAutomaticSurfaces& operator=(const CAutomaticSurfaces&) = delete;

    void vCollectRings(CRSurfaceRings& rings);

    // Index 0 is pnt, 1 upper, 2 outer (pnt while there is none); writing
    // index 2 gives the node its outer point.
    static CGPoint GetPntAccess(const CRSurfaceNode& node, int nIndex);
    static void vSetPntAccess(CRSurfaceNode& node, int nIndex, const CGPoint& p);

    bool bGetMemberLowHigh(bool bNearest, const CRChord* pMember, CRTruss* pTruss, CGPoint& low, CGPoint* pHigh);
    // Null members are passed over; a null output is not asked for.
    bool bGetMembersExtremes(const std::vector<const CRChord*>& aMembers, CRTruss* pTruss, CGPoint* pFar,
                             CGPoint* pNear);

    void vGroupNodes(CRSurfaceRings& rings);
    void vSplitByHeight(CRSurfaceRings& rings);
    void vRemoveInvalidRings(CRSurfaceRings& rings);

    CKapDoc* m_pDoc = nullptr;
    double m_dLinkDistance = 3500.0;

protected:
    virtual void vAddTrussNodes(CRTruss* pTruss, CRSurfaceRing& ring) = 0;
    virtual void vSelectRingsToOrder(CRSurfaceRings& rings, std::vector<int>& aList) = 0;
    virtual void vBuildSurfaces(CRSurfaceRings& rings) = 0;

    bool bLinked(const CRSurfaceNode& a, const CRSurfaceNode& b) const;
    // The roof plane whose surface is the highest over the point, or null.
    CRRoofPlane* pGetPlaneAbove(const CGPoint& p) const;
    // A node of the truss at the point, with the plane above it; a null
    // outer point leaves the node without one.
    CRSurfaceNode MakeNode(CRTruss* pTruss, const CGPoint& p, const CGPoint& upper, const CGPoint* pOuter) const;
    void vOrderRing(CRSurfaceRing& ring);
    void vRemoveCollinear(CRSurfaceRing& ring);
    void vSnapToFaces(CRSurfaceRing& ring);
    void vRemoveNotches(CRSurfaceRing& ring);
    void vRemoveNested(CRSurfaceRings& rings);
};

// The plan polygon of the nodes' working points.
void vGetRingPolygon(const CRSurfaceRing& ring, CGPointArray& aPolygon);
// Two edges that are not neighbours in the ring cross at a point that is
// not an end of at least one of them.
bool bRingCrossesItself(const CRSurfaceRing& ring);

// Ceiling surfaces under the designed trusses, put into the document as
// planes of their own with surfaces of the automatic ceiling kind. The whole
// work is done by the constructor; nothing of the object is kept.
class CAutoCeilingSurfaces : public CAutomaticSurfaces
{
public:
    explicit CAutoCeilingSurfaces(CKapDoc* pDoc);

protected:
    void vAddTrussNodes(CRTruss* pTruss, CRSurfaceRing& ring) override;
    void vSelectRingsToOrder(CRSurfaceRings& rings, std::vector<int>& aList) override;
    void vBuildSurfaces(CRSurfaceRings& rings) override;

private:
    // The closed chain of wall faces the ring's trusses rest on; empty when
    // the walls close no chain.
    void vFindWallRun(const CRSurfaceRing& ring, std::vector<CGLine>& aRun);
    void vRebuildAlongRun(CRSurfaceRing& ring, const std::vector<CGLine>& aRun);
    void vRemoveHiddenNodes(CRSurfaceRing& ring);
    void vMoveToSupports(CRSurfaceRing& ring);
    void vSetOuterHeight(const CRSurfaceNode& node, CGPoint& p);
    void vAddPlane(const CGPointArray& aCorners, int nFirstBase, int nSecondBase, double dHeight0, double dHeight1);
};

// The living space inside attic trusses, drawn translucent in the 3D view.
// The document keeps one as a cache that every model update throws away.
class CRAtticRoomspace : public CRObject, public CAutomaticSurfaces
{
public:
    struct CRFace
    {
        CGPointArray aOutline;
        CGPoint vNormal;
    };

    explicit CRAtticRoomspace(CKapDoc* pDoc);
    ~CRAtticRoomspace() override;

    void vDrawGL(CRRenderer* pRenderer, int nMode);

    std::vector<CRFace> m_aFaces;

protected:
    void vAddTrussNodes(CRTruss* pTruss, CRSurfaceRing& ring) override;
    void vSelectRingsToOrder(CRSurfaceRings& rings, std::vector<int>& aList) override;
    void vBuildSurfaces(CRSurfaceRings& rings) override;
};
