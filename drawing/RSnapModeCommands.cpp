/*
 * Translates a frame command into one snap bit; switching and querying share that translation, so
 * both accept the same ids.
 */
#include "drawing/RSnapMode.h"

namespace kvsnapcmd
{
int nBitOfCommand(unsigned int nCommandId)
{
    switch (nCommandId)
    {
    case 32809:
        return SNAP_INTERSECTION;
    case 32810:
        return SNAP_END;
    case 32811:
        return SNAP_MIDDLE;
    case 32897:
        return SNAP_STRAIGHT;
    default:
        return 0;
    }
}
} // namespace kvsnapcmd

void CRSnapMode::vToggle(int nMask)
{
    // With bits 0x05 and mask 0x06 the first call gives 0x07, the second 0x01.
    if ((nSnapBits & nMask) == nMask)
        nSnapBits &= ~nMask;
    else
        nSnapBits |= nMask;
}

void CRSnapMode::vOnCommand(unsigned int nCommandId)
{
    if (const int nBit = kvsnapcmd::nBitOfCommand(nCommandId))
        vToggle(nBit);
}

bool CRSnapMode::bIsOn(unsigned int nCommandId) const
{
    const int nBit = kvsnapcmd::nBitOfCommand(nCommandId);
    return nBit != 0 && (nSnapBits & nBit) != 0;
}
