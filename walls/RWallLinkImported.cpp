// Walls that an import made join the walls the project already has.
#include "walls/RWallAr.h"

#include "app/KapDoc.h"
#include "walls/RWall.h"

void vLinkImportedWalls(const CObArray& aObjects)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRWallAr aAll;
    CObArray aNew;
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
        if (auto* pWall = dynamic_cast<CRWall*>(aObjects[i]))
            aNew.Add(pWall);
    if (aNew.GetSize() == 0)
        return;
    if (pDoc != nullptr)
        aAll.Append(*pDoc->pGetWallAr());
    aAll.Append(aNew);
    for (INT_PTR i = 0; i < aNew.GetSize(); ++i)
        static_cast<CRWall*>(aNew[i])->vConnectIn(aAll);
}
