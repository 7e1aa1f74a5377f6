// The members a truss bears on besides walls, as the support lines of its
// design file want them.
#pragma once

#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"

class CRTruss;

// One bearing in the truss's own frame: x along the truss, z the level.
struct CRSupportData
{
    CGPoint m_Start;
    CGPoint m_End;
    // 2 on a beam, 4 on anything else.
    int m_nType = 4;
    // The builder's distance, the last number of the support line: the
    // angle between the two members for a carrier found crossing.
    double m_dValue = 0.0;
    // The member bearing the truss here; none for a bearing of a truss pair.
    const CRTruss* m_pSupporting = nullptr;

    bool bSame(const CRSupportData& other) const;
    CString strGetText() const;
    void vSetTypeFromCode(int nCode) { m_nType = nCode == 2 ? 2 : 4; }
};

// 2 for a beam or a loose-timber Timber beam, else 4.
int nGetSupportType(const CRTruss* pSupporting);

class CRSupportDataAr : public CArray<CRSupportData, const CRSupportData&>
{
public:
    bool bContains(const CRSupportData& data) const;
    void vAdd(const CGPoint& ptStart, const CGPoint& ptEnd, const CRTruss* pSupporting, double dValue);
    void vGetPoints(CGPointArray& aPnts) const;
    // A bearing that another one at the same level spans adds nothing.
    void vRemoveCovered();
    // Bearings where a wall support (pairs of points) already holds the truss.
    void vRemoveTouching(const CGPointArray& aSegments);
    void vSortByMidpoint();
};
