/*
 * Edits the joist options in three settings: project defaults, the members of a truss sheet, or
 * one joist held in a private sheet for an opening. OnInitDialog hides the controls that do not
 * fit the mode or design code, fills the lists and then loads either settings or members. Handlers
 * keep dependent controls in step, and OnOK writes back along the same split. The mode flags must
 * be set before the window is created. A web type change reaches the members at once, and
 * vAllocate copies web, horn and chase choices from the controls to the project's joists; the
 * other fields wait for OK.
 */
#include "trussprops/RTrussTralvek.h"

#include "app/KapDoc.h"
#include "app/TestFlags.h"
#include "bracing/RBraceSettings.h"
#include "core/RObAr.h"
#include "designlink/DesignProgramState.h"
#include "mainframe/PrimitiveTypeAr.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/DesignCodeTests.h"
#include "project/RCommon.h"
#include "runtime/DlgHelpers.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/TrussType.h"
#include "trussprops/RTrussPref.h"
#include "trussprops/RTrussSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kvtralvek
{
constexpr UINT nEndTypesCt = 65240;
constexpr UINT nJoistPageTitleCt = 65239;
constexpr UINT nEndCutsCt = 62121;
constexpr UINT nEndVerticalsCt = 62152;
constexpr UINT nEndWebOptionsCt = 61943;
constexpr UINT nStrengtheningCt = 61956;
constexpr UINT nGirderFixingCt = 2999;
constexpr UINT nBearingsCt = 33315;
constexpr UINT nMaxDeflectionCaptionCt = 61941;
constexpr UINT nMaxValueCt = 62126;
constexpr UINT nGeneralSectionCt = 63110;
constexpr int nWebsTestFlagCt = 60;
constexpr int nJoistFamilyCt = 8;
// The end-detail pictures of the left end by combo index; the right end's
// follow each by one.
constexpr int anLeftBitmapsCt[4] = {3211, 3205, 3207, 3209};
constexpr int anRightBitmapsCt[4] = {3212, 3206, 3208, 3210};

// The values the page compares over the chosen joists.
enum : int {
    SAME_WEB_TYPE = 102, SAME_LEFT_END = 109, SAME_RIGHT_END = 110, SAME_LEFT_CUT = 135, SAME_RIGHT_CUT = 136,
    SAME_HORN = 167, SAME_SINGLE_CHASE = 179, SAME_STRENGTHENING = 180, SAME_PLATE_ALL = 183, SAME_GIRDER = 186,
};

CComboBox* pJoistCombo(CWnd* pPage, int nId) { return static_cast<CComboBox*>(pPage->GetDlgItem(nId)); }

// Gives 0, the same as a flag that is not set, when the main window has no test flags.
int nTestFlag(int nFlag)
{
    const CRTestFlags* pFlags = CRTestFlags::pOfWindow(AfxGetMainWnd());
    return pFlags != nullptr ? pFlags->nGet((short)nFlag) : 0;
}

bool bIsRafter(const CRTruss* p) { return p->m_Type.m_nFamily == nJoistFamilyCt && p->m_Type.m_nVariant == 1; }

// A segment counts as horizontal when it lies along x, or is too short to tell.
bool bHorizontal(const CGPoint& a, const CGPoint& b)
{
    // Two points this close have no meaningful direction.
    if (std::fabs(b.x - a.x) < 0.0001 && std::fabs(b.y - a.y) < 0.0001)
        return true;
    // atan2 gives -180 to 180 degrees, and negative results are moved up by 360. A rise of 0.5
    // over a run of 10000 is about 0.003 degrees and counts as horizontal; a rise of 1 over the
    // same run is about 0.006 and does not.
    double dAngle = std::atan2(b.y - a.y, b.x - a.x) * 180.0 / M_PI;
    if (dAngle < 0.0)
        dAngle += 360.0;
    // 360 is in the list because a very slight fall, say -0.003 degrees, has just become 359.997.
    for (double d : {0.0, 180.0, 360.0})
        if (std::fabs(dAngle - d) <= 0.005)
            return true;
    return false;
}

// If the bounds ever cross, the lower one wins, because it is applied last.
int nClamp(int n, int nLow, int nHigh) { return std::max(nLow, std::min(nHigh, n)); }
double dClamp(double d, double dLow, double dHigh) { return std::max(dLow, std::min(dHigh, d)); }
} // namespace kvtralvek

using namespace kvtralvek;

// The left end's list goes to OnSymmetry and not to OnEndTypeChange, because a new left type may
// have to be copied to the right end first. The right end never drives the left.
BEGIN_MESSAGE_MAP(CRTrussTralvek, CRPropPage)
    ON_BN_CLICKED(CRTrussTralvek::IDC_SYMMETRY, OnSymmetry)
    ON_CBN_SELCHANGE(CRTrussTralvek::IDC_LEFT_END, OnSymmetry)
    ON_CBN_SELCHANGE(CRTrussTralvek::IDC_RIGHT_END, OnEndTypeChange)
    ON_CBN_SELCHANGE(CRTrussTralvek::IDC_WEB_TYPE, OnWebTypeChange)
    ON_BN_CLICKED(CRTrussTralvek::IDC_VIBRATION, OnVibration)
    ON_BN_CLICKED(CRTrussTralvek::IDC_PLASTER_ACTIVE, OnPlasterActive)
    ON_BN_CLICKED(CRTrussTralvek::IDC_INSTANT_ACTIVE, OnInstantActive)
    ON_EN_KILLFOCUS(CRTrussTralvek::IDC_DEFLECTION_MM, OnDeflectionKillFocus)
    ON_EN_KILLFOCUS(CRTrussTralvek::IDC_DEFLECTION_LX, OnDeflectionKillFocus)
    ON_EN_KILLFOCUS(CRTrussTralvek::IDC_INSET, OnInsetKillFocus)
    ON_EN_KILLFOCUS(CRTrussTralvek::IDC_SPAN_LIMIT, OnSpanLimitKillFocus)
    ON_EN_KILLFOCUS(CRTrussTralvek::IDC_TWO_SPAN_LIMIT, OnSpanLimitKillFocus)
    ON_COMMAND(CRTrussTralvek::IDC_APPLY, OnApplyCommand)
END_MESSAGE_MAP()

CRTrussTralvek::CRTrussTralvek() : CRPropPage(IDD) {}

// Defined here, where CRTrussSheet is a complete type, since destroying the owned sheet requires
// that.
CRTrussTralvek::~CRTrussTralvek() = default;

// Puts the joist into a private sheet, so that the member code can work through pGetHost as it
// does in a real truss sheet. A null joist leaves the selection empty, and vInitMembers and
// vOkMembers then return without doing anything.
void CRTrussTralvek::vPrepareForOpening(CRTruss* pJoist)
{
    m_bOpeningMode = 1;
    m_bSettingsMode = 0;
    m_pOwnSheet = std::make_unique<CRTrussSheet>();
    if (pJoist != nullptr)
        m_pOwnSheet->m_aTrusses.Add(pJoist);
}

