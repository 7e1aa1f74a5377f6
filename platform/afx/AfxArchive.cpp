#include "platform/afx/AfxArchive.h"

#include "platform/afx/AfxCodePage.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace kv_archive {

// Object tags.
constexpr WORD wNullTag = 0;
constexpr WORD wNewClassTag = 0xFFFF;
constexpr WORD wClassTag = 0x8000;
constexpr WORD wBigObjectTag = 0x7FFF;
constexpr DWORD dwBigClassTag = 0x80000000u;
constexpr DWORD nMaxMapCount = 0x7FFFFFFEu;

// Text length prefixes.
constexpr BYTE byLongText = 0xFF;
constexpr WORD wWideMarker = 0xFFFE;
constexpr WORD wLongerText = 0xFFFF;

constexpr UINT nMinBufSize = 128;
// Texts are read in pieces, so a corrupt length of gigabytes ends in
// endOfFile instead of one huge allocation.
constexpr UINT nTextChunk = 65536;


// The fields of a record are 1, 2, 4 or 8 bytes: copies of a known size
// become single moves instead of a library call each.
inline void CopyField(void* pTo, const void* pFrom, UINT nBytes)
{
    switch (nBytes) {
    case 1: std::memcpy(pTo, pFrom, 1); break;
    case 2: std::memcpy(pTo, pFrom, 2); break;
    case 4: std::memcpy(pTo, pFrom, 4); break;
    case 8: std::memcpy(pTo, pFrom, 8); break;
    default: std::memcpy(pTo, pFrom, nBytes); break;
    }
}
} // namespace kv_archive

// ---- numbered addresses

size_t KvAddressTable::KvSlotOf(const void* p) const
{
    // Objects lie at least 8 bytes apart: the low bits carry nothing.
    const uint64_t h = (uint64_t)(uintptr_t)p * 0x9E3779B97F4A7C15ull;
    return (size_t)(h >> 20) & (m_aSlots.size() - 1);
}

DWORD KvAddressTable::Find(const void* p) const
{
    if (m_aSlots.empty())
        return 0;
    const size_t nMask = m_aSlots.size() - 1;
    for (size_t i = KvSlotOf(p);; i = (i + 1) & nMask) {
        const Slot& slot = m_aSlots[i];
        if (slot.p == p)
            return slot.n;
        if (!slot.p)
            return 0;
    }
}

KvAddressTable::Slot& KvAddressTable::KvSlotFor(const void* p)
{
    // At most half full, so that a search ends soon at an empty slot.
    if ((m_nUsed + 1) * 2 > m_aSlots.size())
        KvGrow();
    const size_t nMask = m_aSlots.size() - 1;
    for (size_t i = KvSlotOf(p);; i = (i + 1) & nMask) {
        Slot& slot = m_aSlots[i];
        if (slot.p == p || !slot.p)
            return slot;
    }
}

bool KvAddressTable::Insert(const void* p, DWORD n)
{
    Slot& slot = KvSlotFor(p);
    if (slot.p)
        return false;
    slot = {p, n};
    ++m_nUsed;
    return true;
}

void KvAddressTable::Assign(const void* p, DWORD n)
{
    if (!Insert(p, n))
        KvSlotFor(p).n = n;
}

void KvAddressTable::KvGrow()
{
    std::vector<Slot> aOld(std::max<size_t>(64, m_aSlots.size() * 2), Slot{nullptr, 0});
    aOld.swap(m_aSlots);
    const size_t nMask = m_aSlots.size() - 1;
    for (const Slot& old : aOld) {
        if (!old.p)
            continue;
        size_t i = KvSlotOf(old.p);
        while (m_aSlots[i].p)
            i = (i + 1) & nMask;
        m_aSlots[i] = old;
    }
}

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf) : m_nMode(nMode), m_pFile(pFile)
{
    if (!pFile)
        AfxThrowInvalidArgException();
    m_strFileName = pFile->GetFilePath();
    m_bUserBuf = lpBuf != NULL && nBufSize > 0;
    m_nBufSize = m_bUserBuf ? (UINT)nBufSize : std::max((UINT)std::max(nBufSize, 0), kv_archive::nMinBufSize);
    m_lpBufStart = m_bUserBuf ? static_cast<BYTE*>(lpBuf) : new BYTE[m_nBufSize];
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
    m_loadArray.push_back({nullptr, false, 0});
}

