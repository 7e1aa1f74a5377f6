/*
 * Counts the users of each cassette choice entry in one static list, which starts with a single
 * entry; take and release ignore an index outside it.
 */
#include "mainframe/CassetteChoiceRecords.h"

#include <cstddef>

std::vector<CRCassetteChoiceRecord>* pGetCassetteChoiceRecords()
{
    static std::vector<CRCassetteChoiceRecord> aRecords(1);
    return &aRecords;
}

void vTakeCassetteChoice(int nEntry)
{
    std::vector<CRCassetteChoiceRecord>& aRecords = *pGetCassetteChoiceRecords();
    if (nEntry >= 0 && nEntry < int(aRecords.size()))
        ++aRecords[size_t(nEntry)].nUseCount;
}

void vReleaseCassetteChoice(int nEntry)
{
    std::vector<CRCassetteChoiceRecord>& aRecords = *pGetCassetteChoiceRecords();
    if (nEntry < 0 || nEntry >= int(aRecords.size()))
        return;
    CRCassetteChoiceRecord& record = aRecords[size_t(nEntry)];
    // Ending the last use also clears both flags, so automatic assignment does not carry over to
    // the next user.
    if (--record.nUseCount <= 0)
        record = CRCassetteChoiceRecord();
}
