// Where restraint straps go: across the chords of a truss beside a wall,
// or across a wall plate, at a spacing or an even split, each strap running
// from a wall side line over its length, each with a noggin clipped to the
// wall and to the next truss.
#pragma once

#include "bracing/RBraceFactory.h"
#include "core/GPoint.h"
#include "platform/afx/AfxTempl.h"

class CRObject;
class CRTruss;

using CRStrapLineAr = CArray<CGLine, const CGLine&>;
using CRNogginTable = CMap<int, int, CRBracePair, const CRBracePair&>;

// A place along a chain of lines: the line's index and the distance from
// its start.
struct CRLineStation
{
    INT_PTR nLine = 0;
    double dDist = 0.0;
};
using CRLineStationAr = CArray<CRLineStation, const CRLineStation&>;

class CWallStrapHelper
{
public:
    virtual double dGetStrapLength();
    virtual ~CWallStrapHelper() = default;

    void vSetWallLines(const CGLine& lnSide, const CGLine& lnOther)
    {
        lnWallSide = lnSide;
        lnWallOther = lnOther;
    }
    void vAddCeilingLine(const CGLine& line) { aCeilingLines.Add(line); }
    void vSetReferenceLine(const CGLine& line) { lnReference = line; }
    bool bIsValid();
    int nBuildChordLines();
    int nGetStrapCount(double dStrapSpacing) const;
    int nPlaceRafterStraps(bool bEven, int nCount, CRBraceRun& aList, CRNogginTable& table);
    int nPlaceCeilingStraps(bool bEven, int nCount, CRBraceRun& aList, CRNogginTable& table);
    int nPlaceAlongLines(bool bEven, int nCount, const CRStrapLineAr& aLines, int nKind, CRBraceRun& aList,
                         CRNogginTable& table);
    int nPlaceAlongLine(const CGLine& line, int nCount, int nKind, CRBraceRun& aList, CRNogginTable& table);
    // Symmetric about the middle of the chain.
    void vGetStations(bool bEven, int nCount, const CRStrapLineAr& aLines, CRLineStationAr& aResult) const;
    void vGetStationsFrom(bool bEven, int nCount, const CRStrapLineAr& aLines, CRLineStationAr& aResult,
                          bool bFromEnd) const;
    bool bGetNogginLine(const CRBracePair& location, double dFixWidth, CGLine& result) const;

    CRStrapLineAr aRafterLines;
    CRStrapLineAr aCeilingLines;
    double dSpacing = 2000.0;
    CRTruss* pTruss = nullptr;
    CGLine lnReference;
    CGLine lnWallSide;
    CGLine lnWallOther;
    double dTrussSpacing = 600.0;
    BYTE bChordEnds = 0;
    BYTE bReverseSide = 0;

protected:
    // Across the wall side line, towards the reference line.
    CGPoint GetStrapNormal() const;
    void vAddLocation(const CGPoint& x, const CGPoint& n, int nKind, CRBraceRun& aList, CRNogginTable& table);
};

class CWallPlateStrapHelper : public CWallStrapHelper
{
public:
    // The wall plate's width.
    double dGetStrapLength() override;
    ~CWallPlateStrapHelper() override = default;

    double dEndOffset = 0.0;
};

// Ends the strap at the first truss within a truss spacing beyond its end
// and starts it where it meets the wall line; always true. With an object,
// only a truss of the object's storey ends it.
bool bClipStrapLine(const CGLine& line, const CGLine& lnWall, CGLine& result, CRObject* pStoreyOf = nullptr);
void vMergeCollinearLines(CRStrapLineAr& aLines);
bool bCutLinesToExtent(const CGLine& lnRange, CRStrapLineAr& aLines);
void vOrientAndSortLines(CRStrapLineAr& aLines);
// The crossing in the x-z projection, with y taken along the first line.
bool bIntersectXZ(const CGLine& a, const CGLine& b, CGPoint& ptResult);
bool bCollinearXY(const CGLine& a, const CGLine& b);
bool bCollinearXZ(const CGLine& a, const CGLine& b);
bool bCollinearYZ(const CGLine& a, const CGLine& b);
bool bCollinear3D(const CGLine& a, const CGLine& b);
bool bJoinCollinearXZ(const CGLine& a, const CGLine& b, CGLine& result);
bool bJoinCollinear3D(const CGLine& a, const CGLine& b, CGLine& result);
