// Common-value tests of the pages that edit several objects at once: a
// control shows the first object's value only when every object answers the
// same. Null entries of the array are passed over.
#pragma once

#include <cmath>

#include "platform/afx/AfxColl.h"

template <class T, class R>
bool bSameValueOf(R (T::*pfnGet)() const, const CObArray& aObjects, double dTolerance)
{
    const T* pFirst = nullptr;
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
    {
        const T* p = static_cast<const T*>(aObjects.GetAt(i));
        if (p == nullptr)
            continue;
        if (pFirst == nullptr)
            pFirst = p;
        else if (std::fabs(double((p->*pfnGet)()) - double((pFirst->*pfnGet)())) > dTolerance)
            return false;
    }
    return true;
}

template <class T> bool bSameShort(short (T::*pfnGet)() const, const CObArray& aObjects)
{
    return bSameValueOf(pfnGet, aObjects, 0.0);
}

template <class T> bool bSameInt(int (T::*pfnGet)() const, const CObArray& aObjects)
{
    return bSameValueOf(pfnGet, aObjects, 0.0);
}

template <class T> bool bSameBool(bool (T::*pfnGet)() const, const CObArray& aObjects)
{
    return bSameValueOf(pfnGet, aObjects, 0.0);
}

template <class T> bool bSameDouble(double (T::*pfnGet)() const, const CObArray& aObjects, double dTolerance)
{
    return bSameValueOf(pfnGet, aObjects, dTolerance);
}
