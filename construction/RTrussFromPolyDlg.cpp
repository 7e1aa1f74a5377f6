/*
 * Edits the settings object behind rGetRegionSettings in place, so the picture can follow while
 * the user types. The constructor copies the values, OnInitDialog fills the controls from them,
 * and the change handlers write the controls back and ask for a repaint, at which the button
 * computes its truss lines afresh. OnOK reads the numeric fields once more through the edit
 * controls' own parser, while OnCancel writes the copied values back. Direction and method are
 * stored as list positions, the truss type as the item data of its entry.
 */
#include "construction/RTrussFromPolyDlg.h"

#include <algorithm>
#include <cstdlib>

#include "app/KapDoc.h"
#include "construction/RRegionFiller.h"
#include "core/GPointArray.h"
#include "designlink/VariantCombo.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/DlgHelpers.h"
#include "trussdata/RFormats.h"

namespace kvtrussfrompolydlg
{
constexpr WORD nPositiveNumber = CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT;
constexpr WORD nSignedNumber = CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT | CParsedEdit::ALLOW_MINUS;
constexpr int nDecimals = 2;
constexpr UINT nIdsDirections = 64458;
constexpr UINT nIdsMethods = 61965;
constexpr int nFamilyCount = 13;
// Below this the preview would draw a truss every few pixels while the
// user is still typing the spacing.
constexpr double dPreviewSpacing = 10.0;
constexpr double dBorder = 0.2;
} // namespace kvtrussfrompolydlg

// ---- Preview -----------------------------------------------------------------

void CRFillerResultButton::vFitView(const RECT& rcClient)
{
    using namespace kvtrussfrompolydlg;
    // Kept for ptToClient, which needs the rectangle's left, top and height.
    m_rcClient = rcClient;
    const double w = (double)(rcClient.right - rcClient.left), h = (double)(rcClient.bottom - rcClient.top);
    double xMin = 0.0, xMax = 0.0, yMin = 0.0, yMax = 0.0;
    const INT_PTR n = m_pRegion != nullptr ? m_pRegion->GetSize() : 0;
    for (INT_PTR i = 0; i < n; ++i)
    {
        const CGPoint& p = (*m_pRegion)[i];
        // The first point seeds the box. Starting from the zeros above would stretch it to the
        // world origin for a region lying far away from it.
        xMin = i == 0 ? p.x : std::min(xMin, p.x);
        xMax = i == 0 ? p.x : std::max(xMax, p.x);
        yMin = i == 0 ? p.y : std::min(yMin, p.y);
        yMax = i == 0 ? p.y : std::max(yMax, p.y);
    }
    // Both sizes grow by the factor 1.4: a region of 10000 by 4000 is fitted as 14000 by 5600.
    const double bw = (xMax - xMin) * (1.0 + 2.0 * dBorder), bh = (yMax - yMin) * (1.0 + 2.0 * dBorder);
    double dScale = 1.0;
    // The tighter side sets the scale. In a button of 280 by 200, 5600 / 14000 = 0.4 is below 200
    // / 280 = 0.71, so the width decides: 280 / 14000 = 0.02, and the height takes 112 of the 200
    // pixels. A region with no width or no height is scaled by its other side alone, and a single
    // point keeps 1.0; the tests also keep the divisions away from zero.
    if (bw > 0.0 && bh > 0.0 && w > 0.0 && h > 0.0)
        dScale = bh / bw > h / w ? (h / 2.0) / (bh / 2.0) : (w / 2.0) / (bw / 2.0);
    else if (bw > 0.0 && w > 0.0)
        dScale = w / bw;
    else if (bh > 0.0 && h > 0.0)
        dScale = h / bh;
    m_transform = CRViewTransform();
    m_transform.dScaleX = m_transform.dScaleY = dScale;
    // The middle of the box is tied to the middle of the rectangle, which spreads the spare room
    // evenly on both sides.
    m_transform.ptOrigin = CGPoint((xMin + xMax) / 2.0, (yMin + yMax) / 2.0, 0.0);
    m_transform.ptOffset.x = (LONG)(w / 2.0);
    m_transform.ptOffset.y = -(LONG)(h / 2.0);
}

