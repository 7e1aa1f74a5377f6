// The member types a family offers in the type lists of the property sheet
// and the drawing commands.
#pragma once

#include "platform/afx/AfxString.h"

#include <vector>

class CComboBox;
class CRFormats;
class CRTrussAr;

// Adds the family's offered variants in its display order, the type name as
// text and the flat catalogue index as item data. Given members keep the
// types they already have on offer; without members only the types whose
// subtype handling matches bSubType are offered (floor trusses always).
void vFillVariantCombo(CRFormats* pFormats, CComboBox* pCombo, int nFamily, CRTrussAr* pTrusses, bool bSubType);

struct CRVariantEntry
{
    int nFlatIndex;
    CString strName;
};
// The same variants as vFillVariantCombo offers, in the same order,
// appended to the list.
void vGetVariantList(CRFormats* pFormats, std::vector<CRVariantEntry>& aList, int nFamily, CRTrussAr* pTrusses,
                     bool bSubType);
