// Which member may carry another and the type pairs the support data and
// the related-truss list treat specially (the member tests themselves are
// operations of CRTruss).
#pragma once

#include <utility>
#include <vector>

class CGPoint;
class CKapDoc;
class CObArray;
class CRRoofSurface;
class CRTruss;

// A beam's height: from its design file the deepest timber of member group
// 4 (else 3), without one its timber-size entry 2.
double dGetBeamDepth(const CRTruss* pTruss);
// Whether the candidate may carry the member; with bAnyMember any member
// but a ridge board may.
bool bCanCarry(const CRTruss* pCarried, bool bAnyMember, const CRTruss* pCandidate);
// Whether the candidate is of a kind that may carry without bAnyMember:
// bCanCarry refuses every other.
bool bIsCarrierKind(const CRTruss* pCandidate);
// Whether the intervals a..b and c..d overlap enough to bear on each other.
bool bIntervalsOverlap(double a, double b, double c, double d);
// The segments cross, or meet end to end (0.5 in plan).
bool bSegmentsMeet(const CGPoint& a, const CGPoint& b, const CGPoint& p, const CGPoint& q, CGPoint& x);
bool bNearEither(const CGPoint& p, const CGPoint& q, const CGPoint& x);
// Of a member's two long edges the one the point lies nearer to; a tie
// gives the second.
void vPickSideLine(const CGPoint& p, const CGPoint aFirst[2], const CGPoint aSecond[2], CGPoint aResult[2]);
bool bIsCarrierPair(const CRTruss* pCarried, const CRTruss* pCarrier);
// While one lives on this thread, what a member's search of the roof
// surfaces of one kind over one line found serves the same member's later
// searches of that line and kind: a design file's geometry asks the roof and
// ceiling over each of the member's lines for three selectors, one of them
// both kinds again. Nothing may move a surface or the member while one lives.
class CRStretchSearchScope
{
public:
    CRStretchSearchScope();
    ~CRStretchSearchScope();
    CRStretchSearchScope(const CRStretchSearchScope&) = delete;
    CRStretchSearchScope& operator=(const CRStretchSearchScope&) = delete;
};

// The members each truss of a document bears on by its support data, built
// once for a pass that asks about many trusses (the 3D export).
class CRSupportNeighbourTable
{
public:
    void vBuild(CKapDoc* pDoc);
    // Each once: the members the truss's support data names, then the
    // trusses of the document whose support data names the truss.
    void vGetNeighbours(const CRTruss* pTruss, CObArray& aNeighbours) const;

private:
    std::vector<std::pair<CRTruss*, std::vector<CRTruss*>>> m_aSupports;
};
bool bIsBinderAboveFloorJoist(const CRTruss* pTruss, const CRTruss* pOther);
// The one triangular roof surface beside the truss's middle; none when
// there is none or there is one on both sides.
CRRoofSurface* pFindHipEndSurface(CKapDoc* pDoc, CRTruss* pTruss);

// Leaves out of a diagonal hip's related trusses the girders that run along
// its hip end without resting on that hip end's lines.
class CRHipSurfaceFilter
{
public:
    CRHipSurfaceFilter(CKapDoc* pDoc, CRTruss* pTruss);
    bool bExcludes(CRTruss* pCandidate) const;

    bool m_bActive = false;
    CRRoofSurface* m_pSurface = nullptr;
    double m_dAngle = 0.0;
};
