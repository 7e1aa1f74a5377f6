/*
 * Runs the cassette options page, whose values come from three places. The cassette and symbol
 * switches are display flags that the base class moves between the record and the bound members.
 * The include options live in the ini file and the automatic dimensions in the application flags;
 * the constructor reads both and OnOK writes both back. Symbol size and colour belong to the
 * active document and pass directly between it and their controls, outside the dialog data
 * exchange. Clicks only mark the page as touched and refresh which controls are enabled, so
 * nothing is stored before OnOK.
 */
#include "dialogs/RShowTralvek.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/AppFlags.h"
#include "runtime/Profile.h"

namespace
{
constexpr UINT nCassettePageTemplateCt = 3018;
constexpr UINT nCassetteCaptionCt = 61929;
constexpr int nCaptionLengthCt = 15;

constexpr int nCassetteIdCt = 1976;
constexpr int nShowSymbolIdCt = 1877;
constexpr int nSizeLabelIdCt = 1193;
constexpr int nSizeIdCt = 2210;
constexpr int nColorLabelIdCt = 1194;
constexpr int nColorIdCt = 2211;
constexpr int nIncludeDimIdCt = 2125;
constexpr int nIncludeProfilesIdCt = 2171;
constexpr int nIncludeInfoIdCt = 2126;
constexpr int nAutoDimIdCt = 2175;
constexpr int nCentreLineIdCt = 2176;
constexpr int nDeckingSizeIdCt = 2177;
constexpr int nCassetteSizeIdCt = 2178;
constexpr int nDiagonalIdCt = 2179;
constexpr int nExportFrameIdCt = 2180;
constexpr int nSymbolFrameIdCt = 2209;

constexpr int nCassetteFlagCt = 57;
constexpr int nSymbolFlagCt = 74;
// Application flags 14 to 18: the automatic dimensions of the export.
constexpr int nFirstDimFlagCt = 14;

constexpr const char* pszExportSectionCt = "Export";
constexpr const char* pszIncludeDimKeyCt = "CassettesIncludeDim";
constexpr const char* pszIncludeProfilesKeyCt = "CassettesIncludeProfiles";
constexpr const char* pszIncludeInfoKeyCt = "CassettesIncludeInfo";
}

BEGIN_MESSAGE_MAP(CRShowTralvek, CRShowVarPage)
    ON_BN_CLICKED(nCassetteIdCt, vOnSwitchClicked)
    ON_BN_CLICKED(nIncludeDimIdCt, vOnSwitchClicked)
    ON_BN_CLICKED(nIncludeInfoIdCt, vOnSwitchClicked)
    ON_BN_CLICKED(nAutoDimIdCt, vOnSwitchClicked)
    ON_BN_CLICKED(nCentreLineIdCt, vOnSwitchClicked)
    ON_BN_CLICKED(nDeckingSizeIdCt, vOnSwitchClicked)
    ON_BN_CLICKED(nCassetteSizeIdCt, vOnSwitchClicked)
    ON_BN_CLICKED(nDiagonalIdCt, vOnSwitchClicked)
    ON_BN_CLICKED(nShowSymbolIdCt, vOnSwitchClicked)
END_MESSAGE_MAP()

CRShowTralvek::CRShowTralvek(CRShowMode* pShowMode) : CRShowVarPage(nCassettePageTemplateCt, pShowMode)
{
    // The sheet receives a bare pointer to the title, so the shortened text has to sit in a member
    // that lives as long as the page. A pointer into the local strCaption would dangle once the
    // constructor returns. PSP_USETITLE makes the sheet use this title in place of the template's
    // caption.
    CString strCaption;
    strCaption.LoadString(nCassetteCaptionCt);
    m_strCaption = strCaption.Left(nCaptionLengthCt);
    m_psp.dwFlags |= PSP_USETITLE;
    m_psp.pszTitle = m_strCaption;

    // Binding only records the addresses of the two members. They still hold 0 here and get their
    // real values when the base class loads the flags in OnInitDialog.
    vAddVar(nCassetteFlagCt, &m_bCassette);
    vAddVar(nSymbolFlagCt, &m_bShowSymbol);
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    // A key missing from the ini file reads as 0, so each include option starts switched off.
    m_bIncludeDim = iGetProfileInt(pszExportSectionCt, pszIncludeDimKeyCt, 0, strIni) != 0;
    m_bIncludeProfiles = iGetProfileInt(pszExportSectionCt, pszIncludeProfilesKeyCt, 0, strIni) != 0;
    m_bIncludeInfo = iGetProfileInt(pszExportSectionCt, pszIncludeInfoKeyCt, 0, strIni) != 0;
    CRAppFlags* pFlags = CRAppFlags::pInstance();
    // The position in this list selects the flag: entry 0 is flag 14, entry 2 (m_bDeckingSize) is
    // flag 16 and entry 4 is flag 18. OnOK holds a second list in the same order; changing one
    // without the other would swap the saved options.
    int* apnDims[] = {&m_bAutoDim, &m_bCentreLine, &m_bDeckingSize, &m_bCassetteSize, &m_bDiagonal};
    for (int i = 0; i < 5; ++i)
        *apnDims[i] = pFlags->bGet(nFirstDimFlagCt + i) ? 1 : 0;
}

