// What the storage of the member records shares: the project format it
// follows and the one-byte flags it keeps.
#pragma once

#include "platform/win32/WinTypes.h"

class CArchive;

// The format of the archive's document; 0 without one, which stores nothing.
short nGetRecordFormat(const CArchive& ar);
// Reads a one-byte flag as 0 or the byte's value.
int nReadRecordFlag(CArchive& ar);
void vWriteRecordFlag(CArchive& ar, int bFlag);
