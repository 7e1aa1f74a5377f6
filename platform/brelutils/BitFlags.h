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

private:
    std::set<int> m_bits;
};
