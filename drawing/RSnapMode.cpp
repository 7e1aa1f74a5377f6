#include "drawing/RSnapMode.h"

#include "platform/afx/AfxArchive.h"

void CRSnapMode::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << (short)nSnapBits;
        return;
    }
    short nBits = 0;
    ar >> nBits;
    nSnapBits = (unsigned short)nBits & ~SNAP_PERPENDICULAR;
}
