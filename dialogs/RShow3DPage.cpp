/*
 * Shows and stores the 3D display options, which live in four places. Display flags pass through
 * m_anFlag, bound to check boxes by a table; project settings are read from and written to the
 * active document's common record; some animation options go to application flags or the profile
 * file; the tolerance, level and pause stay in public members for the caller. OnInitDialog loads
 * the controls and then runs the click handlers once to enable dependent controls. OnOK stores the
 * values and sets m_bChanged where a project setting differs.
 */
#include "dialogs/RShow3DPage.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "drawing/RShowMode.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/AppFlags.h"
#include "project/RCommon.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace show3dpage {

// Pairs a control with a display flag. The flag number is also the index into m_anFlag, so it must
// stay below nFlagSlots (80); the highest here is 76.
struct Binding
{
    int nID;
    int nFlag;
};

// Check boxes of the page and the display flag each shows.
const Binding kBindings[] = {
    {1308, 25}, {1302, 22}, {1303, 19}, {1388, 30}, {1043, 1},  {2346, 76}, {1052, 7},  {1779, 51}, {1510, 41},
    {1304, 23}, {1977, 58}, {1305, 20}, {1473, 38}, {1482, 39}, {2299, 66}, {2300, 67}, {2301, 69}, {2302, 68},
    {1930, 55}, {2173, 62}, {2104, 60}, {1049, 6},  {1306, 24}, {1307, 21}, {3187, 64},
};

constexpr int kZTolerance = 1315;
// Digits, a decimal point and a minus sign.
constexpr WORD kZToleranceKind = 161;
constexpr int kScale = 2114;
constexpr int kTreatment = 1965;
constexpr int kSiteCutOff = 1357;
constexpr int kSiteAdditions = 1702;
constexpr int kDrawCamber = 1563;
constexpr int kChamfer = 1986;
constexpr int kFirstLevel = 1468;
constexpr int kLinesAnimating = 1514;
constexpr int kSteps = 1527;
constexpr int kRate = 1695;
constexpr int kHighlight = 1529;
constexpr int kContourLines = 1980;
constexpr int kFasterDrawing = 2495;

constexpr int kCommonTreatment = 1;
constexpr int kCommonFaster = 43;
constexpr int kCommonSiteCutOff = 192;
constexpr int kCommonCamber = 193;
constexpr int kCommonSiteAdditions = 194;
constexpr int kCommonChamfer = 277;
constexpr int kCommonScale = 140;
constexpr int kFlagContourLines = 9;
constexpr int kFlagFullAnimation = 10;

constexpr const char* kSection = "InfoSettings";

} // namespace show3dpage

BEGIN_MESSAGE_MAP(CRShow3DPage, CRShowVarPage)
    ON_BN_CLICKED(1049, OnTrussOrPanel)
    ON_BN_CLICKED(1930, OnTrussOrPanel)
    ON_BN_CLICKED(1052, OnRoofSurface)
    ON_BN_CLICKED(1779, OnRoofSurface)
    ON_BN_CLICKED(1510, OnRoofSurface)
    ON_BN_CLICKED(1308, OnWall)
    ON_BN_CLICKED(1473, OnBracing)
    ON_BN_CLICKED(2299, OnDecking)
END_MESSAGE_MAP()

CRShow3DPage::CRShow3DPage(CRShowMode* pShowMode) : CRShowVarPage(345, pShowMode)
{
    // The base class is given the addresses of the array's elements, so the array has to stay
    // where it is while the page lives.
    for (const show3dpage::Binding& b : show3dpage::kBindings)
        vAddVar(b.nFlag, &m_anFlag[b.nFlag]);
}

// Positions 0 to 8 give the fractions 1/10, 1/9 and so on to 1/2; position 9 gives 1 and 18 gives
// 10. A position outside the range gives 1.
double CRShow3DPage::dScaleOfSlider(int nPos)
{
    if (nPos < 0 || nPos > 18)
        return 1.0;
    return nPos <= 8 ? 1.0 / (10 - nPos) : (double)(nPos - 8);
}

