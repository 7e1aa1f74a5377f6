// An infill section: the stretch of roof or ceiling between a profile truss
// and a second truss (or a drawn line) that loose timber fills instead of
// trusses. The section is held by the trusses it touches, keeps the settings
// of its property page and the outline the last layout found, and lists the
// member trusses that layout made (the document owns them).
#pragma once

#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "mainframe/PObBaseAr.h"
#include "truss/TrussAr.h"

class CArchive;
class CKapDoc;
class CRTruss;
class CRSelAr;
class CRDrawContext;
class CRFormats;
class CROpening;
class CRRoofSurface;
class CString;

class CRInfillSection
{
public:
    // The four outline corners in the order 1, 2, 3, 4.
    struct COutline
    {
        CGPoint m_pnt[4];
    };

    CRInfillSection();
    CRInfillSection(CRTruss* pProfileTruss, CRTruss* pSecondTruss, bool bUnclamped);
    CRInfillSection(CRTruss* pProfileTruss, const CGPoint& pntLineStart, const CGPoint& pntLineEnd);
    ~CRInfillSection();
    CRInfillSection(const CRInfillSection&) = delete;
    CRInfillSection& operator=(const CRInfillSection&) = delete;

    void vSetDefaults();
    void vStoreComputedState();
    void vCopyFrom(const CRInfillSection& other);
    bool bHasChanged() const;
    bool bPointArrayChanged(const CGPointArray& aNow, const CGPointArray& aLast) const;

    bool bUsesTruss(const CRTruss* pTruss) const { return pTruss == m_pProfileTruss || pTruss == m_pSecondTruss; }
    bool bIsProfileTruss(const CRTruss* pTruss) const { return pTruss == m_pProfileTruss; }
    bool bProfileIsHip() const;
    bool bBinderNotOnTop() const { return !(m_bDormer && m_nBinderLevel == 1); }
    bool bAtticEnabled() const;
    bool bHasDesignedMember() const;

    bool bGetCentre() const { return m_bCentre; }
    void vSetCentre(bool b) { m_bCentre = b; }
    bool bGetEavesBeam() const { return m_bEavesBeam; }
    void vSetEavesBeam(bool b) { m_bEavesBeam = b; }
    double dGetSpacing() const { return m_dSpacing; }
    void vSetSpacing(double d) { m_dSpacing = d; }
    double dGetAtticJoistSpacing() const { return m_dAtticJoistSpacing; }
    void vSetAtticJoistSpacing(double d) { m_dAtticJoistSpacing = d; }
    int nGetAtticJoistDir() const { return m_nAtticJoistDir; }
    void vSetAtticJoistDir(int n) { m_nAtticJoistDir = n; }
    int nGetBinderLevel() const { return m_nBinderLevel; }
    void vSetBinderLevel(int n) { m_nBinderLevel = n; }
    int nGetCeilingJoistDir() const { return m_nCeilingJoistDir; }
    void vSetCeilingJoistDir(int n) { m_nCeilingJoistDir = n; }
    int nGetCollarDir() const { return m_nCollarDir; }
    void vSetCollarDir(int n) { m_nCollarDir = n; }

    void vSetOutline(const COutline& outline);
    COutline& GetOutline(COutline& outline) const;

    void vAddMember(CRTruss* pTruss, CKapDoc* pDoc);
    void vSetMemberLayers();
    static void vSetMemberHeight(CRTruss* pTruss, double dLevel);

    void Serialize(CArchive& ar);

