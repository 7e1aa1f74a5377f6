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
    CRTruss* pFindTrussOnLine(const CObArray& aTrusses, const CGPoint& p) const;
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
