// Objects served from blocks: each keeps its own place however objects of the
// served class and of a larger derived class come and go in between.
#include "core/ObjectBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace
{
class CKvBlockProbe
{
public:
    KV_DECLARE_BLOCK_ALLOC()
    explicit CKvBlockProbe(int nId) : m_nId(nId)
    {
        for (double& d : m_adValues)
            d = nId * 0.5;
    }
    virtual ~CKvBlockProbe() = default;
    virtual bool bIntact() const
    {
        for (double d : m_adValues)
            if (d != m_nId * 0.5)
                return false;
        return true;
    }
    int m_nId;
    double m_adValues[3];
};

// Larger than what the blocks serve: it comes from the heap.
class CKvLargerProbe : public CKvBlockProbe
{
public:
    explicit CKvLargerProbe(int nId) : CKvBlockProbe(nId)
    {
        for (std::int64_t& n : m_anMore)
            n = -nId;
    }
    bool bIntact() const override
    {
        for (std::int64_t n : m_anMore)
            if (n != -m_nId)
                return false;
        return CKvBlockProbe::bIntact();
    }
    std::int64_t m_anMore[9];
};
} // namespace

// Small blocks, so that the run crosses many of them.
KV_IMPLEMENT_BLOCK_ALLOC(CKvBlockProbe, 7)

TEST(ObjectBlocks, ObjectsKeepTheirPlacesWhileOthersOfBothSizesComeAndGo)
{
    std::vector<std::unique_ptr<CKvBlockProbe>> aLive;
    int nNext = 0;
    auto vMake = [&](int nCount) {
        for (int i = 0; i < nCount; ++i, ++nNext)
            aLive.emplace_back(nNext % 3 == 0 ? new CKvLargerProbe(nNext) : new CKvBlockProbe(nNext));
    };
    // Rounds of making and dropping every second object, the freed places
    // taken again by the next round.
    for (int nRound = 0; nRound < 4; ++nRound)
    {
        vMake(60);
        for (size_t i = nRound % 2; i < aLive.size(); i += 2)
            aLive[i].reset();
        std::erase_if(aLive, [](const auto& p) { return p == nullptr; });
    }
    vMake(30);
    std::set<const void*> aPlaces;
    for (const auto& p : aLive)
    {
        SCOPED_TRACE(p->m_nId);
        EXPECT_TRUE(p->bIntact());
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p.get()) % alignof(std::max_align_t), 0u);
        EXPECT_TRUE(aPlaces.insert(p.get()).second) << "two objects share a place";
    }
}

TEST(ObjectBlocks, ThreadsMakingAndDroppingObjectsAtOnceNeverShareAPlace)
{
    constexpr int nThreads = 4;
    std::vector<std::vector<std::unique_ptr<CKvBlockProbe>>> aaKept(nThreads);
    std::vector<std::thread> aThreads;
    for (int t = 0; t < nThreads; ++t)
        aThreads.emplace_back([t, &rKept = aaKept[t]] {
            for (int i = 0; i < 20000; ++i)
            {
                const int nId = t * 1000000 + i;
                std::unique_ptr<CKvBlockProbe> p(new CKvBlockProbe(nId));
                if (i % 50 == 0)
                    rKept.push_back(std::move(p));
            }
        });
    for (std::thread& thread : aThreads)
        thread.join();
    std::set<const void*> aPlaces;
    for (const auto& aKept : aaKept)
        for (const auto& p : aKept)
        {
            SCOPED_TRACE(p->m_nId);
            EXPECT_TRUE(p->bIntact());
            EXPECT_TRUE(aPlaces.insert(p.get()).second) << "two objects share a place";
        }
}
