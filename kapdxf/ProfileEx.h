// One INI file held in memory while it is open in the profile cache: every
// line stays in file order, so comments, odd lines and the bytes of untouched
// lines survive the write-back on close.
#pragma once

#include "platform/afx/AfxString.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CProfileHandler;
struct KvProfileKeyWrite;
namespace kvprofileex { class CFoldedName; }

// Compares nCount characters; an upper-case letter (ASCII or Windows-1252)
// also equals that letter plus 32.
bool bTextEqualNoCase(const char* a, const char* b, int nCount);
// The text as bTextEqualNoCase compares it: two texts are equal in that sense
// exactly when their folded texts are the same bytes.
void vFoldText(const char* p, int nCount, std::string& strOut);

class CProfileEx
{
public:
    // pKept, a profile of the same file let go with vLetGoKeepingParse, gives
    // its parse over when the file still has the bytes that parse was made
    // from: a plan's passes and an open hold a house's design files one
    // hold after the other, and the bytes seldom change in between.
    CProfileEx(LPCTSTR lpszPath, int nMode, CProfileHandler* pHandler, BOOL bThrowOnLock,
               CProfileEx* pKept = nullptr);
    virtual ~CProfileEx();
    CProfileEx(const CProfileEx&) = delete;
    CProfileEx& operator=(const CProfileEx&) = delete;

    // pnCopied, when given, takes the length of the text copied (a held
    // value holds no zero byte).
    bool bGetString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPTSTR lpszBuffer, int nSize,
                    int* pnCopied = nullptr) const;
    // A null key deletes the section, a null value the entry.
    bool bWriteString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue);
    // The writes (key, value) of one section in their order, each as
    // bWriteString makes it, with the section found once; pbWritten, when
    // given, takes what each gave. True when every one was written.
    bool bWriteKeys(LPCTSTR lpszSection, const KvProfileKeyWrite* pKeys, int nKeys, bool* pbWritten = nullptr);
    int iGetOpenMode() const { return m_bOpened ? m_nMode : -1; }
    void vGetFileName(CString& strOut) const;
    // Whether vGetFileName would give this name (bTextEqualNoCase), without
    // making a copy of it.
    bool bHasFileName(LPCTSTR lpszPath, int nLength) const;
    bool bIsOpened() const { return m_bOpened; }
    // The file is on disk only because this profile made it on opening, and
    // nothing has been written to it since: it goes again at the close.
    bool bMadeEmptyOnOpen() const { return m_bOpened && m_bCreated && !m_bModified; }
    // A read mode found no file and holds it as empty, nobody having written
    // it since.
    bool bHeldMissing() const { return m_bOpened && m_bMissing; }
    // How many changes the profile has taken since it was opened: a write
    // of the value a key already has, or a deletion of what is not there,
    // is none.
    unsigned nGetChanges() const { return m_nChanges; }
    // The stamps of the indexes the finds look in (sections, entries): each
    // changes with every change of its index, and no two parses of the
    // process carry the same; false where the finds search the tables
    // without an index. A value changed in place is a change counted, not
    // a change of the index.
    bool bGetIndexStamps(uint64_t& nSections, uint64_t& nEntries) const;
    // A listing of the sections (a null section) or of a section's keys as
    // a read of the file itself gives it, made from the bytes the profile
    // read; false where only the file can tell: the profile holds changes
    // not written back, made the file, or the disk no longer has the file
    // it read.
    bool bListAsFile(LPCTSTR lpszSection, LPTSTR lpszBuffer, DWORD nSize, DWORD& nResult);
    // Whether the profile's tables are still the parse of the bytes it read,
    // untold of anything, so that a later hold of the same bytes may take
    // them over.
    bool bParseKeepable() const;
    // Closes the file as the destructor of such a profile would, keeping
    // the parse for a later hold; the profile is then open no more.
    void vLetGoKeepingParse();
    size_t nLoadedBytes() const { return m_strLoaded.size(); }
    // About the memory a kept parse takes: its text, tables and indexes.
    size_t nKeptFootprint() const;

    enum { nBlocks = 10, nBlockSize = 8192, nLinePiece = 4095, nMaxIndex = 32767 };