void CRTrussTralvek::vUseJoistTitle()
{
    CString strTitle;
    strTitle.LoadString(nJoistPageTitleCt);
    // The page header keeps only a pointer to the text, so the shortened title lives in a member
    // that must outlast the header's use and must not be changed in between.
    m_strCaption = strTitle.Left(15);
    m_psp.pszTitle = m_strCaption;
    m_psp.dwFlags |= PSP_USETITLE;
}

// Null when the page sits in some other kind of sheet, so callers test it before touching members.
CRTrussSheet* CRTrussTralvek::pGetHost() const
{
    if (m_bOpeningMode)
        return m_pOwnSheet.get();
    return dynamic_cast<CRTrussSheet*>(m_pSheet);
}

// The codes for which the web direction, bearing and deflection options apply. The FO and MP codes
// are a subset, so a true bFOMPCodes implies a true result here.
bool CRTrussTralvek::bVibrationCodes(CKapDoc* pDoc) const
{
    const int nCode = pDoc->eDesignCode;
    return nCode == 3 || bIsCodeFO(nCode) || bIsCodeMP(nCode);
}

bool CRTrussTralvek::bFOMPCodes(CKapDoc* pDoc) const
{
    const int nCode = pDoc->eDesignCode;
    return bIsCodeFO(nCode) || bIsCodeMP(nCode);
}

// A web type of -1, meaning nothing chosen, fails the range test and gives false.
bool CRTrussTralvek::bUseWebsByCode(CKapDoc* pDoc, int nWebType) const
{
    return bIsUKCodeValue(pDoc->eDesignCode) && nWebType >= 0 && nWebType <= 3;
}

// Showing a control also enables it. Code that wants a visible but disabled control must therefore
// disable it after this call. Ids that are not in the dialog are passed over.
void CRTrussTralvek::vShowHide(int nId, bool bShow)
{
    if (CWnd* p = GetDlgItem(nId))
    {
        p->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
        p->EnableWindow(bShow);
    }
}

// Decides whether the first end type, the top chord support, may be used at this end. It needs a
// joist without the joist flag, and a truss linked at that end must not carry the flag either; an
// end with no linked truss qualifies. In opening mode it is refused outright.
bool CRTrussTralvek::bEndAllowsTcSupport(CRTruss* pJoist, int nEnd) const
{
    if (m_bOpeningMode || pJoist == nullptr || pJoist->bGetJoistFlag())
        return false;
    const CRTruss* pLinked = pJoist->pFindTrussAtEnd(pGetActiveDoc(), (short)nEnd);
    return pLinked == nullptr || !pLinked->bGetJoistFlag();
}

void CRTrussTralvek::DoDataExchange(CDataExchange* pDX)
{
    // The four combo members get their windows here, so they can be used only after the base class
    // OnInitDialog has run the data exchange.
    CRPropPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_INTERNAL_BEARING, m_comboBearing);
    DDX_Control(pDX, IDC_END_WEB_OPTION, m_comboEndWeb);
    DDX_Control(pDX, IDC_WEB_STRENGTHENING, m_comboStrengthening);
    DDX_Control(pDX, IDC_GIRDER_FIXING, m_comboGirder);
}

void CRTrussTralvek::vHideByMode()
{
    // These are the ids to hide, one list for each mode. Opening mode is tested first and wins
    // over settings mode. Later steps of OnInitDialog may show a control again, so this must stay
    // ahead of them.
    static const int anOpening[] = {1273, 1276, 1123, 1278, 1919, 1277, 1819, 1279, 1959, 1280, 1973, 2124, 1288,
                                    2123, 1289, 1290, 3193, 1286, 3194, 1287, 3195, 2080, 1291, 2119, 1292, 3196,
                                    1293, 3197, 1294, 3198, 3183, 3186, 3213, 1284, 1993, 3214, 2196, 1296, 3204,
                                    3221, 2172, 3222, 2289, 2292, 2202, 3223, 2208, 2195, 2198, 3252, 2998};
    static const int anSettings[] = {1272, 1847, 3185, 3184};
    static const int anTruss[] = {1273, 1276, 1123, 1278, 1919, 1277, 1819, 1279, 1959, 1280, 1973, 2124, 1288,
                                  2123, 3245, 3246, 3244, 3247, 1289, 1290, 3193, 1286, 3194, 1287, 3195, 2080,
                                  1291, 2119, 1292, 3196, 1293, 3197, 1294, 3198, 3183, 3186, 3224, 3227, 3225,
                                  33396, 33397, 3253, 3254};
    auto hide = [this](const int* pIds, size_t n) {
        for (size_t i = 0; i < n; ++i)
            vShowHide(pIds[i], false);
    };
    if (m_bOpeningMode)
        hide(anOpening, std::size(anOpening));
    else if (m_bSettingsMode)
        hide(anSettings, std::size(anSettings));
    else
        hide(anTruss, std::size(anTruss));
}

