// A joint of a designed truss as the truss design program lists it in the
// truss's design file: where along the truss it lies, on which chord and of
// which kind. Positions are in the truss's design coordinates: distance
// along the truss from its design origin and height above it.
#pragma once

#include "core/GPoint.h"
#include "platform/afx/AfxTempl.h"

class CKapDoc;
class CRDrawContext;
class CRTruss;
class CString;
class CRZolJoint;

using CRZolJointAr = CArray<CRZolJoint*, CRZolJoint*>;

class CRZolJoint
{
public:
    // False for a line of fewer than seven fields; the record is then
    // not to be used.
    bool bParse(const CString& strLine);

    CGPoint GetPointAt(const CGPoint& ptOrigin, double dAngle) const;
    CGPoint GetPointAtOffset(const CGPoint& ptOrigin, double dAngle) const;
    CGPoint GetThirdPointAt(const CGPoint& ptOrigin, double dAngle) const;
    // A bottom-chord joint at the place of another joint lies a little
    // further along, so both can be picked.
    CGPoint GetPointAtShifted(const CGPoint& ptOrigin, double dAngle, const CRZolJointAr& aJoints) const;

    // Marker joints are drawn as lines across the truss.
    bool bIsSpecialType() const { return m_nType == 12 || m_nType == 13 || m_nType == 16; }
    bool bIsChordJoint() const { return m_nSide >= 1 && m_nSide <= 3 && !bIsSpecialType(); }
    bool bIsTopSide() const { return m_nSide == 1 || m_nSide == 3; }
    bool bIsBottomSide() const { return m_nSide == 2 || m_nSide == 3; }
    int nGetSide() const { return m_nSide; }
    bool bIsShown(bool bTop, bool bBottom) const;
    bool bIsWithin(double dFrom, double dTo) const { return m_dMainDist >= dFrom - 1.0 && m_dMainDist <= dTo + 1.0; }
    bool bIsLongitudinal() const { return m_nLongitudinal == 1; }
    bool bIsTypePair7And8(const CRZolJoint& other) const
    {
        return (m_nType == 7 && other.m_nType == 8) || (m_nType == 8 && other.m_nType == 7);
    }
    // Draws the joint at its chord for the requested side (1 top, 2 bottom).
    void vDraw(CRDrawContext* pContext, int nSide, const CRZolJointAr& aJoints, const CGPoint& ptOrigin,
               double dAngle, double dSize) const;

    int m_nType = 0;
    double m_dFirstDist = 0.0;
    double m_dFirstHeight = 0.0;
    int m_nSide = 0;
    double m_dMainDist = 0.0;
    double m_dMainHeight = 0.0;
    int m_nPointFlag = 0;
    int m_nLongitudinal = 0;
    double m_dThirdDist = 0.0;
    double m_dThirdHeight = 0.0;
    double m_dSlope = 0.0;
};

// Appends the joints of the design file in key order; the caller owns them.
void vReadZolJoints(const CString& strFile, CRZolJointAr& aJoints);
// The points of the flagged joints for a selection (0 top first points of
// type 4, 1 bottom chord, 2 other top joints, 3 top main points of type 4);
// type-14 joints go to their own list.
const CRZolJointAr& vGetFlaggedJointPoints(const CRZolJointAr& aJoints, int nSelection, const CGPoint& ptOrigin,
                                           double dAngle, CGPointArray& aPnts, CGPointArray& aType14Pnts);
// The joints whose side code is the side, each at its distance from the
// origin in the direction, at the origin's height plus its own.
void vGetSideJointPnts(const CRZolJointAr& aJoints, int nSide, const CGPoint& ptOrigin, double dAngle,
                       CGPointArray& aPnts);
// Tells the design program, in the design files of the truss and the
// trusses linked to it, which trusses it must analyse first.
void vWriteLoadDependency(CKapDoc* pDoc, CRTruss* pTruss);
