// The comparators that decide whether two trusses are built the same way,
// one per kind of framed member. Each compares the two trusses' wall
// supports and end-support outlines, point lists read as segments of two
// points in the truss's own frame (x along the truss, z the height).
#pragma once

#include "platform/win32/WinTypes.h"

class CGPoint;
class CGPointArray;
class CKapDoc;
class CObArray;
class CRTruss;

class CRComparator
{
public:
    explicit CRComparator(CKapDoc* pDoc) : m_pDoc(pDoc) {}
    virtual ~CRComparator() = default;
    CRComparator(const CRComparator&) = delete;
    CRComparator& operator=(const CRComparator&) = delete;

    virtual bool bAccepts(CRTruss* pCandidate) = 0;
    virtual bool bCheckPair(CRTruss* pReference, CRTruss* pCandidate);
    virtual bool bCompare(CRTruss* pReference, const CGPointArray& aRefWall, const CGPointArray& aRefEnd,
                          CRTruss* pCandidate, const CGPointArray& aCandWall, const CGPointArray& aCandEnd) = 0;
    virtual bool bCompareHeights();

    // Every wall support of A has a counterpart of about the same width and
    // place, at the same height above the lowest support.
    bool bSameSupports(const CGPointArray& A, const CGPointArray& B);
    bool bHasSupport(const CGPointArray& A, INT_PTR i, const CGPointArray& B);
    // Every outline segment of A has a parallel one of about the same length
    // and start in B.
    bool bSameOutline(const CGPointArray& A, const CGPointArray& B);
    bool bHasSameSegment(const CGPoint& p, const CGPoint& q, const CGPointArray& B);
    // The outline of a main truss without the ceiling ties and the pieces
    // hanging off it.
    static void vBuildMainOutline(const CGPointArray& aList, CGPointArray& aOutline);
    static void vStripLevelLines(const CGPointArray& aList, CGPointArray& aResult);
    static bool bEndOnOtherSegment(const CGPoint& p, const CGPointArray& aList, INT_PTR iOwn);
    static bool bCarriesOthers(const CGPointArray& aList, INT_PTR iSegment);

protected:
    CKapDoc* m_pDoc;
};

class CRStdComparator : public CRComparator
{
public:
    using CRComparator::CRComparator;
    bool bAccepts(CRTruss* pCandidate) override;
    bool bCompare(CRTruss* pReference, const CGPointArray& aRefWall, const CGPointArray& aRefEnd,
                  CRTruss* pCandidate, const CGPointArray& aCandWall, const CGPointArray& aCandEnd) override;
    bool bCompareHeights() override;

private:
    CRTruss* m_pReference = nullptr;
};

class CRMonoComparator : public CRComparator
{
public:
    using CRComparator::CRComparator;
    bool bAccepts(CRTruss* pCandidate) override;
    bool bCheckPair(CRTruss* pReference, CRTruss* pCandidate) override;
    bool bCompare(CRTruss* pReference, const CGPointArray& aRefWall, const CGPointArray& aRefEnd,
                  CRTruss* pCandidate, const CGPointArray& aCandWall, const CGPointArray& aCandEnd) override;
    bool bSkipLengthCheck(CRTruss* pReference, CRTruss* pCandidate);
};

class CRCeilingComparator : public CRComparator
{
public:
    using CRComparator::CRComparator;
    bool bAccepts(CRTruss* pCandidate) override;
    bool bCompare(CRTruss* pReference, const CGPointArray& aRefWall, const CGPointArray& aRefEnd,
                  CRTruss* pCandidate, const CGPointArray& aCandWall, const CGPointArray& aCandEnd) override;
};

class CRMainComparator : public CRComparator
{
public:
    using CRComparator::CRComparator;
    bool bAccepts(CRTruss* pCandidate) override;
    bool bCompare(CRTruss* pReference, const CGPointArray& aRefWall, const CGPointArray& aRefEnd,
                  CRTruss* pCandidate, const CGPointArray& aCandWall, const CGPointArray& aCandEnd) override;
};

class CRMainHipcornerComparator : public CRComparator
{
public:
    using CRComparator::CRComparator;
    bool bAccepts(CRTruss* pCandidate) override;
    bool bCompare(CRTruss* pReference, const CGPointArray& aRefWall, const CGPointArray& aRefEnd,
                  CRTruss* pCandidate, const CGPointArray& aCandWall, const CGPointArray& aCandEnd) override;
    // The outline with its first level segment folded into the segment
    // joined to it, so a main truss and a hip corner of one shape agree.
    static void vBuildCornerOutline(const CGPointArray& aList, CGPointArray& aOutline);
    static INT_PTR nFindLevelSegment(const CGPointArray& aList);
    static INT_PTR nFindJoinedSegment(const CGPointArray& aList, INT_PTR a);
};

class CRStagedHipComparator : public CRComparator
{
public:
    using CRComparator::CRComparator;
    bool bAccepts(CRTruss* pCandidate) override;
    bool bCheckPair(CRTruss* pReference, CRTruss* pCandidate) override;
    bool bCompare(CRTruss* pReference, const CGPointArray& aRefWall, const CGPointArray& aRefEnd,
                  CRTruss* pCandidate, const CGPointArray& aCandWall, const CGPointArray& aCandEnd) override;
    static bool bHasSameDirection(const CGPoint& p, const CGPoint& q, const CGPointArray& B);
    // The girder, or the lowest truss of the run beside it, that sets the
    // stage of a staged hip; null when none does.
    CRTruss* pGetStageReference(CRTruss* pTruss);
    static void vSortAlongRay(CObArray& aTrusses, const CGPoint& ptFrom, double dAngle);
};

// Family 0 Hip or Hip corner laid out with the Stage hip-end method.
bool bIsStagedHip(CRTruss* pTruss);
// The rise of the truss's first end-support run.
double dGetStageHeight(CKapDoc* pDoc, CRTruss* pTruss);
// Directions within the tolerance of each other, of 180 or of 360 degrees.
bool bAnglesParallel(double a, double b, double dTol);
double dGetSegmentAngle(const CGPoint& a, const CGPoint& b);
double dGetSegmentStart(const CGPoint& a, const CGPoint& b);
const CGPoint& GetSegmentFirstPnt(const CGPoint& a, const CGPoint& b);
double dGetMinZ(const CGPointArray& aList);
double dGetWidthX(const CGPointArray& aList);
bool bIsFullWidthLevel(const CGPoint& p, const CGPoint& q, double dMinX, double dMaxX);
bool bSharesEndPnt(const CGPointArray& aList, INT_PTR i, INT_PTR k);
// From the truss outward on each side, the neighbours that follow at about
// their load spacing, nearest first on each side.
void vGetNeighbourRun(const CObArray& aCollected, CRTruss* pTruss, CObArray& aRun);
