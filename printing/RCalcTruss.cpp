// The Truss page of the quotation: one row per mark with its costs per
// piece, grouped by member type with subtotals, and the sheet's totals.
#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussCounts.h"
#include "designlink/TrussMarks.h"
#include "dialogs/RDragListCtrl.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/spread/SS32D25.h"
#include "platform/win32/WinProfile.h"
#include "printing/DesignProjectFile.h"
#include "printing/QuoteQuantities.h"
#include "printing/QuoteValues.h"
#include "printing/TextHelpers.h"
#include "runtime/SplitText.h"
#include "trussprops/RPricing.h"
#include "printing/RCalcSheet.h"
#include "roofgen/RRunSet.h"
#include "trussdata/RFormats.h"
#include "trussprops/RQuoRecords.h"
#include "truss/Truss.h"

#include <cstdlib>
#include <iterator>

namespace kvcalctruss {

constexpr int nTrussGrid = 1033;
constexpr UINT IDS_TRUSS_HEADERS = 63048;
constexpr UINT IDS_INFILL = 64480;
constexpr UINT IDS_VALLEY = 61913;
constexpr UINT IDS_METALWORK = 64648;
// Columns 3 to 12 between these hold the costs per piece. The kind column is hidden; it takes "0"
// for a truss, "1" for metalwork and "2" for a wall panel.
constexpr int TCOL_MARK = 1, TCOL_QTY = 2, TCOL_TOTAL = 13, TCOL_KIND = 14;
// The tag is kept as the row's user data. Truss, group and metalwork lines are given none and are
// read as TAG_ROW; the two subtotal tags decide which total of the sheet a block is added to.
constexpr long TAG_ROW = 0, TAG_SUBTOTAL = 1, TAG_METALWORK = 2;

// Widths and kinds of columns 1 to 13. The hidden column 14 has no entry, so the layout is called
// with 13.
const GSpreadColumn aTrussColumns[13] = {
    {0.07f, 1, 0},       {0.05f, 4096, 9},  {0.072f, 4096, 9}, {0.072f, 4096, 9}, {0.072f, 4096, 9},
    {0.072f, 4096, 9},   {0.072f, 4096, 9}, {0.072f, 4096, 9}, {0.072f, 4096, 9}, {0.075f, 4096, 9},
    {0.08f, 4096, 9},    {0.095f, 4096, 9}, {0.095f, 4096, 9},
};

// The cost columns in the order of the stored row's values 1 to 10.
constexpr int anValueCol[11] = {0, 3, 4, 5, 8, 9, 6, 7, 10, 11, 12};

// Ties each check box to its key in the "Quote" section of the ini file. OnInitDialog reads the
// settings through this table, using the default for a missing key, and OnOK writes them back.
const struct
{
    int nId;
    const char* pszKey;
    int nDefault;
} aBoxes[] = {{1506, "ShowTrusses", 1}, {1507, "ShowGroups", 1},  {1508, "ShowTreatment", 1},
              {2068, "ShowCut", 0},     {2067, "ShowPress", 0}, {2095, "ShowWPanArea", 0}};

CString strTrussText(UINT nId)
{
    CString s;
    s.LoadString(nId);
    return s;
}

// The format must hold exactly one floating-point specifier, since d is the sole argument.
CString strTrussFormat(const char* pszFormat, double d)
{
    CString s;
    s.Format(pszFormat, d);
    return s;
}

// The format of a cost column.
CString strCost(int nCol, double d)
{
    if (nCol == 4)
        return strTrussFormat(strGetPlatePriceFormat(), d);
    // Cutting, pressing and area columns get three decimals, the rest two: 1.5 becomes "1.500" in
    // column 8 and "1.50" in column 12. The totals are later computed from the cells, so this also
    // sets the precision they work with.
    return strTrussFormat(nCol >= 6 && nCol <= 11 ? "%.3f" : "%.2f", d);
}

// Puts design prices into the index order of CRQuoTruss::m_adValue, so that later code can treat
// designed and stored marks alike. Index 0 is unused and isn't written.
void vToValues(const CRDesignPrices& p, double v[11])
{
    v[1] = p.dTimber;
    v[2] = p.dPlate;
    v[3] = p.dTreatment;
    v[4] = p.dPressSetup;
    v[5] = p.dPressing;
    v[6] = p.dCutSetup;
    v[7] = p.dCutting;
    v[8] = p.dArea;
    v[9] = p.dOpeningArea;
    v[10] = p.dPrice;
}

// Family 0 lists its variants in the order 0, 1, 5, 2, 3, 6, 7 ... and
// leaves the valley trusses (variant 4) to their sets.
void vGetVariantOrder(int nFamily, int nCount, CArray<int, int>& aOrder)
{
    if (nFamily != 0) {
        for (int v = 0; v < nCount; ++v)
            aOrder.Add(v);
        return;
    }
    // Variants beyond the count are dropped without upsetting the order: a count of 4 gives 0, 1,
    // 2, 3, and a count of 8 gives 0, 1, 5, 2, 3, 6, 7.
    for (int v : {0, 1, 5, 2, 3})
        if (v < nCount)
            aOrder.Add(v);
    for (int v = 6; v < nCount; ++v)
        aOrder.Add(v);
}

} // namespace kvcalctruss

