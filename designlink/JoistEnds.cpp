#include "designlink/JoistEnds.h"

#include "truss/Truss.h"

namespace kvjoistends
{
constexpr short nFamilyMetalWebJoist = 8;
// End types count from 0 (a joist hanging on its top chord), so only -1
// leaves an end's type open.
constexpr int nUnknown = -1;
constexpr int nPropertyEndType0 = 109;
constexpr int nPropertyEndType1 = 110;
} // namespace kvjoistends

int nSameJoistEndTypes(CRTruss& truss, CObArray* pAgreeWith)
{
    using namespace kvjoistends;
    if (truss.m_Type.m_nFamily != nFamilyMetalWebJoist)
        return 2;
    const bool bListing = pAgreeWith != nullptr && pAgreeWith->GetSize() > 0;
    auto endType = [&](short nEnd, int nProperty) {
        if (bListing && !truss.bIdentical(nProperty, pAgreeWith))
            return nUnknown;
        return truss.nGetEndType(nEnd);
    };
    const int t0 = endType(0, nPropertyEndType0), t1 = endType(1, nPropertyEndType1);
    if (bListing && truss.m_nRightEqualsLeft != 2)
        return t0 == nUnknown || t1 == nUnknown || t0 == t1 ? truss.m_nRightEqualsLeft : 0;
    if (t0 == nUnknown || t1 == nUnknown)
        return 2;
    return t0 == t1 ? 1 : 0;
}
