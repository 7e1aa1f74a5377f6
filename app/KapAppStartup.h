// What the application object builds at start-up and keeps for the whole
// run besides the documents.
#pragma once

#include "app/RAutoScale.h"
#include "platform/afx/AfxColl.h"
#include "roof/RMacroManager.h"

// The program data record, made by InitInstance and deleted with the
// application object.
struct CRProgramData
{
    CRAutoScale autoScale;  // the print-scale list
    CRMacroManager macroManager;
};

// Ids and texts of the start-up.
enum : unsigned
{
    IDR_KAPVIEW_2D = 3071,     // the plan window's menu, icon and strings
    IDR_KAPVIEW_3D = 339,      // the 3D window's
    IDR_MAINFRAME_MENU = 3072, // the main frame's
    IDS_UNHANDLED_ERROR = 64590,
    IDS_OPEN_DOCUMENTS_SECTION = 63119,
    IDS_OPEN_DOCUMENTS_ENTRY = 63120,
    IDS_BACKUP_FILES_SECTION = 63121,
    IDS_BACKUP_FILES_ENTRY = 63122,
    ID_RUN_TEST_SCRIPT = 33060,
};

// What saves and packs of a copy of the program that was killed left in the
// making: beside the recent projects and in the folders the program packs
// archives into (the temporary, program, archive and backup folders). Only
// files named as this program names its files in the making, and only
// those whose writer no longer runs, go.
void vDeleteLeftoversOfKilledWrites(const CStringArray& aRecentFiles);

// The question shown when an exception escaped a window procedure, when
// the resource library has no text for it.
extern const char* const g_pszUnhandledErrorText;