using namespace kvcalctruss;

BEGIN_MESSAGE_MAP(CRCalcTruss, CRCalcPage)
    ON_BN_CLICKED(1506, OnShowOptions)
    ON_BN_CLICKED(1507, OnShowOptions)
    ON_BN_CLICKED(1508, OnShowOptions)
    ON_BN_CLICKED(2067, OnShowOptions)
    ON_BN_CLICKED(2068, OnShowOptions)
    ON_BN_CLICKED(2095, OnShowOptions)
    ON_WM_SIZE()
END_MESSAGE_MAP()

void CRCalcTruss::vLayoutColumns()
{
    // The truss grid must be fitted before the base method runs. The base sets m_bLaidOut, and
    // with that set this grid would never be given its header texts.
    if (m_grid.m_hWnd != nullptr)
        m_grid.vFitColumns(aTrussColumns, 13, m_bLaidOut ? nullptr : LPCTSTR(strTrussText(IDS_TRUSS_HEADERS)), m_bLaidOut ? TRUE : FALSE);
    CRCalcPage::vLayoutColumns();
}

// Expects v to be filled from index 1 to 10. It changes cells alone; the row total in column 13
// and the subtotals come from vRecalculate.
void CRCalcTruss::vWriteCosts(int nRow, const double v[11], bool bWallPanel)
{
    const HWND h = m_grid.m_hWnd;
    for (int i = 1; i <= 10; ++i) {
        // The stored order and the column order differ: value 4, the press set-up, goes to column
        // 8, while value 6, the cut set-up, goes to column 6.
        const int nCol = anValueCol[i];
        // The area columns have a meaning for wall panels alone. For other rows the cell keeps
        // what it held.
        if ((nCol == 10 || nCol == 11) && !bWallPanel)
            continue;
        SpreadSetData(h, nCol, nRow, strCost(nCol, v[i]));
    }
}

// Grows the grid and never shrinks it. OnInitDialog cuts it to the rows really used when the
// filling is done.
void CRCalcTruss::vGrowTo(int nRow)
{
    if (SpreadGetMaxRows(m_grid.m_hWnd) < nRow)
        SpreadSetMaxRows(m_grid.m_hWnd, nRow);
}

// Writes the name and the tag; the amounts are filled in by vRecalculate, which finds the row by
// its tag. The row has to stand directly below the rows it sums.
void CRCalcTruss::vSubtotalRow(int nRow, const CString& strName, long lTag)
{
    const HWND h = m_grid.m_hWnd;
    vGrowTo(nRow);
    SpreadSetData(h, TCOL_MARK, nRow, strName);
    SpreadSetLock(h, SP_ALL, nRow, TRUE);
    SpreadSetRowUserData(h, nRow, lTag);
    // An empty header text keeps the subtotal out of the running numbers.
    SpreadSetData(h, 0, nRow, "");
    if (m_fontUnderlined.m_hObject != nullptr)
        SpreadSetFont(h, SP_ALL, nRow, HFONT(m_fontUnderlined.m_hObject), FALSE);
}

void CRCalcTruss::vFillMetalworkRow(int nRow, const CString& strKey, const CString& strDescription, int nCount)
{
    const HWND h = m_grid.m_hWnd;
    vGrowTo(nRow);
    // Remembers the topmost metalwork line, by which OnOK leaves these lines out of the stored
    // rows.
    if (m_nFirstMetalworkRow == 0 || nRow < m_nFirstMetalworkRow)
        m_nFirstMetalworkRow = nRow;
    SpreadSetData(h, TCOL_KIND, nRow, "1");
    SpreadSetData(h, TCOL_MARK, nRow, strDescription);
    CString s;
    s.Format("%d", nCount);
    SpreadSetData(h, TCOL_QTY, nRow, s);
    SpreadSetLock(h, SP_ALL, nRow, TRUE);
    CKapDoc* pDoc = pGetActiveDoc();
    double dUnit = 0.0;
    if (pDoc != nullptr) {
        char szValue[256] = {};
        GetPrivateProfileString("MetalWork", strKey, "", szValue, sizeof szValue, strGetDesignProjectFile(pDoc));
        CStringArray aItems;
        vSplitByChar(szValue, ',', aItems, TRUE);
        // The entry is a comma-separated list whose first two items are the price and a surcharge
        // in percent. With fewer than three items, or no entry at all, the unit price stays 0.00.
        if (aItems.GetSize() > 2) {
            const double dPrice = std::atof(aItems[0]);
            const double dSurcharge = std::atof(aItems[1]);
            // The metalwork percentage of the project's pricing as a fraction, so 15 becomes 0.15.
            // Without pricing it is 0.
            const double dShare =
                pDoc->pGetPricing() != nullptr ? pDoc->pGetPricing()->pGetAt(ePricingMetalwork)->m_dValue / 100.0 : 0.0;
            // The surcharge is added before the profit function is applied: a price of 10 with a
            // surcharge of 20 goes in as 12.
            dUnit = pGetProfitFunction(pDoc)(dPrice * (1.0 + dSurcharge / 100.0), dShare);
        }
    }
    s.Format("%.2f", dUnit);
    // Column 12 is the price per piece for trusses as well, so vRecalculate can multiply metalwork
    // by its quantity in the same way.
    SpreadSetData(h, 12, nRow, s);
}

