// The pick list's pages: the positions take the cells of the page grid in
// order, blocks cover several cells, and each cell that shows something
// takes the next picture rectangle the drawing sheet placed.
#include "printing/RPlmPrinterJob.h"

#include "app/KapDoc.h"
#include "app/KapMDIChildFrame.h"
#include "app/RProjectData.h"
#include "designlink/TrussCounts.h"
#include "designlink/TrussMarks.h"
#include "drawing/RShowMode.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxPrint.h"
#include "printing/MaterialLists.h"
#include "printing/NumberText.h"
#include "printing/PdfHandler.h"
#include "printing/PrintingType.h"
#include "printing/RForm.h"
#include "printing/RFormText.h"
#include "printing/RPlmSheet.h"
#include "printing/RPrint.h"
#include "printing/RPrintSettings.h"
#include "printing/PathHelpers.h"
#include "printing/TextHelpers.h"
#include "project/RLayers.h"
#include "runtime/DrawHelpers.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "truss/TrussPicture.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RInsertTools.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kvplmjob {

constexpr int PLM_PRINT_KIND = 1;
constexpr int PLM_SETTINGS_KIND = 1;
constexpr int ROOF_COUNT_SETTING = 155;
constexpr int SET_COUNT_SETTING = 255;
constexpr int FACE_ARIAL = 2;
constexpr int FACE_COURIER = 4;
constexpr UINT IDS_GEO_SECTION = 64777;
constexpr UINT IDS_GENERAL_SECTION = 63110;

int nInstr(int nIndex, int nDefault)
{
    int nValue = 0;
    return pGetInstr()->bGetInstr(nIndex, nValue) ? nValue : nDefault;
}

CString strLoad(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

CString strFrameText(const CString& strKey)
{
    CString strText;
    return bGetFrameText(strKey, strText) ? strText : CString();
}

short nCurrentSet()
{
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return pFrame != nullptr ? pFrame->m_nProductionSet : short(1);
}

// One list entry can name several marks joined by "?": "A1?A2" gives "A1" and "A2". An empty text
// gives one empty part, so callers can count on at least one element.
void vSplitParts(const CString& strText, CStringArray& aParts)
{
    aParts.RemoveAll();
    int nStart = 0;
    for (;;) {
        const int nMark = strText.Find('?', nStart);
        aParts.Add(nMark < 0 ? strText.Mid(nStart) : strText.Mid(nStart, nMark - nStart));
        if (nMark < 0)
            return;
        nStart = nMark + 1;
    }
}

CString strKeyOf(const CString& strPosition)
{
    // The first mark stands for a whole group: OnPrint draws its picture and prints its
    // dimensions, while the quantity label goes through every mark.
    const int nMark = strPosition.Find('?');
    return nMark < 0 ? strPosition : strPosition.Left(nMark);
}

// An intermediate beam's value of the design result file: the one value,
// or the first of several unless the second is 1.
CString strIntermediateBeam(CKapDoc* pDoc, const CString& strMark)
{
    const CString strValue =
        strGetProfileString(strLoad(IDS_GEO_SECTION), "IntBeam", "0", pDoc->strGetZqiPath(strMark)).Left(40);
    // Examples: "2.5" is returned whole, "2.5,0,7" gives "2.5" because the second value is cut to
    // "0", and "2.5,1" gives an empty text. A missing entry reads as "0", which vGetQuantityLines
    // drops with its test for values above 0.
    const int nComma = strValue.Find(',');
    if (nComma < 0)
        return strValue;
    CString strSecond = strValue.Mid(nComma + 1);
    const int nNext = strSecond.Find(',');
    if (nNext >= 0)
        strSecond = strSecond.Left(nNext);
    return std::atof(strSecond) == 1.0 ? CString() : strValue.Left(nComma);
}

} // namespace kvplmjob


