#include "core/ObjectBlocks.h"

#include <atomic>
#include <new>
#include <thread>

namespace kvobjectblocks
{
constexpr std::size_t nAlign = alignof(std::max_align_t);

constexpr std::size_t nRounded(std::size_t n) { return (n + nAlign - 1) / nAlign * nAlign; }

// Under AddressSanitizer every object comes from the heap, so that a use
// after delete is still reported.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool bUseBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool bUseBlocks = false;
#else
constexpr bool bUseBlocks = true;
#endif
#else
constexpr bool bUseBlocks = true;
#endif
} // namespace kvobjectblocks

class CRObjectBlocks
{
public:
    CRObjectBlocks(std::size_t nSize, std::size_t nPerBlock) : m_nSize(nSize), m_nPerBlock(nPerBlock > 0 ? nPerBlock : 1)
    {
    }

    void* pTake()
    {
        CHeld held(m_busy);
        if (m_pFree == nullptr)
            vAddBlock();
        FreePlace* pPlace = m_pFree;
        m_pFree = pPlace->pNext;
        return pPlace;
    }
    void vGive(void* p) noexcept
    {
        CHeld held(m_busy);
        m_pFree = ::new (p) FreePlace{m_pFree};
    }

    const std::size_t m_nSize;

private:
    struct FreePlace
    {
        FreePlace* pNext;
    };
    // Blocks are never given back: their places go round the free chain.
    void vAddBlock()
    {
        const std::size_t nPlace = kvobjectblocks::nRounded(m_nSize < sizeof(FreePlace) ? sizeof(FreePlace) : m_nSize);
        auto* pBlock = static_cast<char*>(::operator new(nPlace * m_nPerBlock));
        for (std::size_t i = m_nPerBlock; i-- > 0;)
            m_pFree = ::new (pBlock + i * nPlace) FreePlace{m_pFree};
    }

    // Drawing objects are made on the program's thread, but nothing forbids
    // another one to. The chain is held only for a few instructions and
    // hardly ever wanted by two threads at once, so a flag serves where a
    // mutex cost a good part of making each object of a project's read.
    class CHeld
    {
    public:
        explicit CHeld(std::atomic_flag& busy) noexcept : m_busy(busy)
        {
            while (m_busy.test_and_set(std::memory_order_acquire))
                std::this_thread::yield();
        }
        ~CHeld() { m_busy.clear(std::memory_order_release); }
        CHeld(const CHeld&) = delete;
        CHeld& operator=(const CHeld&) = delete;

    private:
        std::atomic_flag& m_busy;
    };

    const std::size_t m_nPerBlock;
    FreePlace* m_pFree = nullptr;
    std::atomic_flag m_busy = ATOMIC_FLAG_INIT;
};

CRObjectBlocks* pMakeObjectBlocks(std::size_t nSize, std::size_t nPerBlock)
{
    return new CRObjectBlocks(nSize, nPerBlock);
}

void* pTakeObjectPlace(CRObjectBlocks& blocks, std::size_t nSize)
{
    if (!kvobjectblocks::bUseBlocks || nSize != blocks.m_nSize)
        return ::operator new(nSize);
    return blocks.pTake();
}

void vGiveObjectPlace(CRObjectBlocks& blocks, void* p, std::size_t nSize) noexcept
{
    if (p == nullptr)
        return;
    if (!kvobjectblocks::bUseBlocks || nSize != blocks.m_nSize)
    {
        ::operator delete(p);
        return;
    }
    blocks.vGive(p);
}
