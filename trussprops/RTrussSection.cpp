#include "trussprops/RTrussSection.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/DlgHelpers.h"
#include "runtime/Guard.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussprops/RTrussSheet.h"

#include <cstdlib>

namespace kvtrusssection
{
constexpr UINT nSectionPageTemplateCt = 261;
enum : int {
    nPreviewIdCt = 1,
    nLeftGroupIdCt = 1193,
    nLeftLinkedIdCt = 1131,
    nLeftZIdCt = 1179,
    nRightGroupIdCt = 1194,
    nRightLinkedIdCt = 1038,
    nRightLabelIdCt = 1195,
    nRightZIdCt = 1130,
    nAdjustGroupIdCt = 1521,
    nAdjustLabelIdCt = 1246,
    nZAdjustIdCt = 1214,
    nPitchIdCt = 1090,
    nAxisIdCt = 1091,
    nSpinIdCt = 1244,
};
constexpr WORD nLevelKindCt = 161;
constexpr WORD nAngleKindCt = 673;
constexpr int nSetLinkMatchingCt = 100;
constexpr int nTextGirderPrefixCt = 9;
constexpr UINT nUpperEdgeCt = 64448;
// The spin control reports a step as a position either side of the middle.
constexpr int nSpinMiddleCt = 1;

CString strFormatted(double d)
{
    CString str;
    str.Format("%f", d);
    return str;
}

bool bIsDefinite(int nState) { return nState == BST_CHECKED || nState == BST_UNCHECKED; }
} // namespace kvtrusssection

BEGIN_MESSAGE_MAP(CRTrussSection, CRPropPage)
    ON_WM_HSCROLL()
    ON_BN_CLICKED(kvtrusssection::nLeftLinkedIdCt, vUpdateEnables)
    ON_BN_CLICKED(kvtrusssection::nRightLinkedIdCt, vUpdateEnables)
END_MESSAGE_MAP()

CRTrussSection::CRTrussSection() : CRPropPage(kvtrusssection::nSectionPageTemplateCt) {}

CRTrussSheet* CRTrussSection::pGetSheet() const { return dynamic_cast<CRTrussSheet*>(m_pSheet); }

BOOL CRTrussSection::OnInitDialog()
{
    using namespace kvtrusssection;
    CRPropPage::OnInitDialog();
    CRTrussSheet* pSheet = pGetSheet();
    if (bCheckFailed(pSheet != nullptr && pSheet->m_aTrusses.GetSize() > 0))
        return TRUE;
    CRTrussAr& E = pSheet->m_aTrusses;
    CRTruss& F = *E.pGetTruss(0);
    // 1.
    m_wndPreview.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(9, 12, 439, 212), this, nPreviewIdCt);
    // 2.
    m_nPreviewed = 0;
    if (auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(nSpinIdCt))) {
        pSpin->SetRange(0, 2);
        pSpin->SetPos(nSpinMiddleCt);
        if (E.GetSize() == 1)
            pSpin->ShowWindow(SW_HIDE);
    }
    // 3.
    vLoadMember(&F);
    m_editLeft.bSubclassEdit(nLeftZIdCt, this, nLevelKindCt);
    m_editRight.bSubclassEdit(nRightZIdCt, this, nLevelKindCt);
    m_editPitch.bSubclassEdit(nPitchIdCt, this, nAngleKindCt);
    m_editAxis.bSubclassEdit(nAxisIdCt, this, nLevelKindCt);
    // 4.
    for (int i = 0; i < 2; ++i) {
        auto* pBox = static_cast<CButton*>(GetDlgItem(i == 0 ? nLeftLinkedIdCt : nRightLinkedIdCt));
        if (pBox == nullptr)
            continue;
        const bool bCommon = F.bIdentical(27 + i, &E);
        const UINT nType = pBox->GetButtonStyle() & BS_TYPEMASK;
        if (bCommon == (nType == BS_AUTO3STATE))
            vToggleButtonStyle(pBox);
        pBox->SetCheck(bCommon ? (F.m_bEndFollowsLine[i] != 0 ? BST_CHECKED : BST_UNCHECKED) : BST_INDETERMINATE);
    }
    // 5.
    if (F.bIdentical(26, &E))
        SetDlgItemText(nLeftZIdCt, strFormatted(F.m_dEndHeight[0]));
    if (F.bIdentical(25, &E))
        SetDlgItemText(nRightZIdCt, strFormatted(F.m_dEndHeight[1]));
    if (F.bIdentical(79, &E))
        SetDlgItemText(nPitchIdCt, strFormatted(F.dGetRotation()));
    if (F.bIdentical(80, &E))
        SetDlgItemText(nAxisIdCt, strFormatted(F.m_dRotation2));
    // 6, 7.
    vAdaptToColumns();
    for (CParsedEdit* p : {&m_editLeft, &m_editRight, &m_editPitch, &m_editAxis})
        p->vFormat(0, 1);
    vUpdateEnables();
    return TRUE;
}

void CRTrussSection::vAdaptToColumns()
{
    using namespace kvtrusssection;
    CRTrussAr& E = pGetSheet()->m_aTrusses;
    for (INT_PTR i = 0; i < E.GetSize(); ++i)
        if (E.pGetTruss(i) == nullptr || E.pGetTruss(i)->m_Type.m_nFamily != 1)
            return;
    for (int nID : {nRightLinkedIdCt, nRightZIdCt, nRightGroupIdCt, nRightLabelIdCt, nAdjustLabelIdCt, nAdjustGroupIdCt,
                    nZAdjustIdCt})
        if (CWnd* p = GetDlgItem(nID))
            p->ShowWindow(SW_HIDE);
    CString str;
    str.LoadString(nUpperEdgeCt);
    SetDlgItemText(nLeftGroupIdCt, str);
}

