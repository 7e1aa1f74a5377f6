// Which sides of a floor opening the stair runs between, and the size and
// stringer loads that follow from the side at its top.
#include "walls/ROpening.h"

#include <algorithm>
#include <array>

namespace kvfloorstair
{
// The outline corners as top-left, top-right, bottom-left, bottom-right:
// the two of larger y make the top pair, the smaller x is left in a pair.
std::array<int, 4> aNamedCorners(const CGPointArray& aOutline)
{
    std::array<int, 4> a{0, 1, 2, 3};
    std::stable_sort(a.begin(), a.end(), [&](int i, int k) { return aOutline[i].y > aOutline[k].y; });
    auto vOrderPair = [&](int& nLeft, int& nRight) {
        if (aOutline[nRight].x < aOutline[nLeft].x)
            std::swap(nLeft, nRight);
    };
    vOrderPair(a[0], a[1]);
    vOrderPair(a[2], a[3]);
    return a;
}
} // namespace kvfloorstair

double dStringerLoad(double dAreaLoad, double dWidth, double dLength)
{
    return dWidth / 1000.0 * dLength / 1000.0 * dAreaLoad / 4.0;
}

bool CRFloorOpening::bGetStairCorners(int nSide, int* pnC0, int* pnC1, int* pnC2, int* pnC3) const
{
    if (pnC0 == nullptr || pnC1 == nullptr || pnC2 == nullptr || pnC3 == nullptr || m_Outline.GetSize() != 4)
        return false;
    enum { TL, TR, BL, BR };
    // Per side: the two corners on it, then the one across from each.
    static const int anBySide[4][4] = {{TL, BL, TR, BR}, {BR, TR, BL, TL}, {TR, TL, BR, BL}, {BL, BR, TL, TR}};
    if (nSide < 1 || nSide > 4)
        return false;
    const std::array<int, 4> aNamed = kvfloorstair::aNamedCorners(m_Outline);
    const int* pRow = anBySide[nSide - 1];
    *pnC0 = aNamed[size_t(pRow[0])];
    *pnC1 = aNamed[size_t(pRow[1])];
    *pnC2 = aNamed[size_t(pRow[2])];
    *pnC3 = aNamed[size_t(pRow[3])];
    return true;
}

void CRFloorOpening::vGetStairSize(int nSide, double* pdWidth, double* pdLength) const
{
    int c0 = 0, c1 = 0, c2 = 0, c3 = 0;
    if (pdWidth == nullptr || pdLength == nullptr || !bGetStairCorners(nSide, &c0, &c1, &c2, &c3))
        return;
    *pdWidth = m_Outline[c0].dDist(m_Outline[c1]);
    *pdLength = m_Outline[c0].dDist(m_Outline[c2]);
}

void CRFloorOpening::vSetStairTop(int nSide)
{
    m_nStairTop = nSide;
    vMakeOutline();
    vGetStairSize(nSide, &m_dStairWidth, &m_adStairLength[0]);
    m_adStairLength[1] = m_adStairLength[0];
    for (int i = 0; i < 2; ++i)
    {
        m_adDeadLoad[i] = dStringerLoad(m_dDeadArea, m_dStairWidth, m_adStairLength[i]);
        m_adImposedLoad[i] = dStringerLoad(m_dImposedArea, m_dStairWidth, m_adStairLength[i]);
    }
}
