#include "drawing/RModuleLinePref.h"

#include "app/KapDoc.h"
#include "dialogs/REditLineTypesDlg.h"
#include "drawing/RModuleLine.h"
#include "drawing/RModuleLineSettings.h"
#include "platform/afx/AfxString.h"
#include "platform/win32/ui/WinUser.h"

namespace
{
constexpr UINT nModuleLinePageTemplateMl = 891;
constexpr int nAutomaticIdMl = 1762;
constexpr int nLettersHorzIdMl = 1763;
constexpr int nNumbersHorzIdMl = 1764;
constexpr int nStartLettersIdMl = 1775;
constexpr int nStartNumberIdMl = 1776;
constexpr int nHorzLeftIdMl = 1765;
constexpr int nHorzRightIdMl = 1766;
constexpr int nHorzUpIdMl = 1773;
constexpr int nHorzDownIdMl = 1774;
constexpr int nHorzAngleIdMl = 1090;
constexpr int nVertAboveIdMl = 1767;
constexpr int nVertUnderIdMl = 1768;
constexpr int nVertLeftRightIdMl = 1771;
constexpr int nVertRightLeftIdMl = 1772;
constexpr int nTextHeightIdMl = 1091;
constexpr int nFontIdMl = 1566;
constexpr int nLineTypeIdMl = 1188;
constexpr int nEditLineTypesIdMl = 1579;
constexpr int nThicknessIdMl = 1113;
constexpr UINT nEditLineTypesBitmapMl = 2523;
// Digits, a point and a minus sign.
constexpr WORD nNumberCharsMl = CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT | CParsedEdit::ALLOW_MINUS;

void vCheckMl(CWnd* pPage, int nId, BOOL bChecked)
{
    pPage->CheckDlgButton(nId, bChecked ? BST_CHECKED : BST_UNCHECKED);
}

BOOL bCheckedMl(CWnd* pPage, int nId)
{
    return pPage->IsDlgButtonChecked(nId) == BST_CHECKED;
}
}

bool bEditLineTypesKeepingPlace(CWnd* pParent, CKapDoc* pDoc, CRLineType& box)
{
    const int nSel = box.iGetSel();
    CREditLineTypesDlg dlg(pParent, pDoc);
    dlg.m_nSelected = nSel;
    if (dlg.DoModal() != IDOK)
        return false;
    box.vFill(pDoc);
    box.SetCurSel(nSel);
    return true;
}

BEGIN_MESSAGE_MAP(CRModuleLinePref, CRPropPage)
    ON_BN_CLICKED(nEditLineTypesIdMl, OnEditLineTypes)
    ON_BN_CLICKED(IDOK, OnOK)
END_MESSAGE_MAP()

CRModuleLinePref::CRModuleLinePref(CRModuleLineSettings* pSettings)
    : CRPropPage(nModuleLinePageTemplateMl), m_pSettings(pSettings), m_bAutomatic(pSettings->m_bAutomatic),
      m_bLettersHorizontal(pSettings->m_bLettersHorizontal), m_strStartLetters(pSettings->m_strStartLetters),
      m_strStartNumber(pSettings->m_strStartNumber), m_nHorzSides(pSettings->m_nHorzSides),
      m_bHorzUpwards(pSettings->m_bHorzUpwards), m_dHorzAngle(pSettings->m_dHorzAngle),
      m_nVertSides(pSettings->m_nVertSides), m_bVertLeftToRight(pSettings->m_bVertLeftToRight),
      m_dTextHeight(pSettings->m_dTextHeight), m_strFont(pSettings->m_strFont),
      m_nLineType(pSettings->m_nLineType), m_nThickness(pSettings->m_nThickness)
{
}

void CRModuleLinePref::vSplitSides(int nSides, BOOL& bFirst, BOOL& bSecond)
{
    bFirst = nSides == 1 || nSides == 3;
    bSecond = nSides == 2 || nSides == 3;
}

int CRModuleLinePref::nJoinSides(BOOL bFirst, BOOL bSecond)
{
    return (bFirst ? 1 : 0) | (bSecond ? 2 : 0);
}

