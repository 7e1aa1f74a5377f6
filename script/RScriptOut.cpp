#include "script/RScriptOut.h"

#include <cstdarg>

void CRScriptOut::vWriteLine(const char* pszFormat, ...)
{
    CString strLine;
    va_list args;
    va_start(args, pszFormat);
    strLine.FormatV(pszFormat, args);
    va_end(args);
    m_strText += strLine;
    m_strText += '\n';
}
