#include "trussprops/RTrussDraw.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/DlgHelpers.h"
#include "truss/Truss.h"
#include "trussprops/RTrussSheet.h"

#include <vector>

namespace
{
constexpr UINT nDrawPageTemplateCt = 266;
constexpr int nTransferIdCt = 1151;
constexpr int nInsertIdCt = 1386;
constexpr int nProductionDateIdCt = 2042;
constexpr int nQuorrelIdCt = 2333;
// The edits of the text kinds 15 to 21, in kind order.
constexpr int anTextIdsCt[7] = {1000, 1001, 1002, 1003, 1147, 1148, 1149};
constexpr int nFirstTextKindCt = 15;
constexpr int nTransferCheckCt = 22;
constexpr int nProductionDateCheckCt = 150;
}

CRTrussDraw::CRTrussDraw() : CRPropPage(nDrawPageTemplateCt) {}

CRTrussSheet* CRTrussDraw::pGetSheet() const { return dynamic_cast<CRTrussSheet*>(m_pSheet); }

// Planks carry no title box of their own: the first other member speaks for
// the selection.
CRTruss* CRTrussDraw::pGetReference() const
{
    CRTrussSheet* pSheet = pGetSheet();
    if (pSheet == nullptr || pSheet->m_aTrusses.GetSize() == 0)
        return nullptr;
    for (INT_PTR i = 0; i < pSheet->m_aTrusses.GetSize(); ++i)
        if (pSheet->m_aTrusses.pGetTruss(i)->m_Type.m_nFamily != 3)
            return pSheet->m_aTrusses.pGetTruss(i);
    return pSheet->m_aTrusses.pGetTruss(0);
}

BOOL CRTrussDraw::OnInitDialog()
{
    CRPropPage::OnInitDialog();
    CRTruss* pReference = pGetReference();
    if (pReference == nullptr)
        return TRUE;
    CRTrussAr* pEdited = &pGetSheet()->m_aTrusses;
    for (int i = 0; i < 7; ++i)
    {
        const int nKind = nFirstTextKindCt + i;
        m_astrShown[i] = pReference->bIdentical(nKind, pEdited) ? pReference->GetTextField(nKind) : CString();
        SetDlgItemText(anTextIdsCt[i], m_astrShown[i]);
    }
    m_astrShown[7] = pReference->bIdentical(nProductionDateCheckCt, pEdited) ? pReference->m_strSetting22 : CString();
    SetDlgItemText(nProductionDateIdCt, m_astrShown[7]);

    m_btnTransfer.SubclassDlgItem(nTransferIdCt, this);
    if (pReference->bIdentical(nTransferCheckCt, pEdited))
    {
        m_btnTransfer.SetButtonStyle(BS_AUTOCHECKBOX);
        m_btnTransfer.SetCheck(pReference->m_nSetting11 != 0 ? BST_CHECKED : BST_UNCHECKED);
    }
    else
        m_btnTransfer.SetCheck(BST_INDETERMINATE);

    m_btnQuorrel.bAttach(nQuorrelIdCt, this);
    std::vector<HWND> aTargets;
    for (int nID : anTextIdsCt)
        if (CWnd* pEdit = GetDlgItem(nID))
        {
            m_btnTransfer.vAddRule(pEdit, 1, 2);
            aTargets.push_back(pEdit->m_hWnd);
        }
    m_btnTransfer.vApplyRule(m_btnTransfer.GetCheck());
    m_btnInsert.SubclassDlgItem(nInsertIdCt, this);
    m_btnInsert.vSetText("%");
    m_btnInsert.vAddTargets(aTargets);
    return TRUE;
}

void CRTrussDraw::OnOK()
{
    CRTrussSheet* pSheet = pGetSheet();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pSheet == nullptr || pDoc == nullptr || pDoc->pGetCommon() == nullptr)
        return;
    CRTrussAr aTargets;
    aTargets.Append(pSheet->m_aTrusses);
    aTargets.Append(pSheet->m_aSameMark);
    auto each = [&](auto fn) {
        for (INT_PTR i = 0; i < aTargets.GetSize(); ++i)
            fn(aTargets.pGetTruss(i));
    };
    for (int i = 0; i < 7; ++i)
    {
        CString strText;
        GetDlgItemText(anTextIdsCt[i], strText);
        if (strText != m_astrShown[i])
            each([&](CRTruss* t) { t->vSetTextField(nFirstTextKindCt + i, strText); });
    }
    CString strDate;
    GetDlgItemText(nProductionDateIdCt, strDate);
    if (strDate != m_astrShown[7])
        each([&](CRTruss* t) { t->m_strSetting22 = strDate; });
    if (const int nCheck = m_btnTransfer.GetCheck(); nCheck != BST_INDETERMINATE)
        each([&](CRTruss* t) { t->m_nSetting11 = nCheck == BST_CHECKED ? 1 : 0; });
}
