#include "roofgen/RTralvekMacro.h"

#include "app/KapDoc.h"
#include "trussdata/RFormats.h"

bool CRTralvekMacro::s_bLinking = false;

double dGetRimBoardWidth()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pDoc->pGetFormats() == nullptr)
        return 47.0;
    return pDoc->pGetFormats()->dGetTypeValue(5, 18);
}
