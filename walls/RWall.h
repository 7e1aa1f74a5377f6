// A wall: a straight reference line in plan whose wall type gives the body
// its width and layers, with the heights of its lower and upper edge at each
// end, the links to the walls at its ends and the walls attached to its
// sides. Roofs and trusses rest on walls; their outlines are derived from the
// type and the links, never stored.
#pragma once

#include "core/GPoint.h"
#include "core/GeomTurns.h"
#include "core/RID.h"
#include "core/RMeasObj.h"
#include "platform/afx/AfxTempl.h"
#include "printing/RPrintColor.h"
#include "walls/RWallAr.h"

class CDC;
class CGPointArray;
class CGPointArrayArray;
class CRDrawContext;
class CGRect;
class CRCommon;
template <class T, class A> class CArray;
class CKapDoc;
class CRShowMode;
class CRWallType;
class CRRenderer;
class CRTruss;

class CRWall : public CRMeasObj
{
    DECLARE_SERIAL(CRWall)
public:
    enum { LINK_FREE = 0, LINK_END = 2, LINK_SIDE = 3 };
    enum { SIDE_CENTRE = 0, SIDE_INSIDE = 1, SIDE_BEARING_INNER = 2, SIDE_BEARING_OUTER = 3, SIDE_OUTSIDE = 4 };
    enum { OUTLINE_WALL = 1, OUTLINE_LAYER = 2 };
    enum { PNT_END = 5 };
    enum { LEVEL_LOWER = 0, LEVEL_UPPER = 1 };

    CRWall();
    ~CRWall() override;

    // Object base -----------------------------------------------------------
    void Serialize(CArchive& ar) override;
    // The wall's lines of the design script: its type, reference, side and
    // offset, then its two ends with their raw lower and upper heights.
    void vWriteScript(CRScriptOut& out) override;
    void vRemove(CKapDoc* pDoc) override;
    void vAdd(CKapDoc* pDoc) override;
    void vBeginChange() override;
    void vEndChange() override;
    void vMovePnt(int nPnt, double dx, double dy) override;
    void vMove(double dx, double dy) override;
    void vMovePolar(double dAngle, double dDist) override;
    void vUpdateExtents(CRExtent& extent) override;
    void vStretch(double dAngle, double dDist) override;
    bool bIsClosed() override;
    void vBeginMove() override { vBeginChange(); }
    void vEndMove() override;
    void vRotatePnt(int nPnt, const CGPoint& ptCentre, double dAngle) override;
    void vRotate(const CGPoint& ptCentre, double dAngle) override;
    void vMirror(const CGPoint& ptAxis, double dAxisAngle) override;
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;
    void vUpdateRefs(CObArray& aOld, CObArray& aNew) override;
    void vMoveZ(double dz, CRObAr* pObjects, int nFlag) override;
    bool bIsAtLevel(double dHeight) override;
    void vSelectPntsInRect(const CGRect& rc) override;
    void vSelectNearestPnt(const CGPoint& p) override;
    int bHasType(int nKind) override { return nKind == 2; }
    int bIsEditablePnt(int nFirst, int nSecond) override;
    void vTrimToLine(const CGPoint& ptRay, double dRayAngle, int nSide) override;
    void vSplitAt(CKapDoc* pDoc, const CGPoint& p) override;
    bool bIntersect(const CGLine& line, CGPoint& ptResult) override;
    bool bIsOnObject(const CGPoint& p) override;
    bool bIsConnected() override;
    void vDeletePnt() override;
    void vEraseGrips() override;
    // The caller owns the member appended to the array.
    void vOnTrussChanged(CRObject* pTruss, CObArray& aObjects) override;
    void vGetPntAt(int nPnt, CGPoint& ptResult) override;
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;
    void vGetConnected(CObArray& aConnected) override;
    void vRemoveConnected(CObArray& aObjects) override;
    CRPrintColor* pGetColor() override { return &PrintColor; }
    CRPrintColor* pGetColor2() override { return &PrintColor; }
    void GetCentrePnt(CGPoint& ptResult) override;
    double dGetAngle() override;
    // The turn by the wall's angle, as SPlaneTurn(dGetAngle()) makes it: the
    // wall-support search meets each truss's line with the wall's direction.
    SPlaneTurn alongTurn();
    void vUpdate() override;
    // The developer's dump of kinds 1 and -1 brings the outline cache up to
    // date; it writes nothing.
    void vDebugPrint(int nKind) override;
    bool bCommandEnabled(UINT nCommandId) override;
    // The wall property sheet over the selection, or this wall alone.
    int bEditProperties(CRSelAr* pSelection) override;
    CRID* pGetID(const CGPoint& p) override;
    bool bGetSegmentAt(const CGPoint& p, CGLine& result) override;
    bool bHasSize() override;
    bool bIsModelObject() override { return true; }

