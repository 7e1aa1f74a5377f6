// The body of a timber member with depth cuts (housings, notches and trims
// that go part of the way through): the side outline sliced at every depth
// where the section changes, each slice cut to its shape, the slices joined
// by side faces. Local frame: the outline in the truss plane (x, z), y
// across the thickness.
#pragma once

#include "core/GCArray.h"
#include "core/GPointArray.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxTempl.h"

class CRChordPolygon;
class CREdgeAngles;
template <class V, class T>
class CGMinValue;
template <class V, class T>
class CGMaxValue;

using CRLevelList = CArray<double, double>;

// Where a ply lies across the thickness.
struct CRPlyPlacement
{
    double m_dBase = 0.0;
    double m_dThickness = 0.0;
    int m_nPly = 0;
    int m_nPlies = 1;
    bool m_bMultiPly = false;

    void vSetBase(double dBase, double dThickness)
    {
        m_dBase = dBase;
        m_dThickness = dThickness;
    }
    void vSetPlies(int nPly, int nPlies, bool bMultiPly)
    {
        m_nPly = nPly;
        m_nPlies = nPlies;
        m_bMultiPly = bMultiPly;
    }
    double dFrontY() const { return m_bMultiPly ? m_nPly * m_dThickness + m_dBase : m_dBase; }
    double dTotal() const { return m_bMultiPly ? m_nPlies * m_dThickness : m_dThickness; }
    double dCentreY() const { return dFrontY() - dTotal() / 2.0; }
    double dBackY() const { return dFrontY() - dTotal(); }
    double dPlyBack() const { return m_dBase - m_dThickness; }
};

struct CRDepthCut
{
    double m_dDepth = 0.0;
    int m_nId = 0;
    bool m_bFromBack = false;
    // The member's shape inside the cut: x along the truss, y up.
    CGPointArray m_aOutline;

    double dLow(const CRPlyPlacement& ply) const
    {
        return m_bFromBack ? ply.dPlyBack() : ply.m_dBase - m_dDepth;
    }
    double dHigh(const CRPlyPlacement& ply) const
    {
        return m_bFromBack ? ply.dPlyBack() + m_dDepth : ply.m_dBase;
    }
    // The depth the cut leaves its shape at.
    double dInnerLevel(const CRPlyPlacement& ply) const
    {
        return m_bFromBack ? ply.dPlyBack() + m_dDepth : ply.m_dBase - m_dDepth;
    }
};

class CRChordBody
{
public:
    // Filled and textured along the grain, or as outlines; holes are the
    // member's hole outlines at its front face.
    void vDraw(bool bFill, bool bOutline, double dThickness, double dGrain, const CGCArray<CGPointArray>* pHoles);

    CGCArray<CGPointArray> m_aSlices;
    // Levels that begin a cut from the back and that end a front cut.
    CUIntArray m_aFromBackStarts;
    CUIntArray m_aFrontEnds;
    CGCArray<CGPointArray> m_aFaces;
};

void vBuildChordBody(CRChordBody& body, const CRPlyPlacement& ply, const CRChordPolygon& polygon,
                     const CGCArray<CRDepthCut>& aCuts);
// "id,from back,depth,n,x1,y1,..."; null for too few items or points.
CRDepthCut* pParseDepthCut(const CString& strDefinition);

// The steps of the construction.
void vCollectLevels(CRChordBody& body, const CRPlyPlacement& ply, const CRChordPolygon& polygon,
                    const CGCArray<CRDepthCut>& aCuts, CRLevelList& aLevels);
void vApplyEdgeBevels(CRChordBody& body, const CRPlyPlacement& ply, const CRChordPolygon& polygon);
// Keeps the part on the normal's side; a slice left with 2 points or fewer
// keeps its shape.
void vClipByPlane(CGPointArray& aSlice, const CGPoint& ptPlane, const CGPoint& vNormal);
void vSpliceDepthCuts(CRChordBody& body, const CRPlyPlacement& ply, const CGCArray<CRDepthCut>& aCuts);
void vSpliceOutline(CGPointArray& aSlice, const CGPointArray& aCut);
void vBuildFaces(CRChordBody& body);
void vLoftSlices(CRChordBody& body, INT_PTR nLower, INT_PTR nUpper);
// Repeated points go; a face that runs back over itself is dropped.
void vAddFace(CRChordBody& body, const CGPointArray& aFace);
void vDropHiddenFaces(CRChordBody& body);

// Helpers the member and roof code share.
int iFindValue(const CRLevelList& aList, double dValue);
int iFindEqualPnt(const CGPointArray& aPoints, const CGPoint& p);
void vRemoveRepeatedPnts(CGPointArray& aPoints);
bool bFindEdgeAtAngle(double dAngle, const CGPointArray& aPolygon, int& nStart);
bool bHasCollinearVertex(const CGPointArray& aPolygon);
bool bIsVerticalEdge(const CREdgeAngles& edge);
bool bInsertCrossing(CGPointArray& aPoints, const CGPointArray& aPolygon);
int iWrapIndex(const CGPointArray& aPoints, int i);
double dPlanDistanceXZ(const CGPoint& p, const CGPoint& q);
double dDistanceToLineXZ(const CGPoint& p, const CGPoint& a, const CGPoint& b);
int iCountNear(const CRLevelList& aList, double dValue);
int iCountNearTol(const CRLevelList& aList, double dValue, double dTol);
void vAddUnique(CRLevelList& aList, double dValue, double dTol);
void vAddLevel(CRLevelList& aList, double dValue);
void vAppendPntMerged(const CGPoint& p, CGPointArray& aPoints);
void vMinMaxAtStation(double dStation, const CGPointArray& aPolygon, CGMinValue<double, int>& lowest,
                      CGMaxValue<double, int>& highest);
void vSortLevels(CRLevelList& aList, bool bDescending);
void vReverseLevels(CRLevelList& aList);
void vSwapYZ(const CGPointArray& aPoints, CGPointArray& aOut);
const CGCArray<CGPointArray>* pGetHoleSet(const CGCArray<CGPointArray>* pMoved, const CGCArray<CGPointArray>* pUnmoved,
                                          INT_PTR i);
