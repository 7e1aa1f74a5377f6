// Pieces of mark texts that the mark commands take apart and step.
#pragma once

#include "platform/afx/AfxString.h"

bool bHasDigit(const CString& strText);
// The suffix follows the last digit and the number text is the run of
// digits ending there; without digits the last character stands for the
// number text.
void vSplitLittra(const CString& strMark, CString& strPrefix, CString& strNumber, CString& strSuffix);
// Steps the letters from the character at nLast backwards, each letter
// wrapping within its case and carrying into the one before it; a carry up
// past the first letter puts a new first letter in front.
void vShiftLetters(CString& strMark, int nStep, int nLast);