// Depends on the transform and rectangle left by the last vFitView, so that has to run first.
POINT CRFillerResultButton::ptToClient(const CGPoint& p) const
{
    POINT pt = m_transform.ptToDevice(p);
    pt.x += m_rcClient.left;
    // Turns a y counted from the bottom edge into one counted from the top: with top 0 and height
    // 200, 150 becomes 50.
    pt.y = m_rcClient.top + m_rcClient.Height() - pt.y;
    return pt;
}

void CRFillerResultButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct == nullptr)
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (pDC == nullptr)
        return;
    const RECT& rc = lpDrawItemStruct->rcItem;
    // The background is filled before the region is tested, so an empty region still wipes the
    // previous picture.
    pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
    if (m_pRegion == nullptr || m_pRegion->GetSize() == 0)
        return;
    // Fitted anew at each draw, because both the rectangle and the region may differ from the last
    // time.
    vFitView(rc);
    const CGPointArray& aRegion = *m_pRegion;
    pDC->MoveTo(ptToClient(aRegion[0]));
    for (INT_PTR i = 1; i < aRegion.GetSize(); ++i)
        pDC->LineTo(ptToClient(aRegion[i]));
    // The point array does not have to repeat its first point; this line closes the outline.
    pDC->LineTo(ptToClient(aRegion[0]));
    CRLineArray aLines;
    // The filler receives the region and the document but no settings, so the dialog's handlers
    // must store a change before they repaint.
    CRRegionFiller(aRegion).vGetTrussLines(pGetActiveDoc(), aLines);
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
    {
        pDC->MoveTo(ptToClient(aLines[i].m_ptStart));
        pDC->LineTo(ptToClient(aLines[i].m_ptEnd));
    }
}

// ---- Dialog ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRTrussFromPolyDlg, CRDialog)
    ON_CBN_SELCHANGE(CRTrussFromPolyDlg::IDC_METHOD, OnMethodChanged)
    ON_CBN_SELCHANGE(CRTrussFromPolyDlg::IDC_DIRECTION, OnLayoutChanged)
    // The type's end clearance changes the picture, and a type once chosen
    // stays chosen even when the dialog is cancelled.
    ON_CBN_SELCHANGE(CRTrussFromPolyDlg::IDC_TRUSS_TYPE, OnLayoutChanged)
    ON_BN_CLICKED(CRTrussFromPolyDlg::IDC_AT_LEFT, OnLayoutChanged)
    ON_BN_CLICKED(CRTrussFromPolyDlg::IDC_AT_RIGHT, OnLayoutChanged)
    ON_CONTROL_RANGE(EN_CHANGE, CRTrussFromPolyDlg::IDC_SPACING, CRTrussFromPolyDlg::IDC_SPACING, OnEditChanged)
    ON_CONTROL_RANGE(EN_CHANGE, CRTrussFromPolyDlg::IDC_OFFSET_CENTRE, CRTrussFromPolyDlg::IDC_OFFSET_LEFT,
                     OnEditChanged)
    ON_CONTROL_RANGE(EN_CHANGE, CRTrussFromPolyDlg::IDC_OFFSET_RIGHT, CRTrussFromPolyDlg::IDC_OFFSET_RIGHT,
                     OnEditChanged)
END_MESSAGE_MAP()

CRTrussFromPolyDlg::CRTrussFromPolyDlg(const CString& strCaption, const CGPointArray& aRegion, CWnd* pParent)
    : CRDialog(IDD, pParent), m_strCaption(strCaption), m_aRegion(aRegion)
{
    // The copy is taken here because OnInitDialog already writes to the settings through
    // vApplyMethodRule. The addresses serve as keys, so the settings object must stay in place
    // until OnCancel has run. A new setting that Cancel should restore needs an entry here as
    // well.
    CRRegionSettings& s = rGetRegionSettings();
    m_mapChoices.SetAt(&s.nMethod, s.nMethod);
    m_mapChoices.SetAt(&s.nDirection, s.nDirection);
    m_mapFlags.SetAt(&s.bTrussAtLeft, s.bTrussAtLeft);
    m_mapFlags.SetAt(&s.bTrussAtRight, s.bTrussAtRight);
    m_mapValues.SetAt(&s.dSpacing, s.dSpacing);
    m_mapValues.SetAt(&s.dOffsetLeft, s.dOffsetLeft);
    m_mapValues.SetAt(&s.dOffsetRight, s.dOffsetRight);
    m_mapValues.SetAt(&s.dOffsetCentre, s.dOffsetCentre);
}

