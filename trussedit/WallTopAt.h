// The top of the wall under a plan point, for height proposals.
#pragma once

class CGPoint;
class CKapDoc;

// The upper height of the first wall of the active project whose plan
// outline holds the point; the project's default bearing height (common
// real setting 2) when none does.
double dGetWallTopAt(const CGPoint& p);
double dGetWallTopAt(CKapDoc* pDoc, const CGPoint& p);
