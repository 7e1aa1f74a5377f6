// The zip library the program packs and unpacks its packages with: `dzip`
// and `dunzip`, each driven by one command record that the caller fills.
// Fields keep the order the program fills them in; the record sizes are
// those of this 64-bit build (sizeof), not the 32-bit library's.
#pragma once

#include "platform/win32/WinTypes.h"

#include <string>
#include <vector>

#define ZIP_FUNCTION_ADD 4
#define UNZIP_FUNCTION_EXTRACT 8

struct ZIPCMDSTRUCT
{
    int nStructSize;            // sizeof(ZIPCMDSTRUCT)
    int nFunction;              // ZIP_FUNCTION_ADD
    LPCSTR lpszZipFile;         // the archive
    LPCSTR lpszItemList;        // blank-separated items, "quoted" where needed
    int nReserved1[5];
    int bRecurse;               // take the contents of sub-folders too
    int nCompressionLevel;      // 0 (store) to 9; the program passes 5
    int nReserved2[15];
    int bUseBaseFolder;         // lpszItemList names the base folder's "*.*"
    LPCSTR lpszBasePatterns;    // then: the name patterns to take from it
    int bExclude;
    LPCSTR lpszExcludeList;     // blank-separated patterns, "quoted" where needed
    int nReserved3;
    int nReserved4[4];
    int bEncrypt;
    LPCSTR lpszPassword;
    WORD wReserved5;
    WORD wFlags;                // bit 0: quiet (no user interface)
    int nReserved6[7];
};

struct UNZIPCMDSTRUCT
{
    int nStructSize;            // sizeof(UNZIPCMDSTRUCT)
    int nFunction;              // UNZIP_FUNCTION_EXTRACT
    LPCSTR lpszZipFile;
    LPCSTR lpszReserved1;
    LPCSTR lpszFileSpec;        // entries to extract: "*" for all
    int nIndex;                 // -1: by the file pattern
    LPCSTR lpszDestination;     // folder the entries are written below
    int nReserved2[5];
    int bQuiet;
    int bOverwrite;             // replace files that exist
    int bKeepFolders;           // recreate the entries' folders
    int nReserved3[21];
};

// 0 on success; otherwise one of the codes below. Paths are program paths.
#define ZIP_ERR_OK 0
#define ZIP_ERR_BAD_RECORD 1
#define ZIP_ERR_OPEN 2
#define ZIP_ERR_READ 3
#define ZIP_ERR_WRITE 4
#define ZIP_ERR_UNSAFE_ENTRY 5
#define ZIP_ERR_PASSWORD 6
// The entries would unpack to more than the unpack limit; nothing of the
// entry that crossed it is left.
#define ZIP_ERR_TOO_LARGE 7

// What one dunzip may write at most, all entries together: a small archive
// of a few megabytes can claim gigabytes, which would fill the disk first.
constexpr unsigned long long KV_UNZIP_DEFAULT_LIMIT = 1ull << 30;
void KvSetUnzipLimit(unsigned long long nBytes);
unsigned long long KvGetUnzipLimit();

int dzip(ZIPCMDSTRUCT* pCmd);
int dunzip(UNZIPCMDSTRUCT* pCmd);

// The names of an archive's entries as stored, in the program's code page
// with "\\" between folders; false when it cannot be read as an archive.
bool KvZipEntryNames(LPCSTR lpszZipFile, std::vector<std::string>& names);
