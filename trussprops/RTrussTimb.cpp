/*
 * Runs the property page that shows brace and dimension settings in two grids and writes them
 * back, either for the project's defaults or for the members edited in a truss sheet. Creating the
 * page gathers the bracing and dimension records, fills in the values on which they agree and
 * leaves the others blank or undetermined; rows are then hidden and cells locked by type, attic
 * state and size rule. While the page is open, clicks, sibling queries and page events change only
 * the grids. The records change on OK or on allocation, both through vWriteRows, which skips blank
 * cells so that differing values survive. A small dialog edits three project settings and stores
 * them on its own OK.
 */
#include "trussprops/RTrussTimb.h"

#include "app/KapDoc.h"
#include "dialogs/Hyperlink.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/spread/SS32D25.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "project/DesignCodeTests.h"
#include "project/RCommon.h"
#include "roofgen/RPolicy.h"
#include "runtime/DlgHelpers.h"
#include "runtime/Guard.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RBracing.h"
#include "trussdata/RDimensions.h"
#include "trussdata/RFormats.h"
#include "trussdata/TrussType.h"
#include "trussprops/RTrussPref.h"
#include "trussprops/RTrussSheet.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace kvtrusstimb
{
constexpr UINT nTimbPageTemplateCt = 270;
constexpr UINT nTimbSmallSpanTemplateCt = 992;
enum : int {
    nTimbBracesSepIdCt = 1916,
    nTimbDimsSepIdCt = 1917,
    nTimbBraceTransferIdCt = 1178,
    nTimbBraceGridIdCt = 1174,
    nTimbDimGridIdCt = 1175,
    nTimbSmallSpanLinkIdCt = 1938,
    nTimbWedgeGradeIdCt = 2024,
    nTimbSmallSpanActiveIdCt = 1151,
    nTimbSmallSpanLimitIdCt = 1143,
    nTimbSmallSpanDepthIdCt = 1091,
};
// The wParam by which OnQuerySiblings tells a type change from other sibling queries.
constexpr UINT nTimbQueryTypeChangedCt = 32772;
constexpr WORD nTimbNumberKindCt = 161;

enum : int {
    nTimbSetDormerCt = 147,
    nTimbSetDiagonalHipDimCt = 182,
    nTimbSetSmallSpanActiveCt = 263,
    nTimbSetWedgeGradeCt = 291,
    nTimbRealSmallSpanLimitCt = 96,
    nTimbRealSmallSpanDepthCt = 97,
};

// Some of these are single strings, others the base of a run that is loaded at base plus an id,
// kind or code, so those runs must stay contiguous in the string table. The brace code run begins
// one above its base: code 2 loads 62848 + 1 + 2 = 62851.
enum : UINT {
    nTimbBraceHeaderCt = 62832,
    nTimbDimHeaderCt = 62833,
    nTimbTransferTextCt = 64305,
    nTimbLockCodeListCt = 64306,
    nTimbBraceCodeListCt = 62848,
    nTimbCoveringListCt = 65460,
    nTimbDimNamesCt = 64387,
    nTimbBraceNamesCt = 62736,
    nTimbRoofHorizontalCt = 64708,
    nTimbMemberKindNamesCt = 62767,
    nTimbTrimmerCt = 65415,
    nTimbAllocateQuestionCt = 62945,
};

// Columns of the two grids.
enum : int {
    // The grid counts cells from 1, with column 0 as the row header. The id and kind cells double
    // as storage: vSetBraceValueLock and vWriteRows read them back, so they must be filled even
    // where the column is hidden.
    nBraceColId = 1,
    nBraceColName,
    nBraceColCode,
    nBraceColDim,
    nBraceColQty,
    nBraceColStyle,
    nBraceColKind,
};
enum : int {
    nDimColId = 1,
    nDimColName,
    // Depth, grade, lock and max must stay adjacent and in this order: the transfer switches are
    // addressed as nDimColDepth + 0 to 3, and the flag arrays in vFillDimRows and vWriteRows
    // follow the same sequence.
    nDimColDepth,
    nDimColGrade,
    nDimColLock,
    nDimColMax,
};
// In the dimension grid row 1 holds the transfer switches, so its data starts at row 2. The brace
// grid has no such row and starts at 1.
constexpr int nTimbTransferRowCt = 1;
// The brace code that opens the value cell for typing. It is a code, not a combo position: kinds 1
// and 2 show it at position 1, other kinds at position 2.
constexpr int nTimbCodeSpecifyCt = 2;

constexpr COLORREF crTimbBlueCt = RGB(0, 0, 255);
constexpr COLORREF crTimbBlackCt = RGB(0, 0, 0);
constexpr COLORREF crTimbWhiteCt = RGB(255, 255, 255);
constexpr COLORREF crTimbLockedGreyCt = RGB(0xC0, 0xC0, 0xC0);

CString strLoad(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

// Whole numbers only, rounded by the format. Ids and kinds are written with it too and come back
// through atoi, so the text must stay free of separators.
CString strNumber(double d)
{
    CString str;
    str.Format("%.0f", d);
    return str;
}

// An undetermined button means that the edited members differ; the write code skips it so that
// each keeps its own setting.
bool bIsDefinite(int nState) { return nState == BST_CHECKED || nState == BST_UNCHECKED; }

// The codes a brace item of the kind may take, in the order of its combo.
int nBraceCodes(int nKind, int* pnCodes)
{
    // Kind 1 does without code 1 and kind 2 without code 0, so combo position and code are not the
    // same number. For kind 2, position 0 is code 1 and code 3 sits at position 2; filling,
    // locking and writing must all translate through this table.
    if (nKind == 1) {
        pnCodes[0] = 0, pnCodes[1] = 2, pnCodes[2] = 3;
        return 3;
    }
    if (nKind == 2) {
        pnCodes[0] = 1, pnCodes[1] = 2, pnCodes[2] = 3;
        return 3;
    }
    for (int i = 0; i < 4; ++i)
        pnCodes[i] = i;
    return 4;
}

// A brace row holds one number, and its kind decides the column: kind 1 uses the dimension cell,
// other kinds the quantity cell. The opposite cell is locked when the row is filled.
int nBraceValueCol(int nKind) { return nKind == 1 ? nBraceColDim : nBraceColQty; }
int nBraceUnusedCol(int nKind) { return nKind == 1 ? nBraceColQty : nBraceColDim; }

// Keeps the order in which the ids were first met, which matters for records whose ids are not
// sorted afterwards.
void vAddUnique(CArray<int, int>& a, int n)
{
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a[i] == n)
            return;
    a.Add(n);
}

// Insertion sort in ascending order, so negative ids come before 0. Lists with no entry or just
// one pass through unchanged.
void vSortInts(CArray<int, int>& a)
{
    for (INT_PTR i = 1; i < a.GetSize(); ++i)
        for (INT_PTR j = i; j > 0 && a[j - 1] > a[j]; --j) {
            const int n = a[j];
            a[j] = a[j - 1];
            a[j - 1] = n;
        }
}

// The casts are unchecked: pass only elements of m_aBraceRecords to pBrace and of m_aDimRecords to
// pDims.
const CRBracing* pBrace(CObject* p) { return static_cast<const CRBracing*>(p); }
const CRDimensions* pDims(CObject* p) { return static_cast<const CRDimensions*>(p); }

CString strBraceName(const CRBracing& rec, int nId)
{
    // Records with own values name a brace by its id, with the sign dropped: -4 loads 62736 + 4 =
    // 62740. Id 3 is the exception with a string outside that run. Other records are named by the
    // kind of the item.
    if (rec.m_bOwnValues)
        return strLoad(nId == 3 ? nTimbRoofHorizontalCt : nTimbBraceNamesCt + UINT(std::abs(nId)));
    return strLoad(nTimbMemberKindNamesCt + UINT(rec.nGetKindOf(nId)));
}

CString strDimName(const CRDimensions& rec, int nId, CKapDoc* pDoc)
{
    // Own-value records take the name from the id, so 25 loads 64387 + 25 = 64412, except that id
    // 14 has a different name in a restricted project. For other records the id is just a number
    // and the name comes from its group.
    if (rec.m_bOwnValues) {
        if (nId == 14 && pDoc != nullptr && pDoc->bIsRestricted())
            return strLoad(nTimbTrimmerCt);
        return strLoad(nTimbDimNamesCt + UINT(std::abs(nId)));
    }
    return strLoad(nTimbMemberKindNamesCt + UINT(rec.nGetGroup(nId)));
}

// Empty cells leave the data alone.
bool bReadCell(CGSpread& grid, int nCol, int nRow, double& dValue)
{
    CString str = grid.strGetCellText(nCol, nRow);
    str.Trim();
    if (str.IsEmpty())
        return false;
    // atof stops at a comma in the C locale, so "12,5" would be read as 12; with the point it
    // gives 12.5.
    str.Replace(',', '.');
    dValue = std::atof(str);
    return true;
}

// The truss's hip-end method answers with its type; -1 without a method.
int nHipMethodAnswer(CKapDoc* pDoc, const CRTruss& t)
{
    // The created policy belongs to this function and is destroyed on return; only its type number
    // leaves.
    std::unique_ptr<CRPolicy> pPolicy(pCreatePolicy(pDoc, t.m_nHipPolicy));
    return pPolicy != nullptr ? pPolicy->nGetType() : -1;
}

// The flat type index the size rules know, from the catalogue's index.
int nRuleTypeIndex(CKapDoc* pDoc, int nCatalogueIndex)
{
    if (nCatalogueIndex < 0)
        return -1;
    // Without the formats the catalogue position cannot be split into family and variant, so the
    // index is passed on as it is.
    if (pDoc == nullptr || pDoc->pGetFormats() == nullptr)
        return nCatalogueIndex;
    int nFamily = 0, nVariant = 0;
    pDoc->pGetFormats()->vGetTypePos(nCatalogueIndex, nFamily, nVariant);
    return nGetFlatTypeIndex(nFamily, nVariant);
}
} // namespace kvtrusstimb

