/*
 * Records a changed mark for the observing page and passes each event on to the observers in a
 * list, which must hold CGPageObserver pointers because the cast is unchecked.
 */
#include "trussprops/RPageObserver.h"

#include "platform/afx/AfxColl.h"

void CRMarkChangeObserver::vOnPageEvent(int nCode, int)
{
    if (nCode == nPageEventMarkChanged)
        m_bMarkUnchanged = 0;
}

void vAddObserver(CPtrList& list, CGPageObserver* pObserver)
{
    if (pObserver != nullptr && list.Find(pObserver) == nullptr)
        list.AddTail(pObserver);
}

void vNotifyPageObservers(CPtrList* pList, int nCode, int nValue)
{
    if (pList == nullptr)
        return;
    for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
        static_cast<CGPageObserver*>(pList->GetNext(pos))->vOnPageEvent(nCode, nValue);
}
