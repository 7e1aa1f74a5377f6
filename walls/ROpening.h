// Rectangular holes in the roof, the ceiling, a floor or the decking. An
// opening holds its corners and the choices that say how it treats the
// members crossing it; the model update applies it to them after every
// change. The three kinds share one stored record, each adding its own tail.
#pragma once

#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "core/RID.h"
#include "core/RMeasObj.h"
#include "mainframe/PObBaseAr.h"
#include "platform/win32/WinGuid.h"
#include "truss/TrussAr.h"

class CKapDoc;
class CRDeckingComponent;
class CRInfillSection;
class CRTransform3D;
class CRTruss;

class CROpening : public CRMeasObj
{
    DECLARE_SERIAL(CROpening)
public:
    enum { LEVEL_RAFTERS = 0, LEVEL_CEILING = 1, LEVEL_BOTH = 2 };
    enum { INTERSECT_SPLIT = 0, INTERSECT_INFILL = 1, INTERSECT_SITE_CUT = 2 };
    enum { PLACEMENT_MULTIPLE = 0, PLACEMENT_SPACED = 1, PLACEMENT_INACTIVE = 2 };

    // Built-in defaults only: the state a reader fills in.
    CROpening();
    // A new opening with the active project's defaults.
    CROpening(const CGPoint& ptPosition, double dAngle);
    CROpening(const CROpening& src);
    ~CROpening() override;
    CROpening& operator=(const CROpening& src);

    void Serialize(CArchive& ar) override;

    void vRemove(CKapDoc* pDoc) override;
    void vAdd(CKapDoc* pDoc) override;
    void vMove(double dx, double dy) override;
    int bIsEditablePnt(int nFirst, int) override { return nFirst == 0; }
    void vMovePolar(double dAngle, double dDist) override;
    void vRotate(const CGPoint& ptCentre, double dAngle) override;
    void vMirror(const CGPoint& ptAxis, double dAxisAngle) override;
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;
    void GetCentrePnt(CGPoint& ptResult) override;
    CRID* pGetID(const CGPoint& p) override;
    bool bHasSize() override;
    bool bIsModelObject() override { return true; }
    // The dialog of the opening's kind over the selected openings of that
    // kind, or the opening alone (walls/ROpeningEditProps.cpp).
    int bEditProperties(CRSelAr* pSelection) override;

    // The opening's own operations, in their slot order.
    // Lays the opening's decking again; the members crossing it follow.
    virtual void vApply(CKapDoc* pDoc);
    // After the infill sections were laid again: a spaced opening's two
    // trimmers carry the wider of their spacings.
    virtual void vSpaceTrusses(CKapDoc* pDoc);
    virtual void vMakeOutline();
    virtual int nGetTrimmerLevel() const { return 0; }
    virtual void vSetTrimmerLevel(int) {}
    virtual bool bIsAutomatic() const { return !m_bManual; }
    virtual void vSetAutomatic(bool bAutomatic) { m_bManual = !bAutomatic; }
    // The members a floor opening trims; other openings trim none.
    virtual bool bGetTrimmedTrusses(CKapDoc*, CRTrussAr&) { return false; }
    // Appends the members that frame the opening and that a hand edit of
    // them would spoil; only a floor opening keeps such members.
    virtual void vUpdateTrimmers(CKapDoc*, CObArray&) {}
    virtual bool bIsFloorOpening() const { return false; }
    // Whether the opening acts on the member; bCeiling adds the members of a ceiling.
    virtual bool bAffectsTruss(const CRTruss* pTruss, bool bCeiling) const;

    void vSetDefaults();

