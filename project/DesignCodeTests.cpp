/*
 * Sorts design codes into groups by comparing them with fixed lists. Some tests first resolve -2
 * to the active document's code; to the others -2 is just another number. The tests given a
 * document read that document's code, whichever one is active.
 */
#include "project/DesignCodeTests.h"

#include "app/KapDoc.h"

int nResolveDesignCode(int nDesignCode)
{
    // Other negative values, such as the -1 of an unknown country, pass unchanged.
    if (nDesignCode != -2)
        return nDesignCode;
    const CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->eDesignCode : 0;
}

bool bIsCodeIn(int nDesignCode, std::initializer_list<int> aCodes)
{
    for (int n : aCodes)
        if (n == nDesignCode)
            return true;
    return false;
}

bool bIsUKCodeValue(int nDesignCode) { return bIsCodeIn(nDesignCode, {3, 102, 109, 111, 112}); }

bool bIsUKCode(int nDesignCode) { return bIsUKCodeValue(nResolveDesignCode(nDesignCode)); }

bool bIsCodeFO(int nDesignCode) { return bIsCodeIn(nResolveDesignCode(nDesignCode), {102, 111}); }

bool bIsCodeMP(int nDesignCode) { return bIsCodeIn(nResolveDesignCode(nDesignCode), {109, 112}); }

bool bIsCode15(int nDesignCode) { return nResolveDesignCode(nDesignCode) == 15; }

// 110 is a gap in the range: 109 and 111 pass, 110 does not.
bool bIsEuroCode(int nDesignCode) { return nDesignCode >= 101 && nDesignCode <= 112 && nDesignCode != 110; }
bool bIsEurocodeGBOrIS(int nDesignCode) { return bIsCodeIn(nDesignCode, {102, 109, 111, 112}); }

bool bIsCode3(int nDesignCode) { return nDesignCode == 3; }

bool bIsNotCode4(int nDesignCode) { return nDesignCode != 4; }

// Tested by exclusion, so code 0 or an unknown one has limits.
bool bCodeHasDeflectionLimits(int nDesignCode) { return !bIsCodeIn(nResolveDesignCode(nDesignCode), {3, 8, 10}); }

bool bIsUKOrSACode(const CKapDoc* pDoc)
{
    return pDoc != nullptr && (bIsUKCodeValue(pDoc->eDesignCode) || pDoc->eDesignCode == 15);
}

bool bIsBracingTypeAllowed(const CKapDoc* pDoc, int nBracingType)
{
    const int nCode = pDoc != nullptr ? pDoc->eDesignCode : 0;
    // UK codes name the types they refuse, the others those they allow: type 23 is refused under 3
    // but allowed under 15. Without a document only 5 and 11 pass.
    if (bIsUKCodeValue(nCode))
        return !bIsCodeIn(nBracingType, {9, 10, 21, 22, 23});
    if (bIsCodeIn(nBracingType, {5, 11}))
        return true;
    return nCode == 15 && bIsCodeIn(nBracingType, {2, 4, 23});
}
