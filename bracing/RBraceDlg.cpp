/*
 * Fills a property dialog from a selection of braces and writes the entries back when OK is
 * pressed. OnInitDialog subclasses the edit fields, asks bAllBracesShare property by property
 * whether a common value can be shown, and then calls the click handlers itself so that enabled
 * states match the boxes. While the dialog is open, changes in the six coordinate fields lead to
 * vUpdateTotalLength, and a strap choice rewrites mark, size and end point in the controls. The
 * braces themselves stay untouched until OnOK, which skips number fields without a readable value
 * and boxes left undecided. The rotation calculator is a separate modal dialog that keeps its two
 * inputs in members, so its result can still be read after it has closed.
 */
#include "bracing/RBraceDlg.h"

#include "app/KapDoc.h"
#include "bracing/BraceTypes.h"
#include "bracing/RBrace.h"
#include "bracing/RBraceSettings.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/brelutils/VantorStraps.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"

#include <cmath>
#include <cstdlib>

namespace bracedlg
{

constexpr WORD nNumberChars = 161;
constexpr UINT nAngleFormat = 64494;
constexpr UINT nResultFormat = 62028;
constexpr UINT nStrapCaption = 2396;
constexpr UINT nStrapConfirm = 2397;
// Applies to coordinates, width and depth in bAllBracesShare. Rotations and angles are compared in
// OnInitDialog with limits of their own.
constexpr double dShareTolerance = 0.1;
// A restraint strap laps 150 mm over its truss.
constexpr double dStrapLap = 150.0;

// The order is a contract: position i here, m_aeCoords[i], dCoord(brace, i) and BRACE_PROP_START_X
// + i must all mean the same coordinate. Start takes 0 to 2 and end 3 to 5, each as x, y, z.
const int g_anCoordIds[6] = { CRBraceDlg::IDC_START_X, CRBraceDlg::IDC_START_Y, CRBraceDlg::IDC_START_Z,
                              CRBraceDlg::IDC_END_X,   CRBraceDlg::IDC_END_Y,   CRBraceDlg::IDC_END_Z };

// Returns a reference into the brace, so that comparing code can read through it and OnOK can
// assign through it. The index runs from 0 to 5: 4 is not below 3 and so picks the end point, and
// 4 % 3 = 1 picks its y.
double& dCoord(CRBrace& brace, int nIndex)
{
    CGPoint& p = nIndex < 3 ? brace.m_ptStart : brace.m_ptEnd;
    switch (nIndex % 3)
    {
    case 0: return p.x;
    case 1: return p.y;
    default: return p.z;
    }
}

// The number as the dialog shows angles: at most one decimal.
CString strOneDecimal(double d)
{
    CString str;
    str.Format("%.1f", d);
    // 27.0 prints as "27.0" and becomes "27", while 12.34 stays "12.3".
    if (str.Right(2) == ".0")
        str = str.Left(str.GetLength() - 2);
    // A small negative value such as -0.04 prints as "-0.0" and is cut to "-0" above, so the sign
    // is dropped here.
    if (str == "-0")
        str = "0";
    return str;
}

// The number goes in as text, so the string resource must contain exactly one string placeholder.
// A numeric placeholder would misread the pointer passed to Format.
CString strFormatted(UINT nFormat, double dValue)
{
    CString strFormat;
    strFormat.LoadString(nFormat);
    CString str;
    str.Format(strFormat, (LPCTSTR)strOneDecimal(dValue));
    return str;
}

// Writes six decimals, 2500.25 as "2500.250000". Callers put the text into a parsed edit and then
// call its vFormat, so a new caller needs that second step too.
CString strNumber(double d)
{
    CString str;
    str.Format("%f", d);
    return str;
}

// The third state is offered only while the braces differ, where it means "leave as it is" and can
// be clicked back to. Once the braces agree, a plain two-state box keeps the user from choosing
// it. A missing control is ignored.
void vSetCheck3(CWnd* pDlg, int nId, int nState)
{
    CButton* pBox = static_cast<CButton*>(pDlg->GetDlgItem(nId));
    if (pBox == nullptr)
        return;
    // The style has to come before the check, because a two-state button cannot take
    // BST_INDETERMINATE.
    pBox->SetButtonStyle(nState == BST_INDETERMINATE ? BS_AUTO3STATE : BS_AUTOCHECKBOX);
    pBox->SetCheck(nState);
}

} // namespace bracedlg