    double dGetWidth() const { return m_dWidth; }
    void vSetWidth(double d) { m_dWidth = d; }
    double dGetHeight() const { return m_dHeight; }
    void vSetHeight(double d) { m_dHeight = d; }
    double dGetAngle() override { return m_dAngle; }
    void vSetAngle(double d) { m_dAngle = d; }
    const CGPoint& GetOrigin() const { return m_PntOrigin; }
    void vSetOrigin(const CGPoint& p) { m_PntOrigin = p; }
    int nGetLevel() const { return m_nLevel; }
    void vSetLevel(int n) { m_nLevel = n; }
    int nGetIntersectMode() const { return m_nIntersectMode; }
    bool bInRafters() const { return m_nLevel == LEVEL_RAFTERS || m_nLevel == LEVEL_BOTH; }
    bool bInCeiling() const { return m_nLevel == LEVEL_CEILING || m_nLevel == LEVEL_BOTH; }
    const CGPointArray& GetOutline() const { return m_Outline; }

    // The midpoint of corners 0 and 2; fewer than three corners raise the
    // invalid-argument exception.
    CGPoint GetOutlineCentre() const;
    void vGetOutline(CGPointArray& aResult) const;

    // Decking made for the opening: the components stay in the document's
    // component list as well, which the opening takes them out of on removal.
    void vAddDeckComponent(CRObject* pComponent);
    void vRemoveDeckComponents(CKapDoc* pDoc);
    // The opening's rectangle shrunk by the crash-deck gap on every side.
    void vGetCrashDeckPolygon(CGPointArray& aResult) const;
    // The crash deck laid anew in the tilt of the decking area around the
    // opening, registered with the document and named.
    void vLayoutCrashDeck(CKapDoc* pDoc, double dPitch, const CRTransform3D& tilt)
    {
        vMakeCrashDeck(pDoc, dPitch, &tilt);
    }
    // The crash deck, laid in the plane of the transform when one is given.
    void vMakeCrashDeck(CKapDoc* pDoc, double dPitch, const CRTransform3D* pTransform);
    // The crash deck again, then the decking of every boundary holding the
    // opening, so that the decking leaves it out.
    void vUpdateDecking(CKapDoc* pDoc);
    void vGetDeckingBoundaries(CKapDoc* pDoc, CObArray& aBoundaries) const;

    // Where the line segment crosses two edges of the outline (not at their
    // corners): the nearer and farther plan distance from the line's start.
    bool bGetCutPnts(const CGLine& line, double& dNear, double& dFar) const;
    // The members beside the opening trim it.
    bool bIsTrimmingMember(const CRTruss* pTruss) const;
    bool bHasInfillLoad() const { return m_bLoading; }
    // A new opening takes the project's level setting here.
    int nGetOptionValue() const { return m_nLevel; }
    bool bHasActivePlacement() const;
    // The corners of the outline's bounding rectangle aligned with the
    // direction: lowest-lowest first, counterclockwise in the aligned frame.
    void vGetAlignedBox(CKapDoc* pDoc, double dAngle, CGPointArray& aResult) const;
    // For a member crossing the opening, half the length of its cut.
    bool bGetLoadWidth(CRTruss* pTruss, double& dWidth) const;
    // The nearest members crossed by the line through the centre along the
    // width on either side, at least half the width away; both null unless
    // both sides have one.
    void vGetSideTrussesByWidth(CRTrussAr& aTrusses, CRTruss*& pLeft, CRTruss*& pRight) const;
    // The opening becomes manual when it lies wholly between the two lines.
    void vSetManualIfBetween(const CGLine& lineA, const CGLine& lineB);

    // The rectangle the opening cuts out of a run of members laid across
    // direction dRunAngle, widened along the run by openings in line with
    // it: R0, R1 along the run, R2, R3 across from them.
    void vGetTrussRect(CKapDoc* pDoc, double dRunAngle, CGPointArray& aResult);
    // The same along the base of the lowest roof surface under the insertion
    // point, else along the side from corner 0 to corner 1.
    void vGetTrussRectForTruss(CKapDoc* pDoc, CGPointArray& aResult);
    // Widens the range along the run by the openings of the same placement
    // that share the run with this one (walls/ROpeningTrussRect.cpp).
    void vMergeJoinedOpenings(CKapDoc* pDoc, double dRunAngle, double& dMinA, double& dMaxA);
    // Whether an edge of this outline along the members, drawn on, meets
    // the other opening's outline.
    bool bIsInLineWith(const CROpening& other, double dRunAngle) const;

