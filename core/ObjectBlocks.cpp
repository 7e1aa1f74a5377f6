#include "core/ObjectBlocks.h"

#include <mutex>
#include <new>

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
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_pFree == nullptr)
            vAddBlock();
        FreePlace* pPlace = m_pFree;
        m_pFree = pPlace->pNext;
        return pPlace;
    }
    void vGive(void* p) noexcept
    {
        std::lock_guard<std::mutex> lock(m_mutex);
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

    const std::size_t m_nPerBlock;
    FreePlace* m_pFree = nullptr;
    // Drawing objects are made on the program's thread, but nothing forbids
    // another one to.
    std::mutex m_mutex;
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
