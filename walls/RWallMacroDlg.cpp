/*
 * Runs a dialog over a set of macro objects in which m_nMacroNr picks the one that the picture,
 * the grid and the remove box show. Stepping stores the typed values in the old macro before the
 * number changes, then refills the controls from the new one. OnOK checks the input, copies it
 * into the macro and the document's settings, and leaves that macro for pTakeMacro; OnCancel
 * deletes the set. Serialize and vResetDefaults build temporary sets of their own and touch no
 * control.
 */
#include "walls/RWallMacroDlg.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "platform/spread/SS32D25.h"
#include "printing/NumberText.h"
#include "project/RCommon.h"
#include "roof/RWallMacroBas.h"
#include "runtime/DlgHelpers.h"
#include "runtime/MenuHelpers.h"
#include "mainframe/ProgramPreferences.h"
#include "walls/RWallType.h"

#include <cstdlib>
#include <memory>

namespace kvwallmacrodlg
{
enum
{
    IDS_WIZARD_TITLE = 62529,
    IDS_GRID_HEADERS = 62368,
    IDS_BAD_DIMENSIONS = 62370,
    IDS_ERROR = 62352,
    IDS_NO_WALL_TYPE = 64718,
};
enum
{
    IDB_EDIT_TYPES = 2526,
    IDB_ONE_LAYER = 155,
    IDB_TWO_LAYERS = 550,
    IDB_TWO_LAYERS_SUPPORT = 551,
};
constexpr UINT nMacroCommand = 32790;
constexpr int nRefSideSetting = 1;
constexpr int nUpperEdgeSetting = 2;
constexpr int nValueChars = 9;
constexpr UINT nKeyLeft = 0x25;
constexpr UINT nKeyRight = 0x27;
constexpr int nValueCol = 1;
// The radios in tab order and the side code each stands for.
constexpr int anRadios[5] = {CRWallMacroDlg::IDC_REF_INSIDE, CRWallMacroDlg::IDC_REF_BEARING_INNER,
                             CRWallMacroDlg::IDC_REF_CENTRE, CRWallMacroDlg::IDC_REF_BEARING_OUTER,
                             CRWallMacroDlg::IDC_REF_OUTSIDE};
// Paired by index with anRadios: code 3 ticks the fourth radio, and the second radio yields code
// 2. Change both tables together.
constexpr short anSideCodes[5] = {1, 2, 0, 3, 4};

// Outlives the dialog, so the next one opens on the macro last confirmed. OnOK alone sets it;
// stepping and Cancel leave it.
short g_nRememberedMacro = 0;

CString strText(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

// The order here gives m_nMacroNr its meaning and fixes the record positions in Serialize, so
// inserting or swapping a class shifts both.
void vCreateFor(CKapDoc* pDoc, CObArray& aOut)
{
    aOut.Add(new CRWallMacro1(pDoc));
    aOut.Add(new CRWallMacro2(pDoc));
    aOut.Add(new CRWallMacro3(pDoc));
    aOut.Add(new CRWallMacro4(pDoc));
}

void vDeleteAll(CObArray& a)
{
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        delete a[i];
    a.RemoveAll();
}
} // namespace kvwallmacrodlg

BEGIN_MESSAGE_MAP(CRWallMacroDlg, CGGuideDlg)
    ON_WM_HSCROLL()
    ON_MESSAGE(SPM_DATACHANGE, lOnGridChange)
    ON_MESSAGE(SPM_KEYDOWN, lOnGridKey)
    ON_MESSAGE(SPM_EDITKEYDOWN, lOnGridKey)
    ON_CBN_SELCHANGE(IDC_TYPE, OnTypeChange)
    ON_BN_CLICKED(IDC_EDIT_TYPES, OnEditTypes)
END_MESSAGE_MAP()

CRWallMacroDlg::CRWallMacroDlg(CWnd* pParentWnd) : CGGuideDlg(IDD, pParentWnd)
{
    m_nMacroNr = kvwallmacrodlg::g_nRememberedMacro;
}

CRWallMacroDlg::~CRWallMacroDlg()
{
    vDeleteMacros(-1);
    delete m_pChosen;
}

CRWallMacroBas* CRWallMacroDlg::pGetMacro(int i) const
{
    return i >= 0 && i < m_aMacros.GetSize() ? static_cast<CRWallMacroBas*>(m_aMacros[i]) : nullptr;
}

void CRWallMacroDlg::vCreateMacros(CKapDoc* pDoc)
{
    kvwallmacrodlg::vDeleteAll(m_aMacros);
    kvwallmacrodlg::vCreateFor(pDoc, m_aMacros);
}

// Hands over ownership: the macro at nKeep survives as m_pChosen and the others are deleted. With
// -1 no index matches, so the whole set goes and m_pChosen stays as it was. The array ends up
// empty either way, so pGetMacro gives null from then on.
void CRWallMacroDlg::vDeleteMacros(int nKeep)
{
    for (INT_PTR i = 0; i < m_aMacros.GetSize(); ++i)
        if (i != nKeep)
            delete m_aMacros[i];
    if (nKeep >= 0 && nKeep < m_aMacros.GetSize())
        m_pChosen = pGetMacro(nKeep);
    m_aMacros.RemoveAll();
}

// Clears the member so that the destructor does not delete what the caller now owns; a second call
// gives null.
CRWallMacroBas* CRWallMacroDlg::pTakeMacro()
{
    CRWallMacroBas* p = m_pChosen;
    m_pChosen = nullptr;
    return p;
}

BOOL CRWallMacroDlg::OnInitDialog()
{
    using namespace kvwallmacrodlg;
    CGGuideDlg::OnInitDialog();
    CKapDoc* pDoc = pGetActiveDoc();
    vShowKeptBitmap(GetDlgItem(IDC_EDIT_TYPES), BM_SETIMAGE, m_pEditTypesBitmap, IDB_EDIT_TYPES);
    if (m_nKind == 1)
    {
        CString strTitle;
        strTitle.Format(strText(IDS_WIZARD_TITLE), 4);
        SetWindowText(strTitle);
    }
    else if (const CString strTitle = strGetCommandText(nMacroCommand, 0, 0); !strTitle.IsEmpty())
        SetWindowText(strTitle);

    vCreateMacros(pDoc);
    m_nMaxHouses = int(m_aMacros.GetSize());
    if (m_nMacroNr >= m_nMaxHouses)
        m_nMacroNr = 0;
    m_picture.SubclassDlgItem(IDC_PICTURE, this);
    m_grid.SubclassDlgItem(IDC_GRID, this);
    m_spin.SubclassDlgItem(IDC_SPIN, this);
    // Rests at 1, in the middle of 0 to 2, so that either arrow can move it; OnHScroll reads the
    // direction and puts it back.
    m_spin.SetRange(0, 2);
    m_spin.SetPos(1);
    if (CRWallMacroBas* pMacro = pGetMacro(m_nMacroNr))
        m_picture.vSetBitmapResize(pMacro->m_nPictureId, 0);

    // Without a match, -1 leaves the list unselected, which OnOK refuses until a type is picked.
    int nCurrent = -1;
    if (pDoc != nullptr)
        for (INT_PTR i = 0; i < pDoc->pGetWallTypeAr()->GetSize(); ++i)
            if (pDoc->pGetWallTypeAr()->GetAt(i) == pDoc->pGetCurrentWallType())
                nCurrent = int(i);
    vFillTypeList(nCurrent);

    // A missing document counts as code 0, the centre. A code outside the table ticks no radio,
    // and unless the user ticks one OnOK keeps the stored code.
    const int nCode = pDoc != nullptr ? pDoc->nGetCommonInt(nRefSideSetting) : 0;
    for (int i = 0; i < 5; ++i)
        CheckDlgButton(anRadios[i], anSideCodes[i] == nCode ? BST_CHECKED : BST_UNCHECKED);
    CString strLevel;
    vFormatDouble(pDoc != nullptr ? pDoc->dGetCommonReal(nUpperEdgeSetting) : 0.0, strLevel, 2, 0);
    SetDlgItemText(IDC_LEVEL, strLevel);

    const GSpreadColumn defs[1] = {{0.6f, GSPREAD_NUMBER_RIGHT, nValueChars}};
    // A text such as "Size|Value" puts "Size" in the corner and "Value" over the column; without a
    // bar the whole text goes to the corner and the column gets an empty header.
    const CString strHeaders = strText(IDS_GRID_HEADERS);
    // The labels stand in the row headers, so the first header names them
    // and the second heads the one value column.
    const int nBar = strHeaders.Find('|');
    m_grid.vDefineColumns(defs, 1, nBar >= 0 ? strHeaders.Mid(nBar + 1) : CString(), TRUE);
    // The value column only: the arrow keys step the macro at its ends.
    SpreadSetMaxCols(m_grid.m_hWnd, 1);
    SpreadSetData(m_grid.m_hWnd, 0, SP_HEADER, nBar >= 0 ? strHeaders.Left(nBar) : strHeaders);
    vFillGrid();
    vEnableFinish(bGridComplete());
    if (m_nKind == 1)
        vEnableDlgItem(this, IDC_GUIDE_BACK, m_bBackAllowed);
    vShowRemoveWall();
    vOnTypeChange();
    return TRUE;
}

// Rows are lettered from A, so row 3 is C. A value of -1, or one the macro did not supply, shows
// as an empty cell, the counterpart of vReadGrid.
void CRWallMacroDlg::vFillGrid()
{
    CRWallMacroBas* pMacro = pGetMacro(m_nMacroNr);
    const HWND h = m_grid.m_hWnd;
    if (pMacro == nullptr || h == nullptr)
        return;
    CArray<double, double> aValues;
    pMacro->nGetParams(aValues);
    const int nRows = pMacro->m_nParams;
    SpreadSetMaxRows(h, nRows);
    for (int r = 1; r <= nRows; ++r)
    {
        CString strLabel;
        strLabel.Format("%c", char('A' + r - 1));
        SpreadSetData(h, 0, r, strLabel);
        CString strValue;
        if (r - 1 < aValues.GetSize() && aValues[r - 1] != -1.0)
            vFormatDouble(aValues[r - 1], strValue, 2, 0);
        SpreadSetData(h, kvwallmacrodlg::nValueCol, r, strValue);
    }
}

// Keeps a place for each row: cells 5, empty, 7 give 5, -1, 7, so a half-filled shape keeps its
// values in their rows when stepping.
void CRWallMacroDlg::vReadGrid(CArray<double, double>& aValues) const
{
    aValues.RemoveAll();
    CRWallMacroBas* pMacro = pGetMacro(m_nMacroNr);
    for (int r = 1; pMacro != nullptr && r <= pMacro->m_nParams; ++r)
    {
        const CString str = strGetSpreadCell(m_grid.m_hWnd, kvwallmacrodlg::nValueCol, r);
        aValues.Add(str.IsEmpty() ? -1.0 : std::atof(str));
    }
}

// Tests only that each cell holds text; whether the numbers fit the shape is left to bCheckParams
// in OnOK.
bool CRWallMacroDlg::bGridComplete() const
{
    CRWallMacroBas* pMacro = pGetMacro(m_nMacroNr);
    if (pMacro == nullptr)
        return false;
    for (int r = 1; r <= pMacro->m_nParams; ++r)
        if (SpreadGetDataLen(m_grid.m_hWnd, kvwallmacrodlg::nValueCol, r) <= 0)
            return false;
    return true;
}

// For kind 1 this also rewrites the title from m_nMacroNr, whatever bOn is, so call it after the
// number has changed.
void CRWallMacroDlg::vEnableFinish(bool bOn)
{
    vEnableDlgItem(this, IDOK, bOn);
    vEnableDlgItem(this, IDC_GUIDE_NEXT, bOn);
    vEnableDlgItem(this, IDC_GUIDE_FINISH, bOn);
    if (m_nKind != 1)
        return;
    CRWallMacroBas* pMacro = pGetMacro(m_nMacroNr);
    CString strTitle;
    strTitle.Format(kvwallmacrodlg::strText(kvwallmacrodlg::IDS_WIZARD_TITLE), pMacro != nullptr ? pMacro->nGetKind() : 0);
    SetWindowText(strTitle);
}

// The macros share one box, so its tick is loaded from the shown macro. While hidden it may still
// hold another macro's tick, which OnOK ignores by asking bHasRemoveOption again.
void CRWallMacroDlg::vShowRemoveWall()
{
    CRWallMacroBas* pMacro = pGetMacro(m_nMacroNr);
    const bool bOffered = pMacro != nullptr && pMacro->bHasRemoveOption();
    if (CWnd* pBox = GetDlgItem(IDC_REMOVE_WALL))
        pBox->ShowWindow(bOffered ? SW_SHOW : SW_HIDE);
    if (bOffered)
        CheckDlgButton(IDC_REMOVE_WALL, pMacro->nGetRemoveOption() != 0 ? BST_CHECKED : BST_UNCHECKED);
}

// List positions serve as indexes into the document's type array in vOnTypeChange, vOnEditTypes
// and OnOK, so the entries must stay in array order, unsorted. An nSelect of -1 clears the
// selection.
void CRWallMacroDlg::vFillTypeList(int nSelect)
{
    auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_TYPE));
    CKapDoc* pDoc = pGetActiveDoc();
    if (pList == nullptr)
        return;
    pList->ResetContent();
    for (INT_PTR i = 0; pDoc != nullptr && i < pDoc->pGetWallTypeAr()->GetSize(); ++i)
        if (CRWallType* pType = pDoc->pGetWallTypeAr()->GetAt(i))
            pList->AddString(pType->m_strName);
    pList->SetCurSel(nSelect);
}

