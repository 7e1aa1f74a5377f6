/*
 * Stores values in numbered slots whose group code and type come from one constant table, so a
 * caller names a slot and cannot put in a value of the wrong type. Numbers sit in the slot itself;
 * texts go to a shared buffer and the slot keeps their offset. A record is filled by the setters,
 * read by slot, and emptied by vClear before it is used again.
 */
#include "kapdxf/DxfGroupRecord.h"

#include <cstring>

namespace KapDxfRecord {

struct SlotDef
{
    int nCode;
    int nType;
};

// The index in this table is the slot number used by callers. Code 2 as text occurs twice, at
// slots 2 and 34, so a code and type do not always name a single slot.
const SlotDef s_aSlotTable[CDXFGroupRecord::nSlots] = {
    {0, CDXFGroupRecord::typeText},    {1, CDXFGroupRecord::typeText},    {2, CDXFGroupRecord::typeText},
    {9, CDXFGroupRecord::typeText},    {8, CDXFGroupRecord::typeText},    {39, CDXFGroupRecord::typeInt},
    {66, CDXFGroupRecord::typeInt},    {10, CDXFGroupRecord::typeReal},   {20, CDXFGroupRecord::typeReal},
    {30, CDXFGroupRecord::typeReal},   {11, CDXFGroupRecord::typeReal},   {21, CDXFGroupRecord::typeReal},
    {31, CDXFGroupRecord::typeReal},   {70, CDXFGroupRecord::typeInt},    {72, CDXFGroupRecord::typeInt},
    {73, CDXFGroupRecord::typeInt},    {40, CDXFGroupRecord::typeReal},   {41, CDXFGroupRecord::typeReal},
    {42, CDXFGroupRecord::typeReal},   {1, CDXFGroupRecord::typeText},    {50, CDXFGroupRecord::typeReal},
    {51, CDXFGroupRecord::typeReal},   {6, CDXFGroupRecord::typeText},    {62, CDXFGroupRecord::typeInt},
    {3, CDXFGroupRecord::typeText},    {7, CDXFGroupRecord::typeText},    {49, CDXFGroupRecord::typeReal},
    {999, CDXFGroupRecord::typeText},  {90, CDXFGroupRecord::typeInt},    {91, CDXFGroupRecord::typeInt},
    {280, CDXFGroupRecord::typeInt},   {281, CDXFGroupRecord::typeInt},   {5, CDXFGroupRecord::typeText},
    {370, CDXFGroupRecord::typeInt},   {2, CDXFGroupRecord::typeText},    {290, CDXFGroupRecord::typeInt},
};

} // namespace KapDxfRecord

CDXFGroupRecord::CDXFGroupRecord()
{
    vClear();
}

void CDXFGroupRecord::vClear()
{
    for (int i = 0; i < nSlots; i++)
    {
        m_aSlot[i].nType = typeUnset;
        m_aSlot[i].nCode = KapDxfRecord::s_aSlotTable[i].nCode;
        m_aSlot[i].dValue = 0.0;
    }
    // Pointers obtained from pszGetText are no longer valid after this.
    m_strTexts.clear();
}

void CDXFGroupRecord::vSetReal(int nSlot, double dValue)
{
    // The range is tested first because nSlotType indexes the table without a check of its own.
    if (nSlot < 0 || nSlot >= nSlots || nSlotType(nSlot) != typeReal)
        return;
    m_aSlot[nSlot].nType = typeReal;
    m_aSlot[nSlot].dValue = dValue;
}

void CDXFGroupRecord::vSetInt(int nSlot, int nValue)
{
    if (nSlot < 0 || nSlot >= nSlots || nSlotType(nSlot) != typeInt)
        return;
    m_aSlot[nSlot].nType = typeInt;
    m_aSlot[nSlot].nValue = nValue;
}

void CDXFGroupRecord::vSetText(int nSlot, const char* pszText)
{
    if (nSlot < 0 || nSlot >= nSlots || nSlotType(nSlot) != typeText)
        return;
    // A replaced text stays in the buffer until the record is cleared; records
    // are short-lived, so that costs less than freeing it.
    m_aSlot[nSlot].nType = typeText;
    // An offset is kept and not a pointer, since the buffer may move when it grows.
    m_aSlot[nSlot].nTextOffset = (unsigned)m_strTexts.size();
    // A null text still sets the slot, to an empty string.
    if (pszText)
        m_strTexts.append(pszText, std::strlen(pszText));
    m_strTexts.push_back('\0');
}

bool CDXFGroupRecord::bIsValid() const
{
    for (int i = 0; i < nSlots; i++)
    {
        const Slot& slot = m_aSlot[i];
        if (slot.nType == typeUnset)
            continue;
        // A slot normally carries its own pair; only a stranger needs the search.
        const KapDxfRecord::SlotDef& def = KapDxfRecord::s_aSlotTable[i];
        if ((slot.nCode != def.nCode || slot.nType != def.nType) && nFindSlot(slot.nCode, slot.nType) < 0)
            return false;
    }
    return true;
}

int CDXFGroupRecord::nSlotType(int nSlot)
{
    return KapDxfRecord::s_aSlotTable[nSlot].nType;
}

// Searching for code 2 as text gives slot 2; with nFrom at 3 it gives slot 34. A negative nFrom
// starts at 0.
int CDXFGroupRecord::nFindSlot(int nCode, int nType, int nFrom)
{
    for (int i = nFrom < 0 ? 0 : nFrom; i < nSlots; i++)
        if (KapDxfRecord::s_aSlotTable[i].nCode == nCode && KapDxfRecord::s_aSlotTable[i].nType == nType)
            return i;
    return -1;
}
