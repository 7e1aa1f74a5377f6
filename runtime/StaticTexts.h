// Fixed texts the whole program shares: the placeholders that drawing texts
// may hold (replaced by the project's job data when a text is drawn), the
// registry value that records the accepted end-user agreement, and the
// profile name of the main frame's control-bar state.
#pragma once

extern const char* const g_pszPlaceholderJobNumber;       // "$$JOBNUMBER$$"
extern const char* const g_pszPlaceholderText1;           // "$$TEXT1$$"
extern const char* const g_pszPlaceholderText2;           // "$$TEXT2$$"
extern const char* const g_pszPlaceholderText3;           // "$$TEXT3$$"
extern const char* const g_pszPlaceholderText4;           // "$$TEXT4$$"
extern const char* const g_pszPlaceholderCallOff;         // "$$CALLOFF$$"
extern const char* const g_pszPlaceholderCassetteNumber;  // "$$CASSETTENUMBER$$"

extern const char* const g_pszEulaValue;  // "EULA"
extern const char* const g_pszBarStatus;  // "BarStatus"
