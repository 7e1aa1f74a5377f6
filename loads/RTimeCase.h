// The time cases of a lift: where a hoist or crane stands during the lift,
// the moving load it puts on the trusses there, and the trusses that carry
// it. Time cases are rebuilt with the model, never stored.
#pragma once

#include "core/GPoint.h"
#include "core/RObject.h"
#include "loads/RHoistLoadLineAr.h"
#include "truss/TrussAr.h"

class CKapDoc;
class CRHoistLoadLine;
class CRTruss;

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

// The time cases of the document that need a design variant for the
// trusses carrying the design name: each case that loads one of them, a
// case equal to one already taken left out, in the document's order.
void vGetVariantTimeCases(CKapDoc* pDoc, const CString& strDesignName, CObArray& aCases);
