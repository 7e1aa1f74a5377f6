// CArchive: the framework's binary serialisation over a CFile, byte for byte
// the encoding that stored project files use.
//
//   numbers      little-endian, in the width of their type (bool is 1 byte)
//   texts        length < 255: 1 byte; < 0xFFFE: 0xFF + 16 bits;
//                else 0xFF, 0xFFFF + 32 bits; then the bytes. On reading,
//                0xFF 0xFFFE marks a UTF-16 text whose length follows in
//                the same form and counts 16-bit characters.
//   counts       < 0xFFFF: 16 bits; else 0xFFFF + 32 bits
//   objects      null: 16-bit 0. A class seen for the first time: 0xFFFF,
//                16-bit schema, 16-bit name length, name; later: 0x8000 |
//                class index. An object stored before: its index. Classes
//                and objects share one index sequence from 1; from 0x7FFF
//                on, the tag 0x7FFF and a 32-bit index (class bit
//                0x80000000) take the place of the 16-bit tag.
//
// Errors throw CArchiveException: endOfFile when the data ends inside a
// value, readOnly for writing to a loading archive, writeOnly for reading
// from a storing one, badClass, badSchema and badIndex for object records
// that do not fit the program's classes.
#pragma once

#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxString.h"

#include <cstddef>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class CFile;
class CDocument;

// Addresses with a number each, in one open-addressed table: a save numbers
// every object it writes and looks its class up once per object, and a
// general-purpose map spent more on its nodes than the writing itself.
class KvAddressTable
{
public:
    // The number of p, or 0 when p has none.
    DWORD Find(const void* p) const;
    // Gives p the number n unless it has one; false when it had.
    bool Insert(const void* p, DWORD n);
    // Gives p the number n, replacing the one it had.
    void Assign(const void* p, DWORD n);

private:
    struct Slot
    {
        const void* p;
        DWORD n;
    };
    size_t KvSlotOf(const void* p) const;
    Slot& KvSlotFor(const void* p);
    void KvGrow();
    std::vector<Slot> m_aSlots;
    size_t m_nUsed = 0;
};

