/*
 * Edits a CRShowMode through check boxes, a slider, a number field and level buttons, and manages
 * named copies of it as option sets. The constructor ties display flags to slots of m_anFlag, and
 * the exchange moves those slots to and from the check boxes. Values reach m_pEdited by UpdateData
 * followed by vStoreVars, and come back by vLoadVars followed by UpdateData(FALSE). The click
 * handlers mostly enable or disable dependent controls. Option sets are read when the dialog opens
 * and written back by OnOK, which also updates the project's own settings and the tool tip switch.
 */
#include "dialogs/RShowPage.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "drawing/RShowMode.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinProfile.h"

namespace showpage {

// Pairs a control with a display flag. The flag number is also the index into m_anFlag, so it must
// stay below nFlagSlots, which is 80.
struct Binding
{
    int nID;
    int nFlag;
};

// Check boxes of the page and the display flag each shows.
const Binding kBindings[] = {
    {1043, 1},   {1042, 2},   {1045, 3},   {1084, 15},  {1086, 17},  {1904, 76},  {2388, 78},
    {1052, 7},   {1779, 51},  {1510, 41},  {1104, 9},   {1106, 16},  {1221, 18},  {1170, 12},
    {1133, 10},  {1628, 46},  {1436, 52},  {1930, 55},  {1931, 56},  {1049, 6},   {1098, 8},
    {1046, 5},   {1171, 11},  {1399, 28},  {1528, 42},  {1404, 29},  {1421, 31},  {1446, 33},
    {1447, 34},  {1448, 35},  {1449, 36},  {1550, 43},  {1642, 47},  {1797, 53},  {3187, 64},
    {1044, 0},   {1082, 4},   {1181, 13},  {1578, 44},  {2173, 62},  {2174, 63},  {1794, 50},
    {2104, 60},  {2115, 61},  {1353, 26},  {1443, 32},  {1473, 38},  {1482, 39},  {1491, 40},
    {1921, 54},  {1605, 45},  {1718, 48},  {1719, 49},  {1901, 65},  {2309, 71},  {1902, 66},
    {2314, 72},  {2158, 77},  {2327, 75},
};

// Shown only while "&Truss" is checked.
const int kTrussControls[] = {1098, 1046, 1988, 1133, 1628, 1436, 2065, 1171, 1399, 1446,
                              1447, 1448, 1449, 1550, 1605, 1642, 1718, 1719, 1797, 2323};
// Their display flags are not the user's to change here.
const int kAlwaysDisabled[] = {1528, 1421, 1193, 1727, 1404};

constexpr int kSlider = 1988;
constexpr int kAutoTurnOn = 1727;
constexpr int kCombo = 3158;
constexpr int kFirstLevel = 1468;
constexpr int kLastLevel = 1471;
constexpr int kFlagSlider = 59;
constexpr int kFlagAutoTurnOn = 73;
// Display flag 37 and common flag 37 below are different things: this one is read from the
// CRShowMode, the other from the project's CRCommon.
constexpr int kFlagLevel = 37;
constexpr int kCommonGrouped = 19;
constexpr int kCommonLengths = 37;
constexpr int kCommonSuffix = 100;

} // namespace showpage

// A trailing backslash is cut off before the file name is added, so "C:\Prog" and "C:\Prog\" both
// give "C:\Prog\ShowOptions.dat". Environment variables in the entry are replaced first.
CString strGetShowOptionsPath()
{
    char szExe[260] = {};
    GetPrivateProfileString("Directories", "Exe", "", szExe, 259, CKapApp::strGetSettingsIni());
    CString strDir = ReplaceEnvironmentVariables(CString(szExe));
    if (!strDir.IsEmpty() && strDir[strDir.GetLength() - 1] == '\\')
        strDir = strDir.Left(strDir.GetLength() - 1);
    if (strDir.IsEmpty())
    {
        // Without a program folder the file belongs with the settings, never
        // in the root of whatever drive is current.
        const CString strIni = CKapApp::strGetSettingsIni();
        // The settings folder is the INI path up to its last backslash. A path without one falls
        // back to the current folder, ".".
        const int nSlash = strIni.ReverseFind('\\');
        strDir = nSlash >= 0 ? strIni.Left(nSlash) : CString(".");
    }
    return strDir + "\\ShowOptions.dat";
}

