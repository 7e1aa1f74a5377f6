/*
 * Loads project-wide truss defaults from the active document's common data into one property page,
 * keeps dependent controls in step while the user edits, and writes the values back on OK. Most
 * settings travel through tables that pair a control ID with a slot in the common data, and
 * loading and saving walk the same tables. The enabled and visible states are recomputed from the
 * controls by vApplyRules, so lists and check boxes must be filled before it runs. A change of
 * design code arrives as a sibling query and refills the lists that depend on it. The attic choice
 * is passed on to other pages through the observer list.
 */
#include "trussprops/RPrefMain.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "project/DesignCodeFile.h"
#include "project/DesignCodeNames.h"
#include "project/DesignCodeTests.h"
#include "project/RCommon.h"
#include "runtime/DlgHelpers.h"
#include "runtime/Profile.h"
#include "runtime/SettingsFiles.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussprops/RPageObserver.h"

#include <algorithm>
#include <cstdlib>

namespace kvprefmain
{
constexpr UINT nMainTemplateCt = 382;
// The wParam of PSM_QUERYSIBLINGS that makes this page refill its code-dependent lists.
constexpr UINT nQueryNewCodeCt = 32769;

// One numeric field: the control, its slot among the common reals, the kind given to bSubclassEdit
// and the decimals shown.
struct SEdit
{
    int nID;
    int nReal;
    WORD nKind;
    int nDecimals;
};
// The order matters: entry i belongs to m_aEdits[i], and the index constants below point into both
// arrays.
constexpr SEdit aEditsCt[8] = {{1429, 49, 161, 3}, {1456, 60, 161, 3}, {1690, 70, 161, 3}, {1523, 62, 33, 0},
                               {1788, 72, 33, 0},  {1524, 63, 33, 0},  {1811, 74, 33, 0},  {2352, 162, 33, 0}};
// Positions in aEditsCt and m_aEdits, not control IDs; reordering the table means changing these
// too.
constexpr int nMaxMoveEditCt = 0, nDimensionEditCt = 6, nWallHeightEditCt = 7;
constexpr int nOffsetIdCt = 2098, nOffsetLabelIdCt = 1273, nOffsetRealCt = 137;
constexpr int nButtCutIdCt = 2099, nButtCutLabelIdCt = 1274, nButtCutRealCt = 138;

// One check box and the common integer that holds it as 0 or 1.
struct SCheck
{
    int nID;
    int nInt;
};
// OnInitDialog and OnOK both loop over this table, so a new pair here is loaded and stored without
// further code. Boxes 1538 and 1717 are absent because DoDataExchange handles them, and 3149
// because it is kept as a flag instead of an integer.
constexpr SCheck aChecksCt[] = {{1332, 57}, {1400, 73}, {1401, 74}, {1428, 103}, {1435, 105}, {1151, 102},
                                {1426, 101}, {1526, 147}, {1525, 146}, {1787, 213}};
constexpr int nBeamWithRaftersIdCt = 3149, nBeamWithRaftersFlagCt = 29, nBeamFamilyCt = 91;
constexpr int nExternalSupportIdCt = 1538, nExternalSupportIntCt = 151;
constexpr int nFloorJoistsIdCt = 1717, nFloorJoistsIntCt = 196;
constexpr int nInternalSupportIdCt = 1428, nInternalSupportIntCt = 103, nWebToSupportIdCt = 1435;
constexpr int nCutOffGroupIdCt = 1193, nTransferCutOffIdCt = 1151, nAllowCutOffIdCt = 1426;
constexpr int nAtticIdCt = 1526;
constexpr int nRoomTransferIdCt = 1525, nRoomHeightIdCt = 1787;
constexpr int nRoomHeightLabelIdCt = 1789, nRoomHeightEditIdCt = 1788, nWidthLabelIdCt = 1790, nWidthEditIdCt = 1523;
constexpr int nDepthEditIdCt = 1524;
constexpr int nFamilyIdCt = 1356, nFamilyIntCt = 58;
constexpr UINT nNoFamilyCt = 62239;
// The bitmap number is a base: the list position is added to it, so position 2 shows bitmap 913.
constexpr int nOverhangIdCt = 1457, nOverhangPictureIdCt = 1205, nOverhangIntCt = 124, nOverhangBitmapCt = 911;
constexpr UINT nDefaultTextCt = 64820, nOverhangListCt = 64451;
constexpr int nHeelIdCt = 1568, nHeelPictureIdCt = 1209, nHeelIntCt = 163, nHeelBitmapCt = 436;
constexpr UINT nHeelListCt = 64819;
constexpr int nSpliceMethodIdCt = 1666, nSpliceMethodIntCt = 180;
constexpr UINT nSpliceDefaultCt = 64292, nSpliceMethodListCt = 64804;
constexpr int nSpliceTypeIdCt = 1785, nSpliceTypeLabelIdCt = 1786, nSpliceTypeIntCt = 212;
// Base of the splice type texts; the type number is added to get the string ID.
constexpr UINT nSpliceTypeTextsCt = 65117;
constexpr int nTopHatIdCt = 1022, nTopHatIntCt = 340;
constexpr UINT nTopHatListCt = 63155;
// Includes edit 2352, combo 2353 and picture 2354, so the wall group is shown, hidden and disabled
// as a whole.
constexpr int anWallIdsCt[5] = {2360, 2352, 2361, 2353, 2354};
constexpr int nWallTypeIdCt = 2353, nWallTypeIntCt = 353;
constexpr UINT nWallTypeListCt = 2356;
constexpr int nWallPictureIdCt = 2354, nWallBitmapCt = 2355;
constexpr int nLeftPictureIdCt = 1206, nLeftBitmapCt = 466, nRightPictureIdCt = 1207, nRightBitmapCt = 465;
constexpr int nAutoSupportRecomputeIntCt = 100;
constexpr int nAllStagesCt = 2047;
constexpr UINT nFloorJoistsWarningCt = 64937;
constexpr int nIntermediateJoistKindCt = 15;

CString strText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

// Looks the data up afresh at each call and gives null when no document is active; callers test
// for that before they read or write settings.
CRCommon* pCommon()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->pGetCommon() : nullptr;
}

