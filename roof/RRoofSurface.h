// One sloping or flat face of a roof plane: a base line with its heights and
// a pitch, the outline the plane's limit lines give it, and the edge lines
// trusses link to. Everything that needs the roof shape reads it from here.
#pragma once

#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "core/RID.h"
#include "core/RMeasObj.h"
#include "core/RObAr.h"
#include "platform/win32/WinTypes.h"
#include "roofgen/RRoofPlaneIndex.h"

class CDC;
class CGMoveObject;
class CGRect;
class CKapDoc;
class CPen;
class CRDrawContext;
class CRSelAr;
class JsonObject;
class CRSectionView;
class CRCommLineAr;
class CRPlaneLimitLine;
class CRRoofPlane;
class CRRoofSurfaceLine;
class CRSurfaceEditData;
class CRWall;

class CRRoofSurface : public CRMeasObj
{
    DECLARE_SERIAL(CRRoofSurface)
public:
    enum { KIND_ROOF = 0, KIND_CEILING = 1, KIND_AUTO_CEILING = 2 };

    // Only for a load that follows: the plain fields stay unset.
    CRRoofSurface();
    // A surface of the plane with the project's defaults.
    CRRoofSurface(CRRoofPlane* pPlane, CKapDoc* pDoc);
    ~CRRoofSurface() override;

    // The surface's record in its plane's record, gated by the format of
    // the document the archive belongs to; other archives are left alone.
    void Serialize(CArchive& ar) override;
    // The four loaded references become pointers through the owning plane;
    // the base lines then list the surface, and the edge lines resolve theirs.
    void vResolveRefs(CKapDoc* pDoc);

    CRIndex* pNewIndex() override;
    // A reference to the first edge line starting at the point in plan.
    CRID* pGetID(const CGPoint& p) override;
    // Any visible segment longer than 10,000,000 mm.
    bool bHasSize() override;
    int bIsEditablePnt(int nFirst, int) override { return nFirst == 0; }
    // Modes 9 and -1 dump the outline and the lines, mode 30 the outline
    // rounded; others write nothing.
    void vDebugPrint(int nMode) override;

    // The roof surface sheet for this surface or the surfaces of the selection.
    int bEditProperties(CRSelAr* pSelection) override;
    // The values the sheet edits through its record, merged in; and written
    // back where the record holds one for all surfaces.
    void vFillSheetRecord(CRSurfaceEditData& record) const;
    void vApplySheetRecord(const CRSurfaceEditData& record);

    CGPointArray& pGetPolygon() { return m_Polygon; }
    const CGPointArray& pGetPolygon() const { return m_Polygon; }
    short nGetSurfaceKind() const { return m_nSurfaceKind; }
    CString strGetTextureName() const { return m_strTexture; }
    bool bIsCeiling() const { return m_nSurfaceKind == KIND_CEILING || m_nSurfaceKind == KIND_AUTO_CEILING; }
    // Plane number in the active document, surface number in the plane, -1.
    void vGetIndex(CRRoofPlaneIndex& index) const;
    int nIndexOfLine(const CRRoofSurfaceLine* pLine) const;
    // Null outside the edge lines.
    CRRoofSurfaceLine* pGetLine(int nIndex) const;
    // The line the point meets, lines parallel to the direction left out:
    // code 1 at its start, 2 at its end (the steepest crossing wins), 4
    // along it; null and -1 when none.
    CRRoofSurfaceLine* pGetLineAt(const CGPoint& p, double dDir, short& nCode) const;
    int nGetLineCount() const { return (int)m_aLines.GetSize(); }
    // Takes the line over as the last edge.
    void vAppendLine(CRRoofSurfaceLine* pLine);
    // The surface's place in its plane and the plane's in the document.
    void vGetIndex(int& nSurface, int& nPlane) const;
    // Index of the line joining the two points in plan, -1 when none.
    int nFindLine(const CGPoint& ptStart, const CGPoint& ptEnd) const;
    CRRoofSurfaceLine* pGetLineOf(const CRPlaneLimitLine* pLimitLine) const;
    // Out of the edge lines and deleted; its trusses lose their links.
    void vDeleteLine(CRRoofSurfaceLine* pLine);

