#include "dialogs/ComboHelpers.h"

#include "app/KapDoc.h"
#include "platform/afx/ui/AfxCtrl.h"

namespace combohelpers {

// The project's setting that holds the design location's text.
constexpr int kDesignLocationText = 26;

} // namespace combohelpers

int nSelectComboString(CComboBox* pCombo, LPCTSTR lpszText)
{
    if (!pCombo || !pCombo->GetSafeHwnd())
        return CB_ERR;
    int nIndex = pCombo->FindString(-1, lpszText ? lpszText : "");
    if (nIndex == CB_ERR)
        nIndex = 0;
    pCombo->SetCurSel(nIndex);
    return nIndex;
}

bool bIsLocationNotSet(const CString& strLocation) { return strLocation.CompareNoCase("NotSet") == 0; }

bool bSelectDesignLocation(CComboBox* pCombo, CWnd*)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRCommon* pCommon = pDoc ? pDoc->pGetCommon() : nullptr;
    if (!pCommon)
        return true;
    const CString strLocation = pCommon->strGetText(combohelpers::kDesignLocationText);
    nSelectComboString(pCombo, strLocation);
    return !bIsLocationNotSet(strLocation);
}

bool bLookupSnowWindValues(const CString&, int, double&, double&, int)
{
    // No table of snow and wind values comes with this program: callers
    // keep the values they have.
    return false;
}
