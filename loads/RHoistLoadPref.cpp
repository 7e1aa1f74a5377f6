/*
 * Fills the load-line page from a defaults object and writes the edited values back to that same
 * object on OK. The page holds only a pointer to the defaults, so they must outlive it, and
 * nothing reaches them before OnOK runs. OnInitDialog binds each list and edit to its control
 * before filling it, while the kvloadline helpers handle units, number parsing and display.
 * Reading back is lenient: a list without a selection or an edit without a number leaves the
 * stored value as it was.
 */
#include "loads/RHoistLoadPref.h"

#include <cmath>
#include <cstdlib>

#include "app/KapDoc.h"
#include "drawing/RModuleLinePref.h"
#include "loads/RHoistLoadDefaults.h"
#include "loads/RUnit.h"
#include "platform/afx/AfxString.h"
#include "platform/win32/ui/WinUser.h"
#include "printing/NumberText.h"
#include "runtime/DisplayTexts.h"
#include "runtime/DlgHelpers.h"

namespace
{
constexpr UINT nHoistPageTemplateHp = 919;
constexpr int nMarkIdHp = 1775;
constexpr int nMarkHorzIdHp = 1167;
constexpr int nMarkVertIdHp = 1169;
constexpr int nTypeIdHp = 1924;
constexpr int nShareFactorIdHp = 1000;
constexpr int nSpacingIdHp = 1001;
constexpr int nLineLoadIdHp = 1851;
constexpr int nDeadIdHp = 1852;
constexpr int nLiveIdHp = 1853;
constexpr int nLineLoadLabelIdHp = 1272;
constexpr int nDeadLabelIdHp = 1273;
constexpr int nLiveLabelIdHp = 1274;
constexpr int nTextHeightIdHp = 1091;
constexpr int nFontIdHp = 1566;
constexpr int nLineTypeIdHp = 1188;
constexpr int nEditLineTypesIdHp = 1579;
constexpr int nThicknessIdHp = 1113;
constexpr int nColorCheckIdHp = 1796;
constexpr int nColorIdHp = 1481;
constexpr UINT nEditLineTypesBitmapHp = 2523;
constexpr UINT nTypeListHp = 62201;
constexpr UINT nDeadTextHp = 65231;
constexpr UINT nLiveTextHp = 65232;
// Digits and a point.
constexpr WORD nNumberCharsHp = CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT;
}

namespace kvloadline
{
void vSetUnitLabel(CWnd* pPage, int nLabelId, UINT nTextId, CRUnit* pUnit, BOOL bPerMetre)
{
    // The loaded text must hold one string placeholder, which receives the unit; a null unit falls
    // back to the overload that needs none.
    CString strPattern;
    strPattern.LoadString(nTextId);
    const CString strUnit = pUnit != nullptr ? strGetForceUnit(*pUnit, bPerMetre) : strGetForceUnit(bPerMetre);
    CString strLabel;
    strLabel.Format(strPattern, (LPCTSTR)strUnit);
    pPage->SetDlgItemText(nLabelId, strLabel);
}

void vShowLoad(CParsedEdit& edit, CWnd* pPage, int nId, CRUnit* pUnit, double dStored)
{
    // Loads alone may be negative here; the other number edits of the page pass only digits and
    // the point.
    edit.bSubclassEdit(nId, pPage, nNumberCharsHp | CParsedEdit::ALLOW_MINUS);
    edit.vSetUnit(pUnit, CRUnit::QUANTITY_DEAD_LOAD);
    // No unit counts as the one-decimal case.
    const bool bKilo = pUnit == nullptr || pUnit->bIsBaseUnit(false);
    edit.vSetValue(dStored, bKilo ? 1 : 3);
}

// The text counts as a number only if strtod consumes all of it after trimming, so "12.5" passes
// while "12.5x" and "-" fail. strtod serves just as this test; the value itself comes from the
// edit, which knows its unit.
bool bReadEdit(CParsedEdit& edit, double& dValue)
{
    CString strText = edit.strGetText();
    strText.Trim();
    char* pszEnd = nullptr;
    std::strtod(strText, &pszEnd);
    if (strText.IsEmpty() || pszEnd == nullptr || *pszEnd != '\0')
        return false;
    dValue = edit.dGetValue();
    return true;
}

// Starts from the old value, which bReadEdit touches only on success, so its result can be
// ignored.
double dReadEdit(CParsedEdit& edit, double dOld)
{
    double dValue = dOld;
    bReadEdit(edit, dValue);
    return dValue;
}

// Sets the value first and then replaces the display, so the shorter text must come last. With 3
// and 1, as for the share factor, 1 is shown with one decimal and 0.125 with all three.
void vShowDecimals(CParsedEdit& edit, double dValue, int nMost, int nFewest)
{
    edit.vSetValue(dValue, nMost);
    CString strShown;
    vFormatDouble(dValue, strShown, nMost, nFewest);
    // The full value stays behind the display, as for any rounded number.
    edit.csShown = strShown;
    edit.SetWindowText(strShown);
}
}

