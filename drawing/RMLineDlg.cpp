/*
 * Edits one or several dimension lines at once through a single set of controls, backed by a label
 * history kept in the INI file. On opening, values the lines agree on are put into the controls,
 * and the type handlers enable the controls that fit the chosen type. On OK the controls are read
 * once into locals and then written to each line, where an empty text, a missing selection or a
 * disabled button mostly means that the line keeps its value. The line array must be filled before
 * the dialog runs, and it is emptied when the dialog closes.
 */
#include "drawing/RMLineDlg.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "drawing/RMLine.h"
#include "drawing/RMPoint.h"
#include "project/RCommon.h"
#include "runtime/DlgHelpers.h"
#include "runtime/Profile.h"

#include <cmath>
#include <cstdlib>

namespace kvmlinedlg
{
constexpr int nHistorySize = 20;
constexpr UINT nPositionStrings = 61945;
// The numeric edits take digits, a point and a minus sign.
constexpr WORD nNumberKind = 161;
constexpr int nShownDecimals = 2;
const char* const pszSeparator = "-----";
} // namespace kvmlinedlg

// ---- the label history

CRIniList::CRIniList(const CString& strSection, const CString& strPrefix)
    : m_strSection(strSection), m_strPrefix(strPrefix), m_strIniPath(CKapApp::strGetIniPath(TRUE))
{
}

void CRIniList::vRead()
{
    RemoveAll();
    vGetProfileStringArray(m_strSection, m_strPrefix, m_strIniPath, *this);
}

void CRIniList::vWrite() const { vWriteProfileStringArray(m_strSection, m_strPrefix, *this, m_strIniPath); }

void CRIniList::vAddEntry(const CString& strText)
{
    // Runs backwards so that RemoveAt does not shift entries still to be looked at. With 20
    // entries, a new text makes 21 and the oldest falls off the end; a text already listed makes
    // 19 and then 20, and nothing is lost.
    for (INT_PTR i = GetSize() - 1; i >= 0; --i)
        if (GetAt(i) == strText)
            RemoveAt(i);
    InsertAt(0, strText);
    while (GetSize() > kvmlinedlg::nHistorySize)
        RemoveAt(GetSize() - 1);
}

// Null elements are skipped, so an array holding nothing but nulls also gives true. The flag, not
// an empty strFirst, marks the first element, because an empty text is a value to compare like
// another.
bool bAllSameText(CString (*pfnGet)(const CObject*), const CObArray& a)
{
    bool bFirst = true;
    CString strFirst;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
    {
        if (a.GetAt(i) == nullptr)
            continue;
        const CString str = pfnGet(a.GetAt(i));
        if (bFirst)
            strFirst = str;
        else if (str != strFirst)
            return false;
        bFirst = false;
    }
    return true;
}

// Works as bAllSameText does. For values 4, null, 4 it gives true; for 4, 7 the second element
// differs from nFirst = 4 and the loop stops with false.
bool bAllSameInt(int (*pfnGet)(const CObject*), const CObArray& a)
{
    bool bFirst = true;
    int nFirst = 0;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
    {
        if (a.GetAt(i) == nullptr)
            continue;
        const int n = pfnGet(a.GetAt(i));
        if (bFirst)
            nFirst = n;
        else if (n != nFirst)
            return false;
        bFirst = false;
    }
    return true;
}

namespace kvmlinedlg
{
// The cast is unchecked, so these getters may be used only on arrays that hold nothing but CRMLine
// objects and nulls.
CString strLabelOf(const CObject* p) { return static_cast<const CRMLine*>(p)->m_strText; }
int nTextPosOf(const CObject* p) { return static_cast<const CRMLine*>(p)->m_nTextPos; }
} // namespace kvmlinedlg

// ---- the dialog

BEGIN_MESSAGE_MAP(CRMLineDlg, CRDialog)
    ON_BN_CLICKED(IDC_CHAIN, OnChain)
    ON_BN_CLICKED(IDC_PROGRESSIVE, OnProgressive)
    ON_BN_CLICKED(IDC_CHAIN_PROGRESSIVE, OnChainProgressive)
    ON_BN_CLICKED(IDC_ANGULAR, OnAngular)
END_MESSAGE_MAP()

