// The trusses that live, for a walk over every one of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CRTruss;

// Every truss there is, in a table of open addressing: each truss made
// and destroyed passes here, and a node-based set's erase wanders through
// scattered nodes, a miss of the processor's cache each in a large house.
class CLiveTrussTable
{
public:
    void vInsert(CRTruss* p)
    {
        if ((m_nFilled + 1) * 2 > m_aSlots.size())
            vRehash();
        size_t nFree = npos;
        for (size_t i = nSlotOf(p);; i = (i + 1) & (m_aSlots.size() - 1))
        {
            CRTruss* pAt = m_aSlots[i];
            if (pAt == p)
                return;
            if (pAt == pErased() && nFree == npos)
                nFree = i;
            else if (pAt == nullptr)
            {
                if (nFree == npos)
                {
                    nFree = i;
                    ++m_nFilled;
                }
                break;
            }
        }
        m_aSlots[nFree] = p;
        ++m_nLive;
    }
    void vErase(const CRTruss* p)
    {
        if (m_nLive == 0)
            return;
        for (size_t i = nSlotOf(p);; i = (i + 1) & (m_aSlots.size() - 1))
        {
            CRTruss* pAt = m_aSlots[i];
            if (pAt == nullptr)
                return;
            if (pAt == p)
            {
                m_aSlots[i] = pErased();
                --m_nLive;
                return;
            }
        }
    }
    template <class F>
    void vForEach(F f) const
    {
        for (CRTruss* p : m_aSlots)
            if (p != nullptr && p != pErased())
                f(p);
    }

private:
    static constexpr size_t npos = ~size_t(0);
    static CRTruss* pErased() { return reinterpret_cast<CRTruss*>(std::uintptr_t(1)); }
    size_t nSlotOf(const CRTruss* p) const
    {
        return size_t((reinterpret_cast<std::uintptr_t>(p) >> 4) * 0x9E3779B97F4A7C15ull >> 20) & (m_aSlots.size() - 1);
    }
    // Room for four times the trusses that live, the places of those erased
    // given back.
    void vRehash()
    {
        size_t nSize = 16;
        while (nSize < m_nLive * 4)
            nSize *= 2;
        std::vector<CRTruss*> aOld(nSize, nullptr);
        // The new table in place, the old one left to walk.
        aOld.swap(m_aSlots);
        m_nLive = m_nFilled = 0;
        for (CRTruss* p : aOld)
            if (p != nullptr && p != pErased())
                vInsert(p);
    }
    std::vector<CRTruss*> m_aSlots;
    size_t m_nLive = 0, m_nFilled = 0;
};
