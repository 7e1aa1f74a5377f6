// Room for a count of values that is mostly small: on the stack up to N,
// else one block of the heap; the first count values start as T(), so an
// answer nobody set reads as "not done".
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>

template <class T, int N>
class CKvStackArray
{
public:
    explicit CKvStackArray(int nCount)
    {
        if (nCount > N)
            m_pLonger.reset(new T[size_t(nCount)]);
        std::fill_n(pData(), std::max(nCount, 0), T());
    }
    CKvStackArray(const CKvStackArray&) = delete;
    CKvStackArray& operator=(const CKvStackArray&) = delete;
    T* pData() { return m_pLonger ? m_pLonger.get() : m_aOnStack; }

private:
    T m_aOnStack[N];
    std::unique_ptr<T[]> m_pLonger;
};