BEGIN_MESSAGE_MAP(CRHoistLoadPref, CRPropPage)
    ON_BN_CLICKED(nEditLineTypesIdHp, OnEditLineTypes)
END_MESSAGE_MAP()

CRHoistLoadPref::CRHoistLoadPref(CRHoistLoadDefaults* pDefaults)
    : CRPropPage(nHoistPageTemplateHp), m_pDefaults(pDefaults)
{
}

BOOL CRHoistLoadPref::OnInitDialog()
{
    CRPropPage::OnInitDialog();
    CKapDoc* pDoc = pGetActiveDoc();
    CRUnit* pUnit = pDoc != nullptr ? pDoc->pGetUnit() : nullptr;
    const CRHoistLoadDefaults& d = *m_pDefaults;

    SetDlgItemText(nMarkIdHp, d.m_strMark);
    m_cbMarkHorz.SubclassDlgItem(nMarkHorzIdHp, this);
    m_cbMarkVert.SubclassDlgItem(nMarkVertIdHp, this);
    // Filling comes before SetCurSel, because a selection in an empty list fails.
    vFillTextAlignCombos(&m_cbMarkHorz, &m_cbMarkVert);
    m_cbMarkHorz.SetCurSel(d.m_nMarkHorz);
    m_cbMarkVert.SetCurSel(d.m_nMarkVert);
    m_cbType.SubclassDlgItem(nTypeIdHp, this);
    vFillCombo(nTypeListHp, &m_cbType, TRUE, FALSE, FALSE);
    m_cbType.SetCurSel(d.m_nType);

    m_editShareFactor.bSubclassEdit(nShareFactorIdHp, this, nNumberCharsHp);
    kvloadline::vShowDecimals(m_editShareFactor, d.m_dShareFactor, 3, 1);
    m_editSpacing.bSubclassEdit(nSpacingIdHp, this, nNumberCharsHp);
    m_editSpacing.vSetValue(d.m_dParallelSpacing, 1);
    // The line load uses the live text too, but asks for the unit per metre.
    kvloadline::vSetUnitLabel(this, nLineLoadLabelIdHp, nLiveTextHp, pUnit, TRUE);
    kvloadline::vSetUnitLabel(this, nDeadLabelIdHp, nDeadTextHp, pUnit, FALSE);
    kvloadline::vSetUnitLabel(this, nLiveLabelIdHp, nLiveTextHp, pUnit, FALSE);
    kvloadline::vShowLoad(m_editLineLoad, this, nLineLoadIdHp, pUnit, d.m_Load.m_dThird);
    kvloadline::vShowLoad(m_editDead, this, nDeadIdHp, pUnit, d.m_Load.m_dDead);
    kvloadline::vShowLoad(m_editLive, this, nLiveIdHp, pUnit, d.m_Load.m_dLive);
    m_editTextHeight.bSubclassEdit(nTextHeightIdHp, this, nNumberCharsHp);
    m_editTextHeight.vSetValue(d.m_dTextHeight, 1);

    m_cbFont.SubclassDlgItem(nFontIdHp, this);
    m_cbFont.vFillFonts();
    // Searching from -1 covers the whole list. A font that is not found gives -1, which clears the
    // selection, and OnOK then keeps the stored name.
    m_cbFont.SetCurSel(m_cbFont.FindStringExact(-1, d.m_strFont));
    m_cbLineType.SubclassDlgItem(nLineTypeIdHp, this);
    m_cbLineType.vFill(pDoc);
    m_cbLineType.SetCurSel(d.m_nLineType);
    m_btnEditLineTypes.SubclassDlgItem(nEditLineTypesIdHp, this);
    m_btnEditLineTypes.bSetBitmap(nEditLineTypesBitmapHp);
    m_cbThickness.SubclassDlgItem(nThicknessIdHp, this);
    m_cbThickness.vFill();
    // Selected by item data, not by index, and OnOK reads it back the same way.
    m_cbThickness.iSelectData((DWORD_PTR)d.m_nThickness);

    m_chkColor.SubclassDlgItem(nColorCheckIdHp, this);
    m_btnColor.SubclassDlgItem(nColorIdHp, this);
    m_btnColor.m_clrColor = d.m_Color.crGet();
    m_chkColor.vAddRule(&m_btnColor, 1, 2);
    m_chkColor.SetCheck(d.m_Color.bUse ? BST_CHECKED : BST_UNCHECKED);
    // SetCheck sends no click message, so the rule is applied by hand to bring the colour button
    // in line with the box.
    m_chkColor.vApplyRule(m_chkColor.GetCheck());
    return TRUE;
}

