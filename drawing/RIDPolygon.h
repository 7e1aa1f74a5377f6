#pragma once

#include "core/RID.h"

class CRPolygon;

// A reference to one vertex of a polygon, as dimension lines keep their
// measure points.
class CRIDPolygon : public CRID
{
    DECLARE_SERIAL(CRIDPolygon)
public:
    CRIDPolygon() = default;
    // Registers with the polygon at once.
    CRIDPolygon(CRPolygon* pPolygon, int nIndex);
    CRIDPolygon(const CRIDPolygon& src);

    // Outside the outline the framework's invalid-argument exception.
    CGPoint& GetPnt(CGPoint& ptResult) override;
    CRID* pClone() override;
    // The polygon as an object reference, then the 32-bit vertex index.
    void Serialize(CArchive& ar) override { vSerializeCommon(ar); }

    CRPolygon* pGetPolygon() const;
};