// One truss that fails is enough to reject the mark, and a mark without trusses is rejected too. A
// set number of 0 or less switches the set test off and leaves the layer rule to decide.
bool bMarkFullyInScope(CKapDoc* pDoc, const CString& strMark, int nSet)
{
    if (pDoc == nullptr)
        return false;
    CObArray aTrusses;
    vGetTrussesByMark(*pDoc->pGetTrussAr(), strMark, aTrusses);
    if (aTrusses.GetSize() == 0)
        return false;
    const short nSet16 = short(nSet);
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i) {
        auto* pTruss = static_cast<CRTruss*>(aTrusses[i]);
        if (!bPassesLayerRule(pDoc, pTruss))
            return false;
        if (nSet16 <= 0)
            continue;
        // This class can hold quantities in several sets, so a quantity in another set rejects the
        // mark: with nSet 2 and three sets, sets 1 and 3 must hold none. The name comparison
        // matches this exact class, not classes derived from it.
        if (CString(pTruss->GetRuntimeClass()->m_lpszClassName) == "CRBasicTruss") {
            const int nSets = pDoc->nGetCommonInt(kvplmjob::SET_COUNT_SETTING);
            for (int j = 1; j <= nSets; ++j)
                if (j != nSet16 && pTruss->nGetSetQuantity(j) > 0)
                    return false;
        } else if (pTruss->m_nProductionSet != nSet16) {
            return false;
        }
    }
    return true;
}

int nCountTrussesByMark(const CString& strMark, bool bAll, bool bProductionSet)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return 0;
    const short nSet = kvplmjob::nCurrentSet();
    int nCount = 0;
    CRTrussAr* pAll = pDoc->pGetAllTrussAr();
    for (INT_PTR i = 0; i < pAll->GetSize(); ++i) {
        auto* pTruss = static_cast<CRTruss*>(pAll->GetAt(i));
        if (pTruss == nullptr || pTruss->m_strMark.CompareNoCase(strMark) != 0)
            continue;
        if (!bAll && pTruss->bIsPlaced() && !bPassesLayerRule(pDoc, pTruss))
            continue;
        // A truss no design program has counted yet stands for its own plies.
        const int nStored = pTruss->nGetQuantity(false, 0);
        // A stored quantity of 0 is a real count and stays 0; a negative one gives way to
        // nGetCount, raised to at least 1.
        const int nOwn = nStored >= 0 ? nStored : std::max(1, int(pTruss->nGetCount()));
        if (!bProductionSet)
            nCount += nOwn;
        else if (pTruss->bIsBasicTruss())
            nCount += pTruss->nGetSetQuantity(nSet);
        else if (pTruss->m_nProductionSet == nSet)
            nCount += nOwn;
    }
    return nCount;
}

CRPlmPrinterJob::CRPlmPrinterJob(CRPlmData* pPlmData, bool bAllTrusses, bool bSet)
    : pData(pPlmData), bAll(bAllTrusses ? 1 : 0), bProductionSet(bSet ? 1 : 0)
{
}

int CRPlmPrinterJob::nGetPageCount() const
{
    const int nCells = pData->m_nRows * pData->m_nColumns;
    if (nCells <= 0)
        return 0;
    // Rounds up: 13 positions on a grid of 12 cells give (13 + 11) / 12 = 2 pages.
    return int((pData->m_aList1.GetSize() + nCells - 1) / nCells);
}

void CRPlmPrinterJob::vPrintJob(bool bPdf)
{
    vPrintAs(PRINTING_TYPE_PLM, bPdf, kvplmjob::PLM_SETTINGS_KIND, PRINTING_TYPE_PLM);
}

BOOL CRPlmPrinterJob::OnPreparePrinting(CPrintInfo* pInfo, BOOL bSkip)
{
    // An empty list still announces one page; OnPrint then draws nothing, because page 1 lies
    // above a page count of 0.
    return bSkip ? TRUE : bPreparePages(pInfo, std::max(nGetPageCount(), 1), kvplmjob::PLM_SETTINGS_KIND);
}

