/*
 * Runs the dialog in which a user picks one macro from a list, edits its dimensions in a grid and
 * sets the options that go with it. OnInitDialog builds the list; from then on vShowMacro carries
 * the shown macro into the grid and controls, and nReadGrid carries them back before another macro
 * or layout is shown, so edits survive the change. Clicks and selections arrive in OnCommand and
 * go on to vApplyRule, which keeps dependent controls in step. OnOK validates, stores the settings
 * and leaves one macro in the array at the static index s_nSelected, where pGetSelectedMacro
 * collects it. Remembered choices and the floor edge record are shared by every instance, and the
 * static functions at the end read and write the dimension records of a document.
 */
#include "trussedit/RTrussMacroDlg.h"

#include "app/KapApp.h"
#include "app/KapAppStartup.h"
#include "app/KapDoc.h"
#include "app/TestFlags.h"
#include "core/RAreaView.h"
#include "dialogs/VersionTable.h"
#include "mainframe/PrimitiveTypeAr.h"
#include "platform/afx/AfxArchive.h"
#include "platform/spread/SS32D25.h"
#include "printing/NumberText.h"
#include "project/DesignCodeFile.h"
#include "project/RCommon.h"
#include "roof/RMacroChoices.h"
#include "roof/RMacroManager.h"
#include "roofgen/RPlaneMacroBas.h"
#include "roofgen/RTralvekMacro.h"
#include "runtime/DlgHelpers.h"
#include "runtime/DlgItems.h"
#include "runtime/MenuHelpers.h"
#include "trussedit/RTrussMacroBas.h"

#include <cstdlib>
#include <memory>

