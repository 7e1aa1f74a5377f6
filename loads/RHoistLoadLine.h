// A load line: a drawn line across or along trusses that puts a stationary
// line load (per load case, a value at each end) and/or the moving point
// load of a hoist on them. Lines with the same mark form one run, the travel
// path of one hoist. A roving load line stands for the roving load of one
// span of a truss and is made by the model, never drawn.
#pragma once

#include "drawing/RLine.h"
#include "loads/RHoistLoadData.h"
#include "loads/RHoistLoadDefaults.h"
#include "loads/RLoadArea.h"
#include "platform/afx/AfxTempl.h"

class CGPointArray;
class CKapDoc;
class CRHoistLoadLineAr;
class CRTimeCaseData;
class CRTimeCaseDataAr;
class CRTruss;
class CRTrussAr;

// One load case of a load line: index 0 the line load at From, index 1 at
// To, in newtons per metre.
class CRHoistInfo : public CRLoadInfo
{
public:
    // Holds no values until its stored ones are read.
    CRHoistInfo() = default;
    // Two zero values.
    CRHoistInfo(const CString& strName, int nNumber) : CRLoadInfo(strName, nNumber, 2) {}
    explicit CRHoistInfo(const CRLoadInfo& src) : CRLoadInfo(src) {}

    // Any index but 0 and 1 reads 0 and takes no value.
    double dGetValue(int nIndex) const;
    void vSetValue(int nIndex, double dValue);
};

class CRHoistLoadLine : public CRLine
{
    DECLARE_SERIAL(CRHoistLoadLine)
public:
    enum { MARK_LEFT = 0, MARK_CENTRE = 1, MARK_RIGHT = 2 };
    enum { MARK_ABOVE = 0, MARK_MIDDLE = 1, MARK_BELOW = 2 };
    enum { LEVEL_CEILING = 0, LEVEL_RAFTER = 1 };
    enum { TYPE_STATIONARY = 0, TYPE_MOVING = 1, TYPE_BOTH = 2 };
    // Attributes compared by bSameValue.
    enum {
        SAME_LINE_TYPE = 1, SAME_THICKNESS, SAME_FROM_X, SAME_TO_X, SAME_FROM_Y, SAME_TO_Y, SAME_DEAD, SAME_MARK,
        SAME_MARK_HORZ, SAME_MARK_VERT, SAME_LEVEL, SAME_LIVE, SAME_FULL_FIRST, SAME_FULL_LAST, SAME_SHARE_FACTOR,
        SAME_THIRD, SAME_THIRD2, SAME_TYPE, SAME_WIDTH
    };

    // Empty, for reading.
    CRHoistLoadLine() = default;
    // Styled from the project's hoist-load defaults; the mark stays empty
    // for the command to fill from the mark template.
    CRHoistLoadLine(CKapDoc* pDoc, const CGPoint& ptFrom, const CGPoint& ptTo);
    ~CRHoistLoadLine() override;
    CRHoistLoadLine(const CRHoistLoadLine&) = delete;
    CRHoistLoadLine& operator=(const CRHoistLoadLine&) = delete;

    void Serialize(CArchive& ar) override;
    int bEditProperties(CRSelAr* pSelection) override;
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;

    // The largest distance between the hoist positions along a truss the
    // line runs along.
    virtual double dGetWidth();
    virtual bool bIsRoving() const { return false; }

    // Every line of the list agrees on the attribute; true for none.
    // Doubles agree within 0.01, texts exactly.
    static bool bSameValue(int nAttribute, const CArray<CRHoistLoadLine*, CRHoistLoadLine*>& aLines);

    // Copies the value list of each of the line's cases into the list's
    // case of the same name; unmatched entries stay.
    void vFillCaseValues(CArray<CRHoistInfo*, CRHoistInfo*>& aCases) const;
    void vSetCases(const CArray<CRHoistInfo*, CRHoistInfo*>& aCases);
    bool bHasCases() const { return m_aCases.GetSize() > 0; }
    void nGetCaseIds(CArray<int, int>& aIds) const;
    bool bHasCase(int nNumber) const;
    // Each case with two zero values.
    void vSetCaseCount(int nCount);
    // An index outside the cases raises the invalid-argument error.
    CRHoistInfo* pGetCase(INT_PTR nIndex) const;
    INT_PTR nGetCaseCount() const { return m_aCases.GetSize(); }
    CGLine GetLine() const { return CGLine(m_ptStart, m_ptEnd); }