BEGIN_MESSAGE_MAP(CRTrussTimb, CRPropPage)
    ON_BN_CLICKED(kvtrusstimb::nTimbBraceTransferIdCt, OnBraceTransfer)
    ON_BN_CLICKED(kvtrusstimb::nTimbSmallSpanLinkIdCt, OnSmallSpan)
    ON_MESSAGE(PSM_QUERYSIBLINGS, OnQuerySiblings)
END_MESSAGE_MAP()

CRTrussTimb::CRTrussTimb(bool bDefaults) : CRPropPage(kvtrusstimb::nTimbPageTemplateCt), m_bDefaults(bDefaults) {}

// Null when the page sits in a sheet of another class, as it does when editing the defaults.
// Callers either test the result or take -1 for type and girder.
CRTrussSheet* CRTrussTimb::pGetSheet() const { return dynamic_cast<CRTrussSheet*>(m_pSheet); }

void CRTrussTimb::DoDataExchange(CDataExchange* pDX)
{
    using namespace kvtrusstimb;
    CRPropPage::DoDataExchange(pDX);
    DDX_Control(pDX, nTimbBracesSepIdCt, m_sepBraces);
    DDX_Control(pDX, nTimbDimsSepIdCt, m_sepDims);
}

void CRTrussTimb::vRefreshAlternatives()
{
    // May be called before the page has been created; the grid has no window then, and
    // OnInitDialog applies the locks later anyway.
    if (m_gridDim.m_hWnd != nullptr)
        vLockDepthsByMember();
}

void CRTrussTimb::vOnPageEvent(int nCode, int nValue)
{
    CRMarkChangeObserver::vOnPageEvent(nCode, nValue);
    if (nCode != nPageEventAttic)
        return;
    // The state is stored even while the page has no window. OnInitDialog reads the attic setting
    // itself only if the value is still -1, so news that arrives earlier is not overwritten.
    m_nAtticState = nValue;
    if (m_hWnd == nullptr)
        return;
    CRTrussSheet* pSheet = pGetSheet();
    vShowDimRows(pSheet != nullptr ? pSheet->m_nTypeIndex : -1, pSheet != nullptr ? pSheet->m_nGirder : -1);
}