    // The properties pane's values of the selected walls and their runs, and
    // the edited values back onto this wall and its run.
    JsonObject* GetProperties(CRSelAr* pSelection) override;
    void vSetProperties(JsonObject* pProperties) override;

    virtual void vConnect();
    // Appends the walls joined end to end with this one, walking out of end 0
    // and then out of end 1; a walk stops at a wall already in the array, so
    // a caller that puts this wall in first gets a ring once.
    void vCollectRun(CRWallAr& aRun);
    // Whether every wall of the array has the first wall's value of the
    // compared quantity (1 to 35, as the wall sheet and the pane number them).
    static bool bIdentical(int nCriterion, const CRWallAr& aWalls);

    // Accessors -------------------------------------------------------------
    CGPoint& Pnt(int n) { return n == 0 ? PntStart : PntEnd; }
    const CGPoint& Pnt(int n) const { return n == 0 ? PntStart : PntEnd; }
    CGPoint GetEndPnt(short n) const { return Pnt(n); }
    CGLine GetLine() const { return CGLine(PntStart, PntEnd); }
    double dGetLength2D() const { return PntStart.dDist(PntEnd); }
    CRWallType* pGetType() const { return pWallType; }
    short nGetLinkType(short n) const { return nType[n]; }
    bool bIsLinked(short n) const { return bLinked[n] != 0 && pLink[n] != nullptr; }
    CRWall* pGetLink(short n) const { return pLink[n]; }
    void vSetLink(short n, short nLinkType, CRWall* pWall);
    bool bIsOuterWall() const;
    bool bIsFirewall() const;
    // A fire wall not parallel to the segment whose inner bearing side
    // crosses it or passes within 1 of one of its ends.
    bool bFirewallCrosses(const CGPoint& p, const CGPoint& q) const;
    bool bIsSupporting() const { return bSupporting != 0; }
    bool bHeightFromRoof() const;
    bool bIsBearing() const;
    bool bIsEndClosed(short n) const { return bClosed[n] != 0; }
    bool bIsGlobalAngle(short n) const { return bGlobalAngle[n] != 0; }
    double dGetEndAngle(short n) const { return dEndAngle[n]; }
    double dGetPlateExt(short n) const { return dPlateExt[n]; }
    double dGetRawZ(short n, short nLevel) const { return dZ[n][nLevel]; }
    // The height table by end and kind, as the roof height dialogs read it.
    double dGetHeight(short nEnd, short nKind) const { return dGetRawZ(nEnd, nKind); }
    int nGetCategory() const { return nCategory; }
    void vSetCategory(int n) { nCategory = n; }
    bool bIsGableStrapSet(int nKind) const { return bGableStrap[nKind - 1] != 0; }
    bool bIsPlateStrapSet() const { return bPlateStrap != 0; }
    int nGetTypeIndex() const;
    bool bShowTimberFrameNote() const;
    bool bGetBearingText(bool bSupportLayer, CString& strText) const;