    // The loads the line puts on the trusses (loads/RHoistLoadTrusses.cpp),
    // rebuilt by every model update with the line's run.
    virtual void vRebuildTrussMap(const CRTrussAr& aTrusses, const CRHoistLoadLineAr& aRun, CKapDoc* pDoc = nullptr);
    // The design file's "Point" and "Line" entries of the truss.
    virtual void vApplyToTruss(CRTruss* pTruss, CStringArray& aPoints, CStringArray& aLines) const;
    virtual void vCollectLoadData(const CRTruss* pTruss, CRHoistLoadDataAr& aList) const;
    void vCopyAttributes(CRHoistLoadData& record) const;
    CRHoistLoadData* pGetTrussLoad(const CRTruss* pTruss) const;
    bool bIsCandidate(CKapDoc* pDoc, CRTruss* pTruss);
    // Runs along the truss; the overlap lies on the line.
    bool bIsAlong(CRTruss* pTruss, CGLine& overlap);
    // Meets the truss's axis or one of its faces.
    bool bIntersectTruss(CRTruss* pTruss, CGPoint& pt);
    bool bCrosses(CRTruss* pTruss, const CRTrussAr& aTrusses, CGPoint& pt);
    // The crossed trusses nearest the From point first.
    void vFindTrusses(CKapDoc* pDoc, const CRTrussAr& aTrusses, CRTrussAr& aAlong, CRTrussAr& aCrossed);
    // The line load of the case at the point, varying along the whole run.
    double dGetValueAt(const CGPoint& pt, const CRHoistLoadLineAr& aRun, int nNumber) const;
    // Newtons on the segment.
    double dGetSegmentLoad(const CGPoint& a, const CGPoint& b, const CRHoistLoadLineAr& aRun, int nNumber) const;
    // The half of the stretch to the other truss that lies at this one.
    double dGetHalfLoad(const CGPoint& ptOther, const CGPoint& ptThis, const CRHoistLoadLineAr& aRun,
                        int nNumber) const;
    CRTruss* pNearestTruss(const CGPoint& pt, const CRTrussAr& aTrusses, CGPoint& ptOut);
    CGLine GetSegmentTo(const CGPoint& pt, CRTruss* pTruss);
    // The path beyond this line's end along the other load lines meeting
    // there, each piece with whether it ends at a truss.
    void vExtendIntervals(CKapDoc* pDoc, const CGPoint& ptEnd, const CRTrussAr& aTrusses,
                          CArray<CGLine, const CGLine&>& aSegments, CArray<int, int>& aEndsAtTruss);
    double dGetEndLoad(const CArray<CGLine, const CGLine&>& aSegments, bool bEndsAtTruss,
                       const CRHoistLoadLineAr& aRun, int nNumber) const;
    void vDistributeCrossed(CKapDoc* pDoc, const CRTrussAr& aTrusses, const CRTrussAr& aCrossed,
                            const CRHoistLoadLineAr& aRun);
    void vDistributeAlong(const CRTrussAr& aAlong, const CRHoistLoadLineAr& aRun);
    void vClearTrussLoads();

    // Time cases (loads/RTimeCaseBuild.cpp): the hoist positions of the
    // line, ordered along it from its From point.
    void vCollectTimeCases(CKapDoc* pDoc, CRTimeCaseDataAr& aList);
    // One position where the line crosses each truss; the count made.
    virtual int nFindTrusses(const CRTrussAr& aCrossed, CRTimeCaseDataAr& aList);
    // Positions along a truss the line runs along.
    void vSplitLoad(CKapDoc* pDoc, CRTruss* pTruss, CRTimeCaseDataAr& aList);
    // The hoist's stations along the segment.
    virtual void GetBandPnts(CKapDoc* pDoc, const CGLine& segment, CGPointArray& aPnts);
    virtual CRTimeCaseData* pNewTimeCaseData() const;
    // The share of the moving load at a position and at each neighbour.
    void vGetShares(bool bFirst, bool bLast, double& dMain, double& dNeighbour) const;