// Writes one mark with its costs per piece. The quantity must already include the project
// multiplier, since nothing here applies it.
void CRCalcTruss::vFillTrussRow(int nRow, const CString& strMark, int nQuantity, bool bLadder, bool bWallPanel)
{
    const HWND h = m_grid.m_hWnd;
    vGrowTo(nRow);
    SpreadSetData(h, TCOL_KIND, nRow, bWallPanel ? "2" : "0");
    SpreadSetData(h, TCOL_MARK, nRow, strMark);
    CString strQuantity;
    strQuantity.Format("%d", nQuantity);
    SpreadSetData(h, TCOL_QTY, nRow, strQuantity);
    double v[11] = {};
    const CRQuoTruss* pStored = nullptr;
    // A mark without a design can be priced by hand: its mark, quantity and total are locked and
    // its cost cells stay open. A designed mark is locked across the whole row, as its costs come
    // from the design.
    if (nIsDesignedMark(strMark) < 1) {
        for (int nCol : {TCOL_MARK, TCOL_QTY, TCOL_TOTAL})
            SpreadSetLock(h, nCol, nRow, TRUE);
        pStored = pFindQuoTruss(strMark);
    }
    else
        SpreadSetLock(h, SP_ALL, nRow, TRUE);
    if (pStored != nullptr)
        for (int i = 1; i <= 10; ++i)
            v[i] = pStored->m_adValue[i];
    else {
        // Reached by designed marks and by undesigned ones that have no stored row yet. The ladder
        // flag asks for the prices of the ladder instead of the truss itself.
        CRDesignPrices prices;
        vReadTrussPrices(strMark, prices, bLadder);
        vToValues(prices, v);
    }
    vWriteCosts(nRow, v, bWallPanel);
}

