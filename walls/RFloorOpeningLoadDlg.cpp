// The stair page of the floor-opening sheet and the stringer load
// calculator it opens. A change that can move the stringer loads sends the
// joist carrying them back to the design, before the change and after it.
#include "walls/ROpeningDlg.h"

#include "app/KapDoc.h"
#include "platform/afx/ui/AfxDC.h"
#include "printing/NumberText.h"
#include "project/RCommon.h"
#include "runtime/DlgHelpers.h"
#include "walls/ROpening.h"
#include "walls/ROpeningProps.h"

#include <cmath>
#include <cstdlib>

namespace kvfloorloaddlg
{
// Key under which the page's OnOK stores the loading choice in the document's common settings.
constexpr int nSettingLoading = 129;
// OnOK treats a position or load within this of the stored one as unmoved: 5.05 against 5.0 does
// not call vUpdateLoadedTruss, while 5.2 does.
constexpr double dSameLoad = 0.1;
// A width this close to the stored one is not written back, so text rounded for display does not
// replace the exact value.
constexpr double dSameWidth = 0.01;
// These values equal the positions of the entries in the type list, because its selection index is
// compared with them and stored as m_nStairType.
constexpr int nTypeNone = 0;
constexpr int nTypeStraight = 1;
constexpr int nTypeLShaped = 2;
// A stringer's position may lie before the opening's corner; loads may lift.
constexpr WORD nSignedNumber =
    CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT | CParsedEdit::ALLOW_MINUS | CParsedEdit::ALLOW_PLUS;

// The control's text as a plain number; false for empty or other text.
bool bReadNumber(const CWnd* pDlg, int nID, double& dValue)
{
    // dValue is written only on success, so callers can pass a live member and keep its last good
    // value when the text is empty or half typed.
    CString str;
    pDlg->GetDlgItemText(nID, str);
    str.Trim();
    if (str.IsEmpty())
        return false;
    char* pEnd = nullptr;
    const double d = std::strtod(str.GetString(), &pEnd);
    // The whole text must be used up: "12x" stops at the x and fails, and a lone "-" converts
    // nothing, leaving the end pointer on the minus sign.
    if (pEnd == nullptr || *pEnd != '\0')
        return false;
    dValue = d;
    return true;
}

// Setting the text of an edit raises EN_CHANGE just as typing does, so showing a number can run
// the dialog's change handler. Both dialogs hold their handlers back with m_bInitialised while
// they fill the controls.
void vShowNumber(CWnd* pDlg, int nID, double dValue)
{
    CString str;
    vFormatDouble(dValue, str, 2, 0);
    pDlg->SetDlgItemText(nID, str);
}

void vEnable(CWnd* pDlg, int nID, bool bEnable)
{
    if (CWnd* p = pDlg->GetDlgItem(nID))
        p->EnableWindow(bEnable ? TRUE : FALSE);
}

// A missing control counts as unchecked. A three-state box can also give the indeterminate state,
// so callers must choose whether to test for checked or for not unchecked.
int nCheckState(const CWnd* pDlg, int nID)
{
    auto* pBox = static_cast<CButton*>(pDlg->GetDlgItem(nID));
    return pBox != nullptr ? pBox->GetCheck() : BST_UNCHECKED;
}
} // namespace kvfloorloaddlg

// ---------------------------------------------------------------------------
// Stringer load calculator

BEGIN_MESSAGE_MAP(CRFloorOpeningCalcLoad, CRDialog)
    ON_EN_CHANGE(IDC_DEAD_AREA, OnValueChange)
    ON_EN_CHANGE(IDC_IMPOSED_AREA, OnValueChange)
    ON_EN_CHANGE(IDC_CALC_WIDTH, OnValueChange)
    ON_EN_CHANGE(IDC_CALC_LENGTH, OnValueChange)
END_MESSAGE_MAP()