BOOL CRTrussTimb::OnInitDialog()
{
    using namespace kvtrusstimb;
    CRPropPage::OnInitDialog();
    CKapDoc* pDoc = pGetActiveDoc();
    if (bCheckFailed(pDoc != nullptr))
        return TRUE;
    CRCommon& c = *pDoc->pGetCommon();
    CRTrussSheet* pSheet = pGetSheet();
    CRTrussAr* pE = pSheet != nullptr ? &pSheet->m_aTrusses : nullptr;
    // Member mode needs at least one member, because the code below reads member 0 without asking
    // again. Defaults mode works from the document alone and may have no truss sheet.
    if (!m_bDefaults && bCheckFailed(pE != nullptr && pE->GetSize() > 0))
        return TRUE;

    // 1. Grids.
    m_gridBrace.SubclassDlgItem(nTimbBraceGridIdCt, this);
    m_gridDim.SubclassDlgItem(nTimbDimGridIdCt, this);
    {
        const GSpreadColumn aBrace[7] = {{0.06f, 1, 0},
                                         {0.24f, 1, 0},
                                         {0.22f, 1, 0},
                                         {0.12f, GSPREAD_NUMBER_RIGHT, 8},
                                         {0.12f, GSPREAD_NUMBER_RIGHT, 8},
                                         {0.23f, GSPREAD_NUMBER_RIGHT, 8},
                                         {0.0f, 1, 0}};
        SpreadSetMaxCols(m_gridBrace.m_hWnd, 7);
        m_gridBrace.vDefineColumns(aBrace, 7, strLoad(nTimbBraceHeaderCt), TRUE);
        // The kind is kept in the grid for later lookups but is of no use to the user.
        m_gridBrace.vShowColumn(nBraceColKind, 0);
        m_gridBrace.vScaleColWidth(0, 2.0);
        SpreadSetLockColor(m_gridBrace.m_hWnd, crTimbLockedGreyCt, SP_COLOR_KEEP);
        for (int nCol : {nBraceColId, nBraceColName})
            SpreadSetColor(m_gridBrace.m_hWnd, nCol, SP_ALL, crTimbWhiteCt, crTimbBlueCt);
    }
    {
        const GSpreadColumn aDim[6] = {{0.08f, 1, 0},
                                       {0.33f, 1, 0},
                                       {0.13f, GSPREAD_NUMBER_LEFT, 7},
                                       {0.15f, GSPREAD_EDIT_LEFT, 6},
                                       {0.17f, 1, 0},
                                       {0.17f, GSPREAD_NUMBER_RIGHT, 8}};
        SpreadSetMaxCols(m_gridDim.m_hWnd, 6);
        m_gridDim.vDefineColumns(aDim, 6, strLoad(nTimbDimHeaderCt), TRUE);
        m_gridDim.vFillColComboFromStrings(nDimColLock, nTimbLockCodeListCt);
        m_gridDim.vScaleColWidth(0, 2.0);
        SpreadSetLockColor(m_gridDim.m_hWnd, crTimbWhiteCt, crTimbBlueCt);
        for (int nCol : {nDimColId, nDimColName})
            SpreadSetColor(m_gridDim.m_hWnd, nCol, SP_ALL, crTimbWhiteCt, crTimbBlueCt);
    }

    // 2. Attic state.
    if (m_nAtticState == -1) {
        // If the members disagree the state remains -1. vShowDimRows compares with 1, so
        // disagreement counts as no attic.
        if (m_bDefaults)
            m_nAtticState = c.nGetInt(nTimbSetDormerCt);
        else if (pE->pGetTruss(0)->bIdentical(61, pE))
            m_nAtticState = pE->pGetTruss(0)->m_nDormer;
    }

    // 3. Small span.
    if (m_bDefaults)
        bConvertDlgItemToHyperlink(m_hWnd, nTimbSmallSpanLinkIdCt);
    else if (CWnd* pLink = GetDlgItem(nTimbSmallSpanLinkIdCt))
        pLink->ShowWindow(SW_HIDE);

    // 4. Wedge grade.
    if (auto* pWedge = static_cast<CButton*>(GetDlgItem(nTimbWedgeGradeIdCt))) {
        if (m_bDefaults)
            pWedge->SetCheck(c.nGetInt(nTimbSetWedgeGradeCt) == 1 ? BST_CHECKED : BST_UNCHECKED);
        else {
            const int n = pE->pGetTruss(0)->m_nSetting291;
            // A plain tick is shown only if all members agree and the value is neither -1 nor 2.
            // Otherwise the button style is switched so that it can show the undetermined state,
            // which OnOK then leaves unwritten.
            if (pE->pGetTruss(0)->bIdentical(143, pE) && n != -1 && n != 2)
                pWedge->SetCheck(n == 1 ? BST_CHECKED : BST_UNCHECKED);
            else {
                vToggleButtonStyle(pWedge);
                pWedge->SetCheck(BST_INDETERMINATE);
            }
        }
    }

    // 5.
    m_bSeveral = !m_bDefaults && pE->GetSize() != 1;
    if (!m_bSeveral)
        vToggleButtonStyle(static_cast<CButton*>(GetDlgItem(nTimbBraceTransferIdCt)));

    // 6. Records; the last gathered are the reference.
    m_aBraceRecords.RemoveAll();
    m_aDimRecords.RemoveAll();
    m_bAnyOrdinaryDims = false;
    if (m_bDefaults) {
        m_aBraceRecords.Add(pDoc->pGetBracing());
        m_aDimRecords.Add(pDoc->pGetDimensions());
    }
    else {
        // One member for each mark is enough to read from. Members without a design file are
        // dropped if others have one, so their values cannot make a common value look different.
        CRTrussAr aSources;
        aSources.Append(pSheet->m_aDistinctMarks);
        vKeepDesignedMembers(aSources, pDoc);
        for (INT_PTR i = 0; i < aSources.GetSize(); ++i) {
            m_aBraceRecords.Add(&aSources.pGetTruss(i)->m_Bracing);
            m_aDimRecords.Add(&aSources.pGetTruss(i)->m_Dimensions);
            // A single record without own values is enough to switch off row hiding in
            // vShowDimRows.
            m_bAnyOrdinaryDims = m_bAnyOrdinaryDims || !aSources.pGetTruss(i)->m_Dimensions.m_bOwnValues;
        }
    }
    // The fill methods read the first and the last record without a test, so an empty list must
    // not get past here.
    if (bCheckFailed(m_aBraceRecords.GetSize() > 0))
        return TRUE;

    // 7. Transfer flags.
    {
        auto* pTransfer = static_cast<CButton*>(GetDlgItem(nTimbBraceTransferIdCt));
        if (bCommonActive(m_aBraceRecords))
            pTransfer->SetCheck(pBrace(m_aBraceRecords[0])->m_bActive ? BST_CHECKED : BST_UNCHECKED);
        else
            pTransfer->SetCheck(BST_INDETERMINATE);
    }

    // The order of the following calls matters. vFillDimRows writes the lock of every data cell in
    // the four columns, so the depth locks of vLockDepthsByMember have to come after it. In
    // defaults mode vShowDimRows sets the visibility of every data row, so vHideDefaultsOnlyRows
    // has to follow that.
    vFillBraceRows();
    // 9.
    vApplyBraceTransferColour();
    vFillDimRows();
    // 11.
    vShowDimRows(pSheet != nullptr ? pSheet->m_nTypeIndex : -1, pSheet != nullptr ? pSheet->m_nGirder : -1);
    vLockDepthsByMember();
    // 12.
    vHideDefaultsOnlyRows();
    return TRUE;
}

