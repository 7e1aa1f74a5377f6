// Noggins: short loose-timber members across the gap between two
// neighbouring trusses, at bottom-chord or top-chord height, made along a
// line, a hoist load line or beside a wall. One builder serves one command.
#pragma once

#include "truss/TrussAr.h"

class CGLine;
class CGPoint;
class CGPointArray;
class CKapDoc;
class CRHoistLoadLine;
class CRTruss;

class CRObject;

class CRNogginBuilder
{
public:
    // 0 bottom chord, 1 top chord, 2 both.
    enum { LEVEL_BOTTOM = 0, LEVEL_TOP = 1, LEVEL_BOTH = 2 };

    explicit CRNogginBuilder(CKapDoc* pDoc);
    // Among the trusses of the object's storey only, while storeys are kept
    // apart.
    CRNogginBuilder(CKapDoc* pDoc, CRObject* pStoreyOf);
    // Of the candidates taken at construction, those of the object's storey
    // only (all of them for none).
    void vTakeStoreyOf(CRObject* pStoreyOf);

    void vPlaceAlongLine(const CGLine& line, int nLevel, double dFirst, double dLast, double dSpacing);
    void vPlaceAlongLoadLine(CRHoistLoadLine* pLoadLine, double dFirst, double dLast, double dSpacing);
    // One noggin per gap and level, only where a truss bears on the wall.
    // With the wall given, a truss bears on it only when the wall is one of
    // the truss's own storey.
    void vPlacePerimeterLine(const CGLine& line, int nLevel, const CGPointArray& aWallOutline,
                             CObject* pWall = nullptr);
    // The new noggins take the marks of identical members.
    void vMatchMarks();

    bool bLiesAlongTruss(const CGLine& line) const;
    // Consecutive point pairs, one per segment.
    void vSplitAtTrusses(const CGLine& line, CGPointArray& aSegments) const;
    bool bFindBoundingTrusses(const CGLine& segment, CRTruss*& pFirst, CRTruss*& pSecond) const;
    void vFindSideTrusses(const CGLine& line, CRTruss*& pLeft, CRTruss*& pRight) const;
    void vGetPlaces(const CGLine& segment, int nVariant, double dTrussAngle, double dSpacing, double dFirst,
                    double dLast, CGPointArray& aPlaces) const;
    double dGetNogginHeight(CRTruss* pMember, int nLevel, CRTruss* pNeighbour) const;
    int nGetNogginVariant(int nLevel, const CRTruss* pNeighbour) const;
    bool bNogginExists(int nLevel, int nVariant, const CGPoint& pt, CRTruss* pFirst, CRTruss* pSecond) const;
    void vCreateNoggin(int nLevel, int nVariant, const CGPoint& pt, CRTruss* pFirst, CRTruss* pSecond);

    CKapDoc* m_pDoc = nullptr;
    CRTrussAr m_aCreated;
    CRTrussAr m_aCandidates;
    CRTrussAr m_aAllCandidates;
    // 1 makes infill noggins next to metal-web joists instead of noggins.
    int m_nMetalWebKind = 0;
};

// Moves the segment's ends onto the faces of the two trusses that look
// along it.
void vTrimToTrussFaces(CGLine& segment, CRTruss* pFirst, CRTruss* pSecond);