    void vSetClosed(short n, int b) { bClosed[n] = b; }
    void vSetGlobalAngle(short n, int b) { bGlobalAngle[n] = b; }
    void vSetEndAngle(short n, double d) { dEndAngle[n] = d; }
    void vSetPlateExt(short n, double d) { dPlateExt[n] = d; }
    void vSetLinkType(short n, short nLinkType) { nType[n] = nLinkType; }
    void vSetLinked(short n, int b) { bLinked[n] = b; }
    void vSetPnt(short n, const CGPoint& p) { Pnt(n) = p; }
    void vSetZ(short n, short nLevel, double d) { dZ[n][nLevel] = d; }
    void vSetGableStrapSet(int nKind, bool b) { bGableStrap[nKind - 1] = b ? 1 : 0; }
    void vSetGableStraps(int nKind, int nCount) { nGableStraps[nKind - 1] = nCount; }
    void vSetPlateStrapSet(bool b) { bPlateStrap = b ? 1 : 0; }
    void vSetPlateStraps(int nCount) { nPlateStraps = nCount; }
    void vSetHeightFromRoof(BYTE n) { nHeightFromRoof = n; }
    void vSetSupporting(bool b) { bSupporting = b ? 1 : 0; }

    // 3D view and scene export (RWall3D.cpp) --------------------------------
    // The pick-name flag draws the wall as a named solid, the draw flag as
    // black lines; in the export mode the wall writes its record.
    void vDraw3D(CRRenderer* pRenderer, bool bPickName, bool bDraw, int nMode);
    void vDrawSolid(CRRenderer* pRenderer, bool bPickName, bool bDraw, int nMode);
    // The four corners a layer's solid is drawn with; on a layered supporting
    // wall a layer fills its whole zone, cut from the wall's outline.
    void vGetSolidCorners(int nLayer, bool bWhole, bool bExport, CGPoint aCorners[4]);
    // The fill colour of the plan, which the 3D view shows when it has no
    // textures to lay on the wall.
    COLORREF crGetFillColor();
    void vDrawPlate(CRRenderer* pRenderer, int nTile);
    void vDrawFace(int nGLMode, short nLevel, const CGPoint aCorners[4], double dExtra, int nMode);
    void vDrawSide(const CGPoint aCorners[4], int nFirst, int nSecond, bool bFilled, double dExtra,
                   COLORREF crColour, int nMode);
    void vDrawEnds(int nGLMode, const CGPoint aCorners[4], double dExtra, int nMode);
    // An edge height at a plan point; without the plate a supporting wall's
    // upper edge lies lower by the type's plate depth.
    double dGet3DZAtPnt(short nLevel, const CGPoint& p, bool bWithPlate) const;

    // Outline, corners and links -------------------------------------------
    void vGetOutline(short nPart, CGPoint aCorners[4], int nLayer);
    // Fills the outline cache afresh: the whole wall and each layer.
    void vRefreshOutlineCache();
    void vGetEndCorners(short nPart, short nEnd, int nLayer, CGPoint& ptFirst, CGPoint& ptSecond);
    void vGetFreeCorners(short nPart, short nEnd, int nLayer, CGPoint& ptFirst, CGPoint& ptSecond);
    void vGetAttachedCorners(short nPart, short nEnd, int nLayer, CGPoint& ptFirst, CGPoint& ptSecond);
    void vGetLayerRange(short nPart, int& nFirst, int& nEnd) const;
    void vGetPnt(short nPartOrEnd, short nPntKind, int nLayer, CGPoint& ptResult);
    void vSetEndLink(short n, CRWall* pWall);
    void vLinkTo(short n, CRWall* pWall);
    bool bSetSideLink(short n, CRWall* pWall);
    void vRemoveAttached(CRWall* pWall);
    void vClearLink(short n);
    void vReplaceLink(CRWall* pOld, CRWall* pNew);
    void vReverse();
    void vMirrorRefSide();
    void vJoin(short nEnd, CRWall* pOther, short nRequest);
    void vAttachTouching();
    void vConnectIn(CRWallAr& aWalls);
    void vExtendToWall();
    void vUpdatePlaneHeights();
    // After the roof or the walls around it changed: the roof heights, then
    // the corners, whose z is the upper edge, from the walls around it.
    void vUpdateSides();
    void vSetType(CRWallType* pType);
    void vSetDefaults();

