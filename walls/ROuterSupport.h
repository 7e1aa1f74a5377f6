// Trusses of one mark share one design case. When the trusses of a mark rest
// on different outer supports, the user decides per mark: marks of their own
// for the differing trusses, linking the matching ones, or allowing the
// differences. Built, collected, asked and destroyed within one marking run.
#pragma once

#include "core/GCArray.h"
#include "platform/afx/AfxColl.h"
#include "truss/TrussAr.h"

class CGPointArray;
class CKapDoc;
class CRTruss;

// The trusses of one mark, one group per set of equal supports.
using CRSupportSet = CGCArray<CRTrussAr>;

class CROuterSupport
{
public:
    CROuterSupport() = default;
    virtual ~CROuterSupport() = default;
    CROuterSupport(const CROuterSupport&) = delete;
    CROuterSupport& operator=(const CROuterSupport&) = delete;

    // The support sets of every mark of the list over the trusses.
    void vCollect(CKapDoc* pDoc, CRTrussAr& aTrusses, const CStringArray& aMarks);
    // Asks about every set in turn and applies the answers.
    void vAskUser(CKapDoc* pDoc);

    // Equal in number, and each pair's distance along the truss within 10.
    static bool bSameSupports(const CGPointArray& aA, const CGPointArray& aB);
    // The truss's supports, reduced to the ones that decide its design case.
    static void vGetReducedSupports(CKapDoc* pDoc, CRTruss* pTruss, CGPointArray& aResult);

    CGCArray<CRSupportSet> m_SupportSets;

private:
    void vFilterCandidates(CRTrussAr& aTrusses);
    void vGroupBySupports(CKapDoc* pDoc, CRTrussAr& aCandidates);
    void vApplyChoice(CKapDoc* pDoc, CRSupportSet& set, int nChoice);
    void vUniqueMarks(CKapDoc* pDoc, CRSupportSet& set);
};

// Answers for every mark in advance (a choice of 0 or more) or asks again (-1).
void vSetSupportChoiceForAll(int nChoice);
void vClearSupportChoiceForAll();

// The truss subsystem serves the support points of a truss (first coordinate
// a distance along it); until it does, no truss has supports to compare.
using PFN_TRUSS_SUPPORT_PNTS = void (*)(CKapDoc* pDoc, CRTruss* pTruss, CGPointArray& aResult);
void vSetTrussSupportPntsHook(PFN_TRUSS_SUPPORT_PNTS pfn);
