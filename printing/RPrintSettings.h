// The paper record of one output kind: orientation and paper size as the
// printer's device mode holds them, copies for the next run, the pages a
// multi-page run prints and the state of an open PDF output.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxObject.h"

class CArchive;

class CRPrintSettings : public CObject
{
    DECLARE_SERIAL(CRPrintSettings)
public:
    CRPrintSettings() = default;
    // The orientation, and from format 400 the paper size.
    void Serialize(CArchive& ar) override;

    // The application's printer paper into the record; kept without a printer.
    virtual void vReadPaper();
    // The record's orientation, paper (non-zero) and copies (not negative)
    // into the application's printer; false without one.
    virtual bool bApplyPaper();
    // Starts or finishes output through the configured PDF printer for an
    // output kind; false at once without one.
    virtual bool bPdfOutput(bool bStart, int nOutputKind);
    virtual bool bSetPdfMode(bool bOn);
    virtual bool bIsOn() { return bPdfStarted; }
    virtual bool bIsPdfActive() { return bPdfStarted && bPdfMode; }
    virtual int nGetPageCount() { return nPage; }
    virtual void vSetPageCount(int n) { nPage = short(n); }
    virtual void vNextPage() { ++nPage; }
    void vSetCopies(int n) { nCopies = n; }
    void vSetPageList(const CDWordArray& aList) { aPages.Copy(aList); }
    void vClearPageList() { aPages.RemoveAll(); }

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
    // The output kind of the print running now; -1 between prints.
    int nOutputKind = -1;
};

// Device-mode orientations.
enum : short
{
    PRINT_ORIENTATION_PORTRAIT = 1,
    PRINT_ORIENTATION_LANDSCAPE = 2,
};
