// How the piece count of one trussmark falls on the trusses that carry it:
// whole plies first, the trusses with most plies first, so a count that the
// plies cannot cover exactly still ends up on the trusses.
#pragma once

#include "platform/afx/AfxTempl.h"
#include "truss/TrussAr.h"

class CRTruss;

class CRMarkQuantities
{
public:
    explicit CRMarkQuantities(const CRTrussAr& aTrusses);

    void vDistribute(int nTotal);
    // The count of the truss's design name, summed over the trusses that
    // share it; optionally only those of the same sub text and those on
    // layers the active window shows.
    int nGetCountFor(const CRTruss* pTruss, bool bSameSubText, bool bShownLayersOnly) const;
    int nGetAllocated(const CRTruss* pTruss) const;

private:
    bool bCanAllocate(int nRest, int nPlies) const;
    int nAllocate(int nRest, int nPlies);
    void vAllocateRest(int nRest);

    CRTrussAr m_aTrusses;
    CArray<int, int> m_aPlies;
    CArray<int, int> m_aCounts;
};

// The second text a truss stores after its mark: the group it belongs to
// within its mark.
CString GetTrussSubText(const CRTruss& truss);
