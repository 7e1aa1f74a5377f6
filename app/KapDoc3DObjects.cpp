// The document's 3D drawing objects tested against its trusses.
#include "app/KapDoc.h"

#include "core/R3DDrawingObject.h"
#include "core/RObAr.h"
#include "truss/TrussAr.h"

void CKapDoc::vUpdate3DObjectClashes()
{
    CRObAr* pObjects = pGet3DObjectAr();
    for (INT_PTR i = 0; i < pObjects->GetSize(); ++i)
        if (auto* p = dynamic_cast<CR3DDrawingObject*>(pObjects->GetAt(i)))
            p->vUpdateClashes(pGetTrussAr());
}