    // Applying the opening to the members (walls/ROpeningApply.cpp and
    // walls/ROpeningRespace.cpp); aRect is the truss rectangle R0..R3.
    void vClassifyTrusses(CKapDoc* pDoc, const CGPointArray& aRect);
    void vSplitTrusses(CKapDoc* pDoc, const CGPointArray& aRect, double dRunAngle);
    void vCreateInfill(CKapDoc* pDoc, const CGPointArray& aRect);
    void vSiteCut(CKapDoc* pDoc, const CGPointArray& aRect);
    void vDoubleNeighbours(CKapDoc* pDoc, const CGPointArray& aRect);
    void vMoveToSides(CKapDoc* pDoc, const CGPointArray& aRect);
    void vSpaceNarrow(CKapDoc* pDoc, const CGPointArray& aRect, double dSpacing);
    // The members that end up on the left and right side; either may be null.
    void vGetTrimmerTrusses(CKapDoc* pDoc, const CGPointArray& aRect, CRTruss*& pLeft, CRTruss*& pRight);
    // The nearest members of the list beside the left and right side.
    void vGetNearestSideTrusses(const CRTrussAr& aTrusses, const CGPointArray& aRect, CRTruss*& pLeft,
                                CRTruss*& pRight, const CRTruss* pNotLeft = nullptr,
                                const CRTruss* pNotRight = nullptr) const;
    // The run of like members outward from the side from ptA to ptB, with
    // its common spacing.
    void vGetSideRun(CKapDoc* pDoc, const CGPoint& ptA, const CGPoint& ptB, const CRTruss* pLeft,
                     const CRTruss* pRight, CRTrussAr& aRun, double& dSpacing);
    // The truss the opening's dormer stands on: the first crossing one, else
    // a side truss on one of the outline's corners.
    CRTruss* pGetDormerTruss(CKapDoc* pDoc);
    CRTruss* pPickDormerTruss();
    // The infill section between the opening's two side trusses, or null.
    CRInfillSection* pGetInfillSection(CKapDoc* pDoc);
    // The opening along a dormer truss, distances along its extent line:
    // where the truss's bearing part starts and ends, where the opening's
    // near and far side lie, and its offset from the nearer end
    // (walls/ROpeningAlongTruss.cpp).
    void vMeasureAlongTruss(CKapDoc* pDoc, CRTruss* pTruss, double& dStart, double& dEnd, double& dNear,
                            double& dFar, double& dOffset, bool& bFromStart);
    // The opening rebuilt across the truss at the offset from the start (or
    // the end) with the length along the truss.
    void vPlaceAlongTruss(CKapDoc* pDoc, CRTruss* pTruss, bool bFromStart, double dOffset, double dLength);
    // Evens the gaps between the run's first and last member.
    void vRespaceRun(CKapDoc* pDoc, CRTrussAr& aRun, double dSpacing);
    void vRespaceCutTrusses(CKapDoc* pDoc, CRTruss* pLeft, CRTruss* pRight);

    // Whether the member lies along a side of the truss rectangle.
    bool bTrussAlongEdge(CKapDoc* pDoc, CRTruss* pTruss);
    // Half the opening's extent along a member lying on one of its sides.
    bool bGetHalfLengthAlongTruss(CKapDoc* pDoc, CRTruss* pTruss, double& dResult);