void CRShowTralvek::DoDataExchange(CDataExchange* pDX)
{
    CRShowVarPage::DoDataExchange(pDX);
    DDX_Check(pDX, nCassetteIdCt, m_bCassette);
    DDX_Check(pDX, nShowSymbolIdCt, m_bShowSymbol);
    DDX_Check(pDX, nIncludeDimIdCt, m_bIncludeDim);
    DDX_Check(pDX, nIncludeProfilesIdCt, m_bIncludeProfiles);
    DDX_Check(pDX, nIncludeInfoIdCt, m_bIncludeInfo);
    DDX_Check(pDX, nAutoDimIdCt, m_bAutoDim);
    DDX_Check(pDX, nCentreLineIdCt, m_bCentreLine);
    DDX_Check(pDX, nDeckingSizeIdCt, m_bDeckingSize);
    DDX_Check(pDX, nCassetteSizeIdCt, m_bCassetteSize);
    DDX_Check(pDX, nDiagonalIdCt, m_bDiagonal);
}

// The base call has to come first: it loads the bound flags and sets the check boxes that
// vApplyRule then reads. Size and colour are filled only when a document is active.
BOOL CRShowTralvek::OnInitDialog()
{
    CRShowVarPage::OnInitDialog();
    m_editSymbolSize.bSubclassEdit(nSizeIdCt, this, CParsedEdit::ALLOW_DIGITS);
    m_btnSymbolColor.SubclassDlgItem(nColorIdCt, this);
    if (CKapDoc* pDoc = pGetActiveDoc())
    {
        m_editSymbolSize.vSetInt(pDoc->m_nCassetteSymbolSize);
        m_btnSymbolColor.m_clrColor = pDoc->m_crCassetteSymbol;
        m_btnSymbolColor.vSetHasColor(true);
    }
    vApplyRule();
    // Hiding leaves the controls in place, so the data exchange and vApplyRule still find them in
    // 3D mode and their values go through OnOK unchanged. The lookup result is used unchecked, so
    // each id listed here must exist in the dialog template.
    if (m_b3D)
        for (int nId : {nExportFrameIdCt, nIncludeDimIdCt, nIncludeInfoIdCt, nIncludeProfilesIdCt, nAutoDimIdCt,
                        nCentreLineIdCt, nDeckingSizeIdCt, nCassetteSizeIdCt, nDiagonalIdCt, nSymbolFrameIdCt,
                        nShowSymbolIdCt, nSizeLabelIdCt, nColorLabelIdCt, nSizeIdCt, nColorIdCt})
            GetDlgItem(nId)->ShowWindow(SW_HIDE);
    return TRUE;
}

// Reads the check boxes themselves because the members are only refreshed by a data exchange and
// lag behind after a click. Disabling a control does not clear its check mark: with automatic
// dimensions off, the four sub-options keep their state and are still saved by OnOK.
void CRShowTralvek::vApplyRule()
{
    const bool bCassette = IsDlgButtonChecked(nCassetteIdCt) == BST_CHECKED;
    GetDlgItem(nIncludeDimIdCt)->EnableWindow(bCassette);
    GetDlgItem(nIncludeInfoIdCt)->EnableWindow(bCassette);
    const bool bAutoDim = IsDlgButtonChecked(nAutoDimIdCt) == BST_CHECKED;
    for (int nId : {nCentreLineIdCt, nDeckingSizeIdCt, nCassetteSizeIdCt, nDiagonalIdCt})
        GetDlgItem(nId)->EnableWindow(bAutoDim);
    const bool bSymbol = IsDlgButtonChecked(nShowSymbolIdCt) == BST_CHECKED;
    GetDlgItem(nSizeIdCt)->EnableWindow(bSymbol);
    GetDlgItem(nColorIdCt)->EnableWindow(bSymbol);
}

void CRShowTralvek::vOnSwitchClicked()
{
    // Records that a click happened, not that a value differs: switching a box on and off again
    // leaves this set.
    m_bTralvekChanged = true;
    vApplyRule();
}

void CRShowTralvek::OnOK()
{
    // Must run before the rest: the base performs the data exchange, and until then the members
    // written below hold the values from opening the page. It also writes the two bound display
    // flags to the record.
    CRShowVarPage::OnOK();
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    bWriteProfileInt(pszExportSectionCt, pszIncludeDimKeyCt, m_bIncludeDim ? 1 : 0, strIni);
    bWriteProfileInt(pszExportSectionCt, pszIncludeProfilesKeyCt, m_bIncludeProfiles ? 1 : 0, strIni);
    bWriteProfileInt(pszExportSectionCt, pszIncludeInfoKeyCt, m_bIncludeInfo ? 1 : 0, strIni);
    // The automatic-dimension flag shares its key with "Include associated
    // dimensions" and is written last, so its value is the one kept.
    CRAppFlags* pFlags = CRAppFlags::pInstance();
    // Same order as the list in the constructor, so that entry i goes back to the flag it was read
    // from, 14 + i.
    const int anDims[] = {m_bAutoDim, m_bCentreLine, m_bDeckingSize, m_bCassetteSize, m_bDiagonal};
    for (int i = 0; i < 5; ++i)
        pFlags->vSet(nFirstDimFlagCt + i, anDims[i] != 0);

    CKapDoc* pDoc = pGetActiveDoc();
    // Size and colour are taken over only while the symbol is switched on. Edits made before
    // switching it off are dropped and the document keeps its previous values.
    if (pDoc == nullptr || !m_bShowSymbol)
        return;
    // The size has no entry in DoDataExchange, so it is read from the edit control here. Comparing
    // before assigning keeps m_bChanged from being raised, and a redraw from being requested, when
    // the value is the same.
    const int nSize = m_editSymbolSize.nGetInt();
    if (nSize != pDoc->m_nCassetteSymbolSize)
    {
        pDoc->m_nCassetteSymbolSize = nSize;
        m_bChanged = true;
    }
    if (m_btnSymbolColor.m_clrColor != pDoc->m_crCassetteSymbol)
    {
        pDoc->m_crCassetteSymbol = m_btnSymbolColor.m_clrColor;
        m_bChanged = true;
    }
}
