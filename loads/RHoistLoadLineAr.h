// Load lines; the array never owns them.
#pragma once

#include "mainframe/PObBaseAr.h"

class CRHoistLoadLine;

class CRHoistLoadLineAr : public CPObBaseAr<CRHoistLoadLine*>
{
public:
    CRHoistLoadLineAr() = default;
};