BOOL CRTrussFromPolyDlg::OnInitDialog()
{
    using namespace kvtrussfrompolydlg;
    CRDialog::OnInitDialog();
    SetWindowText(m_strCaption);
    CRRegionSettings& s = rGetRegionSettings();
    m_preview.SubclassDlgItem(IDC_PREVIEW, this);
    // The button keeps only a pointer, and the dialog itself only a reference, so the caller's
    // point array must outlive the dialog.
    m_preview.vSetRegion(&m_aRegion);
    m_editSpacing.bSubclassEdit(IDC_SPACING, this, nPositiveNumber);
    m_editOffsetLeft.bSubclassEdit(IDC_OFFSET_LEFT, this, nSignedNumber);
    m_editOffsetRight.bSubclassEdit(IDC_OFFSET_RIGHT, this, nSignedNumber);
    m_editOffsetCentre.bSubclassEdit(IDC_OFFSET_CENTRE, this, nSignedNumber);
    // Setting these texts raises EN_CHANGE, which OnEditChanged ignores until m_bInitialised is
    // set.
    m_editSpacing.vSetValue(s.dSpacing, nDecimals);
    m_editOffsetLeft.vSetValue(s.dOffsetLeft, nDecimals);
    m_editOffsetRight.vSetValue(s.dOffsetRight, nDecimals);
    m_editOffsetCentre.vSetValue(s.dOffsetCentre, nDecimals);

    // One list takes the variants of families 0 to 12. Without a document it gets none, and
    // vControlsToSettings then leaves the stored type alone.
    CKapDoc* pDoc = pGetActiveDoc();
    if (auto* pTypes = (CComboBox*)GetDlgItem(IDC_TRUSS_TYPE); pTypes != nullptr && pDoc != nullptr)
        for (int nFamily = 0; nFamily < nFamilyCount; ++nFamily)
            vFillVariantCombo(pDoc->pGetFormats(), pTypes, nFamily, nullptr, pDoc->bIsFloorMode());
    vFillCombo(nIdsDirections, (CComboBox*)GetDlgItem(IDC_DIRECTION), TRUE, FALSE, FALSE);
    vFillCombo(nIdsMethods, (CComboBox*)GetDlgItem(IDC_METHOD), TRUE, FALSE, FALSE);
    // Selecting needs the entries, so this comes after the lists are filled.
    vSettingsToControls();
    m_bInitialised = true;
    vApplyMethodRule();
    return TRUE;
}

void CRTrussFromPolyDlg::vSettingsToControls()
{
    const CRRegionSettings& s = rGetRegionSettings();
    // A stored type that the list does not offer is replaced by the first entry, which the next
    // vControlsToSettings stores.
    if (auto* pTypes = (CComboBox*)GetDlgItem(IDC_TRUSS_TYPE))
        if (iSelectComboByData(pTypes, s.nTrussType) < 0 && pTypes->GetCount() > 0)
            pTypes->SetCurSel(0);
    if (auto* pDirection = (CComboBox*)GetDlgItem(IDC_DIRECTION))
        pDirection->SetCurSel(s.nDirection);
    if (auto* pMethod = (CComboBox*)GetDlgItem(IDC_METHOD))
        pMethod->SetCurSel(s.nMethod);
    CheckDlgButton(IDC_AT_LEFT, s.bTrussAtLeft ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_AT_RIGHT, s.bTrussAtRight ? BST_CHECKED : BST_UNCHECKED);
}

// Covers the lists and check boxes only; the numeric fields are read by OnEditChanged and OnOK. A
// list without a selection reports -1, and its setting then keeps its value.
void CRTrussFromPolyDlg::vControlsToSettings()
{
    CRRegionSettings& s = rGetRegionSettings();
    if (auto* pTypes = (CComboBox*)GetDlgItem(IDC_TRUSS_TYPE); pTypes != nullptr && pTypes->GetCurSel() >= 0)
        s.nTrussType = (int)pTypes->GetItemData(pTypes->GetCurSel());
    if (auto* pDirection = (CComboBox*)GetDlgItem(IDC_DIRECTION); pDirection != nullptr && pDirection->GetCurSel() >= 0)
        s.nDirection = pDirection->GetCurSel();
    if (auto* pMethod = (CComboBox*)GetDlgItem(IDC_METHOD); pMethod != nullptr && pMethod->GetCurSel() >= 0)
        s.nMethod = pMethod->GetCurSel();
    s.bTrussAtLeft = IsDlgButtonChecked(IDC_AT_LEFT) == BST_CHECKED ? 1 : 0;
    s.bTrussAtRight = IsDlgButtonChecked(IDC_AT_RIGHT) == BST_CHECKED ? 1 : 0;
}

