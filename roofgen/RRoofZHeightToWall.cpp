/*
 * Calculates the heights and lengths of a roof edge at a wall, lets a dialog edit them and writes
 * the result to the roof surface. The result setters lead step by step to vSetEndHeight, which
 * derives the remaining values from the pitch, overhang, offset and rafter depth. The manager
 * loads the calculator from the surface, wall and project, and bApply writes back. In the dialog,
 * an edit changes the calculator through the manager, which recalculates from the locked value,
 * and vShowValues then refreshes the controls.
 */
#include "roofgen/RRoofZHeightToWall.h"

#include "app/KapDoc.h"
#include "printing/NumberText.h"
#include "roof/RRoofSurface.h"
#include "roof/RoofQueries.h"
#include "trussdata/RDimensions.h"
#include "walls/RWall.h"

#include <cmath>

namespace kvzheighttowall
{
// Smallest cosine or tangent that is still used as a divisor. A pitch of 90 degrees fails the
// cosine test, and one of 0.005 degrees, with a tangent of about 0.00009, fails the tangent test.
constexpr double dZwUsable = 0.0001;
constexpr short nZwRafterDim = 0;
constexpr short nZwWallHeightEnd = 1;
constexpr short nZwWallHeightKind = 1;
constexpr short nZwOuterSide = 3;
constexpr int nZwSideSignLeftNegative = 2;
constexpr int nZwPicture = 629;
constexpr WORD nZwNumberKind = 161;
constexpr int nZwDecimals = 2;
constexpr LPCTSTR pszZwChangeRafter = "Change the global rafter height?";

enum
{
    // The five lock buttons need consecutive numbers, 3171 to 3175, because the message map
    // handles them as one range.
    IDC_ZW_ABSOLUTE = 3176,
    IDC_ZW_RELATIVE = 3181,
    IDC_ZW_PITCH = 3164,
    IDC_ZW_RAFTER = 3165,
    IDC_ZW_WALL_HEIGHT = 1336,
    IDC_ZW_OVERHANG = 1694,
    IDC_ZW_OFFSET = 1093,
    IDC_ZW_SOP = 3166,
    IDC_ZW_WALL_PLATE = 3167,
    IDC_ZW_CANTILEVER = 1400,
    IDC_ZW_END_HEIGHT = 3169,
    IDC_ZW_OFFSET_HEIGHT = 3170,
    IDC_ZW_LOCK_SOP = 3171,
    IDC_ZW_LOCK_WALL_PLATE = 3172,
    IDC_ZW_LOCK_CANTILEVER = 3173,
    IDC_ZW_LOCK_END_HEIGHT = 3174,
    IDC_ZW_LOCK_OFFSET_HEIGHT = 3175,
    IDC_ZW_MATCH_PITCH = 3178,
    IDC_ZW_MATCH_END_HEIGHT = 3179,
    IDC_ZW_PICTURE = 1205,
};

// The edits in the order of the dialog's value fields.
constexpr UINT aZwEditIds[10] = {IDC_ZW_PITCH,      IDC_ZW_RAFTER,     IDC_ZW_WALL_HEIGHT, IDC_ZW_OVERHANG,   IDC_ZW_OFFSET,
                               IDC_ZW_SOP,        IDC_ZW_WALL_PLATE, IDC_ZW_CANTILEVER,  IDC_ZW_END_HEIGHT, IDC_ZW_OFFSET_HEIGHT};

// Lock button and edit of each lock index.
constexpr UINT aZwLockButtons[5] = {IDC_ZW_LOCK_WALL_PLATE, IDC_ZW_LOCK_OFFSET_HEIGHT, IDC_ZW_LOCK_CANTILEVER, IDC_ZW_LOCK_SOP,
                                  IDC_ZW_LOCK_END_HEIGHT};
// Both lock arrays are indexed by the calculator's LOCK_ values, so entry 0 is the wall plate and
// entry 4 the end height. Changing that enum means reordering both.
constexpr UINT aZwLockEdits[5] = {IDC_ZW_WALL_PLATE, IDC_ZW_OFFSET_HEIGHT, IDC_ZW_CANTILEVER, IDC_ZW_SOP, IDC_ZW_END_HEIGHT};

// Without a project or its dimensions the depth counts as 0.
int nZwProjectRafterDepth(CKapDoc* pDoc)
{
    CRDimensions* pDims = pDoc != nullptr ? pDoc->pGetDimensions() : nullptr;
    return pDims != nullptr ? pDims->nGetDim(nZwRafterDim) : 0;
}
} // namespace kvzheighttowall

