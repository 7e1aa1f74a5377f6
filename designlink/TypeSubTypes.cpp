/*
 * Both answers rest on fixed rules, a family and variant table and a suffix test.
 */
#include "designlink/TypeSubTypes.h"

#include "app/KapDoc.h"

bool bIsTypeWithSubType(int nFamily, int nVariant)
{
    switch (nFamily)
    {
    case 5:
        return nVariant >= 15 && nVariant <= 20;
    case 8:
    case 10:
    case 11:
    case 12:
        return true;
    default:
        return false;
    }
}

CString strStripUKSuffix(const CString& strNumber)
{
    CKapDoc* pDoc = pGetActiveDoc();
    const int n = strNumber.GetLength();
    // One lower-case 'b' goes at most: "12bb" becomes "12b", and "12B" stays.
    if (pDoc == nullptr || pDoc->eDesignCode != 3 || n == 0 || strNumber[n - 1] != 'b')
        return strNumber;
    return strNumber.Left(n - 1);
}