CArchive::~CArchive()
{
    if (m_pFile && !(m_nMode & bNoFlushOnDelete)) {
        try {
            Close();
        } catch (CException* e) {
            e->Delete();
        }
    }
    if (!m_bUserBuf)
        delete[] m_lpBufStart;
}

[[noreturn]] void CArchive::KvThrow(int nCause) const
{
    AfxThrowArchiveException(nCause, m_strFileName);
}

void CArchive::KvCheckStoring() const
{
    if (!m_pFile)
        KvThrow(CArchiveException::genericException);
    if (IsLoading())
        KvThrow(CArchiveException::readOnly);
}

void CArchive::KvCheckLoading() const
{
    if (!m_pFile)
        KvThrow(CArchiveException::genericException);
    if (IsStoring())
        KvThrow(CArchiveException::writeOnly);
}

BOOL CArchive::IsBufferEmpty() const
{
    return IsLoading() ? m_lpBufCur == m_lpBufMax : m_lpBufCur == m_lpBufStart;
}

// ---- buffer

void CArchive::KvFlushStore()
{
    if (m_lpBufCur != m_lpBufStart) {
        UINT n = (UINT)(m_lpBufCur - m_lpBufStart);
        m_lpBufCur = m_lpBufStart;
        m_pFile->Write(m_lpBufStart, n);
    }
}

UINT CArchive::KvFill()
{
    m_lpBufCur = m_lpBufMax = m_lpBufStart;
    if (m_bEndOfFile)
        return 0;
    UINT n = m_pFile->Read(m_lpBufStart, m_nBufSize);
    if (n == 0)
        m_bEndOfFile = true;
    m_lpBufMax = m_lpBufStart + n;
    return n;
}

void CArchive::Flush()
{
    if (!m_pFile)
        return;
    if (IsStoring()) {
        KvFlushStore();
    } else if (m_lpBufCur != m_lpBufMax) {
        m_pFile->Seek(-(LONGLONG)(m_lpBufMax - m_lpBufCur), CFile::current);
        m_lpBufCur = m_lpBufMax = m_lpBufStart;
        m_bEndOfFile = false;
    }
}

void CArchive::Close()
{
    Flush();
    m_pFile = nullptr;
}

void CArchive::Abort()
{
    m_pFile = nullptr;
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
}

void CArchive::KvWriteBytes(const void* lpBuf, UINT nBytes)
{
    if (m_pFile != nullptr && IsStoring() && lpBuf != nullptr && (UINT)(m_lpBufMax - m_lpBufCur) >= nBytes) {
        kv_archive::CopyField(m_lpBufCur, lpBuf, nBytes);
        m_lpBufCur += nBytes;
        return;
    }
    KvCheckStoring();
    const BYTE* p = static_cast<const BYTE*>(lpBuf);
    while (nBytes > 0) {
        UINT nSpace = (UINT)(m_lpBufMax - m_lpBufCur);
        if (nSpace == 0) {
            KvFlushStore();
            if (nBytes >= m_nBufSize) {
                // Large blocks go straight to the file.
                m_pFile->Write(p, nBytes);
                return;
            }
            continue;
        }
        UINT n = std::min(nSpace, nBytes);
        std::memcpy(m_lpBufCur, p, n);
        m_lpBufCur += n;
        p += n;
        nBytes -= n;
    }
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    if (nMax > 0 && !lpBuf)
        AfxThrowInvalidArgException();
    KvWriteBytes(lpBuf, nMax);
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    KvCheckLoading();
    if (nMax > 0 && !lpBuf)
        AfxThrowInvalidArgException();
    BYTE* p = static_cast<BYTE*>(lpBuf);
    UINT nRead = 0;
    while (nRead < nMax) {
        UINT nHave = (UINT)(m_lpBufMax - m_lpBufCur);
        if (nHave == 0) {
            if (nMax - nRead >= m_nBufSize && !m_bEndOfFile) {
                UINT n = m_pFile->Read(p + nRead, nMax - nRead);
                if (n == 0)
                    m_bEndOfFile = true;
                nRead += n;
                continue;
            }
            if (KvFill() == 0)
                break;
            continue;
        }
        UINT n = std::min(nHave, nMax - nRead);
        std::memcpy(p + nRead, m_lpBufCur, n);
        m_lpBufCur += n;
        nRead += n;
    }
    return nRead;
}