    // Geometry of the outline (RInfillGeometry.cpp).
    bool bBuildOutline(double dBaseAngle);
    bool bClipToOutline(const CGPoint& p, const CGPoint& q, CGPoint& ptOut1, CGPoint& ptOut2) const;
    bool bGetChordThrough(const CGPoint& p, double dDir, double dInset1, double dInset2, CGPoint& ptOut1,
                          CGPoint& ptOut2) const;
    bool bBoxInOutline(const CGPointArray& aBox) const;
    void vShrinkOutline(const CGPoint& p1, const CGPoint& p2, double dDir);
    void vProjectOpeningToProfile(double dAcross, const CGPointArray& aBox, CGPointArray& aOut) const;
    void vSnapToRafterOpenings(CGPointArray& aStart, CGPointArray& aEnd) const;
    CRTruss* pGetTrussAt(const CGPoint& p) const;
    // The profile or second truss within 1 of the point.
    CRTruss* pGetBoundingTrussAt(const CGPoint& p) const;
    CRTruss* pFindTrussOnLine(const CObArray& aTrusses, const CGPoint& p) const;
    // Among the trusses of the profile truss's storey (all while storeys work
    // together).
    CRTruss* pFindTrussOnLine(CKapDoc* pDoc, const CGPoint& p) const;
    void vGetStoreyTrusses(CKapDoc* pDoc, CObArray& aTrusses) const;
    // The openings of the profile truss's storey (all while storeys work
    // together): those the section's members are laid around.
    void vGetStoreyOpenings(CKapDoc* pDoc, CObArray& aOpenings) const;
    bool bTrussAlongLine(CKapDoc* pDoc, const CGPoint& u, const CGPoint& v) const;

    // Member stations and lines (RInfillSpacing.cpp); producers append to
    // both arrays in step.
    void vDistributeAcross(const CGPoint& a, const CGPoint& b, double dAcross, double dAlong, double dSpacing,
                           CGPointArray& aStart, CGPointArray& aEnd) const;
    void vDistributeAcrossOpenings(const CGPoint& a, const CGPoint& b, double dAcross, double dAlong,
                                   double dSpacing, CGPointArray& aStart, CGPointArray& aEnd) const;
    void vDistributeBetweenLines(const CGPoint& ptOrigin, const CGPoint& ptLimit, const CGPoint& ptLineStart,
                                 const CGPoint& ptLineEnd, double dDir, double dOffset, double dSpacing,
                                 CGPointArray& aStart, CGPointArray& aEnd) const;
    void vDistributeClipped(const CGPoint& ptOrigin, const CGPoint& ptLimit, double dDir, double dOffset,
                            double dSpacing, CGPointArray& aStart, CGPointArray& aEnd) const;
    void vGetSpanLimits(double dDir, CGPoint& ptFirst, CGPoint& ptLast) const;
    void vGetSupportLine(CGPoint& a, CGPoint& b) const;
    void vGetEavesBeamLines(double dAcross, CGPointArray& aStart, CGPointArray& aEnd) const;
    void vGetParallelLines(double dAcross, CGPointArray& aStart, CGPointArray& aEnd) const;
    void vProjectToFarSide(double dAcross, const CGPointArray& aIn, CGPointArray& aOut) const;

    // Ranges, levels and the roof over the section (RInfillLevels.cpp).
    bool bGetBinderRange(CKapDoc* pDoc, double dAcross, CGPoint& s1, CGPoint& s2);
    void vRaiseAlongSupports(CKapDoc* pDoc, CGPointArray& aPnts) const;
    double dGetBinderDrop() const;
    CRRoofSurface* pGetRoofSurface(CKapDoc* pDoc) const;

    // Member marks and links (RInfillLinks.cpp).
    CString strGetMemberMark(CRFormats* pFormats, CRTruss* pNew, const CRTrussAr& aGroup) const;
    void vLinkMemberEnd(CKapDoc* pDoc, CRTruss* pMember, short iEnd);
    void vLinkMemberEndTo(CRTruss* pMember, short iEnd, const CRTrussAr& aList, const CObArray& aTrusses,
                          const CObArray& aSurfaces);
    void vLinkMembers();
    void vMoveBindersLast(CKapDoc* pDoc);
    void vSetLoadSpacing(CKapDoc* pDoc, const CObArray& aTrusses) const;

    // Joint lines (RInfillJoints.cpp); for chords 2 and 3 only starts are made.
    void vGetJointLines(CKapDoc* pDoc, double dAcross, int nChord, CGPointArray& aStart,
                        CGPointArray* pEnd = nullptr);
    void vGetJointLinesOf(CKapDoc* pDoc, CRTruss* pTruss, double dAcross, int nChord, CGPointArray& aStart,
                          CGPointArray* pEnd = nullptr);
    // The profile truss's own joints, kept to its span, as points of a chord
    // mode; type-14 joints in the second list.
    void vGetProfileJointPnts(CKapDoc* pDoc, CRTruss* pTruss, int nMode, CGPointArray& aPnts,
                              CGPointArray& aType14Pnts);

