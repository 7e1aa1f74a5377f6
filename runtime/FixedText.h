// The text "%.Nf" gives a number, made from the number's exact binary value
// without the C library's formatter: a design file writes thousands of
// coordinates with six places, and the general conversion of each cost as
// much as the rest of its key's write.
#pragma once

// The text "%.*f" gives the finite value for 0 <= nPlaces <= 9 (rounded to
// the nearest, a tie to the even digit, as the C library rounds), written
// from p on and not past pEnd, with no terminator; the end of the text.
// Null, nothing written, where the value is no finite number, its magnitude
// is 2^52 or more, its digits would not fit before pEnd, or nPlaces lies
// outside that range: the caller's conversion takes those.
char* pPutFixedPlaces(char* p, char* pEnd, double dValue, int nPlaces);