void CArchive::KvReadExact(void* lpBuf, UINT nBytes)
{
    // A field that lies whole in the buffer is copied at once: a project
    // holds tens of thousands of objects of a few fields each, and the
    // general path for every field was most of the time to open one.
    if (m_pFile != nullptr && IsLoading() && lpBuf != nullptr && (UINT)(m_lpBufMax - m_lpBufCur) >= nBytes) {
        kv_archive::CopyField(lpBuf, m_lpBufCur, nBytes);
        m_lpBufCur += nBytes;
        return;
    }
    if (Read(lpBuf, nBytes) != nBytes)
        KvThrow(CArchiveException::endOfFile);
}

CArchive& CArchive::operator>>(bool& b)
{
    BYTE by;
    KvGet(by);
    b = by != 0;
    return *this;
}

// ---- lines

BOOL CArchive::ReadString(CString& rString)
{
    KvCheckLoading();
    rString.Empty();
    std::string strLine;
    bool bAny = false;
    char ch;
    while (Read(&ch, 1) == 1) {
        bAny = true;
        if (ch == '\n')
            break;
        strLine += ch;
    }
    if (!strLine.empty() && strLine.back() == '\r')
        strLine.pop_back();
    rString.SetString(strLine.data(), (int)strLine.size());
    return bAny;
}

LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax)
{
    KvCheckLoading();
    if (!lpsz || nMax == 0)
        AfxThrowInvalidArgException();
    UINT n = 0;
    bool bAny = false;
    char ch;
    while (n + 1 < nMax && Read(&ch, 1) == 1) {
        bAny = true;
        if (ch == '\n') {
            if (n > 0 && lpsz[n - 1] == '\r')
                n--;
            lpsz[n++] = '\n';
            break;
        }
        lpsz[n++] = ch;
    }
    lpsz[n] = '\0';
    return bAny ? lpsz : NULL;
}

void CArchive::WriteString(LPCTSTR lpsz)
{
    if (!lpsz)
        AfxThrowInvalidArgException();
    Write(lpsz, (UINT)std::strlen(lpsz));
}

// ---- texts and counts

void CArchive::KvWriteText(LPCTSTR lpch, UINT nLength)
{
    if (nLength < kv_archive::byLongText) {
        *this << (BYTE)nLength;
    } else if (nLength < kv_archive::wWideMarker) {
        *this << kv_archive::byLongText << (WORD)nLength;
    } else {
        *this << kv_archive::byLongText << kv_archive::wLongerText << (DWORD)nLength;
    }
    Write(lpch, nLength);
}

void CArchive::KvReadTextInto(CString& str)
{
    bool bWide = false;
    DWORD nLength = 0;
    // The length of nearly every text is one byte lying in the buffer, and
    // most texts of a project are empty: the byte is taken in place.
    const bool bShortInBuffer =
        m_pFile != nullptr && IsLoading() && m_lpBufCur < m_lpBufMax && *m_lpBufCur < kv_archive::byLongText;
    if (bShortInBuffer) {
        nLength = *m_lpBufCur++;
    } else {
        KvCheckLoading();
        for (;;) {
            BYTE by;
            *this >> by;
            if (by < kv_archive::byLongText) {
                nLength = by;
                break;
            }
            WORD w;
            *this >> w;
            if (w == kv_archive::wWideMarker) {
                // The marker comes once, before the length of a UTF-16 text.
                if (bWide)
                    KvThrow(CArchiveException::genericException);
                bWide = true;
                continue;
            }
            if (w < kv_archive::wLongerText) {
                nLength = w;
            } else {
                DWORD dw;
                *this >> dw;
                nLength = dw;
            }
            break;
        }
    }

    if (bWide) {
        std::u16string strWide;
        for (DWORD nDone = 0; nDone < nLength;) {
            UINT n = (UINT)std::min<DWORD>(nLength - nDone, kv_archive::nTextChunk);
            strWide.resize(nDone + n);
            KvReadExact(strWide.data() + nDone, n * (UINT)sizeof(char16_t));
            nDone += n;
        }
        str = KvFromUtf16(strWide);
        return;
    }
    // Most texts of a project lie whole in the buffer (or are empty): they
    // go straight into the string, into the block it has when that is large
    // enough.
    if (nLength == 0) {
        // The shared empty text, as a string made empty holds.
        str.Empty();
        return;
    }
    if (nLength <= (DWORD)(m_lpBufMax - m_lpBufCur)) {
        str.SetString(reinterpret_cast<LPCSTR>(m_lpBufCur), (int)nLength);
        m_lpBufCur += nLength;
        return;
    }
    CString strText;
    for (DWORD nDone = 0; nDone < nLength;) {
        UINT n = (UINT)std::min<DWORD>(nLength - nDone, kv_archive::nTextChunk);
        char* psz = strText.GetBufferSetLength((int)(nDone + n));
        KvReadExact(psz + nDone, n);
        nDone += n;
    }
    str = std::move(strText);
}

