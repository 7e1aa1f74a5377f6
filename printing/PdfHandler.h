// The driver of one PDF printer around one print job: it makes the PDF
// printer the program's printer and names the file, and afterwards gives
// the system default printer back.
#pragma once

#include "platform/afx/AfxString.h"

class CRPrintSettings;

class CRPDFHandler
{
public:
    CRPDFHandler() = default;
    virtual ~CRPDFHandler() = default;
    CRPDFHandler(const CRPDFHandler&) = delete;
    CRPDFHandler& operator=(const CRPDFHandler&) = delete;

    // The PDF printer becomes the program's printer with the paper of the
    // printer it replaces; false without printer defaults or when the PDF
    // printer cannot be selected.
    virtual bool bStart();
    // The remembered system default printer is the program's printer again.
    virtual bool bFinish();

    // The output file of nKind in the document's PDF folder, which is made.
    void vComputeOutputPath();

    CRPrintSettings* pSettings = nullptr;
    CString strDevice;
    CString strPrinter;
    // Output kind - 1; -1: no output file.
    int nKind = -1;
    CString strOutput;
};

// PDFCreator saves to the folder and file its autosave settings name; they
// are set for the job and switched off again after the file came.
class CRPDFCreatorHandler : public CRPDFHandler
{
public:
    bool bStart() override;
    bool bFinish() override;
};

// Acrobat PDFWriter writes to the file its settings name, at once.
class CRAcrobatPDFWriterHandler : public CRPDFHandler
{
public:
    bool bStart() override;
};

// Acrobat Distiller writes into the folder of its port under the project's
// file title; the file is awaited there and copied to the program's name.
class CRAcrobatDistillerHandler : public CRPDFHandler
{
public:
    bool bStart() override;
    bool bFinish() override;
    CString strGetDriverFile() const;
};

// Waits up to 20 minutes for the file to appear with some content; false
// on time-out.
bool bWaitForPdfFile(const CString& strPath);

// The handler that fits the configured PDF printer, owned by the caller.
CRPDFHandler* pCreatePdfHandler(CRPrintSettings* pSettings);
// The title of the print job or output file of an output kind.
CString strGetPrintJobName(int nKind);
