/*
 * Fills a dialog from one wall type, keeps its controls and section picture in step while the user
 * edits, and writes the result into that type or into a new one. OnInitDialog copies the type into
 * members, fills the combos and then transfers the members to the controls. During editing the
 * handlers read the controls directly; the members become current again in OnOK, which checks the
 * name before it changes the type. m_bOwnsType, shared by vSetWallType, OnOK, pTakeNewType and the
 * destructor, decides who deletes the type.
 */
#include "walls/RWallDefDlg.h"

#include "platform/afx/ui/AfxCtrl.h"
#include "project/SettingsResolver.h"
#include "runtime/DlgHelpers.h"
#include "view3d/RColorTable.h"
#include "walls/RWallType.h"

#include <cstdlib>

namespace walldefdlg
{
// Digits and a decimal point but no sign, so a minus cannot be typed into the edits given this
// mask.
constexpr WORD nLength = CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT;
constexpr int nDefaultTextureFactor = 400;
constexpr int nTimberFrame = CRWallType::CONSTRUCTION_TIMBER_FRAME;
constexpr short nDisplayColourIndex = 1;

CString strLoad(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}
} // namespace walldefdlg

// Support and the cavity construction share OnCavity because vOnCavityChange works out the cavity
// controls afresh, whichever of them changed.
BEGIN_MESSAGE_MAP(CRWallDefDlg, CRPrintColorDlg)
    ON_BN_CLICKED(IDC_CAVITY, OnCavity)
    ON_BN_CLICKED(IDC_SUPPORT, OnCavity)
    ON_CBN_SELCHANGE(IDC_CAVITY_CONSTRUCTION, OnCavity)
    ON_CBN_SELCHANGE(IDC_TEXTURE, OnTexture)
    ON_CBN_SELCHANGE(IDC_KIND, OnKind)
    ON_CBN_SELCHANGE(IDC_CONSTRUCTION, OnKind)
    ON_EN_CHANGE(IDC_WIDTH, vUpdatePicture)
    ON_EN_CHANGE(IDC_THICKNESS0, vUpdatePicture)
    ON_EN_CHANGE(IDC_GAP0, vUpdatePicture)
    ON_EN_CHANGE(IDC_GAP1, vUpdatePicture)
    ON_EN_CHANGE(IDC_THICKNESS1, vUpdatePicture)
    ON_EN_CHANGE(IDC_PLATE_DEPTH, vUpdatePicture)
END_MESSAGE_MAP()

void vCollectWallTypeColors(const CRWallTypeAr& aTypes, CRPrintColorPtrAr& aColors)
{
    // The colours are not copied: aColors receives addresses inside the wall types, so the types
    // have to outlive its use. Null entries are skipped.
    for (INT_PTR i = 0; i < aTypes.GetSize(); ++i)
        if (CRWallType* pType = aTypes.GetAt(i))
            aColors.Add(&pType->m_PrintColor);
}

CRWallDefDlg::CRWallDefDlg(CWnd* pParentWnd)
    : CRPrintColorDlg(IDD, pParentWnd), m_dPlateDepth(CRWallType::dGetDefaultWallPlateDepth())
{
}

CRWallDefDlg::~CRWallDefDlg()
{
    // A type handed in through vSetWallType is not deleted here, since that call clears the flag.
    if (m_bOwnsType)
        delete m_pWallType;
}

void CRWallDefDlg::vSetWallType(CRWallType* pType)
{
    // An owned type is deleted before it is replaced, so a pointer got earlier from pGetWallType
    // ends here. The replacement counts as the caller's until OnOK claims it.
    if (m_bOwnsType)
        delete m_pWallType;
    m_bOwnsType = false;
    m_pWallType = pType;
}

CRWallType* CRWallDefDlg::pTakeNewType()
{
    // Only ownership moves: m_pWallType stays set, so pGetWallType still returns the same type.
    m_bOwnsType = false;
    return m_pWallType;
}

void CRWallDefDlg::vSetUsedNames(const CStringArray& aNames)
{
    m_aUsedNames.RemoveAll();
    m_aUsedNames.Append(aNames);
}

