// The framework's collection templates: CArray, CList, CMap and the typed
// pointer wrappers. Positions are node addresses, as in the framework, so a
// position stays valid until its own element is removed.
//
// A bad index never reaches memory: GetAt, SetAt, ElementAt, operator[],
// RemoveAt and InsertAt throw CInvalidArgException, as the framework's
// release build does, and so do the list operations on a null position or
// on the head or tail of an empty list.
#pragma once

#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxString.h"

#include <algorithm>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

struct KvPositionTag {};
typedef KvPositionTag* POSITION;
#define BEFORE_START_POSITION ((POSITION)-1L)

// ---------------------------------------------------------------------------
// Element helpers. Numbers and plain records go to the archive as their
// little-endian bytes, texts with their length prefix, object pointers as
// objects with class tags; a class type with its own archive operators uses
// them.

namespace kv_templ {

template <class T>
concept ObjectPointer = std::is_pointer_v<T> && std::is_base_of_v<CObject, std::remove_cv_t<std::remove_pointer_t<T>>>;

template <class T>
concept ArchiveOperators = std::is_class_v<T> && requires(CArchive& ar, T& t, const T& ct) {
    ar << ct;
    ar >> t;
};

// The 32-bit key of an integer or pointer: wider values fold their halves,
// so keys that differ only in the high half still spread.
template <class T>
LONG FoldKey(T key)
{
    if constexpr (std::is_pointer_v<T>) {
        ULONGLONG v = (ULONGLONG)(uintptr_t)key;
        return (LONG)(DWORD)(v ^ (v >> 32));
    } else if constexpr (sizeof(T) > sizeof(LONG)) {
        ULONGLONG v = (ULONGLONG)key;
        return (LONG)(DWORD)(v ^ (v >> 32));
    } else {
        return (LONG)key;
    }
}

} // namespace kv_templ

template <class TYPE>
inline void AFXAPI SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount)
{
    if (nCount <= 0)
        return;
    if constexpr (kv_templ::ObjectPointer<TYPE>) {
        for (INT_PTR i = 0; i < nCount; i++) {
            if (ar.IsStoring()) {
                ar << (const CObject*)pElements[i];
            } else {
                CObject* pOb = ar.ReadObject(nullptr);
                TYPE p = dynamic_cast<TYPE>(pOb);
                if (pOb && !p)
                    AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
                pElements[i] = p;
            }
        }
    } else if constexpr (kv_templ::ArchiveOperators<TYPE>) {
        for (INT_PTR i = 0; i < nCount; i++) {
            if (ar.IsStoring())
                ar << pElements[i];
            else
                ar >> pElements[i];
        }
    } else {
        static_assert(std::is_trivially_copyable_v<TYPE>,
                      "give this element type SerializeElements or archive operators of its own");
        UINT nBytes = (UINT)(nCount * (INT_PTR)sizeof(TYPE));
        if (ar.IsStoring())
            ar.Write(pElements, nBytes);
        else
            ar.KvReadExact(pElements, nBytes);
    }
}

template <class TYPE, class ARG_TYPE>
inline BOOL AFXAPI CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2;
}

// The framework's key hash: integers (and pointers, folded to 32 bits) go
// through the minimal-standard multiplier 16807 modulo 2^31 - 1, which for
// small keys is key * 16807; the bucket order of stored maps depends on it.
template <class ARG_KEY>
inline UINT AFXAPI HashKey(ARG_KEY key)
{
    using K = std::remove_cvref_t<ARG_KEY>;
    static_assert(std::is_integral_v<K> || std::is_enum_v<K> || std::is_pointer_v<K>,
                  "give this key type a HashKey specialisation");
    LONG lKey = kv_templ::FoldKey(key);
    // Schrage's decomposition keeps the product inside 32 bits.
    LONG lQuot = lKey / 127773;
    LONG lRem = lKey % 127773;
    LONG lHash = 16807 * lRem - 2836 * lQuot;
    if (lHash < 0)
        lHash += 2147483647;
    return (UINT)lHash;
}

// Texts hash by their bytes; the comparison of keys stays exact.
template <>
inline UINT AFXAPI HashKey<LPCTSTR>(LPCTSTR key)
{
    UINT nHash = 0;
    if (key)
        while (*key)
            nHash = (nHash << 5) + nHash + (BYTE)*key++;
    return nHash;
}
template <>
inline UINT AFXAPI HashKey<LPTSTR>(LPTSTR key)
{
    return HashKey<LPCTSTR>(key);
}
template <>
inline UINT AFXAPI HashKey<const CString&>(const CString& key)
{
    return HashKey<LPCTSTR>((LPCTSTR)key);
}
template <>
inline UINT AFXAPI HashKey<CString>(CString key)
{
    return HashKey<LPCTSTR>((LPCTSTR)key);
}

// ---------------------------------------------------------------------------
// CArray

