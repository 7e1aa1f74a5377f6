// Copying the bytes of one open file into another without passing them
// through the caller: the kernel copies file to file where it can, else
// they are read and written in large pieces.
#pragma once

#include "platform/win32/WinTypes.h"

// The bytes of hFrom from its file pointer to its end, written to hTo at its
// file pointer; both pointers end after the bytes copied. hFrom must be open
// for reading and hTo for writing (else ERROR_ACCESS_DENIED). FALSE with the
// last error set when either file fails; what was copied by then stays.
BOOL KvCopyFileRest(HANDLE hFrom, HANDLE hTo);
