// Text between the component pages, which speak Unicode, and the program,
// which keeps its Windows-1252 code page.
#pragma once

#include "platform/afx/AfxCodePage.h"
#include "platform/afx/AfxString.h"

#include <string>

// Characters the code page cannot hold become '?'.
inline CString KvFromWide(const std::wstring& str)
{
    CString strResult;
    for (wchar_t ch : str)
    {
        const int nByte = KvUnicodeToCp1252((char32_t)ch);
        strResult += (char)(nByte < 0 ? '?' : nByte);
    }
    return strResult;
}

inline std::wstring KvToWide(const CString& str)
{
    std::wstring strResult;
    for (int i = 0; i < str.GetLength(); ++i)
        strResult += (wchar_t)KvCp1252ToUnicode((unsigned char)str[i]);
    return strResult;
}