int CRPlmPrinterJob::nFirstCell(DWORD nState) const
{
    for (size_t i = 0; i < aCells.size(); ++i)
        if (aCells[i] == nState)
            return int(i);
    return -1;
}

// Finds the cell in the block's bottom row and middle column, held inside the grid. Example: with
// 4 columns and 3 rows, a text block of 2 rows and 3 columns at cell 1 starts in row 0, column 1;
// its anchor is row 1, column 2, so cell 1 * 4 + 2 = 6.
int CRPlmPrinterJob::nGetTextAnchorCell(int nCell) const
{
    const int nCols = pData->m_nColumns;
    const int nRow = nCell / nCols, nCol = nCell % nCols;
    const int nAnchorRow = std::min(nRow + pData->m_nTextRow - 1, pData->m_nRows - 1);
    const int nAnchorCol = std::min(nCol + (pData->m_nTextColumn - 1) / 2, nCols - 1);
    return nAnchorRow * nCols + nAnchorCol;
}

// The start cell is marked as covered too, so the caller has to give it its own state afterwards.
// Parts of the block that stick out to the right or below are dropped, which keeps the index
// inside aCells.
void CRPlmPrinterJob::vMarkBlockCells(int nCell, int nRows, int nCols)
{
    const int nGridCols = pData->m_nColumns;
    const int nRow = nCell / nGridCols, nCol = nCell % nGridCols;
    for (int k = 0; k < nRows; ++k)
        for (int m = 0; m < nCols; ++m)
            if (nRow + k < pData->m_nRows && nCol + m < nGridCols)
                aCells[size_t((nRow + k) * nGridCols + nCol + m)] = PLM_CELL_COVERED;
}

// Gives each cell of the page a state and a text under the same index. A position goes to the
// first cell in a state that suits it, not to the cell of its own number, because blocks take up
// cells ahead of the positions behind them.
void CRPlmPrinterJob::vAssignCells(int nPage)
{
    const int nCells = std::max(pData->m_nRows * pData->m_nColumns, 0);
    aCells.assign(size_t(nCells), PLM_CELL_FREE);
    aCellTexts.RemoveAll();
    aCellTexts.SetSize(nCells);
    const INT_PTR nFirst = INT_PTR(nPage - 1) * nCells;
    const INT_PTR nEnd = std::min<INT_PTR>(nFirst + nCells, pData->m_aList1.GetSize());
    for (INT_PTR i = std::max<INT_PTR>(nFirst, 0); i < nEnd; ++i) {
        const CString& strPosition = pData->m_aList1[i];
        const CString strKey = kvplmjob::strKeyOf(strPosition);
        // A position that finds no free cell is left off this page.
        if (strKey.IsEmpty() || strKey == " ") {
            // Blanks are matched with block cells before free ones, so they act as fillers for
            // what a block covers. Example: a text block of 1 row and 2 columns at cell 0 covers
            // cell 1; a following blank takes cell 1 and the next truss lands in cell 2. Asking
            // for a free cell first would move that truss to cell 3.
            int d = nFirstCell(PLM_CELL_ANCHOR_WAITING);
            if (d >= 0) {
                aCells[size_t(d)] = PLM_CELL_ANCHOR_TAKEN;
                continue;
            }
            d = nFirstCell(PLM_CELL_COVERED);
            if (d < 0)
                d = nFirstCell(PLM_CELL_FREE);
            if (d >= 0) {
                aCells[size_t(d)] = PLM_CELL_BLANK;
                aCellTexts[d] = strKey;
            }
        } else if (strKey == "*") {
            const int d = nFirstCell(PLM_CELL_FREE);
            if (d < 0)
                continue;
            // The order of these writes counts: vMarkBlockCells overwrites the start cell, so the
            // text state comes after it, and the anchor comes last. For a block of 1 row and 1 or
            // 2 columns the anchor is the start cell itself, which ends as PLM_CELL_TEXT_ONE.
            vMarkBlockCells(d, pData->m_nTextRow, pData->m_nTextColumn);
            aCells[size_t(d)] = PLM_CELL_TEXT;
            aCellTexts[d] = "*";
            const int nAnchor = nGetTextAnchorCell(d);
            aCells[size_t(nAnchor)] = nAnchor == d ? PLM_CELL_TEXT_ONE : PLM_CELL_ANCHOR_WAITING;
        } else if (strKey == CString(kPlmLayoutChar)) {
            const int d = nFirstCell(PLM_CELL_FREE);
            if (d < 0)
                continue;
            vMarkBlockCells(d, pData->m_nPlaneRow, pData->m_nPlaneColumn);
            aCells[size_t(d)] = PLM_CELL_PLANE;
            aCellTexts[d] = strKey;
        } else {
            const int d = nFirstCell(PLM_CELL_FREE);
            if (d < 0)
                continue;
            aCells[size_t(d)] = PLM_CELL_TRUSS;
            // The whole entry is kept, not just its first mark, since the quantity label needs all
            // marks of a group.
            aCellTexts[d] = strPosition;
        }
    }
    const int nWaiting = nFirstCell(PLM_CELL_ANCHOR_WAITING);
    if (nWaiting >= 0)
        aCells[size_t(nWaiting)] = PLM_CELL_ANCHOR_TAKEN;
}

