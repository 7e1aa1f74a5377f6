// Pieces of mark texts that the mark commands take apart and step.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"

#include <utility>
#include <vector>

class CRTruss;

// A renaming list: one (old mark, a truss carrying it) pair per mark.
using CRMarkPairs = std::vector<std::pair<CString, CRTruss*>>;

bool bHasDigit(const CString& strText);
// The suffix follows the last digit and the number text is the run of
// digits ending there; without digits the last character stands for the
// number text.
void vSplitLittra(const CString& strMark, CString& strPrefix, CString& strNumber, CString& strSuffix);
// Whether the number part of a mark is already the first of its sequence,
// so the mark cannot be decreased: 0 or 1, or a letter a/A.
bool bIsFirstNumber(const CString& strNumber);
// The mark moved by a signed step: its number as a plain decimal (no zero
// padding), or its letters as a base-26 sequence.
CString strOffsetMark(const CString& strMark, int nStep);
// Steps the letters from the character at nLast backwards, each letter
// wrapping within its case and carrying into the one before it; a carry up
// past the first letter puts a new first letter in front.
void vOffsetLetters(CString& strMark, int nStep, int nLast);
inline void vShiftLetters(CString& strMark, int nStep, int nLast) { vOffsetLetters(strMark, nStep, nLast); }
// The number part after this one; letters step without carry.
CString strNextNumber(const CString& strNumber);
// Appends each pair's mark moved by the step.
void vOffsetMarks(const CRMarkPairs& aPairs, int nStep, CStringArray& aNewMarks);