CRFloorOpeningCalcLoad::CRFloorOpeningCalcLoad(CRFloorOpening* pOpening, int nStringer, CWnd* pParentWnd)
    : CRDialog(IDD, pParentWnd), m_pOpening(pOpening), m_nStringer(nStringer == 1 ? 1 : 0)
{
    // Without an opening the members keep their initial values, and OnOK later has nothing to
    // write to. Any nStringer other than 1 has become 0, so it is a valid index for the two stair
    // lengths.
    if (m_pOpening == nullptr)
        return;
    m_dDeadArea = m_pOpening->m_dDeadArea;
    m_dImposedArea = m_pOpening->m_dImposedArea;
    m_dWidth = m_pOpening->m_dStairWidth;
    m_dLength = m_pOpening->m_adStairLength[m_nStringer];
    m_dDeadPoint = dStringerLoad(m_dDeadArea, m_dWidth, m_dLength);
    m_dImposedPoint = dStringerLoad(m_dImposedArea, m_dWidth, m_dLength);
}

BOOL CRFloorOpeningCalcLoad::OnInitDialog()
{
    using namespace kvfloorloaddlg;
    CRDialog::OnInitDialog();
    vShowNumber(this, IDC_DEAD_AREA, m_dDeadArea);
    vShowNumber(this, IDC_IMPOSED_AREA, m_dImposedArea);
    vShowNumber(this, IDC_CALC_WIDTH, m_dWidth);
    vShowNumber(this, IDC_CALC_LENGTH, m_dLength);
    // Set after the four edits are filled; otherwise each fill would run OnValueChange and read
    // the formatted text back over the exact members.
    m_bInitialised = true;
    vCompute();
    return TRUE;
}

// The result fields have no handler in the message map, so showing the loads here does not call
// OnValueChange again.
void CRFloorOpeningCalcLoad::vCompute()
{
    using namespace kvfloorloaddlg;
    m_dDeadPoint = dStringerLoad(m_dDeadArea, m_dWidth, m_dLength);
    m_dImposedPoint = dStringerLoad(m_dImposedArea, m_dWidth, m_dLength);
    vShowNumber(this, IDC_DEAD_POINT, m_dDeadPoint);
    vShowNumber(this, IDC_IMPOSED_POINT, m_dImposedPoint);
}

void CRFloorOpeningCalcLoad::OnValueChange()
{
    using namespace kvfloorloaddlg;
    if (!m_bInitialised)
        return;
    // An edit that can't be read leaves its member alone, so clearing a field before retyping it
    // keeps the loads of the last good number on screen.
    bReadNumber(this, IDC_DEAD_AREA, m_dDeadArea);
    bReadNumber(this, IDC_IMPOSED_AREA, m_dImposedArea);
    bReadNumber(this, IDC_CALC_WIDTH, m_dWidth);
    bReadNumber(this, IDC_CALC_LENGTH, m_dLength);
    vCompute();
}

void CRFloorOpeningCalcLoad::OnOK()
{
    using namespace kvfloorloaddlg;
    // Text that is no number keeps the dialog open on that edit.
    double d = 0.0;
    // All four edits are checked before anything is stored, because OnValueChange would silently
    // accept an old value for a bad one. The first bad edit gets the focus.
    for (int nID : {int(IDC_DEAD_AREA), int(IDC_IMPOSED_AREA), int(IDC_CALC_WIDTH), int(IDC_CALC_LENGTH)})
        if (!bReadNumber(this, nID, d))
        {
            if (CWnd* p = GetDlgItem(nID))
                p->SetFocus();
            return;
        }
    OnValueChange();
    if (m_pOpening != nullptr)
    {
        // The inputs go into the opening only here, so cancelling leaves it as it was. The
        // calculated loads stay in the dialog's members, where the stair page picks them up after
        // IDOK.
        m_pOpening->m_dDeadArea = m_dDeadArea;
        m_pOpening->m_dImposedArea = m_dImposedArea;
        m_pOpening->m_dStairWidth = m_dWidth;
        m_pOpening->m_adStairLength[m_nStringer] = m_dLength;
    }
    CRDialog::OnOK();
}