namespace kvtrussmacrodlg
{
// A template need not hold all of these controls, so most uses test GetDlgItem first and pass over
// a missing one.
enum
{
    IDC_GRID = 1037,
    IDC_MORE = 1103,
    IDC_SPIN = 1071,
    IDC_MACROS = 1325,
    IDC_PICTURE = 1063,
    IDC_SOURCE = 1065,
    IDC_AREA = 1633,
    IDC_SKIP = 1634,
    IDC_WEDGE = 1839,
    IDC_CHEEK = 1833,
    IDC_CHEEK_ALT = 1868,
    IDC_GABLE = 1192,
    IDC_CORNERS = 1588,
    IDC_MIRROR = 1328,
    IDC_MIRROR2 = 1696,
    IDC_STEEL = 1699,
    IDC_MAX_SPACING = 1570,
    IDC_MONO_CORNER = 1502,
    IDC_CORNER_INFILL = 1324,
    IDC_DIAGONAL = 1390,
    IDC_EAVES_BEAM = 1391,
    IDC_MAIN_TRUSS = 1136,
    IDC_REFERENCE = 1132,
    IDC_HIP_MONOS = 1138,
    IDC_MAIN_HIP_MONO = 1139,
    IDC_CUT_AGAINST_HIP = 1697,
    IDC_SETOUT = 1907,
    IDC_MAIN_TRUSS2 = 1235,
    IDC_GIRDER = 1319,
    IDC_LINK_GIRDER = 1444,
    IDC_LAY_BOARD = 1232,
    IDC_DOUBLE_BEAM = 1245,
    IDC_SITE_INFILL = 1561,
    IDC_SITE_INFILL2 = 1562,
    IDC_REDUCTION = 1836,
    IDC_REDUCTION_DIM = 1837,
    IDC_RAISED_TIE = 1838,
    IDC_DORMER_REF = 1867,
    IDC_DORMER_TYPE = 1871,
    IDC_DORMER_DIM = 1872,
    IDC_INTERMEDIATE = 2007,
    IDC_HEEL = 2034,
    IDC_HEEL2 = 1450,
    IDC_HEEL3 = 2186,
    IDC_HEEL_DEPENDENT = 2036,
    IDC_OPTION_1989 = 1989,
    IDC_OPTION_1990 = 1990,
    IDC_OPTION_1991 = 1991,
    IDC_OPTION_1992 = 1992,
    IDC_REF2 = 2045,
    IDC_REF3 = 1233,
    IDC_INFILL = 1493,
    IDC_SUPPORT_LEFT = 1861,
    IDC_SUPPORT_RIGHT = 1863,
    IDC_SUPPORT_LEFT_PIC = 1048,
    IDC_SUPPORT_RIGHT_PIC = 1051,
    IDC_SYMMETRY = 1847,
    IDC_EDGE_B1 = 33355,
    IDC_EDGE_B2 = 33356,
    IDC_EDGE_B1_PIC = 2334,
    IDC_EDGE_B2_PIC = 2335,
    IDC_SAME_EDGES = 1036,
    IDC_FLOOR_FRAME = 33367,
};
enum
{
    IDS_ERROR = 62352,
    IDS_GRID_HEADERS = 62368,
    IDS_BAD_DIMENSIONS = 62370,
    IDS_TRUSS_WIZARD = 62531,
    IDS_BEAM_WIZARD = 61806,
    IDS_FLOOR_WIZARD = 60100,
    IDS_RUN_ALL = 60101,
    IDS_OTHER_SPACING = 60102,
    IDS_APPLY_SPACING = 60103,
    IDS_REDUCTIONS = 60105,
    IDS_RAISED_TIES = 65205,
    IDS_DORMER_REFS = 60110,
    IDS_DORMER_TYPES = 60115,
    IDS_REFERENCES = 64579,
    IDS_INFILLS = 60122,
    IDS_INTERMEDIATES = 60127,
    IDS_SUPPORTS = 65252,
    IDS_EDGES = 60132,
    IDS_HEELS = 60138,
};
// Commands whose menu text serves as the dialog title.
constexpr UINT nTrussMacroCommand = 32839;
constexpr UINT nBeamMacroCommand = 33122;
constexpr UINT nWizardCommand = 33221;
constexpr int nTestFlagTrace = 40;
// Grid columns: 0 is the row header with the label, 1 the check box, 2 the dimension.
constexpr int nCheckCol = 1, nValueCol = 2;
constexpr int nLabelChars = 10;
// Creation kinds handed to the macro manager: the first lists the macros stored in a document
// record, the second those that get default dimensions.
constexpr int nRecordKind = 101, nDefaultsKind = 103;
// Highest number of macro records written to the older document formats, see vSerializeRecord.
constexpr int nLimitedCount = 39;
constexpr UINT nKeyLeft = 0x25, nKeyRight = 0x27;
// Digits, the point and the minus sign: a wedge may stand back from the heel.
constexpr WORD nWedgeValueKind = 161;
// Common settings the dialog reads and writes.
enum
{
    // Two separate index spaces: S_ values address the integer settings, R_ values the real ones.
    // They must not be mixed in the get and set calls.
    S_HIP_MONOS = 3, S_MAIN_HIP_MONO = 4, S_MAIN_TRUSS = 5, S_REFERENCE = 6, S_FULL_LAYOUT = 7,
    S_TRUSS_AT_GABLE = 23, S_LAY_BOARD = 33, S_MAIN_TRUSS2 = 35, S_DOUBLE_BEAM = 38, S_CORNER_INFILL = 43,
    S_DIAGONAL = 67, S_EAVES_BEAM = 68, S_GIRDER = 91, S_LINK_GIRDER = 100, S_MONO_CORNER = 141,
    S_SITE_INFILL = 159, S_SITE_INFILL2 = 160, S_MAX_SPACING = 165, S_SUPPORT_LEFT = 243, S_SUPPORT_RIGHT = 244,
    S_DORMER_REF = 246, S_INTERMEDIATE = 284, S_EDGE_B1 = 351, S_EDGE_B2 = 352,
    R_SPACING = 9, R_SPACING_TOLERANCE = 10, R_WEDGE_LENGTH = 81,
};
// Support types "TF1 Floor Edge" and "TF2 Floor Edge" as stored.
constexpr int nFloorEdge1 = 6, nFloorEdge2 = 7;

// The support pictures by item data 1 to 11, the edge pictures by 1 to 4.
const UINT anSupportBitmaps[] = {660, 658, 659, 661, 662, 663, 638, 639, 640, 642, 643};
// Both tables are indexed with item data minus one, as vSetSidePicture does it.
const UINT anEdgeBitmaps[] = {652, 653, 654, 656};

// Applied floor edges of the two sides, and whether the record is used
// (the floor macro's run only).
struct CFloorEdges
{
    // Index 0 is the left support with grid row 5, index 1 the right support with row 6. A set
    // flag means the row holds a rim board offset entered by the dialog, which may therefore be
    // taken back to 0 later.
    BYTE bApplied[2] = {0, 0};
    BYTE bActive = 0;
};
// Outlives a single dialog; OnInitDialog sets bActive anew for each run that has macros to show.
CFloorEdges g_floorEdges;
// Place of the cheek control in client coordinates as the template has it. vShowMacro moves that
// control, so the original place has to be kept here.
CRect g_rcCheek;
// Filled by OnOK, asked for the starting macro by vSelectInitialMacro and cleared for a document
// by vForgetChoices.
CRDocMacroChoices g_choices;

// An id without a string resource gives an empty string, not an error.
CString strText(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

// -1.0 marks a dimension that has no value and becomes an empty cell; nReadGrid turns an empty
// cell back into -1.0. The number -1 is thereby reserved and can't serve as a real dimension.
CString strValue(double d)
{
    CString str;
    if (d != -1.0)
        vFormatDouble(d, str, 3, 0);
    return str;
}

// Counts separators and adds one: "A|B|C" gives 3 and "A" gives 1. The empty list needs its own
// exit, as it would otherwise count as one label.
int nCountLabels(const CString& strList)
{
    if (strList.IsEmpty())
        return 0;
    int n = 1;
    for (int i = 0; i < strList.GetLength(); ++i)
        if (strList[i] == '|')
            ++n;
    return n;
}

// Null when the application object is of another class or has no program data yet; callers have to
// test the result.
CRMacroManager* pManager()
{
    auto* pApp = dynamic_cast<CKapApp*>(AfxGetApp());
    CRProgramData* pData = pApp != nullptr ? pApp->pGetMacroManager() : nullptr;
    return pData != nullptr ? &pData->macroManager : nullptr;
}

// Without a manager the array stays as it was, so callers must cope with an empty list.
void vCreateMacros(CKapDoc* pDoc, int nKind, CObArray& aMacros)
{
    if (CRMacroManager* p = pManager())
        p->vCreateMacros(pDoc, nKind, 0, aMacros);
}

void vDeleteAll(CObArray& a)
{
    // Null slots are expected here: vDeleteMacros and pGetSelectedMacro leave them behind, and
    // deleting null does nothing.
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        delete a[i];
    a.RemoveAll();
}

int nBoxState(CWnd* pDlg, int nId) { return (int)pDlg->IsDlgButtonChecked(nId); }

// An undecided box means one corner only: the side code stays.
int nCornerValue(int nState, int nSideCode)
{
    // With side code 3 an undecided box yields 3, with side code 0 it yields 2, the lowest value
    // meaning a single corner. A ticked box gives 1 and a clear one 0. vSettingsToControls reads
    // the same scale back by showing 2 and above as undecided.
    if (nState == BST_INDETERMINATE)
        return nSideCode >= 2 ? nSideCode : 2;
    return nState == BST_CHECKED ? 1 : 0;
}

// Translates the stored support selection into the end support code of the macro. The two floor
// edges, stored as 6 and 7, become 1 and 2; values without a case, 9 among them, give 0.
int nEndSupportCode(int nStored)
{
    switch (nStored)
    {
    case 6: return 1;
    case 7: return 2;
    case 8: return 3;
    case 10: return 5;
    case 11: return 6;
    default: return 0;
    }
}

// Stored edges 1 to 3 become 6 to 8, that is, the value plus 5. Zero and unknown values fall to 5
// through the default.
int nEndEdgeCode(int nStored)
{
    switch (nStored)
    {
    case 1: return 6;
    case 2: return 7;
    case 3: return 8;
    default: return 5;
    }
}
} // namespace kvtrussmacrodlg

using namespace kvtrussmacrodlg;

// Index of the macro last accepted with OK. It presets the next dialog and tells pGetSelectedMacro
// which slot to hand over, so it has to match the slot kept by vDeleteMacros.
short CRTrussMacroDlg::s_nSelected = 0;

// Both key messages of the grid go to one handler, so the arrow keys can step the macro from a
// cell in edit mode as well.
BEGIN_MESSAGE_MAP(CRTrussMacroDlg, CGGuideDlg)
    ON_WM_HSCROLL()
    ON_BN_CLICKED(IDC_SKIP, OnSkip)
    ON_MESSAGE(SPM_CLICK, lOnGridClick)
    ON_MESSAGE(SPM_DATACHANGE, lOnGridChange)
    ON_MESSAGE(SPM_KEYDOWN, lOnGridKey)
    ON_MESSAGE(SPM_EDITKEYDOWN, lOnGridKey)
END_MESSAGE_MAP()

CRTrussMacroDlg::CRTrussMacroDlg(CWnd* pParent) : CGGuideDlg(IDD, pParent), m_nSelected(s_nSelected) {}

// Deletes the macros still owned. After pGetSelectedMacro the array is empty, so the macro handed
// to the caller isn't touched.
CRTrussMacroDlg::~CRTrussMacroDlg()
{
    vDeleteAll(m_aMacros);
    delete m_pAreaView;
}

// Has to be called before the dialog opens, because OnInitDialog takes titles, buttons and the
// filtering of hidden macros from these numbers. A step count of 0 means the page stands alone and
// isn't part of a sequence.
void CRTrussMacroDlg::vSetStep(int nStep, int nSteps)
{
    m_nStep = int16_t(nStep);
    m_nSteps = int16_t(nSteps);
}

// Takes over ownership: the caller's array is emptied so that the macros aren't deleted twice.
// Kind 2 depends on this call, since vFillMacroList creates nothing for it. The entries must be
// CRTrussMacroBas objects, because the macro combo is filled from each of them.
void CRTrussMacroDlg::vSetMacros(CObArray& aMacros)
{
    m_aMacros.Append(aMacros);
    aMacros.RemoveAll();
}

// Null for an index out of range, for an emptied slot and for an object of another class.
CRTrussMacroBas* CRTrussMacroDlg::pGetMacro(int i) const
{
    return i >= 0 && i < m_aMacros.GetSize() ? dynamic_cast<CRTrussMacroBas*>(m_aMacros[i]) : nullptr;
}

// Meant for the time after the dialog closed with OK. The caller receives ownership, and the array
// is empty afterwards, so a second call returns null. After a cancel it returns null too, as
// OnCancel has already emptied the array.
CRTrussMacroBas* CRTrussMacroDlg::pGetSelectedMacro()
{
    if (m_aMacros.GetSize() == 0)
        return nullptr;
    CRTrussMacroBas* pMacro = pGetMacro(s_nSelected);
    // The chosen macro is the caller's from now on; OK deleted the others.
    if (pMacro != nullptr)
        m_aMacros[s_nSelected] = nullptr;
    vDeleteAll(m_aMacros);
    return pMacro;
}

// Binds the controls whose value goes straight into a common setting; the others are loaded by
// vSettingsToControls and saved by OnOK. It runs in both directions, so nothing here may depend on
// whether the dialog is being filled or read.
void CRTrussMacroDlg::DoDataExchange(CDataExchange* pDX)
{
    CGGuideDlg::DoDataExchange(pDX);
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CRCommon* pCommon = pDoc->pGetCommon();
    if (GetDlgItem(IDC_SITE_INFILL2) != nullptr)
        DDX_CommonCheck(pDX, IDC_SITE_INFILL2, S_SITE_INFILL2, pCommon);
    if (GetDlgItem(IDC_MAX_SPACING) != nullptr)
        DDX_CommonCheck(pDX, IDC_MAX_SPACING, S_MAX_SPACING, pCommon);
    // Pairs of combo id and the setting that holds its selection.
    const int anCombos[][2] = {{IDC_SUPPORT_LEFT, S_SUPPORT_LEFT}, {IDC_SUPPORT_RIGHT, S_SUPPORT_RIGHT},
                               {IDC_DORMER_REF, S_DORMER_REF},     {IDC_INTERMEDIATE, S_INTERMEDIATE},
                               {IDC_EDGE_B1, S_EDGE_B1},           {IDC_EDGE_B2, S_EDGE_B2}};
    for (const auto& a : anCombos)
        if (GetDlgItem(a[0]) != nullptr)
            DDX_CommonSelection(pDX, a[0], a[1], pCommon);
}

// ---- Start ----------------------------------------------------------------

void CRTrussMacroDlg::vFillMacroList()
{
    CKapDoc* pDoc = pGetActiveDoc();
    bool bDropHidden = false;
    // Kind 1 asks the source object for its macros, the other cases ask the manager. Kinds 4 and 5
    // create the same list and differ in the treatment of hidden macros. Kind 2 has no case and
    // uses what vSetMacros delivered.
    switch (m_nKind)
    {
    case 0:
        vCreateMacros(pDoc, 100, m_aMacros);
        bDropHidden = true;
        break;
    case 1:
        if (m_pSource != nullptr)
            m_pSource->vGetTrussMacros(m_nSourceIndex, m_aMacros);
        // Hidden macros are dropped only from a page that stands alone; within a sequence of steps
        // they stay on offer.
        bDropHidden = m_nSteps == 0;
        break;
    case 3:
        vCreateMacros(pDoc, 6, m_aMacros);
        bDropHidden = m_nSteps == 0;
        break;
    case 4:
        vCreateMacros(pDoc, 8, m_aMacros);
        bDropHidden = true;
        break;
    case 5:
        vCreateMacros(pDoc, 8, m_aMacros);
        bDropHidden = m_nSteps == 0;
        break;
    default:
        break;
    }
    // Runs from the end because RemoveAt moves the later entries down. Going forward, the entry
    // after a removed one would be skipped.
    if (bDropHidden)
        for (INT_PTR i = m_aMacros.GetSize() - 1; i >= 0; --i)
            if (CRTrussMacroBas* p = pGetMacro((int)i); p != nullptr && p->bHidden())
            {
                delete p;
                m_aMacros.RemoveAt(i);
            }
    // The count is kept apart from the array and serves as the limit for stepping and selecting.
    m_nMacroCount = short(m_aMacros.GetSize());
}

// Kind 0 starts with the macro accepted last; the other kinds look up the choice remembered for
// the document and context.
void CRTrussMacroDlg::vSelectInitialMacro()
{
    if (m_nKind == 0)
        m_nSelected = s_nSelected;
    else
        m_nSelected = short(nGetDefaultMacroIndex(g_choices, pGetActiveDoc(), m_pContext, m_aMacros));
    // The list may be shorter than at the last run, or the lookup may have found nothing; the
    // first macro then stands in.
    if (m_nSelected < 0 || m_nSelected >= m_nMacroCount)
        m_nSelected = 0;
}

void CRTrussMacroDlg::vDefineGrid()
{
    const GSpreadColumn defs[2] = {{0.3f, GSPREAD_NUMBER_RIGHT, 9}, {0.47f, GSPREAD_NUMBER_RIGHT, 9}};
    const CString strHeaders = strText(IDS_GRID_HEADERS);
    m_grid.vDefineColumns(defs, 2, strHeaders, TRUE);
    const HWND h = m_grid.m_hWnd;
    // The check and the value column only: the arrow keys step the macro at
    // the ends of a row.
    SpreadSetMaxCols(h, 2);
    // The header text holds two titles split by a bar. "A|B" puts A over the labels and B over the
    // values; without a bar the whole text goes over the labels and the value column stays
    // untitled.
    const int nBar = strHeaders.Find('|');
    SpreadSetData(h, 0, SP_HEADER, nBar >= 0 ? strHeaders.Left(nBar) : strHeaders);
    SpreadSetData(h, nCheckCol, SP_HEADER, " ");
    SpreadSetData(h, nValueCol, SP_HEADER, nBar >= 0 ? strHeaders.Mid(nBar + 1) : CString());
    CRect rc;
    m_grid.GetClientRect(&rc);
    // The control width comes in pixels and is converted to the grid's own width unit before the
    // label column gets 40 percent of it.
    double dVisible = 0.0;
    SpreadLogUnitsToColWidth(h, short(rc.Width()), &dVisible);
    SpreadSetColWidth(h, 0, 0.4 * dVisible);
    // Kept because vShowMacro hides the check column for macros without keyed values and restores
    // this width when it shows the column again.
    SpreadGetColWidth(h, nCheckCol, &m_dCheckColWidth);
    SpreadSetLockColor(h, RGB(0xC0, 0xC0, 0xC0), SP_COLOR_KEEP);
    SpreadSetMaxRows(h, m_nGridRows);
}

void CRTrussMacroDlg::vFillCombos()
{
    // A combo missing from the template gives null and is passed over, so one list of calls serves
    // every layout.
    const auto fill = [this](int nId, UINT nList) {
        if (auto* pCombo = static_cast<CComboBox*>(GetDlgItem(nId)))
            vFillCombo(nList, pCombo, TRUE, FALSE, TRUE);
    };
    fill(IDC_REDUCTION, IDS_REDUCTIONS);
    fill(IDC_RAISED_TIE, IDS_RAISED_TIES);
    fill(IDC_DORMER_REF, IDS_DORMER_REFS);
    fill(IDC_DORMER_TYPE, IDS_DORMER_TYPES);
    for (int nId : {IDC_REF2, IDC_REF3, IDC_REFERENCE})
        fill(nId, IDS_REFERENCES);
    fill(IDC_INFILL, IDS_INFILLS);
    fill(IDC_INTERMEDIATE, IDS_INTERMEDIATES);
    fill(IDC_SUPPORT_LEFT, IDS_SUPPORTS);
    fill(IDC_SUPPORT_RIGHT, IDS_SUPPORTS);
    fill(IDC_EDGE_B1, IDS_EDGES);
    fill(IDC_EDGE_B2, IDS_EDGES);
    for (int nId : {IDC_HEEL, IDC_HEEL2, IDC_HEEL3})
        fill(nId, IDS_HEELS);
    if (CKapDoc* pDoc = pGetActiveDoc())
        m_wedgeLength.vSetValue(pDoc->dGetCommonReal(R_WEDGE_LENGTH), 0);
}

void CRTrussMacroDlg::vSettingsToControls()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    // Two-state boxes: any value other than zero shows as ticked.
    const auto check = [this](int nId, int nValue) {
        if (GetDlgItem(nId) != nullptr)
            CheckDlgButton(nId, nValue != 0 ? BST_CHECKED : BST_UNCHECKED);
    };
    check(IDC_MAIN_TRUSS, pDoc->nGetCommonInt(S_MAIN_TRUSS));
    check(IDC_MAIN_TRUSS2, pDoc->nGetCommonInt(S_MAIN_TRUSS2));
    check(IDC_GIRDER, pDoc->nGetCommonInt(S_GIRDER));
    if (auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_REFERENCE)))
        pCombo->SetCurSel(pDoc->nGetCommonInt(S_REFERENCE));
    CString str;
    str.Format("%d", pDoc->nGetCommonInt(S_HIP_MONOS));
    SetDlgItemText(IDC_HIP_MONOS, str);
    check(IDC_MAIN_HIP_MONO, pDoc->nGetCommonInt(S_MAIN_HIP_MONO));
    check(IDC_LAY_BOARD, pDoc->nGetCommonInt(S_LAY_BOARD));
    check(IDC_GABLE, m_nTrussAtGable);
    check(IDC_DOUBLE_BEAM, pDoc->nGetCommonInt(S_DOUBLE_BEAM));
    if (CRTrussMacroBas* p = pShown())
        p->m_nDoubleFrontBeam = pDoc->nGetCommonInt(S_DOUBLE_BEAM);
    check(IDC_SITE_INFILL, pDoc->nGetCommonInt(S_SITE_INFILL));
    // Three-state boxes: 0 is clear, 1 ticked, and 2 or more means a single corner and shows as
    // undecided. A stored 3 therefore appears undecided, and the side code itself stays in the
    // corner dialog.
    const int anThree[][2] = {{IDC_CORNER_INFILL, S_CORNER_INFILL}, {IDC_DIAGONAL, S_DIAGONAL}, {IDC_EAVES_BEAM, S_EAVES_BEAM}};
    for (const auto& a : anThree)
        if (GetDlgItem(a[0]) != nullptr)
        {
            const int n = pDoc->nGetCommonInt(a[1]);
            CheckDlgButton(a[0], n >= 2 ? BST_INDETERMINATE : (n != 0 ? BST_CHECKED : BST_UNCHECKED));
        }
    vEnableDlgItem(this, IDC_LINK_GIRDER, pDoc->nGetCommonInt(S_LINK_GIRDER) != 0);
}

