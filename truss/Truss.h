// One framed member placed on the layout: a roof truss, column, beam, plank,
// brace, loose timber, gable ladder, spandrel, metal-web joist, wall panel,
// floor truss, rim joist or decking element, as its member type says. It
// carries its placement line, size, mark, end links, design state and the
// values the truss design program needs.
#pragma once

#include "core/ExtremeValue.h"
#include "core/GCArray.h"
#include "core/GPointArray.h"
#include "core/RID.h"
#include "core/RMeasObj.h"
// The section list is an array of section pointers; its element type must be complete.
#include "floor/RInfillSection.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxTempl.h"
#include "project/RCodeSettings.h"
#include "roofgen/RRoofPlaneIndex.h"
#include "truss/TrussAr.h"
#include "truss/TrussMark.h"
#include "trussdata/RBracing.h"
#include "trussdata/RDeadLoad.h"
#include "trussdata/RDimensions.h"
#include "trussdata/RLiveLoad.h"
#include "trussdata/TrussType.h"

class CRSectionView;
class CRRenderer;
class CRMetalWebMap;
struct CRTrussDrawInfo;
class CKapDoc;
class CRJobFolderNames;
class CRCassette;
class CLadderSpecification;
class CRChord;
class CRCommon;
class CREdgeAngles;
class CRPointBuffer;
class CRShowMode;
class CRRoofSurface;
class CRRoofSurfaceLine;
class CRTrussAuxData;
class CRSupportDataAr;
struct CRLoadAreaData;
class CRHoistLoadData;
struct CRStrongbackData;
class CRTransferData;
class CRSupportRecord;
struct CRTrussPricingEntry;
struct CRRimJoistData;
struct CRFloorTrussData;
class CRLoadTransTree;
class CRPrintColor;
class CRObAr;
class CRWall;
class CROpening;
class CRZolJoint;
class CRMetalWork;
class CGMoveObject;
class CRTrussPair;
class CRHoistLoadLineAr;
class CRCassette;
class CRSteelBeamPlate;
class CRPlateAr;

// One straight piece of a designed chord that a gable ladder follows, in
// the layout, with the chords at its two ends.
struct CRLadderSegment
{
    CGLine m_Line;
    CRChord* m_pFirst = nullptr;
    CRChord* m_pLast = nullptr;
};
// The segments point into the chords of the truss they were derived from,
// which the list keeps alive when it is a temporary copy.
class CRLadderSegmentAr : public CArray<CRLadderSegment, const CRLadderSegment&>
{
public:
    std::shared_ptr<CRTruss> m_pSource;
};

void vTrussNamesMayHaveGrown();

// The record that ties a truss to the truss it doubles.
struct CRDoubleLink
{
    int* pGetKind() { return &m_nKind; }
    bool bIsMarked() const { return m_nMark == 1; }
    void vClear() { m_nMark = m_nKind = 0; m_pOther = nullptr; }
    void vSet(int nKind, CRTruss* pOther)
    {
        if (pOther != nullptr && pOther != m_pOther)
            vTrussNamesMayHaveGrown();
        m_nKind = nKind;
        m_pOther = pOther;
    }
    void vMark() { m_nMark = 1; }
    CRTruss* pGetOther() const { return m_pOther; }

    int m_nMark = 0;
    // 0 none, 1 alongside the other truss, 2 lying on it.
    int m_nKind = 0;

private:
    // Set through vSet only, so that a truss that goes finds those naming it.
    CRTruss* m_pOther = nullptr;
};

class CRGroupmark;

// The group marks a truss belongs to: at most one per cassette (none for
// the plan). A copied truss belongs to none, and a truss that goes leaves
// its marks, so no mark keeps a truss that no longer exists.
class CRTrussGroupmarks
{
public:
    struct Link
    {
        CRObject* pCassette;
        CRGroupmark* pMark;
    };
    CRTrussGroupmarks() = default;
    CRTrussGroupmarks(const CRTrussGroupmarks&) {}
    CRTrussGroupmarks& operator=(const CRTrussGroupmarks&) { return *this; }
    ~CRTrussGroupmarks();

    CRTruss* m_pTruss = nullptr;
    CArray<Link, const Link&> m_aLinks;
};

// The hip mono crossing the girder along the truss farthest from its start.
CRTruss* pFindFarthestHipMono(CRTruss* pTruss, const CObArray& aCandidates);

class CRTruss : public CRMeasObj
{
    DECLARE_SERIAL(CRTruss)
public:
    CRTruss();
    // A new member of the type at the flat catalogue index, with the
    // document's defaults for it.
    CRTruss(CKapDoc* pDoc, int nTypeIndex);
    ~CRTruss() override;

    void vBeginMove() override { m_bMoving = 1; }
    void vGetPntAt(int nPnt, CGPoint& ptResult) override { ptResult = m_Pnt[nPnt]; }
    int bIsEditablePnt(int nFirst, int nSecond) override;
    int bCanMoveFreely() override { return 1; }
    void vSetCentrePnt(const CGPoint& p) override { m_Pnt[0] = p; }
    double dGetAngle() override;
    bool bIsModelObject() override { return true; }
    // Opens the truss property sheet for the selected members, or for this
    // one alone; true when it ended with OK.
    int bEditProperties(CRSelAr* pSelection) override;
    // The same; with bNameFromMark the design name becomes the mark.
    int bEditProperties(CRSelAr* pSelection, bool bNameFromMark);
    // The properties pane's object for the selected trusses; null without one.
    JsonObject* GetProperties(CRSelAr* pSelection) override;
    // Values shown only where every truss of the list agrees with pShown.
    JsonObject* BuildProperties(CRTrussAr& aList, CRTruss* pShown, CRSelAr* pSelection);
    void vSetProperties(JsonObject* pProperties) override;
    // 0, or the message that refuses the edit of several trusses.
    int vSetMultiProperties(JsonObject* pProperties) override;
    // The type names the properties pane offered last, with their catalogue
    // indexes at the same places.
    static void vCopyChoiceList(CUIntArray& aIndexes, CStringArray& aNames);

    virtual bool bHasFixedCount() { return false; }
    virtual int nGetFixedCount() { return -1; }
    virtual void vSetFixedCount(int) {}
    virtual bool bIsPlaced() { return true; }
    virtual bool bIsBasicTruss() { return false; }

    // Callers pass 0 or 1; the index is not tested.
    CGPoint* pGetPnt(short i) { return &m_Pnt[i]; }
    bool bIsBinder() const { return m_Type.bIsBinder(); }
    bool bIsFloorJoist() const { return m_Type.bIsFloorJoist(); }
    bool bIsBlocking() const { return m_Type.m_nFamily == 5 && m_Type.m_nVariant == 20; }
    int nGetEndState(short i) const { return m_nEndState[i]; }
    CRObject* pGetEndObject(short i) const { return m_pEndObject[i]; }
    short nGetEndCode(short i) const { return m_nEndCode[i]; }
    // Columns never count as linked.
    bool bIsEndLinked(short i) const { return m_Type.m_nFamily != 1 && m_nEndState[i] == 1; }
    // A fixed end (state 2) takes no object and keeps code 0.
    void vSetEndObject(short i, CRObject* pObject);
    short nSetEndCode(short i, short nCode);
    void vClearEndLink(short i);
    // The first end, end 0 before end 1, linked to the object.
    void vClearLinksTo(const CObject* pObject);
    int nGetEndType(short i) const { return m_nEndType[i]; }
    BYTE bGetEndFlag(short i) const { return m_bEndFlag[i]; }

    // End links: what each end meets, who keeps the back links, and the
    // overhang cut of an end.
    bool bIsLinkedToTruss(short i) const { return m_nEndCode[i] < 100; }
    short nGetEffectiveEndCode(short i) const;
    CRObject* pGetEndPartner(short i) const;
    // The partner truss of the end, only when it has a return span.
    CRTruss* pGetEndTruss(short i) const;
    bool bIsEndOnReturn(short i) const;
    CRRoofSurfaceLine* pFindEndSurfaceLine(short i);
    CRRoofSurface* pGetEndSurface(short i) const;
    BYTE bGetEndOption(short i) const { return m_bEndOption[i]; }
    void vSetEndOption(short i, BYTE bOption) { m_bEndOption[i] = bOption; }
    void vSetEndFlag(short i, BYTE bFlag) { m_bEndFlag[i] = bFlag; }
    // Fixing a linked end first makes its partner forget it.
    void vSetEndState(short i, int nState);
    void vSetEndLink(short i, CRTruss* pTruss, short nCode);
    void vSetEndLinkToLine(short i, CRRoofSurfaceLine* pLine, short nCode);
    void vFreeEnd(short i);
    // Only the partner's record goes; the caller clears this end.
    void vUnlinkEnd(short i);
    // Kept free of duplicates and in the document's order.
    void vAddLinkedTruss(CRTruss* pTruss);
    void vRemoveBackLink(CRTruss* pTruss);
    void vReplaceLinkedObject(CRObject* pOld, CRObject* pNew);
    // With a cancel flag the user picks among several candidates; a
    // cancelled choice sets the flag and changes nothing.
    int nFindEndLink(short i, BYTE* pbCancel = nullptr, bool bRelink = false);
    int nLinkEnd(short i) { return nFindEndLink(i, nullptr, false); }
    // Asked of a target: 0, 3 or 10; may move the point onto this truss's axis.
    short nFindLinkCode(CGPoint& p, double dAngle);
    // The target first, the linking truss second.
    static bool bCanLinkTo(const CRTruss* pTarget, const CRTruss* pLinking);
    static bool bIsJoistOnRimBoard(const CRTruss* pJoist, const CRTruss* pBoard);
    // Program-wide: while the joist macro links the timber it adds, loose
    // timber meeting a metal-web joist end to end takes a butt joint.
    static bool& GetJoistLinkFlag();
    bool bCanLinkEnds() const;
    bool bCanBeLinkTarget() const;
    bool bMayLinkToLine() const;
    bool bIsPanelOrRim() const;
    void vLinkToTrusses(CRTrussAr* pList);
    // Every member of the list, in the list's order, links to itself the
    // free ends of the list that vLinkToTrusses(pList) would link: the same
    // links and back links, found without asking each member about every
    // other.
    static void vLinkEachToTrusses(CRTrussAr* pList);
    // After the member took another type: it keeps the links its new type
    // allows, lets go of those it does not, links its free ends as the new
    // type links, lets the free ends of the list find it, and the members
    // whose links to it the new type forbids look for their ends again.
    void vRelinkAsRetyped(CRTrussAr* pList);
    // After loading: stored indexes become pointers, old files are brought up to date.
    virtual void vResolveLinks(CKapDoc* pDoc, CRTrussAr* pMarkSettings);
    // The design values a truss of the same mark shares; nothing from
    // itself or from none.
    void vCopyDesignSettingsFrom(const CRTruss* pSource);
    void vTransferLinksTo(CRTruss* pOther);
    void vJoinEndToEnd(short i, CRTrussAr* pList);
    bool bHasEndCutOption() const;
    bool bHasEndCut(short i) const;
    void vSetEndCutFlag(short i, BYTE bCut);
    // Where the end is cut against what it runs into: a given member, the
    // wall under the eaves of its roof surface, or a truss with a return
    // span (loads/RTrussEndCuts.cpp).
    bool bFindEndCutPoint(CKapDoc* pDoc, short e, CGPoint& ptResult, CRTruss* pMember);
    // The end cut against the truss when their lines cross near the cut
    // point; false when the search or the crossing fails.
    bool bCutEndAgainst(CKapDoc* pDoc, short e, CRTruss* pOther);
    // The truss linked at the end, else the truss the end is cut against
    // while it is still one of the project's trusses.
    CRTruss* pFindTrussAtEnd(CKapDoc* pDoc, short e) const;
    void vGetEndCutPnts(CGPointArray& aPnts) const;
    // Wall-panel end joint 1 to 4; with propagation the joined panel's end
    // takes the mirrored joint.
    void vSetEndDetail(short iEnd, int nDetail, bool bPropagate);
    int nGetEndDetail(short iEnd) const { return m_nEndDetail[iEnd]; }

    // The wall-panel values of the wall panel page, kept in the stored
    // fields named after the project settings that give their defaults.
    int nGetStudLayout() const { return m_nSetting265; }
    void vSetStudLayout(int n) { m_nSetting265 = (short)n; }
    double dGetStudSpacing() const { return m_dSetting91; }
    void vSetStudSpacing(double d) { m_dSetting91 = d; }
    int nGetWallPlates() const { return m_nSetting257; }
    bool bGetOverlappingCorner() const { return m_bFlag17 != 0; }
    void vSetWallPlates(int n, bool bOverlapping)
    {
        m_nSetting257 = (short)n;
        m_bFlag17 = bOverlapping ? 1 : 0;
    }
    int nGetBottomPlates() const { return m_nSetting306; }
    void vSetBottomPlates(int n) { m_nSetting306 = (short)n; }
    bool bGetBottomPlateTreated() const { return m_bFlag18 != 0; }
    void vSetBottomPlateTreated(bool b) { m_bFlag18 = b ? 1 : 0; }
    // 0 no, 1 yes, 2 not decided yet.
    int nGetCreateReductions() const { return m_bSetting307; }
    void vSetCreateReductions(int n) { m_bSetting307 = (BYTE)n; }
    double dGetReductionPerpendicular() const { return m_dSetting127; }
    void vSetReductionPerpendicular(double d) { m_dSetting127 = d; }
    double dGetReductionSloping() const { return m_dSetting136; }
    void vSetReductionSloping(double d) { m_dSetting136 = d; }
    bool bGetRotatedTopChord() const { return m_bSetting258 != 0; }
    void vSetRotatedTopChord(bool b) { m_bSetting258 = b ? 1 : 0; }
    // 0 back, 1 front.
    int nGetRotatedTopChordSide() const { return m_nSetting260; }
    void vSetRotatedTopChordSide(int n) { m_nSetting260 = n; }
    // 0 back, 1 front, 2 centre, 3 back and front.
    int nGetLintelPlace() const { return m_nSetting261; }
    void vSetLintelPlace(int n) { m_nSetting261 = n; }
    bool bGetNogginsActive() const { return m_bSetting262 != 0; }
    void vSetNogginsActive(bool b) { m_bSetting262 = b ? 1 : 0; }
    double dGetNogginFirst() const { return m_dSetting92; }
    void vSetNogginFirst(double d) { m_dSetting92 = d; }
    double dGetNogginSpacing() const { return m_dSetting93; }
    void vSetNogginSpacing(double d) { m_dSetting93 = d; }
    // 0 none, 1 to 5.
    int nGetCornerType(short iEnd) const { return m_nEndValue2[iEnd]; }
    double dGetCornerDimension(short iEnd) const { return m_dSetting110[iEnd]; }

    // Cuts of the plan outline's ends, all on the outline polygon.
    // This truss cuts the polygon of a truss whose end bears on it.
    void vGetCutPos(CRTruss* pCut, CGPointArray& aPolygon);
    void vCutFit(CRTruss* pCut, CGPointArray& aPolygon);
    void vCutBySideLines(short iEnd, CRTruss* pCut, bool bExtend, CGPointArray& aPolygon);
    void vLimitCutByLinked(short iEnd, CRTruss* pCut, CGPoint& p0, CGPoint& p1);
    bool bAddSymmetryCut(CRTruss* pCut, CRTruss* pOther, CGPointArray& aPolygon);
    // The mitre line of two members meeting end to end.
    static void SymLine(CRTruss* a, CRTruss* b, CGPoint& p, CGPoint& q, int nType);
    void vCutMitre(short iEnd, CGPointArray& aPolygon);
    // Only a four-point polygon is cut.
    void vCutLine(short iEnd, CGPoint p, CGPoint q, CGPointArray& aPolygon);
    void vCutByRoofLine(short iEnd, CGPointArray& aPolygon);
    bool bHasManualCut(short iEnd) const;
    void vApplyManualCuts(short iEnd, CGPointArray& aPolygon);
    void vAddManualCut(CGPoint p, double dAngle);
    void vClearManualCuts();
    void vSquareOutlineEnds(CKapDoc* pDoc, CGPointArray& aPolygon);
    void vSquareStartForHip(CKapDoc* pDoc, CGPointArray& aPolygon, int& A);
    void vSquareStart(CGPointArray& aPolygon);
    void vSquareEnd(CGPointArray& aPolygon, int A);
    void vSquareEndWithMid(CGPointArray& aPolygon, int A);
    void vSquareEndCorner(CGPointArray& aPolygon, int A);
    // Where the placement segment enters and leaves the polygon, nearest to
    // and farthest from placement point 0; a truss starting or ending inside
    // enters at its start or leaves at its end. False when it does not pass
    // through.
    bool bGetPolygonCrossing(const CGPointArray& aPolygon, CGPoint& ptEntry, CGPoint& ptExit);

