// Point arrays written as lists in the geometry tests.
#pragma once

#include <initializer_list>

#include "core/GPointArray.h"

inline CGPointArray MakePoints(std::initializer_list<CGPoint> pts)
{
    CGPointArray a;
    for (const CGPoint& p : pts)
        a.Add(p);
    return a;
}