// The order matters: lists are filled before the loaders select in them, edits are attached before
// they receive values, and the dependent states are worked out last from what was loaded.
BOOL CRTrussTralvek::OnInitDialog()
{
    vHideByMode();
    CRPropPage::OnInitDialog();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return TRUE;
    CRCommon* c = pDoc->pGetCommon();
    vShowHide(IDC_USE_WEBS, false);
    // The box for the webs appears only under these codes and with test flag 60 set. In other
    // cases bUseWebsByCode decides in its place.
    if (bVibrationCodes(pDoc))
    {
        if (nTestFlag(nWebsTestFlagCt) != 0)
            vShowHide(IDC_USE_WEBS, true);
    }
    else
    {
        for (int nId : {int(IDC_WEBS_FROM_BOTTOM), int(IDC_ALTERNATE_WEB), int(IDC_INTERNAL_BEARING), 2292})
            vShowHide(nId, false);
        // Opening the page under a code without these options already changes the project: flag 30
        // is cleared, so the hidden alternate web box is loaded unchecked.
        c->vSetFlag(30, 0);
    }
    vFillComboFromStrings(nEndCutsCt, pJoistCombo(this, IDC_LEFT_CUT), TRUE, FALSE, FALSE, "");
    vFillComboFromStrings(nEndCutsCt, pJoistCombo(this, IDC_RIGHT_CUT), TRUE, FALSE, FALSE, "");
    vFillComboFromStrings(nBearingsCt, &m_comboBearing, TRUE, FALSE, FALSE, "");
    vFillComboFromStrings(nEndWebOptionsCt, &m_comboEndWeb, TRUE, FALSE, FALSE, "|");
    // The selections made here are starting values. They remain if the loader returns early for
    // lack of members.
    m_comboEndWeb.SetCurSel(0);
    vFillComboFromStrings(nStrengtheningCt, &m_comboStrengthening, TRUE, FALSE, FALSE, "|");
    m_comboStrengthening.SetCurSel(1);
    vFillComboFromStrings(nGirderFixingCt, &m_comboGirder, TRUE, FALSE, FALSE, "|");
    m_comboGirder.SetCurSel(0);

    m_editWidth1.bSubclassEdit(IDC_WIDTH_1PLY, this, 1);
    m_editWidth2.bSubclassEdit(IDC_WIDTH_2PLY, this, 1);
    m_editMinBlock.bSubclassEdit(IDC_MIN_BLOCK, this, 1);
    m_editZLevel.bSubclassEdit(IDC_ZLEVEL, this, 161);
    m_editDeflectionMm.bSubclassEdit(IDC_DEFLECTION_MM, this, 1);
    m_editDeflectionLx.bSubclassEdit(IDC_DEFLECTION_LX, this, 1);
    m_editInstantJoist.bSubclassEdit(IDC_INSTANT_JOIST, this, 1);
    m_editInstantTrimmers.bSubclassEdit(IDC_INSTANT_TRIMMERS, this, 1);
    m_editInstantLx.bSubclassEdit(IDC_INSTANT_LX, this, 1);
    m_editSpanLimit.bSubclassEdit(IDC_SPAN_LIMIT, this, 1);
    m_editTwoSpanLimit.bSubclassEdit(IDC_TWO_SPAN_LIMIT, this, 1);
    m_editInset.bSubclassEdit(IDC_INSET, this, 1);
    // Relies on the three chip ids, and likewise the three plaster ids, being consecutive numbers.
    for (int i = 0; i < 3; ++i)
    {
        m_editChip[i].bSubclassEdit(IDC_CHIP_THICKNESS + i, this, 1);
        m_editPlaster[i].bSubclassEdit(IDC_PLASTER_THICKNESS + i, this, 1);
    }
    m_editHorn.bSubclassEdit(IDC_HORN, this, 1);
    m_editRightHorn.bSubclassEdit(IDC_RIGHT_HORN, this, 1);
    m_editFloorVibration.bSubclassEdit(IDC_FLOOR_VIBRATION, this, 33);
    m_editSpanLimit.vSetMin(0.0, FALSE);
    m_editSpanLimit.vSetMax(4000.0, TRUE);
    // vInitSettings brings this label back for the FO and MP codes.
    vShowHide(IDC_WNET_LABEL, false);
    m_pictureLeft.SubclassDlgItem(IDC_LEFT_PICTURE, this);
    m_pictureRight.SubclassDlgItem(IDC_RIGHT_PICTURE, this);

    if (m_bSettingsMode)
        vInitSettings(pDoc);
    else
        vInitMembers(pDoc);
    // From here on bValidate checks the fields; before this point they may not hold values yet.
    m_bInitialised = 1;
    // The two limits share one place: under every code one pair stands
    // there, as the box chooses it, never both over each other.
    vOnVibrationCheck();
    // Setting a check box from code sends no click, so the plaster field's enabled state is set
    // explicitly.
    OnPlasterActive();
    return TRUE;
}

// Keeps the two-span limit from falling below the single one by making the single limit its
// minimum. With 3600 and 4000, the second field accepts nothing under 3600.
void CRTrussTralvek::vShowSpanLimits(int nSingle, int nDouble)
{
    m_editSpanLimit.vSetInt(nSingle);
    m_editTwoSpanLimit.vSetInt(nDouble);
    m_editTwoSpanLimit.vSetMin(nSingle, nSingle < 4000);
}

void CRTrussTralvek::vInitSettings(CKapDoc* pDoc)
{
    CRCommon* c = pDoc->pGetCommon();
    vFillComboFromStrings(nEndTypesCt, pJoistCombo(this, IDC_LEFT_END), TRUE, FALSE, FALSE, "");
    vFillComboFromStrings(nEndTypesCt, pJoistCombo(this, IDC_RIGHT_END), TRUE, FALSE, FALSE, "");
    // Item data is the index plus 1, so that 0 is free to mean no selection in nSelectedEndType.
    for (int nId : {int(IDC_LEFT_END), int(IDC_RIGHT_END)})
    {
        CComboBox* pCombo = pJoistCombo(this, nId);
        for (int i = 0; i < pCombo->GetCount(); ++i)
            pCombo->SetItemData(i, DWORD_PTR(i + 1));
    }
    // Settings 243 and 244 hold codes, not list positions. vOkSettings converts back with
    // nJoistEndCodeFromIndex.
    pJoistCombo(this, IDC_LEFT_END)->SetCurSel(nJoistEndTypeFromCode(c->nGetInt(243)));
    pJoistCombo(this, IDC_RIGHT_END)->SetCurSel(nJoistEndTypeFromCode(c->nGetInt(244)));
    // The cuts are numbered the other way round from the end types: 269 is the right end and 270
    // the left.
    pJoistCombo(this, IDC_RIGHT_CUT)->SetCurSel(c->nGetInt(269));
    pJoistCombo(this, IDC_LEFT_CUT)->SetCurSel(c->nGetInt(270));
    // Must follow the cut selections, because an end of type 1 overrides its cut with the first
    // entry.
    vOnEndTypeChange();
    vFillComboFromStrings(nEndVerticalsCt, pJoistCombo(this, IDC_END_VERTICALS), TRUE, TRUE, FALSE, "");
    iSelectComboByData(pJoistCombo(this, IDC_END_VERTICALS), c->nGetInt(264));
    vFillLMWebTypeCombo(pJoistCombo(this, IDC_WEB_TYPE));
    iSelectComboByData(pJoistCombo(this, IDC_WEB_TYPE), c->nGetInt(231));

    m_editWidth1.vSetInt(c->nGetInt(252));
    m_editWidth2.vSetInt(c->nGetInt(256));
    m_editMinBlock.vSetInt(c->nGetInt(347));
    m_editHorn.vSetInt(c->nGetInt(332));
    CheckDlgButton(IDC_SINGLE_CHASE, c->bGetFlag(36));
    CheckDlgButton(IDC_PLATE_ALL, c->bGetFlag(39));
    m_editInset.vSetValue(c->dGetReal(105), 1);
    // Entry 6 exists only if the array has at least seven values. Otherwise the level stays blank,
    // and vOkSettings skips it by the same test.
    if (CRPrimitiveTypeAr<double>* pValues = pDoc->pGetRealArray(57); pValues != nullptr && pValues->GetSize() > 6)
    {
        CString str;
        str.Format("%.1f", pValues->GetAt(6));
        SetDlgItemText(IDC_ZLEVEL, str);
    }

    const bool bFOMP = bFOMPCodes(pDoc);
    // The vibration box and its two limits are kept in separate settings per code group: 342, 344
    // and 343 for FO and MP, 319, 268 and 317 for the remaining code. vOkSettings has to use the
    // same split.
    if (bVibrationCodes(pDoc))
    {
        CheckDlgButton(IDC_WEBS_FROM_BOTTOM, c->nGetInt(327) != 0);
        m_comboBearing.SetCurSel(c->nGetInt(329));
        if (bFOMP)
        {
            CheckDlgButton(IDC_INSTANT_ACTIVE, c->nGetInt(355) != 0);
            // Stored values outside 1 to 50 are shown at the nearest bound, so an unset 0 appears
            // as 1.0. vOkSettings applies the same range again.
            m_editInstantJoist.vSetValue(dClamp(c->dGetReal(164), 1.0, 50.0), 1);
            m_editInstantTrimmers.vSetValue(dClamp(c->dGetReal(165), 1.0, 50.0), 1);
            m_editInstantLx.vSetInt(std::max<int>(c->nGetInt(365), 250));
            // Called after the box is set, since it enables the three fields from the box's state.
            OnInstantActive();
            CString strCaption;
            strCaption.LoadString(nMaxDeflectionCaptionCt);
            SetDlgItemText(IDC_VIBRATION, strCaption);
            CheckDlgButton(IDC_VIBRATION, c->nGetInt(342) != 0);
            m_editDeflectionMm.vSetInt(c->nGetInt(344));
            m_editDeflectionLx.vSetInt(c->nGetInt(343));
        }
        else
        {
            CheckDlgButton(IDC_VIBRATION, c->nGetInt(319) != 0);
            m_editDeflectionMm.vSetInt(c->nGetInt(268));
            m_editDeflectionLx.vSetInt(c->nGetInt(317));
        }
    }
    if (bFOMP)
    {
        vShowHide(IDC_WNET_LABEL, true);
        m_editFloorVibration.vSetValue(c->dGetReal(160), 2);
    }
    else
    {
        vShowHide(IDC_FLOOR_VIBRATION, false);
        vShowHide(1296, false);
    }
    // Both limits are passed together because the first becomes the minimum of the second.
    vShowSpanLimits(c->nGetInt(322), c->nGetInt(341));
    // The three chip fields use settings 128 to 130 and the three plaster fields 141 to 143, in
    // the order of their ids.
    for (int i = 0; i < 3; ++i)
    {
        m_editChip[i].vSetValue(c->dGetReal(128 + i), 1);
        m_editPlaster[i].vSetValue(c->dGetReal(141 + i), 1);
    }
    CheckDlgButton(IDC_GLUED, c->nGetInt(310) != 0);
    CheckDlgButton(IDC_PLASTER_ACTIVE, c->nGetInt(318) != 0);
    const int nEndWeb = c->nGetInt(145);
    // A stored value outside 1 to 3 selects the first entry, so the combo is never left without a
    // selection.
    m_comboEndWeb.SetCurSel(nEndWeb >= 1 && nEndWeb <= 3 ? nEndWeb : 0);
    m_comboStrengthening.SetCurSel(c->nGetInt(346) != 0 ? 1 : 0);
    const int nGirder = c->nGetInt(363);
    m_comboGirder.SetCurSel(nGirder == 0 || nGirder == 1 ? nGirder : 0);
    CheckDlgButton(IDC_ALTERNATE_WEB, c->bGetFlag(30));
}

