// The members the two-sided truss macros place around a return-span truss:
// single trusses linked to what they meet, rows of members along a line and
// jack rafters between two members.
#pragma once

#include "platform/afx/AfxString.h"

#include <vector>

class CGLine;
class CGPoint;
class CObArray;
class CObject;
class CRTruss;
class CRTrussMacroBas;

// One member on the line, added to the active project; null when there is
// no project or drawing window, or the user refused an end link offered.
CRTruss* pNewTruss(const CGLine& line, const CString& strMark, int nTypeIndex, bool bTwoPlies,
                   CObject* pEnd0 = nullptr, CObject* pEnd1 = nullptr);
// Stations strictly between the two, spread from their middle at the
// spacing: the lower half first, downwards, then the upper half.
std::vector<double> FillStations(double dFrom, double dTo, double dSpacing);
// Members along the line at those stations, each over the length in the
// direction, added to the macro's trusses.
bool bFillAlongLine(CRTrussMacroBas* pMacro, int nTypeIndex, const CGLine& line, double dLength, double dDir,
                    double dFrom, double dTo, double dSpacing, const CString& strMark);
// Distances of the jack rafters from a line: the first so that the last
// one keeps at least half a rafter from the line, then one spacing less
// each, while at least half a rafter remains.
std::vector<double> RafterDistances(double dSpan, double dSpacing, double dRafterValue);
void vFillRafters(CRTrussMacroBas* pMacro, const CGLine& line, CRTruss* pA, CRTruss* pB, double dSpacing,
                  const CGPoint& p, const CGPoint& ptFoot);

// The truss types a return span can close a roof area with: Main, Hip,
// Hip corner and Flat trusses, and every spandrel.
bool bCanCloseWithReturn(const CRTruss* pTruss);
// Every such truss of the project that the macro did not make, when it
// has a return span, gets the macro's roof rebuilt around it. The trusses
// taken away are handed to the list rather than deleted: the caller's run
// may still hold them among its new trusses until it drops the removed
// ones.
bool bAddAllReturnTrusses(CRTrussMacroBas* pMacro, CObArray& aSetAside);
// The macro's trusses across the return truss make way for end trusses,
// binders, fillers along the binders, hip rafters and jack rafters.
bool bAddReturnTrusses(CRTrussMacroBas* pMacro, CRTruss* pReturn, CObArray& aSetAside);

// With the macro's gable ladder option on, the end truss and every truss of
// its mark stand for one more ladder than the end truss counts, at the room
// left between the end truss and the nearer roof edge beside it.
void vSetGableLadderSpacing(CRTrussMacroBas* pMacro, CRTruss* pEnd);
