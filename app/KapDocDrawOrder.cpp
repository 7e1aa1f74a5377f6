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

// Arrays keep their names beside the pointers in step, when they have any.
bool bMoveInArray(CObArray& array, CRObject* pObject, bool bToStart)
{
    const int nIndex = iFindInArray(array, pObject);
    if (nIndex < 0)
        return false;
    array.RemoveAt(nIndex);
    if (bToStart)
        array.InsertAt(0, pObject);
    else
        array.Add(pObject);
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
    // The trusses draw in the order of their array; its mark names stay with
    // their trusses.
    const int nTruss = iFindInArray(m_aTrusses, pObject);
    if (nTruss < 0)
        return;
    CString strName;
    const bool bNames = m_aTrusses.m_aNames.GetSize() == m_aTrusses.GetSize();
    if (bNames)
    {
        strName = m_aTrusses.m_aNames[nTruss];
        m_aTrusses.m_aNames.RemoveAt(nTruss);
    }
    bMoveInArray(m_aTrusses, pObject, bToStart);
    if (bNames)
    {
        if (bToStart)
            m_aTrusses.m_aNames.InsertAt(0, strName);
        else
            m_aTrusses.m_aNames.Add(strName);
    }
}
