// Load lines; the array never owns them.
#pragma once

#include "mainframe/PObBaseAr.h"

class CKapDoc;
class CRHoistLoadLine;
class CRTimeCaseAr;

class CRHoistLoadLineAr : public CPObBaseAr<CRHoistLoadLine*>
{
public:
    CRHoistLoadLineAr() = default;
    // The time cases of the run, appended to the cases.
    void vBuildTimeCases(CKapDoc* pDoc, CRTimeCaseAr& aCases);
};
