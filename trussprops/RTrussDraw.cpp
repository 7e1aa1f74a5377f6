#include "trussprops/RTrussDraw.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/DlgHelpers.h"
#include "truss/Truss.h"
#include "trussprops/RTrussSheet.h"

#include <algorithm>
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
constexpr int nRetrieveIdCt = 1189;
constexpr int nDrawSheetApplyIdCt = 1248;
constexpr UINT nDrawReplaceQuestionCt = 63113;
constexpr UINT nDrawAllocateQuestionCt = 62942;
// The project's texts 0 to 6 and the default member texts 7 to 13.
constexpr int nFirstDefaultJobTextCt = 7;
constexpr int nDrawingNoJobTextCt = 6;
constexpr int nDefaultJobNoJobTextCt = 11;
constexpr int nTransferSettingCt = 11;
constexpr int nProductionDateSettingCt = 22;
constexpr int nCopyChoiceSettingCt = 323;
constexpr int nAlwaysCopyDrawingNoFlagCt = 27;
constexpr char cCurrencySignCt = '\xA4';

CString strDrawText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}
constexpr int nProductionDateCheckCt = 150;
}

BEGIN_MESSAGE_MAP(CRTrussDraw, CRPropPage)
    ON_BN_CLICKED(nRetrieveIdCt, OnRetrieveTexts)
    ON_BN_CLICKED(nDrawSheetApplyIdCt, OnAllocateToAll)
END_MESSAGE_MAP()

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
    if (m_bDefaults)
    {
        vInitDefaults();
        return TRUE;
    }
    if (CWnd* pRetrieve = GetDlgItem(nRetrieveIdCt))
        pRetrieve->ShowWindow(SW_HIDE);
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

    vAttachControls();
    return TRUE;
}

// The transfer box governs the texts (and the retrieve button); the insert
// button types into the same texts.
void CRTrussDraw::vAttachControls()
{
    m_btnQuorrel.bAttach(nQuorrelIdCt, this);
    std::vector<HWND> aTargets;
    for (int nID : anTextIdsCt)
        if (CWnd* pEdit = GetDlgItem(nID))
        {
            m_btnTransfer.vAddRule(pEdit, 1, 2);
            aTargets.push_back(pEdit->m_hWnd);
        }
    if (CWnd* pRetrieve = GetDlgItem(nRetrieveIdCt))
        m_btnTransfer.vAddRule(pRetrieve, 1, 2);
    m_btnTransfer.vApplyRule(m_btnTransfer.GetCheck());
    m_btnInsert.SubclassDlgItem(nInsertIdCt, this);
    m_btnInsert.vSetText("%");
    m_btnInsert.vAddTargets(aTargets);
}

void CRTrussDraw::OnOK()
{
    CRTrussSheet* pSheet = pGetSheet();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pDoc->pGetCommon() == nullptr)
        return;
    if (m_bDefaults)
    {
        for (int i = 0; i < 7; ++i)
        {
            CString strText;
            GetDlgItemText(anTextIdsCt[i], strText);
            if (strText != m_astrShown[i])
                pDoc->m_asString.SetAt(nFirstDefaultJobTextCt + i, strText);
        }
        CString strDate;
        GetDlgItemText(nProductionDateIdCt, strDate);
        if (strDate != m_astrShown[7])
            pDoc->pGetCommon()->vSetText(nProductionDateSettingCt, strDate);
        if (const int nCheck = m_btnTransfer.GetCheck(); nCheck != BST_INDETERMINATE)
            pDoc->pGetCommon()->vSetInt(nTransferSettingCt, nCheck == BST_CHECKED ? 1 : 0);
        return;
    }
    if (pSheet == nullptr)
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

