/*
 * Supplies what the material lists share: which trusses to list, how many roofs to count, the unit
 * text, and values from design files. The design-file readers go through the profile functions
 * with a default text, so a missing key shows as that text and not as an error.
 */
#include "printing/MaterialLists.h"

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "printing/PathHelpers.h"
#include "printing/RFormText.h"
#include "platform/afx/AfxColl.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"

namespace {

CString strListText(UINT nId)
{
    CString s;
    s.LoadString(nId);
    return s;
}

} // namespace

void vGetListTrusses(CKapDoc* pDoc, CObArray& aTrusses)
{
    if (pDoc == nullptr)
        return;
    // The fallback tests the whole array, so the caller passes it in empty; trusses already in it
    // would keep the full list from being added.
    if (CRSelAr* pSelection = pDoc->pGetSelection())
        vGetObjectsOfType(*pSelection, 4, aTrusses);
    if (aTrusses.GetSize() == 0)
        aTrusses.Append(*pDoc->pGetAllTrussAr());
}

int nGetRoofCount(CKapDoc* pDoc)
{
    // A project that never set the number of roofs still has its one roof.
    const int n = pDoc != nullptr ? pDoc->nGetCommonInt(155) : 1;
    return n > 0 ? n : 1;
}

CString strGetListUnit(bool bFormMode)
{
    CString strUnit;
    if (!bFormMode || !bGetFrameText("IFX_COUNT", strUnit))
        strUnit = bFormMode ? CString() : strListText(65419);
    return strUnit;
}

CString strReadDesignValue(const CString& strMark, const CString& strSection, const CString& strKey)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return CString();
    return strGetProfileString(strSection, strKey, "", pDoc->strGetZqiPath(strMark)).Left(80);
}

bool bReadDesignTimber(const CString& strFile, CMapStringToString& mapTimber)
{
    mapTimber.RemoveAll();
    const CString strSection = strListText(62678);
    const CString strCount = strGetProfileString(strSection, strListText(62734), "0", strFile);
    const CString strLine = strGetProfileString(strSection, "Dim_1", "", strFile);
    if (std::atoi(strCount) < 1 || strLine.IsEmpty())
        return false;
    CStringArray aItems;
    vSplitByString(strLine, ",", aItems);
    // Items are counted from 1, and one past the end reads as empty: a line of four items fills
    // "height" and "quality" and leaves "profile" empty.
    auto item = [&aItems](int n) { return n <= aItems.GetSize() ? aItems[n - 1] : CString(); };
    mapTimber.SetAt("height", item(3));
    mapTimber.SetAt("quality", item(4));
    mapTimber.SetAt("profile", item(7));
    return true;
}

CString strGetMemberDesignValue(CRTruss* pTruss, LPCTSTR pszKey, LPCTSTR pszDefault)
{
    // pszDefault serves only a key missing from an existing design file; without a file the result
    // is empty whatever the default.
    if (pTruss == nullptr || !pTruss->bHasDesignFile())
        return CString();
    return strGetProfileString("GEO_ZOL", pszKey, pszDefault, pTruss->GetDesignFileName());
}