void CRTrussMacroDlg::vArrangeNavigation()
{
    // Skip makes sense for kind 2 only; the other kinds keep the button places of the template.
    if (m_nKind != 2)
    {
        vShowDlgItem(this, IDC_SKIP, SW_HIDE);
        return;
    }
    // Next takes Back's place and Back the wizard Cancel's, so that Skip
    // can stand where Next stood.
    CWnd* pNext = GetDlgItem(IDC_GUIDE_NEXT);
    CWnd* pBack = GetDlgItem(IDC_GUIDE_BACK);
    CWnd* pCancel = GetDlgItem(IDC_GUIDE_CANCEL);
    if (pNext != nullptr && pBack != nullptr && pCancel != nullptr)
    {
        // Both places are read before anything moves, since Back gives up the place that Next
        // receives. GetWindowRect answers in screen coordinates while MoveWindow wants those of
        // the parent, hence the conversion.
        CRect rcBack, rcCancel;
        pBack->GetWindowRect(&rcBack);
        pCancel->GetWindowRect(&rcCancel);
        ScreenToClient(&rcBack);
        ScreenToClient(&rcCancel);
        pNext->MoveWindow(&rcBack);
        pBack->MoveWindow(&rcCancel);
    }
    for (int nId : {IDOK, IDCANCEL, IDC_GUIDE_CANCEL})
        vShowDlgItem(this, nId, SW_HIDE);
    for (int nId : {int(IDC_GUIDE_NEXT), int(IDC_GUIDE_BACK), int(IDC_SKIP), int(IDC_GUIDE_FINISH)})
        vShowDlgItem(this, nId, SW_SHOW);
}

