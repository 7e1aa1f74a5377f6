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

    // True when the archive was written or there was nothing to pack; false
    // with the system's reason as the last error. Deleting an old archive
    // that cannot go raises the file exception.
    BOOL bZip();
    // The same, with no exception: a failure's text, which file and the
    // system's reason, goes to strWhy, the archive named as the user knows
    // it (lpszShownAs, else the archive's own name).
    BOOL bZip(CString& strWhy, LPCTSTR lpszShownAs = nullptr);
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
// would unpack to more than the unpack limit (unpacking stops there),
// nUnzipWriteFailed when the destination could not take them (a full disk):
// the last error then holds the system's reason.
constexpr int nUnzipTooLarge = 2;
constexpr int nUnzipWriteFailed = 3;
int nUnzipArchive(LPCTSTR lpszArchive, LPCTSTR lpszDestination, int nOption);
// The unpack limit, in bytes.
unsigned long long nGetUnzipLimit();

// The names of the archive's entries ("\\" between folders); FALSE when it
// cannot be read as an archive.
BOOL bListArchive(LPCTSTR lpszArchive, CStringArray& aNames);