    // Base line and heights: read for every truss, wall and load point.
    void vGetBase1Pnt(CGPoint& ptResult) const;
    // The point is filled in any case; true only on a start, end or midpoint.
    bool bGetBase2Pnt(CGPoint& ptResult) const;
    CGLine GetBaseLine() const;
    // The wall of the document whose side nearest the point runs the way the
    // base line runs (not against it), nearest of those; none when no wall does.
    CRWall* pFindParallelWall(const CGPoint& p);
    double dGetBaseHeight(int i) const;
    void vGetBaseHeights(double& dH1, double& dH2) const;
    int vSetBaseHeight(int i, double dHeight);
    void vSetAngle(double dAngle) { m_dPlaneAngle = dAngle; }
    void vMoveZ(double dz, CRObAr* pObjects = nullptr, int nFlag = 0) override;
    bool bIsFlat() const;
    bool bHasSlopedBase() const;
    double dGetAngle() override;
    void GetCentrePnt(CGPoint& ptResult) override;
    void vSetBase1(const CGPoint& p, CRPlaneLimitLine* pLine);
    // May move a base point onto a neighbouring limit line that continues
    // the base, so the base keeps resting on the lines it runs along.
    void vSetBase2(const CGPoint& p, CRPlaneLimitLine* pLine);
    void vClearBase2();
    void vSetSecondBasePnt(const CGPoint& p, CRPlaneLimitLine* pLine) { vSetBase2(p, pLine); }
    // Everything derived from the base data made again.
    void vRecalculate() { vUpdate(); }
    // Base points from their limit lines by the stored codes.
    void vUpdateBasePnts();
    // While the limit area moves lines the base points are not re-read.
    void vHold() { m_bCalledToBeMoved = 1; }
    void vRelease();

    // The point's z becomes the roof height above it.
    void GetSurfacePnt(CGPoint& p) const;
    // Works out once what every height takes from the base and pitch alone,
    // for a run that asks for a great many heights (the cut); the terms serve
    // while base and pitch stay the ones they were worked out from.
    void vKeepHeightTerms();
    void vProjectPnts(CGPointArray& aPnts) const;
    // Level base through the height at the point.
    void vSetHeightAt(double dHeight, const CGPoint& p);
    bool bGetHeightAt(const CGPoint& p, double& dZ, double& dDist) const;
    void GetNormal(CGPoint& vNormal) const;
    bool bIntersectRay(const CGPoint& ptOrigin, const CGPoint& vDir, double& t) const;

    // Inside or on the outline or on a line, within 0.05 mm.
    bool bIsInside(const CGPoint& p);
    // The plane's corners, counter-clockwise, lifted onto the surface.
    void vBuildPolygon(CGPointArray& aResult) const;
    void vUpdate() override;
    void vSyncLinesToPolygon();
    void vRebuild();
    // The lines chained end to start; lines not reached stay in front.
    void vOrderLines();
    // Pairs of points: the parts of a plan segment that lie on the surface.
    bool bGetSegmentsInside(const CGPoint& ptP, const CGPoint& ptQ, CGPointArray& aPairs) const;
    // The surface's cut by a section line: the parts of the line over the
    // surface, at the surface's height (roof/RRoofSurfaceSection.cpp).
    void vAddToSection(CRSectionView& section) const;
    // True when a surface line equals the given segment in plan.
    bool bGetSegmentAt(const CGPoint& p, CGLine& segment) override;
    void GetBaseEdgePnt(CGPoint& ptResult) const;
    bool bGetOutlineCross(const CGPoint& ptP, double dAngle, CGPointArray& aResult) const;
    void vGetLinePnts(CGPointArray& aResult) const;

    // Slope symbols: without an outline the stored one decides.
    void vBuildSlopeSymbols(const CGPointArray* pOutline);
    void vMakeSlopeSymbol(const CGPoint& ptAnchor, double dRotation, CGPointArray& aResult) const;
    void vMakeDefaultSymbol();
    CGPoint GetSymbolAnchor(int nSymbol) const;
    bool bIsVirtual() const { return m_bVirtual; }
    void vSetVirtual(bool bVirtual) { m_bVirtual = bVirtual; }
    // Each edge line links the free truss ends lying on it.
    void vResetLines();
    void vAttachTrusses() { vResetLines(); }
    // The edge lines of a hand-drawn surface follow its plane's outline again.
    void vUpdateLines() { vRebuild(); }