    // Following the links after a change of the layout.
    void vUpdate() override;
    void vUpdateGeometry(CKapDoc* pDoc);
    // Ends whose level follows the roof take the roof's height there: the
    // surface of their roof line, else the outermost stretch of roof the
    // member runs under (truss/TrussEndLevels.cpp).
    void vUpdateEndLevelsFromRoof(CKapDoc* pDoc);
    // The end moves onto the line through r and s where the truss axis meets
    // it within 0.5 of the segment; false when it cannot.
    bool bSnapEndToLine(short i, const CGPoint& r, const CGPoint& s);
    // The partner forgets the end and the end lets go of it.
    void vReleaseEnd(short i);
    // What the load lines and the load areas give the truss now; a change
    // sends its mark back to design.
    void vUpdateHoistLoads(CKapDoc* pDoc);
    void vUpdateLoadAreas(CKapDoc* pDoc);
    void vUpdateAuxPart(int nPart, CKapDoc* pDoc);
    void vUpdateDesignLine();
    // A metal-web joist marks the strongback bridging crossing it and merges
    // the crossings with those of its design file.
    void vUpdateStrongbacks(CKapDoc* pDoc);
    // Asked of the truss itself: its first manual entry of the support;
    // asked of a carrier: its first incoming entry of that support from the
    // truss.
    bool bGetTransferEntry(CRTruss* pTruss, int nIndex, CRTransferData& entry);
    // The levels of both ends within 10 mm and the extent lines' ends within
    // the tolerance, either way round.
    static bool bSameExtent(CRTruss* pA, CRTruss* pB, double dTolerance);
    void vReverse();
    void vHandOverEndLink(int iEnd, CRTruss* pNew);
    // Split pieces: the end's registration in what it is linked to moves
    // to the other truss; trusses attached across this one go to the other
    // truss where they cross it (TrussSplitPieces.cpp).
    void vMoveEndLink(int iEnd, CRTruss* pOther) { vHandOverEndLink(iEnd, pOther); }
    void vMoveAttachedTo(CRTruss* pOther) { vTransferLinksTo(pOther); }
    // The apex of the designed top chords: one point, or the two ends of a
    // flat top.
    void vGetCharacteristicPnts(CGPointArray& aPnts);
    // The stored support level is an absolute height of its own: the byte
    // the "Global" box writes, set.
    bool bHasFixedHeight() const { return m_bSupportLevelRelative != 0; }
    // A copy of the member with its properties, not yet in the document and
    // with no back links of its own.
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;
    void vCopyPropertiesTo(CRTruss* pTarget);
    // Whether every truss of the list holds the first one's value of the
    // numbered property (the multi-member pages show a value only then).
    // The truss asked takes no part; numbers nobody uses agree.
    virtual bool bIdentical(int nCheck, CObArray* pTrusses);
    // Removes the part between the points; the new second part or null.
    CRTruss* pCutOutGap(CKapDoc* pDoc, CGPoint p1, CGPoint p2);
    // An opening takes out the part between its two cut points exactly as a
    // gap is cut out: a piece too short to stand is dropped instead.
    CRTruss* pSplitAtOpening(CKapDoc* pDoc, const CGPoint& ptNear, const CGPoint& ptFar)
    {
        return pCutOutGap(pDoc, ptNear, ptFar);
    }
    // How far along the placement segment from point 0 the point's foot lies.
    double dGetStationOf(const CGPoint& p) const;
    // Both placement points moved by the distance in the direction.
    void vMovePolar(double dAngle, double dDist) override;
    // A truss resting on this one: a post where the two meet is appended to
    // aNewMembers (truss/TrussPosts.cpp).
    void vOnTrussChanged(CRObject* pTruss, CObArray& aNewMembers) override;
    // Every object of the list adds the posts where this truss meets it.
    using CRObject::vNotifyTrussChanged;
    void vNotifyTrussChanged(CObArray& aObjects, CObArray& aNewMembers);
    void vAdd(CKapDoc* pDoc) override;
    // Out of the model: partners forget it and the document's arrays drop it.
    void vRemove(CKapDoc* pDoc) override;
    bool bHasSize() override;

    // Where the truss is, for the rest of the program.
    double dGetCutSideAngle();
    CGPoint& GetDesignOriginOnCentre(CGPoint& ptResult);
    // The plan point a stored reference names: a ply's centre line at an
    // end, or an outline point of that end.
    CGPoint& GetIDPnt(CGPoint& ptResult, short nPly, int iEnd, short nIndex);
    // A new registered reference to the truss point at the point; null for none.
    CRID* pGetID(const CGPoint& p) override;
    // The side or outline edge of the truss the point lies on, as the
    // references of pGetID name its ends.
    bool bGetSegmentAt(const CGPoint& p, CGLine& result) override;
    // The truss's measure points inside the rectangle on the side line of the
    // member level (0 and 2 the faces, 1 the centre, there of every ply),
    // appended to the list as new end points bound to the truss; the caller
    // owns them. A truss of a layer not shown offers none.
    void vGetPlanGrips(const CGRect& rect, int nLevel, CObArray& aPoints);
    CGLine& GetRovingLoadLine(CGLine& result, CKapDoc* pDoc, CGPointArray* pPolygon, CGLine* pExtentLine);
    // One new roving load line per polygon of the roving-load outline, for a
    // truss whose roving load applies; the caller owns them.
    void vGetRovingLoadLines(CKapDoc* pDoc, CRHoistLoadLineAr& aLines);
    // The same for the project being updated.
    void vMakeRovingLoadLines(CRHoistLoadLineAr& aLines);
    bool bIsDoubleOf(CRTruss* pOther);
    bool bIsAlongside(CRTruss* pOther);
    bool bOutlineOverlaps(CRTruss* pOther);
    // Whether this truss lies on the other by the share of its plan area and
    // of its designed members' side area (both above the ratio).
    bool bOverlapsByArea(CRTruss* pOther, double dRatio);
    bool bExtentOverlaps(CRTruss* pOther);
    int nGetDormerType(short i) const { return m_nDormerType[i]; }

    double dGetFitValue(int i) const;
    int* pGetFitType(int i);
    void vSetFitValue(double dValue) { m_dFitValue[0] = m_dFitValue[1] = dValue; }
    void vSetFitType(int nValue) { m_nFitType[0] = m_nFitType[1] = nValue; }

    void vGetDesignNames(CStringArray& aNames) const;
    bool bParseDesignName(short& nLetter, short& nNumber) const;
    short nGetDesignLetter() const;
    int nGetCompareValue() const { return m_nCompareValue; }
    int nGetExternalSupport() const { return m_nExternalSupport; }
    // How differing outer supports of the mark are treated: 0 not decided,
    // 1 differences allowed, 2 matching trusses linked.
    int nGetSupportMode() const { return m_nExternalSupport; }
    void vSetSupportMode(int nMode) { m_nExternalSupport = nMode; }
    // The mark's result file in the project's TMP folder; empty without a document.
    CString strGetTempZqiPath() const;
    bool bHasDesignFile() const { return m_nDesignState != 0; }
    // Whether one of the members read from the design holds that kind
    // (15: an intermediate floor joist).
    bool bHasMemberOfKind(int nKind) const;
    // The stored quantity; with bPerMark under project setting 254, one
    // quantity per production set summed over the trusses of the mark.
    virtual int nGetQuantity(bool bPerMark = false, short nSet = 0);
    // What the truss holds for one production set; a placed truss belongs to
    // one set and holds quantities for none.
    virtual int nGetSetQuantity(int) { return 0; }
    // Pieces drawn for the mark: plies of the trusses on shown layers and of
    // the same group, all sets below 1, else only the set's.
    virtual short nCountSameMark(bool bAllLayers = false, bool bIgnoreGroup = false, short nSet = 0);
    virtual void vTakeQuantityFrom(CRTrussAr& aTrusses);
    virtual bool bUseOwnQuantity();
    virtual int nGetCount() { return m_nPlies; }
    virtual int nGetPieceCount(bool bPlies) { return bPlies ? m_nPlies : 1; }
    virtual bool bTypeNoActive() { return m_bTypeNoActive != 0; }
    virtual void vSetTypeNoActive(int bActive) { m_bTypeNoActive = bActive; }
    bool bIsMultiple() const { return m_bMultiple != 0; }
    void vSetMultiple(BYTE bMultiple) { m_bMultiple = bMultiple; }
    int nGetMultipleCount() const { return m_nMultipleCount; }
    void vSetMultipleCount(int nCount) { m_nMultipleCount = nCount; }
    double dGetSpacing() const { return m_dSpacing; }
    void vSetSpacing(double dSpacing);
    // A ladder that counts its gable ends itself counts the multiple trusses of its list.
    static void vSetMultipleCountFromList(CRTrussAr& aTrusses);
    // Fewer plies first, then the lower design case.
    int nCompare(const CRTruss& other) const;
    // The design-link id that the trusses of one design file share; 0 for none.
    UINT nGetLinkId() const { return m_nLinkId; }
    // True when an earlier, different id of a truss with design data was
    // replaced: that truss's design results belong to another file now.
    bool bSetLinkId(UINT nId);
    // Whether the other truss can be designed from this truss's design file.
    bool bSameDesignAs(CKapDoc* pDoc, const CRTruss& other) const;
    // Members pass load onto this truss at other places than onto another
    // truss of its trussmark, and it is not set to link matching: its
    // design would not hold for the others (trussdata/RLoadTransferSection.cpp).
    bool bNeedsLinkMatching(CKapDoc* pDoc);
    // The trusses that bear on this one from its reference side and have a
    // design file: those linked to it, those cut against it and the hip
    // monos crossing it near their start; loose timber of the linked ones
    // goes to pLooseOut when given (truss/TrussCarried.cpp).
    void vGetCarriedTrusses(CRTrussAr* pAll, CObArray* pOut, CObArray* pLooseOut);
    // The trusses of pAll with an end cut against this one; the size of pAll.
    INT_PTR vAddEndCutPartners(CRTrussAr* pAll, CObArray* pOut);
    // Set when the load transfer this truss passes on must be done again.
    short m_nLoadChanged = 0;
    bool bPostDistancesDiffer(CKapDoc* pDoc, const CRTruss& other) const;
    // For every site-cut opening of the document that crosses the truss's
    // line, where it enters and leaves it, from placement point 0.
    void vGetOpeningDistances(CKapDoc* pDoc, CArray<double, double>& aDistances) const;
    bool bOpeningDistancesDiffer(CKapDoc* pDoc, const CRTruss& other) const;
    bool bInfillDiffers(const CRTruss& other) const;
    // The load pieces the project's load areas put on the truss, area by area.
    void vGetLoadAreaData(CKapDoc* pDoc, CArray<CRLoadAreaData, const CRLoadAreaData&>& aPieces) const;
    // The loads of the hoist-load lines of the kind (2 both, -1 every line)
    // on the truss, when it takes hoist loads; the lines own them.
    void vGetHoistLoadData(CKapDoc* pDoc, int nKind, CArray<CRHoistLoadData*, CRHoistLoadData*>& aLoads) const;
    bool bLoadAreasDiffer(CKapDoc* pDoc, const CRTruss& other) const;
    bool bHoistLoadsDiffer(CKapDoc* pDoc, const CRTruss& other) const;
    // Joists and trimmers under the stairs of different floor openings.
    bool bFloorOpeningsDiffer(CKapDoc* pDoc, const CRTruss& other) const;
    // The loads other trusses pass on: at the same places, from designs of
    // the same name, with the same support results.
    bool bTransferDiffers(CKapDoc* pDoc, const CRTruss& other) const;
    bool bTransferListsMatch(CKapDoc* pDoc, const CRTruss& other,
                             const CArray<CRTransferData, const CRTransferData&>& aOwn,
                             const CArray<CRTransferData, const CRTransferData&>& aOther) const;
    // An entry of the other truss's list at the distance d from its reference
    // point that matches the entry; it is taken out of the list.
    bool bFindTransferMatch(CKapDoc* pDoc, const CRTruss& other, const CRTransferData& entry, double d,
                            CArray<CRTransferData, const CRTransferData&>& aOther) const;
    bool bTransferRecordsMatch(CKapDoc* pDoc, const CRTransferData& a, const CRTransferData& b) const;
    // Which support of each truss that loads this one rests on it, at the
    // load's distance from this truss's reference point; sorted.
    void vGetTransferKeys(CKapDoc* pDoc, CArray<int, int>& aKeys) const;
    bool bTransferPlacesMatch(CKapDoc* pDoc, const CRTransferData& a, const CRTransferData& b) const;
    // The supports the design results list for the truss's design name, at
    // its design origin, sorted.
    void vGetTransferPlaces(CKapDoc* pDoc, CArray<double, double>& aPlaces);
    // Whether two trusses of this truss's mark take different hoist loads.
    bool bMarkHoistLoadsDiffer(CKapDoc* pDoc) const;
    // Setting 103: the inner supports of main, hip, flat and floor members
    // must stand alike; setting 151: the outer ones of the rest.
    bool bSupportsDiffer(CKapDoc* pDoc, const CRTruss& other) const;
    bool bEndSupportsDiffer(CKapDoc* pDoc, const CRTruss& other) const;
    // The support points at the inner support level (none of four or fewer).
    void vFilterInnerSupports(CGPointArray& aPnts) const;
    // The first point of a hip line, else the first and last of more than three.
    void vFilterEndSupports(CGPointArray& aPnts) const;
    // Sorted support places that a truss of the length can turn end for end.
    static bool bIsSymmetricPlaceList(const CArray<double, double>& aPlaces, double dLength);
    void vClearStoredInfillData();
    void vGetPostDistances(CKapDoc* pDoc, CArray<double, double>& adDistances) const;
    // Every truss of the document with this mark, exactly as written, this one included.
    void vGetSameMarkTrusses(CObArray& aResult);
    // The trusses sharing a mark with those of the list, the list's own left out.
    static void vGetOtherSameMarkTrusses(const CObArray& aTrusses, CObArray& aResult);
    void vAddMarkToList(CStringArray& aMarks) const;
    bool bHasPdf(CKapDoc* pDoc = nullptr, const CRJobFolderNames* pJobNames = nullptr) const
    {
        return !strGetPdfPath(pDoc, pJobNames).IsEmpty();
    }
    bool bHasReturn() const { return m_bHasReturn != 0; }
    // Thickness in plan of all plies.
    double dGetThickness() const { return m_Type.m_nFamily == 3 ? dGetPlanThickness() : m_dWidth * m_nPlies; }
    // The plan width a brace shows at its rotation; other members their thickness.
    double dGetPlanThickness() const;
    bool bIsRotationLevel() const;
    // Mode 1 the centre, mode 2 the far face of the whole member, measured
    // from the side-0 face.
    double dGetRefOffset(short nMode) const;
    // A face of one ply (-1 the whole member) from the side-0 face.
    double dGetSideOffset(int nPly, short nMode) const;
    // Placement point iEnd moved onto a face or the centre of a ply.
    CGPoint& GetSidePnt(CGPoint& ptResult, int nPly, int iEnd, short nMode);
    // What every side point of the member shares, for a caller that asks
    // for many of them (the end links ask a dozen of each member they try):
    // the member's angle and its reference line's offset, taken once.
    struct SSideFrame
    {
        double dAngle;
        double dRefOffset;
    };
    SSideFrame sideFrame();
    // GetSidePnt's point, with the frame the member has now.
    CGPoint& GetSidePnt(CGPoint& ptResult, int nPly, int iEnd, short nMode, const SSideFrame& frame) const;
    // Placement point iEnd moved sideways onto the centre line by the
    // reference-line rule.
    CGPoint& GetCentreLinePnt(CGPoint& ptResult, int iEnd);
    // The same from the end point (cut point for a cut end).
    CGPoint& GetCutCentreLinePnt(CGPoint& ptResult, int iEnd);
    // The member's centre point moved onto its centre line.
    CGPoint& GetRefLineCentrePnt(CGPoint& ptResult);
    // The design name, after the project's return-span text for a truss with a return span.
    CString strGetDisplayName(CKapDoc* pDoc = nullptr) const;
    CString strGetDisplayNameWithPlies(CKapDoc* pDoc = nullptr) const;
    CString GetDisplayMark(CKapDoc* pDoc = nullptr) const { return strGetDisplayName(pDoc); }
    // The length the design file holds, else the outline's.
    double dGetDesignFileLength();
    // The length the lists show: the design file's, else the computed one.
    double dGetTimberLength() { return dGetDesignFileLength(); }
    // Kilograms, from the design file's price section; 0 without.
    double dGetWeight() const;

