// One member of a truss as the truss design program designed it: a chord, a
// web, a wedge and so on, held in the truss's design coordinates (x along
// the truss from the design origin, z up, y across the thickness, negative
// behind the reference plane).
#pragma once

#include "core/GCArray.h"
#include "core/GPointArray.h"
#include "core/Transform.h"
#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxString.h"
#include "truss/AvfInfo.h"
#include "view3d/RChordBody.h"

class CGLine;
class CKapDoc;
class CStringArray;
class CObArray;
class CRMemberProfile;
class CRRenderer;
class CRTruss;
class CRZolOpening;
struct CRChamfer3D;
template <class V, class T>
class CGMinValue;
template <class V, class T>
class CGMaxValue;

// A member polygon, closed from its last vertex back to the first, with one
// chamfer record (or none) per vertex: the record of the edge that starts
// there. Every operation keeps the two lists the same length; a caller that
// fills the points directly leaves the missing records as none.
class CRChordPolygon
{
public:
    CRChordPolygon() = default;
    CRChordPolygon(const CRChordPolygon&) = delete;
    CRChordPolygon& operator=(const CRChordPolygon&) = delete;

    INT_PTR GetSize() const { return m_aPnts.GetSize(); }
    // Out of range raises the invalid-argument exception.
    CGPoint GetPnt(INT_PTR i) const { return m_aPnts.GetAt(i); }
    // None beyond the record list.
    CRAvfInfo* pGetChamfer(INT_PTR i) const;
    void vAdd(const CGPoint& p, const CRAvfInfo* pChamfer = nullptr);
    void vInsertAt(INT_PTR i, const CGPoint& p);
    void vRemoveAt(INT_PTR i);
    void vRemoveAll();
    // Appends the other polygon's points with copies of its records.
    void vCopy(const CRChordPolygon& other);
    void vSetPoints(const CGPointArray& aPnts);
    void vReverse();
    // Takes the record over; the one it replaces is freed.
    void vSetChamfer(INT_PTR i, CRAvfInfo* pChamfer);
    void vSwapChamfers();

    // Clipping and cutting (RChordClip.cpp).
    void vClip(const CGPoint& p0, const CGPoint& p1, double dKeepAngle);
    void vCutAtStation(double dX, bool bKeepBelow);
    CRChordPolygon* pSplitAtStations(double a, double b);
    void vSubtract(const CGCArray<CGPointArray>& aHoles);

    CGPointArray m_aPnts;
    CGCArray<CRAvfInfo> m_aChamfers;

private:
    void vPadChamfers();
};

// A round hole through the member.
struct CRHole
{
    double m_dX = 0.0;
    double m_dZ = 0.0;
    double m_dRadius = 0.0;
};

// A housing (notch) cut into a member, as the design file lists it: the
// depth cut its 3D body is built from, its identifier the chord number.
using CRHousing = CRDepthCut;

class CRChord;

// One metal web as the renderer draws it after the rest of the scene.
struct CRMetalWebRecord
{
    CRChord* m_pChord = nullptr;
    CGPoint m_Origin;
    double m_dAngle = 0.0;
    CGPoint m_Centre;
    int m_nWebType = 0;
    // Per piece, in the piece's own plane.
    CGPointArray m_aLowCorners;
    CGPointArray m_aHighCorners;
    // Model to the plane of the last piece.
    CRTransform3D m_Frame;
};

// Web records live for one frame and are never archived.
template <>
void AFXAPI SerializeElements<CRMetalWebRecord>(CArchive& ar, CRMetalWebRecord* pElements, INT_PTR nCount);
using CRMetalWebList = CArray<CRMetalWebRecord, const CRMetalWebRecord&>;

// The metal webs of each truss, in the order the trusses first gave one,
// kept until the renderer has drawn them after the rest of the scene.
class CRMetalWebMap
{
public:
    CRMetalWebMap() = default;
    ~CRMetalWebMap() { vRemoveAll(); }
    CRMetalWebMap(const CRMetalWebMap&) = delete;
    CRMetalWebMap& operator=(const CRMetalWebMap&) = delete;

    // The truss's list, made on first use.
    CRMetalWebList& GetList(CRTruss* pTruss);
    INT_PTR GetCount() const { return m_aTrusses.GetSize(); }
    CRTruss* pGetTruss(INT_PTR i) const { return static_cast<CRTruss*>(m_aTrusses.GetAt(i)); }
    CRMetalWebList* pGetList(INT_PTR i) const { return m_aLists.GetAt(i); }
    void vRemoveAll();

private:
    // The trusses as plain keys: they are never dereferenced here.
    CArray<void*, void*> m_aTrusses;
    CArray<CRMetalWebList*, CRMetalWebList*> m_aLists;
};