BOOL CRWallDefDlg::OnInitDialog()
{
    using namespace walldefdlg;
    m_aPrintColors.RemoveAll();
    if (m_pWallType != nullptr)
    {
        // The one type is wrapped in an array so that the shared collector can list its colour
        // record.
        CRWallTypeAr aOne;
        aOne.Add(m_pWallType);
        vCollectWallTypeColors(aOne, m_aPrintColors);
        aOne.RemoveAll();
    }
    CRPrintColorDlg::OnInitDialog();
    if (m_pWallType != nullptr && !m_pWallType->m_PrintColor.bUse)
        m_btnColor.m_clrColor = crGetShadedColor(nDisplayColourIndex, false, 0);

    m_nTextureFactor = nDefaultTextureFactor;
    if (CRWallType* pType = m_pWallType)
    {
        m_strName = pType->m_strName;
        m_dWidth = pType->m_dWidth;
        // Offsets run on from one reference while the dialog shows single gaps and thicknesses, so
        // what lies before is subtracted. Offsets of 20 and 195 give a gap of 20 and a thickness
        // of 175.
        m_dGap0 = pType->dGetLayerSideOffset(0, 2);
        m_dThickness0 = pType->dGetLayerSideOffset(0, 3) - m_dGap0;
        // Without a type the flag keeps its initial true, and OnOK then creates one.
        m_bNewType = false;
        m_bSupport = pType->m_bSupport ? 1 : 0;
        m_nKind = pType->m_nKind;
        m_nConstruction = pType->m_nConstruction;
        m_nCavityConstruction = pType->m_nCavityConstruction;
        m_bMasonry = pType->m_bMasonryAbove ? 1 : 0;
        m_bCavityMasonry = pType->m_bCavityMasonryAbove ? 1 : 0;
        if (pType->nGetLayerCount() == 2)
        {
            m_bCavity = 1;
            // Continuing the example, second-layer offsets of 235 and 350 give a gap of 235 - 20 -
            // 175 = 40 and a thickness of 350 - 40 - 20 - 175 = 115. The gap comes first because
            // the thickness subtracts it.
            m_dGap1 = pType->dGetLayerSideOffset(1, 2) - m_dGap0 - m_dThickness0;
            m_dThickness1 = pType->dGetLayerSideOffset(1, 3) - m_dGap1 - m_dGap0 - m_dThickness0;
        }
        m_dPlateDepth = pType->m_dWallPlateDepth;
        m_strTexture = pType->strGetTexture();
        m_nTextureFactor = pType->nGetTextureFactor();
    }
    // Remembered so that OnOK can accept an unchanged name even when it is among the used ones.
    m_strOpenName = m_strName;

    vFillCombo(IDS_KINDS, static_cast<CComboBox*>(GetDlgItem(IDC_KIND)), TRUE, FALSE, FALSE);
    vFillCombo(IDS_CONSTRUCTIONS, static_cast<CComboBox*>(GetDlgItem(IDC_CONSTRUCTION)), TRUE, FALSE, FALSE);
    vFillCombo(IDS_CONSTRUCTIONS, static_cast<CComboBox*>(GetDlgItem(IDC_CAVITY_CONSTRUCTION)), TRUE, FALSE, FALSE);

    const int anLengthIds[] = {IDC_WIDTH, IDC_THICKNESS0, IDC_GAP0};
    for (int i = 0; i < 3; ++i)
        m_aLengthEdits[i].bSubclassEdit(anLengthIds[i], this, nLength);
    m_comboTexture.SubclassDlgItem(IDC_TEXTURE, this);
    m_comboTexture.nAddTextItem(strLoad(IDS_DEFAULT_TEXTURE));
    CString strFolder = strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_EXE);
    // Without the backslash the appended mask would match names that begin like the folder instead
    // of the files in it.
    if (!strFolder.IsEmpty() && strFolder[strFolder.GetLength() - 1] != '\\')
        strFolder += '\\';
    m_comboTexture.nFillFromFolder(strFolder + "*", ".bmp, .png");
    if (m_strTexture.IsEmpty())
        m_strTexture = strLoad(IDS_DEFAULT_TEXTURE);

    // Selecting by index or text needs filled lists, so the transfer follows the filling. The
    // three state methods read the controls and therefore follow the transfer.
    UpdateData(FALSE);
    vOnCavityChange();
    vOnTextureChange();
    vOnTypeChange();
    m_picture.bCreate(GetDlgItem(IDC_PICTURE_FRAME));
    vUpdatePicture();
    return TRUE;
}