    // Plan outline and the lines and lengths measured on it.
    CGLine& GetLine(CGLine& result) const;
    // Modes 0, 1, 2: side-0 face, centre line, far face; other modes two origin points.
    CGLine& GetSideLine(CGLine& result, short nMode);
    // 1 or 3 when the point lies on the side-0 or the far face (within 0.5)
    // and the member does not run along the direction; 0 otherwise and
    // for planks.
    int nPointOnTruss(const CGPoint& pt, double dDirection);
    CGPoint& GetEndPnt(CGPoint& ptResult, short i) const;
    CGPoint& GetCutSidePnt(CGPoint& ptResult, int nPly, int iEnd, short nMode);
    // Corners 0 and 1 at end 0 (side-0 face, far face), 2 and 3 at end 1.
    void GetBaseRect(CGPoint pts[4]);
    bool bHasShapedOutline() const;
    // At most six points, cached until the geometry changes.
    void vGetPlanOutline(CGPoint pts[6], int* pnCount);
    // The first cut rule that applies to the end shapes it.
    void vShapeOutlineEnd(short i, CGPointArray& aPoly);
    int nFindAxisEdge(const CGPoint* pts, int nCount);
    void GetExtentRect(CGPoint pts[4]);
    CGPoint& GetExtentSidePnt(CGPoint& ptResult, int nPly, int iEnd, short nMode);
    // The outline's start (0) or finish (1) along the axis, on the centre line.
    CGPoint& GetExtremePnt(CGPoint& ptResult, int i);
    CGLine& GetExtentLine(CGLine& result);
    double dGetPlanLength() const;
    double dGetEndPntDistance() const;
    double dGetLength();
    double dGetExtendedLength();
    double dGetDesignLineLength() const;
    double dGetEndValue(short iEnd) const { return m_dEndValue[iEnd]; }
    CGPoint& GetOutlineEndPnt(CGPoint& ptResult, int iEnd, short nMode);
    // How far the outline's end-1 points (after the axis edge) or end-0
    // points reach from the placement line, the nearest bottom joint of that
    // end included.
    double dGetOutlineReach(bool bAfterAxisEdge);
    // Where the designed chords stand out of the plan outline at each end.
    void vGetExtensionPolygons(CKapDoc* pDoc, CGPointArray& aStart, bool& bStart, CGPointArray& aEnd, bool& bEnd);
    bool bHasExtensionLongerThan(CKapDoc* pDoc, int nLength);
    // The first chord the segment crosses twice; the points go in and come
    // out in layout coordinates, the value is that chord's place in the list.
    bool bIntersectChords(const CGPoint& p, const CGPoint& q, CGPoint& ptHit1, CGPoint& ptHit2, double& dChord);
    void vClipLineToOutline(int nPly, CGPoint& p0, CGPoint& p1);
    double dGetDistanceAlong(const CGPoint& p) const;
    bool bIsOnRefSide(const CGPoint& p) const;
    CGPoint& GetMarkOffset(CGPoint& ptResult) const;
    CGPoint& GetMarkLabelPnt(CGPoint& ptResult);

    // Slope of the truss line in degrees from the two end heights.
    double dGetPitch() const;
    // Where the design program's coordinates start on the layout, for a side
    // mode (0, 1, 2) and a ply (-1 the whole member).
    CGPoint& GetDesignOrigin(CGPoint& ptResult, short nMode, int nPly);
    // The face polygons of the designed members in world coordinates; the
    // caller owns them. Nothing without design members.
    void vGet3DOutlines(CKapDoc* pDoc, CGCArray<CGPointArray>& aOutlines);
    // Only a truss not turned about its axis is tested.
    bool bIntersectsPolygons3D(const CGCArray<CGPointArray>& aPolygons);
    // Whether the truss's own solid runs into one of the triangles.
    bool bClashesWithFaces(const CGCArray<CGPointArray>& aFaces);

    double dGetRotation() const { return m_dRotation; }
    // The outline points of one end: end 0 up to the axis edge, end 1 after it.
    void vGetEndOutline(int iEnd, CGPointArray& aPnts);
    // Chamfer rules that need nothing beyond the member itself.
    virtual bool bChamferBracing(CREdgeAngles& record);
    virtual bool bChamferWallPanel(int iEnd, CREdgeAngles& record);
    virtual bool bChamferReserved(CKapDoc* pDoc, CREdgeAngles& record);

    // End chamfers in plan. Nothing is kept: every caller asks again. The
    // meaning of the four indexes of a set depends on the member type.
    virtual void vComputeChamfers(CKapDoc* pDoc, BYTE abFlags[4], CREdgeAngles aRecords[4]);
    // Valley trusses: 1 for an own roof-line chamfer plus one per member of
    // the mark with an equal one; 0 when no valley rule applies.
    virtual int bChamferFromFile(CKapDoc* pDoc);
    virtual bool bChamferAtRoofLine0(const CRCommon& common, CRRoofSurface* pSurface, CREdgeAngles& record);
    virtual bool bChamferAtRoofLine1(const CRCommon& common, CRRoofSurface* pSurface, CREdgeAngles& record);
    // Without a record only whether the end qualifies.
    virtual bool bChamferMainEnd(int iEnd, CREdgeAngles* pRecord);
    virtual bool bChamferHipEnd(CKapDoc* pDoc, int iEnd, CREdgeAngles& record);
    virtual bool bChamferEdges(CKapDoc* pDoc, CREdgeAngles& record);
    virtual bool bChamferEdgesToPoint(CKapDoc* pDoc, CREdgeAngles& record);
    virtual bool bChamferEdgesToLinked(const CRCommon& common, CREdgeAngles& record);
    virtual bool bChamferPlankEnd(int iEnd, CREdgeAngles& record);
    virtual bool bChamferToRoofLine(CKapDoc* pDoc, CREdgeAngles& record);
    virtual bool bChamferDiagonalHip(CKapDoc* pDoc, CREdgeAngles& record);
    // Total plies of the members of the mark whose chamfers equal this one's.
    virtual int nCheckEqualChamfers(CKapDoc* pDoc, CRTrussAr* pTrusses);
    bool bChamferOnRoofSurface(CRRoofSurface* pSurface, CREdgeAngles& record);
    bool bHasChamferRule(CKapDoc* pDoc, int nFamily, int nVariant);
    bool bChamfersDifferFrom(CKapDoc* pDoc, CRTruss* pOther);
    void vCountChamferMatches(CKapDoc* pDoc, int& nEqual, int& nMirrored, int& nDiffering);
    // The end chamfers of the two members are mirror images of each other.
    bool bChamfersMirrored(CKapDoc* pDoc, CRTruss* pOther);
    bool bRunsWithBaseLine(CRRoofSurface* pSurface);
    // The members that carry this one, shared by the chamfer and span rules.
    CRTruss* pFindBearingTruss(CRTrussAr* pTrusses);
    bool bFindCrossingTruss(CRTrussAr* pTrusses, CGPoint& ptA, CGPoint& ptB);
    CRTruss* pFindHipCarrier();
    CRTruss* pFindSecondHipCarrier(CRTruss* pCarrier);
    // Where the line from A towards B crosses the long side of this member's
    // plan rectangle nearer to the reference point (ties: the side through corner 0).
    CGPoint& GetSideCrossing(CGPoint& ptResult, const CGPoint& ptA, const CGPoint& ptB, const CGPoint& ptRef);
    // The two crossings of this member's long faces with the other member,
    // nearer to corner 0 and corner 1 (bExtent: extent rectangle, else base rectangle).
    void vGetFaceCrossings(CRTruss* pOther, bool bExtent, CGPoint& ptA, CGPoint& ptB);
    double dGetBearingLength(CRTruss* pOther, bool bShort);
    void GetDesignAxis(CGPoint& ptOrigin, CGPoint& ptSecond, int nOriginMode);
    // The roof surface the member lies on, or null.
    // The roof surface lying on the member, of those parallel to it the one
    // nearest its level (trussdata/RRoofSurfaceAbove.cpp).
    CRRoofSurface* pGetRoofSurface(CKapDoc* pDoc);
    // The middle of the end's section (0 start, 1 finish) and the roof height there.
    void vGetRoofHeightAtEnd(CKapDoc* pDoc, int nEnd, CGPoint& ptResult, double& dHeight);
    // The first plank of the document whose placement line crosses this one's.
    CRTruss* pGetCrossingPlank(CKapDoc* pDoc);
    // The stretches of roof surface (selector 0), ceiling (1) or both (2)
    // the member runs under, two points a stretch in its design frame;
    // appended, and kept in the auxiliary data until the member moves
    // (trussdata/RTrussStretches.cpp).
    virtual void vGetEndSupports(CKapDoc* pDoc, CGPointArray& aPnts, int nSelector);
    // The members that carry this one, one record each, in its design frame.
    virtual void vBuildSupportData(CKapDoc* pDoc, const CGPointArray& aEnds, CRSupportDataAr& aData);
    // The stretches of the middle line and of both side lines, for the
    // design file's surface lists.
    void vGetSideLineStretches(CKapDoc* pDoc, bool bPostRule, CGPointArray& aSide0, CGPointArray& aMiddle,
                               CGPointArray& aSide2, int nSelector);
    // The roof-surface line lying along the member inside its outline, or null.
    CRRoofSurfaceLine* pGetOutlineRoofLine(CKapDoc* pDoc);
    // Support pairs in the design frame: the walls, the fire walls and the
    // members that carry it, ordered along the member; the given points (or
    // the roof stretches) set the level of what carries it.
    void vGetSupportPnts(CKapDoc* pDoc, const CGPointArray* pGiven, CGPointArray& aResult);
    // The supports on the bearing walls under the member, raised by its base
    // level (loads/TrussWallSupports.cpp).
    void vGetWallSupportPnts(CKapDoc* pDoc, CGPointArray& aResult);

    // Span, hip-rafter bottom chord and web type of hip-end members, for the
    // design file.
    virtual double dGetSpan();
    virtual double dGetHipRaftBC();
    virtual int nGetWebType();
    CRTruss* pGetCarrier(CKapDoc* pDoc);
    bool bCarriesHipMembers(CKapDoc* pDoc);
    CRTruss* pFindNearestOfType(int nTypeIndex, int iEnd);
    CRTruss* pFindOtherCarrier(CRTruss* pCarrier);
    double dGetDistOnDesignLine(const CGPoint& p);
    double dGetSpanToHips(CKapDoc* pDoc);
    void vGetSlopedSupportExtents(double& dRising, double& dFalling);
    // a: the widest rising sloped end support, b: the widest falling one.
    void vGetSupportOffsets(double& a, double& b) { vGetSlopedSupportExtents(a, b); }
    // The roof-surface stretches without the rule for posts and bracing.
    void vGetInnerSupports(CKapDoc* pDoc, CGPointArray& aPnts);
    bool bGetOuterSupportPnts(CGPoint& ptFirst, CGPoint& ptLast);
    bool bEndOnDiagonalHip() const;

    // The gable ladder: its design-file sections, its segments along the
    // designed top chords and its plan rectangle.
    void vExchangeLadder(bool bWrite, const CString& strDesignFile);
    void vWriteGableLadderDetail(CKapDoc* pDoc, const CString& strDesignFile, int nLadders);
    void vWriteLadderOverallLength(const CString& strDesignFile);
    bool bGetLadderOverallLengths(double& dLength1, double& dLength2);
    int nGetLadderSegments(CKapDoc* pDoc, CRLadderSegmentAr& aSegments);
    int nGetLadderSegmentsAlong(CKapDoc* pDoc, const CGLine& line, CRLadderSegmentAr& aSegments);
    bool bFindGableWallPoint(const CRLadderSegment& segment, CGPoint& vResult);
    // True when the size differs from the member type's default.
    bool bGetLadderTimberSize(double& dWidth, double& dDepth);
    void vGetLadderRect(CGPoint pts[4]) const;
    // The width of the ladder's timber: the member's own when matching.
    double dGetLadderTimberWidth() const { return m_bLadderMatch ? m_dWidth : double(m_nLadderTimberWidth); }
    bool bInterNogginsActive() const { return m_bInterNoggin && m_dSpacing > m_dInterNogginWidth; }

    // Spandrels over gable-restraint walls: blocking, nogging and strap
    // stations along the centre line, rebuilt after every geometry update.
    void vUpdateSpandrelParts();
    // A project written before the spandrel stations were stored brings
    // its spandrels without them: they are laid out as an update would.
    void vUpgradeGeometry();
    void vUpdateSpandrelStrapStations();
    void vUpdateSpandrelNoggingStations();
    void vFindParallelWallPnt();
    void vUpdateSpandrelBlocking();
    void vSetBracePnts(const CGPointArray& aPnts);
    // The restraint strap points are the brace points the spandrel keeps.
    void vSetStrapPnts(const CGPointArray& aPnts) { vSetBracePnts(aPnts); }
    // A spandrel that places its own restraint strap noggins: one with
    // blocking, whose gable straps it clears itself.
    bool bGetStrapFlag() const;
    // The mark label's offset, in truss direction; near its default it snaps back.
    void vSetMarkOffset(const CGPoint& p);

    // Metalwork of the truss's design (truss/TrussMetalWork.cpp). A press in
    // move mode drags the mark label or the nearest metalwork label.
    CGMoveObject* pNewMoveObject(const CGPoint& ptGrab) override;
    CRMetalWork* pGetNearestMetalLoad(const CGPoint& p, double& dDist, int& nIndex);
    // The truss an item of the design sits on; none when not recorded or gone.
    CRTruss* pFindMetalWorkTruss(const CRMetalWork* pItem) const;
    void vMapMetalWorkTrusses(CObArray* pObjects);
    // nPoint -1: the item's own label offset; 0 or 1: that side of a support.
    CGPoint& GetMetalWorkPnt(CGPoint& ptResult, const CRMetalWork* pItem, int nPoint) const;
    CArray<CRMetalWork*, CRMetalWork*>* pSetMetalWorkPnt(const CRMetalWork* pItem, int nPoint, const CGPoint& p);
    // One zero offset per item (two per support) once the table is read.
    void vSetMetalWorkPntCount(CKapDoc* pDoc);
    // Whether a support of the design may stand at the plan point.
    bool bAcceptsSupportAt(const CGPoint& p);
    // The mark label's four corners as the mark would be drawn now; false
    // when the truss shows no mark.
    bool bGetMarkBox(CDC* pDC, CRDrawContext* pContext, CGPoint aBox[4]);
    // Spandrels carry a gable restraint bracket at each blocking station.
    int nGetGableBracketCount() const { return (int)m_aBlockingStations.GetSize(); }

    // Where another member bears on this truss's design line: for a member
    // alongside, where this truss's support nIndex is.
    CGPoint& GetBearingPnt(CGPoint& ptResult, CKapDoc* pDoc, CRTruss* pOther, int nIndex);
    // The user's choice of the carrier (or none: the load goes nowhere) of
    // support nIndex. The support's earlier transfers go on both sides; the
    // choice is recorded in the manual list at the bearing point and told to
    // the carrier; a carrier that did not carry the support before sends
    // every truss of its mark back to design.
    void vAddTransferItem(CKapDoc* pDoc, int nIndex, CRTruss* pCarrier);
    // Empties the truss's own load-transfer items.
    void vClearTransferItems();

    // ---- Load transfer between trusses (loads/TrussLoadTransfer.cpp)
    // One support of the truss placed in plan; built on the fly only.
    struct CRSupportPos
    {
        CGPoint m_Pnt;
        int m_nIndex = 0;
        double m_dWidth = 0.0;
    };
    // Supports of the result file (loads/TrussSupportPositions.cpp). Stations
    // run from the station origin, the start of the load line.
    double dGetSupportStation(CKapDoc* pDoc, int nRefCode, double dPosition);
    // A support referenced to the hip line (kind 4 or 5) of a hip member
    // sits at the hip setback; any other length stays as it is.
    double dGetHipSetbackLength(CKapDoc* pDoc, int nKind, double dLength);
    CGPoint GetStationOrigin() const;
    // The support's plan point on the load line, at the design level plus
    // the support's height.
    CGPoint GetSupportPoint(CKapDoc* pDoc, const CRSupportRecord& record, bool bWithXOffset);
    bool bSupportTransferable(int nCount, const CRSupportRecord& record, double x, CKapDoc* pDoc);
    // Filter 0 all transferring supports, 1 those of variant 4 or 15, 2 of
    // variant 1 to 3; a support without variant passes every filter.
    void vGetDesignSupports(CKapDoc* pDoc, int nFilter, CArray<CRSupportPos, const CRSupportPos&>& aOut);
    // Load-transfer stage 1 (loads/RAutoLoadTransfer.cpp): the member that
    // carries each support, and the supports that nothing carries.
    void vAssignLoadCarriers(CKapDoc* pDoc);
    // This truss's first support resting on the other truss at station x, or -1.
    int nFindSupportAt(double x, CRTruss* pOther, CKapDoc* pDoc);
    // One stage of the load-transfer update, 0 to 3 (loads/TrussLoadStages.cpp).
    void vUpdateLoadTransfer(int nStage, CKapDoc* pDoc);
    // Pairs of points (x along the truss, z level) where the truss bears on
    // the walls that are not inner walls.
    void vGetWallBearingPoints(CKapDoc* pDoc, CGPointArray& aPnts);
    int nGetSupportsCarriedBy(const CRTruss* pCarrier, CUIntArray& aIndexes);
    // Appends what the sources of the list pass to this carrier.
    void vBuildIncomingTransfers(CRTrussAr& aTrusses);
    CRTrussAr& vGetIncomingTransfers(CRTrussAr& aAll, CRTrussAr& aSources, CGPointArray& aPnts, CUIntArray& aIndexes);
    void vRemoveTransfersFrom(const CRTruss* pSource);
    // The trusses this one bears on through load transfer, each once: its
    // own carriers and the trusses of the list that record load from it.
    void vGetLoadPartners(CRTrussAr& aTrusses, CRTrussAr& aPartners);
    // Neither bears on nor carries any other truss of the list through load
    // transfer.
    bool bIsFreeOfTransferTies(const CRTrussAr& aTrusses);
    // The cassette of the active project whose members hold the truss.
    CRCassette* pGetCassette();
    // The bearing nearest the point: within one and a half bearing widths
    // the point moves onto it and half its width is returned, else -1.
    double dGetBearingHalfWidth(CKapDoc* pDoc, CGPoint& p);
    // The design file named after the truss's mark.
    CString& strGetMarkFilePath(CString& strPath, CKapDoc* pDoc) const;
    // The indexes of the time cases that load the truss; true when they
    // changed.
    bool bSetTimeCases(const CUIntArray& aIndexes);
    const CUIntArray& GetTimeCases();
    bool bIsCarriedBy(const CRTruss* pCarrier);
    // Grows the tree below the node, whose truss is this one, from the list.
    void vBuildLoadTransTree(CRTrussAr& aTrusses, CRLoadTransTree* pRoot, CRLoadTransTree* pNode);
    // One new CRTrussAr per carrier loop through this truss; the caller owns them.
    void vGetCarrierLoops(CObArray& aLoops);

