// One stored value of a given type read from an archive, for readers that
// take values in expressions.
#pragma once

#include "platform/afx/AfxArchive.h"

template <class T>
T tReadValue(CArchive& ar)
{
    T value{};
    ar >> value;
    return value;
}