void CRTrussTimb::vFillBraceRows()
{
    using namespace kvtrusstimb;
    const HWND h = m_gridBrace.m_hWnd;
    CArray<int, int> aIds;
    bool bCatalogue = false, bOrdinary = false, bAnyRoof = false;
    for (INT_PTR i = 0; i < m_aBraceRecords.GetSize(); ++i) {
        const CRBracing* pRec = pBrace(m_aBraceRecords[i]);
        (pRec->m_bOwnValues ? bCatalogue : bOrdinary) = true;
        // Id 0 in any of the records changes the rule for which rows get a style combo, further
        // down.
        bAnyRoof = bAnyRoof || pRec->bHasItem(0);
        for (int j = 0; j < pRec->nGetCount(); ++j)
            vAddUnique(aIds, pRec->nGetIdAt(j));
    }
    // Records of both forms mean different things by the same id.
    if (bCatalogue && bOrdinary)
        aIds.RemoveAll();
    // Own-value records keep the order in which they list their items; the others are sorted by
    // number, as their id column is visible.
    if (!pBrace(m_aBraceRecords[0])->m_bOwnValues)
        vSortInts(aIds);
    const CRBracing* pRef = pBrace(m_aBraceRecords[m_aBraceRecords.GetSize() - 1]);
    m_gridBrace.vShowColumn(nBraceColId, pRef->m_bOwnValues ? 0 : 1);

    // With records of both forms the id list is empty and the grid ends up with no rows, so
    // nothing can be written from it either.
    SpreadSetMaxRows(h, int(aIds.GetSize()));
    for (INT_PTR r = 0; r < aIds.GetSize(); ++r) {
        const int nId = aIds[r], nRow = int(r) + 1;
        const CRBracing* pFirst = nullptr;
        // The first record that has the id supplies the name and kind of the row. The common-value
        // helpers then decide whether its values may be shown for all.
        for (INT_PTR i = 0; i < m_aBraceRecords.GetSize() && pFirst == nullptr; ++i)
            if (pBrace(m_aBraceRecords[i])->bHasItem(nId))
                pFirst = pBrace(m_aBraceRecords[i]);
        if (pFirst == nullptr)
            continue;
        const int nKind = pFirst->nGetMode(nId);
        SpreadSetData(h, nBraceColId, nRow, strNumber(nId));
        SpreadSetData(h, nBraceColName, nRow, strBraceName(*pFirst, nId));
        SpreadSetData(h, nBraceColKind, nRow, strNumber(nKind));
        SpreadSetLock(h, nBraceUnusedCol(nKind), nRow, TRUE);

        // The codes the kind allows.
        SPREAD_CELLTYPE t;
        // The cell must become a combo before strings can be added, and the strings go in by the
        // order of anCodes, so that a position can be turned back into a code.
        SpreadSetCellType(h, nBraceColCode, nRow, SpreadSetTypeComboBox(&t, 0, nullptr));
        int anCodes[4];
        const int nCodes = nBraceCodes(nKind, anCodes);
        for (int i = 0; i < nCodes; ++i) {
            const CString strCode = strLoad(nTimbBraceCodeListCt + 1 + UINT(anCodes[i]));
            SpreadComboBoxSendMessage(h, nBraceColCode, nRow, CB_ADDSTRING, 0, (LPARAM)(LPCTSTR)strCode);
        }
        // The code lives in the item value that vWriteRows sets with vSetItemValue. If the records
        // differ, nothing is selected, and a negative selection is skipped on writing.
        int nCode = 0;
        if (bCommonMaxDepth(nId, m_aBraceRecords, nCode))
            for (int i = 0; i < nCodes; ++i)
                if (anCodes[i] == nCode)
                    m_gridBrace.vSetComboSel(nBraceColCode, nRow, i);
        // Needs the kind cell and the combo selection, so it has to run after both are set.
        vSetBraceValueLock(nRow);

        double dValue = 0.0;
        if (bCommonBracValue(nId, m_aBraceRecords, dValue))
            SpreadSetData(h, nBraceValueCol(nKind), nRow, strNumber(pFirst->dGetItemDouble(nId)));

        // The conditional binds more loosely than the ||: in defaults mode, or if any record has
        // id 0, just the row with id 0 gets a style. Otherwise the rows whose item kind is 1 or 2
        // get one.
        const bool bStyled =
            m_bDefaults || bAnyRoof ? nId == 0 : (pFirst->nGetKindOf(nId) == 1 || pFirst->nGetKindOf(nId) == 2);
        if (bStyled) {
            m_gridBrace.vFillComboFromStrings(nBraceColStyle, nRow, nTimbCoveringListCt);
            int nStyle = 0;
            if (bCommonLockCode(nId, m_aBraceRecords, nStyle))
                m_gridBrace.vSetComboSel(nBraceColStyle, nRow, nStyle);
        }
        else
            SpreadSetLock(h, nBraceColStyle, nRow, TRUE);
    }
}

// Only a specified value is the user's to type.
void CRTrussTimb::vSetBraceValueLock(int nRow)
{
    using namespace kvtrusstimb;
    // The kind comes from the grid, not from a record, so this also works from a notification that
    // carries nothing but a row.
    const int nKind = std::atoi(m_gridBrace.strGetCellText(nBraceColKind, nRow));
    int anCodes[4];
    const int nCodes = nBraceCodes(nKind, anCodes);
    const int nSel = m_gridBrace.nGetComboSel(nBraceColCode, nRow);
    // No selection counts as not specified and locks the cell. Example: kind 1 with position 1
    // gives code 2 and unlocks the dimension cell, while position 2 gives code 3 and locks it.
    const bool bSpecify = nSel >= 0 && nSel < nCodes && anCodes[nSel] == nTimbCodeSpecifyCt;
    SpreadSetLock(m_gridBrace.m_hWnd, nBraceValueCol(nKind), nRow, !bSpecify);
}

void CRTrussTimb::vApplyBraceTransferColour()
{
    using namespace kvtrusstimb;
    // An undetermined switch counts as not ticked here: the text turns blue and the grid is
    // protected. Cell locks take effect in the control only while protection is on.
    const bool bChecked = IsDlgButtonChecked(nTimbBraceTransferIdCt) == BST_CHECKED;
    for (int nCol : {nBraceColCode, nBraceColDim, nBraceColQty})
        SpreadSetColor(m_gridBrace.m_hWnd, nCol, SP_ALL, SP_COLOR_KEEP, bChecked ? crTimbBlackCt : crTimbBlueCt);
    SpreadSetProtect(m_gridBrace.m_hWnd, !bChecked);
}

void CRTrussTimb::OnBraceTransfer() { vApplyBraceTransferColour(); }

