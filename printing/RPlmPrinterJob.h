// The batched pick list's print job: page after page a grid of cells, each
// holding one pick-list position (a truss picture with its quantity and
// dimension labels), a blank, the text block or the plane drawing; the
// pick list's drawing sheet draws the page and says where the cells are.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"
#include "platform/afx/ui/AfxGeom.h"
#include "trussedit/RPlmSettingsData.h"
#include "views/RPrintJob.h"

#include <vector>

class CDC;
class CKapDoc;

// A cell of a page: what it holds or that it waits for one.
enum : DWORD
{
    PLM_CELL_FREE = 0xFFFFFFFF,
    PLM_CELL_BLANK = 0,
    PLM_CELL_TRUSS = 1,
    PLM_CELL_TEXT_ONE = 2,
    PLM_CELL_PLANE = 3,
    PLM_CELL_TEXT = 4,
    PLM_CELL_ANCHOR_TAKEN = 5,
    PLM_CELL_COVERED = 10,
    PLM_CELL_ANCHOR_WAITING = 11,
};

// Whether every truss with the mark lies on a layer the active view shows
// and, for a set above 0, in that production set alone.
bool bMarkFullyInScope(CKapDoc* pDoc, const CString& strMark, int nSet);
// The summed quantity of the trusses with the mark, on shown layers unless
// bAll, in the main window's production set with bProductionSet.
int nCountTrussesByMark(const CString& strMark, bool bAll, bool bProductionSet);

class CRPlmPrinterJob : public CGPrinterJob
{
public:
    CRPlmPrinterJob(CRPlmData* pData, bool bAll, bool bProductionSet);

    BOOL OnPreparePrinting(CPrintInfo* pInfo, BOOL bSkip) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    // To the printer, or with bPdf through the pick list's PDF output.
    void vPrintJob(bool bPdf);

    int nGetPageCount() const;
    void vAssignCells(int nPage);
    int nGetTextAnchorCell(int nCell) const;
    void vMarkBlockCells(int nCell, int nRows, int nCols);
    // The label of the position's marks; the cell's bottom edge rises by a
    // line for every line the label needs.
    void nPrintQuantityLabel(CDC* pDC, const CString& strPosition, CRect& rcCell);
    // The label's lines for a cell of the width: the marks' counts in the
    // format of the language file, a group's in brackets after its total.
    void vGetQuantityLines(CDC* pDC, const CString& strPosition, int nWidth, CStringArray& aLines);
    void vPrintText(CDC* pDC, const CString& strText, const CRect& rc, int nFontInstruction);
    void vPrintPlaneDrawing(CDC* pDC, const CRect& rc);

    CRPlmData* pData;
    BYTE bAll;
    BYTE bProductionSet;
    // Label positions relative to a cell's left and bottom edges.
    struct LabelPos
    {
        int x = 0, y = 0;
        bool bFound = false;
    };
    LabelPos posQuantity, posPitch, posLength, posHeight, posParts, posThickness;

    std::vector<DWORD> aCells;
    CStringArray aCellTexts;

private:
    int nFirstCell(DWORD nState) const;
    void vReadLabelPositions();
    void vPrintDimensionLabels(CDC* pDC, const CString& strMark, const CRect& rcCell);
};