// The order of the steps matters: the macros are listed before one is selected, the grid is
// defined before vShowMacro writes to it, and the combos are filled before stored selections are
// applied to them. The floor page is laid out last, when its controls have their contents.
BOOL CRTrussMacroDlg::OnInitDialog()
{
    // A test flag above 1 announces the stages of the start in message boxes.
    const CRTestFlags* pFlags = CRTestFlags::pOfWindow(AfxGetMainWnd());
    const bool bTrace = pFlags != nullptr && pFlags->nGet(nTestFlagTrace) > 1;
    if (bTrace)
        AfxMessageBox("CGGuideDlg::OnInitDialog");
    m_cornerDlg.m_pParentWnd = this;
    m_cornerDlg.vAttach(this);
    CKapDoc* pDoc = pGetActiveDoc();
    // Both flags are brought to 0 or 1 here; they decide which rows, labels and pictures the macro
    // delivers.
    if (pDoc != nullptr)
    {
        m_nFullLayout = pDoc->nGetCommonInt(S_FULL_LAYOUT) != 0 ? 1 : 0;
        m_nTrussAtGable = pDoc->nGetCommonInt(S_TRUSS_AT_GABLE) != 0 ? 1 : 0;
    }
    CGGuideDlg::OnInitDialog();
    if (bTrace)
        AfxMessageBox("OnInitDialog");
    // Measured now, before vShowMacro can move the control for the first time.
    if (CWnd* pCheek = GetDlgItem(IDC_CHEEK))
    {
        pCheek->GetWindowRect(&g_rcCheek);
        ScreenToClient(&g_rcCheek);
    }
    // The edit has to be attached before vFillCombos writes the wedge length into it.
    if (GetDlgItem(IDC_WEDGE) != nullptr)
        m_wedgeLength.bSubclassEdit(IDC_WEDGE, this, nWedgeValueKind);

    vFillMacroList();
    // An empty choice would leave the user before a blank grid with OK
    // disabled; the wizards pass such a page by before it opens.
    if (m_aMacros.GetSize() == 0)
    {
        AfxMessageBox("No truss macro is available for this command.", MB_OK | MB_ICONINFORMATION);
        EndDialog(IDCANCEL);
        return TRUE;
    }

    // Title and the last step's buttons.
    CString strTitle;
    // Kinds 1, 3 and 5 are wizard pages. Alone they carry the text of the wizard command, in a
    // sequence a title with step and step count, such as 2 and 4. The remaining kinds take the
    // text of their own command.
    const bool bWizardMode = m_nKind == 1 || m_nKind == 3 || m_nKind == 5;
    if (bWizardMode && m_nSteps == 0)
        strTitle = strGetCommandText(nWizardCommand, 0, 0);
    else if (m_nKind == 1 || m_nKind == 3 || m_nKind == 5)
        strTitle.Format(strText(m_nKind == 1 ? IDS_TRUSS_WIZARD : m_nKind == 3 ? IDS_FLOOR_WIZARD : IDS_BEAM_WIZARD),
                        (int)m_nStep, (int)m_nSteps);
    else
        strTitle = strGetCommandText(m_nKind == 4 ? nBeamMacroCommand : nTrussMacroCommand, 0, 0);
    if (!strTitle.IsEmpty())
        SetWindowText(strTitle);
    if (m_nKind == 2)
        SetDlgItemText(IDC_GUIDE_FINISH, strText(IDS_RUN_ALL));
    if (bWizardMode && m_nSteps != 0 && m_nStep == m_nSteps)
    {
        CString strFinish;
        GetDlgItemText(IDC_GUIDE_FINISH, strFinish);
        SetDlgItemText(IDC_GUIDE_NEXT, strFinish);
        vShowDlgItem(this, IDC_GUIDE_FINISH, SW_HIDE);
    }
    // The source picture belongs to the pages of a sequence; kinds 0, 2 and 4 never show it.
    const bool bSourceShown = !(m_nKind == 0 || m_nKind == 2 || m_nKind == 4) && m_nSteps != 0;
    vShowDlgItem(this, IDC_SOURCE, bSourceShown ? SW_SHOW : SW_HIDE);
    if (m_nKind == 2 && GetDlgItem(IDC_AREA) != nullptr)
    {
        // Created for kind 2 alone and owned by the dialog; the destructor deletes it.
        m_pAreaView = new CRAreaView;
        m_pAreaView->SubclassDlgItem(IDC_AREA, this);
    }
    vShowDlgItem(this, IDC_AREA, m_nKind == 2 ? SW_SHOW : SW_HIDE);

    vSelectInitialMacro();

    m_grid.SubclassDlgItem(IDC_GRID, this);
    m_spin.SubclassDlgItem(IDC_SPIN, this);
    // The range 0 to 2 with the position in the middle leaves room for a step in either direction.
    // OnHScroll returns the position to 1 after each step, so the control never reaches an end.
    m_spin.SetRange(0, 2);
    m_spin.SetPos(1);
    vShowDlgItem(this, IDC_SPIN, m_nMacroCount > 1 ? SW_SHOW : SW_HIDE);
    vDefineGrid();
    vFillCombos();

    const bool bFloor = m_nKind == 3;
    if (bFloor)
    {
        // The two arrays run in parallel: each id belongs to the picture at the same index.
        const int anPics[] = {IDC_SUPPORT_LEFT_PIC, IDC_SUPPORT_RIGHT_PIC, IDC_EDGE_B1_PIC, IDC_EDGE_B2_PIC};
        CGPicture* apPics[] = {&m_supportPicture[0], &m_supportPicture[1], &m_edgePicture[0], &m_edgePicture[1]};
        for (int i = 0; i < 4; ++i)
            if (GetDlgItem(anPics[i]) != nullptr)
                apPics[i]->SubclassDlgItem(anPics[i], this);
    }

    m_macroPicture.SubclassDlgItem(IDC_PICTURE, this);
    if (GetDlgItem(IDC_SOURCE) != nullptr)
        m_sourcePicture.SubclassDlgItem(IDC_SOURCE, this);
    vShowMacro();
    vEnableFinish(pShown() != nullptr);
    vRefreshPicture();
    if (m_pSource != nullptr)
        m_sourcePicture.vSetBitmapResize(m_pSource->nGetLabelID(m_nSourceIndex), 0);

    vSettingsToControls();

    if (auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_MACROS)))
    {
        pCombo->ResetContent();
        for (int i = 0; i < m_nMacroCount; ++i)
        {
            // If the combo sorts its entries, a position no longer equals the macro index. The
            // index therefore travels as item data, and vChangeMacro searches by it.
            const int nItem = pCombo->AddString(strText((UINT)pGetMacro(i)->nGetNameID()));
            pCombo->SetItemData(nItem, DWORD_PTR(i));
            if (i == m_nSelected)
                pCombo->SetCurSel(nItem);
        }
    }

    vShowControls();
    // Diagonal and eaves beam depend on the corner infill; an undecided infill, meaning one
    // corner, counts as present.
    const int nInfill = nBoxState(this, IDC_CORNER_INFILL);
    vEnableDlgItem(this, IDC_DIAGONAL, nInfill != BST_UNCHECKED);
    vEnableDlgItem(this, IDC_EAVES_BEAM, nInfill != BST_UNCHECKED);
    // These calls only bring the dependent controls into line with the settings just loaded. False
    // marks them as set-up, so steps reserved for a user's click don't run.
    for (int nId : {IDC_DORMER_TYPE, IDC_MAIN_HIP_MONO, IDC_INTERMEDIATE, IDC_OPTION_1991})
        vApplyRule(nId, false);
    vRefreshMaxSpacing();
    vApplyRule(IDC_HEEL, false);
    vArrangeNavigation();

    g_floorEdges.bActive = bFloor ? 1 : 0;
    if (g_floorEdges.bActive && pDoc != nullptr)
        for (int nSide = 0; nSide < 2; ++nSide)
        {
            // The setting counts from 0, so floor edges are 6 and 7 here, whereas
            // vOnSupportChanged sees 7 and 8 as item data. With a rim board of 45 the left side
            // puts -45 into row 5; any other support puts 0 there.
            const int nStored = pDoc->nGetCommonInt(nSide == 0 ? S_SUPPORT_LEFT : S_SUPPORT_RIGHT);
            g_floorEdges.bApplied[nSide] = nStored == nFloorEdge1 || nStored == nFloorEdge2;
            vSetGridRow(5 + nSide, g_floorEdges.bApplied[nSide] ? -dGetRimBoardWidth() : 0.0);
        }

    // Loads the directly bound controls. It has to come after vFillCombos, because a selection
    // can't be set in a list that is still empty.
    UpdateData(FALSE);

    if (bFloor)
    {
        // Size used when the template has no frame control.
        CRect rc(0, 0, 600, 800);
        if (CWnd* pFrame = GetDlgItem(IDC_FLOOR_FRAME))
        {
            // The frame gives the wanted client height, to which the height of title bar and
            // borders is added. With a window of 540, a client area of 500 and a frame of 700 the
            // result is 740.
            CRect rcFrame, rcWindow, rcClient;
            pFrame->GetClientRect(&rcFrame);
            GetWindowRect(&rcWindow);
            GetClientRect(&rcClient);
            rc = CRect(0, 0, rcFrame.Width(), rcFrame.Height() + rcWindow.Height() - rcClient.Height());
            // The template lays the floor page out itself and leaves the frame
            // without an extent; the laid-out window is then the page's size.
            if (rcFrame.Width() < rcClient.Width() || rcFrame.Height() < rcClient.Height() / 2)
                rc = CRect(0, 0, rcWindow.Width(), rcWindow.Height());
        }
        MoveWindow(&rc);
        CenterWindow();
        CRect rcClient;
        GetClientRect(&rcClient);
        // Moves the button row so that it ends 10 pixels above the new lower edge. With the edge
        // at 700 and a button ending at 480, it moves down by 700 - 10 - 480 = 210. Horizontal
        // places stay.
        for (int nId : {int(IDOK), int(IDCANCEL), int(IDC_GUIDE_CANCEL), int(IDC_GUIDE_BACK), int(IDC_GUIDE_NEXT), int(IDC_SKIP), int(IDC_GUIDE_FINISH)})
            if (CWnd* pButton = GetDlgItem(nId))
            {
                CRect rcButton;
                pButton->GetWindowRect(&rcButton);
                ScreenToClient(&rcButton);
                rcButton.OffsetRect(0, rcClient.bottom - 10 - rcButton.bottom);
                pButton->MoveWindow(&rcButton);
            }
        // Puts the macro combo 5 pixels to the right of the spin control, with their tops level.
        if (CWnd* pCombo = GetDlgItem(IDC_MACROS))
        {
            CRect rcSpin, rcCombo;
            m_spin.GetWindowRect(&rcSpin);
            ScreenToClient(&rcSpin);
            pCombo->GetWindowRect(&rcCombo);
            ScreenToClient(&rcCombo);
            rcCombo.OffsetRect(rcSpin.right + 5 - rcCombo.left, rcSpin.top - rcCombo.top);
            pCombo->MoveWindow(&rcCombo);
        }
        // The pictures follow the combo selections, which exist only since the data exchange
        // above.
        for (int nId : {IDC_SUPPORT_LEFT, IDC_SUPPORT_RIGHT, IDC_EDGE_B1, IDC_EDGE_B2})
            vSetSidePicture(nId);
    }

    // Posted rather than sent, so the click is handled after the start has returned.
    if (m_bAutoFinish)
        PostMessage(WM_COMMAND, MAKEWPARAM(IDC_GUIDE_FINISH, BN_CLICKED), 0);
    return TRUE;
}

// ---- The shown macro ------------------------------------------------------