// Fills the grid from top to bottom: project groups, trusses by family and variant, valley sets,
// infill and metalwork. nRow is the last row written, so each section starts with ++nRow. Totals,
// check boxes and column display come afterwards because they work on the finished rows.
BOOL CRCalcTruss::OnInitDialog()
{
    CWaitCursor wait;
    vAddResizable(nTrussGrid, 15);
    vAddResizable(1236, 11);
    CRCalcPage::OnInitDialog();
    m_grid.SubclassDlgItem(nTrussGrid, this);
    const HWND h = m_grid.m_hWnd;
    SpreadSetMaxCols(h, 14);
    static const GSpreadSwitch aSwitches[] = {{10, FALSE}, {15, TRUE}, {1, TRUE}, {22, TRUE},
                                              {19, TRUE},  {4, TRUE},  {3, TRUE}};
    m_grid.vSetSwitches(aSwitches, int(std::size(aSwitches)));
    // Both grids have to be attached by now, or the layout would skip them and their headers.
    vLayoutColumns();
    m_grid.vScaleColWidth(0, 2.0);
    SpreadShowCol(h, TCOL_KIND, FALSE);
    SpreadSetLockColor(h, RGB(255, 255, 255), RGB(0, 0, 255));
    // The underlined font is made from the grid's own, in normal weight. If the grid reports no
    // font, m_hObject stays null and the rows keep their usual look.
    if (HFONT hFont = SpreadGetFont(h, 1, 1)) {
        LOGFONT lf {};
        CFont::FromHandle(hFont)->GetLogFont(&lf);
        lf.lfWeight = 400;
        lf.lfUnderline = 1;
        m_fontUnderlined.CreateFontIndirect(&lf);
    }

    CKapDoc* pDoc = pGetActiveDoc();
    int nRow = 0;
    m_nFirstMetalworkRow = 0;
    if (pDoc != nullptr) {
        const int nMultiplier = pDoc->nGetCommonInt(155);
        CObArray aTrusses;
        // The pointers are copied into a local array because vSumGroups takes the members of a
        // group out of it. The document's array stays whole, and the sections below list marks
        // from what is left.
        aTrusses.Append(*pDoc->pGetAllTrussAr());
        vSortTrussesByZqpName(aTrusses);
        CStringArray aGroups;
        vGetTrussGroups(aTrusses, aGroups);

        // Project groups: one row each, summed over their trusses.
        for (INT_PTR g = 0; g < aGroups.GetSize(); ++g) {
            double v[11] = {};
            bool bWallPanel = false;
            vSumGroups(aTrusses, aGroups[g], v, bWallPanel);
            vGrowTo(++nRow);
            // The group name goes into all 14 columns first; quantity and costs then overwrite
            // their own cells.
            for (int nCol = 1; nCol <= 14; ++nCol)
                SpreadSetData(h, nCol, nRow, aGroups[g]);
            CString strQuantity;
            // The sums already cover all pieces of the group, so the quantity is the project
            // multiplier alone. Two trusses of 3 pieces at 10 each sum to 60, and a multiplier of
            // 2 makes the row total 120.
            strQuantity.Format("%d", nMultiplier);
            SpreadSetData(h, TCOL_QTY, nRow, strQuantity);
            if (nIsDesignedMark(aGroups[g]) >= 1)
                SpreadSetLock(h, SP_ALL, nRow, TRUE);
            else {
                for (int nCol : {TCOL_MARK, TCOL_QTY, TCOL_TOTAL})
                    SpreadSetLock(h, nCol, nRow, TRUE);
                // For a group without a design, values entered and saved earlier take the place of
                // the computed sums.
                if (const CRQuoTruss* pStored = pFindQuoTruss(aGroups[g]))
                    for (int k = 1; k <= 10; ++k)
                        v[k] = pStored->m_adValue[k];
            }
            vWriteCosts(nRow, v, bWallPanel);
            if (m_fontUnderlined.m_hObject != nullptr)
                SpreadSetFont(h, SP_ALL, nRow, HFONT(m_fontUnderlined.m_hObject), FALSE);
        }

        CStringArray aMarks;
        // Only trusses outside the groups are left here. aQuantities runs parallel to aMarks, so
        // neither may be sorted or shortened on its own.
        vGetTrussMarks(aTrusses, aMarks);
        CArray<short, short> aQuantities;
        vGetMarkQuantities(aMarks, aTrusses, aQuantities);
        const CRTrussAr& aAll = *pDoc->pGetAllTrussAr();
        int nNumber = 0;
        // Numbers the truss rows through all families, valley sets and infill; group and subtotal
        // rows don't take a number.
        auto vNumber = [&](int nAt) {
            CString s;
            s.Format("%i", ++nNumber);
            SpreadSetData(h, 0, nAt, s);
        };
        CRFormats* pFormats = pDoc->pGetFormats();
        for (int nFamily = 0; nFamily <= 12; ++nFamily) {
            // Family 5 is the infill, which gets its own section further down.
            if (nFamily == 5)
                continue;
            CArray<int, int> aVariants;
            // Without formats the variant count is 0 and no family lists anything.
            vGetVariantOrder(nFamily, pFormats != nullptr ? pFormats->nGetVariantCount(nFamily) : 0, aVariants);
            for (INT_PTR iv = 0; iv < aVariants.GetSize(); ++iv) {
                const int nVariant = aVariants[iv];
                bool bListed = false;
                for (INT_PTR m = 0; m < aMarks.GetSize(); ++m) {
                    CRTruss* pTruss = pFindTrussByName(aMarks[m], aAll, 0, false);
                    if (pTruss == nullptr || pTruss->nGetQuantity(true, 0) == 0)
                        continue;
                    bool bLadder = false;
                    // A truss of another family can carry ladders. Its mark then appears under
                    // family 6 too, with the multiple count as its quantity, provided at least one
                    // truss of the mark is a multiple.
                    if (nFamily == 6 && pTruss->m_Type.m_nFamily != 6 && pTruss->nGetMultipleCount() >= 1) {
                        CObArray aOfMark;
                        vGetTrussesByMark(aAll, aMarks[m], aOfMark);
                        for (INT_PTR k = 0; k < aOfMark.GetSize() && !bLadder; ++k)
                            bLadder = static_cast<CRTruss*>(aOfMark[k])->bIsMultiple();
                    }
                    const bool bOwnType = pTruss->m_Type.m_nFamily == nFamily && pTruss->m_Type.m_nVariant == nVariant;
                    if (!bOwnType && !bLadder)
                        continue;
                    // Both quantities are for one project unit and are scaled up: a multiple count
                    // of 3 with a multiplier of 2 gives 6.
                    const int nQuantity = short(bLadder ? pTruss->nGetMultipleCount() * nMultiplier
                                                        : aQuantities[m] * nMultiplier);
                    vFillTrussRow(++nRow, aMarks[m], nQuantity, bLadder, pTruss->m_Type.m_nFamily == 9);
                    vNumber(nRow);
                    bListed = true;
                }
                // pFormats can't be null here, because a row is listed only when it supplied a
                // variant count above 0.
                if (bListed)
                    vSubtotalRow(++nRow, pFormats->GetTypeName(nFamily, nVariant), TAG_SUBTOTAL);
            }
        }

        // The valley trusses go by valley set: a row per mark of the set with
        // the set's own pieces, then the set's subtotal.
        CObArray aValleyTrusses;
        // Variant 4 of family 0 was left out by vGetVariantOrder, so these trusses haven't been
        // listed yet. They are taken from the reduced array, which keeps members of project groups
        // out.
        vGetTrussesByType(aTrusses, 0, 4, aValleyTrusses);
        CRTrussAr aValleys;
        aValleys.Append(aValleyTrusses);
        CGCArray<CRValleySet> aSets;
        vBuildValleySets(pDoc, aValleys, aSets);
        for (INT_PTR v = 0; v < aSets.GetSize(); ++v) {
            CRValleySet* pSet = aSets[v];
            if (pSet == nullptr || pSet->m_aTrusses.GetSize() == 0)
                continue;
            CStringArray aSetMarks;
            vGetTrussMarks(pSet->m_aTrusses, aSetMarks);
            vSortStringsNumeric(aSetMarks);
            bool bListed = false;
            for (INT_PTR m = 0; m < aSetMarks.GetSize(); ++m) {
                CRTruss* pFirst = pFindTrussByName(aSetMarks[m], pSet->m_aTrusses, 0, false);
                if (pFirst == nullptr || pFirst->nGetQuantity(true, 0) == 0)
                    continue;
                // Counts the trusses of this set alone. A mark used in two sets therefore has a
                // row under each, and OnGridChange keeps the costs of such rows equal.
                CObArray aOfMark;
                vGetTrussesByMark(pSet->m_aTrusses, aSetMarks[m], aOfMark);
                vFillTrussRow(++nRow, aSetMarks[m], nGetTotalCount(pDoc, aOfMark), false, false);
                vNumber(nRow);
                bListed = true;
            }
            if (bListed) {
                CString strName;
                strName.Format("%s %s", LPCTSTR(strTrussText(IDS_VALLEY)), LPCTSTR(pSet->m_strName));
                vSubtotalRow(++nRow, strName, TAG_SUBTOTAL);
            }
        }

        // Infill members come after the framed members, under one subtotal.
        bool bInfill = false;
        // Lists family 5 by mark with the same quantity rule as the framed members. The subtotal
        // is written only if at least one row was added.
        for (INT_PTR m = 0; m < aMarks.GetSize(); ++m) {
            CRTruss* pTruss = pFindTrussByName(aMarks[m], aAll, 0, false);
            if (pTruss == nullptr || pTruss->m_Type.m_nFamily != 5 || pTruss->nGetQuantity(true, 0) == 0)
                continue;
            vFillTrussRow(++nRow, aMarks[m], aQuantities[m] * nMultiplier, false, false);
            vNumber(nRow);
            bInfill = true;
        }
        if (bInfill)
            vSubtotalRow(++nRow, strTrussText(IDS_INFILL), TAG_SUBTOTAL);

        // The metalwork of the project, by description with numbers in
        // their order of value.
        CRMetalWorkCountMap mapCounts;
        CMapStringToString mapNames;
        vCollectMetalwork(pDoc, aAll, mapCounts, &mapNames);
        CStringArray aKeys, aSortKeys;
        // The map returns its keys in no useful order, so they are collected with a sort key made
        // from the description. Padded numbers put "M8" before "M12", which plain text order would
        // reverse.
        for (POSITION pos = mapCounts.GetStartPosition(); pos != nullptr;) {
            CString strKey;
            int nCount = 0;
            mapCounts.GetNextAssoc(pos, strKey, nCount);
            CString strName;
            mapNames.Lookup(strKey, strName);
            aKeys.Add(strKey);
            aSortKeys.Add(strPadNumbers(strName, 3, '0'));
        }
        vSortByKeys(aKeys, aSortKeys);
        bool bMetalwork = false;
        for (INT_PTR k = 0; k < aKeys.GetSize(); ++k) {
            int nCount = 0;
            CString strName;
            mapCounts.Lookup(aKeys[k], nCount);
            mapNames.Lookup(aKeys[k], strName);
            // Items without a count get no line, and if none is left there is no metalwork
            // subtotal either.
            if (nCount < 1)
                continue;
            vFillMetalworkRow(++nRow, aKeys[k], strName, nCount);
            CString strHeader;
            strHeader.Format("%i", nRow);
            SpreadSetData(h, 0, nRow, strHeader);
            bMetalwork = true;
        }
        // The separate tag sends this block to the metalwork total and keeps it out of the truss
        // total.
        if (bMetalwork)
            vSubtotalRow(++nRow, strTrussText(IDS_METALWORK), TAG_METALWORK);
    }
    // Removes rows the grid had beyond the filled ones. This must precede vRecalculate and
    // OnShowOptions, which walk to the grid's last row.
    SpreadSetMaxRows(h, nRow);
    // The locks set on the cells take effect through the protection of the sheet.
    SpreadSetProtect(h, TRUE);
    vRecalculate();
    SpreadSetBool(h, 11, nRow >= 15 ? TRUE : FALSE);

    const CString strIni = CKapApp::strGetIniPath(TRUE);
    // The boxes must be set before OnShowOptions is called below, because it takes the display
    // from them.
    for (const auto& box : aBoxes)
        CheckDlgButton(box.nId, GetPrivateProfileInt("Quote", box.pszKey, box.nDefault, strIni) ? 1 : 0);
    if (CWnd* pBox = GetDlgItem(2095)) {
        pBox->ShowWindow(SW_HIDE);
        CObArray aPanels;
        if (pDoc != nullptr)
            vGetTrussesByType(*pDoc->pGetAllTrussAr(), 9, -1, aPanels);
        // In a project with m_bProjectReader set and no wall panels, the box is cleared and
        // disabled. OnOK skips a disabled box, so the user's setting in the ini file survives.
        if (aPanels.GetSize() == 0 && pDoc != nullptr && pDoc->m_bProjectReader != 0) {
            CheckDlgButton(2095, 0);
            pBox->EnableWindow(FALSE);
        }
    }
    OnShowOptions();
    m_fontUnderlined.DeleteObject();
    // From now on OnSize may lay out the columns; size messages that arrive while the page is
    // being built are passed over.
    m_bInitialised = 1;
    return FALSE;
}

