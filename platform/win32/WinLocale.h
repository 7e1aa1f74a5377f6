// The locale items the program reads and changes (decimal and thousands
// separators, list separator, short date). Changes stay inside this process:
// the user's own settings are never touched, so a program that dies with a
// changed item leaves nothing behind.
#pragma once

#include "platform/win32/WinTypes.h"

typedef DWORD LCID;
typedef DWORD LCTYPE;

#define LOCALE_USER_DEFAULT 0x0400
#define LOCALE_SYSTEM_DEFAULT 0x0800
#define LOCALE_SLIST 0x0000000C
#define LOCALE_SDECIMAL 0x0000000E
#define LOCALE_STHOUSAND 0x0000000F
#define LOCALE_SSHORTDATE 0x0000001F
#define LOCALE_SLONGDATE 0x00000020

// The item's text and its length with the closing zero; 0 for an unknown
// locale or item (ERROR_INVALID_PARAMETER) or a buffer too small
// (ERROR_INSUFFICIENT_BUFFER). With cchData 0 only the length is given.
int GetLocaleInfoA(LCID Locale, LCTYPE LCType, LPSTR lpLCData, int cchData);
// Only the user's locale takes changes, of the items above.
BOOL SetLocaleInfoA(LCID Locale, LCTYPE LCType, LPCSTR lpLCData);

// The decimal sign the C library's number conversions read on this thread
// now (its current numeric locale's, "." in the C locale): asked as often as
// a number is read, where the whole conventions' table would be made each
// time.
const char* KvNumberDecimalPoint();
