// Small things the roof commands share: a typed level standing in for a
// reference point, the redraw after a roof change, and the undo switch
// they hold off while a roof is unfinished.
#pragma once

#include "platform/afx/AfxString.h"

// An entry that is one plain number, not a point.
bool bIsPlainNumberEntry(const CString& strText);
// Every view of the active document.
void vRedrawActiveDoc();
void vSetActiveUndo(bool bOn);