CString CArchive::KvReadText()
{
    CString str;
    KvReadTextInto(str);
    return str;
}

CArchive& CArchive::operator<<(const CString& str)
{
    KvWriteText(str, (UINT)str.GetLength());
    return *this;
}

CArchive& CArchive::operator<<(LPCTSTR lpsz)
{
    KvWriteText(lpsz ? lpsz : "", lpsz ? (UINT)std::strlen(lpsz) : 0);
    return *this;
}

CArchive& CArchive::operator>>(CString& str)
{
    KvReadTextInto(str);
    return *this;
}

void CArchive::WriteCount(DWORD_PTR dwCount)
{
    if (dwCount < kv_archive::wLongerText) {
        *this << (WORD)dwCount;
    } else {
        if (dwCount > 0xFFFFFFFFu)
            KvThrow(CArchiveException::genericException);
        *this << kv_archive::wLongerText << (DWORD)dwCount;
    }
}

DWORD_PTR CArchive::ReadCount()
{
    WORD wCount;
    *this >> wCount;
    DWORD_PTR nCount = wCount;
    if (wCount == kv_archive::wLongerText) {
        DWORD dwCount;
        *this >> dwCount;
        nCount = dwCount;
    }
    // Every element of a stored collection takes at least one byte, so a
    // count beyond the bytes left comes from a damaged file: refuse it before
    // anybody allocates for it. A count within what the buffer holds needs
    // no question to the file about its length.
    if ((ULONGLONG)nCount > (ULONGLONG)(m_lpBufMax - m_lpBufCur) && (ULONGLONG)nCount > KvBytesLeft())
        KvThrow(CArchiveException::endOfFile);
    return nCount;
}

ULONGLONG CArchive::KvBytesLeft() const
{
    KvCheckLoading();
    const ULONGLONG nBuffered = (ULONGLONG)(m_lpBufMax - m_lpBufCur);
    if (m_bEndOfFile)
        return nBuffered;
    try {
        const ULONGLONG nLength = m_pFile->GetLength(), nPosition = m_pFile->GetPosition();
        return nBuffered + (nLength > nPosition ? nLength - nPosition : 0);
    } catch (CException* e) {
        // A file that cannot tell its length limits nothing.
        e->Delete();
        return ~0ULL;
    }
}

// ---- objects and classes

DWORD CArchive::KvNextIndex()
{
    DWORD nIndex = IsLoading() ? (DWORD)m_loadArray.size() : m_nMapCount;
    if (nIndex > kv_archive::nMaxMapCount)
        KvThrow(CArchiveException::badIndex);
    if (IsStoring())
        m_nMapCount++;
    return nIndex;
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    KvCheckStoring();
    if (!pClassRef)
        AfxThrowInvalidArgException();
    // A class without a schema has no Serialize worth reading back.
    if (!pClassRef->IsSerializable())
        AfxThrowNotSupportedException();
    DWORD nClassIndex = pClassRef == m_pLastClass ? m_nLastClass : m_storeMap.Find(pClassRef);
    if (nClassIndex != 0) {
        m_pLastClass = pClassRef;
        m_nLastClass = nClassIndex;
        if (nClassIndex < kv_archive::wBigObjectTag)
            *this << (WORD)(kv_archive::wClassTag | nClassIndex);
        else
            *this << kv_archive::wBigObjectTag << (DWORD)(kv_archive::dwBigClassTag | nClassIndex);
        return;
    }
    *this << kv_archive::wNewClassTag;
    pClassRef->Store(*this);
    m_pLastClass = pClassRef;
    m_nLastClass = KvNextIndex();
    m_storeMap.Insert(pClassRef, m_nLastClass);
}