void CRTrussSection::vUpdateEnables()
{
    using namespace kvtrusssection;
    const bool bLeft = IsDlgButtonChecked(nLeftLinkedIdCt) == BST_CHECKED;
    const bool bRight = IsDlgButtonChecked(nRightLinkedIdCt) == BST_CHECKED;
    GetDlgItem(nLeftZIdCt)->EnableWindow(!bLeft);
    GetDlgItem(nRightZIdCt)->EnableWindow(!bRight);
    GetDlgItem(nZAdjustIdCt)->EnableWindow(!(bLeft && bRight));
}

void CRTrussSection::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    using namespace kvtrusssection;
    auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(nSpinIdCt));
    if (pScrollBar == nullptr || pSpin == nullptr || pScrollBar->m_hWnd != pSpin->m_hWnd) {
        CRPropPage::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    if (nSBCode == SB_THUMBPOSITION) {
        pSpin->SetPos(nSpinMiddleCt);
        if ((int)nPos != nSpinMiddleCt)
            OnSpin((int)nPos > nSpinMiddleCt ? 1 : 0);
        return;
    }
    OnSpin(nSBCode);
}

void CRTrussSection::OnSpin(UINT nSBCode)
{
    if (nSBCode == 0)
        vStep(-1);
    else if (nSBCode == 1)
        vStep(1);
}

void CRTrussSection::vStep(int nDirection)
{
    CRTrussSheet* pSheet = pGetSheet();
    const int nCount = pSheet != nullptr ? int(pSheet->m_aTrusses.GetSize()) : 0;
    if (nCount == 0)
        return;
    m_nPreviewed = ((m_nPreviewed + nDirection) % nCount + nCount) % nCount;
    vLoadMember(pSheet->m_aTrusses.pGetTruss(m_nPreviewed));
    if (m_wndPreview.m_hWnd != nullptr)
        m_wndPreview.Invalidate();
}

void CRTrussSection::vLoadMember(CRTruss* pTruss)
{
    using namespace kvtrusssection;
    CKapDoc* pDoc = pGetActiveDoc();
    CRDrawWnd& w = m_wndPreview;
    // 1.
    w.m_aDesignPnts.RemoveAll();
    w.m_aPolygonEnds.RemoveAll();
    w.m_aOuterRoof.RemoveAll();
    w.m_aInnerRoof.RemoveAll();
    w.m_aSupports.RemoveAll();
    w.m_nPolygons = 0;
    if (pTruss == nullptr || pDoc == nullptr)
        return;
    // 2.
    pTruss->vGetEndSupports(pDoc, w.m_aOuterRoof, 0);
    pTruss->vGetEndSupports(pDoc, w.m_aInnerRoof, 1);
    // 3.
    if (pTruss->bHasDesignFile()) {
        w.m_nPolygons = pTruss->nGetGeom(w.m_aDesignPnts, w.m_aPolygonEnds, pTruss->GetDesignFileName(pDoc));
        if (w.m_nPolygons > 0) {
            double dX = 0.0, dZ = 0.0;
            pTruss->bReadDesignOrigin(dX, dZ);
            w.vSetOrigin(dX, dZ);
            w.m_nMode = 2;
        }
    }
    // 4.
    w.m_strCaption = pTruss->m_strDesignName;
    if (pTruss->bHasReturn() && pDoc->nGetCommonInt(nSetLinkMatchingCt) != 0)
        w.m_strCaption = pDoc->strGetCommonText(nTextGirderPrefixCt) + w.m_strCaption;
}

void CRTrussSection::OnOK()
{
    using namespace kvtrusssection;
    CRPropPage::OnOK();
    CRTrussSheet* pSheet = pGetSheet();
    if (m_hWnd == nullptr || bCheckFailed(pSheet != nullptr))
        return;
    CRTrussAr& E = pSheet->m_aTrusses;
    // 1.
    for (CParsedEdit* p : {&m_editLeft, &m_editRight, &m_editPitch, &m_editAxis})
        p->vNormalize(0);
    CString strAdjust;
    GetDlgItemText(nZAdjustIdCt, strAdjust);
    strAdjust.Replace(',', '.');
    const double dAdjust = std::atof(strAdjust);
    // 2 to 4.
    CParsedEdit* apLevels[2] = {&m_editLeft, &m_editRight};
    for (int i = 0; i < 2; ++i) {
        const int nLinked = (int)IsDlgButtonChecked(i == 0 ? nLeftLinkedIdCt : nRightLinkedIdCt);
        if (bIsDefinite(nLinked))
            for (INT_PTR k = 0; k < E.GetSize(); ++k)
                E.pGetTruss(k)->m_bEndFollowsLine[i] = nLinked == BST_CHECKED ? 1 : 0;
        double d = 0.0;
        if (nLinked != BST_CHECKED && !apLevels[i]->strGetText().Trim().IsEmpty() && apLevels[i]->bGetValue(d))
            for (INT_PTR k = 0; k < E.GetSize(); ++k)
                E.pGetTruss(k)->m_dEndHeight[i] = d + dAdjust;
    }
    // 5, 6.
    double d = 0.0;
    if (!m_editPitch.strGetText().Trim().IsEmpty() && m_editPitch.bGetValue(d))
        for (INT_PTR k = 0; k < E.GetSize(); ++k)
            E.pGetTruss(k)->vSetRotation(d);
    if (!m_editAxis.strGetText().Trim().IsEmpty() && m_editAxis.bGetValue(d))
        for (INT_PTR k = 0; k < E.GetSize(); ++k)
            E.pGetTruss(k)->m_dRotation2 = d;
}