void CRPlmPrinterJob::vReadLabelPositions()
{
    auto read = [](LabelPos& pos, int nX, int nY) {
        int x = 0, y = 0;
        // A position counts as found when both coordinates are set; with one missing, its label is
        // not printed.
        pos.bFound = pGetInstr()->bGetInstr(nX, x) && pGetInstr()->bGetInstr(nY, y);
        pos.x = x;
        pos.y = y;
    };
    read(posQuantity, 30, 31);
    read(posPitch, 32, 33);
    read(posLength, 34, 35);
    read(posHeight, 36, 37);
    read(posParts, 38, 39);
    read(posThickness, 50, 51);
}

void CRPlmPrinterJob::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    CKapDoc* pDoc = pGetActiveDoc();
    const int nPage = int(pInfo->m_nCurPage);
    if (pDC == nullptr || pDoc == nullptr || nPage < 1 || nPage > nGetPageCount())
        return;
    CWaitCursor wait;
    vAssignCells(nPage);

    // Only the values this page's drawing sheet sets are to be found.
    vFreeInstr();
    CKapView* pView = pGetActiveKapView();
    double dSheetScale = pView != nullptr ? pView->pCurTransform->dScaleX : 1.0;
    CRForm form(pDC, &dSheetScale, &pDoc->pGetProjectData()->m_print, bProductionSet != 0);
    CDWordArray aTypes;
    for (DWORD n : aCells)
        aTypes.Add(n);
    form.vSetTypeValues(aTypes);
    form.vExecRowCol(pData->m_nRows, pData->m_nColumns);
    form.vSetPageNumbers(nPage, nGetPageCount());

    // In MM_LOMETRIC a unit is 0.1 mm and y grows upwards. Rectangles on the page therefore have a
    // bottom smaller than their top, Height() is negative, and moving down the page means
    // subtracting from y.
    pDC->SetMapMode(MM_LOMETRIC);
    CRect rcPrint(pInfo->m_rectDraw);
    pDC->DPtoLP(&rcPrint);
    CArray<CRect, CRect&> arRects;
    form.vPrint(pDoc->strGetPrintFramePath(kvplmjob::PLM_PRINT_KIND), rcPrint, false, arRects, true);
    if (arRects.GetSize() == 0 && pData->m_nRows > 0 && pData->m_nColumns > 0) {
        const int nWidth = std::abs(rcPrint.Width()) / pData->m_nColumns;
        const int nHeight = std::abs(rcPrint.Height()) / pData->m_nRows;
        for (int r = 0; r < pData->m_nRows; ++r)
            for (int c = 0; c < pData->m_nColumns; ++c) {
                CRect rc(rcPrint.left + c * nWidth, rcPrint.top - r * nHeight, rcPrint.left + (c + 1) * nWidth,
                         rcPrint.top - (r + 1) * nHeight);
                arRects.Add(rc);
            }
    }

    // This has to wait until form.vPrint has run, because the label positions and font heights are
    // values the drawing sheet sets.
    vReadLabelPositions();
    CFont fontFirst, fontSecond;
    vCreatePrintFont(kvplmjob::nInstr(40, 20), 0.0, 0, 0, kvplmjob::FACE_ARIAL, fontFirst, CString());
    vCreatePrintFont(kvplmjob::nInstr(41, 18), 0.0, 0, 0, kvplmjob::FACE_ARIAL, fontSecond, CString());
    CFont* pOldFont = pDC->SelectObject(&fontFirst);
    pDC->SetBkMode(TRANSPARENT);

    if (arRects.GetSize() > 0) {
        if (!pData->m_strText2.IsEmpty())
            vPrintText(pDC, pData->m_strText2, arRects[0], 42);
        arRects.RemoveAt(0);
    }

    CRTrussPicture picture;
    picture.bDetailed = 1;
    picture.pDoc = pDoc;
    CRect rcPlane;
    for (size_t i = 0; i < aCells.size(); ++i) {
        const DWORD nState = aCells[i];
        // Cells in other states, such as blank or covered ones, are passed over without using up a
        // rectangle. Cells and rectangles stay in step as long as the sheet places one for each
        // cell in these four states, in cell order.
        if (nState != PLM_CELL_TRUSS && nState != PLM_CELL_TEXT_ONE && nState != PLM_CELL_PLANE &&
            nState != PLM_CELL_TEXT)
            continue;
        if (arRects.GetSize() == 0)
            continue;
        CRect rcCell = arRects[0];
        arRects.RemoveAt(0);
        if (nState == PLM_CELL_TRUSS) {
            const CString strKey = kvplmjob::strKeyOf(aCellTexts[INT_PTR(i)]);
            picture.vSetMark(strKey);
            // Leaves 2 mm free at the sides and 1 mm above and below; the bottom edge moves by
            // plus 10 because y grows upwards.
            CRect rcPicture(rcCell.left + 20, rcCell.top - 10, rcCell.right - 20, rcCell.bottom + 10);
            picture.vDraw(pDC, rcPicture);
            pDC->SelectObject(&fontFirst);
            nPrintQuantityLabel(pDC, aCellTexts[INT_PTR(i)], rcCell);
            pDC->SelectObject(&fontSecond);
            vPrintDimensionLabels(pDC, strKey, rcCell);
        } else if (nState == PLM_CELL_PLANE) {
            rcPlane = rcCell;
        } else {
            pDC->SelectObject(&fontFirst);
            vPrintText(pDC, pData->m_strText, rcCell, 40);
        }
    }
    for (size_t i = 0; i < aCells.size(); ++i) {
        if (aCells[i] != PLM_CELL_PLANE)
            continue;
        CRect rc = rcPlane;
        // The block is scaled up from its first cell: at 700 by 742 units, 3 columns and 2 rows
        // give 2100 by 1484. Height() is negative, so adding it extends the rectangle downwards.
        rc.right = rc.left + rcPlane.Width() * pData->m_nPlaneColumn;
        rc.bottom = rc.top + rcPlane.Height() * pData->m_nPlaneRow;
        vPrintPlaneDrawing(pDC, rc);
    }
    // The old font goes back before fontFirst and fontSecond are destroyed, since a GDI font must
    // not be deleted while it is selected.
    pDC->SelectObject(pOldFont);
}

