// A roof plane: an area of the plan bounded by a closed chain of limit
// lines, with the roof surfaces that rest on those lines. The document keeps
// the project's planes in one array, stored in the project file.
#pragma once

#include "core/GPoint.h"
#include "core/RObAr.h"
#include "core/RObject.h"
#include "roof/RPlaneLimitArea.h"

class CKapDoc;
class CRRoofPlaneIndex;
class CRRoofSurface;
class CRRoofSurfaceLine;
class CGRect;
class CRPlaneLimitLine;
class CRScriptOut;

// Roof surfaces gathered by commands; the array does not own them.
class CRSurfAr : public CRObAr
{
public:
    CRRoofSurface* pGetSurface(INT_PTR i) const { return reinterpret_cast<CRRoofSurface*>(GetAt(i)); }
};

class CRRoofPlane : public CRObject
{
    DECLARE_SERIAL(CRRoofPlane)
public:
    CRRoofPlane();
    ~CRRoofPlane() override;

    // Limit area, automatic flag, surfaces, and from format 158 on the layer.
    void Serialize(CArchive& ar) override;
    void vAdd(CKapDoc* pDoc) override;
    void vRemove(CKapDoc* pDoc) override;
    // Takes the plane and its surfaces out of the current document (planes,
    // selection, invalid objects) and deletes the plane: the caller must not
    // use it afterwards.
    void vRemoveFromDocument();
    void vRemoveAndDelete() { vRemoveFromDocument(); }

    // Null at or past the count; a negative index raises the invalid-argument error.
    CRRoofSurface* pGetSurface(int nIndex) const;
    int nGetSurfaceCount() const { return (int)m_aSurfaces.GetSize(); }
    int nIndexOfSurface(const CRRoofSurface* pSurface) const;
    bool bHasSurface(const CRRoofSurface* pSurface) const { return nIndexOfSurface(pSurface) >= 0; }
    // The plane is one of the active project's roof planes.
    bool bHasValidIndex() const;
    void vUpdateExtents(CRExtent& extent) override;
    void vTakeSurface(CRRoofSurface* pSurface);
    // A surface whose base starts at a start, end or midpoint of a limit
    // line of the closed chain; null when refused.
    CRRoofSurface* pCreateSurfaceAt(const CGPoint& p);
    // A surface on the whole line; null for a manual plane.
    CRRoofSurface* pAddSurface(CRPlaneLimitLine* pLine, double dPitch);
    // A copy with its limit lines and surfaces; the arrays pair every old
    // object with its copy for vUpdateRefs.
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;
    // For a part of the plane (a surface, a limit line) copied: the plane is
    // copied and paired in the arrays unless it stands in aOld already; the
    // copy, or null.
    CRObject* pDuplicateOnce(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew);
    void vUpdateRefs(CObArray& aOld, CObArray& aNew) override;
    // Every surface of an automatic plane, or of any plane with the all flag.
    void vCollectSurfaces(CObArray& aResult, bool bAll) const;
    void vGetSurfaces(CObArray& aResult, bool bForce) const { vCollectSurfaces(aResult, bForce); }
    int nMarkSurfacesSeparated();
    // Every occurrence leaves the list; an emptied plane is automatic again
    // and, when asked, destroys itself.
    void vRemoveSurface(CRRoofSurface* pSurface, bool bDestroyWhenEmpty);
    // Out of the active document and deleted, with the surfaces and limit
    // lines that the selection does not delete itself.
    void vDestroy();
    // Every surface of an automatic plane not processed yet gets a manual
    // plane of its own in the document; the plane then joins the list, and
    // the caller takes the listed planes out.
    void vSplitIntoSinglePlanes(CObArray& aProcessed);
    // Each surface's update: the limit area calls it when its loop closes.
    void vUpdateAllSurfaces();
    // Each surface's plain slope arrow: the loop has opened again.
    void vMakeDefaultSymbols();
    void vUpdate() override { vUpdateAllSurfaces(); }
    // Every surface and then every limit line goes over to the other plane,
    // when the limit area merges planes.
    void vMoveContentsTo(CRRoofPlane* pOther);

    // Switching off is refused while two or more surfaces share the plane.
    void vSetAutomatic(int bAutomatic);
    bool bCanSwitchOffAutomatic() const { return m_aSurfaces.GetSize() < 2; }
    void vSetManual() { m_bAutomatic = 0; }
    // An individual plane carries one surface drawn by hand; no cutting.
    void vSetIndividual() { vSetManual(); }
    // A plane built around the one surface it is made for: it waits for no
    // further surfaces and is not cut against the roof around it.
    void vClearEmpty() { vSetIndividual(); }
    bool bIsEmptyOrAutomatic() const { return m_aSurfaces.GetSize() == 0 || m_bAutomatic == 1; }
    bool bAcceptsInsertedSurface() const { return bIsEmptyOrAutomatic(); }

