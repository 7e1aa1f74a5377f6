#include "floor/RCassette.h"

#include "app/KapDoc.h"
#include "floor/RDeckingComponent.h"
#include "trussdata/RFormats.h"

IMPLEMENT_DYNAMIC(CRCassette, CRPolygon)
IMPLEMENT_DYNAMIC(CRDeckingComponent, CRPolygon)

void CRCassette::vSetNextMark(CKapDoc* pDoc)
{
    if (pDoc == nullptr || pDoc->pGetFormats() == nullptr)
        return;
    m_csMark = pDoc->pGetFormats()->GetNextPanelMark(1);
}
