/*
 * Edits the brace settings along two paths that meet again in OnOK. Sizes and switches go from the
 * settings into members in the constructor and on to the controls through DoDataExchange. The
 * per-type rows have no members: vFillList puts them into the list as text and item data, and
 * vWriteRows parses them back. The document's restricted mode and its design code decide which
 * types and control groups appear, and also which pair of timber sizes is edited.
 * nRunBracingPrefSheet runs this page together with the battens page.
 */
#include "dialogs/RPrefBracing.h"

#include "app/KapDoc.h"
#include "bracing/BraceTypes.h"
#include "bracing/RBraceFactory.h"
#include "bracing/RBraceSettings.h"
#include "dialogs/RPrefBattens.h"
#include "dialogs/RPrefSheet.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/DesignCodeTests.h"
#include "project/RCommon.h"
#include "runtime/MenuHelpers.h"

#include <cstdlib>

namespace prefbracing
{

constexpr int kTextHeight = 1476;
constexpr int kWastage = 1478;
constexpr int kWastageLabel = 1275;
constexpr int kMaxLength = 1474;
constexpr int kMaxLengthLabel = 1276;
constexpr int kTimberGroup = 1272;
constexpr int kTimberDepth = 1477;
constexpr int kTimberWidth = 1123;
constexpr int kSarking = 1615;
constexpr int kPlywoodThickness = 1322;
constexpr int kPlywoodFilled = 1577;
constexpr int kPlywoodFill = 1798;
constexpr int kStrongbackDepth = 1002;
constexpr int kStrongbackWidth = 1003;
constexpr int kGrade = 1321;
constexpr int kAdaptive = 2293;
constexpr int kParallelGroup = 1277;
constexpr int kParallelDepth = 1000;
constexpr int kParallelWidth = 1001;
constexpr int kPerpGroup = 1284;
constexpr int kPerpDepth = 2206;
constexpr int kPerpWidth = 2207;
constexpr int kChordSpaces = 1536;
constexpr int kChevronSpaces = 1537;
// Groups the page shows or hides as a whole.
constexpr int kStrongbackGroup = 1290;
constexpr int kPlywoodGroup = 1291;
constexpr int kSpacesGroup = 1292;

constexpr UINT nStrapNogginCaption = 65432;
constexpr UINT nParallelStrapCaption = 65443;
constexpr UINT nPerpStrapCaption = 65444;
// The common setting that holds the project's joist web type.
constexpr int nWebTypeSetting = 231;

} // namespace prefbracing

IMPLEMENT_DYNAMIC(CRPrefBracing, CPropertyPage)

BEGIN_MESSAGE_MAP(CRPrefBracing, CRPropPage)
    ON_BN_CLICKED(1379, OnEdit)
END_MESSAGE_MAP()

CRPrefBracing::CRPrefBracing(CKapDoc* pDoc)
    : CRPropPage(IDD), m_pDoc(pDoc != nullptr ? pDoc : pGetActiveDoc()),
      m_pSettings(m_pDoc != nullptr ? m_pDoc->pGetBraceSettings() : nullptr)
{
    // Covers a missing document as well, since the settings come through it; below this test
    // m_pDoc can be used without checking.
    if (m_pSettings == nullptr)
        return;
    const CRBraceSettings& s = *m_pSettings;
    const bool bRestricted = m_pDoc->bIsRestricted();
    m_dTextHeight = s.m_dTextHeight;
    m_dWastage = s.m_dWastage;
    m_dMaxLength = s.dGetMaxLength();
    // The settings keep two timber sizes, one per mode. OnOK must choose by the same test, or the
    // size of one mode would overwrite that of the other.
    if (bRestricted)
        s.vGetTimberSizeAlt(m_dTimberDepth, m_dTimberWidth);
    else
        s.vGetTimberSize(m_dTimberDepth, m_dTimberWidth);
    m_dPlywoodThickness = s.m_dPlywoodThickness;
    s.vGetStrongback(m_dStrongbackDepth, m_dStrongbackWidth, m_strGrade);
    s.vGetParallelStrapSize(m_dParallelDepth, m_dParallelWidth);
    s.vGetPerpendicularStrapSize(m_dPerpDepth, m_dPerpWidth);
    m_nChordSpaces = s.nGetChordSpaces();
    m_nChevronSpaces = s.nGetChevronSpaces();
    m_bSarking = s.m_bSarking;
    m_bAdaptive = s.m_bAdaptive;
    m_bPlywoodFilled = s.m_bPlywoodFilled != 0;
    // The fill colour is not part of DoDataExchange; the button itself carries it from here to
    // OnOK.
    m_btnPlywoodFill.m_clrColor = s.m_crPlywoodFill;
}