void CRPlmPrinterJob::vPrintText(CDC* pDC, const CString& strText, const CRect& rc, int nFontInstruction)
{
    const int nHeight = kvplmjob::nInstr(nFontInstruction, 20);
    CFont fontNormal, fontFixed;
    vCreatePrintFont(nHeight, 0.0, 0, 0, kvplmjob::FACE_ARIAL, fontNormal, CString());
    vCreatePrintFont(nHeight, 0.0, 0, 0, kvplmjob::FACE_COURIER, fontFixed, CString());
    CFont* pOldFont = pDC->SelectObject(&fontNormal);
    const UINT nOldAlign = pDC->SetTextAlign(TA_LEFT | TA_TOP);
    // Both fonts advance by the normal font's line height, so the spacing stays even across a
    // switch.
    const int nLine = pDC->GetTextExtent("abc").cy;
    int y = rc.top;
    bool bFixed = false;
    int nStart = 0;
    for (int nFeed = strText.Find('\n'); nFeed >= 0; nFeed = strText.Find('\n', nStart)) {
        CString strLine = strText.Mid(nStart, nFeed - nStart);
        nStart = nFeed + 1;
        strLine.TrimRight("\r");
        // A line with a tag switches the font and is neither printed nor given any height. With
        // "a", "<FIXEDFONT>" and "b" on three lines, "b" stands directly below "a" in the fixed
        // font.
        if (!bFixed && strLine.Find("<FIXEDFONT>") >= 0) {
            pDC->SelectObject(&fontFixed);
            bFixed = true;
            continue;
        }
        if (bFixed && strLine.Find("</FIXEDFONT>") >= 0) {
            pDC->SelectObject(&fontNormal);
            bFixed = false;
            continue;
        }
        pDC->TextOut(rc.left, y, strLine);
        y -= nLine;
    }
    const CString strRest = strText.Mid(nStart);
    if (strRest.Find("<FIXEDFONT>") < 0 && strRest.Find("</FIXEDFONT>") < 0)
        pDC->TextOut(rc.left, y, strRest);
    pDC->SetTextAlign(nOldAlign);
    pDC->SelectObject(pOldFont);
}