void CArchive::WriteObject(const CObject* pOb)
{
    KvCheckStoring();
    if (!pOb) {
        *this << kv_archive::wNullTag;
        return;
    }
    if (const DWORD nObIndex = m_storeMap.Find(pOb)) {
        if (nObIndex < kv_archive::wBigObjectTag)
            *this << (WORD)nObIndex;
        else
            *this << kv_archive::wBigObjectTag << nObIndex;
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    // Indexed before its own data, so that references to it from inside
    // its Serialize come out as back references.
    m_storeMap.Insert(pOb, KvNextIndex());
    const_cast<CObject*>(pOb)->Serialize(*this);
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    KvCheckLoading();
    if (pClassRefRequested && !pClassRefRequested->IsSerializable())
        AfxThrowNotSupportedException();

    WORD wTag;
    *this >> wTag;
    DWORD obTag;
    if (wTag == kv_archive::wBigObjectTag)
        *this >> obTag;
    else
        obTag = ((DWORD)(wTag & kv_archive::wClassTag) << 16) | (DWORD)(wTag & ~kv_archive::wClassTag);

    if (!(obTag & kv_archive::dwBigClassTag)) {
        // An object reference (or null) where only a class may stand.
        if (!pObTag)
            KvThrow(CArchiveException::badIndex);
        *pObTag = obTag;
        return nullptr;
    }

    CRuntimeClass* pClassRef;
    UINT nSchema;
    if (wTag == kv_archive::wNewClassTag) {
        pClassRef = CRuntimeClass::Load(*this, &nSchema);
        if (!pClassRef || !pClassRef->IsSerializable())
            KvThrow(CArchiveException::badClass);
        UINT nClassSchema = pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA;
        if (nClassSchema != nSchema && !(pClassRef->m_wSchema & VERSIONABLE_SCHEMA))
            KvThrow(CArchiveException::badSchema);
        KvNextIndex();
        m_loadArray.push_back({pClassRef, true, nSchema});
    } else {
        DWORD nClassIndex = obTag & ~kv_archive::dwBigClassTag;
        if (nClassIndex == 0 || nClassIndex >= m_loadArray.size() || !m_loadArray[nClassIndex].bClass)
            KvThrow(CArchiveException::badIndex);
        pClassRef = static_cast<CRuntimeClass*>(m_loadArray[nClassIndex].pItem);
        nSchema = m_loadArray[nClassIndex].nSchema;
    }

    if (pClassRefRequested && !pClassRef->IsDerivedFrom(pClassRefRequested))
        KvThrow(CArchiveException::badClass);
    if (pSchema)
        *pSchema = nSchema;
    else
        m_nObjectSchema = nSchema;
    return pClassRef;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef)
{
    if (IsStoring())
        WriteClass(pClassRef);
    else
        ReadClass(pClassRef);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    KvCheckLoading();
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);

    if (!pClassRef) {
        if (obTag == kv_archive::wNullTag)
            return nullptr;
        if (obTag >= m_loadArray.size() || m_loadArray[obTag].bClass)
            KvThrow(CArchiveException::badIndex);
        CObject* pOb = static_cast<CObject*>(m_loadArray[obTag].pItem);
        if (pOb && pClassRefRequested && !pOb->IsKindOf(pClassRefRequested))
            KvThrow(CArchiveException::badClass);
        m_loadArray[obTag].nLastRefStep = ++m_nReadStep;
        return pOb;
    }

    // Objects hold objects (a group its members, which may be groups): a
    // file nested deeper than any program writes would run the reader, and
    // later the drawing and the deletion, out of stack.
    if (m_nReadDepth >= KV_MAX_OBJECT_NESTING)
        KvThrow(CArchiveException::badSchema);
    const DWORD nIndex = KvNextIndex();
    CObject* pOb = pClassRef->CreateObject();
    if (!pOb)
        KvThrow(CArchiveException::badClass);
    m_loadArray.push_back({pOb, false, 0});
    // An address freed during the read and given out again is a new object.
    m_created.Assign(pOb, nIndex);

    // The schema belongs to this object only; nested objects set their own.
    struct SchemaScope
    {
        CArchive& ar;
        UINT nSaved;
        ~SchemaScope()
        {
            ar.m_nObjectSchema = nSaved;
            --ar.m_nReadDepth;
        }
    } scope{*this, m_nObjectSchema};
    ++m_nReadDepth;
    m_nObjectSchema = nSchema;
    try {
        pOb->Serialize(*this);
    } catch (...) {
        // The object never reached whoever asked for it: unless something
        // read inside it was handed it by a back reference, nothing else
        // holds it, and it goes with what it holds.
        if (m_loadArray[nIndex].nLastRefStep == 0) {
            KvForgetFrom(nIndex);
            delete pOb;
        }
        throw;
    }
    m_loadArray[nIndex].nDoneStep = ++m_nReadStep;
    m_loadArray[nIndex].nEnd = (DWORD)m_loadArray.size();
    return pOb;
}