void CRTrussTimb::vFillDimRows()
{
    using namespace kvtrusstimb;
    const HWND h = m_gridDim.m_hWnd;
    CKapDoc* pDoc = pGetActiveDoc();
    CArray<int, int> aIds;
    bool bCatalogue = false, bOrdinary = false;
    for (INT_PTR i = 0; i < m_aDimRecords.GetSize(); ++i) {
        const CRDimensions* pRec = pDims(m_aDimRecords[i]);
        (pRec->m_bOwnValues ? bCatalogue : bOrdinary) = true;
        CArray<int, int> aOwn;
        // The record chooses which ids are displayed, with the document as context, so this list
        // need not match the items it holds.
        pRec->vGetDisplayIds(pDoc, aOwn);
        for (INT_PTR j = 0; j < aOwn.GetSize(); ++j)
            vAddUnique(aIds, aOwn[j]);
    }
    if (bCatalogue && bOrdinary)
        aIds.RemoveAll();
    if (!pDims(m_aDimRecords[0])->m_bOwnValues)
        vSortInts(aIds);
    const CRDimensions* pRef = pDims(m_aDimRecords[m_aDimRecords.GetSize() - 1]);
    m_gridDim.vShowColumn(nDimColId, pRef->m_bOwnValues ? 0 : 1);

    // One row more than there are ids, for the switches in row 1.
    SpreadSetMaxRows(h, int(aIds.GetSize()) + 1);
    // Row 1: the transfer switches of the four columns.
    {
        CString strTransfer = strLoad(nTimbTransferTextCt);
        // The text is also written for a button; the ampersand that marks the access key there
        // would show up in a grid cell.
        strTransfer.Remove('&');
        SpreadSetData(h, nDimColName, nTimbTransferRowCt, strTransfer);
        // The underlined font is derived once from the cell's own font and held by the page, so
        // later fills reuse the handle. If the control reports no font, the row keeps its normal
        // look.
        if (m_fontUnderline.GetSafeHandle() == nullptr)
            if (HFONT hCell = SpreadGetFont(h, nDimColName, nTimbTransferRowCt)) {
                LOGFONT lf{};
                if (GetObject(hCell, sizeof lf, &lf) != 0) {
                    lf.lfUnderline = TRUE;
                    m_fontUnderline.CreateFontIndirect(&lf);
                }
            }
        if (m_fontUnderline.GetSafeHandle() != nullptr)
            SpreadSetFont(h, nDimColName, nTimbTransferRowCt, (HFONT)m_fontUnderline.GetSafeHandle(), FALSE);
        // Both arrays run in column order: depth, grade, lock, max. A flag that is the same in all
        // records shows as 0 or 1, a differing one as 2.
        const bool abCommon[4] = {bCommonActive(m_aDimRecords), bCommonGradeActive(m_aDimRecords),
                                  bCommonLockActive(m_aDimRecords), bCommonMaxDimActive(m_aDimRecords)};
        const CRDimensions* p0 = pDims(m_aDimRecords[0]);
        const int anFlags[4] = {p0->m_bActive, p0->m_bGradeActive, p0->m_bLockActive, p0->m_bMaxDimActive};
        for (int i = 0; i < 4; ++i) {
            m_gridDim.vSetCellCheckBox(nDimColDepth + i, nTimbTransferRowCt, true);
            m_gridDim.vSetCellCheck(nDimColDepth + i, nTimbTransferRowCt, abCommon[i] ? (anFlags[i] ? 1 : 0) : 2);
        }
    }
    for (INT_PTR r = 0; r < aIds.GetSize(); ++r) {
        const int nId = aIds[r], nRow = int(r) + 2;
        const CRDimensions* pFirst = nullptr;
        // A record with own values can name an id it has no item for, so it qualifies as well. The
        // values below still depend on what the common-value helpers find.
        for (INT_PTR i = 0; i < m_aDimRecords.GetSize() && pFirst == nullptr; ++i)
            if (pDims(m_aDimRecords[i])->bHasItem(nId) || pDims(m_aDimRecords[i])->m_bOwnValues)
                pFirst = pDims(m_aDimRecords[i]);
        SpreadSetData(h, nDimColId, nRow, strNumber(nId));
        if (pFirst != nullptr)
            SpreadSetData(h, nDimColName, nRow, strDimName(*pFirst, nId, pDoc));
        int n = 0;
        // A depth of 0 is shown as an empty cell, and vWriteRows takes an empty cell as no change.
        // The maximum below works the same way.
        if (bCommonDepth(nId, m_aDimRecords, n) && n > 0)
            SpreadSetData(h, nDimColDepth, nRow, strNumber(n));
        CString strGrade;
        if (bCommonGrade(nId, m_aDimRecords, strGrade))
            SpreadSetData(h, nDimColGrade, nRow, strGrade);
        // Without an item for this id in any record the lock cell gets no selection, so no default
        // code is suggested.
        bool bAny = false;
        for (INT_PTR i = 0; i < m_aDimRecords.GetSize() && !bAny; ++i)
            bAny = pDims(m_aDimRecords[i])->bHasItem(nId);
        // Stored lock codes start at -1, combo positions at 0: code -1 is position 0 and code 1 is
        // position 2. vWriteRows subtracts the 1 again.
        if (bAny && bCommonLockCode(nId, m_aDimRecords, n))
            m_gridDim.vSetComboSel(nDimColLock, nRow, n + 1);
        if (bCommonMaxDepth(nId, m_aDimRecords, n) && n > 0)
            SpreadSetData(h, nDimColMax, nRow, strNumber(n));
    }
    // Has to wait until the switches in row 1 are set, since each column takes its lock from its
    // own switch.
    for (int nCol = nDimColDepth; nCol <= nDimColMax; ++nCol)
        vSetDimColumnLock(nCol);
}

// A column whose transfer switch is off is not the design program's.
void CRTrussTimb::vSetDimColumnLock(int nCol)
{
    using namespace kvtrusstimb;
    const HWND h = m_gridDim.m_hWnd;
    // Only a clear 0 locks the column. The mixed state 2 leaves the cells open, so a value can be
    // typed for all members while their switches differ.
    const bool bLock = m_gridDim.nGetCellCheck(nCol, nTimbTransferRowCt) == 0;
    for (int nRow = nTimbTransferRowCt + 1; nRow <= SpreadGetMaxRows(h); ++nRow)
        SpreadSetLock(h, nCol, nRow, bLock);
    // The switch itself stays unlocked, or a column once turned off could not be turned on again.
    SpreadSetLock(h, nCol, nTimbTransferRowCt, FALSE);
}

int CRTrussTimb::nHipEndMode(int s) const
{
    using namespace kvtrusstimb;
    CRTrussSheet* pSheet = pGetSheet();
    if (pSheet == nullptr)
        return s;
    // Each member votes for mode 0 or 1. Agreement gives that mode, a split vote gives -1, and
    // with no members the girder state s is returned as it came.
    bool bMode0 = false, bMode1 = false;
    for (INT_PTR i = 0; i < pSheet->m_aTrusses.GetSize(); ++i) {
        const CRTruss& t = *pSheet->m_aTrusses.pGetTruss(i);
        const int f = t.m_Type.m_nFamily, v = t.m_Type.m_nVariant;
        // With s at -1 only family 0, variants 1 and 5, are treated as hip members. A known girder
        // state widens this to all of family 0 and to variants 1 and 5 of every family.
        bool bHip = f == 0 && (v == 1 || v == 5);
        if (s != -1)
            bHip = bHip || f == 0 || v == 1 || v == 5;
        bool bOne = false;
        if (bHip) {
            // If the method answers 1, the member itself decides: a return, or a design name that
            // differs from the mark apart from case, gives mode 1. For other answers the result is
            // 0, except that answer 0 with s equal to 1 gives 1.
            const int nAnswer = nHipMethodAnswer(pGetActiveDoc(), t);
            if (nAnswer == 1)
                bOne = t.bHasReturn() || t.m_strDesignName.CompareNoCase(t.m_strMark) != 0;
            else if (s != -1)
                bOne = nAnswer == 0 && s == 1;
        }
        else
            bOne = s == -1 ? t.bHasReturn() : s == 1;
        (bOne ? bMode1 : bMode0) = true;
    }
    if (bMode0 && bMode1)
        return -1;
    if (bMode0 || bMode1)
        return bMode1 ? 1 : 0;
    return s;
}

