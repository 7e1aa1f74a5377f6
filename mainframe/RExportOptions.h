// What one hand-over of designed trusses to the production system works
// with: the options read before it and the arguments of the export step.
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/win32/WinTypes.h"

class CKapDoc;
class CObArray;
class CRCalcSheet;

struct CRExportOptions
{
    // Exactly one of the first three is set.
    BYTE bAll = 0;
    BYTE bSkipHidden = 0;
    BYTE bSelected = 0;
    BYTE bPieces = 0;
    BYTE bAutoUpload = 0;
    BYTE bAutoExport = 0;
    BYTE bAutoRun = 0;
    // The programs run after the export, as the programs step splits them.
    CString strPrograms;
};

struct CRExportTrussesArgs
{
    CKapDoc* pDoc = nullptr;
    const CObArray* pTrusses = nullptr;
    BYTE bSkipHidden = 0;
    BYTE bPieces = 0;
    CString strPrograms;
    BYTE bWait = 0;
    // Left as it is when nothing was run.
    int* pnWaitResult = nullptr;
    // The quotation sheet the export is started from, or none: its roof
    // page's own choice of roofs, once that page was opened, goes into the
    // export instead of the project's.
    CRCalcSheet* pCalcSheet = nullptr;
};
