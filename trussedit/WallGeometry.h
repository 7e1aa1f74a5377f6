// Walls found for the roof and construction commands, chains of linked
// walls, points spread along segments and a few lines and levels of
// trusses. Unsuccessful searches give null or unchanged outputs, never a
// message.
#pragma once

#include "core/GCArray.h"
#include "platform/afx/AfxTempl.h"

class CGLine;
class CGPoint;
class CGPointArray;
class CKapDoc;
class CObArray;
class CRTruss;
class CRWall;
class CRWallAr;

// The upper height of the wall at the point in the active view, at its
// nearer end; the project's default height without one.
double dGetWallTopAt(const CGPoint& p);
// The same among the listed walls only (a storey's): another wall under the
// point is passed over.
double dGetWallTopAt(const CGPoint& p, const CObArray& aWalls);
// The outer wall facing the segment P-Q on the side (1 left), sampled at a
// quarter, the middle and three quarters of it; among the listed walls (a
// storey's) when given, else the active document's.
CRWall* pGetOuterWallFacing(const CGPoint& P, const CGPoint& Q, int nSide, const CObArray* pWalls = nullptr);
void vAddNearestOuterWall(const CObArray& aWalls, const CGPoint& S, double dAngle, int nSide,
                          CArray<CRWall*, CRWall*>& aFound, CArray<double, double>& aDistances);
// The crossings of segment A-B with the walls nearest to A and to B; A and
// B themselves when there is none.
void vGetWallCrossings(const CObArray& aWalls, const CGPoint& A, const CGPoint& B, CGPoint& PA, CGPoint& PB,
                       CRWall** ppWallA = nullptr, CRWall** ppWallB = nullptr);
// Groups of walls linked end to end; the caller owns the arrays.
void vGroupWallChains(const CObArray& aWalls, CArray<CRWallAr*, CRWallAr*>& aChains);
void vGroupWallChainsInto(const CObArray& aWalls, CGCArray<CRWallAr>& aChains);
inline void vGroupLinkedWalls(const CObArray& aWalls, CGCArray<CRWallAr>& aGroups) { vGroupWallChainsInto(aWalls, aGroups); }
void vDistributePoints(const CGPoint& A, const CGPoint& B, double dSpacing, CGPointArray& aPoints);
void vDistributeFromMiddle(const CGPoint& A, const CGPoint& B, double dSpacing, CGPointArray* pPoints);
// The side line of the truss's outer ply toward the point.
CGLine& GetTrussSideLineFacing(CGLine& line, CRTruss* pTruss, const CGPoint& p);
// Both ends of the member at the level, neither following its line any more.
void vSetTrussLevels(CRTruss* pTruss, double dLevel);
inline void vSetTrussLevel(CRTruss* pTruss, double dLevel) { vSetTrussLevels(pTruss, dLevel); }
// The level a member's ceiling hangs at: its own level alone when that is a
// global one, else measured up from the lowest place it meets the walls
// (from 0 when it meets none).
double dGetCeilingLevel(CKapDoc* pDoc, CRTruss* pTruss);