void CRPrefBracing::DoDataExchange(CDataExchange* pDX)
{
    using namespace prefbracing;
    CRPropPage::DoDataExchange(pDX);
    DDX_Text(pDX, kTextHeight, m_dTextHeight);
    DDX_Text(pDX, kWastage, m_dWastage);
    DDX_Text(pDX, kMaxLength, m_dMaxLength);
    DDX_Text(pDX, kTimberDepth, m_dTimberDepth);
    DDX_Text(pDX, kTimberWidth, m_dTimberWidth);
    DDX_Text(pDX, kPlywoodThickness, m_dPlywoodThickness);
    DDX_Text(pDX, kStrongbackDepth, m_dStrongbackDepth);
    DDX_Text(pDX, kStrongbackWidth, m_dStrongbackWidth);
    DDX_Text(pDX, kGrade, m_strGrade);
    DDX_Text(pDX, kParallelDepth, m_dParallelDepth);
    DDX_Text(pDX, kParallelWidth, m_dParallelWidth);
    DDX_Text(pDX, kPerpDepth, m_dPerpDepth);
    DDX_Text(pDX, kPerpWidth, m_dPerpWidth);
    DDX_Text(pDX, kChordSpaces, m_nChordSpaces);
    // A range check has to follow the exchange of its own field directly, because a failed check
    // returns the focus to the control exchanged last. Values from 0 to 3 pass; a 4 stops the
    // exchange.
    DDV_MinMaxShort(pDX, m_nChordSpaces, 0, 3);
    DDX_Text(pDX, kChevronSpaces, m_nChevronSpaces);
    DDV_MinMaxShort(pDX, m_nChevronSpaces, 0, 3);
    DDX_Check(pDX, kSarking, m_bSarking);
    DDX_Check(pDX, kAdaptive, m_bAdaptive);
    DDX_Check(pDX, kPlywoodFilled, m_bPlywoodFilled);
    // Only on the way back from the controls, so the grade is stored in capitals however it was
    // typed.
    if (pDX->m_bSaveAndValidate)
        m_strGrade.MakeUpper();
}

// The first two tests only rule types out; the last one picks between two sets of types by the
// document's mode. Without a document the code counts as 0 and the standard set applies.
bool CRPrefBracing::bShowsType(int nType) const
{
    const int nCode = m_pDoc != nullptr ? m_pDoc->eDesignCode : 0;
    if (m_bForAutoBracing && !bIsBraceTypeAvailable(nCode, nType))
        return false;
    if (nType == BRACE_T_BRACE && !bIsCode15(nCode))
        return false;
    if (m_pDoc != nullptr && m_pDoc->bIsRestricted())
        return bIsSpecialBraceType(nType);
    return bIsStandardModeType(nType);
}

// Needs both the document and its settings, so OnInitDialog calls it only after its test for
// missing settings. Clearing the list first lets it be called again without doubling the rows.
void CRPrefBracing::vFillList()
{
    m_list.DeleteAllItems();
    CString strCount;
    strCount.LoadString(nBraceTypeCountString);
    // The number of candidate rows is kept as text in a string resource. Text that is not a number
    // gives 0 and so an empty list.
    const int nRows = atoi(strCount);
    const int nCode = m_pDoc->eDesignCode;
    for (int nRow = 0; nRow < nRows; ++nRow)
    {
        const int nType = nGetBraceTypeAtRow(nRow);
        if (!bIsValidBraceType(nType) || !bShowsType(nType))
            continue;
        CString strName;
        strName.LoadString(strGetBraceTypeName(nType, nCode));
        const int nItem = m_list.InsertItem(m_list.GetItemCount(), strName);
        m_list.SetItemText(nItem, CRBracingList::COL_LABEL, m_pSettings->strGetLabel(nType));
        CString strLine;
        // Line type and thickness share one column: type 2 with thickness 3 becomes "2,3", which
        // vWriteRows splits again. Both methods must keep to this form.
        strLine.Format("%i,%i", m_pSettings->nGetLineType(nType), m_pSettings->nGetThickness(nType));
        m_list.SetItemText(nItem, CRBracingList::COL_LINE_TYPE, strLine);
        CString strColour;
        // The colour travels as the decimal value of its COLORREF, so pure red is "255" and pure
        // blue "16711680".
        strColour.Format("%li", long(m_pSettings->crGetColour(nType)));
        m_list.SetItemText(nItem, CRBracingList::COL_COLOUR, strColour);
        // The type goes with the item because skipped rows make list positions differ from table
        // rows: if row 0 is left out, row 1 becomes item 0.
        m_list.vSetItemData(nItem, nType, m_pSettings->bIsVisible(nType), m_pSettings->bIsAuto(nType));
        m_list.vShowFlags(nItem);
    }
}