// Raised-tie wall data: 1 shown, 2 shown disabled, 0 hidden.
int nWallMode(int nCode)
{
    if (bIsCodeFO(nCode))
        return 1;
    return bIsCodeMP(nCode) ? 2 : 0;
}

// The truss design program's family list for the project's code.
CString strFamilyFile()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return CString();
    // The name found here is appended to "ENV" to form the first key to look up.
    const CString strZol = strGetProfileString("Zol", "Code", strGetCodeName(pDoc->eDesignCode), pDoc->strGetCodeFile());
    CString strFile = strGetZolSetting("ENV" + strZol, "ZOL2", "grundtxt.dat");
    // An empty answer for the code's own key falls back to the general "ENV" entry. If that is
    // empty too, vFillFamilies leaves its list empty.
    if (strFile.IsEmpty())
        strFile = strGetZolSetting("ENV", "ZOL2", "grundtxt.dat");
    return strFile;
}
} // namespace kvprefmain

BEGIN_MESSAGE_MAP(CRPrefMain, CRPrefNoApply)
    ON_CBN_SELCHANGE(kvprefmain::nFamilyIdCt, OnFamilyChange)
    ON_BN_CLICKED(kvprefmain::nInternalSupportIdCt, OnInternalSupport)
    ON_BN_CLICKED(kvprefmain::nWebToSupportIdCt, OnInternalSupport)
    ON_BN_CLICKED(kvprefmain::nTransferCutOffIdCt, OnOverhangCutOff)
    ON_BN_CLICKED(kvprefmain::nAtticIdCt, OnAttic)
    ON_BN_CLICKED(kvprefmain::nFloorJoistsIdCt, OnFloorJoistsOnLayout)
    ON_BN_CLICKED(kvprefmain::nRoomTransferIdCt, OnRoomSize)
    ON_BN_CLICKED(kvprefmain::nRoomHeightIdCt, OnRoomHeight)
    ON_CBN_SELCHANGE(kvprefmain::nOverhangIdCt, OnOverhangType)
    ON_CBN_SELCHANGE(kvprefmain::nHeelIdCt, OnHeelJoint)
    ON_MESSAGE(PSM_QUERYSIBLINGS, OnQuerySiblings)
