// The labels of module lines: letters in the manner of spreadsheet columns
// (A to Z, AA to ZZ, AAA ...) and plain numbers, each from a start text, and
// the next label that no other line holds.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"

class CRStringGenerator
{
public:
    virtual ~CRStringGenerator() = default;
    // The current label; the generator moves on to the next one.
    virtual CString strNext() = 0;

protected:
    long long m_nValue = 0;
};

class CRGenNumbers : public CRStringGenerator
{
public:
    // A start text that is no number starts at 0.
    explicit CRGenNumbers(const CString& strStart);
    CString strNext() override;
};

// The value is a number in base 27 whose digits are never 0; digit d is the
// character 64 + d.
class CRGenSpreadCols : public CRStringGenerator
{
public:
    // An empty start text starts at "A".
    explicit CRGenSpreadCols(const CString& strStart);
    CString strNext() override;
    // The letter of one digit in front of the text built so far.
    static CString strLetter(int nDigit, const CString& strAfter);
};

// Asks the generator until a label is not in the list (exact comparison) or
// 100 labels were made; the last label made is the result either way.
CString strNextFreeLabel(CRStringGenerator& generator, const CStringArray& aUsed);
