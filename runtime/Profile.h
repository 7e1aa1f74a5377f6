// Every INI read and write of the program goes through these functions: they
// serve a file from the profile cache of KapDXF while it is open there on the
// UI thread, and read and write the file itself through the thread-safe calls
// otherwise.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kapdxf/ProfileKeyWrite.h"
#include "platform/afx/AfxString.h"

class CStringArray;

int iGetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszKey, int nDefault, LPCTSTR lpszFile);
int nGetProfileString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault, LPTSTR lpszBuffer, int nSize,
                      LPCTSTR lpszFile);
int nGetProfileCString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault, CString& strOut,
                       LPCTSTR lpszFile);
CString strGetProfileString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault, LPCTSTR lpszFile);
// Where the recall that answers this read of a key of nSize characters keeps
// its text (nLength characters, no zero after them), else null: the caller
// then reads the key with nGetProfileString, as it would have.
LPCTSTR pszRecalledProfileString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault, int nSize,
                                 LPCTSTR lpszFile, int& nLength);
double dGetProfileDouble(LPCTSTR lpszSection, LPCTSTR lpszKey, double dDefault, LPCTSTR lpszFile);
// What atof reads from the text, to the last bit: a plain decimal of up to
// fifteen digits, as settings and design files write their numbers, is
// worked out here, anything else by atof. A design file's read-back turns
// dozens of such values per truss, and atof's long way cost more than the
// read of the value.
double dReadAtof(LPCTSTR psz);
BOOL bWriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue, LPCTSTR lpszFile);
// The writes (key, value) of one section in their order, leaving the file
// and what the reads keep of it as that many bWriteProfileString calls
// would: a design file's section is dozens of keys, and each single write
// looked for the file, its section and its cache again. TRUE when every
// write was.
BOOL bWriteProfileKeys(LPCTSTR lpszSection, const std::pair<LPCTSTR, LPCTSTR>* pKeys, int nKeys, LPCTSTR lpszFile);
// Writes gathered for one call of bWriteProfileKeys: their texts are
// copied into one run of bytes, so that a list's keys and values made one
// after the other need no text each of their own.
class CProfileKeyWrites
{
public:
    CProfileKeyWrites() = default;
    CProfileKeyWrites(const CProfileKeyWrites&) = delete;
    CProfileKeyWrites& operator=(const CProfileKeyWrites&) = delete;
    // A null value deletes the key and a null key the section, as in
    // bWriteProfileString.
    void vAdd(LPCTSTR lpszKey, LPCTSTR lpszValue);
    // The writes gathered, in their order; none is left gathered.
    BOOL bWrite(LPCTSTR lpszSection, LPCTSTR lpszFile);

private:
    // vAdd's work, which the section gatherer's add does inside its own.
    friend class CProfileSectionWrites;
    void vGather(LPCTSTR lpszKey, LPCTSTR lpszValue);