// Kept in the truss's chord list, which deletes it through its base.
class CRChord : public CObject
{
public:
    CRChord();
    ~CRChord() override;
    CRChord(const CRChord&) = delete;
    CRChord& operator=(const CRChord&) = delete;

    bool bReadDesignLine(int nPolygon, const CString& strDesignLine, const CString& strCamber, bool bCamber,
                         const CString& strProfile);
    // Variant 0 parses the design line, 1 the parse line; false when the
    // text gives no usable member.
    bool bParseLine(int nVariant);
    void vSetMemberCode(int nCode);

    // Construction steps of the design reader, in this order.
    void vApplyChamfers(const CArray<CRChamfer3D, const CRChamfer3D&>& aChamfers, int nPolygon);
    void vTakeHousings(CArray<CRHousing*, CRHousing*>& aHousings, int nPolygon);
    void vApplySiteCuts(CRTruss* pTruss, CObArray* pOpenings);
    void vApplyModelOpenings(CRTruss* pTruss, CObArray* pOpenings);
    bool bTrimAtLinkedEnds(CRTruss* pTruss);
    // Kind 1 trims the high-x side at X, kind 2 the low-x side.
    void vTrimAtHipSetback(double dX);
    void vClipToSupportLines(const CGPointArray& aLines);
    void vApplyDesignOpening(const CRZolOpening& opening);
    void vCutByDesignOpening(const CRZolOpening& opening, CRChordPolygon& poly);
    void vAddHole(double dX, double dZ, double dRadius);
    void vFinishGeometry();
    void vMirrorChamfers();
    void vCutAtStation(double dX, bool bKeepBelow) { m_SiteCutOutline.vCutAtStation(dX, bKeepBelow); }
    void vDebugPrint(char chKey, CRTruss* pTruss) const;

    // The site-cut outline when it has points, then every split piece that
    // has points; the list does not own them.
    void GetPieces(CArray<CRChordPolygon*, CRChordPolygon*>& aPieces);
    // Appends one flat copy of the site-cut outline and of each split piece
    // with vertices, every y set to the polygon's face value; the caller
    // owns the copies.
    void vGetFacePolygons(double dMemberWidth, bool bOutlineSwitch, CGCArray<CGPointArray>& aFaces);

    // Metal webs (RChordWeb.cpp). With the site-cut flag the pieces are
    // drawn, otherwise the design outline alone.
    void GetDrawnPolygons(bool bSiteCut, CArray<CRChordPolygon*, CRChordPolygon*>& aPolygons);
    CGPoint& GetWebCentre(CGPoint& ptResult);
    void vBuildWebRecord(bool bSiteCut, int nWebType, CRMetalWebRecord& record);

    // 3D drawing of one ply inside the truss's placement transform
    // (RChord3D.cpp). Mode 0 full, 1 flat, 2 writes the 3D scene text; metal
    // webs go to the map to be drawn after the rest, except in an export
    // that does not defer them.
    void vDraw3D(CRRenderer* pRenderer, CRTruss* pTruss, bool bFilled, bool bOutlined, int nMode, int nPly,
                 CRMetalWebMap* pWebs);
    void vDrawSolid(CRRenderer* pRenderer, CRTruss* pTruss, double dDepth, double dTextureAngle, int nMode, int nPly,
                    bool bFilled, bool bOutlined, bool bSiteCut);
    void vDrawFlat(CRRenderer* pRenderer);
    // A web as flat textured faces, with the corners and frame of its record.
    void vDrawWebFaces(CRRenderer* pRenderer, bool bFilled, bool bOutlined, bool bSiteCut, int nMode,
                       const CGPointArray& aLowCorners, const CGPointArray& aHighCorners,
                       const CRTransform3D& frame);
    // A web's folded flanges along the edge runs of its web type.
    void vDrawWebFlanges(CRRenderer* pRenderer, bool bFilled, bool bOutlined, bool bSiteCut, int nMode,
                         int nWebType);
    // For gable ladders: the design outline, or an outside polygon, as a
    // plain solid of the given depth.
    void vDrawPieces(CRRenderer* pRenderer, double dDepth, int nMode, int nPly, bool bFilled, bool bOutlined);
    void vDrawPolygonExtruded(CRRenderer* pRenderer, double dDepth, int nMode, int nPly, bool bFilled,
                              bool bOutlined, CGPointArray& aOutside);
    // Direction in the x-z plane, 0 to below 360, from the first to the last
    // vertex of the design outline.
    double dGetTextureAngle() const;