// Compares with the first value and not pairwise, so two values may lie up to twice the tolerance
// apart: with 0.1, the values 10.0, 9.92 and 10.08 agree. An empty list gives true, and a caller
// must test for that before using front().
bool bAllValuesAgree(const std::vector<double>& adValues, double dTolerance)
{
    for (double d : adValues)
        if (std::fabs(d - adValues.front()) > dTolerance)
            return false;
    return true;
}

// An empty selection also counts as agreeing, so a true result does not promise that a first brace
// exists. With two or more braces an unknown property number gives false. The elements are cast
// without a check, so the array may hold nothing but CRBrace objects.
bool bAllBracesShare(int nProperty, const CObArray& aBraces)
{
    if (aBraces.GetSize() <= 1)
        return true;
    CRBrace* pFirst = static_cast<CRBrace*>(aBraces.GetAt(0));
    for (INT_PTR i = 1; i < aBraces.GetSize(); ++i)
    {
        CRBrace* p = static_cast<CRBrace*>(aBraces.GetAt(i));
        bool bSame = true;
        switch (nProperty)
        {
        case BRACE_PROP_MARK: bSame = p->m_strMark == pFirst->m_strMark; break;
        case BRACE_PROP_LINE_TYPE: bSame = p->m_nLineType == pFirst->m_nLineType; break;
        case BRACE_PROP_START_X: case BRACE_PROP_START_Y: case BRACE_PROP_START_Z:
        case BRACE_PROP_END_X: case BRACE_PROP_END_Y: case BRACE_PROP_END_Z:
        {
            // Turns the property into a dCoord index: BRACE_PROP_END_Y is 7, 7 - 3 = 4, the y of
            // the end point. This relies on the six coordinate properties being numbered without
            // gaps.
            const int nIndex = nProperty - BRACE_PROP_START_X;
            bSame = std::fabs(bracedlg::dCoord(*p, nIndex) - bracedlg::dCoord(*pFirst, nIndex)) <= bracedlg::dShareTolerance;
            break;
        }
        case BRACE_PROP_LINKED_0: bSame = p->bIsLinked(0) == pFirst->bIsLinked(0); break;
        case BRACE_PROP_LINKED_1: bSame = p->bIsLinked(1) == pFirst->bIsLinked(1); break;
        case BRACE_PROP_WIDTH: bSame = std::fabs(p->m_dWidth - pFirst->m_dWidth) <= bracedlg::dShareTolerance; break;
        case BRACE_PROP_DEPTH: bSame = std::fabs(p->m_dDepth - pFirst->m_dDepth) <= bracedlg::dShareTolerance; break;
        case BRACE_PROP_LEVEL: bSame = p->nGetLevel() == pFirst->nGetLevel(); break;
        case BRACE_PROP_THICKNESS: bSame = p->m_nThickness == pFirst->m_nThickness; break;
        default: return false;
        }
        if (!bSame)
            return false;
    }
    return true;
}

// ------------------------------------------------------------ brace dialog

BEGIN_MESSAGE_MAP(CRBraceDlg, CRDialog)
    ON_BN_CLICKED(1131, OnLinked0)
    ON_BN_CLICKED(1038, OnLinked1)
    ON_BN_CLICKED(1153, OnAutoRotation)
    ON_BN_CLICKED(2395, OnUseStrap)
    ON_BN_CLICKED(2056, OnCalculator)
    ON_EN_CHANGE(1107, OnCoordChange)
    ON_EN_CHANGE(1108, OnCoordChange)
    ON_EN_CHANGE(1109, OnCoordChange)
    ON_EN_CHANGE(1005, OnCoordChange)
    ON_EN_CHANGE(1008, OnCoordChange)
    ON_EN_CHANGE(1012, OnCoordChange)
    ON_CBN_SELCHANGE(2393, OnStrapChange)