void CRTrussTimb::vShowDimRows(int nTypeIndex, int nGirder)
{
    using namespace kvtrusstimb;
    const HWND h = m_gridDim.m_hWnd;
    CKapDoc* pDoc = pGetActiveDoc();
    if (h == nullptr || pDoc == nullptr)
        return;
    const bool bAttic = m_nAtticState == 1;
    if (m_bDefaults) {
        for (int nRow = nTimbTransferRowCt + 1; nRow <= SpreadGetMaxRows(h); ++nRow)
            SpreadShowRow(h, nRow, bDefaultDimShown(std::atoi(m_gridDim.strGetCellText(nDimColId, nRow)), pDoc, bAttic));
        return;
    }
    // Records without own values number their items differently, so the size rules cannot judge
    // their ids and the rows stay as they are.
    if (m_bAnyOrdinaryDims)
        return;
    CRTrussSheet* pSheet = pGetSheet();
    if (pSheet == nullptr)
        return;
    const int nMode = nHipEndMode(nGirder);
    // A type chosen in the sheet stands for all members. With -1 the distinct types of the members
    // are collected, and a row stays visible if its size applies to at least one of them.
    CArray<int, int> aTypes;
    if (nTypeIndex >= 0)
        aTypes.Add(nRuleTypeIndex(pDoc, nTypeIndex));
    else
        for (INT_PTR i = 0; i < pSheet->m_aTrusses.GetSize(); ++i) {
            const CRTruss& t = *pSheet->m_aTrusses.pGetTruss(i);
            vAddUnique(aTypes, nGetFlatTypeIndex(t.m_Type.m_nFamily, t.m_Type.m_nVariant));
        }
    for (int nRow = nTimbTransferRowCt + 1; nRow <= SpreadGetMaxRows(h); ++nRow) {
        const int nId = std::atoi(m_gridDim.strGetCellText(nDimColId, nRow));
        bool bShow = false;
        for (INT_PTR i = 0; i < aTypes.GetSize() && !bShow; ++i)
            bShow = bDimApplies(nId, aTypes[i], nMode, bAttic);
        SpreadShowRow(h, nRow, bShow);
    }
}

// The wall-panel sizes belong to the wall-panel page, and a floor project
// only frames floors.
void CRTrussTimb::vHideDefaultsOnlyRows()
{
    using namespace kvtrusstimb;
    CKapDoc* pDoc = pGetActiveDoc();
    if (!m_bDefaults || pDoc == nullptr)
        return;
    const HWND h = m_gridDim.m_hWnd;
    const bool bFloor = pDoc->bIsRestricted();
    for (int nRow = nTimbTransferRowCt + 1; nRow <= SpreadGetMaxRows(h); ++nRow) {
        const int nId = std::atoi(m_gridDim.strGetCellText(nDimColId, nRow));
        if (nId == 33 || nId == 34 || nId == 39 || nId == 40)
            SpreadShowRow(h, nRow, FALSE);
        // Id 38 is the one row that this method can also bring back: shown in a floor project,
        // hidden in others.
        if (nId == 38)
            SpreadShowRow(h, nRow, bFloor);
        if (bFloor) {
            // In a floor project ids outside this list are hidden. Those inside it keep the state
            // they already have, so being listed does not by itself show a row.
            bool bFloorId = false;
            for (int n : {14, 26, 30, 38, 41, 42, 48, 49, 50})
                bFloorId = bFloorId || n == nId;
            if (!bFloorId)
                SpreadShowRow(h, nRow, FALSE);
        }
    }
}

// A loose-timber member whose size rule takes its depth from the main truss
// or one size up gets its depth from that rule, never from this grid.
void CRTrussTimb::vLockDepthsByMember()
{
    using namespace kvtrusstimb;
    const HWND h = m_gridDim.m_hWnd;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || SpreadGetMaxRows(h) <= nTimbTransferRowCt)
        return;
    const CRFormats* pFormats = pDoc->pGetFormats();
    // Members get these locks only if the first data row is id 0. Empty text has to be tested
    // separately, since atoi turns it into 0 as well. Past this point pFormats is not null in
    // member mode; the defaults branch does not use it.
    if (!m_bDefaults && (std::atoi(m_gridDim.strGetCellText(nDimColId, nTimbTransferRowCt + 1)) != 0 ||
                         m_gridDim.strGetCellText(nDimColId, nTimbTransferRowCt + 1).IsEmpty() || pFormats == nullptr))
        return;
    for (int nRow = nTimbTransferRowCt + 1; nRow <= SpreadGetMaxRows(h); ++nRow) {
        // A negative result means that no loose-timber rule belongs to this size, so its lock is
        // left as the column switch set it.
        const int nMember = nTimberVariantOfDim(std::atoi(m_gridDim.strGetCellText(nDimColId, nRow)));
        if (nMember < 0)
            continue;
        if (m_bDefaults)
        {
            // The sheet holds the rules as the infill page left them.
            const auto* pPref = dynamic_cast<const CRTrussPref*>(m_pSheet);
            // Sets the lock both ways, so a repeated call after a rule change can open the cell
            // again. In a sheet of another class the cell is left open.
            SpreadSetLock(h, nDimColDepth, nRow, pPref != nullptr && !pPref->bFollowsMaterial(nMember));
        }
        else if (nMember < pFormats->nGetAlternativeCount() && pFormats->nGetAlternative(nMember) != 0)
            SpreadSetLock(h, nDimColDepth, nRow, TRUE);
    }
}

LRESULT CRTrussTimb::OnQuerySiblings(WPARAM wParam, LPARAM lParam)
{
    using namespace kvtrusstimb;
    // Type and girder travel as the two halves of lParam. The cast to short restores negative
    // values: 0xFFFF becomes -1, which means no single type or girder state.
    if (wParam == kvtrusstimb::nTimbQueryTypeChangedCt && m_hWnd != nullptr)
        vShowDimRows((short)LOWORD(lParam), (short)HIWORD(lParam));
    // Zero lets the property sheet pass the query on to the next page; any other value would end
    // the round here.
    return 0;
}

