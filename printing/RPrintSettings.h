// The paper record of one output kind: orientation and paper size as the
// printer's device mode holds them, copies for the next run, the pages a
// multi-page run prints and the state of an open PDF output.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxObject.h"

class CArchive;

class CRPrintSettings : public CObject
{
public:
    CRPrintSettings() = default;
    // The orientation, and from format 400 the paper size.
    void Serialize(CArchive& ar) override;

    bool bPdfStarted = false;
    // Device-mode values; 0 leaves the printer's own value.
    short nOrientation = 0;
    short nPaperSize = 0;
    bool bPdfMode = false;
    short nPage = 1;
    // -1 leaves the printer's own value.
    int nCopies = -1;
    // Empty: no pages chosen.
    CDWordArray aPages;
};

// Device-mode orientations.
enum : short
{
    PRINT_ORIENTATION_PORTRAIT = 1,
    PRINT_ORIENTATION_LANDSCAPE = 2,
};