using namespace kvzheighttowall;

// Calculator ------------------------------------------------------------------

double CRRoofZHeightCalculator::dReducedPitch() const
{
    // Whole turns are removed towards zero, so the sign is kept: 765 becomes 45 and -400 becomes
    // -40. The result is in radians, while m_dA stays in degrees as entered.
    double a = m_dA;
    if (a > 360.0 || a < -360.0)
        a -= 360.0 * std::trunc(a / 360.0);
    return a * M_PI / 180.0;
}

double CRRoofZHeightCalculator::dGetCosPitch() const { return std::cos(dReducedPitch()); }

bool CRRoofZHeightCalculator::bGetCosPitch(double& dCos) const
{
    dCos = dGetCosPitch();
    return std::fabs(dCos) > dZwUsable;
}

bool CRRoofZHeightCalculator::bGetTanPitch(double& dTan) const
{
    // The cosine is checked first because the tangent grows without bound as the cosine nears
    // zero.
    double dCos = 0.0;
    if (!bGetCosPitch(dCos))
        return false;
    dTan = std::tan(dReducedPitch());
    return true;
}

// Stricter than bGetTanPitch: a flat roof has a tangent, but one that cannot be a divisor.
bool CRRoofZHeightCalculator::bTanUsable()
{
    double t = 0.0;
    if (!bGetTanPitch(t) || std::fabs(t) <= dZwUsable)
    {
        bSetError();
        return false;
    }
    return true;
}

bool CRRoofZHeightCalculator::bRecalcIf(bool bRecalc)
{
    if (bRecalc)
        vRecalc();
    return true;
}

void CRRoofZHeightCalculator::vRecalc()
{
    // Sets the locked value to itself so that its setter derives the others. The setters get false
    // because the lock is already chosen, and they do not call vRecalc, so there is no recursion.
    vClearError();
    switch (m_nLock)
    {
    case LOCK_WALL_PLATE:
        vSetWallPlateHeight(m_dG, false);
        break;
    case LOCK_OFFSET_HEIGHT:
        vSetOffsetHeight(m_dK, false);
        break;
    case LOCK_CANTILEVER:
        vSetCantilever(m_dH, false);
        break;
    case LOCK_SOP_OVERHANG:
        vSetSopOverhang(m_dF, false);
        break;
    default:
        vSetEndHeight(m_dJ, false);
        break;
    }
}

void CRRoofZHeightCalculator::vSetLockIndex(int nIndex, bool bRecalc)
{
    m_nLock = nIndex;
    bRecalcIf(bRecalc);
}

void CRRoofZHeightCalculator::vSetMode(int nMode, bool bRecalc)
{
    // The wall plate, end and offset heights change their reference between the wall height and
    // zero, so they shift by m_dC; lengths stay as they are. With a wall height of 220, an end
    // height of -20 becomes 200 in absolute mode. Setting the current mode again shifts nothing.
    if (nMode != m_nMode)
    {
        const double dShift = nMode == MODE_ABSOLUTE ? m_dC : -m_dC;
        m_dG += dShift;
        m_dJ += dShift;
        m_dK += dShift;
    }
    m_nMode = nMode;
    bRecalcIf(bRecalc);
}

void CRRoofZHeightCalculator::vSetPitch(double d, bool bRecalc)
{
    vClearError();
    m_dA = d;
    // The vertical depth depends on the pitch too, so it is renewed before any recalculation uses
    // it.
    vSetRafterDepth(m_dB, false);
    bRecalcIf(bRecalc);
}

void CRRoofZHeightCalculator::vSetRafterDepth(double d, bool bRecalc)
{
    vClearError();
    m_dB = d;
    double dCos = 0.0;
    if (!bGetCosPitch(dCos))
    {
        bSetError();
        return;
    }
    // Depth measured vertically through the sloping rafter: 14.14 at 45 degrees gives about 20. If
    // the cosine is too small, the earlier vertical depth remains.
    m_dBv = m_dB / dCos;
    bRecalcIf(bRecalc);
}

