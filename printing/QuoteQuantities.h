// Quantities the quotation export and the quotation pages share: decking
// ancillaries per boundary and the restraint-strap metalwork counts of the
// roof quotation lines.
#pragma once

#include "loads/RMetalWorkSchedule.h"
#include "platform/afx/AfxString.h"

#include <map>
#include <vector>

class CKapDoc;
class CObArray;
class CRDeckingBoundary;

// One line of a quotation item list.
struct CRQuoteItem
{
    CString strDescription;
    double adSize[3] = {};
    CString strGuid;
    double dQuantity = 0.0;
    double adExtra[2] = {};
    CString strUnit;
};
using CRQuoteItemList = std::vector<CRQuoteItem>;

// A restraint-strap count of one roof quotation line.
struct CRQuoteMetalwork
{
    short nKind = 0;
    double dCount = 0.0;
};

// The process-wide list the quotation export's roof section fills.
std::vector<CRQuoteMetalwork>* pGetQuoteMetalworkList();

// Screws, glue and tape of the boundary given, else of the selected
// boundaries (with the flag), else of every boundary; returns the count.
int nCollectDeckingAncillaries(CKapDoc* pDoc, bool bSelectedOnly, CRQuoteItemList& aItems,
                               CRDeckingBoundary* pBoundary = nullptr);
// The stock sheets the project's decking is cut from, one item per sheet
// type with the number of sheets; returns the count.
int nCollectDeckingComponents(CKapDoc* pDoc, CRQuoteItemList& aItems);
// Moves one valley set, the trusses along the valley line of the first
// truss, from the first array into the second.
void vSplitValleySet(CObArray& aTrusses, CObArray& aSet);
// The quotation counts metalwork exactly as the metalwork schedule does:
// the trusses' items times the number of roofs, and the wall straps.
inline void vCollectMetalwork(CKapDoc* pDoc, const CObArray& aTrusses, CRMetalWorkCountMap& mapCounts,
                              CMapStringToString* pDescriptions)
{
    vCountAllMetalWork(pDoc, aTrusses, mapCounts, pDescriptions);
}
// Adds the metalwork list to the counts under the kinds' names, with their
// descriptions when a map is given.
void vAddMetalworkCounts(std::map<CString, int>& mapCounts, std::map<CString, CString>* pDescriptions);
CString strGetMetalworkDescription(int nKind);
// Halves go to the lower integer: 2.5 gives 2, -2.5 gives -3.
short nRoundHalfDown(double dValue);