// ---------------------------------------------------------------------------
// Stair page

BEGIN_MESSAGE_MAP(CRFloorOpeningLoadDlg, CRPropPage)
    ON_BN_CLICKED(IDC_LOADING, OnLoadingClicked)
    ON_BN_CLICKED(IDC_SYMMETRY, OnLoadingClicked)
    ON_EN_KILLFOCUS(IDC_POS1, OnLoadingClicked)
    ON_EN_KILLFOCUS(IDC_DEAD1, OnLoadingClicked)
    ON_EN_KILLFOCUS(IDC_IMPOSED1, OnLoadingClicked)
    ON_BN_CLICKED(IDC_TOP_TOP, OnStairTopClicked)
    ON_BN_CLICKED(IDC_TOP_LEFT, OnStairTopClicked)
    ON_BN_CLICKED(IDC_TOP_RIGHT, OnStairTopClicked)
    ON_BN_CLICKED(IDC_TOP_BOTTOM, OnStairTopClicked)
    ON_CBN_SELCHANGE(IDC_STAIR_TYPE, OnTypeChange)
    ON_BN_CLICKED(IDC_FLIP, OnFlipClicked)
    ON_EN_CHANGE(IDC_STAIR_WIDTH, OnWidthChange)
    ON_BN_CLICKED(IDC_CALC1, OnCalcFirst)
    ON_BN_CLICKED(IDC_CALC2, OnCalcSecond)
END_MESSAGE_MAP()

CRFloorOpeningLoadDlg::CRFloorOpeningLoadDlg(const CPObBaseAr<CROpening*>& aOpenings) : CRPropPage(IDD)
{
    // The page holds pointers to the openings, not copies, so they must stay alive as long as it
    // does.
    m_aOpenings.Append(aOpenings);
}

CRFloorOpeningLoadDlg::~CRFloorOpeningLoadDlg() = default;

// The first opening supplies the values shown and the inputs for the calculator. The result is
// null for an empty list or when the first entry is not a floor opening, so callers test it.
CRFloorOpening* CRFloorOpeningLoadDlg::pFirst() const
{
    return m_aOpenings.GetSize() > 0 ? dynamic_cast<CRFloorOpening*>(m_aOpenings.pGetAt(0)) : nullptr;
}

bool CRFloorOpeningLoadDlg::bReadNumber(int nID, double& dValue) const
{
    return kvfloorloaddlg::bReadNumber(this, nID, dValue);
}

void CRFloorOpeningLoadDlg::vShowNumber(int nID, double dValue) { kvfloorloaddlg::vShowNumber(this, nID, dValue); }

// Turns the radio buttons into the stored code: left 1, right 2, top 3, bottom 4. With none
// checked it gives -1, which OnOK takes as leaving each opening's own value.
int CRFloorOpeningLoadDlg::nGetStairTop() const
{
    using namespace kvfloorloaddlg;
    if (nCheckState(this, IDC_TOP_TOP) == BST_CHECKED)
        return 3;
    if (nCheckState(this, IDC_TOP_LEFT) == BST_CHECKED)
        return 1;
    if (nCheckState(this, IDC_TOP_RIGHT) == BST_CHECKED)
        return 2;
    if (nCheckState(this, IDC_TOP_BOTTOM) == BST_CHECKED)
        return 4;
    return -1;
}

