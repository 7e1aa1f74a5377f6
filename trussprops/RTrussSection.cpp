/*
 * Edits the end levels, pitch and axis of all the sheet's members at once. On opening, the page
 * compares the first member with the others and fills in only the values they share; a differing
 * value leaves its edit blank or its check box indeterminate. OK reads those two states as "leave
 * alone" and writes everything else to every member, so the fill and the write-back must keep to
 * the same convention. The preview has its own index into the same list, and stepping it changes
 * neither the fields nor what OK writes.
 */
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
constexpr UINT nSecSectionPageTemplateCt = 261;
enum : int {
    nSecPreviewIdCt = 1,
    nSecLeftGroupIdCt = 1193,
    nSecLeftLinkedIdCt = 1131,
    nSecLeftZIdCt = 1179,
    nSecRightGroupIdCt = 1194,
    nSecRightLinkedIdCt = 1038,
    nSecRightLabelIdCt = 1195,
    nSecRightZIdCt = 1130,
    nSecAdjustGroupIdCt = 1521,
    nSecAdjustLabelIdCt = 1246,
    nSecZAdjustIdCt = 1214,
    nSecPitchIdCt = 1090,
    nSecAxisIdCt = 1091,
    nSecSpinIdCt = 1244,
};
constexpr WORD nSecLevelKindCt = 161;
constexpr WORD nSecAngleKindCt = 673;
constexpr int nSecSetLinkMatchingCt = 100;
constexpr int nSecTextGirderPrefixCt = 9;
constexpr UINT nSecUpperEdgeCt = 64448;
// The spin control reports a step as a position either side of the middle.
constexpr int nSecSpinMiddleCt = 1;

CString strFormatted(double d)
{
    CString str;
    str.Format("%f", d);
    return str;
}

// The third state, indeterminate, stands for members that differ, and OnOK must not turn it into a
// flag.
bool bIsDefinite(int nState) { return nState == BST_CHECKED || nState == BST_UNCHECKED; }
} // namespace kvtrusssection

BEGIN_MESSAGE_MAP(CRTrussSection, CRPropPage)
    ON_WM_HSCROLL()
    ON_BN_CLICKED(kvtrusssection::nSecLeftLinkedIdCt, vUpdateEnables)
    ON_BN_CLICKED(kvtrusssection::nSecRightLinkedIdCt, vUpdateEnables)
END_MESSAGE_MAP()

CRTrussSection::CRTrussSection() : CRPropPage(kvtrusssection::nSecSectionPageTemplateCt) {}

// Gives null when the page sits in another kind of sheet, or in none. vAdaptToColumns uses the
// result unchecked because OnInitDialog has tested it by then.
CRTrussSheet* CRTrussSection::pGetSheet() const { return dynamic_cast<CRTrussSheet*>(m_pSheet); }

