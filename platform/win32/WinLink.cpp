#include "platform/win32/WinLink.h"

#include "platform/win32/WinPath.h"

#include <filesystem>
#include <string>
#include <system_error>

BOOL KvIsLink(LPCSTR lpszPath)
{
    if (!lpszPath || !*lpszPath)
        return FALSE;
    std::error_code ec;
    std::string strHost = KvToHostPath(lpszPath);
    // A trailing separator would make the test follow the link.
    while (strHost.size() > 1 && strHost.back() == '/')
        strHost.pop_back();
    return std::filesystem::is_symlink(std::filesystem::symlink_status(strHost, ec)) ? TRUE : FALSE;
}
