/*
 * Runs the property dialogs of cassettes and acts on what they changed. The macro page and the
 * drawing page work on lists of the same cassettes: each shows the values these agree on and, on
 * OK, writes the given ones to its whole list. The sheet calls both pages' OnOK in turn, while the
 * drawing page can also run alone. Flags set there tell the property command whether to regenerate
 * cassettes or only update decking outlines. The wizard puts a decking sheet after the cassette
 * sheet and generates joists, and decking if asked, once it is finished.
 */
#include "floor/CassettePropertyDlg.h"

#include "app/KapDoc.h"
#include "app/KapMDIChildFrame.h"
#include "construction/RCmdFloorMacro.h"
#include "floor/DeckingBoundaryDlg.h"
#include "floor/RCassette.h"
#include "floor/RDeckingBoundary.h"
#include "floor/RMultiSelect.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/spread/SS32D25.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/AppUtils.h"
#include "runtime/SplitText.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace kvcassettesheet
{
constexpr UINT IDS_CASSETTE = 63166;
constexpr UINT IDS_END_DETAILS = 63163;
constexpr UINT IDS_WIZARD = 63164;
constexpr UINT IDS_SIDE_DETAILS = 63165;
constexpr UINT IDS_SYMBOL_MODES = 63171;
constexpr UINT IDS_GRID_HEADERS = 62368;
constexpr UINT IDS_INVALID_CASSETTE = 2399;
constexpr UINT nMacroPictureBitmap = 635;
// The end pictures are numbered from here by the combo's zero-based selection, so selection 2
// shows bitmap 640.
constexpr UINT nEndPictureBitmap = 638;
// The two side bases lie one below their first picture, because the one-based detail number is
// added: detail 1 of side 3 shows 644, detail 1 of side 4 shows 648.
constexpr UINT nSide3PictureBitmap = 643;
constexpr UINT nSide4PictureBitmap = 647;
// Selections 4 to 7 of either side combo share these pictures; they are listed singly because
// their numbers are not consecutive.
constexpr UINT anEdgePictureBitmaps[4] = {652, 653, 654, 656};
constexpr UINT nOversailBitmap = 3019;
constexpr int nCentresReal = 9;
constexpr int nJoistReal = 76;
constexpr double dNoDocCentres = 600.0;
constexpr double dNoDocJoist = 72.0;
constexpr int nDimCol = 1;
constexpr int nValueCol = 2;
constexpr int nMaxCellText = 40;
constexpr int nModelStage = 8;
// Detail numbers as stored in the cassette start at 1, while combo selections start at 0, so the
// code subtracts 1 when showing a detail and adds 1 when reading it.
constexpr int nJoinCD1 = 1;
constexpr int nJoinCD2 = 2;
constexpr int nJoinCD3 = 3;
constexpr int nJoinCD4 = 4;
constexpr int nSymbolOn = 1;
constexpr int nFirstLineFilling = 8;
constexpr WORD nNumber = CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT | CParsedEdit::ALLOW_MINUS;
// These pairs are indexed by side: entry 0 belongs to side 3 and entry 1 to side 4.
const int anSideCombos[2] = {1095, 2336};
const int anSidePictures[2] = {2334, 2335};
const int anInsetLabels[2] = {2337, 2338};
const int anInsetEdits[2] = {1002, 1003};
const int anCentresChecks[2] = {1460, 1486};
// Two of these ids are also used by anInsetEdits. They do not clash because the controls are on
// different pages and each look-up goes through its own page.
const int anOversailEdits[4] = {1000, 1001, 1002, 1003};
// The order must match the apdDims arrays in OnInitDialog and OnOK of the macro page, which pair
// grid rows with cassette fields by index.
const char* const apszRows[4] = {"A", "B", "Z", "BO"};

double dCentres()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->dGetCommonReal(nCentresReal) : dNoDocCentres;
}

double dJoistSetting()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->dGetCommonReal(nJoistReal) : dNoDocJoist;
}

// The first cassette that is not null stands for the whole list when the controls are filled; null
// means there is nothing to show.
const CRCassette* pReference(const CRCassetteAr& a)
{
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a.pGetAt(i) != nullptr)
            return a.pGetAt(i);
    return nullptr;
}

// Replaces the combo's entries with the parts of a string resource separated by bars. The order of
// the parts matters, since selections are turned into stored numbers by their index.
void vFillFromString(CWnd* pPage, int nComboId, UINT nStringId)
{
    auto* pCombo = static_cast<CComboBox*>(pPage->GetDlgItem(nComboId));
    if (pCombo == nullptr)
        return;
    CString strList;
    strList.LoadString(nStringId);
    CStringArray aItems;
    vSplitByChar(strList, '|', aItems, TRUE);
    pCombo->ResetContent();
    for (INT_PTR i = 0; i < aItems.GetSize(); ++i)
        pCombo->AddString(aItems[i]);
}

int nGetSel(CWnd* pPage, int nComboId)
{
    auto* pCombo = static_cast<CComboBox*>(pPage->GetDlgItem(nComboId));
    return pCombo != nullptr ? pCombo->GetCurSel() : CB_ERR;
}

void vSetSel(CWnd* pPage, int nComboId, int nIndex)
{
    if (auto* pCombo = static_cast<CComboBox*>(pPage->GetDlgItem(nComboId)))
        pCombo->SetCurSel(nIndex);
}

