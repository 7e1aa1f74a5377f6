// How plates are ordered and listed, and the outlines of folded plates.
#include "trussedit/RPlate.h"

#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "views/DegMath.h"

#include <algorithm>

// The first difference decides, in the order kind, type text, width, length, third size; 0 means
// that all five agree. A 100 x 300 plate therefore comes before a 120 x 200 one of the same kind
// and type.
int CRPlate::nCompare(const CRPlate& other) const
{
    auto order = [](auto a, auto b) { return a < b ? -1 : (b < a ? 1 : 0); };
    if (int n = order(m_nKind, other.m_nKind))
        return n;
    if (int n = m_strType.Compare(other.m_strType))
        return n < 0 ? -1 : 1;
    if (int n = order(m_nWidth, other.m_nWidth))
        return n;
    if (int n = order(m_nLength, other.m_nLength))
        return n;
    return order(m_nThird, other.m_nThird);
}

CString CRPlate::strListRow() const
{
    CString str;
    str.Format("%-10s %3i x %3i", (LPCTSTR)m_strType, m_nWidth, m_nLength);
    // Only kind 4 shows its third size: sizes 80, 200 and 40 end the row as " 80 x 200 x  40".
    if (m_nKind == 4)
    {
        CString strBox;
        strBox.Format("%s x %3i", (LPCTSTR)str, m_nThird);
        str = strBox;
    }
    return str;
}

void vSortPlates(CObArray& aPlates)
{
    // The stable sort leaves plates that compare equal in their earlier order. The casts are
    // unchecked, so the array must hold only plates.
    std::stable_sort(aPlates.GetData(), aPlates.GetData() + aPlates.GetSize(), [](CObject* a, CObject* b) {
        return static_cast<CRPlate*>(a)->nCompare(*static_cast<CRPlate*>(b)) < 0;
    });
}

int nPlateColorIndex(int nKind)
{
    switch (nKind)
    {
    case 2: return 1;
    case 4: return 3;
    default: return 0;
    }
}

void vShiftPointsY(CGPointArray& aPoints, double dValue)
{
    for (INT_PTR i = 0; i < aPoints.GetSize(); ++i)
        aPoints[i].y += dValue;
}

void vBuildFoldedPlate(const CGPointArray& aOutline, int nFoldOffset, CGPointArray& F1, CGPointArray& F2, CGPointArray& F3)
{
    // Any other number of corners leaves the three faces as the caller passed them.
    if (aOutline.GetSize() != 4)
        return;
    // The plate lies in the truss plane: work in x and height.
    CGPoint p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = aOutline[i].GetXZY();
    const double g = dGetAngle(p[0], p[1]);
    const double v = p[1].dDist(p[2]);
    // A positive offset is measured from p[0] towards p[1], while zero or a negative one runs back
    // from p[1]. On a 200 long plate, offset 80 puts the folds at 80 and 140, and offset -80 puts
    // them at 120 and 60. The middle face is 60 wide in both cases.
    const bool bForward = nFoldOffset >= 1;
    const CGPoint& ptStart = bForward ? p[0] : p[1];
    const double dStep = bForward ? 60.0 : -60.0;
    const CGPoint M = ptPolarPnt(ptStart, nFoldOffset, g);
    // Turning by -90 degrees leads across the plate, so the outline must run with p[2] on the
    // clockwise side of the edge from p[0] to p[1].
    const CGPoint M2 = ptPolarPnt(M, v, g - 90.0);
    const CGPoint M3 = ptPolarPnt(M, dStep, g);
    const CGPoint M4 = ptPolarPnt(M2, dStep, g);
    auto face = [](CGPointArray& f, std::initializer_list<CGPoint> pts) {
        f.RemoveAll();
        for (const CGPoint& q : pts)
            f.Add(q.GetXZY());
    };
    if (bForward)
    {
        face(F1, {p[0], M, M2, p[3]});
        face(F2, {M, M3, M4, M2});
        face(F3, {M3, p[1], p[2], M4});
    }
    else
    {
        face(F1, {p[1], M, M2, p[2]});
        face(F2, {M, M2, M4, M3});
        face(F3, {M3, p[0], p[3], M4});
    }
}
