#include "designlink/JoistEnds.h"

#include "truss/Truss.h"

namespace kvjoistends
{
constexpr short nFamilyMetalWebJoist = 8;
// An end without a chosen type has none of the joist's end types.
constexpr int nNoEndType = 0;
} // namespace kvjoistends

int nGetEndsEqual(const CRTruss& truss)
{
    using namespace kvjoistends;
    if (truss.m_Type.m_nFamily != nFamilyMetalWebJoist || truss.nGetEndType(0) == nNoEndType
        || truss.nGetEndType(1) == nNoEndType)
        return 2;
    return truss.nGetEndType(0) == truss.nGetEndType(1) ? 1 : 0;
}
