// The program's typed arrays: object pointers of one class on the object
// array (so every generic array helper and the stored form of object arrays
// apply), and plain values. Neither kind owns what it points to.
#pragma once

#include "core/RObAr.h"
#include "mainframe/PBaseAr.h"
#include "platform/afx/AfxTempl.h"

template <class TPtr>
class CPObBaseAr : public CRObAr
{
public:
    CPObBaseAr() = default;

    // The element as its own class; the caller knows that the array holds
    // only such objects.
    TPtr pGetAt(INT_PTR i) const { return static_cast<TPtr>(GetAt(i)); }
    // Index of the first element equal to the pointer, -1 when absent.
    int nFind(const CObject* pObject) const
    {
        for (INT_PTR i = 0; i < GetSize(); ++i)
            if (GetAt(i) == pObject)
                return static_cast<int>(i);
        return -1;
    }
};

template <class T>
class CGCArray;
class CRTrussAr;
// Drops the emptied entries of merged truss groups, from the last to the
// first so that the places still to visit keep their index.
void vRemoveNullTrusses(CGCArray<CRTrussAr>& aGroups);
