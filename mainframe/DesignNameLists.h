// Lists of trussmarks handed to the truss design program become lists of
// design names: the design files of one truss per mark are written first.
#pragma once

#include "platform/win32/WinTypes.h"

class CKapDoc;
class CStringArray;
class CStatusBar;

// Each mark is replaced by the design name of its truss among all trusses
// (after its files were written, with bWrite); a mark no truss carries keeps
// its place. The status bar, when given, shows each mark in pane 0.
void vWriteDesignNamesOfMarks(CKapDoc* pDoc, CStringArray& aNames, UINT nWriteFlags, CStatusBar* pStatus, bool bWrite);