// Called on opening and on each change of method. It also stores the controls, so the new method
// is in the settings before the preview is drawn again.
void CRTrussFromPolyDlg::vApplyMethodRule()
{
    auto* pMethod = (CComboBox*)GetDlgItem(IDC_METHOD);
    const bool bCentre = pMethod != nullptr && pMethod->GetCurSel() == CRRegionSettings::METHOD_CENTRE;
    if (CWnd* pCentre = GetDlgItem(IDC_OFFSET_CENTRE))
        pCentre->EnableWindow(bCentre ? TRUE : FALSE);
    vControlsToSettings();
    if (m_preview.GetSafeHwnd() != nullptr)
        m_preview.Invalidate();
}

void CRTrussFromPolyDlg::vRepaint() { Invalidate(); }

void CRTrussFromPolyDlg::OnMethodChanged() { vApplyMethodRule(); }

void CRTrussFromPolyDlg::OnLayoutChanged()
{
    vControlsToSettings();
    vRepaint();
}

// Reads all four fields whichever one changed, so the control id is not needed.
void CRTrussFromPolyDlg::OnEditChanged(UINT)
{
    // The fields are written once while the dialog opens; their rounded
    // texts must not replace the settings.
    if (!m_bInitialised)
        return;
    CRRegionSettings& s = rGetRegionSettings();
    const struct
    {
        UINT nID;
        double* pdValue;
    } aFields[] = {{IDC_SPACING, &s.dSpacing},
                   {IDC_OFFSET_LEFT, &s.dOffsetLeft},
                   {IDC_OFFSET_RIGHT, &s.dOffsetRight},
                   {IDC_OFFSET_CENTRE, &s.dOffsetCentre}};
    for (const auto& field : aFields)
    {
        CString strText;
        GetDlgItemText(field.nID, strText);
        *field.pdValue = std::atof(strText);
    }
    // The values are stored in any case; only the redraw waits. Typing 600 passes through 6, which
    // draws nothing new, then 60 and 600, which both repaint.
    if (std::abs(s.dSpacing) > kvtrussfrompolydlg::dPreviewSpacing)
        vRepaint();
}

void CRTrussFromPolyDlg::OnOK()
{
    CRRegionSettings& s = rGetRegionSettings();
    const struct
    {
        CParsedEdit* pEdit;
        double* pdValue;
    } aFields[] = {{&m_editSpacing, &s.dSpacing},
                   {&m_editOffsetLeft, &s.dOffsetLeft},
                   {&m_editOffsetRight, &s.dOffsetRight},
                   {&m_editOffsetCentre, &s.dOffsetCentre}};
    // Empty text, or text bGetValue rejects, does not overwrite the setting.
    for (const auto& field : aFields)
    {
        CString strText;
        field.pEdit->GetWindowText(strText);
        strText.Trim();
        double d = 0.0;
        if (!strText.IsEmpty() && field.pEdit->bGetValue(d))
            *field.pdValue = d;
    }
    vControlsToSettings();
    CRDialog::OnOK();
}

void CRTrussFromPolyDlg::OnCancel()
{
    // Each key is the address of a setting, so writing through it restores the value at full
    // precision, whatever the rounded field showed.
    for (POSITION pos = m_mapChoices.GetStartPosition(); pos != nullptr;)
    {
        int* pnSetting = nullptr;
        int nValue = 0;
        m_mapChoices.GetNextAssoc(pos, pnSetting, nValue);
        *pnSetting = nValue;
    }
    for (POSITION pos = m_mapFlags.GetStartPosition(); pos != nullptr;)
    {
        int* pnSetting = nullptr;
        int nValue = 0;
        m_mapFlags.GetNextAssoc(pos, pnSetting, nValue);
        *pnSetting = nValue;
    }
    for (POSITION pos = m_mapValues.GetStartPosition(); pos != nullptr;)
    {
        double* pdSetting = nullptr;
        double dValue = 0.0;
        m_mapValues.GetNextAssoc(pos, pdSetting, dValue);
        *pdSetting = dValue;
    }
    CRDialog::OnCancel();
}
