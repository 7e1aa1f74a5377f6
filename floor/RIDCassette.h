// A reference to one point of a cassette's outline, as dimension lines keep
// their measure points.
#pragma once

#include "core/RID.h"

class CRCassette;

class CRIDCassette : public CRID
{
    DECLARE_SERIAL(CRIDCassette)
public:
    CRIDCassette() = default;
    // Registers with the cassette at once.
    CRIDCassette(CRCassette* pCassette, int nIndex);
    CRIDCassette(const CRIDCassette& src);

    // The point of the cassette's 3D outline.
    CGPoint& GetPnt(CGPoint& ptResult) override;
    bool bIsValid() override;
    CRID* pClone() override { return new CRIDCassette(*this); }
    // The cassette as an object reference, then the 32-bit point index.
    void Serialize(CArchive& ar) override { vSerializeCommon(ar); }

    CRCassette* pGetCassette() const;
};
