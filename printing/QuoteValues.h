// The values the quotation reads of a project: the prices the truss design
// program wrote into a design file, whether a mark is designed, and the
// hand-priced rows the project keeps.
#pragma once

#include "platform/afx/AfxString.h"

class CKapDoc;
class CRQuoTruss;

// The ten values of a design file's price section.
struct CRDesignPrices
{
    double dTimber = 0.0, dPlate = 0.0, dTreatment = 0.0, dPressSetup = 0.0, dPressing = 0.0;
    double dCutSetup = 0.0, dCutting = 0.0, dArea = 0.0, dOpeningArea = 0.0, dPrice = 0.0;
};

// "%.3f" under the codes that price plates in tenths of pence, else "%.2f".
CString strGetPlatePriceFormat();
// Section "Price" (or "Price_Ladder") of the result file named after the
// name; all 0 unless the name's design file is in the project's folder.
void vReadTrussPrices(const CString& strName, CRDesignPrices& prices, bool bLadder);
// 1 when the mark's first truss, or else a truss of the group of that name,
// has its design file; else 0.
int nIsDesignedMark(const CString& strName);
// The project's stored row of the mark, compared exactly; none without.
CRQuoTruss* pFindQuoTruss(const CString& strMark);

// Price plus price times share.
double dProfitMarkup(double dPrice, double dShare);
// The price that leaves the share as margin: price / (1 - share); a share
// of (nearly) 1 leaves the price as it is.
double dProfitMargin(double dPrice, double dShare);
using ProfitFunction = double (*)(double, double);
// The project's profit method: margin when the design project file's
// "ProfMet" is 2, else markup.
ProfitFunction pGetProfitFunction(const CKapDoc* pDoc);