END_MESSAGE_MAP()

CRBraceDlg::CRBraceDlg(CWnd* pParent, CKapDoc* pDoc)
    : CRDialog(IDD, pParent), m_pDoc(pDoc != nullptr ? pDoc : pGetActiveDoc())
{
}

// The first brace is the reference for the whole dialog: shared values are shown from it and its
// type decides how the total length is worked out. Null for an empty selection, which callers have
// to test.
CRBrace* CRBraceDlg::pFirst() const
{
    return m_aBraces.GetSize() > 0 ? static_cast<CRBrace*>(m_aBraces.GetAt(0)) : nullptr;
}

// The edits must be subclassed before anything is filled in, since setting text already sends
// change messages that end in vUpdateTotalLength. With no braces the method stops after
// subclassing and leaves the controls unfilled.
BOOL CRBraceDlg::OnInitDialog()
{
    using namespace bracedlg;
    CRDialog::OnInitDialog();
    m_cbLineType.SubclassDlgItem(IDC_LINE_TYPE, this);
    m_cbThickness.SubclassDlgItem(IDC_THICKNESS, this);
    for (int i = 0; i < 6; ++i)
        m_aeCoords[i].bSubclassEdit(UINT(g_anCoordIds[i]), this, nNumberChars);
    m_editWidth.bSubclassEdit(IDC_WIDTH, this, nNumberChars);
    m_editDepth.bSubclassEdit(IDC_DEPTH, this, nNumberChars);
    m_editTotalLength.bSubclassEdit(IDC_TOTAL_LENGTH, this, nNumberChars);
    m_editRotation.bSubclassEdit(IDC_ROTATION, this, nNumberChars);

    CRBrace* pR = pFirst();
    if (pR == nullptr)
        return TRUE;

    if (bAllBracesShare(BRACE_PROP_MARK, m_aBraces))
        SetDlgItemText(IDC_MARK, pR->m_strMark);

    if (m_pDoc != nullptr && m_pDoc->bIsRestricted())
        vFillStrapNames();
    else
        for (int nId : { int(IDC_STRAP_LABEL), int(IDC_STRAP), int(IDC_USE_STRAP) })
            GetDlgItem(nId)->EnableWindow(FALSE);

    m_cbLineType.vFill(m_pDoc);
    if (bAllBracesShare(BRACE_PROP_LINE_TYPE, m_aBraces))
        m_cbLineType.iSelectData(DWORD_PTR(pR->m_nLineType));
    m_cbThickness.vFill();
    if (bAllBracesShare(BRACE_PROP_THICKNESS, m_aBraces))
        m_cbThickness.iSelectData(DWORD_PTR(pR->m_nThickness));

    if (bAllBracesShare(BRACE_PROP_WIDTH, m_aBraces))
        SetDlgItemText(IDC_WIDTH, strNumber(pR->m_dWidth));
    if (bAllBracesShare(BRACE_PROP_DEPTH, m_aBraces))
        SetDlgItemText(IDC_DEPTH, strNumber(pR->m_dDepth));
    m_editWidth.vFormat(0, 1);
    m_editDepth.vFormat(0, 1);

    // The number of levels is itself a string resource, converted with atoi, and the names follow
    // under consecutive ids. The list position serves as the level number, here for SetCurSel and
    // in OnOK for GetCurSel, so the entries must stay in level order.
    CComboBox* pLevel = static_cast<CComboBox*>(GetDlgItem(IDC_LEVEL));
    CString strCount;
    strCount.LoadString(nBraceLevelCountString);
    for (int i = 0; i < atoi(strCount); ++i)
    {
        CString strLevel;
        strLevel.LoadString(nBraceLevelNameFirst + UINT(i));
        pLevel->AddString(strLevel);
    }
    if (bAllBracesShare(BRACE_PROP_LEVEL, m_aBraces))
        pLevel->SetCurSel(pR->nGetLevel());

    // Coordinates that differ are set to empty text, which bGetValue is expected to refuse later,
    // so that each brace keeps its own.
    for (int i = 0; i < 6; ++i)
        SetDlgItemText(g_anCoordIds[i], bAllBracesShare(BRACE_PROP_START_X + i, m_aBraces)
                                             ? strNumber(dCoord(*pR, i))
                                             : CString());

    // A common state is shown with the box enabled only if the first brace has a truss at that
    // end. A mixed state leaves the box as it is in the dialog template.
    for (int nEnd = 0; nEnd < 2; ++nEnd)
    {
        const int nId = nEnd == 0 ? IDC_LINKED_0 : IDC_LINKED_1;
        if (bAllBracesShare(nEnd == 0 ? BRACE_PROP_LINKED_0 : BRACE_PROP_LINKED_1, m_aBraces))
        {
            vSetCheck3(this, nId, pR->bIsLinked(nEnd) ? BST_CHECKED : BST_UNCHECKED);
            GetDlgItem(nId)->EnableWindow(pR->pGetTruss(nEnd) != nullptr ? TRUE : FALSE);
        }
        else
            vSetCheck3(this, nId, BST_INDETERMINATE);
    }
    // Setting a check mark from code sends no click message, so the handlers are called directly
    // to bring the coordinate fields into step.
    OnLinked0();
    OnLinked1();

    // One pass collects what bAllBracesShare has no property for. Braces whose bGetAngle fails add
    // no angle, so the angle shown speaks only for those that have one.
    bool bSameAuto = true;
    std::vector<double> adRotations;
    std::vector<double> adAngles;
    for (INT_PTR i = 0; i < m_aBraces.GetSize(); ++i)
    {
        CRBrace* p = static_cast<CRBrace*>(m_aBraces.GetAt(i));
        bSameAuto = bSameAuto && p->bGetAutoRotation() == pR->bGetAutoRotation();
        adRotations.push_back(p->dGetRotation());
        double dAngle = 0;
        if (p->bGetAngle(m_pDoc, dAngle))
            adAngles.push_back(dAngle);
    }
    vSetCheck3(this, IDC_AUTO_ROTATION,
               bSameAuto ? (pR->bGetAutoRotation() ? BST_CHECKED : BST_UNCHECKED) : BST_INDETERMINATE);
    // The list cannot be empty here, because an empty selection has already returned above.
    if (bAllValuesAgree(adRotations, 0.01))
    {
        SetDlgItemText(IDC_ROTATION, strNumber(adRotations.front()));
        m_editRotation.vFormat(0, 1);
    }
    // The emptiness test must come first: bAllValuesAgree is true for an empty list, and front()
    // on one is undefined.
    if (!adAngles.empty() && bAllValuesAgree(adAngles, 0.1))
        SetDlgItemText(IDC_ANGLE, strFormatted(nAngleFormat, adAngles.front()));
    else
        GetDlgItem(IDC_ANGLE)->ShowWindow(SW_HIDE);

    for (CParsedEdit& edit : m_aeCoords)
        edit.vFormat(0, 1);
    vUpdateTotalLength();
    OnAutoRotation();
    OnUseStrap();
    return TRUE;
}

