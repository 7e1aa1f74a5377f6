#include "mainframe/CassetteChoiceRecords.h"

#include <cstddef>

std::vector<CRCassetteChoiceRecord>& GetCassetteChoiceRecords()
{
    static std::vector<CRCassetteChoiceRecord> aRecords(1);
    return aRecords;
}

void vTakeCassetteChoice(int nEntry)
{
    std::vector<CRCassetteChoiceRecord>& aRecords = GetCassetteChoiceRecords();
    if (nEntry >= 0 && nEntry < int(aRecords.size()))
        ++aRecords[size_t(nEntry)].nUseCount;
}

void vReleaseCassetteChoice(int nEntry)
{
    std::vector<CRCassetteChoiceRecord>& aRecords = GetCassetteChoiceRecords();
    if (nEntry < 0 || nEntry >= int(aRecords.size()))
        return;
    CRCassetteChoiceRecord& record = aRecords[size_t(nEntry)];
    if (--record.nUseCount <= 0)
        record = CRCassetteChoiceRecord();
}
