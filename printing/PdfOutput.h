// PDF output through an installed PDF printer driver: which printer it is
// and how each output kind names its files.
#pragma once

#include "platform/afx/AfxString.h"

// Name, driver and port separated by commas; the known drivers are found
// by name when the setting is empty.
CString strGetPdfPrinter();
bool bHasPdfPrinter();
// Reads or writes the file name of an output kind for the active project's
// print language; a read falls back to the project's language file, then
// to the kind's key name, and adds "-<sheet>" for a sheet above 0 and
// ".pdf" when asked.
CString strGetOutputName(int nKind, bool bWrite, bool bAddExt, CString& strName, int nSheet);
// The file name the PDF output gives print nPrint (an output kind), with
// "-<sheet>" for a sheet above 0 and ".pdf".
CString strGetPdfNamePart(int nPrint, int nSheet);

// The configured PDF printer's make, from its device text.
bool bIsPdfCreator();
bool bIsAcrobatPdfWriter();
bool bIsAcrobatDistiller();
// Only the drivers that write straight to the file the program names can
// show the file afterwards.
bool bCanOpenPdfFolder();
// Opens the project's PDF output folder in the file manager.
void vOpenPdfOutput();
// Tells the truss design program where the batched outputs go: their names
// and the viewer folder, in the job folder's "general.zqi".
void vWritePdfNamesToZqi();
// The truss sheets, cutting bills and production drawings are printed by the
// truss design program, which does not run on this system: the user who
// asked for one is told, once, that nothing was printed.
void vTellDesignProgramPrints(const char* pszWhat);
