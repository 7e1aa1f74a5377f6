/*
 * Two dialogs that ask for the settings of a noggin run and remember them in the active document.
 * OnInitDialog loads the document's values into the members and from there into the controls. OnOK
 * goes the other way, from the controls to the members and then to the document, so the next
 * opening starts with the last answers. The members keep the values after the window has closed,
 * and the caller reads them there once DoModal has returned IDOK.
 */
#include "floor/NogginDlgs.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDialog.h"
#include "runtime/SplitText.h"

namespace kvnoggindlgs
{
// "Bottom chord|Top chord|Both" and "Noggin|Infill noggin".
constexpr UINT IDS_LEVELS = 63156;
constexpr UINT IDS_TYPES = 61957;
constexpr int nRealFirst = 85, nRealLast = 86, nRealSpacing = 84;
// The project's default kind of perimeter noggin.
constexpr int nIntPerimeterType = 350;
constexpr WORD nSignedNumber = CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT | CParsedEdit::ALLOW_MINUS;
constexpr WORD nPositiveNumber = CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT | CParsedEdit::ALLOW_PLUS;

// An entry's position is its meaning, since the dialogs store the index and select by it: "Bottom
// chord|Top chord|Both" gives 0, 1 and 2. The combo must therefore keep the order of insertion and
// not sort.
void vFillCombo(CComboBox& combo, UINT nIdText)
{
    CString strText;
    strText.LoadString(nIdText);
    CStringArray aItems;
    vSplitByChar(strText, '|', aItems, TRUE);
    combo.ResetContent();
    for (INT_PTR i = 0; i < aItems.GetSize(); ++i)
        combo.AddString(aItems[i]);
}
} // namespace kvnoggindlgs

CRNogginDlg::CRNogginDlg(CWnd* pParent, BOOL bChooseLevel)
    : CRDialog(IDD, pParent), m_bChooseLevel(bChooseLevel ? 1 : 0)
{
}

void CRNogginDlg::DoDataExchange(CDataExchange* pDX)
{
    CRDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LEVEL, m_cbLevel);
}

BOOL CRNogginDlg::OnInitDialog()
{
    using namespace kvnoggindlgs;
    // The base call runs DoDataExchange, which attaches m_cbLevel; the combo cannot be used before
    // it.
    CRDialog::OnInitDialog();
    m_editFirst.bSubclassEdit(IDC_FIRST, this, nSignedNumber);
    m_editLast.bSubclassEdit(IDC_LAST, this, nSignedNumber);
    m_editSpacing.bSubclassEdit(IDC_SPACING, this, nSignedNumber);
    // Without an active document the fields show the values the members already had.
    if (CKapDoc* pDoc = pGetActiveDoc())
    {
        m_dFirst = pDoc->dGetCommonReal(nRealFirst);
        m_dLast = pDoc->dGetCommonReal(nRealLast);
        m_dSpacing = pDoc->dGetCommonReal(nRealSpacing);
        m_nLevel = pDoc->nGetNogginLevel();
    }
    m_editFirst.vSetValue(m_dFirst, 2);
    m_editLast.vSetValue(m_dLast, 2);
    m_editSpacing.vSetValue(m_dSpacing, 2);
    // Noggins along load lines are run without a level choice; label and list are then hidden and
    // the list stays empty.
    if (m_bChooseLevel)
    {
        vFillCombo(m_cbLevel, IDS_LEVELS);
        m_cbLevel.SetCurSel(m_nLevel);
    }
    else
    {
        if (CWnd* pLabel = GetDlgItem(IDC_LEVEL_LABEL))
            pLabel->ShowWindow(SW_HIDE);
        m_cbLevel.ShowWindow(SW_HIDE);
    }
    return TRUE;
}

void CRNogginDlg::OnOK()
{
    using namespace kvnoggindlgs;
    m_dFirst = m_editFirst.dGetValue();
    m_dLast = m_editLast.dGetValue();
    m_dSpacing = m_editSpacing.dGetValue();
    // With nothing selected GetCurSel gives -1, which would be no valid level, so the earlier one
    // is kept.
    if (m_bChooseLevel && m_cbLevel.GetCurSel() >= 0)
        m_nLevel = short(m_cbLevel.GetCurSel());
    if (CKapDoc* pDoc = pGetActiveDoc())
    {
        pDoc->vSetCommonReal(nRealFirst, m_dFirst);
        pDoc->vSetCommonReal(nRealLast, m_dLast);
        pDoc->vSetCommonReal(nRealSpacing, m_dSpacing);
        // When the level was not offered, the document's own level stays untouched.
        if (m_bChooseLevel)
            pDoc->vSetNogginLevel(m_nLevel);
    }
    EndDialog(IDOK);
}

CRPerimeterNogginDlg::CRPerimeterNogginDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CRPerimeterNogginDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LEVEL, m_cbLevel);
    DDX_Control(pDX, IDC_TYPE, m_cbType);
}

BOOL CRPerimeterNogginDlg::OnInitDialog()
{
    using namespace kvnoggindlgs;
    CDialog::OnInitDialog();
    m_editOffset.bSubclassEdit(IDC_OFFSET, this, nPositiveNumber);
    vFillCombo(m_cbLevel, IDS_LEVELS);
    vFillCombo(m_cbType, IDS_TYPES);
    if (CKapDoc* pDoc = pGetActiveDoc())
    {
        m_dOffset = pDoc->dGetPerimeterNogginOffset();
        m_nLevel = pDoc->nGetNogginLevel();
        m_nType = pDoc->nGetPerimeterNogginType();
        // -1 stands for no type chosen in this document yet, and the project's default takes its
        // place. OnOK stores the type in use, so later openings normally no longer need the
        // default.
        if (m_nType == -1)
            m_nType = pDoc->nGetCommonInt(nIntPerimeterType);
    }
    m_editOffset.vSetValue(m_dOffset, 1);
    m_cbLevel.SetCurSel(m_nLevel);
    m_cbType.SetCurSel(m_nType);
    return TRUE;
}

void CRPerimeterNogginDlg::OnOK()
{
    m_dOffset = m_editOffset.dGetValue();
    if (m_cbLevel.GetCurSel() >= 0)
        m_nLevel = m_cbLevel.GetCurSel();
    if (m_cbType.GetCurSel() >= 0)
        m_nType = m_cbType.GetCurSel();
    if (CKapDoc* pDoc = pGetActiveDoc())
    {
        pDoc->vSetPerimeterNogginOffset(m_dOffset);
        // This is the same document setting CRNogginDlg uses, so a level chosen here is also
        // preselected there, and the other way round.
        pDoc->vSetNogginLevel(short(m_nLevel));
        pDoc->vSetPerimeterNogginType(short(m_nType));
    }
    EndDialog(IDOK);
}