BOOL CRFloorOpeningLoadDlg::OnInitDialog()
{
    using namespace kvfloorloaddlg;
    CRPropPage::OnInitDialog();
    m_pDlg = this;
    CRFloorOpening* pRef = pFirst();
    if (pRef == nullptr)
        return TRUE;
    // Rows are the stringers, columns are position, dead and imposed load. The flat index 3 * i +
    // k puts the second stringer's dead load, i = 1 and k = 1, in m_aLoadEdits[4].
    const int anEdits[2][3] = {{IDC_POS1, IDC_DEAD1, IDC_IMPOSED1}, {IDC_POS2, IDC_DEAD2, IDC_IMPOSED2}};
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 3; ++k)
            m_aLoadEdits[3 * i + k].bSubclassEdit(anEdits[i][k], this, nSignedNumber);
    vShowCheck(IDC_LOADING, OPENING_LOADING, pRef->m_bLoading);
    const int anCodes[3] = {OPENING_LOAD_POS, OPENING_DEAD_LOAD, OPENING_IMPOSED_LOAD};
    bool bAllShown = true;
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 3; ++k)
        {
            // A value on which the openings differ is not shown. OnOK skips an edit it can't read,
            // so each opening then keeps its own number.
            if (!bOpeningsAgree(anCodes[k], m_aOpenings, i))
            {
                bAllShown = false;
                continue;
            }
            const double d = k == 0 ? pRef->m_adLoadPos[i] : k == 1 ? pRef->m_adDeadLoad[i] : pRef->m_adImposedLoad[i];
            vShowNumber(anEdits[i][k], d);
        }
    // Symmetry needs every value shown as well as equal pairs. Once the box is checked,
    // vEnableItems copies the first stringer's texts over the second's, which would lose values
    // that differ.
    const bool bSymmetric = bAllShown && pRef->m_adLoadPos[1] == pRef->m_adLoadPos[0]
                            && pRef->m_adDeadLoad[1] == pRef->m_adDeadLoad[0]
                            && pRef->m_adImposedLoad[1] == pRef->m_adImposedLoad[0];
    if (auto* pBox = static_cast<CButton*>(GetDlgItem(IDC_SYMMETRY)))
        pBox->SetCheck(bSymmetric ? BST_CHECKED : BST_UNCHECKED);
    if (bOpeningsAgree(OPENING_STAIR_TOP, m_aOpenings, 0))
    {
        // Indexed by the stored stair-top code; the codes start at 1, so entry 0 is a filler. Code
        // 3, for example, checks IDC_TOP_TOP.
        const int anRadio[5] = {0, IDC_TOP_LEFT, IDC_TOP_RIGHT, IDC_TOP_TOP, IDC_TOP_BOTTOM};
        if (pRef->m_nStairTop >= 1 && pRef->m_nStairTop <= 4)
            CheckRadioButton(IDC_TOP_TOP, IDC_TOP_BOTTOM, anRadio[pRef->m_nStairTop]);
    }
    if (auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_STAIR_TYPE)))
    {
        vFillComboText(IDS_STAIR_TYPES, pList, "|", TRUE, FALSE, FALSE);
        // When the types differ or the stored index is outside the list, nothing is selected here,
        // and OnOK leaves the types alone while the selection is -1.
        if (bOpeningsAgree(OPENING_STAIR_TYPE, m_aOpenings, 0) && pRef->m_nStairType >= 0
            && pRef->m_nStairType < pList->GetCount())
            pList->SetCurSel(pRef->m_nStairType);
    }
    if (bOpeningsAgree(OPENING_STAIR_WIDTH, m_aOpenings, 0))
        vShowNumber(IDC_STAIR_WIDTH, pRef->m_dStairWidth);
    vShowCheck(IDC_FLIP, OPENING_FLIP, pRef->m_bFlip);
    // These two read the check boxes and the type list, so they must follow the filling above.
    vEnableItems();
    vShowPicture();
    // Must come after the width is shown, or OnWidthChange would replace the stored loads just
    // displayed with calculated ones.
    m_bInitialised = true;
    return TRUE;
}

