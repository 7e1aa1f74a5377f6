// One member of a truss as the truss design program designed it: a chord, a
// web, a wedge and so on, held in the truss's design coordinates (x along
// the truss from the design origin, z up, y across the thickness, negative
// behind the reference plane).
#pragma once

#include "core/GCArray.h"
#include "core/GPointArray.h"
#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxString.h"

// A member polygon, closed from its last vertex back to the first.
class CRChordPolygon
{
public:
    CGPointArray m_aPnts;
};

// A round hole through the member.
struct CRHole
{
    double m_dX = 0.0;
    double m_dZ = 0.0;
    double m_dRadius = 0.0;
};

// Kept in the truss's chord list, which deletes it through its base.
class CRChord : public CObject
{
public:
    CRChord();
    ~CRChord() override = default;
    CRChord(const CRChord&) = delete;
    CRChord& operator=(const CRChord&) = delete;

    // Variant 0 parses the design line, 1 the parse line; false when the
    // text gives no usable member.
    bool bParseLine(int nVariant);
    void vSetMemberCode(int nCode);
    // The site-cut outline when it has points, then every split piece that
    // has points; the list does not own them.
    void GetPieces(CArray<CRChordPolygon*, CRChordPolygon*>& aPieces);
    // Appends one flat copy of the site-cut outline and of each split piece
    // with vertices, every y set to the polygon's face value; the caller
    // owns the copies.
    void vGetFacePolygons(double dMemberWidth, bool bOutlineSwitch, CGCArray<CGPointArray>& aFaces);
    // A member that stands off the truss's reference plane by more than 1.
    bool bIsOffsetMember(double dTol) const;
    bool bIsFrontOffsetMember() const;

    int m_nMemberKind = 0;
    int m_nTypeCode = 0;
    double m_dThickness = 0.0;
    double m_dTypeValue = 0.0;
    BYTE m_bDesigned = 1;
    short m_nSideCode = 0;
    CRChordPolygon m_DesignOutline;
    CRChordPolygon m_SiteCutOutline;
    CGCArray<CRChordPolygon> m_aSplitPieces;
    CGCArray<CRHole> m_aHoles;
    CGCArray<CGPointArray> m_aEdgeHoles;
    CString m_strDesignLine;
    CString m_strParseLine;
    CString m_strProfile;
    int m_nPolygon = 0;
    double m_dShade = 0.0;

private:
    double dGetFaceValue(const CRChordPolygon& poly, double dMemberWidth, bool bOutlineSwitch) const;
};
