// Files the program asks for again and again while they are not there
// (settings of other programs, the user's catalogues, lock files).
#pragma once

#include "platform/afx/AfxString.h"

// Whether a read of the file would still find it missing, from what the
// last read that found nothing learnt of its way, with no look at the file:
// the deepest folder on the way that was there, whose names lacked the next
// name, and the stamp of those names. While that folder's stamp stays, no
// name was made in it, by this process or another, so the file is still not
// there. False when nothing is known (never noted, the stamp moved, a
// folder without a watch): then the caller reads. Any caller's note serves
// every caller.
bool bFileKnownMissing(const CString& strPath);
// The same, and whether what is missing is a folder on the way, so that the
// file's own folder is not there either.
bool bFileKnownMissing(const CString& strPath, bool& bFolderMissing);
// After a read of the file that gave nothing: notes it missing where the
// names on its way say so, else forgets what was noted of it.
void vNoteFileRead(const CString& strPath);
// Whether the file is not there, from the names of the folders on its way
// alone, never from a look at the file: what was noted while those names
// stand, else what they show now, noted for the next ask. False where it
// may be there (its name is in its folder, or a folder on the way has no
// watch): then the caller reads.
bool bFileMissingByItsWay(const CString& strPath);