// A brace whose mark equals a catalogue name is taken to be using that strap, so its entry is
// selected and the box ticked. SetCurSel sends no selection message, so OnStrapChange does not run
// and the size and end point stay as stored.
void CRBraceDlg::vFillStrapNames()
{
    CStringArray aNames;
    if (!VantorLink::GetAllStrapNames(aNames))
        return;
    CComboBox* pStraps = static_cast<CComboBox*>(GetDlgItem(IDC_STRAP));
    const CRBrace* pR = pFirst();
    for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
    {
        const int nItem = pStraps->AddString(aNames[i]);
        if (pR != nullptr && aNames[i] == pR->m_strMark)
        {
            pStraps->SetCurSel(nItem);
            CheckDlgButton(IDC_USE_STRAP, BST_CHECKED);
        }
    }
}

// For display only; OnOK does not read this field back. It is cleared first, so each early return
// leaves it empty and no outdated length remains. The window tests matter because change messages
// can arrive before the edits are subclassed.
void CRBraceDlg::vUpdateTotalLength()
{
    SetDlgItemText(IDC_TOTAL_LENGTH, "");
    CRBrace* pR = pFirst();
    if (pR == nullptr || m_editTotalLength.m_hWnd == nullptr)
        return;
    double ad[6];
    for (int i = 0; i < 6; ++i)
    {
        if (m_aeCoords[i].m_hWnd == nullptr || !m_aeCoords[i].bGetValue(ad[i]))
            return;
    }
    // The first brace's type decides the additions. A restraint strap of 3000 becomes 3150 with
    // the lap, and a length of zero gets none. A brace that is neither special, steel nor strap
    // grows by the wastage: 3000 at 10 percent gives 3300.
    double dLength = CGPoint(ad[0], ad[1], ad[2]).dDist3D(CGPoint(ad[3], ad[4], ad[5]));
    if (pR->nGetType() == BRACE_RESTRAINT_STRAP && dLength > 0)
        dLength += bracedlg::dStrapLap;
    if (!pR->bIsSpecial() && !pR->bIsSteel() && !pR->bIsStrap() && m_pDoc != nullptr)
        dLength *= 1.0 + m_pDoc->pGetBraceSettings()->m_dWastage / 100.0;
    SetDlgItemText(IDC_TOTAL_LENGTH, bracedlg::strNumber(dLength));
    m_editTotalLength.vFormat(0, 1);
}