void CRRoofZHeightCalculator::vSetWallHeight(double d, bool bRecalc)
{
    vClearError();
    m_dC = d;
    bRecalcIf(bRecalc);
}

void CRRoofZHeightCalculator::vSetOverhang(double d, bool bRecalc)
{
    vClearError();
    m_dD = d;
    bRecalcIf(bRecalc);
}

void CRRoofZHeightCalculator::vSetOffset(double d, bool bRecalc)
{
    vClearError();
    // With the offset height locked, recalculating from an unchanged m_dK would move the whole
    // roof edge. At 45 degrees, moving the offset from 20 to 30 lowers an offset height of 230 to
    // 220, and with an overhang of 50 the end height stays 200.
    if (m_nLock == LOCK_OFFSET_HEIGHT)
    {
        double t = 0.0;
        if (!bGetTanPitch(t))
        {
            bSetError();
            m_dE = d;
            return;
        }
        // The offset height moves with the offset, so the heights at the wall stay.
        m_dK -= (d - m_dE) * t;
    }
    // Must follow the correction above, which needs the old offset.
    m_dE = d;
    bRecalcIf(bRecalc);
}

// All result setters end here. Example in absolute mode at 45 degrees with overhang 50, offset 20,
// wall height 220, vertical depth 20 and end height 200: the wall plate height is 250, the offset
// height 230, the cantilever 250 - 220 - 20 = 10 and the remaining overhang 50 - 10 = 40.
void CRRoofZHeightCalculator::vSetEndHeight(double d, bool bLock)
{
    vClearError();
    if (bLock)
        m_nLock = LOCK_END_HEIGHT;
    m_dJ = d;
    double t = 0.0;
    if (!bGetTanPitch(t))
    {
        bSetError();
        return;
    }
    m_dG = m_dD * t + m_dJ;
    m_dK = (m_dD - m_dE) * t + m_dJ;
    // On a flat roof the heights above are still valid, but the cantilever would need a division
    // by the tangent. It and m_dF then keep their earlier values, and the error flag is set.
    if (!bTanUsable())
        return;
    m_dH = ((m_dG - dGetHeightBase()) - m_dBv) / t;
    m_dF = m_dD - m_dH;
}

void CRRoofZHeightCalculator::vSetWallPlateHeight(double d, bool bLock)
{
    vClearError();
    if (bLock)
        m_nLock = LOCK_WALL_PLATE;
    m_dG = d;
    double t = 0.0;
    if (!bGetTanPitch(t))
    {
        bSetError();
        return;
    }
    // Goes down the slope over the full overhang: 250 - 1 * 50 gives the end height 200. Passing
    // false leaves the lock with the value the caller set.
    vSetEndHeight(m_dG - t * m_dD, false);
}

void CRRoofZHeightCalculator::vSetOffsetHeight(double d, bool bLock)
{
    vClearError();
    if (bLock)
        m_nLock = LOCK_OFFSET_HEIGHT;
    m_dK = d;
    double t = 0.0;
    if (!bGetTanPitch(t))
    {
        bSetError();
        return;
    }
    // The offset point lies m_dD - m_dE from the roof's end, so only that part of the slope is
    // taken off: 230 - 30 = 200.
    vSetEndHeight(m_dK - (m_dD - m_dE) * t, false);
}

void CRRoofZHeightCalculator::vSetCantilever(double d, bool bLock)
{
    vClearError();
    if (bLock)
        m_nLock = LOCK_CANTILEVER;
    m_dH = d;
    double t = 0.0;
    if (!bGetTanPitch(t))
    {
        bSetError();
        return;
    }
    // The inverse of the cantilever formula in vSetEndHeight: 220 + (1 * 10 + 20) gives a wall
    // plate height of 250.
    vSetWallPlateHeight(dGetHeightBase() + (t * m_dH + m_dBv), false);
}

void CRRoofZHeightCalculator::vSetSopOverhang(double d, bool bLock)
{
    vClearError();
    if (bLock)
        m_nLock = LOCK_SOP_OVERHANG;
    m_dF = d;
    // The overhang is split into this part and the cantilever, so 40 out of 50 leaves a cantilever
    // of 10.
    vSetCantilever(m_dD - m_dF, false);
}

