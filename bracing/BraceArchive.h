// Flags of the bracing records, stored in the widths the project file gives
// them.
#pragma once

#include "platform/afx/AfxArchive.h"

namespace kvbracearchive
{
template <class TStored>
void vSerializeFlag(CArchive& ar, bool& b)
{
    if (ar.IsStoring())
    {
        ar << (TStored)(b ? 1 : 0);
        return;
    }
    TStored n = 0;
    ar >> n;
    b = n != 0;
}
} // namespace kvbracearchive
