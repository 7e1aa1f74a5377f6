// The share-mode test of CreateFile on its own, for a reader that keeps a
// file's bytes and must still be kept out when CreateFile would keep it out.
#pragma once

#include "platform/win32/WinTypes.h"

// Whether a handle asking for dwDesiredAccess with dwShareMode would be
// refused by the handles now open on the file that fd (any descriptor of it,
// holding no share bytes of its own) names.
bool KvShareRefuses(int fd, DWORD dwDesiredAccess, DWORD dwShareMode);