// Fills the page from the first member. For most fields bIdentical is asked first, so a value the
// members do not share is left unselected or blank, or falls back to the project's default. Some
// fields, such as the bearing and the span limits, come from the first member without a
// comparison.
void CRTrussTralvek::vInitMembers(CKapDoc* pDoc)
{
    CRCommon* c = pDoc->pGetCommon();
    CRTrussSheet* pHost = pGetHost();
    if (pHost == nullptr || pHost->m_aTrusses.GetSize() == 0 || pHost->m_aTrusses.pGetTruss(0) == nullptr)
        return;
    CRTrussAr& aSel = pHost->m_aTrusses;
    CRTruss& first = *aSel.pGetTruss(0);

    // One member that is not a rafter is enough to clear bAllRafters and hide the cut fields. The
    // horn depends on the rafters alone: one sloped stretch between neighbouring supports rules it
    // out.
    bool bAllRafters = true, bHornAllowed = true;
    for (INT_PTR i = 0; i < aSel.GetSize(); ++i)
    {
        CRTruss* p = aSel.pGetTruss(i);
        if (p == nullptr || !bIsRafter(p))
        {
            bAllRafters = false;
            continue;
        }
        CGPointArray aPoints;
        p->vGetEndSupports(pDoc, aPoints, 0);
        // The loop also tests bHornAllowed, so a later horizontal segment or a later member cannot
        // set it back to true.
        for (INT_PTR k = 1; k < aPoints.GetSize() && bHornAllowed; ++k)
            bHornAllowed = bHorizontal(aPoints[k - 1], aPoints[k]);
    }

    for (int nEnd = 0; nEnd < 2; ++nEnd)
    {
        CComboBox* pCombo = pJoistCombo(this, nEnd == 0 ? IDC_LEFT_END : IDC_RIGHT_END);
        vFillComboFromStrings(nEndTypesCt, pCombo, TRUE, FALSE, FALSE, "");
        for (int i = 0; i < pCombo->GetCount(); ++i)
            pCombo->SetItemData(i, DWORD_PTR(i + 1));
        // Removing the first item shifts the positions but not the item data: position 0 then
        // carries type 2. That is why end types are selected and read by data and not by index.
        if (!bEndAllowsTcSupport(&first, nEnd))
            pCombo->DeleteString(0);
        // nGetEndType counts from 0, the item data from 1. Member type 2 therefore selects the
        // item with data 3.
        if (first.bIdentical(nEnd == 0 ? SAME_LEFT_END : SAME_RIGHT_END, &aSel))
            iSelectComboByData(pCombo, first.nGetEndType((short)nEnd) + 1);
        // Only a list that still has its four items loses the last one; a list already shortened
        // at the top keeps it.
        if (!bHornAllowed && pCombo->GetCount() == 4)
            pCombo->DeleteString(3);
    }
    if (first.bIdentical(SAME_RIGHT_CUT, &aSel))
        pJoistCombo(this, IDC_RIGHT_CUT)->SetCurSel(first.m_nRafterEnd[1]);
    if (first.bIdentical(SAME_LEFT_CUT, &aSel))
        pJoistCombo(this, IDC_LEFT_CUT)->SetCurSel(first.m_nRafterEnd[0]);
    CComboBox* pLeft = pJoistCombo(this, IDC_LEFT_END);
    CComboBox* pRight = pJoistCombo(this, IDC_RIGHT_END);
    // The ends offer the same items only with the same end types in the
    // same order: a T/c sup taken from one end and a horn from the other
    // leave as many items but not the same.
    bool bSameItems = pLeft->GetCount() == pRight->GetCount();
    for (int i = 0; bSameItems && i < pLeft->GetCount(); ++i)
        bSameItems = pLeft->GetItemData(i) == pRight->GetItemData(i);
    // Comparing positions is enough here, because the two lists have just been found equal item by
    // item.
    if (bSameItems)
        CheckDlgButton(IDC_SYMMETRY, pLeft->GetCurSel() >= 0 && pLeft->GetCurSel() == pRight->GetCurSel());
    else
    {
        CheckDlgButton(IDC_SYMMETRY, BST_UNCHECKED);
        // Without equal lists, a type chosen on the left might not exist on the right, so symmetry
        // is not offered.
        GetDlgItem(IDC_SYMMETRY)->EnableWindow(FALSE);
    }
    vOnSymmetry();

    // The first member's web data is refreshed from its design file before the web type is
    // compared and shown below. Moved after that comparison, this step would leave the page
    // showing the older value. An opening's joist is not read from a file.
    if (!m_bOpeningMode)
    {
        const CString strFile = first.GetDesignFileName(pDoc);
        const int nWebType = nGetLMWebType("Tralvek", strFile);
        first.vSetJoistWebType(nWebType);
        // With the test flag set, the file decides and setting 326 serves as the default; without
        // it, the design code and web type decide.
        if (nTestFlag(nWebsTestFlagCt) != 0)
            first.vSetUseLMWebs(iGetProfileInt("Tralvek", "UseLMWebs", c->nGetInt(326), strFile) == 1);
        else
            first.vSetUseLMWebs(bUseWebsByCode(pDoc, nWebType));
        first.vSetJoistAttic(iGetProfileInt("Tralvek", "QvnAttic", 0, strFile) == 1 ? 1 : 0);
    }

    CComboBox* pWebs = pJoistCombo(this, IDC_WEB_TYPE);
    vFillLMWebTypeCombo(pWebs);
    // An opening shows the joist's web type but does not let the user change it here.
    if (m_bOpeningMode)
        pWebs->EnableWindow(FALSE);
    if (first.bIdentical(SAME_WEB_TYPE, &aSel))
        iSelectComboByData(pWebs, first.nGetJoistWebType());
    // Left blank when the distances differ, and vOkMembers takes a blank to mean no change.
    if (first.bIdentical(SAME_HORN, &aSel))
        m_editRightHorn.vSetInt(first.m_nHornDistance);
    // A plain check box cannot show a mixed state, so members that differ get the project's
    // default here, and OK then gives them all what the box shows.
    CheckDlgButton(IDC_SINGLE_CHASE,
                   first.bIdentical(SAME_SINGLE_CHASE, &aSel) ? first.m_bSingleChaseVertical : c->bGetFlag(36));
    CheckDlgButton(IDC_PLATE_ALL, first.bIdentical(SAME_PLATE_ALL, &aSel) ? first.m_bPlateAllVertical : c->bGetFlag(39));

    if (bVibrationCodes(pDoc))
    {
        CheckDlgButton(IDC_WEBS_FROM_BOTTOM, first.m_bBottomToTopWebbing != 0);
        m_comboBearing.SetCurSel(first.m_nInternalSupportType);
        CheckDlgButton(IDC_ALTERNATE_WEB, first.m_bAlternateWeb != 0);
        m_editInset.vSetValue(first.m_dBCInset, 1);
        // This writes web type and web use to the members, not just to the page, and it does so
        // while the page is opening.
        vOnWebTypeChange();
    }
    const int nDefaultStrengthening = c->nGetInt(346) != 0 ? 1 : 0;
    const int nDefaultGirder = c->nGetInt(363) == 1 ? 1 : 0;
    // The clamp keeps a stored number outside the list from clearing the selection.
    m_comboStrengthening.SetCurSel(first.bIdentical(SAME_STRENGTHENING, &aSel)
                                       ? nClamp(first.m_nWebStrengthening[0], 0, 1)
                                       : nDefaultStrengthening);
    m_comboGirder.SetCurSel(first.bIdentical(SAME_GIRDER, &aSel) ? nClamp(first.m_bGirderFixing, 0, 1) : nDefaultGirder);
    m_comboEndWeb.SetCurSel(nClamp(first.m_nAddThinWebs, 0, 3));
    // The cuts at the ends belong to rafters, so a single other member in the selection hides both
    // lists and their labels.
    if (!bAllRafters)
        for (int nId : {1281, 1282, 1283, int(IDC_LEFT_CUT), int(IDC_RIGHT_CUT)})
            vShowHide(nId, false);
    vShowSpanLimits(first.m_nSpanLimitSB, first.m_nSpanLimitTwoSB);
    m_editFloorVibration.vSetValue(c->dGetReal(160), 2);
    // The floor vibration value is the project's, so here it is shown but cannot be edited; other
    // codes hide it.
    if (bFOMPCodes(pDoc))
        GetDlgItem(IDC_FLOOR_VIBRATION)->EnableWindow(FALSE);
    else
    {
        vShowHide(IDC_FLOOR_VIBRATION, false);
        vShowHide(1296, false);
    }
}

