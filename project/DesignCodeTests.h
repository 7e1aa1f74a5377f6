// Which group of structural design codes a code belongs to. A code of -2
// stands for the active document's code (0 without a document).
#pragma once

bool bIsUKCode(int nDesignCode);
bool bIsUKCodeValue(int nDesignCode);
bool bIsCodeFO(int nDesignCode);
bool bIsCodeMP(int nDesignCode);