// The picture shows the bitmap; one the resource library lacks leaves it empty.
void vShowBitmap(CWnd* pPage, int nPictureId, UINT nBitmapId)
{
    auto* pPicture = static_cast<CStatic*>(pPage->GetDlgItem(nPictureId));
    if (pPicture == nullptr)
        return;
    CBitmap bitmap;
    // Detach takes the handle away from the local CBitmap, whose destructor would otherwise delete
    // the bitmap while the picture still shows it. Bitmap number 0 gives a null handle and so
    // clears the picture.
    HBITMAP hBitmap = nBitmapId != 0 && bitmap.LoadBitmap(nBitmapId) ? HBITMAP(bitmap.Detach()) : nullptr;
    // The control hands back the bitmap it showed before and does not delete it, so it is freed
    // here. Without this each change of selection would leak one bitmap.
    if (HBITMAP hOld = pPicture->SetBitmap(hBitmap))
        ::DeleteObject(hOld);
}

// True only when the whole trimmed text is a number. Empty text leaves d untouched, but "12x" sets
// d to 12 and still answers false, so callers must not use d after a refusal.
bool bNumberOf(CParsedEdit& edit, double& d)
{
    CString str = edit.strGetText();
    str.Trim();
    if (str.IsEmpty())
        return false;
    char* pszEnd = nullptr;
    d = std::strtod(str, &pszEnd);
    return pszEnd != nullptr && *pszEnd == '\0';
}

void vEnable(CWnd* pPage, int nId, bool bEnable)
{
    if (CWnd* p = pPage->GetDlgItem(nId))
        p->EnableWindow(bEnable);
}

void vShow(CWnd* pPage, int nId, bool bShow)
{
    if (CWnd* p = pPage->GetDlgItem(nId))
        p->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

// Length of the outline edge from point nFrom to the next one, 0 for an outline of fewer than
// three points. The size test covers nFrom up to 1; a larger index would need a larger outline.
double dEdgeLength(const CRCassette& cassette, int nFrom)
{
    const CGPointArray& a = cassette.m_aPnts;
    if (a.GetSize() < 3)
        return 0.0;
    return std::hypot(a[nFrom + 1].x - a[nFrom].x, a[nFrom + 1].y - a[nFrom].y);
}
} // namespace kvcassettesheet

// ---- common -----------------------------------------------------------------

BOOL CRCassettePropBase::OnInitDialog()
{
    m_bInitialised = true;
    return CRPropPage::OnInitDialog();
}

// Null entries are dropped here, so callers may pass the result of a failed cast straight on.
void CRCassettePropBase::vAddCassette(CRCassette* pCassette)
{
    if (pCassette != nullptr)
        m_aCassettes.Add(pCassette);
}

// Compares the marks with that of the first cassette. An empty list answers true without touching
// pFirst, because the loop reads it only after finding an entry that is not null.
bool bSameText(const CRCassetteAr& aCassettes)
{
    const CRCassette* pFirst = kvcassettesheet::pReference(aCassettes);
    for (INT_PTR i = 0; i < aCassettes.GetSize(); ++i)
        if (const CRCassette* p = aCassettes.pGetAt(i); p != nullptr && p->m_csMark != pFirst->m_csMark)
            return false;
    return true;
}

// ---- page "Cassette macro" --------------------------------------------------

BEGIN_MESSAGE_MAP(CRCassetteMacroDetailDlg, CRCassettePropBase)
    ON_CBN_SELCHANGE(CRCassetteMacroDetailDlg::IDC_END1, OnEnd1Changed)
    ON_CBN_SELCHANGE(CRCassetteMacroDetailDlg::IDC_END2, OnEnd2Changed)
    ON_BN_CLICKED(CRCassetteMacroDetailDlg::IDC_SYMMETRY, OnSymmetry)
    ON_CBN_SELCHANGE(CRCassetteMacroDetailDlg::IDC_SIDE3, OnSide3Changed)
    ON_CBN_SELCHANGE(CRCassetteMacroDetailDlg::IDC_SIDE4, OnSide4Changed)
    ON_BN_CLICKED(CRCassetteMacroDetailDlg::IDC_CENTRES3, OnCentres3)
    ON_BN_CLICKED(CRCassetteMacroDetailDlg::IDC_CENTRES4, OnCentres4)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void CRCassetteMacroDetailDlg::OnDestroy()
{
    // Showing bitmap 0 in each picture makes vShowBitmap delete the bitmap it holds. This must
    // come before the base class call, while the child controls can still be reached.
    for (int nPictureId : {IDC_PICTURE, IDC_END1_PICTURE, IDC_END2_PICTURE, IDC_SIDE3_PICTURE, IDC_SIDE4_PICTURE})
        kvcassettesheet::vShowBitmap(this, nPictureId, 0);
    CRCassettePropBase::OnDestroy();
}

void CRCassetteMacroDetailDlg::vDefineGrid()
{
    using namespace kvcassettesheet;
    // If the grid control cannot be attached, m_hWnd stays null; the code that fills and reads the
    // grid tests for that and leaves the dimensions out.
    if (!m_grid.SubclassDlgItem(IDC_GRID, this))
        return;
    const HWND h = m_grid.m_hWnd;
    SpreadSetMaxCols(h, 2);
    SpreadSetMaxRows(h, m_nRows);
    const GSpreadColumn defs[2] = {{0.3f, GSPREAD_NUMBER_RIGHT, 9}, {0.3f, GSPREAD_NUMBER_RIGHT, 9}};
    CString strHeaders;
    strHeaders.LoadString(IDS_GRID_HEADERS);
    m_grid.vDefineColumns(defs, 2, strHeaders, TRUE);
    // The part of the header text before the first bar also goes into the heading of column 0,
    // above the row names; a text without a bar is used whole.
    const int nBar = strHeaders.Find('|');
    SpreadSetData(h, 0, SP_HEADER, nBar >= 0 ? strHeaders.Left(nBar) : strHeaders);
    // The first column shows what is stored, the second takes what is typed.
    for (int r = 1; r <= m_nRows; ++r)
    {
        SpreadSetData(h, 0, r, apszRows[r - 1]);
        SpreadSetLock(h, nDimCol, r, TRUE);
    }
}

