// One write of a run of a section's keys, with the lengths of its texts (a
// null text's is 0): a run's gatherer measures them on taking the texts,
// and each write measured them again.
#pragma once

#include "platform/win32/WinTypes.h"

#include <cstddef>

struct KvProfileKeyWrite
{
    LPCTSTR pszKey;
    LPCTSTR pszValue;
    size_t nKey;
    size_t nValue;
};