private:
    // Where a find that found nothing stopped: the free slot its name would
    // take, while the index still carries the stamp it had then.
    struct SProbe
    {
        size_t iSlot = ~size_t(0);
        uint64_t nStamp = 0;
    };
    // nLength: the text's length, which the write-back copies without
    // measuring each line again.
    struct SLine { short iPrev; short iNext; int nLength; char* pText; };
    struct SSection { short iLine; short iNameOffset; short nNameLength; short iFirstEntry; };
    struct SEntry { short iLine; short iKeyOffset; short nKeyLength; short iValueOffset; short nValueLength; };
    enum { eTableSections = 0, eTableEntries = 1, eTableLines = 2 };

    int iFindSection(LPCTSTR lpszName) const;
    // bWriteString into the section found at iSection (-1: none), which
    // then says where the section is after the write. nKey, nValue: the
    // texts' lengths (0 for a null one).
    bool bWriteInSection(int& iSection, LPCTSTR lpszSection, LPCTSTR lpszKey, size_t nKey, LPCTSTR lpszValue,
                         size_t nValue);
    int iFindEntry(int iSection, LPCTSTR lpszKey) const;
    int iEntryEnd(int iSection) const;
    bool bAddSection(LPCTSTR lpszName);
    // pKey: the key trimmed, nKey bytes (the write has trimmed it already).
    // pFolded, when given, is its folded name, which indexes a new entry
    // without folding the key again.
    bool bSetEntry(int iSection, int iEntry, const char* pKey, int nKey, LPCTSTR lpszValue, size_t nValueLength,
                   const kvprofileex::CFoldedName* pFolded = nullptr, const SProbe* pProbe = nullptr);
    bool bDeleteEntry(int iSection, int iEntry);
    bool bDeleteSection(int iSection);
    bool bGrow(int nTable);
    bool bRoomFor(int nTable);
    bool bOpenFile(BOOL bThrowOnLock);
    bool bLoad(CProfileEx* pKept);
    void vTakeParse(CProfileEx& kept);
    // nValueLength: strlen(lpszValue), which the write took already.
    // pnLength takes the line's length.
    bool bMakeEntryLine(const char* pKey, int nKey, LPCTSTR lpszValue, size_t nValueLength, char** ppText,
                        int* pnLength, bool* pbQuoted);
    bool bMakeSectionLine(LPCTSTR lpszName, char** ppText, int* pnLength);
    char* pStoreText(int nBytes);
    void vWriteBack();
    void vLinkAfter(int iLine, int iAfter);
    void vLinkBefore(int iLine, int iBefore);
    void vUnlink(int iLine);
    SLine& rLine(int iLine) { return iLine < 0 ? m_head : m_pLines[iLine]; }
    void vShowMessage(LPCTSTR lpszText) const;
    // A failed load, told once for each version of the file.
    void vShowLoadFailure(LPCTSTR lpszText) const;
    void vShowLineMessage(LPCTSTR lpszWhat, int iLine);
    void vFreeAll();
    // The index answers finds in constant time: section names, and each
    // section's keys, compared without case, give the last of their kind, as
    // the searches from the end of the tables do. Without room for it the
    // tables are searched.
    void vRebuildIndex();
    // vRebuildIndex of tables whose names' lengths add up to nKeyBytes
    // (the entries') and nNameBytes (the sections'), which a load knows.
    void vFillIndex(size_t nKeyBytes, size_t nNameBytes);
    void vIndexEntry(int iSection, int iEntry);
    void vIndexNewEntry(int iSection, int iEntry, const kvprofileex::CFoldedName* pFolded, const SProbe* pProbe);
    void vDropIndex();
    // Open addressing on the folded name's hash; each slot keeps where its
    // folded name lies in one run of text, so a find folds the asked name
    // once and compares bytes.
    struct SIndexSlot
    {
        uint32_t nHash;
        int32_t iOwner;   // the entry's section; -1 in the section index
        // -1: free. An entry's place counts from its section's first entry:
        // an entry added to a section that is not the last moves the
        // entries of every section after it, and their places then stay.
        int32_t iTarget;
        uint32_t nOffset;
        int32_t nLength;
    };
    class CFoldedIndex
    {
    public:
        // nFirstGrowth: how many names an index that outgrows its first
        // slots takes room for at once.
        explicit CFoldedIndex(size_t nFirstGrowth) : m_nFirstGrowth(nFirstGrowth) {}
        void vClear();
        // Room for nCount names in all, with nNameBytes more of their text.
        void vReserve(size_t nCount, size_t nNameBytes = 0);
        // pProbe, when given, takes where a find of nothing stopped.
        int iFind(const kvprofileex::CFoldedName& name, int iOwner, SProbe* pProbe = nullptr) const;
        // The target of an equal name already there is replaced. pProbe: a
        // find's of the same name and owner, which spares the look again.
        void vSet(const kvprofileex::CFoldedName& name, int iOwner, int iTarget, const SProbe* pProbe = nullptr);
        // vSet of nCount names of one owner in their order, not folded yet,
        // the target of each its place among them (name(i) gives the i-th
        // name's characters and length), leaving the stamp as it is: for
        // an index remade from its clear, which gave it a stamp of its own.
        template <class TName>
        void vSetUnfoldedEach(int nCount, int iOwner, TName name);
        // Changes with every change of the index, and no two indexes of the
        // process ever carry the same stamp: an answer kept with a stamp is
        // right while the index still carries it.
        uint64_t nStamp() const { return m_nStamp; }
        void vRestamp();
        size_t nFootprint() const { return m_nSlots * sizeof(SIndexSlot) + m_nNamesRoom; }

    private:
        // The slot of an equal name, or the free one where it would go.
        SIndexSlot& rSlotFor(uint32_t nHash, const char* pFolded, int nLength, int iOwner);
        // Room for nBytes more of the names' text, where the next name goes.
        char* pNameRoom(size_t nBytes)
        {
            // Names put in one by one are a design file's keys, made
            // anew: room for a few hundred of them at once.
            if (m_nNamesRoom - m_nNames < nBytes)
                vGrowNames(nBytes, 2048);
            return m_pNames.get() + m_nNames;
        }
        // Room for nBytes more, and for nAtLeast bytes in all.
        void vGrowNames(size_t nBytes, size_t nAtLeast = 0);

        std::unique_ptr<SIndexSlot[]> m_pSlots;
        size_t m_nSlots = 0;
        // The folded names one after the other: a name is put in where the
        // room ends, without the zeroes and the calls of a growing string.
        std::unique_ptr<char[]> m_pNames;
        size_t m_nNames = 0;
        size_t m_nNamesRoom = 0;
        size_t m_nUsed = 0;
        uint64_t m_nStamp = 0;
        size_t m_nFirstGrowth;
    };

    CString m_strPath;
    CString m_strOpenPath;  // the long form of the path that was opened (a snapshot's: the path as given)
    std::string m_strLoaded; // the file's bytes as read or last written back
    std::shared_ptr<const void> m_pListing;  // the parse bListAsFile lists from
    int m_nMode;
    CProfileHandler* m_pHandler;
    bool m_bOpened = false;
    bool m_bModified = false;
    unsigned m_nChanges = 0;
    bool m_bMissing = false;
    bool m_bCreated = false;
    bool m_bLocked = false;
    // The tables may differ from a parse of m_strLoaded: a write went past
    // its check for an unchanged value, or the parse told of a line.
    bool m_bTouched = false;
    HANDLE m_hFile = INVALID_HANDLE_VALUE;  // held open: its sharing keeps other programs out
    char* m_pBuffer = nullptr;
    char* m_pBlocks[nBlocks] = {};
    int32_t m_nBlockUsed[nBlocks] = {};
    SLine m_head = { -1, -1, 0, nullptr };
    SLine* m_pLines = nullptr;
    SSection* m_pSections = nullptr;
    SEntry* m_pEntries = nullptr;
    int32_t m_nCount[3] = {};
    int32_t m_nCapacity[3] = {};
    int32_t m_nRoom[3] = {};  // records allocated: at least the capacity
    bool m_bIndexed = false;
    // A design file made anew has a few dozen sections and a couple of
    // hundred keys, added one by one: the keys' first room, given to the
    // sections too, was cleared for every new file's few dozen.
    CFoldedIndex m_sectionIndex{32};
    // Keyed by the section's number (two bytes) and the folded key; the
    // target is the entry's place within its section.
    CFoldedIndex m_entryIndex{256};
};