CRMLineDlg::CRMLineDlg(CWnd* pParentWnd, bool bAllowSpecifyAngle)
    : CRDialog(IDD, pParentWnd), m_labelHistory("DimTexts", "Text"), m_bAllowSpecifyAngle(bAllowSpecifyAngle)
{
}

CRMLine* CRMLineDlg::pLine(INT_PTR i) const { return static_cast<CRMLine*>(m_aLines.GetAt(i)); }

void CRMLineDlg::vEnable(int nID, bool bEnable)
{
    if (CWnd* pItem = GetDlgItem(nID))
        pItem->EnableWindow(bEnable ? TRUE : FALSE);
}

// A button counts only while it is checked and enabled. Disabling a control leaves its check mark
// in place, so OnOK needs this test to ignore choices that do not apply to the current type.
bool CRMLineDlg::bOn(int nID) const
{
    CWnd* pItem = GetDlgItem(nID);
    return bChecked(nID) && pItem != nullptr && pItem->IsWindowEnabled();
}

BOOL CRMLineDlg::OnInitDialog()
{
    using namespace kvmlinedlg;
    CRDialog::OnInitDialog();
    m_editTextHeight.bSubclassEdit(IDC_TEXT_HEIGHT, this, nNumberKind);
    m_editStrutLength.bSubclassEdit(IDC_STRUT_LENGTH, this, nNumberKind);

    // Each flag stays true only if the whole selection qualifies, since OnOK gives all lines the
    // same type and direction. One line with four points among lines with three is enough to take
    // away the angular type.
    bool bAllThree = true, bAllOne = true, bAllDifferY = true, bAllDifferX = true;
    for (INT_PTR i = 0; i < m_aLines.GetSize(); ++i)
    {
        bAllThree = bAllThree && pLine(i)->m_MPointAr.GetSize() == 3;
        bAllOne = bAllOne && pLine(i)->m_MPointAr.GetSize() == 1;
        bAllDifferY = bAllDifferY && pLine(i)->bDiffersInY();
        bAllDifferX = bAllDifferX && pLine(i)->bDiffersInX();
    }
    vEnable(IDC_ANGULAR, bAllThree);
    vEnable(IDC_ZLEVEL, bAllOne);

    CRMLine* pFirst = m_aLines.GetSize() > 0 ? pLine(0) : nullptr;
    if (pFirst != nullptr && bAllMLinesSame(3, m_aLines))
    {
        // CheckDlgButton sends no click message, so each case calls the handler itself to bring
        // the enabled states in step with the type.
        switch (pFirst->m_nType)
        {
        // Ascending is checked although OnChain disables it. If the user then switches to
        // progressive, OnProgressive enables it again and OnOK finds an order already chosen,
        // giving type 3.
        case MLINE_CHAIN: vCheck(IDC_CHAIN); vCheck(IDC_ASCENDING); OnChain(); break;
        case MLINE_CHAIN_GROUPED:
            vCheck(IDC_GROUP_SIMILAR); vCheck(IDC_CHAIN); vCheck(IDC_ASCENDING); OnChain(); break;
        case MLINE_PROGRESSIVE: vCheck(IDC_PROGRESSIVE); vCheck(IDC_ASCENDING); OnProgressive(); break;
        case MLINE_PROGRESSIVE_DESC: vCheck(IDC_PROGRESSIVE); vCheck(IDC_DESCENDING); OnProgressive(); break;
        case MLINE_ANGULAR: vCheck(IDC_ANGULAR); OnAngular(); break;
        // With the type and direction buttons disabled, bOn reports none of them. OnOK then ends
        // with nType 0 and nDirection -1, and the line stays a level line with its old direction.
        case MLINE_LEVEL:
            vCheck(IDC_ZLEVEL);
            for (int nID : {(int)IDC_ANGULAR, (int)IDC_GROUP_SIMILAR, (int)IDC_CHAIN, (int)IDC_PROGRESSIVE,
                            (int)IDC_CHAIN_PROGRESSIVE, (int)IDC_ASCENDING, (int)IDC_DESCENDING, (int)IDC_PARALLEL,
                            (int)IDC_VERTICAL, (int)IDC_HORIZONTAL, (int)IDC_SPECIFY_ANGLE, (int)IDC_POSITION,
                            (int)IDC_STRUT_LENGTH})
                vEnable(nID, false);
            break;
        case MLINE_BOTH: vCheck(IDC_CHAIN_PROGRESSIVE); vCheck(IDC_ASCENDING); OnChainProgressive(); break;
        case MLINE_BOTH_DESC: vCheck(IDC_CHAIN_PROGRESSIVE); vCheck(IDC_DESCENDING); OnChainProgressive(); break;
        case MLINE_BOTH_GROUPED:
            vCheck(IDC_CHAIN_PROGRESSIVE); vCheck(IDC_GROUP_SIMILAR); vCheck(IDC_ASCENDING); OnChainProgressive();
            break;
        case MLINE_BOTH_GROUPED_DESC:
            vCheck(IDC_CHAIN_PROGRESSIVE); vCheck(IDC_GROUP_SIMILAR); vCheck(IDC_DESCENDING); OnChainProgressive();
            break;
        default: break;
        }
    }
    if (pFirst != nullptr && bAllMLinesSame(4, m_aLines))
    {
        if (pFirst->m_nDirection == MLINE_PARALLEL)
            vCheck(IDC_PARALLEL);
        else if (pFirst->m_nDirection == MLINE_VERTICAL)
            vCheck(IDC_VERTICAL);
        else if (pFirst->m_nDirection == MLINE_HORIZONTAL)
            vCheck(IDC_HORIZONTAL);
    }
    if (pFirst != nullptr && !pFirst->m_bAutoParallel)
        vCheck(IDC_SPECIFY_ANGLE);
    if (!m_bAllowSpecifyAngle)
        vEnable(IDC_SPECIFY_ANGLE, false);
    // Has to follow the switch above, because the type handlers enable both direction buttons. A
    // direction that is checked but disabled here is not read by OnOK, so the lines keep the one
    // they have.
    if (!bAllDifferY)
        vEnable(IDC_VERTICAL, false);
    if (!bAllDifferX)
        vEnable(IDC_HORIZONTAL, false);

    if (pFirst != nullptr)
    {
        CString str;
        // When the lines differ the box stays empty, which OnOK takes as leave each line's own
        // value alone. The strut length and the scale work the same way.
        if (bAllMLinesSame(1, m_aLines))
        {
            str.Format("%f", pFirst->m_dTextHeight);
            SetDlgItemText(IDC_TEXT_HEIGHT, str);
        }
        if (bAllMLinesSame(2, m_aLines))
        {
            str.Format("%f", pFirst->m_dStrutLength);
            SetDlgItemText(IDC_STRUT_LENGTH, str);
        }
        if (bAllMLinesSame(5, m_aLines))
        {
            SetDlgItemText(IDC_SCALE, pFirst->m_Scaling.strGetText());
        }
    }

    vFillLabels();

    if (auto* pPosition = static_cast<CComboBox*>(GetDlgItem(IDC_POSITION)))
    {
        vFillCombo(nPositionStrings, pPosition, TRUE, FALSE, FALSE);
        // m_nTextPos is used directly as the list index and OnOK stores the index back, so the
        // entries must stay in the order of the MLINE_LABEL values and must not be sorted.
        if (pFirst != nullptr && bAllSameInt(nTextPosOf, m_aLines))
            pPosition->SetCurSel(pFirst->m_nTextPos);
    }
    m_editTextHeight.vFormat(0, nShownDecimals);
    m_editStrutLength.vFormat(0, nShownDecimals);
    return TRUE;
}

