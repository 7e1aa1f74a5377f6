/*
 * Converts the whole text to UTF-8 first and then escapes it in one pass over the bytes.
 */
#include "platform/afx/AfxXmlText.h"

#include "platform/afx/AfxCodePage.h"

std::string KvXmlEscapedUtf8(LPCSTR pszText)
{
    // A null pointer is taken as an empty text.
    const std::string strUtf8 = KvToUtf8(pszText != nullptr ? pszText : "");
    std::string strOut;
    strOut.reserve(strUtf8.size());
    for (char ch : strUtf8)
    {
        switch (ch)
        {
        case '&': strOut += "&amp;"; break;
        case '<': strOut += "&lt;"; break;
        case '>': strOut += "&gt;"; break;
        default: strOut += ch; break;
        }
    }
    return strOut;
}
