#include "drawing/RSnapMode.h"

#include "platform/afx/AfxArchive.h"

void CRSnapMode::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << (short)m_nFlags;
        return;
    }
    short nBits = 0;
    ar >> nBits;
    m_nFlags = (unsigned short)nBits & ~SNAP_PERPENDICULAR;
}
