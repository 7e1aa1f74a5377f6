// The printing types: the outputs a project can print or write as PDF. The
// id is stored in project files and picks the output's texts and keys.
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"

class CArchive;

enum
{
    PRINTING_TYPE_LAYOUT = 1,
    PRINTING_TYPE_PLM = 2,
    PRINTING_TYPE_3D = 3,
    PRINTING_TYPE_BATCHED_CUTTING = 4,
    PRINTING_TYPE_BATCHED_PROD = 5,
    PRINTING_TYPE_BATCHED_PROD_VALLEYS = 6,
    PRINTING_TYPE_TRUSSES = 7,
    PRINTING_TYPE_CASSETTES = 8,
    PRINTING_TYPE_TRUSSES_VIEWER = 9,
    PRINTING_TYPE_BATCHED_PICKLIST = 10,
};

// The label of a type in the grids is this string id plus the type id.
const unsigned nPrintingTypeLabelBase = 62070;

// Only Layout and 3D can be printed by the wizard.
bool bIsWizardPrintingType(int nType);
// The name under which a type's outputs are keyed; empty for types without
// outputs of their own and for unknown ids.
CString strGetPrintingTypeKey(int nType);

// One output of a print-wizard run and how it goes out.
struct CRPrintingType
{
    int nType = -1;
    bool bPaper = false;
    bool bPdf = false;
    short nCopies = 1;
    short nPaperSize = 9;
    // 1 portrait, 2 landscape.
    short nOrientation = 2;
    // Layout scale 1:x; -1 prints with the project's own scale.
    double dScale = -1.0;
};

// The wizard's rows: the project keeps one list (stored with it), the main
// window another for the run in progress.
class CRPrintingTypeAr : public CArray<CRPrintingType>
{
public:
    // Projects before format 400 have no rows; 410 added paper size and
    // orientation, 439 the scale.
    void Serialize(CArchive& ar, int nFormatVersion);
    int nFind(int nType) const;

    // Runs the rows that go to paper or PDF one after another on this list.
    void vStartRun(const CRPrintingTypeAr& aRows, int nRunFlags);
    // The next row, or the end of the run: the PDF folder and the
    // post-processing command.
    void vPrintNext();

    // Index of the row being printed; -1 before the first.
    int nCurrent = -1;
    bool bOpenPdfFolder = false;
    // Bit 0: open the PDF folder at the end.
    int nFlags = 0;
};

// Prints one row; with bContinue the main window's run goes on afterwards.
void vRunPrintingType(int nType, bool bPaper, bool bPdf, int nCopies, int nPaperSize, int nOrientation, double dScale,
                      bool bContinue, bool bOpenPdfFolder);
// The command of [PostProc] PrintWizardCmd when PrintWizardActive is set.
void vRunPostProcessing();
// Starts a command line whose "%p", "%f" and "%j" name the project's job
// folder, file title and the program's project folder; tells the user when
// it does not start.
void vRunCommandLine(const CString& strLine);
