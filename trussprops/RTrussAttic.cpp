/*
 * Holds the board values and the deflection limit, either of the project (m_nMode 1) or of the
 * members chosen in the truss sheet. m_nMode must be set before the dialog opens, because
 * OnInitDialog, OnOK and vAllocate branch on it. In project mode OnOK first stores the settings
 * and then calls vAllocate, which asks before it writes to the project's members; the sheet's
 * apply button reaches vAllocate directly. For chosen members the first one decides what is shown,
 * and vAllocate writes to them and to the sheet's members of the same mark. The handlers raise
 * m_bChanged, which vAllocate uses to decide whether to ask.
 */
#include "trussprops/RTrussAttic.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "project/RCommon.h"
#include "runtime/Guard.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussprops/RTrussSheet.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// One row per board setting: its number, the largest value allowed and the default. The smallest
// value, 2, is common to the rows and sits in bIsValidAtticValue.
struct CRBoardRange
{
    int nSetting, nMax, nDefault;
};
// Thickness in mm, E-modulus and density; the design program rejects a
// board thinner, softer or lighter than 2.
constexpr CRBoardRange aBoardRanges[] = {{146, 100, 22}, {147, 10000, 2150}, {148, 20000, 740},
                                         {149, 100, 15}, {150, 10000, 2000}, {151, 20000, 650}};

// Returns a pointer into the constant table, or null for a setting that is not a board value; both
// callers test for it.
const CRBoardRange* pFindRange(int nSetting)
{
    for (const CRBoardRange& range : aBoardRanges)
        if (range.nSetting == nSetting)
            return &range;
    return nullptr;
}
} // namespace

// Both ends of the range are valid: for setting 146 the values 2 and 100 pass, 1 and 101 fail. An
// unknown setting fails for every value.
bool CRTrussAttic::bIsValidAtticValue(short nValue, int nSetting)
{
    const CRBoardRange* pRange = pFindRange(nSetting);
    return pRange != nullptr && nValue >= 2 && nValue <= pRange->nMax;
}

// Board settings take their default from the table, so 146 gives 22. The two limits are not in the
// table and are answered by the switch; an unknown setting gives 0.
int CRTrussAttic::nGetDefault(int nSetting)
{
    const CRBoardRange* pRange = pFindRange(nSetting);
    if (pRange != nullptr)
        return pRange->nDefault;
    // The floor-joist limit in mm and the limit as a fraction l/x.
    switch (nSetting) {
    case 362: return 14;
    case 364: return 333;
    default: return 0;
    }
}

namespace kvtrussattic
{
constexpr UINT nAtticPageTemplateCt = 3180;
// The six board edits in setting order 146 to 151, then the two limits.
constexpr int anAtticEditIdsCt[8] = {3193, 3194, 3195, 3196, 3197, 3198, 3244, 3253};
enum : int {
    nAtticPlasterIdCt = 2119,
    nAtticLimitIdCt = 1296,
    nAtticLimitMmIdCt = 3244,
    nAtticLimitLxIdCt = 3253,
    nAtticPlasterModulusIdCt = 3197,
    nAtticApplyIdCt = 1248,
};
// Hidden as a group for a member that takes the limit but no boards. The list holds the six board
// edits, the plasterboard box 2119 and further controls that go with them.
constexpr int anAtticBoardControlsCt[] = {1289, 1290, 3193, 1286, 3194, 1287, 3195, 1291,
                                          2119, 1292, 3196, 1293, 3197, 1294, 3198};
constexpr WORD nAtticDigitsKindCt = 1;
constexpr UINT nAtticAllocateQuestionCt = 62942;

// Keeps the limit within 1 to 50 mm: an empty field, read as 0, becomes 1, and 75 becomes 50.
int nClampLimitMm(int n) { return std::clamp(n, 1, 50); }
// The number is the x of l/x, so a larger one is a stricter limit. There is a floor but no
// ceiling: 0 becomes 250, 333 stays.
int nRaiseLimitLx(int n) { return std::max(n, 250); }

CString strInt(int n)
{
    CString str;
    str.Format("%d", n);
    return str;
}

bool bTakesBoards(const CRTruss& t) { return t.bHasDormer(); }
// Whatever takes boards also takes the limit. A floor joist or binder without a dormer is the case
// that takes the limit alone.
bool bTakesLimit(const CRTruss& t) { return t.bHasDormer() || t.bIsFloorJoist() || t.bIsBinder(); }
} // namespace kvtrussattic