    // The group mark of the cassette (none: the plan); setting one takes the
    // truss out of the mark it had there.
    void vSetGroupmark(CRGroupmark* pMark, CRObject* pCassette);
    void vClearGroupmark(CRObject* pCassette);
    CRGroupmark* pGetGroupmark(CRObject* pCassette) const;
    void vAttachGroupmark(CRGroupmark* pMark, CRObject* pCassette) { vSetGroupmark(pMark, pCassette); }
    void vDetachGroupmarks(CRObject* pCassette) { vClearGroupmark(pCassette); }

    // The type takes the catalogue's flat index; the view mask follows it.
    void vSetTypeIndex(int nIndex);
    // In the catalogue of the document, or of the active one.
    int nGetTypeIndex(CKapDoc* pDoc = nullptr) const;
    // The view mask that the member type gives.
    using CRObject::vSetViewMask;
    void vSetViewMask();
    bool bHasDormer() const { return m_Type.bIsMainOrHip() && m_nDormer == 1; }
    void vSetPlasterBoardDefault(int nFamily, int nVariant, int nSwitch);
    // Accepts only -1, 0 and 1.
    void vSetLoadSign(int nSign);
    void vInitDefaults();
    // Chip board then plasterboard, each thickness, E-modulus, density: the order
    // of the settings, the attic page and the design file alike.
    void vTakeBoardSettings(const CRCommon& c);
    void vApplyDocumentDefaults(CKapDoc* pDoc, bool bWithTexts);
    // What vApplyDocumentDefaults sets besides the four records.
    void vApplyDocumentSettings(CKapDoc& doc, bool bWithTexts);
    // The defaults with their texts; whether what a save writes of the truss
    // changed by them.
    bool bTakeDocumentDefaults(CKapDoc* pDoc);
    // The load values take the project's code value (real 125) and the two
    // load values where the arrays are short of them.
    void vEnsureLoadArrays();
    // After loading: without project flag 2 only an end of detail 2 keeps
    // its end value.
    static void vClearUnusedEndValues(const CRCommon& common, CRTruss& truss);
    int nGetJoistDepth(bool bFlag) const;
    void vDeleteParts();
    // Every member and plate takes its outline again from its stored text:
    // 0 the plain one, 1 the one with camber.
    void vReparseParts(int nVariant);
    void vSetDrawCamber(bool bCamber) { vReparseParts(bCamber ? 1 : 0); }

    // The design program's files of the truss; without a document the
    // active one, and without either empty texts and no files. With a list
    // GetDesignFileName also gives one path per design name.
    CString GetDesignFileName(CKapDoc* pDoc = nullptr, CStringArray* paFiles = nullptr) const;
    CString GetDesignFilePath(CKapDoc* pDoc = nullptr) const;
    // The work folder's file named after the mark alone.
    CString GetMarkDesignFileName(CKapDoc* pDoc = nullptr) const;
    // The member type as the design files carry it: "family,variant".
    virtual CString GetTypeCode() const;
    bool bDesignFileExists(CKapDoc* pDoc = nullptr) const;
    static bool bIsDesignFileOnDisk(const CString& strFile);
    // The truss's PDF drawing in the project's design folder, under its
    // design name or else its mark; empty when neither file exists.
    CString strGetPdfPath(CKapDoc* pDoc = nullptr) const;
    // The same in a pass that took the job folder's names once (null: none).
    CString strGetPdfPath(CKapDoc* pDoc, const CRJobFolderNames* pJobNames) const;
    void vGetTempDataFiles(CKapDoc* pDoc, CStringArray& aFiles) const;
    // Only design files that exist take the key.
    void vWriteDesignKey(LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszValue, CKapDoc* pDoc = nullptr) const;
    // 0 without a design file; else 1 needs a design, 2 designed, 3 failed checks.
    void vReadDesignState(CKapDoc* pDoc = nullptr);
    // A designed truss falls back to needing a design and tells its files.
    void vResetDesignState();
    // From any state: its design files ask for a design again and the state
    // is read back from them (a truss without design files keeps none).
    void vAskForDesign(CKapDoc* pDoc);
    bool bIsDesignedWithoutAlt(CKapDoc* pDoc) const;
    // Used after pasting: a designed truss whose result data went missing.
    void vCheckDesignFiles(CKapDoc* pDoc);
    void vSetMark(const CString& strMark);
    static void vRefreshUndesigned(CRTrussAr& aTrusses, CKapDoc* pDoc);
    CString strGetDesignFamily() const;
    CString strGetDesignPitch() const;
    CString strGetDesignSpan() const;
    CString strGetDesignSpanSup() const;
    double dGetPriceWeight() const;
    bool bHasPlates() const;
    void vGetFailFlags(CKapDoc* pDoc, bool* pbFail0 = nullptr, bool* pbFail1 = nullptr,
                       bool* pbFail2 = nullptr) const;
    // Setters that send a designed truss back to the design program when
    // the value really changed; record setters ignore an id they lack.
    void vSetWidth(double dWidth, bool bReset);
    void vSetPlies(short nPlies, bool bReset);
    void vSetBracingValue(int nId, int nValue);
    void vSetBracingDouble(int nId, double dValue);
    void vSetDeadLoadFactor(int nId, double dFactor);
    void vSetDeadLoad(int nId, double dLoad);
    void vSetLoadValue(int i, double dValue);
    // The live loads of a load case: a single entry's edit and the whole case's.
    void vSetLiveLoad(int nCase, double dLoad);
    void vSetLiveLoadCase(int nCase, double dLoad);
    // Depth, lock code and largest depth of a timber-size entry.
    void vSetDimension(int nId, int nDepth);
    void vSetDimensionExtra(int nId, int nLockCode);
    void vSetDimensionItem(int nId, int nMaxDepth);
    // Empties the load, bracing and timber-size records.
    void vClearRecords();
    void vClearTransferData();
    // Sends the truss and every truss tied to it by load transfer back to
    // the design program, each once.
    void vInvalidateDesign(CKapDoc* pDoc, CRTrussAr* pVisited = nullptr);
    // Where along the truss and at what height the design origin lies by the
    // origin mode of its design file.
    void bReadDesignOrigin(double& dX, double& dHeight);
    // The support that places the origin: the highest, the first of equal
    // heights (within 0.1); false without supports.
    static bool bPickOriginSupport(const CGPointArray& aSupports, double& dX, double& dHeight);
    // Equal trusses of a mark alternate their chamfers by these numbers.
    void vSetStoredChamfer(int n);
    void vEditStoredChamfer(int n);
    bool bChamferEdited() const { return m_aChamferEdited.GetAt(0) != 0; }
    void vSetChamferEdited() { m_aChamferEdited.SetAt(0, 1); }
    virtual bool bTransferChamfer() const { return m_bTransferChamfer != 0; }
    // Takes this truss's values into the other truss: type, mark and design
    // names, sizes, plies and sides, quantity and production set, the load,
    // bracing and timber-size records and the design basis.
    void vCopyValuesTo(CRTruss& other) const;
    static void vApplyEqualChamfers(CRTrussAr& aOfMark, CKapDoc* pDoc);
    // Created on first use; owned by the truss.
    CRTrussAuxData* pGetAuxData();
    CRRimJoistData* pGetRimJoistData();
    // How an end meets the member it is joined to end to end: a wall
    // panel's end detail, a rim joist's link type in its rim-joist record;
    // 1, the plain joint, for every other member.
    int nGetEndJoint(short iEnd);
    CRFloorTrussData* pGetFloorTrussData();

    // The exchange with the truss design program: nDirection 1 writes the
    // model into the design files, 0 reads the same keys back. Option bit 0
    // updates the quantities alone.
    void vWriteDesignFile(CKapDoc* pDoc, int nDirection, UINT nOptions, int bKeepPlies);
    // After the truss changed: stale load, bracing and timber-size records
    // go, and an existing design file is written again.
    void vRewriteDesignFile(CKapDoc* pDoc, int bOnlyIfExists, int nPassThrough);
    // The same for a pass that has the design file's name as the active
    // document gives it, and maybe already whether it is on disk (1 or 0;
    // -1 not asked): a house's pass works both out for every truss itself.
    void vRewriteDesignFileOf(CKapDoc* pDoc, const CString& strFile, int nOnDisk, int bOnlyIfExists,
                              int nPassThrough);
    // A design of several variants whose variant files are not all there
    // (a paste brought only some) is read from its own design file again.
    void vCheckVariantFiles(CKapDoc* pDoc);
    void vExchangeGeneralSection(CKapDoc* pDoc, int nDirection, LPCTSTR pszFile, UINT nOptions, int bKeepPlies);
    void vExchangeCodeSection(CKapDoc* pDoc, int nDirection, LPCTSTR pszFile);
    // Every read-back of a design file takes its girder flag, and saving the
    // project writes no design file: a girder chosen by the user goes into
    // the design files that exist at once, or the next read-back would give
    // the truss the file's older flag.
    void vWriteGirderKey(CKapDoc* pDoc) const;
    // The plies and the width go the same way: a read-back that does not
    // keep the plies (a brace generator's, a copy's) would give the truss
    // the file's older ones.
    void vWritePliesKey(CKapDoc* pDoc) const;
    // "plies,width" as the design file's general section holds them.
    CString strDepthValue() const;
    // What the design file says of the girder: 0 or 1, -1 where it says nothing.
    int nGirderKeyInFile(CKapDoc* pDoc) const;
    // Trusses of one design file are one design, and the file holds one
    // girder flag that its next read-back gives every one of them: the
    // trusses that share the file of a truss whose girder changed take its
    // girder now (link matching keeps such trusses together only under a
    // design case set by hand). Answers whether any took it.
    static bool bGiveGirderToDesignSharers(CKapDoc* pDoc, const CRTrussAr& aChanged);
    void vExchangeLoadSection(CKapDoc* pDoc, int nDirection, LPCTSTR pszFile);
    void vExchangeJoistSection(CKapDoc* pDoc, int nDirection, LPCTSTR pszFile);
    // Sarking, the strongback bridging that crosses the member and the UK
    // ceiling bracing; only the sarking flag comes back.
    void vExchangeBracingSection(CKapDoc* pDoc, int nDirection, LPCTSTR pszFile);
    // The attic floor's boards and, for dormers, floor joists and binders,
    // the instantaneous deflection limit. 1 writes, anything else reads.
    void vExchangeAtticBoards(int nDirection, LPCTSTR pszFile);
    // The two cheeks of a dormer and the notch of a dormer truss; writes only.
    void vWriteDormerSections(CKapDoc* pDoc, int nDirection, LPCTSTR pszFile);
    void vWriteFloorTrussSection(CKapDoc* pDoc, int nDirection, LPCTSTR pszFile);
    // The standard shape the design program builds the member from, when
    // the member has one.
    void vWriteSystemTrussInput(LPCTSTR pszFile);
    // "Load_Trans": the members passing load onto this one and the fly cuts
    // of its design; only the receiver flag comes back.
    void vExchangeLoadTransfer(CKapDoc* pDoc, int nDirection, LPCTSTR pszFile);
    // "Profit": the pricing records that apply to the type, and "RedPress".
    void vExchangeProfit(int nDirection, LPCTSTR pszFile);
    void vGetPricingItems(CArray<CRTrussPricingEntry*, CRTrussPricingEntry*>& aRecords);
    // The members passing load onto this one, each with its transfer point
    // and the index of the record that names it.
    void vGetLoadTransferPartners(CRTrussAr& aTrusses, CRTrussAr& aPartners, CGPointArray& aPnts,
                                  CUIntArray& aIndexes);
    // A transfer point in this member's design frame: (station, 0, level
    // difference), each to one decimal.
    CGPoint GetTransferPnt(CRTruss* pPartner, double x, double y);
    // Whether the stations of the design file's load-transfer entries are
    // still those of the current partners.
    bool bLoadTransferMatches(CKapDoc* pDoc);
    // The on-top sheeting keys of "Geo_KAP", and for a valley its roof-line
    // chamfers (trussdata/ROnTopSection.cpp).
    void vWriteOnTopSheeting(CKapDoc* pDoc, LPCTSTR pszFile);
    // "InfLoad" of a trimming member and the openings the design base line crosses.
    void vWriteInfillLoadAndOpenings(CKapDoc* pDoc, LPCTSTR pszFile);
    // From the design origin to the outline's end, in plan.
    void vGetDesignBaseLine(CGPoint& ptOrigin, CGPoint& ptEnd);
    // What the sheeting over the surface (and the plank, when given) adds
    // to the member's top, by the project's on-top reference.
    double dGetOnTopMeas(CKapDoc* pDoc, CRRoofSurface* pSurface, CRTruss* pPlank);
    double dGetValleyOnTopMeas(CKapDoc* pDoc, CRRoofSurface* pSurface);
    bool bIsHighSideSurface(CRRoofSurface* pSurface);
    // How far a derived end-0 level lies below a higher surface than the given one.
    double dGetDepthBelowRoof(CKapDoc* pDoc, CRRoofSurface* pSurface);
    // The infill keys of "Geo_KAP" and the bottom chamfers a loose-timber
    // member takes over (trussdata/RInfillKeys.cpp).
    void vWriteInfillKeys(CKapDoc* pDoc, LPCTSTR pszFile);
    // The hip-end keys of the geometry section.
    void vWriteHipKeys(CKapDoc* pDoc, LPCTSTR pszFile);
    // A hip-end truss standing last in its hip end.
    bool bIsLastHipTruss(CKapDoc* pDoc);
    // The level between the wall supports where the line through the point
    // at the angle crosses the member.
    bool bGetLevelBetweenSupports(CKapDoc* pDoc, const CGPoint& ptQ, double dAngle, double& dOut);
    // The lowest height at which the member meets the walls, or a carrier of
    // its own kind carries it; false when nothing is met.
    bool bGetLowestHit(CKapDoc* pDoc, const CObArray& aWalls, double& dOut);
    // The lowest hit against the walls of the member's own storey (every
    // storey's when the project lets storeys carry one another): a wall of
    // another storey that merely crosses it in plan holds nothing up.
    bool bGetLowestStoreyHit(CKapDoc* pDoc, double& dOut);
    // The height of the lowest designed chord under the point; false, with 0,
    // when no chord is there.
    bool bGetLowestChordHeight(const CGPoint& p, double& dOut, double dTol);
    // The end's height over its level from its height mode (0 to 5) and
    // the roof slope there; false on a near-vertical slope or another mode.
    bool bGetEndHeight(short nEnd, double& dOut);
    // Both ends' heights over the member's base; the end-1 answer.
    bool bGetEndHeights(double& dOut0, double& dOut1);
    // Moves the point onto the load-transfer point it lies near; half the
    // load's width there, or -1 when there is none near enough.
    double dSnapToLoadTransfer(CKapDoc* pDoc, CGPoint& P);
    bool bGetCarrierLevel(CKapDoc* pDoc, CRTruss* pOther, short nEnd, const CGPoint& ptB, double& dOut);
    bool bIsEndCarriedBy(short nEnd, CRTruss* pOther, CKapDoc* pDoc);
    bool bCrossesOnSupport(CRTruss* pOther, CKapDoc* pDoc);