void CRWallMacroDlg::vOnTypeChange()
{
    using namespace kvwallmacrodlg;
    auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_TYPE));
    CKapDoc* pDoc = pGetActiveDoc();
    const int nSel = pList != nullptr ? pList->GetCurSel() : -1;
    CRWallType* pType =
        pDoc != nullptr && nSel >= 0 && nSel < pDoc->pGetWallTypeAr()->GetSize() ? pDoc->pGetWallTypeAr()->GetAt(nSel) : nullptr;
    auto* pPicture = static_cast<CStatic*>(GetDlgItem(IDC_TYPE_PICTURE));
    if (pType == nullptr || pPicture == nullptr)
        return;
    const UINT nBitmap = pType->nGetLayerCount() <= 1 ? IDB_ONE_LAYER
                         : pType->bIsSupport()       ? IDB_TWO_LAYERS_SUPPORT
                                                     : IDB_TWO_LAYERS;
    // The section pictures are optional: without one the picture stays empty.
    vShowKeptBitmap(pPicture, STM_SETIMAGE, m_pTypeBitmap, nBitmap);
}

void CRWallMacroDlg::OnTypeChange() { vOnTypeChange(); }

void CRWallMacroDlg::OnEditTypes() { vOnEditTypes(); }

// Finds the chosen type again by name, so the selection survives a list whose order or objects
// differ after the call. From then on pChosen is only compared with null, never read. If the name
// is gone the first type is selected; if nothing was selected before, nothing is afterwards.
void CRWallMacroDlg::vOnEditTypes()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CWnd* pMain = AfxGetMainWnd();
    auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_TYPE));
    if (pDoc == nullptr || pMain == nullptr || pList == nullptr)
        return;
    const int nSel = pList->GetCurSel();
    CRWallType* pChosen = nSel >= 0 && nSel < pDoc->pGetWallTypeAr()->GetSize() ? pDoc->pGetWallTypeAr()->GetAt(nSel) : nullptr;
    const CString strName = pChosen != nullptr ? pChosen->m_strName : CString();
    vOpenProgramPreferences(pMain, pChosen);
    int nSelect = -1;
    for (INT_PTR i = 0; i < pDoc->pGetWallTypeAr()->GetSize(); ++i)
        if (nSelect < 0 && pChosen != nullptr && pDoc->pGetWallTypeAr()->GetAt(i)->m_strName == strName)
            nSelect = int(i);
    if (pChosen != nullptr && nSelect < 0 && pDoc->pGetWallTypeAr()->GetSize() > 0)
        nSelect = 0;
    vFillTypeList(nSelect);
    vOnTypeChange();
}