void CRTrussDraw::vInitDefaults()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pDoc->pGetCommon() == nullptr)
        return;
    for (int i = 0; i < 7; ++i)
    {
        m_astrShown[i] = pDoc->strGetJobText(nFirstDefaultJobTextCt + i);
        SetDlgItemText(anTextIdsCt[i], m_astrShown[i]);
    }
    m_astrShown[7] = pDoc->pGetCommon()->strGetText(nProductionDateSettingCt);
    SetDlgItemText(nProductionDateIdCt, m_astrShown[7]);

    m_btnTransfer.SubclassDlgItem(nTransferIdCt, this);
    m_btnTransfer.SetButtonStyle(BS_AUTOCHECKBOX);
    m_btnTransfer.SetCheck(pDoc->nGetCommonInt(nTransferSettingCt) != 0 ? BST_CHECKED : BST_UNCHECKED);
    vAttachControls();

    if (!m_bCopyOnOpening)
        return;
    const int nChoice = pDoc->nGetCommonInt(nCopyChoiceSettingCt);
    if (nChoice == 0)
    {
        if (nCompareProjectTexts() == 2)
        {
            if (AfxMessageBox(strDrawText(nDrawReplaceQuestionCt), MB_YESNO | MB_ICONQUESTION) == IDYES)
                vCopyProjectTexts();
            else
                // Empty fields take the project's texts all the same.
                vCopyProjectTexts(true);
        }
        else
            vCopyProjectTexts();
    }
    else if (nChoice == 1)
        vCopyProjectTexts();
    if (nChoice != 1 && pDoc->pGetCommon()->bGetFlag(nAlwaysCopyDrawingNoFlagCt))
        SetDlgItemText(anTextIdsCt[nDrawingNoJobTextCt], pDoc->strGetJobText(nDrawingNoJobTextCt));
}

int CRTrussDraw::nCompareProjectTexts() const
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return 0;
    int nResult = 0;
    for (int i = 0; i < 7; ++i)
    {
        const CString strJob = pDoc->strGetJobText(i);
        CString strText;
        GetDlgItemText(anTextIdsCt[i], strText);
        // A text with a placeholder is the user's own pattern: it is kept.
        if (strJob.IsEmpty() || strText.Find('%') >= 0)
            continue;
        if (strText.IsEmpty())
            nResult = std::max(nResult, 1);
        else if (strText != strJob)
            nResult = 2;
    }
    return nResult;
}

void CRTrussDraw::vCopyProjectTexts(bool bEmptyOnly)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    for (int i = 0; i < 7; ++i)
    {
        CString strJob = pDoc->strGetJobText(i);
        CString strText;
        GetDlgItemText(anTextIdsCt[i], strText);
        if (strJob.IsEmpty() || strText.Find('%') >= 0 || strText == strJob || (bEmptyOnly && !strText.IsEmpty()))
            continue;
        if (i == nDrawingNoJobTextCt)
            strJob.Replace(CString(cCurrencySignCt), "%");
        SetDlgItemText(anTextIdsCt[i], strJob);
    }
}

void CRTrussDraw::OnRetrieveTexts()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    if (nCompareProjectTexts() != 2 ||
        AfxMessageBox(strDrawText(nDrawReplaceQuestionCt), MB_YESNO | MB_ICONQUESTION) == IDYES)
        vCopyProjectTexts();
    else
        SetDlgItemText(anTextIdsCt[4], pDoc->strGetJobText(nDefaultJobNoJobTextCt));
}

BOOL CRTrussDraw::OnSetActive()
{
    const BOOL bResult = CRPropPage::OnSetActive();
    if (m_bDefaults && m_pSheet != nullptr)
        if (CWnd* pApply = m_pSheet->GetDlgItem(nDrawSheetApplyIdCt))
            pApply->EnableWindow(TRUE);
    return bResult;
}

void CRTrussDraw::OnAllocateToAll()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (!m_bDefaults || pDoc == nullptr ||
        AfxMessageBox(strDrawText(nDrawAllocateQuestionCt), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CString astrTexts[7], strDate;
    for (int i = 0; i < 7; ++i)
        GetDlgItemText(anTextIdsCt[i], astrTexts[i]);
    GetDlgItemText(nProductionDateIdCt, strDate);
    const int nCheck = m_btnTransfer.GetCheck();
    CRTrussAr* pAll = pDoc->pGetAllTrussAr();
    for (INT_PTR n = 0; n < pAll->GetSize(); ++n)
    {
        CRTruss* pTruss = pAll->pGetTruss(n);
        for (int i = 0; i < 7; ++i)
            pTruss->vSetTextField(nFirstTextKindCt + i, astrTexts[i]);
        pTruss->m_strSetting22 = strDate;
        if (nCheck != BST_INDETERMINATE)
            pTruss->m_nSetting11 = nCheck == BST_CHECKED ? 1 : 0;
    }
}