bool CArchive::KvDeleteUnheld(CObject* pObject)
{
    if (pObject == nullptr || !IsLoading() || m_owned.Find(pObject) != 0)
        return false;
    const DWORD nIndex = m_created.Find(pObject);
    if (nIndex == 0 || nIndex >= m_loadArray.size() || m_loadArray[nIndex].pItem != pObject)
        return false;
    const KvLoadEntry& entry = m_loadArray[nIndex];
    if (entry.nDoneStep == 0)
        return false;
    // What was read inside the object is deleted with it: none of it may be
    // held from outside, which only a back reference after its read can do.
    const DWORD nEnd = std::min<DWORD>(entry.nEnd, (DWORD)m_loadArray.size());
    const DWORD nDoneStep = entry.nDoneStep;
    for (DWORD i = nIndex; i < nEnd; ++i)
        if (!m_loadArray[i].bClass && m_loadArray[i].nLastRefStep > nDoneStep)
            return false;
    KvForgetFrom(nIndex, nEnd);
    delete pObject;
    return true;
}

void CArchive::KvNoteHeldByReference(CObject* pObject)
{
    if (pObject == nullptr || !IsLoading())
        return;
    if (const DWORD nIndex = m_created.Find(pObject); nIndex != 0)
        m_heldByReference.emplace_back(pObject, nIndex);
}

int CArchive::KvDeleteUnclaimedNoted()
{
    int nDeleted = 0;
    std::vector<std::pair<CObject*, DWORD>> aNoted;
    aNoted.swap(m_heldByReference);
    for (const auto& [pObject, nIndex] : aNoted)
    {
        // An address made again by this archive is another object now, and
        // one that went already reads as null.
        if (m_created.Find(pObject) != nIndex || nIndex >= m_loadArray.size() || m_loadArray[nIndex].pItem != pObject)
            continue;
        if (KvDeleteUnheld(pObject))
            ++nDeleted;
    }
    return nDeleted;
}

void CArchive::KvForgetFrom(DWORD nIndex, DWORD nEnd)
{
    // Nothing later in this archive may hand out what is gone.
    nEnd = std::min<DWORD>(nEnd, (DWORD)m_loadArray.size());
    for (DWORD i = nIndex; i < nEnd; ++i)
        if (!m_loadArray[i].bClass)
            m_loadArray[i].pItem = nullptr;
}

UINT CArchive::GetObjectSchema()
{
    UINT nResult = m_nObjectSchema;
    m_nObjectSchema = (UINT)-1;
    return nResult;
}

void CArchive::MapObject(const CObject* pOb)
{
    if (!m_pFile)
        KvThrow(CArchiveException::genericException);
    if (IsStoring()) {
        if (!m_storeMap.Find(pOb))
            m_storeMap.Insert(pOb, KvNextIndex());
    } else {
        KvNextIndex();
        m_loadArray.push_back({const_cast<CObject*>(pOb), false, 0});
    }
}

// ---- class records

void CRuntimeClass::Store(CArchive& ar) const
{
    WORD nLen = (WORD)std::strlen(m_lpszClassName);
    ar << (WORD)m_wSchema << nLen;
    ar.Write(m_lpszClassName, nLen);
}

CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum)
{
    WORD wSchema;
    WORD nLen;
    ar >> wSchema >> nLen;
    std::string strName(nLen, '\0');
    ar.KvReadExact(strName.data(), nLen);
    if (pwSchemaNum)
        *pwSchemaNum = wSchema;
    // A name with a zero byte inside names no class of ours.
    if (strName.find('\0') != std::string::npos)
        return nullptr;
    return FromName(strName.c_str());
}
