// A cheap first look before two segments are intersected: where the boxes
// of both segments, grown by what the intersection's tolerance lets a meeting
// point stray from a segment, have no point in common, the segments do not
// meet. Scans of every member of a house against every other ask this first.
#pragma once

#include "core/GPoint.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

// How far from both ends together (beyond the segment's length) a meeting
// point of two segments may lie and still count as on the segment.
constexpr double kSegmentMeetTolerance = 0.0005;

struct SSegmentBox
{
    // A box made from no segment meets every other.
    double dLeft = -HUGE_VAL, dRight = HUGE_VAL, dBottom = -HUGE_VAL, dTop = HUGE_VAL;

    SSegmentBox() = default;
    SSegmentBox(const CGPoint& a, const CGPoint& b)
    {
        // Points whose distances to both ends add up to at most the length
        // and the tolerance form an ellipse about the segment; its half
        // width is below the square root of length times tolerance. The
        // hundredth covers rounding.
        const double dLength = std::hypot(b.x - a.x, b.y - a.y);
        const double dGrow = std::sqrt(dLength * kSegmentMeetTolerance) + kSegmentMeetTolerance + 0.01;
        dLeft = std::min(a.x, b.x) - dGrow;
        dRight = std::max(a.x, b.x) + dGrow;
        dBottom = std::min(a.y, b.y) - dGrow;
        dTop = std::max(a.y, b.y) + dGrow;
    }
    explicit SSegmentBox(const CGLine& line) : SSegmentBox(line.m_ptStart, line.m_ptEnd) {}

    // False only where bIntersectSegments of the two segments is false.
    bool bMayMeet(const SSegmentBox& other) const
    {
        return dLeft <= other.dRight && other.dLeft <= dRight && dBottom <= other.dTop && other.dBottom <= dTop;
    }
};

// The boxes of many segments (or of whole members) laid out for asking which
// of them may meet a box, so that a scan of a house's members against one
// line or member visits the few near it instead of all of them. It holds
// copies of the boxes given.
class CSegmentBoxSweep
{
public:
    CSegmentBoxSweep() = default;
    CSegmentBoxSweep(const SSegmentBox* pBoxes, size_t nBoxes);
    // Appends, in ascending order, the index of every box that bMayMeet the
    // box given, and no other.
    void vMeeting(const SSegmentBox& box, std::vector<size_t>& aIndices) const;

private:
    // Along which axis the boxes are sorted: the one they are narrower in.
    bool m_bAlongY = false;
    // The width along that axis up to which a box is sorted; wider ones, and
    // those that are not finite, are asked every time.
    double m_dWidest = 0.0;
    // How far before a box's low edge an ask looks: the widest sorted width
    // and a margin for the rounding of the edges' differences.
    double m_dReach = 0.0;
    std::vector<SSegmentBox> m_aBoxes;
    // The sorted boxes' indices by their low edge along the axis, and those
    // low edges.
    std::vector<size_t> m_aSorted;
    std::vector<double> m_aLow;
    std::vector<size_t> m_aAlways;
};
