/*
 * Runs the property page that shows and edits the heights, pitch, clipping flags and kind of one
 * or more roof surfaces at once. vLoad has to run before the window is created, because
 * OnInitDialog fills the edits from the fields it sets. Where the surfaces differ, an edit starts
 * empty or a check box indeterminate, and OnOK takes that state as "leave alone". In between, the
 * handlers keep the two base heights in step and vUpdateEnabling greys controls. OnOK writes
 * heights, pitch and adjustment to the sheet's edit record, but flags and kinds straight to the
 * surfaces.
 */
#include "roofgen/RSurfaceSheet.h"

#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roofgen/RRoofHeightDlg.h"
#include "roofgen/RSurfaceEditData.h"

#include <cstdlib>
#include <initializer_list>

namespace kvroofplanedlg
{
enum
{
    IDC_PITCH = 1116,
    IDC_FROM = 1121,
    IDC_TO = 1122,
    IDC_HORIZONTAL = 1253,
    IDC_ABSOLUTE = 1359,
    IDC_ADJUST = 1214,
    IDC_RELATIVE = 1331,
    IDC_LOWER = 1689,
    IDC_HIGHER = 1218,
    IDC_WALL = 1220,
    // The three radio ids must stay consecutive, since the stored mode is the offset from
    // IDC_SHOW: mode 2 is IDC_DASH, 1028.
    IDC_SHOW = 1026,
    IDC_HIDE = 1027,
    IDC_DASH = 1028,
    IDC_CEILING = 1777,
    IDC_AUTOMATIC = 1885,
    IDC_AUTOFIT = 2378,
    IDC_AREA = 1883,
};
constexpr UINT nValueFormat = 62516;
constexpr UINT nAreaFormat = 1884;
constexpr WORD nSignedNumber = CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT | CParsedEdit::ALLOW_MINUS
                               | CParsedEdit::ALLOW_PLUS;
// A pitch may be typed as a slope ("50%", "1/2") as in every pitch edit.
constexpr WORD nAngleKind = nSignedNumber | CParsedEdit::ALLOW_SLOPE;
constexpr int nNormalizeFull = 1;
constexpr double dMm2PerM2 = 1.0e6;
// Properties of the surfaces' agreement test.
enum { PROP_UNDERLYING = 2, PROP_WALL = 3, PROP_HIGHER = 4, PROP_LOWER = 6, PROP_KIND = 8, PROP_AUTOFIT = 15 };

CString strLoad(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

CString strFormatValue(double d)
{
    // The loaded text is used as a printf format for one double; a missing resource leaves it
    // empty, hence the fallback.
    CString strFormat = strLoad(nValueFormat);
    if (strFormat.IsEmpty())
        strFormat = "%f";
    CString str;
    str.Format(strFormat, d);
    return str;
}

CRRoofSurface* pSurface(const CObArray& a, INT_PTR i) { return static_cast<CRRoofSurface*>(a.GetAt(i)); }

int nCheckOf(bool b) { return b ? BST_CHECKED : BST_UNCHECKED; }

// The check a flag of every surface shows: its value, or indeterminate.
template <typename T>
int nCommonCheck(const CObArray& a, int nProperty, T CRRoofSurface::*pmFlag)
{
    if (a.GetSize() == 0)
        return BST_UNCHECKED;
    // nProperty and pmFlag must stand for the same flag: agreement is tested by number, but the
    // value shown is read from the first surface through the pointer.
    if (!bAllSurfacesAgree(nProperty, a))
        return BST_INDETERMINATE;
    return nCheckOf(pSurface(a, 0)->*pmFlag != 0);
}

CString strText(CWnd* pDlg, int nId)
{
    CString str;
    pDlg->GetDlgItemText(nId, str);
    return str;
}
} // namespace kvroofplanedlg

using namespace kvroofplanedlg;

BEGIN_MESSAGE_MAP(CRRoofPlaneDialog, CRPropPage)
    ON_EN_CHANGE(IDC_FROM, OnChangeFrom)
    ON_EN_CHANGE(IDC_TO, OnChangeTo)
    ON_EN_KILLFOCUS(IDC_FROM, OnKillFocusFrom)
    ON_BN_CLICKED(IDC_HORIZONTAL, OnHorizontal)
    ON_BN_CLICKED(IDC_HIGHER, OnHigherRoof)
    ON_BN_CLICKED(IDC_CEILING, OnCeiling)
    ON_BN_CLICKED(IDC_AUTOMATIC, OnAutomatic)
    ON_BN_CLICKED(IDC_ABSOLUTE, OnAbsoluteHeight)
    ON_BN_CLICKED(IDC_RELATIVE, OnAdjustHeight)
END_MESSAGE_MAP()

CRRoofPlaneDialog::CRRoofPlaneDialog() : CRPropPage(IDD) {}

void CRRoofPlaneDialog::vLoad(const CRSurfaceEditData& record)
{
    // Pairs each field with its getter. The fields are held by reference, so the loop below writes
    // straight into the page's members.
    struct Coded
    {
        short& nField;
        bool (CRSurfaceEditData::*pfnGet)(short&) const;
    } aCoded[] = {{m_nPlaneFlag, &CRSurfaceEditData::bGetPlaneFlag},
                  {m_nHeightP1, &CRSurfaceEditData::bGetHeightP1Flag},
                  {m_nHeightP2, &CRSurfaceEditData::bGetHeightP2Flag},
                  {m_nClipBaseLine, &CRSurfaceEditData::bGetClipBaseLine},
                  {m_nHeightTr, &CRSurfaceEditData::bGetHeightTrFlag}};
    // A getter that returns false leaves STATE_NONE in the field, and OnOK hands that back to the
    // record as it is.
    for (Coded& coded : aCoded)
        if (!(record.*coded.pfnGet)(coded.nField))
            coded.nField = CRSurfaceEditData::STATE_NONE;
    m_bBaseHeight1Differs = !record.bGetBaseHeight1(m_dBaseHeight1);
    m_bBaseHeight2Differs = !record.bGetBaseHeight2(m_dBaseHeight2);
    m_bPitchDiffers = !record.bGetPitch(m_dPitch);
    m_strBaseHeight1 = strFormatValue(m_dBaseHeight1);
    m_strBaseHeight2 = strFormatValue(m_dBaseHeight2);
    m_strPitch = strFormatValue(m_dPitch);
}

BOOL CRRoofPlaneDialog::OnInitDialog()
{
    CRPropPage::OnInitDialog();
    m_editBaseHeight2.bSubclassEdit(IDC_TO, this, nSignedNumber);
    m_editBaseHeight1.bSubclassEdit(IDC_FROM, this, nSignedNumber);
    m_editPitch.bSubclassEdit(IDC_PITCH, this, nAngleKind);
    // Filling the edits can raise change notices. The flag keeps OnChangeTo from taking them for
    // typing, which would stop a new surface's second height from following the first.
    m_bCopying = true;
    m_editBaseHeight2.vSetText(m_bBaseHeight2Differs ? CString() : m_strBaseHeight2, 2);
    m_editBaseHeight1.vSetText(m_bBaseHeight1Differs ? CString() : m_strBaseHeight1, 2);
    m_editPitch.vSetText(m_bPitchDiffers ? CString() : m_strPitch, 3);
    m_bCopying = false;

    // Stands in when there is no sheet, so the code below runs over zero surfaces without further
    // tests.
    static const CObArray s_aNone;
    const CObArray& aSurfaces = m_pSheet != nullptr ? m_pSheet->m_aSurfaces : s_aNone;
    // One surface whose plane has m_bAutomatic set is enough; vUpdateEnabling lets the clipping
    // boxes be used only then.
    m_bAnySwitchedOn = false;
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
        if (const CRRoofPlane* pPlane = pSurface(aSurfaces, i)->m_pMyParent; pPlane != nullptr && pPlane->m_bAutomatic)
            m_bAnySwitchedOn = true;
    // Mind the pairing: the "lower" box stands for m_bClipHigher and the "higher" box for
    // m_bClipConn. OnOK writes them back the same way.
    CheckDlgButton(IDC_LOWER, nCommonCheck(aSurfaces, PROP_LOWER, &CRRoofSurface::m_bClipHigher));
    CheckDlgButton(IDC_HIGHER, nCommonCheck(aSurfaces, PROP_HIGHER, &CRRoofSurface::m_bClipConn));
    CheckDlgButton(IDC_WALL, nCommonCheck(aSurfaces, PROP_WALL, &CRRoofSurface::m_bClipWall));

    if (aSurfaces.GetSize() > 0 && bAllSurfacesAgree(PROP_UNDERLYING, aSurfaces))
    {
        const short nMode = pSurface(aSurfaces, 0)->m_nUnderlyingLines;
        // A mode outside 0 to 2 selects no button here, and with none selected OnOK leaves the
        // surfaces' modes untouched.
        if (nMode >= 0 && nMode <= 2)
            CheckRadioButton(IDC_SHOW, IDC_DASH, IDC_SHOW + nMode);
    }

    CheckDlgButton(IDC_HORIZONTAL, nCheckOf(strText(this, IDC_FROM) == strText(this, IDC_TO)));

    if (aSurfaces.GetSize() > 0 && bAllSurfacesAgree(PROP_KIND, aSurfaces))
    {
        const short nKind = pSurface(aSurfaces, 0)->m_nSurfaceKind;
        // An automatic ceiling ticks both boxes, so clearing Automatic alone leaves a plain
        // ceiling.
        CheckDlgButton(IDC_CEILING, nCheckOf(nKind == CRRoofSurface::KIND_CEILING || nKind == CRRoofSurface::KIND_AUTO_CEILING));
        CheckDlgButton(IDC_AUTOMATIC, nCheckOf(nKind == CRRoofSurface::KIND_AUTO_CEILING));
    }
    else
    {
        // Mixed kinds: Automatic is indeterminate if one surface has it, never checked. A ceiling
        // with a roof makes Ceiling indeterminate; a ceiling with an automatic ceiling shows it
        // checked; a roof with an automatic ceiling shows it unchecked.
        bool bAnyAutomatic = false, bAnyCeiling = false, bAnyRoof = false;
        for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
        {
            const short nKind = pSurface(aSurfaces, i)->m_nSurfaceKind;
            bAnyAutomatic = bAnyAutomatic || nKind == CRRoofSurface::KIND_AUTO_CEILING;
            bAnyCeiling = bAnyCeiling || nKind == CRRoofSurface::KIND_CEILING;
            bAnyRoof = bAnyRoof || (nKind != CRRoofSurface::KIND_CEILING && nKind != CRRoofSurface::KIND_AUTO_CEILING);
        }
        CheckDlgButton(IDC_AUTOMATIC, bAnyAutomatic ? BST_INDETERMINATE : BST_UNCHECKED);
        CheckDlgButton(IDC_CEILING, bAnyCeiling && bAnyRoof ? BST_INDETERMINATE : nCheckOf(bAnyCeiling));
    }
    CheckDlgButton(IDC_AUTOFIT, nCommonCheck(aSurfaces, PROP_AUTOFIT, &CRRoofSurface::m_bUseForAutofit));

    double dArea = 0.0;
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
        pSurface(aSurfaces, i)->vAddArea(dArea);
    // The surfaces measure their true area in square millimetres.
    CString strArea;
    strArea.Format(strLoad(nAreaFormat), dArea / dMm2PerM2);
    SetDlgItemText(IDC_AREA, strArea);

    // Has to come last, as it reads the check boxes set above.
    vUpdateEnabling();
    return TRUE;
}

// Works from the boxes' present state and m_bAnySwitchedOn alone, so it can be called again after
// each click.
void CRRoofPlaneDialog::vUpdateEnabling()
{
    const bool bAutomatic = IsDlgButtonChecked(IDC_AUTOMATIC) == BST_CHECKED;
    const bool bHorizontal = IsDlgButtonChecked(IDC_HORIZONTAL) == BST_CHECKED;
    auto vEnable = [this](int nId, bool bEnable) {
        if (CWnd* pItem = GetDlgItem(nId))
            pItem->EnableWindow(bEnable ? TRUE : FALSE);
    };
    for (int nId : {(int)IDC_LOWER, (int)IDC_HIGHER})
        vEnable(nId, m_bAnySwitchedOn);
    // An indeterminate "higher" box counts as on here, since some of the surfaces may have the
    // flag.
    vEnable(IDC_WALL, m_bAnySwitchedOn && IsDlgButtonChecked(IDC_HIGHER) != BST_UNCHECKED);
    // Once cleared, Automatic greys itself and cannot be ticked again on this page.
    vEnable(IDC_AUTOMATIC, IsDlgButtonChecked(IDC_AUTOMATIC) != BST_UNCHECKED);
    vEnable(IDC_CEILING, !bAutomatic);
    vEnable(IDC_AUTOFIT, !bAutomatic && IsDlgButtonChecked(IDC_CEILING) == BST_CHECKED);
    for (int nId : {(int)IDC_PITCH, (int)IDC_FROM, (int)IDC_ADJUST, (int)IDC_ABSOLUTE, (int)IDC_RELATIVE,
                    (int)IDC_HORIZONTAL})
        vEnable(nId, !bAutomatic);
    vEnable(IDC_TO, !bHorizontal);
}

// The flag marks the copy as the page's own change, so OnChangeTo does not record it as typing.
void CRRoofPlaneDialog::vCopyFromToTo()
{
    m_bCopying = true;
    SetDlgItemText(IDC_TO, strText(this, IDC_FROM));
    m_bCopying = false;
}

void CRRoofPlaneDialog::OnChangeFrom()
{
    if (m_bCopying)
        return;
    // For a new surface the second height follows each keystroke in the first until the user types
    // in the second. After that it follows only while Horizontal is checked.
    const bool bNewSurface = m_pSheet != nullptr && m_pSheet->m_bNewSurface;
    if ((bNewSurface && !m_bToEdited) || IsDlgButtonChecked(IDC_HORIZONTAL) == BST_CHECKED)
        vCopyFromToTo();
}

void CRRoofPlaneDialog::OnChangeTo()
{
    if (!m_bCopying)
        m_bToEdited = true;
}

void CRRoofPlaneDialog::OnKillFocusFrom()
{
    if (IsDlgButtonChecked(IDC_HORIZONTAL) == BST_CHECKED)
        vCopyFromToTo();
}

void CRRoofPlaneDialog::OnHorizontal()
{
    // Clearing the box keeps the copied text and merely opens the second height for editing.
    if (IsDlgButtonChecked(IDC_HORIZONTAL) == BST_CHECKED)
        vCopyFromToTo();
    vUpdateEnabling();
}

void CRRoofPlaneDialog::OnHigherRoof() { vUpdateEnabling(); }

void CRRoofPlaneDialog::OnCeiling() { vUpdateEnabling(); }

void CRRoofPlaneDialog::OnAutomatic()
{
    // The box only ever switches automatic ceilings off.
    CheckDlgButton(IDC_AUTOMATIC, BST_UNCHECKED);
    // Frees the ceiling box and the height controls. If all surfaces were automatic, Ceiling is
    // still ticked, so OnOK makes them plain ceilings unless the user clears that too.
    vUpdateEnabling();
}

void CRRoofPlaneDialog::OnAbsoluteHeight()
{
    CRRoofHeightAbsDlg dlg(this);
    dlg.m_dSlope = std::atof(strText(this, IDC_PITCH));
    // Cancelling leaves the page as it was.
    if (dlg.DoModal() != IDOK)
        return;
    SetDlgItemText(IDC_FROM, dlg.m_strResult);
    if (IsDlgButtonChecked(IDC_HORIZONTAL) == BST_CHECKED)
        vCopyFromToTo();
    m_editBaseHeight1.SetFocus();
    m_editBaseHeight1.SetSel(0, -1);
}

void CRRoofPlaneDialog::OnAdjustHeight()
{
    // Dimension number 0 has no effect in MODE_ADJUST: the heel is looked up only in
    // MODE_RELATIVE, so here it starts at 0.
    CRRoofHeightDlg dlg(0, CRRoofHeightDlg::MODE_ADJUST, this);
    dlg.m_dSlope = std::atof(strText(this, IDC_PITCH));
    if (dlg.DoModal() != IDOK)
        return;
    SetDlgItemText(IDC_ADJUST, dlg.m_strResult);
    if (CEdit* pAdjust = static_cast<CEdit*>(GetDlgItem(IDC_ADJUST)))
    {
        pAdjust->SetFocus();
        pAdjust->SetSel(0, -1);
    }
}

void CRRoofPlaneDialog::OnOK()
{
    // Without a sheet or a record there is nowhere to write, so the page just closes.
    if (m_pSheet == nullptr || m_pSheet->m_pData == nullptr)
    {
        CRPropPage::OnOK();
        return;
    }
    CRSurfaceEditData& record = *m_pSheet->m_pData;
    const CObArray& aSurfaces = m_pSheet->m_aSurfaces;
    if (m_bBaseHeight1Differs)
        m_editBaseHeight1.vNormalize(nNormalizeFull);
    if (m_bBaseHeight2Differs)
        m_editBaseHeight2.vNormalize(nNormalizeFull);
    if (m_bPitchDiffers)
        m_editPitch.vNormalize(nNormalizeFull);

    record.vSetPlaneFlag(m_nPlaneFlag);
    record.vSetHeightP1Flag(m_nHeightP1);
    record.vSetHeightP2Flag(m_nHeightP2);
    record.vSetClipBaseLine(m_nClipBaseLine);
    record.vSetHeightTrFlag(m_nHeightTr);

    // An empty edit means the surfaces keep their own pitches. Without this test atof would turn
    // the empty text into 0 and set that for all of them.
    const CString strPitch = m_editPitch.strGetText();
    if (!strPitch.IsEmpty())
        record.vSetPitch(std::atof(strPitch));
    record.vSetAdjust(std::atof(strText(this, IDC_ADJUST)));
    const bool bHorizontal = IsDlgButtonChecked(IDC_HORIZONTAL) == BST_CHECKED;
    const CString strFrom = m_editBaseHeight1.strGetText();
    const CString strTo = m_editBaseHeight2.strGetText();
    // With Horizontal checked the first height serves for both: "2500" sets both to 2500 whatever
    // the second edit holds. An empty first edit then leaves both heights unset in the record.
    if (!strFrom.IsEmpty())
    {
        record.vSetBaseHeight1(std::atof(strFrom));
        if (bHorizontal)
            record.vSetBaseHeight2(std::atof(strFrom));
    }
    if (!bHorizontal && !strTo.IsEmpty())
        record.vSetBaseHeight2(std::atof(strTo));

    // Stays -1 when no button is selected, so surfaces with differing modes keep them.
    int nMode = -1;
    for (int nId = IDC_SHOW; nId <= IDC_DASH; ++nId)
        if (IsDlgButtonChecked(nId) == BST_CHECKED)
            nMode = nId - IDC_SHOW;

    const UINT nLower = IsDlgButtonChecked(IDC_LOWER);
    const UINT nHigher = IsDlgButtonChecked(IDC_HIGHER);
    const UINT nWall = IsDlgButtonChecked(IDC_WALL);
    const UINT nAutomatic = IsDlgButtonChecked(IDC_AUTOMATIC);
    const UINT nCeiling = IsDlgButtonChecked(IDC_CEILING);
    const UINT nAutofit = IsDlgButtonChecked(IDC_AUTOFIT);
    // For the three clipping flags, an indeterminate box leaves each surface its own value.
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
    {
        CRRoofSurface& s = *pSurface(aSurfaces, i);
        if (nMode >= 0)
            s.m_nUnderlyingLines = (short)nMode;
        if (nLower != BST_INDETERMINATE)
            s.m_bClipHigher = nLower == BST_CHECKED ? 1 : 0;
        if (nHigher != BST_INDETERMINATE)
            s.m_bClipConn = nHigher == BST_CHECKED ? 1 : 0;
        if (nWall != BST_INDETERMINATE)
            s.m_bClipWall = nWall == BST_CHECKED ? 1 : 0;

        // A checked Automatic decides the kind alone; Ceiling and the autofit box are then not
        // looked at.
        if (nAutomatic == BST_CHECKED)
            s.m_nSurfaceKind = CRRoofSurface::KIND_AUTO_CEILING;
        else if (nCeiling != BST_INDETERMINATE)
        {
            // While Automatic is indeterminate, the automatic ceilings in a mixed selection keep
            // their kind. With one automatic ceiling and one roof, pressing OK at once changes
            // neither.
            if (!(nAutomatic == BST_INDETERMINATE && s.m_nSurfaceKind == CRRoofSurface::KIND_AUTO_CEILING))
                s.m_nSurfaceKind = nCeiling == BST_CHECKED ? CRRoofSurface::KIND_CEILING : CRRoofSurface::KIND_ROOF;
            // The autofit flag is written only with Ceiling checked; turning a surface into a roof
            // leaves its flag as it was.
            if (nCeiling == BST_CHECKED && nAutofit != BST_INDETERMINATE)
                s.m_bUseForAutofit = nAutofit == BST_CHECKED;
        }
        else if (nAutomatic == BST_UNCHECKED && s.m_nSurfaceKind == CRRoofSurface::KIND_AUTO_CEILING)
            // Automatic switched off over a mixed selection: those ceilings
            // stay ceilings, the other surfaces keep the types they differ in.
            s.m_nSurfaceKind = CRRoofSurface::KIND_CEILING;
    }
    CRPropPage::OnOK();
}