// Fills the list with the distinct labels of the active document, then the separator, then the
// history entries not already listed. Without an active document only the history is shown.
void CRMLineDlg::vFillLabels()
{
    using namespace kvmlinedlg;
    m_labelHistory.vRead();
    CStringArray aDocLabels;
    if (CKapDoc* pDoc = pGetActiveDoc())
    {
        CRObAr* pLines = pDoc->pGetMLineAr();
        for (INT_PTR i = 0; i < pLines->GetSize(); ++i)
        {
            auto* pDocLine = dynamic_cast<CRMLine*>(pLines->GetAt(i));
            if (pDocLine == nullptr || pDocLine->m_strText.IsEmpty())
                continue;
            bool bKnown = false;
            for (INT_PTR k = 0; k < aDocLabels.GetSize() && !bKnown; ++k)
                bKnown = aDocLabels.GetAt(k) == pDocLine->m_strText;
            if (!bKnown)
                aDocLabels.Add(pDocLine->m_strText);
        }
    }
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_LABEL));
    if (pCombo == nullptr)
        return;
    pCombo->ResetContent();
    for (INT_PTR i = 0; i < aDocLabels.GetSize(); ++i)
        pCombo->AddString(aDocLabels.GetAt(i));
    if (aDocLabels.GetSize() > 0 && m_labelHistory.GetSize() > 0)
        pCombo->AddString(pszSeparator);
    for (INT_PTR i = 0; i < m_labelHistory.GetSize(); ++i)
    {
        bool bKnown = false;
        for (INT_PTR k = 0; k < aDocLabels.GetSize() && !bKnown; ++k)
            bKnown = aDocLabels.GetAt(k) == m_labelHistory.GetAt(i);
        if (!bKnown)
            pCombo->AddString(m_labelHistory.GetAt(i));
    }
    // Stays empty when the labels differ. OnOK compares the box with this text, so an untouched
    // empty box then counts as unchanged and each line keeps its own label.
    m_strCommonLabel.Empty();
    if (m_aLines.GetSize() > 0 && bAllSameText(strLabelOf, m_aLines))
    {
        m_strCommonLabel = pLine(0)->m_strText;
        pCombo->SetWindowText(m_strCommonLabel);
    }
}