    // Side geometry and heights ----------------------------------------------
    CGPoint vGetSidePnt(short n, short nSide, int nLayer) const;
    // The foot of the point on the side line (1 the reference face, 2 past
    // the first layer, 3 past the bearing layers), within the wall's length.
    bool bFootOnLine(const CGPoint& p, short nSide, CGPoint& ptFoot) const;
    // Where the wall's line cuts the segment, at the height of the level
    // there.
    bool bCutSegment(const CGPoint& a, const CGPoint& b, short nLevel, CGPoint& ptCut) const;
    // The wall's points over the plan point: on its line, at the upper and
    // at the lower edge.
    void vGetPntsAt(const CGPoint& p, CGPoint& ptUpper, CGPoint& ptLower) const;
    CGPoint GetEndFacePnt(short n, short nSide, int nLayer);
    CGPoint GetOutlineCorner(short n, short nSide, int nLayer);
    CGLine GetNearestSideLine(const CGPoint& p);
    // Unlike the side line above, a point beyond a side's end is measured to
    // that side's nearer corner; the two corners of the side come back.
    void vGetNearestSideSegment(const CGPoint& p, CGPoint& ptStart, CGPoint& ptEnd);
    // The layer corner nearest to the point on its side of the line through
    // the other wall's end nearer to it, at this wall's angle; the point
    // itself when no corner lies there.
    void vGetGableCorner(CRWall* pOther, const CGPoint& p, CGPoint& ptResult);
    CGPoint GetBearingStartPnt(const CRCommon& common);
    CGPoint GetJunctionPnt(short n);
    short nGetAttachFace(short n);
    bool bGetLayerCentres(CGPointArray& aPoints, CArray<double, double>& aThickness) const;
    double dGetZ(short n, short nLevel, bool bWithPlate) const;
    double dGetStation(const CGPoint& p) const;
    double dGetTopLength(CKapDoc* pDoc, bool bAlongRoof);
    double dGetRoofEdgeLength();
    // Between the end points in steps of at most 1 mm in plan, over the roof
    // where the top follows it (the roof quantities' wall lengths).
    double dGetRoofLength();
    bool bHasArea(short nMode);
    // Lower and upper edge at a plan point, interpolated along the wall.
    void vGetZRangeAt(const CGPoint& p, double& dLower, double& dUpper) const;
    // The height of a level at a plan point, interpolated along the wall.
    double dGetZAtPnt(short nLevel, const CGPoint& p) const;
    // The wall's cut by a section line: one four-point polygon per cut
    // layer, x along the line from its start, y the height
    // (walls/RWallSection.cpp).
    void vGetSectionPolygons(const CGPoint& ptStart, const CGPoint& ptEnd, CGPointArrayArray& aPolygons);
    double dGetPerpAngle() const;
    // Runs of walls for the automatic roof: the junction point, a face point
    // at an end with the wall's top height, the attach face and the bearing
    // start point under the active project's settings.
    CGPoint GetRunCornerPnt(short n) { return GetJunctionPnt(n); }
    CGPoint GetSidePnt(short n, short nSide) const;
    short nGetFacingSide(short n) { return nGetAttachFace(n); }
    CGPoint GetZRefPnt();
    // The unit normal of the wall line towards the nearest parallel truss
    // beside the wall within 900 (left side first, spandrels left out).
    bool bGetNormalToTrusses(CGPoint& vNormal);

    // Drawing ------------------------------------------------------------------
    // Mask bits: 1 outline, 2 layers, 4 reference line.
    void vDrawParts(CDC* pDC, CRDrawContext* pContext, int nMask, int nMode);
    void vDrawLinkMarks(CDC* pDC, CRDrawContext* pContext, int nMode);
    void vDrawTypeLabel(CDC* pDC, CRDrawContext* pContext, const CGPoint c[4], int nLayer, COLORREF crCurrentFill);

    // Point references and hit tests -----------------------------------------
    // The wall under the point in the active view, none without one.
    static CRWall* pPickWallAt(const CGPoint& p);
    // 1 at a start corner, 2 at an end corner, 3 on a long side, 0 elsewhere.
    short nSplit(const CGPoint& p);
    // An angle of -9999 or below stands for none.
    short nClassifySegment(const CGPoint& a, const CGPoint& b, double dAngle);
    // A point found at a free end (1 start, 2 end) is put onto that end.
    short nClassifyJoint(CGPoint& p, double dAngle);
    CRWall* pFindFreeEndAt(short n, CRObAr& aWalls);
    CRWall* pFindExtendTarget(short n);
    bool bIsContinued(short n);
    bool bShowEndLine(short n);
    bool bProjectToFace(short nMode, const CGPoint& p, double dAngle, CGPoint& ptResult);