BOOL CRCassetteMacroDetailDlg::OnInitDialog()
{
    using namespace kvcassettesheet;
    CRCassettePropBase::OnInitDialog();
    vShowBitmap(this, IDC_PICTURE, nMacroPictureBitmap);
    vDefineGrid();
    vFillFromString(this, IDC_END1, IDS_END_DETAILS);
    vFillFromString(this, IDC_END2, IDS_END_DETAILS);
    vFillFromString(this, IDC_SIDE3, IDS_SIDE_DETAILS);
    vFillFromString(this, IDC_SIDE4, IDS_SIDE_DETAILS);
    // The edits are attached before any value is set, since the code below writes through
    // m_aeditInset and not through the window text.
    for (int i = 0; i < 2; ++i)
        m_aeditInset[i].bSubclassEdit(anInsetEdits[i], this, nNumber);

    // The constness is cast away because dimension A of this cassette is refreshed further down.
    CRCassette* pRef = const_cast<CRCassette*>(pReference(m_aCassettes));
    if (pRef == nullptr)
        return TRUE;
    // Where the cassettes differ, the combo is left without a selection, which OnOK takes as
    // "leave each cassette as it is". The same holds for the other end and for the sides.
    if (bSameField(&CRCassette::m_nEndDetail1, m_aCassettes))
        vSetSel(this, IDC_END1, pRef->m_nEndDetail1 - 1);
    if (bSameField(&CRCassette::m_nEndDetail2, m_aCassettes))
        vSetSel(this, IDC_END2, pRef->m_nEndDetail2 - 1);

    const double dCentre = dCentres();
    int CRCassette::*const apnDetails[2] = {&CRCassette::m_nSideDetail3, &CRCassette::m_nSideDetail4};
    double CRCassette::*const apdInsets[2] = {&CRCassette::m_dSideInset3, &CRCassette::m_dSideInset4};
    for (int nSide = 0; nSide < 2; ++nSide)
    {
        if (!bSameField(apnDetails[nSide], m_aCassettes))
            continue;
        int nDetail = pRef->*apnDetails[nSide];
        const double dInset = pRef->*apdInsets[nSide];
        // Only the first join has an inset of its own to show. With centres of 600, a stored inset
        // of 600 ticks the centres box and locks the edit, 0.3 is shown as the second join, and
        // 150 is shown as an ordinary number.
        if (nDetail == nJoinCD1)
        {
            m_aeditInset[nSide].vSetValue(dInset, 0);
            // A join without an inset is the plain join.
            if (std::fabs(dInset) < 0.5)
                nDetail = nJoinCD2;
            else if (std::fabs(dInset - dCentre) <= 0.5)
            {
                CheckDlgButton(anCentresChecks[nSide], BST_CHECKED);
                vEnable(this, anInsetEdits[nSide], false);
            }
        }
        vSetSel(this, anSideCombos[nSide], nDetail - 1);
    }
    CheckDlgButton(IDC_SYMMETRY, nGetSel(this, IDC_END1) == nGetSel(this, IDC_END2) ? BST_CHECKED : BST_UNCHECKED);
    // Setting a selection from code sends no change message, so the pictures and the visibility of
    // the inset controls have to be brought up to date by hand.
    vShowEndPicture(IDC_END1_PICTURE, IDC_END1);
    vShowEndPicture(IDC_END2_PICTURE, IDC_END2);
    vOnSideChanged(0);
    vOnSideChanged(1);

    // Dimension A is measured from the outline, along the edge from point 1 to point 2. It has to
    // be set before the loop below, which compares and shows the field.
    pRef->m_dDimA = dEdgeLength(*pRef, 1);
    double CRCassette::*const apdDims[4] = {&CRCassette::m_dDimA, &CRCassette::m_dDimB, &CRCassette::m_dDimZ,
                                            &CRCassette::m_dDimBO};
    if (m_grid.m_hWnd != nullptr)
        for (int r = 0; r < m_nRows; ++r)
            if (bSameField(apdDims[r], m_aCassettes, 0.5))
            {
                CString str;
                str.Format("%.0f", pRef->*apdDims[r]);
                SpreadSetData(m_grid.m_hWnd, nDimCol, r + 1, str);
                SpreadSetData(m_grid.m_hWnd, nValueCol, r + 1, str);
            }
    return TRUE;
}

// Shows the picture of the selected end detail, or none when nothing is selected.
void CRCassetteMacroDetailDlg::vShowEndPicture(int nPictureId, int nComboId)
{
    const int nSel = kvcassettesheet::nGetSel(this, nComboId);
    kvcassettesheet::vShowBitmap(this, nPictureId, nSel >= 0 ? kvcassettesheet::nEndPictureBitmap + nSel : 0);
}

// With symmetry ticked, the other end follows this one. Its picture is refreshed here because
// SetCurSel does not send CBN_SELCHANGE; for the same reason the two end handlers do not call each
// other endlessly.
void CRCassetteMacroDetailDlg::OnEnd1Changed()
{
    vShowEndPicture(IDC_END1_PICTURE, IDC_END1);
    if (IsDlgButtonChecked(IDC_SYMMETRY) == BST_CHECKED)
    {
        kvcassettesheet::vSetSel(this, IDC_END2, kvcassettesheet::nGetSel(this, IDC_END1));
        vShowEndPicture(IDC_END2_PICTURE, IDC_END2);
    }
}