END_MESSAGE_MAP()

CRPrefMain::CRPrefMain(CPtrList* pObservers, CWnd* pParent)
    : CRPrefNoApply(kvprefmain::nMainTemplateCt), m_pObservers(pObservers)
{
    (void)pParent;
}

// These two boxes are tied to their common integers by the exchange itself, so neither
// OnInitDialog nor OnOK mentions them.
void CRPrefMain::DoDataExchange(CDataExchange* pDX)
{
    using namespace kvprefmain;
    CRPrefNoApply::DoDataExchange(pDX);
    DDX_CommonCheck(pDX, nExternalSupportIdCt, nExternalSupportIntCt);
    DDX_CommonCheck(pDX, nFloorJoistsIdCt, nFloorJoistsIntCt);
}

// An indeterminate box counts as not checked.
bool CRPrefMain::bChecked(int nID) const { return IsDlgButtonChecked(nID) == BST_CHECKED; }

// Fills the controls from the common data, then derives their states. Without an active document
// it stops after the base class call and the remaining controls stay unfilled.
BOOL CRPrefMain::OnInitDialog()
{
    using namespace kvprefmain;
    CRPrefNoApply::OnInitDialog();
    CRCommon* pC = pCommon();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pC == nullptr)
        return TRUE;
    for (const SCheck& c : aChecksCt)
        CheckDlgButton(c.nID, pC->nGetInt(c.nInt) != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(nBeamWithRaftersIdCt, pC->bGetFlag(nBeamWithRaftersFlagCt) ? BST_CHECKED : BST_UNCHECKED);
    for (int i = 0; i < 8; ++i)
    {
        // Each edit must be attached to its control before a value can be shown in it.
        m_aEdits[i].bSubclassEdit(aEditsCt[i].nID, this, aEditsCt[i].nKind);
        m_aEdits[i].vSetValue(pC->dGetReal(aEditsCt[i].nReal), aEditsCt[i].nDecimals);
    }
    m_editOffset.bSubclassEdit(nOffsetIdCt, this, 33);
    m_editOffset.vSetValue(pC->dGetReal(nOffsetRealCt), 0);
    m_editButtCut.bSubclassEdit(nButtCutIdCt, this, 33);
    m_editButtCut.vSetValue(pC->dGetReal(nButtCutRealCt), 0);
    m_picWall.SubclassDlgItem(nWallPictureIdCt, this);
    m_picWall.vSetBitmap(nWallBitmapCt, 0, false);
    m_picLeft.SubclassDlgItem(nLeftPictureIdCt, this);
    m_picLeft.vSetBitmap(nLeftBitmapCt, 0, false);
    m_picRight.SubclassDlgItem(nRightPictureIdCt, this);
    m_picRight.vSetBitmap(nRightBitmapCt, 0, false);

    // Has to come before vApplyRules, which reads the chosen family.
    vFillFamilies();

    m_cbOverhang.SubclassDlgItem(nOverhangIdCt, this);
    m_picOverhang.SubclassDlgItem(nOverhangPictureIdCt, this);
    // The default text goes in ahead of the list, so a stored 0 selects it and the listed
    // overhangs start at 1.
    m_cbOverhang.AddString(strText(nDefaultTextCt));
    vFillComboFromStrings(nOverhangListCt, &m_cbOverhang, FALSE, FALSE, FALSE, "");
    m_cbOverhang.SetCurSel(pC->nGetInt(nOverhangIntCt));
    m_cbHeel.SubclassDlgItem(nHeelIdCt, this);
    m_picHeel.SubclassDlgItem(nHeelPictureIdCt, this);
    vFillComboFromStrings(nHeelListCt, &m_cbHeel, TRUE, FALSE, FALSE, "");
    m_cbHeel.SetCurSel(pC->nGetInt(nHeelIntCt));

    auto* pMethod = static_cast<CComboBox*>(GetDlgItem(nSpliceMethodIdCt));
    // The default entry takes position 0 and stands for a stored -1, hence the shift by one: a
    // stored 0 selects position 1. OnOK subtracts the one again.
    pMethod->AddString(strText(nSpliceDefaultCt));
    vFillComboFromStrings(nSpliceMethodListCt, pMethod, FALSE, FALSE, FALSE, "");
    // A stored method the list does not have shows as "(default)".
    if (pMethod->SetCurSel(pC->nGetInt(nSpliceMethodIntCt) + 1) == CB_ERR)
        pMethod->SetCurSel(0);
    // On this first fill the combo has no earlier choice to restore, so the stored type is
    // selected by item data right after.
    vFillSpliceTypes();
    iSelectComboByData(static_cast<CComboBox*>(GetDlgItem(nSpliceTypeIdCt)), pC->nGetInt(nSpliceTypeIntCt));

    auto* pTopHat = static_cast<CComboBox*>(GetDlgItem(nTopHatIdCt));
    vFillComboFromStrings(nTopHatListCt, pTopHat, TRUE, FALSE, FALSE, "|");
    const int nTopHat = pC->nGetInt(nTopHatIntCt);
    // A value with bit 15 set, a negative one or one past the end of the list selects the first
    // entry. With three entries, 2 is kept but 3 becomes 0.
    pTopHat->SetCurSel((nTopHat & 0x8000) != 0 || nTopHat < 0 || nTopHat >= pTopHat->GetCount() ? 0 : nTopHat);

    // In mode 2 the wall controls are visible but cannot be edited; without a document they are
    // hidden.
    const int nMode = pDoc != nullptr ? nWallMode(pDoc->eDesignCode) : 0;
    for (int nID : anWallIdsCt)
        if (CWnd* p = GetDlgItem(nID))
        {
            p->ShowWindow(nMode != 0 ? SW_SHOW : SW_HIDE);
            p->EnableWindow(nMode == 1);
        }
    // Outside mode 1 no wall type gets selected here, so the CB_ERR test in OnOK leaves the stored
    // type as it was.
    if (nMode == 1)
    {
        auto* pWall = static_cast<CComboBox*>(GetDlgItem(nWallTypeIdCt));
        vFillComboFromStrings(nWallTypeListCt, pWall, TRUE, FALSE, FALSE, "");
        pWall->SetCurSel(pC->nGetInt(nWallTypeIntCt));
    }

    vShowCutOff();
    vApplyRules();
    // Tells the observing pages the starting state, so they need not wait for the first click on
    // the attic box.
    vNotifyPageObservers(m_pObservers, nPageEventAttic, bChecked(nAtticIdCt) ? 1 : 0);
    return TRUE;
}

