#include "roofgen/RTralvekMacro.h"

#include "app/KapDoc.h"
#include "designlink/TrussTypeValue.h"

bool CRTralvekMacro::s_bLinking = false;

double dGetRimBoardWidth()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? dGetTrussTypeValue(pDoc, 5, 18) : 47.0;
}