    // Line bookkeeping when a limit line under the surface is split,
    // stretched or deleted.
    void vInsertLineAt(const CGPoint& ptStart, const CGPoint& ptEnd, const CGPoint& ptSplit);
    void vInsertStubLines(const CGPoint& ptStart, const CGPoint& ptEnd);
    // May delete the surface: the caller must not use it afterwards unless
    // it is selected.
    void vLineDissapears(CRPlaneLimitLine* pLine);
    void vDetachLines();
    CRPlaneLimitLine* vReplaceBaseLine(CRPlaneLimitLine* pOld, CRPlaneLimitLine* pNew);
    // Detached and emptied; a manual plane goes with its only surface.
    void vRemove(CKapDoc* pDoc) override;

    // A new manual plane holding a copy of this surface alone, or null when
    // the outline or the base cannot carry one; the caller adds the plane.
    CRRoofPlane* pMakeOwnPlane();
    // The trusses standing on this surface's lines stand on the other
    // surface's lines of the same places, when both have as many lines.
    void vHandTrussesTo(CRRoofSurface& to);
    // Everything but the geometry, the separation and the autofit choice.
    void vCopySettings(const CRRoofSurface& src);
    // For a duplicated plane: each line copy is paired in the arrays.
    void vCopyFrom(const CRRoofSurface& src, CObArray& aOld, CObArray& aNew);
    // A surface is copied as its plane, once for however many of its
    // surfaces are copied together: null once the plane stands in aOld.
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;
    void vUpdateRefs(CObArray& aOld, CObArray& aNew) override;

    // Edges of this surface that another surface of the list also has, and
    // those no other one has.
    void vFindCommonLines(const CObArray& aSurfaces, CRCommLineAr& aLines);
    void vFindOuterLines(const CObArray& aSurfaces, CRCommLineAr& aLines);
    bool bSharesEdgeWith(const CRRoofSurface* pOther) const;
    bool bSharesFlatNeighbourWith(const CRRoofSurface* pOther, const CObArray& aSurfaces) const;
    bool bBaseLinesCross(const CRRoofSurface* pOther) const;
    bool bGetHighestCross(const CGPoint& ptStart, const CGPoint& ptEnd, CGPoint& ptResult) const;
    // Code 1 a line starting at the point, 2 ending there, 4 through it.
    CRRoofSurfaceLine* pFindLineAtPnt(const CGPoint& p, double dAngle, int& nCode) const;
    CRRoofSurfaceLine* pFindLineOnRay(const CGPoint& p, double dAngle, double& dDist) const;
    bool bGetTopCross(const CGPoint& ptStart, const CGPoint& ptEnd, CGPoint& ptResult) const;
    bool bTopCrosses(const CGPoint& ptStart, const CGPoint& ptEnd) const;
    bool bTrussCrossesFirstLines() const;
    // A hip-end triangle already framed by a hip truss across both sloping
    // lines; any other outline counts as framed.
    bool bIsFramedHip() const;
    // The outline turned into the surface's own plane: its plan area is the
    // true sloped area.
    void vGetTrueOutline(CGPointArray& aResult) const;
    void vAddArea(double& dTotal) const;
    // The first edge line both segments cross.
    CRRoofSurfaceLine* pFindCrossedLine(const CGPoint& a1, const CGPoint& a2, const CGPoint& b1,
                                        const CGPoint& b2) const;
    // Where the segment meets an edge line, at the roof height there.
    bool bGetLineCrossing(const CGPoint& ptA, const CGPoint& ptB, CGPoint& ptResult) const;
    // Where the ray from A away from B meets the surface plane, when that
    // stays on the line through A and B in plan.
    bool bProjectAlongRay(const CGPoint& ptA, const CGPoint& ptB, CGPoint& ptResult) const;
    // The true area that no higher surface of the list covers, mm squared.
    double dGetUncoveredArea(const CObArray& aSurfaces) const;
    // The same in square metres, as the lists and the object information
    // give it.
    double dGetReducedArea(const CObArray& aSurfaces) const { return dGetUncoveredArea(aSurfaces) * 1e-6; }
    // Where the segment crosses the outline, each point once; false without
    // an outline.
    bool bCutSegment(const CGPoint& ptStart, const CGPoint& ptEnd, CGPointArray& aResult) const;
    // The wall under the base line and the point where the surface's fall
    // line meets it; false without a document or such a wall.
    bool bGetSupportPnt(CKapDoc* pDoc, CGPoint& ptResult);