void CRTrussMacroDlg::vShowMacro()
{
    CRTrussMacroBas* pMacro = pShown();
    if (pMacro == nullptr)
        return;
    const HWND h = m_grid.m_hWnd;
    const bool bFull = m_nFullLayout != 0, bGable = m_nTrussAtGable != 0;
    // Refreshes both row counts for this macro; nReadGrid and vShowControls rely on them
    // afterwards.
    pMacro->vGetDimCounts(bGable, m_nCompactRows, m_nFullRows);
    const int nRows = nShownRows();
    SpreadSetMaxRows(h, nRows);
    CString strNames;
    pMacro->GetMacroName(strNames, bFull, bGable);
    const int nLabels = nCountLabels(strNames);
    // The macro delivers its dimensions in the full layout. For the compact one they are converted
    // before display, and nReadGrid converts them back, so the two calls must stay a matching
    // pair.
    CRPrimitiveTypeAr<double> aValues;
    pMacro->vGetDimensions(aValues);
    if (pMacro->bUsesCompactLayout(bFull, bGable))
        pMacro->vConvertDimensions(aValues, m_nFullRows, bGable);
    pMacro->vPrepareGrid(&m_grid, bFull, bGable);
    int nLastChoice = 0;
    // Grid rows count from 1, labels and values from 0. A row beyond the end of either list gets
    // an empty text.
    for (int r = 1; r <= nRows; ++r)
    {
        CString strLabel;
        if (r - 1 < nLabels)
            CRTrussMacroBas::GetLabel(strNames, r - 1, strLabel);
        SpreadSetData(h, 0, r, strLabel.Left(nLabelChars));
        SpreadSetData(h, nValueCol, r, r - 1 < aValues.GetSize() ? strValue(aValues[r - 1]) : CString());
        // There are three sorts of row. A keyed row has a box that releases its value for editing,
        // a choice row has a box that excludes others, and a plain row has no box and an editable
        // value. Keyed is tested first and so wins if both apply.
        if (pMacro->bHasKey(r, bFull))
        {
            m_grid.vSetCellCheckBox(nCheckCol, r, false);
            const int nOn = pMacro->nGetKeyedValue(r, bFull) == 1 ? 1 : 0;
            m_grid.vSetCellCheck(nCheckCol, r, nOn);
            SpreadSetLock(h, nValueCol, r, nOn == 0);
        }
        else if (pMacro->bIsChoiceRow(r, bFull))
        {
            m_grid.vSetCellCheckBox(nCheckCol, r, false);
            const bool bSet = pMacro->bGetChoiceRow(r, bFull);
            m_grid.vSetCellCheck(nCheckCol, r, bSet ? 1 : 0);
            if (bSet)
                nLastChoice = r;
        }
        else
        {
            m_grid.vSetCellStatic(nCheckCol, r, "", 0);
            SpreadSetLock(h, nValueCol, r, FALSE);
        }
    }
    // If several choice rows are set, the last one is passed on as the valid choice.
    if (nLastChoice > 0)
    {
        CRRowMap mapStates;
        pMacro->vSetExclusive(nLastChoice, bFull, mapStates);
    }
    // True moves values from the macro to the controls; nReadGrid passes false for the way back.
    pMacro->vExchangeControls(this, true);
    const bool bKeyed = pMacro->bHasKeyedValues();
    if (bKeyed)
        SpreadSetColWidth(h, nCheckCol, m_dCheckColWidth);
    SpreadShowCol(h, nCheckCol, bKeyed ? TRUE : FALSE);
    if (GetDlgItem(IDC_MIRROR) != nullptr)
        CheckDlgButton(IDC_MIRROR, pMacro->bGetMirror() ? BST_CHECKED : BST_UNCHECKED);
    if (GetDlgItem(IDC_MIRROR2) != nullptr)
        CheckDlgButton(IDC_MIRROR2, pMacro->m_bSecondMirror ? BST_CHECKED : BST_UNCHECKED);
    pMacro->vFlagsToDialog(this);
    // The macro with index 7 has the cheek control at the place of another control. The place is
    // worked out afresh for each macro, which brings the control back for all the others.
    if (CWnd* pCheek = GetDlgItem(IDC_CHEEK))
    {
        CRect rc = g_rcCheek;
        if (pMacro->nGetMacroIndex() == 7)
            if (CWnd* pAlt = GetDlgItem(IDC_CHEEK_ALT))
            {
                pAlt->GetWindowRect(&rc);
                ScreenToClient(&rc);
            }
        pCheek->MoveWindow(&rc);
    }
}

// Counterpart of vShowMacro: stores grid, check boxes and flags in the macro and returns the
// number of rows read, or 0 without a macro. It reads by the current layout flags, so it has to
// run before they or the selected macro change.
int CRTrussMacroDlg::nReadGrid(CRTrussMacroBas* pMacro)
{
    if (pMacro == nullptr)
        return 0;
    const HWND h = m_grid.m_hWnd;
    const bool bFull = m_nFullLayout != 0, bGable = m_nTrussAtGable != 0;
    const int nRows = nShownRows();
    CRPrimitiveTypeAr<double> aValues;
    for (int r = 1; r <= nRows; ++r)
    {
        const CString str = strGetSpreadCell(h, nValueCol, r);
        // An empty cell becomes -1.0, the mark for no value. Text that isn't a number gives 0
        // through atof.
        aValues.Add(str.IsEmpty() ? -1.0 : std::atof(str));
    }
    if (pMacro->bUsesCompactLayout(bFull, bGable))
        pMacro->vConvertDimensions(aValues, m_nCompactRows, bGable);
    for (int r = 1; r <= nRows; ++r)
    {
        // A keyed row passes on both states. Of the choice rows only a ticked one is reported.
        if (pMacro->bHasKey(r, bFull))
            pMacro->vSetKeyedValue(r, bFull, m_grid.nGetCellCheck(nCheckCol, r) == 1 ? 1 : 0);
        else if (pMacro->bIsChoiceRow(r, bFull) && m_grid.nGetCellCheck(nCheckCol, r) == 1)
            pMacro->vSelectChoiceRow(r, bFull);
    }
    pMacro->vSetDimensions(aValues);
    if (GetDlgItem(IDC_MIRROR) != nullptr)
        pMacro->vSetMirror(IsDlgButtonChecked(IDC_MIRROR) == BST_CHECKED ? 1 : 0);
    if (GetDlgItem(IDC_MIRROR2) != nullptr)
        pMacro->m_bSecondMirror = IsDlgButtonChecked(IDC_MIRROR2) == BST_CHECKED ? 1 : 0;
    pMacro->vFlagsFromDialog(this);
    pMacro->vExchangeControls(this, false);
    return nRows;
}

void CRTrussMacroDlg::vShowControls()
{
    // Controls that belong to the dialog and not to a macro; their visibility is decided
    // elsewhere.
    static const int anFixed[] = {IDC_GRID,   IDC_MORE,        IDC_SPIN,         IDC_MACROS,      IDOK,
                                  IDCANCEL,   IDC_GUIDE_CANCEL, IDC_GUIDE_BACK,  IDC_GUIDE_NEXT,  IDC_GUIDE_FINISH,
                                  IDC_SKIP,   IDC_PICTURE,     IDC_SOURCE,       IDC_AREA};
    CRTrussMacroBas* pMacro = pShown();
    for (CWnd* pChild = GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetWindow(GW_HWNDNEXT))
    {
        const int nId = pChild->GetDlgCtrlID();
        bool bFixed = false;
        for (int n : anFixed)
            bFixed = bFixed || n == nId;
        // Ids of zero or below, like the -1 of plain labels, can't be assigned to a macro and stay
        // as they are.
        if (bFixed || nId <= 0)
            continue;
        bool bShow = pMacro != nullptr && pMacro->bHasFlagControl(nId);
        // The steel option needs a steel design code even if the macro supports it.
        if (nId == IDC_STEEL && !bCodeIsSteel())
            bShow = false;
        pChild->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    }
    // With the same number of rows in both layouts there is nothing more to show; with 4 and 7
    // rows the control is enabled.
    vEnableDlgItem(this, IDC_MORE, m_nCompactRows != m_nFullRows);
    // The rules run once visibility is settled, and the macro comes last so that its own settings
    // prevail over the general ones.
    vApplyRule(IDC_SETOUT, false);
    vApplyRule(IDC_OPTION_1989, false);
    vApplyRule(IDC_REDUCTION, false);
    if (pMacro != nullptr)
        pMacro->vUpdateControls(this);
}

// Takes the flags from the controls first, because the row states the macro returns depend on
// them. A state of 0 locks the value cell and any other releases it; rows missing from the map
// keep their lock.
void CRTrussMacroDlg::vRefreshFlags()
{
    CRTrussMacroBas* pMacro = pShown();
    if (pMacro == nullptr)
        return;
    pMacro->vFlagsFromDialog(this);
    CRRowMap mapStates;
    pMacro->vGetRowStates(m_nFullLayout != 0, mapStates);
    pMacro->vOnGridChanged(this, &m_grid);
    POSITION pos = mapStates.GetStartPosition();
    while (pos != nullptr)
    {
        int nRow = 0, nState = 0;
        mapStates.GetNextAssoc(pos, nRow, nState);
        SpreadSetLock(m_grid.m_hWnd, nValueCol, nRow, nState == 0);
    }
    vRefreshPicture();
}

void CRTrussMacroDlg::vRefreshPicture()
{
    if (CRTrussMacroBas* pMacro = pShown())
    {
        // The boxes come before the stored flags, since a click reaches the macro only with the
        // next nReadGrid. Without a box the stored value decides.
        const bool bGable = GetDlgItem(IDC_GABLE) != nullptr ? IsDlgButtonChecked(IDC_GABLE) == BST_CHECKED : m_nTrussAtGable != 0;
        const bool bMirror = GetDlgItem(IDC_MIRROR) != nullptr ? IsDlgButtonChecked(IDC_MIRROR) == BST_CHECKED
                                                                : pMacro->bGetMirror() != 0;
        m_macroPicture.vSetBitmapResize(pMacro->nGetPictureID(m_nFullLayout != 0, bGable, bMirror, this), 0);
    }
}

void CRTrussMacroDlg::vEnableFinish(bool bOn)
{
    vEnableDlgItem(this, IDOK, bOn);
    vEnableDlgItem(this, IDC_GUIDE_FINISH, bOn);
    vEnableDlgItem(this, IDC_GUIDE_NEXT, bOn && !(m_nSteps != 0 && m_nStep == m_nSteps));
}

// Brings everything that depends on the grid up to date. The macro is told before the cells are
// counted, so whatever it writes to the grid is included. The first empty value ends the check:
// with row 3 of 5 blank, OK and Finish are disabled.
void CRTrussMacroDlg::vRefreshAfterChange(bool bFocusGrid)
{
    vRefreshPicture();
    CRTrussMacroBas* pMacro = pShown();
    if (pMacro != nullptr)
        pMacro->vOnGridChanged(this, &m_grid);
    bool bComplete = pMacro != nullptr;
    for (int r = 1; r <= nShownRows() && bComplete; ++r)
        bComplete = SpreadGetDataLen(m_grid.m_hWnd, nValueCol, r) > 0;
    vEnableFinish(bComplete);
    if (!bComplete && bFocusGrid)
        m_grid.SetFocus();
    vRefreshMaxSpacing();
    for (int nId : {IDC_MAIN_HIP_MONO, IDC_DORMER_TYPE, IDC_INTERMEDIATE, IDC_OPTION_1991})
        vApplyRule(nId, false);
}

void CRTrussMacroDlg::vRefreshMaxSpacing()
{
    CRTrussMacroBas* pMacro = pShown();
    vEnableDlgItem(this, IDC_MAX_SPACING, pMacro != nullptr && pMacro->bAllowsMaxSpacing(m_nFullLayout != 0, &m_grid, true));
}

void CRTrussMacroDlg::vSetGridRow(int nRow, double dValue)
{
    // A row outside the present layout is passed over silently. Callers that need it must switch
    // to the full layout first, as vOnSupportChanged does.
    if (nRow > nShownRows())
        return;
    CString str;
    // Writes whole numbers: 44.6 appears as 45.
    str.Format("%.0f", dValue);
    SpreadSetData(m_grid.m_hWnd, nValueCol, nRow, str);
}