BEGIN_MESSAGE_MAP(CRShowPage, CRShowVarPage)
    ON_BN_CLICKED(1049, OnTruss)
    ON_BN_CLICKED(1052, OnRoofSurface)
    ON_BN_CLICKED(1779, OnRoofSurface)
    ON_BN_CLICKED(1510, OnRoofSurface)
    ON_BN_CLICKED(1473, OnBracing)
    ON_BN_CLICKED(1133, OnTrussmarking)
    ON_BN_CLICKED(1930, OnWallPanel)
    ON_BN_CLICKED(2104, OnLoadArea)
    ON_BN_CLICKED(2173, On3DDrawingObject)
    ON_BN_CLICKED(1901, OnDeckingArea)
    ON_BN_CLICKED(1902, OnDeckingSheet)
    ON_BN_CLICKED(1098, OnCentreLine)
    ON_WM_HSCROLL()
    ON_CBN_SELCHANGE(3158, OnSelectSet)
    ON_BN_CLICKED(3159, OnSaveSet)
    ON_BN_CLICKED(3160, OnNewSet)
    ON_BN_CLICKED(3161, OnDeleteSet)
END_MESSAGE_MAP()

CRShowPage::CRShowPage(CRShowMode* pShowMode) : CRShowVarPage(241, pShowMode), m_pEdited(pShowMode)
{
    m_bToolTips = AfxGetApp()->GetProfileInt("Settings", "ToolTipsEnabled", 1) > 0 ? 1 : 0;
    // Without an active document no flag gets bound, and the exchange then skips the check boxes
    // in kBindings.
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    const CRCommon* pCommon = pDoc->pGetCommon();
    m_bCentreGrouped = pCommon->bGetFlag(showpage::kCommonGrouped) ? 1 : 0;
    m_bShowLengths = pCommon->bGetFlag(showpage::kCommonLengths) ? 1 : 0;
    m_bSuffixAllowed = pCommon->nGetInt(showpage::kCommonSuffix) != 0;
    for (const showpage::Binding& b : showpage::kBindings)
        vAddVar(b.nFlag, &m_anFlag[b.nFlag]);
}

CRShowPage::~CRShowPage()
{
    // CObArray holds bare pointers and does not delete them, so the page owns the sets and frees
    // them itself.
    for (INT_PTR i = 0; i < m_arOptionSets.GetSize(); ++i)
        delete m_arOptionSets[i];
}

CRShowModeGroup* CRShowPage::pGetOptionSet(int n) const
{
    // An index out of range gives null. OnSaveSet relies on this when m_nSelectedSet is -1.
    if (n < 0 || n >= m_arOptionSets.GetSize())
        return nullptr;
    return static_cast<CRShowModeGroup*>(m_arOptionSets[n]);
}

void CRShowPage::DoDataExchange(CDataExchange* pDX)
{
    CRShowVarPage::DoDataExchange(pDX);
    DDX_Control(pDX, showpage::kSlider, m_slider);
    m_editAutoTurnOn.bSubclassEdit(showpage::kAutoTurnOn, this, CParsedEdit::ALLOW_DIGITS);
    // Unbound flags (no active document) have no member to exchange.
    for (const CRShowVar& var : m_arVars)
        for (const showpage::Binding& b : showpage::kBindings)
            if (b.nFlag == var.nFlag)
                DDX_Check(pDX, b.nID, *var.pnMember);
    DDX_Check(pDX, 2065, m_bCentreGrouped);
    DDX_Check(pDX, 2323, m_bShowLengths);
    DDX_Check(pDX, 1726, m_bToolTips);
}

// Appends the sets in the file to those already held, so a second call would list them twice. A
// missing file counts as success, because there is simply nothing to add.
bool CRShowPage::bLoadOptionSets()
{
    const CString strPath = strGetShowOptionsPath();
    if (!PathFileExists(strPath))
        return true;
    CFile file;
    if (!file.Open(strPath, CFile::modeRead | CFile::typeBinary | CFile::shareExclusive))
        return false;
    // Reading goes into a local array first, so that an exception halfway leaves m_arOptionSets
    // untouched.
    CObArray arRead;
    try
    {
        CArchive ar(&file, CArchive::load, 4096);
        ar.m_pDocument = pGetActiveDoc();
        arRead.Serialize(ar);
        ar.Close();
    }
    catch (CException* e)
    {
        e->Delete();
        // A damaged file leaves the page with the sets it had.
        for (INT_PTR i = 0; i < arRead.GetSize(); ++i)
            delete arRead[i];
        return false;
    }
    // Ownership of each object passes to m_arOptionSets here. Objects of another class are deleted
    // instead, since pGetOptionSet casts without checking.
    for (INT_PTR i = 0; i < arRead.GetSize(); ++i)
    {
        if (!arRead[i]->IsKindOf(RUNTIME_CLASS(CRShowModeGroup)))
        {
            delete arRead[i];
            continue;
        }
        m_arOptionSets.Add(arRead[i]);
    }
    return true;
}