void CRMLineDlg::OnChain()
{
    for (int nID : {(int)IDC_PARALLEL, (int)IDC_VERTICAL, (int)IDC_HORIZONTAL, (int)IDC_GROUP_SIMILAR, (int)IDC_POSITION})
        vEnable(nID, true);
    vEnable(IDC_ASCENDING, false);
    vEnable(IDC_DESCENDING, false);
    vEnable(IDC_SPECIFY_ANGLE, m_bAllowSpecifyAngle);
}

// Grouping is disabled but keeps its mark, so it applies again if the user goes back to a chain
// type.
void CRMLineDlg::OnProgressive()
{
    for (int nID : {(int)IDC_ASCENDING, (int)IDC_DESCENDING, (int)IDC_PARALLEL, (int)IDC_VERTICAL,
                    (int)IDC_HORIZONTAL, (int)IDC_POSITION})
        vEnable(nID, true);
    vEnable(IDC_GROUP_SIMILAR, false);
    vEnable(IDC_SPECIFY_ANGLE, m_bAllowSpecifyAngle);
}

void CRMLineDlg::OnChainProgressive()
{
    for (int nID : {(int)IDC_ASCENDING, (int)IDC_DESCENDING, (int)IDC_PARALLEL, (int)IDC_VERTICAL,
                    (int)IDC_HORIZONTAL, (int)IDC_GROUP_SIMILAR, (int)IDC_POSITION})
        vEnable(nID, true);
    vEnable(IDC_SPECIFY_ANGLE, m_bAllowSpecifyAngle);
}

// With the directions disabled, OnOK sets the type to 5 but leaves m_nDirection as it was.
void CRMLineDlg::OnAngular()
{
    for (int nID : {(int)IDC_ASCENDING, (int)IDC_DESCENDING, (int)IDC_PARALLEL, (int)IDC_VERTICAL,
                    (int)IDC_HORIZONTAL, (int)IDC_SPECIFY_ANGLE, (int)IDC_POSITION})
        vEnable(nID, false);
}

