// The document's list of time cases.
#pragma once

#include "core/RObAr.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"

class CKapDoc;
class CRHoistLoadLineAr;
class CRTimeCase;

// The document's time cases; owns them and the runs they point to.
class CRTimeCaseAr : public CRObAr
{
public:
    CRTimeCaseAr() = default;
    CRTimeCaseAr(const CRTimeCaseAr&) = delete;
    CRTimeCaseAr& operator=(const CRTimeCaseAr&) = delete;
    ~CRTimeCaseAr() override;

    CRTimeCase* pGetCase(INT_PTR i) const;
    void vDeleteAll();
    void vDeleteAt(INT_PTR i);
    // The case's runs must outlive it: the array keeps them.
    void vAdoptRun(CRHoistLoadLineAr* pRun);
    // The positions the design program chose for the hoist over the
    // trusses of the design name.
    void vReadHoistPositions(const CString& strDesignName, CKapDoc* pDoc);
    void vMergeCases();
    // Refused when a case has the same number of point loads, all at points
    // of the new one.
    bool bAddUnique(CRTimeCase* pCase);

private:
    CArray<CRHoistLoadLineAr*, CRHoistLoadLineAr*> m_aOwnedRuns;
};
