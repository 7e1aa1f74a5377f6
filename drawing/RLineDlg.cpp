/*
 * Lets the user edit the line type, thickness, arrow heads and colour of the lines in m_aLines
 * together. OnInitDialog preselects type and thickness just where the lines agree, and OnOK writes
 * the choices straight into the line objects, so the caller's lines change without a copy step.
 * The caller fills m_aLines before the dialog opens.
 */
#include "drawing/RLineDlg.h"

#include "app/KapDoc.h"
#include "dialogs/REditLineTypesDlg.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxString.h"

namespace kvlinedlg
{
constexpr UINT nEditLineTypesBitmap = 2523;
// The arrow choices: the count, then one text per arrow code.
constexpr UINT nArrowCountString = 65310;
constexpr UINT nFirstArrowString = 65311;
}

BEGIN_MESSAGE_MAP(CRLineDlg, CRPrintColorDlg)
    ON_BN_CLICKED(IDC_EDIT_LINE_TYPES, OnEditLineTypes)
END_MESSAGE_MAP()

CRLineDlg::CRLineDlg(CWnd* pParentWnd) : CRPrintColorDlg(IDD, pParentWnd) {}

BOOL CRLineDlg::OnInitDialog()
{
    // The colour entries point into the lines themselves. They must be in place before the base
    // class initialises its part of the dialog.
    m_aPrintColors.RemoveAll();
    for (INT_PTR i = 0; i < m_aLines.GetSize(); ++i)
        m_aPrintColors.Add(m_aLines.pGetLine(i)->pGetColor());
    CRPrintColorDlg::OnInitDialog();

    m_cbLineType.SubclassDlgItem(IDC_LINE_TYPE, this);
    m_cbThickness.SubclassDlgItem(IDC_THICKNESS, this);
    m_cbArrow.SubclassDlgItem(IDC_ARROW_LIST, this);
    CString strCount;
    strCount.LoadString(kvlinedlg::nArrowCountString);
    const int nArrows = atoi(strCount);
    // An entry's position is its arrow code, because OnOK stores GetCurSel unchanged. The list
    // must therefore stay unsorted and keep the order of the codes.
    for (int i = 0; i < nArrows; ++i)
    {
        CString strItem;
        strItem.LoadString(kvlinedlg::nFirstArrowString + (UINT)i);
        m_cbArrow.AddString(strItem);
    }
    m_cbArrow.SetCurSel(0);
    m_btnEditLineTypes.SubclassDlgItem(IDC_EDIT_LINE_TYPES, this);
    m_btnEditLineTypes.bSetBitmap(kvlinedlg::nEditLineTypesBitmap);

    // At least one line is required here, as the first one supplies the preselected values.
    const CRLine* pFirst = m_aLines.pGetLine(0);
    m_cbLineType.vFill(pGetActiveDoc());
    if (CRLine::bAllSame(CRLine::SAME_LINE_TYPE, m_aLines))
        m_cbLineType.iSelectData((DWORD_PTR)pFirst->m_nLineType);
    m_cbThickness.vFill();
    if (CRLine::bAllSame(CRLine::SAME_THICKNESS, m_aLines))
        m_cbThickness.iSelectData((DWORD_PTR)pFirst->m_nThickness);
    m_cbArrow.SetCurSel(pFirst->m_nArrow);
    return TRUE;
}

void CRLineDlg::OnOK()
{
    const INT_PTR nLines = m_aLines.GetSize();
    if (m_cbLineType.iGetSel() >= 0)
    {
        const short nType = (short)m_cbLineType.dwGetSelData();
        const int nArrow = m_cbArrow.GetCurSel();
        for (INT_PTR i = 0; i < nLines; ++i)
        {
            CRLine* pLine = m_aLines.pGetLine(i);
            pLine->m_nLineType = nType;
            if (nArrow < 0)
                continue;
            // With three lines and ARROW_BOTH the codes become 1, 0 and 2; with ARROW_START they
            // become 1, 0 and 0.
            if (nLines == 1)
                pLine->m_nArrow = nArrow;
            // Several lines are one chain: the heads go at its two ends.
            else if (i == 0 && (nArrow == CRLine::ARROW_START || nArrow == CRLine::ARROW_BOTH))
                pLine->m_nArrow = CRLine::ARROW_START;
            else if (i == nLines - 1 && (nArrow == CRLine::ARROW_END || nArrow == CRLine::ARROW_BOTH))
                pLine->m_nArrow = CRLine::ARROW_END;
            else
                pLine->m_nArrow = CRLine::ARROW_NONE;
        }
    }
    if (m_cbThickness.iGetSel() >= 0)
    {
        const short nThickness = (short)m_cbThickness.dwGetSelData();
        for (INT_PTR i = 0; i < nLines; ++i)
            m_aLines.pGetLine(i)->m_nThickness = nThickness;
    }
    CRPrintColorDlg::OnOK();
}

void CRLineDlg::OnEditLineTypes() { vEditLineTypesFor(this, pGetActiveDoc(), m_cbLineType); }