int CRShow3DPage::nSliderOfScale(double dScale)
{
    // Neighbouring steps lie at least 0.011 apart, so the tolerance of 0.001 fits one step at
    // most. A scale between steps, such as 0.3, falls back to position 9, which is scale 1.
    for (int i = 0; i <= 18; ++i)
        if (std::fabs(dScaleOfSlider(i) - dScale) < 0.001)
            return i;
    return 9;
}

// The slider has three straight parts, finer for short pauses: 1000 ms gives 0, 500 gives 25, 250
// gives 50 and 0 gives 100. Pauses over 1000 ms are held at 0. The division drops the remainder,
// so 333 ms gives position 42, which reads back as 330.
int CRShow3DPage::nSliderOfPause(int nPause)
{
    int nPos;
    if (nPause > 500)
        nPos = 50 - nPause / 20;
    else if (nPause > 250)
        nPos = 75 - nPause / 10;
    else
        nPos = 100 - nPause / 5;
    return std::clamp(nPos, 0, 1000);
}

// Inverse of nSliderOfPause, with the parts meeting at the same places: 25 gives 500 ms, 50 gives
// 250 and 51 gives 245. Change the two together, or a pause would shift each time the page is
// confirmed.
int CRShow3DPage::nPauseOfSlider(int nPos)
{
    if (nPos > 50)
        return 500 - 5 * nPos;
    if (nPos < 26)
        return 1000 - 20 * nPos;
    return 750 - 10 * nPos;
}

void CRShow3DPage::DoDataExchange(CDataExchange* pDX)
{
    CRShowVarPage::DoDataExchange(pDX);
    DDX_Control(pDX, show3dpage::kScale, m_sliderScale);
    DDX_Control(pDX, show3dpage::kSteps, m_sliderSteps);
    DDX_Control(pDX, show3dpage::kRate, m_sliderRate);
    // Uses the same table as the constructor, so a new check box with a display flag needs only a
    // new row there.
    for (const show3dpage::Binding& b : show3dpage::kBindings)
        DDX_Check(pDX, b.nID, m_anFlag[b.nFlag]);
    DDX_Check(pDX, show3dpage::kHighlight, m_bHighlight);
}

bool CRShow3DPage::bChecked(int nID) const { return IsDlgButtonChecked(nID) == BST_CHECKED; }

void CRShow3DPage::vEnable(int nID, bool bOn)
{
    if (CWnd* pWnd = GetDlgItem(nID))
        pWnd->EnableWindow(bOn ? TRUE : FALSE);
}

void CRShow3DPage::vSetCheck(int nID, bool bOn) { CheckDlgButton(nID, bOn ? BST_CHECKED : BST_UNCHECKED); }

void CRShow3DPage::OnTrussOrPanel()
{
    // Brings the members up to date with the click. The enabling below reads the boxes themselves,
    // and a disabled box keeps its check mark, which OnOK still stores.
    UpdateData(TRUE);
    const bool bOn = bChecked(1049) || bChecked(1930);
    for (int nID : {1306, 1307, 1357, 1702, 1563, 1986})
        vEnable(nID, bOn);
}

void CRShow3DPage::OnRoofSurface()
{
    UpdateData(TRUE);
    const bool bOn = bChecked(1052) || bChecked(1779) || bChecked(1510);
    // Besides three check boxes this switches the tolerance edit, 1315, which is of use only while
    // one of the three surfaces is shown.
    for (int nID : {1304, 1305, 1977, 1315})
        vEnable(nID, bOn);
}

void CRShow3DPage::OnWall()
{
    UpdateData(TRUE);
    for (int nID : {1302, 1303, 1388, 1043})
        vEnable(nID, bChecked(1308));
}

void CRShow3DPage::OnBracing()
{
    UpdateData(TRUE);
    vEnable(1482, bChecked(1473));
}

void CRShow3DPage::OnDecking()
{
    UpdateData(TRUE);
    for (int nID : {2300, 2301, 2302})
        vEnable(nID, bChecked(2299));
}