void CRFloorOpeningLoadDlg::vEnableItems()
{
    using namespace kvfloorloaddlg;
    // An indeterminate loading box counts as loaded, so the edits stay usable for openings that
    // differ in it.
    const bool bLoading = nCheckState(this, IDC_LOADING) != BST_UNCHECKED;
    const bool bSymmetric = nCheckState(this, IDC_SYMMETRY) == BST_CHECKED;
    for (int nID : {int(IDC_POS1), int(IDC_DEAD1), int(IDC_IMPOSED1), int(IDC_CALC1), int(IDC_SYMMETRY)})
        vEnable(this, nID, bLoading);
    for (int nID : {int(IDC_POS2), int(IDC_DEAD2), int(IDC_IMPOSED2), int(IDC_CALC2)})
        vEnable(this, nID, bLoading && !bSymmetric);
    if (!bSymmetric)
        return;
    // The texts are copied rather than the numbers, so an empty edit carries over as empty. The
    // first stringer's edits call this when they lose focus, which keeps the disabled second row
    // in step.
    const int anFrom[3] = {IDC_POS1, IDC_DEAD1, IDC_IMPOSED1}, anTo[3] = {IDC_POS2, IDC_DEAD2, IDC_IMPOSED2};
    for (int k = 0; k < 3; ++k)
    {
        CString str;
        GetDlgItemText(anFrom[k], str);
        SetDlgItemText(anTo[k], str);
    }
}

// The flip box is enabled only for the L-shaped type. If it is indeterminate, neither L-shaped
// picture would be true for all openings, so IDB_NONE is used.
void CRFloorOpeningLoadDlg::vShowPicture()
{
    using namespace kvfloorloaddlg;
    auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_STAIR_TYPE));
    const int nType = pList != nullptr ? pList->GetCurSel() : -1;
    UINT nBitmap = IDB_NONE;
    bool bFlip = false;
    if (nType == nTypeStraight)
        nBitmap = IDB_STRAIGHT;
    else if (nType == nTypeLShaped)
    {
        bFlip = true;
        const int nState = nCheckState(this, IDC_FLIP);
        nBitmap = nState == BST_UNCHECKED ? IDB_L_SHAPED : nState == BST_CHECKED ? IDB_L_SHAPED_FLIPPED : IDB_NONE;
    }
    vEnable(this, IDC_FLIP, bFlip);
    vShowKeptBitmap(GetDlgItem(IDC_LOAD_PICTURE), STM_SETIMAGE, m_pPicture, nBitmap);
}

void CRFloorOpeningLoadDlg::OnLoadingClicked() { vEnableItems(); }

void CRFloorOpeningLoadDlg::OnFlipClicked() { vShowPicture(); }

void CRFloorOpeningLoadDlg::OnStairTopClicked()
{
    // Widths remembered for each type belong to the old top side; zero marks them as unknown, so
    // OnTypeChange asks the opening again.
    for (double& d : m_adTypeWidth)
        d = 0.0;
    OnTypeChange();
}

void CRFloorOpeningLoadDlg::OnTypeChange()
{
    using namespace kvfloorloaddlg;
    vShowPicture();
    vEnableItems();
    auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_STAIR_TYPE));
    const int nType = pList != nullptr ? pList->GetCurSel() : -1;
    CRFloorOpening* pRef = pFirst();
    if (nType < nTypeNone || nType > nTypeLShaped || pRef == nullptr)
        return;
    // A reference, so a width worked out below is remembered for this type. Zero means none yet,
    // and a typed zero is therefore worked out afresh when the type is next chosen.
    double& dWidth = m_adTypeWidth[nType];
    if (dWidth == 0.0)
    {
        double dLength = 0.0;
        pRef->vGetStairSize(nGetStairTop(), &dWidth, &dLength);
        // An L-shaped stair takes half the size the opening reports: 180 becomes 90.
        if (nType == nTypeLShaped)
            dWidth /= 2.0;
    }
    // Showing the width runs OnWidthChange, which brings the loads of both stringers up to date.
    vShowNumber(IDC_STAIR_WIDTH, dWidth);
}

