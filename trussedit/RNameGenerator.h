// The next free name for an object named through a name format: the first
// number or letter sequence at the format's placeholder that no existing
// name of the kind carries.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"

class CKapDoc;

class CRNameGenerator
{
public:
    explicit CRNameGenerator(CKapDoc* pDoc);

    CString strNextName(const CString& strFormat, const CStringArray& aExisting) const;
    // The smallest number from 1 no matched number part takes; 0 once 1 to
    // 101 are all taken.
    int nFirstFreeNumber(const CArray<int, int>& anKinds, const CStringArray& aParts) const;
    bool bNumberUsed(int nNumber, const CArray<int, int>& anKinds, const CStringArray& aParts) const;
    CString strFirstFreeLetters(const CStringArray& aParts) const;
    bool bLettersUsed(const CStringArray& aParts, const CString& strLetters) const;
    // The letter sequence after this one; empty starts the sequence.
    CString strNextLetters(const CString& strLetters) const;

    BYTE m_bUpperCase = 0;
};
