// Packs files into zip archives and unpacks them, through the zip library's
// command records. Viewer packages, project archives and mail packages are
// made and opened only here.
#pragma once

#include "platform/afx/AfxColl.h"

// The entries joined with one blank; an entry that is not empty and does not
// start with a double quote is put between double quotes.
CString strJoinQuoted(const CStringArray& arItems);

class CGZipFile
{
public:
    CGZipFile();
    virtual ~CGZipFile();

    // True when the archive was written or there was nothing to pack. Deleting
    // an old archive that cannot go raises the file exception.
    BOOL bZip();
    CString strGetItemList() const { return strJoinQuoted(m_arAdd); }
    CString strGetExcludeList() const { return strJoinQuoted(m_arExclude); }

    CStringArray m_arAdd;       // file paths or patterns
    CStringArray m_arExclude;   // patterns
    CString m_strBaseFolder;    // when set, m_arAdd are name patterns of its files
    CString m_strArchive;
    int m_bDeleteFirst;
    int m_bRecurse;             // every caller sets it
    CString m_strPassword;      // encrypts the archive when set
};

// 0 when every entry was unpacked below the destination folder, 1 on any
// error (a hostile entry name included), nUnzipTooLarge when the entries
// would unpack to more than the unpack limit (unpacking stops there).
constexpr int nUnzipTooLarge = 2;
int nUnzipArchive(LPCTSTR lpszArchive, LPCTSTR lpszDestination, int nOption);
// The unpack limit, in bytes.
unsigned long long nGetUnzipLimit();
