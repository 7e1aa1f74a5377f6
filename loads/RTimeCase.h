// The time cases of a lift: where a hoist or crane stands during the lift,
// the moving load it puts on the trusses there, and the trusses that carry
// it. Time cases are rebuilt with the model, never stored.
#pragma once

#include "core/GPoint.h"
#include "core/RObject.h"
#include "loads/RHoistLoadLineAr.h"
#include "loads/RTimeCaseAr.h"
#include "truss/TrussAr.h"

class CKapDoc;
class CRHoistLoadLine;
class CRMovingLoad;
class CRTimeCase;
class CRTimeCaseRovingLoad;
class CRTruss;

// One place where the hoist can stand: on a truss the line crosses, on a
// truss the line runs along, or where a loaded truss rests on its support.
class CRTimeCaseData
{
public:
    virtual ~CRTimeCaseData() = default;

    // The same truss and point (by design name and place along the truss
    // under the 2021 hoist design), with the same factor.
    bool bEqual(const CRTimeCaseData& other) const;
    // The share of the line's moving load at this place, onto the case.
    void vAddPointLoad(double dShare, CRTimeCase* pCase) const;

    CRHoistLoadLine* m_pLine = nullptr;
    CRTruss* m_pTruss = nullptr;
    CGPoint m_Pnt;
    BYTE m_bAlong = 0;
    double m_dFactor = 1.0;
};

// The place of a roving load, with the trusses it may stand on.
class CRTimeCaseRovingData : public CRTimeCaseData
{
public:
    void vAddTruss(CRTruss* pTruss);
    CRTimeCaseRovingLoad* pNewPointLoad() const;

    CRTrussAr m_aTrusses;
};

// Positions; whoever fills one deletes its elements.
class CRTimeCaseDataAr : public CArray<CRTimeCaseData*, CRTimeCaseData*>
{
public:
    void vDeleteAll();
};

class CRTimeCasePointLoad
{
public:
    virtual ~CRTimeCasePointLoad() = default;
    virtual bool bIsOnOther(const CRTruss*) const { return false; }
    virtual bool bAffects(const CRTruss*) const { return true; }
    virtual CRTimeCasePointLoad* pClone() const { return new CRTimeCasePointLoad(*this); }

    // Position, dead or live load 5 or more apart, another design name of
    // the truss or another mark of the line.
    bool bDiffers(const CRTimeCasePointLoad& other) const;
    // The share of the moving load; the drawn radius grows with the root
    // of the share.
    void vSetLoad(double dShare, const CRMovingLoad& load);
    // "position,dead,live,level,mark" for the design file's point list.
    CString strText() const;

    // Plan distance from the truss's start outline point to the load.
    double m_dPosition = 0.0;
    CGPoint m_Pnt;
    CRHoistLoadLine* m_pLine = nullptr;
    CRTruss* m_pTruss = nullptr;
    double m_dLiveLoad = 0.0;
    double m_dDeadLoad = 0.0;
    int m_nRadius = 0;
};

class CRTimeCase : public CRObject
{
public:
    CRTimeCase() = default;
    CRTimeCase(const CRTimeCase&) = delete;
    CRTimeCase& operator=(const CRTimeCase&) = delete;
    ~CRTimeCase() override;

    // Some truss of the list is loaded in this case.
    bool bContainsAnyTruss(const CObArray& aTrusses) const;
    // Some truss of the list is loaded or carries a loaded truss.
    bool bTouchesAny(const CObArray& aTrusses) const;
    // The same point loads, one for one, and the same roving flag.
    bool bEqual(const CRTimeCase& other) const;
    void vAddRun(CRHoistLoadLineAr* pRun, bool bReplace);
    void vAddPointLoad(CRTimeCasePointLoad* pLoad) { m_aPointLoads.Add(pLoad); }

    // The loaded trusses from the point loads, then down the load transfer
    // the trusses that carry them; the final pass for support cases only
    // descends.
    void vUpdateTrussSets(CRTrussAr& aTrusses, bool bFinal);
    // Partners of the bearing truss become supporting trusses; those newly
    // supporting and not loaded stay in the list to be descended into.
    void vAddSupports(CRTrussAr& aPartners, CRTruss* pBearing);
    // Where each bearing truss rests on its supporting truss, as positions.
    void vCollectSupportCases(CRTimeCaseDataAr& aPositions) const;
    // Both cases' trusses, point loads and runs, this one's first.
    CRTimeCase* pMerge(const CRTimeCase& other) const;
    bool bCanMergeShared(const CRTimeCase& other) const;
    bool bCanMergeDisjoint(const CRTimeCase& other) const;
    bool bSharesRun(const CRTimeCase& other) const;
    bool bIsSupporting(const CRTruss* pTruss) const;
    bool bIsLoaded(const CRTruss* pTruss) const;
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;
    void vGetLoadTexts(CStringArray& aTexts) const;
    // The trace answer, which names the case by its place in the project's
    // list (from 1): a case keeps no number of its own.
    using CRObject::vDebugPrint;
    void vDebugPrint(int nCategory, int nNumber) const;
    static void vWritePoints(const CArray<CRTimeCasePointLoad*, CRTimeCasePointLoad*>& aLoads,
                             const CString& strSection, const CString& strFile);
    // The case's point loads on the design group and, per truss of the
    // group, the numbers of its loads and of the loads arriving from the
    // sources.
    void vWriteTasks(const CRTrussAr& aGroup, const CRTrussAr& aSources, const CString& strSection,
                     const CString& strFile) const;

    BYTE m_bAlong = 0;
    CRTrussAr m_aLoaded;
    CRTrussAr m_aSupporting;
    // Per supporting truss at the same index: the trusses resting on it.
    CArray<CRTrussAr*, CRTrussAr*> m_aBearing;
    CArray<CRTimeCasePointLoad*, CRTimeCasePointLoad*> m_aPointLoads;
    CArray<CRTimeCasePointLoad*, CRTimeCasePointLoad*> m_aFurtherLoads;
    CArray<CRHoistLoadLineAr*, CRHoistLoadLineAr*> m_aRuns;
    BYTE m_bRoving = 0;
    CRHoistLoadLine* m_pLine = nullptr;
};

// The point load of a roving load: it may stand on any truss of its list.
class CRTimeCaseRovingLoad : public CRTimeCasePointLoad
{
public:
    bool bIsOnOther(const CRTruss* pTruss) const override;
    bool bAffects(const CRTruss* pTruss) const override;
    CRTimeCasePointLoad* pClone() const override { return new CRTimeCaseRovingLoad(*this); }

    CRTrussAr m_aTrusses;
};


// One time case per position, sharing the moving load with the neighbours;
// appended to the cases.
void vCreateTimeCases(CRTimeCaseDataAr& aPositions, CRTimeCaseAr& aCases);
// A position equal to an earlier one is deleted.
void vRemoveDuplicates(CRTimeCaseDataAr& aPositions);
void vSortByDistance(CRTimeCaseDataAr& aPositions, const CGPoint& p);

// The time cases of the document that need a design variant for the
// trusses carrying the design name: each case that loads one of them, a
// case equal to one already taken left out, in the document's order.
void vGetVariantTimeCases(CKapDoc* pDoc, const CString& strDesignName, CObArray& aCases);
