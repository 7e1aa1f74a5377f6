// The loose-timber list of the pieces entered by hand, and the infill
// table of the loose-timber members placed in the model, by member type
// with their sizes and, in the detailed forms, their stock lengths.
#pragma once

#include "platform/afx/AfxString.h"

class CKapDoc;
class CObArray;
class CRTruss;
class CStringArray;

CString strLooseTimberList();
// Of the selected trusses, all when none is selected; detail 0 summary,
// 1 detailed, 2 individual (with the marks).
CString strInfillList(int nDetail);
CString strInfillTable(CKapDoc* pDoc, const CObArray& aTrusses, int nDetail);
bool bHasLooseTimber(const CObArray& aTrusses);

// The lengths the member is cut from, of its design file.
CString strStockText(const CRTruss& member);
CString strStockTextForId(const CRTruss& member, int nId);
// By total length; at equal totals a single length before a compound one.
void vSortLengthTexts(CStringArray& aTexts);
// "3600," once, "2x4200," for more, counting every roof.
CString strLengthGroupText(CKapDoc* pDoc, int nCount, const CString& strLength);