// ---- Changing the macro ---------------------------------------------------

void CRTrussMacroDlg::vChangeMacro(int nNew)
{
    // Besides bad indexes this stops a choice of the macro already shown, which would only read
    // and redraw the same values.
    if (nNew < 0 || nNew >= m_nMacroCount || nNew == m_nSelected)
        return;
    // The edits have to go to the old macro while it is still the selected one.
    nReadGrid(pShown());
    // vShowMacro doesn't set the lock of choice rows, so a lock left by the previous macro would
    // stay on them.
    SpreadSetLock(m_grid.m_hWnd, nValueCol, SP_ALL, FALSE);
    m_nSelected = short(nNew);
    // Keeps the combo in step when the change came from the arrows or the spin control. Setting a
    // selection in code sends no notification, so this doesn't lead back here.
    if (auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_MACROS)))
        for (int i = 0; i < pCombo->GetCount(); ++i)
            if ((int)pCombo->GetItemData(i) == nNew)
                pCombo->SetCurSel(i);
    vShowMacro();
    vShowControls();
    vRefreshAfterChange(false);
}

// Runs round the list: with three macros, forward from 2 leads to 0 and backward from 0 leads to
// 2.
void CRTrussMacroDlg::vStepMacro(bool bForward)
{
    if (m_nMacroCount <= 1)
        return;
    int nNew = m_nSelected + (bForward ? 1 : -1);
    if (nNew >= m_nMacroCount)
        nNew = 0;
    if (nNew < 0)
        nNew = m_nMacroCount - 1;
    vChangeMacro(nNew);
}

void CRTrussMacroDlg::OnHScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar)
{
    // Messages of any other scroll bar are not meant for the macro list.
    if (pScrollBar == nullptr || pScrollBar->m_hWnd != m_spin.m_hWnd)
        return;
    m_spin.SetPos(1);
    vStepMacro(nSBCode != 0);
}

LRESULT CRTrussMacroDlg::lOnGridKey(WPARAM, LPARAM lParam)
{
    const UINT nKey = LOWORD(lParam);
    int nCol = 0, nRow = 0;
    SpreadGetActiveCell(m_grid.m_hWnd, &nCol, &nRow);
    // The arrows leave a macro only at the edge of a row; inside the row they keep their usual
    // effect in the grid. The result is 1 when the key was used for stepping.
    if ((nKey == nKeyLeft && m_grid.bIsFirstInRow(nCol, nRow)) || (nKey == nKeyRight && m_grid.bIsLastInRow(nCol, nRow)))
    {
        vStepMacro(nKey == nKeyRight);
        return 1;
    }
    vRefreshAfterChange(false);
    return 0;
}

LRESULT CRTrussMacroDlg::lOnGridChange(WPARAM, LPARAM)
{
    if (CRTrussMacroBas* pMacro = pShown())
        pMacro->vOnGridChanged(this, &m_grid);
    // This is the only caller that asks for the focus to return to the grid while a value is
    // missing.
    vRefreshAfterChange(true);
    return 0;
}

LRESULT CRTrussMacroDlg::lOnGridClick(WPARAM, LPARAM lParam)
{
    const auto* pCell = reinterpret_cast<const SPREAD_CELL*>(lParam);
    CRTrussMacroBas* pMacro = pShown();
    // Clicks on labels and values need no treatment here.
    if (pCell == nullptr || pCell->Col != nCheckCol || pMacro == nullptr)
        return 0;
    const bool bFull = m_nFullLayout != 0;
    const HWND h = m_grid.m_hWnd;
    if (pMacro->bHasKey(pCell->Row, bFull))
    {
        // Collects all keyed rows, since one switch may affect others. Say rows 2 and 4 are keyed
        // with 2 on, and row 4 is clicked: the map becomes 2 on, 4 on. If the macro then sets row
        // 2 to 0 in the map, the loop below clears its box and locks its value, while row 4 is
        // released.
        CRRowMap mapKeys;
        for (int r = 1; r <= nShownRows(); ++r)
            if (pMacro->bHasKey(r, bFull))
                mapKeys[r] = pMacro->nGetKeyedValue(r, bFull) == 1 ? 1 : 0;
        // The grid has toggled the cell already; the macro's value is the
        // state before the click.
        const int nNew = mapKeys[pCell->Row] == 1 ? 0 : 1;
        mapKeys[pCell->Row] = nNew;
        pMacro->vOnKeyedValueChanged(pCell->Row, nNew, mapKeys);
        POSITION pos = mapKeys.GetStartPosition();
        while (pos != nullptr)
        {
            int nRow = 0, nState = 0;
            mapKeys.GetNextAssoc(pos, nRow, nState);
            pMacro->vSetKeyedValue(nRow, bFull, nState);
            m_grid.vSetCellCheck(nCheckCol, nRow, nState);
            SpreadSetLock(h, nValueCol, nRow, nState == 0);
        }
        pMacro->vOnKeyedValueSet(this, bFull, mapKeys);
    }
    else if (pMacro->bIsChoiceRow(pCell->Row, bFull))
    {
        // The macro makes the clicked row the valid one and returns the states of the rows
        // concerned, which are copied to the boxes.
        CRRowMap mapStates;
        pMacro->vSetExclusive(pCell->Row, bFull, mapStates);
        POSITION pos = mapStates.GetStartPosition();
        while (pos != nullptr)
        {
            int nRow = 0, nState = 0;
            mapStates.GetNextAssoc(pos, nRow, nState);
            m_grid.vSetCellCheck(nCheckCol, nRow, nState);
        }
    }
    vRefreshMaxSpacing();
    pMacro->vOnGridChanged(this, &m_grid);
    return 1;
}

// ---- Dependent controls ---------------------------------------------------

void CRTrussMacroDlg::vSetSidePicture(int nCombo)
{
    CGPicture* pPicture = nullptr;
    const UINT* pTable = anSupportBitmaps;
    int nTable = 11;
    switch (nCombo)
    {
    case IDC_SUPPORT_LEFT: pPicture = &m_supportPicture[0]; break;
    case IDC_SUPPORT_RIGHT: pPicture = &m_supportPicture[1]; break;
    case IDC_EDGE_B1: pPicture = &m_edgePicture[0]; pTable = anEdgeBitmaps; nTable = 4; break;
    case IDC_EDGE_B2: pPicture = &m_edgePicture[1]; pTable = anEdgeBitmaps; nTable = 4; break;
    default: return;
    }
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(nCombo));
    // The pictures are attached on the floor page only, and a combo without a selection has
    // nothing to show.
    if (pCombo == nullptr || pPicture->m_hWnd == nullptr || pCombo->GetCurSel() < 0)
        return;
    // Item data counts from 1, so 7 takes entry 6 of the support table, bitmap 638. A value
    // outside the table leaves the present picture alone.
    const int n = (int)pCombo->GetItemData(pCombo->GetCurSel());
    if (n >= 1 && n <= nTable)
        pPicture->vSetBitmapResize((int)pTable[n - 1], 0);
}

void CRTrussMacroDlg::vOnSupportChanged(int nSide)
{
    const int nCombo = nSide == 0 ? IDC_SUPPORT_LEFT : IDC_SUPPORT_RIGHT;
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(nCombo));
    if (pCombo == nullptr)
        return;
    // With symmetry on, a change on one side also sets the row, the flag and the selection of the
    // other.
    const bool bSymmetric = IsDlgButtonChecked(IDC_SYMMETRY) == BST_CHECKED;
    const int nData = pCombo->GetCurSel() >= 0 ? (int)pCombo->GetItemData(pCombo->GetCurSel()) : 0;
    // Item data counts from 1: "TF1 Floor Edge" and "TF2 Floor Edge" are 7 and 8.
    const bool bFloorEdge = nData == nFloorEdge1 + 1 || nData == nFloorEdge2 + 1;
    if (bFloorEdge)
    {
        // Rows 5 and 6 may be absent from the compact layout, where vSetGridRow would drop the
        // value. The full layout is therefore switched on before the offset is entered.
        if (!m_nFullLayout)
        {
            CheckDlgButton(IDC_MORE, BST_CHECKED);
            vApplyRule(IDC_MORE, true);
        }
        for (int s = 0; s < 2; ++s)
            if (s == nSide || bSymmetric)
            {
                vSetGridRow(5 + s, -dGetRimBoardWidth());
                g_floorEdges.bApplied[s] = 1;
            }
    }
    else if (g_floorEdges.bActive)
        for (int s = 0; s < 2; ++s)
            if ((s == nSide || bSymmetric) && g_floorEdges.bApplied[s])
            {
                // Only an offset entered for a floor edge is reset. A value the user typed under
                // another support has no flag and stays.
                vSetGridRow(5 + s, 0.0);
                g_floorEdges.bApplied[s] = 0;
            }
    vSetSidePicture(nCombo);
    if (bSymmetric)
    {
        // A selection set in code triggers no message, so the picture of the other side has to be
        // updated explicitly.
        const int nOther = nSide == 0 ? IDC_SUPPORT_RIGHT : IDC_SUPPORT_LEFT;
        if (auto* pOther = static_cast<CComboBox*>(GetDlgItem(nOther)))
            pOther->SetCurSel(pCombo->GetCurSel());
        vSetSidePicture(nOther);
    }
}

void CRTrussMacroDlg::vOnEdgeChanged(int nSide)
{
    const int nCombo = nSide == 0 ? IDC_EDGE_B1 : IDC_EDGE_B2;
    vSetSidePicture(nCombo);
    // Without the box for equal edges the other side keeps its own edge.
    if (IsDlgButtonChecked(IDC_SAME_EDGES) != BST_CHECKED)
        return;
    const int nOther = nSide == 0 ? IDC_EDGE_B2 : IDC_EDGE_B1;
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(nCombo));
    auto* pOther = static_cast<CComboBox*>(GetDlgItem(nOther));
    if (pCombo != nullptr && pOther != nullptr)
        pOther->SetCurSel(pCombo->GetCurSel());
    vSetSidePicture(nOther);
}