    // Hip setbacks: side 1 is the first value of every hip-end rule. The
    // answer of each side is kept in the auxiliary data once found.
    bool bGetHipSetback(int nSide, double& dOut);
    // The distinct setbacks of the members of the list with this member's
    // design name, largest first; for a Hip list B holds the other side's.
    void vCollectHipSetbacks(const CObArray& aTrusses, CArray<double, double>& aA, CArray<double, double>& aB);
    double dGetNeighbourStation(CRTruss* pNeighbour, bool bLesser, int nEnd);
    // The member linked at end 1 when it is a diagonal hip or hipboard.
    CRTruss* pGetHipAtEnd1() const;
    // Of the active project's trusses of the catalogue type index, the one
    // whose line crosses this one nearest to the end's placement point.
    CRTruss* pFindCrossingOfType(int nTypeIndex, int nEnd);
    void GetRoofLineSegment(CGPoint& ptStart, CGPoint& ptEnd, CRRoofSurfaceLine** ppLine = nullptr);
    // Along the roof-line segment; 0 beyond twice its length or before it.
    double dGetRoofLineStation(const CGPoint& pt);
    // Design-file sections of the title texts, the timber activity and the
    // rim joist (trussdata/RTimberSection.cpp); direction 0 reads back.
    void vExchangeTextSection(int nDirection, LPCTSTR pszFile);
    void vExchangeTimberActivity(CKapDoc* pDoc, int nDirection, LPCTSTR pszFile, UINT nOptions);
    void vWriteRimJoistData(int nDirection, LPCTSTR pszFile);
    // "Type_No" (or "Type_No_Group") in "General" and "Equal_No" in
    // "Chamfer": the pieces to make and those with equal chamfers, counted
    // as the exchange's option bits say (trussdata/RQuantityKeys.cpp).
    void vWriteQuantityKeys(CKapDoc* pDoc, LPCTSTR pszFile, UINT nOptions);
    // Sections of some member kinds (trussdata/RMemberSections.cpp):
    // "LMTrimmer" of a joist-product trimmer, the ladders a spandrel meets,
    // and the positions of wind braces against each other.
    void vWriteJoistTrimmer(CKapDoc* pDoc, int nDirection, LPCTSTR pszFile);
    void vWriteSpandrelLadders(CKapDoc* pDoc, int nDirection, LPCTSTR pszFile);
    void vWriteWindBraceKeys(CKapDoc* pDoc, int nDirection, LPCTSTR pszFile);
    // Section "Link" and the mark's design names in the project's common
    // file, while designs are shared (trussdata/RLinkKeys.cpp); writes only.
    void vWriteLinkKeys(CKapDoc* pDoc, int nDirection, LPCTSTR pszFile, UINT nOptions);
    // The internal supports stand elsewhere than the other's (by more than
    // 1) or there are not as many; never for a post.
    bool bInternalSupportsDiffer(CKapDoc* pDoc, CRTruss& other);
    // Section "Hoist" with its point, line and area lists, and section
    // "TimeCase" with the sections of the time cases that concern the
    // member's design (trussdata/RHoistSections.cpp); both write only.
    void vWriteHoistSection(CKapDoc* pDoc, LPCTSTR pszFile);
    void vWriteTimeCases(CKapDoc* pDoc, LPCTSTR pszFile);
    // The rectangle along the axis that holds the plan outline: corners 0
    // and 3 on the axis through outline point 0, 1 and 2 the plan thickness
    // to the left.
    void vGetOutlineRect(CGPoint pts[4]);
    // The plan rectangle a gable ladder or a multiple truss fills.
    void vGetLadderLines(CKapDoc* pDoc, CGPointArray& aPnts);
    // Hip and roof-surface values with the neighbours (trussdata/RHipSetbacks.cpp).
    // No member of the design name has a side-1 setback larger by 1 or more.
    bool bHasLargestHipSetback();
    // Where a member lying on this diagonal hip touches it.
    bool bGetDiagonalHipContact(CRTruss* pOther, CGPoint& ptOut);
    // The other member crosses this one at right angles close to it.
    bool bIsCrossMemberAt(CRTruss* pOther, bool bLevelTest);
    double dGetMeetingStation(CRTruss* pOther);
    // The other member's roof pitch at the point from its roof stretches.
    double dGetPitchAtPnt(CKapDoc* pDoc, CRTruss* pOther, const CGPoint& pt);
    // The lesser angle between this member and the base lines of the roof
    // surfaces on its two sides; 90 without one of them.
    double dGetSideSurfaceAngle(CKapDoc* pDoc);
    bool bIsHipOrMainWithStretches(CKapDoc* pDoc, CRTruss* pOther);
    // How high the surfaces beside the member rise across its half width.
    double dGetSideSurfaceRise(int nSelector);
    // The extent along the axis of one side of the plan outline.
    double dGetOutlineSideLength(bool bSecond);
    // The project's common file "general.zqi".
    void vExchangeProjectFile(CKapDoc* pDoc, int nDirection, LPCTSTR pszFile);
    void vWriteSupportSection(LPCTSTR pszFile) const;
    // A column's design height, else the span between the outer supports.
    int nGetHeightOrSpan();
    double dGetOuterSpan() const;
    bool bNoDeadLoadEntry() const;
    double dGetDesignDim(CKapDoc* pDoc) const;
    // A girder is the truss whose return span the general page sets; the
    // design file's code section carries the same flag both ways.
    bool bIsGirder() const { return bHasReturn(); }
    bool bHasRovingLoad() const { return m_bRovingLoad != 0; }
    double dGetLoadCC() const { return m_dLoadCC; }
    // The level the fit page edits as the ceiling level.
    double dGetCeilingLevel() const { return m_dSupportLevel; }
    // Set when an opening moved or copied the truss; nothing stores it.
    void vSetChangedFlag() { m_anChangeState[0] = 1; }
    bool bIsChangedFlagSet() const { return m_anChangeState[0] != 0; }
    void vSetDormer(int nDormer) { m_nDormer = nDormer; }
    // Accepts only -1, 0 and 1.
    void vSetConstrDeadMode(int nMode);
    // 0 top chord, 1 bottom chord; a change above 0.1 sends a designed truss back to design.
    void vSetDeadUplift(int i, double dValue);
    // A change between two set states sends the design back unless the
    // member takes its chamfers over.
    void vSetDesignMirror(int nMirror);
    // Mirrored becomes as designed; as designed or not set becomes mirrored.
    void vToggleDesignMirror();
    int nGetJoistWebType() const { return m_nJoistWebType; }
    void vSetJoistWebType(int nType) { m_nJoistWebType = nType; }
    void vSetEndType(short i, int nType) { m_nEndType[i] = nType; }
    // The designed members and plates read back from the design file
    // (trussdata/RDesignReader.cpp). The chord list is kept until the next
    // read; nGetGeom keeps nothing in the truss.
    int nReadDesign(CKapDoc* pDoc, const CString& strFile);
    // Re-reads the design file; the number of top chords with a direction,
    // their pitch folded into 0 to 90 degrees (the last one wins).
    int nGetChordSlopes(double& dPitch);
    short nGetGeom(CGPointArray& aPnts, CArray<WORD, WORD>& aEnds, const CString& strFile);
    // Reads the chords on demand, from the mark's file when the design file gives none.
    bool bHasGeometry(CKapDoc* pDoc);
    // The thickness of every designed member, read from the design file
    // when its chords have not been read yet.
    void vGetMemberThicknesses(CArray<double, double>& aThicknesses, bool bClear, CKapDoc* pDoc = nullptr);
    double dGetTimberThickness() const { return m_dWidth; }
    // The designed member that runs between two points of the placement
    // line (with their heights): its centre-line points for them and its
    // width in the truss plane.
    bool bFindMemberAt(const CGPoint& p1, const CGPoint& p2, CGPoint& q1, CGPoint& q2, double& dWidth);
    int iReadPlates(const CString& strFile);
    bool bReadPlatesIfMissing(CKapDoc* pDoc);
    // Appends the plates of the kinds (every plate without kinds), read from
    // the design file first when the truss has none; true when any came.
    bool bCollectPlates(CKapDoc* pDoc, const CArray<int, int>* pKinds, CRPlateAr& aPlates, bool bEmptyFirst);
    double dGetDesignHeightOffset(CKapDoc* pDoc, const CString& strFile);
    // Where the design's origin lies and how high, from the design file or,
    // with bFromZqi, from the project's result file of the design name.
    void vReadOriginMode(CKapDoc* pDoc, bool bFromZqi);
    void vReadOriginModeFrom(CKapDoc* pDoc, const CString& strFile);
    // The same with the origin mode the file was already found to give.
    void vTakeOriginModeOf(CKapDoc* pDoc, const CString& strFile, int nOriginMode);
    bool bAllowsOverhangCutOff() const;
    // Station in design coordinates where the member ends against the member linked there.
    double dGetEndTrimStation(short iEnd);
    // Top hats (truss/TrussPairOps.cpp). The first truss owns the pair; the
    // second truss follows it and is never moved, turned or deleted alone.
    CRTrussPair* pGetPair() const { return m_pPair; }
    bool bIsPairFirst() const;
    bool bIsPairSecond() const;
    // Nothing when the truss already has a pair.
    void vCreatePair(CKapDoc* pDoc, const CString& strMark);
    // How far the truss stands above the walls it bears on, up to its
    // highest support: what a top hat saves in height. False without a wall
    // under it or a ridge in its supports.
    bool bGetWallSupportDrop(CKapDoc* pDoc, double& dOut);
    // The overhangs at the two ends, as lengths.
    void vGetEndExtensions(double& dEnd0, double& dEnd1) const;
    // True when the truss is higher than the project lets a truss be made
    // whole (setting 58; flag 42 adds the larger overhang).
    bool bExceedsPairLimit(CKapDoc* pDoc);
    // A different previous pair is deleted.
    void vSetPair(CRTrussPair* pPair);
    // Only for the first truss: the top hat leaves the model with the pair.
    void vRemovePair(CKapDoc* pDoc);
    void vUpdateFromPair();
    bool bIsFree() override;
    // The developer's description of the truss for a channel: its lines are
    // formatted and dropped, the channel's searches and rebuilds do run.
    void vDebugPrint(int nChannel) override;
    void vDelete(CKapDoc* pDoc) override;
    void vMove(double dx, double dy) override;
    void vRotate(const CGPoint& ptCentre, double dAngle) override;
    CRTrussPair* m_pPair = nullptr;

    // Generic edits of a drawn object (truss/TrussEditOps.cpp). Between
    // begin and end of a change the truss does not follow its partners.
    void vBeginChange() override;
    void vEndChange() override;
    void vEndMove() override;
    void vMovePnt(int nPnt, double dx, double dy) override;
    void vRotatePnt(int nPnt, const CGPoint& ptCentre, double dAngle) override;
    void vMirror(const CGPoint& ptAxis, double dAxisAngle) override;
    void vTrimToLine(const CGPoint& ptRay, double dRayAngle, int nSide) override;
    void vUpdateRefs(CObArray& aOld, CObArray& aNew) override;
    void vSelectPntsInRect(const CGRect& rc) override;
    void vSelectNearestPnt(const CGPoint& p) override;
    int bHasType(int nKind) override;
    void vUpdateExtents(CRExtent& extent) override;
    bool bIsOnObject(const CGPoint& p) override;
    bool bIntersect(const CGLine& line, CGPoint& ptResult) override;
    // The ends linked to the moved truss move with it.
    void vFollowMovedTruss(double dx, double dy, CRTruss* pMoved);
    // Every linked truss that is not being changed itself follows.
    void vUpdateLinkedTrusses();
    // Whether a metal support of the design may stand at the plan point:
    // not where a load-transfer partner meets the truss.
    bool bAllowsMetalSupport(const CGPoint& p);
    // Above 0.9 an end asks to become fixed once it is trimmed.
    double m_dFixedEndMarker[2] = {};

    // Return spans (truss/TrussReturnSpan.cpp). Among the return-span trusses
    // of the list crossing the line, the crossing nearest its start but at
    // least 100 from it.
    bool bFindReturnHit(CRTrussAr* pList, const CGLine& line, CGPoint& ptResult) const;
    // The placement line; a hip mono or plated frame ends at the return-span
    // truss it meets.
    CGLine& GetLineToReturn(CGLine& result, CRTrussAr* pList) const;
    // How much longer the longest truss of the mark runs; 0 when none has it.
    double dGetMarkLengthExcess(CRTrussAr* pList) const;
    // The return-span truss crossing the way from the end to the middle,
    // nearest the middle.
    CRTruss* pFindReturnTrussAtEnd(CKapDoc* pDoc, int iEnd) const;
    // The point a stored reference names, at the height of its end.
    CGPoint& GetSideEndPnt(CGPoint& ptResult, short nPly, int iEnd, short nIndex);
    // The steel-beam plate record kept with the auxiliary data.
    CRSteelBeamPlate* pGetSteelPlate();