    // Cuts and crossings -------------------------------------------------------
    // Appends pairs (outer cut, inner cut) per cut bearing layer; 1 when any.
    // A supporting wall one of whose bearing layers has a long edge across
    // P-Q, or within 1 of P or Q: what a post standing there rests on.
    bool bUnderSegment(const CGPoint& p, const CGPoint& q);
    int nIntersect(const CGPoint& a, const CGPoint& b, CGPointArray& aPoints, bool bCheckNeighbours,
                   bool bNonSupporting);
    // nIntersect; without bLookFirst every layer takes the full crossing test
    // (the same answer, slower: what the quick look is held to).
    int nIntersectLayers(const CGPoint& a, const CGPoint& b, CGPointArray& aPoints, bool bCheckNeighbours,
                         bool bNonSupporting, bool bLookFirst);
    // The pairs of nIntersect that cross the segment a-b; a pair that comes
    // within dTolerance of the segment's start or end, where the segment only
    // reaches into the wall, counts only when that end may. False for none.
    bool bGetCrossing(const CGPoint& a, const CGPoint& b, bool bStartMay, bool bEndMay, double dTolerance,
                      CGPointArray& aPoints);
    bool bCutBearingLayer(const CGPoint& a, const CGPoint& b, bool bAMayBeInside, bool bBMayBeInside,
                          double dTolerance, CGPointArray& aPoints);
    bool bGetLayerCrossing(const CGPoint& a, const CGPoint& b, short nMode, CGPoint& ptResult);
    // Outputs may be null to ask only whether the wall splits the segment.
    int nCutSegment(const CGPoint& a, const CGPoint& b, CGPoint* pFirst, CGPoint* pSecond);
    // The wall's own truss-cutting setting; a stored -1 (255) follows the
    // wall type, which cuts for firewalls.
    bool bCutsTrussesSetting() const;
    // Where the segment enters and leaves a wall that cuts trusses: the
    // crossing nearer to a first, the one nearer to b second.
    bool bCrossesTruss(const CGPoint& a, const CGPoint& b, CGPoint& ptFirst, CGPoint& ptSecond);
    CGPoint GetFarFacePnt(const CGPoint& p, const CGPoint& q, bool bFromMiddle);
    bool bCrossesFaceNearStart(const CGPoint& p, const CGPoint& q);
    bool bTouchesFace(const CGPoint& p, const CGPoint& q);
    bool bIsOnOuterSide(const CGPoint& p, const CGPoint& q);
    bool bSegmentTouchesBearing(const CGPoint& p, const CGPoint& q);
    // A masonry support lies on the wall when an end of its plan segment is
    // within 0.5 of an edge of a bearing layer (walls/RWallMetalWork.cpp).
    bool bHoldsSegment(const CGPoint& a, const CGPoint& b);
    // A spandrel (member family 7) is the nearest parallel truss on a side
    // of the wall, within 100.
    // The trusses of the wall's storey: its layer's, every layer's when the
    // project lets storeys carry one another (setting 164).
    void vGetStoreyTrusses(CKapDoc* pDoc, CObArray& aTrusses);
    bool bHasFamily7Beside(CKapDoc* pDoc);
    // 1 or 2: the side of PQ the wall lies on when PQ runs on a layer face; 0 otherwise.
    short nGetFaceSide(const CGPoint& p, const CGPoint& q);
    bool bGetFootOnFace(const CGPoint& p, short nSide, int nLayer, CGPoint& ptFoot, double& dDist);
    bool bGetPanelLine(int nLayer, CGPoint& ptStart, CGPoint& ptEnd, int& nSide);
    bool bGetMitreLine(short nMode, short n, CGPoint& ptResult, double& dAngle);
    void vProjectOnQuad(CGPoint& p, double dAngle, const CGPointArray& aOutline, short n);
    bool bAtLinkedMitre(const CGPoint& a, const CGPoint& b, const CGPoint& p, const CGPoint& ptCorner, short n);
    bool bNeighbourCuts(short n, const CGPoint& a, const CGPoint& b);
    bool bCutAlongWall(const CGPoint& a, const CGPoint& b, bool bCheckNeighbours, const CGPoint c[4], CGPoint& o,
                       CGPoint& i);

