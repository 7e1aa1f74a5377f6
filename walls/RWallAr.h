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
// Run over the objects a wall-model import made, while the import runs: where
// a wall joins a wall of another kind end to end and a wall of its own kind
// goes on at that point, those two are joined and the other is butted
// against the one that crosses it more squarely.
void vRebuildImportedJunctions(const CObArray& aObjects);
