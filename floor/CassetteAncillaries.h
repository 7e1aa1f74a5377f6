// The lifting straps of the project's cassettes: one inventory item and
// the number of straps per cassette.
#pragma once

#include "platform/win32/WinGuid.h"

class CArchive;

class CCassetteAncillaries
{
public:
    // The first lifting strap of the inventory (none when it has none), 4 per
    // cassette.
    CCassetteAncillaries();

    // Only entry 0 exists; others answer 0 and a zero GUID.
    double dGetQuantity(int nIndex) const { return nIndex == 0 ? m_dQuantity : 0.0; }
    void GetItem(int nIndex, GUID& guid) const { guid = nIndex == 0 ? m_guidItem : GUID{}; }
    // True when refused (any entry but 0).
    bool bSetQuantity(int nIndex, double dValue);
    void vSetItem(int nIndex, const GUID& guid);
    // A 32-bit count of 1, the GUID's 16 bytes and the quantity; a stored
    // count of 0 keeps the defaults.
    void Serialize(CArchive& ar);

private:
    GUID m_guidItem{};
    double m_dQuantity = 4.0;
};
