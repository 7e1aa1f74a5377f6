// Which group of structural design codes a code belongs to. Where said, a
// code of -2 stands for the active document's code (0 without a document).
#pragma once

#include <initializer_list>

class CKapDoc;

// The code as given, or the active document's for -2.
int nResolveDesignCode(int nDesignCode);
bool bIsCodeIn(int nDesignCode, std::initializer_list<int> aCodes);

bool bIsUKCode(int nDesignCode);
bool bIsUKCodeValue(int nDesignCode);
bool bIsCodeFO(int nDesignCode);
bool bIsCodeMP(int nDesignCode);
bool bIsCode15(int nDesignCode);
// These three take the code as it is.
bool bIsEuroCode(int nDesignCode);
bool bIsCode3(int nDesignCode);
bool bIsNotCode4(int nDesignCode);
// The Eurocode variants of Great Britain and Ireland (102, 109, 111, 112).
bool bIsEurocodeGBOrIS(int nDesignCode);
// Whether "Reset deflection limits" applies to the code.
bool bCodeHasDeflectionLimits(int nDesignCode);
// False without a document.
bool bIsUKOrSACode(const CKapDoc* pDoc);
bool bIsBracingTypeAllowed(const CKapDoc* pDoc, int nBracingType);
// The brace types automatic bracing may make under the document's code.
inline bool bCanGenerateBraceType(const CKapDoc* pDoc, int nType) { return bIsBracingTypeAllowed(pDoc, nType); }