// Wraps at both ends: with four macros, forward from 3 gives 4 and so 0, back from 0 gives -1 and
// so 3. With a single macro the number stays the same and nothing is reloaded.
void CRWallMacroDlg::vStepMacro(bool bForward)
{
    if (m_nMaxHouses <= 0)
        return;
    int nNew = bForward ? m_nMacroNr + 1 : m_nMacroNr - 1;
    if (nNew >= m_nMaxHouses)
        nNew = 0;
    if (nNew < 0)
        nNew = m_nMaxHouses - 1;
    if (nNew == m_nMacroNr)
        return;
    // The typed values stay with their macro for the way back.
    CArray<double, double> aValues;
    vReadGrid(aValues);
    if (CRWallMacroBas* pOld = pGetMacro(m_nMacroNr))
        pOld->nSetParams(aValues);
    // vReadGrid and pGetMacro above went by the old number; changing it sooner would store the
    // values in the wrong macro.
    m_nMacroNr = short(nNew);
    if (CRWallMacroBas* pMacro = pGetMacro(m_nMacroNr))
        m_picture.vSetBitmapResize(pMacro->m_nPictureId, 0);
    vFillGrid();
    vEnableFinish(bGridComplete());
    vShowRemoveWall();
}

void CRWallMacroDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar == nullptr || pScrollBar->m_hWnd != m_spin.m_hWnd || nSBCode != SB_THUMBPOSITION)
        return;
    // Back to the middle before stepping, so the next click has room again. A position of 2 means
    // forward, 0 back.
    m_spin.SetPos(1);
    if (int(nPos) != 1)
        vStepMacro(int(nPos) > 1);
}

