// Where an object is drawn in its kind's pass: what comes first lies below.
#include "app/KapDoc.h"

#include "core/RSelAr.h"
#include "truss/TrussAr.h"

namespace kvdraworder
{
bool bMoveInList(CRDrawingObList& list, CRObject* pObject, bool bToStart)
{
    POSITION pos = list.Find(pObject);
    if (pos == nullptr)
        return false;
    list.RemoveAt(pos);
    if (bToStart)
        list.AddHead(pObject);
    else
        list.AddTail(pObject);
    return true;
}

} // namespace kvdraworder

void CKapDoc::vMoveInDrawOrder(CRObject* pObject, bool bToStart)
{
    using namespace kvdraworder;
    if (pObject == nullptr)
        return;
    if (bMoveInList(m_lstDrawing, pObject, bToStart) || bMoveInList(m_lstDrawing2, pObject, bToStart) ||
        bMoveInList(m_lstDrawing3, pObject, bToStart))
        return;
    bMoveTrussInOrder(pObject, bToStart);
}
