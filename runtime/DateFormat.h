// Dates written in a user-given pattern such as "DD.MM.YYYY".
#pragma once

#include "platform/afx/AfxString.h"

class CTime;

// The first run of each of the letters Y, M and D becomes as many of the
// rightmost digits of the four-digit year, month or day; the rest stays.
CString strFormatDate(const CString& strFormat, const CTime& time);
