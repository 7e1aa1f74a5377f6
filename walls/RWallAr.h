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

protected:
    const CRuntimeClass* pGetElementClass() const override;
    bool bOwnsReadElements(const CArchive& ar) const override;
};

// Each unlinked end of a wall of the list is joined end to end with another
// wall's end that meets it, otherwise attached to a wall side it touches.
void vLinkWallEnds(CRWallAr& aWalls);
// The walls among an import's new objects join the project's walls at their
// ends and sides, so that the wall model takes them over.
void vLinkImportedWalls(const CObArray& aObjects);
