// A growable array of plain values with its own stored form: a 16-bit
// count and the values in order. Project files keep doubles this way.
#pragma once

#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "mainframe/PBaseAr.h"

#include <cmath>

template <class T>
class CRPrimitiveTypeAr : public CPBaseAr<T>
{
public:
    CRPrimitiveTypeAr() = default;

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
        {
            // The stored count has 16 bits: a longer array would be written
            // with a count that does not match its values.
            if (this->GetSize() > 0xFFFF)
                AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
            ar << WORD(this->GetSize());
            for (INT_PTR i = 0; i < this->GetSize(); ++i)
                ar << this->GetAt(i);
            return;
        }
        this->RemoveAll();
        WORD nCount = 0;
        ar >> nCount;
        for (WORD i = 0; i < nCount; ++i)
        {
            T value {};
            ar >> value;
            this->Add(value);
        }
    }

    // A negative index is a caller error; past the end the array grows
    // with zeros first.
    void SetAtGrow(INT_PTR nIndex, T value)
    {
        if (nIndex < 0)
            AfxThrowInvalidArgException();
        CPBaseAr<T>::SetAtGrow(nIndex, value);
    }

    // The first value nearer than the tolerance, -1 when there is none.
    int iFindNear(T value, T tolerance) const
    {
        for (INT_PTR i = 0; i < this->GetSize(); ++i)
            if (std::fabs(this->GetAt(i) - value) < tolerance)
                return int(i);
        return -1;
    }
};

// True for an empty array or one whose values all lie within the tolerance
// of the first.
inline bool bAllValuesEqual(const CRPrimitiveTypeAr<double>& aValues, double dTolerance)
{
    for (INT_PTR i = 1; i < aValues.GetSize(); ++i)
        if (std::fabs(aValues[i] - aValues[0]) > dTolerance)
            return false;
    return true;
}