int CRWallMacroDlg::nOnGridKey(UINT nKey)
{
    int nCol = 0, nRow = 0;
    SpreadGetActiveCell(m_grid.m_hWnd, &nCol, &nRow);
    if (nKey == kvwallmacrodlg::nKeyLeft && m_grid.bIsFirstInRow(nCol, nRow))
    {
        vStepMacro(false);
        return 1;
    }
    if (nKey == kvwallmacrodlg::nKeyRight && m_grid.bIsLastInRow(nCol, nRow))
    {
        vStepMacro(true);
        return 1;
    }
    vEnableFinish(bGridComplete());
    return 0;
}

int CRWallMacroDlg::nOnGridCheck()
{
    const bool bComplete = bGridComplete();
    vEnableFinish(bComplete);
    if (!bComplete)
        m_grid.SetFocus();
    return 0;
}

LRESULT CRWallMacroDlg::lOnGridKey(WPARAM, LPARAM lParam) { return nOnGridKey(LOWORD(lParam)); }

LRESULT CRWallMacroDlg::lOnGridChange(WPARAM, LPARAM) { return nOnGridCheck(); }

void CRWallMacroDlg::OnOK()
{
    using namespace kvwallmacrodlg;
    CKapDoc* pDoc = pGetActiveDoc();
    auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_TYPE));
    m_nTypeIndex = pList != nullptr ? pList->GetCurSel() : -1;
    if (m_nTypeIndex < 0 || pDoc == nullptr)
    {
        AfxMessageBox(IDS_NO_WALL_TYPE, MB_OK);
        return;
    }
    CRWallMacroBas* pMacro = pGetMacro(m_nMacroNr);
    if (pMacro == nullptr)
        return;
    // Empty cells are skipped here, unlike in vReadGrid, so three rows with one blank give two
    // values and the count check below fails.
    CArray<double, double> aValues;
    for (int r = 1; r <= pMacro->m_nParams; ++r)
    {
        const CString str = strGetSpreadCell(m_grid.m_hWnd, nValueCol, r);
        if (!str.IsEmpty())
            aValues.Add(std::atof(str));
    }
    // An empty row is a dimension not given, whatever the shape's own check
    // says of the others.
    if (aValues.GetSize() < pMacro->m_nParams || !pMacro->bCheckParams(aValues))
    {
        MessageBox(strText(IDS_BAD_DIMENSIONS), strText(IDS_ERROR), MB_OK | MB_ICONWARNING);
        vEnableFinish(false);
        return;
    }
    // No later check refuses the input. The remaining controls are read before the base OnOK, and
    // the lines after it use only members and locals.
    m_nRefIndex = -1;
    for (int i = 0; i < 5; ++i)
        if (IsDlgButtonChecked(anRadios[i]) == BST_CHECKED)
            m_nRefIndex = i;
    const bool bRemove = IsDlgButtonChecked(IDC_REMOVE_WALL) == BST_CHECKED;
    CString strLevel;
    GetDlgItemText(IDC_LEVEL, strLevel);
    CGGuideDlg::OnOK();
    const short nCode = m_nRefIndex >= 0 ? anSideCodes[m_nRefIndex] : pDoc->nGetCommonInt(nRefSideSetting);
    pMacro->nSetParams(aValues);
    pMacro->vSetChoice(aValues, nCode, short(m_nTypeIndex));
    pMacro->nStoreParams();
    g_nRememberedMacro = m_nMacroNr;
    if (pMacro->bHasRemoveOption())
        pMacro->vSetRemoveOption(bRemove);
    // Deletes the other shapes; pMacro lives on as m_pChosen, so its height can still be set
    // below.
    vDeleteMacros(m_nMacroNr);
    pDoc->vSetCurrentWallType(pDoc->pGetWallTypeAr()->GetAt(m_nTypeIndex));
    pDoc->pGetCommon()->vSetInt(nRefSideSetting, nCode);
    pMacro->m_dWallHeight = std::atof(strLevel);
    pDoc->vSetCommonReal(nUpperEdgeSetting, pMacro->m_dWallHeight);
}