BEGIN_MESSAGE_MAP(CRTrussAttic, CRPropPage)
    ON_BN_CLICKED(kvtrussattic::nAtticPlasterIdCt, vOnPlasterActive)
    ON_BN_CLICKED(kvtrussattic::nAtticLimitIdCt, vOnLimitActive)
    ON_EN_CHANGE(3193, vOnEditChange)
    ON_EN_CHANGE(3194, vOnEditChange)
    ON_EN_CHANGE(3195, vOnEditChange)
    ON_EN_CHANGE(3196, vOnEditChange)
    ON_EN_CHANGE(3197, vOnEditChange)
    ON_EN_CHANGE(3198, vOnEditChange)
    ON_COMMAND(kvtrussattic::nAtticApplyIdCt, OnApplyCommand)
END_MESSAGE_MAP()

CRTrussAttic::CRTrussAttic() : CRPropPage(kvtrussattic::nAtticPageTemplateCt) {}

// Gives null when the page sits in another kind of sheet or in none, so the callers test the
// result.
CRTrussSheet* CRTrussAttic::pGetSheet() const { return dynamic_cast<CRTrussSheet*>(m_pSheet); }

BOOL CRTrussAttic::OnInitDialog()
{
    using namespace kvtrussattic;
    CRPropPage::OnInitDialog();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return TRUE;
    // 1.
    for (int i = 0; i < 8; ++i)
        m_aEdits[i].bSubclassEdit(anAtticEditIdsCt[i], this, nAtticDigitsKindCt);
    if (m_nMode == 1) {
        // 2.
        const CRCommon& c = *pDoc->pGetCommon();
        // The edits stand in the order of the settings, so edit i belongs to setting 146 + i: the
        // fourth edit shows 149. The stored reals are rounded because the edits take whole
        // numbers.
        for (int i = 0; i < 6; ++i)
            SetDlgItemText(anAtticEditIdsCt[i], strInt(nRoundedHalfUp(c.dGetReal(146 + i))));
        CheckDlgButton(nAtticPlasterIdCt, c.nGetInt(330) != 0 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(nAtticLimitIdCt, c.nGetInt(361) != 0 ? BST_CHECKED : BST_UNCHECKED);
        // The limits are brought into range already for display, so a project that holds 0 for
        // both shows 1 and 250.
        SetDlgItemText(nAtticLimitMmIdCt, strInt(nClampLimitMm(c.nGetInt(362))));
        SetDlgItemText(nAtticLimitLxIdCt, strInt(nRaiseLimitLx(c.nGetInt(364))));
    }
    else if (CRTrussSheet* pSheet = pGetSheet(); pSheet != nullptr && pSheet->m_aTrusses.GetSize() > 0) {
        // 3.
        const CRTruss& F = *pSheet->m_aTrusses.pGetTruss(0);
        if (bTakesBoards(F)) {
            // The first three edits belong to the chipboard and the next three to the
            // plasterboard, hence i and 3 + i.
            for (int i = 0; i < 3; ++i) {
                SetDlgItemText(anAtticEditIdsCt[i], strInt(F.m_nChipBoard[i]));
                SetDlgItemText(anAtticEditIdsCt[3 + i], strInt(F.m_nPlasterBoardLimits[i]));
            }
            CheckDlgButton(nAtticPlasterIdCt, F.m_bPlasterBoard == 1 ? BST_CHECKED : BST_UNCHECKED);
        }
        if (bTakesLimit(F)) {
            if (!bTakesBoards(F))
                for (int nID : anAtticBoardControlsCt)
                    if (CWnd* p = GetDlgItem(nID))
                        p->ShowWindow(SW_HIDE);
            CheckDlgButton(nAtticLimitIdCt, F.m_bApplyInstantaneousLimit != 0 ? BST_CHECKED : BST_UNCHECKED);
            SetDlgItemText(nAtticLimitMmIdCt, strInt(F.m_nInstantaneousLimit[0]));
            SetDlgItemText(nAtticLimitLxIdCt, strInt(F.m_nInstantaneousLimit[1]));
        }
    }
    // 4.
    vOnPlasterActive();
    // These two calls set the enabled state for the values just filled in. They also raise
    // m_bChanged, so the first allocation after opening asks the user in project mode.
    vOnLimitActive();
    return TRUE;
}

void CRTrussAttic::vEnableApply(bool bEnable)
{
    // The apply button belongs to the sheet, not to this page, and is used for project settings
    // only; for members the call does nothing.
    if (m_nMode != 1 || m_pSheet == nullptr)
        return;
    if (CWnd* pButton = m_pSheet->GetDlgItem(kvtrussattic::nAtticApplyIdCt))
        pButton->EnableWindow(bEnable);
}

void CRTrussAttic::vOnPlasterActive()
{
    using namespace kvtrussattic;
    // The plasterboard's modulus can be edited only while its box is checked.
    if (CWnd* p = GetDlgItem(nAtticPlasterModulusIdCt))
        p->EnableWindow(IsDlgButtonChecked(nAtticPlasterIdCt) == BST_CHECKED);
    m_bChanged = 1;
    vEnableApply(true);
}

void CRTrussAttic::vOnLimitActive()
{
    using namespace kvtrussattic;
    m_bChanged = 1;
    // The two limit edits follow the box in project mode; for members their enabled state is left
    // alone.
    if (m_nMode == 1)
        for (int nID : {nAtticLimitMmIdCt, nAtticLimitLxIdCt})
            if (CWnd* p = GetDlgItem(nID))
                p->EnableWindow(IsDlgButtonChecked(nAtticLimitIdCt) == BST_CHECKED);
}

void CRTrussAttic::vOnEditChange()
{
    m_bChanged = 1;
    vEnableApply(true);
}

void CRTrussAttic::OnApplyCommand() { vAllocate(); }

// Text that is no 16-bit number reads as 0.
int CRTrussAttic::nGetEditShort(int nID)
{
    CString str;
    GetDlgItemText(nID, str);
    // The cast to short shows whether the number fits: 40000 would turn into -25536, differs from
    // n and gives 0. Text without leading digits gives 0 from atol already.
    const long n = std::atol(str.Trim());
    return n == short(n) ? int(n) : 0;
}

void CRTrussAttic::OnOK()
{
    using namespace kvtrussattic;
    CRPropPage::OnOK();
    CKapDoc* pDoc = pGetActiveDoc();
    if (m_hWnd == nullptr || pDoc == nullptr)
        return;
    // The settings are stored before vAllocate asks its question, so a No there keeps the members
    // as they were but not the old settings.
    if (m_nMode == 1) {
        CRCommon& c = *pDoc->pGetCommon();
        for (int i = 0; i < 6; ++i)
            c.vSetReal(146 + i, nGetEditShort(anAtticEditIdsCt[i]));
        c.vSetInt(330, IsDlgButtonChecked(nAtticPlasterIdCt) == BST_CHECKED ? 1 : 0);
        c.vSetInt(361, IsDlgButtonChecked(nAtticLimitIdCt) == BST_CHECKED ? 1 : 0);
        c.vSetInt(362, nClampLimitMm(nGetEditShort(nAtticLimitMmIdCt)));
        c.vSetInt(364, nRaiseLimitLx(nGetEditShort(nAtticLimitLxIdCt)));
    }
    vAllocate();
}

void CRTrussAttic::vAllocate()
{
    using namespace kvtrussattic;
    CKapDoc* pDoc = pGetActiveDoc();
    if (m_hWnd == nullptr || pDoc == nullptr)
        return;
    // Only a change is asked about: an allocation with nothing changed since
    // the last one goes ahead at once.
    if (m_nMode == 1 && m_bChanged) {
        CString strAsk;
        strAsk.LoadString(nAtticAllocateQuestionCt);
        if (AfxMessageBox(strAsk, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    // A member edit shows the first member's values only: what the page did
    // not show it, and a field left empty, is not written over the others'.
    bool bBoardsShown = true, bLimitShown = true;
    if (m_nMode != 1)
    {
        CRTrussSheet* pSheet = pGetSheet();
        const CRTruss* pFirst =
            pSheet != nullptr && pSheet->m_aTrusses.GetSize() > 0 ? pSheet->m_aTrusses.pGetTruss(0) : nullptr;
        // The tests repeat those of OnInitDialog on the same first member, so they tell which
        // groups were filled in. Without a first member neither group counts as shown.
        bBoardsShown = pFirst != nullptr && bTakesBoards(*pFirst);
        bLimitShown = pFirst != nullptr && bTakesLimit(*pFirst);
    }
    auto bFilled = [this](int nID) {
        CString str;
        GetDlgItemText(nID, str);
        return !str.Trim().IsEmpty();
    };
    int anBoards[6];
    bool abBoards[6];
    for (int i = 0; i < 6; ++i)
    {
        anBoards[i] = nGetEditShort(anAtticEditIdsCt[i]);
        // In project mode an empty edit counts as filled, and its 0 goes to the members. In member
        // mode an empty edit leaves the member's value.
        abBoards[i] = bBoardsShown && (m_nMode == 1 || bFilled(anAtticEditIdsCt[i]));
    }
    const bool bLimitMm = bLimitShown && (m_nMode == 1 || bFilled(nAtticLimitMmIdCt));
    const bool bLimitLx = bLimitShown && (m_nMode == 1 || bFilled(nAtticLimitLxIdCt));
    const bool bPlaster = IsDlgButtonChecked(nAtticPlasterIdCt) == BST_CHECKED;
    const bool bLimit = IsDlgButtonChecked(nAtticLimitIdCt) == BST_CHECKED;
    const int nLimitMm = nClampLimitMm(nGetEditShort(nAtticLimitMmIdCt));
    const int nLimitLx = nRaiseLimitLx(nGetEditShort(nAtticLimitLxIdCt));
    // Collecting the targets in a list of their own leaves the sheet's two lists unchanged.
    CRTrussAr aTargets;
    if (m_nMode == 1)
        aTargets.Append(*pDoc->pGetAllTrussAr());
    else if (CRTrussSheet* pSheet = pGetSheet()) {
        aTargets.Append(pSheet->m_aTrusses);
        aTargets.Append(pSheet->m_aSameMark);
    }
    for (INT_PTR i = 0; i < aTargets.GetSize(); ++i) {
        CRTruss* t = aTargets.pGetTruss(i);
        if (t == nullptr)
            continue;
        // Each target is tested itself as well, since the selection may mix kinds: a floor joist
        // without a dormer next to an attic truss takes the limit but no board values.
        if (bTakesBoards(*t) && bBoardsShown) {
            for (int k = 0; k < 3; ++k) {
                if (abBoards[k])
                    t->m_nChipBoard[k] = anBoards[k];
                if (abBoards[3 + k])
                    t->m_nPlasterBoardLimits[k] = anBoards[3 + k];
            }
            t->m_bPlasterBoard = bPlaster ? 1 : 0;
        }
        if (bTakesLimit(*t) && bLimitShown) {
            t->m_bApplyInstantaneousLimit = bLimit ? 1 : 0;
            // The casts to short lose nothing: the first limit lies within 1 to 50, the second
            // within 250 to 32767, because nGetEditShort gives no larger number.
            if (bLimitMm)
                t->m_nInstantaneousLimit[0] = short(nLimitMm);
            if (bLimitLx)
                t->m_nInstantaneousLimit[1] = short(nLimitLx);
        }
    }
    // Reached only after the values were written. Clearing the flag lets a repeated allocation run
    // without the question until a handler raises it again.
    if (m_nMode == 1) {
        m_bChanged = 0;
        vEnableApply(false);
    }
}