    // The roof over the wall as point pairs, x along the wall and z the roof
    // height, ordered along the wall and without repeats.
    static void vGetRoofProfile(CKapDoc* pDoc, CRWall* pWall, CGPointArray& aResult);

    // Editing helpers --------------------------------------------------------
    static bool bSameTopHeight(const CRWall* pA, const CRWall* pB);
    void vHandOverLink(short n, CRWall* pTarget);
    void vSplitTwice(const CGPoint& p, const CGPoint& q);
    void vInvalidateTrussesOnWall();
    // The number of sides (0 to 2) with a parallel truss close beside the
    // wall; a truss across the wall line makes it 0.
    int nCountTrussesBeside(const CObArray& aTrusses);
    // The nearest parallel truss on each side, left side first; the count
    // of sides found.
    int nFindTrussesBeside(const CObArray& aTrusses, CObArray& aFound, bool bSkipSpandrels, double dMaxDist);
    // Parallel, not farther than the distance from the wall line and
    // overlapping more than half the wall; the distance of its middle.
    bool bIsTrussBeside(CRTruss& truss, double dMaxDist, double& dDist) const;

    // Restraint straps (RWallStraps.cpp) -----------------------------------
    // Flag 1: the ceiling quantity was entered by hand; 2: the rafter one.
    bool bGetManualStrapFlag(int nKind) const { return bIsGableStrapSet(nKind); }
    int nGetCeilingStraps(CKapDoc* pDoc);
    int nGetRafterStraps(CKapDoc* pDoc);
    int nGetPlateStraps(CKapDoc* pDoc, bool bAlongRoof);
    int nUpdateGableStraps(int nKind);
    int nUpdatePlateStraps(bool bAlongRoof);
    void vGetGableStrapCounts(CKapDoc* pDoc, int& nRafter, int& nCeiling);
    void vGetStrapCounts(CKapDoc* pDoc, int& nGable, int& nPlate);
    int nGetWallPlateStrapCount(int nLevel);

    // Fields (declaration order) --------------------------------------------
    CRWallType* pWallType = nullptr;
    CRWallType* pOwnType = nullptr;
    CGPoint PntStart;
    CGPoint PntEnd;
    int bOpen = 0;
    double dZ[2][2] = {};
    short nRef = 1;
    short nDir = 2;
    double dRefOffset = 0.0;
    double dPlateDiff = 0.0;
    BYTE bCutTruss = 0;
    int nHeightFromRoof = -1;
    double dTolerance = 0.0;
    double dPlaneHeight[2] = {};
    BYTE m_bUsePlaneHeight = 0;
    BYTE bSupporting = 1;
    short nTransNo[2] = {-1, -1};
    short nType[2] = {};
    int bLinked[2] = {};
    CRWall* pLink[2] = {};
    CRWallAr arAttached;
    // Not stored: a wall read from a file starts with closed ends, like one
    // a command makes.
    int bClosed[2] = {1, 1};
    int bGlobalAngle[2] = {};
    double dEndAngle[2] = {90.0, 90.0};
    double dPlateExt[2] = {};
    int bChanging = 0;
    int bOutlineValid = 0;
    CGPoint OutlineCache[12];
    BYTE bGableStrap[2] = {};
    int nGableStraps[2] = {};
    BYTE bPlateStrap = 0;
    int nPlateStraps = 0;
    BYTE bGableBracket = 1;
    CRPrintColor PrintColor;
    int nCategory = 0;

private:
    CRWall(const CRWall&) = delete;
    CRWall& operator=(const CRWall&) = delete;
    bool bTakesPartInConnect() const;
    double dMeasureAngle() const;
    // The wall-support search asks each wall under every truss its angle
    // and turns points into its frame: kept with the points it was measured
    // from, compared bit for bit, and only by the framework's thread (the 3D
    // window's render thread reads walls too). Null on any other thread.
    struct SAngleMemo
    {
        bool bKnown = false;
        CGPoint a, b;
        double dAngle = 0.0;
        SPlaneTurn toWall {0.0};
        SPlaneTurn along {0.0};
    };
    const SAngleMemo* pKeptAngle() const;
    mutable SAngleMemo m_AngleMemo;
};

