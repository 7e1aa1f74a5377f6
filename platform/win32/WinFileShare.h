// Pieces of CreateFile on their own, for a reader that keeps a file's bytes
// and must still answer as CreateFile would: kept out by the share modes of
// other handles, and with CreateFile's error for a path it cannot open.
#pragma once

#include "platform/win32/WinTypes.h"

#include <string>

// Whether a handle asking for dwDesiredAccess with dwShareMode would be
// refused by the handles now open on the file that fd (any descriptor of it,
// holding no share bytes of its own) names.
bool KvShareRefuses(int fd, DWORD dwDesiredAccess, DWORD dwShareMode);

// The error CreateFile gives when opening the host path failed with nErrno
// (a missing file in an existing folder, a missing folder, ...).
DWORD KvErrorOfHostPath(int nErrno, const std::string& strHost);
