// Quantities the quotation export and the quotation pages share: decking
// ancillaries per boundary and the restraint-strap metalwork counts of the
// roof quotation lines.
#pragma once

#include "platform/afx/AfxString.h"

#include <map>
#include <vector>

class CKapDoc;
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
// Adds the metalwork list to the counts under the kinds' names, with their
// descriptions when a map is given.
void vAddMetalworkCounts(std::map<CString, int>& mapCounts, std::map<CString, CString>* pDescriptions);
CString strGetMetalworkDescription(int nKind);
// Halves go to the lower integer: 2.5 gives 2, -2.5 gives -3.
short nRoundHalfDown(double dValue);
