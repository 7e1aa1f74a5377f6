#include "mainframe/PObBaseAr.h"

#include "core/GCArray.h"
#include "truss/TrussAr.h"

void vRemoveNullTrusses(CGCArray<CRTrussAr>& aGroups)
{
    for (INT_PTR i = aGroups.GetSize() - 1; i >= 0; --i)
        if (aGroups[i] == nullptr)
            aGroups.RemoveAt(i);
}
