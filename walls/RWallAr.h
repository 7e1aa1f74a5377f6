// The project's walls, in the order they were made. The array only points
// at its walls; the document owns them.
#pragma once

#include "core/RObAr.h"

class CKapDoc;
class CRWall;

class CRWallAr : public CRObAr
{
    DECLARE_SERIAL(CRWallAr)
public:
    CRWallAr() = default;

    // After reading, the links stored as indexes become walls again.
    void Serialize(CArchive& ar) override;
    // An index outside the document's walls raises the invalid-argument error.
    void vResolveLinks(CRWall* pWall, CKapDoc* pDoc);
};
