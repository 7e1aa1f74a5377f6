// The cross-section of a member that is not a plain timber rectangle: a
// polygon section, a round bar, a round tube or a rectangular hollow
// section. Section points have x = 0 and carry the section in (y, z),
// hanging from the origin (y >= 0, z <= 0).
#pragma once

#include "core/GPointArray.h"
#include "platform/afx/AfxString.h"

class CGLine;

// The spread of one coordinate (0 x, 1 y, 2 z) over the points.
double dExtentY(const CGPointArray& aPoints, int nComponent);
// Mode 0 adds (a, b) to (x, y), mode 1 to (y, z), mode 2 to (x, z).
void vShiftPoints(CGPointArray& aPoints, int nMode, double a, double b);
// Turned about the origin in (y, z), then moved so its highest point sits
// on the origin.
void vRotateProfile(CGPointArray& aPoints, double dAngle);
// The vertex, visited from the start on with wrap-around, whose outgoing
// edge runs along the axis and which lies farthest across it; -1 when none.
int iFindAxisEdge(const CGPointArray& aOutline, int nStart, double dAxis);
// The outline's two end-cut chains; both empty when the outline has none.
void vSplitEndCuts(const CGPointArray& aOutline, double dAxis, CGPointArray& aFirst, CGPointArray& aSecond);
// The section turned onto the axis with its top on the member's top edge.
void vOrientProfile(const CGPointArray& aSection, const CGPointArray& aFirst, double dAxis, CGPointArray& aOut);
// Where an axis edge of one chain meets the other, the other gets a vertex.
void vInsertCrossings(CGPointArray& aFirst, CGPointArray& aSecond, double dAxis);
// Where a kink of the chain lies along the axis from a section edge, the
// section gets a vertex, so the projected outline bends there too.
void vAddKinkVertices(CGPointArray& aSection, const CGPointArray& aChain, double dAxis);
void vProjectOnCut(const CGPointArray& aSection, const CGPointArray& aChain, double dAxis, CGPointArray& aOut);

class CRMemberProfile
{
public:
    enum { KIND_POLYGON = 1, KIND_ROUND = 2, KIND_TUBE = 3, KIND_BOX = 4 };

    // False for fewer than two items, a missing value or an unknown kind;
    // the kind is kept even then.
    bool bParse(const CString& strText);
    // Round sections draw no outline pass.
    bool bDrawOutline() const { return m_nKind != KIND_ROUND && m_nKind != KIND_TUBE; }
    double dGetWidth() const;

    // The solid of the profile swept along the member's side outline (in
    // the truss plane) and cut off by its end cuts, centred on the timber
    // thickness (RMemberProfileSolid.cpp).
    void vDraw3D(CGPointArray* pMemberOutline, double dThickness, bool bFill, bool bOutline);
    // The section projected onto the two end-cut chains of the outline.
    void vPlaceOnCuts(const CGPointArray& aSection, const CGPointArray& aMemberOutline, CGPointArray& aStart,
                      CGPointArray& aEnd) const;
    // The section turned by the angle and laid on a line, for 2D sections.
    void vGetSection2D(const CGLine& line, double dAngle, double dThickness, CGPointArray& aOut) const;
    // The same section, for the section records; false when it is empty.
    bool bGetSection(const CGLine& line, double dAngle, double dThickness, CGPointArray& aOut) const
    {
        vGetSection2D(line, dAngle, dThickness, aOut);
        return aOut.GetSize() > 0;
    }
    void vCentreAcross(CGPointArray& aPoints, const CGLine& line, double dThickness) const;

    CGPointArray m_aOuter;
    CGPointArray m_aInner;
    int m_nKind = 0;
};