void CRCassetteMacroDetailDlg::OnEnd2Changed()
{
    vShowEndPicture(IDC_END2_PICTURE, IDC_END2);
    if (IsDlgButtonChecked(IDC_SYMMETRY) == BST_CHECKED)
    {
        kvcassettesheet::vSetSel(this, IDC_END1, kvcassettesheet::nGetSel(this, IDC_END2));
        vShowEndPicture(IDC_END1_PICTURE, IDC_END1);
    }
}

// Ticking the box copies end 1 to end 2, so end 1 wins when they differ. Clearing it changes
// neither end.
void CRCassetteMacroDetailDlg::OnSymmetry()
{
    if (IsDlgButtonChecked(IDC_SYMMETRY) != BST_CHECKED)
        return;
    kvcassettesheet::vSetSel(this, IDC_END2, kvcassettesheet::nGetSel(this, IDC_END1));
    vShowEndPicture(IDC_END2_PICTURE, IDC_END2);
}

// Brings the picture and the inset controls of one side in line with its combo. Selection 2 on
// side 4 gives bitmap 647 + 3 = 650, selection 7 on either side gives 656, and no selection clears
// the picture. The inset label, edit and centres box are shown only for the first entry, the one
// join whose inset is typed.
void CRCassetteMacroDetailDlg::vOnSideChanged(int nSide)
{
    using namespace kvcassettesheet;
    const int nSel = nGetSel(this, anSideCombos[nSide]);
    UINT nBitmap = 0;
    if (nSel >= 0 && nSel < 4)
        nBitmap = (nSide == 0 ? nSide3PictureBitmap : nSide4PictureBitmap) + UINT(nSel + 1);
    else if (nSel >= 4 && nSel < 8)
        nBitmap = anEdgePictureBitmaps[nSel - 4];
    vShowBitmap(this, anSidePictures[nSide], nBitmap);
    const bool bInset = nSel == nJoinCD1 - 1;
    vShow(this, anInsetLabels[nSide], bInset);
    vShow(this, anInsetEdits[nSide], bInset);
    vShow(this, anCentresChecks[nSide], bInset);
}

void CRCassetteMacroDetailDlg::OnSide3Changed() { vOnSideChanged(0); }
void CRCassetteMacroDetailDlg::OnSide4Changed() { vOnSideChanged(1); }

// Ticking the box writes the centres setting, in whole units, into the inset edit and locks it.
// Clearing the box only unlocks the edit and keeps the number as a starting point. OnOK reads the
// edit in both cases, so the text must always be written here.
void CRCassetteMacroDetailDlg::vOnCentres(int nSide)
{
    using namespace kvcassettesheet;
    if (IsDlgButtonChecked(anCentresChecks[nSide]) == BST_CHECKED)
    {
        CString str;
        str.Format("%.0f", dCentres());
        SetDlgItemText(anInsetEdits[nSide], str);
        vEnable(this, anInsetEdits[nSide], false);
    }
    else
        vEnable(this, anInsetEdits[nSide], true);
}

void CRCassetteMacroDetailDlg::OnCentres3() { vOnCentres(0); }
void CRCassetteMacroDetailDlg::OnCentres4() { vOnCentres(1); }

// Turns a side's selection into a detail number and the inset that goes with it. False means
// nothing is selected; the outputs are then untouched and OnOK leaves that side of the cassettes
// alone.
bool CRCassetteMacroDetailDlg::bGetSideInset(int nSide, int& nDetail, double& dInset)
{
    using namespace kvcassettesheet;
    const int nSel = nGetSel(this, anSideCombos[nSide]);
    if (nSel < 0)
        return false;
    nDetail = nSel + 1;
    switch (nDetail)
    {
    case nJoinCD1:
        // The inset is set to 0 explicitly, since bNumberOf may have stored the leading part of a
        // text it refused.
        if (!bNumberOf(m_aeditInset[nSide], dInset))
            dInset = 0.0;
        break;
    // These two joins take their inset from the joist setting and not from the edit: a setting of
    // 72 gives 72 for the third join and 36 for the fourth.
    case nJoinCD3: dInset = dJoistSetting(); break;
    case nJoinCD4: dInset = dJoistSetting() / 2.0; break;
    default: dInset = 0.0; break;
    }
    return true;
}

