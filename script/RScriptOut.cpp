#include "script/RScriptOut.h"

#include <cstdarg>
#include <cstring>
#include <string>

namespace kvscriptout {

// A number that rounds to nothing at the precision written is written as
// a plain zero: "-0.00" would make a second export of the same project
// differ from the first where a computed coordinate came out a hair below
// zero.
bool bOnlyZeros(const char* psz)
{
    bool bDigit = false;
    for (; *psz != '\0'; ++psz)
    {
        if (*psz >= '1' && *psz <= '9')
            return false;
        bDigit = bDigit || *psz == '0';
    }
    return bDigit;
}

// One conversion of the format, with its argument taken from the list,
// written with the C locale as every number of the script is.
void vAppendConversion(std::string& strOut, const std::string& strSpec, va_list* pArgs)
{
    const char cKind = strSpec.back();
    const char* pszSpec = strSpec.c_str();
    CString str;
    switch (cKind)
    {
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A': {
        double d = strSpec.find('L') != std::string::npos ? double(va_arg(*pArgs, long double))
                                                           : va_arg(*pArgs, double);
        str.Format(pszSpec, d);
        const int nMinus = str.Find('-');
        if (nMinus >= 0 && bOnlyZeros((LPCTSTR)str + nMinus + 1))
            str.Format(pszSpec, 0.0);
        break;
    }
    case 's':
        str.Format(pszSpec, va_arg(*pArgs, const char*));
        break;
    case 'p':
        str.Format(pszSpec, va_arg(*pArgs, void*));
        break;
    default:
        if (strSpec.find("ll") != std::string::npos)
            str.Format(pszSpec, va_arg(*pArgs, long long));
        else if (strSpec.find('l') != std::string::npos)
            str.Format(pszSpec, va_arg(*pArgs, long));
        else
            str.Format(pszSpec, va_arg(*pArgs, int));
        break;
    }
    strOut.append((LPCTSTR)str, size_t(str.GetLength()));
}

std::string strFormat(const char* pszFormat, va_list* pArgs)
{
    std::string strOut;
    for (const char* p = pszFormat; *p != '\0'; ++p)
    {
        if (*p != '%')
        {
            strOut += *p;
            continue;
        }
        if (p[1] == '%')
        {
            strOut += '%';
            ++p;
            continue;
        }
        std::string strSpec = "%";
        const char* q = p + 1;
        for (; *q != '\0' && std::strchr("-+ #0123456789.*hlLqjzt", *q) != nullptr; ++q)
        {
            // A width or precision given as an argument is written into the
            // conversion itself.
            if (*q == '*')
                strSpec += std::to_string(va_arg(*pArgs, int));
            else
                strSpec += *q;
        }
        if (*q == '\0')
        {
            strOut += strSpec;
            break;
        }
        strSpec += *q;
        vAppendConversion(strOut, strSpec, pArgs);
        p = q;
    }
    return strOut;
}

} // namespace kvscriptout

void CRScriptOut::vWriteLine(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    const std::string strLine = kvscriptout::strFormat(pszFormat, &args);
    va_end(args);
    m_strText += strLine.c_str();
    m_strText += '\n';
}
