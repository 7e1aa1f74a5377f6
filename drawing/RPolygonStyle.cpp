/*
 * Carries border and filling values between a list of polygons and the controls of a window. vInit
 * attaches the controls, fills their lists and shows the values the polygons share. vApply reads
 * the controls once and then writes to every polygon those that hold a value; -1, the third check
 * state and text that is no number stand for none. vOnFillTypeChange enables the controls that
 * suit the chosen type, both on a user's change and at the end of vInit.
 */
#include "drawing/RPolygonStyle.h"

#include <cmath>
#include <cstdlib>

#include "drawing/RPolygon.h"
#include "floor/RMultiSelect.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"

namespace kvpolygonstyle
{
constexpr int nBorderTitleId = 1916;
constexpr int nFillingTitleId = 1917;
constexpr int nLineFillingTitleId = 2092;
// Filling types above this one are line fillings.
constexpr int nLastPlainFill = 7;
// Digits, a point and a plus sign.
constexpr WORD nSpacingChars = CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT | CParsedEdit::ALLOW_PLUS;
// Spacings closer than this count as the same.
constexpr double dSpacingTolerance = 0.1;
} // namespace kvpolygonstyle

void CRPolygonStyleControls::vInit(CWnd* pParent, const CArray<CRPolygon*, CRPolygon*>& aPolygons)
{
    using namespace kvpolygonstyle;
    m_sepBorder.SubclassDlgItem(nBorderTitleId, pParent);
    m_sepFilling.SubclassDlgItem(nFillingTitleId, pParent);
    m_sepLineFilling.SubclassDlgItem(nLineFillingTitleId, pParent);
    m_cbBorderThickness.SubclassDlgItem(IDC_BORDER_THICKNESS, pParent);
    m_cbFillType.SubclassDlgItem(IDC_FILL_TYPE, pParent);
    m_btnFillColor.SubclassDlgItem(IDC_FILL_COLOR, pParent);
    m_cbFillThickness.SubclassDlgItem(IDC_FILL_THICKNESS, pParent);
    // An owner with its spacing field under another number must set m_nSpacingId before this call.
    m_editSpacing.bSubclassEdit(m_nSpacingId, pParent, nSpacingChars);
    m_selBorderType.vSubclass(pParent, IDC_BORDER_TYPE, IDC_BORDER_EDIT);
    m_selFillLineType.vSubclass(pParent, IDC_FILL_LINE_TYPE, IDC_FILL_LINE_EDIT);
    // The lists need their entries before a selection can be made in them further down.
    m_cbBorderThickness.vFill();
    m_cbFillType.vFill();
    m_cbFillThickness.vFill();
    // Without a polygon the controls stay attached but show no value, and there is no first
    // element to read.
    if (aPolygons.GetSize() == 0)
        return;

    // The first polygon can speak for all, since each of its values is shown only after the
    // comparison has passed.
    const CRPolygon* p = aPolygons[0];
    if (bSameShort(&CRPolygon::nGetBorderLineType, aPolygons))
        m_selBorderType.vSetSel(p->nGetBorderLineType());
    if (bSameShort(&CRPolygon::nGetBorderThickness, aPolygons))
        m_cbBorderThickness.iSelectData(p->nGetBorderThickness());
    // The type itself serves as list index, here and when vApply reads it back, so the entries
    // must stand in the order of the types.
    if (bSameField(&CRPolygon::m_nFillType, aPolygons))
        m_cbFillType.SetCurSel(p->m_nFillType);
    if (bSameShort(&CRPolygon::nGetFillLineType, aPolygons))
        m_selFillLineType.vSetSel(p->nGetFillLineType());
    if (bSameShort(&CRPolygon::nGetFillThickness, aPolygons))
        m_cbFillThickness.iSelectData(p->nGetFillThickness());

    // A button without a colour makes vApply keep each polygon's own, unless its caller asks for
    // the colour always.
    if (bSameField(&CRPolygon::m_crFill, aPolygons))
    {
        m_btnFillColor.m_clrColor = p->m_crFill;
        m_btnFillColor.vSetHasColor(true);
    }
    else
        m_btnFillColor.vSetHasColor(false);

    if (bSameField(&CRPolygon::m_bSnapEnabled, aPolygons))
        pParent->CheckDlgButton(IDC_SNAP, p->m_bSnapEnabled ? BST_CHECKED : BST_UNCHECKED);
    else if (auto* pSnap = (CButton*)pParent->GetDlgItem(IDC_SNAP))
    {
        pSnap->SetButtonStyle(BS_AUTO3STATE);
        pSnap->SetCheck(BST_INDETERMINATE);
    }

    // Spacings of 2.00 and 2.05 count as the same: the field takes the first polygon's value, and
    // vApply then gives the field's value to both.
    if (bSameDouble(&CRPolygon::dGetFillSpacing, aPolygons, dSpacingTolerance))
        m_editSpacing.vSetValue(p->dGetFillSpacing(), 1);
    vOnFillTypeChange(pParent);
}

