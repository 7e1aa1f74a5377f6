#include "core/SegmentBox.h"

#include <numeric>

namespace
{
double dLow(const SSegmentBox& b, bool bAlongY) { return bAlongY ? b.dBottom : b.dLeft; }
double dHigh(const SSegmentBox& b, bool bAlongY) { return bAlongY ? b.dTop : b.dRight; }
} // namespace

CSegmentBoxSweep::CSegmentBoxSweep(const SSegmentBox* pBoxes, size_t nBoxes) : m_aBoxes(pBoxes, pBoxes + nBoxes)
{
    double dWidthX = 0.0, dWidthY = 0.0;
    std::vector<double> aWidths;
    aWidths.reserve(nBoxes);
    for (const SSegmentBox& b : m_aBoxes)
        if (std::isfinite(b.dLeft) && std::isfinite(b.dRight) && std::isfinite(b.dBottom) && std::isfinite(b.dTop))
        {
            dWidthX += b.dRight - b.dLeft;
            dWidthY += b.dTop - b.dBottom;
        }
    m_bAlongY = dWidthY < dWidthX;
    for (const SSegmentBox& b : m_aBoxes)
        if (std::isfinite(dLow(b, m_bAlongY)) && std::isfinite(dHigh(b, m_bAlongY)))
            aWidths.push_back(dHigh(b, m_bAlongY) - dLow(b, m_bAlongY));
    // A few boxes far wider than the rest are asked every time rather than
    // widen every ask.
    if (!aWidths.empty())
    {
        const size_t nAt = aWidths.size() * 9 / 10;
        std::nth_element(aWidths.begin(), aWidths.begin() + std::ptrdiff_t(nAt), aWidths.end());
        m_dWidest = aWidths[nAt] * 2.0 + 1.0;
    }
    m_dReach = m_dWidest * (1.0 + 1e-9);
    for (size_t i = 0; i < m_aBoxes.size(); ++i)
    {
        const SSegmentBox& b = m_aBoxes[i];
        const double dL = dLow(b, m_bAlongY), dH = dHigh(b, m_bAlongY);
        if (std::isfinite(dL) && std::isfinite(dH) && dH - dL <= m_dWidest)
            m_aSorted.push_back(i);
        else
            m_aAlways.push_back(i);
    }
    std::stable_sort(m_aSorted.begin(), m_aSorted.end(), [this](size_t a, size_t b) {
        return dLow(m_aBoxes[a], m_bAlongY) < dLow(m_aBoxes[b], m_bAlongY);
    });
    m_aLow.reserve(m_aSorted.size());
    for (size_t i : m_aSorted)
        m_aLow.push_back(dLow(m_aBoxes[i], m_bAlongY));
}

void CSegmentBoxSweep::vMeeting(const SSegmentBox& box, std::vector<size_t>& aIndices) const
{
    const size_t nBefore = aIndices.size();
    const double dL = dLow(box, m_bAlongY), dH = dHigh(box, m_bAlongY);
    // A sorted box that meets starts at most at the box's high edge and at
    // least the widest sorted width before its low edge. (An edge that is
    // not a number compares false: then every sorted box is asked, and none
    // meets.)
    const auto itFrom = std::lower_bound(m_aLow.begin(), m_aLow.end(), dL - m_dReach - std::fabs(dL) * 1e-12);
    const auto itTo = std::upper_bound(itFrom, m_aLow.end(), dH);
    for (auto it = itFrom; it != itTo; ++it)
    {
        const size_t i = m_aSorted[size_t(it - m_aLow.begin())];
        if (m_aBoxes[i].bMayMeet(box))
            aIndices.push_back(i);
    }
    for (size_t i : m_aAlways)
        if (m_aBoxes[i].bMayMeet(box))
            aIndices.push_back(i);
    std::sort(aIndices.begin() + std::ptrdiff_t(nBefore), aIndices.end());
}
