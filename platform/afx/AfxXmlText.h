// Text of the program's code page as XML element content: UTF-8, with the
// characters that would end or open markup written as entity references.
#pragma once

#include "platform/win32/WinTypes.h"

#include <string>

// "&", "<" and ">" become "&amp;", "&lt;" and "&gt;"; everything else is the
// text in UTF-8.
std::string KvXmlEscapedUtf8(LPCSTR pszText);