    // The limit lines under the base, the shorter way from base point 1 to
    // the line that ends at base point 2.
    void vGetBaseLines(CObArray& aLines) const;
    // How far the base line lies out beyond the wall's outer side, positive
    // outside; 0 without a document or a wall.
    double dGetOverhangAtWall(CKapDoc* pDoc, CRWall* pWall) const;
    // Plan drawing: the outline lines, slope symbols and pitch texts; the
    // part 1 lines, 2 symbols, 3 texts, 0 all.
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;
    void vDrawLines(CDC* pDC, CRDrawContext* pContext, int nMode, int nPart, CPen* pPen, COLORREF crText);
    void vDrawSlopeSymbols(CRDrawContext* pContext, CPen* pPen, int nMode, int nPart);
    void vDrawSlopeTexts(CDC* pDC, CRDrawContext* pContext, int nMode, int nPart, COLORREF crText);
    // The display colour class: virtual, ceiling, separated or plain roof.
    int nGetColorClass() const;

    // Edits go to the limit lines the surface rests on.
    void vBeginChange() override;
    void vEndChange() override;
    void vMove(double dx, double dy) override;
    void vMovePolar(double dAngle, double dDist) override;
    void vBeginMove() override;
    void vEndMove() override;
    void vRotate(const CGPoint& ptCentre, double dAngle) override;
    void vMirror(const CGPoint& ptAxis, double dAxisAngle) override;
    void vFilterSelection(UINT nCommandId, CRSelAr& selection) override;
    void vSelectPntsInRect(const CGRect& rc) override;
    int nGetLayer() override;
    void vSetLayer(int nLayer) override;
    // The overhang commands need a straight base.
    bool bCommandEnabled(UINT nCommandId) override;
    // A drag of the slope arrow nearest the point.
    CGMoveObject* pNewMoveObject(const CGPoint& ptGrab) override;
    JsonObject* GetProperties(CRSelAr* pSelection) override;
    void vSetProperties(JsonObject* pProperties) override;

    // The overhang past the base wall; 0 without document or base wall.
    double dGetOverhang(CKapDoc* pDoc);
    // P in the surface's own plane: turned so that the base line runs along
    // +x, then tilted flat about it. P unchanged without a second base point.
    CGPoint GetPlanePnt(const CGPoint& p) const;
    void vUpdateExtents(CRExtent& extent) override;
    // The base lines move out or in to give that overhang, and the base
    // heights follow the pitch; only a straight base moves.
    void vSetOverhangAtWall(CKapDoc* pDoc, CRWall* pWall, double dOverhang);
    // The overhang to the base wall made the given one; only a straight
    // base moves.
    void vSetOverhang(CKapDoc* pDoc, CRWall* pWall, double dOverhang);
    // The wall carrying the eaves: parallel to the base line, its middle on
    // the surface and its line overlapping the base line; of those the one
    // nearest base point 1. Null when none.
    CRWall* pGetBaseWall(CKapDoc* pDoc);
    // The wall whose side line nearest the point runs the way the base line
    // does, nearest the point.
    CRWall* pGetParallelWall(CKapDoc* pDoc, const CGPoint& p) const;
    // The walls both searches look among: those of the surface's storey, or
    // every wall while storeys carry one another.
    void vGetStoreyWalls(CKapDoc* pDoc, CObArray& aWalls) const;
    // Where a line square to the base line through the wall's middle first
    // meets the wall's outline, coming from the base line.
    bool bGetWallCross(CRWall* pWall, CGPoint& ptResult) const;
    bool bGetWallPnt(CKapDoc* pDoc, CGPoint& ptResult);
    // The outer-face crossing or the wall's middle, by the project setting.
    bool bGetWallPntFor(CKapDoc* pDoc, CRWall* pWall, CGPoint& ptResult) const;
    bool bGetWallPntOf(CKapDoc* pDoc, CGPoint& ptResult);
    // The present overhang to the base wall; 0 for a flat or upright surface.
    double dGetWallDistance(CKapDoc* pDoc);
    void vSetOverhangTo(CKapDoc* pDoc, double dOverhang);
    // The overhang that puts the roof the given height above the base wall.
    double dGetOverhangForHeight(CKapDoc* pDoc, double dHeight);
    // Moves the eaves so the roof stands that height above the wall, less
    // the offset; the base heights stay.
    void vSetHeightAboveWall(CKapDoc* pDoc, double dOffset, double dHeight);
    // 0 or 1: the slope symbol nearest the point, as drawn.
    int nGetNearestSymbol(const CGPoint& p) const;
    void vGetSymbolPnts(int nSymbol, CGPointArray& aResult) const;