// Builds one piece per counted mark and packs the pieces into lines of about nWidth; a group gets
// its total in front. Text is measured with the font selected in pDC, so the caller must select
// the label font first. With an active document at least one line results, which may be empty.
void CRPlmPrinterJob::vGetQuantityLines(CDC* pDC, const CString& strPosition, int nWidth, CStringArray& aLines)
{
    aLines.RemoveAll();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    const int nMultiplier = pDoc->nGetCommonInt(kvplmjob::ROOF_COUNT_SETTING);
    const CString strFormat = kvplmjob::strFrameText("IFX_FORMAT");
    CStringArray aMarks;
    kvplmjob::vSplitParts(strPosition, aMarks);
    const short nSet = bProductionSet != 0 ? kvplmjob::nCurrentSet() : short(0);
    CStringArray aPieces;
    int nTotal = 0;
    double dBeams = 0.0;
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i) {
        const CString& strMark = aMarks[i];
        int nCount = 0;
        CRTruss* pTruss = pFindTrussByName(strMark, *pDoc->pGetTrussAr(), nSet, false);
        // The list quantity of one truss can speak for the mark when all trusses of that mark are
        // in scope. Otherwise, or when no truss is found, the trusses are counted one by one so
        // that those out of scope stay out.
        if (pTruss != nullptr && (bAll != 0 || bMarkFullyInScope(pDoc, strMark, nSet)))
            nCount = nGetListQuantity(pTruss, false, 0);
        else
            nCount = nCountTrussesByMark(strMark, bAll != 0, bProductionSet != 0);
        nCount *= nMultiplier;
        if (nCount == 0)
            continue;
        nTotal += nCount;
        CString strCount;
        strCount.Format("%d", nCount);
        CString strPiece = strReplaceFirst(strReplaceFirst(strFormat, "%1", strCount), "%2", strMark);
        const CString strBeam = kvplmjob::strIntermediateBeam(pDoc, strMark);
        if (!strBeam.IsEmpty() && std::atof(strBeam) > 0.0) {
            strPiece += " + " + strBeam;
            dBeams += std::atof(strBeam);
        }
        aPieces.Add(strPiece + ",");
    }
    const bool bGroup = aMarks.GetSize() > 1;
    // Example with the format "%1 x %2" and the entry "A1?A2", counted 2 and 3 without beams: the
    // line grows to "%1 x %2(2 x A1,3 x A2)". The placeholders in front are filled last, with 5
    // and an empty text, giving "5 x (2 x A1,3 x A2)".
    CString strLine = bGroup ? strFormat + "(" : CString();
    for (INT_PTR i = 0; i < aPieces.GetSize(); ++i) {
        // A piece wider than nWidth still gets a line to itself; the test for an empty line keeps
        // an empty one from being added before it.
        if (!strLine.IsEmpty() && pDC->GetTextExtent(strLine + aPieces[i]).cx > nWidth) {
            aLines.Add(strLine);
            strLine = aPieces[i];
        } else {
            strLine += aPieces[i];
        }
    }
    strLine.TrimRight(",");
    if (bGroup)
        strLine += ")";
    aLines.Add(strLine);
    if (bGroup) {
        CString strTotal, strBeams;
        strTotal.Format("%d", nTotal);
        if (dBeams >= 1.0)
            strBeams = strFormatDouble(dBeams, 2) + " ";
        aLines[0] = strReplaceFirst(strReplaceFirst(aLines[0], "%1", strTotal), "%2", strBeams);
        aLines[0].Replace("( ", "(");
    }
}