void CRTrussMacroDlg::vOpenCornerDialog()
{
    if (m_cornerDlg.DoModal() != IDOK)
        return;
    // The infill box may have changed while the corner dialog was open, so its dependent boxes are
    // set again.
    const int nInfill = nBoxState(this, IDC_CORNER_INFILL);
    vEnableDlgItem(this, IDC_DIAGONAL, nInfill != BST_UNCHECKED);
    vEnableDlgItem(this, IDC_EAVES_BEAM, nInfill != BST_UNCHECKED);
}

// Central place for dependencies between controls, used both for the set-up and for clicks.
// bClicked is true for a user's action and permits steps that would be wrong during set-up. Ids
// without a case do nothing, so OnCommand can pass on any control.
void CRTrussMacroDlg::vApplyRule(int nControl, bool bClicked)
{
    CRTrussMacroBas* pMacro = pShown();
    // A hidden control can still be ticked from another macro. Rules that must ignore it ask bOwns
    // as well as bChecked.
    const auto bOwns = [pMacro](int nId) { return pMacro != nullptr && pMacro->bHasFlagControl(nId); };
    const auto bChecked = [this](int nId) { return GetDlgItem(nId) != nullptr && IsDlgButtonChecked(nId) == BST_CHECKED; };
    const auto nSel = [this](int nId) {
        auto* pCombo = static_cast<CComboBox*>(GetDlgItem(nId));
        return pCombo != nullptr ? pCombo->GetCurSel() : -1;
    };
    switch (nControl)
    {
    case IDC_MAIN_TRUSS:
        vEnableDlgItem(this, IDC_REFERENCE, bChecked(IDC_MAIN_TRUSS));
        break;
    case IDC_MAIN_HIP_MONO:
        // Cutting against the hip needs the main hip mono and is ruled out while the set-out
        // option is in force for this macro.
        vEnableDlgItem(this, IDC_CUT_AGAINST_HIP,
                       bChecked(IDC_MAIN_HIP_MONO) && !(bOwns(IDC_SETOUT) && bChecked(IDC_SETOUT)));
        break;
    case IDC_SETOUT:
        if (bOwns(IDC_SETOUT) && bChecked(IDC_SETOUT))
        {
            vEnableDlgItem(this, IDC_MAIN_HIP_MONO, FALSE);
            vEnableDlgItem(this, IDC_CUT_AGAINST_HIP, FALSE);
        }
        else
        {
            vEnableDlgItem(this, IDC_MAIN_HIP_MONO, TRUE);
            vEnableDlgItem(this, IDC_CUT_AGAINST_HIP, bChecked(IDC_MAIN_HIP_MONO));
        }
        // The set-out flag also affects row locks and the picture.
        vRefreshFlags();
        break;
    case IDC_CORNER_INFILL:
        // Undecided stands for one corner only and can't be chosen by clicking the box; a click
        // that arrives there turns the infill off together with its dependent options.
        if (bClicked && nBoxState(this, IDC_CORNER_INFILL) == BST_INDETERMINATE)
        {
            CheckDlgButton(IDC_CORNER_INFILL, BST_UNCHECKED);
            vEnableDlgItem(this, IDC_DIAGONAL, FALSE);
            vEnableDlgItem(this, IDC_EAVES_BEAM, FALSE);
        }
        else
        {
            vEnableDlgItem(this, IDC_DIAGONAL, TRUE);
            vEnableDlgItem(this, IDC_EAVES_BEAM, TRUE);
        }
        break;
    case IDC_DIAGONAL:
    case IDC_EAVES_BEAM:
    case IDC_MONO_CORNER:
        // As with the infill, a click skips the undecided state and goes on to clear.
        if (bClicked && nBoxState(this, nControl) == BST_INDETERMINATE)
            CheckDlgButton(nControl, BST_UNCHECKED);
        break;
    case IDC_OPTION_1989:
        vEnableDlgItem(this, IDC_OPTION_1990, bOwns(IDC_OPTION_1989) && bChecked(IDC_OPTION_1989));
        break;
    case IDC_OPTION_1991:
        vEnableDlgItem(this, IDC_OPTION_1992, bChecked(IDC_OPTION_1991));
        break;
    case IDC_DORMER_TYPE:
    {
        const int n = nSel(IDC_DORMER_TYPE);
        // Types 0 and 4 have no dimension to enter.
        vEnableDlgItem(this, IDC_DORMER_DIM, n != 0 && n != 4);
        break;
    }
    case IDC_REDUCTION:
    case IDC_RAISED_TIE:
    {
        // Selection 0 allows a dimension and a raised tie, and with tie 2 the wedge as well.
        // Selection 1 leaves the dimension alone, and selection 2 disables all three.
        const int nReduction = nSel(IDC_REDUCTION);
        vEnableDlgItem(this, IDC_REDUCTION_DIM, nReduction != 2);
        vEnableDlgItem(this, IDC_RAISED_TIE, nReduction == 0);
        vEnableDlgItem(this, IDC_WEDGE, nReduction == 0 && nSel(IDC_RAISED_TIE) == 2);
        break;
    }
    case IDC_HEEL:
    case IDC_HEEL2:
        if (bOwns(IDC_HEEL_DEPENDENT))
        {
            vEnableDlgItem(this, IDC_HEEL_DEPENDENT, nSel(IDC_HEEL) == 0);
            // Visibility is renewed only for a real click; at the start vShowControls has already
            // run.
            if (bClicked)
                vShowControls();
        }
        break;
    case IDC_INTERMEDIATE:
        if (pMacro != nullptr)
            pMacro->vOnGridChanged(this, &m_grid);
        vRefreshPicture();
        break;
    case IDC_GIRDER:
    case IDC_MAIN_TRUSS2:
        vShowControls();
        break;
    case IDC_MIRROR:
    case 1733:
    case 1698:
    case 1804:
    case 2004:
    case 2005:
    case 2008:
        vRefreshPicture();
        break;
    case IDC_CHEEK:
    case IDC_MAX_SPACING:
    case 2181:
        vRefreshFlags();
        break;
    case IDC_SUPPORT_LEFT:
        vOnSupportChanged(0);
        break;
    case IDC_SUPPORT_RIGHT:
        vOnSupportChanged(1);
        break;
    case IDC_SYMMETRY:
        // Switching symmetry on copies left to right: selection, picture, row 5 into row 6 and the
        // floor edge flag. The flag has to follow, or a later change of support wouldn't take back
        // the offset on the right.
        vSetSidePicture(IDC_SUPPORT_LEFT);
        if (bChecked(IDC_SYMMETRY))
        {
            auto* pLeft = static_cast<CComboBox*>(GetDlgItem(IDC_SUPPORT_LEFT));
            auto* pRight = static_cast<CComboBox*>(GetDlgItem(IDC_SUPPORT_RIGHT));
            if (pLeft != nullptr && pRight != nullptr)
                pRight->SetCurSel(pLeft->GetCurSel());
            vSetSidePicture(IDC_SUPPORT_RIGHT);
            if (nShownRows() >= 6)
            {
                // An empty cell is copied as empty, because going through a number would turn it
                // into 0.
                const CString strLeft = strGetSpreadCell(m_grid.m_hWnd, nValueCol, 5);
                if (strLeft.IsEmpty())
                    SpreadSetData(m_grid.m_hWnd, nValueCol, 6, strLeft);
                else
                    vSetGridRow(6, std::atof(strLeft));
            }
            g_floorEdges.bApplied[1] = g_floorEdges.bApplied[0];
        }
        break;
    case IDC_EDGE_B1:
        vOnEdgeChanged(0);
        break;
    case IDC_EDGE_B2:
        vOnEdgeChanged(1);
        break;
    case IDC_SAME_EDGES:
        vSetSidePicture(IDC_EDGE_B1);
        // The first edge is the master: it is copied to the second at once.
        if (bChecked(IDC_SAME_EDGES))
            vOnEdgeChanged(0);
        break;
    case IDC_CORNERS:
        vOpenCornerDialog();
        break;
    case IDC_MORE:
        // The grid still shows the old layout, so it has to be read before the flag changes.
        nReadGrid(pMacro);
        m_nFullLayout = bChecked(IDC_MORE) ? 1 : 0;
        SpreadSetLock(m_grid.m_hWnd, nValueCol, SP_ALL, FALSE);
        vShowMacro();
        vRefreshAfterChange(false);
        vRefreshFlags();
        break;
    case IDC_GABLE:
        // Read first for the same reason: both flags decide how the rows are understood.
        nReadGrid(pMacro);
        m_nFullLayout = bChecked(IDC_MORE) ? 1 : 0;
        m_nTrussAtGable = bChecked(IDC_GABLE) ? 1 : 0;
        vRefreshPicture();
        SpreadSetLock(m_grid.m_hWnd, nValueCol, SP_ALL, FALSE);
        vShowMacro();
        vShowControls();
        break;
    default:
        break;
    }
}

BOOL CRTrussMacroDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nId = LOWORD(wParam);
    const int nCode = HIWORD(wParam);
    // The macro list changes the macro itself and needs neither a rule nor the base class.
    if (nId == IDC_MACROS && nCode == CBN_SELCHANGE)
    {
        auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_MACROS));
        if (pCombo != nullptr && pCombo->GetCurSel() >= 0)
            vChangeMacro((int)(INT_PTR)pCombo->GetItemData(pCombo->GetCurSel()));
        return TRUE;
    }
    // The buttons that close or leave the page are excluded; their handlers read the controls
    // themselves. For the rest the rule runs before the base class sees the message.
    if (nCode == CBN_SELCHANGE || (nCode == BN_CLICKED && nId != IDOK && nId != IDCANCEL && nId != IDC_GUIDE_NEXT &&
                                   nId != IDC_GUIDE_BACK && nId != IDC_GUIDE_FINISH && nId != IDC_GUIDE_CANCEL &&
                                   nId != IDC_SKIP))
        vApplyRule(nId, true);
    return CGGuideDlg::OnCommand(wParam, lParam);
}

