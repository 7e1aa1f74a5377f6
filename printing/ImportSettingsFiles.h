// Choosing the files other programs of the family hand over: truss design
// files (".zqp") for Import trusses and import files (".kqi") of the
// start-up import.
#pragma once

#include "platform/afx/AfxString.h"

class CStringArray;
class CWnd;

// The chosen design files' full paths; false (and an empty list) when the
// user cancelled. The folder goes to [Directories] ImportZQP.
bool bChooseZqpImportFiles(CStringArray& aFiles, CWnd* pParent = nullptr);
// The chosen import files' paths joined by "|", on the heap for the caller
// (who hands it on to the import-macro message); none when cancelled. The
// folder goes to [Directories] Import.
CString* pChooseKqiImportFiles(CWnd* pParent = nullptr);