    CGPointArray m_Outline;
    CGPoint m_PntOrigin;
    double m_dAngle = 0.0;
    int m_nLevel = LEVEL_BOTH;
    double m_dWidth = 1200.0;
    double m_dHeight = 1200.0;
    bool m_bLoading = true;
    int m_nIntersectMode = INTERSECT_INFILL;
    int m_nPlacement = PLACEMENT_MULTIPLE;
    bool m_bSideOfOpening = true;
    bool m_bTrimmer = true;
    bool m_bManual = false;
    bool m_bAutoTrussMarks = true;
    bool m_bDormer = false;
    double m_dCeilingHeight = -999.0;
    bool m_bUseForDecking = false;
    bool m_bCrashDeck = false;
    double m_dCrashDeckGap = 0.0;
    GUID m_CrashDeckType{};
    double m_dCrashDeckZ = 0.0;
    CPObBaseAr<CRDeckingComponent*> m_DeckCompAr;
    CRTrussAr m_CrossTrussAr;
    CRTrussAr m_SideTrussAr;
    CRTrussAr m_EdgeTrussAr;
    CROpening* m_pLinkedOpening = nullptr;

protected:
    // Takes the project's defaults of a new opening from the active document.
    void vTakeProjectDefaults();
    // Lists the opening as invalid in the archive's document when oversized.
    void vListIfInvalid(CArchive& ar);
    void vDrawOutline(CRDrawContext* pContext, int nMode);
};

class CRFloorOpening : public CROpening
{
    DECLARE_SERIAL(CRFloorOpening)
public:
    CRFloorOpening();
    CRFloorOpening(const CGPoint& ptPosition, double dAngle);
    CRFloorOpening(const CRFloorOpening& src);
    CRFloorOpening& operator=(const CRFloorOpening& src);

    void Serialize(CArchive& ar) override;
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;
    JsonObject* GetProperties(CRSelAr* pSelection) override;
    void vSetProperties(JsonObject* pProperties) override;
    int bEditProperties(CRSelAr* pSelection) override;

    int nGetTrimmerLevel() const override { return m_nTrimmerLevel; }
    void vSetTrimmerLevel(int nLevel) override { m_nTrimmerLevel = nLevel; }
    bool bIsFloorOpening() const override { return true; }
    // Floor members keep their own spacing.
    void vSpaceTrusses(CKapDoc* pDoc) override;
    // Joists of a floor: metal-web joists and floor trusses.
    bool bAffectsTruss(const CRTruss* pTruss, bool bCeiling) const override;

    // Framing the opening in the floor joists (walls/RFloorOpeningFrame.cpp):
    // the joists crossing it are cut and hang on trimmers across it, which
    // rest on the trimming joists at its sides or on a supporting wall.
    void vApply(CKapDoc* pDoc) override;
    // The joists the opening cuts, as it finds them now.
    bool bGetTrimmedTrusses(CKapDoc* pDoc, CRTrussAr& aTrusses) override;
    // The trimming joists and the trimmers already in place.
    void vUpdateTrimmers(CKapDoc* pDoc, CObArray& aTrimmers) override;
    // The direction the joists are laid out along: square to the first
    // joist that runs through the outline.
    bool bGetJoistDirection(CKapDoc* pDoc, double& dDirection);
    void vFrame(CKapDoc* pDoc, const CGPointArray& aRect);
    // Each side carries a joist on its corner or lies on a supporting wall.
    bool bSidesClosed(CKapDoc* pDoc, const CGPointArray& aRect);
    // The joists that become the trimming joists; copies are added where a
    // side has none and no wall closes it. Either may stay null.
    void vGetTrimmingJoists(CKapDoc* pDoc, const CGPointArray& aRect, CRTruss*& pLeft, CRTruss*& pRight);
    // The two trimmers across the opening and, with spaced placement, the
    // edge members at the corners; in collect-only mode only those already
    // there are listed and nothing is made.
    void vMakeTrimmers(CKapDoc* pDoc, const CGPointArray& aRect, CRTruss* pLeft, CRTruss* pRight,
                       CRTrussAr& aResult, bool bCollectOnly);

    void vSetFloorDefaults();
    // True when all four corner indexes lie inside the outline.
    bool bValidCorners(const int anCorners[4]) const;

