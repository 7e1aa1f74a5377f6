// What the program remembers per document while an automatic design run
// is active: the run flag and the support points each truss was found to
// bear on, so that the run's many questions search the layout once a truss.
#pragma once

#include "core/GPointArray.h"

#include <map>

class CKapDoc;
class CRTruss;

class CDesignRunRecord
{
public:
    explicit CDesignRunRecord(CKapDoc* pDoc) : m_pDoc(pDoc) {}

    // Sets the run flag and answers the one before; a run that ends forgets
    // what it found, since the layout may change before the next one.
    bool bSetRunActive(bool bActive);
    bool bIsRunActive() const { return m_bRunActive != 0; }
    // True while an entry is being found: the search then runs for real.
    bool bIsComputing() const { return m_bComputing != 0; }
    // The truss's support points, searched for on the first request.
    const CGPointArray* pGetSupportPoints(CRTruss* pTruss);
    // A truss that goes takes its answer along: a new truss made at its
    // address must search for itself.
    void vForgetTruss(const CRTruss* pTruss) { m_mapEntries.erase(pTruss); }

private:
    struct CEntry
    {
        CKapDoc* pDoc = nullptr;
        CRTruss* pTruss = nullptr;
        CGPointArray aPoints;
    };
    CKapDoc* m_pDoc;
    unsigned char m_bRunActive = 0;
    unsigned char m_bComputing = 0;
    std::map<const CRTruss*, CEntry> m_mapEntries;
};

// The document's record, made empty on its first request; the records live
// until the program ends.
CDesignRunRecord* pGetDesignRunRecord(CKapDoc* pDoc);
// Drops the truss's answer from every document's record (a truss being
// destroyed); nothing once the records are gone at the program's end.
void vForgetDesignRunTruss(const CRTruss* pTruss);