// Rewrites the whole file with the sets now held. Errors are shown to the user here, so a caller
// may ignore the result.
bool CRShowPage::bSaveOptionSets()
{
    CFile file;
    CFileException fe;
    if (!file.Open(strGetShowOptionsPath(),
                   CFile::modeCreate | CFile::modeWrite | CFile::typeBinary | CFile::shareExclusive, &fe))
    {
        fe.ReportError();
        return false;
    }
    try
    {
        CArchive ar(&file, CArchive::store, 4096);
        ar.m_pDocument = pGetActiveDoc();
        m_arOptionSets.Serialize(ar);
        // Both are closed inside the try block, so that an error while the last buffered bytes are
        // written is reported as well.
        ar.Close();
        file.Close();
    }
    catch (CException* e)
    {
        e->ReportError();
        e->Delete();
        return false;
    }
    return true;
}

// Rebuilds the combo in array order, because OnSelectSet and OnDeleteSet use the combo's row as
// the index of the set.
void CRShowPage::vFillOptionSets()
{
    CComboBox* pCombo = static_cast<CComboBox*>(GetDlgItem(showpage::kCombo));
    if (pCombo == nullptr)
        return;
    pCombo->ResetContent();
    for (int i = 0; i < nGetOptionSetCount(); ++i)
    {
        CRShowModeGroup* pSet = pGetOptionSet(i);
        pCombo->AddString(pSet->m_strName);
        // With nothing selected, the first set that equals the edited mode becomes the selection.
        // An existing selection is kept even if the mode has changed since.
        if (m_nSelectedSet < 0 && m_pEdited != nullptr && pSet->bIdentical(*m_pEdited))
            m_nSelectedSet = i;
    }
    if (m_nSelectedSet >= 0)
        pCombo->SetCurSel(m_nSelectedSet);
}

// Asks the control and not the bound member, so handlers see the new state without calling
// UpdateData first.
bool CRShowPage::bChecked(int nID) const { return IsDlgButtonChecked(nID) == BST_CHECKED; }

void CRShowPage::vEnable(int nID, bool bOn)
{
    if (CWnd* pWnd = GetDlgItem(nID))
        pWnd->EnableWindow(bOn ? TRUE : FALSE);
}

// Turns the stored level into a button: 0, 1 and 2 map directly, 4 becomes 3, and other values
// show the first button. nCheckedLevel is the way back and returns 4 for the fourth button.
void CRShowPage::vShowLevel()
{
    // The collar level is 4 in the record and the fourth button here.
    if (m_nLevel == 4)
        m_nLevel = 3;
    const int nButton = m_nLevel >= 0 && m_nLevel <= 3 ? m_nLevel : 0;
    CheckRadioButton(showpage::kFirstLevel, showpage::kLastLevel, showpage::kFirstLevel + nButton);
}

short CRShowPage::nCheckedLevel() const
{
    for (int i = 0; i < 4; ++i)
        if (IsDlgButtonChecked(showpage::kFirstLevel + i) == BST_CHECKED)
            return i == 3 ? 4 : (short)i;
    return 0;
}

int CRShowPage::nAutoTurnOn()
{
    return m_editAutoTurnOn.nGetInt();
}

CString CRShowPage::strComboText() const
{
    CString str;
    GetDlgItemText(showpage::kCombo, str);
    return str;
}

BOOL CRShowPage::OnInitDialog()
{
    bLoadOptionSets();
    const BOOL bResult = CRShowVarPage::OnInitDialog();
    vFillOptionSets();
    CKapDoc* pDoc = pGetActiveDoc();
    // Must be known before OnTrussmarking runs below, which uses it for control 1436.
    m_bSuffixAllowed = pDoc != nullptr && pDoc->nGetCommonInt(showpage::kCommonSuffix) != 0;
    vShowLevel();
    if (m_pEdited != nullptr)
    {
        m_slider.SetRange(-20, 20);
        m_slider.SetPageSize(10);
        m_slider.SetTicFreq(10);
        // The cast to short reads the flag as a signed number, which the slider needs for its
        // range of -20 to 20.
        m_slider.SetPos((short)m_pEdited->uGetFlag(showpage::kFlagSlider));
        m_editAutoTurnOn.vSetInt((short)m_pEdited->uGetFlag(showpage::kFlagAutoTurnOn));
        // The handlers are called as if the user had clicked, so that the dependent controls match
        // the check boxes from the start.
        OnTruss();
        OnRoofSurface();
        OnBracing();
        OnTrussmarking();
        OnWallPanel();
        OnLoadArea();
        On3DDrawingObject();
        OnDeckingArea();
        OnDeckingSheet();
        // Comes after the handlers, so that nothing they enable can undo it.
        for (int nID : showpage::kAlwaysDisabled)
            vEnable(nID, false);
    }
    return bResult;
}