class CArchive
{
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    // lpBuf, when given, is used as the buffer of nBufSize bytes and stays
    // the caller's.
    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = NULL);
    // Closes the archive (flushing what was stored) unless it was made with
    // bNoFlushOnDelete or is closed already; errors are swallowed here, so
    // callers that care call Close() themselves.
    ~CArchive();

    // How deep objects may be read inside each other.
    static constexpr int KV_MAX_OBJECT_NESTING = 200;

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsByteSwapping() const { return FALSE; }
    BOOL IsBufferEmpty() const;
    CFile* GetFile() const { return m_pFile; }

    // Storing: writes the buffer to the file. Loading: puts the file back at
    // the archive's position, so the file can be used directly again.
    void Flush();
    void Close();
    // Leaves the file as it is, without writing what is still buffered.
    void Abort();

    // Raw bytes. Read gives fewer bytes than asked only at the end of data.
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    // Exactly nBytes, else endOfFile.
    void KvReadExact(void* lpBuf, UINT nBytes);

    // Lines of text: ReadString stops after a line feed; the CString form
    // drops the CR LF or LF, the buffer form keeps a "\n" (a CR before it is
    // dropped) and reads at most nMax - 1 characters. Both give FALSE/NULL
    // at the end of data when nothing was read. WriteString writes the
    // characters only.
    BOOL ReadString(CString& rString);
    LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    void WriteString(LPCTSTR lpsz);

    // Objects and classes.
    CObject* ReadObject(const CRuntimeClass* pClass);
    void WriteObject(const CObject* pOb);
    // The class of the next record; with pObTag the caller also accepts an
    // object reference (then null is returned and *pObTag is the index).
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = NULL, UINT* pSchema = NULL,
                             DWORD* pObTag = NULL);
    void WriteClass(const CRuntimeClass* pClassRef);
    void SerializeClass(const CRuntimeClass* pClassRef);
    // The schema of the object being read (once; then -1 again).
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }
    // Gives an object an index without storing it, so that later references
    // to it are written (and read back) as that index.
    void MapObject(const CObject* pOb);

    // A count larger than the bytes left to read raises endOfFile.
    DWORD_PTR ReadCount();
    // Loading: the bytes still to read, buffered or in the file.
    ULONGLONG KvBytesLeft() const;
    // Loading: whether the object was not yet claimed by an owning list of
    // this archive; the first claim wins.
    bool KvClaimOwned(const void* pObject) { return m_owned.Insert(pObject, 1); }
    // Loading: deletes an object a list refuses when this archive made it
    // and nothing else can hold it: no owning list claimed it, and neither
    // it nor any object read inside it was referred to again after it was
    // read. Such an object is held only by the list refusing it, and would
    // otherwise be lost. Whether it was deleted; an object that fails any
    // of these is left alone, as something else may still delete or use it.
    bool KvDeleteUnheld(CObject* pObject);
    // Loading: an object handed to a holder that does not own it, such as a
    // measure's reference to the line it measures. In a sound file an owning
    // list claims it too; the reader calls KvDeleteUnclaimedNoted once every
    // such list has been read.
    void KvNoteHeldByReference(CObject* pObject);
    // Loading: deletes each noted object that KvDeleteUnheld would delete
    // (the file gave it to no owning list and did not refer to it again),
    // so that it is not lost; its referring holders see it go as when the
    // user deletes it. How many went.
    int KvDeleteUnclaimedNoted();
    void WriteCount(DWORD_PTR dwCount);

    // Texts in the length-prefixed form.
    void KvWriteText(LPCTSTR lpch, UINT nLength);
    CString KvReadText();

    // Numbers.
    CArchive& operator<<(BYTE by) { return KvPut(by); }
    CArchive& operator<<(char ch) { return KvPut(ch); }
    CArchive& operator<<(signed char ch) { return KvPut(ch); }
    CArchive& operator<<(bool b) { return KvPut((BYTE)(b ? 1 : 0)); }
    CArchive& operator<<(short n) { return KvPut(n); }
    CArchive& operator<<(WORD w) { return KvPut(w); }
    CArchive& operator<<(char16_t ch) { return KvPut(ch); }
    CArchive& operator<<(int i) { return KvPut(i); }
    CArchive& operator<<(unsigned u) { return KvPut(u); }
    CArchive& operator<<(long l) { return KvPut(l); }
    CArchive& operator<<(unsigned long ul) { return KvPut(ul); }
    CArchive& operator<<(long long ll) { return KvPut(ll); }
    CArchive& operator<<(unsigned long long ull) { return KvPut(ull); }
    CArchive& operator<<(float f) { return KvPut(f); }
    CArchive& operator<<(double d) { return KvPut(d); }

    CArchive& operator>>(BYTE& by) { return KvGet(by); }
    CArchive& operator>>(char& ch) { return KvGet(ch); }
    CArchive& operator>>(signed char& ch) { return KvGet(ch); }
    CArchive& operator>>(bool& b);
    CArchive& operator>>(short& n) { return KvGet(n); }
    CArchive& operator>>(WORD& w) { return KvGet(w); }
    CArchive& operator>>(char16_t& ch) { return KvGet(ch); }
    CArchive& operator>>(int& i) { return KvGet(i); }
    CArchive& operator>>(unsigned& u) { return KvGet(u); }
    CArchive& operator>>(long& l) { return KvGet(l); }
    CArchive& operator>>(unsigned long& ul) { return KvGet(ul); }
    CArchive& operator>>(long long& ll) { return KvGet(ll); }
    CArchive& operator>>(unsigned long long& ull) { return KvGet(ull); }
    CArchive& operator>>(float& f) { return KvGet(f); }
    CArchive& operator>>(double& d) { return KvGet(d); }

    // Texts: a plain character pointer is written as a text, never as a bool.
    CArchive& operator<<(const CString& str);
    CArchive& operator<<(LPCTSTR lpsz);
    CArchive& operator>>(CString& str);

    // Objects.
    CArchive& operator<<(const CObject* pOb)
    {
        WriteObject(pOb);
        return *this;
    }
    CArchive& operator>>(CObject*& pOb)
    {
        pOb = ReadObject(NULL);
        return *this;
    }
    CArchive& operator>>(const CObject*& pOb)
    {
        pOb = ReadObject(NULL);
        return *this;
    }
    // Any other pointer would silently become a bool.
    template <class T>
        requires(!std::is_base_of_v<CObject, std::remove_cv_t<T>> && !std::is_same_v<std::remove_cv_t<T>, char>)
    CArchive& operator<<(T* p) = delete;

    // Geometry records, as their LONG fields in order.
    CArchive& operator<<(const POINT& pt) { return *this << pt.x << pt.y; }
    CArchive& operator<<(const SIZE& sz) { return *this << sz.cx << sz.cy; }
    CArchive& operator<<(const RECT& rc) { return *this << rc.left << rc.top << rc.right << rc.bottom; }
    CArchive& operator>>(POINT& pt) { return *this >> pt.x >> pt.y; }
    CArchive& operator>>(SIZE& sz) { return *this >> sz.cx >> sz.cy; }
    CArchive& operator>>(RECT& rc) { return *this >> rc.left >> rc.top >> rc.right >> rc.bottom; }

    CDocument* m_pDocument = nullptr;
    UINT m_nObjectSchema = (UINT)-1;
    CString m_strFileName;

