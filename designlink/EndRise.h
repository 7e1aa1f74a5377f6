// How far the outline of a truss rises over its bearings: what a staged
// hip's stage height is measured by.
#pragma once

class CGPointArray;

// The list is read as segments of two points (x along the truss, z the
// height); 0 without a sloping segment.
double dGetEndRise(const CGPointArray& aSupports);