// Rebuilds the family combo from the text file of the current code, with the family number as item
// data. If there is no file name or the file does not open, the combo stays empty, and OnOK then
// keeps the stored family because nothing is selected.
void CRPrefMain::vFillFamilies()
{
    using namespace kvprefmain;
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(nFamilyIdCt));
    CRCommon* pC = pCommon();
    if (pCombo == nullptr || pC == nullptr)
        return;
    // Refilled after a code change: the chosen family stays when it exists.
    const int nKeep = pCombo->GetCount() > 0 ? iGetComboSelData(pCombo) : pC->nGetInt(nFamilyIntCt);
    pCombo->ResetContent();
    CStdioFile file;
    const CString strFile = strFamilyFile();
    if (strFile.IsEmpty() || !file.Open(strFile, CFile::modeRead))
        return;
    const int nNone = pCombo->AddString(strText(nNoFamilyCt));
    // Family number 0 stands for no family.
    pCombo->SetItemData(nNone, 0);
    CString strLine;
    // The first line is the file's heading.
    file.ReadString(strLine);
    while (file.ReadString(strLine))
    {
        // A line of three characters or fewer has no text after the number and its separator, so
        // it is skipped.
        if (strLine.GetLength() <= 3)
            continue;
        // The first two characters are the number, the third is dropped and the rest is the name:
        // "91 Beam" is listed as "91 - Beam" with item data 91. The index returned by AddString is
        // used for the data, which also holds if the combo sorts its entries.
        const int nItem = pCombo->AddString(strLine.Left(2) + " - " + strLine.Mid(3));
        pCombo->SetItemData(nItem, (DWORD_PTR)std::atoi(strLine.Left(2)));
    }
    // A family missing from the new code's file gives way to the first entry.
    if (iSelectComboByData(pCombo, nKeep) == CB_ERR)
        pCombo->SetCurSel(0);
}

