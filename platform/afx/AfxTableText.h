// Where the texts KvTableString keeps lie, for a reader of many keys named
// by the string table, who can then know a name again by its place.
#pragma once

#include "platform/win32/WinTypes.h"

#include <atomic>

namespace kv_string {
extern std::atomic<unsigned> g_nTableChanges;
} // namespace kv_string

// How many changes of the table have been told so far: here, as a reader
// asks it at every key.
inline unsigned KvTableChanges() { return kv_string::g_nTableChanges.load(std::memory_order_acquire); }
// Whether psz is where the text of an entry KvTableString keeps for this
// thread lies, the entry taken since the table's nChanges-th change told
// and that still the last: while KvTableChanges() stays nChanges, the text
// there stays that entry's, letter for letter.
bool KvIsTableText(LPCSTR psz, unsigned nChanges);