void CRWallDefDlg::DoDataExchange(CDataExchange* pDX)
{
    CRPrintColorDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME, m_strName);
    DDX_CBIndex(pDX, IDC_KIND, m_nKind);
    DDX_CBIndex(pDX, IDC_CONSTRUCTION, m_nConstruction);
    DDX_CBIndex(pDX, IDC_CAVITY_CONSTRUCTION, m_nCavityConstruction);
    DDX_Check(pDX, IDC_MASONRY, m_bMasonry);
    DDX_Check(pDX, IDC_CAVITY_MASONRY, m_bCavityMasonry);
    DDX_Check(pDX, IDC_CAVITY, m_bCavity);
    DDX_Check(pDX, IDC_SUPPORT, m_bSupport);
    DDX_Text(pDX, IDC_WIDTH, m_dWidth);
    DDX_Text(pDX, IDC_GAP0, m_dGap0);
    DDX_Text(pDX, IDC_THICKNESS0, m_dThickness0);
    DDX_Text(pDX, IDC_GAP1, m_dGap1);
    DDX_Text(pDX, IDC_THICKNESS1, m_dThickness1);
    DDX_Text(pDX, IDC_PLATE_DEPTH, m_dPlateDepth);
    DDX_Text(pDX, IDC_SCALE, m_nTextureFactor);
    if (pDX->m_bSaveAndValidate)
    {
        // No selection gives -1 and leaves the name empty, which OnOK takes as "keep the type's
        // texture".
        const int nSel = m_comboTexture.GetCurSel();
        m_strTexture.Empty();
        if (nSel >= 0)
            m_comboTexture.GetLBText(nSel, m_strTexture);
    }
    else
    {
        // A texture that is not in the list shows entry 0 instead of a blank combo.
        const int nFound = m_comboTexture.FindStringExact(-1, m_strTexture);
        m_comboTexture.SetCurSel(nFound >= 0 ? nFound : 0);
    }
}

void CRWallDefDlg::OnCavity()
{
    vOnCavityChange();
    vUpdatePicture();
}
void CRWallDefDlg::OnTexture() { vOnTextureChange(); }
void CRWallDefDlg::OnKind()
{
    vOnTypeChange();
    vUpdatePicture();
}

void CRWallDefDlg::vUpdatePicture()
{
    if (m_picture.GetSafeHwnd() == nullptr)
        return;
    // Reads the control text without UpdateData, so a half-typed entry brings up no validation
    // message; an empty edit counts as 0.
    const auto nValue = [this](int nId) {
        CString str;
        GetDlgItemText(nId, str);
        return std::atoi(str);
    };
    auto* pKind = static_cast<CComboBox*>(GetDlgItem(IDC_KIND));
    const int nKind = pKind != nullptr && pKind->GetCurSel() >= 0 ? pKind->GetCurSel() : 0;
    // Cavity pictures follow the plain ones three modes later: kind 1 is mode 1, or mode 4 with a
    // cavity.
    m_picture.m_nMode = IsDlgButtonChecked(IDC_CAVITY) == BST_CHECKED ? nKind + 3 : nKind;
    m_picture.m_bSupport = IsDlgButtonChecked(IDC_SUPPORT) == BST_CHECKED ? 1 : 0;
    // The section is 500 picture units wide, whatever the wall's width.
    const int w = nValue(IDC_WIDTH);
    // The order must match the indexes of m_anLength. A width of 300 and a thickness of 175 give
    // int(175 / 300 * 500) = 291; a width of 0 gives 0 instead of a division by zero.
    const int anEdits[] = {IDC_GAP0, IDC_THICKNESS0, IDC_GAP1, IDC_THICKNESS1};
    for (int i = 0; i < 4; ++i)
        m_picture.m_anLength[i] = w != 0 ? int(double(nValue(anEdits[i])) / w * 500.0) : 0;
    m_picture.m_anLength[CRDynamicWallPicture::LEN_PLATE] = nValue(IDC_PLATE_DEPTH);
    m_picture.Invalidate();
}

void CRWallDefDlg::vOnCavityChange()
{
    using namespace walldefdlg;
    // Taken from the buttons, because m_bCavity and m_bSupport are stale between transfers.
    const bool bCavity = IsDlgButtonChecked(IDC_CAVITY) == BST_CHECKED;
    const bool bSupport = IsDlgButtonChecked(IDC_SUPPORT) == BST_CHECKED;
    for (int nId : {(int)IDC_GAP1, (int)IDC_THICKNESS1, (int)IDC_SUPPORT, (int)IDC_CAVITY_CONSTRUCTION,
                    (int)IDC_CAVITY_MASONRY, (int)IDC_OUTSIDE_CAVITY})
        if (CWnd* pItem = GetDlgItem(nId))
            pItem->ShowWindow(bCavity ? SW_SHOW : SW_HIDE);
    if (CWnd* pItem = GetDlgItem(IDC_OUTSIDE_ONE))
        pItem->ShowWindow(bCavity ? SW_HIDE : SW_SHOW);
    if (CWnd* pItem = GetDlgItem(IDC_CAVITY_CONSTRUCTION))
        pItem->EnableWindow(bSupport ? TRUE : FALSE);
    auto* pCavityConstruction = static_cast<CComboBox*>(GetDlgItem(IDC_CAVITY_CONSTRUCTION));
    const bool bTimber = pCavityConstruction != nullptr && pCavityConstruction->GetCurSel() == nTimberFrame;
    // Timber frame excludes masonry above, so the box is cleared as well as disabled; otherwise
    // OnOK would still store the tick.
    if (bTimber)
        CheckDlgButton(IDC_CAVITY_MASONRY, BST_UNCHECKED);
    if (CWnd* pItem = GetDlgItem(IDC_CAVITY_MASONRY))
        pItem->EnableWindow(!bTimber && bSupport ? TRUE : FALSE);
}