// Only a ticked box locks the three fields. An undecided box leaves them open, so coordinates can
// still be typed for a mixed selection.
void CRBraceDlg::vOnLinked(int nCheckId, int nFirstCoord)
{
    const BOOL bEnable = IsDlgButtonChecked(nCheckId) == BST_CHECKED ? FALSE : TRUE;
    for (int i = nFirstCoord; i < nFirstCoord + 3; ++i)
        GetDlgItem(bracedlg::g_anCoordIds[i])->EnableWindow(bEnable);
}

void CRBraceDlg::OnLinked0() { vOnLinked(IDC_LINKED_0, 0); }
void CRBraceDlg::OnLinked1() { vOnLinked(IDC_LINKED_1, 3); }

void CRBraceDlg::OnAutoRotation()
{
    const BOOL bEnable = IsDlgButtonChecked(IDC_AUTO_ROTATION) == BST_CHECKED ? FALSE : TRUE;
    GetDlgItem(IDC_ROTATION)->EnableWindow(bEnable);
    GetDlgItem(IDC_CALCULATOR)->EnableWindow(bEnable);
}

// Disabling only stops typing. OnOK reads mark, width and depth whatever their enabled state,
// which is how the values of a chosen strap reach the braces.
void CRBraceDlg::OnUseStrap()
{
    const bool bUse = IsDlgButtonChecked(IDC_USE_STRAP) == BST_CHECKED;
    GetDlgItem(IDC_MARK)->EnableWindow(bUse ? FALSE : TRUE);
    GetDlgItem(IDC_WIDTH)->EnableWindow(bUse ? FALSE : TRUE);
    GetDlgItem(IDC_DEPTH)->EnableWindow(bUse ? FALSE : TRUE);
    GetDlgItem(IDC_STRAP)->EnableWindow(bUse ? TRUE : FALSE);
}

// A fresh calculator starts from its own defaults each time and not from the rotation in the
// field. Cancelling leaves the field alone.
void CRBraceDlg::OnCalculator()
{
    CRRotateCalculatorDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    SetDlgItemText(IDC_ROTATION, bracedlg::strNumber(dlg.dGetResult()));
    m_editRotation.vFormat(0, 1);
}

void CRBraceDlg::OnCoordChange() { vUpdateTotalLength(); }