    // Section records for the design file of a truss whose plane the line
    // of this member's truss crosses (RChordQueries.cpp).
    void vWriteSectionRecords(const CGPoint& ptOrigin, double dAngle, CRTruss* pTruss, const CGLine& line,
                              CStringArray& aTexts);
    bool GetSideCrossings(const CGPoint& ptOrigin, double dAngle, CRTruss* pTruss, const CGLine& line, CGPoint& p1,
                          CGPoint& p2);
    // Leaves the two points in the member's frame about the origin.
    bool bTrimToMember(const CGPoint& ptOrigin, double dAngle, const CGLine& line, CGPoint& p1, CGPoint& p2);
    bool bGetZRange(double dStation, double& dLow, double& dHigh);
    // The lowest and highest outline height over the station, the station
    // matched within the tolerance; false when the outline is not there.
    bool bGetHeightRangeAt(double dStation, int nMode, double adRange[2], double dTol) const;
    int nGetSectionType() const;

    // Member tests (RChordQueries.cpp).
    // A member that stands off the truss's reference plane by more than 1.
    bool bIsOffsetMember(double dTol) const;
    bool bIsFrontOffsetMember() const;
    bool bIsCeilingKind() const { return m_nMemberKind == 4 || m_nMemberKind == 15; }
    bool bIsWebKind() const { return m_nMemberKind == 7; }
    bool bIsRafterKind() const { return m_nMemberKind >= 1 && m_nMemberKind <= 3; }
    short nGetSideCode() const { return m_nSideCode; }

    // Geometry queries on the site-cut outline (RChordQueries.cpp).
    void vGetOutline(CGPointArray& aPnts) const;
    void vGetZExtent(double adExtent[2]) const;
    void vAddKindZExtent(CGMinValue<double, int>& minZ, CGMaxValue<double, int>& maxZ) const;
    bool bGetXExtent(double adExtent[2]);
    bool bGetTopAt(double dX, double& dZ) const;
    void vGetPieceXLines(CGCArray<CGPointArray>& aLines);
    static double dGetLongestEdgeAngle(const CRChordPolygon& poly);
    bool bGetLongestEdgeAngle(double& dAngle) const;
    double dGetEdgeDistance() const;
    // The upper outline edge parallel to the first-to-last direction, ordered by x.
    bool bGetEndPnts(CGPoint* pStart, CGPoint* pEnd) const;
    bool bGetLowerEdge(CGPoint* pStart, CGPoint* pEnd) const;
    bool bGetCentreLine(const CGPoint& p, const CGPoint& q, CGPoint& ptStart, CGPoint& ptEnd, double& dWidth) const;
    bool bGetRayCrossings(const CGLine& line, CGPointArray& aPnts) const;
    bool vGetPerpendicularCrossings(const CGLine& line, CGPointArray& aPnts) const;
    void vGetSection(double dOffset, CGPointArray& aPnts, bool bRotate) const;
    void vGetPartBetween(double a, double b, CGPointArray& aPnts) const;
    void vGetPlanRectangles(const CGLine& line, CGCArray<CGPointArray>& aRects);
    void vGetLocalRectangles(CGCArray<CGPointArray>& aRects, double dMemberWidth, bool bOutlineSwitch);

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
    CGCArray<CRHousing> m_aHousings;
    CString m_strDesignLine;
    CString m_strParseLine;
    CString m_strProfile;
    CRMemberProfile* m_pProfile = nullptr;
    int m_nPolygon = 0;
    double m_dShade = 0.0;
    CGCArray<CRChordPolygon> m_aFacePieces;

private:
    void vSetProfile(const CString& strText);
    double dGetFaceValue(const CRChordPolygon& poly, double dMemberWidth, bool bOutlineSwitch) const;
};

// The site-cut outline's vertices taken into the model: the truss's design
// origin added, x and y turned by its plan angle.
void vTrussToWorldPnts(const CRChord* pChord, CRTruss* pTruss, CGPointArray* pPnts);
// The 20-point ring, in reverse order, with which a round hole cuts a
// member's face; the caller owns it.
CGPointArray* pNewHoleRing(double dX, double dZ, double dRadius);
// The frame taking a web piece into its own plane; false for fewer than
// three vertices or no plane.
bool bGetWebPlaneFrame(const CGPointArray& aPnts, int nWebType, CRTransform3D& frame);
// Drops every vertex within 0.05 of the segment between its neighbours (x-z).
void vRemoveCollinearPnts(CGPointArray& aPnts);
// Joins the other section polygon where the two share an edge.
void vMergeSectionPolygon(CGPointArray& aInto, const CGPointArray& aOther);
// Family * 100 + variant of the truss's member type.
int nGetTypeCode(const CRTruss* pTruss);
