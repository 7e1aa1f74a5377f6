#include "dialogs/RDrawPrefPolygon.h"

#include <cmath>
#include <cstdlib>

#include "drawing/RPolygon.h"
#include "platform/afx/AfxString.h"
#include "platform/win32/ui/WinCtrl.h"

namespace
{
constexpr UINT nPolygonPageTemplatePp = 3097;
constexpr UINT nPolygonCaptionPp = 61869;
constexpr int nBorderTypeIdPp = 1111;
constexpr int nBorderEditIdPp = 1579;
constexpr int nBorderThicknessIdPp = 1123;
constexpr int nBorderColorCheckIdPp = 1796;
constexpr int nBorderColorIdPp = 1481;
constexpr int nFillTypeIdPp = 2087;
constexpr int nFillColorIdPp = 1798;
constexpr int nFillLineTypeIdPp = 2090;
constexpr int nFillLineEditIdPp = 2089;
constexpr int nFillThicknessIdPp = 2091;
constexpr int nSpacingIdPp = 1321;
constexpr int nSnapIdPp = 2088;
constexpr int nBorderTitleIdPp = 1916;
constexpr int nFillingTitleIdPp = 1917;
constexpr int nLineFillingTitleIdPp = 2092;
// Filling types above this one are line fillings.
constexpr int nLastPlainFillPp = 7;
// Digits, a point and a plus sign.
constexpr WORD nSpacingCharsPp = CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT | CParsedEdit::ALLOW_PLUS;
// Spacings closer than this count as the same.
constexpr double dSpacingTolerancePp = 0.1;

template <class Value>
bool bAllSamePp(const CArray<CRPolygon*, CRPolygon*>& aPolygons, Value CRPolygon::*pMember)
{
    for (INT_PTR i = 1; i < aPolygons.GetSize(); ++i)
        if (aPolygons[i]->*pMember != aPolygons[0]->*pMember)
            return false;
    return true;
}
}

BEGIN_MESSAGE_MAP(CRDrawPrefPolygon, CRPropPage)
    ON_CBN_SELCHANGE(nFillTypeIdPp, vOnFillTypeChange)
    ON_BN_CLICKED(nBorderEditIdPp, OnEditBorderType)
    ON_BN_CLICKED(nFillLineEditIdPp, OnEditFillLineType)
END_MESSAGE_MAP()

CRDrawPrefPolygon::CRDrawPrefPolygon(CRPolygon* pPolygon) : CRPropPage(nPolygonPageTemplatePp, nPolygonCaptionPp)
{
    m_aPolygons.Add(pPolygon);
}

BOOL CRDrawPrefPolygon::OnInitDialog()
{
    CRPropPage::OnInitDialog();
    m_sepBorder.SubclassDlgItem(nBorderTitleIdPp, this);
    m_sepFilling.SubclassDlgItem(nFillingTitleIdPp, this);
    m_sepLineFilling.SubclassDlgItem(nLineFillingTitleIdPp, this);
    m_cbBorderThickness.SubclassDlgItem(nBorderThicknessIdPp, this);
    m_chkBorderColor.SubclassDlgItem(nBorderColorCheckIdPp, this);
    m_btnBorderColor.SubclassDlgItem(nBorderColorIdPp, this);
    m_cbFillType.SubclassDlgItem(nFillTypeIdPp, this);
    m_btnFillColor.SubclassDlgItem(nFillColorIdPp, this);
    m_cbFillThickness.SubclassDlgItem(nFillThicknessIdPp, this);
    m_editSpacing.bSubclassEdit(nSpacingIdPp, this, nSpacingCharsPp);

    const CRPolygon* p = m_aPolygons[0];
    m_selBorderType.vSubclass(this, nBorderTypeIdPp, nBorderEditIdPp);
    if (bAllSamePp(m_aPolygons, &CRPolygon::m_nLineType))
        m_selBorderType.vSetSel(p->m_nLineType);
    m_cbBorderThickness.vFill();
    if (bAllSamePp(m_aPolygons, &CRPolygon::m_nThickness))
        m_cbBorderThickness.iSelectData(p->m_nThickness);

    m_aPrintColors.RemoveAll();
    for (INT_PTR i = 0; i < m_aPolygons.GetSize(); ++i)
        m_aPrintColors.Add(m_aPolygons[i]->pGetColor2());
    vInitPrintColorControls(&m_chkBorderColor, &m_btnBorderColor, m_aPrintColors);
    m_chkBorderColor.vAddRule(&m_btnBorderColor, 1, 2);
    m_chkBorderColor.vApplyRule(m_chkBorderColor.GetCheck());

    m_cbFillType.vFill();
    if (bAllSamePp(m_aPolygons, &CRPolygon::m_nFillType))
        m_cbFillType.SetCurSel(p->m_nFillType);

    m_selFillLineType.vSubclass(this, nFillLineTypeIdPp, nFillLineEditIdPp);
    if (bAllSamePp(m_aPolygons, &CRPolygon::m_nFillLineType))
        m_selFillLineType.vSetSel(p->m_nFillLineType);
    m_cbFillThickness.vFill();
    if (bAllSamePp(m_aPolygons, &CRPolygon::m_nFillThickness))
        m_cbFillThickness.iSelectData(p->m_nFillThickness);

    if (bAllSamePp(m_aPolygons, &CRPolygon::m_crFill))
    {
        m_crFill = p->m_crFill;
        m_btnFillColor.m_clrColor = m_crFill;
        m_btnFillColor.vSetHasColor(true);
    }
    else
        m_btnFillColor.vSetHasColor(false);

    if (bAllSamePp(m_aPolygons, &CRPolygon::m_bSnapEnabled))
        CheckDlgButton(nSnapIdPp, p->m_bSnapEnabled ? BST_CHECKED : BST_UNCHECKED);
    else
    {
        auto* pSnap = (CButton*)GetDlgItem(nSnapIdPp);
        pSnap->SetButtonStyle(BS_AUTO3STATE);
        pSnap->SetCheck(BST_INDETERMINATE);
    }

    bool bSameSpacing = true;
    for (INT_PTR i = 1; i < m_aPolygons.GetSize(); ++i)
        bSameSpacing = bSameSpacing && std::fabs(m_aPolygons[i]->m_dFillSpacing - p->m_dFillSpacing) <= dSpacingTolerancePp;
    if (bSameSpacing)
        m_editSpacing.vSetValue(p->m_dFillSpacing, 1);

    vOnFillTypeChange();
    return TRUE;
}