void CRPlmPrinterJob::nPrintQuantityLabel(CDC* pDC, const CString& strPosition, CRect& rcCell)
{
    if (!posQuantity.bFound)
        return;
    CStringArray aLines;
    vGetQuantityLines(pDC, strPosition, std::abs(rcCell.Width()), aLines);
    const int nLine = pDC->GetTextExtent("abc").cy;
    // Every line past the first lifts the cell's bottom, and with it the
    // labels that follow.
    rcCell.bottom += nLine * int(std::max<INT_PTR>(aLines.GetSize() - 1, 0));
    pDC->SetTextAlign(TA_BASELINE | TA_CENTER);
    // With 3 lines of 40 units the bottom has risen by 80, so the lines stand 80, 40 and 0 units
    // above the place a single line would have.
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
        pDC->TextOut(rcCell.left + posQuantity.x, rcCell.bottom + posQuantity.y - int(i) * nLine, aLines[i]);
}

void CRPlmPrinterJob::vPrintDimensionLabels(CDC* pDC, const CString& strMark, const CRect& rcCell)
{
    CKapDoc* pDoc = pGetActiveDoc();
    const CString strGeo = kvplmjob::strLoad(kvplmjob::IDS_GEO_SECTION);
    // A label needs a position from the sheet, a value and a format text. If one is missing, that
    // label is left out and the others still print.
    auto print = [&](const LabelPos& pos, const char* pszFormatKey, const CString& strValue) {
        if (!pos.bFound || strValue.IsEmpty())
            return;
        CString strFormat;
        if (!bGetFrameText(pszFormatKey, strFormat))
            return;
        pDC->TextOut(rcCell.left + pos.x, rcCell.bottom + pos.y, strReplaceFirst(strFormat, "%", strValue));
    };
    print(posPitch, "IFX_PITCH", strReadDesignValue(strMark, strGeo, "Pitch"));
    print(posLength, "IFX_LENGTH", strReadDesignValue(strMark, strGeo, "Length"));
    print(posHeight, "IFX_HEIGHT", strReadDesignValue(strMark, strGeo, "Height"));
    const CString strDepth = strReadDesignValue(strMark, kvplmjob::strLoad(kvplmjob::IDS_GENERAL_SECTION), "Depth");
    // The thickness label shows what follows the first comma, so "100,50" prints 50 and "100"
    // prints no label.
    const int nComma = strDepth.Find(',');
    print(posThickness, "IFX_THICKNESS", nComma >= 0 ? strDepth.Mid(nComma + 1) : CString());
    CRTruss* pTruss = pDoc != nullptr ? pFindTrussByName(strMark, *pDoc->pGetTrussAr(), 0, false) : nullptr;
    if (pTruss != nullptr && pTruss->nGetParts() > 1) {
        CString strParts;
        strParts.Format("%d", pTruss->nGetParts());
        print(posParts, "IFX_PARTS", strParts);
    }
}