// Rebuilds the splice type combo from the pin types the current code offers. With none on offer,
// the combo and its label are hidden and the list stays empty.
void CRPrefMain::vFillSpliceTypes()
{
    using namespace kvprefmain;
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(nSpliceTypeIdCt));
    if (pCombo == nullptr)
        return;
    // CB_ERR marks a combo without entries, where no earlier choice can be restored at the end.
    const int nKeep = pCombo->GetCount() > 0 ? iGetComboSelData(pCombo) : CB_ERR;
    pCombo->ResetContent();
    CArray<int, int> aTypes;
    vGetCodeSplicePinTypes(aTypes);
    const bool bShow = aTypes.GetSize() > 0;
    for (int nID : {nSpliceTypeIdCt, nSpliceTypeLabelIdCt})
        if (CWnd* p = GetDlgItem(nID))
            p->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    if (!bShow)
        return;
    pCombo->SetItemData(pCombo->AddString(strText(nSpliceDefaultCt)), 0);
    // The type number gives both the text and the item data: type 2 takes string 65119 and is
    // stored as 2, whatever its position in the list. Data 0 belongs to the default entry.
    for (INT_PTR i = 0; i < aTypes.GetSize(); ++i)
        pCombo->SetItemData(pCombo->AddString(strText(nSpliceTypeTextsCt + UINT(aTypes[i]))), (DWORD_PTR)aTypes[i]);
    if (nKeep != CB_ERR)
        iSelectComboByData(pCombo, nKeep);
}