void CRHoistLoadPref::OnEditLineTypes()
{
    bEditLineTypesKeepingPlace(this, pGetActiveDoc(), m_cbLineType);
}

void CRHoistLoadPref::OnOK()
{
    CRHoistLoadDefaults& d = *m_pDefaults;
    // The colour is stored even when the box is unchecked, so switching it on later brings back
    // the last choice.
    d.m_Color.vSet(m_btnColor.m_clrColor);
    d.m_Color.vSetUse(m_chkColor.GetCheck() == BST_CHECKED);
    // A list without a selection keeps the value it could not show.
    if (m_cbType.GetCurSel() >= 0)
        d.m_nType = (short)m_cbType.GetCurSel();
    if (m_cbThickness.iGetSel() >= 0)
        d.m_nThickness = (int)m_cbThickness.dwGetSelData();
    if (m_cbLineType.iGetSel() >= 0)
        d.m_nLineType = m_cbLineType.iGetSel();
    GetDlgItemText(nMarkIdHp, d.m_strMark);
    if (m_cbMarkHorz.GetCurSel() >= 0)
        d.m_nMarkHorz = (short)m_cbMarkHorz.GetCurSel();
    if (m_cbMarkVert.GetCurSel() >= 0)
        d.m_nMarkVert = (short)m_cbMarkVert.GetCurSel();
    // Each load falls back to its own stored value, so clearing an edit does not set the load to
    // zero.
    d.m_Load.m_dThird = kvloadline::dReadEdit(m_editLineLoad, d.m_Load.m_dThird);
    d.m_Load.m_dDead = kvloadline::dReadEdit(m_editDead, d.m_Load.m_dDead);
    d.m_Load.m_dLive = kvloadline::dReadEdit(m_editLive, d.m_Load.m_dLive);
    d.m_dShareFactor = kvloadline::dReadEdit(m_editShareFactor, d.m_dShareFactor);
    d.m_dParallelSpacing = kvloadline::dReadEdit(m_editSpacing, d.m_dParallelSpacing);
    d.m_dTextHeight = kvloadline::dReadEdit(m_editTextHeight, d.m_dTextHeight);
    const int nFont = m_cbFont.GetCurSel();
    // Index 0 is a real entry; only a negative result means that there is no text to fetch.
    if (nFont >= 0)
        m_cbFont.GetLBText(nFont, d.m_strFont);
}
