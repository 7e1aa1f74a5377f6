// A whole roof over walls in one step: the outer walls are chained into
// runs, each run gives an eaves outline pushed out by the overhang, the
// outlines are split into wings, and every outline becomes a roof plane
// with a surface on each eaves segment. The planes are grouped by eaves
// height for the command that adds them group by group.
#pragma once

#include "core/GCArray.h"
#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "mainframe/PObBaseAr.h"
#include "platform/afx/AfxTempl.h"

class CKapDoc;
class CRRoofPlane;
class CRRoofPlaneAr;
class CRRoofSurface;
class CRWall;
class CRWallAr;

class CRProjection;

class CRAutoPlanes
{
public:
    // One eaves outline: segment i runs from point i to point i+1, the last
    // back to point 0. The flags of segment i sit at index i: along a wall
    // (an eaves line with a surface), and a wing side running on into a
    // neighbouring roof.
    class CRData
    {
    public:
        void vAddPnt(const CGPoint& p, bool bEaves, bool bExtension);
        CGPoint GetRefPnt() const { return m_RefPnt; }
        void vMarkExtension(int i);
        int nGetCount() const { return (int)m_aOutline.GetSize(); }

        void vMakeCounterClockwise();
        void vRemoveCollinear();
        void vOffset(double dDist, bool bClosed);
        void vExtendThroughWall(const CGPoint& q, const CRWall* pWall, double dOverhang);
        void vAppendPath(const CGPointArray& aPath, double dOverhang);
        // The run's own first points moved out by the overhang, the path
        // after them left in place.
        void vOffsetPart(int nOwn, double dOverhang);
        // Path 0 or 1, or null for none.
        const CGPointArray* pChoosePath(const CGPointArray& aPath0, const CGPointArray& aPath1) const;
        int nCountPntsOnOrInside(const CGPointArray& aOutline, const CGPointArray& aPath) const;

        // First strategy: two eaves segments on one line with a wing between.
        bool bFindWingPair(int& nFirst, int& nSecond) const;
        bool bWingIsOutside(int c, int e) const;
        CRData* pCutOffWing(int c, int e);
        // Second strategy: the shortest cut from an inner right-angled corner.
        bool bFindCornerCut(CRProjection& cut) const;
        CRData* pSplitAtCut(const CRProjection& cut);
        bool bPartsOverlap(const CGPointArray& aFirst, const CGPointArray& aSecond) const;

        // A plane with a surface of the pitch on every eaves segment; null
        // when the outline has no eaves or its limit lines do not close.
        CRRoofPlane* pCreatePlane(double dPitch) const;

        // Flags follow their points through every reorder.
        void vReverse();
        void vRotateToFront(int nFirst);
        void vRemovePnt(int i);

        CGPoint m_RefPnt;
        CGPointArray m_aOutline;
        CArray<bool, bool> m_abEaves;
        CArray<bool, bool> m_abExtension;
    };

    CRAutoPlanes(double dOverhang, double dPitch);
    ~CRAutoPlanes();
    CRAutoPlanes(const CRAutoPlanes&) = delete;
    CRAutoPlanes& operator=(const CRAutoPlanes&) = delete;

    void vCreatePlanes(CKapDoc* pDoc, CRWallAr& aWalls);
    int nGetGroupCount() const { return (int)m_aGroups.GetSize(); }
    CGPoint GetGroupPnt(int i) const;
    // The caller owns the planes from then on.
    void vTakeGroup(int i, CRRoofPlaneAr& aPlanes);
    // A run is a group of walls roofed at one height: its planes go to the
    // caller, and its reference point is the group's.
    int nGetRunCount() const { return nGetGroupCount(); }
    void vGetRunPlanes(int i, CRRoofPlaneAr& aPlanes) { vTakeGroup(i, aPlanes); }
    CGPoint GetRunRefPnt(int i) const { return GetGroupPnt(i); }
    void vCreatePlanesForDocument(CKapDoc* pDoc, CRWallAr& aWalls, CRRoofPlaneAr& aPlanes);

    // Wall runs and outlines.
    void vCollectWallRuns(CRWallAr& aWalls, CGCArray<CRWallAr>& aRuns);
    static bool bIsOuterRun(const CRWallAr& aGroup, const CRWallAr& aWalls);
    static void vOrderRun(CRWallAr& aGroup);
    static CRWall* pGetRunStartWall(const CRWallAr& aGroup);
    void vBuildOutline(CKapDoc* pDoc, const CRWallAr& aRun, const CRWallAr& aWalls, CGCArray<CRData>& aOutlines);
    static bool bIsClosedRun(const CRWallAr& aRun);
    static bool bEndsOnSameWall(const CRWallAr& aRun, const CRWallAr& aWalls, CRWall*& pWall);
    static bool bGetFreeEnd(const CRWall* pWall, CGPoint& pt);
    bool bCloseBetweenAbuttedWalls(const CRWallAr& aRun, CRData& data);
    static void vTraceAbuttedPaths(CRWall* pW0, CRWall* pW1, const short anSides[2], const CGPoint& T1,
                                   CGPointArray aPaths[2]);
    static void vTraceAroundWall(CRWall* pW0, short nSide, const CGPoint& T1, CGPointArray& aPath);

    // Wings.
    void vCutOffWings(CGCArray<CRData>& aOutlines);
    void vSplitAtCorners(CGCArray<CRData>& aOutlines);

    // Planes and groups.
    void vCreateRoofPlanes(CGCArray<CRData>& aOutlines, CRRoofPlaneAr& aPlanes, CGPointArray& aPnts);
    void vGroupByHeight(CRRoofPlaneAr& aPlanes, CGPointArray& aPnts);
    static void vCollectSameHeight(CRRoofPlaneAr& aPlanes, CGPointArray& aPnts, double dHeight, CRRoofPlaneAr& aGroup);
    void vSuspendClipHigher(bool bOn);
    void vUpdateGroups();
    bool bGroupsValid() const;
    void vRetryWithCornerSplit(CKapDoc* pDoc, CRWallAr& aWalls);

    double m_dOverhang;
    double m_dPitch;
    CGCArray<CRRoofPlaneAr> m_aGroups;
    CGPointArray m_aGroupPnts;
    CPBaseAr<CRRoofSurface*> m_aSuspended;

private:
    // Algorithm 1 steps 1 to 3 with one of the splitting strategies.
    void vBuildGroups(CKapDoc* pDoc, CRWallAr& aWalls, bool bCornerSplit);
    static void vDeleteGroups(CGCArray<CRRoofPlaneAr>& aGroups);
};

// A cut candidate of the second strategy: from corner point c to a hit on
// segment k.
class CRProjection
{
public:
    double dGetLength(const CGPointArray& aOutline) const;
    void vSplitPolygon(const CGPointArray& aOutline, CGPointArray& aFirst, CGPointArray& aSecond) const;

    int m_nCorner = -1;
    int m_nEdge = -1;
    CGPoint m_Hit;
};

bool bIsReflexRightCorner(const CGPointArray& aOutline, int i);
void vFindProjections(const CGPointArray& aOutline, int i, CArray<CRProjection, const CRProjection&>& aCandidates);

// The automatic roof over all walls of the document, added to it at once.
void vAutoRoofDocument(CKapDoc* pDoc);