BOOL CRTrussSection::OnInitDialog()
{
    using namespace kvtrusssection;
    CRPropPage::OnInitDialog();
    CRTrussSheet* pSheet = pGetSheet();
    // Past this test the list has at least one member, so member 0 can serve as the reference for
    // all the comparisons below.
    if (bCheckFailed(pSheet != nullptr && pSheet->m_aTrusses.GetSize() > 0))
        return TRUE;
    CRTrussAr& E = pSheet->m_aTrusses;
    CRTruss& F = *E.pGetTruss(0);
    // 1.
    m_wndPreview.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(9, 12, 439, 212), this, nSecPreviewIdCt);
    // 2.
    m_nPreviewed = 0;
    if (auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(nSecSpinIdCt))) {
        pSpin->SetRange(0, 2);
        pSpin->SetPos(nSecSpinMiddleCt);
        // With a single member there is nothing to step to.
        if (E.GetSize() == 1)
            pSpin->ShowWindow(SW_HIDE);
    }
    // 3.
    vLoadMember(&F);
    // The edits are attached before any text is set, so that the vFormat calls at the end work on
    // live controls.
    m_editLeft.bSubclassEdit(nSecLeftZIdCt, this, nSecLevelKindCt);
    m_editRight.bSubclassEdit(nSecRightZIdCt, this, nSecLevelKindCt);
    m_editPitch.bSubclassEdit(nSecPitchIdCt, this, nSecAngleKindCt);
    m_editAxis.bSubclassEdit(nSecAxisIdCt, this, nSecLevelKindCt);
    // 4.
    for (int i = 0; i < 2; ++i) {
        auto* pBox = static_cast<CButton*>(GetDlgItem(i == 0 ? nSecLeftLinkedIdCt : nSecRightLinkedIdCt));
        if (pBox == nullptr)
            continue;
        // The comparison keys run upwards for the link flags, 27 left and 28 right, but downwards
        // for the heights below, 26 left and 25 right.
        const bool bCommon = F.bIdentical(27 + i, &E);
        vSetCheckState(pBox, bCommon ? (F.m_bEndFollowsLine[i] != 0 ? BST_CHECKED : BST_UNCHECKED) : BST_INDETERMINATE);
    }
    // 5.
    if (F.bIdentical(26, &E))
        SetDlgItemText(nSecLeftZIdCt, strFormatted(F.m_dEndHeight[0]));
    if (F.bIdentical(25, &E))
        SetDlgItemText(nSecRightZIdCt, strFormatted(F.m_dEndHeight[1]));
    if (F.bIdentical(79, &E))
        SetDlgItemText(nSecPitchIdCt, strFormatted(F.dGetRotation()));
    if (F.bIdentical(80, &E))
        SetDlgItemText(nSecAxisIdCt, strFormatted(F.dGetRotation2()));
    // 6, 7.
    vAdaptToColumns();
    // Formatting comes after all the texts are in. strFormatted writes six decimals, so 2.5
    // arrives here as 2.500000.
    for (CParsedEdit* p : {&m_editLeft, &m_editRight, &m_editPitch, &m_editAxis})
        p->vFormat(0, 1);
    // Runs last because it reads the check boxes set in step 4.
    vUpdateEnables();
    return TRUE;
}

// Changes the page only when every member is of family 1; one member of another family, or a null
// entry, leaves the full two-ended layout.
void CRTrussSection::vAdaptToColumns()
{
    using namespace kvtrusssection;
    CRTrussAr& E = pGetSheet()->m_aTrusses;
    for (INT_PTR i = 0; i < E.GetSize(); ++i)
        if (E.pGetTruss(i) == nullptr || E.pGetTruss(i)->m_Type.m_nFamily != 1)
            return;
    // Hiding does not clear a control. OnOK still reads the hidden right end and the adjustment,
    // so their contents continue to count.
    for (int nID : {nSecRightLinkedIdCt, nSecRightZIdCt, nSecRightGroupIdCt, nSecRightLabelIdCt, nSecAdjustLabelIdCt, nSecAdjustGroupIdCt,
                    nSecZAdjustIdCt})
        if (CWnd* p = GetDlgItem(nID))
            p->ShowWindow(SW_HIDE);
    CString str;
    str.LoadString(nSecUpperEdgeCt);
    SetDlgItemText(nSecLeftGroupIdCt, str);
}

// An indeterminate box counts as not linked, which keeps its level open for typing; OnOK draws the
// line in the same place. The adjustment is shut off only when both ends are linked, since it then
// has no level to act on.
void CRTrussSection::vUpdateEnables()
{
    using namespace kvtrusssection;
    const bool bLeft = IsDlgButtonChecked(nSecLeftLinkedIdCt) == BST_CHECKED;
    const bool bRight = IsDlgButtonChecked(nSecRightLinkedIdCt) == BST_CHECKED;
    GetDlgItem(nSecLeftZIdCt)->EnableWindow(!bLeft);
    GetDlgItem(nSecRightZIdCt)->EnableWindow(!bRight);
    GetDlgItem(nSecZAdjustIdCt)->EnableWindow(!(bLeft && bRight));
}

void CRTrussSection::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    using namespace kvtrusssection;
    auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(nSecSpinIdCt));
    // Scroll messages from anything but the spin control belong to the base class.
    if (pScrollBar == nullptr || pSpin == nullptr || pScrollBar->m_hWnd != pSpin->m_hWnd) {
        CRPropPage::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    // The position is put back to the middle after each step, so the next press can again go
    // either way. Position 2 becomes code 1, position 0 becomes code 0, and position 1 means no
    // movement.
    if (nSBCode == SB_THUMBPOSITION) {
        pSpin->SetPos(nSecSpinMiddleCt);
        if ((int)nPos != nSecSpinMiddleCt)
            OnSpin((int)nPos > nSecSpinMiddleCt ? 1 : 0);
        return;
    }
    // Codes 0 and 1 are the line-left and line-right scroll codes; OnSpin ignores the rest, such
    // as the end-of-scroll message.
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
    // Wraps round at both ends. The count is added because % keeps the sign in C++: stepping back
    // from 0 among 3 members gives -1, then 2.
    m_nPreviewed = ((m_nPreviewed + nDirection) % nCount + nCount) % nCount;
    vLoadMember(pSheet->m_aTrusses.pGetTruss(m_nPreviewed));
    if (m_wndPreview.m_hWnd != nullptr)
        m_wndPreview.Invalidate();
}