// A persistent reference to a wall point: an end of the reference line
// (kind 5, part the end) or an outline corner (kinds 0 to 3, part the outline
// mode, with the layer).
class CRIDWall : public CRID
{
    DECLARE_SERIAL(CRIDWall)
public:
    CRIDWall() = default;
    CRIDWall(short nPart, short nPntKind, short nLayer, CRWall* pWall);

    void Serialize(CArchive& ar) override;
    CGPoint& GetPnt(CGPoint& ptResult) override;
    CRID* pClone() override;

    CRWall* pGetWall() const;
    void vSetPart(short n) { m_nPart = n; }
    short nGetPntKind() const { return nPntKind; }
    void vSetPntKind(short n) { nPntKind = n; }
    short nGetLayer() const { return nLayer; }

    short nPntKind = 0;
    short nLayer = -1;
};

// Parts 1 (outline) and 2 (layers) need their own flag and flag 25, part 3
// flag 3.
bool bWallPartShown(const CRShowMode& mode, int nPart);
// Drops every wall shorter than 1 in plan, last first, through its removal.
// The walls leave the given document (the active one when none is given).
void vRemoveShortWalls(CRObAr& aWalls, CKapDoc* pDoc = nullptr);
// Inner walls, and types whose bearing part reaches the outside face.
bool bIsSinglePlane(const CRWallType* pType);
// Strictly between the lower and the upper edge at the point.
bool bIsWithinHeights(CRWall& wall, const CGPoint& p);
// The crossing of two lines given by point and direction, written to x and y
// of the result only when they cross.
bool bWallLinesCross(const CGPoint& p, double dAngleP, const CGPoint& q, double dAngleQ, CGPoint& ptResult);
// Equal or reversed within 0.005 degrees.
bool bWallAnglesParallel(double a, double b);
// Straps along a length at a spacing: n = L / s - 1 rounded up, a value
// within 0.0001 of a whole number counting as that number; 0 when negative.
int nStrapsForLength(double dLength, double dSpacing);
// Wall-plate straps: the two end straps, inset by the zone width plus 100,
// and the straps between them.
int nPlateStrapsForLength(double dLength, double dZoneWidth, double dSpacing);
// The trusses beside the wall as the bracing asks for them.
int nFindParallelTrusses(CRWall* pWall, const CObArray& aTrusses, CObArray& aFound, bool bSkipSpandrels,
                         double dMaxDist);
// One line per wall, in wall order: the wall's reference line, with walls
// that continue each other straight on joined into one line; the walls
// taken in keep an empty line.
void vGetJoinedWallLines(const CObArray& aWalls, CArray<CGLine, const CGLine&>& aLines);
// Heights overlap unless one range starts more than 0.9 above the other.
bool bZRangesOverlap(const double adR[2], const double adS[2]);
// Lengths of the point pairs 0-1, 2-3 ... in x and z; an odd last point is left out.
double dSumPairLengths(const CGPointArray& aPoints);
// The highest roof surface over the plan point gives it its z; false, point
// unchanged, with no roof over it.
bool bIsUnderRoof(CKapDoc* pDoc, CGPoint& p);
// The side geometry of every wall (`CRWall::vUpdateSides`).
void vUpdateWallSides(CRObAr& aWalls);
// Point pairs of a profile: each pair and the pairs ordered by x; repeats
// (within 0.9 in x and z) dropped; the pairs that continue one another from
// a start pair; the longest such chain kept.
void vSortSegments(CGPointArray& aPairs);
void vMergeSegments(CGPointArray& aPairs);
void vChainSegments(const CGPointArray& aPairs, int nStart, CGPointArray& aChain);
void vKeepLongestChain(CGPointArray& aPairs);
// Clears every outline cache, then updates each wall in order.
void vUpdateWalls(CRObAr& aWalls);