// Reads all controls first and then applies the result to every cassette, so that each one gets
// the same values. m_bMacroChanged is cleared at the start and ends up true if at least one field
// of one cassette was changed; the property command regenerates on it.
void CRCassetteMacroDetailDlg::OnOK()
{
    using namespace kvcassettesheet;
    m_bMacroChanged = false;
    double adGrid[4] = {};
    bool abGrid[4] = {};
    if (m_grid.m_hWnd != nullptr)
        for (int r = 0; r < m_nRows; ++r)
        {
            // Empty cells and those of 40 characters or more are passed over, which leaves abGrid
            // false and the dimension as it is.
            const int nLength = SpreadGetDataLen(m_grid.m_hWnd, nValueCol, r + 1);
            if (nLength <= 0 || nLength >= nMaxCellText)
                continue;
            CString strCell = m_grid.strGetCellText(nValueCol, r + 1);
            strCell.Trim();
            char* pszEnd = nullptr;
            adGrid[r] = std::strtod(strCell, &pszEnd);
            // The first test refuses a cell holding only blanks, where strtod consumes nothing;
            // the second refuses trailing text such as "120mm".
            abGrid[r] = pszEnd != (LPCTSTR)strCell && *pszEnd == '\0';
        }
    const int nEnd1 = nGetSel(this, IDC_END1);
    const int nEnd2 = nGetSel(this, IDC_END2);
    int anDetail[2] = {};
    double adInset[2] = {};
    bool abSide[2] = {};
    for (int nSide = 0; nSide < 2; ++nSide)
        abSide[nSide] = bGetSideInset(nSide, anDetail[nSide], adInset[nSide]);

    double CRCassette::*const apdDims[4] = {&CRCassette::m_dDimA, &CRCassette::m_dDimB, &CRCassette::m_dDimZ,
                                            &CRCassette::m_dDimBO};
    int CRCassette::*const apnDetails[2] = {&CRCassette::m_nSideDetail3, &CRCassette::m_nSideDetail4};
    double CRCassette::*const apdInsets[2] = {&CRCassette::m_dSideInset3, &CRCassette::m_dSideInset4};
    for (INT_PTR i = 0; i < m_aCassettes.GetSize(); ++i)
    {
        CRCassette* p = m_aCassettes.pGetAt(i);
        if (p == nullptr)
            continue;
        // Set even when no value differs, so a cassette confirmed on this page counts as having
        // macro details, which vRegenerateCassette requires.
        p->m_bMacroDetails = true;
        for (int r = 0; r < m_nRows; ++r)
            if (abGrid[r] && std::fabs(p->*apdDims[r] - adGrid[r]) > 0.1)
            {
                p->*apdDims[r] = adGrid[r];
                m_bMacroChanged = true;
            }
        // The range test covers the missing selection, -1, as well as entries past the sixth.
        // Selection 0 is stored as detail 1.
        if (nEnd1 >= 0 && nEnd1 <= 5 && p->m_nEndDetail1 != nEnd1 + 1)
        {
            p->m_nEndDetail1 = nEnd1 + 1;
            m_bMacroChanged = true;
        }
        if (nEnd2 >= 0 && nEnd2 <= 5 && p->m_nEndDetail2 != nEnd2 + 1)
        {
            p->m_nEndDetail2 = nEnd2 + 1;
            m_bMacroChanged = true;
        }
        for (int nSide = 0; nSide < 2; ++nSide)
        {
            if (!abSide[nSide])
                continue;
            if (p->*apnDetails[nSide] != anDetail[nSide])
            {
                p->*apnDetails[nSide] = anDetail[nSide];
                m_bMacroChanged = true;
            }
            // The inset is compared apart from the detail, because it can change while the join
            // stays the same, for example when another inset is typed.
            if (std::fabs(p->*apdInsets[nSide] - adInset[nSide]) > 0.1)
            {
                p->*apdInsets[nSide] = adInset[nSide];
                m_bMacroChanged = true;
            }
        }
    }
    CRPropPage::OnOK();
}

// ---- page "Cassette" --------------------------------------------------------

BEGIN_MESSAGE_MAP(CRCassetteDrawingProp, CRCassettePropBase)
    ON_CBN_SELCHANGE(CRPolygonStyleControls::IDC_FILL_TYPE, OnFillTypeChanged)
    ON_CBN_SELCHANGE(CRCassetteDrawingProp::IDC_SYMBOL, OnSymbolChanged)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void CRCassetteDrawingProp::OnDestroy()
{
    kvcassettesheet::vShowBitmap(this, IDC_OVERSAIL_PICTURE, 0);
    CRCassettePropBase::OnDestroy();
}

BOOL CRCassetteDrawingProp::OnInitDialog()
{
    using namespace kvcassettesheet;
    CRCassettePropBase::OnInitDialog();
    // Inside the sheet the page's own OK and Cancel buttons are hidden, as the sheet's buttons
    // close both pages together.
    if (m_bInSheet)
    {
        vShow(this, IDOK, false);
        vShow(this, IDCANCEL, false);
    }
    // Both helper lists are emptied and rebuilt from m_aCassettes, so a page whose window is
    // created again does not hold its entries twice.
    m_aPolygons.RemoveAll();
    for (INT_PTR i = 0; i < m_aCassettes.GetSize(); ++i)
        if (CRCassette* p = m_aCassettes.pGetAt(i))
            m_aPolygons.Add(p);
    m_btnBorderRule.SubclassDlgItem(IDC_BORDER_COLOUR_CHECK, this);
    m_btnBorderColour.SubclassDlgItem(IDC_BORDER_COLOUR, this);
    m_btnSymbolColour.SubclassDlgItem(IDC_SYMBOL_COLOUR, this);
    m_aPrintColors.RemoveAll();
    for (INT_PTR i = 0; i < m_aPolygons.GetSize(); ++i)
        if (CRPrintColor* pColor = m_aPolygons[i]->pGetColor2())
            m_aPrintColors.Add(pColor);
    vInitPrintColorControls(&m_btnBorderRule, &m_btnBorderColour, m_aPrintColors);
    m_btnBorderRule.vAddRule(&m_btnBorderColour, 1, 2);
    vShowBitmap(this, IDC_OVERSAIL_PICTURE, nOversailBitmap);
    m_editSymbolSize.bSubclassEdit(IDC_SYMBOL_SIZE, this, CParsedEdit::ALLOW_DIGITS);
    m_style.m_nSpacingId = CRPolygonStyleControls::IDC_SPACING;
    m_style.vInit(this, m_aPolygons);
    vFillFromString(this, IDC_SYMBOL, IDS_SYMBOL_MODES);

    const CRCassette* pRef = pReference(m_aCassettes);
    if (pRef != nullptr)
    {
        if (bSameText(m_aCassettes))
            SetDlgItemText(IDC_MARK, pRef->m_csMark);
        if (bSameField(&CRCassette::m_nSymbolSize, m_aCassettes))
            m_editSymbolSize.vSetInt(pRef->m_nSymbolSize);
        // The button starts with the reference's colour but is marked as having none when the
        // cassettes differ. OnOK writes a colour only while m_bHasColor is set, which keeps
        // differing colours apart.
        m_btnSymbolColour.m_clrColor = pRef->m_crSymbolColor;
        m_btnSymbolColour.vSetHasColor(bSameField(&CRCassette::m_crSymbolColor, m_aCassettes));
        if (bSameField(&CRCassette::m_nSymbolMode, m_aCassettes))
            vSetSel(this, IDC_SYMBOL, pRef->m_nSymbolMode);
    }
    vInitOversail();
    vEnableControls();
    return TRUE;
}