    // Cutting the outline back along hips, valleys and junctions; the set is
    // the surfaces that cut each other in this run.
    bool bIsAutoCut() const;
    void vFindBaseNeighbours(const CObArray& aSet);
    void vMakeBasicPolygon(const CObArray& aSet);
    void vCutByBaseNeighbours(const CObArray& aSet);
    void vSortCutCandidates();
    void vAddParallelCrossings();
    void vCutCrossingsMutually();
    void vCutBySamePlane();
    void vCutByParallelSiblings();
    void vCutByCrossings(const CObArray& aSet);
    void vCutByOtherPlanes();
    void vCutLouvredHip(const CObArray& aSet);
    // The line both surface planes share, reaching far beyond any roof.
    bool bIntersectPlanes(const CRRoofSurface* pOther, CGPoint& ptA, CGPoint& ptB) const;
    // That line clipped to the other outline (unless only this one is asked
    // for) and then to this one.
    bool bGetCutLine(const CRRoofSurface* pOther, CGPoint& ptA, CGPoint& ptB, bool bOwnOutlineOnly) const;
    bool bClipToPolygon(CGPoint& ptA, CGPoint& ptB) const;
    bool bIsNotHigher(const CGPoint& ptA, const CGPoint& ptB) const;
    bool bLeavesOutline(const CGPoint& ptA, const CGPoint& ptB) const;
    // The segment lengthened by the cut lines of the other surface's chain of
    // base neighbours listed in the array.
    bool bGetChainPolyline(const CRRoofSurface* pOther, const CObArray& aList, const CGPoint& ptA,
                           const CGPoint& ptB, CGPointArray& aPolyline) const;
    // Where two crossing surfaces' valleys meet on this surface: the three
    // outlines are cut there. The polyline holds the meeting point and
    // becomes the junction.
    bool bGetJunctionPolyline(CRRoofSurface* pFirst, CRRoofSurface* pSecond, CGPointArray& aPolyline);
    // The line along which the crossing surface meets this one from the
    // contact of the two base lines; false without a contact.
    bool vGetContactPolyline(const CRRoofSurface* pOther, CGPointArray& aPolyline) const;

    // Visible and hidden parts of the outline under the other surfaces.
    void vUpdateVisibleLines();
    // On a covering surface: parts of the pairs under it move to the hidden.
    void vHideCoveredLines(CGPointArray& aVisible, CGPointArray& aHidden);
    void vAnalyze(const CGPoint& ptP, const CGPoint& ptQ, const CGPointArray& aCrossings, CGPointArray& aVisible,
                  CGPointArray& aHidden);