// Goes through the listed items only, so types that bShowsType left out keep their settings
// untouched.
void CRPrefBracing::vWriteRows()
{
    for (int i = 0; i < m_list.GetItemCount(); ++i)
    {
        int nType = 0;
        bool bVisible = false;
        bool bAuto = false;
        m_list.vGetItemData(i, nType, bVisible, bAuto);
        m_pSettings->vSetLabel(nType, m_list.GetItemText(i, CRBracingList::COL_LABEL));
        const CString strLine = m_list.GetItemText(i, CRBracingList::COL_LINE_TYPE);
        const int nComma = strLine.Find(',');
        // For "2,3" the comma is at position 1, giving type 2 from the left part and thickness 3
        // from the rest. Text without a comma is taken whole as the type, and the thickness
        // becomes 1.
        m_pSettings->vSetLineType(nType, atoi(nComma >= 0 ? CString(strLine.Left(nComma)) : strLine));
        m_pSettings->vSetThickness(nType, nComma >= 0 ? atoi(strLine.Mid(nComma + 1)) : 1);
        m_pSettings->vSetColour(nType, COLORREF(atol(m_list.GetItemText(i, CRBracingList::COL_COLOUR))));
        m_pSettings->vSetVisible(nType, bVisible);
        m_pSettings->vSetAuto(nType, bAuto);
    }
}