// Decides whether the oversail group is shown and fills its four edits. In the sheet it is always
// shown; the page on its own shows it only when every cassette is a rectangle.
void CRCassetteDrawingProp::vInitOversail()
{
    using namespace kvcassettesheet;
    const CRCassette* pRef = pReference(m_aCassettes);
    m_bOversailShown = m_bInSheet;
    if (!m_bOversailShown && pRef != nullptr)
    {
        bool bAllAgree = true;
        for (INT_PTR i = 0; i < m_aCassettes.GetSize(); ++i)
            if (const CRCassette* p = m_aCassettes.pGetAt(i))
                bAllAgree = bAllAgree && p->m_aPnts.bIsRectangle() == pRef->m_aPnts.bIsRectangle();
        m_bOversailShown = bAllAgree && pRef->m_aPnts.bIsRectangle();
    }
    vShow(this, IDC_OVERSAIL_GROUP, m_bOversailShown);
    vShow(this, IDC_OVERSAIL_PICTURE, m_bOversailShown);
    for (int k = 0; k < 4; ++k)
        vShow(this, anOversailEdits[k], m_bOversailShown);
    if (!m_bOversailShown || pRef == nullptr)
        return;
    std::vector<std::vector<double>> aValues;
    bool bAllFour = true;
    for (INT_PTR i = 0; i < m_aCassettes.GetSize(); ++i)
        if (const CRCassette* p = m_aCassettes.pGetAt(i))
        {
            CArray<double, double> aOne;
            // After the first refusal the remaining cassettes are not asked, and their value lists
            // stay empty. That is why the code below returns before indexing the lists unless all
            // of them answered.
            bAllFour = bAllFour && p->bGetOversail(aOne);
            aValues.emplace_back(aOne.GetData(), aOne.GetData() + aOne.GetSize());
        }
    if (!bAllFour)
    {
        // The disabled state also serves as a signal: OnOK skips edits that are not enabled, so no
        // oversail is written for these cassettes.
        for (int k = 0; k < 4; ++k)
            vEnable(this, anOversailEdits[k], false);
        return;
    }
    for (int k = 0; k < 4; ++k)
    {
        m_aeditOversail[k].bSubclassEdit(anOversailEdits[k], this, nNumber);
        bool bAgree = true;
        // An edit is filled only if all cassettes lie within 0.01 of the first one. Otherwise it
        // stays blank, and OnOK takes a blank edit as not given.
        for (const std::vector<double>& a : aValues)
            bAgree = bAgree && std::fabs(a[k] - aValues.front()[k]) <= 0.01;
        if (bAgree)
            m_aeditOversail[k].vSetValue(aValues.front()[k], 0);
    }
}

// Derives what can be edited from the two combos and is called after each change of either. Fill
// selection 0 locks all fill controls, 3 unlocks only the colour, and 8 or more the line settings
// too. A missing selection is -1 and locks them as well.
void CRCassetteDrawingProp::vEnableControls()
{
    using namespace kvcassettesheet;
    const int nFill = nGetSel(this, CRPolygonStyleControls::IDC_FILL_TYPE);
    vEnable(this, CRPolygonStyleControls::IDC_FILL_COLOR, nFill > 0);
    const bool bLines = nFill >= nFirstLineFilling;
    for (int nId : {int(CRPolygonStyleControls::IDC_SNAP), int(CRPolygonStyleControls::IDC_FILL_LINE_TYPE),
                    int(CRPolygonStyleControls::IDC_FILL_LINE_EDIT), int(CRPolygonStyleControls::IDC_FILL_THICKNESS),
                    int(CRPolygonStyleControls::IDC_SPACING)})
        vEnable(this, nId, bLines);
    const bool bSymbol = nGetSel(this, IDC_SYMBOL) == nSymbolOn;
    vEnable(this, IDC_SYMBOL_SIZE, bSymbol);
    vEnable(this, IDC_SYMBOL_COLOUR, bSymbol);
}

void CRCassetteDrawingProp::OnFillTypeChanged()
{
    m_style.vOnFillTypeChange(this);
    vEnableControls();
}

void CRCassetteDrawingProp::OnSymbolChanged() { vEnableControls(); }