// Returns 1 to 4 for a chosen end type, or 0 when nothing is selected or the control is missing.
int CRTrussTralvek::nSelectedEndType(int nId) const
{
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(nId));
    const int nSel = pCombo != nullptr ? pCombo->GetCurSel() : CB_ERR;
    return nSel == CB_ERR ? 0 : int(pCombo->GetItemData(nSel));
}

void CRTrussTralvek::OnSymmetry() { vOnSymmetry(); }
void CRTrussTralvek::OnEndTypeChange() { vOnEndTypeChange(); }
void CRTrussTralvek::OnWebTypeChange() { vOnWebTypeChange(); }
void CRTrussTralvek::OnVibration() { vOnVibrationCheck(); }

// In settings mode the two ends are independent and only the pictures and cuts are refreshed.
// Otherwise a checked box locks the right list and copies the left type into it.
void CRTrussTralvek::vOnSymmetry()
{
    if (!m_bSettingsMode)
    {
        const bool bSymmetric = IsDlgButtonChecked(IDC_SYMMETRY) == BST_CHECKED;
        GetDlgItem(IDC_RIGHT_END)->EnableWindow(!bSymmetric);
        // Selected by item data because that is the type itself. A selection made from code sends
        // no change message, hence the direct call below.
        if (bSymmetric)
            iSelectComboByData(pJoistCombo(this, IDC_RIGHT_END), nSelectedEndType(IDC_LEFT_END));
    }
    vOnEndTypeChange();
}

// Brings the picture and the cut list of both ends into line with the chosen types. Type 2, for
// instance, shows 3205 on the left and 3206 on the right. With no type chosen, the previous
// picture stays.
void CRTrussTralvek::vOnEndTypeChange()
{
    for (int nEnd = 0; nEnd < 2; ++nEnd)
    {
        const int nType = nSelectedEndType(nEnd == 0 ? IDC_LEFT_END : IDC_RIGHT_END);
        CGPicture& picture = nEnd == 0 ? m_pictureLeft : m_pictureRight;
        CComboBox* pCut = pJoistCombo(this, nEnd == 0 ? IDC_LEFT_CUT : IDC_RIGHT_CUT);
        if (nType >= 1 && nType <= 4 && picture.m_hWnd != nullptr)
        {
            picture.vSetBitmap((nEnd == 0 ? anLeftBitmapsCt : anRightBitmapsCt)[nType - 1], 0, false);
            picture.Invalidate();
        }
        // A joist hanging on its top chord is cut vertical.
        pCut->EnableWindow(nType != 1);
        if (nType == 1)
            pCut->SetCurSel(0);
    }
}

