// The cassette print job: one page per cassette, each cassette with its
// members, braces and measure lines scaled into the drawing area of the
// project's cassette drawing sheet.
#pragma once

#include "platform/afx/AfxColl.h"
#include "views/RPrintJob.h"

class CDC;
class CRCassette;
class CRect;

class CRCassettePrinterJob : public CGPrinterJob
{
public:
    // The cassettes are not owned.
    explicit CRCassettePrinterJob(const CObArray& aCassettes);

    // To the printer, or with bPdf through the cassette sheet's PDF output.
    void vPrintJob(bool bPdf);
    BOOL OnPreparePrinting(CPrintInfo* pInfo, BOOL bPreview) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    int nGetPageCount() const { return int(aCassettes.GetSize()); }
    // The cassette and what belongs to it, fitted into the rectangle.
    void vDrawCassette(CDC* pDC, CRCassette* pCassette, const CRect& rcArea);

    CObArray aCassettes;
};

// Prints the cassettes (every cassette of the active project for none) on
// the cassette sheet's paper; with bOverride the orientation and paper size
// given and both print flags count, else only the first print runs. The
// page counter starts at nStartPage. The printer's paper is put back after.
void vPrintCassettes(const CObArray* pCassettes, bool bOverride, int nOrientation, int nPaperSize, bool bFirstPrint,
                     bool bSecondPrint, int nStartPage);