void CRShowPage::OnTruss()
{
    const bool bTruss = bChecked(1049);
    // The loop follows the truss box alone. Control 1046 and the slider are in that list but also
    // belong to wall panels, so they are set again after it: with truss off and panel on, the loop
    // disables them and the next lines bring them back.
    for (int nID : showpage::kTrussControls)
        vEnable(nID, bTruss);
    const bool bTrussOrPanel = bTruss || bChecked(1930);
    vEnable(1046, bTrussOrPanel);
    vEnable(showpage::kSlider, bTrussOrPanel);
    vEnable(1404, false);
    UpdateData(TRUE);
    for (int nID = showpage::kFirstLevel; nID <= showpage::kLastLevel; ++nID)
        vEnable(nID, bTrussOrPanel);
}

void CRShowPage::OnRoofSurface()
{
    // The three dependent boxes stay available as long as one of the three surfaces is shown.
    const bool bAny = bChecked(1052) || bChecked(1779) || bChecked(1510);
    vEnable(1104, bAny);
    vEnable(1106, bAny);
    vEnable(1221, bAny);
}

void CRShowPage::OnBracing()
{
    UpdateData(TRUE);
    vEnable(1482, bChecked(1473));
}

void CRShowPage::OnTrussmarking()
{
    UpdateData(TRUE);
    // The marking options need both the marking box and the truss box. Control 1436 also needs the
    // project's suffix setting to be other than zero.
    const bool bOn = bChecked(1133) && bChecked(1049);
    vEnable(1628, bOn);
    vEnable(2065, bOn);
    vEnable(1436, bOn && m_bSuffixAllowed);
    vEnable(2323, bOn);
}

void CRShowPage::OnWallPanel()
{
    vEnable(1931, bChecked(1930));
    const bool bTrussOrPanel = bChecked(1049) || bChecked(1930);
    for (int nID = showpage::kFirstLevel; nID <= showpage::kLastLevel; ++nID)
        vEnable(nID, bTrussOrPanel);
    // OnTruss also looks at the wall panel box, for control 1046 and the slider, so it has to run
    // again when that box changes.
    OnTruss();
}

void CRShowPage::OnLoadArea() { vEnable(2115, bChecked(2104)); }
void CRShowPage::On3DDrawingObject() { vEnable(2174, bChecked(2173)); }
void CRShowPage::OnDeckingArea() { vEnable(2309, bChecked(1901)); }
void CRShowPage::OnDeckingSheet() { vEnable(2314, bChecked(1902)); }
void CRShowPage::OnCentreLine() { UpdateData(TRUE); }

// Only notes that something changed; OnOK reads the slider's position.
void CRShowPage::OnHScroll(UINT, UINT, CScrollBar*) { m_bChanged = true; }

void CRShowPage::OnSelectSet()
{
    CComboBox* pCombo = static_cast<CComboBox*>(GetDlgItem(showpage::kCombo));
    const int nSel = pCombo != nullptr ? pCombo->GetCurSel() : -1;
    if (nSel < 0 || nSel >= nGetOptionSetCount() || m_pEdited == nullptr)
        return;
    // Choosing a set overwrites the edited mode at once, not at OK. Only the CRShowMode part is
    // copied, so the set's name stays behind.
    m_nSelectedSet = nSel;
    *m_pEdited = *pGetOptionSet(nSel);
    // Copies the flags from the mode into the bound members. The UpdateData(FALSE) at the end then
    // shows them, so it has to come after this.
    vLoadVars();
    m_slider.SetPos((short)m_pEdited->uGetFlag(showpage::kFlagSlider));
    m_editAutoTurnOn.vSetInt((short)m_pEdited->uGetFlag(showpage::kFlagAutoTurnOn));
    m_nLevel = (short)m_pEdited->uGetFlag(showpage::kFlagLevel);
    vShowLevel();
    m_bChanged = true;
    UpdateData(FALSE);
}