    // Edits of a single truss and its plain settings.
    bool bCommandEnabled(UINT nCommandId) override;
    // Members follow the trusses that bound their infill sections.
    void vFilterSelection(UINT nCommandId, CRSelAr& selection) override;
    void vMoveZ(double dz, CRObAr* pObjects, int nFlag) override;
    // Both placement points, and the cut point of a cut end, lie inside or
    // on the polygon.
    bool bEndsInPntArray(const CGPointArray& aPoints) override;
    void GetCentrePnt(CGPoint& ptResult) override;
    CRPrintColor* pGetColor2() override;
    virtual void vSetTransferChamfer(int bTransfer);
    bool bIsColumnOrBeam() const { return m_Type.m_nFamily == 1 || m_Type.m_nFamily == 2; }
    void vSetHasReturn(BYTE b) { m_bHasReturn = b; }
    int nGetDormer() const { return m_nDormer; }
    void vSetDormerType(int i, int n) { m_nDormerType[i] = n; }
    void vSetDormerDim(int i, double d) { m_dDormerDim[i] = d; }
    void vSetRovingLoad(BYTE b) { m_bRovingLoad = b; }
    void vSetRotation(double d) { m_dRotation = d; }
    double dGetRotation2() const { return m_dRotation2; }
    void vSetRotation2(double d) { m_dRotation2 = d; }
    double dGetAtticRoomDim() const { return m_dAtticRoomDim; }
    void vSetAtticRoomDim(double d) { m_dAtticRoomDim = d; }
    double dGetAtticRoomWidth() const { return m_dAtticRoomWidth; }
    void vSetAtticRoomWidth(double d) { m_dAtticRoomWidth = d; }
    bool bHasAtticRoom() const { return m_nAtticRoom != 0; }
    void vSetAtticRoom(short n) { m_nAtticRoom = n; }
    bool bGetUseLMWebs() const { return m_bUseLMWebs != 0; }
    void vSetUseLMWebs(int b) { m_bUseLMWebs = b; }
    void vSetJoistAttic(BYTE b) { m_bJoistAttic = b; }
    bool bGetJoistFlag() const { return m_bJoistFlag != 0; }
    void vSetJoistFlag(BYTE b) { m_bJoistFlag = b; }
    bool bGetHipType() const { return m_bHipType != 0; }
    void vSetHipType(BYTE b) { m_bHipType = b; }
    void vSetAllowCutOff(BYTE b) { m_bAllowCutOff = b; }
    bool bGetEndCutOption(int i);
    bool bGetSarking();
    bool bHasSarking() { return bGetSarking(); }
    // The points of the strongback records the layout did not fix alone.
    void vGetStrongbackPoints(CGPointArray& aPnts) const;
    void vSetSarking(BYTE b);
    bool bGetAutoLadderCount() const { return m_bAutoLadderCount != 0; }
    // The gable-ladder switches, one field each, as the ladder page compares them.
    bool bGetLadderMatch() const { return m_bLadderMatch != 0; }
    bool bGetLadderNogging() const { return m_bCreateNogging != 0; }
    bool bGetLadderFollowTruss() const { return m_bLadderFollow != 0; }
    bool bGetLadderIntermediate() const { return m_bInterNoggin != 0; }
    bool bGetLadderStaggered() const { return m_bInterNogginStaggered != 0; }
    bool bGetLadderCentre() const { return m_bInterNogginCentre != 0; }
    double dGetLadderNogginLimit() const { return m_dInterNogginWidth; }
    void vSetAutoLadderCount(BYTE b) { m_bAutoLadderCount = b; }
    int nGetParts() const { return m_nParts; }
    void vSetParts(int n) { m_nParts = n; }
    int nGetDesignCase() const { return m_nDesignCase; }
    void vSetDesignCase(int n) { m_nDesignCase = n; }
    double dGetHeelValue(int i) const;
    void vSetExternalSupport(int n) { m_nExternalSupport = n; }
    void vSetOpeningMode(int n) { m_nOpeningMode = n; }
    // 1 trimmer at ceiling openings, 2 at rafter openings, 0 none.
    void vSetOpeningLevel(int n) { m_nOpeningMode = n; }
    int nGetOpeningLevel() const { return m_nOpeningMode; }
    // The load width of the first opening of the trimmer's level it crosses.
    bool bGetOpeningLoadWidth(CKapDoc* pDoc, double& dWidth);
    void vSetLoadCC(double d) { m_dLoadCC = d; }
    // Design joints (TrussJoints.cpp): those of the design name, else of the mark.
    void vGetJoints(CKapDoc* pDoc, CArray<CRZolJoint*, CRZolJoint*>& aOut);
    // The bottom-side joint nearest to each placement point.
    void bFindEndJoints(CKapDoc* pDoc, CGPoint& pt0, bool& bFound0, CGPoint& pt1, bool& bFound1);
    // The truss's design joints of its own span and its end joints, each as
    // (distance along the truss from the design origin, 0, height above it).
    void vGetDesignJointPnts(CKapDoc* pDoc, CGPointArray& aJoints, CGPointArray& aEndJoints);
    // Dimension pairs between neighbouring joints of one chord (1 top,
    // 2 bottom), in the frame of vGetDesignJointPnts: a top chain the offset
    // above the truss's highest point, a bottom chain the offset from its
    // lowest; true when any pair was added.
    bool bGetJointDimPnts(CKapDoc* pDoc, int nKind, double dOffset, CGPointArray& aPnts);
    // Joints outside the truss's own span go, from the last to the first.
    void vFilterJointsInSpan(CArray<CRZolJoint*, CRZolJoint*>& aJoints);
    // The same, under the name the floor components ask it by.
    void vKeepOwnJoints(CArray<CRZolJoint*, CRZolJoint*>& aJoints) { vFilterJointsInSpan(aJoints); }
    // A joint's place along the truss from the design origin on the centre
    // line, only for a joint of its own span; the 3D flag (a steel brace's
    // end) takes the joint's offset point.
    bool bGetJointPos(CKapDoc* pDoc, int nJoint, bool b3D, CGPoint& ptResult);
    // The joint of the span at the plan point nearest in height; -1 for none.
    int nFindNearestJoint(CKapDoc* pDoc, const CGPoint& p);
    // The bottom-side joint nearest in plan to placement point iEnd.
    void vGetNearestJoint(CKapDoc* pDoc, int iEnd, CGPoint& ptResult, bool& bFound);
    // Whether the truss trims an opening of its level, with the load width it gives.
    bool bIsOnOpening(CKapDoc* pDoc, double& dValue) { return bGetOpeningLoadWidth(pDoc, dValue); }
    void vSetCompareValue(int n) { m_nCompareValue = n; }
    // Trusses of different match groups never share a mark.
    int nGetMatchGroup() const { return m_nCompareValue; }
    void vSetMatchGroup(int n) { m_nCompareValue = n; }
    // The stamp of the truss macro that made the truss, 0 for none.
    int nGetMacroNumber() const { return m_nMacroCode; }
    bool bIsFromSpecialMacro() const;
    int nGetHipPolicy() const { return m_nHipPolicy; }
    // Whether the hip setback of this member decides which truss of its
    // mark the design is made for: hips and hip corners of a stepped hip
    // end, and hip monos while hip links are on.
    bool bDesignFollowsHipSetback(CKapDoc* pDoc) const;
    void vSetHipMethod(int n) { m_nHipPolicy = n; }
    // A truss given another's mark takes over what its design depends on.
    void vCopyDesignData(const CRTruss* pSource);
    // The distinct hip measures (within 0.1, ascending) of the trusses of the
    // list that share this truss's design name, with how many have each.
    void vGetHipStations(const CObArray& aTrusses, CArray<double, double>& aValues, CUIntArray& aCounts);
    // A cut-off overhang bears on the truss it is cut against; the wall
    // supports gain that bearing when no support lies near it.
    void vAddCutEndStations(CKapDoc* pDoc, CGPointArray& aSupports);
    void vSetDesignName(const CString& str) { m_strDesignName = str; }
    short nGetRaiseSup(int i) const { return m_nRaiseSup[i]; }
    void vSetRaiseSup(int i, short n) { m_nRaiseSup[i] = n; }
    // The raised-tie support of an end, as the stub settings number it: 2 is
    // a long wedge.
    short nGetEndWedgeType(int i) const { return m_nRaiseSup[i]; }
    int nGetMarkState() const { return m_nMarkState; }
    bool bSetMarkState(int nState);
    int nGetMacroCode() const { return m_nMacroCode; }
    void vSetMacroNumber(int n) { m_nMacroCode = n + 100; }
    bool bIsMacroMade() const { return m_nMacroCode >= 100; }
    bool bIsCode160() const { return m_nMacroCode == 160; }
    bool bIsMacro160() const { return bIsCode160(); }
    bool bIsMacro163() const { return m_nMacroCode == 163; }
    bool bIsMonoMacroTruss() const;
    bool bHasSystemFamily() const { return m_nSystemFamily >= 0; }
    void vToggleChordSide() { m_bChordSideFlag = m_bChordSideFlag ? 0 : 1; }
    // Whether the chord-side choice can show: a member that stands off the
    // truss's plane is drawn on the face the choice names. Chords not read
    // yet leave the choice open.
    bool bHasSidedChords() const;
    // The first end linked to a roof-surface line's start or end shifts the
    // member sideways so that it sits where the two surfaces of a hip meet
    // (TrussHipRafter.cpp).
    void vDisplaceHipRafter();
    // The automatic transfers from this truss to its carriers become its
    // manual ones, so later updates look for no other carriers.
    void vReplaceTransferSources();
    bool bGetActLTReceiver() const { return m_bActLTReceiver != 0; }
    // Switching the received load transfer off asks first; OK keeps it on.
    void vSetActLTReceiver(int bReceiver);
    bool bGetActLTSource() const { return m_Type.bCanPassLoads() && m_bActLTSource != 0; }
    void vSetActLTSource(BYTE b);
    bool bDefaultEndOption(CKapDoc* pDoc) const;
    bool bLoadPageOption() const;
    void vSetPnt(int i, const CGPoint& p) { m_Pnt[i] = p; }
    // Point 0 or 1 of the member's centre line.
    CGPoint& GetAxisPnt(CGPoint& ptResult, int iEnd) { return GetCentreLinePnt(ptResult, iEnd); }

    // The infill sections the truss bounds or belongs to (TrussInfill.cpp);
    // the sections enter and leave the list themselves and are not stored
    // with the truss.
    CArray<CRInfillSection*, CRInfillSection*> m_arInfillSections;
    void vAddInfillSection(CRInfillSection* pSection);
    void vRemoveInfillSection(CRInfillSection* pSection);
    void vDeleteInfillSections();
    bool bAnySectionAllows(UINT nCommandId);

    // Gable restraint hardware on the plan (truss/TrussGableRestraints.cpp):
    // the brackets, and only with brackets and a restraint direction the
    // line fixings, ceiling straps and point fixings.
    void vDrawGableRestraints(CDC* pDC, CRDrawContext* pContext);
    void vDrawRestraintBrackets(CDC* pDC, CRDrawContext* pContext);
    void vDrawLineFixings(CDC* pDC, CRDrawContext* pContext);
    void vDrawCeilingStraps(CDC* pDC, CRDrawContext* pContext);
    void vDrawPointFixings(CDC* pDC, CRDrawContext* pContext);
    // The same hardware as solids in the 3D view (truss/TrussGableRestraints3D.cpp):
    // each kind under its own list, faces textured, edges black.
    void vDrawGableRestraintBrackets3D(CRRenderer* pRenderer, bool bFaces, bool bEdges, int nMode);
    void vDrawLineFixings3D(CRRenderer* pRenderer, bool bFaces, bool bEdges, int nMode);
    void vDrawCeilingStraps3D(CRRenderer* pRenderer, bool bFaces, bool bEdges, int nMode);
    void vDrawPointFixings3D(CRRenderer* pRenderer, bool bFaces, bool bEdges, int nMode);
    void vDrawRestraintBracketSolids(bool bFaces, bool bEdges);
    void vDrawLineFixingSolids(bool bFaces, bool bEdges);
    void vDrawCeilingStrapSolids(bool bFaces, bool bEdges);
    void vDrawPointFixingSolids(bool bFaces, bool bEdges);
    // The point s along the member from the reference point of end 0.
    CGPoint GetRestraintPnt(double s);
    // The restraint direction's angle, else square to the member.
    double dGetRestraintAngle();
    // 120 by the thickness unless the inventory's bracket says otherwise.
    void vGetBracketSize(double& dLength, double& dWidth);
    // The point beside placement point iEnd on the member's reference line.
    CGPoint& GetReferencePnt(CGPoint& ptResult, int iEnd) { return GetCentreLinePnt(ptResult, iEnd); }

    // Counts of the fixing products placed on the member.
    int nGetFixingCountA() { return (int)m_aBracePnts.GetSize(); }
    int nGetCeilingStrapCount() { return (int)m_aStrapStations.GetSize(); }
    int nGetFixingCountC() { return (int)m_aNoggingStations.GetSize(); }

    // Placement, type and mark.
    CGPoint m_Pnt[2];
    short m_nRefLine = 1;
    CRTrussType m_Type{0, 0};
    CRTrussMark m_strMark;
    CString m_strDesignName;
    CString m_strGroup;
    double m_dWidth = 0.0;
    short m_nPlies = 1;
    double m_dMarkHeight = 0.0;
    short m_nMarkAlign = 0, m_nMarkSide = 0;
    CGPoint m_MarkOffset;
    double m_dSideOffset = 0.0;
    double m_dLadderSpacing = 0.0;
    double m_dRotation = 0.0, m_dRotation2 = 0.0;
    int m_nUniqueId = 0;
    short m_nProductionSet = 1;
    // A truss joins the production-set index only while this is set.
    BYTE m_bInProductionSetIndex = 1;
    int m_nMacroCode = 0;
    int m_nMarkState = 0;
    BYTE m_bHasReturn = 0;
    BYTE m_bMultiple = 0;
    int m_nMultipleCount = 0;
    double m_dSpacing = 600.0;
    int m_nQuantity = -1;
    int m_bTypeNoActive = 1;
    // Trusses of one mark whose hip setbacks step apart are told apart by
    // this number; a new one is a design of its own.
    int m_nVariantNo = 0;

    // Ends and links.
    int m_nEndState[2] = {};
    // A truss or a roof surface line.
    CRObject* m_pEndObject[2] = {};
    short m_nEndCode[2] = {};
    short m_nEndIndex[2] = {};
    CRTrussAr m_aLinkedTrusses;
    // The stored reference of a line link, resolved after loading.
    CRRoofPlaneIndex m_EndPlaneIndex[2];
    BYTE m_bEndOption[2] = {};
    double m_dEndHeight[2] = {};
    int m_bEndFollowsLine[2] = {1, 1};
    int m_nEndType[2] = {};
    BYTE m_bEndFlag[2] = {};
    // 0 default, 1 plumb, 2 square, 3 horizontal, 4 plumb double, 5 square double.
    int m_nEndCut[2] = {};

    // Design state and results; the chords and plates are owned.
    short m_nDesignState = 0;
    CGCArray<CGPointArray> m_aGeomPolys;
    CObArray m_aChords;
    CObArray m_aPlates;
    int m_nOriginMode = -1;
    double m_dOriginHeight = 0.0;
    CGPoint m_OriginPnt;
    CGPoint m_DesignLine[2];
    double m_dStartExtension = 0.0;
    int m_nDesignCase = 0;
    BYTE m_bDesignCaseAuto = 1;

    // Loads, transfer and flags.
    double m_dLoadCC = 0.0;
    int m_bActLTReceiver = 1;
    BYTE m_bActLTSource = 1;
    BYTE m_bRovingLoad = 0;
    BYTE m_bUseHoistLoads = 1;
    int m_bPlasterBoard = 0;
    double m_dPlasterBoardLoad = 0.0;
    BYTE m_bAllowCutOff = 1, m_bHipType = 1;
    int m_nOpeningMode = 0, m_nExternalSupport = 0, m_nParts = 1;
    double m_dLoadValue[2] = {};
    int m_nLoadSign = 0;

    // Attic, dormer and design-program values.
    short m_nAtticRoom = 0;
    double m_dAtticRoomWidth = 0.0, m_dAtticRoomDim = 0.0;
    short m_nAtticHat = -1;
    int m_nDormer = 0;
    int m_nDormerType[2] = {};
    double m_dDormerNotch = 0.0, m_dDormerNotchTol = 0.0;
    double m_dDormerDim[2] = {};
    short m_nRaiseSup[2] = {};
    int m_nHeel[2] = {};
    int m_nStubSup[2] = {};
    double m_dCeilPitch = 0.0;
    short m_nBuildingType = -1;
    double m_dUKValue = 0.0;
    int m_nRedPress = 0;
    double m_dRedPressValue = 0.0;
    int m_nHorWeb = 0;
    short m_nInstantaneousLimit[2] = {};
    BYTE m_bApplyInstantaneousLimit = 0;
    int m_nChipBoard[3] = {};
    int m_nPlasterBoardLimits[3] = {};

    // The system truss of the design program.
    int m_nSystemFamily = -1;
    double m_dSysSpan = 0.0, m_dSysPitchL = 0.0, m_dSysPitchR = 0.0, m_dSysOverhangL = 0.0, m_dSysOverhangR = 0.0;
    double m_dSysHeelHeightL = 0.0, m_dSysHeelHeightR = 0.0, m_dSysSupWidthL = 0.0, m_dSysSupWidthR = 0.0;
    double m_dSysCantL = 0.0, m_dSysCantR = 0.0;
    double m_dEndLength[2] = {};
    double m_dSysHornL = 0.0, m_dSysHornR = 0.0, m_dSysReturnSpan = 0.0;
    int m_bSysFrenchHeelL = 0, m_bSysFrenchHeelR = 0, m_bSysOverhangSupL = 0, m_bSysOverhangSupR = 0;
    int m_bSysExtBCL = 0, m_bSysExtBCR = 0;
    double m_dSysPitchBCL = 0.0, m_dSysPitchBCR = 0.0;
    CString m_strSystemTruss;

    // Metal-web joist values.
    int m_nJoistWebType = 0;
    int m_bUseLMWebs = 0, m_bBottomToTopWebbing = 0, m_bAlternateWeb = 0;
    int m_nInternalSupportType = 0, m_nAddThinWebs = 0;
    int m_nHornDistance = 35;
    int m_nSpanLimitSB = 2001, m_nSpanLimitTwoSB = 5001;
    short m_nWebStrengthening[2] = {1, 35};
    BYTE m_bSingleChaseVertical = 0, m_bPlateAllVertical = 0, m_bGirderFixing = 0, m_bMultiWebBlocks = 0;
    double m_dBCInset = 0.0;
    int m_nRafterEnd[2] = {0, 1};
    // 1 the right end type equals the left, 0 not, 2 not decided.
    int m_nRightEqualsLeft = 2;
    BYTE m_bJoistFlag = 0;
    // Set on a metal-web joist that trims a floor opening as a joist-product trimmer.
    BYTE m_bJoistProductTrimmer = 0;

    // Wall-panel and floor values.
    double m_dPanelHeight = 1000.0;
    double m_dSetting100[5] = {};
    short m_nSetting265 = 0, m_nSetting257 = 1, m_nSetting306 = 1;
    BYTE m_bSetting307 = 0, m_bSetting258 = 0, m_bSetting262 = 0, m_bFlag17 = 0, m_bFlag18 = 0;
    double m_dSetting127 = 0.0, m_dSetting136 = 0.0, m_dSetting92 = 800.0, m_dSetting93 = 800.0,
           m_dSetting91 = 600.0;
    int m_nSetting260 = 0, m_nSetting261 = 0;
    double m_dEndValue[2] = {};
    int m_nEndDetail[2] = {1, 1};
    short m_nEndValue2[2] = {};
    double m_dSetting110[2] = {};

    // Values named by the project setting that gives their default.
    int m_nHipPolicy = 0;
    CString m_strJobText[7];
    // The seven text fields by kind, 15 to 21: rows 1 to 4, order text, type
    // text, drawing number; any other kind reads empty and sets nothing.
    CString GetTextField(int nKind) const { return nKind >= 15 && nKind <= 21 ? m_strJobText[nKind - 15] : CString(); }
    void vSetTextField(int nKind, const CString& strText)
    {
        if (nKind >= 15 && nKind <= 21)
            m_strJobText[nKind - 15] = strText;
    }
    int m_nSetting11 = 1;
    CString m_strSetting22;
    int m_nSetting14 = 0;
    int m_bSetting125 = 1;
    int m_nSetting158 = 0;
    BYTE m_bStored186 = 1;
    BYTE m_bStored319 = 0;
    int m_nSetting333 = 0;
    short m_nSetting180 = -1, m_nSetting212 = -1, m_nSetting291 = -1;
    double m_dSetting74[2] = {};
    double m_dSetting137[2] = {}, m_dSetting138[2] = {};
    BYTE m_bSetting213 = 0;
    double m_dSetting72[2] = {};
    int m_nStored270 = -1;
    short m_nSetting174 = -1;
    int m_nStored340 = 0;
    CString m_strStored340, m_strStored368;
    BYTE m_bStored429 = 0;
    int m_nGableWind = 0;

