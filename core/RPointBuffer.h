// What a view last drew, primitive by primitive, tagged with the object and
// its draw type. Snapping and picking search only this buffer, never the
// objects themselves.
#pragma once

#include "core/GPoint.h"
#include "core/GRect.h"
#include "platform/afx/AfxColl.h"

#include <memory>
#include <vector>

class CObArray;
class CRObject;

// Query flags of CRPointBuffer::nFind.
enum
{
    FIND_SNAP = 0x01,
    FIND_WINDOW = 0x02,
    FIND_PICK = 0x04,
    FIND_NO_DIMENSIONS = 0x08,
    FIND_MEASURE = 0x10,
    FIND_TYPE_FILTER = 0x20,
};

// Kinds of candidate points.
enum
{
    HIT_ON_OBJECT = 1,
    HIT_MIDDLE = 2,
    HIT_END = 3,
    HIT_INTERSECTION = 4,
};

class CRPointRecord
{
public:
    enum { SEGMENT = 1, ARC = 2, CIRCLE = 3, PNT_PAIR = 4, SEGMENT_3D = 5, ELLIPSE = 6 };

    CRPointRecord() { vClear(); }
    void vClear();

    bool bTouchesWindow() const;
    // The record's own candidate near the search point: its distance (-1
    // when none), the point and its hit kind.
    double dGetCandidate(int nFlags, int nSnapFlags, CGPoint& ptCandidate, short& nHit) const;
    int nIntersect(const CRPointRecord& other, CGPoint& pt1, CGPoint& pt2) const;
    void vSetIntersectionZ(const CRPointRecord& other, CGPoint& pt) const;
    int nRectRelation(const CGRect& rc, bool bInsideOnly) const;
    // False for kinds without a plan extent.
    bool GetRect(CGRect& rc) const;

    short m_nKind;
    short m_nDrawType;
    int m_nInUse;
    CRObject* m_pObject;
    CGPoint m_pnt1;
    CGPoint m_pnt2;
    CGPoint m_pnt3;
    double m_dRadius;
    double m_dRatio;
    double m_dStart;
    double m_dEnd;

private:
    double dHeightAt(const CGPoint& pt) const;
};

using PFN_POINT_FILTER = int (*)(const CRPointRecord* pRecord, DWORD nValue);

class CRPointBuffer
{
public:
    CRPointBuffer();
    CRPointBuffer(const CRPointBuffer& src);
    CRPointBuffer& operator=(const CRPointBuffer&) = delete;
    ~CRPointBuffer();

    void vReset();
    bool bRemoveLast();
    int nGetCount() const { return m_nCount; }
    int nGetCapacity() const { return m_nCapacity; }
    const CRPointRecord* pGetRecord(int i) const { return static_cast<const CRPointRecord*>(m_aRecords[i]); }

    void vAddSegment(short nDrawType, CRObject* pObject, const CGPoint& a, const CGPoint& b);
    void vAddPnt(short nDrawType, CRObject* pObject, const CGPoint& p);
    void vAddPntPair(short nDrawType, CRObject* pObject, const CGPoint& a, const CGPoint& b);
    void vAddArc(short nDrawType, CRObject* pObject, const CGPoint& ptStart, const CGPoint& ptEnd,
                 const CGPoint& ptCentre, double dRadius);
    void vAddCircle(short nDrawType, CRObject* pObject, const CGPoint& ptCentre, double dRadius);
    void vAddEllipse(short nDrawType, CRObject* pObject, const CGPoint& ptCentre, const CGPoint& vMajor,
                     double dRatio, double dStart, double dEnd);
    void vAddOutline(short nDrawType, CRObject* pObject, const CArray<CGPoint, const CGPoint&>& aPoints);

    void vAddType(WORD nDrawType) { m_aTypes.Add(nDrawType); }
    void vClearTypes() { m_aTypes.RemoveAll(); }
    // The kinds a filtered search takes, for a caller that narrows them for
    // a moment and puts them back.
    const CWordArray& GetTypes() const { return m_aTypes; }
    void vSetFilterFunc(PFN_POINT_FILTER pfn, DWORD nValue) { m_pfnFilter = pfn; m_nFilterValue = nValue; }

