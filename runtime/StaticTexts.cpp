#include "runtime/StaticTexts.h"

// Plain constants: they are ready before any constructor of the program
// runs, so no start-up step has to build them.
const char* const g_pszPlaceholderJobNumber = "$$JOBNUMBER$$";
const char* const g_pszPlaceholderText1 = "$$TEXT1$$";
const char* const g_pszPlaceholderText2 = "$$TEXT2$$";
const char* const g_pszPlaceholderText3 = "$$TEXT3$$";
const char* const g_pszPlaceholderText4 = "$$TEXT4$$";
const char* const g_pszPlaceholderCallOff = "$$CALLOFF$$";
const char* const g_pszPlaceholderCassetteNumber = "$$CASSETTENUMBER$$";

const char* const g_pszEulaValue = "EULA";
const char* const g_pszBarStatus = "BarStatus";
