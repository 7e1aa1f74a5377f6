#include "trussedit/IndexOrder.h"

#include "core/GPointArray.h"
#include "core/GeomFunc.h"

void vSortIndicesAlongDir(CArray<int, int>& aIndices, const CGPoint& ptOrigin, double dAngle, const CGPointArray& aPoints)
{
    auto station = [&](int nIndex) { return dGetStationAlongDir(ptOrigin, dAngle, aPoints[nIndex]); };
    // A selection sort that only moves on a strictly smaller station keeps
    // points at the same station in the order they came.
    for (INT_PTR i = 0; i + 1 < aIndices.GetSize(); ++i)
    {
        INT_PTR nBest = i;
        double dBest = station(aIndices[i]);
        for (INT_PTR j = i + 1; j < aIndices.GetSize(); ++j)
            if (const double d = station(aIndices[j]); d < dBest)
            {
                dBest = d;
                nBest = j;
            }
        if (nBest == i)
            continue;
        const int nMoved = aIndices[nBest];
        aIndices.RemoveAt(nBest);
        aIndices.InsertAt(i, nMoved);
    }
}