// Where an array's change count starts its life: a number no array asked
// before was given (in AfxColl.cpp, so that this header needs no atomics).
unsigned long long KvNewArrayEpoch();

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject
{
public:
    CArray() = default;
    ~CArray() override { KvFree(); }

    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    INT_PTR GetUpperBound() const { return m_nSize - 1; }
    // nGrowBy -1 keeps the current step; 0 lets the array choose one that
    // grows with its size.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);

    void FreeExtra();
    void RemoveAll() { SetSize(0, -1); }
    // Empties the array but keeps its block, all of it again from the
    // block's start: a list filled anew over and over (a search's cuts per
    // wall) is then given its room once, not once per fill. nGrowBy as for
    // SetSize.
    void KvEmptyKeepRoom(INT_PTR nGrowBy = -1);
    // Room for nCount elements in all, the elements as they are: a read that
    // knows how many follow grows the array once, not step by step.
    void KvReserveRoom(INT_PTR nCount)
    {
        if (nCount > m_nMaxSize)
            KvReserve(nCount);
    }

    const TYPE& GetAt(INT_PTR nIndex) const { return m_pData[KvCheck(nIndex)]; }
    TYPE& GetAt(INT_PTR nIndex) { return m_pData[KvChange(nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_pData[KvChange(nIndex)] = newElement; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_pData[KvCheck(nIndex)]; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_pData[KvChange(nIndex)]; }
    const TYPE& operator[](INT_PTR nIndex) const { return m_pData[KvCheck(nIndex)]; }
    TYPE& operator[](INT_PTR nIndex) { return m_pData[KvChange(nIndex)]; }

    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData()
    {
        KvBump();
        return m_pData;
    }

    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement);
    INT_PTR Add(ARG_TYPE newElement);
    INT_PTR Append(const CArray& src);
    void Copy(const CArray& src);

    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1);
    void InsertAt(INT_PTR nStartIndex, CArray* pNewArray);
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);

    void Serialize(CArchive& ar) override;

    // Moves on with every change of the array, and with every hand-out of
    // a writable element or of the writable data, which may change it
    // unseen. From the first time it is asked no other array, living or
    // gone, shows the same number, so whoever kept the number knows the
    // array is as it was while the two are equal: a check of one number
    // where a comparison of every element was the only proof.
    unsigned long long KvVersion() const
    {
        // What touched the array since the last ask moves the number on by
        // one: equal to a kept number only while nothing did. One thread
        // asks (the removals, on the main thread): two asks at once could
        // each miss the mark the other cleared.
        if (__atomic_exchange_n(&m_bKvTouched, false, __ATOMIC_RELAXED))
            __atomic_fetch_add(&m_nKvVersion, 1, __ATOMIC_RELAXED);
        unsigned long long nVersion = __atomic_load_n(&m_nKvVersion, __ATOMIC_RELAXED);
        while ((nVersion >> 32) == 0)
            if (const unsigned long long nEpoch = KvNewArrayEpoch() << 32; __atomic_compare_exchange_n(
                    &m_nKvVersion, &nVersion, nVersion + nEpoch, false, __ATOMIC_RELAXED, __ATOMIC_RELAXED))
                return nVersion + nEpoch;
        return nVersion;
    }