    // A run is mostly a few dozen keys of a few bytes each, gathered for
    // every truss by a writer made anew: they fit the room inside, and only
    // a longer run takes room from the heap.
    enum { nTextsInside = 1536, nPlacesInside = 48 };
    char m_aTexts[nTextsInside];
    std::unique_ptr<char[]> m_pTexts;
    char* m_pText = m_aTexts;
    size_t m_nTexts = 0, m_nTextRoom = nTextsInside;
    // Each write's texts where they lie now, handed over as they are.
    KvProfileKeyWrite m_aPlaces[nPlacesInside];
    std::unique_ptr<KvProfileKeyWrite[]> m_pPlaces;
    KvProfileKeyWrite* m_pPlace = m_aPlaces;
    size_t m_nPlaces = 0, m_nPlaceRoom = nPlacesInside;
};
// Writes into one file gathered while they follow one another in one
// section (its name spelt alike): each such run goes in one call of
// bWriteProfileKeys when the section changes, at bWrite and at the end. Only
// for writes between which nothing reads the file or writes it otherwise:
// a design file's small sections are a few keys each, and each single
// write looked for the file and its cache again.
class CProfileSectionWrites
{
public:
    explicit CProfileSectionWrites(LPCTSTR lpszFile);
    ~CProfileSectionWrites();
    CProfileSectionWrites(const CProfileSectionWrites&) = delete;
    CProfileSectionWrites& operator=(const CProfileSectionWrites&) = delete;
    void vAdd(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue);
    // The number as bWriteProfileInt writes it.
    void vAddInt(LPCTSTR lpszSection, LPCTSTR lpszKey, int nValue);
    // The number as bWriteProfileDouble writes it.
    void vAddDouble(LPCTSTR lpszSection, LPCTSTR lpszKey, double dValue);
    // The run gathered, written now; TRUE when every write of it was.
    BOOL bWrite();

private:
    // The file's name in room of the writer's own: a design file is
    // written part by part, each by a writer made anew, and the name took
    // the heap for every one of them.
    enum { nFileInside = 264 };
    char m_szFile[nFileInside];
    std::string m_strLongFile;
    const char* m_pszFile = m_szFile;
    std::string m_strSection;
    bool m_bRun = false;
    CProfileKeyWrites m_writes;
};
BOOL bWriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszKey, int nValue, LPCTSTR lpszFile);
BOOL bWriteProfileLong(LPCTSTR lpszSection, LPCTSTR lpszKey, long lValue, LPCTSTR lpszFile);
BOOL bWriteProfileDouble(LPCTSTR lpszSection, LPCTSTR lpszKey, double dValue, LPCTSTR lpszFile);
// The text "%f" gives the value (the C library's, six places, rounded as it
// rounds), written from p on and not past pEnd, which leaves room for 330
// characters; the end of the text, with no terminator.
char* pPutSixPlaces(char* p, char* pEnd, double dValue);
int nGetProfileSection(LPCTSTR lpszSection, LPTSTR lpszBuffer, int nSize, LPCTSTR lpszFile);
BOOL bWriteProfileSection(LPCTSTR lpszSection, LPCTSTR lpszText, LPCTSTR lpszFile);
// A list N is stored as N_No (the count) and N_1 ... N_count.
void vGetProfileStringArray(const CString& strSection, const CString& strName, const CString& strFile,
                            CStringArray& arOut);
void vWriteProfileStringArray(const CString& strSection, const CString& strName, const CStringArray& arList,
                              const CString& strFile);
bool bProfileKeyExists(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszFile);

// What the reads above of a file would find now, as a token that stays the
// same object (compared by address) while they would find the same keys;
// null while they may be served otherwise than from the file itself (the
// profile cache holds it, a memory-mapped copy stands for it, a missing-file
// burst names it) or the file is locked. What a caller derived from the
// file's keys can be kept with the token and used again while a new token
// is the same.
std::shared_ptr<const void> pGetProfileVersion(LPCTSTR lpszFile);

// A value made from the keys of one settings file (and of what the key
// names besides: which keys, or the resources whose texts name them), made
// again only once the file's version or the key has changed: a new or
// opened project reads the same settings the last one read, and they seldom
// change in between.
template <class T, class K = const void*>
class CKeptProfileRead
{
public:
    template <class Make>
    T Get(const CString& strFile, const K& key, Make fnMake)
    {
        std::shared_ptr<const void> pVersion = pGetProfileVersion(strFile);
        if (pVersion != nullptr && pVersion == m_pVersion && key == m_key && strFile == m_strFile)
            return m_value;
        T value = fnMake();
        // A change while the keys were read may not be in the value.
        if (pVersion != nullptr && pGetProfileVersion(strFile) == pVersion)
        {
            m_value = value;
            m_strFile = strFile;
            m_key = key;
            m_pVersion = std::move(pVersion);
        }
        else
            m_pVersion.reset();
        return value;
    }

private:
    T m_value {};
    CString m_strFile;
    K m_key {};
    std::shared_ptr<const void> m_pVersion;
};