    // The limit lines are the area's; the plane only passes these on.
    int nAddPnt(const CGPoint& p, CRPlaneLimitLine*& pOut) { return m_LimitArea.nAddPnt(p, pOut); }
    int nAddLine(const CGPoint& p1, const CGPoint& p2, CRPlaneLimitLine*& pOut)
    {
        return m_LimitArea.nAddLine(p1, p2, pOut);
    }
    int nAddLimitLine(const CGPoint& p1, const CGPoint& p2, CRPlaneLimitLine*& pOut) { return nAddLine(p1, p2, pOut); }
    int nAddLines(const CGPointArray& aPnts, bool bClose, CObArray& aAdded)
    {
        return m_LimitArea.nAddLines(aPnts, bClose, aAdded);
    }
    int nAddLinePairs(const CGPointArray& aEnds, CObArray& aAdded) { return m_LimitArea.nAddLinePairs(aEnds, aAdded); }
    // The next corner of an outline given corner by corner.
    int nAddOutlinePnt(const CGPoint& p)
    {
        CRPlaneLimitLine* pLine = nullptr;
        return nAddPnt(p, pLine);
    }
    int nTestPnt(const CGPoint& p) const { return m_LimitArea.nTestPnt(p); }
    CRPlaneLimitLine* pGetChainLine(int nSteps) const { return m_LimitArea.pGetChainLine(nSteps); }
    CRPlaneLimitLine* pFindLineAt(const CGPoint& p) const { return m_LimitArea.pFindLineAt(p); }
    void vInsertLine(CRPlaneLimitLine* pLine) { m_LimitArea.vInsertLine(pLine); }
    void vGetOutline(CGPointArray& aResult) const { m_LimitArea.vGetOutline(aResult); }
    void vGetChainLinePnts(CGPoint& pt1, CGPoint& pt2, int nSteps) const
    {
        m_LimitArea.vGetChainLinePnts(pt1, pt2, nSteps);
    }
    void vAppendLines(CObArray& aResult) const { m_LimitArea.vAppendLines(aResult); }
    bool bHasClosedOutline() const { return m_LimitArea.bIsChainClosed(); }
    // Whether the limit lines close is bHasClosedOutline; the object's
    // bIsClosed, which answers for closed drawing objects, is not asked of a
    // roof plane.
    bool bIsClosed() const = delete;
    CRPlaneLimitLine* pGetLimitLineAt(const CGPoint& p) const { return pFindLineAt(p); }
    // The next corner of an outline drawn point by point; the open line
    // comes back so the caller can follow the chain.
    void vAddLimitPoint(const CGPoint& p, CRPlaneLimitLine*& pPrevLine) { m_LimitArea.nAddPnt(p, pPrevLine); }
    // The outline point by point: false when the point cannot be added; the
    // recording ends with vEndOutline (also by itself when the outline closes).
    bool bAddLimitPnt(const CGPoint& p)
    {
        CRPlaneLimitLine* pLine = nullptr;
        return m_LimitArea.nAddPnt(p, pLine) != 0;
    }
    void vEndOutline() { m_LimitArea.vEndRecording(); }
    // 2 when the point lies on one of the limit lines, else 0.
    int nClassifyPoint(const CGPoint& p) const { return pFindLineAt(p) != nullptr ? 2 : 0; }
    // The height of the first surface that holds the point in plan.
    bool bGetHeightAt(const CGPoint& p, double& dHeight) const;
    // The surface holding the point passes through the height there; the
    // other surfaces of the plane take the same base heights.
    void vSetHeightAt(double dHeight, const CGPoint& p);
    // The newest surface's base ends on the limit line through the point;
    // its base heights are the roof's around it there. False without such a
    // line or within 5 of the base's first point.
    bool bSetLastSurfaceEnd(const CGPoint& p);
    bool bHasLine(const CRPlaneLimitLine* pLine) const { return m_LimitArea.bHasLine(pLine); }
    short nGetLimitLineCount() const { return m_LimitArea.nGetCount(); }
    // The plane's limit lines, appended.
    void vGetBoundaryObjects(CObArray& aResult) const;

    // Kind 0 looks the object up as a surface, kind 3 as a limit line; with
    // the all-planes flag an object of another plane of the active document
    // is found there. A null object gives -1, -1, -1.
    bool bMakeIndex(CRRoofPlaneIndex& index, const CObject* pObject, int nKind, bool bAllPlanes) const;
    // With the any-plane flag the reference's plane of the document answers.
    bool bResolveIndex(const CRRoofPlaneIndex& index, CObject*& pResult, CKapDoc* pDoc, bool bAnyPlane);
    CRRoofSurfaceLine* pGetSurfaceLine(const CRRoofPlaneIndex& index) const;
    // The first surface's edge line at the point for the direction, folded
    // into the half turn; the code says start (1), end (2) or along (4).
    CRRoofSurfaceLine* pFindLineAtPnt(const CGPoint& p, double dAngle, int& nCode) const;
    // Turns the surfaces' loaded references into pointers.
    void vResolveRefs(CKapDoc* pDoc);
    // Appends where the ray from the point at the angle crosses the outline
    // of each surface in plan, at the roof height there.
    void vAddRayHits(const CGPoint& p, double dAngle, CGPointArray& aResult);

