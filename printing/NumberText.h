// Numbers as the user sees them: rounded texts with a controlled number of
// decimals, and slopes typed as a percentage or a rise/run ratio.
#pragma once

#include "platform/afx/AfxString.h"

// Rounds the number of the text half away from zero to at most nMost
// decimals (never more than 10); trailing zeros go down to nFewest decimals
// when the last kept digit is 0, and a trailing point goes.
void vRoundNumberString(const CString& strNumber, CString& strOut, int nMost, int nFewest);
// The value without trailing zeros (a value below 1e-7 in size is "0.0"),
// then rounded as above.
void vFormatDouble(double dValue, CString& strOut, int nMost, int nFewest);
CString strFormatDouble(double dValue, int nMost);
// A slope "50%", "1/2" or "/2" becomes its angle in degrees ("%f"): 1. A
// ratio with a run of 0 leaves the text alone: 2. Neither form: 0.
int nParsePitchText(CString& strText);