void CRPrefBracing::vShow(int nId, bool bShow)
{
    if (CWnd* pItem = GetDlgItem(nId))
        pItem->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

// The controls in a group box are its siblings in the dialog, not its children, so membership is
// worked out from their positions.
void CRPrefBracing::vShowGroup(int nGroupId, bool bShow)
{
    CWnd* pGroup = GetDlgItem(nGroupId);
    if (pGroup == nullptr)
        return;
    CRect rcGroup;
    pGroup->GetWindowRect(&rcGroup);
    for (CWnd* pChild = GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetNextWindow(GW_HWNDNEXT))
    {
        CRect rc;
        pChild->GetWindowRect(&rc);
        // Both rectangles are in screen coordinates and can be compared directly. A control must
        // lie wholly within the box, edges included: with a box from 10 to 200, one ending at 200
        // belongs to it and one ending at 201 is left alone.
        if (pChild == pGroup || (rc.left >= rcGroup.left && rc.right <= rcGroup.right && rc.top >= rcGroup.top &&
                                 rc.bottom <= rcGroup.bottom))
            pChild->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    }
}

BOOL CRPrefBracing::OnInitDialog()
{
    using namespace prefbracing;
    m_btnPlywoodFill.SubclassDlgItem(kPlywoodFill, this);
    CRPropPage::OnInitDialog();
    if (m_pSettings == nullptr)
        return TRUE;
    m_list.SubclassDlgItem(IDC_LIST, this);
    m_list.m_pDoc = m_pDoc;
    m_list.vInsertColumns();
    vFillList();

    const bool bRestricted = m_pDoc->bIsRestricted();
    const bool bUK = bIsUKCode(m_pDoc->eDesignCode);
    if (bRestricted)
    {
        CString strCaption;
        strCaption.LoadString(nStrapNogginCaption);
        SetDlgItemText(kTimberGroup, strCaption);
        strCaption.LoadString(nParallelStrapCaption);
        SetDlgItemText(kParallelGroup, strCaption);
        strCaption.LoadString(nPerpStrapCaption);
        SetDlgItemText(kPerpGroup, strCaption);
        // These are disabled but still take part in the data exchange, and OnOK writes their
        // values back in this mode too.
        for (int nId : { kWastageLabel, kMaxLengthLabel, kWastage, kMaxLength })
            GetDlgItem(nId)->EnableWindow(FALSE);
    }
    vShowGroup(kStrongbackGroup, bRestricted);
    vShowGroup(kPerpGroup, bRestricted);
    // Single controls are set after the groups, so that their own condition wins should one lie
    // inside a group's box.
    vShow(kAdaptive, bRestricted && bUK);
    // A restricted project thus shows the strongback and perpendicular groups, plus the adaptive
    // box under a UK code. A standard one shows the spaces, plywood and sarking controls under a
    // UK code and none of these otherwise.
    const bool bUKStandard = bUK && !bRestricted;
    vShowGroup(kSpacesGroup, bUKStandard);
    vShowGroup(kPlywoodGroup, bUKStandard);
    vShow(kSarking, bUKStandard);
    return TRUE;
}

void CRPrefBracing::OnEdit() { m_list.vEditSelected(); }

// Takes the sizes from the members rather than from the controls, so the data exchange must have
// run before. A page whose window was never created changes no settings.
void CRPrefBracing::OnOK()
{
    if (m_pSettings != nullptr && m_hWnd != nullptr)
    {
        CRBraceSettings& s = *m_pSettings;
        const bool bRestricted = m_pDoc->bIsRestricted();
        s.m_dTextHeight = m_dTextHeight;
        s.m_dWastage = m_dWastage;
        s.vSetMaxLength(m_dMaxLength);
        if (bRestricted)
            s.vSetTimberSizeAlt(m_dTimberDepth, m_dTimberWidth);
        else
            s.vSetTimberSize(m_dTimberDepth, m_dTimberWidth);
        double dThickness = 0;
        double dWidth = 0;
        // The settings take the plywood size as a pair but the page edits only the thickness. The
        // current width is read first and handed back: 12 by 1200 with 15 entered is stored as 15
        // by 1200.
        s.vGetPlywoodSize(dThickness, dWidth);
        s.vSetPlywoodSize(m_dPlywoodThickness, dWidth);
        s.vSetStrongback(m_dStrongbackDepth, m_dStrongbackWidth, m_strGrade);
        s.vSetParallelStrapSize(m_dParallelDepth, m_dParallelWidth);
        s.vSetPerpendicularStrapSize(m_dPerpDepth, m_dPerpWidth);
        s.vSetChordSpaces(m_nChordSpaces);
        s.vSetChevronSpaces(m_nChevronSpaces);
        s.m_bSarking = m_bSarking != FALSE;
        s.m_bAdaptive = m_bAdaptive != FALSE;
        s.m_bPlywoodFilled = m_bPlywoodFilled ? 1 : 0;
        s.m_crPlywoodFill = m_btnPlywoodFill.m_clrColor;
        vWriteRows();
        // Comes after the page's values are stored, so that what it sets for the joist web type
        // stands over the strongback written above.
        if (bRestricted && m_bAdaptive)
            s.vSetStrongbackForWebType(m_pDoc->pGetCommon()->nGetInt(prefbracing::nWebTypeSetting));
    }
    CRPropPage::OnOK();
}

int nRunBracingPrefSheet(CKapDoc* pDoc, UINT nCaptionCommand, int nMode, bool bForAutoBracing)
{
    constexpr UINT nBracingPagesMask = 0x1000 | 0x2000;
    CRPrefSheet sheet(strGetCommandText(nCaptionCommand, 0, 0), nMode);
    sheet.m_nPageMask = nBracingPagesMask;
    // The sheet adds only its printing pages itself, which the mask leaves
    // out: without these two it would have nothing to show.
    CRPrefBracing pageBracing(pDoc);
    // Must be set before the sheet runs, because the list is filled when the page opens.
    pageBracing.m_bForAutoBracing = bForAutoBracing;
    CRPrefBattens pageBattens(pDoc);
    sheet.vAddPageIfAllowed(&pageBracing, -1);
    sheet.vAddPageIfAllowed(&pageBattens, -1);
    // The sheet works with the two page objects on this stack frame, which stay alive until the
    // modal loop has ended.
    return sheet.nDoModalEx(-1);
}
