// Finding trusses of the active document by mark, set, type and name, the
// truss that stands for a mark, and the roof line two segments cross.
#pragma once

#include "platform/afx/AfxColl.h"

class CGPoint;
class CRRoofSurfaceLine;
class CRTruss;

// The mark must match without regard to case and the set exactly, 0 too.
CRTruss* pFindTrussByMarkAndSet(const CString& strMark, short nProductionSet);
// Whether a truss of the active document answers to the name by its design
// file, its shown mark or the path of its design file.
bool bIsUsedTrussName(const CString& strName);
// The last truss of the type; bit 15 of the variant takes every variant.
int nFindLastTrussOfType(const CObArray& aTrusses, short nFamily, short nVariant);
// The truss that stands for all trusses of the mark: the highest (where
// heights matter), else the longest, else the one with fewer supports.
CRTruss* pGetMarkRepresentative(const CObArray& aTrusses, const CString& strMark);
// The first roof-surface line of the active document that both segments cross.
CRRoofSurfaceLine* pFindSurfaceLineCrossedBy(const CGPoint& a1, const CGPoint& a2, const CGPoint& b1,
                                             const CGPoint& b2);
