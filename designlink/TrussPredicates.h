// Questions the whole program asks about a framed member's type, the
// project settings that steer chamfers and dormers, and the members that
// share a trussmark. Nothing here keeps state; the document is the active
// one where none is passed.
#pragma once

#include "platform/afx/AfxColl.h"

class CGPoint;
class CGPointArray;
class CKapDoc;
class CRCommon;
class CRTruss;

bool bIsVariant1or14(int nVariant);
// The ceiling kinds of loose timber.
bool bIsLooseTimber1or14(const CRTruss* pTruss);
bool bIsVariant0or13(int nVariant);
// The rafter kinds of loose timber.
bool bIsLooseTimber0or13(const CRTruss* pTruss);
bool bIsLooseTimberTrimmer(const CRTruss* pTruss);
bool bIsCatalogueTypeWithSubType(int nCatalogueIndex);
bool bFamilyHasSubTypes(int nFamily);
bool bIsHipOrHipCornerTruss(const CRTruss* pTruss);
// A wind brace whose two ends stand more than 10 apart in height.
bool bIsSlopedWindBrace(const CRTruss* pTruss);
bool bIsChordKind4or15(int nKind);
bool bIsChordKind7(int nKind);
bool bIsChordKind1to3(int nKind);
bool bIsShapeCode161(const CRTruss* pTruss);
bool bShareEnd1Shape161(const CRTruss* pA, const CRTruss* pB);
bool bNearlyEqual005(double a, double b);
// Every point on one side of the line from p1 towards p2; true for fewer
// than two points.
bool bAllOnOneSide(const CGPoint& p1, const CGPoint& p2, const CGPointArray& aPnts);
bool bIsCommonIntZero(int nSetting);

bool bChamferRuleRoofLine0(const CRCommon& common);
bool bChamferRuleRoofLine1(const CRCommon& common);
bool bChamferRuleAny(const CRCommon& common);
// Dormers count only from the design program's release that knows them.
bool bAllHaveDormer(CKapDoc* pDoc, const CObArray& aTrusses);
bool bTrussHasDormer(CKapDoc* pDoc, const CRTruss* pTruss);

// Whether the timber-size record holds what a measuring kind needs.
bool bHasDimensionsForKind(const CRTruss& truss, int nKind);

// The supports of the truss in the active document: the highest z (0
// without any) and the number of support points.
void dGetHighestSupportZ(CRTruss* pTruss, double& dHighestZ, int& nCount);
// The same with the peak flag: some support pair rises by 1 or more into a
// point from which another pair falls by 1 or more.
int nGetSupportInfo(CRTruss* pTruss, double& dHighestZ, int& nCount, bool& bPeak);

CRTruss* pFindTrussByMarkIn(const CObArray& aTrusses, const CString& strMark);
// Among the trusses on layers the active view shows.
CRTruss* pFindVisibleTrussByMark(const CString& strMark);
// How many members of the main truss array stand for this truss's mark.
int nCountSameMark(CRTruss* pTruss, CKapDoc* pDoc);
bool bIsOnlyTrussWithMark(const CRTruss* pTruss, const CObArray& aTrusses);
bool bContainsMark(const CObArray& aTrusses, const CString& strMark);
bool bContainsZqpName(const CObArray& aTrusses, const CString& strName);
bool bMarkHasSeveralGroups(CKapDoc* pDoc, const CString& strMark);
bool bMarkPartlyHidden(CKapDoc* pDoc, const CString& strMark);
bool bAnyHiddenDesignedTruss();
bool bGetTrussesOnLayer(int nLayer, CObArray& aTrusses);
// Drops the trusses on layers the active view hides; without a view all stay.
void vKeepTrussesOnShownLayers(CKapDoc* pDoc, CObArray& aTrusses);

// Two trussmarks compared for the design order: steepest top chords first
// (within 0.1 degrees alike), then by family, variant and mark.
class CRMarkSortPair
{
public:
    bool bSetEntry(int nEntry, const CString& strMark);
    // Entry 0 is to be placed after entry 1.
    bool bFirstGoesAfter() const;
    // After an exchange the second mark is the one the others are compared with.
    void vTakeSecond();

    short m_nFamily[2] = {};
    short m_nVariant[2] = {};
    double m_dPitch[2] = {};
    CString m_strMark[2];
};