    // The layout of one section (RInfillCompute.cpp).
    void vCompute(CKapDoc* pDoc);
    void vClearMembers(CKapDoc* pDoc, CRTrussAr& aMembers);
    void vFindJointSupports(CKapDoc* pDoc);
    void vFindWallSupports(CKapDoc* pDoc);
    void vFindJointsAndOpenings(CKapDoc* pDoc, double dAcross);
    void vGetOpeningSegments(CKapDoc* pDoc, double dAcross, int nLevel, CGPointArray& aSegments);

    // Layouts of the distributed members (RInfillLayouts.cpp).
    void vGetCeilingJoistLines(CKapDoc* pDoc, double dAcross, CGPointArray& aStart, CGPointArray& aEnd);
    void vGetCrossJoistLines(double dAcross, CGPointArray& aStart, CGPointArray& aEnd);
    void vGetDormerJoistLines(CKapDoc* pDoc, double dAcross, CGPointArray& aStart, CGPointArray& aEnd);
    void vGetDormerCrossJoistLines(CKapDoc* pDoc, double dAcross, CGPointArray& aStart, CGPointArray& aEnd);
    void vGetCollarLines(CKapDoc* pDoc, double dAcross, CGPointArray& aStart, CGPointArray& aEnd);
    void vGetAtticJoistLines(CKapDoc* pDoc, double dAcross, CGPointArray& aStart, CGPointArray& aEnd);
    void vGetRafterLines(CKapDoc* pDoc, CRTrussAr& aRidge, double dAcross, CGPointArray& aStart,
                         CGPointArray& aEnd);
    void vFindDormerHips(const CObArray& aTrusses, CRTrussAr& aHips) const;
    void vDropDormerRidgePnts(const CRTrussAr& aHips, CGPointArray& aRidgePnts) const;

    // Openings in the section (RInfillOpenings.cpp).
    void vCollectOpenings(CKapDoc* pDoc, double dAcross, int nLevel, CPBaseAr<CROpening*>& aOut) const;
    void vFindBindersBeside(CROpening* pOpening, const CGLine& line, CRTruss*& pBefore, CRTruss*& pAfter) const;
    void vGetTrimmerJoistLines(CKapDoc* pDoc, double dAcross, CArray<CGLine, const CGLine&>& aOut);
    void vGetOpeningRafterLines(CROpening* pOpening, CKapDoc* pDoc, double dAcross, int nVariant,
                                CGPointArray& aOut) const;
    void vGetRafterLinesAroundOpenings(CKapDoc* pDoc, CRTrussAr& aRidge, double dAcross,
                                       CArray<CGLine, const CGLine&>& aOut);

    // The member steps (RInfillMembers.cpp).
    void vCreateBinders(CKapDoc* pDoc, double dAcross);
    void vCreateCeilingJoists(CKapDoc* pDoc, double dAcross);
    void vCreateTrimmerJoists(CKapDoc* pDoc, double dAcross);
    void vCreateCollars(CKapDoc* pDoc, double dAcross);
    void vCreateEavesBeams(CKapDoc* pDoc, double dAcross);
    void vCreateAtticJoists(CKapDoc* pDoc, double dAcross);
    void vCreatePurlins(CKapDoc* pDoc, double dAcross);
    void vCreateRafters(CKapDoc* pDoc, double dAcross, CRTrussAr& aRidge);
    void vCreateRidgeBeams(CKapDoc* pDoc, double dAcross, CRTrussAr& aRidge);
    void vCreateCollarBinders(CKapDoc* pDoc, const CGPointArray& aStart, const CGPointArray& aEnd);
    void vGetCollarBinderLines(const CGPointArray& aCollarStart, const CGPointArray& aCollarEnd,
                               const CGPointArray& aRafterOpenings, double dAcross, CGPointArray& aStart,
                               CGPointArray& aEnd) const;
    void vGetBinders(CRTrussAr& aOut) const;
    void vGetAtticJoists(CRTrussAr& aOut) const;
    void vDrawUndesigned(CRTruss* pTruss, CRDrawContext* pDC);
    void vGetPreviewLines(CKapDoc* pDoc, CGPointArray& aStart, CGPointArray& aEnd);

