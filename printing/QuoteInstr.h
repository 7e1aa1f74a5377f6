// The instruction values that the quotation form sets for its tables, with
// the places the printed quotation uses when the form leaves one unset.
#pragma once

// Value n as the form set it, else its default; 0 for a value without a
// default (the column places, and the totals line, which depends on the page).
int nGetInstrValue(int n);
