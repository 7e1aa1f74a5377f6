// How one end of a framed member is cut in plan: the departures of its front
// and back edges from a square cut and, for a pointed cut, where the apex
// lies beside the member's line. The chamfer rules fill it; the design file
// stores its text.
#pragma once

#include "core/GPoint.h"
#include "platform/afx/AfxString.h"

class CGPointArray;
class CRCommon;
class CRTruss;

class CREdgeAngles
{
public:
    CREdgeAngles() = default;

    bool bDiffers(const CREdgeAngles& other) const;
    CString GetText() const;
    // The same cut as seen from the member's other side.
    void vSwap();
    void vMakeSymmetric();
    void vSetRightAngles();
    double dGetApexDist() const { return m_bHasApexDist ? m_dApexDist : 0.0; }
    // False, record unchanged, for an edge square to the axis.
    bool bFromEdge(const CGPoint& p, const CGPoint& q, double dAxis);
    // Two or three outline points of one member end, the apex in the middle.
    bool bFromOutline(const CGPointArray& aPnts, double dAxis);
    bool bFromOutlineMirrored(const CGPointArray& aPnts, double dAxis);
    void vSetFromAngle(double a);
    void vSetFromAngleMirrored(double a);
    void vSetApexDist(const CGPointArray& aPnts, double dAxis);
    void vSetDistToLine(const CGLine& line, const CGPoint& p);

    double m_dFront = 0.0;
    double m_dBack = 0.0;
    double m_dApexDist = 0.0;
    BYTE m_bHasApexDist = 0;

private:
    bool bFromOutlineWith(const CGPointArray& aPnts, double dAxis, bool bMirrored);
    void vSetFromAngleWith(double a, bool bMirrored);
};

// Whether the cut-mode setting's value means a chamfer.
bool bIsChamferMode(const CRCommon& common, int nSetting);
bool bEdgeChamfersOn(const CRCommon& common, const CRTruss& truss);
double dAngle0To180(double a);
double dAngleMinus180To180(double a);
double dAngleMinus90To90(double a);