LRESULT CRTrussTimb::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    using namespace kvtrusstimb;
    const int nGrid = (int)LOWORD(wParam);
    if (lParam != 0 && nGrid == nTimbDimGridIdCt && m_gridDim.m_hWnd != nullptr) {
        // Messages that do not come from a grid can have the same low word in wParam, so the
        // message code must be tested before pCell is read.
        const auto* pCell = (const SPREAD_CELL*)lParam;
        if (message == SPM_CLICK && pCell->Row == nTimbTransferRowCt && pCell->Col >= nDimColDepth &&
            pCell->Col <= nDimColMax) {
            const int nState = m_gridDim.nGetCellCheck(pCell->Col, nTimbTransferRowCt);
            // The page steps the switch itself. With several members it runs 0, 1, 2, 0, where 2
            // leaves each member's flag alone; otherwise (1 + 1) % 2 goes straight back to 0.
            m_gridDim.vSetCellCheck(pCell->Col, nTimbTransferRowCt, (nState + 1) % (m_bSeveral ? 3 : 2));
            vSetDimColumnLock(pCell->Col);
            return 1;
        }
        // Keeps the maximum from falling below the depth: with a maximum of 195, typing a depth of
        // 220 raises it to 220. An empty maximum stays empty, and lowering the depth does not
        // lower it.
        if (message == SPM_DATACHANGE && pCell->Col == nDimColDepth && pCell->Row > nTimbTransferRowCt) {
            double dDepth = 0.0, dMax = 0.0;
            if (bReadCell(m_gridDim, nDimColMax, pCell->Row, dMax) &&
                bReadCell(m_gridDim, nDimColDepth, pCell->Row, dDepth) && dDepth > dMax)
                SpreadSetData(m_gridDim.m_hWnd, nDimColMax, pCell->Row, m_gridDim.strGetCellText(nDimColDepth, pCell->Row));
        }
    }
    if (lParam != 0 && nGrid == nTimbBraceGridIdCt && m_gridBrace.m_hWnd != nullptr) {
        const auto* pCell = (const SPREAD_CELL*)lParam;
        // A new code may open or close the value cell of its row, so the lock is worked out again
        // at once.
        if ((message == SPM_COMBOSELCHANGE || message == SPM_DATACHANGE) && pCell->Col == nBraceColCode &&
            pCell->Row >= 1)
            vSetBraceValueLock(pCell->Row);
    }
    return CRPropPage::WindowProc(message, wParam, lParam);
}

BOOL CRTrussTimb::OnSetActive()
{
    using namespace kvtrusstimb;
    const BOOL bResult = CRPropPage::OnSetActive();
    CKapDoc* pDoc = pGetActiveDoc();
    // Evaluated on each activation, because design files may have come or gone while another page
    // was in front.
    if (m_bDefaults)
        vEnableAllocateButton(m_pSheet, pDoc);
    return bResult;
}

void CRTrussTimb::OnSmallSpan()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (!m_bDefaults || pDoc == nullptr)
        return;
    CRSmallSpanDlg dlg(pDoc->pGetCommon(), this);
    dlg.DoModal();
}

void CRTrussTimb::vWriteRows(CRTrussAr* pTrusses, bool bLockReset)
{
    using namespace kvtrusstimb;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || m_gridBrace.m_hWnd == nullptr || m_gridDim.m_hWnd == nullptr)
        return;
    // A null list stands for the project's own records and becomes a single null target, so the
    // loops below serve both cases. The lambdas choose the record, and resetting the design state
    // does nothing for the null target.
    std::vector<CRTruss*> aTargets;
    if (pTrusses == nullptr)
        aTargets.push_back(nullptr);
    else
        for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
            aTargets.push_back(pTrusses->pGetTruss(i));
    auto bracing = [pDoc](CRTruss* p) -> CRBracing& { return p != nullptr ? p->m_Bracing : *pDoc->pGetBracing(); };
    auto dims = [pDoc](CRTruss* p) -> CRDimensions& { return p != nullptr ? p->m_Dimensions : *pDoc->pGetDimensions(); };
    auto reset = [](CRTruss* p) {
        if (p != nullptr)
            p->vResetDesignState();
    };

    // Transfer switches.
    if (const int n = (int)IsDlgButtonChecked(nTimbBraceTransferIdCt); bIsDefinite(n))
        for (CRTruss* p : aTargets)
            bracing(p).m_bActive = n == BST_CHECKED;
    for (int i = 0; i < 4; ++i) {
        const int n = m_gridDim.nGetCellCheck(nDimColDepth + i, nTimbTransferRowCt);
        // State 2 means that the members differ, so their flags are left untouched.
        if (n != 0 && n != 1)
            continue;
        for (CRTruss* p : aTargets) {
            CRDimensions& d = dims(p);
            int* apFlags[4] = {&d.m_bActive, &d.m_bGradeActive, &d.m_bLockActive, &d.m_bMaxDimActive};
            *apFlags[i] = n;
        }
    }

    // Brace rows.
    for (int nRow = 1; nRow <= SpreadGetMaxRows(m_gridBrace.m_hWnd); ++nRow) {
        const int nId = std::atoi(m_gridBrace.strGetCellText(nBraceColId, nRow));
        const int nKind = std::atoi(m_gridBrace.strGetCellText(nBraceColKind, nRow));
        int anCodes[4];
        const int nCodes = nBraceCodes(nKind, anCodes);
        const int nSel = m_gridBrace.nGetComboSel(nBraceColCode, nRow);
        double dValue = 0.0;
        const bool bValue = bReadCell(m_gridBrace, nBraceValueCol(nKind), nRow, dValue);
        const bool bStyleCell = !m_gridBrace.strGetCellText(nBraceColStyle, nRow).IsEmpty();
        const int nStyle = bStyleCell ? m_gridBrace.nGetComboSel(nBraceColStyle, nRow) : -1;
        for (CRTruss* p : aTargets) {
            CRBracing& b = bracing(p);
            // The grid shows the union of all ids; a member without the item is passed over rather
            // than given a new one.
            if (!b.bHasItem(nId))
                continue;
            if (nSel >= 0 && nSel < nCodes) {
                // The comparison has to come before the setter, or the change could no longer be
                // seen. Only a real change resets the design state, so pressing OK with equal
                // values keeps it.
                if (b.nGetItemValue(nId) != anCodes[nSel])
                    reset(p);
                b.vSetItemValue(nId, anCodes[nSel]);
            }
            if (bValue) {
                // Differences up to 0.1 are stored but do not count as a change to the design. A
                // new style, below, is stored without a reset too.
                if (std::fabs(b.dGetItemDouble(nId) - dValue) > 0.1)
                    reset(p);
                b.vSetItemDouble(nId, dValue);
            }
            if (nStyle >= 0)
                b.vSetItemExtra(nId, nStyle);
        }
    }

    // Dimension rows.
    for (int nRow = nTimbTransferRowCt + 1; nRow <= SpreadGetMaxRows(m_gridDim.m_hWnd); ++nRow) {
        const int nId = std::atoi(m_gridDim.strGetCellText(nDimColId, nRow));
        double dDepth = 0.0, dMax = 0.0;
        const bool bDepth = bReadCell(m_gridDim, nDimColDepth, nRow, dDepth);
        const bool bMax = bReadCell(m_gridDim, nDimColMax, nRow, dMax);
        // Rounded to the nearest whole number, with negatives raised to 0: 47.5 becomes 48 and -3
        // becomes 0. An unread cell gives 0 too, but bDepth and bMax keep that from being stored.
        const int nDepth = dDepth < 0.0 ? 0 : int(dDepth + 0.5);
        const int nMax = dMax < 0.0 ? 0 : int(dMax + 0.5);
        CString strGrade = m_gridDim.strGetCellText(nDimColGrade, nRow);
        const bool bGrade = !strGrade.IsEmpty();
        const int nLockSel = m_gridDim.nGetComboSel(nDimColLock, nRow);
        for (CRTruss* p : aTargets) {
            CRDimensions& d = dims(p);
            if (!d.bHasItem(nId))
                continue;
            if (bDepth) {
                if (d.nGetDim(nId) != nDepth)
                    reset(p);
                d.vSetDim(nId, nDepth);
            }
            if (bGrade)
                d.vSetGrade(nId, strGrade);
            if (nLockSel >= 0) {
                // Shifts the combo position back to the stored code, so position 0 writes -1. A
                // changed lock code resets the design state only when the caller asks for it:
                // allocation does, OK does not.
                if (bLockReset && d.nGetLockCode(nId) != nLockSel - 1)
                    reset(p);
                d.vSetItemExtra(nId, nLockSel - 1);
            }
            if (bMax) {
                if (d.nGetItemValue(nId) != nMax)
                    reset(p);
                d.vSetItemValue(nId, nMax);
            }
        }
    }
}