// Manager ---------------------------------------------------------------------

void CRRoofZHeightToWallMgr::vSetup(CRRoofSurface* pSurface, CRWall* pWall, const CGPoint& ptPicked)
{
    m_pSurface = pSurface;
    m_pWall = pWall;
    m_ptPicked = ptPicked;
    vInit();
}

void CRRoofZHeightToWallMgr::vInit()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (m_pSurface == nullptr || m_pWall == nullptr || pDoc == nullptr)
        return;
    // The inputs are stored without recalculating, because the results still belong to the
    // previous state; the end height set below replaces them.
    m_calc.vSetPitch(m_pSurface->m_dPlaneAngle, false);
    m_calc.vSetRafterDepth(nZwProjectRafterDepth(pDoc), false);
    m_calc.vSetWallHeight(m_pWall->dGetHeight(nZwWallHeightEnd, nZwWallHeightKind), false);
    m_calc.vSetOverhang(m_pSurface->dGetOverhangAtWall(pDoc, m_pWall), false);
    const CGLine side = GetWallSideLine(m_pWall, nZwOuterSide);
    m_calc.vSetOffset(side.dSignedDist(m_ptPicked, nZwSideSignLeftNegative), false);
    // The surface supplies an absolute end height, so the calculator is switched to that lock and
    // mode for a moment and the user's choice is kept here.
    const int nLock = m_calc.nGetLockIndex();
    const int nMode = m_calc.nGetMode();
    m_calc.vSetLockIndex(CRRoofZHeightCalculator::LOCK_END_HEIGHT, false);
    m_calc.vSetMode(CRRoofZHeightCalculator::MODE_ABSOLUTE, false);
    m_calc.vSetEndHeight(m_pSurface->dGetBaseHeight(0), true);
    // The lock goes back before the mode, since vSetMode recalculates from whichever value is
    // locked. Returning to relative mode turns an end height of 200 at a 220 wall into -20.
    m_calc.vSetLockIndex(nLock, false);
    m_calc.vSetMode(nMode, true);
}

bool CRRoofZHeightToWallMgr::bApply()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (m_pSurface == nullptr || pDoc == nullptr)
        return false;
    // Compared as a whole number, so 18.7 counts as 18 and raises no question when the project has
    // 18.
    const int nDepth = (int)m_calc.dGetRafterDepth();
    if (nDepth != nZwProjectRafterDepth(pDoc))
    {
        const int nAnswer = AfxMessageBox(pszZwChangeRafter, MB_YESNOCANCEL);
        // Cancel has to leave before the first write. No keeps the project's rafter depth but
        // still changes the surface below.
        if (nAnswer == IDCANCEL)
            return false;
        if (nAnswer == IDYES && pDoc->pGetDimensions() != nullptr)
            pDoc->pGetDimensions()->vSetDim(nZwRafterDim, nDepth);
    }
    m_pSurface->vSetOverhangAtWall(pDoc, m_pWall, m_calc.dGetOverhang());
    m_pSurface->vSetAngle(m_calc.dGetPitch());
    // The surface takes absolute heights whatever the mode, and both of its base heights get the
    // same one.
    m_pSurface->vSetBaseHeight(0, m_calc.dGetAbsEndHeight());
    m_pSurface->vSetBaseHeight(1, m_calc.dGetAbsEndHeight());
    return true;
}

// Dialog ----------------------------------------------------------------------

int CRRoofZHeightToWallDlg::s_nLastLock = CRRoofZHeightCalculator::LOCK_END_HEIGHT;
int CRRoofZHeightToWallDlg::s_nLastMode = CRRoofZHeightCalculator::MODE_RELATIVE;