    // Gable-ladder, support and further design-file values.
    BYTE m_bAutoLadderCount = 0;
    BYTE m_bLadderMatch = 0;
    CString m_strLadderGrade;
    int m_nLadderTimberWidth = 0, m_nLadderTimberHeight = 0;
    short m_nLadderRafters = 1;
    BYTE m_bCreateNogging = 1;
    double m_dNoggingCentres = 600.0;
    BYTE m_bLadderFollow = 1;
    double m_dLadderPitch = 0.0, m_dLadderSpan = 0.0, m_dLadderOverhang = 0.0;
    BYTE m_bLadderHorTC = 1;
    BYTE m_bInterNoggin = 0;
    double m_dInterNogginWidth = 600.0;
    BYTE m_bInterNogginStaggered = 0, m_bInterNogginCentre = 0;
    CArray<double, double> m_adInterNogginDist;
    // The ceiling level; with the byte set ("Global" on the fit page) it is
    // an absolute height, clear it counts from where the member meets the walls.
    double m_dSupportLevel = 0.0;
    BYTE m_bSupportLevelRelative = 0;
    double m_dIntJoist = 0.0;
    double m_dBearingOffset[2] = {};

    // Fit values of the truss fit page.
    int m_nFitType[2] = {};
    double m_dFitValue[2] = {};

    // Drawing and geometry caches.
    CGPoint m_PlanOutline[6];
    int m_nPlanOutlineCount = 0;
    BYTE m_bPlanOutlineValid = 0;
    int m_anChangeState[3] = {};
    CGPointArray m_aPlanOutline;
    // The direction of the placement points with the points it was
    // measured from: every measuring of the extent and the ends asks it,
    // dozens of times per truss in each load-transfer stage.
    struct SAngleMemo
    {
        bool bKnown = false;
        CGPoint a, b;
        double dAngle = 0.0;
    } m_AngleMemo;
    // The extent's rectangle, extreme points and line with what they were
    // measured from: writing a house's design files asks every truss's extent
    // once per side of every file, the load-transfer stages ask its ends a
    // dozen times per wall, and the measuring turns every outline point three
    // times.
    struct SExtentMemo
    {
        CGPoint aOutline[6];
        int nCount = -1;
        double dAngle = 0.0, dThickness = 0.0, dSide = 0.0;
        CGPoint aRect[4];
        CGPoint aExtreme[2];
        CGLine line;
        // The outline's end points on the centre line (GetOutlinePnt of
        // side -1), with the placement point and end cut they were taken
        // from: the design line and the load-transfer stages ask each end
        // again and again of the same extent.
        struct SOutlineEnd
        {
            bool bKnown = false, bCut = false;
            CGPoint ptPlaced, pt;
        } aOutlineEnd[2];
    } m_ExtentMemo;
    const SExtentMemo& extentMemo();
    // The end lines of the three sides with what they were measured from:
    // every design file asks them of every member of the storey (its list of
    // related members, its sections), and the measuring turns and cuts the
    // outline.
    struct SEndLineMemo
    {
        CGPoint aOutline[6];
        int nCount = -1;
        CGPoint aPnt[2];
        double dOffset = 0.0;
        bool abCut[2] = {};
        CGLine line;
    } m_aEndLineMemo[3];
    BYTE m_bMoving = 0;
    // What the spandrel strap layout leaves along the member, and what the
    // gable restraint hardware is drawn and counted from: the brackets at the
    // blocking stations, the line fixings at the nogging stations, the
    // ceiling straps at the strap stations, the point fixings at the brace
    // points; the wall point is the restraint direction.
    CArray<double, double> m_aBlockingStations, m_aNoggingStations, m_aStrapStations;
    CGPointArray m_aBracePnts;
    CGPoint m_WallPnt;
    BYTE m_bHasWallPnt = 0;
    CGPointArray m_aMetalWorkPnts, m_aMetalWorkEndPnts;
    // The truss each metalwork item of the design sits on; rebuilt after
    // every reading of the design results, never stored.
    struct CRMetalWorkLink
    {
        CRMetalWork* pItem = nullptr;
        CRTruss* pTruss = nullptr;
    };
    CArray<CRMetalWorkLink, const CRMetalWorkLink&> m_MetalWorkTrusses;
    // Filled by the mark drawing in its measuring mode.
    CGPoint m_MarkBox[4];
    BYTE m_bMarkBoxValid = 0;
    CGMinValue<int, int> m_LinkMin;
    CGMaxValue<int, int> m_LinkMax;
    CArray<int, int> m_aStoredInfill;
    CArray<double, double> m_aStoredOpeningDist;
    BYTE m_bTransferChamfer = 1;
    // Whether the design is used mirrored: -1 not set, 0 as designed, 1 mirrored.
    int m_nStoredChamfer = 0;
    BYTE m_bChordSideFlag = 1;
    int m_nCompareValue = 0;
    UINT m_nLinkId = 0;
    CRDoubleLink m_DoubleLink;
    CRTrussGroupmarks m_Groupmarks;

    // Records owned by value.
    CRDeadLoad m_DeadLoad;
    CRLiveLoad m_LiveLoad;
    CRBracing m_Bracing;
    CRDimensions m_Dimensions;
    // The truss's own design basis; never none.
    CRCodeSettings m_CodeSettings;
    CRCodeSettings* pGetCodeSettings() { return &m_CodeSettings; }
    CRTrussAuxData* m_pAux = nullptr;

    // Values the design-file sections exchange.
    int m_nSupportType[2] = {};
    double m_dSupportHeight[2] = {};
    // Rebuilt with the time cases, never stored.
    // The first and the last support point along the axis.
    CGPoint m_OuterSupportPnt[2];
    short m_nTreatment = -1;
    short m_nSplice = -1, m_nSplicePin = 0;
    double m_dAtticRoomVertical = 0.0, m_dAtticRoomHeight2 = 0.0;
    BYTE m_bAtticRoomVertical = 0;
    BYTE m_bJoistAttic = 0;
    CString m_strApprovedBy, m_strDesignedBy;
    int m_bApproved = 0;
    BYTE m_bOverhangActive = 0;
    int m_bSmallBuilding = 0;
    int m_bLoadCCActive = 1;
    double m_dTankLoad = 0.0;
    int m_nConstrDeadMode = -1;
    int m_bDeadUplift = 0;
    double m_dDeadUplift[2] = {};
    // Plates of a wall panel; a second plate has a timber size of its own.
    short m_nWallPlateCount = 1, m_nBottomPlateCount = 1;

    CArray<BYTE, BYTE> m_aChamferEdited;
    CArray<double, double> m_aLoadValues;
    CArray<int, int> m_aIntValues;

    // The stored record of the project file (TrussSerialize.cpp).
    void Serialize(CArchive& ar) override;
    // The infill-section indexes and opening distances as the project file
    // holds them; kept as read until the infill sections are rebuilt.
    void vSerializeInfillData(CArchive& ar);

    // The member in a section view: its elevation when it runs along the
    // section line, a block per ply when it crosses it (truss/TrussSectionView.cpp).
    void vDrawInSection(CRSectionView& section);
    // The cut profiles of the chords where the member crosses the section
    // line: a box with its diagonals per timber, the design name above.
    void vDrawSectionCut(CKapDoc* pDoc, CRSectionView& section);
    // The side profile of a metal-web joist from its design file at ptStart,
    // with the braces that cross it; ptStart moves down by the profile's height.
    void vDrawJoistProfile(CDC* pDC, CRDrawContext* pContext, CGPoint& ptStart, const CObArray& aBraces);
    // Plan drawing (TrussDraw*.cpp, TrussSymbols*.cpp, TrussMarkText*.cpp).
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;
    // The truss's own output colour, kept with its auxiliary data.
    CRPrintColor* pGetColor() override;
    bool bIsShownIn(const CRShowMode& showMode) const;
    bool bGetDrawColors(CRDrawContext* pContext, int nMode, int nPass, COLORREF& crLine, COLORREF& crFill,
                        bool bSecondSweep, bool bPrevFilled);
    bool bSelectDrawColors(CRDrawContext* pContext, int nMode, int nPass, bool bSecondSweep, bool bPrevFilled);
    void vSetDxfLayer(CKapDoc* pDoc, int nPass);
    void vDrawOutline(CRDrawContext* pContext, int nMode, int nPass);
    void vDrawCentreLines(CRDrawContext* pContext, int nMode, int nPass);
    void vDrawColumn(CRDrawContext* pContext, int nMode);
    void vDrawDashedBeam(CRDrawContext* pContext, int nMode);
    void vDrawPostCross(CRDrawContext* pContext, int nMode);
    void vDrawStuds(CRDrawContext* pContext, int nMode);
    void vAddPanelSnapLines(CRPointBuffer* pBuffer, int nMode);
    // The member rectangles and scab polygons of a view level in plan; the
    // array owns what it receives.
    void vGetLevelRects(CKapDoc* pDoc, int nLevel, CGCArray<CGPointArray>& aRects);
    void vGetScabPolygons(CKapDoc* pDoc, int nLevel, CGCArray<CGPointArray>& aPolygons);
    // Bits 1 rafter, 2 ceiling, 4 collar members.
    bool bHasMemberKinds(int nFlags) const;
    double dGetDesignHeight() const;
    bool bIsUpright() const;
    void vDrawBracing(CRDrawContext* pContext, int nMode);
    bool bLadderOnLeftSide(CKapDoc* pDoc);
    // Centre-line kind 0 every member, 1 those whose centre line is hidden,
    // 2 those whose centre line is shown.
    void vDrawGableLadder(CDC* pDC, CRDrawContext* pContext, int nMode, int nCentreLineKind);
    void vDrawAttachedLadder(CDC* pDC, CRDrawContext* pContext, int nMode, int nCentreLineKind);
    // One bay from a to b on the member's side, its rails reaching out in
    // the ladder direction, its noggins across.
    void vDrawLadderBay(CRDrawContext* pContext, const CGPoint& a, const CGPoint& b, double dLadderAngle);
    // The plan ladder from the start to the end point, reaching out at the
    // across angle (TrussLadderPlan.cpp).
    void vDrawLadderPlan(CRDrawContext* pContext, const CGPoint& ptStart, const CGPoint& ptEnd, double dAcross);
    void vDrawLadderRaftersPlan(CRDrawContext* pContext, const CGPoint& ptStart, const CGPoint& ptEnd, double dAcross);
    void vDrawLadderNoggingsPlan(CRDrawContext* pContext, const CGPoint& ptStart, const CGPoint& ptEnd, double dAcross);
    void vDrawNoggingsOnLine(CRDrawContext* pContext, const CGPoint& ptStart, const CGPoint& ptEnd, double dAcross);
    // Offsets across the ladder of the intermediate noggings, none when
    // they are off for the segment.
    bool bGetInterNogginOffsets(const CRLadderSegment& segment, CArray<double, double>& aOffsets);
    void vDrawSupports(CDC* pDC, CRDrawContext* pContext);
    void vDrawJoints(CDC* pDC, CRDrawContext* pContext);
    void vDrawStrongbacks(CDC* pDC, CRDrawContext* pContext);
    void vDrawMark(CDC* pDC, CRDrawContext* pContext, int nMode);
    void vDrawMarkLeader(CRDrawContext* pContext, const CGPoint& ptBase, double dWidth, double dHeight,
                         double dAngle);
    void vDrawLoadWidth(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass);
    void vDrawViewMark(CDC* pDC, CRDrawContext* pContext, int nMode);
    // The design name, the project's girder prefix (common text 9) in front
    // for a girder; "%dx%s" with the plies for more than one ply.
    CString GetMarkText(CKapDoc* pDoc = nullptr) const;
    CString GetMarkTextWithPlies(CKapDoc* pDoc = nullptr) const;
    // Cut side point of an end on a side (0, 1, 2) of the whole member.
    CGPoint& GetCutSideEndPnt(CGPoint& ptResult, int iEnd, short nSide);
    // The layout block of the design script (TrussLayoutScript.cpp).
    void vWriteScript(CRScriptOut& out) override;
    // The view mask the mark is shown under.
    int m_nMarkViewMask = 3;

    // Plan queries (TrussPlanQueries.cpp). Side -1 is the reference line,
    // 0 and up a ply.
    CGPoint& GetEndSidePnt(CGPoint& ptResult, int nSide, int iEnd, short nMode);
    CGPoint& GetOutlinePnt(CGPoint& ptResult, int iEnd, int nSide);
    CGLine& GetExtendedAxisLine(CGLine& result, short nMode);
    // The other member's angle against this one, -180 to 180, negative when
    // it lies to the left.
    double dGetRelativeAngle(CRTruss* pOther);
    // The height of the member's cross-section.
    double dGetMemberDepth() const;
    CGLine& GetRotatedSectionLine(CGLine& result);
    bool bCrossesExtentLine(const CGLine& line, CGPoint& ptResult);
    // The extent line crosses the segment, or an end of the segment lies on it.
    bool bCrossesLine(const CGLine& line, CGPoint& ptResult) { return bCrossesExtentLine(line, ptResult); }
    // The strongback record within 20 mm of the point; false when none.
    bool bGetStrongbackDataAt(const CGPoint& p, CRStrongbackData& data) const;
    bool bFirewallBetweenExtremes(const CObArray& aWalls, int nWhich);
    CRWall* pGetFirewallBetweenExtremes(const CObArray& aWalls, int nWhich);
    // The same, with the place of the list's first fire wall already found
    // (nFirstFirewall): a caller asking of both ends looks for one once.
    CRWall* pGetFirewallBetweenExtremes(const CObArray& aWalls, int nWhich, INT_PTR iFirst);
    // Where the list's first fire wall stands; its size when it holds none.
    static INT_PTR nFirstFirewall(const CObArray& aWalls);
    void vGetPlanRect(CGPoint pts[4]);

    // Values of the design-file sections (trussdata/RDesignValues.cpp).
    // Members of this type linked to the carrier at end 1 on this side of it.
    int nCountSameTypeAtEnd1();
    bool bChamferTransferApplies(CKapDoc* pDoc, int nFamily, int nVariant);
    // The truss's chamfer goes to the design program: the option is on and
    // the transfer rule covers its type.
    bool bChamferToTransfer(CKapDoc* pDoc);
    int nGetEqualChamferCount(CKapDoc* pDoc, CRTrussAr* pTrusses);
    // The end cut angle of a straight end under a roof plane; "0" otherwise.
    CString GetRafterAngleText(int iEnd);
    CString GetRafterAnglesText();
    CString GetStoredPairText() const;
    // The dormer cheeks crossing the member, the highest truss number on each side.
    void vFindDormerCheeks(const CObArray& aTrusses, CRTruss*& pLeft, CRTruss*& pRight);
    // The design origin's distance back from the outline start; 0 for most members.
    double m_dDesignXOffset = 0.0;
    // Set when the design file's chamfer section has a non-zero "Ply".
    BYTE m_bChamferPly = 0;

    // The section "Geo_KAP" and what it writes at its places
    // (trussdata/RGeometrySection.cpp).
    void vExchangeGeometrySection(CKapDoc* pDoc, int nDirection, LPCTSTR pszFile, LPCTSTR pszMarkFile);
    void vExchangeChamferSection(CKapDoc* pDoc, int nDirection, LPCTSTR pszFile);
    void vWriteMainChamferKeys(CKapDoc* pDoc, LPCTSTR pszFile);
    void vWriteSideLists(CKapDoc* pDoc, LPCTSTR pszFile);
    // One "Truss_%d" line of the section for each member that meets or
    // crosses this one; the number written.
    virtual int nWriteTrussList(CKapDoc* pDoc, LPCTSTR pszFile, LPCTSTR pszSection);
    // The depth the related-member list gives for the member.
    int nGetDimensionHeight() const;
    // The dormer kind of the other main truss's side this dormer truss or
    // hipboard meets; -1 when that does not apply.
    int nGetDormerSideCode(CRTruss* pOther);
    // 2 for a hip end over a hip of method 1; for a hip its stored, web or
    // clearance answer whether it stays open; else 0.
    int nGetOpenHipCode(CKapDoc* pDoc, CRTruss* pOther);
    // The support keys; the roof stretches set the level of carrying members.
    void vWriteSupportKeys(CKapDoc* pDoc, LPCTSTR pszFile, const CGPointArray& aRoofStretches);
    void vWriteIntermediateJoistKeys(CKapDoc* pDoc, LPCTSTR pszFile);
    // Side line s from end to end: the side point at a cut end, else where
    // the side line meets the outline.
    CGLine& GetEndLine(CGLine& result, short nSide);
    int nGetHipCornerChamferEnd(CKapDoc* pDoc);
    // The section entries a line cuts, each text once.
    void vCollectSectionEntries(CKapDoc* pDoc, const CGLine& line, int nFlag, CStringArray& aEntries);
    // The same with the extent lines of the document's members measured
    // beforehand, one for each in order: the three side lists of one file
    // ask every member's extent.
    void vCollectSectionEntries(CKapDoc* pDoc, const CGLine& line, int nFlag, CStringArray& aEntries,
                                const CGLine* pExtents);
    // The other members whose entries that line takes, in the document's
    // order: those whose extent it crosses, those this member is linked to
    // (its linked-truss list only with nFlag 0), and bracing members along
    // it within their depth. pExtents as above, or null.
    void vGetSectionMembers(CKapDoc* pDoc, const CGLine& line, int nFlag, const CGLine* pExtents,
                            CObArray& aMembers);
    // The extent lines of the document's members in its order, for pExtents
    // above: inside a burst of design-file writes measured once for all its
    // files, which then visit only the members near their lines.
    static const CGLine* pGetExtentLines(CKapDoc* pDoc);

