/*
 * Starts the single entry from the inventory, lets the setters change it, and stores it as a
 * counted list that can be read back whatever its length.
 */
#include "floor/CassetteAncillaries.h"

#include "floor/RDeckingInventory.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"

#include <vector>

CCassetteAncillaries::CCassetteAncillaries()
{
    std::vector<GUID> aIds;
    if (CRDeckingInventory* pInventory = pGetDeckingInventory();
        pInventory != nullptr && pInventory->nGetItemIds(eInvLiftingStrap, aIds) > 0 && !aIds.empty())
        m_guidItem = aIds.front();
}

bool CCassetteAncillaries::bSetQuantity(int nIndex, double dValue)
{
    if (nIndex != 0)
        return true;
    m_dQuantity = dValue;
    return false;
}

void CCassetteAncillaries::vSetItem(int nIndex, const GUID& guid)
{
    if (nIndex == 0)
        m_guidItem = guid;
}

void CCassetteAncillaries::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        // The count goes first because loading reads it to know how many pairs of GUID and
        // quantity follow.
        ar << int(1);
        vSerializeGuid(ar, m_guidItem);
        ar << m_dQuantity;
        return;
    }
    int nCount = 0;
    ar >> nCount;
    // A negative count cannot be a list length, so loading stops here before either member has
    // been changed.
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // Entries beyond the first are read so the file stays in step, and
    // dropped.
    for (int i = 0; i < nCount; ++i)
    {
        GUID guid{};
        double dQuantity = 0.0;
        vSerializeGuid(ar, guid);
        ar >> dQuantity;
        if (i == 0)
        {
            m_guidItem = guid;
            m_dQuantity = dQuantity;
        }
    }
}