// Applies the web type at once to the chosen joists and those of the same mark, so Cancel on its
// own does not take it back here. Settings mode changes no members at this point.
void CRTrussTralvek::vOnWebTypeChange()
{
    if (m_bSettingsMode)
        return;
    CKapDoc* pDoc = pGetActiveDoc();
    CRTrussSheet* pHost = pGetHost();
    if (pDoc == nullptr || pHost == nullptr)
        return;
    int nWebType = iGetComboSelData(pJoistCombo(this, IDC_WEB_TYPE));
    // With nothing selected the list gives a negative value, and type 2 stands in for it.
    // vAllocate uses the same substitute.
    if (nWebType < 0)
        nWebType = 2;
    const bool bUseWebs = nTestFlag(nWebsTestFlagCt) != 0 ? IsDlgButtonChecked(IDC_USE_WEBS) == BST_CHECKED
                                                          : bUseWebsByCode(pDoc, nWebType);
    CRTrussAr aSameMark;
    pHost->vCollectSameMark(aSameMark, false);
    for (CRTrussAr* pList : {&pHost->m_aTrusses, &aSameMark})
        for (INT_PTR i = 0; i < pList->GetSize(); ++i)
            if (CRTruss* p = pList->pGetTruss(i))
            {
                p->vSetJoistWebType(nWebType);
                p->vSetUseLMWebs(bUseWebs);
            }
}

void CRTrussTralvek::vOnVibrationCheck()
{
    CWnd* pBox = GetDlgItem(IDC_VIBRATION);
    CKapDoc* pDoc = pGetActiveDoc();
    // The box's own state: while the page opens, the page itself is not
    // shown yet.
    if (pBox == nullptr || (pBox->GetStyle() & WS_VISIBLE) == 0 || pDoc == nullptr)
        return;
    const bool bChecked = IsDlgButtonChecked(IDC_VIBRATION) == BST_CHECKED;
    // The two limits share one place; under the FO/MP codes the box asks for
    // the l/x limit under the millimetre label.
    const bool bShowLx = bChecked;
    // The number field is the same for both code groups; only the labels are swapped. A checked
    // box shows the l/x field in either branch, an unchecked box the millimetre field.
    if (bFOMPCodes(pDoc))
    {
        vShowHide(IDC_DEFLECTION_MM_LABEL, bShowLx);
        vShowHide(IDC_DEFLECTION_LX, bShowLx);
        vShowHide(IDC_DEFLECTION_LX_LABEL, !bShowLx);
        vShowHide(IDC_DEFLECTION_MM, !bShowLx);
    }
    else
    {
        vShowHide(IDC_DEFLECTION_LX_LABEL, bShowLx);
        vShowHide(IDC_DEFLECTION_LX, bShowLx);
        vShowHide(IDC_DEFLECTION_MM_LABEL, !bShowLx);
        vShowHide(IDC_DEFLECTION_MM, !bShowLx);
    }
}

void CRTrussTralvek::OnDeflectionKillFocus() { vCheckDeflection(); }

// Checks only the limit the vibration box currently selects, and only outside the FO and MP codes.
// An l/x value of 300 is raised to 333 without a word, while 20 mm is cut to 14 mm with a message.
void CRTrussTralvek::vCheckDeflection()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || bFOMPCodes(pDoc))
        return;
    if (IsDlgButtonChecked(IDC_VIBRATION) == BST_CHECKED)
    {
        // A larger x means a smaller permitted deflection, so 333 is a lower bound here while 14
        // mm is an upper one.
        if (m_editDeflectionLx.nGetInt() < 333)
            m_editDeflectionLx.vSetInt(333);
    }
    else if (m_editDeflectionMm.nGetInt() > 14)
    {
        m_editDeflectionMm.vSetInt(14);
        CString strFormat, strText;
        strFormat.LoadString(nMaxValueCt);
        strText.Format(strFormat, "14 mm");
        AfxMessageBox(strText);
    }
}

// The result is not needed on leaving the field, because the check has already put the value
// right.
void CRTrussTralvek::OnInsetKillFocus() { (void)bCheckInset(); }

// Applies to the project defaults only. An entry of 180 is replaced by 150, the user is told, and
// the result is false; a second call then finds 150 and returns true.
bool CRTrussTralvek::bCheckInset()
{
    if (!m_bSettingsMode)
        return true;
    if (m_editInset.dGetValue() > 150.0)
    {
        SetDlgItemText(IDC_INSET, "150");
        CString strFormat, strText;
        strFormat.LoadString(nMaxValueCt);
        strText.Format(strFormat, "150 mm");
        AfxMessageBox(strText);
        return false;
    }
    return true;
}

// A page whose fields were never filled has nothing to check and must not block the sheet.
bool CRTrussTralvek::bValidate()
{
    if (!m_bInitialised)
        return true;
    return bCheckInset();
}

void CRTrussTralvek::OnSpanLimitKillFocus()
{
    // The minimum of the two-span field is held at 4000 even if the single limit is typed higher;
    // the typed text itself is capped only when OK is pressed.
    const int nSingle = std::min(m_editSpanLimit.nGetInt(), 4000);
    m_editTwoSpanLimit.vSetMin(nSingle, m_editSpanLimit.nGetInt() < 4000);
}

void CRTrussTralvek::OnPlasterActive()
{
    GetDlgItem(IDC_PLASTER_EMODULUS)->EnableWindow(IsDlgButtonChecked(IDC_PLASTER_ACTIVE) == BST_CHECKED);
}

// The three values only count while the box is checked, so they are locked otherwise. Their
// contents remain.
void CRTrussTralvek::OnInstantActive()
{
    const BOOL bOn = IsDlgButtonChecked(IDC_INSTANT_ACTIVE) == BST_CHECKED;
    for (int nId : {int(IDC_INSTANT_JOIST), int(IDC_INSTANT_TRIMMERS), int(IDC_INSTANT_LX)})
        GetDlgItem(nId)->EnableWindow(bOn);
}

void CRTrussTralvek::OnApplyCommand() { vAllocate(); }

void CRTrussTralvek::OnOK()
{
    CRPropPage::OnOK();
    CKapDoc* pDoc = pGetActiveDoc();
    // A property page gets its window when it is first shown. Without one there are no fields to
    // read, and writing would replace stored values with nothing.
    if (m_hWnd == nullptr || pDoc == nullptr)
        return;
    if (m_bSettingsMode)
        vOkSettings(pDoc);
    else
        vOkMembers(pDoc);
}

