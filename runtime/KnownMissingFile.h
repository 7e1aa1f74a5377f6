// A file the program asks for again and again while it is not there (a
// settings or catalogue file another program may make at any time).
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/win32/WinPath.h"

// What the last read that found nothing learnt of the file's way: the
// deepest folder on it that is there, whose names lacked the next name on
// the way, with the stamp of those names. While that folder's stamp stays,
// no name was made in it, by this process or another, so the file is still
// not there and asking the disk again would only say so again. A folder
// without a watch holds nothing: then every ask reads.
class CRKnownMissingFile
{
public:
    // True only when the file is the one noted and is still known not to be
    // there; no look at the file itself.
    bool bStillMissing(const CString& strPath);
    // After a read of the file that gave nothing: notes it missing where the
    // names on its way say so, else forgets what was noted.
    void vNoteRead(const CString& strPath);

private:
    CString m_strPath;
    CString m_strFolder;
    KvFolderStamp m_stamp;
    bool m_bHeld = false;
};