    // Document entries and commands (RInfillSectionDoc.cpp).
    void vCollectTrusses(CRTrussAr& aBounding, CRTrussAr& aMembers) const;
    bool bAllowsCommand(UINT nCommandId, CRTruss* pTruss, CKapDoc* pDoc) const;
    void vFilterSelection(UINT nCommandId, CRSelAr& selection) const;
    void vDetach();
    // Out of the section lists of its trusses and members, both links cleared.
    void vLeaveTrussLists();
    void vRemove(CKapDoc* pDoc);
    void vDeleteMembers(CKapDoc* pDoc);

    CRTruss* m_pProfileTruss = nullptr;
    CRTruss* m_pSecondTruss = nullptr;
    CGPoint m_pntLineStart, m_pntLineEnd;
    CRTrussAr m_arMembers;
    bool m_bCentre = false;
    bool m_bEavesBeam = false;
    double m_dSpacing = 600.0;
    double m_dAtticJoistSpacing = 600.0;
    int m_nAtticJoistDir = 0;
    int m_nBinderLevel = 1;
    int m_nCeilingJoistDir = 0;
    int m_nCollarDir = 0;
    CGPoint m_pntProfileStart, m_pntProfileEnd;
    CGPoint m_pntFarStart, m_pntFarEnd;
    CGPoint m_pntCorner1, m_pntCorner2, m_pntCorner3, m_pntCorner4;
    bool m_bStartJoint = false, m_bEndJoint = false;
    CGPoint m_pntStartJoint, m_pntEndJoint;
    CGPointArray m_arCeilingOpenings;
    CGPointArray m_arRafterOpenings;
    CGPointArray m_arProfileJoints;
    bool m_bDormer = false;
    bool m_bSiteCutOpening = false;
    bool m_bUnclamped = false;

    // What the last layout was made from; the change test compares with it.
    struct CLast
    {
        CGPoint m_pntCorner1, m_pntCorner2, m_pntCorner3, m_pntCorner4;
        bool m_bStartJoint = false, m_bEndJoint = false;
        CGPoint m_pntStartJoint, m_pntEndJoint;
        bool m_bSiteCutOpening = false;
        CGPointArray m_arCeilingOpenings, m_arRafterOpenings, m_arProfileJoints;
        bool m_bDormer = false, m_bCentre = false, m_bEavesBeam = false;
        double m_dSpacing = 0.0, m_dAtticJoistSpacing = 0.0;
        int m_nAtticJoistDir = 0, m_nBinderLevel = 0, m_nCeilingJoistDir = 0, m_nCollarDir = 0;
    } m_last;

private:
    void vEnterInTrussLists();
    // The member takes its mark within the group, joins it, and goes into
    // the document and the section.
    void vAddMarked(CKapDoc* pDoc, CRTruss* pMember, CRTrussAr& aGroup);
    void vAddCeilingJoists(CKapDoc* pDoc, const CGPointArray& aStart, const CGPointArray& aEnd, CRTrussAr& aGroup);
    bool bBindersComeLater() const;
    // End 0 on the profile truss, end 1 on the second truss or the truss along the line.
    void vLinkAcross(CKapDoc* pDoc, CRTruss* pMember, short nCodeOnLine);
    void vTurnBindersIntoFloorJoists(CKapDoc* pDoc);
    void vDistributeTemplate(const CGPoint& a, const CGPoint& b, const CGPoint& ptFirst, const CGPoint& ptLast,
                             double dAcross, double dOffset, double dSpacing, bool bFromLast, CGPointArray& aStart,
                             CGPointArray& aEnd) const;
};

class CGLine;