    CString m_strMark;
    short m_nMarkHorz = 0;
    short m_nMarkVert = 0;
    short m_nLevel = LEVEL_CEILING;
    short m_nType = TYPE_STATIONARY;
    double m_dShareFactor = 1.0;
    CRMovingLoad m_Load;
    // Kept with the first; only old files use its third value.
    CRMovingLoad m_Load2;
    BYTE m_bFullFirst = 0;
    BYTE m_bFullLast = 0;
    double m_dParallelSpacing = 600.0;

protected:
    void vCopyInto(CRHoistLoadLine& copy) const;
    void vDeleteCases();
    // Files before 537 held one line load in the third values.
    void vMakeOldCase(CKapDoc* pDoc);

    CArray<CRHoistInfo*, CRHoistInfo*> m_aCases;
    void vStoreTrussLoad(CRTruss* pTruss, CRHoistLoadData* pRecord);
    // Truss to its CRHoistLoadData; owned.
    CMapPtrToPtr m_mapTrussLoads;
    // A roving line's stations along its truss; owned.
    CRHoistLoadDataAr m_aRovingData;

private:
    void vDrawMark(CDC* pDC, CRDrawContext* pContext, int nMode);
};

// The load line of a truss's roving load along one of its spans.
class CRRovingLoadLine : public CRHoistLoadLine
{
    DECLARE_SERIAL(CRRovingLoadLine)
public:
    // Empty, for creation by class name.
    CRRovingLoadLine() = default;
    // Loads and mark from the project's roving-load defaults.
    CRRovingLoadLine(CKapDoc* pDoc, CRTruss* pOwner, const CGLine& span);
    ~CRRovingLoadLine() override = default;

    double dGetWidth() override;
    bool bIsRoving() const override { return true; }
    // Stations from From to To no farther apart than the project's roving spacing.
    void vRebuildTrussMap(const CRTrussAr& aTrusses, const CRHoistLoadLineAr& aRun, CKapDoc* pDoc = nullptr) override;
    void vApplyToTruss(CRTruss* pTruss, CStringArray& aPoints, CStringArray& aLines) const override;
    void vCollectLoadData(const CRTruss* pTruss, CRHoistLoadDataAr& aList) const override;
    const CRHoistLoadDataAr& GetRovingData() const { return m_aRovingData; }
    int nFindTrusses(const CRTrussAr& aCrossed, CRTimeCaseDataAr& aList) override;
    // Stations at the roving spacing; the end stations go onto the owner's
    // bearings when they lie near one.
    void GetBandPnts(CKapDoc* pDoc, const CGLine& segment, CGPointArray& aPnts) override;
    CRTimeCaseData* pNewTimeCaseData() const override;
    CRTruss* pGetOwner() const { return m_pOwner; }
    // The owner neither bears on nor carries a truss of the list.
    bool bOwnerIsFree(const CRTrussAr& aTrusses) const;
    // The same owner, or owners of one design name that are both free of
    // the list: equal trusses share their roving cases.
    bool bSameAs(const CRRovingLoadLine& other, const CRTrussAr& aTrusses) const;

private:
    CKapDoc* m_pDoc = nullptr;
    CRTruss* m_pOwner = nullptr;
};

// One line of a connected path and whether the path runs it from To to From.
struct CRChainSortData
{
    CRHoistLoadLine* pLine = nullptr;
    bool bReversed = false;
};
using CRChainPath = CArray<CRChainSortData, const CRChainSortData&>;

// Takes out of aList every line that aLines holds.
void vRemoveLines(CRHoistLoadLineAr& aList, const CRHoistLoadLineAr& aLines);
// Lines whose marks agree, ignoring case, go into one run; the caller owns
// the runs.
void vGroupByMark(const CRHoistLoadLineAr& aLines, CArray<CRHoistLoadLineAr*, CRHoistLoadLineAr*>& aRuns);
// The run split into paths of lines meeting end to end (within 0.5).
void vSortIntoPaths(const CRHoistLoadLineAr& aRun, CArray<CRChainPath*, CRChainPath*>& aPaths);

// Whether a truss of that member type takes load-line loads at the level.
bool bIsHoistTarget(const CRTruss* pTruss, int nLevel);
// Whether the member's type lets it carry a roving load; the mode is the
// load-line level the roving load acts at.
bool bCanCarryRovingLoad(const CRTruss& truss, int nMode);
// Nearest crossing with the From point first.
void vSortByCrossing(const CRHoistLoadLine& line, CRTrussAr& aCrossed);
// The "Point" and "Line" entries of the truss's design file from every drawn
// load line of the project.
void vCollectHoistLoadTexts(CKapDoc* pDoc, CRTruss* pTruss, CStringArray& aPoints, CStringArray& aLines);
