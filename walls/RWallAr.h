// The project's walls, in the order they were made.
#pragma once

#include "core/RObAr.h"

class CRWallAr : public CRObAr
{
public:
    CRWallAr() = default;
};