// On only on the thread of the main window, and only while its test flag 43
// is set.
bool bIsProfileCacheOn();
BOOL bIsProfileOpenInCache(LPCTSTR lpszFile);
// Whether the file is there only because the cache made it empty while it
// holds it (a write mode opens a missing file so), nobody having written it.
bool bProfileMadeByCache(const CString& strFile);
BOOL bOpenProfileInCache(LPCTSTR lpszFile, int nMode, BOOL bThrowOnLock);
// A file the cache holds as not there may have come since (a package
// unpacked over the folder of one closed before brings one): read again
// unless nothing on its way changed. TRUE when it is there now.
BOOL bRecheckMissingInCache(LPCTSTR lpszFile);
BOOL bCloseProfileInCache(LPCTSTR lpszFile);
void vCloseAllProfilesInCache();
int iGetNoOpenProfilesInCache();
BOOL bSetProfileCacheFlag(int nIndex, int nValue);

// While one lives on this thread, a number or text read from the file it
// names that finds the file missing stands for every later number or text
// read of that file on this thread: the default, without asking the disk
// again. It is for a file the program only reads (the design-code file, the
// hip definition files), over a burst that asks it
// many times per truss; a write of the file through these functions is seen
// at once, a file made from outside during the burst only once it ends.
class CMissingProfileBurst
{
public:
    explicit CMissingProfileBurst(const CString& strFile);
    ~CMissingProfileBurst();
    CMissingProfileBurst(const CMissingProfileBurst&) = delete;
    CMissingProfileBurst& operator=(const CMissingProfileBurst&) = delete;

private:
    CString m_strFile;
};

// While one lives on this thread, bProfileMissingAsSeen tells whether a file
// is missing from what vNoteProfileAsSeen saw of it before, in this scope or
// an earlier one, for as long as no name in its folder was made, removed or moved since
// (by this process or another) and the program path leads to the same
// folder: a model update asks every undesigned truss for its missing design
// file, every update again. The folder's names are looked at once per scope,
// and again after each change this process makes to a file.
class CProfilesAsSeen
{
public:
    CProfilesAsSeen();
    ~CProfilesAsSeen();
    CProfilesAsSeen(const CProfilesAsSeen&) = delete;
    CProfilesAsSeen& operator=(const CProfilesAsSeen&) = delete;
};
// True when a read of the file would find it missing, as noted before;
// false when it would find it, or when it cannot tell (no scope, nothing
// noted since the folder's names changed, the file served from the cache or
// a mapping, a folder without a watch): then the caller reads.
bool bProfileMissingAsSeen(LPCTSTR lpszFile);
// Notes whether the file is there now, for bProfileMissingAsSeen: for a
// file whose read gave nothing, whose next reads may be spared.
void vNoteProfileAsSeen(LPCTSTR lpszFile);

// While one lives on this thread, the reads of single keys of the file it
// names, while the profile cache holds that file, are kept in the order
// they came, and among them those of other files the cache holds (the
// project's common design file) or holds as missing (a code file); a later
// recall of the same file name, while the cache still holds each of them
// so (no other parse of it, no change of it since), answers those same reads in that same
// order from what was kept, as long as each read asks what was asked then,
// and reads the files again from the first read that asks otherwise. The
// trusses of a mark read one design file one after the other, each with the
// same hundred reads.
class CProfileReadRecall
{
public:
    explicit CProfileReadRecall(const CString& strFile);
    // strOtherFile: another file the reads name, handed to each of them in
    // one shared text (the common design file's name).
    CProfileReadRecall(const CString& strFile, const CString& strOtherFile);
    ~CProfileReadRecall();
    CProfileReadRecall(const CProfileReadRecall&) = delete;
    CProfileReadRecall& operator=(const CProfileReadRecall&) = delete;
};

// Keeps INI files open in the cache for one job; only the first opener of a
// file closes it. Used on the UI thread only.
class CGOpenProfiles
{
public:
    CGOpenProfiles();
    CGOpenProfiles(LPCTSTR lpszFile, int nMode);
    ~CGOpenProfiles();
    CGOpenProfiles(const CGOpenProfiles&) = delete;
    CGOpenProfiles& operator=(const CGOpenProfiles&) = delete;

    void vAdd(LPCTSTR lpszFile, int nMode);
    void vCloseAll();
    int nGetCount() const { return int(m_records.size()); }

private:
    void vResolveConflict(LPCTSTR lpszFile, int nMode);

    std::vector<std::pair<CString, int>> m_records;
};
