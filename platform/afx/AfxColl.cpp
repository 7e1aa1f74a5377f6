#include "platform/afx/AfxColl.h"

#include <atomic>

IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)

IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_SERIAL(CStringList, CObject, 0)

IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)
IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToWord, CObject)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)
IMPLEMENT_SERIAL(CMapWordToOb, CObject, 0)

unsigned long long KvNewArrayEpoch()
{
    // From 1, so that an epoch of 0 means an array not asked yet.
    static std::atomic<unsigned long long> s_nNext {1};
    return s_nNext.fetch_add(1, std::memory_order_relaxed);
}

// Addresses mean nothing in another process: storing them would write a
// file that reads back as garbage.
void CPtrArray::Serialize(CArchive&)
{
    AfxThrowNotSupportedException();
}

void CPtrList::Serialize(CArchive&)
{
    AfxThrowNotSupportedException();
}

void CMapStringToPtr::Serialize(CArchive&)
{
    AfxThrowNotSupportedException();
}

void CMapPtrToPtr::Serialize(CArchive&)
{
    AfxThrowNotSupportedException();
}

void CMapPtrToWord::Serialize(CArchive&)
{
    AfxThrowNotSupportedException();
}

void CMapWordToPtr::Serialize(CArchive&)
{
    AfxThrowNotSupportedException();
}