BOOL CRShow3DPage::OnInitDialog()
{
    // The page object can be initialised more than once, so the check is registered only if its
    // control is not listed yet. This comes before the base class sets up the dialog.
    const bool bBound = std::any_of(m_arFlagChecks.begin(), m_arFlagChecks.end(),
                                    [](const auto& check) { return check.first == show3dpage::kContourLines; });
    if (!bBound)
        vAddFlagCheck(show3dpage::kContourLines, show3dpage::kFlagContourLines);
    const BOOL bResult = CRShowVarPage::OnInitDialog();

    m_editZTolerance.bSubclassEdit(show3dpage::kZTolerance, this, show3dpage::kZToleranceKind);
    CString strTolerance;
    strTolerance.Format("%f", m_dZTolerance);
    m_editZTolerance.vSetText(strTolerance, 2);

    if (CKapDoc* pDoc = pGetActiveDoc())
    {
        const CRCommon* pCommon = pDoc->pGetCommon();
        vSetCheck(show3dpage::kSiteCutOff, pCommon->nGetInt(show3dpage::kCommonSiteCutOff) != 0);
        vSetCheck(show3dpage::kDrawCamber, pCommon->nGetInt(show3dpage::kCommonCamber) != 0);
        vSetCheck(show3dpage::kChamfer, pCommon->nGetInt(show3dpage::kCommonChamfer) != 0);
        vSetCheck(show3dpage::kSiteAdditions, pCommon->nGetInt(show3dpage::kCommonSiteAdditions) != 0);
        vSetCheck(show3dpage::kTreatment, pCommon->bGetFlag(show3dpage::kCommonTreatment) != 0);
        // The control need not exist in the dialog template, so both loading and storing ask for
        // it first.
        if (GetDlgItem(show3dpage::kFasterDrawing) != nullptr)
            vSetCheck(show3dpage::kFasterDrawing, pCommon->bGetFlag(show3dpage::kCommonFaster) != 0);
    }

    // The collar level is 4 in the record and the fourth button here.
    if (m_nLevel == 4)
        m_nLevel = 3;
    // Level 4 has become 3 above and selects the fourth button, 1468 + 3 = 1471. A level outside 0
    // to 3 selects the first button.
    const int nButton = m_nLevel >= 0 && m_nLevel <= 3 ? m_nLevel : 0;
    CheckRadioButton(show3dpage::kFirstLevel, show3dpage::kFirstLevel + 3, show3dpage::kFirstLevel + nButton);

    // Setting a check box from code sends no click, so the handlers are called directly. They must
    // come after the boxes are loaded, because they read them and copy them back into the members.
    OnTrussOrPanel();
    OnRoofSurface();
    OnWall();
    OnBracing();
    OnDecking();

    // The box shows the opposite of the stored flag; OnOK inverts it again.
    vSetCheck(show3dpage::kLinesAnimating, !CRAppFlags::pInstance()->bGet(show3dpage::kFlagFullAnimation));

    m_sliderScale.SetRange(0, 18);
    m_sliderScale.SetTicFreq(9);
    CKapDoc* pDoc = pGetActiveDoc();
    // Without a document the scale counts as 1, which puts the slider in the middle at 9. The
    // range is set before the position because the slider keeps its position within the range.
    m_sliderScale.SetPos(nSliderOfScale(pDoc != nullptr ? pDoc->pGetCommon()->dGetReal(show3dpage::kCommonScale)
                                                        : 1.0));
    m_sliderSteps.SetRange(0, 20);
    m_sliderSteps.SetTicFreq(10);
    m_sliderSteps.SetPos(iGetProfileInt(show3dpage::kSection, "AnimationSteps", 10, CKapApp::strGetIniPath(TRUE)));
    m_sliderRate.SetRange(0, 100);
    m_sliderRate.SetTicFreq(25);
    m_sliderRate.SetPos(nSliderOfPause(m_nAnimatePause));
    return bResult;
}