    int nFind(const CGPoint& p, CGPoint& ptEnd1, CGPoint& ptEnd2, CGPoint& ptSnap, CRObject*& pObject, int nFlags);
    int nSnapPnt(const CGPoint& p, CGPoint& ptSnapped);
    // A measurable point near p: p becomes it and nHit its hit kind; 1 when
    // found, else 0 with p as it was.
    int nSnapWithKind(CGPoint& p, short& nHit);
    int bSnapFiltered(const CGPoint& p, CGPoint& ptSnapped);
    // Snaps by the snap modes as nSnapPnt does, to the kinds of the type filter only.
    int nSnapToKinds(const CGPoint& p, CGPoint& ptSnapped);
    int nFindSegment(const CGPoint& p, CGPoint& ptEnd1, CGPoint& ptEnd2);
    int pFindObject(const CGPoint& p, bool bAnywhere, CRObject*& pObject, WORD& nType);
    int nFindObjectAt(const CGPoint& p, CRObject*& pObject, WORD& nType);
    void vGetLastSnap(double& dDist, CGPoint& ptEnd1, CGPoint& ptEnd2, CRObject*& pObject, CGPoint& ptSecond1,
                      CGPoint& ptSecond2, CRObject*& pSecond, CGPoint& ptSnap) const;

    bool bGetRect(CGRect& rc) const;
    int nCollect(int nMode, const CGRect& rc, CObArray& aSelection, CObArray& aDeselected, CObArray& aSelected,
                 int bUseTypeFilter);
    int nCollectInto(int nMode, const CGRect& rc, CObArray& aSelection);
    // Objects with a segment ending at the point; with bAll every segment's
    // object, whatever its ends.
    bool bCollectAtEnd(const CGPoint& p, int bUseTypeFilter, CObArray& aObjects, bool bAll = false);
    void vCollectCrossing(const CGLine& line, CObArray& aObjects);
    void vRotate(const CGPoint& ptCentre, double dAngle);
    void vApplyOrtho(const CGPoint& ptRef, const CGPoint& p, CGPoint& ptResult) const;
    void vProjectToGuide(const CGPoint& ptRef, const CGPoint& p, CGPoint& ptResult) const;
    void vDump(int nLevel) const;

    // With true every search through the pick box walks all records, as it
    // did before the buffer kept an index of where its records lie: the
    // walk the index is measured and checked against.
    static void vSetWalkEveryRecord(bool bWalk);

private:
    struct SIndex;
    // The records a pick window round the search point can reach, in the
    // buffer's order, the index brought up to date with the buffer first.
    const int* pNearWindow(int& nFound);
    void vForgetIndex();
    CRPointRecord* pTake();
    CRPointRecord* pAt(int i) const { return static_cast<CRPointRecord*>(m_aRecords[i]); }
    bool bTypeFilterAccepts(short nDrawType) const;
    bool bTypeFilterHolds(short nDrawType) const;
    bool bAccept(const CRPointRecord& r, int nFlags) const;
    bool bAcceptInSearch(const CRPointRecord& r, int nFlags) const;

    // Make room for nMore records, made together: a view's first pass
    // over a large house takes thousands of them.
    void vGrow(int nMore);

    CPtrArray m_aRecords;
    std::vector<std::unique_ptr<CRPointRecord[]>> m_aBlocks;
    int m_nCount = 0;
    int m_nCapacity = 0;
    short m_nLastHit = 0;
    CRPointRecord* m_pLastRecord = nullptr;
    CRPointRecord* m_pLastSecond = nullptr;
    CGPoint m_ptLastSnap;
    double m_dLastDist = 0.0;
    CWordArray m_aTypes;
    PFN_POINT_FILTER m_pfnFilter = nullptr;
    DWORD m_nFilterValue = 0;
    std::unique_ptr<SIndex> m_pIndex;
};