void CRShowPage::OnNewSet()
{
    CString strName = strComboText();
    if (strName.IsEmpty() || m_pEdited == nullptr)
        return;
    // The order matters: controls to members, members to the mode, and then the level, which has
    // no bound member. The new set is copied from the mode afterwards.
    UpdateData(TRUE);
    vStoreVars();
    m_pEdited->vSetFlag(showpage::kFlagLevel, nCheckedLevel());
    // Each set of that name pushes the new one further: "a", "a_1", "a_1_1".
    for (int i = 0; i < nGetOptionSetCount(); ++i)
        if (pGetOptionSet(i)->m_strName.CompareNoCase(strName) == 0)
            strName += "_1";
    CRShowModeGroup* pSet = new CRShowModeGroup(strName);
    // Assigning through the base class copies the display flags and leaves the name just given to
    // the set.
    static_cast<CRShowMode&>(*pSet) = *m_pEdited;
    if (CComboBox* pCombo = static_cast<CComboBox*>(GetDlgItem(showpage::kCombo)))
        pCombo->AddString(strName);
    m_arOptionSets.Add(pSet);
    m_bChanged = true;
}

void CRShowPage::OnSaveSet()
{
    // Goes by the remembered selection and not by the combo's current row, so the user can type
    // over the name: the text then renames the set. Without a selection this acts as a new set.
    CRShowModeGroup* pSet = pGetOptionSet(m_nSelectedSet);
    if (pSet == nullptr)
    {
        OnNewSet();
        return;
    }
    if (m_pEdited == nullptr)
        return;
    // The text is taken before vFillOptionSets, whose ResetContent empties the combo.
    const CString strName = strComboText();
    UpdateData(TRUE);
    vStoreVars();
    m_bChanged = true;
    m_pEdited->vSetFlag(showpage::kFlagLevel, nCheckedLevel());
    static_cast<CRShowMode&>(*pSet) = *m_pEdited;
    pSet->m_strName = strName;
    vFillOptionSets();
}

void CRShowPage::OnDeleteSet()
{
    CComboBox* pCombo = static_cast<CComboBox*>(GetDlgItem(showpage::kCombo));
    const int nSel = pCombo != nullptr ? pCombo->GetCurSel() : -1;
    if (nSel < 0 || nSel >= nGetOptionSetCount())
        return;
    // RemoveAt drops only the pointer, so the object is deleted first.
    delete m_arOptionSets[nSel];
    m_arOptionSets.RemoveAt(nSel);
    // Later sets have moved down by one, so the old index no longer fits. The refill may pick
    // another set identical to the edited mode.
    m_nSelectedSet = -1;
    vFillOptionSets();
}

void CRShowPage::OnOK()
{
    // Leaves the level in m_nLevel in its stored form again, with 4 for the fourth button;
    // vShowLevel had turned that into 3.
    m_nLevel = nCheckedLevel();
    if (m_pEdited != nullptr)
    {
        m_pEdited->vSetFlag(showpage::kFlagSlider, (short)m_slider.GetPos());
        const int nAuto = nAutoTurnOn();
        if (nAuto != (int)(short)m_pEdited->uGetFlag(showpage::kFlagAutoTurnOn))
        {
            m_pEdited->vSetFlag(showpage::kFlagAutoTurnOn, (short)nAuto);
            m_bChanged = true;
        }
    }
    CKapDoc* pDoc = pGetActiveDoc();
    // Without a document or a mode there is nothing to store, so CRShowVarPage::OnOK is passed
    // over for the plain page's.
    if (pDoc == nullptr || m_pEdited == nullptr)
    {
        CRPropPage::OnOK();
        return;
    }
    UpdateData(TRUE);
    CRCommon* pCommon = pDoc->pGetCommon();
    // The flag is brought to 0 or 1 to compare with the check box value. The group marks are
    // rebuilt only on a real change, and after the flag is set.
    if (m_bCentreGrouped != (pCommon->bGetFlag(showpage::kCommonGrouped) ? 1 : 0))
    {
        m_bChanged = true;
        pCommon->vSetFlag(showpage::kCommonGrouped, m_bCentreGrouped);
        pDoc->vRebuildGroupmarks(false);
    }
    if (m_bShowLengths != (pCommon->bGetFlag(showpage::kCommonLengths) ? 1 : 0))
    {
        m_bChanged = true;
        pCommon->vSetFlag(showpage::kCommonLengths, m_bShowLengths);
        pDoc->vRebuildGroupmarks(false);
    }
    // Written at each OK, which is also when a deleted set leaves the file. A failure has already
    // been reported and does not stop the rest.
    bSaveOptionSets();
    AfxGetApp()->WriteProfileInt("Settings", "ToolTipsEnabled", m_bToolTips ? 1 : 0);
    if (auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        pFrame->vSetToolTips(m_bToolTips != 0);
    CRShowVarPage::OnOK();
}