void CRShow3DPage::OnOK()
{
    // The project settings need a document; without one OnOK ends here and stores nothing.
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CRCommon* pCommon = pDoc->pGetCommon();

    m_dZTolerance = atof(m_editZTolerance.strGetText());

    m_nLevel = 0;
    // Reverses the mapping of OnInitDialog: the fourth button, i = 3, is stored as level 4. With
    // no button checked the level is 0.
    for (int i = 0; i < 4; ++i)
        if (bChecked(show3dpage::kFirstLevel + i))
            m_nLevel = i == 3 ? 4 : (short)i;

    const bool bTreatment = bChecked(show3dpage::kTreatment);
    if (bTreatment != (pCommon->bGetFlag(show3dpage::kCommonTreatment) != 0))
        m_bChanged = true;
    pCommon->vSetFlag(show3dpage::kCommonTreatment, bTreatment);

    // Compares before it writes and returns whether the value differed, so the caller can react to
    // real changes only.
    const auto bWriteInt = [&](int nIndex, int nID) {
        const int nValue = bChecked(nID) ? 1 : 0;
        const bool bDiffers = pCommon->nGetInt(nIndex) != nValue;
        pCommon->vSetInt(nIndex, nValue);
        return bDiffers;
    };
    // The three results are taken into variables first. Calls joined directly by || would stop at
    // the first change and leave the other settings unwritten.
    const bool bCutOffChanged = bWriteInt(show3dpage::kCommonSiteCutOff, show3dpage::kSiteCutOff);
    const bool bCamberChanged = bWriteInt(show3dpage::kCommonCamber, show3dpage::kDrawCamber);
    const bool bAdditionsChanged = bWriteInt(show3dpage::kCommonSiteAdditions, show3dpage::kSiteAdditions);
    if (bCutOffChanged || bCamberChanged || bAdditionsChanged)
    {
        // The generated parts carry the cut-off and the additions: deleted,
        // they are read again with the new settings. Members and plates
        // keep both outlines, so the camber alone only changes which one.
        CRObAr* pTrusses = pDoc->pGetTrussAr();
        const bool bCamber = pCommon->nGetInt(show3dpage::kCommonCamber) != 0;
        for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
            if (CRTruss* pTruss = dynamic_cast<CRTruss*>(pTrusses->GetAt(i)))
            {
                // Deleting the parts covers a camber change made at the same time, as the new
                // setting is already in the record. Only a camber change by itself takes the
                // cheaper second way.
                if (bCutOffChanged || bAdditionsChanged)
                    pTruss->vDeleteParts();
                else
                    pTruss->vSetDrawCamber(bCamber);
            }
        m_bChanged = true;
    }
    if (bWriteInt(show3dpage::kCommonChamfer, show3dpage::kChamfer))
        m_bChanged = true;

    CRAppFlags::pInstance()->vSet(show3dpage::kFlagFullAnimation, !bChecked(show3dpage::kLinesAnimating));
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    CString strValue;
    strValue.Format("%i", m_sliderSteps.GetPos());
    bWriteProfileString(show3dpage::kSection, "AnimationSteps", strValue, strIni);

    const double dScale = dScaleOfSlider(m_sliderScale.GetPos());
    // Same tolerance as nSliderOfScale, so rounding in the stored scale does not count as a
    // change.
    if (std::fabs(dScale - pCommon->dGetReal(show3dpage::kCommonScale)) > 0.001)
        m_bChanged = true;
    pCommon->vSetReal(show3dpage::kCommonScale, dScale);

    strValue.Format("%i", bChecked(show3dpage::kHighlight) ? 1 : 0);
    bWriteProfileString(show3dpage::kSection, "HoverHighlight2", strValue, strIni);
    // The pause goes back to the caller through the member and is not written to the profile here.
    m_nAnimatePause = nPauseOfSlider(m_sliderRate.GetPos());

    if (GetDlgItem(show3dpage::kFasterDrawing) != nullptr)
    {
        const bool bFaster = bChecked(show3dpage::kFasterDrawing);
        if (bFaster != (pCommon->bGetFlag(show3dpage::kCommonFaster) != 0))
        {
            pCommon->vSetFlag(show3dpage::kCommonFaster, bFaster);
            m_bChanged = true;
        }
    }
    CRShowVarPage::OnOK();
}
