// The fixed fields of a stored record put together and taken apart in one
// piece: a call of the archive for each field was a good part of the time to
// read or write a project of many small objects. The bytes are those the
// fields give one by one.
#pragma once

#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"

#include <cstring>
#include <type_traits>

class CRFieldRecord
{
public:
    enum { MAX_BYTES = 64 };

    template <class T>
    void vPut(T value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        static_assert(sizeof(T) <= MAX_BYTES);
        if (m_nLength + sizeof(T) > MAX_BYTES)
            AfxThrowArchiveException(CArchiveException::genericException);
        std::memcpy(m_aBytes + m_nLength, &value, sizeof(T));
        m_nLength += UINT(sizeof(T));
    }
    template <class T>
    T tTake()
    {
        static_assert(std::is_trivially_copyable_v<T>);
        T value{};
        if (m_nAt + sizeof(T) > m_nLength)
            AfxThrowArchiveException(CArchiveException::genericException);
        std::memcpy(&value, m_aBytes + m_nAt, sizeof(T));
        m_nAt += UINT(sizeof(T));
        return value;
    }

    void vStore(CArchive& ar) const { ar.Write(m_aBytes, m_nLength); }
    // The next nLength bytes of the archive; a record cut short is the
    // archive's end-of-file error.
    void vLoad(CArchive& ar, UINT nLength)
    {
        if (nLength > MAX_BYTES)
            AfxThrowArchiveException(CArchiveException::genericException);
        ar.KvReadExact(m_aBytes, nLength);
        m_nLength = nLength;
        m_nAt = 0;
    }

private:
    BYTE m_aBytes[MAX_BYTES] = {};
    UINT m_nLength = 0;
    UINT m_nAt = 0;
};
