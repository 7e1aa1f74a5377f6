// A set of numbered yes/no flags, as the utility library keeps them: any
// non-negative bit number can be set; bits never set read as clear.
#pragma once

#include <set>

class CRBitFlags
{
public:
    CRBitFlags() = default;

    void SetFlag(int nBit, bool bValue)
    {
        if (nBit < 0)
            return;
        if (bValue)
            m_bits.insert(nBit);
        else
            m_bits.erase(nBit);
    }
    bool IsFlagSet(int nBit) const { return m_bits.count(nBit) != 0; }
    void vClearAll() { m_bits.clear(); }
    // Bits 0 to nCount - 1 take the value.
    void SetFlagRange(int nCount, bool bValue)
    {
        for (int i = 0; i < nCount; ++i)
            SetFlag(i, bValue);
    }
    const std::set<int>& GetSetBits() const { return m_bits; }
    bool operator==(const CRBitFlags& other) const { return m_bits == other.m_bits; }

private:
    std::set<int> m_bits;
};