// Adds to v and bWallPanel without clearing them, so the caller must start from zeros and false.
// The trusses are taken out of the array but not deleted, as the document still uses them.
void CRCalcTruss::vSumGroups(CObArray& aTrusses, const CString& strGroup, double v[11], bool& bWallPanel)
{
    // Runs backwards because RemoveAt moves the later elements down, and a forward loop would skip
    // the one after each removal.
    for (INT_PTR i = aTrusses.GetSize() - 1; i >= 0; --i) {
        auto* pTruss = static_cast<CRTruss*>(aTrusses[i]);
        if (pTruss->m_strGroup != strGroup)
            continue;
        aTrusses.RemoveAt(i);
        bWallPanel = bWallPanel || pTruss->m_Type.m_nFamily == 9;
        CRDesignPrices p;
        vReadTrussPrices(pTruss->m_strMark, p, false);
        double w[11] = {};
        vToValues(p, w);
        // The set-ups go once per truss, everything else per piece.
        const int nPieces = pTruss->nGetPieceCount(true);
        // With 4 pieces, a timber cost of 10 adds 40, while a set-up of 5 adds 5.
        for (int k = 1; k <= 10; ++k)
            v[k] += k == 4 || k == 6 ? w[k] : w[k] * nPieces;
    }
}

// Works out row totals, subtotals and the sheet's totals from the cells in one pass down the grid.
// Rows build up a running block that the next subtotal row writes out and closes. The truss and
// metalwork totals grow only at those subtotal rows, so the order of rows matters.
void CRCalcTruss::vRecalculate()
{
    CRCalcSheet* pSheet = pGetCalcSheet();
    const HWND h = m_grid.m_hWnd;
    if (h == nullptr)
        return;
    // Value index 1..9 as the stored row counts them; price separately.
    double adTotal[11] = {}, adSub[11] = {};
    double dPriceSub = 0.0, dTruss = 0.0, dMetalwork = 0.0;
    bool bArea = false;
    const int nRows = SpreadGetMaxRows(h);
    for (int nRow = 1; nRow <= nRows; ++nRow) {
        LONG lTag = 0;
        // lTag starts at 0, so a row without user data counts as an ordinary row.
        SpreadGetRowUserData(h, nRow, &lTag);
        if (lTag == TAG_ROW) {
            const int q = m_grid.nGetCellInt(TCOL_QTY, nRow);
            for (int k = 1; k <= 9; ++k) {
                const double d = m_grid.dGetCellReal(anValueCol[k], nRow);
                // Set-up costs go once per row, everything else per piece.
                const double dAdd = k == 4 || k == 6 ? d : d * q;
                adTotal[k] += dAdd;
                adSub[k] += dAdd;
            }
            // Notes whether the block holds any area, so that the subtotal doesn't fill the area
            // columns with zeros for ordinary trusses.
            bArea = bArea || m_grid.dGetCellReal(10, nRow) > 0 || m_grid.dGetCellReal(11, nRow) > 0;
            // Column 12 is per piece: 20.00 with a quantity of 3 gives 60.00 in the total column.
            const double dRow = m_grid.dGetCellReal(12, nRow) * q;
            SpreadSetData(h, TCOL_TOTAL, nRow, strTrussFormat("%.2f", dRow));
            dPriceSub += dRow;
            continue;
        }
        if (lTag == TAG_SUBTOTAL) {
            for (int k = 1; k <= 9; ++k)
                if ((anValueCol[k] != 10 && anValueCol[k] != 11) || bArea)
                    SpreadSetData(h, anValueCol[k], nRow, strCost(anValueCol[k], adSub[k]));
            dTruss += dPriceSub;
        }
        else
            dMetalwork += dPriceSub;
        SpreadSetData(h, TCOL_TOTAL, nRow, strTrussFormat("%.2f", dPriceSub));
        // The block sums start again for the next section, while adTotal runs on over the whole
        // grid.
        for (double& d : adSub)
            d = 0.0;
        dPriceSub = 0.0;
        bArea = false;
    }
    if (pSheet == nullptr)
        return;
    // The totals are assigned, not added, so the method can run after every edit without counting
    // anything twice. The roof total isn't touched. The other page picks up the new figures when
    // it becomes active.
    pSheet->m_dTrussTotal = dTruss;
    pSheet->m_dMetalworkTotal = dMetalwork;
    pSheet->m_dTimber = adTotal[1];
    pSheet->m_dPlate = adTotal[2];
    pSheet->m_dTreatment = adTotal[3];
    pSheet->m_dPressSetup = adTotal[4];
    pSheet->m_dPressing = adTotal[5];
    pSheet->m_dCutSetup = adTotal[6];
    pSheet->m_dCutting = adTotal[7];
    pSheet->m_dArea = adTotal[8];
    pSheet->m_dOpeningArea = adTotal[9];
    pSheet->vUpdateSummary(m_gridSummary);
}

