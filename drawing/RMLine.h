// The dimension line of the 2D drawing: a row of dimensions between
// measure points bound to other objects. It stores no coordinates of its
// own but where it lies against one of its measure points.
#pragma once

#include "core/GPoint.h"
#include "core/RObject.h"
#include "platform/afx/AfxColl.h"

class CRMPoint;

class CRMLine : public CRObject
{
    DECLARE_DYNAMIC(CRMLine)
public:
    // Text height and strut length start from the active project's common
    // real settings 5 and 6.
    CRMLine();
    ~CRMLine() override;
    CRMLine(const CRMLine&) = delete;
    CRMLine& operator=(const CRMLine&) = delete;

    // Appends the measure points to the array, in their order.
    void vAppendMPoints(CObArray& aPoints) const;
    void vGetPoints(CObArray& aPoints) const { vAppendMPoints(aPoints); }
    // Takes the point into the list; the line owns it.
    void vAddMPoint(CRMPoint* pPoint);
    // The align points belong to the line unless they are entries of the
    // measure-point list, whose deletion covers them.
    void vSetAlignPoint1(CRMPoint* pPoint);
    void vSetAlignPoint2(CRMPoint* pPoint);

    CObArray m_MPointAr;
    CRMPoint* m_pAlignPoint1 = nullptr;
    CRMPoint* m_pAlignPoint2 = nullptr;
    double m_dAlignDist = 0.0;
    short m_nAlignIndex = 0;
    CGPoint m_PntAlignAbs;
    BYTE m_bFlipSide = 0;
    short m_nDirection = 0;
    short m_nType = 1;
    double m_dTextHeight = 0.0;
    double m_dStrutLength = 0.0;
    BYTE m_bAllOnOneSide = 0;
    double m_dScaleOverride = 0.0;
    BYTE m_bAutoParallel = 0;
    CString m_strText;
    int m_nTextPos = 0;
    BYTE m_bInViewport = 0;
    int m_nPanelId = 0;

private:
    void vDeleteAlignPoint(CRMPoint*& pPoint);
};