void CRWallMacroDlg::OnCancel()
{
    vDeleteMacros(-1);
    CGGuideDlg::OnCancel();
}

// Uses a new set rather than m_aMacros, so it works without the dialog being shown. No class mark
// is written here: a record's position alone tells which macro reads it.
void CRWallMacroDlg::Serialize(CArchive& ar)
{
    using namespace kvwallmacrodlg;
    CObArray aMacros;
    vCreateFor(dynamic_cast<CKapDoc*>(ar.m_pDocument), aMacros);
    // Also when the file ends inside the record.
    struct Cleanup
    {
        CObArray& a;
        ~Cleanup() { vDeleteAll(a); }
    } cleanup{aMacros};
    if (ar.IsStoring())
    {
        ar << (WORD)aMacros.GetSize();
        for (INT_PTR i = 0; i < aMacros.GetSize(); ++i)
            static_cast<CRWallMacroBas*>(aMacros[i])->Serialize(ar);
    }
    else
    {
        // Reading stops at the smaller count: 3 records for a set of 4 leave the fourth macro as
        // constructed.
        WORD nCount = 0;
        ar >> nCount;
        for (INT_PTR i = 0; i < nCount && i < aMacros.GetSize(); ++i)
            static_cast<CRWallMacroBas*>(aMacros[i])->Serialize(ar);
    }
}

// Static and working on a temporary set, so no dialog needs to exist; an open one keeps its own
// macros and grid.
void CRWallMacroDlg::vResetDefaults(CKapDoc* pDoc)
{
    CObArray aMacros;
    kvwallmacrodlg::vCreateFor(pDoc, aMacros);
    for (INT_PTR i = 0; i < aMacros.GetSize(); ++i)
        static_cast<CRWallMacroBas*>(aMacros[i])->vSetDefaultParams(pDoc);
    kvwallmacrodlg::vDeleteAll(aMacros);
}
