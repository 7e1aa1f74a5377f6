#include "runtime/DateFormat.h"

#include "platform/afx/AfxTime.h"
#include "runtime/DisplayTexts.h"

CString strFormatDate(const CString& strFormat, const CTime& time)
{
    return strFillDatePattern(strFormat, int64_t(time.GetTime()));
}