    // Wall and fire-wall supports in the design frame (trussdata/RTrussSupports.cpp).
    void vSearchWallSupports(CKapDoc* pDoc, const CObArray& aWalls, int nCutMode, CGPointArray& aPnts,
                             CArray<double, double>* pValues, CArray<double, double>* pHeights, CUIntArray* pFlags,
                             bool bNonSupporting, CObArray* pObjects);
    virtual void vGetWallSupportsEx(CKapDoc* pDoc, CGPointArray& aPnts, CArray<double, double>* pValues,
                                    CUIntArray* pFlags, bool bNonSupporting, CObArray* pObjects);
    virtual void vGetObjectSupports(CKapDoc* pDoc, const CGPointArray& aCandidates, CGPointArray& aPnts,
                                    CObArray* pObjects);
    // Where an end rests on a fire wall: two points at that end at the height
    // of the roof above it, and the fire wall's base height once an end.
    virtual void vGetWallBearings(CKapDoc* pDoc, CGPointArray& aPnts, CArray<double, double>& aHeights);
    // The same on the walls given, those of the member's storey: the
    // load-transfer stage asks them once for its wall supports and bearings.
    void vGetWallBearings(CKapDoc* pDoc, const CObArray& aWalls, CGPointArray& aPnts,
                          CArray<double, double>& aHeights);
    // The shared search of the roof-surface stretches and of one line.
    void vGetRoofStretches(CKapDoc* pDoc, CGPointArray& aPnts, int nSelector, bool bPostRule);
    void vSearchStretchLine(CKapDoc* pDoc, CGPoint ptA, CGPoint ptB, bool bRoofLine, int nSelector,
                            CGPointArray& aOut);
    // The walls of the candidates that carry the truss, in the order the
    // wall search finds them.
    void vGetSupportingWalls(CKapDoc* pDoc, const CObArray& aCandidates, CObArray& aWalls);
    // The walls of the list the truss rests on, each once, as the design's
    // wall supports find them.
    void vGetBearingWalls(CKapDoc* pDoc, const CObArray& aWalls, CObArray& aBearing);
    // The top of the designed members at the plan point's station, read
    // from the design file when not loaded yet; false where no member is.
    bool bGetTopLevelAt(CKapDoc* pDoc, const CGPoint& p, double& dLevel);
    // Questions about the designed chords (trussdata/RChordQueries.cpp); the
    // chords are read first when the truss holds none.
    bool bGetChordCrossings(CKapDoc* pDoc, int nKind, const CGLine& line, CGPointArray& aPnts);
    // The free span between the top chords at the height.
    bool bGetRafterSpanAt(CKapDoc* pDoc, double dHeight, CGLine& result);
    bool bGetRafterCrossingLine(CKapDoc* pDoc, const CGLine& line, CGLine& result);
    bool bGetChordAngle(CKapDoc* pDoc, int nKind, const CGLine& line, double& dAngle);
    void vGetRafterAngle(CKapDoc* pDoc, const CGLine& line, double& dAngle);
    // Level 0 the top chords, 1 the bottom chords; the parts between the
    // two stations.
    bool vGetChordParts(CKapDoc* pDoc, double a, double b, int nLevel, CGCArray<CGPointArray>& aParts);
    bool bGetDormerOpeningLines(CKapDoc* pDoc, CGLine& lineA, CGLine& lineB);
    double dGetOpeningDim(CKapDoc* pDoc, int nWhich);
    // The first joint of side 0 along the truss from its design origin.
    bool bGetFirstJointPnt(CKapDoc* pDoc, const CArray<CRZolJoint*, CRZolJoint*>& aJoints, CGPoint& ptResult);
    // The stretches between the joints of a side and the end joints, as
    // station pairs at level v along the extent line.
    bool bGetJointStretches(CKapDoc* pDoc, const CArray<CRZolJoint*, CRZolJoint*>& aJoints, int nSide,
                            CGPointArray& aOut, double v);
    // The roof pitch over the station from the roof stretches along the truss.
    double dGetRoofPitchAt(CKapDoc* pDoc, double x, bool bReverse);
    // The roof pitch at the start (0) or the end (1), in degrees, measured
    // upwards from that end; the return-span macro knows it by the first name.
    double dGetPitchAtEnd(CKapDoc* pDoc, int nEnd);
    double dGetEndRoofPitch(CKapDoc* pDoc, int nSelector);
    // The section records of the chords the line cuts.
    void vAddChordSectionEntries(CKapDoc* pDoc, const CGLine& line, CStringArray& aEntries);
    // Slope of the member from its end levels over its plan length.
    double dGetSlopeAngle() const;
    // The lowest z of the members of kinds 3 and 4; 0 without one.
    double dGetLowestMemberZ() const;
    // 3D view and scene export (Truss3D.cpp): every ply's members at the
    // truss's place; the info's member, when set, is the only one drawn.
    void vDraw3D(CRRenderer* pRenderer, bool bFaces, bool bEdges, int nMode, const CRTrussDrawInfo& info,
                 CRMetalWebMap* pWebs);
    void vWriteSceneHeader(CRRenderer* pRenderer, CKapDoc* pDoc, bool bLadder);
    // The metal-work records after the header: the truss's own items, and
    // the hanger of each load partner nearest to this truss.
    void vWriteSceneMetalWork(CKapDoc* pDoc);
    // The gable ladder in 3D (TrussLadder3D.cpp): nothing at the ceiling
    // level; with the record flag it is a block of its own in the export.
    void vDrawLadder3D(CRRenderer* pRenderer, CKapDoc* pDoc, int nLevel, double dAngle, bool bFaces, bool bEdges,
                       int nMode, bool bRecord);
    // The ladder parts in the truss's frame, for a gable ladder or a truss
    // with a ladder of at least one bay; the truss's own pieces first when asked.
    void vDrawParts3D(CRRenderer* pRenderer, CKapDoc* pDoc, int nMode, double dAngle, int nFaces, int nEdges,
                      int nDrawMode, bool bWithPieces);
    // The ladder rafters over the segments, then the noggings of the joined
    // segments; a non-zero side puts the ladder towards +y of the frame.
    void vDrawLadder3D(CRRenderer* pRenderer, const CRLadderSegmentAr& aSegments, int nSide, bool bFaces,
                       bool bEdges, int nMode);
    void vDrawLadderNoggings3D(CRRenderer* pRenderer, const CRLadderSegment& segment, int nSide, bool bFaces,
                               bool bEdges, int nMode);
    // Nogging profiles in the x-z plane (x across the ladder, z the depth).
    void vGetNogginProfile(double dDepth, CGPointArray& aPnts) const;
    void vGetInterNogginProfile(double dDepth, int nSide, double dOffset, CGPointArray& aPnts) const;
    // Ladder width, timber width and the clear width between the rafters.
    double dGetLadderClearWidth() const;
    double dGetNogginDepth() const;
    bool bIsMetalWebOrRimJoist() const;
    // Single records of the scene header, from the design file's results.
    void vWriteSceneSpan(CKapDoc* pDoc);
    void vWriteScenePitch(CKapDoc* pDoc);
    void vWriteSceneMetalWebSize(CKapDoc* pDoc);
    void vWriteSceneCantilever(CKapDoc* pDoc);
    // The cassette of the active document whose members hold this truss.
    CRCassette* pGetCassette() const;
    void vApplyPlacement3D(const CGPoint& ptOrigin);
    void vApplyPlankOffset3D(double dAxisRotation);
    // Levels of a post (trussdata/RTrussLevels.cpp): what it stands on, what
    // it reaches up to given its foot level, and where the 3D view puts it.
    bool bGetBearingLevel(CKapDoc* pDoc, double& dOut);
    bool bGetTopLevel(CKapDoc* pDoc, double dFootLevel, double& dOut);
    bool bPlacePost3D(CKapDoc* pDoc, CGPoint& ptOrigin);
    // The top of the designed members at the plan point.
    bool bGetTopHeightAt(CKapDoc* pDoc, const CGPoint& p, double& dOut);
    // Support candidates, with this truss as the carrier (trussdata/RTrussSupports.cpp).
    // False when the levels rule out that this member carries the other.
    bool bCanCarryAtLevel(const CRTruss* pCarried) const;
    // The stretch G-H of the carried member's line A-B that this member
    // bears, with its levels.
    bool bGetCarryingStretch(CKapDoc* pDoc, CRTruss* pCarried, const CGPoint& ptA, const CGPoint& ptB, CGPoint& ptG,
                             CGPoint& ptH, bool bSteelProfile);
    // Whether the other member meets this one; nEnd is the linked end, or
    // -1 where only the long sides cross.
    bool bMeetsTruss(CKapDoc* pDoc, CRTruss* pOther, bool bDefault, int& nEnd);
    bool bIsLineLinkedDiagonal(CKapDoc* pDoc);
    // One of the linked ends holds the other member.
    bool bIsLinkedTo(const CRTruss* pOther) const;

private:
    void vInitBuiltIns();
    CString strGetDesignValue(LPCTSTR pszKey) const;
};

// A persistent reference to a point of a truss: an end, an outline index
// (-1 the end's centre-line point) and a ply.
class CRIDTruss : public CRID
{
    DECLARE_SERIAL(CRIDTruss)
public:
    CRIDTruss() = default;
    // Registers with the truss at once.
    CRIDTruss(short nPly, short nEnd, short nOutline, CRTruss* pTruss);

    CGPoint& GetPnt(CGPoint& ptResult) override;
    CRID* pClone() override;
    // Seen from the other side: the other end and the ply counted from the far face.
    void vMirror();
    void vReverse() override { vMirror(); }
    // The truss is stored by its index in the document's truss list, which
    // is read before any reference (vSerializeAndRegister registers it).
    void Serialize(CArchive& ar) override;

    CRTruss* pGetTruss() const { return static_cast<CRTruss*>(m_pObject); }
    short m_nEnd = 0;
    short m_nOutline = -1;
    short m_nPly = 0;
};

// A point with a value, placed by the joist macro and kept in the
// document's joist list.
class CRJoistSOP : public CRMeasObj
{
    DECLARE_SERIAL(CRJoistSOP)
public:
    CRJoistSOP() = default;
    // The point and the plan angle in degrees.
    void vSet(const CGPoint& p, double dAngle) { m_Pnt = p; m_dValue = dAngle; }
    // Only with a document behind the archive, and from the format that added it.
    void Serialize(CArchive& ar) override;
    // Into and out of the document's joist list; nothing without a document.
    void vAdd(CKapDoc* pDoc) override;
    void vRemove(CKapDoc* pDoc) override;
    // A rhombus 100 long along the direction (the value, in degrees) and 70 wide.
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;

    CGPoint m_Pnt;
    double m_dValue = 0.0;
};

// A face of a hardware solid through the scene: filled with the bound
// texture, or its black edges; a polygon without points is refused.
void vDrawFace3D(const CGPointArray& aPolygon, bool bFaces, bool bEdges);
// The base, the base moved by the extrusion and a side face per base edge.
void vDrawPrism3D(const CGPointArray& aBase, const CGPoint& vExtrusion, bool bFaces, bool bEdges);
// Every end whose fixed-end marker is above 0.9 becomes fixed.
void vFixMarkedEnds(CRTruss& truss);
// The first truss of the list with the unique number; null when none.
CRTruss* pFindTrussByNo(CRTrussAr* pTrusses, int nNumber);
// The side mode with which the truss's design origin is placed.
int nGetPlacementRef(const CRTruss& truss);
// Compares two chamfer sets (flags and records, index 0 to 3). The state is
// 0 alike, 1 partly mirrored and partly not, 2 different, and never drops
// from 2; the result is false only for sets alike as drawn. B's records may
// be left mirrored.
bool bCompareChamferSets(const BYTE abFlagsA[4], const BYTE abFlagsB[4], const CREdgeAngles aA[4],
                         CREdgeAngles aB[4], int& nState);
int nJoistEndTypeFromCode(int nCode);
int nJoistEndCodeFromIndex(int nIndex);
int nMirrorEndType(int nType);
int nJoistAddThinWebs(int nValue);
int nJoistZeroOrOne(int nValue);
int nJoistNotZero(int nValue);

// Segments of a gable ladder: one per designed chord of the kinds a ladder
// follows, joined where they continue one another, merged into lines, cut
// to the placement and counted for noggings.
int nGetChordSegments(const CRTruss& truss, CRLadderSegmentAr& aSegments);
bool bJoinLadderSegments(CRLadderSegmentAr& aSegments);
bool bMergeSegmentLines(const CRLadderSegmentAr& aSegments, CArray<CGLine, const CGLine&>& aLines);
void ClipToPlacement(CGLine& result, const CGLine& segment, const CGLine& placement);
int nCountNoggins(const CRTruss& truss, const CGPoint& ptStart, const CGPoint& ptEnd, double& dStep, double& dEndDist);
bool bGetSegmentNoggins(const CLadderSpecification& ladder, const CGLine& placement, const CGLine& segment, int& nCount,
                        int& nInterCount, double& dEndDist);
bool bGetPitchRatio(const CArray<CGLine, const CGLine&>& aLines, const CGLine& segment, int& nIndex, double& dRatio);
// Whether two lists of doubles differ in length or in any element at the
// same place (exact: an edited value counts however small the edit).
bool bDoubleListsDiffer(const CArray<double, double>& a, const CArray<double, double>& b);
// The depth of a chord across its main line at an end; 97 when it cannot be measured.
double dGetChordDepthAtEnd(const CRChord& chord, int iEnd);
// Stations every spacing both ways from the centre within the range, sorted;
// none for a centre outside the range.
int vFillStations(double dFrom, double dTo, double dSpacing, double dCentre, CArray<double, double>& aList);
// An angle difference brought into 0 to below 180 degrees.
double dFoldToHalfTurn(double d);
// The greatest minus the least x of the points; 0 for none.
double dGetXExtent(const CGPointArray& aPnts);
// A when it is strictly nearer to R in plan, else B.
CGPoint GetNearerPnt(const CGPoint& a, const CGPoint& b, const CGPoint& r);
// Unit vector across P-Q in the vertical plane through it.
CGPoint GetVerticalNormal(const CGPoint& p, const CGPoint& q);
bool bAnyPntNearX(const CGPointArray& aPnts, double x, double dTol);
// How wide a supporting member is where the point lies: its bracing
// record's end value (id 1 or 2) of the end nearer the point; 400 when it is
// not set or there is no member.
double dGetSupportWidth(const CObject* pSupport, const CGPoint& p);
// The same number of points, each pair within 10 in x.
bool bPointListsMatch(const CGPointArray& a, const CGPointArray& b);

// A's manual entries naming B, and B's incoming entries from A.
int nCountTransfersBetween(CRTruss* pA, CRTruss* pB);

// Which member kinds a 3D level shows of a truss that is drawn by members.
bool bShowMemberKind3D(int nKind, int nLevel, bool bCollarAtRafter);
template <class V, class T> class CGExtremeValue;
// The loose timber of the variant lying along the member beside its
// midpoint, each offered with its top height there.
void vFindParallelTimber(CKapDoc* pDoc, CRTruss* pMember, short nVariant, CGExtremeValue<double, CRTruss*>& tracker);
// The pieces of the text between the separators; none for an empty text.
void vSplitText(const CString& strText, const CString& strSeparator, CStringArray& aPieces);
// The bearing rectangle of one support in the scene export: the support's
// width along the truss, the truss's thickness across it.
void vDrawSupportMarker3D(const CGPoint& ptSupport, double dSupportWidth, double dAngle, double dThickness);

// The timber-size id that holds the depth a design-script layout block
// carries; -1 when the member type has none.
int nGetDepthMemberId(const CRTrussType& type);