// A mark may stand in several rows, but one set of costs is stored for it. An edit is therefore
// copied to the other rows of the same mark, ignoring case, before the totals are formed.
void CRCalcTruss::OnGridChange(int nCol, int nRow)
{
    const HWND h = m_grid.m_hWnd;
    const CString strMark = m_grid.strGetCellText(TCOL_MARK, nRow);
    const CString strValue = m_grid.strGetCellText(nCol, nRow);
    const int nRows = SpreadGetMaxRows(h);
    for (int r = 1; r <= nRows; ++r)
        if (r != nRow && m_grid.strGetCellText(TCOL_MARK, r).CompareNoCase(strMark) == 0)
            SpreadSetData(h, nCol, r, strValue);
    // Only the cost columns enter the calculation as edited values; other columns need no new
    // totals.
    if (nCol >= 3 && nCol <= 12)
        vRecalculate();
}

LRESULT CRCalcTruss::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The low word of wParam is the control id, which singles out the truss grid, and lParam
    // points to the cell that changed. Row numbers below 1 are headers and cause no recalculation.
    if (message == SPM_DATACHANGE && int(LOWORD(wParam)) == nTrussGrid && lParam != 0) {
        const auto* pCell = reinterpret_cast<const SPREAD_CELL*>(lParam);
        if (pCell->Row >= 1)
            OnGridChange(pCell->Col, pCell->Row);
        return 0;
    }
    return CRCalcPage::WindowProc(message, wParam, lParam);
}

