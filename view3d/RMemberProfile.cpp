/*
 * Turns the comma-separated text of a section into outline points. bParse takes the kind from the
 * second item and hands the sizes after it to helpers that build each outline against the origin;
 * hollow kinds then shift a smaller outline inside the first. Points are added without emptying
 * m_aOuter and m_aInner, so bParse counts on a fresh object.
 */
#include "view3d/RMemberProfile.h"

#include "platform/afx/AfxColl.h"
#include "runtime/SplitText.h"

#include <cmath>
#include <cstdlib>

namespace kvprofile
{
void vAddCircle(double r, CGPointArray& aPnts)
{
    for (int k = 0; k < 18; ++k)
    {
        const double t = (20.0 * k) * M_PI / 180.0;
        // The centre is (r, -r) in (y, z): with r = 50 the points start at (100, -50) and follow
        // 20 degrees apart, and the first is not repeated at the end.
        aPnts.Add(CGPoint(0.0, r + r * std::cos(t), r * std::sin(t) - r));
    }
}

void vAddRectangle(double w, double h, CGPointArray& aPnts)
{
    aPnts.Add(CGPoint(0.0, 0.0, -h));
    aPnts.Add(CGPoint(0.0, w, -h));
    aPnts.Add(CGPoint(0.0, w, 0.0));
    aPnts.Add(CGPoint(0.0, 0.0, 0.0));
}

void vShiftYZ(CGPointArray& aPnts, double dy, double dz)
{
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
    {
        aPnts[i].y += dy;
        aPnts[i].z += dz;
    }
}
}

bool CRMemberProfile::bParse(const CString& strText)
{
    using namespace kvprofile;
    CStringArray aItems;
    vSplitByChar(strText, ',', aItems, TRUE);
    const INT_PTR n = aItems.GetSize();
    if (n < 2)
        return false;
    auto d = [&](INT_PTR i) { return std::atof(aItems[i].GetString()); };
    m_nKind = std::atoi(aItems[1].GetString());
    switch (m_nKind)
    {
    case KIND_POLYGON:
        // With 8 items k runs from 1 to 3 and reads the pairs (2, 3), (4, 5) and (6, 7); a ninth,
        // unpaired item would be ignored.
        for (INT_PTR k = 1; k < n / 2; ++k)
            m_aOuter.Add(CGPoint(0.0, d(2 * k), d(2 * k + 1)));
        return true;
    case KIND_ROUND:
        if (n < 3)
            return false;
        vAddCircle(d(2), m_aOuter);
        return true;
    case KIND_TUBE:
    {
        if (n < 4)
            return false;
        const double r = d(2), t = d(3);
        vAddCircle(r, m_aOuter);
        vAddCircle(r - 2.0 * t, m_aInner);
        vShiftYZ(m_aInner, 2.0 * t, -2.0 * t);
        return true;
    }
    case KIND_BOX:
    {
        if (n < 5)
            return false;
        const double w = d(2), h = d(3), t = d(4);
        vAddRectangle(w, h, m_aOuter);
        vAddRectangle(w - 2.0 * t, h - 2.0 * t, m_aInner);
        // For 100 x 60 with t = 5, the 90 x 50 hole moves to y 5 to 95 and z -55 to -5.
        vShiftYZ(m_aInner, t, -t);
        return true;
    }
    default:
        return false;
    }
}

double CRMemberProfile::dGetWidth() const { return dExtentY(m_aOuter, 1); }