void CRTrussTralvek::vOkSettings(CKapDoc* pDoc)
{
    CRCommon* c = pDoc->pGetCommon();
    for (int nEnd = 0; nEnd < 2; ++nEnd)
    {
        const int nIndex = pJoistCombo(this, nEnd == 0 ? IDC_LEFT_END : IDC_RIGHT_END)->GetCurSel();
        const int nSetting = nEnd == 0 ? 243 : 244;
        // An unchanged choice is not written, so the stored code stays exactly as it was, even if
        // another code would give the same list position.
        if (nIndex >= 0 && nIndex != nJoistEndTypeFromCode(c->nGetInt(nSetting)))
            c->vSetInt(nSetting, nJoistEndCodeFromIndex(nIndex));
    }
    // GetCurSel gives -1 without a selection, and the stored value is then kept. The other lists
    // below follow the same rule.
    if (const int n = pJoistCombo(this, IDC_RIGHT_CUT)->GetCurSel(); n >= 0)
        c->vSetInt(269, n);
    if (const int n = pJoistCombo(this, IDC_LEFT_CUT)->GetCurSel(); n >= 0)
        c->vSetInt(270, n);
    if (const int n = iGetComboSelData(pJoistCombo(this, IDC_END_VERTICALS)); n >= 0)
        c->vSetInt(264, n);
    if (const int n = iGetComboSelData(pJoistCombo(this, IDC_WEB_TYPE)); n >= 0)
    {
        c->vSetInt(231, n);
        // The strongback data depends on the web type, so it is updated in the same step.
        vUpdateStrongbackForWebType(n);
    }
    // An empty or zero entry does not overwrite the stored width; the same holds for the second
    // width and the minimum block.
    if (const int n = m_editWidth1.nGetInt(); n > 0)
        c->vSetInt(252, n);
    if (const int n = m_editWidth2.nGetInt(); n > 0)
        c->vSetInt(256, n);
    if (const int n = m_editMinBlock.nGetInt(); n > 0)
        c->vSetInt(347, n);
    if (CRPrimitiveTypeAr<double>* pValues = pDoc->pGetRealArray(57); pValues != nullptr && pValues->GetSize() > 6)
        pValues->SetAt(6, m_editZLevel.dGetValue());
    const bool bFOMP = bFOMPCodes(pDoc);
    if (bFOMP)
    {
        c->vSetInt(344, m_editDeflectionMm.nGetInt());
        c->vSetInt(343, m_editDeflectionLx.nGetInt());
    }
    else
    {
        // A design code without joist limits shows the two fields empty: what
        // the project stored for the codes that have them stays.
        const bool bShown = bVibrationCodes(pDoc);
        // Where the field is in use, the entry is limited again here, because OK can come without
        // the field having lost the focus. An entry of 20 is stored as 14, and an l/x of 300 as
        // 333.
        if (bShown || !m_editDeflectionMm.strGetText().Trim().IsEmpty())
            c->vSetInt(268, std::min(m_editDeflectionMm.nGetInt(), 14));
        if (bShown || !m_editDeflectionLx.strGetText().Trim().IsEmpty())
            c->vSetInt(317, std::max(m_editDeflectionLx.nGetInt(), 333));
    }
    if (const int n = m_comboEndWeb.GetCurSel(); n >= 0)
        c->vSetInt(145, n);
    if (const int n = m_comboStrengthening.GetCurSel(); n >= 0)
        c->vSetInt(346, n);
    if (const int n = m_comboGirder.GetCurSel(); n >= 0)
        c->vSetInt(363, n);
    if (bVibrationCodes(pDoc))
    {
        // The same box feeds two settings; the choice must match the one made in vInitSettings, or
        // the state would not come back.
        c->vSetInt(bFOMP ? 342 : 319, IsDlgButtonChecked(IDC_VIBRATION) == BST_CHECKED);
        c->vSetInt(326, IsDlgButtonChecked(IDC_USE_WEBS) == BST_CHECKED);
        c->vSetInt(327, IsDlgButtonChecked(IDC_WEBS_FROM_BOTTOM) == BST_CHECKED);
        if (const int n = m_comboBearing.GetCurSel(); n >= 0)
            c->vSetInt(329, n);
        c->vSetInt(355, IsDlgButtonChecked(IDC_INSTANT_ACTIVE) == BST_CHECKED);
        c->vSetReal(164, dClamp(m_editInstantJoist.dGetValue(), 1.0, 50.0));
        c->vSetReal(165, dClamp(m_editInstantTrimmers.dGetValue(), 1.0, 50.0));
        c->vSetInt(365, std::max(m_editInstantLx.nGetInt(), 250));
        // Under these codes, OK in the settings also changes existing joists. Under other codes
        // they change only through the apply command.
        vAllocate();
    }
    // The single limit is capped first and then serves as the floor of the two-span limit: 4500
    // and 3000 are stored as 4000 and 4000.
    const int nSingle = std::min(m_editSpanLimit.nGetInt(), 4000);
    c->vSetInt(322, nSingle);
    c->vSetInt(341, std::max(m_editTwoSpanLimit.nGetInt(), nSingle));
    c->vSetReal(105, m_editInset.dGetValue());
    // Besides the project settings, the third chip and third plaster values are written to a file
    // in the job folder. They are read back from settings 130 and 143, so each string must be
    // built after its loop has stored the new value.
    const CString strGeneral = pDoc->strGetJobFolder() + "general.zqi";
    CString strSection, strValue;
    strSection.LoadString(nGeneralSectionCt);
    for (int i = 0; i < 3; ++i)
        c->vSetReal(128 + i, m_editChip[i].dGetValue());
    strValue.Format("%f", c->dGetReal(130));
    bWriteProfileString(strSection, "FloorDens", strValue, strGeneral);
    c->vSetInt(310, IsDlgButtonChecked(IDC_GLUED) == BST_CHECKED);
    for (int i = 0; i < 3; ++i)
        c->vSetReal(141 + i, m_editPlaster[i].dGetValue());
    strValue.Format("%f", c->dGetReal(143));
    bWriteProfileString(strSection, "PlasterDens", strValue, strGeneral);
    c->vSetInt(318, IsDlgButtonChecked(IDC_PLASTER_ACTIVE) == BST_CHECKED);
    c->vSetFlag(30, IsDlgButtonChecked(IDC_ALTERNATE_WEB) == BST_CHECKED);
    c->vSetInt(332, m_editHorn.nGetInt());
    c->vSetFlag(36, IsDlgButtonChecked(IDC_SINGLE_CHASE) == BST_CHECKED);
    c->vSetFlag(39, IsDlgButtonChecked(IDC_PLATE_ALL) == BST_CHECKED);
}

