// The lines of one cut-profile record of a member's chords where they cross
// a section line: the record's fields are split at "," and the first one
// says its kind.
#pragma once

#include "core/GPoint.h"
#include "platform/afx/AfxColl.h"

#include <vector>

// Kinds 0 to 9: kind, centre x and y, width and height; the outline and
// both diagonals. Fewer than five fields give no lines.
void vAddSectionRectLines(const CStringArray& aFields, std::vector<CGLine>& aLines);
// Kinds 10 and 11: kind, count n, then n points; the closed run, a
// quadrilateral with its diagonals too. A count the fields do not hold
// gives no lines.
void vAddSectionPolygonLines(const CStringArray& aFields, std::vector<CGLine>& aLines);
