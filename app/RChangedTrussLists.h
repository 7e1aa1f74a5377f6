// The trusses a properties edit changed, followed up by what they carry:
// the trusses resting on them and, apart, the loose timber on them. The set
// is the changed list itself, so code that fills or reads only the changed
// trusses treats it as a plain truss list.
#pragma once

#include "truss/TrussAr.h"

class CKapDoc;
class CObArray;
class CRTruss;
class CStringArray;

class CRChangedTrussLists : public CRTrussAr
{
public:
    CRTrussAr m_aCarried;
    CRTrussAr m_aLoose;

    void vClearTrussLists();
    // Only a girder (a truss with a return span) changes what others carry;
    // loose timber never counts as changed.
    void vAddReturnTruss(CKapDoc* pDoc, CRTruss* pTruss);
    void vCollectLoadedTrusses(CKapDoc* pDoc);
    // A changed truss carrying loose timber while its design file's load
    // transfer no longer matches gets its load-changed flag.
    void vFlagLoadChanges(CKapDoc* pDoc);
    void vGetLoadedByMark(const CString& strMark, CObArray& aResult) const;
    void vGetLoadedMarks(CStringArray& aMarks) const;
    static void vAddUnique(CRTrussAr& aList, CRTruss* pTruss);
    // "\t<mark>, #<index>" for each changed and each loose truss; the lines
    // are only built, nothing is output.
    void vTrace(CKapDoc* pDoc, CStringArray& aLines) const;

private:
    static void vCollectCarried(CKapDoc* pDoc, CRTruss* pTruss, CRTrussAr& aCarried, CRTrussAr& aLoose);
};