protected:
    template <class T>
    CArchive& KvPut(T value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        KvWriteBytes(&value, sizeof(T));
        return *this;
    }
    template <class T>
    CArchive& KvGet(T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        // A number lying whole in the buffer is taken in place: a project's
        // read is tens of thousands of objects of a few numbers each, and a
        // call for every number was a good part of it.
        if ((m_nMode & load) != 0 && m_pFile != nullptr && size_t(m_lpBufMax - m_lpBufCur) >= sizeof(T)) {
            __builtin_memcpy(&value, m_lpBufCur, sizeof(T));
            m_lpBufCur += sizeof(T);
            return *this;
        }
        KvReadExact(&value, sizeof(T));
        return *this;
    }
    void KvWriteBytes(const void* lpBuf, UINT nBytes);
    // The next text into str; str is left as it was when the text ends early.
    void KvReadTextInto(CString& str);
    void KvCheckStoring() const;
    void KvCheckLoading() const;
    UINT KvFill();
    void KvFlushStore();
    [[noreturn]] void KvThrow(int nCause) const;

    // What an index of a loading archive stands for.
    struct KvLoadEntry
    {
        void* pItem;
        bool bClass;
        UINT nSchema;
        // Objects this archive made: the step its read ended at (0 while it
        // is being read) and the index after the last object read inside it.
        DWORD nDoneStep = 0;
        DWORD nEnd = 0;
        // The step of the last back reference to it.
        DWORD nLastRefStep = 0;
    };
    DWORD KvNextIndex();
    // Loading: the objects from index nIndex up to nEnd read as null from
    // now on, as they are deleted.
    void KvForgetFrom(DWORD nIndex, DWORD nEnd = ~DWORD(0));

    UINT m_nMode;
    CFile* m_pFile;
    BYTE* m_lpBufStart;
    BYTE* m_lpBufCur;
    BYTE* m_lpBufMax;
    UINT m_nBufSize;
    bool m_bUserBuf;
    bool m_bEndOfFile = false;

    KvAddressTable m_storeMap;             // objects and classes written
    std::vector<KvLoadEntry> m_loadArray;  // index 0 is the null object
    KvAddressTable m_owned;                // objects an owning list holds
    KvAddressTable m_created;              // objects this archive made, by index
    std::vector<std::pair<CObject*, DWORD>> m_heldByReference;  // and their indexes when noted
    DWORD m_nReadStep = 0;                 // counts object reads, new and back references
    DWORD m_nMapCount = 1;
    int m_nReadDepth = 0;                  // objects being read inside each other
    // The class written last and its number: objects of one class come in runs.
    const CRuntimeClass* m_pLastClass = nullptr;
    DWORD m_nLastClass = 0;
};
