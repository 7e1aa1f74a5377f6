// The filling types of a polygon and the angle lists of its line fillings.
#pragma once

#include "mainframe/PrimitiveTypeAr.h"

// Stored with the polygon as 32 bits.
enum HatchPattern : int
{
    HATCH_NONE = 0,
    HATCH_SOLID = 1,
    HATCH_CROSS = 2,
    HATCH_DIAGCROSS = 3,
    HATCH_BDIAGONAL = 4,
    HATCH_FDIAGONAL = 5,
    HATCH_HORIZONTAL = 6,
    HATCH_VERTICAL = 7,
    HATCH_LINES_GRID = 8,
    HATCH_LINES_DIAGONAL_GRID = 9,
    HATCH_LINES_RISING = 10,
    HATCH_LINES_FALLING = 11,
    HATCH_LINES_ALONG = 12,
    HATCH_LINES_ACROSS = 13,
};

// One family of parallel lines per angle, in degrees from the polygon's
// first edge.
class CRCustomPattern : public CRPrimitiveTypeAr<double>
{
public:
    CRCustomPattern() = default;
    explicit CRCustomPattern(double dAngle) { Add(dAngle); }
    CRCustomPattern(double dFirst, double dSecond)
    {
        Add(dFirst);
        Add(dSecond);
    }
    CRCustomPattern(const CRCustomPattern& src) : CRPrimitiveTypeAr<double>() { Copy(src); }
    CRCustomPattern& operator=(const CRCustomPattern& src)
    {
        if (&src != this)
            Copy(src);
        return *this;
    }
};

// A map of angle lists stores each list in its own stored form.
template <>
inline void AFXAPI SerializeElements<CRCustomPattern>(CArchive& ar, CRCustomPattern* pElements, INT_PTR nCount)
{
    for (INT_PTR i = 0; i < nCount; ++i)
        pElements[i].Serialize(ar);
}
