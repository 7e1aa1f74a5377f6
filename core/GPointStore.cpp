// Texts and the stored form of points and lines.
#include "core/GPoint.h"
#include "core/ScrambleBits.h"

#include <bit>

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxString.h"

CString CGPoint::strFormat(int nType, short nDecimals) const
{
    const double dX = dZeroSmall(x), dY = dZeroSmall(y), dZ = dZeroSmall(z);
    CString str;
    if (nType == 1)
        str.Format("%.2f", dX);
    else if (nType == 3 && nDecimals == 5)
        str.Format("%.5f, %.5f, %.5f", dX, dY, dZ);
    else if (nType == 3)
        str.Format("%.2f, %.2f, %.2f", dX, dY, dZ);
    else
        str.Format("%.2f, %.2f", dX, dY);
    return str;
}

CString CGLine::strFormat(int nType) const
{
    const CGPoint& a = m_ptStart;
    const CGPoint& b = m_ptEnd;
    CString str;
    if (nType == 1)
        str.Format("%.2f - %.2f", a.x, b.x);
    else if (nType == 2)
        str.Format("%.2f, %.2f - %.2f, %.2f", a.x, a.y, b.x, b.y);
    else if (nType == 3)
        str.Format("%.2f, %.2f, %.2f - %.2f, %.2f, %.2f", a.x, a.y, a.z, b.x, b.y, b.z);
    return str;
}

namespace kvgeom_store
{
// Format from which coordinates are stored scrambled.
constexpr short kFirstScrambledFormat = 464;
} // namespace kvgeom_store

// Height before y. The point itself never changes by being stored: the
// scrambled bits go straight to the archive.
void CGPoint::vSerializeFormat(CArchive& ar, short nFormatVersion)
{
    const bool bScrambled = nFormatVersion >= kvgeom_store::kFirstScrambledFormat;
    double* aCoords[3] = {&x, &z, &y};
    if (ar.IsStoring())
    {
        ULONGLONG anBits[3] = {};
        for (int i = 0; i < 3; ++i)
        {
            anBits[i] = std::bit_cast<ULONGLONG>(*aCoords[i]);
            if (bScrambled)
                anBits[i] = kvscramble::nScrambled(anBits[i], true);
        }
        ar.Write(anBits, sizeof anBits);
        return;
    }
    // The three coordinates come in one read: a project holds hundreds of
    // thousands of points.
    ULONGLONG anBits[3] = {};
    ar.KvReadExact(anBits, sizeof anBits);
    for (int i = 0; i < 3; ++i)
    {
        ULONGLONG nBits = anBits[i];
        if (bScrambled)
            nBits = kvscramble::nScrambled(nBits, false);
        *aCoords[i] = std::bit_cast<double>(nBits);
    }
}

short nGetArchiveFormat(const CArchive& ar)
{
    const CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, (CObject*)ar.m_pDocument);
    if (pDoc == nullptr)
        AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
    return pDoc->m_nFormatVersion;
}

void CGPoint::Serialize(CArchive& ar)
{
    vSerializeFormat(ar, nGetArchiveFormat(ar));
}

CArchive& operator<<(CArchive& ar, const CGPoint& pt)
{
    CGPoint(pt).Serialize(ar);
    return ar;
}

CArchive& operator>>(CArchive& ar, CGPoint& pt)
{
    pt.Serialize(ar);
    return ar;
}