void CRCassetteDrawingProp::OnOK()
{
    using namespace kvcassettesheet;
    m_bOversailChanged = false;
    CString strMark;
    GetDlgItemText(IDC_MARK, strMark);
    m_style.vApply(this, m_aPolygons, false);
    double adOversail[4] = {};
    // Holds one pointer per side, null where no number was given. The pointers refer to
    // adOversail, so that array has to live until the loop over the cassettes is done.
    CArray<double*, double*> apOversail;
    if (m_bOversailShown)
        for (int k = 0; k < 4; ++k)
        {
            CWnd* pEdit = GetDlgItem(anOversailEdits[k]);
            const bool bGiven = pEdit != nullptr && pEdit->IsWindowEnabled() && bNumberOf(m_aeditOversail[k], adOversail[k]);
            apOversail.Add(bGiven ? &adOversail[k] : nullptr);
        }
    const int nSymbolMode = nGetSel(this, IDC_SYMBOL);
    double dSymbolSize = 0.0;
    const bool bSymbolSize = bNumberOf(m_editSymbolSize, dSymbolSize);
    for (INT_PTR i = 0; i < m_aCassettes.GetSize(); ++i)
    {
        CRCassette* p = m_aCassettes.pGetAt(i);
        if (p == nullptr)
            continue;
        // An empty mark is ignored, since the edit is left blank when the marks differ. A mark
        // that differs from the stored one only in case counts as equal.
        if (!strMark.IsEmpty() && strMark.CompareNoCase(p->m_csMark) != 0)
            p->m_csMark = strMark;
        // The list has four entries only if the oversail group was shown; otherwise it is empty
        // and bSetOversail is not called.
        if (apOversail.GetSize() == 4 && p->bSetOversail(apOversail))
            m_bOversailChanged = true;
        if (nSymbolMode >= 0)
            p->m_nSymbolMode = nSymbolMode;
        if (bSymbolSize)
            p->m_nSymbolSize = int(dSymbolSize);
        if (m_btnSymbolColour.m_bHasColor)
            p->m_crSymbolColor = m_btnSymbolColour.m_clrColor;
    }
    nApplyPrintColorControls(IsDlgButtonChecked(IDC_BORDER_COLOUR_CHECK), &m_btnBorderColour, m_aPrintColors);
    // In the sheet, closing is left to CRCassettePropertyDlg::OnOK, which may still have to call
    // the other page. Only the page running on its own ends the dialog itself.
    if (m_bInSheet)
    {
        CRPropPage::OnOK();
        return;
    }
    EndDialog(IDOK);
}

void CRCassetteDrawingProp::OnCancel()
{
    if (!m_bInSheet)
    {
        EndDialog(IDCANCEL);
        return;
    }
    CRCassettePropBase::OnCancel();
}

// ---- the sheet --------------------------------------------------------------

CRCassettePropertyDlg::CRCassettePropertyDlg(LPCTSTR pszCaption, CWnd* pParent) : CRPropPrefSheet(pszCaption, pParent)
{
    vSetWizardStep(1, 2);
}

// Each page keeps its own list, so a cassette has to be added here, and before DoModal, for both
// pages to fill their controls from it.
void CRCassettePropertyDlg::vAddCassette(CRCassette* pCassette)
{
    m_aCassettes.Add(pCassette);
    m_macroPage.vAddCassette(pCassette);
    m_drawingPage.vAddCassette(pCassette);
}

INT_PTR CRCassettePropertyDlg::DoModal()
{
    // The pages are added on the first call only, so showing the sheet again does not add them
    // twice.
    if (GetPageCount() == 0)
    {
        AddPage(&m_macroPage);
        AddPage(&m_drawingPage);
    }
    return CGPropBase::DoModal();
}

// Takes the click on OK before the base class sees it, so that closing always goes through the
// OnOK below.
BOOL CRCassettePropertyDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED)
    {
        OnOK();
        return TRUE;
    }
    return CRPropPrefSheet::OnCommand(wParam, lParam);
}

// A page that was never opened has no window and no controls to read, so it is skipped and its
// values stay as they were. The macro page is written before the drawing page.
void CRCassettePropertyDlg::OnOK()
{
    if (m_macroPage.GetSafeHwnd() != nullptr)
        m_macroPage.OnOK();
    if (m_drawingPage.GetSafeHwnd() != nullptr)
        m_drawingPage.OnOK();
    EndDialog(IDOK);
}

// ---- the property command -------------------------------------------------

int CRCassette::bEditProperties(CRSelAr* pSelection)
{
    using namespace kvcassettesheet;
    // Edits the given selection, or this cassette when there is none. The result is 1 after OK and
    // 0 after Cancel or without an active document.
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return 0;
    CRCassetteAr aEdited;
    if (pSelection != nullptr)
        for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
            aEdited.Add(dynamic_cast<CRCassette*>(pSelection->GetAt(i)));
    else
        aEdited.Add(this);
    // Without macro details there is nothing for the first page to edit, so only the drawing page
    // is shown, as a dialog of its own.
    if (!bAnyMacroDetails(pSelection, this))
    {
        CRCassetteDrawingProp page(false);
        for (INT_PTR i = 0; i < aEdited.GetSize(); ++i)
            page.vAddCassette(aEdited.pGetAt(i));
        return page.DoModal() == IDOK ? 1 : 0;
    }
    CString strCaption;
    strCaption.LoadString(IDS_CASSETTE);
    CRCassettePropertyDlg sheet(strCaption, AfxGetMainWnd());
    for (INT_PTR i = 0; i < aEdited.GetSize(); ++i)
        sheet.vAddCassette(aEdited.pGetAt(i));
    if (sheet.DoModal() != IDOK)
        return 0;
    // The pages have already written their values by now, so the result is still 1, but an outline
    // that is not a rectangle is reported by its mark and nothing is regenerated.
    if (!m_aPnts.bIsRectangle())
    {
        CString strFormat, strMessage;
        strFormat.LoadString(IDS_INVALID_CASSETTE);
        strMessage.Format(strFormat, (LPCTSTR)m_csMark);
        AfxMessageBox(strMessage, MB_OK);
        return 1;
    }
    if (sheet.m_macroPage.m_bMacroChanged)
    {
        // Regenerating deletes members that the document's selection could still refer to, so it
        // is cleared first. The cassettes were copied to aEdited before, so they are kept even if
        // pSelection is that same selection.
        if (CRSelAr* pDocSelection = pDoc->pGetSelection())
            pDocSelection->vClear();
        for (INT_PTR i = 0; i < aEdited.GetSize(); ++i)
            if (CRCassette* p = aEdited.pGetAt(i))
                vRegenerateCassette(p);
    }
    else if (sheet.m_drawingPage.m_bOversailChanged)
        for (INT_PTR i = 0; i < aEdited.GetSize(); ++i)
            if (CRCassette* p = aEdited.pGetAt(i))
                p->vUpdateDeckingOutline();
    return 1;
}