// Writes the page to the chosen members and to those that share their mark, so that equal marks
// keep equal joists. Fields without a selection are skipped, which leaves differing members
// different.
void CRTrussTralvek::vOkMembers(CKapDoc* pDoc)
{
    CRTrussSheet* pHost = pGetHost();
    if (pHost == nullptr || pHost->m_aTrusses.GetSize() == 0 || pHost->m_aTrusses.pGetTruss(0) == nullptr)
        return;
    // A separate list, so that adding the same-mark members does not enlarge the sheet's own
    // selection.
    CRTrussAr aTargets;
    for (INT_PTR i = 0; i < pHost->m_aTrusses.GetSize(); ++i)
        aTargets.Add(pHost->m_aTrusses.GetAt(i));
    CRTrussAr aSameMark;
    // A new opening's template trimmer is no member of the project and has no
    // mark yet: the project's unmarked members are not its companions.
    if (m_bOpeningMode && iFindInArray(*pDoc->pGetAllTrussAr(), pHost->m_aTrusses.GetAt(0)) >= 0)
        pHost->vCollectSameMark(aSameMark, false);
    // A truss sheet already holds its same-mark list. The private sheet of an opening has its list
    // collected just above, or left empty.
    const CRTrussAr& aMarks = m_bOpeningMode ? aSameMark : pHost->m_aSameMark;
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
        aTargets.Add(aMarks.GetAt(i));
    const bool bVibration = bVibrationCodes(pDoc);
    const int nWebType = iGetComboSelData(pJoistCombo(this, IDC_WEB_TYPE));
    // The controls are read once, ahead of the loop; the members then all receive the same types
    // and cuts.
    const int nEndTypes[2] = {nSelectedEndType(IDC_LEFT_END), nSelectedEndType(IDC_RIGHT_END)};
    const int nCuts[2] = {pJoistCombo(this, IDC_LEFT_CUT)->GetCurSel(), pJoistCombo(this, IDC_RIGHT_CUT)->GetCurSel()};
    const int nSingle = std::min(m_editSpanLimit.nGetInt(), 4000);
    const int nDouble = std::max(m_editTwoSpanLimit.nGetInt(), nSingle);
    for (INT_PTR i = 0; i < aTargets.GetSize(); ++i)
    {
        CRTruss* p = aTargets.pGetTruss(i);
        if (p == nullptr)
            continue;
        // Without a chosen web type, the whole block is skipped, including the end web,
        // strengthening and girder choices. End types, cuts and span limits are still written
        // below.
        if (nWebType >= 0)
        {
            p->vSetJoistWebType(nWebType);
            if (const int n = m_comboEndWeb.GetCurSel(); n >= 0)
                p->m_nAddThinWebs = n;
            if (const int n = m_comboStrengthening.GetCurSel(); n >= 0)
                p->m_nWebStrengthening[0] = (short)n;
            if (const int n = m_comboGirder.GetCurSel(); n >= 0)
                p->m_bGirderFixing = (BYTE)n;
            if (bVibration)
            {
                p->vSetUseLMWebs(nTestFlag(nWebsTestFlagCt) != 0 ? IsDlgButtonChecked(IDC_USE_WEBS) == BST_CHECKED
                                                                 : bUseWebsByCode(pDoc, nWebType));
                p->m_bBottomToTopWebbing = IsDlgButtonChecked(IDC_WEBS_FROM_BOTTOM) == BST_CHECKED;
                p->m_dBCInset = m_editInset.dGetValue();
                p->m_bAlternateWeb = IsDlgButtonChecked(IDC_ALTERNATE_WEB) == BST_CHECKED;
                if (const int n = m_comboBearing.GetCurSel(); n >= 0)
                    p->m_nInternalSupportType = n;
                CString strHorn;
                GetDlgItemText(IDC_RIGHT_HORN, strHorn);
                // The text is tested and not the number, so that a typed 0 is stored while a blank
                // field leaves each member's own distance.
                if (!strHorn.IsEmpty())
                    p->m_nHornDistance = m_editRightHorn.nGetInt();
                p->m_bSingleChaseVertical = IsDlgButtonChecked(IDC_SINGLE_CHASE) == BST_CHECKED;
                p->m_bPlateAllVertical = IsDlgButtonChecked(IDC_PLATE_ALL) == BST_CHECKED;
            }
        }
        for (int nEnd = 0; nEnd < 2; ++nEnd)
        {
            // The list was built for the first member only, so the top chord support is checked
            // again for each member and end. A member that cannot take it keeps its type.
            // Subtracting 1 returns to the member's count from 0: item data 3 is stored as 2.
            if (nEndTypes[nEnd] > 0 && (nEndTypes[nEnd] != 1 || bEndAllowsTcSupport(p, nEnd)))
                p->vSetEndType((short)nEnd, nEndTypes[nEnd] - 1);
            if (nCuts[nEnd] >= 0)
                p->m_nRafterEnd[nEnd] = nCuts[nEnd];
        }
        p->m_nSpanLimitSB = nSingle;
        p->m_nSpanLimitTwoSB = nDouble;
        // Both end flags are reset on each member written, whether or not its end type changed.
        p->vSetEndFlag(0, 0);
        p->vSetEndFlag(1, 0);
    }
}

// Copies the web type, horn distance and chase options to the joists of the project's truss list
// and then stores the related defaults. It works from the controls and not from the settings, so
// it can run before the settings are saved. Besides OK in settings mode, the apply command leads
// here.
void CRTrussTralvek::vAllocate()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || m_hWnd == nullptr)
        return;
    CRCommon* c = pDoc->pGetCommon();
    int nWebType = iGetComboSelData(pJoistCombo(this, IDC_WEB_TYPE));
    if (nWebType < 0)
        nWebType = 2;
    const bool bVibration = bVibrationCodes(pDoc);
    const bool bUseWebs = nTestFlag(nWebsTestFlagCt) != 0 ? IsDlgButtonChecked(IDC_USE_WEBS) == BST_CHECKED
                                                          : bUseWebsByCode(pDoc, nWebType);
    CRTrussAr& aAll = *pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
    {
        CRTruss* p = aAll.pGetTruss(i);
        // Trusses of other families share the list and must not receive joist data.
        if (p == nullptr || p->m_Type.m_nFamily != kvtralvek::nJoistFamilyCt)
            continue;
        p->vSetJoistWebType(nWebType);
        // Under other codes each joist keeps the web use it had.
        if (bVibration)
            p->vSetUseLMWebs(bUseWebs);
        p->m_nHornDistance = m_editHorn.nGetInt();
        p->m_bSingleChaseVertical = IsDlgButtonChecked(IDC_SINGLE_CHASE) == BST_CHECKED;
        p->m_bPlateAllVertical = IsDlgButtonChecked(IDC_PLATE_ALL) == BST_CHECKED;
    }
    // As in vOkSettings, only positive widths replace the stored ones. The repetition matters for
    // the apply command, which does not go through vOkSettings.
    if (const int n = m_editWidth1.nGetInt(); n > 0)
        c->vSetInt(252, n);
    if (const int n = m_editWidth2.nGetInt(); n > 0)
        c->vSetInt(256, n);
    if (const int n = m_editMinBlock.nGetInt(); n > 0)
        c->vSetInt(347, n);
    c->vSetInt(332, m_editHorn.nGetInt());
    if (bVibration)
    {
        c->vSetInt(326, IsDlgButtonChecked(IDC_USE_WEBS) == BST_CHECKED);
        c->vSetInt(327, IsDlgButtonChecked(IDC_WEBS_FROM_BOTTOM) == BST_CHECKED);
        c->vSetFlag(30, IsDlgButtonChecked(IDC_ALTERNATE_WEB) == BST_CHECKED);
        if (const int n = m_comboBearing.GetCurSel(); n >= 0)
            c->vSetInt(329, n);
        if (const int n = m_comboEndWeb.GetCurSel(); n >= 0)
            c->vSetInt(145, n);
        c->vSetReal(105, m_editInset.dGetValue());
        if (const int n = m_comboStrengthening.GetCurSel(); n >= 0)
            c->vSetInt(346, n);
        if (const int n = m_comboGirder.GetCurSel(); n >= 0)
            c->vSetInt(363, n);
    }
    // Setting 160 is stored here and not in vOkSettings, so pressing OK saves it only by way of
    // this method.
    c->vSetReal(160, m_editFloorVibration.dGetValue());
}