// Rebuilds the preview's data but does not repaint; vStep invalidates the window itself. The lists
// are emptied before the null test, so a missing member or document leaves no geometry of the
// previous one.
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
    // Takes the outer roof list filled two calls earlier, so the order of these calls matters.
    pTruss->vGetSupportPnts(pDoc, &w.m_aOuterRoof, w.m_aSupports);
    // 3.
    if (pTruss->bHasDesignFile()) {
        w.m_nPolygons = pTruss->nGetGeom(w.m_aDesignPnts, w.m_aPolygonEnds, pTruss->GetDesignFileName(pDoc));
        // The origin and the drawing mode are set only when the design file yielded polygons;
        // otherwise the supports are all that was loaded.
        if (w.m_nPolygons > 0) {
            double dX = 0.0, dZ = 0.0;
            pTruss->bReadDesignOrigin(dX, dZ);
            w.vSetOrigin(dX, dZ);
            w.m_nMode = 2;
        }
    }
    // 4.
    w.m_strCaption = pTruss->m_strDesignName;
    if (pTruss->bHasReturn() && pDoc->nGetCommonInt(nSecSetLinkMatchingCt) != 0)
        w.m_strCaption = pDoc->strGetCommonText(nSecTextGirderPrefixCt) + w.m_strCaption;
}

void CRTrussSection::OnOK()
{
    using namespace kvtrusssection;
    CRPropPage::OnOK();
    CRTrussSheet* pSheet = pGetSheet();
    // Without a window there are no controls to read, and the members stay as they are.
    if (m_hWnd == nullptr || bCheckFailed(pSheet != nullptr))
        return;
    CRTrussAr& E = pSheet->m_aTrusses;
    // 1.
    for (CParsedEdit* p : {&m_editLeft, &m_editRight, &m_editPitch, &m_editAxis})
        p->vNormalize(0);
    CString strAdjust;
    GetDlgItemText(nSecZAdjustIdCt, strAdjust);
    // atof expects a decimal point, so "2,5" must become "2.5" or it would be cut to 2. An empty
    // field gives 0 and shifts nothing.
    strAdjust.Replace(',', '.');
    const double dAdjust = std::atof(strAdjust);
    // 2 to 4.
    CParsedEdit* apLevels[2] = {&m_editLeft, &m_editRight};
    for (int i = 0; i < 2; ++i) {
        const int nLinked = (int)IsDlgButtonChecked(i == 0 ? nSecLeftLinkedIdCt : nSecRightLinkedIdCt);
        // The flag is written for all members or for none, depending on whether the box is
        // definite.
        if (bIsDefinite(nLinked))
            for (INT_PTR k = 0; k < E.GetSize(); ++k)
                E.pGetTruss(k)->m_bEndFollowsLine[i] = nLinked == BST_CHECKED ? 1 : 0;
        double d = 0.0;
        // A linked end keeps its stored height, and so does a blank field, which may mean that the
        // members differ. Otherwise all members get the same sum: a level of 3.0 with an
        // adjustment of 0.5 stores 3.5.
        if (nLinked != BST_CHECKED && !apLevels[i]->strGetText().Trim().IsEmpty() && apLevels[i]->bGetValue(d))
            for (INT_PTR k = 0; k < E.GetSize(); ++k)
                E.pGetTruss(k)->m_dEndHeight[i] = d + dAdjust;
    }
    // 5, 6.
    double d = 0.0;
    // Pitch and axis follow the same blank rule but take no adjustment.
    if (!m_editPitch.strGetText().Trim().IsEmpty() && m_editPitch.bGetValue(d))
        for (INT_PTR k = 0; k < E.GetSize(); ++k)
            E.pGetTruss(k)->vSetRotation(d);
    if (!m_editAxis.strGetText().Trim().IsEmpty() && m_editAxis.bGetValue(d))
        for (INT_PTR k = 0; k < E.GetSize(); ++k)
            E.pGetTruss(k)->vSetRotation2(d);
}
