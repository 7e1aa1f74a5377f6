// The in-band markup that lists carry into drawing-sheet forms: font lines,
// block commands, the monospaced wrapper, and the revision table's three
// column texts.
#pragma once

#include "platform/afx/AfxString.h"

// "[face,size]\r\n" of the active project's form font (text setting 17,
// size setting 215); empty face and 0 without a project.
CString strFormFontLine();
// A non-empty body between a Courier New line and the form's own font line,
// so the form's font is in force again after the list; empty stays empty.
CString strWrapMonospaced(const CString& strBody);
// False, outputs untouched, when the active project has no revisions.
bool bBuildRevisionColumns(CString& strFirst, CString& strSecond, CString& strThird);
