/*
 * Shows the values a group of roof surfaces has in common and writes the edited ones back to all
 * of them. vLoad takes three dimensions from the edit record and has to run before OnInitDialog,
 * which puts them into the edits; the other values come from the sheet's surface array. Where
 * surfaces disagree, a control starts blank, indeterminate, unselected or without a value. OnOK
 * takes such a state to mean "leave this property alone", so surfaces keep their differing values
 * unless the user enters a new one.
 */
#include "roofgen/RSurfaceSheet.h"

#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "printing/NumberText.h"
#include "project/SettingsResolver.h"
#include "roof/RRoofSurface.h"
#include "roofgen/RSurfaceEditData.h"
#include "runtime/WindowHelpers.h"

#include <cstdlib>
#include <initializer_list>

namespace kvroofplanedlg2
{
enum
{
    // These numbers have to match the controls in the dialog template, because subclassing,
    // GetDlgItem and the message map find the controls by number.
    IDC_LOUVRE_PICTURE = 1205,
    IDC_BOARDING = 1202,
    IDC_VIRTUAL = 1509,
    IDC_TEXTURE = 1384,
    IDC_OWN_TRANSPARENCY = 2001,
    IDC_TRANSPARENCY = 1977,
    IDC_ZERO_LABEL = 1272,
    IDC_FULL_LABEL = 1273,
    IDC_COLOUR = 1481,
    IDC_TEXT_HEIGHT = 1091,
    IDC_SLOPE_SYMBOL = 1143,
    IDC_LOUVRE_DIM = 1175,
};
constexpr int nLouvredHipBitmap = 478;
constexpr UINT nDefaultText = 64292;
constexpr UINT nNoneText = 62239;
constexpr UINT nColourText = 62105;
// The combo's first three entries, before the pictures of the folder.
enum { ENTRY_DEFAULT = 0, ENTRY_NONE = 1, ENTRY_COLOUR = 2 };
constexpr UINT nTexturesChanged = 32996;
constexpr WORD nNumber = CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT | CParsedEdit::ALLOW_MINUS;
constexpr int nMiscNormalize = 1;
// Property numbers handed to bAllSurfacesAgree, so they must be the numbers that function tests
// for.
enum { PROP_BOARDING = 1, PROP_VIRTUAL = 5, PROP_TEXTURE = 7, PROP_TRANSPARENCY = 9, PROP_COLOUR = 10,
       PROP_OWN_TRANSPARENCY = 11 };

CString strLoadMisc(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

CString strShort(double d)
{
    CString str;
    vFormatDouble(d, str, 3, 0);
    return str;
}

// The cast is unchecked: the array may hold nothing but CRRoofSurface objects.
CRRoofSurface* pMiscSurface(const CObArray& a, INT_PTR i) { return static_cast<CRRoofSurface*>(a.GetAt(i)); }

// Returns the folder with a closing backslash so that a file pattern can be appended directly:
// "C:\Roof" becomes "C:\Roof\". An empty setting stays empty, which also keeps the index of the
// last character from going below zero.
CString strTextureFolder()
{
    CString strFolder = strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_EXE);
    if (!strFolder.IsEmpty() && strFolder[strFolder.GetLength() - 1] != '\\')
        strFolder += '\\';
    return strFolder;
}
} // namespace kvroofplanedlg2

using namespace kvroofplanedlg2;

BEGIN_MESSAGE_MAP(CRRoofPlaneDialog2, CRPropPage)
    ON_CBN_SELCHANGE(IDC_TEXTURE, OnTextureChanged)
    ON_BN_CLICKED(IDC_OWN_TRANSPARENCY, OnOwnTransparency)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CRRoofPlaneDialog2::CRRoofPlaneDialog2() : CRPropPage(IDD) {}

void CRRoofPlaneDialog2::vLoad(const CRSurfaceEditData& record)
{
    // The getters return false when there is no single value, hence the negation. The flags decide
    // in OnInitDialog whether an edit starts blank.
    m_bTextHeightDiffers = !record.bGetTextHeight(m_dTextHeight);
    m_bSlopeSymbolDiffers = !record.bGetSlopeSymbol(m_dSlopeSymbol);
    m_bLouvreDimDiffers = !record.bGetLouvreDim(m_dLouvreDim);
    m_strTextHeight = strShort(m_dTextHeight);
    m_strSlopeSymbol = strShort(m_dSlopeSymbol);
    m_strLouvreDim = strShort(m_dLouvreDim);
}