// Member lines are the points at one index of a start and an end array; a
// segment list is one array read as consecutive pairs.
void vSplitLines(const CArray<CGLine, const CGLine&>& aLines, CGPointArray& aStart, CGPointArray& aEnd);
// The plan crossing of AB and PQ, its z taken along AB.
bool bIntersectSegmentsZ(const CGPoint& a, const CGPoint& b, const CGPoint& p, const CGPoint& q, CGPoint& ptOut);
void vCutLineAtGap(CGPointArray& aStart, CGPointArray& aEnd, INT_PTR i, CGPoint ptGap1, CGPoint ptGap2);
void vCutLinesBetween(CGPointArray& aStart, CGPointArray& aEnd, const CGPoint& a, const CGPoint& b,
                      const CGPoint& c, const CGPoint& d);
void vCutLinesAtOpenings(const CGPointArray& aProfileSide, const CGPointArray& aFarSide, CGPointArray& aStart,
                         CGPointArray& aEnd);
void vCutLinesAtTrusses(const CObArray& aTrusses, CGPointArray& aStart, CGPointArray& aEnd);
void vGetPiecesToHips(const CObArray& aTrusses, const CGPointArray& aStart, const CGPointArray& aEnd,
                      CGPointArray& aOut1, CGPointArray& aOut2);
void vTakeLinesCrossingTrusses(CGPointArray& aStart, CGPointArray& aEnd, CRTrussAr& aTrusses, CGPointArray& aOut1,
                               CGPointArray& aOut2);
void vDropLinesNearSegments(const CGPointArray& aSegments, CGPointArray& aStart, CGPointArray& aEnd, double dDist);
void vDropPointsOnSegments(const CGPointArray& aSegments, CGPointArray& aPoints);
// In truss coordinates (x along the truss, z height): the slope in degrees of
// the segment over the station, sloped segments first.
bool bGetSlopeAt(const CGPointArray& aSegments, double dStation, double& dAngle);
// Stations along a run of length dRun at the spacing: whole spacings from the
// start, and one more midway in a remainder above the spacing.
void vGetSpacingStations(double dRun, double dSpacing, CArray<double, double>& aStations);

// Setting numbers: 0 spacing, 1 centre, 2 attic-joist spacing, 3 attic-joist
// direction, 4 binder level, 5 ceiling-joist direction, 6 eaves beam, 7 dormer.
bool bSameInfillValue(int nSetting, const CPBaseAr<CRInfillSection*>& aSections);

// The sections of the trusses, each once, in truss order; appended to aOut.
void vGetInfillSectionsOfTrusses(const CObArray& aTrusses, CPBaseAr<CRInfillSection*>& aOut);
void vSerializeInfillSections(CRTrussAr& aMainTrusses, CArchive& ar);
// Every section of the document's main trusses, or of the given trusses,
// laid out again, each once.
void vRecomputeInfillSections(CKapDoc* pDoc);
void vRecomputeInfillSectionsOfTrusses(CKapDoc* pDoc, const CObArray& aTrusses);

// Probe points near the ends of a line or a truss, two beside each end.
void vGetLineProbePnts(const CGPoint& ptStart, const CGPoint& ptEnd, CGPointArray& aOut);
void vGetTrussProbePnts(CRTruss* pTruss, CGPointArray& aOut);
// The infill thickness of a loose-timber variant in the project's catalogue.
double dGetInfillThickness(CKapDoc* pDoc, int nVariant);
// Level 0 takes every opening, 1 those in the ceiling, 2 those in the rafters.
bool bOpeningAtLevel(int nLevel, const CROpening* pOpening);
// The nearest station of the opening's box along the line, measured in the
// direction; 0 behind the start.
double dOpeningStation(const CGLine& line, double dDir, CKapDoc* pDoc, const CROpening* pOpening);
// Each point onto the lowest roof surface above the level that holds it.
void vLiftPointsToRoof(CKapDoc* pDoc, double dLevel, CGPointArray& aPnts);
// The nearest and farthest reach of the opening from the line, on the normal
// through the line's middle.
void vGetOpeningDepth(CROpening* pOpening, const CGLine& line, CGPoint& ptNear, CGPoint& ptFar);
// Trimmer joists from the start towards the line, between the two binders.
void vDistributeBetweenBinders(const CGPoint& ptStart, const CGLine& line, const CGLine& binder1,
                               const CGLine& binder2, double dSpacing, CArray<CGLine, const CGLine&>& aOut);