// One handler serves all the check boxes and reads the state of each anew, so it can also be
// called directly to bring the display in line with them.
void CRCalcTruss::OnShowOptions()
{
    auto checked = [this](int nId) { return IsDlgButtonChecked(nId) != 0; };
    m_grid.vShowCol(5, checked(1508));
    m_grid.vShowCol(8, checked(2067));
    m_grid.vShowCol(9, checked(2067));
    m_grid.vShowCol(6, checked(2068));
    m_grid.vShowCol(7, checked(2068));
    // Both area columns stay hidden whatever the box 2095 says, and the summary flag below matches
    // that.
    m_grid.vShowCol(10, FALSE);
    m_grid.vShowCol(11, FALSE);
    if (CRCalcSheet* pSheet = pGetCalcSheet()) {
        // The flags live in the sheet so that the Roof page's summary row hides the same columns.
        pSheet->m_bShowTreatment = checked(1508);
        pSheet->m_bShowPressing = checked(2067);
        pSheet->m_bShowCutting = checked(2068);
        pSheet->m_bShowArea = 0;
        pSheet->vUpdateSummary(m_gridSummary);
    }
    const HWND h = m_grid.m_hWnd;
    const int nRows = SpreadGetMaxRows(h);
    for (int nRow = 1; nRow <= nRows; ++nRow) {
        LONG lTag = 0;
        SpreadGetRowUserData(h, nRow, &lTag);
        // Box 1506 governs the truss, group and metalwork lines, box 1507 the subtotals. Hidden
        // rows remain in the grid and still count in the totals.
        SpreadShowRow(h, nRow, lTag == TAG_ROW ? checked(1506) : checked(1507));
    }
    vLayoutColumns();
    // A Roof page that hasn't been laid out is left alone; it fits its columns itself when it
    // opens.
    if (CRCalcSheet* pSheet = pGetCalcSheet(); pSheet != nullptr && pSheet->m_pageRoof.m_bLaidOut)
        pSheet->m_pageRoof.vLayoutColumns();
}

void CRCalcTruss::OnSize(UINT nType, int cx, int cy)
{
    CRPropPage::OnSize(nType, cx, cy);
    if (m_bInitialised)
        vLayoutColumns();
}