protected:
    INT_PTR KvCheck(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nSize)
            AfxThrowInvalidArgException();
        return nIndex;
    }
    // A mark, not a count: the 3D window's render thread reads the
    // document's arrays through writable hand-outs while this thread may
    // change them. Every toucher stores the same value, so none is lost to
    // another, and a store costs what a plain one does where a counted step
    // would lock the bus at every element a loop hands out; a mark already
    // set is not stored again, which would keep a loop from holding the
    // array's data where it is. Only the asker clears it, so one seen set
    // stays set until the next ask.
    void KvBump() const
    {
        if (!__atomic_load_n(&m_bKvTouched, __ATOMIC_RELAXED))
            __atomic_store_n(&m_bKvTouched, true, __ATOMIC_RELAXED);
    }
    INT_PTR KvChange(INT_PTR nIndex)
    {
        KvBump();
        return KvCheck(nIndex);
    }
    void KvReserve(INT_PTR nNewMax);
    void KvFree();
    // The array's block starts m_nFront elements before m_pData: elements
    // taken from the front leave room there instead of moving every other
    // one, so that a long array emptied from its front (a house taken out
    // truss by truss in its order) does not move what is left each time.
    TYPE* KvBlock() const { return m_pData - m_nFront; }

    TYPE* m_pData = nullptr;
    INT_PTR m_nSize = 0;
    // Room from m_pData on.
    INT_PTR m_nMaxSize = 0;
    int m_nGrowBy = 0;
    unsigned m_nFront = 0;
    // Asks that found the array touched counted in the low 32 bits, the
    // array's epoch above them.
    mutable unsigned long long m_nKvVersion = 0;
    mutable bool m_bKvTouched = false;
};

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::KvFree()
{
    KvBump();
    if (m_pData) {
        std::destroy_n(m_pData, m_nSize);
        std::allocator<TYPE>().deallocate(KvBlock(), (size_t)m_nMaxSize + m_nFront);
    }
    m_pData = nullptr;
    m_nSize = m_nMaxSize = 0;
    m_nFront = 0;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::KvReserve(INT_PTR nNewMax)
{
    KvBump();
    TYPE* pNew = nullptr;
    try {
        pNew = std::allocator<TYPE>().allocate((size_t)nNewMax);
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    } catch (const std::length_error&) {
        AfxThrowMemoryException();
    }
    if (m_pData) {
        std::uninitialized_move_n(m_pData, m_nSize, pNew);
        std::destroy_n(m_pData, m_nSize);
        std::allocator<TYPE>().deallocate(KvBlock(), (size_t)m_nMaxSize + m_nFront);
    }
    m_pData = pNew;
    m_nMaxSize = nNewMax;
    m_nFront = 0;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy)
{
    if (nNewSize < 0)
        AfxThrowInvalidArgException();
    KvBump();
    if (nGrowBy >= 0)
        m_nGrowBy = (int)std::min<INT_PTR>(nGrowBy, INT_PTR(0x7FFFFFFF));
    if (nNewSize == 0) {
        KvFree();
        return;
    }
    if (nNewSize > m_nMaxSize && m_nFront >= m_nSize && nNewSize <= m_nMaxSize + m_nFront) {
        // Room left in front by at least as many elements as are left: the
        // elements move back to the block's start, once for as many
        // removals as made the room.
        TYPE* pBlock = KvBlock();
        std::uninitialized_move_n(m_pData, m_nSize, pBlock);
        std::destroy_n(m_pData, m_nSize);
        m_pData = pBlock;
        m_nMaxSize += m_nFront;
        m_nFront = 0;
    }
    if (nNewSize > m_nMaxSize) {
        INT_PTR nStep = m_nGrowBy;
        if (nStep == 0)
            nStep = std::clamp<INT_PTR>(m_nSize / 8, 4, 1024);
        // At least half again what it holds: a fixed step would copy a long
        // array once per step, which makes filling it quadratic (a plan's
        // snap buffer grows by hundreds of records at a time).
        nStep = std::max(nStep, m_nMaxSize / 2);
        KvReserve(m_pData ? std::max(nNewSize, m_nMaxSize + nStep) : std::max<INT_PTR>(nNewSize, m_nGrowBy));
    }
    if (nNewSize > m_nSize) {
        // Value-initialised, so new numbers and pointers start as 0.
        for (INT_PTR i = m_nSize; i < nNewSize; i++)
            ::new ((void*)(m_pData + i)) TYPE();
    } else {
        std::destroy(m_pData + nNewSize, m_pData + m_nSize);
    }
    m_nSize = nNewSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::KvEmptyKeepRoom(INT_PTR nGrowBy)
{
    KvBump();
    if (nGrowBy >= 0)
        m_nGrowBy = (int)std::min<INT_PTR>(nGrowBy, INT_PTR(0x7FFFFFFF));
    if (!m_pData)
        return;
    std::destroy_n(m_pData, m_nSize);
    m_nSize = 0;
    m_pData = KvBlock();
    m_nMaxSize += m_nFront;
    m_nFront = 0;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::FreeExtra()
{
    if (m_nSize == 0)
        KvFree();
    else if (m_nSize != m_nMaxSize || m_nFront != 0)
        KvReserve(m_nSize);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
{
    if (nIndex < 0)
        AfxThrowInvalidArgException();
    KvBump();
    if (nIndex >= m_nSize) {
        // The argument may be one of our own elements, which growing moves.
        TYPE copy(newElement);
        SetSize(nIndex + 1, -1);
        m_pData[nIndex] = std::move(copy);
    } else {
        m_pData[nIndex] = newElement;
    }
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Add(ARG_TYPE newElement)
{
    INT_PTR nIndex = m_nSize;
    SetAtGrow(nIndex, newElement);
    return nIndex;
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Append(const CArray& src)
{
    INT_PTR nOldSize = m_nSize;
    INT_PTR nSrcSize = src.m_nSize;
    SetSize(nOldSize + nSrcSize);
    // Reading src after the resize also serves an array appended to itself.
    for (INT_PTR i = 0; i < nSrcSize; i++)
        m_pData[nOldSize + i] = src.m_pData[i];
    return nOldSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src)
{
    if (this == &src)
        return;
    if (m_pData == nullptr && src.m_nSize > 0) {
        // A new array (a record copied as its owner is made) takes copies
        // made in place, not elements made only to be assigned over. That
        // is the same array only where the element's copy is what a default
        // element assigned from it would be: every element type held by
        // value is so today; one whose copy leaves out a part its
        // assignment takes is to be held by pointer.
        KvBump();
        KvReserve(std::max<INT_PTR>(src.m_nSize, m_nGrowBy));
        std::uninitialized_copy_n(src.m_pData, src.m_nSize, m_pData);
        m_nSize = src.m_nSize;
        return;
    }
    SetSize(src.m_nSize);
    std::copy_n(src.m_pData, src.m_nSize, m_pData);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount)
{
    if (nIndex < 0 || nCount <= 0)
        AfxThrowInvalidArgException();
    TYPE copy(newElement);
    if (nIndex >= m_nSize) {
        SetSize(nIndex + nCount, -1);
    } else {
        INT_PTR nOldSize = m_nSize;
        SetSize(m_nSize + nCount, -1);
        std::move_backward(m_pData + nIndex, m_pData + nOldSize, m_pData + nOldSize + nCount);
    }
    std::fill_n(m_pData + nIndex, nCount, copy);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nStartIndex, CArray* pNewArray)
{
    if (!pNewArray || nStartIndex < 0)
        AfxThrowInvalidArgException();
    if (pNewArray->GetSize() == 0)
        return;
    if (pNewArray == this) {
        CArray copy;
        copy.Copy(*this);
        InsertAt(nStartIndex, &copy);
        return;
    }
    InsertAt(nStartIndex, pNewArray->m_pData[0], pNewArray->GetSize());
    for (INT_PTR i = 1; i < pNewArray->GetSize(); i++)
        m_pData[nStartIndex + i] = pNewArray->m_pData[i];
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAt(INT_PTR nIndex, INT_PTR nCount)
{
    if (nIndex < 0 || nCount < 0 || nCount > m_nSize - nIndex)
        AfxThrowInvalidArgException();
    if (nCount == 0)
        return;
    KvBump();
    // From the front nothing moves: the front gains the room. Elsewhere
    // those after the gap move up, so that an element before it stays
    // where a caller may hold it.
    if (nIndex == 0 && nCount < m_nSize && (INT_PTR)m_nFront + nCount <= INT_PTR(0x7FFFFFFF)) {
        std::destroy_n(m_pData, nCount);
        m_pData += nCount;
        m_nFront += (unsigned)nCount;
        m_nMaxSize -= nCount;
    } else {
        std::move(m_pData + nIndex + nCount, m_pData + m_nSize, m_pData + nIndex);
        std::destroy(m_pData + m_nSize - nCount, m_pData + m_nSize);
    }
    m_nSize -= nCount;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount((DWORD_PTR)m_nSize);
    } else {
        DWORD_PTR nNewSize = ar.ReadCount();
        SetSize((INT_PTR)nNewSize, -1);
    }
    SerializeElements<TYPE>(ar, m_pData, m_nSize);
}

// ---------------------------------------------------------------------------
// Node blocks of the lists and maps: nodes come from blocks of nBlockSize and
// go back to a free chain, so a long list or map costs one allocation per
// block rather than one per element. The blocks are released only when the
// owner is emptied, after it has destroyed its nodes.

template <class NODE>
class KvNodeBlocks
{
public:
    explicit KvNodeBlocks(INT_PTR nBlockSize) : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10) {}
    ~KvNodeBlocks() { vReleaseAll(); }
    KvNodeBlocks(const KvNodeBlocks&) = delete;
    KvNodeBlocks& operator=(const KvNodeBlocks&) = delete;

    // Aggregate nodes take braces, nodes with constructors parentheses.
    template <class... ARGS>
    NODE* pNew(ARGS&&... args)
    {
        if (!m_pFree)
            vAddBlock();
        void* pRaw = m_pFree;
        FreeSlot* pNextFree = m_pFree->pNext;
        NODE* pNode;
        try {
            if constexpr (std::is_aggregate_v<NODE>)
                pNode = ::new (pRaw) NODE{std::forward<ARGS>(args)...};
            else
                pNode = ::new (pRaw) NODE(std::forward<ARGS>(args)...);
        } catch (...) {
            // A throwing element may have written over the chain link.
            m_pFree = ::new (pRaw) FreeSlot{pNextFree};
            throw;
        }
        m_pFree = pNextFree;
        return pNode;
    }
    void vFree(NODE* pNode)
    {
        pNode->~NODE();
        m_pFree = ::new ((void*)pNode) FreeSlot{m_pFree};
    }
    // Every node must have been destroyed (or freed) before.
    void vReleaseAll()
    {
        while (m_pBlocks) {
            Block* pNext = m_pBlocks->pNext;
            ::operator delete(m_pBlocks, std::align_val_t(kAlign));
            m_pBlocks = pNext;
        }
        m_pFree = nullptr;
    }

private:
    struct FreeSlot
    {
        FreeSlot* pNext;
    };
    struct Block
    {
        Block* pNext;
    };
    static constexpr size_t kAlign = alignof(NODE) > alignof(Block) ? alignof(NODE) : alignof(Block);
    static constexpr size_t kHeader = (sizeof(Block) + kAlign - 1) / kAlign * kAlign;
    static_assert(sizeof(NODE) >= sizeof(FreeSlot) && alignof(NODE) >= alignof(FreeSlot));

    void vAddBlock()
    {
        size_t nBytes = kHeader + sizeof(NODE) * (size_t)m_nBlockSize;
        auto* pBlock = ::new (::operator new(nBytes, std::align_val_t(kAlign))) Block{m_pBlocks};
        m_pBlocks = pBlock;
        auto* pSlots = reinterpret_cast<unsigned char*>(pBlock) + kHeader;
        for (INT_PTR i = m_nBlockSize - 1; i >= 0; i--)
            m_pFree = ::new ((void*)(pSlots + sizeof(NODE) * (size_t)i)) FreeSlot{m_pFree};
    }

    INT_PTR m_nBlockSize;
    FreeSlot* m_pFree = nullptr;
    Block* m_pBlocks = nullptr;
};

// ---------------------------------------------------------------------------
// CList

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject
{
protected:
    struct CNode
    {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    explicit CList(INT_PTR nBlockSize = 10) : m_nodes(nBlockSize) {}
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { return KvNotEmpty(m_pNodeHead)->data; }
    const TYPE& GetHead() const { return KvNotEmpty(m_pNodeHead)->data; }
    TYPE& GetTail() { return KvNotEmpty(m_pNodeTail)->data; }
    const TYPE& GetTail() const { return KvNotEmpty(m_pNodeTail)->data; }

    TYPE RemoveHead();
    TYPE RemoveTail();
    POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(KvPos(m_pNodeHead), newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(KvPos(m_pNodeTail), newElement); }
    void AddHead(CList* pNewList);
    void AddTail(CList* pNewList);
    void RemoveAll();

    POSITION GetHeadPosition() const { return KvPos(m_pNodeHead); }
    POSITION GetTailPosition() const { return KvPos(m_pNodeTail); }
    TYPE& GetNext(POSITION& rPosition)
    {
        CNode* pNode = KvNode(rPosition);
        rPosition = KvPos(pNode->pNext);
        return pNode->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const
    {
        CNode* pNode = KvNode(rPosition);
        rPosition = KvPos(pNode->pNext);
        return pNode->data;
    }
    TYPE& GetPrev(POSITION& rPosition)
    {
        CNode* pNode = KvNode(rPosition);
        rPosition = KvPos(pNode->pPrev);
        return pNode->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const
    {
        CNode* pNode = KvNode(rPosition);
        rPosition = KvPos(pNode->pPrev);
        return pNode->data;
    }

    TYPE& GetAt(POSITION position) { return KvNode(position)->data; }
    const TYPE& GetAt(POSITION position) const { return KvNode(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { KvNode(pos)->data = newElement; }
    void RemoveAt(POSITION position);

    // A null position inserts at the head (InsertBefore) or tail (InsertAfter).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement);
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement);

    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = NULL) const;
    POSITION FindIndex(INT_PTR nIndex) const;

    void Serialize(CArchive& ar) override;

protected:
    static POSITION KvPos(CNode* pNode) { return reinterpret_cast<POSITION>(pNode); }
    static CNode* KvNode(POSITION pos)
    {
        if (!pos || pos == BEFORE_START_POSITION)
            AfxThrowInvalidArgException();
        return reinterpret_cast<CNode*>(pos);
    }
    static CNode* KvNotEmpty(CNode* pNode)
    {
        if (!pNode)
            AfxThrowInvalidArgException();
        return pNode;
    }

    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    INT_PTR m_nCount = 0;
    KvNodeBlocks<CNode> m_nodes;
};

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertBefore(POSITION position, ARG_TYPE newElement)
{
    CNode* pOld = position ? KvNode(position) : m_pNodeHead;
    CNode* pNew = m_nodes.pNew(pOld, pOld ? pOld->pPrev : nullptr, TYPE(newElement));
    if (pNew->pPrev)
        pNew->pPrev->pNext = pNew;
    else
        m_pNodeHead = pNew;
    if (pOld)
        pOld->pPrev = pNew;
    else
        m_pNodeTail = pNew;
    m_nCount++;
    return KvPos(pNew);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertAfter(POSITION position, ARG_TYPE newElement)
{
    CNode* pOld = position ? KvNode(position) : m_pNodeTail;
    CNode* pNew = m_nodes.pNew(pOld ? pOld->pNext : nullptr, pOld, TYPE(newElement));
    if (pNew->pNext)
        pNew->pNext->pPrev = pNew;
    else
        m_pNodeTail = pNew;
    if (pOld)
        pOld->pNext = pNew;
    else
        m_pNodeHead = pNew;
    m_nCount++;
    return KvPos(pNew);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAt(POSITION position)
{
    CNode* pOld = KvNode(position);
    if (pOld->pPrev)
        pOld->pPrev->pNext = pOld->pNext;
    else
        m_pNodeHead = pOld->pNext;
    if (pOld->pNext)
        pOld->pNext->pPrev = pOld->pPrev;
    else
        m_pNodeTail = pOld->pPrev;
    m_nodes.vFree(pOld);
    m_nCount--;
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveHead()
{
    CNode* pNode = KvNotEmpty(m_pNodeHead);
    TYPE value(std::move(pNode->data));
    RemoveAt(KvPos(pNode));
    return value;
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveTail()
{
    CNode* pNode = KvNotEmpty(m_pNodeTail);
    TYPE value(std::move(pNode->data));
    RemoveAt(KvPos(pNode));
    return value;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddHead(CList* pNewList)
{
    if (!pNewList)
        AfxThrowInvalidArgException();
    // Walking a fixed count also serves a list added to itself.
    POSITION pos = pNewList->GetTailPosition();
    for (INT_PTR n = pNewList->GetCount(); n > 0; n--) {
        TYPE value(pNewList->GetPrev(pos));
        AddHead(value);
    }
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddTail(CList* pNewList)
{
    if (!pNewList)
        AfxThrowInvalidArgException();
    POSITION pos = pNewList->GetHeadPosition();
    for (INT_PTR n = pNewList->GetCount(); n > 0; n--) {
        TYPE value(pNewList->GetNext(pos));
        AddTail(value);
    }
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAll()
{
    CNode* pNode = m_pNodeHead;
    while (pNode) {
        CNode* pNext = pNode->pNext;
        pNode->~CNode();
        pNode = pNext;
    }
    m_nodes.vReleaseAll();
    m_pNodeHead = m_pNodeTail = nullptr;
    m_nCount = 0;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::Find(ARG_TYPE searchValue, POSITION startAfter) const
{
    CNode* pNode = startAfter ? KvNode(startAfter)->pNext : m_pNodeHead;
    for (; pNode; pNode = pNode->pNext)
        if (CompareElements<TYPE, std::remove_cvref_t<ARG_TYPE>>(&pNode->data, &searchValue))
            return KvPos(pNode);
    return NULL;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::FindIndex(INT_PTR nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return NULL;
    CNode* pNode = m_pNodeHead;
    while (nIndex--)
        pNode = pNode->pNext;
    return KvPos(pNode);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount((DWORD_PTR)m_nCount);
        for (CNode* pNode = m_pNodeHead; pNode; pNode = pNode->pNext)
            SerializeElements<TYPE>(ar, &pNode->data, 1);
    } else {
        DWORD_PTR nNewCount = ar.ReadCount();
        while (nNewCount--) {
            TYPE newData[1]{};
            SerializeElements<TYPE>(ar, newData, 1);
            AddTail(newData[0]);
        }
    }
}

// ---------------------------------------------------------------------------
// CMap

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject
{
public:
    typedef KEY BASE_KEY;
    typedef ARG_KEY BASE_ARG_KEY;
    typedef VALUE BASE_VALUE;
    typedef ARG_VALUE BASE_ARG_VALUE;

    class CPair
    {
    public:
        const KEY key;
        VALUE value;

    protected:
        explicit CPair(ARG_KEY keyval) : key(keyval), value() {}
    };

protected:
    class CAssoc : public CPair
    {
    public:
        CAssoc(ARG_KEY keyval, UINT nHash) : CPair(keyval), nHashValue(nHash) {}
        CAssoc* pNext = nullptr;
        UINT nHashValue; // the whole hash, so a rehash needs no new HashKey calls
    };

public:
    explicit CMap(INT_PTR nBlockSize = 10) : m_assocs(nBlockSize) {}
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        const CAssoc* pAssoc = KvFind(key);
        if (!pAssoc)
            return FALSE;
        rValue = pAssoc->value;
        return TRUE;
    }
    const CPair* PLookup(ARG_KEY key) const { return KvFind(key); }
    CPair* PLookup(ARG_KEY key) { return const_cast<CAssoc*>(KvFind(key)); }

    VALUE& operator[](ARG_KEY key);
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key);
    void RemoveAll();

    // Iteration runs bucket by bucket in ascending order and, inside a
    // bucket, from the newest entry to the oldest.
    POSITION GetStartPosition() const { return m_nCount == 0 ? NULL : BEFORE_START_POSITION; }
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const;
    const CPair* PGetFirstAssoc() const { return KvFirst(); }
    CPair* PGetFirstAssoc() { return const_cast<CAssoc*>(KvFirst()); }
    const CPair* PGetNextAssoc(const CPair* pAssocRet) const { return KvNext(static_cast<const CAssoc*>(pAssocRet)); }
    CPair* PGetNextAssoc(const CPair* pAssocRet)
    {
        return const_cast<CAssoc*>(KvNext(static_cast<const CAssoc*>(pAssocRet)));
    }

    UINT GetHashTableSize() const { return m_nHashTableSize; }
    // Existing entries are spread over the new buckets, newest first per
    // bucket as if they had been entered again in their old order.
    void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE);

    void Serialize(CArchive& ar) override;

protected:
    const CAssoc* KvFind(ARG_KEY key) const;
    const CAssoc* KvFirst() const { return KvScan(0); }
    const CAssoc* KvNext(const CAssoc* pAssoc) const;
    const CAssoc* KvScan(UINT nBucket) const;
    void KvAllocTable();

    CAssoc** m_pHashTable = nullptr;
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
    KvNodeBlocks<CAssoc> m_assocs;
};

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::KvAllocTable()
{
    try {
        m_pHashTable = new CAssoc*[m_nHashTableSize]();
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
const typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc* CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::KvFind(
    ARG_KEY key) const
{
    if (!m_pHashTable)
        return nullptr;
    UINT nHash = HashKey<ARG_KEY>(key);
    for (const CAssoc* p = m_pHashTable[nHash % m_nHashTableSize]; p; p = p->pNext)
        if (p->nHashValue == nHash && CompareElements<KEY, std::remove_cvref_t<ARG_KEY>>(&p->key, &key))
            return p;
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
const typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc* CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::KvScan(
    UINT nBucket) const
{
    if (!m_pHashTable)
        return nullptr;
    for (; nBucket < m_nHashTableSize; nBucket++)
        if (m_pHashTable[nBucket])
            return m_pHashTable[nBucket];
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
const typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc* CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::KvNext(
    const CAssoc* pAssoc) const
{
    if (!pAssoc)
        return nullptr;
    if (pAssoc->pNext)
        return pAssoc->pNext;
    return KvScan(pAssoc->nHashValue % m_nHashTableSize + 1);
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
VALUE& CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::operator[](ARG_KEY key)
{
    if (const CAssoc* pFound = KvFind(key))
        return const_cast<CAssoc*>(pFound)->value;
    if (!m_pHashTable)
        KvAllocTable();
    UINT nHash = HashKey<ARG_KEY>(key);
    CAssoc*& rHead = m_pHashTable[nHash % m_nHashTableSize];
    CAssoc* pAssoc = m_assocs.pNew(key, nHash);
    pAssoc->pNext = rHead;
    rHead = pAssoc;
    m_nCount++;
    return pAssoc->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveKey(ARG_KEY key)
{
    if (!m_pHashTable)
        return FALSE;
    UINT nHash = HashKey<ARG_KEY>(key);
    for (CAssoc** pp = &m_pHashTable[nHash % m_nHashTableSize]; *pp; pp = &(*pp)->pNext) {
        CAssoc* p = *pp;
        if (p->nHashValue == nHash && CompareElements<KEY, std::remove_cvref_t<ARG_KEY>>(&p->key, &key)) {
            *pp = p->pNext;
            m_assocs.vFree(p);
            m_nCount--;
            return TRUE;
        }
    }
    return FALSE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveAll()
{
    if (m_pHashTable) {
        for (UINT i = 0; i < m_nHashTableSize; i++) {
            CAssoc* p = m_pHashTable[i];
            while (p) {
                CAssoc* pNext = p->pNext;
                p->~CAssoc();
                p = pNext;
            }
        }
        delete[] m_pHashTable;
    }
    m_assocs.vReleaseAll();
    m_pHashTable = nullptr;
    m_nCount = 0;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
{
    const CAssoc* pAssoc = rNextPosition == BEFORE_START_POSITION ? KvFirst()
                                                                  : reinterpret_cast<const CAssoc*>(rNextPosition);
    if (!pAssoc)
        AfxThrowInvalidArgException();
    rNextPosition = reinterpret_cast<POSITION>(const_cast<CAssoc*>(KvNext(pAssoc)));
    rKey = pAssoc->key;
    rValue = pAssoc->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::InitHashTable(UINT nHashSize, BOOL bAllocNow)
{
    if (nHashSize == 0)
        AfxThrowInvalidArgException();
    CAssoc** pOldTable = m_pHashTable;
    UINT nOldSize = m_nHashTableSize;
    m_pHashTable = nullptr;
    m_nHashTableSize = nHashSize;
    if (bAllocNow || m_nCount > 0)
        KvAllocTable();
    if (!pOldTable)
        return;
    // Re-linking each old bucket from its oldest entry keeps newest-first.
    for (UINT i = 0; i < nOldSize; i++) {
        CAssoc* pChain = nullptr;
        for (CAssoc* p = pOldTable[i]; p;) {
            CAssoc* pNext = p->pNext;
            p->pNext = pChain;
            pChain = p;
            p = pNext;
        }
        while (pChain) {
            CAssoc* pNext = pChain->pNext;
            CAssoc*& rHead = m_pHashTable[pChain->nHashValue % m_nHashTableSize];
            pChain->pNext = rHead;
            rHead = pChain;
            pChain = pNext;
        }
    }
    delete[] pOldTable;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount((DWORD_PTR)m_nCount);
        for (const CAssoc* p = KvFirst(); p; p = KvNext(p)) {
            SerializeElements<KEY>(ar, const_cast<KEY*>(&p->key), 1);
            SerializeElements<VALUE>(ar, const_cast<VALUE*>(&p->value), 1);
        }
    } else {
        DWORD_PTR nNewCount = ar.ReadCount();
        while (nNewCount--) {
            KEY newKey[1]{};
            VALUE newValue[1]{};
            SerializeElements<KEY>(ar, newKey, 1);
            SerializeElements<VALUE>(ar, newValue, 1);
            SetAt(newKey[0], newValue[0]);
        }
    }
}

// ---------------------------------------------------------------------------
// Typed pointer wrappers over CObArray, CPtrArray, CObList, CPtrList and the
// pointer maps: the same storage, with the element type the caller means.

// The element slots are reinterpreted as the typed pointer, as the framework
// does; all object pointers share one representation here.

template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS
{
public:
    TYPE GetAt(INT_PTR nIndex) const { return (TYPE)BASE_CLASS::GetAt(nIndex); }
    TYPE& ElementAt(INT_PTR nIndex) { return reinterpret_cast<TYPE&>(BASE_CLASS::ElementAt(nIndex)); }
    void SetAt(INT_PTR nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }
    void SetAtGrow(INT_PTR nIndex, TYPE newElement) { BASE_CLASS::SetAtGrow(nIndex, newElement); }
    INT_PTR Add(TYPE newElement) { return BASE_CLASS::Add(newElement); }
    INT_PTR Append(const CTypedPtrArray& src) { return BASE_CLASS::Append(src); }
    void Copy(const CTypedPtrArray& src) { BASE_CLASS::Copy(src); }
    void InsertAt(INT_PTR nIndex, TYPE newElement, INT_PTR nCount = 1)
    {
        BASE_CLASS::InsertAt(nIndex, newElement, nCount);
    }
    void InsertAt(INT_PTR nStartIndex, CTypedPtrArray* pNewArray) { BASE_CLASS::InsertAt(nStartIndex, pNewArray); }
    TYPE operator[](INT_PTR nIndex) const { return (TYPE)BASE_CLASS::operator[](nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return reinterpret_cast<TYPE&>(BASE_CLASS::operator[](nIndex)); }
    const TYPE* GetData() const { return reinterpret_cast<const TYPE*>(BASE_CLASS::GetData()); }
    TYPE* GetData() { return reinterpret_cast<TYPE*>(BASE_CLASS::GetData()); }
};

template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS
{
public:
    explicit CTypedPtrList(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

    TYPE& GetHead() { return reinterpret_cast<TYPE&>(BASE_CLASS::GetHead()); }
    TYPE GetHead() const { return (TYPE)BASE_CLASS::GetHead(); }
    TYPE& GetTail() { return reinterpret_cast<TYPE&>(BASE_CLASS::GetTail()); }
    TYPE GetTail() const { return (TYPE)BASE_CLASS::GetTail(); }
    TYPE RemoveHead() { return (TYPE)BASE_CLASS::RemoveHead(); }
    TYPE RemoveTail() { return (TYPE)BASE_CLASS::RemoveTail(); }
    POSITION AddHead(TYPE newElement) { return BASE_CLASS::AddHead(newElement); }
    POSITION AddTail(TYPE newElement) { return BASE_CLASS::AddTail(newElement); }
    void AddHead(CTypedPtrList* pNewList) { BASE_CLASS::AddHead(static_cast<BASE_CLASS*>(pNewList)); }
    void AddTail(CTypedPtrList* pNewList) { BASE_CLASS::AddTail(static_cast<BASE_CLASS*>(pNewList)); }
    TYPE& GetNext(POSITION& rPosition) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetNext(rPosition)); }
    TYPE GetNext(POSITION& rPosition) const { return (TYPE)BASE_CLASS::GetNext(rPosition); }
    TYPE& GetPrev(POSITION& rPosition) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetPrev(rPosition)); }
    TYPE GetPrev(POSITION& rPosition) const { return (TYPE)BASE_CLASS::GetPrev(rPosition); }
    TYPE& GetAt(POSITION position) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetAt(position)); }
    TYPE GetAt(POSITION position) const { return (TYPE)BASE_CLASS::GetAt(position); }
    void SetAt(POSITION pos, TYPE newElement) { BASE_CLASS::SetAt(pos, newElement); }
    POSITION InsertBefore(POSITION position, TYPE newElement) { return BASE_CLASS::InsertBefore(position, newElement); }
    POSITION InsertAfter(POSITION position, TYPE newElement) { return BASE_CLASS::InsertAfter(position, newElement); }
};

template <class BASE_CLASS, class KEY, class VALUE>
class CTypedPtrMap : public BASE_CLASS
{
public:
    explicit CTypedPtrMap(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

    BOOL Lookup(typename BASE_CLASS::BASE_ARG_KEY key, VALUE& rValue) const
    {
        typename BASE_CLASS::BASE_VALUE value{};
        if (!BASE_CLASS::Lookup(key, value))
            return FALSE;
        rValue = (VALUE)value;
        return TRUE;
    }
    VALUE& operator[](typename BASE_CLASS::BASE_ARG_KEY key)
    {
        return reinterpret_cast<VALUE&>(BASE_CLASS::operator[](key));
    }
    void SetAt(KEY key, VALUE newValue) { BASE_CLASS::SetAt(key, newValue); }
    BOOL RemoveKey(KEY key) { return BASE_CLASS::RemoveKey(key); }
    void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const
    {
        typename BASE_CLASS::BASE_KEY key{};
        typename BASE_CLASS::BASE_VALUE value{};
        BASE_CLASS::GetNextAssoc(rPosition, key, value);
        rKey = (KEY)key;
        rValue = (VALUE)value;
    }
};