// Each edit has a range of one ID because ON_CONTROL_RANGE passes the ID on, which lets one
// handler serve them all. The wall height has no entry, as its edit is disabled.
BEGIN_MESSAGE_MAP(CRRoofZHeightToWallDlg, CRDialog)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_ZW_PITCH, IDC_ZW_PITCH, OnChangeEdit)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_ZW_RAFTER, IDC_ZW_RAFTER, OnChangeEdit)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_ZW_OVERHANG, IDC_ZW_OVERHANG, OnChangeEdit)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_ZW_OFFSET, IDC_ZW_OFFSET, OnChangeEdit)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_ZW_SOP, IDC_ZW_SOP, OnChangeEdit)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_ZW_WALL_PLATE, IDC_ZW_WALL_PLATE, OnChangeEdit)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_ZW_CANTILEVER, IDC_ZW_CANTILEVER, OnChangeEdit)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_ZW_END_HEIGHT, IDC_ZW_END_HEIGHT, OnChangeEdit)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_ZW_OFFSET_HEIGHT, IDC_ZW_OFFSET_HEIGHT, OnChangeEdit)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ZW_LOCK_SOP, IDC_ZW_LOCK_OFFSET_HEIGHT, OnLock)
    ON_BN_CLICKED(IDC_ZW_ABSOLUTE, OnMode)
    ON_BN_CLICKED(IDC_ZW_RELATIVE, OnMode)
    ON_BN_CLICKED(IDC_ZW_MATCH_PITCH, OnMatchCheck)
    ON_BN_CLICKED(IDC_ZW_MATCH_END_HEIGHT, OnMatchCheck)
    ON_BN_CLICKED(IDC_MATCH, OnMatch)
END_MESSAGE_MAP()

CRRoofZHeightToWallDlg::CRRoofZHeightToWallDlg(CRRoofSurface* pSurface, CRWall* pWall, const CGPoint& ptPicked,
                                               CWnd* pParent)
    : CRDialog(IDD, pParent)
{
    // Lock and mode have to be set before vSetup, because vInit saves the current ones and
    // restores them after loading the surface.
    m_mgr.m_calc.vSetLockIndex(s_nLastLock, false);
    m_mgr.m_calc.vSetMode(s_nLastMode, true);
    m_mgr.vSetup(pSurface, pWall, ptPicked);
}

BOOL CRRoofZHeightToWallDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    m_picture.SubclassDlgItem(IDC_ZW_PICTURE, this);
    m_picture.vSetBitmap(nZwPicture, 0, false);
    for (int i = 0; i < 10; ++i)
        m_aEdits[i].bSubclassEdit(aZwEditIds[i], this, nZwNumberKind);
    CheckDlgButton(IDC_ZW_MATCH_PITCH, m_bMatchPitch ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_ZW_MATCH_END_HEIGHT, m_bMatchEndHeight ? BST_CHECKED : BST_UNCHECKED);
    vShowValues();
    // Set last, so that EN_CHANGE messages from filling the edits are not taken for user input.
    m_bInitialised = true;
    return TRUE;
}

void CRRoofZHeightToWallDlg::vShowValues()
{
    // SetDlgItemText raises EN_CHANGE at once, inside this method; the counter makes OnChangeEdit
    // ignore it, or rounded display values would flow back into the calculator.
    ++m_nUpdating;
    // The order must be that of aZwEditIds, since one index serves both.
    const double aValues[10] = {m_mgr.dGetPitch(),          m_mgr.dGetRafterDepth(), m_mgr.dGetWallHeight(),
                                m_mgr.dGetOverhang(),       m_mgr.dGetOffset(),      m_mgr.dGetSopOverhang(),
                                m_mgr.dGetWallPlateHeight(), m_mgr.dGetCantilever(), m_mgr.dGetEndHeight(),
                                m_mgr.dGetOffsetHeight()};
    // The edit with the focus is left out, so that text is not reformatted while the user is
    // typing it.
    const CWnd* pFocus = CWnd::GetFocus();
    for (int i = 0; i < 10; ++i)
    {
        CWnd* pEdit = GetDlgItem(aZwEditIds[i]);
        if (pEdit == nullptr || (pFocus != nullptr && pFocus == pEdit))
            continue;
        CString str;
        vFormatDouble(aValues[i], str, nZwDecimals, 0);
        SetDlgItemText(aZwEditIds[i], str);
    }
    const int nLock = m_mgr.nGetLockIndex();
    for (int k = 0; k < 5; ++k)
    {
        // Of the five results only the locked one can be edited; the other four are derived from
        // it.
        CheckDlgButton(aZwLockButtons[k], k == nLock ? BST_CHECKED : BST_UNCHECKED);
        if (CWnd* pEdit = GetDlgItem(aZwLockEdits[k]))
            pEdit->EnableWindow(k == nLock);
    }
    const bool bAbsolute = m_mgr.nGetMode() == CRRoofZHeightCalculator::MODE_ABSOLUTE;
    CheckDlgButton(IDC_ZW_ABSOLUTE, bAbsolute ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_ZW_RELATIVE, bAbsolute ? BST_UNCHECKED : BST_CHECKED);
    if (CWnd* pWallHeight = GetDlgItem(IDC_ZW_WALL_HEIGHT))
        pWallHeight->EnableWindow(FALSE);
    if (CWnd* pMatch = GetDlgItem(IDC_MATCH))
        pMatch->EnableWindow(m_bMatchPitch || m_bMatchEndHeight);
    --m_nUpdating;
}