void CRBraceDlg::OnStrapChange()
{
    CComboBox* pStraps = static_cast<CComboBox*>(GetDlgItem(IDC_STRAP));
    const int nSel = pStraps->GetCurSel();
    if (nSel < 0)
        return;
    CString strName;
    pStraps->GetLBText(nSel, strName);
    CRestraintStrapsSettings strap;
    if (!VantorLink::GetRestraintStrapSetting(strName, strap, 0))
        return;
    // Mark and size are taken over even if the coordinates below cannot be read; only the move of
    // the end point depends on them.
    SetDlgItemText(IDC_MARK, strap.strGetMark());
    SetDlgItemText(IDC_WIDTH, bracedlg::strNumber(strap.dGetWidth()));
    SetDlgItemText(IDC_DEPTH, bracedlg::strNumber(strap.dGetDepth()));
    m_editWidth.vFormat(0, 1);
    m_editDepth.vFormat(0, 1);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!m_aeCoords[0].bGetValue(x0) || !m_aeCoords[1].bGetValue(y0) || !m_aeCoords[3].bGetValue(x1) ||
        !m_aeCoords[4].bGetValue(y1))
        return;
    const double dPlan = std::hypot(x1 - x0, y1 - y0);
    // A line without length has no direction to lengthen along.
    if (dPlan <= 0.0)
        return;
    // The start stays put and the end moves along the plan direction until the plan distance
    // equals the strap length; z is not changed. From (0, 0) to (300, 400) the distance is 500, so
    // a strap of 1000 gives factor 2 and the end (600, 800). Setting the two fields also triggers
    // OnCoordChange, which renews the total length.
    const double dFactor = strap.dGetLength() / dPlan;
    SetDlgItemText(IDC_END_X, bracedlg::strNumber(x0 + (x1 - x0) * dFactor));
    SetDlgItemText(IDC_END_Y, bracedlg::strNumber(y0 + (y1 - y0) * dFactor));
    m_aeCoords[3].vFormat(0, 1);
    m_aeCoords[4].vFormat(0, 1);
}

// All controls are read once before the loop, then the same set of values is applied to each
// brace. An unreadable number, a combo without selection or an undecided box leaves that property
// alone.
void CRBraceDlg::OnOK()
{
    using namespace bracedlg;
    CString strMark;
    GetDlgItemText(IDC_MARK, strMark);
    // An empty mark has two meanings: if the marks agreed, the user cleared the text and the mark
    // is removed; if they differed, the field was empty from the start and each brace keeps its
    // own.
    const bool bSetMark = bAllBracesShare(BRACE_PROP_MARK, m_aBraces) || !strMark.IsEmpty();
    double dWidth = 0, dDepth = 0, dRotation = 0;
    const bool bWidth = m_editWidth.bGetValue(dWidth) != FALSE;
    const bool bDepth = m_editDepth.bGetValue(dDepth) != FALSE;
    const bool bRotation = m_editRotation.bGetValue(dRotation) != FALSE;
    const int nLevel = static_cast<CComboBox*>(GetDlgItem(IDC_LEVEL))->GetCurSel();
    double adCoords[6];
    bool abCoords[6];
    for (int i = 0; i < 6; ++i)
        abCoords[i] = m_aeCoords[i].bGetValue(adCoords[i]) != FALSE;
    const UINT anLinked[2] = { IsDlgButtonChecked(IDC_LINKED_0), IsDlgButtonChecked(IDC_LINKED_1) };
    const UINT nAutoRotation = IsDlgButtonChecked(IDC_AUTO_ROTATION);

    for (INT_PTR i = 0; i < m_aBraces.GetSize(); ++i)
    {
        CRBrace* p = static_cast<CRBrace*>(m_aBraces.GetAt(i));
        if (bSetMark)
            p->m_strMark = strMark;
        if (m_cbLineType.iGetSel() >= 0)
            p->m_nLineType = int(m_cbLineType.dwGetSelData());
        if (m_cbThickness.iGetSel() >= 0)
            p->m_nThickness = int(m_cbThickness.dwGetSelData());
        // Width and depth are set separately, each passing the brace's current other value, so
        // filling in just one does not level the other across the selection.
        if (bWidth)
            p->vSetSize(dWidth, p->m_dDepth);
        if (bDepth)
            p->vSetSize(p->m_dWidth, dDepth);
        if (nLevel >= 0)
            p->vSetLevel(nLevel);
        for (int c = 0; c < 6; ++c)
            if (abCoords[c])
                dCoord(*p, c) = adCoords[c];
        for (int nEnd = 0; nEnd < 2; ++nEnd)
            if (anLinked[nEnd] != BST_INDETERMINATE)
                p->m_abLinked[nEnd] = anLinked[nEnd] == BST_CHECKED;
        if (nAutoRotation != BST_INDETERMINATE)
            p->vSetAutoRotation(nAutoRotation == BST_CHECKED);
        if (bRotation)
            p->vSetRotation(dRotation);
    }
    if (IsDlgButtonChecked(IDC_USE_STRAP) == BST_CHECKED)
    {
        CString strCaption, strText;
        strCaption.LoadString(nStrapCaption);
        strText.LoadString(nStrapConfirm);
        MessageBox(strText, strCaption, MB_OK);
    }
    CRDialog::OnOK();
}

