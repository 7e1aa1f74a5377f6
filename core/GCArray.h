// An array that owns the objects it points to: they die with the array or
// with vDeleteAll. Taking an element out with the array operations hands it
// back to the caller; an element belongs to one owning array only.
#pragma once

#include "platform/afx/AfxTempl.h"

template <class T>
class CGCArray : public CArray<T*, T*>
{
public:
    CGCArray() = default;
    ~CGCArray() override { vDeleteAll(); }

    void vDeleteAll()
    {
        for (INT_PTR i = 0; i < this->GetSize(); ++i)
            delete this->GetAt(i);
        this->RemoveAll();
    }
};