// Hiding the group does not clear its boxes; OnOK still stores their check states.
void CRPrefMain::vShowCutOff()
{
    using namespace kvprefmain;
    const bool bShow = bIsUKOrSACode(pGetActiveDoc());
    for (int nID : {nCutOffGroupIdCt, nTransferCutOffIdCt, nAllowCutOffIdCt})
        if (CWnd* p = GetDlgItem(nID))
            p->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

// Derives enabled, visible and picture states from what the controls hold now, and remembers
// nothing between calls. It can therefore be run after any change, but only once the combos are
// attached and filled.
void CRPrefMain::vApplyRules()
{
    using namespace kvprefmain;
    auto enable = [this](int nID, bool b) {
        if (CWnd* p = GetDlgItem(nID))
            p->EnableWindow(b);
    };
    auto show = [this](int nID, bool b) {
        if (CWnd* p = GetDlgItem(nID))
            p->ShowWindow(b ? SW_SHOW : SW_HIDE);
    };
    auto* pFamily = static_cast<CComboBox*>(GetDlgItem(nFamilyIdCt));
    // Only family 91 makes the beam-with-rafters box available.
    enable(nBeamWithRaftersIdCt, pFamily != nullptr && iGetComboSelData(pFamily) == nBeamFamilyCt);
    enable(nFloorJoistsIdCt, bChecked(nAtticIdCt));
    enable(nWebToSupportIdCt, bChecked(nInternalSupportIdCt));
    // Both boxes are tested because disabling the second one does not uncheck it. Testing that one
    // alone would leave the field open after internal support is switched off.
    enable(aEditsCt[nMaxMoveEditCt].nID, bChecked(nInternalSupportIdCt) && bChecked(nWebToSupportIdCt));
    enable(nAllowCutOffIdCt, bChecked(nTransferCutOffIdCt));
    const int nOverhang = m_cbOverhang.GetCurSel();
    // Positions 0 to 3, and -1 for no selection, leave the dimension disabled; position 4 enables
    // it and shows bitmap 915.
    enable(aEditsCt[nDimensionEditCt].nID, nOverhang > 3);
    m_picOverhang.vSetBitmap(nOverhangBitmapCt + std::max(0, nOverhang), 0, false);
    const int nHeel = m_cbHeel.GetCurSel();
    // Without a selection GetCurSel gives -1, which is raised to 0 so that the number never falls
    // below the first bitmap.
    m_picHeel.vSetBitmap(nHeelBitmapCt + std::max(0, nHeel), 0, false);
    // Heel position 5 brings up the offset field and position 6 the butt cut field, so at most one
    // of them is visible.
    show(nOffsetIdCt, nHeel == 5);
    show(nOffsetLabelIdCt, nHeel == 5);
    show(nButtCutIdCt, nHeel == 6);
    show(nButtCutLabelIdCt, nHeel == 6);
    const bool bRoom = bChecked(nRoomTransferIdCt);
    for (int nID : {nRoomHeightIdCt, nWidthEditIdCt, nRoomHeightEditIdCt, nDepthEditIdCt})
        enable(nID, bRoom);
    // Height and width fields replace each other on the page. The box decides which is visible
    // even while room transfer is off and both are disabled.
    const bool bHeight = bChecked(nRoomHeightIdCt);
    show(nRoomHeightLabelIdCt, bHeight);
    show(nRoomHeightEditIdCt, bHeight);
    show(nWidthLabelIdCt, !bHeight);
    show(nWidthEditIdCt, !bHeight);
}

// The simple handlers rerun the whole rule set, since one control can affect several others.
// OnAttic stands apart because it also has to inform other pages.
void CRPrefMain::OnFamilyChange() { vApplyRules(); }
void CRPrefMain::OnInternalSupport() { vApplyRules(); }
void CRPrefMain::OnOverhangCutOff() { vApplyRules(); }
void CRPrefMain::OnRoomSize() { vApplyRules(); }
void CRPrefMain::OnRoomHeight() { vApplyRules(); }
void CRPrefMain::OnOverhangType() { vApplyRules(); }
void CRPrefMain::OnHeelJoint() { vApplyRules(); }

void CRPrefMain::OnAttic()
{
    vApplyRules();
    vNotifyPageObservers(m_pObservers, nPageEventAttic, bChecked(kvprefmain::nAtticIdCt) ? 1 : 0);
}

// Only informs: the box stays checked. The search ends at the first truss with a member of the
// given kind, so the message appears once however many trusses have one.
void CRPrefMain::OnFloorJoistsOnLayout()
{
    using namespace kvprefmain;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || !bChecked(nFloorJoistsIdCt))
        return;
    CRTrussAr* pAll = pDoc->pGetAllTrussAr();
    for (INT_PTR i = 0; i < pAll->GetSize(); ++i)
        if (pAll->pGetTruss(i)->bHasMemberOfKind(nIntermediateJoistKindCt))
        {
            AfxMessageBox(strText(nFloorJoistsWarningCt), MB_OK | MB_ICONINFORMATION);
            return;
        }
}

// Returning 0 lets the property sheet pass the query on to the next page; a nonzero result would
// stop it here. The rules run last because refilling can change the selected family.
LRESULT CRPrefMain::OnQuerySiblings(WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    if (wParam != kvprefmain::nQueryNewCodeCt)
        return 0;
    vFillFamilies();
    vShowCutOff();
    vFillSpliceTypes();
    vApplyRules();
    return 0;
}