void CRTrussTimb::OnOK()
{
    using namespace kvtrusstimb;
    CRPropPage::OnOK();
    CKapDoc* pDoc = pGetActiveDoc();
    // A page without a window has empty grids and no buttons to read, so it must not write.
    if (!bMarkUnchanged() || m_hWnd == nullptr || bCheckFailed(pDoc != nullptr))
        return;
    CRTrussSheet* pSheet = pGetSheet();
    if (!m_bDefaults && bCheckFailed(pSheet != nullptr))
        return;
    CRTrussAr aWrite;
    if (!m_bDefaults) {
        // The two lists are filtered separately, because the filter drops undesigned members only
        // if the same list also has designed ones. Filtering them together could drop edited
        // members on account of others with the same mark.
        CRTrussAr aE(pSheet->m_aTrusses), aS(pSheet->m_aSameMark);
        vKeepDesignedMembers(aE, pDoc);
        vKeepDesignedMembers(aS, pDoc);
        aWrite.Append(aE);
        aWrite.Append(aS);
    }
    // 1. Wedge grade.
    if (const int n = (int)IsDlgButtonChecked(nTimbWedgeGradeIdCt); bIsDefinite(n)) {
        if (m_bDefaults)
            pDoc->pGetCommon()->vSetInt(nTimbSetWedgeGradeCt, n == BST_CHECKED ? 1 : 0);
        else
            for (INT_PTR i = 0; i < aWrite.GetSize(); ++i)
                aWrite.pGetTruss(i)->m_nSetting291 = short(n == BST_CHECKED ? 1 : 0);
    }
    // 2 to 5.
    vWriteRows(m_bDefaults ? nullptr : &aWrite, false);
}

void CRTrussTimb::vAllocateToUndesigned()
{
    using namespace kvtrusstimb;
    CKapDoc* pDoc = pGetActiveDoc();
    // The grids are the source of the values, so the page must exist; any answer but Yes changes
    // nothing.
    if (pDoc == nullptr || m_hWnd == nullptr ||
        AfxMessageBox(strLoad(nTimbAllocateQuestionCt), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CRTrussAr aTargets;
    CRTrussAr aProject;
    // Works on its own list of the project's members, not on the edited ones, and picks those for
    // which no design file exists.
    aProject.Append(*pDoc->pGetAllTrussAr());
    for (INT_PTR i = 0; i < aProject.GetSize(); ++i)
        if (!aProject.pGetTruss(i)->bDesignFileExists(pDoc))
            aTargets.Add(aProject.pGetTruss(i));
    // True here makes a changed lock code reset the design state as well.
    vWriteRows(&aTargets, true);
    // The diagonal hips take their own top chord size.
    if (pDoc->nGetCommonInt(nTimbSetDiagonalHipDimCt) != 0)
        for (INT_PTR i = 0; i < aTargets.GetSize(); ++i) {
            // Runs after the rows are written, so it copies the size just allocated. If id 25 was
            // written as 145 and id 0 as 120, a member of family 0, variant 2, ends with 145 in
            // both.
            CRTruss& t = *aTargets.pGetTruss(i);
            if (t.m_Type.m_nFamily == 0 && t.m_Type.m_nVariant == 2 && t.m_Dimensions.bHasItem(25))
                t.m_Dimensions.vSetDim(0, t.m_Dimensions.nGetDim(25));
        }
}

BEGIN_MESSAGE_MAP(CRSmallSpanDlg, CRDialog)
    ON_BN_CLICKED(kvtrusstimb::nTimbSmallSpanActiveIdCt, OnActive)
END_MESSAGE_MAP()

CRSmallSpanDlg::CRSmallSpanDlg(CRCommon* pCommon, CWnd* pParent)
    : CRDialog(kvtrusstimb::nTimbSmallSpanTemplateCt, pParent), m_pCommon(pCommon)
{
}

BOOL CRSmallSpanDlg::OnInitDialog()
{
    using namespace kvtrusstimb;
    CRDialog::OnInitDialog();
    if (bCheckFailed(m_pCommon != nullptr))
        return TRUE;
    m_editLimit.bSubclassEdit(nTimbSmallSpanLimitIdCt, this, kvtrusstimb::nTimbNumberKindCt);
    m_editDepth.bSubclassEdit(nTimbSmallSpanDepthIdCt, this, kvtrusstimb::nTimbNumberKindCt);
    // Both numbers are loaded even if the option is off, so switching it on brings back the last
    // values.
    m_editLimit.vSetValue(m_pCommon->dGetReal(nTimbRealSmallSpanLimitCt), 2);
    m_editDepth.vSetValue(m_pCommon->dGetReal(nTimbRealSmallSpanDepthCt), 2);
    CheckDlgButton(nTimbSmallSpanActiveIdCt, m_pCommon->nGetInt(nTimbSetSmallSpanActiveCt) == 1 ? BST_CHECKED : BST_UNCHECKED);
    // Called by hand, because setting the check in code sends no click; without it the edits would
    // not match the box at the start.
    OnActive();
    return TRUE;
}

void CRSmallSpanDlg::OnActive()
{
    using namespace kvtrusstimb;
    const BOOL bActive = IsDlgButtonChecked(nTimbSmallSpanActiveIdCt) == BST_CHECKED;
    for (int nID : {nTimbSmallSpanLimitIdCt, nTimbSmallSpanDepthIdCt})
        if (CWnd* pEdit = GetDlgItem(nID))
            pEdit->EnableWindow(bActive);
}

void CRSmallSpanDlg::OnOK()
{
    using namespace kvtrusstimb;
    if (m_pCommon != nullptr) {
        // Nothing reaches the project settings before this point, so cancelling leaves them as
        // they were.
        m_pCommon->vSetInt(nTimbSetSmallSpanActiveCt, IsDlgButtonChecked(nTimbSmallSpanActiveIdCt) == BST_CHECKED ? 1 : 0);
        double d = 0.0;
        // An edit that yields no number leaves its stored setting alone. The numbers are saved
        // even with the option off.
        if (m_editLimit.bGetValue(d))
            m_pCommon->vSetReal(nTimbRealSmallSpanLimitCt, d);
        if (m_editDepth.bGetValue(d))
            m_pCommon->vSetReal(nTimbRealSmallSpanDepthCt, d);
    }
    CRDialog::OnOK();
}