BOOL CRRoofPlaneDialog2::OnInitDialog()
{
    CRPropPage::OnInitDialog();
    // An empty array stands in when there is no sheet, so the code below needs no separate case:
    // pFirst is then null and every property counts as not common.
    static const CObArray s_aNone;
    const CObArray& aSurfaces = m_pSheet != nullptr ? m_pSheet->m_aSurfaces : s_aNone;
    const CRRoofSurface* pFirst = aSurfaces.GetSize() > 0 ? pMiscSurface(aSurfaces, 0) : nullptr;
    // Tests pFirst before the comparison, so a true result also means pFirst may be dereferenced.
    // The conditions below rely on this.
    auto bCommon = [&](int nProperty) { return pFirst != nullptr && bAllSurfacesAgree(nProperty, aSurfaces); };

    m_picture.SubclassDlgItem(IDC_LOUVRE_PICTURE, this);
    m_picture.vSetBitmap(nLouvredHipBitmap, 0, false);

    m_strBoarding.Empty();
    if (bCommon(PROP_BOARDING))
        m_strBoarding.Format("%f", pFirst->m_dBoarding);
    CheckDlgButton(IDC_VIRTUAL, bCommon(PROP_VIRTUAL) ? (pFirst->m_bVirtual ? BST_CHECKED : BST_UNCHECKED)
                                                      : BST_INDETERMINATE);

    m_comboTexture.SubclassDlgItem(IDC_TEXTURE, this);
    // These three entries must be added first and in this order, since the ENTRY_ constants are
    // their positions; the pictures of the folder follow from index 3.
    m_comboTexture.nAddTextItem(strLoadMisc(nDefaultText));
    m_comboTexture.nAddTextItem(strLoadMisc(nNoneText));
    m_comboTexture.nAddTextItem(strLoadMisc(nColourText));
    m_comboTexture.nFillFromFolder(strTextureFolder() + "*", ".bmp, .png");
    int nSelect = -1;
    if (bCommon(PROP_TEXTURE))
    {
        // Reverses the mapping in OnOK: untextured means colour or none, textured with an empty
        // name means the default entry, and a name is looked up among the pictures.
        // FindStringExact begins after the index it is given, so the search starts at entry 3. A
        // picture that is not found gives -1, which leaves the combo unselected and the surfaces'
        // texture untouched on OK.
        if (!pFirst->m_bTextured)
            nSelect = pFirst->m_bColourFill ? ENTRY_COLOUR : ENTRY_NONE;
        else if (pFirst->m_strTexture.IsEmpty())
            nSelect = ENTRY_DEFAULT;
        else
            nSelect = m_comboTexture.FindStringExact(ENTRY_COLOUR, pFirst->m_strTexture);
    }
    m_comboTexture.SetCurSel(nSelect);

    CheckDlgButton(IDC_OWN_TRANSPARENCY,
                   bCommon(PROP_OWN_TRANSPARENCY) ? (pFirst->m_bOwnTransparency ? BST_CHECKED : BST_UNCHECKED)
                                                  : BST_INDETERMINATE);
    m_sliderTransparency.SubclassDlgItem(IDC_TRANSPARENCY, this);
    m_sliderTransparency.SetRange(0, 100);
    m_sliderTransparency.SetTicFreq(25);
    m_sliderTransparency.SetPageSize(25);
    if (bCommon(PROP_TRANSPARENCY))
        m_sliderTransparency.SetPos(pFirst->m_nTransparency);
    else
    {
        // The position 0 is only a resting place here; the no-value state marks that the surfaces
        // differ until OnHScroll clears it.
        m_sliderTransparency.SetPos(0);
        m_sliderTransparency.vSetNoValue(true);
    }
    // Cleared after the initial position is set, so that OnOK stores a transparency only after a
    // scroll by the user.
    m_bSliderMoved = false;

    m_btnColour.SubclassDlgItem(IDC_COLOUR, this);
    if (bCommon(PROP_COLOUR))
    {
        m_btnColour.m_clrColor = pFirst->m_crColour;
        m_btnColour.vSetHasColor(true);
    }
    else
        m_btnColour.vSetHasColor(false);
    // Reads the combo and the own-transparency box, so both must have been set by now.
    vUpdateEnabling();

    m_editBoarding.bSubclassEdit(IDC_BOARDING, this, nNumber);
    m_editTextHeight.bSubclassEdit(IDC_TEXT_HEIGHT, this, nNumber);
    m_editSlopeSymbol.bSubclassEdit(IDC_SLOPE_SYMBOL, this, nNumber);
    m_editLouvreDim.bSubclassEdit(IDC_LOUVRE_DIM, this, nNumber);
    m_editBoarding.vSetText(m_strBoarding, 2);
    // Differing values appear as empty text, which OnOK skips, instead of the number vLoad
    // happened to receive.
    m_editTextHeight.vSetText(m_bTextHeightDiffers ? CString() : m_strTextHeight, 2);
    m_editSlopeSymbol.vSetText(m_bSlopeSymbolDiffers ? CString() : m_strSlopeSymbol, 2);
    m_editLouvreDim.vSetText(m_bLouvreDimDiffers ? CString() : m_strLouvreDim, 2);
    return TRUE;
}