// Type 0, or -1 when nothing is selected, disables the colour and the line controls. Types 1 to 7
// enable the colour alone, and higher ones both.
void CRPolygonStyleControls::vOnFillTypeChange(CWnd* pParent)
{
    const int nType = m_cbFillType.GetCurSel();
    m_btnFillColor.EnableWindow(nType > 0);
    const bool bLineFill = nType > kvpolygonstyle::nLastPlainFill;
    for (int nId : {(int)IDC_SNAP, (int)IDC_FILL_LINE_TYPE, (int)IDC_FILL_LINE_EDIT, (int)IDC_FILL_THICKNESS,
                    m_nSpacingId})
        if (CWnd* pControl = pParent->GetDlgItem(nId))
            pControl->EnableWindow(bLineFill);
}

// The data is read only when an entry is selected; -1 tells vApply to leave the thickness alone.
int CRPolygonStyleControls::nGetChosenBorderThickness()
{
    return m_cbBorderThickness.iGetSel() >= 0 ? (int)m_cbBorderThickness.dwGetSelData() : -1;
}

int CRPolygonStyleControls::nGetChosenFillThickness()
{
    return m_cbFillThickness.iGetSel() >= 0 ? (int)m_cbFillThickness.dwGetSelData() : -1;
}

void CRPolygonStyleControls::vApply(CWnd* pParent, const CArray<CRPolygon*, CRPolygon*>& aPolygons,
                                    bool bFillColourAlways, bool bLineStyles)
{
    const int nBorderType = bLineStyles ? nGetChosenBorderType() : -1;
    const int nBorderThickness = bLineStyles ? nGetChosenBorderThickness() : -1;
    const int nFillType = m_cbFillType.GetCurSel();
    const int nFillLineType = bLineStyles ? nGetChosenFillLineType() : -1;
    const int nFillThickness = bLineStyles ? nGetChosenFillThickness() : -1;
    const bool bFillColour = bFillColourAlways || m_btnFillColor.m_bHasColor;
    const COLORREF crFill = m_btnFillColor.m_clrColor;
    const UINT nSnap = pParent->IsDlgButtonChecked(IDC_SNAP);
    CString strSpacing = m_editSpacing.strGetText();
    strSpacing.Trim();
    char* pszEnd = nullptr;
    const double dSpacing = std::strtod(strSpacing, &pszEnd);
    // The whole trimmed text has to be a number: "2.5" is taken, while "2.5+" or an empty field
    // leaves each polygon's spacing unchanged.
    const bool bHasSpacing = !strSpacing.IsEmpty() && pszEnd != nullptr && *pszEnd == '\0';

    for (INT_PTR i = 0; i < aPolygons.GetSize(); ++i)
    {
        CRPolygon* pPolygon = aPolygons[i];
        if (nBorderType != -1)
            pPolygon->m_nLineType = (short)nBorderType;
        if (nBorderThickness != -1)
            pPolygon->m_nThickness = (WORD)nBorderThickness;
        if (bFillColour)
            pPolygon->m_crFill = crFill;
        if (nFillType != -1)
            pPolygon->m_nFillType = nFillType;
        if (nFillLineType != -1)
            pPolygon->m_nFillLineType = (short)nFillLineType;
        if (nFillThickness != -1)
            pPolygon->m_nFillThickness = (WORD)nFillThickness;
        // The third state, shown for differing flags, keeps each polygon's own.
        if (nSnap != BST_INDETERMINATE)
            pPolygon->m_bSnapEnabled = nSnap == BST_CHECKED;
        if (bHasSpacing)
            pPolygon->vSetFillSpacing(dSpacing);
    }
}
