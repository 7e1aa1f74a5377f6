// Rows of parallel trusses standing next to each other at truss spacing
// (runs), and the valley sets made from the runs of valley trusses. The
// lists point at the document's trusses and own none of them.
#pragma once

#include "core/GCArray.h"
#include "platform/afx/AfxString.h"
#include "truss/TrussAr.h"

class CKapDoc;
class CRTruss;

class CRRunSet
{
public:
    // Builds the runs of the trusses at once.
    CRRunSet(CKapDoc* pDoc, const CRTrussAr& aTrusses, BOOL bDormersOnly);
    CRRunSet(CKapDoc* pDoc, BOOL bDormersOnly);
    virtual ~CRRunSet() = default;
    CRRunSet(const CRRunSet&) = delete;
    CRRunSet& operator=(const CRRunSet&) = delete;

    virtual bool bBelongsToRun(CRTrussAr* pRun, CRTruss* pTruss);

    int nGetRunCount() const { return (int)m_aRuns.GetSize(); }
    // An index outside the runs is an invalid argument.
    CRTrussAr* pGetRun(int i) const;
    void vBuildRuns(const CRTrussAr& aTrusses);
    CRTrussAr* pTakeRun();
    bool bGrowRun(CRTrussAr* pRun);

protected:
    BOOL m_bDormersOnly;
    CRTrussAr m_aRemaining;
    CKapDoc* m_pDoc;
    CGCArray<CRTrussAr> m_aRuns;
};

// Valley trusses of one run all point the same way.
class CRValleyRunSet : public CRRunSet
{
public:
    // Built here, not by the base: only once this class is complete does the
    // build ask its stricter test.
    CRValleyRunSet(CKapDoc* pDoc, const CRTrussAr& aTrusses, BOOL bDormersOnly) : CRRunSet(pDoc, bDormersOnly)
    {
        vBuildRuns(aTrusses);
    }
    CRValleyRunSet(CKapDoc* pDoc, BOOL bDormersOnly) : CRRunSet(pDoc, bDormersOnly) {}
    bool bBelongsToRun(CRTrussAr* pRun, CRTruss* pTruss) override;
};

// The runs of each storey's trusses, copied into aRuns: trusses stacked on
// two storeys at one place in plan are two rows, never one.
void vGetStoreyRuns(CKapDoc* pDoc, const CRTrussAr& aTrusses, BOOL bDormersOnly, CGCArray<CRTrussAr>& aRuns);

class CRValleySet
{
public:
    CRTrussAr m_aTrusses;
    CString m_strName;
};

// One set per valley run and per valley truss in no run; sets whose trusses
// use the same design files become one; then they are named "Set 1", ...
void vBuildValleySets(CKapDoc* pDoc, const CRTrussAr& aTrusses, CGCArray<CRValleySet>& aSets);
