// The chamfer record of one vertex of a designed member's polygon: the edge
// that starts at the vertex is cut like a member end, so it is the same
// record as an end's edge angles (front, back, third angle and its flag).
#pragma once

#include "truss/EdgeAngles.h"

using CRAvfInfo = CREdgeAngles;
