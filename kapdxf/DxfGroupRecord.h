// A fixed set of 36 typed group slots: the header variables, the class record
// and everything the R12 stream mode writes are built as one of these. The
// slot order is the group order on output.
#pragma once

#include <string>

class CDXFGroupRecord
{
public:
    enum { nSlots = 36 };
    enum { typeUnset = -1, typeReal = 0, typeInt = 1, typeText = 2 };

    CDXFGroupRecord();

    // A value of another type than the slot's is ignored; a text is copied.
    void vSetReal(int nSlot, double dValue);
    void vSetInt(int nSlot, int nValue);
    void vSetText(int nSlot, const char* pszText);
    // Every slot unset again; the text storage keeps its room for reuse.
    void vClear();

    int nGetType(int nSlot) const { return m_aSlot[nSlot].nType; }
    int nGetCode(int nSlot) const { return m_aSlot[nSlot].nCode; }
    double dGetReal(int nSlot) const { return m_aSlot[nSlot].dValue; }
    int nGetInt(int nSlot) const { return m_aSlot[nSlot].nValue; }
    const char* pszGetText(int nSlot) const { return m_strTexts.c_str() + m_aSlot[nSlot].nTextOffset; }
    bool bIsSet(int nSlot) const { return m_aSlot[nSlot].nType != typeUnset; }

    // True when every set slot carries a (code, type) pair of the slot table.
    bool bIsValid() const;

    // The slot table: group code and type of each slot.
    static int nSlotType(int nSlot);
    // The first slot of the table with this code and type, or -1.
    static int nFindSlot(int nCode, int nType, int nFrom = 0);

private:
    struct Slot
    {
        int nType;
        int nCode;
        union
        {
            double dValue;
            int nValue;
            unsigned nTextOffset;
        };
    };
    Slot m_aSlot[nSlots];
    // Texts live end to end in one buffer, each with its terminator, so that a
    // record reused for every entity of a stream allocates nothing.
    std::string m_strTexts;
};
