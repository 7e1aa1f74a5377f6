// The program's typed array of plain values (numbers, or pointers it does
// not own), the base of the value arrays that have a stored form.
#pragma once

#include "platform/afx/AfxTempl.h"

template <class T>
class CPBaseAr : public CArray<T, T>
{
public:
    CPBaseAr() = default;
};