BOOL CRModuleLinePref::OnInitDialog()
{
    CRPropPage::OnInitDialog();
    CKapDoc* pDoc = pGetActiveDoc();
    m_cbFont.SubclassDlgItem(nFontIdMl, this);
    m_cbFont.vFillFonts();
    m_btnEditLineTypes.SubclassDlgItem(nEditLineTypesIdMl, this);
    m_btnEditLineTypes.bSetBitmap(nEditLineTypesBitmapMl);
    m_cbLineType.SubclassDlgItem(nLineTypeIdMl, this);
    m_cbLineType.vFill(pDoc);
    m_cbThickness.SubclassDlgItem(nThicknessIdMl, this);
    m_cbThickness.vFill();
    m_cbThickness.iSelectData((DWORD_PTR)m_nThickness);
    m_editAngle.bSubclassEdit(nHorzAngleIdMl, this, nNumberCharsMl);
    m_editHeight.bSubclassEdit(nTextHeightIdMl, this, nNumberCharsMl);

    vCheckMl(this, nAutomaticIdMl, m_bAutomatic);
    CheckRadioButton(nLettersHorzIdMl, nNumbersHorzIdMl, m_bLettersHorizontal ? nLettersHorzIdMl : nNumbersHorzIdMl);
    SetDlgItemText(nStartLettersIdMl, m_strStartLetters);
    SetDlgItemText(nStartNumberIdMl, m_strStartNumber);
    BOOL bFirst = FALSE, bSecond = FALSE;
    vSplitSides(m_nHorzSides, bFirst, bSecond);
    vCheckMl(this, nHorzLeftIdMl, bFirst);
    vCheckMl(this, nHorzRightIdMl, bSecond);
    CheckRadioButton(nHorzUpIdMl, nHorzDownIdMl, m_bHorzUpwards ? nHorzUpIdMl : nHorzDownIdMl);
    m_editAngle.vSetValue(m_dHorzAngle, 3);
    vSplitSides(m_nVertSides, bFirst, bSecond);
    vCheckMl(this, nVertAboveIdMl, bFirst);
    vCheckMl(this, nVertUnderIdMl, bSecond);
    CheckRadioButton(nVertLeftRightIdMl, nVertRightLeftIdMl,
                     m_bVertLeftToRight ? nVertLeftRightIdMl : nVertRightLeftIdMl);
    m_editHeight.vSetValue(m_dTextHeight, 1);
    m_cbFont.SetCurSel(m_cbFont.FindStringExact(-1, m_strFont));
    m_cbLineType.SetCurSel(m_nLineType);
    return TRUE;
}

void CRModuleLinePref::OnEditLineTypes()
{
    bEditLineTypesKeepingPlace(this, pGetActiveDoc(), m_cbLineType);
}

void CRModuleLinePref::OnOK()
{
    m_bAutomatic = bCheckedMl(this, nAutomaticIdMl);
    m_bLettersHorizontal = GetCheckedRadioButton(nLettersHorzIdMl, nNumbersHorzIdMl) != nNumbersHorzIdMl;
    GetDlgItemText(nStartLettersIdMl, m_strStartLetters);
    GetDlgItemText(nStartNumberIdMl, m_strStartNumber);
    m_nHorzSides = nJoinSides(bCheckedMl(this, nHorzLeftIdMl), bCheckedMl(this, nHorzRightIdMl));
    m_bHorzUpwards = GetCheckedRadioButton(nHorzUpIdMl, nHorzDownIdMl) != nHorzDownIdMl;
    double dValue = 0.0;
    if (m_editAngle.bGetValue(dValue))
        m_dHorzAngle = dValue;
    m_nVertSides = nJoinSides(bCheckedMl(this, nVertAboveIdMl), bCheckedMl(this, nVertUnderIdMl));
    m_bVertLeftToRight = GetCheckedRadioButton(nVertLeftRightIdMl, nVertRightLeftIdMl) != nVertRightLeftIdMl;
    if (m_editHeight.bGetValue(dValue))
        m_dTextHeight = dValue;
    const int nFont = m_cbFont.GetCurSel();
    if (nFont >= 0)
        m_cbFont.GetLBText(nFont, m_strFont);
    // An empty list keeps the style the record had.
    if (m_cbThickness.iGetSel() >= 0)
        m_nThickness = (int)m_cbThickness.dwGetSelData();
    if (m_cbLineType.iGetSel() >= 0)
        m_nLineType = m_cbLineType.iGetSel();

    m_pSettings->m_bAutomatic = m_bAutomatic;
    m_pSettings->m_bLettersHorizontal = m_bLettersHorizontal;
    m_pSettings->m_strStartLetters = m_strStartLetters;
    m_pSettings->m_strStartNumber = m_strStartNumber;
    m_pSettings->m_nHorzSides = m_nHorzSides;
    m_pSettings->m_bHorzUpwards = m_bHorzUpwards;
    m_pSettings->m_dHorzAngle = m_dHorzAngle;
    m_pSettings->m_nVertSides = m_nVertSides;
    m_pSettings->m_bVertLeftToRight = m_bVertLeftToRight;
    m_pSettings->m_dTextHeight = m_dTextHeight;
    m_pSettings->m_strFont = m_strFont;
    m_pSettings->m_nThickness = m_nThickness;
    m_pSettings->m_nLineType = m_nLineType;
    vRenumberModuleLines(pGetActiveDoc());
}
