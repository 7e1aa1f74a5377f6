#include "designlink/DesignOrder.h"

#include <utility>

int nFindShort(const CArray<short, short>& aValues, short nValue)
{
    for (INT_PTR i = 0; i < aValues.GetSize(); ++i)
        if (aValues[i] == nValue)
            return int(i);
    return -1;
}

void vSortByValueDesc(CRDesignValueAr& aValues)
{
    for (size_t i = 0; i < aValues.size(); ++i)
        for (size_t j = i + 1; j < aValues.size(); ++j)
            if (aValues[j].dValue > aValues[i].dValue)
                std::swap(aValues[i], aValues[j]);
}
