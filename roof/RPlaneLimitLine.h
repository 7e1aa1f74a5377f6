// One straight edge of a roof plane's boundary in plan. The lines of a plane
// are owned by its limit area and linked into a chain; each line lists the
// roof surfaces whose base rests on it.
#pragma once

#include "core/GPoint.h"
#include "core/RObAr.h"
#include "core/RObject.h"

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
    void vRemoveAssociatedSurface(CRRoofSurface* pSurface);
    const CRObAr& aGetAssociatedSurfaces() const { return m_aAssSurf; }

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