void CRMLineDlg::OnOK()
{
    // Both edits are normalised before their text is fetched further down, so the values stored
    // come from the normalised text.
    m_editTextHeight.vNormalize(1);
    m_editStrutLength.vNormalize(1);
    const INT_PTR nLines = m_aLines.GetSize();

    // 0 means keep each line's type. It also results for the progressive kinds unless exactly one
    // of ascending and descending is checked. Chain and progressive with grouping and descending
    // gives 10, for example.
    int nType = 0;
    const bool bAsc = bChecked(IDC_ASCENDING), bDesc = bChecked(IDC_DESCENDING);
    if (bOn(IDC_CHAIN))
        nType = bOn(IDC_GROUP_SIMILAR) ? MLINE_CHAIN_GROUPED : MLINE_CHAIN;
    else if (bOn(IDC_PROGRESSIVE))
        nType = bAsc && !bDesc ? MLINE_PROGRESSIVE : bDesc && !bAsc ? MLINE_PROGRESSIVE_DESC : 0;
    else if (bOn(IDC_CHAIN_PROGRESSIVE))
    {
        const bool bGroup = bChecked(IDC_GROUP_SIMILAR);
        if (bAsc && !bDesc)
            nType = bGroup ? MLINE_BOTH_GROUPED : MLINE_BOTH;
        else if (bDesc && !bAsc)
            nType = bGroup ? MLINE_BOTH_GROUPED_DESC : MLINE_BOTH_DESC;
    }
    else if (bOn(IDC_ANGULAR))
        nType = MLINE_ANGULAR;

    int nDirection = -1;
    if (bOn(IDC_HORIZONTAL))
        nDirection = MLINE_HORIZONTAL;
    else if (bOn(IDC_VERTICAL))
        nDirection = MLINE_VERTICAL;
    else if (bOn(IDC_PARALLEL))
        nDirection = MLINE_PARALLEL;

    CString strHeight, strStrut, strScale, strLabel;
    GetDlgItemText(IDC_TEXT_HEIGHT, strHeight);
    GetDlgItemText(IDC_STRUT_LENGTH, strStrut);
    GetDlgItemText(IDC_SCALE, strScale);
    GetDlgItemText(IDC_LABEL, strLabel);
    // Compared before trimming. Clearing a shared label is a change too: the empty text is written
    // to the lines but is not added to the history.
    const bool bLabelChanged = strLabel != m_strCommonLabel;
    if (bLabelChanged)
    {
        strLabel.Trim();
        if (!strLabel.IsEmpty())
            m_labelHistory.vAddEntry(strLabel);
    }
    // Parsed once for all lines. The default ratio for an empty box is never stored, because the
    // loop tests the same text again.
    const CRScaleRatio scaling = strScale.IsEmpty() ? CRScaleRatio() : CRScaleRatio::FromText(strScale);
    auto* pPosition = static_cast<CComboBox*>(GetDlgItem(IDC_POSITION));
    // GetCurSel gives -1 when nothing is selected, as after opening with differing positions, and
    // the loop then leaves the positions alone.
    const int nPosition = pPosition != nullptr ? pPosition->GetCurSel() : -1;
    const BYTE bAutoParallel = bChecked(IDC_SPECIFY_ANGLE) ? 0 : 1;

    for (INT_PTR i = 0; i < nLines; ++i)
    {
        CRMLine* p = pLine(i);
        if (nType != 0)
            p->m_nType = (short)nType;
        if (nDirection >= 0)
            p->m_nDirection = (short)nDirection;
        if (!strHeight.IsEmpty())
            p->m_dTextHeight = atof(strHeight);
        if (!strStrut.IsEmpty())
            p->m_dStrutLength = atof(strStrut);
        if (!strScale.IsEmpty())
            p->m_Scaling = scaling;
        if (bLabelChanged)
            p->m_strText = strLabel;
        if (nPosition >= 0)
            p->m_nTextPos = nPosition;
        p->m_bAutoParallel = bAutoParallel;
    }
    // Setting 6 is the strut length that a new CRMLine starts from, so the value entered here
    // carries over to lines made later in this project.
    if (nLines > 0 && !strStrut.IsEmpty())
        if (CKapDoc* pDoc = pGetActiveDoc())
            pDoc->pGetCommon()->vSetReal(6, atof(strStrut));
    if (nLines > 0 && bLabelChanged)
        m_labelHistory.vWrite();
    // Drops the pointers without deleting the lines, which belong to others and live on after the
    // dialog.
    m_aLines.RemoveAll();
    CRDialog::OnOK();
}

void CRMLineDlg::OnCancel()
{
    m_aLines.RemoveAll();
    CRDialog::OnCancel();
}

// A null line gives false, the same answer as Cancel. The dialog only borrows the line, so the
// pointer is still good after DoModal.
bool bEditMLineProperties(CRMLine* pLine)
{
    if (pLine == nullptr)
        return false;
    CRMLineDlg dlg(AfxGetMainWnd(), true);
    dlg.m_aLines.Add(pLine);
    if (dlg.DoModal() != IDOK)
        return false;
    if (pLine->m_nDirection == MLINE_PARALLEL && pLine->m_nType != MLINE_ANGULAR)
    {
        // The cast names the overload that takes a point; a plain 0 would choose the one that
        // takes a snap kind. Both references go before vUpdate so that it works without them.
        pLine->vSetAlignPoint1(static_cast<CRMPoint*>(nullptr));
        pLine->vSetAlignPoint2(static_cast<CRMPoint*>(nullptr));
        pLine->vUpdate();
    }
    return true;
}