    CRRoofPlane* m_pMyParent = nullptr;
    CGPoint m_Base1Pnt;
    CRPlaneLimitLine* m_pBase1Line = nullptr;
    short m_nBase1 = -1;
    double m_dHeightBase1{};
    int m_bGetHeightP1{};
    CRRoofSurface* m_pGetHeightP1 = nullptr;
    CGPoint m_Base2Pnt;
    CRPlaneLimitLine* m_pBase2Line = nullptr;
    short m_nBase2 = -1;
    double m_dHeightBase2{};
    int m_bGetHeightP2{};
    CRRoofSurface* m_pGetHeightP2 = nullptr;
    double m_dPlaneAngle{};
    double m_dTextHeight{};
    double m_dSymbolSize{};
    int m_bClipBaseLine{};
    int m_bGetHeightTr{};
    int m_bHeightGiven{};
    CRObAr m_aLines;
    CGPointArray m_aSymbol1;
    CGPointArray m_aSymbol2;
    int m_bCalledToBeMoved{};
    CGPolyArray m_Polygon;
    CGPolyArray m_WorkPolygon;
    CRRoofPlaneIndex m_idxHeightP2, m_idxHeightP1, m_idxBase1Line, m_idxBase2Line;
    double m_dBoarding{};
    short m_nUnderlyingLines{};
    CGPoint m_Symbol1Pos;
    CGPoint m_Symbol2Pos;
    int m_bClipConn{};
    int m_bClipWall{};
    BYTE m_bClipHigher{};
    CRRoofSurface* m_pBaseNeighbour1 = nullptr;
    CRRoofSurface* m_pBaseNeighbour2 = nullptr;
    CRObAr m_aCutCandidates, m_aCrossingSurfaces, m_aParallelSiblings;
    CGPointArray m_aVisibleLines;
    CGPointArray m_aHiddenLines;
    double m_dLouvredHip{};
    bool m_bVirtual{};
    bool m_bColourFill{};
    bool m_bOwnTransparency{};
    bool m_bTextured{};
    CString m_strTexture;
    short m_nSurfaceKind{};
    COLORREF m_crColour{};
    short m_nTransparency{};
    bool m_bSeparated{};
    bool m_bUseForAutofit = false;

private:
    struct SHeightTerms
    {
        double aFrom[7] {}; // base ends in plan, base heights and pitch
        bool bKept = false;
        bool bUpright = false;
        double dCos = 0.0, dSin = 0.0, dTanRise = 0.0, dTanPitch = 0.0;
    };
    void vWorkOutHeightTerms(SHeightTerms& terms) const;
    SHeightTerms m_heightTerms;
    void vSerializeStore(CArchive& ar, short nFormat);
    void vSerializeLoad(CArchive& ar, short nFormat);
    void vDeleteLines();
    // Every line of the chain runs the same way (a single line does).
    static bool bBaseChainParallel(const CObArray& aLines);
    static void vMoveBaseChain(const CObArray& aLines, double dDistance, double dDirection);
    // Moves a parallel base chain out by x and lowers the base heights along
    // the pitch; under half a millimetre nothing moves.
    void vMoveOverhangBy(double x);
    // The limit lines an edit of the surface goes to.
    void vGetEditedLines(CObArray& aLines);
};

// A stored reference to the start point of one edge line of a surface.
class CRIDRoofSurface : public CRID
{
    DECLARE_SERIAL(CRIDRoofSurface)
public:
    CRIDRoofSurface() = default;
    CRIDRoofSurface(int nPart, CRRoofSurface* pSurface);

    // Part, surface number in its plane and plane number, 16 bits each.
    void Serialize(CArchive& ar) override;
    CGPoint& GetPnt(CGPoint& ptResult) override;
    CRID* pClone() override;
    void vDebugPrint() override;
};

// Runs the roof surface sheet for the roof surfaces of the list, or for the
// surface alone when the list holds none; mode 1 follows the drawing of a
// new surface. True on OK, after the surfaces took the edited values.
constexpr int nEditNewSurfaceMode = 1;
bool bEditRoofSurfaces(CRRoofSurface* pSurface, CObArray* pList, int nMode);
inline bool bEditRoofSurface(CRRoofSurface* pSurface, CObArray* pList, int nMode) { return bEditRoofSurfaces(pSurface, pList, nMode); }

// Whether the surfaces share a value: 1 boarding, 2 underlying lines, 3 wall,
// 4 higher-roof and 6 lower-roof intersection, 5 virtual, 7 texture, 8 kind,
// 9 transparency, 10 colour, 11 own transparency, 12 pitch, 13 and 14 the
// base heights, 15 use for autofit. Other numbers answer false.
bool bAllSurfacesAgree(int nProperty, const CObArray& aSurfaces);
