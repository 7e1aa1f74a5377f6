// Common-value tests of the pages that edit several objects at once: a
// control shows the first object's value only when every object answers the
// same. Null entries of the array are passed over.
#pragma once

#include <cmath>
#include <vector>

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxTempl.h"

namespace kvmultiselect
{
inline INT_PTR nCountOf(const CObArray& a) { return a.GetSize(); }
template <class T> INT_PTR nCountOf(const std::vector<T*>& a) { return INT_PTR(a.size()); }
template <class T> const T* pItemOf(const CObArray& a, INT_PTR i) { return static_cast<const T*>(a.GetAt(i)); }
template <class T, class U> const T* pItemOf(const std::vector<U*>& a, INT_PTR i) { return a[size_t(i)]; }
template <class U> INT_PTR nCountOf(const CArray<U*, U*>& a) { return a.GetSize(); }
template <class T, class U> const T* pItemOf(const CArray<U*, U*>& a, INT_PTR i) { return a[i]; }

// Every non-null object gives the first non-null object's value, within the
// tolerance.
template <class T, class ARR, class VALUE> bool bSameAcross(const ARR& aObjects, VALUE value, double dTolerance)
{
    const T* pFirst = nullptr;
    for (INT_PTR i = 0; i < nCountOf(aObjects); ++i)
    {
        const T* p = pItemOf<T>(aObjects, i);
        if (p == nullptr)
            continue;
        if (pFirst == nullptr)
            pFirst = p;
        else if (std::fabs(value(p) - value(pFirst)) > dTolerance)
            return false;
    }
    return true;
}
} // namespace kvmultiselect

template <class T, class R, class ARR>
bool bSameValueOf(R (T::*pfnGet)() const, const ARR& aObjects, double dTolerance)
{
    return kvmultiselect::bSameAcross<T>(
        aObjects, [pfnGet](const T* p) { return double((p->*pfnGet)()); }, dTolerance);
}

// The same test for the pages that read a value straight from its field.
template <class T, class R, class ARR> bool bSameField(R T::*pField, const ARR& aObjects, double dTolerance = 0.0)
{
    return kvmultiselect::bSameAcross<T>(
        aObjects, [pField](const T* p) { return double(p->*pField); }, dTolerance);
}

template <class T, class ARR> bool bSameShort(short (T::*pfnGet)() const, const ARR& aObjects)
{
    return bSameValueOf(pfnGet, aObjects, 0.0);
}

template <class T, class ARR> bool bSameInt(int (T::*pfnGet)() const, const ARR& aObjects)
{
    return bSameValueOf(pfnGet, aObjects, 0.0);
}

// The model classes give some values through getters that are not const
// (the view mask among them); they take the same test.
template <class T, class ARR> bool bSameInt(int (T::*pfnGet)(), const ARR& aObjects)
{
    return kvmultiselect::bSameAcross<T>(
        aObjects, [pfnGet](const T* p) { return double((const_cast<T*>(p)->*pfnGet)()); }, 0.0);
}

template <class T, class ARR> bool bSameBool(bool (T::*pfnGet)() const, const ARR& aObjects)
{
    return bSameValueOf(pfnGet, aObjects, 0.0);
}

template <class T, class ARR> bool bSameDouble(double (T::*pfnGet)() const, const ARR& aObjects, double dTolerance)
{
    return bSameValueOf(pfnGet, aObjects, dTolerance);
}