// Borrows the active view to draw the plan: fits its print transform to rc, makes that the current
// one, draws, and puts both back. pCurTransform is switched after the scale has passed its test,
// so the early exit there has to restore printTransform alone.
void CRPlmPrinterJob::vPrintPlaneDrawing(CDC* pDC, const CRect& rc)
{
    CKapView* pView = pGetActiveKapView();
    CKapDoc* pDoc = pGetActiveDoc();
    // A form without room for the plan draws none: a scale of nothing would
    // put every point of the plan at one place, and texts at no place at all.
    if (pView == nullptr || pDoc == nullptr || std::abs(rc.Width()) < 2 || std::abs(rc.Height()) < 2)
        return;
    CRViewTransform* pOldTransform = pView->pCurTransform;
    const CRViewTransform saved = pView->printTransform;
    CRViewTransform& t = pView->printTransform;
    t = *pOldTransform;
    t.bScrollBars = 0;
    t.ptOffset.x = (rc.left + rc.right) / 2;
    t.ptOffset.y = -((rc.top + rc.bottom) / 2);
    const CGRect& ext = pView->rcExtents;
    t.ptOrigin = CGPoint((ext.left + ext.right) / 2.0, (ext.top + ext.bottom) / 2.0);
    const double dScale = pDoc->pGetProjectData()->m_print.dGetScale();
    if (dScale > 0.0)
        t.vSetScale(dScale, 1.0);
    const double dExtWidth = ext.right - ext.left;
    const double dExtHeight = ext.top - ext.bottom;
    // Compares the two aspect ratios without dividing, to find the side that limits the plan.
    // Example: for rc of 2000 by 1000 and a plan of 10 by 10, 20000 > 10000, so height decides and
    // the scale is 500 / 5 = 100. Fitting the width would give 200 and a plan 2000 units high,
    // twice the room.
    if (std::abs(rc.Width()) * dExtHeight > std::abs(rc.Height()) * dExtWidth) {
        if (ext.top - t.ptOrigin.y != 0.0)
            t.dScaleX = std::abs(rc.Height() / 2) / (ext.top - t.ptOrigin.y);
    } else if (ext.right - t.ptOrigin.x != 0.0) {
        t.dScaleX = std::abs(rc.Width() / 2) / (ext.right - t.ptOrigin.x);
    }
    // Written as a negated comparison so that a scale that is not a number fails as well; isfinite
    // turns away infinity.
    if (!(t.dScaleX > 0.0) || !std::isfinite(t.dScaleX))
    {
        pView->printTransform = saved;
        return;
    }
    pView->pCurTransform = &t;
    pDC->IntersectClipRect(rc.left, rc.top, rc.right, rc.bottom);
    {
        // The inner block ends the context's life while the plan's transform and clipping are
        // still in place; both are undone after it.
        CRDrawContext context(pDC, pView, CRDrawContext::OUTPUT_PRINTER, false, nullptr);
        pView->vDrawForOutput(pDC, &context, CRDrawContext::OUTPUT_PRINTER);
    }
    pDC->SelectClipRgn(nullptr);
    pView->pCurTransform = pOldTransform;
    pView->printTransform = saved;
}
