// The table of the trusses that live holds what a set given the same makes
// and destructions holds, places reused and tables grown and shrunk.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <unordered_set>
#include <vector>

#include "truss/LiveTrussTable.h"

namespace
{
// Addresses as a heap hands them out again: few distinct ones, so that a
// truss is often made where one was destroyed.
CRTruss* pAt(std::uintptr_t n) { return reinterpret_cast<CRTruss*>(0x10000 + 16 * n); }

std::multiset<const CRTruss*> heldBy(const CLiveTrussTable& table)
{
    std::multiset<const CRTruss*> held;
    table.vForEach([&](CRTruss* p) { held.insert(p); });
    return held;
}
} // namespace

TEST(LiveTrussTable, HoldsWhatASetGivenTheSameMakesAndDestructionsHolds)
{
    const struct
    {
        const char* pszName;
        unsigned nAddresses, nMakePercent, nSteps;
    } aCases[] = {
        {"a few trusses made and destroyed in turn", 8, 50, 2000},
        {"a house growing", 3000, 90, 4000},
        {"a house taken out again", 3000, 30, 8000},
        {"many places reused", 200, 55, 20000},
    };
    for (const auto& c : aCases)
        for (unsigned nSeed = 1; nSeed <= 5; ++nSeed)
        {
            SCOPED_TRACE(std::string(c.pszName) + ", seed " + std::to_string(nSeed));
            std::mt19937 rng(nSeed);
            CLiveTrussTable table;
            std::unordered_set<const CRTruss*> reference;
            std::vector<const CRTruss*> aLiving;
            for (unsigned nStep = 0; nStep < c.nSteps; ++nStep)
            {
                if (rng() % 100 < c.nMakePercent || aLiving.empty())
                {
                    // A new truss, or one named again (made twice counts once).
                    CRTruss* p = pAt(rng() % c.nAddresses);
                    table.vInsert(p);
                    if (reference.insert(p).second)
                        aLiving.push_back(p);
                }
                else
                {
                    // One that lives, or one that never did.
                    const bool bLiving = rng() % 8 != 0;
                    const size_t k = rng() % aLiving.size();
                    const CRTruss* p = bLiving ? aLiving[k] : pAt(c.nAddresses + rng() % 50);
                    table.vErase(p);
                    if (bLiving)
                    {
                        reference.erase(p);
                        aLiving[k] = aLiving.back();
                        aLiving.pop_back();
                    }
                }
                if (nStep % 97 == 0 || nStep + 1 == c.nSteps)
                    ASSERT_EQ(heldBy(table), std::multiset<const CRTruss*>(reference.begin(), reference.end()))
                        << "after step " << nStep;
            }
            for (const CRTruss* p : std::vector<const CRTruss*>(aLiving))
                table.vErase(p);
            EXPECT_TRUE(heldBy(table).empty());
        }
}