// Stores the page after the base class has done its part, and updates the model if the internal
// support setting changed. Fields that are disabled or hidden are stored like the others.
void CRPrefMain::OnOK()
{
    using namespace kvprefmain;
    CRPrefNoApply::OnOK();
    CRCommon* pC = pCommon();
    CKapDoc* pDoc = pGetActiveDoc();
    // A page without a window has no controls to read, so the stored settings stay as they are.
    if (pC == nullptr || m_hWnd == nullptr)
        return;
    // Taken before the loop below, which overwrites this integer through the entry for box 1428.
    const short nOldInternal = pC->nGetInt(nInternalSupportIntCt);
    for (const SCheck& c : aChecksCt)
        pC->vSetInt(c.nInt, bChecked(c.nID) ? 1 : 0);
    pC->vSetFlag(nBeamWithRaftersFlagCt, bChecked(nBeamWithRaftersIdCt));
    for (int i = 0; i < 8; ++i)
    {
        // The wall height has its own rule further down: an empty or unreadable field must not
        // overwrite the stored height with 0.
        if (i == nWallHeightEditCt)
            continue;
        double d = 0.0;
        // A field that cannot be read is stored as 0.
        pC->vSetReal(aEditsCt[i].nReal, m_aEdits[i].bGetValue(d) ? d : 0.0);
    }
    double d = 0.0;
    if (m_aEdits[nWallHeightEditCt].m_hWnd != nullptr && !m_aEdits[nWallHeightEditCt].strGetText().Trim().IsEmpty() &&
        m_aEdits[nWallHeightEditCt].bGetValue(d))
        pC->vSetReal(aEditsCt[nWallHeightEditCt].nReal, d);
    pC->vSetReal(nOffsetRealCt, m_editOffset.bGetValue(d) ? d : 0.0);
    pC->vSetReal(nButtCutRealCt, m_editButtCut.bGetValue(d) ? d : 0.0);

    auto* pFamily = static_cast<CComboBox*>(GetDlgItem(nFamilyIdCt));
    // Without a selection, for example when the family file could not be opened, the stored family
    // is kept.
    if (pFamily->GetCurSel() != CB_ERR)
        pC->vSetInt(nFamilyIntCt, iGetComboSelData(pFamily));
    if (m_cbOverhang.GetCurSel() != CB_ERR)
        pC->vSetInt(nOverhangIntCt, m_cbOverhang.GetCurSel());
    if (m_cbHeel.GetCurSel() != CB_ERR)
        pC->vSetInt(nHeelIntCt, m_cbHeel.GetCurSel());
    // Undoes the shift from loading: the default entry at position 0 is stored as -1.
    pC->vSetInt(nSpliceMethodIntCt, static_cast<CComboBox*>(GetDlgItem(nSpliceMethodIdCt))->GetCurSel() - 1);
    pC->vSetInt(nSpliceTypeIntCt, iGetComboSelData(static_cast<CComboBox*>(GetDlgItem(nSpliceTypeIdCt))));
    auto* pTopHat = static_cast<CComboBox*>(GetDlgItem(nTopHatIdCt));
    if (pTopHat->GetCurSel() != CB_ERR)
        pC->vSetInt(nTopHatIntCt, pTopHat->GetCurSel());
    auto* pWall = static_cast<CComboBox*>(GetDlgItem(nWallTypeIdCt));
    if (pWall != nullptr && pWall->GetCurSel() != CB_ERR)
        pC->vSetInt(nWallTypeIntCt, pWall->GetCurSel());

    // The model is updated only if the support setting differs from the one loaded and integer 100
    // is on. The sheet is then marked so that the views are updated as well.
    if (pC->nGetInt(nInternalSupportIntCt) != nOldInternal && pC->nGetInt(nAutoSupportRecomputeIntCt) != 0 && pDoc != nullptr)
    {
        pDoc->vUpdateModel(nAllStagesCt);
        if (auto* pPref = dynamic_cast<CRTrussPref*>(m_pSheet))
            pPref->m_bUpdateViews = 1;
    }
}