void CRFloorOpeningLoadDlg::OnWidthChange()
{
    CRFloorOpening* pRef = pFirst();
    double dWidth = 0.0;
    if (!m_bInitialised || pRef == nullptr || !bReadNumber(IDC_STAIR_WIDTH, dWidth))
        return;
    // A readable new width overwrites all four load edits, including loads typed by hand, using
    // the first opening's area loads and stair lengths.
    vShowNumber(IDC_DEAD1, dStringerLoad(pRef->m_dDeadArea, dWidth, pRef->m_adStairLength[0]));
    vShowNumber(IDC_IMPOSED1, dStringerLoad(pRef->m_dImposedArea, dWidth, pRef->m_adStairLength[0]));
    vShowNumber(IDC_DEAD2, dStringerLoad(pRef->m_dDeadArea, dWidth, pRef->m_adStairLength[1]));
    vShowNumber(IDC_IMPOSED2, dStringerLoad(pRef->m_dImposedArea, dWidth, pRef->m_adStairLength[1]));
    auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_STAIR_TYPE));
    // Remembers the width for the chosen type, so switching from straight to L-shaped and back
    // restores what was typed for straight.
    if (const int nType = pList != nullptr ? pList->GetCurSel() : -1; nType >= 0 && nType < 3)
        m_adTypeWidth[nType] = dWidth;
}

// Copies the first opening's calculator inputs to the others, starting at 1 because entry 0 is the
// source. The flags limit the copy to lengths just calculated, so another stringer's differing
// length survives.
void CRFloorOpeningLoadDlg::vShareStair(bool bFirstLength, bool bSecondLength)
{
    CRFloorOpening* pRef = pFirst();
    for (INT_PTR i = 1; pRef != nullptr && i < m_aOpenings.GetSize(); ++i)
        if (auto* p = dynamic_cast<CRFloorOpening*>(m_aOpenings.pGetAt(i)))
        {
            p->m_dDeadArea = pRef->m_dDeadArea;
            p->m_dImposedArea = pRef->m_dImposedArea;
            p->m_dStairWidth = pRef->m_dStairWidth;
            if (bFirstLength)
                p->m_adStairLength[0] = pRef->m_adStairLength[0];
            if (bSecondLength)
                p->m_adStairLength[1] = pRef->m_adStairLength[1];
        }
}

void CRFloorOpeningLoadDlg::OnCalcFirst()
{
    using namespace kvfloorloaddlg;
    CRFloorOpening* pRef = pFirst();
    if (pRef == nullptr)
        return;
    const double dKeptWidth = pRef->m_dStairWidth;
    // The calculator reads its start values from the opening in its constructor, so the width
    // typed on the page must be put there first. The old width is kept because cancelling has to
    // undo this.
    bReadNumber(IDC_STAIR_WIDTH, pRef->m_dStairWidth);
    CRFloorOpeningCalcLoad dlg(pRef, 0, this);
    if (dlg.DoModal() != IDOK)
    {
        pRef->m_dStairWidth = dKeptWidth;
        return;
    }
    vShowNumber(IDC_DEAD1, dlg.m_dDeadPoint);
    vShowNumber(IDC_IMPOSED1, dlg.m_dImposedPoint);
    const bool bSymmetric = nCheckState(this, IDC_SYMMETRY) == BST_CHECKED;
    // With symmetry on, the second stringer takes over the length too; otherwise the recalculation
    // below would give it loads from its old length.
    if (bSymmetric)
        pRef->m_adStairLength[1] = pRef->m_adStairLength[0];
    vShareStair(true, bSymmetric);
    // Mirrors the loads just shown into the second row when symmetry is on.
    vEnableItems();
    // Comes last because it can run OnWidthChange, which recalculates both stringers from the
    // opening's areas and lengths; these must already be stored.
    vShowNumber(IDC_STAIR_WIDTH, pRef->m_dStairWidth);
}