// ---- wizard, decking and regeneration ---------------------------------------

bool bRunCassetteWizard(CRCassette* pCassette, CRDeckingBoundary*& pDecking)
{
    using namespace kvcassettesheet;
    // Cleared first, so the caller finds null on every path that creates no decking. The function
    // answers false when the user cancels or steps back past the first sheet, and nothing is
    // generated then.
    pDecking = nullptr;
    bool bDecking = false;
    int n = 1;
    for (;;)
    {
        int nPressed = CRPropPrefSheet::nPressedCancel;
        if (n == 1)
        {
            CString strCaption;
            strCaption.LoadString(IDS_CASSETTE);
            CRCassettePropertyDlg sheet(strCaption, AfxGetMainWnd());
            sheet.m_bWizard = true;
            sheet.vSetWizardStep(1, 2);
            sheet.vAddCassette(pCassette);
            sheet.DoModal();
            nPressed = sheet.m_nPressed;
        }
        else
        {
            CKapDoc* pDoc = pGetActiveDoc();
            if (pDoc == nullptr)
                return false;
            CString strFormat, strCaption;
            strFormat.LoadString(IDS_WIZARD);
            strCaption.Format(strFormat, 2, 2);
            CRDeckingBoundaryDlg sheet(strCaption, AfxGetMainWnd());
            sheet.m_bWizard = true;
            sheet.vSetWizardStep(2, 2);
            sheet.vAddBoundary(pDoc->pGetDefaultDeckingBoundary());
            sheet.DoModal();
            nPressed = sheet.m_nPressed;
            // On the last step, whatever is neither Cancel nor Back counts as Finish. Only this
            // path asks for decking; finishing on the first step gives joists alone.
            if (nPressed != CRPropPrefSheet::nPressedCancel && nPressed != CRPropPrefSheet::nPressedBack)
            {
                bDecking = true;
                nPressed = CRPropPrefSheet::nPressedFinish;
            }
        }
        if (nPressed == CRPropPrefSheet::nPressedNext)
            ++n;
        else if (nPressed == CRPropPrefSheet::nPressedBack)
        {
            // Back on step 2 makes n 1 and shows the cassette sheet again; back on step 1 makes it
            // 0 and ends the wizard.
            if (--n < 1)
                return false;
        }
        else if (nPressed == CRPropPrefSheet::nPressedFinish)
            break;
        else
            return false;
    }
    vGenerateCassetteJoists(pCassette, 1);
    if (bDecking)
        pDecking = pCreateCassetteDecking(pCassette);
    return true;
}

// Builds a decking boundary over the cassette's outline and attaches it to the cassette. Null when
// there is no document or cassette, when the outline has fewer than three points, or when the
// active window is not a CKapMDIChildFrame.
CRDeckingBoundary* pCreateCassetteDecking(CRCassette* pCassette)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pCassette == nullptr)
        return nullptr;
    CGPointArray aOutline;
    pCassette->vGetOutline(aOutline);
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (aOutline.GetSize() < 3 || pMain == nullptr || dynamic_cast<CKapMDIChildFrame*>(pMain->MDIGetActive()) == nullptr)
        return nullptr;
    CGPoint ptSettingOut = aOutline[0];
    // The first outline point is the setting-out point, and the decking is turned 90 degrees from
    // the joists: a joist angle of 90 gives 0.
    auto* pBoundary = new CRDeckingBoundary(pDoc, aOutline, ptSettingOut, pCassette->dGetJoistAngle() - 90.0);
    // The project's default boundary lends its sheet style and setting-out display. This is done
    // before the update and the layout below, so both work with the copied values.
    if (CRDeckingBoundary* pDefault = pDoc->pGetDefaultDeckingBoundary())
    {
        pBoundary->m_bShowSettingOut = pDefault->m_bShowSettingOut;
        pBoundary->m_SheetStyle.m_aPnts.RemoveAll();
        pBoundary->m_SheetStyle.vCopyFrom(pDefault->m_SheetStyle);
    }
    pBoundary->vUpdate();
    pBoundary->vLayoutComponents();
    pCassette->vSetDecking(pBoundary);
    return pBoundary;
}

// Replaces the members of a cassette that has macro details; others are left alone.
void vRegenerateCassette(CRCassette* pCassette)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pCassette == nullptr || !pCassette->m_bMacroDetails)
        return;
    CObArray aMembers;
    // The members are gathered in an array of their own, so the deletion does not work through the
    // cassette's m_arMembers while that may be changing.
    for (INT_PTR i = 0; i < pCassette->m_arMembers.GetSize(); ++i)
        aMembers.Add(pCassette->m_arMembers.GetAt(i));
    // The old members are deleted and the model and views updated before new joists are made, so
    // the two sets never stand in the project together.
    pDoc->vDeleteObjects(aMembers);
    pDoc->vUpdateModel(kvcassettesheet::nModelStage);
    pDoc->UpdateAllViews(nullptr);
    vGenerateCassetteJoists(pCassette, 1);
}