void CRDrawPrefPolygon::vOnFillTypeChange()
{
    const int nType = m_cbFillType.GetCurSel();
    m_btnFillColor.EnableWindow(nType > 0);
    const bool bLineFill = nType > nLastPlainFillPp;
    for (int nId : {nSnapIdPp, nFillLineTypeIdPp, nFillLineEditIdPp, nFillThicknessIdPp, nSpacingIdPp})
        GetDlgItem(nId)->EnableWindow(bLineFill);
}

void CRDrawPrefPolygon::OnEditBorderType()
{
    m_selBorderType.vOnEdit();
}

void CRDrawPrefPolygon::OnEditFillLineType()
{
    m_selFillLineType.vOnEdit();
}

void CRDrawPrefPolygon::OnOK()
{
    const int nBorderType = m_selBorderType.nGetSel();
    const int nBorderThickness = (int)m_cbBorderThickness.dwGetSelData();
    const int nColorCheck = m_chkBorderColor.GetCheck();
    const COLORREF crBorder = m_btnBorderColor.m_clrColor;
    const int nFillType = m_cbFillType.GetCurSel();
    const int nFillLineType = m_selFillLineType.nGetSel();
    const int nFillThickness = (int)m_cbFillThickness.dwGetSelData();
    m_crFill = m_btnFillColor.m_clrColor;
    const UINT nSnap = IsDlgButtonChecked(nSnapIdPp);
    CString strSpacing = m_editSpacing.strGetText();
    strSpacing.Trim();
    char* pszEnd = nullptr;
    const double dSpacing = std::strtod(strSpacing, &pszEnd);
    const bool bHasSpacing = !strSpacing.IsEmpty() && pszEnd != nullptr && *pszEnd == '\0';

    for (INT_PTR i = 0; i < m_aPolygons.GetSize(); ++i)
    {
        CRPolygon* pPolygon = m_aPolygons[i];
        if (nBorderType != -1)
            pPolygon->m_nLineType = (short)nBorderType;
        if (nBorderThickness != -1)
            pPolygon->m_nThickness = (WORD)nBorderThickness;
        if (nColorCheck != BST_INDETERMINATE)
        {
            CRPrintColor* pColor = pPolygon->pGetColor2();
            pColor->vSetUse(nColorCheck == BST_CHECKED);
            pColor->vSet(crBorder);
        }
        if (nFillType != -1)
            pPolygon->m_nFillType = nFillType;
        if (nFillLineType != -1)
            pPolygon->m_nFillLineType = (short)nFillLineType;
        if (nFillThickness != -1)
            pPolygon->m_nFillThickness = (WORD)nFillThickness;
        pPolygon->m_crFill = m_crFill;
        if (nSnap != BST_INDETERMINATE)
            pPolygon->m_bSnapEnabled = nSnap == BST_CHECKED;
        if (bHasSpacing)
            pPolygon->vSetFillSpacing(dSpacing);
    }
}