// ------------------------------------------------------------- calculator

BEGIN_MESSAGE_MAP(CRRotateCalculatorDlg, CRDialog)
    ON_EN_CHANGE(1116, OnFieldChange)
    ON_EN_CHANGE(1090, OnFieldChange)
END_MESSAGE_MAP()

CRRotateCalculatorDlg::CRRotateCalculatorDlg(CWnd* pParent) : CRDialog(IDD, pParent) {}

// Works from the members alone, so OnCalculator may call it after the window is gone. A pitch of
// 27 with plan angle 0 gives 27, with 60 it gives asin(0.5 * 0.454), about 13.1, and with 90 it
// gives 0. The test keeps the argument within the range of the arc sine.
double CRRotateCalculatorDlg::dGetResult() const
{
    constexpr double dRad = 3.14159265358979323846 / 180.0;
    const double x = std::cos(m_dPlanAngle * dRad) * std::fabs(std::sin(m_dRoofPitch * dRad));
    return std::fabs(x) > 1.0 ? 0.0 : dAsinDeg(x);
}

void CRRotateCalculatorDlg::vShowResult()
{
    SetDlgItemText(IDC_RESULT, bracedlg::strFormatted(bracedlg::nResultFormat, dGetResult()));
}

BOOL CRRotateCalculatorDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    m_editPitch.bSubclassEdit(IDC_PITCH, this, bracedlg::nNumberChars);
    m_editPlanAngle.bSubclassEdit(IDC_PLAN_ANGLE, this, bracedlg::nNumberChars);
    // Filling the first edit can already trigger OnFieldChange, which reads both edits while the
    // second is still empty and overwrites the members. The copies keep the starting values, and
    // they are put back before the result is shown.
    const double dPitch = m_dRoofPitch;
    const double dPlan = m_dPlanAngle;
    m_editPitch.vSetValue(dPitch, 1);
    m_editPlanAngle.vSetValue(dPlan, 1);
    m_dRoofPitch = dPitch;
    m_dPlanAngle = dPlan;
    vShowResult();
    return TRUE;
}

// Change messages may come before both edits are subclassed; the members then keep their values.
void CRRotateCalculatorDlg::vReadFields()
{
    if (m_editPitch.m_hWnd == nullptr || m_editPlanAngle.m_hWnd == nullptr)
        return;
    m_dRoofPitch = m_editPitch.dGetValue();
    m_dPlanAngle = m_editPlanAngle.dGetValue();
}

void CRRotateCalculatorDlg::OnFieldChange()
{
    vReadFields();
    vShowResult();
}

void CRRotateCalculatorDlg::OnOK()
{
    vReadFields();
    CRDialog::OnOK();
}
