// Whether memory may be read (and written) before the program touches it:
// a stale pointer is refused instead of read.
#pragma once

#include "platform/win32/WinTypes.h"

// TRUE when all nBytes at lp can be read and, with bReadWrite, written. The
// check reads nothing through the pointer itself, so an unmapped address
// gives FALSE and never a fault. A null address is refused; 0 bytes are valid
// at any other address.
BOOL AfxIsValidAddress(const void* lp, UINT_PTR nBytes, BOOL bReadWrite = TRUE);

// The same check (reading only) for a table of the program's code (a class's
// table of virtual operations), for callers that ask on every object: such
// tables stay where they are while their library is loaded, so an address once
// found readable is taken as it is, without asking the kernel again, until a
// library is freed (KvCodeUnloaded), which the library loader reports.
BOOL KvIsValidCodeTable(const void* lp, UINT_PTR nBytes);
void KvCodeUnloaded();