void CRFloorOpeningLoadDlg::OnCalcSecond()
{
    CRFloorOpening* pRef = pFirst();
    if (pRef == nullptr)
        return;
    CRFloorOpeningCalcLoad dlg(pRef, 1, this);
    if (dlg.DoModal() != IDOK)
        return;
    vShowNumber(IDC_DEAD2, dlg.m_dDeadPoint);
    vShowNumber(IDC_IMPOSED2, dlg.m_dImposedPoint);
    // vEnableItems disables this calculator's button under symmetry, so only the second length is
    // shared and the first stays with each opening.
    vShareStair(false, true);
}

void CRFloorOpeningLoadDlg::OnOK()
{
    using namespace kvfloorloaddlg;
    const int nLoading = nGetCheck(IDC_LOADING);
    // A negative state means no single choice for all openings, so neither the setting nor their
    // loading flags are changed.
    if (nLoading >= 0)
        if (CKapDoc* pDoc = pGetActiveDoc())
            pDoc->pGetCommon()->vSetInt(nSettingLoading, nLoading);
    const int anEdits[2][3] = {{IDC_POS1, IDC_DEAD1, IDC_IMPOSED1}, {IDC_POS2, IDC_DEAD2, IDC_IMPOSED2}};
    const int nTop = nGetStairTop();
    double dWidth = 0.0;
    // An empty, unreadable or non-positive width leaves each opening's own width in place.
    const bool bWidth = bReadNumber(IDC_STAIR_WIDTH, dWidth) && dWidth > 0.0;
    const int nFlip = nGetCheck(IDC_FLIP);
    auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_STAIR_TYPE));
    const int nType = pList != nullptr ? pList->GetCurSel() : -1;
    for (INT_PTR n = 0; n < m_aOpenings.GetSize(); ++n)
    {
        auto* p = dynamic_cast<CRFloorOpening*>(m_aOpenings.pGetAt(n));
        if (p == nullptr)
            continue;
        if (nLoading >= 0 && p->m_bLoading != (nLoading == 1))
        {
            // The flag is changed between the two calls so that the truss is looked up under the
            // old state and again under the new one.
            p->vUpdateLoadedTruss();
            p->m_bLoading = nLoading == 1;
            p->vUpdateLoadedTruss();
        }
        for (int i = 0; i < 2; ++i)
        {
            // The pointers follow the column order of anEdits, so k picks the same quantity in
            // both.
            double* apField[3] = {&p->m_adLoadPos[i], &p->m_adDeadLoad[i], &p->m_adImposedLoad[i]};
            for (int k = 0; k < 3; ++k)
            {
                double d = 0.0;
                if (!bReadNumber(anEdits[i][k], d))
                    continue;
                if (std::fabs(d - *apField[k]) > dSameLoad)
                    p->vUpdateLoadedTruss();
                *apField[k] = d;
            }
        }
        // The changes are worked out before anything is stored, since storing would make the
        // comparisons come out equal.
        const bool bTopChanged = nTop >= 1 && nTop != p->m_nStairTop;
        const bool bWidthChanged = bWidth && std::fabs(dWidth - p->m_dStairWidth) > dSameWidth;
        const bool bFlipChanged = nFlip >= 0 && p->m_bFlip != (nFlip == 1);
        auto vStore = [&] {
            if (bTopChanged)
                p->m_nStairTop = nTop;
            if (bWidthChanged)
                p->m_dStairWidth = dWidth;
            if (bFlipChanged)
                p->m_bFlip = nFlip == 1;
        };
        // With loading off, the stair values are stored without touching the truss. An
        // indeterminate box is -1 and takes the update path, as some openings may be loaded.
        if (nLoading != 0 && (bTopChanged || bWidthChanged || bFlipChanged))
        {
            p->vUpdateLoadedTruss();
            vStore();
            p->vUpdateLoadedTruss();
        }
        else
            vStore();
        if (nType >= 0)
            p->m_nStairType = nType;
    }
    CRPropPage::OnOK();
}