void CRWallDefDlg::vOnTextureChange()
{
    // Entry 0 and no selection (-1) both disable the scale.
    if (CWnd* pItem = GetDlgItem(IDC_SCALE))
        pItem->EnableWindow(m_comboTexture.GetCurSel() > 0 ? TRUE : FALSE);
}

void CRWallDefDlg::vOnTypeChange()
{
    using namespace walldefdlg;
    auto* pKind = static_cast<CComboBox*>(GetDlgItem(IDC_KIND));
    const bool bFirewall = pKind != nullptr && pKind->GetCurSel() == CRWallType::KIND_FIREWALL;
    if (bFirewall)
    {
        // CheckDlgButton sends no click notification, so the controls that depend on the cavity
        // have to be updated by a direct call.
        CheckDlgButton(IDC_CAVITY, BST_UNCHECKED);
        vOnCavityChange();
    }
    if (CWnd* pItem = GetDlgItem(IDC_CAVITY))
        pItem->EnableWindow(bFirewall ? FALSE : TRUE);
    auto* pConstruction = static_cast<CComboBox*>(GetDlgItem(IDC_CONSTRUCTION));
    const bool bTimber = pConstruction != nullptr && pConstruction->GetCurSel() == nTimberFrame;
    if (bTimber)
        CheckDlgButton(IDC_MASONRY, BST_UNCHECKED);
    if (CWnd* pItem = GetDlgItem(IDC_MASONRY))
        pItem->EnableWindow(bTimber ? FALSE : TRUE);
}

void CRWallDefDlg::OnOK()
{
    using namespace walldefdlg;
    if (!UpdateData(TRUE))
        return;
    // The check ignores case, so "Brick" collides with "brick". It comes before any change to a
    // type, and the dialog stays open with the entries intact.
    if (m_bNewType || m_strName != m_strOpenName)
        for (INT_PTR i = 0; i < m_aUsedNames.GetSize(); ++i)
            if (m_aUsedNames[i].CompareNoCase(m_strName) == 0)
            {
                AfxMessageBox(IDS_DUPLICATE);
                return;
            }
    if (m_bNewType)
    {
        vSetWallType(new CRWallType);
        // Has to follow vSetWallType, which resets the flag.
        m_bOwnsType = true;
    }
    CRWallType& type = *m_pWallType;
    CArray<double, double> aLayers;
    aLayers.Add(m_dGap0);
    aLayers.Add(m_dThickness0);
    if (m_bCavity)
    {
        aLayers.Add(m_dGap1);
        aLayers.Add(m_dThickness1);
    }
    type.vSetGeometry(m_dWidth, aLayers, m_nKind);
    type.m_strName = m_strName;
    // Without a cavity the type keeps the support setting it had.
    if (m_bCavity)
        type.vSetSupport(m_bSupport != 0);
    if (!m_strTexture.IsEmpty())
        type.vSetTexture(m_strTexture);
    // A factor of 0 is replaced by 400, the same value the dialog starts with for a new type.
    type.vSetTextureFactor(m_nTextureFactor == 0 ? nDefaultTextureFactor : m_nTextureFactor);
    // A new type was not there when OnInitDialog collected the colour records, so its colour is
    // copied from the controls here.
    if (m_bNewType)
    {
        type.m_PrintColor.vSetUse(IsDlgButtonChecked(1796) == BST_CHECKED);
        type.m_PrintColor.vSet(m_btnColor.m_clrColor);
    }
    type.m_nConstruction = short(m_nConstruction);
    type.m_nCavityConstruction = short(m_nCavityConstruction);
    type.m_bMasonryAbove = m_bMasonry != 0;
    type.m_bCavityMasonryAbove = m_bCavityMasonry != 0;
    type.m_dWallPlateDepth = m_dPlateDepth;
    CRPrintColorDlg::OnOK();
}