// ---- Closing --------------------------------------------------------------

// The kept macro stays at its place, where the remembered selection finds it.
void CRTrussMacroDlg::vDeleteMacros(int nKeep)
{
    // Slots are set to null and not removed, which keeps the index of the remaining macro valid
    // and prevents a second deletion later.
    for (INT_PTR i = 0; i < m_aMacros.GetSize(); ++i)
        if (i != nKeep)
        {
            delete m_aMacros[i];
            m_aMacros[i] = nullptr;
        }
}

void CRTrussMacroDlg::OnSkip()
{
    // A result set earlier takes precedence.
    if (m_nResult == 0)
        m_nResult = IDC_SKIP;
    OnCancel();
}

void CRTrussMacroDlg::OnOK()
{
    CRTrussMacroBas* pMacro = pShown();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pMacro == nullptr || pDoc == nullptr)
        return;
    const int nRows = nReadGrid(pMacro);
    pDoc->vSetCommonInt(S_FULL_LAYOUT, m_nFullLayout);
    const int nGable = GetDlgItem(IDC_GABLE) != nullptr && IsDlgButtonChecked(IDC_GABLE) == BST_CHECKED ? 1 : 0;
    pMacro->m_nTrussAtGable = nGable;
    pDoc->vSetCommonInt(S_TRUSS_AT_GABLE, nGable);

    // Going back is allowed with invalid or unfinished values; every other way out needs valid
    // ones.
    if (m_nResult != IDC_GUIDE_BACK)
    {
        CRPrimitiveTypeAr<double> aValues;
        pMacro->vGetDimensions(aValues);
        if (!pMacro->bValidDimensions(aValues, nRows))
        {
            MessageBox(strText(IDS_BAD_DIMENSIONS), strText(IDS_ERROR), MB_OK | MB_ICONWARNING);
            // The dialog stays open with its buttons disabled until a change in the grid lets
            // vRefreshAfterChange enable them again.
            vEnableFinish(false);
            vEnableDlgItem(this, IDC_GUIDE_NEXT, FALSE);
            return;
        }
    }
    CRCommon* pCommon = pDoc->pGetCommon();
    // The tolerance setting is widened by 5: a stored 10 is tested as 15.
    if (!pMacro->bFitsDimensions(pCommon->dGetReal(R_SPACING), pCommon->dGetReal(R_SPACING_TOLERANCE) + 5.0))
    {
        // If the macro has one spacing throughout, the user may adopt it as the project setting;
        // otherwise there is only a notice. Neither answer stops the dialog from closing.
        double dSpacing = 0.0;
        if (!pMacro->bCommonSpacing(dSpacing))
            AfxMessageBox(strText(IDS_OTHER_SPACING), MB_OK | MB_ICONINFORMATION);
        else if (AfxMessageBox(strText(IDS_APPLY_SPACING), MB_YESNO | MB_ICONQUESTION) == IDYES)
            pCommon->vSetReal(R_SPACING, dSpacing);
    }

    // The base's data exchange writes the directly bound settings.
    CGGuideDlg::OnOK();
    // From here on nothing can refuse the page any more, so the choice is recorded. The windows
    // still exist until the modal loop ends, which lets the code below go on reading controls.
    s_nSelected = m_nSelected;
    vRememberMacroChoice(g_choices, pDoc, pMacro);
    pMacro->vSaveSettings();
    vDeleteMacros(m_nSelected);

    // Options into the macro and the project.
    const auto nCheck = [this](int nId) { return GetDlgItem(nId) != nullptr && IsDlgButtonChecked(nId) == BST_CHECKED ? 1 : 0; };
    // Without a selection the stored reference is kept.
    if (auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_REFERENCE)); pCombo != nullptr && pCombo->GetCurSel() >= 0)
    {
        pMacro->m_nReference = pCombo->GetCurSel();
        pDoc->vSetCommonInt(S_REFERENCE, pMacro->m_nReference);
    }
    if (GetDlgItem(IDC_HIP_MONOS) != nullptr)
    {
        CString str;
        GetDlgItemText(IDC_HIP_MONOS, str);
        // Text that isn't a number counts as 0.
        pMacro->m_nHipMonoCount = std::atoi(str);
        pDoc->vSetCommonInt(S_HIP_MONOS, pMacro->m_nHipMonoCount);
    }
    pMacro->m_nMainTruss = nCheck(IDC_MAIN_TRUSS);
    pDoc->vSetCommonInt(S_MAIN_TRUSS, pMacro->m_nMainTruss);
    pMacro->m_nMainTruss2 = nCheck(IDC_MAIN_TRUSS2);
    pDoc->vSetCommonInt(S_MAIN_TRUSS2, pMacro->m_nMainTruss2);
    pMacro->m_nGirder = nCheck(IDC_GIRDER);
    pDoc->vSetCommonInt(S_GIRDER, pMacro->m_nGirder);
    pMacro->m_nMainHipMono = nCheck(IDC_MAIN_HIP_MONO);
    pDoc->vSetCommonInt(S_MAIN_HIP_MONO, pMacro->m_nMainHipMono);
    pMacro->m_nLayBoard = nCheck(IDC_LAY_BOARD);
    pDoc->vSetCommonInt(S_LAY_BOARD, pMacro->m_nLayBoard);
    pDoc->vSetCommonInt(S_DOUBLE_BEAM, nCheck(IDC_DOUBLE_BEAM));
    // Control, setting and the index of its side code in the corner dialog. An undecided infill
    // with side code 3 is stored as 3, a ticked one as 1.
    const int anCorner[][3] = {{IDC_CORNER_INFILL, S_CORNER_INFILL, 1}, {IDC_DIAGONAL, S_DIAGONAL, 2}, {IDC_EAVES_BEAM, S_EAVES_BEAM, 3}};
    for (const auto& a : anCorner)
        if (GetDlgItem(a[0]) != nullptr)
            pDoc->vSetCommonInt(a[1], nCornerValue(nBoxState(this, a[0]), m_cornerDlg.m_anSide[a[2]]));
    pDoc->vSetCommonInt(S_SITE_INFILL, nCheck(IDC_SITE_INFILL));
    if (GetDlgItem(IDC_WEDGE) != nullptr)
        pCommon->vSetReal(R_WEDGE_LENGTH, m_wedgeLength.dGetValue());
    // Must follow the loop above, which has just written the corner settings it reads.
    pMacro->vReadCornerSettings(*pCommon);
    // Support and edge come from the settings, not the combos; the data exchange in the base class
    // has stored them by now.
    for (int nSide = 0; nSide < 2; ++nSide)
    {
        pMacro->vSetEndSupport(nSide, nEndSupportCode(pDoc->nGetCommonInt(nSide == 0 ? S_SUPPORT_LEFT : S_SUPPORT_RIGHT)));
        pMacro->vSetEndEdge(nSide, nEndEdgeCode(pDoc->nGetCommonInt(nSide == 0 ? S_EDGE_B1 : S_EDGE_B2)));
    }
}

void CRTrussMacroDlg::OnCancel()
{
    // The macros are told of the cancel while they still exist; emptied slots are passed over.
    for (INT_PTR i = 0; i < m_aMacros.GetSize(); ++i)
        if (CRTrussMacroBas* p = pGetMacro((int)i))
            p->vOnCancel();
    vDeleteAll(m_aMacros);
    m_nMacroCount = 0;
    CGGuideDlg::OnCancel();
}

// ---- Document record ------------------------------------------------------

void CRTrussMacroDlg::vSerializeRecord(CArchive& ar, bool bWrittenByViewer)
{
    // Uses the document being stored or loaded, which need not be the active one; the active one
    // is only the fallback.
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    if (pDoc == nullptr)
        pDoc = pGetActiveDoc();
    CObArray aList;
    vCreateMacros(pDoc, nRecordKind, aList);
    // Archive operations can throw, and this guard deletes the temporary macros on that path too.
    struct Cleanup
    {
        CObArray& a;
        ~Cleanup() { vDeleteAll(a); }
    } cleanup{aList};
    const int nListed = (int)aList.GetSize();
    int nCount = 0;
    if (ar.IsStoring())
    {
        const short nFormat = pDoc != nullptr ? pDoc->m_nFormatVersion : 0;
        // The viewer writes a count of 0 and no records.
        nCount = bWrittenByViewer ? 0 : nListed;
        // With 45 macros listed, an older format receives the first 39.
        if (!bWrittenByViewer && nFormat <= nGetFormatVersionOf(1) && nCount > nLimitedCount)
            nCount = nLimitedCount;
        ar << WORD(nCount);
        for (int i = 0; i < nCount; ++i)
            aList[i]->Serialize(ar);
    }
    else
    {
        WORD nStored = 0;
        ar >> nStored;
        // Records are matched to macros by position, so the order of the list is part of the file
        // format and new macros belong at its end.
        nCount = std::min<int>(nStored, nListed);
        for (int i = 0; i < nCount; ++i)
            aList[i]->Serialize(ar);
    }
    // Macros without a record get default dimensions. If 39 records meet a list of 45, these are
    // the entries 39 to 44.
    if (!bWrittenByViewer)
        for (int i = nCount; i < nListed; ++i)
            static_cast<CRTrussMacroBas*>(aList[i])->vSetDefaultDimensions(pDoc);
    // The list must still be alive for this call; the guard deletes it afterwards.
    if (CRMacroManager* p = pManager())
        p->vResetUnlistedMacros(pDoc, aList);
}

// The macros are created for this call only and deleted at once, so just what
// vSetDefaultDimensions stores outside them remains.
void CRTrussMacroDlg::vCreateDefaults(CKapDoc* pDoc)
{
    CObArray aList;
    vCreateMacros(pDoc, nDefaultsKind, aList);
    for (INT_PTR i = 0; i < aList.GetSize(); ++i)
        static_cast<CRTrussMacroBas*>(aList[i])->vSetDefaultDimensions(pDoc);
    vDeleteAll(aList);
}

void CRTrussMacroDlg::vForgetChoices(CKapDoc* pDoc) { vForgetMacroChoices(g_choices, pDoc); }
