// Pieces of CreateFile on their own, for a reader that keeps a file's bytes
// and must still answer as CreateFile would: kept out by the share modes of
// other handles, and with CreateFile's error for a path it cannot open.
#pragma once

#include "platform/win32/WinTypes.h"

#include <string>

struct stat;

// Whether a handle asking for dwDesiredAccess with dwShareMode would be
// refused by the handles now open on the file that fd (any descriptor of it,
// holding no share bytes of its own) names.
bool KvShareRefuses(int fd, DWORD dwDesiredAccess, DWORD dwShareMode);

// The error CreateFile gives when opening the host path failed with nErrno
// (a missing file in an existing folder, a missing folder, ...).
// bFolderThere: the path's conversion found the folder a moment ago.
DWORD KvErrorOfHostPath(int nErrno, const std::string& strHost, bool bFolderThere = false);

// A whole file read as a handle of GENERIC_READ sharing reads and writes,
// opened on an existing file, read to its end and closed would read it, for
// a reader that has the host path already (as KvToHostPath gave it): the
// same bytes, the same errors, and the handle's share bytes held from the
// open on, so that a writer that denies reading is kept out meanwhile. No
// handle is made and the path is not converted again. Gives the descriptor
// read, still holding those bytes, for KvEndSharedRead; -1 and dwError when
// the file could not be read. strRoom: the bytes read are its first nRead
// (none where the file could not be read); it is grown where the file needs
// more and never shrunk, so that a reader reading into one room again and
// again pays for making it only as it grows. st: what fstat said of the
// file read (zeros where it said nothing).
int KvBeginSharedRead(const std::string& strHost, std::string& strRoom, size_t& nRead, struct stat& st,
                      DWORD& dwError);

// Ends a read KvBeginSharedRead began: closes the descriptor, or with bKeep
// lets its share bytes go and gives it back open, as a descriptor of the
// very version read that takes part in no sharing.
int KvEndSharedRead(int fd, bool bKeep);

// What the live look burst of this thread found at a program path, where it
// took a look at it (GetFileAttributes): where the path is on the host and
// what stat said of it there (a link followed), or the error of a path not
// there. A read of the file in the burst takes it for a look of its own, as
// the burst answers every look as it first found it.
bool KvBurstLookAt(const std::string& strPath, std::string& strHost, struct stat& st, DWORD& dwError);
