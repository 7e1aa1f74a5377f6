// The plane outlines of a project.
#pragma once

#include "core/RObAr.h"

class CRPlaneAr : public CRObAr
{
public:
    CRPlaneAr() = default;
};
