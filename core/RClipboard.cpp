/*
 * Owns the copied objects and decides by time stamp whether a paste uses them.
 */
#include "core/RClipboard.h"

#include <ctime>

#include "core/RObject.h"

CRClipboard::~CRClipboard() { vDeleteAll(); }

void CRClipboard::vDeleteAll()
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete static_cast<CRObject*>(GetAt(i));
    RemoveAll();
}

void CRClipboard::vStamp()
{
    m_bStamped = 1;
    m_tCopyTime = (long long)std::time(nullptr);
}

bool CRClipboard::bGetStamp(long long& tCopyTime) const
{
    tCopyTime = m_tCopyTime;
    return m_bStamped != 0;
}

bool CRClipboard::bIsPasteSource(bool bTextWithTime, long long tTextTime) const
{
    long long tCopyTime = 0;
    // The size is tested too, because vDeleteAll leaves the stamp set.
    if (GetSize() == 0 || !bGetStamp(tCopyTime))
        return false;
    // Text timed 100 loses to a stamp of 101 but wins against 100.
    return !bTextWithTime || tCopyTime > tTextTime;
}
