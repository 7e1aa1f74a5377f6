// How many full sheets of each sheet type must be bought: the cut sheets of
// one type are paired onto stock sheets, at most two on one, while their cut
// widths fit into the stock width together.
#pragma once

#include "platform/afx/AfxTempl.h"

#include <vector>

class CObArray;
class CRDeckingComponent;

using CRStockSheet = std::vector<CRDeckingComponent*>;

// Appends one bin per stock sheet and, beside it, the sum of the cut widths
// placed on it; sheets whose type the inventory lacks are not counted.
void vGroupStockSheets(const CObArray& aSheets, std::vector<CRStockSheet>& aBins, CArray<double, double>& aUsedWidths);
