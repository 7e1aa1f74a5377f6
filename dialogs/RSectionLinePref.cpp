/*
 * Edits the section-line settings in members of the page and writes them to the settings object
 * when OK succeeds. The constructor copies the settings in, DoDataExchange moves most of them
 * between members and controls, and OnOK copies them out. The line thickness goes another way: it
 * is kept as item data of its combo box, selected in OnInitDialog and read in OnOK. The settings
 * object is held by pointer and must outlive the page.
 */
#include "dialogs/RSectionLinePref.h"

#include <cstdlib>

#include "drawing/RSectionLineDlg.h"
#include "drawing/RSectionSettings.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDialog.h"

namespace
{
constexpr UINT nSectionPageTemplateSl = 923;
constexpr int nLineTypeIdSl = 1188;
constexpr int nThicknessIdSl = 1113;
constexpr int nTextHeightIdSl = 1091;
constexpr int nFontIdSl = 1566;
constexpr int nSymbolIdSl = 1111;
constexpr int nSymbolSizeIdSl = 1143;
constexpr int nUpperLimitIdSl = 1821;
constexpr int nLowerLimitIdSl = 1822;
constexpr int nUseUpperIdSl = 1819;
constexpr int nUseLowerIdSl = 1820;
constexpr int nStartMarkIdSl = 1775;
constexpr int nShowSupportIdSl = 2377;
constexpr int nSupportSizeIdSl = 2375;
constexpr int nEditLineTypesIdSl = 1579;
// The symbol names: the first string gives their count, the names follow.
constexpr UINT nSymbolCountStringSl = 65162;
}

BEGIN_MESSAGE_MAP(CRSectionLinePref, CRPropPage)
    ON_BN_CLICKED(nUseUpperIdSl, vOnClipping)
    ON_BN_CLICKED(nUseLowerIdSl, vOnClipping)
    ON_BN_CLICKED(nEditLineTypesIdSl, OnEditLineTypes)
    ON_COMMAND(IDOK, OnOkCommand)
END_MESSAGE_MAP()

CRSectionLinePref::CRSectionLinePref(CRSectionSettings* pSettings)
    : CRPropPage(nSectionPageTemplateSl), m_pSettings(pSettings)
{
    // Each value copied here has its counterpart in OnOK; a new setting needs both, and an
    // exchange line as well.
    m_nLineType = pSettings->m_nLineType;
    m_nLineThickness = pSettings->m_nLineThickness;
    m_dTextHeight = pSettings->m_dTextHeight;
    m_strFont = pSettings->m_strFont;
    m_nSymbol = pSettings->m_nSymbol;
    m_dSymbolSize = pSettings->m_dSymbolSize;
    m_dUpperLimit = pSettings->m_dUpperLimit;
    m_dLowerLimit = pSettings->m_dLowerLimit;
    m_bUseUpperLimit = pSettings->m_bUseUpperLimit;
    m_bUseLowerLimit = pSettings->m_bUseLowerLimit;
    m_strStartMark = pSettings->m_strStartMark;
    // DDX_Check works on an int, so the bool is turned into 0 or 1 here and back in OnOK.
    m_bShowSupport = pSettings->m_bShowSupport ? 1 : 0;
    m_dSupportSize = pSettings->m_dSupportSize;
}

void CRSectionLinePref::DoDataExchange(CDataExchange* pDX)
{
    CRPropPage::DoDataExchange(pDX);
    // The box's position is the stored value, so the order of its entries must not change.
    DDX_CBIndex(pDX, nLineTypeIdSl, m_nLineType);
    DDX_Text(pDX, nTextHeightIdSl, m_dTextHeight);
    DDX_CBStringExact(pDX, nFontIdSl, m_strFont);
    DDX_CBIndex(pDX, nSymbolIdSl, m_nSymbol);
    DDX_Text(pDX, nSymbolSizeIdSl, m_dSymbolSize);
    DDX_Text(pDX, nUpperLimitIdSl, m_dUpperLimit);
    DDX_Text(pDX, nLowerLimitIdSl, m_dLowerLimit);
    DDX_Check(pDX, nUseUpperIdSl, m_bUseUpperLimit);
    DDX_Check(pDX, nUseLowerIdSl, m_bUseLowerLimit);
    DDX_Text(pDX, nStartMarkIdSl, m_strStartMark);
    DDX_Check(pDX, nShowSupportIdSl, m_bShowSupport);
    DDX_Text(pDX, nSupportSizeIdSl, m_dSupportSize);
}

BOOL CRSectionLinePref::OnInitDialog()
{
    CRPropPage::OnInitDialog();
    // The combo boxes are filled before UpdateData(FALSE) below, because an index or a font name
    // can only be selected once its entry exists.
    m_cbFont.SubclassDlgItem(nFontIdSl, this);
    m_cbFont.vFillFonts();

    auto* pSymbols = (CComboBox*)GetDlgItem(nSymbolIdSl);
    CString strCount;
    strCount.LoadString(nSymbolCountStringSl);
    // A count of 3 loads strings 65163 to 65165. Text that is not a number gives 0, and no names
    // are added.
    const int nSymbols = std::atoi(strCount);
    for (int i = 0; i < nSymbols; ++i)
    {
        CString strSymbol;
        strSymbol.LoadString(nSymbolCountStringSl + 1 + i);
        // m_nSymbol is the position in this box, so the names must stay in the order of their
        // string numbers.
        pSymbols->AddString(strSymbol);
    }

    m_selLineType.vSubclass(this, nLineTypeIdSl, nEditLineTypesIdSl);
    m_cbThickness.SubclassDlgItem(nThicknessIdSl, this);
    m_cbThickness.vFill();
    // Selects by the stored thickness value and not by position, so the box must have been filled
    // first.
    m_cbThickness.iSelectData((DWORD_PTR)m_nLineThickness);

    UpdateData(FALSE);
    // Called by hand after the check boxes have been set, since setting them from code sends no
    // click.
    vOnClipping();
    return TRUE;
}

void CRSectionLinePref::vOnClipping() { vEnableSectionLimitEdits(this); }

void CRSectionLinePref::OnEditLineTypes()
{
    m_selLineType.vOnEdit();
}

void CRSectionLinePref::OnOkCommand()
{
    // An IDOK command takes the same path as the sheet's OK, with the same check of the fields.
    OnOK();
}

void CRSectionLinePref::OnOK()
{
    // A field that is not a number keeps the page open with the framework's
    // message, and nothing is written.
    if (!UpdateData(TRUE))
        return;
    // Read only after the exchange has succeeded, so a rejected field leaves the earlier thickness
    // in the member too.
    m_nLineThickness = (int)m_cbThickness.dwGetSelData();
    m_pSettings->m_nLineType = m_nLineType;
    m_pSettings->m_nLineThickness = m_nLineThickness;
    m_pSettings->m_dTextHeight = m_dTextHeight;
    m_pSettings->m_strFont = m_strFont;
    m_pSettings->m_nSymbol = m_nSymbol;
    m_pSettings->m_dSymbolSize = m_dSymbolSize;
    m_pSettings->m_dUpperLimit = m_dUpperLimit;
    m_pSettings->m_dLowerLimit = m_dLowerLimit;
    m_pSettings->m_bUseUpperLimit = m_bUseUpperLimit;
    m_pSettings->m_bUseLowerLimit = m_bUseLowerLimit;
    m_pSettings->m_strStartMark = m_strStartMark;
    m_pSettings->m_bShowSupport = m_bShowSupport != 0;
    m_pSettings->m_dSupportSize = m_dSupportSize;
}
