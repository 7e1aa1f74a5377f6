/*
 * Takes a key's array out of the map before freeing its records and itself; an unknown key changes
 * nothing.
 */
#include "loads/LoadTransferMap.h"

#include "platform/afx/AfxColl.h"

void vRemoveMessageList(CMapStringToPtr& map, const CString& strKey)
{
    void* pValue = nullptr;
    if (!map.Lookup(strKey, pValue))
        return;
    map.RemoveKey(strKey);
    auto* pList = static_cast<CObArray*>(pValue);
    if (pList == nullptr)
        return;
    for (INT_PTR i = 0; i < pList->GetSize(); ++i)
        delete pList->GetAt(i);
    delete pList;
}
