// One straight edge of a roof plane's boundary in plan. The lines of a plane
// are owned by its limit area and linked into a chain; each line lists the
// roof surfaces whose base rests on it.
#pragma once

#include "core/GPoint.h"
#include "core/RObAr.h"
#include "core/RObject.h"

class CKapDoc;
class CRPlaneLimitArea;
class CRRoofSurface;

class CRPlaneLimitLine : public CRObject
{
    DECLARE_SERIAL(CRPlaneLimitLine)
public:
    CRPlaneLimitLine() = default;
    explicit CRPlaneLimitLine(CRPlaneLimitArea* pArea) : m_pMyParent(pArea) {}

    // Both points, their flags, the change flag and the chain links as
    // indexes into the parent area's lines.
    void Serialize(CArchive& ar) override;

    void GetPnt(int nEnd, CGPoint& ptResult) const { ptResult = nEnd == 1 ? m_Pnt1 : m_Pnt2; }
    void GetPnt1(CGPoint& ptResult) const { ptResult = m_Pnt1; }
    void GetPnt2(CGPoint& ptResult) const { ptResult = m_Pnt2; }
    void vGetPnts(CGPoint& pt1, CGPoint& pt2) const
    {
        pt1 = m_Pnt1;
        pt2 = m_Pnt2;
    }
    // True once both points have been set.
    bool bGetPnts(CGPoint& pt1, CGPoint& pt2) const;
    void vSetPnt1(const CGPoint& p);
    void vSetPnt2(const CGPoint& p);
    void vSetPnt(int nEnd, const CGPoint& p);
    // End 1 is the previous line, end 2 the next one.
    CRPlaneLimitLine* pGetNeighbour(int nEnd) const;
    void vSetNeighbour(int nEnd, CRPlaneLimitLine* pLine);
    void vSetPrev(CRPlaneLimitLine* pLine) { m_pPrev = pLine; }
    void vSetNext(CRPlaneLimitLine* pLine) { m_pNext = pLine; }
    bool bIsToBeMoved() const { return m_bToBeMoved != 0; }
    void vClear();

    void vAddAssociatedSurface(CRRoofSurface* pSurface);
    // The first occurrence, or every one with the all flag.
    void vRemoveAssociatedSurface(CRRoofSurface* pSurface, bool bAll = false);
    const CRObAr& aGetAssociatedSurfaces() const { return m_aAssSurf; }
    // No associated surfaces and no area: the plane is about to go.
    void vDetach();
    // Links, points, flags and surfaces of a line being duplicated; the
    // pointers are mapped afterwards by vUpdateRefs.
    void vCopyFields(const CRPlaneLimitLine& src);

    void vHoldAssociatedSurfaces();
    void vReleaseAssociatedSurfaces();
    // True for the line itself; parallel segments within 0.1 otherwise.
    bool bIsCollinearWith(const CRPlaneLimitLine* pLine) const;
    bool bCarriesSurfaceBase(const CRRoofSurface* pSurface) const;
    // Joins this line and the next one into one; the line given up is
    // returned for the caller to unlist and delete.
    CRPlaneLimitLine* pDelLimit();

    // 1 at the free start, 2 at the free end, -1 at a linked end (or on a
    // line with both links or an unset point), 0 elsewhere; ends are met
    // within the end tolerance in x and y.
    int nTestFreeEnd(const CGPoint& p) const;
    // 1 near the start, 2 near the end, 3 at the midpoint at height 0, 4 on
    // the segment, 0 off it.
    int nPntOnLine(const CGPoint& p) const;
    // The plan midpoint, and the direction or the default for a line
    // shorter than 0.1.
    void vGetMidAndAngle(double dDefault, CGPoint& ptMid, double& dAngle) const;
    // Swaps the ends, their flags and the links.
    void vReverse();

    // A limit line is copied as its plane, once for however many of its
    // lines are copied together: null once the plane stands in aOld.
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;
    void vUpdateRefs(CObArray& aOld, CObArray& aNew) override;
    // Out of the chain and the area; the surfaces on it are told.
    void vRemove(CKapDoc* pDoc) override;
    // A change moves the line once; its neighbours follow at the joints.
    void vBeginChange() override;
    void vEndChange() override;
    void vMovePnt(int nPnt, double dx, double dy) override;
    void vMove(double dx, double dy) override;
    void vMovePolar(double dAngle, double dDist) override;
    bool bIsClosed() override { return true; }
    // Sideways, keeping the planes of the surfaces resting on the line.
    void vStretch(double dAngle, double dDist) override;
    void vBeginMove() override;
    void vEndMove() override;
    void vRotatePnt(int nPnt, const CGPoint& ptCentre, double dAngle) override;
    void vRotate(const CGPoint& ptCentre, double dAngle) override;
    void vMirror(const CGPoint& ptAxis, double dAxisAngle) override;
    void vSplitAt(CKapDoc* pDoc, const CGPoint& p) override;
    bool bIntersect(const CGLine& line, CGPoint& ptResult) override;
    // A neighbour runs on in the same direction.
    bool bIsConnected() override;
    // Parallel neighbours are taken into this line.
    void vDeletePnt() override;
    void vGetPntAt(int nPnt, CGPoint& ptResult) override;
    void vSelectPntsInRect(const CGRect& rc) override;
    // Only ends that are set and nearer than 500 take part.
    void vSelectNearestPnt(const CGPoint& p) override;
    // Mode 1 (selected) dashed over white; otherwise solid, with a tick
    // across a joint to a collinear next line.
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;
    int bIsEditablePnt(int nFirst, int) override { return nFirst != 1; }
    int nGetLayer() override;
    void vSetLayer(int nLayer) override;
    bool bIsOnObject(const CGPoint& p) override;
    void vGetConnected(CObArray& aConnected) override;
    void vRemoveConnected(CObArray& aObjects) override;
    void GetCentrePnt(CGPoint& ptResult) override;
    double dGetAngle() override;
    void vDebugPrint(int nMode) override;
    CRIndex* pNewIndex() override;

    // The end tolerance of the free-end test, 1.0 unless a design-script run
    // lowers it to 0.1 while it builds roofs; nested runs count.
    static double dGetEndTolerance();
    static void vBeginFineEnds();
    static void vEndFineEnds();

    CRPlaneLimitArea* m_pMyParent = nullptr;
    CRPlaneLimitLine* m_pNext = nullptr;
    CRPlaneLimitLine* m_pPrev = nullptr;
    CGPoint m_Pnt1;
    int m_bPnt1 = 0;
    CGPoint m_Pnt2;
    int m_bPnt2 = 0;
    int m_bToBeMoved = 0;
    int m_bInMove = 0;

private:
    CRObAr m_aAssSurf;
};

// Reverses the line, then each line reached through its former previous
// line (direction 1) or next line (any other direction), until a null link,
// the first line again or a line already reversed.
void vReverseChain(CRPlaneLimitLine* pLine, int nDirection);

// After a copy: the object standing where the old one stood in the old
// array, or null when it is not there.
CObject* pMapCopied(CObject* pOld, CObArray& aOld, CObArray& aNew);
// The same for each element of a list; elements without a copy leave it.
void vMapCopiedList(CObArray& a, CObArray& aOld, CObArray& aNew);