int CRCalcTruss::nCountPrintRows(bool bVisibleOnly)
{
    const HWND h = m_grid.m_hWnd;
    if (h == nullptr)
        return 0;
    const int nRows = SpreadGetMaxRows(h);
    if (!bVisibleOnly)
        return nRows;
    int n = 0;
    for (int nRow = 1; nRow <= nRows; ++nRow) {
        LONG lTag = 0;
        SpreadGetRowUserData(h, nRow, &lTag);
        // Follows the same rule as OnShowOptions, from the check boxes, so a change to one must be
        // made in the other. With box 1507 off, 10 lines and 3 subtotals count as 10.
        n += (lTag == TAG_ROW ? IsDlgButtonChecked(1506) : IsDlgButtonChecked(1507)) ? 1 : 0;
    }
    return n;
}

namespace {

// Gives the shown cells as tab-separated text with a header line first, the form a spreadsheet
// accepts when pasting. A tab follows every cell, the last one too. A grid without a window gives
// an empty string.
CString strVisibleText(CGSpread& grid)
{
    const HWND h = grid.m_hWnd;
    if (h == nullptr)
        return CString();
    const int nCols = SpreadGetMaxCols(h), nRows = SpreadGetMaxRows(h);
    CString strText;
    for (int nRow = 0; nRow <= nRows; ++nRow) {
        const int nAt = nRow == 0 ? SP_HEADER : nRow;
        // A row is left out when neither its first column nor its row header is shown.
        if (nRow > 0 && !SpreadIsCellShown(h, 1, nAt, 0) && !SpreadIsCellShown(h, 0, nAt, 0))
            continue;
        for (int nCol = 1; nCol <= nCols; ++nCol) {
            // For the header line, the cell in row 1 tells whether the column is shown.
            if (!SpreadIsCellShown(h, nCol, nRow == 0 ? 1 : nAt, 0))
                continue;
            strText += grid.strGetCellText(nCol, nAt) + "\t";
        }
        strText += "\r\n";
    }
    return strText;
}

} // namespace

CString CRCalcTruss::strGetGridText() { return strVisibleText(m_grid); }

CString CRCalcTruss::strGetSummaryText() { return strVisibleText(m_gridSummary); }

// Rebuilds the stored quotation rows from the grid and saves the check boxes. Only marks without a
// design are stored, since the costs of a designed mark are read from its design whenever the page
// opens.
void CRCalcTruss::OnOK()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc != nullptr && m_grid.m_hWnd != nullptr) {
        CRObAr& aRows = *pDoc->pGetQuoTrussAr();
        // The array holds plain pointers, so the old rows are deleted before the array is emptied.
        for (INT_PTR i = 0; i < aRows.GetSize(); ++i)
            delete aRows[i];
        aRows.RemoveAll();
        const HWND h = m_grid.m_hWnd;
        const int nRows = SpreadGetMaxRows(h);
        for (int nRow = 1; nRow <= nRows; ++nRow) {
            LONG lTag = 0;
            SpreadGetRowUserData(h, nRow, &lTag);
            // A group row holds its name in every column, the kind's too: a
            // group named "1A" reads as the metalwork kind, so the metalwork
            // lines are told by their place.
            if (lTag != TAG_ROW || (m_nFirstMetalworkRow > 0 && nRow >= m_nFirstMetalworkRow))
                continue;
            const CString strMark = m_grid.strGetCellText(TCOL_MARK, nRow);
            if (nIsDesignedMark(strMark) >= 1)
                continue;
            bool bKnown = false;
            // One row is kept per mark, ignoring case, and the first one in the grid wins.
            // OnGridChange has already carried edits over to the others.
            for (INT_PTR i = 0; i < aRows.GetSize() && !bKnown; ++i)
                bKnown = static_cast<CRQuoTruss*>(aRows[i])->m_strMark.CompareNoCase(strMark) == 0;
            if (bKnown)
                continue;
            double v[11] = {};
            // Reads the columns back in the stored order, the reverse of vWriteCosts. The values
            // are per piece as shown, without the quantity.
            for (int k = 1; k <= 10; ++k)
                v[k] = m_grid.dGetCellReal(anValueCol[k], nRow);
            aRows.Add(new CRQuoTruss(strMark, v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]));
        }
    }
    if (m_hWnd != nullptr) {
        const CString strIni = CKapApp::strGetIniPath(TRUE);
        for (const auto& box : aBoxes) {
            // The disabled box was cleared by OnInitDialog and not by the user, so writing it
            // would lose the saved choice.
            if (box.nId == 2095 && !GetDlgItem(2095)->IsWindowEnabled())
                continue;
            CString s;
            s.Format("%i", IsDlgButtonChecked(box.nId) ? 1 : 0);
            WritePrivateProfileString("Quote", box.pszKey, s, strIni);
        }
    }
    CRCalcPage::OnOK();
}
