// The entries of a project's load, bracing and timber-size records. Every
// member made or read copies the project's records and then its mark's, so
// records copied from one another hold one block of entries between them
// until one of them changes it: a block of its own per member and record was
// a good part of reading a large house, and of freeing one.
#pragma once

#include "platform/afx/AfxTempl.h"

#include <atomic>
#include <utility>

template <class TYPE> class CRSharedItems
{
public:
    CRSharedItems() : m_pBlock(new CBlock) {}
    CRSharedItems(const CRSharedItems& src) : m_pBlock(pHeld(src.m_pBlock)) {}
    CRSharedItems& operator=(const CRSharedItems& src)
    {
        if (m_pBlock != src.m_pBlock)
            vRelease(std::exchange(m_pBlock, pHeld(src.m_pBlock)));
        return *this;
    }
    ~CRSharedItems() { vRelease(m_pBlock); }

    INT_PTR GetSize() const { return m_pBlock->aItems.GetSize(); }
    const TYPE& GetAt(INT_PTR nIndex) const { return m_pBlock->aItems.GetAt(nIndex); }
    const TYPE& operator[](INT_PTR nIndex) const { return m_pBlock->aItems.GetAt(nIndex); }
    // Takes the source's entries: its block, from now on held by both.
    void Copy(const CRSharedItems& src) { *this = src; }

    // Writable entries and changes copy a block other records hold first,
    // so that the change stays this record's.
    TYPE& operator[](INT_PTR nIndex) { return aEdit()[nIndex]; }
    TYPE& ElementAt(INT_PTR nIndex) { return aEdit()[nIndex]; }
    INT_PTR Add(const TYPE& newElement) { return aEdit().Add(newElement); }
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1) { aEdit().SetSize(nNewSize, nGrowBy); }
    void RemoveAll()
    {
        if (bOwnBlock())
        {
            m_pBlock->aItems.RemoveAll();
            m_pBlock->nNote = -1;
        }
        else
            vRelease(std::exchange(m_pBlock, new CBlock));
    }
    CArray<TYPE, const TYPE&>& aEdit()
    {
        if (!bOwnBlock())
        {
            CBlock* pOwn = new CBlock;
            pOwn->aItems.Copy(m_pBlock->aItems);
            vRelease(std::exchange(m_pBlock, pOwn));
        }
        m_pBlock->nNote = -1;
        return m_pBlock->aItems;
    }

    // What the record noted of the entries since they last changed (-1
    // nothing), for a record whose copies leave some of an entry out.
    signed char nNote() const { return std::atomic_ref<signed char>(m_pBlock->nNote).load(std::memory_order_relaxed); }
    void vNote(signed char n) const { std::atomic_ref<signed char>(m_pBlock->nNote).store(n, std::memory_order_relaxed); }

private:
    struct CBlock
    {
        // Changed only through std::atomic_ref: copies may live on other threads.
        long nHolders = 1;
        signed char nNote = -1;
        CArray<TYPE, const TYPE&> aItems;
    };
    static CBlock* pHeld(CBlock* pBlock)
    {
        std::atomic_ref<long>(pBlock->nHolders).fetch_add(1, std::memory_order_relaxed);
        return pBlock;
    }
    static void vRelease(CBlock* pBlock)
    {
        if (std::atomic_ref<long>(pBlock->nHolders).fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete pBlock;
    }
    bool bOwnBlock() const
    {
        return std::atomic_ref<long>(m_pBlock->nHolders).load(std::memory_order_acquire) == 1;
    }
    CBlock* m_pBlock;
};
