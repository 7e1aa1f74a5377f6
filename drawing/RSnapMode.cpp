/*
 * Stores the snap bits as one short and masks the perpendicular bit out on reading.
 */
#include "drawing/RSnapMode.h"

#include "platform/afx/AfxArchive.h"

IMPLEMENT_SERIAL(CRSnapMode, CObject, 1)

void CRSnapMode::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << nSnapBits;
        return;
    }
    short nBits = 0;
    ar >> nBits;
    // A stored 0x15 comes back as 0x05.
    nSnapBits = short(nBits & ~SNAP_PERPENDICULAR);
}