void CRRoofPlaneDialog2::vUpdateEnabling()
{
    // Gives -1 when nothing is selected. That is not ENTRY_NONE, so the transparency box stays
    // enabled while the colour button does not.
    const int nSel = m_comboTexture.GetCurSel();
    const bool bNone = nSel == ENTRY_NONE;
    // An indeterminate box counts as usable, so one transparency can be given to surfaces that
    // disagree about having their own.
    const bool bSlider = !bNone && IsDlgButtonChecked(IDC_OWN_TRANSPARENCY) != BST_UNCHECKED;
    auto vEnable = [this](int nId, bool bEnable) {
        if (CWnd* pItem = GetDlgItem(nId))
            pItem->EnableWindow(bEnable ? TRUE : FALSE);
    };
    vEnable(IDC_COLOUR, nSel == ENTRY_COLOUR);
    vEnable(IDC_OWN_TRANSPARENCY, !bNone);
    for (int nId : {(int)IDC_TRANSPARENCY, (int)IDC_ZERO_LABEL, (int)IDC_FULL_LABEL})
        vEnable(nId, bSlider);
}

void CRRoofPlaneDialog2::OnTextureChanged() { vUpdateEnabling(); }

void CRRoofPlaneDialog2::OnOwnTransparency() { vUpdateEnabling(); }

void CRRoofPlaneDialog2::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CRPropPage::OnHScroll(nSBCode, nPos, pScrollBar);
    // The page receives the scroll messages of its horizontal controls here, so the control ID is
    // checked; pScrollBar is null for a window's own scroll bar.
    if (pScrollBar != nullptr && pScrollBar->GetDlgCtrlID() == IDC_TRANSPARENCY)
    {
        m_bSliderMoved = true;
        m_sliderTransparency.vSetNoValue(false);
    }
}

void CRRoofPlaneDialog2::OnOK()
{
    // Without a sheet or a record there is nowhere to store the values, so the page just closes
    // through the base class.
    if (m_pSheet == nullptr || m_pSheet->m_pData == nullptr)
    {
        CRPropPage::OnOK();
        return;
    }
    CRSurfaceEditData& record = *m_pSheet->m_pData;
    const CObArray& aSurfaces = m_pSheet->m_aSurfaces;
    // A field that started blank because of differing values is not normalised, but text typed
    // into it is still read below.
    if (!m_bTextHeightDiffers)
        m_editTextHeight.vNormalize(nMiscNormalize);
    if (!m_bSlopeSymbolDiffers)
        m_editSlopeSymbol.vNormalize(nMiscNormalize);
    if (!m_bLouvreDimDiffers)
        m_editLouvreDim.vNormalize(nMiscNormalize);
    m_editBoarding.vNormalize(nMiscNormalize);
    m_strTextHeight = m_editTextHeight.strGetText();
    m_strSlopeSymbol = m_editSlopeSymbol.strGetText();
    m_strLouvreDim = m_editLouvreDim.strGetText();
    m_strBoarding = m_editBoarding.strGetText();
    // Empty text means unchanged; it must be tested first because atof would turn it into 0 and
    // overwrite the stored value.
    if (!m_strTextHeight.IsEmpty())
        record.vSetTextHeight(std::atof(m_strTextHeight));
    if (!m_strSlopeSymbol.IsEmpty())
        record.vSetSlopeSymbol(std::atof(m_strSlopeSymbol));
    if (!m_strLouvreDim.IsEmpty())
        record.vSetLouvreDim(std::atof(m_strLouvreDim));

    // The control states are read once before the loop, so each surface gets the same values.
    const UINT nVirtual = IsDlgButtonChecked(IDC_VIRTUAL);
    const int nSel = m_comboTexture.GetCurSel();
    CString strTexture;
    // Entry 0 keeps the name empty and -1 has no text to fetch. The default texture is thus stored
    // as textured with an empty name, as OnInitDialog expects.
    if (nSel > ENTRY_DEFAULT)
        m_comboTexture.GetLBText(nSel, strTexture);
    const UINT nOwn = IsDlgButtonChecked(IDC_OWN_TRANSPARENCY);
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
    {
        CRRoofSurface& s = *pMiscSurface(aSurfaces, i);
        if (!m_strBoarding.IsEmpty())
            s.m_dBoarding = std::atof(m_strBoarding);
        if (nVirtual != BST_INDETERMINATE)
            s.vSetVirtual(nVirtual == BST_CHECKED);
        if (nSel >= 0)
        {
            // Both flags follow from the index: 2 gives a colour fill, 1 gives neither, and 0 or a
            // picture from 3 on gives a texture.
            s.m_bColourFill = nSel == ENTRY_COLOUR;
            s.m_bTextured = nSel != ENTRY_NONE && nSel != ENTRY_COLOUR;
            s.m_strTexture = strTexture;
        }
        if (nOwn != BST_INDETERMINATE)
            s.m_bOwnTransparency = nOwn == BST_CHECKED;
        // The cast loses nothing, as the slider's range is 0 to 100.
        if (m_bSliderMoved)
            s.m_nTransparency = (short)m_sliderTransparency.GetPos();
        if (m_btnColour.m_bHasColor)
            s.m_crColour = m_btnColour.m_clrColor;
    }
    // Sent once after the loop, when all surfaces already carry their new values.
    vBroadcastToViews(false, WM_COMMAND, nTexturesChanged, 0);
    CRPropPage::OnOK();
}