    // The stair seen from its top side (1 left, 2 right, 3 top, 4 bottom):
    // the outline indexes of the two corners on that side, then of the two
    // across from them (walls/RFloorOpeningStair.cpp).
    virtual bool bGetStairCorners(int nSide, int* pnC0, int* pnC1, int* pnC2, int* pnC3) const;
    // Width along the top side, length across it; unchanged without corners.
    virtual void vGetStairSize(int nSide, double* pdWidth, double* pdLength) const;
    // The stair turned to the side: its size and both stringers' loads
    // follow the outline.
    virtual void vSetStairTop(int nSide);
    // Where the two stringers rest on the top side of the stairs; false
    // without loading or corners.
    virtual bool bGetStringerPnts(CGPoint& pt1, CGPoint& pt2) const;
    // The joist or trimmer of the active project lying along the top side
    // of the stairs, which carries the stringers; null without one.
    virtual CRTruss* pGetLoadedTruss() const;
    // The loaded joist goes back to the design program.
    virtual void vUpdateLoadedTruss();
    // Whether the other opening's stringers load their joist otherwise.
    virtual bool bLoadsDiffer(const CRFloorOpening* pOther) const;
    // The design program's point-load lines of both stringers on the joist.
    virtual void vGetLoadRecords(CRTruss* pTruss, CStringArray& aRecords) const;
    // The stair symbol inside the outline (walls/RFloorOpeningStair.cpp).
    void vDrawStair(CRDrawContext* pContext);
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;

    int m_nTrimmerLevel = 0;
    CGPoint m_aPntWallEnd[4];
    int m_nStairTop = 1;
    double m_adLoadPos[2] = {50.0, 50.0};
    double m_adDeadLoad[2] = {};
    double m_adImposedLoad[2] = {};
    double m_dStairWidth = 1200.0;
    double m_adStairLength[2] = {1200.0, 1200.0};
    double m_dDeadArea = 410.0;
    double m_dImposedArea = 1500.0;
    bool m_bTwoPlyTrimmer = false;
    bool m_bTwoPlyJoists = false;
    int m_nStairType = 1;
    bool m_bFlip = false;
    bool m_bLMTrimmer = false;

private:
    void vCopyFloorFields(const CRFloorOpening& src);
};

class CRDeckingOpening : public CROpening
{
    DECLARE_SERIAL(CRDeckingOpening)
public:
    CRDeckingOpening();
    CRDeckingOpening(const CGPoint& ptPosition, double dAngle, double dPitch);
    CRDeckingOpening(const CRDeckingOpening& src);
    CRDeckingOpening& operator=(const CRDeckingOpening& src);

    void Serialize(CArchive& ar) override;
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;
    // Decking only: a decking opening never changes a member.
    void vApply(CKapDoc* pDoc) override;
    int bEditProperties(CRSelAr* pSelection) override;
    // The rectangle laid in the plane tilted by the pitch about the width side.
    void vMakeOutline() override;

    double m_dPitch = 0.0;
};

// A stored reference to a corner of an opening.
class CRIDOpening : public CRID
{
    DECLARE_SERIAL(CRIDOpening)
public:
    CRIDOpening() = default;
    // Registers with the opening at once.
    CRIDOpening(CROpening* pOpening, int nPart);

    // The corner, as 16 bits, then the opening's index in the document's
    // opening array, as 16 bits.
    void Serialize(CArchive& ar) override;
    CGPoint& GetPnt(CGPoint& ptResult) override;
    CRID* pClone() override;
};

// The point load (N) of one stringer: a quarter of the flight's area load
// in newtons per square metre over the width and length in millimetres.
double dStringerLoad(double dAreaLoad, double dWidth, double dLength);

// Applies every opening of the document in list order, as the model update
// does after an edit that touches openings or members.
void vApplyOpenings(CKapDoc* pDoc);
// Every opening's vSpaceTrusses, in list order, once the infill sections
// were laid again.
void vSpaceOpeningTrusses(CKapDoc* pDoc);

// Takes every element of list A out of list B, each once.
void vRemoveFromArray(const CObArray& aA, CObArray& aB);
