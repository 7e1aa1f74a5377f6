// Whether a dimension line measures only objects of a given set, as the
// print and export of one cassette ask it.
#include "drawing/RMLine.h"

#include "drawing/RMPoint.h"

bool CRMLine::bAllPointsIn(const CObArray& aObjects) const
{
    for (INT_PTR i = 0; i < m_MPointAr.GetSize(); ++i)
    {
        auto* pPoint = static_cast<CRMPoint*>(m_MPointAr.GetAt(i));
        if (pPoint == nullptr || !pPoint->bRefersToAny(aObjects))
            return false;
    }
    return true;
}
