// What the user types into the input bar for a point or a pair of numbers:
// the characters that may be typed, the notations (absolute, relative to
// the last point, polar, and the prefixes that override the coordinate
// mode) and the arrow-key nudge. Kept free of windows so that the
// coordinate steps and their tests read the same rules.
#pragma once

#include "core/GPoint.h"
#include "platform/afx/AfxString.h"

namespace kvtyped
{
// The document's coordinate modes.
enum { MODE_ABSOLUTE = 0, MODE_RELATIVE = 1, MODE_POLAR = 2 };

// Whether ch may be typed after strEntry: numbers and one "," for a pair;
// a point also takes the brackets, "<", "@" and the prefixes A, P and R.
// The control characters Backspace, Tab, Enter and Escape always pass.
bool bAcceptsPairChar(const CString& strEntry, char ch);
bool bAcceptsPointChar(const CString& strEntry, char ch);

// Reads a typed point against the last point ptLast. An empty entry leaves
// ptResult as it is; an unreadable one returns false and leaves it too.
bool bEvaluatePoint(const CString& strEntry, int nCoordMode, const CGPoint& ptLast, CGPoint& ptResult);
// A pair is a value, not a place: without a prefix the relative and polar
// modes do not add the last point; an empty entry gives the last point.
bool bEvaluatePair(const CString& strEntry, int nCoordMode, const CGPoint& ptLast, CGPoint& ptResult);

// The nudge of one of the keys Page Up to Down (virtual keys 33 to 40) by
// dStep as the text the step then evaluates ("%f,%f"); false for any
// other key.
bool bArrowText(UINT nVirtualKey, double dStep, CString& strText);
} // namespace kvtyped
