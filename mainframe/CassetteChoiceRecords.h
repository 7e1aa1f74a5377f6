// The process-wide memory of the cassette choice: while an entry is in use
// and both its flags are set, cassettes are assigned without asking.
#pragma once

#include <vector>

struct CRCassetteChoiceRecord
{
    int nUseCount = 0;
    bool bAutoAssign = false;
    bool bAutoAssignConfirmed = false;

    bool bAutoAssigns() const { return bAutoAssign && bAutoAssignConfirmed; }
};

// Made on first use with one entry.
std::vector<CRCassetteChoiceRecord>* pGetCassetteChoiceRecords();
// A holder takes a use of an entry and gives it back; the entry is reset
// when the last use ends.
void vTakeCassetteChoice(int nEntry);
void vReleaseCassetteChoice(int nEntry);