    // Dragging: only the outline moves until the change or move ends, then
    // the limit lines take the whole move, turn and mirror at once.
    void vBeginChange() override;
    void vMove(double dx, double dy) override;
    void vEndChange() override;
    void vBeginMove() override;
    void vRotate(const CGPoint& ptCentre, double dAngle) override;
    void vMirror(const CGPoint& ptAxis, double dAxisAngle) override;
    void vEndMove() override;
    // Pass 3 draws the drag outline; the others the surfaces and, when
    // shown, the limit lines.
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;
    void GetCentrePnt(CGPoint& ptResult) override;
    double dGetAngle() override;
    void vSelectPntsInRect(const CGRect& rc) override;
    void vSelectNearestPnt(const CGPoint& p) override;
    void vDebugPrint(int nMode) override;

    // The nearest limit-line end or middle by the document's snap modes,
    // with the flag also the other planes' snapped points.
    bool bSnapPnt(const CGPoint& p, CGPoint& ptResult, bool bOtherPlanes);
    CRPlaneLimitLine* pFindLimitLineInDirection(const CGPoint& p, double dAngle, CGPoint& ptStart,
                                                CGPoint& ptEnd) const;
    CRRoofSurfaceLine* pFindCrossedLine(const CGPoint& a1, const CGPoint& a2, const CGPoint& b1,
                                        const CGPoint& b2) const;
    void vGetLineCrossings(const CGPoint& ptStart, const CGPoint& ptEnd, CGPointArray& aResult) const;
    bool bGetTopCross(const CGPoint& ptStart, const CGPoint& ptEnd, CGPoint& ptResult) const;
    // True when the surfaces of the kind took points out of the array.
    bool bGetSegmentsInsideKind(const CGPoint& ptStart, const CGPoint& ptEnd, CGPointArray& aPnts,
                                short nKind) const;
    void vGetOutlineCrosses(const CGPoint& p, double dAngle, CGPointArray& aResult) const;
    void vHideCoveredLinesOfKind(const CRRoofSurface* pSurface, CGPointArray& aVisible, CGPointArray& aHidden);
    void vAddAreasOfKind(int& nCounter, double& dTotal, short nKind) const;
    void vResetLines();
    void vClearBase2Of(CRRoofSurface* pSurface);
    // The plane's design-script lines; nothing for fewer than three points.
    void vWriteDesignScript(CRScriptOut& out);
    // "SetRoofType" only when the type differs from the last one written.
    void vWriteRoofType(CRScriptOut& out, short nKind, bool bVirtual) const;
    // The surface whose base lies on the limit line, null when none.
    CRRoofSurface* pGetSurfaceOnLine(const CRPlaneLimitLine* pLine) const;
    // Pitch and eaves height for a manual plane from the manual planes it
    // meets: a sloping shared edge decides at once, else the last level one.
    bool bProposePitchAndHeight(double& dPitch, double& dHeight) const;
    // The first surface's height at the point once lifted through the
    // corner it shares with a neighbouring manual plane.
    bool bGetHeightFromNeighbours(double& dHeight, const CGPoint& p) const;

    CRPlaneLimitArea m_LimitArea;
    CRSurfAr m_aSurfaces;
    CRObAr m_aDragOutline;
    CGPoint m_MoveOffset;
    CGPoint m_RotateCentre;
    double m_dRotateAngle = 0.0;
    CGPoint m_MirrorPnt;
    double m_dMirrorAngle = 0.0;
    int m_bMirrored = 0;
    int m_bAutomatic = 1;
private:
    void vClearDragOutline();
};

// The base height a surface of the pitch needs to pass through the point.
double dGetBaseHeightFromPnt(const CGPoint& b1, const CGPoint& b2, const CGPoint& p, double dPitch);
// Over the active document's roof planes, the surface line the ray meets
// first.
CRRoofSurfaceLine* pFindNearestLineOnRay(const CGPoint& p, double dAngle, double& dDist);

class CRRoofPlaneAr : public CRObAr
{
    DECLARE_SERIAL(CRRoofPlaneAr)
public:
    CRRoofPlaneAr() = default;

    // Plane count and records; writing first drops every element that is
    // not a roof plane. After reading all planes they resolve their
    // references, so a surface may refer to a later plane.
    void Serialize(CArchive& ar) override;
    CRRoofPlane* pGetPlane(INT_PTR i) const { return static_cast<CRRoofPlane*>(GetAt(i)); }
    // Every plane of the array recomputes its surfaces.
    void vUpdateSurfaces();
};