void CRRoofZHeightToWallDlg::OnChangeEdit(UINT nId)
{
    if (!m_bInitialised || m_nUpdating > 0)
        return;
    // Finds the edit's place in aZwEditIds, which is also its place in m_aEdits.
    int nField = -1;
    for (int i = 0; i < 10; ++i)
        if (aZwEditIds[i] == nId)
            nField = i;
    if (nField < 0)
        return;
    const double d = m_aEdits[nField].dParseText();
    switch (nId)
    {
    case IDC_ZW_PITCH:
        m_mgr.vSetPitch(d);
        break;
    case IDC_ZW_RAFTER:
        m_mgr.vSetRafterDepth(d);
        break;
    case IDC_ZW_OVERHANG:
        m_mgr.vSetOverhang(d);
        break;
    case IDC_ZW_OFFSET:
        m_mgr.vSetOffset(d);
        break;
    case IDC_ZW_SOP:
        m_mgr.vSetSopOverhang(d);
        break;
    case IDC_ZW_WALL_PLATE:
        m_mgr.vSetWallPlateHeight(d);
        break;
    case IDC_ZW_CANTILEVER:
        m_mgr.vSetCantilever(d);
        break;
    case IDC_ZW_END_HEIGHT:
        m_mgr.vSetEndHeight(d);
        break;
    case IDC_ZW_OFFSET_HEIGHT:
        m_mgr.vSetOffsetHeight(d);
        break;
    default:
        break;
    }
    vShowValues();
}

void CRRoofZHeightToWallDlg::OnLock(UINT nId)
{
    // The position of the button in the array is the lock index. The value locked is the one last
    // calculated, so the numbers do not jump.
    for (int k = 0; k < 5; ++k)
        if (aZwLockButtons[k] == nId)
            m_mgr.vSetLockIndex(k);
    vShowValues();
}

void CRRoofZHeightToWallDlg::OnMode()
{
    m_mgr.vSetMode(IsDlgButtonChecked(IDC_ZW_ABSOLUTE) == BST_CHECKED ? CRRoofZHeightCalculator::MODE_ABSOLUTE
                                                                  : CRRoofZHeightCalculator::MODE_RELATIVE);
    m_mgr.vRecalc();
    vShowValues();
}

void CRRoofZHeightToWallDlg::OnMatchCheck()
{
    m_bMatchPitch = IsDlgButtonChecked(IDC_ZW_MATCH_PITCH) == BST_CHECKED;
    m_bMatchEndHeight = IsDlgButtonChecked(IDC_ZW_MATCH_END_HEIGHT) == BST_CHECKED;
    // Refreshes the controls because the Match button is enabled only while at least one of the
    // two boxes is ticked.
    vShowValues();
}

void CRRoofZHeightToWallDlg::vStoreAndApply(bool bMatch)
{
    // The level command that opens the dialog records the undo step before
    // it opens: a step here too would make one change two steps to undo,
    // and one more at each OK refused by the rafter question.
    const bool bApplied = m_mgr.bApply();
    // A refused OK leaves the dialog open and the remembered lock and mode unchanged. Match goes
    // on to close the dialog even when bApply returned false.
    if (!bApplied && !bMatch)
        return;
    s_nLastLock = m_mgr.nGetLockIndex();
    s_nLastMode = m_mgr.nGetMode();
    if (bMatch)
    {
        m_bMatched = true;
        EndDialog(IDC_MATCH);
    }
    else
        EndDialog(IDOK);
}

void CRRoofZHeightToWallDlg::OnOK() { vStoreAndApply(false); }

void CRRoofZHeightToWallDlg::OnMatch() { vStoreAndApply(true); }
